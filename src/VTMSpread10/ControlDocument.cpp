#include "VTMSpread10/ControlDocument.h"

#include <algorithm>
#include <array>
#include <vector>

#include "vb/Convert.h"
#include "xml/DOMDocument.h"
#include "xml/ElementScan.h"
#include "xml/FileCheck.h"

namespace VTMSpread10 {
namespace {

constexpr std::array<std::string_view, 57> kDefinition = {
    "<!DOCTYPE xml [",
    "<!ELEMENT xml (UnitDropCustomUnits*,TreeStructure,GridStructure)>",
    "<!ATTLIST xml  MeasurementUnit (ENGLISH|METRIC) #REQUIRED>",
    "<!ELEMENT UnitDropCustomUnits (CustomUnit+)>",
    "<!ELEMENT CustomUnit EMPTY>",
    "<!ATTLIST CustomUnit  EUnit CDATA #REQUIRED>",
    "<!ATTLIST CustomUnit  MUnit CDATA #REQUIRED>",
    "<!ATTLIST CustomUnit  EToMFactor CDATA #REQUIRED>",
    "<!ELEMENT TreeStructure (Pnode+)>",
    "<!ELEMENT Pnode (Cnode*)>",
    "<!ATTLIST Pnode  Name CDATA #REQUIRED>",
    "<!ATTLIST Pnode  KeyValue ID #REQUIRED>",
    "<!ATTLIST Pnode  ImageName CDATA #IMPLIED>",
    "<!ATTLIST Pnode  GridHeaderKey CDATA #REQUIRED>",
    "<!ATTLIST Pnode  GridValueKey CDATA #REQUIRED>",
    "<!ATTLIST Pnode  Filter (0|1) #REQUIRED>",
    "<!ATTLIST Pnode  FilterCaption CDATA #IMPLIED>",
    "<!ATTLIST Pnode  FilterProperty CDATA #IMPLIED>",
    "<!ELEMENT Cnode (Cnode*)>",
    "<!ATTLIST Cnode  Name CDATA #REQUIRED>",
    "<!ATTLIST Cnode  KeyValue ID #REQUIRED>",
    "<!ATTLIST Cnode  ImageName CDATA #IMPLIED>",
    "<!ATTLIST Cnode  GridHeaderKey CDATA #REQUIRED>",
    "<!ATTLIST Cnode  GridValueKey CDATA #IMPLIED>",
    "<!ATTLIST Cnode  Filter (0|1) #REQUIRED>",
    "<!ATTLIST Cnode  FilterCaption CDATA #IMPLIED>",
    "<!ATTLIST Cnode  FilterProperty CDATA #IMPLIED>",
    "<!ELEMENT GridStructure (GridHeaders,GridValues)>",
    "<!ELEMENT GridHeaders (GridHeader+)>",
    "<!ELEMENT GridHeader (ColumnHeaders,RowHeaders)>",
    "<!ATTLIST GridHeader  Key CDATA #REQUIRED>",
    "<!ELEMENT ColumnHeaders (ColumnHeader+)>",
    "<!ELEMENT ColumnHeader EMPTY>",
    "<!ATTLIST ColumnHeader  HName CDATA #REQUIRED>",
    "<!ATTLIST ColumnHeader  Width CDATA #IMPLIED>",
    "<!ELEMENT RowHeaders (RowHeader+)>",
    "<!ELEMENT RowHeader EMPTY>",
    "<!ATTLIST RowHeader  HName CDATA #REQUIRED>",
    "<!ATTLIST RowHeader  ControlType (TextBox|ComboBox|UnitNum|UnitDrop) #REQUIRED>",
    "<!ATTLIST RowHeader  Height CDATA #IMPLIED>",
    "<!ATTLIST RowHeader  Format CDATA #IMPLIED>",
    "<!ATTLIST RowHeader  MaxLength CDATA #IMPLIED>",
    "<!ATTLIST RowHeader  Unit CDATA #IMPLIED>",
    "<!ATTLIST RowHeader  MinVal CDATA #IMPLIED>",
    "<!ATTLIST RowHeader  MaxVal CDATA #IMPLIED>",
    "<!ATTLIST RowHeader  ListValues CDATA #IMPLIED>",
    "<!ELEMENT GridValues (GridValue+)>",
    "<!ELEMENT GridValue (CellValues+)>",
    "<!ELEMENT CellValues (CellValue+)>",
    "<!ATTLIST CellValues  GridValueKey CDATA #REQUIRED>",
    "<!ATTLIST CellValues  FilterProperty CDATA #IMPLIED>",
    "<!ATTLIST CellValues  FilterValue CDATA #IMPLIED>",
    "<!ELEMENT CellValue (#PCDATA)>",
    "<!ATTLIST CellValue  Enabled (0|1) #REQUIRED>",
    "<!ATTLIST CellValue  Valid (0|1) #REQUIRED>",
    "<!ATTLIST CellValue  ApplicationValidation (0|1) #REQUIRED>",
    "]>",
};

}  // namespace

const std::string& DocumentTypeDefinition() {
  static const std::string text = [] {
    std::string joined;
    for (std::string_view line : kDefinition) {
      joined += line;
      joined += "\r\n";
    }
    return joined;
  }();
  return text;
}

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

Validation ValidateXML(std::string_view text) {
  xml::DOMDocument document;
  return LoadValidated(document, text);
}

namespace {

// What a parse of the definition and the document after it found: the
// document without the definition, or why it was refused.
Validation Validated(xml::DOMDocument& document, bool parsed) {
  if (parsed) {
    // The definition is the control's, never part of the document it gives back.
    for (xml::Node child = document.firstChild(); child; child = child.nextSibling()) {
      if (child.nodeType() != xml::NodeType::DocumentType) continue;
      document.removeChild(child);
      break;
    }
    return {true, {}};
  }
  const xml::ParseError& error = document.parseError();
  std::string source = error.srcText;
  if (const size_t open = source.find('<'); open != std::string::npos) source.erase(0, open);
  return {false, vb::Trim(error.reason) + "\r\n" + source};
}

}  // namespace

// The definition goes to the parser first and the text after it, each read
// where it lies: a copy of the two joined would cost the text's size again.
Validation LoadValidated(xml::DOMDocument& document, std::string_view text) {
  // The mark says how the text is written; after the definition it would be
  // a character where none may stand.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (text.empty()) return {false, "Invalid XML"};
  document.SetValidateOnParse(true);
  return Validated(document, document.loadXML({DocumentTypeDefinition(), text}));
}

namespace {

// A refusal in the control's words: what is beyond its reach and the limit
// passed, "<what>: at most <most><after>."
std::string AtMost(std::string_view what, std::uintmax_t most, std::string_view after = {}) {
  return std::string(what) + ": at most " + std::to_string(most) + std::string(after) + ".";
}

std::string LimitsMessage() {
  return AtMost("The grid is larger than the control can show", kMaxGridColumns,
                " columns, " + std::to_string(kMaxGridRows) + " rows and " + std::to_string(kMaxGridCells) +
                    " cells in a section");
}

std::string ColumnCellsMessage() {
  return AtMost("A column of the grid holds more cells than the control can show", kMaxColumnCells,
                " in a column, over all its value sets");
}

std::string CellTextMessage() {
  return AtMost("A cell of the grid holds more text than the control can show", kMaxCellCharacters, " characters");
}

std::string ElementsMessage() {
  return AtMost("The grid document holds more elements than the control can read", kMaxDocumentElements);
}

std::string SizeMessage() {
  return AtMost("The grid document is larger than the control can read", kMaxDocumentMegabytes, " MB");
}

std::string TreeNodesMessage() {
  return AtMost("The tree of the grid document has more nodes than the control can show", kMaxTreeNodes);
}

std::string DepthMessage() {
  return AtMost("The grid document nests its elements deeper than the control reads", kMaxDepth, " levels");
}

std::string EncodingMessage() {
  return "The grid document is in an encoding the control does not read: it reads UTF-8 only.";
}

// Why the markup is beyond the control's bounds, in its words.
std::string MarkupMessage(xml::ScanResult::Outcome outcome) {
  using Outcome = xml::ScanResult::Outcome;
  const auto longer = [](std::string_view what, size_t most) {
    return AtMost(std::string(what) + " of the grid document is longer than the control reads", most, " characters");
  };
  switch (outcome) {
    case Outcome::TooManyAttributes:
      return AtMost("An element of the grid document has more attributes than the control reads", kMaxAttributes);
    case Outcome::TagTooLong:
      return longer("A tag", kMaxTagCharacters);
    case Outcome::CommentTooLong:
      return longer("A comment", kMaxCommentCharacters);
    case Outcome::InstructionTooLong:
      return longer("A processing instruction", kMaxInstructionCharacters);
    case Outcome::DeclarationTooLong:
      return longer("A declaration", kMaxDeclarationCharacters);
    case Outcome::TreeTooLarge:
      return AtMost("The grid document would take more memory than the control gives one",
                    kMaxDocumentMemoryMegabytes, " MB once read");
    default:
      return {};
  }
}

xml::ScanLimits MarkupLimits() {
  xml::ScanLimits limits;
  limits.attributes = kMaxAttributes;
  limits.tagCharacters = kMaxTagCharacters;
  limits.commentCharacters = kMaxCommentCharacters;
  limits.instructionCharacters = kMaxInstructionCharacters;
  limits.declarationCharacters = kMaxDeclarationCharacters;
  limits.treeBytes = kMaxDocumentMemoryMegabytes * 1024 * 1024;
  return limits;
}

bool BeyondSize(std::uintmax_t bytes) { return bytes > kMaxDocumentMegabytes * 1024 * 1024; }

// Characters of UTF-8 text: every byte that does not continue a character.
long Characters(std::string_view text) {
  return static_cast<long>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Counts, as the document is read, what the control would have to make of
// it, and stops at the first thing beyond the limits: the elements, the
// value columns and the cells of each, each header set's columns and rows
// (with the title row), and each cell's text.
class LimitsCount {
 public:
  xml::ScanStep Visit(const xml::ScannedNode& node) {
    if (node.kind == xml::ScannedNode::Kind::Text) {
      if (InCell(node) && (cellCharacters_ += Characters(node.text)) > kMaxCellCharacters)
        return Refuse(CellTextMessage());
      return xml::ScanStep::Continue;
    }
    if (++elements_ > kMaxDocumentElements) return Refuse(ElementsMessage());
    if (node.depth >= kMaxDepth) return Refuse(DepthMessage());
    path_.resize(static_cast<size_t>(node.depth));
    path_.emplace_back(node.name);
    if (path_.size() > 2 && path_[1] == "TreeStructure" && ++treeNodes_ > kMaxTreeNodes)
      return Refuse(TreeNodesMessage());
    if (At({"GridStructure", "GridValues", "GridValue"})) {
      if (++values_ > kMaxGridColumns) return Refuse(LimitsMessage());
      columnCells_ = 0;
    } else if (At({"GridStructure", "GridValues", "GridValue", "CellValues", "CellValue"})) {
      if (++columnCells_ > kMaxColumnCells) return Refuse(ColumnCellsMessage());
    } else if (At({"GridStructure", "GridHeaders", "GridHeader"})) {
      columns_ = 0;
      rows_ = 1;  // the title row
    } else if (At({"GridStructure", "GridHeaders", "GridHeader", "ColumnHeaders", "ColumnHeader"})) {
      ++columns_;
    } else if (At({"GridStructure", "GridHeaders", "GridHeader", "RowHeaders", "RowHeader"})) {
      ++rows_;
    }
    if (node.name == "CellValue") cellCharacters_ = 0;
    if (columns_ > kMaxGridColumns || rows_ > kMaxGridRows || columns_ * rows_ > kMaxGridCells)
      return Refuse(LimitsMessage());
    return xml::ScanStep::Continue;
  }

  // What the count and the scan that fed it found.
  LimitsCheck Checked(const xml::ScanResult& scan) {
    if (scan.outcome == xml::ScanResult::Outcome::ForeignEncoding) return {EncodingMessage(), false, {}};
    if (scan.Beyond()) return {MarkupMessage(scan.outcome), false, {}};
    if (!refused_.empty()) return {std::move(refused_), true, {}};
    return {{}, scan.Complete(), scan.reason};
  }

 private:
  xml::ScanStep Refuse(std::string why) {
    refused_ = std::move(why);
    return xml::ScanStep::Stop;
  }
  // The element just read has this path below the document element.
  bool At(std::initializer_list<std::string_view> below) const {
    return path_.size() == below.size() + 1 && std::equal(below.begin(), below.end(), path_.begin() + 1);
  }
  // The text just read lies directly in a cell (not after one).
  bool InCell(const xml::ScannedNode& text) const {
    return path_.size() == static_cast<size_t>(text.depth) && !path_.empty() && path_.back() == "CellValue";
  }

  std::vector<std::string> path_;
  std::string refused_;
  long elements_ = 0;
  long treeNodes_ = 0;
  long values_ = 0;
  long columnCells_ = 0;
  long columns_ = 0;
  long rows_ = 0;
  long cellCharacters_ = 0;
};

}  // namespace

LimitsCheck CheckLimits(std::string_view text) {
  if (BeyondSize(text.size())) return {SizeMessage(), false, {}};
  LimitsCount count;
  const xml::ScanResult scan =
      xml::ScanElements(text, [&](const xml::ScannedNode& node) { return count.Visit(node); }, MarkupLimits());
  return count.Checked(scan);
}

CountedLoad LoadCountedFile(xml::DOMDocument& document, const std::filesystem::path& file) {
  // A file larger than any grid document is refused unread; one that grows
  // as it is read, once its bytes are.
  std::error_code error;
  if (const std::uintmax_t size = std::filesystem::file_size(file, error); !error && BeyondSize(size))
    return {{SizeMessage(), false, {}}, {}};
  LimitsCount count;
  xml::ElementScanner scan([&](const xml::ScannedNode& node) { return count.Visit(node); }, MarkupLimits());
  std::uintmax_t bytes = 0;
  bool ended = false, tooLarge = false;
  const xml::PieceCheck counted = [&](std::string_view piece, bool last) {
    ended = last;
    bytes += piece.size();
    tooLarge = BeyondSize(bytes);
    return !tooLarge && scan.Feed(piece, last);
  };
  document.SetValidateOnParse(true);
  const xml::FileCheck countedAsRead(counted);
  const bool parsed = document.load(DocumentTypeDefinition(), file);
  if (tooLarge) return {{SizeMessage(), false, {}}, {}};
  const LimitsCheck check = count.Checked(scan.Result());
  if (!check.beyond.empty() || !check.wellFormed) return {check, {}};
  if (!ended) return {{{}, false, "The file cannot be read."}, {}};
  return {check, Validated(document, parsed)};
}

double NumberOf(std::string_view text) { return vb::Val(text); }

}  // namespace VTMSpread10
