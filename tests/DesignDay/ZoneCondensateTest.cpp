// Zones that give off more moisture than their air can carry away: a cycled
// fan that runs minutes of the hour with no outdoor air, heat pumps that run
// minutes in sealed offices, and dense latent loads on central systems and on
// convective units in sealed offices. A zone's air holds at most saturation;
// the water it cannot hold condenses in the zone. So no zone stores air past
// saturation, each zone's water balances (its latent load is what its air
// takes up and what condenses in it), the design load summary's system latent
// load is what the coils condense, and the engineer is told which zones
// condensed, in how many hours, and the most in one hour.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DesignDay/FloorTest.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"
#include "psychro/MoistAir.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSystemObj10::System_Types;

struct Case {
  const char* name;
  Kind kind;
  float latentPerZone;  // miscellaneous latent load of each zone's spaces, Btu/h (0: the floor's own)
  bool sealed;          // no infiltration
  bool condenses;       // water condenses in some zone by both methods
};

Kind KindOf(System_Types type, bool cycledUnits = false) {
  Kind kind =
      Kinds()[KindsWhere([&](const Kind& k) { return k.type == type && (!cycledUnits || k.unitControls); }).at(0)];
  return kind;
}

std::vector<Case> Cases() {
  Kind cycled = KindOf(System_Types::SingleZoneCAV);
  cycled.fanCycled = true;
  cycled.outdoorAir = OutdoorAir::None;
  Kind heatPumps = KindOf(System_Types::WaterSourceHeatPump, true);
  heatPumps.weight = 30;
  Kind vav = KindOf(System_Types::VAV);
  vav.dehumidification = 0.55f;
  return {{"SingleZoneFanCycledNoOutdoorAir", cycled, 0, false, false},
          {"HeatPumpsCycledSealed", heatPumps, 0, true, true},
          {"VAVDenseLatentDehumidified", vav, 20000, false, true},
          {"ConstantVolumeDenseLatent", KindOf(System_Types::CAVWithTerminalReheat), 20000, false, false},
          {"ConvectiveSealed", KindOf(System_Types::ConvectiveCoolingHeating), 0, true, true}};
}

class ZoneCondensate : public FloorTest<RowAndMethod> {
 protected:
  void SetUp() override {
    const auto [row, method] = GetParam();
    const Case c = Cases()[row];
    for (std::size_t k = 0; k < floor->spaces.size(); ++k)
      floor->EditSpace(k, [&](VTMSpaceObj10::CSpace& s) {
        if (c.latentPerZone > 0) {
          s.GetOtherLoads().SetMiscLatentHeat(c.latentPerZone);
          s.GetOtherLoads().SetMiscLatentSchedule(floor->office);
        }
        if (c.sealed) {
          s.GetInfiltration().SetCoolCFM(0);
          s.GetInfiltration().SetHeatCFM(0);
        }
      });
    Prepare(*floor, c.kind, method);
  }
  // The floor's spaces as they were, for the next case.
  void TearDown() override {
    delete floor;
    floor = new OfficeFloor;
  }
};

std::string When(int16_t m, int16_t h) { return "month " + std::to_string(m) + ", " + std::to_string(h) + " h"; }

// No zone holds air past saturation at its own dry-bulb (their airs mixed at
// the return temperature may: saturated air of different temperatures mixes
// to fog, which the coils condense).
void ExpectZonesAtMostSaturated(CDesignLoad& r, double pressure) {
  const auto check = [&](const CCHourlyZone& zone, const std::string& what) {
    EXPECT_LE(zone.SH(), psychro::SaturationHumidityRatio(pressure, zone.DB()) * (1 + 1e-4) + 1e-6)
        << what << " at " << zone.DB() << " \u00B0F holds " << zone.SH() << " lb/lb";
  };
  for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t h = 0; h <= 23; ++h)
        check(*r.HLZone(z)->HLZoneClg(m, h), When(m, h) + ", zone " + std::to_string(z));
    check(r.HLZone(z)->HLZoneHtg(), "the heating design, zone " + std::to_string(z));
  }
}

// The design load summary's system latent load (zones and ventilation air)
// is what the coils condense, within what the hour's passes settle the air's
// humidity ratio to (0.1 % of it, over the air the zones are given).
void ExpectSystemLatentIsTheCoils(const SystemLoadsRec& loads, const SysPsychroRec& air, double latentFactor,
                                  const std::string& when) {
  const double settling = 2e-3 * latentFactor * std::max(air.SupplyFan.CFM, air.Zone.CFM) * air.Zone.SH;
  EXPECT_NEAR(loads.TotSystemLat, loads.TotCondLat, 1e-3 * std::fabs(loads.TotCondLat) + settling + 1)
      << when << ": zone conditioning " << loads.ZoneLatCond << ", ventilation " << loads.VentLat << ", coils "
      << loads.CoolCoilLat << " and " << loads.PrecoolLat << ", unit coils " << loads.TermClgLat;
}

