#pragma once
// The frame of the door, window and external shade editors: the name box,
// the element bound to the project's files, the save that checks first, the
// unit change, closing, and (quick editors) OK, Cancel and Help. A kind's
// form adds its fields, writes their edits through Edit() and names its own
// checks.

// The libraries name variables "slots", which Qt's headers define as a
// keyword: they come first.
#include "QRD41/model/editors/ElementEditor.h"
#include "vb/Event.h"
// clang-format off
#include "controls/csUnitNum.h"
// clang-format on

#include "QRD41/app/editors/QuickEditorCompletion.h"  // before Qt: it names "slots"
#include "QRD41/app/editors/EditorDialog.h"

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace QRD41 {

struct ElementFormKind {
  const char* formName;  // "frmDoor", "FrmDoorModal", ...
  const char* caption;
  const char* nameLabel;  // the name's label control
  const char* nameTip;
  const ElementTexts& texts;
  std::string_view fileSuffix;
  const tree::LibraryCategory& category;  // where a quick editor's new element is registered
  bool modal;
};

template <class Element>
class frmElement : public EditorDialog {
 public:
  // Binds the element to the project's files and loads element `index` (0:
  // a new one from the default record). False after the failure was shown.
  bool Open(const std::filesystem::path& workFolder, int16_t index);
  // Checks and saves (the main-window editor only when it holds edits).
  // False after the refusal was shown, with the focus on the field.
  bool SaveData() override;

  ElementEditor<Element>& Editor() { return editor_; }
  Element& Object() { return element_; }
  // Quick editors: what OK registers once the element is saved.
  QuickEditorCompletion completion;

  QLineEdit* txtName;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdHelp = nullptr;

 protected:
  frmElement(const ElementFormKind& kind, QWidget* parent);
  ~frmElement() override;
  // The page the kind adds its frames to, between the name and the buttons.
  QVBoxLayout* Page() { return page_; }
  // Adds the OK, Cancel and Help row of a quick editor.
  void FinishLayout();
  // A user's edit of a field, written into the element; ignored while the
  // form fills its own fields.
  template <class F>
  void Edit(F&& edit) {
    if (!eventsActive_) return;
    editor_.Edit(std::forward<F>(edit));
    UserEdited();
  }
  // A field whose value is one property of the element, in inch-pound
  // units: shown from it, and every edit written straight into it. Fields
  // are checked before a save in the order they are bound.
  struct BoundField {
    controls::csUnitNum* field;
    float (Element::*get)() const;
    void (Element::*set)(float);
  };
  void Bind(std::initializer_list<BoundField> fields);
  // Refusals of the kind's own, after the name checks; by default the first
  // bound field whose text is not a value within its limits.
  virtual std::optional<ElementCheckFailure> KindChecks();
  // The kind's values beyond the bound fields.
  virtual void DisplayValues() {}
  // The kind's field refusal: the first field whose text is not a value within its limits.
  std::optional<ElementCheckFailure> FirstInvalid(std::initializer_list<controls::UnitEntry*> fields);
  void ShowValues();

  const ElementFormKind& kind_;
  Element element_;
  ElementEditor<Element> editor_;

 private:
  QVBoxLayout* page_;
  std::vector<BoundField> bound_;
  bool open_ = false;
  vb::Connection errorRelay_;
};

}  // namespace QRD41
