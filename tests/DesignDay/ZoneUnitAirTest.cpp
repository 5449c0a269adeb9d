// Zone units as their air system record can be set, on the heavy office
// floor: the fan running through the occupied hours or cycled with the
// thermostat, with a ducted return (as the form makes them), outdoor air
// from none through more than a unit's airflow to all of it. Every stored hour holds:
// each zone-hour is what its unit's air delivers (ZoneBalance.h); the units'
// coils take what the zones, their outdoor air and their fans give them; a
// unit never runs below its outdoor air; the system stores no state of a
// component it lacks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DesignDay/FloorTest.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"
#include "DesignDay/ZoneBalance.h"

namespace VTMDesignLoadObj11::test {
namespace {

using S = VTMSystemObj10::System_Types;
using T = VTMSystemObj10::SupplyTerminal_Types;
using H = VTMSystemObj10::HeatCoolSource_Types;

// CFM/ft² of each office's outdoor air; below 0: all of its supply air.
constexpr float AllTheSupply = -1;

struct UnitRecord {
  bool fanCycled;  // the heat pump's own controls: fan cycled with the thermostat
  float outdoorAir;
  bool plenum = false;  // a ceiling plenum taking 70 % of the roofs' and 30 % of the lights' heat
};

std::string Name(const UnitRecord& r) {
  std::string name = r.fanCycled ? "FanCycled" : "FanOn";
  if (r.plenum) name += "Plenum";
  if (r.outdoorAir < 0) return name + "AllOutdoorAir";
  return name + "OutdoorAir" + std::to_string(static_cast<int>(r.outdoorAir * 100 + 0.5f));
}

// The water-source heat pumps of the heavy floor (160 lb/ft²) with `r`'s settings.
void Prepare(OfficeFloor& floor, const UnitRecord& r, int16_t method) {
  const Kind pumps{S::WaterSourceHeatPump, T::FanCoil,  false, true, H::ST_WATERSOURCE_HEAT_PUMP,
                   H::ST_WATER_COOLED_DX,  r.fanCycled, 160};
  test::Prepare(floor, pumps, method);
  floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& system) {
    system.GetRetPlenum().SetUsed(r.plenum);
    system.GetRetPlenum().SetRoofGain(r.plenum ? 70 : 0);
    system.GetRetPlenum().SetLightGain(r.plenum ? 30 : 0);
    system.GetRetPlenum().SetWallGain(0);
  });
  enum : int16_t { CFMPerFt2 = 2, CFMPerPerson = 3, FractionOfSupply = 4 };
  for (std::size_t k = 0; k < floor.spaces.size(); ++k)
    floor.EditSpace(k, [&](VTMSpaceObj10::CSpace& s) {
      s.SetOAReq1Spec(r.outdoorAir < 0 ? FractionOfSupply : CFMPerFt2);
      s.SetOAReq1Value(r.outdoorAir < 0 ? 1.0 : r.outdoorAir);
      s.SetOAReq2Spec(CFMPerPerson);
      s.SetOAReq2Value(0);
    });
}

// The system's stored hours: every cooling design hour and the heating design.
template <class Visit>
void EachSystemHour(CDesignLoad& r, Visit&& visit) {
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t h = 0; h <= 23; ++h)
      visit(r.DLAir().SystemClgLoads(m, h)->GetStruct(), r.SPAir().SPAirClg(m, h)->GetStruct(),
            "month " + std::to_string(m) + ", hour " + std::to_string(h));
  visit(r.DLAir().SystemHtgLoads().GetStruct(), r.SPAir().SPAirHtg().GetStruct(), std::string("the heating design"));
}

