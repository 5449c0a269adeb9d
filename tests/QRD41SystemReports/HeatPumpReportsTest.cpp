// The system design reports of the office floor served by water-source heat
// pumps, one per zone, made through the air system editor's rules; and of
// its VAV system with an empty store room, which the sizing gives its least
// airflow. What the reports show of equipment a system has not got, of the
// outdoor air the units take and of the least airflow, in both unit systems.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <tuple>

#include "QRD41/model/system/SystemForm.h"
#include "QRD41/model/system/SystemZones.h"
#include "QRD41SystemReports/ReportRunFixture.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "psychro/MoistAir.h"
#include "vb/Convert.h"

namespace QRD41 {
namespace {

namespace VDL = VTMDesignLoadObj11;
using VTMSystemObj10::System_Types;

// The reports of a run, read by their titles, fields and table cells.
class ReportReading : protected test::ReportRunFixture {
 protected:
  bool RunAndLoad(const SystemReportChoices& choices) {
    return RunReports(choices).produced && floor.LoadResults(system, results);
  }
  // The floor's system turned into water-source heat pumps in the air system
  // editor, their heating used.
  void MakeHeatPumps() {
    SystemForm form(floor.project.Folder(), ZELKOR_PROG_DIR, floor.project.db);
    EXPECT_TRUE(form.Load(static_cast<int16_t>(floor.systemIndex)));
    form.ChangeSystemType(System_Types::WaterSourceHeatPump);
    SystemFormValues v = form.Values();
    v.heatingUsed = true;
    EXPECT_TRUE(form.Save(v));
  }
  // The system's zones linked again to `spaces`, one space a zone.
  void LinkZones(const std::vector<int16_t>& spaces) {
    EXPECT_EQ(SaveSystemZones(floor.project.Folder(), std::string(ProjectSchema::ProgramCode),
                              static_cast<int16_t>(floor.systemIndex), spaces),
              ZoneLinkResult::Saved);
  }
  const Vrbex11::ReportContent& Report(const std::string& title, std::size_t nth = 0) const {
    for (const Vrbex11::ReportContent& report : Produced().Reports)
      if (report.Title == title && nth-- == 0) return report;
    throw std::runtime_error("no report " + title);
  }
  static std::optional<std::string> Field(const Vrbex11::ReportContent& report, const std::string& label) {
    for (const Vrbex11::Block& block : report.Blocks)
      if (block.Type == Vrbex11::Block::Kind::Field && block.Text == label) return block.Value;
    return std::nullopt;
  }
  // The table whose first column's heading starts with `first` and that has
  // a column whose heading starts with `column`.
  static const Vrbex11::Table& TableWith(const Vrbex11::ReportContent& report, const std::string& first,
                                         const std::string& column) {
    for (const Vrbex11::Block& block : report.Blocks)
      if (block.Type == Vrbex11::Block::Kind::Table && block.Grid.Columns.at(0).Label.starts_with(first) &&
          Column(block.Grid, column))
        return block.Grid;
    throw std::runtime_error("no table of " + column);
  }
  static std::optional<std::size_t> Column(const Vrbex11::Table& table, const std::string& heading) {
    for (std::size_t c = 0; c < table.Columns.size(); ++c)
      if (table.Columns[c].Label.starts_with(heading)) return c;
    return std::nullopt;
  }
  static std::string Cell(const Vrbex11::Table& table, const std::string& row, const std::string& column) {
    for (const auto& cells : table.Rows)
      if (cells.at(0) == row) return cells.at(*Column(table, column));
    throw std::runtime_error("no row " + row);
  }
  static std::vector<std::string> FirstColumn(const Vrbex11::Table& table) {
    std::vector<std::string> rows;
    for (const auto& cells : table.Rows) rows.push_back(cells.at(0));
    return rows;
  }
  static bool Metric() { return gstrUnits != "ENGLISH"; }
  // A number of a report, read with its decimal point whatever the locale.
  static double Number(const std::string& text) {
    const std::optional<double> number = vb::ParseNumber(text);
    if (!number) throw std::runtime_error("no number: " + text);
    return *number;
  }
  static double Litres(double cfm) { return cfm * 0.47194745; }

  VTMSystemObj10::CAirSystem system;
  VDL::CDesignLoad results;
};

class HeatPumpReports : public ::testing::Test, protected ReportReading {
 protected:
  static constexpr int16_t Core = test::OfficeFloorProject::Zones;

