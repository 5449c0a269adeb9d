// The sizing paths by system type: hand-checked airflows of the constant-
// and variable-volume paths, and what must hold of every system type sized
// by every method.

#include <cmath>

#include <gtest/gtest.h>

#include "Sizing/SizingProject.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSystemObj10::FanPerfUnits_Types;
using VTMSystemObj10::SizingMethod_Types;
using VTMSystemObj10::SizingSource_Types;
using VTMSystemObj10::SupplyAirSizing_Types;
using VTMSystemObj10::SupplyTerminal_Types;
using VTMSystemObj10::VentilationUnits_Types;

constexpr int16_t CFM = 1, CFMPerPerson = 3;  // outdoor air bases of the space library

// The specification and the value have to change together: the project starts out with a supply
// temperature of 55, so a value set alone would still be taken as degrees. The airflow is the
// fan's, ahead of duct leakage.
void GiveSupplyAirflow(SizingProject& p, float cfm) {
  p.system.GetCoolSys().SetSupAirSpec(SupplyAirSizing_Types::SupplyAirflow);
  p.system.GetCoolSys().SetSupAirVal(cfm);
}

TEST(ConstantVolume, GivenAirflowIsSharedByTheZonePeaks) {
  SizingProject p(System_Types::SingleZoneCAV);
  // Without heating, cooling alone decides how the airflow is shared.
  p.system.GetHeatSys().SetUsed(false);
  p.system.GetSupplyDuct().SetLeakRate(10);
  GiveSupplyAirflow(p, 1000);
  // The second argument is the heating load, zero here. The zone peak repeats its space's load,
  // because Run() fills the hourly zone loads from the first and the space records from the
  // second.
  p.AddZone(3, 0, {{.area = 1000, .cooling = 3}});
  p.AddZone(1, 0, {{.area = 1000, .cooling = 1}});
  ASSERT_TRUE(p.Run()) << p.errors.last().error.Description;
  // 900 CFM reach the zones, split 3 : 1.
  EXPECT_NEAR(p.ZoneSizing(1).MaxCFM(), 675, 0.01);
  EXPECT_NEAR(p.ZoneSizing(2).MaxCFM(), 225, 0.01);
  EXPECT_NEAR(p.AirSizing().SupplyFan1CFM(), 1000, 0.05);
  // 3000 / (1.08 × 675) is about 4.1 °F, so the supply is near 70.9 °F. Zone 2 gives the same
  // difference, 1000 / (1.08 × 225), since the airflow was split in proportion to load.
  EXPECT_NEAR(p.AirSizing().CoolingSupplyTemp(), 75 - 3000 / (p.sizing.RhoCpK() * 675.0), 1e-3);
}

TEST(ConstantVolume, AMultizoneAirflowGivenIsAnAirflowNotATemperature) {
  SizingProject p(System_Types::TwoDeckMultizone);
  GiveSupplyAirflow(p, 2000);
  p.AddZone(21.6f, 5, {{.area = 1000, .cooling = 21.6f}});
  p.AddZone(10.8f, 5, {{.area = 1000, .cooling = 10.8f}});
  ASSERT_TRUE(p.Run()) << p.errors.last().error.Description;
  // The loads stand 2 : 1, so zone 1 gets two thirds of the 2000 CFM. No leak rate is set here,
  // and the fan is expected to match what the zones receive.
  EXPECT_NEAR(p.ZoneSizing(1).MaxCFM(), 4000.0 / 3, 0.05);
  EXPECT_NEAR(p.AirSizing().SupplyFan1CFM(), 2000, 0.1);
  // Both zones together: 32400 / (1.08 × 2000) = 15 °F below the 75 °F room.
  EXPECT_NEAR(p.AirSizing().CoolingSupplyTemp(), 60, 1e-3);
}