// The units' coils take what the zones, the outdoor air and the fans give
// them: the system's sensible loads add up to its conditioning in every
// stored hour, within 1 % of the largest; so do the latent ones. No unit's
// air passes a ceiling plenum: its share of the roofs' and lights' heat
// stays in the zones, and the plenum takes none.
void ExpectCoilsTakeTheSystemLoads(CDesignLoad& r) {
  const auto plenumHeat = [](const SystemLoadsRec& loads) {
    return double{loads.PlenumRoofSens} + loads.PlenumLiteSens + loads.PlenumWallSens;
  };
  double sensiblePeak = 0, latentPeak = 0;
  EachSystemHour(r, [&](const SystemLoadsRec& loads, const SysPsychroRec&, const std::string&) {
    sensiblePeak = std::max(sensiblePeak, std::fabs(double{loads.TotSystemSens}));
    latentPeak = std::max(latentPeak, std::fabs(double{loads.TotSystemLat}));
  });
  EachSystemHour(r, [&](const SystemLoadsRec& loads, const SysPsychroRec&, const std::string& when) {
    EXPECT_EQ(plenumHeat(loads), 0) << when;
    EXPECT_NEAR(loads.TotCondSens, loads.TotSystemSens, 0.01 * sensiblePeak)
        << when << ": zones " << loads.ZoneSensCond << ", plenum " << plenumHeat(loads) << ", ventilation "
        << loads.VentSens << ", unit fans " << loads.SpaceFanSens;
    EXPECT_NEAR(loads.TotCondLat, loads.TotSystemLat, 0.01 * latentPeak + 1)
        << when << ": zones " << loads.ZoneLatCond << ", ventilation " << loads.VentLat;
  });
}

// No state of a component the units lack: no heat reclaim, no plenum.
void ExpectStatesOfWhatTheSystemHas(OfficeFloor::Calculation& run) {
  EachSystemHour(*run.facade, [&](const SystemLoadsRec&, const SysPsychroRec& s, const std::string& when) {
    EXPECT_EQ(s.VentRec.CFM, 0) << when << ": a heat reclaim state at " << s.VentRec.DB << " °F";
    EXPECT_EQ(s.VentRecSens + s.VentRecLat, 0) << when;
    EXPECT_EQ(s.Plenum.CFM, 0) << when << ": a plenum state at " << s.Plenum.DB << " °F";
    EXPECT_EQ(s.PlenumSens, 0) << when;
  });
}

// A unit that takes no outdoor air over a dry coil (or stands idle) hands
// its zone back the water it takes from it: only the infiltration dries the
// zone, which holds the humidity at which the infiltration carries off what
// the zone gives off. Its stored latent load (what it gives off less what the
// infiltration carries away at its humidity) is then nothing but what
// condenses in it, in every such hour, within 0.1 % of what it gives off.
void ExpectInfiltrationDriesZonesOfDryUnits(CDesignLoad& r) {
  int dry = 0;
  for (int16_t z = 1; z <= OfficeFloor::Zones; ++z)
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t h = 0; h <= 23; ++h) {
        const CCHourlyZone& hour = *r.HLZone(z)->HLZoneClg(m, h);
        if (hour.CoolCoilSHIn() != hour.CoolCoilSHOut()) continue;
        ++dry;
        const CCComponentLoads& loads = r.DLZone(z)->CoolingLoads(m, h);
        const double givenOff = std::fabs(double{loads.PeopleLat()}) + std::fabs(double{loads.MiscLat()});
        EXPECT_NEAR(loads.TotLat(), r.HLZone(z)->WaterClg(m, h)->Condensate(), 0.001 * givenOff + 0.01)
            << "zone " << z << ", month " << m << ", hour " << h << ": zone at " << hour.SH()
            << " lb/lb, its infiltration at " << loads.LatUA() << " Btu/h per lb/lb";
      }
  EXPECT_GT(dry, 0);
}

class ZoneUnitAir : public FloorTest<std::tuple<UnitRecord, int16_t>> {};

TEST_P(ZoneUnitAir, EveryStoredHourIsWhatTheUnitsDeliver) {
  const auto [record, method] = GetParam();
  Prepare(*floor, record, method);
  OfficeFloor::Calculation run = floor->Calculate(method);
  ExpectNoErrors(run);
  ASSERT_TRUE(run.succeeded);
  for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
    // A unit runs its whole airflow whenever its fan runs, never less than
    // its outdoor air.
    const VTMSystemObj10::CCZoneSizingData& sized = *run.system->GetZoneSizing(z);
    EXPECT_GE(sized.MaxCFM(), sized.TermCFM()) << "zone " << z;
    EXPECT_EQ(sized.MinCFM(), sized.MaxCFM()) << "zone " << z;
  }
  ZoneBalance(*run.facade, *run.system).ExpectEveryHourBalanced();
  // Cycled with the thermostat or not, the days repeat (at 1.0 CFM/ft\u00B2
  // a cycled unit's days went round warned cycles of up to 100 %).
  for (int32_t unsettled : {WarnMonthUnsettled, WarnHeatingUnsettled, WarnMonthCycles, WarnHeatingCycles})
    for (const DesignWarning& w : run.WarningsOf(unsettled)) ADD_FAILURE() << w.warning.Description;
  ExpectCoilsTakeTheSystemLoads(*run.facade);
  if (record.outdoorAir == 0) ExpectInfiltrationDriesZonesOfDryUnits(*run.facade);
  ExpectStatesOfWhatTheSystemHas(run);
}

