// The project tree of the main window, offscreen, on a project the program
// made: built from the project's tree table, written back, the click that
// commits the open editor, multi-selections, pop-up menus, the commands a
// selection makes available, the zones of an air system and the project
// information form.

#include <gtest/gtest.h>

#include "QRD41/model/system/SystemZones.h"  // before Qt: its libraries name variables "slots"

#include <QAction>
#include <QSignalSpy>
#include <QKeyEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>

#include "KVL21/ScriptedQuestions.h"
#include "MainWindowFixture.h"
#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/shell/Program.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/shell/frmProject.h"
#include "QRD41/app/shell/frmSplash.h"
#include "QRD41/model/tree/ProjectTree.h"
#include "QRD41/model/shell/basZelkor.h"
#include "dao/DBEngine.h"
#include "support/QtWidgets.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace QRD41 {
namespace {

namespace fs = std::filesystem;
using tree::TreeNodeState;

using TreePaneTest = MainWindowTest;

TEST_F(TreePaneTest, TheTreeIsBuiltFromTheTableInItsOrderWithItsImages) {
  WriteSampleTree();
  QTreeWidgetItem* root = main->RootNode();
  EXPECT_EQ(Key(root), "PROJ");
  EXPECT_EQ(root->text(0).toStdString(), gobjPDS->CurrentProject().Name());
  EXPECT_EQ(Children(root), (QStringList{"Weather", "Unassigned Zones", "Air Systems", "Libraries"}));
  EXPECT_EQ(Children(Node("UAZ")), (QStringList{"Alpha", "Zeta"}));  // sorted
  EXPECT_EQ(Children(Node("SYS1")), (QStringList{"Office 1", "Office 2", "Office 3"}));
  EXPECT_EQ(Node("ZONE3")->data(0, Qt::UserRole + 1).toInt(), 13);  // the tag
  EXPECT_TRUE(root->isExpanded());
  EXPECT_TRUE(Node("UAZ")->isExpanded());
  EXPECT_FALSE(Node("WALL")->isExpanded());
  EXPECT_EQ(Node("WALL")->data(0, Qt::UserRole + 2).toInt(), tree::kImageClosedFolder);
  EXPECT_EQ(Node("ZONE4")->data(0, Qt::UserRole + 2).toInt(), tree::kImageZone);
  EXPECT_FALSE(Node("ZONE4")->icon(0).isNull());
  EXPECT_EQ(main->SelectedNode(), root);
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  Node("SYS1")->setExpanded(true);
  Screenshot("TreePane");

  gstrShowLib = "False";
  main->InitializeTreeView(false);
  EXPECT_EQ(Node("LIB"), nullptr);
  EXPECT_EQ(Node("WALL1"), nullptr);
  gstrShowLib = "True";
}

TEST_F(TreePaneTest, TheTreeWrittenAndReadBackIsTheSameTree) {
  WriteSampleTree();
  auto snapshot = [&] {
    QStringList nodes;
    for (QTreeWidgetItemIterator it(tvw); *it; ++it)
      nodes << Key(*it) + "|" + (*it)->text(0) + "|" + (*it)->data(0, Qt::UserRole + 1).toString() + "|" +
                   ((*it)->parent() ? Key((*it)->parent()) : QString());
    return nodes;
  };
  Node("ZONE2")->setText(0, "Office 2b");  // a rename in the tree
  Node("ZONE4")->setData(0, Qt::UserRole + 3, true);  // its check flag
  const QStringList before = snapshot();
  main->SaveTreeviewData();
  main->InitializeTreeView(false);
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(Node("ZONE4")->data(0, Qt::UserRole + 3).toBool()) << "check flags come back by position";
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;

  // With the library hidden, its rows stay and come back when it is shown again.
  gstrShowLib = "False";
  main->InitializeTreeView(false);
  main->SaveTreeviewData();
  gstrShowLib = "True";
  main->InitializeTreeView(false);
  ASSERT_NE(Node("WALL1"), nullptr);
  EXPECT_EQ(Node("WALL1")->text(0), "Brick");
}

// An air system's zones are its zone records in order: they keep the order
// they were entered in when the tree is read again; unassigned zones are
// shown by name.
TEST_F(TreePaneTest, TheZonesOfAnAirSystemKeepTheirOrderWhenTheTreeIsReadAgain) {
  tree::WriteTreeFile(gstrTreeviewDBPath,
                      {{"PROJ", "", "Project", 0, 1, false},
                       {"UAZ", "PROJ", "Unassigned Zones", 0, 19, false},
                       {"ZONE5", "UAZ", "Zeta", 5, tree::kImageZone, false},
                       {"ZONE4", "UAZ", "Alpha", 4, tree::kImageZone, false},
                       {"SYS", "PROJ", "Air Systems", 0, 19, false},
                       {"SYS1", "SYS", "AHU-1", 1, tree::kImageAirSystem, false},
                       {"ZONE3", "SYS1", "West", 13, tree::kImageZone, false},
                       {"ZONE1", "SYS1", "North", 11, tree::kImageZone, false},
                       {"ZONE2", "SYS1", "East", 12, tree::kImageZone, false}},
                      true);
  for (int reading = 1; reading <= 2; ++reading) {
    SCOPED_TRACE(reading);
    main->InitializeTreeView(false);
    EXPECT_EQ(Children(Node("SYS1")), (QStringList{"West", "North", "East"}));
    EXPECT_EQ(Children(Node("UAZ")), (QStringList{"Alpha", "Zeta"}));
    main->SaveTreeviewData();
  }
}

TEST_F(TreePaneTest, AClickCommitsTheOpenEditorFirstAndARefusedCommitKeepsTheSelection) {
  WriteSampleTree();
  Click("ZONE4");
  EXPECT_EQ(main->EditedNode(), Node("ZONE4"));
  EXPECT_EQ(messages.shown.back().text, Text(3197)) << "zone 4 has no stored space";

  FakeEditor* editor = OpenEditor();
  editor->accept = false;
  Click("ZONE5");
  EXPECT_EQ(editor->commits, 1);
  EXPECT_EQ(main->SelectedNode(), Node("ZONE4")) << "the tree shows the item whose editor stays open";
  EXPECT_EQ(main->EditedNode(), Node("ZONE4"));
  EXPECT_EQ(ActiveEditor(), editor);

  editor->accept = true;
  Click("ZONE5");
  EXPECT_EQ(editor->commits, 2);
  EXPECT_EQ(main->EditedNode(), Node("ZONE5"));
  QApplication::processEvents();
  EXPECT_TRUE(main->ClientArea()->subWindowList().isEmpty()) << "the old editor is closed";

  gbSkipEditorCommit = true;  // data changed behind the editor: no commit
  editor = OpenEditor();
  Click("ZONE4");
  EXPECT_EQ(editor->commits, 0);
  EXPECT_FALSE(gbSkipEditorCommit);
}

TEST_F(TreePaneTest, CtrlAndShiftMarkItemsOfOneFolder) {
  WriteSampleTree();
  Click("ZONE1");
  Click("ZONE3", Qt::ControlModifier);
  EXPECT_TRUE(MDIZelkor::IsMarked(Node("ZONE1")));
  EXPECT_TRUE(MDIZelkor::IsMarked(Node("ZONE3")));
  EXPECT_EQ(gnSelectedCount, 2);
  Click("ZONE3", Qt::ControlModifier);  // unmarks
  EXPECT_EQ(gnSelectedCount, 1);
  EXPECT_FALSE(MDIZelkor::IsMarked(Node("ZONE3")));
  Click("ZONE4", Qt::ControlModifier);  // another folder: a new selection of that item alone
  EXPECT_EQ(MarkedCount(), 1);
  EXPECT_TRUE(MDIZelkor::IsMarked(Node("ZONE4")));

  Click("ZONE3");  // plain click: the marks go, the anchor is set
  EXPECT_EQ(MarkedCount(), 0);
  Click("ZONE1", Qt::ShiftModifier);
  EXPECT_EQ(gnSelectedCount, 3);
  EXPECT_EQ(MarkedCount(), 3);
  Click("ZONE5", Qt::ShiftModifier);  // another folder: a new anchor, nothing marked
  EXPECT_EQ(MarkedCount(), 0);
  EXPECT_EQ(main->EditedNode(), Node("ZONE5"));
  Click("UAZ", Qt::ControlModifier);  // folders are never marked
  EXPECT_EQ(MarkedCount(), 0);
}

TEST_F(TreePaneTest, ARightClickShowsTheMenuOfTheNode) {
  WriteSampleTree();
  struct Case {
    const char* key;
    const char* menu;
  } cases[] = {{"ZONE2", "mnuzonespopup"}, {"ZONE4", "mnuzonespopup"}, {"SYS1", "mnuIndSystemspopup"},
               {"WEA", "mnuWeatherPopup"}, {"WALL", "mnuWallsPopup"}, {"WALL1", "mnuIndwallspopup"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Click(c.key, Qt::NoModifier, true);
    QMenu* menu = main->PopupMenu(c.menu);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(menu->actions().front()->text().contains("???"));
    menu->hide();
  }
  EXPECT_EQ(main->findChild<QAction*>("mnuWallsPopupAddNew")->text().toStdString(), Text(3343));
  Click("LIB", Qt::NoModifier, true);
  for (QMenu* menu : main->findChildren<QMenu*>()) EXPECT_FALSE(menu->isVisible()) << menu->objectName().toStdString();

  // Inside a multi-selection of zones the marks stay.
  Click("ZONE1");
  Click("ZONE2", Qt::ControlModifier);
  Click("ZONE2", Qt::NoModifier, true);
  EXPECT_EQ(MarkedCount(), 2);
  main->PopupMenu("mnuzonespopup")->hide();
}

TEST_F(TreePaneTest, TheToolbarAndMenusFollowTheSelectedNode) {
  WriteSampleTree();
  auto enabled = [&](const char* name) {
    QAction* button = main->Button(name);
    return button ? button->isEnabled() : main->findChild<QAction*>(name)->isEnabled();
  };
  Click("SYS1");
  EXPECT_TRUE(enabled("Inputs"));
  EXPECT_TRUE(enabled("PrintView"));
  EXPECT_TRUE(enabled("mnuEditDuplicate"));
  EXPECT_FALSE(enabled("Replace"));
  EXPECT_FALSE(main->findChild<QAction*>("mnuIndSystemspopupReplace")->isVisible());
  EXPECT_EQ(main->Button("Inputs")->toolTip().toStdString(), Text(3347));
  Click("ZONE2");
  EXPECT_TRUE(enabled("Replace"));
  EXPECT_TRUE(enabled("mnuEditRotate"));
  EXPECT_FALSE(enabled("PrintView"));
  Click("WEA");
  EXPECT_EQ(main->Button("Inputs")->toolTip().toStdString(), Text(3346));
  EXPECT_TRUE(enabled("mnuReportsPrintViewInputs"));
  EXPECT_FALSE(enabled("mnuEditDelete"));
  Click("PROJ");
  for (const char* name : {"Duplicate", "Delete", "Replace", "Rotate", "Inputs", "PrintView", "AddNew",
                           "mnuEditAddNew", "mnuReportsPrintInputs"})
    EXPECT_FALSE(enabled(name)) << name;
}

// The toolbar's "Inputs" is the weather's report dialog on the weather node
// and the item's input report (Reports, View Inputs) on an item.
TEST_F(TreePaneTest, TheInputsButtonActsForItemsAsViewInputs) {
  WriteSampleTree();
  QSignalSpy viewInputs(main->findChild<QAction*>("mnuReportsViewInputs"), &QAction::triggered);
  QSignalSpy weatherReports(main->findChild<QAction*>("mnuReportsPrintViewInputs"), &QAction::triggered);
  Click("ZONE4");
  main->tlbMain_ButtonClick(main->Button("Inputs"));
  EXPECT_EQ(viewInputs.count(), 1);
  EXPECT_EQ(weatherReports.count(), 0);
}

TEST_F(TreePaneTest, TheZonesUnderAnAirSystemLandInItsOwnZoneRecords) {
  WriteSampleTree();
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(WorkFolder() / "QRD41INX.MDB");
  auto open = [&] {
    auto s = std::make_unique<VTMSystemObj10::CAirSystem>();
    s->SetDBHandle(db);
    s->SetWorkPath(WorkFolder().string());
    s->SetFilePrefix("QRD41A");
    s->SetDefFileName("QRD41A00.Dat");
    s->SetMask(0x3FFFFF);
    return s;
  };
  {
    auto s = open();
    ASSERT_TRUE(s->CreateDefault());
    s->GetAirSystem().SetSystemType(VTMSystemObj10::System_Types::VAV);
    s->GetAirSystem().SetNumZones(2);
    for (int16_t k = 1; k <= 2; ++k) {
      s->GetZoneData(k)->SetName("Own " + std::to_string(k));
      s->GetZoneData(k)->SetSpaceID(1, static_cast<int16_t>(10 + k));  // spaces 11 and 12
      s->GetZoneData(k)->SetSpaceMultiplier(1, 1);
      s->GetZoneData(k)->SetTotalSpacesInZone(1);
      s->GetZoneData(k)->SetOccHeatSetpt(60.0f + k);
    }
    ASSERT_TRUE(s->Save());
    ASSERT_EQ(s->Index(), 1);
  }
  main->SaveSystemSpaceLinks("SYS1", nullptr);  // Office 1, 2, 3: spaces 11, 12, 13
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
  auto s = open();
  ASSERT_TRUE(s->Load(1));
  ASSERT_EQ(s->GetAirSystem().NumZones(), 3);
  EXPECT_EQ(s->GetZoneData(2)->Name(), "Own 2");
  EXPECT_FLOAT_EQ(s->GetZoneData(2)->OccHeatSetpt(), 62.0f);
  EXPECT_EQ(s->GetZoneData(3)->SpaceID(1), 13);
  EXPECT_EQ(s->GetZoneData(3)->Name(), "Zone 3");

  // An air system whose file is gone is not saved, and the user is told.
  fs::remove(WorkFolder() / s->MakeSysFileName(1));
  main->SaveSystemSpaceLinks("SYS1", nullptr);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Text(3336));
  EXPECT_FALSE(fs::exists(WorkFolder() / s->MakeSysFileName(1)));
  db.Close();
}

TEST_F(TreePaneTest, TheProjectNodeShowsTheProjectInformation) {
  WriteSampleTree();
  Click("ZONE4");
  Click("PROJ");
  auto* form = dynamic_cast<frmProject*>(ActiveEditor());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->txtProjectName->text().toStdString(), gobjPDS->CurrentProject().Name());
  EXPECT_EQ(form->txtProjectPath->text().toStdString(), gobjPDS->CurrentProject().ProjectPath());
  EXPECT_EQ(form->cmbCustomerType->currentText().toStdString(), gobjPDS->CurrentProject().CustomerType());
  // The form only shows the information: nothing on it takes an entry, and
  // no field looks as if it did (they lie on the form's own background).
  const QColor background = form->palette().color(QPalette::Window);
  for (QLineEdit* field : form->findChildren<QLineEdit*>()) {
    EXPECT_TRUE(field->isReadOnly()) << field->objectName().toStdString();
    EXPECT_EQ(field->palette().color(QPalette::Base), background) << field->objectName().toStdString();
  }
  EXPECT_TRUE(form->txtNotes->isReadOnly());
  EXPECT_EQ(form->txtNotes->palette().color(QPalette::Base), background);
  EXPECT_EQ(form->cmbCustomerType->count(), 1) << "no other contact type to pick";
  // Fault mended: the fields took the focus and ignored every key, and
  // nothing on the form said why. The form says where the information is
  // changed, and no field takes the focus as if it were typed into.
  EXPECT_TRUE(form->lblShownOnly->isVisibleTo(form));
  EXPECT_TRUE(form->lblShownOnly->text().contains("Project > Properties")) << form->lblShownOnly->text().toStdString();
  for (QWidget* field : form->findChildren<QWidget*>())
    if (qobject_cast<QLineEdit*>(field) || qobject_cast<QPlainTextEdit*>(field) || qobject_cast<QComboBox*>(field)) {
      EXPECT_EQ(field->focusPolicy(), Qt::NoFocus) << field->objectName().toStdString();
    }
  for (QLabel* label : form->findChildren<QLabel*>()) EXPECT_FALSE(label->text().contains("???"));
  EXPECT_TRUE(form->SaveData());
  // Both frames' fields start at one x, whatever their labels.
  const auto left = [&](QWidget* field) { return field->mapTo(form, QPoint(0, 0)).x(); };
  EXPECT_EQ(left(form->txtProjectPath), left(form->txtProjectManager));
  EXPECT_EQ(left(form->txtLastModified), left(form->txtProjectName));
  Screenshot("frmProject");
}

