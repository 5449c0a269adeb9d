#pragma once
// What every stage of one design load run reads: the run's settings, the
// design barometric pressure with the air factors that follow from it, the
// design months the run covers, the progress window with its Cancel button,
// and the project's space records of the run. The facade builds it once per
// run and lends it to each stage; the stages read it and never change it.

#include <cstdint>

#include "VTMDesignLoadObj11/run/CDLCommonData.h"
#include "VTMDesignLoadObj11/run/CalcProgress.h"
#include "vb/Array.h"

namespace VTMDesignLoadObj11 {

class SpaceRecords;

// True for each month that the calculation covers.
using MonthFlags = vb::Array<bool, 1, 12>;

// Heat carried by a flow of air at a barometric pressure: Btu/h per CFM and
// °F (sensible), and per CFM and lb/lb of humidity ratio (latent); 1.08 and
// 4746.6 at sea level (14.696 psia).
struct AirFactors {
  float RhoCpK = 0;
  float RhoHfgK = 0;
};

// P × 0.018 × 60 / 14.696 and P × 79.11 × 60 / 14.696, from the single
// constants, evaluated left to right in double and stored as singles.
AirFactors AirFactorsAt(float baromPress);

class RunContext {
 public:
  // `settings` and `progress` (none: no window) must outlive the context;
  // `cancel` (none: the run cannot be cancelled) is the flag the window's
  // Cancel button sets.
  RunContext(const CDLCommonData& settings, float baromPress, const MonthFlags& calcMonths,
             CalcProgress* progress = nullptr, const bool* cancel = nullptr);

  const CDLCommonData& Settings() const { return *settings_; }
  float BaromPress() const { return baromPress_; }  // psia
  float RhoCpK() const { return air_.RhoCpK; }
  float RhoHfgK() const { return air_.RhoHfgK; }
  const MonthFlags& CalcMonths() const { return calcMonths_; }
  // The progress window; nullptr when the run has none.
  CalcProgress* Progress() const { return progress_; }

  // Lets the window handle its input (a Cancel click), then answers whether
  // the user has cancelled the run.
  bool Cancelled() const;

  // The space records every stage of the run reads its spaces from; nullptr
  // when the run has none (a stage then reads the spaces it needs itself).
  // They must outlive the context.
  SpaceRecords* Spaces() const { return spaces_; }
  void SetSpaces(SpaceRecords* spaces) { spaces_ = spaces; }

 private:
  const CDLCommonData* settings_;
  float baromPress_;
  AirFactors air_;
  MonthFlags calcMonths_;
  CalcProgress* progress_;
  const bool* cancel_;
  SpaceRecords* spaces_ = nullptr;
};

}  // namespace VTMDesignLoadObj11
