#include "QRD41/app/editors/EditorDialog.h"

#include <QCloseEvent>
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
