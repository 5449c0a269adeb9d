// Infiltration, people, lighting and other internal loads: how much of each a
// space has, and whole runs by both calculation methods in which a steady
// gain must come back as an equal load and a day's loads must add up to the
// day's gains.

#include <gtest/gtest.h>

#include <numeric>

#include "LoadEngine/LoadsProject.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSpaceObj10::CSpace;
constexpr int16_t July = 7;

// A steady gain is a steady load by either method: the room transfer
// function's periodic day and the radiant time series sums are both exact.
void ExpectSteady(SpaceLoadEngine& engine, float ComponentLoadsRec::*field, float expected) {
  for (int16_t h = 0; h < 24; ++h)
    EXPECT_NEAR(ZoneHour(engine, 1, July, h).*field, expected, 1e-5 * expected) << "hour " << h;
}

double DaySum(SpaceLoadEngine& engine, float ComponentLoadsRec::*field) {
  double sum = 0;
  for (int16_t h = 0; h < 24; ++h) sum += ZoneHour(engine, 1, July, h).*field;
  return sum;
}

TEST(InfiltrationAirflow, EachInputModeGivesItsAirflow) {
  CSpace space;
  space.SetFloorArea(1000);
  space.SetAvgHeight(10);
  space.GetWall(1)->SetGrossArea(200);
  space.GetWall(3)->SetGrossArea(300);
  struct Case {
    int16_t spec;
    float value;
    float cfm;
  };
  for (const Case c : {Case{0, 100, 100}, {1, 0.1f, 50}, {2, 0.5f, 83.3333f}, {3, 100, 0}, {-1, 100, 0}})
    EXPECT_NEAR(InfiltrationAirflow(c.spec, c.value, space), c.cfm, 1e-3) << "mode " << c.spec;
}

TEST(PeopleCount, ByCountOrByFloorAreaPerPerson) {
  struct Case {
    int16_t spec;
    float occupancy;
    float people;
  };
  for (const Case c : {Case{0, 12, 12}, {1, 100, 10}, {1, 0.05f, 0}, {2, 100, 0}}) {
    VTMSpaceObj10::CPeopleStruct people;
    people.SetSpec(c.spec);
    people.SetOccupancy(c.occupancy);
    EXPECT_FLOAT_EQ(NumberOfPeople(people, 1000), c.people) << c.spec << " " << c.occupancy;
  }
}

TEST(LightingTransferFunction, FixtureAndPlenumChooseTheImmediateShare) {
  struct Case {
    int16_t fixture;
    bool plenum;
    float overhead, task;
  };
  for (const Case c : {Case{1, true, 0.55f, 0.55f}, {2, true, 0.65f, 0.55f}, {3, true, 0.55f, 0.55f},
                       {1, false, 0.55f, 0.75f}, {2, false, 0.75f, 0.75f}, {3, false, 0.75f, 0.75f},
                       {0, true, 0, 0.55f}, {4, false, 0, 0.75f}}) {
    const LightingV0s v0 = LightingTFs(c.fixture, c.plenum);
    EXPECT_EQ(v0.Overhead, c.overhead) << c.fixture << " " << c.plenum;
    EXPECT_EQ(v0.Task, c.task) << c.fixture << " " << c.plenum;
  }
}

class InternalLoads : public ::testing::TestWithParam<Method> {
 protected:
  InternalLoads() {
    project.weather.Months(July).DB.Fill(95);
    project.weather.Months(July).SH.Fill(0.0142f);
  }
  // Runs the project; true when no procedure reported a fault.
  bool Run() { return project.Run(*engine); }

  LoadsProject project;
  std::unique_ptr<SpaceLoadEngine> engine = MakeEngine(GetParam());
  zelkor::test::ErrorLog errors{engine->OnError};
};
INSTANTIATE_TEST_SUITE_P(BothMethods, InternalLoads,
                         ::testing::Values(Method::TransferFunction, Method::RadiantTimeSeries), MethodName);

// 100 CFM for cooling and 50 CFM for heating, in all hours or only with the fan off.
void Infiltration(CSpace& s, bool allHours) {
  auto& infiltration = s.GetInfiltration();
  infiltration.SetCoolSpec(0);
  infiltration.SetCoolCFM(100);
  infiltration.SetHeatSpec(0);
  infiltration.SetHeatCFM(50);
  infiltration.SetCalcWhenFanOn(allHours);
}

