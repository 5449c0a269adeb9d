// The air system editor's rules: the layout of each system type, the values
// it shows and stores (each zone keeping its own), a change of system type
// through the templates of the program folder, and the entries it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/system/SystemForm.h"
#include "QRD41/model/system/SystemZones.h"
#include "VTMSpaceObj10/CSpace.h"
#include "support/OpenProject.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support/TextFile.h"
#include "vb/Convert.h"

namespace QRD41 {
namespace {

namespace fs = std::filesystem;
using VTMSystemObj10::System_Types;

// Both the text database behind the fixture's resource and the system templates come from this
// folder. The forms store their systems in the test project's own folder instead, so these tests
// leave it as the build made it.
const fs::path kProgramFolder = ZELKOR_PROG_DIR;

TEST(SystemLayout, EachTypeShowsItsOwnFields) {
  struct Row {
    System_Types type;
    bool sizing, heating, reheat, fanConfig, plenum, coolingUnit;
    int32_t caption;
  };
  // The variable-volume row pairs a hidden central heating section with caption 0, since there is
  // no heading to fetch from the texts. The two types that show central heating have a caption id
  // of their own, 3024 and 3025.
  const Row rows[] = {
      {System_Types::SingleZoneCAV, false, true, false, true, true, true, 3024},
      {System_Types::VAV, true, false, true, true, true, false, 0},
      {System_Types::WaterSourceHeatPump, false, true, false, false, false, false, 3025},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    const std::optional<SystemLayout> layout = LayoutFor(row.type);
    // An empty optional must end the test here, because the checks below dereference layout.
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->ventilationSizingShown, row.sizing);
    EXPECT_EQ(layout->centralHeatingShown, row.heating);
    EXPECT_EQ(layout->zoneReheatShown, row.reheat);
    EXPECT_EQ(layout->fanConfigurationShown, row.fanConfig);
    EXPECT_EQ(layout->ceilingPlenumAllowed, row.plenum);
    EXPECT_EQ(layout->coolingSupplyUnitChoosable, row.coolingUnit);
    EXPECT_EQ(layout->heatingCaptionId, row.caption);
  }
  // Every other type of the library has no layout of the editor's: stored,
  // it shows every field and forces none.
  for (int type = 0; type <= 18; ++type) {
    // The loop goes through the raw numbers 0 to 18, so a type that gains a layout in the editor
    // fails here until it is added to the offered list as well.
    const auto t = static_cast<System_Types>(type);
    const bool offered = t == System_Types::SingleZoneCAV || t == System_Types::VAV ||
                         t == System_Types::WaterSourceHeatPump;
    EXPECT_EQ(LayoutFor(t).has_value(), offered) << type;
    if (offered) continue;
    // LayoutFor gives an empty optional for these types, while ShownLayout still hands back a
    // layout, with the six flags set, so that a stored system of such a type can be displayed.
    const SystemLayout shown = ShownLayout(t);
    EXPECT_TRUE(shown.ventilationSizingShown && shown.centralHeatingShown && shown.zoneReheatShown &&
                shown.fanConfigurationShown && shown.ceilingPlenumAllowed && shown.coolingSupplyUnitChoosable)
        << type;
  }
}

// The starting shares of 12 and 40 differ from what either choice puts in, so a share left
// untouched shows up. A ceiling plenum gives roof 70, lights 30 and walls 0; turning it off clears
// the three shares along with the flag.
TEST(SystemReturnAir, EachChoicePutsInItsOwnShares) {
  SystemFormValues v;
  v.roofLoadToPlenum = 12;
  v.wallLoadToPlenum = 40;
  ChooseReturnAir(v, true);
  EXPECT_EQ(v.roofLoadToPlenum, 70);
  EXPECT_EQ(v.lightLoadToPlenum, 30);
  EXPECT_EQ(v.wallLoadToPlenum, 0);
  ChooseReturnAir(v, false);
  EXPECT_FALSE(v.ceilingPlenum);
  EXPECT_EQ(v.roofLoadToPlenum + v.lightLoadToPlenum + v.wallLoadToPlenum, 0);
}

class SystemFormTest : public ::testing::Test {
 protected:
  // The body runs once the members are built, so gobjResource points to a finished resource, but
  // form's constructor has already run by then and cannot count on the global. The destructor body
  // runs before the members go, which clears the pointer while the resource still exists.
  SystemFormTest() { gobjResource = &resource; }
  ~SystemFormTest() override { gobjResource = nullptr; }

  // The order of these members matters, as they are built from top to bottom: resource takes
  // messages and converter, and form takes the folder and database of project. Moving a member
  // above one it uses would hand it an object not yet constructed.
  zelkor::test::ScriptedMessages messages;
  units::UnitConverter converter;
  CResource resource{kProgramFolder, messages, converter};
  zelkor::test::OpenProject project;
  SystemForm form{project.Folder(), kProgramFolder, project.db};

