/*
 * Carries the user's edits from a page's controls into the space and reports values outside their
 * limits. OnEdit and OnChoose connect a control to a store function and then notify the form, but
 * do nothing while IsFilling is true, which is the case during a Filling and before a space is
 * set. CheckFields passes the first bad field to RefuseValue, which words the message.
 */
#include "QRD41/app/zone/ZoneFieldsTab.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/model/shell/basZelkor.h"
#include "controls/csUnitNum.h"

namespace QRD41 {
namespace {

// The parts of a refused value's message that say where it is.
constexpr int32_t kCheckFieldText = 6710, kOnPageText = 6711, kPageEndText = 6712, kFocusedFieldText = 6713;

}  // namespace

void ZoneFieldsTab::UnitsChanged() {
  // Showing a value in other units is no edit, so the change events must not store it.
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

// Qt hands a frame's font down to its children, so the plain font is set on each direct child and
// passes on from there. Nested frames are skipped because the outer loop makes them bold in their
// own turn.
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
    // Moving between two radio buttons toggles both; acting on the checked one alone stores the
    // choice once.
    if (!checked || IsFilling()) return;
    store();
    NotifyEdited();
  });
}

bool ZoneFieldsTab::CheckFields(std::initializer_list<controls::UnitEntry*> fields) {
  for (controls::UnitEntry* field : fields)
    if (!field->Validate()) return RefuseValue(*field);
  return true;
}

bool ZoneFieldsTab::RefuseValue(QWidget& field) {
  QString page;
  // Climbs until a tab widget gives a title for this page. One that does not hold the page
  // directly gives index -1 and an empty title, and the climb goes on. The ampersand marks the
  // shortcut letter and is not part of the title.
  for (QWidget* parent = parentWidget(); parent && page.isEmpty(); parent = parent->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(parent)) page = tabs->tabText(tabs->indexOf(this)).remove('&');
  const QString caption = CaptionOf(*this, field);
  std::string where = caption.isEmpty() ? Text(kFocusedFieldText) : Text(kCheckFieldText) + caption.toStdString();
  if (const auto* unit = qobject_cast<const controls::UnitEntry*>(&field))
    where += " (" + unit->LimitsText().toStdString() + ")";
  where += page.isEmpty() ? "." : Text(kOnPageText) + page.toStdString() + Text(kPageEndText);
  return Refuse(field, gstrInvalidValueMsg + "\r\n" + where);
}

}  // namespace QRD41