TEST_F(TreePaneTest, TheLibraryButtonHidesAndShowsTheLibraryBranch) {
  WriteSampleTree();
  Click("ZONE4");
  QAction* library = main->Button("Library");
  library->setChecked(false);
  main->ShowLibrary();
  EXPECT_EQ(gstrShowLib, "False");
  EXPECT_EQ(Node("LIB"), nullptr);
  EXPECT_NE(dynamic_cast<frmProject*>(ActiveEditor()), nullptr) << "the project information opens";
  library->setChecked(true);
  main->ShowLibrary();
  ASSERT_NE(Node("WALL1"), nullptr) << "the library rows were kept while hidden";
  EXPECT_EQ(Node("WALL")->data(0, Qt::UserRole + 2).toInt(), tree::kImageClosedFolder);
  EXPECT_EQ(Node("ROOF")->data(0, Qt::UserRole + 2).toInt(), tree::kImageClosedFolder);

  // The options dialog's choice reaches the tree and the button at the next activation.
  gstrShowLib = "False";
  gbOptionsChanged = -1;
  main->hide();
  main->show();
  EXPECT_EQ(gbOptionsChanged, 0);
  EXPECT_FALSE(library->isChecked());
  EXPECT_EQ(Node("LIB"), nullptr);
  gstrShowLib = "True";
}

