#pragma once
// A compiled time zone file (TZif, as zic writes it: /usr/share/zoneinfo)
// read whole, its clock at any instant.
//
// The C library reads such a file too, but takes one it cannot make sense
// of for UTC without a word: a file cut short, or one whose zone name a
// relative TZ path does not find, gives its stations UTC+0. This reader
// accepts a file only when every part holds: the header's counts fill the
// file to its last byte, the transitions rise, every index points inside its
// table, the 32-bit data agree with the 64-bit data where both reach, and
// the rule for the years after the last transition (the footer) is one it
// reads and agrees with that transition. Anything else is refused, naming
// the file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zelkor::tools {

// A clock at one instant: its seconds from UTC and whether it is daylight time.
struct LocalTimeType {
  int offsetSeconds = 0;
  bool daylight = false;
  bool operator==(const LocalTimeType&) const = default;
};

// The rule of a POSIX TZ text such as "CET-1CEST,M3.5.0,M10.5.0/3": the
// clock a zone keeps after its last transition.
class PosixZoneRule {
 public:
  // Throws where the text is no such rule.
  explicit PosixZoneRule(const std::string& text);
  LocalTimeType At(long long utcSeconds) const;

 private:
  struct Date {
    enum class Kind { kJulianNoLeapDay, kDayOfYear, kMonthWeekDay } kind = Kind::kDayOfYear;
    int day = 0, month = 0, week = 0;  // the day of the year, or weekday (0 Sunday) of week 1..5 of the month
    int seconds = 7200;                // local time of day the change happens at, 02:00 unless given
  };
  long long LocalSecondsOf(const Date& date, int year) const;

  LocalTimeType standard_;
  std::optional<LocalTimeType> daylight_;
  Date start_, end_;
};

class CompiledZone {
 public:
  // Reads the file whole; throws, naming the file, where it is missing, no
  // compiled zone, or cannot be read whole and consistent.
  explicit CompiledZone(const std::filesystem::path& file);
  LocalTimeType At(long long utcSeconds) const;

 private:
  struct Transitions {
    std::vector<long long> times;
    std::vector<std::uint8_t> typeIndex;
    std::vector<LocalTimeType> types;
    LocalTimeType At(long long utcSeconds) const;
  };
  Transitions transitions_;
  std::optional<PosixZoneRule> footer_;
};

}  // namespace zelkor::tools
