// The zone form offscreen on real projects: a space entered through the
// form is stored field for field and loads like one built through the
// library; the checks before a save; the walls and roofs pages' rules.

// The libraries name variables "slots", which Qt's headers define as a
// keyword: they come first.
// clang-format off
#include "VTMDesignLoadObj11/loads/CSpaceLoadControlRTS.h"
#include "LoadEngine/EngineProject.h"
#include "QRD41/app/zone/frmZone.h"
// clang-format on

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>

#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/zone/ZoneGeneralTab.h"
#include "QRD41/app/zone/ZoneRoofsTab.h"
#include "QRD41/app/zone/ZoneWallsTab.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/tree/BuildingRotation.h"
#include "VTMSpaceObj10/SpaceLimits.h"
#include "Vrbex11/Merge.h"
#include "controls/csUnitNum.h"
#include "help/Help.h"
#include "support/FormApplication.h"
#include "support/ScriptedMessages.h"
#include "vb/Convert.h"
#include "xml/DOMDocument.h"

namespace {

using namespace QRD41;
using VTMDesignLoadObj11::test::Concrete8;
using VTMDesignLoadObj11::test::EngineProject;
using VTMDesignLoadObj11::test::Insulation;

constexpr int kSouth = 9, kEast = 5;


class ZoneFormTest : public ::testing::Test {
 protected:
  ZoneFormTest() {
    gobjMessages = &messages;
    gobjUnitConverter = &converter;
    gobjResource = &resource;
    gstrUnits = "ENGLISH";
    InitializeGlobalData();
    wall = project.SaveWall({Concrete8, Insulation});
    roof = project.SaveRoof({Insulation}, 0.9f, 0.17f);
    window = project.SaveWindow(5, 4);  // 20 ft²
    VTMDoorObj10::DoorRecord door20;
    door20.GrossArea = 20;
    door20.SolidUValue = 0.4f;
    door20.GlassUValue = 1.0f;  // no glass, but a value the door editor takes
    door20.GlassShadeCo = 1.0f;
    door = project.SaveDoor(door20);
  }
  ~ZoneFormTest() override {
    gobjResource = nullptr;
    gobjUnitConverter = nullptr;
    gobjMessages = nullptr;
    gstrUnits = "ENGLISH";
  }

  // What the user does: pick an entry of a box, type a name.
  static void Choose(QComboBox& box, int position) {
    box.setCurrentIndex(position);
    emit box.activated(position);
  }
  static void ChooseData(QComboBox& box, int data) { Choose(box, box.findData(data)); }
  static void TypeName(QLineEdit& box, const QString& name) {
    box.setText(name);
    emit box.textEdited(name);
  }

  // A zone of 1000 ft² and 10 ft with a south wall of 400 ft² holding two
  // windows, an east wall of 600 ft² and a flat roof over the floor.
  void EnterOffice(frmZone& form) {
    TypeName(*form.general->txtName, "Office");
    form.general->csUnFloorArea->SetValue(1000);
    form.general->csUnCeilingHeight->SetValue(10);
    form.general->optBuildingWeight[1]->setChecked(true);
    ZoneWallsTab& w = *form.walls;
    Choose(*w.cboWallExposure[0], kSouth);
    w.csUnitNumWallGrossArea[0]->SetValue(400);
    ChooseData(*w.cboWallType[0], wall);
    w.csUnitNumWindowQty1[0]->SetValue(2);
    ChooseData(*w.cboWindowType1[0], window);
    Choose(*w.cboWallExposure[1], kEast);
    w.csUnitNumWallGrossArea[1]->SetValue(600);
    ChooseData(*w.cboWallType[1], wall);
    ZoneRoofsTab& r = *form.roofs;
    Choose(*r.cboRoofExposure[0], 1);  // horizontal
    ChooseData(*r.cboRoofType[0], roof);
  }

