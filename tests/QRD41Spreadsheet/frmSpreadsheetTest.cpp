// The spreadsheet form offscreen on a real project: built once however
// often it is shown, OK saves and tells whether values changed; pictures of
// the grid in both unit systems.

// The libraries name variables "slots", which Qt's headers define as a
// keyword: they come first.
// clang-format off
#include "VTMSpaceObj10/CSpace.h"
#include "QRD41/model/zone/ZonePageRules.h"
// clang-format on

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <iterator>

#include "KVL21/ScriptedQuestions.h"
#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/app/reports/ReportViewerSetup.h"
#include "QRD41/app/spreadsheet/frmSpreadsheet.h"
#include "QRD41/app/zone/ZoneInternalTab.h"
#include "QRD41/app/zone/ZoneOutdoorTab.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/CResource.h"
#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/tree/TreeCommands.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSpread10/FlexGrid.h"
#include "VTMSpread10/Generic_SP_Control.h"
#include "Vrbex11/ReportFixture.h"
#include "Vrbex11/ReportViewer.h"
#include "controls/csUnitDrop.h"
#include "controls/csUnitNum.h"
#include "dao/DBEngine.h"
#include "support/BlankProject.h"
#include "support/FormApplication.h"
#include "support/ScriptedMessages.h"
#include "support/SpaceUsageFixtures.h"
#include "support/TempDir.h"
#include "units/UnitConverter.h"
#include "vb/Convert.h"
#include "xml/DOMDocument.h"

namespace {

// What the user types over a cell editor's text.
void TypeInto(QLineEdit* box, const QString& text) {
  box->setText(text);
  emit box->textEdited(text);
}

// The width the style gives the text of a closed, read-only list.
int ClosedTextWidth(const QComboBox& list) {
  QStyleOptionComboBox option;
  option.initFrom(&list);
  option.rect = list.rect();
  option.frame = list.hasFrame();
  option.editable = false;
  return list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list).width();
}

using namespace QRD41;
namespace fs = std::filesystem;

class SpreadsheetForm : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { zelkor::test::FormApplication(); }
  SpreadsheetForm() {
    gobjMessages = &messages;
    gobjUnitConverter = &converter;
    gobjResource = &resource;
    InitializeGlobalData();
    for (const char* name : {"Office", "Lobby", "Lab", "Storage"}) {
      const tree::RecordResult stored = tree::StoreDefaultZone({project.Folder(), "QRD41"}, name);
      EXPECT_TRUE(stored.done);
      indexes.push_back(stored.index);
    }
  }
  ~SpreadsheetForm() override {
    gobjResource = nullptr;
    gobjUnitConverter = nullptr;
    gobjMessages = nullptr;
    gstrUnits = "ENGLISH";
  }

  zelkor::test::BlankProject project;
  std::vector<int16_t> indexes;  // Office, Lobby, Lab, Storage
  zelkor::test::ScriptedMessages messages;
  units::UnitConverter converter;
  CResource resource{ZELKOR_PROG_DIR, messages, converter};
};

TEST_F(SpreadsheetForm, ShowingTheFormAgainKeepsTheGridAndItsEdits) {
  frmSpreadsheet form(project.Folder(), ZELKOR_PROG_DIR, {});
  form.show();
  VTMSpread10::Generic_SP_Control& grid = *form.Generic_SP_Control1;
  const std::string built = grid.XML();
  ASSERT_FALSE(built.empty());
  grid.Grid().SetRowCol(5, 2);  // the ceiling height of the second space
  TypeInto(grid.findChild<controls::csUnitNum*>("csUnitNumControl")->TextBox(), "11.0");
  grid.Grid().SetRowCol(5, 0);
  const std::string edited = grid.XML();
  EXPECT_NE(edited, built);
  form.hide();
  form.show();
  EXPECT_EQ(grid.XML(), edited);
  emit grid.OKClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.Changed());
  for (const auto& shown : messages.shown) ADD_FAILURE() << shown.text;
}

// A damaged row of the space usage database is named, as the zone form names
// it, and the grid is still built with the usages that could be read.
TEST_F(SpreadsheetForm, ADamagedSpaceUsageRowIsNamedAndTheGridStillBuilt) {
  zelkor::test::TempDir programFolder;
  const fs::path usages =
      programFolder.path() / ProjectSchema::ProjectFileName(ProjectSchema::SpaceUsageDatabaseSuffix);
  zelkor::test::CopyWithDamagedOfficeUsage(usages);

  frmSpreadsheet form(project.Folder(), programFolder.path(), {});
  form.show();
  const std::string built = form.Generic_SP_Control1->XML();
  EXPECT_NE(built.find("Office Buildings: Breakrooms"), std::string::npos);
  EXPECT_EQ(built.find("Office Buildings: Office space"), std::string::npos);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown.front().text.find("OAReq1Units 7 is not a unit 1 to 4"), std::string::npos)
      << messages.shown.front().text;
  EXPECT_TRUE(form.isVisible());
}

