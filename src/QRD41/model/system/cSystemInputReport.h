#pragma once
// The air system input report: the inputs of the chosen air systems, one
// report per system, previewed, printed or saved through the report builder.
//
// Each system's values are written as the system stores them (degrees F,
// CFM, BHP ...); the definition copy made for the system gives every value
// its unit, drops the lines of equipment the system does not have and lists
// one row per zone, so the report reads right in either unit system.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "VTMSystemObj10/CAirSystem.h"
#include "Vrbex11/ReportData.h"
#include "dao/Database.h"

namespace QRD41::cSystemInputReport {

// What a run reports: the project's working folder, the tag base (the text
// of the air systems' folder node and " " and text 3571) and the record
// indexes of the chosen air systems in tree order.
struct SystemInputRun {
  std::filesystem::path workFolder;
  std::string tagBase;
  std::vector<int16_t> systems;
};

// Makes the report of every chosen system in the builder's action
// ("Preview", "Print", or "Save" with an output file). A system that does not
// load (message 3573) or a missing definition (message 3572) ends the run
// with no report at all; a missing data template or no system chosen ends it
// silently; any other failure shows the procedure error.
void GenerateSystemInputReport(const std::string& action, const SystemInputRun& run,
                               const std::string& outputPath = {}, const std::string& outputFile = {});

// The header and the values of the loaded `system`; its spaces are read
// from the project in `workFolder` through `db`, its open index database.
void GenerateSystemInputDataXML(Vrbex11::ReportDataDocument& document, VTMSystemObj10::CAirSystem& system,
                                const dao::Database& db, const std::filesystem::path& workFolder,
                                const std::string& tagName);

// A copy of the definition fitted to the loaded `system` and its data
// document, saved as "Tempqdf<number>.xml" in `runFolder`: the title names
// the system, lines whose value the document lacks are gone, the zone table
// has one row per zone, and the fan, cooling supply and minimum airflow
// values carry the unit the system stores them in. Answers the file name,
// or "" when it failed (after the procedure error was shown).
std::string UpdateSystemInputQDF(const std::filesystem::path& definitionPath, const std::filesystem::path& runFolder,
                                 int32_t number, VTMSystemObj10::CAirSystem& system,
                                 const Vrbex11::ReportDataDocument& document);

// The zone list of a system: the text of each row, in zone order. A single
// zone system lists its spaces under one heading row; any other system
// names each zone after the spaces it serves (its own name when it serves
// none).
std::vector<std::string> ZoneRows(VTMSystemObj10::CAirSystem& system, const dao::Database& db,
                                  const std::filesystem::path& workFolder);

}  // namespace QRD41::cSystemInputReport
