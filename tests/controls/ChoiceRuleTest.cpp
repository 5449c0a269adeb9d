// The rule for the wheel and the keys on every list and spin box: a wheel
// turn over a closed list, or a spin box the user is not in, changes
// nothing; a key that would step a closed list opens it,
// and only a choice in the open list counts.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "controls/ChoiceRule.h"
#include "support/FormApplication.h"

namespace {

using controls::ClosedListKeys;
using zelkor::test::TurnWheel;

// A page in a scrolling area, with a list of four entries (the
// second shown), a spin box and a text box.
class ChoiceRuleTest : public ::testing::Test {
 protected:
  ChoiceRuleTest() {
    auto* page = new QWidget;
    auto* rows = new QVBoxLayout(page);
    list->addItems({"Light", "Medium", "Heavy", "Very heavy"});
    list->setCurrentIndex(1);
    spin->setValue(5);
    for (const char* tab : {"General", "Walls", "Roofs"}) tabs->addTab(tab);
    tabs->setCurrentIndex(1);
    for (QWidget* w : std::initializer_list<QWidget*>{list, spin, text, tabs}) rows->addWidget(w);
    area.setWidget(page);
    area.resize(300, 200);
    area.show();
    area.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&area));
    for (QSignalSpy* spy : {&chosen, &moved, &stepped}) spy->clear();
  }
  ~ChoiceRuleTest() override { list->hidePopup(); }

  bool Open() const { return list->view()->isVisible(); }
  // What would report a choice, or a step, to a form.
  int Signals() const { return chosen.count() + moved.count() + stepped.count(); }

  QApplication& app = zelkor::test::FormApplication();
  QScrollArea area;
  QComboBox* list = new QComboBox;
  QSpinBox* spin = new QSpinBox;
  QLineEdit* text = new QLineEdit;
  QTabBar* tabs = new QTabBar;
  QSignalSpy chosen{list, &QComboBox::activated};
  QSignalSpy moved{list, &QComboBox::currentIndexChanged};
  QSignalSpy stepped{spin, &QSpinBox::valueChanged};
};

TEST_F(ChoiceRuleTest, TheWheelOverAClosedListASpinBoxNotInUseOrTabsChangesNothing) {
  for (QWidget* still : std::initializer_list<QWidget*>{list, spin, tabs}) {
    SCOPED_TRACE(still->metaObject()->className());
    // Qt would give it the focus as the wheel turns over it, before the
    // wheel reaches it, taking it from the field the user is in.
    EXPECT_NE(still->focusPolicy(), Qt::WheelFocus);
    text->setFocus();
    TurnWheel(*still);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(spin->value(), 5);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(Signals(), 0);
  }
  // The focus does not make the wheel choose in a closed list, nor turn a page.
  for (QWidget* still : std::initializer_list<QWidget*>{list, tabs}) {
    still->setFocus();
    TurnWheel(*still);
  }
  EXPECT_EQ(list->currentIndex(), 1);
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_FALSE(Open());

  spin->setFocus();  // in a spin box the user is in, the wheel steps
  TurnWheel(*spin, 1);
  EXPECT_EQ(spin->value(), 6);
}

TEST_F(ChoiceRuleTest, AKeyThatWouldStepAClosedListOpensItAndOnlyAChoiceInItCounts) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {{Qt::Key_Down, {}}, {Qt::Key_Up, {}}, {Qt::Key_PageDown, {}}, {Qt::Key_PageUp, Qt::ControlModifier},
              {Qt::Key_End, {}},  {Qt::Key_V, {}}};
  for (const auto& k : keys) {
    SCOPED_TRACE(QTest::toString(k.key));
    list->setFocus();
    QTest::keyClick(list, k.key, k.modifiers);
    EXPECT_TRUE(Open());
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(Signals(), 0);
    list->hidePopup();
  }
  // The letter finds its entry in the open list (a new search, past the
  // time that joins letters typed together); Enter there chooses it.
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_H);
  ASSERT_TRUE(Open());
  QTest::keyClick(list->view(), Qt::Key_Return);
  EXPECT_FALSE(Open());
  EXPECT_EQ(list->currentIndex(), 2);
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.front().front().toInt(), 2);
}

TEST_F(ChoiceRuleTest, AListMarkedToStepStepsAndAGridCellLeavesUpAndDownToItsGrid) {
  controls::SetClosedListKeys(*list, ClosedListKeys::kStep);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_FALSE(Open());
  EXPECT_EQ(list->currentIndex(), 2);
  TurnWheel(*list);  // the wheel still leaves it
  EXPECT_EQ(list->currentIndex(), 2);

  // The grid takes Up and Down where its editor gets them, to go to another row.
  struct GridKeys : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      const bool upOrDown =
          event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Up ||
                                                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down);
      taken += upOrDown ? 1 : 0;
      return upOrDown;
    }
    int taken = 0;
  } grid;
  list->installEventFilter(&grid);
  controls::SetClosedListKeys(*list, ClosedListKeys::kGridCell);
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(grid.taken, 1);
  EXPECT_FALSE(Open());
  QTest::keyClick(list, Qt::Key_PageUp);
  EXPECT_TRUE(Open());
  EXPECT_EQ(list->currentIndex(), 2);
}

