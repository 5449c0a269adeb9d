#pragma once
// The rules of the choice of version-4.0 data to convert: what the open
// project's marker says about the program's data in it, and the messages
// that refuse a project without older data.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "QRD41ACS/Module1.h"

namespace QRD41::conversion {

// What the open project holds for the conversion. NeverStored and
// Unreadable are the projects whose marker gives no program entries.
enum class ProjectData { Older, CurrentOnly, NewerOnly, None, NeverStored, Unreadable };

struct ProjectVersions {
  ProjectData data = ProjectData::None;
  // The data to convert: the entry of this program the upgrade can take, or
  // else the first one older than the current version, in the marker's order.
  int16_t fromVersion = 0;
};

// Reads the entries whose key starts with "QRD" (other programs of the suite
// are left out) against the current version.
ProjectVersions ClassifyProjectVersions(const std::vector<QRD41ACS::ProjectVerInfo>& apps, int16_t current);

// What a project without a readable marker holds: nothing stored yet, this
// version's data (the program writes no marker into the projects it stores:
// files named with its code), or nothing that can be told.
ProjectData UnmarkedProjectData(const std::filesystem::path& stored, const std::string& programCode);

// The message that refuses a project without older data.
std::string NothingToConvertMessage(ProjectData data);

// The question before the open project's data are replaced.
std::string ConfirmConvert40Question();

}  // namespace QRD41::conversion
