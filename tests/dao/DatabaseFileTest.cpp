/*
 * Checks the life of a database file as seen through workspace and engine: which paths can be
 * opened or created, how read-only and exclusive handles limit access, and what compacting and
 * repairing leave behind. Tests build a closed file with MakeProject in the fixture's temporary
 * folder and reopen it in the mode under examination. A handle must be closed or out of scope
 * before a step that needs the file to itself, which is what the inner blocks are for.
 */
#include "DaoTest.h"

#include <filesystem>
#include <fstream>

namespace dao::test {
namespace {

namespace fs = std::filesystem;

// The index carries its table's name as a prefix, and a table recordset selects it as plain
// ByName. NOCASE on szName is what lets keys such as 'SPACE 2' match 'Space 2'.
constexpr std::string_view kSchema = R"(
  CREATE TABLE SpaceIndex (nIndex INTEGER PRIMARY KEY, szName TEXT COLLATE NOCASE, fFloorArea REAL);
  CREATE INDEX SpaceIndex_ByName ON SpaceIndex (szName);
)";

class DatabaseFiles : public DaoTest {
 protected:
  fs::path Write(const std::string& name, std::string_view content) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before its path is handed out.
    std::ofstream(dir / name, std::ios::binary) << content;
    return dir / name;
  }

  // A database of `rows` spaces, closed again.
  fs::path MakeProject(const std::string& name, int rows) {
    Database db = Create(name, kSchema);
    // Row 42, for example, becomes 'Space 42' with an area of 4200.0; later tests look rows up by
    // these names.
    for (int i = 1; i <= rows; ++i)
      db.Execute("INSERT INTO SpaceIndex VALUES (?, ?, ?)", {i, "Space " + std::to_string(i), 100.0 * i});
    return dir / name;
  }
};

TEST_F(DatabaseFiles, OpeningWhatIsNoDatabaseRaisesAndChangesNothing) {
  const std::string text = "Name,Area\nOffice,1200\n";
  struct Case {
    fs::path path;
    int32_t error;
  };
  const Case cases[] = {
      {dir / "missing.mdb", err::CouldNotFindFile},
      {Write("notes.mdb", text), err::UnrecognizedFormat},
      {Write("empty.mdb", ""), err::UnrecognizedFormat},
      {dir.path(), err::InvalidPath},
  };
  // The three operations must report the same error for the same path. They run on the same files
  // one after another, so damage done by any of them shows in the text comparison below.
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(c.path); }), c.error) << c.path;
    EXPECT_EQ(ErrorOf([&] { engine.CompactDatabase(c.path, dir / "copy.mdb"); }), c.error) << c.path;
    EXPECT_EQ(ErrorOf([&] { engine.RepairDatabase(c.path); }), c.error) << c.path;
  }
  std::ifstream notes(dir / "notes.mdb");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), text);
  EXPECT_FALSE(fs::exists(dir / "missing.mdb"));
}

TEST_F(DatabaseFiles, CreateRefusesAnExistingFileAndMakesAFileThatOpens) {
  MakeProject("QRD41INX.MDB", 2);
  EXPECT_EQ(ErrorOf([&] { ws.CreateDatabase(dir / "QRD41INX.MDB"); }), err::DatabaseExists);
  EXPECT_EQ(ErrorOf([&] { ws.CreateDatabase(dir / "no folder" / "x.mdb"); }), err::InvalidPath);
  ws.CreateDatabase(dir / "blank.mdb").Close();
  Database blank = ws.OpenDatabase(dir / "blank.mdb");
  EXPECT_EQ(blank.Name(), fs::canonical(dir / "blank.mdb").string());
}

TEST_F(DatabaseFiles, AFileAtRestIsOneSelfContainedFile) {
  MakeProject("QRD41INX.MDB", 3);
  // With the last handle closed no write-ahead log may remain: rows still held there would be
  // missing from a copy of the main file alone.
  EXPECT_FALSE(fs::exists(dir / "QRD41INX.MDB-wal"));
  fs::copy_file(dir / "QRD41INX.MDB", dir / "copy.mdb");
  Database copy = ws.OpenDatabase(dir / "copy.mdb", false, true);
  EXPECT_EQ(Count(copy, "SpaceIndex"), 3);
}

TEST_F(DatabaseFiles, ReadOnlyDatabaseRefusesEveryWrite) {
  MakeProject("QRD41INX.MDB", 2);
  // The file was made under an upper-case name, so the name given here has to match without regard
  // to case.
  Database db = ws.OpenDatabase(dir / "qrd41inx.mdb", false, true);
  EXPECT_EQ(ErrorOf([&] { db.Execute("DELETE FROM SpaceIndex"); }), err::ReadOnly);
  EXPECT_EQ(ErrorOf([&] { db.Execute("CREATE TABLE X (n INTEGER)"); }), err::ReadOnly);
  // RETURNING gives the delete a result set, so it can be passed as if it were a query.
  EXPECT_EQ(ErrorOf([&] { db.OpenRecordset("DELETE FROM SpaceIndex RETURNING nIndex"); }), err::ReadOnly);
  EXPECT_EQ(Count(db, "SpaceIndex"), 2) << "a write that returns rows is a write";
  Recordset rs = db.OpenRecordset("SELECT * FROM SpaceIndex");
  EXPECT_FALSE(rs.Updatable());
  EXPECT_EQ(ErrorOf([&] { rs.Edit(); }), err::ReadOnly);
  EXPECT_EQ(ErrorOf([&] { rs.AddNew(); }), err::ReadOnly);
  Recordset table = db.OpenRecordset("SpaceIndex");
  EXPECT_EQ(ErrorOf([&] { table.Delete(); }), err::ReadOnly);
  table.SetIndex("ByName");
  table.Seek("=", {"SPACE 2"});
  EXPECT_EQ(table.Fields("nIndex").AsLong(), 2) << "reading and seeking still work";

  Database writable = ws.OpenDatabase(dir / "QRD41INX.MDB");
  writable.Execute("DELETE FROM SpaceIndex WHERE nIndex = 1");
  EXPECT_EQ(Count(db, "SpaceIndex"), 1) << "a writable handle on the same file may write";
}

