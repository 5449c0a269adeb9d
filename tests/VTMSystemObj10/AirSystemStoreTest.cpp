// Air systems stored in a project: the index row and link rows, the air
// system file by record mask, templates, copies, deletion, the change flags
// of plants and buildings, and failures that must leave a stored system
// as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ElementStore/RangeText.h"
#include "ElementStore/RecordCheck.h"
#include "RecordTestSupport.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "support/ErrorLog.h"
#include "support/OpenProject.h"
#include "support/TempDir.h"
#include "units/UnitConverter.h"
#include "vb/Record.h"

namespace VTMSystemObj10 {
namespace {

namespace fs = std::filesystem;
using zelkor::test::ErrorLog;

// Takes air systems through a test project: made from its default system, filled, saved, loaded,
// copied, deleted, and made to fail on the way. A system lives in two places that must agree, its
// rows in the database (index, links, change flags) and a binary file named after its index, so
// the tests look at both. The record mask decides which groups of that file a save writes and a
// load reads. The later tests spoil single inputs, get them stored through TakeRecordsAsStored,
// and expect a fresh system to refuse them.
constexpr int32_t kHeader = static_cast<int32_t>(SysConstMask::CCM_HEADERMASK);
constexpr int32_t kInputs = static_cast<int32_t>(SysConstMask::CCM_INPUTMASK);
constexpr int32_t kSizing = static_cast<int32_t>(SysConstMask::CCM_SIZINGMASK);
constexpr int32_t kSimulation = static_cast<int32_t>(SysConstMask::CCM_SIMULATIONMASK);
// The lowest 22 bits. Bit 20, which loads the sizing, is among them, and bit 24, which loads the
// simulation results, is not, so a test that needs those widens the mask first.
constexpr int32_t kCallersMask = 0x3FFFFF;  // header, inputs and sizing

// Opened in binary mode so that no line ends are converted on the way. A file that cannot be
// opened gives an empty vector, not an error.
std::vector<uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A record of the given type whose bytes are all set, none of them 0 and no
// float or double among them infinite or NaN.
template <class R>
R Patterned(int seed) {
  std::vector<uint8_t> bytes(vb::PackedSize<R>());
  // The bytes run from 1 to 125: seed 1 gives 32, 39, 46 and so on. A top byte of at most 0x7D
  // keeps the exponent of a float or double from being all ones, which would make it infinite or
  // NaN.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(1 + (seed * 31 + i * 7) % 0x7D);
  R record{};
  vb::Unpack(record, bytes);
  return record;
}

// Every record of a system, packed, in a fixed order: what a copy or a
// round trip must reproduce.
std::vector<std::vector<uint8_t>> AllRecords(CAirSystem& s) {
  std::vector<std::vector<uint8_t>> records;
  // Tests pick records out of this list by position, counted from 0: 1 is the cooling, 18 the air
  // sizing, and 21 the first zone's data, right after the 21 fixed records. A record added in
  // between shifts them.
  const auto add = [&](const auto& record) { records.push_back(test::PackedRecord(record)); };
  add(s.GetAirSystem()); add(s.GetCoolSys()); add(s.GetHeatSys()); add(s.GetOutVent()); add(s.GetSupplyDuct());
  add(s.GetRetPlenum()); add(s.GetSupplyFan()); add(s.GetReturnFan()); add(s.GetSupplyFan2()); add(s.GetEconomizer());
  add(s.GetPreheatCoil()); add(s.GetPrecoolCoil()); add(s.GetHumidity()); add(s.GetDehumid()); add(s.GetVentReclaim());
  add(s.GetSafetyFactor()); add(s.GetZoneSchedule()); add(s.GetWCSystemData());
  add(s.GetAirSizing()); add(s.GetCoilSize()); add(s.GetUnmetLoads());
  // Zones and hourly series are taken by the system's own counts, so two systems that differ in
  // these give lists of different lengths and do not compare equal.
  for (int16_t k = 1; k <= s.GetAirSystem().NumZones(); ++k) {
    add(*s.GetZoneData(k));
    add(*s.GetZoneSizing(k));
    add(*s.GetZoneTemperature(k));
  }
  for (int32_t k = 1; k <= s.GetHourlySimData().Count(); ++k) add(*s.GetHourlySimData().Item(k));
  return records;
}

// Puts the inputs the store holds to the form's limits at values the form
// can make; the patterns stay in every other field.
void InputsAFormCanMake(CAirSystem& s) {
  s.GetAirSystem().SetSystemStartup(6);
  s.GetAirSystem().SetDurationOfOperation(12);
  s.GetCoolSys().SetSupAirSpec(SupplyAirSizing_Types::SupplyTemperature);
  s.GetCoolSys().SetSupAirVal(55);
  s.GetCoolSys().SetCoilBypass(0.1f);
  s.GetHeatSys().SetSupAirVal(100);
  // The curve points run from 0 at point 1 to 1 at point 11 in steps of a tenth. The pattern bytes
  // make finite numbers, but not ones within the limits of a fan.
  for (CCFanData* fan : {&s.GetSupplyFan(), &s.GetReturnFan(), &s.GetSupplyFan2()}) {
    fan->SetPerfUnits(FanPerfUnits_Types::BrakeHorsepower);
    fan->SetValue(5);
    fan->SetEfficiency(0.6f);
    for (int16_t k = 1; k <= 11; ++k) fan->SetKWValue(k, 0.1f * static_cast<float>(k - 1));
  }
  s.GetPreheatCoil().SetSetpoint(50);
  s.GetPrecoolCoil().SetSetpoint(60);
  s.GetRetPlenum().SetRoofGain(70);
  s.GetRetPlenum().SetLightGain(30);
  s.GetRetPlenum().SetWallGain(0);
  s.GetSafetyFactor().SetSensible(0.1f);
  s.GetSafetyFactor().SetLatent(0.1f);
  s.GetSafetyFactor().SetHeating(0.1f);
  // The type goes with the VAV box set for the zones below: a load or save refuses a terminal that
  // its system type does not have.
  s.GetAirSystem().SetSystemType(System_Types::VAV);
  for (CCCoolData* equipment : {&s.GetCoolSys()}) {
    equipment->SetSupAirReset(SupplyAirTemp_Types::ConstantTempFanOn);
    equipment->SetSource(HeatCoolSource_Types::ST_CHILLED_WATER);
  }
  s.GetHeatSys().SetSupAirReset(SupplyAirTemp_Types::ConstantTempFanOn);
  s.GetHeatSys().SetSource(HeatCoolSource_Types::ST_HOT_WATER);
  for (CCFanData* fan : {&s.GetSupplyFan(), &s.GetReturnFan(), &s.GetSupplyFan2()}) {
    fan->SetFanType(Fan_Types::BIAFWithVFD);
    fan->SetConfiguration(FanConfig_Types::DrawThru);
  }
  s.GetPreheatCoil().SetSource(HeatCoolSource_Types::ST_HOT_WATER);
  s.GetPrecoolCoil().SetSource(HeatCoolSource_Types::ST_CHILLED_WATER);
  s.GetOutVent().SetVentType(VentilationControl_Types::ConstantVentilationAirflow);
  s.GetEconomizer().SetEconomizerType(EconomizerControl_Types::IntegratedDryBulb);
  s.GetHumidity().SetSetpoint(0.3f);
  s.GetHumidity().SetDeviceType(HumidificationDevice_Types::SteamElectric);
  s.GetDehumid().SetSetpoint(0.6f);
  s.GetVentReclaim().SetReclaimType(VentilationReclaim_Types::SensibleOnly);
  s.GetVentReclaim().SetThermEff(0.7f);
  s.GetSupplyDuct().SetHeatGain(5);
  s.GetSupplyDuct().SetLeakRate(2);
  // The fields no form shows, at values a template holds.
  s.GetAirSystem().SetEquipClass(Equipment_Types::ET_CW_AHU);
  s.GetCoolSys().SetResetTemp(65);
  s.GetHeatSys().SetResetTemp(70);
  s.GetOutVent().SetSizingMethod(1);
  s.GetOutVent().SetLeakRate(1);
  s.GetOutVent().SetOutdoorCO2(400);
  s.GetEconomizer().SetUpCutoff(65);
  s.GetEconomizer().SetLoCutoff(-100);
  s.GetVentReclaim().SetDevPower(0.5f);
  s.GetPrecoolCoil().SetCoilBypass(0.1f);
  s.GetZoneSchedule().SetReheatSource(HeatCoolSource_Types::ST_HOT_WATER);
  s.GetZoneSchedule().SetHeatingSource(HeatCoolSource_Types::ST_HOT_WATER);
  s.GetAirSizing().SetSizingMethod(SizingMethod_Types::PeakZoneLoadCoincidentSpaces);
  s.GetAirSizing().SetCWDeltaT(12);
  s.GetAirSizing().SetHWDeltaT(20);
  for (int16_t k = 1; k <= s.GetAirSystem().NumZones(); ++k) {
    CCZoneData& zone = *s.GetZoneData(k);
    // All 50 slots, because FillEveryRecord puts a space in each of them and the multiplier of a
    // served space is checked.
    for (int16_t slot = 1; slot <= 50; ++slot) zone.SetSpaceMultiplier(slot, 1);
    zone.SetDiversityFactor(0.9f);
    zone.SetTstatRange(2);
    zone.SetExhaustAirRate(100);
    zone.SetExhaustFanKW(0.5f);
    zone.SetTermType(SupplyTerminal_Types::VAVBoxWithRH);
    zone.SetTermFanSpec(FanPerfUnits_Types::MotorInputKW);
    zone.SetTermFanVal(0.2f);
    zone.SetTermFanEff(0.5f);
    zone.SetHeatUnitType(SupplementalHeatUnit_Types::FanCoilRoomTstat);
    zone.SetHeatUnitFanSpec(FanPerfUnits_Types::MotorInputKW);
    zone.SetHeatUnitFanVal(0.1f);
    zone.SetHeatUnitFanEff(0.5f);
    zone.SetHeatUnitSupTemp(110);
    // Above the 55 °F supply air set at the top of this function. A supply that is not below a
    // zone's occupied cooling set point is refused.
    zone.SetOccCoolSetpt(75);
    zone.SetUnoccCoolSetpt(85);
    zone.SetOccHeatSetpt(70);
    zone.SetUnoccHeatSetpt(60);
    zone.SetTermSupTemp(95);
    zone.SetMinAirSpec(VentilationUnits_Types::VU_PERCENT_SUPPLY_AIR);
    zone.SetMinAirValue(30);
  }
}

// Fills every record with its own pattern: `zones` zones, `outputs` hourly
// series. References to spaces, schedules, a tower and a boiler are kept
// positive so that they are linked when the system is saved.
void FillEveryRecord(CAirSystem& s, int16_t zones, int16_t outputs) {
  int seed = 0;
  const auto fill = [&](auto& record) {
    // Each record gets a seed of its own, so a record written to or read from the place of another
    // shows up as a difference.
    record.SetStruct(Patterned<typename std::decay_t<decltype(record)>::RecordType>(++seed));
  };
  fill(s.GetAirSystem());
  // Filling the header has overwritten its counts, so they are put right before anything else. The
  // list of zones follows this count, and GetZoneData gives null beyond it, which the loop below
  // would dereference.
  s.GetAirSystem().SetNumZones(zones);
  s.GetAirSystem().SetNumOutputs(outputs);
  fill(s.GetCoolSys()); fill(s.GetHeatSys()); fill(s.GetOutVent()); fill(s.GetSupplyDuct()); fill(s.GetRetPlenum());
  fill(s.GetSupplyFan()); fill(s.GetReturnFan()); fill(s.GetSupplyFan2()); fill(s.GetEconomizer());
  fill(s.GetPreheatCoil()); fill(s.GetPrecoolCoil()); fill(s.GetHumidity()); fill(s.GetDehumid());
  fill(s.GetVentReclaim()); fill(s.GetSafetyFactor()); fill(s.GetZoneSchedule()); fill(s.GetWCSystemData());
  fill(s.GetAirSizing()); fill(s.GetCoilSize()); fill(s.GetUnmetLoads());
  for (int16_t k = 1; k <= zones; ++k) {
    fill(*s.GetZoneData(k));
    fill(*s.GetZoneSizing(k));
    fill(*s.GetZoneTemperature(k));
    CCZoneData& zone = *s.GetZoneData(k);
    // Zone 1 gets spaces 101 to 150, zone 2 gets 201 to 250. No space repeats and each number is
    // positive, so each one has its link row when the system is saved.
    for (int16_t slot = 1; slot <= 50; ++slot) zone.SetSpaceID(slot, static_cast<int16_t>(100 * k + slot));
    zone.SetTotalSpacesInZone(50);
  }
  // Emptied first, so that the list ends up with exactly the number of series the header was
  // given.
  s.GetHourlySimData().Clear();
  for (int16_t k = 1; k <= outputs; ++k) fill(*s.GetHourlySimData().Add());
  // Comes last, since the patterns would overwrite what it sets. The fields it does not touch keep
  // their patterns.
  InputsAFormCanMake(s);
}

// Each test gets an open project, one system prepared on it and a log of that system's errors. The
// log hears this one system only: a test that expects an error from another connects a log of its
// own.
class AirSystemStore : public ::testing::Test {
 protected:
  AirSystemStore() { Prepare(system); }