  // The floor's system turned into heat pumps in the editor, its zones linked
  // again to its spaces. The core has lost its roof and its infiltration and
  // takes no outdoor air: it needs cooling for its people, lights and
  // equipment, and no heat at the heating design.
  HeatPumpReports() {
    floor.EditSpace(Core - 1, [](VTMSpaceObj10::CSpace& s) {
      for (int16_t i = 1; i <= 4; ++i) s.GetRoof(i)->SetGrossArea(0);
      s.GetInfiltration().SetCoolCFM(0);
      s.GetInfiltration().SetHeatCFM(0);
      s.SetOAReq1Value(0);
      s.SetOAReq2Value(0);
    });
    MakeHeatPumps();
    LinkZones(floor.spaces);
  }
};

// Heat pumps have no central air handler: the psychrometric table has no
// mixed air, coils, supply fan or return path of theirs (the results hold
// zeros there, which read 0 °F or -17.8 °C), at the cooling peak and at the
// heating design. A unit that never heats shows no air through its heating
// coil in the sizing summary.
TEST_F(HeatPumpReports, EquipmentTheUnitsHaveNotGotShowsNoTemperature) {
  SystemReportChoices choices;
  choices.sizingSummary = choices.advanced = choices.psychrometricTable = true;
  choices.psychrometricTime = {true, 7, 15};
  for (const char* units : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(units);
    gstrUnits = units;
    ASSERT_TRUE(RunAndLoad(choices));
    ASSERT_FALSE(results.SSAir().PreheatUsed());
    for (std::size_t design : {0u, 1u}) {  // the cooling peak, then the heating design
      const Vrbex11::Table& path = TableWith(Report("Air System Psychrometrics", design), "Location", "Dry-bulb");
      EXPECT_EQ(FirstColumn(path), (std::vector<std::string>{"Outdoor air", "Zone air"}));
    }

    const Vrbex11::ReportContent& sizing = Report("Air System Sizing Summary");
    const Vrbex11::Table& heating = TableWith(sizing, "Zone name", "Heating coil load");
    ASSERT_EQ(results.TSZone(Core)->TerminalSizing().HeatingCoilTot(), 0.0f) << "the core takes no heat";
    EXPECT_EQ(Cell(heating, "Core", "Entering / leaving dry-bulb"), "-");
    // A unit that heats shows its air warmed: entering below leaving.
    const std::string office = Cell(heating, "North office", "Entering / leaving dry-bulb");
    std::smatch temperatures;
    ASSERT_TRUE(std::regex_match(office, temperatures, std::regex("(-?[0-9.]+) / (-?[0-9.]+)"))) << office;
    EXPECT_LT(Number(temperatures[1].str()), Number(temperatures[2].str())) << office;
  }
}

// Each heat pump takes its own outdoor air. The ventilation summary's design
// airflow is what the sizing gave the units together (the sizing summary's
// ventilation airflows), and each zone's outdoor air fraction is its outdoor
// air over its supply air (168 / 1404.5 = 0.120 for the north office).
// By Standard 62.1 the critical space is the zone of the largest fraction;
// the sum of the space requirements corrects nothing and has none.
TEST_F(HeatPumpReports, TheVentilationSummaryShowsWhatTheSizingGaveTheUnits) {
  SystemReportChoices choices;
  choices.sizingSummary = choices.advanced = choices.ventilationSizing = true;
  for (const int16_t method : {0, 1}) {
    floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& s) { s.GetOutVent().SetSizingMethod(method); });
    for (const char* units : {"ENGLISH", "METRIC"}) {
      SCOPED_TRACE(std::string(units) + (method == 0 ? ", sum of the space requirements" : ", Standard 62.1"));
      gstrUnits = units;
      ASSERT_TRUE(RunAndLoad(choices));
      double units_ = 0;
      for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z) units_ += system.GetZoneSizing(z)->TermCFM();
      ASSERT_GT(units_, 600);
      const Vrbex11::ReportContent& vent = Report("Ventilation Sizing Summary");
      EXPECT_EQ(Field(vent, "Design ventilation airflow rate (used by the sizing)"),
                FormatValue(Metric() ? Litres(units_) : units_, "#######0") + (Metric() ? " L/s" : " CFM"));

