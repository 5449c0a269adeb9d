#include "VTMDesignLoadObj11/designday/RepeatingDay.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace VTMDesignLoadObj11 {

namespace {
// A ratio this close to 1 settles too slowly to foresee safely.
constexpr float HighestRatio = 0.97f;
// Of a day's change, the part a steady ratio may leave unexplained (as a
// share of its square): the hours still change their shape beyond it.
constexpr double UnexplainedShare = 0.01;
// A move ahead costs two days before a repeat can show: worth it only when
// the days would take longer than that on their own.
constexpr double DaysAMoveCosts = 2;
// A change from day to day this far within the tolerances is the
// calculation's own noise: such a day repeats whatever the change before it.
constexpr double Noise = 0.1;
// How far a day lies from one it was not compared with.
constexpr double NotCompared = std::numeric_limits<double>::infinity();
}  // namespace

RepeatingDay::RepeatingDay(int16_t zones, int hours) : zones_(zones), hours_(hours) {
  const auto size = static_cast<std::size_t>(hours * zones);
  today_.t.resize(size);
  today_.er.resize(size);
  today_.w.resize(size);
  ended_.assign(LongestCycle, today_);
  outside_.resize(static_cast<std::size_t>(zones));
  floats_.resize(static_cast<std::size_t>(zones));
  keepsWater_.resize(static_cast<std::size_t>(zones));
  change_.resize(size);
  previousChange_.resize(size);
}

float RepeatingDay::At(const std::vector<float>& v, int h, int16_t z) const {
  return v[static_cast<std::size_t>(h * zones_ + z - 1)];
}

const RepeatingDay::Day& RepeatingDay::Back(int back) const {
  return ended_[static_cast<std::size_t>((days_ - 1 - back) % LongestCycle)];
}

void RepeatingDay::Note(int h, int16_t z, float t, float er, float w) {
  const auto k = static_cast<std::size_t>(h * zones_ + z - 1);
  today_.t[k] = t;
  today_.er[k] = er;
  today_.w[k] = w;
}

Settling RepeatingDay::EndDay(const std::vector<Simrel::CPreviousZoneState>& histories) {
  undone_ = moving_ && Outside(histories, moved_) > changeBeforeMove_;
  moving_ = false;
  if (undone_) {
    // The day is forgotten; the last kept day's histories stand.
    movesStopped_ = true;
    return Settling::Changing;
  }
  today_.heat = 0;
  for (float er : today_.er) today_.heat += er;
  today_.outside.fill(NotCompared);
  for (int k = 1; k <= std::min(days_, LongestCycle); ++k) {
    double outside = 0;
    for (int16_t z = 1; z <= zones_; ++z) {
      const double zone = Outside(today_, Back(k - 1), z);
      if (k == 1) outside_[static_cast<std::size_t>(z - 1)] = zone;
      outside = std::max(outside, zone);
    }
    today_.outside[static_cast<std::size_t>(k)] = outside;
  }
  if (days_ > 0) {
    std::swap(previousChange_, change_);
    const Day& yesterday = Back(0);
    for (std::size_t k = 0; k < change_.size(); ++k) change_[k] = today_.t[k] - yesterday.t[k];
    ++naturalChanges_;
  }
  std::swap(ended_[static_cast<std::size_t>(days_ % LongestCycle)], today_);
  ++days_;
  ++calculationDays_;
  previousHistories_ = std::move(lastHistories_);
  lastHistories_ = histories;

  if (Repeats()) {
    span_ = 1;
    return Settling::Repeats;
  }
  for (int period = 2; period <= LongestCycle; ++period) {
    if (Cycles(period)) {
      span_ = period;
      return Settling::Cycles;
    }
  }
  span_ = std::min(calculationDays_, LongestCycle);
  return Settling::Changing;
}

