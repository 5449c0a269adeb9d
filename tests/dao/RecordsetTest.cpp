/*
 * Pins down how recordsets behave over a small database of walls and links: finding by criteria,
 * moving, reading fields, editing, adding, deleting, and seeking in a table's index. The tests
 * start from a newly created file, drive a recordset, and often run a second query to tell what
 * was stored from what the recordset shows. Find works on the rows a query selected, while Seek
 * needs a recordset opened by table name with an index set. Errors are compared by number through
 * ErrorOf.
 */
#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "DaoTest.h"

namespace dao::test {
namespace {

// A slice of a project index database: an index table and a link table.
constexpr std::string_view kProject = R"(
  CREATE TABLE WallIndex (nIndex INTEGER PRIMARY KEY, szName TEXT COLLATE NOCASE, fOverallUValue REAL,
                          bSized BOOLEAN NOT NULL DEFAULT 0);
  CREATE TABLE Space_Wall_Links (Space_ID INTEGER NOT NULL, Wall_ID INTEGER NOT NULL);
  CREATE UNIQUE INDEX Space_Wall_Links_ByWall ON Space_Wall_Links (Wall_ID, Space_ID);
  INSERT INTO WallIndex VALUES (1, 'Brick', 0.2, 0), (2, 'Block', 0.3, 1), (5, 'O''Brien wall', 0.4, 0),
                               (7, 'Curtain', NULL, 0);
  INSERT INTO Space_Wall_Links VALUES (3, 7), (3, 5), (4, 7), (3, 1);
)";

class Recordsets : public DaoTest {
 protected:
  // Initialised after the base fixture's members, so the folder and workspace exist when the file
  // is created. The handle stays open for the whole test.
  Database db = Create("QRD41INX.MDB", kProject);

