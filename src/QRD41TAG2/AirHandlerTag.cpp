/*
 * Turns one air system's inputs and stored sizing results into the ordered fields of its equipment
 * tag. AirHandlerFields serves central systems and CommonVentUnitFields the common ventilation
 * unit of a fan coil system; each starts one TagFieldList and passes it through the Add helpers,
 * which append to it and read from the same SystemResults. The order of those calls is the order
 * of the fields, so moving a call moves its fields in the tag. A coil or fan not in use writes a
 * type of "0" and no values, except in the terminal form, which makes no such test.
 */
#include "QRD41TAG2/AirHandlerTag.h"

#include <string>

#include "QMV42WOL/CWeather.h"
#include "QRD41TAG2/TagValues.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "vb/Convert.h"

namespace QRD41TAG2 {

using VTMSystemObj10::System_Types;

namespace {

template <class E>
int32_t Code(E value) {
  return static_cast<int32_t>(value);
}

bool IsTemperingVentilation(const SystemResults& s) {
  return s.system.GetAirSystem().SystemType() == System_Types::TemperingVentilation;
}

// A coil the results mark used counts only with a capacity; a negative one
// is a capacity too.
bool Active(bool used, float total) { return used && total != 0; }

// The fan type as the tag readers number it; a user-defined fan is the first.
std::string FanTypeText(const VTMSystemObj10::CCFanData& fan) {
  const auto type = fan.FanType();
  // The user-defined type gets "1" whatever its own number is; for the rest the number goes up by
  // one, so type 3 reads "4".
  return type == VTMSystemObj10::Fan_Types::UserDefined ? "1" : TagInteger(Code(type) + 1);
}

// How the supply and return fans of a central system are controlled: none
// for the zone unit types.
std::optional<std::string> FanControl(const SystemResults& s) {
  const int32_t type = Code(s.system.GetAirSystem().SystemType());
  if (type >= 1 && type <= 7) return "0";
  if (type >= 8 && type <= 10) return "1";
  // The ranges above are tested first, so this line decides only when VVT's number lies outside 1
  // to 10. A bypass flow of 99 gives "1", one of exactly 100 gives "0".
  if (type == Code(System_Types::VVT)) return s.system.GetCoolSys().BypassFlowRate() < 100 ? "1" : "0";
  return std::nullopt;
}

void AddHead(TagFieldList& list, const SystemResults& s) {
  list.Add("Economizer", TagYesNo(s.system.GetEconomizer().Used()));
  list.Add("Economizer_Type", TagInteger(Code(s.system.GetEconomizer().EconomizerType())));
  list.Add("Humidity_Sensor_In_Return", TagYesNo(s.system.GetHumidity().Used() || s.system.GetDehumid().Used()));
}

void AddCentralCooling(TagFieldList& list, const SystemResults& s) {
  auto& ss = s.Summary();
  if (!Active(ss.CoolCoilUsed(), ss.CoolCoilTot())) {
    list.Add("Clg_Coil_Type", "0");
    return;
  }
  const int16_t m = ss.CoolCoilMonth(), h = ss.CoolCoilHour();
  // The source goes up by one because "0" already stands for no coil: source 2 is written as "3".
  list.Add("Clg_Coil_Type", TagInteger(Code(s.system.GetCoolSys().Source()) + 1));
  list.Add("Clg_Coil_Airflow", ss.CoolCoilCFM());
  list.Add("Clg_Coil_Max_Airflow", ss.CoolCoilBlkCFM());
  list.Add("Clg_Coil_EDB", ss.CoolCoilDBIn());
  list.Add("Clg_Coil_EWB", ss.CoolCoilWBIn());
  list.Add("Clg_Coil_LDB", ss.CoolCoilDBOut());
  list.Add("Clg_Coil_LWB", ss.CoolCoilWBOut());
  list.Add("Clg_Coil_Water_DeltaT", s.system.GetAirSizing().CWDeltaT());
  list.Add("Clg_Coil_Water_Flow", ss.CoolCoilGPM());
  list.Add("Clg_Coil_OADB", s.Oadb(m, h));
  list.Add("Clg_Coil_Total_Capacity", ss.CoolCoilTot());
  list.Add("Clg_Coil_Sens_Capacity", ss.CoolCoilSens());
  // Looked up only for an active coil, since an hour the results do not hold raises an error. A
  // peak in month 0 takes the heating design's states, just as Oadb then gives the winter
  // dry-bulb.
  const auto& c = s.AtPeak(m, h);
  list.Add("Clg_Coil_Vent_Airflow", c.VentRecCFM());
  list.Add("Clg_Coil_Vent_DB", c.VentRecDB());
  // The states hold dry-bulb and humidity, so the wet-bulb is worked out here at the site's
  // pressure.
  list.Add("Clg_Coil_Vent_WB", s.WetBulb(c.VentRecDB(), c.VentRecSH()));
  list.Add("Clg_Coil_Return_DB", c.ReturnFanDB());
  list.Add("Clg_Coil_Return_WB", s.WetBulb(c.ReturnFanDB(), c.ReturnFanSH()));
}

void AddCentralHeating(TagFieldList& list, const SystemResults& s) {
  auto& ss = s.Summary();
  if (!Active(ss.HeatCoilUsed(), ss.HeatCoilTot())) {
    list.Add("Htg_Coil_Type", "0");
    return;
  }
  const int16_t m = ss.HeatCoilMonth(), h = ss.HeatCoilHour();
  list.Add("Htg_Coil_Type", TagInteger(Code(s.system.GetHeatSys().Source()) + 1));
  list.Add("Htg_Coil_Airflow", ss.HeatCoilCFM());
  list.Add("Htg_Coil_Max_Airflow", ss.HeatCoilMaxCFM());
  list.Add("Htg_Coil_EDB", ss.HeatCoilDBIn());
  list.Add("Htg_Coil_LDB", ss.HeatCoilDBOut());
  list.Add("Htg_Coil_Water_DeltaT", s.system.GetAirSizing().HWDeltaT());
  list.Add("Htg_Coil_Water_Flow", ss.HeatCoilGPM());
  list.Add("Htg_Coil_OADB", s.Oadb(m, h));
  list.Add("Htg_Coil_Capacity", ss.HeatCoilTot());
  const auto& state = s.AtPeak(m, h);
  list.Add("Htg_Coil_Vent_Airflow", state.VentRecCFM());
  list.Add("Htg_Coil_Vent_DB", state.VentRecDB());
  list.Add("Htg_Coil_Return_DB", state.ReturnFanDB());
}

// The precool coil's values after its type field, under `prefix`.
void AddPrecoolValues(TagFieldList& list, const SystemResults& s, const std::string& prefix) {
  // The type is left to the callers because they number it differently: AddPrecooling adds one to
  // the source, AddAirHandlerForm picks from fixed codes. Both test PrecoolActive first; nothing
  // here does.
  auto& ss = s.Summary();
  list.Add(prefix + "Airflow", ss.PrecoolCFM());
  list.Add(prefix + "Max_Airflow", ss.PrecoolMaxCFM());
  list.Add(prefix + "EDB", ss.PrecoolDBIn());
  list.Add(prefix + "EWB", ss.PrecoolWBIn());
  list.Add(prefix + "LDB", ss.PrecoolDBOut());
  list.Add(prefix + "LWB", ss.PrecoolWBOut());
  list.Add(prefix + "Water_DeltaT", s.system.GetAirSizing().CWDeltaT());
  list.Add(prefix + "Water_Flow", ss.PrecoolGPM());
  list.Add(prefix + "OADB", s.Oadb(ss.PrecoolMonth(), ss.PrecoolHour()));
  list.Add(prefix + "Total_Capacity", ss.PrecoolTot());
  list.Add(prefix + "Sens_Capacity", ss.PrecoolSens());
}

// The preheat coil's fields, its type first, under `prefix`.
void AddPreheatFields(TagFieldList& list, const SystemResults& s, const std::string& prefix) {
  // Unlike the precool helper, this one can write the type itself, as both callers want the source
  // plus one. They must have tested PreheatActive before the call.
  auto& ss = s.Summary();
  list.Add(prefix + "Type", TagInteger(Code(s.system.GetPreheatCoil().Source()) + 1));
  list.Add(prefix + "Airflow", ss.PreheatCFM());
  list.Add(prefix + "Max_Airflow", ss.PreheatMaxCFM());
  list.Add(prefix + "EDB", ss.PreheatDBIn());
  list.Add(prefix + "LDB", ss.PreheatDBOut());
  list.Add(prefix + "Water_DeltaT", s.system.GetAirSizing().HWDeltaT());
  list.Add(prefix + "Water_Flow", ss.PreheatGPM());
  list.Add(prefix + "OADB", s.Oadb(ss.PreheatMonth(), ss.PreheatHour()));
  list.Add(prefix + "Capacity", ss.PreheatTot());
}

bool PrecoolActive(const SystemResults& s) { return Active(s.Summary().PrecoolUsed(), s.Summary().PrecoolTot()); }
bool PreheatActive(const SystemResults& s) { return Active(s.Summary().PreheatUsed(), s.Summary().PreheatTot()); }

// A tempering ventilation unit's precool and preheat coils are its cooling
// and heating coils; an inactive one keeps its own name.
void AddPrecooling(TagFieldList& list, const SystemResults& s) {
  if (!PrecoolActive(s)) {
    list.Add("PreClg_Coil_Type", "0");
    return;
  }
  // With the prefix "Clg_Coil_" the field EDB becomes Clg_Coil_EDB, the name AddCentralCooling
  // uses. The two cannot meet in one tag, because AirHandlerFields leaves the central coils out
  // for such a unit.
  const std::string prefix = IsTemperingVentilation(s) ? "Clg_Coil_" : "PreClg_Coil_";
  list.Add(prefix + "Type", TagInteger(Code(s.system.GetPrecoolCoil().Source()) + 1));
  AddPrecoolValues(list, s, prefix);
}

void AddPreheating(TagFieldList& list, const SystemResults& s) {
  if (!PreheatActive(s)) {
    list.Add("PreHtg_Coil_Type", "0");
    return;
  }
  AddPreheatFields(list, s, IsTemperingVentilation(s) ? "Htg_Coil_" : "PreHtg_Coil_");
}

void AddSupplyFan(TagFieldList& list, const SystemResults& s) {
  if (!s.Summary().SupplyFanUsed()) {
    list.Add("Supply_Fan_Type", "0");
    return;
  }
  list.Add("Supply_Fan_Type", FanTypeText(s.system.GetSupplyFan()));
  list.Add("Supply_Fan_Airflow", s.system.GetAirSizing().SupplyFan1CFM());
  list.Add("Supply_Fan_Configuration", TagInteger(Code(s.system.GetSupplyFan().Configuration())));
  // The readers find the fan control at its place even where it is missing.
  if (const auto control = FanControl(s))
    list.Add("Supply_Fan_Control", *control);
  else
    list.SkipNumber();
}

void AddReturnFan(TagFieldList& list, const SystemResults& s) {
  if (!s.Summary().ReturnFanUsed()) {
    list.Add("Return_Fan_Type", "0");
    return;
  }
  list.Add("Return_Fan_Type", FanTypeText(s.system.GetReturnFan()));
  list.Add("Return_Fan_Airflow", s.Summary().ReturnFanCFM());
  // A missing control needs no SkipNumber here: this is the last field of the tag, so none after
  // it could shift.
  if (const auto control = FanControl(s)) list.Add("Return_Fan_Control", *control);
}

}  // namespace

// Makes no range check: SystemTags calls it with classes 1 to 5 only, and class 0 would give -1.
int32_t AirHandlerTypeCode(int32_t equipClass) { return equipClass - 1; }

std::vector<TagField> AirHandlerFields(const TagCommon& common, const SystemResults& sources) {
  TagFieldList list(common);
  AddHead(list, sources);
  list.Add("Location_Name", vb::Trim(sources.weather.DesStateName()));
  list.Add("City_Name", vb::Trim(sources.weather.DesCityName()));
  // Must stay the same test that picks the prefixes in AddPrecooling and AddPreheating; if the two
  // differed, the Clg_Coil_ and Htg_Coil_ fields could be written twice.
  if (!IsTemperingVentilation(sources)) {
    AddCentralCooling(list, sources);
    AddCentralHeating(list, sources);
  }
  AddPrecooling(list, sources);
  AddPreheating(list, sources);
  AddSupplyFan(list, sources);
  AddReturnFan(list, sources);
  return list.Fields();
}

std::optional<int32_t> FanCoilUnitTypeCode(int32_t systemType) {
  switch (static_cast<System_Types>(systemType)) {
    case System_Types::PackagedDXFanCoil:
      return 5;
    case System_Types::SplitDXFanCoil:
      return 6;
    case System_Types::WaterSourceHeatPump:
      return 7;
    case System_Types::TwoPipeFanCoil:
    case System_Types::FourPipeFanCoil:
      return 8;
    default:
      return std::nullopt;
  }
}

namespace {
// Compared with the source of either coil, while the two numbers below are compared with the
// precool source only.
constexpr int32_t kWaterSource = 2;  // water-cooled DX precool, water-source heat pump preheat
constexpr int32_t kAirCooledDX = 1;
constexpr int32_t kChilledWater = 3;
}  // namespace

// Goes by the source numbers alone. CommonVentTypeCode and CommonVentUnitFields both ask here, so
// type code 7 and the terminal fields go together.
bool CommonVentIsTerminal(int32_t precoolSource, int32_t preheatSource) {
  return precoolSource == kWaterSource || preheatSource == kWaterSource;
}

std::optional<int32_t> CommonVentTypeCode(int32_t precoolSource, int32_t preheatSource) {
  // Comes first because a water source on either side outranks the other codes: precool 1 with
  // preheat 2 gives 7, not 1. Precool 3 with preheat 1 gives 4.
  if (CommonVentIsTerminal(precoolSource, preheatSource)) return 7;
  if (precoolSource == kAirCooledDX) return 1;
  if (precoolSource == kChilledWater) return 4;
  return std::nullopt;
}

namespace {

// A water-source unit: its coils as a zone unit's, fed wholly with outdoor air.
void AddTerminalForm(TagFieldList& list, const SystemResults& s) {
  auto& ss = s.Summary();
  const int16_t mc = ss.PrecoolMonth(), hc = ss.PrecoolHour();
  list.Add("Terminal_Clg_Type", "3");
  list.Add("Terminal_Clg_Airflow", ss.PrecoolCFM());
  list.Add("Terminal_Fan_Airflow", ss.DesignVentCFM());
  list.Add("Terminal_Clg_EDB", ss.PrecoolDBIn());
  list.Add("Terminal_Clg_EWB", ss.PrecoolWBIn());
  list.Add("Terminal_Clg_LDB", ss.PrecoolDBOut());
  list.Add("Terminal_Clg_LWB", ss.PrecoolWBOut());
  list.Add("Terminal_Clg_Vent_Flow_Pct", "100");
  list.Add("Terminal_Clg_Vent_EDB", s.Oadb(mc, hc));
  // The design days count hours from 1, so peak hour 14 is read as 15; the sum is an int and is
  // cast back for the call. In month 0 there is no design day to read, and the winter dry-bulb
  // takes the place of the wet-bulb.
  const float ventWB = mc >= 1 ? s.WetBulb(s.weather.DesDB(mc, static_cast<int16_t>(hc + 1)),
                                           s.weather.DesSH(mc, static_cast<int16_t>(hc + 1)))
                               : s.weather.WinterDB();
  list.Add("Terminal_Clg_Vent_EWB", ventWB);
  list.Add("Terminal_Clg_OADB", s.Oadb(mc, hc));
  // The value -1 fills the fields this form has no figure for, here the room states and further
  // down the water flows.
  list.Add("Terminal_Clg_Room_DB", "-1");
  list.Add("Terminal_Clg_Room_WB", "-1");
  list.Add("Terminal_Clg_Water_DeltaT", s.system.GetAirSizing().CWDeltaT());
  list.Add("Terminal_Clg_Water_Flow", "-1");
  list.Add("Terminal_Clg_Sens_Capacity", ss.PrecoolSens());
  list.Add("Terminal_Clg_Total_Capacity", ss.PrecoolTot());
  list.Add("Terminal_Htg_Type", "3");
  list.Add("Terminal_Htg_Airflow", ss.PreheatCFM());
  list.Add("Terminal_Htg_Capacity", ss.PreheatTot());
  list.Add("Terminal_Htg_EDB", ss.PreheatDBIn());
  list.Add("Terminal_Htg_LDB", ss.PreheatDBOut());
  list.Add("Terminal_Htg_Vent_Flow_Pct", "100");
  list.Add("Terminal_Htg_Vent_EDB", s.Oadb(ss.PreheatMonth(), ss.PreheatHour()));
  list.Add("Terminal_Htg_Room_DB", "-1");
  list.Add("Terminal_Htg_Water_DeltaT", s.system.GetAirSizing().HWDeltaT());
  list.Add("Terminal_Htg_Water_Flow", "-1");
}

std::string ScheduledVentControl(const SystemResults& s) {
  return s.system.GetOutVent().VentType() == VTMSystemObj10::VentilationControl_Types::ScheduledControl ? "1" : "0";
}

// An air handler of outdoor air only: its precool and preheat coils as its
// cooling and heating coils, without ventilation or return air.
void AddAirHandlerForm(TagFieldList& list, const SystemResults& s) {
  list.Add("Economizer", "0");
  list.Add("Economizer_Type", "0");
  list.Add("Humidity_Sensor_In_Return", "0");
  if (!PrecoolActive(s)) {
    list.Add("Clg_Coil_Type", "0");
  } else {
    const int32_t source = Code(s.system.GetPrecoolCoil().Source());
    // Source 1 becomes "2" and source 3 becomes "4". Source 2 does not get this far, as
    // CommonVentUnitFields sends it to the terminal form; for another source only the number of
    // the field is used up, and the values still follow.
    if (source == kAirCooledDX)
      list.Add("Clg_Coil_Type", "2");
    else if (source == kChilledWater)
      list.Add("Clg_Coil_Type", "4");
    else
      list.SkipNumber();
    AddPrecoolValues(list, s, "Clg_Coil_");
  }
  if (PreheatActive(s))
    AddPreheatFields(list, s, "Htg_Coil_");
  else
    list.Add("Htg_Coil_Type", "0");

  auto& ss = s.Summary();
  if (!ss.SupplyFanUsed()) {
    list.Add("Supply_Fan_Type", "0");
  } else {
    list.Add("Supply_Fan_Type", FanTypeText(s.system.GetSupplyFan()));
    // The design ventilation airflow is reported here, where AddSupplyFan takes the fan's airflow
    // from the air sizing.
    list.Add("Supply_Fan_Airflow", ss.DesignVentCFM());
    list.Add("Supply_Fan_Configuration", "1");
    list.Add("Supply_Fan_Control", ScheduledVentControl(s));
  }
  if (!ss.ReturnFanUsed()) {
    list.Add("Return_Fan_Type", "0");
  } else {
    list.Add("Return_Fan_Type", FanTypeText(s.system.GetReturnFan()));
    list.Add("Return_Fan_Airflow", ss.ReturnFanCFM());
    list.Add("Return_Fan_Control", ScheduledVentControl(s));
  }
}

}  // namespace

std::vector<TagField> CommonVentUnitFields(const TagCommon& common, const SystemResults& sources) {
  TagFieldList list(common);
  if (CommonVentIsTerminal(Code(sources.system.GetPrecoolCoil().Source()),
                           Code(sources.system.GetPreheatCoil().Source())))
    AddTerminalForm(list, sources);
  else
    AddAirHandlerForm(list, sources);
  return list.Fields();
}

}  // namespace QRD41TAG2
