// One damaged value in a project, or in its stored results, of the kind that
// once made the report run never end (the psychrometric chart's curves ran
// on for ever) or show thousands of boxes, one per hour that read it: every
// run of every report ends, with at most one box, which says what failed.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "ProjectSchema/ProjectFiles.h"
#include "QMV42WOL/CWeather.h"
#include "QRD41/model/system/SystemForm.h"
#include "QRD41SystemReports/ReportRunFixture.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "VTMDesignLoadObj11/results/DesignLoadFile.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "support/DamagedClocks.h"

namespace QRD41 {
namespace {

using test::OfficeFloorProject;

struct Damage {
  std::string what;
  std::function<void(OfficeFloorProject&)> apply;
};

void Space(OfficeFloorProject& floor, float directExhaust) {
  floor.EditSpace(0, [&](VTMSpaceObj10::CSpace& s) { s.GetInfiltration().SetDirExhaustAir(directExhaust); });
}
void SupplyFan(OfficeFloorProject& floor, float value) {
  floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& s) { s.GetSupplyFan().SetValue(value); });
}
void ReturnFan(OfficeFloorProject& floor, float value) {
  floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& s) { s.GetReturnFan().SetValue(value); });
}
// A cooling supply given as an airflow: as a temperature, one no cooler than
// the zones' set points is not saved.
void CoolingSupplyAirflow(OfficeFloorProject& floor, float value) {
  floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& s) {
    s.GetCoolSys().SetSupAirSpec(VTMSystemObj10::SupplyAirSizing_Types::SupplyAirflow);
    s.GetCoolSys().SetSupAirVal(value);
  });
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

const Damage kDamagedInputs[] = {
    // These made the chart's curves run on for ever.
    {"a space's direct exhaust of 1e12 CFM", [](auto& f) { Space(f, 1e12f); }},
    {"the supply fan's power at 90 % airflow of 1.5e16 kW",
     [](auto& f) { f.EditAirSystem([](VTMSystemObj10::CAirSystem& s) { s.GetSupplyFan().SetKWValue(10, 1.5e16f); }); }},
    {"a supply fan of 1e9", [](auto& f) { SupplyFan(f, 1e9f); }},
    {"a return fan of -1e9", [](auto& f) { ReturnFan(f, -1e9f); }},
    {"two hours of a May design day at 1.5e16 °F",
     [](auto& f) {
       f.weather.SetDesDB(5, 14, 1.5e16f);
       f.weather.SetDesDB(5, 15, 1.5e16f);
       f.weather.TakeRecordsAsStored();  // damaged, as no save of the program writes it
       ASSERT_TRUE(f.weather.Save(QMV42WOL::WIOL_DESIGN));
     }},
    // These showed a box for every hour that read them.
    {"a cooling supply air of 1e30", [](auto& f) { CoolingSupplyAirflow(f, 1e30f); }},
    {"a space's direct exhaust of -1e9 CFM", [](auto& f) { Space(f, -1e9f); }},
    {"a return fan of NaN", [](auto& f) { ReturnFan(f, std::nanf("")); }},
    {"a supply fan of infinity", [](auto& f) { SupplyFan(f, kInfinity); }},
    {"a supply fan of minus infinity", [](auto& f) { SupplyFan(f, -kInfinity); }},
};

class DamagedInputs : public ::testing::TestWithParam<Damage>, protected test::ReportRunFixture {};

TEST_P(DamagedInputs, EndEveryReportWithAtMostOneBox) {
  ASSERT_NO_FATAL_FAILURE(GetParam().apply(floor));
  RunReports(test::EveryReport(true));
  const std::vector<std::string> shown = ShownTexts();
  EXPECT_LE(shown.size(), 1u) << GetParam().what << ": " << shown.size()
                              << " boxes, the first: " << (shown.empty() ? "" : shown.front());
}

