#include "dao/DBEngine.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "dao/Connection.h"
#include "dao/DatabaseState.h"
#include "dao/Sqlite.h"
#include "vb/BinaryFile.h"
#include "vb/Error.h"

namespace dao {

namespace {

std::string LevelName(int level) { return "zelkor_level_" + std::to_string(level); }

// The canonical path of an existing database file, found without regard to
// case; the errors of a missing file, a folder or an empty file otherwise.
std::filesystem::path ExistingDatabaseFile(const std::filesystem::path& path) {
  const std::filesystem::path file = vb::ResolveCase(path);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec))
    vb::Raise(err::CouldNotFindFile, "Could not find file '" + path.string() + "'.");
  if (std::filesystem::is_directory(file, ec)) vb::Raise(err::InvalidPath, "'" + path.string() + "' is not a valid path.");
  // SQLite would take an empty file for a new database; here it is a
  // database file that lost its content.
  if (std::filesystem::file_size(file, ec) == 0)
    vb::Raise(err::UnrecognizedFormat, "Unrecognized database format '" + path.string() + "'.");
  return std::filesystem::canonical(file);
}

// The folder a new file goes into, which must exist.
std::filesystem::path ExistingFolderOf(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    vb::Raise(err::InvalidPath, "'" + folder.string() + "' is not a valid path.");
  return folder;
}

void RequireAbsent(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) vb::Raise(err::DatabaseExists, "Database '" + path.string() + "' already exists.");
}

[[noreturn]] void RaiseInUse(const std::filesystem::path& path) {
  vb::Raise(err::FileInUse, "Could not use '" + path.string() + "'; file already in use.");
}

// Undoes the changes of one transaction level and ends it. When the engine
// has already ended the whole transaction (after a disk failure, say),
// there is nothing left to undo.
void DiscardLevel(detail::Connection& connection, int level) {
  if (sqlite3_get_autocommit(connection.Handle())) return;
  connection.Exec("ROLLBACK TO " + LevelName(level) + "; RELEASE " + LevelName(level));
}

// Ends one transaction level keeping its changes (in the level around it,
// or in the file for the outermost). A level that cannot be kept is undone,
// not left open; one the engine has already undone is reported.
void KeepLevel(detail::Connection& connection, int level) {
  if (sqlite3_get_autocommit(connection.Handle()))
    vb::Raise(err::EngineError, "The changes to '" + connection.File().string() +
                                    "' were undone by the database engine after an earlier failure.");
  try {
    connection.Exec("RELEASE " + LevelName(level));
  } catch (...) {
    DiscardLevel(connection, level);
    throw;
  }
}

// Builds the content of `damaged` anew in the empty database of `fresh`:
// the tables, their rows read from the tables themselves (never through an
// index, which may be what is damaged), then the indexes, views and triggers
// built on the copied rows. A table whose rows cannot be read fails it.
void CopyReadableContent(const std::filesystem::path& damaged, detail::Connection& fresh) {
  detail::Statement attach(fresh.Handle(), "ATTACH ?1 AS damaged");
  attach.Bind(1, Value(damaged.string()));
  attach.Step();
  const auto schema = [&](std::string_view types) {
    std::vector<std::pair<std::string, std::string>> objects;  // name, sql
    detail::Statement list(fresh.Handle(), "SELECT name, sql FROM damaged.sqlite_master WHERE sql IS NOT NULL AND "
                                           "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND instr(?1, type) > 0 ORDER BY rowid");
    list.Bind(1, Value(types));
    while (list.Step()) objects.emplace_back(list.Column(0).AsString(), list.Column(1).AsString());
    return objects;
  };
  const auto tables = schema("table");
  for (const auto& [name, sql] : tables) fresh.Exec(sql);
  for (const auto& [name, sql] : tables)
    fresh.Exec("INSERT INTO main." + detail::QuoteIdentifier(name) + " SELECT * FROM damaged." +
               detail::QuoteIdentifier(name) + " NOT INDEXED WHERE 1");
  if (detail::Statement(fresh.Handle(), "SELECT 1 FROM damaged.sqlite_master WHERE name = 'sqlite_sequence'").Step())
    fresh.Exec("DELETE FROM main.sqlite_sequence; INSERT INTO main.sqlite_sequence SELECT * FROM damaged.sqlite_sequence");
  for (const auto& [name, sql] : schema("index view trigger")) fresh.Exec(sql);
  fresh.Exec("DETACH damaged");
}

bool IntegrityOk(detail::Connection& connection) {
  try {
    detail::Statement check(connection.Handle(), "PRAGMA integrity_check");
    return check.Step() && check.Column(0) == Value("ok");
  } catch (const vb::Error&) {
    return false;
  }
}

}  // namespace

// Workspace -----------------------------------------------------------------

Workspace::~Workspace() = default;

std::vector<std::shared_ptr<detail::Connection>> Workspace::LiveConnections() {
  std::vector<std::shared_ptr<detail::Connection>> live;
  for (auto it = connections_.begin(); it != connections_.end();) {
    if (auto connection = it->second.lock()) {
      live.push_back(std::move(connection));
      ++it;
    } else {
      it = connections_.erase(it);
    }
  }
  return live;
}

std::shared_ptr<detail::Connection> Workspace::OpenConnection(const std::filesystem::path& file) {
  const auto found = connections_.find(file);
  return found == connections_.end() ? nullptr : found->second.lock();
}