  QApplication& app = zelkor::test::FormApplication();
  zelkor::test::ScriptedMessages messages;
  units::UnitConverter converter;
  CResource resource{ZELKOR_PROG_DIR, messages, converter};
  EngineProject project;
  int16_t wall = 0, roof = 0, window = 0, door = 0;
};

TEST_F(ZoneFormTest, ASpaceEnteredThroughTheFormIsStoredAndLoadsLikeOneBuiltThroughTheLibrary) {
  int16_t savedIndex = 0;
  {
    frmZone form(ZELKOR_PROG_DIR);
    form.onSaved = [&](int16_t index) { savedIndex = index; };
    QString nodeText;
    form.onNameChanged = [&](const QString& name) { nodeText = name; };
    ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
    EXPECT_TRUE(form.DataChanged()) << "a new zone is stored when it is left";
    EnterOffice(form);
    EXPECT_EQ(nodeText, "Office");
    EXPECT_EQ(form.roofs->csUnitNumRoofGrossArea[0]->Value(), 1000) << "a roof entered without area covers the floor";
    EXPECT_FALSE(form.roofs->csUnitNumRoofSlop[0]->isEnabled()) << "a flat roof has no slope";
    ASSERT_TRUE(form.SaveZoneData()) << (messages.shown.empty() ? "" : messages.shown.back().text);
    EXPECT_FALSE(form.DataChanged());
    EXPECT_TRUE(form.SaveZoneData()) << "nothing to store";
  }
  ASSERT_EQ(savedIndex, 1);

  frmZone reopened(ZELKOR_PROG_DIR);
  ASSERT_TRUE(reopened.LoadZoneData(project.Folder(), savedIndex));
  EXPECT_FALSE(reopened.DataChanged());
  EXPECT_EQ(reopened.general->txtName->text(), "Office");
  EXPECT_EQ(reopened.general->csUnFloorArea->Value(), 1000);
  EXPECT_EQ(reopened.general->csUnCeilingHeight->Value(), 10);
  EXPECT_TRUE(reopened.general->optBuildingWeight[1]->isChecked());
  const ZoneWallsTab& w = *reopened.walls;
  EXPECT_EQ(w.cboWallExposure[0]->currentIndex(), kSouth);
  EXPECT_EQ(w.csUnitNumWallGrossArea[0]->Value(), 400);
  EXPECT_EQ(SelectedItemData(*w.cboWallType[0]), wall);
  EXPECT_EQ(w.csUnitNumWindowQty1[0]->Value(), 2);
  EXPECT_EQ(SelectedItemData(*w.cboWindowType1[0]), window);
  EXPECT_EQ(w.cboWallExposure[1]->currentIndex(), kEast);
  EXPECT_EQ(w.csUnitNumWallGrossArea[1]->Value(), 600);
  EXPECT_FALSE(w.cboWallType[2]->isEnabled()) << "exposure 3 is not used";
  EXPECT_EQ(SelectedItemData(*reopened.roofs->cboRoofExposure[0]), kHorizontalRoof);
  EXPECT_EQ(SelectedItemData(*reopened.roofs->cboRoofType[0]), roof);

  // The same space through the library, in a second zone: the same loads.
  const int16_t built = project.SaveSpace({.floorArea = 1000,
                                           .height = 10,
                                           .buildingWeight = 70,
                                           .walls = {{kSouth, 400, wall, window, 2}, {kEast, 600, wall}},
                                           .name = "Office",
                                           .roofs = {{kHorizontalRoof, 1000, roof}}});
  {
    VTMSpaceObj10::CSpace reference;  // the fractions the zone form writes at every save
    reference.SetDBHandle(project.db);
    reference.SetFileName(project.File(ProjectSchema::SpaceFileSuffix));
    ASSERT_TRUE(reference.Load(built));
    WriteRadiantFractions(reference);
    ASSERT_TRUE(reference.Save());
  }
  project.AddZone({{savedIndex, 1}});
  project.AddZone({{built, 1}});
  for (int16_t m = 1; m <= 12; ++m) project.weather.Months(m).DB.Fill(m == 7 ? 95.0f : 85.0f);
  VTMDesignLoadObj11::CSpaceLoadControlRTS engine;
  ASSERT_TRUE(project.Run(engine));
  const auto& fromForm = project.arrays->SpaceSummary(1);
  const auto& fromLibrary = project.arrays->SpaceSummary(2);
  EXPECT_GT(fromForm.ClgSensible, 0);
  EXPECT_EQ(fromForm.ClgSensible, fromLibrary.ClgSensible);
  EXPECT_EQ(fromForm.FloorArea, fromLibrary.FloorArea);
  EXPECT_EQ(project.arrays->SpaceSensLoads(1).at(7, 15), project.arrays->SpaceSensLoads(2).at(7, 15));
}

// Whether `field` (or its text box) holds the form's focus.
bool HasFocus(QWidget& form, QWidget& field) {
  QWidget* focus = form.focusWidget();
  return focus && (focus == &field || field.isAncestorOf(focus));
}

// A rotation rewrites the zone the editor shows: the editor shows the turned
// exposures and a later save cannot put the old ones back.
TEST_F(ZoneFormTest, AZoneTurnedBehindTheEditorIsShownTurned) {
  frmZone form(ZELKOR_PROG_DIR);
  ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
  EnterOffice(form);
  ASSERT_TRUE(form.SaveZoneData());
  const int16_t index = form.objZone().Index();

  const RotationReport report = RotateZones({project.Folder(), "QRD41"}, {{index, "Office"}}, 4);
  ASSERT_EQ(report.rotated, std::vector<int16_t>{index});
  form.ReloadIfChanged(report.rotated);
  EXPECT_EQ(form.walls->cboWallExposure[0]->currentIndex(), kSouth + 4) << "south turned by four steps is west";
  EXPECT_EQ(form.walls->cboWallExposure[1]->currentIndex(), kEast + 4);
  EXPECT_FALSE(form.DataChanged());
  form.general->csUnCeilingHeight->SetValue(12);
  ASSERT_TRUE(form.SaveZoneData());

  frmZone reopened(ZELKOR_PROG_DIR);
  ASSERT_TRUE(reopened.LoadZoneData(project.Folder(), index));
  EXPECT_EQ(reopened.walls->cboWallExposure[0]->currentIndex(), kSouth + 4);
}

TEST_F(ZoneFormTest, OpeningsLargerThanTheirWallAreRefusedWithTheExposureNamed) {
  frmZone form(ZELKOR_PROG_DIR);
  ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
  EnterOffice(form);
  ZoneWallsTab& w = *form.walls;
  // Exposure 5: 100 ft² of wall with four 20 ft² windows and one 20 ft² door.
  Choose(*w.cboWallExposure[4], kEast);
  w.csUnitNumWallGrossArea[4]->SetValue(100);
  ChooseData(*w.cboWallType[4], wall);
  w.csUnitNumWindowQty1[4]->SetValue(4);
  ChooseData(*w.cboWindowType1[4], window);
  w.csUnitNumDoorQty[4]->SetValue(1);
  ChooseData(*w.cboDoorType[4], door);
  form.show();
  form.tabSpace->setCurrentIndex(0);
  ASSERT_TRUE(form.ValidateData()) << "openings equal to the gross area fit";
  EXPECT_TRUE(messages.shown.empty());

  w.csUnitNumDoorQty[4]->SetValue(2);
  EXPECT_FALSE(form.SaveZoneData());
  ASSERT_EQ(messages.shown.size(), 1u) << "one message, not a second that says less";
  EXPECT_EQ(messages.shown[0].text,
            "The windows and doors of wall exposure 5 are larger than its gross area. Make the gross area larger or "
            "the openings smaller.");
  EXPECT_EQ(form.tabSpace->currentWidget(), form.walls);
  EXPECT_EQ(w.Columns().First(), 3) << "columns 4 to 6 in view";
  EXPECT_TRUE(HasFocus(form, *w.csUnitNumWallGrossArea[4]));
  EXPECT_EQ(project.Count("SpaceIndex"), 0) << "nothing stored";
  EXPECT_TRUE(form.DataChanged());

  w.csUnitNumWallGrossArea[4]->SetValue(120);
  EXPECT_TRUE(form.SaveZoneData());
  EXPECT_EQ(project.Count("SpaceIndex"), 1);
}

// Fault mended: a refused comparison of openings left the index database
// open. Nothing the form opened stays open once it is closed.
TEST_F(ZoneFormTest, ARefusedComparisonLeavesNoDatabaseOpen) {
  {
    frmZone form(ZELKOR_PROG_DIR);
    ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
    EnterOffice(form);
    form.walls->csUnitNumWindowQty1[0]->SetValue(30);  // 600 ft² of windows in 400 ft² of wall
    EXPECT_FALSE(form.SaveZoneData());
    ASSERT_FALSE(form.LoadZoneData(project.Folder(), 42)) << "no such zone";
    EXPECT_EQ(messages.shown.back().text, Text(3197));
  }
  project.db.Close();
  EXPECT_NO_THROW(dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase(), true).Close())
      << "opened exclusively: no handle is left";
  project.db = dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase());
}

