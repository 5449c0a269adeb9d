// The calculation run around the three engines: the design months it covers,
// Cancel, an air system it cannot calculate, and engine failures that must
// fail the calculation instead of leaving half a sizing saved as valid.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"
#include "VTMDesignLoadObj11/designday/CSysSimController.h"

namespace VTMDesignLoadObj11::test {
namespace {

using zelkor::test::ReportedError;

class CalculationRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { floor = new OfficeFloor; }
  static void TearDownTestSuite() { delete floor; }
  void TearDown() override {
    floor->weather.SetFirstDesMonth(1);
    floor->weather.SetLastDesMonth(12);
  }
  // Whether month m holds the system's stored loads: a simulated month's
  // afternoon has supply air.
  static bool Simulated(CDesignLoad& facade, int16_t m) { return facade.DLAir().SystemClgLoads(m, 15)->SupplyCFM() > 0; }

  static OfficeFloor* floor;
};
OfficeFloor* CalculationRun::floor = nullptr;

TEST_F(CalculationRun, SimulatesTheWeathersDesignMonthsOnly) {
  const struct {
    int16_t first, last;
    std::vector<int16_t> months;
  } cases[] = {{11, 2, {11, 12, 1, 2}}, {6, 6, {6}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " to " << c.last);
    floor->weather.SetFirstDesMonth(c.first);
    floor->weather.SetLastDesMonth(c.last);
    OfficeFloor::Calculation run = floor->Calculate(RadiantTimeSeriesMethod);
    ASSERT_TRUE(run.succeeded);
    for (int16_t m = 1; m <= 12; ++m) {
      const bool flagged = std::find(c.months.begin(), c.months.end(), m) != c.months.end();
      EXPECT_EQ(Simulated(*run.facade, m), flagged) << "month " << m;
    }
    EXPECT_EQ(static_cast<int16_t>(run.system->GetAirSizing().CalcStartMonth()), c.first);
    EXPECT_EQ(static_cast<int16_t>(run.system->GetAirSizing().CalcEndMonth()), c.last);
  }
}

// Cancel pressed while the space loads are calculated: the load engine
// finishes, the run stops at its next test, quietly, and nothing is sized.
TEST_F(CalculationRun, CancelDuringTheLoadStepStopsBeforeTheSizing) {
  PlainProgressWindow window;
  window.cancelWhenLabel = "Space/Zone load calculations:";
  OfficeFloor::Calculation run = floor->Calculate(TransferFunctionMethod, &window);
  EXPECT_FALSE(run.succeeded);
  EXPECT_TRUE(run.errors->empty());
  EXPECT_EQ(window.labels, std::vector<std::string>{"Space/Zone load calculations:"});
  EXPECT_FALSE(run.system->GetAirSystem().Sized());
  EXPECT_EQ(run.system->GetZoneSizing(1)->MaxCFM(), 0);
  EXPECT_EQ(run.facade->SSAir().CoolCoilTot(), 0);
}

// The window shows each engine's step in turn; the simulation advances the
// bar by 5 a month from where the sizing left it, to the full bar.
TEST_F(CalculationRun, EachEngineShowsItsStepInTheWindow) {
  PlainProgressWindow window;
  OfficeFloor::Calculation run = floor->Calculate(TransferFunctionMethod, &window);
  ASSERT_TRUE(run.succeeded);
  EXPECT_EQ(window.labels, (std::vector<std::string>{"Space/Zone load calculations:",
                                                     "Space/Zone sizing calculations:",
                                                     "Air system load calculations:"}));
  EXPECT_EQ(window.value, 100);
}

TEST_F(CalculationRun, AnAirSystemWithoutSpacesIsRefused) {
  OfficeFloor empty;
  empty.EditAirSystem([](VTMSystemObj10::CAirSystem& system) {
    for (int16_t z = 1; z <= OfficeFloor::Zones; ++z) {
      system.GetZoneData(z)->SetSpaceID(1, 0);
      system.GetZoneData(z)->SetTotalSpacesInZone(0);
    }
  });
  OfficeFloor::Calculation run = empty.Calculate(TransferFunctionMethod);
  EXPECT_FALSE(run.succeeded);
  ASSERT_EQ(run.errors->entries.size(), 1u);
  EXPECT_EQ(run.errors->last().error.Number, vb::err::SubscriptOutOfRange);
  EXPECT_EQ(run.errors->last().procedure, "RunCalcs()");
  EXPECT_FALSE(run.system->GetAirSystem().Sized());
}

// The calculation serves up to 100 zones (the benchmark calculates 100); a
// 101st is refused before any engine runs.
TEST_F(CalculationRun, MoreThanAHundredZonesAreRefused) {
  OfficeFloor large(101, ZoneSpaces::SharedByAll);
  OfficeFloor::Calculation run = large.Calculate(RadiantTimeSeriesMethod);
  EXPECT_FALSE(run.succeeded);
  ASSERT_EQ(run.errors->entries.size(), 1u);
  EXPECT_EQ(run.errors->last().error.Number, vb::err::SubscriptOutOfRange);
  EXPECT_EQ(run.errors->last().procedure, "RunCalcs()");
  EXPECT_EQ(run.facade->DXXFileHeader().CalculationMethod(), TransferFunctionMethod);  // nothing written
}

// A failure the simulation reports (here: scheduled ventilation whose
// schedule is gone, which only the simulation reads) reaches the caller under
// the controller's name and fails the calculation; the air system is not
// marked sized.
TEST_F(CalculationRun, ASimulationFailureFailsTheCalculation) {
  OfficeFloor broken;
  broken.EditAirSystem([](VTMSystemObj10::CAirSystem& system) {
    system.GetOutVent().SetVentType(VTMSystemObj10::VentilationControl_Types::ScheduledControl);
    system.GetOutVent().SetSchedule(999);
  });
  OfficeFloor::Calculation run = broken.Calculate(RadiantTimeSeriesMethod);
  EXPECT_FALSE(run.succeeded);
  ASSERT_EQ(run.errors->entries.size(), 1u);
  EXPECT_EQ(run.errors->last().error, (vb::ErrorInfo{ErrCannotLoadVentSchedule, "Cannot load ventilation schedule."}));
  EXPECT_EQ(run.errors->last().cls, "CSysSimController");
  EXPECT_EQ(run.errors->last().procedure, "AirSysDesignSimController()");
  EXPECT_FALSE(run.system->GetAirSystem().Sized());
}

// The airflow sizing's own failure (a supply duct that leaks all its air)
// reaches the caller under the sizing's name, once: what fails after it
// follows from it. Nothing is taken as sized.
TEST_F(CalculationRun, ASizingFailureReachesTheCallerOnceAndFailsTheCalculation) {
  OfficeFloor leaky;
  leaky.EditAirSystem([](VTMSystemObj10::CAirSystem& system) { system.GetSupplyDuct().SetLeakRate(100); });
  OfficeFloor::Calculation run = leaky.Calculate(RadiantTimeSeriesMethod);
  EXPECT_FALSE(run.succeeded);
  ASSERT_EQ(run.errors->entries.size(), 1u);
  EXPECT_EQ(run.errors->entries.front().cls, "CSizingController");
  EXPECT_EQ(run.errors->entries.front().error.Number, vb::err::InvalidProcedureCall);  // refused, not divided by
  EXPECT_FALSE(run.system->GetAirSystem().Sized());
}

// A supply air reset on the outdoor air between two equal outdoor
// temperatures (version-3.0 and 4.0 records bring them) has no range to run
// over: the air system is refused before anything is calculated, naming it,
// the reset and both temperatures, for the single-zone, VAV and heat pump
// systems whose resets these are, by both methods.
TEST_F(CalculationRun, AnOutdoorResetBetweenEqualTemperaturesIsRefused) {
  using S = VTMSystemObj10::System_Types;
  using VTMSystemObj10::SupplyAirTemp_Types;
  const struct {
    S type;
    bool cooling;
    float temperature;
    const char* named;
  } cases[] = {{S::SingleZoneCAV, true, 60, "cooling supply air on the outdoor air between 60.0 °F and 60.0 °F"},
               {S::VAV, false, 20, "heating supply air on the outdoor air between 20.0 °F and 20.0 °F"},
               {S::WaterSourceHeatPump, true, 65, "cooling supply air on the outdoor air between 65.0 °F and 65.0 °F"}};
  for (const auto& c : cases) {
    const Kind& kind = *std::find_if(Kinds().begin(), Kinds().end(), [&](const Kind& k) { return k.type == c.type; });
    for (int16_t method : {TransferFunctionMethod, RadiantTimeSeriesMethod}) {
      SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << ", method " << method);
      OfficeFloor floor;
      Prepare(floor, kind, method);
      floor.EditAirSystem([&](VTMSystemObj10::CAirSystem& system) {
        auto reset = [&](auto& supply) {
          supply.SetSupAirReset(SupplyAirTemp_Types::ResetOnOutdoorAirSchedule);
          supply.SetOAMinTemp(c.temperature);
          supply.SetOAMaxTemp(c.temperature);
        };
        if (c.cooling)
          reset(system.GetCoolSys());
        else
          reset(system.GetHeatSys());
      });
      PlainProgressWindow window;
      OfficeFloor::Calculation run = floor.Calculate(method, &window);
      EXPECT_FALSE(run.succeeded);
      ASSERT_EQ(run.errors->entries.size(), 1u) << run.errors->last().error.Description;
      const vb::ErrorInfo& refused = run.errors->last().error;
      EXPECT_EQ(refused.Number, ErrOutdoorResetWithoutRange);
      EXPECT_NE(refused.Description.find("AHU-1 Office floor"), std::string::npos) << refused.Description;
      EXPECT_NE(refused.Description.find(c.named), std::string::npos) << refused.Description;
      EXPECT_EQ(run.errors->last().procedure, "Calculate()");
      EXPECT_TRUE(window.labels.empty()) << "no engine ran";
      EXPECT_TRUE(run.warnings.empty());
      EXPECT_FALSE(run.system->GetAirSystem().Sized());
    }
  }
}

