#pragma once
// Helpers shared by the air system record tests.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "VTMSystemObj10/InputRecords.h"
#include "vb/Record.h"
#include "vb/Trap.h"

namespace VTMSystemObj10::test {

// The record a class holds (the coil record names its copy Struct).
template <class C>
auto RecordOf(const C& object) { return object.GetStruct(); }
inline auto RecordOf(const CCCoilData& coil) { return coil.Struct(); }

template <class C>
std::vector<uint8_t> PackedRecord(const C& object) { return vb::Pack(RecordOf(object)); }

// The little-endian bytes of a value as records store it.
template <class T>
std::vector<uint8_t> BytesOf(T value) {
  std::vector<uint8_t> bytes(sizeof(T));
  std::memcpy(bytes.data(), &value, sizeof(T));
  return bytes;
}

struct ReportedError {
  vb::ErrorInfo error;
  std::string library, cls, procedure;
};

// Collects the OnError events of one object.
class ErrorLog {
 public:
  explicit ErrorLog(vb::ErrorEvent& onError)
      : connection_(onError.Connect([this](const vb::ErrorInfo& e, std::string_view lib, std::string_view cls,
                                           std::string_view proc) {
          errors.push_back({e, std::string(lib), std::string(cls), std::string(proc)});
        })) {}

  std::vector<ReportedError> errors;

 private:
  vb::Connection connection_;
};

}  // namespace VTMSystemObj10::test
