#pragma once
// One page of the zone form. frmZone owns the space being edited and the
// page order; each page shows its part of the space, writes every user edit
// into the space at once, and checks its own fields before a save.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include <QWidget>

#include "QRD41/model/shell/basZelkor.h"

namespace VTMSpaceObj10 {
class CSpace;
}

namespace QRD41 {

class ZoneTab : public QWidget {
 public:
  // What the form does for its pages.
  struct Host {
    // After a user edit was stored into the space: the form marks itself
    // (and the project) modified.
    std::function<void()> edited;
    // Selects the page's tab, so a refused field is seen with its message.
    std::function<void(ZoneTab&)> bringToFront;
  };

  explicit ZoneTab(QWidget* parent = nullptr) : QWidget(parent) {}

  // Fills the page from the space; sets no modified flag. The space stays
  // alive until the next Display or until the form closes.
  virtual void Display(VTMSpaceObj10::CSpace& space) = 0;
  // Checks the page's fields in the order the user reads them. On the first
  // field that fails: brings the page to front, shows the field's message,
  // gives it the focus and returns false.
  virtual bool Validate() = 0;
  // Shows the values again in the unit system now chosen, keeping edits.
  virtual void UnitsChanged() = 0;
  // The help topic of the page; 0 for the form's own.
  virtual int32_t HelpContextId() const { return 0; }

  void SetHost(Host host) { host_ = std::move(host); }

 protected:
  void NotifyEdited() {
    if (host_.edited) host_.edited();
  }
  void BringToFront() {
    if (host_.bringToFront) host_.bringToFront(*this);
  }
  // The refusal of a field: the page to front, the message, the focus on
  // the field; false, for Validate to return.
  bool Refuse(QWidget& field, const std::string& message) {
    BringToFront();
    ShowErrorMessage(message);
    field.setFocus();
    return false;
  }

 private:
  Host host_;
};

}  // namespace QRD41
