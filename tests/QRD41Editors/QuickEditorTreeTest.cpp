// The quick editors' OK with the tree's library branch shown: the new
// element gets one node under its folder of the main window's tree, keyed
// after the largest key of its kind, whatever times OK is pressed.

#include <gtest/gtest.h>

#include "QRD41/app/editors/frmShading.h"  // before Qt: its libraries name variables "slots"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "../QRD41App/ProgramFolder.h"
#include "KVL21/ScriptedQuestions.h"
#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/shell/Program.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/shell/frmSplash.h"
#include "QRD41/model/shell/basZelkor.h"
#include "support/FormApplication.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace QRD41;

TEST(QuickEditorTree, OkAddsOneNodeUnderTheKindsFolder) {
  zelkor::test::FormApplication();
  zelkor::test::TempDir home;
  const fs::path programFolder = home.path() / "prog";
  fs::create_directories(programFolder);
  QRD41::test::MakeProgramFolder(programFolder);
  zelkor::test::ScriptedMessages messages;
  zelkor::test::ScriptedQuestions questions;
  Program program(Program::Setup{programFolder, {home.path() / "config", home.path() / "data"}, home.path() / "QRD41.lock", ""},
                  messages, questions);
  ASSERT_TRUE(program.Main());
  program.Splash()->cmdOK->click();
  QApplication::processEvents();
  MDIZelkor& main = *program.MainWindow();
  main.InitializeTreeView(false);
  ASSERT_NE(main.NodeByKey("SHADE"), nullptr);
  gstrShowLib = "true";  // letter case aside

  frmShading form(kShadeModalForm);
  ASSERT_TRUE(form.Open(gobjPDS->CurrentProject().WorkFolder(), 0));
  form.txtName->setText(" Deep fins ");
  form.cmdOK->click();
  form.cmdOK->click();

  QTreeWidgetItem* folder = main.NodeByKey("SHADE");
  ASSERT_EQ(folder->childCount(), 1);
  QTreeWidgetItem* node = folder->child(0);
  EXPECT_EQ(node->text(0).toStdString(), "Deep fins");
  EXPECT_EQ(node->data(0, Qt::UserRole).toString().toStdString(), "SHADE1");
  EXPECT_EQ(node->data(0, Qt::UserRole + 1).toInt(), form.Object().Index());
  EXPECT_TRUE(gobjPDS->Modified());
}

}  // namespace
