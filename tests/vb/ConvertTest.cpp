/*
 * Pins down conversions between numbers and text, and bounds-checked arrays, mostly with tables
 * that pair an input with its exact result. Failing calls are run as lambdas through ErrorOf,
 * which hands back the raised error number for comparison. The tests share no state, so they can
 * run in any order.
 */
#include "vb/Convert.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>

#include "support/ErrorOf.h"
#include "vb/Array.h"
#include "vb/Error.h"

namespace {

using zelkor::test::ErrorOf;

TEST(Convert, CIntRoundsHalfToEven) {
  struct Case { double in; int16_t out; };
  // A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.5001 is past the tie
  // and gives 3. The last two rows show that the range applies to the rounded value, since 32767.4
  // exceeds the largest int16_t yet is accepted.
  for (auto c : {Case{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {0.5, 0}, {1.5, 2},
                 {32767.4, 32767}, {-32768.4, -32768}})
    EXPECT_EQ(vb::CInt(c.in), c.out) << c.in;
  EXPECT_EQ(vb::CLng(2147483646.5), 2147483646);
}

TEST(Convert, OverflowAndDivisionRaise) {
  // 32767.6 rounds to 32768, one past the int16_t range.
  EXPECT_EQ(ErrorOf([] { vb::CInt(32767.6); }), vb::err::Overflow);
  EXPECT_EQ(ErrorOf([] { vb::CInt(-32768.6); }), vb::err::Overflow);
  EXPECT_EQ(ErrorOf([] { vb::CLng(3e9); }), vb::err::Overflow);
  EXPECT_EQ(ErrorOf([] { vb::ToInt16(40000); }), vb::err::Overflow);
  EXPECT_EQ(ErrorOf([] { vb::ToSingle(1e39); }), vb::err::Overflow);
  EXPECT_EQ(ErrorOf([] { vb::ToSingle(std::numeric_limits<double>::infinity()); }), vb::err::Overflow);
  EXPECT_EQ(ErrorOf([] { vb::Divide(1.0, 0.0); }), vb::err::DivisionByZero);
  EXPECT_FLOAT_EQ(vb::ToSingle(FLT_MAX), FLT_MAX);
  EXPECT_DOUBLE_EQ(vb::Divide(1.0, 4.0), 0.25);
}

TEST(Convert, StrAndHexFollowTheLanguage) {
  EXPECT_EQ(vb::Str(5), " 5");
  EXPECT_EQ(vb::Str(-5), "-5");
  EXPECT_EQ(vb::Str(0.25), " .25");
  EXPECT_EQ(vb::Str(-0.5), "-.5");
  EXPECT_EQ(vb::Str(72.5), " 72.5");
  // Widened to double, 0.1f is about 0.100000001, so the digits have to be chosen for single
  // precision.
  EXPECT_EQ(vb::Str(0.1f), " .1");
  EXPECT_EQ(vb::Str(1e20), " 1E+20");
  EXPECT_EQ(vb::Hex(int32_t{300}), "12C");
  EXPECT_EQ(vb::Hex(int32_t{12}), "C");
  // The width of the argument's type sets the digits of a negative number: -1 has four as int16_t
  // and eight as int32_t.
  EXPECT_EQ(vb::Hex(int16_t{-1}), "FFFF");
  EXPECT_EQ(vb::Hex(int32_t{-1}), "FFFFFFFF");
}

TEST(Convert, ValReadsTheLeadingNumber) {
  struct Case { const char* in; double out; };
  for (auto c : {Case{"72.5", 72.5}, {"  1 2 3", 123}, {"12abc", 12}, {"abc", 0}, {"-3.5e2x", -350}, {"&HFF", 255},
                 {"&O17", 15}, {"", 0}, {".5", 0.5}, {"1e", 1}, {"1.5D3", 1500}, {"2E-2", 0.02},
                 // hexadecimal and octal text is an Integer up to four hex digits, a Long up to
                 // eight, so the top bit makes it negative; a trailing & asks for a Long
                 {"&HFFFF", -1}, {"&H8000", -32768}, {"&HFFFF&", 65535}, {"&H10000", 65536},
                 {"&HFFFFFFFF", -1}, {"&O177777", -1}})
    EXPECT_DOUBLE_EQ(vb::Val(c.in), c.out) << c.in;
}

TEST(Convert, NumbersReadWithAPointWhateverTheLocale) {
  struct Case {
    const char* in;
    double out;
    // Characters consumed, leading blanks included: "  -2.5e3 ft" uses 2 + 6 = 8. It is 0 when no
    // number starts the text.
    size_t used;
  };
  for (auto c : {Case{"312.46", 312.46, 6},
                 {"  -2.5e3 ft", -2500, 8},
                 {"+.5", 0.5, 3},
                 {"12,5", 12, 2},
                 {"x1", 0, 0},
                 {"+-1", 0, 0},
                 {"1e400", HUGE_VAL, 5},
                 {"-12.5e400x", -HUGE_VAL, 9},
                 {"0.001e-400", 0, 10},
                 {"", 0, 0}}) {
    // No row expects 99, so a call that left the count unset would fail.
    size_t used = 99;
    EXPECT_DOUBLE_EQ(vb::ReadNumber(c.in, used), c.out) << c.in;
    EXPECT_EQ(used, c.used) << c.in;
  }
  EXPECT_EQ(vb::ParseNumber("850.5"), 850.5);
  EXPECT_EQ(vb::ParseNumber(" 0.3456"), 0.3456);
  // Unlike ReadNumber, ParseNumber rejects text left over after the number, and its empty result
  // cannot be mistaken for a parsed 0.
  for (const char* notOne : {"", " ", "850,5", "850.5 ft", "1.2.3"})
    EXPECT_EQ(vb::ParseNumber(notOne), std::nullopt) << notOne;
}

TEST(Convert, NumbersWrittenAsTheCLocaleDoes) {
  struct Case {
    double in;
    char conversion;
    int precision;
    const char* out;
  };
  for (auto c : {Case{312.46, 'f', 2, "312.46"},
                 {-0.125, 'f', 1, "-0.1"},
                 {12.5, 'g', 6, "12.5"},
                 {1234567.0, 'g', 6, "1.23457e+06"},
                 {1234567.0, 'G', 6, "1.23457E+06"},
                 {0.0001, 'e', 2, "1.00e-04"},
                 {850.5, 'G', 15, "850.5"}})
    EXPECT_EQ(vb::PrintNumber(c.in, c.conversion, c.precision), c.out) << c.in;
  // A fixed text of a large number is as long as the number is.
  EXPECT_EQ(vb::PrintNumber(1e300, 'f', 0).size(), 301u);
  EXPECT_EQ(vb::Str(12.5), " 12.5");
  EXPECT_DOUBLE_EQ(vb::Val("12.5"), 12.5);
}

TEST(Convert, TrimDropsBlanksAndNulPadding) {
  EXPECT_EQ(vb::Trim("  Office   "), "Office");
  // The explicit length keeps the three NULs; without it the string would end at "Door".
  EXPECT_EQ(vb::Trim(std::string("Door\0\0\0", 7)), "Door");
  EXPECT_TRUE(vb::EqualsNoCase("SCH.Dat", "sch.DAT"));
}

TEST(Array, BoundsAreChecked) {
  vb::Array<float, 1, 24> hours;
  hours(1) = 1.0f;
  hours(24) = 24.0f;
  EXPECT_EQ(hours[24], 24.0f);
  EXPECT_EQ(ErrorOf([&] { hours(0); }), vb::err::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { hours(25); }), vb::err::SubscriptOutOfRange);

  vb::Array2<int, 1, 12, 1, 17> solar;  // first index fastest
  solar(2, 1) = 7;
  // Offset (2-1) + (1-1)*12 = 1; for solar(1, 2) below it is 0 + 1*12 = 12.
  EXPECT_EQ(solar.data()[1], 7);
  solar(1, 2) = 9;
  EXPECT_EQ(solar.data()[12], 9);
  EXPECT_EQ(ErrorOf([&] { solar(13, 1); }), vb::err::SubscriptOutOfRange);
}

}  // namespace
