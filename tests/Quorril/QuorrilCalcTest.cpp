// The solar engine's operations as the weather library and the load engine
// call them.

#include "Quorril/QuorrilCalc.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "Quorril/SolarError.h"
#include "Quorril/SolarPosition.h"

namespace {

using namespace Quorril;

constexpr float kRad = static_cast<float>(std::numbers::pi / 180.0);

struct DesignMonth {
  HourArray directNormal, altitude, azimuth, hourAngle;
  HourSurfaceArray diffuse, total, beamAbsorbed, beamTransmitted;
  float declination = 0;
};

// A month's design day at a site on its time-zone meridian.
std::unique_ptr<DesignMonth> Calculate(const QuorrilCalc& calc, int16_t month, float latitude, bool saving = false,
                                       int16_t first = 0, int16_t last = 0) {
  auto m = std::make_unique<DesignMonth>();
  calc.CalcDesignMonthSolar(month, latitude, 90, 90, saving, first, last, 1.0f, 0.2f, m->directNormal, m->diffuse,
                            m->total, m->beamAbsorbed, m->beamTransmitted, m->altitude, m->azimuth, m->hourAngle,
                            m->declination);
  return m;
}

TEST(QuorrilCalc, DesignDayAtNoonMatchesTheClearSkyTable) {
  const QuorrilCalc calc;
  const auto july = Calculate(calc, 7, 40);
  // Hour 13 is 12:00; the handbook's July 21 noon at 40 deg N: 276 Btu/(h ft2).
  EXPECT_NEAR(july->directNormal(13) / 276.0, 1, 0.03);
  EXPECT_NEAR(july->declination / kRad, 20.4, 0.1);
  // On the horizontal: beam plus sky diffuse, no ground in view.
  EXPECT_NEAR(july->total(13, 17), july->directNormal(13) * std::sin(july->altitude(13)) + july->diffuse(13, 17),
              0.01);
  // The reference glass passes less than the beam reaching the surface.
  for (int s = 1; s <= 17; ++s)
    EXPECT_LE(july->beamTransmitted(13, s) + july->beamAbsorbed(13, s), july->total(13, s) - july->diffuse(13, s) + 0.01f)
        << s;
}

TEST(QuorrilCalc, DesignDayFollowsTheSun) {
  const QuorrilCalc calc;
  const auto june = Calculate(calc, 6, 40);
  for (int h : {1, 3, 23}) {  // night
    EXPECT_LT(june->altitude(h), 0);
    EXPECT_EQ(june->directNormal(h), 0);
    EXPECT_EQ(june->total(h, 9), 0);
  }
  // The east wall (5) takes the morning beam, the west wall (13) the afternoon's.
  EXPECT_GT(june->beamTransmitted(9, 5), 0);
  EXPECT_EQ(june->beamTransmitted(17, 5), 0);
  EXPECT_GT(june->beamTransmitted(17, 13), 0);
  EXPECT_GT(june->azimuth(9), 0);
  EXPECT_LT(june->azimuth(17), 0);
  // South of the tropic in winter the noon sun shines on the north wall (1).
  const auto southern = Calculate(calc, 6, -34);
  EXPECT_GT(southern->beamTransmitted(13, 1), 0);
  EXPECT_EQ(southern->beamTransmitted(13, 9), 0);
}

TEST(QuorrilCalc, DaylightSavingMovesTheSunByOneClockHour) {
  const QuorrilCalc calc;
  const auto standard = Calculate(calc, 7, 40);
  const auto saving = Calculate(calc, 7, 40, true, 100, 300);
  for (int h = 2; h <= 24; ++h) {
    EXPECT_EQ(saving->altitude(h), standard->altitude(h - 1)) << h;
    EXPECT_EQ(saving->beamTransmitted(h, 5), standard->beamTransmitted(h - 1, 5)) << h;
  }
  // A month outside the period keeps standard time.
  EXPECT_EQ(Calculate(calc, 1, 40, true, 100, 300)->altitude(13), Calculate(calc, 1, 40)->altitude(13));
}

// The hourly-weather path, step by step, gives what the design day stores
// for the same sun, surface and radiation.
TEST(QuorrilCalc, StepByStepOperationsAgreeWithTheDesignDay) {
  const QuorrilCalc calc;
  const auto july = Calculate(calc, 7, 40);
  const int h = 11;
  const float y = std::cos(july->altitude(h)), z = std::sin(july->altitude(h));
  const float diffuseHorizontal = july->diffuse(h, 17);
  for (int s : {1, 5, 9, 14, 17}) {
    const bool vertical = s < 17;
    const float cosTilt = vertical ? 0.0f : 1.0f, sinTilt = vertical ? 1.0f : 0.0f;
    const float surfaceAzimuth = vertical ? (180.0f - 22.5f * (s - 1)) * kRad : 0.0f;
    float cosG, g, cosIncidence, sky, ground, u, diffuse, total, absorbed, transmitted;
    calc.SurfaceSolarAzimuth(july->azimuth(h), surfaceAzimuth, cosG, g);
    calc.IncidenceCosine(y, z, cosTilt, sinTilt, g, cosIncidence);
    calc.SkyFactor(cosTilt, sky);
    calc.GroundFactor(cosTilt, ground);
    calc.SurfaceRadiation(z, cosTilt, cosIncidence, july->directNormal(h), diffuseHorizontal, 0.2f, sky, ground, u,
                          diffuse, total);
    calc.RefGlassFactors(absorbed, transmitted, cosIncidence, diffuse, u);
    EXPECT_NEAR(diffuse, july->diffuse(h, s), 0.01) << s;
    EXPECT_NEAR(total, july->total(h, s), 0.01) << s;
    EXPECT_NEAR(transmitted, july->beamTransmitted(h, s), 0.01) << s;
    EXPECT_NEAR(absorbed, july->beamAbsorbed(h, s), 0.01) << s;
  }
}

// The load engine's tilted roofs: its three operations agree with the
// weather's own vertical and horizontal surfaces.
TEST(QuorrilCalc, TiltedSurfaceFactorsMatchTheWeatherSurfaces) {
  const QuorrilCalc calc;
  const float altitude = 50 * kRad;
  float cosIncidence, factor;
  calc.CosIncidence(std::cos(altitude), std::sin(altitude), 1, 0, 0.3f, cosIncidence);
  EXPECT_FLOAT_EQ(cosIncidence, std::sin(altitude));  // horizontal
  calc.CosIncidence(std::cos(altitude), std::sin(altitude), 0, 1, 1, cosIncidence);
  EXPECT_FLOAT_EQ(cosIncidence, std::cos(altitude));  // vertical, facing the sun
  calc.SkyDiffuseFactor(0.4f, 0, factor);
  EXPECT_FLOAT_EQ(factor, 1);
  calc.GroundReflectFactor(1, factor);
  EXPECT_FLOAT_EQ(factor, 0);
  calc.GroundReflectFactor(0, factor);
  EXPECT_FLOAT_EQ(factor, 0.5f);
  // Vertical: the sky diffuse the design day puts on a wall.
  float sky, u, diffuse, total;
  calc.SkyFactor(0, sky);
  calc.SurfaceRadiation(0.5f, 0, 0.4f, 0, 100, 0, sky, 0.5f, u, diffuse, total);
  calc.SkyDiffuseFactor(0.4f, std::numbers::pi_v<float> / 2, factor);
  EXPECT_NEAR(factor * 100, diffuse, 1e-3);
}

TEST(QuorrilCalc, CalendarAndExtraterrestrialOperations) {
  const QuorrilCalc calc;
  int16_t day = 0;
  calc.DayOfYear(3, 1, day);
  EXPECT_EQ(day, 60);
  calc.DesignDayOfYear(7, day);
  EXPECT_EQ(day, 202);
  float declination, a, b, daily;
  calc.SolarDay(declination, a, b, 105);
  EXPECT_FLOAT_EQ(a, std::cos(declination));
  EXPECT_FLOAT_EQ(b, std::sin(declination));
  calc.ExtraterrestrialDaily(105, 43, 9.41f * kRad, daily);
  EXPECT_NEAR(daily, 2976, 2976 * 0.005);  // Duffie and Beckman, Example 1.10.1
}

TEST(QuorrilCalc, BadInputRaisesOnErrorThenFails) {
  QuorrilCalc calc;
  std::vector<std::string> reported;
  auto connection = calc.OnError.Connect(
      [&](const vb::ErrorInfo& e, std::string_view library, std::string_view cls, std::string_view procedure) {
        EXPECT_EQ(library, "Quorril");
        EXPECT_EQ(cls, "QuorrilCalc");
        EXPECT_GT(e.Number, vb::vbObjectError);
        reported.emplace_back(procedure);
      });
  int16_t day = -1;
  float out = -1, a, b, c;
  const float nan = std::nanf("");
  struct Case { const char* procedure; int32_t failure; std::function<void()> call; };
  const Case cases[] = {
      {"DayOfYear()", code::DayOutOfRange, [&] { calc.DayOfYear(2, 29, day); }},
      {"DesignDayOfYear()", code::MonthOutOfRange, [&] { calc.DesignDayOfYear(13, day); }},
      {"SolarDay()", code::DayOfYearOutOfRange, [&] { calc.SolarDay(out, a, b, 366); }},
      {"SolarTime()", code::LongitudeOutOfRange, [&] { calc.SolarTime(10, 1, 1, 0, 12, 90, 200, out); }},
      {"SolarTime()", code::DayOfYearOutOfRange, [&] { calc.SolarTime(10, 0, 0, 1, 12, 90, 90, out); }},
      {"HourAngle()", code::NotANumber, [&] { calc.HourAngle(nan, out, c); }},
      {"SunAltitude()", code::CosineOutOfRange, [&] { calc.SunAltitude(1.5f, 0, 1, 0, 1, out, a, b); }},
      {"SunAzimuth()", code::LatitudeOutOfRange, [&] { calc.SunAzimuth(95, 0, 1, 0, 1, 0, 0, 0, out); }},
      {"IncidenceCosine()", code::NotANumber, [&] { calc.IncidenceCosine(1, 0, 0, 1, nan, out); }},
      {"SurfaceRadiation()", code::ReflectanceOutOfRange,
       [&] { calc.SurfaceRadiation(0.5f, 0, 0.5f, 100, 20, 1.5f, 1, 0.5f, out, a, b); }},
      {"ExtraterrestrialDaily()", code::LatitudeOutOfRange, [&] { calc.ExtraterrestrialDaily(10, -91, 0, out); }},
      {"CosIncidence()", code::CosineOutOfRange, [&] { calc.CosIncidence(1, 0, 1, 0, 2, out); }},
  };
  for (const auto& k : cases) {
    try {
      k.call();
      ADD_FAILURE() << k.procedure << " did not fail";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), vb::vbObjectError + k.failure) << k.procedure;
    }
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), k.procedure);
  }
  EXPECT_EQ(reported.size(), std::size(cases));
  EXPECT_EQ(day, -1);  // outputs untouched
  EXPECT_EQ(out, -1);
}

