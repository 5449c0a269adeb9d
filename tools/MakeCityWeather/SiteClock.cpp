/*
 * Works out the clock a weather station's site keeps: its hours from UTC and, where there is one,
 * its daylight saving period. ZoneDatabase loads zone.tab at construction and reads a zone's year
 * on demand, keeping what it has read. SiteClockRules checks its rules against that database,
 * which must outlive it. For then picks the station's zone through ZoneOf and hands that zone's
 * year to ClockOf, which reduces the offset changes to a SiteClock. A zone may be chosen by its
 * clock in kTableYear, but its hours and days are taken from kClockYear.
 */
#include "SiteClock.h"

#include <ToolSupport/Csv.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>

#include "CompiledZone.h"

namespace zelkor::tools {
namespace {

namespace fs = std::filesystem;
namespace chr = std::chrono;

constexpr int kSecondsPerHour = 3600;
// The longest daylight saving time a country keeps is Chile's, seven months;
// a clock one hour ahead for longer than this is back an hour for a stretch
// whose dates move from year to year (Morocco's Ramadan).
constexpr long long kLongestSavingSeconds = 243LL * 24 * kSecondsPerHour;

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// "*" stands for all only as the sole word of its field; next to other words it is compared
// literally.
bool HoldsFor(const std::vector<std::string>& listed, const std::string& value) {
  return listed == std::vector<std::string>{"*"} || std::find(listed.begin(), listed.end(), value) != listed.end();
}

long long YearStart(int year) {
  return chr::duration_cast<chr::seconds>(chr::sys_days{chr::year{year} / 1 / 1}.time_since_epoch()).count();
}

// Takes seconds already shifted by the site's offset and reads them as if they were UTC, which
// yields the local date. Floor, unlike truncation, keeps instants before 1970 on the right day: -1
// falls on 31 December.
SavingDay CivilDay(long long localSeconds) {
  const chr::year_month_day date{chr::floor<chr::days>(chr::sys_seconds{chr::seconds{localSeconds}})};
  return {static_cast<int>(static_cast<unsigned>(date.month())), static_cast<int>(static_cast<unsigned>(date.day()))};
}

// zone.tab's "+DDMM+DDDMM" or "+DDMMSS+DDDMMSS", in degrees.
std::pair<double, double> ZoneTabCoordinates(const std::string& text) {
  // The search starts at 1 to pass over the latitude's own sign; in "+DDMM+DDDMM" it stops at 5.
  const std::size_t split = text.find_first_of("+-", 1);
  const auto degrees = [&](std::string part, std::size_t degreeDigits) {
    if (part.size() < degreeDigits + 3) throw std::runtime_error("\"" + text + "\" are no coordinates");
    const double sign = part[0] == '-' ? -1 : 1;
    part.erase(0, 1);
    const double seconds = part.size() > degreeDigits + 2 ? ParseNumber<int>(part.substr(degreeDigits + 2)) : 0;
    // The sign multiplies the whole sum, not the degrees alone, because whole degrees of 0 would
    // lose it: "-0030" gives -(0 + 30 / 60) = -0.5.
    return sign * (ParseNumber<int>(part.substr(0, degreeDigits)) +
                   ParseNumber<int>(part.substr(degreeDigits, 2)) / 60.0 + seconds / 3600);
  };
  if (split == std::string::npos) throw std::runtime_error("\"" + text + "\" are no coordinates");
  return {degrees(text.substr(0, split), 2), degrees(text.substr(split), 3)};
}

// The angle between two places on the globe, in radians.
double Apart(double latitude1, double longitude1, double latitude2, double longitude2) {
  constexpr double kRadians = std::numbers::pi / 180;
  const double cosine =
      std::sin(latitude1 * kRadians) * std::sin(latitude2 * kRadians) +
      std::cos(latitude1 * kRadians) * std::cos(latitude2 * kRadians) * std::cos((longitude1 - longitude2) * kRadians);
  // Rounding can carry the cosine of two equal or opposite places just past 1 or -1, where acos
  // gives NaN and the search for the nearest zone could no longer compare distances.
  return std::acos(std::clamp(cosine, -1.0, 1.0));
}

ZoneYear ReadZoneYear(const fs::path& file, int year) {
  const CompiledZone local(file);
  ZoneYear read{YearStart(year), YearStart(year + 1), {}};
  read.changes.push_back({read.start, local.At(read.start).offsetSeconds});
  // Every offset holds for more than an hour: an hourly look finds each
  // change, and halving the hour finds its second.
  for (long long t = read.start + kSecondsPerHour; t < read.end; t += kSecondsPerHour) {
    if (local.At(t).offsetSeconds == read.changes.back().offsetSeconds) continue;
    // The old offset holds at before and no longer at after, and each halving keeps it so. When
    // the two are one second apart, after is the first second of the new offset; an hour takes
    // about 12 halvings.
    long long before = t - kSecondsPerHour, after = t;
    while (after - before > 1) {
      const long long middle = before + (after - before) / 2;
      (local.At(middle).offsetSeconds == read.changes.back().offsetSeconds ? before : after) = middle;
    }
    read.changes.push_back({after, local.At(after).offsetSeconds});
  }
  return read;
}

// ZoneOf compares this result with == against the table's hours, which works because whole, half
// and quarter hours are exact in a double: 20700 seconds give 5.75.
double Hours(int seconds) { return static_cast<double>(seconds) / kSecondsPerHour; }

}  // namespace

ZoneDatabase::ZoneDatabase(fs::path folder) : folder_(std::move(folder)) {
  const fs::path table = folder_ / "zone.tab";
  std::ifstream in(table);
  if (!in)
    throw std::runtime_error("cannot read " + table.string() +
                             ": install Debian's tzdata package (scripts/install-deps)");
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    TrimLineEnd(line);
    // Comment lines are skipped but still counted, so the number in an error message is the line's
    // place in the file.
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream columns(line);
    for (std::string field; std::getline(columns, field, '\t');) fields.push_back(field);
    try {
      if (fields.size() < 3) throw std::runtime_error("a zone has a country, coordinates and a name");
      const auto [latitude, longitude] = ZoneTabCoordinates(fields[1]);
      locations_[fields[0]].push_back({fields[2], latitude, longitude});
    } catch (const std::exception& e) {
      throw std::runtime_error(table.string() + ":" + std::to_string(number) + ": " + e.what());
    }
  }
}

