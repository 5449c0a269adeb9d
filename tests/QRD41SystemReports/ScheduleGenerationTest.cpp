// The schedules of a report run over the office floor: made from the
// operating hours where the program owns them, left alone where the user
// chose them, found by tree keys whatever characters the names hold.

#include "QRD41/model/reports/SystemScheduleGeneration.h"

#include <gtest/gtest.h>

#include "QRD41/model/shell/CResource.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41SystemReports/OfficeFloorProject.h"
#include "support/ScriptedMessages.h"
#include "units/UnitConverter.h"
#include "vb/Record.h"

namespace QRD41 {
namespace {

using test::OfficeFloorProject;

class ScheduleGenerationTest : public ::testing::Test {
 protected:
  ScheduleGenerationFiles Files() const {
    const auto& p = floor.project;
    return {p.File(ProjectSchema::IndexDatabaseSuffix), p.File(ProjectSchema::TreeDatabaseSuffix),
            p.File(ProjectSchema::ScheduleFileSuffix), p.File(ProjectSchema::SpaceFileSuffix)};
  }
  bool Generate() {
    VTMSystemObj10::CAirSystem system;
    floor.Load(system);
    ScheduleGeneration generation(Files());
    return generation.Generate(system);
  }
  // Operating from 22:00 for four hours; the system's own thermostat
  // schedule and the people schedule of the north office dropped.
  void NightShiftWithoutSchedules() {
    floor.EditAirSystem([](VTMSystemObj10::CAirSystem& s) {
      s.GetAirSystem().SetSystemStartup(22);
      s.GetAirSystem().SetDurationOfOperation(4);
      s.GetZoneSchedule().SetTstatSchedule(0);
    });
    floor.EditSpace(0, [](VTMSpaceObj10::CSpace& s) {
      s.GetPeople().SetSchedule(0);
      s.GetPeople().SetUnoccDiv(12.5f);
    });
  }
  int16_t ScheduleNamed(const std::string& name) {
    return floor.project.Scalar("SELECT nIndex FROM ScheduleIndex WHERE Trim(szName) = ?", {name}).AsInteger();
  }

