/*
 * Converts a stored value to the type a caller asks for, or raises an error when it cannot.
 * Number() is the shared route for the numeric accessors: it turns a Boolean, a number or a text
 * into a double, which they then round or range-check as their type needs. The whole-number
 * accessors bypass it for a stored Integer, because a double holds every whole number exactly only
 * up to 2^53.
 */
#include "dao/Value.h"

#include <cmath>
#include <limits>
#include <optional>

#include "dao/Errors.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace dao {

namespace {

[[noreturn]] void RaiseNull() { vb::Raise(err::InvalidUseOfNull, "Invalid use of Null"); }

// The number a text holds as a whole; Type mismatch otherwise.
double ParseNumber(const std::string& text) {
  const std::string trimmed = vb::Trim(text);
  if (vb::EqualsNoCase(trimmed, "True")) return -1.0;
  if (vb::EqualsNoCase(trimmed, "False")) return 0.0;
  const std::optional<double> value = vb::ParseNumber(trimmed);
  // A text that parses to an infinity is refused as Type mismatch, like one that holds no number.
  if (value && std::isfinite(*value)) return *value;
  vb::Raise(vb::err::TypeMismatch);
}

}  // namespace

double Value::Number() const {
  switch (Type()) {
    case ValueType::Null: RaiseNull();
    case ValueType::Boolean: return std::get<bool>(data_) ? -1.0 : 0.0;
    case ValueType::Integer: return static_cast<double>(std::get<int64_t>(data_));
    case ValueType::Double: return std::get<double>(data_);
    case ValueType::Text: return ParseNumber(std::get<std::string>(data_));
    case ValueType::Bytes: vb::Raise(vb::err::TypeMismatch);
  }
  return 0.0;
}

// Nothing is rounded on the way, so 0.4 gives True although it is 0 as a whole number.
bool Value::AsBool() const { return Type() == ValueType::Boolean ? std::get<bool>(data_) : Number() != 0.0; }

int16_t Value::AsInteger() const {
  return Type() == ValueType::Integer ? vb::ToInt16(std::get<int64_t>(data_)) : vb::CInt(Number());
}

int32_t Value::AsLong() const {
  if (Type() != ValueType::Integer) return vb::CLng(Number());
  const int64_t value = std::get<int64_t>(data_);
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    vb::Raise(vb::err::Overflow);
  return static_cast<int32_t>(value);
}

int64_t Value::AsInt64() const {
  if (Type() == ValueType::Integer) return std::get<int64_t>(data_);
  const double rounded = vb::RoundHalfEven(Number());
  // 2^63 is exact as a double but the largest int64_t, 2^63 - 1, is not, so the upper bound is
  // exclusive. The negated test also catches NaN, which fails both comparisons.
  const double limit = std::ldexp(1.0, 63);
  if (!(rounded >= -limit && rounded < limit)) vb::Raise(vb::err::Overflow);
  return static_cast<int64_t>(rounded);
}

double Value::AsDouble() const { return Number(); }

float Value::AsSingle() const { return vb::ToSingle(Number()); }

std::string Value::AsString() const {
  switch (Type()) {
    case ValueType::Null: RaiseNull();
    case ValueType::Boolean: return std::get<bool>(data_) ? "True" : "False";
    case ValueType::Integer: return std::to_string(std::get<int64_t>(data_));
    case ValueType::Double:
      return vb::PrintNumber(std::get<double>(data_), 'G', 15);
    case ValueType::Text: return std::get<std::string>(data_);
    case ValueType::Bytes: vb::Raise(vb::err::TypeMismatch);
  }
  return {};
}

// The reference points into this value and must not outlive it.
const Bytes& Value::AsBytes() const {
  if (Type() == ValueType::Null) RaiseNull();
  if (Type() != ValueType::Bytes) vb::Raise(vb::err::TypeMismatch);
  return std::get<Bytes>(data_);
}

}  // namespace dao
