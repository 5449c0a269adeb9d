#pragma once
// What the spreadsheet control tests share: the application, a recorder of
// the control's messages, and control documents made to measure.

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "VTMSpread10/FlexGrid.h"
#include "VTMSpread10/Generic_SP_Control.h"
#include "VTMSpread10/SpreadMessages.h"
#include "support/FormApplication.h"

namespace zelkor::test {

class RecordedSpreadMessages : public VTMSpread10::SpreadMessages {
 public:
  void Info(const QString& text) override { infos << text; }
  void Critical(const QString& text) override { criticals << text; }
  void Plain(const QString& text) override { plains << text; }
  QStringList infos;
  QStringList criticals;
  QStringList plains;
};

// One data row of a document: its RowHeader attributes and the text of its
// cell in every column (the same text, or one per column).
struct DocRow {
  std::string header;  // attributes after HName, e.g. R"(ControlType="UnitNum" Unit="CFM_TO_LPS")"
  std::vector<std::string> cells;
  std::string cellAttributes = R"(Enabled="1" Valid="1" ApplicationValidation="1")";
};

// The width of a document's data columns: wide enough for a cell's closed
// unit list to show the units of its rows whole, so the grid keeps it.
inline constexpr int kDataColumnTwips = 3000;

// A document of `sections` top-level nodes that share one header set and
// show value sets of their own; `columns` data columns, the k-th with the
// FilterValue of filters[k % filters.size()] when filters are given.
inline std::string MakeDocument(const std::string& unit, const std::vector<DocRow>& rows, int columns, int sections = 1,
                                const std::vector<std::string>& filters = {}, const std::string& customUnits = {}) {
  std::string text = "<xml MeasurementUnit=\"" + unit + "\">";
  text += customUnits;
  text += "<TreeStructure>";
  for (int s = 1; s <= sections; ++s)
    text += "<Pnode Name=\"Section " + std::to_string(s) + "\" KeyValue=\"S" + std::to_string(s) +
            "\" ImageName=\"\" GridHeaderKey=\"H\" GridValueKey=\"V" + std::to_string(s) +
            "\" Filter=\"1\" FilterCaption=\"Floor\"/>";
  text += "</TreeStructure><GridStructure><GridHeaders><GridHeader Key=\"H\"><ColumnHeaders>";
  text += "<ColumnHeader HName=\"Item\" Width=\"2400\"/>";
  for (int c = 1; c <= columns; ++c)
    text += "<ColumnHeader HName=\"Space " + std::to_string(c) + "\" Width=\"" + std::to_string(kDataColumnTwips) +
            "\"/>";
  text += "</ColumnHeaders><RowHeaders>";
  for (size_t r = 0; r < rows.size(); ++r)
    text += "<RowHeader HName=\"Row " + std::to_string(r + 1) + "\" " + rows[r].header + "/>";
  text += "</RowHeaders></GridHeader></GridHeaders><GridValues>";
  for (int c = 1; c <= columns; ++c) {
    text += "<GridValue>";
    for (int s = 1; s <= sections; ++s) {
      text += "<CellValues GridValueKey=\"V" + std::to_string(s) + "\"";
      if (!filters.empty()) text += " FilterValue=\"" + filters[static_cast<size_t>(c - 1) % filters.size()] + "\"";
      text += ">";
      for (const DocRow& row : rows) {
        const std::string& cell = row.cells.size() == 1 ? row.cells[0] : row.cells[static_cast<size_t>(c - 1)];
        text += "<CellValue " + row.cellAttributes + ">" + cell + "</CellValue>";
      }
      text += "</CellValues>";
    }
    text += "</GridValue>";
  }
  text += "</GridValues></GridStructure></xml>";
  return text;
}

inline const std::string kWattUnits =
    R"(<UnitDropCustomUnits><CustomUnit EUnit="Watts" MUnit="Watts" EToMFactor="1"/>)"
    R"(<CustomUnit EUnit="W/sqft" MUnit="W/sqm" EToMFactor="10.7639104"/></UnitDropCustomUnits>)";

// The four kinds of cell in one small document: a name, a list choice, an
// airflow and a lighting load with its unit.
inline std::vector<DocRow> FourKinds() {
  return {
      {R"(ControlType="TextBox" MaxLength="20")", {"Office"}},
      {R"(ControlType="ComboBox" ListValues="Yes;No")", {"Yes"}},
      {R"(ControlType="UnitNum" Unit="CFM_TO_LPS" Format="0.0" MinVal="0" MaxVal="5000")", {"250.0"}},
      {R"(ControlType="UnitDrop" Unit="Watts;W/sqft" Format="0.0;0.00" MinVal="0;0" MaxVal="100000;20")",
       {"1.50(W/sqft)"}},
  };
}

class GridTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { FormApplication(); }
  GridTest() {
    control.SetMessages(&told);
    control.resize(900, 520);
  }

  VTMSpread10::FlexGrid& grid() { return control.Grid(); }
  template <class T>
  T* Child(const char* name) {
    return control.findChild<T*>(name);
  }

  RecordedSpreadMessages told;
  VTMSpread10::Generic_SP_Control control;
};

}  // namespace zelkor::test
