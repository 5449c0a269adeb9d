#pragma once
// The error path of a design load run, one for the facade and one for each
// stage: a fault is trapped, marks the run failed and is reported through the
// owner's OnError under its own class and the procedure's name; the caller
// then goes on to its next step or error test.
//
// A run reports its first failure only. What fails after it follows from it
// (one damaged value fails every hour that reads it, and every step after
// that reads their results), and would bury the one failure that says what
// is wrong under thousands more.

#include <string_view>
#include <utility>

#include "vb/Error.h"
#include "vb/Trap.h"

namespace VTMDesignLoadObj11 {

class RunErrors {
 public:
  explicit RunErrors(const vb::ErrorSource& source) : source_(source) {}
  RunErrors(const RunErrors&) = delete;
  RunErrors& operator=(const RunErrors&) = delete;

  // Runs body; a fault marks the run failed, is reported under `procedure`
  // and gives `failure`.
  template <class R, class Body>
  R Guard(std::string_view procedure, R failure, Body&& body) {
    try {
      return std::forward<Body>(body)();
    } catch (...) {
      Report(vb::CurrentError(), procedure);
      return failure;
    }
  }
  // For procedures without a result: true when the body completed.
  template <class Body>
  bool Guard(std::string_view procedure, Body&& body) {
    return Guard(procedure, false, [&] {
      std::forward<Body>(body)();
      return true;
    });
  }

  // Reports `error` under `procedure`, unless the run failed before, and
  // marks the run failed.
  void Report(const vb::ErrorInfo& error, std::string_view procedure) {
    Pass(error, source_.library, source_.cls, procedure);
  }
  // Passes an error of an object the owner holds (a result record, a stage)
  // on as the owner's own, names unchanged, unless the run failed before, and
  // marks the run failed.
  void Pass(const vb::ErrorInfo& error, std::string_view library, std::string_view className,
            std::string_view procedure) {
    if (failed_) return;
    failed_ = true;
    if (source_.event) source_.event->Raise(error, library, className, procedure);
  }
  [[nodiscard]] vb::Connection Relay(vb::ErrorEvent& from) {
    return from.Connect([this](const vb::ErrorInfo& e, std::string_view lib, std::string_view cls,
                               std::string_view proc) { Pass(e, lib, cls, proc); });
  }

  // A failure already reported (or a cancel) ends the run at its next test.
  void MarkFailed() { failed_ = true; }
  bool Failed() const { return failed_; }
  // A new run (or a read or write of the results) starts clean.
  void Clear() { failed_ = false; }

  const vb::ErrorSource& Source() const { return source_; }

 private:
  vb::ErrorSource source_;
  bool failed_ = false;
};

}  // namespace VTMDesignLoadObj11
