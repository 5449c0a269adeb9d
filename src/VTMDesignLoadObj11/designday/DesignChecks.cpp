// What the design days leave the engineer to know: settings of the air
// system its simulation cannot honour, zones the design does not hold,
// reheat coils that must heat their air above what the system supplies, a
// cooling coil that cannot reach its set point above its floor, and stored
// hours whose iterations ran out of passes before they settled.

#include <algorithm>
#include <array>
#include <string>

#include "QMV42WOL/WeatherLimits.h"
#include "VTMDesignLoadObj11/designday/ControllerRun.h"
#include "VTMDesignLoadObj11/designday/SystemRecords.h"
#include "VTMDesignLoadObj11/results/ZoneTitle.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

using VTMSystemObj10::System_Types;

namespace {

// °F: an excess this small is within what the simulation's own iterations
// settle to, and shows as 0.0 or 0.1 °F; the design holds.
constexpr double HeldWithin = 0.1;

constexpr int32_t SeriesFanBox = 5, ParallelFanBox = 6;

// Btu/h: less condensing in a zone is within what the hour's runs settle
// its condensate to.
constexpr double CondensateWorthWarning = 1;

// Terminals whose fan mixes room or plenum air into what their reheat coil
// heats: series and parallel fan-powered boxes.
bool FanMixesBeforeReheat(int32_t terminalType) {
  return terminalType == SeriesFanBox || terminalType == ParallelFanBox;
}

// °F: the least reheat supply air temperature the air system form takes; a
// zone's below it was never entered (a system the form has not written).
constexpr double LeastEnteredReheatSupply = 40;
bool ReheatSupplyEntered(const VTMSystemObj10::CCZoneData& zone) {
  return zone.TermSupTemp() >= LeastEnteredReheatSupply;
}

std::string Degrees(double value) { return vb::PrintNumber(value, 'f', 1); }

WarningFact Fact(WarningFact::Kind kind, double value) { return WarningFact{kind, value, {}}; }

}  // namespace

void CSysSimController::Warn(int32_t number, std::string description, std::vector<WarningFact> facts) {
  OnDesignWarning.Raise(DesignWarning{vb::ErrorInfo{number, std::move(description)}, std::move(facts)});
}

std::string CSysSimController::ZoneName(int16_t z) {
  const bool singleZone = SystemType() == static_cast<int32_t>(System_Types::SingleZoneCAV);
  CCDLZone& zone = in_->DesignZones.Item(z);
  const std::string firstSpace = zone.DLSpaces().Count() > 0 ? zone.DLSpace(1)->Space().Name() : std::string();
  return ZoneTitle(singleZone, ZoneOf(*m_AirSys, z).Name(), firstSpace);
}

