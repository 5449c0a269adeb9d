// The office floor calculated by both methods, end to end: what must hold of
// any sound design calculation of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "DesignDay/OfficeFloor.h"
#include "psychro/MoistAir.h"

namespace VTMDesignLoadObj11::test {
namespace {

class WholeBuilding : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    floor = new OfficeFloor;
    tfm = new OfficeFloor::Calculation(floor->Calculate(TransferFunctionMethod));
    rts = new OfficeFloor::Calculation(floor->Calculate(RadiantTimeSeriesMethod));
  }
  static void TearDownTestSuite() {
    delete tfm;
    delete rts;
    delete floor;
  }
  static OfficeFloor* floor;
  static OfficeFloor::Calculation* tfm;
  static OfficeFloor::Calculation* rts;
};
OfficeFloor* WholeBuilding::floor = nullptr;
OfficeFloor::Calculation* WholeBuilding::tfm = nullptr;
OfficeFloor::Calculation* WholeBuilding::rts = nullptr;

// The largest hourly sum of the zones' sensible loads over the design months, Btu/h.
double PeakZoneSum(CDesignLoad& facade) {
  double peak = 0;
  for (int16_t m = 1; m <= 12; ++m) {
    for (int16_t h = 0; h <= 23; ++h) {
      double sum = 0;
      for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) sum += facade.HLZone(z)->HLZoneClg(m, h)->SensLoad();
      peak = std::max(peak, sum);
    }
  }
  return peak;
}

TEST_F(WholeBuilding, CalculatesSizesAndSavesByBothMethods) {
  for (OfficeFloor::Calculation* c : {tfm, rts}) {
    SCOPED_TRACE(c == tfm ? "transfer function" : "radiant time series");
    for (const auto& e : c->errors->entries)
      ADD_FAILURE() << e.cls << " " << e.procedure << ": " << e.error.Description;
    ASSERT_TRUE(c->succeeded);
    EXPECT_TRUE(c->system->GetAirSystem().Sized());
    EXPECT_EQ(c->system->GetAirSizing().CalcStartMonth(), VTMSystemObj10::Months::January);
    EXPECT_EQ(c->system->GetAirSizing().CalcEndMonth(), VTMSystemObj10::Months::December);
    const SSAirRec ss = c->facade->SSAir().GetStruct();
    for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
      EXPECT_GT(c->system->GetZoneSizing(z)->MaxCFM(), 0) << "zone " << z;
      EXPECT_GT(c->facade->HLZone(z)->HLZoneClg(ss.CoolCoilMonth, ss.CoolCoilHour)->SupplyCFM(), 0) << "zone " << z;
    }

    // Written to the results file and read back into a facade of its own.
    ASSERT_TRUE(c->facade->Save(1));
    CDesignLoad reader;
    reader.SetAirSystem(*c->system);
    floor->Setup(reader);
    ASSERT_TRUE(reader.Load(1));
    EXPECT_EQ(reader.SSAir().CoolCoilTot(), ss.CoolCoilTot);
    EXPECT_EQ(reader.DXXFileHeader().CalculationMethod(), c == tfm ? TransferFunctionMethod : RadiantTimeSeriesMethod);
    EXPECT_EQ(reader.HLZone(3)->HLZoneClg(7, 15)->DB(), c->facade->HLZone(3)->HLZoneClg(7, 15)->DB());
    EXPECT_EQ(reader.TSZone(5)->TerminalSizing().GetStruct().CoolingCoilTot,
              c->facade->TSZone(5)->TerminalSizing().GetStruct().CoolingCoilTot);
  }
}

// The coil removes the zones' sensible loads and also cools the outdoor air
// and takes up the fan heat, so its sensible peak is at least the largest
// hourly sum of the zone loads.
TEST_F(WholeBuilding, CoolingCoilCarriesAtLeastTheZonesSensibleLoads) {
  for (OfficeFloor::Calculation* c : {tfm, rts}) {
    ASSERT_TRUE(c->succeeded);
    const double coilSensible = c->facade->SSAir().CoolCoilSens() / 0.001;
    EXPECT_GE(coilSensible, PeakZoneSum(*c->facade));
  }
}

