/*
 * Builds the tree, splitter, filter frame, value grid, scroll bars, buttons and cell editors of
 * the control and keeps them laid out as it is resized or the splitter is dragged. Place records
 * each child's rectangle in twips and gives the widget rounded pixels; later moves are worked out
 * from those records. Grid signals drive editing: leaving a cell commits, and scrolling commits
 * and hides the editors. The setting records are applied to the widgets and can be loaded from or
 * saved to a property map. Keys from the grid and the editors pass through eventFilter, which
 * turns some into cell moves.
 */
#include "VTMSpread10/Generic_SP_Control.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>

#include "VTMSpread10/FlexGrid.h"
#include "VTMSpread10/ScrollBars.h"
#include "VTMSpread10/SpreadMessages.h"
#include "controls/ChoiceRule.h"
#include "controls/csUnitDrop.h"
#include "controls/csUnitNum.h"

namespace VTMSpread10 {
namespace {

constexpr int kDesignWidth = 8205;
constexpr int kDesignHeight = 6300;
constexpr int kMinWidth = 8200;
constexpr int kButtonPitch = 1265;
constexpr int kTwips = FlexGrid::kTwipsPerPixel;

int Px(int twips) { return static_cast<int>(std::lround(twips / static_cast<double>(kTwips))); }

// Accepts a bool or a number, where any number but 0 is true, so the -1 that WriteProperties
// stores reads back as true.
bool Truth(const QVariant& value) {
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  return value.toInt() != 0;
}

}  // namespace

Generic_SP_Control::Generic_SP_Control(QWidget* parent) : QWidget(parent) {
  setObjectName("Generic_SP_Control");
  setMinimumSize(Px(kMinWidth), Px(kDesignHeight));
  pictureFolder_ = QCoreApplication::applicationDirPath().toStdString();
  QFont font("Arial");
  font.setPointSize(9);
  setFont(font);
  ResetUnitKeys();
  BuildChildren();
  // Layout moves the children by the difference from these sizes, so they must hold the size
  // BuildChildren placed them for before a layout runs. 8205 by 6300 twips is exactly 547 by 420
  // pixels, so at that size the difference is 0.
  oldHeight_ = kDesignHeight;
  oldWidth_ = kDesignWidth;
  resize(Px(kDesignWidth), Px(kDesignHeight));
}

Generic_SP_Control::~Generic_SP_Control() = default;

// Creation order matters: Qt stacks later siblings above earlier ones, so the scroll bars lie over
// the grid and the editors over both. The bars also take the grid by reference and need it to
// exist. Positions are those of the design size, which Layout adjusts.
void Generic_SP_Control::BuildChildren() {
  treTreeView = new QTreeWidget(this);
  treTreeView->setObjectName("treTreeView");
  treTreeView->setHeaderHidden(true);
  treTreeView->setColumnCount(1);
  Place(treTreeView, 15, 0, 2745, 6255);

  imgSplitter = new QFrame(this);
  imgSplitter->setObjectName("imgSplitter");
  imgSplitter->setCursor(Qt::SizeHorCursor);
  imgSplitter->installEventFilter(this);
  Place(imgSplitter, 2790, 0, 40, 6255);

  fraFilterView = new QGroupBox("Filter", this);
  fraFilterView->setObjectName("fraFilterView");
  Place(fraFilterView, 2850, 0, 5290, 750);
  lblFilter = new QLabel("Filter Label", fraFilterView);
  lblFilter->setObjectName("lblFilter");
  Place(lblFilter, 150, 330, 1200, 255);
  cboFilter = new QComboBox(fraFilterView);
  cboFilter->setObjectName("cboFilter");
  Place(cboFilter, 1400, 270, 5290 - 1500, 330);
  // The filter only narrows what the grid shows: its keys may step through it.
  controls::SetClosedListKeys(*cboFilter, controls::ClosedListKeys::kStep);

  msgGridView = new FlexGrid(this);
  msgGridView->setObjectName("msgGridView");
  msgGridView->SetRowHeightMin(kMinRowHeight);
  msgGridView->SetRows(0);
  msgGridView->SetCols(0);
  msgGridView->installEventFilter(this);
  Place(msgGridView, 2850, 840, 5290, 4950);

  vscGrid = new ctlVerticalScroll(*msgGridView, this);
  Place(vscGrid, 7825, 880, 300, 4600);
  vscGrid->SetTopMargin(350);
  hscGrid = new ctlHorizontalScroll(*msgGridView, this);
  Place(hscGrid, 2895, 5490, 5235, 300);
  hscGrid->SetRightMargin(275);

  const auto button = [this](QPushButton*& b, const char* name, const char* caption, int left) {
    b = new QPushButton(caption, this);
    b->setObjectName(name);
    // Inside a dialog an auto-default button would react to Enter, which here moves between cells.
    b->setAutoDefault(false);
    Place(b, left, 5905, 1200, 350);
  };
  button(cmdPrint, "cmdPrint", "View/Print", 3150);
  button(cmdOK, "cmdOK", "OK", 4415);
  button(cmdCancel, "cmdCancel", "Cancel", 5680);
  button(cmdHelp, "cmdHelp", "Help", 6945);

  txtTextBoxControl = new QLineEdit(this);
  txtTextBoxControl->setObjectName("txtTextBoxControl");
  cboComboBoxControl = new QComboBox(this);
  cboComboBoxControl->setObjectName("cboComboBoxControl");
  csUnitNumControl = new controls::csUnitNum(this);
  csUnitNumControl->setObjectName("csUnitNumControl");
  csUnitNumControl->SetLabelWidth(0);
  csUnitNumControl->SetKeepOutOfRange(true);
  csUnitDropControl = new controls::csUnitDrop(this);
  csUnitDropControl->setObjectName("csUnitDropControl");
  csUnitDropControl->SetKeepOutOfRange(true);
  for (QWidget* editor :
       std::initializer_list<QWidget*>{txtTextBoxControl, cboComboBoxControl, csUnitNumControl, csUnitDropControl}) {
    editor->hide();
    editor->setAutoFillBackground(true);
  }
  // The unit controls are composites whose keys arrive at their inner text box or list, so the
  // filter goes on those and not on the outer widget.
  for (QWidget* keys :
       std::initializer_list<QWidget*>{txtTextBoxControl, cboComboBoxControl, csUnitNumControl->TextBox(),
                                       csUnitDropControl->TextBox(), csUnitDropControl->UnitList()})
    keys->installEventFilter(this);
  for (QComboBox* list : {cboComboBoxControl, csUnitDropControl->UnitList()})
    controls::SetClosedListKeys(*list, controls::ClosedListKeys::kGridCell);

  setTabOrder(treTreeView, cboFilter);
  setTabOrder(cboFilter, msgGridView);
  setTabOrder(msgGridView, cmdPrint);
  setTabOrder(cmdPrint, cmdOK);
  setTabOrder(cmdOK, cmdCancel);
  setTabOrder(cmdCancel, cmdHelp);

  connect(cmdOK, &QPushButton::clicked, this, [this] { OKClicked(); });
  connect(cmdPrint, &QPushButton::clicked, this, [this] { PrintClicked(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { emit CancelClick(); });
  connect(cmdHelp, &QPushButton::clicked, this, [this] { emit HelpClick(); });
  // activated comes only from a choice by the user, so setting the index in code does not apply
  // the filter.
  connect(cboFilter, &QComboBox::activated, this, [this] { ApplyFilter(); });
  // A null item, as when the tree is emptied, or treeEvents_ being off leaves the grid as it is.
  // Otherwise the item's UserRole data is the number of the node to show.
  connect(treTreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!treeEvents_ || !item) return;
    if (AnyEditorVisible()) Commit();  // an edit is kept when the user picks another section
    ShowNode(item->data(0, Qt::UserRole).toInt());
  });
  connect(treTreeView, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem*) {
    if (QTreeWidgetItem* item = treTreeView->currentItem()) ShowNode(item->data(0, Qt::UserRole).toInt());
  });
  connect(csUnitDropControl, &controls::csUnitDrop::UnitsChange, this, [this] { ConvertUnitDropValue(); });
  connect(msgGridView, &FlexGrid::EnterCell, this, [this] { EnterCell(); });
  // The grid raises LeaveCell before it changes its row and column, so Commit still finds the cell
  // being left as the current one.
  connect(msgGridView, &FlexGrid::LeaveCell, this, [this] { Commit(); });
  // A press on the cell that is already current raises no EnterCell, so it is entered from here.
  // If an editor is already showing, nothing is left to do.
  connect(msgGridView, &FlexGrid::Click, this, [this] {
    if (AnyEditorVisible()) return;
    RefreshAdvanceScrollbars();
    EnterCell();
  });
  // The grid raises this after EnterCell, when an editor may already be open. A Scroll caused by
  // refreshing the bars would hide that editor, so the Scroll handler is switched off meanwhile.
  connect(msgGridView, &FlexGrid::RowColChange, this, [this] {
    scrollEvents_ = false;
    RefreshAdvanceScrollbars();
    scrollEvents_ = true;
  });
  // An editor is a child of the control and would not move along with the scrolled cells, so its
  // value is stored and it is hidden.
  connect(msgGridView, &FlexGrid::Scroll, this, [this] {
    if (!scrollEvents_) return;
    Commit();
    HideEditors();
  });
  connect(msgGridView, &FlexGrid::MouseMove, this, [this] { TrackHeaders(); });
  for (MarginedScrollBar* bar : std::initializer_list<MarginedScrollBar*>{hscGrid, vscGrid})
    connect(bar, &MarginedScrollBar::GotFocus, this, [this] {
      Commit();
      HideEditors();
    });
}