TEST(ConstantVolume, ASpaceWithoutSupplyDoesNotSetTheSupplyTemperature) {
  SizingProject p(System_Types::SingleZoneCAV);
  p.system.GetHeatSys().SetUsed(false);
  p.AirSizing().SetSizingMethod(SizingMethod_Types::SumOfSpaceAirflows);
  GiveSupplyAirflow(p, 1000);
  // The second space's share of the airflow is below 0.1 CFM.
  p.AddZone(10.001f, 0, {{.area = 1000, .cooling = 10}, {.area = 10, .cooling = 0.001f}});
  ASSERT_TRUE(p.Run()) << p.errors.last().error.Description;
  // The first space gets 10000 / 10001 of 1000 CFM, about 999.9, and its 10 MBH then calls for a
  // supply near 65.7 °F. The other space's share is about 0.09999 CFM, too little for
  // fnTempFromLoad() to return a temperature.
  EXPECT_NEAR(p.AirSizing().CoolingSupplyTemp(), 75 - 10000 / (p.sizing.RhoCpK() * 1000 * 10000 / 10001.0), 1e-3);
}

// VAV boxes with 30 % minimums, zone 1 peaking at 15:00 (1000 CFM), zone 2 at 8:00 (500 CFM).
class VariableVolume : public ::testing::Test {
 protected:
  VariableVolume() : p(System_Types::VAV) {
    // At the default 55 °F supply, 20 °F below the room, each CFM removes 21.6 Btu/h, so these
    // peaks in MBH come to 1000 and 500 CFM.
    for (float peak : {21.6f, 10.8f}) {
      auto& zone = p.AddZone(peak, 0, {{.area = 1000, .cooling = peak}});
      // AddZone() gives every zone a diffuser and a minimum of 0 CFM, so the box and its minimum
      // can only be set after it returns.
      zone.SetTermType(SupplyTerminal_Types::VAVBoxWithRH);
      zone.SetMinAirSpec(VentilationUnits_Types::VU_PERCENT_SUPPLY_AIR);
      zone.SetMinAirValue(30);
    }
    // The vector counts from 0, so this is zone 2. Run() reads the hour when it fills the zone
    // load, the space load and the terminal record, so the change must come before Run().
    p.peakHours[1] = 8;
  }
  SizingProject p;
};

TEST_F(VariableVolume, TheFanServesTheLargestCoincidentSum) {
  ASSERT_TRUE(p.Run()) << p.errors.last().error.Description;
  EXPECT_NEAR(p.ZoneSizing(1).MaxCFM(), 1000, 0.1);
  EXPECT_NEAR(p.ZoneSizing(2).MaxCFM(), 500, 0.05);
  // The zone record keeps the minimum in percent of the design airflow.
  EXPECT_NEAR(p.ZoneSizing(1).MinCFM(), 300, 0.05);
  EXPECT_NEAR(p.ZoneSizing(2).MinCFM(), 150, 0.05);
  // 15:00: 1000 + zone 2 at its minimum.
  EXPECT_NEAR(p.AirSizing().SupplyFan1CFM(), 1150, 0.1);
  // At 8:00 the sum is only 500 + 300 = 800 CFM, so the 15:00 sum of 1150 decides the month and
  // hour recorded for the fan.
  EXPECT_EQ(p.ssAir.SupplyFanMonth, PeakMonth);
  EXPECT_EQ(p.ssAir.SupplyFanHour, PeakHour);
  // A plain VAV box reports no terminal airflow, unlike the series fan box tested below.
  EXPECT_EQ(p.ZoneSizing(1).TermCFM(), 0);
}

