/*
 * Fills the element type boxes of the zone pages from the library tables and runs the pages that
 * give each exposure a column of fields. ZoneLibraries remembers the registered boxes, so that a
 * reload or a newly created element reaches the other boxes of the same kind too. ExposureColumns
 * lays out the rows, shows a few columns at a time and marks the one in use; its rows must be
 * added before Finish. ZoneExposureTab creates those rows, passes edits on to the page's store
 * functions and scrolls a refused field into view.
 */
#include "QRD41/app/zone/ZonePages.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/model/zone/ZoneInput.h"
#include "QRD41/model/shell/basZelkor.h"
#include "dao/Recordset.h"
#include "vb/Convert.h"

namespace QRD41 {

// ArrayName("box", 2) gives "box(2)". The index counts from 0, while the exposure headings shown
// to the user count from 1.
QString ArrayName(const char* name, int index) { return QString("%1(%2)").arg(name).arg(index); }


// ---- Type boxes ----

ZoneLibraries::ZoneLibraries(QuickEditor quickEditor, std::function<bool(LibraryKind)> hasQuickEditor)
    : quickEditor_(std::move(quickEditor)), hasQuickEditor_(std::move(hasQuickEditor)) {}

// The number of entries at the top of a box that do not come from the library: the one for no
// element and, where the kind has a quick editor, the one that creates an element. It is asked
// anew in Register, Reload and Choose, so the answer for a kind must not change once its boxes are
// registered.
int ZoneLibraries::FixedEntries(LibraryKind kind) const { return hasQuickEditor_(kind) ? 2 : 1; }

// Both fixed entries carry 0 as their data, so neither can be mistaken for a library element. The
// box is remembered by address and is not taken off the list again here, so it must live as long
// as this object is used.
void ZoneLibraries::Register(LibraryKind kind, ChoiceList& box, const QString& none, const QString& createNew) {
  box.clear();
  box.addItem(none, 0);
  if (FixedEntries(kind) == 2) box.addItem(createNew, 0);
  box.setCurrentIndex(0);
  boxes_.push_back({kind, &box});
}

void ZoneLibraries::Reload(dao::Database& db) {
  static const std::map<LibraryKind, const char*> kTables = {{LibraryKind::Wall, "WallIndex"},
                                                              {LibraryKind::Roof, "RoofIndex"},
                                                              {LibraryKind::Window, "WindowIndex"},
                                                              {LibraryKind::Door, "DoorIndex"},
                                                              {LibraryKind::Shade, "ShadeIndex"}};
  // The tables are read into memory once, and the boxes are then filled from there, so several
  // boxes of one kind share a single query.
  std::map<LibraryKind, std::vector<NewElement>> elements;
  for (const auto& [kind, table] : kTables) {
    dao::Recordset rows = db.OpenRecordset(std::string("SELECT nIndex, szName FROM ") + table);
    for (; !rows.Eof(); rows.MoveNext())
      elements[kind].push_back(
          {rows.Fields("nIndex").AsInteger(), QString::fromStdString(vb::Trim(rows.Fields("szName").AsString()))});
  }
  for (const Box& entry : boxes_) {
    // Removing from the end leaves the fixed entries in place. With two of them and five elements,
    // the entries 6 down to 2 go. A selected element is lost along with its entry and is not
    // selected again here.
    const int fixed = FixedEntries(entry.kind);
    while (entry.box->count() > fixed) entry.box->removeItem(entry.box->count() - 1);
    // A kind without a table above gets an empty list, and its box keeps just the fixed entries.
    for (const NewElement& element : elements[entry.kind]) entry.box->addItem(element.name, element.index);
  }
}

// Turns the current entry of a box into the index to store, running the quick editor when the
// entry for a new element was picked. The box must itself be registered, because the new element
// is added through the list of registered boxes and then looked up in this one. If the editor
// returns nothing, the box goes back to its first entry and 0 is returned.
int16_t ZoneLibraries::Choose(LibraryKind kind, QComboBox& box) {
  if (FixedEntries(kind) == 2 && box.currentIndex() == 1) {
    const std::optional<NewElement> created = quickEditor_(kind);
    if (created) {
      for (const Box& entry : boxes_)
        if (entry.kind == kind) entry.box->addItem(created->name, created->index);
      SelectByItemData(box, created->index);
    } else {
      box.setCurrentIndex(0);
    }
  }
  return SelectedItemData(box);
}

// An index below 1 stands for no element and selects the first entry.
void SelectByItemData(QComboBox& box, int16_t index) {
  if (index < 1) {
    box.setCurrentIndex(0);
    return;
  }
  const int found = box.findData(index);
  // An index that is not in the box leaves the earlier selection standing.
  if (found >= 0) box.setCurrentIndex(found);
}

// No selection gives 0, the same as the entry for no element.
int16_t SelectedItemData(const QComboBox& box) {
  return box.currentIndex() < 0 ? int16_t{0} : static_cast<int16_t>(box.currentData().toInt());
}

// ---- Exposure columns ----

ExposureColumns::ExposureColumns(QWidget& page, QGridLayout& grid, int columnCount, const char* headingName,
                                 const char* scrollName)
    : QObject(&page), grid_(grid), columnCount_(columnCount), columns_(static_cast<size_t>(columnCount)) {
  // Grid column 0 is kept for the row captions, so exposure c sits in grid column c + 1. The
  // heading goes in as the first item of its column; ChainColumns counts on that when it starts at
  // item 1.
  for (int c = 0; c < columnCount; ++c) {
    auto* heading = new QLabel(QString("Exposure %1").arg(c + 1), &page);
    heading->setObjectName(ArrayName(headingName, c));
    heading->setAlignment(Qt::AlignCenter);
    heading->setAutoFillBackground(true);
    heading->setFrameShape(QFrame::Panel);
    heading->installEventFilter(this);
    columnOf_[heading] = c;
    grid_.addWidget(heading, 0, 1 + c);
    headings_.push_back(heading);
    columns_[static_cast<size_t>(c)].push_back(heading);
  }
  scroll_ = new QScrollBar(Qt::Horizontal, &page);
  scroll_->setObjectName(scrollName);
  // The scroll value is the first column in view, so the range ends where the last column just
  // fits: 8 columns with 3 in view would give 0 to 5.
  scroll_->setRange(0, columnCount - kColumnsInView);
  scroll_->setSingleStep(1);
  scroll_->setPageStep(1);
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int first) {
    Move(first);
    // The first column in view becomes the one the user works in.
    if (first > 0 && focusTarget_[static_cast<size_t>(first)]) focusTarget_[static_cast<size_t>(first)]->setFocus();
  });
}

