// A small project with every kind of load, run by both calculation methods:
// every zone total must be the sum of its spaces, and every system total the
// sum of its zones less their diversity, hour by hour; and the diversity and
// the system's allowances on records filled by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "VTMDesignLoadObj11/loads/LoadTotals.h"
#include "VTMDesignLoadObj11/loads/ZoneDiversity.h"

#include "LoadEngine/LoadsProject.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSpaceObj10::CSpace;

// A zone with a factor of 0.8 whose overhead lighting is 10000 Btu/h at
// (7, 15) takes 2000 off the system's 25000.
TEST(ZoneDiversity, TakesTheZonesNonCoincidentLightingAndPeopleFromTheSystem) {
  ComponentLoadsRec system;
  system.OverLiteSens = 25000;
  system.PeopleSens = 5000;
  system.TotPeople = 40;
  system.ElecSens = 9000;
  ComponentLoadsRec zone;
  zone.OverLiteSens = 10000;
  zone.PeopleSens = 2000;
  zone.TotPeople = 10;
  zone.ElecSens = 9000;
  RemoveNonCoincident(system, zone, 0.8f);
  EXPECT_FLOAT_EQ(system.OverLiteSens, 23000);
  EXPECT_FLOAT_EQ(system.PeopleSens, 4600);
  EXPECT_FLOAT_EQ(system.TotPeople, 38);
  EXPECT_EQ(system.ElecSens, 9000);  // equipment is not diversified
  RemoveNonCoincident(system, zone, 0);  // a factor of 0 removes the zone's share whole
  EXPECT_NEAR(system.OverLiteSens, 13000, 1e-2);
}

TEST(ZoneDiversity, SystemAllowancesAndTotalsReplaceWhatTheHourHeld) {
  ComponentLoadsRec hour;
  hour.WallSens = 30000;
  hour.OverLiteSens = 20000;
  hour.PeopleLat = 3000;
  hour.InfilLat = 1000;
  hour.SafeSens = 123;
  hour.TotSens = 456;
  SystemAllowancesAndTotals(hour, 0.1f, 0.05f);
  EXPECT_FLOAT_EQ(hour.SafeSens, 5000);
  EXPECT_FLOAT_EQ(hour.TotSens, 55000);
  EXPECT_FLOAT_EQ(hour.SafeLat, 200);
  EXPECT_FLOAT_EQ(hour.TotLat, 4200);
}

constexpr int16_t June = 6, July = 7;

// The fields that zone diversity reduces at the system.
constexpr std::array<float ComponentLoadsRec::*, 7> kDiversified{
    &ComponentLoadsRec::OverLiteSens, &ComponentLoadsRec::OverLiteWatts, &ComponentLoadsRec::PeopleLat,
    &ComponentLoadsRec::PeopleSens,   &ComponentLoadsRec::TotPeople,     &ComponentLoadsRec::TaskLiteSens,
    &ComponentLoadsRec::TaskLiteWatts};
// The components that the system sums from its zones unchanged.
constexpr std::array<float ComponentLoadsRec::*, 12> kSummed{
    &ComponentLoadsRec::SolarSens, &ComponentLoadsRec::WallSens,  &ComponentLoadsRec::FloorSens,
    &ComponentLoadsRec::PartSens,  &ComponentLoadsRec::CeilSens,  &ComponentLoadsRec::ElecSens,
    &ComponentLoadsRec::InfilSens, &ComponentLoadsRec::MiscSens,  &ComponentLoadsRec::InfilLat,
    &ComponentLoadsRec::MiscLat,   &ComponentLoadsRec::ElecWatts, &ComponentLoadsRec::LatUA};

double Tolerance(double expected) { return 1e-3 + 2e-6 * std::fabs(expected); }

