/*
 * Holds a table of text cells, works out where its columns and rows lie in twips, and converts to
 * pixels only for painting and mouse input. The lengths of the width and height vectors are the
 * grid's shape, and changes to shape or sizes run Clamp, which pulls the current cell and scroll
 * position back into range. ColPos and RowPos serve painting, hit testing and visibility alike.
 * Mouse and keys move the current cell through SetRowCol, whose signals tell an owner which cell
 * is left and entered.
 */
#include "VTMSpread10/FlexGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace VTMSpread10 {
namespace {

constexpr int Px(int twips) { return twips / FlexGrid::kTwipsPerPixel; }
constexpr int Twips(int pixels) { return pixels * FlexGrid::kTwipsPerPixel; }
const QColor kFixedBack(0xE0, 0xE0, 0xE0);
const QColor kLines(0xA0, 0xA0, 0xA0);

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // Qt does not clear the background of an opaque widget, so paintEvent must cover the whole
  // rectangle itself, as its first fillRect does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  QFont font("Arial");
  font.setPointSize(9);
  setFont(font);
}

FlexGrid::Cell& FlexGrid::At(int row, int col) {
  return const_cast<Cell&>(static_cast<const FlexGrid*>(this)->At(row, col));
}

// A position outside the grid yields one shared blank cell, so readers get empty text and default
// colours. That cell is a const static, so code that writes must test the range before it calls
// At.
const FlexGrid::Cell& FlexGrid::At(int row, int col) const {
  static const Cell kNone;
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return kNone;
  return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

// Cells that stay keep their content. The vectors are resized before Clamp because it reads the
// counts and sizes from them.
void FlexGrid::Resize(int rows, int cols) {
  rows = std::max(rows, 0);
  cols = std::max(cols, 0);
  colWidths_.resize(static_cast<size_t>(cols), kDefaultColWidth);
  rowHeights_.resize(static_cast<size_t>(rows), kDefaultRowHeight);
  cells_.resize(static_cast<size_t>(rows));
  for (auto& line : cells_) line.resize(static_cast<size_t>(cols));
  Clamp();
  update();
}

void FlexGrid::SetCols(int cols) { Resize(Rows(), cols); }
void FlexGrid::SetRows(int rows) { Resize(rows, Cols()); }

void FlexGrid::SetFixedCols(int fixed) {
  // Not capped at the number of columns: an empty grid may still have one fixed column, so loops
  // over fixed columns stop at the smaller count.
  fixedCols_ = std::max(fixed, 0);
  Clamp();
  update();
}

void FlexGrid::SetFixedRows(int fixed) {
  fixedRows_ = std::max(fixed, 0);
  Clamp();
  update();
}

// Keeps the current cell and the scroll position inside the grid after its
// shape changed; no events, as a shape change is no move of the user's.
void FlexGrid::Clamp() {
  // With 5 rows and 1 fixed the range is 1 to 4; with no rows it is -1 to 0, and the later max
  // turns -1 into 0. The min keeps the lower bound from passing the upper one, which std::clamp
  // does not allow.
  row_ = std::clamp(row_, std::min(fixedRows_, Rows() - 1), std::max(Rows() - 1, 0));
  col_ = std::clamp(col_, std::min(fixedCols_, Cols() - 1), std::max(Cols() - 1, 0));
  row_ = std::max(row_, 0);
  col_ = std::max(col_, 0);
  // Without scrollable columns this gives fixedCols_, which can lie past the last column, so loops
  // from leftCol_ must also test Cols().
  leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(MaxLeftCol(), fixedCols_));
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(MaxTopRow(), fixedRows_));
}

int FlexGrid::ColWidth(int col) const {
  if (col < 0 || col >= Cols()) return 0;
  return colWidths_[static_cast<size_t>(col)];
}

void FlexGrid::SetColWidth(int col, int twips) {
  if (col < 0 || col >= Cols()) return;
  colWidths_[static_cast<size_t>(col)] = std::max(twips, 0);
  Clamp();
  update();
}

int FlexGrid::RowHeight(int row) const {
  if (row < 0 || row >= Rows()) return 0;
  // The minimum is applied on reading and not stored, so lowering it later brings the rows' own
  // heights back.
  return std::max(rowHeights_[static_cast<size_t>(row)], rowHeightMin_);
}

void FlexGrid::SetRowHeight(int row, int twips) {
  if (row < 0 || row >= Rows()) return;
  rowHeights_[static_cast<size_t>(row)] = std::max(twips, 0);
  Clamp();
  update();
}

void FlexGrid::SetRowHeightMin(int twips) {
  rowHeightMin_ = std::max(twips, 0);
  Clamp();
  update();
}

QString FlexGrid::TextMatrix(int row, int col) const { return QString::fromStdString(At(row, col).text); }

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
  At(row, col).text = text.toStdString();
  update();
}

QColor FlexGrid::CellForeColor(int row, int col) const { return QColor::fromRgba(At(row, col).fore); }
void FlexGrid::SetCellForeColor(int row, int col, const QColor& color) {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
  At(row, col).fore = color.rgba();
  update();
}

