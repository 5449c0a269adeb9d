// The air handler tag's layout by system type, on records set in memory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QMV42WOL/CWeather.h"
#include "QRD41TAG2/AirHandlerTag.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "VTMSystemObj10/CAirSystem.h"

namespace QRD41TAG2 {
namespace {

using VTMSystemObj10::System_Types;

// Fields() builds the list anew on each call, so a test can change system, results or weather
// between two lookups and the second sees the change.
struct AirHandler {
  AirHandler(System_Types type) {
    system.GetAirSystem().SetSystemType(type);
    // The summary is edited in a copy and takes effect only through SetStruct below. The main
    // coils' 120 and 80 differ from the precool's 30 and the preheat's 20, so a capacity tells
    // which coil it came from.
    auto ss = results.SSAir().GetStruct();
    ss.CoolCoilUsed = true;
    ss.CoolCoilTot = 120;
    ss.CoolCoilMonth = 7;
    ss.CoolCoilHour = 15;
    ss.HeatCoilUsed = true;
    ss.HeatCoilTot = 80;
    ss.PrecoolUsed = true;
    ss.PrecoolTot = 30;
    ss.PrecoolMonth = 7;
    ss.PrecoolHour = 15;
    ss.PreheatUsed = true;
    ss.PreheatTot = 20;
    ss.SupplyFanUsed = true;
    ss.ReturnFanUsed = true;
    results.SSAir().SetStruct(ss);
    results.SPAir().SPAirHtg().SetVentRecDB(-5);
    // The one cooling-month state set here; the heating coil test points its peak at it.
    results.SPAir().SPAirClg(1, 6)->SetVentRecDB(12);
    weather.SetWinterDB(-4);
    // The weather table counts hours from 1 where the peaks count from 0: a peak at hour 15 reads
    // entry 16.
    weather.SetDesDB(7, 16, 91);
  }
  std::vector<TagField> Fields() { return AirHandlerFields({"Co", 600}, {system, results, weather}); }
  // A field left out gives "(none)", so it can't be taken for one written as "0".
  std::string Value(const std::string& name) {
    for (const TagField& f : Fields())
      if (f.Name == name) return f.Value;
    return "(none)";
  }
  // Field numbers start at 1, so 0 marks a missing field.
  int32_t Number(const std::string& name) {
    for (const TagField& f : Fields())
      if (f.Name == name) return f.Number;
    return 0;
  }

