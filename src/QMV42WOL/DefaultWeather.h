#pragma once
// The design weather of a new project: a whole design weather file for a site
// every engineer knows, with its design days and solar data computed.

#include <filesystem>

namespace QMV42WOL {

// Writes the default design weather as the whole design weather file
// ("WTD.DAT"), creating it when missing; its design days are built with the
// temperature-correction file `tempCorrFile`. Raises a vb::Error when a
// calculation fails or the file cannot be written.
void WriteDefaultDesignWeather(const std::filesystem::path& designWeatherFile, const std::filesystem::path& tempCorrFile);

}  // namespace QMV42WOL