// Expects at least one control for each column, in column order, as the list is indexed without a
// check. A UnitEntry reports focus through its own signal, since the focus lands in the text box
// inside it; other controls are watched through the event filter.
void ExposureColumns::AddRow(QLabel* caption, const std::vector<QWidget*>& controls) {
  grid_.addWidget(caption, rows_, 0);
  for (int c = 0; c < columnCount_; ++c) {
    QWidget* control = controls[static_cast<size_t>(c)];
    grid_.addWidget(control, rows_, 1 + c);
    columns_[static_cast<size_t>(c)].push_back(control);
    columnOf_[control] = c;
    if (auto* field = qobject_cast<controls::UnitEntry*>(control))
      connect(field, &controls::UnitEntry::GotFocus, this, [this, c] { Highlight(c); });
    else
      control->installEventFilter(this);
  }
  ++rows_;
}

// Call it after the last AddRow: the scroll bar takes the next free grid row, and the Tab order
// covers the rows present by then. The stretch on the row below takes up the spare height.
void ExposureColumns::Finish() {
  grid_.addWidget(scroll_, rows_, 1, 1, columnCount_);
  grid_.setRowStretch(rows_ + 1, 1);
  ChainColumns();
  Move(0);
  Highlight(0);
}

// The rows are made across the columns, which would make Tab go from an
// exposure's width to the next exposure's width: the user fills in one
// exposure at a time, so Tab goes down a column, then on to the next.
void ExposureColumns::ChainColumns() {
  // Carried over from one column to the next, so the last control of a column leads to the first
  // of the following one.
  QWidget* previous = nullptr;
  for (const std::vector<QWidget*>& column : columns_) {
    for (size_t row = 1; row < column.size(); ++row) {  // the heading takes no focus
      auto* field = qobject_cast<controls::UnitEntry*>(column[row]);
      QWidget* control = field ? field->TextBox() : column[row];
      if (previous) QWidget::setTabOrder(previous, control);
      previous = control;
    }
  }
}