const std::vector<ZoneDatabase::Location>& ZoneDatabase::ZonesOf(const std::string& alpha2) const {
  // A country code zone.tab lacks yields this shared empty list, so callers can hold the reference
  // in either case; ZoneOf decides whether an empty list is an error.
  static const std::vector<Location> none;
  const auto found = locations_.find(alpha2);
  return found == locations_.end() ? none : found->second;
}

// Each zone and year is read from disk once. The returned reference stays valid while other years
// are added, since a std::map does not move its elements.
const ZoneYear& ZoneDatabase::Year(const std::string& zone, int year) const {
  const auto key = std::pair{zone, year};
  if (const auto found = years_.find(key); found != years_.end()) return found->second;
  // An absolute name would replace the folder when joined to it, and ".." would climb out of it,
  // so both are refused before a file is opened.
  if (zone.empty() || zone.find("..") != std::string::npos || zone[0] == '/')
    throw std::runtime_error("\"" + zone + "\" is no time zone name");
  return years_.emplace(key, ReadZoneYear(folder_ / zone, year)).first->second;
}

SiteClock ClockOf(const ZoneYear& year) {
  const std::vector<ZoneYear::Change>& changes = year.changes;
  // The first entry is the offset at the year's start, not a change, so one entry means a fixed
  // clock and three mean there and back.
  if (changes.size() == 1) return {Hours(changes[0].offsetSeconds), std::nullopt, std::nullopt, std::nullopt};
  if (changes.size() != 3 || changes[0].offsetSeconds != changes[2].offsetSeconds)
    throw std::runtime_error("its clock changes " + std::to_string(changes.size() - 1) +
                             " times in the year and not back and forth once");
  const int low = std::min(changes[1].offsetSeconds, changes[2].offsetSeconds);
  const int high = std::max(changes[1].offsetSeconds, changes[2].offsetSeconds);
  // In the north the year opens on the lower offset and changes[1] goes up; in the south it opens
  // on the higher one and changes[1] goes down. Sorting by offset makes the rest the same for
  // both.
  const ZoneYear::Change& toHigh = changes[1].offsetSeconds == high ? changes[1] : changes[2];
  const ZoneYear::Change& toLow = changes[1].offsetSeconds == low ? changes[1] : changes[2];
  const long long yearLength = year.end - year.start;
  // How long the higher offset lasts, counted across the new year where need be. Up on day 277 and
  // down on day 95 gives -182 days, which the added year turns into 183; the second remainder
  // brings a difference that was already positive back below one year.
  const long long ahead = ((toLow.utcSeconds - toHigh.utcSeconds) % yearLength + yearLength) % yearLength;
  // The lower offset is kept for the whole year and no saving days are given; the note carries the
  // difference.
  if (high - low != kSecondsPerHour) return {Hours(low), std::nullopt, std::nullopt, ClockNote::kShiftOtherThanOneHour};
  // The days as the site's standard time names them: the hour back falls at
  // 01:00 standard time in the United States, at 23:00 the day before in Chile.
  // An hour back for a stretch is the year's clock too, as the lower time
  // with the rest of the year its daylight time: Morocco's February and
  // March design days, in Ramadan, are not an hour ahead.
  const std::optional<ClockNote> note =
      ahead > kLongestSavingSeconds ? std::optional(ClockNote::kHourBackForAPart) : std::nullopt;
  return {Hours(low), CivilDay(toHigh.utcSeconds + low), CivilDay(toLow.utcSeconds + low), note};
}

