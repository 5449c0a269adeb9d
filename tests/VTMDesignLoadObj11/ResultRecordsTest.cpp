// The flat result records: their lengths and field places on file, and the
// few properties that convert, check an index or can fail.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "VTMDesignLoadObj11/results/ResultRecordClasses.h"
#include "support/ErrorLog.h"
#include "vb/Record.h"

namespace {

using namespace VTMDesignLoadObj11;
using zelkor::test::ErrorLog;

// The bytes come straight from memory, so they are in the machine's own byte order. The width
// follows the template argument: BytesOf<int16_t>(1) gives two bytes, while a bare BytesOf(1)
// would deduce int and give four. That is why the 16-bit fields below name their type.
template <class T>
std::vector<uint8_t> BytesOf(T value) {
  std::vector<uint8_t> bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

// One byte per character and no terminator, so the caller adds the padding: "AHU-1" plus 27 blanks
// makes the 32 bytes of the header's name.
std::vector<uint8_t> TextBytes(const std::string& text) { return {text.begin(), text.end()}; }

// Packed lengths have no alignment gaps: the header's 34 bytes are 32 of text and a 16-bit
// integer. The weather record's 2324 start with two tables of 12 x 24 four-byte values, 1152 bytes
// each.
TEST(ResultRecords, PackedLengths) {
  const struct {
    const char* record;
    std::size_t packed, expected;
  } lengths[] = {
      {"CCDXXFileHeader", CCDXXFileHeader::PackedLength(), 34},   {"CCWthr", CCWthr::PackedLength(), 2324},
      {"CCSSAir", CCSSAir::PackedLength(), 402},                  {"CCComponentLoads", CCComponentLoads::PackedLength(), 120},
      {"CCLoadDetails", CCLoadDetails::PackedLength(), 32},       {"CCSystemLoads", CCSystemLoads::PackedLength(), 128},
      {"CCHourlyAir", CCHourlyAir::PackedLength(), 36},           {"CCSysPsychro", CCSysPsychro::PackedLength(), 368},
      {"CCHourlyZone", CCHourlyZone::PackedLength(), 80},         {"CCTerminalSizing", CCTerminalSizing::PackedLength(), 80},
      {"CCSpace", CCSpace::PackedLength(), 94},                   {"CCWallLoads", CCWallLoads::PackedLength(), 106},
      {"CCRoofLoads", CCRoofLoads::PackedLength(), 46},
  };
  for (const auto& l : lengths) EXPECT_EQ(l.packed, l.expected) << l.record;
}

// Packs a fresh record after a single property was set. C cannot be deduced from a lambda passed
// as a std::function, so each case has to name the class, and the lambda's auto& then becomes that
// class.
template <class C>
std::vector<uint8_t> ImageAfter(const std::function<void(C&)>& set) {
  // The record has to start out as all zero bytes, because the offset test takes every non-zero
  // byte outside the expected field for a stray write.
  C record;
  set(record);
  return vb::Pack(record.GetStruct());
}

// A value written through its property lands at the byte offset the file
// format gives it, so fields out of order or of the wrong width show here.
TEST(ResultRecords, FieldsLandAtTheirFileOffsets) {
  // Each image is built together with the table, from a record of its own, so no case sees
  // another's value. A Boolean True is expected as FF FF, the 16-bit -1. In the weather tables the
  // month runs fastest, so a value stands at 4 x ((month - 1) + 12 x hour): DB(2, 0) at 4, DB(12,
  // 23) at 4 x 287, and WB(1, 1) at 48 behind the 1152 bytes of DB.
  const struct {
    const char* field;
    std::vector<uint8_t> image;
    // Counted from 0 within the packed record.
    std::size_t offset;
    // Its length also sets the width of the field that is compared and then blanked.
    // ResultingRoomRH is set as the whole number 55 but expected as the four bytes of 55.0f, since
    // the record holds a Single.
    std::vector<uint8_t> expected;
  } cases[] = {
      {"header SystemName", ImageAfter<CCDXXFileHeader>([](auto& r) { r.SetSystemName("AHU-1"); }), 0,
       TextBytes("AHU-1" + std::string(27, ' '))},
      {"header CalculationMethod", ImageAfter<CCDXXFileHeader>([](auto& r) { r.SetCalculationMethod(1); }), 32,
       BytesOf<int16_t>(1)},
      {"CoolCoilUsed", ImageAfter<CCSSAir>([](auto& r) { r.SetCoolCoilUsed(true); }), 0, {0xFF, 0xFF}},
      {"CoolCoilTot", ImageAfter<CCSSAir>([](auto& r) { r.SetCoolCoilTot(1.5f); }), 2, BytesOf(1.5f)},
      {"ResultingRH", ImageAfter<CCSSAir>([](auto& r) { r.SetResultingRH(45); }), 62, BytesOf<int16_t>(45)},
      {"MaxZoneTempDev", ImageAfter<CCSSAir>([](auto& r) { r.SetMaxZoneTempDev(2.5f); }), 66, BytesOf(2.5f)},
      {"HumidUsed", ImageAfter<CCSSAir>([](auto& r) { r.SetHumidUsed(true); }), 180, {0xFF, 0xFF}},
      {"SupplyFan2Used", ImageAfter<CCSSAir>([](auto& r) { r.SetSupplyFan2Used(true); }), 228, {0xFF, 0xFF}},
      {"ZoneSizingCFM(1)", ImageAfter<CCSSAir>([](auto& r) { r.SetZoneSizingCFM(1, 1200.0f); }), 306, BytesOf(1200.0f)},
      {"CriticalSpace(1)", ImageAfter<CCSSAir>([](auto& r) { r.SetCriticalSpace(1, "Core"); }), 358,
       TextBytes("Core" + std::string(20, ' '))},
      {"ReqdOACFM(1)", ImageAfter<CCSSAir>([](auto& r) { r.SetReqdOACFM(1, 750.0f); }), 386, BytesOf(750.0f)},
      {"VentDesCondition", ImageAfter<CCSSAir>([](auto& r) { r.SetVentDesCondition(1); }), 392, BytesOf<int16_t>(1)},
      {"ZoneHtgUsed", ImageAfter<CCSSAir>([](auto& r) { r.SetZoneHtgUsed(true); }), 400, {0xFF, 0xFF}},
      {"VentCO2", ImageAfter<CCSysPsychro>([](auto& r) { r.SetVentCO2(800.0f); }), 12, BytesOf(800.0f)},
      {"VentSens", ImageAfter<CCSysPsychro>([](auto& r) { r.SetVentSens(1500.0f); }), 16, BytesOf(1500.0f)},
      {"ReheatCoilSens", ImageAfter<CCSysPsychro>([](auto& r) { r.SetReheatCoilSens(1234.0f); }), 152, BytesOf(1234.0f)},
      {"SupplyFanDB", ImageAfter<CCSysPsychro>([](auto& r) { r.SetSupplyFanDB(57.0f); }), 156, BytesOf(57.0f)},
      {"ZoneLat", ImageAfter<CCSysPsychro>([](auto& r) { r.SetZoneLat(300.0f); }), 276, BytesOf(300.0f)},
      {"ReturnFanSens", ImageAfter<CCSysPsychro>([](auto& r) { r.SetReturnFanSens(99.0f); }), 364, BytesOf(99.0f)},
      {"component Hour", ImageAfter<CCComponentLoads>([](auto& r) { r.SetHour(15); }), 2, BytesOf<int16_t>(15)},
      {"TotPeople", ImageAfter<CCComponentLoads>([](auto& r) { r.SetTotPeople(37.5f); }), 92, BytesOf(37.5f)},
      {"CO2Generation", ImageAfter<CCComponentLoads>([](auto& r) { r.SetCO2Generation(0.3f); }), 116, BytesOf(0.3f)},
      {"CeilingArea", ImageAfter<CCLoadDetails>([](auto& r) { r.SetCeilingArea(10.0f); }), 28, BytesOf(10.0f)},
      {"system CoolCoilSens", ImageAfter<CCSystemLoads>([](auto& r) { r.SetCoolCoilSens(4.0f); }), 44, BytesOf(4.0f)},
      {"HumidLat", ImageAfter<CCSystemLoads>([](auto& r) { r.SetHumidLat(5.0f); }), 100, BytesOf(5.0f)},
      {"Supply2CFM", ImageAfter<CCSystemLoads>([](auto& r) { r.SetSupply2CFM(6.0f); }), 124, BytesOf(6.0f)},
      {"hourly TermHeat", ImageAfter<CCHourlyAir>([](auto& r) { r.SetTermHeat(200.0f); }), 24, BytesOf(200.0f)},
      {"hourly ZoneHeat", ImageAfter<CCHourlyAir>([](auto& r) { r.SetZoneHeat(500.0f); }), 28, BytesOf(500.0f)},
      {"zone RH", ImageAfter<CCHourlyZone>([](auto& r) { r.SetRH(50); }), 8, BytesOf<int16_t>(50)},
      {"zone CO2Level", ImageAfter<CCHourlyZone>([](auto& r) { r.SetCO2Level(600.0f); }), 10, BytesOf(600.0f)},
      {"zone OpMode", ImageAfter<CCHourlyZone>([](auto& r) { r.SetOpMode(ZoneOpMode::Deadband); }), 14,
       BytesOf<int16_t>(2)},
      {"zone SensLoad", ImageAfter<CCHourlyZone>([](auto& r) { r.SetSensLoad(10000.0f); }), 16, BytesOf(10000.0f)},
      {"HeatCoilCO2Level", ImageAfter<CCHourlyZone>([](auto& r) { r.SetHeatCoilCO2Level(900.0f); }), 76,
       BytesOf(900.0f)},
      {"space Multiplier", ImageAfter<CCSpace>([](auto& r) { r.SetMultiplier(3); }), 24, BytesOf<int16_t>(3)},
      {"ClgSensible", ImageAfter<CCSpace>([](auto& r) { r.SetClgSensible(5.0f); }), 26, BytesOf(5.0f)},
      {"HeatingLoad", ImageAfter<CCSpace>([](auto& r) { r.SetHeatingLoad(7.0f); }), 38, BytesOf(7.0f)},
      {"VentCFMPerson", ImageAfter<CCSpace>([](auto& r) { r.SetVentCFMPerson(15.0); }), 50, BytesOf(15.0)},
      {"VentPct", ImageAfter<CCSpace>([](auto& r) { r.SetVentPct(0.2); }), 74, BytesOf(0.2)},
      {"VentAirflow", ImageAfter<CCSpace>([](auto& r) { r.SetVentAirflow(240.0f); }), 90, BytesOf(240.0f)},
      {"wall Exposure", ImageAfter<CCWallLoads>([](auto& r) { r.SetExposure(5); }), 0, BytesOf<int16_t>(5)},
      {"WallArea", ImageAfter<CCWallLoads>([](auto& r) { r.SetWallArea(100.0f); }), 2, BytesOf(100.0f)},
      {"Window2UValue", ImageAfter<CCWallLoads>([](auto& r) { r.SetWindow2UValue(0.5f); }), 46, BytesOf(0.5f)},
      {"DoorGlassHtgTrans", ImageAfter<CCWallLoads>([](auto& r) { r.SetDoorGlassHtgTrans(-120.0f); }), 102,
       BytesOf(-120.0f)},
      {"ExposureAngle", ImageAfter<CCRoofLoads>([](auto& r) { r.SetExposureAngle(180.0f); }), 2, BytesOf(180.0f)},
      {"SkyHtgTrans", ImageAfter<CCRoofLoads>([](auto& r) { r.SetSkyHtgTrans(-30.0f); }), 42, BytesOf(-30.0f)},
      {"HeatingCoilHour", ImageAfter<CCTerminalSizing>([](auto& r) { r.SetHeatingCoilHour(6); }), 18,
       BytesOf<int16_t>(6)},
      {"CoolingCoilGPM", ImageAfter<CCTerminalSizing>([](auto& r) { r.SetCoolingCoilGPM(-1.0f); }), 28, BytesOf(-1.0f)},
      {"CoolingMonth", ImageAfter<CCTerminalSizing>([](auto& r) { r.SetCoolingMonth(7); }), 36, BytesOf<int16_t>(7)},
      {"ResultingRoomRH", ImageAfter<CCTerminalSizing>([](auto& r) { r.SetResultingRoomRH(55); }), 56, BytesOf(55.0f)},
      {"SpaceHtgGPM", ImageAfter<CCTerminalSizing>([](auto& r) { r.SetSpaceHtgGPM(3.0f); }), 64, BytesOf(3.0f)},
      {"FanMotorKW", ImageAfter<CCTerminalSizing>([](auto& r) { r.SetFanMotorKW(0.4f); }), 76, BytesOf(0.4f)},
      {"DB(2, 0)", ImageAfter<CCWthr>([](auto& r) { r.SetDB(2, 0, 90.0f); }), 4, BytesOf(90.0f)},
      {"DB(12, 23)", ImageAfter<CCWthr>([](auto& r) { r.SetDB(12, 23, 88.0f); }), 4 * 287, BytesOf(88.0f)},
      {"WB(1, 1)", ImageAfter<CCWthr>([](auto& r) { r.SetWB(1, 1, 70.0f); }), 1152 + 48, BytesOf(70.0f)},
      {"RhoHfgK", ImageAfter<CCWthr>([](auto& r) { r.SetRhoHfgK(4746.6f); }), 2316, BytesOf(4746.6f)},
      {"Altitude", ImageAfter<CCWthr>([](auto& r) { r.SetAltitude(5280.0f); }), 2320, BytesOf(5280.0f)},
  };
  for (const auto& c : cases) {
    // An assertion, because the iterators below would run past the end of a shorter image.
    // Equality is allowed for a record's last field: Altitude ends at 2320 + 4 = 2324, the whole
    // length.
    ASSERT_LE(c.offset + c.expected.size(), c.image.size()) << c.field;
    EXPECT_EQ(std::vector<uint8_t>(c.image.begin() + static_cast<std::ptrdiff_t>(c.offset),
                                   c.image.begin() + static_cast<std::ptrdiff_t>(c.offset + c.expected.size())),
              c.expected)
        << c.field;
    // With the field itself blanked, what remains must be zero throughout. This catches a setter
    // that writes too wide a value or changes a second field, which the comparison above would let
    // pass.
    std::vector<uint8_t> rest = c.image;
    std::fill_n(rest.begin() + static_cast<std::ptrdiff_t>(c.offset), c.expected.size(), uint8_t{0});
    EXPECT_EQ(rest, std::vector<uint8_t>(c.image.size(), 0)) << c.field << " touched other bytes";
  }
}

// A text property always answers the full width of its field. A set text is padded with blanks,
// whereas one never set reads as NULs, so a reader has to tell the two apart.
TEST(ResultRecords, TextsAreCutOrPaddedAndNeverSetIsNuls) {
  CCDXXFileHeader header;
  header.SetSystemName(std::string(40, 'S'));
  EXPECT_EQ(header.SystemName(), std::string(32, 'S'));

  CCSpace space;
  // The length counts in this comparison: an empty string would not equal 24 NULs.
  EXPECT_EQ(space.Name(), std::string(24, '\0'));
  space.SetName("Open office");
  EXPECT_EQ(space.Name(), "Open office" + std::string(13, ' '));

  CCSSAir summary;
  EXPECT_EQ(summary.CriticalSpace(0), std::string(24, '\0'));
  // 27 characters, of which the field keeps the first 24.
  summary.SetCriticalSpace(0, "Conference room, north wing");
  EXPECT_EQ(summary.CriticalSpace(0), "Conference room, north w");
  // The three characters cut off must not spill into the next condition's name, which directly
  // follows in the record.
  EXPECT_EQ(summary.CriticalSpace(1), std::string(24, '\0'));
}

// The per-condition fields take indexes 0 and 1 only: anything else is
// reported under the field's own name, reads 0 and stores nothing.
TEST(ResultRecords, VentilationConditionIndexesOutsideZeroToOneAreRejected) {
  CCSSAir summary;
  ErrorLog log(summary.OnError);
  // A valid write first, so that the comparison at the end also shows that the rejected calls
  // leave stored values alone.
  summary.SetZoneSizingCFM(0, 900.0f);

  EXPECT_EQ(summary.XFraction(2), 0.0f);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().error.Number, vb::err::SubscriptOutOfRange);
  EXPECT_EQ(log.last().library, "VTMDesignLoadObj11");
  EXPECT_EQ(log.last().cls, "CCSSAir");
  EXPECT_EQ(log.last().procedure, "XFraction [PropertyGet]");

  summary.SetReqdOACFM(-1, 5.0f);
  EXPECT_EQ(log.last().procedure, "ReqdOACFM [PropertyLet]");
  // A rejected index reads as an empty string, unlike a valid index never set, which reads as 24
  // NULs.
  EXPECT_EQ(summary.CriticalSpace(2), "");
  EXPECT_EQ(log.last().procedure, "CriticalSpace [PropertyGet]");
  // One entry for each rejected call, and none for the valid write.
  EXPECT_EQ(log.entries.size(), 3u);

  // Comparing whole images shows that the write at index -1 did not land in a field in front of
  // ReqdOACFM either.
  const auto image = vb::Pack(summary.GetStruct());
  CCSSAir expected;
  expected.SetZoneSizingCFM(0, 900.0f);
  EXPECT_EQ(image, vb::Pack(expected.GetStruct()));
}

// The room humidity is a whole percentage read from a Single: half rounds to
// the even neighbour, and a value beyond 16 bits is an overflow reading 0.
TEST(ResultRecords, ResultingRoomRHRoundsHalfToEven) {
  // 48.5 and 50.5 tell this rounding from half-up, which would give 49 and 51; 49.5 and 51.5 come
  // out the same either way.
  const struct {
    float stored;
    int16_t read;
  } cases[] = {{55.0f, 55}, {49.5f, 50}, {48.5f, 48}, {50.5f, 50}, {51.5f, 52}, {-0.4f, 0}};
  for (const auto& c : cases) {
    CCTerminalSizing terminal;
    // The value goes in through the raw record, so the fraction reaches the getter without passing
    // through the property's setter.
    ZoneSummaryRec record;
    record.ResultingRoomRH = c.stored;
    terminal.SetStruct(record);
    EXPECT_EQ(terminal.ResultingRoomRH(), c.read) << c.stored;
  }

  CCTerminalSizing terminal;
  ErrorLog log(terminal.OnError);
  ZoneSummaryRec record;
  // Above 32767, the largest 16-bit integer.
  record.ResultingRoomRH = 40000.0f;
  terminal.SetStruct(record);
  EXPECT_EQ(terminal.ResultingRoomRH(), 0);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.last().error.Number, vb::err::Overflow);
  EXPECT_EQ(log.last().procedure, "ResultingRoomRH [PropertyGet]");
}

