#pragma once
// Numbers read from a data file that a calculation goes on to use: each must
// be finite and lie within what the quantity can physically be, or the
// record is damaged. A damaged record is refused with an error that names
// it, the field and the value, instead of feeding the calculation garbage.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vb/Error.h"

namespace ElementStore {

// A record holds a value no element can have: the file is damaged.
inline constexpr int32_t DamagedRecordError = vb::vbObjectError + 2;

// The closed range a quantity may take, with the code of its unit in the
// program's unit table (units/UnitTable.h): messages name the unit as the
// forms and reports do. `suffix` follows the unit's label: "/person" makes
// ft² "ft²/person", and it is the whole label of a quantity the converter
// has no unit for ("W", "degrees").
struct ValueRange {
  double low;
  double high;
  int32_t unit;
  std::string_view suffix{};
};

// How the engineer mends a refused record: in the form that edits it (a
// wall, a zone), or, where no form edits it, from a copy of the project. A
// field the item's form does not show cannot be corrected there: the form,
// opening the item, replaces such a value by a new item's, and its save
// stores that (BySavingItsForm).
enum class Mending { FromACopy, InItsForm, BySavingItsForm };

// A value a record may not hold, as data: a form marks the field and shows
// the value and its limits in the units the engineer works in.
struct Refusal {
  std::string record;  // "the zone \"Office\" (record 3 of QRD41SPC.DAT)"
  std::string field;   // "partition 1 minimum neighbour temperature"
  double value;        // as the record holds it, in the units of its file
  ValueRange range;    // the limits it lies outside, in the same units
  // A value refused by what else the record holds rather than by a range:
  // the value as shown ("\"VVT\"") and why not ("which the system type
  // ... does not have"); both empty for a value outside `range`.
  std::string shown{};
  std::string why{};
  // The item the engineer opens to correct the field ("the zone
  // \"Office\""); empty where no form edits it.
  std::string item{};
  // The item's form does not show the field: opened and saved there, the
  // item takes a new item's value of it.
  bool replacedBySaving = false;
};
using Refusals = std::vector<Refusal>;

// The error a refused value raises: DamagedRecordError, its message in the
// engineer's units (RefusalMessage), carrying the refusal.
class RecordRefused : public vb::Error {
 public:
  explicit RecordRefused(Refusal refusal);
  const Refusal& Refused() const noexcept { return refusal_; }

 private:
  Refusal refusal_;
};

class RecordCheck {
 public:
  // Record `record` of `file`, holding the element `name` of a kind whose
  // word is `kind` ("Wall"): messages call it
  // the wall "Brick" (record 3 of QRD41WAL.DAT).
  // Every record read is checked, and nearly every one holds: the text that
  // names it is built only for a value refused. `kind` is a word of the
  // program's own, and `file` outlives the check.
  // The record is mended as `mending` says. A check given `listing` lists
  // the values it refuses there instead of raising the first, for the form
  // that opens the record as stored to mark them.
  RecordCheck(std::string_view kind, std::string name, int32_t record, const std::filesystem::path& file,
              Mending mending = Mending::FromACopy, Refusals* listing = nullptr)
      : kind_(kind), name_(std::move(name)), record_(record), file_(&file), mending_(mending), listing_(listing) {}

  // This check for the fields the record's form does not show: where the
  // record is mended in its form, a refusal says that saving it there mends it.
  RecordCheck ForFieldsNotShown() const {
    RecordCheck check = *this;
    if (mending_ == Mending::InItsForm) check.mending_ = Mending::BySavingItsForm;
    return check;
  }
  // This check listing what it refuses in `listing`.
  RecordCheck ListingIn(Refusals& listing) const {
    RecordCheck check = *this;
    check.listing_ = &listing;
    return check;
  }

  // Runs `requireAll`, a record's checks with this check: raising, it raises
  // the first value refused; listing, it lists them, up to a refusal that
  // leaves what follows unreadable (Refuse, RequireCount), which ends it.
  template <std::invocable RequireAll>
  void Run(RequireAll&& requireAll) const {
    try {
      requireAll();
    } catch (const ListEnded&) {
    }
  }

  // Raises RecordRefused when `value` is not finite or lies outside `range`.
  void Require(double value, ValueRange range, std::string_view field) const;
  // The same for a count that sizes what the checks read next: listing, a
  // refused count ends the list.
  void RequireCount(double value, ValueRange range, std::string_view field) const;
  // The same where the field's name takes building (a wall's row, a day's
  // hour): a library checks thousands of values each time it is read, and
  // `fieldName()` is called only for the one refused.
  template <std::invocable FieldName>
  void Require(double value, ValueRange range, FieldName&& fieldName) const {
    if (!Holds(value, range)) Require(value, range, std::string_view(fieldName()));
  }
  // The same for a value stored in single precision, held to the range's
  // ends as single precision rounds them: a value typed at a limit is stored
  // rounded, and is within it (0.01 is stored as 0.0099999998).
  void RequireSingle(float value, ValueRange range, std::string_view field) const;
  // The same where the field's name takes building.
  template <std::invocable FieldName>
  void RequireSingle(float value, ValueRange range, FieldName&& fieldName) const {
    if (!HoldsSingle(value, range)) Require(value, range, std::string_view(fieldName()));
  }
  // Whether RequireSingle takes `value`: compared in single precision. No
  // float lies between an end and its nearest float, so a value outside the
  // rounded ends is outside the range itself, and Require refuses it naming
  // the range. A value that is not a number is outside every range.
  static bool HoldsSingle(float value, ValueRange range) {
    return value >= static_cast<float>(range.low) && value <= static_cast<float>(range.high);
  }

  // Raises DamagedRecordError for a value that is no number out of range but
  // one the record may not hold with what else it holds: `shown` is the
  // value as the message gives it, `why` the clause that says why not
  // ("which the system type \"9. 1-Fan Dual Duct VAV\" does not have").
  // Listing, it lists the value and ends the list: what follows in the
  // record may depend on it.
  [[noreturn]] void Refuse(std::string_view field, std::string_view shown, std::string_view why) const;

 private:
  // Thrown where a listing check's list ends, caught by Run.
  struct ListEnded {};

  // A value refused: raised, or listed.
  void Refused(Refusal refusal) const;

  static bool Holds(double value, ValueRange range) {
    return std::isfinite(value) && value >= range.low && value <= range.high;
  }

  // the wall "Brick" (record 3 of QRD41WAL.DAT)
  std::string RecordText() const;
  // the wall "Brick"
  std::string ItemText() const;
  Refusal RefusalOf(std::string_view field, double value, ValueRange range) const;

  std::string_view kind_;
  std::string name_;
  int32_t record_;
  const std::filesystem::path* file_;
  Mending mending_;
  Refusals* listing_;
};

}  // namespace ElementStore
