/*
 * Pins the layout of a shade record on file: a 30-byte name padded with blanks, then eleven 4-byte
 * floats, 30 + 44 = 74 bytes. Numbered() supplies a record whose fields can all be told apart, and
 * the tests pack it, send it through a file beside other records, and check the default record.
 */
#include "VTMShadeObj10/VTMShadeObjStruct.h"

#include <gtest/gtest.h>

#include "support/RecordFile.h"
#include "support/TempDir.h"

namespace VTMShadeObj10 {
namespace {

using zelkor::test::TextAt;
using zelkor::test::ValueAt;

// The eleven dimensions numbered 1 to 11 in record order, so that a field out
// of place shows as a wrong number.
ShadeRecord Numbered() {
  ShadeRecord s;
  s.Name = "South Overhang";
  float* dims[] = {&s.RevealDepth, &s.OvhgExt, &s.OvhgHeight, &s.OvhgRHExt, &s.OvhgLHExt, &s.RHFinSep,
                   &s.RHFinExt,    &s.RHFinHeight, &s.LHFinSep, &s.LHFinExt, &s.LHFinHeight};
  float value = 1;
  for (float* d : dims) *d = value++;
  return s;
}

TEST(ShadeRecord, PacksTo74BytesWithTheDimensionsInOrder) {
  EXPECT_EQ(vb::PackedSize<ShadeRecord>(), 74u);
  EXPECT_EQ(ShadeRecord::Length, 74u);
  const auto bytes = vb::Pack(Numbered());
  EXPECT_EQ(TextAt(bytes, 0, 30), "South Overhang" + std::string(16, ' '));
  // Dimension n starts at 30 + 4(n - 1), so the eleventh lies at 70 and ends the record at 74.
  for (int n = 1; n <= 11; ++n) EXPECT_EQ(ValueAt<float>(bytes, 30 + 4 * (n - 1)), static_cast<float>(n)) << n;
}

TEST(ShadeRecord, RecordsComeBackByteForByteFromTheirPlaceInTheFile) {
  zelkor::test::TempDir dir;
  ShadeRecord odd = Numbered();
  // -0.0f equals 0.0f as a number, so only its bytes can show a lost sign.
  odd.RevealDepth = -0.0f;
  odd.LHFinSep = -12.75f;
  const std::vector<ShadeRecord> records{DefaultShadeRecord(), Numbered(), ShadeRecord{}, odd};
  zelkor::test::ExpectRoundTrip(dir / "SHD.DAT", records);
}

TEST(ShadeRecord, DefaultShadesNothingWrittenAsRecordZero) {
  zelkor::test::TempDir dir;
  zelkor::test::ExpectWritesRecordZero(dir.path(), WriteDefaultShadeRecord, DefaultShadeRecord(), Numbered());
  ShadeRecord none;
  none.Name = DefaultShadeRecord().Name.Get();
  EXPECT_EQ(vb::Pack(DefaultShadeRecord()), vb::Pack(none));
}

}  // namespace
}  // namespace VTMShadeObj10