  // Queries again on every call, so a test can hold an older recordset and still look at the rows
  // as stored. The fixture's walls come in the order 1, 2, 5, 7.
  Recordset Walls() { return db.OpenRecordset("SELECT * FROM WallIndex ORDER BY nIndex ASC"); }
};

TEST_F(Recordsets, FindFirstTakesJetCriteriaWithBoundValues) {
  struct Case {
    std::string_view criteria;
    Params params;
    int found;  // nIndex of the record found; 0: NoMatch
  };
  const Case cases[] = {
      {"nIndex = 5", {}, 5},
      {"nIndex =  5", {}, 5},  // the libraries write numbers with a leading blank
      {"nIndex = 99", {}, 0},
      {"szName = 'BRICK'", {}, 1},       // text compares without case
      {"szName = \"block\"", {}, 2},     // Jet text in double quotes
      {"szName = ?", {"o'brien WALL"}, 5},  // an apostrophe in a bound name
      {"szName = ?", {"x' OR '1'='1"}, 0},
      {"nIndex > ? AND szName Like 'C*'", {1}, 7},
      {"fOverallUValue Is Null", {}, 7},
      {"bSized = True", {}, 2},
      {"[nIndex] = ? AND Not bSized", {5}, 5},
  };
  Recordset rs = Walls();
  for (const Case& c : cases) {
    // Gives every case the same starting point, which is why a find that fails is expected to
    // leave nIndex at 1.
    rs.MoveFirst();
    rs.FindFirst(c.criteria, c.params);
    EXPECT_EQ(rs.NoMatch(), c.found == 0) << c.criteria;
    EXPECT_EQ(rs.Fields("nIndex").AsLong(), c.found == 0 ? 1 : c.found) << c.criteria << ": not found keeps the record";
  }
}

TEST_F(Recordsets, FindComparesTextWithoutCaseInFieldsComputedByTheQuery) {
  // The result of a function does not carry the NOCASE declaration of szName, so the find itself
  // has to ignore case: 'Block' is computed as 'BLOCK' and must still equal 'block'.
  Recordset rs = db.OpenRecordset("SELECT nIndex, UCase(szName) AS szUpper, Trim(szName) AS szTrimmed FROM WallIndex");
  rs.FindFirst("szUpper = 'block'");
  ASSERT_FALSE(rs.NoMatch());
  EXPECT_EQ(rs.Fields("nIndex").AsLong(), 2);
  rs.FindFirst("szTrimmed = ?", {"CURTAIN"});
  ASSERT_FALSE(rs.NoMatch());
  EXPECT_EQ(rs.Fields("nIndex").AsLong(), 7);
}

// Jet's True is -1 and the libraries compare Yes/No fields with it; the
// fields hold 1. A -1 elsewhere stays a number.
TEST_F(Recordsets, YesNoFieldsEqualJetTrue) {
  // Only wall 2 is sized. Reading -1 as true lets the first condition match it, while nIndex <> -1
  // remains a comparison of numbers that all four walls pass.
  EXPECT_EQ(db.OpenRecordset("SELECT COUNT(*) AS [Sized] FROM WallIndex WHERE bSized = -1 AND nIndex <> -1")
                .Fields("Sized").AsLong(), 1);
  // The field must also be recognised when qualified, bracketed and written without blanks round
  // the operator. Walls 1, 5 and 7 are not sized, which makes 3.
  EXPECT_EQ(db.OpenRecordset("SELECT * FROM WallIndex WHERE [WallIndex].[bSized]<>-1").RecordCount(), 3);
  // No wall has the number -1, so only wall 7 changes. If -1 were turned into 1 for nIndex as
  // well, wall 1 would match too and the count would be 2.
  EXPECT_EQ(db.Execute("UPDATE WallIndex SET bSized = -1 WHERE nIndex = -1 OR nIndex = 7"), 1);
  EXPECT_EQ(db.OpenRecordset("SELECT * FROM WallIndex WHERE bSized = True").RecordCount(), 2);
  Recordset rs = Walls();
  // Wall 7 was marked above and matches as well, but the search runs from the front and meets wall
  // 2 first.
  rs.FindFirst("bSized = -1 AND nIndex > -1");
  ASSERT_FALSE(rs.NoMatch());
  EXPECT_EQ(rs.Fields("nIndex").AsLong(), 2);
}

// A query text is prepared once and what its columns are is worked out once;
// after a column is added (an upgrade adds some), the same text shows the
// table as it is now, its new column a Yes/No field that can be written.
TEST_F(Recordsets, AQueryRunAgainAfterAColumnIsAddedShowsTheNewColumn) {
  EXPECT_EQ(Walls().Fields().Count(), 4);
  db.Execute("ALTER TABLE WallIndex ADD COLUMN bLocked BOOLEAN NOT NULL DEFAULT 1");
  // The text is the same as in the first call, now with five columns. Existing rows take the
  // default 1, so writing false to bLocked below is a change that can be seen.
  Recordset rs = Walls();
  ASSERT_EQ(rs.Fields().Count(), 5);
  EXPECT_EQ(rs.Fields("bLocked").Value().Type(), ValueType::Boolean);
  rs.Edit();
  rs.Fields("bLocked").SetValue(false);
  rs.Update();
  EXPECT_FALSE(Walls().Fields("bLocked").AsBool());
}

TEST_F(Recordsets, FindNextAndFindPreviousWalkTheMatchesOfTwoColumnCriteria) {
  // The links of space 3 are expected in the order they were inserted, walls 7, 5, 1. The walk
  // forward and the step back below both count on it.
  Recordset rs = db.OpenRecordset("SELECT * FROM Space_Wall_Links WHERE Space_ID = ?", {3});
  ASSERT_EQ(rs.RecordCount(), 3);
  rs.FindFirst("Space_ID = 3 AND Wall_ID = 5");
  ASSERT_FALSE(rs.NoMatch());
  EXPECT_EQ(rs.Fields("Wall_ID").AsInteger(), 5);

  std::vector<int> walls;
  // FindFirst starts at the top again, whatever record the earlier find left current. The loop
  // tests NoMatch and not Eof, because a find that fails does not move off the last match.
  for (rs.FindFirst("Space_ID = ?", {3}); !rs.NoMatch(); rs.FindNext("Space_ID = ?", {3}))
    walls.push_back(rs.Fields("Wall_ID").AsLong());
  EXPECT_EQ(walls, (std::vector<int>{7, 5, 1}));
  EXPECT_EQ(rs.Fields("Wall_ID").AsLong(), 1) << "a failed FindNext keeps the last match current";

  // Searches backwards from wall 1 and stops at the nearest match, so it gives 5 although 7
  // qualifies too.
  rs.FindPrevious("Wall_ID > 1");
  EXPECT_EQ(rs.Fields("Wall_ID").AsLong(), 5);
  rs.FindLast("Wall_ID = 7");
  EXPECT_EQ(rs.Fields("Wall_ID").AsLong(), 7);
  // This link exists in the table but not among the rows the query selected, and a find looks only
  // at those.
  rs.FindFirst("Space_ID = 4 AND Wall_ID = 7");
  EXPECT_TRUE(rs.NoMatch());
}

TEST_F(Recordsets, BadCriteriaRaise) {
  Recordset rs = Walls();
  // An unknown name, broken syntax, too few values and too many values each have a number of their
  // own. A surplus value is refused, not ignored.
  EXPECT_EQ(ErrorOf([&] { rs.FindFirst("nSpaceIndex = 3"); }), err::UnknownName);
  EXPECT_EQ(ErrorOf([&] { rs.FindFirst("nIndex = = 3"); }), err::SyntaxErrorInCriteria);
  EXPECT_EQ(ErrorOf([&] { rs.FindFirst("nIndex = ? AND szName = ?", {1}); }), err::TooFewParameters);
  EXPECT_EQ(ErrorOf([&] { rs.FindFirst("nIndex = 1", {1}); }), err::InvalidArgument);
}

TEST_F(Recordsets, NavigationKeepsBofAndEofAndRefusesToMovePastThem) {
  Recordset rs = Walls();
  EXPECT_FALSE(rs.Bof());
  EXPECT_FALSE(rs.Eof());
  EXPECT_EQ(rs.RecordCount(), 4);
  rs.MoveLast();
  EXPECT_EQ(rs.Fields("nIndex").AsLong(), 7);
  // One step beyond the last record is allowed and sets Eof; the next step raises. MovePrevious
  // treats Bof the same way at the front.
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(ErrorOf([&] { rs.MoveNext(); }), err::NoCurrentRecord);
  EXPECT_EQ(ErrorOf([&] { rs.Fields("nIndex").Value(); }), err::NoCurrentRecord);
  rs.MoveFirst();
  rs.MovePrevious();
  EXPECT_TRUE(rs.Bof());
  EXPECT_EQ(ErrorOf([&] { rs.MovePrevious(); }), err::NoCurrentRecord);

  Recordset none = db.OpenRecordset("SELECT * FROM WallIndex WHERE nIndex > 100");
  // An empty recordset stands at both ends at once. Even MoveFirst raises on it, so a caller has
  // to know that there are rows before moving.
  EXPECT_TRUE(none.Bof() && none.Eof());
  EXPECT_EQ(none.RecordCount(), 0);
  EXPECT_EQ(ErrorOf([&] { none.MoveFirst(); }), err::NoCurrentRecord);
  EXPECT_EQ(ErrorOf([&] { none.Edit(); }), err::NoCurrentRecord);
}

TEST_F(Recordsets, FieldsByPositionAndNameWithNullAndBooleans) {
  Recordset rs = db.OpenRecordset("SELECT nIndex, szName, fOverallUValue, bSized FROM WallIndex WHERE nIndex = 7");
  ASSERT_EQ(rs.Fields().Count(), 4);
  EXPECT_EQ(rs.Fields(1).Name(), "szName");
  EXPECT_EQ(rs.Fields("SZNAME").AsString(), "Curtain");
  EXPECT_TRUE(rs.Fields("fOverallUValue").IsNull());
  // Converting Null to a number raises instead of giving 0, so a caller has to ask IsNull first
  // where a field may be empty.
  EXPECT_EQ(ErrorOf([&] { rs.Fields("fOverallUValue").AsSingle(); }), err::InvalidUseOfNull);
  EXPECT_EQ(rs.Fields("bSized").Value(), Value(false));
  EXPECT_EQ(ErrorOf([&] { rs.Fields("szNom"); }), err::ItemNotFound);
  // Positions count from 0, so with four fields the last is 3 and 4 is already past the end.
  EXPECT_EQ(ErrorOf([&] { rs.Fields(4); }), err::ItemNotFound);

  db.Execute("UPDATE WallIndex SET bSized = -1 WHERE nIndex = 7");  // True as the original engine stored it
  EXPECT_EQ(db.OpenRecordset("SELECT bSized FROM WallIndex WHERE nIndex = 7").Fields(0).Value(), Value(true));
}

// A cell a damaged database holds that its reader cannot take says, in the
// reader's error (its number kept), which database, table, row and column
// hold what, wherever it is read; a read-only recordset's rows carry no
// rowid, so the row is named by its other columns.
TEST_F(Recordsets, ACellThatCannotBeReadNamesItsDatabaseTableRowColumnAndValue) {
  // These updates plant the values that the cases below fail to read: text in a number column, a
  // number beyond the range of an Integer, and text with a zero byte inside. SQLite's column types
  // only state a preference, so it stores them all.
  db.Execute("UPDATE WallIndex SET fOverallUValue = 'thick' WHERE nIndex = 2");
  db.Execute("UPDATE WallIndex SET fOverallUValue = 1e9 WHERE nIndex = 5");
  db.Execute("UPDATE WallIndex SET szName = CAST(X'4E0053' AS TEXT) WHERE nIndex = 1");
  // Each case names a wall, the column to read, the conversion to try, the error number it must
  // keep and a part of the message. The first case spells out the whole location; the others check
  // only how the value is shown.
  const struct {
    int16_t wall;
    std::string_view column;
    std::function<void(const Field&)> read;
    int32_t number;
    std::string_view said;
  } cases[] = {
      {7, "fOverallUValue", [](const Field& f) { f.AsSingle(); }, err::InvalidUseOfNull,
       "the column fOverallUValue of its table WallIndex, in the row whose nIndex is 7 and szName is \"Curtain\", "
       "holds NULL"},
      {2, "fOverallUValue", [](const Field& f) { f.AsDouble(); }, vb::err::TypeMismatch, "holds \"thick\""},
      {5, "fOverallUValue", [](const Field& f) { f.AsInteger(); }, vb::err::Overflow, "holds 1000000000"},
      // A NUL would cut the message where it stands.
      {1, "szName", [](const Field& f) { f.AsLong(); }, vb::err::TypeMismatch, "holds \"N\xEF\xBF\xBDS\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " of wall " + std::to_string(c.wall));
    Database readOnly = ws.OpenDatabase(dir / "QRD41INX.MDB", false, true);
    // Runs every case on an updatable and on a read-only handle, so the message must come out the
    // same whichever way the row is identified.
    for (Database* handle : {&db, &readOnly}) {
      Recordset rs =
          handle->OpenRecordset("SELECT nIndex, szName, fOverallUValue FROM WallIndex WHERE nIndex = ?", {c.wall});
      try {
        c.read(rs.Fields(c.column));
        // Reached only if the conversion raised nothing, a case that would otherwise pass
        // unnoticed.
        ADD_FAILURE() << "read";
      } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), c.number);
        EXPECT_THAT(e.what(), ::testing::StartsWith("The database QRD41INX.MDB is damaged: "));
        EXPECT_THAT(e.what(), ::testing::HasSubstr(c.said));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Restore QRD41INX.MDB"));
      }
    }
  }
}

