#pragma once
// The boundary of every public library procedure: run the body, and when an
// error escapes it, raise the owner's OnError event with the library, class
// and procedure names and return the procedure's failure value instead.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "vb/Error.h"
#include "vb/Event.h"

namespace vb {

// OnError(error, library name, class name, procedure name)
using ErrorEvent = Event<const ErrorInfo&, std::string_view, std::string_view, std::string_view>;

// The name of the procedure an error is reported under: a plain one
// ("Load()"), or a property's name and " [PropertyGet]" or " [PropertyLet]",
// joined only when an error is reported: properties are read and set in
// every loop of a calculation and nearly never fail. The texts it is made
// from must outlive it (it lives for the call it is passed to).
class ProcedureName {
 public:
  ProcedureName(const char* name) : name_(name) {}
  ProcedureName(std::string_view name) : name_(name) {}
  ProcedureName(const std::string& name) : name_(name) {}
  ProcedureName(std::string_view name, std::string_view kind) : name_(name), kind_(kind) {}

  std::string Text() const { return std::string(name_).append(kind_); }

 private:
  std::string_view name_;
  std::string_view kind_;
};

// Where an object's errors come from: its event and its two names.
struct ErrorSource {
  const ErrorEvent* event;
  std::string_view library;
  std::string_view cls;

  void Report(const ErrorInfo& error, std::string_view procedure) const {
    if (event) event->Raise(error, library, cls, procedure);
  }
};

// Runs body(); on an error reports it and returns `failure`.
template <class R, class Body>
R Trap(const ErrorSource& source, ProcedureName procedure, R failure, Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    source.Report(CurrentError(), procedure.Text());
    return failure;
  }
}

// For procedures without a result. Answers whether the body completed.
template <class Body>
bool TrapVoid(const ErrorSource& source, ProcedureName procedure, Body&& body) {
  try {
    std::forward<Body>(body)();
    return true;
  } catch (...) {
    source.Report(CurrentError(), procedure.Text());
    return false;
  }
}

// Relays another object's OnError as the owner's own, arguments unchanged.
inline Connection Relay(ErrorEvent& from, const ErrorEvent& to) {
  return from.Connect([&to](const ErrorInfo& e, std::string_view lib, std::string_view cls, std::string_view proc) {
    to.Raise(e, lib, cls, proc);
  });
}

// Runs `procedure`, a trapped procedure of an object that reports its errors
// through `event`, and when it reports one raises that error itself: a
// caller that cannot go on without the result fails with what the object
// said went wrong (the first error, if it reports more), never with a generic
// error of its own in its place. Otherwise answers the procedure's result.
template <class Procedure>
auto RaiseWhatFailed(ErrorEvent& event, Procedure&& procedure) {
  std::optional<ErrorInfo> failed;
  const Connection watch = event.Connect([&failed](const ErrorInfo& error, auto, auto, auto) {
    if (!failed) failed = error;
  });
  auto result = std::forward<Procedure>(procedure)();
  if (failed) throw Error(*failed);
  return result;
}

// Procedure names as the events give them.
inline ProcedureName PropertyGet(std::string_view name) { return {name, " [PropertyGet]"}; }
inline ProcedureName PropertyLet(std::string_view name) { return {name, " [PropertyLet]"}; }

}  // namespace vb
