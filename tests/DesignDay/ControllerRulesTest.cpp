// The controller's own rules, worked by hand: the outdoor-air-controlled
// heating unit, the latent infiltration correction, the heating design month
// and the sizing summary's heating, preheat and humidifier peaks.

#include <gtest/gtest.h>

#include "QMV42WOL/CWeather.h"
#include "VTMDesignLoadObj11/designday/CSysSimController.h"
#include "VTMDesignLoadObj11/designday/SystemRecords.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "support/ErrorLog.h"

namespace VTMDesignLoadObj11 {

// Reaches the controller's single steps, on an air system of the test's own.
struct SysSimAccess {
  CSysSimController& controller;
  void Attach(VTMSystemObj10::CAirSystem& system) { controller.m_AirSys = &system; }
  template <class... A>
  void AssignSystemSizing(A&&... a) {
    controller.AssignSystemSizing(a...);
  }
  template <class... A>
  void AssignZnTerm(A&&... a) {
    controller.m_nNumZones = controller.m_AirSys->GetAirSystem().NumZones();
    controller.AssignZnTerm(a...);
  }
};

}  // namespace VTMDesignLoadObj11

namespace VTMDesignLoadObj11::test {
namespace {

// A unit of 10000 Btu/h that trips off at 60 °F, full at the 0 °F winter design.
SeiDataTYPE SkinHeater(int16_t type) {
  SeiDataTYPE sei;
  sei.HeatUnitType = type;
  sei.SpaceHtCapy = 10000;
  sei.HeatUnitTripTemp = 60;
  sei.HeatUnitSupTemp = 105;
  sei.TOccCool = 75;
  sei.HeatUnitFanSpec = 2;  // kW
  sei.HeatUnitFanVal = 0.5f;
  return sei;
}

TEST(SkinHeater, BaseboardFollowsTheOutdoorTemperatureLine) {
  CSysSimController controller;
  const struct {
    float outdoor, load;
  } cases[] = {{70, 0}, {60, 0}, {30, 5000}, {0, 10000}, {-5, 10000}, {59.99995f, 0}};  // below 1 Btu/h: 0
  for (const auto& c : cases) {
    float load = -1, fanKW = -1;
    controller.CalcSkinHtr(SkinHeater(1), c.outdoor, 0, load, fanKW);
    EXPECT_FLOAT_EQ(load, c.load) << c.outdoor;
    EXPECT_EQ(fanKW, 0);
  }
}

// A fan coil's fan heat counts toward its output: at 30 °F it delivers
// 5000 Btu/h, 0.5 kW of it (1706.06 Btu/h) from the fan. Below 1 % of its
// capacity its fan does not run.
TEST(SkinHeater, FanCoilOutputIncludesItsFanHeat) {
  CSysSimController controller;
  controller.SetBaromPress(14.696f);
  float load = 0, fanKW = 0;
  controller.CalcSkinHtr(SkinHeater(2), 30, 0, load, fanKW);
  EXPECT_FLOAT_EQ(fanKW, 0.5f);
  EXPECT_NEAR(load, 5000 - 0.5 * 3412.121, 0.01);

  controller.CalcSkinHtr(SkinHeater(2), 59.7f, 0, load, fanKW);  // 50 Btu/h
  EXPECT_NEAR(load, 50, 0.01);
  EXPECT_EQ(fanKW, 0);

  controller.CalcSkinHtr(SkinHeater(3), -5, 0, load, fanKW);  // room thermostat: the engine's
  EXPECT_EQ(load, 0);
  EXPECT_EQ(fanKW, 0);
}

TEST(LatentCorrection, InfiltrationAllowanceAndTotalFollowTheCorrection) {
  float infil = 400, safe = 0, total = 0;
  CSysSimController::CalcInfilCorrection(infil, -100, 0, 0, safe, total, 0.1f);
  EXPECT_FLOAT_EQ(infil, 500);
  EXPECT_FLOAT_EQ(safe, 50);
  EXPECT_FLOAT_EQ(total, 550);
}

TEST(WinterMonth, IsTheEarliestMonthOfTheLowestDesignDryBulb) {
  QMV42WOL::CWeather weather;
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t h = 1; h <= 24; ++h) weather.SetDesDB(m, h, 200);
  EXPECT_EQ(CSysSimController::fnFindWinterMonth(weather), 1);  // nothing below 200 °F
  weather.SetDesDB(3, 5, 10);
  weather.SetDesDB(11, 2, 10);
  EXPECT_EQ(CSysSimController::fnFindWinterMonth(weather), 3);
  weather.SetDesDB(12, 24, 9.5f);
  EXPECT_EQ(CSysSimController::fnFindWinterMonth(weather), 12);
}

// The sizing summary's peaks of the heating coil, the preheat coil and the
// humidifier at sea level, with air through them and without: a peak whose
// air is not reported warms nothing of its own and moistens no pound of air,
// and the design run goes on. A single-path system's dehumidification reheat
// warms the heating coil's air; a multi-deck system's warms the cold deck.
TEST(SystemSizing, PeaksWithAndWithoutTheirAirflow) {
  using VTMSystemObj10::System_Types;
  struct Case {
    System_Types type;
    float reheat, heat, cfm;
    float heatIn, preheatIn, gain;
  };
  // 8100 Btu/h warm 500 CFM by 15 F to 90 F; 5400 Btu/h warm them by 10 F to
  // 45 F; 49.97 lb/h of steam (0.1 gal/min) raise 500 CFM (2250 lb/h of dry
  // air) by 0.0222 lb/lb, 52,687 Btu/h at 4746.6 Btu/h per CFM and lb/lb.
  const Case cases[] = {
      {System_Types::VAV, 0, 8100, 500, 75, 35, 0.0222f},
      {System_Types::VAV, 5400, 2700, 500, 75, 35, 0.0222f},
      {System_Types::TwoFanDualDuctVAV, 10000, 8100, 500, 75, 35, 0.0222f},
      {System_Types::TwoFanDualDuctVAV, 8100, 0, 0, 90, 45, 0},
      {System_Types::VAV, 0, 8100, 0, 90, 45, 0},
  };
  for (const Case& c : cases) {
    VTMSystemObj10::CAirSystem system;
    system.GetAirSystem().SetSystemType(c.type);
    system.GetAirSystem().SetNumZones(0);
    system.GetCoolSys().SetUsed(true);
    system.GetHeatSys().SetSource(VTMSystemObj10::HeatCoolSource_Types::ST_HOT_WATER);
    system.GetAirSizing().SetHWDeltaT(20);
    system.GetAirSizing().SetFloorArea(1000);
    system.GetHumidity().SetUsed(true);
    CSysSimController controller;
    controller.SetBaromPress(14.696f);
    zelkor::test::ErrorLog log(controller.OnError);
    SysSimAccess access{controller};
    access.Attach(system);
    SeoDataTYPE seo;
    seo.SeoQReheat = c.reheat;
    seo.SeoQHeat = c.heat;
    seo.SeoVHeat = c.cfm;
    seo.SeoTHeat = 90;
    seo.SeoQPreheat = 5400;
    seo.SeoVPreheat = c.cfm;
    seo.SeoTPreheat = 45;
    seo.SeoVolWater = 0.1f;
    seo.SeoVHumid = c.cfm;
    seo.SeoQHumidLat = c.cfm * 4746.6f * 0.0222f;
    SSAirRec ss;
    OneBasedArray<CurrDataTYPE> zones(0);
    access.AssignSystemSizing(0, int16_t{7}, int16_t{15}, seo, ss, zones);
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << c.reheat << " " << c.heat << " " << c.cfm);
    EXPECT_TRUE(log.empty());
    const float total = c.reheat + c.heat;
    EXPECT_FLOAT_EQ(ss.HeatCoilTot, 0.001f * total);
    EXPECT_EQ(ss.HeatCoilCFM, c.cfm);
    EXPECT_NEAR(ss.HeatCoilDBIn, c.heatIn, 1e-4);
    EXPECT_NEAR(ss.HeatCoilGPM, total / (500 * 20.0), 0.003 * total / 8100);  // about 500 Btu/h per gal/min and F
    EXPECT_NEAR(ss.HeatCoilLoadPerArea, total / 1000, 1e-4);
    EXPECT_FLOAT_EQ(ss.PreheatTot, 5.4f);
    EXPECT_NEAR(ss.PreheatDBIn, c.preheatIn, 1e-4);
    EXPECT_NEAR(ss.HumidStmFlow, 0.1 * 62.3 * 60 / 7.48, 1e-3);
    EXPECT_NEAR(ss.HumidAirMassFlow, c.cfm * 0.075 * 60, 1e-2);
    EXPECT_NEAR(ss.HumidGain, c.gain, 1e-6);
    EXPECT_EQ(ss.HumidMonth, 7);
    EXPECT_EQ(ss.HumidHour, 15);
  }
}

