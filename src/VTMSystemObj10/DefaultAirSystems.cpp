#include "VTMSystemObj10/DefaultAirSystems.h"

#include <vector>

#include "VTMSystemObj10/CAirSystem.h"

// Starting values of new air systems, in inch-pound units (deg F, in. of
// water, cfm, fractions unless said). Each value states its basis. The
// engineer adjusts them to the project; these are values a designer would
// accept as a first pass. Fields that no part of the program reads (equipment
// ratings, performance curves, direct heaters) are left at zero, and so are
// the inputs of equipment a system does not use.

namespace VTMSystemObj10 {
namespace {

const VariantArray<bool> kEveryMonth(1, std::vector<bool>(12, true));

// Part-load power of a fan on a variable-speed drive, as a fraction of its
// full-load power at airflow fraction x: the variable-volume fan curve of
// ASHRAE 90.1 Appendix G (Table G3.1.3.15, method 2).
double VariableSpeedFanPower(double x) { return 0.0013 + 0.1470 * x + 0.9506 * x * x - 0.0998 * x * x * x; }

// KWValue(k) is the power fraction at (k - 1) x 10 % of the design airflow.
void SetVariableSpeedCurve(CCFanData& fan) {
  for (int16_t k = 1; k <= 11; ++k) fan.SetKWValue(k, static_cast<float>(VariableSpeedFanPower((k - 1) / 10.0)));
}

// A constant-volume fan runs at its design airflow whenever it runs, so it
// draws its full-load power at every point of the curve.
void SetConstantVolumeCurve(CCFanData& fan) {
  for (int16_t k = 1; k <= 11; ++k) fan.SetKWValue(k, 1.0f);
}

void SetHeader(CAirSystem& system, Equipment_Types equipment, System_Types type) {
  CCAirSystem& header = system.GetAirSystem();
  // The name stays unset: a system saved without a name of its own is named
  // "System <index>", so new systems never share a name.
  header.SetEquipClass(equipment);
  header.SetSystemType(type);
  // A typical office day: the system starts at 7 a.m. and runs 12 hours.
  header.SetSystemStartup(7);
  header.SetDurationOfOperation(12);
  // One zone; the project tree adds one per space (all spaces in zone 1 for
  // a single-zone system).
  header.SetNumZones(1);
}

// Thermostat set points and zone defaults every template shares.
void SetZoneDefaults(CCZoneData& zone) {
  zone.SetName("Zone 1");
  // Occupied 75 deg F cooling and 70 deg F heating: within the ASHRAE 55
  // comfort zone for summer and winter clothing, and 5 deg F apart, the dead
  // band ASHRAE 90.1 (6.4.3.1.2) asks of zone thermostats.
  zone.SetOccCoolSetpt(75.0f);
  zone.SetOccHeatSetpt(70.0f);
  // Unoccupied set-up to 85 and set-back to 60 deg F: the usual night
  // settings, 10 deg F from the occupied set points, which keeps the morning
  // recovery short.
  zone.SetUnoccCoolSetpt(85.0f);
  zone.SetUnoccHeatSetpt(60.0f);
  // Proportional band of an ordinary room thermostat.
  zone.SetTstatRange(2.0f);
  // No load diversity: the zone's loads peak together.
  zone.SetDiversityFactor(1.0f);
  zone.SetAirRateSpec(VentilationUnits_Types::VU_CFM);
  // One set of thermostat, terminal and unit inputs for all zones, as the
  // air system form keeps them.
  zone.SetAllZoneTstatSame(true);
  zone.SetAllZoneHtgUnitsSame(true);
  zone.SetAllZoneTermsSame(true);
  zone.SetAllZoneTermClgSame(true);
  zone.SetAllZoneTermHtgSame(true);
}

// Outdoor air: a constant ventilation airflow, sized from the spaces'
// ventilation requirements, whenever the system runs.
void SetVentilation(CCOutdoorVent& vent, int16_t sizingMethod) {
  vent.SetVentType(VentilationControl_Types::ConstantVentilationAirflow);
  vent.SetCommonSys(false);
  vent.SetSizingMethod(sizingMethod);
  // Never below the design ventilation airflow (used only if the engineer
  // chooses proportional or demand control): ASHRAE 62.1 requires the design
  // rate whenever the spaces are occupied.
  vent.SetMinVentRate(1.0f);
  // Demand control, if chosen (ppm): outdoor air at about 400 ppm; the
  // minimum airflow up to 100 ppm above it, full design airflow at 700 ppm
  // above it, the steady-state rise at about 15 cfm per sedentary person
  // (ASHRAE 62.1, informative appendix on carbon dioxide).
  vent.SetOutdoorCO2(400);
  vent.SetMinCO2(100);
  vent.SetMaxCO2(700);
  vent.SetSchedule(0);
  vent.SetDampersOn(true);
  // Closed low-leakage dampers (ASHRAE 90.1 6.4.3.4.3: 4 cfm/ft2 at 1 in. of
  // water) leak well under 1 % of the design flow; 1 % allows for wear.
  vent.SetLeakRate(1);
}

// Supply ducts sealed and insulated (ASHRAE 90.1 6.4.4.1/6.4.4.2) and run
// inside the building envelope: their gain and leakage stay in the
// conditioned space. The engineer enters both for ducts outside it.
void SetSupplyDuct(CCSupplyDuct& duct) {
  duct.SetHeatGain(0);
  duct.SetLeakRate(0);
}

// Return air through the ceiling plenum, with the shares of the loads the
// air system form proposes: 70 % of the roof load and 30 % of the lighting
// load (recessed fixtures) go to the plenum, none of the wall load.
void SetCeilingPlenum(CCRetPlenum& plenum) {
  plenum.SetUsed(true);
  plenum.SetRoofGain(70);
  plenum.SetLightGain(30);
  plenum.SetWallGain(0);
}

// An integrated dry-bulb economizer; ASHRAE 90.1 (6.5.1) requires one on most
// cooling systems of 54 000 Btu/h and above. High limit 65 deg F, the fixed
// dry-bulb limit 90.1 (Table 6.5.1.1.3) sets for humid climates, safe in
// every climate zone; no low lock-out in practice, since the mixing dampers
// hold the supply temperature at any outdoor temperature: the low cut-off
// lies below every heating design temperature of the city database (the
// coldest 99.6 % dry-bulb of its source table is -76.2 deg F).
inline constexpr float NoLowLockOut = -100.0f;

void SetEconomizer(CCEconomizerData& economizer) {
  economizer.SetUsed(true);
  economizer.SetEconomizerType(EconomizerControl_Types::IntegratedDryBulb);
  economizer.SetUpCutoff(65.0f);
  economizer.SetLoCutoff(NoLowLockOut);
}

// Humidity control is off; the set points are ready for when it is chosen:
// humidify to 30 % relative humidity in winter, dehumidify above 60 % (ASHRAE
// 62.1 5.9 limits the design humidity to 65 %).
void SetHumidityControl(CCHumidityData& humidifier, CCDehumidData& dehumidifier) {
  humidifier.SetUsed(false);
  humidifier.SetSetpoint(0.30f);
  humidifier.SetDeviceType(HumidificationDevice_Types::SteamElectric);
  dehumidifier.SetUsed(false);
  dehumidifier.SetSetpoint(0.60f);
}

// No safety factors on the design loads: the calculation already works at
// design-day conditions, and margins oversize equipment (ASHRAE Handbook
// Fundamentals, nonresidential load calculations); the engineer adds them
// deliberately.
void SetSafetyFactors(CCSafetyFactor& factors) {
  factors.SetSensible(0.0f);
  factors.SetLatent(0.0f);
  factors.SetHeating(0.0f);
}

// Cooling, heating and coils available all year; the calculation asks for
// them only when the loads do.
void SetAvailability(CAirSystem& system) {
  system.GetCoolSys().SetAllSchedules(kEveryMonth);
  system.GetHeatSys().SetAllSchedules(kEveryMonth);
  system.GetPreheatCoil().SetAllSchedules(kEveryMonth);
  system.GetPrecoolCoil().SetAllSchedules(kEveryMonth);
  CCZoneSchedule& zoneEquipment = system.GetZoneSchedule();
  zoneEquipment.SetReheatCoils(kEveryMonth);
  zoneEquipment.SetHeatingUnits(kEveryMonth);
  zoneEquipment.SetTermClgSchedules(kEveryMonth);
  zoneEquipment.SetTermClgSource(HeatCoolSource_Types::ST_CHILLED_WATER);
}

// Sizing: zone airflow from the zone's peak (block) load, each space's share
// from its load at that hour; values calculated by the program. Water
// temperature differences for coil water flows: chilled water 44 to 56 deg F
// (12 deg F, the design of ASHRAE 90.1 Appendix G G3.1.3.8); hot water 180 to
// 160 deg F (20 deg F, the conventional coil design drop).
void SetSizing(CAirSystem& system) {
  CCAirSizing& sizing = system.GetAirSizing();
  sizing.SetSizingMethod(SizingMethod_Types::PeakZoneLoadCoincidentSpaces);
  sizing.SetSource(SizingSource_Types::ProgramCalculated);
  sizing.SetCWDeltaT(12.0f);
  sizing.SetHWDeltaT(20.0f);
  sizing.SetSDLSForPeakHour(true);
  sizing.SetSDLSMonth(Months::January);
  system.GetZoneSizing(1)->SetSource(SizingSource_Types::ProgramCalculated);
}

void SetCommonInputs(CAirSystem& system, Equipment_Types equipment, System_Types type, int16_t ventSizingMethod) {
  SetHeader(system, equipment, type);
  SetZoneDefaults(*system.GetZoneData(1));
  SetVentilation(system.GetOutVent(), ventSizingMethod);
  SetSupplyDuct(system.GetSupplyDuct());
  SetHumidityControl(system.GetHumidity(), system.GetDehumid());
  SetSafetyFactors(system.GetSafetyFactor());
  SetAvailability(system);
  SetSizing(system);
}

// ---- Equipment ----

// Central cooling controlled to a supply temperature.
struct Cooling {
  HeatCoolSource_Types source;
  float supplyTemp;            // deg F leaving the coil at design
  SupplyAirTemp_Types control;
  float noDemandTemp;          // deg F, the upper end of a reset
  float coilBypass;            // fraction of the air passing the coil untreated
};

void SetCooling(CCCoolData& cooling, const Cooling& in) {
  cooling.SetUsed(true);
  cooling.SetSource(in.source);
  cooling.SetSupAirSpec(SupplyAirSizing_Types::SupplyTemperature);
  cooling.SetSupAirVal(in.supplyTemp);
  cooling.SetSupAirReset(in.control);
  cooling.SetResetTemp(in.noDemandTemp);
  cooling.SetCoilBypass(in.coilBypass);
  // Cooling off outside the occupied hours; the set-up temperature then floats.
  cooling.SetUnoccCool(false);
}

// Central heating controlled to a supply temperature.
struct Heating {
  bool used;
  HeatCoolSource_Types source;
  float supplyTemp;            // deg F at design
  SupplyAirTemp_Types control;
  float noDemandTemp;          // deg F, the lower end of a reset
};

void SetHeating(CCHeatData& heating, const Heating& in) {
  heating.SetUsed(in.used);
  heating.SetSource(in.source);
  heating.SetSupAirSpec(SupplyAirSizing_Types::SupplyTemperature);
  heating.SetSupAirVal(in.supplyTemp);
  heating.SetSupAirReset(in.control);
  heating.SetResetTemp(in.noDemandTemp);
}

// A fan given by its total static pressure and overall efficiency (fan,
// drive and motor), drawing air through the coils.
struct Fan {
  bool used;
  Fan_Types type;
  float totalStatic;  // in. of water
  float efficiency;
  bool variableSpeed;
};

void SetFan(CCFanData& fan, const Fan& in) {
  fan.SetUsed(in.used);
  fan.SetFanType(in.type);
  fan.SetPerfUnits(FanPerfUnits_Types::TotalStaticPressure);
  fan.SetValue(in.totalStatic);
  fan.SetEfficiency(in.efficiency);
  fan.SetConfiguration(FanConfig_Types::DrawThru);
  if (in.variableSpeed) SetVariableSpeedCurve(fan);
  else SetConstantVolumeCurve(fan);
}

// The zone's terminal, its smallest airflow in percent of its design airflow
// and its reheat.
void SetTerminal(CCZoneData& zone, SupplyTerminal_Types type, float minimumPercent, bool reheat) {
  zone.SetTermType(type);
  zone.SetMinAirSpec(VentilationUnits_Types::VU_PERCENT_SUPPLY_AIR);
  zone.SetMinAirValue(minimumPercent);
  zone.SetReheatCoil(reheat);
}

// ---- The three systems ----

// Single-zone constant-volume packaged rooftop unit: air-cooled DX cooling,
// natural-gas heat, one forward-curved supply fan, ceiling return plenum.
void BuildSingleZoneCAV(CAirSystem& system) {
  // Ventilation sizing by the sum of the spaces' requirements: a single zone
  // has a ventilation efficiency of 1 anyway.
  SetCommonInputs(system, Equipment_Types::ET_PKG_RTU, System_Types::SingleZoneCAV, 0);

  SetCooling(system.GetCoolSys(),
             {.source = HeatCoolSource_Types::ST_AIR_COOLED_DX,
              // 55 deg F leaving the coil: the conventional supply temperature,
              // low enough (dew point about 54 deg F) to hold a 75 deg F room
              // near 50 % relative humidity.
              .supplyTemp = 55.0f,
              // Compressor stages cycle with the thermostat while the fan runs
              // continuously in occupied hours to ventilate (ASHRAE 62.1); with
              // no demand the air leaves at room temperature (the occupied
              // cooling set point).
              .control = SupplyAirTemp_Types::CycledOrStagedCoilFanOn,
              .noDemandTemp = 75.0f,
              // A packaged DX coil of 3 to 4 rows at high fin density lets
              // about 10 % of the air pass untreated.
              .coilBypass = 0.10f});

  SetHeating(system.GetHeatSys(),
             {.used = true,
              .source = HeatCoolSource_Types::ST_COMBUST_NAT_GAS,
              // 100 deg F: within the 30 to 60 deg F rise of packaged gas heat
              // sections over a mixed-air temperature of about 60 deg F, and
              // moderate, so warm air supplied from the ceiling does not stratify.
              .supplyTemp = 100.0f,
              .control = SupplyAirTemp_Types::CycledOrStagedCoilFanOn,
              .noDemandTemp = 70.0f});

  // Supply fan: forward-curved, belt driven. Total static 1.5 in. of water:
  // about 0.75 external (ducts, diffusers) and 0.75 internal (filters, DX
  // coil, heat section, economizer). Overall efficiency 0.50: fan about
  // 60 %, belt 97 %, motor 85 %. Relief through a barometric damper: no
  // return fan, no second supply fan.
  SetFan(system.GetSupplyFan(), {.used = true, .type = Fan_Types::ForwardCurved, .totalStatic = 1.5f,
                                 .efficiency = 0.50f, .variableSpeed = false});

  SetEconomizer(system.GetEconomizer());
  SetCeilingPlenum(system.GetRetPlenum());
  // Diffusers at the constant design airflow, no reheat.
  SetTerminal(*system.GetZoneData(1), SupplyTerminal_Types::Diffuser, 100.0f, false);
}

// Variable-air-volume system: chilled-water air handler with a hot-water
// preheat coil, supply and return fans on variable-speed drives, VAV boxes
// with hot-water reheat, ceiling return plenum.
void BuildVav(CAirSystem& system) {
  // Ventilation sizing by ASHRAE Standard 62.1 (the multiple-zone procedure
  // a VAV system needs).
  SetCommonInputs(system, Equipment_Types::ET_CW_AHU, System_Types::VAV, 1);

  SetCooling(system.GetCoolSys(),
             {.source = HeatCoolSource_Types::ST_CHILLED_WATER,
              // 55 deg F held constant at the design supply temperature, the
              // conventional basis for sizing VAV airflows and dehumidifying.
              .supplyTemp = 55.0f,
              .control = SupplyAirTemp_Types::ConstantTempFanOn,
              // Upper end of a reset, if the engineer chooses one: 60 deg F, a
              // reset of 25 % of the 20 deg F between supply and room, the
              // least ASHRAE 90.1 (6.5.3.5) requires of multiple-zone VAV systems.
              .noDemandTemp = 60.0f,
              // A six-row chilled-water coil at about 500 fpm face velocity
              // lets some 3 to 8 % of the air pass untreated.
              .coilBypass = 0.05f});

  // No central heating coil: the zones heat through their reheat coils. The
  // values apply if the engineer adds one (morning warm-up).
  SetHeating(system.GetHeatSys(), {.used = false,
                                   .source = HeatCoolSource_Types::ST_HOT_WATER,
                                   .supplyTemp = 90.0f,
                                   .control = SupplyAirTemp_Types::ConstantTempFanOn,
                                   .noDemandTemp = 70.0f});

  // Hot-water preheat on the mixed air, holding it at 53 deg F, 2 deg F below
  // the cooling supply temperature (the rule the air system form applies), so
  // cold outdoor air never reaches the cooling coil.
  CCCoilData& preheat = system.GetPreheatCoil();
  preheat.SetUsed(true);
  preheat.SetSource(HeatCoolSource_Types::ST_HOT_WATER);
  preheat.SetSetpoint(53.0f);
  preheat.SetDownStream(true);

  // Supply fan: airfoil on a variable-speed drive. Total static 4.0 in. of
  // water: about 2.0 internal (filters, coils, mixing box, casing) and 2.0
  // external (ducts, VAV box inlet pressure, diffusers). Overall efficiency
  // 0.65: fan 75 %, motor 93 %, drive 97 %, belt 97 %.
  SetFan(system.GetSupplyFan(), {.used = true, .type = Fan_Types::BIAFWithVFD, .totalStatic = 4.0f,
                                 .efficiency = 0.65f, .variableSpeed = true});
  // Return fan, which the economizer needs to relieve building air: 1.0 in.
  // of water (return grilles, plenum, return and relief dampers), a smaller
  // fan at 0.55 overall, on a variable-speed drive tracking the supply fan.
  SetFan(system.GetReturnFan(), {.used = true, .type = Fan_Types::BIAFWithVFD, .totalStatic = 1.0f,
                                 .efficiency = 0.55f, .variableSpeed = true});

  SetEconomizer(system.GetEconomizer());
  SetCeilingPlenum(system.GetRetPlenum());

  // VAV boxes with hot-water reheat, turning down to 30 % of the design
  // airflow, the minimum ASHRAE 90.1 (6.5.2.1, 2010 edition) allowed to be
  // reheated and ample for office ventilation. Reheat discharge at 85 deg F,
  // 15 deg F above the heating set point: warmer air supplied from the
  // ceiling stratifies, and ASHRAE 62.1 then lowers the air distribution
  // effectiveness below 1.
  CCZoneData& zone = *system.GetZoneData(1);
  SetTerminal(zone, SupplyTerminal_Types::VAVBoxWithRH, 30.0f, true);
  zone.SetTermSupTemp(85.0f);
  CCZoneSchedule& zoneEquipment = system.GetZoneSchedule();
  zoneEquipment.SetReheatSource(HeatCoolSource_Types::ST_HOT_WATER);
  zoneEquipment.SetHeatingSource(HeatCoolSource_Types::ST_HOT_WATER);
}

// Water-source heat pumps: one ducted heat pump per zone (the fan-coil class
// of equipment) on a closed water loop held between 60 and 90 deg F by a
// boiler and a closed-circuit cooler; each unit takes its outdoor air
// directly, ducted return.
void BuildWaterSourceHeatPump(CAirSystem& system) {
  SetCommonInputs(system, Equipment_Types::ET_FANCOILS, System_Types::WaterSourceHeatPump, 0);

  SetCooling(system.GetCoolSys(),
             {.source = HeatCoolSource_Types::ST_WATER_COOLED_DX,
              // 55 deg F off the heat pump's coil in cooling, the compressor
              // cycling with the thermostat while the fan runs.
              .supplyTemp = 55.0f,
              .control = SupplyAirTemp_Types::CycledOrStagedCoilFanOn,
              .noDemandTemp = 75.0f,
              // A compact 3-row heat pump coil lets about 10 % of the air
              // pass untreated.
              .coilBypass = 0.10f});

  // Heat pump heating: about 95 deg F leaving a unit that takes 70 deg F
  // room air from a 60 to 70 deg F loop.
  SetHeating(system.GetHeatSys(), {.used = true,
                                   .source = HeatCoolSource_Types::ST_WATERSOURCE_HEAT_PUMP,
                                   .supplyTemp = 95.0f,
                                   .control = SupplyAirTemp_Types::CycledOrStagedCoilFanOn,
                                   .noDemandTemp = 70.0f});

  // The heat pumps' own blowers are the zones' terminal fans; there is no
  // central supply fan. The supply fan record carries the blowers' inputs,
  // which the air system form shows and copies to every zone: total static
  // 0.8 in. of water (about 0.5 external for a ducted unit and 0.3 for coil,
  // filter and cabinet); forward-curved blower with a PSC motor, 0.30 overall
  // (fan about 50 %, direct-drive motor about 60 %).
  constexpr float kBlowerStatic = 0.8f;
  constexpr float kBlowerEfficiency = 0.30f;
  SetFan(system.GetSupplyFan(), {.used = false, .type = Fan_Types::NotUsed, .totalStatic = kBlowerStatic,
                                 .efficiency = kBlowerEfficiency, .variableSpeed = false});

  // Ducted return: the form offers no plenum for this type. No economizer:
  // each unit takes a fixed outdoor airflow.
  system.GetRetPlenum().SetUsed(false);

  CCZoneData& zone = *system.GetZoneData(1);
  SetTerminal(zone, SupplyTerminal_Types::FanCoil, 100.0f, false);
  zone.SetTermFanSpec(FanPerfUnits_Types::TotalStaticPressure);
  zone.SetTermFanVal(kBlowerStatic);
  zone.SetTermFanEff(kBlowerEfficiency);

  // Closed loop between 60 and 90 deg F, the usual floating range of a
  // water-loop heat pump system (ASHRAE Handbook HVAC Systems and Equipment,
  // applied heat pump systems). Tower and boiler are chosen in the project.
  // Free cooling off; if chosen, through a plate heat exchanger with a
  // 3 deg F approach.
  CCWCSystemData& loop = system.GetWCSystemData();
  loop.SetLoopConfig(LoopConfigTypes::LC_CLOSED_IWSHP);
  loop.SetTowerID(0);
  loop.SetBoilerID(0);
  loop.SetLoopMaxSetpt(90.0f);
  loop.SetLoopMinSetpt(60.0f);
  loop.SetFreeCoolingUsed(false);
  loop.SetFreeCoolingType(CoolingTypes::CT_INDIRECT);
  loop.SetHXApproach(3.0f);
}

void Write(void (*build)(CAirSystem&), const std::filesystem::path& file) {
  CAirSystem system;
  build(system);
  system.SaveTemplate(file);
}

}  // namespace

void WriteDefaultAirSystem(const std::filesystem::path& file) { Write(BuildSingleZoneCAV, file); }
void WriteVavTemplate(const std::filesystem::path& file) { Write(BuildVav, file); }
void WriteHeatPumpTemplate(const std::filesystem::path& file) { Write(BuildWaterSourceHeatPump, file); }

}  // namespace VTMSystemObj10
