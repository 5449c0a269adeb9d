// The walk over an air system's zones and spaces: multipliers, volumes and
// floor areas, the summary hour of the results, peaks, progress, the radiant
// time series of a space, and the faults that end or mark a run.

#include <gtest/gtest.h>

#include <numeric>

#include "VTMDesignLoadObj11/inputs/RTSDatabase.h"
#include "support/ErrorOf.h"

#include "LoadEngine/EngineProject.h"

namespace VTMDesignLoadObj11::test {
namespace {

class Progress final : public CalcProgress {
 public:
  void SetLabel(std::string_view caption) override { label = caption; }
  void SetValue(int value) override { values.push_back(value); }
  void DoEvents() override { ++yields; }
  std::string label;
  std::vector<int> values;
  int yields = 0;
};

// Zone 1: spaces A (multiplier 1) and B (multiplier 3); zone 2: space C. Every
// space has one 100 ft² massless wall facing exposure 5; July is the hottest month.
class SystemRun : public ::testing::Test {
 protected:
  SystemRun() {
    const int16_t wall = project.SaveWall({Insulation});
    a = project.SaveSpace({.floorArea = 1000, .height = 10, .walls = {{5, 100, wall}}, .name = "Space A"});
    b = project.SaveSpace({.floorArea = 500, .height = 12, .walls = {{5, 100, wall}}, .name = "Space B"});
    c = project.SaveSpace({.floorArea = 200, .height = 8, .walls = {{5, 100, wall}},
                           .name = "A space name longer than twenty-four"});
    project.AddZone({{a, 1}, {b, 3}});
    project.AddZone({{c, 1}});
    for (int16_t m = 1; m <= 12; ++m) project.weather.Months(m).DB.Fill(m == 7 ? 95.0f : 85.0f);
    project.weather.Months(7).DB[15] = 100;
  }
  EngineProject project;
  int16_t a = 0, b = 0, c = 0;
  float perSpace(float dryBulb) const { return 100 / (0.68f + 2.0f / 12 / 0.025f + 0.25f) * (dryBulb - 75); }
};

TEST_F(SystemRun, SpacesCountByTheirMultipliersIntoZonesAndZonesIntoTheSystem) {
  CSpaceLoadControlRTS engine;
  Progress progress;
  engine.SetProgress(&progress);
  ASSERT_TRUE(project.Run(engine));

  const SpaceLoadArrays& arrays = *project.arrays;
  EXPECT_EQ(arrays.SpaceVolume(2), 6000);  // a space's own volume, unmultiplied
  EXPECT_EQ(arrays.ZoneVolume(1), 10000 + 3 * 6000);
  EXPECT_EQ(arrays.ZoneVolume(2), 1600);
  EXPECT_EQ(arrays.SpaceSummary(2).FloorArea, 500);

  ASSERT_EQ(engine.GetDLZones().Count(), 2);
  ASSERT_EQ(engine.GetHLZones().Count(), 2);
  EXPECT_EQ(engine.GetDLZones().Item(1).DLSpaces().Count(), 2);
  const float july = engine.GetDLZones().Item(1).DLSpace(1)->CoolingLoads().WallSens();
  EXPECT_NEAR(engine.GetDLZones().Item(1).CoolingLoads(6, 3).WallSens(), 4 * perSpace(85), 1e-2);
  EXPECT_NEAR(arrays.SysCoolLoads.at(6, 3).WallSens, 5 * perSpace(85), 1e-2);
  EXPECT_NEAR(arrays.SysCoolLoads.at(6, 3).TotSens, 5 * perSpace(85), 1e-2);
  EXPECT_GT(july, perSpace(95));  // the peak hour carries the afternoon's extra heat

  ASSERT_EQ(project.sizing.Zones.size(), 2u);
  EXPECT_EQ(project.sizing.Zones[0].Maxima->FloorArea, 2500);
  EXPECT_EQ(*project.sizing.FloorArea, 2700);
  EXPECT_EQ(engine.GetDLAir().LoadDetails().WallArea(), 500);

  // Space numbers run over the zones: zone 2's first space is space 3.
  EXPECT_EQ(arrays.SpaceSummary(3).Name.Get(), "A space name longer than");
  EXPECT_EQ(arrays.SpaceSummary(1).Name.Get(), "Space A" + std::string(17, ' '));
  EXPECT_EQ(arrays.SpaceSummary(2).Multiplier, 3);
  EXPECT_EQ(progress.label, "Space/Zone load calculations:");
  EXPECT_EQ(progress.values, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(progress.yields, 3);
}

TEST_F(SystemRun, ResultsShowTheChosenHourWhileTheSummaryKeepsEachSpacesPeak) {
  project.common.SetForPeakHour(false);
  project.common.SetMonth(6);
  project.common.SetHour(3);
  CSpaceLoadController engine;
  ASSERT_TRUE(project.Run(engine));

  const CCDLSpace& space = *engine.GetDLZones().Item(2).DLSpace(1);
  EXPECT_EQ(const_cast<CCDLSpace&>(space).CoolingLoads().Month(), 6);
  EXPECT_EQ(const_cast<CCDLSpace&>(space).CoolingLoads().Hour(), 3);
  EXPECT_NEAR(const_cast<CCDLSpace&>(space).WallLoads(1)->WallClgTrans(), perSpace(85), 1e-2);
  const SpaceSummaryRec& summary = project.arrays->SpaceSummary(3);
  EXPECT_EQ(summary.DesignMonth, 7);
  EXPECT_GE(summary.DesignHour, 15);
  EXPECT_NEAR(summary.ClgSensible, project.arrays->SpaceSensLoads(3).at(7, summary.DesignHour) * 0.001f, 1e-6);
  EXPECT_EQ(*project.sizing.SDLSMonth, 6);
  EXPECT_EQ(*project.sizing.SDLSHour, 3);
  EXPECT_FALSE(*project.sizing.SDLSForPeakHour);

  const ZoneSummaryRec& zone = project.arrays->ZoneSummary(1);
  EXPECT_EQ(zone.CoolingMonth, 7);
  EXPECT_EQ(zone.CoolingHour, summary.DesignHour);
  const ZoneMaxima& maxima = *project.sizing.Zones[0].Maxima;
  EXPECT_NEAR(maxima.MaxCooling, engine.GetHLZones().Item(1).HLZoneClg(7, zone.CoolingHour)->SensLoad() * 0.001f,
              1e-6);
}

TEST_F(SystemRun, ASpaceThatCannotBeLoadedEndsTheRun) {
  project.zones[0]->SetSpaceID(1, 99);
  CSpaceLoadController engine;
  zelkor::test::ErrorLog errors(engine.OnError);
  EXPECT_FALSE(project.Run(engine));
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.last().error.Number, ErrCannotLoadSpace);
  EXPECT_EQ(errors.last().error.Description, "Cannot load space file");
  EXPECT_EQ(errors.last().cls, "CSpaceLoadController");
  EXPECT_EQ(errors.last().procedure, "SpaceLoadController()");
  EXPECT_EQ(engine.GetDLZones().Count(), 1);
  EXPECT_EQ(engine.GetDLZones().Item(1).DLSpaces().Count(), 1);
}

TEST_F(SystemRun, AWallThatCannotBeLoadedFailsItsSpaceAndTheRunGoesOn) {
  VTMSpaceObj10::CSpace space;
  space.SetDBHandle(project.db);
  space.SetFileName(project.File("SPC.DAT"));
  ASSERT_TRUE(space.Load(a));
  space.GetWall(1)->SetWallType(77);
  project.AddRows("WallIndex", {77});  // an index row without a record on file
  ASSERT_TRUE(space.Save());
  CSpaceLoadControlRTS engine;
  zelkor::test::ErrorLog errors(engine.OnError);
  EXPECT_FALSE(project.Run(engine));
  ASSERT_EQ(errors.entries.size(), 1u);
  // The library's own error, naming the record and its file, in place of "Cannot load wall library.".
  EXPECT_EQ(errors.last().error.Number, vb::err::InputPastEndOfFile);
  EXPECT_EQ(errors.last().error.Description, "Record 77 lies beyond the end of " + project.File("WAL.DAT").string());
  EXPECT_EQ(errors.last().procedure, "CalcWallObj()");
  EXPECT_EQ(engine.GetDLZones().Item(1).DLSpace(1)->WallLoads(1)->WallUValue(), 0);
  EXPECT_NEAR(engine.GetDLZones().Item(2).CoolingLoads(6, 3).WallSens(), perSpace(85), 1e-2);
}

// A report month outside the year fails the space's result assignment when
// it first reads that hour; the run goes on and the zone still gets its sums.
// Every space fails alike: the run reports the first.
TEST_F(SystemRun, AReportMonthOutsideTheYearFailsOnlyTheResultAssignment) {
  project.common.SetForPeakHour(false);
  project.common.SetMonth(13);
  project.common.SetHour(3);
  CSpaceLoadController engine;
  zelkor::test::ErrorLog errors(engine.OnError);
  EXPECT_FALSE(project.Run(engine));
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.last().error.Number, vb::err::SubscriptOutOfRange);
  EXPECT_EQ(errors.last().procedure, "AssignSpaceProps()");
  EXPECT_EQ(*project.sizing.SDLSMonth, 13);  // set before the hour was read
  EXPECT_NEAR(engine.GetDLZones().Item(2).CoolingLoads(6, 3).WallSens(), perSpace(85), 1e-2);
}

// A zone without spaces still gets its (empty) results; a space with
// multiplier 0 is calculated but adds nothing to its zone.
TEST(ZoneMembership, AnEmptyZoneAndASpaceCountedNoTimes) {
  EngineProject project;
  const int16_t wall = project.SaveWall({Insulation});
  const int16_t office = project.SaveSpace({.floorArea = 1000, .height = 10, .walls = {{5, 100, wall}}});
  project.AddZone({});
  project.AddZone({{office, 0}, {office, 2}});
  project.weather.Months(7).DB.Fill(95);
  CSpaceLoadController engine;
  ASSERT_TRUE(project.Run(engine));

  EXPECT_EQ(engine.GetDLZones().Item(1).DLSpaces().Count(), 0);
  EXPECT_EQ(project.sizing.Zones[0].Maxima->MaxCooling, 0);
  EXPECT_EQ(project.sizing.Zones[0].Maxima->FloorArea, 0);
  EXPECT_EQ(project.arrays->ZoneSummary(1).CoolingMonth, 0);  // no positive load: no peak month
  EXPECT_EQ(project.arrays->ZoneVolume(1), 0);

  const SpaceLoadArrays& arrays = *project.arrays;
  EXPECT_EQ(arrays.SpaceSummary(1).Multiplier, 0);
  EXPECT_GT(arrays.SpaceSensLoads(1).at(7, 15), 0);
  EXPECT_FLOAT_EQ(engine.GetDLZones().Item(2).CoolingLoads(7, 15).TotSens(), 2 * arrays.SpaceSensLoads(2).at(7, 15));
  EXPECT_EQ(project.sizing.Zones[1].Maxima->FloorArea, 2000);
  EXPECT_EQ(arrays.ZoneVolume(2), 20000);
  EXPECT_EQ(*project.sizing.FloorArea, 2000);
}

TEST(EmptySystem, AnAirSystemWithoutZonesFails) {
  EngineProject project;
  CSpaceLoadController engine;
  zelkor::test::ErrorLog errors(engine.OnError);
  EXPECT_FALSE(project.Run(engine));
  EXPECT_EQ(errors.last().error.Number, vb::err::SubscriptOutOfRange);
}

// An interior space (no wall or roof area) gets the interior non-solar series
// of its weight; a gain wholly radiant comes back spread by that series, a
// wholly convective one in its own hour.
TEST(RadiantTimeSeries, AnInteriorSpaceSpreadsARadiantPulseByItsSeries) {
  EngineProject project;
  project.AddZone({{project.SaveSpace({.buildingWeight = 130}), 1}});
  CSpaceLoadControlRTS engine;
  ASSERT_TRUE(project.Run(engine));
  const RTSSeries& series = engine.RTSCoeffs().NonSolar;
  EXPECT_NEAR(std::accumulate(series.begin(), series.end(), 0.0), 1.0, 1e-6);
  EXPECT_EQ(engine.RTSCoeffs().Solar, RTSSeries{});  // an interior space reads no solar series

  HourlyProfile pulse, load;
  pulse[20] = 1000;
  engine.RTSCoolingLoadCalcs(pulse, 1.0, NonSolarCoeffType, engine.RTSCoeffs(), load);
  for (int j = 0; j < 24; ++j) EXPECT_NEAR(load[(20 + j) % 24], 1000 * series[j], 1e-3) << j;
  engine.RTSCoolingLoadCalcs(pulse, 0.0, NonSolarCoeffType, engine.RTSCoeffs(), load);
  EXPECT_EQ(load, pulse);
}

// The windows of a space, read from the window library, choose its glass
// class: 6 windows of 4 × 5 ft in 200 ft² of wall is 60 percent glass.
TEST(RadiantTimeSeries, AnExteriorSpaceGetsTheSeriesOfItsGlassClass) {
  EngineProject project;
  const int16_t wall = project.SaveWall({Concrete8});
  const int16_t window = project.SaveWindow(5, 4);
  project.AddZone({{project.SaveSpace({.walls = {{5, 200, wall, window, 6}}}), 1}});
  CSpaceLoadControlRTS engine;
  ASSERT_TRUE(project.Run(engine));

  const std::unique_ptr<RTSTable> table = ReadRTSDatabase(project.common.RTSDatabase());
  RTSCoeffsRec expected;
  ReadRTSCoeffs(*table, {.Exterior = true, .Carpeted = false, .BuildingWeight = 70, .GlassFraction = 0.6f}, expected);
  EXPECT_EQ(engine.RTSCoeffs().Solar, expected.Solar);
  EXPECT_EQ(engine.RTSCoeffs().NonSolar, expected.NonSolar);
  RTSCoeffsRec lessGlass;
  ReadRTSCoeffs(*table, {.Exterior = true, .Carpeted = false, .BuildingWeight = 70, .GlassFraction = 0.1f}, lessGlass);
  EXPECT_NE(engine.RTSCoeffs().Solar, lessGlass.Solar);
}

TEST(RadiantTimeSeries, TheGlassFractionCountsWindowsAndSkylightsAgainstTheWallArea) {
  VTMSpaceObj10::CSpace space;
  auto elements = std::make_unique<SpaceElements>();
  EXPECT_FALSE(ClassifyForRTS(space, *elements).Exterior);

  space.GetWall(1)->SetExposure(9);
  space.GetWall(1)->SetGrossArea(200);
  space.GetWall(1)->SetWindowQty(1, 2);
  space.GetRoof(1)->SetExposure(17);
  space.GetRoof(1)->SetGrossArea(400);
  space.GetRoof(1)->SetSkylightQty(1);
  space.GetFloor().SetCarpeted(true);
  EXPECT_EQ(zelkor::test::ErrorOf([&] { ClassifyForRTS(space, *elements); }), ErrCannotLoadWindow);
  elements->Windows(1)(1).element = WindowElement{.Height = 5, .Width = 4};
  elements->Skylights(1).element = WindowElement{.Height = 2, .Width = 2};
  const RTSSpaceClass cls = ClassifyForRTS(space, *elements);
  EXPECT_TRUE(cls.Exterior);
  EXPECT_TRUE(cls.Carpeted);
  EXPECT_FLOAT_EQ(cls.GlassFraction, (2 * 20 + 4) / 200.0f);
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test

namespace VTMDesignLoadObj11::test {
namespace {

// The air system's results leave the engine once; asking for them afterwards
// is an error, not a dangling reference.
TEST(SystemResults, LeaveTheEngineOnce) {
  CSpaceLoadController engine;
  EXPECT_EQ(zelkor::test::ErrorOf([&] { engine.GetDLAir(); }), 0);
  EXPECT_NE(engine.TakeDLAir(), nullptr);
  EXPECT_EQ(zelkor::test::ErrorOf([&] { engine.GetDLAir(); }), vb::err::ObjectVariableNotSet);
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test