void CSysSimController::CheckSettingsHonoured() {
  Procedure("CheckSettingsHonoured()", [&] {
    const int32_t type = SystemType();
    const bool vvt = type == static_cast<int32_t>(System_Types::VVT);
    const auto warn = [&](UnhonouredSetting setting, const char* description) {
      Warn(WarnSettingWithoutEffect, description, {Fact(WarningFact::Kind::Setting, static_cast<double>(setting))});
    };
    // A VVT system's hours all count as cycling fan hours: no humidity limit
    // reaches its coil, and its sequence has no humidifier.
    if (vvt && m_AirSys->GetHumidity().Used())
      warn(UnhonouredSetting::VVTHumidifier, "The humidifier of a VVT system is not simulated.");
    if (vvt && m_AirSys->GetDehumid().Used())
      warn(UnhonouredSetting::VVTDehumidification, "The dehumidification of a VVT system is not simulated.");
    // Its outdoor air reaches the mixing box as it comes in.
    if (vvt && m_AirSys->GetVentReclaim().Used())
      warn(UnhonouredSetting::VVTReclaim, "The ventilation heat reclaim of a VVT system is not simulated.");
    // Zone units cool without a humidity limit; only the precool coil of a
    // common ventilation system dehumidifies, and only its humidifier humidifies.
    if (IsZoneUnitSystem(type) && m_AirSys->GetDehumid().Used())
      warn(UnhonouredSetting::ZoneUnitDehumidification, "The zone units do not dehumidify to the maximum humidity.");
    if (HasZoneUnits(type) && m_AirSys->GetHumidity().Used() && !m_AirSys->GetOutVent().CommonSys())
      warn(UnhonouredSetting::ZoneUnitHumidifier,
           "The humidifier of zone units without a common ventilation system is not simulated.");
    // Without a common ventilation unit each unit takes its outdoor air
    // straight in: no air passes a heat reclaim device.
    if (HasZoneUnits(type) && m_AirSys->GetVentReclaim().Used() && !m_AirSys->GetOutVent().CommonSys())
      warn(UnhonouredSetting::ZoneUnitReclaim,
           "The heat reclaim of zone units without a common ventilation system is not simulated.");
    // No unit draws its return air through the plenum: the loads leave the
    // plenum's share of the heat in the zones, as with a ducted return.
    if (HasZoneUnits(type) && m_AirSys->GetRetPlenum().Used())
      warn(UnhonouredSetting::ZoneUnitPlenum,
           "The return plenum of zone units is not simulated: its share of the heat stays in the zones.");
    // A tempering system and a common ventilation unit supply outdoor air
    // alone, and a zone unit mixes its zone's air with a fixed share of
    // outdoor air: no return air mixes with outdoor air under an economizer.
    const bool tempering = type == static_cast<int32_t>(System_Types::TemperingVentilation);
    const VTMSystemObj10::CCEconomizerData& economizer = m_AirSys->GetEconomizer();
    if ((tempering || HasZoneUnits(type)) && economizer.Used() &&
        economizer.EconomizerType() != VTMSystemObj10::EconomizerControl_Types::None)
      warn(UnhonouredSetting::EconomizerWithoutReturnAir,
           "The economizer of a tempering system, zone units or convective units is not simulated.");
    // Only a common ventilation unit has outdoor air coils and draws return
    // air through a return fan.
    const bool unitsAlone = HasZoneUnits(type) && !m_AirSys->GetOutVent().CommonSys();
    if (unitsAlone && m_AirSys->GetPreheatCoil().Used())
      warn(UnhonouredSetting::ZoneUnitPreheat,
           "The preheat coil of zone units without a common ventilation system is not simulated.");
    if (unitsAlone && m_AirSys->GetPrecoolCoil().Used())
      warn(UnhonouredSetting::ZoneUnitPrecool,
           "The precool coil of zone units without a common ventilation system is not simulated.");
    if (unitsAlone && m_AirSys->GetReturnFan().Used())
      warn(UnhonouredSetting::ZoneUnitReturnFan,
           "The return fan of zone units without a common ventilation system is not simulated.");
    // An air handler's zones take the air its terminals give them, the
    // outdoor air mixed in at its own mixing box.
    if (!tempering && !HasZoneUnits(type) && m_AirSys->GetOutVent().CommonSys())
      warn(UnhonouredSetting::AirHandlerCommonUnit,
           "The common ventilation system of a central air handler is not simulated.");
    // The fan of a tempering system runs through the occupied hours; the
    // units of convective zones have no fan.
    const bool convective = type == static_cast<int32_t>(System_Types::ConvectiveCoolingHeating);
    const bool fanCycled = m_AirSys->GetCoolSys().FanCycled() || m_AirSys->GetHeatSys().FanCycled();
    if ((tempering || convective) && fanCycled)
      warn(UnhonouredSetting::FanCycledWithoutFan,
           "The fan cycling of a tempering or convective system is not simulated.");
    // Their only coil that dehumidifies is the precool coil of the air they
    // supply.
    if ((tempering || convective) && m_AirSys->GetDehumid().Used() && !m_AirSys->GetPrecoolCoil().Used())
      warn(UnhonouredSetting::DehumidificationWithoutPrecool,
           "The dehumidification of a tempering or convective system without a precool coil is not simulated.");
    // Only the supply of a fan that runs on is reset: a tempering system
    // supplies its outdoor air at its coils' set points, convective units
    // supply none, and a VVT fan, like any fan cycled with the thermostat,
    // runs at the design supply temperatures.
    const auto resets = [](VTMSystemObj10::SupplyAirTemp_Types control) {
      return control == VTMSystemObj10::SupplyAirTemp_Types::ResetOnGreatestZoneDemand ||
             control == VTMSystemObj10::SupplyAirTemp_Types::ResetOnOutdoorAirSchedule;
    };
    if ((tempering || convective || vvt || fanCycled) &&
        (resets(m_AirSys->GetCoolSys().SupAirReset()) || resets(m_AirSys->GetHeatSys().SupAirReset())))
      warn(UnhonouredSetting::SupplyResetWithoutReset,
           "The supply air temperature reset of a tempering, convective or VVT system, or of a cycled fan, is not "
           "simulated.");
    // A tempering system's outdoor air passes its preheat and precool coils
    // alone; an induction unit heats its zone with the zone's reheat coil.
    const bool induction = type == static_cast<int32_t>(System_Types::FourPipeInduction);
    if (tempering && m_AirSys->GetCoolSys().Used())
      warn(UnhonouredSetting::TemperingCooling, "The central cooling of a tempering system is not simulated.");
    if ((tempering || induction) && m_AirSys->GetHeatSys().Used())
      warn(UnhonouredSetting::CentralHeatingWithoutCoil,
           "The central heating of a tempering system or of induction units is not simulated.");
    // Their zones take the tempered air, the induced air or none: no
    // terminal reheats it, and no room thermostat runs a heating unit.
    bool reheatCoils = false, roomHeaters = false;
    for (int16_t z = 1; z <= m_nNumZones; ++z) {
      const VTMSystemObj10::CCZoneData& zone = ZoneOf(*m_AirSys, z);
      reheatCoils = reheatCoils || zone.ReheatCoil();
      const auto unit = zone.HeatUnitType();
      roomHeaters = roomHeaters || unit == VTMSystemObj10::SupplementalHeatUnit_Types::BaseboardRoomTstat ||
                    unit == VTMSystemObj10::SupplementalHeatUnit_Types::FanCoilRoomTstat;
    }
    if ((tempering || convective) && reheatCoils)
      warn(UnhonouredSetting::ReheatWithoutTerminals,
           "The reheat coils of a tempering or convective system are not simulated.");
    if ((tempering || induction || convective) && roomHeaters)
      warn(UnhonouredSetting::RoomHeatersWithoutTerminals,
           "The zone heating units under room thermostats of a tempering, induction or convective system are not "
           "simulated.");
    // Only the decks of a central air handler pass a supply duct.
    const VTMSystemObj10::CCSupplyDuct& duct = m_AirSys->GetSupplyDuct();
    if ((tempering || HasZoneUnits(type)) && (duct.HeatGain() != 0 || duct.LeakRate() != 0))
      warn(UnhonouredSetting::SupplyDuctWithoutDuct,
           "The supply duct heat gain and leakage of a tempering system, zone units or convective units are not "
           "simulated.");
    // Reheat coils are sized to the zones' heating design at their minimum
    // airflow; only a parallel fan-powered box sizes its fan by the reheat
    // supply air temperature.
    bool reheatSupplyIgnored = false;
    for (int16_t z = 1; z <= m_nNumZones && !reheatSupplyIgnored; ++z) {
      const VTMSystemObj10::CCZoneData& zone = ZoneOf(*m_AirSys, z);
      reheatSupplyIgnored = zone.ReheatCoil() && static_cast<int32_t>(zone.TermType()) != ParallelFanBox &&
                            ReheatSupplyEntered(zone);
    }
    if (reheatSupplyIgnored) {
      const double shown = ZoneOf(*m_AirSys, 1).TermSupTemp();  // what the air system form shows
      Warn(WarnSettingWithoutEffect,
           "The reheat supply air temperature of " + Degrees(shown) + " °F does not size the reheat coils.",
           {Fact(WarningFact::Kind::Setting, static_cast<double>(UnhonouredSetting::ReheatSupplyTemperature)),
            Fact(WarningFact::Kind::Temperature, shown)});
    }
  });
}

