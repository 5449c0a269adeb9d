#pragma once
// How equipment tag names are made from air system and zone names, and how a
// name that is already taken becomes the next free one. Names are compared
// exactly, with case: AHU-1 and ahu-1 are different tags.

#include <functional>
#include <string>
#include <string_view>

namespace QRD41TAG2 {

// Longest name that a number is appended to ("Name(12)").
inline constexpr std::size_t kMaxNumberedNameLength = 50;

// Says whether a tag of that exact name already exists.
using NameTaken = std::function<bool(const std::string&)>;

// The name trimmed, with every character the tag server cannot hold in a
// name replaced by "_" in place (the length does not change).
std::string CleanName(std::string_view name);

// A name no tag has: the base numbered "(1)", or its number raised when it
// already ends in "(n)", the base cut so the whole stays within 50
// characters. A blank name raises kErrNoTagName.
std::string GetAutoNewTagName(const NameTaken& taken, const std::string& name);

// The name itself when it is free, else the next free numbered name.
std::string CheckDuplicateTagNames(const NameTaken& taken, const std::string& name);

// The name of a zone's tag: system, "-", zone and the suffix ("-FCU" or
// empty). Over 50 characters the system part is shortened, never the zone's.
std::string ZoneTagName(const std::string& systemName, const std::string& zoneName, std::string_view suffix = {});

}  // namespace QRD41TAG2
