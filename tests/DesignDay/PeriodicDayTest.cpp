// A heavy office floor (160 lb/ft²) whose fan runs only from 7 to 18 h: at
// night the zones store the day's heat and hand it to the next day. The
// stored design day must be the day that repeats itself. Checked against the
// room's own physics: each hour the heat the supply air removes from a zone
// is the zone's cooling load that its room transfer function gives at the
// zone temperatures of the stored day, the day before it being the same
// day.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "DesignDay/OfficeFloor.h"

namespace VTMDesignLoadObj11::test {
namespace {

constexpr int16_t July = 7;

class PeriodicDay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    floor = new OfficeFloor;
    for (std::size_t k = 0; k < floor->spaces.size(); ++k)
      floor->EditSpace(k, [](VTMSpaceObj10::CSpace& s) { s.SetBuildingWeight(160); });
    const int16_t nightShutdown = floor->project.SaveSchedule(Between(7, 18, 1), VTMSchedObj10::ST_FAN_TSTAT);
    floor->EditAirSystem([&](VTMSystemObj10::CAirSystem& a) { a.GetZoneSchedule().SetTstatSchedule(nightShutdown); });
  }
  static void TearDownTestSuite() { delete floor; }
  static OfficeFloor* floor;
};
OfficeFloor* PeriodicDay::floor = nullptr;

// Zone z's cooling load (Btu/h) in each hour of a day that repeats itself at
// the zone temperatures t: the periodic solution of its room transfer
// function, load - Qz = g0 (Tref - t) + g1 (Tref - t[-1]) + g2 (Tref - t[-2]) - p1 (the same an hour before).
std::array<double, 24> PeriodicLoads(const VTMSystemObj10::CCZoneSizingData& tf, double tRef,
                                     const std::array<double, 24>& t, const std::array<double, 24>& qz) {
  const auto at = [](const std::array<double, 24>& v, int h) { return v[static_cast<std::size_t>((h + 48) % 24)]; };
  std::array<double, 24> drive{};
  for (int h = 0; h < 24; ++h)
    drive[static_cast<std::size_t>(h)] =
        tf.G0() * (tRef - at(t, h)) + tf.G1() * (tRef - at(t, h - 1)) + tf.G2() * (tRef - at(t, h - 2));
  // The stored heat s = load - Qz follows s[h] = drive[h] - p1 s[h - 1]; over a
  // repeating day s[h] = sum over k of (-p1)^k drive[h - k], the sum taken once round the day.
  const double decay = -tf.P1();
  std::array<double, 24> load{};
  for (int h = 0; h < 24; ++h) {
    double s = 0, factor = 1;
    for (int k = 0; k < 24; ++k, factor *= decay) s += factor * at(drive, h - k);
    load[static_cast<std::size_t>(h)] = at(qz, h) + s / (1 - std::pow(decay, 24));
  }
  return load;
}