TEST_F(ChoiceRuleTest, AListOneTypesInKeepsItsTextKeysAndOpensOnTheArrows) {
  list->setEditable(true);
  list->setInsertPolicy(QComboBox::NoInsert);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_End);
  QTest::keyClicks(list, "x");
  EXPECT_EQ(list->currentText(), "Mediumx");
  EXPECT_FALSE(Open());
  QTest::keyClick(list->lineEdit(), Qt::Key_Down);  // also where its text gets the key directly
  EXPECT_TRUE(Open());
  EXPECT_EQ(list->currentIndex(), 1);
}

// A form or a tab opens on its first field, past the lists and spin boxes
// ahead of it in the tab chain.
TEST_F(ChoiceRuleTest, AFormOrATabOpensOnItsFirstFieldPastItsListsAndSpinBoxes) {
  controls::FocusFirstField(area);
  EXPECT_EQ(QApplication::focusWidget(), text);

  QTabWidget tabs;
  tabs.addTab(new QLineEdit, "General");
  auto* walls = new QWidget;
  auto* row = new QVBoxLayout(walls);
  auto* exposure = new QComboBox;
  exposure->addItems({"not used", "N"});
  auto* area = new QLineEdit;
  row->addWidget(exposure);
  row->addWidget(area);
  tabs.addTab(walls, "Walls");
  controls::KeepTabsOffLists(tabs);
  tabs.show();
  tabs.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&tabs));
  tabs.widget(0)->setFocus();
  tabs.setCurrentIndex(1);
  EXPECT_EQ(QApplication::focusWidget(), area);
}

// Options shown two by two ("A B" over "C D", B chosen), grouped as Qt
// groups them by the widget holding them, or by a button group spanning
// two widgets. Qt would step to the option nearest in the arrow's
// direction, choosing it; from A, Down would reach C only.
TEST_F(ChoiceRuleTest, TheArrowsWalkEveryOptionOfAGroupInTheOrderShownAndOnlySpaceChooses) {
  for (const bool buttonGroup : {false, true}) {
    SCOPED_TRACE(buttonGroup ? "button group" : "options of one widget");
    QWidget form;
    auto* grid = new QGridLayout(&form);
    QWidget* holders[2] = {&form, &form};
    if (buttonGroup) {
      holders[0] = new QWidget(&form);
      holders[1] = new QWidget(&form);
    }
    QButtonGroup group;
    QRadioButton* options[4];
    for (int i = 0; i < 4; ++i) {
      // Each row in a widget of its own, for the button group.
      options[i] = new QRadioButton(QString(QChar('A' + i)), holders[i / 2]);
      options[i]->setObjectName(options[i]->text());
      if (buttonGroup) group.addButton(options[i]);
    }
    if (buttonGroup) {
      for (int row = 0; row < 2; ++row) {
        auto* line = new QHBoxLayout(holders[row]);
        line->addWidget(options[2 * row]);
        line->addWidget(options[2 * row + 1]);
        grid->addWidget(holders[row], row, 0);
      }
    } else {
      for (int i = 0; i < 4; ++i) grid->addWidget(options[i], i / 2, i % 2);
    }
    options[1]->setChecked(true);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QSignalSpy clicked(options[2], &QRadioButton::clicked);

    const auto walk = [&](Qt::Key key) {
      std::string visited;
      options[0]->setFocus();
      for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
        visited += QApplication::focusWidget()->objectName().toStdString();
      }
      return visited;
    };
    EXPECT_EQ(walk(Qt::Key_Down), "BCDA");
    EXPECT_EQ(walk(Qt::Key_Right), "BCDA");
    EXPECT_EQ(walk(Qt::Key_Up), "DCBA");
    EXPECT_EQ(walk(Qt::Key_Left), "DCBA");
    EXPECT_TRUE(options[1]->isChecked()) << "the arrows chose nothing";
    EXPECT_EQ(clicked.count(), 0);

    options[2]->setDisabled(true);  // an option that cannot be chosen is passed over
    EXPECT_EQ(walk(Qt::Key_Down), "BDAB");
    options[2]->setEnabled(true);

    options[0]->setFocus();
    QTest::keyClick(options[0], Qt::Key_Down);
    QTest::keyClick(options[1], Qt::Key_Down);
    QTest::keyClick(options[2], Qt::Key_Space);
    EXPECT_TRUE(options[2]->isChecked());
    EXPECT_FALSE(options[1]->isChecked());
    EXPECT_EQ(clicked.count(), 1);
  }
}

}  // namespace
