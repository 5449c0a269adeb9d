#include "VTMDesignLoadObj11/inputs/SpaceRecords.h"

#include <utility>

namespace VTMDesignLoadObj11 {

SpaceRecords::SpaceRecords(const dao::Database& db, std::filesystem::path spaceFileName) : reading_(db) {
  reader_.SetDBHandle(db);
  reader_.SetFileName(std::move(spaceFileName));
}

const VTMSpaceObj10::CSpace* SpaceRecords::Find(int16_t spaceID) {
  const auto [at, added] = spaces_.try_emplace(spaceID);
  if (added && reader_.Load(spaceID)) at->second = reader_.CopyInstance();
  return at->second.get();
}

SpaceRecords& RunSpaceRecords(const RunContext& run, const dao::Database& db, std::optional<SpaceRecords>& own) {
  if (run.Spaces()) return *run.Spaces();
  return own.emplace(db, run.Settings().SpaceFileName());
}

}  // namespace VTMDesignLoadObj11
