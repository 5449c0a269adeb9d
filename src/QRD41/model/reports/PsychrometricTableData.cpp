#include "QRD41/model/reports/PsychrometricTableData.h"

#include <optional>

#include "QRD41/model/reports/PsychrometricChart.h"
#include "QRD41/model/reports/SystemResults.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41 {

namespace {

// Message ids of the table's captions.
enum : int32_t {
  kDesignCoolingDay = 3811,
  kHeatingDesignConditions = 3812,
  kVentilationAir = 3814,
  kMixedAir = 3815,
  kCentralHeatingCoil = 3816,
  kSupplyFan = 3817,
  kReturnPlenum = 3818,
  kModeOff = 3819,
  kModeCooling = 3820,
  kModeHeating = 3821,
  kModeDeadband = 3822,
  kReturnDuct = 3858,
  kReturnFan = 3859,
  kCentralCoolingCoil = 3860,
};

// Btu/(h·CFM·°F) to W/(L/s·K), and Btu/(h·CFM) to W/(L/s).
constexpr double kSensibleFactorToMetric = 1.1177686;
constexpr double kLatentFactorToMetric = 0.6209826;

using VTMDesignLoadObj11::CCSysPsychro;

// A row of the table: a point of the air path.
struct StateRow {
  const char* prefix;
  std::string location;
  float dryBulb, humidityRatio, airflow;
  std::optional<float> sensible, latent;  // "-" where the point has none
};

// Temperatures, airflows and heat are written with every digit: the report
// converts them into the user's units and rounds them once, so that a value
// shows the same here as on the other reports (a figure rounded before its
// conversion would be rounded twice).
void WriteRow(SystemReportDocument& out, const StateRow& row) {
  const std::string p = row.prefix;
  const auto heat = [](const std::optional<float>& value) { return value ? NumberText(*value) : std::string("-"); };
  out.Add(p + "SysLocation", row.location);
  out.Add(p + "SysDBTemp", NumberText(row.dryBulb));
  out.Add(p + "SysSpecificHumidity", FormatValue(row.humidityRatio, "0.00000"));
  out.Add(p + "SysAirflow", NumberText(row.airflow));
  out.Add(p + "SysSensibleHeat", heat(row.sensible));
  out.Add(p + "SysLatentHeat", heat(row.latent));
}

std::string ModeText(VTMDesignLoadObj11::ZoneOpMode mode) {
  using VTMDesignLoadObj11::ZoneOpMode;
  switch (static_cast<int32_t>(mode)) {
    case 0: return Text(kModeOff);
    case static_cast<int32_t>(ZoneOpMode::Cooling): return Text(kModeCooling);
    case static_cast<int32_t>(ZoneOpMode::Heating): return Text(kModeHeating);
    case static_cast<int32_t>(ZoneOpMode::Deadband): return Text(kModeDeadband);
  }
  vb::Raise(vb::err::InvalidProcedureCall, "A zone of the results has the unknown operating mode " +
                                               std::to_string(static_cast<int32_t>(mode)) + ".");
}

std::string DayText(const DesignCondition& c) {
  if (c.month < 1) return Text(kHeatingDesignConditions);
  return Text(kDesignCoolingDay) + " " + PeakTimeText(c.month, c.hour);
}

}  // namespace

DesignCondition PsychrometricCondition(bool heating, bool atPeak, int16_t peakMonth, int16_t peakHour,
                                       int16_t chosenMonth, int16_t chosenHour) {
  if (heating) return {0, 0};
  DesignCondition c = atPeak ? DesignCondition{peakMonth, peakHour} : DesignCondition{chosenMonth, chosenHour};
  if (c.hour < 0) c.hour = 0;
  if (c.month < 1) c = {0, 0};
  return c;
}

std::string AirSensibleFactorText(float rhoCp, bool metric) {
  return metric ? FormatValue(static_cast<double>(rhoCp) * kSensibleFactorToMetric, "0.0000") + " W/(L/s-K)"
                : FormatValue(rhoCp, "0.0000") + " BTU/(hr-CFM-F)";
}

std::string AirLatentFactorText(float rhoHfg, bool metric) {
  return metric ? FormatValue(static_cast<double>(rhoHfg) * kLatentFactorToMetric, "###0.0") + " W/(L/s)"
                : FormatValue(rhoHfg, "###0.0") + " BTU/(hr-CFM)";
}

