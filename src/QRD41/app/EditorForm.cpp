/*
 * Decides whether an editor may close and pushes a change of unit system into its entry fields;
 * closeEvent leaves the decision to Unload.
 */
#include "QRD41/app/EditorForm.h"

#include <QCloseEvent>
#include <utility>

#include "QRD41/app/EditorFields.h"
#include "QRD41/model/basZelkor.h"
#include "controls/UnitEntry.h"

namespace QRD41 {

EditorForm::EditorForm(bool modal, QWidget* parent) : QDialog(parent), modal_(modal) {
  if (!modal) setWindowFlags(Qt::Widget);
}

// Evaluated left to right: a modal form closes without saving here, and the question comes only
// after SaveData has failed.
bool EditorForm::Unload() { return modal_ || SaveData() || DiscardUnsavedEdits(); }

void EditorForm::closeEvent(QCloseEvent* event) {
  if (Unload()) event->accept();
  else event->ignore();
}

void EditorForm::ChangeUnits() {
  // The earlier value is restored, not simply true, so a call made while events are off leaves
  // them off.
  const bool wasActive = std::exchange(eventsActive_, false);
  for (controls::UnitEntry* field : findChildren<controls::UnitEntry*>()) {
    field->SetUnitCnv(gobjUnitConverter);
    field->Refresh();
  }
  eventsActive_ = wasActive;
  UnitsChanged();
}

}  // namespace QRD41
