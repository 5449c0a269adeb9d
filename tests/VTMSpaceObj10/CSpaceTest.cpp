// The space as one 682-byte record of nine kinds of sub-records: where each
// field lies, how the space hands out and relays its sub-records, what it
// derives from them, and how it is copied and created from the default.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "Bytes.h"
#include "Corux232/CoruxUtility.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSpaceObj10/DefaultSpace.h"
#include "VTMSpaceObj10/InternalGains.h"
#include "support/ErrorLog.h"
#include "support/TempDir.h"
#include "vb/Record.h"

namespace {

using namespace VTMSpaceObj10;
using zelkor::test::BytesOf;
using zelkor::test::ErrorLog;
using zelkor::test::FileBytes;
using zelkor::test::TempDir;
using Bytes = std::vector<uint8_t>;

// The name takes bytes 0 to 23 and the space's own values start at 24. Then come eight walls of 34
// bytes from 72, four roofs of 24 from 344, two partitions of 26 from 440, the floor at 492,
// infiltration at 554, people at 578, light at 604 and other loads at 642, ending at 682.
constexpr int32_t RecordLength = 682;

// The space's whole record as written at record k of a fresh file.
Bytes RecordImage(const CSpace& space, int32_t k = 0) {
  TempDir dir;
  vb::BinaryFile file(dir / "SPC.DAT", vb::BinaryFile::Mode::CreateIfMissing);
  // A helper that returns a value cannot use ASSERT, which returns nothing, so a failed save is
  // recorded and the helper goes on.
  EXPECT_TRUE(space.SaveRecord(file, k));
  // Closed first, so that the whole record is in the file before it is opened again for reading.
  file.Close();
  const Bytes all = FileBytes(dir / "SPC.DAT");
  // Skips the k records in front, 2046 bytes for k = 3, and keeps everything up to the end of the
  // file, so surplus bytes would show in the image's size.
  return Bytes(all.begin() + k * RecordLength, all.end());
}

// The image of every sub-record, the name excepted.
Bytes ValuesImage(const CSpace& space) {
  // Dropping the 24 name bytes leaves 658, which lets two spaces with different names be compared
  // by their values.
  Bytes image = RecordImage(space);
  image.erase(image.begin(), image.begin() + 24);
  return image;
}

// A fixed seed gives the same bytes on every run, so a failure can be repeated; the cast keeps the
// low eight bits of each number drawn.
Bytes RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 generator(seed);
  Bytes bytes(n);
  for (auto& b : bytes) b = static_cast<uint8_t>(generator());
  return bytes;
}

