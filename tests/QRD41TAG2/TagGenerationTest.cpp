// The tags of a sized project, read back against the stored sizing results
// they were made from.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "QRD41TAG2/SizedProject.h"
#include "QRD41TAG2/TagValues.h"
#include "VTMDesignLoadObj11/run/CDLCommonData.h"
#include "dao/DBEngine.h"
#include "support/DamagedClocks.h"
#include "support/ErrorLog.h"
#include "support/TextFile.h"
#include "vb/Convert.h"

namespace QRD41TAG2::test {
namespace {

std::map<std::string, std::string> FieldsOf(const EquipmentTag& tag) {
  std::map<std::string, std::string> fields;
  for (const TagField& f : tag.Fields) fields[f.Name] = f.Value;
  return fields;
}

class TagGeneration : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { project = new SizedProject; }
  static void TearDownTestSuite() { delete project; }

  bool Generate(const std::vector<udtSelections>& selections) {
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(project->floor.project.IndexDatabase());
    return GenerateSystemTags(project->Project(), db, selections, tags, {&OnError, "QRD41TAG2", "CTAGDataLink"});
  }
  const EquipmentTag& Tag(const std::string& name) const {
    for (const EquipmentTag& tag : tags)
      if (tag.Name == name) return tag;
    throw std::runtime_error("no tag " + name);
  }