// The coil's total load is its airflow times the air's enthalpy drop across
// it, the enthalpy taken as the run's air factors take it (Btu/h per CFM:
// 1.08 per °F of dry-bulb and 4746.6 per lb/lb of humidity ratio at sea
// level), each state from the coil's entering and leaving dry-bulb and
// wet-bulb. (The full moist-air enthalpy, with the vapour's own sensible
// heat, comes out some 2 % higher at this coil's states.)
TEST_F(WholeBuilding, CoilLoadIsAirflowTimesEnthalpyDrop) {
  for (OfficeFloor::Calculation* c : {tfm, rts}) {
    ASSERT_TRUE(c->succeeded);
    const SSAirRec ss = c->facade->SSAir().GetStruct();
    const CCWthr& run = c->facade->Weather();
    const double p = floor->weather.DesBaromPress();
    const double wIn = psychro::HumidityRatioFromWetBulb(p, ss.CoolCoilDBIn, ss.CoolCoilWBIn);
    const double wOut = psychro::HumidityRatioFromWetBulb(p, ss.CoolCoilDBOut, ss.CoolCoilWBOut);
    const double sensible = run.RhoCpK() * ss.CoolCoilCFM * (ss.CoolCoilDBIn - ss.CoolCoilDBOut);
    const double latent = run.RhoHfgK() * ss.CoolCoilCFM * (wIn - wOut);
    const double total = ss.CoolCoilTot / 0.001;
    EXPECT_GT(latent, 0);  // the coil dehumidifies at its peak
    EXPECT_NEAR(sensible + latent, total, 0.005 * total);
    EXPECT_NEAR(sensible, ss.CoolCoilSens / 0.001, 0.005 * total);
  }
}

// At the heating design the heating coils (central, preheat, terminal reheat
// and zone units) deliver at least the heat the building loses.
TEST_F(WholeBuilding, HeatingCoilsCoverTheHeatingDesignLoad) {
  for (OfficeFloor::Calculation* c : {tfm, rts}) {
    ASSERT_TRUE(c->succeeded);
    const SystemLoadsRec heating = c->facade->DLAir().SystemHtgLoads().GetStruct();
    const double coils = heating.HeatCoilSens + heating.PreheatSens + heating.TermHtSens + heating.SpaceHtSens;
    const double loss = c->facade->DLAir().HeatingLoads().TotSens();
    EXPECT_GT(loss, 0);
    EXPECT_GE(coils, loss);
  }
}

// A plenum lies between the zones' and the outdoor temperatures; with the fan
// off it keeps the temperature it had. Never a plenum at 0 °F: the warm-up
// days, which analyse the zones alone, leave the plenum where the month
// starts it (a warm-up used to take a new engine's zero outputs as its plenum
// temperature).
TEST_F(WholeBuilding, EveryHoursPlenumLiesWithinThePlenumLimits) {
  for (OfficeFloor::Calculation* c : {tfm, rts}) {
    ASSERT_TRUE(c->succeeded);
    for (int16_t m = 1; m <= 12; ++m) {
      for (int16_t h = 0; h <= 23; ++h) {
        const float plenum = c->facade->SPAir().SPAirClg(m, h)->GetStruct().Plenum.DB;
        EXPECT_GE(plenum, 30) << m << "/" << h;
        EXPECT_LE(plenum, 130) << m << "/" << h;
      }
    }
  }
}

TEST_F(WholeBuilding, BothMethodsAgreeOnTheCoolingCoilPeak) {
  ASSERT_TRUE(tfm->succeeded && rts->succeeded);
  const float a = tfm->facade->SSAir().CoolCoilTot(), b = rts->facade->SSAir().CoolCoilTot();
  EXPECT_NEAR(a, b, 0.1 * std::max(a, b));
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test