// Offsets within the whole record, a few fields of every sub-record.
TEST(SpaceRecord, FieldsLieAtTheirOffsets) {
  // One setter call and the bytes it must leave in the record. The expected bytes also fix the
  // field's width: a double literal passed to BytesOf gives eight bytes, a float four.
  struct Case {
    const char* field;
    std::function<void(CSpace&)> set;
    std::size_t offset;
    Bytes bytes;
  };
  // Row offsets follow from the row sizes: wall 2 starts at 72 + 34 = 106, and its WindowQty(2)
  // lies 14 bytes in, at 120. Literal bytes are low byte first: 70000 is 0x00011170, stored as 70
  // 11 01 00. True is stored as two bytes of FF.
  const Case cases[] = {
      {"FloorArea", [](CSpace& s) { s.SetFloorArea(1000); }, 24, {0x00, 0x00, 0x7A, 0x44}},
      {"SpaceUsage", [](CSpace& s) { s.SetSpaceUsage(70000); }, 38, {0x70, 0x11, 0x01, 0x00}},
      {"OAReq1Value", [](CSpace& s) { s.SetOAReq1Value(0.15); }, 42, BytesOf(0.15)},
      {"OAReq1Spec", [](CSpace& s) { s.SetOAReq1Spec(4); }, 50, {0x04, 0x00}},
      {"OAReq2Value", [](CSpace& s) { s.SetOAReq2Value(0.06); }, 52, BytesOf(0.06)},
      {"space AreaSpec", [](CSpace& s) { s.GetSpace().SetAreaSpec(AIM_DIMENSIONS); }, 62, {0x01, 0x00}},
      {"space Width", [](CSpace& s) { s.GetSpace().SetWidth(25); }, 68, BytesOf(25.0f)},
      {"wall 1 Exposure", [](CSpace& s) { s.GetWall(1)->SetExposure(1); }, 72, {0x01, 0x00}},
      {"wall 1 GrossArea", [](CSpace& s) { s.GetWall(1)->SetGrossArea(200); }, 74, {0x00, 0x00, 0x48, 0x43}},
      {"wall 1 WindowShade(1)", [](CSpace& s) { s.GetWall(1)->SetWindowShade(1, 7); }, 88, {0x07, 0x00}},
      {"wall 2 WindowQty(2)", [](CSpace& s) { s.GetWall(2)->SetWindowQty(2, 3); }, 106 + 14, {0x03, 0x00}},
      {"wall 3 WindowType(2)", [](CSpace& s) { s.GetWall(3)->SetWindowType(2, 5); }, 140 + 10, {0x05, 0x00}},
      {"wall 8 WallHeight", [](CSpace& s) { s.GetWall(8)->SetWallHeight(10); }, 340, BytesOf(10.0f)},
      {"roof 1 Exposure", [](CSpace& s) { s.GetRoof(1)->SetExposure(17); }, 344, {0x11, 0x00}},
      {"roof 1 GrossArea", [](CSpace& s) { s.GetRoof(1)->SetGrossArea(1000); }, 348, {0x00, 0x00, 0x7A, 0x44}},
      {"roof 2 SkylightQty", [](CSpace& s) { s.GetRoof(2)->SetSkylightQty(2); }, 368 + 12, {0x02, 0x00}},
      {"roof 4 Width", [](CSpace& s) { s.GetRoof(4)->SetWidth(30); }, 436, BytesOf(30.0f)},
      {"partition 1 PartitionType", [](CSpace& s) { s.GetPartition(1)->SetPartitionType(2); }, 440, {0x02, 0x00}},
      {"partition 1 UValue", [](CSpace& s) { s.GetPartition(1)->SetUValue(0.35f); }, 446, {0x33, 0x33, 0xB3, 0x3E}},
      {"partition 2 MinAmbient", [](CSpace& s) { s.GetPartition(2)->SetMinAmbient(-5); }, 488, BytesOf(-5.0f)},
      {"floor FloorType", [](CSpace& s) { s.GetFloor().SetFloorType(3); }, 492, {0x03, 0x00}},
      {"floor AreaSpec", [](CSpace& s) { s.GetFloor().SetAreaSpec(AIM_DIMENSIONS); }, 542, {0x01, 0x00}},
      {"floor Carpeted", [](CSpace& s) { s.GetFloor().SetCarpeted(true); }, 552, {0xFF, 0xFF}},
      {"infiltration CoolSpec", [](CSpace& s) { s.GetInfiltration().SetCoolSpec(2); }, 554, {0x02, 0x00}},
      {"infiltration CalcWhenFanOn", [](CSpace& s) { s.GetInfiltration().SetCalcWhenFanOn(true); }, 572, {0xFF, 0xFF}},
      {"infiltration DirExhaustAir", [](CSpace& s) { s.GetInfiltration().SetDirExhaustAir(150); }, 574, BytesOf(150.0f)},
      {"people Spec", [](CSpace& s) { s.GetPeople().SetSpec(1); }, 578, {0x01, 0x00}},
      {"people Occupancy", [](CSpace& s) { s.GetPeople().SetOccupancy(200); }, 580, {0x00, 0x00, 0x48, 0x43}},
      {"people ActLevel", [](CSpace& s) { s.GetPeople().SetActLevel(4); }, 584, {0x04, 0x00}},
      {"people RadiantConvSplit", [](CSpace& s) { s.GetPeople().SetRadiantConvSplit(0.6f); }, 596, BytesOf(0.6f)},
      {"people UnoccDiv", [](CSpace& s) { s.GetPeople().SetUnoccDiv(10); }, 600, BytesOf(10.0f)},
      {"light OverheadSpec", [](CSpace& s) { s.GetLight().SetOverheadSpec(1); }, 604, {0x01, 0x00}},
      {"light BallastMult", [](CSpace& s) { s.GetLight().SetBallastMult(1.2f); }, 610, BytesOf(1.2f)},
      {"light TaskWatt", [](CSpace& s) { s.GetLight().SetTaskWatt(40); }, 620, BytesOf(40.0f)},
      {"light TskLightUnoccDiv", [](CSpace& s) { s.GetLight().SetTskLightUnoccDiv(5); }, 638, BytesOf(5.0f)},
      {"other MiscSensibleHeat", [](CSpace& s) { s.GetOtherLoads().SetMiscSensibleHeat(-500); }, 642, BytesOf(-500.0f)},
      {"other ElecEqptHeatGain", [](CSpace& s) { s.GetOtherLoads().SetElecEqptHeatGain(1.5f); }, 656, BytesOf(1.5f)},
      {"other MiscLatUnoccDiv", [](CSpace& s) { s.GetOtherLoads().SetMiscLatUnoccDiv(20); }, 678, BytesOf(20.0f)},
  };
  // The reference image: whatever a setter is not meant to touch has to match it.
  const Bytes blank = RecordImage(CSpace());
  ASSERT_EQ(blank.size(), static_cast<std::size_t>(RecordLength));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // A new space for each case keeps the values of earlier cases out of the comparison.
    CSpace space;
    c.set(space);
    const Bytes image = RecordImage(space);
    ASSERT_EQ(image.size(), blank.size());
    for (std::size_t i = 0; i < image.size(); ++i) {
      // The range is half open: FloorArea at 24 with four bytes covers bytes 24 to 27.
      const bool inField = i >= c.offset && i < c.offset + c.bytes.size();
      // Checking the bytes outside the field as well catches a setter that spills into a
      // neighbour. ASSERT stops at the first wrong byte instead of listing hundreds.
      ASSERT_EQ(image[i], inField ? c.bytes[i - c.offset] : blank[i]) << "byte " << i;
    }
  }
}

