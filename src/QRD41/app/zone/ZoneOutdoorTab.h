#pragma once
// The zone form's outdoor air page: the space usage, chosen from the
// program's space usage database, which fills the two outdoor-air
// requirements (typed by the user for the user-defined usage), the direct
// exhaust airflow, and the design infiltration for cooling and for heating,
// each entered as an airflow, air changes per hour or airflow per exterior
// wall area and shown in all three forms.

#include <array>
#include <cstdint>
#include <filesystem>

#include "QRD41/app/zone/ZoneFieldsTab.h"

class QComboBox;
class QLabel;
class QRadioButton;

namespace controls {
class csUnitDrop;
class csUnitNum;
}  // namespace controls

namespace QRD41 {

class ZoneOutdoorTab : public ZoneFieldsTab {
 public:
  // spaceUsageDatabase: the program folder's "QRD41VNT.MDB". Its usages of
  // the unit system of gstrUnits fill the usage list now.
  explicit ZoneOutdoorTab(const std::filesystem::path& spaceUsageDatabase, QWidget* parent = nullptr);

  void Display(VTMSpaceObj10::CSpace& space) override;
  bool Validate() override;
  void UnitsChanged() override;
  int32_t HelpContextId() const override { return 60500; }

 protected:
  // The floor area, height and walls may have changed on other pages.
  void showEvent(QShowEvent* event) override;

 private:
  // One design row of the infiltration: its three fields in the order of
  // the input forms (airflow, per wall area, air changes).
  enum Row { kCooling = 0, kHeating = 1 };
  using RowFields = std::array<controls::csUnitNum*, 3>;

  QWidget* BuildOutdoorAir();
  QWidget* BuildInfiltration();
  controls::csUnitDrop* RequirementField(QWidget* parent, const char* name);
  void LoadSpaceUsages();
  void ChooseSpaceUsage();
  bool UserDefinedUsage() const;
  void ApplyEnabledStates();
  void ChangeRequirementUnit(int requirement);
  void TypeInfiltration(Row row, int16_t spec, double value);
  // Shows a row's forms from the value and form the space holds, all but
  // the one of `typed`, the form the user is typing in.
  void ShowInfiltration(Row row, int16_t typed = -1);
  void ApplyUnitCaptions();

  std::filesystem::path spaceUsageDatabase_;

  QComboBox* cboSpaceUsage_ = nullptr;
  std::array<controls::csUnitDrop*, 2> csUnDropOARequirement_{};
  controls::csUnitNum* csUnDirectExhaustAir_ = nullptr;
  std::array<RowFields, 2> infiltration_{};
  QLabel* lblCFM_ = nullptr;
  QLabel* lblCFMsqft_ = nullptr;
  QRadioButton* optAllHours_ = nullptr;
  QRadioButton* optFanOff_ = nullptr;
  // Beside the design heating row: that the heating design leaves it out.
  QLabel* lblHeatingNotCounted_ = nullptr;
  void ShowHeatingNotCounted();
};

}  // namespace QRD41
