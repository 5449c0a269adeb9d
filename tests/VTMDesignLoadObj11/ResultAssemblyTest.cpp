// How a calculation finishes its results: the design wet-bulbs with their
// substitutes, the zone loads lowered for diversity, and the space summaries
// handed to the tree.

#include "VTMDesignLoadObj11/loads/ResultAssembly.h"

#include <gtest/gtest.h>

#include <vector>

#include "VTMDesignLoadObj11/results/DesignLoadFile.h"
#include "psychro/MoistAir.h"

namespace {

using namespace VTMDesignLoadObj11;

constexpr float P0 = 14.696f;

// The humidity ratio that air at `rh` percent and 90 °F has at 14.696 psia,
// from the saturation pressure of ASHRAE Handbook—Fundamentals (2017), ch. 1,
// Table 3: 0.699038 psia at 90 °F.
double HumidityRatioAt90F(double rh) {
  const double pw = rh / 100.0 * 0.699038;
  return 0.621945 * pw / (14.696 - pw);
}

TEST(DesignWetBulb, ValidHourKeepsItsWetBulb) {
  const psychro::PsychroCalc calc;
  const double w = psychro::HumidityRatioFromWetBulb(P0, 90, 75);
  EXPECT_NEAR(DesignWetBulb(calc, P0, 90, static_cast<float>(w)), 75.0f, 0.01f);
}

// A humidity ratio no air at the design dry-bulb can have is replaced by the
// one at 5 % (too dry) or 99 % (too moist) relative humidity, and the stored
// wet-bulb is that air's.
TEST(DesignWetBulb, ImpossibleHumidityTakesTheSubstitute) {
  const psychro::PsychroCalc calc;
  const struct {
    const char* what;
    float humidityRatio;
    double substituteRH;
  } cases[] = {
      {"below dry air", -0.001f, 5},
      {"above saturation", 0.05f, 99},
  };
  for (const auto& c : cases) {
    const float wetBulb = DesignWetBulb(calc, P0, 90, c.humidityRatio);
    const double expected = HumidityRatioAt90F(c.substituteRH);
    EXPECT_NEAR(psychro::HumidityRatioFromWetBulb(P0, 90, wetBulb) / expected, 1.0, 0.002) << c.what;
    EXPECT_LT(wetBulb, 90.0f) << c.what;
  }
  EXPECT_GT(DesignWetBulb(calc, P0, 90, 0.05f), 89.5f);  // nearly saturated
}

struct DiversityCase {
  float factor;
  float expected;
};

// Diversity lowers the zone's hourly sensible load by (1 - factor) of its
// people and lighting loads, in every month and hour, and only below 0.995.
TEST(AdjustZoneSensForDiversity, LowersPeopleAndLightingShare) {
  const DiversityCase cases[] = {
      {0.8f, 9400.0f},  // 10000 - 0.2 × (500 + 1500 + 1000)
      {0.9949f, 9984.7f},  // 10000 - 0.0051 × 3000
      {0.995f, 10000.0f},
      {1.0f, 10000.0f},
  };
  for (const auto& c : cases) {
    CCDLZone design;
    CCHLZone hourly;
    for (int16_t m = 1; m <= 12; ++m) {
      for (int16_t h = 0; h <= 23; ++h) {
        design.CoolingLoads(m, h).SetPeopleSens(1000);
        design.CoolingLoads(m, h).SetTaskLiteSens(500);
        design.CoolingLoads(m, h).SetOverLiteSens(1500);
        design.CoolingLoads(m, h).SetMiscSens(4000);  // not diversified
        hourly.HLZoneClg(m, h)->SetSensLoad(10000);
      }
    }
    AdjustZoneSensForDiversity(c.factor, design, hourly);
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t h = 0; h <= 23; ++h)
        ASSERT_NEAR(hourly.HLZoneClg(m, h)->SensLoad(), c.expected, 0.01f) << c.factor << " at " << m << "/" << h;
    EXPECT_EQ(hourly.HLZoneHtg().SensLoad(), 0.0f);  // the heating design is not diversified
  }
}

TEST(AdjustZoneSensForDiversity, UsesEachHoursOwnComponents) {
  CCDLZone design;
  CCHLZone hourly;
  design.CoolingLoads(7, 15).SetPeopleSens(2000);
  hourly.HLZoneClg(7, 15)->SetSensLoad(8000);
  hourly.HLZoneClg(7, 16)->SetSensLoad(8000);
  AdjustZoneSensForDiversity(0.5f, design, hourly);
  EXPECT_EQ(hourly.HLZoneClg(7, 15)->SensLoad(), 7000.0f);
  EXPECT_EQ(hourly.HLZoneClg(7, 16)->SensLoad(), 8000.0f);
}

OneBasedArray<SpaceSummaryRec> Summaries(int count) {
  OneBasedArray<SpaceSummaryRec> records(count);
  for (int k = 1; k <= count; ++k) records(k).Multiplier = static_cast<int16_t>(k);
  return records;
}

// The summaries are numbered over the air system; a zone without spaces
// takes none.
TEST(AssignSpcDesign, SummariesGoToTheirZonesSpaces) {
  const std::vector<int16_t> shape{2, 0, 3};
  DesignLoadResults tree;
  tree.BuildZones(shape);
  AssignSpcDesign(tree.DLZones(), shape, Summaries(5));

  const struct {
    int zone, space, k;
  } expected[] = {{1, 1, 1}, {1, 2, 2}, {3, 1, 3}, {3, 2, 4}, {3, 3, 5}};
  for (const auto& e : expected)
    EXPECT_EQ(tree.DLZones().Item(e.zone).DLSpace(static_cast<int16_t>(e.space))->Space().Multiplier(), e.k)
        << "zone " << e.zone << " space " << e.space;
}

TEST(AssignSpcDesign, MissingSummaryStopsWithSubscriptOutOfRange) {
  const std::vector<int16_t> shape{2, 2};
  DesignLoadResults tree;
  tree.BuildZones(shape);
  try {
    AssignSpcDesign(tree.DLZones(), shape, Summaries(3));
    ADD_FAILURE() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::SubscriptOutOfRange);
  }
  EXPECT_EQ(tree.DLZones().Item(2).DLSpace(1)->Space().Multiplier(), 3);  // assigned before the gap
  EXPECT_EQ(tree.DLZones().Item(2).DLSpace(2)->Space().Multiplier(), 0);
}

}  // namespace
