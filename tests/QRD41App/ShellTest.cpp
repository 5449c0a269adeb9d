// The desktop program from start to exit, offscreen, on a program folder,
// a home and a projects folder of the test's own, with the data server's
// questions and the message boxes answered by the test.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <algorithm>
#include <fstream>

#include "KVL21/ScriptedQuestions.h"
#include "ProgramFolder.h"
#include "ProjectSchema/Schema.h"
#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/shell/Program.h"
#include "QRD41/app/shell/QtMessages.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/shell/Support.h"
#include "QRD41/app/shell/frmOptions.h"
#include "QRD41/app/shell/frmSplash.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/basZelkor.h"
#include "controls/csUnitDrop.h"
#include "controls/csUnitNum.h"
#include "dao/DBEngine.h"
#include "os/desktop/Desktop.h"
#include "support/FormApplication.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "support/TextFile.h"
#include "units/UnitConverter.h"
#include "vb/Convert.h"
#include "zip/Archive.h"

namespace QRD41 {
namespace {

namespace fs = std::filesystem;
using zelkor::test::TempDir;

using test::MakeProgramFolder;

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    fs::create_directories(programFolder);
    MakeProgramFolder(programFolder);
  }

  Program::Setup Setup() const {
    return {programFolder, {home / "config", home / "data"}, home / "QRD41.lock", ""};
  }

  // Starts the program and presses the splash's OK.
  MDIZelkor& Start() {
    program = std::make_unique<Program>(Setup(), messages, questions);
    EXPECT_TRUE(program->Main());
    program->Splash()->cmdOK->click();
    QApplication::processEvents();
    return *program->MainWindow();
  }

  QAction* Action(const char* name) { return program->MainWindow()->findChild<QAction*>(name); }

  // Saves the open project under a name; its stored folder.
  fs::path StoreProject(MDIZelkor& main, const std::string& name) {
    questions.Names = {name};
    main.mnuProjectSave_Click();
    return gobjPDS->CurrentProject().ProjectPath();
  }

  std::string Setting(const char* key, const char* section = "QRD41") {
    std::string value;
    gobjPDS->ReadSetting(key, value, "<none>", section);
    return value;
  }

  QApplication& app = zelkor::test::FormApplication();
  TempDir home;
  fs::path programFolder = home / "prog";
  zelkor::test::ScriptedMessages messages;
  zelkor::test::ScriptedQuestions questions;
  std::unique_ptr<Program> program;
};

TEST_F(ShellTest, StartupShowsTheSplashAndOKOpensTheMainWindow) {
  program = std::make_unique<Program>(Setup(), messages, questions);
  ASSERT_TRUE(program->Main());
  frmSplash& splash = *program->Splash();
  EXPECT_TRUE(splash.isVisible());
  EXPECT_TRUE(splash.cmdOK->isEnabled());
  EXPECT_EQ(splash.lblProgramVer->text().toStdString(), Text(2996) + " 4.10 ");
  EXPECT_EQ(program->MainWindow(), nullptr) << "the main window waits for OK";
  zelkor::test::SaveScreenshot(splash, "frmSplash");

  splash.cmdOK->click();
  QApplication::processEvents();
  MDIZelkor* main = program->MainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(main->windowTitle().toStdString(), "Zelkor 4.10 [" + Text(3298) + "]");
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  for (const char* name : {"mnuProjectNew", "mnuProjectOpen", "mnuProjectSave", "mnuProjectSaveAs", "mnuProjectDelete",
                           "mnuProjectProperties", "mnuProjectExit", "mnuEditAddNew", "mnuViewOptions",
                           "mnuReportsPrintView", "mnuHelpContents", "mnuHelpAbout"})
    EXPECT_NE(Action(name), nullptr) << name;
  EXPECT_FALSE(main->windowTitle().contains("??????"));
  EXPECT_EQ(Action("mnuProjectNew")->text(), "&New") << "menu captions come from the text database";
  EXPECT_EQ(main->Button("Save")->toolTip(), "Save the current project");
  EXPECT_FALSE(main->Button("Delete")->isEnabled()) << "nothing to delete with the project selected";
  EXPECT_FALSE(Action("mnuEditDuplicate")->isEnabled());
  // A first start stores every option and the placement with its defaults.
  EXPECT_EQ(Setting("ShowLib"), "True");
  EXPECT_EQ(Setting("SplitPosition"), "3015");
  EXPECT_EQ(Setting("SalesEngrEmail", "XXXYY"), "");
  // The first start fills the screen, title bar and all inside it.
  const QRect available = main->screen()->availableGeometry();
  EXPECT_TRUE(available.contains(main->frameGeometry()));
  EXPECT_EQ(main->frameGeometry().size(), available.size());
  main->resize(1100, 700);
  QApplication::processEvents();
  EXPECT_FALSE(main->statusBar()->findChildren<QLabel*>().back()->text().contains("??????"));
  const QString folder = QString(ZELKOR_TEST_BINARY_DIR) + "/screenshots";
  main->grab().save(folder + "/MDIZelkor.png");
}

