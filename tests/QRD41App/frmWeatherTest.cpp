// The weather form offscreen, on a project made from the blank set and the
// program folder's city weather database.

// The model first: the toolkit's headers make a keyword of a name it uses.
#include "QRD41/model/weather/WeatherForm.h"
// clang-format off
#include <gtest/gtest.h>
// clang-format on

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "KVL21/ScriptedQuestions.h"
#include "QMV42WOL/WeatherLimits.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/weather/frmWeather.h"
#include "QRD41/model/shell/basZelkor.h"
#include "Vrbex11/Merge.h"
#include "controls/DateCalendar.h"
#include "controls/RefusedMark.h"
#include "controls/csUnitNum.h"
#include "dao/DBEngine.h"
#include "support/BlankProject.h"
#include "support/DamagedClocks.h"
#include "support/FormApplication.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "vb/Convert.h"
#include "xml/DOMDocument.h"

namespace QRD41 {
namespace {

const std::filesystem::path kProgramFolder = ZELKOR_PROG_DIR;

class frmWeatherTest : public ::testing::Test {
 protected:
  frmWeatherTest() {
    gobjMessages = &messages;
    gobjResource = &resource;
    gobjUnitConverter = &units;
  }
  ~frmWeatherTest() override {
    gobjMessages = nullptr;
    gobjResource = nullptr;
    gobjUnitConverter = nullptr;
  }

  // Typed elevations show as the report definition's field `label` shows them.
  void ElevationShowsAsIn(const char* file, const char* label);

