// The control document's grammar: what the built-in definition refuses and
// accepts, and what a refused load leaves behind.
#include <QComboBox>
#include <QTreeWidget>
#include <fstream>
#include <new>

#include "GridFixture.h"
#include "VTMSpread10/ControlDocument.h"
#include "support/TempDir.h"
#include "vb/StepHook.h"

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

// Counts the documents parsed whole while it lives.
class ParseCount {
 public:
  ParseCount() {
    vb::SetStepHook([this](std::string_view step) {
      if (step == "XML parse") ++parses;
    });
  }
  ~ParseCount() { vb::SetStepHook({}); }
  ParseCount(const ParseCount&) = delete;
  ParseCount& operator=(const ParseCount&) = delete;
  int parses = 0;
};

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

// The host writes its document on one line: a refusal quotes a part of it
// around the fault, where the parser found it, not the whole document, from
// the text or from a file. A file that is not XML at all is refused by its
// count, which reads it ahead of the parse, with the library's reason alone.
TEST(ControlDocument, RefusalOfALongLineQuotesAPartOfIt) {
  std::vector<DocRow> rows;
  for (int r = 0; r < 200; ++r) rows.push_back({R"(ControlType="TextBox")", {"a"}});
  const std::string document = MakeDocument("ENGLISH", rows, 200);
  ASSERT_GT(document.size(), 100'000u);
  const std::string twice = R"(<CellValue Colour="red" Colour="red" )";
  struct Case {
    const char* what;
    std::string text;
    std::string shown;      // what the quote shows
    std::string fileShown;  // what the refusal of the text from a file shows
  };
  const std::vector<Case> cases = {
      {"not well formed", Replace(document, "<CellValue ", twice), twice, "Attribute Colour redefined"},
      {"not valid", Replace(document, "<CellValue ", R"(<CellValue Colour="red" )"), R"(<CellValue Colour="red" )",
       R"(<CellValue Colour="red" )"},
  };
  zelkor::test::TempDir dir;
  for (const Case& c : cases) {
    std::ofstream(dir / "grid.xml", std::ios::binary | std::ios::trunc) << c.text;
    for (const bool fromFile : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (fromFile ? " from a file" : ""));
      xml::DOMDocument parsed;
      std::string message;
      if (fromFile) {
        const CountedLoad loaded = LoadCountedFile(parsed, dir / "grid.xml");
        EXPECT_FALSE(loaded.validation.ok);
        message = loaded.check.wellFormed ? loaded.validation.message : loaded.check.reason;
      } else {
        const Validation result = LoadValidated(parsed, c.text);
        EXPECT_FALSE(result.ok);
        message = result.message;
      }
      EXPECT_LT(message.size(), 1200u);
      EXPECT_NE(message.find(fromFile ? c.fileShown : c.shown), std::string::npos) << message;
    }
  }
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

class LoadRefusal : public zelkor::test::GridTest {
 protected:
  // Loads `document` from a text or from a file; the number of parses it
  // took. A text is counted before its parse; a file as its one parse reads
  // it, the parse handed nothing the count refuses, so that a file refused
  // by its count still took its parse's start.
  int LoadCountingParses(const std::string& document, bool fromFile, bool& shown) {
    std::ofstream(dir / "grid.xml", std::ios::binary | std::ios::trunc) << document;
    ParseCount count;
    shown = fromFile ? control.Load(dir / "grid.xml") : control.LoadXML(document);
    return count.parses;
  }
  zelkor::test::TempDir dir;
};

// Each document is parsed once, and one that is not XML at all not even
// once: what the count before the parse learnt of it chooses its message.
TEST_F(LoadRefusal, ABrokenDocumentIsToldWithItsLineAndLeavesNothingShown) {
  bool shown = false;
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "from a file" : "from a text");
    told.criticals.clear();
    EXPECT_EQ(LoadCountingParses(Small(), fromFile, shown), 1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(LoadCountingParses(Replace(Small(), "Filter=\"1\"", "Filter=\"yes\""), fromFile, shown), 1);
    EXPECT_FALSE(shown);
    ASSERT_EQ(told.criticals.size(), 1);
    EXPECT_TRUE(told.criticals[0].contains("\r\n<xml MeasurementUnit=\"ENGLISH\">")) << told.criticals[0].toStdString();
    EXPECT_EQ(Child<QTreeWidget>("treTreeView")->topLevelItemCount(), 0);
    EXPECT_FALSE(grid().isEnabled());
    // Fault mended: the grid before stayed drawn, greyed, beside the empty tree.
    EXPECT_EQ(grid().Rows(), 0);
    EXPECT_EQ(grid().Cols(), 0);
    EXPECT_EQ(LoadCountingParses("<xml", fromFile, shown), fromFile ? 1 : 0);
    EXPECT_FALSE(shown);
    // A file that is not XML is told with the XML library's reason.
    EXPECT_EQ(told.criticals.back().toStdString(),
              fromFile ? "Couldn't find end of Start Tag xml" : "Invalid XML");
  }
}

