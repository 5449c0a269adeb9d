// The window editor offscreen: the overall values are the user's as typed;
// Calculate gives the window library's worked values for a construction;
// the fields' limits refuse a save in the form's order and keep the edits.

#include "QRD41/app/editors/frmWindow.h"

#include <gtest/gtest.h>

#include "EditorFormFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/model/shell/basZelkor.h"

namespace {

using namespace QRD41;
using VTMWindowObj10::CWindow;

using WindowFormTest = zelkor::test::EditorFormFixture;

// A window of the worked cases of the window library's calculation (clear
// 1/8 in. panes: transmittance 0.8, reflectance 0.08, conductivity 0.5),
// stored in the project; its overall values are left at zero.
int16_t StoreWindow(const std::filesystem::path& folder, float height, float width, int16_t frame, int panes) {
  CWindow window;
  BindToProject(window, folder, ProjectSchema::WindowFileSuffix);
  EXPECT_TRUE(window.CreateDefault());
  window.SetName("Worked window");
  window.SetHeight(height);
  window.SetWidth(width);
  window.SetFrameType(frame);
  window.SetShadeType(0);
  window.SetGapTypeID(1);
  for (int16_t pane = 1; pane <= 3; ++pane) {
    const bool used = pane <= panes;
    window.SetGlassTypeID(pane, used ? 1 : 0);
    window.SetGlassTrans(pane, used ? 0.8f : 1.0f);
    window.SetGlassReflect(pane, used ? 0.08f : 0.0f);
    window.SetGlassAbsorp(pane, used ? 0.12f : 0.0f);
    window.SetGlassThickness(pane, used ? 0.125f : 0.0f);
    window.SetGlassConductivity(pane, used ? 0.5f : 0.0f);
  }
  // Overall values the editors take, far from those the construction gives.
  window.SetOverallUValue(5);
  window.SetOverallShadeCo(0.01f);
  EXPECT_TRUE(window.Save());
  const int16_t index = window.Index();
  window.GetDBHandle().Close();
  return index;
}

TEST_F(WindowFormTest, CalculateGivesTheWorkedValuesOfTheConstructionAtItsSize) {
  // The window library's worked cases (overall U-value Btu/h·ft²·°F, shade
  // coefficient), given to four places.
  struct Case {
    const char* name;
    float height, width;
    int16_t frame;
    int panes;
    double uValue, shadeCo;
  } const cases[] = {
      {"two clear panes, gap 1, frame 2, 5 ft by 4 ft", 5, 4, 2, 2, 0.7238, 0.7933},
      {"one clear pane, no frame, 5 ft by 4 ft", 5, 4, 0, 1, 1.1088, 0.9556},
  };
  for (const Case& c : cases) {
    const int16_t index = StoreWindow(project.Folder(), 1, 1, c.frame, c.panes);
    frmWindow form(kWindowForm);
    ASSERT_TRUE(form.Open(project.Folder(), index)) << c.name;
    // The size typed in the editor is the size the calculation uses.
    Type(Field(form, "csUnWindowHeight"), QString::number(c.height));
    Type(Field(form, "csUnWindowWidth"), QString::number(c.width));
    form.cmdCalculate->click();
    EXPECT_NEAR(Field(form, "csUnWindowUValue").Value(), c.uValue, 5e-5) << c.name;
    EXPECT_NEAR(Field(form, "csUnWindowSolarHeat").Value(), c.shadeCo, 5e-5) << c.name;
    ASSERT_TRUE(form.SaveData()) << c.name;
    EXPECT_NEAR(project.Scalar("SELECT fOverallUValue FROM WindowIndex WHERE nIndex = ?", {index}).AsDouble(),
                c.uValue, 5e-5)
        << c.name;
  }
}

TEST_F(WindowFormTest, TypedOverallValuesAreStoredAsTypedAndANewWindowIsSavedOnce) {
  frmWindow form(kWindowForm);
  ASSERT_TRUE(form.Open(project.Folder(), 0));
  EXPECT_TRUE(form.Editor().Changed()) << "a new window is saved even when nothing is edited";
  EXPECT_TRUE(form.findChild<QLabel*>("lblConstruction")->text().contains("gap"));
  form.txtName->setText("Office window");
  Type(Field(form, "csUnWindowUValue"), "0.45");
  Type(Field(form, "csUnWindowSolarHeat"), "0.62");
  form.show();
  zelkor::test::SaveScreenshot(form, "frmWindow");
  ASSERT_TRUE(form.SaveData());
  ASSERT_TRUE(form.SaveData()) << "nothing left to save";
  EXPECT_EQ(project.Count("WindowIndex"), 1);
  EXPECT_FLOAT_EQ(static_cast<float>(project.Scalar("SELECT fOverallUValue FROM WindowIndex").AsDouble()), 0.45f);
  EXPECT_FLOAT_EQ(static_cast<float>(project.Scalar("SELECT fOverallShadeCo FROM WindowIndex").AsDouble()), 0.62f);
}

TEST_F(WindowFormTest, SaveRefusesInTheFormsOrderAndKeepsTheEdits) {
  struct Case {
    const char* field;
    const char* text;  // outside the field's limits
  } const cases[] = {
      {"csUnWindowHeight", "0.5"},  {"csUnWindowWidth", "1001"},       {"csUnWindowUValue", "0.005"},
      {"csUnWindowUValue", "5.5"},  {"csUnWindowSolarHeat", "1.2"},
  };
  for (const Case& c : cases) {
    frmWindow form(kWindowModalForm);
    ASSERT_TRUE(form.Open(project.Folder(), 0));
    form.show();
    messages.shown.clear();
    // A later field out of its limits is not reported before this one.
    if (std::string(c.field) != "csUnWindowSolarHeat") Type(Field(form, "csUnWindowSolarHeat"), "7");
    Type(Field(form, c.field), c.text);
    EXPECT_FALSE(form.SaveData()) << c.field;
    ASSERT_EQ(messages.shown.size(), 1u) << c.field;
    // The field named as the form captions it, with its limits.
    EXPECT_EQ(messages.shown[0].text,
              RefusedValueText(Field(form, c.field), QString::fromStdString(gstrInvalidValueMsg)).toStdString());
    EXPECT_EQ(Field(form, c.field).TextBox()->text().toStdString(), c.text) << "the user's text stays to be corrected";
    EXPECT_TRUE(HasFormFocus(form, Field(form, c.field))) << c.field;
  }
  EXPECT_EQ(project.Count("WindowIndex"), 0);

  frmWindow named(kWindowModalForm);
  ASSERT_TRUE(named.Open(project.Folder(), 0));
  named.txtName->setText("   ");
  Type(Field(named, "csUnWindowHeight"), "0.5");
  messages.shown.clear();
  EXPECT_FALSE(named.SaveData());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Text(kWindowModalTexts.nameEmpty)) << "the name is checked first";
  zelkor::test::SaveScreenshot(named, "frmWindowModal");
}

}  // namespace