TEST(QuorrilCalc, DesignMonthRejectsBadInputBeforeWritingAnything) {
  QuorrilCalc calc;
  DesignMonth m;
  m.directNormal.Fill(7);
  m.total.Fill(7);
  int reports = 0;
  auto connection = calc.OnError.Connect([&](auto&&...) { ++reports; });
  const auto run = [&](int16_t month, float latitude, bool saving, int16_t first, float clearness, float reflectance) {
    calc.CalcDesignMonthSolar(month, latitude, 90, 90, saving, first, 200, clearness, reflectance, m.directNormal,
                              m.diffuse, m.total, m.beamAbsorbed, m.beamTransmitted, m.altitude, m.azimuth,
                              m.hourAngle, m.declination);
  };
  EXPECT_THROW(run(13, 40, false, 0, 1, 0.2f), vb::Error);
  EXPECT_THROW(run(7, 91, false, 0, 1, 0.2f), vb::Error);
  EXPECT_THROW(run(7, 40, true, 0, 1, 0.2f), vb::Error);  // saving period without its first day
  EXPECT_THROW(run(7, 40, false, 0, 0, 0.2f), vb::Error);
  EXPECT_THROW(run(7, 40, false, 0, 1, -0.1f), vb::Error);
  EXPECT_EQ(reports, 5);
  EXPECT_EQ(m.directNormal(13), 7);
  EXPECT_EQ(m.total(13, 17), 7);
  EXPECT_NO_THROW(run(7, 40, false, 0, 1, 0.2f));  // no saving period: its days are not read
}

