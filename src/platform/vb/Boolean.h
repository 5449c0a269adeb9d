#pragma once
// A Boolean as records hold it: 16 bits, True stored as -1 and False as 0.
// The raw value is kept so that whatever a file holds is written back as is.

#include <cstdint>

namespace vb {

struct Boolean {
  int16_t raw = 0;

  constexpr Boolean() = default;
  constexpr Boolean(bool value) : raw(value ? int16_t{-1} : int16_t{0}) {}  // NOLINT: implicit by design
  static constexpr Boolean FromRaw(int16_t stored) {
    Boolean b;
    b.raw = stored;
    return b;
  }
  constexpr operator bool() const { return raw != 0; }  // NOLINT: implicit by design
  constexpr bool operator==(const Boolean&) const = default;
};

}  // namespace vb