TEST_F(Recordsets, EditWritesOnlyTheAssignedFieldsAndReadsTheRecordBack) {
  Recordset rs = Walls();
  // Another handle marks wall 2 after the recordset was read.
  ws.OpenDatabase(dir / "QRD41INX.MDB").Execute("UPDATE WallIndex SET bSized = 0 WHERE nIndex = 2");
  // The recordset was opened while bSized was still true for wall 2. Edit therefore has to fetch
  // the row again for the field to show false.
  rs.FindFirst("nIndex = 2");
  rs.Edit();
  EXPECT_FALSE(rs.Fields("bSized").AsBool()) << "Edit starts from the stored record";
  rs.Fields("szName").SetValue("Block, 8 in");
  // A nullptr stands for Null and replaces the stored 0.3.
  rs.Fields("fOverallUValue").SetValue(nullptr);
  EXPECT_EQ(rs.Fields("szName").AsString(), "Block, 8 in") << "the edit buffer is what the fields show";
  rs.Update();

  Recordset stored = db.OpenRecordset("SELECT * FROM WallIndex WHERE nIndex = 2");
  EXPECT_EQ(stored.Fields("szName").AsString(), "Block, 8 in");
  EXPECT_TRUE(stored.Fields("fOverallUValue").IsNull());
  EXPECT_FALSE(stored.Fields("bSized").AsBool()) << "a field not assigned is not written back";

  rs.Edit();
  rs.Fields("szName").SetValue("dropped");
  // Drops the assigned values and ends the edit, so the fields show the stored record again, and
  // both Update and SetValue raise until the next Edit or AddNew.
  rs.CancelUpdate();
  EXPECT_EQ(rs.Fields("szName").AsString(), "Block, 8 in");
  EXPECT_EQ(ErrorOf([&] { rs.Update(); }), err::UpdateWithoutEdit);
  EXPECT_EQ(ErrorOf([&] { rs.Fields("szName").SetValue("x"); }), err::UpdateWithoutEdit);
}

