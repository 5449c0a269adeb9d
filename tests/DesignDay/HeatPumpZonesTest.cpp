// The office floor served by water-source heat pumps with their heating in
// use, its heavy zones left to cool through a winter night: the occupied day
// begins with every zone below its heating set point less the throttling
// range, and each heat pump must heat its zone then, never cool it.

#include <gtest/gtest.h>

#include "DesignDay/OfficeFloor.h"
#include "VTMDesignLoadObj11/sizing/CSizingController.h"
#include "psychro/MoistAir.h"

namespace VTMDesignLoadObj11::test {
namespace {

constexpr int16_t January = 1;

TEST(HeatPumpZones, AZoneBelowItsHeatingRangeInAnOccupiedHourIsHeated) {
  using VTMSystemObj10::SupplyTerminal_Types;
  using VTMSystemObj10::System_Types;
  OfficeFloor floor;
  for (std::size_t k = 0; k < floor.spaces.size(); ++k)
    floor.EditSpace(k, [](VTMSpaceObj10::CSpace& s) { s.SetBuildingWeight(160); });
  const int16_t occupied = floor.project.SaveSchedule(Between(7, 18, 1), VTMSchedObj10::ST_FAN_TSTAT);
  floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& system) {
    system.GetZoneSchedule().SetTstatSchedule(occupied);
    system.GetAirSystem().SetSystemType(System_Types::WaterSourceHeatPump);
    system.GetHeatSys().SetUsed(true);  // the heat pumps' own heating
    system.GetHeatSys().SetSource(VTMSystemObj10::HeatCoolSource_Types::ST_WATERSOURCE_HEAT_PUMP);
    for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z) {
      system.GetZoneData(z)->SetTermType(SupplyTerminal_Types::FanCoil);
      system.GetZoneData(z)->SetReheatCoil(false);
    }
  });
  for (int16_t method : {TransferFunctionMethod, RadiantTimeSeriesMethod}) {
    SCOPED_TRACE(method == TransferFunctionMethod ? "transfer function" : "radiant time series");
    OfficeFloor::Calculation c = floor.Calculate(method);
    ASSERT_TRUE(c.succeeded);
    int coldMornings = 0;
    for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
      SCOPED_TRACE(testing::Message() << "zone " << z);
      const VTMSystemObj10::CCZoneData& zone = *c.system->GetZoneData(z);
      const float heatingRangeBottom = zone.OccHeatSetpt() - zone.TstatRange();
      const CCHourlyZone& night = *c.facade->HLZone(z)->HLZoneClg(January, 6);
      if (night.DB() < heatingRangeBottom) {
        ++coldMornings;
        const CCHourlyZone& morning = *c.facade->HLZone(z)->HLZoneClg(January, 7);
        EXPECT_EQ(morning.OpMode(), ZoneOpMode::Heating);
        EXPECT_LT(morning.ZoneCond(), 0) << "the unit's air adds heat to the zone";
        EXPECT_GT(morning.TermHeat(), 0) << "from the heat pump's heating";
        EXPECT_GT(morning.DB(), night.DB());
      }
      for (int16_t h = 7; h <= 18; ++h) {
        const CCHourlyZone& hour = *c.facade->HLZone(z)->HLZoneClg(January, h);
        if (hour.DB() < heatingRangeBottom) {
          EXPECT_GT(hour.TermHeat(), 0) << "hour " << h;
        }
      }
    }
    EXPECT_GT(coldMornings, 0) << "the north office at least comes out of the night too cold";
  }
}

// An empty room (no loads, no outdoor air, the least airflow of 1 CFM) beside
// two offices, each room with a unit of its own, for every kind of zone unit.
// Its unit removes nothing it is not given: the room keeps the moisture of
// the air its unit supplies, unsaturated, and the unit's coil takes no
// latent heat. Every unit's latent heat is what its air carries off,
// 4746.6 Btu/h per CFM and lb/lb at sea level (the site's latent factor
// here), from the air entering its coil to the air leaving it, and no coil
// leaves its air above saturation.
class EmptyZoneUnit : public ::testing::TestWithParam<int> {};

TEST_P(EmptyZoneUnit, RemovesNothingItIsNotGiven) {
  constexpr int16_t Empty = 3, July = 7;
  OfficeFloor floor{3};
  const int16_t leer = floor.SaveEmptySpace(400, "Leer");
  floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& system) {
    // Units of the type, humidified to 30 % in winter, with the floor's own
    // coils and controls: 55 °F air whenever a unit's fan runs.
    system.GetAirSystem().SetSystemType(static_cast<VTMSystemObj10::System_Types>(GetParam()));
    system.GetHumidity().SetUsed(true);
    system.GetHumidity().SetSetpoint(0.3f);
    for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z) {
      system.GetZoneData(z)->SetReheatCoil(false);
      system.GetZoneData(z)->SetTermType(VTMSystemObj10::SupplyTerminal_Types::FanCoil);
    }
    system.GetHeatSys().SetUsed(true);
    system.GetZoneData(Empty)->SetSpaceID(1, leer);
  });
  OfficeFloor::Calculation c = floor.Calculate(TransferFunctionMethod);
  ASSERT_TRUE(c.succeeded);
  ASSERT_EQ(c.system->GetZoneSizing(Empty)->MaxCFM(), LeastZoneAirflow);
  CCWthr& weather = c.facade->Weather();
  const double p = psychro::PressureFromAltitude(weather.Altitude()), latentFactor = weather.RhoHfgK();
  int running = 0;
  for (int16_t h = 0; h <= 23; ++h) {
    for (int16_t z = 1; z <= 3; ++z) {
      SCOPED_TRACE(testing::Message() << "zone " << z << ", hour " << h);
      const CCHourlyZone& hour = *c.facade->HLZone(z)->HLZoneClg(July, h);
      if (!(hour.SupplyCFM() > 0)) continue;
      EXPECT_LE(hour.CoolCoilSHOut(), psychro::SaturationHumidityRatio(p, hour.CoolCoilDBOut()) + 1e-6);
      const double latent = double{hour.TermCoolTot()} - hour.TermCoolSens();
      if (hour.TermCoolTot() > 0) {
        EXPECT_NEAR(latent, latentFactor * hour.SupplyCFM() * (double{hour.CoolCoilSHIn()} - hour.CoolCoilSHOut()),
                    0.01 * std::fabs(latent) + 1);
      }
      if (z != Empty) continue;
      ++running;
      EXPECT_NEAR(hour.SH(), hour.CoolCoilSHOut(), 2e-5) << "the room keeps the moisture of the air it is given";
      EXPECT_LT(hour.RH(), 100);
      EXPECT_LE(latent, 1);
    }
  }
  EXPECT_GT(running, 0);
  // Its unit's coil at its peak: the sensible heat 1 CFM carries, no more.
  const CCTerminalSizing& unit = c.facade->TSZone(Empty)->TerminalSizing();
  EXPECT_LE(unit.CoolingCoilTot() / 0.001,
            weather.RhoCpK() * LeastZoneAirflow * (double{unit.CoolingCoilEntDB()} - unit.CoolingCoilLvgDB()) + 1);
  EXPECT_LT(unit.CoolingCoilEntWB(), unit.CoolingCoilEntDB()) << "the air entering its coil is not saturated";
}

INSTANTIATE_TEST_SUITE_P(EveryZoneUnit, EmptyZoneUnit, ::testing::Range(12, 17));

}  // namespace
}  // namespace VTMDesignLoadObj11::test
