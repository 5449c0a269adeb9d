// The first page of every system design report of the office floor, laid
// out as the report viewer shows it, in both unit systems: screenshots for
// review.

// The libraries name variables "slots", which Qt's headers define as a
// keyword: they come first.
// clang-format off
#include "QRD41SystemReports/ReportRunFixture.h"
#include "QRD41/model/reports/PsychrometricChart.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/reports/SystemReportData.h"
// clang-format on

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "Plotvane11/Graph.h"
#include "Vrbex11/PageLayout.h"
#include "support/FormApplication.h"
#include "xml/DOMDocument.h"

namespace QRD41 {
namespace {

class ReportPages : public ::testing::Test, protected test::ReportRunFixture {
 protected:
  ReportPages() { zelkor::test::FormApplication(); }

  // The first page of each report produced, saved as <prefix>-<n>.png.
  void SaveFirstPages(const std::string& prefix) {
    const QString folder = QString(ZELKOR_TEST_BINARY_DIR) + "/screenshots";
    QDir().mkpath(folder);
    const Vrbex11::ReportBatch& batch = Produced();
    for (std::size_t r = 0; r < batch.Reports.size(); ++r) {
      Vrbex11::ReportBatch one{{batch.Reports[r]}, batch.Date};
      const Vrbex11::PagedReport paged = Vrbex11::LayOut(one);
      ASSERT_FALSE(paged.Pages.empty()) << batch.Reports[r].Title;
      const QString file = folder + "/" + QString::fromStdString(prefix) + "-" + QString::number(r + 1) + ".png";
      EXPECT_TRUE(Vrbex11::PageImage(paged.Pages[0], 1.5).save(file)) << file.toStdString();
    }
  }
};

TEST_F(ReportPages, EveryReportInBothUnitSystems) {
  const SystemReportRunResult english = RunReports(test::EveryReport(false));
  ASSERT_TRUE(english.produced);
  EXPECT_TRUE(ShownTexts().empty()) << ShownTexts().front();
  SaveFirstPages("SystemReport-english");
  gstrUnits = "METRIC";
  ASSERT_TRUE(RunReports(test::EveryReport(false)).produced);
  SaveFirstPages("SystemReport-metric");
}

// A return plenum and the return fan after it, a degree apart, on the chart
// of a cooling hour: their labels must both be legible.
TEST_F(ReportPages, PsychrometricChartOfPointsThatFallTogether) {
  PsyStruct s;
  s.Vent = {95, 0.0142f, 1000, 0};
  s.Mix = {81.5f, 0.010675f, 4000, 0};
  s.SupplyFan = {56.5f, 0.0088f, 4000, 0};
  s.CoolCoil = {55, 0.0088f, 4000, 0};
  s.CoolCoilSens = 52000;
  s.CoolCoilLat = 9000;
  s.Zone = {75, 0.0095f, 4000, 0};
  s.ReturnDuct = {76.5f, 0.0095f, 3000, 0};
  s.Plenum = {76.5f, 0.0095f, 3000, 0};
  s.ReturnFan = {77, 0.0095f, 3000, 0};
  AirPathComponents c;
  c.coolingCoil = c.returnPlenum = true;
  c.returnFanType = 1;
  c.supplyFanConfiguration = 1;  // draw-through: 55 F off the coil, 56.5 F off the fan
  c.systemType = 2;
  const QString folder = QString(ZELKOR_TEST_BINARY_DIR) + "/screenshots";
  QDir().mkpath(folder);
  for (const char* units : {"ENGLISH", "METRIC"}) {
    gstrUnits = units;
    ReportProgress progress;
    const std::filesystem::path definition = suite.path() / (std::string("Chart") + units + ".xml");
    GenerateSysPsyGraph(ReportTemplatesPath() / "Psycrometric_Graph_gdf.xml", definition,
                        {"CHICAGO", "IL", 673, "July 1500"}, s, c, ChartAxisLimits(95, 55, 0.0142), progress);
    xml::DOMDocument loaded;
    ASSERT_TRUE(loaded.load(definition));
    const std::filesystem::path drawing = Plotvane11::DrawGraph(loaded, definition);
    QSvgRenderer svg(QString::fromStdString(drawing.string()));
    ASSERT_TRUE(svg.isValid());
    QImage image(1080, 810, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    EXPECT_TRUE(image.save(folder + "/PsychrometricChart-" + QString(units).toLower() + ".png"));
  }
}

}  // namespace
}  // namespace QRD41
