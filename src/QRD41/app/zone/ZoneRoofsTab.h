#pragma once
// The roofs page of the zone form: the space's four roof exposures, one
// column each, three in view. A column holds the exposure (a compass point
// or horizontal), the gross area or width and length, the slope, the roof
// type and the skylights.

#include "QRD41/app/zone/ZonePages.h"

#include <array>

class QLabel;

namespace QRD41 {

class ZoneRoofsTab : public ZoneExposureTab {
 public:
  explicit ZoneRoofsTab(ZoneLibraries& libraries, QWidget* parent = nullptr);

  void UnitsChanged() override;
  int32_t HelpContextId() const override { return 60400; }

  template <class T>
  using Column = std::array<T*, kRoofColumns>;
  Column<ChoiceList> cboRoofExposure{}, cboRoofType{}, cboSkylightType{};
  Column<controls::csUnitNum> csUnitNumRoofGrossArea{}, csUnitNumRoofWidth{}, csUnitNumRoofLength{},
      csUnitNumRoofSlop{}, csUnitNumSkylighQuantity{};
  QLabel* lblRoofGrossArea;
  QLabel* lblRoofWidth;
  QLabel* lblRoofLength;

 private:
  void Build();
  void Connect(int column);
  VTMSpaceObj10::CRoofStruct& Row(int column) const;
  // Locks and empties a column whose exposure is not used; a used row
  // without a gross area takes the floor area, a sloped one without a slope
  // the smallest slope, a flat one none.
  bool SetExposureOptions(int column) override;
  void ShowColumn(int column) override;
  bool ValidateColumn(int column) override;
};

}  // namespace QRD41
