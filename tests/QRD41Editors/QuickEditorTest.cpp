// The quick editors' OK: the element is saved, the zone form's hook hears
// of it once, and the project tree table gets one row for it (the library
// branch hidden), whatever kind it is and however often OK is pressed.

#include <gtest/gtest.h>

// The forms first: their libraries name variables "slots", which Qt defines.
#include "QRD41/app/editors/frmAssembly.h"
#include "QRD41/app/editors/frmDoor.h"
#include "QRD41/app/editors/frmShading.h"
#include "QRD41/app/editors/frmWindow.h"

#include "EditorFormFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "QRD41/model/shell/basZelkor.h"

namespace {

using namespace QRD41;

class QuickEditorTest : public zelkor::test::EditorFormFixture {
 protected:
  QuickEditorTest() {
    gstrShowLib = "False";
    gstrTreeviewDBPath = project.TreeDatabase().string();
  }
  ~QuickEditorTest() override {
    gstrShowLib = "True";
    gstrTreeviewDBPath.clear();
  }
  int32_t Rows(const std::string& category) {
    dao::Database tree = dao::DBEngine::Instance().OpenDatabase(project.TreeDatabase());
    const int32_t n =
        tree.OpenRecordset("SELECT COUNT(*) FROM TREEVIEW WHERE Category = ?", {category}).Fields(0).AsLong();
    tree.Close();
    return n;
  }
  // Names the element, presses OK twice and checks what was registered.
  template <class Form, class Kind>
  void OkTwice(const Kind& kind, const char* category, const char* nameControl, const char* indexTable) {
    Form form(kind);
    ASSERT_TRUE(OpenNew(form));
    std::vector<std::pair<int16_t, std::string>> heard;
    form.completion.onSaved = [&](int16_t index, const std::string& name) { heard.emplace_back(index, name); };
    QWidget* name = form.template findChild<QWidget*>(nameControl);
    if (auto* box = qobject_cast<QComboBox*>(name)) box->setEditText("  New one ");
    if (auto* line = qobject_cast<QLineEdit*>(name)) line->setText("  New one ");
    const int32_t before = Rows(category);
    form.cmdOK->click();
    form.cmdOK->click();  // pressed again: saved again, registered once
    ASSERT_EQ(heard.size(), 1u) << category;
    EXPECT_EQ(heard[0].second, "New one");
    EXPECT_EQ(heard[0].first, form.Object().Index());
    EXPECT_EQ(Rows(category), before + 1) << category;
    EXPECT_EQ(project.Count(indexTable), 1) << category;
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
};

TEST_F(QuickEditorTest, OkRegistersTheNewElementOnceForEveryKind) {
  OkTwice<frmWall>(kWallModalForm, "WALL", "cboWallAssemblyName", "WallIndex");
  OkTwice<frmRoof>(kRoofModalForm, "ROOF", "cboRoofAssemblyName", "RoofIndex");
  OkTwice<frmDoor>(kDoorModalForm, "DOOR", "txtName", "DoorIndex");
  OkTwice<frmWindow>(kWindowModalForm, "WIND", "txtName", "WindowIndex");
  OkTwice<frmShading>(kShadeModalForm, "SHADE", "txtName", "ShadeIndex");
}

TEST_F(QuickEditorTest, ARefusedSaveRegistersNothingAndKeepsTheEditorOpen) {
  frmShading form(kShadeModalForm);
  ASSERT_TRUE(form.Open(project.Folder(), 0));
  int heard = 0;
  form.completion.onSaved = [&](int16_t, const std::string&) { ++heard; };
  form.txtName->setText(" ");
  form.show();
  form.cmdOK->click();
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Rows("SHADE"), 0);
  EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
