#pragma once
// What the zone form's pages build from: unit fields with their limits,
// the type boxes of the element libraries with their quick editors, and the
// exposure columns of the walls and roofs pages (three in view, a scroll
// bar, the current column's heading highlighted).

// The libraries name variables "slots", which Qt's headers define as a
// keyword: they come first.
// clang-format off
#include "VTMSpaceObj10/CSpace.h"
#include "QRD41/model/zone/ZoneInput.h"
#include "dao/Database.h"
#include "controls/csUnitNum.h"
// clang-format on

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "QRD41/app/shell/ChoiceList.h"
#include "QRD41/app/shell/Widgets.h"
#include "QRD41/app/zone/ZoneFieldsTab.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QScrollBar;
class QWidget;

namespace QRD41 {

// "<name>(<index>)": the name of a member of a control array.
QString ArrayName(const char* name, int index);


// The libraries whose elements the type boxes list.
enum class LibraryKind { Wall, Roof, Window, Door, Shade };

// A new element a quick editor saved.
struct NewElement {
  int16_t index;
  QString name;
};

// The type boxes of the zone form. Each lists the none entry, the
// create-new entry of its library when the library has a quick editor, then
// the library's elements (their index as item data). Choosing create-new
// (not moving onto it) opens the quick editor; its new element is added to
// every box of the library and chosen in the box that opened it; without one
// the box goes back to none.
class ZoneLibraries {
 public:
  using QuickEditor = std::function<std::optional<NewElement>(LibraryKind)>;

  explicit ZoneLibraries(QuickEditor quickEditor, std::function<bool(LibraryKind)> hasQuickEditor);

  // Puts the fixed entries into a box of a kind and keeps it to be filled.
  void Register(LibraryKind kind, ChoiceList& box, const QString& none, const QString& createNew);
  // Every box: its fixed entries, then the library's elements in the index
  // table's order.
  void Reload(dao::Database& db);
  // The entry the user chose in `box` (one of the kind's): the quick editor
  // for create-new. Returns the element chosen (0 for none).
  int16_t Choose(LibraryKind kind, QComboBox& box);

 private:
  struct Box {
    LibraryKind kind;
    QComboBox* box;
  };
  int FixedEntries(LibraryKind kind) const;

  QuickEditor quickEditor_;
  std::function<bool(LibraryKind)> hasQuickEditor_;
  std::vector<Box> boxes_;
};

// Selects the entry whose item data is `index`; below 1 the none entry.
// When no entry has it the box keeps its selection.
void SelectByItemData(QComboBox& box, int16_t index);
// The item data of the selected entry; 0 when none is selected.
int16_t SelectedItemData(const QComboBox& box);

// The exposure columns of a page: a caption at the left of every row, the
// numbered column headings ("Exposure 1" ...), three columns in view chosen
// by the scroll bar, the heading of the current column highlighted.
class ExposureColumns : public QObject {
 public:
  ExposureColumns(QWidget& page, QGridLayout& grid, int columnCount, const char* headingName,
                  const char* scrollName);

  // Adds a row of controls, one per column, under a caption.
  void AddRow(QLabel* caption, const std::vector<QWidget*>& controls);
  // The scroll bar, under the last row.
  void Finish();
  // Shows columns first .. first + 2.
  void Move(int first);
  void ScrollTo(int first);
  // Makes `column` the current one (its heading white and bold).
  void Highlight(int column);
  int Current() const { return current_; }
  int First() const;
  // The first control of a column (its exposure box): a heading click and
  // the scroll bar give it the focus.
  void SetFocusTarget(int column, QWidget& control) { focusTarget_[static_cast<size_t>(column)] = &control; }
  QScrollBar& ScrollBar() const { return *scroll_; }
  QLabel& Heading(int column) const { return *headings_[static_cast<size_t>(column)]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ChainColumns();

  QGridLayout& grid_;
  int columnCount_;
  int rows_ = 1;
  int current_ = 0;
  std::vector<QLabel*> headings_;
  std::vector<std::vector<QWidget*>> columns_;  // every control of a column
  std::array<QWidget*, 8> focusTarget_{};
  std::map<QObject*, int> columnOf_;
  QScrollBar* scroll_ = nullptr;
};

// A page that edits the space the form shows, with its edits written as
// Edit and values it puts in itself as Show.
class ZoneSpaceTab : public ZoneFieldsTab {
 public:
  using ZoneFieldsTab::ZoneFieldsTab;

