// The shared engineering formulas against their defining relations:
// 1 hp = 0.7457 kW; 1 GPM of water carries 62.3 x 60 / 7.48 = 499.7 Btu/h
// per °F; fan power = static pressure x airflow / (6356 x efficiency) hp.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "VTMDesignLoadObj11/kernels/EngineeringHelpers.h"

namespace {

using namespace VTMDesignLoadObj11;
using namespace VTMDesignLoadObj11::DLCommonMethods;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(EngineeringHelpers, FanPower) {
  EXPECT_FLOAT_EQ(fnFanMotorBHP(0.7457f), 1.0f);
  EXPECT_EQ(fnFanMotorBHP(0.0f), 0.0f);
  EXPECT_EQ(fnFanMotorBHP(std::numeric_limits<float>::infinity()), 0.0f);

  EXPECT_EQ(fnFanStatic(1, 2.5f), 2.5f);
  EXPECT_EQ(fnFanStatic(0, 2.5f), -1.0f);
  EXPECT_EQ(fnFanStatic(2, 2.5f), -1.0f);

  const struct {
    int32_t units;
    float value, efficiency, cfm, kw;
  } cases[] = {
      {1, 2.0f, 0.5f, 1000.0f, 0.46928f},   // 2 in. wg x 1000 CFM / (6356 x 0.5) hp
      {1, 2.0f, 0.0f, 1000.0f, 23.464f},    // no efficiency: 0.01 in its place
      {1, 2.0f, -0.5f, 1000.0f, 23.464f},
      {1, 2.0f, NaN, 1000.0f, 23.464f},
      {0, 10.0f, 0.5f, 1000.0f, 7.457f},    // brake horsepower
      {2, 15.0f, 0.5f, 1000.0f, 15.0f},     // motor kW as entered
      {3, 15.0f, 0.5f, 1000.0f, 0.0f},      // unknown unit
      {1, 3e38f, 0.01f, 3e38f, 0.0f},       // overflow
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(fnFanMotorKW(c.units, c.value, c.efficiency, c.cfm), c.kw)
        << "unit " << c.units << " value " << c.value << " efficiency " << c.efficiency;
}

TEST(EngineeringHelpers, WaterFlow) {
  EXPECT_NEAR(fnWaterGPM(499.7f, 1.0f), 1.0f, 1e-4f);
  EXPECT_NEAR(fnWaterGPM(-499.7f, 1.0f), -1.0f, 1e-4f);
  EXPECT_NEAR(fnWaterGPM(240000.0f, 10.0f), 48.03f, 0.01f);  // 20 tons at a 10 °F rise
  EXPECT_EQ(fnWaterGPM(1000.0f, 0.0f), 0.0f);
  EXPECT_EQ(fnWaterGPM(1000.0f, -10.0f), 0.0f);
  EXPECT_EQ(fnWaterGPM(1000.0f, NaN), 0.0f);
  EXPECT_EQ(fnWaterGPM(3e38f, 1e-30f), -999.0f);
}

TEST(EngineeringHelpers, MaxPeople) {
  vb::Array2<ComponentLoadsRec, 1, 12, 0, 23> loads;
  EXPECT_EQ(fnMaxPeople(loads), 0.0f);
  loads.at(3, 4).TotPeople = -5.0f;
  EXPECT_EQ(fnMaxPeople(loads), 0.0f);
  loads.at(9, 17).TotPeople = 37.5f;
  loads.at(12, 23).TotPeople = 20.0f;
  loads.at(1, 0).TotPeople = NaN;
  EXPECT_EQ(fnMaxPeople(loads), 37.5f);
}

TEST(EngineeringHelpers, SpaceRefNumCountsSpacesOfTheZonesBefore) {
  const std::vector<int16_t> spaces{3, 4, 5};
  const struct {
    int16_t zone, space, number;
  } cases[] = {
      {1, 7, 7},  {0, 2, 2},   {2, 1, 4},   {3, 2, 9}, {3, 5, 12},  // zone 3 space 5: the air system's count
      {4, 1, 13},                                                   // zone 4 itself is never looked up
      {5, 1, -999},                                                 // zone 4 is missing
      {-32768, 1, -999},                                            // zone - 1 overflows
  };
  for (const auto& c : cases) EXPECT_EQ(fnSpaceRefNum(c.zone, c.space, spaces), c.number) << c.zone << "/" << c.space;
  EXPECT_EQ(fnSpaceRefNum(3, 1, std::vector<int16_t>{32000, 1000}), -999);  // 16-bit sum overflows
}

}  // namespace