      const Vrbex11::Table& zones = TableWith(vent, "Name", "OA fraction (Z)");
      double largest = 0;
      std::string critical;
      for (const auto& row : zones.Rows) {
        const double z = Number(row.at(*Column(zones, "OA fraction (Z)")));
        const double expected = Number(row.at(*Column(zones, "Corrected OA"))) /
                                Number(row.at(*Column(zones, "Supply air at vent. design")));
        EXPECT_NEAR(z, expected, 0.0006) << row.at(0);
        if (z > largest) largest = z, critical = row.at(0);
      }
      EXPECT_NEAR(Number(Cell(zones, "North office", "OA fraction (Z)")), 168 / 1404.5, 0.003);
      EXPECT_EQ(Cell(zones, "Core", "OA fraction (Z)"), "0.000") << "the core takes no outdoor air";
      EXPECT_NEAR(Number(*Field(vent, "Highest zone outdoor air fraction (Z)")), largest, 0.0005);
      if (method == 0) {
        EXPECT_FALSE(Field(vent, "Critical space"));
      } else {
        EXPECT_EQ(Field(vent, "Critical space"), critical);
        EXPECT_NEAR(Number(*Field(vent, "Critical space outdoor air fraction (Z)")), largest, 0.0005);
      }
    }
  }
}

// The hourly air system loads of heat pumps show the air the units supply:
// the zones' airflows of each hour together, not the 0 of a central fan the
// system has not got.
TEST_F(HeatPumpReports, TheHourlySupplyAirIsTheUnitsAirflow) {
  SystemReportChoices choices;
  choices.advanced = choices.hourlySystemLoads = true;
  choices.hourlySystemFirstMonth = choices.hourlySystemLastMonth = 7;
  for (const char* units : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(units);
    gstrUnits = units;
    ASSERT_TRUE(RunAndLoad(choices));
    const Vrbex11::Table& hours = TableWith(Report("Hourly Air System Loads"), "Hour", "Supply air");
    ASSERT_EQ(hours.Rows.size(), 24u);
    double busiest = 0;
    for (int16_t h = 0; h <= 23; ++h) {
      double units_ = 0;
      for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z)
        units_ += results.HLZone(z)->HLZoneClg(7, h)->SupplyCFM();
      busiest = std::max(busiest, units_);
      EXPECT_EQ(hours.Rows[static_cast<std::size_t>(h)].at(*Column(hours, "Supply air")),
                FormatValue(Metric() ? Litres(units_) : units_, "#######0"))
          << "hour " << h;
    }
    EXPECT_GT(busiest, 5000) << "the units run in the occupied hours";
  }
}

// The VAV system's empty store room gets the least airflow, 1 CFM: the
// warning, the sizing summary and the ventilation summary show it as the
// same value, 0.47 L/s in metric units (1 CFM = 0.47194745 L/s).
class LeastAirflow : public ::testing::Test, protected ReportReading {
 protected:
  LeastAirflow() {
    const int16_t store = floor.AddEmptySpace("Store room");
    floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& s) { s.GetZoneData(Store)->SetSpaceID(1, store); });
  }
  static constexpr int16_t Store = test::OfficeFloorProject::Zones;

  // The run calculates once: each unit system runs on a project of its own.
  void Expect(const char* units, const char* warning, const char* sizing, const char* ventilation) {
    gstrUnits = units;
    SystemReportChoices choices;
    choices.sizingSummary = choices.advanced = choices.ventilationSizing = true;
    ASSERT_TRUE(RunAndLoad(choices));
    ASSERT_EQ(system.GetZoneSizing(Store)->MaxCFM(), 1.0f);
    const std::vector<std::string> warnings = WarningTexts();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(warning), std::string::npos) << warnings[0];
    EXPECT_EQ(Cell(TableWith(Report("Air System Sizing Summary"), "Zone name", "Design airflow"), "Store room",
                   "Design airflow"),
              sizing);
    EXPECT_EQ(
        Cell(TableWith(Report("Ventilation Sizing Summary"), "Name", "Max supply air"), "Store room", "Max supply air"),
        ventilation);
  }
};

TEST_F(LeastAirflow, InInchPoundUnits) { Expect("ENGLISH", "the least airflow, 1 CFM.", "1", "1.0"); }
TEST_F(LeastAirflow, InMetricUnitsWithTheDecimalsThatShowIt) {
  Expect("METRIC", "the least airflow, 0.47 L/s.", "0.47", "0.47");
}