// Each missing file stops the start-up with its own message, and the files
// after it are not looked for.
TEST_F(ShellTest, EachMissingFileEndsTheStartupWithItsMessage) {
  const std::pair<const char*, int32_t> cases[] = {
      {"QRD41.qhc", 3454}, {"QRD41WTH.MDB", 3455}, {"QRD41VNT.MDB", 3456}, {"RPTERR42.MDB", 3457}};
  for (const auto& [file, message] : cases) {
    TempDir other;
    fs::path folder = other / "prog";
    fs::create_directories(folder);
    MakeProgramFolder(folder);
    fs::remove(folder / file);
    zelkor::test::ScriptedMessages shown;
    Program::Setup setup = Setup();
    setup.programFolder = folder;
    Program starting(setup, shown, questions);
    EXPECT_FALSE(starting.Main()) << file;
    ASSERT_EQ(shown.shown.size(), 1u) << file;
    EXPECT_EQ(shown.shown[0].text, Text(message)) << file;
    EXPECT_EQ(shown.shown[0].title, "") << "start-up boxes have no title";
    EXPECT_EQ(starting.Splash(), nullptr);
  }
}

TEST_F(ShellTest, SecondInstanceIsRefusedBeforeTheDataServerStarts) {
  KVL21::InstanceLock running(home / "QRD41.lock");
  ASSERT_TRUE(running.Acquired());
  program = std::make_unique<Program>(Setup(), messages, questions);
  EXPECT_FALSE(program->Main());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Text(3390));
  EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
  EXPECT_EQ(gobjPDS, nullptr);
}

// The program itself, started with no display named and with one that is not
// there: it says what it needs, in its one sentence and nothing of the
// toolkit's own, and ends with an error status, never aborting with the
// toolkit's advice to reinstall.
TEST(ProgramStartTest, WithoutADisplayTheProgramSaysSoAndEndsWithAnErrorStatus) {
  for (const char* display : {"", ":987"}) {
    SCOPED_TRACE(std::string("DISPLAY=") + display);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    if (*display) environment.insert("DISPLAY", display);
    QProcess started;
    started.setProcessEnvironment(environment);
    started.start(QString(ZELKOR_PROG_DIR) + "/QRD41", {});
    ASSERT_TRUE(started.waitForFinished(60000));
    const QString said = QString::fromUtf8(started.readAllStandardError());
    EXPECT_EQ(started.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(started.exitCode(), 1);
    EXPECT_EQ(said.toStdString(),
              "Zelkor needs a display to show its windows, and none could be opened: "
              "set DISPLAY or WAYLAND_DISPLAY to a running display.\n");
  }
}

TEST_F(ShellTest, ProjectsAreSavedReopenedRenamedAndDeleted) {
  MDIZelkor& main = Start();
  // Save a new project: the server asks its name.
  questions.Names = {"Office"};
  main.mnuProjectSave_Click();
  EXPECT_EQ(main.windowTitle().toStdString(), gstrAppTitle + " [Office]");
  EXPECT_EQ(messages.shown.back().text, Text(3316) + " Office " + Text(3317));
  EXPECT_EQ(main.RootNode()->text(0), "Office");
  EXPECT_TRUE(Action("mnuPrj(0)")->isVisible());
  EXPECT_EQ(Action("mnuPrj(0)")->text(), "&1 - Office");

  // A change, then a new project: the save question comes first.
  gobjPDS->SetModified(true);
  messages.answers = {MsgAnswer::No};
  main.mnuProjectNew_Click();
  EXPECT_EQ(messages.shown.back().text, Text(3329) + "Office'?");
  EXPECT_EQ(main.windowTitle().toStdString(), gstrAppTitle + " [" + Text(3298) + "]");

  // Reopen it from the recent entries, store it under a second name.
  main.mnuPrj_Click(0);
  EXPECT_EQ(gobjPDS->CurrentProject().Name(), "Office");
  questions.Names = {"Office East"};
  main.mnuProjectSaveAs_Click();
  EXPECT_EQ(main.windowTitle().toStdString(), gstrAppTitle + " [Office East]");
  EXPECT_EQ(Action("mnuPrj(0)")->text(), "&1 - Office East");
  EXPECT_EQ(Action("mnuPrj(1)")->text(), "&2 - Office");

  // Delete the first: the open one stays.
  questions.Picks = {std::string("Office")};
  questions.Confirmations = {true};
  main.mnuProjectDelete_Click();
  std::vector<std::string> stored;
  for (const auto& project : gobjPDS->StoredProjects()) stored.push_back(project.Info.Name);
  EXPECT_EQ(stored, std::vector<std::string>{"Office East"});
  EXPECT_EQ(gobjPDS->CurrentProject().Name(), "Office East");
}

TEST_F(ShellTest, ProjectIsArchivedAndRetrieved) {
  MDIZelkor& main = Start();
  questions.Names = {"Clinic"};
  main.mnuProjectSave_Click();
  const fs::path archive = home / "Clinic.KJA";
  questions.Archives = {archive};
  main.mnuProjectArZelkor_Click();
  ASSERT_TRUE(fs::exists(archive));
  EXPECT_FALSE(gobjPDS->Modified());
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().text, Text(3392) + "\r\n" + archive.string());  // where the archive went
  EXPECT_EQ(messages.shown.back().icon, MsgIcon::Information);

  main.mnuProjectNew_Click();
  questions.Archives = {archive};
  questions.Confirmations = {true};  // the stored project of that name may be replaced
  main.mnuProjectRetrieveZelkor_Click();
  EXPECT_EQ(gobjPDS->CurrentProject().Name(), "Clinic");
  EXPECT_EQ(main.windowTitle().toStdString(), gstrAppTitle + " [Clinic]");

  // With a named project open, the user is asked first; No leaves it open.
  messages.answers = {MsgAnswer::No};
  main.mnuProjectRetrieveZelkor_Click();
  EXPECT_EQ(messages.shown.back().text, Text(3311) + Text(3312) + Text(3313) + Text(3314) + Text(3315));
  EXPECT_EQ(gobjPDS->CurrentProject().Name(), "Clinic");
}

