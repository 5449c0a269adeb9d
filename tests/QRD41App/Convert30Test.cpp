// The Project menu's conversion of a version-3.0 project database, on the
// running program: a database of another kind is refused, a damaged one is
// refused by name, a conversion that fails half-way leaves the open project
// byte for byte, and one that succeeds becomes the open project with its tree
// and its log.

#include <sqlite3.h>

#include <cstdlib>

#include "KVL21/ProjectFolders.h"
#include "MainWindowFixture.h"
#include "support/Version30Project.h"

namespace QRD41 {
namespace {

std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[e.path().lexically_relative(folder).string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

constexpr const char* kOldProject = R"sql(
INSERT INTO Project VALUES ('United States', 'Illinois', 'Nowhere', 41.98, 673, 91, 74, 20, -1.5, 1, 6, 9);
INSERT INTO Zones VALUES (1, 'Lobby', 1000, 40, 1, 1.2, 0, 0, 0.5, 0, 0, 100, 0, 1, 250, 200, 0, 0, 0, 0, 0, 0, 0, 0,
  0, 0, 0);
INSERT INTO Hvacs VALUES (1, 2, 'Yes', 'AHU-1', 7, 12, 55, 2, 0.1, 1, 2.5, 1, 75, 85, 70, 1, 30, 20, 10, 5, 10, 15);
INSERT INTO Connect VALUES (1, 1);
)sql";

class Convert30Test : public MainWindowTest {
 protected:
  Convert30Test() {
    // The converted site's clock comes from the city weather database, and
    // its design days from the temperature-correction file.
    for (const char* name : {"QRD4030Wth.mdb", "QRD41A08.RO", "QRD41A16.RO", "QRD41WTH.MDB", "QMV32T03.ro"}) {
      fs::copy_file(fs::path(ZELKOR_PROG_DIR) / name, programFolder / name, fs::copy_options::overwrite_existing);
    }
    sqlite3* db = nullptr;
    sqlite3_open(old.c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, (std::string(zelkor::test::kVersion30Tables) + kOldProject).c_str(), nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  void Convert(const fs::path& file) {
    main->SetConvert30Chooser([file]() -> std::optional<fs::path> { return file; });
    main->mnuProjectConvert_Click();
  }
  fs::path old = home / "OLDPLANT.MDB";
};

TEST_F(Convert30Test, AFileOfAnotherKindIsRefused) {
  Convert(home / "plant.txt");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Text(3304) + Text(3305) + Text(3306));
  EXPECT_EQ(messages.shown[0].icon, MsgIcon::Critical);
}

// A damaged file of the older format on which libmdb never returns: its
// reader is stopped, the error names the file, and the program goes on with
// the project as it was.
TEST_F(Convert30Test, ADamagedOlderFormatFileIsRefusedByNameAndTheProjectStays) {
  fs::copy_file(fs::path(ZELKOR_PROG_DIR) / "JetReader", programFolder / "JetReader");
  ASSERT_EQ(setenv("ZELKOR_PROGRAM_FOLDER", programFolder.c_str(), 1), 0);
  const fs::path damaged = home / "DAMAGED.MDB";
  fs::copy_file(fs::path(ZELKOR_SOURCE_DIR) / "tests" / "jet" / "samples" / "damaged-endless-memory.mdb", damaged);
  const auto before = FolderBytes(WorkFolder());
  Convert(damaged);
  unsetenv("ZELKOR_PROGRAM_FOLDER");
  EXPECT_EQ(FolderBytes(WorkFolder()), before);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_NE(messages.shown[0].text.find("'" + damaged.string() + "'"), std::string::npos) << messages.shown[0].text;
  EXPECT_EQ(messages.shown[1].text, Text(3388));
}

// A file that is no project of version 3.0 is said to be so in words: a
// text file named as a database, and a database of something else.
TEST_F(Convert30Test, AFileThatIsNoVersion30ProjectIsSaidToBeNone) {
  const fs::path text = home / "NOTES.MDB";
  std::ofstream(text) << "minutes of the design meeting";
  const fs::path other = home / "CUSTOMERS.MDB";
  sqlite3* db = nullptr;
  sqlite3_open(other.c_str(), &db);
  EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE Customers (Name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  const auto before = FolderBytes(WorkFolder());
  for (const fs::path& file : {text, other}) {
    messages.shown.clear();
    Convert(file);
    ASSERT_EQ(messages.shown.size(), 2u) << file;
    EXPECT_EQ(messages.shown[0].text, Text(3393) + "\r\n" + file.string());
    EXPECT_EQ(messages.shown[1].text, Text(3388));
    EXPECT_EQ(FolderBytes(WorkFolder()), before);
  }
  MessageScreenshot(messages.shown[0], "Convert30NotAProject");
}

TEST_F(Convert30Test, AConversionThatFailsHalfWayLeavesTheProjectByteForByte) {
  sqlite3* db = nullptr;
  sqlite3_open(old.c_str(), &db);
  sqlite3_exec(db, "DROP TABLE Hvacs", nullptr, nullptr, nullptr);  // weather and zones convert, systems fail
  sqlite3_close(db);
  const auto before = FolderBytes(WorkFolder());
  Convert(old);
  EXPECT_EQ(FolderBytes(WorkFolder()), before);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().text, Text(3388));
  EXPECT_FALSE(fs::exists(KVL21::StoredFolderOf(WorkFolder()) / "LOG.txt"));
}

TEST_F(Convert30Test, AConvertedProjectIsOpenWithItsTreeAndLog) {
  messages.answers = {MsgAnswer::OK, MsgAnswer::No};  // the converted message; do not read the log now
  Convert(old);
  ASSERT_EQ(messages.shown.size(), 2u) << messages.shown.front().text;
  EXPECT_EQ(messages.shown[0].text, Text(3308));
  EXPECT_NE(Node("SYS1"), nullptr);
  EXPECT_EQ(Node("SYS1")->text(0), "AHU-1");
  ASSERT_EQ(Node("SYS1")->childCount(), 1);
  EXPECT_EQ(Node("SYS1")->child(0)->text(0), "Lobby");
  // The log comes with the converted data, and both reach the project's
  // folder only when it is saved: the project says it has changes to save.
  const fs::path log = WorkFolder() / "LOG.txt";
  ASSERT_TRUE(fs::exists(log));
  std::ifstream in(log, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_TRUE(text.starts_with("\r\n" + Text(3307) + "\r\n" + std::string(62, '-') + "\r\n")) << text;
  EXPECT_TRUE(gobjPDS->Modified());
  Screenshot("Convert30");
}

TEST_F(Convert30Test, TheSuitesConfigurationNamesTheTemplatesAndMayNotLeaveTheProgramFolder) {
  const fs::path configuration = programFolder.parent_path() / "R48pravcfg.mdb";
  fs::copy_file(programFolder / "R48deflt.mdb", configuration);
  sqlite3* db = nullptr;
  sqlite3_open(configuration.c_str(), &db);
  EXPECT_EQ(sqlite3_exec(db,
                         "UPDATE DataSpecification SET sSourceFileName = '../../secret.MDB'"
                         " WHERE sFileName = 'QRD41INX.MDB'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  std::ofstream(home / "secret.MDB") << "not a template";
  const auto before = FolderBytes(WorkFolder());
  Convert(old);
  EXPECT_EQ(FolderBytes(WorkFolder()), before);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("../../secret.MDB"), std::string::npos) << messages.shown[0].text;
  EXPECT_EQ(Node("SYS1"), nullptr);
}

}  // namespace
}  // namespace QRD41
