/*
 * Checks the empty files from which a new project starts, and the fixture that hands them to other
 * tests. The first test compares the installed folder with the archive. The next two open the
 * index and tree databases of a fresh BlankProject through TestDatabase and check their starting
 * contents, and the last one shows that two projects share nothing and are removed. A file or tree
 * node added to the blank set must also be added to the expected values here.
 */
#include "support/BlankProject.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ProjectSchema/ProjectFiles.h"
#include "TestDatabase.h"

namespace {

namespace fs = std::filesystem;
using zelkor::test::BlankProject;
using zelkor::test::TestDatabase;
using Row = TestDatabase::Row;

const fs::path kProgramFolder = ZELKOR_PROG_DIR;

// The files of a new project, spelled exactly as the programs name them.
const std::set<std::string> kBlankSetFiles = {
    "QRD41INX.MDB", "QRD41OTH.MDB", "QRD41SPC.DAT", "QRD41WAL.DAT", "QRD41ROF.DAT", "QRD41WIN.DAT",
    "QRD41DOR.DAT", "QRD41SHD.DAT", "QRD41SCH.Dat", "QRD41WTD.DAT", "QRD41WTA.DAT", "QRD41A00.Dat",
};

// Maps file names to sizes, so comparing two such maps finds a missing, extra or differently sized
// file, but not a change of content that keeps the size.
std::map<std::string, std::uintmax_t> FilesIn(const fs::path& folder) {
  std::map<std::string, std::uintmax_t> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = entry.file_size();
  return files;
}

// An entry in a subfolder of the archive carries that folder in its name and so matches no
// unpacked file. One that cannot be read is left out, which makes the comparison fail too.
std::map<std::string, std::uintmax_t> FilesIn(zip_t* archive) {
  std::map<std::string, std::uintmax_t> files;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive, i, 0, &stat) == 0) files[stat.name] = stat.size;
  }
  return files;
}

TEST(BlankProjectSet, LiesInTheProgramFolderUnpackedAndAsArchive) {
  const std::map<std::string, std::uintmax_t> unpacked = FilesIn(kProgramFolder / ProjectSchema::BlankProjectFolder);
  std::set<std::string> names;
  for (const auto& [name, size] : unpacked) names.insert(name);
  EXPECT_EQ(names, kBlankSetFiles);

  int error = 0;
  zip_t* archive = zip_open((kProgramFolder / "QRD41.ZIP").c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(archive, nullptr) << "libzip error " << error;
  EXPECT_EQ(FilesIn(archive), unpacked) << "the archive holds the same files at its root";
  // Closes the archive without writing anything back to it.
  zip_discard(archive);
}

TEST(BlankProjectSet, NewProjectHoldsNoElementsAndOneWeatherSite) {
  BlankProject project;
  const TestDatabase db(project.IndexDatabase());
  for (const std::string& table : db.Tables()) {
    const bool weather = table == "DesWeatherIndex" || table == "SimWeatherIndex";
    EXPECT_EQ(db.Count(table), weather ? 1 : 0) << table;
  }
  // The weather library reads its site text from the first row: it must be text, not Null.
  EXPECT_EQ(db.Rows("SELECT szDesCityName FROM DesWeatherIndex"), (std::vector<Row>{{""}}));
  // A Row holds optional strings: "" matches a text of no length, while a Null would be an empty
  // optional and fail.
  EXPECT_EQ(db.Rows("SELECT szSimCityName FROM SimWeatherIndex"), (std::vector<Row>{{""}}));
}

TEST(BlankProjectSet, TreeHoldsTheFixedNodesParentsFirst) {
  BlankProject project;
  const TestDatabase db(project.TreeDatabase());
  // The two statements with which the desktop program builds its tree.
  const std::vector<Row> root = db.Rows(
      "select NodeKey,NodeName,NodeSeq,IndentLevel,ImageIndex1,ImageIndex2,Category, "
      " Visible from TREEVIEW where Visible = TRUE and Category is null ");
  ASSERT_EQ(root.size(), 1u);
  EXPECT_EQ(root[0][0], "PROJ");

  const std::vector<Row> items = db.Rows(
      "select RecIndex,NodeKey,NodeName,NodeSeq,IndentLevel,ImageIndex1,ImageIndex2,Category, "
      " Visible from TREEVIEW where Visible = TRUE and category is not NULL order by NodeSeq,Category,IndentLevel ");
  // The root is put in beforehand because the query above leaves out rows without a category.
  std::set<std::string> built = {"PROJ"};
  std::set<std::pair<std::string, std::string>> parentOf;
  for (const Row& row : items) {
    const std::string key = *row[1];
    const std::string category = *row[7];
    SCOPED_TRACE(key);
    // A node can be attached only to one that is already there: WALL, for example, needs LIB to
    // have come before it.
    EXPECT_TRUE(built.contains(category)) << "its parent comes earlier in the tree's order";
    EXPECT_EQ(row[0], "0") << "folders stand for no element";
    EXPECT_FALSE(row[2]->empty());
    EXPECT_EQ(row[5], row[6]);
    built.insert(key);
    parentOf.emplace(key, category);
  }
  const std::set<std::pair<std::string, std::string>> expected = {
      {"WEA", "PROJ"},  {"UAZ", "PROJ"},  {"SYS", "PROJ"},  {"LIB", "PROJ"},   {"WALL", "LIB"},
      {"ROOF", "LIB"},  {"WIND", "LIB"},  {"DOOR", "LIB"},  {"SHADE", "LIB"},
  };
  EXPECT_EQ(parentOf, expected);
  // PROJ and the nine nodes above make ten, so none of them shares its place in the order with
  // another.
  EXPECT_EQ(db.Rows("SELECT COUNT(DISTINCT NodeSeq) FROM TREEVIEW"), (std::vector<Row>{{"10"}}));
}

TEST(BlankProjectFixture, ProjectsAreIndependentAndLeaveNothingBehind) {
  // Kept outside the block, since both projects are gone when it ends and the path is still needed
  // for the last check.
  fs::path firstFolder;
  {
    BlankProject first;
    BlankProject second;
    firstFolder = first.Folder();
    ASSERT_NE(first.Folder(), second.Folder());
    EXPECT_EQ(first.IndexDatabase().filename(), "QRD41INX.MDB");
    EXPECT_EQ(first.File(ProjectSchema::ScheduleFileSuffix).filename(), "QRD41SCH.Dat");

    // The row goes into the first project alone. Counting 0 in the second and in the installed
    // original shows that a project works on its own copies.
    ASSERT_EQ(TestDatabase(first.IndexDatabase()).Execute("INSERT INTO WallIndex (nIndex, szName) VALUES (1, 'Brick')"),
              SQLITE_OK);
    EXPECT_EQ(TestDatabase(second.IndexDatabase()).Count("WallIndex"), 0);
    // Read-only, so that looking at the installed original cannot change it for later projects.
    const TestDatabase blank(kProgramFolder / ProjectSchema::BlankProjectFolder / "QRD41INX.MDB", TestDatabase::Access::ReadOnly);
    EXPECT_EQ(blank.Count("WallIndex"), 0);
  }
  EXPECT_FALSE(fs::exists(firstFolder));
}

}  // namespace
