// In-cell editors, the unit switch, navigation and the commands.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "VTMSpread10/ControlDocument.h"
#include "VTMSpread10/FlexGrid.h"
#include "VTMSpread10/Generic_SP_Control.h"
#include "VTMSpread10/ScrollBars.h"
#include "controls/OpenListWidth.h"
#include "controls/csUnitDrop.h"
#include "controls/csUnitNum.h"
#include "vb/Convert.h"
#include "vb/NumberFormat.h"

namespace VTMSpread10 {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A failure with the message the control shows for it.
struct Refusal : std::runtime_error {
  // The message is kept as UTF-8, so a handler gets the text back with
  // QString::fromStdString(what()). As the type derives from std::runtime_error, its handler has
  // to stand before one for std::exception, or the wording is lost to a bare error number.
  explicit Refusal(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// Without a pattern the number shows up to 15 significant digits and no padding, so 2.50 reads
// 2.5.
QString Formatted(double value, const std::string& pattern) {
  return pattern.empty() ? QString::number(value, 'g', 15) : Q(vb::FormatNumber(value, pattern));
}

// How the control stores a typed value, in inch-pound units: whole, to the
// precision the user's system gives it, whatever the cell shows of it.
QString Stored(double value) { return Q(vb::PrintNumber(value, 'g', 15)); }

// A value as the cell shows it where that text is the value (an inch-pound
// value shown in its pattern without rounding), else as Stored gives it.
QString StoredAs(const QString& shown, double value) {
  // With the pattern "0.0", 12.5 shows as 12.5 and that text is stored; 12.54 also shows as 12.5,
  // which reads back as another number, so 12.54 is stored. A shown text that is no number never
  // equals the value and also falls through to Stored.
  return vb::ParseNumber(shown.trimmed().toStdString()) == std::optional<double>(value) ? shown.trimmed()
                                                                                        : Stored(value);
}

std::vector<std::string> Split(const std::string& text) {
  // The result has at least one part, and empty parts keep their place: "" gives one empty part,
  // "a;;b" gives three and "a;" gives two. UnitsOfRow depends on this, as it matches units, limits
  // and formats by position.
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(';', start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

// A list shorter than the units is no error: the missing entry reads as empty text, which NumberOf
// turns into 0.
std::string Entry(const std::vector<std::string>& list, size_t k) { return k < list.size() ? list[k] : std::string(); }

// A converted value is shown from the digits a stored Single holds, so that
// 2.75 m kept in feet reads 2.75 again and rounds half up, not as 2.7499999.
double SingleDigits(double value) { return NumberOf(vb::PrintNumber(value, 'g', 7)); }

// Two zeros mean that the unit has no limits, which is also what missing entries give. One number
// other than 0 makes both count, so an upper limit of 0 with a lower one of -5 is a real range.
bool Limited(double upper, double lower) { return upper != 0.0 || lower != 0.0; }

const QColor kValidBack(255, 255, 255);
const QColor kInvalidBack(255, 0, 0);

// The hourglass while the host checks a column.
class WaitCursor {
 public:
  // Qt keeps override cursors on a stack, so each one set must be restored exactly once. The
  // destructor does that even when a handler throws, and copying is ruled out because a copy would
  // restore a second time.
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

// --- units ---

int32_t Generic_SP_Control::UnitNumCode(const std::string& unit) {
  // A built-in unit's code is used as it is. A custom unit is first defined in the converter from
  // its entry in the document, and the code the converter returns is the one to use. A custom code
  // without such an entry goes back undefined, so ConvertGridToMetric asks IsKnown before it
  // converts.
  int32_t code = 0;
  try {
    code = UnitKey(unit);
  } catch (const std::invalid_argument&) {
    throw Refusal("Invalid UnitNum units defined in XML.");
  }
  if (code < units::kFirstCustomCode) return code;
  const CustomUnit* custom = FindCustomUnit(unit);
  if (!custom) return code;
  try {
    return converter_.DefineCustomUnit(custom->factor, custom->EUnit, custom->MUnit, "unimportantString");
  } catch (const std::exception&) {
    throw Refusal("Invalid UnitNum units defined in XML.");
  }
}

bool Generic_SP_Control::CountsWholeNumbers(const RowHeader& header, int32_t code) {
  // An empty format shows fractions too, so it does not make the row a count; neither does a
  // pattern with a decimal point.
  if (header.Format.empty() || header.Format.find('.') != std::string::npos) return false;
  if (header.Unit.empty()) return true;
  constexpr double kFraction = 2.5;
  // A unit that leaves 2.5 unchanged has the same size in both systems, as a plain count has. The
  // probe must not be 0, which any pure factor would leave unchanged.
  return converter_.Convert(kFraction, code, units::kMetric) == kFraction;
}

std::vector<Generic_SP_Control::RowUnit> Generic_SP_Control::UnitsOfRow(const RowHeader& header,
                                                                        const QString& failure) {
  // The four lists run in parallel: entry k of MaxVal, MinVal and Format belongs to name k of
  // Unit. The index therefore counts every name, including those dropped at the end of the loop.
  const std::vector<std::string> names = Split(header.Unit);
  const std::vector<std::string> uppers = Split(header.MaxVal);
  const std::vector<std::string> lowers = Split(header.MinVal);
  const std::vector<std::string> formats = header.Format.empty() ? std::vector<std::string>{} : Split(header.Format);
  std::vector<RowUnit> result;
  std::string format;
  for (size_t k = 0; k < names.size(); ++k) {
    RowUnit unit;
    unit.upper = NumberOf(Entry(uppers, k));
    unit.lower = NumberOf(Entry(lowers, k));
    // With three units and the format "0.0;0", the first gets 0.0 and the second and third both
    // get 0.
    if (k < formats.size()) format = formats[k];  // extra units keep the last format
    unit.format = format;
    std::string name = names[k];
    // In the metric view a row may name a custom unit by its MUnit. It is replaced by the EUnit
    // here, before the key and the definition are looked up by name.
    if (IsMetric())
      for (const CustomUnit& custom : customUnits_)
        if (custom.MUnit == name) name = custom.EUnit;
    try {
      unit.code = UnitKey(name);
      if (unit.code >= units::kFirstCustomCode) {
        if (const CustomUnit* custom = FindCustomUnit(name))
          unit.code = converter_.DefineCustomUnit(custom->factor, custom->EUnit, custom->MUnit, "unimportantString");
      }
    } catch (const std::exception&) {
      // Whatever went wrong with the unit, the caller's wording is what the user reads: the editor
      // and the metric view each pass their own, and UnitDropText passes none because it discards
      // the refusal.
      throw Refusal(failure);
    }
    // Names with a code of 0 or less are left out without a message. That keeps 0 free as the
    // answer of CodeOfLabel for "no such unit"; a positive code the converter does not know
    // refuses the whole row.
    if (unit.code > 0) {
      if (!units::UnitConverter::IsKnown(unit.code)) throw Refusal(failure);
      result.push_back(unit);
    }
  }
  return result;
}

// The unit whose label, in either system, a cell shows; 0 for none.
int32_t Generic_SP_Control::CodeOfLabel(const std::vector<RowUnit>& units, const QString& label) const {
  // The inch-pound labels of all units are tried before any metric one, so a label found in both
  // systems goes to the unit that has it as its inch-pound label. The code alone does not tell
  // which system matched.
  const std::string wanted = label.trimmed().toStdString();
  for (const RowUnit& unit : units)
    if (converter_.UnitLabel(unit.code, units::kEnglish) == wanted) return unit.code;
  for (const RowUnit& unit : units)
    if (converter_.UnitLabel(unit.code, units::kMetric) == wanted) return unit.code;
  return 0;
}

// Row 0 and column 0 hold the titles, so the name reads column title, comma, row title. The number
// and unit editors take it as their accessible name.
QString Generic_SP_Control::CellName(int row, int col) const {
  return msgGridView->TextMatrix(0, col).trimmed() + ", " + msgGridView->TextMatrix(row, 0).trimmed();
}

// Reads the value from the document node, not from the grid, whose text may be rounded or
// converted to metric. The grid's text serves only where the cell has no node. There is no range
// check, so the row and column must lie inside cellNodes_.
QString Generic_SP_Control::StoredText(int row, int col) const {
  const xml::Node& cell = cellNodes_[static_cast<size_t>(row)][static_cast<size_t>(col)];
  return cell ? Q(cell.text()) : msgGridView->TextMatrix(row, col);
}

QString Generic_SP_Control::UnitDropText(const RowHeader& header, const QString& text) {
  const qsizetype open = text.indexOf('(');
  try {
    const std::vector<RowUnit> units = UnitsOfRow(header, {});
    // For "12.5(ft)" the bracket is at 4: the text after it is "ft)", and dropping the last
    // character leaves the label ft. The number is the part to the left, 12.5, which the pattern
    // 0.00 turns into "12.50(ft)".
    const QString label = text.mid(open + 1).chopped(1);
    const int32_t code = CodeOfLabel(units, label);
    const auto unit = std::find_if(units.begin(), units.end(), [code](const RowUnit& u) { return u.code == code; });
    // An unknown label has the code 0, which no unit of the list carries, so such a text comes
    // back unchanged.
    if (unit == units.end()) return text;
    return Formatted(NumberOf(text.left(open).toStdString()), unit->format).trimmed() + "(" + label.trimmed() + ")";
  } catch (const Refusal&) {
    return text;  // the editor and the metric view say what is wrong with the row
  }
}

// Rewrites what the grid shows and leaves the document as it is. Column 0 stands for all value
// columns, any other number for that one, as HostCheck passes after a refill. Each value is taken
// from StoredText, so a second run converts the stored number again and not an already converted
// one.
void Generic_SP_Control::ConvertGridToMetric(int col) {
  try {
    const int first = col != 0 ? col : 1;
    const int last = col != 0 ? col : msgGridView->Cols() - 1;
    for (int r = 1; r < msgGridView->Rows() && static_cast<size_t>(r) < rowHeaders_.size(); ++r) {
      const RowHeader& header = rowHeaders_[static_cast<size_t>(r)];
      if (header.ControlType == "UnitNum" && !header.Unit.empty()) {
        const int32_t code = UnitNumCode(header.Unit);
        // UnitNumCode can return a custom code that was never defined in the converter, so the
        // code is checked before the first conversion.
        if (!units::UnitConverter::IsKnown(code)) throw Refusal("Invalid UnitNum units defined in XML.");
        for (int c = first; c <= last; ++c) {
          if (msgGridView->TextMatrix(r, c).isEmpty()) continue;  // no number to convert
          const double value = NumberOf(StoredText(r, c).toStdString());
          msgGridView->SetTextMatrix(
              r, c, Formatted(SingleDigits(converter_.Convert(value, code, units::kMetric)), header.Format));
        }
      } else if (header.ControlType == "UnitDrop") {
        const std::vector<RowUnit> units =
            UnitsOfRow(header, "Metric conversion is not possible because invalid UnitDrop units defined in XML.");
        for (int c = first; c <= last; ++c) {
          const QString text = StoredText(r, c).trimmed();
          const qsizetype open = text.indexOf('(');
          // A value without a bracket names no unit to convert from and stays as it is.
          if (open < 0) continue;
          // With labels ft and m, a factor of 0.3048 and the pattern 0.00, a stored "10(ft)" is
          // found by its label, converted to 3.048 and shown as "3.05(m)".
          const int32_t code = CodeOfLabel(units, text.mid(open + 1).chopped(1));
          if (code == 0)
            throw Refusal(
                "Metric conversion is not possible because invalid unit defined with UnitDrop value within XML.");
          // The result is used without a test for the end: the code came from CodeOfLabel over
          // this same list and is not 0, so a unit with it is there.
          const auto unit =
              std::find_if(units.begin(), units.end(), [code](const RowUnit& u) { return u.code == code; });
          const double metric =
              SingleDigits(converter_.Convert(NumberOf(text.left(open).toStdString()), code, units::kMetric));
          msgGridView->SetTextMatrix(r, c,
                                     Formatted(metric, unit->format).trimmed() + "(" +
                                         Q(converter_.UnitLabel(code, units::kMetric)).trimmed() + ")");
        }
      }
    }
  } catch (const Refusal& refusal) {
    Info(QString::fromStdString(refusal.what()));
  } catch (const std::exception&) {
    Fail("1037");
  }
}

// --- editors ---

bool Generic_SP_Control::AnyEditorVisible() const {
  // isHidden tells whether the editor itself was hidden. isVisible would also be false while a
  // parent window is not on show, and an open editor would then be missed.
  return !txtTextBoxControl->isHidden() || !cboComboBoxControl->isHidden() || !csUnitNumControl->isHidden() ||
         !csUnitDropControl->isHidden();
}

// Hiding does not commit. Commit only reads an editor that is not hidden, so a caller that wants
// to keep the typed value must call Commit first, as TrackHeaders and OKClicked do.
void Generic_SP_Control::HideEditors() {
  csUnitNumControl->hide();
  txtTextBoxControl->hide();
  csUnitDropControl->hide();
  cboComboBoxControl->hide();
}

// Gives up the typed text: neither the grid nor the document is touched, and with the editors
// hidden a later Commit finds nothing to take over.
void Generic_SP_Control::CancelEdit() {
  HideEditors();
  editing_ = false;
  msgGridView->setFocus();
}

void Generic_SP_Control::EnterCell() {
  // Opens the editor that the row's ControlType names for the current cell. Any editor still open
  // is hidden without a commit, so its value has to be committed before this runs.
  if (!gridLoaded_) return;
  try {
    HideEditors();
    const int row = msgGridView->Row();
    const int col = msgGridView->Col();
    // Row 0 is the title row. The other tests keep the lookups below inside the node table; a
    // negative column, cast to size_t, becomes a huge number and is turned away as well.
    if (row < 1 || row > msgGridView->Rows() || static_cast<size_t>(row) >= cellNodes_.size() ||
        static_cast<size_t>(col) >= cellNodes_[static_cast<size_t>(row)].size())
      return;
    const xml::Node cell = cellNodes_[static_cast<size_t>(row)][static_cast<size_t>(col)];
    if (!cell) return;
    // Only "1" opens an editor; a missing attribute reads as empty text and leaves the cell
    // closed. The grid takes the focus, so the keyboard still moves between cells.
    if (vb::Trim(cell.getAttribute("Enabled").value_or("")) != "1") {
      msgGridView->setFocus();
      return;
    }
    const std::string& type = rowHeaders_[static_cast<size_t>(row)].ControlType;
    if (type == "TextBox")
      ShowTextBoxEditor();
    else if (type == "ComboBox")
      ShowComboBoxEditor();
    else if (type == "UnitNum")
      ShowUnitNumEditor();
    else if (type == "UnitDrop")
      ShowUnitDropEditor();
    else
      Info("Invalid control name");
  } catch (const std::exception&) {
    Fail("1005");
  }
}

// The current cell's rectangle in the control, in twips, clipped at the
// scroll bars; false for a hidden column.
bool Generic_SP_Control::EditorRect(QRect& rect, bool clipBottom) {
  // On false the rectangle is left as it was, and the callers return without showing an editor.
  if (msgGridView->ColWidth(msgGridView->Col()) < 2) return false;
  const QRect grid = TwipsGeometry(msgGridView);
  int left = grid.left() + msgGridView->CellLeft();
  int top = grid.top() + msgGridView->CellTop();
  int width = msgGridView->CellWidth();
  int height = msgGridView->CellHeight();
  const QRect bar = TwipsGeometry(vscGrid);
  // A cell from 5000 with a width of 1500 ends at 6500; with the scroll bar starting at 6000, the
  // 500 beyond it are cut and the editor becomes 1000 wide.
  if (!vscGrid->isHidden() && bar.left() < left + width) width -= (left + width) - bar.left();
  const QRect hbar = TwipsGeometry(hscGrid);
  // The combo box and the unit list pass false for clipBottom because they set their height from
  // their own size hint, not from the cell alone.
  if (clipBottom && !hscGrid->isHidden() && hbar.top() < top + height) height -= (top + height) - hbar.top();
  rect = QRect(left, top, width, height);
  return true;
}

// Sets up the cell's editor through `open`: a refusal of the cell's definition
// is told in its own words, any other failure under the editor's error
// number; either way no editor is left on show.
void Generic_SP_Control::OpenEditor(const char* failure, const std::function<void()>& open) {
  // The work is passed in as a function so that the four editors share one way of failing.
  // UnitNumCode, UnitsOfRow and the checks in the editors can simply throw a Refusal from any
  // depth.
  try {
    open();
  } catch (const Refusal& refusal) {
    HideEditors();
    Info(QString::fromStdString(refusal.what()));
  } catch (const std::exception&) {
    HideEditors();
    Fail(failure);
  }
}

// A placed editor comes up over the grid with its text selected, so that
// typing replaces the cell's value.
void Generic_SP_Control::StartTyping(QWidget& editor, QLineEdit& text) {
  editor.show();
  editor.raise();
  text.setFocus();
  text.selectAll();
  // Set once the editor is fully placed. Commit asks the host to check a change only while this
  // flag is set.
  editing_ = true;
}

void Generic_SP_Control::ShowTextBoxEditor() {
  OpenEditor("1006", [&] {
    QRect rect;
    if (!EditorRect(rect, true)) return;
    const int row = msgGridView->Row();
    const int maxLength = rowHeaders_[static_cast<size_t>(row)].MaxLength;
    // A MaxLength of 0 or less counts as none given; the cap used then equals kMaxCellCharacters,
    // the most text a cell may hold when a document is loaded.
    txtTextBoxControl->setMaxLength(maxLength > 0 ? maxLength : 32767);
    txtTextBoxControl->setText(msgGridView->TextMatrix(row, msgGridView->Col()));
    Place(txtTextBoxControl, rect.left(), rect.top(), rect.width(), rect.height());
    StartTyping(*txtTextBoxControl, *txtTextBoxControl);
  });
}

void Generic_SP_Control::ShowComboBoxEditor() {
  OpenEditor("1007", [&] {
    QRect rect;
    if (!EditorRect(rect, false)) return;
    const int row = msgGridView->Row();
    const std::string& entries = rowHeaders_[static_cast<size_t>(row)].ListValues;
    // The length is that of the raw text, not a number of entries: with fewer than two characters,
    // as when it is empty or a lone ";", no editor opens.
    if (entries.size() < 2) return;
    cboComboBoxControl->clear();
    for (const std::string& entry : Split(entries)) cboComboBoxControl->addItem(Q(entry));
    // A text that is none of the entries leaves the list unpicked, and the commit leaves the cell as it is.
    cboComboBoxControl->setCurrentIndex(cboComboBoxControl->findText(msgGridView->TextMatrix(row, msgGridView->Col()),
                                                                     Qt::MatchExactly | Qt::MatchCaseSensitive));
    // The size hint is in pixels and Place works in twips, 15 to the pixel: a hint of 22 pixels
    // makes the box 330 twips high, whatever the height of the row.
    Place(cboComboBoxControl, rect.left(), rect.top(), rect.width(), cboComboBoxControl->sizeHint().height() * 15);
    cboComboBoxControl->show();
    cboComboBoxControl->raise();
    cboComboBoxControl->setFocus();
    editing_ = true;
  });
}

void Generic_SP_Control::ShowUnitNumEditor() {
  OpenEditor("1008", [&] {
    QRect rect;
    if (!EditorRect(rect, true)) return;
    const int row = msgGridView->Row();
    const RowHeader& header = rowHeaders_[static_cast<size_t>(row)];
    const int32_t code = UnitNumCode(header.Unit);
    controls::csUnitNum& editor = *csUnitNumControl;
    editor.SetUnits(code);
    // An empty limit means none, while a written "0" is a real limit. This differs from the unit
    // list, where 0 for both limits means none.
    editor.SetMin(header.MinVal.empty() ? -controls::UnitEntry::kNoLimit : NumberOf(header.MinVal));
    editor.SetMax(header.MaxVal.empty() ? controls::UnitEntry::kNoLimit : NumberOf(header.MaxVal));
    editor.SetFormatString(Q(header.Format));
    editor.SetFormatStringMetric(Q(header.Format));
    // A count takes whole numbers: a typed fraction would show rounded in
    // the cell's pattern while the host keeps a whole number of its own.
    editor.SetWholeNumbersOf(CountsWholeNumbers(header, code) ? "numbers" : "");
    const double shown = NumberOf(msgGridView->TextMatrix(row, msgGridView->Col()).toStdString());
    // The editor first gets the stored value in full, then its box gets the text as the grid shows
    // it, rounded or metric. The order matters: the box must end with the grid's text, which
    // placedText_ remembers, so that Commit can tell an untouched editor from a typed value.
    editor.SetValue(NumberOf(StoredText(row, msgGridView->Col()).toStdString()));
    editor.TextBox()->setText(Formatted(shown, header.Format));
    placedText_ = editor.TextBox()->text();
    editor.setAccessibleName(CellName(row, msgGridView->Col()));
    editor.SetTextWidth(rect.width());
    Place(&editor, rect.left(), rect.top(), rect.width(), rect.height());
    StartTyping(editor, *editor.TextBox());
  });
}

void Generic_SP_Control::ShowUnitDropEditor() {
  OpenEditor("1009", [&] {
    QRect rect;
    if (!EditorRect(rect, false)) return;
    const int row = msgGridView->Row();
    const RowHeader& header = rowHeaders_[static_cast<size_t>(row)];
    const std::vector<RowUnit> units = FillUnitDrop(header);
    controls::csUnitDrop& editor = *csUnitDropControl;
    const QString text = msgGridView->TextMatrix(row, msgGridView->Col());
    const qsizetype open = text.indexOf('(');
    QString valueText;
    // A value without a unit leaves the list's choice alone and is shown in the pattern of the
    // row's last unit. An empty cell gives an empty box, not a 0.
    if (open < 0) {
      valueText = text.isEmpty() ? QString()
                                 : Formatted(NumberOf(text.toStdString()), units.empty() ? "" : units.back().format);
    } else {
      // Trimming comes before the last character is dropped, so that blanks after the bracket do
      // not leave the bracket in the label.
      const int32_t code = CodeOfLabel(units, text.mid(open + 1).trimmed().chopped(1));
      if (code == 0) throw Refusal("Invalid unit defined with UnitDrop value within XML.");
      editor.SetUnits(code);
      const double shown = NumberOf(text.left(open).toStdString());
      editor.SetValue(NumberOf(StoredText(row, msgGridView->Col()).toStdString()));
      valueText = Formatted(shown, editor.UnitFormat2(code).toStdString());
    }
    editor.TextBox()->setText(valueText);
    // Value and unit are remembered together, so picking another unit counts as a change even when
    // the number stays the same.
    placedText_ = UnitDropShown();
    editor.setAccessibleName(CellName(row, msgGridView->Col()));
    // A cell 1501 twips wide gives 750.5, which rounds to the even 750; the list gets the
    // remaining 751 less the gap.
    const int valueWidth = static_cast<int>(vb::RoundHalfEven(msgGridView->CellWidth() * 0.5));
    editor.SetValueWidth(valueWidth);
    editor.SetUnitListWidth(msgGridView->CellWidth() - valueWidth - kUnitListGap);
    // The closed list shares the cell with the value; the open one shows every unit whole.
    controls::ShowEveryEntryWhole(*editor.UnitList());
    Place(&editor, rect.left(), rect.top(), rect.width(), std::max(rect.height(), editor.sizeHint().height() * 15));
    StartTyping(editor, *editor.TextBox());
  });
}

std::vector<Generic_SP_Control::RowUnit> Generic_SP_Control::FillUnitDrop(const RowHeader& header) {
  // The row is read before the editor's list is cleared, so a refused row leaves the old units in
  // place.
  const std::vector<RowUnit> units = UnitsOfRow(header, "Invalid UnitDrop units defined in XML.");
  controls::csUnitDrop& editor = *csUnitDropControl;
  editor.ClearUnits();
  for (const RowUnit& unit : units) {
    // Zero for both limits is turned into the widest range here; passed on as it is, it would
    // allow nothing but 0.
    const bool limited = Limited(unit.upper, unit.lower);
    editor.AddUnit(unit.code, limited ? unit.upper : controls::UnitEntry::kNoLimit,
                   limited ? unit.lower : -controls::UnitEntry::kNoLimit, Q(unit.format), Q(unit.format));
  }
  editor.UnitsAdded();
  return units;
}

// A unit cell's closed list gets what the value, half the cell, leaves of
// it: each value column is made wide enough for the longest unit of any of
// its rows to show whole there. A row whose units cannot be read is told of
// when its cell is entered.
void Generic_SP_Control::WidenColumnsForUnits() {
  int listTwips = 0;
  for (size_t row = 1; row < rowHeaders_.size(); ++row) {
    if (rowHeaders_[row].ControlType != "UnitDrop") continue;
    try {
      // The real editor serves as the measure: its list is filled for each row in turn and holds
      // the last row's units afterwards. ShowUnitDropEditor fills it again for its own row.
      FillUnitDrop(rowHeaders_[row]);
    } catch (const Refusal&) {
      continue;
    }
    listTwips = std::max(listTwips, controls::ClosedWidthShowingEveryEntry(*csUnitDropControl->UnitList()) * 15);
  }
  // Without a unit row there is nothing to fit, and going on would widen columns for the gap
  // alone.
  if (listTwips == 0) return;
  // The inverse of the split in ShowUnitDropEditor, which gives the list half the cell less the
  // gap. A list of 60 pixels needs 900 twips: the cell becomes twice 900 plus the gap, and half of
  // that less the gap is 900 again. Columns only grow, and the title column is left out.
  const int cellTwips = 2 * (listTwips + kUnitListGap);
  for (size_t col = 1; col < colWidths_.size(); ++col) colWidths_[col] = std::max(colWidths_[col], cellTwips);
}

bool Generic_SP_Control::IsValueCell(int row, int col) const {
  // The row is tested before it is used as an index. True means that the position lies inside the
  // table, not that a node is there, so callers still test the node itself.
  return row >= 1 && col >= 1 && static_cast<size_t>(row) < cellNodes_.size() &&
         static_cast<size_t>(col) < cellNodes_[static_cast<size_t>(row)].size();
}

// Only a unit the user picks in a placed editor is converted: placing it for
// a cell picks the cell's own unit while the editor is hidden.
void Generic_SP_Control::ConvertUnitDropValue() {
  const int row = msgGridView->Row();
  const int col = msgGridView->Col();
  // Without a rule the number stays as typed when the unit changes.
  if (!unitChangeRule_ || csUnitDropControl->isHidden() || !IsValueCell(row, col)) return;
  const xml::Node cell = cellNodes_[static_cast<size_t>(row)][static_cast<size_t>(col)];
  if (!cell) return;
  try {
    controls::csUnitDrop& editor = *csUnitDropControl;
    // The rule gets the cell's node, the position picked in the list and the editor's value. When
    // it has no result, the value becomes 0 and the box is emptied afterwards, so the user sees a
    // blank and not a 0.
    const std::optional<double> converted = unitChangeRule_(cell, editor.ListIndex(), editor.Value());
    editor.SetValue(converted.value_or(0.0));
    if (!converted) editor.TextBox()->clear();
  } catch (const std::exception&) {
    Fail("1009");
  }
}

// --- commit ---

void Generic_SP_Control::Commit() {
  // Takes over the visible editor's value in a fixed order: compare with what was placed, write
  // the grid, write the document, then ask the host. With no editor open nothing changes, so
  // callers need not check first. The editor stays on show; hiding it is up to the caller.
  try {
    const int row = msgGridView->Row();
    const int col = msgGridView->Col();
    // Nodes that share a value key may differ in their headers: the cell is
    // looked up only inside the cells this node holds.
    if (!gridLoaded_ || !IsValueCell(row, col)) return;
    xml::Node cell = cellNodes_[static_cast<size_t>(row)][static_cast<size_t>(col)];
    const RowHeader& header = rowHeaders_[static_cast<size_t>(row)];
    // Keeps the colour on show and the Valid attribute in step. ValidateAllCells later reads the
    // attribute, so colouring a cell without setting it would not stop a save.
    const auto mark = [&](bool valid) {
      msgGridView->SetCellBackColor(row, col, valid ? kValidBack : kInvalidBack);
      if (cell) cell.setAttribute("Valid", valid ? "1" : "0");
    };
    const auto store = [&](const QString& text) {
      if (cell) cell.SetText(text.toStdString());
    };
    // An editor left as it was placed changes nothing: the cell keeps the
    // value it holds, never the rounded one the editor showed.
    bool changed = false;
    if (header.ControlType == "TextBox" && !txtTextBoxControl->isHidden()) {
      changed = txtTextBoxControl->text() != msgGridView->TextMatrix(row, col);
      if (changed) {
        msgGridView->SetTextMatrix(row, col, txtTextBoxControl->text());
        store(txtTextBoxControl->text());
      }
    } else if (header.ControlType == "ComboBox" && !cboComboBoxControl->isHidden()) {
      // An index of -1 means that nothing in the list is picked, as when the cell's text is none
      // of the entries.
      changed = cboComboBoxControl->currentIndex() >= 0 &&
                cboComboBoxControl->currentText() != msgGridView->TextMatrix(row, col);
      if (changed) {
        msgGridView->SetTextMatrix(row, col, cboComboBoxControl->currentText());
        store(cboComboBoxControl->currentText());
      }
    } else if (header.ControlType == "UnitNum" && !csUnitNumControl->isHidden()) {
      // A text that is no number (such as "18,5") is refused, saying why, as
      // leaving the editor would: the cell keeps its value. A number typed
      // again as the cell shows it changes nothing; any other is stored as
      // typed, the cell showing it in its pattern.
      controls::csUnitNum& editor = *csUnitNumControl;
      // Taken before Settle so that the comparison uses the user's own text. Settle stands first
      // in the condition because it must run even when the text is the same, and its refusal alone
      // means no change.
      const QString typed = editor.TextBox()->text().trimmed();
      changed = editor.Settle() && typed != placedText_;
      if (changed) {
        // A negative number below the row's minimum is taken as none.
        if (editor.Value() < 0 && editor.Value() < editor.Min()) editor.SetValue(0.0);
        const double value = editor.Value();
        // The editor's value is in inch-pound units, so the metric view converts it for the grid
        // only; the document gets the unconverted value below.
        const double shown = IsMetric() ? converter_.Convert(value, editor.Units(), units::kMetric) : value;
        const QString text = Formatted(shown, header.Format);
        msgGridView->SetTextMatrix(row, col, text);
        // Judged after a negative number below the minimum was replaced: -3 with a minimum of 0 is
        // checked as 0, and with a minimum of -5 it stands. A positive number below the minimum is
        // not replaced and is left to Validate.
        mark(editor.Validate());
        store(StoredAs(text, value));
      }
    } else if (header.ControlType == "UnitDrop" && !csUnitDropControl->isHidden()) {
      controls::csUnitDrop& editor = *csUnitDropControl;
      // As for a number cell: what was typed counts, not its rounded display.
      const QString typed = UnitDropShown();
      // When Settle refuses the text, what the editor shows afterwards is compared instead: if
      // that is the placed value and unit again, nothing has changed.
      changed = (editor.Settle() ? typed : UnitDropShown()) != placedText_;
      if (changed) {
        mark(editor.Validate());
        const QString valueText = editor.TextBox()->text().trimmed();
        const double value = NumberOf(valueText.toStdString());
        const QString label = editor.UnitList()->currentText().trimmed();
        QString text;
        // Without a picked unit the row's whole Format is the pattern, no brackets are written,
        // and a blank box leaves the cell empty.
        if (label.isEmpty()) {
          text = valueText.isEmpty() ? QString() : Formatted(value, header.Format);
        } else {
          // A blank box with a unit counts as 0. With the pattern 0.00 and the unit ft, 7.5
          // becomes "7.50(ft)", the form that CodeOfLabel's callers take apart again.
          text = Formatted(valueText.isEmpty() ? 0.0 : value, editor.UnitFormat(editor.Units()).toStdString()) + "(" +
                 label + ")";
        }
        msgGridView->SetTextMatrix(row, col, text);
        if (label.isEmpty())
          store(valueText.isEmpty() ? QString() : StoredAs(text, editor.Value()));
        else
          store(StoredAs(text.left(text.indexOf('(')), valueText.isEmpty() ? 0.0 : editor.Value()) + "(" + label + ")");
      }
    }
    // Runs after the document was written, so the host sees the new value in the column it is
    // given. Clearing the flag afterwards keeps a later Commit from asking again before another
    // editor has opened.
    if (changed && editing_) HostCheck(row, col);
    editing_ = false;
  } catch (const std::exception&) {
    Fail("1010");
  }
}

// What the unit-list editor shows: its value and its unit, as placed and as
// committed.
QString Generic_SP_Control::UnitDropShown() const {
  return csUnitDropControl->TextBox()->text().trimmed() + "(" + csUnitDropControl->UnitList()->currentText() + ")";
}

void Generic_SP_Control::HostCheck(int row, int col) {
  const xml::Node cell = cellNodes_[static_cast<size_t>(row)][static_cast<size_t>(col)];
  if (!cell || vb::Trim(cell.getAttribute("ApplicationValidation").value_or("")) != "1") return;
  // Value columns count from 1 in the grid, where column 0 holds the titles, and from 0 in
  // gridValueNodes_: grid column 3 is entry 2.
  if (static_cast<size_t>(col - 1) >= gridValueNodes_.size()) return;
  const xml::Node column = gridValueNodes_[static_cast<size_t>(col - 1)];
  // The host may rewrite any cell of the column through the node it receives. Comparing the
  // column's whole XML before and after catches every such change, whichever cell it is in.
  const std::string before = column.xml();
  {
    const WaitCursor wait;
    // The comparison below needs the handlers to have finished, which holds for direct
    // connections; a queued one would run after it, and its changes would not reach the grid. The
    // block ends here so that the normal cursor is back before the refill.
    emit AppGridEventHandler(column);
  }
  if (column.xml() == before) return;
  // While the flag is off, EnterCell and Commit return at once, so nothing edits a half-filled
  // column. It stays off if the refill fails.
  gridLoaded_ = false;
  gridLoaded_ = FillGridColumn(column, col, gridValueKey_);
  if (gridLoaded_ && IsMetric()) ConvertGridToMetric(col);
}

// --- header tracking and navigation ---

void Generic_SP_Control::TrackHeaders() {
  try {
    FlexGrid& grid = *msgGridView;
    if (grid.Cols() > 0) {
      // The margin also records the last known width, so the bar is only set up again after the
      // title column was resized. A width of 1500 twips gives a margin of 1490; both places must
      // subtract the same number, or the refresh would run on every call.
      if (hscGrid->LeftMargin() != grid.ColWidth(0) - 10) {
        hscGrid->SetLeftMargin(grid.ColWidth(0) - 10);
        hscGrid->SetScrollEnabled(hscGrid->RefresHScrollBar(true));
      }
    } else {
      hscGrid->SetLeftMargin(0);
    }
    if (grid.Rows() > 0) {
      if (vscGrid->TopMargin() != grid.RowHeight(0) - 10) {
        vscGrid->SetTopMargin(grid.RowHeight(0) - 10);
        vscGrid->SetScrollEnabled(vscGrid->RefresVScrollBar(true));
      }
    } else {
      vscGrid->SetTopMargin(0);
    }
    // With the pointer over the titles an open editor is closed and its value kept; Commit has to
    // come first because it skips hidden editors.
    if (grid.MouseRow() == 0 || grid.MouseCol() == 0) {
      if (AnyEditorVisible()) {
        Commit();
        HideEditors();
        grid.setFocus();
      }
    }
  } catch (const std::exception&) {
    Fail("1011");
  }
}

void Generic_SP_Control::MoveNextCell(int KeyAscii) {
  // 9 is Tab and moves along the columns, 13 is Enter and moves along the rows; other keys do
  // nothing.
  if (KeyAscii == 9)
    MoveNextColumn();
  else if (KeyAscii == 13)
    MoveNextRow();
}

void Generic_SP_Control::MovePreviousCell(int KeyAscii) {
  if (KeyAscii == 9)
    MovePreviousColumn();
  else if (KeyAscii == 13)
    MovePreviousRow();
}

// Whether the cell's row (or column) lies wholly in view, clear of the
// other scroll bar's strip.
bool Generic_SP_Control::CellInView(int row, int col, bool byColumn) const {
  const FlexGrid& grid = *msgGridView;
  // In a grid 9000 twips wide the limit is 8700: a column at 7500 that is 1200 wide just counts as
  // in view, one that is 1201 wide does not.
  if (byColumn) return grid.ColIsVisible(col) && grid.ColPos(col) + grid.ColWidth(col) <= grid.WidthTwips() - 300;
  return grid.RowIsVisible(row) && grid.RowPos(row) + grid.RowHeight(row) <= grid.HeightTwips() - 300;
}

void Generic_SP_Control::MoveNextRow() {
  FlexGrid& grid = *msgGridView;
  if (grid.Row() + 1 >= grid.Rows()) return;
  grid.SetRow(grid.Row() + 1);
  if (CellInView(grid.Row(), grid.Col(), false)) return;
  // The view scrolls by one row for each step, and the bar is then refreshed to follow the new top
  // row.
  grid.SetTopRow(grid.TopRow() + 1);
  vscGrid->SetScrollEnabled(vscGrid->RefresVScrollBar());
}

void Generic_SP_Control::MovePreviousRow() {
  FlexGrid& grid = *msgGridView;
  // Row 0 holds the titles, so the cursor stops at row 1.
  if (grid.Row() - 1 < 1) return;
  grid.SetRow(grid.Row() - 1);
  if (CellInView(grid.Row(), grid.Col(), false)) return;
  grid.SetTopRow(grid.TopRow() - 1);
  vscGrid->SetScrollEnabled(vscGrid->RefresVScrollBar());
}

void Generic_SP_Control::MoveNextColumn() {
  FlexGrid& grid = *msgGridView;
  const int remembered = grid.Col();
  int col = remembered;
  if (col + 1 < grid.Cols()) {
    // Hidden columns have a width of 0 and are passed over: from column 2, with 3 and 4 hidden,
    // the cursor goes to 5. If all the rest are hidden, the loop ends on the last column and the
    // cursor returns to where it was.
    do ++col;
    while (grid.ColWidth(col) == 0 && col + 1 < grid.Cols());
    if (grid.ColWidth(col) <= 0) col = remembered;
  }
  grid.SetCol(col);
  if (CellInView(grid.Row(), grid.Col(), true)) return;
  grid.SetLeftCol(grid.LeftCol() + 1);
  hscGrid->SetScrollEnabled(hscGrid->RefresHScrollBar());
}

void Generic_SP_Control::MovePreviousColumn() {
  FlexGrid& grid = *msgGridView;
  const int remembered = grid.Col();
  int col = remembered;
  if (col - 1 >= 1) {
    // The mirror of MoveNextColumn, with column 1 as the end, since column 0 holds the titles.
    --col;
    while (grid.ColWidth(col) == 0 && col - 1 >= 1) --col;
    if (grid.ColWidth(col) == 0) col = remembered;
  }
  grid.SetCol(col);
  if (CellInView(grid.Row(), grid.Col(), true)) return;
  grid.SetLeftCol(grid.LeftCol() - 1);
  hscGrid->SetScrollEnabled(hscGrid->RefresHScrollBar());
}

// --- the whole document and the commands ---

bool Generic_SP_Control::ValidateAllCells() {
  try {
    // Walks the document and not the grid, so cells of sections that are not on show are checked
    // too. It stops at the first cell whose Valid is not "1", a missing attribute included, and
    // tries to bring that cell on screen.
    for (size_t i = 0; i < gridValueNodes_.size(); ++i) {
      for (const xml::Node values : gridValueNodes_[i].childNodes()) {
        const std::string key = values.getAttribute("GridValueKey").value_or("");
        // Valid cells are counted as well, so that n is the cell's row in the grid, where row 0
        // holds the titles.
        int n = 0;
        for (const xml::Node cell : values.childNodes()) {
          ++n;
          if (cell.getAttribute("Valid").value_or("") == "1") continue;
          // Without a key no tree node can be found for the cell, but the document still fails the
          // check.
          if (key.empty()) return false;
          for (size_t t = 0; t < treeNodes_.size(); ++t) {
            if (treeNodes_[t].GridValueKey != key) continue;
            // Stepping t items forward finds the right one only while treeNodes_ is in the same
            // order as the iterator's walk, parents before their children. Code that adds or sorts
            // tree items must keep the two alike.
            QTreeWidgetItemIterator item(treTreeView);
            for (size_t skip = 0; skip < t && *item; ++skip) ++item;
            if (*item) {
              // Turned off so that the selection made here does not count as the user's; ShowNode
              // is called directly instead. The handler at the end turns it on again in case
              // something throws in between.
              treeEvents_ = false;
              treTreeView->setCurrentItem(*item);
              treeEvents_ = true;
              ShowNode(static_cast<int>(t));
            }
            // Value column i stands in grid column i + 1, so the grid needs at least i + 2
            // columns: the first one, i = 0, needs two.
            if (msgGridView->Cols() >= static_cast<int>(i) + 2 && msgGridView->Rows() > n) {
              msgGridView->SetRowCol(n, static_cast<int>(i) + 1);
              msgGridView->setFocus();
            }
            break;
          }
          return false;
        }
      }
    }
    return true;
  } catch (const std::exception&) {
    treeEvents_ = true;
    Critical("Error in XML validation");
    return false;
  }
}

void Generic_SP_Control::OKClicked() {
  if (!msgGridView->isEnabled()) return;
  try {
    // The open editor has to be committed before the check, or its last value would be neither
    // validated nor saved.
    if (AnyEditorVisible()) {
      Commit();
      HideEditors();
    }
    if (!ValidateAllCells()) {
      Critical("Validation Error(s). You must correct all data highlighted in red before saving.");
      return;
    }
    // The signal goes out before the file is written, so changes a directly connected handler
    // makes to the document are saved too. With no path in xmlSource_ nothing is written here.
    emit OKClick();
    if (!xmlSource_.empty()) doc_->save(xmlSource_);
  } catch (const std::exception&) {
    Critical("Unable the save the XML file.");
  }
}

void Generic_SP_Control::PrintClicked() {
  if (!msgGridView->isEnabled()) return;
  try {
    // The editor is committed but stays open, so the user can go on typing after printing.
    Commit();
    if (!ValidateAllCells()) {
      Critical("Validation Error(s). You must correct all data highlighted in red before saving.");
      return;
    }
    const QString text = BuildPrintXML();
    if (text.isEmpty()) {
      Info("No data defined in grid.");
      return;
    }
    emit PrintClick(text);
  } catch (const std::exception&) {
    Critical("Error in generating report.");
  }
}

// The grid as plain lines of text: the cell texts stand as they are, never
// escaped or read as markup, so the host treats it as text.
QString Generic_SP_Control::BuildPrintXML() const {
  const FlexGrid& grid = *msgGridView;
  const int lastCol = grid.Cols() - 1;
  const int lastRow = grid.Rows() - 1;
  // A grid of one title row and one title column adds up to 0 and yields no text; two columns and
  // two rows, with a single value cell, reach 2 and are printed.
  if (lastCol + lastRow < 2) return {};
  QString text;
  const auto line = [&text](const QString& content) { text += content + "\r\n"; };
  line("<Column_Header>");
  // The same width test stands in the data loop below. Both must agree, so that the nth
  // Column_Value belongs to the nth ColumnCaption.
  for (int c = 1; c <= lastCol; ++c)
    if (grid.ColWidth(c) >= 1) line("<ColumnCaption>" + grid.TextMatrix(0, c).trimmed() + "</ColumnCaption>");
  line("</Column_Header>");
  line("<Row_Header>");
  // Starts at row 0, so the corner's caption comes first and there is one more RowCaption than
  // there are CellValue lines in a column.
  for (int r = 0; r <= lastRow; ++r) line("<RowCaption>" + grid.TextMatrix(r, 0).trimmed() + "</RowCaption>");
  line("</Row_Header>");
  line("<Grid_Data>");
  for (int c = 1; c <= lastCol; ++c) {
    if (grid.ColWidth(c) < 1) continue;
    line("<Column_Value>");
    // The text comes from the grid, not the document, so the print shows the values rounded and in
    // the units the user sees.
    for (int r = 1; r <= lastRow; ++r) line("<CellValue>" + grid.TextMatrix(r, c).trimmed() + "</CellValue>");
    line("</Column_Value>");
  }
  line("</Grid_Data>");
  return text;
}

}  // namespace VTMSpread10