  VTMSystemObj10::CAirSystem system;
  VTMDesignLoadObj11::CDesignLoad results;
  QMV42WOL::CWeather weather;
};

TEST(AirHandlerFieldsTest, TemperingVentilationReportsItsPrecoolAndPreheatCoilsAsItsCoils) {
  AirHandler unit(System_Types::TemperingVentilation);
  EXPECT_EQ(unit.Value("Clg_Coil_Total_Capacity"), "30");
  EXPECT_EQ(unit.Value("Clg_Coil_OADB"), "91");  // July, 15:00 of the design day
  EXPECT_EQ(unit.Value("Htg_Coil_Capacity"), "20");
  EXPECT_EQ(unit.Value("PreClg_Coil_Type"), "(none)");
  EXPECT_EQ(unit.Value("Clg_Coil_Vent_DB"), "(none)");

  // Taking away the precool capacity turns the layout round: the precool type is back as "0" and
  // the cooling coil's type is gone, though CoolCoilTot is still 120.
  auto ss = unit.results.SSAir().GetStruct();
  ss.PrecoolTot = 0;  // used but without a capacity: inactive
  unit.results.SSAir().SetStruct(ss);
  EXPECT_EQ(unit.Value("PreClg_Coil_Type"), "0");
  EXPECT_EQ(unit.Value("Clg_Coil_Type"), "(none)");
}

TEST(AirHandlerFieldsTest, HeatingCoilStateByItsPeak) {
  AirHandler unit(System_Types::VAV);
  EXPECT_EQ(unit.Value("Htg_Coil_Vent_DB"), "-5");  // no cooling-month peak: the heating design
  EXPECT_EQ(unit.Value("Htg_Coil_OADB"), "-4");
  auto ss = unit.results.SSAir().GetStruct();
  // With a month set, the ventilation state comes from SPAirClg(1, 6), 12 instead of -5. The hour
  // is used as it stands, with no 1 added.
  ss.HeatCoilMonth = 1;
  ss.HeatCoilHour = 6;
  unit.results.SSAir().SetStruct(ss);
  EXPECT_EQ(unit.Value("Htg_Coil_Vent_DB"), "12");
}

TEST(AirHandlerFieldsTest, FanTypeAndControlBySystemType) {
  // For VVT the bypass decides the control: 99 still gives "1", 100 gives "0". "(none)" means that
  // the control field is left out for both fans.
  const struct {
    System_Types type;
    int16_t bypass;
    const char* control;
  } cases[] = {
      {System_Types::CAVWithTerminalReheat, 0, "0"},
      {System_Types::VAV, 0, "1"},
      {System_Types::VVT, 99, "1"},
      {System_Types::VVT, 100, "0"},
      {System_Types::PackagedDXFanCoil, 0, "(none)"},
  };
  for (const auto& c : cases) {
    AirHandler unit(c.type);
    unit.system.GetCoolSys().SetBypassFlowRate(c.bypass);
    // Two different fan types, so a code read from the wrong fan would show.
    unit.system.GetSupplyFan().SetFanType(VTMSystemObj10::Fan_Types::UserDefined);
    unit.system.GetReturnFan().SetFanType(VTMSystemObj10::Fan_Types::BIAFWithVFD);
    EXPECT_EQ(unit.Value("Supply_Fan_Control"), c.control) << static_cast<int>(c.type);
    EXPECT_EQ(unit.Value("Return_Fan_Control"), c.control) << static_cast<int>(c.type);
    EXPECT_EQ(unit.Value("Supply_Fan_Type"), "1");  // user defined
    EXPECT_EQ(unit.Value("Return_Fan_Type"), "9");
    // A missing fan control keeps its number.
    EXPECT_EQ(unit.Number("Return_Fan_Type"), unit.Number("Supply_Fan_Configuration") + 2);
  }
}

// A unit whose precool or preheat coil is water-source reports its coils as
// a zone unit's; any other as an air handler of outdoor air only.
TEST(CommonVentUnitTest, FormByCoilSources) {
  AirHandler unit(System_Types::WaterSourceHeatPump);
  unit.system.GetPreheatCoil().SetSource(VTMSystemObj10::HeatCoolSource_Types::ST_WATERSOURCE_HEAT_PUMP);
  auto ss = unit.results.SSAir().GetStruct();
  ss.PrecoolMonth = 0;  // the precool peak in no cooling month
  unit.results.SSAir().SetStruct(ss);
  std::vector<TagField> fields = CommonVentUnitFields({"Co", 600}, {unit.system, unit.results, unit.weather});
  // Stops the test on a shorter list, before fields[28], the last of 29, is read.
  ASSERT_EQ(fields.size(), 29u);
  EXPECT_EQ(fields[11].Name, "Terminal_Clg_Vent_EWB");
  EXPECT_EQ(fields[11].Value, "-4");  // the winter design dry-bulb
  EXPECT_EQ(fields[28].Name, "Terminal_Htg_Water_Flow");

  // A precool coil of no code writes no type, but keeps its number.
  unit.system.GetPreheatCoil().SetSource(VTMSystemObj10::HeatCoolSource_Types::ST_HOT_WATER);
  unit.system.GetPrecoolCoil().SetSource(VTMSystemObj10::HeatCoolSource_Types::ST_IRRELEVANT);
  fields = CommonVentUnitFields({"Co", 600}, {unit.system, unit.results, unit.weather});
  EXPECT_EQ(fields[4].Name, "Humidity_Sensor_In_Return");
  EXPECT_EQ(fields[5].Name, "Clg_Coil_Airflow");
  // Neighbours in the list, yet two numbers apart: the number between belongs to the type that was
  // not written.
  EXPECT_EQ(fields[5].Number, fields[4].Number + 2);
}

TEST(CommonVentUnitTest, TypeCodeByCoilSources) {
  // In these rows a 2 on either coil gives 7. With a preheat of 7 the precool source decides: 1
  // gives 1, 3 gives 4, and 0 has no code.
  const struct {
    int32_t precool, preheat;
    std::optional<int32_t> code;
  } cases[] = {{2, 7, 7}, {3, 2, 7}, {1, 7, 1}, {3, 7, 4}, {0, 7, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(CommonVentTypeCode(c.precool, c.preheat), c.code) << c.precool;
}

}  // namespace
}  // namespace QRD41TAG2
