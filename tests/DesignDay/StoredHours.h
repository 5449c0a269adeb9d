#pragma once
// What every stored hour of a design calculation must hold whatever the air
// system's settings, worked out from the results alone: in each hour of the
// twelve design days and at the heating design,
//
//   - each zone-hour is what its air and devices deliver (ZoneBalance.h),
//     and the sensible load a zone was solved with at the heating design is
//     its heating load and the heat of what condensed in it;
//   - no zone stores extraction in an hour it takes no air and no cooling of
//     a terminal coil: nothing removes heat with the fan off;
//   - every stored air state is one its component can produce: a fan never
//     cools the air (its leaving air is no colder than the coldest air it can
//     take in, and it adds heat), a component carrying no air exchanges no
//     heat, the air a component carries is whole air (with its humidity), a
//     component the system lacks exchanges no heat and passes the air it
//     carries unchanged, and no stored air, the zones' air mixed as it
//     leaves them among it, is above saturation at its dry-bulb and the
//     run's pressure (what air cannot hold condenses where it is);
//   - the coils' loads are what their entering and leaving air give with the
//     run's air factors (RhoCpK × CFM × ΔT sensible, RhoHfgK × CFM × ΔW
//     latent, ΔW from all the water the entering air holds: the fog a
//     cooling coil catches counts as the water it condenses does, the mix
//     that made the fog having taken its heat as vapour):
//     the central cooling and precool coils' latent loads in every hour,
//     their loads at their peaks, the zone units' coils in every hour they
//     carry air;
//   - the supply air that leaks from the ducts carries the water of the
//     decks it leaks from, less what their air mixed cannot hold;
//   - the warnings: a zone the system does not hold is warned, and so is a
//     setting the type's sequence does not simulate;
//   - every value stored lies within what a calculation can store: the
//     results file reads back without being refused as damaged.
//
// Each check reports once per calculation, at its worst hour, with how many
// hours broke it, so that a failing row says where and by how much.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SystemKinds.h"
#include "DesignDay/ZoneBalance.h"
#include "VTMSystemObj10/AirSystemLimits.h"
#include "psychro/MoistAir.h"

namespace VTMDesignLoadObj11::test {

// The water that condensed on the return side in an hour, CFM x lb/lb, at
// the hour's airflows (a cycled fan's for the share of the hour it runs):
// air that lost water there leaves saturated. The zones' air, mixed as it
// leaves them (zonesMixed, lb/lb: their humidities weighed by their air; -1
// where not known), leaves them with less water where it is stored
// saturated: all of it, the air fan-powered boxes draw (inducedCFM) with
// it; the exhaust, stored saturated at its own zones' temperature, with
// less than that. The plenum's air (the return air and what the boxes draw) leaves it
// with less water than the zones' air, the boxes' air alone with the
// central fan off; the return duct's with less than the plenum air and the
// leaked supply air bring it. A system without a stored plenum returns its
// air by the duct alone.
inline double ReturnSideWater(const SysPsychroRec& p, double pressure, double inducedCFM = 0, double zonesMixed = -1) {
  const auto saturated = [pressure](const PsychroStatePoint& s, double carried = 0) {
    return (s.CFM >= 0.01f || carried > 0) && !(s.SH < psychro::SaturationHumidityRatio(pressure, s.DB) * 0.998);
  };
  const bool plenum = p.Plenum.CFM >= 0.01f || inducedCFM > 0;
  const PsychroStatePoint& in = plenum ? p.Plenum : p.Zone;
  const double returned = plenum ? p.Plenum.CFM : p.ReturnDuct.CFM;
  const double leaked = p.Bypass.CFM >= 0.01f ? p.Bypass.CFM : 0.0;
  double water = 0;
  if (zonesMixed >= 0 && saturated(p.Zone)) water += (double{p.Zone.CFM} + inducedCFM) * (zonesMixed - p.Zone.SH);
  if (zonesMixed >= 0 && saturated(p.DirectExhaust))
    water += p.DirectExhaust.CFM * (std::min(zonesMixed, double{p.Zone.SH}) - p.DirectExhaust.SH);
  // With the central fan off no air returns: the plenum takes the zones' air as the boxes draw it.
  const double zonesAir = p.Zone.CFM >= 0.01f || zonesMixed < 0 ? double{p.Zone.SH} : zonesMixed;
  if (plenum && saturated(p.Plenum, inducedCFM)) water += (returned + inducedCFM) * (zonesAir - p.Plenum.SH);
  if (saturated(p.ReturnDuct))
    water += returned * (double{in.SH} - p.ReturnDuct.SH) + leaked * (double{p.Bypass.SH} - p.ReturnDuct.SH);
  return water;
}

class StoredHours {
 public:
  StoredHours(OfficeFloor::Calculation& run, const Kind& kind)
      : run_(run),
        kind_(kind),
        results_(*run.facade),
        system_(*run.system),
        rhoCpK_(results_.Weather().RhoCpK()),
        rhoHfgK_(results_.Weather().RhoHfgK()),
        pressure_(psychro::PressureFromAltitude(results_.Weather().Altitude())) {}

  void ExpectEverything() {
    ZoneBalance balance(results_, system_);
    balance.ExpectEveryHourBalanced();
    if (FanPowered(kind_.terminal) || kind_.type == S::VVT) balance.ExpectSupplyAirIsItsParts();
    ExpectZoneLoadsWithTheirCondensate();
    ExpectNoExtractionWithTheFanOff();
    ExpectEveryAirStatePossible();
    ExpectCoilLoadsFromTheirAir();
    ExpectZoneMoistureBalances();
    ExpectFirstLaw();
    ExpectSummaryLatentIsWhatTheCoilsCondense();
    ExpectZonesLatentLessWhatTheReturnSideCondenses();
    ExpectLeakCarriesItsDecksWater();
    ExpectNoMoreAirReturnedThanSupplied();
    ExpectTheWarnings();
    ExpectReadBackWhole();
  }

  // Every value the run stores is one a calculation stores: the results
  // file, saved and read back, holds nothing its reader refuses as damaged
  // (beyond the bounds its project gives), which would calculate it again;
  // nor do the sizing results the air system file keeps.
  void ExpectReadBackWhole() {
    ASSERT_TRUE(results_.Save(1));
    const std::size_t before = run_.errors->entries.size();
    EXPECT_TRUE(results_.Load(1));
    for (std::size_t k = before; k < run_.errors->entries.size(); ++k)
      ADD_FAILURE() << "read back: " << run_.errors->entries[k].error.Description;
    if (const std::optional<DamagedValue> beyond = results_.SizingBeyondItsResults())
      ADD_FAILURE() << "the air system file holds " << beyond->value << ", " << beyond->field;
  }

  // The first law of the whole air system, its zones' air and devices
  // within it, in every stored hour: what the zones, the outdoor air, the
  // fans, the supply duct and the return plenum bring is what the coils,
  // the humidifier, the relief and exhaust air and the zones' condensate
  // take, its heat and its water alike, within 0.5 % of the hour's largest
  // term and 1 Btu/h. The terms come from what the engineer's reports read:
  // each zone's extraction and latent load, each fan's power, the duct's
  // gain and what the plenum's gains the return air carries (the design
  // summary's plenum rows), each coil's load, and the outdoor air against
  // the air that leaves by its airflow, temperature and humidity ratio (the
  // relief as the return fan leaves it, the heat reclaim passing heat and
  // water between the two within the system).
  void ExpectFirstLaw() { ExpectFirstLawIn([](const SysPsychroRec&) { return true; }); }

