#pragma once
// Internal: owners of SQLite statements, and the translation of SQLite
// failures into the layer's errors. Not part of the public interface.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

class StatementCache;
// What a recordset made of a statement's columns (Recordset.cpp).
struct DescribedColumns;

class Statement {
 public:
  Statement() = default;
  // Prepares the first statement of `sql`; a text holding only blanks or
  // comments gives an empty statement. `rest` receives what follows it.
  Statement(sqlite3* db, std::string_view sql, SqlKind kind = SqlKind::Query, std::string_view* rest = nullptr);
  // The same, taken from `cache` when a statement of that text is idle there
  // (reset, with no values bound), and given back to it, not finalized, when
  // this one goes: a text run again is not parsed again.
  Statement(const std::shared_ptr<StatementCache>& cache, std::string_view sql, SqlKind kind = SqlKind::Query,
            std::string_view* rest = nullptr);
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

  // What a recordset made of the statement's columns, kept with the prepared
  // statement (in the cache too) for the next recordset that runs its text:
  // working them out asks SQLite about every column of every recordset.
  const std::shared_ptr<const DescribedColumns>& Described() const { return described_; }
  void SetDescribed(std::shared_ptr<const DescribedColumns> described) { described_ = std::move(described); }
  // How many times SQLite has prepared it again since it was first prepared
  // (after the schema changed): columns described before then may be others.
  int Reprepared() const { return sqlite3_stmt_status(stmt_, SQLITE_STMTSTATUS_REPREPARE, 0); }

 private:
  void Release() noexcept;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  SqlKind kind_ = SqlKind::Query;
  std::weak_ptr<StatementCache> home_;  // where it goes back to; none: finalized
  std::string text_;                    // the text it was taken for
  std::size_t tail_ = 0;                // where the text's next statement starts
  std::shared_ptr<const DescribedColumns> described_;
};

// The idle prepared statements of one connection, by the text they were
// prepared from; the least recently used go once there are more than a few
// hundred (texts that carry numbers, built afresh each time, never come back).
class StatementCache {
 public:
  explicit StatementCache(sqlite3* db) : db_(db) {}
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;
  ~StatementCache();

  sqlite3* Db() const { return db_; }

 private:
  friend class Statement;
  struct Idle {
    std::string text;
    sqlite3_stmt* stmt;
    std::size_t tail;
    uint64_t used;
    std::shared_ptr<const DescribedColumns> described;
  };
  // The idle statement of `text`, taken out of the cache; null when none.
  sqlite3_stmt* Take(std::string_view text, std::size_t& tail, std::shared_ptr<const DescribedColumns>& described);
  void Give(std::string text, sqlite3_stmt* stmt, std::size_t tail,
            std::shared_ptr<const DescribedColumns> described) noexcept;

  sqlite3* db_;
  std::vector<Idle> idle_;
  uint64_t clock_ = 0;
};

}  // namespace dao::detail
