#include "QRD41/app/editors/EditorDialog.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <algorithm>
#include <utility>

#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/model/shell/basZelkor.h"
#include "controls/UnitEntry.h"

namespace QRD41 {

EditorDialog::EditorDialog(bool modal, QWidget* parent) : QDialog(parent), modal_(modal) {
  if (!modal) setWindowFlags(Qt::Widget);
}

void EditorDialog::UserEdited() {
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

void EditorDialog::UnitsChanged() {
  const bool wasActive = std::exchange(eventsActive_, false);
  for (controls::UnitEntry* field : findChildren<controls::UnitEntry*>()) {
    field->SetUnitCnv(gobjUnitConverter);
    field->Refresh();
  }
  eventsActive_ = wasActive;
  UnitsShown();
}

}  // namespace QRD41
