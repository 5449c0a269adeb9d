#pragma once
// Internal: owners of SQLite statements, and the translation of SQLite
// failures into the layer's errors. Not part of the public interface.

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "dao/Value.h"

namespace dao::detail {

// What a statement text is, for the wording and number of its errors.
enum class SqlKind { Query, Criteria };

// Raises the vb::Error that stands for an SQLite failure `rc` on `db`.
[[noreturn]] void RaiseEngineError(sqlite3* db, int rc, std::string_view sql, SqlKind kind = SqlKind::Query);

// Raises Too few parameters (3061) or Invalid argument (3001) unless exactly
// `expected` values were given.
void CheckParameterCount(int expected, size_t given);

std::string QuoteIdentifier(std::string_view name);

class Statement {
 public:
  Statement() = default;
  // Prepares the first statement of `sql`; a text holding only blanks or
  // comments gives an empty statement. `rest` receives what follows it.
  Statement(sqlite3* db, std::string_view sql, SqlKind kind = SqlKind::Query, std::string_view* rest = nullptr);
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  int ParameterCount() const { return sqlite3_bind_parameter_count(stmt_); }
  int ColumnCount() const { return sqlite3_column_count(stmt_); }

  void Bind(int index, const Value& value);
  // Binds values[i] to parameter first + i.
  void BindAll(const Params& values, int first = 1);
  // Steps once: true when a row is ready, false when the statement is done.
  bool Step();
  // Column `i` of the current row; `boolean` reads a number as True/False.
  Value Column(int i, bool boolean = false) const;
  // Ready for another run; the parameters keep their values.
  void Reset();

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  SqlKind kind_ = SqlKind::Query;
};

}  // namespace dao::detail
