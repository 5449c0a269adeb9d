// The door editor offscreen: size fields follow each other, more glass than
// door is refused with the focus on the glass, and the quick editor saves
// on OK.

#include "QRD41/app/editors/frmDoor.h"

#include <gtest/gtest.h>

#include "EditorFormFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <functional>
#include <limits>

#include "QRD41/model/editors/DoorEditor.h"
#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/shell/basZelkor.h"

namespace {

using namespace QRD41;

using DoorFormTest = zelkor::test::EditorFormFixture;

TEST_F(DoorFormTest, SizeFieldsFollowEachOtherAndGlassMustFit) {
  frmDoor form(kDoorForm);
  ASSERT_TRUE(form.Open(project.Folder(), 0));
  Field(form, "csUnDoorHeight").SetValue(7.0);
  Field(form, "csUnDoorWidth").SetValue(3.0);
  EXPECT_DOUBLE_EQ(Field(form, "csUnDoorArea").Value(), 21.0);
  Field(form, "csUnDoorArea").SetValue(24.0);
  EXPECT_DOUBLE_EQ(Field(form, "csUnDoorHeight").Value(), 0.0) << "a typed area clears height and width";
  EXPECT_FLOAT_EQ(form.Object().GrossArea(), 24.0f);
  form.findChild<QCheckBox*>("chkAlldayGlass")->setChecked(true);
  EXPECT_TRUE(form.Object().GlassShaded());
  zelkor::test::SaveScreenshot(form, "frmDoor");

  Field(form, "csUnGlassArea").SetValue(30.0);
  form.show();
  EXPECT_FALSE(form.SaveData());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Text(kGlassLargerThanDoor));
  EXPECT_EQ(project.Count("DoorIndex"), 0);
  EXPECT_FLOAT_EQ(form.Object().GlassArea(), 30.0f) << "the refused value stays for the user to correct";

  Field(form, "csUnGlassArea").SetValue(10.0);
  EXPECT_TRUE(form.SaveData());
  EXPECT_EQ(project.Count("DoorIndex"), 1);
}

TEST_F(DoorFormTest, QuickEditorSavesOnOKAndNamesRefuseSeparators) {
  frmDoor form(kDoorModalForm);
  ASSERT_TRUE(form.Open(project.Folder(), 0));
  QLineEdit& name = *form.findChild<QLineEdit*>("txtName");
  name.clear();
  name.insert("Joe's door");
  EXPECT_TRUE(name.text().isEmpty());
  name.insert("Service door");
  int saved = 0;
  form.completion.onSaved = [&](int16_t index, const std::string&) { saved += index; };
  zelkor::test::SaveScreenshot(form, "FrmDoorModal");
  form.findChild<QPushButton*>("cmdOK")->click();
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(project.Scalar("SELECT szName FROM DoorIndex WHERE nIndex = 1").AsString().substr(0, 12), "Service door");
}

// A value no door can have, held by the door other than through its fields
// (which take only numbers within their limits), is refused before the save
// writes it: the message names the field and its limits, the focus goes to
// it, and the door stored before reads back as it was. Saved, a U-value
// that is not a number left an empty summary column, and the door could not
// be read again.
TEST_F(DoorFormTest, AValueNoDoorCanHaveIsRefusedNamingItsFieldAndTheStoredDoorStays) {
  using VTMDoorObj10::CDoor;
  const struct {
    const char* field;
    const char* caption;
    std::function<void(CDoor&)> damage;
  } cases[] = {
      {"csUnDoorUValue", "Door U-Value", [](CDoor& d) { d.SetSolidUValue(std::nanf("")); }},
      {"csUnGlassUValue", "Glass U-Value", [](CDoor& d) { d.SetGlassUValue(std::numeric_limits<float>::infinity()); }},
      {"csUnGlassSolarHeat", "Overall Shade Coefficient", [](CDoor& d) { d.SetGlassShadeCo(0); }},
      {"csUnDoorHeight", "Height", [](CDoor& d) { d.SetHeight(-7); }},
  };
  {
    frmDoor form(kDoorForm);
    ASSERT_TRUE(form.Open(project.Folder(), 0));
    form.txtName->setText("Steel door");
    ASSERT_TRUE(form.SaveData());
    ASSERT_EQ(form.Object().Index(), 1);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    frmDoor form(kDoorForm);
    ASSERT_TRUE(form.Open(project.Folder(), 1));
    form.show();
    messages.shown.clear();
    form.Editor().Edit(c.damage);
    EXPECT_FALSE(form.SaveData());
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string& text = messages.shown[0].text;
    for (const std::string& part : {std::string(c.caption) + ":", std::string("Minimum: "), std::string("Maximum: ")})
      EXPECT_NE(text.find(part), std::string::npos) << text << "\nlacks: " << part;
    EXPECT_TRUE(HasFormFocus(form, Field(form, c.field)));

    CDoor stored;
    stored.SetDBHandle(project.db);
    stored.SetFileName(project.Folder() / ProjectSchema::ProjectFileName(ProjectSchema::DoorFileSuffix));
    ASSERT_TRUE(stored.Load(1));
    EXPECT_FLOAT_EQ(stored.SolidUValue(), 0.40f);
    EXPECT_FLOAT_EQ(stored.GlassUValue(), 1.04f);
    EXPECT_FLOAT_EQ(stored.GlassShadeCo(), 1.0f);
    EXPECT_FLOAT_EQ(stored.Height(), 7.0f);
  }
}

// Leaving the name box empty tells the user (when the options ask for
// messages) but keeps the focus moving; the save then refuses the name.
TEST_F(DoorFormTest, LeavingTheNameEmptyTellsTheUser) {
  frmDoor form(kDoorForm);
  ASSERT_TRUE(form.Open(project.Folder(), 0));
  QLineEdit& name = *form.findChild<QLineEdit*>("txtName");
  QRD41::gstrShowErrMsgs = "True";
  name.clear();
  const size_t before = messages.shown.size();
  emit name.editingFinished();
  ASSERT_EQ(messages.shown.size(), before + 1);
  EXPECT_EQ(messages.shown.back().text, QRD41::Text(QRD41::kDoorTexts.nameRequired));
  QRD41::gstrShowErrMsgs = "False";
  EXPECT_FALSE(form.SaveData());
}

}  // namespace
