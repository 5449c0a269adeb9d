#include "xml/Utf8Text.h"

namespace xml {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The bytes of a character its first byte announces, 1 for one that
// starts none.
size_t Announced(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

// Whether the `size` bytes of one character are UTF-8: no overlong form,
// no surrogate, nothing beyond U+10FFFF.
bool Allowed(const unsigned char* c, size_t size) {
  switch (size) {
    case 1:
      return c[0] < 0x80;
    case 2:
      return c[0] >= 0xC2;
    case 3:
      return (c[0] != 0xE0 || c[1] >= 0xA0) && (c[0] != 0xED || c[1] < 0xA0);
    default:
      return c[0] <= 0xF4 && (c[0] != 0xF0 || c[1] >= 0x90) && (c[0] != 0xF4 || c[1] < 0x90);
  }
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t at = 0; at < text.size();) {
    const size_t announced = Announced(bytes[at]);
    size_t size = 1;
    while (size < announced && at + size < text.size() && (bytes[at + size] & 0xC0) == 0x80) ++size;
    if (size < announced && at + size == text.size()) break;  // cut short by the end
    if (size == announced && Allowed(bytes + at, size))
      valid.append(text.substr(at, size));
    else
      valid += kReplacement;
    at += size;
  }
  return valid;
}

}  // namespace xml
