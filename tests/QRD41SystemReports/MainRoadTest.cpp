// A whole job on the running program, as a new user does it: a wall and a
// window in the libraries, an air system, an office zone added from the air
// system's pop-up and entered in the zone form (one wrong input refused on
// the way), then the sizing summary previewed, first in inch-pound units and
// then in metric. The figures are checked against rules of thumb an engineer
// would apply to an office and against the unit conversion, not against
// earlier output.

#include <gtest/gtest.h>

// Before Qt's keywords: the calculation's libraries name variables "slots".
#include "VTMDesignLoadObj11/CDesignLoad.h"

// clang-format off
#include "QRD41/app/system/frmSystem.h"
#include "QRD41/app/zone/frmZone.h"
#include "QRD41/app/editors/frmWindow.h"
#include "QRD41/app/weather/frmWeather.h"
#include "QRD41/app/zone/ZoneGeneralTab.h"
#include "QRD41/app/zone/ZoneWallsTab.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/basZelkor.h"
// clang-format on

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "KVL21/ScriptedQuestions.h"
#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/app/reports/frmSystemReport.h"
#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/shell/Program.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/shell/frmOptions.h"
#include "QRD41/app/shell/frmSplash.h"
#include "QRD41/model/reports/SystemCalcReport.h"
#include "QRD41App/ProgramFolder.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "Vrbex11/CRemoteInterface.h"
#include "Vrbex11/PageLayout.h"
#include "controls/csUnitDrop.h"
#include "controls/csUnitNum.h"
#include "dao/DBEngine.h"
#include "support/FormApplication.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "vb/Convert.h"

namespace QRD41 {
namespace {

namespace fs = std::filesystem;

constexpr int kSouth = 9;

class MainRoad : public ::testing::Test {
 protected:
  MainRoad() {
    zelkor::test::FormApplication();
    fs::create_directories(programFolder);
    test::MakeProgramFolder(programFolder);
    fs::copy(fs::path(ZELKOR_PROG_DIR) / "Reports", programFolder / "Reports", fs::copy_options::recursive);
    for (const char* airSystemTemplate : {"QRD41A08.RO", "QRD41A16.RO"})  // the form's type changes read them
      fs::copy_file(fs::path(ZELKOR_PROG_DIR) / airSystemTemplate, programFolder / airSystemTemplate);
    // The city weather database itself, for a site picked in the weather form.
    fs::copy_file(fs::path(ZELKOR_PROG_DIR) / "QRD41WTH.MDB", programFolder / "QRD41WTH.MDB",
                  fs::copy_options::overwrite_existing);
    program = std::make_unique<Program>(
        Program::Setup{programFolder, {home / "config", home / "data"}, home / "QRD41.lock", ""}, messages, questions);
    EXPECT_TRUE(program->Main());
    program->Splash()->cmdOK->click();
    QApplication::processEvents();
    main = program->MainWindow();
  }
  ~MainRoad() override {
    gstrUnits = "ENGLISH";
    gstrRTSCalcMethod = "False";
    gstrShowErrMsgs = "False";
  }

