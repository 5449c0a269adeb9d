// The rules the system design reports share: number texts, zone pages,
// report months and the progress bar.

#include <gtest/gtest.h>

#include <fstream>

#include "QRD41/model/reports/HourlyLoadsData.h"
#include "QRD41/model/reports/PsychrometricTableData.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/reports/SystemReportData.h"
#include "QRD41/model/reports/VentilationSizingData.h"
#include "support/TempDir.h"

namespace QRD41 {
namespace {

TEST(ReportNumberTexts, WorkedValues) {
  EXPECT_EQ(FormatValue(0.15 * 100, "##0.0"), "15.0");            // VentPct 0.15
  EXPECT_EQ(FormattedNumberText(100.26, "########0.0"), "100.3");  // uncorrected outdoor air
  EXPECT_EQ(FormattedNumberText(1234.0, "########0.0"), "1234");
  EXPECT_EQ(FormattedNumberText(1234.5, "########0.0"), "1234.5");
  EXPECT_EQ(NumberText(1234.567f), "1234.567");  // totals keep every significant digit
  EXPECT_EQ(NumberText(100.0f), "100");
}

TEST(ZonePages, TwoZonesAPageAndTheLastAlone) {
  const std::vector<ZoneReportPage> pages = ZonePages(5);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].firstZone, 1);
  EXPECT_EQ(pages[0].lastZone, 2);
  EXPECT_EQ(pages[1].firstZone, 3);
  EXPECT_EQ(pages[1].lastZone, 4);
  EXPECT_EQ(pages[2].firstZone, 5);
  EXPECT_EQ(pages[2].lastZone, 5);
  EXPECT_EQ(PageStep(pages.size()), 33);
  EXPECT_EQ(PageStep(8), 12);  // 12.5, half to even
  EXPECT_TRUE(ZonePages(0).empty());
  EXPECT_THROW(PageStep(0), std::invalid_argument);
}

// A page's definition copy has the rows, the blocks and the conditional
// elements of its own data, also when pages before it had others, and
// follows a definition file that changed.
TEST(DefinitionCopies, FollowEachPagesDataAndTheDefinitionFile) {
  zelkor::test::TempDir dir;
  const std::filesystem::path definition = dir / "Loads_qdf.xml";
  const auto writeDefinition = [&](const std::string& caption) {
    std::ofstream(definition) << "<report><field label='" << caption
                              << "' ifwritten='Note'><data>//DataElement1[@FullName='Note']</data></field>"
                                 "<table perrow='true'><row id='2'><cell><data>//DataElement1[@FullName='Zone']"
                                 "</data></cell></row></table></report>";
  };
  std::ofstream(dir / "QRDTemplate.xml") << "<ReportData><TAG/></ReportData>";
  gobjReportBuilder = std::make_unique<Vrbex11::CRemoteInterface>();
  const auto addPage = [&](const std::vector<int>& rows, bool note, const std::string& name) {
    Vrbex11::ReportDataDocument document;
    EXPECT_TRUE(document.Load(dir / "QRDTemplate.xml"));
    ReportProgress progress;
    SystemReportDocument data(document, progress);
    for (int row : rows) data.AddRow("Zone", row, "z");
    if (note) data.Add("Note", "n");
    AddDefinitionCopy(definition, data, name);
    std::string tag = name;
    gobjReportBuilder->AddTag(tag, "QRD", "QRD", "<ReportData><TAG/></ReportData>");
    gobjReportBuilder->addreport(tag, "QRD", "Output Report", "InputSummary", name);
  };
  writeDefinition("Note");
  addPage({1, 2}, true, "TempQDF1P1.xml");
  addPage({1}, false, "TempQDF1P2.xml");
  addPage({1, 2}, true, "TempQDF1P3.xml");
  writeDefinition("Remark, changed");
  addPage({1, 2}, true, "TempQDF2P1.xml");
  gobjReportBuilder->SetAction("Save");
  gobjReportBuilder->SetOutputpath(dir.path().string());
  gobjReportBuilder->Setoutputfile("pages.rtf");
  gobjReportBuilder->makereport("Untitled");
  const auto& reports = gobjReportBuilder->LastBatch().Reports;
  ASSERT_EQ(reports.size(), 4u);
  const auto rowsOf = [](const Vrbex11::ReportContent& r) { return r.Blocks.back().Grid.Rows.size(); };
  EXPECT_EQ(rowsOf(reports[0]), 2u);
  EXPECT_EQ(reports[0].Blocks.front().Text, "Note");
  EXPECT_EQ(rowsOf(reports[1]), 1u);
  EXPECT_EQ(reports[1].Blocks.size(), 1u) << "no note written: the field is left out";
  EXPECT_EQ(rowsOf(reports[2]), 2u);
  EXPECT_EQ(reports[3].Blocks.front().Text, "Remark, changed");
  gobjReportBuilder.reset();
}