// Both scroll bars share the object. Info and Critical test the pointer on each call and stay
// silent while it is null.
void Generic_SP_Control::SetMessages(SpreadMessages* messages) {
  messages_ = messages;
  hscGrid->SetMessages(messages);
  vscGrid->SetMessages(messages);
}

void Generic_SP_Control::Info(const QString& text) const {
  if (messages_ && !text.isEmpty()) messages_->Info(text);
}

void Generic_SP_Control::Critical(const QString& text) const {
  if (messages_ && !text.isEmpty()) messages_->Critical(text);
}

void Generic_SP_Control::Fail(const QString& number) const { Critical("Unexpected Error - " + number); }

// Answers from the recorded twips, as the widget's pixel geometry has lost the remainder: 5905
// twips become 394 pixels, which would read back as 5910. A child that never went through Place
// gives an empty rectangle.
QRect Generic_SP_Control::TwipsGeometry(const QWidget* child) const {
  const auto found = rects_.find(child);
  return found == rects_.end() ? QRect() : found->second;
}

// Records the size as asked for and rounds only what goes to the widget, so repeated resizes add
// up no rounding error. A negative width or height stays in the record but is shown as 0.
void Generic_SP_Control::Place(QWidget* child, int left, int top, int width, int height) {
  rects_[child] = QRect(left, top, width, height);
  child->setGeometry(Px(left), Px(top), Px(std::max(width, 0)), Px(std::max(height, 0)));
}