  // The design summary's system latent load (the ventilation's and the
  // zones' conditioning) is the water the system's coils condense less what
  // its humidifier adds, in every stored hour, within the water first law's
  // tolerance: the summary sizes the coils, so a latent load no coil
  // condenses would be bought in equipment.
  void ExpectSummaryLatentIsWhatTheCoilsCondense() {
    EachHour([&](const When& when) {
      const SystemLoadsRec loads = SystemLoads(when);
      const std::vector<Term> terms{
          {"ventilation", loads.VentLat},          {"zones", loads.ZoneLatCond},
          {"cooling coil", -loads.CoolCoilLat},    {"precool coil", -loads.PrecoolLat},
          {"humidifier", -loads.HumidLat},         {"zone units' coils", -loads.TermClgLat},
      };
      ExpectBalanced("summary's system latent against what the coils condense", terms, when,
                     "(system latent " + Num(loads.TotSystemLat) + ", coils " + Num(loads.TotCondLat) + ")");
    });
    Report();
  }

  // What condenses in the plenum, the return duct and the leaked supply air
  // stays as the returning air's heat: the design summary's zone
  // conditioning shows the zones' latent load less it (and less what
  // condensed in the zones) in every stored hour of a central air handler,
  // within 0.5 % of what the stored air states lost and 1 Btu/h. The first
  // laws take that water from the air states, and within their tolerance
  // 85 Btu/h of a leak's condensate left out of the summary went unseen.
  void ExpectZonesLatentLessWhatTheReturnSideCondenses() {
    if (ZoneUnits(kind_.type)) return;
    EachHour([&](const When& when) {
      const SysPsychroRec p = Air(when);
      double zoneWater = 0, condensed = 0;
      for (int16_t z = 1; z <= Zones(); ++z) {
        zoneWater += ZoneLatentLoad(z, when);
        condensed += Condensate(z, when);
      }
      const double sign = when.month == 0 ? -1 : 1;
      const double returnSide = ReturnSideCondensate(p, when);
      const double expected = sign * (zoneWater - condensed - returnSide);
      const double shown = SystemLoads(when).ZoneLatCond, miss = shown - expected;
      if (std::fabs(miss) > 0.005 * std::fabs(returnSide) + 1)
        Note("the summary's zones' latent against what the return side condensed", when, "", miss,
             Num(miss) + " Btu/h: shown " + Num(shown) + ", zones " + Num(zoneWater) + ", condensed in the zones " +
                 Num(condensed) + ", on the return side " + Num(returnSide));
    });
    Report();
  }

  // The return duct carries the zones' return and the supply that leaked:
  // air the supply fans gave, over the same share of the hour.
  void ExpectNoMoreAirReturnedThanSupplied() {
    EachHour([&](const When& when) {
      const SysPsychroRec p = Air(when);
      const double supplied = double{p.SupplyFan.CFM} + p.SupplyFan2.CFM;
      if (p.ReturnDuct.CFM > supplied * 1.001 + 1)
        Note("return duct carrying more air than the supply fans give", when, "", p.ReturnDuct.CFM - supplied,
             "return duct " + Num(p.ReturnDuct.CFM) + " CFM, supply fans " + Num(supplied) + " CFM");
    });
  }

  // Supply air that leaks from the ducts is supply air: in every stored
  // hour it carries the water of the decks it leaks from, each deck's share
  // of the leak its share of the air the decks deliver (every duct leaks the
  // same share of its air), within 1 Btu/h of latent heat; a leak of two
  // decks whose mix is fog is stored saturated, the rest condensed (counted
  // on the return side). The first law of water sees a leak that carries
  // other water only within its tolerance, which the humidity the zones
  // settle to takes up.
  void ExpectLeakCarriesItsDecksWater() {
    EachHour([&](const When& when) {
      const SysPsychroRec p = Air(when);
      const double decks = LeakDecksWater(p, when);
      if (!(decks >= 0)) return;
      double amiss = rhoHfgK_ * p.Bypass.CFM * (p.Bypass.SH - decks);
      if (Saturated(p.Bypass)) amiss = std::max(amiss, 0.0);
      if (std::fabs(amiss) > 1)
        Note("the supply leakage's water against its decks'", when, "", amiss,
             Num(amiss) + " Btu/h: leakage " + State(p.Bypass) + ", decks' air " + Num(decks) + " lb/lb (cold duct " +
                 State(p.ColdDuct) + ", hot duct " + State(p.HotDuct) + ")");
    });
    Report();
  }

  // The first law in the stored hours the central fan stands still, its
  // supply fan moving no air: fan-powered boxes may still draw the zones'
  // air through the plenum and warm it.
  void ExpectFirstLawWithTheFanOff() {
    ExpectFirstLawIn([](const SysPsychroRec& p) { return !Carries(p.SupplyFan); });
  }

 private:
  template <class HourChecked>
  void ExpectFirstLawIn(HourChecked checked) {
    EachHour([&](const When& when) {
      const SysPsychroRec p = Air(when);
      if (!checked(p)) return;
      const Terms terms = FirstLawTerms(when);
      const std::string air = "(outdoor air " + State(p.Vent) + "; past the reclaim " + State(p.VentRec) + "; relief " +
                              State(Relief(p, when)) + "; mixed " + State(p.Mix) + "; supply fan " +
                              State(p.SupplyFan) + "; cold duct " + State(p.ColdDuct) + "; hot duct " +
                              State(p.HotDuct) + "; zones " + State(p.Zone) + "; plenum " + State(p.Plenum) + ")";
      ExpectBalanced("sensible first law", terms.heat, when, air);
      ExpectBalanced("water first law", terms.water, when, air);
    });
    Report();
  }

 public:
  // Each zone's moisture balance closes: the air it is given takes up what
  // it stores as its latent load (what it gives off less what its
  // infiltration carries away at its own humidity; the heating design's
  // with its sign reversed) less what condenses in it, RhoHfgK × Σ V
  // (w_zone − w_air), each part of its air at the humidity of where it comes
  // from; a zone given no air condenses what it does not hold. The air the
  // zones return is their air mixed by what each is given, less what the mix
  // cannot hold.
  void ExpectZoneMoistureBalances() {
    EachHour([&](const When& when) {
      const SysPsychroRec p = Air(when);
      for (int16_t z = 1; z <= Zones(); ++z) {
        const double w = ZoneHour(z, when).SH();
        const double latent = ZoneLatentLoad(z, when) - Condensate(z, when);
        double given = 0, takenUp = 0;
        for (const auto& [cfm, sh] : AirGiven(z, when, p)) {
          given += cfm;
          takenUp += rhoHfgK_ * cfm * (w - sh);
        }
        if (w < 0) Note("a zone drier than dry air", when, "zone " + std::to_string(z), w, Num(w) + " lb/lb");
        if (std::fabs(takenUp - latent) > 0.002 * (std::fabs(latent) + rhoHfgK_ * given * w) + 1)
          Note("a zone's moisture balance", when, "zone " + std::to_string(z), takenUp - latent,
               "its air takes up and condenses " + Num(takenUp) + " Btu/h, it stores " + Num(latent) + " (" +
                   Num(given) + " CFM, zone at " + Num(w) + " lb/lb)");
      }
      // What their mix cannot hold condenses as it leaves them: the return
      // air is then stored saturated, with less water (counted with the
      // return side's condensate).
      const bool central = !ZoneUnits(kind_.type) && kind_.type != S::ConvectiveCoolingHeating;
      const double mixed = ZonesMixed(when), miss = mixed >= 0 ? mixed - p.Zone.SH : 0;
      const bool condensed = miss > 0 && Saturated(p.Zone);
      if (central && Carries(p.Zone) && !condensed && std::fabs(miss) > 1e-6 + 1e-4 * p.Zone.SH)
        Note("the zones' air mixed against the return air", when, "", miss,
             "zones " + Num(mixed) + " lb/lb, return " + State(p.Zone));
    });
    Report();
  }

