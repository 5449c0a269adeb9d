#include "ElementStore/SaveJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "ProjectSchema/Schema.h"
#include "dao/DBEngine.h"
#include "dao/Recordset.h"
#include "dao/Transaction.h"
#include "vb/Error.h"
#include "vb/PendingFile.h"

namespace fs = std::filesystem;

namespace ElementStore {

namespace {

constexpr std::string_view kJournalTable = "SaveJournal";

std::function<void(SaveStep)>& StepHook() {
  static std::function<void(SaveStep)> hook;
  return hook;
}

void Step(SaveStep step) {
  if (StepHook()) StepHook()(step);
}

// Entries this process recorded in a transaction that has not ended yet. No
// FinishSaves may apply them before that transaction commits.
struct OpenEntry {
  std::string database;
  int64_t entry = 0;
  fs::path pending;  // the file beside of a replacement, removed on rollback
};

std::vector<OpenEntry>& OpenEntries() {
  static std::vector<OpenEntry> entries;
  return entries;
}

uint64_t& Activity() {
  static uint64_t count = 0;
  return count;
}

bool IsOpenEntry(const std::string& database, int64_t entry) {
  return std::ranges::any_of(OpenEntries(),
                             [&](const OpenEntry& e) { return e.database == database && e.entry == entry; });
}

bool HasOpenEntries(const std::string& database) {
  return std::ranges::any_of(OpenEntries(), [&](const OpenEntry& e) { return e.database == database; });
}

fs::path FolderOf(const dao::Database& db) { return fs::path(db.Name()).parent_path(); }

// The name the journal keeps of a file: relative to the database's folder
// when the file lies in it, so that a project folder moved or copied after a
// crash still finds its files; the full path otherwise.
std::string StoredName(const fs::path& folder, const fs::path& file) {
  const fs::path full = fs::weakly_canonical(fs::absolute(file));
  const fs::path relative = full.lexically_relative(folder);
  if (relative.empty() || *relative.begin() == "..") return full.string();
  return relative.string();
}

fs::path StoredPath(const fs::path& folder, const std::string& name) {
  const fs::path path(name);
  return vb::ResolveCase(path.is_absolute() ? path : folder / path);
}

// Projects written before the journal existed have no table for it.
bool HasJournal(dao::Database& db) {
  dao::Recordset found = db.OpenRecordset("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?",
                                          {std::string(kJournalTable)});
  return found.Fields(0).AsLong() > 0;
}

[[noreturn]] void RaiseFileError(const fs::path& file, std::string_view action) {
  vb::Raise(vb::err::PathFileAccessError,
            "Path/File access error: cannot " + std::string(action) + " " + file.string() + ": " + std::strerror(errno));
}

class Descriptor {
 public:
  Descriptor(const fs::path& path, int flags) : fd_(::open(path.c_str(), flags | O_CLOEXEC)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// The record's bytes go to the existing file with one write (more only if
// the system takes part of them) and are on the device before the journal
// forgets them.
void ApplyRecord(const fs::path& file, int64_t position, const dao::Bytes& bytes) {
  if (!vb::FileExists(file)) vb::Raise(vb::err::FileNotFound, "File not found: " + file.string());
  const Descriptor fd(file, O_WRONLY);
  if (fd.get() < 0) RaiseFileError(file, "open");
  vb::NoteFilesChanged();
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t written =
        ::pwrite(fd.get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(position - 1 + done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) RaiseFileError(file, "write");
    done += static_cast<std::size_t>(written);
  }
  if (::fsync(fd.get()) != 0) RaiseFileError(file, "sync");
}

// A rename reaches the device with its folder.
void SyncFolder(const fs::path& folder) {
  const Descriptor fd(folder, O_RDONLY | O_DIRECTORY);
  if (fd.get() < 0 || ::fsync(fd.get()) != 0) RaiseFileError(folder, "sync");
}

// A file beside that is no longer there was renamed by an earlier attempt.
void ApplyReplacement(const fs::path& target, const fs::path& pending) {
  std::error_code ec;
  if (!fs::exists(pending, ec)) return;
  fs::rename(pending, target, ec);
  vb::NoteFilesChanged();
  if (ec) vb::Raise(vb::err::PathFileAccessError, "Cannot replace " + target.string() + ": " + ec.message());
  SyncFolder(target.parent_path());
}

void TransactionEnded(dao::Database db, bool committed) noexcept {
  ++Activity();  // whatever happens next, the journal may hold entries again
  const std::string database = db.Name();
  std::vector<fs::path> pending;
  std::erase_if(OpenEntries(), [&](const OpenEntry& e) {
    if (e.database != database) return false;
    if (!e.pending.empty()) pending.push_back(e.pending);
    return true;
  });
  try {
    if (!committed) {
      std::error_code ec;
      for (const fs::path& file : pending) fs::remove(file, ec);
      return;
    }
    Step(SaveStep::Committed);
    FinishSaves(db);
  } catch (...) {
    // The changes are stored in the journal: the next use of the project's
    // files applies them, or reports why it cannot.
  }
}

}  // namespace

SaveJournal::SaveJournal(const dao::Database& db) : db_(db) {
  if (!db_.IsOpen())
    vb::Raise(vb::err::ObjectVariableNotSet, "Object variable not set: no project database to record the save in");
}

void SaveJournal::WriteRecord(const fs::path& file, int64_t position, std::span<const uint8_t> bytes) {
  if (position < 1) vb::Raise(vb::err::BadFileNameOrNumber, "Bad record number");
  Record(file, position, bytes, {});
}

void SaveJournal::ReplaceFile(const fs::path& file, const fs::path& pending) { Record(file, 0, {}, pending); }

void SaveJournal::Record(const fs::path& file, int64_t position, std::span<const uint8_t> bytes,
                         const fs::path& pending) {
  // A level of its own, inside the save's transaction: a save that opened
  // none commits here, and its changes are applied like any other's.
  dao::Workspace& workspace = dao::DefaultWorkspace();
  dao::Transaction transaction(workspace);
  if (!HasJournal(db_)) db_.Execute(ProjectSchema::TableSql(ProjectSchema::ProjectDatabase::Index, kJournalTable));
  const fs::path folder = FolderOf(db_);
  dao::Recordset last = db_.OpenRecordset("SELECT MAX(nEntry) FROM SaveJournal");
  const int64_t entry = (last.Fields(0).IsNull() ? 0 : last.Fields(0).Value().AsInt64()) + 1;
  last.Close();
  db_.Execute("INSERT INTO SaveJournal (nEntry, szFile, nPosition, binBytes, szPending) VALUES (?, ?, ?, ?, ?)",
              {entry, StoredName(folder, file), position,
               pending.empty() ? dao::Value(dao::Bytes(bytes.begin(), bytes.end())) : dao::Value(),
               pending.empty() ? dao::Value() : dao::Value(StoredName(folder, pending))});

  const std::string database = db_.Name();
  const bool firstOfTransaction = !HasOpenEntries(database);
  OpenEntries().push_back({database, entry, pending});
  ++Activity();
  if (firstOfTransaction)
    workspace.WhenTransactionEnds([db = db_](bool committed) { TransactionEnded(db, committed); });
  Step(SaveStep::Recorded);
  transaction.Commit();
}

void FinishSaves(dao::Database& db) {
  if (!db.IsOpen() || !HasJournal(db)) return;
  const std::string database = db.Name();
  const fs::path folder = FolderOf(db);
  struct Entry {
    int64_t id;
    fs::path file;
    int64_t position;
    dao::Value bytes;
    dao::Value pending;
  };
  std::vector<Entry> entries;
  {
    dao::Recordset rows =
        db.OpenRecordset("SELECT nEntry, szFile, nPosition, binBytes, szPending FROM SaveJournal ORDER BY nEntry");
    for (; !rows.Eof(); rows.MoveNext()) {
      const int64_t id = rows.Fields("nEntry").Value().AsInt64();
      if (IsOpenEntry(database, id)) continue;
      entries.push_back({id, StoredPath(folder, rows.Fields("szFile").AsString()),
                         rows.Fields("nPosition").Value().AsInt64(), rows.Fields("binBytes").Value(),
                         rows.Fields("szPending").Value()});
    }
  }
  if (entries.empty()) return;
  for (const Entry& entry : entries) {
    if (entry.pending.IsNull())
      ApplyRecord(entry.file, entry.position, entry.bytes.AsBytes());
    else
      ApplyReplacement(entry.file, StoredPath(folder, entry.pending.AsString()));
    Step(SaveStep::Applied);
  }
  dao::Transaction transaction(dao::DefaultWorkspace());
  for (const Entry& entry : entries) db.Execute("DELETE FROM SaveJournal WHERE nEntry = ?", {entry.id});
  transaction.Commit();
}

bool WriteFileBeside(dao::Database& db, const fs::path& target, const std::function<bool(vb::BinaryFile&)>& write) {
  vb::PendingFile pending(target);
  {
    vb::BinaryFile file(pending.Path(), vb::BinaryFile::Mode::CreateIfMissing);
    if (!write(file)) return false;
    file.Sync();
  }
  SaveJournal(db).ReplaceFile(target, pending.Path());
  pending.Release();
  return true;
}

uint64_t JournalActivity() { return Activity(); }

void SetSaveStepHook(std::function<void(SaveStep)> hook) { StepHook() = std::move(hook); }

}  // namespace ElementStore
