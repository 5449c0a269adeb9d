#pragma once
// The zone form's internal loads page: overhead lighting and electrical
// equipment (in watts or watts per floor area), people (a number of people
// or floor area per person, an activity level with its heat gains per
// person) and miscellaneous loads, each with its share in unoccupied hours.

#include <cstdint>
#include <functional>

#include "QRD41/app/zone/ZoneFieldsTab.h"

class QComboBox;
class QLabel;

namespace controls {
class csUnitDrop;
class csUnitNum;
}  // namespace controls

namespace QRD41 {

enum class UnitListInput;  // QRD41/model/zone/ZonePageRules.h

class ZoneInternalTab : public ZoneFieldsTab {
 public:
  explicit ZoneInternalTab(QWidget* parent = nullptr);

  void Display(VTMSpaceObj10::CSpace& space) override;
  bool Validate() override;
  void UnitsChanged() override;
  int32_t HelpContextId() const override { return 60200; }

 private:
  // A load whose unit the user picks: the record field of its value and of
  // its unit, and how a value is carried over to the other unit.
  struct UnitChoice {
    controls::csUnitDrop* field;
    std::function<float()> value;
    std::function<void(float)> setValue;
    std::function<int16_t()> unit;
    std::function<void(int16_t)> setUnit;
    UnitListInput input;
  };
  QWidget* BuildLighting();
  QWidget* BuildEquipment();
  QWidget* BuildPeople();
  QWidget* BuildMiscellaneous();
  controls::csUnitDrop* LoadField(QWidget* parent, const char* name, const QString& tip);
  // A load in watts or watts per ft² of floor area.
  controls::csUnitDrop* WattageField(QWidget* parent, const char* name, const QString& tip);
  void Bind(const UnitChoice& choice);
  void ChangeUnit(const UnitChoice& choice);
  // Enables the heat gain fields of the user-defined level, or shows the
  // gains of the level chosen.
  void ShowActivityLevel();
  void ApplyUnitCaptions();

  int32_t wattsUnit_ = 0;
  int32_t peopleUnit_ = 0;
  int32_t areaPerPersonUnit_ = 0;

  QComboBox* cboOverheadFixture_ = nullptr;
  controls::csUnitDrop* csUnDropOverheadWattage_ = nullptr;
  controls::csUnitNum* csUnOverheadUnocc_ = nullptr;
  controls::csUnitDrop* csUnDropElectricalWattage_ = nullptr;
  controls::csUnitNum* csUnElectricalUnocc_ = nullptr;
  controls::csUnitDrop* csUnDropPeopleOccupancy_ = nullptr;
  QComboBox* cboActivityLevel_ = nullptr;
  controls::csUnitNum* csUnPeopleSensible_ = nullptr;
  controls::csUnitNum* csUnPeopleLatent_ = nullptr;
  QLabel* lblSensibleUnits_ = nullptr;
  QLabel* lblLatentUnits_ = nullptr;
  controls::csUnitNum* csUnPeopleUnocc_ = nullptr;
  controls::csUnitNum* csUnMisSensible_ = nullptr;
  controls::csUnitNum* csUnMisUnoccSensible_ = nullptr;
  controls::csUnitNum* csUnMisLatent_ = nullptr;
  controls::csUnitNum* csUnMisUnoccLatent_ = nullptr;
};

}  // namespace QRD41
