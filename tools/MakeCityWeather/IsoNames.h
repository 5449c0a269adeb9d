#pragma once
// Country and subdivision names from Debian's iso-codes package, by code.

#include <filesystem>
#include <map>
#include <string>

namespace zelkor::tools {

struct IsoNames {
  std::map<std::string, std::string> countries;        // by alpha-3 code, e.g. "USA"
  std::map<std::string, std::string> alpha2;           // alpha-2 code by alpha-3 code
  std::map<std::string, std::string> subdivisions;     // by full code, e.g. "US-IL"
};

// Reads iso_3166-1.json and iso_3166-2.json from `folder`. A country's
// common name is preferred where the package gives one ("Bolivia", not
// "Bolivia, Plurinational State of").
IsoNames ReadIsoNames(const std::filesystem::path& folder);

}  // namespace zelkor::tools
