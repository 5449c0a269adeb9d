// The conversions between airflow, temperature and load, and the minimum
// airflow rule, against hand-worked numbers (sensible factor 1.08 Btu/h per
// CFM·°F at sea level).

#include <gtest/gtest.h>

#include "VTMDesignLoadObj11/sizing/CSizingController.h"
#include "support/ErrorLog.h"

namespace VTMDesignLoadObj11 {
namespace {

class Conversions : public ::testing::Test {
 protected:
  Conversions() { sizing.SetBaroPress(14.696f); }
  CSizingController sizing;
  zelkor::test::ErrorLog errors{sizing.OnError};
};

TEST_F(Conversions, SensibleFactorFollowsThePressure) {
  EXPECT_FLOAT_EQ(sizing.RhoCpK(), 1.08f);
  sizing.SetBaroPress(12.228f);  // about 5000 ft
  EXPECT_NEAR(sizing.RhoCpK(), 0.8986, 5e-5);
}

TEST_F(Conversions, AirflowFromLoadNeedsMoreThanAQuarterDegree) {
  struct Case {
    float load, t1, t2, cfm;
  } cases[] = {
      {10800, 75, 55, 500},                     // 10800 / (20 × 1.08)
      {10800, 75, 74.75f, 0},                   // exactly 0.25 °F: no airflow
      {10800, 75, 74.7f, 10800 / (0.3f * 1.08f)},
      {10800, 75, 80, 0},                       // supply warmer than the room cannot cool
      {-12000, 70, 95, 12000 / (25 * 1.08f)},   // heating: supply warmer than the room
  };
  for (const Case& c : cases) EXPECT_NEAR(sizing.fnCFMFromLoad(c.load, c.t1, c.t2), c.cfm, c.cfm * 1e-4 + 1e-4);
  EXPECT_TRUE(errors.empty());
}

TEST_F(Conversions, SupplyTemperatureOnlyWhereThereIsAirflow) {
  EXPECT_NEAR(*sizing.fnTempFromLoad(10800, 500, 75), 55, 1e-4);
  EXPECT_FALSE(sizing.fnTempFromLoad(10800, 0.1f, 75).has_value());
  EXPECT_FALSE(sizing.fnTempFromLoad(10800, 0, 75).has_value());
}

TEST_F(Conversions, LeakageRoundTrips) {
  const float atFan = sizing.fnCFMBeforeLeakage(1000, 5);
  EXPECT_NEAR(atFan, 1052.63, 0.01);
  EXPECT_NEAR(sizing.fnCFMAfterLeakage(atFan, 5), 1000, 1e-3);
  EXPECT_NEAR(sizing.fnLoadFromCFM(500, 70, 55), 8100, 1e-2);
}

TEST_F(Conversions, RatioByZeroIsReportedAndGivesZero) {
  EXPECT_EQ(sizing.fnCFMByRatio(1000, 5, 0), 0);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.last().error.Number, vb::err::DivisionByZero);
  EXPECT_EQ(errors.last().procedure, "fnCFMByRatio()");
  EXPECT_EQ(errors.last().cls, "CSizingController");
  EXPECT_TRUE(sizing.Failed());
}

TEST_F(Conversions, MinimumAirflowByItsBasis) {
  struct Case {
    int16_t term, spec;
    float value, area, people, design, volume, minimum;
  } cases[] = {
      {3, 1, 100, 0, 0, 1000, 0, 100},     // CFM
      {3, 2, 0.4f, 500, 0, 1000, 0, 200},  // CFM/ft²
      {3, 3, 15, 0, 8, 1000, 0, 120},      // CFM/person
      {3, 4, 30, 0, 0, 1000, 0, 300},      // percent of the design airflow, as the zone record stores it
      {3, 5, 4, 0, 0, 1000, 9000, 600},    // air changes per hour
      {3, 9, 4, 0, 0, 1000, 9000, 0},      // no such basis
      {13, 1, 100, 0, 0, 800, 0, 800},     // no such terminal: the design airflow
  };
  for (const Case& c : cases)
    EXPECT_NEAR(sizing.fnMinimumCFM(c.term, c.spec, c.value, c.area, c.people, c.design, c.volume), c.minimum, 1e-3)
        << c.term << "/" << c.spec;
}

TEST_F(Conversions, ZoneLoadCheckRefusesOnlyZero) {
  sizing.CheckZoneLoad(-0.5f);
  EXPECT_TRUE(errors.empty());
  sizing.CheckZoneLoad(0);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.last().error,
            (vb::ErrorInfo{ErrNoDesignLoads, "Airflow sizing cannot be completed: one or more zones have no design loads."}));
  EXPECT_EQ(errors.last().procedure, "CheckZoneLoad()");
}

}  // namespace
}  // namespace VTMDesignLoadObj11