void CSysSimController::CheckZonesHeld(const Run& r) {
  Procedure("CheckZonesHeld()", [&] {
    struct NotHeld {
      int16_t zone = 0, month = 0, hour = 0;
      double temperature = 0, excess = HeldWithin;
      bool atLimit = false;  // at or past the design days' limits: nothing holds the zone
    };
    std::vector<NotHeld> cooling, heating;  // each zone's worst
    // A system without cooling (or a zone without any heating) was not
    // designed to hold that set point: it is no warning that it does not,
    // unless the zone reaches the limit the design days hold every zone
    // within (past which the heating design lets it fall).
    VTMSystemObj10::CAirSystem& a = *m_AirSys;
    const bool cools = a.GetCoolSys().Used() || a.GetPrecoolCoil().Used();
    for (int16_t z = 1; z <= m_nNumZones; ++z) {
      const VTMSystemObj10::CCZoneData& data = ZoneOf(a, z);
      CCHLZone& zone = in_->HourlyZones.Item(z);
      const double coolingLimit = double{data.OccCoolSetpt()} + data.TstatRange();
      NotHeld worst{z};
      for (int16_t m = 1; m <= 12; ++m) {
        if (!run_->CalcMonths()(m)) continue;
        for (int16_t h = 0; h <= 23; ++h) {
          const double db = Held(zone.HLZoneClg(m, h)).DB();
          const bool atLimit = db >= Simrel::HighestZoneTemperature;
          // The occupied set points hold in occupied hours only.
          if (!atLimit && !(cools && r.tstat->at(m, h) != 0)) continue;
          if (db - coolingLimit > worst.excess) worst = {z, m, h, db, db - coolingLimit, atLimit};
        }
      }
      if (worst.month > 0) cooling.push_back(worst);
      const bool heated = a.GetHeatSys().Used() || data.ReheatCoil() || static_cast<int32_t>(data.HeatUnitType()) != 0;
      const double db = zone.HLZoneHtg().DB();
      const bool atLimit = db <= Simrel::LowestZoneTemperature;
      const double heatingLimit = double{data.OccHeatSetpt()} - data.TstatRange();
      if ((heated || atLimit) && heatingLimit - db > HeldWithin)
        heating.push_back({z, 0, 0, db, heatingLimit - db, atLimit});
    }
    using Kind = WarningFact::Kind;
    const auto warnCooling = [&](const NotHeld& c) {
      const std::string name = ZoneName(c.zone);
      Warn(WarnZoneAboveCooling,
           name + " is at " + Degrees(c.temperature) + " °F in month " + std::to_string(c.month) + " at hour " +
               std::to_string(c.hour) + ", " + Degrees(c.excess) +
               " °F above its cooling set point plus throttling range.",
           {{Kind::Name, 0, name},
            Fact(Kind::Month, c.month),
            Fact(Kind::Hour, c.hour),
            Fact(Kind::Temperature, c.temperature),
            Fact(Kind::TemperatureDifference, c.excess)});
    };
    const auto warnHeating = [&](const NotHeld& c) {
      const std::string name = ZoneName(c.zone);
      Warn(
          WarnZoneBelowHeating,
          name + " is at " + Degrees(c.temperature) + " °F at the heating design, " + Degrees(c.excess) +
              " °F below its heating set point less throttling range.",
          {{Kind::Name, 0, name}, Fact(Kind::Temperature, c.temperature), Fact(Kind::TemperatureDifference, c.excess)});
    };
    // The zone furthest from its set point is named; so is every other zone
    // the simulation held at its limit.
    const auto warnZones = [](const std::vector<NotHeld>& zones, const auto& warn) {
      if (zones.empty()) return;
      const auto worst = std::max_element(zones.begin(), zones.end(),
                                          [](const NotHeld& x, const NotHeld& y) { return x.excess < y.excess; });
      warn(*worst);
      for (auto it = zones.begin(); it != zones.end(); ++it)
        if (it != worst && it->atLimit) warn(*it);
    };
    warnZones(cooling, warnCooling);
    warnZones(heating, warnHeating);
  });
}

