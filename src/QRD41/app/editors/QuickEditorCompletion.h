#pragma once
// What the OK of a quick editor does once its new element is saved: the
// zone form's type lists take the element (through the hook the zone form
// gives), and the project tree gets its node: under the kind's folder while
// the tree's library branch is shown, else as a row of the tree table.
// Each happens once per element: a further OK (after a failed step, or
// pressed again) saves the element again but registers nothing twice.
//
// Cancel saves and registers nothing; the zone form puts its list back to
// the no-element entry when the dialog comes back rejected.

#include <cstdint>
#include <functional>
#include <string>

#include "QRD41/model/tree/LibraryNodes.h"

namespace QRD41 {

class QuickEditorCompletion {
 public:
  explicit QuickEditorCompletion(const tree::LibraryCategory& category) : category_(category) {}

  // Set by the zone form: appends the new element (record number, trimmed
  // name) to every type list of its kind and shows it in the row that
  // opened the editor. Called once per element.
  std::function<void(int16_t index, const std::string& name)> onSaved;

  // Registers element `index` named `name`; raises what fails, leaving done
  // what was done (a further call finishes the rest).
  void Register(int16_t index, const std::string& name);

 private:
  const tree::LibraryCategory& category_;
  int16_t listed_ = 0;      // the element the zone form's lists hold
  int16_t registered_ = 0;  // the element the project tree holds
};

}  // namespace QRD41
