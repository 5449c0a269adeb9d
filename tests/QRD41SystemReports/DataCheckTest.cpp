// The check of the chosen air systems before a report run.

#include <gtest/gtest.h>

#include "QRD41SystemReports/ReportRunFixture.h"

namespace QRD41 {
namespace {

class DataCheckTest : public ::testing::Test, protected test::ReportRunFixture {
 protected:
  int16_t System() const { return static_cast<int16_t>(floor.systemIndex); }
};

TEST_F(DataCheckTest, ChosenSystemsThatLoadAreListedInTreeOrder) {
  const auto chosen = DataCheck(Project(), {{System(), 5, true}, {77, 2, true}, {System(), 5, false}});
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, std::vector<int16_t>{System()});  // 77 does not load: passed over
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DataCheckTest, AChosenSystemWithoutZonesRefusesTheRun) {
  EXPECT_FALSE(DataCheck(Project(), {{System(), 5, true}, {System(), 0, true}}));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Text(3397));
}

TEST_F(DataCheckTest, ASingleZoneSystemOfTwoZonesRefusesTheRun) {
  floor.EditAirSystem([](VTMSystemObj10::CAirSystem& s) {
    s.GetAirSystem().SetSystemType(VTMSystemObj10::System_Types{1});
    s.GetAirSystem().SetNumZones(2);
  });
  EXPECT_FALSE(DataCheck(Project(), {{System(), 2, true}, {System(), 2, false}}));
  EXPECT_FALSE(DataCheck(Project(), {{System(), 2, true}}));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, Text(3060));
  EXPECT_EQ(messages.shown[0].title, "Error");
  EXPECT_EQ(messages.shown[1].text, Text(3061));
}

// A supply air reset on the outdoor air between two equal outdoor
// temperatures has no range to run over: the run is refused before anything
// is calculated, naming the system and both temperatures in the engineer's
// units. A tempering system, which resets nothing, is not refused.
TEST_F(DataCheckTest, AnOutdoorResetBetweenEqualTemperaturesRefusesTheRun) {
  floor.EditAirSystem([](VTMSystemObj10::CAirSystem& s) {
    s.GetHeatSys().SetSupAirReset(VTMSystemObj10::SupplyAirTemp_Types::ResetOnOutdoorAirSchedule);
    s.GetHeatSys().SetOAMinTemp(50);
    s.GetHeatSys().SetOAMaxTemp(50);
  });
  EXPECT_FALSE(DataCheck(Project(), {{System(), 5, true}}));
  gstrUnits = "METRIC";
  EXPECT_FALSE(DataCheck(Project(), {{System(), 5, true}}));
  gstrUnits = "ENGLISH";
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].title, "Error");
  EXPECT_EQ(messages.shown[0].text,
            "The air system AHU-1 Office floor resets its heating supply air on the outdoor air between two equal "
            "outdoor temperatures, 50.0 °F and 50.0 °F: the reset has no range of outdoor temperature to run over, "
            "so the air system cannot be calculated.");
  EXPECT_NE(messages.shown[1].text.find("between two equal outdoor temperatures, 10.0 °C and 10.0 °C"),
            std::string::npos)
      << messages.shown[1].text;

  floor.EditAirSystem([](VTMSystemObj10::CAirSystem& s) {
    s.GetAirSystem().SetSystemType(VTMSystemObj10::System_Types::TemperingVentilation);
  });
  EXPECT_TRUE(DataCheck(Project(), {{System(), 5, true}}));
  EXPECT_EQ(messages.shown.size(), 2u);
}

// An error inside the check refuses the run: nothing unchecked is calculated.
TEST_F(DataCheckTest, AnErrorRefusesTheRun) {
  SystemReportProject missing = Project();
  missing.workFolder /= "no such folder";
  EXPECT_FALSE(DataCheck(missing, {{System(), 5, true}}));
  EXPECT_EQ(messages.shown.size(), 1u);  // the procedure error box
}

}  // namespace
}  // namespace QRD41