// --- layout ---

void Generic_SP_Control::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

void Generic_SP_Control::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  Reposition_Button();
  Layout();
  shown_ = true;
}

// Spreads the change in size since the last layout: a third of the width goes to the tree and the
// rest to the frame and grid. Growing from 8205 to 9105 gives dW 900 and dT 300, so a tree of 2745
// becomes 3045, the splitter moves to 3090, and the frame starts at 3150 and is 5950 wide.
void Generic_SP_Control::Layout() {
  try {
    const int width = std::max(this->width() * kTwips, kMinWidth);
    const int height = std::max(this->height() * kTwips, kDesignHeight);
    QRect tree = R(treTreeView), splitter = R(imgSplitter), frame = R(fraFilterView), filter = R(cboFilter);
    QRect grid = R(msgGridView);
    const int dH = height - oldHeight_;
    tree.setHeight(tree.height() + dH);
    splitter.setHeight(splitter.height() + dH);
    grid.setHeight(grid.height() + dH);
    const int dW = width - oldWidth_;
    const int dT = static_cast<int>(std::floor(dW / 3.0));
    // When the control shrinks, the tree gives up width only if it is wider than 1500 before the
    // step; otherwise the frame and grid take the whole loss.
    if (dT > 0 || tree.width() > kMinTreeViewWidth) tree.setWidth(tree.width() + dT);
    splitter.moveLeft(tree.left() + tree.width() + 30);
    // Measured from the splitter's new left edge, so it must follow the move above. With a
    // splitter 40 wide, the frame ends 5 twips short of the control's right edge.
    frame.setWidth(width - splitter.left() - 65);
    filter.setWidth(frame.width() - (filter.left() + 100));
    frame.moveLeft(splitter.left() + splitter.width() + 20);
    Place(treTreeView, tree.left(), tree.top(), tree.width(), tree.height());
    Place(imgSplitter, splitter.left(), splitter.top(), splitter.width(), splitter.height());
    Place(fraFilterView, frame.left(), frame.top(), frame.width(), frame.height());
    Place(cboFilter, filter.left(), filter.top(), filter.width(), filter.height());
    Place(msgGridView, grid.left(), grid.top(), grid.width(), grid.height());
    // Works from the recorded grid, so the new height has to be placed first; the grid is read
    // again afterwards because its top and height may have changed.
    ArrangeFilterView();
    grid = R(msgGridView);
    Place(msgGridView, frame.left(), grid.top(), frame.width(), grid.height());
    grid = R(msgGridView);
    for (QPushButton* b : {cmdPrint, cmdOK, cmdCancel, cmdHelp}) {
      const QRect r = R(b);
      Place(b, r.left() + dW, r.top() + dH, r.width(), r.height());
    }
    const QRect h = R(hscGrid);
    // With the right margin of 275 this takes off 65, the figure DragSplitter uses too, so the bar
    // ends 15 twips inside the grid.
    Place(hscGrid, grid.left() + 50, grid.top() + grid.height() - h.height(),
          grid.width() - (340 - hscGrid->RightMargin()), h.height());
    hscGrid->RefresHScrollBar();
    const QRect v = R(vscGrid);
    Place(vscGrid, grid.left() + grid.width() - (v.width() + 15), grid.top() + 40, v.width(), grid.height() - 350);
    vscGrid->RefresVScrollBar();
    // Updated last, since the moves above are measured against the old size.
    oldHeight_ = height;
    oldWidth_ = width;
    // The widest tree that still leaves the grid 4950: a grid of 5350 and a tree of 2745 give
    // 3145.
    maxTreeViewWidth_ = grid.width() - kMinGridWidth + R(treTreeView).width();
    update();
  } catch (const std::exception&) {
    Fail("1003");
  }
}

