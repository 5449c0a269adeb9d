/*
 * Lets SQLite run the language's text and conversion functions inside SQL texts. A table pairs
 * each name and argument count with a small function on Values, and registration hands that
 * function to SQLite as user data behind one shared callback. The callback turns SQLite's
 * arguments into Values, calls the function and converts the result back. An error raised on the
 * way is kept per thread, so that the code reporting the failed statement can collect it with its
 * own number and description.
 */
#include "dao/SqlFunctions.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dao/Errors.h"
#include "dao/Value.h"
#include "vb/Convert.h"

namespace dao::detail {

namespace {

// SQLite calls back on the thread that steps the statement, so a thread-local slot keeps the
// errors of statements on different threads apart.
thread_local std::optional<vb::ErrorInfo> pendingError;

Value ArgumentValue(sqlite3_value* argument) {
  switch (sqlite3_value_type(argument)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return Value(sqlite3_value_int64(argument));
    case SQLITE_FLOAT: return Value(sqlite3_value_double(argument));
    // Blobs come here too and are read as text. sqlite3_value_text runs before
    // sqlite3_value_bytes, so that the size is that of the UTF-8 form.
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argument));
      return Value(std::string(text ? text : "", static_cast<size_t>(sqlite3_value_bytes(argument))));
    }
  }
}

void SetResult(sqlite3_context* context, const Value& result) {
  switch (result.Type()) {
    case ValueType::Null: sqlite3_result_null(context); break;
    case ValueType::Boolean: sqlite3_result_int(context, result.AsBool() ? 1 : 0); break;
    case ValueType::Integer: sqlite3_result_int64(context, result.AsInt64()); break;
    case ValueType::Double: sqlite3_result_double(context, result.AsDouble()); break;
    case ValueType::Text: {
      const std::string text = result.AsString();
      // The local string ends with this block, so SQLITE_TRANSIENT makes SQLite take its own copy.
      sqlite3_result_text(context, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case ValueType::Bytes: {
      const Bytes& bytes = result.AsBytes();
      sqlite3_result_blob64(context, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
      break;
    }
  }
}

// Texts are counted in characters, not UTF-8 bytes: the byte offset of
// character `index` (0-based), or the text's size when it has fewer.
size_t ByteOffset(std::string_view text, int64_t index) {
  // In "éa" index 1 gives offset 2, because the continuation byte of é is passed together with its
  // lead byte; index 5 stops at 3, the size.
  size_t offset = 0;
  for (; offset < text.size() && index > 0; --index) {
    ++offset;
    while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) ++offset;
  }
  return offset;
}

int64_t CharacterCount(std::string_view text) {
  return std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// A length or position argument: a whole number, rounded as the language does.
int64_t CountArgument(const Value& value, int64_t lowest) {
  const int64_t count = value.AsLong();
  if (count < lowest) vb::Raise(vb::err::InvalidProcedureCall);
  return count;
}

// `start` counts from 1. A start beyond the end makes `from` the text's size, which substr
// accepts, so the result is empty.
std::string Mid(std::string_view text, int64_t start, int64_t length) {
  const size_t from = ByteOffset(text, start - 1);
  return std::string(text.substr(from, ByteOffset(text.substr(from), length)));
}

// Each function receives its arguments as Values; string functions give Null
// for a Null text, as the language's Variant functions do.
using Function = Value (*)(const std::vector<Value>& args);

// SQLite chooses by name and argument count, so Mid needs a row for each arity. CInt, CLng and Val
// do not test for Null; there the conversion of the Value raises the error.
const struct {
  const char* name;
  int arity;
  Function function;
} kFunctions[] = {
    {"Mid", 2, [](const auto& a) { return a[0].IsNull() ? Value() : Value(Mid(a[0].AsString(), CountArgument(a[1], 1), INT64_MAX)); }},
    {"Mid", 3, [](const auto& a) {
       return a[0].IsNull() ? Value() : Value(Mid(a[0].AsString(), CountArgument(a[1], 1), CountArgument(a[2], 0)));
     }},
    {"JetLeft", 2, [](const auto& a) { return a[0].IsNull() ? Value() : Value(Mid(a[0].AsString(), 1, CountArgument(a[1], 0))); }},
    {"JetRight", 2, [](const auto& a) {
       if (a[0].IsNull()) return Value();
       const std::string text = a[0].AsString();
       const int64_t count = CountArgument(a[1], 0);
       // For "abcde" and 2 the start is 5 - 2 + 1 = 4, giving "de"; for 9 it would be -3, and the
       // lower bound of 1 gives the whole text.
       return Value(Mid(text, std::max<int64_t>(1, CharacterCount(text) - count + 1), count));
     }},
    {"Len", 1, [](const auto& a) { return a[0].IsNull() ? Value() : Value(CharacterCount(a[0].AsString())); }},
    {"UCase", 1, [](const auto& a) {
       if (a[0].IsNull()) return Value();
       std::string text = a[0].AsString();
       for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
       return Value(text);
     }},
    {"LCase", 1, [](const auto& a) {
       if (a[0].IsNull()) return Value();
       std::string text = a[0].AsString();
       for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
       return Value(text);
     }},
    {"Trim", 1, [](const auto& a) { return a[0].IsNull() ? Value() : Value(vb::Trim(a[0].AsString())); }},
    {"CInt", 1, [](const auto& a) { return Value(a[0].AsInteger()); }},
    {"CLng", 1, [](const auto& a) { return Value(a[0].AsLong()); }},
    {"Val", 1, [](const auto& a) { return Value(vb::Val(a[0].AsString())); }},
};

// No exception may pass through SQLite's C code, so the conversions and the function all run
// inside the try.
void Call(sqlite3_context* context, int count, sqlite3_value** arguments) {
  const auto function = reinterpret_cast<Function>(sqlite3_user_data(context));
  try {
    std::vector<Value> args;
    args.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) args.push_back(ArgumentValue(arguments[i]));
    SetResult(context, function(args));
  } catch (...) {
    pendingError = vb::CurrentError();
    sqlite3_result_error(context, pendingError->Description.c_str(), -1);
  }
}

}  // namespace

void RegisterJetFunctions(sqlite3* db) {
  // The user data is a plain function pointer, so no destructor is given. SQLITE_DETERMINISTIC
  // promises equal results for equal arguments; a function that reads the clock or other state
  // must not join this table.
  for (const auto& f : kFunctions)
    sqlite3_create_function_v2(db, f.name, f.arity, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                               reinterpret_cast<void*>(f.function), Call, nullptr, nullptr, nullptr);
}

std::optional<vb::ErrorInfo> TakeFunctionError() { return std::exchange(pendingError, std::nullopt); }

}  // namespace dao::detail