  // The sensible load each zone stores at the heating design is what it was
  // solved with: its heating load (the sizing's, in thousands), reversed,
  // and the latent heat of what condensed in it, its sensible heat in the
  // same hour. The first law of the whole system takes the zones' stored
  // extraction and cannot see a zone solved without that heat.
  void ExpectZoneLoadsWithTheirCondensate() {
    for (int16_t z = 1; z <= Zones(); ++z) {
      const When heating{};
      const double stored = ZoneHour(z, heating).SensLoad(), condensed = Condensate(z, heating);
      const double own = -double{system_.GetZoneSizing(z)->MaxHeating() / 0.001f};
      if (std::fabs(stored - condensed - own) > 1e-4 * (std::fabs(own) + condensed) + 0.5)
        Note("a zone's load against its own and its condensate's heat", heating, "zone " + std::to_string(z),
             stored - condensed - own,
             "stored " + Num(stored) + " Btu/h, its own load " + Num(own) + ", condensed " + Num(condensed));
    }
    Report();
  }

  void ExpectNoExtractionWithTheFanOff() {
    for (int16_t z = 1; z <= Zones(); ++z) {
      const double allowed = 1 + 0.001 * ZoneBalance(results_, system_).Peak(z);
      EachHour([&](const When& when) {
        const CCHourlyZone& hour = ZoneHour(z, when);
        const bool cooled = hour.SupplyCFM() > 0 || hour.VentCFM() > 0 || hour.TermCoolSens() > 0;
        if (!cooled && hour.ZoneCond() > allowed)
          Note("extraction with no air and no terminal cooling", when, "zone " + std::to_string(z),
               hour.ZoneCond(), "stored " + Num(hour.ZoneCond()) + " Btu/h with no air");
      });
    }
    Report();
  }

  void ExpectEveryAirStatePossible() {
    EachHour([&](const When& when) {
      const SysPsychroRec p = Air(when);
      ExpectFansNeverCool(p, when);
      ExpectNoStateWithoutAir(p, when);
      ExpectNoStateOfAComponentItLacks(p, when);
      ExpectNotAboveSaturation(p, when);
      ExpectAnIdleHotDuctHoldsTheAirItWouldCarry(p, when);
      ExpectAnIdleHotDeckFanHoldsItsDecksAir(p, when);
    });
    ExpectZoneCoilsNotAboveSaturation();
    Report();
  }

  void ExpectCoilLoadsFromTheirAir() {
    ExpectCoolingCoilsLatentEveryHour();
    ExpectPreheatKeepsItsWater();
    ExpectPeakCoilLoads();
    if (ZoneUnits(kind_.type)) ExpectZoneUnitCoils();
    Report();
  }

  void ExpectTheWarnings() {
    ExpectZonesNotHeldWarned();
    ExpectIgnoredSettingsWarned();
    Report();
  }

 private:
  using S = VTMSystemObj10::System_Types;

  struct When {
    int16_t month = 0;  // 0: the heating design
    int16_t hour = 0;
  };
  static std::string Label(const When& w) {
    return w.month == 0 ? std::string("heating design")
                        : "month " + std::to_string(w.month) + " hour " + std::to_string(w.hour);
  }
  static std::string Num(double v) { return std::to_string(v); }

  // The worst case of each check and how many hours broke it.
  struct Broken {
    int hours = 0;
    double worst = -1;
    std::string where, what;
  };

  int16_t Zones() const { return system_.GetAirSystem().NumZones(); }
  int Type() const { return static_cast<int>(kind_.type); }

  template <class Body>
  static void EachHour(Body body) {
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t h = 0; h <= 23; ++h) body(When{m, h});
    body(When{0, 0});
  }

  SysPsychroRec Air(const When& w) {
    return w.month == 0 ? results_.SPAir().SPAirHtg().GetStruct() : results_.SPAir().SPAirClg(w.month, w.hour)->GetStruct();
  }
  const CCHourlyZone& ZoneHour(int16_t z, const When& w) {
    return w.month == 0 ? results_.HLZone(z)->HLZoneHtg() : *results_.HLZone(z)->HLZoneClg(w.month, w.hour);
  }

  // A case of a check: `size` orders the cases of one check, the largest
  // reported.
  void Note(const std::string& check, const When& when, const std::string& where, double size, const std::string& what) {
    Broken& b = broken_[check];
    ++b.hours;
    if (std::fabs(size) > b.worst) {
      b.worst = std::fabs(size);
      b.where = Label(when) + (where.empty() ? "" : ", " + where);
      b.what = what;
    }
  }
  void Report() {
    for (const auto& [check, b] : broken_)
      ADD_FAILURE() << check << ": " << b.hours << " hour(s); worst at " << b.where << ": " << b.what;
    broken_.clear();
  }

  // Less than 0.01 CFM is the calculation's noise, no air.
  static bool Carries(const PsychroStatePoint& s) { return s.CFM >= 0.01f; }
  static bool Empty(const PsychroStatePoint& s) { return !Carries(s) && s.DB == 0 && s.SH == 0; }
  static std::string State(const PsychroStatePoint& s) {
    return Num(s.DB) + " \u00B0F, " + Num(s.SH) + " lb/lb, " + Num(s.CFM) + " CFM";
  }

  // The air states a supply fan can take its air from: the outdoor air on
  // its way, the mixed air and the coils' leaving air (the fan stands before
  // or after the coils by the type and its configuration).
  static double ColdestIntake(const SysPsychroRec& p, bool returnSide) {
    double coldest = 1e9;
    for (const PsychroStatePoint* s : {&p.Vent, &p.VentRec, &p.Precool, &p.Preheat, &p.Mix, &p.CoolCoil, &p.HeatCoil})
      if (Carries(*s)) coldest = std::min<double>(coldest, s->DB);
    if (returnSide)
      for (const PsychroStatePoint* s : {&p.ReturnFan, &p.ReturnDuct, &p.Plenum, &p.Zone})
        if (Carries(*s)) coldest = std::min<double>(coldest, s->DB);
    return coldest;
  }

