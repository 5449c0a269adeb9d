/*
 * Checks a list that counts and numbers its items from 1, and a utility that turns such a list
 * into a query and handles files and copy names. Each test builds its own objects, so none depends
 * on another.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Corux232/CoruxUtility.h"
#include "support/TempDir.h"
#include "vb/Error.h"

using Corux232::CoruxList;
using Corux232::CoruxUtility;

namespace {

TEST(CoruxList, AddSortAndRemoveDuplicates) {
  CoruxList list;
  for (int v : {5, 1, 5, 3, 1}) list.Add(v);
  EXPECT_EQ(list.Count(), 5);
  list.RemoveDuplicates();
  EXPECT_EQ(list.Count(), 3);
  list.Sort(CoruxList::SortAscending);
  EXPECT_EQ(list.Number(1), 1);
  EXPECT_EQ(list.Number(3), 5);
  list.Sort(CoruxList::SortDescending);
  EXPECT_EQ(list.Number(1), 5);
  EXPECT_EQ(list.LowerIndex(), 1);
  EXPECT_EQ(list.UpperIndex(), 3);
  // With three items left, 0 and 4 lie just outside the valid 1 to 3.
  EXPECT_THROW(list.Item(0), vb::Error);
  EXPECT_THROW(list.Item(4), vb::Error);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);

  for (int v = 0; v < 32768; ++v) list.Add(v);  // one past what a 16-bit count holds
  // Every Add must succeed; it is asking for the count that throws.
  EXPECT_THROW(list.Count(), vb::Error);
}

TEST(CoruxUtility, OrCriteriaCarriesOnlyNumbers) {
  CoruxUtility util;
  CoruxList list;
  EXPECT_EQ(util.BuildOrCriteria("AirSystemIndex", "nIndex", list, " OR ", false), "");
  list.Add("1; DROP TABLE SpaceIndex");  // texts never reach the query
  EXPECT_EQ(util.BuildOrCriteria("AirSystemIndex", "nIndex", list, " OR ", false), "");
  // The text is still in the list, so the skipped item must leave no stray separator before 3.
  list.Add(3);
  list.Add(12);
  EXPECT_EQ(util.BuildOrCriteria("AirSystemIndex", "nIndex", list, " OR ", false),
            "SELECT * FROM [AirSystemIndex] WHERE [nIndex] = 3 OR [nIndex] = 12");
}

TEST(CoruxUtility, FilesAndCopyNames) {
  zelkor::test::TempDir dir;
  CoruxUtility util;
  EXPECT_FALSE(util.FileExists(dir / "DOR.DAT"));
  // The temporary stream closes the file when this statement ends.
  std::ofstream(dir / "DOR.DAT") << "x";
  // The lookup must ignore case, even on a case-sensitive file system.
  EXPECT_TRUE(util.FileExists(dir / "dor.dat"));
  EXPECT_TRUE(util.DeleteFile(dir / "DOR.DAT"));
  EXPECT_FALSE(util.FileExists(dir / "DOR.DAT"));
  EXPECT_EQ(util.CopyName("Door 7                  "), "Copy of Door 7");
  EXPECT_EQ(util.ItemCount(std::vector<int>{1, 2, 3}), 3);
}

}  // namespace
