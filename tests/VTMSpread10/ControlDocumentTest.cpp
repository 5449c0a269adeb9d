// The control document's grammar: what the built-in definition refuses and
// accepts, and what a refused load leaves behind.
#include <QComboBox>
#include <QTreeWidget>
#include <fstream>

#include "GridFixture.h"
#include "VTMSpread10/ControlDocument.h"
#include "support/TempDir.h"

namespace VTMSpread10 {
namespace {

using zelkor::test::DocRow;
using zelkor::test::MakeDocument;

std::string Small() { return MakeDocument("ENGLISH", {{R"(ControlType="TextBox")", {"a"}}}, 2); }

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ControlDocument, DefinitionIsTheFiftySevenLinesEachEndedByCarriageReturnAndLineFeed) {
  const std::string& dtd = DocumentTypeDefinition();
  size_t lines = 0;
  for (size_t at = dtd.find("\r\n"); at != std::string::npos; at = dtd.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 57u);
  EXPECT_EQ(dtd.substr(0, 17), "<!DOCTYPE xml [\r\n");
  EXPECT_NE(dtd.find("<!ATTLIST xml  MeasurementUnit (ENGLISH|METRIC) #REQUIRED>\r\n"), std::string::npos);
  EXPECT_EQ(dtd.substr(dtd.size() - 4), "]>\r\n");
}

struct Refused {
  const char* what;
  std::string text;
  std::string line;  // what the message's source line shows
};

TEST(ControlDocument, RefusesWhatBreaksTheGrammarWithTheReasonAndTheSourceLine) {
  const std::string base = Small();
  const std::vector<Refused> cases = {
      {"an XML declaration", "<?xml version=\"1.0\"?>\n" + base, "<?xml"},
      {"a type declaration of its own", "<!DOCTYPE xml []>\n" + base, "<!DOCTYPE"},
      {"an empty custom unit list",
       Replace(base, "<TreeStructure>", "<UnitDropCustomUnits></UnitDropCustomUnits><TreeStructure>"), "<xml"},
      {"a key starting with a digit", Replace(base, "KeyValue=\"S1\"", "KeyValue=\"1S\""), "<xml"},
      {"a filter other than 0 or 1", Replace(base, "Filter=\"1\"", "Filter=\"2\""), "<xml"},
      {"an unknown editor", Replace(base, "ControlType=\"TextBox\"", "ControlType=\"Grid\""), "<xml"},
      {"an unknown unit system", Replace(base, "MeasurementUnit=\"ENGLISH\"", "MeasurementUnit=\"SI\""), "<xml"},
      {"a top node without value key", Replace(base, "GridValueKey=\"V1\" Filter", "Filter"), "<xml"},
      {"an undeclared attribute", Replace(base, "<CellValue ", "<CellValue Colour=\"red\" "), "<xml"},
      {"a cell without its valid mark", Replace(base, "Valid=\"1\" ", ""), "<xml"},
      {"not well formed", base.substr(0, base.size() - 6), "<xml"},
  };
  for (const Refused& c : cases) {
    const Validation result = ValidateXML(c.text);
    EXPECT_FALSE(result.ok) << c.what;
    const size_t split = result.message.find("\r\n");
    ASSERT_NE(split, std::string::npos) << c.what << ": " << result.message;
    EXPECT_GT(split, 0u) << c.what << ": the parser's reason comes first";
    EXPECT_EQ(result.message.substr(split + 2, c.line.size()), c.line) << c.what << ": " << result.message;
  }
  EXPECT_EQ(ValidateXML("").message, "Invalid XML");
}

TEST(ControlDocument, TwoNodesWithOneKeyAreRefused) {
  const std::string twice = MakeDocument("ENGLISH", {{R"(ControlType="TextBox")", {"a"}}}, 1, 2);
  EXPECT_TRUE(ValidateXML(twice).ok);
  EXPECT_FALSE(ValidateXML(Replace(twice, "KeyValue=\"S2\"", "KeyValue=\"S1\"")).ok);
}

TEST(ControlDocument, AcceptsOptionalPartsLeftOut) {
  const std::string base = Small();
  const std::string child =
      Replace(base, "FilterCaption=\"Floor\"/>",
              "FilterCaption=\"Floor\"><Cnode Name=\"c\" KeyValue=\"C1\" GridHeaderKey=\"H\" Filter=\"0\"/></Pnode>");
  EXPECT_TRUE(ValidateXML(child).ok) << "a child node without value key";
  const std::string unitLists =
      Replace(base, "<TreeStructure>", zelkor::test::kWattUnits + zelkor::test::kWattUnits + "<TreeStructure>");
  EXPECT_TRUE(ValidateXML(unitLists).ok) << "two custom unit lists";
}

class LoadRefusal : public zelkor::test::GridTest {};

TEST_F(LoadRefusal, ABrokenDocumentIsToldWithItsLineAndLeavesNothingShown) {
  ASSERT_TRUE(control.LoadXML(Small()));
  EXPECT_FALSE(control.LoadXML(Replace(Small(), "Filter=\"1\"", "Filter=\"yes\"")));
  ASSERT_EQ(told.criticals.size(), 1);
  EXPECT_TRUE(told.criticals[0].contains("\r\n<xml MeasurementUnit=\"ENGLISH\">")) << told.criticals[0].toStdString();
  EXPECT_EQ(Child<QTreeWidget>("treTreeView")->topLevelItemCount(), 0);
  EXPECT_FALSE(grid().isEnabled());
  EXPECT_FALSE(control.LoadXML("<xml"));
  EXPECT_EQ(told.criticals.back(), "Invalid XML");
}

TEST_F(LoadRefusal, AMissingFileAndASecondUseOfACustomUnitKey) {
  EXPECT_FALSE(control.Load("/nonexistent/grid.xml"));
  EXPECT_EQ(told.criticals.back(), "XML file not found");
  const std::string clash = R"(<UnitDropCustomUnits><CustomUnit EUnit="cfm_to_lps" MUnit="x" EToMFactor="1"/>)"
                            R"(</UnitDropCustomUnits>)";
  EXPECT_FALSE(control.LoadXML(MakeDocument("ENGLISH", {{R"(ControlType="TextBox")", {"a"}}}, 1, 1, {}, clash)));
  EXPECT_EQ(told.criticals.back(), "Error in reading custom units.");
}

// A document whose one header set has `columns` column headers (the title
// column among them) and `rows` row headers, with `values` value columns of
// one cell each.
std::string HeadersOnly(int columns, int rows, int values) {
  std::string text =
      R"(<xml MeasurementUnit="ENGLISH"><TreeStructure><Pnode Name="All" KeyValue="A" GridHeaderKey="H" )"
      R"(GridValueKey="V" Filter="0"/></TreeStructure><GridStructure><GridHeaders><GridHeader Key="H"><ColumnHeaders>)";
  for (int c = 0; c < columns; ++c) text += R"(<ColumnHeader HName="c"/>)";
  text += "</ColumnHeaders><RowHeaders>";
  for (int r = 0; r < rows; ++r) text += R"(<RowHeader HName="r" ControlType="TextBox"/>)";
  text += "</RowHeaders></GridHeader></GridHeaders><GridValues>";
  for (int v = 0; v < values; ++v)
    text += R"(<GridValue><CellValues GridValueKey="V"><CellValue Enabled="1" Valid="1" )"
            R"(ApplicationValidation="0">x</CellValue></CellValues></GridValue>)";
  return text + "</GridValues></GridStructure></xml>";
}

// A grid beyond the control's limits is refused before any of it is made.
TEST_F(LoadRefusal, AGridBeyondTheLimitsIsRefusedWithTheLimits) {
  const struct {
    int columns, rows, values;
  } beyond[] = {
      {kMaxGridColumns + 1, 1, 1},  // too many columns
      {2, kMaxGridRows, 1},         // too many rows with the title row
      {2, 1, kMaxGridColumns + 1},  // too many value columns
      {1001, 999, 1},               // 1,001,000 cells
  };
  for (const auto& grid : beyond) {
    SCOPED_TRACE(std::to_string(grid.columns) + " x " + std::to_string(grid.rows));
    EXPECT_FALSE(control.LoadXML(HeadersOnly(grid.columns, grid.rows, grid.values)));
    ASSERT_FALSE(told.criticals.isEmpty());
    EXPECT_EQ(told.criticals.back().toStdString(),
              "The grid is larger than the control can show: at most 5000 columns, 2000 rows and 1000000 cells in a "
              "section.");
    EXPECT_EQ(Child<QTreeWidget>("treTreeView")->topLevelItemCount(), 0);
    EXPECT_EQ(control.Grid().Cols(), 0);
  }
  EXPECT_TRUE(control.LoadXML(HeadersOnly(501, 113, 500))) << "500 spaces of the widest section";
}

// The limits are counted as the text or file is read, before any of it is
// parsed: a grid beyond them is refused with the limits even where the rest
// of its document is broken, and a cell longer than any editor lets anyone
// type (counted in characters, not bytes) is refused with its own reason.
TEST_F(LoadRefusal, LimitsAreCountedBeforeTheDocumentIsParsedFromATextOrAFile) {
  const std::string limits =
      "The grid is larger than the control can show: at most 5000 columns, 2000 rows and 1000000 cells in a section.";
  const std::string cell = "A cell of the grid holds more text than the control can show: at most 32767 characters.";
  const std::string beyond = HeadersOnly(1001, 999, 1);
  const auto withCell = [](const std::string& text) {
    return Replace(Small(), ">a</CellValue>", ">" + text + "</CellValue>");
  };
  std::string accented;
  for (long c = 0; c < kMaxCellCharacters; ++c) accented += "\xC3\xA9";
  const struct {
    const char* what;
    std::string document;
    std::string told;  // empty: shown
  } cases[] = {
      {"beyond the limits and broken after them", beyond.substr(0, beyond.size() - 20), limits},
      {"a cell one character too long", withCell(std::string(kMaxCellCharacters + 1, 'x')), cell},
      {"a cell at the longest, in two-byte characters", withCell(accented), ""},
  };
  zelkor::test::TempDir dir;
  for (const auto& c : cases) {
    std::ofstream(dir / "grid.xml", std::ios::binary) << c.document;
    for (const bool fromFile : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (fromFile ? " from a file" : " from a text"));
      told.criticals.clear();
      const bool shown = fromFile ? control.Load(dir / "grid.xml") : control.LoadXML(c.document);
      EXPECT_EQ(shown, c.told.empty());
      EXPECT_EQ(told.criticals.isEmpty() ? std::string() : told.criticals.back().toStdString(), c.told);
    }
  }
}

}  // namespace
}  // namespace VTMSpread10
