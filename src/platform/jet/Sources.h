#pragma once
// The two readers behind OpenSourceDatabase.

#include <filesystem>
#include <memory>

#include "jet/SourceDatabase.h"

namespace jet {

std::unique_ptr<SourceDatabase> OpenMdbSource(const std::filesystem::path& file);
std::unique_ptr<SourceDatabase> OpenSqliteSource(const std::filesystem::path& file);

}  // namespace jet
