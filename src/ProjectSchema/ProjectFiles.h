#pragma once
// The names of a project's files. Every project file is the program code
// followed by a fixed suffix ("QRD41" + "WAL.DAT"); callers that get the code
// from the project context join it with these suffixes.

#include <cstdint>
#include <string>
#include <string_view>

namespace ProjectSchema {

inline constexpr std::string_view ProgramCode = "QRD41";

// Suffixes, spelled as the files have always been named (two of them in mixed
// case: files are found without regard to case when opened).
inline constexpr std::string_view IndexDatabaseSuffix = "INX.MDB";
inline constexpr std::string_view TreeDatabaseSuffix = "OTH.MDB";
inline constexpr std::string_view SpaceFileSuffix = "SPC.DAT";
inline constexpr std::string_view WallFileSuffix = "WAL.DAT";
inline constexpr std::string_view RoofFileSuffix = "ROF.DAT";
inline constexpr std::string_view WindowFileSuffix = "WIN.DAT";
inline constexpr std::string_view DoorFileSuffix = "DOR.DAT";
inline constexpr std::string_view ShadeFileSuffix = "SHD.DAT";
inline constexpr std::string_view ScheduleFileSuffix = "SCH.Dat";
inline constexpr std::string_view DesignWeatherFileSuffix = "WTD.DAT";
inline constexpr std::string_view SimulationWeatherFileSuffix = "WTA.DAT";
inline constexpr std::string_view ReportOptionsFileSuffix = "RPT.DAT";
inline constexpr std::string_view DefaultAirSystemFileSuffix = "A00.Dat";

// An air system's file is the program code, this letter, its index in
// hexadecimal and ".DAT"; its design load results file uses the second letter.
inline constexpr std::string_view AirSystemFileLetter = "A";
inline constexpr std::string_view DesignLoadFileLetter = "D";

// An air system's or its results' file name: the prefix (program code and
// letter), the index in upper-case hexadecimal with at least two digits, and
// ".DAT" ("QRD41A" and 12 give "QRD41A0C.DAT", 300 gives "QRD41A12C.DAT", -1
// gives "QRD41AFFFF.DAT"). Without a prefix there is no name: the empty text.
std::string SystemFileName(std::string_view prefix, int16_t index);

// The air system templates in the program folder, read when an air system
// takes the variable-volume or the water-source heat pump type.
inline constexpr std::string_view VavTemplateSuffix = "A08.RO";
inline constexpr std::string_view HeatPumpTemplateSuffix = "A16.RO";

// The reference databases in the program folder, read-only at run time: the
// city weather database and the space usage database.
inline constexpr std::string_view CityWeatherDatabaseSuffix = "WTH.MDB";
inline constexpr std::string_view SpaceUsageDatabaseSuffix = "VNT.MDB";

// The program code followed by `suffix`: "QRD41INX.MDB" for IndexDatabaseSuffix.
std::string ProjectFileName(std::string_view suffix);

// The blank project set in the program folder: the files of a new, empty
// project, unpacked in this folder for copying, and packed as this archive for
// the upgrade of older projects ("QRD", the data version and ".ZIP").
inline constexpr std::string_view BlankProjectFolder = "BlankProject";
inline constexpr std::string_view BlankDataSetArchive = "QRD41.ZIP";

}  // namespace ProjectSchema
