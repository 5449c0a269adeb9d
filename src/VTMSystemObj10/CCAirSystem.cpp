#include "VTMSystemObj10/CCAirSystem.h"

#include <initializer_list>
#include <optional>

#include "VTMSystemObj10/AirSystemParent.h"
#include "VTMSystemObj10/CCCoilData.h"
#include "VTMSystemObj10/CCCoolData.h"
#include "VTMSystemObj10/CCDehumidData.h"
#include "VTMSystemObj10/CCFanData.h"
#include "VTMSystemObj10/CCHeatData.h"
#include "VTMSystemObj10/CCHumidityData.h"
#include "VTMSystemObj10/CCOutdoorVent.h"
#include "VTMSystemObj10/CCVentReclaim.h"
#include "VTMSystemObj10/CCWCSystemData.h"
#include "VTMSystemObj10/CCZoneData.h"
#include "VTMSystemObj10/CCZoneSchedule.h"

namespace VTMSystemObj10 {

namespace {

// The channel list steps test a flag for True (-1) and for False (0) only;
// any other stored value is neither.
bool IsSet(vb::Boolean flag) { return flag.raw == -1; }
bool IsClear(vb::Boolean flag) { return flag.raw == 0; }

constexpr int16_t kFanCoils = static_cast<int16_t>(Equipment_Types::ET_FANCOILS);
constexpr int16_t kPackagedVerticalUnit = static_cast<int16_t>(Equipment_Types::ET_PKG_VERT_UNIT);
constexpr int16_t kTemperingVentilation = static_cast<int16_t>(System_Types::TemperingVentilation);
constexpr int16_t kFourPipeInduction = static_cast<int16_t>(System_Types::FourPipeInduction);
constexpr int16_t kWaterSourceHeatPump = static_cast<int16_t>(System_Types::WaterSourceHeatPump);
constexpr int16_t kClosedLoop = static_cast<int16_t>(LoopConfigTypes::LC_CLOSED_IWSHP);
constexpr int16_t kOpenLoop = static_cast<int16_t>(LoopConfigTypes::LC_OPEN_WSHP);

// Appends channel codes to the header's list; a 36th code is Subscript out
// of range.
class ChannelList {
 public:
  explicit ChannelList(vb::Array<int16_t, 1, 35>& flags) : flags_(flags) { flags_.Fill(0); }

  void Append(std::initializer_list<int> codes) {
    for (int code : codes) flags_(++count_) = static_cast<int16_t>(code);
  }
  int16_t Count() const { return count_; }

 private:
  vb::Array<int16_t, 1, 35>& flags_;
  int16_t count_ = 0;
};

// Codes of a heat source that serves a coil or a terminal: hot water (or no
// source), electric resistance or steam.
void AppendWaterOrElectricHeat(ChannelList& list, int16_t source, int hotWater, int electric, int electricMeter,
                               int steam) {
  switch (source) {
    case 0: case 7: list.Append({hotWater}); break;
    case 3: list.Append({electric, electricMeter}); break;
    case 8: list.Append({steam}); break;
    default: break;
  }
}

// Codes of a coil that burns its fuel (sources 4 to 6): the coil, its fuel
// input, the fuel's own channel and the total.
void AppendCombustionHeat(ChannelList& list, int16_t source, int coil, int fuelInput, int fuelBase, int total) {
  list.Append({coil, fuelInput, fuelBase + 10 * source, total});
}

// Codes of an air-source heat pump and of the direct heater that backs it up
// (electric, or a fuel 4 to 6).
void AppendHeatPump(ChannelList& list, std::initializer_list<int> heatPump, int16_t directHeatType, int electric,
                    int fuelBase, int total) {
  list.Append(heatPump);
  if (directHeatType == 3) list.Append({electric});
  else if (directHeatType >= 4 && directHeatType <= 6) list.Append({fuelBase + 10 * directHeatType, total});
}

// What the zones of the system hold, for the terminal and zone channels.
struct ZoneSurvey {
  bool reheat = false;
  bool heatingUnits = false;
  bool fanHeatingUnits = false;
  bool terminalFans = false;
  bool exhaustFans = false;

  void Add(const ZoneDataRecord& zone) {
    reheat |= IsSet(zone.ReheatCoil);
    heatingUnits |= zone.HeatUnitType >= 1 && zone.HeatUnitType <= 4;
    fanHeatingUnits |= zone.HeatUnitType == 2 || zone.HeatUnitType == 4;
    terminalFans |= zone.TermType == 5 || zone.TermType == 6 || zone.TermType == 11;
    exhaustFans |= zone.ExhaustAirRate > 0 && zone.ExhaustFanKW > 0;
  }
};

// The inputs of the air system that decide its channels.
struct SystemInputs {
  int16_t equipClass, systemType;
  CoolDataRecord cool;
  HeatDataRecord heat;
  OutdoorVentRecord vent;
  FanDataRecord supplyFan, returnFan, supplyFan2;
  CoilDataRecord preheat, precool;
  DehumidDataRecord dehumid;
  HumidityDataRecord humidifier;
  VentReclaimRecord reclaim;
  ZoneScheduleRecord zoneEquipment;
  WCSystemDataRecord loop;
  ZoneSurvey zones;  // filled after the central equipment is listed

