/*
 * Keeps a door's gross area, its sides and the setting that tells which of them was entered in
 * step with one another.
 */
#include "QRD41/model/editors/DoorEditor.h"

namespace QRD41 {

using VTMDoorObj10::CDoor;

void SetDoorArea(CDoor& door, double area) {
  door.SetHeight(0);
  door.SetWidth(0);
  door.SetAreaSpec(VTMDoorObj10::DAS_AREA);
  door.SetGrossArea(static_cast<float>(area));
}

namespace {
void AreaFromSides(CDoor& door) {
  door.SetAreaSpec(VTMDoorObj10::DAS_HEIGHT_AND_WIDTH);
  // One side alone gives area 0 until the other is entered: height 7 with width 0 gives 0, then
  // width 3 gives 21.
  if (door.Height() > 0 || door.Width() > 0) door.SetGrossArea(door.Height() * door.Width());
}
}  // namespace

void SetDoorHeight(CDoor& door, double height) {
  door.SetHeight(static_cast<float>(height));
  AreaFromSides(door);
}

void SetDoorWidth(CDoor& door, double width) {
  door.SetWidth(static_cast<float>(width));
  AreaFromSides(door);
}

bool GlassFitsDoor(const CDoor& door) { return !(door.GrossArea() < door.GlassArea()); }

}  // namespace QRD41