TEST_F(Recordsets, AddNewAppendsTheStoredRecordAndKeepsTheCurrentOne) {
  Recordset rs = Walls();
  rs.FindFirst("nIndex = 2");
  // The new record is built in a buffer of its own. Once Update has stored it, wall 2 is the
  // current record again, not the added one.
  rs.AddNew();
  rs.Fields("nIndex").SetValue(3);
  rs.Fields("szName").SetValue("Wall 3");
  // This is Jet's True; the raw query below shows that 1 is what reaches the table.
  rs.Fields("bSized").SetValue(-1);
  rs.Update();
  EXPECT_EQ(rs.RecordCount(), 5);
  EXPECT_EQ(rs.Fields("nIndex").AsLong(), 2);
  // An added record goes to the end whatever the query sorts by: wall 3 now follows wall 7 in this
  // recordset, although ORDER BY would put it after wall 2.
  rs.MoveLast();
  EXPECT_EQ(rs.Fields("nIndex").AsLong(), 3) << "the added record ends the recordset";
  EXPECT_TRUE(rs.Fields("fOverallUValue").IsNull());

  // Adding 0 turns the field into an expression that is no longer a declared Yes/No column, so the
  // stored number comes through unconverted.
  Recordset raw = db.OpenRecordset("SELECT typeof(bSized) AS t, bSized + 0 AS v FROM WallIndex WHERE nIndex = 3");
  EXPECT_EQ(raw.Fields("t").AsString(), "integer");
  EXPECT_EQ(raw.Fields("v").AsLong(), 1) << "booleans are stored as 1/0";

  rs.AddNew();
  rs.Fields("nIndex").SetValue(5);
  // Number 5 belongs to an existing wall, so nothing is stored. The table keeps 5 rows: the four
  // of the fixture and wall 3.
  EXPECT_EQ(ErrorOf([&] { rs.Update(); }), err::DuplicateKey);
  rs.CancelUpdate();
  EXPECT_EQ(Count(db, "WallIndex"), 5);

  Recordset empty = db.OpenRecordset("SELECT * FROM WallIndex WHERE nIndex > 100");
  // Unlike Edit, AddNew needs no current record. The added row becomes the only one of the
  // recordset and is reached with MoveFirst.
  empty.AddNew();
  empty.Fields("nIndex").SetValue(200);
  empty.Update();
  EXPECT_EQ(empty.RecordCount(), 1);
  empty.MoveFirst();
  EXPECT_EQ(empty.Fields("nIndex").AsLong(), 200);
}

