#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Plotvane11/CGraphProvider.h"
#include "Plotvane11/Graph.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"
#include "vb/Convert.h"

namespace {

using zelkor::test::ErrorOf;
using zelkor::test::TempDir;

// A chart as the psychrometric report fills it: titles, manual axes, two
// background curves (rows 1 and 2), a process line on the right axis with
// its colour and line type, one labelled state point.
std::string Definition() {
  std::string d = R"(<root>
  <property name="MainTitle">Psychrometric Chart</property>
  <property name="Subsets">4</property>
  <property name="RYAxisComparisonSubsets">3</property>
  <property name="ManualMinX">30</property><property name="ManualMaxX">100</property>
  <property name="ManualMinY">-0.03</property><property name="ManualMaxRY">0.03</property>
  <property name="XAxisLabel">Dry-bulb temperature (F)</property>
  <property name="RYAxisLabel">Humidity ratio ( lb/lb )</property>
  <property name="MultiSubTitles" id="2">Elevation 5280.0 ft||</property>
  <property name="MultiSubTitles" id="1">Location Denver, CO||</property>
  <property name="SubsetLineTypes" id="1">0</property><property name="SubsetColors" id="1">80FF</property>
  <property name="SubsetLineTypes" id="3">2</property><property name="SubsetColors" id="3">FF0000</property>
  <property name="SubsetLabels" id="3">Supply path</property>
  <property name="GraphAnnotationX" id="0">75</property><property name="GraphAnnotationY" id="0">0.0093</property>
  <property name="GraphAnnotationText" id="0">1</property><property name="GraphAnnotationType" id="0">16</property>
  <property name="GraphAnnotationColor" id="0">0080</property>
  <data><xdata>)";
  std::string y = "</xdata><ydata>";
  auto point = [&](int row, int col, double x, double v) {
    d += "<point row='" + std::to_string(row) + "' col='" + std::to_string(col) + "'>" + vb::PrintNumber(x, 'f', 6) +
         "</point>";
    y += "<point row='" + std::to_string(row) + "' col='" + std::to_string(col) + "'>" + vb::PrintNumber(v, 'f', 6) +
         "</point>";
  };
  for (int row = 1; row <= 2; ++row)
    for (int col = 0; col <= 70; ++col) point(row, col, 30 + col, 0.0002 * col / row);
  point(3, 1, 55, 0.009);  // columns out of order: drawn by column
  point(3, 0, 78, 0.011);
  return d + y + "</ydata></data></root>";
}

xml::DOMDocument Loaded(const std::string& text) {
  xml::DOMDocument doc;
  EXPECT_TRUE(doc.loadXML(text)) << doc.parseError().reason;
  return doc;
}

TEST(Graph, ReadsSubsetsAxesAndTitlesOfADefinition) {
  const auto g = Plotvane11::ReadGraph(Loaded(Definition()));
  EXPECT_EQ(g.SubTitles, (std::vector<std::string>{"Location Denver, CO", "Elevation 5280.0 ft"}));
  ASSERT_EQ(g.Subsets.size(), 3u);
  EXPECT_EQ(g.Subsets[0].Points.size(), 71u);
  EXPECT_EQ(g.Subsets[0].Rgb, 0xFF8000u);  // written blue-green-red
  EXPECT_EQ(g.Subsets[2].Rgb, 0x0000FFu);
  EXPECT_EQ(g.Subsets[2].LineType, 2);
  EXPECT_EQ(g.Subsets[2].Points[0].X, 78);
  EXPECT_TRUE(g.HasRightAxis);
  EXPECT_TRUE(g.Subsets[0].RightAxis);  // rows 1 to 3 of 4 subsets: the last three
  EXPECT_DOUBLE_EQ(g.X.Min, 30);
  EXPECT_DOUBLE_EQ(g.RightY.Max, 0.03);
  ASSERT_EQ(g.Annotations.size(), 1u);
  EXPECT_EQ(g.Annotations[0].Text, "1");
}