// Fault mended: a file of no bytes, or of no element (a declaration, a
// comment), was refused with "Extra content at the end of the document",
// what the library's reader of pieces says of any document that ends before
// its first element. It is told as empty, as the parse of a text tells it.
TEST_F(LoadRefusal, AFileWithoutAnElementIsToldAsEmpty) {
  for (const char* text : {"", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", "<!-- no grid -->"}) {
    SCOPED_TRACE(text);
    bool shown = true;
    LoadCountingParses(text, true, shown);
    EXPECT_FALSE(shown);
    ASSERT_FALSE(told.criticals.isEmpty());
    EXPECT_EQ(told.criticals.back().toStdString(), "Document is empty");
  }
}

TEST_F(LoadRefusal, AMissingFileAndASecondUseOfACustomUnitKey) {
  EXPECT_FALSE(control.Load("/nonexistent/grid.xml"));
  EXPECT_EQ(told.criticals.back(), "XML file not found");
  const std::string clash = R"(<UnitDropCustomUnits><CustomUnit EUnit="cfm_to_lps" MUnit="x" EToMFactor="1"/>)"
                            R"(</UnitDropCustomUnits>)";
  EXPECT_FALSE(control.LoadXML(MakeDocument("ENGLISH", {{R"(ControlType="TextBox")", {"a"}}}, 1, 1, {}, clash)));
  EXPECT_EQ(told.criticals.back(), "Error in reading custom units.");
}

std::string Repeated(const std::string& text, int times) {
  std::string all;
  all.reserve(text.size() * static_cast<size_t>(times));
  for (int t = 0; t < times; ++t) all += text;
  return all;
}

// UTF-16 as its little-endian bytes, of an ASCII text.
std::string Utf16(const std::string& text) {
  std::string bytes;
  for (char c : text) bytes += {c, '\0'};
  return bytes;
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

// A document of one section whose node holds a chain of nodes, each in the
// one before, down to `levels` levels of elements (the document element's
// among them), and after the chain a node of its own.
std::string TreeOfDepth(int levels) {
  const auto node = [](const char* kind, int key) {
    return "<" + std::string(kind) + R"( Name="N)" + std::to_string(key) + R"(" KeyValue="K)" + std::to_string(key) +
           R"(" GridHeaderKey="H" GridValueKey="V" Filter="0">)";
  };
  std::string tree = node("Pnode", 3);
  for (int level = 4; level <= levels; ++level) tree += node("Cnode", level);
  tree += Repeated("</Cnode>", levels - 3) + node("Cnode", 0) + "</Cnode></Pnode>";
  std::string document = HeadersOnly(2, 1, 1);
  const size_t from = document.find("<Pnode");
  return document.replace(from, document.find("</TreeStructure>") - from, tree);
}

