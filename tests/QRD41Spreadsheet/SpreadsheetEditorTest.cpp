// The multi-space spreadsheet's rules on a real project of three spaces:
// the grid document holds each space's values in its own column, an edit
// goes back into its own space only, and OK saves all spaces or none.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/shell/CResource.h"
#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/spreadsheet/SpreadsheetDocument.h"
#include "QRD41/model/spreadsheet/SpreadsheetEditor.h"
#include "QRD41/model/tree/TreeCommands.h"
#include "VTMSpaceObj10/CSpace.h"
#include "dao/DBEngine.h"
#include "support/BlankProject.h"
#include "support/ScriptedMessages.h"
#include "units/UnitConverter.h"
#include "vb/Convert.h"
#include "vb/NumberFormat.h"

namespace {

using namespace QRD41;
using VTMSpaceObj10::CSpace;

struct SpaceValues {
  const char* name;
  float area;
  float height;
  float lighting;  // W/ft²
  int16_t activity;
};
constexpr SpaceValues kSpaces[] = {
    {"Office", 1200, 9, 1.2f, 1},
    {"Lobby", 850.5f, 14, 0.9f, 2},
    {"Lab", 400, 10, 2.0f, 0},
};

class Spreadsheet : public ::testing::Test {
 protected:
  Spreadsheet() {
    gobjMessages = &messages;
    gobjUnitConverter = &converter;
    gobjResource = &resource;
    InitializeGlobalData();
    for (const SpaceValues& values : kSpaces) {
      const tree::RecordResult stored = tree::StoreDefaultZone({project.Folder(), "QRD41"}, values.name);
      EXPECT_TRUE(stored.done) << stored.error;
      Change(stored.index, [&](CSpace& space) {
        space.GetSpace().SetFloorArea(values.area);
        space.GetSpace().SetAvgHeight(values.height);
        space.GetLight().SetOverheadWatt(values.lighting);
        space.GetLight().SetOverheadSpec(1);
        space.GetPeople().SetActLevel(values.activity);
      });
      indexes.push_back(stored.index);
    }
  }
  ~Spreadsheet() override {
    gobjResource = nullptr;
    gobjUnitConverter = nullptr;
    gobjMessages = nullptr;
  }

