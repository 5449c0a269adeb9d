// The record classes of a space: what each property stores, how failures are
// reported, and how a record is read, written and copied.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Bytes.h"
#include "VTMSpaceObj10/SpaceRecordClasses.h"
#include "support/ErrorLog.h"
#include "support/TempDir.h"
#include "vb/Record.h"

namespace {

using namespace VTMSpaceObj10;
using zelkor::test::BytesOf;
using zelkor::test::ErrorLog;
using zelkor::test::TempDir;

// Checks the record classes one at a time, without a database or a whole space. Values go in
// through setters, SetStruct, CopyConstruct or Load, and come back through getters or as the
// packed bytes that Image returns, which also show a change in a field the test does not name.
// Failures arrive through a record's OnError, where an ErrorLog collects them. Each test builds
// its own records, so the order of the tests does not matter.
template <class R>
std::vector<uint8_t> Image(const vb::RecordObject<R>& object) {
  return vb::Pack(object.GetStruct());
}

TEST(SpaceRecords, PackedLengths) {
  // These lengths fix where each part lies in a stored space. SpaceLimitsTest, for example,
  // reaches the gross area of wall 2 at 72 + 34 + 2 = 108, so a changed length would misread
  // existing data files.
  EXPECT_EQ(CSpaceStruct::PackedLength(), 72u);
  EXPECT_EQ(CWallWindowStruct::PackedLength(), 34u);
  EXPECT_EQ(CRoofStruct::PackedLength(), 24u);
  EXPECT_EQ(CPartitionStruct::PackedLength(), 26u);
  EXPECT_EQ(CFloorStruct::PackedLength(), 62u);
  EXPECT_EQ(CInfiltrationStruct::PackedLength(), 24u);
  EXPECT_EQ(CPeopleStruct::PackedLength(), 26u);
  EXPECT_EQ(CLightStruct::PackedLength(), 38u);
  EXPECT_EQ(COtherLoadsStruct::PackedLength(), 40u);
}

TEST(SpaceRecords, NameIsCutOrPaddedAndNeverSetIsNuls) {
  CSpaceStruct general;
  // A name never set is 24 NULs, not blanks, which keeps it distinct from one set to spaces.
  EXPECT_EQ(general.Name(), std::string(24, '\0'));
  const auto image = Image(general);
  EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.begin() + 24), std::vector<uint8_t>(24, 0));

  general.SetName("Office");
  // Six letters and 18 blanks fill the fixed 24 characters.
  EXPECT_EQ(general.Name(), "Office" + std::string(18, ' '));
  general.SetName("Conference room, north wing");  // 27 characters
  EXPECT_EQ(general.Name(), "Conference room, north w");
}

// Every window slot property accepts slots 1 and 2 only: anything else is
// reported under the property's own name, stores nothing and reads as 0.
TEST(SpaceRecords, WindowSlotsOutsideOneToTwoAreRejected) {
  struct Slot {
    const char* field;
    std::function<void(CWallWindowStruct&, int16_t, int16_t)> let;
    // The member pointers in the table take the wall as their first argument, so one loop can
    // drive all three properties.
    std::function<int16_t(const CWallWindowStruct&, int16_t)> get;
  };
  const Slot slots[] = {
      {"WindowType", &CWallWindowStruct::SetWindowType, &CWallWindowStruct::WindowType},
      {"WindowQty", &CWallWindowStruct::SetWindowQty, &CWallWindowStruct::WindowQty},
      {"WindowShade", &CWallWindowStruct::SetWindowShade, &CWallWindowStruct::WindowShade},
  };
  EXPECT_EQ(CWallWindowStruct::WindowBounds(), 2);
  for (const Slot& slot : slots) {
    SCOPED_TRACE(slot.field);
    CWallWindowStruct wall;
    ErrorLog log(wall.OnError);
    // Slot 2 is the upper bound and must still be accepted. The 7 also makes the image taken below
    // nonzero, so a rejected write that lands in a slot shows.
    slot.let(wall, 2, 7);
    ASSERT_TRUE(log.empty());
    EXPECT_EQ(slot.get(wall, 2), 7);
    const auto before = Image(wall);

    // 0 and 3 lie just outside the range on either side; -1 covers a negative subscript.
    for (int16_t bad : {0, 3, -1}) {
      slot.let(wall, bad, 5);
      ASSERT_EQ(log.entries.size(), 1u);
      EXPECT_EQ(log.last().error.Number, vb::err::SubscriptOutOfRange);
      EXPECT_EQ(log.last().library, "VTMSpaceObj10");
      EXPECT_EQ(log.last().cls, "CWallWindowStruct");
      EXPECT_EQ(log.last().procedure, std::string(slot.field) + " [PropertyLet]");
      EXPECT_EQ(Image(wall), before);

      EXPECT_EQ(slot.get(wall, bad), 0);
      EXPECT_EQ(log.last().procedure, std::string(slot.field) + " [PropertyGet]");
      // The getter has added a second entry, and the next bad slot again expects exactly one after
      // its setter.
      log.entries.clear();
    }
  }
}

