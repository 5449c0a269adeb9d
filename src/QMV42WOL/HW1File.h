#pragma once
// The hourly weather input file (".HW1") from which a simulation weather year
// is built: 366 records of 192 bytes, a header and one record per day of the
// 365-day year, little-endian and packed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "vb/Array.h"
#include "vb/FixedString.h"

namespace QMV42WOL {

// Errors of the input file, numbered and worded as the library has always
// reported them.
namespace hw1 {
inline constexpr int32_t FormatNotValid = 3001;
inline constexpr int32_t NoSolarData = 3002;
inline constexpr std::string_view FormatNotValidText = "HW1 file format not valid/recognizable.";
inline constexpr std::string_view NoSolarDataText = "HW1 file contains no solar data.";
// The value that marks a missing radiation value.
inline constexpr int16_t Missing = 9999;
}  // namespace hw1

struct HW1Header {
  static constexpr std::size_t Length = 192;

  vb::FixedString<20> City;
  vb::FixedString<20> State;
  float Latitude = 0;   // degrees, north positive
  float Longitude = 0;  // degrees
  float Elevation = 0;  // ft
  float RefA = 0;       // four reference values of the format, tested only
  float RefB = 0;
  float RefC = 0;
  float RefD = 0;
  std::array<uint8_t, 4> Unused1{};
  float TZMeridian = 0;  // degrees
  std::array<uint8_t, 24> Unused2{};
  vb::FixedString<12> Unused3;
  int16_t SourceType = 0;  // 1..5
  vb::FixedString<10> Unused4;
  int16_t Unused5 = 0;
  vb::FixedString<66> Reserved;  // all blanks

  template <class IO>
  void Fields(IO& io) {
    io(City); io(State); io(Latitude); io(Longitude); io(Elevation); io(RefA); io(RefB); io(RefC); io(RefD);
    io(Unused1); io(TZMeridian); io(Unused2); io(Unused3); io(SourceType); io(Unused4); io(Unused5); io(Reserved);
  }
};

// One day: 24 values each of dry-bulb (tenths of °F), humidity ratio
// (1/100000 lb/lb), direct normal radiation and the second radiation value
// (tenths of Btu/(hr ft²)).
struct HW1Day {
  static constexpr std::size_t Length = 192;

  vb::Array<int16_t, 1, 24> DryBulb;
  vb::Array<int16_t, 1, 24> HumRatio;
  vb::Array<int16_t, 1, 24> DirectNormal;
  vb::Array<int16_t, 1, 24> Radiation2;

  template <class IO>
  void Fields(IO& io) {
    io(DryBulb); io(HumRatio); io(DirectNormal); io(Radiation2);
  }
};

inline constexpr std::size_t kHW1MinimumLength = HW1Header::Length + 365 * HW1Day::Length;  // 70272

// Conversions of the stored whole numbers.
inline float DryBulbOf(int16_t stored) { return static_cast<float>(stored / 10.0); }
inline float HumRatioOf(int16_t stored) { return static_cast<float>(stored / 100000.0); }
inline float RadiationOf(int16_t stored) { return static_cast<float>(stored / 10.0); }

// The label of a source type 1..5 ("(TMY)", "(TRY)", "(Act)", "(Mix)",
// "(Avg)"); an empty text for any other value.
std::string_view SourceTypeLabelOf(int16_t sourceType);

// Whether the name, upper-cased and trimmed, without its folders, is longer
// than ".HW1" and ends in it.
bool HasHW1Name(std::string_view fileName);
// Whether the site lies where the solar calculation can place it: latitude,
// longitude, time-zone meridian and elevation within the weather limits.
bool SiteInRange(const HW1Header& header);
// Every test of the header format: the site, the reference values, the
// source type and the blank reserved text.
bool HeaderIsValid(const HW1Header& header);
// Whether one hour of the day has a radiation value that is not missing and
// is above 0.
bool HasSolarData(const HW1Day& day);

// A whole input file read into memory.
struct HW1Year {
  HW1Header header;
  std::vector<HW1Day> days;  // days[0] is January 1
};

// Reads the header and the 365 days. A missing file raises File not found
// (53); a file shorter than 366 records raises FormatNotValid, so a truncated
// file never passes for one with zeros at its end.
HW1Year ReadHW1File(const std::filesystem::path& path);

}  // namespace QMV42WOL
