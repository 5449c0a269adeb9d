#pragma once
// The input reports of the project's element libraries: the chosen walls,
// roofs, windows, doors or external shades of one library folder, a few
// elements to a report section, previewed, printed or saved through the
// report builder.
//
// Each element's values are written as the library stores them (inches,
// feet, lb/ft³, BTU/hr-ft²-F ...); the section's copy of the kind's
// definition keeps only the positions (and, for walls and roofs, the layer
// rows) the section fills, and its units let the builder show the values in
// either unit system.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VTMDoorObj10/CDoor.h"
#include "VTMRoofObj10/CRoof.h"
#include "VTMShadeObj10/CShade.h"
#include "VTMWallObj10/CWall.h"
#include "VTMWindowObj10/CWindow.h"
#include "Vrbex11/ReportData.h"

namespace QRD41::cLibraryReport {

enum class LibraryKind { Wall, Roof, Window, Door, Shade };

// The kind of a library folder of the project tree by its key ("WALL",
// "ROOF", "WIND", "DOOR", "SHADE"); nothing for any other key.
std::optional<LibraryKind> KindOfFolder(std::string_view key);

// What a run reports: the project's working folder, the text of the library
// folder and the record numbers of the chosen elements in tree order.
struct LibraryInputRun {
  std::filesystem::path workFolder;
  std::string categoryText;
  std::vector<int16_t> elements;
};

// Makes the report of the run's elements in the builder's action
// ("Preview", "Print", or "Save" with an output file). An element that does
// not load, a wall or roof without a material layer, a template that does
// not load or a section whose data or definition copy cannot be written
// stops the run with the kind's message and no report at all; no element
// chosen ends it silently; any other failure shows the procedure error.
void GenerateInputReport(LibraryKind kind, const std::string& action, const LibraryInputRun& run,
                         const std::string& outputPath = {}, const std::string& outputFile = {});

// The number of material layers in use (slots 2 to 9) of a wall or roof.
int16_t GetUsedLayerCount(VTMWallObj10::CWall& wall);
int16_t GetUsedLayerCount(VTMRoofObj10::CRoof& roof);

// One element's items at `position` (1, 2, ...) of its section. The wall and
// roof writers answer the number of material layers written (0 after a
// failure); the others whether every item was written.
int16_t GenerateWallInputDataXML(int16_t position, Vrbex11::ReportDataDocument& document, VTMWallObj10::CWall& wall);
int16_t GenerateRoofInputDataXML(int16_t position, Vrbex11::ReportDataDocument& document, VTMRoofObj10::CRoof& roof);
bool GenerateWindowInputDataXML(int16_t position, Vrbex11::ReportDataDocument& document,
                                const VTMWindowObj10::CWindow& window);
bool GenerateDoorInputDataXML(int16_t position, Vrbex11::ReportDataDocument& document, const VTMDoorObj10::CDoor& door);
bool GenerateExtShadeInputDataXML(int16_t position, Vrbex11::ReportDataDocument& document,
                                  const VTMShadeObj10::CShade& shade);

// The material layers in use of the wall or roof at each section position
// (index 1 to 4; index 0 is not used).
using UsedLayerCounts = std::array<int16_t, 5>;

// The section's copy of the kind's definition in `templates`, keeping the
// first `elements` positions (and for walls and roofs the used layer rows of
// each), saved as "Temp<Kind><section>.xml" in `runFolder`. Answers the copy's
// file name, or "" when the definition does not load or lacks a node the copy
// removes.
std::string UpdateInputQDF(LibraryKind kind, const std::filesystem::path& templates,
                           const std::filesystem::path& runFolder, int16_t elements, int16_t section,
                           const UsedLayerCounts& usedLayers = {});

}  // namespace QRD41::cLibraryReport
