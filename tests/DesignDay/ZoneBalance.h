#pragma once
// The heat balance of a stored zone-hour, worked out from the results alone:
// what the zone's supply air and terminal devices remove from the zone
// (Btu/h, heat added negative), to be compared with the extraction the hour
// stores. The air carries RhoCpK x CFM x (zone - supply temperature), with
// the run's own air density factor RhoCpK (1.08 at sea level, less with
// altitude), the supply temperature being where the air enters the zone:
//
//   single duct (types 1, 2, 6, 8: diffusers and VAV boxes): the cold duct's
//     air, less the reheat (terminal heat) and the zone's own heat (space
//     heaters and skin heat);
//   fan-powered boxes and VVT terminals: the zone's terminal record gives
//     each part of its air, hour averages at the temperatures the terminal
//     took them at (primary air at the cold deck's, plenum air at the
//     plenum's the box drew; a VVT unit's deck air at its deck's and its
//     ventilation-only air at the neutral temperature), and the box fan's
//     power, all of whose heat stays in the zone; less the zone's heat;
//   two or three decks (types 3, 4, 5, 9, 10): the zone's terminal record
//     splits its air by deck, each deck's part at the temperature the air
//     handler delivered that deck at (the system's cold and hot duct; the
//     neutral deck at the terminal's), less its heat: the air a deck's duct
//     warmed reaches its zones warmed;
//   induction (type 7): the primary air from the cold duct, plus the
//     terminal's cooling coil, less its heating coil and the zone's heat;
//   zone units (types 12 to 16): the unit's own air as it leaves its heating
//     coil, which already carries the unit's heat; an idle unit delivers 0;
//   convective units (type 17): the units' cooling less their heating and
//     the zone's heat, plus the zone's ventilation air at the cold duct's
//     temperature.
//
// The zone's heat is its terminal heat, its room heater's and that heater's
// fan's. Cycled fans: the stored airflows are the hour's averages, so the
// same relations hold for a fan that runs part of the hour.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "VTMDesignLoadObj11/CDesignLoad.h"
#include "VTMSystemObj10/CAirSystem.h"

namespace VTMDesignLoadObj11::test {

class ZoneBalance {
 public:
  ZoneBalance(CDesignLoad& results, VTMSystemObj10::CAirSystem& system)
      : results_(results), system_(system), rhoCpK_(results.Weather().RhoCpK()) {}

  // The heat zone z's air and devices remove in one hour of a cooling design day.
  double Delivered(int16_t z, int16_t month, int16_t hour) {
    return Delivered(z, *results_.HLZone(z)->HLZoneClg(month, hour),
                     results_.HLZone(z)->TerminalClg(month, hour)->GetStruct(),
                     results_.SPAir().SPAirClg(month, hour)->GetStruct());
  }
  // The same at the heating design.
  double DeliveredAtHeatingDesign(int16_t z) {
    return Delivered(z, results_.HLZone(z)->HLZoneHtg(), results_.HLZone(z)->TerminalHtg().GetStruct(),
                     results_.SPAir().SPAirHtg().GetStruct());
  }

  // The zone's peak: the most heat it stores removed or added in any hour of
  // the design days or at the heating design.
  double Peak(int16_t z) {
    double peak = std::fabs(results_.HLZone(z)->HLZoneHtg().ZoneCond());
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t h = 0; h <= 23; ++h)
        peak = std::max(peak, static_cast<double>(std::fabs(results_.HLZone(z)->HLZoneClg(m, h)->ZoneCond())));
    return peak;
  }

  // Every zone's stored extraction, in each hour of each design day and at
  // the heating design, is what its air and devices deliver within `share`
  // of the zone's peak: one failure per zone and day at its worst hour. A
  // heating design that did not settle may miss by as much as its warning
  // says its zones' heat changed (heatingWarned, a share of their largest).
  void ExpectEveryHourBalanced(double share = 0.01, double heatingWarned = 0) {
    for (int16_t z = 1; z <= system_.GetAirSystem().NumZones(); ++z) {
      const double allowed = share * Peak(z);
      for (int16_t m = 1; m <= 12; ++m) {
        int16_t worst = 0;
        double miss = 0;
        for (int16_t h = 0; h <= 23; ++h) {
          const double d = std::fabs(results_.HLZone(z)->HLZoneClg(m, h)->ZoneCond() - Delivered(z, m, h));
          if (d > miss) miss = d, worst = h;
        }
        if (miss > allowed)
          ADD_FAILURE() << "zone " << z << ", month " << m << ", hour " << worst << ": "
                        << Describe(z, *results_.HLZone(z)->HLZoneClg(m, worst), Delivered(z, m, worst), allowed);
      }
      const CCHourlyZone& heating = results_.HLZone(z)->HLZoneHtg();
      const double allowedAtHeating = std::max(share, heatingWarned) * Peak(z);
      if (std::fabs(heating.ZoneCond() - DeliveredAtHeatingDesign(z)) > allowedAtHeating)
        ADD_FAILURE() << "zone " << z << " at the heating design: "
                      << Describe(z, heating, DeliveredAtHeatingDesign(z), allowedAtHeating);
    }
  }

