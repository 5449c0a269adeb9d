// The zone-first sizing on small air systems with known loads: airflows,
// supply temperatures, ventilation, heating coils and fan values checked by
// hand, and the error convention of the controller.

#include <gtest/gtest.h>

#include "Sizing/SizingProject.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSystemObj10::SupplyAirSizing_Types;
using VTMSystemObj10::SupplyTerminal_Types;
using VTMSystemObj10::VentilationUnits_Types;

constexpr int16_t CFM = 1, CFMPerSqft = 2, CFMPerPerson = 3;  // outdoor air bases of the space library

// Two zones of a CAV system with reheat at 55 °F supply and 5 % duct
// leakage: 10.8 MBH (500 CFM) with a reheat coil, and 21.6 MBH (1000 CFM)
// of two spaces of 500 and 1500 ft².
class ZoneFirstReheat : public ::testing::Test {
 protected:
  ZoneFirstReheat() {
    p.system.GetSupplyDuct().SetLeakRate(5);
    p.AddZone(10.8f, 12, {{.area = 1000, .cooling = 10.8f, .heating = 12, .oa1 = 20, .oa1Spec = CFMPerPerson,
                           .oa2 = 0.06, .oa2Spec = CFMPerSqft, .people = 10, .name = "Office"}})
        .SetReheatCoil(true);
    p.AddZone(21.6f, 5, {{.area = 500, .cooling = 5, .heating = 1}, {.area = 1500, .cooling = 16.6f, .heating = 4}});
  }
  SizingProject p;
};

TEST_F(ZoneFirstReheat, SizesZonesSpacesFanAndReheatByHand) {
  ASSERT_TRUE(p.Run()) << p.errors.last().error.Description;
  EXPECT_NEAR(p.ZoneSizing(1).MaxCFM(), 500, 0.05);
  EXPECT_NEAR(p.ZoneSizing(1).MinCFM(), 500, 0.05);  // constant volume
  EXPECT_NEAR(p.ZoneSizing(2).MaxCFM(), 1000, 0.1);
  // Spaces share their zone by floor area: 1000 CFM over 2000 ft², 500 ft² -> 250.
  EXPECT_NEAR(p.Space(2).AirFlow, 250, 0.05);
  EXPECT_NEAR(p.Space(3).AirFlow, 750, 0.1);
  // 20 CFM/person for 10 people and 0.06 CFM/ft² for 1000 ft².
  EXPECT_NEAR(p.Space(1).VentAirflow, 260, 1e-3);
  EXPECT_NEAR(p.ssAir.DesignVentCFM, 260, 1e-3);
  // The fan delivers the zones' 1500 CFM plus what a 5 % leaky duct loses.
  EXPECT_NEAR(p.AirSizing().SupplyFan1CFM(), 1500 / 0.95, 0.2);
  EXPECT_FLOAT_EQ(p.AirSizing().CoolingSupplyTemp(), 55);
  EXPECT_FLOAT_EQ(p.AirSizing().HeatingSupplyTemp(), 95);
  EXPECT_EQ(p.ssAir.SupplyFanMonth, -1);
  // Reheat: 500 CFM from 55 to 70 °F (8100 Btu/h) and the zone's 12 000 Btu/h.
  EXPECT_NEAR(p.ZoneSizing(1).ReheatCapacity(), 20.1, 1e-3);
  EXPECT_NEAR(p.Terminal(1).HeatingCoilTot, 20.1, 5e-4);  // MBH
  EXPECT_NEAR(p.Terminal(1).HeatingGPM, 20100 * 7.48 / (20 * 62.3 * 60), 1e-4);
  EXPECT_EQ(p.ZoneSizing(2).ReheatCapacity(), 0);  // no reheat coil
  EXPECT_TRUE(p.errors.empty());
}

