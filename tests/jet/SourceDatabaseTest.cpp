// The reader of older databases: real files of the older desktop format (two
// small samples of each engine generation, and damaged copies of the first,
// in samples/ beside this file), SQLite files through the same interface, and
// the copy of their tables into this version's SQLite databases.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <thread>

#include "jet/CopyTables.h"
#include "jet/SourceDatabase.h"
#include "support/EnvironmentVariable.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"
#include "vb/Error.h"

namespace {
namespace fs = std::filesystem;
using zelkor::test::ErrorOf;
using zelkor::test::TempDir;

fs::path Sample(const char* name) { return fs::path(ZELKOR_SOURCE_DIR) / "tests" / "jet" / "samples" / name; }

std::vector<jet::Row> RowsOf(const jet::SourceDatabase& db, const std::string& table) {
  std::vector<jet::Row> rows;
  db.ReadRows(table, [&](const jet::Row& row) { rows.push_back(row); });
  return rows;
}

void Exec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string what = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << what;
}

class JetSample : public testing::TestWithParam<const char*> {};

TEST_P(JetSample, ReadsTablesColumnsAndTheTwoRowsOfTable1) {
  const fs::path file = Sample(GetParam());
  ASSERT_TRUE(fs::is_regular_file(file)) << file;
  EXPECT_TRUE(jet::IsJetFile(file));
  auto db = jet::OpenSourceDatabase(file);
  const std::vector<std::string> tables = db->TableNames();
  for (const char* name : {"Table1", "Table2", "Table3", "Table4"}) {
    EXPECT_NE(std::find(tables.begin(), tables.end(), name), tables.end()) << name;
  }
  EXPECT_TRUE(db->HasTable("TABLE1"));
  EXPECT_EQ(db->Columns("Table2").size(), 89u);
  EXPECT_TRUE(RowsOf(*db, "Table2").empty());

  const std::vector<jet::Column> columns = db->Columns("Table1");
  ASSERT_EQ(columns.size(), 9u);
  EXPECT_EQ(columns[0].Name, "A");
  EXPECT_EQ(columns[8].Name, "I");
  EXPECT_EQ(columns[6].Type, jet::ColumnType::DateTime);
  EXPECT_EQ(columns[8].Type, jet::ColumnType::Boolean);

  // Pages need not hold rows in the order they were written: by column A.
  std::vector<jet::Row> rows = RowsOf(*db, "Table1");
  ASSERT_EQ(rows.size(), 2u);
  std::sort(rows.begin(), rows.end(),
            [](const jet::Row& x, const jet::Row& y) { return x[0].AsString() < y[0].AsString(); });
  const jet::Row& first = rows[0];
  EXPECT_EQ(first[0].AsString(), "a");
  EXPECT_EQ(first[1].AsString(), "b");
  for (int i = 2; i <= 5; ++i) EXPECT_EQ(first[static_cast<size_t>(i)].AsDouble(), 0.0) << i;
  EXPECT_EQ(first[6].AsString(), "1981-12-12 00:00:00");
  EXPECT_EQ(first[7].AsDouble(), 0.0);
  EXPECT_FALSE(first[8].AsBool());

  const jet::Row& second = rows[1];
  EXPECT_EQ(second[0].AsString(), "abcdefg");
  EXPECT_EQ(second[1].AsString(), "hijklmnop");
  EXPECT_EQ(second[2].AsLong(), 2);
  EXPECT_EQ(second[3].AsLong(), 222);
  EXPECT_EQ(second[4].AsLong(), 333333333);
  EXPECT_NEAR(second[5].AsDouble(), 444.555, 1e-4);
  EXPECT_EQ(second[6].AsString(), "1974-09-21 00:00:00");
  EXPECT_DOUBLE_EQ(second[7].AsDouble(), 3.5);
  EXPECT_TRUE(second[8].AsBool());

  EXPECT_EQ(ErrorOf([&] { db->Columns("NoSuchTable"); }), 3078);
}

INSTANTIATE_TEST_SUITE_P(BothEngines, JetSample, testing::Values("testV1997.mdb", "testV2000.mdb"));

// Damaged copies of the first sample on which libmdb never returns: it
// writes warnings without end, or allocates without end. Each is refused
// as damaged, by name, once the reader passes its limits, and the next file
// reads as ever.
class DamagedJetFile : public testing::TestWithParam<const char*> {};

TEST_P(DamagedJetFile, IsRefusedByNameWithinTheLimitsAndTheNextFileStillReads) {
  const fs::path file = Sample(GetParam());
  const jet::ReadLimits limits{std::chrono::seconds(3), uint64_t{256} << 20};
  const auto start = std::chrono::steady_clock::now();
  try {
    jet::OpenSourceDatabase(file, limits);
    ADD_FAILURE() << "a damaged file was read";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), 3049);
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
  // Generous beside the limit: a reader left running would take for ever.
  EXPECT_LT(std::chrono::steady_clock::now() - start, limits.time + std::chrono::seconds(30));

  EXPECT_EQ(jet::OpenSourceDatabase(Sample("testV1997.mdb"))->Columns("Table1").size(), 9u);
}

