/*
 * Writes the hourly loads of an air system or of its zones into a report document as named text
 * items, one block per month or per zone with 24 hours in each. Both writers open with the header
 * and the calculation method, read the equipment flags once, and pass the coil and heating loads
 * through EquipmentLoad, so that a column of absent equipment shows a dash. The block counter
 * gives the item names their suffix and ends as the count handed to SetBlocks, which therefore has
 * to follow the loop.
 */
#include "QRD41/model/reports/HourlyLoadsData.h"

#include "QRD41/model/reports/SystemResults.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "VTMDesignLoadObj11/results/ResultContainers.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41 {

namespace {

// Message id that Text turns into the caption in front of the month.
constexpr int32_t kDesignMonthCaption = 3808;

std::string BlockSuffix(int block) { return block == 1 ? std::string() : std::to_string(block); }

// A load of equipment the system does not have is "-", not a column of
// zeros; one that carries heat all the same is shown.
std::string EquipmentLoad(bool has, float load, const std::string& text) {
  // Only an exact 0 becomes the dash: a negative load of equipment the system lacks is shown as
  // well.
  return has || load != 0 ? text : std::string("-");
}
// Values go to the report as stored, in inch-pound units: the report rounds
// each once, in the unit it shows (a tenth of a °F first would put a metric
// temperature a tenth of a kelvin off the same hour elsewhere).
std::string EquipmentLoad(bool has, float load) { return EquipmentLoad(has, load, NumberText(load)); }

// The system type is taken from the air system held by the results, so the flags belong to the
// same system as the loads they are applied to.
SystemEquipment EquipmentOfResults(VTMDesignLoadObj11::CDesignLoad& results) {
  return EquipmentOf(results.SSAir(), static_cast<int32_t>(results.AirSystem().GetAirSystem().SystemType()));
}
// Hour 3 of column OAT is named H3OAT in the first block and H3OAT2 in the second.
std::string HourItem(int hour, const char* column, const std::string& suffix) {
  return "H" + std::to_string(hour) + column + suffix;
}

}  // namespace

// A method that is neither of the two gets the text for an unknown one, so the report is still
// written.
std::string CalculationMethodText(int16_t method) {
  switch (method) {
    case VTMDesignLoadObj11::TransferFunctionMethod: return "Loads calculated using Transfer Function Method";
    case VTMDesignLoadObj11::RadiantTimeSeriesMethod: return "Loads calculated using Radiant Time Series";
  }
  return "Loads calculated using unknown method";
}

// A shown value starts with a space: 45 gives " 45", while 1, 0 and negative values give the dash.
std::string HumidityText(int16_t relativeHumidity) {
  return relativeHumidity <= 1 ? std::string("-") : " " + FormatValue(relativeHumidity, "##0");
}

void WriteHourlySystemLoads(SystemReportDocument& out, VTMDesignLoadObj11::CDesignLoad& results,
                            const std::vector<int16_t>& months, const std::string& tagName) {
  out.WriteHeader(tagName);
  out.Add("SystemName", vb::Trim(results.AirSystem().GetAirSystem().Name()));
  out.Add("CalculationMethod", CalculationMethodText(results.DXXFileHeader().CalculationMethod()));
  // The Step calls add up to 7 plus 26 for each month, so a report of twelve months advances by
  // 319; adding or dropping one changes that total.
  out.Step(5);
  VTMDesignLoadObj11::CCWthr& weather = results.Weather();
  const SystemEquipment has = EquipmentOfResults(results);
  int block = 0;
  for (int16_t m : months) {
    const std::string suffix = BlockSuffix(++block);
    out.Add("DesignMonth" + suffix, Text(kDesignMonthCaption) + MonthCaption(m));
    out.Step(2);
    for (int h = 1; h <= 24; ++h) {
      const auto hour = static_cast<int16_t>(h - 1);
      VTMDesignLoadObj11::CCHourlyAir& air =
          VTMDesignLoadObj11::Held(results.HLAir().HourlyAir(m, hour), "system loads of month " + std::to_string(m));
      out.Add(HourItem(h, "OAT", suffix), NumberText(weather.DB(m, hour)));
      out.Add(HourItem(h, "SA", suffix), NumberText(air.AirFlow()));
      out.Add(HourItem(h, "CCS", suffix), EquipmentLoad(has.centralCooling, air.CentCoolSens()));
      out.Add(HourItem(h, "CCT", suffix), EquipmentLoad(has.centralCooling, air.CentCoolTot()));
      out.Step(1);
      out.Add(HourItem(h, "CHC", suffix), EquipmentLoad(has.centralHeating, air.CentHeat()));
      out.Add(HourItem(h, "PHC", suffix), EquipmentLoad(has.preheat, air.Preheat()));
      out.Add(HourItem(h, "TCC", suffix), EquipmentLoad(has.terminalCooling, air.TermCool()));
      out.Add(HourItem(h, "THC", suffix), EquipmentLoad(has.terminalHeating, air.TermHeat()));
    }
  }
  out.SetBlocks(block);
  out.Step(2);
}