TEST_F(DatabaseFiles, ExclusiveUseIsRefusedWhileTheFileIsOpenAndRefusesOthers) {
  MakeProject("QRD41INX.MDB", 1);
  {
    // While this handle is open an exclusive request fails; the exclusive open after the block
    // needs it gone.
    Database shared = ws.OpenDatabase(dir / "QRD41INX.MDB");
    EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(dir / "QRD41INX.MDB", true); }), err::FileInUse);
  }
  Database only = ws.OpenDatabase(dir / "QRD41INX.MDB", true);
  EXPECT_EQ(ErrorOf([&] { ws.OpenDatabase(dir / "QRD41INX.MDB"); }), err::FileInUse);
  EXPECT_EQ(ErrorOf([&] { engine.RepairDatabase(dir / "QRD41INX.MDB"); }), err::FileInUse);
  only.Close();
  EXPECT_EQ(ErrorOf([&] { only.Execute("DELETE FROM SpaceIndex"); }), err::ObjectClosed);
  EXPECT_NO_THROW(ws.OpenDatabase(dir / "QRD41INX.MDB"));
}

TEST_F(DatabaseFiles, CompactWritesASmallerCopyWithTheSameRows) {
  const fs::path source = MakeProject("QRD40INX.MDB", 2000);
  // Deleting 1990 of the 2000 rows leaves the source mostly unused space, on which the size
  // comparison below depends.
  ws.OpenDatabase(source).Execute("DELETE FROM SpaceIndex WHERE nIndex > 10");
  engine.CompactDatabase(source, dir / "QRD41INX.MDB");
  EXPECT_LT(fs::file_size(dir / "QRD41INX.MDB"), fs::file_size(source));
  Database copy = ws.OpenDatabase(dir / "QRD41INX.MDB");
  EXPECT_EQ(Count(copy, "SpaceIndex"), 10);
  Recordset rs = copy.OpenRecordset("SpaceIndex");
  rs.SetIndex("ByName");
  rs.Seek("=", {"space 7"});
  EXPECT_FALSE(rs.NoMatch()) << "indexes come along";
  EXPECT_EQ(ErrorOf([&] { engine.CompactDatabase(source, dir / "QRD41INX.MDB"); }), err::DatabaseExists);
}

// Overwrites the first page of the named index with the header of a table page.
void DamageIndex(const fs::path& file, std::string_view index, DBEngine& engine) {
  int64_t page = 0, pageSize = 0;
  {
    // The read-only handle closes with this block, before the file is overwritten directly.
    Database db = engine.OpenDatabase(file, false, true);
    page = db.OpenRecordset("SELECT rootpage FROM sqlite_master WHERE name = ?", {index}).Fields(0).Value().AsInt64();
    pageSize = db.OpenRecordset("SELECT page_size FROM pragma_page_size").Fields(0).Value().AsInt64();
  }
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  // SQLite counts pages from 1, so page 1 starts at offset 0; with 4096-byte pages, page 3 would
  // start at 8192.
  f.seekp((page - 1) * pageSize);
  const char garbage[16] = {0x0d, 0x7f, 0x7f, 0x7f, 0x7f, 0x7f, 0x7f, 0x7f};
  f.write(garbage, sizeof garbage);
}

TEST_F(DatabaseFiles, RepairRebuildsADamagedIndexAndKeepsTheRows) {
  const fs::path file = MakeProject("QRD41INX.MDB", 50);
  DamageIndex(file, "SpaceIndex_ByName", engine);
  {
    Database damaged = ws.OpenDatabase(file, false, true);
    std::string check;
    // Damage may show as a raised error or as a result other than ok, so either is accepted.
    // Without this check the repair below could pass on an intact file.
    const int32_t error = ErrorOf([&] { check = damaged.OpenRecordset("PRAGMA integrity_check").Fields(0).AsString(); });
    ASSERT_TRUE(error == err::CorruptDatabase || check != "ok") << "the index is damaged";
  }
  engine.RepairDatabase(file);
  Database db = ws.OpenDatabase(file);
  EXPECT_EQ(db.OpenRecordset("PRAGMA integrity_check").Fields(0).AsString(), "ok");
  EXPECT_EQ(Count(db, "SpaceIndex"), 50);
  EXPECT_EQ(db.OpenRecordset("SELECT nIndex FROM SpaceIndex WHERE szName = 'Space 42'").Fields(0).AsLong(), 42);
}

}  // namespace
}  // namespace dao::test
