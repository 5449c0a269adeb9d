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
// is visited (the library checks each attribute of an element against every
// earlier one, the defaults its declaration gives the element among them,
// and holds a whole comment before it hands it over). A markup's length is
// what lies between its delimiters. What only looks like markup (in a quoted
// value, a comment, a CDATA section or a declaration's subset) is not
// counted as such.
std::string Repeated(const std::string& text, int times) {
  std::string all;
  for (int t = 0; t < times; ++t) all += text;
  return all;
}

TEST(ElementScan, EndsAtTheFirstMarkupBeyondItsBoundsBeforeTheLibrarySeesIt) {
  using Outcome = xml::ScanResult::Outcome;
  xml::ScanLimits limits;
  limits.attributes = 3;
  limits.tagCharacters = 40;
  limits.commentCharacters = 10;
  limits.instructionCharacters = 10;
  limits.declarationCharacters = 80;
  std::string attributes = "<a>";
  for (int i = 0; i < 100000; ++i) attributes += "<b" + std::to_string(i % 3) + " x=\"1\"/>";
  attributes += "<c";
  for (int i = 0; i < 100000; ++i) attributes += " a" + std::to_string(i) + "=\"\"";
  attributes += "/></a>";
  // A declaration of `characters` between its "<!" and its ">".
  const auto declaration = [](size_t characters) {
    const std::string subset = "DOCTYPE a [<!ELEMENT a ANY>";
    return "<!" + subset + std::string(characters - subset.size() - 1, ' ') + "]><a/>";
  };
  const auto defaults = [](const std::string& declared, const std::string& tag) {
    return "<!DOCTYPE a [<!ATTLIST b " + declared + ">]><a>" + tag + "</a>";
  };
  const struct {
    const char* what;
    std::string text;
    Outcome outcome;
    const char* beyond;  // the element whose markup passes a bound, never visited
  } cases[] = {
      {"three attributes, quoted = and > not counted", "<a x=\"=>\" y='a=b' z=\"\xC3\xA9\"/>", Outcome::Read, "-"},
      {"a fourth attribute after many elements", attributes, Outcome::TooManyAttributes, "c"},
      {"four attributes declared by default", defaults("p CDATA 'x' q CDATA 'x' r CDATA #FIXED 'x' s CDATA 'x'", "<b/>"),
       Outcome::TooManyAttributes, "b"},
      {"three by default and one given", defaults("p CDATA 'x' q CDATA 'x' r CDATA 'x' s CDATA #IMPLIED", "<b s='1'/>"),
       Outcome::TooManyAttributes, "b"},
      {"three by default, one of them given", defaults("p CDATA 'x' q CDATA 'x' r CDATA 'x'", "<b p='1'/>"),
       Outcome::Read, "-"},
      {"a tag of 41 characters", "<a x=\"" + std::string(34, 'x') + "\"/>", Outcome::TagTooLong, "a"},
      {"an end tag of 41 characters", "<a></a" + std::string(39, ' ') + ">", Outcome::TagTooLong, "a"},
      {"a short comment, markup in it", "<a><!--<b c=d>--></a>", Outcome::Read, "-"},
      {"a comment of 10 characters", "<a><!--1234567890--></a>", Outcome::Read, "-"},
      {"a comment of 11 characters", "<a><!--12345678901--></a>", Outcome::CommentTooLong, "a"},
      {"a comment of 11 characters opened as <!-->", "<a><!-->1234567890--></a>", Outcome::CommentTooLong, "a"},
      {"a comment of 11 characters opened as <!--->", "<a><!--->123456789--></a>", Outcome::CommentTooLong, "a"},
      {"an empty comment", "<a><!----></a>", Outcome::Read, "-"},
      {"a comment of 10 two-byte characters", "<a><!--" + Repeated("\xC3\xA9", 10) + "--></a>", Outcome::Read, "-"},
      {"a comment of 11 bytes that continue no character", "<a><!--" + std::string(11, '\x80') + "--></a>",
       Outcome::CommentTooLong, "a"},
      {"a comment of a character and 10 bytes after its end", "<a><!--\xC3" + std::string(11, '\xA9') + "--></a>",
       Outcome::CommentTooLong, "a"},
      {"a tag of 41 bytes that continue no character", "<a x=\"" + std::string(34, '\xBF') + "\"/>",
       Outcome::TagTooLong, "a"},
      {"a CDATA section of markup", "<a><![CDATA[<b x=1 y=2 z=3 w=4>]]></a>", Outcome::Read, "-"},
      {"an instruction of 10 characters", "<a><?pi 1234567?></a>", Outcome::Read, "-"},
      {"an instruction of 11 characters", "<a><?pi 12345678?></a>", Outcome::InstructionTooLong, "a"},
      {"a declaration with a subset", "<!DOCTYPE a [<!-- ]> --><!ELEMENT a ANY>]><a/>", Outcome::Read, "-"},
      {"a declaration of 80 characters", declaration(80), Outcome::Read, "-"},
      {"a declaration of 81 characters", declaration(81), Outcome::DeclarationTooLong, "a"},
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

// The memory of the tree a document makes once parsed is added up as it is
// read, each node, attribute and text at what the library allocates for it
// (a node 128 bytes at least, for markup of a few), so that a document cheap
// to write but costly to hold ends the scan once its tree would pass the
// bound. A text read in many pieces is one node.
TEST(ElementScan, EndsWhereTheTreeItMakesWouldPassItsMemory) {
  using Outcome = xml::ScanResult::Outcome;
  xml::ScanLimits limits;
  limits.treeBytes = 1'000'000;
  const struct {
    const char* what;
    std::string text;
    Outcome outcome;
  } cases[] = {
      {"7,000 empty elements", "<r>" + Repeated("<a/>", 7000) + "</r>", Outcome::Read},
      {"8,000 empty elements", "<r>" + Repeated("<a/>", 8000) + "</r>", Outcome::TreeTooLarge},
      {"2,000 elements of two attributes", "<r>" + Repeated("<a x='' y=''/>", 2000) + "</r>", Outcome::TreeTooLarge},
      // Their texts, however short, are copied out of their nodes.
      {"7,000 comments", "<r>" + Repeated("<!---->", 7000) + "</r>", Outcome::TreeTooLarge},
      {"7,000 instructions", "<r>" + Repeated("<?p?>", 7000) + "</r>", Outcome::TreeTooLarge},
      {"text and CDATA sections by turns", "<r>" + Repeated("x<![CDATA[y]]>", 3600) + "</r>", Outcome::TreeTooLarge},
      {"a text of 400,000 characters", "<r>" + std::string(400'000, 'x') + "</r>", Outcome::Read},
      {"a text of 600,000 characters", "<r>" + std::string(600'000, 'x') + "</r>", Outcome::TreeTooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const xml::ScanResult scan = xml::ScanElements(
        c.text, [](const ScannedNode&) { return ScanStep::Continue; }, limits);
    EXPECT_EQ(scan.outcome, c.outcome) << scan.treeBytes;
  }
}

// UTF-16 as its little-endian bytes.
std::string Utf16(const std::u16string& text) {
  std::string bytes;
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// The bounds follow the bytes as UTF-8: a document the library would read in
// another encoding (by its byte order mark, its first bytes or its
// declaration) is refused before any of it is visited, whatever markup its
// bytes seem to hold. In UTF-16 an attribute named from U+3E00 on holds the
// byte of ">"; in UTF-7 no byte of "<", "=" or ">" appears.
TEST(ElementScan, ReadsUtf8Only) {
  using Outcome = xml::ScanResult::Outcome;
  xml::ScanLimits limits;
  limits.attributes = 3;
  std::u16string wide = u"<a";
  for (char16_t a = 0; a < 100; ++a) wide += std::u16string(u" ") + static_cast<char16_t>(0x3E00 + a) + u"='1'";
  wide += u"/>";
  std::string utf7 = "+ADw-a";
  for (int a = 0; a < 100; ++a) utf7 += " a" + std::to_string(a) + "+AD0AIg-1+ACI-";
  utf7 += "/+AD4-";
  const std::string declared = "<?xml version=\"1.0\" encoding=";
  const struct {
    const char* what;
    std::string text;
    Outcome outcome;
  } cases[] = {
      {"UTF-16 with its byte order mark", "\xFF\xFE" + Utf16(wide), Outcome::ForeignEncoding},
      {"UTF-16 without one", Utf16(u"<?xml version='1.0'?>" + wide), Outcome::ForeignEncoding},
      {"UTF-16 big-endian", std::string("\xFE\xFF\0<\0a\0/\0>", 10), Outcome::ForeignEncoding},
      {"UTF-32", std::string("\0\0\0<\0\0\0a\0\0\0/\0\0\0>", 16), Outcome::ForeignEncoding},
      {"UTF-7 declared", declared + "\"UTF-7\"?>" + utf7, Outcome::ForeignEncoding},
      {"Latin-1 declared", declared + "'ISO-8859-1'?><a>caf\xE9</a>", Outcome::ForeignEncoding},
      {"an encoding the library does not know", declared + "\"X-NONE\"?><a/>", Outcome::ForeignEncoding},
      {"UTF-16 declared for UTF-8 bytes", declared + "\"UTF-16\"?><a/>", Outcome::ForeignEncoding},
      {"UTF-8 declared", declared + "\"UTF-8\"?><a>caf\xC3\xA9</a>", Outcome::Read},
      {"UTF-8 declared in lower case", declared + "'utf-8'?><a/>", Outcome::Read},
      {"UTF-8 with its byte order mark", "\xEF\xBB\xBF<a>caf\xC3\xA9</a>", Outcome::Read},
  };
  zelkor::test::TempDir dir;
  for (const auto& c : cases) {
    std::ofstream(dir / "doc.xml", std::ios::binary | std::ios::trunc) << c.text;
    for (const bool fromFile : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (fromFile ? " from a file" : " from a text"));
      int visited = 0;
      const auto visit = [&](const ScannedNode&) {
        ++visited;
        return ScanStep::Continue;
      };
      const xml::ScanResult scan =
          fromFile ? xml::ScanFileElements(dir / "doc.xml", visit, limits) : xml::ScanElements(c.text, visit, limits);
      EXPECT_EQ(scan.outcome, c.outcome) << scan.reason;
      if (c.outcome != Outcome::Read) {
        EXPECT_EQ(visited, 0);
      }
    }
  }
}

}  // namespace