TEST_F(SpreadsheetForm, AMetricWallEditIsStoredInFeetAndAWallWithoutTypeIsNeitherSavedNorPrinted) {
  gstrUnits = "METRIC";
  {
    BoundElement<VTMSpaceObj10::CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
    ASSERT_TRUE(bound.element.Load(indexes[0]));
    bound.element.GetWall(1)->SetExposure(1);
    bound.element.GetWall(1)->SetGrossArea(300);  // ft², and no wall type yet
    ASSERT_TRUE(bound.element.Save());
  }
  frmSpreadsheet form(project.Folder(), ZELKOR_PROG_DIR, {});
  form.show();
  VTMSpread10::Generic_SP_Control& grid = *form.Generic_SP_Control1;
  auto* sections = form.findChild<QTreeWidget*>("treTreeView");
  sections->setCurrentItem(sections->topLevelItem(0)->child(2));  // walls
  EXPECT_EQ(grid.Grid().TextMatrix(3, 1).trimmed(), "27.87") << "300 ft² in m²";
  grid.Grid().SetRowCol(3, 1);
  TypeInto(grid.findChild<controls::csUnitNum*>("csUnitNumControl")->TextBox(), "30.0");
  grid.Grid().SetRowCol(3, 0);
  emit grid.OKClick();
  EXPECT_NE(form.result(), QDialog::Accepted) << "the dialog stays open";
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown.front().text, Text(4240) + "Office: " + Text(4190) + "1.");
  // Nor is such a grid printed.
  messages.shown.clear();
  emit grid.PrintClick("");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown.front().text, "Office: " + Text(4190) + "1.");
  // The area typed in m² is held in ft² (30 / 0.09290304 = 322.92).
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(grid.XML()));
  const std::string area =
      doc.selectSingleNode("xml/GridStructure/GridValues/GridValue[1]/CellValues[3]/CellValue[3]").text();
  EXPECT_NEAR(vb::Val(area), 30.0 / 0.09290304, 0.01) << area;
}

