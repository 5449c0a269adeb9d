// The air system sizing summary of the office floor's VAV system: its coil,
// fan and ventilation figures with their units in both unit systems, and a
// row per zone.

#include <gtest/gtest.h>

#include "QRD41/model/reports/SizingSummaryData.h"
#include "QRD41/model/system/SystemForm.h"
#include "QRD41SystemReports/ReportRunFixture.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "vb/Convert.h"

namespace QRD41 {
namespace {

class SizingSummary : public ::testing::Test, protected test::ReportRunFixture {
 protected:
  bool Run() {
    SystemReportChoices choices;
    choices.sizingSummary = true;
    return RunReports(choices).produced;
  }
  bool LoadResults() { return floor.LoadResults(system, results); }
  std::string Field(const std::string& label) const {
    for (const Vrbex11::Block& block : Produced().Reports.at(0).Blocks)
      if (block.Type == Vrbex11::Block::Kind::Field && block.Text == label) return block.Value;
    throw std::runtime_error("no field " + label);
  }
  bool HasField(const std::string& label) const {
    for (const Vrbex11::Block& block : Produced().Reports.at(0).Blocks)
      if (block.Type == Vrbex11::Block::Kind::Field && block.Text == label) return true;
    return false;
  }

  VTMSystemObj10::CAirSystem system;
  VTMDesignLoadObj11::CDesignLoad results;
};

// The hour of a peak reads as on the load summaries and the psychrometric
// table: two digits of the hour, then "00".
TEST(PeakTimeText, MonthCaptionAndTheHourInFourDigits) {
  test::ReportRunFixture program;
  EXPECT_EQ(PeakTimeText(7, 15), Text(3785) + " 1500");
  EXPECT_EQ(PeakTimeText(1, 7), Text(3779) + " 0700");
}

// A coil's time of peak: a design day's hour; "Heating" for a coil that
// cooled most at the heating design (stored as month 0 with its load); "-"
// for a coil that never cools.
TEST(PeakTimeText, ACoilThatCooledMostAtTheHeatingDesignReadsHeating) {
  test::ReportRunFixture program;
  EXPECT_EQ(CoilPeakText(7, 15, 12.5f), Text(3785) + " 1500");
  EXPECT_EQ(CoilPeakText(0, 0, 12.5f), Text(3778));
  EXPECT_EQ(CoilPeakText(0, 0, 0), "-");
}

// 12 MBH is one ton of refrigeration; 1 MBH is 0.29307107 kW.
TEST_F(SizingSummary, CoolingCoilInBothUnitSystems) {
  ASSERT_TRUE(Run());
  ASSERT_TRUE(LoadResults());
  ASSERT_TRUE(results.SSAir().CoolCoilUsed());
  const double mbh = results.SSAir().CoolCoilTot();
  EXPECT_EQ(Field("Total coil load"), FormatValue(mbh, "#####0.0") + " MBH");
  EXPECT_NEAR(std::stod(Field("Total coil load (tons)")) * 12, mbh, 0.6);
  EXPECT_EQ(Field("Air system"), "AHU-1 Office floor");
  EXPECT_EQ(Field("Equipment type"), "VAV");
  EXPECT_FALSE(HasField("Maximum coil load") && !results.SSAir().PreheatUsed());

  // One row per zone, named after its space.
  int rows = 0;
  for (const Vrbex11::Block& block : Produced().Reports.at(0).Blocks)
    if (block.Type == Vrbex11::Block::Kind::Table) {
      rows += static_cast<int>(block.Grid.Rows.size());
      EXPECT_EQ(block.Grid.Rows.at(0).at(0), "North office");
    }
  EXPECT_EQ(rows, 5);

  // The fan's power in horsepower and in kW: 1 hp = 0.7457 kW.
  const double bhp = results.SSAir().SupplyFanBHP();
  ASSERT_GT(bhp, 0);
  EXPECT_EQ(Field("Fan motor horsepower"), FormatValue(bhp, "###0.00") + " BHP");
  EXPECT_EQ(Field("Fan motor power"), FormatValue(bhp * 0.7457, "###0.00") + " kW");

  // A metric report has no inch-pound figure: no tons, and the fan's power
  // once, in kW.
  gstrUnits = "METRIC";
  ASSERT_TRUE(Run());
  EXPECT_EQ(Field("Total coil load"), FormatValue(mbh * 0.29307107, "#####0.0") + " kW");
  EXPECT_FALSE(HasField("Total coil load (tons)"));
  EXPECT_FALSE(HasField("Fan motor horsepower"));
  EXPECT_EQ(Field("Fan motor power"), FormatValue(bhp * 0.7457, "###0.00") + " kW");
}

// Zone units and convective units cool with coils of their own: their
// sizing summary shows no central cooling coil (it showed the units' total
// on a coil of 0 CFM whose air entered and left at 0 °F).
TEST_F(SizingSummary, UnitsOfTheZonesShowNoCentralCoolingCoil) {
  using S = VTMSystemObj10::System_Types;
  for (S type : {S::PackagedDXFanCoil, S::FourPipeFanCoil, S::ConvectiveCoolingHeating}) {
    SCOPED_TRACE(static_cast<int>(type));
    floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& s) {
      s.GetAirSystem().SetSystemType(type);
      for (int16_t z = 1; z <= s.GetAirSystem().NumZones(); ++z) {
        s.GetZoneData(z)->SetTermType(VTMSystemObj10::SupplyTerminal_Types::FanCoil);
        s.GetZoneData(z)->SetReheatCoil(false);
      }
    });
    ASSERT_TRUE(Run());
    ASSERT_TRUE(LoadResults());
    EXPECT_GT(results.TSZone(1)->TerminalSizing().CoolingCoilTot(), 0) << "the units cool";
    EXPECT_EQ(results.SSAir().CoolCoilTot(), 0) << "with coils of their own";
    for (const Vrbex11::Block& block : Produced().Reports.at(0).Blocks)
      EXPECT_NE(block.Text, "Central Cooling Coil Sizing Data");
    EXPECT_FALSE(HasField("Total coil load"));
    EXPECT_FALSE(HasField("Entering dry-bulb / wet-bulb"));
    EXPECT_EQ(Field("Equipment type"), SystemTypeText(type));
  }
}