void CSysSimController::CheckReheatDischarge() {
  Procedure("CheckReheatDischarge()", [&] {
    using Kind = WarningFact::Kind;
    const VTMSystemObj10::CCAirSizing& sizing = m_AirSys->GetAirSizing();
    // The reheat supply air temperature the air system form shows and writes
    // to every zone is the first zone's.
    const double shown = ZoneOf(*m_AirSys, 1).TermSupTemp();
    DesignWarning found{
        {WarnReheatAboveSupply,
         "Reheat coils must heat their air above the reheat supply air temperature of " + Degrees(shown) + " °F:"},
        {Fact(Kind::Temperature, shown)},
        {}};
    for (int16_t z = 1; z <= m_nNumZones; ++z) {
      const VTMSystemObj10::CCZoneData& data = ZoneOf(*m_AirSys, z);
      const VTMSystemObj10::CCZoneSizingData& zone = ZoneSizingOf(*m_AirSys, z);
      if (!data.ReheatCoil() || FanMixesBeforeReheat(static_cast<int32_t>(data.TermType())) ||
          !ReheatSupplyEntered(data))
        continue;
      const double airflow = zone.MinCFM(), reheat = zone.ReheatCapacity() / double{Thousand};
      if (!(airflow > 0) || !(reheat > 0)) continue;
      // The reheat is sized to bring the zone's heating airflow from the
      // cooling supply temperature to what the zone's heating design needs.
      const double discharge = sizing.CoolingSupplyTemp() + reheat / (double{RhoCpK} * airflow);
      if (!(discharge > data.TermSupTemp() + 0.05)) continue;
      const std::string name = ZoneName(z);
      found.warning.Description +=
          " " + name + " " + Degrees(discharge) + " °F at " + vb::Trim(vb::Str(vb::CLng(airflow))) + " CFM;";
      found.rows.push_back({{Kind::Name, 0, name}, Fact(Kind::Temperature, discharge), Fact(Kind::Airflow, airflow)});
    }
    if (!found.rows.empty()) OnDesignWarning.Raise(found);
  });
}

