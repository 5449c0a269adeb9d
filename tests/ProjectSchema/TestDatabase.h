#pragma once
// A bare SQLite connection for looking into the project databases from tests,
// below any library that reads them.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelkor::test {

class TestDatabase {
 public:
  using Row = std::vector<std::optional<std::string>>;  // std::nullopt for Null

  enum class Access { ReadWrite, ReadOnly };

  explicit TestDatabase(const std::filesystem::path& file = ":memory:", Access access = Access::ReadWrite) {
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      const std::string what = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw std::runtime_error("cannot open " + file.string() + ": " + what);
    }
  }
  ~TestDatabase() { sqlite3_close(db_); }
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  sqlite3* get() const { return db_; }

  // Runs statements; the SQLite result code (SQLITE_OK on success).
  int Execute(const std::string& sql) const { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

  std::vector<Row> Rows(const std::string& sql) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
      throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    std::vector<Row> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      Row& row = rows.emplace_back();
      for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = sqlite3_column_text(statement, column);
        row.push_back(text ? std::optional<std::string>(reinterpret_cast<const char*>(text)) : std::nullopt);
      }
    }
    sqlite3_finalize(statement);
    return rows;
  }

  // Every row of a query with each column as text, "NULL" for Null: rows that
  // compare whole in one expectation.
  std::vector<std::vector<std::string>> TextRows(const std::string& sql) const {
    std::vector<std::vector<std::string>> rows;
    for (const Row& row : Rows(sql)) {
      std::vector<std::string>& texts = rows.emplace_back();
      for (const auto& value : row) texts.push_back(value.value_or("NULL"));
    }
    return rows;
  }

  int64_t Count(const std::string& table) const {
    return std::stoll(*Rows("SELECT COUNT(*) FROM " + table).at(0).at(0));
  }

  // The names of the database's tables, in name order.
  std::vector<std::string> Tables() const {
    std::vector<std::string> names;
    for (const Row& row : Rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
      names.push_back(*row.at(0));
    return names;
  }

  std::vector<std::string> Columns(const std::string& table) const {
    std::vector<std::string> names;
    for (const Row& row : Rows("SELECT name FROM pragma_table_info('" + table + "')")) names.push_back(*row.at(0));
    return names;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace zelkor::test