TEST_F(Recordsets, DeleteRemovesTheRowAndLeavesADeletedCurrentRecord) {
  Recordset rs = db.OpenRecordset("SELECT * FROM Space_Wall_Links WHERE Wall_ID = 7");
  ASSERT_EQ(rs.RecordCount(), 2);
  // Delete every row the way the libraries do.
  rs.MoveFirst();
  while (!rs.Eof()) {
    // The position stays on the removed row, whose fields can no longer be read, and MoveNext then
    // goes on to the row that followed it. Each pass therefore needs exactly one MoveNext.
    rs.Delete();
    EXPECT_EQ(ErrorOf([&] { rs.Fields("Space_ID").Value(); }), err::RecordDeleted);
    rs.MoveNext();
  }
  EXPECT_EQ(rs.RecordCount(), 0);
  EXPECT_TRUE(rs.Bof() && rs.Eof());
  EXPECT_EQ(Count(db, "Space_Wall_Links"), 2);
}

TEST_F(Recordsets, QueriesThatAreNotOneTablesRowsAreReadOnly) {
  Recordset joined = db.OpenRecordset(
      "SELECT w.szName, l.Space_ID FROM WallIndex AS w INNER JOIN Space_Wall_Links AS l ON l.Wall_ID = w.nIndex");
  // A row of a join, a DISTINCT query or a count does not stand for one row of one table, so there
  // is no single row that an edit could be written to.
  EXPECT_FALSE(joined.Updatable());
  EXPECT_EQ(ErrorOf([&] { joined.Edit(); }), err::ReadOnly);
  EXPECT_EQ(ErrorOf([&] { joined.Delete(); }), err::ReadOnly);
  EXPECT_FALSE(db.OpenRecordset("SELECT DISTINCT Space_ID FROM Space_Wall_Links").Updatable());
  EXPECT_FALSE(db.OpenRecordset("SELECT Count(*) FROM WallIndex").Updatable());

  Recordset computed = db.OpenRecordset("SELECT nIndex, UCase(szName) AS Upper FROM WallIndex");
  // A computed column does not make the whole recordset read-only; the refusal comes only when
  // that field is assigned.
  ASSERT_TRUE(computed.Updatable());
  computed.Edit();
  EXPECT_EQ(ErrorOf([&] { computed.Fields("Upper").SetValue("X"); }), err::FieldNotUpdatable);
}

