#pragma once
// The external shade editor: the geometry of a window's reveal, of an
// overhang above it and of a fin on each side, eleven independent lengths.
// In the main window as frmShading, and as the quick editor frmShadeModal
// that the zone form opens from a wall row's shade lists.

#include "VTMShadeObj10/CShade.h"
// clang-format off
#include "QRD41/app/editors/frmElement.h"
// clang-format on

namespace QRD41 {

extern const ElementFormKind kShadeForm, kShadeModalForm;

class frmShading : public frmElement<VTMShadeObj10::CShade> {
 public:
  explicit frmShading(const ElementFormKind& kind, QWidget* parent = nullptr);

  controls::csUnitNum* csUnRevealDepth;
  controls::csUnitNum* csUnOverhangProjection;
  controls::csUnitNum* csUnOverhangHeight;
  controls::csUnitNum* csUnOverhangPastRH;
  controls::csUnitNum* csUnOverhangPastLH;
  controls::csUnitNum* csUnRightProjection;
  controls::csUnitNum* csUnRightHeight;
  controls::csUnitNum* csUnRightDistance;
  controls::csUnitNum* csUnLeftProjection;
  controls::csUnitNum* csUnLeftHeight;
  controls::csUnitNum* csUnLeftDistance;
};

}  // namespace QRD41