TEST_F(ZoneFormTest, SkylightsLargerThanTheirRoofAreRefused) {
  frmZone form(ZELKOR_PROG_DIR);
  ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
  EnterOffice(form);
  ZoneRoofsTab& r = *form.roofs;
  Choose(*r.cboRoofExposure[3], 2);  // N
  r.csUnitNumRoofGrossArea[3]->SetValue(50);
  ChooseData(*r.cboRoofType[3], roof);
  r.csUnitNumSkylighQuantity[3]->SetValue(3);
  ChooseData(*r.cboSkylightType[3], window);
  form.show();
  EXPECT_FALSE(form.SaveZoneData()) << "60 ft² of skylights in 50 ft² of roof";
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Text(3281) + "4" + Text(3282));
  EXPECT_EQ(form.tabSpace->currentWidget(), form.roofs);
  EXPECT_EQ(r.Columns().First(), 1);
  EXPECT_TRUE(HasFocus(form, *r.csUnitNumRoofGrossArea[3]));
}

// Fault mended: a reset of a type without quantity used to end the checks
// with success, so a later invalid field was stored. Every check runs now.
TEST_F(ZoneFormTest, AResetTypeDoesNotEndTheChecks) {
  frmZone form(ZELKOR_PROG_DIR);
  ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
  EnterOffice(form);
  ZoneWallsTab& w = *form.walls;
  ChooseData(*w.cboWindowType1[1], window);  // column 2: a window type, no windows
  Choose(*w.cboWallExposure[3], 1);          // column 4 used, without a gross area
  form.show();
  EXPECT_FALSE(form.SaveZoneData());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind(gstrInvalidValueMsg, 0), 0u);
  EXPECT_NE(messages.shown[0].text.find(Text(ZonePageCaption(ZonePage::Walls))), std::string::npos);
  EXPECT_TRUE(HasFocus(form, *w.csUnitNumWallGrossArea[3]));
  EXPECT_EQ(project.Count("SpaceIndex"), 0);
  EXPECT_EQ(form.objZone().GetWall(2)->WindowType(1), 0) << "the reset is made all the same";
  EXPECT_EQ(w.cboWindowType1[1]->currentIndex(), 0);
}

// Fault mended: the window-2 reset wrote window 1's box into the shade-2
// box. Each slot's reset clears its own window and shade.
TEST_F(ZoneFormTest, AWindowTwoResetClearsItsOwnSlot) {
  VTMShadeObj10::ShadeRecord overhang;
  overhang.OvhgExt = 2;
  const int16_t shade = project.SaveShade(overhang);
  frmZone form(ZELKOR_PROG_DIR);
  ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
  EnterOffice(form);
  ZoneWallsTab& w = *form.walls;
  ChooseData(*w.cboShadeType1[0], shade);
  ChooseData(*w.cboWindowType2[0], window);  // slot 2: a window and a shade, no windows
  ChooseData(*w.cboShadeType2[0], shade);
  ASSERT_TRUE(form.SaveZoneData());
  const VTMSpaceObj10::CWallWindowStruct& row = *form.objZone().GetWall(1);
  EXPECT_EQ(row.WindowType(2), 0);
  EXPECT_EQ(row.WindowShade(2), 0);
  EXPECT_EQ(w.cboWindowType2[0]->currentIndex(), 0);
  EXPECT_EQ(w.cboShadeType2[0]->currentIndex(), 0);
  EXPECT_EQ(row.WindowType(1), window) << "slot 1 has its two windows";
  EXPECT_EQ(row.WindowShade(1), shade);
  EXPECT_EQ(SelectedItemData(*w.cboShadeType1[0]), shade);
}

// Fault mended: closing the form with values it could not save dropped
// them silently. The user chooses between discarding and going back.
TEST_F(ZoneFormTest, ClosingWithRefusedValuesAsksBeforeDiscarding) {
  frmZone form(ZELKOR_PROG_DIR);
  ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
  EnterOffice(form);
  TypeName(*form.general->txtName, "   ");
  form.show();
  messages.answers = {MsgAnswer::OK, MsgAnswer::No};
  EXPECT_FALSE(form.Unload()) << "back to the field";
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, Text(3255));
  EXPECT_EQ(messages.shown[1].text, Text(6000));
  EXPECT_TRUE(HasFocus(form, *form.general->txtName));
  EXPECT_EQ(form.tabSpace->currentWidget(), form.general);

  messages.answers = {MsgAnswer::OK, MsgAnswer::Yes};
  EXPECT_TRUE(form.Unload()) << "discarded on the user's word";
  EXPECT_EQ(project.Count("SpaceIndex"), 0);
}