// Shifts the border between tree and grid by x twips, to the right when positive. A shift that
// breaks a minimum width is refused whole, not cut down: with a grid of 5350, an x of 400 passes
// and 401 moves nothing. The grid's right edge stays put, so the vertical bar needs no move.
void Generic_SP_Control::DragSplitter(int x) {
  HideEditors();
  const QRect tree = R(treTreeView), grid = R(msgGridView);
  if (tree.width() + x < kMinTreeViewWidth || grid.width() - x < kMinGridWidth) return;
  Place(treTreeView, tree.left(), tree.top(), tree.width() + x, tree.height());
  const QRect splitter = R(imgSplitter);
  Place(imgSplitter, tree.left() + tree.width() + x + 30, splitter.top(), splitter.width(), splitter.height());
  const QRect filter = R(cboFilter);
  Place(cboFilter, filter.left(), filter.top(), filter.width() - x, filter.height());
  const QRect frame = R(fraFilterView);
  Place(fraFilterView, R(imgSplitter).left() + splitter.width() + 20, frame.top(), frame.width() - x, frame.height());
  Place(msgGridView, grid.left() + x, grid.top(), grid.width() - x, grid.height());
  const QRect h = R(hscGrid);
  Place(hscGrid, grid.left() + x + 50, h.top(), grid.width() - x - 65, h.height());
  maxTreeViewWidth_ = grid.width() - x - kMinGridWidth + tree.width() + x;
}

