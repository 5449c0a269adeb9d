#pragma once
// A fixed-length record text of N characters, one byte each in Windows-1252.
// Never set, it holds N NUL bytes; storing cuts or pads with blanks; reading
// gives all N characters (callers trim).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "vb/CodePage.h"

namespace vb {

template <std::size_t N>
class FixedString {
 public:
  static constexpr std::size_t Length = N;

  FixedString() = default;
  FixedString(std::string_view utf8) { Set(utf8); }  // NOLINT: implicit, like assigning a text

  void Set(std::string_view utf8) {
    const std::string bytes = Utf8ToCp1252(utf8);
    const std::size_t n = std::min(N, bytes.size());
    std::copy_n(bytes.begin(), n, bytes_.begin());
    std::fill(bytes_.begin() + static_cast<std::ptrdiff_t>(n), bytes_.end(), uint8_t{' '});
  }
  FixedString& operator=(std::string_view utf8) {
    Set(utf8);
    return *this;
  }

  // All N characters in UTF-8, padding included.
  std::string Get() const {
    return Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes_.data()), N));
  }
  std::string str() const { return Get(); }

  const std::array<uint8_t, N>& Bytes() const { return bytes_; }
  std::array<uint8_t, N>& Bytes() { return bytes_; }

  bool operator==(const FixedString&) const = default;

 private:
  std::array<uint8_t, N> bytes_{};
};

}  // namespace vb
