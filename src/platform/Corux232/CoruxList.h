#pragma once
// An ordered list of values with positions from 1: element indexes, names.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "vb/Convert.h"

namespace Corux232 {

class CoruxList {
 public:
  using Value = std::variant<double, std::string>;

  static constexpr int16_t SortAscending = 256;
  static constexpr int16_t SortDescending = 512;

  void Add(Value value) { values_.push_back(std::move(value)); }
  void Add(int32_t value) { values_.emplace_back(static_cast<double>(value)); }
  void Add(const char* value) { values_.emplace_back(std::string(value)); }
  void Clear() { values_.clear(); }
  // The count is 16-bit: a list past 32767 values raises Overflow (6) rather than wrap.
  int16_t Count() const { return vb::ToInt16(static_cast<int64_t>(values_.size())); }
  int16_t LowerIndex() const { return 1; }
  int16_t UpperIndex() const { return Count(); }

  // The value at a 1-based position; outside 1..Count raises error 9.
  const Value& Item(int position) const;
  // The numeric value at a position (a text reads as its leading number).
  double Number(int position) const;

  // Numbers sort before texts; texts compare without case. An order other
  // than 256 or 512 raises error 5.
  void Sort(int16_t order);
  // Keeps the first of each run of equal values, in list order.
  void RemoveDuplicates();

  const std::vector<Value>& Values() const { return values_; }

 private:
  std::vector<Value> values_;
};

}  // namespace Corux232
