// The unit-aware fields: values held in inch-pound units and shown in the
// user's system, typed values refused outside their limits, persisted
// design properties, the unit list, and a screenshot of a panel of fields.

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalSpy>

#include "FieldFixture.h"
#include "controls/RefusedMark.h"
#include "controls/csUnitDrop.h"
#include "controls/csUnitLabel.h"
#include "controls/csUnitNum.h"
#include "support/ErrorOf.h"

namespace {
using controls::csUnitDrop;
using controls::csUnitLabel;
using controls::csUnitNum;
using zelkor::test::FieldTest;

// A field of a unit, pattern and limits, showing the unit system of `shown`.
void MakeField(csUnitNum& f, int32_t code, const char* pattern, double min, double max, units::UnitConverter* shown) {
  f.SetUnits(code);
  f.SetFormatString(pattern);
  f.SetMin(min);
  f.SetMax(max);
  f.SetUnitCnv(shown);
}

// A length field as the door and window editors have them: feet, 0 to 100.
void MakeLength(csUnitNum& f) {
  f.SetUnits(19);
  f.SetFormatString("##0.00");
  f.SetMin(0);
  f.SetMax(100);
}

TEST_F(FieldTest, AValueInFeetShowsInEitherSystem) {
  csUnitNum f;
  MakeLength(f);
  f.SetUnitCnv(&english);
  f.SetValue(10.0);
  EXPECT_EQ(f.TextBox()->text(), "10.00");
  EXPECT_EQ(f.UnitLabel()->text(), "ft");

  f.SetUnitCnv(&metric);
  EXPECT_EQ(f.TextBox()->text(), "3.048");  // no metric pattern: one decimal more for metres
  EXPECT_EQ(f.UnitLabel()->text(), "m");
  f.SetFormatStringMetric("#0.0");
  EXPECT_EQ(f.TextBox()->text(), "3.0");
  EXPECT_DOUBLE_EQ(f.Value(), 10.0);  // showing never changes the stored value

  english.SetMetricFlag(1);  // the shell switches the shared converter, then refreshes
  f.SetUnitCnv(&english);
  f.Refresh();
  EXPECT_EQ(f.UnitLabel()->text(), "m");
}

TEST_F(FieldTest, ATypedMetricValueIsStoredInFeetAndRaisesChange) {
  csUnitNum f;
  MakeLength(f);
  f.SetUnitCnv(&metric);
  QSignalSpy changes(&f, &csUnitNum::Change);
  Type(f.TextBox(), "2");
  EXPECT_NEAR(f.Value(), 2.0 / 0.3048, 1e-12);
  EXPECT_TRUE(f.Validate());
  EXPECT_EQ(changes.count(), 2);  // one per keystroke (backspace, "2")
  f.SetValue(5.0);
  EXPECT_EQ(changes.count(), 3);  // a value set by code raises it too
}

TEST_F(FieldTest, RefusedInputIsNeverStoredAndSaysWhy) {
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"40", "Value too high. Maximum: 30.480 m"},
      {"-1", "Value too low. Minimum: 0.000 m"},
      {"abc", "Invalid input"},
      {"1e2", "Invalid input"},
      {"", "Invalid input"},
      {"3..1", "Invalid input"},
      {"inf", "Invalid input"},
      // As a desktop with a decimal comma writes numbers: refused, saying why.
      {"18,5", "Invalid input. Type \".\" as the decimal point, without commas"},
      {"1,000", "Invalid input. Type \".\" as the decimal point, without commas"},
      {"1,2,3", "Invalid input"},
  };
  for (const auto& c : cases) {
    csUnitNum f;
    MakeLength(f);
    f.SetUnitCnv(&metric);
    f.SetValue(10.0);
    bool validated = false;
    QObject::connect(&f, &csUnitNum::Validating, [&](bool&) { validated = !f.Validate(); });
    told.messages.clear();
    Type(f.TextBox(), c.typed);
    EXPECT_DOUBLE_EQ(f.Value(), 10.0) << c.typed;
    EXPECT_FALSE(f.Validate()) << c.typed;
    Leave(f.TextBox());
    EXPECT_TRUE(validated) << "the form's Validate handler sees the refused text: " << c.typed;
    ASSERT_EQ(told.messages.size(), 1) << c.typed;
    EXPECT_EQ(told.messages[0], c.message);
    EXPECT_EQ(f.TextBox()->text(), "3.048") << "the stored value is shown again";
    EXPECT_TRUE(f.Validate());
  }
}

