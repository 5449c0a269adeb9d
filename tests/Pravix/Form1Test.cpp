// The repair utility's window offscreen, on a suite folder made by the test.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "Pravix/app/Form1.h"
#include "SuiteFixture.h"
#include "support/QtWidgets.h"

namespace Pravix::test {
namespace {

// SuiteFixture is a base, so drive, program and messages already exist when the utility member is
// built from them.
class Form1Test : public SuiteFixture, public ::testing::Test {
 protected:
  Form1Test() { utility.SetRoot(drive.path(), "R48-II"); }
  // Qt needs its application object before any widget; the fixture obtains it before the test body
  // creates the form.
  QApplication& app = zelkor::test::WidgetApplication();
  RepairUtility utility{program.path(), messages};
};

TEST_F(Form1Test, ListsTheProgramsFoundSearchesAnotherFolderAndRepairs) {
  // Programs and the stale configuration are in place before the form is built, because the list
  // is read without asking for a search.
  Install("QRD41", "QRD41");
  InstallLibrary("KVL21", "KVL21.dll");
  Install("TRC10", "TRC10.exe");
  MakeStaleConfig();
  Form1 form(utility);
  EXPECT_TRUE(form.windowTitle().startsWith("R48PRAVCFG Database Repair Utility (v1.0.7 - "));
  EXPECT_EQ(form.Text1->text().toStdString(), drive.path().string());
  form.resize(560, 480);
  form.show();
  const QString list = form.Label1->text();
  EXPECT_TRUE(list.contains("Zelkor")) << list.toStdString();
  EXPECT_TRUE(list.contains("v. 10.0x")) << list.toStdString();
  EXPECT_TRUE(list.contains("v. 2.1x")) << list.toStdString();
  EXPECT_TRUE(form.cmdRepair->isEnabled());
  zelkor::test::SaveScreenshot(form, "Form1");

  QTest::mouseClick(form.cmdRepair, Qt::LeftButton);
  // Stops the test here if no message came, since shown[0] below would index an empty vector.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Repair Complete.");

  // Selecting everything makes the typed path replace the old one. No button follows, so editing
  // the text alone must refresh the list and disable the repair.
  form.Text1->selectAll();
  QTest::keyClicks(form.Text1, (drive / "empty").string().c_str());
  EXPECT_EQ(form.Label1->text(), "No Kestra/R48 programs were found on this drive!");
  EXPECT_FALSE(form.cmdRepair->isEnabled());
}

}  // namespace
}  // namespace Pravix::test
