// The psychrometric table of the office floor's air system at its cooling
// coil peak, checked against ASHRAE Handbook—Fundamentals (2017, ch. 1):
// the standard atmosphere, the humidity ratio of the outdoor air from its
// dry-bulb and wet-bulb temperatures, and the sensible heat of the cooling
// coil as the air factor times airflow times temperature drop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "QRD41SystemReports/ReportRunFixture.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"

namespace QRD41 {
namespace {

namespace VDL = VTMDesignLoadObj11;

// Saturation pressure over liquid water, Pa, at T kelvin (eq. 6).
double SaturationPressure(double kelvin) {
  const double t = kelvin;
  return std::exp(-5.8002206e3 / t + 1.3914993 - 4.8640239e-2 * t + 4.1764768e-5 * t * t -
                  1.4452093e-8 * t * t * t + 6.5459673 * std::log(t));
}
// Humidity ratio from dry-bulb and wet-bulb, °C, at p kPa (eqs. 20, 33).
double HumidityRatio(double dryBulb, double wetBulb, double kPa) {
  const double pws = SaturationPressure(wetBulb + 273.15) / 1000.0;
  const double ws = 0.621945 * pws / (kPa - pws);
  return ((2501 - 2.326 * wetBulb) * ws - 1.006 * (dryBulb - wetBulb)) / (2501 + 1.86 * dryBulb - 4.186 * wetBulb);
}
// The standard atmosphere, psia at an elevation in feet (eq. 3).
double StandardPressure(double feet) { return 14.696 * std::pow(1 - 6.8754e-6 * feet, 5.2559); }
double Celsius(double fahrenheit) { return (fahrenheit - 32) * 5 / 9; }

class PsychrometricTable : public ::testing::Test, protected test::ReportRunFixture {
 protected:
  PsychrometricTable() {
    SystemReportChoices choices;
    choices.advanced = choices.psychrometricTable = true;
    choices.psychrometricTime = {true, 1, 0};
    produced = RunReports(choices).produced;
    loaded = floor.LoadResults(system, results);
  }
  std::string Field(const std::string& label) const {
    for (const Vrbex11::Block& block : Produced().Reports.at(0).Blocks)
      if (block.Type == Vrbex11::Block::Kind::Field && block.Text == label) return block.Value;
    throw std::runtime_error("no field " + label);
  }

