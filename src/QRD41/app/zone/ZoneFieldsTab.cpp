#include "QRD41/app/zone/ZoneFieldsTab.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>

#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/model/shell/basZelkor.h"
#include "controls/csUnitNum.h"

namespace QRD41 {

void ZoneFieldsTab::UnitsChanged() {
  const Filling filling(*this);
  for (controls::UnitEntry* field : findChildren<controls::UnitEntry*>()) {
    // A value cleared for the user to type stays cleared.
    const bool cleared = field->TextBox()->text().isEmpty();
    field->Refresh();
    if (cleared) field->TextBox()->clear();
  }
}

controls::csUnitNum* ZoneFieldsTab::NumberField(QWidget* parent, const char* name, int32_t units, const char* format,
                                           double min, double max, const QString& tip) {
  return NewUnitField(parent, name, units, format, min, max, tip);
}

void ZoneFieldsTab::SetHelpText(QWidget& control, const QString& tip) {
  control.setToolTip(tip);
  ShowTipOnFocus(control);
}

void ZoneFieldsTab::BoldFrameTitles() {
  for (QGroupBox* frame : findChildren<QGroupBox*>()) {
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    QFont plain = bold;
    plain.setBold(false);
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!qobject_cast<QGroupBox*>(child)) child->setFont(plain);
  }
}

void ZoneFieldsTab::OnEdit(controls::UnitEntry& field, std::function<void(double)> store) {
  connect(&field, &controls::UnitEntry::Change, this, [this, &field, store = std::move(store)] {
    if (IsFilling()) return;
    store(field.Value());
    NotifyEdited();
  });
}

void ZoneFieldsTab::OnChoose(QAbstractButton& option, std::function<void()> store) {
  connect(&option, &QAbstractButton::toggled, this, [this, store = std::move(store)](bool checked) {
    if (!checked || IsFilling()) return;
    store();
    NotifyEdited();
  });
}

bool ZoneFieldsTab::CheckFields(std::initializer_list<controls::UnitEntry*> fields) {
  for (controls::UnitEntry* field : fields)
    if (!field->Validate()) return Refuse(*field, gstrInvalidValueMsg);
  return true;
}

}  // namespace QRD41