void CSysSimController::CheckZoneCondensate() {
  Procedure("CheckZoneCondensate()", [&] {
    using Kind = WarningFact::Kind;
    DesignWarning found{{WarnZoneCondensate,
                         "Water condenses in zones whose air cannot hold what they give off; its latent heat is "
                         "stored as the zones' sensible heat in those hours:"},
                        {},
                        {}};
    for (int16_t z = 1; z <= m_nNumZones; ++z) {
      CCHLZone& zone = in_->HourlyZones.Item(z);
      int hours = 0;
      double largest = 0, when = 0;
      const auto note = [&](double condensate, double at) {
        if (!(condensate >= CondensateWorthWarning)) return;
        ++hours;
        if (condensate > largest) {
          largest = condensate;
          when = at;
        }
      };
      for (int16_t m = 1; m <= 12; ++m) {
        if (!run_->CalcMonths()(m)) continue;
        for (int16_t h = 0; h <= 23; ++h) note(Held(zone.WaterClg(m, h)).Condensate(), m * 100.0 + h);
      }
      note(zone.WaterHtg().Condensate(), 0);
      if (hours == 0) continue;
      const std::string name = ZoneName(z);
      const int16_t month = static_cast<int16_t>(when / 100);
      found.warning.Description +=
          " " + name + " in " + std::to_string(hours) + " hours, at most " + vb::PrintNumber(largest, 'f', 0) +
          " Btu/h (" +
          (month > 0 ? "month " + std::to_string(month) + " at hour " + std::to_string(static_cast<int>(when) % 100)
                     : std::string("the heating design")) +
          ");";
      found.rows.push_back(
          {{Kind::Name, 0, name}, Fact(Kind::Count, hours), Fact(Kind::Heat, largest), Fact(Kind::When, when)});
    }
    if (!found.rows.empty()) OnDesignWarning.Raise(found);
  });
}

void CSysSimController::CoilShortfallOfRun::Keep(const Simrel::CoolingCoilShortfall& worstOfMonth, int16_t ofMonth) {
  if (!worstOfMonth.found) return;
  if (hour.found && !(worstOfMonth.apparatusDewPointAsked < hour.apparatusDewPointAsked)) return;
  hour = worstOfMonth;
  month = ofMonth;
}

void CSysSimController::NoteCoolingCoilShortfalls(const std::vector<MonthOutcome>& months) {
  for (const MonthOutcome& month : months) {
    const Simrel::CSimEngine& engine = *month.controller->m_objSimrel;
    coolingCoilShortfall_.Keep(engine.WorstCoolingCoilShortfall(), month.month);
    precoolCoilShortfall_.Keep(engine.WorstPrecoolCoilShortfall(), month.month);
  }
}

void CSysSimController::WarnCoilShortfall(int32_t number, const std::string& coil, const CoilShortfallOfRun& worst) {
  const Simrel::CoolingCoilShortfall& c = worst.hour;
  if (!c.found) return;
  using Kind = WarningFact::Kind;
  Warn(number,
       "In month " + std::to_string(worst.month) + " the " + coil + " cannot cool its air to " + Degrees(c.setpoint) +
           " °F at a bypass factor of " + vb::PrintNumber(c.bypassFactor, 'f', 2) +
           ": that takes an apparatus dew point of " + Degrees(c.apparatusDewPointAsked) + " °F, below its floor of " +
           Degrees(airside::ApparatusDewPointFloor) + " °F; held there, it leaves its air at " + Degrees(c.leaving) +
           " °F.",
       {Fact(Kind::Month, worst.month), Fact(Kind::Temperature, c.setpoint), Fact(Kind::Fraction, c.bypassFactor),
        Fact(Kind::Temperature, c.apparatusDewPointAsked), Fact(Kind::Temperature, airside::ApparatusDewPointFloor),
        Fact(Kind::Temperature, c.leaving)});
}

