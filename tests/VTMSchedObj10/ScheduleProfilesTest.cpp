/*
 * Checks how the profile numbers in a schedule's month and day type table are gathered into a
 * list. With the flag true, day type 0 alone is looked at; with false, the whole table is. The
 * list is handed in by the caller and refilled by each call, and the tests read it back through
 * Numbers.
 */
#include "VTMSchedObj10/ScheduleProfiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace VTMSchedObj10 {
namespace {

// The list counts from 1, unlike the vector it is copied to.
std::vector<double> Numbers(const Corux232::CoruxList& list) {
  std::vector<double> numbers;
  for (int i = 1; i <= list.Count(); ++i) numbers.push_back(list.Number(i));
  return numbers;
}

// Profile 1 on design days; weekdays 2 in summer and 3 otherwise, 4 on day type 8.
ScheduleRecord Seasonal() {
  ScheduleRecord s;
  for (int m = 1; m <= 12; ++m) {
    s.Applicable(m, 0) = 1;
    for (int d = 1; d <= 7; ++d) s.Applicable(m, d) = (m >= 6 && m <= 9) ? 2 : 3;
    s.Applicable(m, 8) = 4;
  }
  return s;
}

TEST(ScheduleProfiles, ListsEachProfileInUseOnceAscending) {
  ScheduleRecord s = Seasonal();
  Corux232::CoruxList profiles;
  ListProfilesInUse(s, true, profiles);
  EXPECT_EQ(Numbers(profiles), (std::vector<double>{1}));
  ListProfilesInUse(s, false, profiles);
  EXPECT_EQ(Numbers(profiles), (std::vector<double>{1, 2, 3, 4}));

  // Numbers outside 1 to 8 are stored and listed as they stand.
  s.Applicable(3, 0) = 9;
  s.Applicable(4, 0) = 0;
  ListProfilesInUse(s, true, profiles);
  EXPECT_EQ(Numbers(profiles), (std::vector<double>{0, 1, 9}));
}

TEST(ScheduleProfiles, ACallForgetsTheProfilesOfTheCallBefore) {
  ScheduleRecord s = Seasonal();
  Corux232::CoruxList profiles;
  ListProfilesInUse(s, false, profiles);
  // Profile 1 disappears from the design days, so finding it afterwards would mean the first
  // call's entries had stayed.
  for (int m = 1; m <= 12; ++m) s.Applicable(m, 0) = 5;
  ListProfilesInUse(s, true, profiles);
  EXPECT_EQ(Numbers(profiles), (std::vector<double>{5}));
}

}  // namespace
}  // namespace VTMSchedObj10