// A unit picked in the grid carries the value over as the zone form's unit
// lists do, with the space's floor area: 1.50 W/ft² of a 1,000 ft² space is
// 1,500 W, 2,000 W are 2.00 W/ft², 10 people are 100 ft²/person, and an
// outdoor air requirement starts again at 0. Saved, the space holds what
// the zone form gives it. A value with none in the unit picked (no people
// to share the floor) is said, and OK refused until one is typed.
TEST_F(SpreadsheetForm, AUnitPickedInTheGridCarriesTheValueOverAsTheZoneFormDoes) {
  const auto shape = [&](int16_t index, float occupancy) {
    BoundElement<VTMSpaceObj10::CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
    ASSERT_TRUE(bound.element.Load(index));
    VTMSpaceObj10::CSpace& s = bound.element;
    s.SetFloorArea(1000);
    s.GetLight().SetOverheadSpec(kLoadPerArea);
    s.GetLight().SetOverheadWatt(1.5f);
    s.GetOtherLoads().SetElecEqptSpec(kLoadTotal);
    s.GetOtherLoads().SetElecEqptHeatGain(2000);
    s.GetPeople().SetSpec(kLoadTotal);
    s.GetPeople().SetOccupancy(occupancy);
    s.SetSpaceUsage(0);
    s.SetOAReq1Spec(3);  // CFM/person
    s.SetOAReq1Value(20);
    ASSERT_TRUE(s.Save());
  };
  shape(indexes[0], 10);
  shape(indexes[1], 0);

  // The zone form's lists, on the first space as stored.
  BoundElement<VTMSpaceObj10::CSpace> zone(project.Folder(), ProjectSchema::SpaceFileSuffix);
  ASSERT_TRUE(zone.element.Load(indexes[0]));
  ZoneInternalTab internal;
  ZoneOutdoorTab outdoor(fs::path(ZELKOR_PROG_DIR) /
                         ProjectSchema::ProjectFileName(ProjectSchema::SpaceUsageDatabaseSuffix));
  internal.Display(zone.element);
  outdoor.Display(zone.element);
  internal.findChild<controls::csUnitDrop*>("csUnDropOverheadWattage")->SetListIndex(kLoadTotal);
  internal.findChild<controls::csUnitDrop*>("csUnDropElectricalWattage")->SetListIndex(kLoadPerArea);
  internal.findChild<controls::csUnitDrop*>("csUnDropPeopleOccupancy")->SetListIndex(kLoadPerArea);
  outdoor.findChild<controls::csUnitDrop*>("csUnDropOARequirement1")->SetListIndex(0);

  frmSpreadsheet form(project.Folder(), ZELKOR_PROG_DIR, {});
  form.show();
  VTMSpread10::Generic_SP_Control& grid = *form.Generic_SP_Control1;
  auto* sections = form.findChild<QTreeWidget*>("treTreeView");
  auto* units = grid.findChild<controls::csUnitDrop*>("csUnitDropControl");
  const auto pick = [&](int section, int row, int column, int unit) {
    sections->setCurrentItem(sections->topLevelItem(0)->child(section));
    grid.Grid().SetRowCol(row, column);
    EXPECT_FALSE(units->isHidden()) << "no unit list on row " << row;
    units->UnitList()->setCurrentIndex(unit);
    grid.Grid().SetRowCol(row, 0);
    return grid.Grid().TextMatrix(row, column).toStdString();
  };
  const auto number = [](const std::string& cell) { return vb::Val(cell.substr(0, cell.find('('))); };
  EXPECT_DOUBLE_EQ(number(pick(1, 2, 1, kLoadTotal)), 1500.0);
  EXPECT_DOUBLE_EQ(number(pick(1, 4, 1, kLoadPerArea)), 2.0);
  EXPECT_DOUBLE_EQ(number(pick(1, 6, 1, kLoadPerArea)), 100.0);
  EXPECT_DOUBLE_EQ(number(pick(4, 2, 1, 0)), 0.0);
  ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;

  pick(1, 6, 2, kLoadPerArea);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown.front().text, Text(3232));
  grid.findChild<QPushButton*>("cmdOK")->click();
  EXPECT_NE(form.result(), QDialog::Accepted) << "the cell left empty is refused";
  grid.Grid().SetRowCol(6, 2);
  TypeInto(units->TextBox(), "150");
  grid.Grid().SetRowCol(6, 0);
  grid.findChild<QPushButton*>("cmdOK")->click();
  ASSERT_EQ(form.result(), QDialog::Accepted);

  BoundElement<VTMSpaceObj10::CSpace> saved(project.Folder(), ProjectSchema::SpaceFileSuffix);
  ASSERT_TRUE(saved.element.Load(indexes[0]));
  const VTMSpaceObj10::CSpace& z = zone.element;
  const VTMSpaceObj10::CSpace& g = saved.element;
  EXPECT_EQ(g.GetLight().OverheadSpec(), z.GetLight().OverheadSpec());
  EXPECT_FLOAT_EQ(g.GetLight().OverheadWatt(), z.GetLight().OverheadWatt());
  EXPECT_FLOAT_EQ(g.GetLight().OverheadWatt(), 1500);
  EXPECT_EQ(g.GetOtherLoads().ElecEqptSpec(), z.GetOtherLoads().ElecEqptSpec());
  EXPECT_FLOAT_EQ(g.GetOtherLoads().ElecEqptHeatGain(), z.GetOtherLoads().ElecEqptHeatGain());
  EXPECT_EQ(g.GetPeople().Spec(), z.GetPeople().Spec());
  EXPECT_FLOAT_EQ(g.GetPeople().Occupancy(), z.GetPeople().Occupancy());
  EXPECT_EQ(g.OAReq1Spec(), z.OAReq1Spec());
  EXPECT_DOUBLE_EQ(g.OAReq1Value(), z.OAReq1Value());
  ASSERT_TRUE(saved.element.Load(indexes[1]));
  EXPECT_EQ(saved.element.GetPeople().Spec(), kLoadPerArea);
  EXPECT_FLOAT_EQ(saved.element.GetPeople().Occupancy(), 150);
}

