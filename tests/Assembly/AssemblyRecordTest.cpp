// The wall and roof records on file, and the record classes of both libraries.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "Assembly/AssemblyRecords.h"
#include "VTMRoofObj10/VTMRoofObjStruct.h"
#include "VTMWallObj10/VTMWallObjStruct.h"
#include "TransferFunctionChecks.h"
#include "support/ErrorLog.h"
#include "support/RecordFile.h"
#include "vb/Record.h"

namespace {

using Assembly::AssemblyRecord;
using Assembly::ElementRecord;
using Assembly::LayerRecord;
using zelkor::test::ErrorLog;
using zelkor::test::TextAt;
using zelkor::test::ValueAt;

// Packing leaves no padding between fields, and the sizes add up: an element is its 170-byte
// assembly record followed by ten 58-byte layer slots, 170 + 10 × 58 = 750.
TEST(AssemblyRecords, PackTo170And58And750Bytes) {
  EXPECT_EQ(vb::PackedSize<AssemblyRecord>(), 170u);
  EXPECT_EQ(vb::PackedSize<LayerRecord>(), 58u);
  EXPECT_EQ(vb::PackedSize<ElementRecord>(), 750u);
  EXPECT_EQ(ElementRecord::Length, 750u);
}

// Fills a record with telling values, packs it and reads each back at a fixed offset. Files on
// disk hold this layout, so a field moved or resized in the record classes has to fail here.
TEST(AssemblyRecords, FieldsLieAtTheirOffsets) {
  ElementRecord r;
  r.Assembly.Name = "Tilt-up Panel";
  r.Assembly.Absorptivity = 0.675f;
  r.Assembly.Color = 1;
  r.Assembly.InsideSurfaceResistance = 0.68f;
  r.Assembly.OutsideSurfaceResistance = 0.25f;
  r.Assembly.OverallUValue = 0.08f;
  r.Assembly.OverallWeight = 75.0f;
  // The b series is positive and the d series negative, so that two series swapped or overlapping
  // in the bytes cannot pass for each other.
  for (int n = 1; n <= 12; ++n) {
    r.Assembly.BTrans[n] = static_cast<float>(n);
    r.Assembly.DTrans[n] = static_cast<float>(-n);
  }
  r.Assembly.CTrans = 0.5f;
  for (int s = 1; s <= 10; ++s) r.Layers[s].Weight = static_cast<float>(s);
  r.Layers[10].Name = "Outside Surface Film";

  const std::vector<uint8_t> bytes = vb::Pack(r);
  EXPECT_EQ(TextAt(bytes, 0, 48), "Tilt-up Panel" + std::string(35, ' '));
  EXPECT_EQ(ValueAt<float>(bytes, 48), 0.675f);
  // Color takes two bytes, which puts every Single after it at an offset that is no multiple of
  // four; an aligned layout would start the next one at 56, not 54.
  EXPECT_EQ(ValueAt<int16_t>(bytes, 52), 1);
  EXPECT_EQ(ValueAt<float>(bytes, 54), 0.68f);
  EXPECT_EQ(ValueAt<float>(bytes, 58), 0.25f);
  EXPECT_EQ(ValueAt<float>(bytes, 62), 0.08f);
  EXPECT_EQ(ValueAt<float>(bytes, 66), 75.0f);
  // Each series is checked at both ends: b(1) at 70 and b(12) at 70 + 4 × 11 = 114, then d(1) at
  // 118 and d(12) at 162.
  EXPECT_EQ(ValueAt<float>(bytes, 70), 1.0f);
  EXPECT_EQ(ValueAt<float>(bytes, 114), 12.0f);
  EXPECT_EQ(ValueAt<float>(bytes, 118), -1.0f);
  EXPECT_EQ(ValueAt<float>(bytes, 162), -12.0f);
  EXPECT_EQ(ValueAt<float>(bytes, 166), 0.5f);
  // Weight is the last field of a slot, 54 bytes in. For slot 10 that is 170 + 522 + 54 = 746, so
  // its four bytes end the record at 750.
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(ValueAt<float>(bytes, 170 + 58 * (s - 1) + 54), s) << "slot " << s;
  EXPECT_EQ(TextAt(bytes, 692, 20), "Outside Surface Film");
}

// A layer named "New Layer", in use, 4 ft thick (as the record stores it).
TEST(AssemblyRecords, LayerBytes) {
  LayerRecord layer;
  // A name never set packs as zero bytes; once set, it is padded with spaces.
  EXPECT_EQ(vb::Pack(layer), std::vector<uint8_t>(58, 0)) << "a fresh slot is all zeros";
  layer.Name = "New Layer";
  layer.LayerUsed = true;
  layer.Thickness = 4.0f;
  layer.Conductivity = 1.0f;
  const std::vector<uint8_t> bytes = vb::Pack(layer);
  EXPECT_EQ(TextAt(bytes, 0, 32), "New Layer" + std::string(23, ' '));
  // True is stored as a two-byte -1 (FF FF); 4.0f is 0x40800000, low byte first.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 32, bytes.begin() + 38),
            (std::vector<uint8_t>{0xFF, 0xFF, 0x00, 0x00, 0x80, 0x40}));
  EXPECT_EQ(ValueAt<float>(bytes, 38), 1.0f);
}

