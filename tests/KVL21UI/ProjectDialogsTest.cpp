// The project data server's dialogs, offscreen: what they show, what they
// give back, and screenshots in the build folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "KVL21/ProjectDialogs.h"
#include "support/FileDialogs.h"
#include "support/QtWidgets.h"
#include "support/TempDir.h"
#include "support/TextFile.h"

namespace {
namespace fs = std::filesystem;
using namespace KVL21;
using zelkor::test::SaveScreenshot;
using zelkor::test::ShownNames;

std::vector<StoredProject> SomeProjects() {
  StoredProject a{"/p/Clinic", {}};
  a.Info.Name = "Clinic";
  a.Info.LastModified = "2026-12-01 16:40";
  StoredProject b{"/p/Office Tower", {}};
  b.Info.Name = "Office Tower";
  return {a, b};
}

template <class W>
W* Child(QWidget& parent, const char* name) {
  W* w = parent.findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

class ProjectDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { zelkor::test::WidgetApplication(); }
};

TEST_F(ProjectDialogsTest, TheProjectListGivesTheChosenFolder) {
  ProjectListDialog open("Open Project", "Open", SomeProjects());
  auto* list = Child<QListWidget>(open, "lstProjects");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "Clinic    (saved 2026-12-01 16:40)");
  EXPECT_EQ(open.ChosenFolder(), "/p/Clinic");  // the first is chosen at start
  list->setCurrentRow(1);
  EXPECT_EQ(open.ChosenFolder(), "/p/Office Tower");
  EXPECT_EQ(Child<QPushButton>(open, "cmdOK")->text(), "Open");
  EXPECT_FALSE(SaveScreenshot(open, "KVL21_Open").isEmpty());

  ProjectListDialog none("Delete Project", "Delete", {});
  EXPECT_FALSE(Child<QPushButton>(none, "cmdOK")->isEnabled());
  EXPECT_TRUE(none.ChosenFolder().empty());
  EXPECT_EQ(Child<QLabel>(none, "lblProjects")->text(), "There are no stored projects.");
  EXPECT_FALSE(SaveScreenshot(none, "KVL21_DeleteEmpty").isEmpty());
}

TEST_F(ProjectDialogsTest, SaveAsTakesATypedOrPickedNameAndRefusesABlankOne) {
  SaveAsDialog dialog("Untitled", SomeProjects());
  auto* name = Child<QLineEdit>(dialog, "txtName");
  auto* ok = Child<QPushButton>(dialog, "cmdOK");
  EXPECT_EQ(name->text(), "Untitled");
  name->setText("  Plant Room ");
  EXPECT_EQ(dialog.ChosenName(), "Plant Room");
  name->setText("   ");
  EXPECT_FALSE(ok->isEnabled());
  Child<QListWidget>(dialog, "lstProjects")->setCurrentRow(1);
  EXPECT_EQ(dialog.ChosenName(), "Office Tower");
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_FALSE(SaveScreenshot(dialog, "KVL21_SaveAs").isEmpty());
}

// The name box holds the keyboard when the dialog opens, its text selected:
// a name typed replaces the one shown, and Enter saves under it.
TEST_F(ProjectDialogsTest, SaveAsOpensWithTheNameSelectedAndSavesTheNameTyped) {
  SaveAsDialog dialog("Untitled", SomeProjects());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  auto* name = Child<QLineEdit>(dialog, "txtName");
  ASSERT_EQ(QApplication::focusWidget(), name);
  EXPECT_EQ(name->selectedText(), "Untitled");
  QTest::keyClicks(QApplication::focusWidget(), "MyJob");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.ChosenName(), "MyJob");
}

