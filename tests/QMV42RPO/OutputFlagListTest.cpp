// The list of outputs a host offers for the simulation report graphs.

#include <gtest/gtest.h>

#include "QMV42RPO/COutputFlagList.h"
#include "QMV42RPO/CSimPlantReportsStruct.h"
#include "QMV42RPO/CSimSysReportsStruct.h"
#include "Support.h"
#include "support/TempDir.h"

namespace {

using namespace QMV42RPO;
using rpotest::ErrorLog;

std::vector<int16_t> Ids(const COutputFlagList& list) {
  std::vector<int16_t> ids;
  for (const auto& item : list.Items()) ids.push_back(item->ID);
  return ids;
}

// The IDs are deliberately out of numeric order, so sorting would show. ID 3 is also a valid
// position: the text "3" means the item with ID 3, at position 2, while the number 3 means the
// third item, ID 7.
void AddThree(COutputFlagList& list) {
  list.Add(12, "Supply air temperature", 1, 2);
  list.Add(3, "Cooling coil load", 3, 4);
  list.Add(7, "Fan power", 5, 6);
}

TEST(OutputFlagList, ItemsByPositionKeyAndInOrder) {
  COutputFlagList list;
  AddThree(list);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Item(1)->ID, 12);
  EXPECT_EQ(list.Item("7")->Caption, "Fan power");
  EXPECT_EQ(list.Item("3")->MonthUnits, 3);
  EXPECT_EQ(list.Item("3")->HourUnits, 4);
  EXPECT_EQ(Ids(list), (std::vector<int16_t>{12, 3, 7}));

  // Text removes by ID and a number by position. Once ID 3 is gone, ID 7 moves up from position 3
  // to 2, and Remove(1) then takes ID 12.
  list.Remove("3");
  EXPECT_EQ(list.Item(2)->ID, 7);
  list.Remove(1);
  EXPECT_EQ(Ids(list), (std::vector<int16_t>{7}));
}

TEST(OutputFlagList, MissingOrRepeatedItemsAreReportedAndChangeNothing) {
  COutputFlagList list;
  AddThree(list);
  ErrorLog errors(list.OnError);
  EXPECT_EQ(list.Add(3, "again", 0, 0), nullptr);
  // Positions run from 1 to Count(), so with three items 0 and 4 are the nearest invalid ones.
  EXPECT_EQ(list.Item(0), nullptr);
  EXPECT_EQ(list.Item(4), nullptr);
  EXPECT_EQ(list.Item("99"), nullptr);
  list.Remove("99");
  list.Remove(0);
  EXPECT_EQ(Ids(list), (std::vector<int16_t>{12, 3, 7}));
  // One report per failed call, in call order; a failed lookup by position or by ID carries the
  // same procedure name.
  EXPECT_EQ(errors.Procedures(), (std::vector<std::string>{"Add()", "Item [PropertyGet]", "Item [PropertyGet]",
                                                           "Item [PropertyGet]", "Remove()", "Remove()"}));
  EXPECT_EQ(errors.entries[0].cls, "COutputFlagList");
  EXPECT_EQ(errors.entries[0].library, "QMV42RPO");
}

// The host fills the record's own list; Restore and Load leave it alone.
TEST(OutputFlagList, RecordKeepsOneListThroughRestoreAndLoad) {
  zelkor::test::TempDir dir;
  const auto path = rpotest::NewReportFile(dir.path());
  CSimSysReportsStruct record;
  record.GetOutputFlagList().Add(12, "Supply air temperature", 1, 1);
  // Compares addresses: a list made anew for each call would lose what the host added.
  EXPECT_EQ(&record.GetOutputFlagList(), &record.GetOutputFlagList());
  record.Restore();
  vb::BinaryFile file(path);
  ASSERT_TRUE(record.Load(file));
  EXPECT_EQ(Ids(record.GetOutputFlagList()), (std::vector<int16_t>{12}));
}

TEST(OutputFlagList, OnlyTheSystemRecordReportsItsListsErrors) {
  CSimSysReportsStruct system;
  CSimPlantReportsStruct plant;
  ErrorLog systemErrors(system.OnError);
  ErrorLog plantErrors(plant.OnError);
  // Both lists are empty, so position 1 fails in each; the records differ only in whether they
  // pass the list's error on.
  system.GetOutputFlagList().Item(1);
  plant.GetOutputFlagList().Item(1);
  ASSERT_EQ(systemErrors.entries.size(), 1u);
  EXPECT_EQ(systemErrors.entries[0].cls, "COutputFlagList");
  EXPECT_TRUE(plantErrors.empty());
}

}  // namespace