std::shared_ptr<detail::Connection> Workspace::Connect(const std::filesystem::path& file, bool create, bool writing) {
  auto connection = std::make_shared<detail::Connection>(
      file, create ? detail::Connection::Mode::Create : detail::Connection::Mode::OpenExisting);
  if (create) connection->Exec("PRAGMA user_version = 0");  // writes the header: the file is a database from now on
  if (writing) connection->PrepareForWriting();  // before joining: WAL cannot be entered inside a transaction
  // A database opened inside a transaction takes part in every open level.
  for (int level = 1; level <= levels_; ++level) connection->Exec("SAVEPOINT " + LevelName(level));
  connection->levels = levels_;
  if (levels_ > 0) enlisted_.push_back(connection);
  connections_[file] = connection;
  return connection;
}

Database Workspace::OpenDatabase(const std::filesystem::path& path, bool exclusive, bool readOnly) {
  const std::filesystem::path file = ExistingDatabaseFile(path);
  auto connection = OpenConnection(file);
  if (connection && connection->handles > 0 && (exclusive || connection->exclusive)) RaiseInUse(path);
  if (!connection)
    connection = Connect(file, false, !readOnly);
  else if (!readOnly)
    connection->PrepareForWriting();
  if (exclusive) connection->LockExclusively();
  return Database(std::make_shared<detail::DatabaseState>(std::move(connection), readOnly, exclusive));
}

Database Workspace::CreateDatabase(const std::filesystem::path& path) {
  RequireAbsent(path);
  auto connection = Connect(std::filesystem::canonical(ExistingFolderOf(path)) / path.filename(), true, true);
  return Database(std::make_shared<detail::DatabaseState>(std::move(connection), false, false));
}

void Workspace::BeginTrans() {
  const int level = levels_ + 1;
  const auto live = LiveConnections();
  size_t begun = 0;
  try {
    for (; begun < live.size(); ++begun) {
      live[begun]->BeforeWrite();
      live[begun]->Exec("SAVEPOINT " + LevelName(level));
    }
  } catch (...) {
    for (size_t i = 0; i < begun; ++i) DiscardLevel(*live[i], level);
    throw;
  }
  for (const auto& connection : live) {
    connection->levels = level;
    if (std::find(enlisted_.begin(), enlisted_.end(), connection) == enlisted_.end()) enlisted_.push_back(connection);
  }
  levels_ = level;
}

void Workspace::CommitTrans() { EndLevel(true); }

void Workspace::Rollback() { EndLevel(false); }

void Workspace::EndLevel(bool commit) {
  if (levels_ == 0)
    vb::Raise(err::NoTransaction,
              "You tried to commit or roll back a transaction without first beginning a transaction.");
  const int level = levels_;
  std::optional<vb::ErrorInfo> failure;
  for (const auto& connection : LiveConnections()) {
    if (connection->levels < level) continue;
    connection->levels = level - 1;
    try {
      if (commit)
        KeepLevel(*connection, level);
      else
        DiscardLevel(*connection, level);
    } catch (...) {
      if (!failure) failure = vb::CurrentError();
    }
  }
  levels_ = level - 1;
  if (levels_ == 0) {
    enlisted_.clear();
    const bool committed = commit && !failure;
    for (const auto& action : std::exchange(whenEnded_, {})) action(committed);
  }
  if (failure) throw vb::Error(*failure);
}

void Workspace::WhenTransactionEnds(std::function<void(bool committed)> action) {
  if (levels_ == 0) {
    action(true);
    return;
  }
  whenEnded_.push_back(std::move(action));
}

// DBEngine ------------------------------------------------------------------

DBEngine& DBEngine::Instance() {
  static DBEngine engine;
  return engine;
}

Workspace& DBEngine::Workspaces(int index) {
  if (index != 0) vb::Raise(err::ItemNotFound, "Item " + std::to_string(index) + " not found in this collection.");
  return workspace_;
}

Database DBEngine::OpenDatabase(const std::filesystem::path& path, bool exclusive, bool readOnly) {
  return workspace_.OpenDatabase(path, exclusive, readOnly);
}

void DBEngine::CompactDatabase(const std::filesystem::path& source, const std::filesystem::path& destination) {
  const std::filesystem::path file = ExistingDatabaseFile(source);
  RequireAbsent(destination);
  ExistingFolderOf(destination);
  detail::Connection connection(file, detail::Connection::Mode::OpenExisting);
  detail::Statement vacuum(connection.Handle(), "VACUUM INTO ?1");
  vacuum.Bind(1, Value(destination.string()));
  vacuum.Step();
}

void DBEngine::RepairDatabase(const std::filesystem::path& path) {
  const std::filesystem::path file = ExistingDatabaseFile(path);
  if (workspace_.OpenConnection(file)) RaiseInUse(path);
  std::filesystem::path rebuilt = file;
  rebuilt += ".repair";
  std::error_code ec;
  std::filesystem::remove(rebuilt, ec);
  {
    detail::Connection damaged(file, detail::Connection::Mode::OpenExisting);  // a file that is no database says so
    if (IntegrityOk(damaged)) {
      damaged.Exec("VACUUM");
      return;
    }
  }
  try {
    detail::Connection fresh(rebuilt, detail::Connection::Mode::Create);
    CopyReadableContent(file, fresh);
    if (!IntegrityOk(fresh)) vb::Raise(err::CorruptDatabase, "The rebuilt database is not sound.");
  } catch (const vb::Error&) {
    std::filesystem::remove(rebuilt, ec);
    vb::Raise(err::CorruptDatabase, "The database '" + path.string() + "' is damaged and could not be repaired.");
  }
  std::filesystem::rename(rebuilt, file);
  for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(std::filesystem::path(file.string() + suffix), ec);
}

}  // namespace dao