double RepeatingDay::Outside(const Day& day, const Day& other, int16_t z) const {
  float largestER = 0;
  for (int h = 0; h < hours_; ++h)
    largestER = std::max({largestER, std::fabs(At(day.er, h, z)), std::fabs(At(other.er, h, z))});
  const double erTolerance = std::max(double{ExtractionTolerance} * largestER, double{ExtractionFloor});
  const bool temperatureCounts = !floats_[static_cast<std::size_t>(z - 1)];
  const bool humidityCounts = keepsWater_[static_cast<std::size_t>(z - 1)];
  double outside = 0;
  for (int h = 0; h < hours_; ++h) {
    if (temperatureCounts)
      outside = std::max(outside, std::fabs(At(day.t, h, z) - At(other.t, h, z)) / double{TemperatureTolerance});
    outside = std::max(outside, std::fabs(At(day.er, h, z) - At(other.er, h, z)) / erTolerance);
    if (humidityCounts) outside = std::max(outside, HumidityOutside(At(day.w, h, z), At(other.w, h, z)));
  }
  return outside;
}

double RepeatingDay::HumidityOutside(float w, float other) {
  const double larger = std::max(w, other);
  return larger > 0 ? std::fabs(double{w} - other) / (double{HumidityTolerance} * larger) : 0.0;
}

double RepeatingDay::Outside(const std::vector<Simrel::CPreviousZoneState>& after,
                             const std::vector<Simrel::CPreviousZoneState>& before) const {
  double outside = 0;
  for (int16_t z = 1; z <= zones_; ++z) {
    const auto k = static_cast<std::size_t>(z - 1);
    float largestER = 0;
    for (int h = 0; h < hours_; ++h) largestER = std::max(largestER, std::fabs(At(Back(0).er, h, z)));
    const double erTolerance = std::max(double{ExtractionTolerance} * largestER, double{ExtractionFloor});
    outside = std::max(outside, std::fabs(double{after[k].ERPrev} - before[k].ERPrev) / erTolerance);
    if (floats_[k]) continue;
    for (const auto temperature : {&Simrel::CPreviousZoneState::TZoneLastHr, &Simrel::CPreviousZoneState::TZone2HrsAgo})
      outside = std::max(outside, std::fabs(double{after[k].*temperature} - before[k].*temperature) /
                                      double{TemperatureTolerance});
  }
  return outside;
}

bool RepeatingDay::Repeats() const {
  // A repeat may begin with the last day of the calculation before, from
  // whose histories the calculation started.
  if (days_ < 3) return false;
  const double last = Back(0).outside[1], before = Back(1).outside[1];
  if (!(last <= 1 && before <= 1)) return false;
  if (last <= Noise) return true;
  for (int period = 2; period <= LongestCycle; ++period)
    if (RepeatsRound(period)) return true;
  // Once a move led where the days do not go (a switch lies on their way),
  // the days must show where they go.
  if (movesStopped_) return false;
  // Two changes show no ratio to trust: a change that shrinks fast after
  // one that did not may still drift on. Of three, the larger ratio counts.
  if (days_ < 4) return false;
  const double ratio = std::max(last / before, before / Back(2).outside[1]);
  return ratio < 1 && last * ratio / (1 - ratio) <= 1;
}

bool RepeatingDay::Cycles(int period) const {
  // A whole cycle and one day more: days that drift and fall back agree with
  // the days a few before them but for one.
  const int days = period + 1;
  // A cycle shows among the days of one calculation.
  if (calculationDays_ < days + period) return false;
  bool differ = false;
  for (int back = 0; back < days; ++back) {
    if (!(Back(back).outside[static_cast<std::size_t>(period)] <= 1)) return false;
    differ = differ || !(Back(back).outside[1] <= 1);
  }
  // Days that all lie within the tolerances of the day before go round no
  // cycle: they repeat, or still drift.
  return differ;
}

bool RepeatingDay::RepeatsRound(int period) const {
  if (calculationDays_ < 2 * period + 1) return false;
  for (int back = 0; back <= period; ++back) {
    const Day& day = Back(back);
    if (!(day.outside[1] <= 1) || !(day.outside[static_cast<std::size_t>(period)] <= Noise)) return false;
  }
  return true;
}

void RepeatingDay::CalculationChanged() {
  calculationDays_ = 0;
  naturalChanges_ = -1;
  moving_ = false;
}

