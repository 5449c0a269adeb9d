/*
 * Checks what a Value gives when read as another type, and which error it raises when the
 * conversion cannot be made.
 */
#include "DaoTest.h"

namespace dao::test {
namespace {

TEST(Values, ConvertAsTheLanguageDoes) {
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(Value(2.5).AsInteger(), 2);
  EXPECT_EQ(Value(3.5).AsLong(), 4);
  EXPECT_EQ(Value(" 12 ").AsLong(), 12);
  EXPECT_EQ(Value("2.5").AsInteger(), 2);
  EXPECT_EQ(Value(true).AsLong(), -1);
  EXPECT_TRUE(Value(int64_t{-1}).AsBool());
  EXPECT_TRUE(Value("True").AsBool());
  EXPECT_FALSE(Value("0").AsBool());
  EXPECT_DOUBLE_EQ(Value(int64_t{7}).AsDouble(), 7.0);
  EXPECT_EQ(Value(2.5).AsString(), "2.5");
  EXPECT_EQ(Value(-3).AsString(), "-3");
  EXPECT_EQ(Value(false).AsString(), "False");
}

TEST(Values, ConversionsThatCannotBeMadeRaise) {
  // A Value built from nothing is Null, which is refused even as text.
  EXPECT_EQ(ErrorOf([] { Value().AsLong(); }), err::InvalidUseOfNull);
  EXPECT_EQ(ErrorOf([] { Value().AsString(); }), err::InvalidUseOfNull);
  EXPECT_EQ(ErrorOf([] { Value("12 walls").AsLong(); }), vb::err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { Value("").AsDouble(); }), vb::err::TypeMismatch);
  // 40000 exceeds the 16-bit limit of 32767.
  EXPECT_EQ(ErrorOf([] { Value(40000).AsInteger(); }), vb::err::Overflow);
  EXPECT_EQ(ErrorOf([] { Value(int64_t{1} << 40).AsLong(); }), vb::err::Overflow);
  EXPECT_EQ(ErrorOf([] { Value(1e300).AsSingle(); }), vb::err::Overflow);
}

}  // namespace
}  // namespace dao::test