// A coil that cools most at the heating design peaks at no hour of a design
// day: its peak is stored as the heating design's (month 0, hour 0), never
// as an hour of the winter month's design day; a later, larger peak of a
// design day takes its place with that day's hour. So for a zone unit's
// coil and for a tempering system's precool coil, its cooling coil.
TEST(CoilPeaks, ACoolingPeakAtTheHeatingDesignHasNoDesignDayHour) {
  using VTMSystemObj10::System_Types;
  constexpr int16_t WinterMonth = 1;
  for (System_Types type : {System_Types::FourPipeFanCoil, System_Types::TemperingVentilation}) {
    SCOPED_TRACE(static_cast<int>(type));
    VTMSystemObj10::CAirSystem system;
    system.GetAirSystem().SetSystemType(type);
    system.GetAirSystem().SetNumZones(1);
    system.GetCoolSys().SetUsed(true);
    CSysSimController controller;
    controller.SetBaromPress(14.696f);
    zelkor::test::ErrorLog log(controller.OnError);
    SysSimAccess access{controller};
    access.Attach(system);
    OneBasedArray<CurrDataTYPE> zones(1);
    OneBasedArray<ZoneMoisture> moisture(1);
    OneBasedArray<ZoneSummaryRec> units(1);
    SeoDataTYPE seo;
    SSAirRec ss;
    // The unit's coil cools: it leaves its air below the zone's.
    zones(1).TZone = 75;
    zones(1).CoolCoilDBOut = 55;
    const auto peak = [&](int32_t dayType, int16_t month, int16_t hour, float load) {
      zones(1).CoolCoilTot = zones(1).CoolCoilSens = load;
      seo.SeoQTotPrecool = seo.SeoQSensPrecool = load;
      access.AssignZnTerm(dayType, month, hour, zones, moisture, units);
      access.AssignSystemSizing(dayType, month, hour, seo, ss, zones);
    };
    peak(DesignHeating, WinterMonth, 1, 5000);
    EXPECT_TRUE(log.empty());
    if (type == System_Types::FourPipeFanCoil) {
      EXPECT_FLOAT_EQ(units(1).CoolingCoilTot, 5);
      EXPECT_EQ(units(1).CoolingCoilMonth, 0);
      EXPECT_EQ(units(1).CoolingCoilHour, 0);
    } else {
      EXPECT_FLOAT_EQ(ss.PrecoolTot, 5);
      EXPECT_EQ(ss.CoolCoilMonth, 0);
      EXPECT_EQ(ss.CoolCoilHour, 0);
    }
    peak(DesignCooling, 7, 15, 6000);
    EXPECT_EQ(type == System_Types::FourPipeFanCoil ? units(1).CoolingCoilMonth : ss.CoolCoilMonth, 7);
    EXPECT_EQ(type == System_Types::FourPipeFanCoil ? units(1).CoolingCoilHour : ss.CoolCoilHour, 15);
  }
}

