#include "VTMSpread10/ControlDocument.h"

#include <array>

#include "vb/Convert.h"
#include "xml/DOMDocument.h"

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

Validation ValidateXML(std::string_view text) {
  xml::DOMDocument document;
  return LoadValidated(document, text);
}

Validation LoadValidated(xml::DOMDocument& document, std::string_view text) {
  if (text.empty()) return {false, "Invalid XML"};
  document.SetValidateOnParse(true);
  if (document.loadXML(DocumentTypeDefinition() + std::string(text))) {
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

namespace {

// The element children of a node named `name`, counted.
long CountChildren(const xml::Node& parent, std::string_view name) {
  long count = 0;
  if (!parent) return count;
  for (xml::Node child = parent.firstChild(); child; child = child.nextSibling())
    if (child.nodeType() == xml::NodeType::Element && child.nodeName() == name) ++count;
  return count;
}

// The first element child of a node named `name`.
xml::Node Child(const xml::Node& parent, std::string_view name) {
  if (!parent) return {};
  for (xml::Node child = parent.firstChild(); child; child = child.nextSibling())
    if (child.nodeType() == xml::NodeType::Element && child.nodeName() == name) return child;
  return {};
}

}  // namespace

std::string BeyondLimits(const xml::Node& root) {
  const std::string limits = "The grid is larger than the control can show: at most " +
                             std::to_string(kMaxGridColumns) + " columns, " + std::to_string(kMaxGridRows) +
                             " rows and " + std::to_string(kMaxGridCells) + " cells in a section.";
  const xml::Node grid = Child(root, "GridStructure");
  if (CountChildren(Child(grid, "GridValues"), "GridValue") > kMaxGridColumns) return limits;
  const xml::Node headers = Child(grid, "GridHeaders");
  for (xml::Node header = headers ? headers.firstChild() : xml::Node(); header; header = header.nextSibling()) {
    if (header.nodeType() != xml::NodeType::Element) continue;
    const long columns = CountChildren(Child(header, "ColumnHeaders"), "ColumnHeader");
    const long rows = CountChildren(Child(header, "RowHeaders"), "RowHeader") + 1;  // and the title row
    if (columns > kMaxGridColumns || rows > kMaxGridRows || columns * rows > kMaxGridCells) return limits;
  }
  return {};
}

double NumberOf(std::string_view text) { return vb::Val(text); }

}  // namespace VTMSpread10
