#pragma once
// What the zone form's pages share: the space they show, fields that write
// the user's edits into it at once, values put in by the page itself that
// count as no edit, and the report of a field that fails its check.

#include <QString>
#include <functional>
#include <initializer_list>
#include <string>

#include "QRD41/app/zone/ZoneTab.h"

class QAbstractButton;

namespace controls {
class UnitEntry;
class csUnitNum;
}  // namespace controls

namespace QRD41 {

class ZoneFieldsTab : public ZoneTab {
 public:
  explicit ZoneFieldsTab(QWidget* parent = nullptr) : ZoneTab(parent) {}

  // Shows every unit field again in the unit system of the converter.
  void UnitsChanged() override;

 protected:
  // While one lives, the page puts values into its controls: their change
  // events store nothing and mark nothing.
  class Filling {
   public:
    explicit Filling(ZoneFieldsTab& page) : page_(page), was_(page.filling_) { page_.filling_ = true; }
    ~Filling() { page_.filling_ = was_; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

   private:
    ZoneFieldsTab& page_;
    bool was_;
  };
  bool IsFilling() const { return filling_ || space_ == nullptr; }

  // A unit field with its limits (in the stored unit) and its help text,
  // shown in the status bar when it gets the focus.
  controls::csUnitNum* NumberField(QWidget* parent, const char* name, int32_t units, const char* format, double min,
                                   double max, const QString& tip);
  // Gives a control its help text, shown in the status bar on focus.
  void SetHelpText(QWidget& control, const QString& tip);

  // Sets the titles of the page's frames in bold, their contents not.
  // Called once the page is built.
  void BoldFrameTitles();

  // Runs `store` with the field's value on every change the user makes,
  // then tells the form the space was edited.
  void OnEdit(controls::UnitEntry& field, std::function<void(double)> store);
  // Runs `store` when the user checks the option, then tells the form.
  void OnChoose(QAbstractButton& option, std::function<void()> store);
  // Ends a user edit the page stored itself.
  void Edited() { NotifyEdited(); }

  // The first field of the list whose value lies outside its limits is
  // refused with the invalid-value message; true when none is.
  bool CheckFields(std::initializer_list<controls::UnitEntry*> fields);
  // Refuses a field's value with the invalid-value message, naming the
  // field by its caption, its limits and the page, so the user finds it.
  bool RefuseValue(QWidget& field);

  VTMSpaceObj10::CSpace* space_ = nullptr;

 private:
  bool filling_ = false;
};

}  // namespace QRD41
