// The system design report dialog offscreen, on the project the program
// opens: its time specification rules, the mirrors of the psychrometric
// report's two sides, the run buttons' rule, the choices kept per project,
// and screenshots for review.

#include <gtest/gtest.h>

// clang-format off
#include "QMV42RPO/CReportOptions.h"  // before Qt: the libraries name variables "slots"
#include "QRD41/app/system/frmSystem.h"
#include "QRD41/model/reports/SystemCalcReport.h"
#include "QRD41/model/tree/ProjectTree.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "dao/DBEngine.h"
// clang-format on

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "KVL21/ScriptedQuestions.h"
#include "QRD41/app/reports/frmSystemReport.h"
#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/shell/Program.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/shell/frmSplash.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41App/ProgramFolder.h"
#include "controls/csUnitNum.h"
#include "controls/DateCalendar.h"
#include "support/FormApplication.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace QRD41 {
namespace {

namespace fs = std::filesystem;

class SystemReportDialog : public ::testing::Test {
 protected:
  SystemReportDialog() {
    zelkor::test::FormApplication();
    fs::create_directories(programFolder);
    test::MakeProgramFolder(programFolder);
    program = std::make_unique<Program>(
        Program::Setup{programFolder, {home / "config", home / "data"}, home / "QRD41.lock", ""}, messages, questions);
    EXPECT_TRUE(program->Main());
    program->Splash()->cmdOK->click();
    QApplication::processEvents();
  }
  ~SystemReportDialog() override { gstrShowAdvReport = "False"; }

  std::unique_ptr<frmSystemReport> Open() {
    return std::make_unique<frmSystemReport>(*program->MainWindow(), *gobjPDS);
  }
  template <class W>
  static W* Find(frmSystemReport& d, const char* name) {
    W* w = d.findChild<W*>(name);
    if (!w) throw std::runtime_error(std::string("no control ") + name);
    return w;
  }
  static bool Shown(frmSystemReport& d, const char* name) { return !Find<QWidget>(d, name)->isHidden(); }

