#pragma once
// How the spreadsheet's row sections write, read and mark their cells; the
// sections' own files share these, nothing outside the spreadsheet does.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/spreadsheet/SpreadsheetDocument.h"

namespace QRD41::sheet {

inline constexpr const char* kHeight = "300";

// A stored Single as a filler writes it: its plain decimal text with a blank
// before a value that is not negative (" 1200", " .5").
std::string CellNumber(float value);
// A limit of a space field (SpaceLimits.h) as a row header holds it: the
// number alone, written the same under any process locale ("9000000", "0.01").
std::string LimitText(double limit);
// The limits of a field's units, in the order of its unit list: "0;0.01;0".
std::string LimitList(std::initializer_list<double> limits);
// A whole number as a filler writes it (" 2").
std::string CellNumber(int16_t value);
// A Single written back from a cell that must hold a number; refused when it
// holds anything else.
float NumberOf(const xml::Node& cell, const std::string& row);
// A Single written back from a cell's leading number.
float LeadingSingle(const xml::Node& cell);
// The position of a cell's text in a list; a text none of its entries holds
// is refused, never stored as -1.
int16_t PositionIn(const std::vector<std::string>& list, const xml::Node& cell, const std::string& row);
std::string Joined(const std::vector<std::string>& entries, size_t from);

// The names of an element list, none entry first, as a row's choices.
std::string ListValues(const ElementList& list);
// The name a type cell shows for a stored index: the none entry for an
// index the list does not hold (as the zone form shows it).
std::string ElementName(const ElementList& list, int16_t index);
// The index of the element a type cell names; refused when no element has
// that name.
int16_t ElementIndex(const ElementList& list, const xml::Node& cell, const std::string& row);

void SetEnabled(xml::Node& cell, bool enabled);
bool IsEnabled(const xml::Node& cell);
void SetValid(xml::Node& cell, bool valid);
// A dependent cell switched off: it shows 0 and is valid.
void ClearCell(xml::Node& cell);

// A value with its unit choice, as a unit-list cell holds it: the value in
// the unit's pattern (all its digits where the pattern would round it), then
// the unit's label in parentheses, "1200.0(Watts)". The labels are those the
// grid control shows for the row's units.
struct UnitChoice {
  std::vector<std::string> english;  // by unit, from 0
  std::vector<std::string> metric;
  std::vector<const char*> patterns;
};
std::string UnitChoiceText(const UnitChoice& units, float value, int16_t unit, bool metric);
// The value and its unit (from 0) of a unit-list cell; the label may be of
// either unit system, as the grid stores the label it shows.
std::pair<float, int16_t> ReadUnitChoice(const UnitChoice& units, const xml::Node& cell, const std::string& row);

// The names of the exposures a row may take, in code order.
std::vector<std::string> ExposureNames(const std::vector<Exposure>& exposures);

}  // namespace QRD41::sheet

namespace QRD41 {
// The sections whose rules live in files of their own.
const SpreadsheetSection& WallsSection();
const SpreadsheetSection& RoofsSection();
const SpreadsheetSection& OutdoorSection();
const SpreadsheetSection& FloorsSection();
}  // namespace QRD41
