#pragma once
// The walls page of the zone form: the space's eight wall exposures, one
// column each, three in view. A column holds the exposure, the gross area
// or width and height, the wall type, two window slots (quantity, window
// type, external shade) and the doors.

#include "QRD41/app/zone/ZonePages.h"

#include <array>

class QLabel;

namespace QRD41 {

class ZoneWallsTab : public ZoneExposureTab {
 public:
  explicit ZoneWallsTab(ZoneLibraries& libraries, QWidget* parent = nullptr);

  // The area and dimension captions in the unit system of gstrUnits.
  void UnitsChanged() override;
  int32_t HelpContextId() const override { return 60300; }

  template <class T>
  using Column = std::array<T*, kWallColumns>;
  Column<ChoiceList> cboWallExposure{}, cboWallType{}, cboWindowType1{}, cboShadeType1{}, cboWindowType2{},
      cboShadeType2{}, cboDoorType{};
  Column<controls::csUnitNum> csUnitNumWallGrossArea{}, csUnitNumWallWidth{}, csUnitNumWallHeight{},
      csUnitNumWindowQty1{}, csUnitNumWindowQty2{}, csUnitNumDoorQty{};
  QLabel* lblWallGrossArea;
  QLabel* lblWallWidth;
  QLabel* lblWallHeight;

 private:
  void Build();
  void Connect(int column);
  VTMSpaceObj10::CWallWindowStruct& Row(int column) const;
  // Locks and empties a column whose exposure is not used, or unlocks it.
  // True when the row held values it may not keep.
  bool SetExposureOptions(int column) override;
  void ShowColumn(int column) override;
  // Drops the window and door types of quantities 0, then refuses a field
  // out of its limits, a quantity without its type, a gross area without
  // a wall type and openings larger than their wall.
  bool ValidateColumn(int column) override;
};

}  // namespace QRD41
