#include "QRD41/app/shell/Shell.h"

#include <tuple>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QMdiSubWindow>

#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/model/shell/basZelkor.h"
#include "controls/csUnitDrop.h"
#include "controls/csUnitLabel.h"
#include "controls/csUnitNum.h"
#include "controls/FieldChange.h"
#include "controls/UnitFieldMessages.h"
#include "os/Files.h"
#include "units/UnitConverter.h"

namespace QRD41 {

EditorForm* ActiveEditor() {
  if (!gMainWindow) return nullptr;
  QMdiSubWindow* active = gMainWindow->ClientArea()->activeSubWindow();
  return active ? dynamic_cast<EditorForm*>(active->widget()) : nullptr;
}

void EditorsFollowUnitSystem() {
  if (!gMainWindow) return;
  for (QMdiSubWindow* window : gMainWindow->ClientArea()->subWindowList())
    if (auto* editor = dynamic_cast<EditorForm*>(window->widget())) editor->UnitsChanged();
}

bool SaveData() {
  // A multi-selection has no editor open.
  if (gnSelectedCount >= 2) return true;
  EditorForm* editor = ActiveEditor();
  return editor ? editor->SaveData() : true;
}

void DisplayUnits(QWidget& form) {
  for (auto* field : form.findChildren<controls::UnitEntry*>()) field->SetUnitCnv(gobjUnitConverter);
  for (auto* label : form.findChildren<controls::csUnitLabel*>()) label->SetUnitCnv(gobjUnitConverter);
}

bool SetUnitSystem(QWidget& form) {
  if (!gobjUnitConverter) return false;
  gobjUnitConverter->SetMetricFlag(gstrUnits == "METRIC" ? units::kMetric : units::kEnglish);
  try {
    for (auto* field : form.findChildren<controls::UnitEntry*>()) {
      auto* list = dynamic_cast<controls::csUnitDrop*>(field);
      const int selected = list ? list->ListIndex() : -1;
      field->SetUnitCnv(gobjUnitConverter);
      field->Refresh();
      if (list && list->ListIndex() != selected) list->SetListIndex(selected);
    }
    for (auto* label : form.findChildren<controls::csUnitLabel*>()) {
      label->SetUnitCnv(gobjUnitConverter);
      label->Refresh();
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void SetProjectModified(QWidget& form, QWidget& control) {
  if (!gobjPDS) return;
  // A number field changes the project only when it stores a typed value
  // other than the one it held: not at each keystroke, nor when it refuses
  // an entry or the same value is typed again. It stores as its box is
  // left, when the focus has already gone where the user sent it.
  if (controls::UnitEntry* field = controls::FieldRaisingChange()) {
    if (field->StoringTypedChange() && form.isAncestorOf(field)) gobjPDS->SetModified(true);
    return;
  }
  QWidget* focus = form.focusWidget();
  if (!focus) return;
  if (focus != &control && !control.isAncestorOf(focus)) return;
  // The program writes a value while the user is in a number field's box.
  auto* field = qobject_cast<controls::UnitEntry*>(focus->parentWidget());
  if (field && focus == field->TextBox()) return;
  gobjPDS->SetModified(true);
}

namespace {

// A refused value is never reverted silently: the status bar names the
// field, why and its limits whatever the options; the options add the beep
// and the message box.
class ProgramUnitFieldMessages : public controls::UnitFieldMessages {
 public:
  void Refused(QWidget& field, const QString& message) override {
    const std::string text = RefusedEntryText(field, message).toStdString();
    WarnUser(text);
    StatusShown(text, FormOf(&field));
  }
};

// The form whose hint or refusal the status bar shows.
QPointer<QWidget> gStatusForm;
QMetaObject::Connection gStatusFormGone;

void EndFormStatus() {
  QObject::disconnect(gStatusFormGone);
  gStatusForm = nullptr;
  // Its refusal, and any text held back behind it, go too.
  EndRefusal();
  ShowMessage("");
}

// A form of its own that comes up over the others: a dialog, but not the
// message box that tells about the form below it.
bool IsFormComingUp(const QWidget& widget) {
  return widget.isWindow() && qobject_cast<const QDialog*>(&widget) && !qobject_cast<const QMessageBox*>(&widget);
}

// Tells the status bar of every key the user presses, before the key does
// anything: a refusal shown there stays until then. The text of a form goes
// with the form, and when another form comes up over it.
class StatusKeys : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) StatusKeyPressed();
    if (!gStatusForm || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Hide && widget == gStatusForm) EndFormStatus();
    if (event->type() == QEvent::Show && IsFormComingUp(*widget) && widget != gStatusForm &&
        !widget->isAncestorOf(gStatusForm))
      EndFormStatus();
    return false;
  }
};

}  // namespace

QWidget* FormOf(QWidget* control) {
  for (QWidget* widget = control; widget; widget = widget->parentWidget())
    if (widget->isWindow() || qobject_cast<QMdiSubWindow*>(widget->parentWidget())) return widget;
  return nullptr;
}

void StatusShown(const std::string& text, QWidget* form) {
  QObject::disconnect(gStatusFormGone);
  const bool usual = text.empty() || text == gstrStatusText;
  gStatusForm = usual ? nullptr : form ? form : FormOf(QApplication::focusWidget());
  if (gStatusForm) gStatusFormGone = QObject::connect(gStatusForm, &QObject::destroyed, [] { EndFormStatus(); });
}

void CheckBeepDisplayMsg(QWidget& control, const std::string& message) {
  bool refused = !message.empty();
  if (auto* field = qobject_cast<controls::UnitEntry*>(&control)) refused = !field->Validate();
  else if (!qobject_cast<QLineEdit*>(&control) && !qobject_cast<QComboBox*>(&control)) refused = false;
  if (refused) WarnUser(message);
}

void WarnUser(const std::string& message) {
  ShowRefusal(message);
  if (OptionOn(gstrBeepSound)) QApplication::beep();
  if (OptionOn(gstrShowErrMsgs)) MsgBox(message, MsgButtons::OK, MsgIcon::Critical);
}

void InstallUnitFieldMessages(bool install) {
  static ProgramUnitFieldMessages messages;
  static StatusKeys keys;
  controls::SetUnitFieldMessages(install ? &messages : nullptr);
  if (install && qApp) qApp->installEventFilter(&keys);
  if (!install && qApp) qApp->removeEventFilter(&keys);
  ReportStatusKeys(install && qApp);
}

void RestrictInput(QWidget& control, int longest) {
  auto* field = qobject_cast<controls::csUnitNum*>(&control);
  if (!field) return;
  QLineEdit* box = field->TextBox();
  const QString typed = box->text().trimmed();
  if (typed.isEmpty() || typed.size() <= longest) return;
  box->setText(typed.right(1));
  box->setCursorPosition(1);
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64}) {
    QPixmap tile(size, size);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x5f, 0xa8));
    painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    QFont font;
    font.setBold(true);
    font.setPixelSize(size * 3 / 4);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("Z"));
    painter.end();
    icon.addPixmap(tile);
  }
  return icon;
}

void ShowHelpContext(int32_t context) {
  if (gobjHelp && !gobjHelp->ShowContext(context)) MsgBox(Text(3301), MsgButtons::OK, MsgIcon::Information);
}

void SayIfNotOpened(bool opened, const std::string& what) {
  if (!opened) MsgBox(Text(6010) + what, MsgButtons::OK, MsgIcon::Information);
}

void RemoveWorkingFolder(const std::string& workFolder) {
  if (workFolder.empty()) return;
  const std::filesystem::path folder(workFolder);
  if (folder.filename().string().find('~') == std::string::npos) return;
  std::error_code error;
  if (std::filesystem::is_symlink(folder, error)) return;
  // A folder that cannot be removed (a file still open in it) stays
  // behind; it holds no part of the stored project, so nothing is lost.
  std::ignore = os::RemoveEmptyFolder(folder);
}

}  // namespace QRD41
