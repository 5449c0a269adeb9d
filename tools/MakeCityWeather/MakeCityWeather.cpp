// Builds the city weather database of the program folder from the tables in
// data/design-weather, with country and province names from the iso-codes
// package and the design months the weather library derives with the
// temperature-correction file. Run by the build.
//
// Usage: MakeCityWeather <data folder> <iso-codes JSON folder> <temperature-correction file> <database file>

#include <ToolSupport/BuildAside.h>

#include <array>
#include <filesystem>

#include "CityWeather.h"

int main(int argc, char* argv[]) {
  using Sources = std::array<std::filesystem::path, 3>;
  return zelkor::tools::BuildAside(
      "MakeCityWeather", std::array<std::string_view, 3>{"data folder", "iso-codes folder", "temperature-correction file"},
      argc, argv, [](const Sources& sources, const std::filesystem::path& file) {
        zelkor::tools::BuildCityWeather({sources[0], sources[1], sources[2]}, file);
      });
}
