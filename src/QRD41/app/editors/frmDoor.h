#pragma once
// The door editor: the door's size (height and width, or an area), the
// U-value of its solid part, and its glass (area, U-value, shade
// coefficient, shaded all day). In the main window as frmDoor, and as the
// quick editor FrmDoorModal that the zone form opens.

#include "VTMDoorObj10/CDoor.h"
// clang-format off
#include "QRD41/app/editors/frmElement.h"
// clang-format on

class QCheckBox;

namespace QRD41 {

extern const ElementFormKind kDoorForm, kDoorModalForm;

class frmDoor : public frmElement<VTMDoorObj10::CDoor> {
 public:
  explicit frmDoor(const ElementFormKind& kind, QWidget* parent = nullptr);

  controls::csUnitNum* csUnDoorHeight;
  controls::csUnitNum* csUnDoorWidth;
  controls::csUnitNum* csUnDoorArea;
  controls::csUnitNum* csUnDoorUValue;
  controls::csUnitNum* csUnGlassArea;
  controls::csUnitNum* csUnGlassUValue;
  controls::csUnitNum* csUnGlassSolarHeat;
  QCheckBox* chkAlldayGlass;

 private:
  std::optional<ElementCheckFailure> KindChecks() override;
  std::optional<ElementCheckFailure> FirstStoredOutsideLimits() const;
  void DisplayValues() override;
  void ShowSize();
};

}  // namespace QRD41