  zelkor::test::TempDir home;
  fs::path programFolder = home / "prog";
  zelkor::test::ScriptedMessages messages;
  zelkor::test::ScriptedQuestions questions;
  std::unique_ptr<Program> program;
};

TEST_F(SystemReportDialog, PeakHidesTheMonthAndHourOfItsReport) {
  auto d = Open();
  d->show();
  d->chkTSSL->setChecked(false);
  d->chkTSSL->click();
  EXPECT_TRUE(Shown(*d, "chkTSSLPeak"));
  if (d->chkTSSLPeak->isChecked()) d->chkTSSLPeak->click();
  EXPECT_TRUE(Shown(*d, "cboTSSLMonth"));
  EXPECT_TRUE(Shown(*d, "txtTSSL"));
  d->chkTSSLPeak->click();
  EXPECT_FALSE(Shown(*d, "cboTSSLMonth"));
  EXPECT_FALSE(Shown(*d, "txtTSSL"));
  d->chkTSSL->click();
  EXPECT_FALSE(Shown(*d, "chkTSSLPeak"));

  d->udTSSL->setValue(22);
  d->udTSSL->stepUp();
  EXPECT_EQ(d->txtTSSL->text(), "23:00");
}

TEST_F(SystemReportDialog, ThePsychrometricGraphAndTableShareOneTime) {
  auto d = Open();
  d->show();
  d->chkAdvReports->setChecked(true);
  for (QCheckBox* side : {d->chkTSSP, d->chkSPTable})
    if (!side->isChecked()) side->click();
  if (d->chkTSSPPeak->isChecked()) d->chkTSSPPeak->click();
  d->cboTSSPMonth->setCurrentIndex(6);
  EXPECT_EQ(d->cboSPTMonth->currentIndex(), 6);
  d->udSysPsycho->setValue(15);
  EXPECT_EQ(d->txtTSSP->text(), "15:00");
  d->chkSPTPeak->click();
  EXPECT_TRUE(d->chkTSSPPeak->isChecked());
  EXPECT_FALSE(Shown(*d, "cboTSSPMonth"));
  EXPECT_FALSE(Shown(*d, "cboSPTMonth"));
}

// The chart is drawn at the time of its own controls: with the table not
// chosen, a Peak ticked for the chart alone draws it at the coil's peak.
TEST_F(SystemReportDialog, ThePsychrometricChartRunsAtItsOwnTimeWhenTheTableIsNotChosen) {
  auto d = Open();
  d->show();
  d->chkAdvReports->setChecked(true);
  if (d->chkSPTable->isChecked()) d->chkSPTable->click();
  if (d->chkSPTPeak->isChecked()) d->chkSPTPeak->click();
  d->cboSPTMonth->setCurrentIndex(6);
  d->udSysPsycho->setValue(15);
  if (!d->chkTSSP->isChecked()) d->chkTSSP->click();
  if (!d->chkTSSPPeak->isChecked()) d->chkTSSPPeak->click();
  ASSERT_FALSE(d->chkSPTPeak->isChecked()) << "the table's own Peak is not the chart's";
  const SystemReportChoices choices = d->Choices();
  EXPECT_TRUE(choices.psychrometricChart);
  EXPECT_TRUE(choices.psychrometricChartTime.peak);
  EXPECT_FALSE(choices.psychrometricTime.peak);
}

TEST_F(SystemReportDialog, HiddenAdvancedReportsDoNotEnableTheRun) {
  auto d = Open();
  for (QCheckBox* box : {d->chkTSS, d->chkTSSL, d->chkTSZL, d->chkTSSP, d->chkVSSummary})
    box->setChecked(false);
  d->chkAdvReports->setChecked(false);
  d->chkVSSummary->click();
  EXPECT_FALSE(d->cmdPreview->isEnabled());
  EXPECT_FALSE(d->cmdPrintToFile->isEnabled());
  d->chkAdvReports->click();
  EXPECT_TRUE(d->cmdPreview->isEnabled());
  d->chkTSS->click();
  d->chkAdvReports->click();
  EXPECT_TRUE(d->cmdPrint->isEnabled());
}

TEST_F(SystemReportDialog, ChoicesAreKeptForTheProjectWhenARunStarts) {
  gstrShowAdvReport = "True";
  {
    auto d = Open();
    if (!d->chkHZLoads->isChecked()) d->chkHZLoads->click();
    d->cboHZLStartMonth->setCurrentIndex(10);
    d->cboHZLEndMonth->setCurrentIndex(1);
    if (!d->chkTSZL->isChecked()) d->chkTSZL->click();
    if (d->chkTSZLPeak->isChecked()) d->chkTSZLPeak->click();
    d->cboTSZLMonth->setCurrentIndex(11);
    d->udTSZL->setValue(16);
    // No air system is chosen: the input check of the run finds nothing to
    // check; the question that follows is answered No.
    messages.answers = {MsgAnswer::OK, MsgAnswer::No};
    d->show();
    QApplication::processEvents();
    const QRect buttonBefore = d->cmdPreview->geometry();
    d->cmdPreview->click();
    QApplication::processEvents();
    EXPECT_FALSE(d->LastRun().inputCheckPassed);
    EXPECT_EQ(d->cmdPreview->geometry(), buttonBefore) << "the run's message band keeps its place";
  }
  auto d = Open();
  EXPECT_TRUE(d->chkHZLoads->isChecked());
  EXPECT_EQ(d->cboHZLStartMonth->currentIndex(), 10);
  EXPECT_EQ(d->cboHZLEndMonth->currentIndex(), 1);
  EXPECT_TRUE(d->chkTSZL->isChecked());
  EXPECT_EQ(d->cboTSZLMonth->currentIndex(), 11);
  EXPECT_EQ(d->txtTSZL->text(), "16:00");
  EXPECT_TRUE(gobjPDS->CurrentProject().Modified());
}

// A new air system, its editor open, as the user adds it to the tree.
frmSystem& AddAirSystem(MDIZelkor& main) {
  main.findChild<QTreeWidget*>("tvwMain")->setCurrentItem(main.NodeByKey("SYS"));
  main.AddNewNode();
  auto* form = dynamic_cast<frmSystem*>(main.ClientArea()->activeSubWindow()->widget());
  if (!form) throw std::runtime_error("no air system editor");
  return *form;
}

// A run the data check refuses changes nothing in the project.
TEST_F(SystemReportDialog, ARunTheDataCheckRefusesLeavesTheProjectUnmodified) {
  AddAirSystem(*program->MainWindow());  // chosen, but without zones
  gobjPDS->SetModified(false);
  gobjPDS->CurrentProject().SetModified(false);
  auto d = Open();
  ASSERT_TRUE(d->cmdPreview->isEnabled());
  d->cmdPreview->click();
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().text, Text(3397));
  EXPECT_FALSE(gobjPDS->CurrentProject().Modified());
}

