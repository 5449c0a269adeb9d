// The zone form's internal loads, outdoor air, floors and partitions pages
// offscreen, each shown from a space made and stored through the space
// library: what they show, what a user edit writes into the space (read
// back through the library), the unit and input-form conversions, and the
// checks before a save, in their order.

#include <gtest/gtest.h>

// The libraries name variables "slots", which Qt's headers define as a
// keyword: they come first.
// clang-format off
#include "QRD41/model/zone/ZonePageRules.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMSpaceObj10/CSpace.h"
#include "QRD41/app/zone/ZoneFloorsTab.h"
#include "QRD41/app/zone/ZoneInternalTab.h"
#include "QRD41/app/zone/ZoneOutdoorTab.h"
#include "QRD41/app/zone/ZonePartitionsTab.h"
// clang-format on

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <memory>

#include "controls/csUnitDrop.h"
#include "controls/csUnitNum.h"
#include "dao/DBEngine.h"
#include "help/Help.h"
#include "support/FormApplication.h"
#include "support/OpenProject.h"
#include "support/ScriptedMessages.h"
#include "support/SpaceUsageFixtures.h"
#include "support/TempDir.h"

namespace {

using namespace QRD41;
using VTMSpaceObj10::CSpace;

// The outdoor air page takes its usage database as a constructor argument. Most outdoor tests pass
// this installed one; the damaged-row test passes a copy from a temporary folder.
const std::filesystem::path kSpaceUsageFile = std::filesystem::path(ZELKOR_PROG_DIR) / "QRD41VNT.MDB";

// Common ground for the page tests. The program's globals point at this fixture's own members, so
// a page has to be made after the base constructor has run and be gone before its destructor runs.
// A page held as a member of a derived fixture, or as a local of a test, meets both conditions.
class ZonePagesTest : public ::testing::Test {
 protected:
  // gstrUnits is set again for each test because it outlives the fixture: a metric test that ended
  // early would otherwise leave the next one in metric units.
  ZonePagesTest() {
    gobjMessages = &messages;
    gobjUnitConverter = &converter;
    gobjResource = &resource;
    gstrUnits = "ENGLISH";
    InitializeGlobalData();
  }
  // The members are destroyed right after this body, so the globals are cleared here and do not
  // dangle. A derived fixture's page has already been destroyed by then, with the globals still in
  // place.
  ~ZonePagesTest() override {
    gobjResource = nullptr;
    gobjUnitConverter = nullptr;
    gobjMessages = nullptr;
  }

  // A new space of the project, from the project's default space, with
  // what `shape` sets, stored through the library and loaded back.
  template <class F>
  std::unique_ptr<CSpace> StoredSpace(F&& shape) {
    // `shape` runs after the defaults and the common values, so it can override them: Office()
    // turns the 1000 ft² set here into 500. The tests get a second object read from the file, not
    // this one, so what they compare has been through storage.
    CSpace made;
    Bind(made);
    EXPECT_TRUE(made.CreateDefault());
    made.GetSpace().SetName("Office 101");
    made.SetFloorArea(1000);
    made.SetAvgHeight(10);
    shape(made);
    EXPECT_TRUE(made.Save());
    return Reload(made);
  }
  // Finds the space by its index in the file, so the space must have been saved before. The result
  // is a separate object owned by the caller; the one passed in is not touched.
  std::unique_ptr<CSpace> Reload(const CSpace& space) {
    auto loaded = std::make_unique<CSpace>();
    Bind(*loaded);
    EXPECT_TRUE(loaded->Load(static_cast<int16_t>(space.Index())));
    return loaded;
  }
  // A space needs both the open database and the space file before it is created from the default,
  // loaded or saved. Every space these tests make passes through here first.
  void Bind(CSpace& space) {
    space.SetDBHandle(project.db);
    space.SetFileName(project.File("SPC.DAT"));
  }
  // Stores the space as the form would and reads it back.
  std::unique_ptr<CSpace> SaveAndReload(CSpace& space) {
    // A page goes on showing and editing `space` after this call; to work on the copy read back,
    // it has to be given that one with Display.
    EXPECT_TRUE(space.Save());
    return Reload(space);
  }

