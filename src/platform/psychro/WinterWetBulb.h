#pragma once
// The wet-bulb temperature that goes with a winter design dry-bulb
// temperature where the weather data give none: the air taken at half
// saturation (50 % relative humidity) at the site's elevation. Winter design
// air is humid rather than dry; far drier air would put the wet-bulb 10 to
// 20 °F below the dry-bulb, which no winter design day shows.

namespace psychro {

inline constexpr float kWinterRelativeHumidity = 50.0f;  // percent

// Dry-bulb °F, elevation ft; false when the calculator refuses an input.
bool WinterWetBulb(float dryBulb, float elevation, float& wetBulb);

}  // namespace psychro