  // A valid entry of every field, different from the default system's.
  static SystemFormValues Edited(SystemFormValues v) {
    v.name = "AHU-3 East";
    v.startupHour = 6;
    v.hoursOfOperation = 14;
    v.coolingUsed = true;
    // Unit 0 makes the supply entry a temperature, and unit 1 makes it an airflow. As a
    // temperature, 55 has to stay below the occupied cooling set point of 74 entered further down,
    // or Validate refuses the values.
    v.coolingSupplyUnit = 0;
    v.coolingSupply = 55;
    v.coilBypassFactor = 0.08;
    v.heatingUsed = true;
    v.heatingSupplyTemp = 105;
    v.reheatUsed = true;
    v.reheatSupplyTemp = 90;
    // The form counts these units from 0, one below the library's VentilationUnits_Types value.
    // With unit 3 the entry is a percentage of the supply air, so 30 passes and 101 would not for
    // a type that shows the field.
    v.minimumAirflowUnit = 3;
    v.minimumAirflow = 30;
    v.drawThru = true;
    v.fanPerformanceUnit = 1;
    v.fanPerformance = 3.5;
    // Validate compares the four set points with one another, so they are chosen to run in order:
    // unoccupied heating 62, occupied heating 70, occupied cooling 74, unoccupied cooling 82.
    v.occupiedCooling = 74;
    v.unoccupiedCooling = 82;
    v.occupiedHeating = 70;
    v.unoccupiedHeating = 62;
    // This has to come before the two shares below, because it writes all three itself (70, 30 and
    // 0) and would overwrite them. The roof share keeps the 70 it puts in.
    ChooseReturnAir(v, true);
    v.wallLoadToPlenum = 12.5;  // stored to the even whole percent: 12
    v.lightLoadToPlenum = 13.5;  // 14
    // The safety factors are entered as percentages and stored as fractions: 10 here is 0.1 in the
    // system's safety factor.
    v.sensibleSafety = 10;
    v.latentSafety = 5;
    v.heatingSafety = 15;
    return v;
  }