// A field emptied to hold no value (global replace's) shows none again
// after a refusal, never a value nobody typed, and fails Validate until a
// number is typed; a refusal told in a box that takes the focus from the
// field (a message box) is told once, not again as the field loses it.
TEST_F(FieldTest, AnEmptiedFieldStaysEmptyAfterARefusalToldOnce) {
  csUnitNum f;
  MakeLength(f);
  f.SetUnitCnv(&metric);
  f.SetValue(10.0);
  f.ClearValue();
  EXPECT_TRUE(f.TextBox()->text().isEmpty());
  EXPECT_FALSE(f.Validate());
  struct FocusTakingMessages : zelkor::test::RecordedMessages {
    void Refused(QWidget& field, const QString& message) override {
      RecordedMessages::Refused(field, message);
      // The box takes the focus as it opens; it holds it until closed.
      if (messages.size() == 1) Leave(static_cast<csUnitNum&>(field).TextBox());
    }
  } boxes;
  controls::SetUnitFieldMessages(&boxes);
  for (const char* typed : {"2,9", "drei", "-1"}) {
    boxes.messages.clear();
    Type(f.TextBox(), typed);
    Leave(f.TextBox());
    EXPECT_EQ(boxes.messages.size(), 1) << typed;
    EXPECT_TRUE(f.TextBox()->text().isEmpty()) << typed << " left " << f.TextBox()->text().toStdString();
    EXPECT_FALSE(f.Validate()) << typed;
  }
  controls::SetUnitFieldMessages(&told);
  Type(f.TextBox(), "3.048");
  Leave(f.TextBox());
  EXPECT_TRUE(f.Validate());
  EXPECT_NEAR(f.Value(), 10.0, 1e-9);
  EXPECT_EQ(f.TextBox()->text(), "3.048");
}

TEST_F(FieldTest, LimitsHoldAtTheirEdgesAfterConversion) {
  csUnitNum f;
  MakeLength(f);
  f.SetUnitCnv(&metric);
  Type(f.TextBox(), "30.48");  // exactly 100 ft
  EXPECT_TRUE(f.Validate());
  EXPECT_LE(f.Value(), 100.0);
  EXPECT_NEAR(f.Value(), 100.0, 1e-9);

  // A temperature field: limits in °F, typed in °C with its offset.
  csUnitNum t;
  t.SetUnits(38);
  t.SetFormatString("##0.0");
  t.SetMin(-60);
  t.SetMax(130);
  t.SetUnitCnv(&metric);
  Type(t.TextBox(), "54.4");
  EXPECT_TRUE(t.Validate());
  EXPECT_NEAR(t.Value(), 129.92, 1e-9);
  Leave(t.TextBox());
  Type(t.TextBox(), "54.5");
  EXPECT_FALSE(t.Validate());
  Type(t.TextBox(), "-51.1");  // -59.98 °F
  EXPECT_TRUE(t.Validate());
  Type(t.TextBox(), "-51.2");  // -60.16 °F
  EXPECT_FALSE(t.Validate());
  EXPECT_NEAR(t.Value(), 129.92, 1e-9);  // what was stored before these edits
}

