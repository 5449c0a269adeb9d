#pragma once
// The design-day sweep over the air system's own settings: rows of each
// system type, each a kind of SystemKinds.h calculated by a method, drawn
// from a set that gives every pair of the settings the type's record offers
// (the whole product would take days). The set was made by a greedy
// all-pairs construction, type by type, over:
//
//   method (transfer function, radiant time series); its terminals (CAV
//   mixing boxes with and without reheat on the multizone and dual-duct CAV
//   types, VAV boxes with and without reheat and fan-powered boxes on VAV);
//   heated or unheated decks (central heating; not of zone units); each
//   economizer; ventilation heat reclaim (sensible, sensible and latent,
//   effectiveness 0.7 and 1.0); preheat and precool (none, on the outdoor
//   air, on the mixed air); humidifier (30 %); dehumidification (50 %);
//   ceiling return plenum or ducted return; return fan; each supply air
//   control; fan cycled or running; outdoor air from none through more than
//   a zone unit's airflow (1.0 CFM/ft²) to all of the supply air; each
//   ventilation control that needs no schedule, demand control included; a
//   common ventilation unit; the supply fan at 60, 80 and 100 % of the most
//   air it carried (not of zone units); a light, a medium and a heavy floor.
// A row of the set is in the table once every stored hour of its
// calculation holds (SweepTest.cpp).

#include <cstdint>
#include <string>
#include <vector>

#include "DesignDay/SystemKinds.h"
#include "VTMDesignLoadObj11/CDesignLoad.h"