// A grid beyond the control's limits is refused before any of it is made.
TEST_F(LoadRefusal, AGridBeyondTheLimitsIsRefusedWithTheLimits) {
  const struct {
    int columns, rows, values;
  } beyond[] = {
      {kMaxGridColumns + 1, 1, 1},  // too many columns
      {2, kMaxGridRows, 1},         // too many rows with the title row
      {2, 1, kMaxGridColumns + 1},  // too many value columns
      {2001, 1999, 1},              // 4,002,000 cells
  };
  for (const auto& grid : beyond) {
    SCOPED_TRACE(std::to_string(grid.columns) + " x " + std::to_string(grid.rows));
    EXPECT_FALSE(control.LoadXML(HeadersOnly(grid.columns, grid.rows, grid.values)));
    ASSERT_FALSE(told.criticals.isEmpty());
    EXPECT_EQ(told.criticals.back().toStdString(),
              "The grid is larger than the control can show: at most 32768 columns, 2000 rows and 4000000 cells in a "
              "section.");
    EXPECT_EQ(Child<QTreeWidget>("treTreeView")->topLevelItemCount(), 0);
    EXPECT_EQ(control.Grid().Cols(), 0);
  }
  EXPECT_TRUE(control.LoadXML(HeadersOnly(501, 113, 500))) << "500 spaces of the widest section";
  EXPECT_TRUE(control.LoadXML(HeadersOnly(kMaxGridColumns, 1, kMaxGridColumns - 1))) << "a column for each space a "
                                                                                          "project holds";
  EXPECT_EQ(control.Grid().Cols(), kMaxGridColumns);
}

// The limits are counted as the text or file is read, before any of it is
// parsed: a grid beyond them is refused with the limits even where the rest
// of its document is broken, and a cell longer than any editor lets anyone
// type (counted in characters, not bytes) is refused with its own reason.
TEST_F(LoadRefusal, LimitsAreCountedBeforeTheDocumentIsParsedFromATextOrAFile) {
  const std::string limits =
      "The grid is larger than the control can show: at most 32768 columns, 2000 rows and 4000000 cells in a section.";
  const std::string cell = "A cell of the grid holds more text than the control can show: at most 32767 characters.";
  const std::string beyond = HeadersOnly(2001, 1999, 1);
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
  for (const auto& c : cases) {
    for (const bool fromFile : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (fromFile ? " from a file" : " from a text"));
      told.criticals.clear();
      bool shown = false;
      EXPECT_EQ(LoadCountingParses(c.document, fromFile, shown), c.told.empty() || fromFile ? 1 : 0);
      EXPECT_EQ(shown, c.told.empty());
      EXPECT_EQ(told.criticals.isEmpty() ? std::string() : told.criticals.back().toStdString(), c.told);
    }
  }
}

