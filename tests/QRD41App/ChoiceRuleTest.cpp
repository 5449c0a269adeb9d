// Every list and spin box of the program's forms, found on the forms as
// they open on a real project, named in one table with what the keys do on
// it; each is under the rule for the wheel and the keys: a wheel turn over
// a closed list, or a spin box the engineer is not in, changes nothing; a
// key that would step a closed list whose choice changes data opens it.
// Forms and tabs open with no list or spin box holding the focus.

#include <gtest/gtest.h>

// clang-format off
#include "ProjectWithElements.h"
#include "QMV42RPO/ui/OptionsDialogSet.h"
#include "QMV42RPO/ui/OptionsFrame.h"
#include "QRD41/app/reports/frmSystemReport.h"
#include "QRD41/app/replace/frmReplaceZone.h"
#include "QRD41/app/spreadsheet/frmSpreadsheet.h"
#include "QRD41/app/weather/frmWeatherReports.h"
#include "QRD41/app/shell/frmOptions.h"
#include "QRD41/app/shell/frmProject.h"
#include "controls/ChoiceRule.h"
#include "controls/DateCalendar.h"
#include "controls/csUnitDrop.h"
// clang-format on

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "support/FormApplication.h"

namespace QRD41 {
namespace {

using controls::ClosedListKeys;

enum class Kind { kOpens, kSteps, kGridCell, kSpin, kOption };

// A control of a form by its name; an array of controls by its name with
// "(#)" for the index; a list inside a control of the library by the
// control's name and its own ("dcalFirstDST/cboMonth").
struct Control {
  const char* form;
  const char* name;
  Kind kind;
};

// clang-format off
const Control kControls[] = {
    {"frmWeather", "cboRegion", Kind::kOpens},
    {"frmWeather", "cboLocation", Kind::kOpens},
    {"frmWeather", "cboCity", Kind::kOpens},
    {"frmWeather", "cboDesClgMonth(#)", Kind::kOpens},
    {"frmWeather", "dcalFirstDST/cboMonth", Kind::kOpens},
    {"frmWeather", "dcalFirstDST/spnDay", Kind::kSpin},
    {"frmWeather", "dcalLastDST/cboMonth", Kind::kOpens},
    {"frmWeather", "dcalLastDST/spnDay", Kind::kSpin},

    {"frmSystem", "cboAirSystemType", Kind::kOpens},
    {"frmSystem", "cboVentilationSizingMethod", Kind::kOpens},
    // These lists say what the number beside them means: a temperature or an airflow, a share or air changes.
    {"frmSystem", "csUnDCoolingSupplyAir/UnitList", Kind::kOpens},
    {"frmSystem", "csUnDMinimumAirFlow/UnitList", Kind::kOpens},
    {"frmSystem", "cboConfiguration", Kind::kOpens},
    {"frmSystem", "optConfiguration(#)", Kind::kOption},
    {"frmSystem", "optReturnAir(#)", Kind::kOption},

    {"frmWall", "cboWallAssemblyName", Kind::kOpens},
    {"frmWall", "cboOutsideSurfaceColor", Kind::kOpens},
    {"frmWall", "cboLayerDescription(#)", Kind::kOpens},
    {"frmRoof", "cboRoofAssemblyName", Kind::kOpens},
    {"frmRoof", "cboOutsideSurfaceColor", Kind::kOpens},
    {"frmRoof", "cboLayerDescription(#)", Kind::kOpens},

    {"frmZone", "optBuildingWeight(#)", Kind::kOption},
    {"frmZone", "optFloorType(#)", Kind::kOption},
    {"frmZone", "optCarpeted(#)", Kind::kOption},
    {"frmZone", "optPartition1Type(#)", Kind::kOption},
    {"frmZone", "optPartition2Type(#)", Kind::kOption},
    {"frmZone", "OptCalcFanOn(#)", Kind::kOption},
    {"frmZone", "cboOverheadFixture", Kind::kOpens},
    {"frmZone", "cboActivityLevel", Kind::kOpens},
    {"frmZone", "csUnDropOverheadWattage/UnitList", Kind::kOpens},
    {"frmZone", "csUnDropElectricalWattage/UnitList", Kind::kOpens},
    {"frmZone", "csUnDropPeopleOccupancy/UnitList", Kind::kOpens},
    {"frmZone", "cboWallExposure(#)", Kind::kOpens},
    {"frmZone", "cboWallType(#)", Kind::kOpens},
    {"frmZone", "cboWindowType1(#)", Kind::kOpens},
    {"frmZone", "cboShadeType1(#)", Kind::kOpens},
    {"frmZone", "cboWindowType2(#)", Kind::kOpens},
    {"frmZone", "cboShadeType2(#)", Kind::kOpens},
    {"frmZone", "cboDoorType(#)", Kind::kOpens},
    {"frmZone", "cboRoofExposure(#)", Kind::kOpens},
    {"frmZone", "cboRoofType(#)", Kind::kOpens},
    {"frmZone", "cboSkylightType(#)", Kind::kOpens},
    {"frmZone", "cboSpaceUsage", Kind::kOpens},
    {"frmZone", "csUnDropOARequirement1/UnitList", Kind::kOpens},
    {"frmZone", "csUnDropOARequirement2/UnitList", Kind::kOpens},

    {"frmSystemReport", "cboTSSLMonth", Kind::kOpens},
    {"frmSystemReport", "cboTSZLMonth", Kind::kOpens},
    {"frmSystemReport", "cboTSSPMonth", Kind::kOpens},
    {"frmSystemReport", "cboHASLStartMonth", Kind::kOpens},
    {"frmSystemReport", "cboHASLEndMonth", Kind::kOpens},
    {"frmSystemReport", "cboHZLStartMonth", Kind::kOpens},
    {"frmSystemReport", "cboHZLEndMonth", Kind::kOpens},
    {"frmSystemReport", "cboSPTMonth", Kind::kOpens},
    {"frmSystemReport", "udTSSL", Kind::kSpin},
    {"frmSystemReport", "udTSZL", Kind::kSpin},
    {"frmSystemReport", "udTSSP", Kind::kSpin},
    {"frmSystemReport", "udSysPsycho", Kind::kSpin},

    {"frmReplaceZone", "cmbTypeData", Kind::kOpens},
    {"frmReplaceZone", "cboOldValue", Kind::kOpens},
    {"frmReplaceZone", "cboNewValue", Kind::kOpens},
    {"frmReplaceZone", "optYes", Kind::kOption},
    {"frmReplaceZone", "optNo", Kind::kOption},

    // The filter narrows what the grid shows; the cell editors leave Up and Down to the grid.
    {"frmSpreadSheet", "cboFilter", Kind::kSteps},
    {"frmSpreadSheet", "cboComboBoxControl", Kind::kGridCell},
    {"frmSpreadSheet", "csUnitDropControl/UnitList", Kind::kGridCell},

    {"frmWeatherReports", "cboMonth", Kind::kOpens},
    {"frmProject", "cmbCustomerType", Kind::kOpens},
    {"frmOptions", "optUnits(#)", Kind::kOption},
    {"frmOptions", "optTFM", Kind::kOption},
    {"frmOptions", "optRTS", Kind::kOption},

    {"frmWthOptions", "cboStart(#)/cboMonth", Kind::kOpens},
    {"frmWthOptions", "cboStart(#)/spnDay", Kind::kSpin},
    {"frmWthOptions", "cboEnd(#)/cboMonth", Kind::kOpens},
    {"frmWthOptions", "cboEnd(#)/spnDay", Kind::kSpin},
    {"frmSysDesOptions", "cboFrom(#)/cboMonth", Kind::kOpens},
    {"frmSysDesOptions", "cboFrom(#)/spnDay", Kind::kSpin},
    {"frmSysDesOptions", "cboTo(#)/cboMonth", Kind::kOpens},
    {"frmSysDesOptions", "cboTo(#)/spnDay", Kind::kSpin},
    {"frmSysDesOptions", "txtHour(#)", Kind::kSpin},
    {"frmDesPltOptions", "cboFrom(#)/cboMonth", Kind::kOpens},
    {"frmDesPltOptions", "cboFrom(#)/spnDay", Kind::kSpin},
    {"frmDesPltOptions", "cboTo(#)/cboMonth", Kind::kOpens},
    {"frmDesPltOptions", "cboTo(#)/spnDay", Kind::kSpin},
    {"frmSysSimOptions", "cboMonth", Kind::kOpens},
    {"frmSysSimOptions", "dcFrom/cboMonth", Kind::kOpens},
    {"frmSysSimOptions", "dcFrom/spnDay", Kind::kSpin},
    {"frmSysSimOptions", "dcTo/cboMonth", Kind::kOpens},
    {"frmSysSimOptions", "dcTo/spnDay", Kind::kSpin},
    {"frmPltSimOptions", "cboMonth", Kind::kOpens},
    {"frmPltSimOptions", "dcFrom/cboMonth", Kind::kOpens},
    {"frmPltSimOptions", "dcFrom/spnDay", Kind::kSpin},
    {"frmPltSimOptions", "dcTo/cboMonth", Kind::kOpens},
    {"frmPltSimOptions", "dcTo/spnDay", Kind::kSpin},
    {"frmBldSimOptions", "cboEnergyType(#)", Kind::kOpens},
    {"frmBldSimOptions", "dcalFrom/cboMonth", Kind::kOpens},
    {"frmBldSimOptions", "dcalFrom/spnDay", Kind::kSpin},
    {"frmBldSimOptions", "dcalTo/cboMonth", Kind::kOpens},
    {"frmBldSimOptions", "dcalTo/spnDay", Kind::kSpin},
};
// clang-format on

// The name a control has in the table.
QString TableName(const QWidget& control) {
  QString name = control.objectName();
  const QWidget* owner = control.parentWidget();
  if (qobject_cast<const controls::DateCalendar*>(owner) || qobject_cast<const controls::csUnitDrop*>(owner))
    name = owner->objectName() + "/" + name;
  static const QRegularExpression index(R"(\(\d+\))");
  return name.replace(index, "(#)");
}

std::optional<Kind> KindOf(const QWidget& control) {
  if (qobject_cast<const QAbstractSpinBox*>(&control)) return Kind::kSpin;
  if (qobject_cast<const QRadioButton*>(&control)) return Kind::kOption;
  const auto* list = qobject_cast<const QComboBox*>(&control);
  if (!list) return std::nullopt;
  switch (controls::ClosedListKeysOf(*list)) {
    case ClosedListKeys::kOpen:
      return Kind::kOpens;
    case ClosedListKeys::kStep:
      return Kind::kSteps;
    case ClosedListKeys::kGridCell:
      return Kind::kGridCell;
  }
  return std::nullopt;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kOpens:
      return "opens";
    case Kind::kSteps:
      return "steps";
    case Kind::kGridCell:
      return "grid cell";
    case Kind::kSpin:
      return "spin";
    case Kind::kOption:
      return "option";
  }
  return "";
}

class ChoiceRuleTest : public ProjectWithElementsTest {
 protected:
  ChoiceRuleTest() { zelkor::test::FormApplication(); }

