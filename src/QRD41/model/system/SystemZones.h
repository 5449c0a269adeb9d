#pragma once
// The zones under an air system's node of the project tree, written into the
// air system's zone records: the tree is the master of which spaces an air
// system serves, and the system's save rebuilds its System_Space_Links rows.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "VTMSystemObj10/CAirSystem.h"

namespace QRD41 {

// Slots of a zone record.
inline constexpr int16_t kSpacesPerZone = 50;

// Puts the spaces (the tags of the air system's child nodes, in tree order)
// into the system's zone records. A single-zone system gets one zone record
// with the spaces in slots 1 to n. Any other type gets one zone record per
// space, in tree order: a space that already had a zone record of its own
// (the space in its slot 1) keeps that record with all its settings; a new
// space starts from a copy of zone record 1 as it was, named "Zone n", with
// zone record 1's set points. No space leaves one empty zone record. Every
// space written has multiplier 1. More spaces than a single-zone record can
// hold is refused (Invalid procedure call) before anything changes.
void AssignZones(VTMSystemObj10::CAirSystem& system, const std::vector<int16_t>& spaces);

// Names each zone record as the project tree shows the zone: after its
// space, or the last of its spaces that loads from the project in
// `workFolder`; a zone whose spaces do not load keeps its name.
void NameZonesAfterSpaces(VTMSystemObj10::CAirSystem& system, const std::filesystem::path& workFolder);

enum class ZoneLinkResult { Saved, LoadFailed, SaveFailed };

// Opens stored air system `systemIndex` of the project in `workFolder`,
// assigns the spaces, names the zones after them and saves it (not as a save
// after calculations). When
// the system cannot be loaded nothing is saved.
ZoneLinkResult SaveSystemZones(const std::filesystem::path& workFolder, const std::string& programCode,
                               int16_t systemIndex, const std::vector<int16_t>& spaces);

}  // namespace QRD41
