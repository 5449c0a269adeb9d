// Hand-worked sizing numbers: a given supply airflow shared by space loads,
// the split of a zone's heating between reheat and heating unit, the stored
// minimum airflows, steam reheat, induction primary air raised to the zone
// exhaust, and the supply raised to the ventilation and the exhaust.

#include <gtest/gtest.h>

#include "Sizing/SizingProject.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSystemObj10::HeatCoolSource_Types;
using VTMSystemObj10::SizingMethod_Types;
using VTMSystemObj10::SizingSource_Types;
using VTMSystemObj10::SupplementalHeatUnit_Types;
using VTMSystemObj10::SupplyAirSizing_Types;
using VTMSystemObj10::SupplyTerminal_Types;
using VTMSystemObj10::VentilationUnits_Types;

constexpr int16_t CFM = 1;  // outdoor air basis of the space library

TEST(WorkedNumbers, AGivenSupplyAirflowIsSharedBySpaceLoads) {
  // 1000 CFM with 5 % leakage: 950 CFM reach the spaces, 6 : 3 + 3 (a space of two copies).
  SizingProject p(System_Types::SingleZoneCAV);
  p.system.GetHeatSys().SetUsed(false);
  p.system.GetSupplyDuct().SetLeakRate(5);
  p.system.GetCoolSys().SetSupAirSpec(SupplyAirSizing_Types::SupplyAirflow);
  p.system.GetCoolSys().SetSupAirVal(1000);
  p.AirSizing().SetSizingMethod(SizingMethod_Types::SumOfSpaceAirflows);
  p.AddZone(12, 0, {{.area = 500, .cooling = 6}, {.area = 250, .cooling = 3, .multiplier = 2}});
  ASSERT_TRUE(p.Run()) << p.errors.last().error.Description;
  EXPECT_NEAR(p.Space(1).AirFlow, 475, 0.01);
  EXPECT_NEAR(p.Space(2).AirFlow, 237.5, 0.01);
  EXPECT_NEAR(p.ZoneSizing(1).MaxCFM(), 950, 0.05);
  EXPECT_NEAR(p.AirSizing().SupplyFan1CFM(), 1000, 0.05);
}

TEST(WorkedNumbers, ZoneHeatingIsSplitBetweenReheatAndTheHeatingUnit) {
  // Warming 500 CFM of 55 °F air to 70 °F ("air", 8.1 MBH at 1.08) and the zone's own 12 MBH loss ("room").
  struct Case {
    bool reheatCoil;
    SupplementalHeatUnit_Types unit;
    bool reheatAir, reheatRoom, unitAir, unitRoom;
  };
  const Case cases[] = {
      {true, SupplementalHeatUnit_Types::NotUsed, true, true, false, false},
      {true, SupplementalHeatUnit_Types::FanCoilOATControl, true, false, false, true},
      {false, SupplementalHeatUnit_Types::BaseboardRoomTstat, false, false, true, true},
      {false, SupplementalHeatUnit_Types::BaseboardOATControl, false, false, false, true},
  };
  for (const Case& c : cases) {
    SizingProject p;
    auto& zone = p.AddZone(10.8f, 12, {{.area = 1000, .cooling = 10.8f, .heating = 12}});
    zone.SetReheatCoil(c.reheatCoil);
    zone.SetHeatUnitType(c.unit);
    ASSERT_TRUE(p.Run()) << p.errors.last().error.Description;
    ASSERT_NEAR(p.ZoneSizing(1).MaxCFM(), 500, 0.05);
    const double air = 500 * p.sizing.RhoCpK() * 15 / 1000, room = 12;
    EXPECT_NEAR(air, 8.1, 0.01);
    EXPECT_NEAR(p.ZoneSizing(1).ReheatCapacity(), c.reheatAir * air + c.reheatRoom * room, 2e-3)
        << static_cast<int>(c.unit);
    EXPECT_NEAR(p.ZoneSizing(1).SpaceHeatCapacity(), c.unitAir * air + c.unitRoom * room, 2e-3)
        << static_cast<int>(c.unit);
  }
}

TEST(WorkedNumbers, TheStoredMinimumIsAtLeastOnePercentOfTheZoneAirflow) {
  struct Case {
    float cooling, minimum;  // MBH, CFM
    bool userModified;
    double stored;
  };
  // 21.6 MBH at 20 °F is 1000 CFM; 10.8 MBH is 500 CFM.
  for (const Case c : {Case{21.6f, 5, false, 10}, Case{10.8f, 2, true, 5}}) {
    SizingProject p(System_Types::VAV);
    auto& zone = p.AddZone(c.cooling, 0, {{.area = 1000, .cooling = c.cooling}});
    zone.SetTermType(SupplyTerminal_Types::VAVBoxWithRH);
    zone.SetMinAirSpec(VentilationUnits_Types::VU_CFM);
    zone.SetMinAirValue(c.minimum);
    if (c.userModified) {
      p.AirSizing().SetSource(SizingSource_Types::UserModified);
      p.ZoneSizing(1).SetMaxCFM(500);
      p.ZoneSizing(1).SetMinCFM(c.minimum);
      p.AirSizing().SetSupplyFan1CFM(520);
    }
    ASSERT_TRUE(p.Run()) << p.errors.last().error.Description;
    EXPECT_NEAR(p.ZoneSizing(1).MinCFM(), c.stored, 1e-3) << c.userModified;
  }
}

