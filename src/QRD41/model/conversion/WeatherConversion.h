#pragma once
// The weather of a version-3.0 project: the site and design conditions of
// its Project row laid over the new project's design weather, the longitude
// and winter wet-bulb taken from the old city lookup "QRD4030Wth.mdb" (or,
// for a city it lacks, longitude 75.0 and a winter wet-bulb computed from the
// winter design dry-bulb). The site takes its clock from the city weather
// database (a site it lacks: the nearest meridian, without daylight saving
// time), the log names that clock (and what of it one time zone cannot
// hold), and the design days are built for the site on it, at the pressure
// of its elevation, before the weather is saved: as the weather form stores
// them.

#include "QRD41/model/conversion/ConversionContext.h"

namespace QRD41::conversion {

inline constexpr const char* kOldCityDatabase = "QRD4030Wth.mdb";

// True when the design weather was saved; the design dry-bulb temperatures
// are then left in the context. A failure has been shown to the user.
bool WeatherDataConversion(ConversionContext& context);

}  // namespace QRD41::conversion
