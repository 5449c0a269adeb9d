// Every list and spin box of the program's forms, found on the forms as
// they open on a real project, named in one table with what the keys do on
// it; each is under the rule for the wheel and the keys: a wheel turn over
// a closed list, or a spin box the engineer is not in, changes nothing; a
// key that would step a closed list whose choice changes data opens it.
// Forms and tabs open with no list or spin box holding the focus. Every
// form, stored again after a hand rested on the wheel and the arrow keys
// over each control it shows, leaves every stored file as it was.

#include <gtest/gtest.h>

// clang-format off
#include "VTMShadeObj10/CShade.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMWindowObj10/CWindow.h"
#include "ProjectWithElements.h"
#include "KVL21/ProjectDialogs.h"
#include "QMV42RPO/ui/OptionsDialogSet.h"
#include "QMV42RPO/ui/OptionsFrame.h"
#include "QRD41/app/reports/frmSystemReport.h"
#include "QRD41/app/replace/frmReplaceZone.h"
#include "QRD41/app/spreadsheet/frmSpreadsheet.h"
#include "QRD41/app/weather/frmWeatherReports.h"
#include "QRD41/app/shell/frmOptions.h"
#include "QRD41/app/shell/frmProject.h"
#include "QRD41/app/tree/TreeNodes.h"
#include "QRD41/app/tree/frmRotate.h"
#include "controls/ChoiceRule.h"
#include "controls/DateCalendar.h"
#include "controls/Rotator.h"
#include "controls/csUnitDrop.h"
#include "controls/csUnitNum.h"
#include "VTMSpread10/FlexGrid.h"
// clang-format on

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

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
    if (const auto* option = qobject_cast<const QRadioButton*>(focus); option && !option->isChecked()) {
      for (const QRadioButton* other : focus->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(other->isChecked()) << where << ": the focus is on " << focus->objectName().toStdString() << ", "
                                         << other->objectName().toStdString() << " is chosen";
    }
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

// What the program keeps, by file: its bytes.
using StoredFiles = std::map<std::string, std::string>;

// The files written, made or removed between two readings.
std::string ChangedFiles(const StoredFiles& before, const StoredFiles& after) {
  std::string changed;
  for (const auto& [name, bytes] : after)
    if (const auto was = before.find(name); was == before.end() || was->second != bytes) changed += " " + name;
  for (const auto& [name, bytes] : before)
    if (!after.contains(name)) changed += " " + name + " (removed)";
  return changed;
}

// A list the keys opened is closed as Escape closes it: nothing is chosen.
void CloseOpenLists(QWidget& form) {
  for (QComboBox* list : form.findChildren<QComboBox*>())
    if (list->view()->isVisible()) list->hidePopup();
}

// A control the engineer can reach with the mouse or the keys, as shown now.
bool Reachable(const QWidget& control) {
  return control.isVisible() && control.isEnabled() && control.focusPolicy() != Qt::NoFocus;
}

// A spin box, or the text one types in it, or the compass dial: the arrow
// keys are how the engineer enters its value once in it.
bool TakesArrowsOnceIn(const QWidget& control) {
  return qobject_cast<const QAbstractSpinBox*>(&control) ||
         qobject_cast<const QAbstractSpinBox*>(control.parentWidget()) ||
         qobject_cast<const controls::Rotator*>(&control);
}

// A hand resting on `control`: a wheel turn each way over it, wherever the
// focus is; then, with the focus on it, Up, Down, Page Up, Page Down, Right
// and Left (but on a control they step once the engineer is in it). On a
// strip of tabs Right and Left turn the page, as the platform does, to the
// next and back: the pages turned must change nothing that is stored.
void RestOn(QWidget& control, QWidget& form) {
  zelkor::test::TurnWheel(control, -1);
  zelkor::test::TurnWheel(control, 1);
  if (!Reachable(control) || TakesArrowsOnceIn(control)) return;
  control.setFocus(Qt::TabFocusReason);
  for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Left}) {
    QTest::keyClick(&control, key);
    CloseOpenLists(form);
  }
}