TEST(Graph, DrawsOneSeriesPerSubsetWithEveryPointAsSvg) {
  TempDir dir;
  const auto file = Plotvane11::DrawGraph(Loaded(Definition()), dir / "Psychrometric1.wmf");
  EXPECT_EQ(file, dir / "Psychrometric1.svg");
  xml::DOMDocument svg;
  ASSERT_TRUE(svg.load(file)) << svg.parseError().reason;
  // The drawing is read back as plain XML: no namespace prefix in the paths.
  xml::NodeList series = svg.selectNodes("//*[local-name()='polyline' and @class='series']");
  ASSERT_EQ(series.length(), 3);
  auto pointCount = [](const xml::Node& polyline) {
    std::istringstream in(*polyline.getAttribute("points"));
    std::string pair;
    int n = 0;
    while (in >> pair) ++n;
    return n;
  };
  EXPECT_EQ(pointCount(series.item(0)), 71);
  EXPECT_EQ(pointCount(series.item(2)), 2);
  EXPECT_EQ(*series.item(2).getAttribute("stroke"), "#0000FF");
  EXPECT_TRUE(series.item(2).getAttribute("stroke-dasharray"));
  const std::string text = svg.documentElement().text();
  for (const char* expected : {"Psychrometric Chart", "Location Denver, CO", "Humidity ratio ( lb/lb )", "Supply path"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

// A chart whose curves all belong to the right axis: a curve that rises
// past the top is cut there and labelled where it leaves; the left axis
// shows no scale of its own and places the annotations.
TEST(Graph, CurvesLeavingThePlotAreCutAtTheEdgeAndLabelledThere) {
  const std::string definition = R"(<root>
  <property name="Subsets">2</property><property name="RYAxisComparisonSubsets">1</property>
  <property name="ManualMinX">30</property><property name="ManualMaxX">100</property>
  <property name="ManualMinY">-0.02</property><property name="ManualMaxY">0</property>
  <property name="ManualMinRY">0</property><property name="ManualMaxRY">0.02</property>
  <property name="SubsetEndLabels" id="1">100%</property>
  <property name="GraphAnnotationX" id="0">30</property><property name="GraphAnnotationY" id="0">-0.01</property>
  <property name="GraphAnnotationText" id="0">halfway</property>
  <data><xdata><point row="1" col="0">30</point><point row="1" col="1">80</point><point row="1" col="2">100</point></xdata>
  <ydata><point row="1" col="0">0.004</point><point row="1" col="1">0.03</point><point row="1" col="2">0.05</point></ydata></data>
  </root>)";
  const auto g = Plotvane11::ReadGraph(Loaded(definition));
  EXPECT_FALSE(g.HasLeftAxis);
  xml::DOMDocument svg;
  ASSERT_TRUE(svg.loadXML(Plotvane11::GraphSvg(g)));
  xml::NodeList series = svg.selectNodes("//*[local-name()='polyline' and @class='series']");
  ASSERT_EQ(series.length(), 1);
  std::istringstream in(*series.item(0).getAttribute("points"));
  std::vector<std::pair<double, double>> points;
  for (std::string pair; in >> pair;) points.push_back({vb::Val(pair), vb::Val(pair.substr(pair.find(',') + 1))});
  ASSERT_EQ(points.size(), 2u) << "the part above the plot is not drawn along its edge";
  xml::Node frame = svg.selectSingleNode("//*[local-name()='rect' and @fill='none']");
  const double top = vb::Val(*frame.getAttribute("y"));
  const double left = vb::Val(*frame.getAttribute("x")), width = vb::Val(*frame.getAttribute("width"));
  EXPECT_NEAR(points[1].second, top, 0.01);
  // The curve leaves the top at 30 + 70 * (0.02 - 0.004) / (0.03 - 0.004) * 50 / 70 °F.
  EXPECT_NEAR(points[1].first, left + (0.016 / 0.026 * 50) / 70 * width, 0.05);
  xml::Node label = svg.selectSingleNode("//*[local-name()='text' and @class='end-label']");
  ASSERT_TRUE(label);
  EXPECT_EQ(label.text(), "100%");
  EXPECT_NEAR(vb::Val(*label.getAttribute("x")), points[1].first, 0.01);
  // The annotation halfway up the left axis stands halfway up the plot.
  xml::Node note = svg.selectSingleNode("//*[local-name()='text' and @class='annotation']");
  const double height = vb::Val(*frame.getAttribute("height"));
  EXPECT_NEAR(vb::Val(*note.getAttribute("y")), top + height / 2, 0.01);
  EXPECT_FALSE(svg.selectSingleNode("//*[local-name()='text' and @text-anchor='end']")) << "no left scale";
}

// The drawing of a graph from 30 to 100 °F whose points carry the labels
// given, each at its dry-bulb and a common humidity ratio.
void DrawLabelledPoints(const std::vector<std::pair<double, std::string>>& labels, xml::DOMDocument& svg) {
  std::string definition = R"(<root>
  <property name="ManualMinX">30</property><property name="ManualMaxX">100</property>
  <property name="ManualMinY">-0.02</property><property name="ManualMaxY">0</property>)";
  for (size_t i = 0; i < labels.size(); ++i) {
    const std::string id = "id=\"" + std::to_string(i) + "\">";
    definition += "<property name=\"GraphAnnotationX\" " + id + vb::PrintNumber(labels[i].first, 'f', 6) +
                  "</property>" + "<property name=\"GraphAnnotationY\" " + id + "-0.01</property>" +
                  "<property name=\"GraphAnnotationType\" " + id + "16</property>" +
                  "<property name=\"GraphAnnotationText\" " + id + labels[i].second + "</property>";
  }
  definition += "</root>";
  ASSERT_TRUE(svg.loadXML(Plotvane11::GraphSvg(Plotvane11::ReadGraph(Loaded(definition)))));
}

TEST(Graph, LabelsOfPointsThatFallTogetherStandClearOfEachOther) {
  // Points 12 and 13 share a state (a return plenum and the return fan after
  // it); point 14 stands alone and keeps its place over its point.
  xml::DOMDocument svg;
  ASSERT_NO_FATAL_FAILURE(DrawLabelledPoints({{75, "12"}, {75.2, "13"}, {90, "14"}}, svg));
  xml::NodeList notes = svg.selectNodes("//*[local-name()='text' and @class='annotation']");
  ASSERT_EQ(notes.length(), 3);
  std::vector<double> x;
  for (int i = 0; i < 3; ++i) x.push_back(vb::Val(*notes.item(i).getAttribute("x")));
  xml::Node frame = svg.selectSingleNode("//*[local-name()='rect' and @fill='none']");
  const double left = vb::Val(*frame.getAttribute("x")), width = vb::Val(*frame.getAttribute("width"));
  auto atPoint = [&](double dryBulb) { return left + (dryBulb - 30) / 70 * width; };
  EXPECT_NEAR(x[0], atPoint(75), 0.01);
  // Two digits of 9-point type are about 11 wide: centred labels stand
  // clear, with a gap a reader sees, when their centres are further apart.
  EXPECT_GE(x[1] - x[0], 11.0 + 3);
  EXPECT_LT(x[1] - x[0], 20.0) << "the moved label stays beside its point";
  EXPECT_NEAR(x[2], atPoint(90), 0.01);
}

// Two single-digit labels of points a fraction of a degree apart, at every
// spacing from together to clear: never so close that "6" and "7" read as 67.
TEST(Graph, LabelsOfNearbyPointsNeverTouch) {
  for (int tenths = 0; tenths <= 20; ++tenths) {
    SCOPED_TRACE(tenths);
    xml::DOMDocument svg;
    ASSERT_NO_FATAL_FAILURE(DrawLabelledPoints({{75, "6"}, {75 + tenths / 10.0, "7"}}, svg));
    xml::NodeList notes = svg.selectNodes("//*[local-name()='text' and @class='annotation']");
    ASSERT_EQ(notes.length(), 2);
    // A digit of 9-point type is about 5.8 wide; a reader sees a gap of 3.
    const double apart = vb::Val(*notes.item(1).getAttribute("x")) - vb::Val(*notes.item(0).getAttribute("x"));
    EXPECT_GE(apart, 5.8 + 3);
  }
}

// Limits of a magnitude that swallows the tick step (from a damaged value):
// the ticks still end, each axis with its handful.
TEST(Graph, AxesWhoseMagnitudeSwallowsTheirStepStillEnd) {
  const std::string svg = Plotvane11::GraphSvg(Plotvane11::ReadGraph(
      Loaded("<root><property name='ManualMinX'>1e16</property><property name='ManualMaxX'>10000000000000004</property>"
             "<property name='ManualMinY'>-1e17</property><property name='ManualMaxY'>-99999999999999984</property>"
             "</root>")));
  xml::DOMDocument drawing = Loaded(svg);
  const int gridLines = drawing.selectNodes("//*[local-name()='line' and @stroke='#D8D8D8']").length();
  EXPECT_GT(gridLines, 2);
  EXPECT_LT(gridLines, 30);
}

TEST(Graph, ProviderDrawsTheJobItIsGivenAndRefusesBadDefinitions) {
  TempDir dir;
  {
    std::ofstream(dir / "TempData1.xml") << Definition();
  }
  std::string job = "<Job><Parameter name='OutputPath'>" + dir.path().string() +
                    "</Parameter><Parameter name='OutputFile'>Psychrometric1.wmf</Parameter></Job>";
  std::string definition = (dir / "TempData1.xml").string();
  Plotvane11::CGraphProvider provider;
  EXPECT_TRUE(provider.GenerateGraph(job, definition));
  EXPECT_TRUE(std::filesystem::exists(dir / "Psychrometric1.svg"));

  std::string missing = (dir / "none.xml").string();
  EXPECT_EQ(ErrorOf([&] { provider.GenerateGraph(job, missing); }), vb::err::FileNotFound);
  EXPECT_EQ(ErrorOf([] { Plotvane11::ReadGraph(Loaded("<root><property name='Subsets'>many</property></root>")); }),
            vb::err::TypeMismatch);
}

// Rows, ids and counts of a definition are whole numbers a drawing can hold:
// the last row of 32 bits is drawn, and beyond it is refused.
TEST(Graph, RowsAndCountsAtTheEdgeOfTheirRange) {
  const auto graph =
      Plotvane11::ReadGraph(Loaded("<root><property name='RYAxisComparisonSubsets'>1</property><data>"
                                   "<xdata><point row='2147483647' col='0'>1</point></xdata>"
                                   "<ydata><point row='2147483647' col='0'>2</point></ydata></data></root>"));
  ASSERT_EQ(graph.Subsets.size(), 1u);
  EXPECT_EQ(graph.Subsets[0].Row, 2147483647);
  EXPECT_TRUE(graph.Subsets[0].RightAxis) << "the last row is the one subset on the right axis";
  for (const char* bad : {"<root><data><xdata><point row='2147483648' col='0'>1</point></xdata></data></root>",
                          "<root><property name='Subsets'>1e300</property></root>",
                          "<root><property name='SubsetColors' id='-1e19'>FF</property></root>"})
    EXPECT_EQ(ErrorOf([&] { Plotvane11::ReadGraph(Loaded(bad)); }), vb::err::Overflow) << bad;
}

}  // namespace