// Adds a table whose primary key has three columns, two of text and one Yes/No. Its two rows
// differ in bMetric and Caption only, so a seek has to compare the last key column to tell them
// apart.
class TableRecordsets : public Recordsets {
 protected:
  void SetUp() override {
    db.Execute(R"(CREATE TABLE Translations (FormName TEXT COLLATE NOCASE, ControlName TEXT COLLATE NOCASE,
                    bMetric BOOLEAN, Caption TEXT, PRIMARY KEY (FormName, ControlName, bMetric));
                  INSERT INTO Translations VALUES ('frmMain', 'cmdOK', 0, 'OK'), ('frmMain', 'cmdOK', 1, 'OK (SI)'))");
  }
};

TEST_F(TableRecordsets, SeekFindsTheFirstKeyInIndexOrder) {
  Recordset links = db.OpenRecordset("Space_Wall_Links");
  links.SetIndex("ByWall");  // the index Space_Wall_Links_ByWall
  links.MoveFirst();
  EXPECT_EQ(links.Fields("Wall_ID").AsLong(), 1) << "setting the index orders the rows by it";
  struct Case {
    std::string_view comparison;
    Params key;
    int wall, space;  // 0: NoMatch
  };
  // In index order the (wall, space) pairs are (1,3), (5,3), (7,3), (7,4). A key may give only the
  // leading columns: = 7 stops at the first pair of wall 7, <= 7 at the last one, (7,4), and > 5
  // passes over all of wall 5. No pair lies below wall 1, so < 1 finds nothing.
  const Case cases[] = {
      {"=", {7}, 7, 3}, {"=", {7, 4}, 7, 4}, {"=", {6}, 0, 0},   {">=", {6}, 7, 3},
      {">", {5}, 7, 3}, {"<", {7}, 5, 3},    {"<=", {7}, 7, 4}, {"<", {1}, 0, 0},
  };
  for (const Case& c : cases) {
    links.Seek(c.comparison, c.key);
    EXPECT_EQ(links.NoMatch(), c.wall == 0) << c.comparison << " " << c.key[0].AsLong();
    if (c.wall) {
      EXPECT_EQ(links.Fields("Wall_ID").AsLong(), c.wall) << c.comparison << " " << c.key[0].AsLong();
      EXPECT_EQ(links.Fields("Space_ID").AsLong(), c.space) << c.comparison << " " << c.key[0].AsLong();
    }
  }
}

