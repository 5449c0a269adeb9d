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
  if (text.empty()) return {false, "Invalid XML"};
  xml::DOMDocument document;
  document.SetValidateOnParse(true);
  if (document.loadXML(DocumentTypeDefinition() + std::string(text))) return {true, {}};
  const xml::ParseError& error = document.parseError();
  std::string source = error.srcText;
  if (const size_t open = source.find('<'); open != std::string::npos) source.erase(0, open);
  return {false, vb::Trim(error.reason) + "\r\n" + source};
}

double NumberOf(std::string_view text) { return vb::Val(text); }

}  // namespace VTMSpread10
