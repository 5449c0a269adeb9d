#pragma once
// Whether a design day has settled into one that repeats itself, and how to
// get there in few days.
//
// A zone carries the heat its structure stored from one day into the next:
// with the fan off at night a heavy zone takes many days to settle, each day
// a like share closer to the repeating day than the one before. The days are
// therefore noted here hour by hour; a day repeats the one before when no
// zone's temperature differs by more than 0.01 °F in any hour and no zone's
// heat extraction by more than 0.1 % of its largest of the day. While the
// change from day to day shrinks by a steady ratio, each zone's history is
// moved ahead to where those shrinking changes lead (their geometric sum);
// the days simulated from there show whether it repeats.
//
//   RepeatingDay days(zones);
//   for each day: for each hour and zone: days.Note(h, z, t, er);
//                 bool repeats = days.EndDay(histories);  // the zones' histories as the day leaves them
//                 if (!repeats) days.MoveAhead(histories);  // then hand them to the engine

#include <cstdint>
#include <vector>

#include "Simrel/SimRecords.h"

namespace VTMDesignLoadObj11 {

class RepeatingDay {
 public:
  static constexpr float TemperatureTolerance = 0.01f;  // °F
  static constexpr float ExtractionTolerance = 0.001f;  // of the zone's largest extraction of the day

  explicit RepeatingDay(int16_t zones);

  // Zone z's temperature (°F) and heat extraction (Btu/h) at hour h (0 to
  // 23) of the day under way.
  void Note(int h, int16_t z, float t, float er);

  // Ends the day under way; `histories` (zone k at k - 1) is what it leaves
  // for the next. True when it repeats the day before within the tolerances.
  bool EndDay(const std::vector<Simrel::CPreviousZoneState>& histories);

  // Moves the histories the last day left ahead along each zone's steady
  // day-to-day ratio, when the ratio is steady and settling the natural way
  // would take more than two days more. True when some history moved; the
  // next day then starts from there.
  bool MoveAhead(std::vector<Simrel::CPreviousZoneState>& histories);

  // The largest change of a zone temperature between the last two days, °F.
  float LargestTemperatureChange() const { return largestChange_; }

 private:
  struct Day {
    std::vector<float> t, er;  // zone k at hour h at h * zones + k - 1
  };
  float At(const std::vector<float>& v, int h, int16_t z) const;
  // How far zone z's change from the day before lies outside the tolerances:
  // at most 1 when within them. Read while today_ holds the day just ended.
  double Outside(int16_t z) const;
  // The ratio by which zone z's change from day to day shrinks, or 0 where
  // it is not steady.
  float SteadyRatio(int16_t z) const;

  int16_t zones_;
  Day today_, yesterday_;
  std::vector<float> change_, previousChange_;  // the last two days' temperature changes, as the days
  std::vector<double> outside_;                 // per zone, Outside() of the last day
  std::vector<Simrel::CPreviousZoneState> lastHistories_, previousHistories_;  // as the last two days left them
  int days_ = 0;
  // How many of the last changes are steps of the days alone (a day moved
  // ahead ends the run of them).
  int naturalChanges_ = 0;
  float largestChange_ = 0;
};

}  // namespace VTMDesignLoadObj11