void CSysSimController::CheckCoolingCoilShortfall() {
  Procedure("CheckCoolingCoilShortfall()", [&] {
    WarnCoilShortfall(WarnCoolingCoilAtFloor, "cooling coil", coolingCoilShortfall_);
    WarnCoilShortfall(WarnPrecoolCoilAtFloor, "precool coil", precoolCoilShortfall_);
  });
}

void CSysSimController::NoteUnsettledHour(int16_t m, int16_t h, const Simrel::UnsettledPasses& unsettled) {
  for (int k = 1; k <= Simrel::kPassLoops; ++k) {
    const auto loop = static_cast<Simrel::PassLoop>(k);
    if (!unsettled.RanOut(loop)) continue;
    UnsettledOfRun& kept = unsettled_[static_cast<std::size_t>(k - 1)];
    kept.hoursOfMonth[static_cast<std::size_t>(m)] |= 1u << h;
    if (kept.hours++ > 0 && !(kept.miss < unsettled.Miss(loop))) continue;
    kept.month = m;
    kept.hour = h;
    kept.miss = unsettled.Miss(loop);
  }
}

int32_t CSysSimController::RemediesOf(Simrel::PassLoop loop, bool heatingDesign) const {
  using Simrel::PassLoop;
  using VTMSystemObj10::EconomizerControl_Types;
  using VTMSystemObj10::SupplyAirTemp_Types;
  VTMSystemObj10::CAirSystem& a = *m_AirSys;  // its record has no const reads
  const auto bit = [](PassRemedy remedy) { return static_cast<int32_t>(remedy); };
  // What switches an iteration's air from one pass to the next: the
  // economizer, the heat reclaim device, the humidity controls, a fan cycled
  // with the thermostat, a reset on the zones' demand.
  const EconomizerControl_Types economizerType = a.GetEconomizer().EconomizerType();
  const int32_t economizer = economizerType == EconomizerControl_Types::None ? 0
                             : economizerType == EconomizerControl_Types::NonIntegratedDryBulb
                                 ? bit(PassRemedy::NonIntegratedEconomizer)
                                 : bit(PassRemedy::EconomizerCutoffs);
  const int32_t reclaim =
      a.GetVentReclaim().Used() && a.GetVentReclaim().ReclaimType() != VTMSystemObj10::VentilationReclaim_Types::Unused
          ? bit(PassRemedy::HeatReclaim)
          : 0;
  const int32_t humidity = (a.GetDehumid().Used() ? bit(PassRemedy::Dehumidification) : 0) |
                           (a.GetHumidity().Used() ? bit(PassRemedy::Humidifier) : 0);
  const int32_t fanCycled = a.GetCoolSys().FanCycled() || a.GetHeatSys().FanCycled() ? bit(PassRemedy::FanCycled) : 0;
  const int32_t byZones = a.GetCoolSys().SupAirReset() == SupplyAirTemp_Types::ResetOnGreatestZoneDemand ||
                                  a.GetHeatSys().SupAirReset() == SupplyAirTemp_Types::ResetOnGreatestZoneDemand
                              ? bit(PassRemedy::ResetByZones)
                              : 0;
  // Where none of them moves what the iteration settles, zones that answer
  // each pass less sharply let it settle.
  const int32_t throttling = bit(PassRemedy::ThrottlingRange);
  const auto orThrottling = [throttling](int32_t remedies) { return remedies ? remedies : throttling; };
  switch (loop) {
    // A single path's mixed air moves with its economizer and with the part
    // of the hour a cycled fan runs; a multi-deck unit's neutral deck with
    // the reclaim's share of the hour.
    case PassLoop::AirHandler:
      return orThrottling(economizer | fanCycled);
    case PassLoop::MultiDeck:
      return orThrottling(reclaim);
    case PassLoop::AirHumidity:
      return orThrottling(economizer | reclaim | humidity);
    case PassLoop::DeckReset:
      return byZones | throttling;
    // The shares of a VVT hour follow how far its zones call for cooling
    // and heating, which zones that answer less sharply settle on the design
    // days. At the heating design the zones' call for heat follows the
    // share of the hour the unit only ventilates, with outdoor air colder
    // than they are: a wider throttling range makes the shares move more
    // from pass to pass, and outdoor air warmed before it reaches them lets
    // them settle (every stored hour with it, where the range left the
    // heating design unsettled).
    case PassLoop::VVTFractions:
      return heatingDesign ? bit(PassRemedy::Preheat) : throttling;
    case PassLoop::UnitSupply:
    case PassLoop::UnitHumidity:
    case PassLoop::UnitAir:
      return fanCycled | throttling;
    // The common unit's air moves with its reclaim and with the return of
    // zone units whose fans cycle.
    case PassLoop::CommonUnit:
      return orThrottling(reclaim | fanCycled);
    case PassLoop::TemperedAir:
    case PassLoop::ConvectiveUnit:
      return orThrottling(reclaim | humidity);
    case PassLoop::CO2Levels:
      return bit(PassRemedy::CO2Levels);
    case PassLoop::ZoneCondensate:
      return bit(PassRemedy::ZoneDehumidification);
  }
  return 0;
}

