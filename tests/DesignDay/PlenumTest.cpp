// The return plenum's heat on the office floor by both methods, as the air
// system form makes a ceiling plenum (70 % of the roofs' heat and 30 % of
// the lights' to the plenum), its fan off through the night, or cycled (its
// air carries the plenum's heat only while it runs):
//
//   - in every stored hour the heat that enters the plenum (the hour's
//     plenum heat of the psychrometric record) is what its air carries to
//     the air handler (RhoCpK × plenum CFM × (plenum − return temperature),
//     the hour's average airflow at the temperatures of the running fan,
//     less the heat of what condenses in it, which its air keeps) and
//     what goes back to the zones it came from (the zones' loads above what
//     the loads gave them, less what condenses in them); the system loads'
//     plenum rows are what the air carries;
//   - over each design day the zones take, with what the plenum's air
//     carried, the heat they take with a ducted return: the same gains reach
//     the same zones, only part of them at once instead of through the room's
//     response, and the repeating day's response gives back over the day all
//     it delays.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "DesignDay/FloorTest.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SettingsSweep.h"
#include "DesignDay/StoredHours.h"
#include "DesignDay/SystemKinds.h"

namespace VTMDesignLoadObj11::test {
namespace {

using S = VTMSystemObj10::System_Types;
using T = VTMSystemObj10::SupplyTerminal_Types;

struct Row {
  const char* name;
  Kind kind;
  // °F: how far the return air the plenum's air was worked out from may lie
  // from the one stored: a tempering system's passes settle its zones'
  // temperature within 0.05 °F.
  double returnSettled = 0;
};

Kind SweepKind(const std::string& name) {
  for (const SweepRow& row : SweepRows())
    if (row.name == name) return row.kind;
  throw std::invalid_argument("no sweep row " + name);
}

Kind FanCycled(Kind kind) {
  kind.fanCycled = true;
  return kind;
}

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows{
      {"SingleZoneCAV", {S::SingleZoneCAV, T::Diffuser, false, true}},
      {"VAV", {S::VAV, T::VAVBoxWithRH, true, false}},
      {"SingleZoneCAVFanCycled", FanCycled({S::SingleZoneCAV, T::Diffuser, false, true})},
      {"VAVFanCycled", FanCycled({S::VAV, T::VAVBoxWithRH, true, false})},
      {"DualDuctVAVFanCycled", FanCycled({S::OneFanDualDuctVAV, T::VAVMixingBox, true, false})},
      // Its zones' call for the fan turns on and off with the heat given back
      // in January at 6 h.
      {"DualDuctVAVFanCycledNoOutdoorAir",
       SweepKind(
           "Type9_Terminal7NoCentralHeatFan80Weight30Economizer0Reclaim2Eff70NoPreheatPrecoolDownstreamNoReturnFan"
           "Control2FanCycledNoOutdoorAirRadiantTimeSeries")},
      {"Tempering", {S::TemperingVentilation, T::Diffuser, false, false}, 0.05},
  };
  return rows;
}

// What one stored cooling hour shows of the plenum's heat, Btu/h.
struct PlenumHour {
  double entering = 0;  // the plenum's heat
  double carried = 0;   // what its air takes up
  double back = 0;      // what the zones take above their own loads
  double rows = 0;      // the system loads' plenum rows
  double zones = 0;     // the zones' loads
  double cfm = 0;       // the plenum's air
};

PlenumHour HourOf(CDesignLoad& results, int16_t m, int16_t h) {
  PlenumHour hour;
  const SysPsychroRec p = results.SPAir().SPAirClg(m, h)->GetStruct();
  hour.entering = p.PlenumSens;
  hour.cfm = p.Plenum.CFM;
  // Its air's heat: what condenses in the plenum warms its air by the latent
  // heat that water gives up, which no plenum surface gave.
  hour.carried = double{results.Weather().RhoCpK()} * p.Plenum.CFM * (double{p.Plenum.DB} - p.Zone.DB) +
                 double{results.Weather().RhoHfgK()} * p.Plenum.CFM * (double{p.Plenum.SH} - p.Zone.SH);
  const SystemLoadsRec loads = results.DLAir().SystemClgLoads(m, h)->GetStruct();
  hour.rows = double{loads.PlenumRoofSens} + loads.PlenumLiteSens + loads.PlenumWallSens;
  for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
    // What condenses in a zone is its sensible heat too, in the same hour (a
    // cycled fan's zones, dried only while it runs, condense on winter
    // mornings).
    const double load =
        double{results.HLZone(z)->HLZoneClg(m, h)->SensLoad()} - results.HLZone(z)->WaterClg(m, h)->Condensate();
    hour.zones += load;
    hour.back += load - results.DLZone(z)->CoolingLoads(m, h).TotSens();
  }
  return hour;
}

class ReturnPlenum : public FloorTest<RowAndMethod> {
 protected:
  OfficeFloor::Calculation Run(Kind kind, bool plenum) {
    const int16_t method = std::get<1>(GetParam());
    kind.plenum = plenum;
    Prepare(*floor, kind, method);
    OfficeFloor::Calculation run = floor->Calculate(method);
    ExpectNoErrors(run);
    return run;
  }
};

