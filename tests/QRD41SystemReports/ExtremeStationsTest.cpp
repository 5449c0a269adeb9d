// The extreme stations of the city weather database taken through the
// program as an engineer takes any: picked on the weather form, saved, the
// office floor's design calculation with every system design report, and
// every weather report, with nothing shown, no value printed that no design
// holds and no stored state no air can be in. bench/stations runs every
// station of the database the same way.

#include <gtest/gtest.h>

#include <string>

#include "QRD41SystemReports/StationRun.h"

namespace QRD41 {
namespace {

struct ExtremeStation {
  const char* why;
  test::StationSite site;
  test::StationEdits edits;
};

void PrintTo(const ExtremeStation& s, std::ostream* os) { *os << s.why << ": " << s.site.city; }

class ExtremeStations : public ::testing::TestWithParam<ExtremeStation> {
 protected:
  test::ViewerStandInUsed viewer;
  test::ReportRunFixture program;
};

// Faults mended: no station above about 6,545 ft calculated (116 listed, La
// Paz, Quito, Lhasa and Baingoin among them), nor a site typed at the Dead
// Sea's shore; the 17 stations whose time zone lies across the date line
// from their longitude (Apia, Eareckson) could not be saved.
TEST_P(ExtremeStations, ArePickedSavedCalculatedAndReported) {
  const ExtremeStation& station = GetParam();
  const test::StationOutcome outcome = test::RunStation(program, station.site, station.edits);
  EXPECT_TRUE(outcome.picked);
  EXPECT_TRUE(outcome.saved);
  EXPECT_TRUE(outcome.calculated);
  for (const test::Shown& s : outcome.shown) {
    for (const std::string& box : s.boxes) ADD_FAILURE() << s.report << " showed: " << box;
    for (const std::string& value : s.outside) ADD_FAILURE() << s.report << " printed: " << value;
  }
  for (const std::string& state : outcome.impossible) ADD_FAILURE() << state;
}

INSTANTIATE_TEST_SUITE_P(
    OfTheCityWeatherDatabase, ExtremeStations,
    testing::Values(
        ExtremeStation{"highest, 15,423 ft", {"China", "China", "Baingoin"}, {}},
        ExtremeStation{"La Paz, 13,323 ft", {"Bolivia", "Bolivia", "La Paz/Alto"}, {}},
        ExtremeStation{"lowest, -118 ft", {"United States", "California", "Jacqueline Cochran"}, {}},
        ExtremeStation{"coldest winter, -65.6 °F", {"Russian Federation", "Russian Federation", "Selagoncy"}, {}},
        ExtremeStation{"warmest summer, 118.4 °F", {"Kuwait", "Kuwait", "Kuwait International"}, {}},
        ExtremeStation{"coolest summer, 31.8 °F", {"Antarctica", "Antarctica", "Neumayer"}, {}},
        ExtremeStation{"least daily range, 2.3 °F", {"United States", "United States", "Environm Buoy 42020"}, {}},
        ExtremeStation{"named like no number", {"Thailand", "Thailand", "Nan"}, {}},
        ExtremeStation{"UTC+13 at 171.8° W", {"Samoa", "Samoa", "Apia"}, {}},
        ExtremeStation{"UTC-10 at 174.1° E", {"United States", "Alaska", "Eareckson As"}, {}},
        ExtremeStation{"UTC+12:45 at 176.6° W", {"New Zealand", "New Zealand", "Chatham Islands Aws"}, {}},
        ExtremeStation{"polar day, 82.5° N", {"Canada", "Nunavut", "Alert"}, {.designMonths = std::pair{6, 7}}},
        ExtremeStation{"polar night, 82.5° N", {"Canada", "Nunavut", "Alert"}, {.designMonths = std::pair{12, 12}}},
        ExtremeStation{
            "polar day, 77.9° S", {"Antarctica", "Antarctica", "Base Belgrano Ii"}, {.designMonths = std::pair{1, 1}}},
        // Typed at the site table's ends, over a station's values.
        ExtremeStation{"typed at 36,089 ft", {"Bolivia", "Bolivia", "La Paz/Alto"}, {.elevation = 36089}},
        ExtremeStation{
            "typed at -5,000 ft", {"United States", "California", "Jacqueline Cochran"}, {.elevation = -5000}},
        ExtremeStation{"typed at the Dead Sea's shore, -1,280 ft",
                       {"United States", "California", "Jacqueline Cochran"},
                       {.elevation = -1280}}));

}  // namespace
}  // namespace QRD41