TEST_F(ZoneFirstReheat, MultipleSpaceVentilationFindsTheCriticalSpace) {
  SizingProject q;
  q.system.GetOutVent().SetSizingMethod(2);
  // 32.4 MBH at 20 °F is 1500 CFM, shared 1000 / 500 by floor area.
  q.AddZone(32.4f, 0, {{.area = 1000, .cooling = 20, .oa1 = 150, .oa1Spec = CFM, .name = "Office"},
                       {.area = 500, .cooling = 12.4f, .oa1 = 200, .oa1Spec = CFM, .name = "Lab"}});
  ASSERT_TRUE(q.Run());
  EXPECT_NEAR(q.ssAir.XFraction(0), 350.0 / 1500, 1e-4);
  EXPECT_NEAR(q.ssAir.YFraction(0), 0.28, 1e-4);
  EXPECT_NEAR(q.ssAir.ZFraction(0), 0.4, 1e-4);
  EXPECT_EQ(vb::Trim(q.ssAir.CriticalSpace(0).Get()), "Lab");
  EXPECT_NEAR(q.Space(1).VentAirflow, 280, 0.05);
  EXPECT_NEAR(q.Space(2).VentAirflow, 140, 0.05);
  EXPECT_NEAR(q.ssAir.ReqdOACFM(0), 420, 0.1);
  EXPECT_NEAR(q.AirSizing().VentCFM(), 420, 0.1);
  EXPECT_NEAR(q.ssAir.UncorrVentCFM, 350, 1e-3);
}

TEST(ZoneFirstSpaces, AZoneMinimumInCFMIsSharedByEveryCopyOfItsSpaces) {
  SizingProject p;
  // 1000 CFM over 1000 ft²: 600 CFM to the first space, 200 to each copy of the second.
  p.AddZone(21.6f, 0, {{.area = 600, .cooling = 13}, {.area = 200, .cooling = 4.3f, .multiplier = 2}})
      .SetMinAirValue(300);
  ASSERT_TRUE(p.Run());
  EXPECT_NEAR(p.Space(1).MinAirflow, 180, 0.05);
  EXPECT_NEAR(p.Space(2).MinAirflow, 60, 0.05);  // the two copies hold 120 of the zone's 300
}

TEST(ZoneFirstFans, FanValuesAtAltitude) {
  SizingProject p(System_Types::SingleZoneCAV);
  p.system.GetHeatSys().SetUsed(false);
  auto& cool = p.system.GetCoolSys();
  cool.SetSupAirSpec(SupplyAirSizing_Types::SupplyAirflow);
  cool.SetSupAirVal(10000);
  auto& fan = p.system.GetSupplyFan();
  fan.SetPerfUnits(VTMSystemObj10::FanPerfUnits_Types::TotalStaticPressure);
  fan.SetValue(2.5f);
  fan.SetEfficiency(0.6f);
  auto& returnFan = p.system.GetReturnFan();
  returnFan.SetUsed(true);
  returnFan.SetPerfUnits(VTMSystemObj10::FanPerfUnits_Types::BrakeHorsepower);
  returnFan.SetValue(10);
  p.AddZone(100, 0, {{.area = 5000, .cooling = 100}});
  ASSERT_TRUE(p.Run(12.228f));
  EXPECT_NEAR(p.AirSizing().SupplyFan1CFM(), 10000, 0.5);
  EXPECT_NEAR(p.ssAir.SupplyFanStdCFM, 8320.6, 0.1);
  EXPECT_NEAR(p.ssAir.SupplyFanKW, 4.888, 5e-4);
  EXPECT_NEAR(p.ssAir.SupplyFanBHP, 6.555, 5e-4);
  EXPECT_FLOAT_EQ(p.ssAir.SupplyFanStatic, 2.5f);
  EXPECT_NEAR(p.ssAir.SupplyFanFlowPerArea, 2, 1e-4);
  EXPECT_NEAR(p.ssAir.ReturnFanKW, 7.457, 5e-4);
  EXPECT_FLOAT_EQ(p.ssAir.ReturnFanStatic, -1);
  EXPECT_NEAR(p.ssAir.ReturnFanCFM, 10000, 0.5);
  // The zone takes all of the given airflow; its supply temperature follows.
  EXPECT_NEAR(p.AirSizing().CoolingSupplyTemp(), 75 - 100000 / (p.sizing.RhoCpK() * 10000.0), 1e-3);
}

