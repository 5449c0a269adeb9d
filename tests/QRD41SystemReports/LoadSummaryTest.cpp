// The air system and zone design load summaries of the office floor at one
// design hour: what the zones take is what the system's zones total, the
// pages hold two zones each, and the coil rows follow the system's coils.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "QRD41SystemReports/ReportRunFixture.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"

namespace QRD41 {
namespace {

class LoadSummary : public ::testing::Test, protected test::ReportRunFixture {
 protected:
  // Both summaries in July at 15:00.
  SystemReportRunResult Run() {
    SystemReportChoices choices;
    choices.loadSummary = choices.zoneLoadSummary = true;
    choices.loadSummaryTime = choices.zoneLoadSummaryTime = {false, 7, 15};
    return RunReports(choices);
  }
  // The cell of a row (by its first cell) and column (by its heading's start)
  // in the tables of a produced report, one value per table that has the row.
  std::vector<std::string> Cells(std::size_t report, const std::string& row, const std::string& column) const {
    std::vector<std::string> cells;
    for (const Vrbex11::Block& block : Produced().Reports.at(report).Blocks) {
      if (block.Type != Vrbex11::Block::Kind::Table) continue;
      const Vrbex11::Table& t = block.Grid;
      for (std::size_t c = 0; c < t.Columns.size(); ++c)
        if (t.Columns[c].Label.starts_with(column))
          for (const auto& cellsOfRow : t.Rows)
            if (cellsOfRow.at(0) == row) cells.push_back(cellsOfRow.at(c));
    }
    return cells;
  }
  std::string Field(std::size_t report, const std::string& label) const {
    for (const Vrbex11::Block& block : Produced().Reports.at(report).Blocks)
      if (block.Type == Vrbex11::Block::Kind::Field && block.Text == label) return block.Value;
    throw std::runtime_error("no field " + label);
  }
  // Every temperature of the two summaries' headings to a tenth of a degree
  // with its degree sign: the outdoor air's dry-bulb and wet-bulb, the zone's
  // set points.
  void ExpectTemperatures(const std::string& sign) const {
    const std::string t = "-?[0-9]+\\.[0-9] " + sign;
    for (const char* label : {"Cooling outdoor air", "Heating outdoor air"}) {
      for (std::size_t report : {0u, 1u})
        EXPECT_TRUE(std::regex_match(Field(report, label), std::regex(Text(3799) + " " + t + " / " + t)))
            << Field(report, label);
    }
    EXPECT_TRUE(std::regex_match(Field(1, "Cooling set point"), std::regex(Text(3806) + " " + t)))
        << Field(1, "Cooling set point");
    EXPECT_TRUE(std::regex_match(Field(1, "Heating set point"), std::regex(Text(5694) + " " + t)))
        << Field(1, "Heating set point");
  }
};

TEST_F(LoadSummary, TheZonesTotalTheSystemsZoneLoads) {
  const SystemReportRunResult run = Run();
  const std::string t = "Air Systems Reports";
  ASSERT_EQ(run.tags, (std::vector<std::string>{t + "1", t + "2 1", t + "2 3", t + "2 5"}));
  EXPECT_TRUE(ShownTexts().empty()) << ShownTexts().front();

  const std::vector<std::string> system = Cells(0, "Total zone loads", "Cooling sensible");
  ASSERT_EQ(system.size(), 1u);
  double zones = 0;
  int zoneCount = 0;
  for (std::size_t page = 1; page <= 3; ++page)
    for (const std::string& cell : Cells(page, "Total zone loads", "Cooling sensible")) {
      zones += std::stod(cell);
      ++zoneCount;
    }
  EXPECT_EQ(zoneCount, 5);
  EXPECT_GT(zones, 0);
  EXPECT_NEAR(zones, std::stod(system[0]), 5.0);  // each zone rounded to 1 BTU/hr
  EXPECT_EQ(Field(0, "Cooling design").substr(Field(0, "Cooling design").size() - 5), " 1500");
  ExpectTemperatures("°F");
}

TEST_F(LoadSummary, CoilRowsFollowTheSystemsCoils) {
  ASSERT_TRUE(Run().produced);
  VTMSystemObj10::CAirSystem system;
  VTMDesignLoadObj11::CDesignLoad results;
  ASSERT_TRUE(floor.LoadResults(system, results));
  EXPECT_EQ(Cells(0, "Central cooling coil", "Cooling sensible").size(), results.SSAir().CoolCoilUsed() ? 1u : 0u);
  EXPECT_EQ(Cells(0, "Central heating coil", "Cooling sensible").size(), results.SSAir().HeatCoilUsed() ? 1u : 0u);
  EXPECT_EQ(Cells(0, "Preheat coil", "Cooling sensible").size(), results.SSAir().PreheatUsed() ? 1u : 0u);
}

// Every heat the total system load counts has its row: the zone loads, the
// zone conditioning, the plenum, ventilation and fan rows, the return fan of
// the VAV template and a supply duct that picks up 5 % of the load add up to
// "Total system loads", in the cooling column and in the heating column.
TEST_F(LoadSummary, TheSystemRowsAddUpToTheTotal) {
  floor.EditAirSystem([](VTMSystemObj10::CAirSystem& system) { system.GetSupplyDuct().SetHeatGain(5); });
  ASSERT_TRUE(Run().produced);
  const std::vector<std::string> parts = {"Total zone loads", "Zone conditioning",    "Plenum wall load",
                                          "Plenum roof load", "Plenum lighting load", "Ventilation load",
                                          "Supply fan load",  "Return fan load",      "Supply duct heat gain"};
  for (const char* column : {"Cooling sensible", "Heating sensible"}) {
    SCOPED_TRACE(column);
    double sum = 0;
    for (const std::string& part : parts) {
      const std::vector<std::string> cell = Cells(0, part, column);
      ASSERT_EQ(cell.size(), 1u) << part;
      sum += cell[0] == "-" ? 0 : std::stod(cell[0]);
    }
    const std::vector<std::string> total = Cells(0, "Total system loads", column);
    ASSERT_EQ(total.size(), 1u);
    EXPECT_NEAR(sum, std::stod(total[0]), parts.size() * 0.5) << "each row rounded to 1 BTU/hr";
    EXPECT_GT(std::fabs(std::stod(Cells(0, "Return fan load", column)[0])), 0) << "the template's return fan runs";
  }
  EXPECT_GT(std::stod(Cells(0, "Supply duct heat gain", "Cooling sensible")[0]), 0);
  EXPECT_EQ(Cells(0, "Supply duct heat gain", "Cooling details"), std::vector<std::string>{"5 %"});
  EXPECT_TRUE(Cells(0, "Second supply fan load", "Cooling sensible").empty()) << "the VAV template has none";
}

// Water-source heat pumps take the zones' moisture with their own air: the
// latent column's zone loads, what the heat pumps' air leaves of them (the
// zone conditioning row, below zero when they leave some to raise the zones'
// humidity) and the ventilation air add up to the total system load, and
// that is what the heat pumps' coils remove, in both unit systems: in July
// at 15:00, and at 3:00 with the heat pumps off, where each zone settles at
// the humidity at which its infiltration carries off its moisture and every
// row is 0.
TEST_F(LoadSummary, AHeatPumpSystemsLatentColumnAddsUp) {
  floor.EditAirSystem([](VTMSystemObj10::CAirSystem& system) {
    system.GetAirSystem().SetSystemType(VTMSystemObj10::System_Types::WaterSourceHeatPump);
    system.GetHeatSys().SetUsed(true);
    system.GetHeatSys().SetSource(VTMSystemObj10::HeatCoolSource_Types::ST_WATERSOURCE_HEAT_PUMP);
    for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z) {
      system.GetZoneData(z)->SetTermType(VTMSystemObj10::SupplyTerminal_Types::FanCoil);
      system.GetZoneData(z)->SetReheatCoil(false);
    }
  });
  for (const char* units : {"ENGLISH", "METRIC"}) {
    gstrUnits = units;
    for (int16_t hour : {15, 3}) {
      SCOPED_TRACE(testing::Message() << units << ", July " << hour << ":00");
      SystemReportChoices choices;
      choices.loadSummary = true;
      choices.loadSummaryTime = {false, 7, hour};
      ASSERT_TRUE(RunReports(choices).produced);
      const auto latent = [&](const std::string& row) {
        const std::vector<std::string> cell = Cells(0, row, "Cooling latent");
        EXPECT_EQ(cell.size(), 1u) << row;
        return cell.empty() || cell[0] == "-" ? 0.0 : std::stod(cell[0]);
      };
      const double zones = latent("Total zone loads"), total = latent("Total system loads");
      if (hour == 15) {
        EXPECT_GT(zones, 0);
      }
      EXPECT_NEAR(zones + latent("Zone conditioning") + latent("Ventilation load"), total, 1.5)
          << "each row rounded to 1";
      EXPECT_NEAR(latent("Terminal unit cooling"), total, 0.002 * zones + 1);
      EXPECT_NEAR(latent("Total conditioning"), total, 0.002 * zones + 1);
      if (hour == 3) {
        EXPECT_NEAR(zones, 0, 1) << "no air takes up the zones' moisture: their infiltration carries it off";
        EXPECT_NEAR(latent("Zone conditioning"), 0, 1) << "the idle heat pumps take none";
      }
    }
  }
}

// The plenum rows show the shares of the heat the loads sent to the plenum.
// Fan coils whose record keeps a plenum with its shares (as an older
// project's conversion leaves it) draw no air through it: the loads leave
// its share in the zones, where the units' coils take it, and the rows showed
// the record's 10, 30 and 20 % beside loads of 0. They show none, in both unit
// systems; the VAV template's plenum keeps its own.
TEST_F(LoadSummary, ThePlenumRowsShowTheSharesTheLoadsTook) {
  const auto plenumShares = [](VTMSystemObj10::CAirSystem& system) {
    system.GetRetPlenum().SetUsed(true);
    system.GetRetPlenum().SetWallGain(10);
    system.GetRetPlenum().SetRoofGain(30);
    system.GetRetPlenum().SetLightGain(20);
  };
  const struct {
    bool fanCoils;
    std::vector<std::string> shares;  // wall, roof, lighting
  } cases[] = {{false, {"10 %", "30 %", "20 %"}}, {true, {"0 %", "0 %", "0 %"}}};
  for (const auto& c : cases) {
    floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& system) {
      plenumShares(system);
      if (!c.fanCoils) return;
      system.GetAirSystem().SetSystemType(VTMSystemObj10::System_Types::FourPipeFanCoil);
      for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z) {
        system.GetZoneData(z)->SetTermType(VTMSystemObj10::SupplyTerminal_Types::FanCoil);
        system.GetZoneData(z)->SetReheatCoil(false);
      }
    });
    for (const char* units : {"ENGLISH", "METRIC"}) {
      SCOPED_TRACE(testing::Message() << (c.fanCoils ? "fan coils, " : "VAV, ") << units);
      gstrUnits = units;
      ASSERT_TRUE(Run().produced);
      const char* rows[] = {"Plenum wall load", "Plenum roof load", "Plenum lighting load"};
      for (std::size_t r = 0; r < 3; ++r) {
        EXPECT_EQ(Cells(0, rows[r], "Cooling details"), std::vector<std::string>{c.shares[r]}) << rows[r];
        const std::vector<std::string> load = Cells(0, rows[r], "Cooling sensible");
        ASSERT_EQ(load.size(), 1u) << rows[r];
        if (c.fanCoils) {
          EXPECT_EQ(load[0], "0") << rows[r];
        }
      }
      if (!c.fanCoils) {
        EXPECT_GT(std::stod(Cells(0, "Plenum roof load", "Cooling sensible")[0]), 0);
      }
    }
  }
}