// The grid's top serves as the state: 840 with the filter frame, 0 without, so a repeated call
// changes nothing. The frame's 750 plus 90 makes d 840, equal to the shift, so the grid's bottom
// edge stays where it was.
void Generic_SP_Control::ArrangeFilterView() {
  const QRect frame = R(fraFilterView);
  QRect grid = R(msgGridView), bar = R(vscGrid);
  const int d = frame.height() + 90;
  // isHidden gives the child's own setting, while isVisible would be false until the control
  // itself is shown.
  if (!fraFilterView->isHidden()) {
    if (grid.top() == 840) return;
    Place(msgGridView, grid.left(), 840, grid.width(), grid.height() - d);
    Place(vscGrid, bar.left(), 880, bar.width(), bar.height() - d);
  } else {
    if (grid.top() == 0) return;
    Place(msgGridView, grid.left(), 0, grid.width(), grid.height() + d);
    Place(vscGrid, bar.left(), 40, bar.width(), bar.height() + d);
  }
}

// Gives each button that is not hidden the next slot from the right edge. At a width of 8205, Help
// is at 6940, Cancel at 5675, OK at 4410 and Print at 3145; with Help hidden, Cancel moves to
// 6940.
void Generic_SP_Control::Reposition_Button() {
  if (!buttons_.blnDefaultPos) return;
  const int width = this->width() * kTwips;
  int slot = 0;
  for (QPushButton* b : {cmdHelp, cmdCancel, cmdOK, cmdPrint}) {
    if (b->isHidden()) continue;
    ++slot;
    const QRect r = R(b);
    Place(b, width - slot * kButtonPitch, r.top(), r.width(), r.height());
  }
}

// --- setting records ---

gButtonProperty_type Generic_SP_Control::ButtonProperty() const {
  gButtonProperty_type value;
  value.blnOKVisible = !cmdOK->isHidden();
  value.blnHelpVisible = !cmdHelp->isHidden();
  value.blnPrintVisible = !cmdPrint->isHidden();
  value.blnCancelVisible = !cmdCancel->isHidden();
  value.blnDefaultPos = buttons_.blnDefaultPos;
  // Positions come from the layout as it stands, so after a resize or packing they can differ from
  // those last set.
  value.lngPrintLeft = TwipsGeometry(cmdPrint).left();
  value.lngOKLeft = TwipsGeometry(cmdOK).left();
  value.lngCancelLeft = TwipsGeometry(cmdCancel).left();
  value.lngHelpLeft = TwipsGeometry(cmdHelp).left();
  return value;
}

void Generic_SP_Control::SetButtonProperty(const gButtonProperty_type& value) {
  cmdPrint->setHidden(!value.blnPrintVisible);
  cmdOK->setHidden(!value.blnOKVisible);
  cmdCancel->setHidden(!value.blnCancelVisible);
  cmdHelp->setHidden(!value.blnHelpVisible);
  const auto left = [this](QPushButton* b, int x) {
    const QRect r = R(b);
    Place(b, x, r.top(), r.width(), r.height());
  };
  left(cmdPrint, value.lngPrintLeft);
  left(cmdOK, value.lngOKLeft);
  left(cmdCancel, value.lngCancelLeft);
  left(cmdHelp, value.lngHelpLeft);
  // Stored before the repositioning, which reads blnDefaultPos from it. With that flag set, the
  // buttons on show leave the positions just given and hidden ones keep them.
  buttons_ = value;
  Reposition_Button();
}