TEST(ZoneFirstSpaces, ACoolingPeakAtMidnightIsAPeak) {
  SizingProject p;
  p.AirSizing().SetSizingMethod(VTMSystemObj10::SizingMethod_Types::PeakZoneLoadCoincidentSpaces);
  p.AddZone(20, 0, {{.area = 500, .cooling = 5}, {.area = 500, .cooling = 15}});
  p.peakHours[0] = 0;
  ASSERT_TRUE(p.Run());
  const float zone = p.ZoneSizing(1).MaxCFM();
  ASSERT_GT(zone, 900);
  // 5000 of the zone's 20 000 Btu/h at hour 0: a quarter of the zone airflow.
  EXPECT_NEAR(p.Space(1).AirFlow, zone / 4, 0.05);
  EXPECT_NEAR(p.Space(1).ClgSensible, 5, 1e-5);
  EXPECT_EQ(p.Space(1).DesignHour, 0);
  EXPECT_EQ(p.Space(1).DesignMonth, PeakMonth);
}

TEST(ZoneFirstErrors, AZoneWithoutAirflowFailsTheSizingAndLeavesTheRecords) {
  SizingProject p;
  p.system.GetCoolSys().SetUsed(false);  // heating only: no one-CFM floor
  p.AddZone(0, 0, {{.area = 1000}});
  p.ZoneSizing(1).SetMaxCFM(123);
  EXPECT_FALSE(p.Run());
  ASSERT_EQ(p.errors.entries.size(), 1u);
  EXPECT_EQ(p.errors.last().error.Number, ErrZoneWithoutAirflow);
  EXPECT_TRUE(p.errors.last().error.Description.starts_with("One or more zones has no airflow."));
  EXPECT_EQ(p.errors.last().library, "VTMDesignLoadObj11");
  EXPECT_EQ(p.errors.last().procedure, "SizeZoneCFM()");
  EXPECT_EQ(p.ZoneSizing(1).MaxCFM(), 123);
}

TEST(ZoneFirstErrors, ASpaceThatCannotBeLoadedFailsTheSizingWhileTheRestRuns) {
  SizingProject p;
  p.AddZone(10.8f, 0, {{.area = 1000, .cooling = 10.8f}});
  p.system.GetZoneData(1)->SetSpaceID(1, 99);
  EXPECT_FALSE(p.Run());
  ASSERT_FALSE(p.errors.empty());
  EXPECT_EQ(p.errors.entries.front().error, (vb::ErrorInfo{vb::vbObjectError + 102, "Cannot load space file"}));
  EXPECT_EQ(p.errors.entries.front().procedure, "fnVentilationSpec()");
  EXPECT_NEAR(p.ZoneSizing(1).MaxCFM(), 500, 0.05);  // the steps after it still ran
}

TEST(ZoneFirstErrors, NoSizingMethodSizesNothing) {
  SizingProject p;
  p.AirSizing().SetSizingMethod(static_cast<VTMSystemObj10::SizingMethod_Types>(0));
  p.AddZone(10.8f, 0, {{.area = 1000, .cooling = 10.8f}});
  p.ZoneSizing(1).SetMaxCFM(123);
  EXPECT_TRUE(p.Run());
  EXPECT_EQ(p.ZoneSizing(1).MaxCFM(), 123);
}

TEST(ZoneFirstVolumes, ZonesBeyondAHundredAreSizedByTheirOwnVolume) {
  SizingProject p;
  for (int z = 1; z <= 100; ++z) p.AddZone(1.08f, 0, {});
  // 6 air changes of 10 000 ft³: 1000 CFM, above the 50 CFM of the load.
  p.AddZone(1.08f, 0, {{.area = 1000, .cooling = 1.08f}})
      .SetMinAirSpec(VentilationUnits_Types::VU_ACH);
  p.system.GetZoneData(101)->SetMinAirValue(6);
  ASSERT_TRUE(p.Run()) << p.errors.last().error.Description;
  EXPECT_NEAR(p.ZoneSizing(101).MaxCFM(), 1000, 0.05);
  EXPECT_NEAR(p.ZoneSizing(100).MaxCFM(), 50, 0.01);
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test