TEST(WorkedNumbers, SteamReheatHasNoWaterFlow) {
  SizingProject p(System_Types::VAV);
  p.system.GetZoneSchedule().SetReheatSource(HeatCoolSource_Types::ST_STEAM);
  auto& zone = p.AddZone(10.8f, 12, {{.area = 1000, .cooling = 10.8f, .heating = 12}});
  zone.SetTermType(SupplyTerminal_Types::VAVBoxWithRH);
  zone.SetReheatCoil(true);
  ASSERT_TRUE(p.Run()) << p.errors.last().error.Description;
  EXPECT_GT(p.Terminal(1).HeatingCoilTot, 0);
  EXPECT_EQ(p.Terminal(1).HeatingGPM, -1);
}

TEST(WorkedNumbers, InductionPrimaryAirIsRaisedToTheZoneExhaust) {
  // The spaces need 200 CFM of outdoor air; the zone exhausts 300: each space's primary air grows by 1.5.
  SizingProject p(System_Types::FourPipeInduction);
  p.AddZone(10.8f, 0,
            {{.area = 500, .cooling = 5.4f, .oa1 = 120, .oa1Spec = CFM},
             {.area = 500, .cooling = 5.4f, .oa1 = 80, .oa1Spec = CFM}})
      .SetExhaustAirRate(300);
  p.system.GetZoneData(1)->SetTermType(SupplyTerminal_Types::InductionTerminal);
  ASSERT_TRUE(p.Run()) << p.errors.last().error.Description;
  EXPECT_NEAR(p.Space(1).AirFlow, 180, 1e-3);
  EXPECT_NEAR(p.Space(2).AirFlow, 120, 1e-3);
  EXPECT_NEAR(p.ZoneSizing(1).MaxCFM(), 300, 1e-3);
  EXPECT_NEAR(p.AirSizing().VentCFM(), 300, 1e-3);
}

TEST(WorkedNumbers, TheSupplyIsRaisedToTheVentilationAndTheVentilationToTheExhaust) {
  // One zone of 21.6 MBH cooling and 16.2 MBH heating at 75 / 70 °F with a
  // 1500 CFM zone airflow.
  struct Case {
    float vent, supply, exhaust;
    bool coolingUsed, airflowGiven, seriesBox;
    float ventAfter, supplyAfter, ratio, clgT, htgT, termCFM;
  };
  const Case cases[] = {
      {1200, 1000, 1500, true, false, false, 1500, 1500, 1.5f, 55, 95, 0},
      {1500, 2000, 0, true, false, false, 1500, 2000, 1, 55, 95, 0},
      {800, 0, 0, true, false, false, 800, 800, 1, 55, 95, 0},  // nothing to scale from
      {1200, 1000, 0, true, false, true, 1200, 1200, 1.2f, 55, 95, 1500},
      // A raised supply given as an airflow brings the supply temperature the zone needs:
      // 75 - 21600 / (1.08 × 1500) for cooling, 70 + 16200 / (1.08 × 1500) for heating alone.
      {1200, 1000, 0, true, true, false, 1200, 1200, 1.2f, 75 - 21600 / 1620.0f, 95, 0},
      {1200, 1000, 0, false, true, false, 1200, 1200, 1.2f, 55, 80, 0},
      {1200, 1000, 0, false, false, false, 1200, 1200, 1.2f, 55, 95, 0},  // heating supply given as a temperature
  };
  for (const Case& c : cases) {
    SizingProject p(c.seriesBox ? System_Types::VAV : System_Types::CAVWithTerminalReheat);
    auto& zone = p.AddZone(21.6f, 16.2f, {{.area = 1000, .cooling = 21.6f, .heating = 16.2f}});
    zone.SetExhaustAirRate(c.exhaust);
    if (c.seriesBox) zone.SetTermType(SupplyTerminal_Types::SeriesFPMBXWithRH);
    p.system.GetCoolSys().SetUsed(c.coolingUsed);
    const auto spec = c.airflowGiven ? SupplyAirSizing_Types::SupplyAirflow : SupplyAirSizing_Types::SupplyTemperature;
    p.system.GetCoolSys().SetSupAirSpec(spec);
    p.system.GetHeatSys().SetSupAirSpec(spec);
    p.sizing.SetBaroPress(14.696f);
    SizingAccess access{p.sizing};
    access.Attach(p.system);
    OneBasedArray<float> zoneCFM(1), termCFM(1);
    zoneCFM(1) = 1500;
    float vent = c.vent, supply = c.supply, clgT = 55, htgT = 95, ratio = 0;
    access.CheckVentCFM(vent, supply, clgT, htgT, zoneCFM, termCFM, ratio);
    SCOPED_TRACE(testing::Message() << c.vent << " / " << c.supply << " / " << c.exhaust);
    EXPECT_TRUE(p.errors.empty());
    EXPECT_NEAR(vent, c.ventAfter, 1e-3);
    EXPECT_NEAR(supply, c.supplyAfter, 1e-3);
    EXPECT_NEAR(ratio, c.ratio, 1e-6);
    EXPECT_NEAR(clgT, c.clgT, 1e-4);
    EXPECT_NEAR(htgT, c.htgT, 1e-4);
    EXPECT_EQ(termCFM(1), c.termCFM);
    EXPECT_EQ(zoneCFM(1), 1500) << "the zone airflow is the sizing's to scale";
  }
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test