// The suffix follows the position of a zone, not its number: zones 5 and 6 become the block
// without a suffix and block 2. With equal zone numbers there is one block and SecondObjectExists
// is "False".
void WriteHourlyZoneLoads(SystemReportDocument& out, VTMDesignLoadObj11::CDesignLoad& results, int16_t firstZone,
                          int16_t lastZone, int16_t month, const std::string& tagName) {
  VTMSystemObj10::CAirSystem& system = results.AirSystem();
  out.WriteHeader(tagName);
  out.Add("SystemName", vb::Trim(system.GetAirSystem().Name()));
  out.Add("NumberOfZones", std::to_string(system.GetAirSystem().NumZones()));
  out.Add("SecondObjectExists", firstZone != lastZone ? "True" : "False");
  out.Add("CalculationMethod", CalculationMethodText(results.DXXFileHeader().CalculationMethod()));
  VTMDesignLoadObj11::CCWthr& weather = results.Weather();
  const bool singleZone = IsSingleZoneLayout(system);
  const SystemEquipment has = EquipmentOfResults(results);
  int block = 0;
  for (int16_t z = firstZone; z <= lastZone; ++z) {
    const std::string suffix = BlockSuffix(++block);
    out.Step(2);
    // In a single-zone layout the block gets a fixed title; otherwise the name comes from the
    // result of the zone's space 1, which must then be there.
    out.Add("ZoneName" + suffix, singleZone ? std::string("Hourly Zone Loads")
                                            : "ZONE: " + vb::Trim(RequiredSpaceResult(results, z, 1).Name()));
    out.Add("DesignMonth" + suffix, "DESIGN MONTH: " + MonthCaption(month));
    VTMDesignLoadObj11::CCHLZone& loads = VTMDesignLoadObj11::Held(results.HLZone(z), "hourly loads of zone " + std::to_string(z));
    for (int h = 1; h <= 24; ++h) {
      const auto hour = static_cast<int16_t>(h - 1);
      VTMDesignLoadObj11::CCHourlyZone& zone =
          VTMDesignLoadObj11::Held(loads.HLZoneClg(month, hour), "hourly loads of zone " + std::to_string(z) + " in that month");
      out.Add(HourItem(h, "OAT", suffix), NumberText(weather.DB(month, hour)));
      out.Add(HourItem(h, "ZoneTemp", suffix), NumberText(zone.DB()));
      out.Add(HourItem(h, "RH", suffix), HumidityText(zone.RH()));
      out.Add(HourItem(h, "ZoneAirflow", suffix), NumberText(zone.SupplyCFM()));
      out.Add(HourItem(h, "ZSL", suffix), NumberText(zone.SensLoad()));
      // The column names differ in meaning from the system report: here CCT holds the sensible and
      // TCC the total terminal cooling load, while there CCT is the central coil's total.
      out.Add(HourItem(h, "CCT", suffix), EquipmentLoad(has.terminalCooling, zone.TermCoolSens()));
      out.Add(HourItem(h, "TCC", suffix), EquipmentLoad(has.terminalCooling, zone.TermCoolTot()));
      out.Add(HourItem(h, "THC", suffix), EquipmentLoad(has.terminalHeating, zone.TermHeat()));
      out.Add(HourItem(h, "ZRC", suffix), EquipmentLoad(has.zoneHeating, zone.ZoneHeat()));
    }
  }
  out.SetBlocks(block);
}

}  // namespace QRD41