  // Zones count from 1. The pointer is dereferenced unchecked, so n must be a zone that form's
  // system holds at that moment.
  VTMSystemObj10::CCZoneData& Zone(int16_t n) { return *form.System().GetZoneData(n); }
};

TEST_F(SystemFormTest, ANewSystemStartsFromTheDefaultFileAndReadsBackFieldForField) {
  // Index 0 asks for a new system rather than a stored one. It stays 0 until the first save, which
  // assigns the positive index the system is then reopened by.
  ASSERT_TRUE(form.Load(0));
  EXPECT_EQ(form.System().Index(), 0);
  const SystemFormValues entered = Edited(form.Values());
  // Validate returns the failure, so an empty result means the entry is accepted. The streamed
  // part is evaluated only when the assertion fails, which is why dereferencing the result there
  // is sound.
  ASSERT_FALSE(Validate(entered)) << Validate(entered)->control;
  ASSERT_TRUE(form.Save(entered));
  const int16_t index = static_cast<int16_t>(form.System().Index());
  ASSERT_GT(index, 0);

  // A second form reads the system back from the project folder. Asking the first form again would
  // show what it still holds in memory and prove nothing about what was stored.
  SystemForm reopened(project.Folder(), kProgramFolder, project.db);
  ASSERT_TRUE(reopened.Load(index));
  const SystemFormValues r = reopened.Values();
  EXPECT_EQ(r.name, entered.name);
  EXPECT_EQ(r.type, System_Types::SingleZoneCAV);
  EXPECT_EQ(r.startupHour, 6);
  EXPECT_EQ(r.hoursOfOperation, 14);
  EXPECT_TRUE(r.coolingUsed);
  EXPECT_FLOAT_EQ(r.coolingSupply, 55);
  // The system holds these values as float while the form's entries are double, so 0.08 comes back
  // as the nearest float. An exact comparison with the double would fail.
  EXPECT_FLOAT_EQ(r.coilBypassFactor, 0.08f);
  EXPECT_TRUE(r.heatingUsed);
  EXPECT_FLOAT_EQ(r.heatingSupplyTemp, 105);
  EXPECT_TRUE(r.reheatUsed);
  EXPECT_FLOAT_EQ(r.reheatSupplyTemp, 90);
  EXPECT_EQ(r.minimumAirflowUnit, 3);
  EXPECT_FLOAT_EQ(r.minimumAirflow, 30);
  EXPECT_TRUE(r.drawThru);
  EXPECT_EQ(r.fanPerformanceUnit, 1);
  EXPECT_FLOAT_EQ(r.fanPerformance, 3.5);
  EXPECT_FLOAT_EQ(r.occupiedCooling, 74);
  EXPECT_FLOAT_EQ(r.unoccupiedCooling, 82);
  EXPECT_FLOAT_EQ(r.occupiedHeating, 70);
  EXPECT_FLOAT_EQ(r.unoccupiedHeating, 62);
  EXPECT_TRUE(r.ceilingPlenum);
  EXPECT_EQ(r.roofLoadToPlenum, 70);
  EXPECT_EQ(r.wallLoadToPlenum, 12);
  EXPECT_EQ(r.lightLoadToPlenum, 14);
  EXPECT_FLOAT_EQ(r.sensibleSafety, 10);
  EXPECT_FLOAT_EQ(reopened.System().GetSafetyFactor().Sensible(), 0.1f);
  EXPECT_FLOAT_EQ(r.latentSafety, 5);
  EXPECT_FLOAT_EQ(r.heatingSafety, 15);
  // The central coils reset to the occupied set points.
  EXPECT_FLOAT_EQ(reopened.System().GetCoolSys().ResetTemp(), 74);
  EXPECT_FLOAT_EQ(reopened.System().GetHeatSys().ResetTemp(), 70);
}

// The form shows zone 1's thermostat, reheat and minimum airflow, and its
// tips say they apply to each zone: a field the engineer changes is written
// to every zone, and a field left as shown keeps each zone's own, so that a
// system whose zones differ (as converted ones do) is not evened out by a
// save that only renames it.
class SystemFormZonesTest : public SystemFormTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(form.Load(0));
    // The system is changed directly, behind the form's back, so that its zones differ in ways the
    // form itself cannot enter. Nothing is stored until StoredZones saves.
    form.System().GetAirSystem().SetNumZones(3);
    // Zone 1 too holds a reheat supply the form takes: reheat turned on
    // stores no system the air system store refuses to read.
    Zone(1).SetTermSupTemp(95.0f);
    // Adding the zone number makes each zone recognisable: zone 2 gets 72, 87, 67 and 57 as set
    // points, a reheat supply of 97 and 200 CFM without reheat, while zone 3 gets 73, 88, 68, 58,
    // 98 and 300 CFM with reheat. A value copied from the wrong zone is therefore visible.
    for (int16_t n = 2; n <= 3; ++n) {
      Zone(n).SetOccCoolSetpt(70.0f + n);
      Zone(n).SetUnoccCoolSetpt(85.0f + n);
      Zone(n).SetOccHeatSetpt(65.0f + n);
      Zone(n).SetUnoccHeatSetpt(55.0f + n);
      Zone(n).SetTermSupTemp(95.0f + n);
      Zone(n).SetMinAirSpec(VTMSystemObj10::VentilationUnits_Types::VU_CFM);
      Zone(n).SetMinAirValue(100.0f * n);
      Zone(n).SetReheatCoil(n == 3);
    }
    // Taken after the zones are set up, this is what the form shows before an edit. Tests change a
    // copy of it, so a field that still equals it counts as left alone by the engineer.
    first = form.Values();
  }

  // Each zone's fields as stored once the form saved `values`, zone 1 first.
  std::vector<SystemFormValues> StoredZones(const SystemFormValues& values) {
    // The checks in this function are EXPECT, not ASSERT, because GoogleTest's ASSERT macros
    // return without a value and so do not compile in a function that returns one. A failed save
    // or load is reported and the function carries on, so a caller that indexes the result should
    // check its size first.
    EXPECT_TRUE(form.Save(values));
    SystemForm reopened(project.Folder(), kProgramFolder, project.db);
    EXPECT_TRUE(reopened.Load(static_cast<int16_t>(form.System().Index())));
    std::vector<SystemFormValues> zones;
    for (int16_t n = 1; n <= reopened.System().GetAirSystem().NumZones(); ++n) {
      const VTMSystemObj10::CCZoneData& z = *reopened.System().GetZoneData(n);
      SystemFormValues zone;
      zone.occupiedCooling = z.OccCoolSetpt();
      zone.unoccupiedCooling = z.UnoccCoolSetpt();
      zone.occupiedHeating = z.OccHeatSetpt();
      zone.unoccupiedHeating = z.UnoccHeatSetpt();
      zone.reheatSupplyTemp = z.TermSupTemp();
      // The library's unit is turned into the form's zero-based one, so that a stored zone can be
      // compared directly with the values entered on the form.
      zone.minimumAirflowUnit = static_cast<int32_t>(z.MinAirSpec()) - 1;
      zone.minimumAirflow = z.MinAirValue();
      zone.reheatUsed = z.ReheatCoil();
      zones.push_back(zone);
    }
    EXPECT_EQ(zones.size(), 3u);
    return zones;
  }

  SystemFormValues first;
};