  // The first callback counts the edits a page reports, the second notes which page asked to be
  // brought to the front when a check refused it. Both capture the fixture. Pages a test makes for
  // itself and does not attach leave `edits` and `fronted` alone.
  void Attach(ZoneTab& page) {
    page.SetHost({[this] { ++edits; }, [this](ZoneTab& shown) { fronted = &shown; }});
  }
  template <class W>
  W& Find(QWidget& page, const char* name) {
    // findChild matches the widget's class as well as its object name, so a field looked up under
    // the wrong control type is reported as not found too.
    W* found = page.findChild<W*>(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // The value in the inch-pound terms of the record, whatever the unit system, and without the
  // rounding of the display. TextOf gives what the user sees: 83.33 CFM reads "83.3" there.
  double ValueOf(QWidget& page, const char* name) { return Find<controls::UnitEntry>(page, name).Value(); }
  QString TextOf(QWidget& page, const char* name) {
    return Find<controls::UnitEntry>(page, name).TextBox()->text();
  }
  // As the user types it: the page takes it as an edit.
  void Type(QWidget& page, const char* name, double value) { Find<controls::UnitEntry>(page, name).SetValue(value); }
  // A text the field's limits refuse, left in the field.
  void Leave(QWidget& page, const char* name, const QString& text) {
    // setText raises no textEdited signal and no focus leaves the box, so the page does not take
    // the text as a typed value. It stays in the box for Validate to find.
    Find<controls::UnitEntry>(page, name).TextBox()->setText(text);
  }
  // Gives an empty text when nothing was shown, so a test that expects a message fails on the
  // comparison instead of reading from an empty list.
  std::string LastMessage() const { return messages.shown.empty() ? std::string() : messages.shown.back().text; }

  // The order of these members matters: Qt needs its application before the first widget, and
  // `resource` is built from `messages` and `converter`, which therefore stand above it.
  QApplication& app = zelkor::test::FormApplication();
  zelkor::test::ScriptedMessages messages;
  units::UnitConverter converter;
  CResource resource{ZELKOR_PROG_DIR, messages, converter};
  zelkor::test::OpenProject project;
  // Tests compare this with an exact count, so a page that reports an edit while it only shows a
  // space, or reports one edit twice, fails them.
  int edits = 0;
  // Stays null until a page asks to be shown, so comparing it with &page proves that the refusal
  // came with that request.
  ZoneTab* fronted = nullptr;
};

// --- Internal loads ---------------------------------------------------------------

class InternalLoadsPage : public ZonePagesTest {
 protected:
  InternalLoadsPage() { Attach(page); }
  // The numbers are chosen to convert evenly: 1000 W over 500 ft² is 2 W/ft², and 500 ft² among 10
  // people is 50 ft² each. The miscellaneous sensible load is negative on purpose of the range: a
  // value below zero must be shown and pass the checks.
  std::unique_ptr<CSpace> Office() {
    return StoredSpace([](CSpace& s) {
      s.SetFloorArea(500);
      s.GetLight().SetOverheadFixture(2);
      s.GetLight().SetOverheadSpec(kLoadTotal);
      s.GetLight().SetOverheadWatt(1000);
      s.GetLight().SetOvhdUnoccDiv(10);
      s.GetOtherLoads().SetElecEqptSpec(kLoadPerArea);
      s.GetOtherLoads().SetElecEqptHeatGain(1.5f);
      s.GetOtherLoads().SetMiscSensibleHeat(-500);
      s.GetPeople().SetSpec(kLoadTotal);
      s.GetPeople().SetOccupancy(10);
      s.GetPeople().SetActLevel(2);
      s.GetPeople().SetSensibleHeat(250);  // stored gains win over the level's table
      s.GetPeople().SetLatentHeat(205);
    });
  }
  ZoneInternalTab page;
};

// Covers the way from record to page only. The unit constants double as list positions: kLoadTotal
// is entry 0 and kLoadPerArea entry 1, and the unit also sets the decimals, one for 1000.0 W and
// two for 1.50 W/ft².
TEST_F(InternalLoadsPage, AStoredSpaceIsShownAsStored) {
  auto space = Office();
  page.Display(*space);
  // The record counts fixture types from 1 and keeps 0 for none, while the box counts from 0, so
  // the stored 2 is entry 1.
  EXPECT_EQ(Find<QComboBox>(page, "cboOverheadFixture").currentIndex(), 1);
  EXPECT_EQ(Find<controls::csUnitDrop>(page, "csUnDropOverheadWattage").ListIndex(), 0);
  EXPECT_DOUBLE_EQ(ValueOf(page, "csUnDropOverheadWattage"), 1000);
  EXPECT_EQ(TextOf(page, "csUnDropOverheadWattage"), "1000.0");
  EXPECT_EQ(Find<controls::csUnitDrop>(page, "csUnDropElectricalWattage").ListIndex(), 1);
  EXPECT_EQ(TextOf(page, "csUnDropElectricalWattage"), "1.50");
  EXPECT_DOUBLE_EQ(ValueOf(page, "csUnMisSensible"), -500);
  EXPECT_EQ(Find<QComboBox>(page, "cboActivityLevel").currentIndex(), 2);
  EXPECT_DOUBLE_EQ(ValueOf(page, "csUnPeopleSensible"), 250);
  // The gains are open to typing only with the user-defined level, entry 0. With level 2 they are
  // shown but locked.
  EXPECT_FALSE(Find<controls::csUnitNum>(page, "csUnPeopleSensible").isEnabled());
  EXPECT_EQ(Find<QLabel>(page, "lblSensibleUnits").text(), "BTU/hr/person");
  EXPECT_EQ(edits, 0) << "showing a space is no edit";
  EXPECT_TRUE(page.Validate());
  zelkor::test::SaveScreenshot(page, "zone-internal-loads");
}

// 500 ft², 1000 W → 2.0 W/ft²; 10 people → 50.00 ft²/person; and back.
TEST_F(InternalLoadsPage, AnotherUnitCarriesTheValueOverByTheFloorArea) {
  auto space = Office();
  page.Display(*space);
  auto& lighting = Find<controls::csUnitDrop>(page, "csUnDropOverheadWattage");
  lighting.SetListIndex(kLoadPerArea);
  EXPECT_DOUBLE_EQ(lighting.Value(), 2.0);
  EXPECT_EQ(lighting.TextBox()->text(), "2.00");
  auto& occupancy = Find<controls::csUnitDrop>(page, "csUnDropPeopleOccupancy");
  occupancy.SetListIndex(kLoadPerArea);
  EXPECT_EQ(occupancy.TextBox()->text(), "50.00");
  // One edit for each change of unit. The value that is converted along with it must not be
  // reported as a second one.
  EXPECT_EQ(edits, 2);

  auto stored = SaveAndReload(*space);
  EXPECT_EQ(stored->GetLight().OverheadSpec(), kLoadPerArea);
  EXPECT_FLOAT_EQ(stored->GetLight().OverheadWatt(), 2.0f);
  EXPECT_EQ(stored->GetPeople().Spec(), kLoadPerArea);
  EXPECT_FLOAT_EQ(stored->GetPeople().Occupancy(), 50);
  // Occupancy per area is held as ft² per person, so the library divides, 500 / 50 = 10, where for
  // the lighting it multiplies, 2.0 × 500 = 1000 W.
  EXPECT_FLOAT_EQ(stored->NumPeople(), 10);  // the library reads the same ten people
  EXPECT_FLOAT_EQ(stored->LightingWatts(), 1000);

  // The way back starts from the values read from the file, and the page now edits `stored`, so
  // the checks below look there and not at `space`.
  page.Display(*stored);
  Find<controls::csUnitDrop>(page, "csUnDropOverheadWattage").SetListIndex(kLoadTotal);
  Find<controls::csUnitDrop>(page, "csUnDropPeopleOccupancy").SetListIndex(kLoadTotal);
  EXPECT_FLOAT_EQ(stored->GetLight().OverheadWatt(), 1000);
  EXPECT_FLOAT_EQ(stored->GetPeople().Occupancy(), 10);
  EXPECT_TRUE(messages.shown.empty());
}

// The conversion starts from the value of the space shown, not from one
// typed earlier in another space; a value typed is stored as typed.
TEST_F(InternalLoadsPage, EachSpaceStartsClean) {
  auto first = Office();
  page.Display(*first);
  Type(page, "csUnDropOverheadWattage", 3000);
  EXPECT_FLOAT_EQ(first->GetLight().OverheadWatt(), 3000);
  Type(page, "csUnDropElectricalWattage", 2.5);
  EXPECT_FLOAT_EQ(first->GetOtherLoads().ElecEqptHeatGain(), 2.5f);

  // Area and wattage both differ from the first space, so a leftover would show: the 3000 W typed
  // before would give 7.5 W/ft² here instead of 2.0.
  auto second = StoredSpace([](CSpace& s) {
    s.SetFloorArea(400);
    s.GetLight().SetOverheadSpec(kLoadTotal);
    s.GetLight().SetOverheadWatt(800);
  });
  page.Display(*second);
  Find<controls::csUnitDrop>(page, "csUnDropOverheadWattage").SetListIndex(kLoadPerArea);
  EXPECT_FLOAT_EQ(second->GetLight().OverheadWatt(), 2.0f);  // 800 W / 400 ft², not 3000 W
  EXPECT_FLOAT_EQ(first->GetLight().OverheadWatt(), 3000);
}

TEST_F(InternalLoadsPage, WithoutAFloorAreaThePerAreaValueIsLeftForTheUserToType) {
  auto space = Office();
  // Changed only in the loaded object, before it is shown: 1000 W over 0 ft² has no per-area value
  // for the page to work out.
  space->SetFloorArea(0);
  page.Display(*space);
  auto& lighting = Find<controls::csUnitDrop>(page, "csUnDropOverheadWattage");
  lighting.SetListIndex(kLoadPerArea);
  EXPECT_TRUE(lighting.TextBox()->text().isEmpty());
  EXPECT_EQ(LastMessage(), Text(3231));
  // The new unit is kept although the value could not be carried over. The value becomes 0, so the
  // old 1000 cannot be read as 1000 W/ft².
  EXPECT_EQ(space->GetLight().OverheadSpec(), kLoadPerArea);
  EXPECT_FLOAT_EQ(space->GetLight().OverheadWatt(), 0);
  EXPECT_EQ(edits, 1);

  // The save is refused on that field until a value is typed.
  EXPECT_FALSE(page.Validate());
  // rfind with position 0 can match only at the very start, so this tests for a prefix; the rest
  // of the message names the place.
  EXPECT_EQ(LastMessage().rfind(gstrInvalidValueMsg, 0), 0u) << "the invalid-value message, then where";
  EXPECT_EQ(fronted, &page);
  Type(page, "csUnDropOverheadWattage", 1.2);
  EXPECT_TRUE(page.Validate());
  EXPECT_FLOAT_EQ(space->GetLight().OverheadWatt(), 1.2f);

  // No people to share the floor area among: the same.
  Type(page, "csUnDropPeopleOccupancy", 0);
  // The floor area is still 0 as well, yet the last message is the one about the people, since it
  // is the number of people that this conversion divides by.
  Find<controls::csUnitDrop>(page, "csUnDropPeopleOccupancy").SetListIndex(kLoadPerArea);
  EXPECT_EQ(LastMessage(), Text(3232));
  EXPECT_TRUE(Find<controls::csUnitDrop>(page, "csUnDropPeopleOccupancy").TextBox()->text().isEmpty());
}

TEST_F(InternalLoadsPage, AnActivityLevelFillsItsGainsAndTheUserDefinedOneTakesTyped) {
  auto space = Office();
  page.Display(*space);
  auto& level = Find<QComboBox>(page, "cboActivityLevel");
  level.setCurrentIndex(5);
  // Picking a level overwrites the stored gains of 250 and 205 with the level's own, both in the
  // fields and in the record.
  EXPECT_DOUBLE_EQ(ValueOf(page, "csUnPeopleSensible"), 525);
  EXPECT_DOUBLE_EQ(ValueOf(page, "csUnPeopleLatent"), 925);
  EXPECT_EQ(space->GetPeople().ActLevel(), 5);
  EXPECT_FLOAT_EQ(space->GetPeople().SensibleHeat(), 525);

  level.setCurrentIndex(0);
  auto& sensible = Find<controls::csUnitNum>(page, "csUnPeopleSensible");
  EXPECT_TRUE(sensible.isEnabled());
  EXPECT_DOUBLE_EQ(sensible.Value(), 525);  // kept for the user to change
  Type(page, "csUnPeopleSensible", 300);
  Type(page, "csUnPeopleUnocc", 25);
  Type(page, "csUnMisLatent", 1200);
  auto stored = SaveAndReload(*space);
  EXPECT_EQ(stored->GetPeople().ActLevel(), 0);
  EXPECT_FLOAT_EQ(stored->GetPeople().SensibleHeat(), 300);
  // Latent heat was not typed after the change to the user-defined level, so the 925 that level 5
  // filled in is what gets stored.
  EXPECT_FLOAT_EQ(stored->GetPeople().LatentHeat(), 925);
  EXPECT_FLOAT_EQ(stored->GetPeople().UnoccDiv(), 25);
  EXPECT_FLOAT_EQ(stored->GetOtherLoads().MiscLatentHeat(), 1200);
  // Two changes of level and three typed values. The gains that level 5 fills in belong to its own
  // edit and add nothing.
  EXPECT_EQ(edits, 5);
}

TEST_F(InternalLoadsPage, ChecksRunInTheOrderOfTheFieldsAndStopAtTheFirstRefused) {
  auto space = Office();
  space->GetLight().SetOverheadFixture(0);
  page.Display(*space);
  // The two bad texts are left in the reverse of the order in which they are checked, so the
  // refusals that follow show the order of the checks and not that of the typing.
  Leave(page, "csUnMisUnoccLatent", "150");
  Leave(page, "csUnPeopleLatent", "2000");
  EXPECT_FALSE(page.Validate());
  EXPECT_EQ(LastMessage(), Text(3256)) << "no fixture type";

  // Qt signals a box's index only when it changes. This counts as a choice because a stored
  // fixture of 0 leaves the box on no entry, not on the first.
  Find<QComboBox>(page, "cboOverheadFixture").setCurrentIndex(0);
  EXPECT_EQ(space->GetLight().OverheadFixture(), 1);
  // The latent gain is checked before the miscellaneous loads; a field a
  // level fills is checked as any other.
  EXPECT_FALSE(page.Validate());
  EXPECT_EQ(LastMessage().rfind(gstrInvalidValueMsg, 0), 0u) << "the invalid-value message, then where";
  Leave(page, "csUnPeopleLatent", "205.0");
  // With the latent gain corrected, only the miscellaneous field is still wrong. Exactly one more
  // message shows that the check has moved on to it and reports it once.
  const size_t before = messages.shown.size();
  EXPECT_FALSE(page.Validate());
  EXPECT_EQ(messages.shown.size(), before + 1);
  Leave(page, "csUnMisUnoccLatent", "50.0");
  EXPECT_TRUE(page.Validate());
}

// --- Outdoor air and infiltration ----------------------------------------------

class OutdoorPage : public ZonePagesTest {
 protected:
  OutdoorPage() { Attach(page); }
  // Floor area 1000 ft², ceiling 10 ft, walls 400 + 600 ft².
  std::unique_ptr<CSpace> Room() {
    // These sizes give 10000 ft³ of air and 1000 ft² of wall, on which the expected infiltration
    // texts rest. Both exposures are non-zero because 0 marks a wall as unused. Cooling and
    // heating start as an airflow of 0, so whatever appears later comes from the test's own
    // typing.
    return StoredSpace([](CSpace& s) {
      s.GetWall(1)->SetExposure(1);
      s.GetWall(1)->SetGrossArea(400);
      s.GetWall(2)->SetExposure(5);
      s.GetWall(2)->SetGrossArea(600);
      s.GetInfiltration().SetCoolSpec(kInfiltrationAirflow);
      s.GetInfiltration().SetCoolCFM(0);
      s.GetInfiltration().SetHeatSpec(kInfiltrationAirflow);
      s.GetInfiltration().SetHeatCFM(0);
    });
  }
  ZoneOutdoorTab page{kSpaceUsageFile};
};

TEST_F(OutdoorPage, InfiltrationTypedInAnyFormShowsTheOtherTwo) {
  auto space = Room();
  page.Display(*space);
  // One typed field, the form it must put into the record, and the texts of all three fields. For
  // 0.5 air changes of 10000 ft³: 0.5 × 10000 / 60 = 83.3 CFM, and 83.3 / 1000 ft² = 0.08 per ft²
  // of wall. For 0.1 per ft²: 100 CFM, or 100 × 60 / 10000 = 0.60 air changes.
  struct Case {
    const char* field;
    double value;
    int16_t spec;
    const char *cfm, *perWall, *ach;
  };
  // Airflow to a tenth of a CFM, as every airflow of the zone shows.
  const Case cases[] = {{"csUnCoolingCFM", 200, kInfiltrationAirflow, "200.0", "0.20", "1.20"},
                        {"csUnCoolingACH", 0.5, kInfiltrationAirChanges, "83.3", "0.08", "0.50"},
                        {"csunCoolingCfmSqft", 0.1, kInfiltrationPerWallArea, "100.0", "0.10", "0.60"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    Type(page, c.field, c.value);
    EXPECT_EQ(TextOf(page, "csUnCoolingCFM"), c.cfm);
    EXPECT_EQ(TextOf(page, "csunCoolingCfmSqft"), c.perWall);
    EXPECT_EQ(TextOf(page, "csUnCoolingACH"), c.ach);
    EXPECT_EQ(space->GetInfiltration().CoolSpec(), c.spec);
    // Despite its name, CoolCFM holds the number in whichever form CoolSpec gives: after the
    // second case it is 0.5 air changes, not 83.3 CFM. Spec and value have to be read and written
    // together.
    EXPECT_FLOAT_EQ(space->GetInfiltration().CoolCFM(), static_cast<float>(c.value));
  }
  // One edit for each field typed; the two fields recomputed beside it report none.
  EXPECT_EQ(edits, 3);
  zelkor::test::SaveScreenshot(page, "zone-outdoor-air");
}

// Each row follows its own form: cooling typed as 200 CFM and heating as
// 0.5 ACH; the ceiling height changes from 10 to 8 ft on another page.
TEST_F(OutdoorPage, AGeometryChangeRecomputesEachRowFromItsOwnForm) {
  auto space = Room();
  page.Display(*space);
  Type(page, "csUnCoolingCFM", 200);
  Type(page, "csUnHeatingACH", 0.5);
  // Stands for a visit to another page. The height goes straight into the space, so the page
  // learns of it only by reading the space again when it is next shown.
  page.hide();
  space->SetAvgHeight(8);
  page.show();
  // 200 × 60 / (1000 × 8) = 1.50. The typed airflow stays and the air changes move with the
  // volume.
  EXPECT_EQ(TextOf(page, "csUnCoolingACH"), "1.50");
  EXPECT_EQ(TextOf(page, "csUnHeatingACH"), "0.50");      // as typed
  EXPECT_EQ(TextOf(page, "csUnHeatingCFM"), "66.7");      // 0.5 × 1000 × 8 / 60
  // 66.7 CFM over the 1000 ft² of wall, which the ceiling height does not alter because the walls
  // have their own gross areas.
  EXPECT_EQ(TextOf(page, "csunHeatingCfmSqft"), "0.07");
  auto stored = SaveAndReload(*space);
  EXPECT_EQ(stored->GetInfiltration().CoolSpec(), kInfiltrationAirflow);
  EXPECT_FLOAT_EQ(stored->GetInfiltration().CoolCFM(), 200);
  EXPECT_EQ(stored->GetInfiltration().HeatSpec(), kInfiltrationAirChanges);
  EXPECT_FLOAT_EQ(stored->GetInfiltration().HeatCFM(), 0.5f);
}

TEST_F(OutdoorPage, WithoutWallsTheAirflowPerWallAreaIsNotEntered) {
  auto space = StoredSpace([](CSpace& s) {
    // Wall rows count from 1 up to and including NumWalls(). With every exposure at 0 no wall
    // counts, and the wall area to divide by is 0.
    for (int16_t row = 1; row <= CSpace::NumWalls(); ++row) s.GetWall(row)->SetExposure(0);
    s.GetInfiltration().SetCoolSpec(kInfiltrationPerWallArea);
    s.GetInfiltration().SetCoolCFM(5);  // per ft² of a wall the space no longer has
    s.GetInfiltration().SetHeatSpec(kInfiltrationAirflow);
    s.GetInfiltration().SetHeatCFM(50);
    // Usage 0 is the user-defined entry, so the checks below cannot be refused because of an
    // unknown usage.
    s.SetSpaceUsage(0);
  });
  page.Display(*space);
  page.show();
  EXPECT_FALSE(Find<controls::csUnitNum>(page, "csunCoolingCfmSqft").isEnabled());
  // 50 CFM over no wall area shows as 0.00 instead of the result of a division by zero.
  EXPECT_EQ(TextOf(page, "csunHeatingCfmSqft"), "0.00");
  EXPECT_TRUE(page.Validate());
  Leave(page, "csUnHeatingCFM", "abc");
  EXPECT_FALSE(page.Validate());
  EXPECT_EQ(fronted, &page);
}

TEST_F(OutdoorPage, AUsageFillsItsRequirementsAndTheUserDefinedOneTakesTyped) {
  auto space = Room();
  page.Display(*space);
  auto& usage = Find<QComboBox>(page, "cboSpaceUsage");
  // The user-defined entry and 109 usages. The test stops here if the list was not read, since all
  // that follows chooses from it.
  ASSERT_EQ(usage.count(), 110);
  EXPECT_EQ(usage.itemText(0).toStdString(), Text(3227));
  usage.setCurrentIndex(usage.findText("Office Buildings: Office space"));
  auto& first = Find<controls::csUnitDrop>(page, "csUnDropOARequirement1");
  auto& second = Find<controls::csUnitDrop>(page, "csUnDropOARequirement2");
  EXPECT_EQ(first.TextBox()->text(), "5.0");
  EXPECT_EQ(first.UnitList()->currentText(), "CFM/person");
  EXPECT_EQ(second.TextBox()->text(), "0.06");
  EXPECT_FALSE(first.isEnabled());
  // The record's unit code is one more than the position in the unit list: further down, position
  // 3 is stored as 4.
  EXPECT_EQ(space->OAReq1Spec(), 3);
  EXPECT_DOUBLE_EQ(space->OAReq1Value(), 5);
  EXPECT_EQ(space->OAReq2Spec(), 2);
  EXPECT_DOUBLE_EQ(space->OAReq2Value(), 0.06);
  // The record keeps the number attached to the entry, not its position in the list, so a list
  // with an entry left out still finds the right usage.
  EXPECT_EQ(space->SpaceUsage(), usage.currentData().toInt());

  usage.setCurrentIndex(0);
  EXPECT_TRUE(first.isEnabled());
  EXPECT_EQ(space->SpaceUsage(), 0);
  second.SetListIndex(3);  // % of supply air: a new unit starts at 0
  EXPECT_EQ(second.TextBox()->text(), "0");
  EXPECT_EQ(space->OAReq2Spec(), 4);
  Type(page, "csUnDropOARequirement2", 15);
  Type(page, "csUnDirectExhaustAir", 120);
  Find<QRadioButton>(page, "OptCalcFanOn(0)").click();
  auto stored = SaveAndReload(*space);
  // A percentage is typed as 15 but stored as the fraction 0.15, so it is converted on the way in
  // and again on the way out.
  EXPECT_DOUBLE_EQ(stored->OAReq2Value(), 0.15);
  EXPECT_FLOAT_EQ(stored->GetInfiltration().DirExhaustAir(), 120);
  EXPECT_FALSE(stored->GetInfiltration().CalcWhenFanOn());

  // A page that has not seen the typing has only the stored space to go by, so the "15" it shows
  // proves the conversion from 0.15 back to percent.
  ZoneOutdoorTab again(kSpaceUsageFile);
  again.Display(*stored);
  EXPECT_EQ(Find<controls::csUnitDrop>(again, "csUnDropOARequirement2").TextBox()->text(), "15");
  EXPECT_TRUE(Find<QRadioButton>(again, "OptCalcFanOn(0)").isChecked());
  EXPECT_TRUE(again.Validate());
}

// The heating design runs with the fan on: a space that infiltrates only
// while the fan is off brings it no infiltration, and the form says so
// beside the design heating value.
TEST_F(OutdoorPage, TheDesignHeatingValueTheHeatingDesignLeavesOutIsMarked) {
  auto space = Room();
  space->GetInfiltration().SetHeatSpec(kInfiltrationAirChanges);
  space->GetInfiltration().SetHeatCFM(0.5f);
  space->GetInfiltration().SetCalcWhenFanOn(false);
  page.Display(*space);
  QLabel& note = Find<QLabel>(page, "lblHeatingInfiltrationNotCounted");
  // isVisibleTo asks whether the label would show if the page did. Plain isVisible would also
  // depend on the page itself being on screen.
  EXPECT_TRUE(note.isVisibleTo(&page));
  EXPECT_EQ(note.text().toStdString(), Text(MsgHeatingInfiltrationNotCounted));
  zelkor::test::SaveScreenshot(page, "zone-outdoor-heating-infiltration-not-counted");
  Find<QRadioButton>(page, "OptCalcFanOn(1)").click();
  EXPECT_FALSE(note.isVisibleTo(&page)) << "in all hours the heating design counts it";
  Find<QRadioButton>(page, "OptCalcFanOn(0)").click();
  EXPECT_TRUE(note.isVisibleTo(&page));
}

TEST_F(OutdoorPage, AnUnknownUsageMustBeChosenAgain) {
  auto space = Room();
  // A number that no entry of the list carries. The page must not quietly settle on another usage,
  // so the check refuses the space until the user picks one.
  space->SetSpaceUsage(4711);
  page.Display(*space);
  EXPECT_FALSE(page.Validate());
  EXPECT_EQ(LastMessage(), Text(3258));
}

TEST_F(OutdoorPage, MetricUnitsShowTheStoredValuesConverted) {
  // The unit name and the converter's flag are separate and are both set before the page is made.
  // The fixture's own page was built in inch-pound units already, hence a second one.
  gstrUnits = "METRIC";
  converter.SetMetricFlag(units::kMetric);
  ZoneOutdoorTab metric(kSpaceUsageFile);
  auto space = Room();
  metric.Display(*space);
  auto& usage = Find<QComboBox>(metric, "cboSpaceUsage");
  usage.setCurrentIndex(usage.findText("Office Buildings: Office space"));
  EXPECT_DOUBLE_EQ(space->OAReq1Value(), 5);  // the space holds CFM per person
  // 5 CFM is 2.36 L/s, shown to one decimal. Only the text is converted; the record keeps the 5.
  EXPECT_EQ(Find<controls::csUnitDrop>(metric, "csUnDropOARequirement1").TextBox()->text(), "2.4");
  EXPECT_EQ(Find<QLabel>(metric, "lblCFM").text(), "L/s");
  EXPECT_EQ(Find<QLabel>(metric, "lblCFMsqft").text(), "L/s/m²");
  // 0.05 CFM/ft² of wall is 0.254 L/s/m²: two decimals, as the inch-pound field has.
  auto& perWallArea = Find<controls::csUnitNum>(metric, "csunCoolingCfmSqft");
  perWallArea.SetValue(0.05);
  EXPECT_EQ(perWallArea.TextBox()->text(), "0.25");
  zelkor::test::SaveScreenshot(metric, "zone-outdoor-air-metric");
  // The converter belongs to the fixture and is made anew for each test, while this text is global
  // and has to be put back.
  gstrUnits = "ENGLISH";
}

// The office's English row damaged (a unit code 7), its metric row whole: the
// English list leaves it out and names it; in metric units it is listed, but
// choosing it takes nothing, since the space stores the English row's values.
TEST_F(OutdoorPage, AUsageWithADamagedRowIsNamedAndNeverTaken) {
  zelkor::test::TempDir folder;
  zelkor::test::CopyWithDamagedOfficeUsage(folder / "QRD41VNT.MDB");
  // Emptied just before the page is made, so the message checked below can only come from its
  // reading of the list.
  messages.shown.clear();
  ZoneOutdoorTab english(folder / "QRD41VNT.MDB");
  auto& englishUsages = Find<QComboBox>(english, "cboSpaceUsage");
  EXPECT_EQ(englishUsages.count(), 109);  // the first entry and 108 usages
  EXPECT_EQ(englishUsages.findText("Office Buildings: Office space"), -1);
  EXPECT_NE(LastMessage().find("OAReq1Units 7 is not a unit 1 to 4"), std::string::npos) << LastMessage();

  // The unit name alone decides here which rows the page lists; the converter's flag is left as it
  // was.
  gstrUnits = "METRIC";
  ZoneOutdoorTab metric(folder / "QRD41VNT.MDB");
  auto space = Room();
  metric.Display(*space);
  const int32_t usageBefore = space->SpaceUsage();
  const int16_t specBefore = space->OAReq1Spec();
  auto& usage = Find<QComboBox>(metric, "cboSpaceUsage");
  // The box position and the record are noted before the attempt, because a refused choice has to
  // leave both as they were.
  const int before = usage.currentIndex();
  messages.shown.clear();
  usage.setCurrentIndex(usage.findText("Office Buildings: Office space"));
  gstrUnits = "ENGLISH";
  EXPECT_NE(LastMessage().find("OAReq1Units 7"), std::string::npos) << LastMessage();
  EXPECT_EQ(usage.currentIndex(), before);
  EXPECT_EQ(space->SpaceUsage(), usageBefore);
  EXPECT_EQ(space->OAReq1Spec(), specBefore);
}

// --- Floors ---------------------------------------------------------------------------

class FloorsPage : public ZonePagesTest {
 protected:
  FloorsPage() { Attach(page); }
  ZoneFloorsTab page;
};

TEST_F(FloorsPage, EachTypeShowsItsOwnFieldsAndStoresWhatIsTyped) {
  // Length times width is 200 ft² against a zone of 1200 ft², so the area the slab takes over
  // below can be told apart from one worked out from the stored dimensions.
  auto space = StoredSpace([](CSpace& s) {
    s.SetFloorArea(1200);
    s.GetFloor().SetFloorType(kFloorAboveConditioned);
    s.GetFloor().SetLength(10);
    s.GetFloor().SetWidth(20);
    s.GetFloor().SetOverallUValue(0.2f);
    s.GetFloor().SetMaxAmbient(77);
  });
  page.Display(*space);
  auto& frames = Find<QStackedWidget>(page, "fraFloors");
  EXPECT_EQ(frames.currentWidget()->objectName(), "fraFloors(0)");
  EXPECT_DOUBLE_EQ(ValueOf(page, "csUnFloorLen"), 10);  // hidden fields hold the record too

  // Type buttons count from 1 and frames from 0, so type 3 brings up frame 2.
  Find<QRadioButton>(page, "optFloorType(3)").click();
  EXPECT_EQ(frames.currentWidget()->objectName(), "fraFloors(2)");
  EXPECT_DOUBLE_EQ(ValueOf(page, "csUnFloorFA"), 1200);
  // The slab takes the zone's whole area directly, so the length field reads 0 to show that no
  // dimensions are in use, while the record still holds the 10.
  EXPECT_DOUBLE_EQ(ValueOf(page, "csUnFloorLen"), 0);
  EXPECT_EQ(space->GetFloor().FloorType(), kSlabOnGrade);
  EXPECT_FLOAT_EQ(space->GetFloor().Area(), 1200);
  EXPECT_FLOAT_EQ(space->GetFloor().Length(), 10);

  Type(page, "csUnTotalFloorUValue_3", 0.35);
  EXPECT_DOUBLE_EQ(ValueOf(page, "csUnitNumTotalFloorUValue_4"), 0.35);  // one record field, three fields
  Type(page, "csUnExposedPerimeter_3", 140);
  Type(page, "csUnEdgeInsulationRValue", 5);
  Find<QRadioButton>(page, "optCarpeted(0)").click();

  Find<QRadioButton>(page, "optFloorType(4)").click();
  Type(page, "csUnitNumFloorLength_4", 30);
  Type(page, "csUnitNumFloorWidth_4", 40);
  // 30 × 40 = 1200: the area field follows the two dimensions without being typed.
  EXPECT_DOUBLE_EQ(ValueOf(page, "csUnitNumFloorArea_4"), 1200);
  Type(page, "csUnitNumFloorDepth", 6);
  // Two floor types, one carpet choice and six typed values. Fields that follow another one, such
  // as the area or the U-value shared between types, add no edit.
  EXPECT_EQ(edits, 9);
  zelkor::test::SaveScreenshot(page, "zone-floors-below-grade");

  auto stored = SaveAndReload(*space);
  const VTMSpaceObj10::CFloorStruct& floor = stored->GetFloor();
  EXPECT_EQ(floor.FloorType(), kSlabBelowGrade);
  EXPECT_FLOAT_EQ(floor.Area(), 1200);
  EXPECT_FLOAT_EQ(floor.Length(), 30);
  EXPECT_FLOAT_EQ(floor.Width(), 40);
  EXPECT_EQ(floor.AreaSpec(), VTMSpaceObj10::AIM_DIRECT);  // as the type change left it
  EXPECT_FLOAT_EQ(floor.OverallUValue(), 0.35f);
  EXPECT_FLOAT_EQ(floor.ExposedPerimeter(), 140);
  EXPECT_FLOAT_EQ(floor.SlabInsulR(), 5);
  EXPECT_FLOAT_EQ(floor.Depth(), 6);
  EXPECT_TRUE(floor.Carpeted());
  // Belongs to the first floor type and was not touched since, so two changes of type must have
  // left it in the record.
  EXPECT_FLOAT_EQ(floor.MaxAmbient(), 77);
}

TEST_F(FloorsPage, OnlyTheFieldsOfTheChosenTypeAreCheckedAgainstTheSpace) {
  auto space = StoredSpace([](CSpace& s) {
    s.SetFloorArea(800);
    s.GetFloor().SetFloorType(kFloorAboveUnconditioned);
    s.GetFloor().SetArea(800);
    s.GetFloor().SetOverallUValue(0.1f);
    s.GetFloor().SetMaxSpaceTemp(90);
    s.GetFloor().SetMinSpaceTemp(40);
    s.GetFloor().SetExposedPerimeter(0);
  });
  page.Display(*space);
  Leave(page, "csUnEdgeInsulationRValue", "500");  // a slab field: not this type's
  EXPECT_TRUE(page.Validate());
  // The floor cannot be larger than the space, nor the space below colder
  // at its warmest than at its coldest.
  space->SetFloorArea(600);
  // The floor's 800 ft² no longer fits into 600. The check reads the zone's area from the space at
  // that moment, so a change made outside this page counts at once.
  EXPECT_FALSE(page.Validate());
  EXPECT_EQ(fronted, &page);
  // Put back first, so that the next refusal can only come from the temperatures: a maximum of 35
  // under the minimum of 40.
  space->SetFloorArea(800);
  Type(page, "csUnitNumMaxTemp", 35);
  EXPECT_FALSE(page.Validate());
  Type(page, "csUnitNumMaxTemp", 85);
  EXPECT_TRUE(page.Validate());
  Find<QRadioButton>(page, "optFloorType(1)").click();
  Type(page, "csUnitNumFloorArea_2", 0);
  EXPECT_TRUE(page.Validate());
}

// A slab on grade chosen for a new zone starts from a U-value the page
// takes, and a metric zone's floor is accepted at the zone's whole area
// (150 m², held in ft² in single precision); a value still refused names its
// field.
TEST_F(FloorsPage, ASlabChosenForAMetricZoneOfItsWholeAreaIsAccepted) {
  // This test uses the fixture's page, built in inch-pound units, so the page has to be told of
  // the change once the name and the flag are set.
  gstrUnits = "METRIC";
  converter.SetMetricFlag(units::kMetric);
  page.UnitsChanged();
  auto space = StoredSpace([](CSpace& s) {
    s.SetFloorArea(static_cast<float>(150 / 0.09290304));
    s.GetFloor().SetFloorType(kFloorAboveConditioned);
    // A U-value of 0 stands for one not yet entered; choosing the slab has to replace it with the
    // default, or the check further down would refuse the floor.
    s.GetFloor().SetOverallUValue(0);
  });
  page.Display(*space);
  Find<QRadioButton>(page, "optFloorType(3)").click();
  EXPECT_FLOAT_EQ(space->GetFloor().OverallUValue(), kDefaultFloorUValue);
  EXPECT_EQ(Find<controls::csUnitNum>(page, "csUnFloorFA").TextBox()->text(), "150.00");
  EXPECT_TRUE(page.Validate()) << LastMessage();
  zelkor::test::SaveScreenshot(page, "zone-floors-slab-metric");
  Find<controls::csUnitNum>(page, "csUnTotalFloorUValue_3").TextBox()->setText("0.001");
  EXPECT_FALSE(page.Validate());
  EXPECT_NE(LastMessage().find("Total Floor U-value"), std::string::npos) << LastMessage();
  gstrUnits = "ENGLISH";
  converter.SetMetricFlag(units::kEnglish);
}

// --- Partitions ------------------------------------------------------------------------

TEST_F(ZonePagesTest, PartitionsAreEnteredApartAndTheMinimumStaysBelowTheMaximum) {
  ZonePartitionsTab page;
  Attach(page);
  auto space = StoredSpace([](CSpace& s) {
    s.GetPartition(1)->SetPartitionType(0);  // neither type: shown as a wall
    s.GetPartition(1)->SetMaxAmbient(99);
    s.GetPartition(2)->SetPartitionType(1);
    s.GetPartition(2)->SetUValue(0.25f);
    s.GetPartition(2)->SetMaxSpaceTemp(90);
    s.GetPartition(2)->SetMinSpaceTemp(50);
  });
  page.Display(*space);
  EXPECT_TRUE(Find<QRadioButton>(page, "optPartition1Type(2)").isChecked());
  EXPECT_TRUE(Find<QRadioButton>(page, "optPartition2Type(1)").isChecked());
  // Showing type 0 as a wall is display only. The record changes when the user clicks a type, not
  // when the page opens.
  EXPECT_EQ(space->GetPartition(1)->PartitionType(), 0);

  Find<QRadioButton>(page, "optPartition1Type(1)").click();
  EXPECT_EQ(space->GetPartition(1)->PartitionType(), 1);
  // Both partitions have a button numbered 1. Qt clears the other buttons of the same group on a
  // click, so this holds only while each partition's buttons form a group of their own.
  EXPECT_TRUE(Find<QRadioButton>(page, "optPartition2Type(1)").isChecked());
  Type(page, "csUnPartitionArea1", 250);
  Type(page, "csUnPartitionUvalue1", 0.4);
  Type(page, "csUnPartitionMaxTemp1", 95);
  Type(page, "csUnPartitionMinTemp1", 45);
  EXPECT_EQ(edits, 5);
  EXPECT_TRUE(page.Validate());
  zelkor::test::SaveScreenshot(page, "zone-partitions");

  Type(page, "csUnPartitionMaxTemp2", 40);  // now below partition 2's minimum of 50
  EXPECT_FALSE(page.Validate());
  EXPECT_EQ(LastMessage().rfind(gstrInvalidValueMsg, 0), 0u) << "the invalid-value message, then where";

  // Goes straight to the library without the page's checks, so the refused 40 of partition 2 does
  // not stand in the way of reading partition 1 back.
  auto stored = SaveAndReload(*space);
  EXPECT_EQ(stored->GetPartition(1)->PartitionType(), 1);
  EXPECT_FLOAT_EQ(stored->GetPartition(1)->Area(), 250);
  EXPECT_FLOAT_EQ(stored->GetPartition(1)->UValue(), 0.4f);
  EXPECT_FLOAT_EQ(stored->GetPartition(1)->MaxSpaceTemp(), 95);
  EXPECT_FLOAT_EQ(stored->GetPartition(1)->MinSpaceTemp(), 45);
  EXPECT_FLOAT_EQ(stored->GetPartition(1)->MaxAmbient(), 99);
  EXPECT_FLOAT_EQ(stored->GetPartition(2)->UValue(), 0.25f);
}

// --- Help -------------------------------------------------------------------------

TEST_F(ZonePagesTest, EachPageHasItsHelpTopic) {
  help::Help help(std::filesystem::path(ZELKOR_PROG_DIR) / "QRD41.qhc");
  ZoneInternalTab internal;
  ZoneOutdoorTab outdoor(kSpaceUsageFile);
  ZoneFloorsTab floors;
  ZonePartitionsTab partitions;
  // Holds the page by reference because the list in the loop below copies its cases, and Qt
  // widgets cannot be copied.
  struct Case {
    ZoneTab& page;
    const char* anchor;
  };
  for (const Case& c : {Case{internal, "internal"}, Case{outdoor, "outdoor"}, Case{floors, "floors"},
                        Case{partitions, "partitions"}}) {
    // The four pages share one help document and differ only in the anchor, so the file name alone
    // would not show that a page opens its own section.
    const QUrl topic = help.TopicOf(c.page.HelpContextId());
    EXPECT_TRUE(topic.path().endsWith("zoneloads.html")) << c.anchor;
    EXPECT_EQ(topic.fragment().toStdString(), c.anchor);
  }
}

}  // namespace