  template <class F>
  void Change(int16_t index, F&& change) {
    BoundElement<CSpace> bound(project.Folder(), ProjectSchema::SpaceFileSuffix);
    ASSERT_TRUE(bound.element.Load(index));
    change(bound.element);
    ASSERT_TRUE(bound.element.Save());
  }
  // What the tests look at of a stored space.
  struct Stored {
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
  std::string SpaceFile() const {
    std::ifstream in(project.File(ProjectSchema::SpaceFileSuffix), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Cell `row` (from 1) of section `section` in the column of space `column` (from 1).
  static xml::Node Cell(xml::DOMDocument& doc, int column, int section, int row) {
    return doc.selectSingleNode("xml/GridStructure/GridValues/GridValue[" + std::to_string(column) + "]/CellValues[" +
                                std::to_string(section + 1) + "]/CellValue[" + std::to_string(row) + "]");
  }

  zelkor::test::BlankProject project;
  zelkor::test::ScriptedMessages messages;
  units::UnitConverter converter;
  CResource resource{ZELKOR_PROG_DIR, messages, converter};
  std::vector<int16_t> indexes;
};

TEST_F(Spreadsheet, EachSpaceFillsItsOwnColumnAsTheZoneFormStoresIt) {
  for (bool metric : {false, true}) {
    SpreadsheetEditor editor(project.Folder(), metric);
    xml::DOMDocument doc;
    ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
    ASSERT_EQ(editor.SpaceIndexes().size(), 3u);
    EXPECT_EQ(doc.documentElement().getAttribute("MeasurementUnit"), metric ? "METRIC" : "ENGLISH");
    for (int s = 0; s < 3; ++s) {
      const int column = s + 1;
      const SpaceValues& values = kSpaces[s];
      EXPECT_EQ(doc.selectSingleNode("xml/GridStructure/GridHeaders/GridHeader[1]/ColumnHeaders/ColumnHeader[" +
                                     std::to_string(column + 1) + "]")
                    .getAttribute("HName"),
                values.name);
      // The stored inch-pound values, whatever the unit system shown.
      EXPECT_EQ(Cell(doc, column, 0, 2).text(), vb::Str(values.area));
      EXPECT_EQ(Cell(doc, column, 0, 5).text(), vb::Str(values.height));
      EXPECT_EQ(Cell(doc, column, 1, 2).text(),
                vb::FormatNumber(values.lighting, "#0.00") + (metric ? "(W/m²)" : "(W/ft²)"));
      EXPECT_EQ(Cell(doc, column, 1, 7).text(), gaActivityLevels[static_cast<size_t>(values.activity)].name);
      EXPECT_EQ(Cell(doc, column, 1, 8).getAttribute("Enabled"), values.activity == 0 ? "1" : "0");
    }
    const std::string header =
        doc.selectSingleNode("xml/GridStructure/GridHeaders/GridHeader[1]/RowHeaders/RowHeader[2]")
            .getAttribute("HName")
            .value_or("");
    EXPECT_NE(header.find(metric ? "(sqm)" : "(sqft)"), std::string::npos) << header;
  }
}

TEST_F(Spreadsheet, AnEditGoesIntoItsOwnSpaceAndNothingElseChanges) {
  SpreadsheetEditor editor(project.Folder(), false);
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
  const Stored otherBefore = Loaded(indexes[0]);
  Cell(doc, 2, 0, 5).SetText("11.5");           // Lobby's ceiling height
  Cell(doc, 2, 1, 2).SetText("1500.0(Watts)");  // its lighting, in watts now
  Cell(doc, 2, 1, 14).SetText("25");            // its latent diversity
  Cell(doc, 2, 2, 6).SetText(Text(3923));       // its second partition's type
  Cell(doc, 2, 2, 8).SetText("0.25");           // and U-value
  ASSERT_EQ(editor.SaveAll(doc.xml()), "");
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

TEST_F(Spreadsheet, ARefusedCellSavesNoSpaceAndNamesTheSpaceAndTheRow) {
  struct Bad {
    int section, row;
    const char* text;
  };
  const Bad cases[] = {
      {1, 7, "Dancing"},      // no activity level of that name
      {1, 1, "Chandelier"},   // no fixture of that name
      {1, 2, "1.5(W/acre)"},  // no unit of that label
      {1, 10, "lots"},        // not a number
      {2, 1, "Glass"},        // no partition kind of that name
  };
  for (const Bad& bad : cases) {
    SpreadsheetEditor editor(project.Folder(), false);
    xml::DOMDocument doc;
    ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
    const std::string before = SpaceFile();
    Cell(doc, 1, 0, 5).SetText("12");  // the first space's edit comes before the refusal
    Cell(doc, 3, bad.section, bad.row).SetText(bad.text);
    const std::string failure = editor.SaveAll(doc.xml());
    EXPECT_NE(failure.find("Lab"), std::string::npos) << bad.text << ": " << failure;
    EXPECT_NE(failure.find(vb::Trim(bad.text).substr(0, 4)), std::string::npos) << failure;
    EXPECT_EQ(SpaceFile(), before) << bad.text << ": no space is written";
    EXPECT_EQ(Loaded(indexes[0]).height, 9.0f);
  }
}

TEST_F(Spreadsheet, ASpaceWithoutARecordIndexTakesNoColumn) {
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase());
  db.Execute("INSERT INTO SpaceIndex (nIndex, szName) VALUES (0, 'Ghost')");
  db.Close();
  SpreadsheetEditor editor(project.Folder(), false);
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
  ASSERT_EQ(editor.SpaceIndexes().size(), 3u);
  EXPECT_EQ(doc.selectNodes("xml/GridStructure/GridHeaders/GridHeader[1]/ColumnHeaders/ColumnHeader").length(), 4);
  EXPECT_EQ(doc.selectNodes("xml/GridStructure/GridValues/GridValue").length(), 3);
  Cell(doc, 3, 0, 5).SetText("13");
  ASSERT_EQ(editor.SaveAll(doc.xml()), "");
  EXPECT_EQ(Loaded(indexes[2]).height, 13.0f) << "the Lab column saves into the Lab";
}

TEST_F(Spreadsheet, AChoiceOfSpacesShowsOnlyThose) {
  SpreadsheetEditor editor(project.Folder(), false, {indexes[2], indexes[0]});
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
  EXPECT_EQ(editor.SpaceIndexes(), (std::vector<int16_t>{indexes[0], indexes[2]}));
}

TEST_F(Spreadsheet, AnEditedColumnIsCheckedWithTheSectionsRules) {
  SpreadsheetEditor editor(project.Folder(), false);
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(editor.GenerateXML()));
  xml::Node column = doc.selectSingleNode("xml/GridStructure/GridValues/GridValue[2]");  // the Lobby
  Cell(doc, 2, 0, 1).SetText(Text(3875));  // the area from length and width
  Cell(doc, 2, 0, 3).SetText("12.5");
  Cell(doc, 2, 0, 4).SetText("8");
  Cell(doc, 2, 1, 7).SetText(gaActivityLevels[0].name);
  editor.ValidateColumn(column);
  EXPECT_EQ(Cell(doc, 2, 0, 2).text(), "100");
  EXPECT_EQ(Cell(doc, 2, 0, 2).getAttribute("Enabled"), "0");
  EXPECT_EQ(Cell(doc, 2, 0, 3).getAttribute("Enabled"), "1");
  EXPECT_EQ(Cell(doc, 2, 1, 8).getAttribute("Enabled"), "1");
  Cell(doc, 2, 1, 7).SetText(gaActivityLevels[1].name);
  Cell(doc, 2, 0, 3).SetText("0");
  editor.ValidateColumn(column);
  EXPECT_EQ(Cell(doc, 2, 1, 8).text(), "230");
  EXPECT_EQ(Cell(doc, 2, 1, 9).text(), "120");
  EXPECT_EQ(Cell(doc, 2, 1, 8).getAttribute("Enabled"), "0");
  EXPECT_EQ(Cell(doc, 2, 0, 2).getAttribute("Valid"), "0") << "no floor area";
}

}  // namespace