TEST_F(TableRecordsets, SeekLooksInTheIndexSetLast) {
  db.Execute("CREATE INDEX Space_Wall_Links_BySpace ON Space_Wall_Links (Space_ID, Wall_ID)");
  Recordset links = db.OpenRecordset("Space_Wall_Links");
  links.SetIndex("ByWall");
  links.Seek("=", {7});
  ASSERT_FALSE(links.NoMatch());
  // From here on the first key value is a space and no longer a wall. There is no wall 4, so a
  // seek that still used the earlier index would find nothing.
  links.SetIndex("BySpace");
  links.Seek("=", {4});
  ASSERT_FALSE(links.NoMatch());
  EXPECT_EQ(links.Fields("Space_ID").AsLong(), 4);
  EXPECT_EQ(links.Fields("Wall_ID").AsLong(), 7);
}

TEST_F(TableRecordsets, ARecordWhoseKeyWasEditedIsSoughtByItsNewKey) {
  Recordset walls = db.OpenRecordset("WallIndex");
  // Names the table's primary key, though the schema creates no index called that.
  walls.SetIndex("PrimaryKey");
  walls.Seek("=", {5});
  walls.Edit();
  // Changes the very key the recordset is ordered by. The index order it seeks in has to follow,
  // or 5 would still be found and 6 would not.
  walls.Fields("nIndex").SetValue(6);
  walls.Update();
  walls.Seek("=", {6});
  ASSERT_FALSE(walls.NoMatch());
  EXPECT_EQ(walls.Fields("szName").AsString(), "O'Brien wall");
  walls.Seek("=", {5});
  EXPECT_TRUE(walls.NoMatch());
}

TEST_F(TableRecordsets, SeekOnThePrimaryKeyComparesTextWithoutCase) {
  Recordset rs = db.OpenRecordset("[Translations]");
  rs.SetIndex("PrimaryKey");
  // The values follow the order of the key columns. The two texts match through NOCASE, and true
  // selects the row with bMetric set.
  rs.Seek("=", {"FRMMAIN", "cmdok", true});
  ASSERT_FALSE(rs.NoMatch());
  EXPECT_EQ(rs.Fields("Caption").AsString(), "OK (SI)");
  // Sought in vain first, so that the success further down can only be due to the added record.
  rs.Seek("=", {"frmMain", "cmdCancel", false});
  EXPECT_TRUE(rs.NoMatch());

  rs.AddNew();
  rs.Fields("FormName").SetValue("frmMain");
  rs.Fields("ControlName").SetValue("cmdCancel");
  rs.Fields("bMetric").SetValue(false);
  rs.Update();
  rs.Seek("=", {"frmMain", "cmdCancel", false});
  EXPECT_FALSE(rs.NoMatch()) << "a record added through the recordset can be sought";
}