// A damaged project, however the user reaches it, is refused with one
// message naming its file; the project open before stays open and whole.
TEST_F(ShellTest, ADamagedProjectIsRefusedAndTheOpenOneStays) {
  MDIZelkor& main = Start();
  const fs::path office = StoreProject(main, "Office");
  main.mnuProjectNew_Click();
  StoreProject(main, "Plant");
  std::ofstream(office / "QRD41INX.MDB", std::ios::trunc) << "not a database";

  questions.Errors.clear();
  questions.Picks = {std::string("Office")};
  main.mnuProjectOpen_Click();
  ASSERT_EQ(questions.Errors.size(), 1u);
  EXPECT_EQ(questions.Errors[0].find(Text(6440) + "QRD41INX.MDB" + Text(6441)), 0u) << questions.Errors[0];
  EXPECT_EQ(gobjPDS->CurrentProject().Name(), "Plant");
  EXPECT_EQ(main.windowTitle().toStdString(), gstrAppTitle + " [Plant]");
  ASSERT_NE(main.RootNode(), nullptr);
  EXPECT_EQ(main.RootNode()->text(0), "Plant");

  // A project without its tree database, named on the command line: the
  // program starts with a new project and says why.
  fs::remove(office / "QRD41INX.MDB");
  fs::copy_file(gobjPDS->CurrentProject().ProjectPath() + "/QRD41INX.MDB", office / "QRD41INX.MDB");
  fs::remove(office / "QRD41OTH.MDB");
  program.reset();
  questions.Errors.clear();
  messages.shown.clear();
  program = std::make_unique<Program>(
      Program::Setup{programFolder, {home / "config", home / "data"}, home / "QRD41.lock", office.string()}, messages,
      questions);
  ASSERT_TRUE(program->Main());
  program->Splash()->cmdOK->click();
  QApplication::processEvents();
  ASSERT_EQ(questions.Errors.size(), 1u);
  EXPECT_NE(questions.Errors[0].find("QRD41OTH.MDB"), std::string::npos) << questions.Errors[0];
  ASSERT_TRUE(gobjPDS->HasCurrentProject());
  EXPECT_EQ(program->MainWindow()->windowTitle().toStdString(), gstrAppTitle + " [" + Text(3298) + "]");
  questions.Names = {"Fresh"};
  program->MainWindow()->mnuProjectSave_Click();
  EXPECT_EQ(messages.shown.back().text, Text(3316) + " Fresh " + Text(3317));
}