SiteClockRules::SiteClockRules(const fs::path& file, const ZoneDatabase& zones) : zones_(zones) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  const std::vector<std::string> header = {"countries", "zones", "provinces", "stations", "zone", "why"};
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    TrimLineEnd(line);
    if (line.empty()) continue;
    const std::vector<std::string> fields = SplitCsvLine(line);
    const std::string where = file.string() + ":" + std::to_string(number) + ": ";
    if (number == 1) {
      if (fields != header)
        throw std::runtime_error(where + "the header must be countries,zones,provinces,stations,zone,why");
      continue;
    }
    try {
      if (fields.size() != header.size()) throw std::runtime_error("a rule has six fields");
      // The sixth field, "why", is required but not stored: it is there for readers of the table.
      Rule rule{Words(fields[0]), Words(fields[1]), Words(fields[2]), Words(fields[3]), fields[4]};
      if (rule.countries.empty() || rule.zones.empty() || rule.provinces.empty() || rule.stations.empty())
        throw std::runtime_error("a rule names its countries, zones, provinces and stations (\"*\" for all)");
      // The clock is worked out only for its exceptions: an unknown zone, or one whose year
      // ClockOf cannot express, fails here with the rule's line rather than later at some station.
      if (rule.zone != "table" && rule.zone != "nearest") ClockOf(zones_.Year(rule.zone, kClockYear));
      // File order is kept because ZoneOf takes the first rule that holds, so a narrow rule must
      // stand above a broader one.
      rules_.push_back(std::move(rule));
    } catch (const std::exception& e) {
      throw std::runtime_error(where + e.what());
    }
  }
}

std::optional<std::string> SiteClockRules::ZoneOf(const StationZone& station) const {
  const std::vector<ZoneDatabase::Location>& country = zones_.ZonesOf(station.alpha2);
  const auto nearest = [&](const std::vector<ZoneDatabase::Location>& among) {
    if (among.empty())
      throw std::runtime_error("the time zone database has no zone of the country " + station.country +
                               "; a rule of time-zones.csv must name one");
    // Of equally distant zones min_element returns the first, which is the one zone.tab lists
    // earlier.
    return std::min_element(among.begin(), among.end(),
                            [&](const auto& a, const auto& b) {
                              return Apart(station.latitude, station.longitude, a.latitude, a.longitude) <
                                     Apart(station.latitude, station.longitude, b.latitude, b.longitude);
                            })
        ->zone;
  };
  for (const Rule& rule : rules_)
    if (HoldsFor(rule.countries, station.country) && HoldsFor(rule.zones, station.zoneCode) &&
        HoldsFor(rule.provinces, station.province) && HoldsFor(rule.stations, station.wmo)) {
      if (rule.zone == "table") return std::nullopt;
      // "nearest" searches all the country's zones, without the comparison with the table's hours
      // made below.
      return rule.zone == "nearest" ? nearest(country) : rule.zone;
    }
  std::vector<ZoneDatabase::Location> tableZone;
  std::copy_if(country.begin(), country.end(), std::back_inserter(tableZone), [&](const auto& location) {
    const ZoneYear& then = zones_.Year(location.zone, kTableYear);
    // The lowest offset of the year counts as standard time, since the year's first entry may be
    // daylight time in the south. Offsets of -18000 and -14400 give -5 hours.
    const auto standard = std::min_element(then.changes.begin(), then.changes.end(), [](const auto& a, const auto& b) {
      return a.offsetSeconds < b.offsetSeconds;
    });
    return Hours(standard->offsetSeconds) == station.tableHours;
  });
  // An empty selection falls back to the whole country, so the table's hours narrow the choice but
  // cannot leave a station without a zone; only a country with no zones at all throws.
  return nearest(tableZone.empty() ? country : tableZone);
}

SiteClock SiteClockRules::For(const StationZone& station) const {
  const std::optional<std::string> zone = ZoneOf(station);
  if (!zone) return {station.tableHours, std::nullopt, std::nullopt, std::nullopt};
  try {
    // The year here is kClockYear even where ZoneOf matched the zone on kTableYear, so a zone that
    // has changed its offset in between gives its newer hours, not the table's.
    return ClockOf(zones_.Year(*zone, kClockYear));
  } catch (const std::exception& e) {
    throw std::runtime_error("the time zone " + *zone + ": " + e.what());
  }
}

}  // namespace zelkor::tools
