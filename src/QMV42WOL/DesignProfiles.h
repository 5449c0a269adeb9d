#pragma once
// The pieces of a design day's temperature profile that need no moist-air
// relation: the fixed daily-range profile and the temperature-correction file
// ("QMV32T03.ro") with its interpolation by the site's annual range.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "QMV42WOL/WeatherRecords.h"
#include "vb/Array.h"

namespace QMV42WOL {

// Fraction of the summer daily range below the day's maximum dry-bulb, by
// clock hour 0..23: 1 at 5 a.m. (the day's minimum), 0 at 3 p.m. (its
// maximum). Design hour h uses element h - 1.
inline constexpr float kDailyRangeFraction[24] = {
    0.82f, 0.87f, 0.92f, 0.96f, 0.99f, 1.00f, 0.98f, 0.93f, 0.84f, 0.71f, 0.56f, 0.39f,
    0.23f, 0.11f, 0.03f, 0.00f, 0.03f, 0.10f, 0.21f, 0.34f, 0.47f, 0.58f, 0.68f, 0.76f};

// Days of each month of the 365-day weather year.
inline constexpr int16_t kDaysInMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The design wet-bulb of saturated air: half a degree below its dry-bulb,
// never closer, so that a design day is never wholly saturated. Design days
// of humid hours and the winter design of a site use it.
constexpr float SaturatedDesignWetBulb(float dryBulb) { return dryBulb - 0.5f; }

// The profile of a day whose dry-bulb peaks at `maximum` and swings by
// `range`: hour h gets maximum - range × fraction(h - 1).
void DailyProfile(double maximum, double range, Hourly& profile);

// --- Temperature-correction file ----------------------------------------------

// The file's name in the program folder.
inline constexpr std::string_view kTempCorrFileName = "QMV32T03.ro";

// One record: the corrections, in whole °F, that turn the summer design
// dry-bulb and its coincident wet-bulb into each month's design-day maximum
// and coincident wet-bulb, for sites of one annual range.
struct TempCorrRecord {
  static constexpr std::size_t Length = 50;

  int16_t Unused = 0;
  vb::Array<int16_t, 1, 12> DryBulb;
  vb::Array<int16_t, 1, 12> WetBulb;

  template <class IO>
  void Fields(IO& io) {
    io(Unused); io(DryBulb); io(WetBulb);
  }
  bool operator==(const TempCorrRecord&) const = default;
};

// Record r serves a summer-minus-winter design dry-bulb difference of
// 5 × (r + 9) °F: 50, 55, ..., 120.
using TempCorrTable = vb::Array<TempCorrRecord, 1, 15>;
constexpr int AnnualRangeOfRecord(int record) { return 5 * (record + 9); }

// Reads the 15 records from the start of the file. A missing file raises
// File not found (53); a file that ends before the 15th record raises Input
// past end of file (62), so a damaged file never yields zero corrections.
TempCorrTable ReadTempCorrFile(const std::filesystem::path& path);
// Writes the 15 records as a new file (the build lays it out).
void WriteTempCorrFile(const std::filesystem::path& path, const TempCorrTable& table);

struct MonthlyCorrections {
  vb::Array<double, 1, 12> DryBulb;
  vb::Array<double, 1, 12> WetBulb;
};

// The corrections of a site whose summer and winter design dry-bulbs differ
// by summerDB - winterDB: the difference is held to 50..120 °F and the two
// records around it are interpolated linearly (72.5 takes records 5 and 6 at
// one half each).
MonthlyCorrections InterpolateCorrections(const TempCorrTable& table, double summerDB, double winterDB);

// The month whose corrections serve `month`: the month itself in the
// northern hemisphere; six months away south of the equator (latitude < 0),
// where July's corrections serve January.
int CorrectionMonth(int month, double latitude);

}  // namespace QMV42WOL
