// The settings dialog and its number boxes.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "GridFixture.h"
#include "VTMSpread10/GridPropertiesDialog.h"
#include "VTMSpread10/ctlNumericTextBox.h"

namespace VTMSpread10 {
namespace {

// Drives a number box and the settings dialog as a user would, by text, keys, clicks and a loss of
// focus, and checks what is told, what is kept and what reaches the control. The first fixture
// holds one free box; the second builds the dialog over a whole control and calls Apply, where the
// limits of the pages are checked and the values handed over. Messages go to a recorder, whose
// lists grow through a test, hence the reads from their ends and the checks of their sizes.
class NumericBox : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { zelkor::test::FormApplication(); }
  NumericBox() { box.SetMessages(&told); }
  // Sets the text, then sends the focus-out event by hand. Leaving the box is what rounds, bounds
  // or refuses the text, and an event sent directly needs no window that is shown or active.
  void Type(const QString& text) {
    box.TextBox()->setText(text);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box.TextBox(), &out);
  }
  zelkor::test::RecordedSpreadMessages told;
  ctlNumericTextBox box;
};

TEST_F(NumericBox, LettersNeverReachTheTextAndNumbersAreRoundedHalfToEven) {
  box.TextBox()->setText("12");
  int changes = 0;
  // Connected after the first text is set, so the count covers the key press alone. The letter is
  // dropped, yet Change is raised once.
  QObject::connect(&box, &ctlNumericTextBox::Change, [&] { ++changes; });
  QTest::keyClick(box.TextBox(), Qt::Key_X);
  EXPECT_EQ(box.TextBox()->text(), "12");
  EXPECT_EQ(changes, 1);
  // A half goes to the even neighbour, 12.5 to 12, while 12.6 goes up to 13. Blanks are dropped
  // even between digits, and an empty box counts as 0 without a message.
  for (auto [typed, value] : {std::pair{"12.6", 13}, {"12.5", 12}, {" 1 5", 15}, {"-3", -3}, {"", 0}}) {
    Type(typed);
    EXPECT_EQ(box.Value(), value) << typed;
  }
  EXPECT_TRUE(told.infos.isEmpty());
}

// A decimal comma, or any text that is not a number, is never cut to its
// leading digits ("2,5" as 2): refused, naming the setting, the box keeps
// the value it had.
TEST_F(NumericBox, ATextThatIsNoNumberIsRefusedAndTheEarlierValueKept) {
  box.SetCaption("Tree view width");
  const QString comma = "Tree view width: Invalid input. Type \".\" as the decimal point, without commas";
  for (auto [typed, told_] : {std::pair{"2,5", comma},
                              {"1,000", comma},
                              {"12-3", "Tree view width: Invalid input"},
                              {"-", "Tree view width: Invalid input"}}) {
    // Put back for each case, so that a 40 read afterwards comes from this refusal and not from
    // the case before.
    box.SetValue(40);
    told.infos.clear();
    box.TextBox()->setText(typed);
    EXPECT_EQ(box.Value(), 40) << typed << " is read only once it is a number";
    Type(typed);
    EXPECT_EQ(box.TextBox()->text(), "40") << typed;
    EXPECT_EQ(told.infos, QStringList{told_}) << typed;
  }
}

// With a minimum of 1000, a typed 500 becomes 1000 and tells so once. A 5 set by code becomes 1000
// as well, but the number of messages stays at 1.
TEST_F(NumericBox, ATypedNumberOutOfRangeTakesTheBoundWithAMessageOneSetByCodeSilently) {
  box.SetMinValue(1000);
  Type("500");
  EXPECT_EQ(box.TextBox()->text(), "1000");
  ASSERT_EQ(told.infos.size(), 1);
  EXPECT_EQ(told.infos[0], "Value cannot be less than 1000");
  Type("99999999");
  EXPECT_EQ(box.Value(), 99999999) << "no upper bound";
  box.SetValue(5);
  EXPECT_EQ(box.Value(), 1000);
  EXPECT_EQ(told.infos.size(), 1);
  // Of the 12 characters asked for the box allows 9: 999999999 still fits a 32-bit integer, which
  // not every number of ten digits does.
  box.SetMaxLength(12);
  EXPECT_EQ(box.MaxLength(), 9);
}

class SettingsDialog : public zelkor::test::GridTest {};

