/*
 * Writes the elements of the ventilation sizing report into a document: header and system figures
 * first, then one row per zone or space, then the totals. Sizing figures come from the loaded
 * design results, layout and input choices from the air system. The design condition held by the
 * results picks the airflow shown in the rows and the index of the totals that depend on it.
 * WriteRow serves both layouts and takes the condition and the airflow basis, which are settled
 * once for the report.
 */
#include "QRD41/model/reports/VentilationSizingData.h"

#include "QRD41/model/reports/SystemResults.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "vb/Convert.h"

namespace QRD41 {

namespace {

constexpr int16_t kFanCoils = 6;
constexpr int32_t kSizedBySystemText = 3795, kSizedOtherwiseText = 3796;

// The ventilation design condition at which the zones' outdoor air
// fractions were found: their design supply airflows, or (a varying supply
// sized by Standard 62.1 whose minimum airflows need more outdoor air) their
// minimum airflows.
constexpr int16_t kAtMinimumAirflows = 1;

// A row's primary airflow at the ventilation design condition (Vpz), the
// airflow its outdoor air fraction Z is of.
float VentilationDesignAirflow(VTMDesignLoadObj11::CCSpace& space, int16_t condition) {
  return condition == kAtMinimumAirflows ? space.MinAirflow() : space.AirFlow();
}

void WriteRow(SystemReportDocument& out, int row, VTMDesignLoadObj11::CCSpace& space, bool supplyBasis,
              int16_t condition) {
  out.AddRow("ZoneName", row, vb::Trim(space.Name()));
  out.AddRow("ZoneFloorArea", row, FormatValue(space.FloorArea(), "######0.0"));
  out.AddRow("ZoneMaximumOccupants", row, FormatValue(space.MaxOccupancy(), "#######0.0"));
  out.AddRow("ZoneMaximumSupplyAir", row, FormatValue(space.AirFlow(), "########0.0"));
  out.AddRow("ZoneVentilationDesignAirflow", row,
             FormatValue(VentilationDesignAirflow(space, condition), "########0.0"));
  out.AddRow("ZoneRequiredOutsideAirCFMPerson", row, FormatValue(space.VentCFMPerson(), "#0.00"));
  out.AddRow("ZoneRequiredOutsideAirCFMSqft", row, FormatValue(space.VentCFMSqft(), "##0.00"));
  out.AddRow("ZoneRequiredOutsideAirCFM", row, FormatValue(space.VentCFM(), "########0.0"));
  // VentPct is a share of the supply, so 0.15 is shown as 15.0; the formula below uses it
  // unscaled.
  out.AddRow("ZoneRequiredOutsideAirPctOfSupply", row, FormatValue(space.VentPct() * 100, "##0.0"));
  // The condition picks the ventilation design airflow written above, while supplyBasis picks the
  // airflow the supply share applies to here, so the two can differ within one row.
  const double uncorrected =
      UncorrectedOutdoorAir(space.FloorArea(), space.VentCFMSqft(), space.MaxOccupancy(), space.VentCFMPerson(),
                            space.VentCFM(), space.VentPct(), supplyBasis ? space.AirFlow() : space.MinAirflow());
  out.AddRow("ZoneUncorrectedOutdoorAir", row, FormattedNumberText(uncorrected, "########0.0"));
  out.Step(5);
  out.AddRow("ZoneUncorrectedOutdoorAirRatio", row, FormatValue(space.ZFraction(), "#0.000"));
  out.AddRow("ZoneCorrectedOutdoorAir", row, FormatValue(space.VentAirflow(), "########0.0"));
}

}  // namespace

// With 1000 ft² at 0.06, 10 occupants at 5, no fixed CFM and a share of 0.1 of an airflow of 500,
// the result is 60 + 50 + 0 + 50 = 160.
double UncorrectedOutdoorAir(double floorArea, double cfmPerSqft, double occupants, double cfmPerPerson, double cfm,
                             double fractionOfSupply, double airflow) {
  return floorArea * cfmPerSqft + occupants * cfmPerPerson + cfm + fractionOfSupply * airflow;
}

void WriteVentilationSizingData(SystemReportDocument& out, VTMDesignLoadObj11::CDesignLoad& results,
                                VTMSystemObj10::CAirSystem& system, const std::string& tagName) {
  // The label follows the system's input, whereas the correction figures below depend on the
  // method held by the results.
  const std::string method = Text(system.GetOutVent().SizingMethod() == 0 ? kSizedBySystemText : kSizedOtherwiseText);
  out.WriteHeader(tagName);
  const bool singleZone = IsSingleZoneLayout(system);
  VTMDesignLoadObj11::CCSSAir& air = results.SSAir();

  out.Add("SystemName", vb::Trim(results.AirSystem().GetAirSystem().Name()));
  out.Add("AirSystemTypeCode", std::to_string(static_cast<int16_t>(system.GetAirSystem().SystemType())));
  const int16_t zones = system.GetAirSystem().NumZones();
  out.Add("NumberOfZones",
          std::to_string(singleZone ? RequiredZone(system, 1).TotalSpacesInZone() : zones));
  out.Step(5);
  out.Add("VentilationSizingMethod", method);
  out.Step(5);
  out.Add("DesignVentilationAirflowRate", FormatValue(air.DesignVentCFM(), "#######0"));
  out.Add("UncorrectedOutdoorAirflowRate", FormatValue(air.UncorrVentCFM(), "#######0"));
  // The multiple-space correction is part of the sizing only by Standard
  // 62.1: the sum of the space requirements has no critical space.
  if (air.VentSizingMethod() != 0) {
    // These figures are read at index 0, the totals at the index of the design condition, so both
    // describe the same condition only when that is 0.
    out.Add("CriticalSpace", vb::Trim(air.CriticalSpace(0)));
    out.Add("CriticalSpaceOutdoorAirFraction", FormatValue(air.ZFraction(0), "#0.000"));
    out.Add("UncorrectedAirFraction", FormatValue(air.XFraction(0), "#0.000"));
    out.Add("CorrectedOutdoorAirFraction", FormatValue(air.YFraction(0), "#0.000"));
    out.Add("RequiredSystemVentilationAirflow", FormatValue(air.ReqdOACFM(0), "#######0"));
  }
  out.Step(5);

  const bool fanCoilsOnCommonSystem =
      static_cast<int16_t>(system.GetAirSystem().EquipClass()) == kFanCoils && system.GetOutVent().CommonSys();
  const int16_t condition = air.VentDesCondition();
  // Fan coils on a common system take the supply share of the minimum airflow whatever the
  // condition, so this can be false while the rows still show the design supply airflow.
  const bool supplyBasis = !(fanCoilsOnCommonSystem || condition == kAtMinimumAirflows);
  // Exactly one of the two elements is written; its name tells the condition, and the value is the
  // same either way.
  out.Add(condition == kAtMinimumAirflows ? "VentilationDesignAtMinimumAirflows" : "VentilationDesignAtSupplyAirflows",
          "-1");
  if (singleZone) {
    out.Add("ZoneNameHeader", "Space Name");
    VTMSystemObj10::CCZoneData& zone = RequiredZone(system, 1);
    // The slot number doubles as the row number and as the key to the result: with spaces in slots
    // 1 and 3 only, the rows are numbered 1 and 3.
    for (int16_t k = 1; k <= kSpaceSlots; ++k)
      if (zone.SpaceID(k) >= 1) WriteRow(out, k, RequiredSpaceResult(results, 1, k), supplyBasis, condition);
  } else {
    out.Add("ZoneNameHeader", "Zone Name");
    for (int16_t z = 1; z <= zones; ++z) {
      out.Step(5);
      WriteRow(out, z, RequiredSpaceResult(results, z, 1), supplyBasis, condition);
    }
  }
  out.Step(5);
  // The totals are the system's at the same condition as the rows: the sum
  // of the rows' Vpz, and X and Y of the correction there.
  out.Add("MaximumSupplyAirTotals", NumberText(air.ZoneSizingCFM(condition)));
  out.Add("UncorrectedOutdoorAirTotals", NumberText(air.UncorrVentCFM()));
  out.Add("UncorrectedOutdoorAirRatioTotals", NumberText(air.ZFraction(condition)));
  // X and Y belong to the correction and are left out without it, under the same test as the
  // figures above.
  if (air.VentSizingMethod() != 0) {
    out.Add("UncorrectedAirFractionTotals", NumberText(air.XFraction(condition)));
    out.Add("CorrectedOutdoorAirFractionTotals", NumberText(air.YFraction(condition)));
  }
  out.Add("CorrectedOutdoorAirTotals", NumberText(air.ReqdOACFM(condition)));
  out.Step(5);
}

}  // namespace QRD41
