// What the element editors' fields take and tell: a focused field's help
// text (with its limits, in the unit system shown) in the status bar; name
// boxes as wide as the stored name, typed or pasted; number boxes that take
// only what can become one of their values, and that start again from the
// last character typed past their length before the value is stored.

// The forms first: their libraries name variables "slots", which Qt defines.
#include "QRD41/app/editors/frmAssembly.h"
#include "QRD41/app/editors/frmDoor.h"
#include "QRD41/app/editors/frmShading.h"
#include "QRD41/app/editors/frmWindow.h"

#include "EditorFormFixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using namespace QRD41;

class FieldEntryTest : public zelkor::test::EditorFormFixture {
 protected:
  FieldEntryTest() {
    gShowStatus = [this](const std::string& text) { status.push_back(text); };
  }
  ~FieldEntryTest() override { gShowStatus = nullptr; }

  // Gives the focus to `control` of a shown form (from another control, so
  // that it really arrives) and returns what the status bar then says.
  std::string StatusOnFocus(QWidget& form, QWidget& control) {
    form.show();
    for (QLineEdit* other : form.findChildren<QLineEdit*>())
      if (other != &control && !control.isAncestorOf(other) && other->isEnabled()) {
        other->setFocus();
        break;
      }
    app.processEvents();
    status.clear();
    control.setFocus();
    app.processEvents();
    return status.empty() ? std::string("(nothing)") : status.back();
  }

  std::vector<std::string> status;
};

std::unique_ptr<QWidget> MakeForm(const char* formName) {
  const std::string name = formName;
  if (name == "frmDoor") return std::make_unique<frmDoor>(kDoorForm);
  if (name == "FrmDoorModal") return std::make_unique<frmDoor>(kDoorModalForm);
  if (name == "frmWindow") return std::make_unique<frmWindow>(kWindowForm);
  if (name == "frmWindowModal") return std::make_unique<frmWindow>(kWindowModalForm);
  if (name == "frmShading") return std::make_unique<frmShading>(kShadeForm);
  if (name == "frmShadeModal") return std::make_unique<frmShading>(kShadeModalForm);
  if (name == "frmWall") return std::make_unique<frmWall>(kWallForm);
  if (name == "FrmWallModal") return std::make_unique<frmWall>(kWallModalForm);
  if (name == "frmRoof") return std::make_unique<frmRoof>(kRoofForm);
  return std::make_unique<frmRoof>(kRoofModalForm);
}

TEST_F(FieldEntryTest, FocusingAFieldShowsItsHelpTextAndLimitsInTheStatusBar) {
  struct Case {
    const char* form;
    const char* control;
    std::string expected;
  } const cases[] = {
      {"frmDoor", "csUnDoorHeight", Text(6100) + " (Minimum: 0.0 ft  Maximum: 100000.0 ft)"},
      {"FrmDoorModal", "csUnGlassSolarHeat", Text(6106) + " (Minimum: 0.010  Maximum: 1.100)"},
      {"frmWindow", "csUnWindowUValue", Text(6112) + " (Minimum: 0.010 BTU/hr-ft²-F  Maximum: 5.000 BTU/hr-ft²-F)"},
      {"frmWindowModal", "csUnWindowHeight", Text(6110) + " (Minimum: 0.60 ft  Maximum: 1000.00 ft)"},
      {"frmShading", "csUnLeftHeight", Text(6126) + " (Minimum: -3000.0 in  Maximum: 3000.0 in)"},
      {"frmShadeModal", "csUnRightDistance", Text(6130) + " (Minimum: -3000.0 in  Maximum: 3000.0 in)"},
      {"frmWall", "csUnThickness(2)", Text(6141) + " (Minimum: 0.000 in  Maximum: 36.000 in)"},
      {"frmRoofModal", "csUnitNumAbsoptivity", Text(6140) + " (Minimum: 0.000  Maximum: 1.000)"},
      {"frmDoor", "txtName", "Enter Door Name. Maximum input is 30 chars."},
      {"frmShading", "txtName", "Enter External Shade Name. Maximum input is 30 chars."},
      {"frmDoor", "chkAlldayGlass", "Select Glass Shaded All Day"},
      {"frmWindowModal", "cmdOK", "Click OK to accept the changes"},
      {"frmRoof", "cboRoofAssemblyName", "Type/Select Roof Assembly Name. Maximum input is 48 chars."},
      {"FrmWallModal", "cboLayerDescription(1)", "Type/Select Layer Name. Maximum input is 30 chars."},
      {"frmWall", "cboOutsideSurfaceColor", Text(kWallTexts.colourTip)},
  };
  for (const Case& c : cases) {
    std::unique_ptr<QWidget> form = MakeForm(c.form);
    auto* control = form->findChild<QWidget*>(c.control);
    ASSERT_NE(control, nullptr) << c.form << " " << c.control;
    if (auto* field = qobject_cast<controls::UnitEntry*>(control)) control = field->TextBox();
    EXPECT_EQ(StatusOnFocus(*form, *control), c.expected) << c.form << " " << c.control;
  }
}

