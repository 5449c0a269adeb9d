/*
 * Caches one outcome per space ID, a space, a null or an error; errors travel from the reader's
 * OnError event through refusal_ into the cached entry.
 */
#include "VTMDesignLoadObj11/inputs/SpaceRecords.h"

#include <utility>

namespace VTMDesignLoadObj11 {

SpaceRecords::SpaceRecords(const dao::Database& db, std::filesystem::path spaceFileName) : reading_(db) {
  reader_.SetDBHandle(db);
  reader_.SetFileName(std::move(spaceFileName));
  listening_ =
      reader_.OnError.Connect([this](const vb::ErrorInfo& error, std::string_view, std::string_view, std::string_view) {
        if (!refusal_) refusal_ = error;
      });
}

const VTMSpaceObj10::CSpace* SpaceRecords::Find(int16_t spaceID) {
  const auto [at, added] = spaces_.try_emplace(spaceID);
  Reading& reading = at->second;
  if (added) {
    // The listener fills refusal_ only while it is empty, so an error left by an earlier space
    // would otherwise be stored for this one.
    refusal_.reset();
    if (reader_.Load(spaceID))
      reading.space = reader_.CopyInstance();
    else
      reading.refusal = refusal_;
  }
  if (reading.refusal) vb::Raise(reading.refusal->Number, reading.refusal->Description);
  return reading.space.get();
}

SpaceRecords& RunSpaceRecords(const RunContext& run, const dao::Database& db, std::optional<SpaceRecords>& own) {
  if (run.Spaces()) return *run.Spaces();
  // Replaces any records already in own, which ends references to them.
  return own.emplace(db, run.Settings().SpaceFileName());
}

}  // namespace VTMDesignLoadObj11
