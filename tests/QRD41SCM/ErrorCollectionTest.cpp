// The error collection: records filled from the report error database, the
// marks of the texts filled by the checks' numbers, and the collection's
// access by position.

#include <gtest/gtest.h>

#include <string>

#include "QRD41SCM/CSimCtlError.h"
#include "QRD41SCM/DBDEFS.h"
#include "dao/DBEngine.h"
#include "support/ErrorLog.h"
#include "support/TempDir.h"
#include "ErrorTexts.h"

namespace {

using QRD41SCM::CSimCtlError;
using QRD41SCM::ErrorObject;
using QRD41SCM::ObjectKind;
using zelkor::test::ErrorLog;

// Exercises the error collection against real report error databases, from the insertion of a
// number to the finished record. A test first hands over a database through UseDatabase, then
// InsertError looks up the text for a number, fills its mark and appends a record that Item reads
// back by position. Failures do not throw; they arrive in the log attached to OnError, so tests
// check both the records and the log.
class ErrorCollection : public ::testing::Test {
 protected:
  // Opens the file shared and read-only, so the tests that use the program folder's database
  // cannot change it for one another.
  void UseDatabase(const std::filesystem::path& file) {
    errors.SetDBHandle(dao::DBEngine::Instance().OpenDatabase(file, false, true));
  }