// A calculation reads back every value it stores, whatever floor areas,
// people and multipliers its spaces have: the bounds its results file is
// read with follow from those spaces as the calculation adds them up, in
// single precision. A north office of 1,800.1 ft² (12.0007 people at 150 ft²
// a person) made the run refuse its own results: the floor's 102.0007
// people, added as singles, lay above the same people added exactly.
TEST_F(CalculationRun, ResultsReadBackWhateverTheSpacesAreasPeopleAndMultipliers) {
  const struct {
    float area, perPerson;
    int16_t multiplier;
  } cases[] = {{1800, 150, 1},    {1800.05f, 150, 1}, {1800.1f, 150, 1}, {1801, 150, 1},       {1799.9f, 150, 1},
               {1800, 149.9f, 1}, {1800, 150.1f, 1},  {1800.1f, 150, 3}, {1800.1f, 149.9f, 7}, {1799.9f, 150.1f, 2}};
  const auto edit = [&](float area, float perPerson, int16_t multiplier) {
    floor->EditSpace(0, [&](VTMSpaceObj10::CSpace& s) {
      s.SetFloorArea(area);
      s.GetPeople().SetOccupancy(perPerson);
    });
    floor->EditAirSystem(
        [&](VTMSystemObj10::CAirSystem& system) { system.GetZoneData(1)->SetSpaceMultiplier(1, multiplier); });
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area << " ft², " << c.perPerson << " ft² a person, " << c.multiplier
                                    << " copies");
    edit(c.area, c.perPerson, c.multiplier);
    OfficeFloor::Calculation run = floor->Calculate(TransferFunctionMethod);
    ASSERT_TRUE(run.succeeded);
    const auto index = static_cast<int16_t>(floor->systemIndex);
    ASSERT_TRUE(run.facade->Save(index));
    EXPECT_TRUE(run.facade->Load(index));
    for (const ReportedError& e : run.errors->entries) ADD_FAILURE() << e.error.Description;
    if (const std::optional<DamagedValue> beyond = run.facade->SizingBeyondItsResults())
      ADD_FAILURE() << "the air system file holds " << beyond->value << ", " << beyond->field;
  }
  edit(1800, 150, 1);
}

