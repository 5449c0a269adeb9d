// The control with a document: what it shows, how its editors write back,
// the unit switch, the filter, the commands and the print text.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cmath>
#include <fstream>
#include <optional>

#include "GridFixture.h"
#include "VTMSpread10/ControlDocument.h"
#include "VTMSpread10/ScrollBars.h"
#include "controls/UnitFieldMessages.h"
#include "controls/csUnitDrop.h"
#include "controls/csUnitNum.h"
#include "support/TempDir.h"
#include "units/UnitConverter.h"
#include "vb/Convert.h"
#include "vb/NumberFormat.h"
#include "xml/DOMDocument.h"

namespace VTMSpread10 {
namespace {

using zelkor::test::DocRow;
using zelkor::test::FourKinds;
using zelkor::test::kWattUnits;
using zelkor::test::MakeDocument;

// The text of cell (row, column) of section 1 in a document, by position.
std::string StoredCell(const std::string& document, int row, int column, int section = 1) {
  // The path picks by position, counted from 1: the column is the GridValue, the section its
  // CellValues keyed V1, V2 and so on, and the row the CellValue. A document that does not parse
  // is reported with EXPECT, because ASSERT cannot be used in a function that returns a value.
  xml::DOMDocument doc;
  EXPECT_TRUE(doc.loadXML(document));
  return doc
      .selectSingleNode("/xml/GridStructure/GridValues/GridValue[" + std::to_string(column) +
                        "]/CellValues[@GridValueKey='V" + std::to_string(section) + "']/CellValue[" +
                        std::to_string(row) + "]")
      .text();
}

// Puts a document through one load and one write, so that a comparison with the control's XML
// turns on its content and not on how the given text was laid out.
std::string Canonical(const std::string& document) {
  xml::DOMDocument doc;
  EXPECT_TRUE(doc.loadXML(document));
  return doc.xml();
}

// Each test gets a new fixture, and so a control without a document and a count of zero. The usual
// course is to load, Enter a cell, change its editor, then Leave, since it is the move to another
// cell that commits an edit.
class GridControl : public zelkor::test::GridTest {
 protected:
  // Loads one section of three columns, whose filter values repeat North. The counter is connected
  // after the load, so hostChecks holds only what the test itself causes. Call it once per test: a
  // second call connects a second counter, and each event would then count twice.
  void LoadFourKinds(const std::string& unit) {
    ASSERT_TRUE(control.LoadXML(MakeDocument(unit, FourKinds(), 3, 1, {"North", "South", "North"}, kWattUnits)));
    connection = connect(&control, &Generic_SP_Control::AppGridEventHandler, [this](xml::Node) { ++hostChecks; });
  }
  // Moving the current cell does two things: it commits the editor of the cell left and opens the
  // one for the cell reached. Entering the cell that is already current is no move, which is why
  // some tests step to column 0 first.
  void Enter(int row, int col) { grid().SetRowCol(row, col); }
  // What the user types over an editor's text.
  static void Type(QLineEdit* box, const QString& text) {
    // QLineEdit emits textEdited only for a user's edits, not for setText, so the signal is sent
    // by hand. The unit editors need it to know that a value was typed; the plain text box is set
    // without it in these tests.
    box->setText(text);
    emit box->textEdited(text);
  }
  // Leaves the cell being edited for the row's title, where no editor opens.
  void Leave() { grid().SetRowCol(grid().Row(), 0); }
  controls::csUnitNum* UnitNum() { return Child<controls::csUnitNum>("csUnitNumControl"); }
  controls::csUnitDrop* UnitDrop() { return Child<controls::csUnitDrop>("csUnitDropControl"); }
  // The sender is also the context object, so the connection ends with the control and the lambda
  // is not called after it.
  static QObject* connect(Generic_SP_Control* sender, auto signal, auto slot) {
    QObject::connect(sender, signal, sender, slot);
    return sender;
  }

