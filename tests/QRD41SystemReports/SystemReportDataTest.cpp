// The rules the system design reports share: number texts, zone pages,
// report months and the progress bar.

#include "QRD41/model/SystemReportData.h"

#include <gtest/gtest.h>

#include "QRD41/model/VentilationSizingData.h"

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
  const std::vector<ZonePage> pages = ZonePages(5);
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

}  // namespace
}  // namespace QRD41
