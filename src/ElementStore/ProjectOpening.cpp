#include "ElementStore/ProjectOpening.h"

#include <algorithm>

#include "ElementStore/SaveJournal.h"
#include "ProjectSchema/ProjectFiles.h"
#include "dao/DBEngine.h"
#include "dao/Recordset.h"
#include "vb/BinaryFile.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/PendingFile.h"

namespace ElementStore {

namespace fs = std::filesystem;

namespace {

// The tables the schema creates, by name.
std::vector<std::string> SchemaTables(ProjectSchema::ProjectDatabase which) {
  std::vector<std::string> tables;
  const std::string_view sql = ProjectSchema::SchemaSql(which);
  constexpr std::string_view kCreate = "CREATE TABLE ";
  for (size_t at = sql.find(kCreate); at != std::string_view::npos; at = sql.find(kCreate, at + 1)) {
    const size_t start = at + kCreate.size();
    const size_t end = sql.find_first_of(" (", start);
    tables.emplace_back(sql.substr(start, end - start));
  }
  return tables;
}

// The index tables whose names the program shows, with the word a message
// calls their rows by.
constexpr std::pair<std::string_view, std::string_view> kNamedRows[] = {{"AirSystemIndex", "air system"},
                                                                        {"SpaceIndex", "zone"},
                                                                        {"WallIndex", "wall"},
                                                                        {"RoofIndex", "roof"},
                                                                        {"WindowIndex", "window"},
                                                                        {"DoorIndex", "door"},
                                                                        {"ShadeIndex", "external shade"},
                                                                        {"ScheduleIndex", "schedule"}};

// Rows no program writes: an element without a name (every save names it),
// and an air system's zone whose space has no row (deleting a space deletes
// its links, and a space keeps its index). Each reader of these rows would
// fail on it in its own words; the project is refused once, naming the row.
std::optional<std::string> DamagedRow(dao::Database& db) {
  for (const auto& [table, word] : kNamedRows) {
    dao::Recordset row =
        db.OpenRecordset("SELECT nIndex FROM " + std::string(table) + " WHERE szName IS NULL ORDER BY nIndex LIMIT 1");
    if (!row.Eof())
      return "the " + std::string(word) + " " + std::to_string(row.Fields(0).AsLong()) + " of " + std::string(table) +
             " has no name (its szName is NULL)";
  }
  dao::Recordset link = db.OpenRecordset(
      "SELECT System_ID, Space_ID FROM System_Space_Links WHERE Space_ID NOT IN (SELECT nIndex FROM SpaceIndex) "
      "ORDER BY System_ID, Space_ID LIMIT 1");
  if (!link.Eof())
    return "the air system " + std::to_string(link.Fields(0).AsLong()) + " serves the zone " +
           std::to_string(link.Fields(1).AsLong()) +
           " of System_Space_Links (its Space_ID), which SpaceIndex does not hold";
  return std::nullopt;
}

std::optional<std::string> Damage(const fs::path& file, ProjectSchema::ProjectDatabase which) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(file, ec))) {
    return fs::exists(fs::symlink_status(file, ec)) ? "it is not a plain file" : "the file is missing";
  }
  try {
    // Read only: a check leaves the file's bytes as they were.
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(file, false, true);
    dao::Recordset check = db.OpenRecordset("PRAGMA quick_check");
    if (check.Eof() || check.Fields(0).AsString() != "ok")
      return "the database is damaged (" + (check.Eof() ? std::string("no answer") : check.Fields(0).AsString()) + ")";
    check.Close();
    std::vector<std::string> present;
    for (dao::Recordset rows = db.OpenRecordset("SELECT name FROM sqlite_master WHERE type = 'table'"); !rows.Eof();
         rows.MoveNext())
      present.push_back(rows.Fields(0).AsString());
    for (const std::string& table : SchemaTables(which)) {
      const bool found =
          std::ranges::any_of(present, [&](const std::string& name) { return vb::EqualsNoCase(name, table); });
      if (!found && table != "SaveJournal") return "the table " + table + " is missing";
    }
    if (which == ProjectSchema::ProjectDatabase::Index) return DamagedRow(db);
  } catch (const vb::Error& e) {
    return "the database cannot be read (" + std::string(e.what()) + ")";
  }
  return std::nullopt;
}

bool JournalHasEntries(const fs::path& indexDatabase) {
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(indexDatabase, false, true);
  dao::Recordset table = db.OpenRecordset("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'SaveJournal'");
  if (table.Eof()) return false;
  table.Close();
  return !db.OpenRecordset("SELECT 1 FROM SaveJournal LIMIT 1").Eof();
}

// What writes stopped before their end left beside their files (a results
// file torn by a kill during a calculation): once the journal is finished,
// no entry names them, and they are no files of the project. Removed before
// anything reads, saves or packs the project, so that they never travel
// with it.
void RemoveUnfinishedWrites(const fs::path& folder) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (vb::IsPendingFileName(entry.path()) && !fs::is_directory(entry.symlink_status(ec)))
      fs::remove(entry.path(), ec);
  }
}

}  // namespace

std::optional<DatabaseDamage> CheckDatabase(const fs::path& file, ProjectSchema::ProjectDatabase which) {
  if (std::optional<std::string> reason = Damage(file, which)) return DatabaseDamage{file, *reason};
  return std::nullopt;
}

std::optional<std::string> MissingIndexRow(dao::Database& db, std::string_view table, int32_t index,
                                           std::string_view user) {
  const std::string column = "nIndex";
  if (!db.OpenRecordset("SELECT " + column + " FROM " + std::string(table) + " WHERE " + column + " = ?", {index})
           .Eof())
    return std::nullopt;
  const std::string value = std::to_string(index);
  return "The project's index database " + fs::path(db.Name()).filename().string() +
         " is damaged: " + std::string(user) + " " + value + ", which has no row in its table " + std::string(table) +
         " (no row's " + column + " is " + value + "). Restore the project from a copy.";
}

void RequireIndexRow(dao::Database& db, std::string_view table, int32_t index, std::string_view user) {
  if (std::optional<std::string> missing = MissingIndexRow(db, table, index, user))
    vb::Raise(vb::err::SubscriptOutOfRange, *missing);
}

PreparedProject PrepareProject(const fs::path& folder, std::string_view programCode) {
  const auto file = [&](std::string_view suffix) {
    return vb::ResolveCase(folder / (std::string(programCode) + std::string(suffix)));
  };
  PreparedProject prepared;
  prepared.damage = CheckDatabase(file(ProjectSchema::IndexDatabaseSuffix), ProjectSchema::ProjectDatabase::Index);
  if (!prepared.damage)
    prepared.damage = CheckDatabase(file(ProjectSchema::TreeDatabaseSuffix), ProjectSchema::ProjectDatabase::Tree);
  if (prepared.damage) return prepared;
  // Only a journal with entries is written to; a project without any is
  // left byte for byte as it came.
  if (JournalHasEntries(file(ProjectSchema::IndexDatabaseSuffix))) {
    dao::Database index = dao::DBEngine::Instance().OpenDatabase(file(ProjectSchema::IndexDatabaseSuffix));
    prepared.setAside = FinishSaves(index);
  }
  RemoveUnfinishedWrites(folder);
  return prepared;
}

}  // namespace ElementStore