  static SizedProject* project;
  vb::ErrorEvent OnError;
  zelkor::test::ErrorLog errors{OnError};
  std::vector<EquipmentTag> tags;
};
SizedProject* TagGeneration::project = nullptr;

TEST_F(TagGeneration, OneTagPerUnitWithTheSizingResults) {
  ASSERT_TRUE(Generate({{"AHU-1 Office floor", static_cast<int16_t>(project->vavIndex), 1},
                        {"FC Wing", static_cast<int16_t>(project->fanCoilIndex), 1}}));
  EXPECT_TRUE(errors.empty());

  std::vector<std::string> names;
  for (const EquipmentTag& tag : tags) names.push_back(tag.Name);
  const std::vector<std::string> expected{"AHU-1 Office floor",
                                          "AHU-1 Office floor-North",
                                          "AHU-1 Office floor-North-FCU",
                                          "AHU-1 Office floor-East",
                                          "AHU-1 Office floor-South",
                                          "AHU-1 Office floor-West",
                                          "AHU-1 Office floor-Core",
                                          "FC Wing-North",
                                          "FC Wing-East",
                                          "FC Wing-South",
                                          "FC Wing-West",
                                          "FC Wing-Core",
                                          "FC Wing-Common Vent. Unit"};
  EXPECT_EQ(names, expected);
  for (const EquipmentTag& tag : tags)
    for (std::size_t n = 0; n < tag.Fields.size(); ++n) EXPECT_EQ(tag.Fields[n].Number, n + 1) << tag.Name;

  SizedProject::Stored vav = project->Read(project->vavIndex);
  const auto& ss = vav.results->SSAir();
  const auto ahu = FieldsOf(Tag("AHU-1 Office floor"));
  EXPECT_EQ(Tag("AHU-1 Office floor").TypeCode, 4);  // a chilled-water air handler
  EXPECT_EQ(ahu.at("Company_Name"), "Kestrel Mechanical");
  EXPECT_EQ(ahu.at("Altitude"), TagNumber(project->floor.weather.DesElevation()));
  EXPECT_EQ(ahu.at("City_Name"), vb::Trim(project->floor.weather.DesCityName()));
  EXPECT_EQ(ahu.at("Clg_Coil_Type"), "4");  // chilled water
  EXPECT_EQ(ahu.at("Clg_Coil_Total_Capacity"), TagNumber(ss.CoolCoilTot()));
  EXPECT_EQ(ahu.at("Clg_Coil_Airflow"), TagNumber(ss.CoolCoilCFM()));
  EXPECT_EQ(ahu.at("Clg_Coil_OADB"),
            TagNumber(project->floor.weather.DesDB(ss.CoolCoilMonth(), static_cast<int16_t>(ss.CoolCoilHour() + 1))));
  EXPECT_EQ(ahu.at("Htg_Coil_Type"), "0");  // heated by its preheat coil and the boxes
  EXPECT_EQ(ahu.at("PreHtg_Coil_Capacity"), TagNumber(ss.PreheatTot()));
  EXPECT_EQ(ahu.at("PreHtg_Coil_OADB"), TagNumber(project->floor.weather.WinterDB()));  // a heating design peak
  EXPECT_EQ(ahu.at("Supply_Fan_Airflow"), TagNumber(vav.system->GetAirSizing().SupplyFan1CFM()));
  EXPECT_EQ(ahu.at("Supply_Fan_Control"), "1");  // VAV
  // The coil's ventilation air at its peak is no wetter than saturated: its wet-bulb is at most its dry-bulb.
  EXPECT_LE(vb::Val(ahu.at("Clg_Coil_Vent_WB")), vb::Val(ahu.at("Clg_Coil_Vent_DB")));

  // A series box heats all it moves: the reheat coil's rise is its capacity over Max × K.
  const auto box = FieldsOf(Tag("AHU-1 Office floor-South"));
  EXPECT_EQ(Tag("AHU-1 Office floor-South").TypeCode, 104);
  const auto& south = *vav.system->GetZoneSizing(3);
  EXPECT_EQ(box.at("Terminal_Airflow_Max"), TagNumber(south.MaxCFM()));
  EXPECT_EQ(box.at("Terminal_Airflow_Min"), TagNumber(south.MinCFM()));
  EXPECT_EQ(box.at("Terminal_Htg_Capacity"), TagNumber(south.ReheatCapacity()));
  const double k = vav.results->Weather().RhoCpK();
  EXPECT_NEAR(vb::Val(box.at("Terminal_Htg_LDB")) - vb::Val(box.at("Terminal_Htg_EDB")),
              south.ReheatCapacity() * 1000.0 / (south.MaxCFM() * k), 1e-3);
  // The fan's heat (0.5 in. × Max × 0.0001173 / 0.5 kW) lifts the mix of primary and plenum air.
  const auto& heating = vav.results->SPAir().SPAirHtg();
  const double mix =
      ((south.MaxCFM() - south.MinCFM()) * heating.PlenumDB() + heating.ColdDuctDB() * south.MinCFM()) / south.MaxCFM();
  const double fanKW = 0.5 * south.TermCFM() * 0.0001173 / 0.5;
  EXPECT_NEAR(vb::Val(box.at("Terminal_Htg_EDB")), mix + fanKW * 3412.0 / (south.MaxCFM() * k), 1e-3);

  const auto heater = FieldsOf(Tag("AHU-1 Office floor-North-FCU"));
  EXPECT_EQ(heater.at("Terminal_Htg_Capacity"), TagNumber(vav.system->GetZoneSizing(1)->SpaceHeatCapacity()));
  EXPECT_EQ(heater.at("Terminal_Htg_LDB"), "110");

  SizedProject::Stored fc = project->Read(project->fanCoilIndex);
  const auto unit = FieldsOf(Tag("FC Wing-East"));
  EXPECT_EQ(Tag("FC Wing-East").TypeCode, 8);  // four-pipe fan coil
  const auto& east = fc.results->TSZone(2)->TerminalSizing();
  EXPECT_EQ(unit.at("Terminal_Clg_Total_Capacity"), TagNumber(east.CoolingCoilTot()));
  EXPECT_EQ(unit.at("Terminal_Clg_Sens_Capacity"), TagNumber(east.CoolingCoilSens()));
  EXPECT_EQ(unit.at("Terminal_Htg_Type"), "8");  // hot water
  EXPECT_EQ(unit.at("Terminal_Htg_Capacity"), TagNumber(east.HeatingCoilTot()));
  EXPECT_EQ(unit.at("Terminal_Clg_Airflow"), TagNumber(fc.system->GetZoneSizing(2)->MaxCFM()));

  // The common ventilation unit: a chilled-water precool coil makes it an air handler of outdoor air.
  const auto& fcSummary = fc.results->SSAir();
  const auto vent = FieldsOf(Tag("FC Wing-Common Vent. Unit"));
  EXPECT_EQ(Tag("FC Wing-Common Vent. Unit").TypeCode, 4);
  EXPECT_EQ(vent.at("Clg_Coil_Type"), "4");
  EXPECT_EQ(vent.at("Clg_Coil_Total_Capacity"), TagNumber(fcSummary.PrecoolTot()));
  EXPECT_EQ(vent.at("Htg_Coil_Capacity"), TagNumber(fcSummary.PreheatTot()));
  EXPECT_EQ(vent.at("Supply_Fan_Airflow"), TagNumber(fcSummary.DesignVentCFM()));
}

// A fan coil that cools most at the heating design (a unit its ventilation
// air warms past its set point) is tagged with the states of the heating
// design: its room's, the ventilation air's and the winter design dry-bulb.
TEST_F(TagGeneration, AUnitCoolingMostAtTheHeatingDesignHasItsStates) {
  constexpr int16_t East = 2;
  SizedProject::Stored fc = project->Read(project->fanCoilIndex);
  VDL::CCTerminalSizing& east = fc.results->TSZone(East)->TerminalSizing();
  const int16_t month = east.CoolingCoilMonth(), hour = east.CoolingCoilHour();
  ASSERT_GT(east.CoolingCoilTot(), 0);
  east.SetCoolingCoilMonth(0);
  east.SetCoolingCoilHour(0);
  ASSERT_TRUE(fc.results->Save(static_cast<int16_t>(project->fanCoilIndex)));
  const bool generated = Generate({{"FC Wing", static_cast<int16_t>(project->fanCoilIndex), 1}});
  east.SetCoolingCoilMonth(month);
  east.SetCoolingCoilHour(hour);
  ASSERT_TRUE(fc.results->Save(static_cast<int16_t>(project->fanCoilIndex)));

  ASSERT_TRUE(generated);
  EXPECT_TRUE(errors.empty());
  const auto unit = FieldsOf(Tag("FC Wing-East"));
  const VDL::CCHourlyZone& room = fc.results->HLZone(East)->HLZoneHtg();
  const VDL::CCSysPsychro& heating = fc.results->SPAir().SPAirHtg();
  EXPECT_EQ(unit.at("Terminal_Clg_Room_DB"), TagNumber(room.DB()));
  EXPECT_EQ(unit.at("Terminal_Clg_OADB"), TagNumber(project->floor.weather.WinterDB()));
  EXPECT_EQ(unit.at("Terminal_Clg_Vent_EDB"), TagNumber(heating.ColdDuctDB()));  // from the common ventilation unit
}

TEST_F(TagGeneration, NothingChosenMakesNothing) {
  EXPECT_TRUE(Generate({{"AHU-1 Office floor", static_cast<int16_t>(project->vavIndex), 0}}));
  EXPECT_TRUE(tags.empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(TagGeneration, ASystemThatCannotBeReadStopsTheRunKeepingEarlierTags) {
  EXPECT_FALSE(Generate({{"AHU-1 Office floor", static_cast<int16_t>(project->vavIndex), 1}, {"Gone", 40, 1}}));
  EXPECT_EQ(tags.size(), 7u);
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.last().error.Description, "Unable to read air system data.  System:  [Gone]");
  EXPECT_EQ(errors.last().procedure, "GenerateSystemTags");
}

// A value written over bytes `offset` on of a file, as damage leaves it.
template <class T>
void WriteAt(const std::filesystem::path& file, std::streamoff offset, T value) {
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  out.seekp(offset);
  out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

// Fault mended: the export read a design weather whose clock the design days
// cannot run on without a word, and a weather it could not read as "Unable
// to read weather data." alone. The weather's one check names the value and
// where it is corrected; no tag is made. The project's file is put back after.
TEST_F(TagGeneration, ADamagedClockOrPressureStopsTheExportNamingIt) {
  // Offsets of the design parameters in the design weather file.
  constexpr std::streamoff kPressure = 80, kMeridian = 92, kSaving = 96, kFirstMonth = 100, kFirstDay = 102,
                           kLastMonth = 106, kLastDay = 108;
  const std::filesystem::path file = project->floor.project.File(ProjectSchema::DesignWeatherFileSuffix);
  const std::string sound = zelkor::test::ReadText(file);
  std::vector<std::pair<std::function<void()>, std::string>> damages;
  for (const zelkor::test::StoredClock& clock : zelkor::test::DamagedClocks())
    damages.emplace_back(
        [&file, clock] {
          WriteAt(file, kMeridian, clock.meridian);
          WriteAt<int16_t>(file, kSaving, -1);
          WriteAt(file, kFirstMonth, clock.firstMonth);
          WriteAt(file, kFirstDay, clock.firstDay);
          WriteAt(file, kLastMonth, clock.lastMonth);
          WriteAt(file, kLastDay, clock.lastDay);
        },
        clock.named);
  damages.emplace_back([&file] { WriteAt(file, kPressure, 12.0f); },
                       "barometric pressure is 12 psia, where its elevation of 673 ft has 14.342 psia");
  for (const auto& [damage, named] : damages) {
    SCOPED_TRACE(named);
    damage();
    tags.clear();
    errors.entries.clear();
    EXPECT_FALSE(Generate({{"AHU-1 Office floor", static_cast<int16_t>(project->vavIndex), 1}}));
    zelkor::test::WriteText(file, sound);
    EXPECT_TRUE(tags.empty());
    ASSERT_EQ(errors.entries.size(), 1u);
    for (const std::string& part : {std::string("Unable to read weather data."), named, std::string("QRD41WTD.DAT")})
      EXPECT_NE(errors.last().error.Description.find(part), std::string::npos)
          << errors.last().error.Description << "\nlacks: " << part;
  }
}

TEST(SetupCommonDataTest, ProjectFilesAndTheShippedErrorTexts) {
  VTMDesignLoadObj11::CDLCommonData common;
  SetupCommonData({"/work/P1", "QRD41", "/opt/zelkor", "x"}, common);
  EXPECT_EQ(common.DesLoadFilePrefix(), "QRD41D");
  EXPECT_EQ(common.IndexDBName(), "/work/P1/QRD41INX.MDB");
  EXPECT_EQ(common.DesWthFileName(), "/work/P1/QRD41WTD.DAT");
  EXPECT_EQ(common.ErrorDBName(), "/opt/zelkor/RPTERR42.MDB");
  EXPECT_EQ(common.WorkPath(), "/work/P1/");
  EXPECT_EQ(common.RTSDatabase(), "");  // only stored results are read
}

}  // namespace
}  // namespace QRD41TAG2::test
