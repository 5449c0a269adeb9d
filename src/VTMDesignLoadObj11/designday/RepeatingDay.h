#pragma once
// Whether a design day has settled into one that repeats itself, and how to
// get there in few days.
//
// A zone carries the heat its structure stored from one day into the next:
// with the fan off at night a heavy zone takes many days to settle, each day
// a like share closer to the repeating day than the one before. The days are
// therefore noted here hour by hour; a day lies within the tolerances of
// another when no zone's temperature differs by more than 0.01 °F in any
// hour and no zone's heat extraction by more than 0.1 % of its largest of
// the two days (or 1 Btu/h, for a zone that takes almost no heat). A zone
// with no path for heat to or from outside it floats: its temperature keeps
// what its history left it, and only its heat counts. A zone that keeps its
// water from one hour into the next (a zone unit's, with nothing to take it
// away overnight) carries its humidity from one day into the next as well:
// its humidity ratio counts too, to 0.1 % of it in every hour, so that the
// day stored starts from the water it leaves itself at its end.
//
// A day repeats when it and the day before it lie within the tolerances of
// the day before each, and their changes shrink fast enough that what is left
// of them, added up along their ratio, stays within the tolerances too: days
// that still drift by a little each day carry the zones' stored heat on, and
// a control may switch once it has drifted far enough, so small changes alone
// prove nothing. A change far below the tolerances is the calculation's own
// noise and repeats; so do days that go round a cycle within the tolerances,
// each the day a cycle before it again to within that noise: they drift no
// more.
//
// When each of the last days lies within the tolerances of the day a few
// days before it (up to LongestCycle), and some day of them does not of the
// day before it, the days go round a cycle; no day of it repeats, and the one
// stored is the cycle's day whose zones remove the most heat (supply the
// most, at the heating design), wherever the run stopped.
//
// While the change from day to day shrinks by a steady ratio, each zone's
// history is moved ahead to where those shrinking changes lead (their
// geometric sum); the days simulated from there show whether it repeats. A
// move that leads where the days do not go (the day after it changes the
// zones' histories more than the day before it did: a control switched, or
// the days were thrown into a cycle they would not have met) is undone: that
// day is forgotten, the calculation goes on from where the move began, it
// moves no more, and a day repeats only once the days change by no more than
// the calculation's noise: a switch lies on their way, and they must show
// where they go.
//
// The heating design's steady hour is settled alike, as "days" of one hour.
//
//   RepeatingDay days(zones);
//   for each day: for each hour and zone: days.Note(h, z, t, er);
//                 Settling s = days.EndDay(histories);  // the zones' histories as the day leaves them
//                 if (days.Undone()) put back the state the move began from;
//                 else if (s == Settling::Changing && days.MoveAhead(histories)) hand them to the engine

#include <array>
#include <cstdint>
#include <vector>

#include "Simrel/SimRecords.h"

namespace VTMDesignLoadObj11 {

enum class Settling { Changing, Repeats, Cycles };

class RepeatingDay {
 public:
  static constexpr float TemperatureTolerance = 0.01f;  // °F
  static constexpr float ExtractionTolerance = 0.001f;  // of the zone's largest extraction of the two days
  static constexpr float ExtractionFloor = 1.0f;        // Btu/h
  static constexpr float HumidityTolerance = 0.001f;    // of the zone's humidity ratio
  // The longest cycle of days looked for.
  static constexpr int LongestCycle = 16;

  // Days of `hours` hours: 24 for a design day, 1 for the heating design's steady hour.
  explicit RepeatingDay(int16_t zones, int hours = 24);

  // Zone z has no path for heat of its own: only its heat counts.
  void Floats(int16_t z) { floats_[static_cast<std::size_t>(z - 1)] = true; }
  // Zone z keeps its water from one hour into the next: its humidity counts.
  void KeepsWater(int16_t z) { keepsWater_[static_cast<std::size_t>(z - 1)] = true; }

  // Zone z's temperature (°F), heat extraction (Btu/h) and humidity ratio
  // (lb/lb) at hour h (from 0) of the day under way.
  void Note(int h, int16_t z, float t, float er, float w);

  // Ends the day under way; `histories` (zone k at k - 1) is what it leaves
  // for the next. A day that ran from histories moved ahead and changed them
  // more than the last day before the move is not kept (Undone()).
  Settling EndDay(const std::vector<Simrel::CPreviousZoneState>& histories);

