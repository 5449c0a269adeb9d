#include "vb/BinaryFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <tuple>
#include <vector>

#include "support/TempDir.h"
#include "vb/Error.h"
#include "vb/ReadObserver.h"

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

// The damaged-value program learns where each record lies from these: every
// read, at the position it starts, whether given or the current one.
std::vector<std::tuple<std::filesystem::path, int64_t, std::size_t>> heard;
void Hear(const std::filesystem::path& file, int64_t position, std::size_t length) {
  heard.emplace_back(file, position, length);
}

TEST(BinaryFile, AnObserverHearsEveryReadWithItsPositionAndLength) {
  zelkor::test::TempDir dir;
  vb::BinaryFile file(dir / "WAL.DAT", vb::BinaryFile::Mode::CreateIfMissing);
  file.Put(1, std::vector<uint8_t>(20, 7));
  std::vector<uint8_t> four(4), six(6);
  heard.clear();
  EXPECT_EQ(vb::SetFileReadObserver(&Hear), nullptr);
  file.Get(5, four);
  file.Get(0, six);  // from where the last read ended
  file.Put(1, four);
  EXPECT_EQ(vb::SetFileReadObserver(nullptr), &Hear);
  file.Get(1, four);  // no longer heard
  using Read = std::tuple<std::filesystem::path, int64_t, std::size_t>;
  EXPECT_EQ(heard, (std::vector<Read>{{dir / "WAL.DAT", 5, 4}, {dir / "WAL.DAT", 9, 6}}));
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

// Reads and writes mixed at given and current positions, with the file cut
// between them, against the bytes they must leave: the stream skips seeks
// between transfers that follow each other, and must never read what it
// buffered before a write or a cut.
TEST(BinaryFile, MixedTransfersMatchTheBytesWritten) {
  zelkor::test::TempDir dir;
  vb::BinaryFile file(dir / "mix.dat", vb::BinaryFile::Mode::CreateIfMissing);
  std::vector<uint8_t> model;  // what the file must hold
  int64_t position = 1;        // the file's current position, as the model sees it
  std::mt19937 random(23);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int step = 0; step < 4000; ++step) {
    const int64_t at = pick(0, 2) == 0 ? 0 : pick(1, 9000);  // 0: go on from the current position
    const auto length = static_cast<std::size_t>(pick(0, 300));
    const int operation = pick(0, 9);
    if (operation != 0 && at != 0) position = at;
    switch (operation) {
      case 0: {
        const auto cut = static_cast<std::size_t>(pick(0, static_cast<int>(model.size())));
        file.SetLength(static_cast<int64_t>(cut));
        model.resize(cut);
        continue;  // the position does not move
      }
      case 1: case 2: case 3: case 4: {
        std::vector<uint8_t> bytes(length);
        for (auto& b : bytes) b = static_cast<uint8_t>(pick(1, 255));
        file.Put(at, bytes);
        const auto offset = static_cast<std::size_t>(position - 1);
        if (model.size() < offset + length) model.resize(offset + length, 0);
        std::copy(bytes.begin(), bytes.end(), model.begin() + static_cast<std::ptrdiff_t>(offset));
        break;
      }
      default: {
        std::vector<uint8_t> bytes(length, 0xEE);
        file.Get(at, bytes);
        std::vector<uint8_t> expected(length, 0);
        const auto offset = static_cast<std::size_t>(position - 1);
        const std::size_t held = offset < model.size() ? std::min(length, model.size() - offset) : 0;
        std::copy_n(model.begin() + static_cast<std::ptrdiff_t>(std::min(offset, model.size())), held, expected.begin());
        ASSERT_EQ(bytes, expected) << "step " << step << ", read at " << position;
        ASSERT_EQ(file.BytesRead(), held) << "step " << step;
        break;
      }
    }
    position += static_cast<int64_t>(length);
    ASSERT_EQ(file.Position(), position) << "step " << step;
  }
  EXPECT_EQ(file.LOF(), static_cast<int64_t>(model.size()));
}

}  // namespace