INSTANTIATE_TEST_SUITE_P(OneValue, DamagedInputs, ::testing::ValuesIn(kDamagedInputs),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// A value outside the limits its form holds, read from the project's files:
// the run stops before anything is calculated, with one box naming the file,
// the element, the field and the value.
struct Refused {
  Damage damage;
  std::vector<std::string> named;
};

const Refused kRefused[] = {
    {{"a space's floor area of -1,800 ft²",
      [](auto& f) { f.EditSpace(0, [](VTMSpaceObj10::CSpace& s) { s.SetFloorArea(-1800); }); }},
     {"QRD41SPC.DAT", "\"North office\"", "floor area is -1800"}},
    {{"a space's direct exhaust of 1e12 CFM", [](auto& f) { Space(f, 1e12f); }},
     {"QRD41SPC.DAT", "\"North office\"", "directly exhausted air is 1E+12"}},
    {{"a return fan of NaN", [](auto& f) { ReturnFan(f, std::nanf("")); }},
     {"QRD41A01.DAT", "\"AHU-1 Office floor\"", "return fan performance is NAN"}},
    {{"a cooling supply air of 1e30", [](auto& f) { CoolingSupplyAirflow(f, 1e30f); }},
     {"QRD41A01.DAT", "\"AHU-1 Office floor\"", "cooling supply air is 1E+30"}},
    {{"a summer design dry-bulb of 500 °F",
      [](auto& f) {
        f.weather.SetSummerDB(500);
        f.weather.TakeRecordsAsStored();  // damaged, as no save of the program writes it
        ASSERT_TRUE(f.weather.Save(QMV42WOL::WIOL_DESIGN));
      }},
     {"QRD41WTD.DAT", "summer design dry-bulb is 500"}},
    {{"two hours of a May design day at 1.5e16 °F",
      [](auto& f) {
        f.weather.SetDesDB(5, 14, 1.5e16f);
        f.weather.TakeRecordsAsStored();  // damaged, as no save of the program writes it
        ASSERT_TRUE(f.weather.Save(QMV42WOL::WIOL_DESIGN));
      }},
     {"QRD41WTD.DAT", "May design day dry-bulb at hour 14 is 1.5E+16"}},
    // Within the design days' temperatures, but far below its air's dew
    // point: the calculation stored air beyond saturation and refused its
    // own results in a second box.
    {{"a July design day hour at -79.7 °F with its humid air",
      [](auto& f) {
        f.weather.SetDesDB(7, 14, -79.7f);
        f.weather.TakeRecordsAsStored();  // damaged, as no save of the program writes it
        ASSERT_TRUE(f.weather.Save(QMV42WOL::WIOL_DESIGN));
      }},
     {"QRD41WTD.DAT", "July design day humidity ratio at hour 14, above saturated air of that hour's dry-bulb, is 0.0"}},
};

// Fault mended: a zone's SpaceIndex row, the thermostat schedule's
// ScheduleIndex row, or the air system's own AirSystemIndex row, whose nIndex
// is damaged left what the run refers to without a row; the run stopped with
// no box and nothing produced.
std::vector<Refused> DamagedIndexRows() {
  std::vector<Refused> refused;
  for (const char* nIndex : {"-1", "0", "13", "1000000000"}) {
    refused.push_back({{std::string("the first zone's SpaceIndex.nIndex made ") + nIndex,
                        [nIndex](OfficeFloorProject& f) {
                          f.project.db.Execute("UPDATE SpaceIndex SET nIndex = " + std::string(nIndex) +
                                               " WHERE nIndex = " + std::to_string(f.spaces[0]));
                        }},
                       {"QRD41INX.MDB", "\"AHU-1 Office floor\" serves the zone 1", "no row in its table SpaceIndex",
                        "Restore the project"}});
    refused.push_back({{std::string("the thermostat schedule's ScheduleIndex.nIndex made ") + nIndex,
                        [nIndex](OfficeFloorProject& f) {
                          f.project.db.Execute("UPDATE ScheduleIndex SET nIndex = " + std::string(nIndex) +
                                               " WHERE nIndex IN (SELECT Schedule_ID FROM System_Schedule_Links)");
                        }},
                       {"QRD41INX.MDB", "\"AHU-1 Office floor\" uses the thermostat schedule",
                        "no row in its table ScheduleIndex", "Restore the project"}});
    refused.push_back({{std::string("the air system's AirSystemIndex.nIndex made ") + nIndex,
                        [nIndex](OfficeFloorProject& f) {
                          f.project.db.Execute("UPDATE AirSystemIndex SET nIndex = " + std::string(nIndex) +
                                               " WHERE nIndex = " + std::to_string(f.systemIndex));
                        }},
                       {"QRD41INX.MDB", "the report run asks for the air system 1",
                        "no row in its table AirSystemIndex", "Restore the project"}});
  }
  return refused;
}

class RefusedInputs : public ::testing::TestWithParam<Refused>, protected test::ReportRunFixture {};

TEST_P(RefusedInputs, StopTheRunWithOneBoxNamingTheFileTheElementTheFieldAndTheValue) {
  ASSERT_NO_FATAL_FAILURE(GetParam().damage.apply(floor));
  const SystemReportRunResult result = RunReports(test::EveryReport(true));
  EXPECT_TRUE(result.calculated.empty()) << GetParam().damage.what;
  EXPECT_FALSE(result.produced) << GetParam().damage.what;
  const std::vector<std::string> shown = ShownTexts();
  ASSERT_EQ(shown.size(), 1u) << GetParam().damage.what << ": the first: " << (shown.empty() ? "" : shown.front());
  for (const std::string& part : GetParam().named)
    EXPECT_NE(shown[0].find(part), std::string::npos) << shown[0] << "\nlacks: " << part;
}

INSTANTIATE_TEST_SUITE_P(OneValue, RefusedInputs, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<Refused>& info) {
                           return "Case" + std::to_string(info.index);
                         });

