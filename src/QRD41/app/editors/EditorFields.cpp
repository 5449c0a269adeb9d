#include "QRD41/app/editors/EditorFields.h"

#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QValidator>
#include <algorithm>
#include <array>
#include <utility>

#include "QRD41/app/shell/Shell.h"
#include "QRD41/app/shell/Widgets.h"
#include "QRD41/model/editors/AssemblyEditor.h"
#include "QRD41/model/shell/basZelkor.h"
#include "controls/csUnitNum.h"

namespace QRD41 {

namespace {
constexpr int32_t kRefusedNameCharacter = 6796;

// A character the name may not hold is refused with the reason, naming the
// field, as a box refuses any entry: when the user types, pastes or drops it.
// The box tells which edit it turned away, the validator whether a character
// was why. A name the program puts in the box (a stored one) is never
// refused, though the box tells of it too.
class NameValidator : public QValidator {
 public:
  NameValidator(QLineEdit& box, QWidget& field) : QValidator(&box) {
    box.installEventFilter(this);
    connect(&box, &QLineEdit::inputRejected, this, [this, &field] {
      if (userEdit_ && refusedCharacter_)
        CheckBeepDisplayMsg(field, RefusedEntryText(field, Qs(Text(kRefusedNameCharacter))).toStdString());
    });
  }
  State validate(QString& text, int&) const override {
    refusedCharacter_ = !NameCharactersAccepted(text.toStdString());
    return refusedCharacter_ ? Invalid : Acceptable;
  }
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:  // typed, or pasted with the keyboard
      case QEvent::InputMethod:
      case QEvent::ContextMenu:  // pasted from the box's menu
      case QEvent::Drop:
        userEdit_ = true;
        break;
      case QEvent::KeyRelease:
      case QEvent::FocusOut:
      case QEvent::MouseButtonPress:
        userEdit_ = false;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  mutable bool refusedCharacter_ = false;
  bool userEdit_ = false;
};

// Asks the field at every edit, as its minimum and patterns may change.
// A comma stays in the box, never acceptable: dropped, "2,5" would become 25;
// kept, the field refuses it when the box is left, naming the decimal point.
class NumberValidator : public QValidator {
 public:
  explicit NumberValidator(controls::csUnitNum& field) : QValidator(&field), field_(field) {}
  State validate(QString& text, int&) const override {
    const bool fractions = field_.FormatString().contains('.') || field_.FormatStringMetric().contains('.');
    const QString sign = field_.Min() < 0 ? "[+-]?" : "[+]?";
    const QRegularExpression partial("^" + sign + (fractions ? "\\d*\\.?\\d*" : "\\d*") + "$");
    if (!partial.match(QString(text).remove(',')).hasMatch()) return Invalid;
    return text.contains(QRegularExpression("\\d")) && !text.contains(',') ? Acceptable : Intermediate;
  }

 private:
  controls::csUnitNum& field_;
};
}  // namespace

QValidator* NewNameValidator(QLineEdit& box, QWidget* field) { return new NameValidator(box, field ? *field : box); }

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
  QFont bold = frame->font();
  bold.setBold(true);
  frame->setFont(bold);
  new QGridLayout(frame);
  return frame;
}

controls::csUnitNum* AddFrameField(QGroupBox& frame, const FrameField& spec) {
  auto* grid = static_cast<QGridLayout*>(frame.layout());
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
  field->TextBox()->setToolTip(QString::fromStdString(Text(spec.tip)));
  ShowTipOnFocus(*field->TextBox());
  RestrictEntry(*field, spec.longest);
  label->setBuddy(field->TextBox());
  grid->addWidget(field, line, 1);
  return field;
}