// A cell without a value shows "-" on every row, the terminal reheat coils'
// too, and a share keeps a blank before its percent sign in both unit
// systems, as every other unit does.
TEST_F(LoadSummary, EveryCellShowsAValueOrADashAndPercentsTheirSign) {
  for (const char* units : {"ENGLISH", "METRIC"}) {
    SCOPED_TRACE(units);
    gstrUnits = units;
    ASSERT_TRUE(Run().produced);
    ASSERT_EQ(Cells(0, "Terminal reheat coils", "Heating details").size(), 1u) << "the office floor reheats";
    for (std::size_t report : {0u, 1u})
      for (const Vrbex11::Block& block : Produced().Reports.at(report).Blocks)
        if (block.Type == Vrbex11::Block::Kind::Table)
          for (const auto& row : block.Grid.Rows)
            for (std::size_t c = 1; c < row.size(); ++c) {
              EXPECT_FALSE(row[c].empty()) << row[0] << ", column " << block.Grid.Columns[c].Label;
              if (row[c].find('%') != std::string::npos) {
                EXPECT_TRUE(std::regex_search(row[c], std::regex("^[ 0-9]+ %( / [0-9]+ %)?$"))) << row[c];
              }
            }
  }
}

TEST_F(LoadSummary, MetricLoadsAndTemperatures) {
  gstrUnits = "METRIC";
  ASSERT_TRUE(Run().produced);
  ExpectTemperatures("°C");
  bool watts = false;
  for (const Vrbex11::Block& block : Produced().Reports.at(0).Blocks)
    if (block.Type == Vrbex11::Block::Kind::Table)
      for (const Vrbex11::Column& c : block.Grid.Columns) watts = watts || c.Label == "Cooling sensible (W)";
  EXPECT_TRUE(watts);
}