// 100 CFM of 95 °F air with W = 0.0142 into a 75 °F room at 14.696 psia:
// 1.08 × 100 × 20 = 2160 Btu/h sensible, 4746.6 × 100 × 0.0142 = 6740.17 latent.
TEST_P(InternalLoads, InfiltrationWhileTheFanIsOffOnly) {
  const int16_t tstat = project.SaveSchedule(Between(6, 19, 1), VTMSchedObj10::ST_FAN_TSTAT);
  project.zoneSchedule.SetTstatSchedule(tstat);
  project.OneSpace([](CSpace& s) { Infiltration(s, false); });
  ASSERT_TRUE(Run());

  const ComponentLoadsRec fanOff = ZoneHour(*engine, 1, July, 2);
  EXPECT_FLOAT_EQ(fanOff.InfilSens, 2160);
  EXPECT_NEAR(fanOff.InfilLat, 6740.17, 0.01);
  EXPECT_FLOAT_EQ(fanOff.LatUA, 474660);
  EXPECT_FLOAT_EQ(fanOff.InfilCFM, 100);
  EXPECT_FLOAT_EQ(fanOff.TotSens, 2160);
  const ComponentLoadsRec fanOn = ZoneHour(*engine, 1, July, 12);
  EXPECT_EQ(fanOn.InfilSens, 0);
  EXPECT_EQ(fanOn.InfilLat, 0);
  EXPECT_EQ(fanOn.LatUA, 0);
  EXPECT_EQ(fanOn.InfilCFM, 0);
  const ComponentLoadsRec heating = ZoneHeating(*engine, 1);
  EXPECT_EQ(heating.InfilSens, 0);
  EXPECT_EQ(heating.LatUA, 0);
}

// Saturated air at 32 °F: water vapour at its saturation pressure of 0.08865
// psia (ASHRAE Handbook—Fundamentals, ch. 1, Table 3) in air at 14.696 psia,
// W = 0.621945 × 0.08865 / (14.696 - 0.08865) = 0.0037745. The heating latent
// value takes that moisture out of the room, so it is negative.
TEST_P(InternalLoads, InfiltrationInAllHoursAlsoLoadsTheHeating) {
  project.weather.WinterDB = 32;
  project.weather.WinterWB = 32;
  project.zoneSchedule.SetTstatSchedule(project.SaveSchedule(Between(6, 19, 1), VTMSchedObj10::ST_FAN_TSTAT));
  project.OneSpace([](CSpace& s) { Infiltration(s, true); });
  ASSERT_TRUE(Run());

  EXPECT_FLOAT_EQ(ZoneHour(*engine, 1, July, 12).InfilSens, 2160);
  const ComponentLoadsRec heating = ZoneHeating(*engine, 1);
  EXPECT_FLOAT_EQ(heating.InfilSens, (70 - 32) * 50 * 1.08f);
  EXPECT_FLOAT_EQ(heating.LatUA, 50 * 4746.6f);
  const double w = 0.621945 * 0.08865 / (14.696 - 0.08865);
  EXPECT_NEAR(heating.InfilLat, -50 * 4746.6 * w, 0.5);
}

// A thermostat schedule the library cannot load is reported once the space
// needs it, after the heating values: a number with no schedule behind it, and
// 0, an air system with no thermostat schedule linked, which cannot say when
// its fan is off (taking the fan as always on would quietly drop the cooling
// infiltration of a space that infiltrates only with the fan off).
TEST_P(InternalLoads, AThermostatScheduleThatCannotBeLoadedIsReported) {
  for (const int16_t tstat : {int16_t{77}, int16_t{0}}) {
    for (const bool allHours : {true, false}) {
      SCOPED_TRACE(testing::Message() << "thermostat schedule " << tstat << (allHours ? ", all hours" : ", fan off"));
      LoadsProject p;
      p.weather.Months(July).DB.Fill(95);
      p.zoneSchedule.SetTstatSchedule(tstat);
      p.OneSpace([&](CSpace& s) { Infiltration(s, allHours); });
      auto run = MakeEngine(GetParam());
      zelkor::test::ErrorLog log(run->OnError);
      EXPECT_FALSE(p.Run(*run));
      ASSERT_EQ(log.entries.size(), 1u);
      EXPECT_EQ(log.last().error.Number, ErrCannotLoadTstatSchedule);
      EXPECT_EQ(log.last().error.Description, "Cannot load thermostat schedule.");
      EXPECT_EQ(log.last().procedure, "CalcInfiltrationObj()");
      // Written before the schedule was needed.
      EXPECT_EQ(ZoneHeating(*run, 1).InfilSens > 0, allHours);
      EXPECT_EQ(ZoneHour(*run, 1, July, 3).InfilSens, 0);
    }
  }
}

