// A whole job on the running program, as a new user does it: a wall and a
// window in the libraries, an air system, an office zone added from the air
// system's pop-up and entered in the zone form (one wrong input refused on
// the way), then the sizing summary previewed, first in inch-pound units and
// then in metric. The figures are checked against rules of thumb an engineer
// would apply to an office and against the unit conversion, not against
// earlier output.

#include <gtest/gtest.h>

// clang-format off
#include "QRD41/app/system/frmSystem.h"
#include "QRD41/app/zone/frmZone.h"
#include "QRD41/app/zone/ZoneGeneralTab.h"
#include "QRD41/app/zone/ZoneWallsTab.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/basZelkor.h"
// clang-format on

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include "KVL21/ScriptedQuestions.h"
#include "QRD41/app/reports/frmSystemReport.h"
#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/shell/Program.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/shell/frmOptions.h"
#include "QRD41/app/shell/frmSplash.h"
#include "QRD41App/ProgramFolder.h"
#include "Vrbex11/CRemoteInterface.h"
#include "controls/csUnitDrop.h"
#include "controls/csUnitNum.h"
#include "support/QtWidgets.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace QRD41 {
namespace {

namespace fs = std::filesystem;

constexpr int kSouth = 9;

class MainRoad : public ::testing::Test {
 protected:
  MainRoad() {
    zelkor::test::WidgetApplication();
    fs::create_directories(programFolder);
    test::MakeProgramFolder(programFolder);
    fs::copy(fs::path(ZELKOR_PROG_DIR) / "Reports", programFolder / "Reports", fs::copy_options::recursive);
    program = std::make_unique<Program>(
        Program::Setup{programFolder, {home / "config", home / "data"}, home / "QRD41.lock", ""}, messages, questions);
    EXPECT_TRUE(program->Main());
    program->Splash()->cmdOK->click();
    QApplication::processEvents();
    main = program->MainWindow();
  }
  ~MainRoad() override { gstrUnits = "ENGLISH"; }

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
  // The sizing summary of the selected air system, previewed from its
  // pop-up menu as the user asks for it.
  void PreviewSizingSummary() {
    bool produced = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<frmSystemReport*>(QApplication::activeModalWidget());
      if (!dialog) return;
      if (!dialog->chkTSS->isChecked()) dialog->chkTSS->click();
      for (QCheckBox* other : {dialog->chkTSSL, dialog->chkTSZL, dialog->chkTSSP, dialog->chkAdvReports})
        if (other->isChecked()) other->click();
      dialog->cmdPreview->click();
      produced = dialog->LastRun().produced;
      dialog->reject();
    });
    main->findChild<QAction*>("mnuIndSystemspopupPrintLoad")->trigger();
    ASSERT_TRUE(produced) << (messages.shown.empty() ? "" : messages.shown.back().text);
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

  // A 2000 ft² office with a 60 ft south wall, 10 people and 1.0 W/ft² of lights.
  zone->general->txtName->setText("Office");
  emit zone->general->txtName->textEdited("Office");
  zone->general->csUnFloorArea->SetValue(2000);
  zone->general->csUnCeilingHeight->SetValue(10);
  ZoneWallsTab& walls = *zone->walls;
  Choose(*walls.cboWallExposure[0], kSouth);
  walls.csUnitNumWallGrossArea[0]->SetValue(600);
  Choose(*walls.cboWallType[0], walls.cboWallType[0]->findData(1));  // the library's first wall
  auto* people = zone->findChild<controls::csUnitDrop*>("csUnDropPeopleOccupancy");
  auto* lights = zone->findChild<controls::csUnitDrop*>("csUnDropOverheadWattage");
  ASSERT_TRUE(people && lights);
  people->SetListIndex(0);
  people->SetValue(10);
  lights->SetListIndex(1);  // W/ft²
  lights->SetValue(1.0);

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
  const double tons = std::stod(Field("Total coil load (tons)"));
  const double mbh = std::stod(Field("Total coil load"));
  const double cfm = std::stod(Field("Coil airflow"));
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

  {
    frmOptions options(*main, *gobjPDS);
    options.optUnits[1]->setChecked(true);  // metric
    options.cmdOK->click();
  }
  ASSERT_EQ(gstrUnits, "METRIC");
  PreviewSizingSummary();
  const std::string kw = Field("Total coil load");
  EXPECT_NE(kw.find("kW"), std::string::npos) << kw;
  EXPECT_NEAR(std::stod(kw), mbh * 0.29307107, 0.06);
  const std::string lps = Field("Coil airflow");
  EXPECT_NE(lps.find("L/s"), std::string::npos) << lps;
  EXPECT_NEAR(std::stod(lps), cfm * 0.47194745, 0.6);
  zelkor::test::SaveScreenshot(*main, "MainRoad-metric");
}

}  // namespace
}  // namespace QRD41
