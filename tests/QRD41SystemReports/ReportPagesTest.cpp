// The first page of every system design report of the office floor, laid
// out as the report viewer shows it, in both unit systems: screenshots for
// review.

#include <gtest/gtest.h>

#include "QRD41SystemReports/ReportRunFixture.h"  // before Qt: the libraries name variables "slots"
#include "Vrbex11/PageLayout.h"

#include <QDir>
#include <QImage>

#include "support/QtWidgets.h"

namespace QRD41 {
namespace {

class ReportPages : public ::testing::Test, protected test::ReportRunFixture {
 protected:
  ReportPages() { zelkor::test::WidgetApplication(); }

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

}  // namespace
}  // namespace QRD41
