#pragma once
// The readers behind OpenSourceDatabase.

#include <filesystem>
#include <memory>

#include "jet/SourceDatabase.h"

namespace jet {

// Reads the file in this process, through libmdb: only the reader program
// "JetReader" does so, since a damaged file may never let it return.
std::unique_ptr<SourceDatabase> OpenMdbSource(const std::filesystem::path& file);
// Errors name `shownAs` as the file read (the user's file, not a copy of it).
std::unique_ptr<SourceDatabase> OpenSqliteSource(const std::filesystem::path& file,
                                                 const std::filesystem::path& shownAs);
// Has the reader program copy the file's tables into a SQLite file of a
// temporary folder, within `limits`, and reads that copy; the copy goes with
// the returned source.
std::unique_ptr<SourceDatabase> OpenMdbSourceInReader(const std::filesystem::path& file, const ReadLimits& limits);

}  // namespace jet
