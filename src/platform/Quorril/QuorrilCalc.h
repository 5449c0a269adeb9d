#pragma once
// The solar and weather engine as the weather library, the load engine and
// the report dialogs call it. Every operation returns its results through
// reference arguments. On bad input an operation raises OnError (library
// "Quorril", class "QuorrilCalc", its name followed by "()") and then throws
// the same vb::Error to its caller; its outputs are left untouched.
//
// Units and conventions (see SolarPosition.h and Irradiance.h): latitude,
// longitude and time-zone meridian in degrees, longitudes west positive;
// every angle handed out, declination and hour angle included, in radians;
// solar and surface azimuths from south, east positive; irradiance in
// Btu/(h ft²); daily sums in Btu/ft².
//
// The intermediate values of the step-by-step operations are:
//   a, b: cosine and sine of the day's declination (SolarDay)
//   c:    cosine of the hour angle (HourAngle)
//   y, z: cosine and sine of the sun's altitude (SunAltitude)
//   g:    surface-solar azimuth, rad (SurfaceSolarAzimuth)
//   u:    beam irradiance on the surface (SurfaceRadiation)

#include <cstdint>

#include "vb/Array.h"
#include "vb/Trap.h"

namespace Quorril {

using HourArray = vb::Array<float, 1, 24>;                      // hour 1..24 = clock hour 0..23
using HourSurfaceArray = vb::Array2<float, 1, 24, 1, 17>;      // hour 1..24 x surface 1..17

class QuorrilCalc {
 public:
  // OnError(error, library name, class name, procedure name)
  vb::ErrorEvent OnError;

  // --- calendar (a year of 365 days)
  void DayOfYear(int16_t month, int16_t day, int16_t& dayOfYear) const;
  void DesignDayOfYear(int16_t month, int16_t& dayOfYear) const;

  // --- a month's design day: clear sky with the clearness number, the 17
  // surfaces of the weather data, hour h at clock hour h - 1 (one hour less
  // of standard time inside the saving period first..last when
  // daylightSaving). Declination at the site's solar noon.
  void CalcDesignMonthSolar(int16_t month, float latitude, float tzMeridian, float longitude, bool daylightSaving,
                            int16_t firstSavingDay, int16_t lastSavingDay, float clearness, float groundReflectance,
                            HourArray& directNormal, HourSurfaceArray& diffuse, HourSurfaceArray& total,
                            HourSurfaceArray& beamAbsorbed, HourSurfaceArray& beamTransmitted, HourArray& altitude,
                            HourArray& azimuth, HourArray& hourAngle, float& declination) const;

  // --- step by step, for hourly weather
  void SolarDay(float& declination, float& a, float& b, int16_t dayOfYear) const;
  // savingFirst, savingLast, savingApplies: the daylight saving period and
  // whether the clock time is daylight time in it (0: standard time always).
  void SolarTime(int16_t dayOfYear, int16_t savingFirst, int16_t savingLast, int16_t savingApplies, float clockHours,
                 float tzMeridian, float longitude, float& solarHours) const;
  void HourAngle(float solarHours, float& hourAngle, float& c) const;
  void SunAltitude(float cosLatitude, float sinLatitude, float a, float b, float c, float& altitude, float& y,
                   float& z) const;
  void SunAzimuth(float latitude, float cosLatitude, float sinLatitude, float altitude, float y, float z, float b,
                  float hourAngle, float& azimuth) const;
  // cosG: the cosine of the surface-solar azimuth g.
  void SurfaceSolarAzimuth(float solarAzimuth, float surfaceAzimuth, float& cosG, float& g) const;
  void IncidenceCosine(float y, float z, float cosTilt, float sinTilt, float g, float& cosIncidence) const;
  // SkyFactor: weight of the sun-dependent sky diffuse (sine of the tilt);
  // GroundFactor: the ground's view factor (1 - cos tilt) / 2.
  void SkyFactor(float cosTilt, float& factor) const;
  void GroundFactor(float cosTilt, float& factor) const;
  // diffuseHorizontal: the hour's diffuse radiation on the horizontal.
  void SurfaceRadiation(float z, float cosTilt, float cosIncidence, float directNormal, float diffuseHorizontal,
                        float groundReflectance, float skyFactor, float groundFactor, float& u, float& diffuse,
                        float& total) const;
  void RefGlassFactors(float& beamAbsorbed, float& beamTransmitted, float cosIncidence, float diffuse, float u) const;
  void ExtraterrestrialDaily(int16_t dayOfYear, float latitude, float declination, float& dailyRadiation) const;

  // --- the load engine's tilted surfaces
  void CosIncidence(float cosAltitude, float sinAltitude, float cosTilt, float sinTilt, float cosAzimuthDifference,
                    float& cosIncidence) const;
  // Sky diffuse on the surface per unit of diffuse on the horizontal.
  void SkyDiffuseFactor(float cosIncidence, float tilt, float& factor) const;
  // Ground-reflected on the surface per unit of global horizontal x reflectance.
  void GroundReflectFactor(float cosTilt, float& factor) const;

 private:
  template <class Body>
  void Run(const char* procedure, Body&& body) const;
};

}  // namespace Quorril
