#pragma once
// A per-zone array with bounds 1 To n, as the engine's callers hand over the
// zone availability flags and receive the zone loads. An index outside the
// bounds raises Subscript out of range (9).

#include <cstdint>
#include <memory>

#include "vb/Error.h"

namespace Simrel {

template <class T>
class ZoneArray {
 public:
  ZoneArray() = default;
  explicit ZoneArray(int32_t count) { Resize(count); }
  ZoneArray(const ZoneArray& other) : ZoneArray(other.count_) {
    for (int32_t i = 0; i < count_; ++i) items_[i] = other.items_[i];
  }
  ZoneArray& operator=(const ZoneArray& other) {
    if (this != &other) {
      Resize(other.count_);
      for (int32_t i = 0; i < count_; ++i) items_[i] = other.items_[i];
    }
    return *this;
  }
  ZoneArray(ZoneArray&&) noexcept = default;
  ZoneArray& operator=(ZoneArray&&) noexcept = default;

  // Sets the bounds to 1 To count, every item T{}; keeps the storage when it
  // is large enough, so an engine can reuse its arrays hour after hour.
  void Resize(int32_t count) {
    if (count < 0) count = 0;
    if (count > capacity_) {
      items_ = std::make_unique<T[]>(static_cast<std::size_t>(count));
      capacity_ = count;
    }
    count_ = count;
    Fill(T{});
  }
  void Fill(const T& value) {
    for (int32_t i = 0; i < count_; ++i) items_[i] = value;
  }

  int32_t Count() const { return count_; }
  T& operator()(int32_t i) { return items_[Offset(i)]; }
  const T& operator()(int32_t i) const { return items_[Offset(i)]; }

 private:
  std::size_t Offset(int32_t i) const {
    if (i < 1 || i > count_) vb::Raise(vb::err::SubscriptOutOfRange);
    return static_cast<std::size_t>(i - 1);
  }

  std::unique_ptr<T[]> items_;
  int32_t count_ = 0;
  int32_t capacity_ = 0;
};

using ZoneFlags = ZoneArray<bool>;
using ZoneValues = ZoneArray<float>;

}  // namespace Simrel