QColor FlexGrid::CellBackColor(int row, int col) const { return QColor::fromRgba(At(row, col).back); }
void FlexGrid::SetCellBackColor(int row, int col, const QColor& color) {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
  At(row, col).back = color.rgba();
  update();
}

Qt::Alignment FlexGrid::CellAlignment(int row, int col) const { return At(row, col).alignment; }
void FlexGrid::SetCellAlignment(int row, int col, Qt::Alignment alignment) {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
  At(row, col).alignment = alignment;
  update();
}

void FlexGrid::SetRowCol(int row, int col) {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
  if (row == row_ && col == col_) return;
  // LeaveCell goes out while row_ and col_ still name the old cell, so a slot can store an edit
  // there.
  emit LeaveCell();
  row_ = row;
  col_ = col;
  update();
  emit EnterCell();
  emit RowColChange();
}

int FlexGrid::FixedWidth() const {
  int width = 0;
  for (int c = 0; c < std::min(fixedCols_, Cols()); ++c) width += ColWidth(c);
  return width;
}

int FlexGrid::FixedHeight() const {
  int height = 0;
  for (int r = 0; r < std::min(fixedRows_, Rows()); ++r) height += RowHeight(r);
  return height;
}

// Adds widths from the last column backwards while they fit beside the fixed ones. With room for
// 3000 twips and ten columns of 1200, columns 9 and 8 fit (2400) and 7 does not, so the result is
// 8. A last column wider than the room still gives its own index and stays reachable.
int FlexGrid::MaxLeftCol() const {
  const int room = WidthTwips() - FixedWidth();
  int sum = 0;
  int first = Cols() - 1;
  for (int c = Cols() - 1; c >= fixedCols_; --c) {
    sum += ColWidth(c);
    if (sum > room) break;
    first = c;
  }
  return first;
}

int FlexGrid::MaxTopRow() const {
  const int room = HeightTwips() - FixedHeight();
  int sum = 0;
  int first = Rows() - 1;
  for (int r = Rows() - 1; r >= fixedRows_; --r) {
    sum += RowHeight(r);
    if (sum > room) break;
    first = r;
  }
  return first;
}

void FlexGrid::SetLeftCol(int col) {
  const int clamped = std::clamp(col, fixedCols_, std::max(MaxLeftCol(), fixedCols_));
  if (clamped == leftCol_) return;
  leftCol_ = clamped;
  update();
  emit Scroll();
}

void FlexGrid::SetTopRow(int row) {
  const int clamped = std::clamp(row, fixedRows_, std::max(MaxTopRow(), fixedRows_));
  if (clamped == topRow_) return;
  topRow_ = clamped;
  update();
  emit Scroll();
}

// Scrollable columns are measured from leftCol_, which sits right after the fixed ones. With all
// widths 1200, one fixed column and leftCol_ 3, column 2 is at 0, under the fixed one, and column
// 1 at -1200.
int FlexGrid::ColPos(int col) const {
  if (col < fixedCols_) {
    int x = 0;
    for (int c = 0; c < col; ++c) x += ColWidth(c);
    return x;
  }
  int x = FixedWidth();
  if (col >= leftCol_) {
    for (int c = leftCol_; c < col; ++c) x += ColWidth(c);
  } else {
    for (int c = col; c < leftCol_; ++c) x -= ColWidth(c);
  }
  return x;
}

int FlexGrid::RowPos(int row) const {
  if (row < fixedRows_) {
    int y = 0;
    for (int r = 0; r < row; ++r) y += RowHeight(r);
    return y;
  }
  int y = FixedHeight();
  if (row >= topRow_) {
    for (int r = topRow_; r < row; ++r) y += RowHeight(r);
  } else {
    for (int r = row; r < topRow_; ++r) y -= RowHeight(r);
  }
  return y;
}

bool FlexGrid::ColIsVisible(int col) const {
  if (col < 0 || col >= Cols()) return false;
  if (col < fixedCols_) return true;
  // A column scrolled off to the left also passes the width test, so the leftCol_ test is needed
  // to rule it out.
  return col >= leftCol_ && ColPos(col) < WidthTwips();
}

bool FlexGrid::RowIsVisible(int row) const {
  if (row < 0 || row >= Rows()) return false;
  if (row < fixedRows_) return true;
  return row >= topRow_ && RowPos(row) < HeightTwips();
}

int FlexGrid::ColAt(int x) const {
  for (int c = 0; c < Cols(); ++c) {
    if (!ColIsVisible(c) || ColWidth(c) == 0) continue;
    const int left = ColPos(c);
    if (x >= left && x < left + ColWidth(c)) return c;
  }
  return -1;
}

int FlexGrid::RowAt(int y) const {
  for (int r = 0; r < Rows(); ++r) {
    if (!RowIsVisible(r)) continue;
    const int top = RowPos(r);
    if (y >= top && y < top + RowHeight(r)) return r;
  }
  return -1;
}

