/*
 * Turns the loaded design results and inputs of one air system into the tagged values and table
 * rows of its sizing summary. WriteSizingSummaryData drives it: general data first, then the
 * central coils, fans and outdoor air, then a table chosen by system type. A single-zone system
 * lists the spaces of zone 1, a VAV system its zones, and a water source heat pump system its
 * zones with their coils and fans instead of central equipment. Figures come from two places that
 * must describe the same system: the calculated results and the sizing data kept with the system.
 * The helpers return text, so the sections only choose tags, sources and the cases where a dash
 * stands in for a value.
 */
#include "QRD41/model/reports/SizingSummaryData.h"

#include "QMV42WOL/CWeather.h"
#include "QRD41/model/reports/SystemResults.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/system/SystemForm.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41 {

namespace {

namespace VDL = VTMDesignLoadObj11;

constexpr int16_t kSingleZone = 1, kVariableVolume = 8, kWaterSourceHeatPump = 14;
// The id of the message text that joins the first and last calculation month.
constexpr int32_t kMonthsTo = 3797;

std::string T(double fahrenheit) { return FormatValue(Conv_FTOC(fahrenheit), "##0.0"); }
// Both halves pass through T, so a pair has one conversion and one decimal throughout; the caller
// supplies the separator, with or without spaces.
std::string Pair(double a, double b, const char* separator) { return T(a) + separator + T(b); }
// Writes Visual Basic's numeric form of True and False: -1 and 0.
std::string Flag(bool value) { return value ? "-1" : "0"; }
// Tons of refrigeration and horsepower are written for inch-pound reports
// only. A fan's brake horsepower is its kW divided by 0.7457 (the sizing
// knows no motor efficiency), so in a metric report it would be the motor
// kW under a second name.
bool InchPound() { return gstrUnits == "ENGLISH"; }
// A plain guarded quotient, used for the sensible heat ratio as well as for airflow per floor
// area: 400 over 200 gives 2, and a divisor of zero or less gives "0" instead of a division by
// zero.
std::string PerArea(float value, float area) { return area > 0 ? NumberText(value / area) : std::string("0"); }
// The time of a peak: the month and hour, or the month caption alone (the
// heating design) when there is no design-day month.
std::string PeakOrMonth(int16_t month, int16_t hour) {
  return month >= 1 ? PeakTimeText(month, hour) : MonthCaption(month);
}
// The central cooling coil's peak may be found at the heating design (month
// 0, with a load); a coil that never cools has no peak to show.
bool CoolsAtTheHeatingDesign(VDL::CCSSAir& ss) { return ss.CoolCoilMonth() == 0 && ss.CoolCoilTot() > 0; }

// The three types of the editor's own by the summary's names; every other
// type (a version-4.0 project's) by the name the editor's list gives it.
std::string SystemTypeName(int16_t type) {
  switch (type) {
    case kSingleZone: return "Single Zone CAV";
    case kVariableVolume: return "VAV";
    case kWaterSourceHeatPump: return "Fan Coils/WSHPs";
  }
  return SystemTypeText(static_cast<VTMSystemObj10::System_Types>(type));
}

// Takes the method number stored with the results, so the summary names the method that made them;
// a number that is neither constant reads "Unknown".
std::string MethodName(int16_t method) {
  switch (method) {
    case VDL::TransferFunctionMethod: return "Transfer Function Method";
    case VDL::RadiantTimeSeriesMethod: return "Radiant Time Series";
  }
  return "Unknown";
}

// The sizing figures kept with the system for zone z, counted from 1. A missing zone raises an
// error naming its number, so callers can use the reference without testing for null.
VTMSystemObj10::CCZoneSizingData& ZoneSizing(VTMSystemObj10::CAirSystem& system, int16_t z) {
  VTMSystemObj10::CCZoneSizingData* sizing = system.GetZoneSizing(z);
  if (!sizing) vb::Raise(vb::err::SubscriptOutOfRange, "The air system has no sizing of zone " + std::to_string(z) + ".");
  return *sizing;
}
// The counterpart of ZoneSizing on the results side: the peak times and unit coil figures of zone
// z, with the same error when the zone is not there.
VDL::CCTerminalSizing& Terminal(VDL::CDesignLoad& results, int16_t z) {
  VDL::CCTSZone* zone = results.TSZone(z);
  if (!zone) vb::Raise(vb::err::SubscriptOutOfRange, "The results hold no terminal sizing of zone " + std::to_string(z) + ".");
  return zone->TerminalSizing();
}

// A fan's sizing figures, under its name: "SupplyFan" or "ReturnFan".
struct FanFigures {
  // Callers fill this by position, and every member is a float, so two swapped values would still
  // compile; keep the order here and in the braces of both FanData calls the same.
  float cfm, standardCfm, cfmPerArea, bhp, kw, staticPressure;
};
// The tags are built from the fan's name, so "SupplyFan" gives "SupplyFanMotorKW"; one routine
// thus serves both fans.
void FanData(SystemReportDocument& out, const std::string& fan, const FanFigures& f) {
  out.Add(fan + "ActualMaxCFM", NumberText(f.cfm));
  out.Add(fan + "Standard", NumberText(f.standardCfm));
  out.Add(fan + "ActualMaxCFMFT", NumberText(f.cfmPerArea));
  if (InchPound()) out.Add(fan + "MotorBHP", NumberText(f.bhp));
  out.Add(fan + "MotorKW", NumberText(f.kw));
  out.Add(fan + "Static", NumberText(f.staticPressure));
}

// Not called for water source heat pump systems, whose coils and fans are reported zone by zone.
// Each coil's block is written only when that coil is used, while the supply fan and outdoor air
// are written in every case.
void CentralEquipment(SystemReportDocument& out, VDL::CDesignLoad& results, VTMSystemObj10::CAirSystem& system,
                      int16_t type) {
  VDL::CCSSAir& ss = results.SSAir();
  VDL::CCWthr& w = results.Weather();
  VTMSystemObj10::CCAirSizing& sizing = system.GetAirSizing();
  // Zone units and convective units cool with coils of their own: the
  // system has no central cooling coil, and no air passes one.
  if (ss.CoolCoilUsed()) {
    const int16_t m = ss.CoolCoilMonth(), h = ss.CoolCoilHour();
    // Twelve thousand BTU per hour make one ton, so a coil load of 60 is written as 5.
    if (InchPound()) out.Add("CoolingTotalCoilData1", NumberText(ss.CoolCoilTot() / 12));
    out.Add("CoolingTotalCoilData2", NumberText(ss.CoolCoilTot()));
    out.Add("CoolingSensibleCoilLoad", NumberText(ss.CoolCoilSens()));
    out.Add("CoolingCoilCFM", NumberText(ss.CoolCoilCFM()));
    // The sensible part of the total load: 45 of 60 gives 0.75. A coil with no load gives "0".
    out.Add("CoolingSensibleHeatRatio", PerArea(ss.CoolCoilSens(), ss.CoolCoilTot()));
    out.Add("CoolingFtTon", NumberText(ss.CoolCoilAreaPerLoad()));
    out.Add("CoolingBTUHR", NumberText(ss.CoolCoilLoadPerArea()));
    const bool atHeatingDesign = CoolsAtTheHeatingDesign(ss);
    out.Add("CoolingLoadOccursAt", CoilPeakText(m, h, ss.CoolCoilTot()));
    // The outdoor condition at the coil's peak. Month 7, hour 15 reads the design weather at (7,
    // 15); month 0 with a load takes the winter design pair; any other month below 1, or month 0
    // without a load, gives a dash. The month is tested first so that the weather is not asked for
    // month 0.
    out.Add("CoolingOADBWB", m >= 1           ? Pair(w.DB(m, h), w.WB(m, h), "/")
                             : atHeatingDesign ? Pair(w.WinterDB(), w.WinterWB(), "/")
                                               : std::string("-"));
    out.Add("CoolingEntreingDBWB", Pair(ss.CoolCoilDBIn(), ss.CoolCoilWBIn(), "/"));
    out.Add("CoolingLeavingDBWB", Pair(ss.CoolCoilDBOut(), ss.CoolCoilWBOut(), "/"));
    out.Add("CoolingCoilADP", NumberText(ss.CoolCoilADP()));
    out.Add("CoolingBypassFactor", NumberText(ss.CoolCoilBypass()));
    out.Add("CoolingResultingRH", std::to_string(ss.ResultingRH()));
    out.Add("CoolingDesingSupplyTemp", NumberText(sizing.CoolingSupplyTemp()));
  }
  // Tests the system's own heating input, whereas the CentralHeatingUsed flag in the general data
  // comes from the results.
  if (type == kSingleZone && system.GetHeatSys().Used()) {
    out.Add("HeatingMaxCoilLoad", NumberText(ss.HeatCoilTot()));
    out.Add("HeatingCoilCFM", NumberText(ss.HeatCoilCFM()));
    out.Add("HeatingBTUHR", NumberText(ss.HeatCoilLoadPerArea()));
    out.Add("HeatingLoadOccursAt", PeakOrMonth(ss.HeatCoilMonth(), ss.HeatCoilHour()));
    // Both values are dry-bulb temperatures, entering and then leaving.
    out.Add("HeatingEntDBLvgWB", Pair(ss.HeatCoilDBIn(), ss.HeatCoilDBOut(), "/"));
  }
  if (system.GetPreheatCoil().Used()) {
    out.Add("PreheatMaxCoilLoad", NumberText(ss.PreheatTot()));
    out.Add("PreheatLoadOccursAt", PeakOrMonth(ss.PreheatMonth(), ss.PreheatHour()));
    out.Add("PreheatCoilCFM", NumberText(ss.PreheatCFM()));
    out.Add("PreheatCoilMaxCFM", NumberText(ss.PreheatMaxCFM()));
    out.Add("PreheatEntDBLvgWB", Pair(ss.PreheatDBIn(), ss.PreheatDBOut(), "/"));
  }
  // The supply fan's airflow is taken from the system's sizing data and its other figures from the
  // results; the return fan below takes everything from the results.
  FanData(out, "SupplyFan",
          {sizing.SupplyFan1CFM(), ss.SupplyFanStdCFM(), ss.SupplyFanFlowPerArea(), ss.SupplyFanBHP(),
           ss.SupplyFanKW(), ss.SupplyFanStatic()});
  if (ss.ReturnFanUsed())
    FanData(out, "ReturnFan",
            {ss.ReturnFanCFM(), ss.ReturnFanStdCFM(), ss.ReturnFanFlowPerArea(), ss.ReturnFanBHP(), ss.ReturnFanKW(),
             ss.ReturnFanStatic()});
  out.Add("OutdoorDesignAirflow", NumberText(ss.DesignVentCFM()));
  out.Add("OutdoorCFMFt", NumberText(ss.DesignVentCFMperSqft()));
  out.Add("OutdoorCFMPerson", NumberText(ss.DesignVentCFMperPerson()));
}

// The table of a single-zone system: a row for each space of zone 1, then the zone's own totals
// under the ZoneSummary tags. The rows use the same ZoneSizing tags as the zone tables, and the
// headers say that they are spaces.
void SpaceTable(SystemReportDocument& out, VDL::CDesignLoad& results, VTMSystemObj10::CAirSystem& system) {
  out.Add("ZoneNameHeader", "Space Name");
  out.Add("ZoneFloorAreaHeader", "Space Floor Area");
  out.Add("ZoneCFMSqftHeader", "Space");
  // Each entry pairs the space method with the zone method. The position is the stored sizing
  // method less one, so method 2 gives "Coincident space load" and "Peak zone load"; the order
  // must follow the stored numbers.
  static const std::pair<const char*, const char*> kMethods[] = {{"Uniform airflow", "Peak zone load"},
                                                                 {"Coincident space load", "Peak zone load"},
                                                                 {"Peak space load", "Peak zone load"},
                                                                 {"Peak space load", "Sum of space airflows"}};
  const auto method = static_cast<int16_t>(system.GetAirSizing().SizingMethod());
  // Keeps a number outside 1 to 4 from indexing past the table; both captions are then left blank.
  const bool known = method >= 1 && method <= 4;
  out.Add("SpaceSizingMethod", known ? kMethods[method - 1].first : "");
  out.Add("ZoneSizingMethod", known ? kMethods[method - 1].second : "");
  VTMSystemObj10::CCZoneData& zone = RequiredZone(system, 1);
  const int16_t slots = zone.TotalSpacesInZone();
  for (int16_t k = 1; k <= slots; ++k) {
    // A slot without a space is passed over, but the other rows keep their slot numbers. With
    // slots 1 and 3 of three filled, rows 1 and 3 are written and NumberOfRows is 3.
    if (zone.SpaceID(k) < 1) continue;
    VDL::CCSpace& space = RequiredSpaceResult(results, 1, k);
    out.AddRow("ZoneSizingName", k, vb::Trim(space.Name()));
    out.AddRow("ZoneSizingMaxCoolingSensible", k, NumberText(space.ClgSensible()));
    out.AddRow("ZoneSizingDesignAirflow", k, NumberText(space.AirFlow()));
    const int16_t m = space.DesignMonth();
    // Month -1 marks a space with no peak time to show; it must be caught before the month is
    // turned into text.
    out.AddRow("ZoneSizingTimeOfPeakLoad", k, m == -1 ? std::string("N/A") : CoolingPeakText(m, space.DesignHour()));
    out.AddRow("ZoneSizingMaxHeatingLoad", k, NumberText(space.HeatingLoad()));
    out.AddRow("ZoneSizingZoneFloorArea", k, NumberText(space.FloorArea()));
    out.AddRow("ZoneSizingZone", k, PerArea(space.AirFlow(), space.FloorArea()));
  }
  out.Add("NumberOfRows", std::to_string(slots));
  // The totals are the zone's own sizing figures, not sums of the rows above, so the two need not
  // agree: under three of the four methods the zone is sized from its own peak load.
  VTMSystemObj10::CCZoneSizingData& sizing = ZoneSizing(system, 1);
  VDL::CCTerminalSizing& terminal = Terminal(results, 1);
  out.Add("ZoneSummaryName", ZoneName(system, results, 1));
  out.Add("ZoneSummaryMaxCoolingSensible", NumberText(sizing.MaxCooling()));
  out.Add("ZoneSummaryDesignAirflow", NumberText(sizing.MaxCFM()));
  out.Add("ZoneSummaryTimeOfPeakLoad", CoolingPeakText(terminal.CoolingMonth(), terminal.CoolingHour()));
  out.Add("ZoneSummaryMaxHeatingLoad", NumberText(sizing.MaxHeating()));
  out.Add("ZoneSummaryFloorArea", NumberText(sizing.FloorArea()));
  out.Add("ZoneSummaryCFMSqft", PerArea(sizing.MaxCFM(), sizing.FloorArea()));
}

// The columns every zone row of the VAV and heat pump tables has.
void ZoneRow(SystemReportDocument& out, VDL::CDesignLoad& results, VTMSystemObj10::CAirSystem& system, int16_t z,
             bool withMinimumAndReheat) {
  // Both lookups come before the first cell, so a zone missing from either source raises its error
  // before any part of its row is written.
  VTMSystemObj10::CCZoneSizingData& sizing = ZoneSizing(system, z);
  VDL::CCTerminalSizing& terminal = Terminal(results, z);
  out.AddRow("ZoneSizingName", z, ZoneName(system, results, z));
  out.AddRow("ZoneSizingMaxCoolingSensible", z, NumberText(sizing.MaxCooling()));
  out.AddRow("ZoneSizingDesignAirflow", z, NumberText(sizing.MaxCFM()));
  if (withMinimumAndReheat) out.AddRow("ZoneSizingMinimumAirflow", z, NumberText(sizing.MinCFM()));
  out.AddRow("ZoneSizingTimeOfPeakLoad", z, CoolingPeakText(terminal.CoolingMonth(), terminal.CoolingHour()));
  out.Step(5);
  out.AddRow("ZoneSizingMaxHeatingLoad", z, NumberText(sizing.MaxHeating()));
  out.AddRow("ZoneSizingZoneFloorArea", z, NumberText(sizing.FloorArea()));
  out.AddRow("ZoneSizingZone", z, PerArea(sizing.MaxCFM(), sizing.FloorArea()));
  if (withMinimumAndReheat) out.AddRow("ZoneSizingReheatCoilLoad", z, NumberText(sizing.ReheatCapacity()));
}

// Sets the captions and row count for tables whose rows are zones. Zones are numbered from 1
// without gaps, so the count is also the last row number.
void ZoneHeaders(SystemReportDocument& out, int16_t zones) {
  out.Add("ZoneNameHeader", "Zone Name");
  out.Add("ZoneFloorAreaHeader", "Zone Floor Area");
  out.Add("ZoneCFMSqftHeader", "Zone");
  out.Add("NumberOfRows", std::to_string(zones));
}

// Writes three groups of rows for the same zones: sizing, cooling coils, and heating coils with
// fans and ventilation. Rows of one zone share its number across the groups.
void HeatPumpTables(SystemReportDocument& out, VDL::CDesignLoad& results, VTMSystemObj10::CAirSystem& system,
                    int16_t zones) {
  for (int16_t z = 1; z <= zones; ++z) ZoneRow(out, results, system, z, false);
  const auto name = [&](int16_t z) { return ZoneName(system, results, z); };
  // Without cooling the whole cooling group is left out. The heating group below is written
  // regardless, because its rows also carry the fan and ventilation figures.
  if (system.GetCoolSys().Used())
    for (int16_t z = 1; z <= zones; ++z) {
      VDL::CCTerminalSizing& t = Terminal(results, z);
      out.AddRow("CoolingName", z, name(z));
      out.AddRow("CoolingTotalCoilLoad", z, NumberText(t.CoolingCoilTot()));
      out.AddRow("CoolingSensibleCoilLoad", z, NumberText(t.CoolingCoilSens()));
      // A unit that never cools has no air through its coil to show.
      const bool cools = t.CoolingCoilTot() > 0;
      out.AddRow("CoolingCoilEnteringDB", z,
                 cools ? Pair(t.CoolingCoilEntDB(), t.CoolingCoilEntWB(), " / ") : std::string("-"));
      out.AddRow("CoolingCoilLeavingDB", z,
                 cools ? Pair(t.CoolingCoilLvgDB(), t.CoolingCoilLvgWB(), " / ") : std::string("-"));
      out.AddRow("CoolingTimeOfPeakLoad", z,
                 CoilPeakText(t.CoolingCoilMonth(), t.CoolingCoilHour(), t.CoolingCoilTot()));
    }
  out.Step(5);
  const bool heating = system.GetHeatSys().Used();
  for (int16_t z = 1; z <= zones; ++z) {
    VDL::CCTerminalSizing& t = Terminal(results, z);
    VTMSystemObj10::CCZoneSizingData& sizing = ZoneSizing(system, z);
    out.AddRow("HeatingName", z, name(z));
    // The load and the temperatures follow different tests: with heating used and a load of zero,
    // the load is shown as a number and the temperatures as a dash; without heating both are
    // dashes.
    out.AddRow("HeatingHeatingCoilLoad", z, heating ? NumberText(t.HeatingCoilTot()) : std::string("-"));
    // Nor has a unit that never heats (the coil of an empty room).
    out.AddRow(
        "HeatingCoilEntLvgDB", z,
        heating && t.HeatingCoilTot() > 0 ? Pair(t.HeatingCoilEntDB(), t.HeatingCoilLvgDB(), " / ") : std::string("-"));
    out.AddRow("HeatingFanDesignAirflow", z, NumberText(sizing.MaxCFM()));
    if (InchPound()) out.AddRow("HeatingFanMotorBHP", z, NumberText(t.FanMotorBHP()));
    out.AddRow("HeatingFanMotorKW", z, NumberText(t.FanMotorKW()));
    out.AddRow("HeatingVentDesignAirflow", z, NumberText(sizing.TermCFM()));
  }
  out.Step(5);
}

}  // namespace