// A unit that takes no outdoor air and leaves its air no cooler than the zone
// only takes back its fan's heat: its coil has no peak, however the load it
// reports. Cooling its air below the zone's, or cooling outdoor air, it has.
TEST(CoilPeaks, AUnitThatOnlyTakesBackItsFanHeatHasNoCoolingPeak) {
  const struct {
    const char* what;
    float leaving, outdoorAir;
    bool peaks;
  } cases[] = {{"back to the zone's temperature", 75.0f, 0, false},
               {"below the zone's temperature", 74.0f, 0, true},
               {"outdoor air to the zone's temperature", 75.0f, 20, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VTMSystemObj10::CAirSystem system;
    system.GetAirSystem().SetSystemType(VTMSystemObj10::System_Types::WaterSourceHeatPump);
    system.GetAirSystem().SetNumZones(1);
    system.GetCoolSys().SetUsed(true);
    CSysSimController controller;
    SysSimAccess access{controller};
    access.Attach(system);
    OneBasedArray<CurrDataTYPE> zones(1);
    OneBasedArray<ZoneMoisture> moisture(1);
    OneBasedArray<ZoneSummaryRec> units(1);
    zones(1).TZone = 75;
    zones(1).CoolCoilDBIn = 76;  // the fan's heat
    zones(1).CoolCoilDBOut = c.leaving;
    zones(1).VOutdoor = c.outdoorAir;
    zones(1).CoolCoilTot = zones(1).CoolCoilSens = 1.1f;  // Btu/h
    access.AssignZnTerm(DesignCooling, 1, 7, zones, moisture, units);
    EXPECT_EQ(units(1).CoolingCoilMonth, c.peaks ? 1 : 0);
    EXPECT_EQ(units(1).CoolingCoilTot > 0, c.peaks);
  }
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test
