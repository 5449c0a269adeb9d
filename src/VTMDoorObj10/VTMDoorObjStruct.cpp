#include "VTMDoorObj10/VTMDoorObjStruct.h"
#include "VTMDoorObj10/DoorLimits.h"

#include "vb/BinaryFile.h"
#include "vb/Record.h"

namespace VTMDoorObj10 {

DoorRecord DefaultDoorRecord() {
  DoorRecord d;
  d.Name = "Default Door";
  // A standard single leaf, 3 ft wide and 7 ft high, entered by its
  // dimensions; the gross area is their product, as the editors store it.
  d.AreaSpec = DAS_HEIGHT_AND_WIDTH;
  d.Height = 7;
  d.Width = 3;
  d.GrossArea = 21;
  // 1-3/4 in. solid-core flush wood door: 0.40 Btu/h·ft²·°F in the
  // handbook's table of door U-factors.
  d.SolidUValue = 0.40f;
  // No glass. Should the engineer add a vision panel, its values start as
  // single clear 1/8 in. glass: centre-of-glass U-value 1.04 (handbook) and,
  // being the reference glass itself, a shade coefficient of 1.
  d.GlassArea = 0;
  d.GlassUValue = 1.04f;
  d.GlassShadeCo = 1.0f;
  d.GlassShaded = false;
  return d;
}

void WriteDefaultDoorRecord(const std::filesystem::path& dataFile) {
  vb::BinaryFile file(dataFile, vb::BinaryFile::Mode::CreateIfMissing);
  vb::WriteRecord(file, 1, DefaultDoorRecord());
}

void RequireWithinLimits(const DoorRecord& record, const ElementStore::RecordCheck& check) {
  check.RequireSingle(record.Height, Limits::Height, "height");
  check.RequireSingle(record.Width, Limits::Width, "width");
  check.RequireSingle(record.GrossArea, Limits::Area, "door area");
  check.RequireSingle(record.SolidUValue, Limits::UValue, "door U-value");
  // No more glass than door.
  check.Require(record.GlassArea, {Limits::Area.low, record.GrossArea, Limits::Area.unit}, "glass area");
  check.RequireSingle(record.GlassUValue, Limits::UValue, "glass U-value");
  check.RequireSingle(record.GlassShadeCo, Limits::ShadeCoefficient, "glass shade coefficient");
}

}  // namespace VTMDoorObj10