// Fault mended: in a metric sheet, 10 W/m² of lighting on a space of
// 92.90 m² (1,000 ft²), switched to watts, became 930.0 W: the grid took the
// stored 0.929 W/ft² rounded to the 0.93 its cell shows. 10 W/m² × 92.90304 m²
// = 929.03 W, shown and saved as such.
TEST_F(SpreadsheetForm, AUnitPickedInAMetricSheetConvertsTheStoredValueNotItsRoundedDisplay) {
  {
    BoundElement<VTMSpaceObj10::CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
    ASSERT_TRUE(bound.element.Load(indexes[0]));
    bound.element.SetFloorArea(1000);
    bound.element.GetLight().SetOverheadSpec(kLoadPerArea);
    bound.element.GetLight().SetOverheadWatt(static_cast<float>(10 * 0.09290304));  // 10 W/m² in W/ft²
    ASSERT_TRUE(bound.element.Save());
  }
  gstrUnits = "METRIC";
  frmSpreadsheet form(project.Folder(), ZELKOR_PROG_DIR, {});
  form.show();
  VTMSpread10::Generic_SP_Control& grid = *form.Generic_SP_Control1;
  auto* sections = form.findChild<QTreeWidget*>("treTreeView");
  auto* units = grid.findChild<controls::csUnitDrop*>("csUnitDropControl");
  sections->setCurrentItem(sections->topLevelItem(0)->child(1));
  EXPECT_EQ(grid.Grid().TextMatrix(2, 1).toStdString(), "10.00(W/m²)");
  grid.Grid().SetRowCol(2, 1);
  ASSERT_FALSE(units->isHidden());
  units->UnitList()->setCurrentIndex(kLoadTotal);
  grid.Grid().SetRowCol(2, 0);
  EXPECT_EQ(grid.Grid().TextMatrix(2, 1).toStdString(), "929.0(Watts)");
  grid.findChild<QPushButton*>("cmdOK")->click();
  ASSERT_EQ(form.result(), QDialog::Accepted);

  BoundElement<VTMSpaceObj10::CSpace> saved(project.Folder(), ProjectSchema::SpaceFileSuffix);
  ASSERT_TRUE(saved.element.Load(indexes[0]));
  EXPECT_EQ(saved.element.GetLight().OverheadSpec(), kLoadTotal);
  EXPECT_NEAR(saved.element.GetLight().OverheadWatt(), 929.03, 0.01);
}

// The unit list of a cell shares the cell with the value; closed, it shows
// the unit chosen whole ("L/s/person"), and opened, every unit of every row
// ("% of supply air"), in both unit systems.
TEST_F(SpreadsheetForm, AClosedAndAnOpenUnitListShowEveryUnitWhole) {
  for (const char* system : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(system);
    gstrUnits = system;
    frmSpreadsheet form(project.Folder(), ZELKOR_PROG_DIR, {});
    form.show();
    VTMSpread10::Generic_SP_Control& grid = *form.Generic_SP_Control1;
    auto* sections = form.findChild<QTreeWidget*>("treTreeView");
    QComboBox& units = *grid.findChild<controls::csUnitDrop*>("csUnitDropControl")->UnitList();
    int lists = 0;
    for (int section = 0; section < sections->topLevelItem(0)->childCount(); ++section) {
      sections->setCurrentItem(sections->topLevelItem(0)->child(section));
      for (int row = 1; row < grid.Grid().Rows(); ++row) {
        grid.Grid().SetRowCol(row, 1);
        if (!units.isVisible()) continue;
        ++lists;
        for (int unit = 0; unit < units.count(); ++unit) {
          units.setCurrentIndex(unit);
          EXPECT_GE(ClosedTextWidth(units), units.fontMetrics().horizontalAdvance(units.itemText(unit)))
              << "section " << section << ", row " << row << ": " << units.itemText(unit).toStdString();
        }
        units.showPopup();
        // Each unit's text, and the width the list's own entries ask for, margins included.
        const QAbstractItemView& open = *units.view();
        const QFontMetrics metrics(open.font());
        for (int unit = 0; unit < units.count(); ++unit)
          EXPECT_GE(open.viewport()->width(), metrics.horizontalAdvance(units.itemText(unit)))
              << "section " << section << ", row " << row << ": " << units.itemText(unit).toStdString();
        EXPECT_GE(open.viewport()->width(), open.sizeHintForColumn(0)) << "section " << section << ", row " << row;
        units.hidePopup();
      }
      grid.Grid().SetRowCol(1, 0);
    }
    EXPECT_GT(lists, 0);
  }
}

TEST_F(SpreadsheetForm, OKWithoutAChangeLeavesTheProjectUnmodified) {
  frmSpreadsheet form(project.Folder(), ZELKOR_PROG_DIR, {});
  form.show();
  emit form.Generic_SP_Control1->OKClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.Changed());
}

