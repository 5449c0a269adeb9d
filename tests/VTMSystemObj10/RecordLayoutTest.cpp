// Where each record and each field lies in the air system file.

#include <gtest/gtest.h>

#include <functional>

#include "VTMSystemObj10/InputRecords.h"
#include "RecordTestSupport.h"

namespace VTMSystemObj10 {
namespace {

using test::BytesOf;
using test::PackedRecord;

// These are packed lengths, which can differ from sizeof because the file has no alignment
// padding. CCDehumidData, for example, is 6 bytes long with a 4-byte float at offset 2. A changed
// length moves every record stored behind it.
TEST(RecordLayout, EveryRecordHasItsLengthOnFile) {
  const struct {
    const char* cls;
    std::size_t length, expected;
  } cases[] = {
      {"CCAirSystem", CCAirSystem::RecordLength(), 126},   {"CCCoolData", CCCoolData::RecordLength(), 326},
      {"CCHeatData", CCHeatData::RecordLength(), 324},     {"CCOutdoorVent", CCOutdoorVent::RecordLength(), 28},
      {"CCSupplyDuct", CCSupplyDuct::RecordLength(), 4},   {"CCRetPlenum", CCRetPlenum::RecordLength(), 8},
      {"CCFanData", CCFanData::RecordLength(), 60},        {"CCEconomizerData", CCEconomizerData::RecordLength(), 12},
      {"CCCoilData", CCCoilData::RecordLength(), 318},     {"CCHumidityData", CCHumidityData::RecordLength(), 14},
      {"CCDehumidData", CCDehumidData::RecordLength(), 6}, {"CCVentReclaim", CCVentReclaim::RecordLength(), 36},
      {"CCSafetyFactor", CCSafetyFactor::RecordLength(), 24}, {"CCZoneSchedule", CCZoneSchedule::RecordLength(), 80},
      {"CCWCSystemData", CCWCSystemData::RecordLength(), 26}, {"CCZoneData", CCZoneData::RecordLength(), 364},
  };
  for (const auto& c : cases) EXPECT_EQ(c.length, c.expected) << c.cls;
}

// Fans take three places and coils two, so a class length counts once for each place it fills.
// Zones are not in the table; they start where the water loop ends.
TEST(RecordLayout, RecordsFollowOneAnotherFromTheHeader) {
  // File order with each record's expected 1-based start position.
  const struct {
    const char* record;
    std::size_t length;
    int64_t start;
  } order[] = {
      {"header", CCAirSystem::RecordLength(), 1},         {"cooling", CCCoolData::RecordLength(), 127},
      {"heating", CCHeatData::RecordLength(), 453},       {"ventilation", CCOutdoorVent::RecordLength(), 777},
      {"supply duct", CCSupplyDuct::RecordLength(), 805}, {"return plenum", CCRetPlenum::RecordLength(), 809},
      {"supply fan", CCFanData::RecordLength(), 817},     {"return fan", CCFanData::RecordLength(), 877},
      {"supply fan 2", CCFanData::RecordLength(), 937},   {"economizer", CCEconomizerData::RecordLength(), 997},
      {"preheat", CCCoilData::RecordLength(), 1009},      {"precool", CCCoilData::RecordLength(), 1327},
      {"humidifier", CCHumidityData::RecordLength(), 1645}, {"dehumid", CCDehumidData::RecordLength(), 1659},
      {"reclaim", CCVentReclaim::RecordLength(), 1665},   {"safety", CCSafetyFactor::RecordLength(), 1701},
      {"zone schedule", CCZoneSchedule::RecordLength(), 1725}, {"water loop", CCWCSystemData::RecordLength(), 1805},
  };
  int64_t position = 1;
  // The start is checked before the length is added, so each row is compared with the sum of the
  // rows before it: 1 + 126 = 127 for cooling, then 127 + 326 = 453 for heating. One wrong length
  // therefore shows up from the next row onward.
  for (const auto& r : order) {
    EXPECT_EQ(position, r.start) << r.record;
    position += static_cast<int64_t>(r.length);
  }
  // The water loop starts at 1805 and is 26 bytes long, so the first byte behind it is 1831, which
  // FirstZonePosition must agree with.
  EXPECT_EQ(position, 1831);
  EXPECT_EQ(FirstZonePosition(), 1831);
  // Zones are numbered from 1 and are 364 bytes each, so zone 3 has two zones before it and starts
  // at 1831 + 728 = 2559.
  EXPECT_EQ(ZonePosition(3), 1831 + 2 * 364);
}

// One field set through its property lands at its offset, and nowhere else.
struct FieldCase {
  const char* field;
  // Hiding the record class behind a function that returns bytes lets cases for different classes
  // share one table. It runs when the test calls it, not when the table is built.
  std::function<std::vector<uint8_t>()> packAfterSet;
  // Offsets count from 0 within the record, unlike file positions, which count from 1.
  std::size_t offset;
  // The bytes expected at the offset. The test takes every other byte of the record to be zero, so
  // a case must change one field only.
  std::vector<uint8_t> bytes;
};

// C cannot be deduced from a generic lambda, so each case names it, as in After<CCFanData>. That
// also fixes the type the lambda's auto& stands for.
template <class C>
std::function<std::vector<uint8_t>()> After(std::function<void(C&)> set) {
  // The setter is captured by value because the returned function outlives this call; a reference
  // to the parameter would dangle.
  return [set] {
    // Each call starts from a new object, whose record is all zero, so whatever is not zero
    // afterwards came from the setter.
    C object;
    set(object);
    return PackedRecord(object);
  };
}

// A true flag is stored as a 16-bit -1, with all bits set, not as 1.
const std::vector<uint8_t> kTrue = {0xFF, 0xFF};

// A fixed text as stored: its characters padded with blanks to the length.
std::vector<uint8_t> TextBytes(const std::string& text, std::size_t length) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  // The blanks belong to a text that has been set; one never touched stays zero bytes. A text
  // longer than the length would be cut here.
  bytes.resize(length, ' ');
  return bytes;
}

// Cases favour the ends of records and arrays, where a wrong size shows. KWValue(11) at 56 ends
// the 60-byte fan record, and Cap2Coeff(5), an 8-byte double at 318, ends the 326-byte cooling
// record. The coil's schedule starts at 10 and takes twelve 2-byte flags, so CoilBypass follows at
// 34. OutputFlags(35) at 120 puts flag 1 at 120 - 34 * 2 = 52, right behind NumOutputs.
std::vector<FieldCase> FieldCases() {
  // Some values are picked for their width or sign: TowerID 70000 does not fit in 16 bits, and
  // -400 and -7 need the sign kept. Enumerations are stored as 16-bit numbers, and
  // ST_CHILLED_WATER and ST_HOT_WATER are both expected as 3. Where bytes are spelled out the low
  // byte comes first, so 0x0B, 0x00 is 11 and 0x00, 0x00, 0x80, 0x3F is 1.0f.
  return {
      {"CCAirSystem.Name", After<CCAirSystem>([](auto& o) { o.SetName("AHU"); }), 0, TextBytes("AHU", 32)},
      {"CCZoneData.Name", After<CCZoneData>([](auto& o) { o.SetName("Lobby"); }), 0, TextBytes("Lobby", 24)},
      {"CCAirSystem.SystemType", After<CCAirSystem>([](auto& o) { o.SetSystemType(System_Types::VAV); }), 34,
       BytesOf<int16_t>(8)},
      {"CCAirSystem.NumOutputs", After<CCAirSystem>([](auto& o) { o.SetNumOutputs(5); }), 50, BytesOf<int16_t>(5)},
      {"CCAirSystem.OutputFlags(35)", After<CCAirSystem>([](auto& o) { o.SetOutputFlags(35, 1002); }), 120,
       BytesOf<int16_t>(1002)},
      {"CCAirSystem.DurationOfOperation", After<CCAirSystem>([](auto& o) { o.SetDurationOfOperation(24); }), 124,
       BytesOf<int16_t>(24)},
      {"CCCoolData.Source", After<CCCoolData>([](auto& o) { o.SetSource(HeatCoolSource_Types::ST_CHILLED_WATER); }),
       24, BytesOf<int16_t>(3)},
      {"CCCoolData.CoilBypass", After<CCCoolData>([](auto& o) { o.SetCoilBypass(0.1f); }), 50, BytesOf(0.1f)},
      {"CCCoolData.DesignET", After<CCCoolData>([](auto& o) { o.SetDesignET(95.f); }), 60, BytesOf(95.f)},
      {"CCCoolData.Cap2Coeff(5)", After<CCCoolData>([](auto& o) { o.SetCap2Coeff(5, -1.5); }), 318, BytesOf(-1.5)},
      {"CCHeatData.Schedule(12)", After<CCHeatData>([](auto& o) { o.SetSchedule(Months::December, true); }), 48,
       kTrue},
      {"CCHeatData.DesignET", After<CCHeatData>([](auto& o) { o.SetDesignET(70.f); }), 50, BytesOf(70.f)},
      {"CCHeatData.DirectHeatType",
       After<CCHeatData>([](auto& o) { o.SetDirectHeatType(DirectHeatTypes::DHT_PROPANE); }), 310,
       BytesOf<int16_t>(6)},
      {"CCOutdoorVent.MinCO2", After<CCOutdoorVent>([](auto& o) { o.SetMinCO2(-400); }), 4, BytesOf<int32_t>(-400)},
      {"CCOutdoorVent.MinVentRate", After<CCOutdoorVent>([](auto& o) { o.SetMinVentRate(0.3f); }), 18,
       BytesOf(0.3f)},
      {"CCOutdoorVent.LeakRate", After<CCOutdoorVent>([](auto& o) { o.SetLeakRate(150); }), 26,
       BytesOf<int16_t>(150)},
      {"CCSupplyDuct.LeakRate", After<CCSupplyDuct>([](auto& o) { o.SetLeakRate(10); }), 2, BytesOf<int16_t>(10)},
      {"CCRetPlenum.LightGain", After<CCRetPlenum>([](auto& o) { o.SetLightGain(40); }), 6, BytesOf<int16_t>(40)},
      {"CCFanData.FanType", After<CCFanData>([](auto& o) { o.SetFanType(Fan_Types::UserDefined); }), 2, {0x0B, 0x00}},
      {"CCFanData.Configuration", After<CCFanData>([](auto& o) { o.SetConfiguration(FanConfig_Types::DrawThru); }),
       14, {0x01, 0x00}},
      {"CCFanData.KWValue(11)", After<CCFanData>([](auto& o) { o.SetKWValue(11, 1.0f); }), 56,
       {0x00, 0x00, 0x80, 0x3F}},
      {"CCEconomizerData.LoCutoff", After<CCEconomizerData>([](auto& o) { o.SetLoCutoff(45.f); }), 8, BytesOf(45.f)},
      {"CCCoilData.Source", After<CCCoilData>([](auto& o) { o.SetSource(HeatCoolSource_Types::ST_CHILLED_WATER); }),
       8, {0x03, 0x00}},
      {"CCCoilData.Schedule(1)", After<CCCoilData>([](auto& o) { o.SetSchedule(Months::January, true); }), 10, kTrue},
      {"CCCoilData.CoilBypass", After<CCCoilData>([](auto& o) { o.SetCoilBypass(0.05f); }), 34, BytesOf(0.05f)},
      {"CCCoilData.PerfModelType",
       After<CCCoilData>([](auto& o) { o.SetPerfModelType(PerformanceModelTypes::PMT_USED_DEFINED); }), 62,
       BytesOf<int16_t>(1)},
      {"CCCoilData.DirectHeatMiscElec", After<CCCoilData>([](auto& o) { o.SetDirectHeatMiscElec(2.f); }), 314,
       BytesOf(2.f)},
      {"CCHumidityData.Setpoint", After<CCHumidityData>([](auto& o) { o.SetSetpoint(0.3f); }), 2, BytesOf(0.3f)},
      {"CCHumidityData.DevicePower", After<CCHumidityData>([](auto& o) { o.SetDevicePower(4.f); }), 10, BytesOf(4.f)},
      {"CCDehumidData.Setpoint", After<CCDehumidData>([](auto& o) { o.SetSetpoint(0.6f); }), 2, BytesOf(0.6f)},
      {"CCVentReclaim.Schedule(12)", After<CCVentReclaim>([](auto& o) { o.SetSchedule(Months::December, true); }),
       34, kTrue},
      {"CCSafetyFactor.ZoneAirflowSafetyFactor",
       After<CCSafetyFactor>([](auto& o) { o.SetZoneAirflowSafetyFactor(0.1f); }), 20, BytesOf(0.1f)},
      {"CCZoneSchedule.TermClgSource",
       After<CCZoneSchedule>([](auto& o) { o.SetTermClgSource(HeatCoolSource_Types::ST_HOT_WATER); }), 52,
       BytesOf<int16_t>(3)},
      {"CCZoneSchedule.TstatSchedule", After<CCZoneSchedule>([](auto& o) { o.SetTstatSchedule(-7); }), 78,
       BytesOf<int16_t>(-7)},
      {"CCWCSystemData.TowerID", After<CCWCSystemData>([](auto& o) { o.SetTowerID(70000); }), 2,
       BytesOf<int32_t>(70000)},
      {"CCWCSystemData.HXApproach", After<CCWCSystemData>([](auto& o) { o.SetHXApproach(3.f); }), 22, BytesOf(3.f)},
      {"CCZoneData.SpaceID(1)", After<CCZoneData>([](auto& o) { o.SetSpaceID(1, 17); }), 24, BytesOf<int16_t>(17)},
      {"CCZoneData.SpaceMultiplier(50)", After<CCZoneData>([](auto& o) { o.SetSpaceMultiplier(50, 2); }), 222,
       BytesOf<int16_t>(2)},
      {"CCZoneData.TotalSpacesInZone", After<CCZoneData>([](auto& o) { o.SetTotalSpacesInZone(3); }), 224,
       BytesOf<int16_t>(3)},
      {"CCZoneData.AirRateSpec",
       After<CCZoneData>([](auto& o) { o.SetAirRateSpec(VentilationUnits_Types::VU_ACH); }), 252, BytesOf<int16_t>(1)},
      {"CCZoneData.TermType", After<CCZoneData>([](auto& o) { o.SetTermType(SupplyTerminal_Types::FanCoil); }), 286,
       BytesOf<int16_t>(11)},
      {"CCZoneData.DirectHeatMiscElec", After<CCZoneData>([](auto& o) { o.SetDirectHeatMiscElec(1.f); }), 360,
       BytesOf(1.f)},
  };
}

TEST(RecordLayout, FieldsLieAtTheirOffsets) {
  for (const FieldCase& c : FieldCases()) {
    const std::vector<uint8_t> packed = c.packAfterSet();
    // The expected record starts as zeros and receives only the case's own bytes, so the whole
    // comparison also catches a setter that writes to a neighbouring field.
    std::vector<uint8_t> expected(packed.size(), 0);
    // This has to be an assertion that ends the test, because the copy below would write past the
    // end of the vector if the offset did not fit.
    ASSERT_LE(c.offset + c.bytes.size(), expected.size()) << c.field;
    std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(c.offset));
    EXPECT_EQ(packed, expected) << c.field;
  }
}

}  // namespace
}  // namespace VTMSystemObj10
