/*
 * Runs nested transactions of one workspace over two database files and checks which rows survive.
 * Statements go in through the handles a and b, while ws opens and ends the levels. The outcome is
 * read twice: through the same handles, which see uncommitted rows, and through a separate engine,
 * which sees only what is stored. An inner commit hands its changes to the level around it, so the
 * outermost commit decides for both files. The last test sets read scopes against writes from a
 * second engine.
 */
#include "DaoTest.h"

#include <functional>

namespace dao::test {
namespace {

constexpr std::string_view kSchema = "CREATE TABLE T (n INTEGER)";

class Transactions : public DaoTest {
 protected:
  Database a = Create("A.MDB", kSchema);
  Database b = Create("B.MDB", kSchema);

  // What another process would read: a connection of another engine.
  int32_t CountOnDisk(const std::string& name) {
    // Lives for this call only, so no connection of its own is left open when the test goes on
    // writing.
    DBEngine other;
    Database db = other.OpenDatabase(dir / name, false, true);
    return Count(db, "T");
  }
};

TEST_F(Transactions, OuterRollbackUndoesCommittedInnerLevelInBothDatabases) {
  ws.BeginTrans();
  a.Execute("INSERT INTO T VALUES (1)");
  ws.BeginTrans();
  a.Execute("INSERT INTO T VALUES (2)");
  b.Execute("INSERT INTO T VALUES (3)");
  // Ends the inner level alone: rows 2 and 3 now belong to the outer one, and the rollback below
  // must take them back along with row 1.
  ws.CommitTrans();
  EXPECT_EQ(Count(a, "T"), 2);
  EXPECT_EQ(Count(b, "T"), 1);
  ws.Rollback();
  EXPECT_EQ(Count(a, "T"), 0);
  EXPECT_EQ(Count(b, "T"), 0);
  EXPECT_EQ(CountOnDisk("A.MDB"), 0);
}

TEST_F(Transactions, OuterCommitKeepsCommittedInnerLevelAndDropsRolledBackOne) {
  ws.BeginTrans();
  ws.BeginTrans();
  b.Execute("INSERT INTO T VALUES (1)");
  ws.CommitTrans();
  ws.BeginTrans();
  a.Execute("INSERT INTO T VALUES (2)");
  // Undoes row 2 only. Row 3 then joins the outer level, so A.MDB ends with one row, as does
  // B.MDB.
  ws.Rollback();
  a.Execute("INSERT INTO T VALUES (3)");
  EXPECT_EQ(CountOnDisk("B.MDB"), 0) << "nothing is on disk before the outer commit";
  ws.CommitTrans();
  EXPECT_EQ(CountOnDisk("A.MDB"), 1);
  EXPECT_EQ(CountOnDisk("B.MDB"), 1);
}

TEST_F(Transactions, HandlesOfOneFileShareTheTransactionWithoutLockingEachOtherOut) {
  Database again = ws.OpenDatabase(dir / "a.mdb");  // the same file, named in another case
  ws.BeginTrans();
  a.Execute("INSERT INTO T VALUES (1)");
  again.Execute("INSERT INTO T VALUES (2)");
  Recordset rs = again.OpenRecordset("SELECT * FROM T ORDER BY n");
  EXPECT_EQ(rs.RecordCount(), 2) << "each handle sees the other's uncommitted rows";
  // The recordset stands on the lowest n, so this edit turns 1 into 10; the rollback has to undo
  // it like the inserts.
  rs.Edit();
  rs.Fields("n").SetValue(10);
  rs.Update();
  ws.Rollback();
  EXPECT_EQ(Count(a, "T"), 0);
  EXPECT_EQ(Count(again, "T"), 0);
}

TEST_F(Transactions, DatabaseOpenedInsideJoinsEveryLevelAndClosingItKeepsItsChangesInTheTransaction) {
  // With b closed, the file is first opened when two levels are already running, and has to join
  // both.
  b.Close();
  ws.BeginTrans();
  ws.BeginTrans();
  Database late = ws.OpenDatabase(dir / "B.MDB");
  late.Execute("INSERT INTO T VALUES (1)");
  late.Close();
  ws.CommitTrans();
  ws.Rollback();
  EXPECT_EQ(CountOnDisk("B.MDB"), 0);

  // The counterpart with a commit: without it, the test would also pass if Close threw the changes
  // away.
  ws.BeginTrans();
  late = ws.OpenDatabase(dir / "B.MDB");
  late.Execute("INSERT INTO T VALUES (1)");
  late.Close();
  ws.CommitTrans();
  EXPECT_EQ(CountOnDisk("B.MDB"), 1);
}

TEST_F(Transactions, EndingATransactionThatWasNotBegunRaises3034) {
  EXPECT_EQ(ErrorOf([&] { ws.CommitTrans(); }), err::NoTransaction);
  EXPECT_EQ(ErrorOf([&] { ws.Rollback(); }), err::NoTransaction);
  ws.BeginTrans();
  ws.CommitTrans();
  // The refused calls above must not shift the level count: one begin and one commit bring it back
  // to none.
  EXPECT_EQ(ErrorOf([&] { ws.Rollback(); }), err::NoTransaction);
}

TEST_F(Transactions, AFailedStatementLeavesTheTransactionOpenAndTheEarlierChangesInIt) {
  a.Execute("CREATE UNIQUE INDEX ByN ON T (n)");
  ws.BeginTrans();
  a.Execute("INSERT INTO T VALUES (1)");
  // Only the failing statement is undone; row 1 stays, and the commit below still finds its level
  // open.
  EXPECT_EQ(ErrorOf([&] { a.Execute("INSERT INTO T VALUES (1)"); }), err::DuplicateKey);
  EXPECT_EQ(Count(a, "T"), 1);
  ws.CommitTrans();
  EXPECT_EQ(CountOnDisk("A.MDB"), 1);
}

// Work that must follow a commit waits for the outermost level, and learns
// whether that level stored the changes.
TEST_F(Transactions, ActionsWaitingForTheEndRunOnceTheOutermostLevelEnds) {
  std::vector<std::string> ended;
  // The name is captured by value because the returned action runs after note has returned; "+"
  // marks a commit and "-" a rollback.
  const auto note = [&](std::string name) { return [&ended, name](bool committed) { ended.push_back(name + (committed ? "+" : "-")); }; };
  // With no transaction open there is nothing to wait for, so the action runs at once and is told
  // true.
  ws.WhenTransactionEnds(note("outside"));
  EXPECT_EQ(ended, std::vector<std::string>{"outside+"});

  ws.BeginTrans();
  ws.BeginTrans();
  ws.WhenTransactionEnds(note("inner"));
  ws.CommitTrans();
  EXPECT_EQ(ended.size(), 1u) << "an inner commit stores nothing yet";
  ws.WhenTransactionEnds(note("outer"));
  ws.CommitTrans();
  EXPECT_EQ(ended, (std::vector<std::string>{"outside+", "inner+", "outer+"}));

  ws.BeginTrans();
  ws.WhenTransactionEnds(note("undone"));
  ws.Rollback();
  EXPECT_EQ(ended.back(), "undone-");
}

TEST_F(Transactions, BytesGoInAndComeOutOfABlobUnchanged) {
  a.Execute("CREATE TABLE B (v BLOB)");
  // The zeros would cut the value short if it were handled as C text, and 0xFF is never valid in
  // UTF-8.
  const Bytes bytes{0, 1, 0xFF, 0, 'x'};
  a.Execute("INSERT INTO B VALUES (?)", {bytes});
  Recordset rows = a.OpenRecordset("SELECT v FROM B");
  EXPECT_EQ(rows.Fields("v").Value().AsBytes(), bytes);
  EXPECT_EQ(ErrorOf([&] { rows.Fields("v").Value().AsString(); }), vb::err::TypeMismatch);
}

// A read scope holds one read of the file: other programs' commits stay out
// of sight until it ends. Its own program's writes, with or without a
// transaction, end that read first and reach the file at once.
TEST_F(Transactions, AReadScopeNeverHoldsBackAWriteAndEndsOnAnyWayOut) {
  DBEngine elsewhere;  // another program
  Database theirs = elsewhere.OpenDatabase(dir / "A.MDB");
  const auto readInScope = [&](const std::function<void()>& inside) {
    // Must stand before the first count, so that both counts fall within one read with the other
    // program's insert between them.
    ReadScope scope(a);
    const int32_t before = Count(a, "T");
    theirs.Execute("INSERT INTO T VALUES (100)");
    EXPECT_EQ(Count(a, "T"), before) << "the scope reads the file as it stood";
    inside();
  };

  readInScope([&] {
    a.Execute("INSERT INTO T VALUES (1)");
    // The two rows are the other program's 100 and this 1.
    EXPECT_EQ(CountOnDisk("A.MDB"), 2) << "a write without a transaction is stored at once";
    EXPECT_EQ(Count(a, "T"), 2) << "the read after it is a new one";
    Recordset rs = a.OpenRecordset("SELECT * FROM T WHERE n = 1");
    rs.Edit();
    rs.Fields("n").SetValue(2);
    rs.Update();
    EXPECT_EQ(Count(theirs, "T WHERE n = 2"), 1) << "an edit is stored at once";
    EXPECT_EQ(Count(a, "T"), 2);  // a read again
    ws.BeginTrans();
    a.Execute("INSERT INTO T VALUES (9)");
    ws.Rollback();
    EXPECT_EQ(Count(theirs, "T WHERE n = 9"), 0) << "a transaction rolled back leaves nothing";
    ws.BeginTrans();
    b.Execute("INSERT INTO T VALUES (3)");
    a.Execute("INSERT INTO T VALUES (3)");
    ws.CommitTrans();
    // The three rows are 100, the 2 edited from 1, and 3; the 9 was rolled back.
    EXPECT_EQ(CountOnDisk("A.MDB"), 3) << "a transaction commits when it says so";
    EXPECT_EQ(CountOnDisk("B.MDB"), 1);
  });

  // The helper adds another 100 before the throw, making four rows in all; the count below finds
  // it only if unwinding ended the scope's read.
  EXPECT_THROW(readInScope([] { throw vb::Error(vb::ErrorInfo{vb::err::Overflow, "stopped"}); }), vb::Error);
  EXPECT_EQ(Count(a, "T"), 4) << "the read of a scope left by an error has ended";

  // A scope over a handle with no open database has nothing to hold and must not raise.
  Database closed;
  EXPECT_NO_THROW(ReadScope{closed});
}

}  // namespace
}  // namespace dao::test
