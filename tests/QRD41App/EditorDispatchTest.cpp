// The editor each node of the project tree opens, offscreen, on a project
// the program made with elements stored through their libraries: the right
// form with the node's record, the names between node and form, the
// record index of a new element written into its node, the air system's
// zones rewritten after a type change, and the editor kept when its commit
// is refused.

#include <gtest/gtest.h>

// clang-format off
#include "QMV42WOL/CWeather.h"  // before Qt: the libraries name variables "slots"
#include "QRD41/model/weather/WeatherForm.h"
#include "VTMSpaceObj10/CSpace.h"
#include "ProjectWithElements.h"
#include "QRD41/app/tree/EditorDispatch.h"
#include "QRD41/app/tree/TreeNodes.h"
#include "QRD41/app/weather/frmWeather.h"
#include "controls/csUnitNum.h"
#include "units/UnitConverter.h"
#include "vb/Convert.h"
// clang-format on

#include <QAction>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace QRD41 {
namespace {

class EditorDispatchTest : public ProjectWithElementsTest {
 protected:
  // The main window shown and active, so that the forms take the focus.
  void ShowMainWindow() {
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  }
  // Gives a box the focus, its window active again (a dialog closed).
  void Focus(QLineEdit& box) {
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    box.setFocus();
    QApplication::processEvents();
  }
  // Types `text` into a box as the user does, then tabs out of it.
  static void TypeAndTab(QLineEdit& box, const QString& text) {
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, text);
    QTest::keyClick(&box, Qt::Key_Tab);
    QApplication::processEvents();
  }
};

TEST_F(EditorDispatchTest, EachKindOfNodeOpensItsFormWithTheNodesRecord) {
  WriteTree();
  struct Case {
    const char* key;
    const char* form;
    const char* nameField;
    const char* storedName;
    int16_t nameWidth;  // of the kind, for duplicate naming
  } cases[] = {
      {"SYS1", "frmSystem", "txtAirSystemName", "AHU-1", 32},
      {"WALL1", "frmWall", "cboWallAssemblyName", "Brick cavity wall", 48},
      {"ROOF1", "frmRoof", "cboRoofAssemblyName", "Metal deck roof", 48},
      {"DOOR2", "frmDoor", "txtName", "Steel door", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Click(c.key);
    ASSERT_EQ(EditorName(), c.form);
    QWidget* name = Editor()->findChild<QWidget*>(c.nameField);
    ASSERT_NE(name, nullptr);
    const QString shown = qobject_cast<QLineEdit*>(name) ? qobject_cast<QLineEdit*>(name)->text()
                                                          : qobject_cast<QComboBox*>(name)->currentText();
    EXPECT_EQ(shown.trimmed().toStdString(), c.storedName);
    EXPECT_EQ(Node(c.key)->text(0).toStdString(), c.storedName) << "the tree shows the stored name";
    EXPECT_EQ(gnLoadedNameLength, c.nameWidth);
    EXPECT_TRUE(main->isEnabled() && tvw->isEnabled());
    Screenshot((std::string("Dispatch-") + c.form).c_str());
  }
  EXPECT_EQ(main->ClientArea()->subWindowList().size(), 1) << "one editor at a time";

  Click("WEA");
  EXPECT_EQ(EditorName(), "frmWeather");
  Screenshot("Dispatch-frmWeather");

  Click("WIND1");  // its record is missing: the window editor says so (3129) and stays closed
  EXPECT_EQ(Editor(), nullptr);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Text(3129));
}