  // Moves the histories the last day left ahead along each zone's steady
  // day-to-day ratio, when the ratio is steady and settling the natural way
  // would take more than two days more. True when some history moved; the
  // next day then starts from there.
  bool MoveAhead(std::vector<Simrel::CPreviousZoneState>& histories);
  // Whether the last EndDay undid the move before it: the days go on from
  // the histories the move began from, as if it had not happened.
  bool Undone() const { return undone_; }

  // The days kept (an undone day is not).
  int Days() const { return days_; }

  // The days from the next on are worked out by another calculation than
  // those before: a cycle and the day to store are looked for only among
  // the days of one calculation, and no step from the one to the other is
  // a step of the days alone.
  void CalculationChanged();

  // The last days that the last EndDay judged together: 1 for a day that
  // repeats, a cycle's length, or the last LongestCycle days of the
  // calculation for days still changing.
  int Span() const { return span_; }
  // Of those days, the one to store, as days before the last (0: the last):
  // the one whose zones remove the most heat (`sign` +1) or supply the most
  // (`sign` -1); the last of equals.
  int DayToStore(int sign) const;
  // Over those days: the largest difference of a zone's temperature at one
  // hour (°F), and of its heat extraction at one hour as a share of the
  // zone's largest extraction.
  float TemperatureChange() const;
  float ExtractionChange() const;

 private:
  struct Day {
    std::vector<float> t, er, w;  // zone k at hour h at h * zones + k - 1
    double heat = 0;              // Btu/h summed over the zones and hours
    // [k]: how far the day lies outside the tolerances of the day k days
    // before it (at most 1 when within them); [0] is not used.
    std::array<double, LongestCycle + 1> outside{};
  };
  float At(const std::vector<float>& v, int h, int16_t z) const;
  // The day `back` days before the last ended one (0: the last).
  const Day& Back(int back) const;
  // How far zone z of `day` lies outside the tolerances of `other`.
  double Outside(const Day& day, const Day& other, int16_t z) const;
  // How far a humidity ratio lies outside the tolerance of another.
  static double HumidityOutside(float w, float other);
  // Whether the last day repeats the day before it.
  bool Repeats() const;
  // Whether each of the last period + 1 days lies within the tolerances of
  // the day `period` days before it, and the days differ from one to the
  // next.
  bool Cycles(int period) const;
  // Whether the last period + 1 days each lie within the tolerances of the
  // day before them and within the calculation's noise of the day `period`
  // days before: a cycle that small drifts no more, and repeats.
  bool RepeatsRound(int period) const;
  // How far the histories `after` lie outside the tolerances of `before`,
  // for the zones' extractions of the last day.
  double Outside(const std::vector<Simrel::CPreviousZoneState>& after,
                 const std::vector<Simrel::CPreviousZoneState>& before) const;
  // The ratio by which zone z's change from day to day shrinks, or 0 where
  // it is not steady.
  float SteadyRatio(int16_t z) const;

  int16_t zones_;
  int hours_;
  Day today_;
  std::vector<Day> ended_;                      // the last LongestCycle days, day n at n % LongestCycle
  std::vector<float> change_, previousChange_;  // the last two days' temperature changes, as the days
  std::vector<double> outside_;                 // per zone, the last day's Outside() of the day before
  std::vector<bool> floats_;                    // per zone
  std::vector<bool> keepsWater_;                // per zone
  std::vector<Simrel::CPreviousZoneState> lastHistories_, previousHistories_;  // as the last two days left them
  // Of a move ahead while the day after it runs: the histories it moved to,
  // and how far those of the last day before it lay outside the tolerances
  // of the day before that.
  std::vector<Simrel::CPreviousZoneState> moved_;
  double changeBeforeMove_ = 0;
  bool moving_ = false;        // the day under way runs from histories moved ahead
  bool movesStopped_ = false;  // after a move undone
  bool undone_ = false;
  int days_ = 0;  // days kept
  int calculationDays_ = 0;  // days ended since the calculation changed
  // How many of the last changes are steps of the days alone (a day moved
  // ahead, or another calculation, ends the run of them).
  int naturalChanges_ = 0;
  int span_ = 1;
};

}  // namespace VTMDesignLoadObj11
