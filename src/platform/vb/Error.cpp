/*
 * Turns error numbers into thrown Error objects and any caught exception back into a number with a
 * description. Raise throws through the constructors, and the one taking only a number fills its
 * text from DefaultDescription, so a number absent from that switch carries an empty description.
 * CurrentError goes the other way at a catch site.
 */
#include "vb/Error.h"

#include <new>

namespace vb {

std::string DefaultDescription(int32_t number) {
  switch (number) {
    case err::InvalidProcedureCall: return "Invalid procedure call or argument";
    case err::Overflow: return "Overflow";
    case err::OutOfMemory: return "Out of memory";
    case err::SubscriptOutOfRange: return "Subscript out of range";
    case err::DivisionByZero: return "Division by zero";
    case err::TypeMismatch: return "Type mismatch";
    case err::BadFileNameOrNumber: return "Bad file name or number";
    case err::FileNotFound: return "File not found";
    case err::FileAlreadyOpen: return "File already open";
    case err::InputPastEndOfFile: return "Input past end of file";
    case err::PathFileAccessError: return "Path/File access error";
    case err::PathNotFound: return "Path not found";
    case err::ObjectVariableNotSet: return "Object variable or With block variable not set";
    default: return {};
  }
}

Error::Error(ErrorInfo info) : info_(std::move(info)) {}
Error::Error(int32_t number, std::string description) : info_{number, std::move(description)} {}
Error::Error(int32_t number) : info_{number, DefaultDescription(number)} {}

void Raise(int32_t number) { throw Error(number); }
void Raise(int32_t number, std::string description) { throw Error(number, std::move(description)); }

ErrorInfo CurrentError() {
  try {
    // Rethrows the exception being handled so that the clauses below can sort it by type; with
    // none being handled, this ends in std::terminate. Error and std::bad_alloc derive from
    // std::exception, so their clauses must stay ahead of it.
    throw;
  } catch (const Error& e) {
    return e.Info();
  } catch (const std::bad_alloc&) {
    return {err::OutOfMemory, DefaultDescription(err::OutOfMemory)};
  } catch (const std::exception& e) {
    return {err::InvalidProcedureCall, e.what()};
  } catch (...) {
    return {err::InvalidProcedureCall, DefaultDescription(err::InvalidProcedureCall)};
  }
}

}  // namespace vb