// The journal of a received project is finished at open and at retrieve:
// rows reaching outside the project are set aside and said once; nothing
// outside is written.
TEST_F(ShellTest, AReceivedJournalIsFinishedAtOpenAndRetrieveAndReachesNothingOutside) {
  MDIZelkor& main = Start();
  const fs::path clinic = StoreProject(main, "Clinic");
  main.mnuProjectNew_Click();
  TempDir elsewhere;
  const fs::path outside = elsewhere / "outside.dat";
  std::ofstream(outside) << "untouched";
  {
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(clinic / "QRD41INX.MDB");
    if (db.OpenRecordset("SELECT COUNT(*) FROM sqlite_master WHERE name = 'SaveJournal'").Fields(0).AsLong() == 0)
      db.Execute(ProjectSchema::TableSql(ProjectSchema::ProjectDatabase::Index, "SaveJournal"));
    int64_t entry = 0;
    for (const std::string& file : {outside.string(), fs::relative(outside, clinic).string(), std::string("LINK.DAT")})
      db.Execute("INSERT INTO SaveJournal (nEntry, szFile, nPosition, binBytes) VALUES (?, ?, 1, ?)",
                 {++entry, file, dao::Bytes{'x', 'x'}});
    db.Close();
  }
  fs::create_symlink(outside, clinic / "LINK.DAT");

  messages.shown.clear();
  main.mnuPrj_Click(0);
  EXPECT_EQ(gobjPDS->CurrentProject().Name(), "Clinic");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.find(Text(6442)), 0u);
  EXPECT_EQ(std::count(messages.shown[0].text.begin(), messages.shown[0].text.end(), '\n'), 3);
  EXPECT_EQ(zelkor::test::ReadText(outside), "untouched");

  fs::remove(clinic / "LINK.DAT");  // the stored project keeps its rows: only the copy opened was finished
  archive::WriteArchive(clinic, home / "Clinic.KJA");
  main.mnuProjectNew_Click();
  messages.shown.clear();
  questions.Archives = {home / "Clinic.KJA"};
  questions.Confirmations = {true};
  main.mnuProjectRetrieveZelkor_Click();
  EXPECT_EQ(gobjPDS->CurrentProject().Name(), "Clinic");
  ASSERT_EQ(messages.shown.size(), 1u) << "said once, though the retrieved copy is opened after its check";
  EXPECT_EQ(messages.shown[0].text.find(Text(6442)), 0u);
  EXPECT_EQ(zelkor::test::ReadText(outside), "untouched");
}

// A calculation killed while it wrote its results leaves a torn file beside
// them. It is no file of the project: the copy opened is rid of it, so the
// saves and archives hold only the project's own files, and a project
// retrieved from an archive that still holds one comes without it.
TEST_F(ShellTest, WhatAKilledWriteLeftReachesNoSaveArchiveOrRetrievedProject) {
  MDIZelkor& main = Start();
  const fs::path clinic = StoreProject(main, "Clinic");
  main.mnuProjectNew_Click();
  const std::string torn = "QRD41D01.DAT.tmp";
  zelkor::test::WriteText(clinic / torn, std::string(4096, 'Z'));
  const auto holdsTorn = [&](const std::vector<std::string>& names) {
    return std::ranges::find(names, torn) != names.end();
  };

  main.mnuPrj_Click(0);
  ASSERT_EQ(gobjPDS->CurrentProject().Name(), "Clinic");
  EXPECT_FALSE(fs::exists(fs::path(gobjPDS->CurrentProject().WorkFolder()) / torn));
  main.mnuProjectSave_Click();
  EXPECT_FALSE(fs::exists(clinic / torn)) << "the save holds only the project's own files";
  questions.Archives = {home / "Clinic.KJA"};
  main.mnuProjectArZelkor_Click();
  ASSERT_TRUE(fs::exists(home / "Clinic.KJA"));
  EXPECT_FALSE(holdsTorn(archive::EntryNames(home / "Clinic.KJA")));

  // An archive packed before, with the torn file in it.
  zelkor::test::WriteText(clinic / torn, std::string(4096, 'Z'));
  archive::WriteArchive(clinic, home / "Old Clinic.KJA");
  ASSERT_TRUE(holdsTorn(archive::EntryNames(home / "Old Clinic.KJA")));
  main.mnuProjectNew_Click();
  questions.Archives = {home / "Old Clinic.KJA"};
  questions.Confirmations = {true};
  main.mnuProjectRetrieveZelkor_Click();
  ASSERT_EQ(gobjPDS->CurrentProject().Name(), "Clinic");
  EXPECT_FALSE(fs::exists(fs::path(gobjPDS->CurrentProject().ProjectPath()) / torn));
  EXPECT_FALSE(fs::exists(fs::path(gobjPDS->CurrentProject().WorkFolder()) / torn));
}

