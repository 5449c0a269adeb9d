// A supply duct that gains 5 % of the system's sensible load, on the decks of
// one-fan and two-fan dual-duct VAV and VVT systems, their hot decks heated
// or not, as the conversions of older projects bring them: 30, 70 and 200
// lb/ft², both methods. The calculation runs; the cooling coil is never asked
// for air colder than its apparatus dew point floor, nor the heating coil for
// air beyond what air can be heated to; and every zone-hour is what its air
// and devices deliver.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "DesignDay/FloorTest.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"
#include "DesignDay/ZoneBalance.h"
#include "airside/AirSide.h"

namespace VTMDesignLoadObj11::test {
namespace {

using S = VTMSystemObj10::System_Types;
using DuctCase = std::tuple<std::size_t, float, int16_t>;  // kind, weight, method

// Heated and unheated decks, VVT zones heated by room heaters too.
std::vector<std::size_t> DeckKinds() {
  return KindsWhere([](const Kind& kind) {
    return (kind.type == S::OneFanDualDuctVAV || kind.type == S::TwoFanDualDuctVAV || kind.type == S::VVT) &&
           kind.fanShare == 1;
  });
}

// The hottest air the tests take a heating coil to make: a hot deck of the
// office floor is heated to 90 °F.
constexpr double HottestHeatedAir = 200;

void ExpectCoilsWithinReach(const SysPsychroRec& air, const std::string& when) {
  if (air.CoolCoil.CFM > 0 && air.CoolCoilSens > 0) {
    EXPECT_GE(air.CoolCoil.DB, airside::ApparatusDewPointFloor - 0.01) << when << ": cooling coil leaving";
  }
  if (air.HeatCoil.CFM > 0) {
    EXPECT_LE(air.HeatCoil.DB, HottestHeatedAir) << when << ": heating coil leaving";
  }
}

class SupplyDuctGain : public FloorTest<DuctCase> {};

TEST_P(SupplyDuctGain, OnDecksAsksNoCoilForAirOutOfReach) {
  const auto [k, weight, method] = GetParam();
  Kind kind = Kinds()[DeckKinds()[k]];
  kind.ductHeatGain = 5;
  kind.weight = weight;
  Prepare(*floor, kind, method);
  OfficeFloor::Calculation run = floor->Calculate(method);
  ExpectNoErrors(run);
  ASSERT_TRUE(run.succeeded);
  for (const DesignWarning& w : run.WarningsOf(WarnCoolingCoilAtFloor)) {
    ASSERT_GE(w.facts.size(), 2u);
    EXPECT_GE(w.facts[1].value, airside::ApparatusDewPointFloor) << w.warning.Description;
  }
  CDesignLoad& r = *run.facade;
  ZoneBalance balance(r, *run.system);
  balance.ExpectEveryHourBalanced();
  if (kind.type == S::VVT) balance.ExpectSupplyAirIsItsParts();
  ExpectCoilsWithinReach(r.SPAir().SPAirHtg().GetStruct(), "at the heating design");
  double ductGain = 0;
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t h = 0; h <= 23; ++h) {
      ExpectCoilsWithinReach(r.SPAir().SPAirClg(m, h)->GetStruct(),
                             "month " + std::to_string(m) + ", hour " + std::to_string(h));
      ductGain = std::max(ductGain, double{r.DLAir().SystemClgLoads(m, h)->DuctHeatSens()});
    }
  EXPECT_GT(ductGain, 0) << "no case: the duct gained no heat";
}

std::string DuctCaseName(const testing::TestParamInfo<DuctCase>& info) {
  const auto [k, weight, method] = info.param;
  return KindName(Kinds()[DeckKinds()[k]]) + "Weight" + std::to_string(static_cast<int>(weight)) + MethodName(method);
}

INSTANTIATE_TEST_SUITE_P(DesignDay, SupplyDuctGain,
                         testing::Combine(testing::Range<std::size_t>(0, DeckKinds().size()),
                                          testing::Values(30.0f, 70.0f, 200.0f),
                                          testing::Values(TransferFunctionMethod, RadiantTimeSeriesMethod)),
                         DuctCaseName);

}  // namespace
}  // namespace VTMDesignLoadObj11::test
