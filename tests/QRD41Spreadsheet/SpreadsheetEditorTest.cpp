// The multi-space spreadsheet's rules on a real project of three spaces:
// the grid document holds each space's values in its own column, an edit
// goes back into its own space only, and OK saves all spaces or none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/shell/CResource.h"
#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/spreadsheet/SpreadsheetDocument.h"
#include "QRD41/model/spreadsheet/SpreadsheetEditor.h"
#include "QRD41/model/tree/TreeCommands.h"
#include "QRD41/model/zone/ZoneInput.h"
#include "QRD41/model/zone/ZonePageRules.h"
#include "VTMSpaceObj10/CSpace.h"
#include "Vrbex11/Merge.h"
#include "dao/DBEngine.h"
#include "support/BlankProject.h"
#include "support/ScriptedMessages.h"
#include "units/UnitConverter.h"
#include "vb/Convert.h"
#include "vb/NumberFormat.h"
#include "vb/Record.h"

namespace {

using namespace QRD41;
using VTMSpaceObj10::CSpace;

// A usage of the test's own space usage database, named with an apostrophe.
constexpr int32_t kChildrensRoom = 990;
// The same name as in the INSERT statements of the fixture, where SQL needs the apostrophe
// doubled. The grid shows and looks up the name with a single one.
constexpr const char* kChildrensRoomName = "Children's room";

// The values in which the three spaces differ. The activity is a position in gaActivityLevels, and
// at 0 the heat gains of the people are entered by hand.
struct SpaceValues {
  const char* name;
  float area;
  float height;
  float lighting;  // W/ft²
  int16_t activity;
};
// The order matters: entry s is the space in grid column s + 1, and SetExposures() and
// SetOutdoorAndFloor() choose what to set by the same position, 0, 1 or 2.
constexpr SpaceValues kSpaces[] = {
    {"Office", 1200, 9, 1.2f, 1},
    {"Lobby", 850.5f, 14, 0.9f, 2},
    {"Lab", 400, 10, 2.0f, 0},
};

// The exposures of the three spaces: walls and roofs of every kind of entry,
// with windows, shades, doors and skylights of the project's libraries.
void SetExposures(int s, CSpace& space) {
  using VTMSpaceObj10::AIM_DIMENSIONS;
  // The type numbers are those of the library rows the fixture inserts: wall 1 is Brick, wall 2
  // Curtain wall, window 1 Double, window 2 Dome. Changing a row there changes the names and areas
  // the tests expect.
  if (s == 0) {  // Office: two walls, a flat roof with skylights
    VTMSpaceObj10::CWallWindowStruct& north = *space.GetWall(1);
    north.SetExposure(1);
    north.SetGrossArea(300);
    north.SetWallType(1);
    north.SetWindowQty(1, 2);
    north.SetWindowType(1, 1);
    north.SetWindowShade(1, 1);
    north.SetDoorQty(1);
    north.SetDoorType(1);
    VTMSpaceObj10::CWallWindowStruct& east = *space.GetWall(2);
    east.SetExposure(5);
    east.SetWallAreaSpec(AIM_DIMENSIONS);
    east.SetWallWidth(20);
    east.SetWallHeight(10);
    // The area is set beside its sides, since the record holds all three: 20 x 10 = 200 ft². With
    // the north wall's 300 this makes the 500 ft² of used wall that the infiltration test divides
    // by.
    east.SetGrossArea(200);
    east.SetWallType(2);
    VTMSpaceObj10::CRoofStruct& flat = *space.GetRoof(1);
    flat.SetExposure(kHorizontalRoof);
    flat.SetGrossArea(1200);
    flat.SetRoofType(1);
    flat.SetSkylightQty(3);
    flat.SetSkylightType(2);
  } else if (s == 1) {  // Lobby: one wall, a sloped roof given by its sides
    VTMSpaceObj10::CWallWindowStruct& south = *space.GetWall(3);
    south.SetExposure(9);
    // The Lobby's only used wall. Its 300 CFM of infiltration over these 150 ft² gives the 2
    // CFM/ft² expected later.
    south.SetGrossArea(150);
    south.SetWallType(1);
    VTMSpaceObj10::CRoofStruct& sloped = *space.GetRoof(2);
    sloped.SetExposure(1);
    sloped.SetAreaSpec(AIM_DIMENSIONS);
    sloped.SetWidth(30);
    sloped.SetLength(20);
    // 30 x 20 = 600 ft², kept in step with the sides by hand because the area is given by
    // dimensions.
    sloped.SetGrossArea(600);
    sloped.SetSlope(30);
    sloped.SetRoofType(1);
  } else {  // Lab: no exposure in use; a wall no longer used still holds its values
    // No exposure is set, which makes the wall unused, yet its 55 ft² and its type stay in the
    // record. The tests use it to see that leftover values are shown switched off and survive an
    // edit elsewhere in the space.
    VTMSpaceObj10::CWallWindowStruct& old = *space.GetWall(4);
    old.SetGrossArea(55);
    old.SetWallType(1);
  }
}

// Their outdoor air, infiltration and floors: a floor of three types, air
// changes, an airflow, a usage of the database.
void SetOutdoorAndFloor(int s, CSpace& space) {
  VTMSpaceObj10::CInfiltrationStruct& infiltration = space.GetInfiltration();
  VTMSpaceObj10::CFloorStruct& floor = space.GetFloor();
  if (s == 0) {
    // The kind of infiltration is left as the default space has it, which is air changes; the
    // Lobby below sets the airflow kind for cooling.
    infiltration.SetCoolCFM(2);  // air changes
    infiltration.SetHeatCFM(2);
    infiltration.SetCalcWhenFanOn(true);
  } else if (s == 1) {
    // The two requirements repeat the inch-pound row of this usage in the test's database, as if
    // the usage had been chosen on the form: 10 in unit 3 and 0.12 in unit 2.
    space.SetSpaceUsage(kChildrensRoom);
    space.SetOAReq1Value(10);
    space.SetOAReq1Spec(3);
    space.SetOAReq2Value(0.12);
    space.SetOAReq2Spec(2);
    infiltration.SetCoolSpec(kInfiltrationAirflow);
    infiltration.SetCoolCFM(300);
    floor.SetFloorType(kFloorAboveUnconditioned);
    floor.SetArea(500);
    floor.SetOverallUValue(0.2f);
    // These two temperatures are the limits that later tests cross: a minimum of 95 must be
    // refused against this maximum of 90, while 35 is accepted.
    floor.SetMaxSpaceTemp(90);
    floor.SetMinSpaceTemp(40);
  } else {
    infiltration.SetCalcWhenFanOn(true);
    floor.SetFloorType(kSlabBelowGrade);
    floor.SetAreaSpec(VTMSpaceObj10::AIM_DIMENSIONS);
    floor.SetLength(20);
    floor.SetWidth(10);
    // 20 x 10 = 200 ft². The Lab has 400 ft², so the floor fits in its space with room to spare.
    floor.SetArea(200);
    floor.SetDepth(8);
    floor.SetExposedPerimeter(60);
    floor.SetOverallUValue(0.3f);
    floor.SetWallUValue(0.1f);
  }
}

// Gives each test a fresh project on disk with three spaces, small element libraries and its own
// usage database. The tests open it through Editor(), change the grid document through Cell(), and
// read the stored result back with Loaded(), Record() or SpaceFile().
class Spreadsheet : public ::testing::Test {
 protected:
  Spreadsheet() {
    // The code under test reaches these services through global pointers. They point at members of
    // this fixture, so the destructor has to clear them before the members go.
    gobjMessages = &messages;
    gobjUnitConverter = &converter;
    gobjResource = &resource;
    InitializeGlobalData();
    {
      // The tests add usages to a copy in the project folder, so the database in the program
      // folder stays as it is for everything else that reads it.
      std::filesystem::copy_file(std::filesystem::path(ZELKOR_PROG_DIR) /
                                     ProjectSchema::ProjectFileName(ProjectSchema::SpaceUsageDatabaseSuffix),
                                 UsageDatabase());
      dao::Database usages = dao::DBEngine::Instance().OpenDatabase(UsageDatabase());
      // Each usage has one row per unit system: 1 holds inch-pound values, 2 the same in metric.
      // Here 10 CFM is 4.719474 L/s, and 0.12 CFM/ft² x 5.08 = 0.6096 L/(s·m²).
      usages.Execute(
          "INSERT INTO SPACEUSAGE (SpaceUsageId, SpaceUsage, UnitsSystemID, OAReq1, OAReq1Units, OAReq2, OAReq2Units) "
          "VALUES (990, 'Children''s room', 1, 10, 3, 0.12, 2)");
      usages.Execute(
          "INSERT INTO SPACEUSAGE (SpaceUsageId, SpaceUsage, UnitsSystemID, OAReq1, OAReq1Units, OAReq2, OAReq2Units) "
          "VALUES (990, 'Children''s room', 2, 4.719474, 3, 0.6096, 2)");
      // The first requirement of this usage is a share of the supply air, unit 4, so its 15 is the
      // same in both rows. Only the second is converted: 0.5 x 5.08 = 2.54.
      usages.Execute(
          "INSERT INTO SPACEUSAGE (SpaceUsageId, SpaceUsage, UnitsSystemID, OAReq1, OAReq1Units, OAReq2, OAReq2Units) "
          "VALUES (991, 'Operating room', 1, 15, 4, 0.5, 2)");
      usages.Execute(
          "INSERT INTO SPACEUSAGE (SpaceUsageId, SpaceUsage, UnitsSystemID, OAReq1, OAReq1Units, OAReq2, OAReq2Units) "
          "VALUES (991, 'Operating room', 2, 15, 4, 2.54, 2)");
      usages.Close();
    }
    {
      dao::Database db = dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase());
      // The sizes feed the area rules tested below: a Double window takes 4 x 5 = 20 ft², a Dome
      // skylight 2 x 2 = 4 ft² and a Steel door 21 ft².
      for (const char* row : {"INSERT INTO WallIndex (nIndex, szName) VALUES (1, 'Brick')",
                              "INSERT INTO WallIndex (nIndex, szName) VALUES (2, 'Curtain wall')",
                              "INSERT INTO RoofIndex (nIndex, szName) VALUES (1, 'Deck')",
                              "INSERT INTO WindowIndex (nIndex, szName, fHeight, fWidth) VALUES (1, 'Double', 4, 5)",
                              "INSERT INTO WindowIndex (nIndex, szName, fHeight, fWidth) VALUES (2, 'Dome', 2, 2)",
                              "INSERT INTO DoorIndex (nIndex, szName, fArea) VALUES (1, 'Steel', 21)",
                              "INSERT INTO ShadeIndex (nIndex, szName) VALUES (1, 'Overhang')"})
        db.Execute(row);
      db.Close();
    }
    for (const SpaceValues& values : kSpaces) {
      // The space is first stored as the program stores a new one and only then changed, so
      // whatever the test does not set has the program's defaults. The result carries the record
      // number that the later loads need.
      const tree::RecordResult stored = tree::StoreDefaultZone({project.Folder(), "QRD41"}, values.name);
      EXPECT_TRUE(stored.done) << stored.error;
      Change(stored.index, [&](CSpace& space) {
        space.GetSpace().SetFloorArea(values.area);
        space.GetSpace().SetAvgHeight(values.height);
        space.GetLight().SetOverheadWatt(values.lighting);
        space.GetLight().SetOverheadSpec(1);
        space.GetPeople().SetActLevel(values.activity);
        // indexes does not hold this space yet, so its size is the position of the space being
        // built: 0 for the Office, 1 for the Lobby, 2 for the Lab. That is why the push_back()
        // comes after Change().
        SetExposures(static_cast<int>(indexes.size()), space);
        SetOutdoorAndFloor(static_cast<int>(indexes.size()), space);
      });
      indexes.push_back(stored.index);
    }
  }
  ~Spreadsheet() override {
    gobjResource = nullptr;
    gobjUnitConverter = nullptr;
    gobjMessages = nullptr;
  }

