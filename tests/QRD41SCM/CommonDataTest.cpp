// The check's file set: Populate, Clear and the copy the check works on.

#include <gtest/gtest.h>

#include "QRD41SCM/CSCCommonData.h"
#include "support/ErrorLog.h"

namespace {

using QRD41SCM::CommonValues;
using QRD41SCM::CSCCommonData;
using VTMSystemObj10::Months;

// Checks how the check's shared file set is filled, copied and emptied, and how it behaves when a
// value does not fit. SampleValues gives every field a value of its own kind, and the tests pass
// it through Populate and read it back through Values. The second test attaches an error log to
// OnError, because a failed Populate is seen there and not in a return value.
CommonValues SampleValues() {
  return {.IndexDBName = "/p/QRD41INX.MDB", .WeatherDBName = "/prog/City.mdb", .ErrorDBName = "/prog/RPTERR42.MDB",
          .DesWthFileName = "/p/QRD41WTD.DAT", .SpaceFileName = "/p/QRD41SPC.DAT",
          .ScheduleFileName = "/p/QRD41SCH.Dat", .ShadeFileName = "/p/QRD41SHD.DAT", .DoorFileName = "/p/QRD41DOR.DAT",
          .WallFileName = "/p/QRD41WAL.DAT", .WindowFileName = "/p/QRD41WIN.DAT", .RoofFileName = "/p/QRD41ROF.DAT",
          .SimWeatherFileName = "/p/QRD41WTA.DAT", .WorkPath = "/p", .FilePrefix = "QRD41",
          .DesLoadFilePrefix = "QRD41D", .ForPeakHour = true, .Month = Months::July, .Hour = 15};
}

// Compares field by field, so a field added to CommonValues needs a line here or a copy that loses
// it still passes. The tests write == inside EXPECT_TRUE since EXPECT_EQ would not find an
// operator in this unnamed namespace.
bool operator==(const CommonValues& a, const CommonValues& b) {
  return a.IndexDBName == b.IndexDBName && a.WeatherDBName == b.WeatherDBName && a.ErrorDBName == b.ErrorDBName &&
         a.DesWthFileName == b.DesWthFileName && a.SpaceFileName == b.SpaceFileName &&
         a.ScheduleFileName == b.ScheduleFileName && a.ShadeFileName == b.ShadeFileName &&
         a.DoorFileName == b.DoorFileName && a.WallFileName == b.WallFileName &&
         a.WindowFileName == b.WindowFileName && a.RoofFileName == b.RoofFileName &&
         a.SimWeatherFileName == b.SimWeatherFileName && a.WorkPath == b.WorkPath && a.FilePrefix == b.FilePrefix &&
         a.DesLoadFilePrefix == b.DesLoadFilePrefix && a.ForPeakHour == b.ForPeakHour && a.Month == b.Month &&
         a.Hour == b.Hour;
}

TEST(CommonData, CopyConstructFillsTheArgumentAndLeavesTheSourceAsItWas) {
  CSCCommonData source, copy;
  source.Populate(SampleValues());
  source.CopyConstruct(copy);
  EXPECT_TRUE(copy.Values() == SampleValues());
  EXPECT_TRUE(source.Values() == SampleValues());

  // Clearing the copy must leave the source filled, which shows the two share no state.
  copy.Clear();
  EXPECT_TRUE(copy.Values() == CommonValues{});
  EXPECT_TRUE(source.Values() == SampleValues());
}

TEST(CommonData, MonthBeyondSixteenBitsStopsPopulateAtTheMonth) {
  CSCCommonData common;
  common.SetMonth(Months::March);
  common.SetHour(9);
  zelkor::test::ErrorLog log(common.OnError);

  CommonValues values = SampleValues();
  // 40000 is above 32767, the largest 16-bit signed value, so storing the month raises error 6,
  // overflow.
  values.Month = static_cast<Months>(40000);
  common.Populate(values);

  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().error.Number, 6);
  EXPECT_EQ(log.last().cls, "CSCCommonData");
  EXPECT_EQ(log.last().procedure, "Populate()");
  // Populate assigns in order and undoes nothing: the path, prefix and peak-hour flag are already
  // new, while the month stays March and the hour, which comes later, stays 9.
  EXPECT_EQ(common.WorkPath(), "/p");
  EXPECT_EQ(common.DesLoadFilePrefix(), "QRD41D");
  EXPECT_TRUE(common.ForPeakHour());
  EXPECT_EQ(common.Month(), Months::March);
  EXPECT_EQ(common.Hour(), 9);

  common.SetMonth(static_cast<Months>(-40000));
  EXPECT_EQ(log.last().procedure, "Month [PropertyLet]");
  EXPECT_EQ(common.Month(), Months::March);
}

}  // namespace