  bool FanCoils() const { return equipClass == kFanCoils; }
  bool Tempering() const { return systemType == kTemperingVentilation; }
  // Fan-coil systems have central coils only with a common ventilation system.
  bool CentralEquipment() const { return !FanCoils() || IsSet(vent.CommonSys); }
  bool ClosedLoopHeatPumps() const { return loop.LoopConfig == kClosedLoop && systemType == kWaterSourceHeatPump; }
};

SystemInputs ReadInputs(AirSystemParent& parent, const AirSystemRecord& header) {
  return SystemInputs{header.EquipClass,
                      header.SystemType,
                      parent.GetCoolSys().GetStruct(),
                      parent.GetHeatSys().GetStruct(),
                      parent.GetOutVent().GetStruct(),
                      parent.GetSupplyFan().GetStruct(),
                      parent.GetReturnFan().GetStruct(),
                      parent.GetSupplyFan2().GetStruct(),
                      parent.GetPreheatCoil().Struct(),
                      parent.GetPrecoolCoil().Struct(),
                      parent.GetDehumid().GetStruct(),
                      parent.GetHumidity().GetStruct(),
                      parent.GetVentReclaim().GetStruct(),
                      parent.GetZoneSchedule().GetStruct(),
                      parent.GetWCSystemData().GetStruct(),
                      {}};
}

// Zones 1 to numZones of the owner; tempering ventilation has none to survey.
ZoneSurvey SurveyZones(AirSystemParent& parent, const SystemInputs& in, int16_t numZones) {
  ZoneSurvey zones;
  if (in.Tempering()) return zones;
  for (int16_t n = 1; n <= numZones; ++n) {
    const CCZoneData* zone = parent.GetZoneData(n);
    if (!zone) vb::Raise(vb::err::ObjectVariableNotSet);
    zones.Add(zone->GetStruct());
  }
  return zones;
}

// Preheat and precool coils.
void AppendCoilChannels(ChannelList& list, const SystemInputs& in) {
  if (IsSet(in.precool.Used) && in.CentralEquipment()) {
    switch (in.precool.Source) {
      case 0: case 3: list.Append({12}); break;
      case 1: list.Append({11, 112, 211}); break;
      default: break;
    }
  }
  const bool preheatForDehumidification =
      (in.FanCoils() || in.Tempering()) && IsSet(in.dehumid.Used) && IsClear(in.preheat.Used);
  if ((IsSet(in.preheat.Used) || preheatForDehumidification) && in.CentralEquipment()) {
    switch (in.preheat.Source) {
      case 4: case 5: case 6: AppendCombustionHeat(list, in.preheat.Source, 41, 122, 222, 292); break;
      default: AppendWaterOrElectricHeat(list, in.preheat.Source, 42, 41, 252, 43); break;
    }
  }
}

// Central cooling and heating of systems other than fan coils.
void AppendCentralChannels(ChannelList& list, const SystemInputs& in) {
  if (IsSet(in.cool.Used) && !in.FanCoils()) {
    switch (in.cool.Source) {
      case 0: case 3: list.Append({2}); break;
      case 1: case 2: list.Append({1, 111, 201}); break;
      default: break;
    }
  }
  const bool heatForDehumidification =
      IsSet(in.dehumid.Used) && IsClear(in.heat.Used) && !in.FanCoils() && !in.Tempering();
  if ((IsSet(in.heat.Used) && !in.FanCoils()) || heatForDehumidification) {
    switch (in.heat.Source) {
      case 1: AppendHeatPump(list, {31, 121, 221, 81}, in.heat.DirectHeatType, 255, 225, 295); break;
      case 4: case 5: case 6: AppendCombustionHeat(list, in.heat.Source, 31, 121, 221, 291); break;
      default: AppendWaterOrElectricHeat(list, in.heat.Source, 32, 31, 251, 33); break;
    }
  }
}

// Fan-coil cooling and heating, and the induction units.
void AppendFanCoilChannels(ChannelList& list, const SystemInputs& in) {
  if (in.FanCoils() && IsSet(in.cool.Used)) {
    switch (in.cool.Source) {
      case 0: case 3: list.Append({22}); break;
      case 1: list.Append({21, 113, 206}); break;
      case 2: list.Append({23, 114, 202}); break;
      default: break;
    }
  }
  if (in.systemType == kFourPipeInduction) list.Append({22});
  if (in.FanCoils() && IsSet(in.heat.Used)) {
    switch (in.heat.Source) {
      case 1: AppendHeatPump(list, {51, 123, 231, 91}, in.heat.DirectHeatType, 256, 226, 296); break;
      case 2:
        list.Append({54, 125, 232});
        if (in.loop.LoopConfig == kOpenLoop) list.Append({92, 258});
        break;
      case 4: case 5: case 6: AppendCombustionHeat(list, in.heat.Source, 51, 123, 223, 293); break;
      default: AppendWaterOrElectricHeat(list, in.heat.Source, 52, 51, 253, 53); break;
    }
  }
}

// Zone reheat and heating units, and the humidifier.
void AppendZoneAndHumidifierChannels(ChannelList& list, const SystemInputs& in) {
  if (in.zones.reheat) AppendWaterOrElectricHeat(list, in.zoneEquipment.ReheatSource, 52, 51, 253, 53);
  if (in.zones.heatingUnits) AppendWaterOrElectricHeat(list, in.zoneEquipment.HeatingSource, 62, 61, 254, 63);
  if (IsSet(in.humidifier.Used)) {
    switch (in.humidifier.DeviceType) {
      case 0: list.Append({71, 160}); break;
      case 1: list.Append({71, 171}); break;
      case 2: list.Append({71, 173}); break;
      case 3: case 4: list.Append({73}); break;
      case 5: list.Append({72}); break;
      default: break;
    }
  }
}

// Central, terminal, heating unit and exhaust fans, and ventilation reclaim.
void AppendFanChannels(ChannelList& list, const SystemInputs& in) {
  const bool ventilationFans = in.Tempering() || in.FanCoils();
  if (IsSet(in.supplyFan.Used)) list.Append({ventilationFans ? 157 : 151});
  if (IsSet(in.supplyFan2.Used)) list.Append({152});
  if (IsSet(in.returnFan.Used)) list.Append({ventilationFans ? 158 : 153});
  if (in.zones.terminalFans) list.Append({154});
  if (in.zones.fanHeatingUnits) list.Append({155});
  if (in.zones.exhaustFans) list.Append({156});
  if (IsSet(in.reclaim.Used)) list.Append({159});
}

// Heat rejection of water-cooled units, the heat pump water loop with its
// boiler, and the system totals.
void AppendPlantChannels(ChannelList& list, const SystemInputs& in, int16_t boilerFuel) {
  if (in.cool.Source == 2 && in.equipClass == kPackagedVerticalUnit) list.Append({801, 711});
  if (in.systemType == kWaterSourceHeatPump) {
    if (in.loop.LoopConfig != kClosedLoop) {
      list.Append({721});
    } else {
      list.Append({801, 721, 312});
      if (boilerFuel == 3) list.Append({501});
      else if (boilerFuel >= 4 && boilerFuel <= 6) list.Append({503 + 2 * boilerFuel, 503});
    }
  }
  if (!in.Tempering()) list.Append({1001, 1002});
}

}  // namespace

void CCAirSystem::SetNumZones(int16_t nValue) {
  vb::TrapVoid(Errors(), "SetNumZones()", [&] {
    AirSystemParent* parent = nullptr;
    OnGetParent.Raise(parent);
    if (parent) record_.NumZones = parent->ResizeZoneData(nValue);
  });
}

bool CCAirSystem::Save(vb::BinaryFile& file, int64_t nPos, bool bClearOutputs) {
  if (bClearOutputs) {
    record_.OutputFlags.Fill(0);
    record_.NumOutputs = 0;
  }
  return RecordClass::Save(file, nPos);
}

AirSystemParent* CCAirSystem::RequireParent() {
  AirSystemParent* parent = nullptr;
  OnGetParent.Raise(parent);
  if (!parent) vb::Raise(vb::err::ObjectVariableNotSet);
  return parent;
}

int16_t CCAirSystem::SetFlags() {
  int16_t count = 0;
  if (!vb::TrapVoid(Errors(), "SetFlags()", [&] { count = BuildOutputFlags(); })) {
    record_.NumOutputs = 0;
    return 0;
  }
  return count;
}

int16_t CCAirSystem::BuildOutputFlags() {
  AirSystemParent& parent = *RequireParent();
  SystemInputs inputs = ReadInputs(parent, record_);
  ChannelList list(record_.OutputFlags);

  // A closed water loop needs its boiler's fuel; without the boiler there is
  // no list.
  int16_t boilerFuel = 0;
  if (inputs.ClosedLoopHeatPumps()) {
    const std::optional<int16_t> fuel = parent.BoilerFuelType(inputs.loop.BoilerID);
    if (!fuel) return 0;
    boilerFuel = *fuel;
  }

  AppendCoilChannels(list, inputs);
  AppendCentralChannels(list, inputs);
  AppendFanCoilChannels(list, inputs);
  // The zones are walked only now, so that a zone the owner cannot give
  // leaves the codes already appended in the list.
  inputs.zones = SurveyZones(parent, inputs, record_.NumZones);
  AppendZoneAndHumidifierChannels(list, inputs);
  AppendFanChannels(list, inputs);
  AppendPlantChannels(list, inputs, boilerFuel);

  record_.NumOutputs = list.Count();
  parent.ResetHourlySimData(list.Count());
  return list.Count();
}

}  // namespace VTMSystemObj10
