// The input reports of the element libraries, run on elements stored through
// the libraries: each element's values in its section's data document, the
// sections a run makes, the report read back in both unit systems and as a
// PDF, and the runs that stop without a report.

#include <gtest/gtest.h>

#include <map>

#include "QRD41/model/inputreports/LibraryReport.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41Reports/LibraryElements.h"
#include "QRD41Reports/ReportProgram.h"
#include "support/TempDir.h"
#include "xml/DOMDocument.h"

namespace {

using namespace QRD41;
using namespace QRD41::cLibraryReport;
using zelkor::test::AssemblyLayer;
using zelkor::test::TempDir;
namespace fs = std::filesystem;

// Stores elements through the libraries, runs the input report over their indexes into a temporary
// folder, and checks the outcome at two depths: the data documents handed to the report builder,
// and the headings, fields and tables of the reports made from them. Both are read from the global
// gobjReportBuilder, so a test has to call Run before it looks at either, and what it reads
// belongs to the latest run. The storing comes from LibraryElements; the texts, message boxes and
// environment come from ReportProgram, which sets the globals up anew for each test.
class LibraryInputReport : public reporttest::LibraryElements, protected reporttest::ReportProgram {
 protected:
  // Runs the report into `file`; answers the data documents of its sections.
  std::vector<xml::DOMDocument> Run(LibraryKind kind, const std::vector<int16_t>& elements,
                                    const std::string& file = "library.rtf") {
    // The name "Library" given here comes back at the front of a section's TagName, followed by
    // Text(3519) and the section's number.
    cLibraryReport::GenerateInputReport(kind, "Save", {project.Folder(), "Library", elements}, out.path().string(),
                                        file);
    // The test is the file's existence alone, so a test that expects no report needs `out` to hold
    // no file of that name from an earlier run.
    produced = fs::exists(out / file);
    // BuiltDocuments dereferences gobjReportBuilder, which is empty after the fixture's reset, so
    // a run that left no file returns before reaching it.
    if (!produced) return {};
    return BuiltDocuments();
  }
  // A reference into the builder's last batch, not a copy: finish with it before the next Run.
  const std::vector<Vrbex11::ReportContent>& Reports() const { return gobjReportBuilder->LastBatch().Reports; }

  // The items of a data document in their order: name, value.
  static std::vector<std::pair<std::string, std::string>> Items(const xml::DOMDocument& data) {
    std::vector<std::pair<std::string, std::string>> items;
    // The XPath answers nodes in document order, which the order checks rely on. FullName is
    // dereferenced unchecked, so an item must carry that attribute.
    for (xml::Node item : data.selectNodes("//DataElement1"))
      items.emplace_back(*item.getAttribute("FullName"), item.text());
    return items;
  }
  static std::map<std::string, std::string> Values(const xml::DOMDocument& data) {
    std::map<std::string, std::string> values;
    // emplace keeps the first value of a repeated name, so a duplicate item makes this map smaller
    // than the list from Items. The wall test compares the two sizes to find duplicates.
    for (const auto& [name, value] : Items(data)) values.emplace(name, value);
    return values;
  }
  // The rows of every table of a report, the first cell of each row first.
  static std::vector<std::vector<std::string>> TableRows(const Vrbex11::ReportContent& report) {
    // Rows of successive tables run on in one list, so an index counts across tables: for a wall,
    // row 0 is the properties, row 1 the inside surface, and the layers start at row 2.
    std::vector<std::vector<std::string>> rows;
    for (const Vrbex11::Block& block : report.Blocks)
      if (block.Type == Vrbex11::Block::Kind::Table)
        for (const auto& row : block.Grid.Rows) rows.push_back(row);
    return rows;
  }
  // Elements have one heading apiece in these reports, so the tests use the number of headings as
  // the number of elements in a section.
  static std::vector<std::string> Headings(const Vrbex11::ReportContent& report) {
    std::vector<std::string> headings;
    for (const Vrbex11::Block& block : report.Blocks)
      if (block.Type == Vrbex11::Block::Kind::Heading) headings.push_back(block.Text);
    return headings;
  }

