#pragma once
// The spaces of a project as the load engine reads them: each space from the
// run's space records and every library element it uses (wall assemblies,
// roof assemblies, windows, skylights, doors and external shades), through
// the project's index database. Each distinct element is read and prepared
// once per run (a ProjectSpaces serves one run; the libraries do not change
// during it) and shared by every row and space that uses it. The project's
// index database is read under one lock for as long as the ProjectSpaces
// lives (dao::ReadScope): a run reads it for every space.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "VTMDesignLoadObj11/inputs/SpaceLoadInputs.h"
#include "VTMDesignLoadObj11/inputs/SpaceRecords.h"
#include "VTMDesignLoadObj11/run/CDLCommonData.h"
#include "VTMDoorObj10/CDoor.h"
#include "VTMRoofObj10/CRoof.h"
#include "VTMShadeObj10/CShade.h"
#include "VTMWallObj10/CWall.h"
#include "VTMWindowObj10/CWindow.h"
#include "dao/Database.h"
#include "vb/Convert.h"
#include "vb/Trap.h"

namespace VTMDesignLoadObj11 {

// Loads element `recNum` into `library`: false when the library holds no such
// element. An element the library cannot read (a damaged record) raises the
// library's own error, which names the file, the element and what is wrong.
template <class Library>
bool LoadElement(Library& library, int16_t recNum) {
  return vb::RaiseWhatFailed(library.OnError, [&] { return library.Load(recNum); });
}

// What the load engine reads of a wall or roof assembly; none when the
// library holds no element `recNum`.
template <class Assembly>
std::optional<OpaqueAssembly> LoadOpaqueAssembly(Assembly& library, int16_t recNum) {
  if (!LoadElement(library, recNum)) return std::nullopt;
  OpaqueAssembly a;
  a.Name = vb::RTrim(library.Name());
  a.OverallUValue = library.OverallUValue();
  a.Absorptivity = library.Absorptivity();
  a.OutsideSurfaceResistance = library.OutsideSurfaceResistance();
  for (int16_t n = library.CoeffLBound(); n <= library.CoeffUBound(); ++n) {
    a.BTrans(n) = library.BTrans(n);
    a.DTrans(n) = library.DTrans(n);
  }
  a.CTrans = library.CTrans();
  a.Conduction = ConductionResponse(a.BTrans, a.DTrans);
  return a;
}

// What the load engine reads of a window or skylight; none when the library
// holds no element `recNum`.
std::optional<WindowElement> LoadWindowElement(VTMWindowObj10::CWindow& library, int16_t recNum);
// ... of a door, and of an external shade.
std::optional<DoorElement> LoadDoorElement(VTMDoorObj10::CDoor& library, int16_t recNum);
std::optional<VTMShadeObj10::ShadeRecord> LoadShadeRecord(VTMShadeObj10::CShade& library, int16_t recNum);

class ProjectSpaces final : public SpaceSource {
 public:
  // `db` is the project's open index database; the file names come from the
  // run settings. The spaces come from `spaces`, the run's space records, or
  // from records of this object's own.
  ProjectSpaces(const dao::Database& db, const CDLCommonData& common, SpaceRecords& spaces);
  ProjectSpaces(const dao::Database& db, const CDLCommonData& common);

  [[nodiscard]] bool Load(int16_t spaceID) override;
  const VTMSpaceObj10::CSpace& Space() const override { return *space_; }
  const SpaceElements& Elements() const override { return elements_; }

 private:
  template <class Element, class Loaded, class Read>
  const LoadedElement<Loaded>& Cached(std::vector<std::pair<int16_t, LoadedElement<Loaded>>>& cache, Element& library,
                                      int16_t recNum, Read&& read);
  void OpenLibraries(const dao::Database& db, const CDLCommonData& common);
  void LoadWalls();
  void LoadRoofs();

  dao::ReadScope reading_;
  std::unique_ptr<SpaceRecords> ownSpaces_;
  SpaceRecords* spaces_;
  const VTMSpaceObj10::CSpace* space_ = nullptr;
  VTMWallObj10::CWall wall_;
  VTMWindowObj10::CWindow window_;
  VTMRoofObj10::CRoof roof_;
  VTMDoorObj10::CDoor door_;
  VTMShadeObj10::CShade shade_;
  SpaceElements elements_;
  // The elements read in this run, by record number.
  std::vector<std::pair<int16_t, LoadedElement<OpaqueAssembly>>> walls_;
  std::vector<std::pair<int16_t, LoadedElement<WindowElement>>> windows_;
  std::vector<std::pair<int16_t, LoadedElement<OpaqueAssembly>>> roofs_;
  std::vector<std::pair<int16_t, LoadedElement<DoorElement>>> doors_;
  std::vector<std::pair<int16_t, LoadedElement<VTMShadeObj10::ShadeRecord>>> shades_;
};

}  // namespace VTMDesignLoadObj11