// Zone 1 (no diversity): an office A and two offices B. Zone 2 (diversity
// 0.8): three meeting rooms C and a storeroom D. Between them they have walls
// with windows, a roof with a skylight, both kinds of partition, a floor above an unconditioned space, slabs on and
// below grade, infiltration in all hours and with the fan off only, people,
// both kinds of lighting, equipment and miscellaneous heat.
class WholeProject : public ::testing::TestWithParam<Method> {
 protected:
  WholeProject() {
    for (int16_t m : {June, July}) {
      for (int16_t h = 0; h < 24; ++h) {
        project.weather.Months(m).DB[h] = static_cast<float>(80 + 12 * std::sin((h - 9) * 3.14159 / 12) + m);
        project.weather.Months(m).SH[h] = 0.012f;
      }
      // A sun from 7:00 to 18:00, the same on every surface.
      DesignDay& day = project.weather.Months(m);
      for (int16_t h = 7; h <= 18; ++h) {
        day.IDN[h] = 200;
        day.AltAngle[h] = 0.6f;
        for (int16_t surface = 1; surface <= HorizontalExposure; ++surface) {
          day.ITOT(surface)[h] = 150;
          day.IDIFF(surface)[h] = 30;
          day.SBeamTrn(surface)[h] = 60;
          day.SBeamAbs(surface)[h] = 8;
        }
      }
    }
    project.calcMonths.Fill(false);
    project.calcMonths(June) = project.calcMonths(July) = true;
    project.weather.WinterDB = 5;
    project.weather.WinterWB = 4;
    project.weather.SoilConductivity = 0.8f;
    project.safety.SetSensible(0.1f);
    project.safety.SetLatent(0.05f);
    project.safety.SetHeating(0.15f);
    project.retPlenum.SetUsed(true);
    project.retPlenum.SetLightGain(20);
    project.retPlenum.SetWallGain(10);
    project.zoneSchedule.SetTstatSchedule(project.SaveSchedule(Between(6, 19, 1), VTMSchedObj10::ST_FAN_TSTAT));

    const int16_t office = project.SaveSchedule(Between(8, 17));
    const int16_t allDay = project.SaveSchedule(AllDay(100));
    const int16_t wall = project.SaveWall({Concrete8, Insulation});
    const int16_t roof = project.SaveRoof({Insulation}, 0.9f, 0.33f);
    const int16_t window = project.SaveWindow(5, 4);
    const auto people = [&](CSpace& s, int16_t spec, float occupancy) {
      s.GetPeople().SetSpec(spec);
      s.GetPeople().SetOccupancy(occupancy);
      s.GetPeople().SetSchedule(office);
    };
    const auto infiltration = [](CSpace& s, float cfm, bool allHours) {
      s.GetInfiltration().SetCoolSpec(0);
      s.GetInfiltration().SetCoolCFM(cfm);
      s.GetInfiltration().SetHeatSpec(2);
      s.GetInfiltration().SetHeatCFM(0.5f);
      s.GetInfiltration().SetCalcWhenFanOn(allHours);
    };
    const int16_t a = project.SaveSpace({.walls = {{5, 300, wall, window, 2}}, .name = "A"}, [&](CSpace& s) {
      people(s, 0, 6);
      infiltration(s, 60, true);
      s.GetLight().SetOverheadWatt(1.2f);
      s.GetLight().SetOverheadSchedule(office);
      s.GetOtherLoads().SetElecEqptHeatGain(1);
      s.GetOtherLoads().SetElecEqptSchedule(allDay);
      auto& ceiling = *s.GetPartition(1);
      ceiling.SetArea(1000);
      ceiling.SetUValue(0.08f);
      s.GetFloor().SetFloorType(3);
      s.GetFloor().SetArea(1000);
      s.GetFloor().SetExposedPerimeter(60);
      s.GetFloor().SetOverallUValue(0.4f);
    });
    const int16_t b = project.SaveSpace({.floorArea = 400, .walls = {{9, 120, wall}}, .name = "B"}, [&](CSpace& s) {
      people(s, 1, 100);
      infiltration(s, 30, false);
      s.GetLight().SetTaskWatt(0.3f);
      s.GetLight().SetTaskSchedule(office);
      s.GetOtherLoads().SetMiscSensibleHeat(800);
      s.GetOtherLoads().SetMiscSensibleSchedule(office);
      auto& wallPartition = *s.GetPartition(2);
      wallPartition.SetArea(150);
      wallPartition.SetUValue(0.3f);
      s.GetFloor().SetFloorType(2);
      s.GetFloor().SetArea(400);
      s.GetFloor().SetOverallUValue(0.2f);
    });
    const SpaceSpec meetingRoom{
        .floorArea = 600, .walls = {{13, 200, wall}}, .name = "C", .roofs = {{17, 600, roof, 0, window, 1}}};
    const int16_t c = project.SaveSpace(meetingRoom, [&](CSpace& s) {
      people(s, 0, 20);
      infiltration(s, 40, true);
      s.GetLight().SetOverheadWatt(1.5f);
      s.GetLight().SetOverheadSchedule(office);
      s.GetLight().SetTaskWatt(0.2f);
      s.GetLight().SetTaskSchedule(office);
      s.GetOtherLoads().SetMiscLatentHeat(600);
      s.GetOtherLoads().SetMiscLatentSchedule(office);
    });
    const int16_t d = project.SaveSpace({.floorArea = 300, .walls = {}, .name = "D"}, [&](CSpace& s) {
      s.GetLight().SetOverheadWatt(0.5f);
      s.GetLight().SetOverheadSchedule(allDay);
      s.GetFloor().SetFloorType(4);
      s.GetFloor().SetArea(300);
      s.GetFloor().SetExposedPerimeter(40);
      s.GetFloor().SetOverallUValue(0.3f);
      s.GetFloor().SetDepth(6);
      s.GetFloor().SetWallUValue(0.25f);
      s.GetFloor().SetWallInsulR(4);
      s.GetFloor().SetWallInsulDepth(3);
    });
    project.AddZone({{a, 1}, {b, 2}}).SetDiversityFactor(0.995f);  // counts as none
    project.AddZone({{c, 3}, {d, 1}}).SetDiversityFactor(0.8f);
  }

