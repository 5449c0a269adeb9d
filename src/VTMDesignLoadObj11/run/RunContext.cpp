/*
 * Works out a run's two air factors from its barometric pressure when the context is built, and
 * tells the stages whether to stop.
 */
#include "VTMDesignLoadObj11/run/RunContext.h"

#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

AirFactors AirFactorsAt(float baromPress) {
  constexpr float SensibleFactor = 0.018f, LatentFactor = 79.11f, MinutesPerHour = 60.0f, SeaLevel = 14.696f;
  const double pressure = baromPress;
  return {vb::ToSingle(pressure * SensibleFactor * MinutesPerHour / SeaLevel),
          vb::ToSingle(pressure * LatentFactor * MinutesPerHour / SeaLevel)};
}

RunContext::RunContext(const CDLCommonData& settings, float baromPress, const MonthFlags& calcMonths,
                       CalcProgress* progress, const bool* cancel)
    : settings_(&settings),
      baromPress_(baromPress),
      air_(AirFactorsAt(baromPress)),
      calcMonths_(calcMonths),
      progress_(progress),
      cancel_(cancel) {}

bool RunContext::Cancelled() const {
  // Pending window events are handled first, so a Cancel click still waiting can set the flag
  // before it is read.
  if (progress_) progress_->DoEvents();
  return cancel_ && *cancel_;
}

}  // namespace VTMDesignLoadObj11
