// What the properties of the record classes store, return and report.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "RecordTestSupport.h"
#include "VTMSystemObj10/InputRecords.h"

namespace VTMSystemObj10 {
namespace {

using test::ErrorLog;
using test::PackedRecord;

// Probes the properties of the record classes at and beyond the limits of what they accept. Calls
// that must be refused sit in a table; Attempt runs each on a new object and hands back the
// reported errors with the bytes of the record, which one loop then judges. The other tests store
// accepted values, fixed texts, whole arrays and loaded records and read them back. Where a
// property converts or ignores what it is given, the record is read directly to see what was
// really stored.
bool AllZero(const std::vector<uint8_t>& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

// A call on a fresh object that must fail with one error and store nothing.
struct RefusedCall {
  const char* call;
  // Runs the call when the test asks for it, not when the table is built, and returns the errors
  // reported and the record's bytes afterwards.
  std::function<std::pair<std::vector<test::ReportedError>, std::vector<uint8_t>>()> run;
  int32_t number;
  const char* cls;
  // Property name and kind of access, compared letter for letter with the procedure in the
  // reported error.
  const char* label;
};

// C has to be named at the call, because it cannot be deduced from a lambda; this also fixes the
// type behind the lambda's auto parameter.
template <class C>
auto Attempt(std::function<void(C&)> call) {
  // Captures the call by value, since the returned function outlives the parameter.
  return [call] {
    C object;
    // Connected before the call so that no error is missed. Its list is copied into the result, as
    // object and log both end with this scope.
    ErrorLog log(object.OnError);
    call(object);
    return std::make_pair(log.errors, PackedRecord(object));
  };
}

std::vector<RefusedCall> RefusedCalls() {
  // Overflow is for values that do not fit a signed 16-bit field, so 40000 and -40000 are refused
  // as well as 70000. Subscript errors are for an index just outside an array, such as month 0 or
  // 13. The rows that read also check, inside the call, that a refused read returns false or zero.
  constexpr int32_t kOverflow = vb::err::Overflow, kSubscript = vb::err::SubscriptOutOfRange;
  return {
      {"SystemType 70000", Attempt<CCAirSystem>([](auto& o) { o.SetSystemType(System_Types(70000)); }), kOverflow,
       "CCAirSystem", "SystemType [PropertyLet]"},
      {"EquipClass -40000", Attempt<CCAirSystem>([](auto& o) { o.SetEquipClass(Equipment_Types(-40000)); }),
       kOverflow, "CCAirSystem", "EquipClass [PropertyLet]"},
      {"SupAirReset 70000", Attempt<CCCoolData>([](auto& o) { o.SetSupAirReset(SupplyAirTemp_Types(70000)); }),
       kOverflow, "CCCoolData", "SupAirReset [PropertyLet]"},
      {"DirectHeatType 70000", Attempt<CCHeatData>([](auto& o) { o.SetDirectHeatType(DirectHeatTypes(70000)); }),
       kOverflow, "CCHeatData", "DirectHeatType [PropertyLet]"},
      {"PerfUnits 40000", Attempt<CCFanData>([](auto& o) { o.SetPerfUnits(FanPerfUnits_Types(40000)); }), kOverflow,
       "CCFanData", "PerfUnits [PropertyLet]"},
      {"EconomizerType 70000",
       Attempt<CCEconomizerData>([](auto& o) { o.SetEconomizerType(EconomizerControl_Types(70000)); }), kOverflow,
       "CCEconomizerData", "EconomizerType [PropertyLet]"},
      {"FreeCoolingType 70000", Attempt<CCWCSystemData>([](auto& o) { o.SetFreeCoolingType(CoolingTypes(70000)); }),
       kOverflow, "CCWCSystemData", "FreeCoolingType [PropertyLet]"},
      {"VentType 70000", Attempt<CCOutdoorVent>([](auto& o) { o.SetVentType(VentilationControl_Types(70000)); }),
       kOverflow, "CCOutdoorVent", "VentType [PropertyLet]"},
      {"Schedule(0) Let", Attempt<CCCoolData>([](auto& o) { o.SetSchedule(Months(0), true); }), kSubscript,
       "CCCoolData", "Schedule [PropertyLet]"},
      {"Schedule(13) Get", Attempt<CCCoolData>([](auto& o) { EXPECT_FALSE(o.Schedule(Months(13))); }), kSubscript,
       "CCCoolData", "Schedule [PropertyGet]"},
      {"reclaim Schedule(0) Get", Attempt<CCVentReclaim>([](auto& o) { EXPECT_FALSE(o.Schedule(Months(0))); }),
       kSubscript, "CCVentReclaim", "Schedule [PropertyGet]"},
      {"HeatingUnit(13) Get", Attempt<CCZoneSchedule>([](auto& o) { EXPECT_FALSE(o.HeatingUnit(Months(13))); }),
       kSubscript, "CCZoneSchedule", "HeatingUnit [PropertyGet]"},
      {"KWValue(0) Let", Attempt<CCFanData>([](auto& o) { o.SetKWValue(0, 1.f); }), kSubscript, "CCFanData",
       "KWValue [PropertyLet]"},
      {"KWValue(12) Get", Attempt<CCFanData>([](auto& o) { EXPECT_EQ(o.KWValue(12), 0.f); }), kSubscript,
       "CCFanData", "KWValue [PropertyGet]"},
      {"cooling PLR1Coeff(3) Let", Attempt<CCCoolData>([](auto& o) { o.SetPLR1Coeff(3, 1.0); }), kSubscript,
       "CCCoolData", "PLR1Coeff [PropergyLet]"},
      {"heating PLR1Coeff(3) Let", Attempt<CCHeatData>([](auto& o) { o.SetPLR1Coeff(3, 1.0); }), kSubscript,
       "CCHeatData", "PLR1Coeff [PropergyLet]"},
      {"coil PLR1Coeff(3) Let", Attempt<CCCoilData>([](auto& o) { o.SetPLR1Coeff(3, 1.0); }), kSubscript,
       "CCCoilData", "PLR1Coeff [PropergyLet]"},
      {"PLR1Coeff(3) Get", Attempt<CCCoolData>([](auto& o) { EXPECT_EQ(o.PLR1Coeff(3), 0.0); }), kSubscript,
       "CCCoolData", "PLR1Coeff [PropertyGet]"},
      {"PLR2Coeff(3) Let", Attempt<CCCoolData>([](auto& o) { o.SetPLR2Coeff(3, 1.0); }), kSubscript, "CCCoolData",
       "PLR2Coeff [PropertyLet]"},
      {"EIR1Coeff(6) Let", Attempt<CCCoolData>([](auto& o) { o.SetEIR1Coeff(6, 1.0); }), kSubscript, "CCCoolData",
       "EIR1Coeff [PropertyLet]"},
      {"Cap2Coeff(6) Let", Attempt<CCHeatData>([](auto& o) { o.SetCap2Coeff(6, 1.0); }), kSubscript, "CCHeatData",
       "Cap2Coeff [PropertyLet]"},
      {"SpaceID(0) Get", Attempt<CCZoneData>([](auto& o) { EXPECT_EQ(o.SpaceID(0), 0); }), kSubscript, "CCZoneData",
       "SpaceID [PropertyGet]"},
      {"SpaceID(51) Let", Attempt<CCZoneData>([](auto& o) { o.SetSpaceID(51, 4); }), kSubscript, "CCZoneData",
       "SpaceID [PropertyLet]"},
      {"SpaceMultiplier(-1) Let", Attempt<CCZoneData>([](auto& o) { o.SetSpaceMultiplier(-1, 4); }), kSubscript,
       "CCZoneData", "SpaceMultiplier [PropertyLet]"},
      {"OutputFlags(36) Get", Attempt<CCAirSystem>([](auto& o) { EXPECT_EQ(o.OutputFlags(36), 0); }), kSubscript,
       "CCAirSystem", "OutputFlags [PropertyGet]"},
      {"OutputFlags(0) Let", Attempt<CCAirSystem>([](auto& o) { o.SetOutputFlags(0, 2); }), kSubscript,
       "CCAirSystem", "OutputFlags [PropertyLet]"},
  };
}

TEST(Properties, OutOfRangeCallsReportTheirLabelAndStoreNothing) {
  for (const RefusedCall& c : RefusedCalls()) {
    const auto [errors, record] = c.run();
    // Ends the whole test if a row has no error or several, because the checks that follow read
    // the first entry.
    ASSERT_EQ(errors.size(), 1u) << c.call;
    EXPECT_EQ(errors[0].error.Number, c.number) << c.call;
    EXPECT_EQ(errors[0].library, "VTMSystemObj10") << c.call;
    EXPECT_EQ(errors[0].cls, c.cls) << c.call;
    EXPECT_EQ(errors[0].procedure, c.label) << c.call;
    // A new object's record is all zeros, so any byte other than zero would mean that the refused
    // value was stored.
    EXPECT_TRUE(AllZero(record)) << c.call;
  }
}

TEST(Properties, InRangeValuesAreStoredWithoutAnyOtherCheck) {
  CCAirSystem header;
  CCCoolData cool;
  CCHeatData heat;
  CCFanData fan;
  CCSafetyFactor safety;
  ErrorLog headerLog(header.OnError), coolLog(cool.OnError), heatLog(heat.OnError), fanLog(fan.OnError);

  // Refused before and after the valid 99: the second refusal shows that a value already stored
  // survives. These two calls are the two errors expected in the header's log.
  header.SetSystemType(System_Types(70000));
  header.SetSystemType(System_Types(99));  // no member, still stored
  header.SetSystemType(System_Types(70000));
  EXPECT_EQ(static_cast<int>(header.SystemType()), 99);
  // 2 lies below the first member, 3, and is stored all the same; the limit is the width of the
  // field, not the list of members.
  heat.SetDirectHeatType(DirectHeatTypes(2));
  EXPECT_EQ(static_cast<int>(heat.DirectHeatType()), 2);
  heat.SetSource(HeatCoolSource_Types(-5));  // widened back with its sign
  EXPECT_EQ(static_cast<int>(heat.Source()), -5);
  fan.SetPerfUnits(FanPerfUnits_Types(5));
  EXPECT_EQ(static_cast<int>(fan.PerfUnits()), 5);
  // Index 5 is the last one allowed, next to the refused 6 in the table above. The same holds for
  // month 12 and for fan point 11.
  cool.SetEIR1Coeff(5, 0.25);
  cool.SetSchedule(Months::December, true);
  EXPECT_EQ(cool.EIR1Coeff(5), 0.25);
  EXPECT_TRUE(cool.Schedule(Months::December));
  heat.SetCap2Coeff(5, -3.0);
  EXPECT_EQ(heat.Cap2Coeff(5), -3.0);
  fan.SetKWValue(11, 1.f);
  EXPECT_EQ(fan.KWValue(11), 1.f);
  // A factor of 250 is kept as given; no range is applied to it.
  safety.SetSensible(250.f);
  EXPECT_EQ(safety.Sensible(), 250.f);

  EXPECT_EQ(headerLog.errors.size(), 2u);
  EXPECT_TRUE(coolLog.errors.empty());
  EXPECT_TRUE(heatLog.errors.empty());
  EXPECT_TRUE(fanLog.errors.empty());
}

TEST(Properties, FixedTextsAreCutPaddedAndTrimmed) {
  CCAirSystem header;
  CCZoneData zone;
  // The full width comes back, 32 characters for a system and 24 for a zone. Code that looks for
  // an unnamed record must test the first character, because the text is not empty.
  EXPECT_EQ(header.Name(), std::string(32, '\0'));  // never set: NULs, not trimmed
  EXPECT_EQ(zone.Name(), std::string(24, '\0'));

  header.SetName("A forty character air system name 1234567");
  EXPECT_EQ(header.Name(), "A forty character air system nam");
  header.SetName("  AHU-1  ");
  // Blanks are removed at both ends on reading, so those in front of the name are lost along with
  // the padding.
  EXPECT_EQ(header.Name(), "AHU-1");
  zone.SetName("A zone name of thirty chars...");
  EXPECT_EQ(zone.Name(), "A zone name of thirty ch");
}

TEST(Properties, MonthlyArraysTakeAWholeArrayAtTheirOwnIndices) {
  CCCoolData cool;
  ErrorLog log(cool.OnError);
  // All months start as True, so each month the array reaches can be seen to change and December
  // can be seen to stay.
  for (int m = 1; m <= 12; ++m) cool.SetSchedule(Months(m), true);

  // An array declared 0 to 11 sets months 1 to 11 and lacks month 12.
  cool.SetAllSchedules(VariantArray<bool>(0, std::vector<bool>(12, false)));
  for (int m = 1; m <= 11; ++m) EXPECT_FALSE(cool.Schedule(Months(m))) << m;
  EXPECT_TRUE(cool.Schedule(Months::December));
  // Elements are fetched by month number, so the missing element 12 is noticed only after months 1
  // to 11 were stored. A failed assignment of a whole array can thus leave the record partly
  // changed.
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(log.errors[0].error.Number, vb::err::SubscriptOutOfRange);
  EXPECT_EQ(log.errors[0].procedure, "AllSchedules [PropertyLet]");

  // Any nonzero number is True; an array 0 to 12 serves as well.
  std::vector<double> numbers(13, 0.0);
  // Would become False if it were rounded to a whole number before the test for zero.
  numbers[3] = 0.5;
  numbers[7] = -2;
  cool.SetAllSchedules(VariantArray<double>(0, numbers));
  const auto schedules = cool.AllSchedules();
  EXPECT_EQ(schedules.LBound(), 1);
  EXPECT_EQ(schedules.UBound(), 12);
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(static_cast<bool>(schedules(m)), m == 3 || m == 7) << m;
  // Whatever nonzero number came in, True is stored as -1; here the source was 0.5.
  EXPECT_EQ(schedules(3).raw, -1);
}

TEST(Properties, AWholeArrayReadAndWrittenBackLeavesTheRecordAsItWas) {
  CCVentReclaim reclaim;
  VentReclaimRecord stored{};
  // Reading the schedules as a plain bool and writing them back would turn this 1 into -1, and the
  // comparison of the bytes below would fail.
  stored.Schedule(2) = vb::Boolean::FromRaw(1);  // a stored value other than -1 stays
  stored.Schedule(5) = true;
  reclaim.SetStruct(stored);
  const auto before = PackedRecord(reclaim);
  reclaim.SetAllSchedules(reclaim.AllSchedules());
  EXPECT_EQ(PackedRecord(reclaim), before);

  CCZoneSchedule equipment;
  // Set in just one of the three monthly arrays of the record, so that writing an array back to
  // the wrong place would change the bytes.
  equipment.SetHeatingUnit(Months::March, true);
  const auto units = PackedRecord(equipment);
  equipment.SetHeatingUnits(equipment.HeatingUnits());
  equipment.SetReheatCoils(equipment.ReheatCoils());
  equipment.SetTermClgSchedules(equipment.TermClgSchedules());
  EXPECT_EQ(PackedRecord(equipment), units);
}

TEST(Properties, ZoneSpaceListsConvertRoundAndOverflow) {
  CCZoneData zone;
  ErrorLog log(zone.OnError);
  // Slot 50 gets a known value first, because the array that follows ends at element 49 and must
  // leave it alone.
  zone.SetSpaceID(50, 99);
  std::vector<double> ids(50);
  // Each element holds its own index plus 100, so a slot shows which element it was filled from:
  // 101 in slot 1 and 149 in slot 49.
  for (int i = 0; i < 50; ++i) ids[i] = i + 100;
  // Too large for a 16-bit slot, so reading it would give an overflow instead of the subscript
  // error expected below.
  ids[0] = 40000;  // element 0 lies outside the slots and is never read
  ids[2] = 2.5;    // halves round to the even neighbour
  ids[3] = 3.5;
  zone.SetAllSpaces(VariantArray<double>(0, ids));
  EXPECT_EQ(zone.SpaceID(1), 101);
  EXPECT_EQ(zone.SpaceID(2), 2);
  EXPECT_EQ(zone.SpaceID(3), 4);
  EXPECT_EQ(zone.SpaceID(49), 149);
  EXPECT_EQ(zone.SpaceID(50), 99);
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(log.errors[0].procedure, "AllSpaces [PropertyLet]");
  EXPECT_EQ(log.errors[0].error.Number, vb::err::SubscriptOutOfRange);

  std::vector<int32_t> multipliers(50, 2);
  multipliers[9] = 70000;  // slot 10 overflows: slots 1 to 9 keep their new values
  // The array now starts at 1, so vector position 9 is element 10. Slots are filled in order and
  // the first failure stops the rest, leaving slot 10 at 0.
  zone.SetAllMultipliers(VariantArray<int32_t>(1, multipliers));
  EXPECT_EQ(zone.SpaceMultiplier(9), 2);
  EXPECT_EQ(zone.SpaceMultiplier(10), 0);
  ASSERT_EQ(log.errors.size(), 2u);
  EXPECT_EQ(log.errors[1].procedure, "AllMultipliers [PropertyLet]");
  EXPECT_EQ(log.errors[1].error.Number, vb::err::Overflow);

  const auto spaces = zone.AllSpaces();
  EXPECT_EQ(spaces.LBound(), 1);
  EXPECT_EQ(spaces.UBound(), 50);
  EXPECT_EQ(spaces(50), 99);

  // The count is the record's own: the space list does not change it.
  zone.SetTotalSpacesInZone(3);
  EXPECT_EQ(zone.TotalSpacesInZone(), 3);
}

TEST(Properties, FixedValuePropertiesKeepALoadedValueUntilAssigned) {
  CCZoneSchedule equipment;
  ZoneScheduleRecord loaded{};
  // 8 is not what the property answers: the getter gives ST_CHILLED_WATER whatever the record
  // holds, so only GetStruct shows the loaded number.
  loaded.TermClgSource = 8;
  equipment.SetStruct(loaded);
  EXPECT_EQ(equipment.TermClgSource(), HeatCoolSource_Types::ST_CHILLED_WATER);
  EXPECT_EQ(equipment.GetStruct().TermClgSource, 8);  // saved back as the file held it
  equipment.SetTermClgSource(HeatCoolSource_Types::ST_HOT_WATER);
  // The value assigned is ignored too. ST_HOT_WATER is 7, but the setter writes the fixed 3.
  EXPECT_EQ(equipment.GetStruct().TermClgSource, 3);

  CCZoneData zone;
  ZoneDataRecord zoneRecord{};
  zoneRecord.AirRateSpec = 5;
  zone.SetStruct(zoneRecord);
  EXPECT_EQ(zone.AirRateSpec(), VentilationUnits_Types::VU_CFM);
  EXPECT_EQ(zone.GetStruct().AirRateSpec, 5);
  // VU_ACH is 5, the number already loaded. That the record then holds 1 shows that the setter
  // writes its fixed value and not its argument.
  zone.SetAirRateSpec(VentilationUnits_Types::VU_ACH);
  EXPECT_EQ(zone.GetStruct().AirRateSpec, 1);
}

TEST(Properties, AFlagReadsTrueForAnyNonzeroStoredValue) {
  CCRetPlenum plenum;
  RetPlenumRecord stored{};
  // SetFlags of the header is stricter: it counts a Used flag of 1 as not set, while the property
  // here reads it as True.
  stored.Used = vb::Boolean::FromRaw(1);
  plenum.SetStruct(stored);
  EXPECT_TRUE(plenum.Used());
  stored.Used = vb::Boolean::FromRaw(0);
  plenum.SetStruct(stored);
  EXPECT_FALSE(plenum.Used());
  plenum.SetUsed(true);
  // Assigning through the property writes the regular -1, which both ways of reading accept.
  EXPECT_EQ(plenum.GetStruct().Used.raw, -1);
}

}  // namespace
}  // namespace VTMSystemObj10