  // Must stay declared before log, whose initializer uses errors.OnError; members are built in
  // declaration order and destroyed in reverse.
  CSimCtlError errors;
  ErrorLog log{errors.OnError};
};

TEST_F(ErrorCollection, NothingIsAddedBeforeTheDatabaseIsSet) {
  // Without a database the insertion is silently dropped: no record and no logged error.
  errors.InsertError(QRD41SCM::rpterr::TstatScheduleNotLinked, {ObjectKind::AirSystem, "AHU-1"});
  EXPECT_EQ(errors.Count(), 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(errors.GetDBHandle(), nullptr);
}

TEST_F(ErrorCollection, RecordHoldsTheTrimmedTextNumberTypeWordAndTrimmedName) {
  UseDatabase(scmtest::ProgramErrorDatabase());
  // The 3 is the zone number that replaces the mark in text 205, giving "zone 3" below; the blanks
  // around the name are trimmed.
  errors.InsertError(205, {ObjectKind::AirSystem, "  AHU-1 North    "}, 3);
  errors.InsertError(318, {ObjectKind::Space, "Office 12 "});
  // Kind Other has no type word, and the name given with it is dropped as well, so both fields
  // come back empty.
  errors.InsertError(318, {ObjectKind::Other, "ignored"});

  ASSERT_EQ(errors.Count(), 3);
  const QRD41SCM::CSimCtlErrStruct& zone = *errors.Item(1);
  EXPECT_EQ(zone.ObjectType(), "Air System");
  EXPECT_EQ(zone.ObjectName(), "AHU-1 North");
  EXPECT_EQ(zone.Number(), 205);
  EXPECT_EQ(zone.Description(), "A space in zone 3 is not linked to this air system. Remove the space from the zone "
                                "and assign it again.");
  EXPECT_EQ(errors.Item(2)->ObjectType(), "Space");
  EXPECT_EQ(errors.Item(2)->ObjectName(), "Office 12");
  EXPECT_EQ(errors.Item(2)->Description(), "An external shade of a window is missing or has been deleted.");
  EXPECT_EQ(errors.Item(3)->ObjectType(), "");
  EXPECT_EQ(errors.Item(3)->ObjectName(), "");
  EXPECT_TRUE(log.empty());
}

// The program folder's database has a text for every error the checks
// report, and the check's number fills its mark completely.
TEST_F(ErrorCollection, EveryReportedErrorHasAFillableText) {
  UseDatabase(scmtest::ProgramErrorDatabase());
  // Runs through the whole rule table, so a rule added there without a matching database text
  // fails here; the trace names the number at fault.
  for (const QRD41SCM::ErrorTextRule& rule : QRD41SCM::ErrorTextRules) {
    SCOPED_TRACE(rule.number);
    errors.InsertError(rule.number, {ObjectKind::Space, "S"}, 7);
    // Positions start at 1, so Count() is the position of the record just added.
    const QRD41SCM::CSimCtlErrStruct& record = *errors.Item(errors.Count());
    EXPECT_EQ(record.Number(), rule.number);
    const std::string& text = record.Description();
    ASSERT_GT(text.size(), 10u);
    EXPECT_EQ(text.find(QRD41SCM::NumberMark), std::string::npos);
    EXPECT_NE(text.back(), QRD41SCM::TrailingMark);
    // A trailing mark becomes the number and a full stop, as in "... 7.", while a mark inside the
    // text becomes the bare number between blanks.
    if (rule.mark == QRD41SCM::TextMark::Trailing) {
      EXPECT_TRUE(text.ends_with(" 7."));
    } else if (rule.mark == QRD41SCM::TextMark::Number) {
      EXPECT_NE(text.find(" 7 "), std::string::npos);
    }
  }
  EXPECT_TRUE(log.empty());
}

TEST_F(ErrorCollection, TextWithoutItsMarkIsKeptAsStored) {
  zelkor::test::TempDir folder;
  UseDatabase(scmtest::ErrorDatabaseWith(folder.path(), {{205, "A space of a zone is not linked."},
                                                         {322, "Openings exceed the wall."},
                                                         {323, "  Skylights exceed roof #  "}}));
  // The first two texts carry no mark, so the 4 and the 2 appear nowhere. In the third, the "#" is
  // the last character only once the blanks are gone, and then turns into "1.".
  errors.InsertError(205, {ObjectKind::AirSystem, "A"}, 4);
  errors.InsertError(322, {ObjectKind::Space, "S"}, 2);
  errors.InsertError(323, {ObjectKind::Space, "S"}, 1);
  ASSERT_EQ(errors.Count(), 3);
  EXPECT_EQ(errors.Item(1)->Description(), "A space of a zone is not linked.");
  EXPECT_EQ(errors.Item(2)->Description(), "Openings exceed the wall.");
  EXPECT_EQ(errors.Item(3)->Description(), "Skylights exceed roof 1.");  // trimmed before filling
  EXPECT_TRUE(log.empty());
}

TEST_F(ErrorCollection, NumberWithoutTextLeavesAnEmptyRecordAndReportsIt) {
  UseDatabase(scmtest::ProgramErrorDatabase());
  errors.InsertError(999, {ObjectKind::Space, "Office"}, 2);
  // The record is appended even though the lookup fails, so Count() grows and the fields keep
  // their empty defaults, with number 0 and not 999.
  ASSERT_EQ(errors.Count(), 1);
  const QRD41SCM::CSimCtlErrStruct& record = *errors.Item(1);
  EXPECT_EQ(record.Number(), 0);
  EXPECT_EQ(record.Description(), "");
  EXPECT_EQ(record.ObjectType(), "");
  EXPECT_EQ(record.ObjectName(), "");
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.last().library, "QRD41SCM");
  EXPECT_EQ(log.last().cls, "CSimCtlError");
  EXPECT_EQ(log.last().procedure, "InsertError()");
}

TEST_F(ErrorCollection, PositionsOutsideTheCollectionAreReported) {
  UseDatabase(scmtest::ProgramErrorDatabase());
  errors.InsertError(304, {ObjectKind::Space, "A"});
  errors.InsertError(305, {ObjectKind::Space, "B"});

  // Two records make 1 and 2 the valid positions. Item answers 0 and 3 with a null pointer and
  // Remove(3) removes nothing, each adding one log entry, hence the three entries.
  EXPECT_EQ(errors.Item(0), nullptr);
  EXPECT_EQ(errors.Item(3), nullptr);
  errors.Remove(3);
  ASSERT_EQ(log.entries.size(), 3u);
  EXPECT_EQ(log.entries[0].procedure, "Item [PropertyGet]");
  EXPECT_EQ(log.entries[2].procedure, "Remove()");
  // Error 9 is the subscript out of range error.
  EXPECT_EQ(log.last().error.Number, 9);

  // Removal closes the gap: B moves from position 2 to 1, so a caller removing in a loop must
  // allow for the shift.
  errors.Remove(1);
  ASSERT_EQ(errors.Count(), 1);
  EXPECT_EQ(errors.Item(1)->ObjectName(), "B");
}

TEST_F(ErrorCollection, AClosedDatabaseIsNoDatabaseAndNotOpenOneIsIgnored) {
  UseDatabase(scmtest::ProgramErrorDatabase());
  // A default-built Database is not open, so it does not replace the one already set.
  errors.SetDBHandle(dao::Database());
  ASSERT_NE(errors.GetDBHandle(), nullptr);
  // Closes the collection's own database through the returned pointer; from then on the getter
  // gives null and insertions are dropped, as before any database was set.
  errors.GetDBHandle()->Close();
  EXPECT_EQ(errors.GetDBHandle(), nullptr);
  errors.InsertError(304, {ObjectKind::Space, "A"});
  EXPECT_EQ(errors.Count(), 0);
}

}  // namespace
