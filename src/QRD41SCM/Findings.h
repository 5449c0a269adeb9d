#pragma once
// The input errors found on one air system or space while a check examines
// it: each goes into the error collection at once, and the count is added to
// the run's total only when the examination completes.

#include <cstdint>
#include <optional>
#include <utility>

#include "QRD41SCM/CSimCtlError.h"

namespace QRD41SCM {

class Findings {
 public:
  Findings(CSimCtlError& errors, ErrorObject about) : errors_(errors), about_(std::move(about)) {}

  // Error nErrNo, its text's mark filled with `number` when given.
  void Add(int16_t nErrNo, std::optional<int32_t> number = std::nullopt) {
    ++count_;
    errors_.InsertError(nErrNo, about_, number);
  }
  int32_t Count() const { return count_; }

 private:
  CSimCtlError& errors_;
  ErrorObject about_;
  int32_t count_ = 0;
};

}  // namespace QRD41SCM
