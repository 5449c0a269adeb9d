// Builds the city weather database of the program folder from the tables in
// data/design-weather, with country and province names from the iso-codes
// package, each site's clock from the tzdata package and the design months
// the weather library derives with the temperature-correction file. Run by
// the build.
//
// Usage: MakeCityWeather <data folder> <iso-codes JSON folder> <zoneinfo folder> <temperature-correction file>
//        <database file>

#include <ToolSupport/BuildAside.h>

#include <array>
#include <filesystem>

#include "CityWeather.h"

int main(int argc, char* argv[]) {
  using Sources = std::array<std::filesystem::path, 4>;
  return zelkor::tools::BuildAside(
      "MakeCityWeather",
      std::array<std::string_view, 4>{"data folder", "iso-codes folder", "zoneinfo folder",
                                      "temperature-correction file"},
      argc, argv, [](const Sources& sources, const std::filesystem::path& file) {
        zelkor::tools::BuildCityWeather({sources[0], sources[1], sources[2], sources[3]}, file);
      });
}
