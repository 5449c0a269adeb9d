#pragma once
// The database engine: SQLite files behind the interface of the original
// platform's data access objects.
//
//   dao::Workspace& ws = dao::DefaultWorkspace();
//   dao::Database db = ws.OpenDatabase(folder / "QRD41INX.MDB");
//   ws.BeginTrans();
//   dao::Recordset rs = db.OpenRecordset("SELECT * FROM WallIndex ORDER BY nIndex ASC");
//   rs.FindFirst("nIndex = ?", {n});
//   ...
//   ws.CommitTrans();
//
// Every OpenDatabase of one file in a workspace shares one connection, so a
// workspace transaction covers all the handles of all the files open in it,
// and handles never lock each other out. Every value that comes from a user,
// a file or another database is bound as a ? parameter, never written into
// SQL text. One thread at a time.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "dao/ColumnTypes.h"
#include "dao/Database.h"
#include "dao/Errors.h"
#include "dao/Recordset.h"
#include "dao/Value.h"

namespace dao {

namespace detail {
class Connection;
}

class Workspace {
 public:
  Workspace() = default;
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;
  ~Workspace();

  // Opens an existing database; the name is found without regard to case.
  // Missing file: 3024; not a database: 3343; exclusive while the file is
  // open (or open exclusively): 3045. A read-only handle refuses writes. A
  // database opened inside a transaction joins it at every open level.
  Database OpenDatabase(const std::filesystem::path& path, bool exclusive = false, bool readOnly = false);
  // Creates a new, empty database file; an existing file raises 3204.
  Database CreateDatabase(const std::filesystem::path& path);

  // Transactions nest: CommitTrans of an inner level keeps its changes only
  // as part of the outer level, whose Rollback undoes them. A level spans
  // every database open in the workspace. CommitTrans or Rollback without a
  // transaction raises 3034.
  void BeginTrans();
  void CommitTrans();
  void Rollback();
  bool InTransaction() const { return levels_ > 0; }

  // Runs `action` once the outermost transaction level has ended, with true
  // when it committed and false when it was rolled back (or its commit
  // failed); outside a transaction it runs at once, with true. Work that
  // must follow a commit (files that change only once the rows describing
  // them are stored) waits here for the level that really stores it. An
  // action must not throw.
  void WhenTransactionEnds(std::function<void(bool committed)> action);

 private:
  friend class DBEngine;
  // A new connection, registered and joined to the open transaction levels.
  std::shared_ptr<detail::Connection> Connect(const std::filesystem::path& file, bool create, bool writing);
  void EndLevel(bool commit);
  // The connection of a file open in this workspace, if any.
  std::shared_ptr<detail::Connection> OpenConnection(const std::filesystem::path& file);
  std::vector<std::shared_ptr<detail::Connection>> LiveConnections();

  std::map<std::filesystem::path, std::weak_ptr<detail::Connection>> connections_;
  // Kept alive while a transaction is open, so that closing a handle inside
  // it does not end the transaction of its file.
  std::vector<std::shared_ptr<detail::Connection>> enlisted_;
  int levels_ = 0;
  std::vector<std::function<void(bool)>> whenEnded_;
};

class DBEngine {
 public:
  DBEngine() = default;
  DBEngine(const DBEngine&) = delete;
  DBEngine& operator=(const DBEngine&) = delete;

  // The process's engine.
  static DBEngine& Instance();

  // Workspace 0 is the default workspace (the only one); other numbers raise 3265.
  Workspace& Workspaces(int index);
  // Workspaces(0).OpenDatabase.
  Database OpenDatabase(const std::filesystem::path& path, bool exclusive = false, bool readOnly = false);

  // Writes a compacted copy of `source` to `destination`, which must not
  // exist (3204). The source stays as it is.
  void CompactDatabase(const std::filesystem::path& source, const std::filesystem::path& destination);
  // Checks the file and rebuilds it in place: a sound file is compacted; a
  // damaged one is rebuilt from what can still be read (damaged indexes are
  // rebuilt from the tables). The file must not be open (3045); a file that
  // cannot be rebuilt raises 3049 and is left as it was.
  void RepairDatabase(const std::filesystem::path& path);

 private:
  Workspace workspace_;
};

// The process's default workspace: the one in which every element, air
// system and weather store runs its transactions.
inline Workspace& DefaultWorkspace() { return DBEngine::Instance().Workspaces(0); }

}  // namespace dao