// The air system's pop-up "Print/View Load Results" writes the tree first
// (the run looks systems and spaces up in it) and opens the dialog; once the
// dialog closes, the air system editor shows the system as stored, so its
// next commit cannot write back what the run replaced.
TEST_F(SystemReportDialog, TheAirSystemPopUpWritesTheTreeOpensTheDialogAndTheEditorReloads) {
  MDIZelkor& main = *program->MainWindow();
  frmSystem& form = AddAirSystem(main);
  const QString name = main.SelectedNode()->text(0);
  bool dialogShown = false, treeWritten = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<frmSystemReport*>(QApplication::activeModalWidget());
    dialogShown = dialog != nullptr;
    for (const tree::TreeRow& row : tree::ReadTreeFile(gstrTreeviewDBPath))
      treeWritten |= row.category == "SYS" && row.name == name.toStdString();
    // What a run does: it stores the system anew.
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(fs::path(gobjPDS->CurrentProject().WorkFolder()) / "QRD41INX.MDB");
    {
      VTMSystemObj10::CAirSystem stored;
      stored.SetWorkPath(gobjPDS->CurrentProject().WorkFolder());
      stored.SetDBHandle(db);
      stored.SetFilePrefix("QRD41A");
      stored.SetDefFileName("QRD41A00.Dat");
      stored.SetMask(0x3FFFFF);
      if (stored.Load(static_cast<int16_t>(form.Model().System().Index()))) {
        stored.GetAirSystem().SetSystemStartup(9);
        EXPECT_TRUE(stored.Save(false));
      }
      stored.SetDBHandle(dao::Database());
    }
    db.Close();
    if (dialog) dialog->reject();
  });
  main.findChild<QAction*>("mnuIndSystemspopupPrintLoad")->trigger();
  EXPECT_TRUE(dialogShown);
  EXPECT_TRUE(treeWritten);
  EXPECT_EQ(form.findChild<controls::csUnitNum*>("csUnSystemStartup")->Value(), 9);
  EXPECT_TRUE(form.SaveData()) << "nothing left to commit";
}

// A report viewer opened above the dialog (the dialog is modal: nothing
// else takes input) stays open above the main window once the dialog closes.
TEST_F(SystemReportDialog, AReportViewerOutlivesTheDialogItWasOpenedFrom) {
  auto d = Open();
  QPointer<QMainWindow> viewer = new QMainWindow(d.get());
  viewer->show();
  d.reset();
  ASSERT_FALSE(viewer.isNull());
  EXPECT_EQ(viewer->parentWidget(), program->MainWindow());
  EXPECT_TRUE(viewer->isWindow());
  EXPECT_TRUE(viewer->isVisible());
  delete viewer.data();
}

// The options dialog starts from what this dialog shows; Preview there
// keeps its choice, shows it here and runs it, Cancel changes nothing.
TEST_F(SystemReportDialog, TheOptionsButtonChoosesEveryReportAndRunsTheChoice) {
  auto d = Open();
  if (d->chkTSS->isChecked()) d->chkTSS->click();
  const auto inOptions = [&](const std::function<void(QDialog&)>& act) {
    QTimer::singleShot(0, [&] {
      auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(options, nullptr);
      EXPECT_EQ(options->objectName(), "frmSysDesOptions");
      act(*options);
      if (options->isVisible()) options->reject();
    });
    d->cmdOptions->click();
  };
  inOptions([](QDialog& options) {
    EXPECT_FALSE(options.findChild<QCheckBox*>("chkReportType(0)")->isChecked());
    options.findChild<QCheckBox*>("chkReportType(1)")->click();
    options.findChild<QPushButton*>("btnCancel")->click();
  });
  EXPECT_TRUE(messages.shown.empty()) << "a cancelled choice runs nothing";

  messages.answers = {MsgAnswer::OK, MsgAnswer::No};  // no air system is chosen
  inOptions([](QDialog& options) {
    options.findChild<QCheckBox*>("chkReportType(8)")->click();
    options.findChild<QCheckBox*>("chkGraph(6)")->click();
    options.findChild<controls::DateCalendar*>("cboFrom(6)")->SetMonth(5);
    options.findChild<controls::DateCalendar*>("cboTo(6)")->SetMonth(7);
    options.findChild<QPushButton*>("btnPreview")->click();
  });
  EXPECT_FALSE(messages.shown.empty()) << "the run started";
  EXPECT_FALSE(d->chkTSS->isChecked());
  EXPECT_TRUE(d->chkAdvReports->isChecked());
  EXPECT_TRUE(d->chkVSSummary->isChecked());
  EXPECT_EQ(d->cboHZLStartMonth->currentIndex(), 5);
  EXPECT_EQ(d->cboHZLEndMonth->currentIndex(), 7);
  QMV42RPO::CReportOptions stored;
  stored.SetFileName(fs::path(gobjPDS->CurrentProject().WorkFolder()) / "QRD41RPT.DAT");
  stored.SetContext(QMV42RPO::REPORT_CONTEXT::SystemDesignReports);
  ASSERT_TRUE(stored.Load());
  EXPECT_TRUE(stored.GetDesSysReportsObj()->Graph(6));
  EXPECT_TRUE(stored.GetDesSysReportsObj()->Report(1)) << "the cancelled change was not kept";
}

