// What a design calculation tells the engineer through the report run once it
// has ended: zones its design does not hold, settings its simulation cannot
// honour, reheat coils that must heat above the system's heating supply
// temperature; in the engineer's unit system.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "QRD41SystemReports/ReportRunFixture.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSystemObj10/CAirSystem.h"

namespace QRD41 {
namespace {

using VTMSystemObj10::CAirSystem;

class CalculationWarningsRun : public ::testing::Test, protected test::ReportRunFixture {
 protected:
  static SystemReportChoices SizingSummary() {
    SystemReportChoices choices;
    choices.sizingSummary = true;
    return choices;
  }
  // One run that calculates the air system afresh; its warnings in one message.
  std::string CalculatedWarnings() {
    floor.EditAirSystem([](CAirSystem& system) { system.GetAirSystem().SetSized(false); });
    messages.shown.clear();
    const SystemReportRunResult run = RunReports(SizingSummary());
    EXPECT_EQ(run.calculated.size(), 1u) << (ShownTexts().empty() ? "" : ShownTexts().front());
    const std::vector<std::string> warnings = WarningTexts();
    EXPECT_LE(warnings.size(), 1u) << "one message a calculation";
    return warnings.empty() ? std::string() : warnings.front();
  }
  // The line of a warning message that holds `part`.
  static std::string LineWith(const std::string& text, const std::string& part) {
    std::size_t at = text.find(part);
    if (at == std::string::npos) return {};
    const std::size_t begin = text.rfind('\n', at), end = text.find('\r', at);
    return text.substr(begin == std::string::npos ? 0 : begin + 1, end == std::string::npos ? end : end - begin - 1);
  }
  static double NumberBefore(const std::string& text, const std::string& unit) {
    std::smatch found;
    if (!std::regex_search(text, found, std::regex("(-?[0-9]+(\\.[0-9]+)?) " + unit))) return NAN;
    return std::stod(found[1]);
  }
};

// A zone whose airflow the engineer took down to a third of what its loads
// need runs above its set point in the occupied hours of a design month; a
// zone whose reheat coil the engineer took down to a third falls below its
// heating set point at the heating design. The warnings name each zone with the temperature the hourly zone
// report stores for it, in °F and then in °C.
TEST_F(CalculationWarningsRun, ZonesTheDesignDoesNotHoldAreNamedWithTheirWorstHour) {
  ASSERT_TRUE(RunReports(SizingSummary()).produced);
  floor.EditAirSystem([](CAirSystem& system) {
    system.GetAirSizing().SetSource(VTMSystemObj10::SizingSource_Types::UserModified);
    VTMSystemObj10::CCZoneSizingData& south = *system.GetZoneSizing(3);
    south.SetMaxCFM(south.MaxCFM() / 3);
    south.SetMinCFM(south.MaxCFM() / 3);
    VTMSystemObj10::CCZoneSizingData& north = *system.GetZoneSizing(1);
    north.SetReheatCapacity(north.ReheatCapacity() / 3);
  });
  const std::string english = CalculatedWarnings();
  const std::string cooling = LineWith(english, "The zone South office reaches");
  ASSERT_FALSE(cooling.empty()) << english;
  const std::string heating = LineWith(english, "The zone North office falls to");
  ASSERT_FALSE(heating.empty()) << english;
  EXPECT_NE(english.find("AHU-1 Office floor"), std::string::npos);

  // The worst hour's temperature stands in the stored hourly results, and
  // its excess is over the set point plus throttling range.
  CAirSystem system;
  floor.Load(system);
  const VTMSystemObj10::CCZoneData& south = *system.GetZoneData(3);
  const double temperature = NumberBefore(cooling, "°F in"), excess = NumberBefore(cooling, "°F above");
  EXPECT_NEAR(excess, temperature - south.OccCoolSetpt() - south.TstatRange(), 0.051) << cooling;
  EXPECT_GT(excess, 1.0) << "a third of the airflow leaves the zone well above its set point: " << cooling;
  EXPECT_TRUE(std::regex_search(cooling, std::regex(" in [A-Z][a-z]+ at 1[0-9]00, "))) << cooling;
  const VTMSystemObj10::CCZoneData& north = *system.GetZoneData(1);
  EXPECT_NEAR(NumberBefore(heating, "°F below"),
              north.OccHeatSetpt() - north.TstatRange() - NumberBefore(heating, "°F at the heating design"), 0.051)
      << heating;

  gstrUnits = "METRIC";
  const std::string metric = CalculatedWarnings();
  const std::string metricCooling = LineWith(metric, "The zone South office reaches");
  ASSERT_FALSE(metricCooling.empty()) << metric;
  EXPECT_NEAR(NumberBefore(metricCooling, "°C in"), (temperature - 32) / 1.8, 0.08) << metricCooling;
  EXPECT_NEAR(NumberBefore(metricCooling, "K above"), excess / 1.8, 0.08) << metricCooling;
  EXPECT_EQ(metricCooling.find("°F"), std::string::npos) << metricCooling;
}

// The office floor's reheat coils are sized at the boxes' minimum airflow,
// which they must heat from the cooling supply temperature to what the
// zone's heating design needs: Tc + Q / (1.08 × V × P / 14.696) in the
// sizing's own terms, at the site's standard pressure P. The warning
// compares that with the Zone Reheat supply air temperature the air system
// form shows (85 °F, then the form's highest, 150 °F), and says that the
// temperature sizes no coil: the reheat loads stay as they were.
TEST_F(CalculationWarningsRun, ReheatCoilsThatHeatAboveTheReheatSupplyAirAreNamedWithIt) {
  std::vector<double> reheatLoads;
  for (const double shown : {85.0, 150.0}) {
    SCOPED_TRACE(shown);
    floor.EditAirSystem([&](CAirSystem& system) {
      for (int16_t z = 1; z <= test::OfficeFloorProject::Zones; ++z)
        system.GetZoneData(z)->SetTermSupTemp(static_cast<float>(shown));
    });
    const std::string english = CalculatedWarnings();
    const std::string ignored = LineWith(english, "The Zone Reheat supply air temperature of");
    EXPECT_NEAR(NumberBefore(ignored, "°F does not size"), shown, 0.05) << english;
    CAirSystem system;
    floor.Load(system);
    const double cooling = system.GetAirSizing().CoolingSupplyTemp();
    const double pressure = 14.696 * std::pow(1 - 6.8754e-6 * floor.weather.DesElevation(), 5.2559);
    int named = 0;
    double reheat = 0;
    for (int16_t z = 1; z <= test::OfficeFloorProject::Zones; ++z) {
      const VTMSystemObj10::CCZoneSizingData& zone = *system.GetZoneSizing(z);
      reheat += zone.ReheatCapacity();
      const double discharge = cooling + zone.ReheatCapacity() * 1000 / (1.08 * pressure / 14.696 * zone.MinCFM());
      const std::string line = LineWith(english, floor.spaceNames[z - 1] + ": ");
      SCOPED_TRACE(floor.spaceNames[z - 1]);
      if (discharge <= shown) {
        EXPECT_TRUE(line.empty()) << line;
        continue;
      }
      ++named;
      EXPECT_NEAR(NumberBefore(line, "°F"), discharge, 0.1) << line;
      EXPECT_NEAR(NumberBefore(line, "CFM"), zone.MinCFM(), 0.5) << line;
    }
    reheatLoads.push_back(reheat);
    const std::string heading = LineWith(english, "The reheat coils of these zones");
    if (shown == 85.0) {
      ASSERT_GT(named, 0) << "the office floor's minimum airflows are too small for its heating loads";
    }
    if (named == 0) {
      EXPECT_TRUE(heading.empty()) << heading;
      continue;
    }
    EXPECT_NEAR(NumberBefore(heading, "°F at the heating design"), shown, 0.05) << heading;
    EXPECT_NE(heading.find("Zone Reheat supply air temperature"), std::string::npos) << heading;
  }
  EXPECT_DOUBLE_EQ(reheatLoads[0], reheatLoads[1]) << "the temperature sizes no reheat coil";

  floor.EditAirSystem([&](CAirSystem& system) {
    for (int16_t z = 1; z <= test::OfficeFloorProject::Zones; ++z) system.GetZoneData(z)->SetTermSupTemp(85);
  });
  gstrUnits = "METRIC";
  const std::string metric = CalculatedWarnings();
  const std::string line = LineWith(metric, floor.spaceNames[0] + ": ");
  EXPECT_NE(line.find(" L/s to "), std::string::npos) << line;
  EXPECT_NE(line.find(" °C"), std::string::npos) << line;
}

// A cooling supply air temperature of 45 °F at a bypass factor of 0.5 asks
// the coil for an apparatus dew point below its floor: the warning names the
// month, the set point, the bypass factor and the temperatures, in the
// engineer's units.
TEST_F(CalculationWarningsRun, ACoolingCoilHeldAtItsFloorIsNamed) {
  floor.EditAirSystem([](CAirSystem& system) {
    system.GetCoolSys().SetSupAirVal(45);
    system.GetCoolSys().SetCoilBypass(0.5f);
  });
  const std::string english = CalculatedWarnings();
  const std::string line = LineWith(english, "the cooling coil cannot cool its air to");
  ASSERT_FALSE(line.empty()) << english;
  EXPECT_NE(line.find("at its bypass factor of 0.50;"), std::string::npos) << line;
  EXPECT_NE(line.find("The coil was held at 35.0 °F"), std::string::npos) << line;
  EXPECT_TRUE(std::regex_search(line, std::regex("^[A-Z][a-z]+: "))) << "it begins with the month: " << line;
}

// A VVT system neither humidifies, dehumidifies nor reclaims heat from its
// exhaust, zone units do not dehumidify, and without a common ventilation
// system they neither humidify nor reclaim heat, nor have outdoor air coils
// or a return fan; only the precool coil of a tempering system or a common
// ventilation system dehumidifies; no air of zone or convective units returns through a
// ceiling plenum; no return air mixes with outdoor air under the economizer
// of a tempering system, zone units or convective units; the fans of a
// tempering system run on, and convective units have none; an air handler's
// zones take their outdoor air through its own mixing box: each such setting
// is named once, however many hours ignore it.
TEST_F(CalculationWarningsRun, SettingsTheSimulationCannotHonourAreNamedOnce) {
  struct Case {
    int16_t type, terminal;
    bool humidifier, dehumidification, commonVentilation, reclaim;
    std::vector<int32_t> messages;  // that the warning holds, in order
    std::vector<int32_t> absent;
    bool economizer = false, preheat = false, precool = false, returnFan = false, fanCycled = false;
  };
  // clang-format off
  const std::vector<Case> cases = {
      // VVT with VVT terminals
      {11, 12, true, true, false, false, {6762, 6763}, {6764, 6769, 6773, 6797, 6798}},
      {11, 12, false, true, false, true, {6763, 6773}, {6762, 6764, 6769, 6797, 6798}},
      // 4-pipe fan coils taking their own outdoor air, under the floor's
      // ceiling plenum, through which none of their air returns
      {16, 11, true, true, false, false, {6764, 6769, 6798}, {6762, 6763, 6773, 6797}},
      {16, 11, false, false, false, true, {6797, 6798}, {6762, 6763, 6764, 6769, 6773}},
      {16, 11, false, false, false, false, {6798, 6813, 6814, 6815, 6816}, {6817, 6818}, true, true, true, true},
      // a common ventilation system humidifies, and reclaims heat; it has
      // the outdoor air coils and the return fan, but no return air to mix
      {16, 11, true, true, true, false, {6764, 6798}, {6762, 6763, 6769, 6797}},
      {16, 11, false, false, true, false, {6798, 6813}, {6814, 6815, 6816, 6817, 6818}, true, true, true, true},
      {17, 11, false, false, true, true, {6798}, {6762, 6763, 6764, 6769, 6773, 6797}},
      {17, 11, false, false, false, true, {6797, 6798, 6818}, {6762, 6763, 6764, 6769, 6773}, false, false, false, false, true},
      {17, 11, true, true, false, false, {6769, 6798, 6819}, {6762, 6763, 6764, 6773, 6797}},
      // a tempering system supplies outdoor air alone, from a fan that runs
      // on, and dehumidifies it with its precool coil alone
      {6, 1, false, true, false, false, {6813, 6818}, {6814, 6815, 6816, 6817, 6819}, true, true, true, true, true},
      {6, 1, false, true, false, false, {6819}, {6764, 6813, 6818}},
      // VAV honours them all but a common ventilation system
      {8, 4, true, true, false, true, {}, {6762, 6763, 6764, 6769, 6773, 6797, 6798, 6813, 6814, 6815, 6816, 6817, 6818, 6819},
       true, true, true, true, true},
      {8, 4, false, false, true, false, {6817}, {6813, 6814, 6815, 6816, 6818}, true, true, true, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    floor.EditAirSystem([&](CAirSystem& system) {
      system.GetAirSystem().SetSystemType(static_cast<VTMSystemObj10::System_Types>(c.type));
      for (int16_t z = 1; z <= test::OfficeFloorProject::Zones; ++z)
        system.GetZoneData(z)->SetTermType(static_cast<VTMSystemObj10::SupplyTerminal_Types>(c.terminal));
      system.GetHumidity().SetUsed(c.humidifier);
      system.GetHumidity().SetSetpoint(0.3f);
      system.GetDehumid().SetUsed(c.dehumidification);
      system.GetDehumid().SetSetpoint(0.5f);
      system.GetOutVent().SetCommonSys(c.commonVentilation);
      system.GetVentReclaim().SetUsed(c.reclaim);
      system.GetVentReclaim().SetReclaimType(VTMSystemObj10::VentilationReclaim_Types::SensibleOnly);
      system.GetVentReclaim().SetThermEff(0.7f);
      system.GetEconomizer().SetUsed(c.economizer);
      system.GetEconomizer().SetEconomizerType(c.economizer ? VTMSystemObj10::EconomizerControl_Types::IntegratedDryBulb
                                                            : VTMSystemObj10::EconomizerControl_Types::None);
      system.GetPreheatCoil().SetUsed(c.preheat);
      system.GetPrecoolCoil().SetUsed(c.precool);
      system.GetReturnFan().SetUsed(c.returnFan);
      system.GetReturnFan().SetFanType(c.returnFan ? VTMSystemObj10::Fan_Types::BIAFWithVFD
                                                   : VTMSystemObj10::Fan_Types::NotUsed);
      system.GetCoolSys().SetFanCycled(c.fanCycled);
      system.GetHeatSys().SetFanCycled(c.fanCycled);
    });
    const std::string warnings = CalculatedWarnings();
    std::size_t after = 0;
    for (int32_t message : c.messages) {
      const std::size_t at = warnings.find(Text(message));
      EXPECT_NE(at, std::string::npos) << message << "\n" << warnings;
      EXPECT_EQ(warnings.find(Text(message), at + 1), std::string::npos) << "once: " << message;
      EXPECT_GE(at, after);
      after = at;
    }
    for (int32_t message : c.absent) EXPECT_EQ(warnings.find(Text(message)), std::string::npos) << message;
  }
}

// A tempering system supplies its outdoor air at its preheat and precool
// coils' set points to zones without terminals, induction units heat with
// their zones' reheat coils alone, and a VVT fan supplies its air at the
// design temperatures: a supply air reset, central cooling or heating, reheat
// coils, room-thermostat heating units and a supply duct's heat gain such a
// system cannot honour are each named once, in the engineer's words, and none
// it honours.
TEST_F(CalculationWarningsRun, SettingsWithoutTheirEquipmentAreNamedOnce) {
  using VTMSystemObj10::System_Types;
  using VTMSystemObj10::SupplyTerminal_Types;
  struct Case {
    System_Types type;
    SupplyTerminal_Types terminal;
    bool reset, heating;
    std::vector<int32_t> messages, absent;
    bool ductHeatGain = false;
  };
  const std::vector<Case> cases = {
      {System_Types::TemperingVentilation, SupplyTerminal_Types::Diffuser, true, true,
       {6820, 6821, 6822, 6823, 6824, 6825}, {}, true},
      {System_Types::FourPipeInduction, SupplyTerminal_Types::InductionTerminal, false, true, {6822, 6824},
       {6820, 6821, 6823}},
      {System_Types::VVT, SupplyTerminal_Types::SupplyTermVVT, true, true, {6820}, {6821, 6822, 6823, 6824}},
      {System_Types::VAV, SupplyTerminal_Types::VAVBoxWithRH, true, true, {}, {6820, 6821, 6822, 6823, 6824, 6825},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)));
    floor.EditAirSystem([&](CAirSystem& system) {
      system.GetAirSystem().SetSystemType(c.type);
      const auto control = c.reset ? VTMSystemObj10::SupplyAirTemp_Types::ResetOnOutdoorAirSchedule
                                   : VTMSystemObj10::SupplyAirTemp_Types::ConstantTempFanOn;
      system.GetCoolSys().SetSupAirReset(control);
      system.GetHeatSys().SetSupAirReset(control);
      // The reset runs over 50-70 °F outdoors for cooling, 0-60 °F for heating.
      system.GetCoolSys().SetOAMinTemp(50);
      system.GetCoolSys().SetOAMaxTemp(70);
      system.GetHeatSys().SetOAMinTemp(0);
      system.GetHeatSys().SetOAMaxTemp(60);
      system.GetHeatSys().SetUsed(c.heating);
      system.GetSupplyDuct().SetHeatGain(c.ductHeatGain ? 5 : 0);
      for (int16_t z = 1; z <= test::OfficeFloorProject::Zones; ++z) {
        system.GetZoneData(z)->SetTermType(c.terminal);
        system.GetZoneData(z)->SetReheatCoil(true);
        system.GetZoneData(z)->SetHeatUnitType(VTMSystemObj10::SupplementalHeatUnit_Types::BaseboardRoomTstat);
      }
    });
    const std::string warnings = CalculatedWarnings();
    for (int32_t message : c.messages) {
      const std::size_t at = warnings.find(Text(message));
      EXPECT_NE(at, std::string::npos) << message << "\n" << warnings;
      EXPECT_EQ(warnings.find(Text(message), at + 1), std::string::npos) << "once: " << message;
    }
    for (int32_t message : c.absent) EXPECT_EQ(warnings.find(Text(message)), std::string::npos) << message;
  }
}

// Four-pipe fan coils with a common ventilation unit draw their air from
// the zones they serve: at the heating design a unit's air and its zone run
// out of passes a few thousandths of a degree apart. The warning names them once, with the air
// system, the hour whose last pass moved the most and by how much, in the engineer's units, what
// the engineer can change, and each stored hour that ran out on a line after it.
TEST_F(CalculationWarningsRun, AnIterationWhosePassesRunOutIsNamedWithItsFurthestHour) {
  floor.EditAirSystem([](CAirSystem& system) {
    system.GetAirSystem().SetSystemType(VTMSystemObj10::System_Types::FourPipeFanCoil);
    for (int16_t z = 1; z <= test::OfficeFloorProject::Zones; ++z)
      system.GetZoneData(z)->SetTermType(VTMSystemObj10::SupplyTerminal_Types::FanCoil);
    system.GetOutVent().SetCommonSys(true);
    system.GetPreheatCoil().SetUsed(true);
    system.GetPrecoolCoil().SetUsed(true);
  });
  const std::string english = CalculatedWarnings();
  const std::string named =
      " of the stored hours of the air system AHU-1 Office floor, listed below, a zone unit's air, drawn from the zone "
      "it serves,";
  const std::string line = LineWith(english, named);
  ASSERT_FALSE(line.empty()) << english;
  EXPECT_EQ(english.find(named, english.find(named) + 1), std::string::npos) << "named once";
  EXPECT_GE(NumberBefore(line, "of the stored"), 1) << line;
  EXPECT_NE(line.find("in the furthest, the heating design, "), std::string::npos) << line;
  EXPECT_TRUE(line.ends_with(" What may let these passes settle: a wider thermostat throttling range in the zones."))
      << line;
  const std::size_t after = english.find(line) + line.size();
  EXPECT_NE(english.find("\r\nthe heating design", after), std::string::npos) << english;
  const double degrees = NumberBefore(line, "°F from the air");
  EXPECT_GT(degrees, 0) << line;

  gstrUnits = "METRIC";
  const std::string metric = LineWith(CalculatedWarnings(), named);
  EXPECT_NEAR(NumberBefore(metric, "K from the air"), degrees / 1.8, 0.1 * degrees) << metric;
}

// A heated-only constant-volume system sized zone by zone gives each zone
// the airflow of its heating load, with no one-CFM floor:
// the south office emptied of every load, with no minimum airflow and no
// outdoor air, gets none, and the error names it, what it lacks and what
// the engineer can set.
TEST_F(CalculationWarningsRun, AZoneWithoutAirflowIsNamedWithWhatItLacks) {
  floor.EditSpace(2, [](VTMSpaceObj10::CSpace& s) {
    for (int16_t i = 1; i <= 8; ++i) s.GetWall(i)->SetGrossArea(0);
    for (int16_t i = 1; i <= 4; ++i) s.GetRoof(i)->SetGrossArea(0);
    for (int16_t n = 1; n <= VTMSpaceObj10::CSpace::NumPartitions(); ++n) s.GetPartition(n)->SetArea(0);
    s.GetPeople().SetOccupancy(0);
    s.GetLight().SetOverheadWatt(0);
    s.GetOtherLoads().SetElecEqptHeatGain(0);
    s.GetInfiltration().SetCoolCFM(0);
    s.GetInfiltration().SetHeatCFM(0);
    s.SetOAReq1Value(0);
    s.SetOAReq2Value(0);
  });
  floor.EditAirSystem([](CAirSystem& system) {
    system.GetAirSystem().SetSystemType(VTMSystemObj10::System_Types::CAVWithTerminalReheat);
    system.GetCoolSys().SetUsed(false);
    system.GetHeatSys().SetUsed(true);
    system.GetAirSizing().SetSizingMethod(VTMSystemObj10::SizingMethod_Types::PeakZoneLoadIndividualSpaces);
    for (int16_t z = 1; z <= test::OfficeFloorProject::Zones; ++z)
      system.GetZoneData(z)->SetTermType(VTMSystemObj10::SupplyTerminal_Types::DiffuserWithRH);
    system.GetZoneData(3)->SetMinAirValue(0);
  });
  const SystemReportRunResult run = RunReports(SizingSummary());
  EXPECT_TRUE(run.calculated.empty());
  std::string error;
  for (const std::string& text : ShownTexts())
    if (text.find("One or more zones has no airflow.") != std::string::npos) error = text;
  ASSERT_FALSE(error.empty()) << (ShownTexts().empty() ? "nothing shown" : ShownTexts().front());
  EXPECT_NE(error.find("South office: no cooling or heating load, no minimum airflow, no ventilation airflow."),
            std::string::npos)
      << error;
  EXPECT_NE(error.find("minimum airflow in the air system's zone data"), std::string::npos) << error;
  for (const char* held : {"North office", "East office", "West office", "Core"})
    EXPECT_EQ(error.find(held), std::string::npos) << held << " has its airflow: " << error;
}

// A design month whose days go round a cycle of three, or still change after
// a hundred, says by how much over its last days, with the decimals that show
// it (a change of 0.042 °F is no "0.0", one of 0.000031 % no "0.0000"), in the engineer's unit system.
TEST_F(CalculationWarningsRun, DaysThatDoNotSettleGiveTheirChangeWithTheDecimalsThatShowIt) {
  using VTMDesignLoadObj11::WarningFact;
  using Kind = WarningFact::Kind;
  VTMDesignLoadObj11::CDesignLoad facade;
  CalculationWarnings warnings(facade);
  const auto raise = [&](int32_t number, std::vector<WarningFact> facts) {
    facade.OnDesignWarning.Raise(VTMDesignLoadObj11::DesignWarning{{number, "inch-pound"}, std::move(facts)});
  };
  const auto shown = [&] {
    raise(
        VTMDesignLoadObj11::WarnMonthCycles,
        {{Kind::Month, 11, {}}, {Kind::Count, 3, {}}, {Kind::TemperatureChange, 0.042, {}}, {Kind::Percent, 2.3, {}}});
    raise(VTMDesignLoadObj11::WarnHeatingUnsettled,
          {{Kind::Count, 4, {}}, {Kind::TemperatureChange, 0.41, {}}, {Kind::Percent, 0.000031, {}}});
    messages.shown.clear();
    warnings.Show("CV-1 Lobby");
    const std::vector<std::string> texts = WarningTexts();
    return texts.empty() ? std::string() : texts.front();
  };
  const std::string english = shown();
  const std::string cycle = LineWith(english, "a cycle of 3 days");
  EXPECT_NE(cycle.find("by up to 0.042 °F"), std::string::npos) << english;
  EXPECT_NE(cycle.find("by up to 2.3 % of its largest"), std::string::npos) << cycle;
  const std::string heating = LineWith(english, "The heating design did not repeat itself");
  EXPECT_NE(heating.find("over its last 4 passes"), std::string::npos) << english;
  EXPECT_NE(heating.find("by up to 0.41 °F"), std::string::npos) << heating;
  // However small, a change is no "0.0000 %".
  EXPECT_NE(heating.find("by up to 0.000031 % of its largest"), std::string::npos) << heating;

  gstrUnits = "METRIC";
  const std::string metric = shown();
  EXPECT_NE(LineWith(metric, "a cycle of 3 days").find("by up to 0.023 K"), std::string::npos) << metric;
  EXPECT_NE(LineWith(metric, "The heating design").find("by up to 0.23 K"), std::string::npos) << metric;
}

}  // namespace
}  // namespace QRD41