  LoadsProject project;
  // Spaces by their running number over the system, with their zone and multiplier.
  struct SpaceOf {
    int zone, number, multiplier;
  };
  static constexpr std::array<SpaceOf, 4> kSpaces{{{1, 1, 1}, {1, 2, 2}, {2, 3, 3}, {2, 4, 1}}};
};
INSTANTIATE_TEST_SUITE_P(BothMethods, WholeProject,
                         ::testing::Values(Method::TransferFunction, Method::RadiantTimeSeries), MethodName);

TEST_P(WholeProject, ZoneAndSystemTotalsAreTheSumsOfTheirPartsHourByHour) {
  auto engine = MakeEngine(GetParam());
  zelkor::test::ErrorLog errors(engine->OnError);
  ASSERT_TRUE(project.Run(*engine)) << errors.last().error.Description;
  const ComponentLoadsArray& system = project.arrays->SysCoolLoads;

  for (int16_t m = 1; m <= 12; ++m) {
    for (int16_t h = 0; h < 24; ++h) {
      const ComponentLoadsRec zone1 = ZoneHour(*engine, 1, m, h);
      const ComponentLoadsRec zone2 = ZoneHour(*engine, 2, m, h);
      // A zone's sensible total is its spaces' totals, each times its multiplier.
      for (int z : {1, 2}) {
        double spaces = 0;
        for (const SpaceOf& s : kSpaces)
          if (s.zone == z) spaces += s.multiplier * project.arrays->SpaceSensLoads(s.number).at(m, h);
        const ComponentLoadsRec zone = z == 1 ? zone1 : zone2;
        EXPECT_NEAR(zone.TotSens, spaces, Tolerance(spaces)) << "zone " << z << " " << m << "/" << h;
        EXPECT_EQ(engine->GetHLZones().Item(z).HLZoneClg(m, h)->SensLoad(), zone.TotSens);
        const double sensible = CoolingSensibleSum(zone);
        EXPECT_NEAR(zone.TotSens, 1.1 * sensible, Tolerance(sensible)) << "zone " << z << " " << m << "/" << h;
        const double latent = CoolingLatentSum(zone);
        EXPECT_NEAR(zone.TotLat, 1.05 * latent, Tolerance(latent)) << "zone " << z << " " << m << "/" << h;
      }
      // The system: its zones' components, less 0.2 of zone 2's lighting and
      // people, with its own allowances and totals.
      const ComponentLoadsRec& sys = system.at(m, h);
      for (auto field : kSummed) {
        const double expected = static_cast<double>(zone1.*field) + zone2.*field;
        EXPECT_NEAR(sys.*field, expected, Tolerance(expected)) << m << "/" << h;
      }
      for (auto field : kDiversified) {
        const double expected = zone1.*field + 0.8 * zone2.*field;
        EXPECT_NEAR(sys.*field, expected, Tolerance(expected)) << m << "/" << h;
      }
      const double sensible = CoolingSensibleSum(sys);
      EXPECT_NEAR(sys.TotSens, 1.1 * sensible, Tolerance(sensible)) << m << "/" << h;
      const double latent = CoolingLatentSum(sys);
      EXPECT_NEAR(sys.TotLat, 1.05 * latent, Tolerance(latent)) << m << "/" << h;
    }
  }

  // Every kind of load is there.
  const ComponentLoadsRec& afternoon = system.at(July, 15);
  for (auto field : {&ComponentLoadsRec::SolarSens, &ComponentLoadsRec::WallSens, &ComponentLoadsRec::RoofSens,
                     &ComponentLoadsRec::GlassSens, &ComponentLoadsRec::SkySens, &ComponentLoadsRec::CeilSens,
                     &ComponentLoadsRec::PartSens, &ComponentLoadsRec::FloorSens, &ComponentLoadsRec::InfilSens,
                     &ComponentLoadsRec::InfilLat, &ComponentLoadsRec::PeopleSens, &ComponentLoadsRec::PeopleLat,
                     &ComponentLoadsRec::OverLiteSens, &ComponentLoadsRec::TaskLiteSens, &ComponentLoadsRec::ElecSens,
                     &ComponentLoadsRec::MiscSens, &ComponentLoadsRec::MiscLat})
    EXPECT_GT(afternoon.*field, 0);
  EXPECT_GT(ZoneHour(*engine, 2, July, 15).CO2Generation, 0);
  EXPECT_GT(project.arrays->SysLoads.at(July, 15).PlenumLiteSens, 0);
  EXPECT_EQ(system.at(1, 15).TotSens, 0);  // months not calculated stay empty
}