// Fault mended: the equipment type was blank for every type but the air
// system editor's three, and the editor stored a VVT system (of a version-4.0
// project) as a constant-volume one. Stored again by the editor with nothing
// changed, it is calculated as the VVT system it is, and named so.
TEST_F(SizingSummary, ASystemOfATypeTheEditorDoesNotOfferKeepsItAndIsNamed) {
  floor.EditAirSystem(
      [](VTMSystemObj10::CAirSystem& s) { s.GetAirSystem().SetSystemType(VTMSystemObj10::System_Types::VVT); });
  SystemForm editor(floor.project.Folder(), ZELKOR_PROG_DIR, floor.project.db);
  ASSERT_TRUE(editor.Load(static_cast<int16_t>(floor.systemIndex)));
  ASSERT_TRUE(editor.Save(editor.Values()));
  ASSERT_TRUE(Run());
  ASSERT_TRUE(LoadResults());
  EXPECT_EQ(system.GetAirSystem().SystemType(), VTMSystemObj10::System_Types::VVT);
  EXPECT_EQ(Field("Equipment type"), "Variable Volume and Temperature (VVT)");
}

// The VAV template's return fan, which the simulation runs, has its own
// section: sized to the supply fan's airflow, its power from its total
// static pressure of 1.0 in. of water at 0.55 overall efficiency:
// kW = 1.0 x CFM x 0.00011732 / 0.55.
TEST_F(SizingSummary, TheReturnFanHasItsSection) {
  ASSERT_TRUE(Run());
  ASSERT_TRUE(LoadResults());
  ASSERT_TRUE(results.SSAir().ReturnFanUsed());
  std::vector<std::pair<std::string, std::string>> fields;  // of the return fan's section
  bool inSection = false;
  for (const Vrbex11::Block& block : Produced().Reports.at(0).Blocks) {
    if (block.Type == Vrbex11::Block::Kind::Heading) inSection = block.Text == "Return Fan Sizing Data";
    if (inSection && block.Type == Vrbex11::Block::Kind::Field) fields.emplace_back(block.Text, block.Value);
  }
  ASSERT_EQ(fields.size(), 6u);
  const double cfm = system.GetAirSizing().SupplyFan1CFM();
  EXPECT_EQ(fields[0], std::make_pair(std::string("Actual maximum airflow"), FormatValue(cfm, "#######0") + " CFM"));
  EXPECT_EQ(fields[4].second, FormatValue(1.0 * cfm * 0.00011732 / 0.55, "###0.00") + " kW");
  EXPECT_EQ(fields[5].second, "1.00 in wg");
}

// A single-zone system's page lists its spaces, then the zone that sums them:
// each table is headed by what its rows are.
class SingleZoneSizingSummary : public ::testing::Test, protected test::ReportRunFixture {
 protected:
  SingleZoneSizingSummary() : ReportRunFixture(1) {}
};

TEST_F(SingleZoneSizingSummary, TheSpacesAndTheirZoneAreHeadedByWhatTheyAre) {
  floor.EditAirSystem([](VTMSystemObj10::CAirSystem& system) {
    system.GetAirSystem().SetSystemType(VTMSystemObj10::System_Types::SingleZoneCAV);
  });
  SystemReportChoices choices;
  choices.sizingSummary = true;
  ASSERT_TRUE(RunReports(choices).produced);
  std::vector<std::pair<std::string, std::size_t>> tables;
  for (const Vrbex11::Block& block : Produced().Reports.at(0).Blocks)
    if (block.Type == Vrbex11::Block::Kind::Table)
      tables.emplace_back(block.Grid.Columns.at(0).Label, block.Grid.Rows.size());
  const std::vector<std::pair<std::string, std::size_t>> expected{{"Space name", 5}, {"Zone name", 1}};
  EXPECT_EQ(tables, expected);
}

}  // namespace
}  // namespace QRD41
