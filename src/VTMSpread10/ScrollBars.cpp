/*
 * Keeps a scroll bar and a grid in step along one axis, with the grid's position as the master and
 * the bar's range and value worked out from it. MarginedScrollBar::Changed holds the procedure and
 * reaches the grid through virtual methods that the derived classes map to columns or rows. It
 * runs when the inner bar's value changes or a refresh asks for it. userScroll_ tells it whether
 * to move the grid first, and busy_ stops the bar's own updates from starting it again.
 */
#include "VTMSpread10/ScrollBars.h"

#include <QEvent>
#include <QFrame>
#include <QScrollBar>
#include <exception>

#include "VTMSpread10/FlexGrid.h"
#include "VTMSpread10/SpreadMessages.h"

namespace VTMSpread10 {
namespace {

constexpr int Px(int twips) { return twips / FlexGrid::kTwipsPerPixel; }

// Clears a flag on every way out of a scope, errors included, so that a bar
// whose handler failed once keeps working.
class BusyMark {
 public:
  explicit BusyMark(bool& flag) : flag_(flag) { flag_ = true; }
  // Writes false rather than the earlier value, so two marks on one flag must not nest; Changed
  // returns early while the flag is set.
  ~BusyMark() { flag_ = false; }
  BusyMark(const BusyMark&) = delete;
  BusyMark& operator=(const BusyMark&) = delete;

 private:
  bool& flag_;
};

}  // namespace

MarginedScrollBar::MarginedScrollBar(FlexGrid& grid, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), grid_(grid) {
  bar_ = new QScrollBar(orientation, this);
  bar_->setObjectName(orientation == Qt::Horizontal ? "hsbGridHScrollBar" : "vsbGrid");
  bar_->setRange(0, 0);
  bar_->setSingleStep(1);
  bar_->setPageStep(1);
  bar_->setFocusPolicy(Qt::ClickFocus);
  bar_->installEventFilter(this);
  connect(bar_, &QScrollBar::valueChanged, this, [this] { Changed(); });
}

bool MarginedScrollBar::ScrollEnabled() const { return bar_->isEnabled(); }
void MarginedScrollBar::SetScrollEnabled(bool enabled) { bar_->setEnabled(enabled); }

int MarginedScrollBar::WidthTwips() const { return width() * FlexGrid::kTwipsPerPixel; }
int MarginedScrollBar::HeightTwips() const { return height() * FlexGrid::kTwipsPerPixel; }

void MarginedScrollBar::Fail(const QString& number) const {
  if (messages_) messages_->Critical(FailureText() + number);
}

bool MarginedScrollBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == bar_ && event->type() == QEvent::FocusIn) emit GotFocus();
  return QWidget::eventFilter(watched, event);
}

void MarginedScrollBar::Changed() {
  if (busy_) {  // a change this handler made itself
    userScroll_ = true;
    return;
  }
  try {
    const BusyMark mark(busy_);
    const int n = Count();
    const int f = Fixed();
    if (userScroll_) {
      // Just the direction counts: a drag from 2 to 7 moves the grid one place forward. An
      // unchanged value counts as backward, which is how a refresh with user true steps back.
      if (bar_->value() > oldValue_) {
        if (First() + 1 < n) SetFirst(First() + 1);
      } else if (First() > f) {
        SetFirst(First() - 1);
      }
    }
    bar_->setMinimum(0);
    bar_->setMaximum(0);
    bar_->setValue(0);
    int hidden = 0;
    int first = 0;
    bool firstFound = false;
    // With n = 10, f = 1 and indexes 4 to 7 in view, 1, 2, 3, 8 and 9 are hidden: the maximum
    // becomes 5 and the value 4 - 1 = 3.
    for (int i = f; i < n; ++i) {
      if (!IsVisible(i)) {
        ++hidden;
      } else if (!firstFound) {
        first = i - f;
        firstFound = true;
      }
    }
    bar_->setMaximum(hidden);
    bar_->setValue(first <= hidden ? first : hidden);
    // With the last index in view, a trial step shows whether the grid can still move. For n = 10,
    // f = 1 and 7 to 9 in view, hidden goes from 6 to 7; if the grid stays put the bar stands at 7
    // of 7, otherwise at 6 of 7 with one step left.
    if (n > 0 && IsVisible(n - 1)) {
      ++hidden;
      const int before = First();
      if (before + 1 < n) SetFirst(before + 1);
      if (First() == before) {
        bar_->setMaximum(hidden);
        bar_->setValue(hidden);
      } else {
        SetFirst(First() - 1);  // the trial step is undone
      }
    } else if (First() == f) {
      // At the first scrollable position the bar stands at 0, even if that position is itself not
      // visible and the loop gave a larger value.
      bar_->setValue(0);
    }
    bar_->setMaximum(hidden);
  } catch (const std::exception&) {
    Fail(ChangeFailure());
  }
  // Taken after the bar has been set, also after a failure, so the next change is compared with
  // the value the user starts from. A false userScroll_ lasts for this one pass.
  oldValue_ = bar_->value();
  bar_->update();
  userScroll_ = true;
}

