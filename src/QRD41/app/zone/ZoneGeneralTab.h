#pragma once
// The general page of the zone form: the zone's name (which its tree node
// follows), its floor area typed or as length × width, its average ceiling
// height and its building weight.

// clang-format off
#include "VTMSpaceObj10/CSpace.h"
#include "controls/csUnitNum.h"
// clang-format on

#include <QString>
#include <array>
#include <functional>

#include "QRD41/app/zone/ZonePages.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace QRD41 {

class ZoneGeneralTab : public ZoneSpaceTab {
 public:
  explicit ZoneGeneralTab(QWidget* parent = nullptr);

  void Display(VTMSpaceObj10::CSpace& space) override;
  bool Validate() override;
  void UnitsChanged() override;
  int32_t HelpContextId() const override { return 60100; }

  // Called with the trimmed name after each edit of the name box.
  std::function<void(const QString&)> nameChanged;

  QLineEdit* txtName;
  controls::csUnitNum* csUnFloorArea;
  controls::csUnitNum* csUnSpaceLength;
  controls::csUnitNum* csUnSpaceWidth;
  controls::csUnitNum* csUnCeilingHeight;
  std::array<QRadioButton*, 3> optBuildingWeight{};

 private:
  void Build();
  void Connect();
  void FloorAreaTyped();
  void DimensionTyped(bool length);
  // Leaving the floor area (true) or a dimension.
  void LeaveAreaField(bool floorArea);
  void ShowValues(const VTMSpaceObj10::CSpace& space);
  // Marks the weight options while the space holds a weight its limits
  // refuse (from an older version or a damaged file).
  void ShowWeightRefusal(float weight);
  // Why the weight is refused, with it and its limits in the units shown.
  QString WeightRefusal(float weight) const;

  QGroupBox* fraBuildingWeight_ = nullptr;
};

}  // namespace QRD41
