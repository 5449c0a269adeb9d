/*
 * Turns a TZif file into a lookup from a UTC instant to a UTC offset and daylight flag. The
 * CompiledZone constructor loads the bytes, measures a data block from its header before walking
 * it, and keeps the 64-bit transitions, or the 32-bit ones when the version byte is zero. A footer
 * rule, where present, is parsed into a PosixZoneRule and takes over from the last transition on.
 * Construction throws on malformed data, naming the file, so the lookups afterwards index the
 * tables without further checks.
 */
#include "CompiledZone.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace zelkor::tools {
namespace {

namespace fs = std::filesystem;
namespace chr = std::chrono;

constexpr int kSecondsPerHour = 3600;
constexpr long long kSecondsPerDay = 86400;
// RFC 8536: offsets lie between -25:00 and +26:00 exclusive, rule times
// within 167 hours either way.
constexpr int kLowestOffset = -89999, kHighestOffset = 93599;
constexpr int kLongestRuleHours = 167;
// Four bytes of magic, one of version, fifteen reserved, then six counts of four bytes: 4 + 1 + 15
// + 24 = 44.
constexpr std::size_t kHeaderSize = 44;

// --- The footer's POSIX TZ text ------------------------------------------------

class RuleText {
 public:
  explicit RuleText(std::string_view text) : text_(text) {}
  bool AtEnd() const { return at_ == text_.size(); }
  // Moves on when the next character is c and otherwise leaves the position alone, so callers can
  // try optional parts one after another.
  bool Take(char c) {
    if (AtEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool NextIsDigit() const { return !AtEnd() && std::isdigit(static_cast<unsigned char>(text_[at_])); }
  // A zone abbreviation: three or more letters, or "<...>" of letters, digits and signs.
  void Name() {
    // Counts the characters of the name without its brackets: "<-03>" has length 3 and passes.
    std::size_t length = 0;
    if (Take('<')) {
      while (!AtEnd() && text_[at_] != '>') {
        const char c = text_[at_++];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-')
          Fail("a character \"<>\" cannot hold");
        ++length;
      }
      if (!Take('>')) Fail("a name opened with \"<\" not closed");
    } else {
      while (!AtEnd() && std::isalpha(static_cast<unsigned char>(text_[at_]))) ++at_, ++length;
    }
    if (length < 3) Fail("a zone name shorter than three characters");
  }
  // The upper bound is tested after each digit, so a long run of digits fails before the int can
  // overflow. Leading zeros are accepted: "007" gives 7.
  int Number(int lowest, int highest) {
    if (!NextIsDigit()) Fail("a number missing");
    int value = 0;
    while (NextIsDigit()) {
      value = value * 10 + (text_[at_++] - '0');
      if (value > highest) Fail("a number above " + std::to_string(highest));
    }
    if (value < lowest) Fail("a number below " + std::to_string(lowest));
    return value;
  }
  // [+-]hh[:mm[:ss]], in seconds.
  int Time(int highestHours) {
    // The sign covers the whole time, not the hours alone: "-3:30" gives -(10800 + 1800) = -12600.
    const int sign = Take('-') ? -1 : (Take('+'), 1);
    // The limit applies to the hours by themselves; with 24, "24:59:59" still passes as 89999
    // seconds.
    int seconds = Number(0, highestHours) * kSecondsPerHour;
    if (Take(':')) seconds += Number(0, 59) * 60;
    if (Take(':')) seconds += Number(0, 59);
    return sign * seconds;
  }
  [[noreturn]] void Fail(const std::string& why) const {
    throw std::runtime_error("its rule \"" + std::string(text_) + "\" cannot be read: " + why + " at character " +
                             std::to_string(at_ + 1));
  }

 private:
  // A view, not a copy: the text has to outlive the reader.
  std::string_view text_;
  std::size_t at_ = 0;
};

long long DaysFromEpoch(int year, unsigned month, unsigned day) {
  return chr::sys_days{chr::year{year} / chr::month{month} / chr::day{day}}.time_since_epoch().count();
}

// Division truncates toward zero, so an instant before 1970 that is not a whole day needs one day
// less: -1 gives 0 - 1 = day -1, which lies in 1969, while -86400 divides evenly and needs no
// correction.
int YearOf(long long utcSeconds) {
  const chr::sys_days day{chr::days{utcSeconds / kSecondsPerDay - (utcSeconds % kSecondsPerDay < 0 ? 1 : 0)}};
  return static_cast<int>(chr::year_month_day{day}.year());
}

// --- Reading the file --------------------------------------------------------------

class Bytes {
 public:
  // Reads are not checked against the end of the bytes. HeaderAt has to confirm that a block fits
  // before a reader walks through it.
  Bytes(const std::vector<unsigned char>& bytes, std::size_t at) : bytes_(bytes), at_(at) {}
  std::uint32_t Unsigned32() { return static_cast<std::uint32_t>(Signed(4)); }
  // The first byte is the most significant. Four-byte values pass through a 32-bit signed type to
  // carry their sign: FF FF FF FF becomes -1, not 4294967295.
  long long Signed(int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | bytes_[at_++];
    if (size == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return static_cast<long long>(value);
  }
  unsigned char Byte() { return bytes_[at_++]; }
  void Skip(std::size_t count) { at_ += count; }
  std::size_t At() const { return at_; }

 private:
  const std::vector<unsigned char>& bytes_;
  std::size_t at_;
};

struct Counts {
  // Declared in the order the header stores them, which HeaderAt's initializer relies on. Their
  // 64-bit width keeps BlockSize from overflowing on 32-bit counts.
  std::uint64_t isut, isstd, leap, time, type, chars;
  // The bytes of the data block the counts describe, for times of `timeSize` bytes.
  std::uint64_t BlockSize(int timeSize) const {
    // A time type takes six bytes: four of offset, one daylight flag, one name index. With 4-byte
    // times, 2 transitions, 2 types and 8 name characters, the block is 8 + 2 + 12 + 8 = 30 bytes.
    return time * timeSize + time + type * 6 + chars + leap * (timeSize + 4) + isstd + isut;
  }
};

class ZoneFile {
 public:
  explicit ZoneFile(const fs::path& file) : file_(file) {
    // With an error code, a path that does not exist raises nothing here and is reported by the
    // open below.
    std::error_code error;
    if (fs::is_directory(file_, error)) Fail("a folder, no compiled time zone");
    std::ifstream in(file_, std::ios::binary);
    if (!in) Fail("cannot be read");
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes_.size() < kHeaderSize || std::string_view(reinterpret_cast<const char*>(bytes_.data()), 4) != "TZif")
      Fail("no compiled time zone (it does not begin with a TZif header)");
  }

  [[noreturn]] void Fail(const std::string& why) const {
    throw std::runtime_error(file_.string() + ": " + why + " (Debian's tzdata package, scripts/install-deps)");
  }

  char Version() const { return static_cast<char>(bytes_[4]); }

  // Checks the header at this offset and that its whole data block lies within the file. ReadBlock
  // depends on this having passed for the same offset and time size.
  Counts HeaderAt(std::size_t at, int timeSize, const char* which) const {
    if (bytes_.size() < at + kHeaderSize) Fail(std::string("cut short inside its ") + which + " header");
    if (std::string_view(reinterpret_cast<const char*>(bytes_.data() + at), 4) != "TZif" || bytes_[at + 4] != bytes_[4])
      Fail(std::string("its ") + which + " header is no TZif header of its version");
    Bytes read(bytes_, at + 20);
    // Braces evaluate their elements from left to right, so the six reads fill the fields in file
    // order.
    Counts counts{read.Unsigned32(), read.Unsigned32(), read.Unsigned32(),
                  read.Unsigned32(), read.Unsigned32(), read.Unsigned32()};
    // One type is the minimum because the lookup falls back to types[0] before the first
    // transition.
    if (counts.type == 0 || counts.chars == 0) Fail(std::string("its ") + which + " header counts no time type");
    if ((counts.isut != 0 && counts.isut != counts.type) || (counts.isstd != 0 && counts.isstd != counts.type))
      Fail(std::string("its ") + which + " header's indicator counts are not its time type count");
    if (counts.type > 256) Fail(std::string("its ") + which + " header counts more time types than an index reaches");
    const std::uint64_t end = at + kHeaderSize + counts.BlockSize(timeSize);
    if (end > bytes_.size())
      Fail("cut short: its " + std::string(which) + " header counts " + std::to_string(end) +
           " bytes up to its data's end, the file holds " + std::to_string(bytes_.size()));
    return counts;
  }

  // The block's transitions and time types, each checked.
  struct Block {
    std::vector<long long> times;
    std::vector<std::uint8_t> typeIndex;
    std::vector<LocalTimeType> types;
    // Offset just past the block, where the next header or the footer begins.
    std::size_t end = 0;
  };
  // The loops follow the layout of the file: each leaves the reader where the next part starts, so
  // their order cannot change, and parts that are not kept must still be read or skipped.
  Block ReadBlock(std::size_t at, const Counts& counts, int timeSize, const char* which) const {
    const auto fail = [&](const std::string& why) { Fail("its " + std::string(which) + " data: " + why); };
    Block block;
    Bytes read(bytes_, at + kHeaderSize);
    for (std::uint64_t i = 0; i < counts.time; ++i) {
      block.times.push_back(read.Signed(timeSize));
      // The binary search in Transitions::At needs strictly rising times.
      if (i > 0 && block.times[i] <= block.times[i - 1])
        fail("transition " + std::to_string(i + 1) + " does not come after the one before");
    }
    for (std::uint64_t i = 0; i < counts.time; ++i) {
      block.typeIndex.push_back(read.Byte());
      if (block.typeIndex.back() >= counts.type)
        fail("transition " + std::to_string(i + 1) + " names time type " + std::to_string(block.typeIndex.back()) +
             " of " + std::to_string(counts.type));
    }
    for (std::uint64_t i = 0; i < counts.type; ++i) {
      const long long offset = read.Signed(4);
      const unsigned char daylight = read.Byte(), name = read.Byte();
      if (offset < kLowestOffset || offset > kHighestOffset)
        fail("time type " + std::to_string(i) + " is " + std::to_string(offset) + " s from UTC");
      if (daylight > 1) fail("time type " + std::to_string(i) + " is neither daylight nor standard time");
      if (name >= counts.chars) fail("time type " + std::to_string(i) + " names no abbreviation of the file");
      block.types.push_back({static_cast<int>(offset), daylight == 1});
    }
    const std::size_t names = read.At();
    // With a zero as the last byte, a name starting anywhere in the table ends inside it.
    if (counts.chars > 0 && bytes_[names + counts.chars - 1] != 0) fail("its abbreviations do not end");
    read.Skip(counts.chars);
    long long lastLeap = std::numeric_limits<long long>::min();
    for (std::uint64_t i = 0; i < counts.leap; ++i) {
      const long long occurs = read.Signed(timeSize);
      read.Skip(4);
      if (occurs <= lastLeap) fail("its leap seconds do not rise");
      lastLeap = occurs;
    }
    std::vector<unsigned char> standard;
    for (std::uint64_t i = 0; i < counts.isstd; ++i) standard.push_back(read.Byte());
    for (std::uint64_t i = 0; i < counts.isut; ++i) {
      const unsigned char universal = read.Byte();
      // A universal indicator of 1 requires the standard indicator of the same type to be 1 as
      // well; where the file has no standard indicators, it is refused.
      if (universal > 1 || (universal == 1 && (i >= standard.size() || standard[i] != 1)))
        fail("the UT indicator of time type " + std::to_string(i) + " is none a standard indicator allows");
    }
    if (std::any_of(standard.begin(), standard.end(), [](unsigned char s) { return s > 1; }))
      fail("a standard-time indicator is neither 0 nor 1");
    block.end = read.At();
    return block;
  }

  // Expects a newline, the rule and a newline that is the last byte of the file. Two newlines in a
  // row give an empty string, which means there is no rule.
  std::string FooterFrom(std::size_t at) const {
    if (at == bytes_.size() || bytes_[at] != '\n') Fail("its rule for the years after its data is missing");
    const auto close = std::find(bytes_.begin() + static_cast<long>(at) + 1, bytes_.end(), '\n');
    if (close == bytes_.end()) Fail("cut short inside its rule for the years after its data");
    if (close + 1 != bytes_.end()) Fail("bytes after its rule for the years after its data");
    return std::string(bytes_.begin() + static_cast<long>(at) + 1, close);
  }

  std::size_t Size() const { return bytes_.size(); }

 private:
  fs::path file_;
  std::vector<unsigned char> bytes_;
};

}  // namespace

// --- PosixZoneRule -------------------------------------------------------------------

PosixZoneRule::PosixZoneRule(const std::string& text) {
  RuleText read(text);
  read.Name();
  // POSIX counts hours west of Greenwich: "CET-1" is an hour ahead of UTC.
  standard_ = {-read.Time(24), false};
  // A text such as "EST5" ends here; daylight_ stays empty and At then answers with standard time
  // throughout.
  if (read.AtEnd()) return;
  read.Name();
  // Daylight time is an hour ahead unless an offset of its own follows: "EST5EDT" gives -18000 +
  // 3600 = -14400.
  daylight_ = {standard_.offsetSeconds + kSecondsPerHour, true};
  if (read.AtEnd()) read.Fail("the days of daylight time missing");
  if (!read.Take(',')) {
    daylight_->offsetSeconds = -read.Time(24);
    if (!read.Take(',')) read.Fail("the days of daylight time missing");
  }
  // Reads one date and its optional time of day. "M3.2.0/2" gives month 3, week 2, day 0 (Sunday)
  // and 7200 seconds; a plain number leaves the kind at its default.
  const auto date = [&] {
    Date date;
    if (read.Take('J')) {
      date.kind = Date::Kind::kJulianNoLeapDay;
      date.day = read.Number(1, 365);
    } else if (read.Take('M')) {
      date.kind = Date::Kind::kMonthWeekDay;
      date.month = read.Number(1, 12);
      if (!read.Take('.')) read.Fail("a \".\" after the month missing");
      date.week = read.Number(1, 5);
      if (!read.Take('.')) read.Fail("a \".\" after the week missing");
      date.day = read.Number(0, 6);
    } else {
      date.day = read.Number(0, 365);
    }
    if (read.Take('/')) date.seconds = read.Time(kLongestRuleHours);
    return date;
  };
  start_ = date();
  if (!read.Take(',')) read.Fail("the day daylight time ends missing");
  end_ = date();
  if (!read.AtEnd()) read.Fail("more than a rule holds");
}

// The result counts local clock seconds from the epoch, without any UTC offset; At subtracts the
// offset in force before the change.
long long PosixZoneRule::LocalSecondsOf(const Date& date, int year) const {
  const bool leap = chr::year{year}.is_leap();
  long long day = DaysFromEpoch(year, 1, 1);
  switch (date.kind) {
    case Date::Kind::kJulianNoLeapDay:
      // This form never names 29 February, so day 60 is 1 March in any year: 59 days after 1
      // January in a common year, 60 in a leap year.
      day += date.day - 1 + (leap && date.day >= 60 ? 1 : 0);
      break;
    case Date::Kind::kDayOfYear:
      // Counted from zero and including 29 February: day 59 is 29 February in a leap year and 1
      // March otherwise.
      day += date.day;
      break;
    case Date::Kind::kMonthWeekDay: {
      const chr::year_month first{chr::year{year}, chr::month{static_cast<unsigned>(date.month)}};
      const chr::sys_days firstDay{first / 1};
      const unsigned firstWeekday = chr::weekday{firstDay}.c_encoding();
      // Adding 7 keeps the unsigned difference from wrapping. For "M3.2.0" in 2024, 1 March is a
      // Friday (5): 1 + (0 + 7 - 5) % 7 + 7 = 10 March. For "M10.5.0", 1 + 5 + 28 = 34 exceeds
      // October's 31 days and drops to 27.
      unsigned dayOfMonth = 1 + (static_cast<unsigned>(date.day) + 7 - firstWeekday) % 7 + 7 * (date.week - 1);
      const unsigned length = static_cast<unsigned>(chr::year_month_day_last{first / chr::last}.day());
      while (dayOfMonth > length) dayOfMonth -= 7;  // week 5: the last such weekday
      day = DaysFromEpoch(year, static_cast<unsigned>(date.month), dayOfMonth);
      break;
    }
  }
  // The seconds can be negative or exceed a day, so the change may fall on another date, even in a
  // neighbouring year.
  return day * kSecondsPerDay + date.seconds;
}

LocalTimeType PosixZoneRule::At(long long utcSeconds) const {
  if (!daylight_) return standard_;
  // The changes of the year before, the year and the year after: the last
  // one at or before the instant holds. Daylight time starts at a time of
  // standard time and ends at one of daylight time; where an end and a start
  // meet (daylight time all year) the start holds.
  struct Change {
    long long utcSeconds;
    bool toDaylight;
  };
  std::vector<Change> changes;
  const int year = YearOf(utcSeconds);
  // The year before is needed early in the year: where daylight time spans New Year, the change in
  // force in January is last year's start.
  for (int y = year - 1; y <= year + 1; ++y) {
    // For a start at 02:00 with standard time at -18000, the change comes at 07:00 UTC; an end at
    // 02:00 with daylight time at -14400 comes at 06:00 UTC.
    changes.push_back({LocalSecondsOf(start_, y) - standard_.offsetSeconds, true});
    changes.push_back({LocalSecondsOf(end_, y) - daylight_->offsetSeconds, false});
  }
  std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
    return a.utcSeconds != b.utcSeconds ? a.utcSeconds < b.utcSeconds : !a.toDaylight && b.toDaylight;
  });
  bool daylight = false;
  // Later changes overwrite earlier ones, so this depends on the sort. An instant equal to a
  // change already has the new clock.
  for (const Change& change : changes)
    if (change.utcSeconds <= utcSeconds) daylight = change.toDaylight;
  return daylight ? *daylight_ : standard_;
}

