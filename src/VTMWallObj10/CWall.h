#pragma once
// A wall assembly of the project library: layers from the inside surface film
// (slot 1) to the outside surface film (slot 10), outside surface properties,
// overall U-value and weight, and the conduction transfer function
// coefficients that every save derives. The behaviour lives in
// Assembly::AssemblyObject, shared with the roof.

#include <array>
#include <string_view>

#include "Assembly/AssemblyObject.h"
#include "ElementStore/Element.h"
#include "VTMWallObj10/VTMWallObjStruct.h"

namespace VTMWallObj10 {

class CWall : public Assembly::AssemblyObject<CWall, WallLibrary> {
 public:
  static constexpr std::array<ElementStore::LinkColumn, 1> SpaceLinks = {{{"Space_Wall_Links", "Wall_ID"}}};
  static constexpr ElementStore::KindInfo Kind{
      .library = WallLibrary::Name,
      .className = "CWall",
      .indexTable = "WallIndex",
      .defaultNameWord = "Wall",
      .spaceLinks = SpaceLinks[0],
      .deleteLinks = SpaceLinks,
      .cascadeProcedure = "UdpateDependencies()",  // sic: the name hosts have always seen
      .defaultIsRecordZero = false,                // CreateDefault reads the current element's record
  };

  CWall() { Reset(true); }

  // The assembly record object itself: changing it changes the wall.
  CWallStruct& GetWall() { return AssemblyRecordObject(); }
};

}  // namespace VTMWallObj10
