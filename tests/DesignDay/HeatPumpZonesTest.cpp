// The office floor served by water-source heat pumps with their heating in
// use, its heavy zones left to cool through a winter night: the occupied day
// begins with every zone below its heating set point less the throttling
// range, and each heat pump must heat its zone then, never cool it.

#include <gtest/gtest.h>

#include "DesignDay/OfficeFloor.h"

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
        if (hour.DB() < heatingRangeBottom) EXPECT_GT(hour.TermHeat(), 0) << "hour " << h;
      }
    }
    EXPECT_GT(coldMornings, 0) << "the north office at least comes out of the night too cold";
  }
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test
