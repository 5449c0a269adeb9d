// The result containers: what each writes, where its records stand in that
// block, the bounds of their getters and whose errors reach the holder.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "ResultTree.h"
#include "VTMDesignLoadObj11/results/ResultContainers.h"
#include "support/ErrorLog.h"
#include "support/TempDir.h"
#include "vb/BinaryFile.h"

namespace {

using namespace VTMDesignLoadObj11;
using zelkor::test::ErrorLog;
using zelkor::test::TempDir;

// Saves the container at byte 101 of a new file and answers the number of
// bytes it wrote; the file's position must then lie just behind them.
template <class C>
int64_t BytesWritten(C& container, const std::filesystem::path& path) {
  vb::BinaryFile file(path, vb::BinaryFile::Mode::CreateIfMissing);
  EXPECT_TRUE(container.Save(file, 101));
  EXPECT_EQ(file.Position(), file.LOF() + 1);
  return file.LOF() - 100;
}

TEST(ResultContainers, BytesEachContainerWrites) {
  TempDir dir;
  CCDLZone zoneWithSpaces;
  zoneWithSpaces.DLSpaces().Add();
  zoneWithSpaces.DLSpaces().Add();
  const struct {
    const char* container;
    std::function<int64_t(const std::filesystem::path&)> save;
    int64_t expected;
  } cases[] = {
      {"CCDLAir", [](auto& p) { CCDLAir c; return BytesWritten(c, p); }, 71704},
      {"CCHLAir", [](auto& p) { CCHLAir c; return BytesWritten(c, p); }, 10368},
      {"CCSPAir", [](auto& p) { CCSPAir c; return BytesWritten(c, p); }, 106352},
      {"CCTSZone", [](auto& p) { CCTSZone c; return BytesWritten(c, p); }, 80},
      {"CCHLZone", [](auto& p) { CCHLZone c; return BytesWritten(c, p); }, 23120},
      {"CCDLSpace", [](auto& p) { CCDLSpace c; return BytesWritten(c, p); }, 1398},
      {"CCDLZone without spaces", [](auto& p) { CCDLZone c; return BytesWritten(c, p); }, 34712},
      {"CCDLZone with two spaces", [&](auto& p) { return BytesWritten(zoneWithSpaces, p); }, 34712 + 2 * 1398},
  };
  int n = 0;
  for (const auto& c : cases) EXPECT_EQ(c.save(dir / ("c" + std::to_string(++n))), c.expected) << c.container;
}

// A container read back into a fresh one of the same shape gives every
// record back, and its blocks are stored month-major.
TEST(ResultContainers, ZoneRoundTripIsMonthMajor) {
  TempDir dir;
  CCDLZone zone;
  zone.DLSpaces().Add();
  zelkor::test::RecordFiller filler;
  zone.Walk(filler);
  zone.CoolingLoads(1, 1).SetTotSens(111.0f);
  zone.CoolingLoads(2, 0).SetTotSens(200.0f);
  zone.CoolingLoads(12, 23).SetTotSens(1223.0f);
  {
    vb::BinaryFile file(dir / "zone.dat", vb::BinaryFile::Mode::CreateIfMissing);
    ASSERT_TRUE(zone.Save(file, 1));
  }
  vb::BinaryFile file(dir / "zone.dat");
  const auto totSensOf = [&](int block) {
    float value = 0;
    std::vector<uint8_t> bytes(4);
    file.Get(block * 120 + 68 + 1, bytes);
    std::memcpy(&value, bytes.data(), 4);
    return value;
  };
  EXPECT_EQ(totSensOf(1), 111.0f);
  EXPECT_EQ(totSensOf(24), 200.0f);
  EXPECT_EQ(totSensOf(287), 1223.0f);

  CCDLZone back;
  back.DLSpaces().Add();
  ASSERT_TRUE(back.Load(file, 1));
  EXPECT_EQ(file.Position(), 34712 + 1398 + 1);
  zelkor::test::RecordImages original, loaded;
  zone.Walk(original);
  back.Walk(loaded);
  EXPECT_EQ(loaded.images, original.images);
}

// A record set in place of one of an hourly block is the one read and saved
// at that hour, also when it is replaced again; its neighbours stay.
TEST(ResultContainers, ReplacedHourlyRecordsTakeTheirPlace) {
  TempDir dir;
  CCDLAir air;
  for (float value : {5.0f, 7.0f}) {
    auto record = std::make_unique<CCComponentLoads>();
    record->SetTotSens(value);
    CCComponentLoads* const held = record.get();
    air.SetCoolingLoads(3, 4, std::move(record));
    EXPECT_EQ(air.CoolingLoads(3, 4), held);
  }
  air.CoolingLoads(3, 5)->SetTotSens(9.0f);
  vb::BinaryFile file(dir / "air.dat", vb::BinaryFile::Mode::CreateIfMissing);
  ASSERT_TRUE(air.Save(file, 1));
  CCDLAir back;
  ASSERT_TRUE(back.Load(file, 1));
  EXPECT_EQ(back.CoolingLoads(3, 4)->TotSens(), 7.0f);
  EXPECT_EQ(back.CoolingLoads(3, 5)->TotSens(), 9.0f);
  EXPECT_EQ(back.CoolingLoads(3, 3)->TotSens(), 0.0f);
}

TEST(ResultContainers, GettersOutOfRange) {
  CCDLAir air;
  ErrorLog airLog(air.OnError);
  EXPECT_NE(air.CoolingLoads(12, 23), nullptr);
  EXPECT_EQ(air.CoolingLoads(13, 0), nullptr);
  ASSERT_EQ(airLog.entries.size(), 1u);
  EXPECT_EQ(airLog.last().error.Number, vb::err::SubscriptOutOfRange);
  EXPECT_EQ(airLog.last().cls, "CCDLAir");
  EXPECT_EQ(airLog.last().procedure, "CoolingLoads [PropertyGet]");
  EXPECT_EQ(air.SystemClgLoads(1, 24), nullptr);

  CCDLSpace space;
  ErrorLog spaceLog(space.OnError);
  EXPECT_NE(space.WallLoads(8), nullptr);
  EXPECT_NE(space.RoofLoads(4), nullptr);
  EXPECT_EQ(space.WallLoads(9), nullptr);
  EXPECT_EQ(space.RoofLoads(5), nullptr);
  EXPECT_EQ(space.WallLoads(0), nullptr);
  EXPECT_EQ(spaceLog.entries.size(), 3u);

  CCHLZone hourly;
  ErrorLog hourlyLog(hourly.OnError);
  EXPECT_EQ(hourly.HLZoneClg(0, 0), nullptr);
  EXPECT_EQ(hourlyLog.last().procedure, "HLZoneClg [PropertyGet]    ");

  // The zone's cooling block is not trapped: the caller gets error 9 itself.
  CCDLZone zone;
  ErrorLog zoneLog(zone.OnError);
  EXPECT_THROW(zone.CoolingLoads(0, 5), vb::Error);
  EXPECT_TRUE(zoneLog.empty());
  EXPECT_EQ(zone.DLSpace(1), nullptr);
  EXPECT_EQ(zoneLog.last().procedure, "DLSpaces [PropertyGet]");
  zone.DLSpaces().Add();
  EXPECT_EQ(zone.DLSpace(1), &zone.DLSpaces().Item(1));

  EXPECT_EQ(CCHLAir::LowerBound(1), 1);
  EXPECT_EQ(CCHLAir::UpperBound(1), 12);
  EXPECT_EQ(CCHLAir::LowerBound(2), 0);
  EXPECT_EQ(CCHLAir::UpperBound(2), 23);
}

// A record held singly reaches the container's holder with its own class and
// procedure names, also after it was replaced; one in a 12 x 24 block does not.
TEST(ResultContainers, SingleRecordErrorsAreRelayed) {
  vb::BinaryFile closed;
  CCDLAir air;
  ErrorLog log(air.OnError);

  EXPECT_FALSE(air.CoolingLoads(1, 0)->Save(closed, 1));
  EXPECT_TRUE(log.empty());

  EXPECT_FALSE(air.HeatingLoads().Save(closed, 1));
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().library, "VTMDesignLoadObj11");
  EXPECT_EQ(log.last().cls, "CCComponentLoads");
  EXPECT_EQ(log.last().procedure, "Save()");

  auto replacement = std::make_unique<CCComponentLoads>();
  auto* held = replacement.get();
  air.SetHeatingLoads(std::move(replacement));
  EXPECT_EQ(&air.HeatingLoads(), held);
  EXPECT_FALSE(air.HeatingLoads().Load(closed, 1));
  EXPECT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.last().procedure, "Load()");

  air.SetHeatingLoads(nullptr);
  EXPECT_EQ(log.last().error.Number, vb::err::ObjectVariableNotSet);
  EXPECT_EQ(log.last().procedure, "HeatingLoads [PropertySet]");
  EXPECT_EQ(&air.HeatingLoads(), held);

  // A container's own walk on a file that is not open fails as a whole.
  EXPECT_FALSE(air.Save(closed, 1));
  EXPECT_EQ(log.last().cls, "CCDLAir");
  EXPECT_EQ(log.last().procedure, "Save()");
}

}  // namespace
