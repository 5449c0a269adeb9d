// A zone node of the project tree opens the zone form: a new zone from the
// default space, named in the tree as typed, stored when the user goes on,
// its node then carrying the space's record number.

#include <gtest/gtest.h>

// clang-format off
#include "QRD41App/ProjectWithElements.h"  // before Qt: the libraries name variables "slots"
#include "QRD41/app/shell/frmOptions.h"
#include "QRD41/app/tree/EditorDispatch.h"
#include "QRD41/app/tree/TreeNodes.h"
#include "QRD41/app/zone/ZoneGeneralTab.h"
#include "QRD41/app/zone/frmZone.h"
#include "controls/csUnitNum.h"
// clang-format on

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace QRD41 {
namespace {

using ZoneDispatchTest = ProjectWithElementsTest;


TEST_F(ZoneDispatchTest, ANewZoneIsStoredWhenTheUserGoesOnAndItsNodeKeepsItsRecord) {
  BuildTree({{"PROJ", "", "Project", 0, 1, false},
             {"WEA", "PROJ", "Weather", 0, 2, false},
             {"UAZ", "PROJ", "Unassigned Zones", 0, 19, false},
             {"ZONE1", "UAZ", "Zone 1", 0, tree::kImageZone, false},
             {"ZONE2", "UAZ", "Zone 2", 0, tree::kImageZone, false}});
  Click("ZONE1");
  ASSERT_EQ(EditorName(), "frmZone");
  auto* form = static_cast<frmZone*>(Editor());
  EXPECT_TRUE(form->DataChanged()) << "a new zone";
  EXPECT_EQ(form->general->txtName->text(), "Zone 1") << "a new zone is named by its node";
  EXPECT_EQ(gnLoadedNameLength, 24);
  QLineEdit* name = form->general->txtName;
  name->setText("Lobby");
  emit name->textEdited("Lobby");
  EXPECT_EQ(Node("ZONE1")->text(0), "Lobby") << "the node follows the name as it is typed";

  Click("ZONE2");
  ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  EXPECT_EQ(treenode::TagOf(Node("ZONE1")), 1) << "the stored zone's record";
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SpaceIndex WHERE nIndex = 1 AND TRIM(szName) = 'Lobby'"), 1);
  EXPECT_EQ(Editor(), form) << "the zone form is kept and shows the next zone";

  Click("ZONE1");  // zone 2, a new one too, left as the default gave it
  ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  EXPECT_EQ(treenode::TagOf(Node("ZONE2")), 2);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SpaceIndex WHERE nIndex = 2 AND TRIM(szName) = 'Zone 2'"), 1);
  EXPECT_EQ(form->general->txtName->text(), "Lobby");
  EXPECT_FALSE(form->DataChanged());
  Screenshot("Dispatch-frmZone");
}

// The zone form stays loaded while another editor is open: a change of unit
// system then reaches it too, so that it shows and takes values in the new one.
TEST_F(ZoneDispatchTest, AHiddenZoneFormFollowsAChangeOfUnitSystem) {
  BuildTree({{"PROJ", "", "Project", 0, 1, false},
             {"WEA", "PROJ", "Weather", 0, 2, false},
             {"UAZ", "PROJ", "Unassigned Zones", 0, 19, false},
             {"ZONE1", "UAZ", "Office", 0, tree::kImageZone, false}});
  Click("ZONE1");
  auto* form = static_cast<frmZone*>(Editor());
  const QString squareFeet = form->general->csUnFloorArea->UnitLabel()->text();
  const QString feet = form->general->csUnSpaceLength->UnitLabel()->text();
  Click("WEA");
  ASSERT_EQ(EditorName(), "frmWeather");
  {
    frmOptions options(*main, *gobjPDS);
    options.optUnits[1]->setChecked(true);
    options.cmdOK->click();
  }
  Click("ZONE1");
  ASSERT_EQ(Editor(), form);
  ZoneGeneralTab& general = *form->general;
  EXPECT_EQ(general.csUnFloorArea->TextBox()->text(), "92.90") << "1000 ft² in m²";
  EXPECT_NE(general.csUnFloorArea->UnitLabel()->text(), squareFeet);
  EXPECT_NE(general.csUnSpaceLength->UnitLabel()->text(), feet);
  QLineEdit* length = general.csUnSpaceLength->TextBox();
  length->setText("9");
  emit length->textEdited("9");
  EXPECT_NEAR(general.csUnSpaceLength->Value(), 9 / 0.3048, 1e-3) << "9 m held in feet";
  Screenshot("Dispatch-frmZone-metric-after-options");
}

// Enter on a tree node opens its editor without the commit a click makes:
// the zone form then stores what was typed as it closes, as every editor does.
TEST_F(ZoneDispatchTest, WhatIsTypedInAZoneIsStoredWhenEnterOpensAnotherNode) {
  BuildTree({{"PROJ", "", "Project", 0, 1, false},
             {"WEA", "PROJ", "Weather", 0, 2, false},
             {"UAZ", "PROJ", "Unassigned Zones", 0, 19, false},
             {"ZONE1", "UAZ", "Zone 1", 0, tree::kImageZone, false},
             {"ZONE2", "UAZ", "Zone 2", 0, tree::kImageZone, false}});
  for (const char* next : {"ZONE2", "WEA"}) {
    SCOPED_TRACE(next);
    Click("ZONE1");
    auto* form = static_cast<frmZone*>(Editor());
    ASSERT_NE(form, nullptr);
    QLineEdit* name = form->general->txtName;
    name->selectAll();
    QTest::keyClicks(name, QString("Before ") + next);
    tvw->setCurrentItem(Node(next));
    emit tvw->itemActivated(Node(next), 0);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SpaceIndex WHERE TRIM(szName) = ?", {std::string("Before ") + next}), 1);
  }
}

// A zone the form cannot store, kept by the user when asked, stays on the
// form with what was typed: the next zone does not load over it.
TEST_F(ZoneDispatchTest, AZoneThatCannotBeStoredStaysOnTheFormWhenTheUserKeepsItsEdits) {
  BuildTree({{"PROJ", "", "Project", 0, 1, false},
             {"UAZ", "PROJ", "Unassigned Zones", 0, 19, false},
             {"ZONE1", "UAZ", "Zone 1", 0, tree::kImageZone, false},
             {"ZONE2", "UAZ", "Zone 2", 0, tree::kImageZone, false}});
  Click("ZONE1");
  auto* form = static_cast<frmZone*>(Editor());
  ASSERT_NE(form, nullptr);
  QLineEdit* area = form->general->csUnFloorArea->TextBox();
  area->setFocus();
  area->selectAll();
  QTest::keyClicks(area, "0");                        // below the smallest floor area
  messages.answers = {MsgAnswer::OK, MsgAnswer::No};  // the refusal; keep the edits
  tvw->setCurrentItem(Node("ZONE2"));
  emit tvw->itemActivated(Node("ZONE2"), 0);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->DataChanged());
  EXPECT_EQ(form->general->txtName->text(), "Zone 1");
  EXPECT_EQ(area->text(), "0");
}

// Every command of the main window leaves the zone form whole: opened
// after it, a zone shows its fields, and what is typed into them is stored.
class ZoneFormAfterCommand;
struct PathToZone {
  const char* name;
  std::function<void(ZoneFormAfterCommand&)> run;
};

class ZoneFormAfterCommand : public ZoneDispatchTest, public ::testing::WithParamInterface<PathToZone> {
 protected:
  void SetUp() override {
    // The report definitions, for the input report that goes to a printer.
    fs::copy(fs::path(ZELKOR_PROG_DIR) / "Reports", programFolder / "Reports", fs::copy_options::recursive);
    system = StoreSystem("AHU-1", VTMSystemObj10::System_Types::VAV);
    BuildTree({{"PROJ", "", "Project", 0, 1, false},
               {"WEA", "PROJ", "Weather", 0, 2, false},
               {"UAZ", "PROJ", "Unassigned Zones", 0, 19, false},
               {"ZONE1", "UAZ", "Office", 0, tree::kImageZone, false},
               {"SYS", "PROJ", "Air Systems", 0, 19, false},
               {"SYS1", "SYS", "AHU-1", system, tree::kImageAirSystem, false}});
    Click("ZONE1");
  }

 public:
  using MainWindowTest::main;
  using MainWindowTest::messages;
  using MainWindowTest::questions;
  // A right click on the node, then the entry of its pop-up menu.
  void PopupCommand(const char* key, const char* entry) {
    Click(key, Qt::NoModifier, true);
    main->findChild<QAction*>(entry)->trigger();
    for (QMenu* menu : main->findChildren<QMenu*>()) menu->hide();
  }
  // Presses the button of the dialog the next command shows modally once it
  // shows (Escape when it has no button of that name).
  static void AnswerDialog(const char* button, int triesLeft = 100) {
    QTimer::singleShot(20, [button, triesLeft] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) {
        ASSERT_GT(triesLeft, 0) << "no dialog showed";
        AnswerDialog(button, triesLeft - 1);
        return;
      }
      ++dialogsAnswered;
      if (auto* pushed = dialog->findChild<QPushButton*>(button)) {
        pushed->click();
      } else {
        QTest::keyClick(dialog, Qt::Key_Escape);
      }
    });
  }
  // The form has no meta-object of its own: it is found by its name.
  static inline int dialogsAnswered = 0;
  frmZone* ZoneForm() { return static_cast<frmZone*>(main->findChild<QWidget*>("frmZone")); }
};