// A decimal comma typed in the ceiling height is refused, the field, the
// reason and the limits on the status bar also with the message boxes off,
// and kept there when the focus moves on; the height stays.
TEST_F(ZoneFormTest, ACommaInTheCeilingHeightIsRefusedOnTheStatusBar) {
  std::vector<std::string> status;
  gShowStatus = [&status](const std::string& text) { status.push_back(text); };
  InstallUnitFieldMessages(true);
  {
    frmZone form(ZELKOR_PROG_DIR);
    ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
    EnterOffice(form);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QLineEdit& box = *form.general->csUnCeilingHeight->TextBox();
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, "9,5");
    QTest::keyClick(&box, Qt::Key_Tab);
    EXPECT_FLOAT_EQ(form.objZone().AvgHeight(), 10.0f);
    EXPECT_EQ(box.text(), "10.0");
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back(),
              "Avg Ceiling Height: Invalid input. Type \".\" as the decimal point, without commas (Minimum: 3.0 ft  "
              "Maximum: 120.0 ft)");
    EXPECT_TRUE(messages.shown.empty());
    zelkor::test::SaveScreenshot(form, "frmZone-comma-refused");
  }
  InstallUnitFieldMessages(false);
  gShowStatus = nullptr;
}

// Fault mended: an apostrophe typed in the zone's name was dropped without a
// word. It is refused with the reason, naming the field, on the status bar
// and, as the options ask, in a box; a paste holding one or a vertical bar is
// refused whole. The name keeps what was typed besides. A stored name the
// program shows is never refused.
TEST_F(ZoneFormTest, AnApostropheInTheNameIsRefusedWithTheReason) {
  std::vector<std::string> status;
  gShowStatus = [&status](const std::string& text) { status.push_back(text); };
  const std::string refusal = "Name: " + Text(6796);
  const auto refusals = [&] { return std::count(status.begin(), status.end(), refusal); };
  frmZone form(ZELKOR_PROG_DIR);
  ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
  QLineEdit& name = *form.general->txtName;
  name.setText("Chicago/O'Hare lobby");
  EXPECT_EQ(refusals(), 0);

  name.clear();
  QTest::keyClicks(&name, "Joe's office");
  EXPECT_EQ(name.text(), "Joes office");
  EXPECT_EQ(vb::Trim(form.objZone().Name()), "Joes office");
  EXPECT_EQ(refusals(), 1);
  EXPECT_TRUE(messages.shown.empty()) << "no box with the options off";

  gstrShowErrMsgs = "True";
  messages.answers = {MsgAnswer::OK};
  QApplication::clipboard()->setText(" 2|3");
  QTest::keyClick(&name, Qt::Key_V, Qt::ControlModifier);
  gstrShowErrMsgs = "False";
  EXPECT_EQ(name.text(), "Joes office");
  EXPECT_EQ(refusals(), 2);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, refusal);
  gShowStatus = nullptr;
}

// Fault mended: Tab went across the exposures, so a width and a height typed
// in turn landed in two of them. Tab goes down one exposure's fields, then
// on to the next exposure in view; the values stay where they were typed.
TEST_F(ZoneFormTest, TabGoesThroughOneExposureThenTheNext) {
  frmZone form(ZELKOR_PROG_DIR);
  ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
  EnterOffice(form);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.tabSpace->setCurrentWidget(form.walls);
  ZoneWallsTab& w = *form.walls;
  Choose(*w.cboWallExposure[1], kEast);
  w.csUnitNumWallWidth[1]->TextBox()->setFocus();
  w.csUnitNumWallWidth[1]->TextBox()->selectAll();
  QTest::keyClicks(w.csUnitNumWallWidth[1]->TextBox(), "30");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.csUnitNumWallHeight[1]->TextBox());
  w.csUnitNumWallHeight[1]->TextBox()->selectAll();  // Tab selects it on a desktop; offscreen, make sure
  QTest::keyClicks(QApplication::focusWidget(), "12");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.cboWallType[1]);
  EXPECT_FLOAT_EQ(form.objZone().GetWall(2)->WallWidth(), 30.0f);
  EXPECT_FLOAT_EQ(form.objZone().GetWall(2)->WallHeight(), 12.0f);
  EXPECT_FLOAT_EQ(form.objZone().GetWall(2)->GrossArea(), 360.0f);
  EXPECT_NE(form.objZone().GetWall(1)->WallHeight(), 12.0f) << "exposure 1 keeps its own height";
  w.cboWallType[0]->setFocus();
  QTest::keyClick(w.cboWallType[0], Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.csUnitNumWindowQty1[0]->TextBox());
}

// The walls of a new zone are all unused: the page puts the focus on the
// tab strip, and the status bar says what the strip is for, not what the
// field the engineer left was.
TEST_F(ZoneFormTest, TheStatusBarFollowsTheFocusOntoTheTabStrip) {
  std::vector<std::string> status;
  gShowStatus = [&status](const std::string& text) { status.push_back(text); };
  frmZone form(ZELKOR_PROG_DIR);
  ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.general->txtName->setFocus();
  ASSERT_FALSE(status.empty());
  const std::string nameText = status.back();
  form.tabSpace->setCurrentWidget(form.walls);
  EXPECT_EQ(QApplication::focusWidget(), form.tabSpace->tabBar());
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(status.back(), "Select a page of the zone's inputs");
  form.general->txtName->setFocus();
  EXPECT_EQ(status.back(), nameText);
  gShowStatus = nullptr;
}