  void ExpectFansNeverCool(const SysPsychroRec& p, const When& when) {
    const auto fan = [&](const char* name, const PsychroStatePoint& s, float heat, double intake) {
      if (!Carries(s)) return;
      if (heat < -1) Note(std::string(name) + " takes heat out of the air", when, "", heat, Num(heat) + " Btu/h");
      if (intake < 1e8 && s.DB < intake - 0.1)
        Note(std::string(name) + " leaves colder than any air it can take in", when, "", intake - s.DB,
             "leaving " + State(s) + " against " + Num(intake) + " \u00B0F coldest intake, fan heat " + Num(heat) +
                 " Btu/h");
    };
    fan("supply fan", p.SupplyFan, p.SupplyFanSens, ColdestIntake(p, false));
    fan("second supply fan", p.SupplyFan2, p.SupplyFan2Sens, ColdestIntake(p, true));
    fan("return fan", p.ReturnFan, p.ReturnFanSens, Carries(p.ReturnDuct) ? p.ReturnDuct.DB : 1e9);
  }

  // A component that carries no air exchanges no heat; air it carries is
  // whole air, with its humidity (design air is never bone dry).
  void ExpectNoStateWithoutAir(const SysPsychroRec& p, const When& when) {
    struct Part {
      const char* name;
      const PsychroStatePoint& state;
      double heat;
    };
    const Part parts[] = {
        {"reclaim", p.VentRec, std::fabs(p.VentRecSens) + std::fabs(p.VentRecLat)},
        {"precool coil", p.Precool, std::fabs(p.PrecoolSens) + std::fabs(p.PrecoolLat)},
        {"preheat coil", p.Preheat, std::fabs(p.PreheatSens)},
        {"cooling coil", p.CoolCoil, std::fabs(p.CoolCoilSens) + std::fabs(p.CoolCoilLat)},
        {"heating coil", p.HeatCoil, std::fabs(p.HeatCoilSens)},
        {"supply fan", p.SupplyFan, std::fabs(p.SupplyFanSens)},
        {"second supply fan", p.SupplyFan2, std::fabs(p.SupplyFan2Sens)},
        {"humidifier", p.Humid, std::fabs(p.HumidLat)},
        // The plenum takes the roof's and lights' heat with the fan off too.
        {"return plenum", p.Plenum, 0},
        {"return duct", p.ReturnDuct, 0},
        {"return fan", p.ReturnFan, std::fabs(p.ReturnFanSens)},
    };
    for (const Part& part : parts) {
      const PsychroStatePoint& s = part.state;
      if (Carries(s) && !(s.SH > 0))
        Note(std::string(part.name) + " air stored without its humidity", when, "", s.CFM, State(s));
      if (!Carries(s) && part.heat > 1)
        Note(std::string(part.name) + " carries no air but exchanges heat", when, "", part.heat,
             State(s) + ", heat " + Num(part.heat) + " Btu/h");
    }
  }

  // A hot duct that carries no air holds the air it would carry, which lies
  // within the design days' and the equipment's temperatures (from the
  // coldest design-day air to the warmest supply a coil gives) and holds no
  // more water than saturation. (A four-pipe induction system's hot duct,
  // which never carries air, was stored at the terminal cooling supply
  // temperature of its sizing: -104,661 °F where the units' primary air is
  // their zone's ventilation alone.)
  void ExpectAnIdleHotDuctHoldsTheAirItWouldCarry(const SysPsychroRec& p, const When& when) {
    const PsychroStatePoint& duct = p.HotDuct;
    constexpr ElementStore::ValueRange range = VTMSystemObj10::AirSystemLimits::CoilSetpoint;
    if (Carries(duct)) return;
    if (duct.DB < range.low || duct.DB > range.high || AboveSaturation(duct.DB, duct.SH))
      Note("hot duct carrying no air holds air no system gives", when, "",
           std::fmax(range.low - duct.DB, duct.DB - range.high), State(duct));
  }

  // A two-fan dual duct's hot deck fan, carrying no air with its deck, holds
  // the same air as the deck: the return air it would take in, or none. (It
  // was stored at 0 °F with the return air's water.)
  void ExpectAnIdleHotDeckFanHoldsItsDecksAir(const SysPsychroRec& p, const When& when) {
    const PsychroStatePoint &fan = p.SupplyFan2, &duct = p.HotDuct;
    if (kind_.type != S::TwoFanDualDuctVAV || fan.CFM > 0 || duct.CFM > 0) return;
    if (fan.DB != duct.DB || fan.SH != duct.SH)
      Note("idle hot deck fan holds other air than its deck", when, "", std::fabs(fan.DB - duct.DB),
           State(fan) + " against the deck's " + State(duct));
  }

  // A component the system lacks exchanges no heat, and air it carries
  // passes it unchanged.
  void ExpectPassesUnchanged(const char* name, const PsychroStatePoint& s, double heat,
                             std::initializer_list<const PsychroStatePoint*> entering, const When& when) {
    if (std::fabs(heat) > 1)
      Note(std::string(name) + " (not in the system) exchanges heat", when, "", heat, Num(heat) + " Btu/h, " + State(s));
    if (!Carries(s)) return;
    for (const PsychroStatePoint* e : entering)
      if (std::fabs(e->DB - s.DB) <= 0.05 && std::fabs(e->SH - s.SH) <= 1e-6) return;
    Note(std::string(name) + " (not in the system) changes the air passing it", when, "", s.CFM, State(s));
  }

  bool HasReclaimStep() const {
    if (Type() == static_cast<int>(S::VVT)) return false;
    if (ZoneUnits(kind_.type) || kind_.type == S::ConvectiveCoolingHeating) return kind_.commonVent;
    return true;
  }
  bool PreheatUsed() const {
    // Zone units and tempering ventilation reheat after dehumidifying on the preheat coil.
    return kind_.preheat != CoilPlace::None ||
           (kind_.dehumidification > 0 && (ZoneUnits(kind_.type) || kind_.type == S::TemperingVentilation));
  }

  void ExpectNoStateOfAComponentItLacks(const SysPsychroRec& p, const When& when) {
    using R = VTMSystemObj10::VentilationReclaim_Types;
    if (kind_.reclaim == R::Unused || !HasReclaimStep())
      ExpectPassesUnchanged("reclaim", p.VentRec, std::fabs(p.VentRecSens) + std::fabs(p.VentRecLat), {&p.Vent},
                            when);
    if (!PreheatUsed())
      ExpectPassesUnchanged("preheat coil", p.Preheat, p.PreheatSens, {&p.Vent, &p.VentRec, &p.Precool, &p.Mix},
                            when);
    if (kind_.precool == CoilPlace::None)
      ExpectPassesUnchanged("precool coil", p.Precool, std::fabs(p.PrecoolSens) + std::fabs(p.PrecoolLat),
                            {&p.Vent, &p.VentRec, &p.Preheat, &p.Mix}, when);
    if (!kind_.returnFan) ExpectPassesUnchanged("return fan", p.ReturnFan, p.ReturnFanSens, {&p.ReturnDuct}, when);
    if (kind_.type != S::TwoFanDualDuctVAV)
      ExpectPassesUnchanged("second supply fan", p.SupplyFan2, p.SupplyFan2Sens, {}, when);
    // Fan-powered boxes draw their air from above the ceiling, plenum or not:
    // the return air then leaves less their air, a mix of the zones' own.
    if (!kind_.plenum)
      ExpectPassesUnchanged("return plenum", p.Plenum, p.PlenumSens,
                            FanPowered(kind_.terminal) ? std::initializer_list<const PsychroStatePoint*>{&p.Plenum}
                                                       : std::initializer_list<const PsychroStatePoint*>{&p.Zone, &p.ReturnDuct},
                            when);
    if (kind_.humidity <= 0) {
      if (std::fabs(p.HumidLat) > 1)
        Note("humidifier (not in the system) adds water", when, "", p.HumidLat, Num(p.HumidLat) + " Btu/h");
      // The air reaching it is no moister than the moistest air upstream.
      double moistest = -1;
      for (const PsychroStatePoint* s : {&p.Mix, &p.CoolCoil, &p.HeatCoil, &p.SupplyFan, &p.SupplyFan2, &p.Precool,
                                         &p.Preheat, &p.ReturnFan, &p.ReturnDuct, &p.Zone})
        if (Carries(*s)) moistest = std::max<double>(moistest, s->SH);
      if (moistest >= 0 && Carries(p.Humid) && p.Humid.SH > moistest + 1e-6)
        Note("humidifier (not in the system) adds water", when, "", p.Humid.SH - moistest,
             State(p.Humid) + " after air of at most " + Num(moistest) + " lb/lb");
    }
  }

