// The psychrometric chart of an air system: the axis limits, the curves of
// constant relative humidity against ASHRAE Handbook—Fundamentals (2017,
// ch. 1), the state points and lines of an air path, the systems that get
// no chart, and the chart report of the office floor's air system.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "QMV42WOL/CWeather.h"
#include "QRD41/model/reports/PsychrometricChart.h"
#include "QRD41SystemReports/ReportRunFixture.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "support/TempDir.h"

namespace QRD41 {
namespace {

// Saturation pressure, Pa, at T kelvin: over ice below freezing (eq. 5),
// over liquid water above (eq. 6).
double SaturationPressure(double kelvin) {
  const double t = kelvin;
  if (t < 273.15)
    return std::exp(-5.6745359e3 / t + 6.3925247 - 9.6778430e-3 * t + 6.2215701e-7 * t * t + 2.0747825e-9 * t * t * t -
                    9.4840240e-13 * t * t * t * t + 4.1635019 * std::log(t));
  return std::exp(-5.8002206e3 / t + 1.3914993 - 4.8640239e-2 * t + 4.1764768e-5 * t * t - 1.4452093e-8 * t * t * t +
                  6.5459673 * std::log(t));
}
// Humidity ratio at a relative humidity (eqs. 12, 20, 22), sea level.
double HumidityRatioAt(double fahrenheit, double rhPercent) {
  const double pw = rhPercent / 100 * SaturationPressure((fahrenheit - 32) * 5 / 9 + 273.15) / 1000;
  return 0.621945 * pw / (101.325 - pw);
}

class PsychrometricChart : public ::testing::Test, protected test::ReportRunFixture {
 protected:
  xml::DOMDocument Template() {
    xml::DOMDocument doc;
    EXPECT_TRUE(doc.load(ReportTemplatesPath() / "Psycrometric_Graph_gdf.xml")) << doc.parseError().reason;
    return doc;
  }
  static std::string Property(xml::DOMDocument& doc, const std::string& name, int id = -1) {
    const std::string path = id < 0 ? "//property[@name='" + name + "']"
                                    : "//property[@name='" + name + "' and @id='" + std::to_string(id) + "']";
    xml::Node node = doc.selectSingleNode(path);
    return node ? node.text() : "(none)";
  }
  // The x and y texts of every point, by row.
  static std::map<int, std::vector<std::pair<std::string, std::string>>> Rows(xml::DOMDocument& doc) {
    std::map<int, std::vector<std::pair<std::string, std::string>>> rows;
    xml::NodeList xs = doc.selectNodes("//data/xdata/point"), ys = doc.selectNodes("//data/ydata/point");
    EXPECT_EQ(xs.length(), ys.length());
    for (int i = 0; i < xs.length(); ++i)
      rows[std::stoi(*xs.item(i).getAttribute("row"))].push_back({xs.item(i).text(), ys.item(i).text()});
    return rows;
  }
  ReportProgress progress;
};

TEST_F(PsychrometricChart, AxisLimitsEncloseTheStatePointsInWholeSteps) {
  struct Case {
    double highDryBulb, lowDryBulb, highW;
    float xMax, xMin, yMax;
  } cases[] = {
      {95, 35, 0.0123, 100, 30, -0.02f},
      {95.5, 34, 0.0213, 100.5f, 29, -0.025f},
      {80, 50, 0.0301, 100, 30, -0.035f},
      {0, 0, 0, 100, -5, -0.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highDryBulb);
    const ChartLimits limits = ChartAxisLimits(c.highDryBulb, c.lowDryBulb, c.highW);
    EXPECT_FLOAT_EQ(limits.XMax, c.xMax);
    EXPECT_FLOAT_EQ(limits.XMin, c.xMin);
    EXPECT_FLOAT_EQ(limits.YMax, c.yMax);
  }
  // Only points that carry air count for the dry-bulb range; every point
  // counts for the humidity ratio.
  PsyStruct s;
  s.Vent = {104, 0.0140f, 2000, 0};
  s.Zone = {75, 0.0093f, 8000, 0};
  s.Humid = {140, 0.0190f, 0.5f, 0};
  EXPECT_DOUBLE_EQ(Graph_AdjustXMaxLimits(s), 104);
  EXPECT_DOUBLE_EQ(Graph_AdjustXMinLimits(s), 75);
  EXPECT_FLOAT_EQ(static_cast<float>(Graph_AdjustYMaxLimits(s)), 0.0190f);
  EXPECT_DOUBLE_EQ(Graph_AdjustXMaxLimits(PsyStruct{}), 0) << "no point with air";
}

TEST_F(PsychrometricChart, CurvesOfRelativeHumidityMatchTheHandbook) {
  xml::DOMDocument doc = Template();
  PsyGraphDefinition graph(doc);
  ASSERT_TRUE(GeneratePsyGraphDataXML(graph, {"CHICAGO", "IL", 0, "July at hour 1500"}, 30, 100, progress));
  EXPECT_EQ(graph.mnGraphDataCount, 11);
  const auto rows = Rows(doc);
  ASSERT_EQ(rows.size(), 11u);  // rows 1 to 11: the saturation curve twice
  std::size_t pairs = 0;
  for (const auto& [row, points] : rows) {
    EXPECT_EQ(points.size(), 71u) << row;
    pairs += points.size();
  }
  EXPECT_EQ(pairs, 781u);
  EXPECT_EQ(rows.at(1), rows.at(2));
  // Row k + 2 holds the curve of 100 - 10 k percent; point c is at 30 + c °F.
  for (const auto& [rh, dryBulb] : {std::pair{100, 68}, {100, 95}, {50, 75}, {30, 100}, {10, 40}}) {
    SCOPED_TRACE(std::to_string(rh) + " % at " + std::to_string(dryBulb) + " F");
    const auto& point = rows.at(2 + (100 - rh) / 10).at(static_cast<std::size_t>(dryBulb - 30));
    EXPECT_EQ(point.first, std::to_string(dryBulb));
    EXPECT_NEAR(std::stod(point.second), HumidityRatioAt(dryBulb, rh), 0.002 * HumidityRatioAt(dryBulb, rh));
  }
  // The handbook's table 2: saturated air at 20 °C (68 °F) holds 0.014758
  // kg/kg; the table counts the enhancement factor of real air (0.4 %), which
  // the ideal-gas equations leave out.
  EXPECT_NEAR(std::stod(rows.at(2).at(38).second), 0.014758, 0.0001);

  std::vector<std::string> order;
  for (xml::Node p : doc.selectNodes("//root/property[@id]"))
    if (p.getAttribute("name") != "SubsetEndLabels") order.push_back(*p.getAttribute("name") + *p.getAttribute("id"));
  std::vector<std::string> expected = {"MultiSubTitles1", "MultiSubTitles2", "MultiSubTitles3"};
  for (int id = 2; id <= 11; ++id) {
    expected.push_back("SubsetLineTypes" + std::to_string(id));
    expected.push_back("SubsetColors" + std::to_string(id));
  }
  EXPECT_EQ(order, expected);
  EXPECT_EQ(Property(doc, "MultiSubTitles", 1), Text(3835) + " CHICAGO, IL||");
  EXPECT_EQ(Property(doc, "MultiSubTitles", 2), Text(3836) + " 0.0 ft||");
  EXPECT_EQ(Property(doc, "Subsets"), "12");
  EXPECT_EQ(Property(doc, "RYAxisLabel"), Text(3863) + " ( lb/lb )");
  EXPECT_EQ(Property(doc, "XAxisLabel"), Text(3841) + " (°F)");
}

// A metric chart's curves are smooth: every point of a curve lies on it, its
// Celsius dry-bulb and its humidity ratio joined by the psychrometric
// relation at the curve's relative humidity (a dry-bulb rounded to 0.1 °C
// is off by up to 0.35 % in humidity ratio).
TEST_F(PsychrometricChart, MetricCurvePointsLieOnTheirCurves) {
  gstrUnits = "METRIC";
  xml::DOMDocument doc = Template();
  PsyGraphDefinition graph(doc);
  ASSERT_TRUE(GeneratePsyGraphDataXML(graph, {"MIAMI", "FL", 0, "July at hour 1500"}, 29.5f, 100.5f, progress));
  const auto rows = Rows(doc);
  ASSERT_EQ(rows.size(), 11u);
  for (int row = 2; row <= 11; ++row) {
    const int rh = 100 - 10 * (row - 2);
    const auto& points = rows.at(row);
    ASSERT_EQ(points.size(), 72u);  // 29.5 to 100.5 °F
    for (const auto& [x, y] : points) {
      SCOPED_TRACE(std::to_string(rh) + " % at " + x + " C");
      const double fahrenheit = std::stod(x) * 9 / 5 + 32;
      EXPECT_NEAR(std::stod(y), HumidityRatioAt(fahrenheit, rh), 0.0005 * HumidityRatioAt(fahrenheit, rh));
    }
  }
  EXPECT_NEAR(std::stod(rows.at(2).front().first), -2.5 * 5 / 9, 1e-9);  // 29.5 °F
  EXPECT_EQ(Property(doc, "RYAxisLabel"), Text(3842) + " ( kg/kg )");
  EXPECT_EQ(Property(doc, "XAxisLabel"), Text(3843) + " (°C)");

  xml::DOMDocument high = Template();
  PsyGraphDefinition denver(high);
  ASSERT_TRUE(GeneratePsyGraphDataXML(denver, {"DENVER", "CO", 5280, ""}, 32, 100, progress));
  EXPECT_EQ(Property(high, "MultiSubTitles", 2), Text(3836) + " 1609.3 m||");
}

// Outdoor air, mixed air, a blow-through supply fan, the cooling coil and
// the zone; the return duct carries air.
PsyStruct FivePointPath() {
  PsyStruct s;
  s.Vent = {95, 0.0142f, 1000, 0};
  s.Mix = {80, 0.0110f, 4000, 0};
  s.SupplyFan = {56.5f, 0.0088f, 4000, 0};
  s.CoolCoil = {55, 0.0088f, 4000, 0};
  s.CoolCoilSens = 52000;
  s.CoolCoilLat = 9000;
  s.Zone = {75, 0.0095f, 4000, 0};
  s.ReturnDuct = {75, 0.0095f, 3000, 0};
  return s;
}
AirPathComponents CoolingOnly() {
  AirPathComponents c;
  c.coolingCoil = true;
  c.systemType = 2;  // constant volume with terminal reheat
  return c;
}

TEST_F(PsychrometricChart, AFivePointPathIsNumberedNamedAndJoined) {
  xml::DOMDocument doc = Template();
  PsyGraphDefinition graph(doc);
  constexpr int c = 11;  // after the curves
  graph.mnGraphDataCount = c;
  Graph_ConnectStatePoints(graph, FivePointPath(), CoolingOnly(), 30, 100, -0.02);
  EXPECT_EQ(graph.mnGraphDataCount, c + 8);
  const auto rows = Rows(doc);
  std::vector<int> lineRows;
  for (const auto& [row, points] : rows) {
    EXPECT_EQ(points.size(), 2u) << row;
    lineRows.push_back(row);
  }
  EXPECT_EQ(lineRows, (std::vector<int>{c + 2, c + 3, c + 4, c + 5, c + 6, c + 7}));
  // Mixed air to outdoor air, dashed in its own colour; the closing line
  // from the mixed air to the last point, dotted.
  EXPECT_EQ(Property(doc, "SubsetColors", c + 2), "00FF");
  EXPECT_EQ(rows.at(c + 2).at(0), (std::pair<std::string, std::string>{"80", "0.010999999940395355"}));
  EXPECT_EQ(rows.at(c + 2).at(1).first, "95");
  EXPECT_EQ(Property(doc, "SubsetLineTypes", c + 7), "2");
  EXPECT_EQ(rows.at(c + 7).at(0), (std::pair<std::string, std::string>{"80", "0.011"}));
  // The second zone line goes from the zone to the supply fan's state.
  EXPECT_EQ(rows.at(c + 6).at(0).first, "75");
  EXPECT_EQ(rows.at(c + 6).at(1), (std::pair<std::string, std::string>{"56.5", "0.0088"}));
  const std::vector<std::pair<int, int32_t>> legend = {{1, 3864}, {2, 3847}, {3, 3850}, {4, 3868}, {5, 3869}};
  for (const auto& [n, text] : legend) {
    EXPECT_EQ(Property(doc, "GraphAnnotationText", n - 1), std::to_string(n));
    EXPECT_EQ(Property(doc, "GraphAnnotationText", c + 1 + n), "|l    " + std::to_string(n) + Text(text));
  }
  EXPECT_EQ(Property(doc, "GraphAnnotationText", c + 7), "(none)");

  // The whole definition: the curves, the path and the subset totals.
  const std::filesystem::path file = output / "TempData1.xml";
  GenerateSysPsyGraph(ReportTemplatesPath() / "Psycrometric_Graph_gdf.xml", file, {"CHICAGO", "IL", 0, ""},
                      FivePointPath(), CoolingOnly(), ChartAxisLimits(95, 55, 0.0142), progress);
  xml::DOMDocument saved;
  ASSERT_TRUE(saved.load(file));
  EXPECT_EQ(Property(saved, "Subsets"), std::to_string(c + 9));
  EXPECT_EQ(Property(saved, "RYAxisComparisonSubsets"), std::to_string(c + 8));
  EXPECT_EQ(Property(saved, "ManualMinY"), "-0.02");
  EXPECT_EQ(Property(saved, "ManualMaxRY"), "0.02");
}

TEST_F(PsychrometricChart, WithoutOutdoorAirThePathClosesOnItsFirstPoint) {
  PsyStruct s = FivePointPath();
  s.Vent.CFM = 0;
  xml::DOMDocument doc = Template();
  PsyGraphDefinition graph(doc);
  graph.mnGraphDataCount = 11;
  Graph_ConnectStatePoints(graph, s, CoolingOnly(), 30, 100, -0.02);
  // Supply fan (first, no line), coil, zone, second zone line, closing line.
  EXPECT_EQ(graph.mnGraphDataCount, 17);
  const auto rows = Rows(doc);
  EXPECT_EQ(Property(doc, "SubsetLineTypes", 16), "0");
  EXPECT_EQ(rows.at(16).at(0).first, "56.5") << "from the supply fan, the first point";
  EXPECT_EQ(rows.at(16).at(1).first, "75");
}

TEST_F(PsychrometricChart, SomeSystemsGetAMessageInsteadOfAChart) {
  VTMDesignLoadObj11::CDesignLoad results;
  VTMSystemObj10::CAirSystem system;
  QMV42WOL::CWeather weather;
  system.GetAirSystem().SetSystemType(VTMSystemObj10::System_Types::WaterSourceHeatPump);
  PsychrometricChartPicture picture =
      GeneratePsyGraph(results, system, weather, {false, 7, 15}, output.path(), 1, progress);
  EXPECT_TRUE(picture.drawing.empty());
  EXPECT_EQ(picture.noChartMessage, Text(3845));

  system.GetAirSystem().SetSystemType(VTMSystemObj10::System_Types::VAV);
  results.SSAir().SetCoolCoilMonth(0);
  picture = GeneratePsyGraph(results, system, weather, {true, 7, 15}, output.path(), 1, progress);
  EXPECT_TRUE(picture.drawing.empty());
  EXPECT_EQ(picture.noChartMessage, Text(3846));
  EXPECT_TRUE(std::filesystem::is_empty(output.path())) << "no graph definition, no drawing";
}

}  // namespace
}  // namespace QRD41
