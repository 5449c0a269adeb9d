/*
 * Checks the fixed binary layout of a door and its place in the data file. Packing a sample door
 * shows where each field lands in the 62 bytes, a round trip through a file shows that unusual
 * values survive, and a last test looks at the default door and how it is written. GlazedEntrance
 * supplies a door with a distinct value in each float field, so two swapped fields cannot pass.
 */
#include "VTMDoorObj10/VTMDoorObjStruct.h"

#include <gtest/gtest.h>

#include "support/RecordFile.h"
#include "support/TempDir.h"

namespace VTMDoorObj10 {
namespace {

using zelkor::test::TextAt;
using zelkor::test::ValueAt;

DoorRecord GlazedEntrance() {
  DoorRecord d;
  d.Name = "Main Entrance";
  d.GrossArea = 42.5f;
  d.SolidUValue = 0.35f;
  d.GlassArea = 12.25f;
  d.GlassUValue = 0.55f;
  d.GlassShadeCo = 0.72f;
  d.GlassShaded = true;
  d.AreaSpec = DAS_HEIGHT_AND_WIDTH;
  d.Height = 8.5f;
  d.Width = 5.0f;
  return d;
}

TEST(DoorRecord, PacksTo62BytesWithTheFieldsAtTheirOffsets) {
  EXPECT_EQ(vb::PackedSize<DoorRecord>(), 62u);
  EXPECT_EQ(DoorRecord::Length, 62u);
  const auto bytes = vb::Pack(GlazedEntrance());
  // The name fills its 30 bytes with blanks: 13 characters and 17 spaces.
  EXPECT_EQ(TextAt(bytes, 0, 30), "Main Entrance" + std::string(17, ' '));
  EXPECT_EQ(ValueAt<float>(bytes, 30), 42.5f);
  EXPECT_EQ(ValueAt<float>(bytes, 34), 0.35f);
  EXPECT_EQ(ValueAt<float>(bytes, 38), 12.25f);
  EXPECT_EQ(ValueAt<float>(bytes, 42), 0.55f);
  EXPECT_EQ(ValueAt<float>(bytes, 46), 0.72f);
  // True is stored as a two-byte -1, not 1.
  EXPECT_EQ(ValueAt<int16_t>(bytes, 50), -1);
  EXPECT_EQ(ValueAt<int16_t>(bytes, 52), DAS_HEIGHT_AND_WIDTH);
  EXPECT_EQ(ValueAt<float>(bytes, 54), 8.5f);
  EXPECT_EQ(ValueAt<float>(bytes, 58), 5.0f);
}

TEST(DoorRecord, RecordsComeBackByteForByteFromTheirPlaceInTheFile) {
  zelkor::test::TempDir dir;
  DoorRecord odd = GlazedEntrance();
  odd.AreaSpec = 7;  // not a DoorAreaSpec value, kept as it stands
  // A raw 1 also differs from the usual -1, so a round trip that normalised Booleans would change
  // the bytes.
  odd.GlassShaded = vb::Boolean::FromRaw(1);
  odd.Height = -3.0f;
  const std::vector<DoorRecord> records{DefaultDoorRecord(), GlazedEntrance(), DoorRecord{}, odd};
  zelkor::test::ExpectRoundTrip(dir / "DOR.DAT", records);
}

TEST(DoorRecord, DefaultIsASolidDoorWhoseAreaMatchesItsDimensionsWrittenAsRecordZero) {
  zelkor::test::TempDir dir;
  zelkor::test::ExpectWritesRecordZero(dir.path(), WriteDefaultDoorRecord, DefaultDoorRecord(), GlazedEntrance());
  const DoorRecord d = DefaultDoorRecord();
  EXPECT_EQ(d.AreaSpec, DAS_HEIGHT_AND_WIDTH);
  EXPECT_EQ(d.GrossArea, d.Height * d.Width);  // as the editors store an area entered by dimensions
  EXPECT_EQ(d.GlassArea, 0.0f);
  EXPECT_GT(d.SolidUValue, 0.0f);
  EXPECT_LT(d.SolidUValue, d.GlassUValue);  // a solid leaf conducts less than glass
}

}  // namespace
}  // namespace VTMDoorObj10
