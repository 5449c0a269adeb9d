#pragma once
// The 8-bit code page of fixed-length record texts: Windows-1252.

#include <string>
#include <string_view>

namespace vb {

// Each character of a UTF-8 text becomes one byte; characters outside the
// code page (and malformed sequences) become '?'.
std::string Utf8ToCp1252(std::string_view utf8);
// Each byte becomes one character in UTF-8; byte 0 stays a NUL character.
std::string Cp1252ToUtf8(std::string_view bytes);

}  // namespace vb