// The space data file as it stands.
std::string SpaceFileBytes(const zelkor::test::BlankProject& project) {
  std::ifstream in(project.File(ProjectSchema::SpaceFileSuffix), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every cell of every section entered and left, then OK: the spaces, whose
// values the grid shows rounded, stay as stored, byte for byte, and the
// project is not modified.
TEST_F(SpreadsheetForm, OKAfterVisitingEveryCellLeavesEverySpaceByteForByte) {
  int16_t n = 0;
  for (const int16_t index : indexes) {
    BoundElement<VTMSpaceObj10::CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
    ASSERT_TRUE(bound.element.Load(index));
    VTMSpaceObj10::CSpace& space = bound.element;
    space.GetSpace().SetFloorArea(850.5f + static_cast<float>(++n) / 100);
    space.GetSpace().SetAvgHeight(9.5f);
    space.GetLight().SetOverheadWatt(1.234f);  // W/ft²
    space.GetLight().SetOverheadSpec(1);
    space.GetPeople().SetSpec(1);
    space.GetPeople().SetOccupancy(123.456f);  // ft²/person
    space.SetOAReq1Spec(2);
    space.SetOAReq1Value(0.3 / 5.08);  // 0.3 L/(s·m²) in CFM/ft²
    space.GetPartition(1)->SetUValue(0.3456f);
    space.GetFloor().SetFloorType(2);
    space.GetFloor().SetArea(400.25f);
    space.GetFloor().SetOverallUValue(0.2345f);
    ASSERT_TRUE(bound.element.Save());
  }
  const std::string before = SpaceFileBytes(project);
  for (const char* units : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(units);
    gstrUnits = units;
    frmSpreadsheet form(project.Folder(), ZELKOR_PROG_DIR, {});
    form.show();
    VTMSpread10::Generic_SP_Control& control = *form.Generic_SP_Control1;
    auto* sections = form.findChild<QTreeWidget*>("treTreeView");
    for (int section = 0; section < 7; ++section) {
      sections->setCurrentItem(sections->topLevelItem(0)->child(section));
      VTMSpread10::FlexGrid& grid = control.Grid();
      for (int c = 1; c < grid.Cols(); ++c)
        for (int r = 1; r < grid.Rows(); ++r) grid.SetRowCol(r, c);
      grid.SetRowCol(1, 0);
    }
    emit control.OKClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.Changed());
    EXPECT_TRUE(SpaceFileBytes(project) == before) << "a space was written";
  }
  for (const auto& shown : messages.shown) ADD_FAILURE() << shown.text;
}

// A fixture, a floor and partitions of no type, and a usage the usage
// database does not hold: their cells are empty and every section shows.
TEST_F(SpreadsheetForm, CellsOfNoChoiceShowEmptyInSectionsThatShowAsEver) {
  {
    BoundElement<VTMSpaceObj10::CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
    ASSERT_TRUE(bound.element.Load(indexes[1]));
    VTMSpaceObj10::CSpace& space = bound.element;
    space.GetLight().SetOverheadFixture(0);
    space.GetFloor().SetFloorType(0);
    space.GetPartition(1)->SetPartitionType(0);
    space.SetSpaceUsage(777);
    ASSERT_TRUE(bound.element.Save());
  }
  const std::string before = SpaceFileBytes(project);
  frmSpreadsheet form(project.Folder(), ZELKOR_PROG_DIR, {});
  form.show();
  VTMSpread10::Generic_SP_Control& control = *form.Generic_SP_Control1;
  auto* sections = form.findChild<QTreeWidget*>("treTreeView");
  const struct { int section, row; } empty[] = {{1, 1}, {4, 1}, {5, 1}, {6, 1}};
  for (const auto& cell : empty) {
    sections->setCurrentItem(sections->topLevelItem(0)->child(cell.section));
    EXPECT_EQ(control.Grid().TextMatrix(cell.row, 2), "") << "section " << cell.section;
    EXPECT_NE(control.Grid().TextMatrix(cell.row, 1), "") << "the other spaces show theirs";
    EXPECT_NE(control.Grid().TextMatrix(cell.row + 1, 2), "") << "the section shows";
  }
  emit control.OKClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(SpaceFileBytes(project) == before);
  for (const auto& shown : messages.shown) ADD_FAILURE() << shown.text;
}

// A whole job as an engineer does it, with screenshots: in English units a
// floor area typed below its limit and a wall taken into use without its area
// and type are refused until corrected, then saved; in metric units the
// values show converted and an edit is stored in inch-pound units.
TEST_F(SpreadsheetForm, AWholeJobInBothUnitSystemsWithWrongInputs) {
  {
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase());
    db.Execute("INSERT INTO WallIndex (nIndex, szName) VALUES (1, 'Brick veneer')");
    db.Close();
  }
  const QString folder = QString(ZELKOR_TEST_BINARY_DIR) + "/screenshots";
  QDir().mkpath(folder);
  const auto shot = [&](QWidget& form, const char* name) {
    QApplication::processEvents();
    EXPECT_TRUE(form.grab().save(folder + "/spreadsheet-job-" + name + ".png"));
  };
  {
    gstrUnits = "ENGLISH";
    frmSpreadsheet form(project.Folder(), ZELKOR_PROG_DIR, {});
    form.resize(1100, 600);
    form.show();
    VTMSpread10::Generic_SP_Control& control = *form.Generic_SP_Control1;
    VTMSpread10::FlexGrid& grid = control.Grid();
    auto* sections = form.findChild<QTreeWidget*>("treTreeView");
    auto* number = control.findChild<controls::csUnitNum*>("csUnitNumControl");
    auto* list = control.findChild<QComboBox*>("cboComboBoxControl");
    auto* ok = control.findChild<QPushButton*>("cmdOK");
    // The Office's floor area typed as 0.5 ft²: below its limit, marked and refused.
    sections->setCurrentItem(sections->topLevelItem(0)->child(0));
    grid.SetRowCol(2, 1);
    TypeInto(number->TextBox(), "0.5");
    grid.SetRowCol(5, 1);
    EXPECT_EQ(grid.CellBackColor(2, 1), QColor(255, 0, 0));
    shot(form, "1-area-refused-ENGLISH");
    messages.shown.clear();
    ok->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().text,
              "Validation Error(s). You must correct all data highlighted in red before saving.");
    grid.SetRowCol(2, 1);
    TypeInto(number->TextBox(), "1250.5");
    grid.SetRowCol(5, 1);
    EXPECT_EQ(grid.CellBackColor(2, 1), QColor(255, 255, 255));
    // Down from the open Area Entry list goes to the floor area below it,
    // the entry left as it was.
    grid.SetRowCol(1, 1);
    ASSERT_FALSE(list->isHidden());
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 1), "Area");
    shot(form, "1-down-from-a-list-ENGLISH");
    // The Lobby's first wall taken into use: its area is refused until typed,
    // then its missing type by OK.
    sections->setCurrentItem(sections->topLevelItem(0)->child(2));
    grid.SetRowCol(1, 2);
    list->setCurrentIndex(list->findText("N"));
    grid.SetRowCol(3, 2);
    shot(form, "2-wall-in-use-ENGLISH");
    TypeInto(number->TextBox(), "320");
    grid.SetRowCol(6, 2);
    messages.shown.clear();
    ok->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().text, Text(4240) + "Lobby: " + Text(4190) + "1.");
    grid.SetRowCol(1, 2);
    grid.SetRowCol(6, 2);
    list->setCurrentIndex(list->findText("Brick veneer"));
    grid.SetRowCol(1, 2);
    shot(form, "3-wall-typed-ENGLISH");
    messages.shown.clear();
    ok->click();
    for (const auto& shown : messages.shown) ADD_FAILURE() << shown.text;
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.Changed());
  }
  BoundElement<VTMSpaceObj10::CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
  ASSERT_TRUE(bound.element.Load(indexes[0]));
  EXPECT_EQ(bound.element.FloorArea(), 1250.5f);
  ASSERT_TRUE(bound.element.Load(indexes[1]));
  EXPECT_EQ(bound.element.GetWall(1)->GrossArea(), 320.0f);
  EXPECT_EQ(bound.element.GetWall(1)->WallType(), 1);
  {
    gstrUnits = "METRIC";
    frmSpreadsheet form(project.Folder(), ZELKOR_PROG_DIR, {});
    form.resize(1100, 600);
    form.show();
    VTMSpread10::Generic_SP_Control& control = *form.Generic_SP_Control1;
    VTMSpread10::FlexGrid& grid = control.Grid();
    auto* sections = form.findChild<QTreeWidget*>("treTreeView");
    sections->setCurrentItem(sections->topLevelItem(0)->child(0));
    EXPECT_EQ(grid.TextMatrix(2, 1).trimmed(), "116.18") << "1250.5 ft² in m²";
    // The Lab's ceiling height typed as 3.2 m, then a wrong one of 50 m put right.
    auto* number = control.findChild<controls::csUnitNum*>("csUnitNumControl");
    grid.SetRowCol(5, 3);
    TypeInto(number->TextBox(), "50");
    grid.SetRowCol(6, 3);
    EXPECT_EQ(grid.CellBackColor(5, 3), QColor(255, 0, 0)) << "above 120 ft";
    shot(form, "4-height-refused-METRIC");
    grid.SetRowCol(5, 3);
    TypeInto(number->TextBox(), "3.2");
    grid.SetRowCol(6, 3);
    sections->setCurrentItem(sections->topLevelItem(0)->child(2));
    shot(form, "5-walls-METRIC");
    messages.shown.clear();
    emit control.OKClick();
    for (const auto& shown : messages.shown) ADD_FAILURE() << shown.text;
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
  ASSERT_TRUE(bound.element.Load(indexes[2]));
  EXPECT_NEAR(bound.element.GetSpace().AvgHeight(), 3.2 / 0.3048, 1e-4);
  ASSERT_TRUE(bound.element.Load(indexes[0]));
  EXPECT_EQ(bound.element.FloorArea(), 1250.5f) << "not edited in metric: kept as stored";
}