std::vector<UnitRecord> Records() {
  std::vector<UnitRecord> records;
  for (bool cycled : {false, true})
    for (float air : {0.0f, 0.5f, 1.0f, AllTheSupply}) records.push_back({cycled, air});
  // A version-3.0 conversion keeps the plenum of any type.
  records.push_back({false, 1.0f, true});
  records.push_back({true, 0.5f, true});
  return records;
}

INSTANTIATE_TEST_SUITE_P(HeavyFloor, ZoneUnitAir,
                         testing::Combine(testing::ValuesIn(Records()),
                                          testing::Values(TransferFunctionMethod, RadiantTimeSeriesMethod)),
                         [](const testing::TestParamInfo<std::tuple<UnitRecord, int16_t>>& info) {
                           return Name(std::get<0>(info.param)) + MethodName(std::get<1>(info.param));
                         });

// Zone units and convective units whose outdoor air a common ventilation
// unit brings (without heat reclaim): its ventilation load is the outdoor
// air against the air it exhausts, the return air (as the program defines
// its air factors, RhoCpK x CFM x dT and RhoHfgK x CFM x dW); the air
// returning to it is at the humidity the zones return, and an hour without
// ventilation stores no return air at all. (The floor's ceiling plenum takes
// none of the zones' heat: loaded on the ventilation air alone, it stored
// that air colder than its dew point on a winter morning and at the 130 °F
// limit on a summer afternoon.)
class CommonVentilationUnit : public ::testing::TestWithParam<std::tuple<S, int16_t>> {};

TEST_P(CommonVentilationUnit, TakesTheOutdoorAirAgainstTheAirItReturns) {
  const auto [type, method] = GetParam();
  OfficeFloor floor;
  const Kind units{.type = type,
                   .terminal = T::FanCoil,
                   .reheat = false,
                   .centralHeat = true,
                   .heatSource = H::ST_HOT_WATER,
                   .coolSource = H::ST_CHILLED_WATER,
                   .commonVent = true};
  test::Prepare(floor, units, method);
  OfficeFloor::Calculation run = floor.Calculate(method);
  ASSERT_TRUE(run.succeeded);
  CDesignLoad& r = *run.facade;
  const double k = r.Weather().RhoCpK(), kLatent = r.Weather().RhoHfgK();
  int ventilated = 0;
  EachSystemHour(r, [&](const SystemLoadsRec& loads, const SysPsychroRec& s, const std::string& when) {
    for (const auto& [name, state] : {std::pair{"plenum", s.Plenum}, std::pair{"return duct", s.ReturnDuct},
                                      std::pair{"return fan", s.ReturnFan}}) {
      if (!(state.CFM > 0)) {
        EXPECT_EQ(state.DB, 0) << when << ": the " << name << " stores air it does not carry";
        continue;
      }
      EXPECT_GE(state.DB, 30) << when << ": the " << name;
      EXPECT_GT(state.SH, 0) << when << ": the " << name;
    }
    if (!(s.Vent.CFM > 0)) return;
    ++ventilated;
    const double air = s.Vent.CFM, sensible = k * air * (double{s.Vent.DB} - s.ReturnFan.DB),
                 latent = kLatent * air * (double{s.Vent.SH} - s.ReturnFan.SH);
    EXPECT_NEAR(s.VentSens, sensible, 0.01 * std::fabs(sensible) + 1) << when;
    EXPECT_NEAR(s.VentLat, latent, 0.01 * std::fabs(latent) + 1) << when;
    EXPECT_NEAR(std::fabs(loads.VentLat), std::fabs(latent), 0.01 * std::fabs(latent) + 1) << when;
  });
  EXPECT_GT(ventilated, 0);
}

INSTANTIATE_TEST_SUITE_P(OfficeFloor, CommonVentilationUnit,
                         testing::Combine(testing::Values(S::WaterSourceHeatPump, S::ConvectiveCoolingHeating),
                                          testing::Values(TransferFunctionMethod, RadiantTimeSeriesMethod)),
                         [](const testing::TestParamInfo<std::tuple<S, int16_t>>& info) {
                           return "Type" + std::to_string(static_cast<int>(std::get<0>(info.param))) +
                                  MethodName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace VTMDesignLoadObj11::test