// A box whose zone never needs cooling still delivers its minimum airflow in
// every hour, so the fan has to supply it too; with no cooling load anywhere
// the fan is sized on the minimums alone.
TEST(VariableVolumeWithoutLoad, TheFanCarriesTheMinimumOfEveryBoxWithoutLoad) {
  for (const auto method : {SizingMethod_Types::PeakZoneLoadByZoneCfmPerSqft, SizingMethod_Types::SumOfSpaceAirflows}) {
    for (const bool loadedNeighbour : {true, false}) {
      SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(method) << ", loaded zone " << loadedNeighbour);
      SizingProject p(System_Types::VAV);
      p.AirSizing().SetSizingMethod(method);
      // 21.6 MBH at 20 °F below the room is 1000 CFM.
      if (loadedNeighbour) p.AddZone(21.6f, 0, {{.area = 1000, .cooling = 21.6f}});
      // With a peak of 0, Run() leaves the cooling month and hour of the terminal record unset, so
      // this zone has no peak hour of its own. AddZone() has already set the minimum's basis to
      // CFM, so 200 is an airflow.
      p.AddZone(0, 0, {{.area = 1000}}).SetMinAirValue(200);
      // The terminals are set once all zones exist, because AddZone() puts a diffuser in each one
      // it adds.
      for (int16_t z = 1; z <= p.system.GetAirSystem().NumZones(); ++z)
        p.system.GetZoneData(z)->SetTermType(SupplyTerminal_Types::VAVBoxWithRH);
      ASSERT_TRUE(p.Run()) << p.errors.last().error.Description;
      // Zones are numbered in the order they were added, so the idle one comes second only when
      // the loaded one exists.
      const int idle = loadedNeighbour ? 2 : 1;
      EXPECT_NEAR(p.ZoneSizing(idle).MinCFM(), 200, 1e-3);
      EXPECT_NEAR(p.AirSizing().SupplyFan1CFM(), loadedNeighbour ? 1200 : 200, 0.1);
    }
  }
}

TEST_F(VariableVolume, ASeriesBoxAlsoRemovesItsFanHeat) {
  auto& zone = *p.system.GetZoneData(2);
  zone.SetTermType(SupplyTerminal_Types::SeriesFPMBXWithRH);
  zone.SetTermFanSpec(FanPerfUnits_Types::MotorInputKW);
  zone.SetTermFanVal(0.1f);
  ASSERT_TRUE(p.Run());
  // 0.1 kW is about 341 Btu/h, which raises the airflow from 500 to about 516 CFM. The box fan
  // carries the whole zone airflow, so both results below are the same number.
  const double airflow = (10800 + 0.1 * 3412.121) / (p.sizing.RhoCpK() * 20.0);
  EXPECT_NEAR(p.ZoneSizing(2).MaxCFM(), airflow, 0.05);
  EXPECT_NEAR(p.ZoneSizing(2).TermCFM(), airflow, 0.05);
}

TEST_F(VariableVolume, ARunawayBoxFanStopsAtThePassLimit) {
  // Each CFM of this fan adds 43 Btu/h, twice what the CFM removes: the
  // fan heat never settles.
  auto& zone = *p.system.GetZoneData(2);
  zone.SetTermType(SupplyTerminal_Types::SeriesFPMBXWithRH);
  zone.SetTermFanSpec(FanPerfUnits_Types::TotalStaticPressure);
  zone.SetTermFanVal(2);
  zone.SetTermFanEff(0.0185f);
  // The run has to end and succeed even though the iteration has no solution. The checks ask only
  // for a finite airflow above the 500 CFM needed without fan heat, as the value itself depends on
  // where the passes stop.
  ASSERT_TRUE(p.Run());
  EXPECT_TRUE(std::isfinite(p.ZoneSizing(2).MaxCFM()));
  EXPECT_GT(p.ZoneSizing(2).MaxCFM(), 500);
}

