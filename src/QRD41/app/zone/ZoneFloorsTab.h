#pragma once
// The zone form's floors page: the floor type, each type with its own
// fields (area or length × width, U-values, temperatures of the space
// below, perimeter, insulation, depth), and whether the floor is carpeted.

#include <array>
#include <cstdint>

#include "QRD41/app/zone/ZoneFieldsTab.h"

class QButtonGroup;
class QGridLayout;
class QRadioButton;
class QStackedWidget;

namespace controls {
class csUnitNum;
}

namespace QRD41 {

class ZoneFloorsTab : public ZoneFieldsTab {
 public:
  explicit ZoneFloorsTab(QWidget* parent = nullptr);

  void Display(VTMSpaceObj10::CSpace& space) override;
  bool Validate() override;
  int32_t HelpContextId() const override { return 60600; }

 protected:
  // The space's floor area and dimensions bound the floor's.
  void showEvent(QShowEvent* event) override;

 private:
  // The area, length and width fields of floor types 2, 3 and 4.
  struct Dimensions {
    controls::csUnitNum* area = nullptr;
    controls::csUnitNum* length = nullptr;
    controls::csUnitNum* width = nullptr;
  };
  QWidget* BuildTypeFrame(int16_t type, const char* title);
  void AddField(QGridLayout& grid, const char* caption, controls::csUnitNum* field);
  void AddDimensions(QWidget& frame, QGridLayout& grid, int16_t type, const char* area, const char* length,
                     const char* width);
  Dimensions& DimensionsOf(int16_t type) { return dimensions_[static_cast<size_t>(type - 2)]; }
  void ChooseType(int16_t type);
  void ShowType(int16_t type);
  // Shows a value in the fields that share one record field.
  void ShowShared(std::initializer_list<controls::csUnitNum*> fields, double value);
  void ApplyLimits();

  QButtonGroup* optFloorType_ = nullptr;
  QRadioButton* optCarpetedYes_ = nullptr;
  QRadioButton* optCarpetedNo_ = nullptr;
  QStackedWidget* fraFloors_ = nullptr;
  std::array<Dimensions, 3> dimensions_{};
  controls::csUnitNum* csUnitNumTotalFloorUValue_ = nullptr;
  controls::csUnitNum* csUnitNumMaxTemp_ = nullptr;
  controls::csUnitNum* csUnitNumMinTemp_ = nullptr;
  controls::csUnitNum* csUnTotalFloorUValue_3_ = nullptr;
  controls::csUnitNum* csUnExposedPerimeter_3_ = nullptr;
  controls::csUnitNum* csUnEdgeInsulationRValue_ = nullptr;
  controls::csUnitNum* csUnitNumFloorDepth_ = nullptr;
  controls::csUnitNum* csUnitNumExposedPerimeter_ = nullptr;
  controls::csUnitNum* csUnitNumTotalFloorUValue_4_ = nullptr;
  controls::csUnitNum* csUnitNumBasementWallUValue_ = nullptr;
  controls::csUnitNum* csUnitNumWallInsulationRValue_ = nullptr;
  controls::csUnitNum* csUnitNumDepthofWallInsulation_ = nullptr;
};

}  // namespace QRD41
