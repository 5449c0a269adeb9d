#include "vb/Convert.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "support/ErrorOf.h"
#include "vb/Array.h"
#include "vb/Error.h"

namespace {

using zelkor::test::ErrorOf;

TEST(Convert, CIntRoundsHalfToEven) {
  struct Case { double in; int16_t out; };
  for (auto c : {Case{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {0.5, 0}, {1.5, 2},
                 {32767.4, 32767}, {-32768.4, -32768}})
    EXPECT_EQ(vb::CInt(c.in), c.out) << c.in;
  EXPECT_EQ(vb::CLng(2147483646.5), 2147483646);
}

TEST(Convert, OverflowAndDivisionRaise) {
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
  EXPECT_EQ(vb::Str(0.1f), " .1");
  EXPECT_EQ(vb::Str(1e20), " 1E+20");
  EXPECT_EQ(vb::Hex(int32_t{300}), "12C");
  EXPECT_EQ(vb::Hex(int32_t{12}), "C");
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

TEST(Convert, TrimDropsBlanksAndNulPadding) {
  EXPECT_EQ(vb::Trim("  Office   "), "Office");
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
  EXPECT_EQ(solar.data()[1], 7);
  solar(1, 2) = 9;
  EXPECT_EQ(solar.data()[12], 9);
  EXPECT_EQ(ErrorOf([&] { solar(13, 1); }), vb::err::SubscriptOutOfRange);
}

}  // namespace
