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
// How far outside the tolerances the day before a repeating day may lie.
constexpr double SettlingShrink = 3;
// How far a day lies from one it was not compared with.
constexpr double NotCompared = std::numeric_limits<double>::infinity();
}  // namespace

RepeatingDay::RepeatingDay(int16_t zones, int hours) : zones_(zones), hours_(hours) {
  const auto size = static_cast<std::size_t>(hours * zones);
  today_.t.resize(size);
  today_.er.resize(size);
  ended_.assign(LongestCycle, today_);
  outside_.resize(static_cast<std::size_t>(zones));
  floats_.resize(static_cast<std::size_t>(zones));
  change_.resize(size);
  previousChange_.resize(size);
}

float RepeatingDay::At(const std::vector<float>& v, int h, int16_t z) const {
  return v[static_cast<std::size_t>(h * zones_ + z - 1)];
}

const RepeatingDay::Day& RepeatingDay::Back(int back) const {
  return ended_[static_cast<std::size_t>((days_ - 1 - back) % LongestCycle)];
}

void RepeatingDay::Note(int h, int16_t z, float t, float er) {
  const auto k = static_cast<std::size_t>(h * zones_ + z - 1);
  today_.t[k] = t;
  today_.er[k] = er;
}

Settling RepeatingDay::EndDay(const std::vector<Simrel::CPreviousZoneState>& histories) {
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

  if (Holds(1)) {
    span_ = 1;
    return Settling::Repeats;
  }
  for (int period = 2; period <= LongestCycle; ++period) {
    if (Holds(period)) {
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
  double outside = 0;
  for (int h = 0; h < hours_; ++h) {
    if (temperatureCounts)
      outside = std::max(outside, std::fabs(At(day.t, h, z) - At(other.t, h, z)) / double{TemperatureTolerance});
    outside = std::max(outside, std::fabs(At(day.er, h, z) - At(other.er, h, z)) / erTolerance);
  }
  return outside;
}

bool RepeatingDay::Holds(int period) const {
  const int days = std::max(period, 2);
  // A cycle shows among the days of one calculation; a repeat may begin
  // with the last day of the one before, from whose histories it started.
  const int known = period == 1 ? days_ : calculationDays_;
  if (known < days + period) return false;
  for (int back = 0; back < days; ++back) {
    // Days that settle change less and less: the day before a repeating
    // one may have changed by a few times the tolerances, where two days of
    // a cycle that agree by chance follow a change many times larger.
    const double allowed = period == 1 && back > 0 ? SettlingShrink : 1;
    if (!(Back(back).outside[static_cast<std::size_t>(period)] <= allowed)) return false;
  }
  return true;
}

void RepeatingDay::CalculationChanged() {
  calculationDays_ = 0;
  naturalChanges_ = -1;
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
  if (naturalChanges_ < 2) return false;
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
  return true;
}

}  // namespace VTMDesignLoadObj11