TEST(ReportMonths, RunPastDecemberIntoTheNextYear) {
  EXPECT_EQ(ReportMonths(11, 2), (std::vector<int16_t>{11, 12, 1, 2}));
  EXPECT_EQ(ReportMonths(7, 7), (std::vector<int16_t>{7}));
  EXPECT_EQ(ReportMonths(1, 12).size(), 12u);
}

TEST(ReportProgress, StopsAtOneHundred) {
  struct Case {
    int start, step, expected;
  };
  for (const Case c : {Case{97, 5, 100}, Case{95, 5, 100}, Case{100, 2, 100}, Case{0, 5, 5}}) {
    ReportProgress bar;
    bar.Step(c.start);
    bar.Step(c.step);
    EXPECT_EQ(bar.Value(), c.expected) << c.start << " + " << c.step;
  }
}

// The breathing-zone outdoor air of ASHRAE Standard 62.1: Rp × Pz + Ra × Az.
// An office of 1800 ft² at 150 ft² a person (12 people), 5 CFM a person and
// 0.06 CFM/ft²: 60 + 108 = 168 CFM.
TEST(UncorrectedOutdoorAir, IsTheBreathingZoneSum) {
  EXPECT_DOUBLE_EQ(UncorrectedOutdoorAir(1800, 0.06, 12, 5, 0, 0, 1000), 168.0);
  // A share of the supply air adds to it: 15 % of 1000 CFM.
  EXPECT_DOUBLE_EQ(UncorrectedOutdoorAir(1800, 0.06, 12, 5, 20, 0.15, 1000), 338.0);
}

TEST(HourlyReportTexts, MethodAndHumidity) {
  EXPECT_EQ(CalculationMethodText(0), "Loads calculated using Transfer Function Method");
  EXPECT_EQ(CalculationMethodText(1), "Loads calculated using Radiant Time Series");
  EXPECT_EQ(CalculationMethodText(2), "Loads calculated using unknown method");
  EXPECT_EQ(HumidityText(1), "-");
  EXPECT_EQ(HumidityText(2), " 2");
  EXPECT_EQ(HumidityText(45), " 45");
}

TEST(PsychrometricCondition, PeakChosenTimeOrHeatingDesign) {
  struct Case {
    bool heating, atPeak;
    int16_t peakMonth, peakHour, month, hour;
    int16_t expectedMonth, expectedHour;
  };
  for (const Case c : {Case{true, true, 7, 15, 3, 9, 0, 0},     // the heating design condition when asked
                       Case{false, true, 7, 15, 3, 9, 7, 15},   // the cooling coil's peak
                       Case{false, false, 7, 15, 3, 9, 3, 9},   // the chosen time
                       Case{false, false, 7, 15, 3, -3, 3, 0},  // an hour below 0
                       Case{false, true, 0, 15, 3, 9, 0, 0},    // no cooling peak: heating design
                       Case{false, false, 7, 15, 0, 9, 0, 0}}) {
    const DesignCondition got =
        PsychrometricCondition(c.heating, c.atPeak, c.peakMonth, c.peakHour, c.month, c.hour);
    EXPECT_EQ(got.month, c.expectedMonth);
    EXPECT_EQ(got.hour, c.expectedHour);
  }
}

// 1 Btu/(h·CFM·°F) = 0.29307107 W / (0.47194745 L/s × 5/9 K) = 1.1177686
// W/(L/s·K); 1 Btu/(h·CFM) = 0.6209826 W/(L/s).
TEST(AirFactorTexts, InBothUnitSystems) {
  EXPECT_EQ(AirSensibleFactorText(1.08f, false), "1.0800 BTU/(hr-CFM-F)");
  EXPECT_EQ(AirSensibleFactorText(1.08f, true), "1.2072 W/(L/s-K)");
  EXPECT_NEAR(0.29307107 / (0.47194745 * 5.0 / 9.0), 1.1177686, 1e-6);
  EXPECT_NEAR(0.29307107 / 0.47194745, 0.6209826, 1e-6);
  EXPECT_EQ(AirLatentFactorText(4746.6f, false), "4746.6 BTU/(hr-CFM)");
  EXPECT_EQ(AirLatentFactorText(4746.6f, true), "2947.6 W/(L/s)");
}

}  // namespace
}  // namespace QRD41
