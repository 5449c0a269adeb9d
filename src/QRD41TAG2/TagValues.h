#pragma once
// Texts of the values written into tag fields. The programs that read the
// tags parse them with "." as the decimal point, so the numbers never follow
// the locale of the machine that wrote them.

#include <cstdint>
#include <string>

namespace QRD41TAG2 {

// A single-precision result: up to seven significant digits, no grouping,
// "." as the decimal point, "E" before an exponent ("65.58333", "1.2E+07").
// An infinite or undefined value raises Overflow.
std::string TagNumber(float value);
// Codes and counts: plain decimal integers.
std::string TagInteger(int32_t value);
// Yes is "-1", no is "0".
std::string TagYesNo(bool value);

}  // namespace QRD41TAG2
