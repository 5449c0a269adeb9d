#pragma once
// The window editor: a window type's name, height and width, and its
// overall U-value and shade coefficient, which the load calculation reads.
// The two overall values are the user's; Calculate works them out from the
// window's glass, gap, frame and internal shade at the size shown. In the
// main window as frmWindow, and as the quick editor frmWindowModal that the
// zone form opens from its window and skylight lists.

#include "VTMWindowObj10/CWindow.h"
// clang-format off
#include "QRD41/app/editors/frmElement.h"
// clang-format on

class QLabel;

namespace QRD41 {

extern const ElementFormKind kWindowForm, kWindowModalForm;

class frmWindow : public frmElement<VTMWindowObj10::CWindow> {
 public:
  explicit frmWindow(const ElementFormKind& kind, QWidget* parent = nullptr);

  controls::csUnitNum* csUnWindowHeight;
  controls::csUnitNum* csUnWindowWidth;
  controls::csUnitNum* csUnWindowUValue;
  controls::csUnitNum* csUnWindowSolarHeat;
  QLabel* lblConstruction;
  QPushButton* cmdCalculate;

 private:
  void DisplayValues() override;
  void UnitsShown() override { DisplayValues(); }
  void Calculate();
};

}  // namespace QRD41