  double Saturation(double db) const { return psychro::SaturationHumidityRatio(pressure_, db); }
  bool AboveSaturation(double db, double sh) const { return sh > Saturation(db) * 1.005 + 1e-5; }

  // The outdoor air as it reaches the mixing box: past the reclaim and the
  // coils that stand on the outdoor air.
  const PsychroStatePoint& OutdoorAirAtTheMix(const SysPsychroRec& p) const {
    if (kind_.precool == CoilPlace::Upstream && Carries(p.Precool)) return p.Precool;
    if (kind_.preheat == CoilPlace::Upstream && Carries(p.Preheat)) return p.Preheat;
    return Carries(p.VentRec) ? p.VentRec : p.Vent;
  }

  // No stored air holds fog: what air cannot hold condenses where it is, its
  // heat the air's. A zone's air holds at most saturation (what it cannot
  // hold condenses in the zone), and so do the zones' air as it mixes
  // leaving them (its exhaust with it), the plenum, the return duct, the
  // return fan and the mixing box; a fan only warms the air it takes in.
  // Every other component (the reclaim, each coil, the humidifier, the
  // decks) leaves its air at saturation at most: what a coil takes in past
  // it is caught on the coil. Within the convergence of the humidity
  // iteration. A state no air passes holds no more either: the air it would
  // carry, or none at all. (Such states were stored at 0 °F with the hour's
  // water, up to 22.7 times what air at 0 °F holds.)
  void ExpectNotAboveSaturation(const SysPsychroRec& p, const When& when) {
    const std::pair<const char*, const PsychroStatePoint*> states[] = {
        {"outdoor air", &p.Vent},
        {"reclaim", &p.VentRec},
        {"precool coil", &p.Precool},
        {"preheat coil", &p.Preheat},
        {"mixing box", &p.Mix},
        {"cooling coil", &p.CoolCoil},
        {"heating coil", &p.HeatCoil},
        {"supply fan", &p.SupplyFan},
        {"second supply fan", &p.SupplyFan2},
        {"humidifier", &p.Humid},
        {"cold duct", &p.ColdDuct},
        {"hot duct", &p.HotDuct},
        {"zones' mixed", &p.Zone},
        {"direct exhaust", &p.DirectExhaust},
        {"return plenum", &p.Plenum},
        {"supply leakage", &p.Bypass},
        {"return duct", &p.ReturnDuct},
        {"return fan", &p.ReturnFan},
    };
    for (const auto& [name, s] : states)
      if (AboveSaturation(s->DB, s->SH))
        Note(std::string(name) + " air above saturation", when, "", s->SH / Saturation(s->DB),
             State(*s) + " (" + Num(100 * s->SH / Saturation(s->DB)) + " % of saturation)");
  }

  void ExpectZoneCoilsNotAboveSaturation() {
    for (int16_t z = 1; z <= Zones(); ++z)
      EachHour([&](const When& when) {
        const CCHourlyZone& hour = ZoneHour(z, when);
        if (hour.SupplyCFM() > 0 && hour.CoolCoilSHOut() > 0 && AboveSaturation(hour.CoolCoilDBOut(), hour.CoolCoilSHOut()))
          Note("a zone's coil leaves air above saturation", when, "zone " + std::to_string(z),
               hour.CoolCoilSHOut() / Saturation(hour.CoolCoilDBOut()),
               Num(hour.CoolCoilDBOut()) + " \u00B0F, " + Num(hour.CoolCoilSHOut()) + " lb/lb");
      });
  }

  // The vapour air at db holding sh carries: sh, at most saturation; the
  // rest is fog.
  double Vapour(double db, double sh) const { return std::min(sh, Saturation(db)); }

  // A cooling or precool coil's latent load: RhoHfgK × CFM × (the water its
  // entering air holds, fog included − the water its leaving air holds).
  // The central coil's entering air is the mixed air,
  // or the air of the precool or preheat coil that stands on the mixed air;
  // the precool coil's the air of the preheat coil before it, or the outdoor
  // air past the reclaim (upstream) or the mixed air (downstream).
  void ExpectCoolingCoilsLatentEveryHour() {
    struct Coil {
      const char* name;
      const PsychroStatePoint SysPsychroRec::*state;
      float SysPsychroRec::*sens;
      float SysPsychroRec::*lat;
      const PsychroStatePoint& (StoredHours::*entering)(const SysPsychroRec&) const;
    };
    const Coil coils[] = {
        {"cooling coil", &SysPsychroRec::CoolCoil, &SysPsychroRec::CoolCoilSens, &SysPsychroRec::CoolCoilLat,
         &StoredHours::CoolingCoilEntering},
        {"precool coil", &SysPsychroRec::Precool, &SysPsychroRec::PrecoolSens, &SysPsychroRec::PrecoolLat,
         &StoredHours::PrecoolEntering},
    };
    for (const Coil& coil : coils) {
      // (A common ventilation unit's precool coil dries its air further on a
      // coil of its own, which the stored states do not show apart.)
      const bool precool = coil.state == &SysPsychroRec::Precool;
      if (precool && (kind_.precool == CoilPlace::None || !CentralAirHandler(kind_.type))) continue;
      double peak = 0;
      EachHour([&](const When& when) {
        const SysPsychroRec p = Air(when);
        peak = std::max(peak, std::fabs(double{p.*coil.sens}) + std::fabs(double{p.*coil.lat}));
      });
      const double allowed = 0.01 * peak + 50;
      EachHour([&](const When& when) {
        const SysPsychroRec p = Air(when);
        const PsychroStatePoint& leaving = p.*coil.state;
        const PsychroStatePoint& in = (this->*coil.entering)(p);
        if (!Carries(leaving) || !Carries(in)) return;
        const double latent = rhoHfgK_ * leaving.CFM * (double{in.SH} - leaving.SH);
        if (std::fabs(latent - p.*coil.lat) > allowed)
          Note(std::string(coil.name) + " latent load against its air", when, "", latent - p.*coil.lat,
               "stored " + Num(p.*coil.lat) + " Btu/h, its air gives " + Num(latent) + " (entering " + State(in) +
                   ", leaving " + State(leaving) + ")");
      });
    }
  }
  // A preheat coil only heats: on the mixed air it leaves with all the water
  // the mixed air brings, its fog evaporated (that it leaves its air at
  // saturation at most is checked with every coil's air).
  void ExpectPreheatKeepsItsWater() {
    if (kind_.preheat != CoilPlace::Downstream) return;
    EachHour([&](const When& when) {
      const SysPsychroRec p = Air(when);
      if (!Carries(p.Preheat) || !Carries(p.Mix)) return;
      const double kept = p.Mix.SH;
      if (std::fabs(p.Preheat.SH - kept) > 1e-6 + 1e-4 * kept)
        Note("preheat coil changes its air's water", when, "", p.Preheat.SH - kept,
             "leaving " + State(p.Preheat) + " from " + State(p.Mix) + ": " + Num(kept) + " lb/lb");
    });
  }
  // The supply fan blows through the coils of one-fan multizone and
  // dual-duct systems, and of others whose fan is not a draw-through one.
  bool FanBeforeTheCoolingCoil() const {
    const int type = Type();
    if ((type >= 3 && type <= 5) || type == 9) return true;
    return system_.GetSupplyFan().Configuration() != VTMSystemObj10::FanConfig_Types::DrawThru;
  }
  const PsychroStatePoint& CoolingCoilEntering(const SysPsychroRec& p) const {
    if (!Carries(p.Mix)) return p.Mix;
    if (FanBeforeTheCoolingCoil() && Carries(p.SupplyFan)) return p.SupplyFan;
    return CoilEntering(p);
  }
  const PsychroStatePoint& PrecoolEntering(const SysPsychroRec& p) const {
    if (kind_.precool == CoilPlace::Downstream)
      return kind_.preheat == CoilPlace::Downstream && Carries(p.Preheat) ? p.Preheat : p.Mix;
    if (kind_.preheat == CoilPlace::Upstream && Carries(p.Preheat)) return p.Preheat;
    return Carries(p.VentRec) ? p.VentRec : p.Vent;
  }