// Fault mended: a zone exhausting a CFM or less (0.5, 1, or a damaged file's
// 2.4e-43) has no exhaust temperature of its own in the air handler's
// balance, yet its exhaust was stored at the temperature an earlier hour
// left, with the zones' water: above saturation there, and the run refused
// its own results in a second box.
TEST_F(CalculationRun, AZoneExhaustingACfmOrLessStoresResultsItReadsBack) {
  float stored = 0;
  floor->EditSpace(0, [&](VTMSpaceObj10::CSpace& s) { stored = s.GetInfiltration().DirExhaustAir(); });
  for (const float exhaust : {2.4e-43f, 0.5f, 1.0f, 1.5f}) {
    SCOPED_TRACE(testing::Message() << exhaust << " CFM exhausted");
    floor->EditSpace(0, [&](VTMSpaceObj10::CSpace& s) { s.GetInfiltration().SetDirExhaustAir(exhaust); });
    OfficeFloor::Calculation run = floor->Calculate(TransferFunctionMethod);
    ASSERT_TRUE(run.succeeded);
    const auto index = static_cast<int16_t>(floor->systemIndex);
    ASSERT_TRUE(run.facade->Save(index));
    EXPECT_TRUE(run.facade->Load(index));
    for (const ReportedError& e : run.errors->entries) ADD_FAILURE() << e.error.Description;
  }
  floor->EditSpace(0, [&](VTMSpaceObj10::CSpace& s) { s.GetInfiltration().SetDirExhaustAir(stored); });
}

