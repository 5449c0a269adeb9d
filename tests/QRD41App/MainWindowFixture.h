#pragma once
// The program started offscreen on a fresh project the program made, with
// its main window and project tree, for the tests of the main window's
// tree and of the editors it opens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

#include "KVL21/ScriptedQuestions.h"
#include "ProgramFolder.h"
#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/shell/Program.h"
#include "QRD41/app/shell/QtMessages.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/shell/frmSplash.h"
#include "QRD41/model/tree/ProjectTree.h"
#include "QRD41/model/shell/basZelkor.h"
#include "support/FormApplication.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace QRD41 {

namespace fs = std::filesystem;
using tree::TreeNodeState;

// An editor whose commit the test decides.
class FakeEditor : public QWidget, public EditorForm {
 public:
  bool SaveData() override {
    ++commits;
    return accept;
  }
  void UnitsChanged() override {}
  bool accept = true;
  int commits = 0;
};

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    fs::create_directories(programFolder);
    test::MakeProgramFolder(programFolder);
    program = std::make_unique<Program>(Program::Setup{programFolder, {home / "config", home / "data"},
                                                       home / "QRD41.lock", ""},
                                        messages, questions);
    EXPECT_TRUE(program->Main());
    program->Splash()->cmdOK->click();
    QApplication::processEvents();
    main = program->MainWindow();
    tvw = main->findChild<QTreeWidget*>("tvwMain");
  }

  fs::path WorkFolder() const { return gobjPDS->CurrentProject().WorkFolder(); }

  // The project's tree: two unassigned zones given out of order, an air
  // system with three zones, a wall.
  void WriteSampleTree() {
    const std::vector<TreeNodeState> nodes = {
        {"PROJ", "", "Project", 0, 1, false},
        {"WEA", "PROJ", "Weather", 0, 2, false},
        {"UAZ", "PROJ", "Unassigned Zones", 0, 19, false},
        {"ZONE5", "UAZ", "Zeta", 5, tree::kImageZone, false},
        {"ZONE4", "UAZ", "Alpha", 4, tree::kImageZone, true},
        {"SYS", "PROJ", "Air Systems", 0, 19, false},
        {"SYS1", "SYS", "AHU-1", 1, tree::kImageAirSystem, false},
        {"ZONE1", "SYS1", "Office 1", 11, tree::kImageZone, false},
        {"ZONE2", "SYS1", "Office 2", 12, tree::kImageZone, false},
        {"ZONE3", "SYS1", "Office 3", 13, tree::kImageZone, false},
        {"LIB", "PROJ", "Libraries", 0, 19, false},
        {"WALL", "LIB", "Walls", 0, 19, false},
        {"WALL1", "WALL", "Brick", 1, 9, false},
        {"ROOF", "LIB", "Roofs", 0, 19, false},
        {"WIND", "LIB", "Windows", 0, 19, false},
        {"DOOR", "LIB", "Doors", 0, 19, false},
        {"SHADE", "LIB", "External Shades", 0, 19, false},
    };
    tree::WriteTreeFile(gstrTreeviewDBPath, nodes, true);
    main->InitializeTreeView(false);
  }

  QTreeWidgetItem* Node(const char* key) { return main->NodeByKey(key); }
  static QString Key(const QTreeWidgetItem* node) { return node->data(0, Qt::UserRole).toString(); }
  static QStringList Children(const QTreeWidgetItem* node) {
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i) texts << node->child(i)->text(0);
    return texts;
  }

  void Click(const char* key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool right = false) {
    QTreeWidgetItem* node = Node(key);
    tvw->setCurrentItem(node);  // the tree selects the node before it reports the click
    main->tvwMain_NodeClick(node, modifiers, right);
  }
  FakeEditor* OpenEditor() {
    auto* editor = new FakeEditor;
    main->ClientArea()->addSubWindow(editor)->show();
    main->ClientArea()->setActiveSubWindow(main->ClientArea()->subWindowList().back());
    return editor;
  }
  // The main window at its usual size, saved as a screenshot.
  void Screenshot(const char* name) {
    main->resize(1200, 680);
    QApplication::processEvents();
    QDir().mkpath(QString(ZELKOR_TEST_BINARY_DIR) + "/screenshots");
    EXPECT_TRUE(main->grab().save(QString(ZELKOR_TEST_BINARY_DIR) + "/screenshots/" + name + ".png"));
  }
  // The box the program shows for a message, as the engineer sees it, saved
  // as a screenshot and closed.
  static void MessageScreenshot(const Message& message, const std::string& name) {
    QTimer::singleShot(0, [name] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      EXPECT_FALSE(zelkor::test::SaveScreenshot(*box, name).isEmpty());
      box->done(0);
    });
    QtMessages().Show(message);
  }
  QString Status() { return main->findChild<QStatusBar*>("staMain")->findChildren<QLabel*>().front()->text(); }
  int MarkedCount() {
    int marked = 0;
    for (QTreeWidgetItemIterator it(tvw); *it; ++it) marked += MDIZelkor::IsMarked(*it) ? 1 : 0;
    return marked;
  }

  QApplication& app = zelkor::test::FormApplication();
  zelkor::test::TempDir home;
  fs::path programFolder = home / "prog";
  zelkor::test::ScriptedMessages messages;
  zelkor::test::ScriptedQuestions questions;
  std::unique_ptr<Program> program;
  MDIZelkor* main = nullptr;
  QTreeWidget* tvw = nullptr;
};

}  // namespace QRD41