// 10 people of 250 + 200 Btu/h, 1.3587 met each, generate 10 × 1.3587 × 0.00883 = 0.11997 of CO2.
TEST_P(InternalLoads, PeopleAllDaySettleAtTheirSensibleGain) {
  const int16_t schedule = project.SaveSchedule(AllDay(100));
  project.OneSpace([&](CSpace& s) { TenPeople(s, schedule); });
  ASSERT_TRUE(Run());
  const ComponentLoadsRec noon = ZoneHour(*engine, 1, July, 12);
  EXPECT_FLOAT_EQ(noon.TotPeople, 10);
  EXPECT_FLOAT_EQ(noon.PeopleLat, 2000);
  EXPECT_NEAR(noon.CO2Generation, 0.11997, 1e-5);
  ExpectSteady(*engine, &ComponentLoadsRec::PeopleSens, 2500);
}

// Occupants leave at 18:00; the heat their radiation put into the room's
// surfaces keeps coming out through the evening, while their latent heat
// leaves with them. Over the day the room receives all the heat they gave.
TEST_P(InternalLoads, PeoplesRadiantHeatLingersAfterTheyLeave) {
  const int16_t schedule = project.SaveSchedule(Between(8, 17));
  project.OneSpace([&](CSpace& s) { TenPeople(s, schedule); });
  ASSERT_TRUE(Run());

  EXPECT_LT(ZoneHour(*engine, 1, July, 8).PeopleSens, 2500);  // part of the first hour's heat is stored
  for (int16_t h : {18, 19, 20}) {
    const ComponentLoadsRec evening = ZoneHour(*engine, 1, July, h);
    EXPECT_GT(evening.PeopleSens, 0) << h;
    EXPECT_EQ(evening.PeopleLat, 0) << h;
    EXPECT_EQ(evening.TotPeople, 0) << h;
  }
  EXPECT_GT(ZoneHour(*engine, 1, July, 18).PeopleSens, ZoneHour(*engine, 1, July, 22).PeopleSens);
  EXPECT_NEAR(DaySum(*engine, &ComponentLoadsRec::PeopleSens), 10 * 2500.0, 0.002 * 25000);
  EXPECT_FLOAT_EQ(DaySum(*engine, &ComponentLoadsRec::PeopleLat), 10 * 2000);
}

// 1000 ft² at 1.5 W/ft² with a ballast of 1.2: 1800 W, 6141.6 Btu/h, of
// which the return plenum takes its share at once and the room the rest.
TEST_P(InternalLoads, OverheadLightingSharesItsHeatWithThePlenum) {
  struct Case {
    int16_t plenumPercent;
    float room, plenum;
  };
  for (const Case c : {Case{20, 4913.28f, 1228.32f}, {100, 0, 6141.6f}}) {
    LoadsProject p;
    p.retPlenum.SetUsed(true);
    p.retPlenum.SetLightGain(c.plenumPercent);
    const int16_t schedule = p.SaveSchedule(AllDay(100));
    p.OneSpace([&](CSpace& s) {
      auto& light = s.GetLight();
      light.SetOverheadSpec(1);
      light.SetOverheadWatt(1.5f);
      light.SetBallastMult(1.2f);
      light.SetOverheadFixture(2);
      light.SetOverheadSchedule(schedule);
      light.SetTaskSpec(1);
      light.SetTaskWatt(0.5f);
      light.SetTaskSchedule(schedule);
    });
    auto run = MakeEngine(GetParam());
    ASSERT_TRUE(p.Run(*run));
    EXPECT_FLOAT_EQ(ZoneHour(*run, 1, July, 9).OverLiteWatts, 1800);
    EXPECT_NEAR(p.arrays->SysLoads.at(July, 9).PlenumLiteSens, c.plenum, 1e-2);
    ExpectSteady(*run, &ComponentLoadsRec::OverLiteSens, c.room);
    // Task lighting: no ballast, no plenum share.
    EXPECT_FLOAT_EQ(ZoneHour(*run, 1, July, 9).TaskLiteWatts, 500);
    ExpectSteady(*run, &ComponentLoadsRec::TaskLiteSens, 500 * 3.412f);
  }
}

