// Exterior wall loads: sol-air temperatures, heating transmission, the plenum
// share, and whole runs of spaces with walls by both methods, checked against
// steady-state conduction and the conservation of the day's conducted heat.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Assembly/AssemblyRecords.h"
#include "ElementStore/RecordCheck.h"
#include "LoadEngine/EngineProject.h"
#include "QMV42WOL/CWeather.h"
#include "support/ErrorOf.h"
#include "vb/BinaryFile.h"
#include "vb/Record.h"

namespace VTMDesignLoadObj11::test {
namespace {

TEST(SolAir, IsTheDryBulbPlusTheAbsorbedIrradianceOverTheOutsideFilm) {
  auto day = std::make_unique<DesignDay>();
  day->DB.Fill(75);
  day->ITOT(5).Fill(200);
  day->SolarMult = 0.5f;
  OpaqueAssembly wall;
  wall.Absorptivity = 0.9f;
  wall.OutsideSurfaceResistance = 0.25f;  // h_o = 4
  HourlyProfile tsa;
  SolAirTemperatures(*day, 5, wall, tsa);
  EXPECT_FLOAT_EQ(tsa[12], 75 + 0.5f * 200 * 0.9f / 4);
  SolAirTemperatures(*day, 6, wall, tsa);  // no sun on this exposure
  EXPECT_FLOAT_EQ(tsa[12], 75);
  wall.OutsideSurfaceResistance = 0;
  EXPECT_EQ(zelkor::test::ErrorOf([&] { SolAirTemperatures(*day, 5, wall, tsa); }), vb::err::DivisionByZero);
}

// Load hour h is the weather's hour h + 1.
TEST(DesignWeatherRead, TakesEachDesignDayByLoadHour) {
  QMV42WOL::CWeather source;
  source.SetDesDB(7, 16, 96);
  source.SetDesITOT(7, 16, 5, 180);
  source.SetDesSolarMult(7, 0.9f);
  source.SetWinterDB(-5);
  auto weather = std::make_unique<DesignWeather>();
  ReadDesignWeather(source, *weather);
  EXPECT_EQ(weather->Months(7).DB[15], 96);
  EXPECT_EQ(weather->Months(7).ITOT(5)[15], 180);
  EXPECT_EQ(weather->Months(7).ITOT(5)[16], 0);
  EXPECT_EQ(weather->Months(7).SolarMult, 0.9f);
  EXPECT_EQ(weather->WinterDB, -5);
}

TEST(WallArithmetic, HeatingTransmissionNetAreaAndPlenumShare) {
  const psychro::MinMaxHelper minMax;
  EXPECT_FLOAT_EQ(HeatingTransmission(70, 10, 0.1f, 100, minMax), 600);
  EXPECT_EQ(HeatingTransmission(70, 75, 0.1f, 100, minMax), 0);  // a mild winter gives no negative loss
  EXPECT_EQ(NetOpaqueArea(100, 30, 10, 50, 20, minMax), 0);
  EXPECT_EQ(NetOpaqueArea(100, 10, 5, 30, 15, minMax), 40);

  struct Case {
    float net, gross;
    int16_t percent;
    float plenum, room;
  };
  for (const Case& c : {Case{100, 100, 0, 0, 100}, Case{100, 100, 100, 100, 0}, Case{40, 100, 50, 40, 0},
                        Case{100, 100, 30, 30, 70}}) {
    const PlenumSplit split = SplitByPlenumShare(c.net, c.gross, c.percent, minMax);
    EXPECT_FLOAT_EQ(split.PlenumArea, c.plenum) << c.percent << "% of " << c.gross;
    EXPECT_FLOAT_EQ(split.RoomArea, c.room) << c.percent << "% of " << c.gross;
  }
}

// A project with one zone of one space whose only wall faces exposure 5.
class WallRun : public ::testing::Test {
 protected:
  void Build(const std::vector<WallLayer>& layers, float grossArea = 100) {
    wallType = project.SaveWall(layers);
    project.AddZone({{project.SaveSpace({.walls = {{5, grossArea, wallType}}}), 1}});
  }
  // Runs the engine; true when no fault and no warning was reported.
  bool Run(SpaceLoadEngine& engine) {
    zelkor::test::ErrorLog errors(engine.OnError);
    const bool ok = project.Run(engine);
    for (const auto& e : errors.entries) ADD_FAILURE() << e.procedure << ": " << e.error.Description;
    return ok && errors.empty();
  }
  // The zone's (here: the space's) wall cooling load of a month and hour.
  static float WallSens(SpaceLoadEngine& engine, int16_t m, int16_t h) {
    return engine.GetDLZones().Item(1).CoolingLoads(m, h).WallSens();
  }
  static double DailyWallSens(SpaceLoadEngine& engine, int16_t m) {
    double sum = 0;
    for (int16_t h = 0; h < 24; ++h) sum += WallSens(engine, m, h);
    return sum;
  }

