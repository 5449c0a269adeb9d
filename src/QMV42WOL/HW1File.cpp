/*
 * Judges an hourly input file and reads it whole into memory. ReadHW1File tests nothing but the
 * length; the name, the header and the presence of solar data are separate tests that return true
 * or false, and their caller raises the error. ValidateHW1File runs them all, while CalcSimWeather
 * asks just for SiteInRange before it uses the data.
 */
#include "QMV42WOL/HW1File.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "QMV42WOL/WeatherLimits.h"
#include "vb/BinaryFile.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Record.h"

namespace QMV42WOL {

std::string_view SourceTypeLabelOf(int16_t sourceType) {
  static constexpr std::string_view labels[] = {"(TMY)", "(TRY)", "(Act)", "(Mix)", "(Avg)"};
  return sourceType >= 1 && sourceType <= 5 ? labels[sourceType - 1] : std::string_view();
}

bool HasHW1Name(std::string_view fileName) {
  std::string name = vb::Trim(fileName);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  // Names may come with either folder separator.
  const auto folderEnd = name.find_last_of("\\/");
  // Without this step "C:\data\.hw1" would pass on its length; cut to ".HW1" it has 4 characters
  // and fails.
  if (folderEnd != std::string::npos) name.erase(0, folderEnd + 1);
  return name.size() > 4 && name.ends_with(".HW1");
}

bool SiteInRange(const HW1Header& h) {
  namespace L = WeatherLimits;
  // Both comparisons are false for NaN, so a site value that is no number is rejected.
  const auto within = [](double value, ElementStore::ValueRange range) {
    return value >= range.low && value <= range.high;
  };
  return within(h.Elevation, L::Elevation) && within(h.Latitude, L::Latitude) && within(h.TZMeridian, L::Longitude) &&
         within(h.Longitude, L::Longitude);
}

bool HeaderIsValid(const HW1Header& h) {
  const auto& reserved = h.Reserved.Bytes();
  return SiteInRange(h) && h.RefA >= -55 && h.RefA <= 150 && h.RefB <= h.RefA && h.RefC >= 1 && h.RefC <= 100 &&
         h.RefD < h.RefA && h.SourceType >= 1 && h.SourceType <= 5 &&
         std::all_of(reserved.begin(), reserved.end(), [](uint8_t c) { return c == ' '; });
}

bool HasSolarData(const HW1Day& day) {
  // The missing mark 9999 is itself above 0, so it needs its own test.
  const auto present = [](int16_t value) { return value != hw1::Missing && value > 0; };
  for (int h = 1; h <= 24; ++h)
    if (present(day.DirectNormal[h]) || present(day.Radiation2[h])) return true;
  return false;
}

HW1Year ReadHW1File(const std::filesystem::path& path) {
  vb::BinaryFile file(path);
  if (file.LOF() < static_cast<int64_t>(kHW1MinimumLength))
    vb::Raise(hw1::FormatNotValid, std::string(hw1::FormatNotValidText));
  HW1Year year;
  vb::ReadRecord(file, 1, year.header);
  year.days.resize(365);
  // Position 0 reads on from the record before, so the days follow the header in file order.
  for (HW1Day& day : year.days) vb::ReadRecord(file, 0, day);
  return year;
}

}  // namespace QMV42WOL