namespace VTMDesignLoadObj11::test {

struct SweepRow {
  Kind kind;
  int16_t method = TransferFunctionMethod;
  std::string name;  // unique: the type, then what sets the row apart
};

// A row as the table gives it; percentages as whole numbers, enumerations by
// their values.
struct SweepSpec {
  int type, terminal;
  bool heated;  // central heating
  int economizer, reclaim, reclaimEffectiveness;
  CoilPlace preheat, precool;
  int humidity, dehumidification;
  bool plenum, returnFan;
  int control;
  bool fanCycled;
  OutdoorAir outdoorAir;
  int ventilation;
  bool commonVent;
  int fanShare, weight;  // percent; lb/ft²
  int16_t method;
};

// Terminals with a reheat coil.
inline bool Reheats(VTMSystemObj10::SupplyTerminal_Types terminal) {
  using T = VTMSystemObj10::SupplyTerminal_Types;
  return terminal == T::DiffuserWithRH || terminal == T::VAVBoxWithRH || FanPowered(terminal) ||
         terminal == T::VAVMixingBox || terminal == T::CAVMixingBoxWithRH || terminal == T::SupplyTermVVT;
}

// The kind of a row: its type's own sources and controls as Kinds() first
// gives them, with the row's settings.
inline SweepRow RowOf(const SweepSpec& s) {
  using namespace VTMSystemObj10;
  const auto type = static_cast<System_Types>(s.type);
  SweepRow row{Kinds()[KindsWhere([&](const Kind& k) { return k.type == type; }).at(0)], s.method, {}};
  Kind& k = row.kind;
  k.terminal = static_cast<SupplyTerminal_Types>(s.terminal);
  k.reheat = Reheats(k.terminal);
  k.centralHeat = s.heated;
  k.economizer = static_cast<EconomizerControl_Types>(s.economizer);
  k.reclaim = static_cast<VentilationReclaim_Types>(s.reclaim);
  k.reclaimEffectiveness = static_cast<float>(s.reclaimEffectiveness) / 100;
  k.preheat = s.preheat;
  k.precool = s.precool;
  k.humidity = static_cast<float>(s.humidity) / 100;
  k.dehumidification = static_cast<float>(s.dehumidification) / 100;
  k.plenum = s.plenum;
  k.returnFan = s.returnFan;
  k.supplyControl = static_cast<SupplyAirTemp_Types>(s.control);
  k.fanCycled = s.fanCycled;
  k.outdoorAir = s.outdoorAir;
  k.ventilation = static_cast<VentilationControl_Types>(s.ventilation);
  k.commonVent = s.commonVent;
  k.fanShare = static_cast<float>(s.fanShare) / 100;
  k.weight = static_cast<float>(s.weight);
  const std::string kind = KindName(k), typeName = "Type" + std::to_string(s.type);
  row.name = typeName + "_Terminal" + std::to_string(s.terminal) + (s.heated ? "CentralHeat" : "NoCentralHeat") +
             kind.substr(typeName.size()) + (s.method == TransferFunctionMethod ? "TransferFunction" : "RadiantTimeSeries");
  return row;
}

// Every row of the sweep, type by type.
inline const std::vector<SweepRow>& SweepRows() {
  constexpr CoilPlace Off = CoilPlace::None, Up = CoilPlace::Upstream, Down = CoilPlace::Downstream;
  constexpr OutdoorAir Floor = OutdoorAir::Floor, NoOA = OutdoorAir::None, Half = OutdoorAir::HalfCFMPerFt2,
                       One = OutdoorAir::OneCFMPerFt2, All = OutdoorAir::AllOfTheSupply;
  constexpr int16_t TF = TransferFunctionMethod, RTS = RadiantTimeSeriesMethod;
  // type, terminal, central heating, economizer, reclaim, its effectiveness %, preheat, precool, humidifier %,
  // dehumidification %, plenum, return fan, supply air control, fan cycled, outdoor air, ventilation control,
  // common ventilation unit, fan %, weight lb/ft², method
  static const SweepSpec specs[] = {
      {1, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {1, 1, 0, 2, 2, 100, Up, Up, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {1, 1, 1, 0, 2, 100, Off, Up, 30, 50, 0, 0, 0, 0, One, 2, 1, 100, 30, TF},
      {1, 1, 1, 3, 0, 70, Up, Down, 0, 50, 0, 1, 3, 0, All, 1, 1, 100, 70, TF},
      {1, 1, 1, 2, 0, 70, Off, Off, 30, 0, 0, 0, 4, 0, Half, 1, 1, 80, 200, RTS},
      {1, 1, 0, 0, 1, 70, Down, Off, 0, 50, 1, 1, 0, 0, Half, 2, 0, 100, 70, RTS},
      {1, 1, 1, 1, 0, 70, Down, Up, 0, 50, 0, 1, 2, 0, NoOA, 4, 0, 60, 30, RTS},
      {1, 1, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 3, 0, One, 2, 0, 80, 70, TF},
      {1, 1, 0, 3, 1, 70, Off, Up, 0, 0, 1, 0, 3, 0, Floor, 2, 0, 60, 200, TF},
      {1, 1, 0, 3, 2, 70, Off, Up, 0, 0, 1, 1, 4, 0, NoOA, 1, 0, 60, 30, TF},
      {1, 1, 0, 0, 1, 70, Up, Off, 30, 50, 1, 0, 4, 0, All, 2, 0, 100, 30, TF},
      {1, 1, 0, 0, 1, 70, Up, Off, 30, 0, 1, 1, 2, 0, One, 1, 0, 100, 70, TF},
      {1, 1, 0, 0, 2, 70, Down, Down, 30, 0, 1, 1, 0, 0, NoOA, 1, 0, 80, 70, TF},
      {1, 1, 0, 0, 2, 70, Down, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {1, 1, 0, 0, 2, 70, Up, Up, 0, 0, 1, 1, 3, 0, All, 2, 0, 60, 30, TF},
      {1, 1, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 2, 0, NoOA, 1, 0, 100, 200, TF},
      {1, 1, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 4, 0, Half, 2, 0, 100, 30, TF},
      {1, 1, 0, 2, 0, 70, Down, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 60, 30, TF},
      {1, 1, 0, 2, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, One, 2, 0, 100, 30, TF},
      {1, 1, 0, 3, 2, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 80, 30, TF},
      {1, 1, 0, 3, 2, 100, Off, Off, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 30, TF},
      {1, 1, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 100, 30, TF},
      {1, 1, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Floor, 2, 0, 100, 30, TF},
      {1, 1, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 30, TF},
      {1, 1, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, One, 2, 0, 100, 30, TF},
      {1, 1, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {1, 1, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, NoOA, 2, 0, 100, 30, TF},
      {1, 1, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {1, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {1, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 2, 0, 100, 30, TF},
      {2, 2, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {2, 2, 0, 2, 2, 100, Up, Up, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {2, 2, 1, 0, 2, 100, Off, Up, 30, 50, 0, 0, 0, 0, One, 2, 1, 100, 30, TF},
      {2, 2, 1, 3, 0, 70, Up, Down, 0, 50, 0, 1, 3, 0, All, 1, 1, 100, 70, TF},
      {2, 2, 1, 2, 0, 70, Off, Off, 30, 0, 0, 0, 4, 0, Half, 1, 1, 80, 200, RTS},
      {2, 2, 0, 0, 1, 70, Down, Off, 0, 50, 1, 1, 0, 0, Half, 2, 0, 100, 70, RTS},
      {2, 2, 1, 1, 0, 70, Down, Up, 0, 50, 0, 1, 2, 0, NoOA, 4, 0, 60, 30, RTS},
      {2, 2, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 3, 0, One, 2, 0, 80, 70, TF},
      {2, 2, 0, 3, 1, 70, Off, Up, 0, 0, 1, 0, 3, 0, Floor, 2, 0, 60, 200, TF},
      {2, 2, 0, 3, 2, 70, Off, Up, 0, 0, 1, 1, 4, 0, NoOA, 1, 0, 60, 30, TF},
      {2, 2, 0, 0, 1, 70, Up, Off, 30, 50, 1, 0, 4, 0, All, 2, 0, 100, 30, TF},
      {2, 2, 0, 0, 1, 70, Up, Off, 30, 0, 1, 1, 2, 0, One, 1, 0, 100, 70, TF},
      {2, 2, 0, 0, 2, 70, Down, Down, 30, 0, 1, 1, 0, 0, NoOA, 1, 0, 80, 70, TF},
      {2, 2, 0, 0, 2, 70, Down, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {2, 2, 0, 0, 2, 70, Up, Up, 0, 0, 1, 1, 3, 0, All, 2, 0, 60, 30, TF},
      {2, 2, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 2, 0, NoOA, 1, 0, 100, 200, TF},
      {2, 2, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 4, 0, Half, 2, 0, 100, 30, TF},
      {2, 2, 0, 2, 0, 70, Down, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 60, 30, TF},
      {2, 2, 0, 2, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, One, 2, 0, 100, 30, TF},
      {2, 2, 0, 3, 2, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 80, 30, TF},
      {2, 2, 0, 3, 2, 100, Off, Off, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 30, TF},
      {2, 2, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 100, 30, TF},
      {2, 2, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, Floor, 2, 0, 100, 30, TF},
      {2, 2, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 30, TF},
      {2, 2, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, One, 2, 0, 100, 30, TF},
      {2, 2, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {2, 2, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, NoOA, 2, 0, 100, 30, TF},
      {2, 2, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {2, 2, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {2, 2, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 2, 0, 100, 30, TF},
      {3, 2, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 80, 70, TF},
      {3, 1, 1, 2, 2, 100, Off, Up, 0, 0, 0, 0, 4, 0, All, 1, 0, 80, 30, RTS},
      {3, 8, 1, 3, 0, 70, Up, Down, 30, 50, 1, 1, 0, 0, Floor, 2, 0, 80, 30, RTS},
      {3, 1, 1, 3, 0, 70, Down, Up, 30, 0, 0, 0, 4, 1, NoOA, 4, 1, 60, 30, TF},
      {3, 9, 1, 1, 0, 70, Down, Down, 0, 0, 0, 1, 0, 1, One, 1, 0, 100, 30, TF},
      {4, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {4, 2, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 80, 70, TF},
      {4, 1, 1, 2, 2, 100, Off, Up, 0, 0, 0, 0, 4, 0, All, 1, 0, 80, 30, RTS},
      {4, 8, 1, 3, 0, 70, Up, Down, 30, 50, 1, 1, 0, 0, Floor, 2, 0, 80, 30, RTS},
      {4, 1, 0, 1, 2, 70, Up, Off, 0, 0, 1, 1, 1, 0, One, 2, 0, 60, 70, RTS},
      {4, 1, 1, 3, 0, 70, Down, Up, 30, 0, 0, 0, 4, 1, NoOA, 4, 1, 60, 30, TF},
      {4, 9, 1, 1, 0, 70, Down, Down, 0, 0, 0, 1, 0, 1, One, 1, 0, 100, 30, TF},
      {4, 1, 0, 3, 1, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 1, 0, 60, 200, TF},
      {4, 2, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 4, 0, Half, 2, 0, 60, 200, TF},
      {4, 1, 0, 1, 0, 70, Up, Up, 0, 0, 1, 0, 2, 0, Half, 2, 0, 100, 30, TF},
      {4, 1, 0, 1, 2, 70, Up, Up, 0, 0, 1, 1, 0, 0, NoOA, 1, 0, 80, 30, TF},
      {4, 1, 0, 1, 2, 70, Up, Down, 0, 0, 1, 1, 4, 0, All, 2, 0, 60, 30, TF},
      {4, 1, 0, 1, 2, 70, Down, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {4, 1, 0, 1, 2, 70, Down, Off, 0, 0, 1, 1, 3, 0, Floor, 2, 0, 100, 30, TF},
      {4, 2, 0, 2, 2, 100, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 1, 60, 30, TF},
      {4, 2, 0, 2, 1, 70, Off, Off, 0, 0, 1, 1, 1, 0, One, 4, 0, 80, 30, TF},
      {4, 2, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 70, TF},
      {4, 2, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 60, 30, TF},
      {4, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {4, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, All, 2, 0, 100, 30, TF},
      {4, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {4, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 200, TF},
      {5, 2, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 80, 70, TF},
      {5, 1, 1, 2, 2, 100, Off, Up, 0, 0, 0, 0, 4, 0, All, 1, 0, 80, 30, RTS},
      {5, 8, 1, 3, 0, 70, Up, Down, 30, 50, 1, 1, 0, 0, Floor, 2, 0, 80, 30, RTS},
      {5, 1, 1, 3, 0, 70, Down, Up, 30, 0, 0, 0, 4, 1, NoOA, 4, 1, 60, 30, TF},
      {5, 9, 1, 1, 0, 70, Down, Down, 0, 0, 0, 1, 0, 1, One, 1, 0, 100, 30, TF},
      {6, 1, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 80, 70, RTS},
      {6, 1, 1, 0, 2, 100, Off, Up, 30, 50, 0, 0, 0, 0, One, 2, 1, 100, 30, TF},
      {6, 1, 1, 2, 0, 70, Off, Off, 30, 0, 0, 0, 4, 0, Half, 1, 1, 80, 200, RTS},
      {6, 1, 0, 0, 1, 70, Down, Off, 0, 50, 1, 1, 0, 0, Half, 2, 0, 100, 70, RTS},
      {6, 1, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 3, 0, One, 2, 0, 80, 70, TF},
      {6, 1, 0, 0, 1, 70, Up, Off, 30, 0, 1, 1, 2, 0, One, 1, 0, 100, 70, TF},
      {6, 1, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 4, 0, Half, 2, 0, 100, 30, TF},
      {6, 1, 0, 2, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, One, 2, 0, 100, 30, TF},
      {6, 1, 0, 3, 2, 70, Off, Off, 0, 0, 1, 1, 0, 0, One, 2, 0, 80, 30, TF},
      {6, 1, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 30, TF},
      {6, 1, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, One, 2, 0, 100, 30, TF},
      {6, 1, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {6, 1, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 2, 0, 100, 30, TF},
      {7, 10, 0, 0, 1, 70, Down, Off, 0, 50, 1, 1, 0, 0, Half, 2, 0, 100, 70, RTS},
      {7, 10, 0, 0, 1, 70, Up, Off, 30, 50, 1, 0, 4, 0, All, 2, 0, 100, 30, TF},
      {7, 10, 0, 0, 1, 70, Up, Off, 30, 0, 1, 1, 2, 0, One, 1, 0, 100, 70, TF},
      {7, 10, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 4, 0, Half, 2, 0, 100, 30, TF},
      {7, 10, 0, 2, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, One, 2, 0, 100, 30, TF},
      {7, 10, 0, 3, 2, 100, Off, Off, 0, 0, 1, 1, 1, 0, All, 2, 0, 100, 30, TF},
      {7, 10, 0, 1, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 30, TF},
      {7, 10, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, One, 2, 0, 100, 30, TF},
      {7, 10, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, All, 2, 0, 100, 30, TF},
      {7, 10, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {7, 10, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, One, 2, 0, 100, 30, TF},
      {8, 4, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {8, 5, 0, 2, 2, 70, Down, Down, 30, 0, 0, 1, 2, 1, Half, 4, 0, 60, 200, TF},
      {8, 6, 0, 3, 2, 100, Up, Off, 0, 50, 1, 0, 3, 0, One, 4, 1, 60, 200, TF},
      {8, 4, 1, 2, 2, 100, Off, Up, 0, 0, 0, 0, 4, 0, All, 1, 0, 80, 30, RTS},
      {8, 5, 1, 3, 0, 70, Up, Down, 30, 50, 1, 1, 0, 0, Floor, 2, 0, 80, 30, RTS},
      {8, 6, 1, 0, 2, 70, Off, Up, 30, 50, 1, 1, 2, 0, Half, 1, 1, 100, 200, RTS},
      {8, 4, 0, 1, 2, 70, Up, Off, 0, 0, 1, 1, 1, 0, One, 2, 0, 60, 70, RTS},
      {8, 5, 1, 0, 1, 70, Off, Down, 0, 0, 0, 0, 3, 0, NoOA, 2, 1, 80, 200, RTS},
      {8, 5, 0, 1, 2, 100, Down, Off, 0, 0, 1, 1, 2, 0, Floor, 4, 0, 80, 70, RTS},
      {8, 6, 1, 1, 0, 70, Down, Down, 0, 0, 0, 1, 0, 1, One, 1, 0, 100, 30, TF},
      {8, 6, 0, 2, 1, 70, Up, Off, 0, 50, 1, 1, 0, 0, Half, 2, 0, 80, 30, TF},
      {8, 4, 0, 3, 1, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 1, 0, 60, 200, TF},
      {8, 3, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 4, 0, Half, 2, 0, 60, 200, TF},
      {8, 4, 0, 1, 0, 70, Up, Up, 0, 0, 1, 0, 2, 0, Half, 2, 0, 100, 30, TF},
      {8, 4, 0, 1, 2, 70, Up, Up, 0, 0, 1, 1, 0, 0, NoOA, 1, 0, 80, 30, TF},
      {8, 4, 0, 1, 2, 70, Up, Down, 0, 0, 1, 1, 4, 0, All, 2, 0, 60, 30, TF},
      {8, 4, 0, 1, 2, 70, Down, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {8, 3, 0, 2, 1, 70, Off, Off, 0, 0, 1, 1, 1, 0, One, 4, 0, 80, 30, TF},
      {8, 3, 0, 3, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Half, 2, 0, 100, 70, TF},
      {8, 3, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 2, 0, Floor, 2, 0, 60, 30, TF},
      {8, 6, 0, 2, 0, 70, Off, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 70, TF},
      {8, 6, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, NoOA, 2, 0, 100, 30, TF},
      {8, 4, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, Half, 2, 0, 100, 30, TF},
      {8, 4, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 3, 0, All, 2, 0, 100, 30, TF},
      {8, 4, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 4, 0, Floor, 2, 0, 100, 30, TF},
      {8, 4, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 200, TF},
      {9, 7, 1, 1, 1, 70, Up, Up, 30, 50, 0, 0, 1, 1, Floor, 1, 1, 80, 70, RTS},
      {9, 7, 1, 1, 0, 70, Down, Up, 0, 50, 0, 1, 2, 0, NoOA, 4, 0, 60, 30, RTS},
      {9, 7, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 3, 0, One, 2, 0, 80, 70, TF},
      {9, 7, 0, 3, 1, 70, Off, Up, 0, 0, 1, 0, 3, 0, Floor, 2, 0, 60, 200, TF},
      {9, 7, 0, 0, 1, 70, Up, Off, 30, 0, 1, 1, 2, 0, One, 1, 0, 100, 70, TF},
      {9, 7, 0, 0, 2, 70, Down, Down, 30, 0, 1, 1, 0, 0, NoOA, 1, 0, 80, 70, TF},
      {9, 7, 0, 0, 2, 70, Up, Up, 0, 0, 1, 1, 3, 0, All, 2, 0, 60, 30, TF},
      {9, 7, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 2, 0, NoOA, 1, 0, 100, 200, TF},
      {9, 7, 0, 2, 0, 70, Down, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 60, 30, TF},
      {10, 7, 0, 0, 0, 70, Off, Off, 0, 0, 1, 1, 0, 0, NoOA, 2, 0, 100, 30, TF},
      {10, 7, 0, 2, 2, 100, Up, Up, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {10, 7, 1, 1, 0, 70, Down, Up, 0, 50, 0, 1, 2, 0, NoOA, 4, 0, 60, 30, RTS},
      {10, 7, 0, 1, 2, 100, Off, Down, 0, 0, 1, 1, 3, 0, One, 2, 0, 80, 70, TF},
      {10, 7, 0, 3, 1, 70, Off, Up, 0, 0, 1, 0, 3, 0, Floor, 2, 0, 60, 200, TF},
      {10, 7, 0, 3, 2, 70, Off, Up, 0, 0, 1, 1, 4, 0, NoOA, 1, 0, 60, 30, TF},
      {10, 7, 0, 0, 1, 70, Up, Off, 30, 0, 1, 1, 2, 0, One, 1, 0, 100, 70, TF},
      {10, 7, 0, 0, 2, 70, Down, Down, 30, 0, 1, 1, 0, 0, NoOA, 1, 0, 80, 70, TF},
      {10, 7, 0, 0, 2, 70, Down, Off, 0, 0, 1, 1, 1, 0, Floor, 2, 0, 100, 30, TF},
      {10, 7, 0, 0, 2, 70, Up, Up, 0, 0, 1, 1, 3, 0, All, 2, 0, 60, 30, TF},
      {10, 7, 0, 2, 2, 100, Up, Off, 0, 0, 1, 1, 2, 0, NoOA, 1, 0, 100, 200, TF},
      {10, 7, 0, 2, 0, 70, Down, Off, 0, 0, 1, 1, 0, 0, All, 2, 0, 60, 30, TF},
      {12, 11, 1, 2, 2, 100, Down, Up, 0, 50, 1, 1, 0, 0, NoOA, 2, 1, 100, 70, TF},
      {13, 11, 1, 2, 2, 100, Down, Up, 0, 50, 1, 1, 0, 0, NoOA, 2, 1, 100, 70, TF},
      {14, 11, 1, 2, 2, 100, Down, Up, 0, 50, 1, 1, 0, 0, NoOA, 2, 1, 100, 70, TF},
      {15, 11, 1, 2, 2, 100, Down, Up, 0, 50, 1, 1, 0, 0, NoOA, 2, 1, 100, 70, TF},
      {16, 11, 1, 2, 2, 100, Down, Up, 0, 50, 1, 1, 0, 0, NoOA, 2, 1, 100, 70, TF},
  };
  static const std::vector<SweepRow> rows = [] {
    std::vector<SweepRow> all;
    for (const SweepSpec& spec : specs) all.push_back(RowOf(spec));
    return all;
  }();
  return rows;
}

}  // namespace VTMDesignLoadObj11::test
