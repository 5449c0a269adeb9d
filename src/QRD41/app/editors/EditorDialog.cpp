#include "QRD41/app/editors/EditorDialog.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QStackedWidget>
#include <algorithm>
#include <utility>

#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/model/shell/RefusedValues.h"
#include "QRD41/model/shell/basZelkor.h"
#include "controls/RefusedMark.h"
#include "controls/UnitEntry.h"

namespace QRD41 {

namespace {
constexpr int32_t kRefusedValuesNotice = 6960;
}  // namespace

EditorDialog::EditorDialog(bool modal, QWidget* parent) : QDialog(parent), modal_(modal) {
  if (!modal) setWindowFlags(Qt::Widget);
}

void EditorDialog::UserEdited() {
  if (heldRefusals_ && !refused_.empty()) ShowRefusedValues(heldRefusals_());
  if (modal_) return;
  if (QWidget* control = focusWidget()) SetProjectModified(*this, *control);
}

bool EditorDialog::Unload() { return modal_ || SaveData() || DiscardUnsavedEdits(); }

void EditorDialog::reject() {
  if (modal_) QDialog::reject();
}

void EditorDialog::closeEvent(QCloseEvent* event) {
  if (Unload()) event->accept();
  else event->ignore();
}

void EditorDialog::GrowWindowToFit(QWidget& changed) {
  QWidget* window = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!window) window = this;
  if (window->isMaximized()) return;  // the user chose the size of the area
  // A change has invalidated only the layout that holds it; the levels
  // above keep the size of before until the event loop comes round, and a
  // window grown to that is too small. Every level up to the window gives up
  // its size now.
  for (QWidget* level = &changed; level; level = level->parentWidget()) {
    if (QLayout* layout = level->layout()) layout->invalidate();
    level->updateGeometry();
    if (level == window) break;
  }
  QSize needed = window->sizeHint();
  // A wrapping caption's lines are known only at the width it is given.
  if (layout() && layout()->hasHeightForWidth()) {
    const int frame = window->height() - height();
    needed.setHeight(std::max(needed.height(), frame + layout()->totalHeightForWidth(width())));
  }
  window->resize(window->size().expandedTo(needed));
}

void EditorDialog::ShowRefusedValues(ElementStore::Refusals refused) {
  refused_ = std::move(refused);
  if (!refusedNotice_) {
    if (refused_.empty()) return;
    auto* page = qobject_cast<QBoxLayout*>(layout());
    if (!page) return;
    refusedNotice_ = controls::NewRefusedNotice(this);
    page->insertWidget(0, refusedNotice_);
  }
  refusedNotice_->setVisible(!refused_.empty());
  WriteRefusedValues();
}

void EditorDialog::MarkRefusedFields() {
  for (controls::UnitEntry* field : findChildren<controls::UnitEntry*>())
    if (field->isEnabled() && ShownOnItsPage(*field)) field->MarkIfOutOfRange();
}

bool EditorDialog::ShownOnItsPage(const QWidget& field) const {
  // The outermost page of a stack (a tab) the field lies on: a page not
  // current hides its fields from the window, not from the page, while a
  // part the page hides (a floor type's fields) hides them from both.
  const QWidget* page = this;
  for (const QWidget* w = &field; w && w != this; w = w->parentWidget())
    if (qobject_cast<const QStackedWidget*>(w->parentWidget())) page = w;
  return field.isVisibleTo(page);
}

void EditorDialog::WriteRefusedValues() {
  if (!refusedNotice_ || refused_.empty()) return;
  refusedNotice_->setText(QString::fromStdString(RefusedValuesText(kRefusedValuesNotice, refused_)));
  GrowWindowToFit(*refusedNotice_);
}

void EditorDialog::UnitsChanged() {
  const bool wasActive = std::exchange(eventsActive_, false);
  for (controls::UnitEntry* field : findChildren<controls::UnitEntry*>()) {
    field->SetUnitCnv(gobjUnitConverter);
    field->Refresh();
  }
  eventsActive_ = wasActive;
  WriteRefusedValues();
  UnitsShown();
}

}  // namespace QRD41