TEST_F(VariableVolume, SpaceFirstVentilationRaiseKeepsSpacesZonesAndFanTogether) {
  // Each space needs 800 CFM of outdoor air; the coincident fan airflow is
  // 1000 (zone 1 at 15:00, zone 2 idle), below the 1600 they need together.
  p.AirSizing().SetSizingMethod(SizingMethod_Types::SumOfSpaceAirflows);
  // A zero minimum replaces the fixture's 30 %, so zone 2 adds nothing at 15:00 and the fan
  // airflow before the raise is exactly zone 1's 1000 CFM.
  for (int16_t z = 1; z <= 2; ++z) {
    p.system.GetZoneData(z)->SetMinAirSpec(VentilationUnits_Types::VU_CFM);
    p.system.GetZoneData(z)->SetMinAirValue(0);
  }
  p.zoneSpaces[0][0] = {.area = 1000, .cooling = 21.6f, .oa1 = 800, .oa1Spec = CFM};
  // The space is kept in two places: Run() takes loads and areas from zoneSpaces, while the
  // outdoor air requirement exists only in the saved record. Both have to be replaced, and the
  // zone pointed to the new record.
  p.system.GetZoneData(1)->SetSpaceID(1, p.SaveSpace(p.zoneSpaces[0][0]));
  p.zoneSpaces[1][0] = {.area = 1000, .cooling = 10.8f, .oa1 = 800, .oa1Spec = CFM};
  p.system.GetZoneData(2)->SetSpaceID(1, p.SaveSpace(p.zoneSpaces[1][0]));
  ASSERT_TRUE(p.Run()) << p.errors.last().error.Description;
  EXPECT_NEAR(p.AirSizing().VentCFM(), 1600, 0.1);
  EXPECT_NEAR(p.AirSizing().SupplyFan1CFM(), 1600, 0.1);
  const double ratio = 1600 / 1000.0;  // the fan airflow before the raise: 1000 + 0 at 15:00
  EXPECT_NEAR(p.ZoneSizing(1).MaxCFM(), 1000 * ratio, 0.2);
  // Each zone has a single space with multiplier 1, so space z belongs to zone z and must carry
  // the same airflow after the raise.
  for (int z = 1; z <= 2; ++z) EXPECT_NEAR(p.Space(z).AirFlow, p.ZoneSizing(z).MaxCFM(), 0.05) << z;
}

TEST(Convective, CommonVentilationIsSharedByFloorArea) {
  SizingProject p(System_Types::ConvectiveCoolingHeating);
  p.system.GetOutVent().SetCommonSys(true);
  // Basis 2 is CFM per square foot: 0.1 × 1000 gives 100 CFM here and 0.1 × 3000 gives 300 for the
  // next zone. Their cooling loads are equal, so a split by load would give 200 each and fail.
  p.AddZone(10, 5, {{.area = 1000, .cooling = 10, .oa1 = 0.1, .oa1Spec = 2}});
  p.AddZone(10, 5, {{.area = 3000, .cooling = 10, .oa1 = 0.1, .oa1Spec = 2}});
  ASSERT_TRUE(p.Run());
  EXPECT_NEAR(p.AirSizing().VentCFM(), 400, 1e-3);
  EXPECT_NEAR(p.AirSizing().SupplyFan1CFM(), 400, 1e-3);
  EXPECT_NEAR(p.ZoneSizing(1).TermCFM(), 100, 1e-3);
  EXPECT_NEAR(p.ZoneSizing(2).TermCFM(), 300, 1e-3);
  // The ventilation air appears only as terminal airflow; the zone gets no supply airflow.
  EXPECT_EQ(p.ZoneSizing(1).MaxCFM(), 0);
}

TEST(UserDefined, TheUsersAirflowsStandAndTheVentilationResultsStay) {
  SizingProject p;
  p.system.GetOutVent().SetSizingMethod(2);
  p.AddZone(32.4f, 0, {{.area = 1000, .cooling = 20, .oa1 = 150, .oa1Spec = CFM, .name = "Office"},
                       {.area = 500, .cooling = 12.4f, .oa1 = 200, .oa1Spec = CFM, .name = "Lab"}});
  // From here the airflows are inputs, so they are written before Run(), which must leave them as
  // they are.
  p.AirSizing().SetSource(SizingSource_Types::UserModified);
  p.ZoneSizing(1).SetMaxCFM(1800);
  p.AirSizing().SetSupplyFan1CFM(1900);
  ASSERT_TRUE(p.Run()) << p.errors.last().error.Description;
  EXPECT_EQ(p.ZoneSizing(1).MaxCFM(), 1800);
  EXPECT_EQ(p.ZoneSizing(1).MinCFM(), 1800);  // constant volume
  // 1800 × 1000 / 1500; a split by cooling load would give about 1111 instead.
  EXPECT_NEAR(p.Space(1).AirFlow, 1200, 0.05);  // shared by floor area
  EXPECT_EQ(p.ssAir.SupplyFanMonth, -1);
  EXPECT_NEAR(p.ssAir.YFraction(0), 0.28, 1e-4);
  // The lab needs 200 CFM of outdoor air out of a 600 CFM share, the office 150 out of 1200, so
  // the lab has the highest outdoor air fraction.
  EXPECT_EQ(vb::Trim(p.ssAir.CriticalSpace(0).Get()), "Lab");
  EXPECT_NEAR(p.ssAir.UncorrVentCFM, 350, 1e-3);
}

