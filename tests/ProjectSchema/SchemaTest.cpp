/*
 * Checks the tables that ApplySchema creates in a project's two SQLite databases, index and tree,
 * by asking SQLite itself about them. The first test opens the database files of a blank project;
 * the later ones build what they need in an in-memory TestDatabase of their own. Structure is read
 * through TypeOf, behaviour through inserts and queries whose result codes and rows are compared.
 * The tests of column types, index keys and links walk the tables found in the database, so a
 * table added to the schema falls under them at once, while the hand-kept column lists say what
 * must at least exist.
 */
#include "ProjectSchema/Schema.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "TestDatabase.h"
#include "support/BlankProject.h"
#include "vb/Error.h"

namespace {

using ProjectSchema::ApplySchema;
using ProjectSchema::ProjectDatabase;
using zelkor::test::BlankProject;
using zelkor::test::TestDatabase;

struct ColumnUse {
  const char* table;
  const char* column;
};

// Every table and column that the libraries and the desktop program read or
// write in a project's index database.
const ColumnUse kIndexColumns[] = {
    {"WallIndex", "nIndex"}, {"WallIndex", "szName"}, {"WallIndex", "fOverallUValue"},
    {"WallIndex", "fOverallWeight"}, {"WallIndex", "fThickness"},
    {"RoofIndex", "nIndex"}, {"RoofIndex", "szName"}, {"RoofIndex", "fOverallUValue"},
    {"RoofIndex", "fOverallWeight"}, {"RoofIndex", "fThickness"},
    {"WindowIndex", "nIndex"}, {"WindowIndex", "szName"}, {"WindowIndex", "fOverallUValue"},
    {"WindowIndex", "fOverallShadeCo"}, {"WindowIndex", "fHeight"}, {"WindowIndex", "fWidth"},
    {"DoorIndex", "nIndex"}, {"DoorIndex", "szName"}, {"DoorIndex", "fSolidUValue"},
    {"DoorIndex", "fGlassUValue"}, {"DoorIndex", "fArea"},
    {"ShadeIndex", "nIndex"}, {"ShadeIndex", "szName"},
    {"ScheduleIndex", "nIndex"}, {"ScheduleIndex", "szName"}, {"ScheduleIndex", "nScheduleType"},
    {"SpaceIndex", "nIndex"}, {"SpaceIndex", "szName"}, {"SpaceIndex", "fFloorArea"},
    {"SpaceIndex", "fNumPeople"}, {"SpaceIndex", "fLightingDensity"},
    {"Space_Wall_Links", "Space_ID"}, {"Space_Wall_Links", "Wall_ID"},
    {"Space_Roof_Links", "Space_ID"}, {"Space_Roof_Links", "Roof_ID"},
    {"Space_Window_Links", "Space_ID"}, {"Space_Window_Links", "Window_ID"},
    {"Space_Door_Links", "Space_ID"}, {"Space_Door_Links", "Door_ID"},
    {"Space_Shade_Links", "Space_ID"}, {"Space_Shade_Links", "Shade_ID"},
    {"Space_Schedule_Links", "Space_ID"}, {"Space_Schedule_Links", "Schedule_ID"},
    {"DesWeatherIndex", "szDesCityName"},
    {"SimWeatherIndex", "szSimCityName"}, {"SimWeatherIndex", "nJanOne"},
    {"AirSystemIndex", "nIndex"}, {"AirSystemIndex", "szName"}, {"AirSystemIndex", "nEquipClass"},
    {"AirSystemIndex", "nSystemType"}, {"AirSystemIndex", "bCoilDataValid"}, {"AirSystemIndex", "bSized"},
    {"AirSystemIndex", "bSimulated"}, {"AirSystemIndex", "bDesHasChanged"},
    {"AirSystemIndex", "bSimHasChanged"}, {"AirSystemIndex", "bCWCoilsExist"},
    {"AirSystemIndex", "bHWCoilsExist"}, {"AirSystemIndex", "bSTMCoilsExist"},
    {"System_Space_Links", "System_ID"}, {"System_Space_Links", "Space_ID"},
    {"System_Schedule_Links", "System_ID"}, {"System_Schedule_Links", "Schedule_ID"},
    {"System_Tower_Links", "System_ID"}, {"System_Tower_Links", "Tower_ID"},
    {"System_Boiler_Links", "System_ID"}, {"System_Boiler_Links", "Boiler_ID"},
    {"PlantIndex", "nIndex"}, {"PlantIndex", "bDesHasChanged"}, {"PlantIndex", "bSimHasChanged"},
    {"BuildingIndex", "nIndex"}, {"BuildingIndex", "bHasChanged"},
    {"TowerIndex", "nIndex"},
    {"BoilerIndex", "nIndex"}, {"BoilerIndex", "nFuelType"},
    {"Plant_System_Links", "Plant_ID"}, {"Plant_System_Links", "System_ID"},
    {"Plant_Schedule_Links", "Plant_ID"}, {"Plant_Schedule_Links", "Schedule_ID"},
    {"Building_System_Links", "Building_ID"}, {"Building_System_Links", "System_ID"},
    {"Building_Plant_Links", "Building_ID"}, {"Building_Plant_Links", "Plant_ID"},
    {"Building_Schedule_Links", "Building_ID"}, {"Building_Schedule_Links", "Schedule_ID"},
    {"Building_ElectricRate_Links", "Building_ID"}, {"Building_ElectricRate_Links", "ElectricRate_ID"},
    {"Building_FuelRate_Links", "Building_ID"}, {"Building_FuelRate_Links", "FuelRate_ID"},
    {"ElectricRate_Schedule_Links", "ElectricRate_ID"}, {"ElectricRate_Schedule_Links", "Schedule_ID"},
    {"SaveJournal", "nEntry"}, {"SaveJournal", "szFile"}, {"SaveJournal", "nPosition"},
    {"SaveJournal", "binBytes"}, {"SaveJournal", "szPending"},
    {"FuelRate_Schedule_Links", "FuelRate_ID"}, {"FuelRate_Schedule_Links", "Schedule_ID"},
};

// Letter case in these lists is not verified: SQLite matches table and column names without regard
// to it, so "nodekey" would pass here as well.
const ColumnUse kTreeColumns[] = {
    {"TREEVIEW", "RecIndex"}, {"TREEVIEW", "NodeKey"}, {"TREEVIEW", "NodeName"},
    {"TREEVIEW", "NodeSeq"}, {"TREEVIEW", "IndentLevel"}, {"TREEVIEW", "ImageIndex1"},
    {"TREEVIEW", "ImageIndex2"}, {"TREEVIEW", "Category"}, {"TREEVIEW", "Visible"},
};

struct ColumnType {
  // The type name SQLite reports, not the affinity it derives from it, so BOOLEAN and INTEGER stay
  // distinguishable.
  std::string declared;
  std::string collation;
  bool primaryKey = false;
  bool notNull = false;
};

// Looks one column up through SQLite's metadata call. A table or column that does not exist makes
// that call fail and gives std::nullopt, which lets callers test for existence and read the type
// in the same way.
std::optional<ColumnType> TypeOf(const TestDatabase& db, const std::string& table, const std::string& column) {
  const char* declared = nullptr;
  const char* collation = nullptr;
  int notNull = 0, primaryKey = 0, autoIncrement = 0;
  if (sqlite3_table_column_metadata(db.get(), "main", table.c_str(), column.c_str(), &declared, &collation,
                                    &notNull, &primaryKey, &autoIncrement) != SQLITE_OK)
    return std::nullopt;
  // SQLite owns both strings and keeps them only until a later call on the connection, so they are
  // copied here. A column declared without a type yields a null pointer, which becomes "".
  return ColumnType{declared ? declared : "", collation ? collation : "", primaryKey != 0, notNull != 0};
}

// Works in one direction only: a listed column must exist, but an unlisted one in the database
// passes. EXPECT rather than ASSERT lets one run name every absent column.
void ExpectColumns(const TestDatabase& db, std::span<const ColumnUse> uses) {
  for (const ColumnUse& use : uses)
    EXPECT_TRUE(TypeOf(db, use.table, use.column).has_value()) << use.table << "." << use.column;
}

TEST(ProjectSchema, FreshProjectHasEveryTableAndColumnInUse) {
  BlankProject project;
  // TestDatabase opens without the flag to create, so an absent file throws instead of passing as
  // an empty database. Each connection is a temporary and closes at the end of its statement,
  // while the project still exists.
  ExpectColumns(TestDatabase(project.IndexDatabase()), kIndexColumns);
  ExpectColumns(TestDatabase(project.TreeDatabase()), kTreeColumns);
}

// The type prefix of a column name, "sz" of szName: its leading lower-case letters.
std::string Prefix(const std::string& column) {
  std::string prefix;
  for (char c : column) {
    // std::islower is undefined for negative values other than EOF, which a plain char may hold;
    // hence the cast. "binBytes" stops at B and gives "bin", "Space_ID" stops at once and gives
    // "".
    if (!std::islower(static_cast<unsigned char>(c))) break;
    prefix += c;
  }
  return prefix;
}

TEST(ProjectSchema, ColumnTypesFollowTheirNamePrefix) {
  TestDatabase db;
  ApplySchema(db.get(), ProjectDatabase::Index);
  // Tables() reads sqlite_master, so a table SQLite adds by itself, such as sqlite_sequence for
  // AUTOINCREMENT, would be held to the naming rule too and fail at its column "name".
  for (const std::string& table : db.Tables()) {
    for (const std::string& column : db.Columns(table)) {
      SCOPED_TRACE(table + "." + column);
      // Dereferenced without a check because the names come from the same database a moment
      // earlier.
      const ColumnType type = *TypeOf(db, table, column);
      const std::string prefix = Prefix(column);
      // Has to come before the prefix tests: "Wall_ID" starts with a capital, so its prefix is
      // empty and it would end in the failure branch.
      if (column.ends_with("_ID")) {
        EXPECT_EQ(type.declared, "INTEGER");
        EXPECT_TRUE(type.notNull);
      } else if (prefix == "n") {
        EXPECT_EQ(type.declared, "INTEGER");
      } else if (prefix == "b") {
        EXPECT_EQ(type.declared, "BOOLEAN");  // read back as True/False, stored 1/0
      } else if (prefix == "f") {
        EXPECT_EQ(type.declared, "REAL");
      } else if (prefix == "bin") {
        EXPECT_EQ(type.declared, "BLOB");
      } else if (prefix == "sz") {
        EXPECT_EQ(type.declared, "TEXT");
        EXPECT_EQ(type.collation, "NOCASE");
      } else {
        // A column with a new prefix fails until a branch here states its type, so the naming rule
        // and the schema have to be extended together.
        ADD_FAILURE() << "a column name without a known type prefix";
      }
    }
  }
}

TEST(ProjectSchema, EveryIndexTableIsKeyedByItsElementIndex) {
  TestDatabase db;
  ApplySchema(db.get(), ProjectDatabase::Index);
  for (const std::string& table : db.Tables()) {
    // Selects by name ending, which also takes in tables such as DesWeatherIndex, for which
    // kIndexColumns lists neither nIndex nor szName. They need both columns all the same.
    if (!table.ends_with("Index")) continue;
    SCOPED_TRACE(table);
    EXPECT_TRUE(TypeOf(db, table, "nIndex")->primaryKey);
    // Writing just these two columns also demands that no other column is mandatory without a
    // default. ASSERT stops the test here, since a refused second insert proves nothing unless the
    // first one went in.
    ASSERT_EQ(db.Execute("INSERT INTO " + table + " (nIndex, szName) VALUES (5, 'A')"), SQLITE_OK);
    // The name differs, so only the repeated index 5 can cause the refusal. The connection does
    // not turn on extended result codes, which is why the plain SQLITE_CONSTRAINT comes back.
    EXPECT_EQ(db.Execute("INSERT INTO " + table + " (nIndex, szName) VALUES (5, 'B')"), SQLITE_CONSTRAINT);
  }
}

TEST(ProjectSchema, LinkTablesHoldEachPairOnce) {
  TestDatabase db;
  ApplySchema(db.get(), ProjectDatabase::Index);
  std::set<std::string> linkTables;
  for (const std::string& table : db.Tables())
    if (table.ends_with("_Links")) linkTables.insert(table);
  std::set<std::string> linkTablesInUse;
  for (const ColumnUse& use : kIndexColumns)
    if (std::string(use.table).ends_with("_Links")) linkTablesInUse.insert(use.table);
  // Compares in both directions: a link table in the schema but absent from kIndexColumns fails as
  // well as the reverse. The sets fold the two list entries of each table into one name.
  EXPECT_EQ(linkTables, linkTablesInUse);
  for (const std::string& table : linkTables) {
    SCOPED_TRACE(table);
    const std::vector<std::string> keys = db.Columns(table);
    // Guards the indexing of keys[0] and keys[1] below.
    ASSERT_EQ(keys.size(), 2u);
    const std::string insert = "INSERT INTO " + table + " (" + keys[0] + ", " + keys[1] + ") VALUES ";
    EXPECT_EQ(db.Execute(insert + "(1, 2)"), SQLITE_OK);
    EXPECT_EQ(db.Execute(insert + "(1, 3)"), SQLITE_OK) << "one element may use several others";
    EXPECT_EQ(db.Execute(insert + "(4, 2)"), SQLITE_OK) << "an element may be used by several others";
    // Neither column is unique alone, as the two inserts before show; only the pair (1, 2) as a
    // whole is refused the second time.
    EXPECT_EQ(db.Execute(insert + "(1, 2)"), SQLITE_CONSTRAINT);
    // Needs an explicit NOT NULL, because SQLite accepts Null in the primary key columns of an
    // ordinary table unless they are declared otherwise.
    EXPECT_EQ(db.Execute(insert + "(1, NULL)"), SQLITE_CONSTRAINT);
    // The rows (1, 2), (1, 3) and (4, 2) remain; the two refused inserts left nothing behind.
    EXPECT_EQ(db.Count(table), 3);
  }
}

TEST(ProjectSchema, NamesAndKeysCompareWithoutRegardToCase) {
  TestDatabase db;
  ApplySchema(db.get(), ProjectDatabase::Index);
  // Both schemas go into one connection, which works only as long as they share no table name.
  ApplySchema(db.get(), ProjectDatabase::Tree);
  ASSERT_EQ(db.Execute("INSERT INTO WallIndex (nIndex, szName) VALUES (1, 'brick'), (2, 'Atrium'), (3, 'CONCRETE')"),
            SQLITE_OK);
  EXPECT_EQ(db.Rows("SELECT nIndex FROM WallIndex WHERE szName = 'ATRIUM'"), (std::vector<TestDatabase::Row>{{"2"}}));
  // Ignoring case, the order is Atrium, brick, CONCRETE, thus 2, 1, 3. A binary comparison sorts
  // capitals first and would give 2, 3, 1, and insertion order would give 1, 2, 3, so each wrong
  // ordering shows.
  EXPECT_EQ(db.Rows("SELECT nIndex FROM WallIndex ORDER BY szName"),
            (std::vector<TestDatabase::Row>{{"2"}, {"1"}, {"3"}}));

  ASSERT_EQ(db.Execute("INSERT INTO TREEVIEW (NodeKey, Category) VALUES ('ZONE1', 'UAZ')"), SQLITE_OK);
  // The lower-case column names would work in any SQLite table. What is under test are the values:
  // 'uaz' and 'zone1' find the stored capitals only if both columns compare without case.
  EXPECT_EQ(db.Rows("SELECT NodeKey FROM TREEVIEW WHERE category = 'uaz' AND nodekey = 'zone1'").size(), 1u);
}

TEST(ProjectSchema, NumbersAndFlagsThatAreNotWrittenStartAtZero) {
  TestDatabase db;
  ApplySchema(db.get(), ProjectDatabase::Index);
  ASSERT_EQ(db.Execute("INSERT INTO AirSystemIndex (nIndex, szName) VALUES (1, 'AHU')"), SQLITE_OK);
  ASSERT_EQ(db.Execute("INSERT INTO SpaceIndex (nIndex, szName) VALUES (1, 'Office')"), SQLITE_OK);
  // A column without a default would come back as Null, which Rows turns into std::nullopt and
  // which therefore differs from "0".
  EXPECT_EQ(db.Rows("SELECT bSized, bDesHasChanged, nSystemType FROM AirSystemIndex"),
            (std::vector<TestDatabase::Row>{{"0", "0", "0"}}));
  // SQLite writes a REAL zero as "0.0" when asked for text, so the expected string differs from
  // that of the flags.
  EXPECT_EQ(db.Rows("SELECT fFloorArea FROM SpaceIndex"), (std::vector<TestDatabase::Row>{{"0.0"}}));
}

TEST(ApplySchema, CreatesAllTablesOrNone) {
  TestDatabase db;
  // Puts one table of the schema in the way, with a different column, so that creating it must
  // fail while the other tables could be made.
  ASSERT_EQ(db.Execute("CREATE TABLE PlantIndex (x)"), SQLITE_OK);
  try {
    ApplySchema(db.get(), ProjectDatabase::Index);
    FAIL() << "the schema was applied over a table of the same name";
  } catch (const vb::Error& e) {
    // The message has to name the table in conflict. An exception of another type is not caught
    // here and fails the test.
    EXPECT_NE(std::string(e.what()).find("PlantIndex"), std::string::npos) << e.what();
  }
  // Tables created before the conflict must be gone again, while the PlantIndex that was there
  // beforehand stays.
  EXPECT_EQ(db.Tables(), (std::vector<std::string>{"PlantIndex"}));
}

// A database written before a table existed gets it from the same source.
TEST(TableSql, GivesTheStatementOfOneTableOfTheSchema) {
  TestDatabase db;
  // No using declaration brings TableSql in; it is found through the namespace of its
  // ProjectDatabase argument.
  const std::string_view sql = TableSql(ProjectDatabase::Index, "SaveJournal");
  ASSERT_TRUE(sql.ends_with(";")) << sql;
  // sqlite3_exec wants a terminated string, which a string_view does not promise; the copy into
  // std::string supplies it.
  ASSERT_EQ(db.Execute(std::string(sql)), SQLITE_OK);
  EXPECT_EQ(db.Tables(), (std::vector<std::string>{"SaveJournal"}));
  EXPECT_TRUE(TableSql(ProjectDatabase::Index, "NoSuchTable").empty());
  // "Wall" is the start of WallIndex, so a search by prefix alone would wrongly find a statement
  // here.
  EXPECT_TRUE(TableSql(ProjectDatabase::Index, "Wall").empty()) << "a table name is matched whole";
}

// SQLite refuses a BEGIN inside an open transaction, so ApplySchema has to work within the one it
// finds. Were it to commit, the ROLLBACK below would have no transaction to end and TREEVIEW would
// remain.
TEST(ApplySchema, TakesPartInTheCallersTransaction) {
  TestDatabase db;
  ASSERT_EQ(db.Execute("BEGIN"), SQLITE_OK);
  ApplySchema(db.get(), ProjectDatabase::Tree);
  EXPECT_EQ(db.Tables(), (std::vector<std::string>{"TREEVIEW"}));
  ASSERT_EQ(db.Execute("ROLLBACK"), SQLITE_OK);
  EXPECT_TRUE(db.Tables().empty());
}

}  // namespace
