// The air systems new systems start from: the project's default system in
// the blank project set and the two templates of the program folder. Each
// must read whole and hold inputs that make physical sense together and
// meet the limits of ASHRAE 90.1 that apply to any new design.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ProjectSchema/ProjectFiles.h"
#include "ProjectSchema/TestDatabase.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "support/ErrorLog.h"

namespace VTMSystemObj10 {
namespace {

namespace fs = std::filesystem;

struct Shipped {
  const char* what;
  fs::path folder;
  std::string suffix;
  System_Types type;
  Equipment_Types equipment;
  // ASHRAE 90.1-2016 Table 6.5.3.1-1, option 1: fan system motor nameplate
  // hp per cfm of supply air, 0.0011 for constant volume, 0.0015 for variable volume.
  double fanLimitHpPerCfm;
};

const fs::path kProgramFolder = ZELKOR_PROG_DIR;

const Shipped kShipped[] = {
    {"default system", kProgramFolder / ProjectSchema::BlankProjectFolder,
     std::string(ProjectSchema::DefaultAirSystemFileSuffix), System_Types::SingleZoneCAV, Equipment_Types::ET_PKG_RTU,
     0.0011},
    {"VAV template", kProgramFolder, std::string(ProjectSchema::VavTemplateSuffix), System_Types::VAV,
     Equipment_Types::ET_CW_AHU, 0.0015},
    {"heat pump template", kProgramFolder, std::string(ProjectSchema::HeatPumpTemplateSuffix),
     System_Types::WaterSourceHeatPump, Equipment_Types::ET_FANCOILS, 0.0011},
};

class ShippedAirSystem : public ::testing::TestWithParam<Shipped> {
 protected:
  ShippedAirSystem() {
    system.SetWorkPath(GetParam().folder.string());
    system.SetDefFileName(ProjectSchema::ProjectFileName(GetParam().suffix));
  }
  CAirSystem system;
  zelkor::test::ErrorLog errors{system.OnError};
};

TEST_P(ShippedAirSystem, IsACompleteAirSystemOfItsType) {
  const fs::path file = GetParam().folder / ProjectSchema::ProjectFileName(GetParam().suffix);
  EXPECT_EQ(fs::file_size(file), 5372u + 426u);  // header, inputs, one zone and the sizing records
  ASSERT_TRUE(system.CreateDefault());
  EXPECT_TRUE(errors.empty());
  const CCAirSystem& header = system.GetAirSystem();
  EXPECT_EQ(header.SystemType(), GetParam().type);
  EXPECT_EQ(header.EquipClass(), GetParam().equipment);
  EXPECT_EQ(header.NumZones(), 1);
  EXPECT_EQ(header.Name()[0], '\0');  // saved without a name, a system is named after its index
  EXPECT_GE(header.SystemStartup(), 0);
  EXPECT_LE(header.SystemStartup(), 23);
  EXPECT_GE(header.DurationOfOperation(), 1);
  EXPECT_LE(header.DurationOfOperation(), 24);
  EXPECT_EQ(system.GetAirSizing().Source(), SizingSource_Types::ProgramCalculated);
}

TEST_P(ShippedAirSystem, ThermostatAndSupplyTemperaturesFitTogether) {
  ASSERT_TRUE(system.CreateDefault());
  const CCZoneData& zone = *system.GetZoneData(1);
  // ASHRAE 90.1 6.4.3.1.2: at least 5 deg F between heating and cooling set points.
  EXPECT_GE(zone.OccCoolSetpt() - zone.OccHeatSetpt(), 5.0f);
  EXPECT_GE(zone.UnoccCoolSetpt(), zone.OccCoolSetpt());
  EXPECT_LE(zone.UnoccHeatSetpt(), zone.OccHeatSetpt());
  EXPECT_EQ(zone.DiversityFactor(), 1.0f);

  const CCCoolData& cooling = system.GetCoolSys();
  ASSERT_TRUE(cooling.Used());
  ASSERT_EQ(cooling.SupAirSpec(), SupplyAirSizing_Types::SupplyTemperature);
  // Cold enough to take out the latent load of a room held near 50 % humidity.
  EXPECT_LE(cooling.SupAirVal(), zone.OccCoolSetpt() - 18.0f);
  EXPECT_GT(cooling.SupAirVal(), 45.0f);  // above freezing on the coil surface
  // Within the limits the air system form accepts.
  EXPECT_GE(cooling.CoilBypass(), 0.01f);
  EXPECT_LE(cooling.CoilBypass(), 0.5f);
  // The coil's apparatus dew point lies below the supply temperature.
  EXPECT_LT(cooling.ApparatusDewPoint(cooling.SupAirVal(), zone.OccCoolSetpt()), cooling.SupAirVal());

  const CCHeatData& heating = system.GetHeatSys();
  if (heating.Used()) {
    EXPECT_GT(heating.SupAirVal(), zone.OccHeatSetpt() + 10.0f);
  }
  if (zone.ReheatCoil()) {
    EXPECT_GT(zone.TermSupTemp(), zone.OccHeatSetpt());
    EXPECT_GT(zone.MinAirValue(), 0.0f);
  }
  if (system.GetPreheatCoil().Used()) {
    EXPECT_LT(system.GetPreheatCoil().Setpoint(), cooling.SupAirVal());
  }
  if (system.GetEconomizer().Used()) {
    EXPECT_LE(system.GetEconomizer().UpCutoff(), 75.0f);  // the highest fixed dry-bulb limit of 90.1
    // No heating design of any city locks the economizer out.
    const zelkor::test::TestDatabase cities(kProgramFolder / "QRD41WTH.MDB",
                                            zelkor::test::TestDatabase::Access::ReadOnly);
    const auto coldest = cities.Rows("SELECT MIN(Winter_Design_DB) FROM City_params");
    ASSERT_TRUE(coldest.size() == 1 && coldest[0][0]);
    EXPECT_LT(system.GetEconomizer().LoCutoff(), std::stof(*coldest[0][0]));
  }
}

TEST_P(ShippedAirSystem, FanPowerStaysWithinTheEnergyStandard) {
  ASSERT_TRUE(system.CreateDefault());
  constexpr double kDesignCfm = 10000.0;
  double kW = 0;
  for (CCFanData* fan : {&system.GetSupplyFan(), &system.GetReturnFan(), &system.GetSupplyFan2()}) {
    if (!fan->Used()) continue;
    kW += fan->FullLoadKW(kDesignCfm);
    // A fan draws its full power at the design airflow and less below it.
    EXPECT_NEAR(fan->KWValue(11), 1.0f, 0.005f);
    for (int16_t k = 1; k < 11; ++k) EXPECT_LE(fan->KWValue(k), fan->KWValue(k + 1));
  }
  const CCZoneData& zone = *system.GetZoneData(1);
  if (kW == 0) kW = zone.TermFanKW(kDesignCfm);  // the heat pumps' own blowers
  ASSERT_GT(kW, 0.0);
  // Motor input is at least the shaft power, so this is the stricter check.
  EXPECT_LE(kW / 0.7457, GetParam().fanLimitHpPerCfm * kDesignCfm) << GetParam().what;
  // And not implausibly low: at least 0.2 W per cfm.
  EXPECT_GE(kW * 1000.0 / kDesignCfm, 0.2) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(DefaultAndTemplates, ShippedAirSystem, ::testing::ValuesIn(kShipped),
                         [](const ::testing::TestParamInfo<Shipped>& info) {
                           return std::string(info.index == 0 ? "Default" : info.index == 1 ? "Vav" : "HeatPump");
                         });

TEST(VariableVolumeFans, FollowTheVariableSpeedCurve) {
  CAirSystem system;
  system.SetWorkPath(kProgramFolder.string());
  system.SetDefFileName(ProjectSchema::ProjectFileName(ProjectSchema::VavTemplateSuffix));
  ASSERT_TRUE(system.CreateDefault());
  const CCFanData& fan = system.GetSupplyFan();
  // ASHRAE 90.1 Appendix G, Table G3.1.3.15: 0.0013 + 0.1470 x + 0.9506 x^2 - 0.0998 x^3;
  // half the airflow takes 30 % of the power, a tenth takes 2.5 %.
  EXPECT_NEAR(fan.KWValue(6), 0.300, 0.001);
  EXPECT_NEAR(fan.KWValue(2), 0.0254, 0.0005);
  // 45 % airflow, between the points of 40 and 50 %.
  EXPECT_NEAR(fan.PartLoadKW(10000, 4500) / fan.FullLoadKW(10000), (0.2058 + 0.3000) / 2, 0.001);
}

}  // namespace
}  // namespace VTMSystemObj10