TEST_F(ProjectDialogsTest, PropertiesGiveBackTheEditedDescription) {
  ProjectInfo info;
  info.Name = "Office Tower";
  info.Number = "24-117";
  info.LastModified = "2026-12-01 16:40";
  info.ProgramCode = "QRD41";
  PropertiesDialog dialog(info);
  EXPECT_EQ(Child<QLabel>(dialog, "lblLastModified")->text(), "2026-12-01 16:40");
  Child<QLineEdit>(dialog, "txtProjectManager")->setText("R. Okafor");
  Child<QLineEdit>(dialog, "txtCustomerType")->setText("Hospital");
  Child<QPlainTextEdit>(dialog, "txtNotes")->setPlainText("Chiller plant sized for N+1.");
  ProjectInfo edited = dialog.Edited();
  EXPECT_EQ(edited.Name, "Office Tower");
  EXPECT_EQ(edited.Number, "24-117");
  EXPECT_EQ(edited.ProjectManager, "R. Okafor");
  EXPECT_EQ(edited.CustomerType, "Hospital");
  EXPECT_EQ(edited.Notes, "Chiller plant sized for N+1.");
  EXPECT_EQ(edited.ProgramCode, "QRD41");  // not shown, kept
  EXPECT_FALSE(SaveScreenshot(dialog, "KVL21_Properties").isEmpty());
}

// The dialog opens in the name, selected as Save As shows it, so that a name
// typed replaces it; Tab walks the fields in the order shown, then the buttons.
TEST_F(ProjectDialogsTest, PropertiesOpenInTheNameSelectedAndTabWalksTheFieldsInTheOrderShown) {
  ProjectInfo info;
  info.Name = "Office Tower";
  PropertiesDialog dialog(info);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  auto* name = Child<QLineEdit>(dialog, "txtName");
  ASSERT_EQ(QApplication::focusWidget(), name);
  EXPECT_EQ(name->selectedText(), "Office Tower");
  QTest::keyClicks(name, "Plant Room");
  EXPECT_EQ(dialog.Edited().Name, "Plant Room");
  QStringList walked{QApplication::focusWidget()->objectName()};
  for (int field = 0; field < 7; ++field) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    walked << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(walked.join(" ").toStdString(),
            "txtName txtNumber txtDate txtProjectManager txtContactName txtCustomerType txtNotes cmdOK");
}

// The archive and retrieve dialogs show the stored projects, the archives
// and the user's own folders, not the folders the program works in (a
// project's working copy beside its stored folder).
TEST_F(ProjectDialogsTest, TheArchiveDialogsLeaveOutTheProgramsWorkingFolders) {
  zelkor::test::TempDir projects;
  fs::create_directories(projects / "Walk6 EN");
  fs::create_directories(projects / "Walk6 EN.~3ly8fa");
  fs::create_directories(projects / "Backup~old");
  zelkor::test::WriteText(projects / "Walk6 EN.KJA", "");
  const QStringList shown = {"Walk6 EN", "Backup~old", "Walk6 EN.KJA"};
  for (const auto purpose : {ArchiveFileDialog::Purpose::Write, ArchiveFileDialog::Purpose::Retrieve}) {
    const bool writing = purpose == ArchiveFileDialog::Purpose::Write;
    ArchiveFileDialog dialog(purpose, writing ? projects / "Walk6 EN.KJA" : projects.path());
    dialog.resize(640, 420);
    dialog.show();
    const QStringList names = ShownNames(dialog, shown);
    for (const QString& name : shown) EXPECT_TRUE(names.contains(name)) << name.toStdString();
    EXPECT_FALSE(names.contains("Walk6 EN.~3ly8fa")) << names.join(", ").toStdString();
    EXPECT_FALSE(SaveScreenshot(dialog, writing ? "KVL21_Archive" : "KVL21_Retrieve").isEmpty());
    if (writing) {
      EXPECT_EQ(dialog.ChosenFile(), projects / "Walk6 EN.KJA");
    }
  }
}

// The archive dialog gives a ".KJA" file whatever name the user types
// without one: a name typed bare never stands for a file of another kind.
TEST_F(ProjectDialogsTest, TheArchiveDialogGivesAnArchiveFileForANameTypedWithoutItsSuffix) {
  zelkor::test::TempDir place;
  const struct {
    const char* typed;
    const char* chosen;
  } cases[] = {
      {"Office", "Office.KJA"},
      {"Office 2026", "Office 2026.KJA"},
      {"Office.kja", "Office.kja"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ArchiveFileDialog dialog(ArchiveFileDialog::Purpose::Write, place / "Walk6 EN.KJA");
    dialog.show();
    auto* name = Child<QLineEdit>(dialog, "fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(c.typed);
    QMetaObject::invokeMethod(&dialog, "accept");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenFile(), place / c.chosen);
  }
}

}  // namespace