  // What a system needs before it can create, save or load: the database for its rows, the folder
  // and prefix that make up its file's name, the default system to start from, and the mask.
  void Prepare(CAirSystem& s) {
    s.SetDBHandle(project.db);
    s.SetWorkPath(project.Folder().string());
    s.SetFilePrefix("QRD41A");
    s.SetDefFileName("QRD41A00.Dat");
    s.SetMask(kCallersMask);
  }
  std::unique_ptr<CAirSystem> NewSystem() {
    auto s = std::make_unique<CAirSystem>();
    Prepare(*s);
    return s;
  }
  // A system made from the project's default air system and stored.
  std::unique_ptr<CAirSystem> StoredSystem(const std::string& name = "") {
    // Each call stores a further system under the first free index, so in a fresh project the
    // first is 1 and the second 2. An empty name is replaced by one made from the index. EXPECT is
    // used because the ASSERT macros work only in functions that return nothing.
    auto s = NewSystem();
    EXPECT_TRUE(s->CreateDefault());
    s->GetAirSystem().SetName(name);
    EXPECT_TRUE(s->Save());
    return s;
  }

  // Uses the naming of the fixture's system for any index. That holds for systems made by
  // NewSystem too, as they share the prefix.
  fs::path DataFile(int16_t index) const { return project.Folder() / system.MakeSysFileName(index); }
  void Execute(const std::string& sql, const dao::Params& params = {}) { project.db.Execute(sql, params); }
  int32_t Rows(const std::string& table, const std::string& where, const dao::Params& params = {}) {
    return project.Scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where, params).AsLong();
  }
  std::string StoredName(int id) {
    return project.Scalar("SELECT szName FROM AirSystemIndex WHERE nIndex = ?", {id}).AsString();
  }

  // The order of these three matters. The log connects to an event of the system, so it must be
  // built after it and destroyed before it, and the system is given the project's database.
  zelkor::test::OpenProject project;
  CAirSystem system;
  ErrorLog errors{system.OnError};
};

// ---- Index rows and names ----

TEST_F(AirSystemStore, ANewSystemTakesTheFirstFreeIndexAndADefaultName) {
  EXPECT_EQ(system.GetFreeIndex(), 1);
  ASSERT_TRUE(system.CreateDefault());
  // The blank name is replaced during the save, in the record as well as in the row, because the
  // index it is made from is known only then.
  system.GetAirSystem().SetName("");
  ASSERT_TRUE(system.Save());
  EXPECT_EQ(system.Index(), 1);
  EXPECT_EQ(system.GetAirSystem().Name(), "System 1");
  EXPECT_EQ(StoredName(1), "System 1");
  EXPECT_TRUE(fs::exists(DataFile(1)));

  Execute("INSERT INTO AirSystemIndex (nIndex, szName) VALUES (2, 'b'), (4, 'd')");
  // Rows 1, 2 and 4 are taken, so the gap at 3 is filled before 5 is used.
  EXPECT_EQ(system.GetFreeIndex(), 3);
  EXPECT_TRUE(errors.empty());
}

TEST_F(AirSystemStore, NamesAreCheckedAgainstOtherSystemsWithBoundValues) {
  // Pasted into a statement, the apostrophes would end the text early. Passed as a bound value,
  // the name is stored and compared as it is.
  auto a = StoredSystem("O'Brien's AHU");
  auto b = StoredSystem("RTU-2");
  ErrorLog bErrors(b->OnError);
  const auto fileBefore = FileBytes(DataFile(2));

  b->GetAirSystem().SetName("o'brien's ahu");  // taken by system 1, whatever the letter case
  b->GetCoolSys().SetSupAirVal(52.0f);
  // A name already taken is an answer and not an error: the save returns false without an event,
  // and the row, the file and the index stay as they were.
  EXPECT_FALSE(b->Save());
  EXPECT_TRUE(bErrors.empty());
  EXPECT_EQ(StoredName(2), "RTU-2");
  EXPECT_EQ(FileBytes(DataFile(2)), fileBefore);
  EXPECT_EQ(b->Index(), 2);

  // The search for the name must leave out the system's own row, or no system could change the
  // case of its letters.
  a->GetAirSystem().SetName("O'BRIEN'S AHU");  // its own name in other letters
  EXPECT_TRUE(a->Save());
  EXPECT_EQ(StoredName(1), "O'BRIEN'S AHU");
}

// ---- The file and the record mask ----

TEST_F(AirSystemStore, TheFileHoldsTheGroupsOfTheMaskForItsZones) {
  const struct {
    int16_t zones, outputs;
    int32_t mask;
    uintmax_t size;
  } cases[] = {
      {0, 0, kCallersMask, 5372},
      {1, 0, kCallersMask, 5372 + 426},
      {3, 0, kCallersMask, 5372 + 3 * 426},
      {3, 0, kHeader | kInputs, 1830 + 3 * 364},
      {2, 2, kCallersMask | kSimulation, 6686 + 2 * 468 + 2 * 35040},
  };
  // A zone takes 364 bytes with the inputs, 62 more with the sizing (426) and 42 more with the
  // simulation (468). Three zones under the callers' mask make 5372 + 1278 = 6650 bytes; two zones
  // with two hourly series make 6686 + 936 + 70080 = 77702.
  for (const auto& c : cases) {
    auto s = NewSystem();
    s->TakeRecordsAsStored();  // the layout, whatever the records hold
    s->SetMask(SysConstMask::CCM_MASKALL);
    FillEveryRecord(*s, c.zones, c.outputs);
    // The records are filled under the full mask, and the mask is narrowed only now, so that it
    // limits nothing but the save.
    s->m_lCurMask = c.mask;
    ASSERT_TRUE(s->Save(true)) << c.zones << " zones";
    EXPECT_EQ(fs::file_size(DataFile(static_cast<int16_t>(s->Index()))), c.size) << c.zones << " zones";
  }
}

TEST_F(AirSystemStore, EveryRecordComesBackAsSaved) {
  system.SetMask(SysConstMask::CCM_MASKALL);
  FillEveryRecord(system, 3, 2);
  ASSERT_TRUE(system.Save(true));  // as after a calculation: nothing is derived again
  const auto saved = AllRecords(system);

  auto loaded = NewSystem();
  loaded->SetMask(SysConstMask::CCM_MASKALL);
  ASSERT_TRUE(loaded->Load(1));
  // Compared byte by byte. The patterned bytes are never 0, so a field that the file lacks, or
  // that the load skips, cannot pass for a blank one.
  EXPECT_EQ(AllRecords(*loaded), saved);
  EXPECT_TRUE(errors.empty());
}

// A save of some groups writes them over the stored file: the groups the
// mask leaves out keep what was stored.
TEST_F(AirSystemStore, ASaveOfSomeGroupsKeepsTheOthers) {
  system.SetMask(SysConstMask::CCM_MASKALL);
  FillEveryRecord(system, 2, 1);
  ASSERT_TRUE(system.Save(true));
  const auto stored = AllRecords(system);

  // From here the header and the sizing are written and the inputs are not. The two changes below
  // exist in memory only until the save, which may bring just the second of them into the file.
  system.m_lCurMask = kHeader | kSizing;
  system.GetCoolSys().SetCoilBypass(0.5f);   // inputs: not in the mask
  system.GetAirSizing().SetStruct({.SizingMethod = 1});  // sizing: in it
  ASSERT_TRUE(system.Save(true));

  auto loaded = NewSystem();
  loaded->SetMask(SysConstMask::CCM_MASKALL);
  ASSERT_TRUE(loaded->Load(static_cast<int16_t>(system.Index())));
  // Position 1 is the cooling and 21 the first zone's data, both inputs that must equal the first
  // save. Position 18, the air sizing, must equal what the system holds now.
  const auto reloaded = AllRecords(*loaded);
  EXPECT_EQ(reloaded[1], stored[1]) << "the cooling inputs were lost";
  EXPECT_EQ(reloaded[21], stored[21]) << "zone 1 was lost";
  EXPECT_EQ(reloaded[18], test::PackedRecord(system.GetAirSizing())) << "the sizing was not written";
}

TEST_F(AirSystemStore, EachGroupOfTheMaskLoadsOnlyItsRecords) {
  system.SetMask(SysConstMask::CCM_MASKALL);
  FillEveryRecord(system, 2, 1);
  ASSERT_TRUE(system.Save(true));

  // One bit of a group is enough to load the group whole. The masks here set a single input,
  // sizing or simulation bit beside the header, and the records of the other groups must stay
  // blank.
  const struct {
    const char* what;
    int32_t mask;
    bool inputs, sizing, simulation;
  } cases[] = {
      {"header", kHeader, false, false, false},
      {"one input bit", kHeader | 2, true, false, false},
      {"one sizing bit", kHeader | (1 << 20), false, true, false},
      {"one simulation bit", kHeader | (1 << 24), false, false, true},
  };
  for (const auto& c : cases) {
    auto s = NewSystem();
    s->m_lCurMask = c.mask;
    ASSERT_TRUE(s->Load(1)) << c.what;
    EXPECT_EQ(s->GetAirSystem().NumZones(), 2) << c.what;  // the zone lists always follow the header
    EXPECT_EQ(test::PackedRecord(s->GetAirSystem()), test::PackedRecord(system.GetAirSystem())) << c.what;
    // Checks both directions: a record of a loaded group must equal the stored one, and a record
    // outside it must differ. The second works because the stored records are patterned and those
    // of a new system are not.
    const auto same = [&](const auto& mine, const auto& stored, bool loaded) {
      EXPECT_EQ(test::PackedRecord(mine) == test::PackedRecord(stored), loaded) << c.what;
    };
    same(s->GetCoolSys(), system.GetCoolSys(), c.inputs);
    same(*s->GetZoneData(2), *system.GetZoneData(2), c.inputs);
    same(s->GetAirSizing(), system.GetAirSizing(), c.sizing);
    same(*s->GetZoneSizing(2), *system.GetZoneSizing(2), c.sizing);
    same(s->GetCoilSize(), system.GetCoilSize(), c.sizing);
    same(*s->GetZoneTemperature(1), *system.GetZoneTemperature(1), c.simulation);
    same(s->GetUnmetLoads(), system.GetUnmetLoads(), c.simulation);
    EXPECT_EQ(s->GetHourlySimData().Count(), c.simulation ? 1 : 0) << c.what;
  }
}

// ---- Loading ----

TEST_F(AirSystemStore, LoadNeedsTheRowAndAWholeFile) {
  auto stored = StoredSystem("AHU-1");

  // No row: False, no event, nothing changed.
  std::filesystem::copy_file(DataFile(1), DataFile(5));
  system.GetAirSystem().SetName("Kept");
  // File 5 is a whole copy of a valid one, so the missing row is the only thing that can stop this
  // load. The row counts first: without it the file is not taken for a system.
  EXPECT_FALSE(system.Load(5));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(system.GetAirSystem().Name(), "Kept");
  EXPECT_EQ(system.Index(), 0);

  // A row without its file.
  Execute("INSERT INTO AirSystemIndex (nIndex, szName) VALUES (6, 'x')");
  // Here the row promises a system whose file is absent. Unlike a missing row this is an error,
  // raised once and naming Load as its place.
  EXPECT_FALSE(system.Load(6));
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.last().error.Number, vb::err::FileNotFound);
  EXPECT_EQ(errors.last().procedure, "Load()");

