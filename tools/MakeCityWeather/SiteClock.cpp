#include "SiteClock.h"

#include <ToolSupport/Csv.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zelkor::tools {
namespace {

namespace chr = std::chrono;

constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 4> kOrdinals = {"1st", "2nd", "3rd", "4th"};

template <std::size_t N>
unsigned IndexOf(const std::array<const char*, N>& names, const std::string& word, const std::string& rule) {
  const auto at = std::find(names.begin(), names.end(), word);
  if (at == names.end()) throw std::runtime_error("\"" + word + "\" in \"" + rule + "\" is no day the rules know");
  return static_cast<unsigned>(at - names.begin());
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool HoldsFor(const std::vector<std::string>& listed, const std::string& value) {
  return listed == std::vector<std::string>{"*"} || std::find(listed.begin(), listed.end(), value) != listed.end();
}

}  // namespace

SavingDay SavingDate(const std::string& rule) {
  const std::vector<std::string> words = Words(rule);
  if (words.size() != 3 && words.size() != 4)
    throw std::runtime_error("\"" + rule + "\" is no date: ordinal, weekday, month and days before, if any");
  const chr::year year{kSavingYear};
  const chr::month month{IndexOf(kMonths, words[2], rule) + 1};
  const chr::weekday weekday{IndexOf(kWeekdays, words[1], rule)};
  chr::sys_days day = words[0] == "last"
                          ? chr::sys_days(year / month / weekday[chr::last])
                          : chr::sys_days(year / month / weekday[IndexOf(kOrdinals, words[0], rule) + 1]);
  if (words.size() == 4) {
    const int before = ParseNumber<int>(words[3]);
    if (before >= 0 || before < -6) throw std::runtime_error("\"" + rule + "\": days before are -1 to -6");
    day += chr::days{before};
  }
  const chr::year_month_day date{day};
  return {static_cast<int>(static_cast<unsigned>(date.month())), static_cast<int>(static_cast<unsigned>(date.day()))};
}

SiteClockRules::SiteClockRules(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  const std::vector<std::string> header = {"countries", "zones", "provinces", "utc", "first", "last", "why"};
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    TrimLineEnd(line);
    if (line.empty()) continue;
    const std::vector<std::string> fields = SplitCsvLine(line);
    const std::string where = file.string() + ":" + std::to_string(number) + ": ";
    if (number == 1) {
      if (fields != header)
        throw std::runtime_error(where + "the header must be countries,zones,provinces,utc,first,last,why");
      continue;
    }
    try {
      if (fields.size() != header.size()) throw std::runtime_error("a rule has seven fields");
      Rule rule{Words(fields[0]), Words(fields[1]), Words(fields[2]), {}};
      if (rule.countries.empty() || rule.zones.empty() || rule.provinces.empty())
        throw std::runtime_error("a rule names its countries, zones and provinces (\"*\" for all)");
      if (!fields[3].empty()) rule.clock.utcHours = ParseNumber<double>(fields[3]);
      if (fields[4].empty() != fields[5].empty())
        throw std::runtime_error("daylight saving time needs a first and a last day");
      if (!fields[4].empty()) {
        rule.clock.first = SavingDate(fields[4]);
        rule.clock.last = SavingDate(fields[5]);
      }
      if (!rule.clock.utcHours && !rule.clock.first)
        throw std::runtime_error("a rule gives hours from UTC or daylight saving time");
      rules_.push_back(std::move(rule));
    } catch (const std::exception& e) {
      throw std::runtime_error(where + e.what());
    }
  }
}

SiteClock SiteClockRules::For(const StationZone& station) const {
  for (const Rule& rule : rules_)
    if (HoldsFor(rule.countries, station.country) && HoldsFor(rule.zones, station.zoneCode) &&
        HoldsFor(rule.provinces, station.province))
      return rule.clock;
  return {};
}

}  // namespace zelkor::tools