// Fault mended: a change of unit system reloaded the space from its file and
// lost what was typed. The fields show the same values in the new system.
TEST_F(ZoneFormTest, AChangeOfUnitSystemKeepsUnsavedEdits) {
  frmZone form(ZELKOR_PROG_DIR);
  ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
  EnterOffice(form);
  gstrUnits = "METRIC";
  converter.SetMetricFlag(units::kMetric);
  form.UnitsChanged();
  EXPECT_TRUE(form.DataChanged());
  EXPECT_EQ(form.general->csUnFloorArea->Value(), 1000) << "held in ft², shown in m²";
  EXPECT_EQ(form.general->csUnFloorArea->TextBox()->text(), "92.90");
  EXPECT_EQ(form.walls->lblWallGrossArea->text(), "Gross Area (m²)");
  EXPECT_EQ(form.roofs->lblRoofLength->text(), "Length (m)");
  EXPECT_EQ(form.objZone().GetWall(1)->GrossArea(), 400.0f);
  zelkor::test::SaveScreenshot(form, "frmZone-metric-general");
  ASSERT_TRUE(form.SaveZoneData());
  VTMSpaceObj10::CSpace stored;
  stored.SetDBHandle(project.db);
  stored.SetFileName(project.File(ProjectSchema::SpaceFileSuffix));
  ASSERT_TRUE(stored.Load(1));
  EXPECT_EQ(stored.FloorArea(), 1000.0f);
}

// What the user does in a number box: types over its text, then leaves it.
void TypeAndLeave(controls::UnitEntry& field, const QString& text) {
  QLineEdit* box = field.TextBox();
  box->setText(text);
  emit box->textEdited(text);
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(box, &out);
}

// Fault mended: 2.5 windows typed showed 3 and stored 2. The window, door
// and skylight quantities and the roof slope are whole numbers in the
// record: a fraction, with a point or a comma, is refused naming its field,
// and the field and the space keep their number; a whole number is stored.
TEST_F(ZoneFormTest, AFractionOfAWindowDoorSkylightOrDegreeIsRefusedNeverShownRoundedAndStoredOtherwise) {
  std::vector<std::string> status;
  gShowStatus = [&status](const std::string& text) { status.push_back(text); };
  InstallUnitFieldMessages(true);
  {
    frmZone form(ZELKOR_PROG_DIR);
    ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
    EnterOffice(form);
    ZoneWallsTab& w = *form.walls;
    ZoneRoofsTab& r = *form.roofs;
    Choose(*r.cboRoofExposure[1], 2);  // a sloped north roof
    VTMSpaceObj10::CSpace& space = form.objZone();
    const struct {
      controls::csUnitNum* field;
      const char* caption;
      const char* whole;
      std::function<int()> stored;
    } fields[] = {
        {w.csUnitNumWindowQty1[0], "Window 1 Quantity", "3", [&] { return space.GetWall(1)->WindowQty(1); }},
        {w.csUnitNumWindowQty2[0], "Window 2 Quantity", "3", [&] { return space.GetWall(1)->WindowQty(2); }},
        {w.csUnitNumDoorQty[0], "Door Quantity", "3", [&] { return space.GetWall(1)->DoorQty(); }},
        {r.csUnitNumSkylighQuantity[0], "Skylight Quantity", "3", [&] { return space.GetRoof(1)->SkylightQty(); }},
        {r.csUnitNumRoofSlop[1], "Roof Slope", "30", [&] { return space.GetRoof(2)->Slope(); }},
    };
    for (const auto& f : fields) {
      const int before = f.stored();
      const QString shown = f.field->TextBox()->text();
      for (const char* typed : {"2.5", "2,5"}) {
        SCOPED_TRACE(std::string(f.caption) + " " + typed);
        status.clear();
        TypeAndLeave(*f.field, typed);
        ASSERT_FALSE(status.empty());
        EXPECT_EQ(status.back().rfind(std::string(f.caption), 0), 0u) << status.back();
        EXPECT_NE(status.back().find("Whole numbers only"), std::string::npos) << status.back();
        EXPECT_EQ(f.stored(), before);
        EXPECT_EQ(f.field->TextBox()->text(), shown);
      }
      TypeAndLeave(*f.field, f.whole);
      EXPECT_EQ(f.stored(), std::stoi(f.whole)) << f.caption;
    }
  }
  InstallUnitFieldMessages(false);
  gShowStatus = nullptr;
}

// A metric engineer enters a 150 m² zone, first as an area, then as
// length × width: a length typed while the width is 0 keeps the area.
TEST_F(ZoneFormTest, AMetricZoneIsEnteredAsAnAreaThenAsLengthAndWidth) {
  gstrUnits = "METRIC";
  converter.SetMetricFlag(units::kMetric);
  frmZone form(ZELKOR_PROG_DIR);
  ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
  form.UnitsChanged();
  ZoneGeneralTab& general = *form.general;
  TypeName(*general.txtName, "Store");
  TypeAndLeave(*general.csUnFloorArea, "150");
  // A length typed while the width is still 0 keeps the area typed before.
  TypeAndLeave(*general.csUnSpaceLength, "12.5");
  EXPECT_EQ(general.csUnSpaceLength->TextBox()->text(), "12.50");
  EXPECT_EQ(general.csUnFloorArea->TextBox()->text(), "150.00");
  TypeAndLeave(*general.csUnSpaceWidth, "12");
  EXPECT_EQ(general.csUnFloorArea->TextBox()->text(), "150.00");
  EXPECT_EQ(form.objZone().GetSpace().AreaSpec(), VTMSpaceObj10::AIM_DIMENSIONS);

  zelkor::test::SaveScreenshot(form, "frmZone-metric-length-width");
  ASSERT_TRUE(form.SaveZoneData()) << (messages.shown.empty() ? "" : messages.shown.back().text);
}

