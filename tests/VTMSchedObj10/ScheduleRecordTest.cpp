#include "VTMSchedObj10/VTMSchedObjStruct.h"

#include <gtest/gtest.h>

#include "VTMSchedObj10/ScheduleSamples.h"
#include "support/RecordFile.h"
#include "support/TempDir.h"

namespace VTMSchedObj10 {
namespace {

using zelkor::test::TextAt;
using zelkor::test::ValueAt;

TEST(ScheduleRecord, PacksTo792BytesWithTheTablesAtTheirOffsets) {
  EXPECT_EQ(vb::PackedSize<ScheduleRecord>(), 792u);
  EXPECT_EQ(ScheduleRecord::Length, 792u);
  const auto bytes = vb::Pack(Numbered());
  EXPECT_EQ(TextAt(bytes, 0, 30), "Office Lighting" + std::string(15, ' '));
  EXPECT_EQ(ValueAt<int16_t>(bytes, 30), ST_RATE);
  for (int p : {1, 8}) EXPECT_EQ(TextAt(bytes, 32 + 20 * (p - 1), 20), "Profile " + std::to_string(p) + std::string(11, ' '));
  // Profile varies fastest in the hourly values, month in the applicability table.
  for (auto [p, h] : {std::pair{1, 0}, {2, 0}, {8, 0}, {1, 1}, {8, 23}})
    EXPECT_EQ(ValueAt<int16_t>(bytes, 192 + 2 * ((p - 1) + 8 * h)), 100 * p + h) << p << "," << h;
  for (auto [m, d] : {std::pair{1, 0}, {2, 0}, {12, 0}, {1, 1}, {12, 8}})
    EXPECT_EQ(ValueAt<int16_t>(bytes, 576 + 2 * ((m - 1) + 12 * d)), -(100 * d + m)) << m << "," << d;
}

TEST(ScheduleRecord, RecordsComeBackByteForByteFromTheirPlaceInTheFile) {
  zelkor::test::TempDir dir;
  ScheduleRecord odd = Numbered();
  odd.ScheduleType = -32768;  // stored as it stands, whatever the type list says
  odd.Applicable(3, 0) = 9;
  const std::vector<ScheduleRecord> records{DefaultScheduleRecord(), Numbered(), ScheduleRecord{}, odd};
  zelkor::test::ExpectRoundTrip(dir / "SCH.Dat", records);
}

TEST(ScheduleRecord, DefaultIsFullLoadAllDayWrittenAsRecordZero) {
  zelkor::test::TempDir dir;
  zelkor::test::ExpectWritesRecordZero(dir.path(), WriteDefaultScheduleRecord, DefaultScheduleRecord(), Numbered());
  const ScheduleRecord s = DefaultScheduleRecord();
  EXPECT_EQ(s.ScheduleType, ST_FRACTIONAL);
  // Whatever the month and day type, the profile in use is full load every hour.
  for (int m = 1; m <= 12; ++m)
    for (int d = 0; d <= 8; ++d)
      for (int h = 0; h <= 23; ++h) ASSERT_EQ(s.HourlyValue(s.Applicable(m, d), h), 100) << m << "," << d << "," << h;
}

}  // namespace
}  // namespace VTMSchedObj10
