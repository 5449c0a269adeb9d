#include "QRD41TAG2/TagValues.h"

#include <cctype>
#include <charconv>

#include "vb/Convert.h"

namespace QRD41TAG2 {

std::string TagNumber(float value) {
  vb::ToSingle(value);            // an infinite or undefined value is an overflow, never written
  if (value == 0.0f) return "0";  // also a negative zero
  char buffer[32];
  // std::to_chars never consults the locale.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  std::string text(buffer, result.ptr);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string TagInteger(int32_t value) { return std::to_string(value); }

std::string TagYesNo(bool value) { return value ? "-1" : "0"; }

}  // namespace QRD41TAG2
