#pragma once
// The equipment tags of the air systems the user chose: for each, its air
// handler tag (a central system) with the terminal and supplemental fan coil
// tags of its zones, or its zone fan coil unit tags and common ventilation
// unit tag (a fan coil system), all read from the stored sizing results.
// Nothing is calculated here.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "QRD41TAG2/TerminalTag.h"
#include "dao/Database.h"
#include "vb/Trap.h"

namespace VTMDesignLoadObj11 {
class CDLCommonData;
}

namespace QRD41TAG2 {

// The open project as the tag export sees it.
struct TagProject {
  std::filesystem::path workFolder;
  std::string filePrefix;  // the program code, "QRD41"
  std::filesystem::path programFolder;
  std::string userName;  // the company the tags name
};

// One line of the export dialog.
struct udtSelections {
  std::string sName;   // the air system's name, for messages
  int16_t nIndex = 0;  // its index
  int32_t nType = 0;   // kSelectedAirSystem: export it
};
inline constexpr int32_t kSelectedAirSystem = 1;

// A tag made by one export, before it joins the project's tag set.
struct EquipmentTag {
  std::string Name;
  std::optional<int32_t> TypeCode;  // none: the tag's kind has no code
  std::vector<TagField> Fields;
};

// The run settings that read an air system's stored design results.
void SetupCommonData(const TagProject& project, VTMDesignLoadObj11::CDLCommonData& common);

// Errors of the generation, each with its own description.
inline constexpr int32_t kErrWeatherNotRead = vb::vbObjectError + 2;
inline constexpr int32_t kErrSystemNotRead = vb::vbObjectError + 3;
inline constexpr int32_t kErrResultsNotRead = vb::vbObjectError + 4;

// Appends the tags of every selection marked kSelectedAirSystem to
// `newTags`, each under a name no earlier tag of `newTags` has. False after
// a failure was reported through `errors` (procedure "GenerateSystemTags",
// or "GetAutoNewTagName" for a name that could not be numbered); the tags of
// the systems before the failing one stay in `newTags`.
bool GenerateSystemTags(const TagProject& project, dao::Database& db, const std::vector<udtSelections>& selections,
                        std::vector<EquipmentTag>& newTags, const vb::ErrorSource& errors);

}  // namespace QRD41TAG2
