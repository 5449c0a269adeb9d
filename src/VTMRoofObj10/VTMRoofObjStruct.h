#pragma once
// The roof library's record classes: the same classes as the wall library's,
// under the same names, but classes of their own that report their errors
// under the library name "VTMRoofObj10".

#include <string_view>

#include "Assembly/AssemblyRecordClasses.h"

namespace VTMRoofObj10 {

struct RoofLibrary {
  static constexpr std::string_view Name = "VTMRoofObj10";
};

using CWallStruct = Assembly::CWallStruct<RoofLibrary>;
using CWallLayerStruct = Assembly::CWallLayerStruct<RoofLibrary>;

}  // namespace VTMRoofObj10