namespace {

// What each iteration settles, for the log, and the measure of its miss.
struct IterationWords {
  const char* what;
  WarningFact::Kind measure;
  const char* unit;
  bool humidityToo = false;  // it settles the air's humidity as well
};
IterationWords WordsOf(Simrel::PassLoop loop) {
  using Simrel::PassLoop;
  using Kind = WarningFact::Kind;
  switch (loop) {
    case PassLoop::AirHandler:
      return {"the air handler's plenum, neutral and supply air", Kind::TemperatureChange, " \u00B0F"};
    case PassLoop::MultiDeck:
      return {"the air handler's neutral deck and return plenum", Kind::TemperatureChange, " \u00B0F"};
    case PassLoop::AirHumidity:
      return {"the zones' humidity with the air handler's coils", Kind::Percent, " %"};
    case PassLoop::DeckReset:
      return {"the decks reset by their zones", Kind::TemperatureChange, " \u00B0F"};
    case PassLoop::VVTFractions:
      return {"the VVT system's shares of the hour", Kind::Percent, " % of the hour"};
    case PassLoop::UnitSupply:
      return {"a zone unit's supply air", Kind::TemperatureChange, " \u00B0F"};
    case PassLoop::UnitHumidity:
      return {"a zone unit's zone humidity", Kind::Percent, " %"};
    case PassLoop::UnitAir:
      return {"a zone unit's air drawn from its zone", Kind::TemperatureChange, " \u00B0F"};
    case PassLoop::CommonUnit:
      return {"the common ventilation unit with the zone units' return", Kind::TemperatureChange, " \u00B0F", true};
    case PassLoop::TemperedAir:
      return {"the tempered air with its zones", Kind::TemperatureChange, " \u00B0F", true};
    case PassLoop::ConvectiveUnit:
      return {"the common ventilation unit with the convective zones' return", Kind::TemperatureChange, " \u00B0F",
              true};
    case PassLoop::CO2Levels:
      return {"CO2 control's outdoor air", Kind::Count, " ppm"};
    case PassLoop::ZoneCondensate:
      return {"the heat of the water condensing in the zones", Kind::Heat, " Btu/h"};
  }
  return {"an iteration", Kind::Count, ""};
}

// Each remedy as the log words it, in the order of its bits.
constexpr std::array<const char*, 11> kRemedyWords{
    "an integrated economizer, or cutoff temperatures that keep the economizer from working at the outdoor air of "
    "these hours",
    "economizer cutoff temperatures that keep it from working at the outdoor air of these hours",
    "the heat reclaim scheduled off in these months, or another type or effectiveness of it",
    "another maximum humidity for the dehumidification",
    "another minimum humidity for the humidifier",
    "fans that run on through the occupied hours instead of cycling with the thermostat",
    "a supply air reset on the outdoor air, or a constant supply air temperature",
    "a wider thermostat throttling range in the zones",
    "a wider band between the lower and upper CO2 levels",
    "dehumidification, or a lower maximum humidity, that keeps the zones' air from saturating",
    "a preheat coil set at %1 or warmer"};

std::string RemediesWords(int32_t remedies) {
  std::string words;
  for (std::size_t k = 0; k < kRemedyWords.size(); ++k)
    if ((remedies >> k & 1) != 0) words += (words.empty() ? "" : "; ") + std::string(kRemedyWords[k]);
  const std::size_t setpoint = words.find("%1");
  if (setpoint != std::string::npos)
    words.replace(setpoint, 2, vb::PrintNumber(kPreheatRemedySetpoint, 'f', 0) + " \u00B0F");
  return words;
}

// The stored hours of a month (0: the heating design) as the log lists them.
std::string HoursWords(std::size_t month, uint32_t hours) {
  if (month == 0) return "the heating design";
  const auto hour = [](int h) { return (h < 10 ? "0" : "") + std::to_string(h) + "00"; };
  std::string words = std::string(QMV42WOL::kDesignMonthNames.at(month - 1)) + " at ";
  bool first = true;
  for (const HourRun& run : HourRuns(hours)) {
    words += (first ? "" : ", ") + hour(run.first) + (run.last > run.first ? " to " + hour(run.last) : "");
    first = false;
  }
  return words;
}

}  // namespace

