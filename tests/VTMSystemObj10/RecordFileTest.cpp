// Reading, writing and copying whole records, for every record class.

#include <gtest/gtest.h>

#include <random>

#include "RecordTestSupport.h"
#include "VTMSystemObj10/InputRecords.h"
#include "support/TempDir.h"

namespace VTMSystemObj10 {
namespace {

using test::ErrorLog;
using test::PackedRecord;

// A record whose every byte is set, so that a field lost or misplaced on the
// way shows up.
template <class C>
void FillWithNoise(C& object, unsigned seed) {
  // The generator is seeded, so a given seed yields the same bytes on each run, and two seeds give
  // two records that can be told apart.
  std::mt19937 noise(seed);
  std::vector<uint8_t> bytes(C::RecordLength());
  // The remainder is 0 to 254, so adding 1 keeps each byte in 1 to 255. A zero would look the same
  // as a field that was never filled.
  for (auto& b : bytes) b = static_cast<uint8_t>(1 + noise() % 255);
  typename C::RecordType record{};
  // Raw noise can form float patterns such as NaN, which is unequal even to itself. The tests
  // therefore compare packed bytes and not field values.
  vb::Unpack(record, bytes);
  object.SetStruct(record);
}

template <class C>
class RecordFile : public ::testing::Test {
 protected:
  zelkor::test::TempDir dir;
};

using RecordClasses =
    ::testing::Types<CCAirSystem, CCCoolData, CCHeatData, CCOutdoorVent, CCSupplyDuct, CCRetPlenum, CCFanData,
                     CCEconomizerData, CCCoilData, CCHumidityData, CCDehumidData, CCVentReclaim, CCSafetyFactor,
                     CCZoneSchedule, CCWCSystemData, CCZoneData>;
TYPED_TEST_SUITE(RecordFile, RecordClasses);

// The header's ordinary save drops its output list; a save after a
// calculation writes the record as it is.
template <class C>
bool SaveAsIs(C& object, vb::BinaryFile& file, int64_t position) { return object.Save(file, position); }
// Being a non-template with an exact match, this overload is preferred over the template above
// when the record is a CCAirSystem, so the typed tests need no special case.
bool SaveAsIs(CCAirSystem& header, vb::BinaryFile& file, int64_t position) {
  return header.Save(file, position, false);
}

TYPED_TEST(RecordFile, SavedRecordLoadsBackByteForByte) {
  TypeParam original, loaded;
  FillWithNoise(original, 7);
  vb::BinaryFile file(this->dir / "QRD41A01.DAT", vb::BinaryFile::Mode::CreateIfMissing);
  const int64_t position = 1831;  // records need not start at the beginning
  const auto length = static_cast<int64_t>(TypeParam::RecordLength());

  ASSERT_TRUE(SaveAsIs(original, file, position));
  // Positions count from 1, so a 4-byte record saved at 1831 fills 1831 to 1834, leaves the
  // position at 1835 and makes the file 1834 bytes long.
  EXPECT_EQ(file.Position(), position + length);
  EXPECT_EQ(file.LOF(), position - 1 + length);

  ASSERT_TRUE(loaded.Load(file, position));
  EXPECT_EQ(file.Position(), position + length);
  EXPECT_EQ(PackedRecord(loaded), PackedRecord(original));
}

TYPED_TEST(RecordFile, CopyConstructTakesTheWholeRecord) {
  TypeParam source, copy;
  FillWithNoise(source, 11);
  // Different noise in the target exposes a field that CopyConstruct skips, because its old bytes
  // would remain.
  FillWithNoise(copy, 12);
  copy.CopyConstruct(source);
  EXPECT_EQ(PackedRecord(copy), PackedRecord(source));
}

TYPED_TEST(RecordFile, ARecordCutShortFailsAndKeepsWhatWasHeld) {
  TypeParam object, before;
  FillWithNoise(object, 3);
  before.CopyConstruct(object);
  {
    vb::BinaryFile file(this->dir / "short.dat", vb::BinaryFile::Mode::CreateIfMissing);
    // One byte short is the smallest shortfall. A Load that changed fields while still reading
    // would leave blanks in the record and fail the last comparison.
    std::vector<uint8_t> almost(TypeParam::RecordLength() - 1, 0x20);
    file.Put(1, almost);
  }
  // The writing file went out of scope with the block above, before the same path is opened again
  // here.
  vb::BinaryFile file(this->dir / "short.dat");
  ErrorLog log(object.OnError);

  EXPECT_FALSE(object.Load(file, 1));
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(log.errors[0].error.Number, vb::err::InputPastEndOfFile);
  EXPECT_EQ(log.errors[0].library, "VTMSystemObj10");
  EXPECT_EQ(log.errors[0].cls, TypeParam::ClassName);
  EXPECT_EQ(log.errors[0].procedure, "Load()");
  EXPECT_EQ(PackedRecord(object), PackedRecord(before));
}

TYPED_TEST(RecordFile, FileErrorsAreReportedAsFailures) {
  TypeParam object;
  ErrorLog log(object.OnError);
  // This file was never opened, so both calls below must fail with a file error that is reported
  // through OnError and not thrown.
  vb::BinaryFile closed;
  EXPECT_FALSE(SaveAsIs(object, closed, 1));
  EXPECT_FALSE(object.Load(closed, 1));

  vb::BinaryFile file(this->dir / "x.dat", vb::BinaryFile::Mode::CreateIfMissing);
  EXPECT_FALSE(SaveAsIs(object, file, 0));  // positions count from 1
  EXPECT_EQ(file.LOF(), 0);

  // Three failing calls give exactly three events in call order, so the indices below match save,
  // load, save.
  ASSERT_EQ(log.errors.size(), 3u);
  EXPECT_EQ(log.errors[0].procedure, "Save()");
  EXPECT_EQ(log.errors[0].error.Number, vb::err::BadFileNameOrNumber);
  EXPECT_EQ(log.errors[1].procedure, "Load()");
  EXPECT_EQ(log.errors[2].procedure, "Save()");
}

TEST(RecordFile, ANewRecordIsAllZeroOnFile) {
  zelkor::test::TempDir dir;
  vb::BinaryFile file(dir / "A.DAT", vb::BinaryFile::Mode::CreateIfMissing);
  CCCoilData coil;
  ASSERT_TRUE(coil.Save(file, 1));
  // The 0xAA filling makes a read that delivers nothing fail the comparison with zeros.
  std::vector<uint8_t> bytes(318, 0xAA);
  file.Get(1, bytes);
  EXPECT_EQ(bytes, std::vector<uint8_t>(318, 0));
  EXPECT_EQ(file.LOF(), 318);
}

}  // namespace
}  // namespace VTMSystemObj10
