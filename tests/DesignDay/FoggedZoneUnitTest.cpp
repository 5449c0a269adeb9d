// Zone units cycled with their thermostats in sealed offices (no
// infiltration) on the light floor: a unit that gives its zone a few minutes
// of air in an occupied hour leaves it with more water than its air can hold,
// which condenses in the zone, and a unit that then stays idle leaves the
// zone's water where it is. Each zone's water is accounted for from hour to
// hour: what its latent load brings is what its unit's air takes away while
// the unit runs and what condenses in the zone; while nothing reaches the
// zone it keeps what it held, or, giving off moisture, is saturated and
// condenses all of it; the stored day repeats itself in its water too, so its
// night hours hold what its evening leaves (not the engine's starting
// humidity). The design load summary's system latent load is what the coils
// condense.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "DesignDay/FloorTest.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"
#include "psychro/MoistAir.h"

namespace VTMDesignLoadObj11::test {
namespace {

const std::vector<std::size_t>& CycledUnits() {
  static const std::vector<std::size_t> kinds =
      KindsWhere([](const Kind& k) { return ZoneUnits(k.type) && k.unitControls; });
  return kinds;
}

const std::vector<std::size_t>& UnitKinds() {
  static const std::vector<std::size_t> kinds = KindsWhere([](const Kind& k) { return ZoneUnits(k.type); });
  return kinds;
}

// `settling`: what the system's settling may leave, Btu/h.
void ExpectRowsAgree(const SystemLoadsRec& loads, const std::string& when, double settling = 0) {
  EXPECT_NEAR(loads.TotSystemLat, loads.TotCondLat, 1e-4 * std::fabs(loads.TotCondLat) + 1 + settling)
      << when << ": zone conditioning " << loads.ZoneLatCond << ", ventilation " << loads.VentLat << ", unit coils "
      << loads.TermClgLat;
}

// The design load summary's system latent load (zones and ventilation air)
// is what the coils condense, in every hour and at the heating design.
void ExpectSystemLatentIsTheCoils(CDesignLoad& r) {
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t h = 0; h <= 23; ++h)
      ExpectRowsAgree(r.DLAir().SystemClgLoads(m, h)->GetStruct(),
                      "month " + std::to_string(m) + ", " + std::to_string(h) + " h");
  ExpectRowsAgree(r.DLAir().SystemHtgLoads().GetStruct(), "the heating design");
}

class FoggedZoneUnits : public FloorTest<RowAndMethod> {
 protected:
  static void SetUpTestSuite() {
    FloorTest<RowAndMethod>::SetUpTestSuite();
    for (std::size_t k = 0; k < floor->spaces.size(); ++k)
      floor->EditSpace(k, [](VTMSpaceObj10::CSpace& s) {
        s.GetInfiltration().SetCoolCFM(0);
        s.GetInfiltration().SetHeatCFM(0);
      });
  }
};

TEST_P(FoggedZoneUnits, EachZoneBalancesItsWaterAndTheSummaryLatentIsWhatTheCoilsCondense) {
  const auto [row, method] = GetParam();
  Kind kind = Kinds()[CycledUnits()[row]];
  kind.weight = 30;
  Prepare(*floor, kind, method);
  OfficeFloor::Calculation run = floor->Calculate(method);
  ExpectNoErrors(run);
  ASSERT_TRUE(run.succeeded);
  CDesignLoad& r = *run.facade;
  const double k = r.Weather().RhoHfgK(), pressure = floor->weather.DesBaromPress();
  int condensing = 0;
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t z = 1; z <= OfficeFloor::Zones; ++z)
      for (int16_t h = 0; h <= 23; ++h) {
        // The stored day repeats itself: its 0 h follows its own 23 h.
        const CCHourlyZone& before = *r.HLZone(z)->HLZoneClg(m, static_cast<int16_t>((h + 23) % 24));
        const CCHourlyZone& hour = *r.HLZone(z)->HLZoneClg(m, h);
        const double latent = r.DLZone(z)->CoolingLoads(m, h).TotLat();
        const double condensed = r.HLZone(z)->WaterClg(m, h)->Condensate();
        const double saturated = psychro::SaturationHumidityRatio(pressure, hour.DB());
        const std::string when =
            "month " + std::to_string(m) + ", " + std::to_string(h) + " h, zone " + std::to_string(z);
        EXPECT_LE(hour.SH(), saturated * (1 + 1e-5)) << when;
        if (condensed > 0) ++condensing;
        if (hour.SupplyCFM() > 0) {
          const double takenAway = k * hour.SupplyCFM() * (double{hour.SH()} - hour.CoolCoilSHOut());
          // (to the zone's humidity as its hour settles it, 0.1 %)
          EXPECT_NEAR(takenAway + condensed, latent, 0.002 * (std::fabs(latent) + k * hour.SupplyCFM() * hour.SH()) + 1)
              << when;
          continue;
        }
        // Nothing reaches the zone: all it gives off condenses, at saturation.
        if (latent > 0) {
          EXPECT_NEAR(condensed, latent, 1e-4 * latent) << when;
          EXPECT_NEAR(hour.SH(), saturated, 1e-5 * saturated) << when;
          continue;
        }
        // Its water stays otherwise (the day repeats to 0.1 % of a zone's humidity).
        EXPECT_NEAR(hour.SH(), std::min(double{before.SH()}, saturated), (h == 0 ? 1e-3 : 1e-6) * before.SH())
            << when << ": the zone held " << before.SH() << " lb/lb the hour before";
      }
  EXPECT_GT(condensing, 0) << "no zone condensed: the case is not shown";

