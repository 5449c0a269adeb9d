// The design weather reports of a blank project (the program's default
// design weather, Chicago O'Hare): the values of each report, checked
// against published relations and physical identities, the graph's points,
// the unit captions of both unit systems, and a run that leaves the program
// folder's templates as they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/weather/cWeatherReport.h"
#include "QRD41Reports/ReportProgram.h"
#include "support/BlankProject.h"
#include "support/DamagedClocks.h"
#include "support/TempDir.h"
#include "support/TextFile.h"
#include "vb/NumberFormat.h"
#include "xml/DOMDocument.h"

namespace {

using namespace QRD41;
using zelkor::test::TempDir;

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Share of the daily range below the day's maximum by clock hour 0 to 23
// (hour 24, then hours 1 to 23): ASHRAE Handbook—Fundamentals (1997),
// chapter 28, table 2, "percentage of daily range".
constexpr double kAshraeRangeFraction[24] = {0.82, 0.87, 0.92, 0.96, 0.99, 1.00, 0.98, 0.93, 0.84, 0.71, 0.56, 0.39,
                                             0.23, 0.11, 0.03, 0.00, 0.03, 0.10, 0.21, 0.34, 0.47, 0.58, 0.68, 0.76};

class WeatherReports : public ::testing::Test, protected reporttest::ReportProgram {
 protected:
  // Fills the data documents of the three reports in `run`.
  xml::DOMDocument Filled(const char* document) {
    xml::DOMDocument doc;
    EXPECT_TRUE(doc.load(run / document)) << document;
    return doc;
  }
  static double Value(const xml::DOMDocument& doc, const std::string& name) {
    xml::Node node = doc.selectSingleNode("//DataElement1[@FullName='" + name + "']");
    EXPECT_TRUE(node) << name;
    return node ? std::stod(node.text()) : NAN;
  }
  static std::string TextOf(const xml::DOMDocument& doc, const std::string& name) {
    xml::Node node = doc.selectSingleNode("//DataElement1[@FullName='" + name + "']");
    return node ? node.text() : "<missing " + name + ">";
  }
  static std::string Hour(int h) { return (h < 10 ? "Hr0" : "Hr") + std::to_string(h) + "00"; }

