#include "VTMDesignLoadObj11/designday/RepeatingDay.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace VTMDesignLoadObj11 {

namespace {
constexpr int Hours = 24;
// A ratio this close to 1 settles too slowly to foresee safely.
constexpr float HighestRatio = 0.97f;
// Of a day's change, the part a steady ratio may leave unexplained (as a
// share of its square): the hours still change their shape beyond it.
constexpr double UnexplainedShare = 0.01;
// A move ahead costs two days before a repeat can show: worth it only when
// the days would take longer than that on their own.
constexpr double DaysAMoveCosts = 2;
}  // namespace

RepeatingDay::RepeatingDay(int16_t zones) : zones_(zones) {
  const auto size = static_cast<std::size_t>(Hours * zones);
  for (Day* day : {&today_, &yesterday_}) {
    day->t.resize(size);
    day->er.resize(size);
  }
  outside_.resize(static_cast<std::size_t>(zones));
  change_.resize(size);
  previousChange_.resize(size);
}

float RepeatingDay::At(const std::vector<float>& v, int h, int16_t z) const {
  return v[static_cast<std::size_t>(h * zones_ + z - 1)];
}

void RepeatingDay::Note(int h, int16_t z, float t, float er) {
  const auto k = static_cast<std::size_t>(h * zones_ + z - 1);
  today_.t[k] = t;
  today_.er[k] = er;
}

bool RepeatingDay::EndDay(const std::vector<Simrel::CPreviousZoneState>& histories) {
  bool repeats = false;
  if (days_ > 0) {
    std::swap(previousChange_, change_);
    largestChange_ = 0;
    for (std::size_t k = 0; k < change_.size(); ++k) {
      change_[k] = today_.t[k] - yesterday_.t[k];
      largestChange_ = std::max(largestChange_, std::fabs(change_[k]));
    }
    repeats = true;
    for (int16_t z = 1; z <= zones_; ++z) {
      outside_[static_cast<std::size_t>(z - 1)] = Outside(z);
      repeats = repeats && !(outside_[static_cast<std::size_t>(z - 1)] > 1);
    }
    ++naturalChanges_;
  }
  ++days_;
  std::swap(yesterday_, today_);
  previousHistories_ = std::move(lastHistories_);
  lastHistories_ = histories;
  return repeats;
}

double RepeatingDay::Outside(int16_t z) const {
  float largestER = 0;
  for (int h = 0; h < Hours; ++h)
    largestER = std::max({largestER, std::fabs(At(today_.er, h, z)), std::fabs(At(yesterday_.er, h, z))});
  double outside = 0;
  for (int h = 0; h < Hours; ++h) {
    outside = std::max(outside, std::fabs(At(change_, h, z)) / double{TemperatureTolerance});
    const float erChange = std::fabs(At(today_.er, h, z) - At(yesterday_.er, h, z));
    if (erChange > 0) outside = std::max(outside, erChange / (double{ExtractionTolerance} * largestER));
  }
  return outside;
}

float RepeatingDay::SteadyRatio(int16_t z) const {
  double along = 0, before = 0, now = 0;
  for (int h = 0; h < Hours; ++h) {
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