  QApplication& app = zelkor::test::FormApplication();
  zelkor::test::ScriptedMessages messages;
  units::UnitConverter units;
  CResource resource{kProgramFolder, messages, units};
  zelkor::test::BlankProject project;
};

TEST_F(frmWeatherTest, ShowsTheProjectsSiteAndAPickedCitysValues) {
  frmWeather form(project.Folder(), kProgramFolder, "QRD41");
  EXPECT_EQ(form.cboRegion->currentText(), "United States");
  EXPECT_EQ(form.cboLocation->currentText(), "Illinois");
  EXPECT_EQ(form.cboCity->currentText(), "Chicago/O'Hare Arpt");
  EXPECT_FLOAT_EQ(static_cast<float>(form.csUnSummerDB->Value()), form.Model().mobjWeather().SummerDB());
  EXPECT_EQ(form.cboDesClgMonth[0]->count(), 12);
  EXPECT_EQ(form.cboDesClgMonth[1]->currentText(), "December");
  EXPECT_TRUE(form.lblDataSource->text().startsWith("Data source: ASHRAE 2013"));
  for (const QLabel* label : form.findChildren<QLabel*>())
    EXPECT_FALSE(label->text().contains("??")) << label->objectName().toStdString();
  EXPECT_FALSE(form.Model().DataChanged());
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  form.resize(900, 480);
  zelkor::test::SaveScreenshot(form, "frmWeather");

  const int peoria = form.cboCity->findText("Greater Peoria Muni");
  ASSERT_GE(peoria, 0);
  form.cboCity->setCurrentIndex(peoria);
  emit form.cboCity->activated(peoria);
  EXPECT_TRUE(form.Model().DataChanged());
  EXPECT_NEAR(form.csUnLatitude->Value(), 40.67, 0.01);
  EXPECT_EQ(form.csUnWinterDB->Max(), form.Model().Field(WeatherControl::csUnWinterDB).max);
  EXPECT_TRUE(form.SaveData());
  EXPECT_FALSE(form.Model().DataChanged());
}

// Fault mended: with Georgia / Atlanta Municipal picked, End and "x" in the
// location box made the city Albany Municipal, with Albany's values, and
// stored them so. Typing renames: the city and its values stay, also once
// stored and opened again; only a city picked from a list brings values.
TEST_F(frmWeatherTest, AKeyTypedIntoTheLocationBoxKeepsTheCityAndItsValues) {
  {
    frmWeather form(project.Folder(), kProgramFolder, "QRD41");
    const auto pick = [&](QComboBox* box, const char* name) {
      const int index = box->findText(name);
      ASSERT_GE(index, 0) << name;
      box->setCurrentIndex(index);
      emit box->activated(index);
    };
    pick(form.cboLocation, "Georgia");
    pick(form.cboCity, "Atlanta Municipal");
    EXPECT_EQ(form.lblSiteNotice->text().toStdString(),
              "The design values, time zone and daylight saving time of Atlanta Municipal, Georgia come from the "
              "city weather database.");
    const double summerDB = form.csUnSummerDB->Value(), elevation = form.csUnElevation->Value();
    ASSERT_TRUE(form.SaveData());

    QLineEdit* location = form.cboLocation->lineEdit();
    location->setFocus();
    QTest::keyClick(location, Qt::Key_End);
    QTest::keyClicks(location, "x");
    EXPECT_EQ(form.cboLocation->currentText(), "Georgiax");
    EXPECT_EQ(form.cboCity->currentText(), "Atlanta Municipal");
    EXPECT_EQ(form.csUnSummerDB->Value(), summerDB);
    EXPECT_EQ(form.csUnElevation->Value(), elevation);
    QTest::keyClick(location, Qt::Key_Backspace);
    QTest::keyClick(form.cboCity->lineEdit(), Qt::Key_End);
    QTest::keyClicks(form.cboCity->lineEdit(), " 2");
    EXPECT_EQ(form.csUnSummerDB->Value(), summerDB);
    ASSERT_TRUE(form.SaveData());
  }
  frmWeather reopened(project.Folder(), kProgramFolder, "QRD41");
  const QMV42WOL::CWeather& stored = reopened.Model().mobjWeather();
  EXPECT_EQ(vb::Trim(stored.DesStateName()), "Georgia");
  EXPECT_EQ(vb::Trim(stored.DesCityName()), "Atlanta Municipal 2");
  EXPECT_NEAR(stored.SummerDB(), 93.9, 0.05);
  EXPECT_NEAR(stored.DesElevation(), 1027, 1);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

// Fault mended: a picked city's notice, wrapped onto a second line, took its
// room from the rows above it, closing the clock's rows up by 14 px in the
// window the tree opened the form in. The window grows instead: every field
// keeps its place and the notice shows whole. The suite runs it offscreen
// and on an X server with a window manager.
TEST_F(frmWeatherTest, APickedCitysNoticeOnTwoLinesLeavesEveryRowInItsPlace) {
  QMdiArea area;
  area.resize(1600 - 320, 1000 - 160);  // less the tree, menus, toolbar and status bar
  area.show();
  auto* form = new frmWeather(project.Folder(), kProgramFolder, "QRD41");
  QMdiSubWindow* window = area.addSubWindow(form);
  window->move(0, 0);
  window->resize(window->sizeHint());
  window->show();
  QApplication::processEvents();
  const auto places = [&] {
    std::vector<std::pair<std::string, int>> tops;
    for (QWidget* child : form->findChildren<QWidget*>())
      if (child->isVisibleTo(form) && child != form->lblSiteNotice && !child->objectName().isEmpty())
        tops.emplace_back(child->objectName().toStdString(), child->mapTo(form, QPoint(0, 0)).y());
    return tops;
  };
  const auto before = places();
  for (auto [box, name] : {std::pair{form->cboLocation, "Georgia"}, std::pair{form->cboCity, "Atlanta Municipal"}}) {
    const int index = box->findText(name);
    ASSERT_GE(index, 0) << name;
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  QApplication::processEvents();
  const QLabel& notice = *form->lblSiteNotice;
  ASSERT_FALSE(notice.text().isEmpty());
  ASSERT_GT(notice.heightForWidth(notice.width()), notice.fontMetrics().lineSpacing()) << "on two lines";
  EXPECT_GE(notice.height(), notice.heightForWidth(notice.width()));
  EXPECT_EQ(places(), before);
  window->grab().save(zelkor::test::ScreenshotFile("frmWeather-notice-" + QGuiApplication::platformName().toStdString()));
}

// The clock of the design days is on the form: the new project's Chicago
// keeps Central time with daylight saving time, a city picked brings its
// own (Singapore none), and what the engineer types or ticks is stored.
TEST_F(frmWeatherTest, TheFormShowsTheSitesClockAndStoresWhatIsSet) {
  frmWeather form(project.Folder(), kProgramFolder, "QRD41");
  EXPECT_EQ(form.csUnTimeZone->TextBox()->text(), "-6.00");
  EXPECT_TRUE(form.chkDayLightSavings->isChecked());
  EXPECT_EQ(std::pair(form.dcalFirstDST->Month(), form.dcalFirstDST->Day()), std::pair(2, 8));
  EXPECT_EQ(std::pair(form.dcalLastDST->Month(), form.dcalLastDST->Day()), std::pair(10, 1));
  EXPECT_TRUE(form.dcalLastDST->isEnabled());

  const int singapore = form.cboRegion->findText("Singapore");
  ASSERT_GE(singapore, 0);
  form.cboRegion->setCurrentIndex(singapore);
  emit form.cboRegion->activated(singapore);
  EXPECT_EQ(form.csUnTimeZone->TextBox()->text(), "8.00");
  EXPECT_FALSE(form.chkDayLightSavings->isChecked());
  EXPECT_FALSE(form.dcalFirstDST->isEnabled());
  form.resize(1000, 560);
  zelkor::test::SaveScreenshot(form, "frmWeather-clock");

  QLineEdit* zone = form.csUnTimeZone->TextBox();
  zone->selectAll();
  QTest::keyClicks(zone, "7.5");
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(zone, &out);
  form.chkDayLightSavings->click();
  EXPECT_TRUE(form.dcalFirstDST->isEnabled());
  form.dcalFirstDST->SetMonth(3);
  form.dcalFirstDST->SetDay(6);
  ASSERT_TRUE(form.SaveData());
  const QMV42WOL::CWeather& stored = form.Model().mobjWeather();
  EXPECT_FLOAT_EQ(stored.DesTZMeridian(), -112.5f);
  EXPECT_TRUE(stored.DayLightSavings());
  EXPECT_EQ(stored.FirstMonthDST(), 4);
  EXPECT_EQ(stored.FirstDayDST(), 6);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

// Fault mended: the form opened with the focus on Region, and one Down key
// or one wheel turn brought the next region's first city, its design
// weather and its clock (Chicago, UTC-6, became Midway Island, UTC-11),
// saved when the form closed; the design-cooling months and the daylight
// saving dates stepped alike. The wheel leaves them, an arrow key opens the
// list, and only a choice in the open list brings a region.
TEST_F(frmWeatherTest, OnlyAChoiceInTheOpenListChangesTheRegionMonthsOrSavingDates) {
  frmWeather form(project.Folder(), kProgramFolder, "QRD41");
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  const auto site = [&] {
    return std::tuple(form.cboRegion->currentText(), form.cboCity->currentText(), form.csUnLatitude->Value(),
                      form.csUnTimeZone->TextBox()->text(), form.cboDesClgMonth[0]->currentText(),
                      form.dcalFirstDST->Month(), form.dcalLastDST->Month());
  };
  const auto chicago = site();
  QComboBox* lists[] = {form.cboRegion, form.cboDesClgMonth[0], form.cboDesClgMonth[1],
                        form.dcalFirstDST->findChild<QComboBox*>("cboMonth"),
                        form.dcalLastDST->findChild<QComboBox*>("cboMonth")};
  for (QComboBox* list : lists) {
    SCOPED_TRACE(list->objectName().toStdString());
    zelkor::test::TurnWheel(*list);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_TRUE(list->view()->isVisible());
    list->hidePopup();
    EXPECT_EQ(site(), chicago);
  }
  EXPECT_FALSE(form.Model().DataChanged());

  form.cboRegion->setFocus();
  QTest::keyClick(form.cboRegion, Qt::Key_Down);
  QAbstractItemView* regions = form.cboRegion->view();
  QTest::keyClick(regions, Qt::Key_Down);
  QTest::keyClick(regions, Qt::Key_Return);
  EXPECT_NE(form.cboRegion->currentText(), std::get<0>(chicago));
  EXPECT_NE(form.csUnTimeZone->TextBox()->text(), std::get<3>(chicago)) << "the next region's first city";
  EXPECT_TRUE(form.Model().DataChanged());
}

// The tree shows a new weather form before the old one is gone: the city
// database they share stays open until the last of them closes.
TEST_F(frmWeatherTest, AFormOpenedBeforeTheOldOneIsGoneKeepsTheCityDatabase) {
  auto before = std::make_unique<frmWeather>(project.Folder(), kProgramFolder, "QRD41");
  frmWeather form(project.Folder(), kProgramFolder, "QRD41");
  before.reset();
  const QString shown = form.cboRegion->currentText();
  const int other = form.cboRegion->currentIndex() == 0 ? 1 : 0;
  form.cboRegion->setCurrentIndex(other);
  emit form.cboRegion->activated(other);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  EXPECT_NE(form.cboRegion->currentText(), shown);
  EXPECT_GT(form.cboLocation->count(), 0);
  EXPECT_GT(form.cboCity->count(), 0);
}

// Only an accepted change makes the site one entered by hand: a latitude
// refused on leaving its box (typed through a valid one) leaves the source.
TEST_F(frmWeatherTest, ARefusedLatitudeKeepsTheDataSource) {
  const auto leave = [](QWidget* box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
  };
  QString source;
  {
    frmWeather form(project.Folder(), kProgramFolder, "QRD41");
    source = form.lblDataSource->text();
    QLineEdit* box = form.csUnLatitude->TextBox();
    box->selectAll();
    QTest::keyClicks(box, "99");
    leave(box);
    EXPECT_EQ(form.lblDataSource->text(), source);
    EXPECT_EQ(form.Model().ChangeFlags() & kHandEdited, 0);
    EXPECT_TRUE(form.SaveData());
  }
  frmWeather reopened(project.Folder(), kProgramFolder, "QRD41");
  EXPECT_EQ(reopened.lblDataSource->text(), source);
  EXPECT_NE(reopened.Model().mobjWeather().DesSourceCode(), 1);

  QLineEdit* box = reopened.csUnLatitude->TextBox();
  box->selectAll();
  QTest::keyClicks(box, "41.5");
  leave(box);
  EXPECT_NE(reopened.lblDataSource->text(), source) << "an accepted latitude is entered by hand";
  EXPECT_NE(reopened.Model().ChangeFlags() & kHandEdited, 0);
}

// The status bar shows a field's limits when it gets the focus, and a
// value outside them is put back with the field named, why and its limits,
// also with the message boxes off (the default options).
TEST_F(frmWeatherTest, ARefusedValueNamesItsFieldAndLimitsInTheStatusBar) {
  std::string status;
  gShowStatus = [&status](const std::string& text) { status = text; };
  InstallUnitFieldMessages(true);
  {
    frmWeather form(project.Folder(), kProgramFolder, "QRD41");
    QLineEdit* box = form.csUnDailyRange->TextBox();
    const QString before = box->text();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &in);
    EXPECT_NE(status.find("Maximum: "), std::string::npos) << status;
    box->setText("99");
    emit box->textEdited("99");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
    EXPECT_EQ(box->text(), before);
    EXPECT_EQ(status.rfind("Summer Daily Range: Value too high. Maximum: ", 0), 0u) << status;
    box->setText("x");
    emit box->textEdited("x");
    QApplication::sendEvent(box, &out);
    EXPECT_EQ(status.rfind("Summer Daily Range: Invalid input (Minimum: ", 0), 0u) << status;
    EXPECT_NE(status.find("Maximum: "), std::string::npos) << status;
    EXPECT_TRUE(messages.shown.empty());
  }
  InstallUnitFieldMessages(false);
  gShowStatus = nullptr;
}

// Fault mended: the elevation took entries of at most five characters, so
// "1027.5" typed became 5 ft without a word. What is typed is what is stored.
TEST_F(frmWeatherTest, AnElevationTypedInFullIsStoredAsTyped) {
  frmWeather form(project.Folder(), kProgramFolder, "QRD41");
  QLineEdit* box = form.csUnElevation->TextBox();
  box->selectAll();
  QTest::keyClicks(box, "1027.5");
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(box, &out);
  EXPECT_DOUBLE_EQ(form.csUnElevation->Value(), 1027.5);
  EXPECT_EQ(box->text(), "1027.5");
}

// Fault mended: the time zone took entries of at most five characters, so
// "-10.00" typed, as the form shows Honolulu's zone, started again at its
// last "0" and was stored as UTC; and each key typed into it marked the
// project changed, a refused entry too. What is typed is stored, and only a
// zone other than the one held, once its box is left, changes the project.
TEST_F(frmWeatherTest, ATimeZoneTypedAsTheFormShowsItIsStoredAndOnlyAChangedOneModifiesTheProject) {
  zelkor::test::TempDir home;
  zelkor::test::ScriptedQuestions questions;
  KVL21::ProjectDataServer pds{questions, {home / "config", home / "data"}};
  gobjPDS = &pds;
  struct Case {
    const char* typed;
    double held;  // hours from UTC; the new project's Chicago keeps -6
    const char* shown;
    bool modified;
  };
  for (const Case& c :
       {Case{"-10.00", -10, "-10.00", true}, Case{"-9.5", -9.5, "-9.50", true}, Case{"-6.00", -6, "-6.00", false},
        Case{"5,75", -6, "-6.00", false}, Case{"-12.50", -6, "-6.00", false}}) {
    SCOPED_TRACE(c.typed);
    pds.SetModified(false);
    frmWeather form(project.Folder(), kProgramFolder, "QRD41");
    QLineEdit* zone = form.csUnTimeZone->TextBox();
    zone->selectAll();
    QTest::keyClicks(zone, c.typed);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(zone, &out);
    EXPECT_EQ(zone->text().toStdString(), c.shown);
    EXPECT_DOUBLE_EQ(form.Model().Clock().utcHours, c.held);
    EXPECT_EQ(pds.Modified(), c.modified);
    EXPECT_EQ(form.Model().DataChanged(), c.modified);
  }
  gobjPDS = nullptr;
}

// The elevation the form shows is the one the design parameters report and
// the psychrometric table show (the table read 1028 ft for 1027.5), to a
// tenth of a foot or metre, while the value typed is kept.
TEST_F(frmWeatherTest, TheElevationShowsTheSameDigitsAsTheReports) {
  for (const auto& [file, label] :
       {std::pair{"QRDWeatherDPMSHG_qdf.xml", "Elevation"}, std::pair{"QRDPsychrometric_qdf.xml", "Site elevation"}}) {
    SCOPED_TRACE(file);
    ElevationShowsAsIn(file, label);
  }
}

void frmWeatherTest::ElevationShowsAsIn(const char* file, const char* label) {
  xml::DOMDocument definition;
  ASSERT_TRUE(definition.load(std::filesystem::path(ZELKOR_SOURCE_DIR) / "data/reports" / file));
  const xml::Node field = definition.selectSingleNode(std::string("//field[@label='") + label + "']");
  ASSERT_TRUE(field);
  const std::string english = field.getAttribute("format").value_or("");
  const std::string metric = field.getAttribute("formatmetric").value_or("");
  struct Case {
    int32_t unitSystem;
    const char* typed;
    double stored;  // feet
    const char* shown;
  };
  for (const Case& c : {Case{units::kEnglish, "1027", 1027, "1027.0"}, Case{units::kEnglish, "1027.46", 1027.46, "1027.5"},
                        Case{units::kMetric, "313.24", 313.24 / 0.3048, "313.2"}}) {
    SCOPED_TRACE(c.typed);
    units.SetMetricFlag(c.unitSystem);
    frmWeather form(project.Folder(), kProgramFolder, "QRD41");
    QLineEdit* box = form.csUnElevation->TextBox();
    box->selectAll();
    QTest::keyClicks(box, c.typed);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
    const double feet = form.csUnElevation->Value();
    EXPECT_NEAR(feet, c.stored, 1e-6);
    EXPECT_EQ(box->text().toStdString(), c.shown);
    EXPECT_EQ(Vrbex11::FormatValue(vb::Str(feet), units::kLength, english, metric, units), c.shown);
  }
  units.SetMetricFlag(units::kEnglish);
}

TEST_F(frmWeatherTest, SiteBoxesRefuseApostrophesAndOverlongNames) {
  frmWeather form(project.Folder(), kProgramFolder, "QRD41");
  QLineEdit* city = form.cboCity->lineEdit();
  city->clear();
  QTest::keyClicks(city, "O'Fallon|Missouri Bottoms");
  EXPECT_EQ(city->text(), "OFallonMissouri Bott");  // 20 characters, no ' or |

  // Text pasted in is checked as typed keys are.
  city->selectAll();
  QApplication::clipboard()->setText("Ames' OR 'x|y");
  city->paste();
  EXPECT_EQ(city->text(), "Ames OR xy");
  EXPECT_EQ(form.Model().Cities().text, "Ames OR xy");
}

// Fault mended: a name typed into the city box that matched an entry of its
// list in any letter case ("greater peoria muni"), on leaving the box or on
// Enter, counted as choosing that city and brought its design values, which
// were then saved. A typed name is a name (in the list's spelling); only an
// entry chosen in the open list brings a city's values.
TEST_F(frmWeatherTest, ATypedNameIsANameAndOnlyAChoiceInTheOpenListBringsACitysValues) {
  frmWeather form(project.Folder(), kProgramFolder, "QRD41");
  const double chicago = form.csUnLatitude->Value();
  // Keys go to the box, as the keyboard's do.
  QComboBox* city = form.cboCity;
  for (int key : {int{Qt::Key_Return}, int{Qt::Key_Tab}}) {
    SCOPED_TRACE(key);
    city->setFocus();
    city->lineEdit()->selectAll();
    QTest::keyClicks(city, "greater peoria muni");
    if (key == Qt::Key_Tab) {
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(city, &out);
    } else {
      QTest::keyClick(city, Qt::Key_Return);
    }
    EXPECT_EQ(form.csUnLatitude->Value(), chicago);
    EXPECT_TRUE(form.Model().SiteNotice().empty());
    QTest::keyClick(city, Qt::Key_Down);  // opens the list, picks nothing
    EXPECT_EQ(form.csUnLatitude->Value(), chicago);
    form.cboCity->hidePopup();
  }
  EXPECT_EQ(form.cboCity->currentText(), "Greater Peoria Muni");
  ASSERT_TRUE(form.SaveData());
  EXPECT_NEAR(form.Model().mobjWeather().DesLatitude(), chicago, 1e-4);
  EXPECT_EQ(vb::Trim(form.Model().mobjWeather().DesCityName()), "Greater Peoria Muni");

  form.cboCity->showPopup();
  QAbstractItemView* list = form.cboCity->view();
  list->setCurrentIndex(list->model()->index(form.cboCity->findText("Greater Peoria Muni"), 0));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_NEAR(form.csUnLatitude->Value(), 40.67, 0.01);
  EXPECT_FALSE(form.Model().SiteNotice().empty());
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

// Fault mended: the longitude was shown with no direction while the weather
// keeps it west positive, so Sydney's typed the usual way, 151.2, was
// questioned only as "Is UTC+10 the site's time zone?", to which Yes is the
// true answer, and stored as 151.2° W. The box says the direction, and the
// question names the longitude as the weather reads it and the reading that
// fits the zone; No puts the focus on the longitude and stores nothing.
TEST_F(frmWeatherTest, TheLongitudeSaysItsDirectionAndTheQuestionNamesIt) {
  frmWeather form(project.Folder(), kProgramFolder, "QRD41");
  EXPECT_EQ(form.lblDeg[1]->text(), "° west positive");
  EXPECT_EQ(form.lblDeg[0]->text(), "° north positive");
  QLineEdit* zone = form.csUnTimeZone->TextBox();
  QLineEdit* longitude = form.csUnLongitude->TextBox();
  for (auto [box, typed] : {std::pair{zone, "10"}, std::pair{longitude, "151.2"}}) {
    box->selectAll();
    QTest::keyClicks(box, typed);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
  }
  messages.answers = {MsgAnswer::No};
  EXPECT_FALSE(form.SaveData());
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& question = messages.shown[0].text;
  EXPECT_NE(question.find("151.2° (west positive: 151.2° W) lies 3.9 hours of sun time from the meridian of the "
                          "time zone UTC+10 (150.0° E)"),
            std::string::npos)
      << question;
  EXPECT_NE(question.find("For a site at 151.2° E the longitude is -151.2°."), std::string::npos) << question;
  EXPECT_TRUE(form.focusWidget() == longitude || form.focusWidget() == form.csUnLongitude);
  frmWeather reopened(project.Folder(), kProgramFolder, "QRD41");
  EXPECT_NEAR(reopened.csUnLongitude->Value(), 87.9, 0.05);
}

// Fault mended: 132 cities of the city weather database lay outside the
// weather limits: picked, they showed their values and saving refused each
// with one box. The coldest winter, the highest site, the narrowest daily
// range and a summer below 50 °F are each picked, stored and built into
// design days as they are: the summer design day peaks at the design
// dry-bulb and swings through the daily range.
TEST_F(frmWeatherTest, CitiesOfEveryClimateArePickedStoredAndBuiltAsTheyAre) {
  InstallUnitFieldMessages(true);
  struct City {
    const char* region;
    const char* location;
    const char* city;
    double elevation, summerDB, dailyRange, winterDB, winterWB;
  };
  const City cities[] = {
      {"Russian Federation", "Russian Federation", "Tura", 551, 82.0, 18.5, -60.7, -61.2},
      {"China", "China", "Wudaoliang", 15135, 59.5, 17.5, -14.4, -14.9},
      {"Norway", "Norway", "Ekofisk", 95, 66.6, 3.1, 31.8, 31.3},
      {"Svalbard and Jan Mayen", "Svalbard & Jan Mayen", "Ny-Alesund", 26, 49.3, 5.0, -12.1, -12.6},
  };
  for (const City& c : cities) {
    SCOPED_TRACE(c.city);
    {
      frmWeather form(project.Folder(), kProgramFolder, "QRD41");
      for (auto [box, name] : {std::pair{form.cboRegion, c.region}, std::pair{form.cboLocation, c.location},
                               std::pair{form.cboCity, c.city}}) {
        const int index = box->findText(name);
        ASSERT_GE(index, 0) << name;
        box->setCurrentIndex(index);
        emit box->activated(index);
      }
      EXPECT_DOUBLE_EQ(form.csUnWinterDB->Value(), static_cast<float>(c.winterDB));
      EXPECT_TRUE(form.SaveData());
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    frmWeather reopened(project.Folder(), kProgramFolder, "QRD41");
    const QMV42WOL::CWeather& w = reopened.Model().mobjWeather();
    EXPECT_EQ(vb::Trim(w.DesCityName()), c.city);
    const double stored[] = {w.DesElevation(), w.SummerDB(), w.DailyRange(), w.WinterDB(), w.WinterWB()};
    const double expected[] = {c.elevation, c.summerDB, c.dailyRange, c.winterDB, c.winterWB};
    for (size_t i = 0; i < std::size(stored); ++i) EXPECT_NEAR(stored[i], expected[i], 0.01) << i;
    int16_t summer = 1;
    for (int16_t m = 2; m <= 12; ++m)
      if (w.MaximumDB(m) > w.MaximumDB(summer)) summer = m;
    float warmest = w.DesDB(summer, 1), coolest = warmest;
    for (int16_t h = 2; h <= 24; ++h) {
      warmest = std::max(warmest, w.DesDB(summer, h));
      coolest = std::min(coolest, w.DesDB(summer, h));
    }
    EXPECT_NEAR(warmest, c.summerDB, 0.05);
    EXPECT_NEAR(warmest - coolest, c.dailyRange, 0.05);
  }
  InstallUnitFieldMessages(false);
}

// Fault mended: a value the commit refused showed a box without a word in
// it where the program's start-up had not filled the fixed texts. The box
// says which value it refuses, what it holds and its limits.
TEST_F(frmWeatherTest, ARefusedCommitNamesTheValueAndItsLimits) {
  frmWeather form(project.Folder(), kProgramFolder, "QRD41");
  QLineEdit* box = form.csUnWinterDB->TextBox();
  box->selectAll();
  QTest::keyClicks(box, "20");
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(box, &out);  // the wet-bulb's limits follow: Chicago's -2.0 °F is drier than dry air
  EXPECT_FALSE(form.SaveData());
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& text = messages.shown[0].text;
  EXPECT_EQ(
      text.rfind("The value you entered is not valid.\r\nThe winter coincident wet-bulb of -2.0 °F lies outside ", 0),
      0u)
      << text;
  EXPECT_NE(text.find(" to 20.0 °F."), std::string::npos) << text;
}

// Fault mended: a project whose stored clock is damaged opened without a
// word, showing a month 13 as December. It opens naming the value, shows it
// as stored, and takes a correction.
TEST_F(frmWeatherTest, ADamagedStoredClockIsShownAsStoredAndTakesACorrection) {
  zelkor::test::StoreDamagedClock(project, {-1485, 13, 5, 11, 1, "UTC+99"});
  frmWeather form(project.Folder(), kProgramFolder, "QRD41");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("UTC+99"), std::string::npos) << messages.shown[0].text;
  EXPECT_EQ(form.csUnTimeZone->TextBox()->text(), "99.00");
  auto* month = form.dcalFirstDST->findChild<QComboBox*>("cboMonth");
  EXPECT_EQ(month->currentIndex(), -1);
  EXPECT_EQ(month->placeholderText(), "13");
  form.resize(1000, 560);
  zelkor::test::SaveScreenshot(form, "frmWeather-damaged-clock");

  QLineEdit* zone = form.csUnTimeZone->TextBox();
  zone->selectAll();
  QTest::keyClicks(zone, "-6");
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(zone, &out);
  form.dcalFirstDST->SetMonth(2);
  form.dcalFirstDST->SetDay(8);
  messages.shown.clear();
  ASSERT_TRUE(form.SaveData());
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  EXPECT_EQ(form.Model().mobjWeather().ClockFault(), "");
}

// Fault mended: the time zone box refused "15" without naming itself, and
// the location and city boxes dropped ' and | and took a pasted name of 24
// characters without a word, to refuse it only at the save. Each says so
// at once, naming its box.
TEST_F(frmWeatherTest, TheTimeZoneAndSiteBoxesNameThemselvesInTheirRefusals) {
  std::string status;
  gShowStatus = [&status](const std::string& text) { status = text; };
  InstallUnitFieldMessages(true);
  {
    frmWeather form(project.Folder(), kProgramFolder, "QRD41");
    QLineEdit* zone = form.csUnTimeZone->TextBox();
    zone->selectAll();
    QTest::keyClicks(zone, "15");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(zone, &out);
    EXPECT_EQ(status, "Time Zone (UTC offset): Value too high. Maximum: 14.00");

    QComboBox* box = form.cboCity;  // keys go to the box, as the keyboard's do
    QLineEdit* city = box->lineEdit();
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, "'");
    EXPECT_EQ(status, "City: Neither ' nor | is taken in a name");
    EXPECT_EQ(city->text(), "Chicago/O'Hare Arpt");
    QTest::keyClicks(box, "x");
    QTest::keyClicks(box, "y");
    EXPECT_EQ(status, "City: Name too long. Maximum: 20 characters");
    EXPECT_EQ(city->text(), "Chicago/O'Hare Arptx");
    status.clear();
    city->selectAll();
    QApplication::clipboard()->setText("Twenty-four characters!!");
    city->paste();
    EXPECT_EQ(status, "City: Name too long. Maximum: 20 characters");
    EXPECT_EQ(form.Model().Cities().text, "Chicago/O'Hare Arptx");
    EXPECT_EQ(city->text(), "Chicago/O'Hare Arptx");
    EXPECT_TRUE(messages.shown.empty());
  }
  InstallUnitFieldMessages(false);
  gShowStatus = nullptr;
}

TEST_F(frmWeatherTest, ClosingWithInvalidInputAsksTheEditorsDiscardQuestion) {
  frmWeather form(project.Folder(), kProgramFolder, "QRD41");
  form.Model().ChangeField(WeatherControl::csUnACN, 2.0);  // beyond the clearness limit
  messages.answers = {MsgAnswer::OK, MsgAnswer::No};
  EXPECT_FALSE(form.Unload()) << "No goes back to the form";
  EXPECT_EQ(messages.shown.back().text, Text(6000));
  EXPECT_EQ(messages.shown.back().buttons, MsgButtons::YesNo);
  messages.answers = {MsgAnswer::OK, MsgAnswer::Yes};
  EXPECT_TRUE(form.Unload()) << "Yes discards";
}

TEST_F(frmWeatherTest, ANumberTypedPastItsPictureStartsAgainAndRefusalsFollowTheOptions) {
  frmWeather form(project.Folder(), kProgramFolder, "QRD41");
  QLineEdit* box = form.csUnSummerDB->TextBox();  // picture of five characters
  box->selectAll();
  QTest::keyClicks(box, "95.25");
  EXPECT_EQ(box->text(), "95.25");
  QTest::keyClicks(box, "7");
  EXPECT_EQ(box->text(), "7");
  EXPECT_EQ(box->cursorPosition(), 1);
  QTest::keyClicks(box, "x");  // a number box takes no letters
  EXPECT_EQ(box->text(), "7");

  // A refused number: a box only with ShowErrMsgs on (any letter case).
  box->setText("abc");
  for (const char* show : {"False", "TRUE"}) {
    messages.shown.clear();
    gstrShowErrMsgs = show;
    CheckBeepDisplayMsg(*form.csUnSummerDB, "Invalid value");
    EXPECT_EQ(messages.shown.size(), std::string(show) == "TRUE" ? 1u : 0u) << show;
  }
  box->setText("95");
  messages.shown.clear();
  CheckBeepDisplayMsg(*form.csUnSummerDB, "Invalid value");  // the field itself accepts it
  CheckBeepDisplayMsg(*form.cboCity, "");                    // a list box without a message
  EXPECT_TRUE(messages.shown.empty());
  CheckBeepDisplayMsg(*form.cboCity, "Unknown city");
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown.back().icon, MsgIcon::Critical);
  gstrShowErrMsgs = "False";
}

// A design weather stored holding a value its limits refuse (an older
// version's project, a damaged file), the field that shows it, the name its
// refusal gives it, and a value that corrects it, as typed in each unit system.
struct RefusedSite {
  const char* field;
  const char* named;
  std::function<void(QMV42WOL::CWeather&)> store;
  const char* correctedEnglish;
  const char* correctedMetric;
  bool temperature = true;
  // A field whose limits follow the refused one, and which its stored value
  // then passes too: marked and listed beside it.
  const char* alsoRefused = "";
};

std::vector<RefusedSite> RefusedSites() {
  using W = QMV42WOL::CWeather;
  return {
      {"csUnLatitude", "latitude", [](W& w) { w.SetDesLatitude(95); }, "41.9", "41.9", false},
      {"csUnACN", "clearness number", [](W& w) { w.SetAtmosClear(1.5f); }, "1.00", "1.00", false},
      // Air more than saturated: a wet-bulb above its dry-bulb.
      {"csUnSummerWB", "summer coincident wet-bulb", [](W& w) { w.SetSummerWB(w.SummerDB() + 3); }, "73", "23"},
      // Air drier than dry air: a wet-bulb only the form refused before.
      {"csUnSummerWB", "summer coincident wet-bulb", [](W& w) { w.SetSummerWB(0); }, "73", "23"},
      {"csUnWinterDB", "winter design dry-bulb", [](W& w) { w.SetWinterDB(w.SummerDB() - 5); }, "-1", "-18", true,
       "csUnWinterWB"},
  };
}

// Writes the project's design weather as `change` leaves it, as no save of
// today's program would.
void StoreRefusedWeather(const zelkor::test::BlankProject& project,
                         const std::function<void(QMV42WOL::CWeather&)>& change) {
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase());
  QMV42WOL::CWeather w;
  w.TakeRecordsAsStored();
  w.SetDBHandle(db);
  w.SetDesFileName(project.File(ProjectSchema::DesignWeatherFileSuffix));
  ASSERT_TRUE(w.Load(QMV42WOL::WIOL_DESIGN, QMV42WOL::WIOL_DESPARMS + QMV42WOL::WIOL_DESMONTHLYDATA));
  change(w);
  ASSERT_TRUE(w.Save(QMV42WOL::WIOL_DESIGN));
}

// Whether the project's design weather reads as the calculation reads it.
bool WeatherReads(const zelkor::test::BlankProject& project) {
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(project.IndexDatabase());
  QMV42WOL::CWeather w;
  w.SetDBHandle(db);
  w.SetDesFileName(project.File(ProjectSchema::DesignWeatherFileSuffix));
  return w.Load(QMV42WOL::WIOL_DESIGN, QMV42WOL::WIOL_DESPARMS + QMV42WOL::WIOL_DESMONTHLYDATA);
}

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void TypeAndLeave(QLineEdit* box, const char* text) {
  box->setText(text);
  emit box->textEdited(text);
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(box, &out);
}

// Fault mended: a design weather the store refused opened on the form named,
// then showed a site of zeros, which a save stored. The form opens it as
// stored, the refused field marked and the value listed with its limits in
// the units shown; it saves only once the field is corrected, and the
// corrected weather reads as the calculation reads it.
TEST_F(frmWeatherTest, AStoredSiteItsLimitsRefuseOpensMarkedAndIsSavedOnlyOnceCorrected) {
  for (const int32_t unitSystem : {units::kEnglish, units::kMetric}) {
    UseUnitSystem(unitSystem == units::kMetric ? "METRIC" : "ENGLISH");
    for (const RefusedSite& c : RefusedSites()) {
      SCOPED_TRACE(std::string(c.named) + (unitSystem == units::kMetric ? " in SI units" : ""));
      zelkor::test::BlankProject refusedProject;
      StoreRefusedWeather(refusedProject, c.store);
      ASSERT_FALSE(WeatherReads(refusedProject)) << "the store refuses it";
      const std::filesystem::path file = refusedProject.File(ProjectSchema::DesignWeatherFileSuffix);
      const std::string stored = FileBytes(file);
      messages.shown.clear();

      frmWeather form(refusedProject.Folder(), kProgramFolder, "QRD41");
      EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
      EXPECT_EQ(vb::Trim(form.cboCity->currentText().toStdString()), "Chicago/O'Hare Arpt") << "the site as stored";
      auto* field = form.findChild<controls::csUnitNum*>(c.field);
      ASSERT_NE(field, nullptr);
      EXPECT_TRUE(controls::MarkedRefused(*field->TextBox()));
      for (auto* other : form.findChildren<controls::csUnitNum*>())
        if (other != field) {
          EXPECT_EQ(controls::MarkedRefused(*other->TextBox()), other->objectName() == c.alsoRefused)
              << other->objectName().toStdString();
        }
      const std::string notice = form.lblRefusedValues->text().toStdString();
      EXPECT_TRUE(form.lblRefusedValues->isVisibleTo(&form));
      EXPECT_EQ(form.lblRefusedValues->palette().color(QPalette::WindowText), controls::RefusedBackColour())
          << "in the red every form's notice is drawn in";
      EXPECT_NE(notice.find("\nIts " + std::string(c.named) + " is "), std::string::npos) << notice;
      if (c.temperature) {
        const bool metric = unitSystem == units::kMetric;
        EXPECT_NE(notice.find(metric ? " °C" : " °F"), std::string::npos) << notice;
        EXPECT_EQ(notice.find(metric ? " °F" : " °C"), std::string::npos) << notice;
        EXPECT_NE(field->TextBox()->toolTip().toStdString().find(metric ? "°C" : "°F"), std::string::npos);
      }

      if (std::string(c.field) == "csUnWinterDB") {
        form.resize(1000, 620);
        zelkor::test::SaveScreenshot(form, std::string("frmWeather-refused-") +
                                               (unitSystem == units::kMetric ? "metric" : "english"));
      }

      // Another field changed: the save is refused with one box, nothing stored.
      TypeAndLeave(form.csUnDailyRange->TextBox(), unitSystem == units::kMetric ? "8.5" : "15.5");
      ASSERT_TRUE(form.Model().DataChanged());
      EXPECT_FALSE(form.SaveData());
      EXPECT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(FileBytes(file), stored);

      messages.shown.clear();
      TypeAndLeave(field->TextBox(), unitSystem == units::kMetric ? c.correctedMetric : c.correctedEnglish);
      EXPECT_FALSE(controls::MarkedRefused(*field->TextBox()));
      EXPECT_TRUE(form.SaveData()) << (messages.shown.empty() ? "" : messages.shown.front().text);
      EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
      EXPECT_FALSE(form.lblRefusedValues->isVisibleTo(&form));
      EXPECT_TRUE(WeatherReads(refusedProject));
    }
  }
  UseUnitSystem("ENGLISH");
}

// Fault mended: the box of a refused save printed the value and its limits
// with the field's one decimal, so that a wet-bulb a hair above its highest
// read as lying outside limits it was printed on ("90.9 °F lies outside 52.9
// °F to 90.9 °F"). The limits keep the field's decimals where those keep the
// value outside them, and take more only where they would not.
TEST_F(frmWeatherTest, ARefusedSavePrintsTheValueOutsideItsPrintedLimits) {
  struct Case {
    const char* name;
    double aboveLimit;   // the stored wet-bulb's excess over its highest, °F
    bool fieldDecimals;  // the limits print with the field's one decimal
  };
  const Case cases[] = {{"a wet-bulb a hair above its limit", 0.004, false},
                        {"a wet-bulb well above its limit", 3, true}};
  for (const int32_t unitSystem : {units::kEnglish, units::kMetric}) {
    UseUnitSystem(unitSystem == units::kMetric ? "METRIC" : "ENGLISH");
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (unitSystem == units::kMetric ? " in SI units" : ""));
      zelkor::test::BlankProject refusedProject;
      StoreRefusedWeather(refusedProject, [&](QMV42WOL::CWeather& w) {
        const double highest = QMV42WOL::WeatherLimits::SummerWetBulbWithin(w.SummerDB(), w.DesElevation()).high;
        w.SetSummerWB(static_cast<float>(highest + c.aboveLimit));
      });
      frmWeather form(refusedProject.Folder(), kProgramFolder, "QRD41");
      TypeAndLeave(form.csUnDailyRange->TextBox(), unitSystem == units::kMetric ? "8.5" : "15.5");
      messages.shown.clear();
      EXPECT_FALSE(form.SaveData());
      ASSERT_EQ(messages.shown.size(), 1u);
      const std::string& text = messages.shown[0].text;
      const std::string unit = unitSystem == units::kMetric ? " °C" : " °F";
      const std::string lead = "The summer coincident wet-bulb of ";
      const size_t of = text.find(lead);
      const size_t lies = text.find(unit + " lies outside ");
      const size_t to = text.find(" to ", lies);
      ASSERT_TRUE(of != std::string::npos && lies != std::string::npos && to != std::string::npos) << text;
      const std::string value = text.substr(of + lead.size(), lies - of - lead.size());
      const std::string high = text.substr(to + 4, text.find(unit + ".", to) - to - 4);
      EXPECT_GT(*vb::ParseNumber(value), *vb::ParseNumber(high)) << text;
      if (c.fieldDecimals) {
        EXPECT_EQ(high.size() - high.find('.'), 2u) << text;
      }
    }
  }
  UseUnitSystem("ENGLISH");
}

