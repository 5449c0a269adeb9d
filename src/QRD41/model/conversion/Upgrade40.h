#pragma once
// The upgrade service run on the open project for the Project menu: its
// errors shown as the program shows a library's errors, and the design days
// built anew on the site's clock in the upgraded data before it takes the
// project's place (a damaged stored clock mended, and the engineer told).

#include <cstdint>
#include <filesystem>

#include "QRD41ACS/ProjectServer.h"
#include "QRD41ACS/Views.h"

namespace QRD41::conversion {

// True when the open project's data were upgraded, its design days on its
// clock; a failure has been shown to the user (by the service, or here as
// the service's error or the design days') and the project is as it was.
bool RunUpgrade(QRD41ACS::ProjectServer& server, QRD41ACS::UpgradeViews views, int16_t fromVersion, int16_t toVersion,
                const std::filesystem::path& source);

}  // namespace QRD41::conversion
