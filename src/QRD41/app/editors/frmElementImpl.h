/*
 * Carries one library element through its editor: Open loads it and fills the fields, each edit
 * goes through Edit() into the element, and SaveData runs the checks and writes it. The shared
 * flag eventsActive_ tells a user's typing from the form's own filling of fields, and the edit
 * handlers do nothing while it is false. A kind's constructor must add its frames, call
 * FinishLayout and bind its fields before Open, because ShowValues fills just the bound fields and
 * what DisplayValues adds.
 */
#pragma once
// The member definitions of frmElement, for the kinds' source files.

#include "QRD41/app/editors/frmElement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/app/shell/FormTranslation.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/shell/basZelkor.h"

namespace QRD41 {

// Declaration order matters here: element_ is built before editor_, whose constructor receives it.
// The form keeps a reference to the kind, so the kind must outlive it, as the namespace-scope
// constants do.
template <class Element>
frmElement<Element>::frmElement(const ElementFormKind& kind, QWidget* parent)
    : EditorDialog(kind.modal, parent), completion(kind.category), kind_(kind), editor_(element_, kind.texts, kind.modal) {
  setObjectName(kind.formName);
  setWindowTitle(kind.caption);
  page_ = new QVBoxLayout(this);
  auto* nameLine = new QHBoxLayout;
  auto* nameLabel = new QLabel("Name", this);
  nameLabel->setObjectName(kind.nameLabel);
  nameLine->addWidget(nameLabel);
  txtName = new QLineEdit(this);
  txtName->setObjectName("txtName");
  txtName->setMaxLength(static_cast<int>(kElementNameLength));
  txtName->setValidator(NewNameValidator(*txtName));
  txtName->setToolTip(kind.nameTip);
  ShowTipOnFocus(*txtName);
  txtName->setMinimumWidth(260);
  nameLine->addWidget(txtName);
  nameLine->addStretch();
  page_->addLayout(nameLine);
  connect(txtName, &QLineEdit::textChanged, this, [this](const QString& text) {
    // setText raises textChanged too, so without this test loading a name would count as an edit.
    if (!eventsActive_) return;
    editor_.SetName(text.toStdString());
    UserEdited();
  });
  // Leaving the name box empty only informs (beep and message as the user
  // chose); the check before saving refuses the empty name.
  connect(txtName, &QLineEdit::editingFinished, this, [this] {
    if (eventsActive_ && txtName->text().trimmed().isEmpty())
      CheckBeepDisplayMsg(*txtName, Text(kind_.texts.nameRequired));
  });
  errorRelay_ = element_.OnError.Connect(
      [this](const vb::ErrorInfo& e, std::string_view lib, std::string_view cls, std::string_view member) {
        ShowObjectError(e, Text(kind_.texts.objectError1) + "\r\n" + Text(kind_.texts.objectError2), lib, cls,
                        member);
      });
}

// The index database is closed on every path, whatever ended the editor.
template <class Element>
frmElement<Element>::~frmElement() {
  if (open_) element_.GetDBHandle().Close();
}

// Comes after the kind's frames: the layout stacks items in the order they are added, so a later
// frame would land below the buttons and the stretch.
template <class Element>
void frmElement<Element>::FinishLayout() {
  if (kind_.modal) {
    const QuickEditorButtons buttons = AddQuickEditorButtons(*this, *page_, kind_.texts.helpContext, [this] {
      if (!SaveData()) return;
      // Registering waits for the save, so Index() and Name() are read from a saved element. A
      // refused save leaves the dialog open.
      if (Trapped(kind_.formName, "cmdOK_Click", false, [this] {
            completion.Register(element_.Index(), editor_.Name());
            return true;
          }))
        accept();
    });
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    cmdHelp = buttons.help;
  }
  page_->addStretch();
  if (gobjResource) LoadResStrings(*gobjResource, *this);
}

template <class Element>
bool frmElement<Element>::Open(const std::filesystem::path& workFolder, int16_t index) {
  if (!OpenElement(element_, editor_, workFolder, kind_.fileSuffix, kind_.formName, kind_.texts.readFailed,
                   kind_.texts.loadFailed, index, open_))
    return false;
  ShowValues();
  // A stored value its limits refuse is shown as it is, marked: the save
  // refuses it until it is corrected.
  MarkRefusedFields();
  FollowRefusedValues([this] { return editor_.Refused(); });
  ShowRefusedValues(editor_.Refused());
  return true;
}

template <class Element>
void frmElement<Element>::Bind(std::initializer_list<BoundField> fields) {
  for (const BoundField& bound : fields) {
    bound_.push_back(bound);
    // bound is copied into the handler, which outlives the initializer list that the loop's
    // reference points into.
    connect(bound.field, &controls::UnitEntry::Change, this, [this, bound] {
      Edit([&](Element& e) { (e.*bound.set)(static_cast<float>(bound.field->Value())); });
    });
  }
}

template <class Element>
std::optional<ElementCheckFailure> frmElement<Element>::KindChecks() {
  for (const BoundField& bound : bound_)
    if (!bound.field->Validate()) return ElementCheckFailure{0, bound.field->objectName().toStdString()};
  return std::nullopt;
}

template <class Element>
void frmElement<Element>::ShowValues() {
  // The flag stays off through DisplayValues as well, since that may fill controls whose change
  // signals end in Edit().
  eventsActive_ = false;
  txtName->setText(QString::fromStdString(editor_.Name()));
  for (const BoundField& bound : bound_) bound.field->SetValue((element_.*bound.get)());
  DisplayValues();
  eventsActive_ = true;
}

template <class Element>
std::optional<ElementCheckFailure> frmElement<Element>::FirstInvalid(
    std::initializer_list<controls::UnitEntry*> fields) {
  for (controls::UnitEntry* field : fields)
    if (!field->Validate()) return ElementCheckFailure{0, field->objectName().toStdString()};
  return std::nullopt;
}

template <class Element>
bool frmElement<Element>::SaveData() {
  return Trapped(kind_.formName, "SaveData", false, [&] {
    std::optional<ElementCheckFailure> failure;
    switch (editor_.Save([this] { return KindChecks(); }, &failure)) {
      case ElementSaveResult::Saved:
        ShowRefusedValues(editor_.Refused());
        return true;
      case ElementSaveResult::NothingToSave: return true;
      case ElementSaveResult::Invalid: {
        // The control is looked up by object name, so a check must return the exact objectName of
        // the field that is to get the focus.
        QWidget* field = findChild<QWidget*>(QString::fromStdString(failure->field));
        // The failure's own text wins, then its message number, then the general message: the
        // door's stored-value refusal brings a text, its glass check just a number, and a field
        // that fails Validate() has neither.
        ShowRefusal(field, !failure->text.empty()    ? failure->text
                           : failure->messageId != 0 ? Text(failure->messageId)
                                                     : gstrInvalidValueMsg);
        if (field) field->setFocus();
        return false;
      }
      case ElementSaveResult::Failed: break;
    }
    return false;
  });
}

}  // namespace QRD41