// The row counts are part of the file format: 8 x 34 + 4 x 24 + 2 x 26 = 420 of the 682 bytes are
// rows, so changing a count moves every field behind it.
TEST(SpaceRecord, LengthAndRowCounts) {
  const CSpace space;
  EXPECT_EQ(space.GetRecordLength(), RecordLength);
  EXPECT_EQ(CSpace::NumWalls(), 8);
  EXPECT_EQ(CSpace::NumRoofs(), 4);
  EXPECT_EQ(CSpace::NumPartitions(), 2);
}

// Any 682 bytes read as record 3 are written back unchanged, at bytes 2046
// to 2727, without touching the neighbouring records.
TEST(SpaceRecord, WholeRecordRoundTripsByteForByte) {
  TempDir dir;
  // Six records put record 3 between neighbours on both sides, so a read or write at the wrong
  // place shows.
  const Bytes original = RandomBytes(6 * RecordLength, 682);
  const std::size_t record3 = 3 * RecordLength;
  ASSERT_EQ(record3, 2046u);
  zelkor::test::WriteFileBytes(dir / "SPC.DAT", original);

  CSpace space;
  {
    // The inner block ends this file object's life before the same path is rewritten below.
    vb::BinaryFile file(dir / "SPC.DAT");
    ASSERT_TRUE(space.LoadRecord(file, 3));
  }
  // Puts the two bytes together low byte first; the shift binds tighter than the bitwise or, so no
  // parentheses are needed.
  EXPECT_EQ(space.GetPeople().ActLevel(), static_cast<int16_t>(original[record3 + 584] | original[record3 + 585] << 8));
  // 2118 is 2046 + 72, the first field of wall 1 within record 3.
  EXPECT_EQ(space.GetWall(1)->Exposure(), static_cast<int16_t>(original[2118] | original[2119] << 8));

  Bytes cleared = original;
  // Record 3 is zeroed on file, so the original bytes can only return if the save writes them; a
  // save that did nothing would fail the last comparison.
  std::fill(cleared.begin() + record3, cleared.begin() + record3 + RecordLength, uint8_t{0});
  zelkor::test::WriteFileBytes(dir / "SPC.DAT", cleared);
  {
    vb::BinaryFile file(dir / "SPC.DAT");
    ASSERT_TRUE(space.SaveRecord(file, 3));
  }
  EXPECT_EQ(FileBytes(dir / "SPC.DAT"), original);
}

