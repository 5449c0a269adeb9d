// Zones calculated at the same time give what a calculation of one zone after
// the other gives: every result record, every entry of the caller's arrays and
// sizing values, and the errors and the progress in the same order.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "LoadEngine/EngineProject.h"
#include "VTMDesignLoadObj11/ResultTree.h"

namespace VTMDesignLoadObj11::test {
namespace {

// The calls a run makes on its progress window and its errors, in their order.
class EventLog final : public CalcProgress {
 public:
  void SetLabel(std::string_view caption) override { events.push_back("label " + std::string(caption)); }
  void SetValue(int value) override { events.push_back("value " + std::to_string(value)); }
  void DoEvents() override { events.push_back("yield"); }
  std::vector<std::string> events;
};

// Everything a run leaves, as bytes, in a fixed order.
struct RunImage {
  bool succeeded = false;
  std::vector<std::string> events;
  std::vector<std::vector<uint8_t>> records;
  std::vector<uint32_t> singles;  // bit patterns, so that a change in the last bit counts
};

// Sets the number of threads of parallel loops for as long as it lives.
class Threads {
 public:
  explicit Threads(const char* count) {
    if (const char* now = std::getenv("ZELKOR_THREADS")) before_ = now;
    setenv("ZELKOR_THREADS", count, 1);
  }
  ~Threads() {
    if (before_)
      setenv("ZELKOR_THREADS", before_->c_str(), 1);
    else
      unsetenv("ZELKOR_THREADS");
  }
  Threads(const Threads&) = delete;
  Threads& operator=(const Threads&) = delete;

 private:
  std::optional<std::string> before_;
};

void AddSingle(RunImage& image, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  image.singles.push_back(bits);
}

template <class Engine>
RunImage RunWith(EngineProject& project, const char* threads) {
  const Threads scope(threads);
  Engine engine;
  EventLog log;
  engine.SetProgress(&log);
  const vb::Connection errors = engine.OnError.Connect(
      [&](const vb::ErrorInfo& e, std::string_view, std::string_view cls, std::string_view procedure) {
        log.events.push_back(std::string(cls) + " " + std::string(procedure) + " " + std::to_string(e.Number) + " " +
                             e.Description);
      });
  project.sizing = {};
  RunImage image;
  image.succeeded = project.Run(engine);
  image.events = log.events;

  zelkor::test::RecordImages records;
  engine.GetDLZones().ForEach([&](CCDLZone& zone) { records(zone); });
  engine.GetHLZones().ForEach([&](CCHLZone& zone) { records(zone); });
  records(engine.GetDLAir());
  const SpaceLoadArrays& arrays = *project.arrays;
  for (int k = 1; k <= arrays.SpaceSummary.Count(); ++k) {
    records.images.push_back(vb::Pack(arrays.SpaceSummary(k)));
    for (int16_t m = 1; m <= 12; ++m) {
      for (int16_t h = 0; h <= 23; ++h) {
        AddSingle(image, arrays.SpaceSensLoads(k).at(m, h));
        AddSingle(image, arrays.SpaceLatUA(k).at(m, h));
      }
    }
    AddSingle(image, arrays.SpaceHtgLatUA(k));
    AddSingle(image, arrays.SpaceVolume(k));
  }
  for (int z = 1; z <= arrays.ZoneSummary.Count(); ++z) {
    records.images.push_back(vb::Pack(arrays.ZoneSummary(z)));
    AddSingle(image, arrays.ZoneVolume(z));
    AddSingle(image, arrays.ZoneHeatingInfilUA(z));
  }
  for (int16_t m = 1; m <= 12; ++m) {
    for (int16_t h = 0; h <= 23; ++h) {
      records.images.push_back(vb::Pack(arrays.SysCoolLoads.at(m, h)));
      records.images.push_back(vb::Pack(arrays.SysLoads.at(m, h)));
    }
  }
  records.images.push_back(vb::Pack(arrays.SysHeatLoads));
  image.records = std::move(records.images);

  const SizingResults& sizing = project.sizing;
  for (const ZoneSizingValues& zone : sizing.Zones) {
    if (zone.RoomAir) {
      for (float value : {zone.RoomAir->P1, zone.RoomAir->G0, zone.RoomAir->G1, zone.RoomAir->G2})
        AddSingle(image, value);
    }
    if (zone.Maxima) {
      for (float value :
           {zone.Maxima->MaxCooling, zone.Maxima->MaxPeople, zone.Maxima->MaxHeating, zone.Maxima->FloorArea})
        AddSingle(image, value);
    }
  }
  AddSingle(image, sizing.FloorArea.value_or(-1));
  image.events.push_back("zones sized " + std::to_string(sizing.Zones.size()));
  return image;
}

// The errors a run reported, under the engine's class name.
long ErrorsIn(const RunImage& run, const std::string& engineClass) {
  return std::count_if(run.events.begin(), run.events.end(),
                       [&](const std::string& e) { return e.starts_with(engineClass); });
}

// Nine zones of one to three spaces of their own, with walls and windows on
// several exposures and infiltration of their own (more while heating, so that
// each zone has a heating conductance of its own); two spaces have a wall the
// library cannot load, so that errors come from several zones.
class NineZones : public ::testing::Test {
 protected:
  NineZones() {
    const int16_t light = project.SaveWall({Insulation});
    const int16_t heavy = project.SaveWall({Concrete8});
    const int16_t window = project.SaveWindow(5, 4);
    project.AddRows("WallIndex", {77});  // an index row without a record on file
    for (int z = 1; z <= 9; ++z) {
      std::vector<std::pair<int16_t, int16_t>> members;
      for (int s = 1; s <= z % 3 + 1; ++s) {
        const auto exposure = static_cast<int16_t>((z + s) % 8 + 1);
        const int16_t wall = (z == 3 || z == 7) && s == 1 ? int16_t{77} : s == 2 ? heavy : light;
        const SpaceSpec spec{.floorArea = 100.0f * static_cast<float>(z + s),
                             .height = 8.0f + static_cast<float>(s),
                             .buildingWeight = s == 3 ? 130.0f : 70.0f,
                             .walls = {{exposure, 150, wall, window, static_cast<int16_t>(s)}},
                             .coolingInfiltration = 10.0f * static_cast<float>(z),
                             .heatingInfiltration = 25.0f * static_cast<float>(z)};
        members.emplace_back(project.SaveSpace(spec), static_cast<int16_t>(s));
      }
      project.AddZone(members);
    }
    for (int16_t m = 1; m <= 12; ++m) project.weather.Months(m).DB.Fill(70.0f + static_cast<float>(m));
    project.weather.Months(7).DB[15] = 99;
  }