// The tree width is the current one, so a dragged splitter shows in it. The scroll bar setting
// comes back as 0 or 1, whatever other number was set.
gGeneralProperty_type Generic_SP_Control::GeneralProperty() const {
  gGeneralProperty_type value;
  value.lngTreeViewWidth = TwipsGeometry(treTreeView).width();
  value.lngTreeViewStyle = treeStyle_;
  value.blnFilterVisible = !fraFilterView->isHidden();
  value.strFilterCaption = fraFilterView->title();
  value.strFilterLabel = lblFilter->text();
  value.blnAllowBigSelection = msgGridView->AllowBigSelection();
  value.lngRowHeightMin = msgGridView->RowHeightMin();
  value.intScrollBars = hscGrid->isHidden() ? 0 : 1;
  value.lngColWidthMin = colWidthMin_;
  return value;
}

void Generic_SP_Control::SetGeneralProperty(const gGeneralProperty_type& value) {
  try {
    const int treeWidth = TwipsGeometry(treTreeView).width();
    // DragSplitter takes a difference and may refuse it; the tree then keeps its width.
    if (value.lngTreeViewWidth != treeWidth) DragSplitter(value.lngTreeViewWidth - treeWidth);
    treeStyle_ = value.lngTreeViewStyle;
    ApplyTreeStyle();
    fraFilterView->setHidden(!value.blnFilterVisible);
    fraFilterView->setTitle(value.strFilterCaption);
    lblFilter->setText(value.strFilterLabel);
    ArrangeFilterView();
    msgGridView->SetAllowBigSelection(value.blnAllowBigSelection);
    msgGridView->SetRowHeightMin(value.lngRowHeightMin);
    SetColWidthMin(value.lngColWidthMin);
    if (value.intScrollBars != 0) {
      hscGrid->show();
      vscGrid->show();
      hscGrid->RefresHScrollBar(true);
      vscGrid->RefresVScrollBar(true);
    } else {
      hscGrid->hide();
      vscGrid->hide();
    }
  } catch (const std::exception&) {
    Fail("1019");
  }
}

// The style is a set of bits, 1 for pictures and 2 for plus/minus signs: style 5 gives pictures
// without signs, style 2 signs without pictures.
void Generic_SP_Control::ApplyTreeStyle() {
  const bool pictures = treeStyle_ & 1;
  const bool plusMinus = treeStyle_ & 2;
  treTreeView->setRootIsDecorated(plusMinus);
  treTreeView->setIconSize(pictures ? QSize(16, 16) : QSize(0, 0));
}

// Gives every column exactly this width, the title column included, so widths set before are lost.
void Generic_SP_Control::SetColWidthMin(int twips) {
  colWidthMin_ = twips;
  for (int c = 0; c < msgGridView->Cols(); ++c) msgGridView->SetColWidth(c, twips);
}

void Generic_SP_Control::RefreshAdvanceScrollbars() {
  // The two bars are shown and hidden together, so testing one is enough.
  if (hscGrid->isHidden() || !gridLoaded_) return;
  hscGrid->SetScrollEnabled(hscGrid->RefresHScrollBar());
  vscGrid->SetScrollEnabled(vscGrid->RefresVScrollBar());
}

// --- persisted settings ---