  void ShowMainWindow() {
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  }

  // Every list and spin box of `form` is in the table with its kind, and
  // every entry of the table for the form is on it.
  void ExpectInTable(QWidget& form, const QString& formName) {
    std::map<QString, Kind> table;
    for (const Control& c : kControls)
      if (formName == c.form) table.emplace(c.name, c.kind);
    std::set<QString> found;
    for (QWidget* control : form.findChildren<QWidget*>()) {
      const std::optional<Kind> kind = KindOf(*control);
      if (!kind) continue;
      const QString name = TableName(*control);
      found.insert(name);
      const auto entry = table.find(name);
      if (entry == table.end()) {
        ADD_FAILURE() << "not in the table: {\"" << formName.toStdString() << "\", \"" << name.toStdString() << "\", "
                      << KindName(*kind) << "}";
        continue;
      }
      EXPECT_EQ(KindName(*kind), std::string(KindName(entry->second))) << name.toStdString();
    }
    for (const auto& [name, kind] : table)
      EXPECT_TRUE(found.count(name)) << name.toStdString() << " is not on " << formName.toStdString();
  }

  // From each option, the arrows reach every option beside it (those of
  // the widget holding it) and come back, Down and Right one way, Up and
  // Left the other, and leave every option as it was.
  static void ExpectWalked(QRadioButton& start) {
    QList<QRadioButton*> group;
    for (QRadioButton* option : start.parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
      if (option->isVisible() && option->isEnabled()) group.append(option);
    std::map<QRadioButton*, bool> checked;
    for (QRadioButton* option : group) checked[option] = option->isChecked();
    QSignalSpy toggled(&start, &QRadioButton::toggled);
    std::vector<QWidget*> forth, back;
    for (const auto& [key, visited] : {std::pair{Qt::Key_Down, &forth}, std::pair{Qt::Key_Up, &back}}) {
      start.setFocus();
      for (qsizetype step = 0; step < group.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), key);
        visited->push_back(QApplication::focusWidget());
      }
    }
    const std::set<QWidget*> reached(forth.begin(), forth.end());
    EXPECT_EQ(reached, std::set<QWidget*>(group.begin(), group.end())) << "Down reaches every option";
    EXPECT_EQ(forth.back(), &start);
    std::reverse(back.begin(), back.end() - 1);
    EXPECT_EQ(back, forth) << "Up walks back the way Down went";
    QWidget* before = forth.size() > 1 ? forth[forth.size() - 2] : &start;
    for (const auto& [key, reached] : {std::pair{Qt::Key_Right, forth.front()}, std::pair{Qt::Key_Left, before}}) {
      start.setFocus();
      QTest::keyClick(&start, key);
      EXPECT_EQ(QApplication::focusWidget(), reached);
    }
    for (QRadioButton* option : group)
      EXPECT_EQ(option->isChecked(), checked[option]) << option->objectName().toStdString();
    EXPECT_EQ(toggled.count(), 0);
  }

