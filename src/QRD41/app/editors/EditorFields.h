#pragma once
// Pieces every element editor builds its form from.

#include <QString>
#include <cstdint>

#include <functional>
#include <initializer_list>

class QBoxLayout;
class QDialog;
class QGroupBox;
class QLineEdit;
class QObject;
class QPushButton;
class QValidator;
class QWidget;

namespace controls {
class csUnitNum;
class UnitEntry;
}

namespace QRD41 {

// Refuses a name text holding "|" or "'", whether typed or pasted, and says
// why, naming `field` (the box itself when none is given: a combo box's
// own, for its line edit).
QValidator* NewNameValidator(QLineEdit& box, QWidget* field = nullptr);
// A unit-aware field named `name`, in the shared unit system, with the
// program's limit texts.
controls::csUnitNum* NewUnitField(QWidget* parent, const QString& name, int32_t units, const QString& format);
// The same with its limits (in the stored unit) and its help text, which the
// status bar shows when the field gets the focus.
controls::csUnitNum* NewUnitField(QWidget* parent, const QString& name, int32_t units, const QString& format,
                                  double min, double max, const QString& tip);
// Shows a control's help text (its tool tip) in the status bar whenever it
// gets the focus; a unit field's text box adds the field's limits in the
// unit system shown.
void ShowTipOnFocus(QWidget& control);
// Shows a value that follows from an edit, unless the user is typing in
// that very field: the text typed stays (its value is stored already).
void ShowFollowingValue(controls::UnitEntry& field, double value);
// Shows `text` in the status bar whenever the control gets the focus.
void ShowTextOnFocus(QWidget& control, const QString& text);
// The caption `form` puts beside a field, as its name (no accelerator, no
// closing colon): its buddy label, or the label to its left in the field's
// grid or form row, or else the field's accessible name (a table's cell,
// named by its column heading); empty when there is none.
QString CaptionOf(const QWidget& form, QWidget& field);
// What the program says of a value a unit field refused: the field by its
// caption, why, and the field's limits in the unit system shown.
QString RefusedValueText(controls::UnitEntry& field, const QString& why);
// The same for any box that refuses an entry (a whole-number box's refusal
// names its limits already): the box by its caption, then why.
QString RefusedEntryText(QWidget& field, const QString& why);
// A save's refusal, shown in one box: the program's refusal of an invalid
// value names the unit field that shows it, with its limits
// (RefusedValueText), since the value may be one stored that the engineer
// never typed; any other refusal as given. `field` may be null.
void ShowRefusal(QWidget* field, const std::string& message);
// What a unit field's box takes, typed or pasted: only what can become a
// number of the field (digits, a decimal point where it takes fractions, a
// minus sign where its minimum is below zero), and commas, which the field
// refuses with their reason when the box is left; and a text the user types
// past `longest` characters starts again from the character just typed,
// before the value is taken.
void RestrictEntry(controls::csUnitNum& field, int longest);

// A frame whose caption alone is bold, laying out one labelled field a line.
QGroupBox* NewBoldFrame(QWidget* parent, const char* name, const char* caption);
// One field of such a frame: the field, its label and the field's design
// values (limits inch-pound; `tip` the text id of its help text; `longest`
// the characters it takes; `metricFormat` nullptr: the field's own metric
// pattern).
struct FrameField {
  const char* name;
  const char* label;
  const char* caption;
  int32_t units;
  const char* format;
  double min;
  double max;
  int32_t tip;
  int longest;
  const char* metricFormat = nullptr;
};
controls::csUnitNum* AddFrameField(QGroupBox& frame, const FrameField& field);
// Gives the frames' label columns one width, so that frames standing one
// above the other have their fields in one line. After the form's texts
// are loaded: their widths count.
void AlignFrameFields(std::initializer_list<QGroupBox*> frames);

// The OK, Cancel and Help row of a quick editor: OK runs `onOK`, Cancel
// rejects the dialog, Help shows the editor's help topic.
struct QuickEditorButtons {
  QPushButton* ok;
  QPushButton* cancel;
  QPushButton* help;
};
QuickEditorButtons AddQuickEditorButtons(QDialog& form, QBoxLayout& page, int32_t helpContext,
                                         std::function<void()> onOK);
// Asked when a main-window editor closes with values it cannot save: true
// to discard them, false to go back. Unsaved values are the user's work:
// they are never lost without asking.
bool DiscardUnsavedEdits();

}  // namespace QRD41