TEST_F(SpreadsheetForm, ScreenshotsInBothUnitSystems) {
  for (const char* units : {"ENGLISH", "METRIC"}) {
    gstrUnits = units;
    frmSpreadsheet form(project.Folder(), ZELKOR_PROG_DIR, {});
    form.resize(1100, 600);
    form.show();
    QApplication::processEvents();
    const QString folder = QString(ZELKOR_TEST_BINARY_DIR) + "/screenshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(form.grab().save(folder + "/spreadsheet-" + units + ".png"));
    auto* sections = form.findChild<QTreeWidget*>("treTreeView");
    const char* names[] = {"general", "internal", "walls", "roofs", "outdoor", "floors", "partitions"};
    for (int section = 1; section < 7; ++section) {
      sections->setCurrentItem(sections->topLevelItem(0)->child(section));
      EXPECT_TRUE(form.grab().save(folder + "/spreadsheet-" + names[section] + "-" + units + ".png"));
    }
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
      QString text;
      if (auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
      if (auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
      if (auto* frame = qobject_cast<const QGroupBox*>(widget)) text = frame->title();
      EXPECT_NE(text, "??????") << widget->objectName().toStdString() << ": every text has its translation";
    }
  }
  for (const auto& shown : messages.shown) ADD_FAILURE() << shown.text;
}

// The form's Print with the desktop's report viewer, on spaces of values of
// their own.
class SpreadsheetPrint : public SpreadsheetForm {
 protected:
  SpreadsheetPrint() {
    pds.Initialize(ZELKOR_PROG_DIR, "QRD41", "");
    InstallReportOutput(main, pds, [] { return std::string("Riverside Clinic"); }, {});
    gReportEnvironment.ConfigFolder = suite.path();
    gstrVersion = "4.10";
    // A wall and a roof of the project's libraries (the grid lists them by name).
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase());
    db.Execute("INSERT INTO WallIndex (nIndex, szName) VALUES (1, 'Brick veneer')");
    db.Execute("INSERT INTO RoofIndex (nIndex, szName) VALUES (1, 'Steel deck')");
    db.Close();
    const int16_t wallType = 1, roofType = 1;
    int16_t index = 0;
    for (float area : {1200.0f, 850.5f, 400.0f, 96.0f}) {
      BoundElement<VTMSpaceObj10::CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
      EXPECT_TRUE(bound.element.Load(++index));
      VTMSpaceObj10::CSpace& space = bound.element;
      space.GetSpace().SetFloorArea(area);
      space.GetPartition(1)->SetPartitionType(1);
      space.GetPartition(1)->SetUValue(0.35f);
      if (index == 1) {  // the first space has a wall and a roof of the project's own types
        space.GetWall(1)->SetExposure(5);
        space.GetWall(1)->SetGrossArea(320);
        space.GetWall(1)->SetWallType(wallType);
        space.GetRoof(1)->SetExposure(17);
        space.GetRoof(1)->SetGrossArea(area);
        space.GetRoof(1)->SetRoofType(roofType);
      }
      space.SetOAReq1Spec(3);
      space.SetOAReq1Value(15);
      EXPECT_TRUE(bound.element.Save());
    }
  }
  ~SpreadsheetPrint() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle() == "Report Viewer") w->close();
    Vrbex11::SetDefaultOutputDevice(nullptr);
    gobjReportBuilder.reset();
  }
  static Vrbex11::ReportViewer* Viewer() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle() == "Report Viewer" && w->isVisible()) return qobject_cast<Vrbex11::ReportViewer*>(w);
    return nullptr;
  }
  static void Print(frmSpreadsheet& form) {
    form.Generic_SP_Control1->findChild<QPushButton*>("cmdPrint")->click();
    QApplication::processEvents();
  }

  zelkor::test::TempDir suite;
  zelkor::test::ScriptedQuestions questions;
  KVL21::ProjectDataServer pds{questions, {suite / "config", suite / "data"}};
  QMainWindow main;
};

