#pragma once
// Builds the city weather database of the program folder ("QRD41WTH.MDB"):
// every station of the annual design-conditions table becomes a city under
// its country (the region) and its state or province (the location), with its
// design values in °F and ft and its twelve design-month profiles. Every row
// is checked before the file is complete; a bad row throws, naming the
// station and what is wrong.

#include <filesystem>

namespace zelkor::tools {

struct CityWeatherSources {
  std::filesystem::path dataFolder;      // data/design-weather
  std::filesystem::path isoCodesFolder;  // the JSON folder of Debian's iso-codes
  std::filesystem::path zoneInfoFolder;  // the compiled zones of Debian's tzdata, with zone.tab
  std::filesystem::path tempCorrFile;    // the design weather's temperature-correction file
};

void BuildCityWeather(const CityWeatherSources& sources, const std::filesystem::path& database);

}  // namespace zelkor::tools
