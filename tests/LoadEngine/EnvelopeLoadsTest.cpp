// Glass, windows, doors, skylights and roofs by both methods. The sun is the
// clear-sky design day of a site at 40° N computed by the solar engine, and
// the checks are physical identities: a surface tilted 90° is a wall, a
// skylight on a flat roof is glass facing up, a door's glass is a window,
// what an overhang hides is beam radiation only, and over the periodic design
// day both methods release exactly the heat gained.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "LoadEngine/EngineProject.h"
#include "Quorril/QuorrilCalc.h"
#include "VTMDesignLoadObj11/kernels/ExternalShading.h"
#include "support/ErrorLog.h"

namespace VTMDesignLoadObj11::test {
namespace {

// The reference glass's diffuse factors (half its hemispherical
// transmittance and absorptance) and the inward-flowing share of absorbed solar.
constexpr double DiffTrans = 0.3995055;
constexpr double DiffAbs = 0.0271798;
constexpr double Inward = 0.267;

constexpr int16_t North = 1, East = 5, South = 9, Horizontal = 17;

// The ASHRAE clear-sky design days (clearness 1, ground reflectance 0.2) of a
// site at 40° N on its time zone's meridian, so that clock time is solar time
// but for the equation of time.
void ClearSkyDays(DesignWeather& weather) {
  const Quorril::QuorrilCalc solar;
  Quorril::HourArray normal, altitude, azimuth, hourAngle;
  Quorril::HourSurfaceArray diffuse, total, absorbed, transmitted;
  float declination = 0;
  weather.GrdReflect = 0.2f;
  for (int16_t m = 1; m <= 12; ++m) {
    solar.CalcDesignMonthSolar(m, 40, 90, 90, false, 0, 0, 1, 0.2f, normal, diffuse, total, absorbed, transmitted,
                               altitude, azimuth, hourAngle, declination);
    DesignDay& day = weather.Months(m);
    day.SolarMult = 1;
    for (int h = 0; h < 24; ++h) {
      day.IDN[h] = normal(h + 1);
      day.AltAngle[h] = altitude(h + 1);
      day.AziAngle[h] = azimuth(h + 1);
      for (int16_t s = 1; s <= 17; ++s) {
        day.IDIFF(s)[h] = diffuse(h + 1, s);
        day.ITOT(s)[h] = total(h + 1, s);
        day.SBeamAbs(s)[h] = absorbed(h + 1, s);
        day.SBeamTrn(s)[h] = transmitted(h + 1, s);
      }
    }
  }
}

// A day of 95 °F at 3 a.m. rising to 105 °F at 3 p.m.
void WarmDays(DesignWeather& weather) {
  for (DesignDay& day : weather.Months)
    for (int h = 0; h < 24; ++h) day.DB[h] = 100 + 5 * static_cast<float>(std::sin((h - 9) * std::numbers::pi / 12));
}

// A door of solid U-value 0.4 whose glass has U-value 0.5 and shading coefficient 0.8.
VTMDoorObj10::DoorRecord Door(float grossArea, float glassArea, bool glassShaded = false) {
  VTMDoorObj10::DoorRecord door;
  door.GrossArea = grossArea;
  door.SolidUValue = 0.4f;
  door.GlassArea = glassArea;
  door.GlassUValue = 0.5f;
  door.GlassShadeCo = 0.8f;
  door.GlassShaded = glassShaded;
  return door;
}

double DailySum(const HourlyProfile& profile) {
  double sum = 0;
  for (float v : profile) sum += v;
  return sum;
}

TEST(TiltedSurface, A90DegreeSlopeSeesWhatTheWeathersWallOfItsExposureSees) {
  auto weather = std::make_unique<DesignWeather>();
  ClearSkyDays(*weather);
  const DesignDay& july = weather->Months(7);
  const Quorril::QuorrilCalc solar;
  const psychro::MinMaxHelper minMax;
  TiltedIrradiance sun;
  struct Case {
    int16_t exposure;
    float tilt;
    int16_t surface;
  };
  for (const Case c : {Case{North, 90, North}, Case{East, 90, East}, Case{South, 90, South}, Case{13, 90, 13},
                       Case{Horizontal, 0, Horizontal}}) {
    TiltedSurfaceIrradiance(solar, minMax, july, weather->GrdReflect, c.exposure, c.tilt, sun);
    for (int h = 0; h < 24; ++h) {
      const float onSurface = july.ITOT(c.surface)[h];
      EXPECT_NEAR(sun.Direct[h] + sun.Diffuse[h], onSurface, 1e-3 * onSurface + 0.01)
          << "exposure " << c.exposure << " hour " << h;
      if (!(july.AltAngle[h] > 0)) {
        EXPECT_EQ(sun.Cosines[h], 0) << "hour " << h;
      }
      EXPECT_GE(sun.Direct[h], 0);
    }
  }
}

// A slope facing the noon sun squarely takes the whole direct normal
// irradiance (off only by the sun's azimuth at clock noon), and the month's
// solar multiplier scales everything.
TEST(TiltedSurface, ASlopeFacingTheNoonSunTakesTheWholeDirectNormal) {
  auto weather = std::make_unique<DesignWeather>();
  ClearSkyDays(*weather);
  DesignDay& july = weather->Months(7);
  const float tilt = 90 - july.AltAngle[12] / RadiansPerDegree;
  const Quorril::QuorrilCalc solar;
  const psychro::MinMaxHelper minMax;
  TiltedIrradiance sun;
  TiltedSurfaceIrradiance(solar, minMax, july, weather->GrdReflect, South, tilt, sun);
  EXPECT_NEAR(sun.Cosines[12], 1, 0.01);
  EXPECT_NEAR(sun.Direct[12], july.IDN[12], 0.01 * july.IDN[12]);
  july.SolarMult = 0;
  TiltedSurfaceIrradiance(solar, minMax, july, weather->GrdReflect, South, tilt, sun);
  EXPECT_EQ(sun.Direct, HourlyProfile{});
  EXPECT_EQ(sun.Diffuse, HourlyProfile{});
}

// At 40° N the July sun rises north of east, so a north window gets beam
// radiation early and late; from mid-morning to mid-afternoon the sun stands
// south of it and the window's gain is the diffuse alone.
TEST(ReferenceGlass, ANorthWindowInJulyGetsOnlyDiffuseWhileTheSunIsSouthOfIt) {
  auto weather = std::make_unique<DesignWeather>();
  ClearSkyDays(*weather);
  const DesignDay& july = weather->Months(7);
  HourlyProfile sunlit;
  sunlit.Fill(1);
  GlassSolarGains gains;
  ReferenceGlassGains(july, North, sunlit, DSAGlassDiffuse(), gains);
  for (int h = 9; h <= 15; ++h) {
    const double diffuse = july.IDIFF(North)[h];
    EXPECT_EQ(gains.BeamTransmitted[h], 0) << "hour " << h;
    EXPECT_GT(diffuse, 0);
    EXPECT_NEAR(gains.DiffuseTransmitted[h], 2 * diffuse * DiffTrans, 1e-4 * diffuse);
    EXPECT_NEAR(gains.Absorbed[h], 2 * diffuse * DiffAbs, 1e-4 * diffuse);
  }
  EXPECT_GT(gains.BeamTransmitted[6], 0);
  EXPECT_GT(gains.BeamTransmitted[18], 0);
}

// One space per zone, so that each zone's component loads are its space's.
class EnvelopeRun : public ::testing::Test {
 protected:
  EnvelopeRun() {
    ClearSkyDays(project.weather);
    WarmDays(project.weather);
    wall = project.SaveWall({Insulation});
  }
  // Runs the engine; true when nothing was reported.
  bool Run(SpaceLoadEngine& engine) {
    zelkor::test::ErrorLog errors(engine.OnError);
    const bool ok = project.Run(engine);
    for (const auto& e : errors.entries) ADD_FAILURE() << e.procedure << ": " << e.error.Description;
    return ok && errors.empty();
  }
  void AddSpace(const SpaceSpec& spec) { project.AddZone({{project.SaveSpace(spec), 1}}); }

