/*
 * Checks the text written for tag values: floats with up to seven significant digits, plain
 * integers, and booleans as -1 or 0. One test replaces the C++ and C locales, which the whole
 * process shares, and puts both back at its end.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <locale>
#include <string>

#include "QRD41TAG2/TagValues.h"
#include "vb/Error.h"

namespace QRD41TAG2 {
namespace {

TEST(TagNumberTest, SevenSignificantDigitsWithAPoint) {
  // 1234567 still fits seven digits, the eight of 12345678 force an exponent, and negative zero
  // loses its sign.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {65.579628f, "65.57963"},      {1.119f, "1.119"},   {0.5f, "0.5"}, {-2.5f, "-2.5"}, {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"}, {0.00001f, "1E-05"}, {0.0f, "0"},   {-0.0f, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(TagNumber(c.value), c.text) << c.value;

  EXPECT_THROW(TagNumber(std::numeric_limits<float>::quiet_NaN()), vb::Error);
  EXPECT_THROW(TagNumber(std::numeric_limits<float>::infinity()), vb::Error);
}

// A machine set up for German writes numbers with a decimal comma; the
// programs reading the tags expect a point whatever the writer's locale.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(TagNumberTest, PointUnderAGermanLocale) {
  // The locale takes ownership of the facet. Being unnamed, it leaves the C locale alone, hence
  // the separate setlocale call.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // Copied into a string because a later setlocale call may overwrite the returned buffer.
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  const bool germanC = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;

  EXPECT_EQ(TagNumber(65.579628f), "65.57963");
  EXPECT_EQ(TagNumber(0.1173f), "0.1173");

  std::setlocale(LC_ALL, previousC.c_str());
  std::locale::global(previous);
  if (!germanC) std::printf("de_DE.UTF-8 is not installed: checked under a decimal comma of the C++ locale only\n");
}

TEST(TagValueTest, IntegersAndYesNo) {
  EXPECT_EQ(TagInteger(104), "104");
  EXPECT_EQ(TagInteger(-1), "-1");
  EXPECT_EQ(TagYesNo(true), "-1");
  EXPECT_EQ(TagYesNo(false), "0");
}

}  // namespace
}  // namespace QRD41TAG2
