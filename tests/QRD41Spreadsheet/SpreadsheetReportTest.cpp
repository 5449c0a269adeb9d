// The spreadsheet input report on a real project of a few spaces: which
// columns print together, the values of each space in its own position and
// unit in both unit systems, the definition copies fitted to the set, and
// a run that writes only into its own folder and deletes only its own files.
#include <gtest/gtest.h>

#include <fstream>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/CResource.h"
#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/spreadsheet/SpreadsheetEditor.h"
#include "QRD41/model/spreadsheet/SpreadsheetReport.h"
#include "QRD41/model/tree/TreeCommands.h"
#include "VTMSpaceObj10/CSpace.h"
#include "Vrbex11/OutputDevice.h"
#include "support/BlankProject.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "units/UnitConverter.h"

namespace {

using namespace QRD41;
using VTMSpaceObj10::CSpace;
namespace fs = std::filesystem;

// Column numbers count the spaces from zero, after the caption. In "2700,1500,0,1500,0,1500" the
// visible ones are 0, 2 and 4, so position 2 of the set holds column 2 and position 3 holds column
// 4. Position and column agree only as long as nothing before them is hidden.
TEST(SpreadsheetColumnSets, VisibleColumnsPrintFiveToASetInGridOrder) {
  struct Case {
    const char* widths;  // the caption column first
    std::vector<std::vector<int16_t>> sets;
  };
  const Case cases[] = {
      {"2700,1500,1500,1500", {{0, 1, 2}}},
      {"2700,1500,0,1500,0,1500", {{0, 2, 4}}},      // hidden columns take no position
      {"2700,1500,1500,0", {{0, 1}}},                // the last hidden with columns pending
      {"2700,0,0", {}},                              // nothing visible: no set
      {"2700", {}},                                  // no space at all
      {"2700,9,9,9,9,9,9", {{0, 1, 2, 3, 4}, {5}}},  // the sixth starts a set of its own
      {"2700,9,9,9,9,9,0", {{0, 1, 2, 3, 4}}},       // five, then only a hidden one
      {"2700,x,1500", {{1}}},                        // a width that is no number hides its column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widths);
    std::vector<std::vector<int16_t>> sets;
    // Only the first count entries are compared with the case. The rest must be zero, since a set
    // has five entries whatever its count, and an unused one read by mistake then points at column
    // 0.
    for (const SpreadsheetColumnSet& set : SpreadsheetColumnSets(c.widths)) {
      sets.emplace_back(set.columns.begin(), set.columns.begin() + set.count);
      for (size_t j = static_cast<size_t>(set.count); j < 5; ++j) EXPECT_EQ(set.columns[j], 0);
    }
    EXPECT_EQ(sets, c.sets);
  }
  // Five space columns less the two of width zero; the caption is not counted.
  EXPECT_EQ(VisibleSpaceColumns("2700,1500,0,1500,0,1500"), 3);
}

// Keeps what the builder would preview, instead of showing it.
struct KeptReports : Vrbex11::OutputDevice {
  // The batch is copied, so a test can still read it after the builder has gone on to another
  // report.
  void Preview(const Vrbex11::ReportBatch& batch) override { previewed.push_back(batch); }
  bool Print(const Vrbex11::ReportBatch&) override { return false; }
  void SavePdf(const Vrbex11::ReportBatch&, const fs::path&) override {}
  std::string PicturePng(const fs::path&, double, double) override { return {}; }
  std::vector<Vrbex11::ReportBatch> previewed;
};

// Values are in inch-pound units, and each spec field says how to read the number before it:
// lighting 900 with spec 0 is 900 W for the whole space, while 1.2 with spec 1 is 1.2 W/ft².
struct SpaceInput {
  const char* name;
  float area;
  float lighting;
  int16_t lightingSpec;  // 0 watts, 1 per floor area
  float occupancy;
  int16_t occupancySpec;  // 0 people, 1 floor area per person
  float partitionArea, partitionU, partitionMax, partitionMin;
};
// Neighbours differ on purpose in their specs: Office and Lab give lighting per area and people as
// a count, Lobby the other way round. A unit taken from the wrong column therefore shows up in the
// expected texts. The order here is also the order of the space indexes and of the print
// positions.
constexpr SpaceInput kSpaces[] = {
    {"Office", 1200, 1.2f, 1, 10, 0, 200, 0.35f, 95, 40},
    {"Lobby", 850.5f, 900, 0, 150, 1, 0, 0.5f, 90, 50},
    {"Lab", 400, 2.0f, 1, 4, 0, 120, 0.25f, 100, 32},
};

class SpreadsheetReportRun : public ::testing::Test {
 protected:
  // The global pointers are set before InitializeGlobalData, and the spaces come last. The spaces
  // are stored through AddSpace because the ASSERT macros return from their function and cannot
  // stand in a constructor.
  SpreadsheetReportRun() {
    gobjMessages = &messages;
    gobjUnitConverter = &converter;
    gobjResource = &resource;
    InitializeGlobalData();
    gReportEnvironment = {ZELKOR_PROG_DIR, suite.path(), "QRD41",
                          "Zelkor",        "J. Ortega",  [] { return std::string("Riverside Clinic"); }};
    gstrVersion = "4.10";
    // The device is a member with its own initializer, so it exists before this body runs. The
    // fixture shares ownership and can read what was previewed afterwards.
    Vrbex11::SetDefaultOutputDevice(device);
    for (const SpaceInput& input : kSpaces) AddSpace(input);
  }
  // The globals point at members of this fixture, and the members are destroyed only after this
  // body, so the pointers are cleared while their targets still live. The builder goes first,
  // before the objects the other globals point at. The units return to English because a test may
  // have left them metric.
  ~SpreadsheetReportRun() override {
    Vrbex11::SetDefaultOutputDevice(nullptr);
    gobjReportBuilder.reset();
    gobjResource = nullptr;
    gobjUnitConverter = nullptr;
    gobjMessages = nullptr;
    gstrUnits = "ENGLISH";
  }