// Each field takes its limits from its library's table, which the library
// holds every record it reads to: what a form refuses, no stored element
// brings into a calculation, and the two never drift apart.
TEST_F(FieldEntryTest, EachFieldHasTheLimitsItsLibraryHoldsStoredElementsTo) {
  struct Case {
    const char* form;
    const char* control;
    ElementStore::ValueRange range;
  } const cases[] = {
      {"frmWindow", "csUnWindowHeight", VTMWindowObj10::Limits::Height},
      {"frmWindowModal", "csUnWindowWidth", VTMWindowObj10::Limits::Width},
      {"frmWindow", "csUnWindowUValue", VTMWindowObj10::Limits::UValue},
      {"frmWindow", "csUnWindowSolarHeat", VTMWindowObj10::Limits::ShadeCoefficient},
      {"frmDoor", "csUnDoorHeight", VTMDoorObj10::Limits::Height},
      {"frmDoor", "csUnDoorWidth", VTMDoorObj10::Limits::Width},
      {"FrmDoorModal", "csUnDoorArea", VTMDoorObj10::Limits::Area},
      {"frmDoor", "csUnDoorUValue", VTMDoorObj10::Limits::UValue},
      {"frmDoor", "csUnGlassUValue", VTMDoorObj10::Limits::UValue},
      {"frmDoor", "csUnGlassSolarHeat", VTMDoorObj10::Limits::ShadeCoefficient},
      {"frmShading", "csUnOverhangProjection", VTMShadeObj10::Limits::Length},
      {"frmShadeModal", "csUnRevealDepth", VTMShadeObj10::Limits::Length},
      {"frmShading", "csUnLeftDistance", VTMShadeObj10::Limits::Offset},
      {"frmShading", "csUnRightDistance", VTMShadeObj10::Limits::Offset},
      {"frmWall", "csUnitNumAbsoptivity", Assembly::Limits::Absorptivity},
      {"frmRoof", "csUnThickness(2)", Assembly::Limits::LayerThickness},
      {"FrmWallModal", "csUnDensity(2)", Assembly::Limits::LayerDensity},
      {"frmWall", "csUnSpecificHeat(3)", Assembly::Limits::LayerSpecificHeat},
      {"frmRoofModal", "csUnRValue(1)", Assembly::Limits::LayerResistance},
  };
  for (const Case& c : cases) {
    std::unique_ptr<QWidget> form = MakeForm(c.form);
    const controls::csUnitNum& field = Field(*form, c.control);
    EXPECT_EQ(field.Min(), c.range.low) << c.form << " " << c.control;
    EXPECT_EQ(field.Max(), c.range.high) << c.form << " " << c.control;
  }
}

TEST_F(FieldEntryTest, TheLimitsShownFollowTheUnitSystemAndTheDoorArea) {
  converter.SetMetricFlag(units::kMetric);
  frmWindow window(kWindowForm);
  EXPECT_EQ(StatusOnFocus(window, *Field(window, "csUnWindowWidth").TextBox()),
            Text(6111) + " (Minimum: 0.18 m  Maximum: 304.80 m)");
  converter.SetMetricFlag(units::kEnglish);

  // The glass may not exceed the door: its limit is the door area typed.
  frmDoor door(kDoorForm);
  ASSERT_TRUE(door.Open(project.Folder(), 0));
  Type(Field(door, "csUnDoorArea"), "21");
  EXPECT_EQ(StatusOnFocus(door, *Field(door, "csUnGlassArea").TextBox()),
            Text(6104) + " (Minimum: 0.0 ft²  Maximum: 21.0 ft²)");
}

TEST_F(FieldEntryTest, ANameBoxTakesNoMoreThanTheStoredNameTypedOrPasted) {
  frmDoor form(kDoorModalForm);
  ASSERT_TRUE(form.Open(project.Folder(), 0));
  form.show();
  QLineEdit& name = *form.txtName;
  name.setFocus();
  name.clear();
  QTest::keyClicks(&name, QString(30, 'a'));
  QTest::keyClicks(&name, "b");
  EXPECT_EQ(name.text(), QString(30, 'a')) << "the 31st character typed is refused";

  name.clear();
  QGuiApplication::clipboard()->setText("North entrance, double leaf, steel frame");
  name.paste();
  EXPECT_EQ(name.text(), "North entrance, double leaf, s") << "a pasted name is cut at 30";
  EXPECT_EQ(vb::Trim(form.Object().Name()), "North entrance, double leaf, s");

  name.clear();
  QGuiApplication::clipboard()->setText("Joe's|door");
  name.paste();
  EXPECT_TRUE(name.text().isEmpty()) << "a pasted name with a separator is refused";
}

