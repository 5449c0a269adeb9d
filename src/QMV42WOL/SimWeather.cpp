// The simulation weather year: built from an hourly input file, and
// summarised month by month.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "QMV42WOL/CWeather.h"
#include "QMV42WOL/DesignAir.h"
#include "QMV42WOL/DesignProfiles.h"
#include "QMV42WOL/HW1File.h"
#include "QMV42WOL/SavingTime.h"
#include "vb/BinaryFile.h"
#include "vb/Error.h"
#include "vb/PendingFile.h"
#include "vb/Record.h"

namespace fs = std::filesystem;

namespace QMV42WOL {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

[[noreturn]] void RaiseFormatNotValid() { vb::Raise(hw1::FormatNotValid, std::string(hw1::FormatNotValidText)); }

// The 17 surfaces of the weather data: 16 vertical ones in compass order,
// azimuth 180° (north) for the first and 22.5° less for each next one, then
// the horizontal.
struct Surface {
  // Angles are in radians. The values depend on the surface alone, so they are worked out once and
  // not for each of the 365 * 24 * 17 = 148920 passes of the innermost loop in CalcSimWeather.
  float cosTilt, sinTilt, azimuth, skyFactor, groundFactor;
};

std::array<Surface, kSurfaces> Surfaces(const Quorril::QuorrilCalc& calc) {
  std::array<Surface, kSurfaces> surfaces{};
  for (int s = 1; s <= kSurfaces; ++s) {
    const bool vertical = s < kHorizontal;
    // A quarter turn (pi/2) for a wall, 0 for the horizontal.
    const float tilt = vertical ? 1.5707964f : 0.0f;
    Surface& surface = surfaces[static_cast<std::size_t>(s - 1)];
    surface.cosTilt = std::cos(tilt);
    surface.sinTilt = std::sin(tilt);
    // Surface 1 gets 180 degrees, surface 5 gets 90, surface 9 gets 0 and surface 16 gets -157.5.
    surface.azimuth = vertical ? (180.0f - 22.5f * static_cast<float>(s - 1)) * kDegreesToRadians : 0.0f;
    calc.SkyFactor(surface.cosTilt, surface.skyFactor);
    calc.GroundFactor(surface.cosTilt, surface.groundFactor);
  }
  return surfaces;
}

// Replaces the simulation weather file by the header and the year, through a
// file beside it, so that a failure or a crash leaves the old file whole.
void ReplaceSimulationFile(const fs::path& path, const SimHeaderStruct& header, const std::vector<SimDayStruct>& year) {
  // Resolved once, so that the pending file and the commit refer to the same target.
  const fs::path target = vb::ResolveCase(path);
  vb::PendingFile pending(target);
  {
    // The inner block ends the file object's life before the commit, after Sync has run on the
    // complete contents.
    vb::BinaryFile file(pending.Path(), vb::BinaryFile::Mode::CreateIfMissing);
    vb::WriteRecord(file, 1, header);
    for (const SimDayStruct& day : year) vb::WriteRecord(file, 0, day);
    file.Sync();
  }
  pending.CommitAs(target);
}

}  // namespace

bool CWeather::ValidateHW1File(const fs::path& HW1FileName) {
  return vb::Trap(Source(), "ValidateHW1File()", false, [&] {
    // The name is tested before the file is opened, so a wrong name raises FormatNotValid even
    // where no such file exists.
    if (!HasHW1Name(HW1FileName.string())) RaiseFormatNotValid();
    const HW1Year input = ReadHW1File(HW1FileName);
    if (!HeaderIsValid(input.header)) RaiseFormatNotValid();
    // A single hour with radiation in the whole year is enough to pass.
    if (std::none_of(input.days.begin(), input.days.end(), HasSolarData))
      vb::Raise(hw1::NoSolarData, std::string(hw1::NoSolarDataText));
    return true;
  });
}