  double HumidityFromWetBulb(double db, double wb) const {
    return psychro::HumidityRatioFromWetBulb(pressure_, db, std::min(wb, db));
  }

  // A coil's peak in the sizing summary (MBH): its sensible load is
  // RhoCpK × CFM × (in − out), its latent one RhoHfgK × CFM × (Win − Wout)
  // with the humidity ratios of the dry- and wet-bulbs it gives.
  void ExpectPeakCoil(const char* name, double sens, double tot, double cfm, double dbIn, double wbIn, double dbOut,
                      double wbOut) {
    if (!(tot > 0) || !(cfm > 0)) return;
    const double allowed = 0.01 * tot + 0.05;
    const double sensible = rhoCpK_ * cfm * (dbIn - dbOut) / 1000;
    const double latent = rhoHfgK_ * cfm * (HumidityFromWetBulb(dbIn, wbIn) - HumidityFromWetBulb(dbOut, wbOut)) / 1000;
    const When peak{};
    if (std::fabs(sensible - sens) > allowed)
      Note(std::string(name) + " peak sensible load against its air", peak, "", sensible - sens,
           "stored " + Num(sens) + " MBH, its air gives " + Num(sensible) + " (" + Num(cfm) + " CFM, " + Num(dbIn) +
               " to " + Num(dbOut) + " \u00B0F)");
    if (std::fabs(latent - (tot - sens)) > allowed)
      Note(std::string(name) + " peak latent load against its air", peak, "", latent - (tot - sens),
           "stored " + Num(tot - sens) + " MBH, its air gives " + Num(latent) + " (wet-bulbs " + Num(wbIn) + " to " +
               Num(wbOut) + " \u00B0F)");
  }

  void ExpectPeakCoilLoads() {
    const SSAirRec ss = results_.SSAir().GetStruct();
    if (!ZoneUnits(kind_.type))
      ExpectPeakCoil("cooling coil", ss.CoolCoilSens, ss.CoolCoilTot, ss.CoolCoilCFM, ss.CoolCoilDBIn, ss.CoolCoilWBIn,
                     ss.CoolCoilDBOut, ss.CoolCoilWBOut);
    ExpectPeakCoil("precool coil", ss.PrecoolSens, ss.PrecoolTot, ss.PrecoolCFM, ss.PrecoolDBIn, ss.PrecoolWBIn,
                   ss.PrecoolDBOut, ss.PrecoolWBOut);
  }

  // A zone unit's coil: its sensible cooling is what its air takes between
  // entering and leaving the coil, its latent the humidity ratios' change.
  void ExpectZoneUnitCoils() {
    for (int16_t z = 1; z <= Zones(); ++z) {
      double peak = 0;
      EachHour([&](const When& when) { peak = std::max(peak, double{std::fabs(ZoneHour(z, when).TermCoolTot())}); });
      const double allowed = 0.01 * peak + 50;
      EachHour([&](const When& when) {
        const CCHourlyZone& hour = ZoneHour(z, when);
        if (!(hour.SupplyCFM() > 0) || !(hour.TermCoolTot() > 0)) return;
        const double sensible = rhoCpK_ * hour.SupplyCFM() * (double{hour.CoolCoilDBIn()} - hour.CoolCoilDBOut());
        const double latent = rhoHfgK_ * hour.SupplyCFM() * (double{hour.CoolCoilSHIn()} - hour.CoolCoilSHOut());
        if (std::fabs(sensible - hour.TermCoolSens()) > allowed)
          Note("a zone unit's sensible cooling against its air", when, "zone " + std::to_string(z),
               sensible - hour.TermCoolSens(),
               "stored " + Num(hour.TermCoolSens()) + " Btu/h, its air gives " + Num(sensible) + " (" +
                   Num(hour.SupplyCFM()) + " CFM, " + Num(hour.CoolCoilDBIn()) + " to " + Num(hour.CoolCoilDBOut()) +
                   " \u00B0F)");
        // Entering fog is stored at saturation, the vapour the air holds.
        const double storedLatent = hour.TermCoolTot() - hour.TermCoolSens();
        if (std::fabs(latent - storedLatent) > allowed)
          Note("a zone unit's latent cooling against its air", when, "zone " + std::to_string(z),
               latent - storedLatent, "stored " + Num(storedLatent) + " Btu/h, its air gives " + Num(latent));
      });
    }
  }

  // The parts of the air zone z is given in an hour (CFM, humidity ratio):
  // a central system's from its terminal record, each deck's at that deck's
  // humidity (the neutral deck and a VVT unit's ventilation-only air at the
  // air entering the coils) and a fan-powered box's plenum air at the
  // plenum's; a tempering zone its share of the tempered air; a zone unit
  // its unit's air as its coil leaves it; a convective zone its ventilation
  // air.
  std::vector<std::pair<double, double>> AirGiven(int16_t z, const When& when, const SysPsychroRec& p) {
    const CCHourlyZone& hour = ZoneHour(z, when);
    if (ZoneUnits(kind_.type)) return {{hour.SupplyCFM(), hour.CoolCoilSHOut()}};
    if (kind_.type == S::ConvectiveCoolingHeating) return {{hour.VentCFM(), p.ColdDuct.SH}};
    if (kind_.type == S::TemperingVentilation) return {{hour.SupplyCFM(), p.ColdDuct.SH}};
    const ZoneTerminalHourRec t = Terminal(z, when);
    return {{t.ColdDeckCFM, p.ColdDuct.SH},
            {t.HotDeckCFM, p.HotDuct.SH},
            {t.NeutralCFM, CoilEntering(p).SH},
            {t.PlenumCFM, p.Plenum.SH}};
  }