  // A file cut short inside its zones.
  fs::resize_file(DataFile(1), 2000);
  // With one zone the file has 5372 + 426 = 5798 bytes, so at 2000 the header is whole and the
  // reading runs out later.
  EXPECT_FALSE(system.Load(1));
  EXPECT_EQ(errors.last().error.Number, vb::err::InputPastEndOfFile);
  EXPECT_NE(errors.last().error.Description.find("QRD41A01.DAT"), std::string::npos);

  // An empty file, or one cut inside its header, is named so in one error:
  // not read as a header of zeros, whose system type no system has.
  for (const std::uintmax_t length : {0, 1, 125}) {
    SCOPED_TRACE(length);
    fs::resize_file(DataFile(1), length);
    // Emptied in each round, because exactly one error is expected for each length and the log
    // would otherwise go on growing.
    errors.entries.clear();
    EXPECT_FALSE(system.Load(1));
    ASSERT_EQ(errors.entries.size(), 1u) << errors.last().error.Description;
    EXPECT_EQ(errors.last().error.Number, vb::err::InputPastEndOfFile);
    const std::string& text = errors.last().error.Description;
    EXPECT_NE(text.find("QRD41A01.DAT"), std::string::npos) << text;
    EXPECT_NE(text.find(length == 0 ? "is empty" : "ends inside its header"), std::string::npos) << text;
    EXPECT_EQ(text.find("system type"), std::string::npos) << text;
  }

  // A mask without the header reads nothing.
  auto other = NewSystem();
  other->m_lCurMask = kInputs;
  EXPECT_FALSE(other->Load(1));
  EXPECT_EQ(other->Index(), 0);
}

TEST_F(AirSystemStore, ReferencesWithoutALinkRowAreDroppedOnLoad) {
  system.GetAirSystem().SetNumZones(2);
  InputsAFormCanMake(system);
  CCZoneData& zone2 = *system.GetZoneData(2);
  const int16_t spaces[] = {4, 9, 12};
  const int16_t multipliers[] = {2, 3, 5};
  // Zone 2 serves spaces 4, 9 and 12 with multipliers 2, 3 and 5. Once 9 is gone, 12 must move up
  // to slot 2 together with its 5, and slot 3 must be cleared, since the spaces in use are those
  // from slot 1 up to the total.
  for (int16_t j = 1; j <= 3; ++j) {
    zone2.SetSpaceID(j, spaces[j - 1]);
    zone2.SetSpaceMultiplier(j, multipliers[j - 1]);
  }
  system.GetZoneData(1)->SetSpaceID(1, 9);
  system.GetZoneSchedule().SetTstatSchedule(4);
  // Set after InputsAFormCanMake, which chooses a constant ventilation airflow. Only under
  // scheduled control is the ventilation schedule linked, and checked against its link when
  // loaded.
  system.GetOutVent().SetVentType(VentilationControl_Types::ScheduledControl);
  system.GetOutVent().SetSchedule(7);
  system.GetWCSystemData().SetTowerID(3);
  system.GetWCSystemData().SetBoilerID(8);
  ASSERT_TRUE(system.Save());

  // What the space, schedule and plant libraries do when they delete elements.
  Execute("DELETE FROM System_Space_Links WHERE Space_ID = 9");
  // Takes the link of the thermostat schedule alone, so that schedule 7 of the ventilation must
  // survive the load. In the same way the tower links go and the boiler link stays.
  Execute("DELETE FROM System_Schedule_Links WHERE Schedule_ID = 4");
  Execute("DELETE FROM System_Tower_Links");

  auto loaded = NewSystem();
  ASSERT_TRUE(loaded->Load(1));
  const CCZoneData& zone = *loaded->GetZoneData(2);
  EXPECT_EQ(zone.TotalSpacesInZone(), 2);
  EXPECT_EQ(zone.SpaceID(1), 4);
  EXPECT_EQ(zone.SpaceMultiplier(1), 2);
  EXPECT_EQ(zone.SpaceID(2), 12);
  EXPECT_EQ(zone.SpaceMultiplier(2), 5);
  EXPECT_EQ(zone.SpaceID(3), 0);
  EXPECT_EQ(zone.SpaceMultiplier(3), 0);
  EXPECT_EQ(loaded->GetZoneData(1)->TotalSpacesInZone(), 0);
  // Each space dropped is noted, by zone, for the caller to say before it saves.
  ASSERT_EQ(loaded->DroppedSpaces().size(), 2u);
  // In the order of the zones. Space 9 served both zones, so the one deleted link row gives two
  // entries.
  EXPECT_EQ(loaded->DroppedSpaces()[0].zone, 1);
  EXPECT_EQ(loaded->DroppedSpaces()[0].space, 9);
  EXPECT_EQ(loaded->DroppedSpaces()[1].zone, 2);
  EXPECT_EQ(loaded->DroppedSpaces()[1].space, 9);
  EXPECT_EQ(loaded->GetZoneSchedule().TstatSchedule(), 0);
  EXPECT_EQ(loaded->GetOutVent().Schedule(), 7);
  EXPECT_EQ(loaded->GetWCSystemData().TowerID(), 0);
  EXPECT_EQ(loaded->GetWCSystemData().BoilerID(), 8);

  // A schedule is checked only under scheduled ventilation control.
  loaded->GetOutVent().SetVentType(VentilationControl_Types::ConstantVentilationAirflow);
  loaded->GetOutVent().SetSchedule(9);
  ASSERT_TRUE(loaded->Save());
  // No schedule link is left at all, yet 9 must stay: under a constant airflow it has no link row
  // to be checked against.
  Execute("DELETE FROM System_Schedule_Links");
  ASSERT_TRUE(loaded->Load(1));
  EXPECT_EQ(loaded->GetOutVent().Schedule(), 9);
  EXPECT_TRUE(loaded->DroppedSpaces().empty());  // saved without them
}

TEST_F(AirSystemStore, ACloningLoadLeavesAnUnsavedSystem) {
  StoredSystem("AHU-1");
  // A load for cloning reads the records of system 1 but keeps index 0. With index 1 the next save
  // would write over the stored system instead of adding a new one.
  system.m_bCloning = true;
  ASSERT_TRUE(system.Load(1));
  EXPECT_EQ(system.Index(), 0);
}

// ---- Saving ----

TEST_F(AirSystemStore, SavingRewritesTheLinkRows) {
  system.TakeRecordsAsStored();  // the links, whatever the zones hold
  system.GetAirSystem().SetNumZones(2);
  CCZoneData& zone1 = *system.GetZoneData(1);
  zone1.SetSpaceID(1, 5);
  zone1.SetSpaceID(2, 5);  // the same space twice: one row
  zone1.SetSpaceID(4, 6);  // after an emptied slot: moves up with its multiplier
  zone1.SetSpaceMultiplier(4, 3);
  CCZoneData& zone2 = *system.GetZoneData(2);
  zone2.SetSpaceID(1, 7);
  // The thermostat and the ventilation use schedule 4 both, to show that the links are kept once
  // for each system and schedule, not once for each use.
  system.GetZoneSchedule().SetTstatSchedule(4);
  system.GetOutVent().SetVentType(VentilationControl_Types::ScheduledControl);
  system.GetOutVent().SetSchedule(4);  // the same schedule: one row
  ASSERT_TRUE(system.Save());

  // The calculation reads slots 1 to TotalSpacesInZone: every space must be there.
  EXPECT_EQ(zone1.TotalSpacesInZone(), 3);
  EXPECT_EQ(zone1.SpaceID(3), 6);
  EXPECT_EQ(zone1.SpaceMultiplier(3), 3);
  EXPECT_EQ(zone1.SpaceID(4), 0);
  EXPECT_EQ(zone1.SpaceMultiplier(4), 0);
  // Spaces 5 and 6 of zone 1 and space 7 of zone 2. In zone 1 the slots 5, 5, empty, 6 close up to
  // 5, 5, 6, so the total is 3 while only two rows are written for it.
  EXPECT_EQ(Rows("System_Space_Links", "System_ID = 1"), 3);
  EXPECT_EQ(Rows("System_Space_Links", "System_ID = 1 AND Space_ID = 6"), 1);
  EXPECT_EQ(Rows("System_Schedule_Links", "System_ID = 1 AND Schedule_ID = 4"), 1);
  EXPECT_EQ(Rows("System_Schedule_Links", "System_ID = 1"), 1);
  EXPECT_EQ(Rows("System_Tower_Links", "System_ID = 1"), 0);
  EXPECT_EQ(Rows("System_Boiler_Links", "System_ID = 1"), 0);

  // A schedule that is set but not used under this control gets no row, and the rows of the
  // earlier save must be gone.
  system.GetOutVent().SetVentType(VentilationControl_Types::ConstantVentilationAirflow);
  system.GetOutVent().SetSchedule(7);
  system.GetZoneSchedule().SetTstatSchedule(0);
  system.GetWCSystemData().SetTowerID(2);
  // Only a positive number refers to a boiler. Neither 0 nor -1 may leave a row behind.
  system.GetWCSystemData().SetBoilerID(-1);
  ASSERT_TRUE(system.Save());
  EXPECT_EQ(Rows("System_Schedule_Links", "System_ID = 1"), 0);
  EXPECT_EQ(Rows("System_Tower_Links", "System_ID = 1 AND Tower_ID = 2"), 1);
  EXPECT_EQ(Rows("System_Boiler_Links", "System_ID = 1"), 0);

  // Without the inputs in the mask the links stay as they are.
  system.GetWCSystemData().SetTowerID(0);
  system.m_lCurMask = kHeader | kSizing;
  ASSERT_TRUE(system.Save());
  EXPECT_EQ(Rows("System_Tower_Links", "System_ID = 1"), 1);
}