  bool produced = false, loaded = false;
  VTMSystemObj10::CAirSystem system;
  VDL::CDesignLoad results;
};

TEST_F(PsychrometricTable, AirFactorFollowsTheStandardAtmosphere) {
  ASSERT_TRUE(produced && loaded);
  // 1.08 Btu/(h·CFM·°F) is 0.075 lb/ft³ × 0.24 Btu/(lb·°F) × 60 min/h at sea level.
  const double factor = 0.075 * 0.24 * 60 * StandardPressure(results.Weather().Altitude()) / 14.696;
  const std::string text = Field("Air sensible heat factor");
  EXPECT_NEAR(std::stod(text), factor, 0.0005) << text;
  EXPECT_NE(text.find("BTU/(hr-CFM-F)"), std::string::npos);
}

TEST_F(PsychrometricTable, OutdoorAirAndCoolingCoilAtThePeak) {
  ASSERT_TRUE(produced && loaded);
  const int16_t month = results.SSAir().CoolCoilMonth(), hour = results.SSAir().CoolCoilHour();
  ASSERT_GT(month, 0);
  const VDL::CCSysPsychro& s = *results.SPAir().SPAirClg(month, hour);
  const double kPa = StandardPressure(results.Weather().Altitude()) * 6.894757;
  const double w = HumidityRatio(Celsius(results.Weather().DB(month, hour)), Celsius(results.Weather().WB(month, hour)), kPa);
  EXPECT_NEAR(s.VentSH(), w, 0.02 * w);
  EXPECT_NEAR(s.VentDB(), results.Weather().DB(month, hour), 0.05);

  // Sensible heat = air factor × airflow × temperature drop across the coil.
  const double drop = s.PreheatDB() - s.CoolCoilDB();
  ASSERT_GT(drop, 0);
  const double sensible = results.Weather().RhoCpK() * s.CoolCoilCFM() * drop;
  EXPECT_NEAR(std::abs(s.CoolCoilSens()), sensible, 0.01 * sensible);
}

// The mixed air is outdoor air mixed with the air leaving the return fan, and
// the table shows both: the mix follows from its rows by the mass balance, and
// the fan's heat is the air factor times airflow times its temperature rise.
TEST_F(PsychrometricTable, TheMixedAirFollowsFromTheOutdoorAndReturnFanRows) {
  ASSERT_TRUE(produced && loaded);
  const Vrbex11::Table* path = nullptr;
  for (const Vrbex11::Block& block : Produced().Reports.at(0).Blocks)
    if (block.Type == Vrbex11::Block::Kind::Table && block.Grid.Columns.at(0).Label == "Location") path = &block.Grid;
  ASSERT_NE(path, nullptr);
  const auto row = [&](const std::string& location) {
    for (const auto& cells : path->Rows)
      if (cells.at(0) == location) return cells;
    throw std::runtime_error("no row " + location);
  };
  const auto value = [](const std::vector<std::string>& cells, int column) { return std::stod(cells.at(column)); };
  const auto outdoor = row("Outdoor air"), mixed = row("Mixed air"), plenum = row("Return plenum");
  const auto fan = row("Return fan");
  const double outdoorCFM = value(outdoor, 3), mixedCFM = value(mixed, 3);
  const double mix = (outdoorCFM * value(outdoor, 1) + (mixedCFM - outdoorCFM) * value(fan, 1)) / mixedCFM;
  EXPECT_NEAR(value(mixed, 1), mix, 0.1);  // each shown to 0.1 °F
  // Without the fan's heat the mix would be cooler than the table says.
  const double plenumMix = (outdoorCFM * value(outdoor, 1) + (mixedCFM - outdoorCFM) * value(plenum, 1)) / mixedCFM;
  EXPECT_GT(value(mixed, 1), plenumMix + 0.2);
  const VDL::CCSysPsychro& s =
      *results.SPAir().SPAirClg(results.SSAir().CoolCoilMonth(), results.SSAir().CoolCoilHour());
  const double heat = results.Weather().RhoCpK() * s.ReturnFanCFM() * (s.ReturnFanDB() - s.ReturnDuctDB());
  EXPECT_NEAR(value(fan, 4), heat, 0.005 * heat);
}

// In metric units each temperature and airflow is the stored value converted
// once (NIST SP 811: 1 CFM = 0.47194745 L/s, °C = (°F − 32)/1.8) and then
// rounded to the column's picture, as the sizing summary shows it; a value
// rounded in inch-pound units before its conversion would be rounded twice.
TEST_F(PsychrometricTable, MetricFiguresAreConvertedOnceAndRoundedOnce) {
  gstrUnits = "METRIC";
  SystemReportChoices choices;
  choices.advanced = choices.psychrometricTable = true;
  choices.psychrometricTime = {true, 1, 0};
  ASSERT_TRUE(RunReports(choices).produced && loaded);
  const VDL::CCSysPsychro& s =
      *results.SPAir().SPAirClg(results.SSAir().CoolCoilMonth(), results.SSAir().CoolCoilHour());
  const auto table = [&](const std::string& firstColumn) -> const Vrbex11::Table& {
    for (const Vrbex11::Block& block : Produced().Reports.at(0).Blocks)
      if (block.Type == Vrbex11::Block::Kind::Table && block.Grid.Columns.at(0).Label == firstColumn) return block.Grid;
    throw std::runtime_error("no table " + firstColumn);
  };
  const auto litres = [](double cfm) { return std::to_string(std::lround(cfm * 0.47194745)); };
  const auto celsius = [](double f) { return std::round(Celsius(f) * 10) / 10; };
  struct Point {
    const char* location;
    float dryBulb, airflow;
  };
  const Point points[] = {{"Outdoor air", s.VentDB(), s.VentCFM()},
                          {"Mixed air", s.MixDB(), s.MixCFM()},
                          {"Cooling coil", s.CoolCoilDB(), s.CoolCoilCFM()},
                          {"Supply fan", s.SupplyFanDB(), s.SupplyFanCFM()},
                          {"Zone air", s.ZoneDB(), s.ZoneCFM()},
                          {"Return plenum", s.PlenumDB(), s.PlenumCFM()}};
  const Vrbex11::Table& path = table("Location");
  for (const Point& p : points) {
    const auto row = std::find_if(path.Rows.begin(), path.Rows.end(), [&](auto& r) { return r.at(0) == p.location; });
    ASSERT_NE(row, path.Rows.end()) << p.location;
    EXPECT_DOUBLE_EQ(std::stod(row->at(1)), celsius(p.dryBulb)) << p.location << " " << p.dryBulb;
    EXPECT_EQ(row->at(3), litres(p.airflow)) << p.location << " " << p.airflow;
  }
  const Vrbex11::Table& zones = table("Zone");
  ASSERT_EQ(zones.Rows.size(), 5u);
  for (int16_t z = 1; z <= 5; ++z) {
    const VDL::CCHourlyZone& zone =
        *results.HLZone(z)->HLZoneClg(results.SSAir().CoolCoilMonth(), results.SSAir().CoolCoilHour());
    EXPECT_DOUBLE_EQ(std::stod(zones.Rows.at(z - 1).at(3)), celsius(zone.DB())) << z;
    EXPECT_EQ(zones.Rows.at(z - 1).at(4), litres(zone.SupplyCFM())) << z;
  }
}

// At the heating design the boxes reheat: the zone rows show the heat the
// terminals add, never the zone heating units' nothing.
TEST_F(PsychrometricTable, ZoneRowsAtTheHeatingDesignShowTheReheat) {
  SystemReportChoices choices;
  choices.advanced = choices.psychrometricTable = true;
  choices.psychrometricTime = {false, 0, 0};
  ASSERT_TRUE(RunReports(choices).produced);
  const Vrbex11::Table* zones = nullptr;
  for (const Vrbex11::Block& block : Produced().Reports.at(0).Blocks)
    if (block.Type == Vrbex11::Block::Kind::Table && block.Grid.Columns.at(0).Label == "Zone") zones = &block.Grid;
  ASSERT_NE(zones, nullptr);
  ASSERT_EQ(zones->Rows.size(), 5u);
  for (int16_t z = 1; z <= 5; ++z) {
    const VDL::CCHourlyZone& zone = results.HLZone(z)->HLZoneHtg();
    ASSERT_LT(zone.SensLoad(), 0);
    const double shown = std::stod(zones->Rows.at(z - 1).back());
    // The reheat covers the zone's loss and warms the cold supply air.
    EXPECT_GT(shown, -zone.SensLoad() * 0.9) << z;
    EXPECT_NEAR(shown, zone.TermHeat() + zone.ZoneHeat(), 1.0) << z;
  }
}

}  // namespace
}  // namespace QRD41