  TempDir out;
  bool produced = false;
};

TEST_F(LibraryInputReport, WallSectionHoldsEachWallsValuesInOrderAndEachLayerOnlyOnce) {
  // Colour codes 0 and 2 are stored so that two different colour texts, 3539 and 3541, have to
  // appear below.
  const int16_t brick = StoreWall("Brick cavity wall", kBrickWall, 0);
  const int16_t concrete = StoreWall("Concrete wall", kConcreteWall, 2);
  const auto sections = Run(LibraryKind::Wall, {brick, concrete});
  ASSERT_TRUE(produced);
  ASSERT_EQ(sections.size(), 1u);
  // In a layer item's name the layer number comes first and the wall's place in the section
  // second: Layers21 is layer 2 of wall 1, Layers12 is layer 1 of wall 2. The brick's R-value is
  // its thickness in feet over its conductivity, 4 / 12 / 0.75 = 0.4444444, and its weight is 120
  // × 4 / 12 = 40.
  const auto items = Items(sections[0]);
  // The first wall's items in their order, values as the library stores them
  // (inches, lb/ft³, BTU/lb-F, hr-ft²-F/BTU, lb/ft²).
  const std::vector<std::pair<std::string, std::string>> first = {
      {"WallName1", "Brick cavity wall"},
      {"OutsideSurfaceColor1", Text(3539)},
      {"Absorptivity1", "0.9"},
      {"ThicknessUnit1", "in"},
      {"DensityUnit1", "lb/ft³"},
      {"SpecificHtUnit1", "BTU/lb-F"},
      {"RValueUnit1", "hr-ft²-F/BTU"},
      {"WeightUnit1", "lb/ft²"},
      {"ThicknessInside1", "0"},
      {"DensityInside1", "0"},
      {"SpecificHeatInside1", "0"},
      {"RValueInside1", "0.68"},
      {"WeightInside1", "0"},
      {"Layers11", "Face brick"},
      {"Thickness11", "4"},
      {"Density11", "120"},
      {"SpecificHeat11", "0.2"},
      {"RValue11", "0.4444444"},
      {"Weight11", "40"},
      {"Layers21", "Insulation"},
      {"Thickness21", "2"},
  };
  // The slices below reach one item past the expected list, because OverallUValue1 is left out of
  // it: 21 pairs need 22 items. Without this stop a shorter document would be read past its end.
  ASSERT_GE(items.size(), first.size() + 1);
  // OverallUValue1 stands between the absorptivity and the captions.
  EXPECT_EQ(items[3].first, "OverallUValue1");
  // Joins items 0 to 2 with items 4 to 21, passing over the U-value at 3, whose name is checked
  // but not its value.
  std::vector<std::pair<std::string, std::string>> read(items.begin(), items.begin() + 3);
  read.insert(read.end(), items.begin() + 4, items.begin() + static_cast<long>(first.size()) + 1);
  EXPECT_EQ(read, first);
  const auto values = Values(sections[0]);
  // The two layers together: 4 + 2 in.
  EXPECT_EQ(values.at("ThicknessTot1"), "6");
  EXPECT_EQ(values.at("RValueOut1"), "0.25");
  EXPECT_EQ(values.at("WallName2"), "Concrete wall");
  EXPECT_EQ(values.at("OutsideSurfaceColor2"), Text(3541));
  EXPECT_EQ(values.at("Layers12"), "Heavyweight concrete");
  EXPECT_FALSE(values.count("Layers22"));  // the concrete wall has one layer
  // Every item is written once.
  EXPECT_EQ(values.size(), items.size());
  EXPECT_EQ(sections[0].selectSingleNode("//Product/TagName").text(), "Library" + Text(3519) + "1");
  // The preparer and the program's name come from gReportEnvironment, as the ReportProgram
  // constructor fills it.
  EXPECT_EQ(sections[0].selectSingleNode("//Product/PreparedBy").text(), "J. Ortega");
  EXPECT_EQ(sections[0].selectSingleNode("//Application/@AppName").text(), "Zelkor");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LibraryInputReport, ALaterSectionHoldsNoneOfAnEarlierSectionsItems) {
  // Three brick walls (17 rows each) and a concrete wall (16) fill a
  // section; the fifth wall starts a clean one.
  std::vector<int16_t> walls;
  for (int i = 1; i <= 3; ++i) walls.push_back(StoreWall("Brick wall " + std::to_string(i), kBrickWall));
  // Brings the section to 3 × 17 + 16 = 67 rows, still under 68, so here it is the count of four
  // walls that closes it.
  walls.push_back(StoreWall("Concrete wall", kConcreteWall));
  walls.push_back(StoreWall("Last wall", kConcreteWall));
  const auto sections = Run(LibraryKind::Wall, walls);
  ASSERT_EQ(sections.size(), 2u);
  const auto second = Values(sections[1]);
  EXPECT_EQ(second.at("WallName1"), "Last wall");
  EXPECT_EQ(second.at("Layers11"), "Heavyweight concrete");
  // Numbering starts again at 1 in a new section, so the last wall overwrites WallName1 and
  // Layers11 by itself. These names are ones it does not write, having a single layer and no
  // second wall beside it, so they would show up if the earlier section's data were kept.
  for (const char* earlier : {"WallName2", "WallName4", "Layers21", "Thickness21", "Layers12"})
    EXPECT_FALSE(second.count(earlier)) << earlier;
  EXPECT_EQ(sections[1].selectSingleNode("//Product/TagName").text(), "Library" + Text(3519) + "2");
  // Each section's pages show the walls it holds and their layers only.
  ASSERT_EQ(Reports().size(), 2u);
  EXPECT_EQ(Headings(Reports()[1]), std::vector<std::string>{"Wall 1"});
  const auto rows = TableRows(Reports()[1]);
  ASSERT_EQ(rows.size(), 5u);  // properties; inside, one layer, outside, totals
  EXPECT_EQ(rows[2][0], "Heavyweight concrete");
}

// A wall takes 15 rows and one more per layer. A section has to stay below 68: 67 rows fit, while
// a wall that would bring it to 68 or more opens the next section.
TEST_F(LibraryInputReport, WallSectionsBreakAtFourWallsOrSixtyEightRows) {
  // Eight layers make 23 rows a wall, so two walls take 46 and a third would make 69.
  const AssemblyLayer eight[] = {kBrickWall[0], kBrickWall[1], kBrickWall[0], kBrickWall[1],
                                 kBrickWall[0], kBrickWall[1], kBrickWall[0], kBrickWall[1]};
  struct Case {
    const char* what;
    size_t walls;
    std::span<const AssemblyLayer> layers;
    std::vector<size_t> perSection;
  };
  // A span does not own its elements, so the single layer needs a named array that lives as long
  // as the cases.
  const AssemblyLayer one[] = {kConcreteWall[0]};
  const Case cases[] = {
      {"five walls of one layer: 64 rows, then the fifth", 5, one, {4, 1}},
      {"four walls of two layers: the fourth reaches 68", 4, kBrickWall, {3, 1}},
      {"three walls of eight layers: the third reaches 69", 3, eight, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int16_t> walls;
    for (size_t i = 0; i < c.walls; ++i) walls.push_back(StoreWall("Wall", c.layers));
    Run(LibraryKind::Wall, walls);
    // Stops the test before the loop below indexes reports that were not made.
    ASSERT_EQ(Reports().size(), c.perSection.size());
    for (size_t s = 0; s < c.perSection.size(); ++s) EXPECT_EQ(Headings(Reports()[s]).size(), c.perSection[s]);
  }
}

TEST_F(LibraryInputReport, LayerTableReadsInEitherUnitSystem) {
  // The apostrophe is there on purpose: it is a quoting character in XPath and XML, and the name
  // has to reach the report unchanged, which the search through the blocks below confirms.
  const int16_t wall = StoreWall("O'Brien's wall", kBrickWall);
  // Inch-pound values as stored; metric by the exact factors (1 in = 25.4 mm,
  // 1 lb/ft³ = 16.0185 kg/m³, 1 BTU/lb-F = 4.1868 kJ/kg-K,
  // 1 hr-ft²-F/BTU = 0.17611 m²-K/W, 1 lb/ft² = 4.88243 kg/m²), each to the
  // digits the wall editor shows: a density to the kg/m³ as to the 0.1 lb/ft³.
  const std::vector<std::string> english = {"Face brick", "4.000", "120.0", "0.20", "0.444", "40.0"};
  // From the stored values: 4 × 25.4 = 101.6; 120 × 16.0185 = 1922.2, shown as 1922; 0.2 × 4.1868
  // = 0.837, as 0.84; 0.4444 × 0.17611 = 0.0783, as 0.078; 40 × 4.88243 = 195.30.
  const std::vector<std::string> metric = {"Face brick", "101.6", "1922", "0.84", "0.078", "195.3"};
  for (const char* unitSystem : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(unitSystem);
    // The unit system is a global read by the run, so it is set beforehand; the ReportProgram
    // destructor puts it back to ENGLISH for the next test.
    gstrUnits = unitSystem;
    Run(LibraryKind::Wall, {wall});
    ASSERT_TRUE(produced);
    ASSERT_EQ(Reports().size(), 1u);
    const auto rows = TableRows(Reports()[0]);
    // Properties, inside surface, two layers, outside surface and totals; row 2 is therefore the
    // face brick.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[2], gstrUnits == "ENGLISH" ? english : metric);
    // The layer table is the last table of the report, after the properties, hence the search from
    // the back. The six rows found above guarantee that there is a table to find.
    const auto& layers = *std::find_if(Reports()[0].Blocks.rbegin(), Reports()[0].Blocks.rend(),
                                       [](const auto& b) { return b.Type == Vrbex11::Block::Kind::Table; });
    EXPECT_EQ(layers.Grid.Columns[1].Label, gstrUnits == "ENGLISH" ? "Thickness (in)" : "Thickness (mm)");
    bool named = false;
    for (const auto& block : Reports()[0].Blocks) named |= block.Value == "O'Brien's wall";
    EXPECT_TRUE(named);
  }
}

TEST_F(LibraryInputReport, RoofNamesItsOwnColours) {
  // The same codes 0 and 2 as in the wall test, but a roof has texts of its own for them: 3570 and
  // 3551 instead of 3539 and 3541.
  const int16_t light = StoreRoof("Metal deck roof", kBrickWall, 0);
  const int16_t dark = StoreRoof("Built-up roof", kConcreteWall, 2);
  const auto sections = Run(LibraryKind::Roof, {light, dark});
  ASSERT_TRUE(produced);
  const auto values = Values(sections.at(0));
  EXPECT_EQ(values.at("RoofName1"), "Metal deck roof");
  EXPECT_EQ(values.at("OutsideSurfaceColor1"), Text(3570));
  EXPECT_EQ(values.at("OutsideSurfaceColor2"), Text(3551));
  EXPECT_EQ(values.at("Layers12"), "Heavyweight concrete");
}

TEST_F(LibraryInputReport, WindowDoorAndShadeItemsInTheirOrder) {
  struct Case {
    LibraryKind kind;
    int16_t element;
    std::vector<std::pair<std::string, std::string>> items;
  };
  // The elements are stored while this array is being filled, so all three are in their libraries
  // before the first run.
  const Case cases[] = {
      {LibraryKind::Window,
       StoreWindow("Double clear, 6 ft x 4 ft", 6, 4),
       {{"WindowName1", "Double clear, 6 ft x 4 ft"},
        {"Height1", "6"},
        {"Width1", "4"},
        {"OverallUValue1", "0.55"},
        {"OverallShadeCoefficient1", "0.62"}}},
      {LibraryKind::Door,
       StoreDoor("Glazed door", false),
       {{"DoorName1", "Glazed door"},
        {"GrossArea1", "21"},
        {"DoorUValue1", "0.4"},
        {"GlassArea1", "3.5"},
        {"GlassUValue1", "0.6"},
        {"GlassShadeCoefficient1", "0.7"},
        {"GlassShadeAllDay1", Text(3566)}}},
      {LibraryKind::Shade,
       StoreShade("Overhang and right fin"),
       {{"ShadeName1", "Overhang and right fin"},
        {"RevealDepth1", "4"},
        {"OverhangProjectionFromSurface1", "24"},
        {"OverhangHeightAboveWindow1", "6"},
        {"RHSideofWindow1", "12"},
        {"LHSideofWindow1", "10"},
        {"LeftFinProjectionFromSurface1", "0"},
        {"LeftFinHeightAboveWindow1", "0"},
        {"LeftFinDistFromEdgeOfWindow1", "0"},
        {"RightFinProjectionFromSurface1", "18"},
        {"RightFinHeightAboveWindow1", "3"},
        {"RightFinDistFromEdgeOfWindow1", "2"}}},
  };
  for (const Case& c : cases) {
    const auto sections = Run(c.kind, {c.element});
    ASSERT_TRUE(produced);
    ASSERT_EQ(sections.size(), 1u);
    // Compares the whole list, so an extra, missing or misplaced item fails. The shade's left fin
    // was not set when stored, and its items are still expected, with the value 0.
    EXPECT_EQ(Items(sections[0]), c.items);
  }
}

TEST_F(LibraryInputReport, WindowAndDoorSectionsHoldEightAndFive) {
  std::vector<int16_t> windows;
  // Nine windows, one more than a section holds, leave a single window for the second section.
  for (int i = 1; i <= 9; ++i) windows.push_back(StoreWindow("Window " + std::to_string(i), 5, 3));
  auto sections = Run(LibraryKind::Window, windows);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(Values(sections[1]).at("WindowName1"), "Window 9");
  EXPECT_FALSE(Values(sections[1]).count("WindowName2"));
  ASSERT_EQ(Reports().size(), 2u);
  EXPECT_EQ(Headings(Reports()[0]).size(), 8u);
  // The heading counts within the section while the name is the stored one: "Window 9" stands
  // under "Window 1".
  EXPECT_EQ(Headings(Reports()[1]), std::vector<std::string>{"Window 1"});

  std::vector<int16_t> doors;
  // Five doors have to stay together in one section. The first alone has shaded glass, which reads
  // as Text(3565), where the unshaded door of the test above gives Text(3566).
  for (int i = 1; i <= 5; ++i) doors.push_back(StoreDoor("Door " + std::to_string(i), i == 1));
  sections = Run(LibraryKind::Door, doors);
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(Values(sections[0]).at("GlassShadeAllDay1"), Text(3565));
  EXPECT_EQ(Headings(Reports()[0]).size(), 5u);
}

TEST_F(LibraryInputReport, ShadeValuesReadInEitherUnitSystem) {
  const int16_t shade = StoreShade("Overhang and right fin");
  // Inches as stored; whole millimetres at 25.4 mm to the inch, as the shade
  // editor shows them.
  for (const char* unitSystem : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(unitSystem);
    gstrUnits = unitSystem;
    Run(LibraryKind::Shade, {shade});
    ASSERT_EQ(Reports().size(), 1u);
    const auto rows = TableRows(Reports()[0]);
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::string> english = {"24.0", "6.0", "12.0", "10.0"};
    // Rounded to the nearest millimetre: 24 × 25.4 = 609.6 gives 610, 6 × 25.4 = 152.4 gives 152,
    // 12 × 25.4 = 304.8 gives 305, and 10 × 25.4 is 254. The row holds the overhang's projection,
    // its height above the window, then its right and left extensions.
    const std::vector<std::string> metric = {"610", "152", "305", "254"};
    EXPECT_EQ(rows[0], gstrUnits == "ENGLISH" ? english : metric);
  }
}

TEST_F(LibraryInputReport, RunStopsWithoutAReportWhenAnElementOrItsDefinitionIsMissing) {
  const int16_t wall = StoreWall("Brick cavity wall", kBrickWall);
  // No element is stored under 99. One missing element stops the whole run, although the wall
  // before it can be loaded.
  Run(LibraryKind::Wall, {wall, 99});
  EXPECT_FALSE(produced);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Text(3521));

  // A templates folder without the wall definition: the section cannot be written.
  TempDir program;
  fs::create_directories(program / "Reports" / "Templates");
  // The data template is supplied, so the wall's definition is what the run lacks, and the message
  // differs from the one for a missing element.
  fs::copy_file(ReportTemplatesPath() / "QRDTemplate.xml", program / "Reports" / "Templates" / "QRDTemplate.xml");
  // Changes the environment for this test alone, as the ReportProgram constructor assigns it
  // afresh for the next one. `program` has to outlive the run, since its folder goes with it.
  gReportEnvironment.ProgramFolder = program.path();
  Run(LibraryKind::Wall, {wall});
  EXPECT_FALSE(produced);
  // The shown messages add up over the runs of a test, so the second run's box is at index 1.
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, Text(3523));
}

TEST_F(LibraryInputReport, NoElementChosenMakesNothingAndSaysNothing) {
  // An empty choice is not an error: unlike a missing element, it ends the run without a message
  // box.
  Run(LibraryKind::Door, {});
  EXPECT_FALSE(produced);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