// 2000 W of equipment all day is 6824 Btu/h in every hour.
TEST_P(InternalLoads, EquipmentAllDaySettlesAtItsHeat) {
  const int16_t schedule = project.SaveSchedule(AllDay(100));
  project.OneSpace([&](CSpace& s) {
    s.GetOtherLoads().SetElecEqptSpec(0);
    s.GetOtherLoads().SetElecEqptHeatGain(2000);
    s.GetOtherLoads().SetElecEqptSchedule(schedule);
  });
  ASSERT_TRUE(Run());
  EXPECT_FLOAT_EQ(ZoneHour(*engine, 1, July, 0).ElecWatts, 2000);
  ExpectSteady(*engine, &ComponentLoadsRec::ElecSens, 6824);
}

// Miscellaneous latent heat counts in its hour by both methods; the
// transfer function method counts miscellaneous sensible heat in its hour
// too, the radiant time series method spreads its radiant part.
TEST_P(InternalLoads, MiscellaneousHeatByItsSchedules) {
  const int16_t office = project.SaveSchedule(Between(8, 17));
  project.OneSpace([&](CSpace& s) {
    auto& other = s.GetOtherLoads();
    other.SetElecEqptHeatGain(5);  // no schedule: no equipment load
    other.SetMiscSensibleHeat(1000);
    other.SetMiscSensibleSchedule(office);
    other.SetMiscRadConvSplit(0.5f);
    other.SetMiscLatentHeat(400);
    other.SetMiscLatentSchedule(office);
  });
  ASSERT_TRUE(Run());
  for (int16_t h : {7, 8, 17, 18}) {
    const ComponentLoadsRec hour = ZoneHour(*engine, 1, July, h);
    const bool on = h >= 8 && h <= 17;
    EXPECT_EQ(hour.MiscLat, on ? 400 : 0) << h;
    EXPECT_EQ(hour.ElecSens, 0) << h;
    EXPECT_EQ(hour.ElecWatts, 0) << h;
    if (GetParam() == Method::TransferFunction) {
      EXPECT_EQ(hour.MiscSens, on ? 1000 : 0) << h;
    }
  }
  if (GetParam() == Method::RadiantTimeSeries) {
    EXPECT_LT(ZoneHour(*engine, 1, July, 8).MiscSens, 1000);
    EXPECT_GT(ZoneHour(*engine, 1, July, 18).MiscSens, 0);
  }
  EXPECT_NEAR(DaySum(*engine, &ComponentLoadsRec::MiscSens), 10000, 1);
}

// A schedule its library refuses as damaged fails the run with the
// library's own error, once, naming the file, the schedule, the hour and the
// value, where "Cannot load ... schedule." named none of them.
TEST_P(InternalLoads, AScheduleItsLibraryRefusesAsDamagedIsNamedOnce) {
  const int16_t schedule = project.SaveSchedule(AllDay(1000));
  project.OneSpace([&](CSpace& s) { TenPeople(s, schedule); });
  EXPECT_FALSE(Run());
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.last().error.Number, ElementStore::DamagedRecordError);
  const std::string& said = errors.last().error.Description;
  EXPECT_NE(said.find("(record 1 of QRD41SCH.Dat) is damaged: its hour 0 of profile 1 is 1000"), std::string::npos)
      << said;
}

