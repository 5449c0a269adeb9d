#pragma once
// The zone input report: the stored inputs of the chosen zones, one report
// section per zone, previewed, printed or saved through the report builder.
//
// Each zone's values are written as the zone stores them (ft², ft, CFM, W
// ...); the section's copy of the definition keeps the blocks that apply to
// the zone (its walls and roofs, floor type, partitions), lists one row and
// one detail block per wall and roof, and gives the loads entered in more
// than one unit the unit the zone uses, so the report reads right in either
// unit system.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "VTMSpaceObj10/CSpace.h"
#include "Vrbex11/ReportData.h"
#include "dao/Database.h"

namespace QRD41::cZoneReport {

// What a run reports: the project's working folder, the tag base (the text
// of the zones' folder and text 3471) and the record numbers of the chosen
// zones in tree order.
struct ZoneInputRun {
  std::filesystem::path workFolder;
  std::string tagBase;
  std::vector<int16_t> zones;
};

// Makes the report of every chosen zone in the builder's action ("Preview",
// "Print", or "Save" with an output file). A zone that does not load or
// whose section cannot be written stops the run with message 3472 and no
// report at all; a missing template or definition or no zone chosen ends it
// silently; any other failure shows the procedure error.
void ZoneInputReport(const std::string& action, const ZoneInputRun& run, const std::string& outputPath = {},
                     const std::string& outputFile = {});

// The names of the project's library elements by record number; record 0
// is "no element" (texts 3502 to 3506).
struct LibraryNames {
  std::map<int16_t, std::string> walls, roofs, doors, windows, shades;
};
// Reads them from the project's index database; an element without a name
// there raises an error naming the database, the element and the table.
LibraryNames ReadLibraryData(const dao::Database& db);

// The header and the input items of the loaded `zone`; the space usage name
// is read from `ventilationDatabase`. A failure shows the procedure error and
// answers false; the items written before it stay.
bool GenerateZoneInputDataXML(Vrbex11::ReportDataDocument& document, const VTMSpaceObj10::CSpace& zone,
                              const LibraryNames& names, const std::filesystem::path& ventilationDatabase,
                              const std::string& tagName, const std::string& configFile);

// The copy of the definition fitted to the loaded `zone`, saved as
// "TempQDF<number>.XML" in `runFolder`. Answers the file name, or "" when the
// definition does not load or lacks a node the copy changes (after the
// procedure error was shown).
std::string UpdateZoneInputQDF(const std::filesystem::path& definitionPath, const std::filesystem::path& runFolder,
                               int16_t number, const VTMSpaceObj10::CSpace& zone);

}  // namespace QRD41::cZoneReport
