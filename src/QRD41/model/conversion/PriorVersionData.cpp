/*
 * Decides whether a project holds older data to convert and words the messages around that choice.
 * ClassifyProjectVersions judges by the marker's entries; UnmarkedProjectData judges by the stored
 * files alone.
 */
#include "QRD41/model/conversion/PriorVersionData.h"

#include "QRD41/model/shell/basZelkor.h"
#include "os/Files.h"

namespace QRD41::conversion {
namespace {

constexpr const char* kProduct = "QRD";

}  // namespace

ProjectVersions ClassifyProjectVersions(const std::vector<QRD41ACS::ProjectVerInfo>& apps, int16_t current) {
  ProjectVersions result;
  bool currentData = false, newerData = false;
  for (const QRD41ACS::ProjectVerInfo& app : apps) {
    if (!app.sItem.starts_with(kProduct)) continue;
    const int16_t version = QRD41ACS::VersionIn(app.sItem, 3);
    if (version < current) {
      // The data the upgrade can take win over any other older entry, wherever
      // they stand in the marker.
      if (result.data != ProjectData::Older || version == QRD41ACS::kUpgradableVersion)
        result = {ProjectData::Older, version};
    } else if (version == current) {
      currentData = true;
    } else {
      newerData = true;
    }
  }
  // Older data decide the answer even when current or newer data stand beside them; the other
  // answers leave fromVersion at 0.
  if (result.data == ProjectData::Older) return result;
  if (currentData) return {ProjectData::CurrentOnly, 0};
  if (newerData) return {ProjectData::NewerOnly, 0};
  return {};
}

ProjectData UnmarkedProjectData(const std::filesystem::path& stored, const std::string& programCode) {
  if (stored.empty()) return ProjectData::NeverStored;
  // One file whose name starts with the code is enough.
  if (!os::FindFiles(stored, programCode + "*").empty()) return ProjectData::CurrentOnly;
  return ProjectData::Unreadable;
}

std::string NothingToConvertMessage(ProjectData data) {
  switch (data) {
    case ProjectData::NeverStored:
      return Text(6153) + Text(6154) + "\r\n\r\n" + Text(6155) + Text(6156) + Text(6157);
    case ProjectData::Unreadable:
      return Text(6153) + Text(6154);
    case ProjectData::CurrentOnly:
      return Text(6158) + Text(6159) + Text(6160);
    case ProjectData::NewerOnly:
      return Text(6161) + Text(6162) + Text(6160);
    // Reached for None, and also for Older, which has no message of its own.
    default:
      return Text(6163) + Text(6164);
  }
}

std::string ConfirmConvert40Question() { return Text(6150) + Text(6151) + Text(6152); }

}  // namespace QRD41::conversion
