#pragma once
// Pieces every element editor builds its form from.

#include <QString>
#include <cstdint>

#include <functional>

class QBoxLayout;
class QDialog;
class QGroupBox;
class QObject;
class QPushButton;
class QValidator;
class QWidget;

namespace controls {
class csUnitNum;
}

namespace QRD41 {

// Refuses a name text holding "|" or "'", whether typed or pasted.
QValidator* NewNameValidator(QObject* parent);
// A unit-aware field named `name`, in the shared unit system, with the
// program's limit texts.
controls::csUnitNum* NewUnitField(QWidget* parent, const QString& name, int32_t units, const QString& format);
// The same with its limits (in the stored unit) and its help text, which the
// status bar shows when the field gets the focus.
controls::csUnitNum* NewUnitField(QWidget* parent, const QString& name, int32_t units, const QString& format,
                                  double min, double max, const QString& tip);
// Shows a control's help text (its tool tip) in the status bar whenever it
// gets the focus.
void ShowTipOnFocus(QWidget& control);

// A frame whose caption alone is bold, laying out one labelled field a line.
QGroupBox* NewBoldFrame(QWidget* parent, const char* name, const char* caption);
// One field of such a frame: the field, its label and the field's design
// values (limits inch-pound; `metricFormat` nullptr: the field's own
// metric pattern).
struct FrameField {
  const char* name;
  const char* label;
  const char* caption;
  int32_t units;
  const char* format;
  double min;
  double max;
  const char* metricFormat = nullptr;
};
controls::csUnitNum* AddFrameField(QGroupBox& frame, const FrameField& field);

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