void RestOnEachShown(QWidget& area, QWidget& form) {
  for (QWidget* control : area.findChildren<QWidget*>())
    if (Reachable(*control) && !qobject_cast<QTabBar*>(control)) RestOn(*control, form);
}

// Each cell of a grid in turn, with the hand resting on the editor the cell
// shows over the grid.
void RestOnCells(VTMSpread10::FlexGrid& grid, QWidget& form) {
  QWidget* holder = grid.parentWidget();
  for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
    for (int col = grid.FixedCols(); col < grid.Cols(); ++col) {
      if (grid.RowHeight(row) == 0 || grid.ColWidth(col) == 0) continue;
      grid.setFocus(Qt::TabFocusReason);
      grid.SetRowCol(row, col);
      for (QWidget* editor : holder->findChildren<QWidget*>())
        if (editor != &grid && Reachable(*editor) &&
            grid.geometry().intersects(QRect(editor->mapTo(holder, QPoint(0, 0)), editor->size())))
          RestOn(*editor, form);
    }
}

void RestOnGrids(QWidget& form) {
  for (VTMSpread10::FlexGrid* grid : form.findChildren<VTMSpread10::FlexGrid*>())
    if (grid->isVisible()) RestOnCells(*grid, form);
}

// A hand resting on the wheel and the arrow keys over every control of
// `form` the engineer can reach, page by page of its tabs and cell by cell
// of its grids, each section a tree beside them chooses; on the tab bars
// last, since those turn the pages.
void RestHands(QWidget& form) {
  RestOnEachShown(form, form);
  for (QTabWidget* tabs : form.findChildren<QTabWidget*>())
    for (int page = 0; page < tabs->count(); ++page) {
      if (!tabs->isTabEnabled(page)) continue;
      tabs->setCurrentIndex(page);
      RestOnEachShown(*tabs->widget(page), form);
    }
  RestOnGrids(form);
  for (QTreeWidget* sections : form.findChildren<QTreeWidget*>())
    for (QTreeWidgetItemIterator section(sections); *section; ++section) {
      sections->setCurrentItem(*section);
      RestOnGrids(form);
    }
  for (QTabBar* bar : form.findChildren<QTabBar*>())
    if (Reachable(*bar)) RestOn(*bar, form);
}

// Clicks each check box of `form` that is enabled and not checked, once,
// also those the others enable: every report chosen, with the months and
// hours each brings.
void CheckEveryBox(QWidget& form) {
  std::set<QCheckBox*> clicked;
  for (bool more = true; more;) {
    more = false;
    for (QCheckBox* box : form.findChildren<QCheckBox*>())
      if (box->isVisibleTo(&form) && box->isEnabled() && !box->isChecked() && clicked.insert(box).second) {
        box->click();
        more = true;
      }
  }
}

// A form of the program, opened on the project, and how it stores what it
// holds: an editor commits, a dialog is confirmed.
struct FormOnProject {
  std::string name;
  std::function<QWidget*()> open;
  std::function<void(QWidget&)> store;
};

