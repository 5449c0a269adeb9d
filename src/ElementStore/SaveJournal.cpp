#include "ElementStore/SaveJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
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

// The journal holds no entry but the open ones. Each entry takes the number
// after the highest, inside the write transaction that holds the open ones:
// every other entry is older, numbered below the first open one. A save of
// many elements in one transaction asks this at each element, so it costs
// one look-up, not a reading of the whole journal.
bool OnlyOpenEntries(dao::Database& db, const std::string& database) {
  int64_t firstOpen = std::numeric_limits<int64_t>::max();
  for (const OpenEntry& e : OpenEntries())
    if (e.database == database) firstOpen = std::min(firstOpen, e.entry);
  return db.OpenRecordset("SELECT nEntry FROM SaveJournal WHERE nEntry < ? LIMIT 1", {firstOpen}).Eof();
}

bool HasOpenEntries(const std::string& database) {
  return std::ranges::any_of(OpenEntries(), [&](const OpenEntry& e) { return e.database == database; });
}

fs::path FolderOf(const dao::Database& db) { return fs::path(db.Name()).parent_path(); }

// A journal entry is an instruction read from a file that travels with the
// project: it may name only a plain file of the database's own folder, by
// its bare name, so that nothing it says can reach outside that folder.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

// The name the journal keeps of a file: its name in the database's folder,
// so that a project folder moved or copied after a crash still finds its
// files. A file anywhere else is not the project's to record.
std::string StoredName(const fs::path& folder, const fs::path& file) {
  std::error_code ec;
  const std::string name = file.filename().string();
  if (!IsPlainName(name) || !fs::equivalent(fs::absolute(file).parent_path(), folder, ec))
    vb::Raise(vb::err::BadFileNameOrNumber,
              "Bad file name: " + file.string() + " is not a file of the project folder " + folder.string());
  return name;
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

// An entry read from the journal, its values as the row holds them.
struct Entry {
  int64_t id = 0;
  dao::Value file;
  dao::Value position;
  dao::Value bytes;
  dao::Value pending;
};

// A file of the database's folder as an entry names it, looked at without
// following a link: a link is judged as a link, never as what it points at.
struct FolderFile {
  fs::path path;
  bool exists = false;
  bool plain = false;  // a regular file
};

std::optional<FolderFile> FileOfFolder(const fs::path& folder, const dao::Value& name) {
  if (name.Type() != dao::ValueType::Text || !IsPlainName(name.AsString())) return std::nullopt;
  FolderFile file{vb::ResolveCase(folder / name.AsString())};
  struct stat status {};
  if (::lstat(file.path.c_str(), &status) != 0) return file;
  file.exists = true;
  file.plain = S_ISREG(status.st_mode);
  return file;
}

std::string Described(const Entry& entry) {
  const std::string name = entry.file.Type() == dao::ValueType::Text ? entry.file.AsString() : "(no name)";
  return "The saved change " + std::to_string(entry.id) + " to \"" + name + "\" ";
}

// Why a file an entry names cannot take the change; nothing when it can.
std::optional<std::string> FileRefusal(const Entry& entry, const std::optional<FolderFile>& file) {
  if (!file) return Described(entry) + "names a file outside the project folder.";
  if (!file->exists) return Described(entry) + "names a file the project does not have.";
  if (!file->plain) return Described(entry) + "names a link or something other than a plain file.";
  return std::nullopt;
}

// A record change must fall on a record of its file: at a multiple of its
// own length, and no further than the record of the last index an element
// can have. No save of the program writes beyond it, and a row that did
// would make a file of any size (sparse at first, whole at the next save).
constexpr int64_t kLastRecord = 32767;

std::optional<std::string> PositionRefusal(const Entry& entry) {
  if (entry.bytes.Type() != dao::ValueType::Bytes || entry.bytes.AsBytes().empty())
    return Described(entry) + "holds no record.";
  const auto size = static_cast<int64_t>(entry.bytes.AsBytes().size());
  const int64_t position = entry.position.Type() == dao::ValueType::Integer ? entry.position.AsInt64() : 0;
  if (position < 1 || (position - 1) % size != 0 || (position - 1) / size > kLastRecord)
    return Described(entry) + "is not at a record of the file (position " + std::to_string(position) + ", records of " +
           std::to_string(size) + " bytes).";
  return std::nullopt;
}

// The record's bytes go to the existing file with one write (more only if
// the system takes part of them); SyncFiles puts them on the device before
// the journal forgets them.
void ApplyRecord(const fs::path& file, int64_t position, const dao::Bytes& bytes) {
  const Descriptor fd(file, O_WRONLY | O_NOFOLLOW);
  if (fd.get() < 0) RaiseFileError(file, "open");
  vb::NoteFilesChanged();
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t written =
        ::pwrite(fd.get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(position - 1 + done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) RaiseFileError(file, "write");
    done += static_cast<std::size_t>(written);
  }
}

// Each file records were written to reaches the device once, however many
// records it took (a save of many spaces writes one file many times).
void SyncFiles(std::vector<fs::path> files) {
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  for (const fs::path& file : files) {
    const Descriptor fd(file, O_WRONLY | O_NOFOLLOW);
    if (fd.get() < 0) RaiseFileError(file, "open");
    if (::fsync(fd.get()) != 0) RaiseFileError(file, "sync");
  }
}

// A rename reaches the device with its folder.
void SyncFolder(const fs::path& folder) {
  const Descriptor fd(folder, O_RDONLY | O_DIRECTORY);
  if (fd.get() < 0 || ::fsync(fd.get()) != 0) RaiseFileError(folder, "sync");
}

void ApplyReplacement(const fs::path& target, const fs::path& pending) {
  std::error_code ec;
  fs::rename(pending, target, ec);
  vb::NoteFilesChanged();
  if (ec) vb::Raise(vb::err::PathFileAccessError, "Cannot replace " + target.string() + ": " + ec.message());
  SyncFolder(target.parent_path());
}

// Applies one entry, or says why it cannot be applied as it stands. File
// errors on the way raise: the entry stays for the next attempt.
// A record written is added to `written`, for SyncFiles.
std::optional<std::string> Apply(const fs::path& folder, const Entry& entry, std::vector<fs::path>& written) {
  const std::optional<FolderFile> file = FileOfFolder(folder, entry.file);
  if (entry.pending.IsNull()) {
    if (auto refused = FileRefusal(entry, file)) return refused;
    if (auto refused = PositionRefusal(entry)) return refused;
    ApplyRecord(file->path, entry.position.AsInt64(), entry.bytes.AsBytes());
    written.push_back(file->path);
    return std::nullopt;
  }
  if (!file) return FileRefusal(entry, file);
  if (file->exists && !file->plain) return FileRefusal(entry, file);
  const std::optional<FolderFile> beside = FileOfFolder(folder, entry.pending);
  if (!beside) return Described(entry) + "names its new file outside the project folder.";
  if (!beside->exists) return std::nullopt;  // renamed by an earlier attempt
  if (!beside->plain) return Described(entry) + "names a link or something other than a plain file as its new file.";
  ApplyReplacement(file->path, beside->path);
  return std::nullopt;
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
  // What FinishSaves would set aside fails the save now, while it can
  // still be undone and said: a record needs its file, a new file may
  // replace only a plain file.
  const fs::path folder = FolderOf(db_);
  const std::string name = StoredName(folder, file);
  const FolderFile target = *FileOfFolder(folder, dao::Value(name));
  if (pending.empty() && !target.exists) vb::Raise(vb::err::FileNotFound, "File not found: " + file.string());
  if (target.exists && !target.plain)
    vb::Raise(vb::err::PathFileAccessError, "Cannot write " + file.string() + ": it is not a plain file");

  // A level of its own, inside the save's transaction: a save that opened
  // none commits here, and its changes are applied like any other's.
  dao::Workspace& workspace = dao::DefaultWorkspace();
  dao::Transaction transaction(workspace);
  if (!HasJournal(db_)) db_.Execute(ProjectSchema::TableSql(ProjectSchema::ProjectDatabase::Index, kJournalTable));
  dao::Recordset last = db_.OpenRecordset("SELECT MAX(nEntry) FROM SaveJournal");
  const int64_t entry = (last.Fields(0).IsNull() ? 0 : last.Fields(0).AsInt64()) + 1;
  last.Close();
  db_.Execute(
      "INSERT INTO SaveJournal (nEntry, szFile, nPosition, binBytes, szPending) VALUES (?, ?, ?, ?, ?)",
      {entry, name, position, pending.empty() ? dao::Value(dao::Bytes(bytes.begin(), bytes.end())) : dao::Value(),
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

std::vector<std::string> FinishSaves(dao::Database& db) {
  if (!db.IsOpen() || !HasJournal(db)) return {};
  const std::string database = db.Name();
  // While a transaction saves many elements the journal holds their open
  // entries, which stay: their bytes are not read again at every save.
  if (OnlyOpenEntries(db, database)) return {};
  const fs::path folder = FolderOf(db);
  std::vector<Entry> entries;
  {
    dao::Recordset rows =
        db.OpenRecordset("SELECT nEntry, szFile, nPosition, binBytes, szPending FROM SaveJournal ORDER BY nEntry");
    for (; !rows.Eof(); rows.MoveNext()) {
      const int64_t id = rows.Fields("nEntry").AsInt64();
      if (IsOpenEntry(database, id)) continue;
      entries.push_back({id, rows.Fields("szFile").Value(), rows.Fields("nPosition").Value(),
                         rows.Fields("binBytes").Value(), rows.Fields("szPending").Value()});
    }
  }
  if (entries.empty()) return {};
  // Entries applied or set aside leave the journal, even when a later one
  // stops on a file error: each refusal is told once.
  std::vector<std::string> refused;
  std::vector<int64_t> finished;
  std::vector<fs::path> written;
  std::exception_ptr stopped;
  for (const Entry& entry : entries) {
    try {
      if (auto why = Apply(folder, entry, written)) {
        refused.push_back(*why);
      } else {
        Step(SaveStep::Applied);
      }
      finished.push_back(entry.id);
    } catch (...) {
      stopped = std::current_exception();
      break;
    }
  }
  try {
    SyncFiles(std::move(written));
  } catch (...) {
    // Records not known to be on the device stay in the journal, to be
    // applied again.
    stopped = std::current_exception();
    finished.clear();
  }
  dao::Transaction transaction(dao::DefaultWorkspace());
  for (const int64_t id : finished) db.Execute("DELETE FROM SaveJournal WHERE nEntry = ?", {id});
  transaction.Commit();
  if (stopped) std::rethrow_exception(stopped);
  return refused;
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