INSTANTIATE_TEST_SUITE_P(EndlessReads, DamagedJetFile,
                         testing::Values("damaged-endless-warnings.mdb", "damaged-endless-warnings-2.mdb",
                                         "damaged-endless-memory.mdb"));

// Whether a process runs whose command line names `text`.
bool AProcessNames(const std::string& text) {
  for (const auto& e : fs::directory_iterator("/proc")) {
    std::ifstream in(e.path() / "cmdline", std::ios::binary);
    const std::string line{std::istreambuf_iterator<char>(in), {}};
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// A program killed while the reader reads a file it never finishes: the
// reader does not run on without it, and the next read removes the
// temporary folder the killed program left.
TEST(SourceDatabase, AKilledProgramLeavesNoReaderAndNoTemporaryFolder) {
  TempDir temporary;
  const zelkor::test::EnvironmentVariable moved("TMPDIR", temporary.path().string());
  const pid_t program = ::fork();
  if (program == 0) {
    try {
      jet::OpenSourceDatabase(Sample("damaged-endless-warnings.mdb"), {std::chrono::seconds(60)});
    } catch (...) {
    }
    ::_exit(0);
  }
  const auto reading = [&] { return AProcessNames(temporary.path().string()); };
  for (int i = 0; i < 500 && !reading(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(reading()) << "the reader did not start";
  ::kill(program, SIGKILL);
  int status = 0;
  ::waitpid(program, &status, 0);
  for (int i = 0; i < 500 && reading(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(reading()) << "the reader runs on without its program";
  ASSERT_FALSE(fs::is_empty(temporary.path()));

  EXPECT_EQ(jet::OpenSourceDatabase(Sample("testV1997.mdb"))->Columns("Table1").size(), 9u);
  EXPECT_TRUE(fs::is_empty(temporary.path()));
}

// The error a call raises, with its description; number 0 when it raises none.
vb::ErrorInfo ErrorRaisedBy(const std::function<void()>& call) {
  try {
    call();
  } catch (const vb::Error& e) {
    return e.Info();
  }
  return {};
}

// Damaged files whose reading stops with an error of libmdb's or of the copy:
// the number is the reader's, whatever libmdb printed on its output before,
// and the text names the user's file, never the copy the reader writes.
TEST(SourceDatabase, ADamagedFileIsRefusedNamingItWhateverLibmdbPrints) {
  struct Case {
    const char* file;
    const char* said;
  };
  for (const Case& c : {Case{"damaged-noise-on-output.mdb", "Cannot read the table Table4 of '"},
                        Case{"damaged-column-twice.mdb", "': duplicate column name: A"}}) {
    const fs::path file = Sample(c.file);
    const vb::ErrorInfo error = ErrorRaisedBy([&] { jet::OpenSourceDatabase(file); });
    EXPECT_EQ(error.Number, 3049) << c.file << ": " << error.Description;
    EXPECT_NE(error.Description.find(c.said), std::string::npos) << error.Description;
    EXPECT_NE(error.Description.find("'" + file.string() + "'"), std::string::npos) << error.Description;
    EXPECT_EQ(error.Description.find("zelkor-jet"), std::string::npos) << error.Description;
  }
}

// What cannot be a database is refused for what it is, without reading it
// (a pipe would never end).
TEST(SourceDatabase, RefusesWhatIsNoDatabaseFileSayingWhatItIs) {
  TempDir dir;
  std::ofstream(dir / "notes.mdb") << "Standard text, not a database";
  fs::create_directory(dir / "folder.mdb");
  ASSERT_EQ(::mkfifo((dir / "pipe.mdb").c_str(), 0600), 0);
  const fs::path tooLong = dir / (std::string(300, 'x') + ".mdb");
  struct Case {
    fs::path file;
    int32_t number;
    std::string said;
  };
  for (const Case& c : {Case{dir / "notes.mdb", 3343, "Unrecognized database format"},
                        Case{dir / "missing.mdb", 3024, "Could not find file"},
                        Case{dir / "folder.mdb", 3051, "is a folder, not a database file"},
                        Case{dir / "pipe.mdb", 3051, "is a named pipe, not a database file"},
                        Case{tooLong, 3044, "is longer than the system allows"}}) {
    const vb::ErrorInfo error = ErrorRaisedBy([&] { jet::OpenSourceDatabase(c.file); });
    EXPECT_EQ(error.Number, c.number) << c.file << ": " << error.Description;
    EXPECT_NE(error.Description.find(c.said), std::string::npos) << error.Description;
  }
}

// A temporary folder that cannot be used is told with the setting that
// named it: an empty setting names no folder at all.
TEST(SourceDatabase, ATemporaryFolderThatCannotBeUsedIsNamedWithItsSetting) {
  TempDir dir;
  const fs::path missing = dir / "no such folder";
  const struct {
    std::string setting;
    std::string said;
  } cases[] = {
      {missing.string(), "in '" + missing.string() + "' (named by the setting TMPDIR): "},
      {"", "Cannot make a temporary folder: the setting TMPDIR is empty."},
  };
  for (const auto& c : cases) {
    const zelkor::test::EnvironmentVariable moved("TMPDIR", c.setting);
    const vb::ErrorInfo error = ErrorRaisedBy([&] { jet::OpenSourceDatabase(Sample("testV1997.mdb")); });
    EXPECT_EQ(error.Number, 75) << error.Description;
    EXPECT_NE(error.Description.find(c.said), std::string::npos) << error.Description;
  }
}

TEST(SourceDatabase, SqliteFilesReadThroughTheSameInterface) {
  TempDir dir;
  const fs::path file = dir / "old.mdb";
  Exec(file,
       "CREATE TABLE Zones (Name TEXT, Area REAL, Count INTEGER, Active BOOLEAN);"
       "INSERT INTO Zones VALUES ('Office', 120.5, 3, 1), (NULL, 0, 0, 0);");
  auto db = jet::OpenSourceDatabase(file);
  EXPECT_FALSE(jet::IsJetFile(file));
  EXPECT_EQ(db->TableNames(), std::vector<std::string>{"Zones"});
  const std::vector<jet::Column> columns = db->Columns("zones");
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns[1].Type, jet::ColumnType::Double);
  EXPECT_EQ(columns[3].Type, jet::ColumnType::Boolean);
  const std::vector<jet::Row> rows = RowsOf(*db, "Zones");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0].AsString(), "Office");
  EXPECT_DOUBLE_EQ(rows[0][1].AsDouble(), 120.5);
  EXPECT_TRUE(rows[0][3].AsBool());
  EXPECT_TRUE(rows[1][0].IsNull());
}

TEST(CopyTables, FillsTheSchemaTablesAndCreatesTheOthers) {
  TempDir dir;
  const fs::path source = dir / "old.mdb";
  // A hostile table name stays a name: it is quoted, never run.
  Exec(source,
       "CREATE TABLE SpaceIndex (nIndex INTEGER, szName TEXT, bOld BOOLEAN);"
       "INSERT INTO SpaceIndex VALUES (1, 'Lobby', 1), (2, 'Office', 0);"
       "CREATE TABLE \"x\"\"; DROP TABLE SpaceIndex; --\" (a TEXT);"
       "INSERT INTO \"x\"\"; DROP TABLE SpaceIndex; --\" VALUES ('kept');");
  const fs::path destination = dir / "new.mdb";
  Exec(destination,
       "CREATE TABLE SpaceIndex (nIndex INTEGER PRIMARY KEY, szName TEXT COLLATE NOCASE, fArea REAL DEFAULT 0);");

  jet::CopyTables(*jet::OpenSourceDatabase(source), destination);

  auto copied = jet::OpenSourceDatabase(destination);
  const std::vector<jet::Column> columns = copied->Columns("SpaceIndex");
  ASSERT_EQ(columns.size(), 3u);  // this version's columns; the old-only one is left out
  EXPECT_EQ(columns[2].Name, "fArea");
  const std::vector<jet::Row> rows = RowsOf(*copied, "SpaceIndex");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][1].AsString(), "Office");
  EXPECT_DOUBLE_EQ(rows[1][2].AsDouble(), 0.0);
  EXPECT_EQ(RowsOf(*copied, "x\"; DROP TABLE SpaceIndex; --").at(0)[0].AsString(), "kept");
}

TEST(CopyTables, AFailedRowLeavesTheDestinationWithoutAnyCopiedRow) {
  TempDir dir;
  const fs::path source = dir / "old.mdb";
  Exec(source,
       "CREATE TABLE A (n INTEGER); INSERT INTO A VALUES (1), (2);"
       "CREATE TABLE B (n INTEGER); INSERT INTO B VALUES (1), (1);");
  const fs::path destination = dir / "new.mdb";
  Exec(destination, "CREATE TABLE B (n INTEGER PRIMARY KEY);");

  EXPECT_NE(ErrorOf([&] { jet::CopyTables(*jet::OpenSourceDatabase(source), destination); }), 0);

  auto after = jet::OpenSourceDatabase(destination);
  EXPECT_EQ(after->TableNames(), std::vector<std::string>{"B"});
  EXPECT_TRUE(RowsOf(*after, "B").empty());
}

}  // namespace