void CSysSimController::CheckPassesRanOut() {
  Procedure("CheckPassesRanOut()", [&] {
    using Kind = WarningFact::Kind;
    const std::string name = vb::Trim(m_AirSys->GetAirSystem().Name());
    for (int k = 1; k <= Simrel::kPassLoops; ++k) {
      const UnsettledOfRun& u = unsettled_[static_cast<std::size_t>(k - 1)];
      if (u.hours == 0) continue;
      const auto loop = static_cast<Simrel::PassLoop>(k);
      const IterationWords words = WordsOf(loop);
      const std::string when = HoursWords(static_cast<std::size_t>(u.month), 1u << u.hour);
      const auto shown = [](double value) { return vb::PrintNumber(value, 'f', DecimalsShowing(value)); };
      DesignWarning warning;
      // The design months first, then the heating design (0), whose one
      // steady hour needs no naming.
      std::string hours;
      for (std::size_t k = 1; k <= u.hoursOfMonth.size(); ++k) {
        const std::size_t m = k % u.hoursOfMonth.size();
        const uint32_t bits = m > 0 ? u.hoursOfMonth[m] : 0;
        if (u.hoursOfMonth[m] == 0) continue;
        hours += (hours.empty() ? "" : "; ") + HoursWords(m, bits);
        warning.rows.push_back({Fact(Kind::Month, static_cast<double>(m)), Fact(Kind::Hours, bits)});
      }
      std::string description = "The air system " + name + ": " + words.what + " did not settle within its passes in " +
                                std::to_string(u.hours) + " of the stored hours (" + hours + "); in the furthest, " +
                                when + ", its last pass still moved by " + shown(u.miss.miss) + words.unit;
      warning.facts = {Fact(Kind::Iteration, k), Fact(Kind::Count, u.hours),
                       Fact(Kind::When, u.month > 0 ? u.month * 100.0 + u.hour : 0.0),
                       Fact(words.measure, u.miss.miss)};
      if (words.humidityToo) {
        description += " and its humidity by " + shown(u.miss.humidity) + " %";
        warning.facts.push_back(Fact(Kind::Percent, u.miss.humidity));
      }
      const int32_t remedies = RemediesOf(loop, u.hoursOfMonth[0] != 0);
      description +=
          ". Each of those hours holds its last pass. What may let it settle: " + RemediesWords(remedies) + ".";
      warning.facts.push_back({Kind::Name, 0, name});
      warning.facts.push_back(Fact(Kind::Remedies, remedies));
      warning.warning = vb::ErrorInfo{WarnPassesRanOut, std::move(description)};
      OnDesignWarning.Raise(warning);
    }
  });
}

void CSysSimController::CheckCO2Diluted() {
  Procedure("CheckCO2Diluted()", [&] {
    if (co2UndilutedHours_ == 0) return;
    using Kind = WarningFact::Kind;
    const std::string name = vb::Trim(m_AirSys->GetAirSystem().Name());
    Warn(WarnCO2Undiluted,
         "Nothing dilutes the CO2 of the air system " + name + " in " + std::to_string(co2UndilutedHours_) +
             " of the stored hours: neither outdoor air nor infiltration reaches its zones, so their CO2 levels have "
             "no steady value and are stored as 0.",
         {{Kind::Name, 0, name}, Fact(Kind::Count, co2UndilutedHours_)});
  });
}

}  // namespace VTMDesignLoadObj11