TEST(SpaceRecord, ATruncatedRecordIsReportedAndTheRestStillRead) {
  TempDir dir;
  // The file has 672 bytes and the other-loads record starts at 642, so only 30 of its 40 bytes
  // are there.
  const Bytes original = RandomBytes(RecordLength - 10, 3);  // ends inside the other-loads record
  zelkor::test::WriteFileBytes(dir / "SPC.DAT", original);
  CSpace space;
  ErrorLog log(space.OnError);
  vb::BinaryFile file(dir / "SPC.DAT");
  EXPECT_FALSE(space.LoadRecord(file, 0));
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().cls, "COtherLoadsStruct");
  EXPECT_EQ(log.last().error.Number, vb::err::InputPastEndOfFile);
  // Light, at 604 to 641, is the last sub-record that fits whole, and it keeps what was read.
  EXPECT_EQ(vb::Pack(space.GetLight().GetStruct()), Bytes(original.begin() + 604, original.begin() + 642));
  // None of the 30 bytes that were present is kept: the cut-off sub-record stays at zero as in a
  // new space.
  EXPECT_EQ(vb::Pack(space.GetOtherLoads().GetStruct()), Bytes(40, 0));
}

TEST(Space, NewSpaceIsUnsavedWithANulName) {
  const CSpace space;
  EXPECT_EQ(space.Index(), 0);
  EXPECT_FALSE(space.m_bCloning);
  // The name always fills its 24 characters, here a NUL and 23 blanks; the leading NUL marks a
  // space that has not been named.
  EXPECT_EQ(space.Name(), std::string(1, '\0') + std::string(23, ' '));
  EXPECT_EQ(ValuesImage(space), Bytes(RecordLength - 24, 0));
}

TEST(Space, GettersHandOutTheSpacesOwnRecords) {
  CSpace space;
  // Asking twice must give the same object; a getter returning a fresh copy would lose the edits
  // made through it below.
  EXPECT_EQ(&space.GetPeople(), &space.GetPeople());
  EXPECT_EQ(space.GetWall(8), space.GetWall(8));
  EXPECT_NE(space.GetWall(1), space.GetWall(2));

  space.GetPeople().SetOccupancy(12);
  space.GetWall(8)->SetExposure(3);
  space.GetPartition(2)->SetArea(40);
  space.GetSpace().SetAvgHeight(9);
  // The derived values and the saved image are read from the space itself, which shows that the
  // changes above reached its own records.
  EXPECT_EQ(space.NumPeople(), 12.0f);
  EXPECT_EQ(space.GetWallExposures().Count(), 1);
  EXPECT_EQ(space.AvgHeight(), 9.0f);
  const Bytes image = RecordImage(space);
  // Partition 2 starts at 440 + 26 = 466, and its area follows a 2-byte type, so it lies at 468 to
  // 471.
  EXPECT_EQ(Bytes(image.begin() + 466 + 2, image.begin() + 466 + 6), BytesOf(40.0f));
}

