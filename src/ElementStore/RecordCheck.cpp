#include "ElementStore/RecordCheck.h"

#include <cctype>
#include <cmath>

#include "ElementStore/RangeText.h"
#include "units/UnitTable.h"
#include "vb/Convert.h"

namespace ElementStore {

namespace {

std::string Number(double value) { return vb::PrintNumber(value, 'G', 7); }

}  // namespace

std::string RangeText(ValueRange range) {
  const units::UnitDefinition* known = units::FixedUnit(range.unit);
  const std::string unit = known ? " " + std::string(known->EnglishLabel) : std::string();
  return Number(range.low) + " to " + Number(range.high) + unit;
}

std::string RecordCheck::RecordText() const {
  std::string word(kind_);
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string_view name(name_);
  const std::string shown = vb::Trim(name.substr(0, name.find('\0')));  // a fixed text ends at its first NUL
  return "the " + word + " \"" + shown + "\" (record " + std::to_string(record_) + " of " + file_->filename().string() +
         ")";
}

void RecordCheck::Require(double value, ValueRange range, std::string_view field) const {
  if (Holds(value, range)) return;
  Refuse(field, Number(value), "outside " + RangeText(range));
}

void RecordCheck::Refuse(std::string_view field, std::string_view shown, std::string_view why) const {
  vb::Raise(DamagedRecordError, "The data of " + RecordText() + " is damaged: its " + std::string(field) + " is " +
                                    std::string(shown) + ", " + std::string(why) +
                                    ". Restore the project from a copy, or enter the element again.");
}

void RecordCheck::RequireSingle(float value, ValueRange range, std::string_view field) const {
  if (!HoldsSingle(value, range)) Require(value, range, field);
}

}  // namespace ElementStore