// ---- Every system type by every method ------------------------------------

enum class Method { ZoneFirst, SpaceFirst, UserDefined };

bool CentralSystem(int type) { return (type >= 1 && type <= 5) || (type >= 7 && type <= 11); }
bool ZoneUnits(int type) { return type >= 12 && type <= 16; }
bool ConstantVolume(int type) { return type <= 5 || type == 7; }
bool SuppliesZones(int type) { return type != 6 && type != 17; }

// Two zones of three spaces in all, with people to ventilate, terminals and
// heating that suit the system type, and 5 % duct leakage.
void BuildSystem(SizingProject& p, int type) {
  // The fan checks in SizesSoundly divide by 0.95 to match this rate; change them together.
  p.system.GetSupplyDuct().SetLeakRate(5);
  p.system.GetSupplyFan2().SetUsed(type == 10);
  p.AddZone(21.6f, 10, {{.area = 1000, .cooling = 12, .heating = 6, .oa1 = 5, .oa1Spec = CFMPerPerson, .people = 5},
                        {.area = 1000, .cooling = 9.6f, .heating = 4, .oa1 = 5, .oa1Spec = CFMPerPerson, .people = 5}});
  // The space counts twice, so 2 × 5.4 MBH cooling and 2 × 4 MBH heating make up the zone's 10.8
  // and 8.
  p.AddZone(10.8f, 8, {{.area = 500, .cooling = 5.4f, .heating = 4, .multiplier = 2, .oa1 = 5,
                        .oa1Spec = CFMPerPerson, .people = 2}});
  for (int16_t z = 1; z <= 2; ++z) {
    auto& zone = *p.system.GetZoneData(z);
    zone.SetReheatCoil(CentralSystem(type));
    zone.SetTermFanSpec(FanPerfUnits_Types::MotorInputKW);
    zone.SetTermFanVal(0.1f);
    zone.SetTermSupTemp(90);
    if (type == 7) zone.SetTermType(SupplyTerminal_Types::InductionTerminal);
    if (ZoneUnits(type)) zone.SetTermType(SupplyTerminal_Types::FanCoil);
    if (type >= 8 && type <= 11) {
      zone.SetTermType(type == 11 ? SupplyTerminal_Types::SupplyTermVVT : SupplyTerminal_Types::VAVMixingBox);
      zone.SetMinAirSpec(VentilationUnits_Types::VU_PERCENT_SUPPLY_AIR);
      zone.SetMinAirValue(30);
    }
  }
  // This has to follow the loop, which gives both zones of a type 8 system a mixing box. The 30 %
  // minimums set there stay in force.
  if (type == 8) {
    p.system.GetZoneData(1)->SetTermType(SupplyTerminal_Types::VAVBoxWithRH);
    p.system.GetZoneData(2)->SetTermType(SupplyTerminal_Types::SeriesFPMBXWithRH);
  }
}

void ExpectSound(float value, const char* what) {
  // Infinity would pass the comparison with zero, hence the separate test for a finite value.
  EXPECT_TRUE(std::isfinite(value) && value >= 0) << what << " " << value;
}

class EveryType : public ::testing::TestWithParam<std::tuple<int, Method>> {};