// Only a heating unit on outdoor control has a trip temperature, and the
// store holds only such a unit's to its limits: the hourly feed worked the
// trip temperature into every zone's unit whatever its control, and one no
// unit uses (infinite, under no unit or a room-thermostat unit) stopped the
// calculation with an unnamed "Overflow". It calculates, and gives the same
// results as the trip temperature the unit was stored with.
TEST_F(CalculationRun, ATripTemperatureNoUnitUsesIsNeverWorkedWith) {
  using VTMSystemObj10::SupplementalHeatUnit_Types;
  for (const SupplementalHeatUnit_Types unit :
       {SupplementalHeatUnit_Types::NotUsed, SupplementalHeatUnit_Types::BaseboardRoomTstat}) {
    SCOPED_TRACE(static_cast<int>(unit));
    floor->EditAirSystem([&](VTMSystemObj10::CAirSystem& s) { s.GetZoneData(1)->SetHeatUnitType(unit); });
    OfficeFloor::Calculation kept = floor->Calculate(TransferFunctionMethod);
    ASSERT_TRUE(kept.succeeded);
    const float heatingCoil = kept.system->GetZoneSizing(1)->HeatingCoilTot();
    floor->EditAirSystem([](VTMSystemObj10::CAirSystem& s) {
      s.GetZoneData(1)->SetHeatUnitTripTemp(std::numeric_limits<float>::infinity());
    });
    OfficeFloor::Calculation run = floor->Calculate(TransferFunctionMethod);
    for (const ReportedError& e : run.errors->entries) ADD_FAILURE() << e.error.Description;
    ASSERT_TRUE(run.succeeded);
    EXPECT_EQ(run.system->GetZoneSizing(1)->HeatingCoilTot(), heatingCoil);
  }
}

