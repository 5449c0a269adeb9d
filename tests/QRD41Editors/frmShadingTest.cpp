// The external shade editor offscreen: the eleven lengths are stored as
// typed, each in its own property; the fins' distances and the left fin's
// height may be negative; a save refuses the first field out of its limits.

#include "QRD41/app/editors/frmShading.h"

#include <gtest/gtest.h>

#include "EditorFormFixture.h"

#include <QLineEdit>
#include <QPushButton>

#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/model/shell/basZelkor.h"

namespace {

using namespace QRD41;
using VTMShadeObj10::CShade;

using ShadeFormTest = zelkor::test::EditorFormFixture;

struct Length {
  const char* field;
  float (CShade::*get)() const;
  float inches;
};
// Every field a value of its own, so a value stored in the wrong property shows.
const Length kLengths[] = {
    {"csUnRevealDepth", &CShade::RevealDepth, 4},       {"csUnOverhangProjection", &CShade::OvhgExt, 36},
    {"csUnOverhangHeight", &CShade::OvhgHeight, 12},    {"csUnOverhangPastRH", &CShade::OvhgRHExt, 6},
    {"csUnOverhangPastLH", &CShade::OvhgLHExt, 8},      {"csUnLeftProjection", &CShade::LHFinExt, 18},
    {"csUnLeftHeight", &CShade::LHFinHeight, -3000},    {"csUnLeftDistance", &CShade::LHFinSep, -2.5f},
    {"csUnRightProjection", &CShade::RHFinExt, 20},     {"csUnRightHeight", &CShade::RHFinHeight, 10},
    {"csUnRightDistance", &CShade::RHFinSep, -3000},
};

TEST_F(ShadeFormTest, EveryLengthIsStoredInItsOwnPropertyAndComesBackAsTyped) {
  int16_t index = 0;
  {
    frmShading form(kShadeForm);
    ASSERT_TRUE(form.Open(project.Folder(), 0));
    form.txtName->setText("South overhang");
    for (const Length& l : kLengths) Type(Field(form, l.field), QString::number(l.inches));
    for (const Length& l : kLengths) EXPECT_FLOAT_EQ((form.Object().*l.get)(), l.inches) << l.field;
    form.show();
    zelkor::test::SaveScreenshot(form, "frmShading");
    ASSERT_TRUE(form.SaveData());
    index = form.Object().Index();
  }
  ASSERT_EQ(index, 1);
  CShade stored;
  BindToProject(stored, project.Folder(), ProjectSchema::ShadeFileSuffix);
  ASSERT_TRUE(stored.Load(index));
  EXPECT_EQ(vb::Trim(stored.Name()), "South overhang");
  for (const Length& l : kLengths) EXPECT_FLOAT_EQ((stored.*l.get)(), l.inches) << l.field;
  stored.GetDBHandle().Close();

  // In metric units the same shade shows millimetres.
  converter.SetMetricFlag(units::kMetric);
  frmShading metric(kShadeForm);
  ASSERT_TRUE(metric.Open(project.Folder(), index));
  EXPECT_EQ(Field(metric, "csUnOverhangProjection").TextBox()->text().toStdString(), "914");
}

TEST_F(ShadeFormTest, SaveRefusesTheFirstFieldOutOfItsLimitsInReadingOrder) {
  struct Case {
    const char* first;
    const char* text;
    const char* later;  // also out of its limits, not reported
  } const cases[] = {
      {"csUnRevealDepth", "-1", "csUnRightHeight"},
      {"csUnOverhangPastLH", "3001", "csUnLeftProjection"},
      {"csUnLeftDistance", "-3001", "csUnRightProjection"},
      {"csUnRightHeight", "-1", "csUnRightDistance"},  // unlike the left fin's height
  };
  for (const Case& c : cases) {
    frmShading form(kShadeModalForm);
    ASSERT_TRUE(form.Open(project.Folder(), 0));
    form.show();
    Type(Field(form, c.later), "-4000");
    Type(Field(form, c.first), c.text);
    messages.shown.clear();
    EXPECT_FALSE(form.SaveData()) << c.first;
    ASSERT_EQ(messages.shown.size(), 1u) << c.first;
    // The field named as the form captions it, with its limits.
    EXPECT_EQ(messages.shown[0].text,
              RefusedValueText(Field(form, c.first), QString::fromStdString(gstrInvalidValueMsg)).toStdString());
    EXPECT_TRUE(HasFormFocus(form, Field(form, c.first))) << c.first;
    EXPECT_EQ(Field(form, c.first).TextBox()->text().toStdString(), c.text);
    if (&c == &cases[0]) zelkor::test::SaveScreenshot(form, "frmShadeModal");
  }
  EXPECT_EQ(project.Count("ShadeIndex"), 0);
}

}  // namespace
