#pragma once
// The margined scroll bars of the spreadsheet control. Each lies over one
// edge of the grid and spans only its scrollable part: the horizontal bar
// leaves a left margin over the fixed title column, the vertical one a top
// margin over the title row. They do not scroll by amounts: every change the
// user makes to a bar moves the grid by exactly one column (row) in that
// direction, after which the bar reads the grid's position again: its value
// counts the scrollable columns (rows) hidden before the grid's first shown
// one, its maximum the hidden ones, plus one when the last is in view.
//
// Each bar drives the grid it was made for; margins are in twips.

#include <QWidget>

class QScrollBar;
class QFrame;

namespace VTMSpread10 {

class FlexGrid;
class SpreadMessages;

class MarginedScrollBar : public QWidget {
  Q_OBJECT

 public:
  // The inner bar's Enabled.
  bool ScrollEnabled() const;
  void SetScrollEnabled(bool enabled);
  QScrollBar* Bar() const { return bar_; }
  // Where the bar's failures are told; not owned.
  void SetMessages(SpreadMessages* messages) { messages_ = messages; }

 signals:
  void GotFocus();

 protected:
  MarginedScrollBar(FlexGrid& grid, Qt::Orientation orientation, QWidget* parent);

  // The axis the bar scrolls.
  virtual int Count() const = 0;
  virtual int Fixed() const = 0;
  virtual int First() const = 0;
  virtual void SetFirst(int position) = 0;
  virtual bool IsVisible(int index) const = 0;
  virtual QString FailureText() const = 0;  // "... scrollbar error - "
  virtual QString ChangeFailure() const = 0;

  // Moves the grid one step when the user changed the bar, then puts the
  // bar in step with the grid.
  void Changed();
  // The refresh shared by both bars, once the margin is set: whether there
  // is anything to scroll by the bar's own count.
  bool NeedsScrolling() const;
  void Fail(const QString& number) const;
  int WidthTwips() const;
  int HeightTwips() const;
  bool eventFilter(QObject* watched, QEvent* event) override;

  FlexGrid& grid_;
  QScrollBar* bar_;
  bool userScroll_ = true;

 private:
  bool busy_ = false;
  int oldValue_ = 0;
  SpreadMessages* messages_ = nullptr;
};

class ctlHorizontalScroll : public MarginedScrollBar {
  Q_OBJECT

 public:
  ctlHorizontalScroll(FlexGrid& grid, QWidget* parent);

  int LeftMargin() const { return leftMargin_; }
  void SetLeftMargin(int twips);
  int RightMargin() const { return rightMargin_; }
  void SetRightMargin(int twips);
  // Puts the bar in step with the grid (with user true, after one step
  // left) and says whether the grid's columns need scrolling.
  bool RefresHScrollBar(bool user = false);

  // Twips widths of the parts, as laid out.
  int BarLeft() const { return barLeft_; }
  int BarWidth() const { return barWidth_; }
  int InsideWidth() const { return insideWidth_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  int Count() const override;
  int Fixed() const override;
  int First() const override;
  void SetFirst(int position) override;
  bool IsVisible(int index) const override;
  QString FailureText() const override { return "Horizontal scrollbar error - "; }
  QString ChangeFailure() const override { return "5001"; }

 private:
  void Layout();
  void PlaceBar();

  QFrame* inside_;
  int leftMargin_ = 1100;
  int rightMargin_ = 0;
  int barLeft_ = 0;
  int barWidth_ = 0;
  int insideWidth_ = 0;
};

class ctlVerticalScroll : public MarginedScrollBar {
  Q_OBJECT

 public:
  ctlVerticalScroll(FlexGrid& grid, QWidget* parent);

  int TopMargin() const { return topMargin_; }
  void SetTopMargin(int twips);
  int BottomMargin() const { return bottomMargin_; }
  void SetBottomMargin(int twips);
  bool RefresVScrollBar(bool user = false);

  int BarTop() const { return barTop_; }
  int BarHeight() const { return barHeight_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  int Count() const override;
  int Fixed() const override;
  int First() const override;
  void SetFirst(int position) override;
  bool IsVisible(int index) const override;
  QString FailureText() const override { return "Vertical scrollbar error - "; }
  QString ChangeFailure() const override { return "6001"; }

 private:
  void PlaceBar();

  int topMargin_ = 0;
  int bottomMargin_ = 0;
  int barTop_ = 0;
  int barHeight_ = 0;
};

}  // namespace VTMSpread10
