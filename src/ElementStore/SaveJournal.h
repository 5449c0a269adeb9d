#pragma once
// The write-ahead rule every save of a project follows, so that a program
// stopped at any moment (a crash, a kill, a power cut after the disk has its
// bytes) leaves index rows and data files that agree: all old or all new.
//
// A save changes its index rows and, inside the same transaction, records in
// the index database's SaveJournal table the data-file changes that go with
// them: the bytes of a record at their position, or the rename of a complete
// new file, written and synced beside the old one. Once the outermost
// transaction commits, the changes are applied (each record with one write,
// each file written to then synced once; each rename) and their journal rows
// removed. A rolled back
// transaction takes its journal rows with it and leaves the files untouched.
//
//   dao::Transaction transaction(workspace);
//   ... index rows ...
//   ElementStore::SaveJournal(db).WriteRecord(file, position, bytes);
//   transaction.Commit();   // the record reaches the file here
//
// Changes of a save that committed but was stopped before they were all
// applied are applied by FinishSaves: the program's open step calls it
// before anything reads the project, and every reader and writer of a
// project's data files calls it again before it uses them; applying one
// twice is harmless (the same bytes at the same place, a rename already
// done).
//
// The journal travels with the project, so its rows are outside input: a
// row may name only a plain file of the database's own folder by its bare
// name, and a record only at a record of that file. Any other row is set
// aside, never applied.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "dao/Database.h"
#include "vb/BinaryFile.h"

namespace ElementStore {

class SaveJournal {
 public:
  // The journal of the project whose index database `db` is.
  explicit SaveJournal(const dao::Database& db);

  // `bytes` go to the 1-based `position` of the existing `file` once the
  // transaction open now commits (at once when none is open). Files are
  // those of the database's folder; any other raises Bad file name (52).
  void WriteRecord(const std::filesystem::path& file, int64_t position, std::span<const uint8_t> bytes);

  // The complete file `pending` in the same folder, already synced (see
  // WriteFileBeside), is renamed over `file` once the transaction commits; a
  // rollback removes it.
  void ReplaceFile(const std::filesystem::path& file, const std::filesystem::path& pending);

 private:
  void Record(const std::filesystem::path& file, int64_t position, std::span<const uint8_t> bytes,
              const std::filesystem::path& pending);

  dao::Database db_;
};

// Applies and removes the journal entries of the project whose index
// database `db` is, except those of a transaction of this process still
// open. Nothing happens without a database or without entries. An entry
// that names anything but a plain file of the database's folder (a path, a
// link, a missing file), or a record that is not at a record of its file,
// is removed without being applied: the result says why, one text per
// entry set aside, for the caller to tell once. A file error while applying
// raises; that entry and the ones after it stay in the journal.
std::vector<std::string> FinishSaves(dao::Database& db);

// A count that moves whenever this process records a change in a journal or
// ends a transaction that recorded some. A reader that finished the saves of
// its project at one count need not look at the journal again until the
// count moves (or it opens the project again): only a save leaves entries.
uint64_t JournalActivity();

// Writes a complete new content for `target` through `write` into a file
// beside it, syncs it and hands it to the journal of `db` to replace
// `target` when the open transaction commits. Returns what `write` returned;
// when it returns false or throws, the file beside is removed and nothing is
// recorded.
bool WriteFileBeside(dao::Database& db, const std::filesystem::path& target,
                     const std::function<bool(vb::BinaryFile&)>& write);

// The steps a save goes through, for tests that stop a save at each of them.
enum class SaveStep {
  Recorded,  // one change recorded in the journal; the transaction is still open
  Committed,  // the transaction committed; no change applied yet
  Applied,    // one change applied to its file; its journal row not yet removed
};

// Called at every step of every save of the process; empty by default.
void SetSaveStepHook(std::function<void(SaveStep)> hook);

}  // namespace ElementStore
