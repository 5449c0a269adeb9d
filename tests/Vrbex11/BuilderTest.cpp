/*
 * Checks how report data and a report definition become a finished report. The data, a list of
 * named values, is written as XML by DataDocument or through ReportDataDocument, and MergeReport
 * fills the definition with it in one unit system. The builder does the same for queued reports
 * and saves the result as rich text or PDF: AddTag hands over the data, addreport names the
 * definition for that tag, and makereport produces what is queued. Further tests cover graph
 * drawings, the data document by itself and the escaping of rich text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <tuple>

#include "Plotvane11/Graph.h"
#include "Vrbex11/CRemoteInterface.h"
#include "Vrbex11/Merge.h"
#include "Vrbex11/PageLayout.h"
#include "Vrbex11/ReportData.h"
#include "Vrbex11/ReportFixture.h"
#include "Vrbex11/RtfWriter.h"
#include "Vrbex11/ViewerDevice.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"
#include "units/UnitConverter.h"

namespace {

using namespace zelkor::test;
using Vrbex11::CRemoteInterface;

// One section, three fields and one table give five blocks in this order. A unit is named by
// number or by name. The elevation has a picture of its own for metric values, while the table
// columns use one picture for both systems.
constexpr const char* kDefinition = R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="Sizing">
  <header><title label="Air System Sizing"/></header>
  <section name="Site"/>
  <field label="Elevation" units="19" format="#,##0" formatmetric="#,##0.0"><data>//DataElement1[@FullName='Elevation1']</data></field>
  <field label="Location"><data>//DataElement1[@FullName='City1']</data></field>
  <field label="Prepared for"><value>Owner's review</value></field>
  <table rows="3">
    <columns>
      <column label="Zone" width="3"/>
      <column label="Supply air" units="CFM_TO_LPS" format="#,##0" align="right" width="2"/>
      <column label="Design temperature" units="F_TO_C" format="##0.0" align="right" width="2"/>
    </columns>
    <row id="2"><cell><data>//DataElement1[@FullName='Zone1']</data></cell><cell><data>//DataElement1[@FullName='Airflow1']</data></cell><cell><data>//DataElement1[@FullName='Temp1']</data></cell></row>
    <row id="3"><cell><data>//DataElement1[@FullName='Zone2']</data></cell><cell><data>//DataElement1[@FullName='Airflow2']</data></cell><cell><data>//DataElement1[@FullName='Temp2']</data></cell></row>
  </table>
</report>
)";

// The name of the second zone holds characters that XML reserves, so it must be escaped on the way
// in and come out unchanged.
const std::vector<std::pair<std::string, std::string>> kItems = {
    {"Elevation1", "1000"}, {"City1", "Denver, CO"},   {"Zone1", "North offices"}, {"Airflow1", "2000"},
    {"Temp1", "75"},        {"Zone2", "Lab & <clean> room"}, {"Airflow2", "1500"}, {"Temp2", "68"},
};

// The items written as a report run writes them, the version after them.
Vrbex11::ReportDataDocument Written(const std::vector<std::pair<std::string, std::string>>& items) {
  Vrbex11::ReportDataDocument data;
  // The template supplies the nodes that are filled below. SetNodeText does not create a missing
  // node but raises an error, so the template has to be loaded first.
  EXPECT_TRUE(data.Load(ReportTemplatesDir() / "QRDTemplate.xml"));
  data.SetNodeText("//Product/Project", "Riverside Clinic");
  data.SetNodeText("//Product/PreparedBy", "J. Ortega");
  data.SetNodeAttribute("//Application", "AppName", "Zelkor");
  for (const auto& [name, value] : items) data.AddDataElement(value, name);
  data.SetNodeAttribute("//Application", "Version", "4.1");
  return data;
}

xml::DOMDocument Parsed(const std::string& text) {
  xml::DOMDocument d;
  // A parse failure is recorded with its reason, and the test then goes on with whatever the
  // document holds.
  EXPECT_TRUE(d.loadXML(text)) << d.parseError().reason;
  return d;
}

// Runs the merge alone, without builder or files. A new converter for each call keeps the unit
// system of one case from reaching the next.
Vrbex11::ReportContent Merged(const std::string& data, const std::string& definition, bool metric) {
  units::UnitConverter converter;
  converter.SetMetricFlag(metric ? units::kMetric : units::kEnglish);
  return Vrbex11::MergeReport(Parsed(data), Parsed(definition), {&converter, {}});
}

// Values converted with NIST SP 811 factors: 1 ft = 0.3048 m, 1 CFM = 0.4719474 L/s,
// t(°C) = (t(°F) - 32) / 1.8.
TEST(Merge, ShowsValuesInTheReportUnitSystemWithTheirUnitLabels) {
  struct Case {
    bool metric;
    const char* elevation;
    const char* airflowHeading;
    const char* airflow1;
    const char* airflow2;
    const char* temp1;
    const char* temp2;
  };
  // The metric figures are 1000 * 0.3048 = 304.8, 2000 * 0.4719474 = 943.9, 1500 * 0.4719474 =
  // 707.9, (75 - 32) / 1.8 = 23.89 and (68 - 32) / 1.8 = 20.0, each then rounded by its picture.
  for (const Case& c : {Case{false, "1,000 ft", "Supply air (CFM)", "2,000", "1,500", "75.0", "68.0"},
                        Case{true, "304.8 m", "Supply air (L/s)", "944", "708", "23.9", "20.0"}}) {
    SCOPED_TRACE(c.metric ? "metric" : "English");
    const auto report = Merged(DataDocument(kItems), kDefinition, c.metric);
    EXPECT_EQ(report.Title, "Air System Sizing");
    EXPECT_EQ(report.Project, "Riverside Clinic");
    EXPECT_EQ(report.PreparedBy, "J. Ortega");
    ASSERT_EQ(report.Blocks.size(), 5u);
    EXPECT_EQ(report.Blocks[0].Text, "Site");
    EXPECT_EQ(report.Blocks[1].Value, c.elevation);
    EXPECT_EQ(report.Blocks[2].Value, "Denver, CO");
    EXPECT_EQ(report.Blocks[3].Value, "Owner's review");
    const auto& grid = report.Blocks[4].Grid;
    // In a table the unit stands once in the column heading and the cells hold bare numbers, while
    // a field carries its unit next to the value.
    EXPECT_EQ(grid.Columns[1].Label, c.airflowHeading);
    EXPECT_EQ(grid.Columns[1].Alignment, Vrbex11::Align::Right);
    ASSERT_EQ(grid.Rows.size(), 2u);
    EXPECT_EQ(grid.Rows[0], (std::vector<std::string>{"North offices", c.airflow1, c.temp1}));
    EXPECT_EQ(grid.Rows[1], (std::vector<std::string>{"Lab & <clean> room", c.airflow2, c.temp2}));
  }
}

// City1 appears twice and the first one wins. A field whose value is text keeps its unit label,
// and the cells of items that are missing from the data stay empty.
TEST(Merge, TheFirstItemOfANameHoldsTheValueAndMissingOrTextValuesStandAsTheyAre) {
  const auto report = Merged(DataDocument({{"Elevation1", "n/a"}, {"City1", "Boulder"}, {"City1", "Later"}}),
                             kDefinition, true);
  EXPECT_EQ(report.Blocks[1].Value, "n/a m");  // text is not converted
  EXPECT_EQ(report.Blocks[2].Value, "Boulder");
  EXPECT_EQ(report.Blocks[4].Grid.Rows[0], (std::vector<std::string>{"", "", ""}));
}

// Report data read from a damaged project may hold values that are no
// finite numbers: each shows as a mark, in both unit systems.
TEST(Merge, ValuesThatAreNotFiniteShowAsAMark) {
  for (const bool metric : {false, true}) {
    const auto report =
        Merged(DataDocument({{"Elevation1", "nan"}, {"Zone1", "Lab"}, {"Airflow1", "inf"}, {"Temp1", "-inf"}}),
               kDefinition, metric);
    // The mark replaces only the number, so the field still shows its unit. The sign of -inf is
    // dropped.
    EXPECT_EQ(report.Blocks[1].Value, metric ? "- m" : "- ft");
    EXPECT_EQ(report.Blocks[4].Grid.Rows[0], (std::vector<std::string>{"Lab", "-", "-"}));
  }
}

// The least airflow a zone gets, 1 CFM, is 0.4719 L/s: a picture of whole
// litres would show it as 0 and one of tenths as 0.5. Marked showsmall, a
// number below 1 shows its first two digits; larger ones and 0 keep the
// picture, and so does a picture that already shows two digits.
TEST(Merge, ANumberBelowOneMarkedShowsmallShowsItsFirstTwoDigits) {
  // The four fields show the same number in four ways: whole numbers and tenths marked showsmall,
  // whole numbers without the mark, and a picture that has two decimals already. The last has no
  // unit, so its value is not converted.
  const std::string definition = R"(<report name="r">
    <field label="Whole" units="CFM_TO_LPS" format="#####0" showsmall="true"><data>//DataElement1[@FullName='A']</data></field>
    <field label="Tenths" units="CFM_TO_LPS" format="####0.0" showsmall="true"><data>//DataElement1[@FullName='B']</data></field>
    <field label="Plain" units="CFM_TO_LPS" format="#####0"><data>//DataElement1[@FullName='C']</data></field>
    <field label="Two decimals" format="0.00" showsmall="true"><data>//DataElement1[@FullName='D']</data></field>
  </report>)";
  struct Case {
    const char* value;
    bool metric;
    std::vector<std::string> shown;  // Whole, Tenths, Plain, Two decimals
  };
  // 1 CFM is 0.4719 L/s and shows as 0.47, and 0.1 CFM is 0.0472 and shows as 0.047, since leading
  // zeros do not count as digits. 3 CFM is 1.416 and keeps the pictures, as 1 and 1.4. In English
  // units the value 1 is not below 1, so it keeps them too.
  for (const Case& c : {Case{"1", true, {"0.47 L/s", "0.47 L/s", "0 L/s", "1.00"}},
                        Case{"1", false, {"1 CFM", "1.0 CFM", "1 CFM", "1.00"}},
                        Case{"0.1", true, {"0.047 L/s", "0.047 L/s", "0 L/s", "0.10"}},
                        Case{"0", true, {"0 L/s", "0.0 L/s", "0 L/s", "0.00"}},
                        Case{"3", true, {"1 L/s", "1.4 L/s", "1 L/s", "3.00"}}}) {
    SCOPED_TRACE(std::string(c.value) + (c.metric ? " metric" : " English"));
    const auto report =
        Merged(DataDocument({{"A", c.value}, {"B", c.value}, {"C", c.value}, {"D", c.value}}), definition, c.metric);
    ASSERT_EQ(report.Blocks.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(report.Blocks[k].Value, c.shown[k]) << report.Blocks[k].Text;
  }
}

TEST(Merge, RefusesADefinitionItCannotRead) {
  const std::string data = DataDocument(kItems);
  // In turn a wrong root element, an unknown kind of block, an unknown unit code and an unknown
  // alignment. The data is valid, so the error can only come from the definition.
  for (const char* bad : {"<notareport/>", "<report><chart/></report>",
                          "<report><field label='x' units='9999'><data>//x</data></field></report>",
                          "<report><table><columns><column align='justify'/></columns></table></report>"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(ErrorOf([&] { Merged(data, bad, false); }), vb::err::InvalidProcedureCall);
  }
}

// The builder's own unit codes and the converter's custom codes are one
// numbering: a definition naming a custom unit by the code the converter gave
// it gets that unit, however many custom units the process has defined, and
// the builder's stored codes keep their own units.
TEST(Merge, CustomUnitCodesNeverNameOneOfTheBuildersOwnUnits) {
  const std::string data = DataDocument({{"Elevation1", "10"}});
  // Builds a one-field definition around the code and returns what the field shows. There is no
  // picture, so the value appears with the digits it has.
  const auto label = [&](const std::string& code, bool metric) {
    const std::string definition = "<report><field label='x' units='" + code +
                                   "'><data>//DataElement1[@FullName='Elevation1']</data></field></report>";
    return Merged(data, definition, metric).Blocks.at(0).Value;
  };
  // The custom units are defined on this converter, while Merged uses a new one for each call. The
  // labels can only be right if converters share their custom units.
  units::UnitConverter converter;
  for (int n = 0; n < 20; ++n) {
    const std::string name = "numbering check " + std::to_string(n);
    // The factor 2.0 turns 10 into 20 in the metric system, so value and label both show which
    // unit was used.
    const int32_t code = converter.DefineCustomUnit(2.0, name, name + " (SI)");
    SCOPED_TRACE(code);
    // Each code is checked as soon as it is given. One definition alone would not show a clash
    // that begins some codes later.
    EXPECT_EQ(label(std::to_string(code), false), "10 " + name);
    EXPECT_EQ(label(std::to_string(code), true), "20 " + name + " (SI)");
  }
  // 10 * 0.4719474 = 4.71947 and 10 * 0.09290304 = 0.92903. The other four units have one label
  // and one value for both systems.
  for (const auto& [code, english, metric] : {std::tuple{"67", "10 CFM/person", "4.71947 L/s/person"},
                                              {"68", "10 W", "10 W"},
                                              {"70", "10 % of supply air", "10 % of supply air"},
                                              {"71", "10 ACH", "10 ACH"},
                                              {"72", "10 people", "10 people"},
                                              {"73", "10 ft²/person", "0.92903 m²/person"}}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(label(code, false), english);
    EXPECT_EQ(label(code, true), metric);
  }
}

// A table that lists items side by side: its first row may be the heading
// (the names of what the columns show, read from the data), and a cell may show
// its own unit, also one of the builder's units that are counted per person
// or keep their value in both unit systems. Factors of NIST SP 811:
// 1 ft² = 0.09290304 m², 1 CFM = 0.4719474 L/s.
TEST(Merge, ATableMayTakeItsHeadingFromItsFirstRowAndItsCellsMayShowTheirUnits) {
  // There is no columns element here. The three columns come from the cells of the first row,
  // which give the label, the width and the alignment, and that row is then left out of the body.
  constexpr const char* kSideBySide = R"(<report>
  <table cols="2" heading="firstrow">
    <row><cell width="3">Internal loads</cell><cell align="right"><data>//DataElement1[@FullName='ZoneName1']</data></cell><cell align="right"><data>//DataElement1[@FullName='ZoneName2']</data></cell></row>
    <row><cell>Lighting</cell><cell units="68" format="######0.0" showunit="true"><data>//DataElement1[@FullName='Light1']</data></cell><cell units="30" format="#0.00" showunit="true"><data>//DataElement1[@FullName='Light2']</data></cell></row>
    <row><cell>Occupancy</cell><cell units="72" format="######0.0" showunit="true"><data>//DataElement1[@FullName='People1']</data></cell><cell units="73" format="###0.00" showunit="true"><data>//DataElement1[@FullName='People2']</data></cell></row>
    <row><cell>Outdoor air</cell><cell units="67" format="#######0.0" showunit="true"><data>//DataElement1[@FullName='Air1']</data></cell><cell units="70" format="##0" showunit="true"><data>//DataElement1[@FullName='Air2']</data></cell></row>
    <row><cell>Floor area</cell><cell units="1" format="######0.0"><data>//DataElement1[@FullName='Area1']</data></cell><cell units="1" format="######0.0" showunit="true"><data>//DataElement1[@FullName='Area2']</data></cell></row>
  </table>
</report>)";
  const std::string data = DataDocument({{"ZoneName1", "Office"},
                                         {"ZoneName2", "Lab"},
                                         {"Light1", "1200"},
                                         {"Light2", "1.5"},
                                         {"People1", "12"},
                                         {"People2", "200"},
                                         {"Air1", "15"},
                                         {"Air2", "20"},
                                         {"Area1", "1000"},
                                         {"Area2", "-"}});
  struct Case {
    bool metric;
    std::vector<std::vector<std::string>> rows;
  };
  // Metric values are 1.5 / 0.09290304 = 16.15, 200 * 0.09290304 = 18.58, 15 * 0.4719474 = 7.1 and
  // 1000 * 0.09290304 = 92.9. The first floor area has no showunit and stays a bare number. The
  // second is the text "-", and such a cell gets no unit although it asks for one, unlike a field,
  // which shows "n/a m".
  for (const Case& c : {Case{false,
                             {{"Lighting", "1200.0 W", "1.50 W/ft²"},
                              {"Occupancy", "12.0 people", "200.00 ft²/person"},
                              {"Outdoor air", "15.0 CFM/person", "20 % of supply air"},
                              {"Floor area", "1000.0", "-"}}},
                        Case{true,
                             {{"Lighting", "1200.0 W", "16.15 W/m²"},
                              {"Occupancy", "12.0 people", "18.58 m²/person"},
                              {"Outdoor air", "7.1 L/s/person", "20 % of supply air"},
                              {"Floor area", "92.9", "-"}}}}) {
    SCOPED_TRACE(c.metric ? "metric" : "English");
    const auto report = Merged(data, kSideBySide, c.metric);
    ASSERT_EQ(report.Blocks.size(), 1u);
    const auto& grid = report.Blocks[0].Grid;
    ASSERT_EQ(grid.Columns.size(), 3u);
    EXPECT_EQ(grid.Columns[0].Label, "Internal loads");
    EXPECT_EQ(grid.Columns[1].Label, "Office");
    EXPECT_EQ(grid.Columns[2].Label, "Lab");
    EXPECT_EQ(grid.Columns[0].Width, 3);
    EXPECT_EQ(grid.Columns[2].Alignment, Vrbex11::Align::Right);
    EXPECT_EQ(grid.Rows, c.rows);
  }
}

// A builder set up as the report runs set it, with its files in `dir`.
struct BuilderRun {
  // The folder is declared before the builder, so it outlives the builder, which is given paths
  // inside it.
  TempDir dir;
  CRemoteInterface builder;

  // The unit system reaches the builder only through the options file. The definition lies in the
  // search folder, so reports can name it without a path.
  explicit BuilderRun(const std::string& action, const std::string& units = "ENGLISH") {
    WriteText(dir / "Sizing_qdf.xml", kDefinition);
    WriteOptions(dir / "Tolvar11" / "CODE" / "Options.xml", units);
    builder.SetSearchFolders({dir.path()});
    builder.SetOptionsFile(dir / "Tolvar11" / "CODE" / "Options.xml");
    builder.SetClientId("TEST");
    builder.SetAction(action);
    builder.SetCommand("runReport");
    builder.SetOutputType("RTF");
    builder.SetProject("Untitled");
    builder.SetProjectId(1);
  }
  // The tag must be added before a report can refer to it, as addreport refuses an unknown one.
  // Nothing is produced until makereport runs.
  void Queue(std::string tag = "Riverside Clinic") {
    builder.AddTag(tag, "QRD", "QRD", DataDocument(kItems));
    builder.addreport(tag, "QRD", "Input Report", "InputSummary", "Sizing_qdf.xml");
  }
};

TEST(Builder, SavesRichTextThatReadsBackWithTheTableCells) {
  BuilderRun run("Save");
  run.builder.SetOutputpath(run.dir.path().string());
  run.builder.Setoutputfile("sizing.rtf");
  run.Queue();
  run.builder.makereport("Untitled");
  // A finished run takes its reports out of the queue, so a second makereport would not repeat
  // them.
  EXPECT_EQ(run.builder.QueuedReports(), 0u);

  const std::string rtf = ReadText(run.dir / "sizing.rtf");
  EXPECT_TRUE(rtf.starts_with("{\\rtf1"));
  // The page header (which text converters leave out) names the report and the project.
  const std::string header = rtf.substr(rtf.find("{\\header"), 400);
  // Only 400 characters from the start of the header are searched, so a match further down in the
  // body cannot stand in for one in the header.
  EXPECT_NE(header.find("Air System Sizing"), std::string::npos) << header;
  EXPECT_NE(header.find("Riverside Clinic"), std::string::npos) << header;
  // Dated in English whatever the desktop's language (the run under de_DE
  // would otherwise read "Dezember").
  static const std::regex kEnglishDate(
      "(January|February|March|April|May|June|July|August|September|October|November|December) [0-3][0-9], "
      "20[0-9][0-9]");
  EXPECT_TRUE(std::regex_search(header, kEnglishDate)) << header;
  // The body is checked as plain text, because in the raw file a value may be split up by control
  // words.
  const std::string text = RtfText(run.dir / "sizing.rtf");
  for (const char* expected : {"Denver, CO", "1,000 ft", "North offices",
                               "2,000", "75.0", "Lab & <clean> room", "1,500", "Supply air (CFM)"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

// The output type stays "RTF" as BuilderRun sets it. The ending of the file name is what makes the
// builder write a PDF, and the viewer device is set for that run.
TEST(Builder, SavesPdfWhoseTextHoldsTheValuesInEitherUnitSystem) {
  for (const auto& [units, expected] :
       std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"ENGLISH", {"1,000 ft", "Supply air (CFM)", "2,000", "75.0"}},
           {"METRIC", {"304.8 m", "Supply air (L/s)", "944", "23.9", "20.0"}}}) {
    SCOPED_TRACE(units);
    BuilderRun run("Save", units);
    run.builder.SetOutputpath(run.dir.path().string());
    run.builder.Setoutputfile("sizing.pdf");
    run.builder.SetOutputDevice(std::make_shared<Vrbex11::ViewerDevice>());
    run.Queue();
    run.builder.makereport("Untitled");
    const std::string text = PdfText(run.dir / "sizing.pdf");
    for (const auto& e : expected) EXPECT_NE(text.find(e), std::string::npos) << e << "\n" << text;
    // The total number of pages is part of the text, so it has to be known before the first page
    // is written.
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos);
  }
}

// Data can be handed over as XML text or as a document filled by calls, and a definition as a file
// or already parsed. Both ways must give the same data text and the same rich text, byte for byte.
TEST(Builder, ReportsHandedOverAsRunsWriteThemReadAsThoseHandedOverAsFiles) {
  auto items = kItems;
  items[1].second = "   ";  // blanks alone are no value, however the data comes
  const auto produce = [&](bool inMemory) {
    BuilderRun run("Save");
    run.builder.SetOutputpath(run.dir.path().string());
    run.builder.Setoutputfile("sizing.rtf");
    std::string tag = "Riverside Clinic";
    if (inMemory) {
      run.builder.AddTag(tag, "QRD", "QRD", Written(items));
      // No file of this name exists in the folder, so the run can only succeed with the definition
      // handed over here.
      run.builder.AddDefinition("Kept_qdf.xml", std::make_shared<const xml::DOMDocument>(Parsed(kDefinition)));
      run.builder.addreport(tag, "QRD", "Input Report", "InputSummary", "Kept_qdf.xml");
    } else {
      run.builder.AddTag(tag, "QRD", "QRD", DataDocument(items));
      run.builder.addreport(tag, "QRD", "Input Report", "InputSummary", "Sizing_qdf.xml");
    }
    run.builder.makereport("Untitled");
    // LastData returns the tag with the data as XML text, also when the data came as a document.
    EXPECT_EQ(run.builder.LastData(), (std::vector<std::pair<std::string, std::string>>{{tag, DataDocument(items)}}));
    return ReadText(run.dir / "sizing.rtf");
  };
  const std::string fromFiles = produce(false);
  EXPECT_EQ(produce(true), fromFiles);
  // Two empty reports would be equal as well, so this makes sure that the table is really there.
  EXPECT_NE(fromFiles.find("North offices"), std::string::npos);
  // The city of three blanks must not reach the file. With the blanks shown as a value, this
  // search would find them.
  EXPECT_EQ(fromFiles.find("   "), std::string::npos);
}

// The builder reports wrong use by an error number instead of producing an empty report. Misuse
// gives InvalidProcedureCall, a definition that cannot be found gives FileNotFound.
TEST(Builder, RefusesRunsItCannotProduce) {
  const std::vector<std::pair<std::string, std::function<void(BuilderRun&)>>> cases = {
      {"report of a tag never added",
       [](BuilderRun& r) {
         std::string tag = "x";
         r.builder.addreport(tag, "QRD", "Input Report", "InputSummary", "Sizing_qdf.xml");
       }},
      {"nothing queued", [](BuilderRun& r) { r.builder.makereport("Untitled"); }},
      {"save without a file name", [](BuilderRun& r) { r.builder.SetAction("Save"); r.Queue(); r.builder.makereport("Untitled"); }},
      {"preview without a viewer", [](BuilderRun& r) { r.builder.SetOutputDevice(nullptr); r.Queue(); r.builder.makereport("Untitled"); }},
      {"unknown action", [](BuilderRun& r) { r.builder.SetAction("Fax"); r.Queue(); r.builder.makereport("Untitled"); }},
      {"definition not named",
       [](BuilderRun& r) {
         std::string tag = "t";
         r.builder.AddTag(tag, "QRD", "QRD", DataDocument(kItems));
         r.builder.addreport(tag, "QRD", "Input Report", "InputSummary", "");
         r.builder.makereport("Untitled");
       }},
  };
  for (const auto& [what, run] : cases) {
    SCOPED_TRACE(what);
    // Each case gets a new builder, so neither the queue nor a changed action carries over. The
    // action starts as "Preview" and the cases change it where they need to.
    BuilderRun r("Preview");
    EXPECT_EQ(ErrorOf([&] { run(r); }), vb::err::InvalidProcedureCall);
  }
  BuilderRun missing("Save");
  // A definition named with other letter case is the same file.
  missing.builder.SetOutputpath(missing.dir.path().string());
  missing.builder.Setoutputfile("x.rtf");
  std::string upper = "u";
  missing.builder.AddTag(upper, "QRD", "QRD", DataDocument(kItems));
  missing.builder.addreport(upper, "QRD", "Input Report", "InputSummary", "SIZING_QDF.XML");
  missing.builder.makereport("Untitled");
  EXPECT_NE(ReadText(missing.dir / "x.rtf").find("North offices"), std::string::npos);

  missing.builder.Setoutputfile("x.rtf");
  std::string tag = "t";
  missing.builder.AddTag(tag, "QRD", "QRD", DataDocument(kItems));
  missing.builder.addreport(tag, "QRD", "Input Report", "InputSummary", "Gone_qdf.xml");
  // addreport takes the name without looking for the file. The missing definition comes to light
  // only when makereport needs it.
  EXPECT_EQ(ErrorOf([&] { missing.builder.makereport("Untitled"); }), vb::err::FileNotFound);
}

// A definition may name a picture by its metafile name although the drawing exists as SVG. The
// builder finds Chart.svg for Chart.wmf, and the rich text gets it as an embedded PNG, so the
// saved file does not depend on the drawing.
TEST(Builder, PicturesNamedAsMetafilesFindTheirDrawingAndGoIntoTheRichText) {
  BuilderRun run("Save");
  run.builder.SetOutputDevice(std::make_shared<Vrbex11::ViewerDevice>());
  WriteText(run.dir / "Chart.svg",
            Plotvane11::GraphSvg(Plotvane11::ReadGraph(Parsed(
                "<root><property name='MainTitle'>Supply air by hour</property>"
                "<property name='XAxisLabel'>Hour</property><property name='YAxisLabel'>Supply air (CFM)</property>"
                "<property name='SubsetColors' id='0'>FF0000</property><data><xdata>"
                "<point row='0' col='0'>1</point><point row='0' col='1'>12</point><point row='0' col='2'>24</point>"
                "</xdata><ydata><point row='0' col='0'>800</point><point row='0' col='1'>2000</point>"
                "<point row='0' col='2'>900</point></ydata></data></root>"))));
  WriteText(run.dir / "Chart_qdf.xml",
            "<report><header><title label='Hourly Loads'/></header><image width='468' height='351'>Chart.wmf</image></report>");
  std::string tag = "t";
  // The report shows only a picture, so its data has no items. The tag is still needed, since a
  // report must belong to one.
  run.builder.AddTag(tag, "QRD", "QRD", DataDocument({}));
  run.builder.addreport(tag, "QRD", "Output Report", "InputSummary", "Chart_qdf.xml");
  run.builder.SetOutputpath(run.dir.path().string());
  run.builder.Setoutputfile("chart.rtf");
  run.builder.makereport("Untitled");
  // The block holds the full path of the file that was found, not the name in the definition.
  EXPECT_EQ(run.builder.LastBatch().Reports[0].Blocks[0].Image, run.dir / "Chart.svg");
  EXPECT_NE(ReadText(run.dir / "chart.rtf").find("\\pngblip"), std::string::npos);
  // The same batch is laid out as pages, to see that the picture takes its place on a single page
  // and is not dropped or moved to a second one.
  const auto pages = Vrbex11::LayOut(run.builder.LastBatch());
  ASSERT_EQ(pages.Pages.size(), 1u);
  ASSERT_EQ(pages.Pages[0].Images.size(), 1u);
  // Saves the page as an image to look at. The result of save is not checked.
  Vrbex11::PageImage(pages.Pages[0], 1.5).save(QStringLiteral(ZELKOR_SCREENSHOT_DIR "/ReportWithGraph.png"));
}

TEST(Builder, ExecuteDrawsTheGraphOfAJobIntoTheDrawingsFolder) {
  TempDir dir;
  // The job names this folder as its output path, so it is made before Execute runs.
  std::filesystem::create_directories(dir / "Drawings");
  WriteText(dir / "Weather_Dwg_gdf.xml",
            "<root><property name='MainTitle'>Design day</property><data><xdata>"
            "<point row='0' col='0'>1</point><point row='0' col='1'>2</point></xdata><ydata>"
            "<point row='0' col='0'>70</point><point row='0' col='1'>75</point></ydata></data></root>");
  // The job gives folder and file name separately, both for the drawing and for its definition.
  const std::string job = "<Graph><OutputPath>" + (dir / "Drawings").string() + "</OutputPath><OutputFile>Temp.wmf</OutputFile>"
                          "<GdfPath>" + dir.path().string() + "</GdfPath><GraphDefFile>Weather_Dwg_gdf.xml</GraphDefFile></Graph>";
  CRemoteInterface builder;
  std::string result;
  builder.Execute(job, result);
  // The job asks for Temp.wmf, but the drawing is written as SVG. A caller has to use the path
  // returned in result rather than the name it asked for.
  EXPECT_EQ(result, (dir / "Drawings" / "Temp.svg").string());
  EXPECT_TRUE(std::filesystem::exists(dir / "Drawings" / "Temp.svg"));
}

}  // namespace

namespace {

// Each call appends an element, but the value goes to the first element of that name. After these
// four calls the first WallName1 holds "second" and the third element, also WallName1, is empty.
// Readers take the first item of a name, so they get the latest value.
TEST(ReportData, AValueGoesToTheFirstItemOfItsNameWhateverItsQuotes) {
  Vrbex11::ReportDataDocument data;
  ASSERT_TRUE(data.Load(zelkor::test::ReportTemplatesDir() / "QRDTemplate.xml"));
  data.AddDataElement("12 in", "WallName1");
  // A name with both kinds of quotes cannot be written as one XPath 1.0 string literal, so a
  // lookup that pasted the name into a path would fail here.
  data.AddDataElement("first", "O'Brien's \"lab\"");
  data.AddDataElement("second", "WallName1");
  data.AddDataElement("", "Empty1");
  xml::NodeList items = data.Document().selectNodes("//TAG/DataElement1");
  ASSERT_EQ(items.length(), 4);
  EXPECT_EQ(items.item(0).text(), "second");  // the later value lands in the first element
  EXPECT_EQ(items.item(1).text(), "first");
  EXPECT_EQ(*items.item(1).getAttribute("FullName"), "O'Brien's \"lab\"");
  // An element without a value has no child at all, not an empty text node. This holds for the
  // repeated name and for the empty value.
  EXPECT_FALSE(items.item(2).hasChildNodes());
  EXPECT_FALSE(items.item(3).hasChildNodes());

  data.SetNodeAttribute("//Application", "Version", "4.1");
  EXPECT_EQ(*data.Document().selectSingleNode("//Application").getAttribute("Version"), "4.1");
  EXPECT_EQ(zelkor::test::ErrorOf([&] { data.SetNodeText("//Missing", "x"); }), vb::err::ObjectVariableNotSet);

  zelkor::test::TempDir dir;
  zelkor::test::WriteText(dir / "NoTag.xml", "<ReportData/>");
  // Loading again replaces the earlier document. This one is valid XML without a TAG node, so Load
  // succeeds and only adding a value fails, with no element left behind.
  ASSERT_TRUE(data.Load(dir / "NoTag.xml"));
  EXPECT_EQ(zelkor::test::ErrorOf([&] { data.AddDataElement("1", "A1"); }), vb::err::ObjectVariableNotSet);
  EXPECT_EQ(data.Document().selectNodes("//DataElement1").length(), 0);
}

// Values are read back by name and by path before and after the document is
// asked for, and the same way: a path that could find them, or a node that
// holds them, sees every value written.
TEST(ReportData, ValuesReadBackAsTheDocumentHoldsThem) {
  // The data holds Zone1 twice and one value of blanks. The text of TAG joins its elements in
  // order, "South" + "" + "   ", and last() picks the third element. The path to FullName gives
  // the first attribute found, and a path that finds nothing gives an empty text.
  const std::vector<std::pair<std::string, std::string>> paths = {
      {"//Product/Project", "Riverside Clinic"},
      {"//Application/@Version", "4.1"},
      {"//Missing", ""},
      {"//TAG", "South   "},
      {"/ReportData/TAG", "South   "},
      {"//DataElement1[@FullName='Blank1']", "   "},
      {"//TAG/DataElement1[last()]", "   "},
      {"//@FullName", "Zone1"},
  };
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "after the document was asked for" : "before");
    for (const auto& [path, text] : paths) {
      // The data is written anew for each path. Otherwise the first path that needs the document
      // would already have changed the state for the next one, and the "before" pass would test
      // only its first entry.
      Vrbex11::ReportDataDocument data = Written({{"Zone1", "North"}, {"Zone1", "South"}, {"Blank1", "   "}});
      if (asked) static_cast<void>(data.Document());
      EXPECT_EQ(data.Text(path), text) << path;
      EXPECT_TRUE(data.Has("Zone1"));
      EXPECT_FALSE(data.Has("Zone2"));
      EXPECT_EQ(data.Value("Zone1"), "South");
      // The data keeps blanks as they are. That they count as no value is decided later, when the
      // report is produced.
      EXPECT_EQ(data.Value("Blank1"), "   ");
      EXPECT_EQ(data.Value("Zone2"), "");
      EXPECT_EQ(data.Document().selectNodes("//TAG/DataElement1").length(), 3) << path;
    }
  }
}

// Once the document has been asked for, later values must go into it as well: an existing name
// gets its new value in its first element, and a new name is appended.
TEST(ReportData, AValueWrittenAfterTheDocumentWasAskedForJoinsIt) {
  Vrbex11::ReportDataDocument data = Written({{"Zone1", "North"}});
  static_cast<void>(data.Document());
  data.AddDataElement("South", "Zone1");
  data.AddDataElement("East", "Zone2");
  EXPECT_EQ(data.Value("Zone1"), "South");
  EXPECT_EQ(data.Value("Zone2"), "East");
  EXPECT_EQ(data.Text("//TAG"), "SouthEast");
  // The second Zone1 stays in the document as an empty element, so the data holds three items for
  // two names. The text is the same as if the items had been written as XML directly.
  EXPECT_EQ(data.Document().xml(), zelkor::test::DataDocument({{"Zone1", "South"}, {"Zone1", ""}, {"Zone2", "East"}}));
}

}  // namespace

namespace {

TEST(RichText, ControlCharactersOfTheFormatAreWrittenAsText) {
  Vrbex11::ReportBatch batch;
  Vrbex11::ReportContent report;
  report.Title = "Escapes";
  Vrbex11::Block paragraph;
  // Backslash and braces are control characters in rich text. The line feed is joined on as an
  // ordinary literal, because inside the raw string \n would remain two characters.
  paragraph.Text = R"(Path C:\Projects\{North} wing; line one)" "\n" "line two";
  report.Blocks = {paragraph};
  batch.Reports = {report};
  zelkor::test::TempDir dir;
  Vrbex11::WriteRtf(batch, dir / "escapes.rtf");
  const std::string text = zelkor::test::RtfText(dir / "escapes.rtf");
  EXPECT_NE(text.find(R"(Path C:\Projects\{North} wing; line one)"), std::string::npos) << text;
  EXPECT_NE(text.find("line two"), std::string::npos);
  // Characters beyond ASCII are written as Unicode escapes with a fallback.
  batch.Reports[0].Blocks[0].Text = "25 \xC2\xB0" "F, 50 m\xC2\xB3";
  const std::string rtf = Vrbex11::RtfText(batch);
  EXPECT_NE(rtf.find("25 \\u176?F, 50 m\\u179?"), std::string::npos);
}

}  // namespace