  TempDir run;
  zelkor::test::BlankProject project;
};

TEST(WeatherActionWords, CodesGiveTheBuildersActions) {
  EXPECT_EQ(WeatherActionWord(0), "Preview");
  EXPECT_EQ(WeatherActionWord(1), "Save");
  EXPECT_EQ(WeatherActionWord(2), "Print");
  EXPECT_EQ(WeatherActionWord(7), "Print");
}

TEST_F(WeatherReports, DesignParametersAreTheSitesAndTheSolarGainsFollowTheSun) {
  cWeatherReport report({project.Folder(), run.path()});
  report.UpdateDPMSHG("Weather Preview1", 0);
  const xml::DOMDocument doc = Filled("QRDWeatherDPMSHG.xml");
  EXPECT_EQ(doc.selectSingleNode("//Action").text(), "Preview");
  EXPECT_EQ(doc.selectSingleNode("//Product/TagName").text(), "Weather Preview1");
  EXPECT_EQ(TextOf(doc, "CityName"), "Chicago/O'Hare Arpt");
  EXPECT_EQ(TextOf(doc, "Location"), "Illinois");
  // The default weather is the 2013 table's row: 0.4 % dry-bulb 91.4 °F,
  // 99.6 % heating dry-bulb -1.5 °F; the site on the 90° W meridian.
  EXPECT_EQ(TextOf(doc, "SummerDesignDryBulb"), "91.4");
  EXPECT_EQ(TextOf(doc, "WinterDesignDryBulb"), "-1.5");
  EXPECT_EQ(TextOf(doc, "AtmosphericClearnessNumber"), "1.00");
  EXPECT_EQ(TextOf(doc, "LocalTimeZone"), "6.0");
  // The clock its design days run on: Chicago's own, the dates of 2026.
  EXPECT_EQ(TextOf(doc, "Clock"), "UTC-6, daylight saving time from March 8 to November 1");
  EXPECT_EQ(TextOf(doc, "DesignCoolingMonths"), "January to December");
  EXPECT_EQ(TextOf(doc, "CurrentData").rfind("ASHRAE 2013", 0), 0u) << TextOf(doc, "CurrentData");

  // Physical relations the published maximum solar heat gain factors show
  // (ASHRAE Handbook—Fundamentals 1989, chapter 27, table 11, 40° N): the low
  // December sun puts the south glass far above the roof glass; the high June
  // sun makes the horizontal the largest and north the smallest; east and
  // west see the same sun on either side of noon.
  EXPECT_GT(Value(doc, "DecS"), 1.5 * Value(doc, "DecHOR"));
  for (const char* o : {"N", "NE", "E", "SE", "SW", "W", "NW"}) EXPECT_GT(Value(doc, "DecS"), Value(doc, std::string("Dec") + o)) << o;
  for (const char* o : {"N", "NE", "E", "SE", "S", "SW", "W", "NW"}) EXPECT_GT(Value(doc, "JunHOR"), Value(doc, std::string("Jun") + o)) << o;
  for (const char* o : {"NE", "E", "SE", "S", "SW", "W", "NW"}) EXPECT_LT(Value(doc, "JunN"), Value(doc, std::string("Jun") + o)) << o;
  for (const char* m : kMonths) {
    const std::string month = m;
    EXPECT_NEAR(Value(doc, month + "E"), Value(doc, month + "W"), 0.1 * Value(doc, month + "E")) << m;
    EXPECT_NEAR(Value(doc, month + "NE"), Value(doc, month + "NW"), 0.1 * Value(doc, month + "NE") + 2) << m;
  }
  EXPECT_GT(Value(doc, "JunHOR"), 1.5 * Value(doc, "DecHOR"));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WeatherReports, TemperatureProfilesFollowTheDailyRangeAndWetBulbsNeverExceedDryBulbs) {
  cWeatherReport report({project.Folder(), run.path()});
  report.UpdateTempProfile("Weather Print1", 2);
  const xml::DOMDocument doc = Filled("QRDWeatherDT-T.xml");
  EXPECT_EQ(doc.selectSingleNode("//Action").text(), "Print");
  EXPECT_EQ(TextOf(doc, "Location"), "Chicago/O'Hare Arpt, Illinois");
  EXPECT_EQ(TextOf(doc, "Clock"), "UTC-6, daylight saving time from March 8 to November 1");
  EXPECT_EQ(doc.selectNodes("//TAG/DataElement1").length(), 2 + 24 * 12 * 2);
  for (const char* m : kMonths) {
    SCOPED_TRACE(m);
    std::vector<double> db;
    for (int h = 0; h < 24; ++h) {
      db.push_back(Value(doc, Hour(h) + m + "DB"));
      // A wet-bulb above its dry-bulb would be air holding more than saturated air can.
      EXPECT_LE(Value(doc, Hour(h) + m + "WB"), db.back() + 0.05) << h;
    }
    const double max = *std::max_element(db.begin(), db.end()), min = *std::min_element(db.begin(), db.end());
    // The hours follow the handbook's fractions of the range, perhaps one hour
    // later where daylight saving time moves the clock.
    bool matched = false;
    for (int shift : {0, 1}) {
      bool all = true;
      for (int h = 0; h < 24; ++h)
        all = all && std::abs(db[static_cast<size_t>((h + shift) % 24)] - (max - (max - min) * kAshraeRangeFraction[h])) <= 0.11;
      matched = matched || all;
    }
    EXPECT_TRUE(matched);
  }
  // July's hottest hour is the site's cooling design dry-bulb.
  double julyMax = -1e9;
  for (int h = 0; h < 24; ++h) julyMax = std::max(julyMax, Value(doc, Hour(h) + "JulDB"));
  EXPECT_NEAR(julyMax, 91.4, 1.5);
}

TEST_F(WeatherReports, GraphHasTwentyFourPointsPerSeriesInTheUnitSystemShown) {
  for (const char* unitSystem : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(unitSystem);
    gstrUnits = unitSystem;
    cWeatherReport report({project.Folder(), run.path()});
    report.UpdateTempGraph("Weather Save3", 1, 7);
    const xml::DOMDocument data = Filled("QRDWeatherDT-G.xml");
    xml::DOMDocument points;
    ASSERT_TRUE(points.load(run / "Weather_Dwg_gdf.xml"));
    EXPECT_EQ(TextOf(data, "Month"), "July");
    EXPECT_EQ(points.selectSingleNode("//property[@name='MainTitle']").text(), Text(3610) + "July");
    for (int row : {0, 1}) {
      EXPECT_EQ(points.selectNodes("//data/ydata/point[@row='" + std::to_string(row) + "']").length(), 24);
      for (int col = 0; col < 24; ++col) {
        // The document's °F has one decimal, the point one decimal of its own unit.
        const double fahrenheit = Value(data, Hour(col) + (row == 0 ? "DB" : "WB"));
        const double shown = std::stod(points.selectSingleNode("//data/ydata/point[@row='" + std::to_string(row) +
                                                               "' and @col='" + std::to_string(col) + "']").text());
        EXPECT_NEAR(shown, gstrUnits == "ENGLISH" ? fahrenheit : (fahrenheit - 32) / 1.8, 0.08) << row << " " << col;
      }
    }
  }
  // A month outside the year is refused with the procedure error.
  cWeatherReport({project.Folder(), run.path()}).UpdateTempGraph("t", 0, 13);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("UpdateTempGraph"), std::string::npos);
}