// The zone's quantities show the digits the zone input report shows, in
// both unit systems, while each field keeps the exact value. Faults mended:
// the walls page showed a width of 40.3 and a height of 9.6 ft where the
// report's wall table showed 40.25 and 9.55 (and its General section 40.3):
// the lengths and areas of the walls, roofs, floor and partitions pages too;
// an infiltration of 23.46 CFM against the report's 23.5, a miscellaneous
// load of 1234.6 Btu/h against 1235, and heat gains in watts to the
// hundredth against the report's tenth.
TEST_F(ZoneFormTest, QuantitiesShowTheSameDigitsAsTheInputReport) {
  xml::DOMDocument definition;
  ASSERT_TRUE(definition.load(std::filesystem::path(ZELKOR_SOURCE_DIR) / "data/reports/QRDZoneInput_qdf.xml"));
  struct Case {
    const char* field;
    const char* report;  // the field's row in the report definition
    int32_t unit;
    double value;  // in the unit's inch-pound terms
  };
  constexpr int32_t kHeatRate = 27;  // Btu/h : W
  const Case cases[] = {
      {"csUnFloorArea", "//field[@label='Floor area']", units::kArea, 2002.1354},
      {"csUnSpaceLength", "//field[@label='Length']", units::kLength, 50.037},
      {"csUnSpaceWidth", "//field[@label='Width']", units::kLength, 40.0},
      {"csUnCeilingHeight", "//field[@label='Average ceiling height']", units::kLength, 9.02231},
      {"csUnitNumWallGrossArea(0)", "//table[@title='Walls']//column[@label='Gross Area']", units::kArea, 386.425},
      {"csUnitNumWallWidth(0)", "//table[@title='Walls']//column[@label='Width']", units::kLength, 40.25},
      {"csUnitNumWallHeight(0)", "//table[@title='Walls']//column[@label='Height']", units::kLength, 9.55},
      {"csUnitNumRoofLength(0)", "//table[@title='Roofs']//column[@label='Length']", units::kLength, 50.037},
      {"csUnitNumRoofWidth(0)", "//table[@title='Roofs']//column[@label='Width']", units::kLength, 40.25},
      {"csUnFloorLen", "//field[@label='Floor length']", units::kLength, 40.25},
      {"csUnExposedPerimeter_3", "//field[@label='Exposed perimeter']", units::kLength, 180.55},
      {"csUnitNumFloorDepth", "//field[@label='Floor depth below grade']", units::kLength, 9.55},
      {"csUnPartitionArea1", "//group[@name='Partition 1']/field[@label='Area']", units::kArea, 996.0779},
      {"csUnCoolingCFM", "//field[@label='Design cooling infiltration']", units::kAirflow, 23.456},
      {"csUnPeopleSensible", "//field[@label='Sensible heat gain']", kHeatRate, 245.67},
      {"csUnPeopleLatent", "//field[@label='Latent heat gain']", kHeatRate, 205.43},
      {"csUnMisSensible", "//field[@label='Miscellaneous sensible load']", kHeatRate, 1234.56},
      {"csUnMisLatent", "//field[@label='Miscellaneous latent load']", kHeatRate, 432.109},
  };
  for (const char* unitSystem : {"ENGLISH", "METRIC"}) {
    gstrUnits = unitSystem;
    converter.SetMetricFlag(gstrUnits == "METRIC" ? units::kMetric : units::kEnglish);
    frmZone form(ZELKOR_PROG_DIR);
    ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
    form.UnitsChanged();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(unitSystem) + " " + c.field);
      const xml::Node row = definition.selectSingleNode(c.report);
      ASSERT_TRUE(row);
      auto* box = form.findChild<controls::csUnitNum*>(c.field);
      ASSERT_NE(box, nullptr);
      box->SetValue(c.value);
      EXPECT_EQ(box->Value(), c.value);
      EXPECT_EQ(box->TextBox()->text().toStdString(),
                Vrbex11::FormatValue(vb::Str(c.value), c.unit, row.getAttribute("format").value_or(""),
                                     row.getAttribute("formatmetric").value_or(""), converter));
    }
  }
  gstrUnits = "ENGLISH";
  converter.SetMetricFlag(units::kEnglish);
}

// Fault mended: showing a stored zone emptied unused walls and completed
// roofs without marking the zone changed, so the save skipped them.
TEST_F(ZoneFormTest, RowsCompletedOnOpeningAreStoredAndScrollingChangesNothing) {
  const int16_t stored = project.SaveSpace({.floorArea = 1200,
                                            .walls = {{kSouth, 400, wall}, {0, 50, wall}},
                                            .roofs = {{3, 0, roof}}});
  {
    frmZone clean(ZELKOR_PROG_DIR);
    ASSERT_TRUE(clean.LoadZoneData(project.Folder(), stored));
    EXPECT_TRUE(clean.DataChanged());
    EXPECT_EQ(clean.objZone().GetWall(2)->GrossArea(), 0.0f);
    EXPECT_EQ(clean.objZone().GetRoof(1)->GrossArea(), 1200.0f);
    EXPECT_EQ(clean.objZone().GetRoof(1)->Slope(), kMinimumRoofSlope);
    EXPECT_EQ(clean.objZone().GetRoof(1)->RoofType(), roof) << "a roof stored without area keeps its type";
    ASSERT_TRUE(clean.SaveZoneData()) << (messages.shown.empty() ? "" : messages.shown.back().text);
  }
  frmZone form(ZELKOR_PROG_DIR);
  ASSERT_TRUE(form.LoadZoneData(project.Folder(), stored));
  EXPECT_FALSE(form.DataChanged()) << "a zone stored complete opens unchanged";
  EXPECT_EQ(form.roofs->csUnitNumRoofGrossArea[0]->Value(), 1200);
  form.walls->Columns().ScrollBar().setValue(5);
  EXPECT_TRUE(form.walls->cboWallExposure[4]->isHidden());
  EXPECT_FALSE(form.walls->cboWallExposure[5]->isHidden()) << "exposures 6 to 8 in view";
  EXPECT_FALSE(form.DataChanged()) << "scrolling only moves the columns";
  EXPECT_EQ(form.objZone().GetWall(1)->GrossArea(), 400.0f);
}