  // A run of the project by each method.
  struct BothMethods {
    CSpaceLoadController tf;
    CSpaceLoadControlRTS rts;
    std::array<SpaceLoadEngine*, 2> engines() { return {&tf, &rts}; }
  };
  std::unique_ptr<BothMethods> RunBoth() {
    auto both = std::make_unique<BothMethods>();
    EXPECT_TRUE(Run(both->tf));
    EXPECT_TRUE(Run(both->rts));
    return both;
  }
  static CCComponentLoads& Cool(SpaceLoadEngine& engine, int16_t zone, int16_t h) {
    return engine.GetDLZones().Item(zone).CoolingLoads(7, h);
  }
  template <class Field>
  static HourlyProfile July(SpaceLoadEngine& engine, int16_t zone, Field field) {
    HourlyProfile profile;
    for (int16_t h = 0; h < 24; ++h) profile[h] = (Cool(engine, zone, h).*field)();
    return profile;
  }
  // The results of each space's wall and roof rows at July, hour `h`.
  void ReportAt(int16_t h) {
    project.common.SetForPeakHour(false);
    project.common.SetMonth(7);
    project.common.SetHour(h);
  }
  static CCDLSpace& Space(SpaceLoadEngine& engine, int16_t zone) { return *engine.GetDLZones().Item(zone).DLSpace(1); }