TEST_F(SystemFormZonesTest, ARenameKeepsEachZonesOwnSetPointsReheatAndMinimumAirflow) {
  SystemFormValues renamed = first;
  renamed.name = "Renamed";
  const std::vector<SystemFormValues> zones = StoredZones(renamed);
  ASSERT_EQ(zones.size(), 3u);
  // Zone 2 carries the full set of checks because its values come from SetUp's pattern, for
  // example 70 + 2 = 72 for occupied cooling. Had the save spread zone 1's values, these would be
  // the form's instead.
  const SystemFormValues& z2 = zones[1];
  EXPECT_FLOAT_EQ(z2.occupiedCooling, 72);
  EXPECT_FLOAT_EQ(z2.unoccupiedCooling, 87);
  EXPECT_FLOAT_EQ(z2.occupiedHeating, 67);
  EXPECT_FLOAT_EQ(z2.unoccupiedHeating, 57);
  EXPECT_FLOAT_EQ(z2.reheatSupplyTemp, 97);
  EXPECT_EQ(z2.minimumAirflowUnit + 1, static_cast<int32_t>(VTMSystemObj10::VentilationUnits_Types::VU_CFM));
  EXPECT_FLOAT_EQ(z2.minimumAirflow, 200);
  EXPECT_FALSE(z2.reheatUsed);
  EXPECT_FLOAT_EQ(zones[0].occupiedCooling, first.occupiedCooling);
  EXPECT_EQ(zones[0].reheatUsed, first.reheatUsed);
  EXPECT_TRUE(zones[2].reheatUsed);
}