TEST_F(TableRecordsets, SettingTheIndexAgainShowsWhatAnyConnectionWroteSince) {
  Recordset walls = db.OpenRecordset("WallIndex");
  walls.SetIndex("PrimaryKey");
  walls.Seek("=", {7});
  ASSERT_FALSE(walls.NoMatch());
  walls.SetIndex("PrimaryKey");
  EXPECT_EQ(walls.Fields("nIndex").AsLong(), 1) << "the index set again goes back to the first record";

  // Written by a plain statement, past the open recordset. The index is set again before the seek,
  // and that is the point at which the new row must be taken up.
  db.Execute("INSERT INTO WallIndex (nIndex, szName) VALUES (3, 'Stone')");
  walls.SetIndex("PrimaryKey");
  walls.Seek("=", {3});
  ASSERT_FALSE(walls.NoMatch()) << "a row this program wrote";
  EXPECT_EQ(walls.Fields("szName").AsString(), "Stone");

  DBEngine another;  // another connection to the file, as another program has
  another.Workspaces(0).OpenDatabase(dir / "QRD41INX.MDB").Execute("DELETE FROM WallIndex WHERE nIndex = 1");
  walls.SetIndex("PrimaryKey");
  // Four walls and the added wall 3, less wall 1, leave 4 rows that begin with wall 2.
  EXPECT_EQ(walls.RecordCount(), 4);
  EXPECT_EQ(walls.Fields("nIndex").AsLong(), 2) << "a row another connection deleted";

  db.Execute("CREATE INDEX WallIndex_ByName ON WallIndex (szName)");
  walls.SetIndex("ByName");
  // The name stays the same while the column changes, so anything remembered under the name alone
  // would be out of date. The key 0.4 is the fOverallUValue of wall 5 and would match no szName.
  db.Execute("DROP INDEX WallIndex_ByName; CREATE INDEX WallIndex_ByName ON WallIndex (fOverallUValue)");
  walls.SetIndex("ByName");
  walls.Seek("=", {0.4});
  ASSERT_FALSE(walls.NoMatch()) << "an index made again over other columns";
  EXPECT_EQ(walls.Fields("nIndex").AsLong(), 5);
}

TEST_F(TableRecordsets, SeekNeedsATableTypeRecordsetAndAnIndex) {
  Recordset table = db.OpenRecordset("WallIndex");
  EXPECT_EQ(ErrorOf([&] { table.Seek("=", {1}); }), err::NoCurrentIndex);
  EXPECT_EQ(ErrorOf([&] { table.SetIndex("ByName"); }), err::NotAnIndex);
  table.SetIndex("PrimaryKey");
  // A key may have fewer values than the index has columns, but not more; this primary key has a
  // single column.
  EXPECT_EQ(ErrorOf([&] { table.Seek("=", {1, 2}); }), err::InvalidArgument);
  EXPECT_EQ(ErrorOf([&] { table.Seek("<>", {1}); }), err::InvalidArgument);
  // This recordset comes from a query and not from a table name, so it has no index to choose or
  // to seek in.
  Recordset dynaset = Walls();
  EXPECT_EQ(ErrorOf([&] { dynaset.SetIndex("PrimaryKey"); }), err::NotSupported);
  EXPECT_EQ(ErrorOf([&] { dynaset.Seek("=", {1}); }), err::NotSupported);
}

TEST_F(Recordsets, AClosedRecordsetRaises3420) {
  Recordset rs = Walls();
  rs.Close();
  EXPECT_EQ(ErrorOf([&] { rs.MoveNext(); }), err::ObjectClosed);
}

}  // namespace
}  // namespace dao::test

namespace dao::test {
namespace {

class ClosedRecordsets : public DaoTest {};

// A field or field list kept after its recordset closed is an error, never a
// read of freed memory.
TEST_F(ClosedRecordsets, FieldsKeptAfterTheRecordsetRaise3420) {
  Database db = Create("a.db", "CREATE TABLE T (nIndex INTEGER PRIMARY KEY, szName TEXT)");
  db.Execute("INSERT INTO T VALUES (1, 'a')");
  Recordset rows = db.OpenRecordset("SELECT * FROM T");
  Field name = rows.Fields("szName");
  FieldList fields = rows.Fields();
  // Shows that the field can be read before the close, so the errors that follow are due to the
  // closing alone.
  EXPECT_EQ(name.AsString(), "a");
  rows.Close();
  EXPECT_EQ(ErrorOf([&] { name.AsString(); }), err::ObjectClosed);
  EXPECT_EQ(ErrorOf([&] { fields.Count(); }), err::ObjectClosed);
  EXPECT_EQ(ErrorOf([&] { rows.Fields(); }), err::ObjectClosed);
}

}  // namespace
}  // namespace dao::test