// Settings are outside input too: a damaged window placement or a settings
// file that cannot be written does not stop the start.
TEST_F(ShellTest, ADamagedPlacementOrAnUnwritableSettingsFileDoesNotStopTheStart) {
  {
    fs::create_directories(home / "config");
    QSettings ini(QString::fromStdString((home / "config" / "KVL21.ini").string()), QSettings::IniFormat);
    ini.setValue("QRD41/MainWidth", "1500000");
    ini.setValue("QRD41/MainHeight", "1500000");
    ini.setValue("QRD41/MainLeft", "1e300");
  }
  MDIZelkor& main = Start();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // On the screen, and no larger than it unless the window cannot be made smaller.
  const QRect frame = main.geometry();
  EXPECT_TRUE(screen.contains(frame.topLeft())) << frame.x() << "," << frame.y();
  EXPECT_LE(frame.width(), std::max(screen.width(), main.minimumSizeHint().width()));
  EXPECT_LE(frame.height(), std::max(screen.height(), main.minimumSizeHint().height()));
  program.reset();

  fs::remove(home / "config" / "KVL21.ini");
  fs::create_directories(home / "config" / "KVL21.ini");  // a folder where the file would be
  messages.shown.clear();
  Start();
  const auto told = std::count_if(messages.shown.begin(), messages.shown.end(),
                                  [](const Message& m) { return m.text.starts_with(Text(6443)); });
  EXPECT_EQ(told, 1);
}

// The tree pane opens at the stored split position, on a first start and
// on a start with a stored placement, and Exit keeps that position.
TEST_F(ShellTest, TheTreePaneOpensAtTheStoredSplitPosition) {
  for (const bool placed : {false, true}) {
    SCOPED_TRACE(placed ? "stored placement" : "first start");
    if (placed) {
      fs::create_directories(home / "config");
      QSettings ini(QString::fromStdString((home / "config" / "KVL21.ini").string()), QSettings::IniFormat);
      ini.setValue("QRD41/MainWidth", "15000");
      ini.setValue("QRD41/MainHeight", "9000");
      ini.setValue("QRD41/MainLeft", "0");
      ini.setValue("QRD41/MainTop", "0");
      ini.setValue("QRD41/SplitPosition", "3615");
    }
    MDIZelkor& main = Start();
    const int split = placed ? 3615 : 3015;
    QWidget* pane = main.findChild<QWidget*>("Picture1");
    EXPECT_NEAR(pane->width(), split / 15, 1);
    EXPECT_TRUE(main.QueryUnload());
    EXPECT_NEAR(std::stoi(Setting("SplitPosition")), split, 15) << "no drift from start to start";
    program.reset();
  }
}

// Only a project that really took this one's place clears its modified
// flag: after a cancelled retrieve, or an open answered No then cancelled,
// Exit still asks.
TEST_F(ShellTest, UnsavedWorkOutlivesACancelledRetrieveOrOpen) {
  MDIZelkor& main = Start();
  gobjPDS->SetModified(true);
  messages.answers = {MsgAnswer::Yes};  // go on past the retrieve's warning
  questions.Archives = {std::nullopt};  // then cancel the choice of archive
  main.mnuProjectRetrieveZelkor_Click();
  EXPECT_TRUE(gobjPDS->Modified());

  messages.answers = {MsgAnswer::No};  // do not save it first
  questions.Picks = {std::nullopt};    // then cancel the choice of project
  main.mnuProjectOpen_Click();
  EXPECT_TRUE(gobjPDS->Modified());

  messages.answers = {MsgAnswer::Cancel};
  EXPECT_FALSE(main.QueryUnload()) << "Exit asks and Cancel keeps the program open";
  EXPECT_EQ(messages.shown.back().text.rfind(Text(3299), 0), 0u);
}

