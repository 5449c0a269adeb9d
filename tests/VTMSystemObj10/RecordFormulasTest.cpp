// The air system records' own use of the air-side relations: each takes its
// stored fields, and refuses what the relations cannot take.

#include <gtest/gtest.h>

#include "VTMSystemObj10/InputRecords.h"

namespace VTMSystemObj10 {
namespace {

using U = FanPerfUnits_Types;

TEST(FanPower, RecordsUseTheirOwnFields) {
  CCFanData fan;
  fan.SetPerfUnits(U::TotalStaticPressure);
  fan.SetValue(2.0f);
  // An efficiency of zero must still give a finite power, not a division by zero.
  fan.SetEfficiency(0.f);
  EXPECT_NEAR(fan.FullLoadKW(10000), 234.64, 1e-9);

  CCZoneData zone;
  zone.SetTermFanSpec(U::BrakeHorsepower);
  zone.SetTermFanVal(0.5f);
  zone.SetHeatUnitFanSpec(U::MotorInputKW);
  zone.SetHeatUnitFanVal(0.25f);
  // 0.5 brake horsepower times 0.7457 kW per horsepower is 0.37285; the airflow of 800 plays no
  // part in it.
  EXPECT_NEAR(zone.TermFanKW(800), 0.37285, 1e-9);
  EXPECT_NEAR(zone.HeatUnitFanKW(800), 0.25, 1e-9);
}

TEST(FanPartLoad, PowerAtPartAirflowScalesTheDesignPower) {
  CCFanData fan;
  fan.SetPerfUnits(U::MotorInputKW);
  fan.SetValue(10.f);
  // Point k holds (k - 1) / 10, so the curve runs straight from 0 at point 1 to 1 at point 11.
  for (int16_t k = 1; k <= 11; ++k) fan.SetKWValue(k, (k - 1) / 10.f);
  // 4500 of 10000 is 0.45, halfway between points 5 (0.4) and 6 (0.5), which gives 0.45 * 10 kW =
  // 4.5.
  EXPECT_NEAR(fan.PartLoadKW(10000, 4500), 4.5, 1e-5);
  // Airflow above design is held at full power, not extrapolated to 12.
  EXPECT_NEAR(fan.PartLoadKW(10000, 12000), 10, 1e-9);
  EXPECT_EQ(fan.PartLoadKW(10000, 0.5), 0);  // below 1 cfm: no power
  EXPECT_EQ(fan.PartLoadKW(0.5, 0.5), 0);
}

TEST(CoilBypass, ARecordsFactorOfOneHasNoDewPoint) {
  CCCoilData precool;
  precool.SetSetpoint(55.f);
  precool.SetCoilBypass(0.1f);
  EXPECT_NEAR(precool.ApparatusDewPoint(80), (55 - 0.1f * 80) / (1 - 0.1f), 1e-5);
  // A factor of 1 makes the divisor 1 - factor zero.
  precool.SetCoilBypass(1.f);
  EXPECT_THROW(precool.ApparatusDewPoint(80), vb::Error);

  CCCoolData cool;
  cool.SetCoilBypass(1.f);
  EXPECT_THROW(cool.ApparatusDewPoint(55, 80), vb::Error);
}

TEST(DuctLeakage, TheDuctRecordRefusesWhatCannotLeak) {
  CCSupplyDuct duct;
  duct.SetLeakRate(10);
  EXPECT_NEAR(duct.AirflowBeforeLeakage(1000), 1111.111, 1e-3);
  // The setter takes these values; the calculation throws. 100 percent would divide by zero and
  // 150 would give a negative airflow.
  for (int16_t p : {100, 150, -5}) {
    duct.SetLeakRate(p);
    EXPECT_THROW(duct.AirflowBeforeLeakage(1000), vb::Error) << p;
  }
}

}  // namespace
}  // namespace VTMSystemObj10