// A value typed as its limit reads is within it, though the limit held in
// inch-pound units lies a rounding step inside what the field shows (a
// zone's 150 m² stored as ft² in single precision reads back 149.999999 m²).
TEST_F(FieldTest, AValueTypedAsItsLimitReadsIsWithinIt) {
  const float area150 = static_cast<float>(150.0 / 0.09290304);
  struct Case {
    const char* what;
    int32_t units;
    const char* format;
    double min, max;
    bool metricShown;
    const char* typed;
    bool accepted;
    double stored;  // inch-pound, when accepted
  };
  const Case cases[] = {
      {"floor area at the zone's area", 1, "######0.0", 0, area150, true, "150.00", true, area150},
      {"floor area past the zone's area", 1, "######0.0", 0, area150, true, "150.01", false, 0},
      {"length at a minimum that reads lower", 19, "##0.00", 0.7, 100, true, "0.213", true, 0.7},
      {"length below that minimum as read", 19, "##0.00", 0.7, 100, true, "0.212", false, 0},
      {"inch-pound maximum that reads higher", 19, "##0.00", 0, 99.996, false, "100.00", true, 99.996},
      {"inch-pound past it", 19, "##0.00", 0, 99.996, false, "100.01", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    told.messages.clear();
    csUnitNum f;
    MakeField(f, c.units, c.format, c.min, c.max, c.metricShown ? &metric : &english);
    Type(f.TextBox(), c.typed);
    EXPECT_EQ(f.Validate(), c.accepted);
    Leave(f.TextBox());
    EXPECT_EQ(told.messages.isEmpty(), c.accepted) << told.messages.join("; ").toStdString();
    if (c.accepted) {
      EXPECT_NEAR(f.Value(), c.stored, 1e-9);
      EXPECT_LE(f.Value(), c.max);
      EXPECT_GE(f.Value(), c.min);
    }
  }
}

TEST_F(FieldTest, TabbingOutOfAFieldStoresOrRefusesWhatWasTyped) {
  QWidget form;
  auto* layout = new QFormLayout(&form);
  auto* name = new QLineEdit;
  layout->addRow("Name:", name);
  auto* width = new csUnitNum;
  auto* height = new csUnitNum;
  for (csUnitNum* f : {width, height}) {
    MakeLength(*f);
    f->SetUnitCnv(&english);
    layout->addRow("Length:", f);
  }
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  name->setFocus();
  QTest::keyClick(name, Qt::Key_Tab);
  ASSERT_TRUE(width->TextBox()->hasFocus());
  QSignalSpy lost(width, &csUnitNum::LostFocus);

  QTest::keyClicks(width->TextBox(), "12.5");
  QTest::keyClick(width->TextBox(), Qt::Key_Tab);
  EXPECT_TRUE(height->TextBox()->hasFocus());
  EXPECT_EQ(lost.count(), 1);
  EXPECT_DOUBLE_EQ(width->Value(), 12.5);
  EXPECT_EQ(width->TextBox()->text(), "12.50");

  QTest::keyClicks(height->TextBox(), "999");
  QTest::keyClick(height->TextBox(), Qt::Key_Tab);
  EXPECT_EQ(told.messages, QStringList{"Value too high. Maximum: 100.00 ft"});
  EXPECT_DOUBLE_EQ(height->Value(), 0.0);
  EXPECT_EQ(height->TextBox()->text(), "0.00");
}

TEST_F(FieldTest, AValueSetByCodeOutsideNewLimitsFailsValidate) {
  csUnitNum f;
  MakeLength(f);
  f.SetUnitCnv(&english);
  f.SetValue(80.0);
  EXPECT_TRUE(f.Validate());
  f.SetMax(50.0);  // the door editor lowers a limit after a value is shown
  EXPECT_FALSE(f.Validate());
}

// A form opens a stored value its limits refuse as it is and marks its
// field, with the limit it passes in the unit system shown, for as long as
// it shows a value outside them; a value typed within them, or limits moved
// past it, take the mark off, and the field's own tip comes back. A value
// within the limits is never marked.
TEST_F(FieldTest, AValueShownOutsideTheLimitsIsMarkedWithTheLimitItPasses) {
  csUnitNum f;
  MakeLength(f);
  f.TextBox()->setToolTip("Door height");
  f.SetUnitCnv(&metric);
  QLineEdit& box = *f.TextBox();
  f.SetValue(50.0);
  EXPECT_FALSE(f.MarkIfOutOfRange());
  EXPECT_FALSE(controls::MarkedRefused(box));

  f.SetValue(120.0);
  EXPECT_TRUE(f.MarkIfOutOfRange());
  EXPECT_TRUE(controls::MarkedRefused(box));
  EXPECT_EQ(box.toolTip().toStdString(), "Door height  Value too high. Maximum: 30.480 m");  // 100 ft
  EXPECT_EQ(box.text().toStdString(), "36.576") << "shown as stored";
  f.SetUnitCnv(&english);
  EXPECT_EQ(box.toolTip().toStdString(), "Door height  Value too high. Maximum: 100.00 ft") << "in the units shown";
  f.SetUnitCnv(&metric);

  Type(&box, "1");
  EXPECT_FALSE(controls::MarkedRefused(box)) << "a number within the limits is being typed";
  Leave(&box);
  EXPECT_FALSE(controls::MarkedRefused(box));
  EXPECT_EQ(box.toolTip().toStdString(), "Door height");
  EXPECT_NEAR(f.Value(), 1 / 0.3048, 1e-9);

  f.SetValue(120.0);
  ASSERT_TRUE(f.MarkIfOutOfRange());
  f.SetMax(150.0);  // limits that take the value
  EXPECT_FALSE(controls::MarkedRefused(box));
  EXPECT_TRUE(told.messages.isEmpty()) << "marked, never told in a box";
}

// A stored value just past a limit, which the field's pattern would round
// onto it (1.0004 read as "1.000"), is shown with the decimals that tell it
// from the limit, and marked; typing the limit as the pattern reads it
// stores it.
TEST_F(FieldTest, AValueJustPastALimitShowsTheDigitsThatTellItFromTheLimit) {
  struct Case {
    const char* what;
    const char* pattern;
    double min, max;
    int32_t units;
    bool metric;
    float stored;
    const char* shown;
    const char* typed;
    double kept;  // the value stored once typed, inch-pound
  };
  const Case cases[] = {
      {"an absorptivity above 1", "0.000", 0, 1, 0, false, 1.0004f, "1.0004", "1.000", 1.0},
      {"a height above 100 ft, in metres", "##0.00", 0, 100, 19, true, 100.001f, "30.4803", "30.480", 100.0},
      {"a coefficient below 0.01", "0.00", 0.01, 1.1, 0, false, 0.0096f, "0.0096", "0.01", 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    csUnitNum f;
    MakeField(f, c.units, c.pattern, c.min, c.max, c.metric ? &metric : &english);
    f.SetValue(c.stored);
    QLineEdit& box = *f.TextBox();
    EXPECT_EQ(box.text().toStdString(), c.shown);
    EXPECT_FALSE(f.Validate());
    EXPECT_TRUE(f.MarkIfOutOfRange());
    QSignalSpy changes(&f, &csUnitNum::Change);
    Type(&box, c.typed);
    Leave(&box);
    EXPECT_NEAR(f.Value(), c.kept, 1e-9);
    EXPECT_TRUE(f.Validate());
    EXPECT_FALSE(controls::MarkedRefused(box));
    EXPECT_FALSE(changes.isEmpty());
  }
  EXPECT_TRUE(told.messages.isEmpty());
}

TEST_F(FieldTest, FormTextsReplaceTheLimitMessages) {
  csUnitNum f;
  MakeLength(f);
  f.SetUnitCnv(&english);
  f.SetTranslationStrings({"Max ", "Min ", "None", "Too high: ", "Too low: ", "Not a number"});
  Type(f.TextBox(), "250");
  Leave(f.TextBox());
  Type(f.TextBox(), "x");
  Leave(f.TextBox());
  EXPECT_EQ(told.messages, (QStringList{"Too high: Max 100.00 ft", "Not a number"}));
}

TEST_F(FieldTest, DesignPropertiesRoundTrip) {
  csUnitNum f;
  f.ReadProperties({{"units", 44},
                    {"formatstring", "##0.000"},
                    {"formatstringmetric", "##0.00"},
                    {"max", 2.0},
                    {"min", 0.01},
                    {"value", 0.35},
                    {"enabled", false},
                    {"labelwidth", 0},
                    {"textwidth", 900}});
  EXPECT_EQ(f.Units(), 44);
  EXPECT_DOUBLE_EQ(f.Min(), 0.01);
  EXPECT_DOUBLE_EQ(f.Value(), 0.35);
  EXPECT_FALSE(f.isEnabled());
  EXPECT_FALSE(f.TextBox()->isEnabled());
  EXPECT_TRUE(f.UnitLabel()->isHidden());  // label width 0 hides the unit
  EXPECT_EQ(f.TextBox()->width(), 60);    // 900 twips
  f.SetUnitCnv(&metric);
  EXPECT_EQ(f.TextBox()->text(), "1.99");  // 0.35 Btu/hr·ft²·°F = 1.987 W/m²·K

  csUnitNum copy;
  copy.ReadProperties(f.WriteProperties());
  EXPECT_EQ(copy.WriteProperties(), f.WriteProperties());
}

// The lighting field of the zone form: watts or watts per floor area.
class WattageTest : public FieldTest {
 protected:
  WattageTest() {
    watts = metric.DefineCustomUnit(1.0, "Watts", "Watts", "unimportantString");
    drop.SetUnitCnv(&metric);
    drop.ClearUnits();
    drop.AddUnit(watts, 9000000.0, 0.0, "#######0.0", "#######0.0", 0.0);
    drop.AddUnit(30, 99, 0);
    drop.SetUnitFormat(30, "#######0.00");
    drop.UnitsAdded();
  }
  int32_t watts = 0;
  csUnitDrop drop;
};

TEST_F(WattageTest, EachUnitKeepsItsLimitsAndPattern) {
  EXPECT_EQ(drop.ListCount(), 2);
  EXPECT_EQ(drop.ListIndex(), 0);
  EXPECT_EQ(drop.Units(), watts);
  EXPECT_EQ(drop.UnitList()->itemText(1), "W/m²");
  EXPECT_DOUBLE_EQ(drop.Max(30), 99.0);
  EXPECT_DOUBLE_EQ(drop.Max(watts), 9000000.0);
  EXPECT_EQ(drop.UnitFormat(30), "#######0.00");
  EXPECT_EQ(drop.FormatString(0), "#######0.0");

  QSignalSpy unitChanges(&drop, &csUnitDrop::UnitsChange);
  drop.SetValue(1.5);
  drop.SetListIndex(1);  // picked by code too, as the unit-system switch does
  EXPECT_EQ(unitChanges.count(), 1);
  EXPECT_EQ(drop.Units(), 30);
  EXPECT_DOUBLE_EQ(drop.Value(), 1.5);  // the number stays: now 1.5 W/ft²
  EXPECT_EQ(drop.TextBox()->text(), "16.1");

  Type(drop.TextBox(), "1100");  // 102 W/ft², above 99
  EXPECT_FALSE(drop.Validate());
  EXPECT_DOUBLE_EQ(drop.Value(), 1.5);
  Leave(drop.TextBox());
  EXPECT_EQ(told.messages, QStringList{"Value too high. Maximum: 1065.6 W/m²"});

  QSignalSpy commits(&drop, &csUnitDrop::ValueCommit);
  Type(drop.TextBox(), "10.7639");
  drop.TextBox()->editingFinished();
  EXPECT_EQ(commits.count(), 1);
  EXPECT_NEAR(drop.Value(), 1.0, 1e-5);
}

TEST_F(WattageTest, SwitchingUnitSystemsKeepsTheChosenUnitAndRelabelsTheList) {
  drop.SetListIndex(1);
  units::UnitConverter shared;
  drop.SetUnitCnv(&shared);
  EXPECT_EQ(drop.UnitList()->itemText(1), "W/ft²");
  shared.SetMetricFlag(1);
  drop.Refresh();
  EXPECT_EQ(drop.UnitList()->itemText(1), "W/m²");
  EXPECT_EQ(drop.ListIndex(), 1);
}

TEST_F(WattageTest, ANumberBeingTypedIsKeptWhenTheUnitChanges) {
  Type(drop.TextBox(), "50");
  drop.SetListIndex(1);  // picked from the keyboard: the focus stays in the field
  EXPECT_EQ(drop.TextBox()->text(), "50");
  EXPECT_NEAR(drop.Value(), 50.0 * 0.09290304, 1e-12);  // now 50 W/m²
  Leave(drop.TextBox());
  EXPECT_NEAR(drop.Value(), 50.0 * 0.09290304, 1e-12);
  EXPECT_EQ(drop.TextBox()->text(), "50.0");
}

TEST_F(WattageTest, UnknownUnitsAreRefused) {
  using zelkor::test::ErrorOf;
  EXPECT_EQ(ErrorOf([&] { drop.SetUnits(44); }), vb::err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { drop.Max(44); }), vb::err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { drop.AddUnit(99999, 1, 0); }), vb::err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { drop.SelectUnitLabel("W/ft²"); }), vb::err::InvalidProcedureCall);  // a metric list
  drop.SelectUnitLabel("W/m²");
  EXPECT_EQ(drop.Units(), 30);
  EXPECT_EQ(drop.ListCount(), 2);
}

