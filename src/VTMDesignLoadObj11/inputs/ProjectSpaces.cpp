/*
 * Loads one space at a time and gathers the library elements its wall and roof rows name. Load
 * finds the space record, then LoadWalls and LoadRoofs copy each needed element into elements_ by
 * row and slot. They go through Cached, which calls a library only for a record number it has not
 * met before in that cache. The libraries must have their database and file names first, which
 * both constructors see to through OpenLibraries.
 */
#include "VTMDesignLoadObj11/inputs/ProjectSpaces.h"

namespace VTMDesignLoadObj11 {

std::optional<WindowElement> LoadWindowElement(VTMWindowObj10::CWindow& library, int16_t recNum) {
  if (!LoadElement(library, recNum)) return std::nullopt;
  return WindowElement{library.Height(), library.Width(), library.OverallUValue(), library.OverallShadeCo(),
                       library.WindowType(), library.ShadeType()};
}

std::optional<DoorElement> LoadDoorElement(VTMDoorObj10::CDoor& library, int16_t recNum) {
  if (!LoadElement(library, recNum)) return std::nullopt;
  return DoorElement{library.GrossArea(),   library.SolidUValue(),  library.GlassArea(),
                     library.GlassUValue(), library.GlassShadeCo(), library.GlassShaded()};
}

std::optional<VTMShadeObj10::ShadeRecord> LoadShadeRecord(VTMShadeObj10::CShade& library, int16_t recNum) {
  if (!LoadElement(library, recNum)) return std::nullopt;
  return library.GetShadeStruct();
}

// The order of the members matters here: ownSpaces_ is declared before spaces_, so it already
// holds the records when spaces_ takes its pointer.
ProjectSpaces::ProjectSpaces(const dao::Database& db, const CDLCommonData& common)
    : reading_(db), ownSpaces_(std::make_unique<SpaceRecords>(db, common.SpaceFileName())), spaces_(ownSpaces_.get()) {
  OpenLibraries(db, common);
}

ProjectSpaces::ProjectSpaces(const dao::Database& db, const CDLCommonData& common, SpaceRecords& spaces)
    : reading_(db), spaces_(&spaces) {
  OpenLibraries(db, common);
}

void ProjectSpaces::OpenLibraries(const dao::Database& db, const CDLCommonData& common) {
  wall_.SetDBHandle(db);
  wall_.SetFileName(common.WallFileName());
  window_.SetDBHandle(db);
  window_.SetFileName(common.WindowFileName());
  roof_.SetDBHandle(db);
  roof_.SetFileName(common.RoofFileName());
  door_.SetDBHandle(db);
  door_.SetFileName(common.DoorFileName());
  shade_.SetDBHandle(db);
  shade_.SetFileName(common.ShadeFileName());
}

bool ProjectSpaces::Load(int16_t spaceID) {
  // Clearing first keeps elements of the previous space out of rows this one does not use. When
  // the space is not found, space_ is null and Space() must not be called.
  elements_.Clear();
  space_ = spaces_->Find(spaceID);
  if (!space_) return false;
  LoadWalls();
  LoadRoofs();
  return true;
}

// An element the library refuses keeps the library's error, for the load
// procedure that needs the element to raise.
template <class Element, class Loaded, class Read>
const LoadedElement<Loaded>& ProjectSpaces::Cached(std::vector<std::pair<int16_t, LoadedElement<Loaded>>>& cache,
                                                   Element& library, int16_t recNum, Read&& read) {
  // The reference returned points into the cache vector, and a later append may move its entries,
  // so callers copy the element at once.
  for (const auto& [number, loaded] : cache)
    if (number == recNum) return loaded;
  LoadedElement<Loaded> loaded;
  try {
    // A reader that finds no such element leaves both element and failure empty, and that outcome
    // is cached as well.
    loaded.element = read(library, recNum);
  } catch (const vb::Error& refused) {
    // Only a vb::Error is kept with the entry; another kind of exception leaves this method with
    // nothing cached.
    loaded.failure = refused.Info();
  }
  return cache.emplace_back(recNum, std::move(loaded)).second;
}

void ProjectSpaces::LoadWalls() {
  for (int16_t i = 1; i <= VTMSpaceObj10::CSpace::NumWalls(); ++i) {
    const VTMSpaceObj10::CWallWindowStruct& row = *space_->GetWall(i);
    if (!row.InUse()) continue;
    elements_.Walls(i) = Cached(walls_, wall_, row.WallType(), LoadOpaqueAssembly<VTMWallObj10::CWall>);
    if (row.DoorQty() > 0) elements_.Doors(i) = Cached(doors_, door_, row.DoorType(), LoadDoorElement);
    for (int16_t slot = 1; slot <= 2; ++slot) {
      if (!(row.WindowQty(slot) > 0)) continue;
      elements_.Windows(i)(slot) = Cached(windows_, window_, row.WindowType(slot), LoadWindowElement);
      // The codes 0 (no shade) and -1 (always shaded) are not record numbers, so they leave the
      // slot empty; a value such as 7 is looked up.
      if (NamesShadeRecord(row.WindowShade(slot)))
        elements_.Shades(i)(slot) = Cached(shades_, shade_, row.WindowShade(slot), LoadShadeRecord);
    }
  }
}

void ProjectSpaces::LoadRoofs() {
  for (int16_t i = 1; i <= VTMSpaceObj10::CSpace::NumRoofs(); ++i) {
    const VTMSpaceObj10::CRoofStruct& row = *space_->GetRoof(i);
    if (!row.InUse()) continue;
    elements_.Roofs(i) = Cached(roofs_, roof_, row.RoofType(), LoadOpaqueAssembly<VTMRoofObj10::CRoof>);
    // Skylights share the window cache, so a type already read for a wall window is not read again
    // for a roof.
    if (row.SkylightQty() > 0)
      elements_.Skylights(i) = Cached(windows_, window_, row.SkylightType(), LoadWindowElement);
  }
}

}  // namespace VTMDesignLoadObj11
