// The weather reports dialog offscreen, on a blank project: the run buttons
// follow the ticked reports, the choices are kept in the project's report
// options only when a run starts, a preview shows the three reports, and
// the design parameters keep to their page.

#include "QRD41/model/weather/cWeatherReport.h"
// clang-format off
#include <gtest/gtest.h>
// clang-format on

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "QMV42RPO/CReportOptions.h"
#include "QRD41/app/weather/frmWeatherReports.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/weather/WeatherForm.h"
#include "QRD41Reports/ViewerProgram.h"
#include "controls/DateCalendar.h"
#include "support/BlankProject.h"
#include "Vrbex11/PageLayout.h"
#include "support/QtWidgets.h"
#include "support/TempDir.h"

namespace {

using namespace QRD41;

class WeatherReportsDialog : public ::testing::Test, protected reporttest::ViewerProgram {
 protected:
  // The weather choices stored in the project's report options.
  std::shared_ptr<QMV42RPO::CWeatherReportsStruct> Stored() {
    auto options = std::make_shared<QMV42RPO::CReportOptions>();
    options->SetFileName(project.Folder() / "QRD41RPT.DAT");
    options->SetContext(QMV42RPO::REPORT_CONTEXT::WeatherReports);
    EXPECT_TRUE(options->Load());
    keep = options;
    return options->GetWthReportsObj();
  }

  zelkor::test::BlankProject project;
  std::shared_ptr<QMV42RPO::CReportOptions> keep;
};

TEST_F(WeatherReportsDialog, RunButtonsFollowTheTickedReportsAndChoicesAreKeptWhenARunStarts) {
  frmWeatherReports form(project.Folder(), "Weather");
  EXPECT_TRUE(form.chkDParameters->isChecked());
  EXPECT_EQ(form.cboMonth->count(), 12);
  EXPECT_EQ(form.cboMonth->itemText(2).toStdString(), Text(3186));
  zelkor::test::SaveScreenshot(form, "frmWeatherReports");

  form.chkDParameters->setChecked(false);
  form.chkDTProfiles->setChecked(false);
  form.chkDTPGraph->setChecked(false);
  for (QPushButton* run : {form.cmdPreview, form.cmdPrint, form.cmdPrintToFile}) EXPECT_FALSE(run->isEnabled());
  EXPECT_TRUE(form.cmdCancel->isEnabled());
  form.chkDTPGraph->setChecked(true);
  EXPECT_TRUE(form.cmdPreview->isEnabled());
  form.cboMonth->setCurrentIndex(2);

  // A cancelled file choice keeps nothing and runs nothing.
  form.ChooseReportFile = [](QWidget&) { return QString(); };
  form.cmdPrintToFile->click();
  EXPECT_TRUE(Stored()->WthrReportOption(0));
  EXPECT_EQ(gobjReportBuilder, nullptr);

  // A chosen file: the graph of March alone is saved there.
  zelkor::test::TempDir out;
  form.ChooseReportFile = [&](QWidget&) { return QString::fromStdString((out / "Weather.rtf").string()); };
  form.cmdPrintToFile->click();
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  EXPECT_TRUE(std::filesystem::exists(out / "Weather.rtf"));
  ASSERT_EQ(gobjReportBuilder->LastBatch().Reports.size(), 1u);
  const auto stored = Stored();
  EXPECT_FALSE(stored->WthrReportOption(0));
  EXPECT_TRUE(stored->WthrReportOption(2));
  EXPECT_EQ(stored->WthrStartMonthOption(2), 3);

  // Opened again, the dialog shows the stored choices.
  frmWeatherReports again(project.Folder(), "Weather");
  EXPECT_FALSE(again.chkDParameters->isChecked());
  EXPECT_EQ(again.cboMonth->currentIndex(), 2);
}

// The options dialog offers every weather report; a project has no
// simulation weather, so those are not offered. What Preview keeps there is
// shown here and run.
TEST_F(WeatherReportsDialog, TheOptionsButtonChoosesTheReportsAndRunsTheChoice) {
  frmWeatherReports form(project.Folder(), "Weather");
  QTimer::singleShot(0, [&] {
    auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->objectName(), "frmWthOptions");
    EXPECT_TRUE(options->findChild<QLabel*>("Label1")->isVisible()) << "no simulation reports";
    options->findChild<QCheckBox*>("chkDesignOptions(0)")->click();
    options->findChild<QCheckBox*>("chkDesignOptions(2)")->click();
    options->findChild<controls::DateCalendar*>("cboStart(2)")->SetMonth(8);
    options->findChild<QPushButton*>("btnPreview")->click();
    if (options->isVisible()) options->reject();
  });
  form.cmdOptions->click();
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  EXPECT_FALSE(form.chkDParameters->isChecked());
  EXPECT_TRUE(form.chkDTPGraph->isChecked());
  EXPECT_EQ(form.cboMonth->currentIndex(), 8);
  ASSERT_NE(gobjReportBuilder, nullptr);
  EXPECT_EQ(gobjReportBuilder->LastBatch().Reports.size(), 1u) << "the September graph alone";
  EXPECT_EQ(Stored()->WthrStartMonthOption(2), 9);
}