TEST_F(AirSystemStore, ChangedInputsDecideTheCoilsAndMakeResultsStale) {
  using Source = HeatCoolSource_Types;
  // Each case switches on one use of water or steam and names the coil flags that should follow.
  // Two cases choose a source or device without putting it to use, and these must leave the flags
  // clear.
  const struct {
    const char* what;
    std::function<void(CAirSystem&)> set;
    bool chilledWater, hotWater, steam;
  } cases[] = {
      {"nothing used", [](CAirSystem&) {}, false, false, false},
      {"chilled-water cooling",
       [](CAirSystem& s) {
         s.GetCoolSys().SetUsed(true);
         s.GetCoolSys().SetSource(Source::ST_CHILLED_WATER);
         s.GetCoolSys().SetSupAirVal(55);
         s.GetZoneData(1)->SetOccCoolSetpt(75);  // above the supply air, which cools it
       },
       true, false, false},
      {"chilled-water precool coil",
       [](CAirSystem& s) {
         s.GetPrecoolCoil().SetUsed(true);
         s.GetPrecoolCoil().SetSource(Source::ST_CHILLED_WATER);
       },
       true, false, false},
      {"hot-water central heating",
       [](CAirSystem& s) {
         s.GetHeatSys().SetUsed(true);
         s.GetHeatSys().SetSource(Source::ST_HOT_WATER);
       },
       false, true, false},
      {"steam preheat",
       [](CAirSystem& s) {
         s.GetPreheatCoil().SetUsed(true);
         s.GetPreheatCoil().SetSource(Source::ST_STEAM);
       },
       false, false, true},
      {"steam-heated pan humidifier",
       [](CAirSystem& s) {
         s.GetHumidity().SetUsed(true);
         s.GetHumidity().SetDeviceType(HumidificationDevice_Types::HeatedPanSteamHX);
       },
       false, false, true},
      {"unused hot-water pan humidifier",
       [](CAirSystem& s) { s.GetHumidity().SetDeviceType(HumidificationDevice_Types::HeatedPanHotWaterHX); }, false,
       false, false},
      {"hot-water reheat",
       [](CAirSystem& s) {
         s.GetZoneData(1)->SetReheatCoil(true);
         s.GetZoneSchedule().SetReheatSource(Source::ST_HOT_WATER);
       },
       false, true, false},
      {"steam heating source without heating units",
       [](CAirSystem& s) { s.GetZoneSchedule().SetHeatingSource(Source::ST_STEAM); }, false, false, false},
      {"steam heating units",
       [](CAirSystem& s) {
         s.GetZoneSchedule().SetHeatingSource(Source::ST_STEAM);
         s.GetZoneData(1)->SetHeatUnitType(SupplementalHeatUnit_Types::BaseboardRoomTstat);
       },
       false, false, true},
  };
  for (const auto& c : cases) {
    auto s = NewSystem();
    s->TakeRecordsAsStored();  // the coils, whatever the rest holds
    s->GetAirSystem().SetNumZones(1);
    s->GetAirSystem().SetSized(true);
    // Set beforehand so that the save has to clear them: the flags are worked out from the inputs
    // each time, not added to those already there.
    s->GetAirSystem().SetHWCoilsExists(true);
    s->GetAirSystem().SetSTMCoilsExists(true);
    c.set(*s);
    ErrorLog saveErrors(s->OnError);
    ASSERT_TRUE(s->Save()) << c.what << (saveErrors.empty() ? "" : ": " + saveErrors.last().error.Description);
    const CCAirSystem& h = s->GetAirSystem();
    EXPECT_EQ(h.CWCoilsExists(), c.chilledWater) << c.what;
    EXPECT_EQ(h.HWCoilsExists(), c.hotWater) << c.what;
    EXPECT_EQ(h.STMCoilsExists(), c.steam) << c.what;
    EXPECT_FALSE(h.Sized()) << c.what;
    const int id = s->Index();
    // The index row repeats the header's flags for readers that do not open the file, so it has to
    // change in the same save.
    EXPECT_EQ(project.Flag("AirSystemIndex", "bHWCoilsExist", id), c.hotWater) << c.what;
    EXPECT_FALSE(project.Flag("AirSystemIndex", "bSized", id)) << c.what;
    EXPECT_TRUE(project.Flag("AirSystemIndex", "bDesHasChanged", id)) << c.what;
    EXPECT_TRUE(project.Flag("AirSystemIndex", "bSimHasChanged", id)) << c.what;
  }
}

TEST_F(AirSystemStore, ASaveAfterACalculationKeepsItsResults) {
  ASSERT_TRUE(system.CreateDefault());  // one zone
  ASSERT_EQ(system.GetAirSystem().NumZones(), 1);
  // Marks the sizing as the program's own result. Only such values may be cleared later; the
  // second half of the test changes the source to show the difference.
  system.GetAirSizing().SetSource(SizingSource_Types::ProgramCalculated);
  system.GetAirSizing().SetCWDeltaT(12.0f);
  ASSERT_TRUE(system.Save());

  // What a calculation leaves behind.
  CCAirSystem& header = system.GetAirSystem();
  header.SetSized(true);
  header.SetNumOutputs(2);
  header.SetOutputFlags(1, 2);
  system.GetAirSizing().SetSupplyFan1CFM(4200.0f);
  system.GetZoneSizing(1)->SetMaxCFM(4200.0f);
  system.GetZoneSizing(1)->SetMinCFM(1260.0f);
  // The state after a calculation: results present and no change outstanding. Save(true) stores it
  // as it stands, whereas the plain Save further down takes the inputs as changed, clears the
  // results and sets the change flag again.
  system.SetDesHasChanged(false);
  system.SetSimHasChanged(false);
  ASSERT_TRUE(system.Save(true));
  EXPECT_TRUE(project.Flag("AirSystemIndex", "bSized", 1));
  EXPECT_FALSE(project.Flag("AirSystemIndex", "bDesHasChanged", 1));

  auto loaded = NewSystem();
  ASSERT_TRUE(loaded->Load(1));
  EXPECT_TRUE(loaded->GetAirSystem().Sized());
  EXPECT_EQ(loaded->GetAirSystem().OutputFlags(1), 2);
  EXPECT_EQ(loaded->GetAirSizing().SupplyFan1CFM(), 4200.0f);

  // Changed inputs make the calculated values stale: they are cleared, the
  // inputs of the sizing and the zones' minimum airflow stay.
  ASSERT_TRUE(loaded->Save());
  EXPECT_FALSE(loaded->GetAirSystem().Sized());
  EXPECT_EQ(loaded->GetAirSystem().OutputFlags(1), 0);
  EXPECT_EQ(loaded->GetAirSizing().SupplyFan1CFM(), 0.0f);
  EXPECT_TRUE(loaded->GetAirSizing().SDLSForPeakHour());
  EXPECT_EQ(loaded->GetAirSizing().CWDeltaT(), 12.0f);
  EXPECT_EQ(loaded->GetZoneSizing(1)->MaxCFM(), 0.0f);
  // The largest airflow is a result and goes back to 0. The least one, 1260, feeds the next
  // calculation and has to stay.
  EXPECT_EQ(loaded->GetZoneSizing(1)->MinCFM(), 1260.0f);
  EXPECT_TRUE(loaded->DesHasChanged());

  // Values the user entered (source 2) are never cleared.
  loaded->GetAirSizing().SetSource(SizingSource_Types::UserModified);
  loaded->GetAirSizing().SetSupplyFan1CFM(5000.0f);
  ASSERT_TRUE(loaded->Save());
  EXPECT_EQ(loaded->GetAirSizing().SupplyFan1CFM(), 5000.0f);
}

// ---- Change flags of plants and buildings ----

class AirSystemDependents : public AirSystemStore {
 protected:
  AirSystemDependents() {
    // Rows and links, whatever the system holds: a blank system has no type.
    system.TakeRecordsAsStored();
    // Plant 7 and building 9 hang on system 4, which the tests do not touch. They are there to
    // show that marking does not spread to the dependents of other systems.
    project.AddRows("PlantIndex", {2, 7});
    project.AddRows("BuildingIndex", {3, 5, 9});
    // System 1 serves plant 2 (of building 5) and building 3 directly.
    Execute("INSERT INTO Plant_System_Links (Plant_ID, System_ID) VALUES (2, 1), (7, 4)");
    Execute("INSERT INTO Building_Plant_Links (Building_ID, Plant_ID) VALUES (5, 2), (9, 7)");
    Execute("INSERT INTO Building_System_Links (Building_ID, System_ID) VALUES (3, 1)");
  }
  // Plant 2 carries two flags, one for the design and one for the simulation. Building 5 is
  // reached only through that plant and building 3 only by its direct link, so both ways are
  // checked.
  void ExpectMarked(bool marked) {
    EXPECT_EQ(project.Flag("PlantIndex", "bDesHasChanged", 2), marked);
    EXPECT_EQ(project.Flag("PlantIndex", "bSimHasChanged", 2), marked);
    EXPECT_EQ(project.Flag("BuildingIndex", "bHasChanged", 5), marked);
    EXPECT_EQ(project.Flag("BuildingIndex", "bHasChanged", 3), marked);
    EXPECT_FALSE(project.Flag("PlantIndex", "bDesHasChanged", 7));
    EXPECT_FALSE(project.Flag("BuildingIndex", "bHasChanged", 9));
  }
};

TEST_F(AirSystemDependents, SavingInputsMarksThePlantsAndBuildingsOfTheSystem) {
  // Without the inputs in the mask nothing that a plant or building depends on has changed, so the
  // save marks nothing. The same system saved with its inputs does.
  system.m_lCurMask = kHeader | kSizing;
  ASSERT_TRUE(system.Save());
  ExpectMarked(false);
  system.m_lCurMask = kCallersMask;
  ASSERT_TRUE(system.Save());
  ExpectMarked(true);
}

TEST_F(AirSystemDependents, AHandlerCanTakeTheMarkingOver) {
  int raised = 0;
  // The event passes its flag by reference. Setting it to true tells the save that the handler
  // sees to the dependents, and the built-in marking is skipped.
  vb::Connection handler = system.OnUpdateDependencies.Connect([&](bool& overrideDefault) {
    ++raised;
    overrideDefault = true;
  });
  ASSERT_TRUE(system.Save());
  EXPECT_EQ(raised, 1);
  ExpectMarked(false);
}

// ---- Failures leave the stored system as it was ----

TEST_F(AirSystemDependents, AFailedSaveKeepsTheStoredSystemAndItsFile) {
  auto stored = StoredSystem("AHU-1");
  // Stored before the failure, so that there is an old link row which the failing save rewrites
  // and which must be there again afterwards.
  stored->GetWCSystemData().SetTowerID(4);
  ASSERT_TRUE(stored->Save());
  const auto fileBefore = FileBytes(DataFile(1));
  ErrorLog storedErrors(stored->OnError);

  Execute("DROP TABLE PlantIndex");  // the marking fails after the rows were rewritten
  stored->GetAirSystem().SetName("AHU-1 renamed");
  stored->GetWCSystemData().SetTowerID(0);
  stored->GetCoolSys().SetSupAirVal(50.0f);
  EXPECT_FALSE(stored->Save());
  ASSERT_FALSE(storedErrors.empty());
  EXPECT_EQ(storedErrors.last().procedure, "UpdateDependencies()");
  // The index stays, since the system is still stored. The name, the link and every byte of the
  // file must be those of the last good save, with no temporary file left beside it.
  EXPECT_EQ(stored->Index(), 1);
  EXPECT_EQ(StoredName(1), "AHU-1");
  EXPECT_EQ(Rows("System_Tower_Links", "System_ID = 1 AND Tower_ID = 4"), 1);
  EXPECT_EQ(FileBytes(DataFile(1)), fileBefore);
  EXPECT_FALSE(fs::exists(DataFile(1).string() + ".tmp"));

  // Once the project is sound again a retry stores the same system.
  Execute("CREATE TABLE PlantIndex (nIndex INTEGER PRIMARY KEY, szName TEXT, bDesHasChanged BOOLEAN DEFAULT 0,"
          " bSimHasChanged BOOLEAN DEFAULT 0)");
  // The edits made before the failure are still in memory, so the retry needs no new input. It
  // updates row 1 and must not add a second one.
  ASSERT_TRUE(stored->Save());
  EXPECT_EQ(project.Count("AirSystemIndex"), 1);
  EXPECT_EQ(StoredName(1), "AHU-1 renamed");
  auto loaded = NewSystem();
  ASSERT_TRUE(loaded->Load(1));
  EXPECT_EQ(loaded->GetCoolSys().SupAirVal(), 50.0f);
}

TEST_F(AirSystemDependents, AFailedSaveOfANewSystemLeavesItNew) {
  // The marking of buildings needs this table, so the save fails after the system has been given
  // its row.
  Execute("DROP TABLE BuildingIndex");
  EXPECT_FALSE(system.Save());
  // The index must be taken back with the row. Were it kept, the next save would look for a row
  // that is not there and change nothing.
  EXPECT_EQ(system.Index(), 0);
  EXPECT_EQ(system.GetAirSystem().Name()[0], '\0');  // not named after an index it never got
  EXPECT_EQ(project.Count("AirSystemIndex"), 0);
  EXPECT_FALSE(fs::exists(DataFile(1)));

  Execute("CREATE TABLE BuildingIndex (nIndex INTEGER PRIMARY KEY, szName TEXT, bHasChanged BOOLEAN DEFAULT 0)");
  ASSERT_TRUE(system.Save());
  EXPECT_EQ(system.Index(), 1);
  EXPECT_EQ(project.Count("AirSystemIndex"), 1);
  EXPECT_EQ(StoredName(1), "System 1");
}