// Each box is put right before the next one is spoiled, so that the last message can only belong
// to the field being tried.
TEST_F(SettingsDialog, TheGeneralPageRefusesWidthsBelowTheirMinimumsAndAcceptsThemExactly) {
  control.show();
  GridPropertiesDialog dialog(control, &told);
  auto* width = dialog.findChild<ctlNumericTextBox*>("txtTreeViewWidth");
  auto* rows = dialog.findChild<ctlNumericTextBox*>("txtRowHeightMin");
  auto* cols = dialog.findChild<ctlNumericTextBox*>("txtColWidthMin");
  width->TextBox()->setText("1499");
  EXPECT_FALSE(dialog.Apply());
  EXPECT_EQ(told.plains.back(), "Tree view width cannot be less than 1500");
  width->TextBox()->setText(QString::number(control.MaxTreeViewWidth() + 1));
  EXPECT_FALSE(dialog.Apply());
  EXPECT_EQ(told.plains.back(),
            "Tree view width cannot be greater than " + QString::number(control.MaxTreeViewWidth()));
  width->TextBox()->setText("1500");
  rows->TextBox()->setText("349");
  EXPECT_FALSE(dialog.Apply());
  EXPECT_EQ(told.plains.back(), "Grid row height cannot be less than 350");
  rows->TextBox()->setText("350");
  cols->TextBox()->setText("1079");
  EXPECT_FALSE(dialog.Apply());
  EXPECT_EQ(told.plains.back(), "Grid column width cannot be less than 1080");
  cols->TextBox()->setText("1080");
  dialog.findChild<QCheckBox*>("chkFiltervisible")->click();
  EXPECT_TRUE(dialog.Apply());
  EXPECT_EQ(control.GeneralProperty().lngTreeViewWidth, 1500);
  EXPECT_FALSE(control.GeneralProperty().blnFilterVisible);
}

// OK by the Enter key leaves no box: a comma typed last is refused all the
// same, and nothing is applied.
TEST_F(SettingsDialog, ACommaInANumberBoxIsRefusedWhenApplied) {
  GridPropertiesDialog dialog(control, &told);
  const int32_t before = control.GeneralProperty().lngRowHeightMin;
  QLineEdit* rows = dialog.findChild<ctlNumericTextBox*>("txtRowHeightMin")->TextBox();
  rows->selectAll();
  QTest::keyClicks(rows, "2,5");
  EXPECT_FALSE(dialog.Apply());
  EXPECT_EQ(told.infos, QStringList{"Grid row height: Invalid input. Type \".\" as the decimal point, without commas"});
  EXPECT_EQ(rows->text(), QString::number(before));
  EXPECT_EQ(control.GeneralProperty().lngRowHeightMin, before);
}

// List index 0 shows a button and 1 hides it. Clearing the default placement opens the position
// boxes of the shown buttons alone.
TEST_F(SettingsDialog, TheAdvancedPageKeepsOneButtonAndLocksPositionsWhilePlacedByDefault) {
  GridPropertiesDialog dialog(control, &told);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(dialog.findChild<ctlNumericTextBox*>(QString("txtLeft%1").arg(i).toLatin1())->isEnabled());
  }
  auto* defaults = dialog.findChild<QCheckBox*>("chkDefault");
  auto* print = dialog.findChild<QComboBox*>("cboVisible0");
  print->setCurrentIndex(1);
  // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
  // has to emit it for the dialog to react.
  emit print->activated(1);
  defaults->click();
  EXPECT_FALSE(dialog.findChild<ctlNumericTextBox*>("txtLeft0")->isEnabled()) << "a hidden button has no position";
  EXPECT_TRUE(dialog.findChild<ctlNumericTextBox*>("txtLeft1")->isEnabled());
  for (int i = 1; i < 4; ++i) {
    auto* list = dialog.findChild<QComboBox*>(QString("cboVisible%1").arg(i).toLatin1());
    list->setCurrentIndex(1);
    emit list->activated(1);
  }
  // All four buttons are hidden now, and Apply refuses the page. Showing one of them again is
  // enough for it to pass.
  EXPECT_FALSE(dialog.Apply());
  EXPECT_EQ(told.infos.back(), "All buttons cannot be hide.");
  auto* ok = dialog.findChild<QComboBox*>("cboVisible1");
  ok->setCurrentIndex(0);
  emit ok->activated(0);
  dialog.findChild<ctlNumericTextBox*>("txtLeft1")->TextBox()->setText("5000");
  EXPECT_TRUE(dialog.Apply());
  EXPECT_FALSE(control.ButtonProperty().blnPrintVisible);
  EXPECT_TRUE(control.ButtonProperty().blnOKVisible);
  EXPECT_EQ(control.ButtonProperty().lngOKLeft, 5000);
}

}  // namespace
}  // namespace VTMSpread10
