/*
 * Builds the external shade editor out of plain lengths and leaves loading, checking and saving to
 * frmElement. The constructor makes the fields frame by frame, sets the frames in a grid, and
 * binds each field to one getter and setter of the shade. Since every value is bound, the form
 * overrides neither KindChecks nor DisplayValues: the base checks the fields in the order of the
 * Bind list, and an edit calls the one setter bound to its field.
 */
#include "QRD41/app/editors/frmShading.h"

#include <QGridLayout>
#include <QGroupBox>

#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/app/editors/frmElementImpl.h"
#include "units/UnitTable.h"

namespace QRD41 {

// Both kinds share the file suffix and the tree category, so they edit the same library of shades.
// The last member makes the difference in behaviour: true gives the form its OK, Cancel and Help
// row.
const ElementFormKind kShadeForm{"frmShading", "Shades", "lblName",
                                 "Enter External Shade Name. Maximum input is 30 chars.", kShadeTexts,
                                 ProjectSchema::ShadeFileSuffix, tree::kShadeCategory, false};
const ElementFormKind kShadeModalForm{"frmShadeModal", "Shades", "lblName", "Enter external shade name",
                                      kShadeModalTexts, ProjectSchema::ShadeFileSuffix, tree::kShadeCategory, true};

using VTMShadeObj10::CShade;

namespace {
// Every length is in inches, shown to a tenth, typed in at most 8
// characters, within the shade's limits.
constexpr const char* kFormat = "#####0.0";
// Eight characters is the full width of kFormat: six digits, the point and one decimal, as in
// 123456.7.
constexpr int kLongestEntry = 8;

controls::csUnitNum* AddLength(QGroupBox& frame, const char* name, const char* label, const char* caption,
                               int32_t tip, const ElementStore::ValueRange& limits = VTMShadeObj10::Limits::Length) {
  return AddFrameField(frame, {name, label, caption, units::kInches, kFormat, limits.low, limits.high, tip, kLongestEntry});
}
// Fields that pass this are held to Limits::Offset; those that leave the argument out get
// Limits::Length.
constexpr const ElementStore::ValueRange& kOffset = VTMShadeObj10::Limits::Offset;
}  // namespace

frmShading::frmShading(const ElementFormKind& kind, QWidget* parent) : frmElement(kind, parent) {
  auto* general = new QGroupBox(this);
  general->setObjectName("fraGeneral");
  // AddFrameField needs a grid layout in its frame. NewBoldFrame supplies one, but this untitled
  // group box is made by hand; the layout installs itself on its parent, which then owns it.
  new QGridLayout(general);
  csUnRevealDepth = AddLength(*general, "csUnRevealDepth", "lblRevealDepth", "Reveal Depth", 6120);
  QGroupBox* overhang = NewBoldFrame(this, "fraOverhang", "Overhang");
  csUnOverhangProjection = AddLength(*overhang, "csUnOverhangProjection", "lblOverhangProjection", "Projection from surface", 6121);
  csUnOverhangHeight = AddLength(*overhang, "csUnOverhangHeight", "lblOverhangHeight", "Height above window", 6122);
  csUnOverhangPastRH = AddLength(*overhang, "csUnOverhangPastRH", "lblOverhangPastRH", "Ext. past RH side of window", 6123);
  csUnOverhangPastLH = AddLength(*overhang, "csUnOverhangPastLH", "lblOverhangPastLH", "Ext. past LH side of window", 6124);
  // Seen from outside, the left fin stands on the left: it comes first.
  QGroupBox* leftFin = NewBoldFrame(this, "fraLeftFin", "Left Fin");
  csUnLeftProjection = AddLength(*leftFin, "csUnLeftProjection", "lblLeftProjection", "Projection from surface", 6125);
  csUnLeftHeight = AddLength(*leftFin, "csUnLeftHeight", "lblLeftHeight", "Height above window", 6126, kOffset);
  csUnLeftDistance = AddLength(*leftFin, "csUnLeftDistance", "lblLeftDistance", "Dist. from edge of window", 6127, kOffset);
  QGroupBox* rightFin = NewBoldFrame(this, "fraRightFin", "Right Fin");
  csUnRightProjection = AddLength(*rightFin, "csUnRightProjection", "lblRightProjection", "Projection from surface", 6128);
  csUnRightHeight = AddLength(*rightFin, "csUnRightHeight", "lblRightHeight", "Height above window", 6129);
  csUnRightDistance = AddLength(*rightFin, "csUnRightDistance", "lblRightDistance", "Dist. from edge of window", 6130, kOffset);

  // Two columns of frames: the reveal over the left fin, the overhang over
  // the right fin.
  auto* frames = new QGridLayout;
  frames->addWidget(general, 0, 0, Qt::AlignTop);
  frames->addWidget(overhang, 0, 1, Qt::AlignTop);
  frames->addWidget(leftFin, 1, 0, Qt::AlignTop);
  frames->addWidget(rightFin, 1, 1, Qt::AlignTop);
  // The two columns of frames share any spare width equally.
  frames->setColumnStretch(0, 1);
  frames->setColumnStretch(1, 1);
  frames->setColumnStretch(2, 0);
  Page()->addLayout(frames);
  // Precedes the alignment below because it may replace the captions with translated ones, which
  // can differ in width.
  FinishLayout();
  // The frames of each column stand one above the other: one line of fields.
  AlignFrameFields({general, leftFin});
  AlignFrameFields({overhang, rightFin});

  // The order the fields are read and checked in.
  Bind({{csUnRevealDepth, &CShade::RevealDepth, &CShade::SetRevealDepth},
        {csUnOverhangProjection, &CShade::OvhgExt, &CShade::SetOvhgExt},
        {csUnOverhangHeight, &CShade::OvhgHeight, &CShade::SetOvhgHeight},
        {csUnOverhangPastRH, &CShade::OvhgRHExt, &CShade::SetOvhgRHExt},
        {csUnOverhangPastLH, &CShade::OvhgLHExt, &CShade::SetOvhgLHExt},
        {csUnLeftProjection, &CShade::LHFinExt, &CShade::SetLHFinExt},
        {csUnLeftHeight, &CShade::LHFinHeight, &CShade::SetLHFinHeight},
        {csUnLeftDistance, &CShade::LHFinSep, &CShade::SetLHFinSep},
        {csUnRightProjection, &CShade::RHFinExt, &CShade::SetRHFinExt},
        {csUnRightHeight, &CShade::RHFinHeight, &CShade::SetRHFinHeight},
        {csUnRightDistance, &CShade::RHFinSep, &CShade::SetRHFinSep}});
}

// Compiles the base's members for CShade here. Sources that include just frmShading.h see only
// their declarations and link to this instantiation.
template class frmElement<CShade>;

}  // namespace QRD41
