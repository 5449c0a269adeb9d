// The spreadsheet form offscreen on a real project: built once however
// often it is shown, OK saves and tells whether values changed; pictures of
// the grid in both unit systems.

// The libraries name variables "slots", which Qt's headers define as a
// keyword: they come first.
// clang-format off
#include "VTMSpaceObj10/CSpace.h"
// clang-format on

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/app/spreadsheet/frmSpreadsheet.h"
#include "QRD41/model/shell/CResource.h"
#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/tree/TreeCommands.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSpread10/FlexGrid.h"
#include "VTMSpread10/Generic_SP_Control.h"
#include "controls/csUnitNum.h"
#include "support/BlankProject.h"
#include "support/QtWidgets.h"
#include "support/ScriptedMessages.h"
#include "units/UnitConverter.h"

namespace {

using namespace QRD41;

class SpreadsheetForm : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { zelkor::test::WidgetApplication(); }
  SpreadsheetForm() {
    gobjMessages = &messages;
    gobjUnitConverter = &converter;
    gobjResource = &resource;
    InitializeGlobalData();
    for (const char* name : {"Office", "Lobby", "Lab", "Storage"})
      EXPECT_TRUE(tree::StoreDefaultZone({project.Folder(), "QRD41"}, name).done);
  }
  ~SpreadsheetForm() override {
    gobjResource = nullptr;
    gobjUnitConverter = nullptr;
    gobjMessages = nullptr;
    gstrUnits = "ENGLISH";
  }

  zelkor::test::BlankProject project;
  zelkor::test::ScriptedMessages messages;
  units::UnitConverter converter;
  CResource resource{ZELKOR_PROG_DIR, messages, converter};
};

TEST_F(SpreadsheetForm, ShowingTheFormAgainKeepsTheGridAndItsEdits) {
  frmSpreadsheet form(project.Folder(), ZELKOR_PROG_DIR, {});
  form.show();
  VTMSpread10::Generic_SP_Control& grid = *form.Generic_SP_Control1;
  const std::string built = grid.XML();
  ASSERT_FALSE(built.empty());
  grid.Grid().SetRowCol(5, 2);  // the ceiling height of the second space
  grid.findChild<controls::csUnitNum*>("csUnitNumControl")->TextBox()->setText("11.0");
  grid.Grid().SetRowCol(5, 0);
  const std::string edited = grid.XML();
  EXPECT_NE(edited, built);
  form.hide();
  form.show();
  EXPECT_EQ(grid.XML(), edited);
  emit grid.OKClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.Changed());
  for (const auto& shown : messages.shown) ADD_FAILURE() << shown.text;
}

TEST_F(SpreadsheetForm, OKWithoutAChangeLeavesTheProjectUnmodified) {
  frmSpreadsheet form(project.Folder(), ZELKOR_PROG_DIR, {});
  form.show();
  emit form.Generic_SP_Control1->OKClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.Changed());
}

TEST_F(SpreadsheetForm, ScreenshotsInBothUnitSystems) {
  for (const char* units : {"ENGLISH", "METRIC"}) {
    gstrUnits = units;
    frmSpreadsheet form(project.Folder(), ZELKOR_PROG_DIR, {});
    form.resize(1100, 600);
    form.show();
    QApplication::processEvents();
    const QString folder = QString(ZELKOR_TEST_BINARY_DIR) + "/screenshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(form.grab().save(folder + "/spreadsheet-" + units + ".png"));
    auto* sections = form.findChild<QTreeWidget*>("treTreeView");
    const char* names[] = {"general", "internal", "walls", "roofs", "outdoor", "floors", "partitions"};
    for (int section = 1; section < 7; ++section) {
      sections->setCurrentItem(sections->topLevelItem(0)->child(section));
      EXPECT_TRUE(form.grab().save(folder + "/spreadsheet-" + names[section] + "-" + units + ".png"));
    }
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
      QString text;
      if (auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
      if (auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
      if (auto* frame = qobject_cast<const QGroupBox*>(widget)) text = frame->title();
      EXPECT_NE(text, "??????") << widget->objectName().toStdString() << ": every text has its translation";
    }
  }
  for (const auto& shown : messages.shown) ADD_FAILURE() << shown.text;
}

}  // namespace
