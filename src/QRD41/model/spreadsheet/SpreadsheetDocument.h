#pragma once
// The multi-space spreadsheet's grid document: every space of a choice as
// one column, every input as one row, in row sections (general, internal
// loads, ...), as the spreadsheet grid control reads it. Values stay in the
// inch-pound units the space library keeps; the control converts them for a
// metric document. The same document comes back from the control edited:
// the section rules check an edited column and write a column back into
// its space, with the zone form's rules.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "QRD41/model/spreadsheet/SpreadsheetContext.h"
#include "VTMSpaceObj10/CSpace.h"
#include "dao/Database.h"
#include "xml/DOMDocument.h"

namespace QRD41 {

// The project's libraries from its index database.
ElementLists ReadElementLists(dao::Database& db);

// A cell the spreadsheet cannot write back (a list text none of its list
// holds); the message names the row.
struct SpreadsheetRefusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The writers every section uses.
void AddRowHeaderElement(xml::DOMDocument& doc, xml::Node& parent, const std::string& HName,
                         const std::string& ControlType, const std::string& Height, const std::string& Format,
                         const std::string& Unit, const std::string& MinVal, const std::string& MaxVal,
                         const std::string& MaxLength, const std::string& ListValues);
void AddCellValueElement(xml::DOMDocument& doc, xml::Node& parent, const std::string& value, bool enabled,
                         bool applicationValidation);
// The number a cell starts with ("1,200" is 1); 0 when none.
double LeadingNumber(const std::string& text);
// The CellValue elements of a column's section, by position.
std::vector<xml::Node> SectionCells(const xml::Node& gridValue, int section);

// The cells of one section of a column as OK writes them back, beside the
// texts the grid opened with. A saver writes only a cell whose text changed
// (by the engineer, or by a rule that followed an edit): a value the grid
// shows rounded, or one no list holds, stays as it was stored.
class EditedCells {
 public:
  EditedCells(std::vector<xml::Node> cells, std::vector<std::string> opened)
      : cells_(std::move(cells)), opened_(std::move(opened)) {}
  size_t size() const { return cells_.size(); }
  const xml::Node& operator[](size_t i) const { return cells_[i]; }
  // A cell the grid did not open with counts as changed.
  bool Changed(size_t i) const { return i >= opened_.size() || cells_[i].text() != opened_[i]; }
  bool AnyChanged(size_t first, size_t count) const {
    for (size_t i = first; i < first + count && i < cells_.size(); ++i)
      if (Changed(i)) return true;
    return false;
  }

 private:
  std::vector<xml::Node> cells_;
  std::vector<std::string> opened_;
};

// One row section: its rows, how a space fills them, how an edit of the
// column is checked and how the cells go back into the space.
class SpreadsheetSection {
 public:
  virtual ~SpreadsheetSection() = default;
  virtual void AddRowHeaders(xml::DOMDocument& doc, xml::Node& rowHeaders, const SpreadsheetContext& context) const = 0;
  virtual void AddNodeValues(xml::DOMDocument& doc, xml::Node& cellValues, VTMSpaceObj10::CSpace& space,
                             const SpreadsheetContext& context) const = 0;
  // Re-evaluates the section's cells of an edited column (the GridValue);
  // a message for the user when the edit made a cell wrong in a way the
  // cell alone cannot say.
  virtual std::string Validate(xml::Node& gridValue, const SpreadsheetContext& context) const = 0;
  // Writes the section's changed cells into the space; raises
  // SpreadsheetRefusal for a text no list holds.
  virtual void Save(const EditedCells& cells, VTMSpaceObj10::CSpace& space,
                    const SpreadsheetContext& context) const = 0;
};

// The section's key, grid key and node caption (text ids 3877 + 3k ...)
// and the widths of its caption column and of a space column.
struct SectionDesign {
  int32_t firstTextId;
  const char* firstColumnWidth;
  int spaceColumnWidth;
  const SpreadsheetSection& rules;
};
const std::vector<SectionDesign>& SpreadsheetSections();

// The rules that tie a space's inputs together (walls and roofs in use with
// an area and a type, openings with a type and within their wall or roof,
// infiltration per wall area only with a wall, a floor within the space):
// empty when the space keeps them, else the message of the first it breaks.
std::string CheckSpace(VTMSpaceObj10::CSpace& space);
// Positions of the row sections in a column (its CellValues, in order).
enum SpreadsheetSectionIndex : int {
  kGeneralSection = 0,
  kInternalSection,
  kWallsSection,
  kRoofsSection,
  kOutdoorSection,
  kFloorsSection,
  kPartitionsSection,
};

}  // namespace QRD41
