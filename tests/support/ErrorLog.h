/*
 * Subscribes to an error event on construction and appends each report to a list in order of
 * arrival, copying the string views into strings so that entries stay valid after the call.
 */
#pragma once
// Records what an object's OnError event reports.

#include <string>
#include <string_view>
#include <vector>

#include "vb/Trap.h"

namespace zelkor::test {

struct ReportedError {
  vb::ErrorInfo error;
  std::string library, cls, procedure;
};

class ErrorLog {
 public:
  explicit ErrorLog(vb::ErrorEvent& event)
      : connection_(event.Connect([this](const vb::ErrorInfo& e, std::string_view lib, std::string_view cls,
                                         std::string_view proc) {
          entries.push_back({e, std::string(lib), std::string(cls), std::string(proc)});
        })) {}

  bool empty() const { return entries.empty(); }
  // Needs at least one entry: back() on an empty vector is undefined.
  const ReportedError& last() const { return entries.back(); }

  std::vector<ReportedError> entries;

 private:
  vb::Connection connection_;
};

}  // namespace zelkor::test