  // A wheel turn over each list and spin box the engineer can reach, and an
  // arrow key on each list or option, leave every one as it was and report
  // nothing; the arrow opens a list of the kind that opens.
  void ExpectStill(QWidget& form) {
    for (QWidget* control : form.findChildren<QWidget*>()) {
      const std::optional<Kind> kind = KindOf(*control);
      if (!kind) continue;
      SCOPED_TRACE(TableName(*control).toStdString());
      EXPECT_NE(control->focusPolicy(), Qt::WheelFocus) << "the wheel would give it the focus";
      if (!control->isVisible() || !control->isEnabled()) continue;
      if (auto* option = qobject_cast<QRadioButton*>(control)) {
        ExpectWalked(*option);
        continue;
      }
      if (auto* spin = qobject_cast<QAbstractSpinBox*>(control)) {
        form.setFocus();
        const QString shown = spin->text();
        zelkor::test::TurnWheel(*spin);
        EXPECT_EQ(spin->text(), shown);
        continue;
      }
      auto* list = qobject_cast<QComboBox*>(control);
      const int index = list->currentIndex();
      const QString text = list->currentText();
      QSignalSpy chosen(list, &QComboBox::activated), moved(list, &QComboBox::currentIndexChanged);
      zelkor::test::TurnWheel(*list);
      if (*kind == Kind::kOpens && list->count() > 0) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_TRUE(list->view()->isVisible()) << "the arrow opens the list";
        list->hidePopup();
      }
      EXPECT_EQ(list->currentIndex(), index);
      EXPECT_EQ(list->currentText(), text);
      EXPECT_EQ(chosen.count() + moved.count(), 0);
    }
  }

  // No list or spin box has the focus (a form whose boxes only show gives
  // none the focus), nor an option beside the one chosen.
  static void ExpectFocusOnAField(const char* where) {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus) return;
    if (const auto* option = qobject_cast<const QRadioButton*>(focus); option && !option->isChecked())
      for (const QRadioButton* other : focus->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(other->isChecked()) << where << ": the focus is on " << focus->objectName().toStdString() << ", "
                                         << other->objectName().toStdString() << " is chosen";
    const auto listOrSpin = [](const QWidget* w) { return w && KindOf(*w) && *KindOf(*w) != Kind::kOption; };
    const QWidget* owner = focus->parentWidget();
    const bool onList = listOrSpin(focus) || listOrSpin(owner);
    EXPECT_FALSE(onList) << where << ": the focus is on "
                         << TableName(onList && !listOrSpin(focus) ? *owner : *focus).toStdString();
  }

  // Each page of the open editor's tabs, opened from `field` on its first
  // page as the engineer goes from page to page.
  void CheckPages(const char* tabsName, const char* field) {
    auto* tabs = Editor()->findChild<QTabWidget*>(tabsName);
    ASSERT_NE(tabs, nullptr) << tabsName;
    for (int page = 1; page < tabs->count(); ++page) {
      SCOPED_TRACE(tabs->tabText(page).toStdString());
      tabs->setCurrentIndex(0);
      Editor()->findChild<QLineEdit*>(field)->setFocus();
      tabs->setCurrentIndex(page);
      ExpectFocusOnAField("the page");
      ExpectStill(*tabs->currentWidget());
    }
  }

  // Opens the form of a node of the tree, checks its table entries, where
  // the focus is, and the rule on each of its controls.
  void CheckEditor(const char* key) {
    Click(key);
    QWidget* form = Editor();
    ASSERT_NE(form, nullptr) << key;
    main->activateWindow();  // after the lists of the form before opened and closed
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    ExpectFocusOnAField(key);
    ExpectInTable(*form, form->objectName());
    ExpectStill(*form);
  }
};