// --- Record classes, the same behaviour in both libraries -----------------

template <class Library>
class AssemblyRecordClasses : public ::testing::Test {
 protected:
  Assembly::CWallStruct<Library> wall;
  Assembly::CWallLayerStruct<Library> layer;
  // Must stay declared after wall, whose OnError it is constructed from: members are initialised
  // in the order of their declaration.
  ErrorLog errors{wall.OnError};
};

using Libraries = ::testing::Types<VTMWallObj10::WallLibrary, VTMRoofObj10::RoofLibrary>;
TYPED_TEST_SUITE(AssemblyRecordClasses, Libraries);

static_assert(!std::is_same_v<VTMWallObj10::CWallStruct, VTMRoofObj10::CWallStruct>,
              "each library has record classes of its own");

TYPED_TEST(AssemblyRecordClasses, NamesAreCutOrPaddedToTheirWidth) {
  this->wall.SetName(std::string(50, 'x') + "0123456789");
  EXPECT_EQ(this->wall.Name(), std::string(48, 'x'));
  EXPECT_EQ(this->layer.Name(), std::string(32, '\0')) << "never set";
  this->layer.SetName("Not used");
  EXPECT_EQ(this->layer.Name(), "Not used" + std::string(24, ' '));
}

TYPED_TEST(AssemblyRecordClasses, CoefficientIndexOutsideOneToTwelveIsReported) {
  this->wall.SetBTrans(3, 0.25f);
  for (int16_t index : {int16_t{0}, int16_t{13}}) {
    this->wall.SetBTrans(index, 9.0f);
    EXPECT_EQ(this->errors.last().procedure, "BTrans [PropertyLet]");
    // A refused read still returns, giving 0 and not the 9 offered just before.
    EXPECT_EQ(this->wall.BTrans(index), 0.0f);
    EXPECT_EQ(this->errors.last().procedure, "BTrans [PropertyGet]");
  }
  this->wall.DTrans(13);
  EXPECT_EQ(this->errors.last().procedure, "DTrans [PropertyGet]");
  EXPECT_EQ(this->errors.last().error.Number, vb::err::SubscriptOutOfRange);
  EXPECT_EQ(this->errors.last().library, TypeParam::Name);
  EXPECT_EQ(this->errors.last().cls, "CWallStruct");
  // Two indexes, each refused once on the let and once on the get, and the DTrans read: 2 × 2 + 1
  // = 5.
  EXPECT_EQ(this->errors.entries.size(), 5u);
  const Assembly::Coefficients b = this->wall.BTransArray();
  EXPECT_EQ(zelkor::test::Sum(b), 0.25) << "nothing else was stored";
}

TYPED_TEST(AssemblyRecordClasses, WholeSeriesLetTakesIndexesOneToTwelveInOrder) {
  vb::Array<double, 1, 12> ones;
  ones.Fill(1.0);
  this->wall.SetBTransArray(ones);
  EXPECT_EQ(zelkor::test::Sum(this->wall.BTransArray()), 12.0);
  EXPECT_TRUE(this->errors.empty());

  vb::Array<double, 0, 11> shifted;  // no index 12; index 0 is never read
  for (int i = 0; i <= 11; ++i) shifted(i) = 2.0 + i;
  // Too large for a Single, so reading index 0 would report an overflow and not the subscript
  // error expected below.
  shifted(0) = 1e300;
  this->wall.SetBTransArray(shifted);
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(this->wall.BTrans(i), 2.0f + i) << i;
  // The let stores element by element and undoes nothing when it fails: 1 to 11 are new, while 12
  // keeps the 1.0 of the first let.
  EXPECT_EQ(this->wall.BTrans(12), 1.0f) << "unchanged";
  ASSERT_EQ(this->errors.entries.size(), 1u);
  EXPECT_EQ(this->errors.last().procedure, "BTransArray [PropertyLet]");
  EXPECT_EQ(this->errors.last().error.Number, vb::err::SubscriptOutOfRange);

  vb::Array<double, 1, 12> huge;  // element 5 is no Single: 1 to 4 are taken
  huge.Fill(3.0);
  huge(5) = 1e300;
  this->wall.SetDTransArray(huge);
  EXPECT_EQ(this->wall.DTrans(4), 3.0f);
  EXPECT_EQ(this->wall.DTrans(5), 0.0f);
  EXPECT_EQ(this->errors.last().procedure, "DTransArray [PropertyLet]");
  EXPECT_EQ(this->errors.last().error.Number, vb::err::Overflow);
}

TYPED_TEST(AssemblyRecordClasses, WholeSeriesGetIsACopy) {
  this->wall.SetDTrans(3, 0.5f);
  Assembly::Coefficients d = this->wall.DTransArray();
  EXPECT_EQ(d(3), 0.5f);
  // Changing the copy must not reach the record, which takes new coefficients through its setters.
  d(3) = 99.0f;
  EXPECT_EQ(this->wall.DTrans(3), 0.5f);
}

}  // namespace