// Fault mended: a metric profile showed 30.4 °C where the hourly reports of
// the same design day showed 30.5 °C: it rounded each °F to a tenth before
// converting it. Every temperature of the profiles is its design-day value
// rounded once, in the unit shown.
TEST_F(WeatherReports, EachProfileTemperatureIsRoundedOnceInTheUnitShown) {
  gstrUnits = "METRIC";
  TempDir out;
  RunWeatherReports({false, true, false, 7}, 1, "Weather Save", project.Folder(), "weather.rtf", out.path().string());
  ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  const auto& reports = gobjReportBuilder->LastBatch().Reports;
  ASSERT_EQ(reports.size(), 1u);
  std::vector<const Vrbex11::Table*> tables;  // the dry-bulbs, then the wet-bulbs
  for (const auto& b : reports[0].Blocks)
    if (b.Type == Vrbex11::Block::Kind::Table) tables.push_back(&b.Grid);
  ASSERT_EQ(tables.size(), 2u);
  cWeatherReport report({project.Folder(), run.path()});
  report.UpdateTempProfile("Weather Print1", 2);
  for (int m = 1; m <= 12; ++m) {
    const DesignDayTemperatures t = report.Temperatures(m);
    for (size_t h = 0; h < 24; ++h) {
      SCOPED_TRACE(testing::Message() << kMonths[m - 1] << " hour " << h);
      const auto celsius = [](float f) { return vb::FormatNumber((f - 32.0) / 1.8, "##0.0"); };
      ASSERT_EQ(tables[0]->Rows.at(h).size(), 13u);
      EXPECT_EQ(tables[0]->Rows[h][static_cast<size_t>(m)], celsius(t.dryBulb[h]));
      EXPECT_EQ(tables[1]->Rows[h][static_cast<size_t>(m)], celsius(t.wetBulb[h]));
    }
  }
  gstrUnits = "ENGLISH";
}

TEST_F(WeatherReports, ARunMakesTheThreeReportsWithTheirUnitsAndLeavesTheTemplatesAlone) {
  const auto templates = ReportTemplatesPath();
  const std::string pointsBefore = zelkor::test::ReadText(templates / "Weather_Dwg_gdf.xml");
  const std::string definitionBefore = zelkor::test::ReadText(templates / "QRDWeatherDPMSHG_qdf.xml");
  for (const char* unitSystem : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(unitSystem);
    gstrUnits = unitSystem;
    TempDir out;
    RunWeatherReports({true, true, true, 7}, 1, "Weather Save", project.Folder(), "weather.rtf", out.path().string());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    EXPECT_TRUE(std::filesystem::exists(out / "weather.rtf"));
    const auto& reports = gobjReportBuilder->LastBatch().Reports;
    ASSERT_EQ(reports.size(), 3u);
    const bool english = gstrUnits == "ENGLISH";
    // The unit captions, and a value of each report in the unit system.
    std::vector<std::string> headings;
    const Vrbex11::Block* solar = nullptr;
    const Vrbex11::Block* image = nullptr;
    for (const auto& r : reports)
      for (const auto& b : r.Blocks) {
        if (b.Type == Vrbex11::Block::Kind::Heading) headings.push_back(b.Text);
        if (b.Type == Vrbex11::Block::Kind::Table && !solar) solar = &b;
        if (b.Type == Vrbex11::Block::Kind::Image) image = &b;
      }
    for (const std::string& caption :
         {english ? Text(3590) + " BTU/hr-ft²)" : Text(3591) + " W/m²)",
          english ? Text(3592) + " °F)" : Text(3593) + " °C)", english ? Text(3594) + " °F)" : Text(3595) + " °C)"})
      EXPECT_NE(std::find(headings.begin(), headings.end(), caption), headings.end()) << caption;
    ASSERT_TRUE(solar);
    ASSERT_EQ(solar->Grid.Rows.size(), 12u);
    EXPECT_EQ(solar->Grid.Rows[11][0], "December");
    // 1 Btu/(h·ft²) = 3.1546 W/m²: December's south glass in both systems.
    const double decS = std::stod(solar->Grid.Rows[11][9]);
    static double decSEnglish = 0;
    if (english) decSEnglish = decS;
    else EXPECT_NEAR(decS, decSEnglish * 3.1546, 3.2);
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->Image.empty()) << "the graph was drawn";
  }
  EXPECT_EQ(zelkor::test::ReadText(templates / "Weather_Dwg_gdf.xml"), pointsBefore);
  EXPECT_EQ(zelkor::test::ReadText(templates / "QRDWeatherDPMSHG_qdf.xml"), definitionBefore);
  for (const auto& entry : std::filesystem::directory_iterator(templates))
    EXPECT_NE(entry.path().extension(), ".svg") << entry.path();
}

}  // namespace

