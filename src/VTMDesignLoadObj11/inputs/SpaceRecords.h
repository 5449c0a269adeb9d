#pragma once
// The project's space records as one calculation run reads them: each space
// read from the space data file the first time a stage asks for it and kept
// for the rest of the run, so the zone exhaust, the load engine and the
// ventilation sizing share one reading of every space (the project does not
// change during a run). One reader keeps the data file open for all of them;
// the project's index database is read under one lock for as long as the
// records live (dao::ReadScope).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "VTMDesignLoadObj11/run/RunContext.h"
#include "VTMSpaceObj10/CSpace.h"
#include "dao/Database.h"
#include "vb/Error.h"
#include "vb/Event.h"

namespace VTMDesignLoadObj11 {

class SpaceRecords {
 public:
  // `db` is the project's open index database.
  SpaceRecords(const dao::Database& db, std::filesystem::path spaceFileName);
  SpaceRecords(const SpaceRecords&) = delete;
  SpaceRecords& operator=(const SpaceRecords&) = delete;

  // Space `spaceID` as stored, or nullptr when the project holds no such
  // space. A space the space library refused (a damaged record, a file that
  // cannot be read) raises the library's own error, which names the space
  // and what is wrong with it. Asking again does not read it again.
  const VTMSpaceObj10::CSpace* Find(int16_t spaceID);

 private:
  struct Reading {
    std::unique_ptr<VTMSpaceObj10::CSpace> space;
    std::optional<vb::ErrorInfo> refusal;
  };

  dao::ReadScope reading_;
  VTMSpaceObj10::CSpace reader_;
  std::optional<vb::ErrorInfo> refusal_;  // the first error the reader reported since the last read began
  vb::Connection listening_;
  std::map<int16_t, Reading> spaces_;
};

// The space records of `run`; for a run without them, `own`, made now from
// the project's index database `db` and the run's space file.
SpaceRecords& RunSpaceRecords(const RunContext& run, const dao::Database& db, std::optional<SpaceRecords>& own);

}  // namespace VTMDesignLoadObj11
