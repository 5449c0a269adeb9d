// A three-zone VAV building whose third zone has no cooling load (a store
// room inside the building), sized space-first with series fan-powered boxes:
// the calculation runs by both methods, the load-free zone's box fan moves
// the whole zone airflow, and the zone's space takes the airflow its minimum
// raised the zone to. A zone that nothing gives an airflow is named.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "DesignDay/FloorTest.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"
#include "VTMDesignLoadObj11/sizing/CSizingController.h"
#include "psychro/MoistAir.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSystemObj10::CAirSystem;

constexpr int16_t kStoreZone = 3;
constexpr float kStoreMinimum = 260;  // CFM

struct Terminal {
  VTMSystemObj10::SupplyTerminal_Types type;
  VTMSystemObj10::FanPerfUnits_Types fanSpec;
  float fanValue;  // kW or in. of water
};

class LoadFreeZone : public ::testing::TestWithParam<std::tuple<int16_t, Terminal>> {
 protected:
  LoadFreeZone() {
    const Terminal terminal = std::get<1>(GetParam());
    const int16_t store = floor.SaveEmptySpace(400, "Store");
    floor.EditAirSystem([&](CAirSystem& system) {
      system.GetAirSizing().SetSizingMethod(VTMSystemObj10::SizingMethod_Types::SumOfSpaceAirflows);
      for (int16_t z = 1; z <= 3; ++z) {
        VTMSystemObj10::CCZoneData& zone = *system.GetZoneData(z);
        zone.SetTermType(terminal.type);
        zone.SetTermFanSpec(terminal.fanSpec);
        zone.SetTermFanVal(terminal.fanValue);
        zone.SetTermFanEff(0.5f);
      }
      VTMSystemObj10::CCZoneData& storeZone = *system.GetZoneData(kStoreZone);
      storeZone.SetSpaceID(1, store);
      storeZone.SetMinAirSpec(VTMSystemObj10::VentilationUnits_Types::VU_CFM);
      storeZone.SetMinAirValue(kStoreMinimum);
    });
  }

  OfficeFloor floor{3};
};

TEST_P(LoadFreeZone, IsSizedSpaceFirstAndSimulated) {
  OfficeFloor::Calculation run = floor.Calculate(std::get<0>(GetParam()));
  ExpectNoErrors(run);
  ASSERT_TRUE(run.succeeded);
  const VTMSystemObj10::CCZoneSizingData& store = *run.system->GetZoneSizing(kStoreZone);
  ASSERT_EQ(store.MaxCooling(), 0) << "the store room brings no cooling load";
  EXPECT_GE(store.MaxCFM(), kStoreMinimum);
  const bool seriesBoxes = std::get<1>(GetParam()).type == VTMSystemObj10::SupplyTerminal_Types::SeriesFPMBXWithRH;
  for (int16_t z = 1; seriesBoxes && z <= 3; ++z) {
    const VTMSystemObj10::CCZoneSizingData& zone = *run.system->GetZoneSizing(z);
    EXPECT_FLOAT_EQ(zone.TermCFM(), zone.MaxCFM()) << "zone " << z << ": a series box fan moves the zone's airflow";
  }
  // The zone's one space takes the whole of the airflow its minimum raised the zone to.
  EXPECT_FLOAT_EQ(run.facade->DLZone(kStoreZone)->DLSpace(1)->Space().AirFlow(), store.MaxCFM());
}

using VTMSystemObj10::FanPerfUnits_Types;
using VTMSystemObj10::SupplyTerminal_Types;
INSTANTIATE_TEST_SUITE_P(BothMethods, LoadFreeZone,
                         ::testing::Combine(::testing::Values(TransferFunctionMethod, RadiantTimeSeriesMethod),
                                            ::testing::Values(Terminal{SupplyTerminal_Types::SeriesFPMBXWithRH,
                                                                       FanPerfUnits_Types::MotorInputKW, 0.05f},
                                                              Terminal{SupplyTerminal_Types::SeriesFPMBXWithRH,
                                                                       FanPerfUnits_Types::TotalStaticPressure, 0.5f},
                                                              Terminal{SupplyTerminal_Types::VAVBoxWithRH,
                                                                       FanPerfUnits_Types::MotorInputKW, 0})));

// A zone with no load, no outdoor air, no exhaust and a minimum of 30 % of
// nothing: the sizing gives it its least airflow, 1 CFM, and names it, with
// what it lacks, as the no-airflow error names a zone without any.
TEST(EmptyZone, GetsTheLeastAirflowAndIsNamed) {
  OfficeFloor floor{3};
  const int16_t empty = floor.SaveEmptySpace(400, "Empty");
  floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& system) { system.GetZoneData(3)->SetSpaceID(1, empty); });
  OfficeFloor::Calculation run = floor.Calculate(TransferFunctionMethod);
  ASSERT_TRUE(run.succeeded);

  EXPECT_FLOAT_EQ(run.system->GetZoneSizing(3)->MaxCFM(), LeastZoneAirflow);
  const std::vector<DesignWarning> named = run.WarningsOf(WarnZonesAtLeastAirflow);
  ASSERT_EQ(named.size(), 1u);
  ASSERT_EQ(named[0].rows.size(), 1u) << "the offices have loads to size their airflow from";
  EXPECT_EQ(named[0].rows[0].at(0).text, "Empty");
  EXPECT_DOUBLE_EQ(named[0].facts.at(0).value, LeastZoneAirflow);
  EXPECT_NE(named[0].warning.Description.find(
                "Empty: no cooling or heating load, no minimum airflow, no ventilation airflow."),
            std::string::npos)
      << named[0].warning.Description;
}