// Fault mended: OK on a weather its readers refuse, with nothing typed,
// returned success, stored nothing and said nothing, and every reader then
// refused it again. OK names what is still to correct and stores nothing; a
// weather whose only refused value is one the form does not show (the
// pressure, worked out from the elevation) is stored mended.
TEST_F(frmWeatherTest, OkWithNothingTypedOnARefusedWeatherSaysWhatIsStillToCorrect) {
  struct Case {
    const char* what;
    std::function<void(const zelkor::test::BlankProject&)> damage;
    const char* told;  // in the one box OK shows; empty: stored, no box
  };
  const Case cases[] = {
      {"a refused latitude",
       [](const zelkor::test::BlankProject& p) { StoreRefusedWeather(p, [](auto& w) { w.SetDesLatitude(95); }); },
       "latitude"},
      {"a damaged clock",
       [](const zelkor::test::BlankProject& p) {
         zelkor::test::StoreDamagedClock(p, {-1485, 3, 8, 11, 1, ""});
       },
       "(99 h from UTC)"},
      {"a damaged pressure",
       [](const zelkor::test::BlankProject& p) { StoreRefusedWeather(p, [](auto& w) { w.SetDesBaromPress(5); }); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zelkor::test::BlankProject refusedProject;
    c.damage(refusedProject);
    ASSERT_FALSE(WeatherReads(refusedProject));
    const std::filesystem::path file = refusedProject.File(ProjectSchema::DesignWeatherFileSuffix);
    const std::string stored = FileBytes(file);
    frmWeather form(refusedProject.Folder(), kProgramFolder, "QRD41");
    ASSERT_FALSE(form.Model().DataChanged());
    messages.shown.clear();
    const bool saved = form.SaveData();
    if (*c.told) {
      EXPECT_FALSE(saved);
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_NE(messages.shown[0].text.find(c.told), std::string::npos) << messages.shown[0].text;
      EXPECT_EQ(FileBytes(file), stored);
    } else {
      EXPECT_TRUE(saved);
      EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
      EXPECT_TRUE(WeatherReads(refusedProject));
    }
  }
}

// Fault mended: the notice kept listing the stored values after they were
// corrected, until the weather was opened again, and a correct wet-bulb was
// marked by its limits from the damaged dry-bulb. The notice follows each
// correction, and each field is held to the limits the values now typed give it.
TEST_F(frmWeatherTest, TheRefusedValuesNoticeFollowsEachCorrection) {
  StoreRefusedWeather(project, [](QMV42WOL::CWeather& w) {
    w.SetSummerDB(150);
    w.SetSummerWB(63.1f);
  });
  frmWeather form(project.Folder(), kProgramFolder, "QRD41");
  const auto notice = [&] { return form.lblRefusedValues->text().toStdString(); };
  EXPECT_TRUE(controls::MarkedRefused(*form.csUnSummerDB->TextBox()));
  EXPECT_NE(notice().find("Its summer design dry-bulb is 150 °F"), std::string::npos) << notice();

  TypeAndLeave(form.csUnSummerDB->TextBox(), "89");
  EXPECT_FALSE(controls::MarkedRefused(*form.csUnSummerDB->TextBox()));
  EXPECT_FALSE(controls::MarkedRefused(*form.csUnSummerWB->TextBox())) << "63.1 °F is a wet-bulb of 89 °F";
  EXPECT_EQ(notice().find("summer design dry-bulb"), std::string::npos) << notice();
  EXPECT_EQ(notice().find("summer coincident wet-bulb"), std::string::npos) << notice();
  messages.shown.clear();
  EXPECT_TRUE(form.SaveData()) << (messages.shown.empty() ? "" : messages.shown.front().text);
  EXPECT_FALSE(form.lblRefusedValues->isVisibleTo(&form));
  EXPECT_TRUE(WeatherReads(project));
}

// Fault mended: the wet-bulb's upper limit was rounded to the one decimal
// the form shows, so over a summer dry-bulb of 80.06 °F the form took a
// wet-bulb of 79.6 °F that the store, holding it below 79.56 °F, refused on
// save. The form holds it to the store's own limit.
TEST_F(frmWeatherTest, AWetBulbIsHeldToTheStoresLimitNotToItsRoundedShownValue) {
  StoreRefusedWeather(project, [](QMV42WOL::CWeather& w) {
    w.SetSummerDB(80.06f);
    w.SetSummerWB(70);
  });
  ASSERT_TRUE(WeatherReads(project));
  frmWeather form(project.Folder(), kProgramFolder, "QRD41");
  TypeAndLeave(form.csUnSummerWB->TextBox(), "79.6");
  EXPECT_FALSE(form.Model().Field(WeatherControl::csUnSummerWB).Valid() &&
               form.Model().Field(WeatherControl::csUnSummerWB).value > 79.56);
  messages.shown.clear();
  form.SaveData();
  EXPECT_TRUE(WeatherReads(project)) << (messages.shown.empty() ? "" : messages.shown.front().text);
}

}  // namespace
}  // namespace QRD41