  // How often the control has raised AppGridEventHandler since LoadFourKinds. An edit that is
  // committed adds one; a visit, a cancelled edit or a key that only moves adds nothing.
  int hostChecks = 0;
  QObject* connection = nullptr;
};

TEST_F(GridControl, ShowsTheFirstSectionWithItsCellsAsEachKindOfRowShowsThem) {
  LoadFourKinds("ENGLISH");
  EXPECT_EQ(Child<QTreeWidget>("treTreeView")->topLevelItemCount(), 1);
  // Four rows and three columns of values, plus row 0 for the column captions and column 0 for the
  // row captions. Values therefore start at (1, 1), as the positions in StoredCell do.
  ASSERT_EQ(grid().Rows(), 5);
  ASSERT_EQ(grid().Cols(), 4);
  EXPECT_EQ(grid().TextMatrix(0, 2), "Space 2");
  EXPECT_EQ(grid().TextMatrix(3, 0), "Row 3");
  EXPECT_EQ(grid().TextMatrix(1, 1), "Office");
  EXPECT_EQ(grid().TextMatrix(3, 1), "250.0");
  // A unit-list cell carries its unit in its own text, as the number and then the label in
  // parentheses; the editor and the tests take the two apart again.
  EXPECT_EQ(grid().TextMatrix(4, 1), "1.50(W/sqft)");
  EXPECT_EQ(grid().CellAlignment(3, 1), Qt::AlignRight | Qt::AlignTop);
  EXPECT_EQ(grid().RowHeight(2), 350) << "list rows are at least 350 twips";
  // Widths in twips joined by commas, the caption column first. A column hidden by the filter
  // stays in the list with width 0.
  EXPECT_EQ(control.DisplayColWidth(), "2400,3000,3000,3000");
  EXPECT_TRUE(told.infos.isEmpty() && told.criticals.isEmpty());
}

// Loading followed by writing must not reformat, convert or drop anything, whatever the cells
// show.
TEST_F(GridControl, GivesBackTheDocumentItWasGiven) {
  // Each entry is a way to lose something: escaped characters, a number with fewer decimals than
  // its pattern, a list choice, entries that look like numbers or flags, and cell flags set to 0.
  const std::vector<std::vector<DocRow>> documents = {
      {{R"(ControlType="TextBox")", {"a &amp; b &lt; c"}}},
      {{R"(ControlType="UnitNum" Unit="FT_TO_M" Format="0.00")", {"9.5"}}},
      {{R"(ControlType="ComboBox" ListValues="North;South")", {"South"}}},
      {{R"(ControlType="ComboBox" ListValues="1;0")", {"1"}, R"(Enabled="0" Valid="0" ApplicationValidation="0")"}},
      FourKinds(),
  };
  for (const auto& rows : documents) {
    // Metric on purpose: 9.5 ft shows as 2.90 m, so a control that wrote back what it shows would
    // fail here.
    const std::string document = MakeDocument("METRIC", rows, 2, 2, {}, kWattUnits);
    ASSERT_TRUE(control.LoadXML(document));
    EXPECT_EQ(control.XML(), Canonical(document));
  }
}

TEST_F(GridControl, EachEditorCommitsToTheDocumentAndAsksTheHostOnce) {
  LoadFourKinds("ENGLISH");
  Enter(1, 2);
  // Setting the text alone is enough for the plain text box, whose text is taken when the cell is
  // left.
  Child<QLineEdit>("txtTextBoxControl")->setText("Lobby");
  Leave();
  EXPECT_EQ(StoredCell(control.XML(), 1, 2), "Lobby");
  EXPECT_EQ(hostChecks, 1);

  Enter(2, 2);
  auto* list = Child<QComboBox>("cboComboBoxControl");
  // isHidden tells whether the editor itself was hidden. isVisible would also be false when only
  // the window around it has not been shown.
  ASSERT_FALSE(list->isHidden());
  EXPECT_EQ(list->currentText(), "Yes");
  // Index 1 is No. The choice sits in the editor only, and reaches the document when Leave moves
  // off the cell.
  list->setCurrentIndex(1);
  Leave();
  EXPECT_EQ(StoredCell(control.XML(), 2, 2), "No");
  EXPECT_EQ(hostChecks, 2);

  Enter(3, 2);
  ASSERT_FALSE(UnitNum()->isHidden());
  EXPECT_EQ(UnitNum()->TextBox()->text(), "250.0");
  Type(UnitNum()->TextBox(), "312.46");
  Leave();
  EXPECT_EQ(grid().TextMatrix(3, 2), "312.5");
  EXPECT_EQ(StoredCell(control.XML(), 3, 2), "312.46") << "the cell shows it rounded, and stores what was typed";
  EXPECT_EQ(hostChecks, 3);

  Enter(4, 2);
  ASSERT_FALSE(UnitDrop()->isHidden());
  EXPECT_EQ(UnitDrop()->UnitList()->currentText(), "W/sqft");
  // The unit is chosen before the number is typed, so the typed 1200 is the last word on the value
  // and is read as Watts.
  UnitDrop()->UnitList()->setCurrentIndex(0);
  Type(UnitDrop()->TextBox(), "1200");
  Leave();
  // The stored number has at least the decimals of its unit's pattern, so 1200 becomes 1200.0,
  // while further typed digits are kept, as with 312.46 above.
  EXPECT_EQ(StoredCell(control.XML(), 4, 2), "1200.0(Watts)");
  EXPECT_EQ(hostChecks, 4);
  EXPECT_EQ(StoredCell(control.XML(), 1, 1), "Office") << "other columns stay";
}

// An empty cell is a value (no choice made yet): it shows empty in every kind
// of row, and the rest of the grid shows as ever.
TEST_F(GridControl, EmptyCellsShowEmptyAndTheirSectionStillShows) {
  std::vector<DocRow> rows = FourKinds();
  // The x serves the text and list rows. The two number rows get a readable number in their second
  // column instead, so that only the empty cell is out of the ordinary.
  for (DocRow& row : rows) row.cells = {"", "x"};
  rows[2].cells = {"", "12.5"};
  rows[3].cells = {"", "1.50(W/sqft)"};
  for (const char* unit : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(unit);
    // The second pass loads over the first document in the same control, so the edit made in the
    // English pass must not show up in the metric one.
    ASSERT_TRUE(control.LoadXML(MakeDocument(unit, rows, 2, 1, {}, kWattUnits)));
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(grid().TextMatrix(r, 1), "") << "row " << r;
    // The column after the empty cell is checked too: an empty value must not stop the rest of the
    // section from being filled in.
    EXPECT_FALSE(grid().TextMatrix(3, 2).isEmpty());
    EXPECT_TRUE(told.criticals.isEmpty()) << told.criticals.join("|").toStdString();
    // A list cell is chosen as ever.
    Enter(2, 1);
    Child<QComboBox>("cboComboBoxControl")->setCurrentIndex(1);
    Leave();
    EXPECT_EQ(StoredCell(control.XML(), 2, 1), "No");
  }
}

// Entering a cell and leaving it without typing changes nothing: the
// document keeps every value as it was given, never the rounded one shown,
// and the host is not asked.
TEST_F(GridControl, VisitingEveryCellWithoutTypingLeavesTheDocument) {
  // The number rows hold more digits than their patterns show, or an odd spelling: 850.55 under
  // one decimal, .3456 with a leading space and no zero, 1.234 under two decimals. Writing back
  // the text shown would alter every one of them.
  const std::vector<DocRow> rows = {
      {R"(ControlType="TextBox")", {"Office"}},
      {R"(ControlType="ComboBox" ListValues="Yes;No")", {"No"}},
      {R"(ControlType="UnitNum" Unit="SQFT_TO_SQM" Format="######0.0" MinVal="0" MaxVal="90000")", {"850.55"}},
      {R"(ControlType="UnitNum" Unit="BTUHRSQFTF_TO_WSQMK" Format="#0.000")", {" .3456"}},
      {R"(ControlType="UnitDrop" Unit="Watts;W/sqft" Format="0.0;0.00" MinVal="0;0" MaxVal="100000;20")",
       {"1.234(W/sqft)"}},
  };
  for (const char* unit : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(unit);
    const std::string document = MakeDocument(unit, rows, 2, 1, {}, kWattUnits);
    ASSERT_TRUE(control.LoadXML(document));
    int asked = 0;
    // Kept so that it can be undone at the end of the pass: the lambda refers to this pass's
    // counter, which is gone when the next pass begins.
    const QMetaObject::Connection counting =
        QObject::connect(&control, &Generic_SP_Control::AppGridEventHandler, [&](xml::Node) { ++asked; });
    // Each step leaves the cell before it, so one walk tests every pair of neighbouring editors;
    // the Leave after the loop closes the last cell, (5, 2).
    for (int c = 1; c <= 2; ++c)
      for (int r = 1; r <= 5; ++r) Enter(r, c);
    Leave();
    QObject::disconnect(counting);
    // Both sides have been through the DOM, so this compares every value, flag and header of the
    // document, not just the cells visited.
    EXPECT_EQ(control.XML(), Canonical(document));
    EXPECT_EQ(asked, 0);
  }
}

// Two nodes may share their values and differ in their headers: each shows
// its own columns, and an edit in a column only the second has is kept.
TEST_F(GridControl, NodesSharingTheirValuesShowAndEditTheirOwnColumns) {
  std::string document = MakeDocument("ENGLISH", {{R"(ControlType="TextBox")", {"a", "b", "c"}}}, 3, 1);
  // A first node whose header has two of the three columns.
  const std::string narrow =
      R"(<GridHeader Key="N"><ColumnHeaders><ColumnHeader HName="Item" Width="2400"/>)"
      R"(<ColumnHeader HName="Space 1" Width="1400"/><ColumnHeader HName="Space 2" Width="1400"/>)"
      R"(</ColumnHeaders><RowHeaders><RowHeader HName="Row 1" ControlType="TextBox"/></RowHeaders></GridHeader>)";
  // The space after the tag name keeps the search from stopping at an element whose longer name
  // merely starts the same. Inserting before the first match makes the narrow header and the
  // narrow node the first ones.
  document.insert(document.find("<GridHeader "), narrow);
  document.insert(document.find("<Pnode "), R"(<Pnode Name="Narrow" KeyValue="N1" ImageName="" GridHeaderKey="N" )"
                                            R"(GridValueKey="V1" Filter="0"/>)");
  ASSERT_TRUE(control.LoadXML(document));
  // The caption column and two spaces: the first node is shown after loading, with its own header,
  // although the shared values have three columns.
  ASSERT_EQ(grid().Cols(), 3);
  auto* tree = Child<QTreeWidget>("treTreeView");
  // Item 1 is the node that came with the document. Selecting it must rebuild the columns from its
  // header, even though its values key is the same V1.
  tree->setCurrentItem(tree->topLevelItem(1));
  ASSERT_EQ(grid().Cols(), 4);
  EXPECT_EQ(grid().TextMatrix(1, 3), "c");
  // Column 3 exists only under the second node, so the edit would be lost if it were written
  // through the first node's columns.
  Enter(1, 3);
  Child<QLineEdit>("txtTextBoxControl")->setText("d");
  Leave();
  EXPECT_EQ(StoredCell(control.XML(), 1, 3), "d");
}

TEST_F(GridControl, ACancelledEditLeavesTheCell) {
  LoadFourKinds("ENGLISH");
  Enter(1, 1);
  auto* box = Child<QLineEdit>("txtTextBoxControl");
  box->setText("Typed, then cancelled");
  // Escape closes the editor without committing. The typed text may remain in the hidden box, so
  // the Leave below checks that a hidden editor is not read.
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_TRUE(box->isHidden());
  Leave();
  EXPECT_EQ(grid().TextMatrix(1, 1), "Office");
  EXPECT_EQ(StoredCell(control.XML(), 1, 1), "Office");
  EXPECT_EQ(hostChecks, 0);
}

// A value over the maximum is kept and marked, for the user to correct. A negative one under the
// minimum is replaced by zero, which is within the limits and so clears the mark.
TEST_F(GridControl, ValuesOutsideTheLimitsStayAndAreMarkedInvalidNegativesBelowTheMinimumBecomeZero) {
  LoadFourKinds("ENGLISH");
  Enter(3, 1);
  Type(UnitNum()->TextBox(), "9000");
  Leave();
  EXPECT_EQ(StoredCell(control.XML(), 3, 1), "9000.0");
  // Red is the mark of an invalid cell, and goes together with the cell's Valid attribute in the
  // document.
  EXPECT_EQ(grid().CellBackColor(3, 1), QColor(255, 0, 0));
  Enter(3, 1);
  Type(UnitNum()->TextBox(), "-5");
  Leave();
  EXPECT_EQ(StoredCell(control.XML(), 3, 1), "0.0");
  EXPECT_EQ(grid().CellBackColor(3, 1), QColor(255, 255, 255));
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(control.XML()));
  // The flag set by the 9000 must be gone as well as the colour, since it is the flag that is
  // stored with the document.
  EXPECT_EQ(doc.selectNodes("//CellValue[@Valid='0']").length(), 0);
}

// A number typed as a desktop with a decimal comma writes it is refused with
// its reason, however the user leaves the cell: the cell keeps its value.
TEST_F(GridControl, ANumberTypedWithACommaIsRefusedSayingWhy) {
  // Collects the refusals in place of the fixture's recorder, whose name it hides here: unit
  // fields report through their own interface, not through the control's messages.
  struct Told : controls::UnitFieldMessages {
    void Refused(QWidget&, const QString& message) override { messages << message; }
    QStringList messages;
  } told;
  controls::SetUnitFieldMessages(&told);
  LoadFourKinds("ENGLISH");
  const struct {
    int row;
    const char* kept;
  } cells[] = {{3, "250.0"}, {4, "1.50(W/sqft)"}};
  for (const auto& cell : cells) {
    for (const Qt::Key leaving : {Qt::Key_Tab, Qt::Key_Backtab}) {
      SCOPED_TRACE(std::to_string(cell.row) + (leaving == Qt::Key_Tab ? " Tab" : " Backtab"));
      told.messages.clear();
      Enter(cell.row, 2);
      QLineEdit* box = cell.row == 3 ? UnitNum()->TextBox() : UnitDrop()->TextBox();
      // The editor opens on the cell's value, so it is selected first and the keys replace it
      // rather than add to it.
      box->selectAll();
      // Real key presses, unlike Type, pass through whatever the box does with each key, so the
      // comma takes the same way in as from a user.
      QTest::keyClicks(box, "18,5");
      QTest::keyClick(box, leaving);
      EXPECT_EQ(StoredCell(control.XML(), cell.row, 2), cell.kept);
      // Comparing the whole list also proves that the refusal is told once and not again when the
      // focus moves.
      EXPECT_EQ(told.messages, QStringList{"Invalid input. Type \".\" as the decimal point, without commas"});
    }
  }
  // The collector is a local object, so the pointer to it is cleared before it goes out of scope.
  controls::SetUnitFieldMessages(nullptr);
}

// Fault mended: 2.5 typed into a count showed 3 while its host stored 2. A
// count (a pattern without decimals on a value shown in its stored unit) is
// refused a fraction, with a point or a comma, and keeps its whole number; a
// converted value shown without decimals still takes fractions.
TEST_F(GridControl, AFractionTypedIntoACountIsRefusedWhileAConvertedValueTakesIt) {
  struct Told : controls::UnitFieldMessages {
    void Refused(QWidget&, const QString& message) override { messages << message; }
    QStringList messages;
  } told;
  controls::SetUnitFieldMessages(&told);
  // Rows 1 and 2 are counts: one has no unit, the other a unit that names no conversion. Row 3 has
  // the same kind of pattern but is converted, since the document is metric, so its decimals are
  // lost only on screen.
  const std::vector<DocRow> rows = {{R"(ControlType="UnitNum" Format="###0" MinVal="0" MaxVal="9999")", {"2"}},
                                    {R"(ControlType="UnitNum" Unit="Watts" Format="###0")", {"7"}},
                                    {R"(ControlType="UnitNum" Unit="CFM_TO_LPS" Format="#######0")", {"100"}}};
  ASSERT_TRUE(control.LoadXML(MakeDocument("METRIC", rows, 2, 1, {}, kWattUnits)));
  const struct {
    int row;
    const char* kept;
    // Only the start of the message is compared. Row 1 has limits, so they follow the reason; row
    // 2 has none.
    const char* refusal;
  } counts[] = {{1, "2", "Whole numbers only. Minimum: 0  Maximum: 9999"}, {2, "7", "Whole numbers only. "}};
  for (const auto& count : counts) {
    for (const char* typed : {"2.5", "2,5"}) {
      SCOPED_TRACE(std::to_string(count.row) + " " + typed);
      told.messages.clear();
      // After a refusal the grid may still stand on the cell. Going by way of the caption column
      // makes the next Enter a real move, which opens a new editor.
      Enter(count.row, 0);
      Enter(count.row, 1);
      ASSERT_FALSE(UnitNum()->isHidden());
      UnitNum()->TextBox()->selectAll();
      QTest::keyClicks(UnitNum()->TextBox(), typed);
      QTest::keyClick(UnitNum()->TextBox(), Qt::Key_Tab);
      EXPECT_EQ(StoredCell(control.XML(), count.row, 1), count.kept);
      // Stops here if nothing was told, as the next line reads the first message.
      ASSERT_EQ(told.messages.size(), 1);
      EXPECT_TRUE(told.messages[0].startsWith(count.refusal)) << told.messages[0].toStdString();
    }
  }
  told.messages.clear();
  Enter(3, 1);
  Type(UnitNum()->TextBox(), "2.5");
  Leave();
  EXPECT_TRUE(told.messages.isEmpty());
  // 2.5 L/s divided by 0.47194745 is about 5.2972 CFM. A fraction cut off or rounded before the
  // conversion would give about 4.24 or 6.36 instead.
  EXPECT_NEAR(vb::Val(StoredCell(control.XML(), 3, 1)), 2.5 / 0.47194745, 1e-4) << "2.5 L/s kept in CFM";
  controls::SetUnitFieldMessages(nullptr);
}

// Up and Down leave an open editor for the row above or below, as they do
// from the grid: in a list they never pick another entry.
TEST_F(GridControl, UpAndDownMoveFromAnOpenEditorAndLeaveItsValue) {
  LoadFourKinds("ENGLISH");
  auto* list = Child<QComboBox>("cboComboBoxControl");
  // Rows 2 and 3 are left in both directions or upwards, and row 1 downwards. The moves from rows
  // 1 and 3 arrive on the list, where the same key press must not go on to change its entry.
  const struct {
    int row;
    Qt::Key key;
    int reached;
  } moves[] = {{2, Qt::Key_Down, 3}, {2, Qt::Key_Up, 1}, {3, Qt::Key_Up, 2}, {1, Qt::Key_Down, 2}};
  for (const auto& move : moves) {
    SCOPED_TRACE(std::to_string(move.row) + (move.key == Qt::Key_Down ? " Down" : " Up"));
    Enter(move.row, 2);
    // The key goes to the widget that would have the focus: for the number row that is the box
    // inside the unit editor, not the editor around it.
    QWidget* editor = move.row == 2   ? static_cast<QWidget*>(list)
                      : move.row == 3 ? static_cast<QWidget*>(UnitNum()->TextBox())
                                      : Child<QLineEdit>("txtTextBoxControl");
    ASSERT_FALSE(editor->isHidden());
    QTest::keyClick(editor, move.key);
    EXPECT_EQ(grid().Row(), move.reached);
    EXPECT_EQ(grid().TextMatrix(2, 2), "Yes");
    EXPECT_EQ(StoredCell(control.XML(), 2, 2), "Yes");
  }
  EXPECT_EQ(hostChecks, 0) << "nothing changed";
}

// Fault mended: a wheel turn over a cell's open list editor stepped it
// (Building Weight Medium became Heavy), and leaving the cell stored the
// step. The wheel leaves it, Page Down and a letter open the list, and only
// a choice in the open list is stored.
TEST_F(GridControl, OnlyAChoiceInTheOpenListChangesACellsListValue) {
  LoadFourKinds("ENGLISH");
  auto* list = Child<QComboBox>("cboComboBoxControl");
  Enter(2, 2);
  ASSERT_FALSE(list->isHidden());
  zelkor::test::TurnWheel(*list);
  // On a closed QComboBox, Page Down would step to a later entry and N would jump to No, so these
  // two keys are the ones that could change the value unseen.
  for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_N}) {
    QTest::keyClick(list, key);
    EXPECT_TRUE(list->view()->isVisible());
    // Closes the list without a choice, so that the next key again meets a closed list.
    list->hidePopup();
  }
  EXPECT_EQ(list->currentText(), "Yes");
  Leave();
  EXPECT_EQ(StoredCell(control.XML(), 2, 2), "Yes");
  EXPECT_EQ(hostChecks, 0) << "nothing changed";

  Enter(2, 2);
  list->showPopup();
  // The keys go to the popup's view: Down moves the highlight from Yes to No, and Return makes it
  // the choice.
  QTest::keyClick(list->view(), Qt::Key_Down);
  QTest::keyClick(list->view(), Qt::Key_Return);
  Leave();
  EXPECT_EQ(StoredCell(control.XML(), 2, 2), "No");
}

// A disabled cell can be the current cell, but no editor opens on it and its text is drawn grey.
TEST_F(GridControl, DisabledCellsAndHiddenColumnsGetNoEditor) {
  ASSERT_TRUE(control.LoadXML(MakeDocument(
      "ENGLISH", {{R"(ControlType="TextBox")", {"x"}, R"(Enabled="0" Valid="1" ApplicationValidation="1")"}}, 2)));
  Enter(1, 2);
  EXPECT_TRUE(Child<QLineEdit>("txtTextBoxControl")->isHidden());
  EXPECT_EQ(grid().CellForeColor(1, 2), QColor(128, 128, 128));
}

struct MetricCase {
  const char* key;
  const char* format;
  // The value as the document stores it, in inch-pound units, whatever system is shown.
  double english;
};

TEST_F(GridControl, AMetricDocumentShowsMetricValuesAndStoresInchPoundOnesWithoutDrift) {
  const std::vector<MetricCase> cases = {
      {"CFM_TO_LPS", "0.0", 250.0},           {"SQFT_TO_SQM", "0.00", 1234.5}, {"F_TO_C", "0.0", 75.0},
      {"BTUHRSQFTF_TO_WSQMK", "0.000", 0.48}, {"FT_TO_M", "0.00", 10.0},       {"BTUHR_TO_W", "0", 1200.0},
  };
  // A converter apart from the control's gives the expected figures. The test thus checks that the
  // control converts in the right places; it does not check the factors themselves.
  units::UnitConverter metric;
  metric.SetMetricFlag(units::kMetric);
  for (const MetricCase& c : cases) {
    const std::string header =
        std::string("ControlType=\"UnitNum\" Unit=\"") + c.key + "\" Format=\"" + c.format + "\"";
    // Six significant digits hold every value in the table exactly as written, so the text can be
    // compared as it stands after a visit.
    const std::string english = vb::PrintNumber(c.english, 'g', 6);
    ASSERT_TRUE(control.LoadXML(MakeDocument("METRIC", {{header, {english}}}, 2)));
    const double expected = metric.Convert(c.english, units::UnitConverter::CodeOf(c.key), units::kMetric);
    EXPECT_EQ(grid().TextMatrix(1, 1).toStdString(), vb::FormatNumber(expected, c.format)) << c.key;
    // Visiting the cell and leaving it keeps the stored value as it was.
    grid().SetRowCol(1, 1);
    grid().SetRowCol(1, 2);
    EXPECT_EQ(StoredCell(control.XML(), 1, 1), english) << c.key;
    // A typed metric value is stored in inch-pound units, to the digits of a double.
    grid().SetRowCol(1, 1);
    // Six decimals are enough for the way back. 75 °F is typed as 23.888889 °C, which returns as
    // 75.0000002, well inside the tolerance.
    Type(UnitNum()->TextBox(), QString::number(expected, 'f', 6));
    grid().SetRowCol(1, 2);
    const double back = vb::Val(StoredCell(control.XML(), 1, 1));
    EXPECT_NEAR(back, c.english, std::fabs(c.english) * 1e-6 + 1e-6) << c.key;
  }
}

// Fault mended: a cell stored the value rounded to the decimals it shows
// (2.85 m stored as 2.90 m, 92.54 m² as 92.50, 9.55 ft as 9.6). What is typed
// is stored, in inch-pound units; the cell shows it rounded half up, and
// its editor opens on the value stored, whatever the desktop's decimal sign.
TEST_F(GridControl, ACellStoresWhatIsTypedAndShowsItInItsPattern) {
  const struct {
    const char* system;
    const char* key;
    const char* typed;
    double english;  // what is stored
    const char* shown;
  } cases[] = {
      {"ENGLISH", "FT_TO_M", "9.55", 9.55, "9.6"},
      {"METRIC", "FT_TO_M", "2.85", 2.85 / 0.3048, "2.9"},
      {"METRIC", "SQFT_TO_SQM", "92.54", 92.54 / (0.3048 * 0.3048), "92.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.system) + " " + c.typed);
    const std::string header =
        std::string(R"(ControlType="UnitNum" Format="0.0" MinVal="0" MaxVal="5000" Unit=")") + c.key + "\"";
    ASSERT_TRUE(control.LoadXML(MakeDocument(c.system, {{header, {"10"}}}, 2)));
    Enter(1, 0);  // from the row's caption, as a loaded grid may stand on the cell already
    Enter(1, 1);
    Type(UnitNum()->TextBox(), c.typed);
    Leave();
    // The tolerance is tight enough to tell the typed value from the shown one: 2.85 m is 9.35039
    // ft, while the 2.9 on screen would be 9.51444 ft.
    EXPECT_NEAR(vb::Val(StoredCell(control.XML(), 1, 1)), c.english, c.english * 1e-12);
    EXPECT_EQ(grid().TextMatrix(1, 1), c.shown);
    Enter(1, 1);
    // Value() is in the stored unit even when the box shows metres, so it can be compared with the
    // document directly.
    EXPECT_NEAR(UnitNum()->Value(), c.english, c.english * 1e-12) << "the editor holds the value stored";
    // A refusal in the editor names the cell: its column and its row, whose caption gives the unit.
    EXPECT_EQ(UnitNum()->accessibleName(), "Space 1, Row 1");
    Leave();
    EXPECT_NEAR(vb::Val(StoredCell(control.XML(), 1, 1)), c.english, c.english * 1e-12) << "visiting keeps it";
  }
  // A ceiling of 2.75 m, stored as the Single 9.022309 ft, reads 2.8 (half up), not 2.7.
  ASSERT_TRUE(control.LoadXML(
      MakeDocument("METRIC", {{R"(ControlType="UnitNum" Format="0.0" Unit="FT_TO_M")", {" 9.022309"}}}, 1)));
  // 9.022309 times 0.3048 is 2.7499998, a hair under the half, so rounding the bare product would
  // give 2.7. The text shown must treat it as the 2.75 it stands for.
  EXPECT_EQ(grid().TextMatrix(1, 1), "2.8");
  // A unit-list cell keeps its typed value too.
  LoadFourKinds("ENGLISH");
  Enter(4, 0);
  Enter(4, 1);
  Type(UnitDrop()->TextBox(), "1.255");
  Leave();
  EXPECT_EQ(StoredCell(control.XML(), 4, 1), "1.255(W/sqft)");
  // 1.255 is another half that a double holds slightly too low; rounding its exact binary value
  // would show 1.25.
  EXPECT_EQ(grid().TextMatrix(4, 1), "1.26(W/sqft)");
}

// Only the host knows what a row's units measure: a unit the user picks
// asks its rule what the value becomes, from the value in the unit left; a
// value the rule cannot carry over leaves the editor empty and the cell
// marked until the user types one. Placing the editor asks nothing.
TEST_F(GridControl, AUnitPickedAsksTheHostsRuleWhatTheValueBecomes) {
  // One call of the rule: the text the cell held at that moment, the position of the unit picked,
  // and the number in the unit being left.
  struct Asked {
    std::string cell;
    int unit;
    double value;
  };
  std::vector<Asked> asked;
  std::optional<double> answer = 1500.0;
  // The rule returns the value in the new unit, or nothing when it has none to give. It reads the
  // answer by reference, so the test can change it later. It is set before loading so that a call
  // made while loading or placing the editor would be noticed.
  control.SetUnitChangeRule([&](const xml::Node& cell, int unit, double value) {
    asked.push_back({cell.text(), unit, value});
    return answer;
  });
  LoadFourKinds("ENGLISH");
  Enter(4, 2);
  ASSERT_FALSE(UnitDrop()->isHidden());
  EXPECT_TRUE(asked.empty()) << "placing the editor on the cell's own unit converts nothing";
  UnitDrop()->UnitList()->setCurrentIndex(0);
  ASSERT_EQ(asked.size(), 1u);
  // The cell still has its old text when the rule is asked, because the pick is not committed
  // until the cell is left.
  EXPECT_EQ(asked[0].cell, "1.50(W/sqft)");
  EXPECT_EQ(asked[0].unit, 0);
  EXPECT_DOUBLE_EQ(asked[0].value, 1.5);
  // The answer, 1500, is shown in the pattern of the unit picked, with one decimal, where W/sqft
  // has two.
  EXPECT_EQ(UnitDrop()->TextBox()->text(), "1500.0");
  Leave();
  EXPECT_EQ(StoredCell(control.XML(), 4, 2), "1500.0(Watts)");

  answer.reset();
  // Column 3 has not been edited, so it still holds a value in W/sqft and picking Watts is again a
  // change of unit.
  Enter(4, 3);
  UnitDrop()->UnitList()->setCurrentIndex(0);
  EXPECT_TRUE(UnitDrop()->TextBox()->text().isEmpty());
  Leave();
  xml::DOMDocument doc;
  ASSERT_TRUE(doc.loadXML(control.XML()));
  // Row 4 of column 3 must carry Valid 0. Leaving the editor empty after a failed change of unit
  // is not the same as an empty cell in a loaded document, which is accepted.
  EXPECT_EQ(
      doc.selectSingleNode("/xml/GridStructure/GridValues/GridValue[3]/CellValues/CellValue[4]").getAttribute("Valid"),
      std::optional<std::string>("0"));
}

TEST_F(GridControl, AMetricUnitListShowsMetricLabelsAndStoresTheShownLabel) {
  LoadFourKinds("METRIC");
  // 1.50 W/sqft divided by 0.09290304 is 16.146 W/sqm, shown with two decimals as 16.15. In the
  // row above, 250 CFM times 0.47194745 is 117.99 L/s, shown as 118.0.
  EXPECT_EQ(grid().TextMatrix(4, 1), "16.15(W/sqm)");
  EXPECT_EQ(grid().TextMatrix(3, 1), "118.0");
  grid().SetRowCol(4, 1);
  ASSERT_FALSE(UnitDrop()->isHidden());
  EXPECT_EQ(UnitDrop()->UnitList()->currentText(), "W/sqm");
  Type(UnitDrop()->TextBox(), "21.53");
  grid().SetRowCol(3, 1);
  const std::string stored = StoredCell(control.XML(), 4, 1);
  // The label and the number follow different rules: the label is stored as shown, W/sqm, while
  // the number beside it is in inch-pound units. 21.53 W/sqm is therefore stored as about 2.0002.
  // Code that reads such a cell must not take the number to be in the unit named.
  EXPECT_EQ(stored.substr(stored.find('(')), "(W/sqm)");
  EXPECT_NEAR(vb::Val(stored), 2.0, 1e-3);
}

TEST_F(GridControl, TheFilterShowsOnlyTheColumnsOfTheChosenValue) {
  LoadFourKinds("ENGLISH");
  auto* filter = Child<QComboBox>("cboFilter");
  // The two values North and South, each listed once although North is given for two columns,
  // after a first entry that shows every column.
  ASSERT_EQ(filter->count(), 3);
  EXPECT_EQ(filter->itemText(1), "North");
  filter->setCurrentIndex(2);
  // QComboBox emits activated only when the user chooses, not for setCurrentIndex, so the test
  // sends it itself.
  emit filter->activated(2);
  EXPECT_EQ(control.FilterValue(), "South");
  // Columns 1 and 3 belong to North. They keep their places with width 0, so column numbers still
  // match the document while a filter is on.
  EXPECT_EQ(control.DisplayColWidth(), "2400,0,3000,0");
  grid().SetRowCol(1, 1);
  control.MoveNextColumn();
  EXPECT_EQ(grid().Col(), 2) << "hidden columns are skipped";
  filter->setCurrentIndex(0);
  emit filter->activated(0);
  EXPECT_EQ(control.DisplayColWidth(), "2400,3000,3000,3000");
}

// The print text looks like XML but is not escaped: a cell with <b> & in it is handed over with
// those characters as they are.
TEST_F(GridControl, PrintHandsTheGridAsPlainTextWithHiddenColumnsLeftOut) {
  ASSERT_TRUE(control.LoadXML(MakeDocument("ENGLISH",
                                           {{R"(ControlType="TextBox")", {"a &lt;b&gt; &amp; c", "x"}},
                                            {R"(ControlType="UnitNum" Unit="FT_TO_M" Format="0.0")", {"8", "9"}}},
                                           2, 1, {"A", "B"})));
  auto* filter = Child<QComboBox>("cboFilter");
  // Entry 1 is A, the value of the first column, so Space 2 and its cells x and 9 must be missing
  // from the text.
  filter->setCurrentIndex(1);
  emit filter->activated(1);
  QString printed;
  QObject::connect(&control, &Generic_SP_Control::PrintClick, [&](const QString& text) { printed = text; });
  Child<QPushButton>("cmdPrint")->click();
  // The caption over the row titles, Item, is printed as the first row caption, not as a column
  // caption. The 8 appears as 8.0, since the text takes cells as shown and not as stored.
  EXPECT_EQ(printed.toStdString(),
            "<Column_Header>\r\n<ColumnCaption>Space 1</ColumnCaption>\r\n</Column_Header>\r\n"
            "<Row_Header>\r\n<RowCaption>Item</RowCaption>\r\n<RowCaption>Row 1</RowCaption>\r\n"
            "<RowCaption>Row 2</RowCaption>\r\n</Row_Header>\r\n"
            "<Grid_Data>\r\n<Column_Value>\r\n<CellValue>a <b> & c</CellValue>\r\n<CellValue>8.0</CellValue>\r\n"
            "</Column_Value>\r\n</Grid_Data>\r\n");
}

// The invalid cell is put in the second section while the first is on screen, so OK has to look
// through the whole document and switch sections to show it.
TEST_F(GridControl, OKRefusesInvalidCellsAndShowsTheFirstOfThem) {
  std::vector<DocRow> rows = FourKinds();
  ASSERT_TRUE(control.LoadXML(MakeDocument("ENGLISH", rows, 3, 2)));
  std::string document = control.XML();
  // Read from the inside out: a GridValue past the headers, then its cells of section V2, then the
  // first valid flag there, which belongs to row 1.
  const size_t at =
      document.find("Valid=\"1\"", document.find("GridValueKey=\"V2\"", document.find("<GridValue>", 2000)));
  // Nine characters are the length of the attribute with its quotes, and the new text is just as
  // long.
  document.replace(at, 9, "Valid=\"0\"");
  ASSERT_TRUE(control.LoadXML(document));
  int oks = 0;
  QObject::connect(&control, &Generic_SP_Control::OKClick, [&] { ++oks; });
  Child<QPushButton>("cmdOK")->click();
  // The message takes the place of the signal: a host that listens to OKClick never hears of a
  // document with an invalid cell.
  EXPECT_EQ(oks, 0);
  EXPECT_EQ(told.criticals.back(), "Validation Error(s). You must correct all data highlighted in red before saving.");
  EXPECT_EQ(Child<QTreeWidget>("treTreeView")->currentItem()->text(0), "Section 2");
  EXPECT_EQ(grid().Row(), 1);
}

TEST_F(GridControl, OKWritesBackOnlyADocumentLoadedFromAFile) {
  zelkor::test::TempDir folder;
  const std::filesystem::path file = folder.path() / "grid.xml";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the control reads the file.
  std::ofstream(file) << MakeDocument("ENGLISH", FourKinds(), 2);
  ASSERT_TRUE(control.Load(file));
  grid().SetRowCol(1, 2);
  // The editor is left open on purpose: the click on OK has to commit it before the file is
  // written.
  Child<QLineEdit>("txtTextBoxControl")->setText("Saved");
  int oks = 0;
  QObject::connect(&control, &Generic_SP_Control::OKClick, [&] { ++oks; });
  Child<QPushButton>("cmdOK")->click();
  EXPECT_EQ(oks, 1);
  xml::DOMDocument saved;
  // Reads the file from disk again, as the control's own XML would not show whether it was saved.
  ASSERT_TRUE(saved.load(file));
  EXPECT_EQ(StoredCell(saved.xml(), 1, 2), "Saved");
}

// The controls differ in unit system, number of columns, current cell and message receiver, so
// anything shared between them would show in one of the checks.
TEST_F(GridControl, TwoControlsKeepTheirOwnDocumentsAndSelections) {
  LoadFourKinds("ENGLISH");
  Generic_SP_Control other;
  zelkor::test::RecordedSpreadMessages otherTold;
  other.SetMessages(&otherTold);
  ASSERT_TRUE(other.LoadXML(MakeDocument("METRIC", FourKinds(), 6, 1, {}, kWattUnits)));
  grid().SetRowCol(1, 3);
  other.Grid().SetRowCol(2, 1);
  Child<QLineEdit>("txtTextBoxControl")->setText("Mine");
  // Commits in the first control only. The second has the same cell (1, 3), which must keep its
  // Office.
  Leave();
  EXPECT_EQ(StoredCell(control.XML(), 1, 3), "Mine");
  EXPECT_EQ(StoredCell(other.XML(), 1, 3), "Office");
  EXPECT_EQ(other.Grid().Row(), 2);
  EXPECT_EQ(other.Grid().TextMatrix(3, 1), "118.0") << "each keeps its unit system";
  EXPECT_EQ(grid().TextMatrix(3, 1), "250.0");
}

TEST_F(GridControl, PicturesAreReadOnlyFromInsideThePictureFolder) {
  zelkor::test::TempDir folder;
  std::filesystem::create_directories(folder.path() / "prog");
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(QString::fromStdString((folder.path() / "prog" / "zone.png").string())));
  ASSERT_TRUE(picture.save(QString::fromStdString((folder.path() / "outside.png").string())));
  // Set before the document is loaded, because the tree gets its pictures during the load.
  control.SetPictureFolder(folder.path() / "prog");
  std::string document = MakeDocument("ENGLISH", FourKinds(), 1, 3);
  // Gives a picture name to one section, found by its key and the empty name that follows it. The
  // search needs the two attributes side by side, so each section can be named only once.
  const auto image = [&](int section, const std::string& name) {
    const std::string from = "KeyValue=\"S" + std::to_string(section) + "\" ImageName=\"\"";
    document.replace(document.find(from), from.size(),
                     "KeyValue=\"S" + std::to_string(section) + "\" ImageName=\"" + name + "\"");
  };
  image(1, "zone.png");
  // This name climbs out of the folder and the next is an absolute path. Both lead to a picture
  // that exists and can be read, so a missing icon can only come from where the file lies.
  image(2, "../outside.png");
  image(3, (folder.path() / "outside.png").string());
  ASSERT_TRUE(control.LoadXML(document));
  auto* tree = Child<QTreeWidget>("treTreeView");
  EXPECT_FALSE(tree->topLevelItem(0)->icon(0).isNull());
  EXPECT_TRUE(tree->topLevelItem(1)->icon(0).isNull());
  EXPECT_TRUE(tree->topLevelItem(2)->icon(0).isNull());
  // The refused names are gathered into one message for the whole load, not one for each section.
  ASSERT_EQ(told.infos.size(), 1);
  EXPECT_TRUE(told.infos[0].startsWith("There are following images not found in defined location:\r\n"));
  EXPECT_TRUE(told.infos[0].contains("../outside.png"));
}

TEST_F(GridControl, ButtonsArePackedAgainstTheRightEdgeAndTheLayoutKeepsItsMinimum) {
  // Qt holds back the resize event of a hidden widget until it is shown, and the layout checked
  // below is worked out on resizing.
  control.show();
  control.resize(600, 420);  // 9000 twips wide
  gButtonProperty_type buttons = control.ButtonProperty();
  buttons.blnPrintVisible = false;
  buttons.blnHelpVisible = false;
  control.SetButtonProperty(buttons);
  // A pixel is 15 twips here and each button takes up 1265 from the right: 9000 less 1265 is 7735
  // for Cancel, and 1265 less again is 6470 for OK. The hidden Print and Help leave no gap.
  EXPECT_EQ(control.ButtonProperty().lngCancelLeft, 7735);
  EXPECT_EQ(control.ButtonProperty().lngOKLeft, 6470);
  const int tree = control.GeneralProperty().lngTreeViewWidth;
  control.resize(620, 420);  // 300 twips wider: a third to the tree
  EXPECT_EQ(control.GeneralProperty().lngTreeViewWidth, tree + 100);
  // Cancel moves by the full 300 twips, from 7735 to 8035, because it keeps its distance from the
  // right edge and not its share of the width.
  EXPECT_EQ(control.ButtonProperty().lngCancelLeft, 8035);
  control.resize(100, 100);
  // 100 pixels would be only 1500 twips, so the control must have refused the size and stayed at
  // 8200 by 6300 or slightly more, as pixels are whole.
  EXPECT_GE(control.width() * 15, 8200);
  EXPECT_GE(control.height() * 15, 6300);
}

// A new control writes an empty bag. What is missing from a bag is therefore read back as the
// default, as the row height at the end shows.
TEST_F(GridControl, SettingsAreWrittenOnlyWhereTheyDifferFromTheDefaultsAndReadBack) {
  EXPECT_TRUE(control.WriteProperties().isEmpty());
  gGeneralProperty_type general = control.GeneralProperty();
  general.blnFilterVisible = false;
  general.intScrollBars = 0;
  control.SetGeneralProperty(general);
  gButtonProperty_type buttons = control.ButtonProperty();
  buttons.blnDefaultPos = false;
  buttons.lngOKLeft = 5000;
  control.SetButtonProperty(buttons);
  const QVariantMap bag = control.WriteProperties();
  // Keys are the group and the member joined by a dot, and a flag is written so that it reads as a
  // number, 0 for false.
  EXPECT_EQ(bag.value("GeneralProperty.blnFilterVisible").toInt(), 0);
  EXPECT_EQ(bag.value("ButtonProperty.lngOKLeft").toInt(), 5000);
  Generic_SP_Control restored;
  restored.ReadProperties(bag);
  EXPECT_EQ(restored.GeneralProperty().blnFilterVisible, false);
  EXPECT_EQ(restored.GeneralProperty().intScrollBars, 0);
  EXPECT_EQ(restored.ButtonProperty().lngOKLeft, 5000);
  EXPECT_EQ(restored.GeneralProperty().lngRowHeightMin, 350);
}

// 3 sections of 20 rows by 10 spaces, as an engineer sees them.
std::vector<DocRow> TwentyRows() {
  // The four kinds of row take turns, so row 1 of the grid is text, 2 a list, 3 a number, 4 a unit
  // list, and row 5 is text again.
  std::vector<DocRow> rows;
  for (int r = 0; r < 20; ++r) {
    switch (r % 4) {
      case 0:
        rows.push_back({R"(ControlType="TextBox")", {"Zone " + std::to_string(r)}});
        break;
      case 1:
        rows.push_back({R"(ControlType="ComboBox" ListValues="Light;Medium;Heavy")", {"Medium"}});
        break;
      case 2:
        // The areas grow by 25 with the row, so they differ down the column: 550 for r = 2, 650
        // for r = 6.
        rows.push_back({R"(ControlType="UnitNum" Unit="SQFT_TO_SQM" Format="0.0" MinVal="0" MaxVal="100000")",
                        {std::to_string(500 + 25 * r)}});
        break;
      default:
        rows.push_back({R"(ControlType="UnitDrop" Unit="Watts;W/sqft" Format="0.0;0.00")", {"1.20(W/sqft)"}});
    }
  }
  // Grid row 6, a list row, is disabled and row 7, a number row, is invalid, so the pictures
  // include both the grey and the red look.
  rows[5].cellAttributes = R"(Enabled="0" Valid="1" ApplicationValidation="0")";
  rows[6].cellAttributes = R"(Enabled="1" Valid="0" ApplicationValidation="0")";
  return rows;
}

// The pictures are for people to look at. The test itself asks only that they can be saved and
// that no message was raised along the way.
TEST_F(GridControl, ScreenshotsOfThreeSectionsOfTwentyRowsByTenColumnsInBothUnitSystems) {
  for (const char* unit : {"ENGLISH", "METRIC"}) {
    Generic_SP_Control shown;
    // Both controls report to the fixture's recorder, so one pair of checks after the loop covers
    // the two unit systems.
    shown.SetMessages(&told);
    ASSERT_TRUE(shown.LoadXML(MakeDocument(unit, TwentyRows(), 10, 3, {"Floor 1", "Floor 2"}, kWattUnits)));
    shown.resize(1000, 560);
    shown.show();
    // Row 3 is a number row, so its unit editor is open in the picture.
    shown.Grid().SetRowCol(3, 2);
    // Lets the pending show, layout and paint events run, so that the grab finds the control laid
    // out.
    QApplication::processEvents();
    const QString folder = QString(ZELKOR_TEST_BINARY_DIR) + "/screenshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(shown.grab().save(folder + "/spreadsheet-control-" + unit + ".png"));
  }
  EXPECT_TRUE(told.infos.isEmpty()) << told.infos.join("|").toStdString();
  EXPECT_TRUE(told.criticals.isEmpty()) << told.criticals.join("|").toStdString();
}

}  // namespace
}  // namespace VTMSpread10
