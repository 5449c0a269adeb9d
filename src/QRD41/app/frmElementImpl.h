/*
 * Implements the life of an element editor: build, open, show, edit, save and close. A kind's
 * constructor adds its fields to the page after the base constructor has made the name line, then
 * calls FinishLayout so that the buttons come last. Open connects the element to its index
 * database and data file, loads one record and shows it; SaveData runs the kind's checks through
 * the editor and turns a refusal into a message and a focus change. eventsActive_ is shared with
 * the kinds and tells values typed by the user from values the form writes itself.
 */
#pragma once
// The member definitions of frmElement, for the kinds' source files.

#include "QRD41/app/frmElement.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/app/EditorFields.h"
#include "QRD41/app/Shell.h"
#include "QRD41/model/basZelkor.h"
#include "dao/DBEngine.h"

namespace QRD41 {

// Text number of the yes/no question Unload asks when the edits could not be saved.
inline constexpr int kDiscardUnsavedElementEdits = 6000;

template <class Element>
frmElement<Element>::frmElement(const ElementFormKind& kind, QWidget* parent)
    : QDialog(parent), kind_(kind), editor_(element_, kind.texts, kind.modal) {
  setObjectName(kind.formName);
  // A QDialog is a window of its own by default; the plain widget flag lets the form sit inside
  // its parent.
  if (!kind.modal) setWindowFlags(Qt::Widget);
  setWindowTitle(kind.caption);
  page_ = new QVBoxLayout(this);
  auto* nameLine = new QHBoxLayout;
  nameLine->addWidget(new QLabel("Name", this));
  txtName = new QLineEdit(this);
  txtName->setObjectName("txtName");
  txtName->setMaxLength(static_cast<int>(kElementNameLength));
  txtName->setValidator(NewNameValidator(txtName));
  txtName->setToolTip(kind.nameTip);
  txtName->setMinimumWidth(260);
  nameLine->addWidget(txtName);
  nameLine->addStretch();
  page_->addLayout(nameLine);
  connect(txtName, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (eventsActive_) editor_.SetName(text.toStdString());
  });
  // Errors raised by the element are shown with this kind's own two-line text; the connection is
  // kept in a member so that it lasts beyond the constructor.
  errorRelay_ = element_.OnError.Connect(
      [this](const vb::ErrorInfo& e, std::string_view lib, std::string_view cls, std::string_view member) {
        ShowObjectError(e, Text(kind_.texts.objectError1) + "\r\n" + Text(kind_.texts.objectError2), lib, cls,
                        member);
      });
}

// The index database is closed on every path, whatever ended the editor.
template <class Element>
frmElement<Element>::~frmElement() {
  // Open may have failed or never run, and then there is no handle to close.
  if (open_) element_.GetDBHandle().Close();
}

template <class Element>
void frmElement<Element>::FinishLayout() {
  if (kind_.modal) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new QPushButton("OK", this);
    cmdCancel = new QPushButton("Cancel", this);
    cmdHelp = new QPushButton("Help", this);
    const std::array<std::pair<QPushButton*, const char*>, 3> named{
        {{cmdOK, "cmdOK"}, {cmdCancel, "cmdCancel"}, {cmdHelp, "cmdHelp"}}};
    for (auto [button, name] : named) {
      button->setObjectName(name);
      // Keeps Enter in a field from pressing one of these buttons, as a dialog would otherwise do
      // with auto-default buttons.
      button->setAutoDefault(false);
      buttons->addWidget(button);
    }
    cmdOK->setToolTip("Click OK to accept the changes");
    cmdCancel->setToolTip("Click for Cancel");
    cmdHelp->setToolTip("Click for Help");
    connect(cmdOK, &QPushButton::clicked, this, [this] {
      // A refused save leaves the dialog open with the entries intact; onSaved runs only for a
      // saved element and before the dialog closes.
      if (!SaveData()) return;
      if (onSaved) onSaved(element_);
      accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelpContext(kind_.texts.helpContext); });
    page_->addLayout(buttons);
  }
  page_->addStretch();
}

template <class Element>
bool frmElement<Element>::Open(const std::filesystem::path& workFolder, int16_t index) {
  const bool opened = Trapped(kind_.formName, "ReadBinaryFile", false, [&] {
    element_.SetDBHandle(dao::DBEngine::Instance().OpenDatabase(
        workFolder / ProjectSchema::ProjectFileName(ProjectSchema::IndexDatabaseSuffix)));
    // Set as soon as the database is open, so the destructor closes it even if a later step here
    // or the load fails.
    open_ = true;
    element_.SetFileName(workFolder / ProjectSchema::ProjectFileName(kind_.fileSuffix));
    return true;
  });
  if (!opened) {
    ShowErrorMessage(Text(kind_.texts.readFailed));
    return false;
  }
  if (!editor_.Load(index)) {
    ShowErrorMessage(Text(kind_.texts.loadFailed));
    return false;
  }
  ShowValues();
  return true;
}

template <class Element>
void frmElement<Element>::ShowValues() {
  // Setting the name fires textChanged, which would otherwise pass the loaded name to the editor
  // as an edit.
  eventsActive_ = false;
  txtName->setText(QString::fromStdString(editor_.Name()));
  DisplayValues();
  eventsActive_ = true;
}

template <class Element>
std::optional<ElementCheckFailure> frmElement<Element>::FirstInvalid(
    std::initializer_list<controls::UnitEntry*> fields) {
  // Message number 0 makes SaveData show the general invalid-value text; the object name lets it
  // find the field again.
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
      case ElementSaveResult::NothingToSave: return true;
      case ElementSaveResult::Invalid:
        ShowErrorMessage(failure->messageId != 0 ? Text(failure->messageId) : gstrInvalidValueMsg);
        // The lookup goes by object name, so the name a check reports must match the widget's
        // exactly; with no match the message still shows and the focus stays put.
        if (auto* field = findChild<QWidget*>(QString::fromStdString(failure->field))) field->setFocus();
        return false;
      case ElementSaveResult::Failed: break;
    }
    return false;
  });
}

template <class Element>
bool frmElement<Element>::Unload() {
  // A quick editor closes without saving, since only its OK saves. The main editor saves first,
  // and if that fails, Yes to the question lets it close without the edits.
  if (kind_.modal || SaveData()) return true;
  return MsgBox(Text(kDiscardUnsavedElementEdits), MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
}

template <class Element>
void frmElement<Element>::closeEvent(QCloseEvent* event) {
  if (Unload()) event->accept();
  else event->ignore();
}

template <class Element>
void frmElement<Element>::ChangeUnits() {
  // Redrawing in other units can change a field's text though nobody typed, so handlers that test
  // eventsActive_ must ignore it.
  const bool wasActive = std::exchange(eventsActive_, false);
  for (controls::UnitEntry* field : findChildren<controls::UnitEntry*>()) {
    field->SetUnitCnv(gobjUnitConverter);
    field->Refresh();
  }
  eventsActive_ = wasActive;
}

}  // namespace QRD41
