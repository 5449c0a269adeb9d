#pragma once
// Values of the weather reports that are derived from the design weather.

#include <string>

namespace QRD41 {

// The site's time zone in hours from its meridian (15 degrees an hour),
// as the design parameter report shows it ("##0.0").
std::string LocalTimeZone(float meridianDegrees);

}  // namespace QRD41