// The weather reports read the stored weather: the Reports menu's road to
// them commits the open weather form first, so a city just picked is the
// one they report.
TEST_F(EditorDispatchTest, TheWeatherReportsCommitTheOpenWeatherFormFirst) {
  WriteTree();
  Click("WEA");
  auto* form = dynamic_cast<frmWeather*>(Editor());
  ASSERT_NE(form, nullptr);
  const int other = form->cboCity->currentIndex() == 0 ? 1 : 0;
  const std::string picked = form->cboCity->itemText(other).toStdString();
  form->cboCity->setCurrentIndex(other);
  emit form->cboCity->activated(other);
  std::string storedWhileShown;
  QTimer::singleShot(0, [&] {
    QMV42WOL::CWeather stored;
    stored.SetDBHandle(db);
    stored.SetDesFileName((WorkFolder() / "QRD41WTD.DAT").string());
    if (stored.Load(QMV42WOL::WIOL_DESIGN, QMV42WOL::WIOL_DESPARMS)) storedWhileShown = vb::Trim(stored.DesCityName());
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  main->findChild<QAction*>("mnuReportsPrintViewInputs")->trigger();
  EXPECT_EQ(storedWhileShown, picked);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

// A command of the toolbar or of the View and Reports menus ends a
// multi-selection of zones and shows the selected zone's form again; the
// toolbar's input reports keep the marked zones chosen.
TEST_F(EditorDispatchTest, CommandsEndAMultiSelectionAndShowTheSelectedZone) {
  const int16_t first = StoreElement<VTMSpaceObj10::CSpace>(ProjectSchema::SpaceFileSuffix, "Office 1");
  const int16_t second = StoreElement<VTMSpaceObj10::CSpace>(ProjectSchema::SpaceFileSuffix, "Office 2");
  BuildTree({{"PROJ", "", "Project", 0, 1, false},
             {"WEA", "PROJ", "Weather", 0, 2, false},
             {"UAZ", "PROJ", "Unassigned Zones", 0, 19, false},
             {"ZONE1", "UAZ", "Office 1", first, tree::kImageZone, false},
             {"ZONE2", "UAZ", "Office 2", second, tree::kImageZone, false}});
  const auto closeDialog = [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  };
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"toolbar Expand", [&] { main->tlbMain_ButtonClick(main->Button("Expand")); }},
      {"View, Options",
       [&] {
         QTimer::singleShot(0, closeDialog);
         main->mnuViewOptions_Click();
       }},
      {"Reports, Print/View Load Results",
       [&] {
         QTimer::singleShot(0, closeDialog);
         main->mnuReportsPrintView_Click();
       }},
  };
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    Click("ZONE1");
    Click("ZONE2", Qt::ControlModifier);
    ASSERT_EQ(MarkedCount(), 2);
    command();
    EXPECT_EQ(MarkedCount(), 0);
    EXPECT_EQ(gnSelectedCount, 1);
    EXPECT_EQ(EditorName(), "frmZone");
    EXPECT_EQ(main->EditedNode(), main->SelectedNode());
  }
  Click("ZONE1");
  Click("ZONE2", Qt::ControlModifier);
  QTimer::singleShot(0, closeDialog);
  main->tlbMain_ButtonClick(main->Button("Inputs"));
  EXPECT_EQ(MarkedCount(), 2) << "the input report takes the marked zones";
}

