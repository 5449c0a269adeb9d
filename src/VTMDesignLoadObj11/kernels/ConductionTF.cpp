#include "VTMDesignLoadObj11/kernels/ConductionTF.h"

#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

void ConductionTFCalc(std::span<const float> b, std::span<const float> d, float cSum, HourlyProfile& flux,
                      const HourlyProfile& solAir, float roomTemp) {
  if (b.empty() || b.size() > static_cast<std::size_t>(HoursPerDay) || d.size() < b.size())
    vb::Raise(vb::err::SubscriptOutOfRange);
  const float constantTerm = vb::ToSingle(static_cast<double>(cSum) * roomTemp);
  // d(1) stands for the 1 of the current flux.
  SolvePeriodicDay({b, d.subspan(1, b.size() - 1), constantTerm}, solAir, flux);
}

}  // namespace VTMDesignLoadObj11