TEST_F(SpreadsheetPrint, PrintPreviewsEveryPartOfTheSpacesOnShowInTheGridsUnits) {
  struct Case {
    const char* units;
    std::vector<std::string> expected;  // what the saved report reads, part by part
  };
  for (const Case& c : {Case{"ENGLISH",
                             {"General Data and Internal Loads", "Floor area (ft²)", "1200.0", "850.5",
                              "Walls, Windows and Doors", "Gross area (ft²)", "320.0", "Brick veneer", "Roofs and Skylights",
                              "Outdoor Air, Infiltration and Floors", "15.0 CFM/person", "Partitions",
                              "Partition 1 U-value (BTU/hr-ft²-F)", "0.350"}},
                        Case{"METRIC",
                             {"General Data and Internal Loads", "Floor area (m²)", "111.48", "79.01",
                              "Walls, Windows and Doors", "Gross area (m²)", "29.73", "Roofs and Skylights",
                              "Outdoor Air, Infiltration and Floors", "7.1 L/s/person", "Partitions",
                              "Partition 1 U-value (W/m²-K)", "1.987"}}}) {
    SCOPED_TRACE(c.units);
    gstrUnits = c.units;
    frmSpreadsheet form(project.Folder(), ZELKOR_PROG_DIR, {});
    form.resize(1100, 600);
    form.show();
    Print(form);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    EXPECT_FALSE(form.fraReport->isVisible());
    Vrbex11::ReportViewer* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    const QString folder = QString(ZELKOR_TEST_BINARY_DIR) + "/screenshots";
    QDir().mkpath(folder);
    const fs::path pdf = (folder + "/spreadsheet-report-" + c.units + ".pdf").toStdString();
    viewer->SaveTo(QString::fromStdString(pdf.string()));
    const std::string text = zelkor::test::PdfText(pdf);
    for (const std::string& expected : c.expected) EXPECT_NE(text.find(expected), std::string::npos) << expected;
    for (const char* name : {"Office", "Lobby", "Lab", "Storage"})
      EXPECT_NE(text.find(name), std::string::npos) << name;
    EXPECT_EQ(text.find("TempQDF"), std::string::npos) << "the template's own wording never shows";
    viewer->resize(1150, 900);
    for (int page = 0; page < viewer->PageCount(); ++page) {
      viewer->ShowPage(page);
      QApplication::processEvents();
      EXPECT_TRUE(viewer->grab().save(folder + "/spreadsheet-report-" + c.units + "-page" + QString::number(page + 1) +
                                      ".png"));
    }
    viewer->close();
  }
}

