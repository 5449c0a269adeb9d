#pragma once
// The values grid of the spreadsheet control: a fixed title row and title
// column, cells of text with their own colours and alignment, and scrolling
// by whole rows and columns (LeftCol, TopRow) driven from outside by the
// margined scroll bars. Sizes and positions are in twips, as the control's
// layout and the scroll bars reckon them; the grid paints at 15 twips per
// pixel. It keeps no scroll bars of its own.

#include <QColor>
#include <QWidget>
#include <string>
#include <vector>

namespace VTMSpread10 {

class FlexGrid : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTwipsPerPixel = 15;
  static constexpr int kDefaultColWidth = 1200;
  static constexpr int kDefaultRowHeight = 240;

  explicit FlexGrid(QWidget* parent = nullptr);

  int Cols() const { return static_cast<int>(colWidths_.size()); }
  void SetCols(int cols);
  int Rows() const { return static_cast<int>(rowHeights_.size()); }
  void SetRows(int rows);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int fixed);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int fixed);

  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  // A row is never lower than RowHeightMin.
  int RowHeight(int row) const;
  void SetRowHeight(int row, int twips);
  int RowHeightMin() const { return rowHeightMin_; }
  void SetRowHeightMin(int twips);
  bool AllowBigSelection() const { return allowBigSelection_; }
  void SetAllowBigSelection(bool allow) { allowBigSelection_ = allow; }

  QString TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const QString& text);
  QColor CellForeColor(int row, int col) const;
  void SetCellForeColor(int row, int col, const QColor& color);
  QColor CellBackColor(int row, int col) const;
  void SetCellBackColor(int row, int col, const QColor& color);
  Qt::Alignment CellAlignment(int row, int col) const;
  void SetCellAlignment(int row, int col, Qt::Alignment alignment);

  // The current cell. Moving it raises LeaveCell, then EnterCell and
  // RowColChange; setting the cell it already is raises nothing.
  int Row() const { return row_; }
  int Col() const { return col_; }
  void SetRow(int row) { SetRowCol(row, col_); }
  void SetCol(int col) { SetRowCol(row_, col); }
  void SetRowCol(int row, int col);
  int RowSel() const { return row_; }
  int ColSel() const { return col_; }

  // The first scrollable column and row shown. They stay between the fixed
  // ones and the last position at which the remaining columns (rows) still
  // fill the grid; a change raises Scroll.
  int LeftCol() const { return leftCol_; }
  void SetLeftCol(int col);
  int TopRow() const { return topRow_; }
  void SetTopRow(int row);

  // Whether any part of the column (row) is in view.
  bool ColIsVisible(int col) const;
  bool RowIsVisible(int row) const;
  // Left (top) edge of the column (row) from the grid's edge, as shown now.
  int ColPos(int col) const;
  int RowPos(int row) const;
  // The current cell's rectangle, relative to the grid.
  int CellLeft() const { return ColPos(col_); }
  int CellTop() const { return RowPos(row_); }
  int CellWidth() const { return ColWidth(col_); }
  int CellHeight() const { return RowHeight(row_); }

  // The cell under the pointer at its last move.
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }

  int WidthTwips() const { return width() * kTwipsPerPixel; }
  int HeightTwips() const { return height() * kTwipsPerPixel; }

 signals:
  void EnterCell();
  void LeaveCell();
  void RowColChange();
  void Scroll();
  void Click();
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int xTwips, int yTwips);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A grid may hold millions of cells (a column for each space of a
  // project): each keeps its text in UTF-8, short texts inside the cell
  // without an allocation of their own, and its colours as plain RGB values.
  struct Cell {
    std::string text;
    QRgb fore = qRgb(0, 0, 0);
    QRgb back = qRgb(255, 255, 255);
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
  };
  Cell& At(int row, int col);
  const Cell& At(int row, int col) const;
  void Resize(int rows, int cols);
  int MaxLeftCol() const;
  int MaxTopRow() const;
  int FixedWidth() const;
  int FixedHeight() const;
  // The cell at a point in twips; -1 for none.
  int ColAt(int x) const;
  int RowAt(int y) const;
  void ShowCell(int row, int col);
  void Clamp();

  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
  std::vector<std::vector<Cell>> cells_;  // [row][col]
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  int rowHeightMin_ = 0;
  bool allowBigSelection_ = false;
  int row_ = 1;
  int col_ = 1;
  int leftCol_ = 1;
  int topRow_ = 1;
  int mouseRow_ = -1;
  int mouseCol_ = -1;
  bool pressed_ = false;
};

}  // namespace VTMSpread10