// An empty room (no loads, no outdoor air, the least airflow) in the core's
// zone, served by heat pumps or by the VAV system, in both unit systems.
class EmptyRoomReports : public ::testing::TestWithParam<std::tuple<bool, const char*>>, protected ReportReading {
 protected:
  static constexpr int16_t Room = test::OfficeFloorProject::Zones;
  static bool HeatPumps() { return std::get<0>(GetParam()); }

  EmptyRoomReports() {
    std::vector<int16_t> spaces = floor.spaces;
    spaces.back() = floor.AddEmptySpace("Leer");
    if (HeatPumps()) MakeHeatPumps();
    LinkZones(spaces);
    gstrUnits = std::get<1>(GetParam());
    SystemReportChoices choices;
    choices.sizingSummary = choices.zoneLoadSummary = choices.advanced = choices.hourlyZoneLoads = true;
    choices.hourlySystemLoads = true;
    choices.zoneLoadSummaryTime = {true, 7, 15};
    choices.hourlySystemFirstMonth = choices.hourlySystemLastMonth = 7;
    choices.hourlyZoneFirstMonth = choices.hourlyZoneLastMonth = 7;
    EXPECT_TRUE(RunAndLoad(choices));
  }
  // The room is alone on the last page of the zone reports.
  const Vrbex11::ReportContent& RoomReport(const std::string& title) const { return Report(title, 2); }
  const Vrbex11::Table& RoomHours() const { return TableWith(RoomReport("Hourly Zone Loads"), "Hour", "Zone RH"); }
};

// The room has no cooling peak: its time of peak and its cooling design are
// "-", with no outdoor air condition for a design hour it has not got; nor
// has the coil of a heat pump that never cools the room (it only takes back
// the heat of the unit's fan, the room at the unit's supply temperature all
// day), which shows no air through it.
TEST_P(EmptyRoomReports, ShowNoCoolingPeak) {
  ASSERT_EQ(results.TSZone(Room)->TerminalSizing().CoolingMonth(), 0);
  EXPECT_EQ(Cell(TableWith(Report("Air System Sizing Summary"), "Zone name", "Time of peak"), "Leer", "Time of peak"),
            "-");
  if (HeatPumps()) {
    const Vrbex11::Table& coils = TableWith(Report("Air System Sizing Summary"), "Zone name", "Total coil load");
    const VDL::CCTerminalSizing& t = results.TSZone(Room)->TerminalSizing();
    EXPECT_EQ(t.CoolingCoilMonth(), 0) << "the stored results, which the equipment tags read too";
    EXPECT_EQ(Cell(coils, "Leer", "Time of peak"), "-")
        << t.CoolingCoilTot() << " MBH at " << t.CoolingCoilMonth() << "/" << t.CoolingCoilHour() << ", entering "
        << t.CoolingCoilEntDB() << " leaving " << t.CoolingCoilLvgDB();
    EXPECT_EQ(Cell(coils, "Leer", "Entering dry-bulb"), "-");
    EXPECT_EQ(Cell(coils, "Leer", "Leaving dry-bulb"), "-");
    EXPECT_EQ(Number(Cell(coils, "Leer", "Total coil load")), 0);
    EXPECT_NE(Cell(coils, "North office", "Time of peak"), "-");
  }
  const Vrbex11::ReportContent& summary = RoomReport("Zone Design Load Summary");
  EXPECT_EQ(Field(summary, "Cooling design"), "-");
  EXPECT_EQ(Field(summary, "Cooling outdoor air"), "-");
  EXPECT_TRUE(std::regex_match(*Field(Report("Zone Design Load Summary"), "Cooling design"),
                               std::regex(Text(3785) + " [0-9]{4}")))
      << "the north office peaks in July";
}

