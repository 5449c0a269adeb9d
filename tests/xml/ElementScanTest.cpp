// A document read element by element without its tree: what the grid
// control counts before it parses a document whole.
#include <gtest/gtest.h>

#include <fstream>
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
    const bool read = fromFile ? xml::ScanFileElements(dir / "doc.xml", visit) : xml::ScanElements(text, visit);
    EXPECT_TRUE(read);
    EXPECT_EQ(lines, expected) << (fromFile ? "file" : "text");
  }
}

TEST(ElementScan, StopsWhereTheVisitSaysAndLeavesWhatIsNotWellFormedToTheParse) {
  int elements = 0;
  // The rest of the document is never read: its fault is not seen.
  EXPECT_TRUE(xml::ScanElements("<a><b/><c/><d></a>", [&](const ScannedNode& node) {
    return ++elements == 2 && node.name == "b" ? ScanStep::Stop : ScanStep::Continue;
  }));
  EXPECT_EQ(elements, 2);
  const auto all = [](const ScannedNode&) { return ScanStep::Continue; };
  EXPECT_FALSE(xml::ScanElements("<a><b></a>", all));
  EXPECT_FALSE(xml::ScanElements("", all));
  EXPECT_FALSE(xml::ScanFileElements("/nonexistent/doc.xml", all));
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

}  // namespace