// Fault mended: a stored time zone that is no number crashed the reports; one
// of ±99 h, or daylight saving days that are no days of the year, gave an
// error box and then a report of the old solar values under "UTC+99" or
// "March 32". The clock is named with its value once, and no report is made.
TEST_F(WeatherReports, ADamagedStoredClockIsNamedAndNoReportIsMade) {
  for (const zelkor::test::StoredClock& clock : zelkor::test::DamagedClocks()) {
    SCOPED_TRACE(clock.named);
    zelkor::test::BlankProject damaged;
    zelkor::test::StoreDamagedClock(damaged, clock);
    messages.shown.clear();
    TempDir out;
    RunWeatherReports({true, true, true, 7}, 1, "Weather Save", damaged.Folder(), "weather.rtf", out.path().string());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(clock.named), std::string::npos) << messages.shown[0].text;
    EXPECT_EQ(gobjReportBuilder->QueuedReports(), 0u);
    EXPECT_TRUE(gobjReportBuilder->LastBatch().Reports.empty());

    TempDir folder;
    EXPECT_FALSE(cWeatherReport({damaged.Folder(), folder.path()}).UpdateDPMSHG("Weather Preview1", 0));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "QRDWeatherDPMSHG.xml"));
  }
}

// Fault mended: a stored pressure of 0, -14.7 or NaN gave profiles of wet-bulbs
// at 0 °F without a word. A pressure not the elevation's is named with the
// elevation's (673 ft: 14.342 psia) once, and no report is made.
TEST_F(WeatherReports, APressureNotTheElevationsIsNamedAndNoReportIsMade) {
  const struct {
    float pressure;
    const char* shown;
  } damages[] = {{12.0f, "12 psia"}, {0.0f, "0 psia"}, {-14.7f, "-14.7 psia"}, {std::nanf(""), "NAN psia"}};
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.shown);
    zelkor::test::BlankProject damaged;
    {
      dao::Database db = dao::DBEngine::Instance().OpenDatabase(damaged.IndexDatabase());
      QMV42WOL::CWeather w;
      w.TakeRecordsAsStored();  // damaged, as no save of the program writes it
      w.SetDBHandle(db);
      w.SetDesFileName(damaged.File(ProjectSchema::DesignWeatherFileSuffix));
      ASSERT_TRUE(w.Load(QMV42WOL::WIOL_DESIGN, QMV42WOL::WIOL_DESPARMS + QMV42WOL::WIOL_DESMONTHLYDATA));
      w.SetDesBaromPress(damage.pressure);
      ASSERT_TRUE(w.Save(QMV42WOL::WIOL_DESIGN));
      db.Close();
    }
    messages.shown.clear();
    TempDir out;
    RunWeatherReports({true, true, true, 7}, 1, "Weather Save", damaged.Folder(), "weather.rtf", out.path().string());
    ASSERT_EQ(messages.shown.size(), 1u);
    for (const std::string& part : {std::string("barometric pressure is ") + damage.shown,
                                    std::string("673 ft has 14.342 psia"), std::string("QRD41WTD.DAT")})
      EXPECT_NE(messages.shown[0].text.find(part), std::string::npos) << messages.shown[0].text << "\nlacks: " << part;
    EXPECT_EQ(gobjReportBuilder->QueuedReports(), 0u);
    EXPECT_TRUE(gobjReportBuilder->LastBatch().Reports.empty());
  }
}
