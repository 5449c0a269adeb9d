#pragma once
// The clock a station's site keeps: its hours from UTC and its daylight
// saving time, by the rules of data/design-weather/daylight-saving.csv. A
// rule names countries, the annual table's time-zone codes and provinces it
// holds for ("*" for all), and either the hours from UTC the site keeps all
// year instead of the table's or the first and last day of daylight saving
// time ("2nd Sun Mar", "last Sun Oct", "last Sun Mar -2": two days before).
// The first rule that holds for a station is its clock; a station that none
// holds for keeps the table's hours and no daylight saving time.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zelkor::tools {

// The year whose dates the rules give. The design days are the 21st of each
// month; no rule's first or last day falls on the other side of a 21st in
// another year, so the design days keep daylight time as in any year.
inline constexpr int kSavingYear = 2026;

struct SavingDay {
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  bool operator==(const SavingDay&) const = default;
};

struct SiteClock {
  std::optional<double> utcHours;        // instead of the table's, where the site keeps other hours
  std::optional<SavingDay> first, last;  // both or neither
};

struct StationZone {
  std::string country;   // ISO 3166-1 alpha-3, as the table gives it
  std::string zoneCode;  // the table's time-zone code (NAE, EUW, AUE ...)
  std::string province;  // the table's state or province code, empty for none
};

class SiteClockRules {
 public:
  // Reads the rules; throws naming the line on a rule it cannot read.
  explicit SiteClockRules(const std::filesystem::path& file);
  SiteClock For(const StationZone& station) const;

 private:
  struct Rule {
    std::vector<std::string> countries, zones, provinces;
    SiteClock clock;
  };
  std::vector<Rule> rules_;
};

// The day of kSavingYear a rule's date names ("2nd Sun Mar", "last Fri Apr",
// "last Sun Mar -2"); throws on a date it cannot read.
SavingDay SavingDate(const std::string& rule);

}  // namespace zelkor::tools