int ExposureColumns::First() const { return scroll_->value(); }

// Shows the columns from first up to first + kColumnsInView - 1 and hides the others, headings
// included. Qt passes over hidden widgets when Tab is pressed.
void ExposureColumns::Move(int first) {
  for (int c = 0; c < columnCount_; ++c) {
    const bool inView = c >= first && c < first + kColumnsInView;
    for (QWidget* control : columns_[static_cast<size_t>(c)]) control->setVisible(inView);
  }
}

// Scrolls for the program, not for the user. The scroll bar's signal is blocked because its
// handler would also move the focus, so Move is called directly. It runs even when the value stays
// the same, which brings the visible columns in line again.
void ExposureColumns::ScrollTo(int first) {
  if (scroll_->value() == first) Move(first);
  else {
    const QSignalBlocker quiet(scroll_);
    scroll_->setValue(first);
    Move(first);
  }
}

void ExposureColumns::Highlight(int column) {
  current_ = column;
  for (int c = 0; c < columnCount_; ++c) {
    QLabel* heading = headings_[static_cast<size_t>(c)];
    QPalette palette = heading->palette();
    palette.setColor(QPalette::Window, c == column ? QColor(Qt::white) : heading->parentWidget()->palette().color(QPalette::Button));
    heading->setPalette(palette);
    QFont font = heading->font();
    font.setBold(c == column);
    heading->setFont(font);
  }
}

// A click on a heading puts the focus in that column's target, if it has one, and is consumed.
// Highlight is called as well, so a column without a target is marked too. Focus events are passed
// on by returning false, because the control still needs them.
bool ExposureColumns::eventFilter(QObject* watched, QEvent* event) {
  const auto found = columnOf_.find(watched);
  if (found == columnOf_.end()) return false;
  const int column = found->second;
  if (event->type() == QEvent::MouseButtonPress && watched == headings_[static_cast<size_t>(column)]) {
    if (QWidget* target = focusTarget_[static_cast<size_t>(column)]) target->setFocus();
    Highlight(column);
    return true;
  }
  if (event->type() == QEvent::FocusIn) Highlight(column);
  return false;
}

// ---- Exposure pages ----

std::vector<QWidget*> ZoneExposureTab::BoxRow(std::span<ChoiceList*> column, const char* name, const char* tip) {
  // Each new box is stored twice: in the page's own array through the span, and in the returned
  // row that AddRow expects.
  std::vector<QWidget*> row;
  for (size_t c = 0; c < column.size(); ++c) {
    auto* box = new ChoiceList(this);
    box->setObjectName(ArrayName(name, static_cast<int>(c)));
    box->setToolTip(tip);
    box->setMinimumContentsLength(14);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ShowTipOnFocus(*box);
    column[c] = box;
    row.push_back(box);
  }
  return row;
}

std::vector<QWidget*> ZoneExposureTab::FieldRow(std::span<controls::csUnitNum*> column, const char* name,
                                                int32_t units, const char* format, double min, double max,
                                                const char* tip) {
  std::vector<QWidget*> row;
  for (size_t c = 0; c < column.size(); ++c) {
    controls::csUnitNum* field = NewUnitField(this, ArrayName(name, static_cast<int>(c)), units, format, min, max, tip);
    field->SetLabelWidth(0);
    column[c] = field;
    row.push_back(field);
  }
  return row;
}

// Choose runs inside Edit, so the index stored is that of the element just created if the user
// made one, or 0 if not. The box is captured by reference and the store function by value, because
// the connection outlasts this call.
void ZoneExposureTab::OnChoice(ChoiceList& box, LibraryKind kind, std::function<void(int16_t)> store) {
  connect(&box, &ChoiceList::chosen, this,
          [this, &box, kind, store] { Edit([&](VTMSpaceObj10::CSpace&) { store(libraries_.Choose(kind, box)); }); });
}

