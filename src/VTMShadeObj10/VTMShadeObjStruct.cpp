#include "VTMShadeObj10/VTMShadeObjStruct.h"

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

}  // namespace VTMShadeObj10