// Reads both files, computes the year in memory in standard time, shifts it for daylight saving
// time and replaces the simulation file as the last step, so an error on the way leaves the old
// file as it was. The header gets just the site test here, not the whole of HeaderIsValid.
bool CWeather::CalcSimWeather() {
  return vb::Trap(Source(), "CalcSimWeather()", false, [&] {
    // Opening either file raises File not found (53) when it is missing; the
    // simulation weather file is never created here.
    vb::BinaryFile present(simFileName_);
    const HW1Year input = ReadHW1File(simInputFileName_);
    // The sun cannot be placed for a site outside the globe.
    if (!SiteInRange(input.header)) RaiseFormatNotValid();

    SimHeaderStruct header;
    // Header fields that are not assigned below carry over from the old file to the new one.
    vb::ReadRecord(present, 1, header);  // a new file's header reads as zeros
    // Closed before ReplaceSimulationFile puts a new file in its place, which an open handle can
    // prevent on Windows.
    present.Close();
    header.SimCityName = input.header.City.Get();
    header.SimStateName = input.header.State.Get();
    header.SimLatitude = input.header.Latitude;
    header.SimLongitude = input.header.Longitude;
    header.SimTZMeridian = input.header.TZMeridian;
    header.SimElevation = input.header.Elevation;
    // Needs the elevation assigned just above, from which the pressure is derived.
    Psychro().PressFromAltitude(header.SimElevation, header.SimBaromPress);
    // A source type outside 1..5 has no label, and the header then keeps the one it was read with.
    if (const std::string_view label = SourceTypeLabelOf(input.header.SourceType); !label.empty())
      header.SourceTypeLabel = label;

    const float latitude = header.SimLatitude * kDegreesToRadians;
    const float cosLat = std::cos(latitude), sinLat = std::sin(latitude);
    const DesParmsStruct& p = parms();
    // The zeros are placeholders: without daylight saving time the shift that would use them is
    // skipped.
    const auto [start, end] = p.DayLightSavings ? SavingPeriod() : std::pair<int16_t, int16_t>{0, 0};
    const auto surfaces = Surfaces(m_obWthCalc);
    const Quorril::QuorrilCalc& calc = m_obWthCalc;

    // The whole year is held at once because the shift moves values from one day into the next.
    std::vector<SimDayStruct> year(kDaysInYear);
    for (int16_t d = 1; d <= kDaysInYear; ++d) {
      const HW1Day& in = input.days[static_cast<std::size_t>(d - 1)];
      SimDayStruct& out = year[static_cast<std::size_t>(d - 1)];
      float a = 0, b = 0;
      // Called once a day; a and b then serve each hour's sun position.
      calc.SolarDay(out.DecAngle, a, b, d);
      for (int h = 1; h <= kHours; ++h) {
        out.DB[h] = DryBulbOf(in.DryBulb[h]);
        out.SH[h] = HumRatioOf(in.HumRatio[h]);
        out.IDN[h] = RadiationOf(in.DirectNormal[h]);
        const float radiation2 = RadiationOf(in.Radiation2[h]);
        // The sun at the middle of the clock hour, in standard time.
        float solarTime = 0, c = 0, y = 0, z = 0;
        // Hour 1 is computed at 0.5 and hour 24 at 23.5.
        calc.SolarTime(d, 1, 1, 0, static_cast<float>(h) - 0.5f, header.SimTZMeridian, header.SimLongitude,
                       solarTime);
        calc.HourAngle(solarTime, out.HrAngle[h], c);
        // The calls build on each other: the altitude needs c from HourAngle, the azimuth needs
        // this altitude with y and z, and the surfaces below need y, z and the azimuth.
        calc.SunAltitude(cosLat, sinLat, a, b, c, out.AltAngle[h], y, z);
        calc.SunAzimuth(header.SimLatitude, cosLat, sinLat, out.AltAngle[h], y, z, b, out.HrAngle[h], out.AziAngle[h]);
        for (int s = 1; s <= kSurfaces; ++s) {
          const Surface& surface = surfaces[static_cast<std::size_t>(s - 1)];
          float cosG = 0, g = 0, cosIncidence = 0, u = 0;
          // Yields g, the sun's azimuth relative to the surface, from which the next call gets the
          // cosine of incidence.
          calc.SurfaceSolarAzimuth(out.AziAngle[h], surface.azimuth, cosG, g);
          calc.IncidenceCosine(y, z, surface.cosTilt, surface.sinTilt, g, cosIncidence);
          calc.SurfaceRadiation(z, surface.cosTilt, cosIncidence, out.IDN[h], radiation2, p.GrdReflect,
                                surface.skyFactor, surface.groundFactor, u, out.IDIFF.at(h, s), out.ITOT.at(h, s));
          // Must follow SurfaceRadiation, which fills the IDIFF value and u that are passed here.
          calc.RefGlassFactors(out.SBeamAbs.at(h, s), out.SBeamTrn.at(h, s), cosIncidence, out.IDIFF.at(h, s), u);
        }
      }
    }
    // Shifts finished results, sun angles included, so each hour's radiation stays with the sun
    // position it was computed from.
    if (p.DayLightSavings) ShiftSavingDays(std::span<SimDayStruct, kDaysInYear>(year.data(), kDaysInYear), start, end);
    ReplaceSimulationFile(simFileName_, header, year);
    return true;
  });
}