  OfficeFloorProject floor;
};

TEST_F(ScheduleGenerationTest, SchedulesTheUserChoseAreLeftAsTheyAre) {
  const auto officeBefore = floor.LoadedSchedule(floor.office)->GetScheduleStruct();
  const int32_t schedules = floor.project.Count("ScheduleIndex");
  ASSERT_TRUE(Generate());
  EXPECT_EQ(floor.project.Count("ScheduleIndex"), schedules);
  EXPECT_EQ(vb::Pack(floor.LoadedSchedule(floor.office)->GetScheduleStruct()), vb::Pack(officeBefore));
  EXPECT_EQ(floor.LoadedSpace(0)->GetPeople().Schedule(), floor.office);
}

TEST_F(ScheduleGenerationTest, MissingSchedulesAreMadeFromTheOperatingHours) {
  NightShiftWithoutSchedules();
  ASSERT_TRUE(Generate());

  // People of the north office: on 22:00 to 02:00 across midnight, the
  // unoccupied diversity 12.5 % rounded half to even.
  const int16_t people = ScheduleNamed("SPC" + std::to_string(floor.spaces[0]) + "Schedule3");
  ASSERT_GT(people, 0);
  EXPECT_EQ(floor.LoadedSpace(0)->GetPeople().Schedule(), people);
  const auto schedule = floor.LoadedSchedule(people);
  EXPECT_EQ(schedule->ScheduleType(), VTMSchedObj10::ST_FRACTIONAL);
  for (int16_t h = 0; h < 24; ++h)
    EXPECT_EQ(schedule->HourlyValue(1, h), (h >= 22 || h <= 1) ? 100 : 12) << "hour " << h;

  // The thermostat schedule is the system's own, named after its tree key.
  const int16_t thermostat = ScheduleNamed(std::string(OfficeFloorProject::SystemKey) + "Schedule6");
  ASSERT_GT(thermostat, 0);
  VTMSystemObj10::CAirSystem system;
  floor.Load(system);
  EXPECT_EQ(system.GetZoneSchedule().TstatSchedule(), thermostat);
  const auto fan = floor.LoadedSchedule(thermostat);
  EXPECT_EQ(fan->ScheduleType(), VTMSchedObj10::ST_FAN_TSTAT);
  for (int16_t h = 0; h < 24; ++h) EXPECT_EQ(fan->HourlyValue(1, h), (h >= 22 || h <= 1) ? -1 : 0) << "hour " << h;

  // A second run finds what the first made and makes nothing more.
  const int32_t schedules = floor.project.Count("ScheduleIndex");
  ASSERT_TRUE(Generate());
  EXPECT_EQ(floor.project.Count("ScheduleIndex"), schedules);
}

TEST_F(ScheduleGenerationTest, GeneratedSchedulesFollowChangedHoursOfAnUnsizedSystem) {
  NightShiftWithoutSchedules();
  ASSERT_TRUE(Generate());
  floor.EditAirSystem([](VTMSystemObj10::CAirSystem& s) {
    s.GetAirSystem().SetSystemStartup(0);
    s.GetAirSystem().SetDurationOfOperation(24);
  });
  ASSERT_TRUE(Generate());
  const auto people = floor.LoadedSchedule(ScheduleNamed("SPC" + std::to_string(floor.spaces[0]) + "Schedule3"));
  for (int16_t h = 0; h < 24; ++h) EXPECT_EQ(people->HourlyValue(1, h), 100) << "hour " << h;
}

TEST(ScheduleGenerationNames, AnApostropheInASpaceNameIsJustAName) {
  OfficeFloorProject floor({"O'Brien's office", "East office", "South office", "West office", "Core"});
  floor.EditSpace(0, [](VTMSpaceObj10::CSpace& s) { s.GetPeople().SetSchedule(0); });
  VTMSystemObj10::CAirSystem system;
  floor.Load(system);
  const auto& p = floor.project;
  ScheduleGeneration generation({p.File(ProjectSchema::IndexDatabaseSuffix), p.File(ProjectSchema::TreeDatabaseSuffix),
                                 p.File(ProjectSchema::ScheduleFileSuffix), p.File(ProjectSchema::SpaceFileSuffix)});
  ASSERT_TRUE(generation.Generate(system));
  EXPECT_GT(floor.LoadedSpace(0)->GetPeople().Schedule(), 0);
}

// A generation whose boxes the test reads, in the program's texts.
class ScheduleGenerationShown : public ScheduleGenerationTest {
 protected:
  ScheduleGenerationShown() {
    gobjMessages = &messages;
    gobjResource = &resource;
  }
  ~ScheduleGenerationShown() override {
    gobjMessages = nullptr;
    gobjResource = nullptr;
  }

  zelkor::test::ScriptedMessages messages;
  units::UnitConverter units;
  CResource resource{ZELKOR_PROG_DIR, messages, units};
};

// A zone the stored tree does not hold stops the run, and the user is told which.
TEST_F(ScheduleGenerationShown, AZoneTheTreeDoesNotKnowStopsTheGenerationNamingIt) {
  floor.EditSpace(2, [](VTMSpaceObj10::CSpace& s) { s.SetName("Renamed since written"); });
  EXPECT_FALSE(Generate());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, Text(6721) + "Renamed since written" + Text(6722));
}

// Fault mended: a space the store refuses stopped the run under "A schedule
// reported an error.", sending the engineer to the schedules; the one box is
// headed as the zone's, and names the zone, the field and its value.
TEST_F(ScheduleGenerationShown, AZoneTheStoreRefusesStopsTheGenerationInOneBoxHeadedAsTheZones) {
  floor.EditSpace(0, [](VTMSpaceObj10::CSpace& s) { s.SetAvgHeight(500); });
  EXPECT_FALSE(Generate());
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& box = messages.shown[0].text;
  EXPECT_NE(box.find(Text(3252)), std::string::npos) << box;
  EXPECT_EQ(box.find(Text(3834)), std::string::npos) << box;
  EXPECT_NE(box.find("its ceiling height is 500 ft"), std::string::npos) << box;
}

}  // namespace
}  // namespace QRD41