TEST_F(EditorDispatchTest, ANewElementsCommitWritesItsRecordIndexIntoItsNode) {
  WriteTree();
  Click("DOOR1");
  ASSERT_EQ(EditorName(), "frmDoor");
  auto* name = Editor()->findChild<QLineEdit*>("txtName");
  name->setText("Wood door");
  emit name->textEdited("Wood door");  // as typed
  EXPECT_EQ(Node("DOOR1")->text(0), "Wood door");
  EXPECT_EQ(Node("DOOR")->child(0), Node("DOOR2")) << "the folder sorts the renamed door into its place";
  Click("WALL1");
  EXPECT_EQ(EditorName(), "frmWall");
  const int16_t stored = treenode::TagOf(Node("DOOR1"));
  EXPECT_GT(stored, door);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM DoorIndex WHERE nIndex = ? AND TRIM(szName) = 'Wood door'", {stored}), 1);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

// In the main window as the engineer sees it: a decimal comma typed in a
// layer's thickness is refused on the status bar, with the column, the reason
// and the limits that layer's material allows (2 in of k 0.02: at most
// 99.99999 × 12 × 0.02 = 24 in), and it stays there as the focus moves on.
TEST_F(EditorDispatchTest, ARefusedLayerValueStaysOnTheStatusBar) {
  WriteTree();
  Click("WALL1");
  ASSERT_EQ(EditorName(), "frmWall");
  ShowMainWindow();
  auto* thickness = Editor()->findChild<controls::csUnitNum*>("csUnThickness(2)");
  QLineEdit& box = *thickness->TextBox();
  box.setFocus();
  box.selectAll();
  QTest::keyClicks(&box, "2,5");
  QTest::keyClick(&box, Qt::Key_Tab);
  QLabel* status = main->statusBar()->findChildren<QLabel*>().front();
  EXPECT_EQ(status->text(),
            "Thickness: Invalid input. Type \".\" as the decimal point, without commas (Minimum: 0.000 in  Maximum: "
            "24.000 in)");
  EXPECT_EQ(box.text(), "2.000");
  EXPECT_TRUE(messages.shown.empty());
  Screenshot("Dispatch-frmWall-comma-refused");
}

// Faults mended: a refusal's message stayed on the status bar on the next
// form; the absorptivity's refusal named no field; the focus moved on from a
// refused entry; a refused entry or a value typed again unchanged made Exit
// ask "Save changes?".
TEST_F(EditorDispatchTest, ARefusalNamesItsFieldKeepsTheFocusChangesNothingAndEndsWithItsForm) {
  WriteTree();
  ShowMainWindow();
  Click("WALL1");
  ASSERT_EQ(EditorName(), "frmWall");
  QLineEdit& absorptivity = *Editor()->findChild<controls::csUnitNum*>("csUnitNumAbsoptivity")->TextBox();
  const QString held = absorptivity.text();
  TypeAndTab(absorptivity, "0,7");
  EXPECT_EQ(Status(),
            "Absorptivity: Invalid input. Type \".\" as the decimal point, without commas (Minimum: 0.000  Maximum: "
            "1.000)");
  EXPECT_EQ(absorptivity.text(), held);
  EXPECT_TRUE(absorptivity.hasFocus()) << "the user corrects the entry where it was refused";
  Screenshot("Dispatch-frmWall-absorptivity-refused");

  Click("SYS1");
  ASSERT_EQ(EditorName(), "frmSystem");
  gobjPDS->SetModified(false);
  QLineEdit& cooling = *Editor()->findChild<controls::csUnitNum*>("csUnCoolingTStatOCC")->TextBox();
  const QString setPoint = cooling.text();
  TypeAndTab(cooling, "7,5");
  EXPECT_TRUE(Status().startsWith("Cooling: Invalid input.")) << Status().toStdString();
  TypeAndTab(cooling, setPoint);
  EXPECT_EQ(cooling.text(), setPoint);
  EXPECT_FALSE(gobjPDS->Modified()) << "nothing was changed: Exit asks nothing";
  TypeAndTab(cooling, "200");
  ASSERT_TRUE(Status().startsWith("Cooling: Value too high.")) << Status().toStdString();
  Click("WALL1");
  ASSERT_EQ(EditorName(), "frmWall");
  EXPECT_FALSE(Status().contains("Cooling")) << "the system's refusal ends with the system's form";
  EXPECT_FALSE(gobjPDS->Modified());
}

// Fault mended: the weather form marked the project changed at each key
// typed, so Exit asked "Save changes?" after only a refused value or the
// stored elevation typed again. In every form that marks the project, only
// a value other than the one held changes it, whatever the focus moves to,
// in both unit systems (a metric value typed as it is shown is the value it
// shows, not one rounded to its digits).
TEST_F(EditorDispatchTest, OnlyAValueOtherThanTheOneHeldChangesTheProject) {
  WriteTree();
  ShowMainWindow();
  struct Case {
    const char* node;
    const char* field;
    const char* english;
    const char* metric;
  } cases[] = {{"WEA", "csUnElevation", "1030.0", "314.0"},
               {"SYS1", "csUnCoolingTStatOCC", "76.0", "24.0"},
               {"WALL1", "csUnitNumAbsoptivity", "0.123", "0.321"},
               {"DOOR2", "csUnDoorUValue", "0.123", "0.700"}};
  for (int32_t system : {units::kEnglish, units::kMetric}) {
    gstrUnits = system == units::kEnglish ? "ENGLISH" : "METRIC";
    gobjUnitConverter->SetMetricFlag(system);
    for (const Case& c : cases) {
      SCOPED_TRACE(gstrUnits + " " + c.field);
      Click("PROJ");
      Click(c.node);
      QApplication::processEvents();  // the editor's window is active
      ASSERT_NE(Editor(), nullptr) << c.node;
      auto* field = Editor()->findChild<controls::csUnitNum*>(c.field);
      ASSERT_NE(field, nullptr) << EditorName().toStdString();
      QLineEdit& box = *field->TextBox();
      const QString held = box.text();
      auto* weather = dynamic_cast<frmWeather*>(Editor());
      const QString source = weather ? weather->lblDataSource->text() : QString();
      gobjPDS->SetModified(false);
      TypeAndTab(box, "99999");
      EXPECT_EQ(box.text(), held) << "refused";
      TypeAndTab(box, held);
      EXPECT_FALSE(gobjPDS->Modified()) << "nothing was changed: Exit asks nothing";
      if (weather) {
        EXPECT_FALSE(weather->Model().DataChanged());
        EXPECT_EQ(weather->lblDataSource->text(), source) << "no value was entered by hand";
      }
      TypeAndTab(box, system == units::kEnglish ? c.english : c.metric);
      EXPECT_TRUE(gobjPDS->Modified());
      // The fixture's city database is empty: the weather form could not
      // commit the site it holds, so the stored weather is read back.
      if (weather) weather->Model().ReadWeatherBinaryFile();
    }
  }
  Click("PROJ");
  gstrUnits = "ENGLISH";
  gobjUnitConverter->SetMetricFlag(units::kEnglish);
}

// Fault mended: a form's hint or refusal stayed on the status bar after the
// form closed and while another form was up over it, and a node whose form
// was closed did not open it again when clicked while still selected.
TEST_F(EditorDispatchTest, TheStatusBarsTextGoesWithItsFormAndAClosedFormOpensAgain) {
  WriteTree();
  ShowMainWindow();
  const QString usual = QString::fromStdString(gstrStatusText);
  struct Case {
    const char* node;
    const char* form;
    const char* field;
  } cases[] = {{"WEA", "frmWeather", "csUnDailyRange"}, {"SYS1", "frmSystem", "csUnCoolingTStatOCC"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    Click(c.node);
    QApplication::processEvents();  // the editor's window is active
    ASSERT_EQ(EditorName(), c.form);
    QLineEdit& box = *Editor()->findChild<controls::csUnitNum*>(c.field)->TextBox();
    Focus(box);
    EXPECT_TRUE(Status().contains("Maximum: ")) << "the field's hint: " << Status().toStdString();
    {
      QDialog over(main);
      over.show();
      QApplication::processEvents();
      EXPECT_EQ(Status(), usual) << "another form is up: " << Status().toStdString();
    }
    Focus(box);
    box.selectAll();
    QTest::keyClicks(&box, "99999");
    QTest::keyClick(&box, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(Status().contains("Value too high")) << Status().toStdString();
    main->ClientArea()->activeSubWindow()->close();
    QApplication::processEvents();
    ASSERT_EQ(Editor(), nullptr);
    EXPECT_EQ(Status(), usual) << "the refusal went with its form: " << Status().toStdString();
    Click(c.node);
    EXPECT_EQ(EditorName(), c.form) << "the still selected node opens its form again";
  }
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(EditorDispatchTest, ARefusedCommitKeepsTheEditorAndTheSelection) {
  WriteTree();
  Click("DOOR2");
  auto* name = Editor()->findChild<QLineEdit*>("txtName");
  name->setText("");
  emit name->textEdited("");
  Click("ROOF1");
  ASSERT_EQ(messages.shown.size(), 1u) << "the door editor says why";
  EXPECT_EQ(EditorName(), "frmDoor");
  EXPECT_EQ(main->SelectedNode(), Node("DOOR2"));
  EXPECT_EQ(main->EditedNode(), Node("DOOR2"));
}

TEST_F(EditorDispatchTest, TheAirSystemTakesItsNameFromTheNodeAndATypeChangeRewritesItsZones) {
  WriteTree();
  Node("SYS1")->setText(0, "AHU-North");  // renamed in the tree
  Click("SYS1");
  ASSERT_EQ(EditorName(), "frmSystem");
  EXPECT_EQ(Editor()->findChild<QLineEdit*>("txtAirSystemName")->text(), "AHU-North");

  auto* type = Editor()->findChild<QComboBox*>("cboAirSystemType");
  type->setCurrentIndex(0);  // single-zone
  emit type->activated(0);
  EXPECT_EQ(Scalar("SELECT nSystemType FROM AirSystemIndex WHERE nIndex = ?", {system}),
            static_cast<int32_t>(VTMSystemObj10::System_Types::SingleZoneCAV));
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM System_Space_Links WHERE System_ID = ?", {system}), 2)
      << "both zones under the node";
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM AirSystemIndex WHERE szName = ?", {std::string("AHU-North")}), 1)
      << "the pending name is saved with the zones";
  // The editor's title follows the name as it is typed, as the node does.
  EXPECT_EQ(main->ClientArea()->activeSubWindow()->windowTitle(), "AHU-North");
  auto* name = Editor()->findChild<QLineEdit*>("txtAirSystemName");
  name->setText("AHU-North East");
  emit name->textEdited("AHU-North East");
  EXPECT_EQ(main->ClientArea()->activeSubWindow()->windowTitle(), "AHU-North East");
  EXPECT_EQ(Node("SYS1")->text(0), "AHU-North East");
  Click("WEA");
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(EditorDispatchTest, ANewAirSystemIsNamedAfterItsNodeAndStoredAtTheNextCommit) {
  WriteTree();
  auto* fresh = new treenode::TreeNode(Node("SYS"));  // as the tree's add command makes it
  fresh->setData(0, treenode::kKeyRole, "SYS2");
  fresh->setText(0, "AHU-0 New");
  treenode::SetTag(fresh, 0);
  tvw->setCurrentItem(fresh);
  main->tvwMain_NodeClick(fresh, Qt::NoModifier, false);
  ASSERT_EQ(EditorName(), "frmSystem");
  Click("WEA");
  const int16_t stored = treenode::TagOf(Node("SYS2"));
  EXPECT_GT(stored, system);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM AirSystemIndex WHERE nIndex = ? AND TRIM(szName) = 'AHU-0 New'", {stored}), 1);
  EXPECT_EQ(Node("SYS")->child(0), Node("SYS2")) << "the folder keeps its systems in order";
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
}

TEST_F(EditorDispatchTest, AnEditorKeptLoadedIsHiddenAndShownAgain) {
  WriteTree();
  main->ClientArea()->closeAllSubWindows();
  auto* kept = new FakeEditor;
  kept->setObjectName("kept");
  ShowEditor(*main, kept, true);
  Click("DOOR2");
  EXPECT_EQ(EditorName(), "frmDoor");
  EXPECT_FALSE(kept->isVisible());
  Click("ROOF1");
  QApplication::processEvents();
  ASSERT_EQ(main->ClientArea()->subWindowList().size(), 2) << "the door editor closed, the kept one stays";
  ShowEditor(*main, kept, true);
  EXPECT_EQ(main->ClientArea()->subWindowList().size(), 2) << "shown again, not added";
  EXPECT_EQ(EditorName(), "kept");
  EXPECT_EQ(ActiveEditor(), kept);
}

TEST_F(EditorDispatchTest, OpeningAnotherProjectUnloadsTheKeptEditors) {
  questions.Names.push_back("Stored");
  ASSERT_EQ(gobjPDS->SaveProjectAs(), KVL21::kDone);
  main->mnuProjectNew_Click();
  const fs::path untitled = WorkFolder();
  QPointer<FakeEditor> kept = new FakeEditor;
  ShowEditor(*main, kept, true);
  questions.Picks.push_back("Stored");
  main->mnuProjectOpen_Click();
  EXPECT_EQ(gobjPDS->CurrentProject().Name(), "Stored");
  EXPECT_TRUE(kept.isNull()) << "an editor of the project before holds nothing of it";
  EXPECT_FALSE(fs::exists(untitled));
}

}  // namespace
}  // namespace QRD41
