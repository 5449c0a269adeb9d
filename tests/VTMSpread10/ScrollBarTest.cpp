// The margined scroll bars: one step of the grid per change of the bar,
// and the bar in step with the grid however the grid was moved.
#include <QScrollBar>

#include "GridFixture.h"
#include "VTMSpread10/ScrollBars.h"

namespace VTMSpread10 {
namespace {

using zelkor::test::DocRow;
using zelkor::test::MakeDocument;

// A grid with one fixed column of 900 twips and ten of 1200, four of which
// fill its 5700 twips exactly.
class MarginedBars : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { zelkor::test::FormApplication(); }
  // The grid and both bars take the host as their parent, and the bars also keep to this one grid,
  // so the order of the members below matters.
  MarginedBars() : grid(&host), bar(grid, &host), column(grid, &host) {
    grid.SetCols(11);
    grid.SetRows(2);
    grid.SetColWidth(0, 900);
    for (int c = 1; c <= 10; ++c) grid.SetColWidth(c, 1200);
    // At 15 twips to a pixel, 380 pixels are 5700 twips: 900 for the fixed column and 4 × 1200 for
    // the others.
    grid.setGeometry(0, 0, 380, 200);
    bar.setGeometry(0, 200, 380, 20);
    column.setGeometry(380, 0, 20, 200);
  }

  // Declared first because members are built in this order and destroyed in reverse: each child
  // leaves its parent before the parent goes.
  QWidget host;
  FlexGrid grid;
  ctlHorizontalScroll bar;
  ctlVerticalScroll column;
};

// At the first column the maximum is 6, the ten columns less the four in view. At the far end the
// maximum and the value are both 7, the number of the left column itself.
TEST_F(MarginedBars, CountsTheHiddenColumnsAtEitherEnd) {
  EXPECT_TRUE(bar.RefresHScrollBar());
  EXPECT_EQ(bar.Bar()->value(), 0);
  EXPECT_EQ(bar.Bar()->maximum(), 6);
  EXPECT_EQ(bar.LeftMargin(), 890);
  grid.SetLeftCol(99);
  EXPECT_EQ(grid.LeftCol(), 7) << "the last four columns fill the grid";
  bar.RefresHScrollBar();
  EXPECT_EQ(bar.Bar()->maximum(), 7);
  EXPECT_EQ(bar.Bar()->value(), 7);
}

// A page step counts as a single step too. Of the three steps back from column 3, two reach column
// 1 and the third finds nothing to move.
TEST_F(MarginedBars, EveryChangeOfTheBarMovesTheGridOneColumn) {
  bar.RefresHScrollBar();
  bar.Bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(grid.LeftCol(), 2);
  EXPECT_EQ(bar.Bar()->value(), 1);
  bar.Bar()->triggerAction(QAbstractSlider::SliderPageStepAdd);  // a click in the track
  EXPECT_EQ(grid.LeftCol(), 3);
  EXPECT_EQ(bar.Bar()->value(), 2);
  bar.Bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  bar.Bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  bar.Bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(grid.LeftCol(), 1) << "the left arrow at the first column leaves the grid";
  EXPECT_EQ(bar.Bar()->value(), 0);
}

TEST_F(MarginedBars, AGridThatFitsNeedsNoScrollingAndOneWithNoColumnsIsLeftAlone) {
  // The fixed column and two others take 900 + 2400 = 3300 of the 5700 twips.
  grid.SetCols(3);
  EXPECT_FALSE(bar.RefresHScrollBar()) << "two columns leave far more than 300 twips";
  grid.SetCols(6);
  grid.SetColWidth(5, 1000);  // the last column ends 100 twips short of the edge
  grid.setGeometry(0, 0, 400, 200);
  EXPECT_TRUE(bar.RefresHScrollBar());
  grid.SetCols(0);
  // A refresh normally sets this margin from the fixed column; with no columns it must leave the
  // 1234 standing.
  bar.SetLeftMargin(1234);
  EXPECT_FALSE(bar.RefresHScrollBar());
  EXPECT_EQ(bar.LeftMargin(), 1234);
}

// The bar gets what the margins leave: 5010 − 1000 − 275 = 3735 twips.
TEST_F(MarginedBars, MarginsPlaceTheBar) {
  bar.setGeometry(0, 200, 334, 20);  // 5010 twips
  bar.SetRightMargin(275);
  bar.SetLeftMargin(1000);
  EXPECT_EQ(bar.BarLeft(), 1000);
  EXPECT_EQ(bar.BarWidth(), 5010 - 1275);
  EXPECT_EQ(bar.InsideWidth(), 1040);
}

class BarsInTheControl : public zelkor::test::GridTest {};

TEST_F(BarsInTheControl, StayInStepWithKeyboardNavigation) {
  std::vector<DocRow> rows(20, DocRow{R"(ControlType="TextBox")", {"x"}});
  ASSERT_TRUE(control.LoadXML(MakeDocument("ENGLISH", rows, 10)));
  control.show();
  auto* down = control.findChild<ctlVerticalScroll*>("vscGrid");
  auto* across = control.findChild<ctlHorizontalScroll*>("hscGrid");
  grid().SetRowCol(1, 1);
  // The code 13 moves down one row and 9 across one column, so 19 moves from row 1 end in row 20,
  // and nine moves from column 1 in column 10.
  for (int i = 0; i < 19; ++i) control.MoveNextCell(13);
  EXPECT_EQ(grid().Row(), 20);
  EXPECT_GT(grid().TopRow(), 1);
  EXPECT_EQ(down->Bar()->value(), down->Bar()->maximum()) << "at the end the bar stands at its end";
  EXPECT_EQ(down->Bar()->maximum(), grid().TopRow());
  const int top = grid().TopRow();
  down->Bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(grid().TopRow(), top - 1);
  // One step of the grid lowers the bar by two here. Elsewhere the bar stands at the top row less
  // one, but at the end it stands at its maximum, which equals the top row.
  EXPECT_EQ(down->Bar()->value(), top - 2);
  for (int i = 0; i < 9; ++i) control.MoveNextCell(9);
  EXPECT_EQ(grid().Col(), 10);
  EXPECT_EQ(across->Bar()->value(), across->Bar()->maximum());
  EXPECT_EQ(across->Bar()->maximum(), grid().LeftCol());
  const int left = grid().LeftCol();
  across->Bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(grid().LeftCol(), left - 1);
  EXPECT_EQ(across->Bar()->value(), left - 2);
  for (int i = 0; i < 9; ++i) control.MovePreviousCell(9);
  EXPECT_EQ(grid().Col(), 1);
  EXPECT_EQ(grid().LeftCol(), 1);
  EXPECT_EQ(across->Bar()->value(), 0);
}

}  // namespace
}  // namespace VTMSpread10
