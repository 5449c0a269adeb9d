// How a zone's airflow reaches its spaces under each sizing method: the
// hand-checked shares, and zones whose spaces have no load of their own.

#include <gtest/gtest.h>

#include "Sizing/SizingProject.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSystemObj10::FanPerfUnits_Types;
using VTMSystemObj10::SizingMethod_Types;
using VTMSystemObj10::SizingSource_Types;
using VTMSystemObj10::SupplyTerminal_Types;

// The cooling load (MBH) that needs `cfm` at 75 °F room and 55 °F supply.
float LoadFor(const SizingProject& p, double cfm) { return static_cast<float>(cfm * p.sizing.RhoCpK() * 20 / 1000); }

double SpaceSum(SizingProject& p, int first, int count) {
  double sum = 0;
  for (int i = first; i < first + count; ++i) sum += p.Space(i).Multiplier * double{p.Space(i).AirFlow};
  return sum;
}

TEST(SpaceDistribution, IndividualPeaksKeepTheirOwnAirflowUnlessTheZoneIsLarger) {
  struct Case {
    double zoneCFM, first, second;
  };
  // Space peaks of 300 and 400 CFM.
  for (const Case c : {Case{600, 300, 400}, Case{1400, 600, 800}}) {
    SizingProject p;
    p.sizing.SetBaroPress(14.696f);
    p.AirSizing().SetSizingMethod(SizingMethod_Types::PeakZoneLoadIndividualSpaces);
    p.system.GetHeatSys().SetUsed(false);
    p.AddZone(LoadFor(p, c.zoneCFM), 0,
              {{.area = 500, .cooling = LoadFor(p, 300)}, {.area = 500, .cooling = LoadFor(p, 400)}});
    ASSERT_TRUE(p.Run()) << p.errors.last().error.Description;
    EXPECT_NEAR(p.Space(1).AirFlow, c.first, 0.05) << c.zoneCFM;
    EXPECT_NEAR(p.Space(2).AirFlow, c.second, 0.05) << c.zoneCFM;
  }
}

TEST(SpaceDistribution, CoincidentLoadsShareByCoolingOrByHeating) {
  // A 1000 CFM zone of two spaces of 1000 ft²: 5 of the zone's 20 MBH at its
  // cooling peak, 6 of its 30 MBH heating load.
  for (const bool heatingSized : {false, true}) {
    SizingProject p(System_Types::SingleZoneCAV);
    p.AirSizing().SetSizingMethod(SizingMethod_Types::PeakZoneLoadCoincidentSpaces);
    p.AddZone(20, 30, {{.area = 1000, .cooling = 5, .heating = 6}, {.area = 1000, .cooling = 15, .heating = 24}});
    p.system.GetCoolSys().SetUsed(!heatingSized);
    p.system.GetHeatSys().SetUsed(heatingSized);
    ASSERT_TRUE(p.Run()) << p.errors.last().error.Description;
    const double zone = p.ZoneSizing(1).MaxCFM();
    EXPECT_NEAR(p.Space(1).AirFlow, zone * (heatingSized ? 0.2 : 0.25), 0.05) << heatingSized;
    EXPECT_NEAR(p.Space(1).ClgSensible, 5, 1e-5);
  }
}

// A zone whose spaces carry no load is sized at its floor airflow (its
// exhaust, else the one-CFM floor), which its spaces share by floor area.
class LoadFreeZone : public ::testing::TestWithParam<SizingMethod_Types> {};

TEST_P(LoadFreeZone, SharesItsFloorAirflowByFloorArea) {
  for (const float exhaust : {100.0f, 0.0f}) {
    SizingProject p;
    p.AirSizing().SetSizingMethod(GetParam());
    p.AddZone(10.8f, 0, {{.area = 1000, .cooling = 10.8f}});
    p.AddZone(0, 0, {{.area = 300}, {.area = 350, .multiplier = 2}}).SetExhaustAirRate(exhaust);
    ASSERT_TRUE(p.Run()) << p.errors.last().error.Description << " in " << p.errors.last().procedure;
    const double zone = p.ZoneSizing(2).MaxCFM();
    EXPECT_NEAR(zone, exhaust > 0 ? exhaust : 1.0, 1e-4);
    EXPECT_NEAR(p.Space(2).AirFlow, zone * 0.3, 1e-4) << exhaust;
    EXPECT_NEAR(p.Space(3).AirFlow, zone * 0.35, 1e-4) << exhaust;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizing, LoadFreeZone,
                         ::testing::Values(SizingMethod_Types::PeakZoneLoadByZoneCfmPerSqft,
                                           SizingMethod_Types::PeakZoneLoadCoincidentSpaces,
                                           SizingMethod_Types::PeakZoneLoadIndividualSpaces));

TEST(SpaceDistribution, AUsersAirflowForALoadFreeZoneReachesItsSpaces) {
  for (const auto method :
       {SizingMethod_Types::PeakZoneLoadCoincidentSpaces, SizingMethod_Types::PeakZoneLoadIndividualSpaces}) {
    SizingProject p;
    p.AirSizing().SetSizingMethod(method);
    p.AddZone(0, 0, {{.area = 300}, {.area = 700}});
    p.AirSizing().SetSource(SizingSource_Types::UserModified);
    p.ZoneSizing(1).SetMaxCFM(300);
    p.AirSizing().SetSupplyFan1CFM(320);
    ASSERT_TRUE(p.Run()) << p.errors.last().error.Description;
    EXPECT_NEAR(p.Space(1).AirFlow, 90, 1e-3);
    EXPECT_NEAR(p.Space(2).AirFlow, 210, 1e-3);
  }
}

TEST(SpaceDistribution, ASeriesBoxOfSpacesWithoutAirflowIsSizedForItsFanHeat) {
  SizingProject p(System_Types::VAV);
  p.AirSizing().SetSizingMethod(SizingMethod_Types::SumOfSpaceAirflows);
  p.AddZone(10.8f, 0, {{.area = 1000, .cooling = 10.8f}}).SetTermType(SupplyTerminal_Types::VAVBoxWithRH);
  auto& zone = p.AddZone(0, 0, {{.area = 400}, {.area = 600}});
  zone.SetTermType(SupplyTerminal_Types::SeriesFPMBXWithRH);
  zone.SetTermFanSpec(FanPerfUnits_Types::MotorInputKW);
  zone.SetTermFanVal(0.1f);
  ASSERT_TRUE(p.Run()) << p.errors.last().error.Description << " in " << p.errors.last().procedure;
  // 0.1 kW of fan heat removed from 75 °F with 55 °F air.
  const double airflow = 0.1 * 3412.121 / (p.sizing.RhoCpK() * 20.0);
  EXPECT_NEAR(p.ZoneSizing(2).MaxCFM(), airflow, 0.01);
  EXPECT_NEAR(SpaceSum(p, 2, 2), airflow, 0.01);
  EXPECT_NEAR(p.Space(2).AirFlow, airflow * 0.4, 0.01);
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test