// The reheat coils have two figures, each report naming its own. The sizing
// summary's is the capacity a zone's coil is sized for: its design heating
// load with the heat that warms its minimum airflow from the design cooling
// supply temperature to its occupied heating set point, k V (Tset - Tsup)
// plus the load (k the site's 1.08 Btu/h per CFM and °F). The load summary's
// is the simulated heating design hour: each zone's heat (its extraction
// rate) with the heat that warms its air from the cold deck to the zone as
// its thermostat holds it, k V (Tz - Tdeck), the zones together.
TEST_F(LoadSummary, EachReheatFigureSaysWhatItIs) {
  SystemReportChoices choices;
  choices.sizingSummary = choices.loadSummary = true;
  choices.loadSummaryTime = {true, 7, 15};
  ASSERT_TRUE(RunReports(choices).produced);
  VTMSystemObj10::CAirSystem system;
  VTMDesignLoadObj11::CDesignLoad results;
  ASSERT_TRUE(floor.LoadResults(system, results));
  const double k = results.Weather().RhoCpK(), deck = results.SPAir().SPAirHtg().ColdDuctDB();
  const double supply = system.GetAirSizing().CoolingSupplyTemp();
  double sized = 0, simulated = 0;
  for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z) {
    const VTMSystemObj10::CCZoneSizingData& sizing = *system.GetZoneSizing(z);
    const double capacity = k * sizing.MinCFM() * (system.GetZoneData(z)->OccHeatSetpt() - supply) +
                            sizing.MaxHeating() / 0.001;
    EXPECT_NEAR(sizing.ReheatCapacity() / 0.001, capacity, 0.001 * capacity) << "zone " << z;
    sized += capacity;
    const VTMDesignLoadObj11::CCHourlyZone& hour = results.HLZone(z)->HLZoneHtg();
    simulated += -hour.ZoneCond() + k * hour.SupplyCFM() * (hour.DB() - deck);
  }
  const auto report = [&](const std::string& title) {
    const auto& reports = Produced().Reports;
    for (std::size_t k = 0; k < reports.size(); ++k)
      if (reports[k].Title == title) return k;
    throw std::runtime_error("no report " + title);
  };
  const std::size_t sizingSummary = report("Air System Sizing Summary");
  const std::size_t loadSummary = report("Air System Design Load Summary");
  const std::string reheat = Cells(loadSummary, "Terminal reheat coils", "Heating sensible").at(0);
  EXPECT_NEAR(std::stod(reheat), simulated, 0.002 * simulated + 2);
  EXPECT_GT(sized - simulated, 0.01 * sized) << "the zones float below their set points at the heating design";
  const auto says = [&](std::size_t report, const std::string& start) {
    for (const Vrbex11::Block& block : Produced().Reports.at(report).Blocks)
      if (block.Type == Vrbex11::Block::Kind::Paragraph && block.Text.starts_with(start)) return true;
    return false;
  };
  EXPECT_TRUE(says(sizingSummary, "Reheat coil load: the capacity each zone's reheat coil is sized for"));
  EXPECT_TRUE(says(loadSummary, "Heating: the simulated heating design hour"));
}

}  // namespace
}  // namespace QRD41