TEST_P(ReturnPlenum, TheHeatNoAirCarriesReachesItsZones) {
  const Row& row = Rows()[std::get<0>(GetParam())];
  OfficeFloor::Calculation withPlenum = Run(row.kind, true);
  OfficeFloor::Calculation ducted = Run(row.kind, false);
  ASSERT_TRUE(withPlenum.succeeded && ducted.succeeded);
  const double rhoCpK = withPlenum.facade->Weather().RhoCpK();
  bool fanOff = false;
  for (int16_t m = 1; m <= 12; ++m) {
    double plenumDay = 0, ductedDay = 0, allowedDay = 0;
    for (int16_t h = 0; h <= 23; ++h) {
      const PlenumHour hour = HourOf(*withPlenum.facade, m, h);
      const std::string when = "month " + std::to_string(m) + " hour " + std::to_string(h);
      // The zones' passes settle what they take back within 0.1 % of the
      // plenum's heat; the stored temperatures and airflows are rounded to
      // single precision.
      const double allowed = 0.001 * std::fabs(hour.entering) + 2 + rhoCpK * hour.cfm * row.returnSettled;
      EXPECT_NEAR(hour.carried + hour.back, hour.entering, allowed)
          << when << ": carried " << hour.carried << ", back in the zones " << hour.back;
      EXPECT_NEAR(hour.rows, hour.carried, allowed) << when << ": the plenum rows of the system loads";
      fanOff = fanOff || (hour.entering > 1000 && hour.cfm == 0);
      plenumDay += hour.zones + hour.carried;
      ductedDay += HourOf(*ducted.facade, m, h).zones;
      allowedDay += allowed;
    }
    EXPECT_NEAR(plenumDay, ductedDay, allowedDay + 1e-6 * std::fabs(ductedDay))
        << "month " << m << ": the zones' loads and the plenum's carried heat over the day against a ducted return's";
  }
  EXPECT_TRUE(fanOff) << "hours with the fan off and heat in the plenum";
}

INSTANTIATE_TEST_SUITE_P(DesignDay, ReturnPlenum, EveryRowByBothMethods(Rows().size()),
                         NamedByRowAndMethod([](std::size_t k) { return std::string(Rows()[k].name); }));

// Four-pipe induction units given 1 CFM of primary air a zone and no
// outdoor air: the roof takes more heat from the plenum than so little air
// brings, and the plenum stood at its 30 °F bound between a 56 °F March
// morning and zones at 76 to 81 °F, holding 589 % of saturation. What cools
// a plenum is the air it takes in and the heat its roofs and walls lose to
// the outdoor air: it is no colder than the colder of the two (nor than
// 30 °F), the loss it cannot take stays in the rooms below, and its air
// holds no more than saturation, every stored hour holding the first law.
TEST(PlenumBound, APlenumIsNoColderThanBothTheAirItTakesInAndTheOutdoorAir) {
  OfficeFloor floor;
  Kind kind = Kinds()[KindsWhere([](const Kind& k) { return k.type == S::FourPipeInduction; }).at(0)];
  kind.outdoorAir = OutdoorAir::None;
  kind.plenum = true;
  for (int16_t method : {TransferFunctionMethod, RadiantTimeSeriesMethod}) {
    SCOPED_TRACE(method == TransferFunctionMethod ? "TFM" : "RTS");
    Prepare(floor, kind, method);
    const OfficeFloor::Calculation sized = floor.Calculate(method);
    ASSERT_TRUE(sized.succeeded);
    floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& system) {
      system.GetAirSizing().SetStruct(sized.system->GetAirSizing().GetStruct());
      for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
        VTMSystemObj10::CCZoneSizingData& zone = *system.GetZoneSizing(z);
        zone.SetStruct(sized.system->GetZoneSizing(z)->GetStruct());
        zone.SetMaxCFM(1);
        zone.SetMinCFM(1);
      }
      system.GetAirSizing().SetSource(VTMSystemObj10::SizingSource_Types::UserModified);
      system.GetAirSizing().SetSupplyFan1CFM(OfficeFloor::Zones);
    });
    OfficeFloor::Calculation run = floor.Calculate(method);
    ExpectNoErrors(run);
    ASSERT_TRUE(run.succeeded);
    int bounded = 0;
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t h = 0; h <= 23; ++h) {
        const SysPsychroRec p = run.facade->SPAir().SPAirClg(m, h)->GetStruct();
        if (!(p.Plenum.CFM > 0)) continue;
        const double outdoor = run.facade->Weather().DB(m, h);
        const double coldest = std::max(30.0, std::min<double>(p.Zone.DB, outdoor));
        if (p.Plenum.DB < coldest + 0.01) ++bounded;
        EXPECT_GE(p.Plenum.DB, coldest - 0.01) << "month " << m << " hour " << h << ": zones at " << p.Zone.DB
                                               << " \u00B0F, outdoors " << outdoor;
      }
    EXPECT_GT(bounded, 0) << "no hour the plenum stood at its bound";
    StoredHours(run, kind).ExpectEveryAirStatePossible();
    StoredHours(run, kind).ExpectFirstLaw();
  }
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test