// A save whose tree cannot be written fails and says so: the stored project
// never gets new records with an old tree.
TEST_F(ShellTest, ASaveWhoseTreeCannotBeWrittenFailsAndSaysSo) {
  MDIZelkor& main = Start();
  questions.Names = {"Clinic"};
  main.mnuProjectSave_Click();
  ASSERT_EQ(gobjPDS->CurrentProject().Name(), "Clinic");
  dao::Database tree = dao::DBEngine::Instance().OpenDatabase(gstrTreeviewDBPath);
  tree.Execute("CREATE TRIGGER refuse_tree BEFORE INSERT ON TREEVIEW BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  tree.Close();
  gobjPDS->SetModified(true);
  const std::size_t shown = messages.shown.size();

  main.mnuProjectSave_Click();
  ASSERT_GT(messages.shown.size(), shown);
  EXPECT_NE(messages.shown[shown].text.find("SaveTreeviewData"), std::string::npos) << messages.shown[shown].text;
  EXPECT_NE(messages.shown.back().text, Text(3316) + " Clinic " + Text(3317)) << "no word of a save";
  EXPECT_TRUE(gobjPDS->Modified());

  messages.answers = {MsgAnswer::Yes, MsgAnswer::OK};  // Yes to the save question, then the failure
  EXPECT_FALSE(main.QueryUnload()) << "the program stays open with the work";
  EXPECT_TRUE(gobjPDS->HasCurrentProject());
}

TEST_F(ShellTest, ExitAsksToSaveAModifiedProjectAndKeepsThePlacement) {
  MDIZelkor& main = Start();
  gobjPDS->SetModified(true);
  main.resize(700, 500);  // narrower than the stored minimum
  messages.answers = {MsgAnswer::Cancel};
  EXPECT_FALSE(main.QueryUnload());
  EXPECT_TRUE(gobjPDS->HasCurrentProject()) << "Cancel keeps the project open";
  EXPECT_TRUE(gobjPDS->Modified());
  EXPECT_EQ(Setting("MainWidth"), "12000") << "the placement is stored before the question";
  const std::string workFolder = gobjPDS->CurrentProject().WorkFolder();

  messages.answers = {MsgAnswer::No};
  EXPECT_TRUE(main.QueryUnload());
  EXPECT_FALSE(gobjPDS->HasCurrentProject());
  EXPECT_FALSE(fs::exists(workFolder)) << "the working folder goes with the project";
}

TEST_F(ShellTest, OptionsAreStoredAndShownAgain) {
  MDIZelkor& main = Start();
  {
    frmOptions options(main, *gobjPDS);
    ASSERT_TRUE(options.Loaded());
    EXPECT_TRUE(options.optUnits[0]->isChecked());
    EXPECT_TRUE(options.optTFM->isChecked());
    EXPECT_TRUE(options.chkDispLib->isChecked());
    zelkor::test::SaveScreenshot(options, "frmOptions");
    options.optUnits[1]->setChecked(true);
    options.optRTS->setChecked(true);
    options.chkBeep->setChecked(true);
    options.chkDispLib->setChecked(false);
    options.txtEmailAddress->setText("sales@example.com");
    options.cmdOK->click();
  }
  EXPECT_EQ(Setting("Metric", "XXXYY"), "1");
  EXPECT_EQ(Setting("RTSCalcMethod"), "True");
  EXPECT_EQ(Setting("BeepSound"), "True");
  EXPECT_EQ(Setting("ShowLib"), "False");
  EXPECT_EQ(Setting("SalesEngrEmail", "XXXYY"), "sales@example.com");
  EXPECT_EQ(gstrUnits, "METRIC");
  EXPECT_EQ(gobjUnitConverter->MetricFlag(), units::kMetric);
  EXPECT_EQ(gbOptionsChanged, -1);

  frmOptions again(main, *gobjPDS);
  EXPECT_TRUE(again.optUnits[1]->isChecked());
  EXPECT_TRUE(again.optRTS->isChecked());
  EXPECT_TRUE(again.chkBeep->isChecked());
  EXPECT_FALSE(again.chkDispLib->isChecked());
  EXPECT_EQ(again.txtEmailAddress->text(), "sales@example.com");
  again.cmdCancel->click();
}

// The e-mail command sends only to one plain address: the options dialog
// refuses any other where it is typed and stays open, and the messages send
// the user to the dialog as it is.
TEST_F(ShellTest, AnEmailAddressTheSendCommandWouldRefuseIsRefusedInTheOptions) {
  MDIZelkor& main = Start();
  struct Case {
    const char* typed;
    bool accepted;
  };
  const Case cases[] = {
      {"bad address", false},
      {"a@example.com, b@example.com", false},
      {"sales@example.com?cc=x@example.com", false},
      {" sales@example.com ", true},
      {"", true},
  };
  std::string stored = Setting("SalesEngrEmail", "XXXYY");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    messages.shown.clear();
    frmOptions options(main, *gobjPDS);
    options.txtEmailAddress->setText(c.typed);
    options.cmdOK->click();
    EXPECT_EQ(options.result() == QDialog::Accepted, c.accepted);
    if (c.accepted) {
      stored = c.typed;
      EXPECT_TRUE(messages.shown.empty());
    } else {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_NE(messages.shown[0].text.find(vb::Trim(c.typed)), std::string::npos) << messages.shown[0].text;
      if (c.typed == std::string("bad address")) zelkor::test::SaveScreenshot(options, "frmOptionsBadAddress");
    }
    EXPECT_EQ(Setting("SalesEngrEmail", "XXXYY"), stored);
  }
  for (int32_t id : {5699, 5721}) {
    EXPECT_EQ(Text(id).find("General tab"), std::string::npos) << Text(id);
    EXPECT_NE(Text(id).find("View menu, Options"), std::string::npos) << Text(id);
  }
}

