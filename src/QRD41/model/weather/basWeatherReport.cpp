#include "QRD41/model/weather/basWeatherReport.h"

#include "vb/NumberFormat.h"

namespace QRD41 {

std::string LocalTimeZone(float meridianDegrees) {
  constexpr float kDegreesPerHour = 15.0f;
  return vb::FormatNumber(meridianDegrees / kDegreesPerHour, "##0.0");
}

}  // namespace QRD41