TEST_F(FieldTest, UnitLabelsFollowTheSystem) {
  csUnitLabel label;
  label.SetCaption("Floor area");
  label.SetUnits(1);
  EXPECT_EQ(label.text(), "Floor area (ft²)");
  label.SetUnitCnv(&metric);
  EXPECT_EQ(label.text(), "Floor area (m²)");
  label.SetCaption({});
  EXPECT_EQ(label.text(), "m²");
}

// A panel as an editor lays the fields out, in both systems, for a person
// to look at: labels, units, alignment, nothing cut off.
TEST_F(FieldTest, ScreenshotOfAPanelOfFields) {
  for (units::UnitConverter* system : {&english, &metric}) {
    QWidget panel;
    auto* form = new QFormLayout(&panel);
    auto* height = new csUnitNum;
    MakeLength(*height);
    height->setObjectName("csUnHeight");
    height->SetValue(7.0);
    auto* uvalue = new csUnitNum;
    uvalue->ReadProperties({{"units", 44}, {"formatstring", "##0.000"}, {"max", 2.0}, {"value", 0.352}});
    auto* temperature = new csUnitNum;
    temperature->ReadProperties({{"units", 38}, {"formatstring", "##0.0"}, {"min", -60}, {"max", 130}, {"value", 95}});
    auto* count = new csUnitNum;
    count->ReadProperties({{"formatstring", "####0"}, {"value", 12}, {"labelwidth", 0}});
    auto* lighting = new csUnitDrop;
    const int32_t watts = system->DefineCustomUnit(1.0, "Watts", "Watts");
    lighting->AddUnit(watts, 9000000.0, 0.0, "#######0.0", "#######0.0");
    lighting->AddUnit(30, 99, 0, "#######0.00");
    lighting->UnitsAdded();
    lighting->SetListIndex(1);
    lighting->SetValue(1.25);
    auto* areaLabel = new csUnitLabel;
    areaLabel->SetCaption("Floor area");
    areaLabel->SetUnits(1);
    for (auto* f : std::initializer_list<controls::UnitEntry*>{height, uvalue, temperature, count, lighting}) {
      f->SetUnitCnv(system);
    }
    areaLabel->SetUnitCnv(system);
    form->addRow("Door height:", height);
    form->addRow("U-value:", uvalue);
    form->addRow("Summer design dry-bulb:", temperature);
    form->addRow("Number of people:", count);
    form->addRow("Overhead lighting:", lighting);
    form->addRow(areaLabel, new QLabel("2,500"));
    const std::string name = system->IsMetric() ? "controls_fields_metric" : "controls_fields_english";
    EXPECT_FALSE(zelkor::test::SaveScreenshot(panel, name).isEmpty());
    EXPECT_GE(height->TextBox()->width(), height->TextBox()->fontMetrics().horizontalAdvance("100.000"));
  }
}

}  // namespace
