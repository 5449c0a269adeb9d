#pragma once
// The report error database of the program folder, and the error numbers the
// input checks report, each with the mark in its text that the check fills.
// The build-time generator of the database checks its texts against the same
// list, so a text the checks cannot complete never reaches the program folder.

#include <cstdint>
#include <string_view>

namespace QRD41SCM {

inline constexpr std::string_view LibraryName = "QRD41SCM";

// "RPTERR42.MDB": one row per error number in RPTErrors(nErrID, szErrDescription).
inline constexpr std::string_view ErrorDatabaseName = "RPTERR42.MDB";
inline constexpr std::string_view ErrorTable = "RPTErrors";

// How a check completes an error text.
enum class TextMark {
  None,
  Number,    // the first "##0" becomes a number (a zone, or the index of the object)
  Trailing,  // the last character, "#", becomes a wall or roof number followed by "."
};
inline constexpr std::string_view NumberMark = "##0";
inline constexpr char TrailingMark = '#';

namespace rpterr {
// Air systems.
inline constexpr int16_t AirSystemUnreadable = 201;     // Number: the air system's index
inline constexpr int16_t SpaceNotInAirSystem = 205;     // Number: the zone
inline constexpr int16_t ZoneWithoutSpace = 206;        // Number: the zone
inline constexpr int16_t TstatScheduleNotLinked = 208;  // not linked, or not in the schedule index
inline constexpr int16_t TstatScheduleNotFanType = 209;
// Spaces. The six internal loads, k = 1 to 6 (people, overhead lighting,
// task lighting, electrical equipment, miscellaneous sensible and latent):
// schedule not linked 302 + 2k, schedule not fractional 303 + 2k.
inline constexpr int16_t SpaceUnreadable = 301;  // Number: the space's index
inline constexpr int16_t FirstLoadScheduleNotLinked = 304;
inline constexpr int16_t WallNotLinked = 316;         // Trailing: the wall
inline constexpr int16_t WindowNotLinked = 317;       // Trailing: the wall
inline constexpr int16_t ShadeNotLinked = 318;
inline constexpr int16_t DoorNotLinked = 319;         // Trailing: the wall
inline constexpr int16_t RoofNotLinked = 320;         // Trailing: the roof
inline constexpr int16_t SkylightNotLinked = 321;     // Trailing: the roof
inline constexpr int16_t OpeningsExceedWall = 322;    // Trailing: the wall
inline constexpr int16_t SkylightsExceedRoof = 323;   // Trailing: the roof
}  // namespace rpterr

struct ErrorTextRule {
  int16_t number;
  TextMark mark;
};

// Every error number the checks report, with the mark its text must carry.
inline constexpr ErrorTextRule ErrorTextRules[] = {
    {rpterr::AirSystemUnreadable, TextMark::Number},
    {rpterr::SpaceNotInAirSystem, TextMark::Number},
    {rpterr::ZoneWithoutSpace, TextMark::Number},
    {rpterr::TstatScheduleNotLinked, TextMark::None},
    {rpterr::TstatScheduleNotFanType, TextMark::None},
    {rpterr::SpaceUnreadable, TextMark::Number},
    {304, TextMark::None},
    {305, TextMark::None},
    {306, TextMark::None},
    {307, TextMark::None},
    {308, TextMark::None},
    {309, TextMark::None},
    {310, TextMark::None},
    {311, TextMark::None},
    {312, TextMark::None},
    {313, TextMark::None},
    {314, TextMark::None},
    {315, TextMark::None},
    {rpterr::WallNotLinked, TextMark::Trailing},
    {rpterr::WindowNotLinked, TextMark::Trailing},
    {rpterr::ShadeNotLinked, TextMark::None},
    {rpterr::DoorNotLinked, TextMark::Trailing},
    {rpterr::RoofNotLinked, TextMark::Trailing},
    {rpterr::SkylightNotLinked, TextMark::Trailing},
    {rpterr::OpeningsExceedWall, TextMark::Trailing},
    {rpterr::SkylightsExceedRoof, TextMark::Trailing},
};

// The mark the text of `number` carries; None for a number not in the list.
constexpr TextMark MarkOf(int16_t number) {
  for (const ErrorTextRule& rule : ErrorTextRules)
    if (rule.number == number) return rule.mark;
  return TextMark::None;
}

}  // namespace QRD41SCM