void FlexGrid::ShowCell(int row, int col) {
  if (col >= fixedCols_) {
    if (col < leftCol_) SetLeftCol(col);
    // Scrolls one column at a time until the right edge fits. It stops once the column is the
    // first one shown, as one wider than the grid never fits, and at MaxLeftCol, where SetLeftCol
    // would no longer move and the loop would not end.
    while (leftCol_ < col && ColPos(col) + ColWidth(col) > WidthTwips() && leftCol_ < MaxLeftCol())
      SetLeftCol(leftCol_ + 1);
  }
  if (row >= fixedRows_) {
    if (row < topRow_) SetTopRow(row);
    while (topRow_ < row && RowPos(row) + RowHeight(row) > HeightTwips() && topRow_ < MaxTopRow())
      SetTopRow(topRow_ + 1);
  }
}

void FlexGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window).darker(105));
  const auto paintCell = [&](int r, int c) {
    const QRect box(Px(ColPos(c)), Px(RowPos(r)), Px(ColWidth(c)), Px(RowHeight(r)));
    if (box.width() <= 0 || box.height() <= 0) return;
    const bool fixed = r < fixedRows_ || c < fixedCols_;
    const Cell& cell = At(r, c);
    painter.fillRect(box, fixed ? kFixedBack : QColor::fromRgba(cell.back));
    painter.setPen(kLines);
    painter.drawLine(box.topRight(), box.bottomRight());
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.setPen(isEnabled() ? QColor::fromRgba(cell.fore) : QColor(128, 128, 128));
    const QRect inner = box.adjusted(3, 2, -3, -2);
    const QFontMetrics metrics(font());
    const QString text = QString::fromStdString(cell.text);
    if (metrics.horizontalAdvance(text) <= inner.width()) {
      painter.drawText(inner, static_cast<int>(cell.alignment), text);
    } else {  // a text too long shows its beginning, never a number cut at the front
      const int vertical = static_cast<int>(cell.alignment & Qt::AlignVertical_Mask);
      painter.drawText(inner, Qt::AlignLeft | vertical, metrics.elidedText(text, Qt::ElideRight, inner.width()));
    }
    if (!fixed && r == row_ && c == col_ && hasFocus()) {
      painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
      painter.drawRect(box.adjusted(1, 1, -2, -2));
    }
  };
  const auto columns = [&](auto each) {
    for (int c = 0; c < std::min(fixedCols_, Cols()); ++c) each(c);
    for (int c = leftCol_; c < Cols() && ColPos(c) < WidthTwips(); ++c) each(c);
  };
  const auto rows = [&](auto each) {
    for (int r = 0; r < std::min(fixedRows_, Rows()); ++r) each(r);
    for (int r = topRow_; r < Rows() && RowPos(r) < HeightTwips(); ++r) each(r);
  };
  // Scrollable cells first, so the fixed row and column lie over them.
  rows([&](int r) {
    if (r < fixedRows_) return;
    columns([&](int c) {
      if (c >= fixedCols_) paintCell(r, c);
    });
  });
  rows([&](int r) {
    columns([&](int c) {
      if (r < fixedRows_ || c < fixedCols_) paintCell(r, c);
    });
  });
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
  pressed_ = false;
  if (event->button() != Qt::LeftButton) return;
  const int x = Twips(static_cast<int>(event->position().x()));
  const int y = Twips(static_cast<int>(event->position().y()));
  const int row = RowAt(y);
  const int col = ColAt(x);
  // RowAt and ColAt give -1 for a point on no cell, so this one test rejects both the titles and
  // the empty area.
  if (row < fixedRows_ || col < fixedCols_) return;
  pressed_ = true;
  SetRowCol(row, col);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
  // SetRowCol is silent when the pressed cell is already current; Click still reports such a
  // press.
  if (event->button() == Qt::LeftButton && pressed_) emit Click();
  pressed_ = false;
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
  const int x = Twips(static_cast<int>(event->position().x()));
  const int y = Twips(static_cast<int>(event->position().y()));
  // Stored before the signal, so that slots can read MouseRow and MouseCol.
  mouseRow_ = RowAt(y);
  mouseCol_ = ColAt(x);
  emit MouseMove(event->buttons(), event->modifiers(), x, y);
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
  int row = row_;
  int col = col_;
  switch (event->key()) {
    case Qt::Key_Up:
      row = std::max(row - 1, fixedRows_);
      break;
    case Qt::Key_Down:
      row = std::min(row + 1, Rows() - 1);
      break;
    case Qt::Key_Left:
      // Steps over columns of zero width; if no other is left before the fixed columns, the cell
      // stays where it is.
      do --col;
      while (col >= fixedCols_ && ColWidth(col) == 0);
      if (col < fixedCols_) col = col_;
      break;
    case Qt::Key_Right:
      do ++col;
      while (col < Cols() && ColWidth(col) == 0);
      if (col >= Cols()) col = col_;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  // Scrolling comes first: a listener may close its editor on Scroll, and that must not hit one
  // opened on EnterCell for the new cell.
  ShowCell(row, col);
  SetRowCol(row, col);
}

void FlexGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A larger grid lowers the last scroll position, so leftCol_ and topRow_ may have to come back;
  // no Scroll is raised for it.
  Clamp();
}

}  // namespace VTMSpread10
