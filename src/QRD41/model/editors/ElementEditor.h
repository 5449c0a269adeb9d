#pragma once
// What the door, window and external shade editors share: the element they
// edit, its name, the unsaved-change flag of the main-window editors, and
// the save that checks first. Values are written into the element as they
// are edited, so a save only checks and stores.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ElementStore/RecordCheck.h"
#include "QRD41/model/shell/RefusedValues.h"
#include "vb/Convert.h"

namespace QRD41 {

// The message ids of one element editor.
struct ElementTexts {
  int32_t readFailed, loadFailed, nameEmpty, nameTooLong, objectError1, objectError2, nameRequired;
  int32_t helpContext;
};
inline constexpr ElementTexts kDoorTexts{2852, 2853, 2854, 2855, 2857, 2858, 2859, 120000};
inline constexpr ElementTexts kDoorModalTexts{2860, 2861, 2862, 2863, 2865, 2866, 2869, 120000};
inline constexpr ElementTexts kWindowTexts{3128, 3129, 3130, 3131, 3132, 3133, 3134, 110000};
inline constexpr ElementTexts kWindowModalTexts{3135, 3136, 3137, 3138, 3139, 3140, 3147, 110000};
inline constexpr ElementTexts kShadeTexts{3008, 3009, 3010, 3011, 3012, 3013, 3014, 130000};
inline constexpr ElementTexts kShadeModalTexts{2997, 2998, 2999, 3000, 3001, 3002, 3007, 130000};

// Doors, windows and shades keep names of at most 30 characters.
inline constexpr std::size_t kElementNameLength = 30;

enum class ElementSaveResult { Saved, NothingToSave, Invalid, Failed };

// A refused save: the message (0: the invalid-value message) and the field
// the user must correct, by its name in the form.
struct ElementCheckFailure {
  int32_t messageId = 0;
  std::string field;
  std::string text = {};  // the message itself, with the names it needs, in place of messageId's
};
using ElementChecks = std::function<std::optional<ElementCheckFailure>()>;

template <class Element>
class ElementEditor {
 public:
  ElementEditor(Element& element, const ElementTexts& texts, bool modal)
      : element_(element), texts_(texts), modal_(modal) {}

  Element& Object() { return element_; }
  const ElementTexts& Texts() const { return texts_; }
  bool Changed() const { return changed_; }

  // Loads element `index`, or a new element from the default record for 0,
  // as stored: a value its limits refuse is listed in Refused() for the form
  // to show marked, and the save refuses it until it is corrected.
  bool Load(int16_t index) {
    if (!(index != 0 ? element_.LoadAsStored(index) : element_.CreateDefaultAsStored())) return false;
    name_ = vb::Trim(element_.Name());
    changed_ = index == 0 && !modal_;
    return true;
  }

  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) {
    name_ = vb::Trim(name);
    Edit([&](Element& e) { e.SetName(name_); });
  }
  // What the element as held holds that its limits refuse.
  ElementStore::Refusals Refused() const { return element_.HeldRefusals(); }
  // Runs an edit of the element and marks it unsaved.
  template <class F>
  void Edit(F&& edit) {
    edit(element_);
    if (!modal_) changed_ = true;
  }

  // The name checks, then the kind's own, in the form's order.
  std::optional<ElementCheckFailure> Check(const ElementChecks& kindChecks) const {
    if (name_.empty()) return ElementCheckFailure{texts_.nameEmpty, "txtName"};
    if (name_.size() > kElementNameLength) return ElementCheckFailure{texts_.nameTooLong, "txtName"};
    return kindChecks ? kindChecks() : std::nullopt;
  }

  // Checks and saves: a main-window editor only when it holds edits or a
  // value its limits refuse, a quick editor always.
  ElementSaveResult Save(const ElementChecks& kindChecks, std::optional<ElementCheckFailure>* failure = nullptr) {
    if (!CommitChecks(modal_ || changed_, !Refused().empty())) return ElementSaveResult::NothingToSave;
    if (auto refused = Check(kindChecks)) {
      if (failure) *failure = refused;
      return ElementSaveResult::Invalid;
    }
    if (!element_.Save()) return ElementSaveResult::Failed;
    changed_ = false;
    return ElementSaveResult::Saved;
  }

 private:
  Element& element_;
  const ElementTexts& texts_;
  bool modal_;
  bool changed_ = false;
  std::string name_;
};

}  // namespace QRD41
