#pragma once
// The records of a project's weather, exactly as the design weather file
// ("WTD.DAT": the design parameters, then twelve design days) and the
// simulation weather file ("WTA.DAT": the year's header, then 365 days) hold
// them: little-endian, packed with no gaps.
//
// Hours run 1..24 for clock hours 0..23 (hour 1 is midnight); surfaces run
// 1..17: the sixteen compass orientations N, NNE, ..., NNW, then the
// horizontal. Hour-by-surface arrays store the hour fastest. Units are
// inch-pound: °F, lb/lb, Btu/(hr ft²), ft, psia, degrees; sun angles in radians.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vb/Array.h"
#include "vb/Boolean.h"
#include "vb/CodePage.h"
#include "vb/FixedString.h"

namespace QMV42WOL {

inline constexpr int kHours = 24;
inline constexpr int kSurfaces = 17;
inline constexpr int kHorizontal = 17;
inline constexpr int kMonths = 12;
inline constexpr int kDaysInYear = 365;

using Hourly = vb::Array<float, 1, kHours>;
using HourBySurface = vb::Array2<float, 1, kHours, 1, kSurfaces>;
using BySurface = vb::Array<float, 1, kSurfaces>;
using Monthly = vb::Array<float, 1, kMonths>;

// Selection flags of Load and Save: which weather (the first two) and which
// of its blocks (the last four).
enum WeatherOpModes : int16_t {
  WIOL_SIMULATION = 1,
  WIOL_DESIGN = 2,
  WIOL_SIMHEADER = 4,
  WIOL_SIMDATA = 8,
  WIOL_DESPARMS = 16,
  WIOL_DESMONTHLYDATA = 32,
};

// The longest location or city name the design parameters hold
// (DesStateName, DesCityName), in characters of the project's code page.
inline constexpr std::size_t kSiteNameLength = 20;
// A name's length as the design parameters count it: one character for each
// byte of the code page.
inline std::size_t SiteNameLength(std::string_view name) { return vb::Utf8ToCp1252(name).size(); }

// The design parameters of the site.
struct DesParmsStruct {
  static constexpr std::size_t Length = 334;

  int32_t Region = 0;
  vb::FixedString<kSiteNameLength> DesCityName;
  vb::FixedString<kSiteNameLength> DesStateName;
  float DesLatitude = 0;  // north positive
  float DesLongitude = 0;
  float DesElevation = 0;
  float SummerDB = 0;
  float SummerWB = 0;
  float DailyRange = 0;
  float WinterDB = 0;
  float WinterWB = 0;
  float AtmosClear = 0;
  float DesBaromPress = 0;
  float GrdReflect = 0;
  float SoilConductivity = 0;
  float DesTZMeridian = 0;
  vb::Boolean DayLightSavings;
  int16_t FirstDesMonth = 0;
  int16_t FirstMonthDST = 0;
  int16_t FirstDayDST = 0;
  int16_t LastDesMonth = 0;
  int16_t LastMonthDST = 0;
  int16_t LastDayDST = 0;
  int16_t DesSourceCode = 0;
  vb::FixedString<30> DesSourceCodeString;
  Monthly MaximumDB;
  Monthly MinimumDB;
  Monthly MaximumWB;  // coincident with MaximumDB
  Monthly MinimumWB;  // coincident with MinimumDB

  template <class IO>
  void Fields(IO& io) {
    io(Region); io(DesCityName); io(DesStateName); io(DesLatitude); io(DesLongitude); io(DesElevation);
    io(SummerDB); io(SummerWB); io(DailyRange); io(WinterDB); io(WinterWB); io(AtmosClear);
    io(DesBaromPress); io(GrdReflect); io(SoilConductivity); io(DesTZMeridian); io(DayLightSavings);
    io(FirstDesMonth); io(FirstMonthDST); io(FirstDayDST); io(LastDesMonth); io(LastMonthDST); io(LastDayDST);
    io(DesSourceCode); io(DesSourceCodeString); io(MaximumDB); io(MinimumDB); io(MaximumWB); io(MinimumWB);
  }
};

// One day of hourly weather with the sun's position and the radiation on the
// 17 surfaces: the whole of a simulation day, and the first part of a design
// month's design day.
struct WeatherDay {
  static constexpr std::size_t Length = 7108;

  Hourly DB;           // dry-bulb, °F
  Hourly SH;           // humidity ratio, lb/lb
  Hourly IDN;          // direct normal radiation
  HourBySurface IDIFF; // diffuse radiation on the surface
  HourBySurface ITOT;  // total radiation on the surface
  HourBySurface SBeamTrn;  // beam radiation transmitted by the reference glass
  HourBySurface SBeamAbs;  // beam radiation absorbed in the reference glass
  Hourly AltAngle;     // solar altitude, rad
  Hourly AziAngle;     // solar azimuth, rad: 0 facing south, east positive
  Hourly HrAngle;
  float DecAngle = 0;  // declination of the day

  template <class IO>
  void Fields(IO& io) {
    io(DB); io(SH); io(IDN); io(IDIFF); io(ITOT); io(SBeamTrn); io(SBeamAbs);
    io(AltAngle); io(AziAngle); io(HrAngle); io(DecAngle);
  }
};

// The design day of one month.
struct DesMonthStruct {
  static constexpr std::size_t Length = 7180;

  WeatherDay Day;
  BySurface DesMaxSol;     // largest solar gain through the reference glass over the day
  float DesSolarMult = 0;  // 1 once the design solar data are computed

  template <class IO>
  void Fields(IO& io) {
    io(Day); io(DesMaxSol); io(DesSolarMult);
  }
};

// One day of the simulation year.
using SimDayStruct = WeatherDay;

// The header of the simulation year.
struct SimHeaderStruct {
  static constexpr std::size_t Length = 799;

  vb::FixedString<20> SimCityName;
  vb::FixedString<20> SimStateName;
  vb::Boolean SimCitySelected;
  float SimLatitude = 0;
  float SimLongitude = 0;
  float SimTZMeridian = 0;
  float SimElevation = 0;
  float SimBaromPress = 0;
  vb::FixedString<5> SourceTypeLabel;  // "(TMY)", "(TRY)", "(Act)", "(Mix)" or "(Avg)"
  int16_t JanOne = 0;                  // day of the week of January 1
  vb::Array<vb::Boolean, 1, kDaysInYear> Holiday;

  template <class IO>
  void Fields(IO& io) {
    io(SimCityName); io(SimStateName); io(SimCitySelected); io(SimLatitude); io(SimLongitude);
    io(SimTZMeridian); io(SimElevation); io(SimBaromPress); io(SourceTypeLabel); io(JanOne); io(Holiday);
  }
};

// The two weather files: a header, then fixed-length records.
inline constexpr std::size_t kDesignFileLength = DesParmsStruct::Length + kMonths * DesMonthStruct::Length;
inline constexpr std::size_t kSimulationFileLength = SimHeaderStruct::Length + kDaysInYear * SimDayStruct::Length;

// 1-based file positions of the records.
constexpr int64_t DesMonthPosition(int month) {
  return static_cast<int64_t>(DesParmsStruct::Length + (month - 1) * DesMonthStruct::Length) + 1;
}
constexpr int64_t SimDayPosition(int day) {
  return static_cast<int64_t>(SimHeaderStruct::Length + (day - 1) * SimDayStruct::Length) + 1;
}

}  // namespace QMV42WOL