  float RhoCpK() const { return rhoCpK_; }

  // Btu/h per kW.
  static constexpr double kBtuPerKW = 3412.14;

  // A fan-powered box's or VVT terminal's stored airflow is the sum of the
  // parts its terminal record gives, in every stored hour.
  void ExpectSupplyAirIsItsParts() {
    const auto check = [&](int16_t z, const CCHourlyZone& hour, const ZoneTerminalHourRec& used, const char* when) {
      const double parts = double{used.ColdDeckCFM} + used.HotDeckCFM + used.NeutralCFM + used.PlenumCFM;
      EXPECT_NEAR(hour.SupplyCFM(), parts, 0.001 * system_.GetZoneSizing(z)->MaxCFM() + 0.01)
          << "zone " << z << " " << when << ": cold " << used.ColdDeckCFM << ", hot " << used.HotDeckCFM << ", neutral "
          << used.NeutralCFM << ", plenum " << used.PlenumCFM;
    };
    for (int16_t z = 1; z <= system_.GetAirSystem().NumZones(); ++z) {
      for (int16_t m = 1; m <= 12; ++m)
        for (int16_t h = 0; h <= 23; ++h)
          check(z, *results_.HLZone(z)->HLZoneClg(m, h), results_.HLZone(z)->TerminalClg(m, h)->GetStruct(),
                ("month " + std::to_string(m) + ", hour " + std::to_string(h)).c_str());
      check(z, results_.HLZone(z)->HLZoneHtg(), results_.HLZone(z)->TerminalHtg().GetStruct(), "at the heating design");
    }
  }

 private:
  using System = VTMSystemObj10::System_Types;
  using Terminal = VTMSystemObj10::SupplyTerminal_Types;

  double Delivered(int16_t z, const CCHourlyZone& hour, const ZoneTerminalHourRec& used,
                   const SysPsychroRec& air) const {
    const int type = static_cast<int>(system_.GetAirSystem().SystemType());
    const Terminal terminal = system_.GetZoneData(z)->TermType();
    const double t = hour.DB(), cfm = hour.SupplyCFM(), k = rhoCpK_;
    const double heat = double{hour.TermHeat()} + hour.ZoneHeat() + kBtuPerKW * used.HeaterFanKW;
    const auto air_at = [&](double supply) { return k * cfm * (t - supply); };
    if (type >= static_cast<int>(System::PackagedDXFanCoil) && type <= static_cast<int>(System::FourPipeFanCoil))
      return cfm > 0 ? air_at(hour.HeatCoilDBOut()) : 0.0;
    if (type == static_cast<int>(System::ConvectiveCoolingHeating))
      return double{hour.TermCoolSens()} - heat + k * hour.VentCFM() * (t - air.ColdDuct.DB);
    if (type == static_cast<int>(System::FourPipeInduction))
      return air_at(air.ColdDuct.DB) + hour.TermCoolSens() - heat;
    const bool fanPowered = terminal == Terminal::SeriesFPMBXWithRH || terminal == Terminal::ParallelFPMBXWithRH;
    if (fanPowered || type == static_cast<int>(System::VVT))
      return k * (used.ColdDeckCFM * (t - used.ColdDeckDB) + used.HotDeckCFM * (t - used.HotDeckDB) +
                  used.NeutralCFM * (t - used.NeutralDB) + used.PlenumCFM * (t - used.PlenumDB)) -
             kBtuPerKW * used.BoxFanKW - heat;
    const bool decks =
        (type >= static_cast<int>(System::TwoDeckMultizone) && type <= static_cast<int>(System::DualDuctCAV)) ||
        (type >= static_cast<int>(System::OneFanDualDuctVAV) && type < static_cast<int>(System::VVT));
    if (decks)
      return k * (used.ColdDeckCFM * (t - air.ColdDuct.DB) + used.HotDeckCFM * (t - air.HotDuct.DB) +
                  used.NeutralCFM * (t - used.NeutralDB)) -
             heat;
    return air_at(air.ColdDuct.DB) - heat;
  }

  std::string Describe(int16_t z, const CCHourlyZone& hour, double delivered, double allowed) const {
    return "stored " + std::to_string(hour.ZoneCond()) + " Btu/h, delivered " + std::to_string(delivered) +
           " (allowed " + std::to_string(allowed) + "; " + std::to_string(hour.SupplyCFM()) + " CFM, zone " +
           std::to_string(hour.DB()) + " \u00B0F, unit leaving " + std::to_string(hour.HeatCoilDBOut()) +
           " \u00B0F, terminal heat " + std::to_string(hour.TermHeat()) + ", zone heat " +
           std::to_string(hour.ZoneHeat()) + ", terminal type " +
           std::to_string(static_cast<int>(system_.GetZoneData(z)->TermType())) + ")";
  }

  CDesignLoad& results_;
  VTMSystemObj10::CAirSystem& system_;
  float rhoCpK_;
};

}  // namespace VTMDesignLoadObj11::test