// --- CompiledZone ------------------------------------------------------------------

LocalTimeType CompiledZone::Transitions::At(long long utcSeconds) const {
  // Before the first transition the first time type holds (RFC 8536).
  const auto after = std::upper_bound(times.begin(), times.end(), utcSeconds);
  if (after == times.begin()) return types[0];
  // The search finds the first transition after the instant, so the one before it is in force.
  // With times 100 and 200, instant 200 gives index 1 and instant 199 index 0.
  return types[typeIndex[static_cast<std::size_t>(after - times.begin() - 1)]];
}

CompiledZone::CompiledZone(const fs::path& file) {
  const ZoneFile read(file);
  const char version = read.Version();
  if (version != 0 && (version < '2' || version > '4'))
    read.Fail("a compiled time zone of version \"" + std::string(1, version) + "\", which this reader does not know");
  // The 32-bit block is read even when a 64-bit one follows, since its end is where the second
  // header starts.
  const Counts counts32 = read.HeaderAt(0, 4, "32-bit");
  const ZoneFile::Block block32 = read.ReadBlock(0, counts32, 4, "32-bit");
  if (version == 0) {
    if (block32.end != read.Size()) read.Fail("bytes after its data");
    transitions_ = {block32.times, block32.typeIndex, block32.types};
    return;
  }
  const Counts counts64 = read.HeaderAt(block32.end, 8, "64-bit");
  const ZoneFile::Block block64 = read.ReadBlock(block32.end, counts64, 8, "64-bit");
  transitions_ = {block64.times, block64.typeIndex, block64.types};
  const std::string footer = read.FooterFrom(block64.end);

  // Where both blocks hold transitions, they tell one clock over the 32-bit
  // years: at every transition of either.
  if (!block32.times.empty()) {
    const Transitions older{block32.times, block32.typeIndex, block32.types};
    // Both clocks stay constant between neighbouring transitions, so comparing at the transitions
    // of both blocks covers the stretches between them.
    std::vector<long long> instants = block32.times;
    std::copy_if(block64.times.begin(), block64.times.end(), std::back_inserter(instants), [](long long t) {
      return t >= std::numeric_limits<std::int32_t>::min() && t <= std::numeric_limits<std::int32_t>::max();
    });
    for (const long long t : instants)
      if (older.At(t) != transitions_.At(t))
        read.Fail("its 32-bit and 64-bit data tell two clocks at " + std::to_string(t) + " s");
  }
  // Without a rule, the type of the last transition holds for all later instants.
  if (footer.empty()) return;
  try {
    footer_.emplace(footer);
  } catch (const std::exception& e) {
    // Rethrown through the file reader so that the message carries the path.
    read.Fail(e.what());
  }
  // The rule takes over at exactly this instant in At, so a disagreement would make the clock jump
  // there. Without transitions there is nothing to compare.
  if (!transitions_.times.empty() &&
      footer_->At(transitions_.times.back()) != transitions_.At(transitions_.times.back()))
    read.Fail("its rule \"" + footer + "\" does not keep the clock of its last transition");
}

LocalTimeType CompiledZone::At(long long utcSeconds) const {
  // With no transitions the rule answers for the past too; otherwise it applies from the last
  // transition on, that instant included.
  if (footer_ && (transitions_.times.empty() || utcSeconds >= transitions_.times.back()))
    return footer_->At(utcSeconds);
  return transitions_.At(utcSeconds);
}

}  // namespace zelkor::tools
