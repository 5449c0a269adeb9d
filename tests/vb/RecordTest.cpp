/*
 * Checks how records turn into packed bytes and back, in memory and in a file. A record names its
 * members once, in a Fields template, and the size, packing and unpacking all follow that list.
 * The tests compare single bytes at computed offsets as well as whole round trips, so a change in
 * order, width or padding shows up.
 */
#include "vb/Record.h"

#include "vb/Convert.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

// The 58-byte layer record of a wall assembly.
struct LayerRecord {
  vb::FixedString<32> Name;
  vb::Boolean LayerUsed;
  float Thickness = 0, Conductivity = 0, Density = 0, SpecificHeat = 0, Resistance = 0, Weight = 0;
  // The order of these calls is the byte order of the record: 32 for the name, 2 for the flag and
  // 6 * 4 for the floats make 58. Moving one changes the stored layout.
  template <class IO> void Fields(IO& io) {
    io(Name); io(LayerUsed); io(Thickness); io(Conductivity); io(Density); io(SpecificHeat); io(Resistance); io(Weight);
  }
};

struct Nested {
  int16_t Count = 0;
  vb::Array<LayerRecord, 1, 2> Layers;
  vb::Array2<int16_t, 1, 2, 1, 2> Grid;
  double Total = 0;
  int32_t Big = 0;
  uint8_t Flag = 0;
  template <class IO> void Fields(IO& io) { io(Count); io(Layers); io(Grid); io(Total); io(Big); io(Flag); }
};

TEST(Record, LayerBytesFollowThePackingRule) {
  LayerRecord layer;
  layer.Name = "New Layer";
  layer.LayerUsed = true;
  layer.Thickness = 4.0f;
  const auto bytes = vb::Pack(layer);
  ASSERT_EQ(bytes.size(), 58u);
  EXPECT_EQ(vb::PackedSize<LayerRecord>(), 58u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 9), "New Layer");
  for (int i = 9; i < 32; ++i) EXPECT_EQ(bytes[i], 0x20) << i;
  // True is stored as two 0xFF bytes, a 16-bit -1.
  EXPECT_EQ(bytes[32], 0xFF);
  EXPECT_EQ(bytes[33], 0xFF);
  // 4.0f is 0x40800000, lowest byte first.
  const std::vector<uint8_t> four = {0x00, 0x00, 0x80, 0x40};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 34, bytes.begin() + 38), four);
  for (size_t i = 38; i < 58; ++i) EXPECT_EQ(bytes[i], 0) << i;
}

TEST(Record, FixedTextCutsPadsAndStartsAsNuls) {
  vb::FixedString<24> name;
  EXPECT_EQ(name.Get(), std::string(24, '\0'));
  name = "Office";
  EXPECT_EQ(name.Get(), "Office" + std::string(18, ' '));
  name = "A name of thirty characters!!!";
  EXPECT_EQ(name.Get(), "A name of thirty charact");
  name = "Caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD";  // é and € exist in the code page, 中 does not
  // Positions count code page bytes, not the UTF-8 bytes assigned: é takes one byte at 3, € one at
  // 5 and the replaced character one at 7.
  EXPECT_EQ(name.Bytes()[3], 0xE9);
  EXPECT_EQ(name.Bytes()[5], 0x80);
  EXPECT_EQ(name.Bytes()[7], '?');
  EXPECT_EQ(vb::Trim(name.Get()), "Caf\xC3\xA9 \xE2\x82\xAC ?");
}

TEST(Record, CodePageBytesWithoutACharacterSurviveARoundTrip) {
  // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character of their own in the
  // code page; a record read and saved again must keep them as they were.
  vb::FixedString<7> text;
  const std::array<uint8_t, 7> stored = {0x81, 0x8D, 0x8F, 0x90, 0x9D, 0x80, 0x9F};
  // Writing the bytes directly bypasses the conversion from text, which Get and the constructor
  // below then run in both directions.
  text.Bytes() = stored;
  const vb::FixedString<7> again(text.Get());
  EXPECT_EQ(again.Bytes(), stored);
}

TEST(Record, NestedArraysAndRoundTrip) {
  Nested n;
  n.Count = -2;
  n.Layers(2).Name = "Brick";
  n.Layers(2).Weight = 12.5f;
  n.Grid(2, 1) = 21;
  n.Grid(1, 2) = 12;
  n.Total = 1.0 / 3.0;
  n.Big = -123456;
  n.Flag = 200;
  // Fields lie end to end without alignment gaps: 2 + 116 + 8 + 8 + 4 + 1 = 139.
  EXPECT_EQ(vb::PackedSize<Nested>(), 2u + 2 * 58 + 8 + 8 + 4 + 1);
  const auto bytes = vb::Pack(n);
  // Grid(2,1) is the second element, first index fastest.
  EXPECT_EQ(bytes[2 + 116 + 2], 21);
  // Grid(1,2) is the third element, so it lies two 16-bit values, or 4 bytes, into the grid.
  EXPECT_EQ(bytes[2 + 116 + 4], 12);
  Nested back;
  vb::Unpack(back, bytes);
  EXPECT_EQ(back.Count, -2);
  EXPECT_EQ(vb::Trim(back.Layers(2).Name.Get()), "Brick");
  EXPECT_EQ(back.Layers(2).Weight, 12.5f);
  EXPECT_EQ(back.Grid(1, 2), 12);
  EXPECT_EQ(back.Total, 1.0 / 3.0);
  EXPECT_EQ(back.Big, -123456);
  EXPECT_EQ(back.Flag, 200);
}

TEST(Record, RawBooleanRoundTrips) {
  LayerRecord layer;
  // Assigning true would store -1, so only the raw value can tell whether the stored bits survive.
  layer.LayerUsed = vb::Boolean::FromRaw(1);  // a stored 1 stays 1
  LayerRecord back;
  vb::Unpack(back, vb::Pack(layer));
  EXPECT_EQ(back.LayerUsed.raw, 1);
  EXPECT_TRUE(back.LayerUsed);
}

TEST(Record, RecordsFollowEachOtherAtTheRunningPosition) {
  zelkor::test::TempDir dir;
  vb::BinaryFile file(dir / "WAL.DAT", vb::BinaryFile::Mode::CreateIfMissing);
  LayerRecord a, b;
  a.Name = "Inside film";
  b.Name = "Outside film";
  b.Resistance = 0.333f;
  const int64_t k = 3, length = 2 * 58;
  // Positions are one-based: with 116 bytes per pair, pair 3 starts at 3 * 116 + 1 = 349. The
  // transfers below pass 0 to go on from the current position, ending at 465 in a file of 464
  // bytes.
  file.Seek(k * length + 1);
  vb::WriteRecord(file, 0, a);
  vb::WriteRecord(file, 0, b);
  EXPECT_EQ(file.Position(), k * length + length + 1);
  EXPECT_EQ(file.LOF(), k * length + length);

  LayerRecord first, second;
  file.Seek(k * length + 1);
  vb::ReadRecord(file, 0, first);
  vb::ReadRecord(file, 0, second);
  EXPECT_EQ(vb::Trim(first.Name.Get()), "Inside film");
  EXPECT_EQ(second.Resistance, 0.333f);
}

}  // namespace
