#pragma once
// The value of a field or of a bound parameter: Null, a Boolean, a whole
// number, a floating-point number, a text (UTF-8) or bytes (a BLOB column). Conversions follow the
// language's rules: whole numbers round half to even, True is -1 as a number,
// and converting Null raises Invalid use of Null (94).

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dao {

enum class ValueType { Null, Boolean, Integer, Double, Text, Bytes };

using Bytes = std::vector<uint8_t>;

class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}                     // NOLINT: implicit by design, like a Variant
  Value(bool value) : data_(value) {}          // NOLINT
  template <std::integral Int>
    requires(!std::same_as<Int, bool>)
  Value(Int value) : data_(static_cast<int64_t>(value)) {}  // NOLINT
  Value(double value) : data_(value) {}        // NOLINT
  Value(float value) : data_(static_cast<double>(value)) {}  // NOLINT
  Value(std::string value) : data_(std::move(value)) {}      // NOLINT
  Value(std::string_view value) : data_(std::string(value)) {}  // NOLINT
  Value(const char* value) : data_(std::string(value)) {}    // NOLINT
  Value(Bytes value) : data_(std::move(value)) {}             // NOLINT

  ValueType Type() const { return static_cast<ValueType>(data_.index()); }
  bool IsNull() const { return Type() == ValueType::Null; }

  // Texts convert when they hold a number as a whole (blanks around it
  // allowed), and "True"/"False" to a Boolean; anything else raises Type
  // mismatch (13). Out-of-range whole numbers raise Overflow (6).
  bool AsBool() const;
  int16_t AsInteger() const;
  int32_t AsLong() const;
  int64_t AsInt64() const;
  double AsDouble() const;
  float AsSingle() const;
  // Numbers as the language writes them without a leading blank ("2.5",
  // "-1"); Booleans as "True"/"False".
  std::string AsString() const;
  // The bytes of a BLOB; any other value raises Type mismatch (13).
  const Bytes& AsBytes() const;

  bool operator==(const Value&) const = default;

 private:
  double Number() const;

  std::variant<std::monostate, bool, int64_t, double, std::string, Bytes> data_;
};

// Values bound, in order, to the ? parameters of a statement or criteria:
// db.OpenRecordset("SELECT * FROM SpaceIndex WHERE szName = ?", {name}).
using Params = std::vector<Value>;

}  // namespace dao
