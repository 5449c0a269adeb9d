/*
 * Computes the dry-bulb curve of a design day and the monthly corrections to its peak. The
 * correction records are read whole into a table, which is then interpolated by the site's
 * summer-to-winter difference. Hemisphere is handled apart, by choosing which month to look up. No
 * state is kept between calls.
 */
#include "QMV42WOL/DesignProfiles.h"

#include <cmath>

#include "vb/BinaryFile.h"
#include "vb/Error.h"
#include "vb/Record.h"

namespace QMV42WOL {

void DailyProfile(double maximum, double range, Hourly& profile) {
  // With maximum 95 and range 20, hour 6 gets 75 and hour 16 gets 95.
  for (int h = 1; h <= kHours; ++h) profile[h] = static_cast<float>(maximum - range * kDailyRangeFraction[h - 1]);
}

TempCorrTable ReadTempCorrFile(const std::filesystem::path& path) {
  vb::BinaryFile file(path);
  const auto needed = static_cast<int64_t>(TempCorrTable::Count * TempCorrRecord::Length);
  if (file.LOF() < needed)
    vb::Raise(vb::err::InputPastEndOfFile, "Input past end of file: the temperature-correction file " +
                                               file.Path().string() + " holds fewer than 15 records");
  TempCorrTable table;
  for (auto& record : table) vb::ReadRecord(file, 0, record);
  return table;
}

void WriteTempCorrFile(const std::filesystem::path& path, const TempCorrTable& table) {
  vb::BinaryFile file(path, vb::BinaryFile::Mode::CreateIfMissing);
  for (const auto& record : table) vb::WriteRecord(file, 0, record);
  file.Flush();
}

MonthlyCorrections InterpolateCorrections(const TempCorrTable& table, double summerDB, double winterDB) {
  double range = summerDB - winterDB;
  if (range > 120) range = 120;
  else if (!(range >= 50)) range = 50;  // also a range that is not a number
  // A difference of 83 gives 7.6: 0.4 of record 7 (80) plus 0.6 of record 8 (85).
  const double y = range / 5 - 9;       // 1 .. 15
  int k = static_cast<int>(std::floor(y));
  double t = y - k;
  if (k >= 15) {
    k = 15;
    t = 0;
  } else if (k < 1) {
    k = 1;
    t = 0;
  }
  const TempCorrRecord& lower = table[k];
  // At 120 k is 15 and t is 0, so record 16, outside the table, is not touched.
  const TempCorrRecord& upper = t > 0 ? table[k + 1] : lower;
  MonthlyCorrections corrections;
  for (int m = 1; m <= kMonths; ++m) {
    corrections.DryBulb[m] = (1 - t) * lower.DryBulb[m] + t * upper.DryBulb[m];
    corrections.WetBulb[m] = (1 - t) * lower.WetBulb[m] + t * upper.WetBulb[m];
  }
  return corrections;
}

int CorrectionMonth(int month, double latitude) {
  // The equator, and a latitude that is not a number, count as northern.
  if (!(latitude < 0)) return month;
  return month <= 6 ? month + 6 : month - 6;
}

}  // namespace QMV42WOL