  // Sets every design day to this dry-bulb and sun on exposure 5.
  void Weather(float dryBulb, float irradiance) {
    for (DesignDay& day : project.weather.Months) {
      day.DB.Fill(dryBulb);
      day.ITOT(5).Fill(irradiance);
    }
  }

  EngineProject project;
  int16_t wallType = 0;
};

// Without mass the flux follows the sol-air temperature at once:
// q(h) = U × (t_sa(h) − t_room), from the coefficients the wall library stored.
TEST_F(WallRun, AMasslessWallConductsUTimesTheSolAirDifferenceEachHour) {
  Build({Insulation});
  VTMWallObj10::CWall library;
  library.SetDBHandle(project.db);
  library.SetFileName(project.File("WAL.DAT"));
  const std::optional<OpaqueAssembly> wall = LoadOpaqueAssembly(library, wallType);
  ASSERT_TRUE(wall);
  HourlyProfile tsa, flux;
  for (int h = 0; h < 24; ++h) tsa[h] = 80 + 20 * std::sin(h * std::numbers::pi / 12);
  ConductionTFCalc(wall->BTrans, wall->DTrans, wall->CTrans, flux, tsa, 75);
  const float u = 1 / (0.68f + 2.0f / 12 / 0.025f + 0.25f);
  EXPECT_NEAR(wall->OverallUValue, u, 1e-6);
  for (int h = 0; h < 24; ++h) EXPECT_NEAR(flux[h], u * (tsa[h] - 75), 1e-4) << "hour " << h;
}

// Under a constant sol-air temperature a heavy wall has the steady
// flux U × ΔT, and a steady gain is a steady load by either method.
TEST_F(WallRun, AHeavyWallUnderConstantSolAirReachesTheSteadyFlux) {
  Build({Concrete8, Insulation});
  Weather(95, 100);  // t_sa = 95 + 100 × 0.9 / 4 = 117.5
  const float u = 1 / (0.68f + 8.0f / 12 / 1.0f + 2.0f / 12 / 0.025f + 0.25f);
  const double steady = u * 100 * (117.5 - 75);
  CSpaceLoadController tf;
  CSpaceLoadControlRTS rts;
  ASSERT_TRUE(Run(tf));
  ASSERT_TRUE(Run(rts));
  for (SpaceLoadEngine* engine : {static_cast<SpaceLoadEngine*>(&tf), static_cast<SpaceLoadEngine*>(&rts)})
    for (int16_t h : {0, 9, 15, 23})
      EXPECT_NEAR(WallSens(*engine, 7, h), steady, steady * 1e-5) << engine->ClassName() << " hour " << h;
}

// The room transfer function and the radiant time series both only move heat
// in time: over the periodic day the cooling load adds up to the conducted
// heat, so both methods give the same daily total, U·A·Σ(t_sa − t_room) for a
// massless wall.
TEST_F(WallRun, BothMethodsGiveTheDaysConductedHeat) {
  Build({Insulation});
  for (DesignDay& day : project.weather.Months)
    for (int h = 0; h < 24; ++h) {
      day.DB[h] = 85 + 10 * static_cast<float>(std::sin((h - 9) * std::numbers::pi / 12));
      day.ITOT(5)[h] = h >= 6 && h <= 18 ? 150 : 0;
    }
  const float u = 1 / (0.68f + 2.0f / 12 / 0.025f + 0.25f);
  double conducted = 0;
  for (int h = 0; h < 24; ++h)
    conducted += u * 100 * (project.weather.Months(7).DB[h] + project.weather.Months(7).ITOT(5)[h] * 0.9 / 4 - 75);
  CSpaceLoadController tf;
  CSpaceLoadControlRTS rts;
  ASSERT_TRUE(Run(tf));
  ASSERT_TRUE(Run(rts));
  EXPECT_NEAR(DailyWallSens(tf, 7), conducted, conducted * 1e-5);
  EXPECT_NEAR(DailyWallSens(rts, 7), conducted, conducted * 1e-4);
  // The radiant part is released later: the sunny afternoon hour carries less than its gain.
  EXPECT_NE(WallSens(tf, 7, 15), WallSens(rts, 7, 15));
}

TEST_F(WallRun, ThePlenumTakesItsShareOfTheGrossAreaAndTheRoomTheRest) {
  Build({Insulation});
  Weather(95, 0);
  project.retPlenum.SetWallGain(30);
  CSpaceLoadControlRTS rts;
  ASSERT_TRUE(Run(rts));
  const float u = 1 / (0.68f + 2.0f / 12 / 0.025f + 0.25f);
  const double perFoot = u * (95 - 75);
  EXPECT_NEAR(WallSens(rts, 7, 12), 70 * perFoot, 1e-3);
  EXPECT_NEAR(project.arrays->SysLoads.at(7, 12).PlenumWallSens, 30 * perFoot, 1e-3);
  EXPECT_NEAR(rts.GetDLZones().Item(1).DLSpace(1)->WallLoads(1)->WallClgTrans(), 70 * perFoot, 1e-3);
}

TEST_F(WallRun, HeatingConductanceAndUnflaggedMonths) {
  Build({Insulation});
  Weather(95, 0);
  project.weather.WinterDB = 10;
  project.calcMonths.Fill(false);
  project.calcMonths(7) = true;
  CSpaceLoadController tf;
  ASSERT_TRUE(Run(tf));
  const float u = 1 / (0.68f + 2.0f / 12 / 0.025f + 0.25f);
  const CCWallLoads& row = *tf.GetDLZones().Item(1).DLSpace(1)->WallLoads(1);
  EXPECT_EQ(row.Exposure(), 5);
  EXPECT_EQ(row.WallArea(), 100);
  EXPECT_FLOAT_EQ(row.WallUValue(), u);
  EXPECT_NEAR(row.WallHtgTrans(), (70 - 10) * u * 100, 1e-3);
  EXPECT_NEAR(tf.GetDLZones().Item(1).HeatingLoads().WallSens(), (70 - 10) * u * 100, 1e-3);
  // The zone's conductance enters its room air coefficients: G0 = 1.81 A + UA at 70 lb/ft².
  ASSERT_TRUE(project.sizing.Zones.at(0).RoomAir);
  EXPECT_NEAR(project.sizing.Zones[0].RoomAir->G0, 1.81 * 1000 + u * 100, 1e-2);
  EXPECT_EQ(WallSens(tf, 6, 12), 0);
  EXPECT_GT(WallSens(tf, 7, 12), 0);
}

// Coefficients with no periodic day fail the run with the element named: a
// wall whose d coefficients were damaged on file (d(2) = −1 keeps every
// hour's heat for ever). A space too heavy for its room transfer function
// (W1 = −1 at 280 lb/ft²) no longer reaches it: the space store refuses the
// weight, naming the zone. The procedure reports and the run goes on.
TEST(NoPeriodicDay, FailsTheRunNamingTheWallOrTheSpace) {
  struct Case {
    const char* name;
    bool damageWall;
    float buildingWeight;
    int32_t error;
    const char* procedure;
    const char* named;
  };
  for (const Case& c :
       {Case{"damaged wall", true, 70, ErrNoPeriodicDay, "ConductionTFCalc()", "Assembly \"Damaged ICF\""},
        Case{"heavy space", false, 280, ElementStore::DamagedRecordError, "SpaceLoadController()",
             "zone \"Office\""}}) {
    SCOPED_TRACE(c.name);
    EngineProject project;
    const int16_t wallType = project.SaveWall({Concrete8, Insulation});
    if (c.damageWall) {
      vb::BinaryFile file(project.File("WAL.DAT"));
      const int64_t position = int64_t{wallType} * Assembly::ElementRecord::Length + 1;
      Assembly::ElementRecord record;
      vb::ReadRecord(file, position, record);
      record.Assembly.Name = "Damaged ICF";
      record.Assembly.DTrans.Fill(0);
      record.Assembly.DTrans(1) = 1;
      record.Assembly.DTrans(2) = -1;
      vb::WriteRecord(file, position, record);
    }
    project.AddZone({{project.SaveSpace({.buildingWeight = c.buildingWeight, .walls = {{5, 100, wallType}}}), 1}});
    CSpaceLoadController tf;
    zelkor::test::ErrorLog errors(tf.OnError);
    EXPECT_FALSE(project.Run(tf));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.entries.front().error.Number, c.error);
    EXPECT_EQ(errors.entries.front().procedure, c.procedure);
    EXPECT_NE(errors.entries.front().error.Description.find(c.named), std::string::npos)
        << errors.entries.front().error.Description;
  }
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test