void WritePsychrometricTableData(SystemReportDocument& out, VTMDesignLoadObj11::CDesignLoad& results,
                                 const DesignCondition& condition, const std::string& tagName) {
  VTMSystemObj10::CAirSystem& system = results.AirSystem();
  const int16_t zones = system.GetAirSystem().NumZones();
  const bool heating = condition.month == 0;
  const std::string day = DayText(condition);
  CCSysPsychro* states =
      heating ? &results.SPAir().SPAirHtg() : results.SPAir().SPAirClg(condition.month, condition.hour);
  if (!states) vb::Raise(vb::err::SubscriptOutOfRange, "The results hold no air states at that time.");
  const CCSysPsychro& s = *states;

  out.WriteHeader(tagName);
  out.Step(5);
  VTMDesignLoadObj11::CCSSAir& air = results.SSAir();
  VTMDesignLoadObj11::CCWthr& weather = results.Weather();
  const bool metric = gstrUnits != "ENGLISH";
  out.Add("CoolingDay", day);
  out.Add("SystemName", vb::Trim(system.GetAirSystem().Name()));
  out.Add("AirSystemTypeCode", std::to_string(static_cast<int16_t>(system.GetAirSystem().SystemType())));
  out.Add("NumberOfZones", std::to_string(zones));
  out.Add("CentralHeatingUsed", air.HeatCoilUsed() ? "-1" : "0");
  out.Add("CentralCoolingUsed", air.CoolCoilUsed() ? "-1" : "0");
  out.Add("PreheatUsed", air.PreheatUsed() ? "-1" : "0");
  out.Add("Altitude", NumberText(weather.Altitude()));
  out.Add("RhoCp", AirSensibleFactorText(weather.RhoCpK(), metric));
  out.Add("RhoHfg", AirLatentFactorText(weather.RhoHfgK(), metric));

  // The definition shows the rows written: the points the system has.
  const SystemEquipment has = EquipmentOf(air, static_cast<int32_t>(system.GetAirSystem().SystemType()));
  WriteRow(out, {"H1", Text(kVentilationAir), s.VentDB(), s.VentSH(), s.VentCFM(), s.VentSens(), s.VentLat()});
  out.Step(5);
  if (has.airHandler)
    WriteRow(out, {"H2", Text(kMixedAir), s.MixDB(), s.MixSH(), s.MixCFM(), std::nullopt, std::nullopt});
  if (has.preheat)
    WriteRow(out, {"Preheat", "Outlet", s.PreheatDB(), s.PreheatSH(), s.PreheatCFM(), s.PreheatSens(), std::nullopt});
  if (has.centralCooling)
    WriteRow(out, {"H3", Text(kCentralCoolingCoil), s.CoolCoilDB(), s.CoolCoilSH(), s.CoolCoilCFM(), s.CoolCoilSens(),
                   s.CoolCoilLat()});
  out.Step(5);
  if (has.centralHeating)
    WriteRow(out, {"H4", Text(kCentralHeatingCoil), s.HeatCoilDB(), s.HeatCoilSH(), s.HeatCoilCFM(), s.HeatCoilSens(),
                   std::nullopt});
  if (has.airHandler)
    WriteRow(out, {"H5", Text(kSupplyFan), s.SupplyFanDB(), s.SupplyFanSH(), s.SupplyFanCFM(), s.SupplyFanSens(),
                   std::nullopt});
  WriteRow(out, {"H6", "-", s.ZoneDB(), s.ZoneSH(), s.ZoneCFM(), s.ZoneSens(), s.ZoneLat()});
  out.Step(5);
  if (has.airHandler) {
    WriteRow(out, {"H7", Text(kReturnPlenum), s.PlenumDB(), s.PlenumSH(), s.PlenumCFM(), s.PlenumSens(), std::nullopt});
    // The mixed air is outdoor air mixed with the air leaving the return
    // path: warmed by the return fan, or cooled by leaked supply air in the
    // return duct. Without this row the mixed air would not follow from the
    // table.
    const bool returnFan = AirPathOf(system).returnFanType > 0;
    WriteRow(out, {"ReturnFan", vb::Trim(Text(returnFan ? kReturnFan : kReturnDuct)), s.ReturnFanDB(), s.ReturnFanSH(),
                   s.ReturnFanCFM(), returnFan ? std::optional<float>(s.ReturnFanSens()) : std::nullopt, std::nullopt});
  }

  for (int16_t z = 1; z <= zones; ++z) {
    out.Step(2);
    VTMDesignLoadObj11::CCHLZone* hourly = results.HLZone(z);
    VTMDesignLoadObj11::CCHourlyZone* zone =
        !hourly ? nullptr : heating ? &hourly->HLZoneHtg() : hourly->HLZoneClg(condition.month, condition.hour);
    if (!zone) vb::Raise(vb::err::SubscriptOutOfRange, "The results hold no hourly loads of zone " + std::to_string(z) + ".");
    out.AddRow("Z1Name", z, ZoneName(system, results, z));
    out.AddRow("Z1SensibleLoad", z, NumberText(zone->SensLoad()));
    out.AddRow("Z1StatMode", z, ModeText(zone->OpMode()));
    out.Step(2);
    out.AddRow("Z1ZoneTemp", z, NumberText(zone->DB()));
    out.AddRow("Z1Airflow", z, NumberText(zone->SupplyCFM()));
    out.Step(2);
    // The heat added at the zone: the terminal's reheat coil and the zone's own
    // heating unit. The heating unit alone would show nothing for boxes with
    // reheat, the commonest zone heating there is.
    out.AddRow("Z1ReheatCoilLoad", z, NumberText(zone->TermHeat() + zone->ZoneHeat()));
  }
  out.Step(5);
}

}  // namespace QRD41