// An area input mode is held in 16 bits: any value that fits is kept, even
// one that names no mode; one that does not fit is an overflow.
TEST(SpaceRecords, AreaInputModeKeepsAny16BitValueAndOverflowsBeyond) {
  CFloorStruct floor;
  CWallWindowStruct wall;
  ErrorLog floorLog(floor.OnError), wallLog(wall.OnError);

  for (int32_t kept : {1, 7, -1, 32767, -32768}) {
    floor.SetAreaSpec(static_cast<AreaInputMode>(kept));
    EXPECT_EQ(floor.AreaSpec(), kept);
  }
  EXPECT_TRUE(floorLog.empty());

  // A known mode replaces the -32768 left by the loop, so the check below can tell a kept value
  // from a reset one.
  floor.SetAreaSpec(AIM_DIMENSIONS);
  // 40000 is above 32767; cut to 16 bits it would become -25536 instead of being reported.
  floor.SetAreaSpec(static_cast<AreaInputMode>(40000));
  EXPECT_EQ(floor.AreaSpec(), AIM_DIMENSIONS);
  ASSERT_EQ(floorLog.entries.size(), 1u);
  EXPECT_EQ(floorLog.last().error.Number, vb::err::Overflow);
  EXPECT_EQ(floorLog.last().cls, "CFloorStruct");
  EXPECT_EQ(floorLog.last().procedure, "AreaSpec [PropertyLet]");

  wall.SetWallAreaSpec(static_cast<AreaInputMode>(-40000));
  EXPECT_EQ(wall.WallAreaSpec(), AIM_DIRECT);
  EXPECT_EQ(wallLog.last().procedure, "WallAreaSpec [PropertyLet]");
}

TEST(SpaceRecords, ValuesAreStoredAsGiven) {
  CWallWindowStruct wall;
  wall.SetWallAreaSpec(AIM_DIMENSIONS);
  wall.SetWallWidth(20);
  wall.SetWallHeight(10);
  // Multiplying would give 20 x 10 = 200.
  EXPECT_EQ(wall.GrossArea(), 0.0f);  // the record does not multiply

  CPeopleStruct people;
  people.SetOccupancy(-3);
  // A split above 1 and a negative head count are kept here; a space's own Save refuses an
  // occupancy of -5 in SpaceLimitsTest.
  people.SetRadiantConvSplit(1.7f);
  EXPECT_EQ(people.Occupancy(), -3.0f);
  EXPECT_EQ(people.RadiantConvSplit(), 1.7f);
}

