/*
 * Rewrites which spaces each zone record of an air system holds and stores the system again.
 * SaveSystemZones drives it: it loads the system, has AssignZones rebuild the records and then
 * NameZonesAfterSpaces rename them, and saves. A record's settings belong to the space it served,
 * so the old records are copied before the zone count changes and are then looked up by space, not
 * by position.
 */
#include "QRD41/model/system/SystemZones.h"

#include <memory>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/model/shell/ProjectState.h"
#include "VTMSpaceObj10/CSpace.h"
#include "dao/DBEngine.h"
#include "vb/Error.h"

namespace QRD41 {

namespace {

using VTMSystemObj10::CAirSystem;
using VTMSystemObj10::CCZoneData;

void ClearZoneSpaces(CCZoneData& zone) {
  for (int16_t k = 1; k <= kSpacesPerZone; ++k) zone.SetSpaceID(k, 0);
}

// One zone record holding the spaces in slots 1 to n.
void FillOneZone(CCZoneData& zone, const std::vector<int16_t>& spaces) {
  // All slots are emptied first, so a record that held more spaces than it gets now keeps no old
  // ids behind the new ones.
  ClearZoneSpaces(zone);
  int16_t slot = 0;
  for (int16_t space : spaces) {
    ++slot;
    zone.SetSpaceID(slot, space);
    zone.SetSpaceMultiplier(slot, 1);
  }
  zone.SetTotalSpacesInZone(slot);
  // With no spaces the loop never reaches slot 1, which would otherwise keep the multiplier of the
  // space it held before.
  if (spaces.empty()) zone.SetSpaceMultiplier(1, 0);
}

// Copies of the system's zone records as they are now.
std::vector<std::unique_ptr<CCZoneData>> CopyZones(CAirSystem& system) {
  std::vector<std::unique_ptr<CCZoneData>> copies;
  for (int16_t k = 1; k <= system.GetAirSystem().NumZones(); ++k) {
    auto copy = std::make_unique<CCZoneData>();
    copy->CopyConstruct(*system.GetZoneData(k));
    copies.push_back(std::move(copy));
  }
  return copies;
}

// The zone record that served `space` on its own, taken so that it is used once.
std::unique_ptr<CCZoneData> TakeOwnZone(std::vector<std::unique_ptr<CCZoneData>>& zones, int16_t space) {
  for (auto& zone : zones) {
    // A record already taken is a null pointer in the list, hence the test of the pointer first. A
    // space listed twice therefore cannot get the same record twice.
    if (zone && zone->TotalSpacesInZone() >= 1 && zone->SpaceID(1) == space) return std::move(zone);
  }
  return nullptr;
}

}  // namespace

void AssignZones(CAirSystem& system, const std::vector<int16_t>& spaces) {
  VTMSystemObj10::CCAirSystem& header = system.GetAirSystem();
  const bool singleZone = header.SystemType() == VTMSystemObj10::System_Types::SingleZoneCAV;
  if (singleZone && spaces.size() > static_cast<size_t>(kSpacesPerZone))
    vb::Raise(vb::err::InvalidProcedureCall,
              "A single-zone air system serves at most " + std::to_string(kSpacesPerZone) + " zones; this one has " +
                  std::to_string(spaces.size()) + " under it. Move some zones to another air system.");
  if (singleZone || spaces.empty()) {
    header.SetNumZones(1);
    FillOneZone(*system.GetZoneData(1), spaces);
    return;
  }
  std::vector<std::unique_ptr<CCZoneData>> before = CopyZones(system);
  // Kept as a copy of its own because TakeOwnZone may move the first record out of the list before
  // a new space needs it.
  auto firstBefore = std::make_unique<CCZoneData>();
  firstBefore->CopyConstruct(*before.front());
  header.SetNumZones(static_cast<int16_t>(spaces.size()));
  int16_t n = 0;
  for (int16_t space : spaces) {
    ++n;
    CCZoneData& zone = *system.GetZoneData(n);
    // With records for spaces 5 and 8 and a new list of 8 and 9, zone 1 takes over the record of
    // 8, and zone 2 starts from the old record of 5 as "Zone 2".
    if (std::unique_ptr<CCZoneData> own = TakeOwnZone(before, space)) {
      zone.CopyConstruct(*own);
    } else {
      zone.CopyConstruct(*firstBefore);
      if (n > 1) zone.SetName("Zone " + std::to_string(n));
    }
    // Comes after the copying, since the copied record still lists its old spaces and multipliers.
    FillOneZone(zone, {space});
  }
}

void NameZonesAfterSpaces(CAirSystem& system, const std::filesystem::path& workFolder) {
  BoundElement<VTMSpaceObj10::CSpace> spaces(workFolder, ProjectSchema::SpaceFileSuffix);
  for (int16_t n = 1; n <= system.GetAirSystem().NumZones(); ++n) {
    CCZoneData& zone = *system.GetZoneData(n);
    for (int16_t k = 1; k <= zone.TotalSpacesInZone(); ++k)
      if (spaces.element.Load(zone.SpaceID(k))) zone.SetName(spaces.element.Name());
  }
}

ZoneLinkResult SaveSystemZones(const std::filesystem::path& workFolder, const std::string& programCode,
                               int16_t systemIndex, const std::vector<int16_t>& spaces) {
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(IndexDatabasePath(workFolder.string(), programCode));
  CAirSystem system;
  system.SetWorkPath(workFolder.string());
  system.SetDBHandle(db);
  system.SetFilePrefix(programCode + "A");
  system.SetDefFileName(programCode + "A00.Dat");
  system.SetMask(0x3FFFFF);
  ZoneLinkResult result = ZoneLinkResult::LoadFailed;
  if (system.Load(systemIndex)) {
    AssignZones(system, spaces);
    // Must follow AssignZones, because the names come from the space ids it has just written.
    NameZonesAfterSpaces(system, workFolder);
    result = system.Save(false) ? ZoneLinkResult::Saved : ZoneLinkResult::SaveFailed;
  }
  // The system lets go of the database before it is closed.
  system.SetDBHandle(dao::Database());
  db.Close();
  return result;
}

}  // namespace QRD41