// The results must already be loaded for this same system, as the report run does by loading both
// with one index; otherwise zone lookups may fail or figures of two systems may mix.
void WriteSizingSummaryData(SystemReportDocument& out, VDL::CDesignLoad& results, VTMSystemObj10::CAirSystem& system,
                            QMV42WOL::CWeather& weather, const std::string& tagName) {
  VTMSystemObj10::CCAirSystem& header = system.GetAirSystem();
  const auto type = static_cast<int16_t>(header.SystemType());
  out.WriteHeader(tagName);
  out.Step(5);
  VDL::CCSSAir& ss = results.SSAir();
  VTMSystemObj10::CCAirSizing& sizing = system.GetAirSizing();
  out.Add("AirSystemName", vb::Trim(header.Name()));
  out.Add("AirSystemType", SystemTypeName(type));
  out.Add("NumberOfZones", std::to_string(header.NumZones()));
  out.Add("FloorArea", NumberText(sizing.FloorArea()));
  out.Add("Location", vb::Trim(weather.DesCityName()) + ", " + vb::Trim(weather.DesStateName()));
  out.Add("SystemName", vb::Trim(header.Name()));
  out.Add("AirSystemTypeCode", std::to_string(type));
  // These four flags come from the results and are written for every system type, including those
  // that get no central equipment section.
  out.Add("CentralHeatingUsed", Flag(ss.HeatCoilUsed()));
  out.Add("CentralCoolingUsed", Flag(ss.CoolCoilUsed()));
  out.Add("PreheatUsed", Flag(ss.PreheatUsed()));
  out.Add("TermCoolingUsed", Flag(ss.TermCoolUsed()));
  out.Add("CalculationMethod", MethodName(results.DXXFileHeader().CalculationMethod()));
  out.Add("CalculationMonths", MonthCaption(static_cast<int16_t>(sizing.CalcStartMonth())) + " " + Text(kMonthsTo) +
                                   " " + MonthCaption(static_cast<int16_t>(sizing.CalcEndMonth())));
  out.Step(5);
  // A water source heat pump system has its coils and fans in the zone tables.
  if (type != kWaterSourceHeatPump) CentralEquipment(out, results, system, type);
  out.Step(5);
  const int16_t zones = header.NumZones();
  // A type other than these three gets the general data and central equipment but no table, and so
  // no NumberOfRows either.
  if (type == kSingleZone) {
    SpaceTable(out, results, system);
  } else if (type == kVariableVolume) {
    ZoneHeaders(out, zones);
    for (int16_t z = 1; z <= zones; ++z) ZoneRow(out, results, system, z, true);
  } else if (type == kWaterSourceHeatPump) {
    ZoneHeaders(out, zones);
    HeatPumpTables(out, results, system, zones);
  }
}

}  // namespace QRD41