void AlignFrameFields(std::initializer_list<QGroupBox*> frames) {
  int widest = 0;
  for (QGroupBox* frame : frames)
    for (QLabel* label : frame->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
      widest = std::max(widest, label->sizeHint().width());
  for (QGroupBox* frame : frames) static_cast<QGridLayout*>(frame->layout())->setColumnMinimumWidth(0, widest);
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

// A caption as a field's name: without its accelerator and closing colon.
QString AsName(QString caption) {
  caption.remove('&');
  caption = caption.trimmed();
  if (caption.endsWith(':')) caption.chop(1);
  return caption;
}

// The layout that places `field` itself, however deep it lies in `layout`.
QLayout* LayoutHolding(QLayout* layout, QWidget& field) {
  if (!layout || layout->indexOf(&field) >= 0) return layout;
  for (int i = 0; i < layout->count(); ++i)
    if (QLayout* holding = LayoutHolding(layout->itemAt(i)->layout(), field)) return holding;
  return nullptr;
}

}  // namespace

QString CaptionOf(const QWidget& form, QWidget& field) {
  for (const QLabel* label : form.findChildren<QLabel*>())
    if (label->buddy() == &field) return AsName(label->text());
  QLayout* layout = field.parentWidget() ? LayoutHolding(field.parentWidget()->layout(), field) : nullptr;
  if (auto* rows = qobject_cast<QFormLayout*>(layout))
    if (auto* label = qobject_cast<QLabel*>(rows->labelForField(&field))) return AsName(label->text());
  if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
    const int index = grid->indexOf(&field);
    int row = 0, column = 0, rows = 0, columns = 0;
    if (index >= 0) grid->getItemPosition(index, &row, &column, &rows, &columns);
    for (int c = column - 1; index >= 0 && c >= 0; --c)
      if (QLayoutItem* item = grid->itemAtPosition(row, c))
        if (auto* label = qobject_cast<QLabel*>(item->widget())) return AsName(label->text());
  }
  return field.accessibleName();
}

QString RefusedValueText(controls::UnitEntry& field, const QString& why) {
  const QString caption = CaptionOf(*field.window(), field);
  const QString named = caption.isEmpty() ? why : caption + ": " + why;
  // A value too high or too low is refused with the limit it passed; any
  // other refusal adds the field's limits.
  const QStringList& texts = field.TranslationStrings();
  const bool namesALimit = why.contains(texts.value(0)) || why.contains(texts.value(1));
  return namesALimit ? named : named + " (" + field.LimitsText() + ")";
}

void ShowRefusal(QWidget* field, const std::string& message) {
  auto* entry = qobject_cast<controls::UnitEntry*>(field);
  ShowErrorMessage(entry && message == gstrInvalidValueMsg
                       ? RefusedValueText(*entry, QString::fromStdString(message)).toStdString()
                       : message);
}

QString RefusedEntryText(QWidget& field, const QString& why) {
  if (auto* entry = qobject_cast<controls::UnitEntry*>(&field)) return RefusedValueText(*entry, why);
  const QString caption = CaptionOf(*field.window(), field);
  return caption.isEmpty() ? why : caption + ": " + why;
}

namespace {
// `text` empty: the control's tool tip at the moment it gets the focus.
class TipOnFocus : public QObject {
 public:
  TipOnFocus(QWidget& control, QString text) : QObject(&control), text_(std::move(text)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) ShowMessage(StatusText(*static_cast<QWidget*>(watched)).toStdString());
    return false;
  }

 private:
  QString StatusText(const QWidget& control) const {
    if (!text_.isEmpty()) return text_;
    const QString tip = control.toolTip();
    const auto* field = qobject_cast<const controls::UnitEntry*>(control.parentWidget());
    if (!field || field->TextBox() != &control) return tip;
    return tip.isEmpty() ? field->LimitsText() : tip + " (" + field->LimitsText() + ")";
  }

  QString text_;
};
}  // namespace

void ShowTipOnFocus(QWidget& control) { control.installEventFilter(new TipOnFocus(control, QString())); }

void ShowTextOnFocus(QWidget& control, const QString& text) {
  control.installEventFilter(new TipOnFocus(control, text));
}

void ShowFollowingValue(controls::UnitEntry& field, double value) {
  if (!field.Editing()) field.SetValue(value);
}

void RestrictEntry(controls::csUnitNum& field, int longest) {
  field.TextBox()->setValidator(new NumberValidator(field));
  // Only what the user types: values the program shows keep their pattern.
  QObject::connect(&field, &controls::UnitEntry::Change, &field, [&field, longest] {
    if (field.Editing()) RestrictInput(field, longest);
  });
}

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
    button->setAutoDefault(false);
    ShowTipOnFocus(*button);
    line->addWidget(button);
  }
  buttons.ok->setToolTip("Click OK to accept the changes");
  buttons.cancel->setToolTip("Click for Cancel");
  buttons.help->setToolTip("Click for Help");
  QObject::connect(buttons.ok, &QPushButton::clicked, &form, std::move(onOK));
  QObject::connect(buttons.cancel, &QPushButton::clicked, &form, [&form] { form.reject(); });
  QObject::connect(buttons.help, &QPushButton::clicked, &form, [helpContext] { ShowHelpContext(helpContext); });
  page.addLayout(line);
  return buttons;
}

bool DiscardUnsavedEdits() {
  constexpr int32_t kDiscardQuestion = 6000;
  return MsgBox(Text(kDiscardQuestion), MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
}

}  // namespace QRD41