TEST_P(WholeProject, HeatingLoadsAreTheSumsOfTheSpaces) {
  auto engine = MakeEngine(GetParam());
  ASSERT_TRUE(project.Run(*engine));
  double systemTotal = 0;
  for (int z : {1, 2}) {
    const ComponentLoadsRec zone = ZoneHeating(*engine, z);
    double spaces = 0;
    int n = 0;
    for (const SpaceOf& s : kSpaces) {
      if (s.zone != z) continue;
      const ComponentLoadsRec space = engine->GetDLZones().Item(z).DLSpace(++n)->HeatingLoads().GetStruct();
      EXPECT_GT(space.TotSens, 0) << s.number;
      spaces += s.multiplier * space.TotSens;
    }
    EXPECT_NEAR(zone.TotSens, spaces, Tolerance(spaces)) << z;
    EXPECT_NEAR(zone.TotSens, 1.15 * HeatingSensibleSum(zone), Tolerance(zone.TotSens)) << z;
    systemTotal += zone.TotSens;
  }
  const ComponentLoadsRec& system = project.arrays->SysHeatLoads;
  EXPECT_NEAR(system.TotSens, systemTotal, Tolerance(systemTotal));
  for (auto field : {&ComponentLoadsRec::WallSens, &ComponentLoadsRec::RoofSens, &ComponentLoadsRec::GlassSens,
                     &ComponentLoadsRec::SkySens, &ComponentLoadsRec::CeilSens, &ComponentLoadsRec::PartSens,
                     &ComponentLoadsRec::FloorSens, &ComponentLoadsRec::InfilSens})
    EXPECT_GT(system.*field, 0);
  EXPECT_LT(system.InfilLat, 0);
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test
