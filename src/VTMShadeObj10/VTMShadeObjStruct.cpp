#include "VTMShadeObj10/VTMShadeObjStruct.h"
#include "VTMShadeObj10/ShadeLimits.h"

#include "vb/BinaryFile.h"
#include "vb/Record.h"

namespace VTMShadeObj10 {

ShadeRecord DefaultShadeRecord() {
  ShadeRecord s;
  s.Name = "Default Shade";
  // Every dimension 0: glass flush with the wall face, no overhang and no
  // fins, so the window sees the full sun until the engineer describes the
  // shading; unshaded glass is also the larger, safer cooling load.
  return s;
}

void WriteDefaultShadeRecord(const std::filesystem::path& dataFile) {
  vb::BinaryFile file(dataFile, vb::BinaryFile::Mode::CreateIfMissing);
  vb::WriteRecord(file, 1, DefaultShadeRecord());
}

void RequireWithinLimits(const ShadeRecord& record, const ElementStore::RecordCheck& check) {
  check.RequireSingle(record.RevealDepth, Limits::Length, "reveal depth");
  check.RequireSingle(record.OvhgExt, Limits::Length, "overhang projection");
  check.RequireSingle(record.OvhgHeight, Limits::Length, "overhang height above the window");
  check.RequireSingle(record.OvhgRHExt, Limits::Length, "overhang extension past the right side");
  check.RequireSingle(record.OvhgLHExt, Limits::Length, "overhang extension past the left side");
  check.RequireSingle(record.LHFinExt, Limits::Length, "left fin projection");
  check.RequireSingle(record.LHFinHeight, Limits::Offset, "left fin height above the window");
  check.RequireSingle(record.LHFinSep, Limits::Offset, "left fin distance from the window");
  check.RequireSingle(record.RHFinExt, Limits::Length, "right fin projection");
  check.RequireSingle(record.RHFinHeight, Limits::Length, "right fin height above the window");
  check.RequireSingle(record.RHFinSep, Limits::Offset, "right fin distance from the window");
}

}  // namespace VTMShadeObj10