  // A tree click, as the user makes it: the open editor is committed first.
  void Click(QTreeWidgetItem* node) {
    main->findChild<QTreeWidget*>("tvwMain")->setCurrentItem(node);
    main->tvwMain_NodeClick(node, Qt::NoModifier, false);
    QApplication::processEvents();
  }
  // A new item of a folder, its editor open.
  template <class Form>
  Form& AddNew(const char* folderKey) {
    Click(main->NodeByKey(folderKey));
    main->AddNewNode();
    QApplication::processEvents();
    auto* form = dynamic_cast<Form*>(main->ClientArea()->activeSubWindow()->widget());
    if (!form) throw std::runtime_error(std::string("no editor opened under ") + folderKey);
    return *form;
  }
  std::string Field(const std::string& label) const {
    for (const Vrbex11::Block& block : gobjReportBuilder->LastBatch().Reports.at(0).Blocks)
      if (block.Type == Vrbex11::Block::Kind::Field && block.Text == label) return block.Value;
    throw std::runtime_error("no field " + label);
  }
  bool HasField(const std::string& label) const {
    for (const Vrbex11::Block& block : gobjReportBuilder->LastBatch().Reports.at(0).Blocks)
      if (block.Type == Vrbex11::Block::Kind::Field && block.Text == label) return true;
    return false;
  }
  bool HasColumn(const std::string& label) const {
    for (const Vrbex11::Block& block : gobjReportBuilder->LastBatch().Reports.at(0).Blocks)
      for (const Vrbex11::Column& column : block.Grid.Columns)
        if (column.Label.starts_with(label)) return true;
    return false;
  }
  // Reports of the selected air system, previewed from its pop-up menu as
  // the user asks for them: `choose` ticks them in the dialog.
  void Preview(const std::function<void(frmSystemReport&)>& choose) {
    bool produced = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<frmSystemReport*>(QApplication::activeModalWidget());
      if (!dialog) return;
      choose(*dialog);
      dialog->cmdPreview->click();
      produced = dialog->LastRun().produced;
      dialog->reject();
    });
    main->findChild<QAction*>("mnuIndSystemspopupPrintLoad")->trigger();
    ASSERT_TRUE(produced) << (messages.shown.empty() ? "" : messages.shown.back().text);
  }
  static void Tick(QCheckBox* box, bool ticked) {
    if (box->isChecked() != ticked) box->click();
  }
  void PreviewSizingSummary() {
    Preview([](frmSystemReport& dialog) {
      Tick(dialog.chkTSS, true);
      for (QCheckBox* other : {dialog.chkTSSL, dialog.chkTSZL, dialog.chkTSSP, dialog.chkAdvReports})
        Tick(other, false);
    });
  }
  void PreviewEveryReport() {
    Preview([](frmSystemReport& dialog) {
      for (QCheckBox* report : {dialog.chkTSS, dialog.chkTSSL, dialog.chkTSZL, dialog.chkTSSP, dialog.chkAdvReports,
                                dialog.chkVSSummary, dialog.chkHASLoads, dialog.chkHZLoads, dialog.chkSPTable})
        Tick(report, true);
    });
  }
  // The heating design of the selected air system is one steady hour: with
  // every hour before it the same, each zone's room transfer function at
  // the stored zone temperature gives back the stored heat, (ER - Qz)(1 + p1)
  // = (g0 + g1 + g2)(Tset - T). A pass more gives the same hour, so the
  // design is the same whatever number of passes found it.
  void ExpectSteadyHeatingDesign() {
    int16_t index = 0;
    for (const SystemNode& node : main->AirSystemNodes())
      if (node.chosen) index = node.index;
    ASSERT_GT(index, 0);
    const SystemReportProject project{gobjPDS->CurrentProject().WorkFolder(), programFolder};
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(project.File(ProjectSchema::IndexDatabaseSuffix));
    VTMSystemObj10::CAirSystem system;
    system.SetDBHandle(db);
    system.SetWorkPath(project.workFolder.string());
    system.SetFilePrefix(std::string(ProjectSchema::ProgramCode) + "A");
    system.SetMask(0x3FFFFF);  // the header, the inputs with the zones and the sizing results
    ASSERT_TRUE(system.Load(index));
    VTMDesignLoadObj11::CDesignLoad results;
    results.SetAirSystem(system);
    VTMDesignLoadObj11::RunSettings settings;
    settings.IndexDBName = project.File(ProjectSchema::IndexDatabaseSuffix).string();
    settings.WorkPath = project.workFolder.string() + "/";
    settings.DesLoadFilePrefix = VTMDesignLoadObj11::DesLoadFilePrefix();
    results.Setup(settings);
    ASSERT_TRUE(results.Load(index));
    for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z) {
      const VTMSystemObj10::CCZoneSizingData& tf = *system.GetZoneSizing(z);
      const VTMDesignLoadObj11::CCHourlyZone& hour = results.HLZone(z)->HLZoneHtg();
      const double steady = hour.SensLoad() + (tf.G0() + tf.G1() + tf.G2()) *
                                                  (system.GetZoneData(z)->OccHeatSetpt() - hour.DB()) / (1 + tf.P1());
      ASSERT_LT(hour.SensLoad(), 0) << "zone " << z << " has a heating load";
      EXPECT_NEAR(hour.ZoneCond(), steady, 0.001 * -hour.SensLoad()) << "zone " << z << " at " << hour.DB() << " °F";
    }
    db.Close();
  }
  // A 2000 ft² office with a 60 ft south wall, 10 people and 1.0 W/ft² of lights.
  void EnterOffice(frmZone& zone) {
    zone.general->txtName->setText("Office");
    emit zone.general->txtName->textEdited("Office");
    zone.general->csUnFloorArea->SetValue(2000);
    zone.general->csUnCeilingHeight->SetValue(10);
    ZoneWallsTab& walls = *zone.walls;
    Choose(*walls.cboWallExposure[0], kSouth);
    walls.csUnitNumWallGrossArea[0]->SetValue(600);
    Choose(*walls.cboWallType[0], walls.cboWallType[0]->findData(1));  // the library's first wall
    auto* people = zone.findChild<controls::csUnitDrop*>("csUnDropPeopleOccupancy");
    auto* lights = zone.findChild<controls::csUnitDrop*>("csUnDropOverheadWattage");
    ASSERT_TRUE(people && lights);
    people->SetListIndex(0);
    people->SetValue(10);
    lights->SetListIndex(1);  // W/ft²
    lights->SetValue(1.0);
  }
  // The user types into a box, replacing its text.
  static void Type(QLineEdit* box, const QString& text) {
    box->setText(text);
    emit box->textEdited(text);
  }
  // The user leaves a box (tabs to the next field).
  static void Leave(QWidget* box) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
  }
  static void Choose(QComboBox& box, int position) {
    box.setCurrentIndex(position);
    emit box.activated(position);
  }

  zelkor::test::TempDir home;
  fs::path programFolder = home / "prog";
  zelkor::test::ScriptedMessages messages;
  zelkor::test::ScriptedQuestions questions;
  std::unique_ptr<Program> program;
  MDIZelkor* main = nullptr;
};