  // Loads a stored space, applies the change and saves it, past the spreadsheet. A failed ASSERT
  // in here ends only this function, so the calling test goes on with the space unchanged.
  template <class F>
  void Change(int16_t index, F&& change) {
    BoundElement<CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
    ASSERT_TRUE(bound.element.Load(index));
    change(bound.element);
    ASSERT_TRUE(bound.element.Save());
  }
  // What the tests look at of a stored space.
  struct Stored {
    // Loaded() fills this struct by position, so the members here and the values in its return
    // statement must keep the same order. Several share a type, and a swap between those would
    // compile.
    float height, area, watts, latentDiversity;
    int16_t wattSpec, activity;
    int16_t partitionType;
    float partitionU;
  };
  Stored Loaded(int16_t index) {
    BoundElement<CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
    EXPECT_TRUE(bound.element.Load(index));
    const CSpace& space = bound.element;
    return {space.GetSpace().AvgHeight(),           space.GetSpace().FloorArea(),
            space.GetLight().OverheadWatt(),        space.GetOtherLoads().MiscLatUnoccDiv(),
            space.GetLight().OverheadSpec(),        space.GetPeople().ActLevel(),
            space.GetPartition(2)->PartitionType(), space.GetPartition(2)->UValue()};
  }
  std::filesystem::path UsageDatabase() const { return project.Folder() / "usages.mdb"; }
  // An empty choice stands for all spaces of the project. The editor always reads the test's own
  // usage database.
  SpreadsheetEditor Editor(bool metric, std::vector<int16_t> chosen = {}) const {
    return SpreadsheetEditor(project.Folder(), metric, std::move(chosen), UsageDatabase());
  }