  template <class Engine>
  void ExpectTheSameWithOneThreadAndSeveral() {
    const RunImage one = RunWith<Engine>(project, "1");
    const RunImage several = RunWith<Engine>(project, "4");
    EXPECT_EQ(several.succeeded, one.succeeded);
    EXPECT_EQ(several.events, one.events);
    EXPECT_TRUE(several.records == one.records);
    EXPECT_TRUE(several.singles == one.singles);
  }

  EngineProject project;
};

TEST_F(NineZones, AllZonesGiveTheSameResultsAtOnceAsOneAfterTheOther) {
  ExpectTheSameWithOneThreadAndSeveral<CSpaceLoadController>();
  ExpectTheSameWithOneThreadAndSeveral<CSpaceLoadControlRTS>();
  const RunImage run = RunWith<CSpaceLoadController>(project, "4");
  EXPECT_FALSE(run.succeeded);  // the walls that cannot be loaded fail their spaces
  // Both fail alike: the run reports its first failure only.
  EXPECT_EQ(ErrorsIn(run, "CSpaceLoadController "), 1);
}

// A space that cannot be read ends the walk where a zone-by-zone run ends it:
// the zones before it and its own zone up to it, and nothing after.
TEST_F(NineZones, ASpaceThatCannotBeReadEndsTheWalkAtTheSamePlace) {
  project.zones[4]->SetSpaceID(2, 99);  // zone 5 of three spaces
  ExpectTheSameWithOneThreadAndSeveral<CSpaceLoadController>();
  ExpectTheSameWithOneThreadAndSeveral<CSpaceLoadControlRTS>();
  const RunImage run = RunWith<CSpaceLoadControlRTS>(project, "4");
  ASSERT_FALSE(run.events.empty());
  EXPECT_EQ(ErrorsIn(run, "CSpaceLoadControlRTS "), 1);
  EXPECT_EQ(run.events.back(), "zones sized 5");
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test
