// The schedules that follow an air system's operating hours, and which of
// them a report run may refill.

#include "QRD41/model/reports/SystemSchedules.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace QRD41 {
namespace {

std::array<int16_t, 24> DayWith(std::initializer_list<int> onHours, int16_t on, int16_t off) {
  std::array<int16_t, 24> day;
  day.fill(off);
  for (int h : onHours) day[static_cast<std::size_t>(h)] = on;
  return day;
}

TEST(OperatingDay, MarksTheOperatingHoursRunningPastMidnight) {
  // Start hour 22 with 4 hours of operation runs 22, 23, 0 and 1.
  EXPECT_EQ(OperatingDay(22, 4, 100, 12), DayWith({22, 23, 0, 1}, 100, 12));
  EXPECT_EQ(OperatingDay(22, 4, -1, 0), DayWith({22, 23, 0, 1}, -1, 0));
  EXPECT_EQ(OperatingDay(8, 10, 100, 0), DayWith({8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, 100, 0));
}

TEST(OperatingDay, ADayOfTwentyFourHoursOrMoreIsAllOnAndNoneIsAllOff) {
  for (int16_t hours : {int16_t{24}, int16_t{30}}) {
    std::array<int16_t, 24> allOn;
    allOn.fill(100);
    EXPECT_EQ(OperatingDay(0, hours, 100, 5), allOn) << hours;
    EXPECT_EQ(OperatingDay(13, hours, 100, 5), allOn) << hours;
  }
  for (int16_t hours : {int16_t{0}, int16_t{-3}}) EXPECT_EQ(OperatingDay(7, hours, 100, 5), DayWith({}, 100, 5));
}

TEST(ScheduleValueOfDiversity, RoundsHalvesToTheEvenNeighbour) {
  const struct {
    float percent;
    int16_t value;
  } cases[] = {{12.5f, 12}, {13.5f, 14}, {0.4f, 0}, {99.6f, 100}, {-2.5f, -2}, {32767.0f, 32767}};
  for (const auto& c : cases) EXPECT_EQ(ScheduleValueOfDiversity(c.percent), c.value) << c.percent;
  EXPECT_THROW(ScheduleValueOfDiversity(32768.0f), std::out_of_range);
  EXPECT_THROW(ScheduleValueOfDiversity(-40000.0f), std::out_of_range);
}

TEST(LoadIsPresent, NegativeMiscellaneousGainsCountOnlyInSingleZoneSystems) {
  EXPECT_TRUE(LoadIsPresent(ScheduleRole::MiscSensible, -200.0f, 1));
  EXPECT_TRUE(LoadIsPresent(ScheduleRole::MiscLatent, -50.0f, 1));
  EXPECT_FALSE(LoadIsPresent(ScheduleRole::MiscSensible, -200.0f, 2));
  EXPECT_FALSE(LoadIsPresent(ScheduleRole::MiscSensible, 0.0f, 1));
  EXPECT_FALSE(LoadIsPresent(ScheduleRole::People, -1.0f, 1));
  EXPECT_FALSE(LoadIsPresent(ScheduleRole::Lighting, 0.0f, 2));
  EXPECT_TRUE(LoadIsPresent(ScheduleRole::Equipment, 0.5f, 3));
}

TEST(GeneratedScheduleName, IsTheTrimmedTreeKeyAndTheRole) {
  EXPECT_EQ(GeneratedScheduleName(" K12 ", ScheduleRole::People), "K12Schedule3");
  EXPECT_EQ(GeneratedScheduleName("K12", ScheduleRole::Thermostat), "K12Schedule6");
}

// One system, one space: how each schedule was come by and what it is named.
class RefillPlan : public ::testing::Test {
 protected:
  const std::string lights = GeneratedScheduleName("K7", ScheduleRole::Lighting);
  const std::string people = GeneratedScheduleName("K7", ScheduleRole::People);
  ScheduleRefillPlan plan;
};

TEST_F(RefillPlan, AUsersChosenScheduleIsNeverRewritten) {
  for (bool sized : {false, true}) {
    ScheduleRefillPlan p;
    p.BeginSystem(sized);
    ASSERT_TRUE(p.BeginSpace(7));
    EXPECT_TRUE(p.RefillLoad(ScheduleOrigin::Created, "", lights));
    // Even after a schedule of the space was made, the user's own stays.
    EXPECT_FALSE(p.RefillLoad(ScheduleOrigin::Referenced, "Office hours", people)) << sized;
    EXPECT_FALSE(p.RefillThermostat(ScheduleOrigin::Referenced, "Fan 6-19", "S1Schedule6")) << sized;
  }
}

TEST_F(RefillPlan, ProgramMadeSchedulesFollowTheHoursUntilTheSystemIsSized) {
  plan.BeginSystem(false);
  plan.BeginSpace(7);
  EXPECT_TRUE(plan.RefillLoad(ScheduleOrigin::Referenced, lights + "  ", lights));  // names are stored blank-filled
  EXPECT_TRUE(plan.SpaceChanged());
  plan.EndSpace();

  plan.BeginSystem(true);
  plan.BeginSpace(8);
  EXPECT_FALSE(plan.RefillLoad(ScheduleOrigin::Referenced, lights, lights));
  EXPECT_FALSE(plan.RefillThermostat(ScheduleOrigin::Referenced, "S1Schedule6", "S1Schedule6"));
  EXPECT_FALSE(plan.SpaceChanged());
  // Once the system's inputs are saved it is no longer sized.
  plan.SystemSaved();
  EXPECT_TRUE(plan.RefillThermostat(ScheduleOrigin::Referenced, "S1Schedule6", "S1Schedule6"));
}

TEST_F(RefillPlan, AScheduleMadeForOneSpaceRefillsThatSpaceOnly) {
  plan.BeginSystem(true);
  plan.BeginSpace(7);
  EXPECT_TRUE(plan.RefillLoad(ScheduleOrigin::FoundByName, lights, lights));
  EXPECT_TRUE(plan.RefillLoad(ScheduleOrigin::Referenced, people, people));  // the space's schedules agree
  plan.EndSpace();
  EXPECT_TRUE(plan.RefillThermostat(ScheduleOrigin::Created, "", "S1Schedule6"));

  const std::string nextPeople = GeneratedScheduleName("K8", ScheduleRole::People);
  plan.BeginSpace(8);
  EXPECT_FALSE(plan.RefillLoad(ScheduleOrigin::Referenced, nextPeople, nextPeople));
  EXPECT_FALSE(plan.SpaceChanged());
}

TEST_F(RefillPlan, ASharedSpaceIsRefilledByTheFirstSystemThatRefillsIt) {
  plan.BeginSystem(true);  // sized: leaves the shared space alone
  ASSERT_TRUE(plan.BeginSpace(7));
  EXPECT_FALSE(plan.RefillLoad(ScheduleOrigin::Referenced, people, people));
  plan.EndSpace();

  plan.BeginSystem(false);  // the first to refill it
  ASSERT_TRUE(plan.BeginSpace(7));
  EXPECT_TRUE(plan.RefillLoad(ScheduleOrigin::Referenced, people, people));
  plan.EndSpace();
  EXPECT_TRUE(plan.RefillThermostat(ScheduleOrigin::Referenced, "S2Schedule6", "S2Schedule6"));

  plan.BeginSystem(false);  // a later one keeps the space's hours but has its own thermostat
  EXPECT_FALSE(plan.BeginSpace(7));
  plan.EndSpace();
  EXPECT_TRUE(plan.BeginSpace(9));
  EXPECT_TRUE(plan.RefillThermostat(ScheduleOrigin::Created, "", "S3Schedule6"));
}

}  // namespace
}  // namespace QRD41
