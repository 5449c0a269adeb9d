/*
 * Turns stored values into the text the spreadsheet cells hold and back again, and reads the
 * project's element lists that type cells choose from. The writers give plain text, or text with a
 * unit label in parentheses; the readers find the value, list position or element index in it. A
 * reader that can't match a cell throws SpreadsheetRefusal with the row's name in front of the
 * message, so a section can pass the refusal on as it is. The lists must come from
 * ReadElementLists, because the lookups rely on the none entry standing first.
 */
#include "QRD41/model/spreadsheet/SpreadsheetCells.h"

#include <cmath>
#include <optional>

#include "dao/Recordset.h"
#include "vb/Convert.h"
#include "vb/NumberFormat.h"

namespace QRD41 {

namespace {

ElementList ReadElements(dao::Database& db, const char* table) {
  // The none entry, index 0, goes in before the query runs, so a library with an empty table still
  // gives a list of one row and ElementName has a front entry to fall back on.
  ElementList list{{Text(3876), 0}};
  dao::Recordset rows = db.OpenRecordset(std::string("Select nIndex, szName from ") + table);
  for (; !rows.Eof(); rows.MoveNext())
    list.push_back({vb::Trim(rows.Fields("szName").AsString()), rows.Fields("nIndex").AsInteger()});
  rows.Close();
  return list;
}

}  // namespace

ElementLists ReadElementLists(dao::Database& db) {
  return {ReadElements(db, "WallIndex"), ReadElements(db, "RoofIndex"), ReadElements(db, "DoorIndex"),
          ReadElements(db, "WindowIndex"), ReadElements(db, "ShadeIndex")};
}

}  // namespace QRD41

namespace QRD41::sheet {

std::string CellNumber(float value) { return vb::Str(value); }
std::string CellNumber(int16_t value) { return vb::Str(value); }
std::string LimitText(double limit) { return vb::PrintNumber(limit, 'G', 15); }
std::string LimitList(std::initializer_list<double> limits) {
  std::string list;
  // The separator goes before each limit but the first: 0 and 0.01 give "0;0.01".
  for (double limit : limits) list += (list.empty() ? "" : ";") + LimitText(limit);
  return list;
}

float NumberOf(const xml::Node& cell, const std::string& row) {
  const std::string text = vb::Trim(cell.text());
  const std::optional<double> value = vb::ParseNumber(text);
  // A number that parses but is not finite is refused like plain text, so it never reaches the
  // space.
  if (value && std::isfinite(*value)) return vb::ToSingle(*value);
  throw SpreadsheetRefusal(row + ": " + Text(4242) + text);
}

float LeadingSingle(const xml::Node& cell) { return vb::ToSingle(LeadingNumber(cell.text())); }

int16_t PositionIn(const std::vector<std::string>& list, const xml::Node& cell, const std::string& row) {
  const std::string text = vb::Trim(cell.text());
  // The first match wins, blanks around either text aside. In a list that starts with "" an empty
  // cell matches position 0, and the third entry gives 2.
  for (size_t i = 0; i < list.size(); ++i)
    if (vb::Trim(list[i]) == text) return static_cast<int16_t>(i);
  throw SpreadsheetRefusal(row + ": " + Text(4241) + text);
}

std::string Joined(const std::vector<std::string>& entries, size_t from) {
  std::string text;
  // A `from` of 1 leaves out the blank first entry of lists such as {"", a, b}, giving "a;b"; a
  // `from` past the end gives an empty text.
  for (size_t i = from; i < entries.size(); ++i) text += (i > from ? ";" : "") + entries[i];
  return text;
}

std::string ListValues(const ElementList& list) {
  std::vector<std::string> names;
  for (const ElementRow& row : list) names.push_back(row.name);
  return Joined(names, 0);
}

std::string ElementName(const ElementList& list, int16_t index) {
  for (const ElementRow& row : list)
    if (row.index == index) return row.name;
  return list.front().name;
}

int16_t ElementIndex(const ElementList& list, const xml::Node& cell, const std::string& row) {
  const std::string text = vb::Trim(cell.text());
  for (const ElementRow& element : list)
    if (element.name == text) return element.index;
  throw SpreadsheetRefusal(row + ": " + Text(4241) + text);
}

void SetEnabled(xml::Node& cell, bool enabled) { cell.setAttribute("Enabled", enabled ? "1" : "0"); }
// A cell without the attribute counts as enabled; only an explicit "0" switches it off.
bool IsEnabled(const xml::Node& cell) { return cell.getAttribute("Enabled").value_or("") != "0"; }
void SetValid(xml::Node& cell, bool valid) { cell.setAttribute("Valid", valid ? "1" : "0"); }

void ClearCell(xml::Node& cell) {
  SetEnabled(cell, false);
  SetValid(cell, true);
  cell.SetText("0");
}

std::string UnitChoiceText(const UnitChoice& units, float value, int16_t unit, bool metric) {
  const std::vector<std::string>& labels = metric ? units.metric : units.english;
  // Only the labels are checked here, so `patterns` needs an entry for each label.
  if (unit < 0 || static_cast<size_t>(unit) >= labels.size()) vb::Raise(vb::err::SubscriptOutOfRange);
  const size_t u = static_cast<size_t>(unit);
  // The digits the cell shows, unless they round the value: the grid converts
  // what the cell holds to the unit system shown and to another unit picked,
  // which must start from the value stored (0.9290304 W/ft², not 0.93).
  const std::string shown = vb::FormatNumber(value, units.patterns[u]);
  // 1200 shows as "1200.0", which reads back as 1200 and is kept. The Trim removes the blank
  // CellNumber puts before a value that is not negative.
  const std::string held = vb::ToSingle(vb::Val(shown)) == value ? shown : vb::Trim(CellNumber(value));
  return held + "(" + labels[u] + ")";
}

std::pair<float, int16_t> ReadUnitChoice(const UnitChoice& units, const xml::Node& cell, const std::string& row) {
  const std::string text = cell.text();
  const size_t open = text.find('(');
  if (open == std::string::npos) throw SpreadsheetRefusal(row + ": " + Text(4241) + text);
  // The closing parenthesis is taken to be the last character: in "1200.0(Watts)" the opening one
  // is at 6 of 13 characters, so the label is the 5 characters from 7 on.
  const std::string label = vb::Trim(text.substr(open + 1, text.size() - open - 2));
  // The label only picks the unit; the number is returned without conversion, whichever system's
  // label stands there. Both label lists must be equally long.
  for (size_t u = 0; u < units.english.size(); ++u)
    if (label == units.english[u] || label == units.metric[u])
      return {vb::ToSingle(LeadingNumber(text.substr(0, open))), static_cast<int16_t>(u)};
  throw SpreadsheetRefusal(row + ": " + Text(4241) + text);
}

std::vector<std::string> ExposureNames(const std::vector<Exposure>& exposures) {
  std::vector<std::string> names;
  for (const Exposure& exposure : exposures) names.push_back(exposure.name);
  return names;
}

}  // namespace QRD41::sheet
