/*
 * Builds the names of project files and creates the project tables from the schema text. A single
 * table's statement is cut out of the same text that creates the whole database, so the two cannot
 * drift apart. Creation runs inside a savepoint, and a failure undoes it before the error goes on
 * to the caller.
 */
#include <ProjectSchema/ProjectFiles.h>
#include <ProjectSchema/Schema.h>
#include <sqlite3.h>
#include <vb/Convert.h>
#include <vb/Error.h>

#include <string>

namespace ProjectSchema {

std::string ProjectFileName(std::string_view suffix) {
  std::string name(ProgramCode);
  name += suffix;
  return name;
}

std::string SystemFileName(std::string_view prefix, int16_t index) {
  if (prefix.empty()) return {};
  std::string digits = vb::Hex(index);
  // Pads a single digit only: 5 becomes "05", while 300 stays "12C".
  if (digits.size() == 1) digits.insert(0, 1, '0');
  return std::string(prefix) + digits + ".DAT";
}

namespace {

// Runs `sql`; a failure raises an error with SQLite's description of it.
void Execute(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return;
  std::string description = "Cannot create the project tables: ";
  description += message ? message : sqlite3_errmsg(db);
  // The text was copied into the description above, so SQLite's buffer can go before the raise
  // leaves the function.
  sqlite3_free(message);
  vb::Raise(vb::err::InvalidProcedureCall, description);
}

}  // namespace

std::string_view TableSql(ProjectDatabase which, std::string_view table) {
  const std::string_view sql = SchemaSql(which);
  // The trailing " (" stops a name from matching a longer one that begins with it.
  const std::string opening = "CREATE TABLE " + std::string(table) + " (";
  const std::size_t start = sql.find(opening);
  if (start == std::string_view::npos) return {};
  // The first semicolon ends the statement, so one inside a literal or comment of the table would
  // cut it short.
  const std::size_t end = sql.find(';', start);
  return sql.substr(start, end == std::string_view::npos ? std::string_view::npos : end + 1 - start);
}

void ApplySchema(sqlite3* db, ProjectDatabase which) {
  if (db == nullptr) vb::Raise(vb::err::ObjectVariableNotSet);
  // A savepoint rather than BEGIN, so that it also nests in a caller's transaction.
  Execute(db, "SAVEPOINT apply_schema");
  try {
    Execute(db, std::string(SchemaSql(which)));
  } catch (const vb::Error&) {
    // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes it.
    sqlite3_exec(db, "ROLLBACK TO apply_schema; RELEASE apply_schema", nullptr, nullptr, nullptr);
    throw;
  }
  Execute(db, "RELEASE apply_schema");
}

}  // namespace ProjectSchema
