// Display patterns, checked against what VB's Format shows for them.

#include <gtest/gtest.h>

#include <limits>

#include "vb/NumberFormat.h"

namespace {

TEST(FormatNumber, PatternsOfTheForms) {
  const struct {
    double value;
    const char* pattern;
    const char* shown;
  } cases[] = {
      {3.14159, "#0.000", "3.142"},
      {0.25, "#0.000", "0.250"},
      {0.25, "##0.0", "0.3"},      // half away from zero
      {-0.25, "##0.0", "-0.3"},
      {2.675, "0.00", "2.68"},     // as the decimal reads, not its binary neighbour
      {1.005, "0.00", "1.01"},
      {9.995, "#0.00", "10.00"},   // the carry reaches a new digit
      {12500, "#######0", "12500"},
      {12500.4, "#,##0", "12,500"},
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {0.0, "######0.0", "0.0"},
      {-0.04, "#0.0", "0.0"},      // no minus on a value that shows as zero
      {0.004, "#0.00", "0.00"},
      {0.006, "#0.00", "0.01"},
      {0.0734632, "#0.000", "0.073"},  // fewer significant places than decimals shown
      {0.00006, "#0.00000", "0.00006"},
      {0.0996, "#0.00", "0.10"},
      {0.7, "#0", "1"},
      {0.4, "#", ""},
      {5.0, "#.##", "5."},
      {5.5, "#.##", "5.5"},
      {0.5, "#.00", ".50"},
      {75.1, "#0.0", "75.1"},
      {23.944444, "#0.0", "23.9"},
      {45.0, "0\xC2\xB0", "45\xC2\xB0"},  // a literal suffix
      {1e-20, "0.000", "0.000"},
      {123456789012.0, "0", "123456789012"},
  };
  for (const auto& c : cases) EXPECT_EQ(vb::FormatNumber(c.value, c.pattern), c.shown) << c.value << " " << c.pattern;
  EXPECT_EQ(vb::FormatNumber(2.5, ""), "2.5");
}

// A damaged value shows as a mark, never as digits and never by crashing.
TEST(FormatNumber, ValuesThatAreNotFiniteShowAsAMark) {
  for (const double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()})
    for (const char* pattern : {"#,##0.00", "0", "#.##", ""}) EXPECT_EQ(vb::FormatNumber(value, pattern), "-") << value;
}

TEST(FormatNumber, DecimalsOfAPattern) {
  EXPECT_EQ(vb::PatternDecimals("##0.000"), 3);
  EXPECT_EQ(vb::PatternDecimals("#######0"), 0);
  EXPECT_EQ(vb::PatternDecimals("#.##"), 2);
}

}  // namespace