// Every dimension of a document is bounded as it is counted, before the XML
// library parses it (the library checks each attribute of an element
// against every earlier one, and holds a whole comment before it hands it
// over): whatever makes a document beyond a limit, it is refused with that
// limit, from a text or a file, and no parse is reached.
TEST_F(LoadRefusal, EveryDimensionIsBoundedBeforeTheParse) {
  const std::string cell = R"(<CellValue Enabled="1" Valid="1" ApplicationValidation="0">x</CellValue>)";
  std::string cells;
  for (long c = 0; c < kMaxColumnCells + 1; ++c) cells += cell;
  std::string attributes;
  for (size_t a = 2; a < kMaxAttributes + 1; ++a) attributes += " a" + std::to_string(a) + "=\"\"";
  std::string elements;
  for (long e = 0; e < kMaxDocumentElements; ++e) elements += "<x/>";
  const std::string row = R"(<RowHeader HName="r" ControlType="TextBox"/>)";
  const std::string deepCell = Replace(HeadersOnly(2, 1, 1), ">x<", ">" + Repeated("<e>", 300'000) + Repeated("</e>", 300'000) + "<");
  const std::string deep = "The grid document nests its elements deeper than the control reads: at most 256 levels.";
  std::string defaults = "<!DOCTYPE xml [<!ATTLIST CellValue";
  for (int a = 0; a < 1000; ++a) defaults += " d" + std::to_string(a) + " CDATA 'x'";
  defaults += ">]>";
  const std::string encoding = "The grid document is in an encoding the control does not read: it reads UTF-8 only.";
  const struct {
    const char* what;
    std::string document;
    std::string told;
    bool fromTextToo = true;
  } cases[] = {
      {"a cell nesting 300,000 elements", deepCell, deep},
      {"a tree of nodes 100,000 deep", TreeOfDepth(100'000), deep},
      {"a thousand attributes declared by default for every cell", defaults + HeadersOnly(2, 1, 1),
       "An element of the grid document has more attributes than the control reads: at most 32."},
      {"UTF-16", "\xFF\xFE" + Utf16(Small()), encoding},
      {"UTF-7 declared", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>" + Small(), encoding},
      {"a comment opened as <!--> in a cell", Replace(HeadersOnly(2, 1, 1), ">x<", "><!-->" + std::string(65536, 'c') + "--><"),
       "A comment of the grid document is longer than the control reads: at most 65536 characters."},
      {"a value column of a 2 x 2 grid with more cells than any column holds",
       Replace(HeadersOnly(2, 1, 1), cell, cells),
       "A column of the grid holds more cells than the control can show: at most 20000 in a column, over all its "
       "value sets."},
      {"a row header of 33 attributes",
       Replace(HeadersOnly(2, 1, 1), row, R"(<RowHeader HName="r" ControlType="TextBox")" + attributes + "/>"),
       "An element of the grid document has more attributes than the control reads: at most 32."},
      {"a comment in a cell", Replace(HeadersOnly(2, 1, 1), ">x<", "><!--" + std::string(65537, 'c') + "--><"),
       "A comment of the grid document is longer than the control reads: at most 65536 characters."},
      {"a processing instruction", "<?pi " + std::string(65536, 'x') + "?>" + HeadersOnly(2, 1, 1),
       "A processing instruction of the grid document is longer than the control reads: at most 65536 characters."},
      {"a list of a row header",
       Replace(HeadersOnly(2, 1, 1), row,
               R"(<RowHeader HName="r" ControlType="ComboBox" ListValues=")" + std::string(kMaxTagCharacters, 'x') +
                   "\"/>"),
       "A tag of the grid document is longer than the control reads: at most 16777216 characters."},
      {"elements beyond the grid", Replace(HeadersOnly(2, 1, 1), "<TreeStructure>", elements + "<TreeStructure>"),
       "The grid document holds more elements than the control can read: at most 8000000."},
  };
  for (const auto& c : cases) {
    for (const bool fromFile : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (fromFile ? " from a file" : " from a text"));
      told.criticals.clear();
      bool shown = true;
      EXPECT_EQ(LoadCountingParses(c.document, fromFile, shown), fromFile ? 1 : 0);
      EXPECT_FALSE(shown);
      EXPECT_EQ(told.criticals.isEmpty() ? std::string() : told.criticals.back().toStdString(), c.told);
      EXPECT_EQ(Child<QTreeWidget>("treTreeView")->topLevelItemCount(), 0);
    }
  }
  // A file larger than any grid document is refused by its size, unread.
  {
    std::ofstream(dir / "huge.xml", std::ios::binary | std::ios::trunc) << HeadersOnly(2, 1, 1);
    std::filesystem::resize_file(dir / "huge.xml", kMaxDocumentMegabytes * 1024 * 1024 + 1);
    ParseCount count;
    EXPECT_FALSE(control.Load(dir / "huge.xml"));
    EXPECT_EQ(count.parses, 0);
    EXPECT_EQ(told.criticals.back().toStdString(),
              "The grid document is larger than the control can read: at most 576 MB.");
  }
}

// The deepest tree and the longest comment the control reads load: each
// node of the tree under the one before it, the node after the chain back at
// its own level. One level more is refused.
TEST_F(LoadRefusal, ATreeAsDeepAsTheBoundAndACommentAsLongAsTheBoundLoad) {
  ASSERT_TRUE(control.LoadXML(TreeOfDepth(kMaxDepth)));
  const QTreeWidgetItem* top = Child<QTreeWidget>("treTreeView")->topLevelItem(0);
  ASSERT_EQ(top->childCount(), 2);
  EXPECT_EQ(top->child(1)->text(0), "N0");
  const QTreeWidgetItem* deepest = top;
  int below = 0;
  for (; deepest->childCount() > 0; ++below) deepest = deepest->child(0);
  EXPECT_EQ(below, kMaxDepth - 3) << "the section's node is on the third level";
  EXPECT_EQ(deepest->text(0).toStdString(), "N" + std::to_string(kMaxDepth));
  EXPECT_FALSE(control.LoadXML(TreeOfDepth(kMaxDepth + 1)));
  ASSERT_FALSE(told.criticals.isEmpty());
  EXPECT_EQ(told.criticals.back().toStdString(),
            "The grid document nests its elements deeper than the control reads: at most 256 levels.");
  told.criticals.clear();
  EXPECT_TRUE(control.LoadXML(
      Replace(HeadersOnly(2, 1, 1), ">x<", "><!--" + std::string(kMaxCommentCharacters, 'c') + "-->x<")));
  EXPECT_TRUE(told.criticals.isEmpty()) << told.criticals.join("\n").toStdString();
}

// A tree of sections of more nodes than the control shows is refused as it
// is counted, before any parse: each node is kept twice beside its element.
TEST_F(LoadRefusal, ATreeOfMoreNodesThanTheControlShowsIsRefusedAsItIsCounted) {
  const auto withNodes = [](long nodes) {
    std::string below;
    for (long n = 1; n < nodes; ++n)  // with the section's own node
      below += R"(<Cnode Name="n" KeyValue="N)" + std::to_string(n) + R"(" GridHeaderKey="H" Filter="0"/>)";
    return Replace(HeadersOnly(2, 1, 1), R"(Filter="0"/>)", R"(Filter="0">)" + below + "</Pnode>");
  };
  ParseCount count;
  EXPECT_FALSE(control.LoadXML(withNodes(kMaxTreeNodes + 1)));
  EXPECT_EQ(count.parses, 0);
  ASSERT_FALSE(told.criticals.isEmpty());
  EXPECT_EQ(told.criticals.back().toStdString(),
            "The tree of the grid document has more nodes than the control can show: at most 32768.");
  EXPECT_TRUE(control.LoadXML(withNodes(kMaxTreeNodes)));
}

// A document read from a file is read once: what its count takes is what
// is parsed, and what a refusal quotes, even when the file is rewritten as
// its parse begins. A file and the same text are refused alike, with the
// library's reason cut between characters and a quote of the fault's
// surroundings, and a byte order mark is no character of the document.
TEST_F(LoadRefusal, AFileIsCountedParsedAndQuotedFromTheSameBytes) {
  std::vector<DocRow> rows(30, DocRow{R"(ControlType="TextBox")", {"a"}});
  const std::string wide = MakeDocument("ENGLISH", rows, 2);
  const std::string firstCell = "ApplicationValidation=\"1\">a<";
  const auto inFirstCell = [&](const std::string& markup) {
    return Replace(wide, firstCell, "ApplicationValidation=\"1\">" + markup + "<");
  };
  std::string eastern;
  for (int c = 0; c < 30'000; ++c) eastern += "\xE6\x9D\xB1";
  const std::string deep = "The grid document nests its elements deeper than the control reads: at most 256 levels.";
  const struct {
    const char* what;
    std::string document;
    std::string rewritten;  // what the file holds once its parse begins; empty: as it was
    std::string told;       // a part of the message; empty: the document is shown
  } cases[] = {
      {"a UTF-8 document with a byte order mark", "\xEF\xBB\xBF" + Small(), "", ""},
      {"a file rewritten to nest 300,000 elements in a cell", Small(),
       Replace(HeadersOnly(2, 1, 1), ">x<", ">" + Repeated("<e>", 300'000) + Repeated("</e>", 300'000) + "<"), deep},
      {"a file rewritten with a line of 2 MB of bytes that start no character", Small(),
       Replace(Small(), ">a<", ">" + std::string(2'000'000, '\x80') + "<"), "not proper UTF-8"},
      {"100,000 elements side by side in a cell", inFirstCell(Repeated("<e/>", 100'000)), "", "<e/><e/>"},
      {"an editor named by 30,000 characters of three bytes, which the library's reason cuts",
       Replace(Small(), "ControlType=\"TextBox\"", "ControlType=\"" + eastern + "\""), "",
       "Value \"" + eastern.substr(0, 120)},
  };
  for (const auto& c : cases) {
    std::string toldByText;
    for (const bool fromFile : {false, true}) {
      if (!fromFile && !c.rewritten.empty()) continue;
      SCOPED_TRACE(std::string(c.what) + (fromFile ? " from a file" : " from a text"));
      told.criticals.clear();
      std::ofstream(dir / "grid.xml", std::ios::binary | std::ios::trunc) << c.document;
      vb::SetStepHook([&](std::string_view step) {
        if (step == "XML parse" && !c.rewritten.empty())
          std::ofstream(dir / "grid.xml", std::ios::binary | std::ios::trunc) << c.rewritten;
      });
      const bool shown = fromFile ? control.Load(dir / "grid.xml") : control.LoadXML(c.document);
      vb::SetStepHook({});
      EXPECT_EQ(shown, c.told.empty());
      const QString message = told.criticals.isEmpty() ? QString() : told.criticals.back();
      EXPECT_TRUE(message.toStdString().find(c.told) != std::string::npos) << message.left(2000).toStdString();
      // Whole characters, and a quote of at most 1,000 of them after the reason.
      EXPECT_FALSE(message.contains(QChar(0xFFFD))) << message.left(2000).toStdString();
      const qsizetype split = message.indexOf("\r\n");
      EXPECT_LE(split < 0 ? 0 : message.size() - split - 2, 1003);
      if (!fromFile) toldByText = message.toStdString();
      if (fromFile && c.rewritten.empty()) {
        EXPECT_EQ(message.toStdString(), toldByText);
      }
    }
  }
}

// Memory that runs out while a document is read is told as such, and the
// control is ready for the next document.
TEST_F(LoadRefusal, MemoryRunningOutIsTold) {
  zelkor::test::TempDir files;
  std::ofstream(files / "grid.xml", std::ios::binary) << Small();
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "from a file" : "from a text");
    told.criticals.clear();
    vb::SetStepHook([](std::string_view step) {
      if (step == "XML parse") throw std::bad_alloc();
    });
    EXPECT_FALSE(fromFile ? control.Load(files / "grid.xml") : control.LoadXML(Small()));
    vb::SetStepHook({});
    ASSERT_EQ(told.criticals.size(), 1);
    EXPECT_EQ(told.criticals[0].toStdString(), "There is not enough memory to read the grid document.");
    EXPECT_EQ(control.XML(), "");
    EXPECT_TRUE(control.LoadXML(Small()));
  }
}

// Documents within the limits load however long their texts, from a text or
// a file: more than the XML library's own 10 MB of look-up, with cells of a
// few hundred characters, or of the longest text a cell holds.
TEST_F(LoadRefusal, DocumentsOfTensOfMegabytesWithinTheLimitsLoad) {
  const auto longTexts = [](int columns, int rows, size_t characters) {
    std::vector<DocRow> all(static_cast<size_t>(rows), DocRow{R"(ControlType="TextBox")", {std::string(characters, 'w')}});
    return MakeDocument("ENGLISH", all, columns);
  };
  const struct {
    const char* what;
    std::string document;
    int characters;
  } cases[] = {
      {"10 columns of 1999 cells of 600 characters", longTexts(10, kMaxGridRows - 1, 600), 600},
      {"305 cells of the longest text", longTexts(1, 305, kMaxCellCharacters), kMaxCellCharacters},
  };
  for (const auto& c : cases) {
    ASSERT_GT(c.document.size(), 10'000'000u);
    for (const bool fromFile : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (fromFile ? " from a file" : " from a text"));
      told.criticals.clear();
      bool shown = false;
      EXPECT_EQ(LoadCountingParses(c.document, fromFile, shown), 1);
      EXPECT_TRUE(shown);
      EXPECT_TRUE(told.criticals.isEmpty()) << told.criticals.join("\n").toStdString();
      EXPECT_EQ(grid().TextMatrix(1, 1).size(), c.characters);
    }
  }
}

}  // namespace
}  // namespace VTMSpread10
