#pragma once
// An array handed over as a whole, with bounds of its own (the records'
// whole-array views return one and take one). Reading an index outside its
// bounds raises Subscript out of range (9), so a caller's array that lacks an
// index of the record's array fails at that index.

#include <cstdint>
#include <utility>
#include <vector>

#include "vb/Error.h"

namespace VTMSystemObj10 {

template <class T>
class VariantArray {
 public:
  VariantArray() = default;  // holds nothing, like an empty Variant
  VariantArray(int32_t lowerBound, std::vector<T> items) : lower_(lowerBound), items_(std::move(items)) {}

  bool IsEmpty() const { return items_.empty(); }
  int32_t LBound() const { return lower_; }
  int32_t UBound() const { return lower_ + static_cast<int32_t>(items_.size()) - 1; }

  T operator()(int32_t index) const { return items_[Offset(index)]; }

  bool operator==(const VariantArray&) const = default;

 private:
  std::size_t Offset(int32_t index) const {
    if (index < lower_ || index > UBound()) vb::Raise(vb::err::SubscriptOutOfRange);
    return static_cast<std::size_t>(index - lower_);
  }

  int32_t lower_ = 0;
  std::vector<T> items_;
};

}  // namespace VTMSystemObj10
