#pragma once
// Values of the weather reports that are derived from the design weather.

#include <cstdint>
#include <string>

#include "QRD41/model/weather/basWeather.h"

namespace QRD41 {

// The site's time zone in hours from its meridian (15 degrees an hour),
// as the design parameter report shows it ("##0.0").
std::string LocalTimeZone(float meridianDegrees);

// The name of month 1..12 (raises for another number).
std::string MonthName(int month);

// A time zone as clocks name it: "UTC-6", "UTC+10", "UTC+5:45", "UTC".
std::string UtcName(double utcHours);

// A longitude (degrees, west positive, as the weather stores it) as
// engineers name it: "151.2° E", "87.9° W".
std::string LongitudeName(double westPositive);

// The clock the design days run on: "UTC-6, daylight saving time from March
// 8 to November 1" or "UTC+8, no daylight saving time".
std::string ClockText(double utcHours, bool daylightSaving, const basWeather::SavingDays& days);

// What the city weather database's note on a city's clock (CityClock::note,
// a text id) says of the site `city`, `location`: what of its clock one time
// zone with one daylight saving period cannot hold. Empty for no note.
std::string ClockNoteText(int32_t note, const std::string& city, const std::string& location);

}  // namespace QRD41
