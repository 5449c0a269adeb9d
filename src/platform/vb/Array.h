/*
 * Provides fixed-size arrays whose index bounds are template arguments, so size and offsets are
 * settled at compile time. Call syntax checks the indexes and raises an error, while operator[]
 * and at skip the check. Both classes keep their elements inside the object in one contiguous
 * block, which data, begin and end expose in storage order.
 */
#pragma once
// Arrays with declared bounds (1 To 24, 0 To 9, ...). Indexing outside the
// bounds raises Subscript out of range (9). Two-dimensional arrays store the
// first index fastest, as records lay them out on file.

#include <array>
#include <cstddef>
#include <cstdint>

#include "vb/Error.h"

namespace vb {

template <class T, int Lo, int Hi>
class Array {
  // Equal bounds are allowed and give one element. Reversed bounds must not compile, because Count
  // would wrap or be zero.
  static_assert(Hi >= Lo);

 public:
  using value_type = T;
  static constexpr int Lower = Lo;
  static constexpr int Upper = Hi;
  // Both bounds belong to the array, hence the + 1: 1 To 24 holds 24 elements and 0 To 9 holds 10.
  static constexpr std::size_t Count = static_cast<std::size_t>(Hi - Lo + 1);

  static constexpr bool InBounds(int i) { return i >= Lo && i <= Hi; }
  static void Check(int i) {
    if (!InBounds(i)) Raise(err::SubscriptOutOfRange);
  }

  T& operator()(int i) {
    Check(i);
    return items_[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator()(int i) const {
    Check(i);
    return items_[static_cast<std::size_t>(i - Lo)];
  }
  // Unchecked access for hot loops whose bounds are already known.
  T& operator[](int i) { return items_[static_cast<std::size_t>(i - Lo)]; }
  const T& operator[](int i) const { return items_[static_cast<std::size_t>(i - Lo)]; }

  void Fill(const T& value) { items_.fill(value); }
  // Points at element Lo, so a raw index into it starts at 0 whatever the declared bounds.
  T* data() { return items_.data(); }
  const T* data() const { return items_.data(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  bool operator==(const Array&) const = default;

 private:
  // The braces value-initialise the elements, so numbers start at zero.
  std::array<T, Count> items_{};
};

template <class T, int Lo1, int Hi1, int Lo2, int Hi2>
class Array2 {
  static_assert(Hi1 >= Lo1 && Hi2 >= Lo2);

 public:
  using value_type = T;
  static constexpr int Lower1 = Lo1, Upper1 = Hi1, Lower2 = Lo2, Upper2 = Hi2;
  static constexpr std::size_t Rows = static_cast<std::size_t>(Hi1 - Lo1 + 1);
  static constexpr std::size_t Cols = static_cast<std::size_t>(Hi2 - Lo2 + 1);
  static constexpr std::size_t Count = Rows * Cols;

  // Each index is tested by itself, as a test of the offset would miss errors: with bounds 1 To 3
  // and 1 To 2, the pair (4, 1) has offset 3, which is the element (1, 2).
  static constexpr bool InBounds(int i, int j) { return i >= Lo1 && i <= Hi1 && j >= Lo2 && j <= Hi2; }

  T& operator()(int i, int j) {
    if (!InBounds(i, j)) Raise(err::SubscriptOutOfRange);
    return items_[Offset(i, j)];
  }
  const T& operator()(int i, int j) const {
    if (!InBounds(i, j)) Raise(err::SubscriptOutOfRange);
    return items_[Offset(i, j)];
  }
  // Unlike at in the standard containers, this one does no bounds check.
  T& at(int i, int j) { return items_[Offset(i, j)]; }  // unchecked
  const T& at(int i, int j) const { return items_[Offset(i, j)]; }

  void Fill(const T& value) { items_.fill(value); }
  T* data() { return items_.data(); }
  const T* data() const { return items_.data(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  bool operator==(const Array2&) const = default;

 private:
  // With bounds 1 To 3 and 0 To 1, Rows is 3 and the pair (2, 1) lands at 1 + 3 x 1 = 4.
  static constexpr std::size_t Offset(int i, int j) {
    return static_cast<std::size_t>(i - Lo1) + Rows * static_cast<std::size_t>(j - Lo2);
  }
  std::array<T, Count> items_{};
};

}  // namespace vb
