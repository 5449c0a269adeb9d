// A document read element by element without its tree: what the grid
// control counts before it parses a document whole.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "xml/ElementScan.h"

namespace {

using xml::ScannedNode;
using xml::ScanStep;

TEST(ElementScan, VisitsElementsAndTextsInDocumentOrderFromATextOrAFile) {
  const std::string text = "<a><b x=\"1\">one<![CDATA[two]]></b><!-- note --><c/> <d>caf\xC3\xA9</d></a>";
  const std::vector<std::string> expected = {"0 <a", "1 <b", "2 onetwo", "1 <c", "1  ", "1 <d", "2 caf\xC3\xA9"};
  zelkor::test::TempDir dir;
  std::ofstream(dir / "doc.xml") << text;
  for (const bool fromFile : {false, true}) {
    // One line a node: an element's depth and name, or a text's depth and
    // content (whose pieces are joined: a text may come in several).
    std::vector<std::string> lines;
    bool inText = false;
    const auto visit = [&](const ScannedNode& node) {
      const bool text = node.kind == ScannedNode::Kind::Text;
      if (text && inText)
        lines.back() += node.text;
      else
        lines.push_back(std::to_string(node.depth) + " " +
                        (text ? std::string(node.text) : "<" + std::string(node.name)));
      inText = text;
      return ScanStep::Continue;
    };
    const xml::ScanResult read =
        fromFile ? xml::ScanFileElements(dir / "doc.xml", visit) : xml::ScanElements(text, visit);
    EXPECT_EQ(read.outcome, xml::ScanResult::Outcome::Read);
    EXPECT_EQ(lines, expected) << (fromFile ? "file" : "text");
  }
}

TEST(ElementScan, StopsWhereTheVisitSaysOrAtTheFirstFaultWithTheLibrarysReason) {
  int elements = 0;
  // The rest of the document is never read: its fault is not seen.
  EXPECT_EQ(xml::ScanElements("<a><b/><c/><d></a>",
                              [&](const ScannedNode& node) {
                                return ++elements == 2 && node.name == "b" ? ScanStep::Stop : ScanStep::Continue;
                              })
                .outcome,
            xml::ScanResult::Outcome::Stopped);
  EXPECT_EQ(elements, 2);
  const auto all = [](const ScannedNode&) { return ScanStep::Continue; };
  const xml::ScanResult broken = xml::ScanElements("<a><b></a>", all);
  EXPECT_EQ(broken.outcome, xml::ScanResult::Outcome::NotWellFormed);
  EXPECT_NE(broken.reason.find("mismatch"), std::string::npos) << "the library's reason: " << broken.reason;
  EXPECT_FALSE(xml::ScanElements("", all).Complete());
  EXPECT_EQ(xml::ScanFileElements("/nonexistent/doc.xml", all).outcome, xml::ScanResult::Outcome::Unreadable);
}

// As for a parsed document, nothing outside the text reaches what is visited.
TEST(ElementScan, ReadsNothingOutsideTheDocument) {
  zelkor::test::TempDir dir;
  std::ofstream(dir / "secret.txt") << "SECRET-TEXT";
  std::ofstream(dir / "outside.dtd") << "<!ENTITY leak SYSTEM \"" + (dir / "secret.txt").string() + "\">";
  for (const std::string& text : {
           "<!DOCTYPE r [<!ENTITY leak SYSTEM \"" + (dir / "secret.txt").string() + "\">]>\n<r>&leak;</r>",
           "<!DOCTYPE r SYSTEM \"" + (dir / "outside.dtd").string() + "\">\n<r>&leak;</r>",
       }) {
    SCOPED_TRACE(text);
    xml::ScanElements(text, [](const ScannedNode& node) {
      EXPECT_EQ(node.text.find("SECRET"), std::string_view::npos);
      return ScanStep::Continue;
    });
  }
}

// The markup is measured before the library sees it: a document beyond a
// bound ends the scan with that bound before any of the piece that holds it
// is visited (the library checks each attribute against every earlier one,
// and holds a whole comment before it hands it over). What only looks like
// markup (in a quoted value, a comment, a CDATA section or a declaration's
// subset) is not counted as such.
TEST(ElementScan, EndsAtTheFirstMarkupBeyondItsBoundsBeforeTheLibrarySeesIt) {
  using Outcome = xml::ScanResult::Outcome;
  xml::ScanLimits limits;
  limits.attributes = 3;
  limits.tagCharacters = 40;
  limits.commentCharacters = 10;
  limits.instructionCharacters = 10;
  limits.declarationCharacters = 60;
  std::string attributes = "<a>";
  for (int i = 0; i < 100000; ++i) attributes += "<b" + std::to_string(i % 3) + " x=\"1\"/>";
  attributes += "<c";
  for (int i = 0; i < 100000; ++i) attributes += " a" + std::to_string(i) + "=\"\"";
  attributes += "/></a>";
  const struct {
    const char* what;
    std::string text;
    Outcome outcome;
    const char* beyond;  // the element whose markup passes a bound, never visited
  } cases[] = {
      {"three attributes, quoted = and > not counted", "<a x=\"=>\" y='a=b' z=\"\xC3\xA9\"/>", Outcome::Read, "-"},
      {"a fourth attribute after many elements", attributes, Outcome::TooManyAttributes, "c"},
      {"a tag of 41 characters", "<a x=\"" + std::string(34, 'x') + "\"/>", Outcome::TagTooLong, "a"},
      {"an end tag of 41 characters", "<a></a" + std::string(39, ' ') + ">", Outcome::TagTooLong, "a"},
      {"a short comment, markup in it", "<a><!--<b c=d>--></a>", Outcome::Read, "-"},
      {"a comment of 11 characters", "<a><!--12345678901--></a>", Outcome::CommentTooLong, "a"},
      {"a CDATA section of markup", "<a><![CDATA[<b x=1 y=2 z=3 w=4>]]></a>", Outcome::Read, "-"},
      {"an instruction of 10 characters", "<a><?pi 123456?></a>", Outcome::Read, "-"},
      {"an instruction of 11 characters", "<a><?pi 1234567?></a>", Outcome::InstructionTooLong, "a"},
      {"a declaration with a subset", "<!DOCTYPE a [<!-- ]> --><!ELEMENT a ANY>]><a/>", Outcome::Read, "-"},
      {"a declaration of 70 characters", "<!DOCTYPE a [<!ELEMENT a ANY>" + std::string(40, ' ') + "]><a/>",
       Outcome::DeclarationTooLong, "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<std::string> visited;
    const xml::ScanResult scan = xml::ScanElements(
        c.text,
        [&](const ScannedNode& node) {
          visited.emplace(node.name);
          return ScanStep::Continue;
        },
        limits);
    EXPECT_EQ(scan.outcome, c.outcome) << scan.reason;
    EXPECT_FALSE(visited.contains(c.beyond));
  }
}

}  // namespace