 protected:
  // Runs an edit of the space and tells the form, unless the page is
  // showing values (values put in by the program are not edits).
  template <class F>
  void Edit(F&& edit) {
    if (IsFilling()) return;
    edit(*space_);
    NotifyEdited();
  }
  // Puts values into controls: their change events are not edits.
  template <class F>
  void Show(F&& show) {
    const Filling filling(*this);
    show();
  }
};

// The walls and roofs pages: a space's exposure rows, one per column.
class ZoneExposureTab : public ZoneSpaceTab {
 public:
  ZoneExposureTab(ZoneLibraries& libraries, int columnCount, QWidget* parent)
      : ZoneSpaceTab(parent), libraries_(libraries), columnCount_(columnCount) {}
  ExposureColumns& Columns() { return *columns_; }

  // Shows every column; a stored row that had to be emptied or completed
  // counts as an edit, so that the save keeps it.
  void Display(VTMSpaceObj10::CSpace& space) override;
  // The columns' checks, column by column.
  bool Validate() override;

 protected:
  // Locks or unlocks a column by its exposure, emptying or completing its
  // row; true when the row changed.
  virtual bool SetExposureOptions(int column) = 0;
  virtual void ShowColumn(int column) = 0;
  virtual bool ValidateColumn(int column) = 0;
  // The gross area and dimension captions in the unit system of gstrUnits:
  // three texts from `english` (or `metric`) on, with their units.
  static void ShowAreaCaptions(QLabel& area, QLabel& first, QLabel& second, int32_t english, int32_t metric);
  // A row of controls, one per column, named "<name>(<column>)"; the fields
  // leave the unit to the row's caption.
  std::vector<QWidget*> BoxRow(std::span<ChoiceList*> column, const char* name, const char* tip);
  std::vector<QWidget*> FieldRow(std::span<controls::csUnitNum*> column, const char* name, int32_t units,
                                 const char* format, double min, double max, const char* tip);
  // The user's edits of a column's controls, stored into its row.
  void OnChoice(ChoiceList& box, LibraryKind kind, std::function<void(int16_t)> store);
  // A count or a slope: the record keeps whole numbers, so a typed fraction
  // is refused rather than shown rounded one way and stored another.
  void OnWholeNumber(controls::csUnitNum& field, std::function<void(int16_t)> store);
  // A typed gross area clears the two dimensions (leaving it at 0 too).
  void OnGrossArea(controls::csUnitNum& area, controls::csUnitNum& a, controls::csUnitNum& b,
                   std::function<void(double)> store);
  // A typed dimension: `store` gives the row's new gross area.
  void OnDimension(controls::csUnitNum& field, controls::csUnitNum& area, std::function<float(double)> store);
  // A refused field of a column: the page to front with the column in view,
  // the message, the focus on the field.
  bool RefuseInColumn(int column, QWidget& field, const std::string& message);
  // A value outside its limits, named as RefuseValue names it.
  bool RefuseInColumn(int column, QWidget& field);
  // Openings larger than their wall or roof: one message naming the
  // exposure (text before and after its number), the focus on the gross
  // area when the user can change it.
  bool RefuseOpenings(int column, QWidget& grossArea, int32_t before, int32_t after);

  ZoneLibraries& libraries_;
  ExposureColumns* columns_ = nullptr;
  const int columnCount_;
};

}  // namespace QRD41