  // The zones' and the ventilation air's latent load is what the units'
  // coils condense, in every hour.
  ExpectSystemLatentIsTheCoils(r);
}

// A common ventilation unit supplies the zone units' outdoor air and takes
// back what they return: its load and exhaust are at the return humidity the
// units leave, so the zones' and the ventilation air's latent load is still
// what the coils (the common unit's with the units') condense.
class CommonVentZoneUnits : public FoggedZoneUnits {};

Kind CommonVentKind(std::size_t row) {
  Kind kind = Kinds()[UnitKinds()[row]];
  kind.weight = 30;
  kind.commonVent = true;
  return kind;
}

TEST_P(CommonVentZoneUnits, TheSummaryLatentIsWhatTheCoilsCondenseInEveryHour) {
  const auto [row, method] = GetParam();
  Prepare(*floor, CommonVentKind(row), method);
  OfficeFloor::Calculation run = floor->Calculate(method);
  ExpectNoErrors(run);
  ASSERT_TRUE(run.succeeded);
  CDesignLoad& r = *run.facade;
  // The return humidity settles to 0.1 % of itself (at most the wettest
  // zone's): the ventilation air's latent heat by as much.
  const double k = r.Weather().RhoHfgK();
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t h = 0; h <= 23; ++h) {
      double wettest = 0, ventilation = 0;
      for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
        const CCHourlyZone& zone = *r.HLZone(z)->HLZoneClg(m, h);
        wettest = std::max(wettest, double{zone.SH()});
        ventilation += zone.VentCFM();
      }
      ExpectRowsAgree(r.DLAir().SystemClgLoads(m, h)->GetStruct(),
                      "month " + std::to_string(m) + ", " + std::to_string(h) + " h",
                      1e-3 * k * ventilation * wettest);
    }
}

INSTANTIATE_TEST_SUITE_P(SealedLightFloor, FoggedZoneUnits, EveryRowByBothMethods(CycledUnits().size()),
                         NamedByRowAndMethod([](std::size_t row) { return KindName(Kinds()[CycledUnits()[row]]); }));
INSTANTIATE_TEST_SUITE_P(SealedLightFloor, CommonVentZoneUnits, EveryRowByBothMethods(UnitKinds().size()),
                         NamedByRowAndMethod([](std::size_t row) { return KindName(CommonVentKind(row)); }));

}  // namespace
}  // namespace VTMDesignLoadObj11::test