int RepeatingDay::DayToStore(int sign) const {
  int chosen = 0;
  for (int back = 1; back < span_; ++back)
    if (sign * Back(back).heat > sign * Back(chosen).heat) chosen = back;
  return chosen;
}

float RepeatingDay::TemperatureChange() const {
  float largest = 0;
  for (int16_t z = 1; z <= zones_; ++z) {
    if (floats_[static_cast<std::size_t>(z - 1)]) continue;
    for (int h = 0; h < hours_; ++h) {
      float low = At(Back(0).t, h, z), high = low;
      for (int back = 1; back < span_; ++back) {
        low = std::min(low, At(Back(back).t, h, z));
        high = std::max(high, At(Back(back).t, h, z));
      }
      largest = std::max(largest, high - low);
    }
  }
  return largest;
}

float RepeatingDay::ExtractionChange() const {
  double largest = 0;
  for (int16_t z = 1; z <= zones_; ++z) {
    float peak = 0, change = 0;
    for (int h = 0; h < hours_; ++h) {
      float low = At(Back(0).er, h, z), high = low;
      for (int back = 0; back < span_; ++back) {
        const float er = At(Back(back).er, h, z);
        low = std::min(low, er);
        high = std::max(high, er);
        peak = std::max(peak, std::fabs(er));
      }
      change = std::max(change, high - low);
    }
    if (peak > 0) largest = std::max(largest, double{change} / peak);
  }
  return static_cast<float>(largest);
}

float RepeatingDay::SteadyRatio(int16_t z) const {
  double along = 0, before = 0, now = 0;
  for (int h = 0; h < hours_; ++h) {
    const double c = At(change_, h, z), p = At(previousChange_, h, z);
    along += c * p;
    before += p * p;
    now += c * c;
  }
  if (!(before > 0)) return 0;
  const double ratio = along / before;
  const double unexplained = now - along * ratio;
  if (unexplained > UnexplainedShare * now) return 0;
  return ratio > 0 && ratio < HighestRatio ? static_cast<float>(ratio) : 0.0f;
}

bool RepeatingDay::MoveAhead(std::vector<Simrel::CPreviousZoneState>& histories) {
  if (naturalChanges_ < 2 || movesStopped_) return false;
  std::vector<float> ratios(static_cast<std::size_t>(zones_));
  bool worthIt = false;
  for (int16_t z = 1; z <= zones_; ++z) {
    const double outside = outside_[static_cast<std::size_t>(z - 1)];
    if (!(outside > 1)) continue;
    const float ratio = SteadyRatio(z);
    if (ratio == 0) continue;
    ratios[static_cast<std::size_t>(z - 1)] = ratio;
    // The days the zone takes on its own to change by no more than the tolerances.
    const double days = std::log(1 / outside) / std::log(ratio);
    worthIt = worthIt || days > DaysAMoveCosts;
  }
  if (!worthIt) return false;
  for (std::size_t k = 0; k < ratios.size(); ++k) {
    const float ratio = ratios[k];
    if (ratio == 0) continue;
    // The rest of the geometric series of the changes still to come.
    const float rest = ratio / (1 - ratio);
    const Simrel::CPreviousZoneState& last = lastHistories_[k];
    const Simrel::CPreviousZoneState& before = previousHistories_[k];
    Simrel::CPreviousZoneState& ahead = histories[k];
    ahead.TZoneLastHr = last.TZoneLastHr + rest * (last.TZoneLastHr - before.TZoneLastHr);
    ahead.TZone2HrsAgo = last.TZone2HrsAgo + rest * (last.TZone2HrsAgo - before.TZone2HrsAgo);
    ahead.ERPrev = last.ERPrev + rest * (last.ERPrev - before.ERPrev);
  }
  // The next day's change is no step of the days alone.
  naturalChanges_ = -1;
  moving_ = true;
  moved_ = histories;
  changeBeforeMove_ = Outside(lastHistories_, previousHistories_);
  return true;
}

}  // namespace VTMDesignLoadObj11