  // The air the central cooling coil takes in: the mixed air, or the air of
  // the precool or preheat coil that stands on the mixed air.
  const PsychroStatePoint& CoilEntering(const SysPsychroRec& p) const {
    if (kind_.precool == CoilPlace::Downstream && Carries(p.Precool)) return p.Precool;
    if (kind_.preheat == CoilPlace::Downstream && Carries(p.Preheat)) return p.Preheat;
    return p.Mix;
  }

  // Whether the kind gives its zones any heat of their own or of a heated deck.
  bool ZonesHeated() const {
    const bool heatedDeck = kind_.centralHeat && (HasDecks(kind_.type) || kind_.type == S::SingleZoneCAV);
    return kind_.reheat || kind_.heater != VTMSystemObj10::SupplementalHeatUnit_Types::NotUsed || heatedDeck ||
           ZoneUnits(kind_.type) || kind_.type == S::ConvectiveCoolingHeating;
  }

  // A zone above its cooling set point plus throttling range in an hour of
  // the office's day (8 to 17 h, when the system cools) is warned; so is a
  // heated zone below its heating set point less that range at the heating
  // design, and any zone at the design days' lowest temperature (30 °F).
  void ExpectZonesNotHeldWarned() {
    const bool cools = system_.GetCoolSys().Used() || system_.GetPrecoolCoil().Used();
    std::string hot, cold;
    for (int16_t z = 1; z <= Zones(); ++z) {
      const VTMSystemObj10::CCZoneData& data = *system_.GetZoneData(z);
      for (int16_t m = 1; m <= 12 && cools; ++m)
        for (int16_t h = 8; h <= 17; ++h) {
          const double db = ZoneHour(z, When{m, h}).DB();
          if (db > data.OccCoolSetpt() + data.TstatRange() + 0.1 && hot.empty())
            hot = "zone " + std::to_string(z) + " " + Label(When{m, h}) + " at " + Num(db) + " \u00B0F";
        }
      const double db = ZoneHour(z, When{}).DB();
      const double lowest = ZonesHeated() ? data.OccHeatSetpt() - data.TstatRange() - 0.1 : 30.05;
      if (db < lowest && cold.empty()) cold = "zone " + std::to_string(z) + " at " + Num(db) + " \u00B0F";
    }
    if (!hot.empty() && run_.WarningsOf(WarnZoneAboveCooling).empty())
      Note("a zone above its cooling set point is not warned", When{}, hot, 1, "no warning");
    if (!cold.empty() && run_.WarningsOf(WarnZoneBelowHeating).empty())
      Note("a zone below its heating set point is not warned", When{}, cold, 1, "no warning");
  }

  bool WarnedOf(const char* word) const {
    for (const DesignWarning& w : run_.WarningsOf(WarnSettingWithoutEffect)) {
      std::string text = w.warning.Description;
      std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
      if (text.find(word) != std::string::npos) return true;
    }
    return false;
  }

  // The settings a type's sequence has no step for.
  void ExpectIgnoredSettingsWarned() {
    const bool vvt = kind_.type == S::VVT, units = ZoneUnits(kind_.type);
    const auto expect = [&](bool ignored, const char* setting, const char* word) {
      if (ignored && !WarnedOf(word)) Note(std::string("an ignored ") + setting + " is not warned", When{}, "", 1, "no warning");
    };
    expect(kind_.reclaim != VTMSystemObj10::VentilationReclaim_Types::Unused && !HasReclaimStep(), "heat reclaim",
           "reclaim");
    expect(kind_.humidity > 0 && (vvt || (units && !kind_.commonVent)), "humidifier", "humidifier");
    expect(kind_.dehumidification > 0 && (vvt || units), "dehumidification", "dehumidif");
  }

  // One term of a balance: Btu/h, positive when brought to the air system,
  // negative when it takes it. Heat is counted from the relief air's
  // temperature, so that the outdoor air brings what it differs from it;
  // water as RhoHfgK × CFM × lb/lb, the whole of what each stream carries
  // (the zones' humidity settles within a share of itself, and so does the
  // balance).
  struct Term {
    const char* name;
    double value;
  };
  struct Terms {
    std::vector<Term> heat, water;
  };

  void ExpectBalanced(const char* check, const std::vector<Term>& terms, const When& when, const std::string& air) {
    double sum = 0, largest = 0;
    for (const Term& t : terms) {
      sum += t.value;
      largest = std::max(largest, std::fabs(t.value));
    }
    if (std::fabs(sum) <= 0.005 * largest + 1) return;
    std::string what = Num(sum) + " Btu/h left over:";
    for (const Term& t : terms)
      if (t.value != 0) what += std::string(" ") + t.name + " " + Num(t.value) + ";";
    Note(check, when, "", sum / (largest + 1), what + " " + air);
  }

  const SystemLoadsRec SystemLoads(const When& w) {
    return w.month == 0 ? results_.DLAir().SystemHtgLoads().GetStruct()
                        : results_.DLAir().SystemClgLoads(w.month, w.hour)->GetStruct();
  }
  // The water that condensed in zone z in an hour, as latent heat.
  double Condensate(int16_t z, const When& w) {
    return w.month == 0 ? results_.HLZone(z)->WaterHtg().Condensate()
                        : results_.HLZone(z)->WaterClg(w.month, w.hour)->Condensate();
  }
  double ZoneLatentLoad(int16_t z, const When& w) {
    return w.month == 0 ? -double{results_.DLZone(z)->HeatingLoads().TotLat()}
                        : double{results_.DLZone(z)->CoolingLoads(w.month, w.hour).TotLat()};
  }

  // Where the air that leaves the system leaves from: the return fan's air,
  // which the relief takes before the heat reclaim; a zone unit's own
  // outdoor air leaves its zone as the zone holds it.
  PsychroStatePoint Relief(const SysPsychroRec& p, const When& when) {
    if (!ZoneUnits(kind_.type) || kind_.commonVent) return p.ReturnFan;
    double air = 0, heat = 0, water = 0;
    for (int16_t z = 1; z <= Zones(); ++z) {
      const CCHourlyZone& hour = ZoneHour(z, when);
      air += hour.VentCFM();
      heat += double{hour.VentCFM()} * hour.DB();
      water += double{hour.VentCFM()} * hour.SH();
    }
    if (!(air > 0)) return {};
    return {static_cast<float>(heat / air), static_cast<float>(water / air), static_cast<float>(air), 0};
  }

  // The water a coil takes from its air: what the air entering holds, fog
  // included, less what it leaves with. A preheat coil catches the fog its
  // warmed air still cannot hold, with no load.
  double WaterTaken(const PsychroStatePoint& in, const PsychroStatePoint& out) const {
    return Carries(out) && Carries(in) ? rhoHfgK_ * out.CFM * (double{in.SH} - out.SH) : 0.0;
  }

