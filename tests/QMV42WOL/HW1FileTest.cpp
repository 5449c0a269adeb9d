// The hourly weather input file: its name, its header tests, the solar-data
// test, the conversions, and a truncated file.

#include "QMV42WOL/HW1File.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "HW1Fixture.h"
#include "support/TempDir.h"
#include "vb/Error.h"
#include "vb/Record.h"

namespace {

using namespace QMV42WOL;
using zelkor::test::HW1Fixture;
using zelkor::test::TempDir;

TEST(HW1File, RecordsAre192Bytes) {
  EXPECT_EQ(vb::PackedSize<HW1Header>(), 192u);
  EXPECT_EQ(vb::PackedSize<HW1Day>(), 192u);
  // The minimum length is 366 records of 192 bytes, one header and 365 days: 366 * 192 = 70272.
  EXPECT_EQ(kHW1MinimumLength, 70272u);
}

TEST(HW1File, NameMustEndInHW1AfterItsFolders) {
  EXPECT_TRUE(HasHW1Name("C:\\DATA\\X.HW1"));
  EXPECT_TRUE(HasHW1Name("x.hw1"));
  // Blanks around the path and the case of the extension do not matter.
  EXPECT_TRUE(HasHW1Name("  /weather/atlanta.Hw1 "));
  // An extension alone is no name, with or without folders before it, and a path that ends in a
  // separator has no file name left to test.
  EXPECT_FALSE(HasHW1Name(".HW1"));
  EXPECT_FALSE(HasHW1Name("C:\\DATA\\.HW1"));
  EXPECT_FALSE(HasHW1Name("/data/.hw1"));
  EXPECT_FALSE(HasHW1Name("C:\\DATA\\X.HW1\\"));
  EXPECT_FALSE(HasHW1Name("X.HW2"));
  EXPECT_FALSE(HasHW1Name(""));
}

TEST(HW1File, HeaderTestsRefuseEachValueOutsideItsRange) {
  EXPECT_TRUE(HeaderIsValid(HW1Fixture().header));
  // Each entry spoils one value of an otherwise valid header, so a refusal can only come from that
  // value. The reserved text must be all blanks, as the fixture sets it: one letter in its last
  // byte, index 65 of 66, is enough to refuse it.
  const std::pair<const char*, std::function<void(HW1Header&)>> faults[] = {
      {"latitude 91", [](HW1Header& h) { h.Latitude = 91; }},
      {"latitude -90.5", [](HW1Header& h) { h.Latitude = -90.5f; }},
      {"longitude 181", [](HW1Header& h) { h.Longitude = 181; }},
      {"meridian -181", [](HW1Header& h) { h.TZMeridian = -181; }},
      {"elevation 36090, above the standard atmosphere", [](HW1Header& h) { h.Elevation = 36090; }},
      {"elevation -5001", [](HW1Header& h) { h.Elevation = -5001; }},
      {"A 151", [](HW1Header& h) { h.RefA = 151; }},
      {"B above A", [](HW1Header& h) { h.RefB = h.RefA + 1; }},
      {"C 0", [](HW1Header& h) { h.RefC = 0; }},
      {"C 101", [](HW1Header& h) { h.RefC = 101; }},
      {"D equal to A", [](HW1Header& h) { h.RefD = h.RefA; }},
      {"source type 0", [](HW1Header& h) { h.SourceType = 0; }},
      {"source type 6", [](HW1Header& h) { h.SourceType = 6; }},
      {"one character in the reserved text", [](HW1Header& h) { h.Reserved.Bytes()[65] = 'x'; }},
      {"a never-set reserved text", [](HW1Header& h) { h.Reserved = vb::FixedString<66>(); }},
  };
  for (const auto& [what, fault] : faults) {
    HW1Header header = HW1Fixture().header;
    fault(header);
    EXPECT_FALSE(HeaderIsValid(header)) << what;
  }
  // The limits themselves are accepted, and so is a B equal to A, whereas D equal to A is refused
  // above.
  HW1Header edges = HW1Fixture().header;
  edges.Latitude = -90;
  edges.Elevation = 36089;
  edges.RefB = edges.RefA;
  edges.RefC = 100;
  edges.SourceType = 5;
  EXPECT_TRUE(HeaderIsValid(edges));
}

TEST(HW1File, SolarDataIsAnyPositiveRadiationThatIsNotMissing) {
  // A new day has no radiation. Missing marks and negative values do not count as any, and one
  // positive hour in either series is enough.
  HW1Day day;
  EXPECT_FALSE(HasSolarData(day));
  day.DirectNormal.Fill(hw1::Missing);
  day.Radiation2.Fill(-5);
  EXPECT_FALSE(HasSolarData(day));
  day.Radiation2(13) = 1;
  EXPECT_TRUE(HasSolarData(day));
  day.Radiation2(13) = 0;
  day.DirectNormal(13) = 10;
  EXPECT_TRUE(HasSolarData(day));
}

TEST(HW1File, StoredWholeNumbersConvertToEngineeringUnits) {
  EXPECT_FLOAT_EQ(DryBulbOf(725), 72.5f);
  EXPECT_FLOAT_EQ(DryBulbOf(-125), -12.5f);
  // Humidity ratios are stored in hundred-thousandths, 1050 / 100000 = 0.0105, while temperatures
  // and radiation are stored in tenths.
  EXPECT_FLOAT_EQ(HumRatioOf(1050), 0.0105f);
  EXPECT_FLOAT_EQ(RadiationOf(2875), 287.5f);
  EXPECT_EQ(SourceTypeLabelOf(1), "(TMY)");
  EXPECT_EQ(SourceTypeLabelOf(3), "(Act)");
  EXPECT_EQ(SourceTypeLabelOf(5), "(Avg)");
  EXPECT_EQ(SourceTypeLabelOf(7), "");
}

TEST(HW1File, ReadsAWholeYearAndRefusesATruncatedOne) {
  TempDir dir;
  HW1Fixture fixture;
  // The last hour of the last record differs from the fixture's own 940, so finding it again shows
  // that the reading reached the end of the file.
  fixture.days[364].DryBulb(24) = 725;
  fixture.Write(dir / "year.hw1");
  const HW1Year year = ReadHW1File(dir / "year.hw1");
  ASSERT_EQ(year.days.size(), 365u);
  EXPECT_EQ(year.header.City.Get(), "Atlanta             ");
  EXPECT_EQ(year.days[364].DryBulb(24), 725);

  // One byte less than the minimum length makes the last day incomplete.
  std::filesystem::resize_file(dir / "year.hw1", 70271);
  try {
    ReadHW1File(dir / "year.hw1");
    FAIL() << "a truncated file was read";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), hw1::FormatNotValid);
    EXPECT_EQ(e.Info().Description, hw1::FormatNotValidText);
  }
}

}  // namespace