TEST_F(TreePaneTest, SavingTheProjectFollowsTheAnswer) {
  WriteSampleTree();
  // Not modified: nothing is asked, the project is stored (the server asks its name).
  questions.Names = {"Office"};
  EXPECT_TRUE(main->SaveProject(false, true, true));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Text(3331) + " Office " + Text(3332));
  EXPECT_NE(dynamic_cast<frmProject*>(ActiveEditor()), nullptr);

  // Cancel: the project stays as it was, modified.
  gobjPDS->SetModified(true);
  messages.answers = {MsgAnswer::Cancel};
  EXPECT_FALSE(main->SaveProject(true, true, true));
  EXPECT_EQ(messages.shown.back().text, Text(3329) + "Office'?");
  EXPECT_EQ(messages.shown.back().icon, MsgIcon::Question);
  EXPECT_TRUE(gobjPDS->Modified());
  EXPECT_TRUE(gobjPDS->HasCurrentProject());

  // An editor that refuses its commit stops the save before the question.
  Click("ZONE4");
  FakeEditor* editor = OpenEditor();
  editor->accept = false;
  const size_t asked = messages.shown.size();
  EXPECT_FALSE(main->SaveProject(true, true, true));
  EXPECT_EQ(messages.shown.size(), asked);
  editor->accept = true;

  // No, and close: the project closes unsaved and its working folder goes.
  const fs::path workFolder = WorkFolder();
  messages.answers = {MsgAnswer::No};
  EXPECT_TRUE(main->SaveProject(true, true, true));
  EXPECT_FALSE(gobjPDS->HasCurrentProject());
  EXPECT_FALSE(fs::exists(workFolder));
}

TEST_F(TreePaneTest, TheDeleteKeyRunsTheDeleteCommandWhenItIsAvailable) {
  WriteSampleTree();
  int deletes = 0;
  QObject::connect(main->Button("Delete"), &QAction::triggered, [&] { ++deletes; });
  auto pressDelete = [&] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(tvw, &press);
  };
  Click("WEA");
  pressDelete();
  EXPECT_EQ(deletes, 0) << "the weather cannot be deleted";
  Click("ZONE1");
  Click("ZONE2", Qt::ControlModifier);
  pressDelete();
  EXPECT_EQ(deletes, 1);
  EXPECT_EQ(MarkedCount(), 0) << "the marks go after the command";
}

}  // namespace
}  // namespace QRD41
