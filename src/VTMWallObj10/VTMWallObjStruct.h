#pragma once
// The wall library's record classes: the assembly record and a layer slot,
// reporting their errors under the library name "VTMWallObj10".

#include <string_view>

#include "Assembly/AssemblyRecordClasses.h"

namespace VTMWallObj10 {

struct WallLibrary {
  static constexpr std::string_view Name = "VTMWallObj10";
};

using CWallStruct = Assembly::CWallStruct<WallLibrary>;
using CWallLayerStruct = Assembly::CWallLayerStruct<WallLibrary>;

}  // namespace VTMWallObj10