// Each zone's water: its latent load is what its air takes up and what
// condenses in it. A central system's zone takes its supply air at the cold
// duct's humidity, a zone unit's at its coil's leaving humidity; an idle unit
// or a convective zone without ventilation air takes nothing.
void ExpectEachZoneWaterBalanced(CDesignLoad& r, System_Types type) {
  const double k = r.Weather().RhoHfgK();
  const bool units = ZoneUnits(type);
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t h = 0; h <= 23; ++h) {
      const SysPsychroRec s = r.SPAir().SPAirClg(m, h)->GetStruct();
      for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
        const CCHourlyZone& zone = *r.HLZone(z)->HLZoneClg(m, h);
        const double latent = r.DLZone(z)->CoolingLoads(m, h).TotLat();
        const double condensed = r.HLZone(z)->WaterClg(m, h)->Condensate();
        double air = zone.SupplyCFM(), supply = units ? zone.CoolCoilSHOut() : s.ColdDuct.SH;
        if (type == System_Types::ConvectiveCoolingHeating) air = zone.VentCFM();
        const double takenUp = air > 0 ? k * air * (double{zone.SH()} - supply) : 0.0;
        EXPECT_NEAR(takenUp + condensed, latent, 0.002 * (std::fabs(latent) + k * air * zone.SH()) + 1)
            << When(m, h) << ", zone " << z << ": the air takes up " << takenUp << " Btu/h, " << condensed
            << " Btu/h condense";
      }
    }
}

TEST_P(ZoneCondensate, NoZoneAirPastSaturationEachZoneWaterBalancesAndTheSummaryLatentIsTheCoils) {
  const auto [row, method] = GetParam();
  const Case c = Cases()[row];
  OfficeFloor::Calculation run = floor->Calculate(method);
  ExpectNoErrors(run);
  ASSERT_TRUE(run.succeeded);
  CDesignLoad& r = *run.facade;
  ExpectZonesAtMostSaturated(r, floor->weather.DesBaromPress());
  ExpectEachZoneWaterBalanced(r, c.kind.type);
  const double k = r.Weather().RhoHfgK();
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t h = 0; h <= 23; ++h)
      ExpectSystemLatentIsTheCoils(r.DLAir().SystemClgLoads(m, h)->GetStruct(),
                                   r.SPAir().SPAirClg(m, h)->GetStruct(), k, When(m, h));
  ExpectSystemLatentIsTheCoils(r.DLAir().SystemHtgLoads().GetStruct(), r.SPAir().SPAirHtg().GetStruct(), k,
                               "the heating design");

  // The engineer is told, zone by zone, in how many stored hours water
  // condensed and the most in one hour, as the results store it.
  struct Condensing {
    int hours = 0;
    double largest = 0, when = 0;
  };
  std::vector<Condensing> zones;
  for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
    Condensing found;
    const auto note = [&](double condensed, double when) {
      if (condensed < 1) return;
      ++found.hours;
      if (condensed > found.largest) found = {found.hours, condensed, when};
    };
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t h = 0; h <= 23; ++h) note(r.HLZone(z)->WaterClg(m, h)->Condensate(), m * 100.0 + h);
    note(r.HLZone(z)->WaterHtg().Condensate(), 0);
    if (found.hours > 0) zones.push_back(found);
  }
  const std::vector<DesignWarning> warned = run.WarningsOf(WarnZoneCondensate);
  if (zones.empty()) {
    EXPECT_FALSE(c.condenses) << "no zone condensed: the case is not shown";
    EXPECT_TRUE(warned.empty());
    return;
  }
  ASSERT_EQ(warned.size(), 1u);
  ASSERT_EQ(warned[0].rows.size(), zones.size());
  for (std::size_t k = 0; k < zones.size(); ++k) {
    const std::vector<WarningFact>& row = warned[0].rows[k];
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0].kind, WarningFact::Kind::Name);
    EXPECT_FALSE(row[0].text.empty());
    EXPECT_EQ(row[1].value, zones[k].hours);
    EXPECT_NEAR(row[2].value, zones[k].largest, 1e-3 * zones[k].largest);
    EXPECT_EQ(row[3].value, zones[k].when);
  }
}

INSTANTIATE_TEST_SUITE_P(OfficeFloor, ZoneCondensate, EveryRowByBothMethods(Cases().size()),
                         NamedByRowAndMethod([](std::size_t row) { return std::string(Cases()[row].name); }));

}  // namespace
}  // namespace VTMDesignLoadObj11::test