// Every message box carries one title, the program's with its version,
// whether or not the message names one.
TEST_F(ShellTest, MessageBoxesCarryTheProgramsTitleWithItsVersion) {
  Start();
  ASSERT_FALSE(gstrVersion.empty());
  EXPECT_EQ(gstrAppTitle, "Zelkor " + gstrVersion);
  QString shown;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown = box->windowTitle();
    box->done(0);
  });
  QtMessages().Show({"A message without a title of its own."});
  EXPECT_EQ(shown.toStdString(), gstrAppTitle);
}

// Fault mended: the box of a short message ("Choose a city.") was narrower
// than the program's title, which the window manager cut to "Zel… 10". The
// box leaves the title its width in the title bar's bold font, with the
// title bar's icon and three buttons beside it. The suite runs it offscreen
// and on an X server with a window manager.
TEST_F(ShellTest, AShortMessagesBoxLeavesItsTitleRoomInTheTitleBar) {
  Start();
  int width = 0, needed = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    QFont titleFont = box->font();
    titleFont.setBold(true);
    const int controls = 4 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
    needed = QFontMetrics(titleFont).horizontalAdvance(box->windowTitle()) + controls;
    width = box->width();
    box->done(0);
  });
  QtMessages().Show({"Choose a city.", "", MsgButtons::OK, MsgIcon::Critical});
  EXPECT_GE(width, needed);
}

// The report builder's options are the user's: they live in the user's
// configuration folder, and nothing is written beside the program folder.
TEST_F(ShellTest, ReportOptionsAreKeptInTheUsersConfigurationFolder) {
  Start();
  gstrUnits = "METRIC";
  UpdateUnits();
  gstrUnits = "ENGLISH";
  const fs::path options = ReportOptionsFile();
  EXPECT_EQ(options, home / "config" / "Tolvar11" / "CODE" / "Options.xml");
  EXPECT_TRUE(Vrbex11::MetricOption(options));
  EXPECT_FALSE(fs::exists(programFolder.parent_path() / "Tolvar11"));
}

// Stands in for the desktop's mail program.
class MailProgram : public QObject {
  Q_OBJECT
 public:
  MailProgram() { QDesktopServices::setUrlHandler("mailto", this, "Open"); }
  ~MailProgram() override { QDesktopServices::unsetUrlHandler("mailto"); }
  QList<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened << url; }
};

TEST_F(ShellTest, SupportRequestOpensInTheMailProgramWithTheSystemInformation) {
  MDIZelkor& main = Start();
  MailProgram mail;
  frmContactSupport support(*gobjPDS, &main);
  EXPECT_FALSE(support.lblEmailLink->text().contains("??????"));
  emit support.lblEmailLink->linkActivated("mailto");
  ASSERT_EQ(mail.opened.size(), 1);
  const QUrlQuery query(mail.opened[0]);
  EXPECT_EQ(mail.opened[0].path().toStdString(), kSupportAddress);
  EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "QRD41 Customer Support Request");
  const QString body = query.queryItemValue("body", QUrl::FullyDecoded);
  EXPECT_TRUE(body.startsWith("<PLEASE ENTER A DETAILED MESSAGE HERE>"));
  EXPECT_TRUE(body.contains("Zelkor 4.10.0.0"));
  EXPECT_TRUE(body.contains("Company: "));
}

