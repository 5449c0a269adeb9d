// The summary grid of a folder, offscreen, on a project whose elements were
// stored through their libraries: each item found in its index table by its
// node's name with the kind's columns in the unit system shown; items
// without a record left out; a table that outgrows its rows gives up room
// for the scroll bar; the library folder stacks its five kinds.

#include <gtest/gtest.h>

// clang-format off
#include "VTMWindowObj10/CWindow.h"  // before Qt: the libraries name variables "slots"
#include "ProjectWithElements.h"
// clang-format on

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include "QRD41/app/tree/frmGrid.h"
#include "vb/NumberFormat.h"

namespace QRD41 {
namespace {

// Each test stores records first, builds the tree from Folders() plus its own item nodes, clicks a
// folder and then reads the tables of the frmGrid that opens as the active editor. That order
// matters, because an item gets its row from a record that must already exist when its folder is
// clicked.
class frmGridTest : public ProjectWithElementsTest {
 protected:
  // The unit system is held twice, in gstrUnits and in the converter's flag, and both outlive a
  // test. Resetting them here rather than at the end of a test also covers one that stops at a
  // failed ASSERT. This body runs before the base class destructor.
  ~frmGridTest() override {
    gstrUnits = "ENGLISH";
    gobjUnitConverter->SetMetricFlag(units::kEnglish);
  }
  // Parents stand before their children. The fourth field is the node's tag: 0 for a folder, the
  // index of the stored record for the items the tests append.
  static std::vector<TreeNodeState> Folders() {
    return {{"PROJ", "", "Project", 0, 1, false},        {"WEA", "PROJ", "Weather", 0, 2, false},
            {"UAZ", "PROJ", "Unassigned Zones", 0, 19, false}, {"SYS", "PROJ", "Air Systems", 0, 19, false},
            {"LIB", "PROJ", "Libraries", 0, 19, false},   {"WALL", "LIB", "Walls", 0, 19, false},
            {"ROOF", "LIB", "Roofs", 0, 19, false},       {"WIND", "LIB", "Windows", 0, 19, false},
            {"DOOR", "LIB", "Doors", 0, 19, false},       {"SHADE", "LIB", "External Shades", 0, 19, false}};
  }
  // Null when the active editor is another form or there is none. Table() dereferences the result,
  // so a grid must be open before it is called.
  frmGrid* Grid() { return dynamic_cast<frmGrid*>(ActiveEditor()); }
  QTableWidget& Table(int i) { return *Grid()->msf[static_cast<size_t>(i)]; }
  // QTableWidget has no item for a cell that was never filled, so such a cell reads as an empty
  // string, just like one with empty text.
  static QString Cell(QTableWidget& table, int row, int column) {
    QTableWidgetItem* item = table.item(row, column);
    return item ? item->text() : QString();
  }
  static QString Heading(QTableWidget& table, int column) { return table.horizontalHeaderItem(column)->text(); }
  // Counts filled rows from the top and stops at the first one with an empty first column. This
  // differs from rowCount(), which includes blank rows: a table of four rows with one door in it
  // gives 1.
  static int Rows(QTableWidget& table) {
    int rows = 0;
    while (rows < table.rowCount() && !Cell(table, rows, 0).isEmpty()) ++rows;
    return rows;
  }
};

TEST_F(frmGridTest, AWallFolderListsItsWallsWithTheirValuesAndGrowsPastItsRows) {
  std::vector<TreeNodeState> nodes = Folders();
  for (int i = 1; i <= 30; ++i) {
    // With two digits the text order equals the number order, so the checks on the first and last
    // row hold whether the items are sorted by name or kept as entered.
    const std::string name = "Wall " + std::string(i < 10 ? "0" : "") + std::to_string(i);
    const int16_t index = StoreElement<VTMWallObj10::CWall>(ProjectSchema::WallFileSuffix, name);
    nodes.push_back({"WALL" + std::to_string(i), "WALL", name, index, 9, false});
  }
  nodes.push_back({"WALL99", "WALL", "Wall without a record", 99, 9, false});
  BuildTree(nodes);
  Click("WALL");
  ASSERT_NE(Grid(), nullptr);
  EXPECT_EQ(Status().toStdString(), gstrStatusText);
  QTableWidget& walls = Table(0);
  EXPECT_TRUE(walls.isVisibleTo(Grid()));
  // A folder of one kind uses table 0 alone; the further tables are for the library folder.
  EXPECT_FALSE(Table(1).isVisibleTo(Grid()));
  ASSERT_EQ(walls.columnCount(), 4);
  EXPECT_EQ(Heading(walls, 0).toStdString(), Text(2870));
  EXPECT_EQ(Heading(walls, 1).toStdString(), Text(2899) + " (Btu/hr-ft²-F)");
  EXPECT_EQ(Rows(walls), 30) << "the wall without a record gets no row, not a blank one";
  EXPECT_EQ(Cell(walls, 0, 0), "Wall 01");
  EXPECT_EQ(Cell(walls, 29, 0), "Wall 30");
  // Inside film 0.68 + 4 in brick (k 0.75) + 2 in insulation (k 0.02) + outside film 0.25.
  const double resistance = 0.68 + 4.0 / 12 / 0.75 + 2.0 / 12 / 0.02 + 0.25;
  // The resistances add up to 0.68 + 0.444 + 8.333 + 0.25 = 9.708, and 1 / 9.708 = 0.10301. The
  // literal pins the format as well as the value.
  EXPECT_EQ(Cell(walls, 0, 1), "0.103");
  EXPECT_EQ(Cell(walls, 0, 1).toStdString(), vb::FormatNumber(1 / resistance, "#0.000"));
  EXPECT_EQ(Cell(walls, 0, 2), "40.3");  // 120 lb/ft³ · 4/12 ft + 2 lb/ft³ · 2/12 ft
  // 4 in of brick and 2 in of insulation.
  EXPECT_EQ(Cell(walls, 0, 3), "6.000");
  // A column may be up to 8 pixels narrower than the width its header asks for.
  for (int c = 0; c < 4; ++c)
    EXPECT_GE(walls.columnWidth(c), walls.horizontalHeader()->sectionSizeHint(c) - 8) << "heading " << c << " is not cut";
  walls.scrollToBottom();
  EXPECT_FALSE(walls.horizontalScrollBar()->isVisible()) << "every column in view";
  Screenshot("frmGrid");

  // Metric: 1 Btu/h·ft²·°F = 5.678263 W/m²·K, 1 in = 25.4 mm, 1 lb/ft² = 4.882428 kg/m².
  gstrUnits = "METRIC";
  gobjUnitConverter->SetMetricFlag(units::kMetric);
  // Both unit settings must be changed before this call. The reference walls is read again
  // afterwards, so the open grid has to refill its tables, not replace them.
  Grid()->UnitsChanged();
  EXPECT_EQ(Heading(walls, 1).toStdString(), Text(2891) + " (W/m²-K)");
  EXPECT_EQ(Heading(walls, 3).toStdString(), Text(2892) + " (mm)");
  EXPECT_EQ(Cell(walls, 0, 1).toStdString(), vb::FormatNumber(5.678263 / resistance, "#0.000"));
  // The conversion starts from the unrounded 40.333, which gives 196.92 and shows as 196.9;
  // starting from the displayed 40.3 would give 196.8.
  EXPECT_EQ(Cell(walls, 0, 2).toStdString(), vb::FormatNumber((40 + 2.0 / 6) * 4.882428, "###0.0"));
  EXPECT_EQ(Cell(walls, 0, 3), "152.400");
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(frmGridTest, ZonesAndAirSystemsShowTheirSummaries) {
  // AHU-2 is stored before AHU-1 but comes second in the tree, so the row checks below fail if the
  // rows follow the order of the records.
  const int16_t single = StoreSystem("AHU-2", VTMSystemObj10::System_Types::SingleZoneCAV);
  const int16_t vav = StoreSystem("AHU-1", VTMSystemObj10::System_Types::VAV);
  // Only AHU-2 gets these flags, so the third column must show a different text for each system.
  db.Execute("UPDATE AirSystemIndex SET bSized = ?, bDesHasChanged = ? WHERE nIndex = ?", {true, false, single});
  struct Zone {
    int id;
    const char* stored;
    const char* node;
    double area, people, lighting;
  } zones[] = {{1, "Office", "Office", 1000.04, 12.5, 1500},
               {2, "Lab", "Lab", 250, 13.5, 300},
               {3, "lobby", "Lobby", 400, 2, 100},  // stored in other letter case
               {4, "O'Brien room", "O'Brien room", 120, 1, 60}};
  std::vector<TreeNodeState> nodes = Folders();
  for (const Zone& z : zones) {
    // The name is passed as a parameter, so the apostrophe in O'Brien needs no escaping here.
    db.Execute("INSERT INTO SpaceIndex (nIndex, szName, fFloorArea, fNumPeople, fLightingDensity) VALUES (?, ?, ?, ?, ?)",
               {z.id, std::string(z.stored), z.area, z.people, z.lighting});
    nodes.push_back({"ZONE" + std::to_string(z.id), "UAZ", z.node, z.id, tree::kImageZone, false});
  }
  nodes.push_back({"SYS1", "SYS", "AHU-1", vav, tree::kImageAirSystem, false});
  nodes.push_back({"SYS2", "SYS", "AHU-2", single, tree::kImageAirSystem, false});
  BuildTree(nodes);

  Click("UAZ");
  QTableWidget& z = Table(0);
  EXPECT_EQ(Heading(z, 1).toStdString(), Text(2896) + " (ft²)");
  EXPECT_EQ(Heading(z, 3).toStdString(), Text(2898) + " (Watts)");
  // The nodes were added as Office, Lab, Lobby, O'Brien room; the rows come in name order, without
  // Lobby.
  ASSERT_EQ(Rows(z), 3) << "a zone whose stored name differs in letter case is left out";
  const QStringList lab = {Cell(z, 0, 0), Cell(z, 0, 1), Cell(z, 0, 2), Cell(z, 0, 3)};
  EXPECT_EQ(lab, (QStringList{"Lab", "250.0", "14", "300.0"})) << "13.5 people show as 14";
  // The apostrophe must not break the lookup by name.
  EXPECT_EQ(Cell(z, 1, 0), "O'Brien room");
  EXPECT_EQ(Cell(z, 2, 1), "1000.0");
  // Together with 13.5 shown as 14, this fixes rounding of halves to the even number; rounding
  // halves up would give 13 here.
  EXPECT_EQ(Cell(z, 2, 2), "12") << "12.5 people show as 12";
  Screenshot("frmGridZones");

  Click("SYS");
  QTableWidget& s = Table(0);
  ASSERT_EQ(Rows(s), 2);
  EXPECT_EQ((QStringList{Cell(s, 0, 0), Cell(s, 0, 1), Cell(s, 0, 2)}),
            (QStringList{"AHU-1", QString::fromStdString(Text(2877)), QString::fromStdString(Text(2883))}));
  EXPECT_EQ((QStringList{Cell(s, 1, 0), Cell(s, 1, 1), Cell(s, 1, 2)}),
            (QStringList{"AHU-2", QString::fromStdString(Text(2876)), QString::fromStdString(Text(2882))}));
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

// Fault mended: a window whose data file holds a height of 1,500 ft, which
// the calculation refuses, was listed with the height its index row kept
// (5.55 ft). The grid shows each value as the calculation reads it, a
// refused one marked with why, in either unit system.
TEST_F(frmGridTest, AValueStoredOutsideItsLimitsIsShownAsStoredAndMarked) {
  std::vector<TreeNodeState> nodes = Folders();
  const int16_t tall = StoreElement<VTMWindowObj10::CWindow>(ProjectSchema::WindowFileSuffix, "Tall window");
  const int16_t plain = StoreElement<VTMWindowObj10::CWindow>(ProjectSchema::WindowFileSuffix, "Plain window");
  {
    // The inner scope ends this element's life before the tree is built and the grid reads the
    // record.
    BoundElement<VTMWindowObj10::CWindow> bound(WorkFolder(), ProjectSchema::WindowFileSuffix);
    bound.element.TakeRecordsAsStored();
    ASSERT_TRUE(bound.element.Load(tall));
    bound.element.SetHeight(1500);
    ASSERT_TRUE(bound.element.Save());
    // The index row as it was: only the data file was damaged.
    bound.element.GetDBHandle().Execute("UPDATE WindowIndex SET fHeight = 5.55 WHERE nIndex = " + std::to_string(tall));
  }
  nodes.push_back({"WIND1", "WIND", "Tall window", tall, 11, false});
  nodes.push_back({"WIND2", "WIND", "Plain window", plain, 11, false});
  BuildTree(nodes);
  Click("WIND");
  ASSERT_NE(Grid(), nullptr);
  QTableWidget& windows = Table(0);
  ASSERT_EQ(Rows(windows), 2);
  // The row is looked up, not assumed. With exactly two rows, 1 - tallRow is then the plain
  // window.
  const int tallRow = Cell(windows, 0, 0) == "Tall window" ? 0 : 1;
  ASSERT_EQ(Cell(windows, tallRow, 0), "Tall window");
  // Unlike Cell(), this needs an item in the cell, so it is used only on columns that are filled.
  const auto marked = [&](int row, int column) { return windows.item(row, column)->background().color() == Qt::red; };
  EXPECT_EQ(Cell(windows, tallRow, 2), "1500.00");
  EXPECT_TRUE(marked(tallRow, 2));
  EXPECT_NE(windows.item(tallRow, 2)->toolTip().toStdString().find("Its height is 1500 ft, outside"), std::string::npos)
      << windows.item(tallRow, 2)->toolTip().toStdString();
  // The mark belongs to the single value, not to the row: column 2, the height, is left out here
  // and the others must stay plain.
  for (int column : {1, 3, 4}) EXPECT_FALSE(marked(tallRow, column)) << column;
  for (int column = 1; column < 5; ++column) EXPECT_FALSE(marked(1 - tallRow, column)) << column;
  Screenshot("frmGridRefused");

  gstrUnits = "METRIC";
  gobjUnitConverter->SetMetricFlag(units::kMetric);
  Grid()->UnitsChanged();
  EXPECT_EQ(Cell(windows, tallRow, 2), "457.20");  // 1500 · 0.3048 m
  EXPECT_TRUE(marked(tallRow, 2));
  // The reason is worded again in the unit shown, so it must change along with the cell.
  EXPECT_NE(windows.item(tallRow, 2)->toolTip().toStdString().find(" m, outside"), std::string::npos);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(frmGridTest, TheLibraryFolderStacksItsFiveKinds) {
  WriteTree();
  for (const char* key : {"WALL1", "ROOF1", "DOOR2"}) Click(key);  // the editors give the nodes the stored names
  Click("LIB");
  ASSERT_NE(Grid(), nullptr);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Table(i).isVisibleTo(Grid()));
    // rowCount() includes blank rows, so it is 4 even for a kind with no items; Rows() below
    // counts the filled ones.
    EXPECT_EQ(Table(i).rowCount(), 4) << "four item rows each";
  }
  EXPECT_EQ(Cell(Table(0), 0, 0), "Brick cavity wall");
  EXPECT_EQ(Cell(Table(1), 0, 0), "Metal deck roof");
  EXPECT_EQ(Rows(Table(2)), 0) << "the window's record is missing";
  EXPECT_EQ(Rows(Table(3)), 1) << "the door never stored has no row";
  EXPECT_EQ(Cell(Table(3), 0, 0), "Steel door");
  EXPECT_EQ(Rows(Table(4)), 0);
  // A table without items still carries its heading.
  EXPECT_EQ(Heading(Table(4), 0).toStdString(), Text(2875));
  Screenshot("frmGridLibrary");
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

}  // namespace
}  // namespace QRD41
