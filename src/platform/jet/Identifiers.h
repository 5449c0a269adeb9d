#pragma once
// Table and column names come from the files being read: they reach SQL only
// as quoted identifiers, never as raw text.

#include <string>

namespace jet {

// The name in double quotes, each double quote inside doubled.
inline std::string QuoteIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

}  // namespace jet
