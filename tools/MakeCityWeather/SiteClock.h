#pragma once
// The clock a station's site keeps in kClockYear: its hours from UTC and its
// daylight saving time, as the IANA time zone database (Debian's tzdata, the
// compiled zones under /usr/share/zoneinfo) gives them for the site's zone.
//
// A station's zone is named by the first rule of
// data/design-weather/time-zones.csv that holds for it: a rule names the
// countries, the annual table's time-zone codes, provinces and stations (WMO
// numbers) it holds for ("*" for all) and either a zone of the database,
// "nearest" (the zone of the country whose zone.tab location is nearest the
// station) or "table" (the table's hours, no daylight saving time: stations
// at sea). A station no rule holds for takes the nearest zone of its country
// among those whose standard time in kTableYear was the table's hours (the
// table's zone as it was then), or the nearest of the country where none was.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zelkor::tools {

// The year whose clocks the database holds. The design days are the 21st of
// each month; no rule's first or last day falls on the other side of a 21st
// in another year, so the design days keep daylight time as in any year.
inline constexpr int kClockYear = 2026;
// The year whose clocks the annual table's hours from UTC give.
inline constexpr int kTableYear = 2013;

// Where a site's clock is no time zone with one daylight saving period of one
// hour, the clock kept is the nearest such, and where its days hold for
// kClockYear only, it is that year's; the city carries the id of the message
// (Resource.mdb, data/resource/messages/weather.txt) that tells the engineer
// what it leaves out.
enum class ClockNote {
  kHourBackForAPart = 3204,      // an hour back for a stretch whose dates move (Morocco's Ramadan)
  kShiftOtherThanOneHour = 3205  // daylight saving time of other than one hour (Lord Howe: half an hour)
};

struct SavingDay {
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  bool operator==(const SavingDay&) const = default;
};

struct SiteClock {
  double utcHours = 0;
  std::optional<SavingDay> first, last;  // both or neither, in local standard time
  std::optional<ClockNote> note;
  bool operator==(const SiteClock&) const = default;
};

struct StationZone {
  std::string country;    // ISO 3166-1 alpha-3, as the table gives it
  std::string alpha2;     // the same country's alpha-2 code, as zone.tab names it
  std::string zoneCode;   // the table's time-zone code (NAE, EUW, AUE ...)
  std::string province;   // the table's state or province code, empty for none
  std::string wmo;        // the station's number
  double latitude = 0;    // north positive
  double longitude = 0;   // east positive
  double tableHours = 0;  // the table's hours from UTC
};

// A zone's clock over one year, read from its compiled file.
struct ZoneYear {
  struct Change {
    long long utcSeconds;  // the instant from which the offset holds
    int offsetSeconds;
  };
  long long start = 0, end = 0;  // UTC, 1 January 00:00 of the year and of the next
  std::vector<Change> changes;   // the first at the year's start
};

class ZoneDatabase {
 public:
  // Reads zone.tab from the folder of the compiled zones; throws, naming the
  // package, where it is missing.
  explicit ZoneDatabase(std::filesystem::path folder);
  struct Location {
    std::string zone;
    double latitude, longitude;  // north and east positive
  };
  const std::vector<Location>& ZonesOf(const std::string& alpha2) const;
  // The zone's clock in the year (UTC, from 1 January 00:00 to the next);
  // throws, naming the file, where the zone has no compiled file or one that
  // cannot be read whole (CompiledZone).
  const ZoneYear& Year(const std::string& zone, int year) const;

 private:
  std::filesystem::path folder_;
  std::map<std::string, std::vector<Location>> locations_;
  mutable std::map<std::pair<std::string, int>, ZoneYear> years_;
};

// The site's clock in the year from the zone's: its standard time, and its
// daylight saving days where it keeps one hour more (for eight months or
// more, an hour back for a stretch, with the note that its days are the
// year's); throws where the year's clock takes more than two offsets.
SiteClock ClockOf(const ZoneYear& year);

class SiteClockRules {
 public:
  // Reads the rules; throws naming the line on a rule it cannot read or a
  // zone the database lacks.
  SiteClockRules(const std::filesystem::path& rules, const ZoneDatabase& zones);
  // The station's zone, or nullopt for the table's hours.
  std::optional<std::string> ZoneOf(const StationZone& station) const;
  SiteClock For(const StationZone& station) const;

 private:
  struct Rule {
    std::vector<std::string> countries, zones, provinces, stations;
    std::string zone;
  };
  std::vector<Rule> rules_;
  const ZoneDatabase& zones_;
};

}  // namespace zelkor::tools
