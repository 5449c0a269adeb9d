#pragma once
// Errors of the solar engine: arguments outside the range its relations hold
// in. Each is thrown as vb::Error numbered vb::vbObjectError + the code.

#include <cstdint>
#include <initializer_list>

namespace Quorril {

namespace code {
inline constexpr int32_t MonthOutOfRange = 301;
inline constexpr int32_t DayOutOfRange = 302;
inline constexpr int32_t DayOfYearOutOfRange = 303;
inline constexpr int32_t LatitudeOutOfRange = 304;
inline constexpr int32_t LongitudeOutOfRange = 305;
inline constexpr int32_t ClearnessNotPositive = 306;
inline constexpr int32_t ReflectanceOutOfRange = 307;
inline constexpr int32_t CosineOutOfRange = 308;
inline constexpr int32_t NotANumber = 309;
inline constexpr int32_t MeridianOutOfRange = 310;
}  // namespace code

[[noreturn]] void Fail(int32_t failure);

void RequireFinite(std::initializer_list<double> values);
void RequireMonth(int month);
void RequireDayOfYear(int dayOfYear);
void RequireLatitude(double degrees);
void RequireLongitude(double degrees);
// Time-zone meridians (west positive) run from UTC-12 (180) to UTC+14 (-210):
// the zones east of the date line keep meridians beyond 180° E.
void RequireMeridian(double degrees);
// A cosine or sine; values a rounding beyond ±1 are taken as ±1.
double RequireUnit(double value);

}  // namespace Quorril
