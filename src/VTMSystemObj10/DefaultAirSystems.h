#pragma once
// The air systems a new air system starts from: complete air system files
// (header, inputs, one zone, sizing records) that CAirSystem::CreateDefault
// reads. The build writes them: the default system into the blank project
// set, the two type templates into the program folder. Each writer raises
// vb::Error when the file cannot be written.

#include <filesystem>

namespace VTMSystemObj10 {

// A project's default air system ("A00.Dat" after the program code): a
// single-zone constant-volume packaged rooftop unit (system type 1).
void WriteDefaultAirSystem(const std::filesystem::path& file);

// The variable-air-volume template ("A08.RO"): chilled-water air handler
// with hot-water preheat and VAV boxes with hot-water reheat (system type 8).
void WriteVavTemplate(const std::filesystem::path& file);

// The water-source heat pump template ("A16.RO"): one heat pump per zone on
// a closed water loop (system type 14).
void WriteHeatPumpTemplate(const std::filesystem::path& file);

}  // namespace VTMSystemObj10