  // Works in two steps: a default space is stored under the name, then loaded again by the index
  // that came back, edited and saved. A failed ASSERT leaves only this function, so the caller
  // goes on with a space missing or half set.
  void AddSpace(const SpaceInput& input) {
    const tree::RecordResult stored = tree::StoreDefaultZone({project.Folder(), "QRD41"}, input.name);
    ASSERT_TRUE(stored.done) << stored.error;
    BoundElement<CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
    ASSERT_TRUE(bound.element.Load(stored.index));
    CSpace& space = bound.element;
    space.GetSpace().SetFloorArea(input.area);
    space.GetLight().SetOverheadWatt(input.lighting);
    space.GetLight().SetOverheadSpec(input.lightingSpec);
    space.GetPeople().SetOccupancy(input.occupancy);
    space.GetPeople().SetSpec(input.occupancySpec);
    VTMSpaceObj10::CPartitionStruct& partition = *space.GetPartition(1);
    // An area of zero means no partition: Lobby gets type 0 but still receives its U-value of 0.5
    // and its temperatures of 90 and 50. That pairing is what the test of a typeless partition
    // relies on.
    partition.SetPartitionType(input.partitionArea > 0 ? 1 : 0);
    partition.SetArea(input.partitionArea);
    partition.SetUValue(input.partitionU);
    partition.SetMaxSpaceTemp(input.partitionMax);
    partition.SetMinSpaceTemp(input.partitionMin);
    ASSERT_TRUE(bound.element.Save());
  }

  // The grid the spreadsheet opens with, every column on show.
  std::string Grid(bool metric, std::string* widths = nullptr) const {
    // The editor reads the project folder anew at each call, so spaces changed since the last call
    // are in the grid. The widths are built from the same editor to match its columns: three
    // spaces give "2700,1500,1500,1500".
    SpreadsheetEditor editor(project.Folder(), metric);
    const std::string grid = editor.GenerateXML();
    if (widths) {
      *widths = "2700";
      for (size_t i = 0; i < editor.SpaceIndexes().size(); ++i) *widths += ",1500";
    }
    return grid;
  }

  // A run in its own folder with a new builder, as Print makes it.
  bool Run(SpreadsheetReport& report, bool metric) {
    // The grid and the report must be given the same unit system, so the caller passes the flag it
    // built the report with. The result is returned and not asserted, because some tests expect a
    // failure.
    std::string widths;
    const std::string grid = Grid(metric, &widths);
    return report.GenerateTolvarXML(grid, widths);
  }
  // The items of a data document the run wrote, by full name.
  std::map<std::string, std::string> Items(const std::string& file) const {
    // A failed load is only recorded, as ASSERT cannot be used in a function that returns a value;
    // the map then comes back without the expected names and a later at() throws. Where a name
    // occurs twice the first one is kept.
    xml::DOMDocument doc;
    EXPECT_TRUE(doc.load(run / file)) << file;
    std::map<std::string, std::string> items;
    for (xml::Node item : doc.selectNodes("//DataElement1"))
      items.try_emplace(item.getAttribute("FullName").value_or(""), item.text());
    return items;
  }
  xml::DOMDocument Definition(const std::string& file) const {
    xml::DOMDocument doc;
    EXPECT_TRUE(doc.load(run / file)) << file;
    return doc;
  }

