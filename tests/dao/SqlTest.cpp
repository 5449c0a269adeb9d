/*
 * Checks the SQL the layer accepts: Jet literals, wildcards, functions and Yes/No values in texts
 * that SQLite runs, and the error numbers raised for faulty ones. Several tests are tables of
 * cases that go through OpenRecordset, Execute or Scalar, with the text shown when a case fails.
 * The last two cover Execute with several statements in one text, and one text run repeatedly with
 * new values.
 */
#include "DaoTest.h"

#include "dao/Transaction.h"

namespace dao::test {
namespace {

class JetSql : public DaoTest {
 protected:
  // The names contain both kinds of quote and one column name contains a blank, so quoting and
  // brackets decide whether the queries below match.
  Database db = Create("Resource.mdb", R"(
      CREATE TABLE Installed (sPDSG TEXT COLLATE NOCASE, sName TEXT COLLATE NOCASE, fVersion REAL);
      INSERT INTO Installed VALUES ('XXXYY', 'Suite "base"', 4.1), ('QRD41', 'Loads ''41''', 4.1);
      CREATE TABLE TreeView (NodeKey TEXT COLLATE NOCASE, Category TEXT COLLATE NOCASE, [Rec Index] INTEGER);
      INSERT INTO TreeView VALUES ('ZONE12', 'SPACE', 12), ('ZONE13', 'SPACE', 13), ('SYS4', 'SYS', 4);
  )");

