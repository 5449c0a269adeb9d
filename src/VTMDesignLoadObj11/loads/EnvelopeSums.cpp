// The envelope's gains of a space summed by the way they reach the room, and
// their conversion into the space's envelope cooling loads, month by month.

#include "VTMDesignLoadObj11/loads/EnvelopeLoads.h"
#include "VTMDesignLoadObj11/loads/SpaceLoadEngine.h"

namespace VTMDesignLoadObj11 {
namespace {

// TargetOf indexes this table by the enumerator's value, so the rows must keep the order of
// EnvelopeSum. Each row sets exactly one of Cool and Plenum. Two sums may share a field: both
// window solar sums end in SolarSens, and door conduction and door solar in DoorSens.
constexpr std::array<EnvelopeSumTarget, EnvelopeSumCount> kTargets{{
    {GainRoute::Conduction, &ComponentLoadsRec::WallSens},
    {GainRoute::Conduction, nullptr, &PlenumLoadsRec::PlenumWallSens},
    {GainRoute::Conduction, &ComponentLoadsRec::GlassSens},
    {GainRoute::Conduction, &ComponentLoadsRec::DoorSens},
    {GainRoute::Conduction, &ComponentLoadsRec::SkySens},
    {GainRoute::Roof, &ComponentLoadsRec::RoofSens},
    {GainRoute::Roof, nullptr, &PlenumLoadsRec::PlenumRoofSens},
    {GainRoute::Solar, &ComponentLoadsRec::SolarSens},
    {GainRoute::ShadedSolar, &ComponentLoadsRec::SolarSens},
    {GainRoute::Solar, &ComponentLoadsRec::DoorSens},
}};

using DaySums = std::array<double, HoursPerDay>;

// Summing stays in double precision; rounding to single waits until StoreSingle, once per hour of
// the finished sum.
void AddWeighted(DaySums& sums, double weight, const HourlyProfile& gain) {
  for (int h = 0; h < HoursPerDay; ++h) sums[h] += weight * gain[h];
}

void StoreSingle(const DaySums& sums, HourlyProfile& gain) {
  for (int h = 0; h < HoursPerDay; ++h) gain[h] = vb::ToSingle(sums[h]);
}

}  // namespace

const EnvelopeSumTarget& TargetOf(EnvelopeSum sum) { return kTargets[static_cast<std::size_t>(sum)]; }

// Only the flags are cleared. The old numbers stay in Gain until Start zeroes them, so a month
// must pass Holds before Get is used on it.
void EnvelopeGainSums::Clear() {
  for (MonthlySums& sums : sums_) sums.Started.Fill(false);
}

// Only the profiles asked for are zeroed, and only on the month's first gain. A sum must therefore
// keep to one form of Add: a month started with one profile would leave old values in the other
// two.
EnvelopeGainSums::MonthlySums& EnvelopeGainSums::Start(EnvelopeSum sum, int16_t month, int profiles) {
  MonthlySums& sums = sums_[Index(sum)];
  if (!sums.Started(month)) {
    for (int k = 0; k < profiles; ++k) sums.Gain[k][month].fill(0);
    sums.Started(month) = true;
  }
  return sums;
}

// A flux of 4 Btu/h·ft² with a weight of 150 ft² adds 600 Btu/h to the hour.
void EnvelopeGainSums::Add(EnvelopeSum sum, int16_t month, double weight, const HourlyProfile& gain) {
  AddWeighted(Start(sum, month, 1).Gain[0][month], weight, gain);
}

void EnvelopeGainSums::Add(EnvelopeSum sum, int16_t month, double weight, const GlassSolarGains& gains) {
  MonthlySums& sums = Start(sum, month, 3);
  AddWeighted(sums.Gain[0][month], weight, gains.BeamTransmitted);
  AddWeighted(sums.Gain[1][month], weight, gains.DiffuseTransmitted);
  AddWeighted(sums.Gain[2][month], weight, gains.Absorbed);
}

void EnvelopeGainSums::Get(EnvelopeSum sum, int16_t month, HourlyProfile& gain) const {
  StoreSingle(sums_[Index(sum)].Gain[0][month], gain);
}

void EnvelopeGainSums::Get(EnvelopeSum sum, int16_t month, GlassSolarGains& gains) const {
  const MonthlySums& sums = sums_[Index(sum)];
  StoreSingle(sums.Gain[0][month], gains.BeamTransmitted);
  StoreSingle(sums.Gain[1][month], gains.DiffuseTransmitted);
  StoreSingle(sums.Gain[2][month], gains.Absorbed);
}

// Needs the gains of all the space's rows to be in the sums already, and the space's series or
// transfer function to be set by MethodStep. Loads are added to the space's fields and the sums
// are not cleared, so a second call for the same space would count them twice.
void SpaceLoadEngine::EnvelopeSumsToLoads() {
  Procedure("EnvelopeLoads()", [&] {
    EnvelopeWork& work = *envelope_;
    SpaceAccumulators& space = Space();
    for (std::size_t k = 0; k < EnvelopeSumCount; ++k) {
      const auto sum = static_cast<EnvelopeSum>(k);
      const EnvelopeSumTarget& target = TargetOf(sum);
      for (int16_t m = FirstMonth; m <= LastMonth; ++m) {
        // Skips months without gains, whose stored numbers may belong to an earlier space.
        if (!gainSums_->Holds(sum, m)) continue;
        switch (target.Route) {
          case GainRoute::Conduction:
            gainSums_->Get(sum, m, work.Gain);
            ConductionGainToLoad(work.Gain, work.Load);
            break;
          case GainRoute::Roof:
            gainSums_->Get(sum, m, work.Gain);
            RoofGainToLoad(work.Gain, work.Load);
            break;
          case GainRoute::Solar:
          case GainRoute::ShadedSolar:
            gainSums_->Get(sum, m, work.Gains);
            // The route alone decides the shade flag, so door glass, which takes the Solar route,
            // is converted as glass without an internal shade.
            SolarGainToLoad(work.Gains, target.Route == GainRoute::ShadedSolar, work.Load);
            break;
        }
        for (int16_t h = 0; h <= LastHour; ++h) {
          // A null Cool means that the row names a plenum field. Adding, not assigning, lets sums
          // that share a field build up in it.
          if (target.Cool)
            AddTo(space.SpaceCool.at(m, h).*target.Cool, work.Load[h]);
          else
            AddTo(space.SpacePlenum.at(m, h).*target.Plenum, work.Load[h]);
        }
      }
    }
  });
}

}  // namespace VTMDesignLoadObj11