TEST_F(WeatherReportsDialog, PreviewShowsTheThreeReports) {
  frmWeatherReports form(project.Folder(), "Weather");
  form.chkDParameters->setChecked(true);
  form.chkDTProfiles->setChecked(true);
  form.chkDTPGraph->setChecked(true);
  form.cboMonth->setCurrentIndex(6);
  form.cmdPreview->click();
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  ASSERT_EQ(gobjReportBuilder->LastBatch().Reports.size(), 3u);
  QWidget* viewer = Viewer();
  ASSERT_NE(viewer, nullptr);
  // Every page, as the user pages through them.
  viewer->resize(1300, 1050);
  QAbstractButton* next = nullptr;
  for (QAbstractButton* b : viewer->findChildren<QAbstractButton*>())
    if (b->text() == "Next") next = b;
  ASSERT_NE(next, nullptr);
  const QString folder = QString(ZELKOR_TEST_BINARY_DIR) + "/screenshots";
  for (int page = 1; page <= 5; ++page) {
    QApplication::processEvents();
    EXPECT_TRUE(viewer->grab().save(folder + QString("/WeatherReportsPreview-%1.png").arg(page)));
    next->click();
  }
}

// Fault mended: the row of the design days' clock put December of the solar
// table on a page of its own, and the page gave the time zone twice with
// opposite signs, "-1.0" (hours from UTC, west positive) beside "UTC+1". A
// clock east of Greenwich with daylight saving time, the longest clock, in
// both unit systems: the design parameters and the whole table stand on one
// page, and the time zone is given once, as the weather form gives it.
TEST_F(WeatherReportsDialog, TheDesignParametersGiveTheTimeZoneOnceAndKeepTheirTableOnOnePage) {
  {
    WeatherForm site{project.Folder(), ZELKOR_PROG_DIR, "QRD41"};
    site.Load();
    QMV42WOL::CWeather& w = site.mobjWeather();
    w.SetDesTZMeridian(-15);
    w.SetDayLightSavings(true);
    w.SetFirstMonthDST(3);
    w.SetFirstDayDST(29);
    w.SetLastMonthDST(10);
    w.SetLastDayDST(25);
    ASSERT_TRUE(w.Save(QMV42WOL::WIOL_DESIGN));
  }
  for (const char* units : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(units);
    gstrUnits = units;
    zelkor::test::TempDir out;
    RunWeatherReports({true, false, false, 7}, 1, "Weather Save", project.Folder(), "weather.rtf",
                      out.path().string());
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    const Vrbex11::PagedReport paged = Vrbex11::LayOut(gobjReportBuilder->LastBatch());
    ASSERT_FALSE(paged.Pages.empty());
    Vrbex11::PageImage(paged.Pages[0], 1.5)
        .save(zelkor::test::ScreenshotFile(std::string("WeatherDesignParameters-") + units));
    EXPECT_EQ(paged.Pages.size(), 1u);
    std::vector<std::string> zones;
    bool december = false;
    for (const Vrbex11::PlacedText& text : paged.Pages[0].Texts) {
      if (text.Text.contains("UTC") || text.Text == "-1.0") zones.push_back(text.Text.toStdString());
      december = december || text.Text == "December";
    }
    EXPECT_TRUE(december);
    EXPECT_EQ(zones, std::vector<std::string>{"UTC+1, daylight saving time from March 29 to October 25"});
  }
  gstrUnits = "ENGLISH";
}

}  // namespace