TEST_F(SpreadsheetPrint, MoreThanFiveSpacesAskFirstAndCancelMakesNoReport) {
  for (const char* name : {"Kitchen", "Corridor"})
    EXPECT_TRUE(tree::StoreDefaultZone({project.Folder(), "QRD41"}, name).done);
  frmSpreadsheet form(project.Folder(), ZELKOR_PROG_DIR, {});
  form.show();
  messages.answers = {MsgAnswer::Cancel};
  Print(form);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown.front().text, Text(4201));
  EXPECT_EQ(Viewer(), nullptr);
  Print(form);  // and OK goes on: two sets of spaces
  ASSERT_NE(Viewer(), nullptr);
  // Five parts of the first set, whose first space has a wall and a roof; three of the second.
  EXPECT_EQ(gobjReportBuilder->LastData().size(), 8u);
}

TEST_F(SpreadsheetPrint, ASpaceOKWouldRefuseIsNotPrinted) {
  {
    BoundElement<VTMSpaceObj10::CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
    ASSERT_TRUE(bound.element.Load(2));
    bound.element.GetWall(2)->SetExposure(3);  // a wall in use without its type
    bound.element.GetWall(2)->SetGrossArea(100);
    ASSERT_TRUE(bound.element.Save());
  }
  frmSpreadsheet form(project.Folder(), ZELKOR_PROG_DIR, {});
  form.show();
  Print(form);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown.front().text.find("Lobby"), std::string::npos) << messages.shown.front().text;
  EXPECT_EQ(Viewer(), nullptr);
  EXPECT_EQ(gobjReportBuilder, nullptr);
}

}  // namespace