  // The one value a query returns.
  Value Scalar(std::string_view sql, const Params& params = {}) {
    // Takes the first field of the first row, so the query must give at least one row: reading a
    // value needs a current record.
    return db.OpenRecordset(sql, params).Fields(0).Value();
  }
};

TEST_F(JetSql, QueriesAsTheLibrariesWriteThem) {
  struct Case {
    std::string_view sql;
    Params params;
    int32_t rows;
  };
  // A row count of -1 marks a statement that goes to Execute. The delete has to stay last, because
  // it removes the two ZONE rows that earlier cases count.
  const Case cases[] = {
      {"SELECT * FROM Installed WHERE sPDSG=\"XXXYY\"", {}, 1},
      {"SELECT * FROM Installed WHERE sPDSG = 'xxxyy'", {}, 1},
      {"SELECT * FROM Installed WHERE sName = \"Suite \"\"base\"\"\"", {}, 1},  // "" inside "..." is one quote
      {"SELECT * FROM Installed WHERE sName = \"Loads '41'\"", {}, 1},          // an apostrophe inside "..."
      {"SELECT * FROM Installed WHERE sName = ?", {"Loads '41'"}, 1},
      {"SELECT * FROM Installed WHERE sName = '?' OR sPDSG = ?", {"QRD41"}, 1},  // ? in a literal is text
      {"SELECT * from TreeView WHERE Mid$(NodeKey,1,4) = 'ZONE'", {}, 2},
      {"SELECT * FROM TreeView WHERE Left$(NodeKey, 3) = 'SYS' AND [Rec Index] = ?", {4}, 1},
      {"SELECT * FROM TreeView WHERE NodeKey Like \"zone*\"", {}, 2},
      {"SELECT * FROM TreeView WHERE NodeKey Like 'SYS?'", {}, 1},
      {"SELECT * FROM TreeView WHERE Category Is Not Null AND ([Rec Index] > 12) = TRUE", {}, 1},
      {"delete  from TREEVIEW WHERE NOT (NODEKEY= 'LIB' OR CATEGORY = 'SYS')", {}, -1},
  };
  for (const Case& c : cases) {
    if (c.rows < 0) {
      EXPECT_EQ(db.Execute(c.sql, c.params), 2) << c.sql;
    } else {
      EXPECT_EQ(db.OpenRecordset(c.sql, c.params).RecordCount(), c.rows) << c.sql;
    }
  }
}

// In a Jet pattern only * ? and [c] are special: % _ and \ are characters.
TEST_F(JetSql, LikePatternsKeepSqliteWildcardsAsCharacters) {
  db.Execute(R"(CREATE TABLE Names (s TEXT COLLATE NOCASE);
                INSERT INTO Names VALUES ('Wall_1'), ('WallX1'), ('100% OA'), ('1000 OA'), ('a\b'), ('a*b'), ('axb'))");
  struct Case {
    std::string_view pattern;
    int32_t rows;
  };
  // 'wall_*' finds Wall_1 but not WallX1, and '*%*' finds 100% OA but not 1000 OA. Brackets make
  // the star an ordinary character, so 'a[*]b' finds one row, while 'a*b' finds all three that
  // begin with a and end with b.
  const Case cases[] = {
      {"'wall_*'", 1}, {"\"Wall_?\"", 1}, {"'*%*'", 1}, {"'a\\b'", 1}, {"'a[*]b'", 1}, {"'a*b'", 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM Names WHERE s Like " + std::string(c.pattern)).RecordCount(), c.rows)
        << c.pattern;
}

TEST_F(JetSql, FunctionsFollowTheLanguage) {
  struct Case {
    std::string_view expression;
    Value result;
  };
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Lengths and positions count
  // characters, so 'héllo' is 5 long although its é takes two bytes in UTF-8. Mid past the end
  // gives empty text, Val skips blanks and stops at the first character that cannot belong to a
  // number, and Mid and Len pass Null through.
  const Case cases[] = {
      {"CInt(2.5)", 2},           {"CInt(3.5)", 4},          {"CInt(-2.5)", -2},      {"CLng('1234.5')", 1234},
      {"Mid$('abcdef', 2, 3)", "bcd"}, {"Mid('abcdef', 5)", "ef"}, {"Mid('abc', 9)", ""}, {"Left('abc', 5)", "abc"},
      {"Right$('abcdef', 2)", "ef"},   {"Len('héllo')", 5},    {"Mid('héllo', 2, 2)", "él"},
      {"UCase('Wall 7')", "WALL 7"},   {"LCase$('Wall')", "wall"}, {"Trim('  Zone 1  ')", "Zone 1"},
      {"Val('12.5 kW')", 12.5},   {"Val(' 1 2 3')", 123.0},  {"Val('kW')", 0.0},       {"Mid(NULL, 1)", nullptr},
      {"Len(NULL)", nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Scalar("SELECT " + std::string(c.expression)), c.result) << c.expression;
}

TEST_F(JetSql, FunctionErrorsKeepTheirNumbers) {
  // The half rounds to the even number 32768, one more than an Integer can hold.
  EXPECT_EQ(ErrorOf([&] { Scalar("SELECT CInt(32767.5)"); }), vb::err::Overflow);
  EXPECT_EQ(ErrorOf([&] { Scalar("SELECT CInt(NULL)"); }), err::InvalidUseOfNull);
  // Positions start at 1. One beyond the end only gives empty text, but 0 is an error.
  EXPECT_EQ(ErrorOf([&] { Scalar("SELECT Mid('abc', 0)"); }), vb::err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { Scalar("SELECT CLng('many')"); }), vb::err::TypeMismatch);
  EXPECT_EQ(ErrorOf([&] { Scalar("SELECT Nz(1, 2)"); }), err::UndefinedFunction);
}

TEST_F(JetSql, StatementErrorsNameWhatIsWrong) {
  struct Case {
    std::string_view sql;
    int32_t error;
    std::string_view mentions;
  };
  // A text that is a single word is taken as a table name, so it fails like a query on an unknown
  // table. An unknown column counts as a parameter without a value, which is why nVersion is
  // reported with TooFewParameters.
  const Case cases[] = {
      {"SELECT * FROM SpaceIndex", err::TableNotFound, "'SpaceIndex'"},
      {"SpaceIndex", err::TableNotFound, "'SpaceIndex'"},
      {"SELECT * FROM Installed WHERE nVersion = 1", err::TooFewParameters, "nVersion"},
      {"SELECT * FROM Installed WHERE sPDSG = ?", err::TooFewParameters, "Expected 1"},
      {"SELECT * FORM Installed", err::SyntaxErrorInQuery, "FORM"},
      {"SELECT * FROM Installed WHERE sName = \"open", err::SyntaxErrorInQuery, "unrecognized token"},
  };
  for (const Case& c : cases) {
    try {
      db.OpenRecordset(c.sql);
      ADD_FAILURE() << c.sql << " raised nothing";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), c.error) << c.sql;
      EXPECT_NE(e.Info().Description.find(c.mentions), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(ErrorOf([&] { db.Execute("SELECT * FROM Installed"); }), err::CannotExecuteSelect);
  EXPECT_EQ(ErrorOf([&] { db.Execute("DELETE FROM Installed WHERE sPDSG = ?", {"A", "B"}); }), err::InvalidArgument);
}

TEST_F(JetSql, ExecuteRunsSeveralStatementsAsOne) {
  // The values are dealt out across both statements in order: "NEW" to the insert, 5.0 and "new"
  // to the update. One row inserted and one updated add up to 2.
  EXPECT_EQ(db.Execute("INSERT INTO Installed (sPDSG) VALUES (?); UPDATE Installed SET fVersion = ? WHERE sPDSG = ?",
                       {"NEW", 5.0, "new"}),
            2);
  EXPECT_EQ(Scalar("SELECT fVersion FROM Installed WHERE sPDSG = 'NEW'"), Value(5.0));
  // After such a statement SQLite's own change count still holds the figure of the last insert,
  // update or delete, so it cannot be passed on as it is.
  EXPECT_EQ(db.Execute("CREATE TABLE Later (n INTEGER)"), 0) << "a statement that changes no records counts none";
  EXPECT_EQ(db.Execute("UPDATE Installed SET fVersion = 1 WHERE sPDSG = 'none'; CREATE INDEX ByName ON Installed (sName)"), 0);
  EXPECT_NE(ErrorOf([&] { db.Execute("DELETE FROM Installed; INSERT INTO Nowhere VALUES (1)"); }), 0);
  EXPECT_EQ(Count(db, "Installed"), 3) << "the failing second statement undid the first";
}

// A statement text is parsed once per connection and run again with new
// values bound: a run that failed half-way, values bound before, a transaction
// rolled back or tables changed since must not show in the next run.
TEST_F(JetSql, AStatementRunAgainAnswersAsIfNew) {
  const std::string_view byVersion = "SELECT CInt(fVersion * ?) FROM Installed WHERE sPDSG = ?";
  // 4.1 * 10 gives 41. The factor 1e6 exceeds the Integer range and makes the run fail, and in the
  // run after it 4.1 * 2 = 8.2 rounds to 8.
  EXPECT_EQ(Scalar(byVersion, {10.0, "QRD41"}), Value(int64_t{41}));
  EXPECT_EQ(ErrorOf([&] { Scalar(byVersion, {1e6, "QRD41"}); }), vb::err::Overflow);
  EXPECT_EQ(Scalar(byVersion, {2.0, "xxxyy"}), Value(int64_t{8})) << "the run after a failure";
  EXPECT_EQ(ErrorOf([&] { db.OpenRecordset(byVersion, {2.0}); }), err::TooFewParameters)
      << "no value stays bound from the run before";

  const std::string_view insert = "INSERT INTO Installed (sPDSG, fVersion) VALUES (?, ?)";
  // The surplus value must be refused before the row is stored; the count below would find 'BAD'
  // otherwise.
  EXPECT_EQ(ErrorOf([&] { db.Execute(insert, {"BAD", 1.0, "extra"}); }), err::InvalidArgument);
  {
    // Nothing commits this transaction, so leaving the block rolls it back. The same insert text
    // must then work again for 'KEPT'.
    dao::Transaction undone(ws);
    db.Execute(insert, {"GONE", 1.0});
  }
  db.Execute(insert, {"KEPT", 2.0});
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Installed WHERE sPDSG IN ('BAD', 'GONE')"), Value(int64_t{0}));
  EXPECT_EQ(Scalar("SELECT fVersion FROM Installed WHERE sPDSG = ?", {"KEPT"}), Value(2.0));

  // The same text once the table has another column, and once it is gone.
  const std::string_view all = "SELECT * FROM TreeView WHERE Category = ?";
  EXPECT_EQ(db.OpenRecordset(all, {"SYS"}).Fields().Count(), 3);
  db.Execute("ALTER TABLE TreeView ADD COLUMN bShown BOOLEAN DEFAULT 1");
  Recordset rows = db.OpenRecordset(all, {"SYS"});
  ASSERT_EQ(rows.Fields().Count(), 4);
  EXPECT_EQ(rows.Fields("bShown").Value(), Value(true));
  // The recordset above is still open here. SQLite does not drop a table while a query is running
  // on the connection, so an open recordset must not keep its statement active.
  db.Execute("DROP TABLE TreeView");
  EXPECT_EQ(ErrorOf([&] { db.OpenRecordset(all, {"SYS"}); }), err::TableNotFound);
}

}  // namespace
}  // namespace dao::test