TEST(Space, RowNumbersOutOfRangeGiveNoRow) {
  struct Case {
    const char* procedure;
    std::function<const void*(CSpace&, int16_t)> get;
    int16_t last;
  };
  const Case cases[] = {
      {"GetWall()", [](CSpace& s, int16_t n) -> const void* { return s.GetWall(n); }, 8},
      {"GetRoof()", [](CSpace& s, int16_t n) -> const void* { return s.GetRoof(n); }, 4},
      {"GetPartition()", [](CSpace& s, int16_t n) -> const void* { return s.GetPartition(n); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procedure);
    CSpace space;
    ErrorLog log(space.OnError);
    // Rows count from 1, and both ends of the range must be handed out without an error.
    EXPECT_NE(c.get(space, 1), nullptr);
    EXPECT_NE(c.get(space, c.last), nullptr);
    EXPECT_TRUE(log.empty());
    // Adding 1 to an int16_t gives an int, so the cast is needed for the list to hold a single
    // type. For roofs the numbers tried are 0, 5 and -1.
    for (int16_t bad : {int16_t{0}, static_cast<int16_t>(c.last + 1), int16_t{-1}}) {
      EXPECT_EQ(c.get(space, bad), nullptr);
      EXPECT_EQ(log.last().error.Number, vb::err::SubscriptOutOfRange);
      EXPECT_EQ(log.last().library, "VTMSpaceObj10");
      EXPECT_EQ(log.last().cls, "CSpace");
      EXPECT_EQ(log.last().procedure, c.procedure);
    }
    // One error for each of the three bad numbers, and none from the two good ones.
    EXPECT_EQ(log.entries.size(), 3u);
  }
}

// The space passes on the errors of its six single records with their own
// names, and none of its wall, roof and partition rows.
TEST(Space, RelaysErrorsOfSingleRecordsOnly) {
  struct Case {
    const char* cls;
    bool relayed;
    std::function<bool(CSpace&, vb::BinaryFile&)> failingLoad;
  };
  const Case cases[] = {
      {"CSpaceStruct", true, [](CSpace& s, vb::BinaryFile& f) { return s.GetSpace().Load(f, 1); }},
      {"CFloorStruct", true, [](CSpace& s, vb::BinaryFile& f) { return s.GetFloor().Load(f, 1); }},
      {"CInfiltrationStruct", true, [](CSpace& s, vb::BinaryFile& f) { return s.GetInfiltration().Load(f, 1); }},
      {"CPeopleStruct", true, [](CSpace& s, vb::BinaryFile& f) { return s.GetPeople().Load(f, 1); }},
      {"CLightStruct", true, [](CSpace& s, vb::BinaryFile& f) { return s.GetLight().Load(f, 1); }},
      {"COtherLoadsStruct", true, [](CSpace& s, vb::BinaryFile& f) { return s.GetOtherLoads().Load(f, 1); }},
      {"CWallWindowStruct", false, [](CSpace& s, vb::BinaryFile& f) { return s.GetWall(3)->Load(f, 1); }},
      {"CRoofStruct", false, [](CSpace& s, vb::BinaryFile& f) { return s.GetRoof(2)->Load(f, 1); }},
      {"CPartitionStruct", false, [](CSpace& s, vb::BinaryFile& f) { return s.GetPartition(1)->Load(f, 1); }},
  };
  // Never opened, so each Load below fails with a bad file number before any record is read.
  vb::BinaryFile closed;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    CSpace space;
    ErrorLog log(space.OnError);
    EXPECT_FALSE(c.failingLoad(space, closed));
    // The load has failed here too, but the space stays silent: a caller who wants a row's errors
    // has to listen to the row itself.
    if (!c.relayed) {
      EXPECT_TRUE(log.empty());
      continue;
    }
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.last().error.Number, vb::err::BadFileNameOrNumber);
    EXPECT_EQ(log.last().library, "VTMSpaceObj10");
    EXPECT_EQ(log.last().cls, c.cls);
    EXPECT_EQ(log.last().procedure, "Load()");
  }

  CSpace space;
  // Both logs are attached before the bad call, so that the error can be seen in one and missed in
  // the other.
  ErrorLog spaceLog(space.OnError), rowLog(space.GetWall(2)->OnError);
  space.GetWall(2)->SetWindowType(3, 1);
  EXPECT_TRUE(spaceLog.empty());
  ASSERT_EQ(rowLog.entries.size(), 1u);
  EXPECT_EQ(rowLog.last().procedure, "WindowType [PropertyLet]");
  // 40000 does not fit the two bytes the field has on file, where the largest value is 32767, so
  // the setter reports it, and the space relays that error.
  space.GetSpace().SetAreaSpec(static_cast<AreaInputMode>(40000));
  ASSERT_EQ(spaceLog.entries.size(), 1u);
  EXPECT_EQ(spaceLog.last().cls, "CSpaceStruct");
  EXPECT_EQ(spaceLog.last().procedure, "AreaSpec [PropertyLet]");
}