void Generic_SP_Control::ReadProperties(const QVariantMap& bag) {
  try {
    gButtonProperty_type b;
    // A key missing from the map means the default, as WriteProperties leaves defaults out.
    const auto truth = [&bag](const char* name, bool fallback) {
      return bag.contains(name) ? Truth(bag.value(name)) : fallback;
    };
    const auto number = [&bag](const char* name, int fallback) {
      return bag.contains(name) ? bag.value(name).toInt() : fallback;
    };
    b.blnPrintVisible = truth("ButtonProperty.blnPrintVisible", b.blnPrintVisible);
    b.blnOKVisible = truth("ButtonProperty.blnOKVisible", b.blnOKVisible);
    b.blnCancelVisible = truth("ButtonProperty.blnCancelVisible", b.blnCancelVisible);
    b.blnHelpVisible = truth("ButtonProperty.blnHelpVisible", b.blnHelpVisible);
    b.blnDefaultPos = truth("ButtonProperty.blnDefaultPos", b.blnDefaultPos);
    b.lngPrintLeft = number("ButtonProperty.lngPrintLeft", b.lngPrintLeft);
    b.lngOKLeft = number("ButtonProperty.lngOKLeft", b.lngOKLeft);
    b.lngCancelLeft = number("ButtonProperty.lngCancelLeft", b.lngCancelLeft);
    b.lngHelpLeft = number("ButtonProperty.lngHelpLeft", b.lngHelpLeft);
    // The positions below are applied as stored; showEvent packs the buttons on the first show if
    // blnDefaultPos is set.
    buttons_ = b;
    cmdPrint->setHidden(!b.blnPrintVisible);
    cmdOK->setHidden(!b.blnOKVisible);
    cmdCancel->setHidden(!b.blnCancelVisible);
    cmdHelp->setHidden(!b.blnHelpVisible);
    for (auto [button, left] : {std::pair{cmdPrint, b.lngPrintLeft}, std::pair{cmdOK, b.lngOKLeft},
                                std::pair{cmdCancel, b.lngCancelLeft}, std::pair{cmdHelp, b.lngHelpLeft}}) {
      const QRect r = R(button);
      Place(button, left, r.top(), r.width(), r.height());
    }
    const gGeneralProperty_type d;
    const int treeWidth = number("GeneralProperty.lngTreeViewWidth", d.lngTreeViewWidth);
    const QRect tree = R(treTreeView);
    if (treeWidth != tree.width()) DragSplitter(treeWidth - tree.width());
    treeStyle_ = number("GeneralProperty.lngTreeViewStyle", d.lngTreeViewStyle);
    ApplyTreeStyle();
    fraFilterView->setHidden(!truth("GeneralProperty.blnFilterVisible", d.blnFilterVisible));
    fraFilterView->setTitle(bag.value("GeneralProperty.strFilterCaption", d.strFilterCaption).toString());
    lblFilter->setText(bag.value("GeneralProperty.strFilterLabel", d.strFilterLabel).toString());
    ArrangeFilterView();
    msgGridView->SetAllowBigSelection(truth("GeneralProperty.blnAllowBigSelection", d.blnAllowBigSelection));
    msgGridView->SetRowHeightMin(number("GeneralProperty.lngRowHeightMin", d.lngRowHeightMin));
    colWidthMin_ = number("GeneralProperty.lngColWidthMin", d.lngColWidthMin);  // the columns stay as they are
    if (number("GeneralProperty.intScrollBars", d.intScrollBars) == 0) {
      hscGrid->hide();
      vscGrid->hide();
    } else {
      hscGrid->show();
      vscGrid->show();
      hscGrid->RefresHScrollBar(true);
      vscGrid->RefresVScrollBar(true);
    }
  } catch (const std::exception&) {
    Fail("1013");
  }
}