TEST_F(ShellTest, AboutBoxCopiesTheProgramInformation) {
  MDIZelkor& main = Start();
  frmSplash about(false, gobjPDS->UserName(), &main);
  about.SetProgramInfo(QString::fromStdString(ProgramInfo(*gobjPDS)));
  EXPECT_TRUE(about.fraProgInfo->isVisibleTo(&about));
  EXPECT_FALSE(about.lblProgress->isVisibleTo(&about));
  about.cmdCopyToCB->click();
  const std::string line(70, '-');
  EXPECT_EQ(os::ClipboardText(), line + "\r\n" + ProgramInfo(*gobjPDS) + "\r\n" + line);
  about.resize(520, 460);
  about.show();
  QApplication::processEvents();
  about.grab().save(QString(ZELKOR_TEST_BINARY_DIR) + "/screenshots/frmSplash-about.png");
  about.cmdOK->click();
  EXPECT_FALSE(about.isVisible());
  EXPECT_EQ(program->MainWindow(), &main) << "OK of the About box only closes it";
}


// A form of two unit fields and a plain text box, as the editors build them.
struct UnitForm {
  QWidget form;
  controls::csUnitNum* area = new controls::csUnitNum(&form);
  controls::csUnitDrop* flow = new controls::csUnitDrop(&form);
  QLineEdit* name = new QLineEdit(&form);

  UnitForm() {
    auto* layout = new QVBoxLayout(&form);
    for (QWidget* w : std::initializer_list<QWidget*>{area, flow, name}) layout->addWidget(w);
    area->SetUnits(units::UnitConverter::CodeOf("SQFT_TO_SQM"));
    area->SetFormatString("#0.0");
    area->SetFormatStringMetric("#0.00");
    flow->AddUnit(units::UnitConverter::CodeOf("SQFT_TO_SQM"), 1e6, 0);
    flow->AddUnit(units::UnitConverter::CodeOf("KBTU_TO_MJ"), 1e6, 0);
    flow->UnitsAdded();
  }
};

TEST_F(ShellTest, SetUnitSystemShowsEveryUnitFieldInTheChosenSystemAndKeepsTheListsUnit) {
  Start();
  UnitForm unitForm;
  DisplayUnits(unitForm.form);
  unitForm.area->SetValue(100.0);  // ft²
  unitForm.flow->SetListIndex(1);

  gstrUnits = "METRIC";
  EXPECT_TRUE(SetUnitSystem(unitForm.form));
  EXPECT_EQ(unitForm.area->TextBox()->text().toStdString(), "9.29");  // 100 ft² = 9.290304 m²
  EXPECT_EQ(unitForm.flow->ListIndex(), 1);

  gstrUnits = "ENGLISH";
  EXPECT_TRUE(SetUnitSystem(unitForm.form));
  EXPECT_EQ(unitForm.area->TextBox()->text().toStdString(), "100.0");
  EXPECT_DOUBLE_EQ(unitForm.area->Value(), 100.0);
}

TEST_F(ShellTest, OnlyAChangeInTheFocusedControlMarksTheProjectModified) {
  Start();
  UnitForm unitForm;
  unitForm.form.show();
  QApplication::setActiveWindow(&unitForm.form);
  unitForm.name->setFocus();
  QApplication::processEvents();
  gobjPDS->SetModified(false);

  SetProjectModified(unitForm.form, *unitForm.area);  // the program wrote into the area field
  EXPECT_FALSE(gobjPDS->Modified());

  // The user types into the field's text box: the project changes when the
  // value typed is stored as the box is left, not at each key; a value
  // refused or typed again as it was changes nothing.
  QLineEdit& box = *unitForm.area->TextBox();
  box.setFocus();
  QApplication::processEvents();
  QObject::connect(unitForm.area, &controls::UnitEntry::Change,
                   [&] { SetProjectModified(unitForm.form, *unitForm.area); });
  const auto typeAndLeave = [&](const QString& text) {
    box.selectAll();
    QTest::keyClicks(&box, text);
    EXPECT_FALSE(gobjPDS->Modified()) << "no change while typing";
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
  };
  const QString held = box.text();
  typeAndLeave("1,5");
  EXPECT_FALSE(gobjPDS->Modified()) << "refused";
  typeAndLeave(held);
  EXPECT_FALSE(gobjPDS->Modified()) << "typed again as it was";
  typeAndLeave("120");
  EXPECT_TRUE(gobjPDS->Modified());
}

}  // namespace
}  // namespace QRD41

#include "ShellTest.moc"
