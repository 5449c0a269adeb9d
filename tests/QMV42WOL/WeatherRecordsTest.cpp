// The weather records as the two weather files hold them: lengths, and where
// each field lies.

#include "QMV42WOL/WeatherRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "support/RecordFile.h"
#include "vb/Record.h"

namespace {

using namespace QMV42WOL;
using zelkor::test::TextAt;
using zelkor::test::ValueAt;

TEST(WeatherRecords, PackToTheirFileLengths) {
  // These are packed lengths, without the padding that the compiler may put between members in
  // memory.
  EXPECT_EQ(vb::PackedSize<DesParmsStruct>(), 334u);
  EXPECT_EQ(vb::PackedSize<DesMonthStruct>(), 7180u);
  EXPECT_EQ(vb::PackedSize<SimHeaderStruct>(), 799u);
  EXPECT_EQ(vb::PackedSize<SimDayStruct>(), 7108u);
  // The design file is the parameters and twelve months, 334 + 12 * 7180 = 86494 bytes.
  EXPECT_EQ(kDesignFileLength, 86494u);
  EXPECT_EQ(kSimulationFileLength, 2595219u);
  // March's design day starts at byte 14694; day 1 of the year right after the header.
  EXPECT_EQ(DesMonthPosition(3), 14694 + 1);
  EXPECT_EQ(SimDayPosition(365), 799 + 364 * 7108 + 1);
}

// One row sets a single field and states where its bytes must appear. Offsets count from 0 at the
// start of the packed record.
template <class Record>
struct FieldCase {
  const char* field;
  std::function<void(Record&)> set;
  std::size_t offset;
  float value;  // read back as a Single at the offset, or as the int16 it holds
  bool isInteger = false;
};

template <class Record>
void ExpectFieldsAt(const std::vector<FieldCase<Record>>& cases) {
  for (const auto& c : cases) {
    // Each case starts from a new record with only its own field set, so a value that lands
    // elsewhere is not hidden by one from an earlier case.
    Record record{};
    c.set(record);
    const auto bytes = vb::Pack(record);
    // Flags and small integers take two bytes, so they are read as int16_t. A flag that is true is
    // stored as -1, which is why those rows expect that value.
    if (c.isInteger) EXPECT_EQ(ValueAt<int16_t>(bytes, c.offset), static_cast<int16_t>(c.value)) << c.field;
    else EXPECT_EQ(ValueAt<float>(bytes, c.offset), c.value) << c.field;
  }
}

TEST(WeatherRecords, DesignParametersLieAtTheirOffsets) {
  using R = DesParmsStruct;
  // The four monthly tables take 12 * 4 = 48 bytes each, starting at 142, 190, 238 and 286. The
  // last value, at 286 + 11 * 4 = 330, ends exactly at the record length of 334.
  ExpectFieldsAt<R>({
      {"DesLatitude", [](R& r) { r.DesLatitude = 41.98f; }, 44, 41.98f},
      {"DesElevation", [](R& r) { r.DesElevation = 662; }, 52, 662},
      {"DailyRange", [](R& r) { r.DailyRange = 20; }, 64, 20},
      {"DesTZMeridian", [](R& r) { r.DesTZMeridian = 90; }, 92, 90},
      {"DayLightSavings", [](R& r) { r.DayLightSavings = true; }, 96, -1, true},
      {"FirstDesMonth", [](R& r) { r.FirstDesMonth = 5; }, 98, 5, true},
      {"LastDayDST", [](R& r) { r.LastDayDST = 3; }, 108, 3, true},
      {"DesSourceCode", [](R& r) { r.DesSourceCode = 7; }, 110, 7, true},
      {"MaximumDB(1)", [](R& r) { r.MaximumDB(1) = 52; }, 142, 52},
      {"MinimumDB(1)", [](R& r) { r.MinimumDB(1) = 33; }, 190, 33},
      {"MaximumWB(1)", [](R& r) { r.MaximumWB(1) = 47; }, 238, 47},
      {"MinimumWB(12)", [](R& r) { r.MinimumWB(12) = 30; }, 330, 30},
  });
  // Texts and the 32-bit Region fit neither way of reading a case, so they are checked apart.
  // Short texts are padded with blanks to their full width, and the last one, 112 + 30 = 142, ends
  // where the monthly tables begin.
  R texts{};
  texts.Region = 0x01020304;
  texts.DesCityName = "Chicago";
  texts.DesStateName = "Illinois";
  texts.DesSourceCodeString = "ASHRAE";
  const auto bytes = vb::Pack(texts);
  EXPECT_EQ(ValueAt<int32_t>(bytes, 0), 0x01020304);
  EXPECT_EQ(TextAt(bytes, 4, 20), "Chicago             ");
  EXPECT_EQ(TextAt(bytes, 24, 20), "Illinois            ");
  EXPECT_EQ(TextAt(bytes, 112, 30), "ASHRAE                        ");
}

TEST(WeatherRecords, DesignDayLiesAtItsOffsetsWithTheHourFastest) {
  using R = DesMonthStruct;
  // An hour-by-surface table runs through all 24 hours of one surface before the next, so (h, s)
  // lies ((s - 1) * 24 + h - 1) * 4 bytes from its start. For SBeamAbs(24, 17) that is 5184 + 407
  // * 4 = 6812. The first 7108 bytes are laid out as in a simulation day.
  ExpectFieldsAt<R>({
      {"DesDB(24)", [](R& r) { r.Day.DB(24) = 91; }, 92, 91},
      {"DesSH(1) follows DesDB(24)", [](R& r) { r.Day.SH(1) = 0.0142f; }, 96, 0.0142f},
      {"DesIDN(1)", [](R& r) { r.Day.IDN(1) = 1; }, 192, 1},
      {"DesIDIFF(1, 1)", [](R& r) { r.Day.IDIFF(1, 1) = 2; }, 288, 2},
      {"DesIDIFF(24, 1)", [](R& r) { r.Day.IDIFF(24, 1) = 3; }, 288 + 23 * 4, 3},
      {"DesIDIFF(1, 2) follows (24, 1)", [](R& r) { r.Day.IDIFF(1, 2) = 4; }, 288 + 24 * 4, 4},
      {"DesITOT(1, 1)", [](R& r) { r.Day.ITOT(1, 1) = 5; }, 1920, 5},
      {"DesSBeamTrn(1, 1)", [](R& r) { r.Day.SBeamTrn(1, 1) = 6; }, 3552, 6},
      {"DesSBeamAbs(24, 17)", [](R& r) { r.Day.SBeamAbs(24, 17) = 7; }, 6812, 7},
      {"DesAltAngle(1)", [](R& r) { r.Day.AltAngle(1) = 8; }, 6816, 8},
      {"DesAziAngle(1)", [](R& r) { r.Day.AziAngle(1) = 9; }, 6912, 9},
      {"DesHrAngle(1)", [](R& r) { r.Day.HrAngle(1) = 10; }, 7008, 10},
      {"DesDecAngle", [](R& r) { r.Day.DecAngle = 11; }, 7104, 11},
      {"DesMaxSol(1)", [](R& r) { r.DesMaxSol(1) = 12; }, 7108, 12},
      {"DesSolarMult", [](R& r) { r.DesSolarMult = 1; }, 7176, 1},
  });
}

TEST(WeatherRecords, SimulationHeaderLiesAtItsOffsets) {
  using R = SimHeaderStruct;
  // Fields follow each other without alignment: the five-character label at 62 puts JanOne at the
  // odd offset 67. The holidays take two bytes each from 69, so the last is at 69 + 364 * 2 = 797
  // and ends at the record length of 799.
  ExpectFieldsAt<R>({
      {"SimCitySelected", [](R& r) { r.SimCitySelected = true; }, 40, -1, true},
      {"SimLatitude", [](R& r) { r.SimLatitude = 33.6f; }, 42, 33.6f},
      {"SimBaromPress", [](R& r) { r.SimBaromPress = 14.696f; }, 58, 14.696f},
      {"JanOne", [](R& r) { r.JanOne = 3; }, 67, 3, true},
      {"Holiday(1)", [](R& r) { r.Holiday(1) = true; }, 69, -1, true},
      {"Holiday(365)", [](R& r) { r.Holiday(365) = true; }, 797, -1, true},
  });
  R label{};
  label.SourceTypeLabel = "(TMY)";
  // The label is exactly as wide as its field, so there is no padding to expect.
  EXPECT_EQ(TextAt(vb::Pack(label), 62, 5), "(TMY)");
}

}  // namespace