TEST_F(MainRoad, AnOfficeIsEnteredSizedAndReportedInBothUnitSystems) {
  AddNew<QWidget>("WALL");  // the library's default wall, kept as it is
  AddNew<frmSystem>("SYS");
  QTreeWidgetItem* system = main->SelectedNode();
  const QString systemKey = system->data(0, Qt::UserRole).toString();
  Click(system);
  main->findChild<QAction*>("mnuIndSystemspopupNewZone")->trigger();
  QApplication::processEvents();
  auto* zone = dynamic_cast<frmZone*>(main->ClientArea()->activeSubWindow()->widget());
  ASSERT_NE(zone, nullptr);

  EnterOffice(*zone);

  // A wrong input: the zone is refused while it has no floor.
  zone->general->csUnFloorArea->SetValue(0);
  messages.answers = {MsgAnswer::OK};
  EXPECT_FALSE(zone->SaveData());
  ASSERT_FALSE(messages.shown.empty()) << "a refused zone says why";
  zone->general->csUnFloorArea->SetValue(2000);
  messages.shown.clear();
  ASSERT_TRUE(zone->SaveData()) << (messages.shown.empty() ? "" : messages.shown.back().text);

  Click(main->NodeByKey(systemKey));
  PreviewSizingSummary();
  const double tons = vb::Val(Field("Total coil load (tons)"));
  const double mbh = vb::Val(Field("Total coil load"));
  const double cfm = vb::Val(Field("Coil airflow"));
  // From the inputs: 10 people at 245 Btu/h, 6824 Btu/h of lights and a
  // wall without glass make a peak sensible load of 5 to 12 kBtu/h, met with
  // 15 to 25 °F of supply air; 170 CFM of outdoor air (5 CFM a person and
  // 0.06 CFM/ft²) at Chicago's design adds its sensible and latent heat.
  EXPECT_GT(cfm, 5000 / (1.08 * 25)) << cfm;
  EXPECT_LT(cfm, 12000 / (1.08 * 15)) << cfm;
  EXPECT_GT(tons, 1.0);
  EXPECT_LT(tons, 2.5);
  EXPECT_NEAR(tons * 12, mbh, 0.06 * 12);
  EXPECT_NE(Field("Coil airflow").find("CFM"), std::string::npos);
  // Temperatures given in pairs carry their unit as single ones do.
  for (const char* pair :
       {"Outdoor dry-bulb / wet-bulb", "Entering dry-bulb / wet-bulb", "Leaving dry-bulb / wet-bulb"})
    EXPECT_TRUE(Field(pair).ends_with(" °F")) << Field(pair);

  {
    frmOptions options(*main, *gobjPDS);
    options.optUnits[1]->setChecked(true);  // metric
    options.cmdOK->click();
  }
  ASSERT_EQ(gstrUnits, "METRIC");
  PreviewSizingSummary();
  const std::string kw = Field("Total coil load");
  EXPECT_NE(kw.find("kW"), std::string::npos) << kw;
  EXPECT_NEAR(vb::Val(kw), mbh * 0.29307107, 0.06);
  const std::string lps = Field("Coil airflow");
  EXPECT_NE(lps.find("L/s"), std::string::npos) << lps;
  EXPECT_NEAR(vb::Val(lps), cfm * 0.47194745, 0.6);
  const std::string leaving = Field("Leaving dry-bulb / wet-bulb");
  EXPECT_TRUE(leaving.ends_with(" °C")) << leaving;
  EXPECT_LT(vb::Val(leaving), 20) << "converted once, not twice: " << leaving;
  zelkor::test::SaveScreenshot(*main, "MainRoad-metric");
}