// The floor served by a variable-volume, a constant-volume (with reheat) and
// a water-source heat pump system, in every design month: in winter the
// supply air is mixed air with the coil idle, not the design supply
// temperature, so the day stored is a repeating day of the whole system's
// calculation or it misses the identity by more than 1 % of the zone's peak.
// A day repeats the days before within 0.01 °F and 0.1 % of each zone's
// extraction, and what is left of the days' shrinking changes after it adds
// up to a few times that: within 1 % of the zone's peak each hour. The
// heating design is the zones' steady hour: it gives back its own heat.
TEST_F(PeriodicDay, TheAirRemovesTheRoomsLoadOfARepeatingDayInEveryMonth) {
  using VTMSystemObj10::SupplyTerminal_Types;
  using VTMSystemObj10::System_Types;
  struct Kind {
    System_Types type;
    SupplyTerminal_Types terminal;
    bool reheat;
  };
  for (const Kind kind : {Kind{System_Types::VAV, SupplyTerminal_Types::VAVBoxWithRH, true},
                          Kind{System_Types::CAVWithTerminalReheat, SupplyTerminal_Types::DiffuserWithRH, true},
                          Kind{System_Types::WaterSourceHeatPump, SupplyTerminal_Types::FanCoil, false}}) {
    SCOPED_TRACE(static_cast<int>(kind.type));
    floor->EditAirSystem([&](VTMSystemObj10::CAirSystem& system) {
      system.GetAirSystem().SetSystemType(kind.type);
      for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z) {
        system.GetZoneData(z)->SetTermType(kind.terminal);
        system.GetZoneData(z)->SetReheatCoil(kind.reheat);
      }
      if (kind.type == System_Types::WaterSourceHeatPump) {
        // The floor's central heating is off; a heat pump system heats through its units.
        system.GetHeatSys().SetUsed(true);
        system.GetHeatSys().SetSource(VTMSystemObj10::HeatCoolSource_Types::ST_WATERSOURCE_HEAT_PUMP);
      }
    });
    for (int16_t method : {TransferFunctionMethod, RadiantTimeSeriesMethod}) {
      SCOPED_TRACE(method == TransferFunctionMethod ? "transfer function" : "radiant time series");
      OfficeFloor::Calculation c = floor->Calculate(method);
      ASSERT_TRUE(c.succeeded);
      for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
        SCOPED_TRACE(testing::Message() << "zone " << z);
        const VTMSystemObj10::CCZoneSizingData& tf = *c.system->GetZoneSizing(z);
        const VTMSystemObj10::CCZoneData& zone = *c.system->GetZoneData(z);
        for (int16_t month = 1; month <= 12; ++month) {
          std::array<double, 24> t{}, qz{}, removed{};
          double peak = 0;
          for (int16_t h = 0; h <= 23; ++h) {
            CCHourlyZone& hour = *c.facade->HLZone(z)->HLZoneClg(month, h);
            const auto i = static_cast<std::size_t>(h);
            t[i] = hour.DB();
            qz[i] = hour.SensLoad();
            removed[i] = hour.ZoneCond();  // the heat the air removes from the zone
            peak = std::max(peak, std::fabs(removed[i]));
          }
          ASSERT_GT(peak, 0) << "month " << month << " was not stored";
          const std::array<double, 24> load = PeriodicLoads(tf, zone.OccCoolSetpt(), t, qz);
          std::size_t worst = 0;
          for (std::size_t h = 1; h < 24; ++h)
            if (std::fabs(removed[h] - load[h]) > std::fabs(removed[worst] - load[worst])) worst = h;
          EXPECT_NEAR(removed[worst], load[worst], 0.01 * peak) << "month " << month << ", hour " << worst;
        }
        const CCHourlyZone& heating = c.facade->HLZone(z)->HLZoneHtg();
        EXPECT_NEAR(
            heating.ZoneCond(),
            SteadyHeatingLoad(heating.SensLoad(), zone.OccHeatSetpt(), heating.DB(), c.facade->Weather().WinterDB()),
            0.001 * std::fabs(heating.SensLoad()) + 1)
            << "the heating design at " << heating.DB() << " \u00B0F";
      }
    }
  }
}

// A zone that takes no heat (no loads, no outdoor air) beside the offices
// has nothing that still changes: no design day, nor the heating design, is
// said not to settle.
TEST(SettlingWarning, AZoneWithoutLoadsOrOutdoorAirLeavesTheDaysSettled) {
  constexpr int16_t kEmptyZone = 3;
  OfficeFloor floor{3};
  const int16_t empty = floor.SaveEmptySpace(400, "Empty");
  floor.EditAirSystem(
      [&](VTMSystemObj10::CAirSystem& system) { system.GetZoneData(kEmptyZone)->SetSpaceID(1, empty); });
  for (int16_t method : {TransferFunctionMethod, RadiantTimeSeriesMethod}) {
    SCOPED_TRACE(method);
    OfficeFloor::Calculation run = floor.Calculate(method);
    ASSERT_TRUE(run.succeeded);
    ASSERT_EQ(run.system->GetZoneSizing(kEmptyZone)->MaxCooling(), 0) << "the zone takes no heat";
    for (int32_t unsettled : {WarnMonthUnsettled, WarnHeatingUnsettled, WarnMonthCycles, WarnHeatingCycles})
      for (const DesignWarning& w : run.WarningsOf(unsettled)) ADD_FAILURE() << w.warning.Description;
  }
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test