TEST(Space, PeopleCountAndLightingWatts) {
  struct People {
    float floorArea;
    int16_t spec;
    float occupancy;
    float expected;
  };
  // With spec 1 or 2 the occupancy is floor area per person: 1000 / 200 = 5 and 1000 / 250 = 4.
  // With spec 0 it is the head count itself. A zero or negative area per person gives 0 people
  // instead of a division by zero or a negative count.
  for (const People& c : {People{1000, 1, 200, 5}, People{1000, 1, 0, 0}, People{1000, 0, 12, 12},
                          People{1000, 2, 250, 4}, People{1000, 1, -5, 0}}) {
    CSpace space;
    space.SetFloorArea(c.floorArea);
    space.GetPeople().SetSpec(c.spec);
    space.GetPeople().SetOccupancy(c.occupancy);
    EXPECT_EQ(space.NumPeople(), c.expected) << c.spec << " " << c.occupancy;
  }

  struct Light {
    int16_t spec;
    float watt;
    float expected;
  };
  // With spec 1 or 3 the entry is watts per unit of floor area: 1.5 x 1000 = 1500 and 2 x 1000 =
  // 2000. With spec 0 it is already the total, so 800 stays 800.
  for (const Light& c : {Light{1, 1.5f, 1500}, Light{0, 800, 800}, Light{3, 2, 2000}}) {
    CSpace space;
    space.SetFloorArea(1000);
    space.GetLight().SetOverheadSpec(c.spec);
    space.GetLight().SetOverheadWatt(c.watt);
    space.GetLight().SetBallastMult(1.2f);  // not applied
    EXPECT_EQ(space.LightingWatts(), c.expected) << c.spec;
  }

  CSpace huge;
  // Both results come to 6e38 (3e38 / 0.5 and 3e38 x 2), beyond the largest float of about 3.4e38.
  // The overflow is thrown to the caller instead of being returned as infinity.
  huge.SetFloorArea(3e38f);
  huge.GetPeople().SetSpec(1);
  huge.GetPeople().SetOccupancy(0.5f);
  huge.GetLight().SetOverheadSpec(1);
  huge.GetLight().SetOverheadWatt(2);
  EXPECT_THROW(huge.NumPeople(), vb::Error);
  EXPECT_THROW(huge.LightingWatts(), vb::Error);
}

TEST(Space, ExposureListsNameTheRowsInUse) {
  CSpace space;
  EXPECT_EQ(space.GetWallExposures().Count(), 0);
  EXPECT_EQ(space.GetRoofExposures().Count(), 0);

  space.GetWall(2)->SetExposure(9);
  space.GetWall(5)->SetExposure(16);
  space.GetWall(7)->SetExposure(-3);  // not in use
  space.GetRoof(4)->SetExposure(17);
  Corux232::CoruxList& walls = space.GetWallExposures();
  ASSERT_EQ(walls.Count(), 2);
  EXPECT_EQ(walls.Number(1), 2);  // row numbers, not exposure codes
  EXPECT_EQ(walls.Number(2), 5);
  Corux232::CoruxList& again = space.GetWallExposures();
  EXPECT_EQ(&again, &walls);
  // The second call hands out the same list, refilled: still 2 entries, not 4. A caller holding
  // the reference from an earlier call therefore sees the list change under it.
  EXPECT_EQ(again.Count(), 2);
  ASSERT_EQ(space.GetRoofExposures().Count(), 1);
  EXPECT_EQ(space.GetRoofExposures().Number(1), 4);
}

TEST(Space, ResetMakesTheSpaceNew) {
  CSpace space;
  space.SetIndex(7);
  space.SetName("Office");
  space.SetFloorArea(1000);

  // With false only the index is cleared and the name is kept; without an argument the name goes
  // back to the unnamed form as well. Neither touches values such as the floor area.
  space.Reset(false);
  EXPECT_EQ(space.Index(), 0);
  EXPECT_EQ(space.Name(), "Office" + std::string(18, ' '));

  space.SetIndex(7);
  space.Reset();
  EXPECT_EQ(space.Index(), 0);
  EXPECT_EQ(space.Name(), std::string(1, '\0') + std::string(23, ' '));
  EXPECT_EQ(space.FloorArea(), 1000.0f);
}