// Dry-bulb reports a month or hour out of range through OnError; the
// wet-bulb read passes the error to its caller instead.
TEST(ResultRecords, WeatherHoursOutOfRange) {
  CCWthr weather;
  ErrorLog log(weather.OnError);
  const struct {
    // Each pair breaks one bound. Month and hour need checks of their own, because a flat index
    // can still fall inside the table: (13, 0) would give element 12, which is (1, 1), and (0, 5)
    // element 59, which is (12, 4).
    int16_t month, hour;
  } outside[] = {{13, 0}, {0, 5}, {1, 24}, {1, -1}};
  for (const auto& o : outside) {
    // Emptied for each pair, so that the count of one below belongs to this read alone.
    log.entries.clear();
    EXPECT_EQ(weather.DB(o.month, o.hour), 0.0f);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.last().error.Number, vb::err::SubscriptOutOfRange);
    EXPECT_EQ(log.last().procedure, "DB [PropertyGet]");
  }

  log.entries.clear();
  weather.SetDB(13, 0, 90.0f);
  weather.SetWB(1, 24, 70.0f);
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[0].procedure, "DB [PropertyLet]");
  EXPECT_EQ(log.entries[1].procedure, "WB [PropertyLet]");
  // Neither rejected write may leave a trace. Unchecked, DB at (13, 0) would overwrite (1, 1), and
  // WB at (1, 24) would land just behind its table.
  EXPECT_EQ(vb::Pack(weather.GetStruct()), std::vector<uint8_t>(2324, 0));

  log.entries.clear();
  // Caught by hand instead of with EXPECT_THROW, because the error's number is checked too.
  try {
    weather.WB(13, 0);
    FAIL() << "WB(13, 0) returned";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::SubscriptOutOfRange);
  }
  // The error reaches the caller only; it is not reported through OnError as well.
  EXPECT_TRUE(log.empty());
}

TEST(ResultRecords, OpModeKeepsAnySixteenBitValue) {
  CCHourlyZone zone;
  ErrorLog log(zone.OnError);
  // The number is stored as it stands, so a mode read from a file survives being written back.
  zone.SetOpMode(static_cast<ZoneOpMode>(7));
  EXPECT_EQ(static_cast<int32_t>(zone.OpMode()), 7);

  // 40000 does not fit the 16-bit field. The setter reports the overflow and stores nothing, so
  // the 7 set before is still read.
  zone.SetOpMode(static_cast<ZoneOpMode>(40000));
  EXPECT_EQ(static_cast<int32_t>(zone.OpMode()), 7);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.last().error.Number, vb::err::Overflow);
  EXPECT_EQ(log.last().procedure, "OpMode [PropertyLet]");
}

}  // namespace