TEST_F(AirSystemStore, AStoredSystemWithoutItsFileIsNotSaved) {
  auto stored = StoredSystem("AHU-1");
  ErrorLog storedErrors(stored->OnError);
  // Only the file goes; the row stays. The save has to report this instead of writing a fresh file
  // in its place.
  fs::remove(DataFile(1));
  EXPECT_FALSE(stored->Save());
  ASSERT_EQ(storedErrors.entries.size(), 1u);
  EXPECT_EQ(storedErrors.last().error.Number, vb::err::FileNotFound);
  EXPECT_EQ(storedErrors.last().procedure, "Save()");
  EXPECT_EQ(stored->Index(), 1);  // a retry must not store it a second time
  EXPECT_EQ(project.Count("AirSystemIndex"), 1);
}

TEST_F(AirSystemStore, ASaveOfAVanishedRowChangesNothing) {
  auto stored = StoredSystem("AHU-1");
  ErrorLog storedErrors(stored->OnError);
  // The row disappears while the system still holds index 1. The save then returns false without
  // an event, and does not bring the row back or store the system under a new index.
  Execute("DELETE FROM AirSystemIndex");
  EXPECT_FALSE(stored->Save());
  EXPECT_TRUE(storedErrors.empty());
  EXPECT_EQ(stored->Index(), 1);
  EXPECT_EQ(project.Count("AirSystemIndex"), 0);

  auto other = NewSystem();
  other->m_lCurMask = kInputs;  // no header
  EXPECT_FALSE(other->Save());
  EXPECT_EQ(project.Count("AirSystemIndex"), 0);
}

// ---- Templates ----

TEST_F(AirSystemStore, CreateDefaultReadsTheTemplateIntoAnUnsavedSystem) {
  system.SetWorkPath(ZELKOR_PROG_DIR);
  system.SetDefFileName("QRD41A08.RO");
  // Set so that CreateDefault has something to clear: a system fresh from a template counts as
  // unchanged.
  system.SetDesHasChanged(true);
  system.m_lCurMask = kHeader;  // a template is read whole whatever the mask
  ASSERT_TRUE(system.CreateDefault());
  EXPECT_EQ(system.Index(), 0);
  EXPECT_FALSE(system.DesHasChanged());
  EXPECT_EQ(system.GetAirSystem().SystemType(), System_Types::VAV);
  EXPECT_EQ(system.GetAirSystem().NumZones(), 1);
  EXPECT_TRUE(system.GetZoneData(1)->ReheatCoil());
  EXPECT_EQ(system.GetAirSizing().CWDeltaT(), 12.0f);

  // The work path is both where the template is read and where the system's file is written, so it
  // goes back to the project before the save.
  system.SetWorkPath(project.Folder().string());
  system.m_lCurMask = kCallersMask;
  ASSERT_TRUE(system.Save());
  auto loaded = NewSystem();
  ASSERT_TRUE(loaded->Load(1));
  EXPECT_EQ(loaded->GetAirSystem().SystemType(), System_Types::VAV);
  EXPECT_EQ(loaded->GetAirSystem().Name(), "System 1");
  EXPECT_TRUE(errors.empty());
}

TEST_F(AirSystemStore, ATemplateSetsTheZoneCount) {
  zelkor::test::TempDir folder;
  {
    CAirSystem threeZones;
    // Zones take their count from the header, so it is set before zone 3 can be used. A template
    // needs neither a database nor an index, only the path it is written to.
    threeZones.GetAirSystem().SetNumZones(3);
    threeZones.GetZoneSizing(3)->SetMinCFM(300.0f);
    threeZones.SaveTemplate(folder / "three.RO");
  }
  // More zones than the template has. Its count wins: zones 4 and 5 disappear, while what a
  // template does not hold stays with the zones that remain.
  system.GetAirSystem().SetNumZones(5);
  system.GetZoneTemperature(2)->SetOccMaxTemp(78.0f);
  system.SetWorkPath(folder.path().string());
  system.SetDefFileName("three.RO");
  ASSERT_TRUE(system.CreateDefault());
  EXPECT_EQ(system.GetAirSystem().NumZones(), 3);
  EXPECT_EQ(system.GetZoneSizing(3)->MinCFM(), 300.0f);
  EXPECT_EQ(system.GetZoneTemperature(2)->OccMaxTemp(), 78.0f);  // not part of a template
  EXPECT_EQ(system.GetZoneData(4), nullptr);
}

TEST_F(AirSystemStore, AMissingTemplateChangesNothing) {
  // Values set only to be found again. The template has to be opened before anything in the system
  // is replaced, or a missing one would leave it half blank.
  system.GetAirSystem().SetNumZones(2);
  system.GetCoolSys().SetSupAirVal(57.0f);
  system.SetDefFileName("QRD41A99.RO");
  EXPECT_FALSE(system.CreateDefault());
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.last().error.Number, vb::err::FileNotFound);
  EXPECT_EQ(errors.last().procedure, "CreateDefault()");
  EXPECT_EQ(system.GetAirSystem().NumZones(), 2);
  EXPECT_EQ(system.GetCoolSys().SupAirVal(), 57.0f);
}

TEST_F(AirSystemStore, ATypeChangeKeepsTheIndex) {
  auto stored = StoredSystem("AHU-1");
  // Both flags are raised first, so that the type change is seen to clear them. The index, unlike
  // with CreateDefault, is kept, because the system goes on being the stored one.
  stored->SetDesHasChanged(true);
  stored->GetAirSystem().SetSized(true);
  stored->SetWorkPath(ZELKOR_PROG_DIR);
  stored->SetDefFileName("QRD41A16.RO");
  ASSERT_TRUE(stored->FollowUpTypeChange());
  EXPECT_EQ(stored->Index(), 1);
  EXPECT_FALSE(stored->DesHasChanged());
  EXPECT_FALSE(stored->GetAirSystem().Sized());
  EXPECT_EQ(stored->GetAirSystem().SystemType(), System_Types::WaterSourceHeatPump);

  stored->SetWorkPath(project.Folder().string());
  stored->GetAirSystem().SetName("AHU-1");
  ASSERT_TRUE(stored->Save());
  EXPECT_EQ(project.Count("AirSystemIndex"), 1);
  // 14 is the stored code of the water-source heat pump. The index row has to follow the new type,
  // and the count above shows that no second system was made.
  EXPECT_EQ(project.Scalar("SELECT nSystemType FROM AirSystemIndex WHERE nIndex = 1").AsLong(), 14);
}

// ---- Copies ----

TEST_F(AirSystemStore, ACopyHoldsEveryRecordAndItsOwnZones) {
  system.SetMask(SysConstMask::CCM_MASKALL);
  FillEveryRecord(system, 3, 1);
  system.GetAirSystem().SetName("AHU-1");
  system.SetDesHasChanged(true);
  const auto original = AllRecords(system);

  // The copy takes over the settings as well as the records: mask, folder, prefix, default file,
  // database and change flag. It has no index, and the switch that a cloning load uses must not
  // stay on.
  auto copy = system.Clone();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Index(), 0);
  EXPECT_FALSE(copy->m_bCloning);
  EXPECT_EQ(copy->m_lCurMask, system.m_lCurMask);
  EXPECT_EQ(copy->WorkPath(), system.WorkPath());
  EXPECT_EQ(copy->FilePrefix(), system.FilePrefix());
  EXPECT_EQ(copy->DefFileName(), system.DefFileName());
  EXPECT_TRUE(copy->GetDBHandle().IsOpen());
  EXPECT_TRUE(copy->DesHasChanged());
  EXPECT_EQ(copy->GetAirSystem().Name(), "Copy of AHU-1");
  EXPECT_EQ(copy->GetAirSystem().NumZones(), 3);

  // Compared before the copy is changed. Its name has \"Copy of \" in front, so the header is
  // replaced by that of the source and everything else must match byte for byte.
  auto copied = AllRecords(*copy);
  copied[0] = original[0];  // the header differs by its name alone
  EXPECT_EQ(copied, original);

  copy->GetZoneData(2)->SetOccCoolSetpt(72.0f);
  EXPECT_NE(system.GetZoneData(2)->OccCoolSetpt(), 72.0f);
  copy->GetHourlySimData().Add();  // the hourly results are shared
  // One series was filled and one added through the copy, so the source counts two. The zones are
  // different: the set point changed in the copy must not reach the source.
  EXPECT_EQ(system.GetHourlySimData().Count(), 2);

  // A copy saves as a new system.
  ASSERT_TRUE(copy->Save());
  // The system copied from was never stored itself, so the copy takes index 1.
  EXPECT_EQ(copy->Index(), 1);
}

TEST_F(AirSystemStore, ACopyOfAStoredSystemIsNamedAfterTheOriginal) {
  StoredSystem("AHU-1");
  auto second = StoredSystem("AHU-2");
  second->GetCoolSys().SetSupAirVal(53.0f);
  ASSERT_TRUE(second->Save());

  // The records come from stored system 2, but the name comes from the system that Clone is called
  // on. The result is \"Copy of Lobby\", not \"Copy of AHU-2\".
  system.GetAirSystem().SetName("Lobby");
  auto copy = system.Clone(2);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Index(), 0);
  EXPECT_EQ(copy->GetCoolSys().SupAirVal(), 53.0f);
  EXPECT_EQ(copy->GetAirSystem().Name(), "Copy of Lobby");
}

TEST_F(AirSystemStore, ThereIsNoCopyOfASystemThatIsNotStored) {
  StoredSystem("AHU-1");
  // No system has index 7. The answer is a null pointer, so a caller has to test it before use.
  EXPECT_EQ(system.Clone(7), nullptr);
}

// ---- Deletion ----

TEST_F(AirSystemDependents, DeleteRemovesTheRowsTheFilesAndMarksTheDependents) {
  system.GetAirSystem().SetNumZones(1);
  system.GetZoneData(1)->SetSpaceID(1, 6);
  system.GetZoneSchedule().SetTstatSchedule(2);
  system.GetWCSystemData().SetTowerID(3);
  system.GetWCSystemData().SetBoilerID(4);
  ASSERT_TRUE(system.Save());
  // The save above has just marked the dependents. The flags are cleared so that those found at
  // the end can only come from the deletion.
  Execute("UPDATE PlantIndex SET bDesHasChanged = 0, bSimHasChanged = 0");
  Execute("UPDATE BuildingIndex SET bHasChanged = 0");
  // The results file has the same number as the system's own and a D in place of the A. It is made
  // by hand here, as no calculation runs.
  const fs::path results = project.Folder() / "QRD41D01.DAT";
  std::ofstream(results) << "results";
  // System 2 has no plant or building links, so storing it marks nothing, and its row and file
  // show that the deletion keeps to one system.
  auto other = StoredSystem("Other");  // system 2 stays

  system.SetDefFileName("QRD41A00.Dat");
  ASSERT_TRUE(system.Delete());
  for (const char* table : {"Building_System_Links", "Plant_System_Links", "System_Schedule_Links",
                            "System_Space_Links", "System_Tower_Links", "System_Boiler_Links"})
    EXPECT_EQ(Rows(table, "System_ID = 1"), 0) << table;
  EXPECT_EQ(Rows("AirSystemIndex", "nIndex = 1"), 0);
  EXPECT_EQ(Rows("AirSystemIndex", "nIndex = 2"), 1);
  EXPECT_FALSE(fs::exists(DataFile(1)));
  EXPECT_FALSE(fs::exists(results));
  EXPECT_TRUE(fs::exists(DataFile(2)));
  EXPECT_EQ(system.DLFileName(), results.string());
  // The object is left as an unsaved system without a default file, while the path of the deleted
  // results file stays readable.
  EXPECT_EQ(system.Index(), 0);
  EXPECT_EQ(system.DefFileName(), "");
  ExpectMarked(true);
}