TEST_F(FieldEntryTest, ANumberBoxTakesOnlyWhatCanBecomeOneOfItsValues) {
  frmShading form(kShadeForm);
  ASSERT_TRUE(form.Open(project.Folder(), 0));
  form.show();
  struct Case {
    const char* field;
    const char* typed;
    const char* kept;
  } const cases[] = {
      {"csUnRevealDepth", "4x.5", "4.5"},     // letters are refused
      {"csUnRevealDepth", "1.2.3", "1.23"},   // one decimal point
      {"csUnRightHeight", "-12", "12"},       // no sign below a minimum of 0
      {"csUnLeftHeight", "-12", "-12"},       // the left fin's height may be negative
      {"csUnLeftDistance", "- 2e1", "-21"},   // no exponent, no blank inside
  };
  for (const Case& c : cases) {
    QLineEdit& box = *Field(form, c.field).TextBox();
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, c.typed);
    EXPECT_EQ(box.text().toStdString(), c.kept) << c.field << " " << c.typed;
  }
  QLineEdit& depth = *Field(form, "csUnRevealDepth").TextBox();
  depth.setFocus();
  depth.selectAll();
  QGuiApplication::clipboard()->setText("12 in");
  depth.paste();
  EXPECT_EQ(depth.text().toStdString(), "1.23") << "a pasted text with letters is refused whole";
}

// A shade length takes 8 characters: the 9th starts the entry again, and
// the value stored is the one left in the box, not the long one.
TEST_F(FieldEntryTest, ATextTypedPastItsLengthStartsAgainBeforeTheValueIsStored) {
  struct Case {
    const char* form;
    const char* field;
    int longest;
    std::function<double(QWidget&)> stored;
  } const cases[] = {
      {"frmShading", "csUnOverhangProjection", 8,
       [](QWidget& f) { return static_cast<frmShading&>(f).Object().OvhgExt(); }},
      {"frmWindowModal", "csUnWindowHeight", 10,
       [](QWidget& f) { return static_cast<frmWindow&>(f).Object().Height(); }},
      {"frmDoor", "csUnDoorUValue", 11, [](QWidget& f) { return static_cast<frmDoor&>(f).Object().SolidUValue(); }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<QWidget> form = MakeForm(c.form);
    if (auto* shade = dynamic_cast<frmShading*>(form.get())) {
      ASSERT_TRUE(shade->Open(project.Folder(), 0));
    }
    if (auto* window = dynamic_cast<frmWindow*>(form.get())) {
      ASSERT_TRUE(window->Open(project.Folder(), 0));
    }
    if (auto* door = dynamic_cast<frmDoor*>(form.get())) {
      ASSERT_TRUE(door->Open(project.Folder(), 0));
    }
    form->show();
    QLineEdit& box = *Field(*form, c.field).TextBox();
    box.setFocus();
    box.selectAll();
    const QString full = "0." + QString(c.longest - 2, '1');
    QTest::keyClicks(&box, full);
    EXPECT_EQ(box.text(), full) << c.form << ": " << c.longest << " characters are taken";
    QTest::keyClicks(&box, "3");
    EXPECT_EQ(box.text().toStdString(), "3") << c.form;
    EXPECT_EQ(box.cursorPosition(), 1) << c.form;
    EXPECT_DOUBLE_EQ(c.stored(*form), 3.0) << c.form;
  }
}

// Fields that others follow (a door's size, a layer's values) keep the
// text being typed: only the fields that follow it are shown again.
TEST_F(FieldEntryTest, TheFieldBeingTypedKeepsItsText) {
  frmDoor door(kDoorForm);
  ASSERT_TRUE(door.Open(project.Folder(), 0));
  door.show();
  app.processEvents();
  for (const char* name : {"csUnDoorHeight", "csUnDoorArea"}) {
    QLineEdit& box = *Field(door, name).TextBox();
    box.setFocus();
    app.processEvents();
    box.selectAll();
    QTest::keyClicks(&box, "21.5");
    EXPECT_EQ(box.text().toStdString(), "21.5") << name;
  }
  EXPECT_FLOAT_EQ(door.Object().GrossArea(), 21.5f);
  EXPECT_EQ(Field(door, "csUnDoorHeight").TextBox()->text().toStdString(), "0.0") << "a typed area clears the height";
}

TEST_F(FieldEntryTest, AnAssemblyLayerFieldStartsAgainPastItsLength) {
  frmWall form(kWallForm);
  ASSERT_TRUE(form.Open(project.Folder(), 0));
  form.show();
  QLineEdit& box = *Field(form, "csUnDensity(1)").TextBox();
  box.setFocus();
  box.selectAll();
  QTest::keyClicks(&box, "123.45678");  // density takes 9 characters
  EXPECT_EQ(box.text().toStdString(), "123.45678");
  QTest::keyClicks(&box, "5");
  EXPECT_EQ(box.text().toStdString(), "5");
  EXPECT_FLOAT_EQ(form.Editor().LayerOfRow(1)->Density(), 5.0f);
}

}  // namespace