// The same empty zone keeps the moisture of the air its system gives it,
// whatever the system: a VAV system's supply, the tempered outdoor air of a
// tempering ventilation system, the ventilation air a common unit gives a
// room of convective units (whose coils are dry). Its humidity is that air's,
// the offices' above it by their own moisture; the air that returns from the
// zones together is not the empty room's. Every zone's latent load of the
// hour, as the results store it, is what its air carries off, 4746.6 Btu/h
// per CFM and lb/lb at sea level (the site's latent factor here), and every
// zone's relative humidity is that of the moisture it reports at its
// temperature, in every hour, its air running or not.
class EmptyZoneMoisture : public ::testing::TestWithParam<Kind> {};

// The air a zone is given in a stored hour: its airflow (the ventilation air
// of a convective zone) at the supply duct's humidity.
double AirGiven(const Kind& kind, const CCHourlyZone& zone) {
  return kind.type == VTMSystemObj10::System_Types::ConvectiveCoolingHeating ? zone.VentCFM() : zone.SupplyCFM();
}

TEST_P(EmptyZoneMoisture, KeepsTheMoistureOfTheAirItIsGiven) {
  constexpr int16_t July = 7, Empty = 3;
  OfficeFloor floor{3};
  const int16_t empty = floor.SaveEmptySpace(400, "Empty");
  Prepare(floor, GetParam(), TransferFunctionMethod);
  floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& system) { system.GetZoneData(Empty)->SetSpaceID(1, empty); });
  OfficeFloor::Calculation run = floor.Calculate(TransferFunctionMethod);
  ASSERT_TRUE(run.succeeded);
  const double p = psychro::PressureFromAltitude(run.facade->Weather().Altitude());
  const double latentFactor = run.facade->Weather().RhoHfgK();
  int occupied = 0;
  for (int16_t h = 0; h <= 23; ++h) {
    SCOPED_TRACE(testing::Message() << "hour " << h);
    const CCSysPsychro& air = *run.facade->SPAir().SPAirClg(July, h);
    for (int16_t z = 1; z <= 3; ++z) {
      const CCHourlyZone& zone = *run.facade->HLZone(z)->HLZoneClg(July, h);
      const double rh = std::min(
          psychro::RelativeHumidity(psychro::VaporPressureFromW(p, zone.SH()), psychro::SaturationPressure(zone.DB())),
          100.0);
      EXPECT_NEAR(zone.RH(), rh, 0.51) << "zone " << z << " at " << zone.DB() << " F holding " << zone.SH();
      if (!(AirGiven(GetParam(), zone) > 0) || !(zone.RH() < 100)) continue;
      const double latent = run.facade->DLZone(z)->CoolingLoads(July, h).TotLat();
      EXPECT_NEAR(latentFactor * AirGiven(GetParam(), zone) * (double{zone.SH()} - air.ColdDuctSH()), latent,
                  0.01 * std::fabs(latent) + 1)
          << "zone " << z;
    }
    const CCHourlyZone& room = *run.facade->HLZone(Empty)->HLZoneClg(July, h);
    if (!(h >= 8 && h <= 16)) continue;
    ASSERT_GT(AirGiven(GetParam(), room), 0);
    ++occupied;
    EXPECT_NEAR(room.SH(), air.ColdDuctSH(), 1e-6);
    EXPECT_LT(room.RH(), 100);
    for (int16_t z = 1; z <= 2; ++z)
      EXPECT_GT(run.facade->HLZone(z)->HLZoneClg(July, h)->SH(), air.ColdDuctSH() + 0.0005) << "office " << z;
  }
  EXPECT_EQ(occupied, 9);
}

using VTMSystemObj10::SupplyTerminal_Types;
using VTMSystemObj10::System_Types;
INSTANTIATE_TEST_SUITE_P(EveryKindOfAir, EmptyZoneMoisture,
                         ::testing::Values(Kind{System_Types::VAV, SupplyTerminal_Types::VAVBoxWithRH, true, false},
                                           Kind{System_Types::TemperingVentilation, SupplyTerminal_Types::Diffuser,
                                                false, false},
                                           Kind{.type = System_Types::ConvectiveCoolingHeating,
                                                .terminal = SupplyTerminal_Types::FanCoil,
                                                .reheat = false,
                                                .centralHeat = true,
                                                .commonVent = true}),
                         [](const ::testing::TestParamInfo<Kind>& info) { return KindName(info.param); });

}  // namespace
}  // namespace VTMDesignLoadObj11::test