// The sizing results the air system file keeps are held to what the
// calculation stores, so that one no calculation stores makes the stored
// results stale: the floor areas, which the system design reports print and
// divide airflows by (a damaged file printed -8e30 ft², -1.8 ft², inf and
// NaN), are those of the zones' spaces and their copies, and the months
// those of a year. What the calculation works out from the results file is
// held to it: the coil load table and each zone's design loads and people
// are those of the file's loads, the system's exhaust its zones', its supply
// fan and ventilation airflows those of the sizing summary; the zones'
// airflows and capacities lie within what the sizing's rules give from the
// file's loads and the system's inputs (a zone of 1e12 CFM and one of 1e9
// CFM printed, within the bounds of the whole project).
TEST_F(CalculationRun, SizingResultsNoCalculationStoresAreFound) {
  OfficeFloor::Calculation run = floor->Calculate(TransferFunctionMethod);
  ASSERT_TRUE(run.succeeded);
  ASSERT_EQ(run.facade->SizingBeyondItsResults(), std::nullopt);
  VTMSystemObj10::CAirSystem& system = *run.system;
  const float floorArea = system.GetAirSizing().FloorArea();
  ASSERT_FLOAT_EQ(floorArea, 4 * 1800 + 8100);
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  using VTMSystemObj10::Months;
  const auto times = [](float factor) { return [factor](float value) { return value * factor; }; };
  const auto coolingCoilOfJuly15 = [&](auto& s, float factor) {
    s.GetCoilSize().SetCentralClgCoil(Months::July, 15, factor * s.GetCoilSize().CentralClgCoil(Months::July, 15));
  };
  const struct {
    const char* field;
    std::function<void(VTMSystemObj10::CAirSystem&)> damage;
    std::optional<int64_t> byte = std::nullopt;
  } cases[] = {
      {"the floor area of the system's sizing", [](auto& s) { s.GetAirSizing().SetFloorArea(-8e30f); }},
      {"the floor area of the system's sizing", [](auto& s) { s.GetAirSizing().SetFloorArea(kNaN); }},
      {"the floor area of the system's sizing",
       [&](auto& s) { s.GetAirSizing().SetFloorArea(floorArea - 1800); }},  // an office short
      {"the floor area of zone 2's sizing", [](auto& s) { s.GetZoneSizing(2)->SetFloorArea(-1.8f); }},
      {"the floor area of zone 2's sizing", [](auto& s) { s.GetZoneSizing(2)->SetFloorArea(kInfinity); }},
      {"the floor area of zone 3's sizing", [](auto& s) { s.GetZoneSizing(3)->SetFloorArea(0); }},
      {"the floor area of zone 1's sizing", [](auto& s) { s.GetZoneSizing(1)->SetFloorArea(8100); }},  // the core's
      {"the first calculated month of the system's sizing",
       [](auto& s) { s.GetAirSizing().SetCalcStartMonth(static_cast<Months>(13)); }},
      {"the last calculated month of the system's sizing",
       [](auto& s) { s.GetAirSizing().SetCalcEndMonth(static_cast<Months>(0)); }},
      {"the largest airflow of zone 1's sizing", [](auto& s) { s.GetZoneSizing(1)->SetMaxCFM(1e12f); }},
      {"the largest airflow of zone 2's sizing", [](auto& s) { s.GetZoneSizing(2)->SetMaxCFM(1e9f); }, 0},
      {"the largest airflow of zone 3's sizing",
       [&](auto& s) { s.GetZoneSizing(3)->SetMaxCFM(times(10)(s.GetZoneSizing(3)->MaxCFM())); }},
      {"the least airflow of zone 5's sizing",
       [&](auto& s) { s.GetZoneSizing(5)->SetMinCFM(times(10)(s.GetZoneSizing(5)->MaxCFM())); }},
      {"the reheat capacity of zone 4's sizing",
       [&](auto& s) { s.GetZoneSizing(4)->SetReheatCapacity(times(1.01f)(s.GetZoneSizing(4)->ReheatCapacity())); }},
      {"the least airflow of zone 3's sizing", [](auto& s) { s.GetZoneSizing(3)->SetMinCFM(1e9f); }, 4},
      {"the terminal airflow of zone 4's sizing", [](auto& s) { s.GetZoneSizing(4)->SetTermCFM(1e9f); }, 8},
      {"the reheat capacity of zone 2's sizing", [](auto& s) { s.GetZoneSizing(2)->SetReheatCapacity(1e6f); }},
      {"the heating unit capacity of zone 2's sizing",
       [](auto& s) { s.GetZoneSizing(2)->SetSpaceHeatCapacity(-1e6f); }},
      {"the design cooling load of zone 3's sizing",
       [&](auto& s) { s.GetZoneSizing(3)->SetMaxCooling(times(10)(s.GetZoneSizing(3)->MaxCooling())); }, 34},
      {"the design cooling load of zone 3's sizing",
       [&](auto& s) { s.GetZoneSizing(3)->SetMaxCooling(times(1.001f)(s.GetZoneSizing(3)->MaxCooling())); }},
      {"the design heating load of zone 1's sizing",
       [&](auto& s) { s.GetZoneSizing(1)->SetMaxHeating(times(10)(s.GetZoneSizing(1)->MaxHeating())); }, 38},
      {"the people of zone 5's sizing",
       [&](auto& s) { s.GetZoneSizing(5)->SetMaxPeople(s.GetZoneSizing(5)->MaxPeople() + 1); }, 42},
      {"the ventilation airflow of the system's sizing",
       [&](auto& s) { s.GetAirSizing().SetVentCFM(times(10)(s.GetAirSizing().VentCFM())); }},
      {"the supply fan airflow of the system's sizing",
       [&](auto& s) { s.GetAirSizing().SetSupplyFan1CFM(times(10)(s.GetAirSizing().SupplyFan1CFM())); }},
      {"the second supply fan airflow of the system's sizing",  // a VAV system has one fan
       [](auto& s) { s.GetAirSizing().SetSupplyFan2CFM(1e6f); }},
      {"the exhaust airflow of the system's sizing",
       [&](auto& s) { s.GetAirSizing().SetExhaustCFM(s.GetAirSizing().ExhaustCFM() + 1); }},
      // July 15:00 is the 187th load of the month-fastest table, 4 bytes each.
      {"the central cooling coil's load of July 15:00 in the coil table", [&](auto& s) { coolingCoilOfJuly15(s, 10); },
       (6 + 12 * 15) * 4},
      {"the central cooling coil's load of July 15:00 in the coil table",
       [&](auto& s) { coolingCoilOfJuly15(s, 1.001f); }},
      {"the central cooling coil's design load in the coil table",
       [](auto& s) { s.GetCoilSize().SetMaxCentralClg(s.GetCoilSize().MaxCentralClg() * 10); }, 3 * 288 * 4},
      {"the terminal heating coils' load in the coil table",
       [](auto& s) { s.GetCoilSize().SetTerminalHeatCoil(s.GetCoilSize().TerminalHeatCoil() + 1); }},
  };
  const VTMSystemObj10::AirSizingRecord calculated = system.GetAirSizing().GetStruct();
  const VTMSystemObj10::CoilSizeRecord coils = system.GetCoilSize().GetStruct();
  ASSERT_GT(coils.CentralClgCoil.at(7, 15), 0);
  ASSERT_GT(coils.TerminalHeatCoil, 0);
  std::vector<VTMSystemObj10::ZoneSizingDataRecord> zones;
  for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z) zones.push_back(system.GetZoneSizing(z)->GetStruct());
  for (const auto& c : cases) {
    c.damage(system);
    const std::optional<DamagedValue> beyond = run.facade->SizingBeyondItsResults();
    EXPECT_NE(beyond, std::nullopt) << c.field;
    if (beyond) {
      EXPECT_EQ(beyond->field, c.field);
      EXPECT_EQ(beyond->byte, c.byte.value_or(beyond->byte)) << c.field;
    }
    system.GetAirSizing().SetStruct(calculated);
    system.GetCoilSize().SetStruct(coils);
    for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z)
      system.GetZoneSizing(z)->SetStruct(zones[static_cast<std::size_t>(z - 1)]);
    ASSERT_EQ(run.facade->SizingBeyondItsResults(), std::nullopt) << c.field;
  }
}