TEST_F(SystemFormZonesTest, AFieldChangedOnTheFormGoesToEveryZoneAndOnlyThatField) {
  struct Case {
    const char* field;
    void (*edit)(SystemFormValues&);
    bool (*holds)(const SystemFormValues& zone, const SystemFormValues& entered, int16_t n);
  };
  // Each case names one edit and the condition that must then hold for zone n. The edited field is
  // expected in all three zones, and a neighbouring field must keep the zone's own value. Zone 1
  // was not given SetUp's full pattern, so its untouched fields are compared with what was entered
  // on the form.
  const Case cases[] = {
      {"occupied cooling", [](SystemFormValues& v) { v.occupiedCooling = 76.5; },
       [](const SystemFormValues& z, const SystemFormValues& e, int16_t n) {
         // Exact comparison works because 76.5 and the sums of whole degrees are held exactly by a
         // float. The occupied heating set point, which was not edited, must still be 67 in zone 2
         // and 68 in zone 3.
         return z.occupiedCooling == 76.5 && (n == 1 || z.unoccupiedCooling == 85.0 + n) &&
                z.occupiedHeating == (n == 1 ? e.occupiedHeating : 65.0 + n);
       }},
      {"unoccupied heating", [](SystemFormValues& v) { v.unoccupiedHeating = 50; },
       [](const SystemFormValues& z, const SystemFormValues& e, int16_t n) {
         return z.unoccupiedHeating == 50 && z.occupiedCooling == (n == 1 ? e.occupiedCooling : 70.0 + n);
       }},
      {"reheat supply", [](SystemFormValues& v) { v.reheatSupplyTemp = 88; },
       [](const SystemFormValues& z, const SystemFormValues& e, int16_t n) {
         // Changing the supply temperature must not switch reheat on or off: zone 2 stays without
         // it and zone 3 stays with it.
         return z.reheatSupplyTemp == 88 && z.reheatUsed == (n == 1 ? e.reheatUsed : n == 3);
       }},
      {"reheat on or off", [](SystemFormValues& v) { v.reheatUsed = !v.reheatUsed; },
       [](const SystemFormValues& z, const SystemFormValues& e, int16_t n) {
         // The reverse of the case above: the switch reaches the three zones, while zones 2 and 3
         // keep their supply temperatures of 97 and 98.
         return z.reheatUsed == e.reheatUsed && z.reheatSupplyTemp == (n == 1 ? e.reheatSupplyTemp : 95.0 + n);
       }},
      {"minimum airflow value, with its unit", [](SystemFormValues& v) { v.minimumAirflow = 25; },
       [](const SystemFormValues& z, const SystemFormValues& e, int16_t) {
         // The value and its unit travel together. Zones 2 and 3 were set in CFM, so writing 25 to
         // them without zone 1's unit would turn it into a different airflow.
         return z.minimumAirflow == 25 && z.minimumAirflowUnit == e.minimumAirflowUnit;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // GoogleTest has already run SetUp once for the test. It is called again so that each case
    // starts from a newly loaded system with the differing zones, not from the one the previous
    // case edited and saved.
    SetUp();
    SystemFormValues entered = first;
    c.edit(entered);
    const std::vector<SystemFormValues> zones = StoredZones(entered);
    for (int16_t n = 1; n <= static_cast<int16_t>(zones.size()); ++n) {
      SCOPED_TRACE(n);
      EXPECT_TRUE(c.holds(zones[n - 1], entered, n));
    }
  }
}

// The tree shows a system's zones by their spaces' names: a save names
// each zone so, for the reports and the equipment tags that read it.
TEST_F(SystemFormTest, SavingNamesEachZoneAfterItsSpace) {
  // Creates and stores a space in the test project and returns the index it was given. The save
  // under test finds the names through these indexes, so the spaces must be stored before the
  // zones are assigned.
  const auto storeSpace = [&](const std::string& name) {
    BoundElement<VTMSpaceObj10::CSpace> space(project.Folder(), ProjectSchema::SpaceFileSuffix);
    EXPECT_TRUE(space.element.CreateDefault());
    space.element.SetName(name);
    EXPECT_TRUE(space.element.Save());
    return space.element.Index();
  };
  const int16_t office = storeSpace("Office"), lab = storeSpace("Lab");
  // No space with this index is stored, so the third zone has no name to take and falls back to
  // its number, "Zone 3", without making the save fail.
  constexpr int16_t kNeverStored = 99;
  ASSERT_TRUE(form.Load(0));
  form.System().GetAirSystem().SetSystemType(System_Types::VAV);
  AssignZones(form.System(), {office, lab, kNeverStored});
  ASSERT_TRUE(form.Save(form.Values()));

  SystemForm reopened(project.Folder(), kProgramFolder, project.db);
  ASSERT_TRUE(reopened.Load(static_cast<int16_t>(form.System().Index())));
  ASSERT_EQ(reopened.System().GetAirSystem().NumZones(), 3);
  EXPECT_EQ(vb::Trim(reopened.System().GetZoneData(1)->Name()), "Office");
  EXPECT_EQ(vb::Trim(reopened.System().GetZoneData(2)->Name()), "Lab");
  EXPECT_EQ(vb::Trim(reopened.System().GetZoneData(3)->Name()), "Zone 3") << "a space that does not load";
}

TEST_F(SystemFormTest, ATypeChangeTakesTheTemplateKeepingNameAndIndex) {
  ASSERT_TRUE(form.Load(0));
  SystemFormValues v = Edited(form.Values());
  ASSERT_TRUE(form.Save(v));
  const int32_t index = form.System().Index();

  // The template is read here a second time, independently of the form, so the expected values
  // follow the file in the program folder and need no change when its numbers are edited.
  VTMSystemObj10::CAirSystem vavTemplate;
  vavTemplate.SetWorkPath(kProgramFolder.string());
  vavTemplate.SetDefFileName(ProjectSchema::ProjectFileName(ProjectSchema::VavTemplateSuffix));
  ASSERT_TRUE(vavTemplate.CreateDefault());

  // True means the template was taken over. False comes back both when the type is already the
  // chosen one and when the template cannot be read, so it does not tell whether the type changed.
  EXPECT_TRUE(form.ChangeSystemType(System_Types::VAV));
  const SystemFormValues changed = form.Values();
  EXPECT_EQ(changed.type, System_Types::VAV);
  EXPECT_EQ(changed.name, "AHU-3 East");
  // The index has to survive the template's values, since it ties the form to the system already
  // stored under it.
  EXPECT_EQ(form.System().Index(), index);
  EXPECT_FLOAT_EQ(changed.coolingSupply, vavTemplate.GetCoolSys().SupAirVal());
  EXPECT_FLOAT_EQ(changed.occupiedCooling, vavTemplate.GetZoneData(1)->OccCoolSetpt());
  EXPECT_EQ(changed.reheatUsed, vavTemplate.GetZoneData(1)->ReheatCoil());

  // Stored, a variable-volume system preheats to 2 deg F below its cooling supply.
  ASSERT_TRUE(form.Save(changed));
  EXPECT_FLOAT_EQ(form.System().GetPreheatCoil().Setpoint(), static_cast<float>(changed.coolingSupply - 2.0));

  // Choosing the type the system already has reads nothing.
  EXPECT_FALSE(form.ChangeSystemType(System_Types::VAV));
}

TEST_F(SystemFormTest, AHeatPumpSystemGivesEveryZoneTheSupplyFan) {
  ASSERT_TRUE(form.Load(0));
  ASSERT_TRUE(form.ChangeSystemType(System_Types::WaterSourceHeatPump));
  // A second zone is added so that the check covers more than the zone the form shows.
  form.System().GetAirSystem().SetNumZones(2);
  SystemFormValues v = form.Values();
  // Unit 2 is the motor input in kW, so each zone's terminal fan must end up with 0.6 kW. The
  // efficiency is not set here, and is therefore compared with the supply fan's.
  v.fanPerformanceUnit = 2;
  v.fanPerformance = 0.6;
  ASSERT_TRUE(form.Save(v));
  for (int16_t n = 1; n <= 2; ++n) {
    EXPECT_EQ(Zone(n).TermFanSpec(), VTMSystemObj10::FanPerfUnits_Types::MotorInputKW);
    EXPECT_FLOAT_EQ(Zone(n).TermFanVal(), 0.6f);
    EXPECT_FLOAT_EQ(Zone(n).TermFanEff(), form.System().GetSupplyFan().Efficiency());
  }
}

TEST_F(SystemFormTest, AMissingTemplateKeepsTheSystemAndOnlyChangesItsType) {
  zelkor::test::TempDir emptyProgramFolder;
  SystemForm bare(project.Folder(), emptyProgramFolder.path(), project.db);
  ASSERT_TRUE(bare.Load(0));
  SystemFormValues before = Edited(bare.Values());
  ASSERT_TRUE(bare.Save(before));
  // The folder has no template to read, so the result is false, yet the type still changes. The
  // other values stay as entered, and that is what the engineer goes on editing.
  EXPECT_FALSE(bare.ChangeSystemType(System_Types::WaterSourceHeatPump));
  const SystemFormValues after = bare.Values();
  EXPECT_EQ(after.type, System_Types::WaterSourceHeatPump);
  EXPECT_EQ(after.name, before.name);
  EXPECT_FLOAT_EQ(after.occupiedCooling, before.occupiedCooling);
  EXPECT_FLOAT_EQ(after.coolingSupply, before.coolingSupply);
  // Stored, its zone takes the blower the form shows, efficiency and all.
  ASSERT_TRUE(bare.Save(after));
  const VTMSystemObj10::CCZoneData& zone = *bare.System().GetZoneData(1);
  // The lower bound keeps the next check from passing on two efficiencies that are both 0.
  EXPECT_GT(zone.TermFanEff(), 0.1f);
  EXPECT_FLOAT_EQ(zone.TermFanEff(), bare.System().GetSupplyFan().Efficiency());
}

// A version-4.0 project's air systems come over as they were stored, of any
// of the library's types. The list names such a type after the three it
// offers; a save that changes none of the system's values stores the system
// as it was: its type (it was stored as a constant-volume system), its
// cooling supply airflow, its return plenum's shares and its coils' own
// reset temperatures.
TEST_F(SystemFormTest, AStoredTypeTheEditorDoesNotOfferIsNamedAndASaveKeepsTheSystemAsItWas) {
  const struct {
    System_Types type;
    const char* name;
  } rows[] = {{System_Types::CAVWithTerminalReheat, "Constant Volume with Terminal Reheat"},
              {System_Types::VVT, "Variable Volume and Temperature (VVT)"},
              {System_Types::FourPipeFanCoil, "Four-Pipe Fan Coil"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(form.Load(0));
    // The system is built and saved through the library rather than the form, so the file on disk
    // holds values the editor has not touched.
    VTMSystemObj10::CAirSystem& stored = form.System();
    stored.Reset(false);
    stored.GetAirSystem().SetName(row.name);
    stored.GetAirSystem().SetSystemType(row.type);
    // Sizing type 1 is an airflow, so the 2400 below is a cooling supply airflow and not a
    // temperature.
    stored.GetCoolSys().SetSupAirSpec(VTMSystemObj10::SupplyAirSizing_Types{1});
    stored.GetCoolSys().SetSupAirVal(2400);
    // The reset temperatures of 62 and 96 are set by hand because a save of edited values resets
    // the coils to the occupied set points. An unchanged save that did the same would alter the
    // file and be caught below.
    stored.GetCoolSys().SetResetTemp(62);
    stored.GetHeatSys().SetResetTemp(96);
    stored.GetRetPlenum().SetUsed(true);
    // Shares of 50, 20 and 10 differ from the 70, 30 and 0 that choosing a ceiling plenum puts in,
    // so a save that applied those defaults again would show.
    stored.GetRetPlenum().SetRoofGain(50);
    stored.GetRetPlenum().SetLightGain(20);
    stored.GetRetPlenum().SetWallGain(10);
    ASSERT_TRUE(stored.Save(false));
    const auto index = static_cast<int16_t>(stored.Index());
    const fs::path file = project.Folder() / stored.MakeSysFileName(index);
    const std::string before = zelkor::test::ReadText(file);
    ASSERT_FALSE(before.empty());

    SystemForm reopened(project.Folder(), kProgramFolder, project.db);
    ASSERT_TRUE(reopened.Load(index));
    const SystemFormValues shown = reopened.Values();
    EXPECT_EQ(shown.type, row.type);
    EXPECT_EQ(SystemTypeText(shown.type), row.name);
    const std::vector<System_Types> choices = SystemTypeChoices(shown.type);
    // The three offered types come first and the stored one is appended, which makes four. For an
    // offered type nothing is appended.
    ASSERT_EQ(choices.size(), 4u);
    EXPECT_EQ(choices.back(), row.type);
    ASSERT_FALSE(Validate(shown)) << Validate(shown)->control;
    ASSERT_TRUE(reopened.Save(shown));
    // Comparing inside EXPECT_TRUE keeps a failure to one short message, where EXPECT_EQ would
    // print both files in full.
    EXPECT_TRUE(zelkor::test::ReadText(file) == before) << "the stored system changed";
  }
  // The offered types are listed once, in their places.
  for (System_Types offered : SystemFormTypes) {
    EXPECT_EQ(SystemTypeChoices(offered),
              std::vector<System_Types>(std::begin(SystemFormTypes), std::end(SystemFormTypes)));
    // The type's position in SystemFormTypes picks its text: 3018 for the first, 3019 for the
    // second and 3020 for the third. Reordering the array therefore means reordering the texts
    // too.
    EXPECT_EQ(SystemTypeText(offered),
              Text(3018 + static_cast<int>(std::ranges::find(SystemFormTypes, offered) - std::begin(SystemFormTypes))));
  }
}

TEST_F(SystemFormTest, RenamingToAnotherSystemsNameIsRefusedAndStoresNothing) {
  ASSERT_TRUE(form.Load(0));
  ASSERT_TRUE(form.Save(Edited(form.Values())));
  SystemForm second(project.Folder(), kProgramFolder, project.db);
  ASSERT_TRUE(second.Load(0));
  SystemFormValues v = Edited(second.Values());
  v.name = "AHU-4 West";
  // The second system is stored under a free name first, so the refusal that follows concerns
  // renaming an existing system and there is a stored name to fall back on.
  ASSERT_TRUE(second.Save(v));
  v.name = "AHU-3 East";  // renamed to the first system's name
  EXPECT_FALSE(second.Save(v));
  SystemForm reopened(project.Folder(), kProgramFolder, project.db);
  ASSERT_TRUE(reopened.Load(static_cast<int16_t>(second.System().Index())));
  EXPECT_EQ(reopened.Values().name, "AHU-4 West");
}

// Whatever brought a system a terminal its type does not have (fan-powered
// boxes in a dual-duct VAV or constant-volume system, a VVT supply terminal
// in a VAV system), the editor does not store it: the stored system stays as
// it was and reads back.
TEST_F(SystemFormTest, ASystemWithATerminalItsTypeDoesNotHaveIsNotStored) {
  using T = VTMSystemObj10::SupplyTerminal_Types;
  const std::pair<System_Types, T> cases[] = {{System_Types::TwoFanDualDuctVAV, T::SeriesFPMBXWithRH},
                                              {System_Types::SingleZoneCAV, T::ParallelFPMBXWithRH},
                                              {System_Types::VAV, T::SupplyTermVVT}};
  ASSERT_TRUE(form.Load(0));
  ASSERT_TRUE(form.Save(Edited(form.Values())));
  // A valid system is stored before the loop, and its file's text is the reference that each
  // refused save is compared with.
  const auto index = static_cast<int16_t>(form.System().Index());
  const fs::path file = project.Folder() / form.System().MakeSysFileName(index);
  const std::string before = zelkor::test::ReadText(file);
  for (const auto& [type, terminal] : cases) {
    SCOPED_TRACE(static_cast<int>(type));
    // The type and the terminal are both set anew in each round, because form keeps the previous
    // round's refused combination in memory. Values is read after this, so the save is asked to
    // store the altered type.
    form.System().GetAirSystem().SetSystemType(type);
    Zone(1).SetTermType(terminal);
    EXPECT_FALSE(form.Save(form.Values()));
    EXPECT_TRUE(zelkor::test::ReadText(file) == before) << "the stored system changed";
    SystemForm reopened(project.Folder(), kProgramFolder, project.db);
    ASSERT_TRUE(reopened.Load(index));
    EXPECT_EQ(reopened.Values().type, System_Types::SingleZoneCAV);
    EXPECT_EQ(reopened.System().GetZoneData(1)->TermType(), T::Diffuser);
  }
}

// Each case changes a copy of one valid entry, so a failure can be traced to that edit. Validate
// reports a single failure, the first in its own order: with a heating safety of 200 and a startup
// hour of -1, the startup hour on the General tab is reported before the Plenum tab's factor.
TEST_F(SystemFormTest, ValidationStopsAtTheFirstRefusedEntry) {
  ASSERT_TRUE(form.Load(0));
  const SystemFormValues valid = Edited(form.Values());
  ASSERT_FALSE(Validate(valid));
  struct Case {
    const char* what;
    void (*edit)(SystemFormValues&);
    const char* control;  // nullptr: accepted
    SystemFormTab tab;
  };
  // The limits here follow from Edited's set points: unoccupied cooling 73 is below 74, occupied
  // heating 75 is above 74, and unoccupied heating 71 is above 70. A supply temperature of 74
  // equals the cooling set point and is refused, while 73.9 passes. Entries that are hidden or
  // switched off are accepted whatever they hold, such as a reheat supply of 30 in a single-zone
  // system.
  const Case cases[] = {
      {"blank name", [](SystemFormValues& v) { v.name = "   "; }, "txtAirSystemName", SystemFormTab::General},
      {"supply air too warm", [](SystemFormValues& v) { v.coolingSupply = 96; }, "csUnDCoolingSupplyAir",
       SystemFormTab::General},
      {"airflow takes the airflow limits",
       [](SystemFormValues& v) { v.coolingSupplyUnit = 1; v.coolingSupply = 12000; }, nullptr,
       SystemFormTab::General},
      {"cooling off: its fields are not checked",
       [](SystemFormValues& v) { v.coolingUsed = false; v.coilBypassFactor = 0.9; }, nullptr, SystemFormTab::General},
      {"bypass factor", [](SystemFormValues& v) { v.coilBypassFactor = 0.6; }, "csUnCoolingCoilBypassFactor",
       SystemFormTab::General},
      {"static pressure above 20 in wg", [](SystemFormValues& v) { v.fanPerformance = 21; }, "csUnConfiguration",
       SystemFormTab::General},
      {"startup hour 24", [](SystemFormValues& v) { v.startupHour = 24; }, "csUnSystemStartup",
       SystemFormTab::General},
      {"no hours of operation", [](SystemFormValues& v) { v.hoursOfOperation = 0; }, "csUnDurationofOperation",
       SystemFormTab::General},
      {"reheat hidden for a single-zone system", [](SystemFormValues& v) { v.reheatSupplyTemp = 30; }, nullptr,
       SystemFormTab::General},
      {"reheat shown for variable volume",
       [](SystemFormValues& v) { v.type = System_Types::VAV; v.reheatSupplyTemp = 30; },
       "csUnReheatHeatingSupplyAir", SystemFormTab::General},
      {"minimum airflow above 100 % of supply air",
       [](SystemFormValues& v) { v.type = System_Types::VAV; v.minimumAirflow = 101; }, "csUnDMinimumAirFlow",
       SystemFormTab::General},
      {"heating supply", [](SystemFormValues& v) { v.heatingSupplyTemp = 151; }, "csUnitNumHeatingSupplyAir",
       SystemFormTab::General},
      {"unoccupied cooling below occupied", [](SystemFormValues& v) { v.unoccupiedCooling = 73; },
       "csUnCoolingTStatUNOCC", SystemFormTab::General},
      {"occupied heating above occupied cooling", [](SystemFormValues& v) { v.occupiedHeating = 75; },
       "csUnHeatingTStatOCC", SystemFormTab::General},
      {"unoccupied heating above occupied heating", [](SystemFormValues& v) { v.unoccupiedHeating = 71; },
       "csUnHeatingTStatUNOCC", SystemFormTab::General},
      {"cooling supply air at the cooling set point", [](SystemFormValues& v) { v.coolingSupply = 74; },
       "csUnDCoolingSupplyAir", SystemFormTab::General},
      {"cooling supply air above it, variable volume",
       [](SystemFormValues& v) { v.type = System_Types::VAV; v.coolingSupply = 80; },
       "csUnDCoolingSupplyAir", SystemFormTab::General},
      {"cooling supply air just below it", [](SystemFormValues& v) { v.coolingSupply = 73.9; }, nullptr,
       SystemFormTab::General},
      {"an airflow is no temperature", [](SystemFormValues& v) { v.coolingSupplyUnit = 1; v.coolingSupply = 90; },
       nullptr, SystemFormTab::General},
      {"no cooling, no check", [](SystemFormValues& v) { v.coolingUsed = false; v.coolingSupply = 90; }, nullptr,
       SystemFormTab::General},
      {"roof share", [](SystemFormValues& v) { v.roofLoadToPlenum = 101; }, "csUnPerRoofLoad", SystemFormTab::Plenum},
      {"latent safety factor", [](SystemFormValues& v) { v.latentSafety = -1; }, "csUnCoolLatentFactor",
       SystemFormTab::Plenum},
      {"first failure wins",
       [](SystemFormValues& v) { v.heatingSafety = 200; v.startupHour = -1; }, "csUnSystemStartup",
       SystemFormTab::General},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SystemFormValues v = valid;
    c.edit(v);
    const std::optional<ValidationFailure> failure = Validate(v);
    // A null control marks an entry that must be accepted, so there is no control, tab or message
    // left to check.
    if (!c.control) {
      EXPECT_FALSE(failure) << failure->control;
      continue;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->control, c.control);
    EXPECT_EQ(failure->tab, c.tab);
    // Copied into a string so that the comparisons below compare text; two const char pointers
    // would be compared by address.
    const std::string control = c.control;
    // The supply air control has two possible messages. 96 is over the limit of 95 and is an
    // invalid number, whereas 74 and 80 are valid temperatures that fail only against the set
    // point of 74.
    const bool aboveSetPoint = control == "csUnDCoolingSupplyAir" && v.coolingSupply <= 95;
    EXPECT_EQ(failure->messageId, control == "txtAirSystemName" ? MsgEmptySystemName
                                  : aboveSetPoint               ? MsgSupplyNotBelowSetPoint
                                                                : MsgInvalidNumber);
  }
}

}  // namespace
}  // namespace QRD41