  EngineProject project;
  int16_t wall = 0;
};

// Over the periodic day the room only delays heat: by either method the
// window's solar loads add up to its solar gains — the transmitted solar and
// 0.267 of the absorbed, times area and shading coefficient — and its
// conduction loads to U·A·Σ(t_db − t_room). An internal shade changes when
// the heat arrives, not how much.
TEST_F(EnvelopeRun, BothMethodsReleaseTheWindowsDailySolarAndConductedHeat) {
  const int16_t clear = project.SaveWindow(5, 3, 0.5f, 0.8f);
  const int16_t blinds = project.SaveWindow(5, 3, 0.5f, 0.8f, true, 1);
  AddSpace({.walls = {{South, 100, wall, clear, 2}}});
  AddSpace({.walls = {{South, 100, wall, blinds, 2}}});
  const DesignDay& july = project.weather.Months(7);
  double solarGain = 0, conducted = 0;
  for (int h = 0; h < 24; ++h) {
    const double diffuse = 2.0 * july.IDIFF(South)[h];
    solarGain += july.SBeamTrn(South)[h] + diffuse * DiffTrans + Inward * (july.SBeamAbs(South)[h] + diffuse * DiffAbs);
    conducted += 0.5 * 30 * (july.DB[h] - 75);
  }
  solarGain *= 30 * 0.8;

  const auto both = RunBoth();
  for (auto [engine, tolerance] : {std::pair<SpaceLoadEngine*, double>{&both->tf, 2e-3}, {&both->rts, 1e-4}}) {
    for (int16_t zone : {1, 2}) {
      EXPECT_NEAR(DailySum(July(*engine, zone, &CCComponentLoads::SolarSens)), solarGain, solarGain * tolerance)
          << engine->ClassName() << " zone " << zone;
      EXPECT_NEAR(DailySum(July(*engine, zone, &CCComponentLoads::GlassSens)), conducted, conducted * tolerance)
          << engine->ClassName() << " zone " << zone;
    }
    EXPECT_EQ(July(*engine, 1, &CCComponentLoads::GlassSens), July(*engine, 2, &CCComponentLoads::GlassSens));
    EXPECT_NE(Cool(*engine, 1, 12).SolarSens(), Cool(*engine, 2, 12).SolarSens()) << engine->ClassName();
  }
  CCDLZone& zone = both->tf.GetDLZones().Item(1);
  EXPECT_EQ(zone.LoadDetails().GlassArea(), 30);
  EXPECT_NEAR(zone.HeatingLoads().GlassSens(), (70 - project.weather.WinterDB) * 0.5 * 30, 1e-3);
}

// How each method groups the glass's gains. Transfer functions: the
// transmitted solar (beam and diffuse) through the solar pair, the absorbed
// through the conduction pair, times 0.267. Radiant time series: the
// transmitted beam wholly radiant by the solar series; the diffuse
// transmitted and 0.267 of the absorbed 63 % radiant by the non-solar one.
TEST_F(EnvelopeRun, EachMethodGroupsTheGlassGainsItsOwnWay) {
  AddSpace({.walls = {{South, 100, wall, project.SaveWindow(5, 3, 0.5f, 0.8f), 2}}});
  const DesignDay& july = project.weather.Months(7);
  HourlyProfile beam, transmitted, absorbed, otherSolar;
  for (int h = 0; h < 24; ++h) {
    const double diffuse = 2.0 * july.IDIFF(South)[h];
    beam[h] = july.SBeamTrn(South)[h];
    transmitted[h] = static_cast<float>(beam[h] + diffuse * DiffTrans);
    absorbed[h] = static_cast<float>(july.SBeamAbs(South)[h] + diffuse * DiffAbs);
    otherSolar[h] = static_cast<float>(diffuse * DiffTrans + Inward * absorbed[h]);
  }
  constexpr double areaTimesSC = 30 * 0.8;

  CSpaceLoadController tf;
  ASSERT_TRUE(Run(tf));
  const RoomTFRec& room = tf.RoomTF();
  HourlyProfile transmittedLoad, absorbedLoad;
  tf.AirTempTFCalc(transmitted, room.V0Solar, room.V1Solar, room.W1, transmittedLoad);
  tf.AirTempTFCalc(absorbed, room.V0Cond, room.V1Cond, room.W1, absorbedLoad);
  for (int16_t h = 0; h < 24; ++h) {
    const double expected = areaTimesSC * (transmittedLoad[h] + Inward * absorbedLoad[h]);
    EXPECT_NEAR(Cool(tf, 1, h).SolarSens(), expected, 1e-4 * expected + 1e-3) << h;
  }

  CSpaceLoadControlRTS rts;
  ASSERT_TRUE(Run(rts));
  HourlyProfile beamLoad, otherLoad;
  rts.RTSCoolingLoadCalcs(beam, 1.0, SolarCoeffType, rts.RTSCoeffs(), beamLoad);
  rts.RTSCoolingLoadCalcs(otherSolar, 0.63, NonSolarCoeffType, rts.RTSCoeffs(), otherLoad);
  for (int16_t h = 0; h < 24; ++h) {
    const double expected = areaTimesSC * (beamLoad[h] + otherLoad[h]);
    EXPECT_NEAR(Cool(rts, 1, h).SolarSens(), expected, 1e-4 * expected + 1e-3) << h;
  }
}

// A south window under a deep overhang, one always in shade and one without
// shade, on a day whose only sun is July's noon sun: the overhang hides the
// whole beam, so its window loads like the one always in shade, hour by hour.
TEST_F(EnvelopeRun, AnOverhangThatHidesTheNoonSunLeavesASouthWindowItsDiffuseGainOnly) {
  DesignDay& july = project.weather.Months(7);
  for (int h = 0; h < 24; ++h) {
    if (h == 12) continue;
    july.AltAngle[h] = -0.1f;
    july.SBeamTrn(South)[h] = 0;
    july.SBeamAbs(South)[h] = 0;
  }
  VTMShadeObj10::ShadeRecord overhang;
  overhang.OvhgExt = 24;  // the noon sun, 70° high, drops its shadow 66 in.
  overhang.OvhgLHExt = overhang.OvhgRHExt = 24;
  const int16_t shade = project.SaveShade(overhang);
  const int16_t window = project.SaveWindow(4, 3);
  AddSpace({.walls = {{South, 100, wall, window, 1, shade}}});
  AddSpace({.walls = {{South, 100, wall, window, 1, AlwaysShaded}}});
  AddSpace({.walls = {{South, 100, wall, window, 1}}});
  const auto both = RunBoth();
  for (SpaceLoadEngine* engine : both->engines()) {
    const HourlyProfile underOverhang = July(*engine, 1, &CCComponentLoads::SolarSens);
    EXPECT_EQ(underOverhang, July(*engine, 2, &CCComponentLoads::SolarSens)) << engine->ClassName();
    EXPECT_GT(Cool(*engine, 3, 12).SolarSens(), underOverhang[12] + 100) << engine->ClassName();
  }
}

// A door's glass goes through the same glass procedure as a window: 15 ft² of
// door glass loads like a 3 × 5 ft window of the same glass, shaded all day or not.
TEST_F(EnvelopeRun, ADoorsGlassLoadsLikeAWindowOfTheSameArea) {
  ReportAt(14);
  for (const bool shadedAllDay : {false, true}) {
    const int16_t door = project.SaveDoor(Door(21, 15, shadedAllDay));
    const int16_t window = project.SaveWindow(5, 3, 0.5f, 0.8f);
    const int16_t shade = shadedAllDay ? AlwaysShaded : NoExternalShade;
    project.zones.clear();
    AddSpace({.walls = {{South, 100, wall, 0, 0, 0, door, 1}, {South, 100, wall, window, 1, shade}}});
    const auto both = RunBoth();
    for (SpaceLoadEngine* engine : both->engines()) {
      const CCWallLoads& doorRow = *Space(*engine, 1).WallLoads(1);
      const CCWallLoads& windowRow = *Space(*engine, 1).WallLoads(2);
      EXPECT_EQ(doorRow.DoorGlassArea(), windowRow.Window1Area());
      EXPECT_EQ(doorRow.DoorGlassSolar(), windowRow.Window1Solar()) << engine->ClassName() << shadedAllDay;
      EXPECT_EQ(doorRow.DoorGlassClgTrans(), windowRow.Window1ClgTrans());
      EXPECT_EQ(doorRow.DoorGlassHtgTrans(), windowRow.Window1HtgTrans());
      EXPECT_GT(doorRow.DoorGlassSolar(), 0);
    }
  }
}

// The solid part of a door conducts at the outdoor dry-bulb temperature, sun
// or no sun: at a steady 95 °F both methods give U·A·20 every hour. Three
// doors of 21 ft² with 5 ft² of glass each: 63 ft² of door, 48 of it solid.
TEST_F(EnvelopeRun, TheSolidPartOfADoorConductsAtTheOutdoorTemperature) {
  for (DesignDay& day : project.weather.Months) day.DB.Fill(95);
  project.weather.WinterDB = 10;
  ReportAt(15);
  const int16_t door = project.SaveDoor(Door(21, 5));
  const int16_t sliver = project.SaveDoor(Door(0.05f, 0));  // too small to count as a door
  AddSpace({.walls = {{North, 100, wall, 0, 0, 0, door, 3}, {East, 100, wall, 0, 0, 0, sliver, 1}}});
  const auto both = RunBoth();
  for (SpaceLoadEngine* engine : both->engines()) {
    CCDLSpace& space = Space(*engine, 1);
    const CCWallLoads& row = *space.WallLoads(1);
    EXPECT_EQ(space.LoadDetails().DoorArea(), 63);
    EXPECT_EQ(row.DoorArea(), 48);
    EXPECT_EQ(row.DoorGlassArea(), 15);
    EXPECT_EQ(row.WallArea(), 100 - 63);
    EXPECT_NEAR(row.DoorClgTrans(), 0.4 * 48 * 20, 0.4 * 48 * 20 * 2e-3) << engine->ClassName();
    EXPECT_NEAR(row.DoorHtgTrans(), 0.4 * 48 * 60, 1e-3);
    EXPECT_NEAR(row.DoorGlassHtgTrans(), 0.5 * 15 * 60, 1e-3);
    EXPECT_NEAR(space.HeatingLoads().DoorSens(), 0.4 * 48 * 60 + 0.5 * 15 * 60, 1e-2);
    // The glass part's loads count as door loads.
    EXPECT_NEAR(space.CoolingLoads().DoorSens(), row.DoorClgTrans() + row.DoorGlassClgTrans() + row.DoorGlassSolar(),
                0.1);
    EXPECT_EQ(space.CoolingLoads().GlassSens(), 0);
    EXPECT_EQ(space.CoolingLoads().SolarSens(), 0);

    const CCWallLoads& sliverRow = *space.WallLoads(2);
    EXPECT_FLOAT_EQ(sliverRow.DoorUValue(), 0.4f);
    EXPECT_EQ(sliverRow.DoorArea(), 0);
    EXPECT_EQ(sliverRow.DoorGlassArea(), 0);
    EXPECT_EQ(sliverRow.WallArea(), 100);
  }
}

struct SkylightCase {
  const char* what;
  int16_t roofExposure;
  int16_t slope;
  int16_t wallExposure;  // of the window that the skylight should match
  double tolerance;      // of the daily peak
};

// A skylight on a flat roof is glass facing up: the same glass in a wall row
// of the horizontal exposure loads the same. On a roof tilted 90° the skylight
// is computed from the irradiance on the slope and the glass's properties at
// each hour's angle of incidence, and still matches a window of its exposure.
// The radiant time series class of a space counts skylights as glass against
// its wall area, so both spaces have 15 ft² of glass in 115 ft² of wall.
TEST_F(EnvelopeRun, ASkylightLoadsLikeTheSameGlassInAWallFacingItsWay) {
  const int16_t roof = project.SaveRoof({Insulation}, 0.9f, 0.25f);
  const int16_t glass = project.SaveWindow(5, 3, 0.5f, 0.8f);
  for (const SkylightCase& c : {SkylightCase{"flat", Horizontal, 0, Horizontal, 1e-6},
                                SkylightCase{"vertical", South, 90, South, 2e-3}}) {
    project.zones.clear();
    AddSpace({.walls = {{East, 115, wall}}, .roofs = {{c.roofExposure, 15, roof, c.slope, glass, 1}}});
    AddSpace({.walls = {{East, 100, wall}, {c.wallExposure, 15, wall, glass, 1}}});
    const auto both = RunBoth();
    for (SpaceLoadEngine* engine : both->engines()) {
      const HourlyProfile skylight = July(*engine, 1, &CCComponentLoads::SolarSens);
      const HourlyProfile window = July(*engine, 2, &CCComponentLoads::SolarSens);
      const float peak = *std::max_element(window.begin(), window.end());
      ASSERT_GT(peak, 0);
      for (int16_t h = 0; h < 24; ++h) {
        EXPECT_NEAR(skylight[h], window[h], c.tolerance * peak) << c.what << " " << engine->ClassName() << " " << h;
        EXPECT_NEAR(Cool(*engine, 1, h).SkySens(), Cool(*engine, 2, h).GlassSens(), 1e-3) << c.what << " " << h;
      }
      EXPECT_EQ(Space(*engine, 1).RoofLoads(1)->RoofArea(), 0);  // the skylight fills the row
    }
  }
}

// Two skylights of 4 × 2 ft: 16 ft². Heating through glass is never negative,
// on a slope as on a flat roof, even where the winter design dry-bulb lies
// above the heating set point.
TEST_F(EnvelopeRun, SkylightAreasAndHeatingOnFlatAndSlopedRows) {
  const int16_t roof = project.SaveRoof({Insulation}, 0.9f, 0.25f);
  const int16_t glass = project.SaveWindow(4, 2, 0.6f, 0.7f);
  AddSpace({.roofs = {{Horizontal, 100, roof, 0, glass, 2}, {South, 100, roof, 30, glass, 2}}});
  for (const float winterDB : {10.0f, 80.0f}) {
    project.weather.WinterDB = winterDB;
    CSpaceLoadController tf;
    ASSERT_TRUE(Run(tf));
    CCDLSpace& space = Space(tf, 1);
    for (int16_t row : {1, 2}) {
      const CCRoofLoads& loads = *space.RoofLoads(row);
      EXPECT_EQ(loads.SkyArea(), 16);
      EXPECT_FLOAT_EQ(loads.SkyUValue(), 0.6f);
      EXPECT_FLOAT_EQ(loads.SkySC(), 0.7f);
      EXPECT_EQ(loads.RoofArea(), 84);
      EXPECT_NEAR(loads.SkyHtgTrans(), std::max(70 - winterDB, 0.0f) * 0.6 * 16, 1e-3) << row << " " << winterDB;
    }
    EXPECT_EQ(space.LoadDetails().SkylightArea(), 32);
    EXPECT_GE(space.HeatingLoads().SkySens(), 0);
  }
}

// Sol-air temperature of a roof in the dark: the dry-bulb less the long-wave
// loss to the sky, ΔR/h_o × cos(slope) with ΔR = 20 Btu/h·ft². With the
// Handbook's summer outside film of h_o = 3 Btu/h·ft²·°F that is the familiar
// 7 °F for a horizontal roof (ASHRAE Handbook—Fundamentals, "sol-air
// temperature") and nothing for a vertical one. A massless roof at a steady
// 95 °F conducts U·(t_sa − 75) and both methods pass it on unchanged.
TEST_F(EnvelopeRun, TheLongWaveSkyTermCoolsAFlatRoofAndFadesWithTheSlope) {
  for (DesignDay& day : project.weather.Months) {
    day.DB.Fill(95);
    day.IDN.Fill(0);
    for (int16_t s = 1; s <= 17; ++s) {
      day.ITOT(s).Fill(0);
      day.IDIFF(s).Fill(0);
    }
  }
  const int16_t roof = project.SaveRoof({Insulation}, 0.9f, 1.0f / 3);
  struct Case {
    int16_t exposure, slope;
    double skyLoss;  // °F
  };
  const Case cases[] = {{Horizontal, 0, 20.0 / 3}, {South, 60, 10.0 / 3}, {East, 90, 0}};
  for (const Case& c : cases) AddSpace({.roofs = {{c.exposure, 100, roof, c.slope}}});
  const double u = 1 / (0.68 + 2.0 / 12 / 0.025 + 1.0 / 3);
  const auto both = RunBoth();
  EXPECT_NEAR(cases[0].skyLoss, 7, 0.34);
  for (SpaceLoadEngine* engine : both->engines())
    for (int16_t z = 1; z <= 3; ++z) {
      const double expected = u * 100 * (95 - cases[z - 1].skyLoss - 75);
      for (int16_t h : {0, 14})
        EXPECT_NEAR(Cool(*engine, z, h).RoofSens(), expected, 2e-3 * expected) << engine->ClassName() << " " << z;
    }
}

// A roof tilted 90° is a wall: in the sun of the design day it conducts like a
// wall of the same assembly and exposure. The transfer function method
// converts both alike; the radiant time series treats more of a roof's gain
// as radiant, which moves the load in time but not its daily total.
TEST_F(EnvelopeRun, ARoofTilted90DegreesConductsLikeAWallOfItsExposure) {
  const std::vector<WallLayer> layers{Concrete8, Insulation};
  const int16_t heavyWall = project.SaveWall(layers);
  const int16_t heavyRoof = project.SaveRoof(layers, 0.9f, 0.25f);
  AddSpace({.walls = {{East, 100, heavyWall}}});
  AddSpace({.roofs = {{East, 100, heavyRoof, 90}}});
  const auto both = RunBoth();
  const HourlyProfile wallLoad = July(both->tf, 1, &CCComponentLoads::WallSens);
  const HourlyProfile roofLoad = July(both->tf, 2, &CCComponentLoads::RoofSens);
  for (int h = 0; h < 24; ++h) EXPECT_NEAR(roofLoad[h], wallLoad[h], 2e-3 * std::fabs(wallLoad[h]) + 0.05) << h;
  const double wallDay = DailySum(July(both->rts, 1, &CCComponentLoads::WallSens));
  EXPECT_NEAR(DailySum(July(both->rts, 2, &CCComponentLoads::RoofSens)), wallDay, 2e-3 * wallDay);
  EXPECT_NEAR(DailySum(roofLoad), wallDay, 3e-3 * wallDay);
}

TEST_F(EnvelopeRun, ThePlenumTakesItsShareOfTheRoofLoad) {
  for (DesignDay& day : project.weather.Months) day.DB.Fill(95);
  const int16_t roof = project.SaveRoof({Insulation}, 0.9f, 0.25f);
  AddSpace({.roofs = {{Horizontal, 100, roof}}});
  project.retPlenum.SetRoofGain(25);
  CSpaceLoadControlRTS rts;
  ASSERT_TRUE(Run(rts));
  const double total = Cool(rts, 1, 3).RoofSens() + project.arrays->SysLoads.at(7, 3).PlenumRoofSens;
  EXPECT_GT(total, 0);
  EXPECT_NEAR(Cool(rts, 1, 3).RoofSens(), 0.75 * total, 1e-3);
  EXPECT_NEAR(project.arrays->SysLoads.at(7, 3).PlenumRoofSens, 0.25 * total, 1e-3);
}

// A space's envelope loads are found from its rows' gains summed by the way
// they reach the room, while each row's own loads in the results come from its
// gains alone. Both methods turn gains into loads linearly, so at any hour the
// rows' loads add up to the space's, within single-precision rounding: walls
// of several exposures with the plenum taking a share, windows with and
// without an internal shade or an external one, doors with glass, a flat roof
// with skylights and a sloped one with skylights.
TEST_F(EnvelopeRun, TheRowsOwnLoadsAddUpToTheSpacesEnvelopeLoads) {
  const int16_t clear = project.SaveWindow(5, 4, 0.5f, 0.8f);
  const int16_t blinds = project.SaveWindow(4, 3, 0.45f, 0.6f, true, 1);
  const int16_t door = project.SaveDoor(Door(21, 6));
  VTMShadeObj10::ShadeRecord overhang;
  overhang.OvhgExt = 24;
  overhang.OvhgLHExt = overhang.OvhgRHExt = 12;
  const int16_t shade = project.SaveShade(overhang);
  const int16_t roof = project.SaveRoof({Concrete8, Insulation}, 0.9f, 0.25f);
  AddSpace({.walls = {{North, 120, wall, clear, 2, 0, door, 1},
                      {East, 150, wall, blinds, 3},
                      {South, 200, wall, clear, 2, shade, door, 2},
                      {13, 90, wall, blinds, 1, AlwaysShaded}},
            .roofs = {{Horizontal, 800, roof, 0, blinds, 2}, {South, 300, roof, 30, clear, 2}}});
  project.retPlenum.SetWallGain(20);
  project.retPlenum.SetRoofGain(30);
  const auto near = [](double rows, double space) { return std::fabs(rows - space) <= 1e-6 * std::fabs(space) + 1e-4; };
  for (int16_t h : {3, 10, 15}) {
    ReportAt(h);
    const auto both = RunBoth();
    for (SpaceLoadEngine* engine : both->engines()) {
      CCDLSpace& space = Space(*engine, 1);
      double wall = 0, glass = 0, solar = 0, door = 0, roof = 0, sky = 0;
      for (int16_t i = 1; i <= 4; ++i) {
        const CCWallLoads& row = *space.WallLoads(i);
        wall += row.WallClgTrans();
        glass += row.Window1ClgTrans() + row.Window2ClgTrans();
        solar += row.Window1Solar() + row.Window2Solar();
        door += row.DoorClgTrans() + row.DoorGlassClgTrans() + row.DoorGlassSolar();
      }
      for (int16_t i = 1; i <= 2; ++i) {
        const CCRoofLoads& row = *space.RoofLoads(i);
        roof += row.RoofClgTrans();
        sky += row.SkyClgTrans();
        solar += row.SkySolar();
      }
      const CCComponentLoads& total = space.CoolingLoads();
      const std::string at = std::string(engine->ClassName()) + " hour " + std::to_string(h);
      EXPECT_PRED2(near, wall, total.WallSens()) << at;
      EXPECT_PRED2(near, glass, total.GlassSens()) << at;
      EXPECT_PRED2(near, solar, total.SolarSens()) << at;
      EXPECT_PRED2(near, door, total.DoorSens()) << at;
      EXPECT_PRED2(near, roof, total.RoofSens()) << at;
      EXPECT_PRED2(near, sky, total.SkySens()) << at;
      EXPECT_NE(wall, 0) << at;
      EXPECT_NE(solar, 0) << at;
    }
  }
}

// An element its library refuses as damaged fails the run with the
// library's own error, once: it names the file, the element, the field and
// the value, where a generic "Cannot load ... library." said none of them.
TEST(EnvelopeFaults, AnElementItsLibraryRefusesAsDamagedIsNamedOnce) {
  struct Case {
    const char* what;
    const char* said;
  };
  const Case cases[] = {
      {"wall", "(record 1 of QRD41WAL.DAT) is damaged: its absorptivity is -1"},
      {"roof", "(record 1 of QRD41ROF.DAT) is damaged: its absorptivity is 2"},
      {"window", "(record 1 of QRD41WIN.DAT) is damaged: its overall U-value is -1"},
      {"skylight", "(record 2 of QRD41WIN.DAT) is damaged: its height is -5"},
      {"door", "(record 1 of QRD41DOR.DAT) is damaged: its glass shade coefficient is 1E+09"},
      {"shade", "(record 1 of QRD41SHD.DAT) is damaged: its overhang projection is NAN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string what = c.what;
    EngineProject project;
    for (DesignDay& day : project.weather.Months) day.DB.Fill(95);
    const int16_t wall = project.SaveWall({Insulation}, what == "wall" ? -1.0f : 0.9f);
    const int16_t roof = project.SaveRoof({Insulation}, what == "roof" ? 2.0f : 0.9f, 0.25f);
    const int16_t window = project.SaveWindow(5, 3, what == "window" ? -1.0f : 0.5f);
    const int16_t skylight = project.SaveWindow(what == "skylight" ? -5.0f : 4.0f, 4);
    VTMDoorObj10::DoorRecord door = VTMDoorObj10::DefaultDoorRecord();
    if (what == "door") door.GlassShadeCo = 1e9f;
    VTMShadeObj10::ShadeRecord shade = VTMShadeObj10::DefaultShadeRecord();
    if (what == "shade") shade.OvhgExt = std::numeric_limits<float>::quiet_NaN();
    SpaceSpec spec{.walls = {{South, 100, wall, window, 1, project.SaveShade(shade), project.SaveDoor(door), 1}},
                   .roofs = {{Horizontal, 100, roof, 0, skylight, 1}}};
    project.AddZone({{project.SaveSpace(spec), 1}});
    CSpaceLoadController tf;
    zelkor::test::ErrorLog errors(tf.OnError);
    EXPECT_FALSE(project.Run(tf));
    ASSERT_EQ(errors.entries.size(), 1u);
    EXPECT_EQ(errors.last().error.Number, ElementStore::DamagedRecordError);
    EXPECT_NE(errors.last().error.Description.find(c.said), std::string::npos) << errors.last().error.Description;
  }
}

// An element that its library cannot give reports its own error under its
// own procedure; the run goes on and answers false.
TEST(EnvelopeFaults, AnElementMissingFromItsLibrary) {
  struct Case {
    const char* what;
    int32_t number;
    const char* description;
    const char* procedure;
  };
  const Case cases[] = {
      {"door", ErrCannotLoadDoor, "Cannot laod door library.", "CalcDoorObj()"},
      {"shade", ErrCannotLoadShade, "Cannot load shading library.", "CalcGlassObj()"},
      {"roof", ErrCannotLoadRoof, "Cannot load roof library.", "CalcRoofObj()"},
      {"skylight", ErrCannotLoadSkylight, "Cannot load window library.", "CalcSkylightObj()"},
  };
  for (const Case& c : cases) {
    EngineProject project;
    for (DesignDay& day : project.weather.Months) day.DB.Fill(95);
    const int16_t wall = project.SaveWall({Insulation});
    const int16_t roof = project.SaveRoof({Insulation}, 0.9f, 0.25f);
    const int16_t window = project.SaveWindow(5, 3);
    const std::string what = c.what;
    constexpr int16_t missing = 77;
    SpaceSpec spec{.walls = {{South, 100, wall, window, 1, what == "shade" ? missing : int16_t{0},
                              what == "door" ? missing : int16_t{0}, 1}},
                   .roofs = {{Horizontal, 100, what == "roof" ? missing : roof, 0,
                              what == "skylight" ? missing : window, 1}}};
    project.AddZone({{project.SaveSpace(spec), 1}});
    CSpaceLoadController tf;
    zelkor::test::ErrorLog errors(tf.OnError);
    EXPECT_FALSE(project.Run(tf)) << c.what;
    ASSERT_EQ(errors.entries.size(), 1u) << c.what;
    EXPECT_EQ(errors.last().error.Number, c.number) << c.what;
    EXPECT_EQ(errors.last().error.Description, c.description) << c.what;
    EXPECT_EQ(errors.last().procedure, c.procedure) << c.what;
    // The rest of the space is still computed.
    EXPECT_GT(tf.GetDLZones().Item(1).CoolingLoads(7, 15).WallSens(), 0) << c.what;
  }
}


// A row whose exposure was taken away keeps its area, assembly and windows
// (the spreadsheet leaves them) and is not in use: the space loads as the
// same space without it, by either method, every hour and in heating.
TEST_F(EnvelopeRun, ARowWithoutAnExposureAddsNothingWhateverItStillHolds) {
  const int16_t glass = project.SaveWindow(5, 3, 0.5f, 0.8f);
  const int16_t roof = project.SaveRoof({Insulation}, 0.9f, 1.0f / 3);
  const WallRow south{South, 100, wall, glass, 2};
  AddSpace({.walls = {south, {0, 55, wall, glass, 1}}, .roofs = {{0, 80, roof, 0, glass, 1}}});
  AddSpace({.walls = {south}});
  const auto both = RunBoth();
  for (SpaceLoadEngine* engine : both->engines()) {
    for (auto field : {&CCComponentLoads::TotSens, &CCComponentLoads::WallSens, &CCComponentLoads::RoofSens,
                       &CCComponentLoads::SolarSens, &CCComponentLoads::GlassSens})
      EXPECT_EQ(July(*engine, 1, field), July(*engine, 2, field)) << engine->ClassName();
    CCDLZone &unused = engine->GetDLZones().Item(1), &without = engine->GetDLZones().Item(2);
    EXPECT_EQ(unused.HeatingLoads().TotSens(), without.HeatingLoads().TotSens()) << engine->ClassName();
    EXPECT_EQ(unused.LoadDetails().WallArea(), without.LoadDetails().WallArea());
    EXPECT_EQ(unused.LoadDetails().RoofArea(), 0);
    EXPECT_EQ(unused.LoadDetails().GlassArea(), 30);
  }
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test