// The sizing summary's fan airflows per ft² are the airflows the sizing
// gave the fans over the system's floor (the return fan's the supply fan's):
// one of 1e9, or ten times the fan's, printed in the sizing summary and is
// found, the results taken as stale.
TEST_F(CalculationRun, FanAirflowsPerAreaAreTheSizingsAirflowsOverTheFloor) {
  OfficeFloor::Calculation run = floor->Calculate(TransferFunctionMethod);
  ASSERT_TRUE(run.succeeded);
  const SSAirRec calculated = run.facade->SSAir().GetStruct();
  const struct {
    vb::Boolean SSAirRec::*used;
    float SSAirRec::*perArea;
    const char* field;
  } fans[] = {
      {&SSAirRec::SupplyFanUsed, &SSAirRec::SupplyFanFlowPerArea,
       "the supply fan's airflow per ft² of the sizing summary, the fan's airflow over the system's floor"},
      {&SSAirRec::ReturnFanUsed, &SSAirRec::ReturnFanFlowPerArea,
       "the return fan's airflow per ft² of the sizing summary, the fan's airflow over the system's floor"},
  };
  for (const auto& fan : fans) {
    ASSERT_TRUE(calculated.*fan.used) << fan.field;
    ASSERT_GT(calculated.*fan.perArea, 0) << fan.field;
    for (const float damaged : {1e9f, 10 * (calculated.*fan.perArea)}) {
      SSAirRec r = calculated;
      r.*fan.perArea = damaged;
      run.facade->SSAir().SetStruct(r);
      const std::optional<DamagedValue> beyond = run.facade->SizingBeyondItsResults();
      EXPECT_NE(beyond, std::nullopt) << fan.field << " at " << damaged;
      if (beyond) {
        EXPECT_EQ(beyond->field, fan.field);
      }
    }
    run.facade->SSAir().SetStruct(calculated);
    ASSERT_EQ(run.facade->SizingBeyondItsResults(), std::nullopt) << fan.field;
  }
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test