// The sun's direction (east, north, up) at an instant, from NOAA's general
// solar position equations (the fractional year's declination and equation
// of time; NOAA Global Monitoring Division, "General Solar Position
// Calculations"), for a site at `latitude` and `eastLongitude` (degrees), on
// day `dayOfYear` of a 365-day year at `universalHours` (negative: the day before).
std::array<double, 3> NoaaSun(double latitude, double eastLongitude, int dayOfYear, double universalHours) {
  while (universalHours < 0) universalHours += 24, --dayOfYear;
  while (universalHours >= 24) universalHours -= 24, ++dayOfYear;
  const double g = 2 * std::numbers::pi / 365 * (dayOfYear - 1 + (universalHours - 12) / 24);
  const double eqtime = 229.18 * (0.000075 + 0.001868 * std::cos(g) - 0.032077 * std::sin(g) -
                                  0.014615 * std::cos(2 * g) - 0.040849 * std::sin(2 * g));  // minutes
  const double decl = 0.006918 - 0.399912 * std::cos(g) + 0.070257 * std::sin(g) - 0.006758 * std::cos(2 * g) +
                      0.000907 * std::sin(2 * g) - 0.002697 * std::cos(3 * g) + 0.00148 * std::sin(3 * g);
  const double trueSolarMinutes = universalHours * 60 + eqtime + 4 * eastLongitude;
  const double ha = (trueSolarMinutes / 4 - 180) * std::numbers::pi / 180;
  const double lat = latitude * std::numbers::pi / 180;
  return {-std::cos(decl) * std::sin(ha),
          std::sin(decl) * std::cos(lat) - std::cos(decl) * std::sin(lat) * std::cos(ha),
          std::sin(decl) * std::sin(lat) + std::cos(decl) * std::cos(lat) * std::cos(ha)};
}

