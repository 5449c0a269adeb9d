/*
 * Turns a zone's sizing results into the numbered name and value pairs of its terminal or
 * supplemental fan coil tag. Both field functions start a TagFieldList with the common fields and
 * then append, so the order of the Add calls decides the field numbers. Terminals branch by type
 * into diffuser, VAV or fan box fields, and the list ends at the heating type when the zone has no
 * reheat coil. Fan boxes take their power and entering air temperature from the TerminalFan
 * functions. The type codes come from separate functions that look at the same stored codes.
 */
#include "QRD41TAG2/TerminalTag.h"

#include "QRD41TAG2/TagValues.h"
#include "QRD41TAG2/TerminalFan.h"

namespace QRD41TAG2 {

TagFieldList::TagFieldList(const TagCommon& common) {
  Add("Company_Name", common.companyName);
  Add("Altitude", common.altitude);
}

void TagFieldList::Add(const std::string& name, const std::string& value) {
  // The constructor's two fields take numbers 1 and 2, so the first field of a tag's own is number
  // 3.
  fields_.push_back({name, value, ++lastNumber_});
}

// TagNumber runs first, so a value that raises Overflow adds no field and uses up no number.
void TagFieldList::Add(const std::string& name, float value) { Add(name, TagNumber(value)); }

// Reheat does not change the code: a VAV box gives 102 with or without a coil, and the difference
// shows only in "Terminal_Htg_Type".
std::optional<int32_t> TerminalTypeCode(int32_t termType) {
  switch (static_cast<SupplyTerminal_Types>(termType)) {
    case SupplyTerminal_Types::Diffuser:
    case SupplyTerminal_Types::DiffuserWithRH:
      return 101;
    case SupplyTerminal_Types::VAVBox:
    case SupplyTerminal_Types::VAVBoxWithRH:
      return 102;
    case SupplyTerminal_Types::SupplyTermVVT:
      return 103;
    case SupplyTerminal_Types::SeriesFPMBXWithRH:
      return 104;
    case SupplyTerminal_Types::ParallelFPMBXWithRH:
      return 105;
    default:  // mixing boxes, induction units and fan coils have no terminal tag
      return std::nullopt;
  }
}

namespace {

// The reheat coil's type, or "0" closing the list of a zone without reheat.
bool AddReheatType(TagFieldList& list, const ZoneTerminalSizing& zone) {
  // The tag's value is one above the stored source code: source 0 is written as "1", which leaves
  // "0" free to mean no reheat.
  list.Add("Terminal_Htg_Type", zone.reheatCoil ? TagInteger(zone.reheatSource + 1) : "0");
  return zone.reheatCoil;
}

void AddReheatWater(TagFieldList& list, const ZoneTerminalSizing& zone) {
  list.Add("Terminal_Htg_Water_DeltaT", zone.hwDeltaT);
  list.Add("Terminal_Htg_Water_Flow", zone.heatingGPM);
}

void AddDiffuser(TagFieldList& list, const ZoneTerminalSizing& zone) {
  list.Add("Terminal_Airflow_Max", zone.maxCfm);
  // Returning here also keeps a zone without reheat away from the division by airflow and K, so
  // its maximum airflow may be zero.
  if (!AddReheatType(list, zone)) return;
  list.Add("Terminal_Htg_Capacity", zone.reheatMBH);
  list.Add("Terminal_Htg_EDB", zone.coldDuctDB);
  list.Add("Terminal_Htg_LDB", ReheatLeavingDB(zone.reheatMBH, zone.maxCfm, zone.k, zone.coldDuctDB));
  list.Add("Terminal_Htg_Airflow", zone.maxCfm);
  AddReheatWater(list, zone);
}

// VAV boxes and VVT terminals reheat only their minimum primary air.
void AddVavBox(TagFieldList& list, const ZoneTerminalSizing& zone) {
  list.Add("Terminal_Airflow_Max", zone.maxCfm);
  list.Add("Terminal_Airflow_Min", zone.minCfm);
  if (!AddReheatType(list, zone)) return;
  list.Add("Terminal_Htg_Capacity", zone.reheatMBH);
  list.Add("Terminal_Htg_EDB", zone.coldDuctDB);
  // With 20 MBH, a minimum of 400 cfm, K = 1.08 and duct air at 55, the air leaves at 20000 / 432
  // + 55 = 101.3 °F. The same minimum must be reported as the heating airflow below, or capacity
  // and temperatures would not agree.
  list.Add("Terminal_Htg_LDB", ReheatLeavingDB(zone.reheatMBH, zone.minCfm, zone.k, zone.coldDuctDB));
  list.Add("Terminal_Htg_Airflow", zone.minCfm);
  list.Add("Terminal_Htg_Primary_Airflow", zone.minCfm);
  list.Add("Terminal_Htg_Primary_EDB", zone.coldDuctDB);
  AddReheatWater(list, zone);
}

void AddFanBox(TagFieldList& list, const ZoneTerminalSizing& zone) {
  // Must start at 0: CalcTermFanKW leaves it alone for an unknown specification, and the box is
  // then reported as if its fan gave off no heat.
  float fanKW = 0;
  CalcTermFanKW(zone.termFanSpec, zone.termFanVal, zone.termCfm, zone.termFanEff, fanKW);

  list.Add("Terminal_Airflow_Max", zone.maxCfm);
  list.Add("Terminal_Airflow_Min", zone.minCfm);
  list.Add("Terminal_Fan_Airflow", zone.termCfm);
  if (!AddReheatType(list, zone)) return;

  // The values follow the member order of FanBoxAir; nearly all are airflows or temperatures of
  // one type, so a swapped pair would still compile.
  const FanBoxAir air{zone.maxCfm, zone.minCfm, zone.termCfm, zone.plenumDB, zone.coldDuctDB, fanKW, zone.k};
  const bool series = zone.termType == static_cast<int32_t>(SupplyTerminal_Types::SeriesFPMBXWithRH);
  const float enteringDB = series ? SeriesBoxEnteringDB(air) : ParallelBoxEnteringDB(air);
  // A series box heats all it moves; a parallel box its induced and primary air.
  const double heatedCfm = series ? double{zone.maxCfm} : double{zone.termCfm} + zone.minCfm;
  // With 1000 cfm maximum, 300 minimum and a 400 cfm fan, a series box heats 1000 cfm, 700 of it
  // induced; a parallel box heats 700 cfm, 400 of it induced.
  const double inducedCfm = series ? double{zone.maxCfm} - zone.minCfm : double{zone.termCfm};

  list.Add("Terminal_Htg_Capacity", zone.reheatMBH);
  list.Add("Terminal_Htg_EDB", enteringDB);
  list.Add("Terminal_Htg_LDB", ReheatLeavingDB(zone.reheatMBH, heatedCfm, zone.k, enteringDB));
  list.Add("Terminal_Htg_Airflow", static_cast<float>(heatedCfm));
  list.Add("Terminal_Htg_Primary_Airflow", zone.minCfm);
  list.Add("Terminal_Htg_Primary_EDB", zone.coldDuctDB);
  list.Add("Terminal_Htg_Induced_Airflow", static_cast<float>(inducedCfm));
  list.Add("Terminal_Htg_Induced_EDB", zone.plenumDB);
  AddReheatWater(list, zone);
}

}  // namespace

std::vector<TagField> ZoneTerminalFields(const TagCommon& common, const ZoneTerminalSizing& zone) {
  TagFieldList list(common);
  switch (static_cast<SupplyTerminal_Types>(zone.termType)) {
    case SupplyTerminal_Types::Diffuser:
    case SupplyTerminal_Types::DiffuserWithRH:
      AddDiffuser(list, zone);
      break;
    case SupplyTerminal_Types::VAVBox:
    case SupplyTerminal_Types::VAVBoxWithRH:
    case SupplyTerminal_Types::SupplyTermVVT:
      AddVavBox(list, zone);
      break;
    case SupplyTerminal_Types::SeriesFPMBXWithRH:
    case SupplyTerminal_Types::ParallelFPMBXWithRH:
      AddFanBox(list, zone);
      break;
    default:  // no terminal tag: the common fields only
      break;
  }
  return list.Fields();
}

bool IsFanCoilHeatUnit(int32_t heatUnitType) {
  using VTMSystemObj10::SupplementalHeatUnit_Types;
  const auto type = static_cast<SupplementalHeatUnit_Types>(heatUnitType);
  return type == SupplementalHeatUnit_Types::FanCoilOATControl || type == SupplementalHeatUnit_Types::FanCoilRoomTstat;
}

namespace {
// The heating sources a supplemental fan coil tag can name: the tag's type
// code and the value of its "Terminal_Htg_Type".
struct FanCoilHeat {
  int32_t source;
  int32_t typeCode;
  const char* htgType;
};
// In each row the heating type is the source code plus one, as for terminals, but the type code
// follows no such rule: sources 7 and 8 share type code 8.
constexpr FanCoilHeat kFanCoilHeats[] = {{0, 9, "1"}, {3, 6, "4"}, {7, 8, "8"}, {8, 8, "9"}};

const FanCoilHeat* FanCoilHeatOf(int32_t heatingSource) {
  // The pointer returned leads into the constant table, so it stays valid; null means the source
  // has no row.
  for (const FanCoilHeat& heat : kFanCoilHeats)
    if (heat.source == heatingSource) return &heat;
  return nullptr;
}
}  // namespace

std::optional<int32_t> SupplementalFanCoilTypeCode(int32_t heatingSource) {
  const FanCoilHeat* heat = FanCoilHeatOf(heatingSource);
  return heat ? std::optional<int32_t>(heat->typeCode) : std::nullopt;
}

std::vector<TagField> SupplementalFanCoilFields(const TagCommon& common, const SupplementalFanCoilSizing& zone) {
  TagFieldList list(common);
  list.Add("Terminal_Clg_Type", "0");
  // The heating type keeps its number even when the source has no code.
  if (const FanCoilHeat* heat = FanCoilHeatOf(zone.heatingSource))
    list.Add("Terminal_Htg_Type", heat->htgType);
  else
    list.SkipNumber();
  // This is number 5 whether or not the heating type was written, since the slot before it is used
  // up either way.
  list.Add("Terminal_Htg_Capacity", zone.spaceHeatCapacity);
  // Entering air and room air below both take the occupied heating setpoint, in line with the
  // ventilation share written as 0.
  list.Add("Terminal_Htg_EDB", zone.occHeatSetpt);
  list.Add("Terminal_Htg_LDB", zone.heatUnitSupTemp);
  list.Add("Terminal_Htg_Vent_Flow_Pct", "0");
  list.Add("Terminal_Htg_Vent_EDB", "0");
  list.Add("Terminal_Htg_Room_DB", zone.occHeatSetpt);
  list.Add("Terminal_Htg_Water_DeltaT", zone.hwDeltaT);
  list.Add("Terminal_Htg_Water_Flow", zone.spaceHtgGPM);
  return list.Fields();
}

}  // namespace QRD41TAG2
