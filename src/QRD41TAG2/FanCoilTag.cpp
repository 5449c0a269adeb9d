/*
 * Writes the zone unit's tag from a FanCoilUnitSizing already filled in by the caller, the cooling
 * fields first and the heating fields after them in one list. No results are looked up here; only
 * the ventilation share and the wet-bulbs are worked out.
 */
#include "QRD41TAG2/FanCoilTag.h"

#include "QRD41TAG2/TagValues.h"
#include "psychro/PsychroCalc.h"
#include "vb/Convert.h"

namespace QRD41TAG2 {

float TagWetBulb(float baromPress, const AirState& state) {
  float wetBulb = 0;
  int32_t errors = 0;
  bool ok = false;
  // The answer comes back through the last three arguments, and ok alone decides whether it is
  // used: a failed state at 70 °F gives 69.
  psychro::PsychroCalc().WetBulb(baromPress, state.db, state.w, wetBulb, errors, ok);
  return ok ? wetBulb : state.db - 1.0f;
}

namespace {

// A terminal airflow of 150 in a unit airflow of 600 gives 25. It is asked for only after a coil
// has passed its test, so a unit with neither coil may have a zero airflow.
float VentPercent(const FanCoilUnitSizing& unit) { return vb::ToSingle(vb::Divide(unit.termCfm, unit.maxCfm) * 100.0); }

void AddCooling(TagFieldList& list, const FanCoilUnitSizing& unit) {
  // Unlike a central coil, a unit coil of no or negative capacity is none.
  if (!unit.coolingUsed || !(unit.coolingCoilTot > 0)) {
    list.Add("Terminal_Clg_Type", "0");
    // The fan airflow is written here too, since AddHeating does not write it and a unit that only
    // heats would lack it.
    list.Add("Terminal_Fan_Airflow", unit.maxCfm);
    return;
  }
  if (unit.coolingSource >= 1 && unit.coolingSource <= 3)
    list.Add("Terminal_Clg_Type", TagInteger(unit.coolingSource + 1));
  list.Add("Terminal_Clg_Airflow", unit.maxCfm);
  list.Add("Terminal_Fan_Airflow", unit.maxCfm);
  list.Add("Terminal_Clg_EDB", unit.coolingEntDB);
  list.Add("Terminal_Clg_EWB", unit.coolingEntWB);
  list.Add("Terminal_Clg_LDB", unit.coolingLvgDB);
  list.Add("Terminal_Clg_LWB", unit.coolingLvgWB);
  list.Add("Terminal_Clg_Vent_Flow_Pct", VentPercent(unit));
  // The heating side makes the same choice from commonVent, so both halves of the tag report the
  // same air path.
  const AirState& vent = unit.commonVent ? unit.coldDuctAtCoolingPeak : unit.ventAtCoolingPeak;
  list.Add("Terminal_Clg_Vent_EDB", vent.db);
  list.Add("Terminal_Clg_Vent_EWB", TagWetBulb(unit.baromPress, vent));
  list.Add("Terminal_Clg_OADB", unit.oadbAtCoolingPeak);
  list.Add("Terminal_Clg_Room_DB", unit.roomAtCoolingPeak.db);
  list.Add("Terminal_Clg_Room_WB", TagWetBulb(unit.baromPress, unit.roomAtCoolingPeak));
  list.Add("Terminal_Clg_Water_DeltaT", unit.cwDeltaT);
  list.Add("Terminal_Clg_Water_Flow", unit.coolingGPM);
  list.Add("Terminal_Clg_Sens_Capacity", unit.coolingCoilSens);
  list.Add("Terminal_Clg_Total_Capacity", unit.coolingCoilTot);
}

void AddHeating(TagFieldList& list, const FanCoilUnitSizing& unit) {
  if (!unit.heatingUsed || !(unit.heatingCoilTot > 0)) {
    list.Add("Terminal_Htg_Type", "0");
    return;
  }
  if (unit.heatingSource >= 1 && unit.heatingSource <= 8)
    list.Add("Terminal_Htg_Type", TagInteger(unit.heatingSource + 1));
  list.Add("Terminal_Htg_Airflow", unit.maxCfm);
  list.Add("Terminal_Htg_Capacity", unit.heatingCoilTot);
  list.Add("Terminal_Htg_EDB", unit.heatingEntDB);
  list.Add("Terminal_Htg_LDB", unit.heatingLvgDB);
  list.Add("Terminal_Htg_Vent_Flow_Pct", VentPercent(unit));
  list.Add("Terminal_Htg_Vent_EDB", unit.commonVent ? unit.coldDuctHeatingDB : unit.ventHeatingDB);
  list.Add("Terminal_Htg_Room_DB", unit.roomHeatingDB);
  list.Add("Terminal_Htg_Water_DeltaT", unit.hwDeltaT);
  list.Add("Terminal_Htg_Water_Flow", unit.heatingGPM);
}

}  // namespace

std::vector<TagField> FanCoilUnitFields(const TagCommon& common, const FanCoilUnitSizing& unit) {
  TagFieldList list(common);
  AddCooling(list, unit);
  AddHeating(list, unit);
  return list.Fields();
}

}  // namespace QRD41TAG2