TEST(Space, IndexBeyond16BitsIsReportedAsOverflow) {
  CSpace space;
  ErrorLog log(space.OnError);
  space.SetIndex(40000);
  // The number is accepted when set and fails on reading, because 40000 is above the 16-bit limit
  // of 32767. The getter then returns 0, the same value as for an unsaved space, so only the error
  // tells the two apart.
  EXPECT_EQ(space.Index(), 0);
  EXPECT_EQ(log.last().error.Number, vb::err::Overflow);
  EXPECT_EQ(log.last().procedure, "Index [PropertyGet]");
}

// A space with a value in every field, the way an editor leaves it.
void FillSpace(CSpace& space) {
  TempDir dir;
  zelkor::test::WriteFileBytes(dir / "SPC.DAT", RandomBytes(RecordLength, 7));
  vb::BinaryFile file(dir / "SPC.DAT");
  // A failed ASSERT leaves this function only; the calling test goes on.
  ASSERT_TRUE(space.LoadRecord(file, 0));
  // The random bytes filled the name too, so a readable one is set after the load; set before, it
  // would be overwritten.
  space.SetName("Office");
}

TEST(Space, CloneCopiesValuesIntoANewUnsavedSpace) {
  CSpace source;
  FillSpace(source);
  source.SetIndex(4);
  source.SetFileName("/projects/p1/QRD41SPC.DAT");

  const std::unique_ptr<CSpace> clone = source.Clone();
  ASSERT_TRUE(clone);
  // The clone keeps the file name but not the record number 4, so it does not pass for the
  // source's stored record.
  EXPECT_EQ(clone->Index(), 0);
  EXPECT_FALSE(clone->m_bCloning);
  EXPECT_EQ(clone->FileName(), source.FileName());
  EXPECT_EQ(clone->Name(), "Copy of Office" + std::string(10, ' '));
  // Compared as bytes, because random bits can form a NaN, which is unequal even to itself.
  EXPECT_EQ(ValuesImage(*clone), ValuesImage(source));
  EXPECT_NE(&clone->GetPeople(), &source.GetPeople());
  EXPECT_NE(&clone->GetWallExposures(), &source.GetWallExposures());

  // The source's image is taken before the clone is edited; any sub-record the two still shared
  // would change it.
  const Bytes before = RecordImage(source);
  clone->GetPeople().SetOccupancy(12);
  clone->GetWall(3)->SetWindowType(1, 99);
  EXPECT_EQ(RecordImage(source), before);
  EXPECT_EQ(source.Index(), 4);
}

TEST(Space, CopyInstanceIsAnIndependentExactCopy) {
  CSpace source;
  FillSpace(source);
  source.SetIndex(7);

  const std::unique_ptr<CSpace> copy = source.CopyInstance();
  ASSERT_TRUE(copy);
  // Unlike Clone, this keeps the index and the name, so the copy stands for the same stored space.
  EXPECT_EQ(copy->Index(), 7);
  EXPECT_EQ(copy->Name(), source.Name());
  EXPECT_EQ(RecordImage(*copy), RecordImage(source));

  const Bytes before = RecordImage(source);
  copy->GetRoof(1)->SetGrossArea(123.5f);
  copy->SetName("Lobby");
  EXPECT_EQ(RecordImage(source), before);
  EXPECT_EQ(copy->GetRoof(1)->GrossArea(), 123.5f);
}

TEST(Space, CreateDefaultReadsRecordZero) {
  TempDir dir;
  CSpace space;
  ErrorLog log(space.OnError);
  space.SetFileName(dir / "SPC.DAT");
  space.SetIndex(5);
  // There is no file yet. The failure must leave the space as it was, which the index of 5 shows
  // below.
  EXPECT_FALSE(space.CreateDefault());
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().error.Number, vb::err::FileNotFound);
  EXPECT_EQ(log.last().cls, "CSpace");
  EXPECT_EQ(log.last().procedure, "CreateDefault()");
  EXPECT_EQ(space.Index(), 5);

  // Record 0, the program's default space, and behind it a record that must
  // not be read.
  VTMSpaceObj10::WriteDefaultSpaceRecord(dir / "default.dat");
  Bytes records = zelkor::test::FileBytes(dir / "default.dat");
  const Bytes behind = RandomBytes(RecordLength, 11);
  records.insert(records.end(), behind.begin(), behind.end());
  zelkor::test::WriteFileBytes(dir / "spc.dat", records);  // found without regard to case
  EXPECT_TRUE(space.CreateDefault()) << log.last().error.Description;
  EXPECT_EQ(space.Index(), 0);
  // Only the first 682 bytes are expected; the random record appended behind them must leave no
  // trace.
  EXPECT_EQ(RecordImage(space), Bytes(records.begin(), records.begin() + RecordLength));
}

