// The air system editor offscreen, on a blank project: each system type
// shows its own fields, an entered system reads back, a type change fills
// from the template keeping the name, a refused entry keeps the user on its
// tab and field, and closing with edits that cannot be saved asks first.

// The model first: the toolkit's headers make a keyword of a name it uses.
#include "QRD41/app/system/frmSystem.h"
// clang-format off
#include <gtest/gtest.h>
// clang-format on

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/shell/Widgets.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMSystemObj10/AirSystemLimits.h"
#include "controls/RefusedMark.h"
#include "controls/csUnitDrop.h"
#include "controls/csUnitNum.h"
#include "support/FormApplication.h"
#include "support/OpenProject.h"
#include "support/ScriptedMessages.h"

namespace {

using namespace QRD41;

// The visible widgets `parent` places itself.
std::vector<QWidget*> ShownChildren(QWidget& parent, QWidget& form) {
  std::vector<QWidget*> shown;
  for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isVisibleTo(&form) && !child->isWindow()) shown.push_back(child);
  return shown;
}

std::string NameOf(const QWidget* widget) {
  const QString text = widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName();
  return text.toStdString();
}

// As an engineer reads the form: inside every page, group and field no two
// widgets overlap and each lies inside its parent; every caption and every
// list shows its whole text.
void ExpectNothingOverlapsOrIsCut(QWidget& form) {
  std::vector<QWidget*> parents{&form};
  for (QWidget* widget : form.findChildren<QWidget*>())
    if (widget->isVisibleTo(&form) && (qobject_cast<QGroupBox*>(widget) || qobject_cast<controls::UnitEntry*>(widget) ||
                                       widget->objectName().startsWith("fraTab")))
      parents.push_back(widget);
  for (QWidget* parent : parents) {
    const std::vector<QWidget*> shown = ShownChildren(*parent, form);
    for (size_t i = 0; i < shown.size(); ++i) {
      if (parent != &form) {
        EXPECT_TRUE(parent->rect().contains(shown[i]->geometry()))
            << NameOf(shown[i]) << " is cut at the edge of " << NameOf(parent);
      }
      for (size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
            << NameOf(shown[i]) << " overlaps " << NameOf(shown[j]) << " in " << NameOf(parent);
    }
  }
  for (QLabel* label : form.findChildren<QLabel*>())
    if (label->isVisibleTo(&form) && !label->wordWrap()) {
      EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
          << NameOf(label) << " \"" << label->text().toStdString() << "\"";
    }
  for (QComboBox* box : form.findChildren<QComboBox*>()) {
    if (!box->isVisibleTo(&form)) continue;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.currentText = box->currentText();
    option.subControls = QStyle::SC_All;
    const QRect text = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    EXPECT_GE(text.width(), box->fontMetrics().horizontalAdvance(box->currentText()))
        << NameOf(box) << " \"" << box->currentText().toStdString() << "\"";
  }
}

class SystemFormUiTest : public ::testing::Test {
 protected:
  SystemFormUiTest() {
    gobjMessages = &messages;
    gobjUnitConverter = &converter;
    gobjResource = &resource;
    InitializeGlobalData();
  }
  ~SystemFormUiTest() override {
    gobjResource = nullptr;
    gobjUnitConverter = nullptr;
    gobjMessages = nullptr;
  }
  template <class W>
  W& Find(const char* name) {
    W* found = form->findChild<W*>(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  bool Shows(const char* name) { return Find<QWidget>(name).isVisibleTo(form.get()); }
  controls::csUnitNum& Field(const char* name) { return Find<controls::csUnitNum>(name); }
  void Open(int16_t index = 0) {
    form = std::make_unique<frmSystem>();
    ASSERT_TRUE(form->Open(project.Folder(), ZELKOR_PROG_DIR, project.db, index));
  }
  // As the user types it: the form takes it as an edit.
  void Type(const char* name, double value) {
    controls::UnitEntry& field = Find<controls::UnitEntry>(name);
    field.SetValue(value);
  }

  QApplication& app = zelkor::test::FormApplication();
  zelkor::test::ScriptedMessages messages;
  units::UnitConverter converter;
  CResource resource{ZELKOR_PROG_DIR, messages, converter};
  zelkor::test::OpenProject project;
  std::unique_ptr<frmSystem> form;
};

TEST_F(SystemFormUiTest, EveryTypeShowsItsOwnFieldsAndBothTabsAreDrawn) {
  Open();
  struct Row {
    int position;
    bool sizing, heating, reheat, fanConfig, plenumAllowed, returnFan;
  };
  // Of the templates, only the VAV system has a return fan, which the
  // calculation runs: the form shows it.
  const Row rows[] = {{0, false, true, false, true, true, false},
                      {1, true, false, true, true, true, true},
                      {2, false, true, false, false, false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.position);
    Find<QComboBox>("cboAirSystemType").setCurrentIndex(row.position);
    EXPECT_EQ(form->Model().System().GetAirSystem().SystemType(), SystemFormTypes[row.position]);
    EXPECT_EQ(Shows("cboVentilationSizingMethod"), row.sizing);
    EXPECT_EQ(Shows("fraHeatingUsed"), row.heating);
    EXPECT_EQ(Shows("fraReheatCoils"), row.reheat);
    EXPECT_EQ(Shows("fraConfiguration"), row.fanConfig);
    EXPECT_EQ(Find<QRadioButton>("optReturnAir(1)").isEnabled(), row.plenumAllowed);
    EXPECT_EQ(Shows("fraReturnFan"), row.returnFan);
    // Variable volume and heat pumps take their cooling supply as a temperature.
    EXPECT_EQ(Find<controls::csUnitDrop>("csUnDCoolingSupplyAir").UnitList()->isEnabled(),
              row.position == 0 && Find<QCheckBox>("chkCoolingUsed").isChecked());
    if (row.position == 1) {
      EXPECT_DOUBLE_EQ(Field("csUnReturnFan").Value(), 1.0) << "in. of water";
      zelkor::test::SaveScreenshot(*form, "frmSystem-general-vav");
    }
  }
  Find<QComboBox>("cboAirSystemType").setCurrentIndex(0);
  zelkor::test::SaveScreenshot(*form, "frmSystem-general");
  EXPECT_EQ(form->HelpContextId(), 70010);
  Find<QTabWidget>("tabSystem").setCurrentIndex(1);
  zelkor::test::SaveScreenshot(*form, "frmSystem-plenum");
  EXPECT_EQ(form->HelpContextId(), 70120);
}

// In the program's window, left at the size the form first asked for: a type
// that shows more groups, in either unit system, leaves every field the room
// it needs, so no unit label is overlapped and no unit list cut.
TEST_F(SystemFormUiTest, EveryTypeFitsTheWindowItOpenedInInBothUnitSystems) {
  for (const char* units : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(units);
    gstrUnits = units;
    Open();
    SetUnitSystem(*form);
    form->UnitsChanged();
    QMdiArea area;
    area.resize(1400, 900);
    QMdiSubWindow* window = area.addSubWindow(form.get());
    Find<QComboBox>("cboAirSystemType").setCurrentIndex(0);
    window->resize(window->sizeHint());
    area.show();
    for (int position : {1, 2, 0}) {
      SCOPED_TRACE(position);
      Find<QComboBox>("cboAirSystemType").setCurrentIndex(position);
      QApplication::processEvents();
      for (controls::UnitEntry* field : form->findChildren<controls::UnitEntry*>()) {
        if (!field->isVisibleTo(form.get()) || !field->isVisibleTo(&area)) continue;
        EXPECT_GE(field->width(), field->minimumSizeHint().width()) << field->objectName().toStdString();
        for (QWidget* part : field->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
          if (part->isVisibleTo(field)) {
            EXPECT_TRUE(field->rect().contains(part->geometry()))
                << field->objectName().toStdString() << " " << part->objectName().toStdString();
          }
      }
      if (position == 1)
        window->grab().save(zelkor::test::ScreenshotFile(std::string("frmSystem-vav-in-window-") + units));
    }
    window->setWidget(nullptr);
  }
  gstrUnits = "ENGLISH";
}

// Fault mended: 10.5 hours showed 11 and stored 10. The system runs whole
// hours: a fraction, typed with a point or a comma, is refused saying so
// with the range, and the field and the stored system keep their hour.
TEST_F(SystemFormUiTest, AFractionOfAnHourIsRefusedNeverShownAsOneHourAndStoredAsAnother) {
  Open();
  std::vector<std::string> status;
  gShowStatus = [&status](const std::string& text) { status.push_back(text); };
  InstallUnitFieldMessages(true);
  const struct {
    const char* field;
    const char* refusal;
  } hours[] = {{"csUnSystemStartup", "System starts at hour: Whole hours only. Minimum: 0  Maximum: 23"},
               {"csUnDurationofOperation", "Hours of operation: Whole hours only. Minimum: 1  Maximum: 24"}};
  for (const auto& hour : hours) {
    controls::csUnitNum& field = Field(hour.field);
    const double before = field.Value();
    const QString shown = field.TextBox()->text();
    for (const char* typed : {"10.5", "10,5", "7."}) {
      SCOPED_TRACE(std::string(hour.field) + " " + typed);
      field.TextBox()->selectAll();
      QTest::keyClicks(field.TextBox(), typed);
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(field.TextBox(), &out);
      ASSERT_FALSE(status.empty());
      EXPECT_EQ(status.back(), hour.refusal);
      EXPECT_EQ(field.Value(), before);
      EXPECT_EQ(field.TextBox()->text(), shown);
    }
  }
  Field("csUnDurationofOperation").TextBox()->selectAll();
  QTest::keyClicks(Field("csUnDurationofOperation").TextBox(), "10");
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(Field("csUnDurationofOperation").TextBox(), &out);
  InstallUnitFieldMessages(false);
  gShowStatus = nullptr;
  Find<QLineEdit>("txtAirSystemName").setText("AHU-3");
  ASSERT_TRUE(form->SaveData()) << (messages.shown.empty() ? "" : messages.shown.back().text);
  Open(static_cast<int16_t>(form->Model().System().Index()));
  EXPECT_EQ(Field("csUnDurationofOperation").TextBox()->text(), "10");
  EXPECT_EQ(form->Model().System().GetAirSystem().DurationOfOperation(), 10);
}

// Fault mended: right after Variable Volume was chosen on a new system, the
// thermostat's units overlapped its boxes, the minimum airflow's unit list
// was cut at its group's edge and the ventilation sizing list cut its text:
// the window grew only to the size the tab page had asked for before the
// type change. The program's window on a 1600 x 1000 screen, the form opened
// as the tree opens it (sized to its hint before it is first shown), checked
// in both unit systems after the type change. The suite runs it offscreen
// and again on an X server with a window manager (tests/support/with-x-server).
TEST_F(SystemFormUiTest, ChoosingVariableVolumeOnANewSystemLeavesNothingOverlappedOrCut) {
  for (const char* units : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(units);
    gstrUnits = units;
    Open();
    SetUnitSystem(*form);
    form->UnitsChanged();
    QMdiArea area;
    area.resize(1600 - 320, 1000 - 160);  // less the tree, menus, toolbar and status bar
    area.show();
    QApplication::processEvents();
    QMdiSubWindow* window = area.addSubWindow(form.get());
    window->move(0, 0);
    window->resize(window->sizeHint());
    window->show();
    QApplication::processEvents();
    auto& type = Find<QComboBox>("cboAirSystemType");
    type.setCurrentIndex(1);
    emit type.activated(1);
    QApplication::processEvents();
    ExpectNothingOverlapsOrIsCut(*form);
    window->grab().save(zelkor::test::ScreenshotFile(std::string("frmSystem-new-vav-") +
                                                     QGuiApplication::platformName().toStdString() + "-" + units));
    window->setWidget(nullptr);
  }
  gstrUnits = "ENGLISH";
  SetUnitSystem(*form);
}

TEST_F(SystemFormUiTest, AnEnteredSystemIsStoredAndReadsBack) {
  Open();
  Find<QLineEdit>("txtAirSystemName").setText("RTU-1 Lobby");
  Find<QLineEdit>("txtAirSystemName").textEdited("RTU-1 Lobby");
  Type("csUnCoolingTStatOCC", 76);
  Type("csUnCoolingTStatUNOCC", 84);
  Find<QTabWidget>("tabSystem").setCurrentIndex(1);
  Find<QRadioButton>("optReturnAir(1)").click();
  EXPECT_EQ(Field("csUnPerRoofLoad").Value(), 70);
  EXPECT_EQ(Field("csUnPerLightLoad").Value(), 30);
  Type("csUnCoolSensibleFactor", 10);
  ASSERT_TRUE(form->SaveData()) << (messages.shown.empty() ? "" : messages.shown.back().text);
  const int16_t index = static_cast<int16_t>(form->Model().System().Index());
  ASSERT_GT(index, 0);

  Open(index);
  EXPECT_EQ(Find<QLineEdit>("txtAirSystemName").text().toStdString(), "RTU-1 Lobby");
  EXPECT_FLOAT_EQ(static_cast<float>(Field("csUnCoolingTStatOCC").Value()), 76);
  EXPECT_FLOAT_EQ(static_cast<float>(Field("csUnCoolingTStatUNOCC").Value()), 84);
  EXPECT_TRUE(Find<QRadioButton>("optReturnAir(1)").isChecked());
  EXPECT_EQ(Field("csUnPerRoofLoad").Value(), 70);
  EXPECT_FLOAT_EQ(static_cast<float>(Field("csUnCoolSensibleFactor").Value()), 10);
  EXPECT_FLOAT_EQ(form->Model().System().GetSafetyFactor().Sensible(), 0.1f);
  // Nothing changed since: leaving saves nothing and asks nothing.
  EXPECT_TRUE(form->Unload());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SystemFormUiTest, ATypeChangeFillsFromTheTemplateAndKeepsTheName) {
  Open();
  Find<QLineEdit>("txtAirSystemName").setText("AHU-2");
  Find<QComboBox>("cboAirSystemType").setCurrentIndex(1);
  EXPECT_EQ(Find<QLineEdit>("txtAirSystemName").text().toStdString(), "AHU-2");
  VTMSystemObj10::CAirSystem vav;
  vav.SetWorkPath(ZELKOR_PROG_DIR);
  vav.SetDefFileName("QRD41A08.RO");
  ASSERT_TRUE(vav.CreateDefault());
  EXPECT_FLOAT_EQ(static_cast<float>(Find<controls::csUnitDrop>("csUnDCoolingSupplyAir").Value()),
                  vav.GetCoolSys().SupAirVal());
  EXPECT_EQ(Find<QCheckBox>("chkReheatCoilUsed").isChecked(), vav.GetZoneData(1)->ReheatCoil());
}

// Fault mended: an air system of a type the form does not offer (a VVT
// system of a version-4.0 project here) showed as "Constant Volume" with the
// single-zone layout, and a save stored it as one, its return plenum and
// coils' reset temperatures lost. It is listed by its name after the three
// the form offers and shows every field with what it holds; a save of an
// edit keeps its type and all the form did not change, in either unit
// system. Choosing one of the three takes that type, and the list offers
// only the three.
TEST_F(SystemFormUiTest, AStoredTypeTheFormDoesNotOfferIsShownByItsNameAndKeptBySave) {
  using VTMSystemObj10::System_Types;
  SystemForm stored(project.Folder(), ZELKOR_PROG_DIR, project.db);
  ASSERT_TRUE(stored.Load(0));
  VTMSystemObj10::CAirSystem& vvt = stored.System();
  vvt.GetAirSystem().SetName("VVT-2 Annex");
  vvt.GetAirSystem().SetSystemType(System_Types::VVT);
  vvt.GetCoolSys().SetSupAirSpec(VTMSystemObj10::SupplyAirSizing_Types{1});
  vvt.GetCoolSys().SetSupAirVal(2400);
  vvt.GetCoolSys().SetResetTemp(62);
  vvt.GetHeatSys().SetResetTemp(96);
  vvt.GetRetPlenum().SetUsed(true);
  vvt.GetRetPlenum().SetRoofGain(50);
  vvt.GetRetPlenum().SetLightGain(20);
  vvt.GetRetPlenum().SetWallGain(10);
  vvt.GetZoneData(1)->SetReheatCoil(true);
  vvt.GetZoneData(1)->SetTermSupTemp(95);
  ASSERT_TRUE(vvt.Save(false));
  const auto index = static_cast<int16_t>(vvt.Index());

  for (const char* units : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(units);
    gstrUnits = units;
    Open(index);
    SetUnitSystem(*form);
    form->UnitsChanged();
    auto& type = Find<QComboBox>("cboAirSystemType");
    EXPECT_EQ(type.currentText().toStdString(), "Variable Volume and Temperature (VVT)");
    EXPECT_EQ(type.count(), 4);
    EXPECT_EQ(type.currentIndex(), 3);
    for (const char* group : {"cboVentilationSizingMethod", "fraHeatingUsed", "fraReheatCoils", "fraConfiguration"})
      EXPECT_TRUE(Shows(group)) << group;
    EXPECT_EQ(Find<controls::csUnitDrop>("csUnDCoolingSupplyAir").ListIndex(), 1);
    EXPECT_TRUE(Find<controls::csUnitDrop>("csUnDCoolingSupplyAir").UnitList()->isEnabled());
    EXPECT_TRUE(Find<QRadioButton>("optReturnAir(1)").isChecked());
    EXPECT_TRUE(Find<QCheckBox>("chkReheatCoilUsed").isChecked());
    form->resize(form->sizeHint());
    form->show();
    QApplication::processEvents();
    ExpectNothingOverlapsOrIsCut(*form);
    zelkor::test::SaveScreenshot(*form, std::string("frmSystem-vvt-") + units);

    const std::string name = std::string("VVT-2 Annex ") + units;
    Find<QLineEdit>("txtAirSystemName").setText(Qs(name));
    emit Find<QLineEdit>("txtAirSystemName").textEdited(Qs(name));
    ASSERT_TRUE(form->SaveData()) << (messages.shown.empty() ? "" : messages.shown.back().text);

    SystemForm reopened(project.Folder(), ZELKOR_PROG_DIR, project.db);
    ASSERT_TRUE(reopened.Load(index));
    VTMSystemObj10::CAirSystem& kept = reopened.System();
    EXPECT_EQ(kept.GetAirSystem().Name(), name);
    EXPECT_EQ(kept.GetAirSystem().SystemType(), System_Types::VVT);
    EXPECT_EQ(static_cast<int>(kept.GetCoolSys().SupAirSpec()), 1);
    EXPECT_FLOAT_EQ(kept.GetCoolSys().SupAirVal(), 2400);
    EXPECT_FLOAT_EQ(kept.GetCoolSys().ResetTemp(), 62);
    EXPECT_FLOAT_EQ(kept.GetHeatSys().ResetTemp(), 96);
    EXPECT_TRUE(kept.GetRetPlenum().Used());
    EXPECT_EQ(kept.GetRetPlenum().RoofGain(), 50);
    EXPECT_EQ(kept.GetRetPlenum().LightGain(), 20);
    EXPECT_EQ(kept.GetRetPlenum().WallGain(), 10);
    EXPECT_TRUE(kept.GetZoneData(1)->ReheatCoil());
    EXPECT_FLOAT_EQ(kept.GetZoneData(1)->TermSupTemp(), 95);
    form->hide();
  }
  gstrUnits = "ENGLISH";
  SetUnitSystem(*form);

  auto& type = Find<QComboBox>("cboAirSystemType");
  type.setCurrentIndex(0);
  EXPECT_EQ(form->Model().System().GetAirSystem().SystemType(), System_Types::SingleZoneCAV);
  EXPECT_EQ(type.count(), 3);
  EXPECT_EQ(type.currentText().toStdString(), Text(3018));
}

TEST_F(SystemFormUiTest, ARefusedEntryKeepsTheUserOnItsTabAndClosingAsksBeforeDiscarding) {
  Open();
  Type("csUnHeatFactor", 150);
  Find<QTabWidget>("tabSystem").setCurrentIndex(0);
  EXPECT_FALSE(form->SaveData());
  EXPECT_EQ(Find<QTabWidget>("tabSystem").currentIndex(), 1);
  ASSERT_EQ(messages.shown.size(), 1u);

  messages.answers = {MsgAnswer::OK, MsgAnswer::No};  // the refusal, then the question
  EXPECT_FALSE(form->Unload()) << "No goes back to the form";
  EXPECT_EQ(messages.shown.back().buttons, MsgButtons::YesNo);
  messages.answers = {MsgAnswer::OK, MsgAnswer::Yes};
  EXPECT_TRUE(form->Unload()) << "Yes discards";
}

// Supply air as warm as the room cannot cool it: refused with both
// temperatures, as the user reads them in either unit system.
TEST_F(SystemFormUiTest, ACoolingSupplyAtOrAboveTheSetPointIsRefusedNamingBoth) {
  const struct {
    const char* units;
    const char* supply;
    const char* setPoint;
  } systems[] = {{"ENGLISH", "90.0 °F", "75.0 °F"}, {"METRIC", "32.2 °C", "23.9 °C"}};
  for (const auto& system : systems) {
    SCOPED_TRACE(system.units);
    gstrUnits = system.units;
    Open();
    SetUnitSystem(*form);
    messages.shown.clear();
    Type("csUnCoolingTStatOCC", 75);
    Type("csUnDCoolingSupplyAir", 90);
    EXPECT_FALSE(form->SaveData());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.back().text,
              Text(6700) + system.supply + Text(6701) + system.setPoint + Text(6702));
    EXPECT_EQ(Find<QTabWidget>("tabSystem").currentIndex(), 0);
  }
  gstrUnits = "ENGLISH";
  SetUnitSystem(*form);
}


TEST_F(SystemFormUiTest, AUnitChangeKeepsTheEditsAndTheFocusedFieldsTipGoesToTheStatusBar) {
  Open();
  std::vector<std::string> status;
  gShowStatus = [&](const std::string& text) { status.push_back(text); };
  form->show();
  Type("csUnCoolingTStatOCC", 76);
  Find<QLineEdit>("txtAirSystemName").setText("AHU-9");
  gstrUnits = "METRIC";
  SetUnitSystem(*form);
  form->UnitsChanged();
  // 76 °F = 24.4 °C: the value typed, now shown in the new system.
  EXPECT_EQ(Field("csUnCoolingTStatOCC").TextBox()->text(), "24.4");
  EXPECT_DOUBLE_EQ(Field("csUnCoolingTStatOCC").Value(), 76);
  EXPECT_EQ(Find<QLineEdit>("txtAirSystemName").text(), "AHU-9");
  EXPECT_EQ(Field("csUnDurationofOperation").UnitLabel()->text(), "hr");
  zelkor::test::SaveScreenshot(*form, "frmSystem-general-metric");

  Find<QLineEdit>("txtAirSystemName").setFocus();
  Field("csUnHeatFactor").TextBox()->setFocus();
  app.processEvents();
  ASSERT_GE(status.size(), 1u);
  // The tip, then the field's limits in the units shown.
  EXPECT_TRUE(status.back().starts_with("Safety factor on the heating loads (Minimum: ")) << status.back();
  gShowStatus = nullptr;
  gstrUnits = "ENGLISH";
  SetUnitSystem(*form);
}

// Each number field of the air system form takes the limits the air system
// store holds a stored system to: what the form refuses, a system read from a
// project may not hold either.
TEST_F(SystemFormUiTest, EachFieldTakesTheLimitsTheAirSystemStoreHoldsSystemsTo) {
  namespace limits = VTMSystemObj10::AirSystemLimits;
  Open();
  const struct {
    const char* name;
    ElementStore::ValueRange range;
  } fields[] = {
      {"csUnCoolingCoilBypassFactor", limits::CoilBypassFactor},
      {"csUnSystemStartup", limits::StartupHour},
      {"csUnDurationofOperation", limits::HoursOfOperation},
      {"csUnitNumHeatingSupplyAir", limits::SupplyTemperature},
      {"csUnReheatHeatingSupplyAir", limits::SupplyTemperature},
      {"csUnConfiguration", limits::FanPerformance(Find<QComboBox>("cboConfiguration").currentIndex())},
      {"csUnCoolingTStatOCC", limits::OccupiedCooling},
      {"csUnPerRoofLoad", limits::Percent},
      {"csUnHeatFactor", limits::Percent},
  };
  for (const auto& field : fields) {
    const controls::csUnitNum& entry = Field(field.name);
    EXPECT_EQ(entry.Min(), field.range.low) << field.name;
    EXPECT_EQ(entry.Max(), field.range.high) << field.name;
  }
}

}  // namespace

namespace {

// An air system stored holding a value its limits refuse (an older
// version's project, a damaged file): the field that shows it, the name its
// refusal gives it, the value put in and one that corrects it (°F, percent).
struct RefusedInput {
  const char* field;
  const char* named;
  std::function<void(VTMSystemObj10::CAirSystem&)> store;
  double corrected;
  bool temperature = false;
  // The other field a rule between fields names: marked beside it.
  const char* alsoMarked = "";
};

class RefusedSystemTest : public SystemFormUiTest {
 protected:
  int16_t StoreRefused(const RefusedInput& input) {
    SystemForm stored(project.Folder(), ZELKOR_PROG_DIR, project.db);
    EXPECT_TRUE(stored.Load(0));
    VTMSystemObj10::CAirSystem& system = stored.System();
    system.GetAirSystem().SetName("AHU-3 Refused");
    input.store(system);
    system.TakeRecordsAsStored();  // written as no save of today's program would
    EXPECT_TRUE(system.Save(false));
    return static_cast<int16_t>(system.Index());
  }
  // Whether the system reads as the calculation reads it.
  bool Reads(int16_t index) {
    VTMSystemObj10::CAirSystem system;
    system.SetDBHandle(project.db);
    system.SetWorkPath(project.Folder().string());
    system.SetFilePrefix("QRD41A");
    system.SetMask(0x3FFFFF, 0);  // header, inputs and sizing
    return system.Load(index);
  }
};

// Fault mended: an air system holding a value its limits refuse could not be
// opened ("could not be read", every time). The form opens it as stored,
// the field marked and the value listed with its limits in the units shown;
// a save, with nothing typed too, is refused with one box, the form staying
// open with the field marked, until the field is corrected; the system then
// reads as the calculation reads it.
TEST_F(RefusedSystemTest, AStoredInputItsLimitsRefuseOpensMarkedAndIsSavedOnlyOnceCorrected) {
  using VTMSystemObj10::CAirSystem;
  const RefusedInput inputs[] = {
      {"csUnCoolingCoilBypassFactor", "cooling coil bypass factor",
       [](CAirSystem& s) { s.GetCoolSys().SetCoilBypass(0.9f); }, 0.1},
      {"csUnCoolingTStatUNOCC", "unoccupied cooling set point",
       [](CAirSystem& s) { s.GetZoneData(1)->SetUnoccCoolSetpt(125); }, 85, true},
      {"csUnCoolSensibleFactor", "sensible", [](CAirSystem& s) { s.GetSafetyFactor().SetSensible(1.5f); }, 10},
      // Within its own limits, but no cooling at the zone's set point of
      // 75 °F: the zone named as the tree and the form name it.
      {"csUnDCoolingSupplyAir", "cooling supply air for zone \"Zone Süd\" is ",
       [](CAirSystem& s) {
         s.GetCoolSys().SetSupAirVal(80);
         s.GetZoneData(1)->SetOccCoolSetpt(75);
         s.GetZoneData(1)->SetName("Zone Süd");
       },
       55, true, "csUnCoolingTStatOCC"},
  };
  for (const char* unitSystem : {"ENGLISH", "METRIC"}) {
    UseUnitSystem(unitSystem);
    for (const RefusedInput& input : inputs) {
      SCOPED_TRACE(std::string(input.named) + " " + unitSystem);
      const int16_t index = StoreRefused(input);
      ASSERT_GT(index, 0);
      ASSERT_FALSE(Reads(index)) << "the store refuses it";
      messages.shown.clear();

      Open(index);
      SetUnitSystem(*form);
      form->UnitsChanged();
      EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
      EXPECT_EQ(Find<QLineEdit>("txtAirSystemName").text().toStdString(), "AHU-3 Refused");
      controls::UnitEntry& field = Find<controls::UnitEntry>(input.field);
      EXPECT_TRUE(controls::MarkedRefused(*field.TextBox()));
      for (controls::UnitEntry* other : form->findChildren<controls::UnitEntry*>())
        if (other != &field) {
          EXPECT_EQ(controls::MarkedRefused(*other->TextBox()), NameOf(other) == input.alsoMarked) << NameOf(other);
        }
      const std::string notice = Find<QLabel>("lblRefusedValues").text().toStdString();
      EXPECT_TRUE(Shows("lblRefusedValues"));
      EXPECT_EQ(Find<QLabel>("lblRefusedValues").palette().color(QPalette::WindowText), controls::RefusedBackColour())
          << "in the red every form's notice is drawn in";
      EXPECT_NE(notice.find(input.named), std::string::npos) << notice;
      if (input.temperature) {
        const bool metric = std::string(unitSystem) == "METRIC";
        EXPECT_NE(notice.find(metric ? " °C" : " °F"), std::string::npos) << notice;
        EXPECT_EQ(notice.find(metric ? " °F" : " °C"), std::string::npos) << notice;
      }

      if (input.temperature) zelkor::test::SaveScreenshot(*form, std::string("frmSystem-refused-") + unitSystem);

      // Left with nothing typed, the form says what is still to correct.
      EXPECT_FALSE(form->SaveData());
      EXPECT_EQ(messages.shown.size(), 1u);
      messages.shown.clear();
      Type("csUnHeatFactor", 5);
      EXPECT_FALSE(form->SaveData());
      EXPECT_EQ(messages.shown.size(), 1u);
      EXPECT_TRUE(controls::MarkedRefused(*field.TextBox()));
      EXPECT_FALSE(Reads(index));

      messages.shown.clear();
      Type(input.field, input.corrected);
      for (controls::UnitEntry* any : form->findChildren<controls::UnitEntry*>())
        EXPECT_FALSE(controls::MarkedRefused(*any->TextBox())) << NameOf(any);
      EXPECT_TRUE(form->SaveData()) << (messages.shown.empty() ? "" : messages.shown.front().text);
      EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
      EXPECT_FALSE(Shows("lblRefusedValues"));
      EXPECT_TRUE(Reads(index));
    }
  }
  UseUnitSystem("ENGLISH");
}

// A stored value of a field the form does not show cannot be corrected in
// it, and before this a system holding one could never be saved again. The
// form opens it with the value listed, and what a new system of its type has
// beside it in the units shown; no field is marked, and a save stores that
// value with no box, the system then reading as the calculation reads it.
TEST_F(RefusedSystemTest, AFieldTheFormDoesNotShowIsListedWithItsReplacementAndSavedWithIt) {
  using VTMSystemObj10::CAirSystem;
  const RefusedInput input{"", "", [](CAirSystem& s) {
                             s.GetOutVent().SetOutdoorCO2(-1);
                             s.GetPrecoolCoil().SetUsed(true);
                             s.GetPrecoolCoil().SetSetpoint(1e30f);
                           }};
  for (const char* unitSystem : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(unitSystem);
    UseUnitSystem(unitSystem);
    const int16_t index = StoreRefused(input);
    ASSERT_GT(index, 0);
    ASSERT_FALSE(Reads(index)) << "the store refuses it";
    messages.shown.clear();

    Open(index);
    SetUnitSystem(*form);
    form->UnitsChanged();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    for (controls::UnitEntry* field : form->findChildren<controls::UnitEntry*>())
      EXPECT_FALSE(controls::MarkedRefused(*field->TextBox())) << NameOf(field);
    EXPECT_TRUE(Shows("lblRefusedValues"));
    const std::string notice = Find<QLabel>("lblRefusedValues").text().toStdString();
    const bool metric = std::string(unitSystem) == "METRIC";
    for (const std::string& part :
         {std::string("Its outdoor CO2 level is -1 ppm, outside 0 to 10000 ppm; saving stores 400 ppm."),
          std::string("Its precool coil set point is "),
          std::string(metric ? "; saving stores -17.8 °C." : "; saving stores 0 °F.")})
      EXPECT_NE(notice.find(part), std::string::npos) << notice << "\nlacks: " << part;
    if (metric) zelkor::test::SaveScreenshot(*form, "frmSystem-replaced-METRIC");

    EXPECT_TRUE(form->SaveData()) << (messages.shown.empty() ? "" : messages.shown.front().text);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    EXPECT_FALSE(Shows("lblRefusedValues"));
    EXPECT_TRUE(Reads(index));
  }
  UseUnitSystem("ENGLISH");
}

}  // namespace
