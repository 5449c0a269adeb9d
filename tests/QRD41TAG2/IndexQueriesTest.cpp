/*
 * Fills a blank project's index database and checks which of its systems are counted and listed
 * for export, and that a folder without that database raises an error instead of a count of zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "QRD41TAG2/IndexQueries.h"
#include "dao/DBEngine.h"
#include "support/BlankProject.h"
#include "support/TempDir.h"
#include "vb/Error.h"

namespace QRD41TAG2 {
namespace {

// Sized and unchanged, sized but changed since, never sized: only the
// first kind may be exported.
void AddSystems(const std::filesystem::path& index) {
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(index);
  const struct {
    int16_t nIndex;
    const char* szName;
    bool sized, changed;
  } rows[] = {
      {1, "RTU-2", true, false},
      {2, "AHU-1", true, true},
      {3, "AHU-3", false, false},
      {4, "Ahu-0", true, false},
  };
  for (const auto& row : rows)
    db.Execute("INSERT INTO AirSystemIndex (nIndex, szName, bSized, bDesHasChanged) VALUES (?, ?, ?, ?)",
               {row.nIndex, row.szName, row.sized, row.changed});
}

TEST(IndexQueriesTest, OnlySizedUnchangedSystemsByName) {
  zelkor::test::BlankProject project;
  AddSystems(project.IndexDatabase());

  EXPECT_EQ(CountValidSystems(project.Folder(), "QRD41"), 2);

  dao::Database db = dao::DBEngine::Instance().OpenDatabase(IndexDatabasePath(project.Folder(), "QRD41"));
  // RTU-2 was stored first and has the lower index, so Ahu-0 leading shows that the order comes
  // from the name. AHU-1 is out for its change, AHU-3 for never being sized.
  const std::vector<ExportableSystem> expected{{"Ahu-0", 4}, {"RTU-2", 1}};
  EXPECT_EQ(GetSystemsFromIndexDB(db), expected);
}

TEST(IndexQueriesTest, MissingIndexDatabaseIsAnError) {
  zelkor::test::TempDir empty;
  EXPECT_THROW(CountValidSystems(empty.path(), "QRD41"), vb::Error);
}

}  // namespace
}  // namespace QRD41TAG2