TEST_F(AirSystemStore, DeleteByIndexUsesTheSameHexadecimalNames) {
  // The index appears in file names as a hexadecimal number of at least two digits: 300 is 12C and
  // 12 is 0C. Used in decimal, the deletion of 12 would look for other names than the ones stored.
  Execute("INSERT INTO AirSystemIndex (nIndex, szName) VALUES (300, 'x'), (12, 'y')");
  Execute("INSERT INTO System_Space_Links (System_ID, Space_ID) VALUES (300, 1), (12, 1)");
  for (const char* name : {"QRD41A12C.DAT", "QRD41D12C.DAT", "QRD41A0C.DAT"})
    std::ofstream(project.Folder() / name) << "x";
  ASSERT_TRUE(system.Delete(300));
  EXPECT_FALSE(fs::exists(project.Folder() / "QRD41A12C.DAT"));
  EXPECT_FALSE(fs::exists(project.Folder() / "QRD41D12C.DAT"));
  // The file of system 12 must outlive the deletion of 300, so names are matched whole.
  EXPECT_TRUE(fs::exists(project.Folder() / "QRD41A0C.DAT"));
  EXPECT_EQ(Rows("System_Space_Links", "System_ID = 300"), 0);

  ASSERT_TRUE(system.Delete(12));
  EXPECT_FALSE(fs::exists(project.Folder() / "QRD41A0C.DAT"));
  EXPECT_EQ(project.Count("AirSystemIndex"), 0);
  EXPECT_TRUE(system.Delete(77));  // no row, no files: nothing to remove

  // Indexes are 16-bit: a larger number is an overflow before anything is removed.
  Execute("INSERT INTO AirSystemIndex (nIndex, szName) VALUES (32769, 'z')");
  Execute("INSERT INTO System_Space_Links (System_ID, Space_ID) VALUES (32769, 1)");
  // The largest 16-bit index is 32767. Cut to 16 bits, 32769 would turn into a negative number, so
  // the range has to be checked before any row or file is touched.
  EXPECT_FALSE(system.Delete(32769));
  EXPECT_EQ(Rows("AirSystemIndex", "nIndex = 32769"), 1);
  EXPECT_EQ(Rows("System_Space_Links", "System_ID = 32769"), 1);
}

TEST_F(AirSystemStore, DeletingAnUnsavedSystemKeepsTheProjectsDefaultSystem) {
  // Index 0 names "<prefix>00", the file every new system is created from.
  const fs::path defaultSystem = project.Folder() / "QRD41A00.Dat";
  ASSERT_TRUE(fs::exists(defaultSystem));
  const auto before = FileBytes(defaultSystem);
  // Deletion is tried without an index, which means the system's own 0, and with an explicit 0.
  // Both succeed and remove nothing.
  for (const std::optional<int32_t> index : {std::optional<int32_t>{}, std::optional<int32_t>{0}}) {
    auto unsaved = NewSystem();
    ASSERT_TRUE(unsaved->CreateDefault());
    EXPECT_TRUE(unsaved->Delete(index));
    EXPECT_EQ(FileBytes(defaultSystem), before);
  }
  // The default file is not merely present: a new system can still be created from it.
  EXPECT_TRUE(NewSystem()->CreateDefault());
  EXPECT_TRUE(errors.empty());
}

TEST_F(AirSystemDependents, ADeleteThatCannotMarkTheDependentsRemovesNothing) {
  auto stored = StoredSystem("AHU-1");
  ErrorLog storedErrors(stored->OnError);
  Execute("DROP TABLE BuildingIndex");
  EXPECT_FALSE(stored->Delete());
  EXPECT_EQ(storedErrors.last().procedure, "UpdateDependencies()");
  EXPECT_EQ(Rows("AirSystemIndex", "nIndex = 1"), 1);
  EXPECT_EQ(Rows("Plant_System_Links", "System_ID = 1"), 1);
  // A removed file cannot be rolled back as the rows can. The marking therefore has to succeed
  // before any file goes.
  EXPECT_TRUE(fs::exists(DataFile(1)));
}

TEST_F(AirSystemStore, DeleteWithoutAFilePrefixRemovesTheRowsOnly) {
  auto stored = StoredSystem("AHU-1");
  CAirSystem bare;  // the database alone, as the project tree gives it
  ErrorLog bareErrors(bare.OnError);
  bare.SetDBHandle(project.db);
  // The result is false although the row is gone. Without a prefix the file names cannot be made,
  // so the files stay and the error tells the caller that the deletion was not complete.
  EXPECT_FALSE(bare.Delete(1));
  ASSERT_EQ(bareErrors.entries.size(), 1u);
  EXPECT_EQ(bareErrors.last().error.Number, vb::err::InvalidProcedureCall);
  EXPECT_EQ(bareErrors.last().procedure, "Delete()");
  EXPECT_EQ(project.Count("AirSystemIndex"), 0);
  EXPECT_TRUE(fs::exists(DataFile(1)));
}

}  // namespace
}  // namespace VTMSystemObj10