TEST(SpaceRecords, GetStructSetStructAndCopyConstructCopy) {
  CLightStruct light;
  light.SetOverheadWatt(1.5f);
  LightRecord copy = light.GetStruct();
  copy.OverheadWatt = 9;
  EXPECT_EQ(light.OverheadWatt(), 1.5f);
  EXPECT_EQ(copy.OverheadWatt, 9.0f);

  LightRecord given{};
  given.TaskWatt = 40;
  light.SetStruct(given);
  given.TaskWatt = 80;
  EXPECT_EQ(light.TaskWatt(), 40.0f);
  // SetStruct replaces the whole record, so the 1.5 set earlier gives way to the zero in the given
  // one.
  EXPECT_EQ(light.OverheadWatt(), 0.0f);

  CLightStruct other;
  other.CopyConstruct(light);
  EXPECT_EQ(Image(other), Image(light));
  // Each side changes a different field after the copy, so shared storage would show in either
  // direction.
  other.SetTaskWatt(1);
  light.SetBallastMult(2);
  EXPECT_EQ(light.TaskWatt(), 40.0f);
  EXPECT_EQ(other.BallastMult(), 0.0f);
}

TEST(SpaceRecords, LoadAndSaveAtAPositionAdvanceTheFile) {
  TempDir dir;
  vb::BinaryFile file(dir / "SPC.DAT", vb::BinaryFile::Mode::CreateIfMissing);
  CPartitionStruct partition;
  partition.SetPartitionType(2);
  partition.SetArea(100);
  partition.SetUValue(0.35f);
  partition.SetMaxAmbient(95);

  // Positions count from 1: position 11 is byte offset 10, and the 26 bytes written leave the file
  // at 37.
  ASSERT_TRUE(partition.Save(file, 11));
  EXPECT_EQ(file.Position(), 11 + 26);
  // The bytes are read back by path, apart from this open file, so the write has to reach the disk
  // first.
  file.Flush();
  const auto bytes = zelkor::test::FileBytes(dir / "SPC.DAT");
  ASSERT_EQ(bytes.size(), 10u + 26);
  // Little-endian and without padding: 02 00 is type 2, 00 00 C8 42 is 100.0 and 33 33 B3 3E is
  // 0.35.
  const std::vector<uint8_t> head = {0x02, 0x00, 0x00, 0x00, 0xC8, 0x42, 0x33, 0x33, 0xB3, 0x3E};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 10, bytes.begin() + 20), head);

  CPartitionStruct back;
  ASSERT_TRUE(back.Load(file, 11));
  EXPECT_EQ(file.Position(), 11 + 26);
  EXPECT_EQ(Image(back), Image(partition));
}

TEST(SpaceRecords, FailedTransfersReportAndLeaveTheRecord) {
  TempDir dir;
  CPeopleStruct people;
  people.SetOccupancy(12);
  ErrorLog log(people.OnError);

  vb::BinaryFile closed;
  EXPECT_FALSE(people.Load(closed, 1));
  EXPECT_EQ(log.last().error.Number, vb::err::BadFileNameOrNumber);
  EXPECT_EQ(log.last().procedure, "Load()");
  EXPECT_FALSE(people.Save(closed, 1));
  EXPECT_EQ(log.last().procedure, "Save()");

  // A file that ends inside the record is a truncated file, not zeros.
  zelkor::test::WriteFileBytes(dir / "SPC.DAT", std::vector<uint8_t>(30, 0x11));
  vb::BinaryFile shortFile(dir / "SPC.DAT");
  // From position 11 only 20 of the 30 bytes remain, and the record needs 26.
  EXPECT_FALSE(people.Load(shortFile, 11));
  EXPECT_EQ(log.last().error.Number, vb::err::InputPastEndOfFile);
  EXPECT_EQ(log.last().cls, "CPeopleStruct");
  // The bytes that could be read must not reach the record, so the 12 set at the start survives.
  EXPECT_EQ(people.Occupancy(), 12.0f);
  EXPECT_EQ(log.entries.size(), 3u);
}

}  // namespace