TEST_P(EveryType, SizesSoundly) {
  const auto [type, method] = GetParam();
  SizingProject p(static_cast<System_Types>(type));
  BuildSystem(p, type);
  if (method == Method::SpaceFirst) p.AirSizing().SetSizingMethod(SizingMethod_Types::SumOfSpaceAirflows);
  if (method == Method::UserDefined) {
    // The first run supplies calculated airflows to start from. They stay in the system, while
    // Run() rebuilds the load arrays, so the second run sees zone 1 raised by 10 % and everything
    // else as calculated.
    ASSERT_TRUE(p.Run());
    p.AirSizing().SetSource(SizingSource_Types::UserModified);
    p.ZoneSizing(1).SetMaxCFM(p.ZoneSizing(1).MaxCFM() * 1.1f);
  }
  ASSERT_TRUE(p.Run()) << p.errors.last().error.Description << " in " << p.errors.last().procedure;

  auto& sizing = p.AirSizing();
  ExpectSound(sizing.SupplyFan1CFM(), "supply fan");
  ExpectSound(sizing.SupplyFan2CFM(), "second fan");
  ExpectSound(sizing.VentCFM(), "ventilation");
  EXPECT_GE(sizing.SupplyFan1CFM(), sizing.VentCFM() - 0.01f);
  double zoneSum = 0, termSum = 0;
  // Space records are numbered straight through all zones, so this index must not restart with
  // each zone.
  int i = 0;
  for (int z = 1; z <= 2; ++z) {
    auto& zone = p.ZoneSizing(z);
    ExpectSound(zone.MaxCFM(), "zone airflow");
    ExpectSound(zone.MinCFM(), "zone minimum");
    ExpectSound(zone.TermCFM(), "terminal airflow");
    zoneSum += zone.MaxCFM();
    termSum += zone.TermCFM();
    double spaceSum = 0;
    for (const SpaceInput& space : p.zoneSpaces[static_cast<std::size_t>(z - 1)]) {
      ExpectSound(p.Space(++i).AirFlow, "space airflow");
      spaceSum += space.multiplier * p.Space(i).AirFlow;
    }
    // A convective system supplies its zones no air, nor their spaces; a
    // tempering unit serves the system as one zone.
    if (type != 6) {
      EXPECT_NEAR(spaceSum, zone.MaxCFM(), zone.MaxCFM() * 0.005) << "zone " << z;
    }
    if (!SuppliesZones(type)) continue;
    if (CentralSystem(type)) {
      // Reheat coil and space heating unit together must cover the zone's heating load; the factor
      // allows for rounding.
      EXPECT_GE((zone.ReheatCapacity() + zone.SpaceHeatCapacity()) * 1.0001, zone.MaxHeating()) << "zone " << z;
    }
  }
  if (SuppliesZones(type)) {
    // 75 °F is the cooling setpoint AddZone() gives every zone.
    EXPECT_LT(sizing.CoolingSupplyTemp(), 75);
  }
  if (method == Method::UserDefined) return;  // the user's fan airflow stands as given
  if (ConstantVolume(type)) {
    // The fan supplies the zone airflows plus the 5 % lost on the way: 1500 CFM at the zones would
    // need about 1579 at the fan.
    EXPECT_NEAR(sizing.SupplyFan1CFM(), zoneSum / 0.95, zoneSum * 0.001);
  } else if (type >= 8 && type <= 11) {
    // Only an upper limit holds here, since a fan sized on a coincident sum may stay below the sum
    // of the zone peaks.
    EXPECT_LE(sizing.SupplyFan1CFM(), zoneSum / 0.95 + 0.5);
  } else if (ZoneUnits(type)) {
    // Here the fan total is the plain sum of the terminal airflows, with no allowance for duct
    // leakage.
    EXPECT_NEAR(sizing.SupplyFan1CFM(), termSum, 0.01);
  }
}

std::string Name(const ::testing::TestParamInfo<std::tuple<int, Method>>& info) {
  // The order must follow the Method enumeration, whose value is the index. GoogleTest accepts
  // only letters, digits and underscores in these names and needs each to be unique, as in
  // Type8SpaceFirst.
  static const char* methods[] = {"ZoneFirst", "SpaceFirst", "UserDefined"};
  return "Type" + std::to_string(std::get<0>(info.param)) + methods[static_cast<int>(std::get<1>(info.param))];
}

// Range() leaves out its end, so types 1 to 17 run with three methods each, 51 cases. A new system
// type needs a higher end and a place in the type helpers above.
INSTANTIATE_TEST_SUITE_P(Sizing, EveryType,
                         ::testing::Combine(::testing::Range(1, 18),
                                            ::testing::Values(Method::ZoneFirst, Method::SpaceFirst,
                                                              Method::UserDefined)),
                         Name);

}  // namespace
}  // namespace VTMDesignLoadObj11::test