namespace VTMSystemObj10 {
namespace {

// Values the form stores at the ends of its limits (kept in single
// precision, 0.01 a hair below 0.01), and a coil set point the form leaves as
// a template gave it, load.
TEST_F(AirSystemStore, ValuesAtTheFormsLimitsAndCoilSetPointsItKeepsLoad) {
  struct Edge {
    const char* what;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*apply)(CAirSystem&);
  };
  const Edge edges[] = {
      {"bypass factor 0.01", [](CAirSystem& s) { s.GetCoolSys().SetCoilBypass(0.01f); }},
      {"cooling supply 0.01 CFM/ft²",
       [](CAirSystem& s) {
         s.GetCoolSys().SetSupAirSpec(SupplyAirSizing_Types::SupplyAirflowPerFloorArea);
         s.GetCoolSys().SetSupAirVal(0.01f);
       }},
      {"a used precool coil at 0 °F",
       [](CAirSystem& s) {
         s.GetPrecoolCoil().SetUsed(true);
         s.GetPrecoolCoil().SetSetpoint(0);
       }},
      {"water temperature differences of 0, which figure no water flow",
       [](CAirSystem& s) {
         s.GetAirSizing().SetCWDeltaT(0);
         s.GetAirSizing().SetHWDeltaT(0);
       }},
      {"water temperature differences at their ends",
       [](CAirSystem& s) {
         s.GetAirSizing().SetCWDeltaT(1);
         s.GetAirSizing().SetHWDeltaT(180);
       }},
      {"demand control at the ends of its CO2 levels",
       [](CAirSystem& s) {
         s.GetOutVent().SetVentType(VentilationControl_Types::DCVProportionalControl);
         s.GetOutVent().SetOutdoorCO2(10000);
         s.GetOutVent().SetMinCO2(0);
         s.GetOutVent().SetMaxCO2(10000);
         s.GetOutVent().SetMinVentRate(1);
       }},
  };
  for (const Edge& edge : edges) {
    SCOPED_TRACE(edge.what);
    auto stored = NewSystem();
    ASSERT_TRUE(stored->CreateDefault());
    stored->GetAirSystem().SetName(edge.what);
    // Switched on for every case, so that the bypass factor and the supply air belong to equipment
    // in use.
    stored->GetCoolSys().SetUsed(true);
    edge.apply(*stored);
    // Saved as after a calculation, so that nothing is derived from the inputs. The load that
    // follows is the point of the test: it must accept what the save has accepted.
    ASSERT_TRUE(stored->Save(true));

    auto reader = NewSystem();
    ErrorLog log(reader->OnError);
    EXPECT_TRUE(reader->Load(static_cast<int16_t>(stored->Index())));
    // The message is put together only when the check fails, that is when the log has an entry for
    // last() to give.
    EXPECT_TRUE(log.entries.empty()) << log.last().error.Description;
  }
}

// Zone 1 serves space 3 alone, counted `multiplier` times.
void ServeSpace(CAirSystem& system, int16_t multiplier) {
  // The total is set along with the slot, since only the slots from 1 up to the total count as
  // served.
  CCZoneData& zone = *system.GetZoneData(1);
  zone.SetSpaceID(1, 3);
  zone.SetSpaceMultiplier(1, multiplier);
  zone.SetTotalSpacesInZone(1);
}

// An input no air system form can enter, nor a part of the system can have:
// the load is refused with one error naming the file, the system, the field
// and the value.
TEST_F(AirSystemStore, AnInputNoFormCanEnterIsRefusedNamingTheFileTheSystemTheFieldAndTheValue) {
  // The field and the value are the very words expected in the message, and the function makes the
  // damage. Values are compared as text, for instance \"1E+09\" for 1e9f, and this also gives NaN,
  // which equals nothing, a way to be checked.
  struct Damage {
    const char* field;
    const char* value;
    void (*apply)(CAirSystem&);
  };
  const Damage damages[] = {
      {"supply fan performance", "1E+09", [](CAirSystem& s) { s.GetSupplyFan().SetValue(1e9f); }},
      {"supply fan performance", "INF",
       [](CAirSystem& s) { s.GetSupplyFan().SetValue(std::numeric_limits<float>::infinity()); }},
      {"supply fan performance", "-INF",
       [](CAirSystem& s) { s.GetSupplyFan().SetValue(-std::numeric_limits<float>::infinity()); }},
      {"return fan performance", "-1E+09",
       [](CAirSystem& s) {
         // Switched on first, so that the value belongs to equipment in use, as with the coils and
         // the economizer below.
         s.GetReturnFan().SetUsed(true);
         s.GetReturnFan().SetValue(-1e9f);
       }},
      {"return fan performance", "NAN",
       [](CAirSystem& s) {
         s.GetReturnFan().SetUsed(true);
         s.GetReturnFan().SetValue(std::nanf(""));
       }},
      {"supply fan power at 90 % airflow", "1.5E+16", [](CAirSystem& s) { s.GetSupplyFan().SetKWValue(10, 1.5e16f); }},
      {"cooling supply air", "1E+30",
       [](CAirSystem& s) {
         s.GetCoolSys().SetUsed(true);
         s.GetCoolSys().SetSupAirSpec(SupplyAirSizing_Types::SupplyAirflow);  // no set point holds an airflow
         s.GetCoolSys().SetSupAirVal(1e30f);
       }},
      {"precool coil set point", "1E+30",
       [](CAirSystem& s) {
         s.GetPrecoolCoil().SetUsed(true);
         s.GetPrecoolCoil().SetSetpoint(1e30f);
       }},
      {"zone \"Zone 1\" occupied cooling set point", "500",
       [](CAirSystem& s) { s.GetZoneData(1)->SetOccCoolSetpt(500); }},
      // A zone's spaces and factors, which multiply its loads.
      {"zone \"Zone 1\" diversity factor", "-5E+30",
       [](CAirSystem& s) { s.GetZoneData(1)->SetDiversityFactor(-5e30f); }},
      {"zone \"Zone 1\" diversity factor", "NAN",
       [](CAirSystem& s) { s.GetZoneData(1)->SetDiversityFactor(std::nanf("")); }},
      {"zone \"Zone 1\" space 1 multiplier", "0", [](CAirSystem& s) { ServeSpace(s, 0); }},
      {"zone \"Zone 1\" space 1 multiplier", "-1", [](CAirSystem& s) { ServeSpace(s, -1); }},
      {"zone \"Zone 1\" thermostat throttling range", "-2", [](CAirSystem& s) { s.GetZoneData(1)->SetTstatRange(-2); }},
      {"zone \"Zone 1\" exhaust airflow", "-1E+09", [](CAirSystem& s) { s.GetZoneData(1)->SetExhaustAirRate(-1e9f); }},
      {"zone \"Zone 1\" terminal fan efficiency", "1.5", [](CAirSystem& s) { s.GetZoneData(1)->SetTermFanEff(1.5f); }},
      // Codes no form offers, for which the calculation has no branch.
      {"zone \"Zone 1\" terminal", "13",
       [](CAirSystem& s) { s.GetZoneData(1)->SetTermType(static_cast<SupplyTerminal_Types>(13)); }},
      {"zone \"Zone 1\" heating unit", "9",
       [](CAirSystem& s) { s.GetZoneData(1)->SetHeatUnitType(static_cast<SupplementalHeatUnit_Types>(9)); }},
      {"supply fan type", "40", [](CAirSystem& s) { s.GetSupplyFan().SetFanType(static_cast<Fan_Types>(40)); }},
      {"ventilation control", "0",
       [](CAirSystem& s) { s.GetOutVent().SetVentType(static_cast<VentilationControl_Types>(0)); }},
      {"supply duct leakage", "-5", [](CAirSystem& s) { s.GetSupplyDuct().SetLeakRate(-5); }},
      // Fields no form shows, which the calculation or a report reads.
      {"equipment class", "0", [](CAirSystem& s) { s.GetAirSystem().SetEquipClass(static_cast<Equipment_Types>(0)); }},
      {"cooling supply air unit", "3",
       [](CAirSystem& s) { s.GetCoolSys().SetSupAirSpec(static_cast<SupplyAirSizing_Types>(3)); }},
      {"cooling supply air at no demand", "-1E+30", [](CAirSystem& s) { s.GetCoolSys().SetResetTemp(-1e30f); }},
      {"heating reset's upper outdoor temperature", "1000",
       [](CAirSystem& s) {
         // The heating must be in use and reset by outdoor air for its two outdoor temperatures to
         // matter. The lower one gets a sound value, so that the upper one is the only fault.
         s.GetHeatSys().SetUsed(true);
         s.GetHeatSys().SetSupAirReset(SupplyAirTemp_Types::ResetOnOutdoorAirSchedule);
         s.GetHeatSys().SetOAMinTemp(0);
         s.GetHeatSys().SetOAMaxTemp(1000);
       }},
      {"VVT changeover time", "-5",
       [](CAirSystem& s) {
         // The changeover time belongs to VVT systems, so the type is changed together with it.
         s.GetAirSystem().SetSystemType(System_Types::VVT);
         s.GetCoolSys().SetChangeoverTime(-5);
       }},
      {"outdoor CO2 level", "-1", [](CAirSystem& s) { s.GetOutVent().SetOutdoorCO2(-1); }},
      {"CO2 rise at the full outdoor airflow", "40000",
       [](CAirSystem& s) {
         // The ventilation control is chosen to fit the field: the CO2 rise goes with demand
         // control, and the least airflow in the next case with proportional control.
         s.GetOutVent().SetVentType(VentilationControl_Types::DCVProportionalControl);
         s.GetOutVent().SetMaxCO2(40000);
       }},
      {"least outdoor airflow", "2",
       [](CAirSystem& s) {
         s.GetOutVent().SetVentType(VentilationControl_Types::Proportional);
         s.GetOutVent().SetMinVentRate(2);
       }},
      {"closed outdoor air damper leakage", "101", [](CAirSystem& s) { s.GetOutVent().SetLeakRate(101); }},
      {"ventilation sizing method", "7", [](CAirSystem& s) { s.GetOutVent().SetSizingMethod(7); }},
      {"economizer lower cut-off", "NAN",
       [](CAirSystem& s) {
         s.GetEconomizer().SetUsed(true);
         s.GetEconomizer().SetLoCutoff(std::nanf(""));
       }},
      {"precool coil bypass factor", "1",
       [](CAirSystem& s) {
         s.GetPrecoolCoil().SetUsed(true);
         s.GetPrecoolCoil().SetCoilBypass(1);
       }},
      {"ventilation reclaim power", "-1",
       [](CAirSystem& s) {
         // Type and efficiency get acceptable values, so that the power alone is refused. Exactly
         // one error is expected, and it has to name this field.
         s.GetVentReclaim().SetUsed(true);
         s.GetVentReclaim().SetReclaimType(VentilationReclaim_Types::SensibleOnly);
         s.GetVentReclaim().SetThermEff(0.7f);
         s.GetVentReclaim().SetDevPower(-1);
       }},
      {"zone reheat source", "40",
       [](CAirSystem& s) { s.GetZoneSchedule().SetReheatSource(static_cast<HeatCoolSource_Types>(40)); }},
      // The sizing results' inputs of the calculation, which a template gives.
      {"airflow sizing method", "0",
       [](CAirSystem& s) { s.GetAirSizing().SetSizingMethod(static_cast<SizingMethod_Types>(0)); }},
      {"airflow sizing method", "5",
       [](CAirSystem& s) { s.GetAirSizing().SetSizingMethod(static_cast<SizingMethod_Types>(5)); }},
      // A water flow is the coil's load over its water's temperature difference.
      {"chilled-water temperature rise", "5.877472E-39",
       [](CAirSystem& s) { s.GetAirSizing().SetCWDeltaT(5.877472e-39f); }},
      {"chilled-water temperature rise", "NAN", [](CAirSystem& s) { s.GetAirSizing().SetCWDeltaT(std::nanf("")); }},
      {"hot-water temperature drop", "-20", [](CAirSystem& s) { s.GetAirSizing().SetHWDeltaT(-20); }},
      {"hot-water temperature drop", "1E+30", [](CAirSystem& s) { s.GetAirSizing().SetHWDeltaT(1e30f); }},
      {"zone \"Zone 1\" heating unit trip temperature", "NAN",
       [](CAirSystem& s) {
         // A unit controlled by a trip temperature is chosen, so that the spoiled field is one the
         // system uses.
         s.GetZoneData(1)->SetHeatUnitType(SupplementalHeatUnit_Types::BaseboardOATControl);
         s.GetZoneData(1)->SetHeatUnitTripTemp(std::nanf(""));
       }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.field);
    auto stored = NewSystem();
    ASSERT_TRUE(stored->CreateDefault());
    stored->GetAirSystem().SetName(std::string("Damaged ") + damage.field + " " + damage.value);
    ASSERT_EQ(stored->GetAirSystem().NumZones(), 1);
    damage.apply(*stored);
    // Called after the damage and before the save. Without it the save would refuse the value and
    // there would be no file for the reader to judge.
    stored->TakeRecordsAsStored();  // stored as a damaged file holds it
    ASSERT_TRUE(stored->Save(true));

    auto reader = NewSystem();
    ErrorLog log(reader->OnError);
    EXPECT_FALSE(reader->Load(static_cast<int16_t>(stored->Index())));
    // Tested by hand and not with ASSERT, which would end the whole test: this way one wrong case
    // is reported and the rest of the table still runs.
    if (log.entries.size() != 1u) {
      ADD_FAILURE() << "not refused once but " << log.entries.size() << " times";
      continue;
    }
    const vb::ErrorInfo& error = log.last().error;
    EXPECT_EQ(error.Number, ElementStore::DamagedRecordError);
    // The message must let a user find the place: the name of the system, the name of its file,
    // and the field with its value. The parts are looked for one by one, so the wording around
    // them is free.
    for (const std::string& part :
         {"\"" + stored->GetAirSystem().Name() + "\"", DataFile(stored->Index()).filename().string(),
          "its " + std::string(damage.field) + " is " + damage.value})
      EXPECT_NE(error.Description.find(part), std::string::npos) << error.Description << "\nlacks: " << part;
  }
}

// A terminal a system's type does not have: fan-powered boxes in the
// constant-volume and dual-duct VAV systems, whose sizing gives no box fan
// an airflow, and VVT supply terminals in the central air handlers that give
// such a terminal no air. A file holding one (its type written over a system
// that has the terminal) is refused on read, naming the file, the system,
// the zone's terminal and the type; a system holding one is not saved, and
// the stored one stays as it was.
TEST_F(AirSystemStore, ATerminalItsSystemTypeDoesNotHaveIsRefusedOnReadAndNotSaved) {
  const struct {
    System_Types type;
    SupplyTerminal_Types terminal;
    System_Types savedAs;  // a type that has the terminal
    const char* typeName;
    const char* terminalName;
  } cases[] = {{System_Types::OneFanDualDuctVAV, SupplyTerminal_Types::SeriesFPMBXWithRH, System_Types::VAV,
                "9. 1-Fan Dual Duct VAV", "5. Series FPMBX with RH"},
               {System_Types::TwoFanDualDuctVAV, SupplyTerminal_Types::ParallelFPMBXWithRH, System_Types::VAV,
                "10. 2-Fan Dual Duct VAV", "6. Parallel FPMBX with RH"},
               {System_Types::SingleZoneCAV, SupplyTerminal_Types::SeriesFPMBXWithRH, System_Types::VAV,
                "1. Single Zone CAV", "5. Series FPMBX with RH"},
               {System_Types::DualDuctCAV, SupplyTerminal_Types::ParallelFPMBXWithRH, System_Types::VAV,
                "5. Dual Duct CAV", "6. Parallel FPMBX with RH"},
               {System_Types::CAVWithTerminalReheat, SupplyTerminal_Types::SupplyTermVVT, System_Types::VVT,
                "2. CAV with Terminal Reheat", "12. Supply Term. VVT"},
               {System_Types::FourPipeInduction, SupplyTerminal_Types::SupplyTermVVT, System_Types::VVT,
                "7. Four Pipe Induction", "12. Supply Term. VVT"},
               {System_Types::TwoFanDualDuctVAV, SupplyTerminal_Types::SupplyTermVVT, System_Types::VVT,
                "10. 2-Fan Dual Duct VAV", "12. Supply Term. VVT"}};
  constexpr std::size_t kSystemTypeAt = 34;  // the header record's type field, the file's first record
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typeName);
    auto stored = NewSystem();
    ASSERT_TRUE(stored->CreateDefault());
    stored->GetAirSystem().SetName(std::string("Boxes ") + c.terminalName);
    // Saved first under a type that has the terminal, so that an ordinary save accepts it. The
    // type alone is then changed in the file.
    stored->GetAirSystem().SetSystemType(c.savedAs);
    stored->GetZoneData(1)->SetTermType(c.terminal);
    ASSERT_TRUE(stored->Save(false));
    const fs::path file = DataFile(static_cast<int16_t>(stored->Index()));
    std::vector<uint8_t> bytes = FileBytes(file);
    // Proves that the offset is right before anything is written there: the byte holds the type
    // just saved, and the next one is 0, as the low byte comes first. If the record's layout
    // moves, the test stops here instead of spoiling another field.
    ASSERT_EQ(bytes.at(kSystemTypeAt), static_cast<uint8_t>(c.savedAs));
    ASSERT_EQ(bytes.at(kSystemTypeAt + 1), 0);
    bytes[kSystemTypeAt] = static_cast<uint8_t>(c.type);
    // The stream is a temporary and is destroyed at the end of the statement. That writes out and
    // closes the file before the reader opens it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));

    auto reader = NewSystem();
    ErrorLog log(reader->OnError);
    EXPECT_FALSE(reader->Load(static_cast<int16_t>(stored->Index())));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.last().error.Number, ElementStore::DamagedRecordError);
    for (const std::string& part : {"\"" + stored->GetAirSystem().Name() + "\"", file.filename().string(),
                                    "its zone \"Zone 1\" terminal is \"" + std::string(c.terminalName) + "\"",
                                    "\"" + std::string(c.typeName) + "\""})
      EXPECT_NE(log.last().error.Description.find(part), std::string::npos)
          << log.last().error.Description << "\nlacks: " << part;

    ErrorLog saveLog(stored->OnError);
    // The same mismatch is made in memory. The file already holds the changed type from above, so
    // it is compared with those bytes and not with the first save.
    stored->GetAirSystem().SetSystemType(c.type);
    EXPECT_FALSE(stored->Save(false));
    ASSERT_EQ(saveLog.entries.size(), 1u);
    EXPECT_EQ(saveLog.last().error.Number, ElementStore::DamagedRecordError);
    EXPECT_EQ(FileBytes(file), bytes) << "the stored system changed";
  }
}