INSTANTIATE_TEST_SUITE_P(IndexRow, RefusedInputs, ::testing::ValuesIn(DamagedIndexRows()),
                         [](const ::testing::TestParamInfo<Refused>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// Fault mended: a zone's space that is not linked to its air system (the
// link row or the zone's space number damaged) was dropped by the load
// without a word; the schedule generation saved the system without it, and
// the calculation ended in "Division by zero". The run stops in one box
// naming the zone and the space, before anything is saved.
TEST(DroppedSpaces, AZoneThatLostASpaceStopsTheRunBeforeAnythingIsSaved) {
  test::ReportRunFixture run;
  auto& floor = run.floor;
  const std::filesystem::path file =
      floor.project.Folder() / ProjectSchema::SystemFileName(std::string(ProjectSchema::ProgramCode) +
                                                                 std::string(ProjectSchema::AirSystemFileLetter),
                                                             static_cast<int16_t>(floor.systemIndex));
  const auto bytes = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = bytes();
  floor.project.db.Execute("UPDATE System_Space_Links SET Space_ID = 32000 WHERE Space_ID = ?", {floor.spaces[0]});

  const SystemReportRunResult result = run.RunReports(test::EveryReport(true));
  EXPECT_TRUE(result.calculated.empty());
  EXPECT_FALSE(result.produced);
  const std::vector<std::string> shown = run.ShownTexts();
  ASSERT_EQ(shown.size(), 1u) << "the first: " << (shown.empty() ? "" : shown.front());
  for (const std::string& named :
       {std::string("\"AHU-1 Office floor\" holds the space ") + std::to_string(floor.spaces[0]),
        std::string("System_Space_Links"), std::string("Nothing was saved")})
    EXPECT_NE(shown[0].find(named), std::string::npos) << shown[0] << "\nlacks: " << named;
  EXPECT_EQ(bytes(), before);
}

// Fault mended: the air system form dropped such a space without a word, and
// its save stored the zone without it. The form's notice names the zone and
// the space and says what saving does, until the save stores it so.
TEST(DroppedSpaces, TheAirSystemFormSaysWhichZoneLostWhichSpaceUntilItIsSaved) {
  test::ReportRunFixture run;
  auto& floor = run.floor;
  floor.project.db.Execute("UPDATE System_Space_Links SET Space_ID = 32000 WHERE Space_ID = ?", {floor.spaces[0]});
  const auto system = static_cast<int16_t>(floor.systemIndex);
  QRD41::SystemForm form{floor.project.Folder(), ZELKOR_PROG_DIR, floor.project.db};
  ASSERT_TRUE(form.Load(system));
  const std::string notice = form.RefusedValuesText();
  for (const std::string& named :
       {std::string("Zone "), "\"AHU-1 Office floor\" holds the space " + std::to_string(floor.spaces[0]),
        std::string("System_Space_Links"), QRD41::Text(QRD41::TextDroppedSpace)})
    EXPECT_NE(notice.find(named), std::string::npos) << notice << "\nlacks: " << named;

  ASSERT_TRUE(form.Save(form.Values()));
  EXPECT_EQ(form.RefusedValuesText(), "");
  ASSERT_TRUE(form.Load(system));
  EXPECT_EQ(form.RefusedValuesText(), "") << "the save stored the zone without the space";
}

// Fault mended: the design weather's pressure and clock were used unchecked.
// 12.0 psia at the floor's 673 ft sized it 6 % large without a word; 5 or 30
// psia calculated and saved results the next run refused; 0, -14.7, NaN or
// 1e30 ended the run with "Division by zero" or "Overflow", naming no field.
// A time zone of NaN or daylight saving time on 30 February ran the
// calculation and its reports without a word. Each stops the run in one box
// that names it, and where it is corrected.
std::vector<Refused> DamagedSiteWeather() {
  std::vector<Refused> refused;
  const std::pair<float, const char*> pressures[] = {
      {12.0f, "12 psia"},          {5.0f, "5 psia"},     {30.0f, "30 psia"}, {0.0f, "0 psia"}, {-14.7f, "-14.7 psia"},
      {std::nanf(""), "NAN psia"}, {1e30f, "1E+30 psia"}};
  for (const auto& [pressure, shown] : pressures)
    refused.push_back({{std::string("a barometric pressure of ") + shown,
                        [pressure](auto& f) {
                          f.weather.SetDesBaromPress(pressure);
                          f.weather.TakeRecordsAsStored();  // damaged, as no save of the program writes it
                          ASSERT_TRUE(f.weather.Save(QMV42WOL::WIOL_DESIGN));
                        }},
                       {"QRD41WTD.DAT", std::string("its barometric pressure is ") + shown,
                        "where its elevation of 673 ft has 14.342 psia"}});
  for (const zelkor::test::StoredClock& clock : zelkor::test::DamagedClocks())
    refused.push_back({{std::string("a stored clock with ") + clock.named,
                        [clock](auto& f) {
                          f.weather.SetDesTZMeridian(clock.meridian);
                          f.weather.SetDayLightSavings(true);
                          f.weather.SetFirstMonthDST(clock.firstMonth);
                          f.weather.SetFirstDayDST(clock.firstDay);
                          f.weather.SetLastMonthDST(clock.lastMonth);
                          f.weather.SetLastDayDST(clock.lastDay);
                          f.weather.TakeRecordsAsStored();  // damaged, as no save of the program writes it
                          ASSERT_TRUE(f.weather.Save(QMV42WOL::WIOL_DESIGN));
                        }},
                       {"QRD41WTD.DAT", clock.named, "on the weather form"}});
  return refused;
}

INSTANTIATE_TEST_SUITE_P(SiteWeather, RefusedInputs, ::testing::ValuesIn(DamagedSiteWeather()),
                         [](const ::testing::TestParamInfo<Refused>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// A value no calculation stores in the stored results (NaN, an infinity, a
// design weather copy outside the weather's limits, a peak at an hour no
// design day has, air beyond any chart, heat beyond what the project can
// give): the file is damaged.
// The run says so in one box naming the file and the value, calculates the
// air system again, and no report prints the value.
TEST(DamagedResults, AValueNoCalculationStoresIsNamedOnceAndTheSystemIsCalculatedAgain) {
  using VTMDesignLoadObj11::CDesignLoad;
  const struct {
    const char* what;
    const char* shown;
    std::function<void(CDesignLoad&)> damage;
  } cases[] = {
      // One damaged byte of a stored 86.57 °F gave this; two reports printed it.
      {"the design weather's July 2:00 dry-bulb at -3.733231e+29 °F",
       "-3.733231e+29 at byte 154, the July 2:00 dry-bulb of its design weather",
       [](CDesignLoad& results) { results.Weather().SetDB(7, 2, -3.733231e+29f); }},
      {"the cooling coil's leaving air at its peak hour at minus infinity", "-inf at byte ",
       [](CDesignLoad& results) {
         VTMDesignLoadObj11::CCSysPsychro* peak =
             results.SPAir().SPAirClg(results.SSAir().CoolCoilMonth(), results.SSAir().CoolCoilHour());
         ASSERT_NE(peak, nullptr);
         VTMDesignLoadObj11::SysPsychroRec state = peak->GetStruct();
         state.CoolCoil.DB = -kInfinity;
         peak->SetStruct(state);
       }},
      {"a zone's hourly loads of a July hour at NaN", "nan at byte ",
       [](CDesignLoad& results) { results.HLZone(2)->HLZoneClg(7, 15)->SetDB(std::nanf("")); }},
      // A stored 86.57 °F read back so; before, only the chart refused it.
      {"the mixed air at its peak hour at -9.08e7 °F", "-9.08e+07 at byte ",
       [](CDesignLoad& results) {
         VTMDesignLoadObj11::CCSysPsychro* peak =
             results.SPAir().SPAirClg(results.SSAir().CoolCoilMonth(), results.SSAir().CoolCoilHour());
         ASSERT_NE(peak, nullptr);
         ASSERT_GT(peak->MixCFM(), 1.0f);
         peak->SetMixDB(-9.08e7f);
       }},
      // 1e9 written across two of its values; one report printed it.
      {"the air system's central heating of July 11:00 at 1.8e28 Btu/h",
       "1.819433e+28 at byte 80052, the central heating load of an hour of the air system",
       [](CDesignLoad& results) { results.HLAir().HourlyAir(7, 11)->SetCentHeat(1.8194334e28f); }},
      // The reports named the peak "... 9900" and looked up the outdoor air at that hour.
      {"the central cooling coil's peak at hour 99 of its design day",
       "99 at byte 2394, the hour of the central cooling coil's peak on a design day",
       [](CDesignLoad& results) { results.SSAir().SetCoolCoilHour(99); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::ReportRunFixture run;
    ASSERT_TRUE(run.RunReports(test::EveryReport(true)).produced);
    {
      VTMSystemObj10::CAirSystem system;
      CDesignLoad results;
      ASSERT_TRUE(run.floor.LoadResults(system, results));
      ASSERT_NO_FATAL_FAILURE(c.damage(results));
      ASSERT_TRUE(results.Save(static_cast<int16_t>(run.floor.systemIndex)));
    }
    run.messages.shown.clear();

    const SystemReportRunResult result = run.RunReports(test::EveryReport(true));
    EXPECT_EQ(result.calculated, std::vector<int16_t>{static_cast<int16_t>(run.floor.systemIndex)});
    EXPECT_TRUE(result.produced);
    EXPECT_EQ(test::PrintedValuesNoDesignHolds(), std::vector<std::string>{});
    const std::vector<std::string> shown = run.ShownTexts();
    ASSERT_EQ(shown.size(), 1u) << "the first: " << (shown.empty() ? "" : shown.front());
    const std::string file = VTMDesignLoadObj11::MakeDesFileName(VTMDesignLoadObj11::DesLoadFilePrefix(),
                                                                 static_cast<int16_t>(run.floor.systemIndex));
    for (const std::string& named : {file, std::string(" holds ") + c.shown})
      EXPECT_NE(shown[0].find(named), std::string::npos) << shown[0] << "\nlacks: " << named;
  }
}

}  // namespace
}  // namespace QRD41
