// The save journal: data-file changes wait for the commit of the rows they go
// with, disappear with a rollback, and changes left by a save stopped after
// its commit are finished by the next use of the project's files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ElementStore/SaveJournal.h"
#include "dao/DBEngine.h"
#include "dao/Transaction.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"
#include "vb/BinaryFile.h"
#include "vb/Error.h"

namespace {

using ElementStore::FinishSaves;
using ElementStore::SaveJournal;
using zelkor::test::TempDir;
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A project folder with an index database that predates the journal (no
// SaveJournal table: the first save makes it) and one data file.
class Journal : public ::testing::Test {
 protected:
  Journal() {
    db = dao::DBEngine::Instance().Workspaces(0).CreateDatabase(folder / "QRD41INX.MDB");
    db.Execute("CREATE TABLE T (n INTEGER)");
    WriteFile(dataFile, Bytes(8, 0));
  }
  ~Journal() override { db.Close(); }

  // Rows of the journal; none while the table does not exist yet.
  int32_t Entries() {
    if (db.OpenRecordset("SELECT COUNT(*) FROM sqlite_master WHERE name = 'SaveJournal'").Fields(0).AsLong() == 0)
      return 0;
    return db.OpenRecordset("SELECT COUNT(*) FROM SaveJournal").Fields(0).AsLong();
  }

  TempDir folder;
  fs::path dataFile = folder / "WAL.DAT";
  dao::Workspace& ws = dao::DBEngine::Instance().Workspaces(0);
  dao::Database db;
};

TEST_F(Journal, ARecordReachesItsFileOnlyWhenTheOutermostTransactionCommits) {
  {
    dao::Transaction outer(ws);
    {
      dao::Transaction save(ws);
      db.Execute("INSERT INTO T VALUES (1)");
      SaveJournal(db).WriteRecord(dataFile, 4, Bytes{1, 2, 3});
      save.Commit();
    }
    EXPECT_EQ(FileBytes(dataFile), Bytes(8, 0)) << "an inner commit stores nothing yet";
    FinishSaves(db);
    EXPECT_EQ(FileBytes(dataFile), Bytes(8, 0)) << "a save still open is not anyone's to finish";
    outer.Commit();
  }
  EXPECT_EQ(FileBytes(dataFile), (Bytes{0, 0, 0, 1, 2, 3, 0, 0}));
  EXPECT_EQ(Entries(), 0);

  {
    dao::Transaction undone(ws);
    SaveJournal(db).WriteRecord(dataFile, 1, Bytes{9, 9});
  }
  EXPECT_EQ(FileBytes(dataFile), (Bytes{0, 0, 0, 1, 2, 3, 0, 0})) << "a rollback leaves the file as it was";
  EXPECT_EQ(Entries(), 0);
}

TEST_F(Journal, AReplacementRenamesTheFileBesideOnCommitAndARollbackRemovesIt) {
  const auto writeNew = [&](const Bytes& content) {
    return ElementStore::WriteFileBeside(db, dataFile, [&](vb::BinaryFile& file) {
      file.Put(1, content);
      return true;
    });
  };
  {
    dao::Transaction undone(ws);
    ASSERT_TRUE(writeNew(Bytes{7}));
  }
  EXPECT_EQ(FileBytes(dataFile), Bytes(8, 0));
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_TRUE(entry.path() == dataFile || entry.path().filename().string().starts_with("QRD41INX.MDB"))
        << entry.path() << " was left behind";

  EXPECT_FALSE(ElementStore::WriteFileBeside(db, dataFile, [](vb::BinaryFile&) { return false; }));
  EXPECT_EQ(Entries(), 0) << "a file that was not written whole is not recorded";

  dao::Transaction kept(ws);
  ASSERT_TRUE(writeNew(Bytes{4, 5}));
  EXPECT_EQ(FileBytes(dataFile), Bytes(8, 0));
  kept.Commit();
  EXPECT_EQ(FileBytes(dataFile), (Bytes{4, 5}));
}

// What a save stopped between its commit and its files leaves: journal rows
// whose changes are not (or only partly) on file. Finishing them twice, or
// after the project folder was copied elsewhere, gives the same files.
TEST_F(Journal, ChangesLeftByAStoppedSaveAreFinishedOnceAndAgainHarmlessly) {
  SaveJournal(db).WriteRecord(dataFile, 1, Bytes{1});  // makes the table; applied at once
  WriteFile(folder / "QRD41A01.DAT.tmp", Bytes{6, 6, 6});
  db.Execute(
      "INSERT INTO SaveJournal (nEntry, szFile, nPosition, binBytes, szPending) VALUES "
      "(5, 'wal.dat', 3, ?, NULL), (6, 'QRD41A01.DAT', 0, NULL, 'QRD41A01.DAT.tmp')",
      {Bytes{2, 3}});
  db.Close();

  TempDir moved;
  for (const auto& entry : fs::directory_iterator(folder.path())) fs::copy(entry.path(), moved / entry.path().filename().string());
  for (const fs::path& project : {folder.path(), moved.path()}) {
    dao::Database reopened = dao::DBEngine::Instance().OpenDatabase(project / "QRD41INX.MDB");
    FinishSaves(reopened);
    EXPECT_EQ(FileBytes(project / "WAL.DAT"), (Bytes{1, 0, 2, 3, 0, 0, 0, 0})) << project;
    EXPECT_EQ(FileBytes(project / "QRD41A01.DAT"), (Bytes{6, 6, 6}));
    EXPECT_FALSE(fs::exists(project / "QRD41A01.DAT.tmp"));
    EXPECT_EQ(reopened.OpenRecordset("SELECT COUNT(*) FROM SaveJournal").Fields(0).AsLong(), 0);

    // Stopped again after the changes but before the rows went: the same result.
    reopened.Execute(
        "INSERT INTO SaveJournal (nEntry, szFile, nPosition, binBytes, szPending) VALUES "
        "(5, 'WAL.DAT', 3, ?, NULL), (6, 'QRD41A01.DAT', 0, NULL, 'QRD41A01.DAT.tmp')",
        {Bytes{2, 3}});
    FinishSaves(reopened);
    EXPECT_EQ(FileBytes(project / "WAL.DAT"), (Bytes{1, 0, 2, 3, 0, 0, 0, 0}));
    EXPECT_EQ(FileBytes(project / "QRD41A01.DAT"), (Bytes{6, 6, 6}));
  }
  db = dao::DBEngine::Instance().OpenDatabase(folder / "QRD41INX.MDB");
}

// The journal travels with the project: a received project's rows may name
// anything. Only a plain file of the database's folder, at a record of it,
// takes a change; every other row is set aside once, and said why.
TEST_F(Journal, RowsThatReachOutsideTheFolderOrPastTheirFileAreSetAsideOnce) {
  SaveJournal(db).WriteRecord(dataFile, 1, Bytes{1, 1});  // makes the table
  TempDir elsewhere;
  const fs::path outside = elsewhere / "outside.dat";
  WriteFile(outside, Bytes(8, 0));
  fs::create_directories(folder / "sub");
  WriteFile(folder / "sub/inner.dat", Bytes(8, 0));
  fs::create_symlink(outside, folder / "LINK.DAT");
  WriteFile(folder / "NEW.DAT", Bytes{7, 7});
  fs::create_symlink(outside, folder / "LINKNEW.DAT");

  const fs::path upward = fs::relative(outside, folder.path());
  const struct {
    const char* what;
    std::string file;
    int64_t position;
    dao::Value pending;
  } rows[] = {
      {"an absolute path", outside.string(), 1, {}},
      {"a path that climbs out", upward.string(), 1, {}},
      {"a link to a file outside", "LINK.DAT", 1, {}},
      {"a file in a sub-folder", "sub/inner.dat", 1, {}},
      {"a missing file", "GONE.DAT", 1, {}},
      {"a position 2 GiB into the file", "WAL.DAT", (int64_t{1} << 31) + 1, {}},
      {"a position off the records", "WAL.DAT", 2, {}},
      {"a new file that is a link", "A01.DAT", 0, "LINKNEW.DAT"},
      {"a new file outside", "A02.DAT", 0, dao::Value(upward.string())},
      {"a replacement over an outside file", upward.string(), 0, "NEW.DAT"},
  };
  int64_t entry = 10;
  for (const auto& row : rows)
    db.Execute(
        "INSERT INTO SaveJournal (nEntry, szFile, nPosition, binBytes, szPending) VALUES (?, ?, ?, ?, ?)",
        {++entry, row.file, row.position, row.pending.IsNull() ? dao::Value(Bytes{9, 9}) : dao::Value(), row.pending});
  db.Execute("INSERT INTO SaveJournal (nEntry, szFile, nPosition, binBytes) VALUES (99, 'wal.dat', 3, ?)",
             {Bytes{5, 5}});

  const std::vector<std::string> refused = FinishSaves(db);
  ASSERT_EQ(refused.size(), std::size(rows));
  for (std::size_t i = 0; i < refused.size(); ++i)
    EXPECT_NE(refused[i].find("change " + std::to_string(11 + i)), std::string::npos)
        << rows[i].what << ": " << refused[i];
  EXPECT_EQ(FileBytes(outside), Bytes(8, 0)) << "nothing outside is touched";
  EXPECT_EQ(FileBytes(folder / "sub/inner.dat"), Bytes(8, 0));
  EXPECT_TRUE(fs::is_symlink(folder / "LINK.DAT"));
  EXPECT_FALSE(fs::exists(folder / "A01.DAT"));
  EXPECT_FALSE(fs::exists(folder / "A02.DAT"));
  EXPECT_EQ(FileBytes(folder / "NEW.DAT"), (Bytes{7, 7}));
  EXPECT_EQ(fs::file_size(dataFile), 8u) << "no row makes the file longer";
  EXPECT_EQ(FileBytes(dataFile), (Bytes{1, 1, 5, 5, 0, 0, 0, 0})) << "the sound row is applied";
  EXPECT_EQ(Entries(), 0);
  EXPECT_TRUE(FinishSaves(db).empty()) << "a row set aside is told once";
}

TEST_F(Journal, ARecordLiesNoFurtherThanTheLastIndexAnElementCanHave) {
  const int64_t last = int64_t{32767} * 4 + 1;
  SaveJournal(db).WriteRecord(dataFile, last, Bytes{1, 2, 3, 4});
  EXPECT_EQ(fs::file_size(dataFile), 32768u * 4);
  db.Execute("INSERT INTO SaveJournal (nEntry, szFile, nPosition, binBytes) VALUES (1, 'WAL.DAT', ?, ?)",
             {last + 4, Bytes{5, 5, 5, 5}});
  EXPECT_EQ(FinishSaves(db).size(), 1u) << "no element has the index of the record after it";
  EXPECT_EQ(fs::file_size(dataFile), 32768u * 4);
}

TEST_F(Journal, OnlyFilesOfTheDatabasesFolderAreRecorded) {
  TempDir elsewhere;
  WriteFile(elsewhere / "WAL.DAT", Bytes(8, 0));
  EXPECT_EQ(zelkor::test::ErrorOf([&] { SaveJournal(db).WriteRecord(elsewhere / "WAL.DAT", 1, Bytes{1}); }),
            vb::err::BadFileNameOrNumber);
  EXPECT_EQ(Entries(), 0);
  EXPECT_EQ(FileBytes(elsewhere / "WAL.DAT"), Bytes(8, 0));
}

}  // namespace