class StoredFormsTest : public ChoiceRuleTest {
 protected:
  // Every file of the project, the program's folder and the settings the
  // program keeps, with its bytes; of the project's database, its rows
  // table by table, since its file and log change on every write, also one
  // of the same rows.
  StoredFiles ReadStoredFiles() {
    StoredFiles files;
    const fs::path database = WorkFolder() / "QRD41INX.MDB";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home.path())) {
      const fs::path& file = entry.path();
      if (!entry.is_regular_file() || file.string().starts_with(database.string())) continue;
      std::ifstream in(file, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      files[fs::relative(file, home.path()).generic_string()] = bytes.str();
    }
    files[database.filename().string()] = DatabaseRows();
    return files;
  }
  std::string DatabaseRows() {
    std::vector<std::string> tables;
    for (dao::Recordset names = db.OpenRecordset("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
         !names.Eof(); names.MoveNext())
      tables.push_back(names.Fields(0).AsString());
    std::string rows;
    for (const std::string& table : tables) {
      rows += table + ":\n";
      for (dao::Recordset row = db.OpenRecordset("SELECT * FROM " + table); !row.Eof(); row.MoveNext()) {
        for (int32_t field = 0; field < row.Fields().Count(); ++field)
          rows += (row.Fields(field).IsNull() ? std::string("Null") : row.Fields(field).AsString()) + "\t";
        rows += "\n";
      }
    }
    return rows;
  }

  // A zone whose every kind of row is in use, as an engineer's zone has
  // them, so that each row's lists and fields are shown: a north wall with
  // shaded windows and a door, a roof with skylights.
  int16_t StoreZoneInUse(int16_t window, int16_t shade) {
    VTMSpaceObj10::CSpace space;
    BindToProject(space, WorkFolder(), ProjectSchema::SpaceFileSuffix);
    EXPECT_TRUE(space.CreateDefault());
    space.SetName("Office");
    space.SetFloorArea(1000);
    space.SetAvgHeight(10);
    VTMSpaceObj10::CWallWindowStruct& wallRow = *space.GetWall(1);
    wallRow.SetExposure(1);
    wallRow.SetGrossArea(400);
    wallRow.SetWallType(wall);
    for (const int16_t pane : {1, 2}) {
      wallRow.SetWindowType(pane, window);
      wallRow.SetWindowQty(pane, 2);
      wallRow.SetWindowShade(pane, shade);
    }
    wallRow.SetDoorType(door);
    wallRow.SetDoorQty(1);
    VTMSpaceObj10::CRoofStruct& roofRow = *space.GetRoof(1);
    roofRow.SetExposure(17);
    roofRow.SetGrossArea(1000);
    roofRow.SetRoofType(roof);
    roofRow.SetSkylightType(window);
    roofRow.SetSkylightQty(2);
    EXPECT_TRUE(space.Save());
    return space.Index();
  }
};

