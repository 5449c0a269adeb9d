#include "VTMDesignLoadObj11/inputs/SpaceRecords.h"

#include <utility>

namespace VTMDesignLoadObj11 {

SpaceRecords::SpaceRecords(const dao::Database& db, std::filesystem::path spaceFileName)
    : db_(db), spaceFileName_(std::move(spaceFileName)), reading_(db) {}

const VTMSpaceObj10::CSpace* SpaceRecords::Find(int16_t spaceID) {
  const auto [at, added] = spaces_.try_emplace(spaceID);
  if (added) {
    auto space = std::make_unique<VTMSpaceObj10::CSpace>();
    space->SetDBHandle(db_);
    space->SetFileName(spaceFileName_);
    if (space->Load(spaceID)) at->second = std::move(space);
  }
  return at->second.get();
}

SpaceRecords& RunSpaceRecords(const RunContext& run, const dao::Database& db, std::optional<SpaceRecords>& own) {
  if (run.Spaces()) return *run.Spaces();
  return own.emplace(db, run.Settings().SpaceFileName());
}

}  // namespace VTMDesignLoadObj11