  zelkor::test::BlankProject project;
  // Two separate folders: suite goes into the report environment, while run receives the files of
  // a report, so a test can list it and find nothing but what the run left.
  zelkor::test::TempDir suite, run;
  zelkor::test::ScriptedMessages messages;
  units::UnitConverter converter;
  // Built from messages and converter, so it has to be declared after them; members are
  // initialized in the order of declaration.
  CResource resource{ZELKOR_PROG_DIR, messages, converter};
  std::shared_ptr<KeptReports> device = std::make_shared<KeptReports>();
};

// The rows of a previewed table by their label.
std::map<std::string, std::vector<std::string>> Rows(const Vrbex11::Table& table) {
  // The first cell of a row is its label and becomes the key; the remaining cells are the values
  // by position, so index 1 is the second space. Each row needs at least its label cell, and a
  // repeated label keeps the last row.
  std::map<std::string, std::vector<std::string>> rows;
  for (const auto& row : table.Rows) rows[row.front()] = {row.begin() + 1, row.end()};
  return rows;
}
// Finds a table by the label of its first column. The reference points into the report passed in
// and is valid only as long as that report is.
const Vrbex11::Table& TableHeaded(const Vrbex11::ReportContent& report, const std::string& heading) {
  for (const Vrbex11::Block& block : report.Blocks)
    if (block.Type == Vrbex11::Block::Kind::Table && !block.Grid.Columns.empty() &&
        block.Grid.Columns.front().Label == heading)
      return block.Grid;
  ADD_FAILURE() << "no table " << heading;
  // Static, so that the reference returned after a miss stays valid; the failure is already
  // recorded and the caller then meets a table with no columns or rows.
  static const Vrbex11::Table none;
  return none;
}

TEST_F(SpreadsheetReportRun, EachSpaceStandsInItsOwnPositionWithTheValuesAndUnitsItsGridHolds) {
  for (const bool metric : {false, true}) {
    SCOPED_TRACE(metric ? "metric" : "English");
    // The units are switched before the builder is created and the grid generated, so the whole
    // pass works in one system.
    gstrUnits = metric ? "METRIC" : "ENGLISH";
    UpdateUnits();
    CreateReportBuilder(run.path());
    SpreadsheetReport report(ReportTemplatesPath(), run.path(), metric);
    ASSERT_TRUE(Run(report, metric));
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;

    // The data document holds the grid's texts: inch-pound numbers, the unit
    // labels split off.
    const auto items = Items("TempData5.xml");
    // One table serves both passes, since the stored numbers do not change with the unit system.
    // The last digit of a name is the position. The decimals follow the unit of the space: "1.20"
    // for lighting per area, "900.0" for plain watts.
    const std::map<std::string, std::string> expected = {
        {"ZoneName1", "Office"},      {"ZoneName2", "Lobby"},        {"ZoneName3", "Lab"},
        {"ZoneName4", "Office"},      {"ZoneName5", "Office"},  // entries beyond the set name the first column
        {"FloorArea1", " 1200"},      {"FloorArea2", " 850.5"},      {"FloorArea3", " 400"},
        {"OverheadWattage1", "1.20"}, {"OverheadWattage2", "900.0"}, {"OverheadWattage3", "2.00"},
        {"PeopleOcc1", "10.0"},       {"PeopleOcc2", "150.00"},      {"PeopleOcc3", "4.0"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(items.at(name), value) << name;
    const auto partitions = Items("TempData9.xml");
    EXPECT_EQ(partitions.at("Partiton1Type11"), Text(3922));
    // The text is the one of the grid, with a leading blank and no zero before the point; the same
    // value prints as 0.350 further down.
    EXPECT_EQ(partitions.at("Partiton1UValue1"), " .35");
    EXPECT_EQ(partitions.at("Partiton1Type12"), "");  // a partition of no type prints its numbers
    EXPECT_EQ(partitions.at("Partiton1MaxTempofUnconSpace2"), " 90");

    // Each position's loads carry their own unit in the definition copy.
    xml::DOMDocument first = Definition("TempQDF5.xml");
    // The root element is the second child of the document. Tables and cells are reached by number
    // below, so a node added to or removed from a template shifts these numbers.
    xml::Node root = first.childNodes().item(1);
    EXPECT_EQ(root.getAttribute("templatename"), "TempQDF5");
    const xml::Node internal = root.childNodes().item(8);
    // The cols attribute counts the spaces alone, while each row has one cell more for its
    // caption: 3 against 4.
    EXPECT_EQ(internal.getAttribute("cols"), "3");
    for (xml::Node row : internal.childNodes()) EXPECT_EQ(row.childNodes().length(), 4);
    struct Attributes {
      int row, position;
      const char* units;
      const char* format;
    };
    // Row 2 is overhead lighting and row 6 occupancy; positions 1 and 2 are Office and Lobby. Cell
    // 0 is the caption, so a position is also the index of its cell. The two spaces use different
    // specs, so units and format must differ within one row.
    for (const Attributes& a : {Attributes{2, 1, "30", "#0.00"}, Attributes{2, 2, "68", "######0.0"},
                                Attributes{6, 1, "72", "######0.0"}, Attributes{6, 2, "73", "###0.00"}}) {
      const xml::Node cell = internal.childNodes().item(a.row).childNodes().item(a.position);
      EXPECT_EQ(cell.getAttribute("units"), a.units) << a.row << "/" << a.position;
      EXPECT_EQ(cell.getAttribute("format"), a.format) << a.row << "/" << a.position;
    }
    EXPECT_EQ(Definition("TempQDF9.xml").childNodes().item(1).childNodes().item(7).getAttribute("cols"), "3");

    // The report shows them in the unit system of the grid (NIST SP 811:
    // 1 ft² = 0.09290304 m², 1 W/ft² = 10.7639 W/m², 1 BTU/hr-ft²-F =
    // 5.678263 W/m²-K, t(°C) = (t(°F) - 32) / 1.8).
    device->previewed.clear();
    gobjReportBuilder->makereport("Untitled");
    // Both passes share one device. It is emptied before each report, or the metric pass would
    // count two batches and front() would still be the English one.
    ASSERT_EQ(device->previewed.size(), 1u);
    const auto& reports = device->previewed.front().Reports;
    ASSERT_EQ(reports.size(), 3u);  // parts 1, 4 and 5 of the one set: no space has a wall or a roof
    // The reports follow the order of the parts: general data and loads are in the first, the
    // partitions in the last.
    const auto general = Rows(TableHeaded(reports[0], "General"));
    const auto loads = Rows(TableHeaded(reports[0], "Internal Loads"));
    const auto partitionRows = Rows(TableHeaded(reports[2], "Partitions"));
    EXPECT_EQ(TableHeaded(reports[0], "General").Columns.size(), 4u);
    EXPECT_EQ(TableHeaded(reports[0], "General").Columns[2].Label, "Lobby");
    if (!metric) {
      EXPECT_EQ(general.at("Floor area (ft²)"), (std::vector<std::string>{"1200.0", "850.5", "400.0"}));
      EXPECT_EQ(loads.at("Overhead lighting"), (std::vector<std::string>{"1.20 W/ft²", "900.0 W", "2.00 W/ft²"}));
      EXPECT_EQ(loads.at("Occupancy"), (std::vector<std::string>{"10.0 people", "150.00 ft²/person", "4.0 people"}));
      EXPECT_EQ(partitionRows.at("Partition 1 U-value (BTU/hr-ft²-F)"),
                (std::vector<std::string>{"0.350", "0.500", "0.250"}));
      EXPECT_EQ(partitionRows.at("Partition 1 unconditioned space, highest temperature (°F)"),
                (std::vector<std::string>{"95.0", "90.0", "100.0"}));
    } else {
      // Worked from the inputs: 1200 × 0.09290304 = 111.48 m², 1.2 × 10.7639 = 12.92 W/m², 150 ft²
      // × 0.09290304 = 13.94 m² per person, 0.35 × 5.678263 = 1.987, and (90 - 32) / 1.8 = 32.2
      // °C. Watts and head counts stay as they are.
      EXPECT_EQ(general.at("Floor area (m²)"), (std::vector<std::string>{"111.48", "79.01", "37.16"}));
      EXPECT_EQ(loads.at("Overhead lighting"), (std::vector<std::string>{"12.92 W/m²", "900.0 W", "21.53 W/m²"}));
      EXPECT_EQ(loads.at("Occupancy"), (std::vector<std::string>{"10.0 people", "13.94 m²/person", "4.0 people"}));
      EXPECT_EQ(partitionRows.at("Partition 1 U-value (W/m²-K)"),
                (std::vector<std::string>{"1.987", "2.839", "1.420"}));
      EXPECT_EQ(partitionRows.at("Partition 1 unconditioned space, highest temperature (°C)"),
                (std::vector<std::string>{"35.0", "32.2", "37.8"}));
    }
    // Clears the folder for the next pass, so that files found there come from that pass.
    report.DeleteRunFiles();
  }
}

// Walls and roofs in use are numbered in order in each space; a space with
// fewer gets filler numbers; the definitions keep the tables of the numbers
// in use, and the notes of parts 1 and 2 say what the set lacks.
TEST_F(SpreadsheetReportRun, WallsAndRoofsInUseAreNumberedInOrderAndTheNotesSayWhatASetLacks) {
  // Loads, edits and saves one space by its index, 1 being Office and 2 Lobby. The element is
  // local, so each call starts from what is stored.
  const auto change = [&](int16_t index, const std::function<void(CSpace&)>& edit) {
    BoundElement<CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
    ASSERT_TRUE(bound.element.Load(index));
    edit(bound.element);
    ASSERT_TRUE(bound.element.Save());
  };
  // A nonzero exposure is what puts a wall in use; setting it back to 0 takes the wall out again.
  const auto useWall = [](CSpace& space, int16_t n, int16_t exposure, float area) {
    space.GetWall(n)->SetExposure(exposure);
    space.GetWall(n)->SetGrossArea(area);
  };
  // The notes a definition copy keeps, and whether its counted comment is
  // still its last child.
  const auto notes = [&](const std::string& file) {
    xml::DOMDocument doc = Definition(file);
    const xml::Node root = doc.childNodes().item(1);
    std::vector<std::string> labels;
    for (xml::Node child : root.childNodes())
      if (child.nodeName() == "field" && child.getAttribute("label") != "Units")
        labels.push_back(child.getAttribute("label").value_or(""));
    EXPECT_EQ(root.lastChild().nodeType(), xml::NodeType::Comment) << file;
    return labels;
  };
  using Labels = std::vector<std::string>;
  struct Case {
    const char* what;
    bool walls, roofs;
    Labels firstPartNotes, wallsPartNotes;
  };
  // A missing kind is noted once, in the earliest part that can say so. Without walls part 2 is
  // not written, so part 1 carries the "Walls" note, and the roof notes too if roofs are missing.
  // With walls but no roofs, the "Roofs" note stands in part 2 and part 1 keeps none.
  const Case cases[] = {
      {"neither", false, false, {"Walls", "Roofs", "Skylights"}, {}},
      {"roofs only", false, true, {"Walls"}, {}},
      {"walls only", true, false, {}, {"Roofs"}},
      {"walls and roofs", true, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    change(1, [&](CSpace& space) {
      // The project is shared by all cases, so the walls and roofs of the previous case are taken
      // out first; otherwise "walls only" would still have the roofs of "roofs only".
      for (int16_t n = 1; n <= 8; ++n) space.GetWall(n)->SetExposure(0);
      for (int16_t n = 1; n <= 4; ++n) space.GetRoof(n)->SetExposure(0);
      // Walls 1, 3 and 7 leave gaps, to show that the report numbers them 1, 2 and 3. Each
      // exposure equals the wall's own number, so the expected names tell which wall landed where.
      // The windows on wall 3 must therefore appear under number 2.
      if (c.walls) {
        useWall(space, 1, 1, 400);
        useWall(space, 3, 3, 300);
        useWall(space, 7, 7, 700);
        space.GetWall(3)->SetWindowQty(1, 4);
      }
      if (c.roofs) {
        space.GetRoof(1)->SetExposure(1);
        space.GetRoof(1)->SetGrossArea(1200);
        space.GetRoof(3)->SetExposure(2);
        space.GetRoof(3)->SetSlope(30);
      }
    });
    // The single wall is number 2 in the space but must print as number 1. Roofs are not reset
    // here, because no case gives this space one.
    change(2, [&](CSpace& space) {
      for (int16_t n = 1; n <= 8; ++n) space.GetWall(n)->SetExposure(0);
      if (c.walls) useWall(space, 2, 5, 250);
    });
    CreateReportBuilder(run.path());
    SpreadsheetReport report(ReportTemplatesPath(), run.path(), false);
    ASSERT_TRUE(Run(report, false));
    EXPECT_EQ(notes("TempQDF5.xml"), c.firstPartNotes);
    // Parts 2 and 3 write their files only when some space has a wall or a roof. The check for
    // absence depends on the files of the previous case having been deleted.
    EXPECT_EQ(fs::exists(run / "TempQDF6.xml"), c.walls);
    EXPECT_EQ(fs::exists(run / "TempQDF7.xml"), c.roofs);
    if (c.walls) {
      EXPECT_EQ(notes("TempQDF6.xml"), c.wallsPartNotes);
    }
    gobjReportBuilder->makereport("Untitled");
    // Groups the items by the tag of their part, since names such as "Exp1Exp1" occur in both the
    // wall and the roof data.
    std::map<std::string, std::map<std::string, std::string>> items;
    for (const auto& [tag, text] : gobjReportBuilder->LastData()) {
      xml::DOMDocument doc;
      ASSERT_TRUE(doc.loadXML(text));
      for (xml::Node item : doc.selectNodes("//DataElement1"))
        items[tag].try_emplace(item.getAttribute("FullName").value_or(""), item.text());
    }
    if (c.walls) {
      const auto& walls = items.at("Tag6");
      // The number after the first "Exp" is the wall's number in its own space and the last digit
      // is the position: "Exp2Area1" is the second wall in use of Office, which is wall 3 with its
      // 300 ft². Fillers have a text for the exposure, a dash for numbers and an empty type.
      const std::map<std::string, std::string> expected = {
          {"Exp1Exp1", gaWallExposures[1].name}, {"Exp1Area1", " 400"},  {"Exp2Exp1", gaWallExposures[3].name},
          {"Exp2Area1", " 300"},                 {"Exp2Wind1Qty1", " 4"}, {"Exp3Exp1", gaWallExposures[7].name},
          {"Exp1Exp2", gaWallExposures[5].name}, {"Exp1Area2", " 250"},
          // the second space has one wall: numbers 2 and 3 are fillers
          {"Exp2Exp2", Text(4202)},              {"Exp2Area2", "-"},      {"Exp3Type2", ""},
          {"Exp3DoorQty2", "-"},
      };
      for (const auto& [name, value] : expected) EXPECT_EQ(walls.at(name), value) << name;
      // The space with the most walls sets how many numbers there are: three in Office, so no
      // fourth one exists in any position.
      EXPECT_EQ(walls.count("Exp4Exp1"), 0u);
      EXPECT_EQ(walls.count("Exp1Exp3"), 1u);  // the third space has fillers only
      // The tables of wall numbers 1 to 3 stay, each with three positions.
      xml::DOMDocument copy = Definition("TempQDF6.xml");
      const xml::NodeList children = copy.childNodes().item(1).childNodes();
      int tables = 0;
      for (xml::Node child : children)
        if (child.nodeName() == "table") {
          ++tables;
          EXPECT_EQ(child.childNodes().length(), 14);
          // The caption cell and one for each of the three spaces.
          EXPECT_EQ(child.childNodes().item(0).childNodes().length(), 4);
        }
      EXPECT_EQ(tables, 3);
    }
    if (c.roofs) {
      // Roofs follow the scheme of the walls: roof 3 becomes number 2, so its slope of 30 stands
      // in "Exp2Slope1", and the other two spaces get fillers for both numbers.
      const auto& roofs = items.at("Tag7");
      EXPECT_EQ(roofs.at("Exp1Exp1"), gaRoofExposures[2].name);  // code k - 1 in row k
      EXPECT_EQ(roofs.at("Exp1Area1"), " 1200");
      EXPECT_EQ(roofs.at("Exp2Exp1"), gaRoofExposures[3].name);
      EXPECT_EQ(roofs.at("Exp2Slope1"), " 30");
      EXPECT_EQ(roofs.at("Exp1Exp2"), Text(4203));
      EXPECT_EQ(roofs.at("Exp2SkylightQty3"), "-");
      EXPECT_EQ(roofs.count("Exp3Exp1"), 0u);
    }
    report.DeleteRunFiles();
  }
}

// Each space's outdoor air requirements keep their own unit and format; the
// floor prints without its area choice.
TEST_F(SpreadsheetReportRun, OutdoorAirRequirementsCarryTheirOwnUnitsPerSpace) {
  // Changes Lobby only, so its values must turn up in position 2. The object is saved before the
  // loop, and both passes read the same stored space.
  BoundElement<CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
  ASSERT_TRUE(bound.element.Load(2));
  bound.element.SetSpaceUsage(0);
  bound.element.SetOAReq1Spec(3);  // CFM/person
  bound.element.SetOAReq1Value(12.5);
  bound.element.SetOAReq2Spec(2);  // CFM/ft²
  bound.element.SetOAReq2Value(0.15);
  bound.element.GetFloor().SetMaxSpaceTemp(85);
  ASSERT_TRUE(bound.element.Save());
  for (const bool metric : {false, true}) {
    SCOPED_TRACE(metric ? "metric" : "English");
    CreateReportBuilder(run.path());
    SpreadsheetReport report(ReportTemplatesPath(), run.path(), metric);
    ASSERT_TRUE(Run(report, metric));
    const auto items = Items("TempData8.xml");
    // The name ends in the number of the requirement and then the position: "12" is the first
    // requirement of the second space, "22" its second requirement.
    EXPECT_EQ(items.at("OutdoorOARequirement12"), "12.5");
    EXPECT_EQ(items.at("OutdoorOARequirement22"), "0.15");
    EXPECT_EQ(items.at("MaxSpaceTemperature2"), " 85");
    EXPECT_EQ(items.count("FloorAreaSpec2"), 0u);
    xml::DOMDocument copy = Definition("TempQDF8.xml");
    const xml::Node outdoor = copy.childNodes().item(1).childNodes().item(7);
    EXPECT_EQ(outdoor.getAttribute("cols"), "3");
    // Cell 0 is the caption, so k is the position; rows 2 and 3 hold the two requirements. The
    // unit codes and formats expected below are the same in the English and the metric pass.
    const auto cell = [&](int row, int k) { return outdoor.childNodes().item(row).childNodes().item(k); };
    EXPECT_EQ(cell(2, 2).getAttribute("units"), "67");
    EXPECT_EQ(cell(2, 2).getAttribute("format"), "#######0.0");
    EXPECT_EQ(cell(3, 2).getAttribute("units"), "15");
    EXPECT_EQ(cell(3, 2).getAttribute("format"), "#######0.00");
    report.DeleteRunFiles();
  }
}

TEST_F(SpreadsheetReportRun, ASixthSpaceStartsASecondSetWhosePositionsBeginAgain) {
  // With the three spaces of the fixture this makes six, one more than a set holds, so Corridor is
  // alone in the second set. An area of 0 leaves these spaces without a partition type.
  for (const char* name : {"Kitchen", "Store", "Corridor"}) AddSpace({name, 300, 1, 1, 2, 0, 0, 0.3f, 90, 40});
  CreateReportBuilder(run.path());
  SpreadsheetReport report(ReportTemplatesPath(), run.path(), false);
  ASSERT_TRUE(Run(report, false));
  // Each set takes five numbers, one for each part. The first set uses 5 to 9 and the second 10 to
  // 14, so part 1 of the second set is 10 and its part 5 is 14, whether or not parts in between
  // write anything.
  for (const char* file : {"TempData5.xml", "TempQDF5.xml", "TempData9.xml", "TempData10.xml", "TempQDF14.xml"})
    EXPECT_TRUE(fs::exists(run / file)) << file;
  const auto second = Items("TempData10.xml");
  EXPECT_EQ(second.at("ZoneName1"), "Corridor");
  EXPECT_EQ(second.at("FloorArea1"), " 300");
  EXPECT_EQ(second.count("FloorArea2"), 0u);
  EXPECT_EQ(Definition("TempQDF10.xml").childNodes().item(1).childNodes().item(7).getAttribute("cols"), "1");
  gobjReportBuilder->makereport("Untitled");
  // The order is checked as well as the content: all parts of the first set come before those of
  // the second.
  std::vector<std::string> tags;
  for (const auto& [tag, text] : gobjReportBuilder->LastData()) tags.push_back(tag);
  // Parts 2 and 3 register nothing: no space has a wall or a roof in use.
  EXPECT_EQ(tags, (std::vector<std::string>{"Tag5", "Tag8", "Tag9", "Tag10", "Tag13", "Tag14"}));
}

TEST_F(SpreadsheetReportRun, TheRunWritesAndDeletesOnlyItsOwnFiles) {
  // Works on a copy of the templates, so that a stray file would land in a folder the test owns
  // and can list.
  zelkor::test::TempDir templates;
  for (const auto& entry : fs::directory_iterator(ReportTemplatesPath())) fs::copy(entry.path(), templates.path());
  // Sorted, because a directory iterator gives its entries in no fixed order and the two lists are
  // compared as they stand.
  const auto before = [&] {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(templates.path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<fs::path> templateFiles = before();
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // run. Its name begins like those of the run's files, so deleting by that prefix would take it
  // along.
  std::ofstream(run / "TempOther.xml") << "<x/>";  // a file of someone else's in the same folder
  CreateReportBuilder(run.path());
  SpreadsheetReport report(templates.path(), run.path(), false);
  ASSERT_TRUE(Run(report, false));
  EXPECT_EQ(before(), templateFiles);  // the templates are only read
  EXPECT_EQ(report.Written().size(), 6u);  // data and definition of parts 1, 4 and 5
  report.DeleteRunFiles();
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(run.path())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<fs::path>{"TempOther.xml"});
}

TEST_F(SpreadsheetReportRun, AMissingTemplateStopsTheRunSilentlyAndABadCellWithItsPartsError) {
  zelkor::test::TempDir templates;
  for (const auto& entry : fs::directory_iterator(ReportTemplatesPath())) fs::copy(entry.path(), templates.path());
  // The run below is English and no space has a roof, so this template would not be used. The run
  // must still stop, before it queues any report.
  fs::remove(templates / "SpreadSheetReport_Part3_SI_QDF.xml");  // of the other unit system
  CreateReportBuilder(run.path());
  SpreadsheetReport missing(templates.path(), run.path(), false);
  EXPECT_FALSE(Run(missing, false));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(gobjReportBuilder->QueuedReports(), 0u);

  // A case spoils one spot in an otherwise valid grid and names the procedure that the message
  // must mention.
  struct Bad {
    const char* what;
    std::function<void(xml::DOMDocument&)> spoil;
    const char* procedure;
  };
  // XPath counts from one, unlike item(), so [2] takes the second GridValue. The section is chosen
  // by its key and the row by its place within it.
  const auto cell = [](xml::DOMDocument& grid, const char* section, int row) {
    return grid.selectSingleNode("xml/GridStructure/GridValues/GridValue[2]/CellValues[@GridValueKey='" +
                                 std::string(section) + "']/CellValue[" + std::to_string(row) + "]");
  };
  // The spoiled texts keep Lobby's own numbers, 900.0 and 150.00, so that only the unit is at
  // fault.
  const Bad cases[] = {
      {"a lighting load without its unit", [&](xml::DOMDocument& g) { cell(g, "GridInternal", 2).SetText("900.0"); },
       "Generate_General_Internal_Report"},
      {"a unit of the other unit system",
       [&](xml::DOMDocument& g) { cell(g, "GridInternal", 6).SetText("150.00(m²/person)"); },
       "Generate_General_Internal_Report"},
      {"a column without its partitions",
       [&](xml::DOMDocument& g) {
         // The section itself stays, but with one cell too few.
         xml::Node section = cell(g, "GridPartitions", 1).parentNode();
         section.removeChild(section.lastChild());
       },
       "Generate_Partition_Report"},
  };
  for (const Bad& bad : cases) {
    SCOPED_TRACE(bad.what);
    messages.shown.clear();
    std::string widths;
    xml::DOMDocument grid;
    // Has to be set before loadXML, as it governs how the text is parsed.
    grid.SetValidateOnParse(false);
    ASSERT_TRUE(grid.loadXML(Grid(false, &widths)));
    bad.spoil(grid);
    CreateReportBuilder(run.path());
    SpreadsheetReport report(ReportTemplatesPath(), run.path(), false);
    // Called directly and not through Run, which would generate a fresh grid and lose the spoiled
    // cell.
    EXPECT_FALSE(report.GenerateTolvarXML(grid.xml(), widths));
    // Exactly one message: the failing part reports its error, and the run adds no second one on
    // its way out.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown.front().text.find(bad.procedure), std::string::npos) << messages.shown.front().text;
    // A failed run may already have written files for earlier parts, so it is cleaned up like a
    // successful one.
    report.DeleteRunFiles();
  }
}

}  // namespace
