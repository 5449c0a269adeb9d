// The zones' CO2 over the design days, by the one balance for every type:
// an air system that takes in no outdoor air holds a steady CO2 level only where infiltration carries off
// what its occupants give off. Where nothing dilutes it the engineer is told
// once, with the system's name, instead of being told on every run that the
// CO2 levels did not settle within their passes.

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "DesignDay/FloorTest.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"
#include "Simrel/PassLimits.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSystemObj10::System_Types;

struct Case {
  const char* name;
  System_Types type;
  bool sealed;  // no infiltration
  bool stored = true;  // convective units store no CO2 levels
};
const Case cases[] = {
    {"VAVInfiltrated", System_Types::VAV, false},
    {"VAVSealed", System_Types::VAV, true},
    {"SingleZoneSealed", System_Types::SingleZoneCAV, true},
    {"OneFanDualDuctSealed", System_Types::OneFanDualDuctVAV, true},
    // A zone unit recirculates its own zone's air, and convective units move
    // none: only outdoor air and infiltration dilute their zones too.
    {"FanCoilsInfiltrated", System_Types::FourPipeFanCoil, false},
    {"FanCoilsSealed", System_Types::FourPipeFanCoil, true},
    {"HeatPumpsSealed", System_Types::WaterSourceHeatPump, true},
    {"ConvectiveInfiltrated", System_Types::ConvectiveCoolingHeating, false, false},
    {"ConvectiveSealed", System_Types::ConvectiveCoolingHeating, true, false},
};

class CO2Levels : public FloorTest<std::size_t> {
 protected:
  void TearDown() override {
    delete floor;
    floor = new OfficeFloor;
  }
};

TEST_P(CO2Levels, WithoutOutdoorAirOnlyInfiltrationDilutesThemAndNothingDilutingIsSaidOnce) {
  const Case& c = cases[GetParam()];
  if (c.sealed)
    for (std::size_t k = 0; k < floor->spaces.size(); ++k)
      floor->EditSpace(k, [&](VTMSpaceObj10::CSpace& s) {
        s.GetInfiltration().SetCoolCFM(0);
        s.GetInfiltration().SetHeatCFM(0);
      });
  Kind kind = Kinds()[KindsWhere([&](const Kind& k) { return k.type == c.type; }).at(0)];
  kind.outdoorAir = OutdoorAir::None;
  Prepare(*floor, kind, TransferFunctionMethod);
  OfficeFloor::Calculation run = floor->Calculate(TransferFunctionMethod);
  ExpectNoErrors(run);
  ASSERT_TRUE(run.succeeded);

  for (const DesignWarning& w : run.WarningsOf(WarnPassesRanOut))
    EXPECT_NE(static_cast<Simrel::PassLoop>(w.facts.at(0).value), Simrel::PassLoop::CO2Levels)
        << w.warning.Description;
  const std::vector<DesignWarning> undiluted = run.WarningsOf(WarnCO2Undiluted);
  // The office's occupants at 15 h give off CO2 every stored day.
  const double occupied = run.facade->HLZone(1)->HLZoneClg(7, 15)->CO2Level();
  if (!c.sealed) {
    EXPECT_TRUE(undiluted.empty());
    if (c.stored) {
      EXPECT_GT(occupied, 400) << "infiltration holds a steady level above the outdoor air's";
    }
    return;
  }
  ASSERT_EQ(undiluted.size(), 1u);
  const std::vector<WarningFact>& facts = undiluted[0].facts;
  ASSERT_EQ(facts.size(), 2u);
  EXPECT_EQ(facts[0].kind, WarningFact::Kind::Name);
  EXPECT_EQ(facts[0].text, vb::Trim(run.system->GetAirSystem().Name()));
  EXPECT_EQ(facts[1].kind, WarningFact::Kind::Count);
  EXPECT_GE(facts[1].value, 12) << "every design day's occupied hours";
  EXPECT_EQ(occupied, 0) << "stored as a zone without air";
}

INSTANTIATE_TEST_SUITE_P(OfficeFloor, CO2Levels, testing::Range<std::size_t>(0, std::size(cases)),
                         [](const testing::TestParamInfo<std::size_t>& info) { return cases[info.param].name; });

}  // namespace
}  // namespace VTMDesignLoadObj11::test
