// The air system aggregate in memory: its records, its zone lists, its
// properties, its record mask and its file names.

#include <gtest/gtest.h>

#include <string>

#include "VTMSystemObj10/CAirSystem.h"
#include "support/ErrorLog.h"

namespace VTMSystemObj10 {
namespace {

using zelkor::test::ErrorLog;

// Exercises one in-memory CAirSystem per test, which the fixture builds afresh so that no state
// carries over between tests. The log attaches to the system's OnError and must therefore be
// declared after it. Tests change the system through its setters or the records it hands out, then
// read back both the values and the log. A zone getter that fails returns null and leaves a log
// entry, so the number and order of earlier calls decide which entry a check sees.
class AirSystem : public ::testing::Test {
 protected:
  CAirSystem system;
  ErrorLog errors{system.OnError};
};

TEST_F(AirSystem, ANewSystemHoldsItsRecordsAndNoZones) {
  EXPECT_EQ(system.Index(), 0);
  EXPECT_EQ(system.m_lCurMask, 1);
  EXPECT_FALSE(system.m_bCloning);
  // An unset name may be filled with NULs, as the zone name in the next test is, so the first
  // character is tested instead of the length.
  EXPECT_EQ(system.GetAirSystem().Name()[0], '\0');
  EXPECT_EQ(system.GetAirSystem().NumZones(), 0);
  EXPECT_TRUE(errors.empty());

  // The getters hand out the system's own objects.
  system.GetCoolSys().SetCoilBypass(0.1f);
  EXPECT_EQ(system.GetCoolSys().CoilBypass(), 0.1f);
  EXPECT_NE(&system.GetSupplyFan(), &system.GetReturnFan());
  EXPECT_NE(&system.GetPreheatCoil(), &system.GetPrecoolCoil());

  EXPECT_EQ(system.GetZoneData(1), nullptr);
  EXPECT_EQ(system.GetZoneSizing(0), nullptr);
  EXPECT_EQ(system.GetZoneTemperature(1), nullptr);
  // ASSERT stops the test here if entries are missing, because the lines below index into them.
  ASSERT_EQ(errors.entries.size(), 3u);
  EXPECT_EQ(errors.entries[0].error.Number, vb::err::InvalidProcedureCall);
  EXPECT_EQ(errors.entries[0].cls, "CAirSystem");
  EXPECT_EQ(errors.entries[0].procedure, "GetZoneData()");
  EXPECT_EQ(errors.entries[1].procedure, "GetZoneSizing()");
  EXPECT_EQ(errors.entries[2].procedure, "GetZoneTemperature()");
}

// Zones are numbered from 1. The count goes 3, 5, 2, 0, 2, -1, always through the header, and the
// system's lists must follow each change.
TEST_F(AirSystem, ZoneListsFollowTheHeadersZoneCount) {
  CCAirSystem& header = system.GetAirSystem();
  header.SetNumZones(3);
  ASSERT_EQ(header.NumZones(), 3);
  // The explicit length matters: std::string compares all 24 NULs, while a literal would end at
  // the first one.
  EXPECT_EQ(system.GetZoneData(1)->Name(), std::string(24, '\0'));  // a new record, never named
  EXPECT_EQ(system.GetZoneData(2)->Name(), "Zone 2");
  EXPECT_EQ(system.GetZoneData(3)->Name(), "Zone 3");

  // Added zones copy zone 1 as it is now; the others stay as they are.
  system.GetZoneData(1)->SetOccCoolSetpt(74.0f);
  system.GetZoneData(3)->SetOccCoolSetpt(76.0f);
  system.GetZoneSizing(2)->SetMaxCFM(800.0f);
  header.SetNumZones(5);
  // 74 comes from zone 1; copying the last zone, 3, would have given 76. The name is not copied
  // but made from the zone's own number.
  EXPECT_EQ(system.GetZoneData(5)->OccCoolSetpt(), 74.0f);
  EXPECT_EQ(system.GetZoneData(5)->Name(), "Zone 5");
  EXPECT_EQ(system.GetZoneData(3)->OccCoolSetpt(), 76.0f);
  EXPECT_EQ(system.GetZoneSizing(5)->MaxCFM(), 0.0f);  // new sizing entries start empty

  header.SetNumZones(2);
  EXPECT_EQ(header.NumZones(), 2);
  EXPECT_EQ(system.GetZoneSizing(2)->MaxCFM(), 800.0f);
  EXPECT_EQ(system.GetZoneTemperature(3), nullptr);
  // The lookup of zone 3 just failed and logged an error, which would spoil the empty-log check
  // after the resize to zero.
  errors.entries.clear();

  header.SetNumZones(0);
  EXPECT_EQ(header.NumZones(), 0);
  EXPECT_TRUE(errors.empty());

  header.SetNumZones(2);
  header.SetNumZones(-1);  // every zone goes, and the count says so
  EXPECT_EQ(header.NumZones(), 0);
  EXPECT_EQ(system.GetZoneData(1), nullptr);
  ASSERT_FALSE(errors.empty());
  // Entry 0 belongs to the resize; the failed GetZoneData call above comes later in the log.
  EXPECT_EQ(errors.entries[0].procedure, "ResizeZoneData()");
}

TEST_F(AirSystem, RecordErrorsComeOutOfTheSystemUnchanged) {
  // 70000 and -40000 lie outside the signed 16-bit range, -32768 to 32767, one on each side. The
  // entries must name the record's class, not CAirSystem.
  system.GetCoolSys().SetSupAirReset(SupplyAirTemp_Types(70000));
  system.GetAirSizing().SetSource(SizingSource_Types(-40000));
  ASSERT_EQ(errors.entries.size(), 2u);
  EXPECT_EQ(errors.entries[0].error.Number, vb::err::Overflow);
  EXPECT_EQ(errors.entries[0].cls, "CCCoolData");
  EXPECT_EQ(errors.entries[0].procedure, "SupAirReset [PropertyLet]");
  EXPECT_EQ(errors.entries[1].cls, "CCAirSizing");

  // Zone entries are held without subscription.
  system.GetAirSystem().SetNumZones(1);
  system.GetZoneData(1)->SetSpaceID(51, 3);
  system.GetZoneTemperature(1)->SetStatusHours(0, 1);
  // Still the two entries from above, so nothing raised by the zone records reached the log.
  EXPECT_EQ(errors.entries.size(), 2u);
}

TEST_F(AirSystem, WorkPathAlwaysEndsInASeparator) {
  // Taken from the platform, since the separator is a slash on POSIX and a backslash on Windows.
  const std::string sep(1, std::filesystem::path::preferred_separator);
  const struct {
    std::string given, stored;
  } cases[] = {{"/p/project", "/p/project" + sep}, {"/p/project" + sep, "/p/project" + sep}, {"", sep}};
  for (const auto& c : cases) {
    system.SetWorkPath(c.given);
    EXPECT_EQ(system.WorkPath(), c.stored) << c.given;
  }
}

// A bit in both arguments ends up set, because adding comes last. Bits above 24 are neither added
// nor removed: adding -1 to 0 gives 0x1FFFFFF, and removing -1 leaves bit 30 standing.
TEST_F(AirSystem, SetMaskRemovesThenAddsBitsZeroTo24) {
  const int32_t all = -1;
  const struct {
    int32_t before, add, remove, after;
  } cases[] = {
      {0, 1, 0, 1},
      {1, 0, 1, 0},
      {0, 1, 1, 1},
      {0, all, 0, 0x1FFFFFF},
      {1 << 30, 0, all, 1 << 30},
      {0x3FFFFF, static_cast<int32_t>(SysConstMask::CCM_SIMULATIONMASK), 1, 0x1FFFFFE},
  };
  for (const auto& c : cases) {
    system.m_lCurMask = c.before;
    system.SetMask(c.add, c.remove);
    // In the last row 0x3FFFFF holds bits 0 to 21. Bit 0 is removed and bits 22 to 24 come from
    // the added mask, giving 0x1FFFFFE.
    EXPECT_EQ(system.m_lCurMask, c.after) << c.before << " + " << c.add << " - " << c.remove;
  }
}

// Two digits are the minimum width, not the limit: 10 gives 0A, 256 gives 100. The index is 16
// bits wide, so -1 becomes FFFF. The results name carries D in place of the prefix's closing A.
TEST_F(AirSystem, FileNamesCarryTheIndexInHexadecimal) {
  system.SetFilePrefix("QRD41A");
  const struct {
    int16_t index;
    const char *data, *results;
  } cases[] = {
      {1, "QRD41A01.DAT", "QRD41D01.DAT"},     {9, "QRD41A09.DAT", "QRD41D09.DAT"},
      {10, "QRD41A0A.DAT", "QRD41D0A.DAT"},    {12, "QRD41A0C.DAT", "QRD41D0C.DAT"},
      {16, "QRD41A10.DAT", "QRD41D10.DAT"},    {255, "QRD41AFF.DAT", "QRD41DFF.DAT"},
      {256, "QRD41A100.DAT", "QRD41D100.DAT"}, {300, "QRD41A12C.DAT", "QRD41D12C.DAT"},
      {4095, "QRD41AFFF.DAT", "QRD41DFFF.DAT"}, {-1, "QRD41AFFFF.DAT", "QRD41DFFFF.DAT"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(system.MakeSysFileName(c.index), c.data) << c.index;
    EXPECT_EQ(system.MakeDLFileName(c.index), c.results) << c.index;
  }
  system.SetFilePrefix("abcA");  // used in its own letter case
  EXPECT_EQ(system.MakeSysFileName(10), "abcA0A.DAT");
  system.SetFilePrefix("");
  EXPECT_EQ(system.MakeSysFileName(10), "");
  EXPECT_EQ(system.MakeDLFileName(10), "");
}

TEST_F(AirSystem, ResetClearsTheIdentityNotTheContent) {
  system.SetWorkPath("/p");
  system.SetFilePrefix("QRD41A");
  system.SetDLFileName("/p/QRD41D01.DAT");
  system.SetDefFileName("QRD41A00.Dat");
  system.SetDesHasChanged(true);
  system.SetSimHasChanged(true);
  system.GetAirSystem().SetName("AHU-1");
  system.GetAirSystem().SetNumZones(2);
  system.m_lCurMask = 0x3FFFFF;

  // Must run before the full reset, while the values set above are still there to show that they
  // survive.
  system.Reset(false);
  EXPECT_EQ(system.DefFileName(), "QRD41A00.Dat");
  EXPECT_TRUE(system.DesHasChanged());
  EXPECT_EQ(system.GetAirSystem().Name(), "AHU-1");

  system.Reset();
  EXPECT_EQ(system.Index(), 0);
  EXPECT_EQ(system.DefFileName(), "");
  EXPECT_FALSE(system.DesHasChanged());
  EXPECT_FALSE(system.SimHasChanged());
  EXPECT_EQ(system.GetAirSystem().Name()[0], '\0');
  EXPECT_EQ(system.DLFileName(), "/p/QRD41D01.DAT");
  EXPECT_EQ(system.FilePrefix(), "QRD41A");
  EXPECT_EQ(system.m_lCurMask, 0x3FFFFF);
  // The header's name is cleared but its zone count stays, so Reset must not swap in a new header
  // record, whose count would be 0.
  EXPECT_EQ(system.GetAirSystem().NumZones(), 2);
}

}  // namespace
}  // namespace VTMSystemObj10
