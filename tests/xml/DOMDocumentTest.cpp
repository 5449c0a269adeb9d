/*
 * Exercises the XML document wrapper over libxml2: loading from text, pieces and files, addressing
 * nodes by position or XPath, editing the tree, and writing it out again. Nodes and lists are
 * handles obtained from a document, and edits made through them show up in its output. Refused
 * edits and bad queries raise numbered errors, which ErrorOf captures, whereas a failed load
 * returns false and leaves its reason in parseError. Many tests write a tree out and load it
 * again, so that escaping, encoding and white space are checked in both directions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <libxml/xmlmemory.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "support/ErrorOf.h"
#include "support/TempDir.h"
#include "vb/Error.h"
#include "xml/DOMDocument.h"

namespace {

using xml::DOMDocument;
using xml::Node;
using xml::NodeType;

// A report definition as the report copies address it: by position, with
// the declaration as the document's child 0 and indentation between nodes.
constexpr const char* kDefinition = R"(<?xml version="1.0" encoding="UTF-8"?>
<report>
  <header><title label="Input errors"/></header>
  <a/><b/><c/><d/><e/><f/>
  <!-- the error table -->
  <table rows="1">
    <columns/>
    <row id="2">
      <cell><path>//DataElement1[@FullName='Type1']</path></cell>
    </row>
  </table>
</report>
)";

// Uses EXPECT because ASSERT works only in functions that return void; after a failed parse the
// test goes on with an empty document.
DOMDocument Loaded(const std::string& text) {
  DOMDocument doc;
  EXPECT_TRUE(doc.loadXML(text)) << doc.parseError().reason;
  return doc;
}

// Binary mode returns the stored bytes as they are, which the encoding test depends on.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DOMDocument, CountsTheDeclarationAndDropsIndentationWhenAddressingChildrenByPosition) {
  DOMDocument doc = Loaded(kDefinition);
  ASSERT_EQ(doc.childNodes().length(), 2);
  Node decl = doc.childNodes().item(0);
  EXPECT_EQ(decl.nodeType(), NodeType::ProcessingInstruction);
  EXPECT_EQ(decl.nodeName(), "xml");
  Node report = doc.childNodes().item(1);
  // Two handles reached by different routes compare equal when they stand for the same node.
  EXPECT_EQ(report, doc.documentElement());

  Node table = report.childNodes().item(8);  // header, six elements, the comment, then the table
  ASSERT_TRUE(table);
  EXPECT_EQ(table.nodeName(), "table");
  Node row = table.childNodes().item(1);
  EXPECT_EQ(*row.getAttribute("id"), "2");
  EXPECT_EQ(row.firstChild().firstChild().text(), "//DataElement1[@FullName='Type1']");
  // A position past the last child gives an empty node instead of raising an error; the table at 8
  // is the last.
  EXPECT_FALSE(report.childNodes().item(9));

  DOMDocument kept;
  // Set before the load, this keeps the line break and blanks after <report> as a text node, which
  // moves the header from position 0 to 1.
  kept.SetPreserveWhiteSpace(true);
  ASSERT_TRUE(kept.loadXML(kDefinition));
  EXPECT_EQ(kept.documentElement().firstChild().nodeType(), NodeType::Text);

  // Without a declaration the document element is child 0.
  EXPECT_EQ(Loaded("<report/>").childNodes().item(0).nodeName(), "report");
}

TEST(DOMDocument, KeepsWhiteSpaceWhereTheDocumentAsksForIt) {
  DOMDocument doc = Loaded(R"(<r><p xml:space="preserve">  </p><q>  </q><s> a </s></r>)");
  Node r = doc.documentElement();
  // Blank-only text survives under xml:space="preserve" and is dropped in <q>. In <s> the blanks
  // surround a letter, so they stay as part of the text.
  EXPECT_EQ(r.childNodes().item(0).text(), "  ");
  EXPECT_FALSE(r.childNodes().item(1).hasChildNodes());
  EXPECT_EQ(r.childNodes().item(2).text(), " a ");
}

TEST(DOMDocument, SelectsWithXPathFromTheContextNodeFirstMatchFirst) {
  DOMDocument doc = Loaded(R"(<Data><TAG><DataElement1 FullName="A">1</DataElement1>
      <DataElement1 FullName="B">2</DataElement1><DataElement1 FullName="A">3</DataElement1></TAG>
      <Other><DataElement1 FullName="C">4</DataElement1></Other></Data>)");
  // The elements holding 1 and 3 both match; the one earlier in the document is returned.
  EXPECT_EQ(doc.selectSingleNode("//DataElement1[@FullName='A']").text(), "1");
  EXPECT_EQ(doc.selectNodes("//DataElement1").length(), 4);
  Node other = doc.selectSingleNode("//Other");
  // A relative path starts at the node it is called on, so only the one child of Other counts, not
  // all four elements in the document.
  EXPECT_EQ(other.selectNodes("DataElement1").length(), 1);
  // Positions in XPath start at 1, unlike those of item(), so [2] is the second element.
  EXPECT_EQ(other.selectSingleNode("../TAG/DataElement1[2]").text(), "2");
  EXPECT_FALSE(doc.selectSingleNode("//Missing"));
  EXPECT_EQ(zelkor::test::ErrorOf([&] { doc.selectSingleNode("//DataElement1[@FullName='A'"); }),
            vb::err::InvalidProcedureCall);
  // This expression is well formed but yields a number instead of nodes. It raises the same error
  // as the malformed one above, while a path that merely matches nothing gives an empty node.
  EXPECT_EQ(zelkor::test::ErrorOf([&] { doc.selectNodes("count(//DataElement1)"); }),
            vb::err::InvalidProcedureCall);
}

TEST(DOMDocument, QuotedValuesSelectExactlyTheirOwnElement) {
  // XPath 1.0 has no escape for a quote inside a literal, so a name holding both kinds cannot be
  // written as one literal. The last name, pasted between single quotes, would end the literal
  // early and turn the rest into a second path.
  const std::vector<std::string> names = {"plain", "O'Brien", R"(12" duct)", R"(it's a 12" duct)", "'",
                                          R"(x'] | //*[@FullName=')"};
  DOMDocument doc = Loaded("<TAG/>");
  for (const auto& name : names) {
    Node e = doc.createElement("DataElement1");
    e.setAttribute("FullName", name);
    e.SetText(name);
    doc.documentElement().appendChild(e);
  }
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    xml::NodeList hits = doc.selectNodes("//DataElement1[@FullName=" + xml::XPathLiteral(name) + "]");
    ASSERT_EQ(hits.length(), 1);
    EXPECT_EQ(hits.item(0).text(), name);
  }
}

TEST(DOMDocument, TextWithMarkupCharactersRoundTripsThroughItsXml) {
  DOMDocument doc = Loaded("<r/>");
  Node e = doc.createElement("v");
  // The text already contains the characters "&amp;". Unless their ampersand is escaped again on
  // writing, they would come back as a bare "&".
  e.SetText("a < b & \"c\" > d &amp;");
  e.setAttribute("q", "it's \"x\" & <y>");
  doc.documentElement().appendChild(e);

  DOMDocument again = Loaded(doc.xml());
  Node v = again.selectSingleNode("/r/v");
  EXPECT_EQ(v.text(), "a < b & \"c\" > d &amp;");
  EXPECT_EQ(*v.getAttribute("q"), "it's \"x\" & <y>");
  // A missing attribute gives an empty optional, which differs from an attribute whose value is
  // empty.
  EXPECT_FALSE(v.getAttribute("missing"));
  EXPECT_EQ(*v.attributes().getNamedItem("q").nodeValue(), "it's \"x\" & <y>");
  // Only the attribute node above carries a value; an element's text is reached through text(),
  // and its nodeValue is empty.
  EXPECT_FALSE(v.nodeValue());
}

// A name read from a damaged store may hold any byte: one XML cannot hold
// made the written document fail to load again ("PCDATA invalid Char value
// 17"), and a NUL cut the text. Each is written as U+FFFD; tab and line
// breaks stay.
TEST(DOMDocument, ControlBytesOfATextAreWrittenSoThatTheDocumentLoadsAgain) {
  // XML 1.0 forbids the first four bytes but allows 0x7F, which is replaced all the same.
  for (const char byte : {'\x00', '\x01', '\x11', '\x1F', '\x7F'}) {
    SCOPED_TRACE(static_cast<int>(byte));
    // The byte is appended as a char so that a NUL becomes part of the string instead of ending
    // it.
    const std::string name = std::string("Sou") + byte + "th\toffice\r\n";
    DOMDocument doc = Loaded("<r/>");
    Node e = doc.createElement("v");
    e.SetText(name);
    e.setAttribute("q", name);
    doc.documentElement().appendChild(e);
    doc.documentElement().appendChild(doc.createTextNode(name));
    doc.documentElement().appendChild(doc.createCDATASection(name));

    DOMDocument again;
    ASSERT_TRUE(again.loadXML(doc.xml())) << again.parseError().reason;
    const std::string shown = "Sou\xEF\xBF\xBDth\toffice";
    EXPECT_THAT(again.selectSingleNode("/r/v").text(), ::testing::StartsWith(shown));
    // The comparison stops before the tab, because XML turns a literal tab in an attribute value
    // into a blank on parsing.
    EXPECT_THAT(*again.selectSingleNode("/r/v").getAttribute("q"), ::testing::StartsWith("Sou\xEF\xBF\xBDth"));
    // The root's text joins the element, the text node and the CDATA section. A parser reads a
    // literal \r\n as \n, so finding \r\n at a join means that the carriage return was written as
    // a character reference.
    EXPECT_THAT(again.documentElement().text(), ::testing::HasSubstr(shown + "\r\n" + shown));
  }
}

TEST(DOMDocument, TextNodesAppendedSideBySideStaySeparateNodes) {
  DOMDocument doc = Loaded("<r/>");
  Node a = doc.documentElement().appendChild(doc.createTextNode("a"));
  // libxml2's own xmlAddChild merges a text node into a neighbouring one and frees it, which would
  // leave b without a node to change.
  Node b = doc.documentElement().appendChild(doc.createTextNode("b"));
  b.SetNodeValue("B");
  EXPECT_EQ(doc.documentElement().childNodes().length(), 2);
  EXPECT_EQ(a.text() + b.text(), "aB");
  EXPECT_EQ(doc.documentElement().xml(), "<r>aB</r>");
}

TEST(DOMDocument, ClonesMoveAndRemovedNodesStayUsable) {
  DOMDocument doc = Loaded(kDefinition);
  Node table = doc.selectSingleNode("//table");
  Node row = table.childNodes().item(1);

  // A clone has no parent until it is inserted, and a deep one brings copies of the children, so
  // the edits below do not reach the template row.
  Node deep = row.cloneNode(true);
  deep.setAttribute("id", "3");
  deep.firstChild().firstChild().SetText("//DataElement1[@FullName='Type12']");
  table.appendChild(deep);
  ASSERT_EQ(table.childNodes().length(), 3);
  EXPECT_EQ(*row.getAttribute("id"), "2");  // the template row is untouched
  EXPECT_EQ(table.lastChild().selectSingleNode("cell/path").text(), "//DataElement1[@FullName='Type12']");

  Node shallow = row.cloneNode(false);
  EXPECT_EQ(*shallow.getAttribute("id"), "2");
  EXPECT_FALSE(shallow.hasChildNodes());

  // Moving: inserting a node that is in the tree takes it from its old place.
  table.insertBefore(deep, row);
  // The children are now columns, deep, row. The count stays at 3 because the node was moved, not
  // copied.
  EXPECT_EQ(table.childNodes().item(1), deep);
  EXPECT_EQ(table.childNodes().length(), 3);

  Node removed = table.removeChild(row);
  EXPECT_EQ(table.childNodes().length(), 2);
  EXPECT_FALSE(removed.parentNode());
  EXPECT_EQ(removed.firstChild().nodeName(), "cell");
  // The new node comes first and the old one second; the old one is returned, detached. The
  // children are then columns and row.
  Node old = table.replaceChild(removed, deep);
  EXPECT_EQ(old, deep);
  EXPECT_EQ(*table.childNodes().item(1).getAttribute("id"), "2");

  // Handles outlive the document's next load.
  doc.loadXML("<other/>");
  // The row was put back into the table above, so this handle points into the tree that the load
  // replaced, and it must still be readable.
  EXPECT_EQ(removed.nodeName(), "row");
  EXPECT_EQ(doc.documentElement().nodeName(), "other");
}

TEST(DOMDocument, LiveChildListsFollowChangesAndWalkWithNextNode) {
  DOMDocument doc = Loaded("<r><a/></r>");
  // The list is fetched once and used throughout, so the length of 2 below shows that it reads the
  // children at each call and holds no snapshot.
  xml::NodeList list = doc.documentElement().childNodes();
  EXPECT_EQ(list.length(), 1);
  doc.documentElement().appendChild(doc.createElement("b"));
  EXPECT_EQ(list.length(), 2);
  std::string names;
  while (Node n = list.nextNode()) names += n.nodeName();
  list.reset();
  // The loop ran to the end and added "ab"; after the reset the walk starts over and adds "a",
  // giving "aba".
  names += list.nextNode().nodeName();
  EXPECT_EQ(names, "aba");
  std::string ranged;
  // The nextNode walk now stands after the first child, yet the range loop still visits both, so
  // the two keep separate positions.
  for (Node n : list) ranged += n.nodeName();
  EXPECT_EQ(ranged, "ab");
}

TEST(DOMDocument, RefusesChangesThatWouldBreakTheTree) {
  DOMDocument doc = Loaded("<r><a><b/></a></r>");
  Node a = doc.selectSingleNode("//a");
  Node b = doc.selectSingleNode("//b");
  DOMDocument other = Loaded("<x/>");
  // The changes are stored as lambdas and run in the loop below, against the same document. A
  // refused change must therefore leave nothing half done, which the comparison of the whole tree
  // after the loop confirms.
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"into its own descendant", [&] { b.appendChild(a); }},
      {"into itself", [&] { a.appendChild(a); }},
      {"second document element", [&] { doc.appendChild(doc.createElement("s")); }},
      {"text beside the document element", [&] { doc.appendChild(doc.createTextNode("t")); }},
      {"into a text node", [&] { doc.createTextNode("t").appendChild(doc.createElement("e")); }},
      {"from another document", [&] { a.appendChild(other.documentElement()); }},
      {"reference not a child", [&] { a.insertBefore(doc.createElement("e"), a); }},
      {"remove a non-child", [&] { doc.documentElement().removeChild(b); }},
      {"bad element name", [&] { doc.createElement("1 bad"); }},
  };
  for (const auto& [what, change] : cases) {
    SCOPED_TRACE(what);
    EXPECT_EQ(zelkor::test::ErrorOf(change), vb::err::InvalidProcedureCall);
  }
  EXPECT_EQ(doc.documentElement().xml(), "<r><a><b/></a></r>");
  // An empty node has its own error number, distinct from that of a refused change.
  EXPECT_EQ(zelkor::test::ErrorOf([] { Node().text(); }), vb::err::ObjectVariableNotSet);
}

// While libxml2 can allocate nothing (a document grown to the process's
// memory limit), setting a text or an attribute raises error 7 instead of
// linking the node it did not get.
TEST(DOMDocument, ATextThatCannotBeAllocatedRaisesOutOfMemory) {
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML("<root/>"));
  xml::Node root = doc.documentElement();
  xmlFreeFunc freeFunc = nullptr;
  xmlMallocFunc mallocFunc = nullptr;
  xmlReallocFunc reallocFunc = nullptr;
  xmlStrdupFunc strdupFunc = nullptr;
  // The allocation functions are global to the process, so the current ones are saved here to be
  // put back afterwards.
  ASSERT_EQ(xmlMemGet(&freeFunc, &mallocFunc, &reallocFunc, &strdupFunc), 0);
  const auto nothing = [](size_t) -> void* { return nullptr; };
  // Only malloc is replaced. The free function stays, because blocks allocated before the switch
  // may still be released while it lasts.
  xmlMemSetup(freeFunc, nothing, reallocFunc, strdupFunc);
  const int32_t text = zelkor::test::ErrorOf([&] { root.SetText("0.0123"); });
  const int32_t attribute = zelkor::test::ErrorOf([&] { root.setAttribute("row", "12"); });
  // Restored before the results are compared, so that neither the document's cleanup nor a later
  // test runs with an allocator that gives nothing.
  xmlMemSetup(freeFunc, mallocFunc, reallocFunc, strdupFunc);
  EXPECT_EQ(text, vb::err::OutOfMemory);
  EXPECT_EQ(attribute, vb::err::OutOfMemory);
}

TEST(DOMDocument, ReportsWhyATextOrFileDidNotLoadAndIsEmptyAfterwards) {
  struct Case {
    const char* what;
    std::string text;
    // The expected line of the error, or 0 where the line is not compared.
    int line;
  };
  const std::vector<Case> cases = {
      {"empty text", "", 0},
      {"unclosed element", "<r>\n<a>\n</r>", 3},
      {"two document elements", "<a/><b/>", 1},
      {"invalid against its DTD", "<!DOCTYPE r [<!ELEMENT r (a)><!ELEMENT a EMPTY>]>\n<r><b/></r>", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DOMDocument doc;
    // Loads something first, so that the checks below show a failed load clearing the old tree
    // instead of keeping it.
    ASSERT_TRUE(doc.loadXML("<previous/>"));
    EXPECT_FALSE(doc.loadXML(c.text));
    EXPECT_NE(doc.parseError().errorCode, 0);
    EXPECT_FALSE(doc.parseError().reason.empty());
    if (c.line) {
      EXPECT_EQ(doc.parseError().line, c.line);
    }
    EXPECT_FALSE(doc.documentElement());
    EXPECT_EQ(doc.xml(), "");
  }

  DOMDocument lenient;
  lenient.SetValidateOnParse(false);
  // This takes the last case, which is well formed and breaks only its DTD, so it loads once
  // validation is off. A case added after it would change what is tested here.
  EXPECT_TRUE(lenient.loadXML(cases.back().text));
  DOMDocument valid;
  EXPECT_TRUE(valid.loadXML("<!DOCTYPE r [<!ELEMENT r (a)><!ELEMENT a EMPTY>]>\n<r>\n  <a/>\n</r>"))
      << valid.parseError().reason;

  zelkor::test::TempDir dir;
  DOMDocument missing;
  // A missing file makes load return false with an error code, as bad text does, instead of
  // raising.
  EXPECT_FALSE(missing.load(dir / "none.xml"));
  EXPECT_NE(missing.parseError().errorCode, 0);
}

// A caller's definition and the document after it are read where each lies,
// never copied into one text: the parse, its errors' lines and the line
// quoted with them run on over the pieces and on into a file.
TEST(DOMDocument, ReadsPiecesAndAFileAfterItsPrefixAsOneText) {
  const std::string dtd = "<!DOCTYPE r [\n<!ELEMENT r (a)>\n<!ELEMENT a EMPTY>\n]>\n";
  DOMDocument pieces;
  ASSERT_TRUE(pieces.loadXML({dtd, "<r>", "<a/></r>"})) << pieces.parseError().reason;
  EXPECT_EQ(pieces.documentElement().xml(), "<r><a/></r>");
  EXPECT_FALSE(pieces.loadXML({dtd, "<r><b/>", "</r>"}));
  EXPECT_EQ(pieces.parseError().line, 5);
  EXPECT_EQ(pieces.parseError().srcText, "<r><b/></r>");

  zelkor::test::TempDir dir;
  std::ofstream(dir / "doc.xml") << "<r>\n<a/>\n</r>";
  DOMDocument file;
  ASSERT_TRUE(file.load(dtd, dir / "doc.xml")) << file.parseError().reason;
  EXPECT_EQ(file.documentElement().xml(), "<r><a/></r>");
  std::ofstream(dir / "bad.xml") << "<r>\n<a/>\n<a></b>\n</r>";
  EXPECT_FALSE(file.load(dtd, dir / "bad.xml"));
  // Four lines of DTD plus the third line of the file make 7.
  EXPECT_EQ(file.parseError().line, 7);
  EXPECT_EQ(file.parseError().srcText, "<a></b>");
  EXPECT_FALSE(file.load(dtd, dir / "none.xml"));
  EXPECT_EQ(file.parseError().reason, "The system cannot locate the object specified.");
}

// A document written on one line quotes, with its error, the part of the
// line around the fault rather than its whole text, however long.
TEST(DOMDocument, QuotesTheLineOfAnErrorAroundTheFault) {
  std::string text = "<r>";
  // Each element takes 12 bytes, which puts about 240,000 bytes on the line before the fault. The
  // two-byte é gives the cut a chance to land inside a character.
  for (int i = 0; i < 20000; ++i) text += "<a>caf\xC3\xA9</a>";
  const std::string fault = "<a>unclosed</b>";
  text += fault;
  for (int i = 0; i < 20000; ++i) text += "<a>x</a>";
  text += "</r>";
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "from a file" : "from text");
    zelkor::test::TempDir dir;
    std::ofstream(dir / "long.xml") << text;
    DOMDocument doc;
    EXPECT_FALSE(fromFile ? doc.load(dir / "long.xml") : doc.loadXML(text));
    const std::string& quoted = doc.parseError().srcText;
    EXPECT_NE(quoted.find(fault), std::string::npos) << quoted;
    EXPECT_LT(quoted.size(), 1000u);
    // The trailing dots mark that text after the fault was left out.
    EXPECT_TRUE(quoted.ends_with("...")) << quoted;
    // Cut between characters, never inside one.
    EXPECT_NE(quoted[0] & 0xC0, 0x80);
  }
  // A short line comes whole.
  DOMDocument shortLine;
  EXPECT_FALSE(shortLine.loadXML("<r><a>x</b></r>"));
  EXPECT_EQ(shortLine.parseError().srcText, "<r><a>x</b></r>");
  // A line of bytes that start no character: each is one, shown as U+FFFD.
  const std::string undecodable = "<r>" + std::string(2'000'000, '\x80') + "</r>";
  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "undecodable from a file" : "undecodable from text");
    zelkor::test::TempDir dir;
    std::ofstream(dir / "bytes.xml", std::ios::binary) << undecodable;
    DOMDocument doc;
    EXPECT_FALSE(fromFile ? doc.load(dir / "bytes.xml") : doc.loadXML(undecodable));
    const std::string& quoted = doc.parseError().srcText;
    std::string expected = "<r>";
    // The limit here counts characters, not bytes: 3 for "<r>" and 997 replacements make 1000,
    // though each replacement takes three bytes.
    for (int c = 3; c < 1000; ++c) expected += "\xEF\xBF\xBD";
    EXPECT_EQ(quoted, expected + "...");
  }
}

// A document is outside input: neither an external entity nor an external
// DTD may bring a file's text into it, whether it is loaded from a file or
// from text. The document's own DTD still validates it.
TEST(DOMDocument, ReadsNothingOutsideTheDocument) {
  zelkor::test::TempDir dir;
  std::ofstream(dir / "secret.txt") << "SECRET-TEXT";
  std::ofstream(dir / "outside.dtd") << "<!ELEMENT r (#PCDATA)><!ENTITY leak SYSTEM \"" +
                                            (dir / "secret.txt").string() + "\">";
  const std::string secret = (dir / "secret.txt").string();
  // Four ways of pointing outside: an entity naming a path, the same as a file URL, an external
  // DTD that declares the entity, and a parameter entity that pulls that DTD into the internal
  // one.
  const std::vector<std::string> documents = {
      "<!DOCTYPE r [<!ELEMENT r (#PCDATA)><!ENTITY leak SYSTEM \"" + secret + "\">]>\n<r>&leak;</r>",
      "<!DOCTYPE r [<!ELEMENT r (#PCDATA)><!ENTITY leak SYSTEM \"file://" + secret + "\">]>\n<r>&leak;</r>",
      "<!DOCTYPE r SYSTEM \"" + (dir / "outside.dtd").string() + "\">\n<r>&leak;</r>",
      "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + (dir / "outside.dtd").string() + "\"> %p;]>\n<r>&leak;</r>",
  };
  for (const std::string& text : documents) {
    // Runs with validation on as well, since validating is a reason for a parser to fetch an
    // external DTD.
    for (const bool validate : {false, true}) {
      SCOPED_TRACE(text + (validate ? " validated" : ""));
      DOMDocument fromText;
      fromText.SetValidateOnParse(validate);
      fromText.loadXML(text);
      // Whether the load succeeds is left open; only the text matters. The search is
      // case-sensitive, so the file name secret.txt in a written DOCTYPE does not match by itself.
      EXPECT_EQ(fromText.xml().find("SECRET"), std::string::npos);
      std::ofstream(dir / "doc.xml") << text;
      DOMDocument fromFile;
      fromFile.SetValidateOnParse(validate);
      fromFile.load(dir / "doc.xml");
      EXPECT_EQ(fromFile.xml().find("SECRET"), std::string::npos);
      // A refused document has no root element, and an empty node would raise an error on text().
      if (Node r = fromFile.documentElement()) {
        EXPECT_EQ(r.text().find("SECRET"), std::string::npos);
      }
    }
  }
}

TEST(DOMDocument, SavesInTheEncodingItsDeclarationNamesAndLoadsBack) {
  zelkor::test::TempDir dir;
  // The text is UTF-8 although its declaration names ISO-8859-1, so a text load must not decode by
  // that name. The literal is split before F because \xB0F would be read as one hexadecimal
  // escape.
  DOMDocument doc = Loaded("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>caf\xC3\xA9 25 \xC2\xB0" "F</r>");
  // The text form stays UTF-8 and omits the encoding name, while save below converts to the
  // declared encoding, where é is the single byte E9.
  EXPECT_EQ(doc.xml(), "<?xml version=\"1.0\"?>\n<r>caf\xC3\xA9 25 \xC2\xB0" "F</r>\n");
  doc.save(dir / "latin.xml");
  const std::string bytes = ReadFile(dir / "latin.xml");
  EXPECT_NE(bytes.find("caf\xE9 25 \xB0" "F"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("<?xml"), 0u);

  DOMDocument back;
  ASSERT_TRUE(back.load(dir / "latin.xml")) << back.parseError().reason;
  EXPECT_EQ(back.documentElement().text(), "caf\xC3\xA9 25 \xC2\xB0" "F");
  EXPECT_EQ(back.childNodes().length(), 2);

  // The parent folders do not exist, so the save raises an error instead of creating them.
  EXPECT_EQ(zelkor::test::ErrorOf([&] { doc.save(dir / "no" / "such" / "folder.xml"); }),
            vb::err::PathFileAccessError);
}

}  // namespace