TEST_F(ZoneFormTest, TheAreaEnteredLastWinsOnEveryPage) {
  frmZone form(ZELKOR_PROG_DIR);
  ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
  ZoneGeneralTab& g = *form.general;
  g.csUnSpaceLength->SetValue(10);
  g.csUnSpaceWidth->SetValue(20);
  EXPECT_EQ(g.csUnFloorArea->Value(), 200);
  EXPECT_EQ(form.objZone().GetSpace().AreaSpec(), VTMSpaceObj10::AIM_DIMENSIONS);
  g.csUnFloorArea->SetValue(250);
  EXPECT_EQ(g.csUnSpaceLength->Value(), 0);
  EXPECT_EQ(form.objZone().FloorArea(), 250.0f);
  EXPECT_EQ(form.objZone().GetSpace().Length(), 10.0f) << "the record keeps the dimensions";
  EXPECT_EQ(form.objZone().GetSpace().AreaSpec(), VTMSpaceObj10::AIM_DIRECT);
  QLineEdit& name = *g.txtName;
  name.clear();
  name.insert("Joe's | room");
  EXPECT_TRUE(name.text().isEmpty()) << "names never hold \"'\" or \"|\"";

  ZoneWallsTab& w = *form.walls;
  Choose(*w.cboWallExposure[2], kSouth);
  w.csUnitNumWallWidth[2]->SetValue(20);
  w.csUnitNumWallHeight[2]->SetValue(10);
  EXPECT_EQ(w.csUnitNumWallGrossArea[2]->Value(), 200);
  EXPECT_EQ(form.objZone().GetWall(3)->WallAreaSpec(), VTMSpaceObj10::AIM_DIMENSIONS);
  w.csUnitNumWindowQty2[2]->SetValue(3.5);
  EXPECT_EQ(form.objZone().GetWall(3)->WindowQty(2), 4);

  ZoneRoofsTab& r = *form.roofs;
  Choose(*r.cboRoofExposure[1], 2);  // N: the roof takes the floor area and the smallest slope
  EXPECT_EQ(r.csUnitNumRoofGrossArea[1]->Value(), 250);
  EXPECT_EQ(r.csUnitNumRoofSlop[1]->Value(), kMinimumRoofSlope);
  EXPECT_EQ(form.objZone().GetRoof(2)->Exposure(), 1);
  r.csUnitNumRoofLength[1]->SetValue(20);
  r.csUnitNumRoofWidth[1]->SetValue(10);
  EXPECT_EQ(form.objZone().GetRoof(2)->GrossArea(), 200.0f);
  Choose(*r.cboRoofExposure[1], 1);  // horizontal
  EXPECT_EQ(form.objZone().GetRoof(2)->Slope(), 0);
  EXPECT_FALSE(r.csUnitNumRoofSlop[1]->isEnabled());
  Choose(*r.cboRoofExposure[1], 0);  // not used
  EXPECT_EQ(form.objZone().GetRoof(2)->GrossArea(), 0.0f);
  EXPECT_FALSE(r.cboRoofType[1]->isEnabled());
}

TEST_F(ZoneFormTest, ANewElementFromAQuickEditorJoinsEveryBoxOfItsLibrary) {
  frmZone form(ZELKOR_PROG_DIR);
  std::optional<NewElement> next = NewElement{7, "Curtain wall"};
  form.quickEditor = [&](LibraryKind kind) {
    EXPECT_EQ(kind, LibraryKind::Wall);
    return std::exchange(next, std::nullopt);
  };
  ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
  ZoneWallsTab& w = *form.walls;
  Choose(*w.cboWallExposure[5], kSouth);
  Choose(*w.cboWallType[5], 1);  // the create-new entry
  EXPECT_EQ(w.cboWallType[5]->currentText(), "Curtain wall");
  EXPECT_EQ(form.objZone().GetWall(6)->WallType(), 7);
  for (QComboBox* box : w.cboWallType) EXPECT_GE(box->findData(7), 2);
  EXPECT_EQ(w.cboWallType[0]->currentIndex(), 0) << "chosen only where it was created";
  Choose(*w.cboWallType[5], 1);  // cancelled
  EXPECT_EQ(w.cboWallType[5]->currentIndex(), 0);
  EXPECT_EQ(form.objZone().GetWall(6)->WallType(), 0);
}

// A key on a closed type list opens it and opens nothing else; choosing the
// create-new entry in the open list opens the quick editor of the list's
// library.
TEST_F(ZoneFormTest, ACreateNewEntryOpensItsQuickEditorOnlyWhenChosen) {
  frmZone form(ZELKOR_PROG_DIR);
  std::vector<LibraryKind> opened;
  form.quickEditor = [&](LibraryKind kind) -> std::optional<NewElement> {
    opened.push_back(kind);
    return std::nullopt;
  };
  ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
  ZoneWallsTab& w = *form.walls;
  ZoneRoofsTab& r = *form.roofs;
  Choose(*w.cboWallExposure[0], kSouth);
  Choose(*r.cboRoofExposure[0], 1);  // horizontal
  const struct {
    QComboBox* box;
    LibraryKind kind;
  } lists[] = {{w.cboWallType[0], LibraryKind::Wall},    {w.cboWindowType1[0], LibraryKind::Window},
               {w.cboShadeType2[0], LibraryKind::Shade}, {w.cboDoorType[0], LibraryKind::Door},
               {r.cboRoofType[0], LibraryKind::Roof},    {r.cboSkylightType[0], LibraryKind::Window}};
  for (const auto& [box, kind] : lists) {
    SCOPED_TRACE(box->objectName().toStdString());
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_TRUE(box->view()->isVisible()) << "the key opens the list";
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_TRUE(opened.empty()) << "and nothing else";
    QTest::keyClick(box->view(), Qt::Key_Down);  // onto the create-new entry, in the open list
    QTest::keyClick(box->view(), Qt::Key_Return);
    EXPECT_EQ(opened, std::vector<LibraryKind>{kind});
    EXPECT_EQ(box->currentIndex(), 0) << "no element made: back on none";
    opened.clear();
  }
}