// Fault mended: the options' hour box refused 14.5 without naming the box,
// gave up the focus, and its refusal stayed on the main window's status bar
// after the options closed. It names its box and keeps the focus, as the
// form fields do, and its text goes with its form.
TEST_F(SystemReportDialog, TheOptionsHourBoxNamesItsRefusalAndKeepsTheFocus) {
  MDIZelkor& main = *program->MainWindow();
  main.show();
  auto d = Open();
  d->show();
  const auto status = [&main] {
    return main.findChild<QStatusBar*>("staMain")->findChildren<QLabel*>().front()->text().toStdString();
  };
  const int row = QMV42RPO::SYSTEM_REPORT_TYPES::ZoneDesignLoadSummary;
  QTimer::singleShot(0, [&] {
    auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(options, nullptr);
    QApplication::setActiveWindow(options);
    ASSERT_TRUE(QTest::qWaitForWindowActive(options));
    QApplication::processEvents();
    auto* ticked = options->findChild<QCheckBox*>(QString("chkReportType(%1)").arg(row));
    if (!ticked->isChecked()) ticked->click();
    auto* peak = options->findChild<QCheckBox*>(QString("chkPeak(%1)").arg(row));
    if (peak->isChecked()) peak->click();
    auto* hour = options->findChild<QSpinBox*>(QString("txtHour(%1)").arg(row));
    for (const char* typed : {"14.5", "14,5"}) {
      SCOPED_TRACE(typed);
      hour->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      ASSERT_TRUE(hour->hasFocus()) << "shown: " << hour->isVisible();
      hour->selectAll();
      QTest::keyClicks(hour, typed);
      QTest::keyClick(hour, Qt::Key_Tab);
      QApplication::processEvents();
      EXPECT_EQ(status(), "Zone Load Summary hour: Whole hours only. Minimum: 0  Maximum: 23") << hour->text().toStdString();
      EXPECT_TRUE(hour->hasFocus()) << "the user corrects the hour where it was refused";
    }
    options->findChild<QPushButton*>("btnCancel")->click();
  });
  d->cmdOptions->click();
  QApplication::processEvents();
  EXPECT_EQ(status(), gstrStatusText) << "the refusal went with the options";
}

TEST_F(SystemReportDialog, Screenshots) {
  auto plain = Open();
  EXPECT_FALSE(zelkor::test::SaveScreenshot(*plain, "frmSystemReport").isEmpty());
  gstrShowAdvReport = "True";
  auto full = Open();
  for (QCheckBox* box : {full->chkTSS, full->chkTSSL, full->chkTSZL, full->chkTSSP, full->chkVSSummary,
                         full->chkHASLoads, full->chkHZLoads, full->chkSPTable})
    if (!box->isChecked()) box->click();
  for (QCheckBox* peak : {full->chkTSSLPeak, full->chkTSSPPeak})
    if (peak->isChecked()) peak->click();
  if (!full->chkTSZLPeak->isChecked()) full->chkTSZLPeak->click();
  EXPECT_FALSE(zelkor::test::SaveScreenshot(*full, "frmSystemReport-advanced").isEmpty());
}

}  // namespace
}  // namespace QRD41
