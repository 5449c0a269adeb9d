#include "vb/BinaryFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"
#include "vb/Error.h"

namespace {

TEST(BinaryFile, MissingFileIsError53UnlessCreated) {
  zelkor::test::TempDir dir;
  try {
    vb::BinaryFile file(dir / "DOR.DAT");
    FAIL() << "opened a missing file";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::FileNotFound);
  }
  EXPECT_FALSE(vb::FileExists(dir / "DOR.DAT"));
  vb::BinaryFile created(dir / "DOR.DAT", vb::BinaryFile::Mode::CreateIfMissing);
  EXPECT_EQ(created.LOF(), 0);
  EXPECT_TRUE(vb::FileExists(dir / "DOR.DAT"));
}

TEST(BinaryFile, NamesResolveWithoutRegardToCase) {
  zelkor::test::TempDir dir;
  std::ofstream(dir / "SCH.Dat") << "abc";
  EXPECT_TRUE(vb::FileExists(dir / "sch.dat"));
  EXPECT_EQ(vb::ResolveCase(dir / "SCH.DAT").filename(), "SCH.Dat");
  vb::BinaryFile file(dir / "SCH.DAT");
  EXPECT_EQ(file.LOF(), 3);
}

TEST(BinaryFile, GetPutAtOneBasedPositions) {
  zelkor::test::TempDir dir;
  vb::BinaryFile file(dir / "x.dat", vb::BinaryFile::Mode::CreateIfMissing);
  const std::vector<uint8_t> data = {1, 2, 3, 4};
  file.Put(5, data);  // offset 4; the gap reads as zeros
  EXPECT_EQ(file.Position(), 9);
  EXPECT_EQ(file.LOF(), 8);
  std::vector<uint8_t> back(6);
  file.Get(3, back);
  EXPECT_EQ(back, (std::vector<uint8_t>{0, 0, 1, 2, 3, 4}));
  std::vector<uint8_t> past(4, 0xAA);
  file.Get(7, past);  // two bytes from the file, then zeros
  EXPECT_EQ(past, (std::vector<uint8_t>{3, 4, 0, 0}));
  EXPECT_EQ(file.BytesRead(), 2u);
  file.SetLength(6);  // cuts off the last two bytes
  EXPECT_EQ(file.LOF(), 6);
  file.Get(5, past);
  EXPECT_EQ(past, (std::vector<uint8_t>{1, 2, 0, 0}));
  file.Close();
  EXPECT_THROW(file.Get(1, past), vb::Error);
}

}  // namespace
