#pragma once
// Errors as the component libraries report them: a number and a description.
// Internal code throws vb::Error; every public procedure traps it at its
// boundary and turns it into its OnError event (see Trap.h).

#include <cstdint>
#include <exception>
#include <string>

namespace vb {

// Library-defined errors are numbered from this base upward.
inline constexpr int32_t vbObjectError = static_cast<int32_t>(0x80040000u);

// Run-time error numbers the libraries raise and test for.
namespace err {
inline constexpr int32_t InvalidProcedureCall = 5;
inline constexpr int32_t Overflow = 6;
inline constexpr int32_t OutOfMemory = 7;
inline constexpr int32_t SubscriptOutOfRange = 9;
inline constexpr int32_t DivisionByZero = 11;
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t BadFileNameOrNumber = 52;
inline constexpr int32_t FileNotFound = 53;
inline constexpr int32_t FileAlreadyOpen = 55;
inline constexpr int32_t InputPastEndOfFile = 62;
inline constexpr int32_t PathFileAccessError = 75;
inline constexpr int32_t PathNotFound = 76;
inline constexpr int32_t ObjectVariableNotSet = 91;
}  // namespace err

struct ErrorInfo {
  int32_t Number = 0;
  std::string Description;

  bool operator==(const ErrorInfo&) const = default;
};

// The standard description of a run-time error number ("Overflow",
// "File not found", ...); an empty text for numbers it does not know.
std::string DefaultDescription(int32_t number);

class Error : public std::exception {
 public:
  explicit Error(ErrorInfo info);
  Error(int32_t number, std::string description);
  explicit Error(int32_t number);  // with the standard description

  const ErrorInfo& Info() const noexcept { return info_; }
  int32_t Number() const noexcept { return info_.Number; }
  const char* what() const noexcept override { return info_.Description.c_str(); }

 private:
  ErrorInfo info_;
};

[[noreturn]] void Raise(int32_t number);
[[noreturn]] void Raise(int32_t number, std::string description);

// The error that the exception currently being handled stands for: a
// vb::Error keeps its own, std::bad_alloc is "Out of memory" and any other
// exception becomes "Invalid procedure call or argument" with its text.
// Call only inside a catch block.
ErrorInfo CurrentError();

}  // namespace vb