// Every form and dialog, opened on a project whose records it has stored
// once, then opened again with a hand resting on the wheel and the arrow
// keys over each control it shows, and stored again: every stored file is
// as it was, byte for byte, and no box was shown.
TEST_F(StoredFormsTest, AHandRestingOnTheWheelAndTheArrowsOfEveryFormChangesNothingStored) {
  WriteTree();
  const int16_t window = StoreElement<VTMWindowObj10::CWindow>(ProjectSchema::WindowFileSuffix, "Clear glass");
  const int16_t shade = StoreElement<VTMShadeObj10::CShade>(ProjectSchema::ShadeFileSuffix, "Overhang");
  const int16_t zone = StoreZoneInUse(window, shade);
  BuildTree({{"PROJ", "", "Project", 0, 1, false},
             {"WEA", "PROJ", "Weather", 0, 2, false},
             {"UAZ", "PROJ", "Unassigned Zones", 0, 19, false},
             {"ZONE1", "UAZ", "Office", zone, tree::kImageZone, false},
             {"SYS", "PROJ", "Air Systems", 0, 19, false},
             {"SYS1", "SYS", "AHU-1", system, tree::kImageAirSystem, false},
             {"LIB", "PROJ", "Libraries", 0, 19, false},
             {"WALL", "LIB", "Walls", 0, 19, false},
             {"WALL1", "WALL", "Brick cavity wall", wall, 9, false},
             {"ROOF", "LIB", "Roofs", 0, 19, false},
             {"ROOF1", "ROOF", "Metal deck roof", roof, 10, false},
             {"WIND", "LIB", "Windows", 0, 19, false},
             {"WIND1", "WIND", "Clear glass", window, 11, false},
             {"DOOR", "LIB", "Doors", 0, 19, false},
             {"DOOR1", "DOOR", "Steel door", door, 12, false},
             {"SHADE", "LIB", "External Shades", 0, 19, false},
             {"SHADE1", "SHADE", "Overhang", shade, 13, false}});
  ShowMainWindow();

  const auto editor = [this](const char* key) {
    return FormOnProject{key,
                         [this, key] {
                           Click(key);
                           return Editor();
                         },
                         [](QWidget& form) { EXPECT_TRUE(dynamic_cast<EditorForm&>(form).SaveData()); }};
  };
  std::vector<std::unique_ptr<QWidget>> dialogs;
  const auto dialog = [&](std::string name, std::function<QWidget*()> make, std::function<void(QWidget&)> store) {
    return FormOnProject{std::move(name),
                         [&dialogs, make] {
                           QWidget* shown = dialogs.emplace_back(make()).get();
                           shown->show();
                           shown->activateWindow();
                           EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
                           return shown;
                         },
                         std::move(store)};
  };
  const auto click = [](const char* button) {
    return [button](QWidget& form) { form.findChild<QPushButton*>(button)->click(); };
  };
  // Every report chosen; the choices are stored as the options dialog
  // opens, and the options it offers, every one chosen, as it is confirmed.
  const auto reports = [&](std::string name, std::function<QWidget*()> make) {
    return dialog(
        std::move(name),
        [make] {
          QWidget* form = make();
          CheckEveryBox(*form);
          return form;
        },
        [](QWidget& form) {
          QTimer::singleShot(0, [] {
            auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!options) {
              ADD_FAILURE() << "no options dialog";
              return;
            }
            CheckEveryBox(*options);
            RestHands(*options);
            options->findChild<QPushButton*>("btnPreview")->click();
          });
          form.findChild<QPushButton*>("cmdOptions")->click();
        });
  };
  // The average height of the zones replaced by their own, 10 ft.
  const auto replacing = [this] {
    auto* form = new frmReplaceZone(WorkFolder(), programFolder, {treenode::TagOf(Node("ZONE1"))});
    form->optYes->click();
    form->csUnNewValue->TextBox()->setText("10.0");
    emit form->csUnNewValue->TextBox()->textEdited("10.0");
    return form;
  };
  // The project's description as Properties shows and stores it.
  const auto properties = [this] { return new KVL21::PropertiesDialog(gobjPDS->CurrentProject().Info()); };
  const auto storeProperties = [this](QWidget& form) {
    auto& shown = dynamic_cast<KVL21::PropertiesDialog&>(form);
    shown.accept();
    questions.Properties = shown.Edited();
    gobjPDS->ProjectProperties();
  };

  const FormOnProject forms[] = {
      editor("WEA"),
      editor("ZONE1"),
      editor("SYS1"),
      editor("WALL1"),
      editor("ROOF1"),
      editor("WIND1"),
      editor("DOOR1"),
      editor("SHADE1"),
      editor("LIB"),
      dialog("Properties", properties, storeProperties),
      dialog(
          "frmOptions", [this] { return new frmOptions(*main, *gobjPDS); }, click("cmdOK")),
      dialog("frmReplaceZone", replacing, click("cmdOK")),
      dialog(
          "frmSpreadsheet",
          [this] { return new frmSpreadsheet(WorkFolder(), programFolder, {treenode::TagOf(Node("ZONE1"))}); },
          click("cmdOK")),
      reports("frmSystemReport", [this] { return new frmSystemReport(*main, *gobjPDS); }),
      reports("frmWeatherReports", [this] { return new frmWeatherReports(WorkFolder(), "Weather"); }),
      dialog(
          "frmRotate",
          [this] {
            return new frmRotate({WorkFolder(), main->pdsg()}, {{treenode::TagOf(Node("ZONE1")), "Office"}});
          },
          click("cmdOK")),
  };
  for (const FormOnProject& form : forms) {
    SCOPED_TRACE(form.name);
    QWidget* first = form.open();
    ASSERT_NE(first, nullptr);
    form.store(*first);
    const StoredFiles before = ReadStoredFiles();
    const size_t boxes = messages.shown.size();
    QWidget* again = form.open();
    ASSERT_NE(again, nullptr);
    RestHands(*again);
    EXPECT_EQ(messages.shown.size(), boxes) << messages.shown.back().text;
    form.store(*again);
    EXPECT_EQ(ChangedFiles(before, ReadStoredFiles()), "");
  }
}

}  // namespace
}  // namespace QRD41
