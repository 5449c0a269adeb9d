// Writes the air system templates into the program folder: the
// variable-air-volume system and the water-source heat pump system that a new
// air system of those types starts from. Their values, and the basis of each,
// are in VTMSystemObj10/DefaultAirSystems.cpp. Run by the build.
//
// Usage: MakeAirSystemTemplates <program folder>

#include <ProjectSchema/ProjectFiles.h>
#include <VTMSystemObj10/DefaultAirSystems.h>

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: MakeAirSystemTemplates <program folder>\n";
    return 2;
  }
  try {
    const std::filesystem::path programFolder = argv[1];
    VTMSystemObj10::WriteVavTemplate(programFolder / ProjectSchema::ProjectFileName(ProjectSchema::VavTemplateSuffix));
    VTMSystemObj10::WriteHeatPumpTemplate(programFolder /
                                          ProjectSchema::ProjectFileName(ProjectSchema::HeatPumpTemplateSuffix));
  } catch (const std::exception& e) {
    std::cerr << "MakeAirSystemTemplates: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