// Reads the stored year day by day and gathers each month's extremes, with the day and hour they
// fell on, and its averages. As the file is read as stored, hours already shifted for daylight
// saving time count in clock time.
bool CWeather::CalcSimStatistics() {
  return vb::Trap(Source(), "CalcSimStatistics()", false, [&] {
    vb::BinaryFile file(simFileName_);
    if (file.LOF() < static_cast<int64_t>(kSimulationFileLength))
      vb::Raise(vb::err::InputPastEndOfFile,
                "Input past end of file: " + file.Path().string() + " holds no whole simulation year");
    SimHeaderStruct header;
    vb::ReadRecord(file, 1, header);

    WeatherStatsStruct stats;
    // Start values beyond real weather let the first day of each month replace them and set the
    // day and hour fields.
    stats.MaxDB.Fill(-99999);
    stats.MinDB.Fill(99999);
    stats.MaxItot.Fill(-99999);
    stats.MinItot.Fill(99999);
    SimDayStruct day;
    int16_t d = 0;
    for (int m = 1; m <= kMonths; ++m) {
      const int16_t days = kDaysInMonth[m];
      double sumHigh = 0, sumLow = 0, sumDB = 0, sumI = 0, sumH0 = 0;
      for (int16_t dm = 1; dm <= days; ++dm) {
        // d counts on through the year while dm restarts each month: 1 February is dm 1 and d 32.
        vb::ReadRecord(file, SimDayPosition(++d), day);
        float high = -99999, low = 99999;
        int16_t highHour = 0, lowHour = 0;
        double hourlySum = 0;
        for (int h = 1; h <= kHours; ++h) {
          const float db = day.DB[h];
          if (db > high) {
            high = db;
            // Hours are stored from 0 to 23, so the 15th value gives 14. The strict comparison
            // keeps the first of equal hours.
            highHour = static_cast<int16_t>(h - 1);
          }
          if (db < low) {
            low = db;
            lowHour = static_cast<int16_t>(h - 1);
          }
          sumDB += db;
          hourlySum += day.ITOT.at(h, kHorizontal);
        }
        // Rounded once to the stored precision before any comparison, so that
        // equal days compare equal with the month's extreme and the first stays.
        const auto dailyI = static_cast<float>(hourlySum);
        float h0 = 0;
        m_obWthCalc.ExtraterrestrialDaily(d, header.SimLatitude, day.DecAngle, h0);
        sumHigh += high;
        sumLow += low;
        sumI += dailyI;
        sumH0 += h0;
        // The share of the radiation above the atmosphere that reaches the ground: 1500 of 3000
        // gives 0.5. A day on which the sun does not rise has h0 = 0 and gets 0 instead of a
        // division by zero.
        const double kt = h0 > 0 ? static_cast<double>(dailyI) / h0 : 0;
        if (high > stats.MaxDB[m]) {
          stats.MaxDB[m] = high;
          stats.MaxDBDay[m] = dm;
          stats.MaxDBHour[m] = highHour;
        }
        if (low < stats.MinDB[m]) {
          stats.MinDB[m] = low;
          stats.MinDBDay[m] = dm;
          stats.MinDBHour[m] = lowHour;
        }
        if (dailyI > stats.MaxItot[m]) {
          stats.MaxItot[m] = dailyI;
          stats.MaxItotDay[m] = dm;
          // The ratio of the day with the most radiation, which need not be the month's largest
          // ratio.
          stats.MaxKt[m] = static_cast<float>(kt);
        }
        if (dailyI < stats.MinItot[m]) {
          stats.MinItot[m] = dailyI;
          stats.MinItotDay[m] = dm;
          stats.MinKt[m] = static_cast<float>(kt);
        }
      }
      stats.AvgMaxDB[m] = static_cast<float>(sumHigh / days);
      // Divides the sum of all hours by days and then by 24; for January that is 744 values.
      stats.AvgDB[m] = static_cast<float>(sumDB / days / kHours);
      stats.AvgMinDB[m] = static_cast<float>(sumLow / days);
      stats.AvgItot[m] = static_cast<float>(sumI / days);
      const double meanH0 = sumH0 / days;
      // A ratio of the means, not a mean of the daily ratios: days of 500 of 1000 and 1500 of 2000
      // give 1000 / 1500 = 0.667, not 0.625.
      stats.AvgKt[m] = meanH0 > 0 ? static_cast<float>(stats.AvgItot[m] / meanH0) : 0.0f;
    }
    // Handed over after the last month, so a failed read leaves the earlier statistics in place.
    m_obStats.SetStruct(stats);
    return true;
  });
}

}  // namespace QMV42WOL