// The default space must let the load calculation place an unconditioned
// neighbour (its two outdoor temperatures differ) and count entered loads in
// full, and it leaves the name to the first save.
TEST(DefaultSpace, RecordZeroIsAUsableNewSpace) {
  TempDir dir;
  const auto path = dir / "QRD41SPC.DAT";
  WriteDefaultSpaceRecord(path);
  // Exactly one record: creating the default writes nothing behind record 0.
  EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(RecordLength));

  CSpace space;
  space.SetFileName(path);
  ASSERT_TRUE(space.CreateDefault());
  EXPECT_EQ(space.Name()[0], '\0');
  for (int16_t n = 1; n <= CSpace::NumPartitions(); ++n) {
    const CPartitionStruct& partition = *space.GetPartition(n);
    EXPECT_GT(partition.MaxAmbient(), partition.MinAmbient());
    EXPECT_GE(partition.MaxSpaceTemp(), partition.MinSpaceTemp());
  }
  EXPECT_GT(space.GetFloor().MaxAmbient(), space.GetFloor().MinAmbient());
  EXPECT_EQ(space.GetLight().BallastMult(), 1.0f);
  EXPECT_EQ(space.NumPeople(), 0.0f);
  EXPECT_GE(space.FloorArea(), 1.0f) << "a floor area the zone form accepts";
  EXPECT_GE(space.GetPartition(1)->UValue(), 0.01f);
  EXPECT_GE(space.GetPartition(2)->UValue(), 0.01f);
  EXPECT_EQ(space.GetWallExposures().Count(), 0);
  EXPECT_EQ(space.GetRoofExposures().Count(), 0);

  // Its people and radiant fractions are those the zone form would store.
  const CPeopleStruct& people = space.GetPeople();
  // The result is tested before it is dereferenced, since a level without gains would give nothing
  // to point to.
  ASSERT_TRUE(ActivityLevelGains(people.ActLevel()));
  EXPECT_EQ(people.SensibleHeat(), ActivityLevelGains(people.ActLevel())->sensible);
  EXPECT_EQ(people.LatentHeat(), ActivityLevelGains(people.ActLevel())->latent);
  CSpace saved;
  saved.SetFileName(path);
  ASSERT_TRUE(saved.CreateDefault());
  // Works the fractions out anew on a second copy of the default. If they equal those of the
  // untouched copy, the stored defaults already agree with the calculation.
  WriteRadiantFractions(saved);
  EXPECT_EQ(saved.GetPeople().RadiantConvSplit(), people.RadiantConvSplit());
  EXPECT_EQ(saved.GetLight().OvhdRadConvSplit(), space.GetLight().OvhdRadConvSplit());
  EXPECT_EQ(saved.GetLight().TskLightRadConvSplit(), space.GetLight().TskLightRadConvSplit());
  EXPECT_EQ(saved.GetOtherLoads().ElecRadConvSplit(), space.GetOtherLoads().ElecRadConvSplit());
}

TEST(DefaultSpace, RewritingRecordZeroKeepsTheStoredSpaces) {
  TempDir dir;
  const auto path = dir / "SPC.DAT";
  const Bytes stored = RandomBytes(3 * RecordLength, 5);
  zelkor::test::WriteFileBytes(path, stored);
  WriteDefaultSpaceRecord(path);
  const Bytes after = FileBytes(path);
  // An unchanged size shows that the file was neither cut down to one record nor extended.
  ASSERT_EQ(after.size(), stored.size());
  // Record 0 is left out, as it is meant to change; records 1 and 2 must keep every byte.
  EXPECT_EQ(Bytes(after.begin() + RecordLength, after.end()), Bytes(stored.begin() + RecordLength, stored.end()));
}

}  // namespace
