#pragma once
// What every element editor form does alike, whatever it edits: closing
// (the main-window editor saves first and asks before unsaved values are
// lost) and the change of unit system (the fields show the same values in
// the new system; nothing is reloaded, so unsaved edits stay).

#include <QDialog>
#include <functional>

#include "ElementStore/RecordCheck.h"
#include "QRD41/app/shell/Shell.h"

class QLabel;

namespace QRD41 {

class EditorDialog : public QDialog, public EditorForm {
 public:
  // Checks and saves; false after the refusal was shown.
  bool SaveData() override = 0;
  // The main-window editor saves as it closes; when its values cannot be
  // saved the user chooses between discarding them and going back (false).
  bool Unload();
  // Shows every value in the unit system now chosen.
  void UnitsChanged() override;
  // A quick editor's Cancel or Escape. The main-window editor ignores it: it
  // is left through its window or the next command, which store it first,
  // and a rejected one would stay hidden in its window.
  void reject() override;

 protected:
  EditorDialog(bool modal, QWidget* parent);
  void closeEvent(QCloseEvent* event) override;
  // After the fields show the new unit system.
  virtual void UnitsShown() {}

  // A user's edit of the form, just written: the main-window editor marks
  // the project modified by the program's one rule (SetProjectModified), so
  // that Exit asks before the edit is lost; a modal editor's caller does
  // when it stores what the editor made.
  void UserEdited();
  // Fields just shown or hidden in `changed`, or a caption that now wraps
  // onto more lines, may need more room than the window holding the form
  // was given: the window grows (never shrinks), as a window too small would
  // squeeze the rows together and fields over their unit labels.
  void GrowWindowToFit(QWidget& changed);

  // Tells, above the form's fields, which values of the item as held its
  // limits refuse (an older version's, or a damaged file's: their fields are
  // marked), each with its limits in the unit system shown, so that the
  // engineer corrects them and saves; nothing when none is. Called as the
  // item opens and once it is saved.
  void ShowRefusedValues(ElementStore::Refusals refused);
  // What the item as the form now holds it refuses: the notice follows each
  // edit the user makes with it, so that it never lists a value corrected.
  void FollowRefusedValues(std::function<ElementStore::Refusals()> held) { heldRefusals_ = std::move(held); }
  // Marks each field the save checks (every enabled unit field) that shows
  // a value outside its limits, with the limit it passes; a field's mark
  // goes once its value holds.
  void MarkRefusedFields();

  // False while the form fills its own fields: their change events are not edits.
  bool eventsActive_ = false;

 private:
  bool modal_;
  // Whether the field shows on its page, the pages of a form's tabs alike:
  // the fields its page hides (another floor type's) are not checked.
  bool ShownOnItsPage(const QWidget& field) const;
  // The notice's text in the unit system now shown.
  void WriteRefusedValues();

  QLabel* refusedNotice_ = nullptr;
  ElementStore::Refusals refused_;
  std::function<ElementStore::Refusals()> heldRefusals_;
};

}  // namespace QRD41
