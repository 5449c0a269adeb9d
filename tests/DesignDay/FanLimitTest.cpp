// The office floor's supply fan at its limit: in the hours the zones ask for
// more air than the fan delivers (the VAV system with its fan a tenth below
// the most air its zones took at once, in the summer afternoons; a VVT system
// with central heating and its fan cut to 85 % and 70 % of its size, at the
// heating design), the zones' airflows are cut to the fan's and each zone is
// solved with the air it is given. Every stored zone-hour's extraction is
// then what that air and the zone's terminal deliver, within 1 % of the
// zone's peak, and what the zone's own transfer function gives at its
// temperature.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DesignDay/FloorTest.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/UndersizedFan.h"
#include "DesignDay/ZoneBalance.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSystemObj10::SupplyTerminal_Types;
using VTMSystemObj10::System_Types;

class FanLimit : public ::testing::TestWithParam<int16_t> {};

// How many of the stored hours (the twelve design days' and the heating
// design's) ran the supply fan at its limit.
int HoursAtTheFanLimit(OfficeFloor::Calculation& run) {
  CDesignLoad& r = *run.facade;
  const float fanCFM = run.system->GetAirSizing().SupplyFan1CFM();
  int limited = r.SPAir().SPAirHtg().GetStruct().SupplyFan.CFM >= 0.999f * fanCFM ? 1 : 0;
  for (int16_t m = 1; m <= 12; ++m)
    for (int16_t h = 0; h <= 23; ++h)
      if (r.SPAir().SPAirClg(m, h)->GetStruct().SupplyFan.CFM >= 0.999f * fanCFM) ++limited;
  return limited;
}

TEST_P(FanLimit, VAVZonesStoreWhatTheirCutAirRemoves) {
  OfficeFloor floor;
  UndersizeTheFan(floor, GetParam(), 0.9f);
  OfficeFloor::Calculation run = floor.Calculate(GetParam());
  for (const auto& e : run.errors->entries) ADD_FAILURE() << e.procedure << ": " << e.error.Description;
  ASSERT_TRUE(run.succeeded);
  EXPECT_GT(HoursAtTheFanLimit(run), 0) << "no case: the fan never reached its limit";
  ZoneBalance(*run.facade, *run.system).ExpectEveryHourBalanced();
}

// A VVT system with central heating at its heating design, one steady hour,
// with its fan as sized and cut to 85 % and 70 % of it: the less air, the
// colder each zone. Every zone's steady transfer function is one line, ER =
// Qz + K x (Tref - T), whatever the air: the three (T, ER) points of a zone
// lie on it.
TEST_P(FanLimit, VVTZonesAtTheHeatingDesignFollowTheirSteadyTransferFunction) {
  OfficeFloor floor;
  floor.EditAirSystem([](VTMSystemObj10::CAirSystem& system) {
    system.GetAirSystem().SetSystemType(System_Types::VVT);
    system.GetHeatSys().SetUsed(true);
    for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
      system.GetZoneData(z)->SetTermType(SupplyTerminal_Types::SupplyTermVVT);
      system.GetZoneData(z)->SetReheatCoil(false);
    }
  });
  struct Point {
    double t, er;
  };
  std::vector<std::vector<Point>> zones(OfficeFloor::Zones);
  const auto keep = [&](const OfficeFloor::Calculation& run) {
    for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
      const CCHourlyZone& hour = run.facade->HLZone(z)->HLZoneHtg();
      zones[z - 1].push_back({hour.DB(), hour.ZoneCond()});
    }
  };
  OfficeFloor::Calculation sized = floor.Calculate(GetParam());
  ASSERT_TRUE(sized.succeeded);
  keep(sized);
  const float sizedFan = sized.system->GetAirSizing().SupplyFan1CFM();
  for (float share : {0.85f, 0.7f}) {
    KeepTheSizingWithAFanOf(floor, sized, share * sizedFan);
    OfficeFloor::Calculation run = floor.Calculate(GetParam());
    for (const auto& e : run.errors->entries) ADD_FAILURE() << e.procedure << ": " << e.error.Description;
    ASSERT_TRUE(run.succeeded);
    ASSERT_NEAR(run.facade->SPAir().SPAirHtg().GetStruct().SupplyFan.CFM, share * sizedFan, 0.001 * sizedFan)
        << "no case: the fan is not at its limit";
    keep(run);
    ZoneBalance balance(*run.facade, *run.system);
    for (int16_t z = 1; z <= OfficeFloor::Zones; ++z)
      EXPECT_NEAR(run.facade->HLZone(z)->HLZoneHtg().ZoneCond(), balance.DeliveredAtHeatingDesign(z),
                  0.01 * balance.Peak(z))
          << "zone " << z << " at " << share << " of the fan";
  }
  for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
    const std::vector<Point>& p = zones[z - 1];
    SCOPED_TRACE(testing::Message() << "zone " << z);
    ASSERT_LT(p[1].t, p[0].t - 0.1) << "less air leaves the zone colder";
    ASSERT_LT(p[2].t, p[1].t - 0.1);
    const double slope = (p[1].er - p[0].er) / (p[1].t - p[0].t);
    EXPECT_LT(slope, 0) << "a colder zone loses less heat";
    EXPECT_NEAR(p[2].er, p[0].er + slope * (p[2].t - p[0].t), 0.002 * std::fabs(p[0].er));
  }
}

INSTANTIATE_TEST_SUITE_P(BothMethods, FanLimit, ::testing::Values(TransferFunctionMethod, RadiantTimeSeriesMethod),
                         [](const testing::TestParamInfo<int16_t>& info) { return MethodName(info.param); });

}  // namespace
}  // namespace VTMDesignLoadObj11::test