// The first page of every report of the last preview, first page each, saved as
// <prefix>-<n>.png for a look.
void SavePages(const std::string& prefix) {
  const Vrbex11::ReportBatch& batch = gobjReportBuilder->LastBatch();
  for (std::size_t r = 0; r < batch.Reports.size(); ++r) {
    const Vrbex11::PagedReport paged = Vrbex11::LayOut({{batch.Reports[r]}, batch.Date});
    ASSERT_FALSE(paged.Pages.empty()) << batch.Reports[r].Title;
    const QString file = zelkor::test::ScreenshotFile(prefix + "-" + std::to_string(r + 1));
    EXPECT_TRUE(Vrbex11::PageImage(paged.Pages[0], 1.5).save(file)) << file.toStdString();
  }
}

// A whole job: the design weather with wrong entries on the way, a window,
// one air system of each type the form offers with a zone each, and every
// system design report of each system previewed, in both unit systems.
TEST_F(MainRoad, EverySystemTypeIsEnteredCalculatedAndReported) {
  // The design weather: a text and a temperature out of range are refused,
  // the stored value stays; the user has asked to be told.
  gstrShowErrMsgs = "True";
  Click(main->NodeByKey("WEA"));
  auto* weather = dynamic_cast<frmWeather*>(main->ClientArea()->activeSubWindow()->widget());
  ASSERT_NE(weather, nullptr);
  const double summerDryBulb = weather->csUnSummerDB->Value();
  for (const char* wrong : {"hot", "400"}) {
    SCOPED_TRACE(wrong);
    messages.shown.clear();
    messages.answers = {MsgAnswer::OK};
    Type(weather->csUnSummerDB->TextBox(), wrong);
    Leave(weather->csUnSummerDB->TextBox());
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_DOUBLE_EQ(weather->csUnSummerDB->Value(), summerDryBulb);
  }
  // The site: another city of the state, whose name the reports then carry.
  const int peoria = weather->cboCity->findText("Greater Peoria Muni");
  ASSERT_GE(peoria, 0);
  weather->cboCity->setCurrentIndex(peoria);
  emit weather->cboCity->activated(peoria);
  EXPECT_NE(weather->csUnSummerDB->Value(), summerDryBulb);
  messages.shown.clear();
  ASSERT_TRUE(weather->SaveData()) << (messages.shown.empty() ? "" : messages.shown.back().text);
  // The main window at a usual size: shrunk to its size hint, the open
  // editor would leave the tree pane no room.
  main->resize(1200, 700);
  QApplication::processEvents();
  EXPECT_TRUE(main->grab().save(zelkor::test::ScreenshotFile("WholeJob-weather")));

  // A window, first without a name: refused.
  auto& window = AddNew<frmWindow>("WIND");
  window.txtName->setText("");
  emit window.txtName->textEdited("");
  messages.answers = {MsgAnswer::OK};
  EXPECT_FALSE(window.SaveData());
  EXPECT_FALSE(messages.shown.empty()) << "a window without a name says why";
  window.txtName->setText("Double clear");
  emit window.txtName->textEdited("Double clear");
  messages.shown.clear();
  ASSERT_TRUE(window.SaveData()) << (messages.shown.empty() ? "" : messages.shown.back().text);
  AddNew<QWidget>("WALL");

  struct Job {
    int type;  // the position in the form's type list
    const char* name;
    QString key;
  };
  std::vector<Job> jobs = {{0, "CV-1 Lobby", {}}, {1, "VAV-1 Offices", {}}, {2, "HP-1 Suites", {}}};
  for (Job& job : jobs) {
    SCOPED_TRACE(job.name);
    auto& system = AddNew<frmSystem>("SYS");
    job.key = main->SelectedNode()->data(0, Qt::UserRole).toString();
    system.findChild<QComboBox*>("cboAirSystemType")->setCurrentIndex(job.type);
    auto* name = system.findChild<QLineEdit*>("txtAirSystemName");
    name->setText("");
    emit name->textEdited("");
    messages.answers = {MsgAnswer::OK};
    EXPECT_FALSE(system.SaveData()) << "a system without a name";
    name->setText(job.name);
    emit name->textEdited(job.name);
    messages.shown.clear();
    ASSERT_TRUE(system.SaveData()) << (messages.shown.empty() ? "" : messages.shown.back().text);
    EXPECT_TRUE(main->grab().save(zelkor::test::ScreenshotFile("WholeJob-system-" + std::to_string(job.type))));

    Click(main->NodeByKey(job.key.toStdString().c_str()));
    main->findChild<QAction*>("mnuIndSystemspopupNewZone")->trigger();
    QApplication::processEvents();
    auto* zone = dynamic_cast<frmZone*>(main->ClientArea()->activeSubWindow()->widget());
    ASSERT_NE(zone, nullptr);
    EnterOffice(*zone);
    // Wrong entries on the way: no name, a text for the floor area.
    zone->general->txtName->setText("");
    emit zone->general->txtName->textEdited("");
    messages.answers = {MsgAnswer::OK};
    EXPECT_FALSE(zone->SaveData()) << "a zone without a name";
    zone->general->txtName->setText("Office");
    emit zone->general->txtName->textEdited("Office");
    messages.shown.clear();
    messages.answers = {MsgAnswer::OK, MsgAnswer::OK};
    Type(zone->general->csUnFloorArea->TextBox(), "big");
    Leave(zone->general->csUnFloorArea->TextBox());
    EXPECT_EQ(messages.shown.size(), 1u) << "a text for the floor area";
    EXPECT_DOUBLE_EQ(zone->general->csUnFloorArea->Value(), 2000);
    zone->general->csUnFloorArea->SetValue(2000);
    messages.shown.clear();
    ASSERT_TRUE(zone->SaveData()) << (messages.shown.empty() ? "" : messages.shown.back().text);
    EXPECT_TRUE(main->grab().save(zelkor::test::ScreenshotFile("WholeJob-zone-" + std::to_string(job.type))));
  }

  for (const bool metric : {false, true}) {
    if (metric) {
      frmOptions options(*main, *gobjPDS);
      options.optUnits[1]->setChecked(true);
      options.cmdOK->click();
      ASSERT_EQ(gstrUnits, "METRIC");
    }
    for (const Job& job : jobs) {
      SCOPED_TRACE(std::string(job.name) + (metric ? " metric" : " English"));
      Click(main->NodeByKey(job.key.toStdString().c_str()));
      PreviewEveryReport();
      SavePages(std::string("WholeJob-") + (metric ? "metric-" : "english-") + std::to_string(job.type));
      const Vrbex11::ReportBatch& batch = gobjReportBuilder->LastBatch();
      EXPECT_GE(batch.Reports.size(), 7u);
      EXPECT_NE(Field("Location").find("Peoria"), std::string::npos) << Field("Location");
      // Fan power in horsepower is an inch-pound figure: a metric report
      // gives it in kW alone.
      EXPECT_EQ(HasField("Fan motor horsepower") || HasColumn("Fan motor (BHP)"), !metric);
      // A heat pump system has no central coil: its zones' coil loads are
      // in the zone table alone.
      EXPECT_EQ(HasField("Sensible coil load"), job.type != 2);
      if (!metric) ExpectSteadyHeatingDesign();
    }
  }

  // The same job by the radiant time series method: every system is
  // calculated again, and its reports say by which method.
  {
    frmOptions options(*main, *gobjPDS);
    options.optRTS->setChecked(true);
    options.cmdOK->click();
  }
  for (const Job& job : jobs) {
    SCOPED_TRACE(std::string(job.name) + " radiant time series");
    Click(main->NodeByKey(job.key.toStdString().c_str()));
    PreviewEveryReport();
    SavePages(std::string("WholeJob-rts-") + std::to_string(job.type));
    EXPECT_GE(gobjReportBuilder->LastBatch().Reports.size(), 7u);
    EXPECT_EQ(Field("Calculation method"), "Radiant Time Series");
    ExpectSteadyHeatingDesign();
  }
}

}  // namespace
}  // namespace QRD41