// The room is not saturated in any hour: it has the humidity of the air it
// is given, the VAV system's supply air, and a heat pump that serves it
// removes no moisture: 1 CFM (0.47 L/s) of air from a room at its supply's
// humidity carries none.
TEST_P(EmptyRoomReports, ShowTheRoomDryAndItsUnitRemovingNoMoisture) {
  const Vrbex11::Table& hours = RoomHours();
  ASSERT_EQ(hours.Rows.size(), 24u);
  const double watts = Metric() ? 1 : 3.412142;  // Btu/h per W
  const double p = psychro::PressureFromAltitude(results.Weather().Altitude());
  for (std::size_t h = 0; h < 24; ++h) {
    SCOPED_TRACE(testing::Message() << "hour " << h);
    const auto cell = [&](const char* column) { return hours.Rows[h].at(*Column(hours, column)); };
    const std::string rh = cell("Zone RH");
    if (rh != "-") {
      EXPECT_LT(Number(rh), 100);
    }
    const VDL::CCSysPsychro& air = *results.SPAir().SPAirClg(7, static_cast<int16_t>(h));
    const VDL::CCHourlyZone& room = *results.HLZone(Room)->HLZoneClg(7, static_cast<int16_t>(h));
    if (!HeatPumps() && air.ColdDuctCFM() > 0 && room.SupplyCFM() > 0) {
      EXPECT_NEAR(Number(rh),
                  psychro::RelativeHumidity(psychro::VaporPressureFromW(p, air.ColdDuctSH()),
                                            psychro::SaturationPressure(room.DB())),
                  0.51);
    }
    if (HeatPumps() && cell("Terminal cooling total") != "-") {
      EXPECT_LE(Number(cell("Terminal cooling total")) - Number(cell("Terminal cooling sensible")), 0.3 * watts);
    }
  }
}

// A VAV system has no terminal cooling and no zone heating units: its hourly
// tables show "-" there, not a column of zeros; the heat pumps have no
// central cooling coil.
TEST_P(EmptyRoomReports, ShowNoLoadOfEquipmentTheSystemHasNot) {
  const Vrbex11::Table& zone = RoomHours();
  const Vrbex11::Table& system = TableWith(Report("Hourly Air System Loads"), "Hour", "Terminal cooling");
  for (std::size_t h = 0; h < 24; ++h) {
    SCOPED_TRACE(testing::Message() << "hour " << h);
    const auto zoneCell = [&](const char* column) { return zone.Rows[h].at(*Column(zone, column)); };
    const auto systemCell = [&](const char* column) { return system.Rows[h].at(*Column(system, column)); };
    EXPECT_EQ(zoneCell("Zone heating unit"), "-");
    EXPECT_NE(zoneCell("Terminal heating"), "-");
    for (const char* column : {"Terminal cooling sensible", "Terminal cooling total"})
      EXPECT_EQ(zoneCell(column) == "-", !HeatPumps()) << column;
    EXPECT_EQ(systemCell("Terminal cooling") == "-", !HeatPumps());
    for (const char* column : {"Cooling coil sensible", "Cooling coil total"})
      EXPECT_EQ(systemCell(column) == "-", HeatPumps()) << column;
  }
}

// Fault mended: the hourly zone loads showed an hour's outdoor temperature
// 0.1 K off the hourly air system loads (30.4 against 30.5 °C): it rounded
// the °F value to a tenth before the report converted it. Each temperature
// is rounded once, in the unit shown: the two reports agree hour by hour,
// and a zone's temperature is its stored one to a tenth.
TEST_P(EmptyRoomReports, ShowEachTemperatureRoundedOnceInTheUnitShown) {
  const Vrbex11::Table& zone = TableWith(Report("Hourly Zone Loads"), "Hour", "Zone RH");
  const Vrbex11::Table& system = TableWith(Report("Hourly Air System Loads"), "Hour", "Outdoor");
  ASSERT_EQ(zone.Rows.size(), 24u);
  ASSERT_EQ(system.Rows.size(), 24u);
  const auto shown = [](double fahrenheit) {
    return FormatValue(Metric() ? (fahrenheit - 32) / 1.8 : fahrenheit, "##0.0");
  };
  for (std::size_t h = 0; h < 24; ++h) {
    SCOPED_TRACE(testing::Message() << "hour " << h);
    const auto hour = static_cast<int16_t>(h);
    EXPECT_EQ(zone.Rows[h].at(*Column(zone, "Outdoor")), system.Rows[h].at(*Column(system, "Outdoor")));
    EXPECT_EQ(zone.Rows[h].at(*Column(zone, "Outdoor")), shown(results.Weather().DB(7, hour)));
    EXPECT_EQ(zone.Rows[h].at(*Column(zone, "Zone temperature")), shown(results.HLZone(1)->HLZoneClg(7, hour)->DB()));
  }
}

INSTANTIATE_TEST_SUITE_P(HeatPumpsAndVAV, EmptyRoomReports,
                         ::testing::Combine(::testing::Bool(), ::testing::Values("ENGLISH", "METRIC")));

}  // namespace
}  // namespace QRD41