TEST_P(InternalLoads, AMiscellaneousScheduleThatCannotBeLoadedKeepsTheEquipment) {
  const int16_t schedule = project.SaveSchedule(AllDay(100));
  project.OneSpace([&](CSpace& s) {
    auto& other = s.GetOtherLoads();
    other.SetElecEqptSpec(1);
    other.SetElecEqptHeatGain(2);
    other.SetElecEqptSchedule(schedule);
    other.SetMiscSensibleHeat(1000);
    other.SetMiscSensibleSchedule(77);
    other.SetMiscLatentHeat(400);
    other.SetMiscLatentSchedule(schedule);
  });
  EXPECT_FALSE(Run());
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.last().error.Number, ErrCannotLoadMiscSensSchedule);
  EXPECT_EQ(errors.last().error.Description, "Cannot load miscellaneous sensible schedule.");
  EXPECT_EQ(errors.last().procedure, "CalcOtherLoadsObj()");
  const ComponentLoadsRec noon = ZoneHour(*engine, 1, July, 12);
  EXPECT_FLOAT_EQ(noon.ElecWatts, 2000);  // 2 W/ft² over the 1000 ft² of floor
  EXPECT_EQ(noon.MiscSens, 0);
  EXPECT_EQ(noon.MiscLat, 0);
}

// The transfer function method counts a fixed share of an internal gain at
// once and delays the rest through the room transfer function's solar pair,
//   D(t) = V0·q(t) + V1·q(t-1) - W1·D(t-1).
// For a one-hour pulse at 10:00: people (10 × 250 Btu/h) 0.3 at once and 0.7
// delayed; equipment (2000 W, 6824 Btu/h) 5118 at once and 1706 delayed.
TEST(InternalGainsByTransferFunction, AShareAtOnceAndTheRestDelayed) {
  struct Case {
    const char* source;
    std::function<void(CSpace&, int16_t)> set;
    float ComponentLoadsRec::*field;
    double immediate, delayed;
  };
  const std::vector<Case> cases{
      {"people", TenPeople, &ComponentLoadsRec::PeopleSens, 750, 1750},
      {"equipment",
       [](CSpace& s, int16_t schedule) {
         s.GetOtherLoads().SetElecEqptSpec(0);
         s.GetOtherLoads().SetElecEqptHeatGain(2000);
         s.GetOtherLoads().SetElecEqptSchedule(schedule);
       },
       &ComponentLoadsRec::ElecSens, 5118, 1706},
  };
  for (const Case& c : cases) {
    LoadsProject project;
    const int16_t pulse = project.SaveSchedule(Between(10, 10));
    project.OneSpace([&](CSpace& s) { c.set(s, pulse); });
    CSpaceLoadController engine;
    ASSERT_TRUE(project.Run(engine));
    const RoomTFRec& tf = engine.RoomTF();
    auto load = [&](int16_t h) { return static_cast<double>(ZoneHour(engine, 1, July, h).*c.field); };
    EXPECT_NEAR(load(10), c.immediate + tf.V0Solar * c.delayed - tf.W1 * load(9), 0.05) << c.source;
    EXPECT_NEAR(load(11), tf.V1Solar * c.delayed - tf.W1 * (load(10) - c.immediate), 0.05) << c.source;
    EXPECT_NEAR(load(12), -tf.W1 * load(11), 0.05) << c.source;
  }
}

// Lighting of an unknown fixture gets v0 = 0: nothing of a lamp's heat
// reaches the room in the hour it is switched on.
TEST(LightingByTransferFunction, AnUnknownFixtureDelaysAllOfItsHeat) {
  LoadsProject project;
  const int16_t evening = project.SaveSchedule(Between(18, 21));
  project.OneSpace([&](CSpace& s) {
    s.GetLight().SetOverheadSpec(0);
    s.GetLight().SetOverheadWatt(1000);
    s.GetLight().SetOverheadFixture(0);
    s.GetLight().SetOverheadSchedule(evening);
  });
  CSpaceLoadController engine;
  ASSERT_TRUE(project.Run(engine));
  const float w1 = engine.RoomTF().W1;
  auto load = [&](int16_t h) { return static_cast<double>(ZoneHour(engine, 1, July, h).OverLiteSens); };
  EXPECT_NEAR(load(18), -w1 * load(17), 0.05);
  EXPECT_NEAR(load(19), (1 + w1) * 3412 - w1 * load(18), 0.05);
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test