// Value and maximum are both 1 when nothing is hidden, the last index is in view and the trial
// step did not move the grid, so there is nothing to scroll.
bool MarginedScrollBar::NeedsScrolling() const {
  return !((bar_->value() == 1 && bar_->maximum() == 1) || bar_->maximum() < 1);
}

// --- horizontal ---

ctlHorizontalScroll::ctlHorizontalScroll(FlexGrid& grid, QWidget* parent)
    : MarginedScrollBar(grid, Qt::Horizontal, parent) {
  setObjectName("hscGrid");
  inside_ = new QFrame(this);
  inside_->setObjectName("fraInside");
  inside_->setFrameShape(QFrame::NoFrame);
  inside_->setAutoFillBackground(true);
  inside_->lower();
  Layout();
}

int ctlHorizontalScroll::Count() const { return grid_.Cols(); }
int ctlHorizontalScroll::Fixed() const { return grid_.FixedCols(); }
int ctlHorizontalScroll::First() const { return grid_.LeftCol(); }
void ctlHorizontalScroll::SetFirst(int position) { grid_.SetLeftCol(position); }
bool ctlHorizontalScroll::IsVisible(int index) const { return grid_.ColIsVisible(index); }

void ctlHorizontalScroll::resizeEvent(QResizeEvent*) { Layout(); }

void ctlHorizontalScroll::Layout() {
  insideWidth_ = leftMargin_ + 50;
  PlaceBar();
}

void ctlHorizontalScroll::PlaceBar() {
  barLeft_ = leftMargin_;
  barWidth_ = std::max(WidthTwips() - leftMargin_ - rightMargin_, 0);
  bar_->setGeometry(Px(barLeft_), 0, Px(barWidth_), std::max(height() - 2, 1));
  inside_->setGeometry(0, 0, Px(insideWidth_), height());
}

void ctlHorizontalScroll::SetLeftMargin(int twips) {
  leftMargin_ = twips;
  insideWidth_ = twips + 40;  // the next layout makes it 50
  PlaceBar();
}

void ctlHorizontalScroll::SetRightMargin(int twips) {
  rightMargin_ = twips;
  PlaceBar();
}

bool ctlHorizontalScroll::RefresHScrollBar(bool user) {
  if (grid_.Cols() <= 0) return false;
  bool result = false;
  try {
    SetLeftMargin(grid_.ColWidth(0) - 10);
    userScroll_ = user;
    Changed();
    if (!NeedsScrolling()) return false;
    result = true;
    // When the first and last columns that have a width are both in view, measuring replaces the
    // bar's count. In a grid 6000 twips wide the limit is 5700: a last column ending at 5600 needs
    // no scrolling, one ending at 5800 does.
    int first = 1;
    while (first < grid_.Cols() && grid_.ColWidth(first) <= 0) ++first;
    if (first < grid_.Cols() && grid_.ColIsVisible(first)) {
      int last = grid_.Cols() - 1;
      while (last >= 1 && grid_.ColWidth(last) <= 0) --last;
      if (last > 0 && grid_.ColIsVisible(last))
        result = grid_.WidthTwips() - 300 < grid_.ColPos(last) + grid_.ColWidth(last);
    }
  } catch (const std::exception&) {
    Fail("5002");
  }
  return result;
}

// --- vertical ---

ctlVerticalScroll::ctlVerticalScroll(FlexGrid& grid, QWidget* parent) : MarginedScrollBar(grid, Qt::Vertical, parent) {
  setObjectName("vscGrid");
}

int ctlVerticalScroll::Count() const { return grid_.Rows(); }
int ctlVerticalScroll::Fixed() const { return grid_.FixedRows(); }
int ctlVerticalScroll::First() const { return grid_.TopRow(); }
void ctlVerticalScroll::SetFirst(int position) { grid_.SetTopRow(position); }
bool ctlVerticalScroll::IsVisible(int index) const { return grid_.RowIsVisible(index); }

void ctlVerticalScroll::resizeEvent(QResizeEvent*) { PlaceBar(); }

void ctlVerticalScroll::PlaceBar() {
  barTop_ = topMargin_;
  barHeight_ = std::max(HeightTwips() - topMargin_ - bottomMargin_, 0);
  bar_->setGeometry(0, Px(barTop_), width(), Px(barHeight_));
}

void ctlVerticalScroll::SetTopMargin(int twips) {
  topMargin_ = twips;
  PlaceBar();
}

void ctlVerticalScroll::SetBottomMargin(int twips) {
  bottomMargin_ = twips;
  PlaceBar();
}

bool ctlVerticalScroll::RefresVScrollBar(bool user) {
  if (grid_.Rows() <= 0) return false;
  bool result = false;
  try {
    userScroll_ = user;
    SetTopMargin(grid_.RowHeight(0) - 10);
    Changed();
    if (!NeedsScrolling()) return false;
    result = true;
    const int last = grid_.Rows() - 1;
    // The same measurement as for columns, but rows 1 and last are taken as they are, without
    // skipping rows of zero height.
    if (grid_.RowIsVisible(1) && grid_.RowIsVisible(last))
      result = grid_.HeightTwips() - 300 < grid_.RowPos(last) + grid_.RowHeight(last);
  } catch (const std::exception&) {
    Fail("6002");
  }
  return result;
}

}  // namespace VTMSpread10