void ZoneExposureTab::OnWholeNumber(controls::csUnitNum& field, std::function<void(int16_t)> store) {
  field.SetWholeNumbersOf("numbers");
  connect(&field, &controls::UnitEntry::Change, this, [this, &field, store] {
    Edit([&](VTMSpaceObj10::CSpace&) { store(WholeNumber(field.Value())); });
  });
}

// A gross area typed by hand no longer follows from the two dimensions, so they are set to 0
// rather than left contradicting it.
void ZoneExposureTab::OnGrossArea(controls::csUnitNum& area, controls::csUnitNum& a, controls::csUnitNum& b,
                                  std::function<void(double)> store) {
  const auto clearDimensions = [this, &a, &b] {
    Show([&] {
      a.SetValue(0);
      b.SetValue(0);
    });
  };
  connect(&area, &controls::UnitEntry::Change, this, [this, &area, store, clearDimensions] {
    Edit([&](VTMSpaceObj10::CSpace&) {
      store(area.Value());
      clearDimensions();
    });
  });
  // Leaving the area at 0 clears the dimensions even when nothing was typed in it.
  connect(&area, &controls::UnitEntry::LostFocus, this, [&area, clearDimensions] {
    if (area.Value() == 0) clearDimensions();
  });
}

// The store function keeps the dimension and returns the resulting gross area. That area is
// written within Show to set it apart from a typed one, which would run OnGrossArea's handler and
// wipe the dimension just entered.
void ZoneExposureTab::OnDimension(controls::csUnitNum& field, controls::csUnitNum& area,
                                  std::function<float(double)> store) {
  connect(&field, &controls::UnitEntry::Change, this, [this, &field, &area, store] {
    Edit([&](VTMSpaceObj10::CSpace&) {
      const float gross = store(field.Value());
      Show([&] { area.SetValue(gross); });
    });
  });
}

void ZoneExposureTab::Display(VTMSpaceObj10::CSpace& space) {
  space_ = &space;
  bool normalized = false;
  for (int c = 0; c < columnCount_; ++c) {
    // The compound assignment does not short-circuit, so the options of later columns are still
    // set after one has returned true.
    normalized |= SetExposureOptions(c);
    ShowColumn(c);
  }
  columns_->ScrollTo(0);
  columns_->Highlight(0);
  // Reported once, after the columns are shown, because setting the options counted as a change to
  // the space.
  if (normalized) NotifyEdited();
}

bool ZoneExposureTab::Validate() {
  for (int c = 0; c < columnCount_; ++c)
    if (!ValidateColumn(c)) return false;
  return true;
}

// The three captions have consecutive text ids: if the id for the area is 100, the dimensions use
// 101 and 102. The caller's english and metric ids must each start such a run.
void ZoneExposureTab::ShowAreaCaptions(QLabel& area, QLabel& first, QLabel& second, int32_t english,
                                       int32_t metric) {
  const bool isMetric = gstrUnits != "ENGLISH";
  const int32_t id = isMetric ? metric : english;
  area.setText(QString::fromStdString(Text(id) + (isMetric ? " (m²)" : " (ft²)")));
  first.setText(QString::fromStdString(Text(id + 1) + (isMetric ? " (m)" : " (ft)")));
  second.setText(QString::fromStdString(Text(id + 2) + (isMetric ? " (m)" : " (ft)")));
}

// The column is scrolled into view before the refusal, since a hidden field cannot take the focus.
bool ZoneExposureTab::RefuseInColumn(int column, QWidget& field, const std::string& message) {
  columns_->ScrollTo(ScrollToShowColumn(column, columnCount_));
  return Refuse(field, message);
}

bool ZoneExposureTab::RefuseInColumn(int column, QWidget& field) {
  columns_->ScrollTo(ScrollToShowColumn(column, columnCount_));
  return RefuseValue(field);
}

bool ZoneExposureTab::RefuseOpenings(int column, QWidget& grossArea, int32_t before, int32_t after) {
  BringToFront();
  columns_->ScrollTo(ScrollToShowColumn(column, columnCount_));
  // One message that says what is wrong and what to do, in one sentence.
  ShowErrorMessage(Text(before) + std::to_string(column + 1) + Text(after));
  // A disabled field cannot take the focus, so it stays where it is in that case.
  if (grossArea.isEnabled()) grossArea.setFocus();
  return false;
}

}  // namespace QRD41
