// A report run over the office floor: schedules, input check, calculation
// where the results are not current, and the reports through the builder in
// both unit systems.

#include <gtest/gtest.h>

#include <fstream>

#include "QRD41/model/reports/SystemCalcReport.h"
#include "QRD41SystemReports/ReportRunFixture.h"
#include "Simrel/CSimEngine.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "VTMDesignLoadObj11/results/DesignLoadFile.h"
#include "vb/Convert.h"

namespace QRD41 {
namespace {

class ReportRun : public ::testing::Test, protected test::ReportRunFixture {
 protected:
  static SystemReportChoices Ventilation() {
    SystemReportChoices choices;
    choices.advanced = true;
    choices.ventilationSizing = true;
    return choices;
  }
  // The cells of the table of the first report produced.
  const Vrbex11::Table& ZoneTable() const {
    for (const Vrbex11::Block& block : Produced().Reports.at(0).Blocks)
      if (block.Type == Vrbex11::Block::Kind::Table) return block.Grid;
    throw std::runtime_error("no table in the report");
  }
  std::string Field(const std::string& label) const {
    for (const Vrbex11::Block& block : Produced().Reports.at(0).Blocks)
      if (block.Type == Vrbex11::Block::Kind::Field && block.Text == label) return block.Value;
    throw std::runtime_error("no field " + label);
  }
};

TEST_F(ReportRun, CalculatesOnceThenReportsTheStoredResults) {
  const SystemReportRunResult first = RunReports(Ventilation());
  ASSERT_TRUE(first.inputCheckPassed) << (gaInputErrors.empty() ? "" : gaInputErrors[0].Description);
  EXPECT_EQ(first.calculated, std::vector<int16_t>{static_cast<int16_t>(floor.systemIndex)});
  EXPECT_EQ(first.tags, std::vector<std::string>{"Air Systems Reports1"});
  EXPECT_TRUE(first.produced);
  EXPECT_TRUE(std::filesystem::exists(output / "reports.rtf"));
  EXPECT_FALSE(view.progressFrame);
  EXPECT_FALSE(view.messageFrame);

  const SystemReportRunResult second = RunReports(Ventilation());
  EXPECT_TRUE(second.calculated.empty());
  EXPECT_TRUE(second.produced);
}

// Each perimeter office is 1800 ft² at 150 ft² a person with 5 CFM a person
// and 0.06 CFM/ft²: the breathing-zone outdoor air is 12 × 5 + 1800 × 0.06 =
// 168 CFM, 79.3 L/s.
TEST_F(ReportRun, VentilationSizingInBothUnitSystems) {
  ASSERT_TRUE(RunReports(Ventilation()).produced);
  const Vrbex11::Table& english = ZoneTable();
  ASSERT_EQ(english.Rows.size(), 5u);  // one row per zone
  const auto column = [&](const Vrbex11::Table& t, std::string_view label) {
    for (std::size_t c = 0; c < t.Columns.size(); ++c)
      if (t.Columns[c].Label.starts_with(label)) return c;
    throw std::runtime_error("no column " + std::string(label));
  };
  EXPECT_EQ(english.Rows[0][column(english, "Name")], "North office");
  EXPECT_EQ(english.Rows[0][column(english, "Floor area")], "1800.0");
  EXPECT_EQ(english.Rows[0][column(english, "Uncorrected OA")], "168.0");
  EXPECT_EQ(english.Columns[column(english, "Uncorrected OA")].Label, "Uncorrected OA Voz (CFM)");

  gstrUnits = "METRIC";
  ASSERT_TRUE(RunReports(Ventilation()).produced);
  const Vrbex11::Table& metric = ZoneTable();
  EXPECT_EQ(metric.Rows[0][column(metric, "Uncorrected OA")], "79.3");
  EXPECT_EQ(metric.Columns[column(metric, "Uncorrected OA")].Label, "Uncorrected OA Voz (L/s)");
  EXPECT_EQ(metric.Rows[0][column(metric, "Floor area")], "167.23");  // 1800 ft² = 167.23 m², as the zone form shows it
}

// The outdoor air columns show each kind of rate the zone's outdoor air page
// holds; the office floor's zones give theirs per person and per floor area,
// so the airflow and percentage columns show 0, as the note under the table
// says. A zone with an airflow of 40 CFM and 10 % of its supply air needs
// 40 CFM and 10 % of its airflow at the ventilation design condition.
TEST_F(ReportRun, TheOutdoorAirColumnsShowEveryKindOfRateTheZoneUses) {
  floor.EditSpace(0, [](VTMSpaceObj10::CSpace& s) {
    s.SetOAReq1Spec(1);  // CFM
    s.SetOAReq1Value(40);
    s.SetOAReq2Spec(4);  // fraction of the supply air
    s.SetOAReq2Value(0.10);
  });
  ASSERT_TRUE(RunReports(Ventilation()).produced);
  const Vrbex11::Table& t = ZoneTable();
  ASSERT_EQ(t.Rows.size(), 5u);
  const auto cell = [&](std::size_t row, std::string_view label) {
    for (std::size_t c = 0; c < t.Columns.size(); ++c)
      if (t.Columns[c].Label.starts_with(label)) return std::stod(t.Rows.at(row).at(c));
    throw std::runtime_error("no column " + std::string(label));
  };
  EXPECT_EQ(cell(0, "OA airflow"), 40.0);
  EXPECT_EQ(cell(0, "OA % of supply"), 10.0);
  // The 10 % is of the zone's supply air at the ventilation design condition,
  // the column beside its design supply airflow.
  EXPECT_NEAR(cell(0, "Uncorrected OA"), 40 + 0.10 * cell(0, "Supply air at vent. design Vpz"), 0.051);
  EXPECT_EQ(cell(1, "OA airflow"), 0.0);
  EXPECT_EQ(cell(1, "OA % of supply"), 0.0);
  EXPECT_GT(cell(1, "OA per person"), 0.0);
  bool noted = false;
  for (const Vrbex11::Block& block : Produced().Reports.at(0).Blocks)
    noted = noted || (block.Type == Vrbex11::Block::Kind::Paragraph &&
                      block.Text.find("does not use shows 0") != std::string::npos);
  EXPECT_TRUE(noted);
}

// Of the two outdoor airflows the summary calls required, it names the one
// the sizing takes; that one is never below the other.
TEST_F(ReportRun, TheVentilationSummarySaysWhichOutdoorAirflowTheSizingUses) {
  ASSERT_TRUE(RunReports(Ventilation()).produced);
  const double used = std::stod(Field("Design ventilation airflow rate (used by the sizing)"));
  const double atDesignSupply = std::stod(Field("Required ventilation at the design supply airflow"));
  EXPECT_GT(used, 0);
  EXPECT_GE(used, atDesignSupply);
}

// By Standard 62.1 a zone's outdoor air fraction is Z = Voz / Vpz, Vpz its
// primary airflow at the ventilation design condition. With minimums of 0.3
// CFM/ft² in the offices (540 CFM) and 0.15 CFM/ft² in the core (1215 CFM)
// the minimum airflows govern. Voz is 12 × 5 + 1800 × 0.06 = 168 CFM in an
// office, 54 × 5 + 8100 × 0.06 = 756 CFM in the core; Vps = 4 × 540 + 1215 =
// 3375 CFM, Vou = 1428 CFM, X = Vou / Vps = 0.4231, Z = 756 / 1215 = 0.6222
// (the core), Y = X / (1 + X - Z) = 0.5283; a zone's corrected outdoor air
// is Vpz × Y (285.3 CFM in an office), the system's Vps × Y = 1783 CFM. The
// columns and totals are those airflows, and say so; the design supply
// airflow is a column of its own, never below the minimum.
TEST_F(ReportRun, TheVentilationColumnsAreThoseOfTheVentilationDesignCondition) {
  floor.EditAirSystem([](VTMSystemObj10::CAirSystem& s) {
    s.GetOutVent().SetSizingMethod(1);
    for (int16_t z = 1; z <= s.GetAirSystem().NumZones(); ++z) {
      s.GetZoneData(z)->SetMinAirSpec(static_cast<VTMSystemObj10::VentilationUnits_Types>(2));  // CFM/ft²
      s.GetZoneData(z)->SetMinAirValue(z == test::OfficeFloorProject::Zones ? 0.15f : 0.3f);
    }
  });
  const double vps = 3375, vou = 1428, x = vou / vps, y = x / (1 + x - 756.0 / 1215);
  const struct {
    const char* units;
    double perCFM;
    const char* unit;
  } systems[] = {{"ENGLISH", 1, "CFM"}, {"METRIC", 0.47194745, "L/s"}};
  for (const auto& units : systems) {
    SCOPED_TRACE(units.units);
    gstrUnits = units.units;
    ASSERT_TRUE(RunReports(Ventilation()).produced);
    EXPECT_EQ(Field("Ventilation design condition"), "at the zones' minimum supply airflows");
    const Vrbex11::Table& t = ZoneTable();
    ASSERT_EQ(t.Rows.size(), 5u);
    const auto cell = [&](std::size_t row, std::string_view label) {
      for (std::size_t c = 0; c < t.Columns.size(); ++c)
        if (t.Columns[c].Label.starts_with(label)) return vb::ParseNumber(t.Rows.at(row).at(c)).value();
      throw std::runtime_error("no column " + std::string(label));
    };
    for (std::size_t row = 0; row < 5; ++row) {
      SCOPED_TRACE(t.Rows[row][0]);
      const bool core = row == 4;
      const double vpz = core ? 1215 : 540, voz = core ? 756 : 168;
      EXPECT_NEAR(cell(row, "Supply air at vent. design Vpz"), vpz * units.perCFM, 0.051);
      EXPECT_GE(cell(row, "Max supply air"), cell(row, "Supply air at vent. design Vpz"));
      EXPECT_NEAR(cell(row, "Uncorrected OA Voz"), voz * units.perCFM, 0.051);
      EXPECT_NEAR(cell(row, "OA fraction (Z)"), voz / vpz, 0.0006);
      EXPECT_NEAR(cell(row, "Corrected OA"), vpz * y * units.perCFM, 0.051);
    }
    const auto total = [&](double cfm) { return FormatValue(cfm * units.perCFM, "#######0") + " " + units.unit; };
    EXPECT_EQ(Field("Supply air (sum of Vpz)"), total(vps));
    EXPECT_EQ(Field("Uncorrected outdoor air (sum of Voz)"), total(vou));
    EXPECT_EQ(Field("Highest zone outdoor air fraction (Z)"), "0.622");
    EXPECT_EQ(Field("Uncorrected outdoor air fraction (X = Vou / Vps)"), "0.423");
    EXPECT_EQ(Field("Corrected outdoor air fraction (Y = X / (1 + X - Z))"), "0.528");
    EXPECT_EQ(Field("Corrected outdoor air"), total(vps * y));
  }
}

// Every report built so far, for one run: their tags count on across the
// run, the zone pages and months of the hourly zone loads included.
TEST_F(ReportRun, EveryBuiltReportInOneRun) {
  SystemReportChoices choices = Ventilation();
  choices.hourlySystemLoads = true;
  choices.hourlySystemFirstMonth = 11;
  choices.hourlySystemLastMonth = 2;
  choices.hourlyZoneLoads = true;
  choices.hourlyZoneFirstMonth = choices.hourlyZoneLastMonth = 7;
  choices.psychrometricTable = true;
  choices.psychrometricTime = {true, 1, 0};
  const SystemReportRunResult run = RunReports(choices);
  const std::string t = "Air Systems Reports";
  EXPECT_EQ(run.tags, (std::vector<std::string>{t + "1", t + "2", t + "3M 7Z 1", t + "3M 7Z 3", t + "3M 7Z 5",
                                                t + "4", t + "5"}));
  ASSERT_EQ(Produced().Reports.size(), 7u);
  EXPECT_TRUE(ShownTexts().empty()) << ShownTexts().front();

  // The hourly system loads: a block of 24 hours per month, November to February.
  const Vrbex11::ReportContent& hourly = Produced().Reports[1];
  int blocks = 0;
  for (const Vrbex11::Block& block : hourly.Blocks)
    if (block.Type == Vrbex11::Block::Kind::Table) {
      ++blocks;
      EXPECT_EQ(block.Grid.Rows.size(), 24u);
    }
  EXPECT_EQ(blocks, 4);
  // A page of the hourly zone loads holds two zones, the last page one.
  const auto zoneBlocks = [&](std::size_t report) {
    int n = 0;
    for (const Vrbex11::Block& block : Produced().Reports[report].Blocks)
      n += block.Type == Vrbex11::Block::Kind::Table;
    return n;
  };
  EXPECT_EQ(zoneBlocks(2), 2);
  EXPECT_EQ(zoneBlocks(4), 1);
}

// The chart is drawn into the run's folder before its report is made, and
// the report's picture is that drawing.
TEST_F(ReportRun, ThePsychrometricChartIsDrawnAndPlacedAsItsReportsPicture) {
  SystemReportChoices choices = Ventilation();
  choices.psychrometricChart = true;
  choices.psychrometricChartTime = {false, 7, 15};
  const SystemReportRunResult run = RunReports(choices);
  EXPECT_EQ(run.tags.size(), 2u);
  EXPECT_TRUE(ShownTexts().empty()) << ShownTexts().front();
  std::filesystem::path drawing;
  for (const Vrbex11::Block& block : Produced().Reports.at(0).Blocks)
    if (block.Type == Vrbex11::Block::Kind::Image) drawing = block.Image;
  ASSERT_FALSE(drawing.empty()) << "the report names a drawing that exists";
  EXPECT_EQ(drawing.extension(), ".svg");
  std::ifstream in(drawing);
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* text : {"Outdoor air", "Mixed air", "Central cooling coil", "Zone", "100%", "10%",
                           "Humidity Ratio ( lb/lb )", "Dry-Bulb Temperature (°F)"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;
}

// A report whose definition is missing from the program folder stops the
// run with a message; no report of the run is produced.
TEST_F(ReportRun, AMissingDefinitionStopsTheRunWithAMessage) {
  zelkor::test::TempDir program;
  std::filesystem::create_directories(program / "Reports");
  std::filesystem::copy(ReportTemplatesPath(), program / "Reports" / "Templates");
  std::filesystem::remove(program / "Reports" / "Templates" / "QRDVentilationSizingSummary_qdf.xml");
  gReportEnvironment.ProgramFolder = program.path();
  const SystemReportRunResult run = RunReports(Ventilation());
  EXPECT_FALSE(run.produced);
  EXPECT_TRUE(run.tags.empty());
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{Text(3384)});
}

// A chart that cannot be drawn stops its own report with the reason; the
// other reports of the run are made, and none names a picture that is not there.
TEST_F(ReportRun, AChartThatCannotBeDrawnStopsItsReportAlone) {
  zelkor::test::TempDir program;
  std::filesystem::create_directories(program / "Reports");
  std::filesystem::copy(ReportTemplatesPath(), program / "Reports" / "Templates");
  std::filesystem::remove(program / "Reports" / "Templates" / "GenWMFDef.xml");
  gReportEnvironment.ProgramFolder = program.path();
  SystemReportChoices choices = Ventilation();
  choices.psychrometricChart = true;
  choices.psychrometricChartTime = {false, 7, 15};
  const SystemReportRunResult run = RunReports(choices);
  EXPECT_TRUE(run.produced);
  EXPECT_EQ(run.tags.size(), 1u) << "the ventilation sizing summary alone";
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_NE(ShownTexts()[0].find("could not be drawn"), std::string::npos) << ShownTexts()[0];
  for (const Vrbex11::ReportContent& report : Produced().Reports)
    for (const Vrbex11::Block& block : report.Blocks) EXPECT_NE(block.Type, Vrbex11::Block::Kind::Image);
}

TEST_F(ReportRun, AdvancedReportsNeedTheAdvancedChoice) {
  SystemReportChoices choices = Ventilation();
  choices.advanced = false;
  const SystemReportRunResult run = RunReports(choices);
  EXPECT_TRUE(run.tags.empty());
  EXPECT_FALSE(run.produced);
}

TEST_F(ReportRun, ACalculationThatCannotBeSavedLeavesTheSystemUnsizedAndSaysSo) {
  // The results file's place is taken by a folder: the save fails.
  const auto results = VTMDesignLoadObj11::DesignLoadFilePath(floor.project.Folder().string() + "/",
                                                               VTMDesignLoadObj11::DesLoadFilePrefix(),
                                                               static_cast<int16_t>(floor.systemIndex));
  std::filesystem::create_directories(results / "blocked");
  const SystemReportRunResult run = RunReports(Ventilation());
  EXPECT_TRUE(run.calculated.empty());
  EXPECT_FALSE(run.produced);
  std::filesystem::remove_all(results);
  VTMSystemObj10::CAirSystem system;
  floor.Load(system);
  EXPECT_FALSE(system.GetAirSystem().Sized());
  bool said = false;
  for (const std::string& text : ShownTexts()) said = said || text.find("could not be saved") != std::string::npos;
  EXPECT_TRUE(said);
}

// The simulation's own warnings (the heat reclaim's) reach the
// engineer once the calculation has ended, in the program's words, in one
// message that names the air system with every other warning; a calculation
// without warnings shows none.
TEST_F(ReportRun, ACalculationsWarningsAreShownWhenItHasEnded) {
  VTMDesignLoadObj11::CDesignLoad facade;
  const auto warn = [&](int32_t number, const std::string& text) {
    facade.OnWarning.Raise(vb::ErrorInfo{number, text}, "Simrel", "CSimEngine", "VentReclaim()");
  };
  {
    CalculationWarnings warnings(facade);
    warnings.Show("AHU-1");
    EXPECT_TRUE(messages.shown.empty());
    warn(Simrel::simerr::ReclaimStateNotFound, "the engine's own text");
    warn(vb::vbObjectError + 1, "Another warning.");
    EXPECT_TRUE(messages.shown.empty()) << "nothing holds the calculation up";
    warnings.Show("AHU-1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(WarningTexts()[0],
              Text(6725) + "AHU-1" + Text(6726) + "\r\n\r\n" + Text(6727) + "\r\n\r\nAnother warning.");
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
    warnings.Show("AHU-1");
    EXPECT_EQ(messages.shown.size(), 1u) << "a warning is shown once";
  }
  warn(Simrel::simerr::ReclaimStateNotFound, "the engine's own text");
  EXPECT_EQ(messages.shown.size(), 1u);
}

// An iteration whose passes ran out in stored hours is told once, naming
// the air system, its stored hours a line for each month (runs of hours from
// first to last, the heating design alone) and what the engineer can change,
// the miss and a preheat coil's set point in the engineer's units.
TEST_F(ReportRun, PassesThatRanOutAreToldWithTheSystemTheirHoursAndWhatToChange) {
  using namespace VTMDesignLoadObj11;
  using Kind = WarningFact::Kind;
  const auto remedies = static_cast<double>(static_cast<int32_t>(PassRemedy::NonIntegratedEconomizer) |
                                            static_cast<int32_t>(PassRemedy::FanCycled) |
                                            static_cast<int32_t>(PassRemedy::Preheat));
  const DesignWarning ranOut{vb::ErrorInfo{WarnPassesRanOut, "the log's text"},
                             {{Kind::Iteration, 1, {}},
                              {Kind::Count, 5, {}},
                              {Kind::When, 1118, {}},
                              {Kind::TemperatureChange, 9.8, {}},
                              {Kind::Name, 0, "AHU-1"},
                              {Kind::Remedies, remedies, {}}},
                             {{{Kind::Month, 7, {}}, {Kind::Hours, 1 << 15, {}}},
                              {{Kind::Month, 11, {}}, {Kind::Hours, (1 << 17) | (1 << 18) | (1 << 20), {}}},
                              {{Kind::Month, 0, {}}, {Kind::Hours, 0, {}}}}};
  for (const char* units : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(units);
    gstrUnits = units;
    messages.shown.clear();
    CDesignLoad facade;
    CalculationWarnings warnings(facade);
    facade.OnDesignWarning.Raise(ranOut);
    warnings.Show("AHU-1");
    ASSERT_EQ(WarningTexts().size(), 1u);
    const std::string text = WarningTexts()[0];
    EXPECT_NE(text.find("In 5 of the stored hours of the air system AHU-1, listed below, the air handler's passes"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("in the furthest, November at 1800, the last pass still moved that air by " +
                        std::string(gstrUnits == "METRIC" ? "5.4 K" : "9.8 °F")),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("The results stored for those hours are those of the last pass"), std::string::npos) << text;
    const std::string preheat = gstrUnits == "METRIC" ? "11.7 °C" : "53.0 °F";
    EXPECT_NE(text.find(" What may let these passes settle: " + Text(6884) + "; " + Text(6889) +
                        "; a preheat coil set at " + preheat + " or warmer.\r\n"),
              std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("\r\nJuly at 1500\r\nNovember at 1700 to 1800, 2000\r\nthe heating design")) << text;
  }
}

}  // namespace
}  // namespace QRD41