// Saves only what differs from the defaults. Button values come from buttons_, the record last set
// or read, so positions moved by Layout or packing are not saved; the general values come from
// GeneralProperty and do follow the widgets.
QVariantMap Generic_SP_Control::WriteProperties() const {
  QVariantMap bag;
  const gButtonProperty_type d;
  const auto put = [&bag](const char* name, const QVariant& value, const QVariant& fallback) {
    if (value != fallback) bag.insert(name, value);
  };
  // Value and default are both turned into -1 or 0 so that put can compare them: a hidden Help
  // button is written as 0, a visible one is left out.
  const auto truth = [](bool value) { return QVariant(value ? -1 : 0); };
  put("ButtonProperty.blnDefaultPos", truth(buttons_.blnDefaultPos), truth(d.blnDefaultPos));
  put("ButtonProperty.blnPrintVisible", truth(buttons_.blnPrintVisible), truth(d.blnPrintVisible));
  put("ButtonProperty.blnOKVisible", truth(buttons_.blnOKVisible), truth(d.blnOKVisible));
  put("ButtonProperty.blnCancelVisible", truth(buttons_.blnCancelVisible), truth(d.blnCancelVisible));
  put("ButtonProperty.blnHelpVisible", truth(buttons_.blnHelpVisible), truth(d.blnHelpVisible));
  put("ButtonProperty.lngPrintLeft", buttons_.lngPrintLeft, d.lngPrintLeft);
  put("ButtonProperty.lngOKLeft", buttons_.lngOKLeft, d.lngOKLeft);
  put("ButtonProperty.lngCancelLeft", buttons_.lngCancelLeft, d.lngCancelLeft);
  put("ButtonProperty.lngHelpLeft", buttons_.lngHelpLeft, d.lngHelpLeft);
  const gGeneralProperty_type g = GeneralProperty();
  const gGeneralProperty_type gd;
  put("GeneralProperty.lngTreeViewWidth", g.lngTreeViewWidth, gd.lngTreeViewWidth);
  put("GeneralProperty.lngTreeViewStyle", g.lngTreeViewStyle, gd.lngTreeViewStyle);
  put("GeneralProperty.blnFilterVisible", truth(g.blnFilterVisible), truth(gd.blnFilterVisible));
  put("GeneralProperty.strFilterCaption", g.strFilterCaption, gd.strFilterCaption);
  put("GeneralProperty.strFilterLabel", g.strFilterLabel, gd.strFilterLabel);
  put("GeneralProperty.blnAllowBigSelection", truth(g.blnAllowBigSelection), truth(gd.blnAllowBigSelection));
  put("GeneralProperty.lngRowHeightMin", g.lngRowHeightMin, gd.lngRowHeightMin);
  put("GeneralProperty.lngColWidthMin", g.lngColWidthMin, gd.lngColWidthMin);
  put("GeneralProperty.intScrollBars", static_cast<int>(g.intScrollBars), static_cast<int>(gd.intScrollBars));
  return bag;
}

// --- keys ---

bool Generic_SP_Control::eventFilter(QObject* watched, QEvent* event) {
  // The pointer position is relative to the splitter, which moves with each accepted drag, so it
  // is the distance still to go and not the one since the press.
  if (watched == imgSplitter && event->type() == QEvent::MouseMove) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->buttons() & Qt::LeftButton) DragSplitter(static_cast<int>(mouse->position().x()) * kTwips);
    return false;
  }
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Escape in an editor ends here, so it does not also reach a dialog around the control; from the
  // grid it is passed on.
  if (key->key() == Qt::Key_Escape && watched != msgGridView) {
    CancelEdit();
    return true;
  }
  // With the current cell in a title, or in an empty grid, Tab and the other keys keep their usual
  // Qt meaning.
  if (msgGridView->ColSel() <= 0 || msgGridView->RowSel() <= 0) return false;
  // Up and Down leave an open editor for the row above or below, as they do
  // from the grid: in a list they would pick another entry instead (Alt+Down
  // still opens the list).
  const bool upOrDown = key->key() == Qt::Key_Down || key->key() == Qt::Key_Up;
  if (upOrDown && watched != msgGridView && !(key->modifiers() & Qt::AltModifier)) {
    key->key() == Qt::Key_Down ? MoveNextCell(13) : MovePreviousCell(13);
    return true;
  }
  const bool ctrl = key->modifiers() & Qt::ControlModifier;
  // Returning true stops the key, so Tab changes the cell and not the focus. F5 and F6 act as
  // Ctrl+Tab and Tab, F7 and F8 as Ctrl+Return and Return.
  switch (key->key()) {
    case Qt::Key_Tab:
      ctrl ? MovePreviousCell(9) : MoveNextCell(9);
      return true;
    // Qt reports Shift+Tab as this separate key.
    case Qt::Key_Backtab:
      MovePreviousCell(9);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      ctrl ? MovePreviousCell(13) : MoveNextCell(13);
      return true;
    case Qt::Key_F5:
      MovePreviousCell(9);
      return true;
    case Qt::Key_F6:
      MoveNextCell(9);
      return true;
    case Qt::Key_F7:
      MovePreviousCell(13);
      return true;
    case Qt::Key_F8:
      MoveNextCell(13);
      return true;
    default:
      // Other keys go on to the watched widget, so the grid still gets its arrow keys in
      // FlexGrid::keyPressEvent.
      return false;
  }
}

}  // namespace VTMSpread10