TEST_F(ChoiceRuleTest, EveryListAndSpinBoxOfTheEditorsIsInTheTableAndUnderTheRule) {
  WriteTree();
  ShowMainWindow();
  const bool modified = gobjPDS->Modified();
  for (const char* key : {"WEA", "SYS1", "WALL1", "ROOF1", "DOOR2"}) {
    SCOPED_TRACE(key);
    CheckEditor(key);
    if (std::string(key) == "SYS1") CheckPages("tabSystem", "txtAirSystemName");
  }
  EXPECT_EQ(gobjPDS->Modified(), modified) << "nothing was changed";

  BuildTree({{"PROJ", "", "Project", 0, 1, false},
             {"UAZ", "PROJ", "Unassigned Zones", 0, 19, false},
             {"ZONE9", "UAZ", "Office", 0, tree::kImageZone, false}});
  CheckEditor("ZONE9");
  CheckPages("tabSpace", "txtName");
}

// The dialogs of the reports, the replacing and the spreadsheet, and the
// project's information.
TEST_F(ChoiceRuleTest, EveryListAndSpinBoxOfTheDialogsIsInTheTableAndUnderTheRule) {
  WriteTree();
  ShowMainWindow();
  std::vector<std::unique_ptr<QWidget>> dialogs;
  dialogs.push_back(std::make_unique<frmSystemReport>(*main, *gobjPDS));
  dialogs.push_back(std::make_unique<frmReplaceZone>(WorkFolder(), programFolder, std::vector<int16_t>{}));
  dialogs.push_back(std::make_unique<frmSpreadsheet>(WorkFolder(), programFolder, std::vector<int16_t>{}));
  dialogs.push_back(std::make_unique<frmWeatherReports>(WorkFolder(), "Weather"));
  dialogs.push_back(std::make_unique<frmProject>(*gobjPDS));
  dialogs.push_back(std::make_unique<frmOptions>(*main, *gobjPDS));
  for (const std::unique_ptr<QWidget>& dialog : dialogs) {
    SCOPED_TRACE(dialog->objectName().toStdString());
    dialog->show();
    dialog->activateWindow();
    if (QTest::qWaitForWindowActive(dialog.get())) ExpectFocusOnAField(dialog->objectName().toStdString().c_str());
    ExpectInTable(*dialog, dialog->objectName());
    ExpectStill(*dialog);
    dialog->hide();
  }
  // The report option dialogs of the six report families (the focus they
  // open with is their own tests').
  struct Host : QMV42RPO::OptionsHost {
    bool Message(const std::string&, const std::string&, Icon, bool) override { return true; }
  } host;
  QMV42RPO::OptionsDialogSet options(host, nullptr);
  for (int16_t family = 1; family <= 6; ++family) {
    QMV42RPO::OptionsFrame& dialog = options.Frame(family);
    SCOPED_TRACE(dialog.objectName().toStdString());
    dialog.show();
    ExpectInTable(dialog, dialog.objectName());
    ExpectStill(dialog);
    dialog.hide();
  }
}

}  // namespace
}  // namespace QRD41