// Fault mended: a site whose time zone's meridian lies across the date line
// from its longitude (Apia, 171.78° W on UTC+13: 366.8° apart) got hour
// angles of -9.6 rad, outside the stored -2π to 2π, and could not be saved.
// The hour angle is taken over a whole day, within a half turn of solar
// noon, and the sun of every design day's clock hour stands where NOAA's
// equations put it, within a degree; so too across the line the other way
// (Eareckson, 174.1° E on UTC-10) and at a site on its meridian.
TEST(QuorrilCalc, TheDesignDaysSunAcrossTheDateLineIsWithinADegreeOfNoaas) {
  struct Site {
    const char* name;
    float latitude, westLongitude, meridian;
  };
  const Site sites[] = {{"Apia", -13.8f, 171.78f, -195},
                        {"Eareckson", 52.72f, -174.1f, 150},
                        {"Chatham Islands", -43.95f, 176.57f, -191.25f},
                        {"Chicago", 41.99f, 87.91f, 90}};
  const QuorrilCalc calc;
  for (const Site& site : sites) {
    for (int16_t month = 1; month <= 12; ++month) {
      SCOPED_TRACE(std::string(site.name) + " month " + std::to_string(month));
      DesignMonth m;
      calc.CalcDesignMonthSolar(month, site.latitude, site.meridian, site.westLongitude, false, 0, 0, 1.0f, 0.2f,
                                m.directNormal, m.diffuse, m.total, m.beamAbsorbed, m.beamTransmitted, m.altitude,
                                m.azimuth, m.hourAngle, m.declination);
      const int day = DayOfYear(month, 21);
      for (int h = 1; h <= 24; ++h) {
        EXPECT_LE(std::fabs(m.hourAngle(h)), std::numbers::pi_v<float>) << "hour " << h;
        // Hour h is the clock's h - 1, standard time; west-positive meridians lag Greenwich.
        const std::array<double, 3> sun =
            NoaaSun(site.latitude, -site.westLongitude, day, h - 1 + site.meridian / 15.0);
        const double alt = m.altitude(h), azi = m.azimuth(h);  // azimuth from south, east positive
        const std::array<double, 3> engine{std::cos(alt) * std::sin(azi), -std::cos(alt) * std::cos(azi),
                                           std::sin(alt)};
        const double dot = sun[0] * engine[0] + sun[1] * engine[1] + sun[2] * engine[2];
        EXPECT_LT(std::acos(std::fmin(1.0, dot)) / kRad, 1.0) << "hour " << h;
        // The hour angle is the sun's: west of the meridian after noon.
        EXPECT_NEAR(std::sin(m.hourAngle(h)) * std::cos(m.declination), -sun[0], 0.02) << "hour " << h;
      }
    }
  }
}

}  // namespace