// Fault mended: the keys and the wheel moved through a closed wall type list,
// and each element they stopped at became the wall's type, stored when the
// form closed. They leave the list as it is (the keys open it): only a
// choice in the open list changes the wall's type.
TEST_F(ZoneFormTest, TheKeysAndTheWheelLeaveAWallTypeListAsItIs) {
  frmZone form(ZELKOR_PROG_DIR);
  int opened = 0;
  form.quickEditor = [&](LibraryKind) -> std::optional<NewElement> {
    ++opened;
    return std::nullopt;
  };
  ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
  ZoneWallsTab& w = *form.walls;
  Choose(*w.cboWallExposure[0], kSouth);
  QComboBox& types = *w.cboWallType[0];
  const int element = types.findData(wall);
  ASSERT_EQ(element, 2) << "none, create-new, the wall";
  const struct {
    const char* move;
    int from;
    std::function<void()> act;
    int16_t stored;
  } moves[] = {
      {"Down", 0, [&] { QTest::keyClick(&types, Qt::Key_Down); }, 0},
      {"Up", element, [&] { QTest::keyClick(&types, Qt::Key_Up); }, wall},
      {"End", 0, [&] { QTest::keyClick(&types, Qt::Key_End); }, 0},
      {"Home", element, [&] { QTest::keyClick(&types, Qt::Key_Home); }, wall},
      {"PageDown", 0, [&] { QTest::keyClick(&types, Qt::Key_PageDown); }, 0},
      {"a typed <", 0, [&] { QTest::keyClicks(&types, "<"); }, 0},
      {"the wheel", element, [&] { zelkor::test::TurnWheel(types); }, wall},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(m.move);
    ChooseData(types, types.itemData(m.from).toInt());
    m.act();
    types.hidePopup();
    EXPECT_EQ(types.currentIndex(), m.from);
    EXPECT_EQ(form.objZone().GetWall(1)->WallType(), m.stored);
  }
  EXPECT_EQ(opened, 0);

  ChooseData(types, 0);
  types.showPopup();
  types.view()->setCurrentIndex(types.model()->index(element, 0));
  QTest::keyClick(types.view(), Qt::Key_Return);
  EXPECT_EQ(form.objZone().GetWall(1)->WallType(), wall) << "chosen in the open list";
}

TEST_F(ZoneFormTest, ScreenshotsOfEveryPage) {
  frmZone form(ZELKOR_PROG_DIR);
  ASSERT_TRUE(form.LoadZoneData(project.Folder(), 0));
  EnterOffice(form);
  form.resize(980, 640);
  for (int tab = 0; tab < form.tabSpace->count(); ++tab) {
    form.tabSpace->setCurrentIndex(tab);
    const std::string name = form.tabSpace->widget(tab)->objectName().toStdString();
    EXPECT_FALSE(zelkor::test::SaveScreenshot(form, "frmZone-" + name).isEmpty());
  }
}

TEST_F(ZoneFormTest, AtItsOpeningSizeEveryPageCaptionShows) {
  frmZone form(ZELKOR_PROG_DIR);
  form.resize(form.sizeHint());
  form.show();
  const QTabBar& bar = *form.tabSpace->tabBar();
  for (int tab = 0; tab < bar.count(); ++tab)
    EXPECT_TRUE(bar.rect().contains(bar.tabRect(tab))) << bar.tabText(tab).toStdString();
}

TEST_F(ZoneFormTest, EachPageHasItsHelpTopic) {
  help::Help help(std::filesystem::path(ZELKOR_PROG_DIR) / "QRD41.qhc");
  ASSERT_TRUE(help.Exists());
  frmZone form(ZELKOR_PROG_DIR);
  for (int tab = 0; tab < form.tabSpace->count(); ++tab) {
    form.tabSpace->setCurrentIndex(tab);
    const QUrl topic = help.TopicOf(form.HelpContextId());
    EXPECT_TRUE(topic.path().contains("zone")) << tab;
    EXPECT_FALSE(topic.fragment().isEmpty()) << tab;
  }
}

// Each number field of the zone form takes the limits the space store holds
// a stored space to: what the form refuses, a space read from a project may
// not hold either.
TEST_F(ZoneFormTest, EachFieldTakesTheLimitsTheSpaceStoreHoldsSpacesTo) {
  namespace limits = VTMSpaceObj10::SpaceLimits;
  frmZone form(ZELKOR_PROG_DIR);
  const struct {
    const char* name;
    ElementStore::ValueRange range;
  } fields[] = {
      {"csUnFloorArea", limits::FloorArea},
      {"csUnCeilingHeight", limits::CeilingHeight},
      {"csUnSpaceLength", limits::SpaceDimension},
      {"csUnitNumWallGrossArea(1)", limits::GrossArea},
      {"csUnitNumWallHeight(1)", limits::WallHeight},
      {"csUnitNumDoorQty(1)", limits::Quantity},
      {"csUnitNumRoofSlop(1)", limits::RoofSlope},
      {"csUnPartitionUvalue1", limits::SurfaceUValue},
      {"csUnPartitionMaxTemp2", limits::NeighbourTemperature},
      {"csUnTotalFloorUValue_3", limits::SurfaceUValue},
      {"csUnEdgeInsulationRValue", limits::InsulationRValue},
      {"csUnitNumFloorDepth", limits::FloorDepth},
      {"csUnDirectExhaustAir", limits::Airflow},
      {"csUnCoolingACH", limits::AirChangesPerHour},
      {"csUnPeopleSensible", limits::GainPerPerson},
      {"csUnOverheadUnocc", limits::UnoccupiedPercent},
      {"csUnMisLatent", limits::MiscellaneousGain},
  };
  for (const auto& field : fields) {
    const auto* entry = form.findChild<controls::csUnitNum*>(field.name);
    ASSERT_NE(entry, nullptr) << field.name;
    EXPECT_EQ(entry->Min(), field.range.low) << field.name;
    EXPECT_EQ(entry->Max(), field.range.high) << field.name;
  }
}

}  // namespace