  // Every stored value of a space, after `change`.
  std::vector<uint8_t> Record(int16_t index, const std::function<void(CSpace&)>& change = {}) {
    // The change is made to the loaded copy and never saved. A test can therefore work out the
    // bytes it expects after an edit while the file still holds the old ones.
    BoundElement<CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
    EXPECT_TRUE(bound.element.Load(index));
    CSpace& space = bound.element;
    if (change) change(space);
    std::vector<uint8_t> all;
    const auto add = [&](const auto& record) {
      // Packing each record to bytes compares all its fields at once, including those a test does
      // not think of. The order of the records below fixes what a byte position in a failure
      // message refers to.
      const std::vector<uint8_t> bytes = vb::Pack(record.GetStruct());
      all.insert(all.end(), bytes.begin(), bytes.end());
    };
    add(space.GetSpace());
    for (int16_t n = 1; n <= CSpace::NumWalls(); ++n) add(*space.GetWall(n));
    for (int16_t n = 1; n <= CSpace::NumRoofs(); ++n) add(*space.GetRoof(n));
    for (int16_t n = 1; n <= CSpace::NumPartitions(); ++n) add(*space.GetPartition(n));
    add(space.GetFloor());
    add(space.GetInfiltration());
    add(space.GetPeople());
    add(space.GetLight());
    add(space.GetOtherLoads());
    return all;
  }
  // The raw bytes of the file with the space records. Equal contents before and after a save show
  // that no space was written, not even with the same length and other values.
  std::string SpaceFile() const {
    std::ifstream in(project.File(ProjectSchema::SpaceFileSuffix), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Cell `row` (from 1) of section `section` in the column of space `column` (from 1).
  static xml::Node Cell(xml::DOMDocument& doc, int column, int section, int row) {
    // XPath counts from 1, as the column and row do here, but the section constants count from 0,
    // hence the + 1. Section 1, row 2 of column 3, for instance, is
    // GridValue[3]/CellValues[2]/CellValue[2].
    return doc.selectSingleNode("xml/GridStructure/GridValues/GridValue[" + std::to_string(column) + "]/CellValues[" +
                                std::to_string(section + 1) + "]/CellValue[" + std::to_string(row) + "]");
  }

  // Row p (from 1) of wall n, of roof n.
  static int WallRow(int n, int p) { return 14 * (n - 1) + p; }
  // A wall takes 14 rows and a roof 9, so RoofRow(4, 4) is 9 x 3 + 4 = 31. The row counts of 112
  // and 36 tested below are 8 walls and 4 roofs.
  static int RoofRow(int n, int p) { return 9 * (n - 1) + p; }

  zelkor::test::BlankProject project;
  zelkor::test::ScriptedMessages messages;
  units::UnitConverter converter;
  // Members are built in the order they are declared, and the resource is handed the messages and
  // the converter. It has to stay below both of them.
  CResource resource{ZELKOR_PROG_DIR, messages, converter};
  std::vector<int16_t> indexes;
};

TEST_F(Spreadsheet, EachSpaceFillsItsOwnColumnAsTheZoneFormStoresIt) {
  // The two passes expect the same numbers, because the document carries inch-pound values in
  // either system and only the labels change.
  for (bool metric : {false, true}) {
    SpreadsheetEditor editor = Editor(metric);
    xml::DOMDocument doc;
    ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
    ASSERT_EQ(editor.SpaceIndexes().size(), 3u);
    EXPECT_EQ(doc.documentElement().getAttribute("MeasurementUnit"), metric ? "METRIC" : "ENGLISH");
    for (int s = 0; s < 3; ++s) {
      // The first column header belongs to the row labels, so the header of space column 1 is the
      // second one. The value columns have no such extra entry.
      const int column = s + 1;
      const SpaceValues& values = kSpaces[s];
      EXPECT_EQ(doc.selectSingleNode("xml/GridStructure/GridHeaders/GridHeader[1]/ColumnHeaders/ColumnHeader[" +
                                     std::to_string(column + 1) + "]")
                    .getAttribute("HName"),
                values.name);
      // The stored inch-pound values, whatever the unit system shown.
      EXPECT_EQ(Cell(doc, column, 0, 2).text(), vb::Str(values.area));
      EXPECT_EQ(Cell(doc, column, 0, 5).text(), vb::Str(values.height));
      // The unit is part of the cell's text and follows the system shown, but the number is not
      // converted: the Office reads 1.20(W/ft²) or 1.20(W/m²).
      EXPECT_EQ(Cell(doc, column, 1, 2).text(),
                vb::FormatNumber(values.lighting, "#0.00") + (metric ? "(W/m²)" : "(W/ft²)"));
      EXPECT_EQ(Cell(doc, column, 1, 7).text(), gaActivityLevels[static_cast<size_t>(values.activity)].name);
      // Only the Lab has activity 0, so only its sensible heat gain can be typed in. For the
      // others the chosen level decides it.
      EXPECT_EQ(Cell(doc, column, 1, 8).getAttribute("Enabled"), values.activity == 0 ? "1" : "0");
    }
    const std::string header =
        doc.selectSingleNode("xml/GridStructure/GridHeaders/GridHeader[1]/RowHeaders/RowHeader[2]")
            .getAttribute("HName")
            .value_or("");
    EXPECT_NE(header.find(metric ? "(m²)" : "(ft²)"), std::string::npos) << header;
  }
}

// Fault mended: a metric floor area of 92.54 m² on the zone form read 92.5
// in the spreadsheet; an infiltration of 23.46 CFM read 23.5 in the zone
// input report, a miscellaneous load of 1234.6 Btu/h 1235, a metric share
// of 12.3 % 12. Each quantity shows the digits of its row in the zone input
// report (and on the zone form), in both unit systems.
TEST_F(Spreadsheet, QuantitiesShowTheDigitsOfTheZoneInputReport) {
  xml::DOMDocument definition;
  ASSERT_TRUE(definition.load(std::filesystem::path(ZELKOR_SOURCE_DIR) / "data/reports/QRDZoneInput_qdf.xml"));
  // Each entry pairs a grid row with the field of the report definition that shows the same
  // quantity. The values have more digits than are shown, so a format with too few or too many
  // decimals gives another text.
  const struct {
    int section, row;
    const char* report;
    double value;  // in the unit's inch-pound terms
  } rows[] = {
      {0, 2, "//field[@label='Floor area']", 996.0779},
      {0, 3, "//field[@label='Length']", 40.25},
      {0, 5, "//field[@label='Average ceiling height']", 9.55},
      {kWallsSection, WallRow(1, 3), "//table[@title='Walls']//column[@label='Gross Area']", 386.425},
      {kWallsSection, WallRow(1, 4), "//table[@title='Walls']//column[@label='Width']", 40.25},
      {kWallsSection, WallRow(1, 5), "//table[@title='Walls']//column[@label='Height']", 9.55},
      {kRoofsSection, RoofRow(1, 4), "//table[@title='Roofs']//column[@label='Width']", 50.037},
      {kInternalSection, 8, "//field[@label='Sensible heat gain']", 245.67},
      {kInternalSection, 11, "//field[@label='Miscellaneous sensible load']", 1234.56},
      {kInternalSection, 14, "//field[@label='Latent unoccupied diversity']", 12.34},
      {kOutdoorSection, 5, "//field[@label='Design cooling infiltration']", 23.456},
  };
  for (bool metric : {false, true}) {
    // The converter and the editor must be set to the same system: the report's formatting works
    // from the converter passed to it, the grid header from the editor's flag.
    converter.SetMetricFlag(metric ? units::kMetric : units::kEnglish);
    SpreadsheetEditor editor = Editor(metric);
    xml::DOMDocument doc;
    ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
    for (const auto& r : rows) {
      SCOPED_TRACE(std::string(metric ? "metric " : "English ") + r.report);
      const xml::Node header =
          doc.selectSingleNode("xml/GridStructure/GridHeaders/GridHeader[" + std::to_string(r.section + 1) +
                               "]/RowHeaders/RowHeader[" + std::to_string(r.row) + "]");
      const xml::Node reported = definition.selectSingleNode(r.report);
      // Both must be found. Otherwise a renamed row or field would leave two empty formats to
      // compare, and the test could pass without testing anything.
      ASSERT_TRUE(header && reported);
      const int32_t code = units::UnitConverter::CodeOf(header.getAttribute("Unit").value_or(""));
      // The test converts the value itself, as the grid does before applying the header's format.
      // For the floor area 996.0779 ft² becomes about 92.54 m².
      const double shown = metric ? converter.Convert(r.value, code, units::kMetric) : r.value;
      EXPECT_EQ(vb::FormatNumber(shown, header.getAttribute("Format").value_or("")),
                Vrbex11::FormatValue(vb::Str(r.value), code, reported.getAttribute("format").value_or(""),
                                     reported.getAttribute("formatmetric").value_or(""), converter));
    }
  }
  converter.SetMetricFlag(units::kEnglish);
}

TEST_F(Spreadsheet, AnEditGoesIntoItsOwnSpaceAndNothingElseChanges) {
  SpreadsheetEditor editor = Editor(false);
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
  // The Office is read before the save, to show afterwards that edits in the Lobby's column have
  // not reached it.
  const Stored otherBefore = Loaded(indexes[0]);
  Cell(doc, 2, 0, 5).SetText("11.5");           // Lobby's ceiling height
  // The label in brackets is an edit too: a change from W/ft² to Watts must arrive as spec 0,
  // where the fixture stored 1, together with the new number.
  Cell(doc, 2, 1, 2).SetText("1500.0(Watts)");  // its lighting, in watts now
  Cell(doc, 2, 1, 14).SetText("25");            // its latent diversity
  // A partition takes five rows, so row 6 is the first row of the second partition and row 8 its
  // U-value.
  Cell(doc, 2, kPartitionsSection, 6).SetText(Text(3923));  // its second partition's type
  Cell(doc, 2, kPartitionsSection, 8).SetText("0.25");      // and U-value
  ASSERT_EQ(editor.SaveAll(doc.xml()).failure, "");
  const Stored lobby = Loaded(indexes[1]);
  EXPECT_EQ(lobby.height, 11.5f);
  EXPECT_EQ(lobby.watts, 1500.0f);
  EXPECT_EQ(lobby.wattSpec, 0);
  EXPECT_EQ(lobby.latentDiversity, 25.0f);
  EXPECT_EQ(lobby.area, 850.5f);
  EXPECT_EQ(lobby.partitionType, 2);
  EXPECT_EQ(lobby.partitionU, 0.25f);
  const Stored otherAfter = Loaded(indexes[0]);
  EXPECT_EQ(otherAfter.height, otherBefore.height);
  EXPECT_EQ(otherAfter.watts, otherBefore.watts);
  EXPECT_EQ(otherAfter.activity, otherBefore.activity);
}

// The grid comes back a value column at a time: markup in a value (a system
// named like the columns' tags) is text, and every column stays its space's.
TEST_F(Spreadsheet, AValueThatReadsLikeAColumnsTagsStaysInItsColumn) {
  SpreadsheetEditor editor = Editor(false);
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
  // The markup goes into an attribute of each section of the first column, where serializing must
  // escape it. A reader that looked for the tags in the raw text would see one column too many and
  // shift the columns after it.
  for (xml::Node values : doc.selectNodes("xml/GridStructure/GridValues/GridValue[1]/CellValues"))
    values.setAttribute("FilterValue", "</GridValue><GridValue>");
  // Two neighbouring columns get different heights, so a shift by one column shows up as a wrong
  // value in at least one of the two spaces.
  Cell(doc, 1, 0, 5).SetText("12.5");
  Cell(doc, 2, 0, 5).SetText("11.5");
  ASSERT_EQ(editor.SaveAll(doc.xml()).failure, "");
  EXPECT_EQ(Loaded(indexes[0]).height, 12.5f);
  EXPECT_EQ(Loaded(indexes[1]).height, 11.5f);
}

TEST_F(Spreadsheet, ARefusedCellSavesNoSpaceAndNamesTheSpaceAndTheRow) {
  struct Bad {
    int section, row;
    const char* text;
  };
  // Each text fails in its own way: a name missing from a list, an unknown unit label or a text
  // that is no number. None of them may be stored as 0 or as the first choice.
  const Bad cases[] = {
      {1, 7, "Juggling"},                // no activity level of that name
      {1, 1, "Chandelier"},              // no fixture of that name
      {1, 2, "1.5(W/acre)"},             // no unit of that label
      {1, 10, "lots"},                   // not a number
      {kPartitionsSection, 1, "Glass"},  // no partition kind of that name
  };
  for (const Bad& bad : cases) {
    SpreadsheetEditor editor = Editor(false);
    xml::DOMDocument doc;
    ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
    const std::string before = SpaceFile();
    // This edit is valid and belongs to a space that comes before the Lab. A save that wrote each
    // space as it read its column would have stored it before meeting the bad cell.
    Cell(doc, 1, 0, 5).SetText("12");  // the first space's edit comes before the refusal
    Cell(doc, 3, bad.section, bad.row).SetText(bad.text);
    const std::string failure = editor.SaveAll(doc.xml()).failure;
    EXPECT_NE(failure.find("Lab"), std::string::npos) << bad.text << ": " << failure;
    // The message must quote what was typed. The first four characters are enough to recognise it,
    // such as "Jugg" or "1.5(".
    EXPECT_NE(failure.find(vb::Trim(bad.text).substr(0, 4)), std::string::npos) << failure;
    EXPECT_EQ(SpaceFile(), before) << bad.text << ": no space is written";
    EXPECT_EQ(Loaded(indexes[0]).height, 9.0f);
  }
}

TEST_F(Spreadsheet, ASpaceWithoutARecordIndexTakesNoColumn) {
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase());
  // Number 0 points to no space record. The row is written straight into the index, before the
  // editor is made, so that the editor meets it when it lists the spaces.
  db.Execute("INSERT INTO SpaceIndex (nIndex, szName) VALUES (0, 'Ghost')");
  db.Close();
  SpreadsheetEditor editor = Editor(false);
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
  ASSERT_EQ(editor.SpaceIndexes().size(), 3u);
  // Four headers are the one over the row labels and three spaces; the value columns are only
  // three. A header for the ghost without a value column would put the names over the wrong
  // values.
  EXPECT_EQ(doc.selectNodes("xml/GridStructure/GridHeaders/GridHeader[1]/ColumnHeaders/ColumnHeader").length(), 4);
  EXPECT_EQ(doc.selectNodes("xml/GridStructure/GridValues/GridValue").length(), 3);
  Cell(doc, 3, 0, 5).SetText("13");
  ASSERT_EQ(editor.SaveAll(doc.xml()).failure, "");
  EXPECT_EQ(Loaded(indexes[2]).height, 13.0f) << "the Lab column saves into the Lab";
}

TEST_F(Spreadsheet, AChoiceOfSpacesShowsOnlyThose) {
  SpreadsheetEditor editor = Editor(false, {indexes[2], indexes[0]});
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
  // The choice is passed as Lab, Office and comes back as Office, Lab: it selects spaces but does
  // not set their order.
  EXPECT_EQ(editor.SpaceIndexes(), (std::vector<int16_t>{indexes[0], indexes[2]}));
}

TEST_F(Spreadsheet, AnEditedColumnIsCheckedWithTheSectionsRules) {
  SpreadsheetEditor editor = Editor(false);
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
  // The node refers into the document, so cells changed later through Cell() are seen by the next
  // ValidateColumn(), and its corrections show up in the document.
  xml::Node column = doc.selectSingleNode("xml/GridStructure/GridValues/GridValue[2]");  // the Lobby
  Cell(doc, 2, 0, 1).SetText(Text(3875));  // the area from length and width
  Cell(doc, 2, 0, 3).SetText("12.5");
  Cell(doc, 2, 0, 4).SetText("8");
  Cell(doc, 2, 1, 7).SetText(gaActivityLevels[0].name);
  editor.ValidateColumn(column);
  // 12.5 x 8 = 100 ft². The area is now a result, so its cell is switched off and the two sides
  // are on.
  EXPECT_EQ(Cell(doc, 2, 0, 2).text(), "100");
  EXPECT_EQ(Cell(doc, 2, 0, 2).getAttribute("Enabled"), "0");
  EXPECT_EQ(Cell(doc, 2, 0, 3).getAttribute("Enabled"), "1");
  EXPECT_EQ(Cell(doc, 2, 1, 8).getAttribute("Enabled"), "1");
  Cell(doc, 2, 1, 7).SetText(gaActivityLevels[1].name);
  Cell(doc, 2, 0, 3).SetText("0");
  editor.ValidateColumn(column);
  // Level 1 brings its own heat gains, 230 sensible and 120 latent, and closes the cells that
  // level 0 had opened for typing.
  EXPECT_EQ(Cell(doc, 2, 1, 8).text(), "230");
  EXPECT_EQ(Cell(doc, 2, 1, 9).text(), "120");
  EXPECT_EQ(Cell(doc, 2, 1, 8).getAttribute("Enabled"), "0");
  // With a length of 0 the product is 0 as well, and the calculated cell is marked although nobody
  // typed into it.
  EXPECT_EQ(Cell(doc, 2, 0, 2).getAttribute("Valid"), "0") << "no floor area";
}

TEST_F(Spreadsheet, WallsAndRoofsShowEachSpacesExposuresInBothUnitSystems) {
  // Each row: the cell text of the Office, Lobby and Lab, with whether it is on.
  const struct {
    // Numbers start with a blank because vb::Str() keeps a place for the sign, so " 300" is the
    // untouched stored value. An unused exposure keeps only its first row switched on, which is
    // where it can be taken into use.
    int section, row;
    const char* texts[3];
    const char* enabled[3];
  } rows[] = {
      {kWallsSection, WallRow(1, 1), {"N", "not used", "not used"}, {"1", "1", "1"}},
      {kWallsSection, WallRow(1, 2), {"Area", "Area", "Area"}, {"1", "0", "0"}},
      {kWallsSection, WallRow(1, 3), {" 300", " 0", " 0"}, {"1", "0", "0"}},
      {kWallsSection, WallRow(1, 6), {"Brick", "(none)", "(none)"}, {"1", "0", "0"}},
      {kWallsSection, WallRow(1, 7), {" 2", " 0", " 0"}, {"1", "0", "0"}},
      {kWallsSection, WallRow(1, 8), {"Double", "(none)", "(none)"}, {"1", "0", "0"}},
      {kWallsSection, WallRow(1, 9), {"Overhang", "(none)", "(none)"}, {"1", "0", "0"}},
      {kWallsSection, WallRow(1, 13), {" 1", " 0", " 0"}, {"1", "0", "0"}},
      {kWallsSection, WallRow(1, 14), {"Steel", "(none)", "(none)"}, {"1", "0", "0"}},
      {kWallsSection, WallRow(2, 2), {"Length x Width", "Area", "Area"}, {"1", "0", "0"}},
      {kWallsSection, WallRow(2, 3), {" 200", " 0", " 0"}, {"0", "0", "0"}},
      {kWallsSection, WallRow(2, 4), {" 20", " 0", " 0"}, {"1", "0", "0"}},
      {kWallsSection, WallRow(2, 6), {"Curtain wall", "(none)", "(none)"}, {"1", "0", "0"}},
      {kWallsSection, WallRow(3, 1), {"not used", "S", "not used"}, {"1", "1", "1"}},
      {kWallsSection, WallRow(3, 3), {" 0", " 150", " 0"}, {"0", "1", "0"}},
      {kWallsSection, WallRow(4, 3), {" 0", " 0", " 55"}, {"0", "0", "0"}},
      {kWallsSection, WallRow(4, 6), {"(none)", "(none)", "Brick"}, {"0", "0", "0"}},
      {kRoofsSection, RoofRow(1, 1), {"H", "not used", "not used"}, {"1", "1", "1"}},
      {kRoofsSection, RoofRow(1, 3), {" 1200", " 0", " 0"}, {"1", "0", "0"}},
      {kRoofsSection, RoofRow(1, 6), {" 0", " 0", " 0"}, {"0", "0", "0"}},
      {kRoofsSection, RoofRow(1, 8), {" 3", " 0", " 0"}, {"1", "0", "0"}},
      {kRoofsSection, RoofRow(1, 9), {"Dome", "(none)", "(none)"}, {"1", "0", "0"}},
      {kRoofsSection, RoofRow(2, 1), {"not used", "N", "not used"}, {"1", "1", "1"}},
      {kRoofsSection, RoofRow(2, 3), {" 0", " 600", " 0"}, {"0", "0", "0"}},
      {kRoofsSection, RoofRow(2, 5), {" 0", " 20", " 0"}, {"0", "1", "0"}},
      {kRoofsSection, RoofRow(2, 6), {" 0", " 30", " 0"}, {"0", "1", "0"}},
      {kRoofsSection, RoofRow(2, 7), {"(none)", "Deck", "(none)"}, {"0", "1", "0"}},
  };
  // One table serves both systems, which itself tests that no cell is converted: " 300" stays 300
  // ft² when the headers say m².
  for (bool metric : {false, true}) {
    SpreadsheetEditor editor = Editor(metric);
    xml::DOMDocument doc;
    ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
    for (const auto& row : rows) {
      for (int s = 0; s < 3; ++s) {
        const xml::Node cell = Cell(doc, s + 1, row.section, row.row);
        EXPECT_EQ(cell.text(), row.texts[s]) << "section " << row.section << " row " << row.row << " space " << s;
        EXPECT_EQ(cell.getAttribute("Enabled"), row.enabled[s]) << "section " << row.section << " row " << row.row;
      }
    }
    // The cells hold inch-pound values in both systems; the headers name the units shown.
    const auto header = [&](int section, int row) {
      return doc
          .selectSingleNode("xml/GridStructure/GridHeaders/GridHeader[" + std::to_string(section + 1) +
                            "]/RowHeaders/RowHeader[" + std::to_string(row) + "]")
          .getAttribute("HName")
          .value_or("");
    };
    EXPECT_EQ(header(kWallsSection, WallRow(2, 3)), metric ? "Wall 2 Gross Area (m²)" : "Wall 2 Gross Area (ft²)");
    EXPECT_EQ(header(kWallsSection, WallRow(8, 5)), metric ? "Wall 8 Height (m)" : "Wall 8 Height (ft)");
    EXPECT_EQ(header(kRoofsSection, RoofRow(4, 4)), metric ? "Roof 4 Width (m)" : "Roof 4 Width (ft)");
    EXPECT_EQ(header(kRoofsSection, RoofRow(1, 6)), "Roof 1 Slope (°)");
    // Counted on the section's own header: 8 walls of 14 rows. The 36 rows of the next section are
    // 4 roofs of 9.
    EXPECT_EQ(doc.selectNodes("xml/GridStructure/GridHeaders/GridHeader[3]/RowHeaders/RowHeader").length(), 112);
    EXPECT_EQ(doc.selectNodes("xml/GridStructure/GridHeaders/GridHeader[4]/RowHeaders/RowHeader").length(), 36);
  }
}

TEST_F(Spreadsheet, AnEditInEachSectionSavesIntoItsSpaceOnly) {
  using Change = std::function<void(CSpace&)>;
  // Each entry is one typed text together with the change it should make in the stored space,
  // including what follows from it. An expected side effect left out here shows up as a differing
  // byte.
  const struct {
    int column, section, row;
    const char* text;
    Change change;
  } edits[] = {
      {3, kGeneralSection, 5, "13", [](CSpace& s) { s.GetSpace().SetAvgHeight(13); }},
      {2, kInternalSection, 14, "25", [](CSpace& s) { s.GetOtherLoads().SetMiscLatUnoccDiv(25); }},
      {1, kWallsSection, WallRow(2, 5), "12",
       [](CSpace& s) {
         // The wall is 20 ft wide and given by its sides, so the new height of 12 also moves the
         // stored area from 200 to 20 x 12 = 240 ft².
         s.GetWall(2)->SetWallHeight(12);
         s.GetWall(2)->SetGrossArea(240);
       }},
      {2, kWallsSection, WallRow(3, 6), "Curtain wall", [](CSpace& s) { s.GetWall(3)->SetWallType(2); }},
      {1, kWallsSection, WallRow(1, 7), "0",
       [](CSpace& s) {  // no window: its type and shade go with it, as in the zone form
         s.GetWall(1)->SetWindowQty(1, 0);
         s.GetWall(1)->SetWindowType(1, 0);
         s.GetWall(1)->SetWindowShade(1, 0);
       }},
      {2, kRoofsSection, RoofRow(2, 6), "45", [](CSpace& s) { s.GetRoof(2)->SetSlope(45); }},
      {1, kRoofsSection, RoofRow(1, 8), "0",
       [](CSpace& s) {
         s.GetRoof(1)->SetSkylightQty(0);
         s.GetRoof(1)->SetSkylightType(0);
       }},
      {3, kOutdoorSection, 13, "150", [](CSpace& s) { s.GetInfiltration().SetDirExhaustAir(150); }},
      {1, kOutdoorSection, 8, "CFM",
       [](CSpace& s) {  // the heating infiltration given as the airflow its air changes make
         // 2 air changes x 1200 ft² x 9 ft / 60 = 360 CFM. Changing the unit keeps the air itself,
         // so the number has to change with it.
         s.GetInfiltration().SetHeatSpec(kInfiltrationAirflow);
         s.GetInfiltration().SetHeatCFM(360);
       }},
      {2, kFloorsSection, 10, "35", [](CSpace& s) { s.GetFloor().SetMinSpaceTemp(35); }},
      {3, kFloorsSection, 7, "9", [](CSpace& s) { s.GetFloor().SetDepth(9); }},
      {2, kPartitionsSection, 8, "0.25", [](CSpace& s) { s.GetPartition(2)->SetUValue(0.25f); }},
  };
  {
    // The spaces start as an edit of each column and a save leave them (a
    // people's activity level brings its heat gains, every save the zone
    // form's radiant fractions).
    SpreadsheetEditor editor = Editor(false);
    xml::DOMDocument doc;
    ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
    for (const xml::Node column : doc.selectNodes("xml/GridStructure/GridValues/GridValue"))
      editor.ValidateColumn(column);
    // From here on a column's check has nothing left to settle of its own accord, so a later
    // difference can only come from the edit being tested.
    ASSERT_EQ(editor.SaveAll(doc.xml()).failure, "");
  }
  for (const auto& edit : edits) {
    SpreadsheetEditor editor = Editor(false);
    xml::DOMDocument doc;
    ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
    // The expected bytes are taken from the file before this save. The edits build on one another
    // through the loop, and each starts from what the one before has stored.
    std::vector<std::vector<uint8_t>> expected;
    for (size_t s = 0; s < 3; ++s)
      expected.push_back(Record(indexes[s], static_cast<int>(s) + 1 == edit.column ? edit.change : Change{}));
    Cell(doc, edit.column, edit.section, edit.row).SetText(edit.text);
    // Checking the column carries an edit over to the cells that depend on it, such as the area of
    // a wall whose height was changed, as the grid does after an edit.
    editor.ValidateColumn(
        doc.selectSingleNode("xml/GridStructure/GridValues/GridValue[" + std::to_string(edit.column) + "]"));
    ASSERT_EQ(editor.SaveAll(doc.xml()).failure, "") << edit.text;
    for (size_t s = 0; s < 3; ++s) {
      const std::vector<uint8_t> stored = Record(indexes[s]);
      // The comparison with four iterators stops at the end of the shorter range instead of
      // reading past it. Reaching the end of the stored bytes means they all agree, and otherwise
      // the message gives the first byte that differs.
      const auto differ = std::mismatch(stored.begin(), stored.end(), expected[s].begin(), expected[s].end());
      EXPECT_TRUE(differ.first == stored.end()) << "edit " << edit.text << " of column " << edit.column << ", space "
                                                << s + 1 << ": byte " << (differ.first - stored.begin());
    }
  }
}

TEST_F(Spreadsheet, OnlyTheExposureJustLeftUnusedIsCleared) {
  SpreadsheetEditor editor = Editor(false);
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
  const std::string notUsed = gaWallExposures[0].name;
  Cell(doc, 1, kWallsSection, WallRow(2, 1)).SetText(notUsed);  // the Office's east wall
  editor.ValidateColumn(doc.selectSingleNode("xml/GridStructure/GridValues/GridValue[1]"));
  // The row goes back to an entered area, 0 sides and no wall type. The plain "0" is written by
  // the rule, while an untouched number still has its leading blank.
  EXPECT_EQ(Cell(doc, 1, kWallsSection, WallRow(2, 2)).text(), Text(3874));
  EXPECT_EQ(Cell(doc, 1, kWallsSection, WallRow(2, 4)).text(), "0");
  EXPECT_EQ(Cell(doc, 1, kWallsSection, WallRow(2, 6)).text(), Text(3876));
  EXPECT_EQ(Cell(doc, 1, kWallsSection, WallRow(2, 6)).getAttribute("Enabled"), "0");
  // An edit of the Lab leaves its wall 4, unused before, as it stands.
  Cell(doc, 3, kGeneralSection, 5).SetText("12");
  editor.ValidateColumn(doc.selectSingleNode("xml/GridStructure/GridValues/GridValue[3]"));
  // The blank in " 55" shows that the cell was not even rewritten. Clearing every unused exposure,
  // and not only the one just given up, would lose these values.
  EXPECT_EQ(Cell(doc, 3, kWallsSection, WallRow(4, 3)).text(), " 55");
  ASSERT_EQ(editor.SaveAll(doc.xml()).failure, "");
  BoundElement<CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
  ASSERT_TRUE(bound.element.Load(indexes[2]));
  EXPECT_EQ(bound.element.GetWall(4)->GrossArea(), 55.0f);
  EXPECT_EQ(bound.element.GetWall(4)->WallType(), 1);
  // The same bound element is loaded again with the other space and replaces the Lab, so the
  // checks of the Lab must come before this line.
  ASSERT_TRUE(bound.element.Load(indexes[0]));
  EXPECT_EQ(bound.element.GetWall(2)->Exposure(), 0);
  EXPECT_EQ(bound.element.GetWall(2)->GrossArea(), 0.0f);
  EXPECT_EQ(bound.element.GetWall(2)->WallType(), 0);
  EXPECT_EQ(bound.element.GetWall(1)->GrossArea(), 300.0f) << "the other walls keep theirs";
}

TEST_F(Spreadsheet, AnExposureFollowsHowItsAreaIsGiven) {
  SpreadsheetEditor editor = Editor(false);
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
  const xml::Node office = doc.selectSingleNode("xml/GridStructure/GridValues/GridValue[1]");
  // Looks the cell up in the Office's column on every call, so it always gives the text as the
  // last check left it.
  const auto cell = [&](int section, int row) { return Cell(doc, 1, section, row); };
  // A roof taken into use covers the floor at the smallest slope.
  cell(kRoofsSection, RoofRow(3, 1)).SetText("SW");
  // A wall given by its sides is their product, valid only from 1.1 on.
  cell(kWallsSection, WallRow(1, 2)).SetText(Text(3875));
  // 1 x 1.1 gives exactly the smallest valid area. The second wall, 20 ft wide, gets a height of
  // 0.05 and comes to 1 ft², just under the limit, so the product is shown but marked.
  cell(kWallsSection, WallRow(1, 4)).SetText("1");
  cell(kWallsSection, WallRow(1, 5)).SetText("1.1");
  cell(kWallsSection, WallRow(2, 5)).SetText("0.05");
  editor.ValidateColumn(office);
  // The roof just taken into use gets the Office's 1200 ft² of floor as its area, and 5 as its
  // slope, without either being typed.
  EXPECT_EQ(cell(kRoofsSection, RoofRow(3, 3)).text(), " 1200");
  EXPECT_EQ(cell(kRoofsSection, RoofRow(3, 6)).text(), " 5");
  EXPECT_EQ(cell(kRoofsSection, RoofRow(3, 6)).getAttribute("Enabled"), "1");
  EXPECT_EQ(cell(kWallsSection, WallRow(1, 3)).text(), "1.1");
  EXPECT_EQ(cell(kWallsSection, WallRow(1, 3)).getAttribute("Valid"), "1");
  EXPECT_EQ(cell(kWallsSection, WallRow(1, 3)).getAttribute("Enabled"), "0");
  EXPECT_EQ(cell(kWallsSection, WallRow(2, 3)).text(), "1");
  EXPECT_EQ(cell(kWallsSection, WallRow(2, 3)).getAttribute("Valid"), "0");
  // Back to an entered area: the sides are 0 and off, the area is on again.
  cell(kWallsSection, WallRow(2, 2)).SetText(Text(3874));
  // A flat roof has no slope; tilted again, it takes the smallest.
  cell(kRoofsSection, RoofRow(3, 1)).SetText("H");
  // The second check must tell what has changed since the first one: the wall given back to an
  // entered area loses its sides, while its area becomes a cell to type in again.
  editor.ValidateColumn(office);
  EXPECT_EQ(cell(kWallsSection, WallRow(2, 4)).text(), "0");
  EXPECT_EQ(cell(kWallsSection, WallRow(2, 4)).getAttribute("Enabled"), "0");
  EXPECT_EQ(cell(kWallsSection, WallRow(2, 3)).getAttribute("Enabled"), "1");
  EXPECT_EQ(cell(kRoofsSection, RoofRow(3, 6)).text(), "0");
  EXPECT_EQ(cell(kRoofsSection, RoofRow(3, 6)).getAttribute("Enabled"), "0");
  // The slope was set to 0 while the roof lay flat. Tilting it again has to bring back 5, since 0
  // is the value of a flat roof.
  cell(kRoofsSection, RoofRow(3, 1)).SetText("NE");
  editor.ValidateColumn(office);
  EXPECT_EQ(cell(kRoofsSection, RoofRow(3, 6)).text(), " 5");
}

TEST_F(Spreadsheet, ASpaceThatBreaksTheRulesOfItsInputsIsNotSaved) {
  // The message is what follows the space's name. For walls and roofs it ends with or contains the
  // number of the exposure, here always 1, and for an unknown choice it gives the row's label and
  // the typed text.
  const struct {
    int column, section, row;
    const char* text;
    std::string message;
  } cases[] = {
      {1, kWallsSection, WallRow(1, 3), "1", Text(4189) + "1."},
      {1, kWallsSection, WallRow(1, 6), "(none)", Text(4190) + "1."},
      {1, kWallsSection, WallRow(1, 8), "(none)", Text(4191) + "1."},
      {1, kWallsSection, WallRow(1, 14), "(none)", Text(4193) + "1."},
      {1, kWallsSection, WallRow(1, 13), "13", Text(4194) + "1\r\n" + Text(4195)},  // 40 + 13 x 21 > 300
      {1, kRoofsSection, RoofRow(1, 3), "0", Text(4196) + "1."},
      {1, kRoofsSection, RoofRow(1, 7), "(none)", Text(4197) + "1."},
      {1, kRoofsSection, RoofRow(1, 9), "(none)", Text(4198) + "1."},
      {1, kRoofsSection, RoofRow(1, 8), "301", Text(3281) + "1" + Text(3282)},  // 301 x 4 > 1200
      {2, kFloorsSection, 4, "900", Text(4199)},                                // the Lobby has 850.5
      {2, kFloorsSection, 10, "95", Text(4200)},                                // above 90
      {1, kWallsSection, WallRow(1, 6), "Adobe", "Wall 1 Type: " + Text(4241) + "Adobe"},
      {1, kRoofsSection, RoofRow(1, 1), "Up", "Roof 1 Exposure: " + Text(4241) + "Up"},
      {1, kOutdoorSection, 1, "Spa", Text(4036) + ": " + Text(4241) + "Spa"},
      {1, kOutdoorSection, 12, "Maybe", Text(4088) + ": " + Text(4241) + "Maybe"},
      {2, kFloorsSection, 1, "Crawlspace", Text(4089) + ": " + Text(4241) + "Crawlspace"},
  };
  for (const auto& bad : cases) {
    SpreadsheetEditor editor = Editor(false);
    xml::DOMDocument doc;
    ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
    const std::string before = SpaceFile();
    // A valid edit in the last column, so that the unchanged file below means all spaces were held
    // back and not just the faulty one.
    Cell(doc, 3, kGeneralSection, 5).SetText("12");  // the Lab, saved after the others, is not saved either
    Cell(doc, bad.column, bad.section, bad.row).SetText(bad.text);
    const std::string failure = editor.SaveAll(doc.xml()).failure;
    EXPECT_EQ(failure, Text(4240) + kSpaces[bad.column - 1].name + ": " + bad.message) << bad.text;
    // CheckSpaces() gives the message without the opening text that SaveAll() puts before it. Both
    // must find the same first fault, or a report could be refused for another reason than the
    // save.
    EXPECT_EQ(Text(4240) + editor.CheckSpaces(doc.xml()), failure) << "the check before a report finds it too";
    EXPECT_EQ(SpaceFile(), before) << bad.text << ": no space is written";
  }
}

// A partition whose minimum neighbour temperature lies above its maximum
// breaks a rule of the space store: no space is saved, and the message gives
// the rule in the units shown.
TEST_F(Spreadsheet, APartitionColderAtItsMaximumThanAtItsMinimumIsNotSaved) {
  SpreadsheetEditor editor = Editor(false);
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
  const std::string before = SpaceFile();
  // Area 100, U-value 0.3, maximum 40 and minimum 50. Each value could stand alone; only the last
  // two together break the rule.
  for (const auto& [row, text] : {std::pair{2, "100"}, {3, "0.3"}, {4, "40"}, {5, "50"}})
    Cell(doc, 1, kPartitionsSection, row).SetText(text);
  const std::string failure = editor.SaveAll(doc.xml()).failure;
  // The upper limit named in the message is not a fixed one: it is the 40 °F entered as this
  // partition's maximum.
  EXPECT_EQ(failure, Text(4240) + kSpaces[0].name +
                         ": its partition 1 minimum neighbour temperature is 50 °F, outside -60 to 40 °F");
  EXPECT_EQ(Text(4240) + editor.CheckSpaces(doc.xml()), failure) << "the check before a report finds it too";
  EXPECT_EQ(SpaceFile(), before) << "no space is written";
}

TEST_F(Spreadsheet, OutdoorAirInfiltrationAndFloorsShowEachSpacesValuesInBothUnitSystems) {
  // The Office gives 2 air changes: 2 x 1200 ft² x 9 ft / 60 = 360 CFM over
  // its 500 ft² of used wall, 0.72 CFM/ft². The Lobby gives 300 CFM: over
  // 150 ft² of wall 2 CFM/ft², and 300 x 60 / (850.5 ft² x 14 ft) air changes.
  const float lobbyAch = 300.0f * 60.0f / (850.5f * 14.0f);
  // The numbers are inch-pound in both passes, so 360 and " 2" do not change. Only the texts with
  // a unit in them depend on the system.
  for (bool metric : {false, true}) {
    SpreadsheetEditor editor = Editor(metric);
    xml::DOMDocument doc;
    ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
    const std::string perPerson = metric ? "(L/s/person)" : "(CFM/person)";
    // The cell for the kind in use is on and the other two show the same air worked out from it,
    // switched off. In the same way the Lobby's requirement is off, because its usage brings it,
    // and on for the spaces with their own.
    const struct {
      int section, row;
      std::string texts[3];
      const char* enabled[3];
    } rows[] = {
        {kOutdoorSection, 1, {Text(4130), kChildrensRoomName, Text(4130)}, {"1", "1", "1"}},
        {kOutdoorSection, 2, {"5.0" + perPerson, "10.0" + perPerson, "5.0" + perPerson}, {"1", "0", "1"}},
        {kOutdoorSection, 4, {"ACH", metric ? "L/s" : "CFM", "ACH"}, {"1", "1", "1"}},
        {kOutdoorSection, 5, {" 360", " 300", " 0"}, {"0", "1", "0"}},
        {kOutdoorSection, 6, {" .72", " 2", " 0"}, {"0", "0", "0"}},
        {kOutdoorSection, 7, {" 2", vb::Str(lobbyAch), " 0"}, {"1", "0", "1"}},
        {kOutdoorSection, 12, {Text(4142), Text(4141), Text(4142)}, {"1", "1", "1"}},
        {kFloorsSection,
         1,
         {"Floor above a conditioned space", "Floor above an unconditioned space", "Slab floor below grade"},
         {"1", "1", "1"}},
        {kFloorsSection, 3, {Text(3874), Text(3874), Text(3875)}, {"0", "1", "1"}},
        {kFloorsSection, 4, {" 0", " 500", " 200"}, {"0", "1", "0"}},
        {kFloorsSection, 5, {" 0", " 0", " 20"}, {"0", "0", "1"}},
        {kFloorsSection, 7, {" 0", " 0", " 8"}, {"0", "0", "1"}},
        {kFloorsSection, 9, {"-", " 90", "-"}, {"0", "1", "0"}},  // "-": a default value
        {kFloorsSection, 11, {" 0", " 0", " 60"}, {"0", "0", "1"}},
        {kFloorsSection, 13, {" 0", " 0", " .1"}, {"0", "0", "1"}},
    };
    for (const auto& row : rows) {
      for (int s = 0; s < 3; ++s) {
        const xml::Node cell = Cell(doc, s + 1, row.section, row.row);
        // The marker skips only the text of a default temperature. Whether the cell is on is still
        // tested for every space.
        if (row.texts[s] != "-") {
          EXPECT_EQ(cell.text(), row.texts[s]) << "section " << row.section << " row " << row.row << " space " << s;
        }
        EXPECT_EQ(cell.getAttribute("Enabled"), row.enabled[s]) << "section " << row.section << " row " << row.row;
      }
    }
  }
}

TEST_F(Spreadsheet, AUsageNamedWithAnApostropheBringsItsRequirements) {
  SpreadsheetEditor editor = Editor(false);
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
  // The name is typed as it reads, with one apostrophe. Finding the usage shows that the
  // apostrophe does not cut short the lookup in the database.
  Cell(doc, 3, kOutdoorSection, 1).SetText(kChildrensRoomName);
  editor.ValidateColumn(doc.selectSingleNode("xml/GridStructure/GridValues/GridValue[3]"));
  // The check fills in the requirement of the usage and closes the cell, so the user cannot change
  // a value that belongs to the usage.
  EXPECT_EQ(Cell(doc, 3, kOutdoorSection, 2).text(), "10.0(CFM/person)");
  EXPECT_EQ(Cell(doc, 3, kOutdoorSection, 2).getAttribute("Enabled"), "0");
  ASSERT_EQ(editor.SaveAll(doc.xml()).failure, "");
  BoundElement<CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
  ASSERT_TRUE(bound.element.Load(indexes[2]));
  EXPECT_EQ(bound.element.SpaceUsage(), kChildrensRoom);
  EXPECT_EQ(bound.element.OAReq1Value(), 10.0);
  EXPECT_EQ(bound.element.OAReq1Spec(), 3);
  // Compared as float, because the second requirement need not come back as exactly the same
  // double as 0.12.
  EXPECT_FLOAT_EQ(static_cast<float>(bound.element.OAReq2Value()), 0.12f);
}

TEST_F(Spreadsheet, InfiltrationPerWallAreaWithoutAWallIsRefusedWithAMessage) {
  SpreadsheetEditor editor = Editor(false);
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
  const xml::Node lab = doc.selectSingleNode("xml/GridStructure/GridValues/GridValue[3]");
  // The Lab has no wall in use, so an airflow per wall area has no area to be divided by or
  // multiplied with.
  Cell(doc, 3, kOutdoorSection, 4).SetText("CFM/ft²");
  EXPECT_EQ(editor.ValidateColumn(lab), Text(4243));
  EXPECT_EQ(Cell(doc, 3, kOutdoorSection, 6).getAttribute("Valid"), "0") << "not 0 CFM: the grid refuses OK";
  EXPECT_EQ(Cell(doc, 3, kOutdoorSection, 4).text(), "CFM/ft²");
  // The message comes once, at the change that caused it. A second check of the same column stays
  // quiet, so the user is not told again after every other edit.
  EXPECT_EQ(editor.ValidateColumn(lab), "") << "said once";
  // A space stored so is refused by OK, by name.
  Change(indexes[2], [](CSpace& space) { space.GetInfiltration().SetHeatSpec(kInfiltrationPerWallArea); });
  // A new editor is needed because the space was changed in the file after the first one had read
  // it. Nothing is edited in the new grid, and OK is refused all the same: the rule covers stored
  // values too.
  SpreadsheetEditor again = Editor(false);
  EXPECT_EQ(again.SaveAll(again.GenerateXML()).failure, Text(4240) + "Lab: " + Text(4244));
}

TEST_F(Spreadsheet, AFloorFollowsItsTypeAndStaysWithinItsSpace) {
  SpreadsheetEditor editor = Editor(false);
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
  // The Lobby made smaller than its floor: the floor is cut back to it.
  Cell(doc, 2, kGeneralSection, 2).SetText("400");
  editor.ValidateColumn(doc.selectSingleNode("xml/GridStructure/GridValues/GridValue[2]"));
  // The Lobby's floor had 500 ft² and the space now has only 400. The floor follows the space down
  // instead of being marked as too large.
  EXPECT_EQ(Cell(doc, 2, kFloorsSection, 4).text(), "400");
  EXPECT_EQ(Cell(doc, 2, kFloorsSection, 4).getAttribute("Valid"), "1");
  // The Lab's basement floor made a floor above an unconditioned space: it
  // keeps its area of 20 ft by 10 ft; the temperatures apply now.
  Cell(doc, 3, kFloorsSection, 1).SetText(Text(3919));
  editor.ValidateColumn(doc.selectSingleNode("xml/GridStructure/GridValues/GridValue[3]"));
  EXPECT_EQ(Cell(doc, 3, kFloorsSection, 3).text(), Text(3875));
  // Compared as a number, so it does not matter whether the cell still has the stored text with
  // its leading blank or was written again by the check.
  EXPECT_EQ(vb::Val(Cell(doc, 3, kFloorsSection, 4).text()), 200);
  EXPECT_EQ(Cell(doc, 3, kFloorsSection, 5).text(), " 20");
  EXPECT_EQ(Cell(doc, 3, kFloorsSection, 7).getAttribute("Enabled"), "0");
  EXPECT_EQ(Cell(doc, 3, kFloorsSection, 9).getAttribute("Enabled"), "1");
  // The text without a zero before the point is vb::Str()'s form of the stored 0.3, so the change
  // of type has left the cell untouched.
  EXPECT_EQ(Cell(doc, 3, kFloorsSection, 8).text(), " .3") << "its U-value stays";
  // A minimum above the maximum is marked.
  Cell(doc, 3, kFloorsSection, 9).SetText("60");
  Cell(doc, 3, kFloorsSection, 10).SetText("61");
  // Only the pair is wrong: 61 as the minimum lies above the 60 just entered as the maximum, and
  // the mark goes on the minimum.
  editor.ValidateColumn(doc.selectSingleNode("xml/GridStructure/GridValues/GridValue[3]"));
  EXPECT_EQ(Cell(doc, 3, kFloorsSection, 10).getAttribute("Valid"), "0");
}

// Values the grid shows rounded: an edit of one cell writes that cell, and
// every other value of the space stays exact; OK without an edit writes
// nothing at all.
TEST_F(Spreadsheet, OnlyWhatChangedIsWrittenAndEveryOtherValueStaysAsStored) {
  // Gives the Lobby values with more digits than the grid shows. The lighting of 1.234, for
  // instance, reads 1.23 in its cell, and writing the cell back would lose the rest.
  const auto decimals = [](CSpace& space) {
    space.GetSpace().SetFloorArea(850.55f);
    space.GetLight().SetOverheadWatt(1.234f);  // W/ft²
    space.GetPeople().SetSpec(1);
    space.GetPeople().SetOccupancy(123.456f);  // ft²/person
    space.SetSpaceUsage(0);
    space.SetOAReq1Spec(2);
    // 0.3 / 5.08 is about 0.059 CFM/ft², a round number in metric only. Saving the text of either
    // unit system back would therefore store something else.
    space.SetOAReq1Value(0.3 / 5.08);  // 0.3 L/(s·m²) in CFM/ft²
    space.GetPartition(1)->SetUValue(0.3456f);
  };
  Change(indexes[1], decimals);
  for (bool metric : {false, true}) {
    SCOPED_TRACE(metric ? "metric" : "English");
    SpreadsheetEditor editor = Editor(metric);
    const std::string opened = editor.GenerateXML();
    const std::string before = SpaceFile();
    // The document goes back exactly as it was made. The rounded cells must not count as edits, so
    // the number of saved spaces is 0 and the file keeps its bytes.
    const SpreadsheetEditor::SaveOutcome untouched = editor.SaveAll(opened);
    EXPECT_EQ(untouched.failure, "");
    EXPECT_EQ(untouched.saved, 0u);
    EXPECT_EQ(SpaceFile(), before);

    // Only the Lobby's expected record has the new height; everything else in it comes from the
    // file with all its digits. The records are taken before the save.
    std::vector<std::vector<uint8_t>> expected;
    for (size_t s = 0; s < 3; ++s)
      expected.push_back(Record(indexes[s], s == 1 ? [](CSpace& space) { space.GetSpace().SetAvgHeight(9.5f); }
                                                   : std::function<void(CSpace&)>{}));
    xml::DOMDocument doc;
    ASSERT_TRUE(doc.loadXML(opened));
    Cell(doc, 2, kGeneralSection, 5).SetText("9.5");
    editor.ValidateColumn(doc.selectSingleNode("xml/GridStructure/GridValues/GridValue[2]"));
    const SpreadsheetEditor::SaveOutcome edited = editor.SaveAll(doc.xml());
    EXPECT_EQ(edited.failure, "");
    // One edited column means one space written. The other two are neither changed nor counted.
    EXPECT_EQ(edited.saved, 1u);
    for (size_t s = 0; s < 3; ++s) EXPECT_EQ(Record(indexes[s]), expected[s]) << "space " << s + 1;
    // The stored height goes back to 14 for the metric pass. Left at 9.5, the same text would be
    // no edit there, and nothing would be saved.
    Change(indexes[1], [](CSpace& space) { space.GetSpace().SetAvgHeight(14); });
  }
}

// A usage the usage database does not hold shows an empty usage cell; the
// grid saves all the same, and the space, once saved, has the user-defined
// usage with the requirements it had.
TEST_F(Spreadsheet, AUsageTheDatabaseDoesNotHoldIsStoredAsUserDefined) {
  // 777 is in neither of the usage rows the fixture adds. The requirement of 17.5 is set with it,
  // to see whether it outlives the unknown usage.
  Change(indexes[0], [](CSpace& space) {
    space.SetSpaceUsage(777);
    space.SetOAReq1Spec(3);
    space.SetOAReq1Value(17.5);
  });
  SpreadsheetEditor editor = Editor(false);
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
  EXPECT_EQ(Cell(doc, 1, kOutdoorSection, 1).text(), "");
  EXPECT_EQ(editor.SaveAll(doc.xml()).failure, "");
  BoundElement<CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
  ASSERT_TRUE(bound.element.Load(indexes[0]));
  EXPECT_EQ(bound.element.SpaceUsage(), 777) << "nothing saved without an edit";
  // The same document is used for a second save, now with an edit of another section. Writing the
  // space is what turns the unknown usage into the user-defined one, number 0.
  Cell(doc, 1, kGeneralSection, 5).SetText("10");
  editor.ValidateColumn(doc.selectSingleNode("xml/GridStructure/GridValues/GridValue[1]"));
  EXPECT_EQ(editor.SaveAll(doc.xml()).failure, "");
  ASSERT_TRUE(bound.element.Load(indexes[0]));
  EXPECT_EQ(bound.element.SpaceUsage(), 0);
  // The space keeps its own requirement. Taking over the defaults of the user-defined usage would
  // have changed the outdoor air without anyone asking for it.
  EXPECT_EQ(bound.element.OAReq1Spec(), 3);
  EXPECT_EQ(bound.element.OAReq1Value(), 17.5);
}

// A usage whose requirement is a share of the supply air (15 %) is stored as
// the fraction 0.15, as the zone form and the global replace store it.
TEST_F(Spreadsheet, AUsagesShareOfSupplyAirIsStoredAsAFraction) {
  for (bool metric : {false, true}) {
    SpreadsheetEditor editor = Editor(metric);
    xml::DOMDocument doc;
    ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
    // This usage asks for 15 in unit 4, a percentage in both unit systems, so the two passes
    // expect the same text and the same stored value.
    Cell(doc, 3, kOutdoorSection, 1).SetText("Operating room");
    editor.ValidateColumn(doc.selectSingleNode("xml/GridStructure/GridValues/GridValue[3]"));
    EXPECT_EQ(Cell(doc, 3, kOutdoorSection, 2).text(), "15(% of supply air)");
    ASSERT_EQ(editor.SaveAll(doc.xml()).failure, "");
    BoundElement<CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
    ASSERT_TRUE(bound.element.Load(indexes[2]));
    EXPECT_EQ(bound.element.OAReq1Spec(), 4);
    // The cell shows 15 and the record holds 15 / 100 = 0.15. Storing the 15 itself would ask for
    // fifteen times the supply air.
    EXPECT_DOUBLE_EQ(bound.element.OAReq1Value(), 0.15);
    // The usage is set back so that the metric pass starts from the user-defined one. Otherwise
    // choosing the same usage again would be no change, and the pass would only read what the
    // first one had stored.
    Change(indexes[2], [](CSpace& space) { space.SetSpaceUsage(0); });
  }
}

}  // namespace
