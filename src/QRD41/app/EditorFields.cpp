/*
 * Builds the controls that element editors share: unit-aware fields, captioned frames, the name
 * validator and the button row. AddFrameField appends to a frame from NewBoldFrame and relies on
 * the grid installed there. The longer NewUnitField adds limits and a tip to the shorter one, and
 * ShowTipOnFocus sends that tip to the status bar through an event filter. New controls get a Qt
 * parent, which deletes them with the form.
 */
#include "QRD41/app/EditorFields.h"

#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <array>
#include <utility>

#include "QRD41/app/Shell.h"

#include "QRD41/model/AssemblyEditor.h"
#include "QRD41/model/basZelkor.h"
#include "controls/csUnitNum.h"

namespace QRD41 {

namespace {
// Invalid makes a line edit drop the change and keep its earlier text. Intermediate is not used,
// so the whole text is judged at each edit.
class NameValidator : public QValidator {
 public:
  explicit NameValidator(QObject* parent) : QValidator(parent) {}
  State validate(QString& text, int&) const override {
    return NameCharactersAccepted(text.toStdString()) ? Acceptable : Invalid;
  }
};
}  // namespace

QValidator* NewNameValidator(QObject* parent) { return new NameValidator(parent); }

controls::csUnitNum* NewUnitField(QWidget* parent, const QString& name, int32_t units, const QString& format) {
  auto* field = new controls::csUnitNum(parent);
  field->setObjectName(name);
  field->SetUnits(units);
  field->SetFormatString(format);
  field->SetUnitCnv(gobjUnitConverter);
  field->SetTranslationStrings(controls::DefaultTranslationStrings());
  return field;
}

QGroupBox* NewBoldFrame(QWidget* parent, const char* name, const char* caption) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(name);
  // Qt passes a frame's font down to its children, so a control added later turns bold unless it
  // sets its own font, as AddFrameField does.
  QFont bold = frame->font();
  bold.setBold(true);
  frame->setFont(bold);
  new QGridLayout(frame);
  return frame;
}

controls::csUnitNum* AddFrameField(QGroupBox& frame, const FrameField& spec) {
  auto* grid = static_cast<QGridLayout*>(frame.layout());
  // An empty QGridLayout already reports one row, so the first field goes to row 1, the next to
  // row 2, and row 0 stays empty.
  const int line = grid->rowCount();
  QFont regular = frame.font();
  regular.setBold(false);  // only the frame's caption is bold
  auto* label = new QLabel(spec.caption, &frame);
  label->setObjectName(spec.label);
  label->setFont(regular);
  grid->addWidget(label, line, 0);
  controls::csUnitNum* field = NewUnitField(&frame, spec.name, spec.units, spec.format);
  if (spec.metricFormat) field->SetFormatStringMetric(spec.metricFormat);
  field->setFont(regular);
  field->SetLabelWidth(1500);  // room for "BTU/hr-ft²-F"
  field->SetMin(spec.min);
  field->SetMax(spec.max);
  label->setBuddy(field->TextBox());
  grid->addWidget(field, line, 1);
  return field;
}

controls::csUnitNum* NewUnitField(QWidget* parent, const QString& name, int32_t units, const QString& format,
                                  double min, double max, const QString& tip) {
  controls::csUnitNum* field = NewUnitField(parent, name, units, format);
  field->SetMin(min);
  field->SetMax(max);
  field->TextBox()->setToolTip(tip);
  ShowTipOnFocus(*field->TextBox());
  return field;
}

namespace {
// The filter is a child of the control it watches, so it lives as long as the control. The tip is
// read at each focus, so a tool tip changed later is the one shown.
class TipOnFocus : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) ShowMessage(static_cast<QWidget*>(watched)->toolTip().toStdString());
    // False lets the focus event go on to the control.
    return false;
  }
};
}  // namespace

void ShowTipOnFocus(QWidget& control) { control.installEventFilter(new TipOnFocus(&control)); }

QuickEditorButtons AddQuickEditorButtons(QDialog& form, QBoxLayout& page, int32_t helpContext,
                                         std::function<void()> onOK) {
  auto* line = new QHBoxLayout;
  line->addStretch();
  const QuickEditorButtons buttons{new QPushButton("OK", &form), new QPushButton("Cancel", &form),
                                   new QPushButton("Help", &form)};
  const std::array<std::pair<QPushButton*, const char*>, 3> named{
      {{buttons.ok, "cmdOK"}, {buttons.cancel, "cmdCancel"}, {buttons.help, "cmdHelp"}}};
  for (auto [button, name] : named) {
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise; left so, Enter pressed in
    // a field could trigger one of them.
    button->setAutoDefault(false);
    line->addWidget(button);
  }
  buttons.ok->setToolTip("Click OK to accept the changes");
  buttons.cancel->setToolTip("Click for Cancel");
  buttons.help->setToolTip("Click for Help");
  QObject::connect(buttons.ok, &QPushButton::clicked, &form, std::move(onOK));
  QObject::connect(buttons.cancel, &QPushButton::clicked, &form, [&form] { form.reject(); });
  // The number is captured by value because the click comes after this function has returned.
  QObject::connect(buttons.help, &QPushButton::clicked, &form, [helpContext] { ShowHelpContext(helpContext); });
  page.addLayout(line);
  return buttons;
}

bool DiscardUnsavedEdits() {
  constexpr int32_t kDiscardQuestion = 6000;
  return MsgBox(Text(kDiscardQuestion), MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
}

}  // namespace QRD41
