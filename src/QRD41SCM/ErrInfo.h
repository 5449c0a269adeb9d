#pragma once
// What a report input check run hands back to its caller: a result code and,
// when the input did not pass, one ErrInfo per input error found.

#include <cstdint>
#include <string>

namespace QRD41SCM {

// Run answers only SC_OK and SC_SYSERROR; the other two are for callers.
enum SimCtrlResult : int32_t {
  SC_OK = 0,
  SC_SYSERROR = 1,
  SC_DATA_ERROR = 2,
  SC_OUPUT_TOO_LONG = 3,
};

struct ErrInfo {
  std::string Type;         // the object type word: "Air System", "Space"
  std::string Name;         // the object's name
  int16_t Errno = 0;        // the error number
  std::string Description;  // the error text, completed by the check

  bool operator==(const ErrInfo&) const = default;
};

}  // namespace QRD41SCM