TEST_P(ZoneFormAfterCommand, LeavesAZoneFormThatShowsAndStoresWhatIsTyped) {
  GetParam().run(*this);
  ASSERT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  Click("WEA");
  Click("ZONE1");
  frmZone* form = ZoneForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->isVisible()) << "the zone form shows in its window";
  EXPECT_EQ(Editor(), form);
  QLineEdit* name = form->general->txtName;
  EXPECT_EQ(name->text(), Node("ZONE1")->text(0)) << "the zone's fields are filled";
  EXPECT_EQ(form->general->csUnFloorArea->TextBox()->text(), "1000.0");
  name->setFocus();
  name->selectAll();
  QTest::keyClicks(name, "Typed");
  Click("WEA");
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM SpaceIndex WHERE TRIM(szName) = 'Typed'"), 1) << "what was typed is stored";
  Screenshot((std::string("ZoneFormAfter-") + GetParam().name).c_str());
}

INSTANTIATE_TEST_SUITE_P(
    EveryPath, ZoneFormAfterCommand,
    ::testing::Values(
        PathToZone{"AddNewZoneToASystemTwice",
                   [](ZoneFormAfterCommand& test) {
                     test.PopupCommand("SYS1", "mnuIndSystemspopupNewZone");
                     test.PopupCommand("SYS1", "mnuIndSystemspopupNewZone");
                   }},
        PathToZone{"DeleteAnsweredNo",
                   [](ZoneFormAfterCommand& test) {
                     test.messages.answers = {MsgAnswer::No};
                     test.PopupCommand("ZONE1", "mnuzonespopupDelete");
                     test.messages.shown.clear();
                   }},
        PathToZone{"PrintInputsCancelled",
                   [](ZoneFormAfterCommand& test) {
                     ZoneFormAfterCommand::dialogsAnswered = 0;
                     ZoneFormAfterCommand::AnswerDialog("Cancel");
                     test.PopupCommand("ZONE1", "mnuzonespopupPrintInputs");
                     EXPECT_EQ(ZoneFormAfterCommand::dialogsAnswered, 1) << "the printer dialog";
                   }},
        PathToZone{"ToolbarSave",
                   [](ZoneFormAfterCommand& test) {
                     test.questions.Names = {"Riverside Clinic"};
                     test.main->Button("Save")->trigger();
                     test.messages.shown.clear();
                   }},
        PathToZone{"SpreadsheetOK",
                   [](ZoneFormAfterCommand& test) {
                     ZoneFormAfterCommand::dialogsAnswered = 0;
                     ZoneFormAfterCommand::AnswerDialog("cmdOK");
                     test.PopupCommand("ZONE1", "mnuzonespopupSpreadsheet");
                     EXPECT_EQ(ZoneFormAfterCommand::dialogsAnswered, 1) << "the spreadsheet";
                   }},
        PathToZone{"Duplicate",
                   [](ZoneFormAfterCommand& test) { test.PopupCommand("ZONE1", "mnuzonespopupDuplicate"); }},
        PathToZone{
            "EscapeInTheForm",
            [](ZoneFormAfterCommand& test) { QTest::keyClick(test.ZoneForm()->general->txtName, Qt::Key_Escape); }},
        PathToZone{"ItsWindowClosed",
                   [](ZoneFormAfterCommand& test) { test.main->ClientArea()->activeSubWindow()->close(); }}),
    [](const ::testing::TestParamInfo<PathToZone>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace QRD41