// Supply air at or above a zone's cooling set point cannot cool it: a
// system holding such a cooling supply is not saved, and a file holding one
// is refused on read, naming the zone whose set point it reaches.
TEST_F(AirSystemStore, ACoolingSupplyNotBelowAZonesSetPointIsRefusedOnReadAndNotSaved) {
  auto stored = NewSystem();
  ASSERT_TRUE(stored->CreateDefault());
  stored->GetAirSystem().SetName("Warm supply");
  stored->GetCoolSys().SetUsed(true);
  stored->GetCoolSys().SetSupAirSpec(SupplyAirSizing_Types::SupplyTemperature);
  // The value is exact in single precision and unusual enough to be found by its four bytes in the
  // file further down.
  stored->GetCoolSys().SetSupAirVal(71.25f);
  stored->GetZoneData(1)->SetOccCoolSetpt(75);
  ASSERT_TRUE(stored->Save(false));
  const fs::path file = DataFile(static_cast<int16_t>(stored->Index()));
  const std::vector<uint8_t> saved = FileBytes(file);

  ErrorLog saveLog(stored->OnError);
  // 75 equals the set point and 80 lies above it. Both are refused, because air at the set point
  // carries no heat away. Each attempt raises one error, so two are expected.
  for (const float supply : {75.0f, 80.0f}) {
    stored->GetCoolSys().SetSupAirVal(supply);
    EXPECT_FALSE(stored->Save(false)) << supply;
  }
  ASSERT_EQ(saveLog.entries.size(), 2u);
  EXPECT_EQ(saveLog.last().error.Number, ElementStore::DamagedRecordError);
  EXPECT_EQ(FileBytes(file), saved) << "the stored system changed";

  // The supply written over the stored one, as a damaged file holds it.
  std::vector<uint8_t> bytes = saved;
  const std::vector<uint8_t> kept = vb::Pack(71.25f), warm = vb::Pack(75.0f);
  // The supply is found by its content and not by an offset. The check below makes sure that the
  // four bytes occur only once, since otherwise another field might be overwritten.
  const auto at = std::search(bytes.begin(), bytes.end(), kept.begin(), kept.end());
  ASSERT_NE(at, bytes.end());
  ASSERT_EQ(std::search(at + 1, bytes.end(), kept.begin(), kept.end()), bytes.end()) << "the supply is not one value";
  std::copy(warm.begin(), warm.end(), at);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  auto reader = NewSystem();
  ErrorLog log(reader->OnError);
  EXPECT_FALSE(reader->Load(static_cast<int16_t>(stored->Index())));
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().error.Number, ElementStore::DamagedRecordError);
  // The upper end is the single-precision number just below 75, printed as 74.99999. This shows
  // that the set point itself is outside the range.
  EXPECT_NE(log.last().error.Description.find(
                "its cooling supply air for zone \"Zone 1\" is 75 °F, outside 35 to 74.99999 °F"),
            std::string::npos)
      << log.last().error.Description;
}

// A system holding inputs its limits refuse (an older version's, or one a
// damaged file left) opens in the air system form as stored, its refused
// fields listed; the save refuses it until each is corrected, so that no
// path stores a system its own read refuses (a type of 0 was stored).
TEST_F(AirSystemStore, ARefusedSystemOpensInItsFormAndIsSavedOnlyCorrected) {
  auto stored = NewSystem();
  ASSERT_TRUE(stored->CreateDefault());
  stored->GetAirSystem().SetName("Refused");
  ASSERT_TRUE(stored->Save(false));
  const auto index = static_cast<int16_t>(stored->Index());
  const fs::path file = DataFile(index);
  const std::vector<uint8_t> saved = FileBytes(file);

  ErrorLog saveLog(stored->OnError);
  // No system has type 0. The save names the field and leaves the stored file alone, so the good
  // system can still be read.
  stored->GetAirSystem().SetSystemType(static_cast<System_Types>(0));
  EXPECT_FALSE(stored->Save(false));
  ASSERT_EQ(saveLog.entries.size(), 1u);
  EXPECT_NE(saveLog.last().error.Description.find("its system type is 0"), std::string::npos)
      << saveLog.last().error.Description;
  EXPECT_EQ(FileBytes(file), saved) << "the stored system changed";

  auto damaged = NewSystem();
  damaged->TakeRecordsAsStored();  // as an older version stored it
  // The switch is set before the load and also holds for the save below, so one object can read
  // the sound system, spoil it and store it again.
  ASSERT_TRUE(damaged->Load(index));
  damaged->GetSafetyFactor().SetSensible(5);
  damaged->GetZoneData(1)->SetUnoccHeatSetpt(-500);
  ASSERT_TRUE(damaged->Save(false));

  auto reader = NewSystem();
  ErrorLog log(reader->OnError);
  EXPECT_FALSE(reader->Load(index));
  ASSERT_EQ(log.entries.size(), 1u);
  // Two fields are spoiled but the load reports only the first, with the way to correct it. The
  // full list comes from HeldRefusals once the system is opened as stored.
  EXPECT_NE(
      log.last().error.Description.find("Open the air system \"Refused\" and correct its sensible safety factor."),
      std::string::npos)
      << log.last().error.Description;

  auto form = NewSystem();
  ErrorLog formLog(form->OnError);
  // The opposite of Load for a form: nothing is refused and no event is raised, so the engineer
  // sees the stored values and can work on them.
  ASSERT_TRUE(form->LoadAsStored(index));
  EXPECT_TRUE(formLog.entries.empty());
  EXPECT_FLOAT_EQ(form->GetZoneData(1)->UnoccHeatSetpt(), -500) << "as stored";
  const ElementStore::Refusals held = form->HeldRefusals();
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(held[0].field, "sensible safety factor");
  EXPECT_EQ(held[1].field, "zone \"Zone 1\" unoccupied heating set point");
  // Opening leniently does not make saving lenient. Unlike TakeRecordsAsStored, LoadAsStored
  // leaves the check of the save in force until both fields are corrected.
  EXPECT_FALSE(form->Save(false));
  form->GetSafetyFactor().SetSensible(0.1f);
  form->GetZoneData(1)->SetUnoccHeatSetpt(60);
  EXPECT_TRUE(form->HeldRefusals().empty());
  // The list of refusals is worked out from what the system holds now, so it is empty as soon as
  // the second value is put right, and the save and an ordinary load then pass.
  EXPECT_TRUE(form->Save(false));
  EXPECT_TRUE(NewSystem()->Load(index));
}

// A field the form does not show cannot be corrected there. Its refusal says
// to open the system and save it; opened as stored, each such value its
// limits refuse takes the value of a new system of the type (zone 1's for
// every zone), is listed with it, and is stored by the next save. A shown
// field is left for the engineer to correct.
TEST_F(AirSystemStore, AFieldTheFormDoesNotShowTakesANewSystemsValueWhenOpenedAndIsStoredBySaving) {
  auto stored = NewSystem();
  ASSERT_TRUE(stored->CreateDefault());
  stored->GetAirSystem().SetName("Hidden");
  // Two zones against the one of a new system, so that zone 2 has no counterpart there and has to
  // take its value from zone 1.
  stored->GetAirSystem().SetNumZones(2);
  // Five values are spoiled from here on. Four of them the form does not show; the fifth, the
  // unoccupied heating set point, it does.
  stored->GetOutVent().SetOutdoorCO2(-32768);
  stored->GetPrecoolCoil().SetUsed(true);
  stored->GetPrecoolCoil().SetSetpoint(1e30f);
  stored->GetZoneData(2)->SetDiversityFactor(-5);
  stored->GetZoneData(2)->SetUnoccHeatSetpt(-500);
  stored->GetAirSizing().SetSizingMethod(static_cast<SizingMethod_Types>(0));
  stored->TakeRecordsAsStored();
  ASSERT_TRUE(stored->Save(false));
  const auto index = static_cast<int16_t>(stored->Index());

  auto reader = NewSystem();
  ErrorLog log(reader->OnError);
  EXPECT_FALSE(reader->Load(index));
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_NE(log.last().error.Description.find("its outdoor CO2 level is -32768 ppm, outside 0 to 10000 ppm. Open "
                                              "the air system \"Hidden\" and save it: its form does not show its "
                                              "outdoor CO2 level, and saving gives it the value a new one of its "
                                              "type has."),
            std::string::npos)
      << log.last().error.Description;

  // A new system of the same type, from which the replacements are taken. It only has to exist in
  // memory and is not stored.
  auto defaults = NewSystem();
  ASSERT_TRUE(defaults->CreateDefault());
  auto form = NewSystem();
  ASSERT_TRUE(form->LoadAsStored(index));
  const std::vector<ReplacedValue> replaced = form->ReplaceValuesNotShown(*defaults);
  // Listed in the order in which the fields are checked: outdoor CO2, precool set point, zone 2's
  // diversity factor and the sizing method.
  ASSERT_EQ(replaced.size(), 4u);
  const struct {
    const char* field;
    // Held as doubles. The 1e30f in the table is written as a float so that it widens to the same
    // double as the record's field; a plain 1e30 would not be equal.
    double value, replacement;
  } expected[] = {
      {"outdoor CO2 level", -32768, 400},
      {"precool coil set point", 1e30f, defaults->GetPrecoolCoil().Setpoint()},
      {"zone \"Zone 2\" diversity factor", -5, 1},
  };
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    EXPECT_EQ(replaced[k].refusal.field, expected[k].field);
    EXPECT_EQ(replaced[k].refusal.value, expected[k].value) << expected[k].field;
    EXPECT_EQ(replaced[k].replacement, expected[k].replacement) << expected[k].field;
    EXPECT_TRUE(replaced[k].refusal.replacedBySaving) << expected[k].field;
  }
  // Checked apart from the others because it is a code: the refusal also gives it as the text
  // \"0\", and the replacement is the number of the new system's method.
  EXPECT_EQ(replaced[3].refusal.field, "airflow sizing method");
  EXPECT_EQ(replaced[3].refusal.shown, "0");
  EXPECT_EQ(replaced[3].replacement, static_cast<double>(SizingMethod_Types::PeakZoneLoadCoincidentSpaces));
  EXPECT_EQ(form->GetOutVent().OutdoorCO2(), 400);
  EXPECT_FLOAT_EQ(form->GetZoneData(2)->DiversityFactor(), 1);
  const ElementStore::Refusals held = form->HeldRefusals();
  // Only the shown field is left. It is not marked as replaced by saving, which tells a form that
  // the user has to correct it.
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0].field, "zone \"Zone 2\" unoccupied heating set point");
  EXPECT_FALSE(held[0].replacedBySaving);

  EXPECT_FALSE(form->Save(false)) << "a shown field is still refused";
  form->GetZoneData(2)->SetUnoccHeatSetpt(60);
  EXPECT_TRUE(form->Save(false));
  // Read with an ordinary load, which proves that the replacements went into the file and that
  // they pass the limits the old values failed.
  auto saved = NewSystem();
  ASSERT_TRUE(saved->Load(index));
  EXPECT_EQ(saved->GetOutVent().OutdoorCO2(), 400);
  EXPECT_FLOAT_EQ(saved->GetPrecoolCoil().Setpoint(), defaults->GetPrecoolCoil().Setpoint());
  EXPECT_EQ(saved->GetAirSizing().SizingMethod(), SizingMethod_Types::PeakZoneLoadCoincidentSpaces);
}

// Fault mended: the throttling range, how far a zone floats past its set
// point, was held as a temperature, so a metric refusal printed its limits
// as the temperatures 0 and 20 °F are ("-17.8 to -6.7 °C"). A difference of
// 0 to 20 °F is one of 0 to 11.1 K.
TEST(AirSystemLimitsInMetric, ATemperatureDifferenceIsShownAsOne) {
  // A difference is only scaled, 20 × 5 / 9 = 11.1, without the shift of 32 degrees that a
  // temperature needs, and its unit is K so that it is not taken for one.
  EXPECT_EQ(ElementStore::RangeText(AirSystemLimits::ThrottlingRange, units::kMetric), "0 to 11.1 K");
  EXPECT_EQ(ElementStore::RangeText(AirSystemLimits::ThrottlingRange, units::kEnglish), "0 to 20 °F");
}

}  // namespace
}  // namespace VTMSystemObj10
