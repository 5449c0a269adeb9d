#pragma once
// A roof assembly of the project library: the wall's assembly (see
// Assembly::AssemblyObject) under the roof library's names.

#include <array>
#include <string_view>

#include "Assembly/AssemblyObject.h"
#include "ElementStore/Element.h"
#include "VTMRoofObj10/VTMRoofObjStruct.h"

namespace VTMRoofObj10 {

class CRoof : public Assembly::AssemblyObject<CRoof, RoofLibrary> {
 public:
  static constexpr std::array<ElementStore::LinkColumn, 1> SpaceLinks = {{{"Space_Roof_Links", "Roof_ID"}}};
  static constexpr ElementStore::KindInfo Kind{
      .library = RoofLibrary::Name,
      .className = "CRoof",
      .indexTable = "RoofIndex",
      .defaultNameWord = "Roof",
      .spaceLinks = SpaceLinks[0],
      .deleteLinks = SpaceLinks,
      .cascadeProcedure = "UpdateDependencies()",
      .defaultIsRecordZero = false,  // CreateDefault reads the current element's record
  };

  CRoof() { Reset(true); }

  // The assembly record object itself: changing it changes the roof.
  CWallStruct& GetRoof() { return AssemblyRecordObject(); }
};

}  // namespace VTMRoofObj10
