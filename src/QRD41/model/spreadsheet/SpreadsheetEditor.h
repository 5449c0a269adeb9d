#pragma once
// The multi-space spreadsheet's rules: the grid document of a choice of
// spaces, the check of an edited column, and the write-back of every column
// into its space, all saved in one transaction.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "QRD41/model/spreadsheet/SpreadsheetContext.h"
#include "xml/DOMDocument.h"

namespace QRD41 {

class SpreadsheetEditor {
 public:
  // The spaces (nIndex) to show, in the order the project's space index
  // returns them; an empty choice shows every space. A space whose index is
  // not above 0 gets no column. usageDatabase: the program's space usage
  // database.
  SpreadsheetEditor(std::filesystem::path workFolder, bool metric, std::vector<int16_t> chosen = {},
                    std::filesystem::path usageDatabase = {});

  // The grid document of the spaces. Errors of the project's files are
  // raised (vb::Error).
  std::string GenerateXML();
  // Raises one error that names the damaged rows of the space usage database
  // the last grid document left out of its usage list (vb::Error); nothing
  // when there were none.
  void RaiseLeftOutUsages() const;
  // The nIndex of each space column, in column order.
  const std::vector<int16_t>& SpaceIndexes() const { return indexes_; }
  bool Metric() const { return context_.metric; }

  // Re-evaluates every section of an edited column (its GridValue); a
  // message for the user when the edit made the column wrong in a way its
  // cells alone cannot say, else empty.
  std::string ValidateColumn(xml::Node gridValue) const;

  // Writes what changed in each column of the edited document (against the
  // last grid document built) into its space and saves the spaces that
  // changed, all in one transaction; a space whose column did not change is
  // only checked. failure is empty on success; otherwise it names the space
  // and why, and no space was changed.
  struct SaveOutcome {
    std::string failure;
    size_t saved = 0;  // spaces written
  };
  SaveOutcome SaveAll(const std::string& documentText) const;
  // The same check of every column without saving (before a report of the
  // grid): empty when every space could be saved as it stands, else the
  // space and why.
  std::string CheckSpaces(const std::string& documentText) const;

 private:
  struct Column {
    int16_t index;
    std::string name;
  };
  std::vector<Column> ReadColumns() const;
  // The air system that serves each space, by nIndex.
  std::map<int16_t, std::string> SystemsOfSpaces() const;
  SaveOutcome WriteColumns(const std::string& documentText, bool save) const;

  std::filesystem::path workFolder_;
  SpreadsheetContext context_;
  std::vector<int16_t> chosen_;
  std::vector<int16_t> indexes_;
  // The cell texts of the grid built, by column, section and row.
  std::vector<std::vector<std::vector<std::string>>> opened_;
  std::vector<std::string> leftOutUsages_;
};

// A unit-list cell of an edited column (its CellValue) whose unit the user
// changes: its value (inch-pound, in the unit left) in the unit picked
// (`unit`, its position in the row's list), by the zone form's rule for the
// input the cell holds (ValueInPickedUnit) with the column's floor area as
// the grid holds it now. When the value has none in that unit, `message`
// says why.
struct PickedUnitValue {
  std::optional<double> value;
  std::string message;
};
PickedUnitValue UnitCellInPickedUnit(const xml::Node& cell, int unit, double value);

}  // namespace QRD41