  // The humidity of the air the supply leaks from, lb/lb: its decks' air,
  // each deck's share its share of the air the decks deliver; −1 where
  // nothing leaks or the decks deliver no air.
  double LeakDecksWater(const SysPsychroRec& p, const When& when) {
    if (!Carries(p.Bypass)) return -1;
    double air = 0, water = 0;
    for (int16_t z = 1; z <= Zones(); ++z) {
      const ZoneTerminalHourRec t = Terminal(z, when);
      air += double{t.ColdDeckCFM} + t.HotDeckCFM + t.NeutralCFM;
      water += double{t.ColdDeckCFM} * p.ColdDuct.SH + double{t.HotDeckCFM} * p.HotDuct.SH +
               double{t.NeutralCFM} * CoilEntering(p).SH;
    }
    return air > 0 ? water / air : -1;
  }
  bool Saturated(const PsychroStatePoint& s) const { return !(s.SH < Saturation(s.DB) * 0.998); }

  // The water that condensed on the return side, as latent heat, which the
  // air kept as its own sensible heat: in the plenum and the return duct,
  // and in the leaked supply air, saturated, that its decks' air mixed
  // could not hold.
  double ReturnSideCondensate(const SysPsychroRec& p, const When& when) {
    double induced = 0;
    if (!ZoneUnits(kind_.type) && kind_.type != S::ConvectiveCoolingHeating && kind_.type != S::TemperingVentilation)
      for (int16_t z = 1; z <= Zones(); ++z) induced += Terminal(z, when).PlenumCFM;
    const double decks = LeakDecksWater(p, when);
    const double leak = decks >= 0 && Saturated(p.Bypass) ? p.Bypass.CFM * (decks - p.Bypass.SH) : 0.0;
    return rhoHfgK_ * (ReturnSideWater(p, pressure_, induced, ZonesMixed(when)) + leak);
  }

  // The zones' air mixed as it leaves them, lb/lb: each zone's humidity
  // weighed by the air it is given; -1 where no zone is given air.
  double ZonesMixed(const When& when) {
    double air = 0, water = 0;
    for (int16_t z = 1; z <= Zones(); ++z) {
      const CCHourlyZone& hour = ZoneHour(z, when);
      air += hour.SupplyCFM();
      water += double{hour.SupplyCFM()} * hour.SH();
    }
    return air > 0 ? water / air : -1;
  }

  // The water that condensed in the mixing box, as latent heat, which the
  // mixed air kept as its own sensible heat: the flow-weighted mean of what
  // the outdoor air and the return bring less what the saturated mix holds.
  double MixedAirCondensate(const SysPsychroRec& p) const {
    if (!Carries(p.Mix) || p.Mix.SH < Saturation(p.Mix.DB) * 0.998) return 0;
    const PsychroStatePoint& outdoor = OutdoorAirAtTheMix(p);
    const double vOutdoor = Carries(outdoor) ? std::min<double>(p.Vent.CFM, p.Mix.CFM) : 0;
    return rhoHfgK_ * (vOutdoor * outdoor.SH + (p.Mix.CFM - vOutdoor) * p.ReturnFan.SH - double{p.Mix.CFM} * p.Mix.SH);
  }

  // What zone z's terminal gave it in an hour.
  ZoneTerminalHourRec Terminal(int16_t z, const When& when) {
    return when.month == 0 ? results_.HLZone(z)->TerminalHtg().GetStruct()
                           : results_.HLZone(z)->TerminalClg(when.month, when.hour)->GetStruct();
  }

  Terms FirstLawTerms(const When& when) {
    const SysPsychroRec p = Air(when);
    const SystemLoadsRec loads = SystemLoads(when);
    // The loads by component are signed as the design summary shows them:
    // gains and cooling positive in the cooling records, heating positive at
    // the heating design.
    const double sign = when.month == 0 ? -1 : 1;
    Terms t;
    double zones = 0, zoneWater = 0, condensed = 0;
    for (int16_t z = 1; z <= Zones(); ++z) {
      zones += ZoneHour(z, when).ZoneCond();
      zoneWater += ZoneLatentLoad(z, when);
      condensed += Condensate(z, when);
    }
    const PsychroStatePoint relief = Relief(p, when);
    const PsychroStatePoint& exhaust = p.DirectExhaust;
    // The outdoor air enters as the reclaim leaves it: what the reclaim
    // gives it, the relief air passing it has given up.
    const PsychroStatePoint& intake = Carries(p.VentRec) ? p.VentRec : p.Vent;
    const double outdoor = Carries(p.Vent) ? p.Vent.CFM : 0.0;
    const double exhausted = Carries(exhaust) ? exhaust.CFM : 0.0;
    t.heat = {
        {"zones", zones},
        {"fans", double{p.SupplyFanSens} + p.SupplyFan2Sens + p.ReturnFanSens + sign * loads.SpaceFanSens},
        {"supply duct", p.ColdDuctSens},
        {"return plenum", sign * (double{loads.PlenumWallSens} + loads.PlenumRoofSens + loads.PlenumLiteSens)},
        {"outdoor air against the relief", rhoCpK_ * outdoor * (double{intake.DB} - relief.DB)},
        {"exhaust against the relief", -rhoCpK_ * exhausted * (double{exhaust.DB} - relief.DB)},
        {"cooling coil", -double{p.CoolCoilSens}},
        {"precool coil", -double{p.PrecoolSens}},
        {"preheat coil", p.PreheatSens},
        {"heating coil", p.HeatCoilSens},
        {"cooling coil reheat", p.ReheatCoilSens},
        {"terminal coils and zone heat", -sign * (double{loads.TermClgSens} + loads.TermHtSens + loads.SpaceHtSens)},
        {"condensing on the return side", ReturnSideCondensate(p, when)},
        {"condensing in the mixed air", MixedAirCondensate(p)},
    };
    t.water = {
        {"zones", zoneWater},
        {"outdoor air", rhoHfgK_ * outdoor * intake.SH},
        {"relief", -rhoHfgK_ * (outdoor - exhausted) * relief.SH},
        {"exhaust", -rhoHfgK_ * exhausted * exhaust.SH},
        {"humidifier", p.HumidLat},
        {"cooling coil", -double{p.CoolCoilLat}},
        {"precool coil", -double{p.PrecoolLat}},
        {"zone units' coils", -sign * loads.TermClgLat},
        {"condensing in the zones", -condensed},
        {"condensing on the return side", -ReturnSideCondensate(p, when)},
        {"condensing in the mixed air", -MixedAirCondensate(p)},
        {"fog the preheat coil catches", kind_.preheat == CoilPlace::Downstream ? -WaterTaken(p.Mix, p.Preheat) : 0.0},
    };
    return t;
  }

  OfficeFloor::Calculation& run_;
  Kind kind_;
  CDesignLoad& results_;
  VTMSystemObj10::CAirSystem& system_;
  double rhoCpK_, rhoHfgK_, pressure_;
  std::map<std::string, Broken> broken_;
};

}  // namespace VTMDesignLoadObj11::test
