// Every system type through a cooling and a heating design hour: what must
// hold whatever the type.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "SystemFixture.h"
#include "psychro/MoistAir.h"
#include "support/ErrorLog.h"

namespace Simrel {
namespace {

using zelkor::test::ErrorLog;

// The usual terminal of each system type.
int32_t TerminalOf(int32_t systemType) {
  switch (systemType) {
    case 1: case 3: case 4: case 5: return 1;
    case 2: return 2;
    case 7: return 10;
    case 8: return 4;
    case 9: case 10: return 7;
    case 11: return 12;
    default: return 11;
  }
}

void ExpectSoundOutputs(CSimEngine& e) {
  const float values[] = {
#define SIMREL_VALUE(name) e.name(),
      SIMREL_STATE_OUTPUTS(SIMREL_VALUE) SIMREL_CO2_OUTPUTS(SIMREL_VALUE)
#undef SIMREL_VALUE
  };
  for (float v : values) EXPECT_TRUE(std::isfinite(v));
  for (float t : {e.SeoTCoolIn(), e.SeoTCoolOut(), e.SeoTHeat(), e.SeoTFan1(), e.SeoTReturn(), e.SeoTPlen(),
                  e.SeoTMix(), e.SeoTColdDeck(), e.SeoTHotDeck(), e.SeoTHumid(), e.SeoTPreheat()}) {
    EXPECT_GE(t, -40);
    EXPECT_LE(t, 200);
  }
  EXPECT_LE(e.SeoZoneRH(), 100);
  for (int z = 1; z <= e.Curr().Count(); ++z) {
    const CCurrentZoneState& cz = e.Curr().Item(z);
    EXPECT_LE(cz.ZoneRH, 100) << z;
    EXPECT_GE(cz.TZone, 30) << z;
    EXPECT_LE(cz.TZone, 130) << z;
    EXPECT_TRUE(std::isfinite(cz.ER)) << z;
  }
}

bool IsCentral(int32_t type) { return (type >= 1 && type <= 5) || (type >= 7 && type <= 11); }

// The zone energy balance: the air each zone is supplied, with the reheat,
// space heat and terminal coils added in the zone, takes up the zone's
// extraction rate (1.08 Btu/h per CFM and F at sea level), within 0.5 % and
// `settled` Btu/h, what the hour's iterations leave.
void ExpectZonesTakeUpTheirExtractionRates(CSimEngine& e, int32_t type, double settled = 1) {
  constexpr double k = 1.08;
  const int zones = e.Curr().Count();
  // Single-deck central systems and zone units, zone by zone: the cold deck
  // air, or the air leaving the unit's coils.
  // A tempering system's zones take the tempered air alone; convective
  // units cool or heat their zones, which a common ventilation system's air
  // reaches in occupied hours at its supply temperature.
  const bool singleDeck = type == 1 || type == 2 || type == 6 || type == 7 || type == 8;
  const bool zoneUnit = type >= 12 && type <= 16;
  const bool convective = type == 17;
  for (int z = 1; (singleDeck || zoneUnit || convective) && z <= zones; ++z) {
    const CCurrentZoneState& cz = e.Curr().Item(z);
    const float supply = zoneUnit ? cz.HeatCoilDBOut : e.SeoTColdDeck();
    const double terminalCoils = zoneUnit ? 0.0 : cz.CoolCoilSens - cz.HeatCoilTot - cz.QReheat;
    double removed = k * cz.VZone * (cz.TZone - supply) + terminalCoils - cz.QSpace;
    if (convective && e.SeoVVent() > 0) removed += k * e.Sei().Item(z).TermFanCFM * (cz.TZone - e.SeoTColdDeck());
    EXPECT_NEAR(removed, cz.ER, 0.005 * std::fabs(cz.ER) + 1) << "zone " << z;
  }
  // Central systems, the zones together: the cold and hot decks at their
  // temperatures, and the neutral deck (multizone bypass, VVT ventilation)
  // at the supply fan's untreated air.
  if (!IsCentral(type)) return;
  double removed = 0, extracted = 0, supplied = 0;
  for (int z = 1; z <= zones; ++z) {
    const CCurrentZoneState& cz = e.Curr().Item(z);
    removed += k * cz.VZone * cz.TZone + cz.CoolCoilSens - cz.HeatCoilTot - cz.QReheat - cz.QSpace;
    extracted += cz.ER;
    supplied += cz.VZone;
  }
  const double neutral = supplied - e.SeoVColdDeck() - e.SeoVHotDeck();
  EXPECT_GE(neutral, -0.5) << "the decks carry no air the zones do not get";
  removed -= k * (double{e.SeoVColdDeck()} * e.SeoTColdDeck() + double{e.SeoVHotDeck()} * e.SeoTHotDeck() +
                  neutral * e.SeoTFan1());
  EXPECT_NEAR(removed, extracted, 0.005 * std::fabs(extracted) + settled) << "the zones together";
}

TEST(SystemTypes, EveryTypeSimulatesACoolingAndAHeatingHour) {
  struct Case {
    int32_t type;
    bool commonVentilation;
  };
  std::vector<Case> cases;
  for (int32_t type = 1; type <= 17; ++type) cases.push_back({type, false});
  for (int32_t type : {12, 14, 16, 17}) cases.push_back({type, true});
  for (const Case& c : cases) {
    const int32_t type = c.type;
    for (bool cooling : {true, false}) {
      SCOPED_TRACE(testing::Message() << "type " << type << (cooling ? " cooling" : " heating")
                                      << (c.commonVentilation ? " with common ventilation" : ""));
      const int zones = 3;
      SmallSystem system(type, zones, TerminalOf(type));
      CSimEngine& e = *system.engine;
      e.SetASVentCommonSys(c.commonVentilation);
      ErrorLog log(e.OnError);
      ASSERT_TRUE(system.RunHour(cooling, 4)) << (log.empty() ? "" : log.last().procedure);
      EXPECT_TRUE(log.empty());
      ExpectSoundOutputs(e);
      float supply = e.SeoVFan1() + e.SeoVFan2();
      if (type >= 12 && type <= 16) {  // the zone units' own fans
        for (int z = 1; z <= zones; ++z) supply += e.Curr().Item(z).VZone;
      }
      EXPECT_GE(supply + 0.5, e.SeoVVent()) << "the supply carries the ventilation air";
      // The coil removes what the air loses between its entering and leaving
      // states: dry air (1.08 / 0.24 lb/h per CFM) times the enthalpy drop.
      // The engine's latent factor (4746.6) holds the heat of condensation at
      // 1054.8 Btu/lb where moist-air enthalpy carries 1061 + 0.444 t: 3 %.
      if (e.SeoQSensCoolCoil() > 0 && type != 17) {
        const double drop =
            psychro::Enthalpy(e.SeoTCoolIn(), e.SeoWCoolIn()) - psychro::Enthalpy(e.SeoTCoolOut(), e.SeoWCoolOut());
        EXPECT_NEAR(e.SeoQTotCoolCoil(), e.SeoVCool() * 1.08 / 0.24 * drop, 0.03 * e.SeoQTotCoolCoil() + 1);
        EXPECT_LE(e.SeoQSensCoolCoil(), e.SeoQTotCoolCoil() + 1);
      }
      ExpectZonesTakeUpTheirExtractionRates(e, type);
      // Zone units: each unit's coil load is its airflow times its temperature drop.
      for (int z = 1; type >= 12 && type <= 16 && z <= zones; ++z) {
        const CCurrentZoneState& cz = e.Curr().Item(z);
        if (cz.CoolCoilSens > 0) {
          EXPECT_NEAR(cz.CoolCoilSens, cz.VZone * 1.08 * (cz.CoolCoilDBIn - cz.CoolCoilDBOut) + cz.QReheat,
                      0.005 * cz.CoolCoilSens + 1);
        }
        // Heating: the unit takes in its outdoor air (untempered at 0 F, or
        // as the common ventilation system delivers it) mixed with zone air,
        // its fan warms the mix, and its coil heats all of it to the leaving
        // temperature: the coil carries the ventilation load once, no more.
        if (!cooling && cz.HeatCoilTot > 0) {
          EXPECT_NEAR(cz.HeatCoilTot, cz.VZone * 1.08 * (cz.HeatCoilDBOut - cz.HeatCoilDBIn),
                      0.005 * cz.HeatCoilTot + 1);
          const double outdoor = c.commonVentilation ? e.SeoTColdDeck() : 0.0;
          const double mixed = (cz.VOutdoor * outdoor + (cz.VZone - cz.VOutdoor) * cz.TZone) / cz.VZone;
          const double fanHeat = e.SeoPTermFan() * 3412.121 / (1.08 * cz.VZone);  // at most all units' fans
          EXPECT_GE(cz.HeatCoilDBIn, mixed - 0.05);
          EXPECT_LE(cz.HeatCoilDBIn, mixed + fanHeat + 0.05);
        }
      }
    }
  }
}

// Each zone unit takes up the moisture of its own zone, whatever the zones'
// floor areas: a zone with no latent load and no outdoor air gets back the
// humidity its unit supplies, and the air of each unit carries off exactly
// its zone's latent load (4746.6 Btu/h per CFM and lb/lb at sea level).
TEST(ZoneUnitMoisture, EachUnitTakesUpItsOwnZonesMoisture) {
  for (int32_t type = 12; type <= 16; ++type) {
    for (float floorArea : {2000.0f, 0.0f}) {
      SCOPED_TRACE(testing::Message() << "type " << type << ", system floor area " << floorArea);
      SmallSystem system(type, 2, 11);
      CSimEngine& e = *system.engine;
      ErrorLog log(e.OnError);
      e.SetASFloorArea(floorArea);
      system.latentLoad = {3000, 0};
      e.Sei().Item(2).TermFanCFM = 0;  // no outdoor air
      ASSERT_TRUE(system.RunHour(true, 3)) << (log.empty() ? "" : log.last().procedure);
      for (int z = 1; z <= 2; ++z) {
        const CCurrentZoneState& cz = e.Curr().Item(z);
        ASSERT_GT(cz.VZone, 0) << z;
        EXPECT_NEAR(cz.UnitLatent, system.latentLoad[static_cast<std::size_t>(z - 1)], 1) << "zone " << z;
        EXPECT_LT(cz.ZoneRH, 100) << "zone " << z;
      }
      const CCurrentZoneState& empty = e.Curr().Item(2);
      const double supplied = psychro::HumidityRatioFromWetBulb(14.696, empty.CoolCoilDBOut, empty.CoolCoilWBOut);
      const double held = psychro::HumidityRatio(
          14.696, psychro::VaporPressureFromRH(empty.ZoneRH, psychro::SaturationPressure(empty.TZone)));
      EXPECT_NEAR(held, supplied, 2e-5) << "the empty zone keeps the moisture of the air it is given";
    }
  }
}

// Convective units' coils are dry: a zone's moisture goes with the
// ventilation air a common unit gives it, which carries off its own latent
// load (4746.6 Btu/h per CFM and lb/lb at sea level), never another zone's.
// A zone with no moisture of its own holds the ventilation air's humidity,
// and the zones return their air mixed to the unit. In an hour without
// ventilation a zone with no moisture of its own keeps the humidity it held;
// one that gives off moisture is saturated, and all of it condenses.
TEST(ZoneUnitMoisture, ConvectiveZonesGiveTheirOwnMoistureToTheirVentilationAir) {
  SmallSystem system(17, 2, 11);
  CSimEngine& e = *system.engine;
  ErrorLog log(e.OnError);
  e.SetASVentCommonSys(true);
  system.latentLoad = {3000, 0};
  const auto held = [&](int z) {
    const CCurrentZoneState& cz = e.Curr().Item(z);
    return psychro::HumidityRatio(14.696,
                                  psychro::VaporPressureFromRH(cz.ZoneRH, psychro::SaturationPressure(cz.TZone)));
  };
  ASSERT_TRUE(system.RunHour(true, 3)) << (log.empty() ? "" : log.last().procedure);
  const double supplied = e.SeoWColdDeck();
  for (int z = 1; z <= 2; ++z) {
    ASSERT_EQ(e.Curr().Item(z).VOutdoor, 600) << z;
    EXPECT_LT(e.Curr().Item(z).ZoneRH, 100) << z;
  }
  EXPECT_NEAR(4746.6 * 600 * (held(1) - supplied), 3000, 30);
  EXPECT_NEAR(held(2), supplied, 2e-5) << "the empty zone keeps the moisture of the air it is given";
  EXPECT_NEAR(e.SeoWReturn(), (held(1) + held(2)) / 2, 2e-5);

  const double empty = held(2);
  system.occupied = false;
  ASSERT_TRUE(system.RunHour(true));
  EXPECT_NEAR(held(1), psychro::SaturationHumidityRatio(14.696, e.Curr().Item(1).TZone), 2e-5);
  EXPECT_NEAR(e.Curr().Item(1).Condensate, 3000, 1);
  EXPECT_NEAR(held(2), empty, 2e-5);
  EXPECT_EQ(e.Curr().Item(2).Condensate, 0);
}

TEST(SystemTypes, AnIdleZoneUnitReportsItsZoneStateNotZeroDegrees) {
  SmallSystem system(16, 2, 11);
  CSimEngine& e = *system.engine;
  ASSERT_TRUE(system.RunHour(true, 2));
  system.coolingLoad[1] = -500;  // a zone that floats in its deadband: its unit stays off
  system.latentLoad[1] = 0;      // (moisture it gave off would condense in it and warm it)
  system.engine->SetASCoolSysFanCycled(true);
  ASSERT_TRUE(system.RunHour(true));
  const CCurrentZoneState& idle = e.Curr().Item(2);
  ASSERT_EQ(idle.VZone, 0);
  EXPECT_EQ(idle.CoolCoilDBIn, idle.TZone);
  EXPECT_GT(idle.CoolCoilWBIn, 32);
  EXPECT_LT(idle.CoolCoilWBIn, idle.TZone);
  EXPECT_EQ(idle.CoolCoilTot, 0);
}

// Each zone of a tempering system floats with its share of the tempered air
// (by floor area) against its own load: with g0 = 500 and no history terms,
// 1.08 V (T - Tsup) = Qz + 500 (75 - T); the air takes up what the room
// gives up, and the zones return it at their temperatures.
TEST(SystemTypes, EachTemperingZoneFloatsWithItsShareOfTheVentilationAir) {
  SmallSystem system(6, 3, 1);
  CSimEngine& e = *system.engine;
  e.Sei().Item(3).Area = 2000;  // shares 1/4, 1/4, 1/2
  ASSERT_TRUE(system.RunHour(true, 3));
  const double v = e.SeoVColdDeck(), tsup = e.SeoTColdDeck();
  ASSERT_GT(v, 0);
  double returned = 0;
  for (int z = 1; z <= 3; ++z) {
    SCOPED_TRACE(z);
    const CCurrentZoneState& cz = e.Curr().Item(z);
    const double air = 1.08 * v * (z == 3 ? 0.5 : 0.25);
    const double load = system.coolingLoad[static_cast<std::size_t>(z - 1)];
    EXPECT_NEAR(cz.TZone, (air * tsup + 500 * 75 + load) / (air + 500), 0.05);
    EXPECT_NEAR(cz.ER, air * (cz.TZone - tsup), 0.005 * std::fabs(cz.ER) + 1);
    EXPECT_EQ(cz.Qz, load);
    EXPECT_EQ(cz.OpMode, ZoneOpMode::Cooling) << "above its cooling set point";
    returned += (z == 3 ? 0.5 : 0.25) * cz.TZone;
  }
  EXPECT_NEAR(e.SeoTReturn(), returned, 0.01);
}

// A system with no ventilation air (the tempering unit of type 6 and a zone
// unit system's common unit have no other air) runs under every ventilation
// control, heating and cooling, and stores none: the proportional control
// once divided by the unit's design airflow, 0, and failed the hour. A
// tempering zone then has no air to remove its heat: it floats, and stores
// no extraction, however hot the engine's highest zone temperature holds it
// (zone 1's 40,000 Btu/h would float it to 155 °F).
TEST(SystemTypes, ASystemWithNoVentilationAirRunsAndStoresNone) {
  for (int32_t type : {6, 12, 13, 14, 15, 16, 17}) {
    for (int32_t control = 1; control <= 4; ++control) {
      for (bool cooling : {true, false}) {
        SCOPED_TRACE(testing::Message() << "type " << type << ", control " << control << (cooling ? ", cooling" : ", heating"));
        SmallSystem system(type, 3, type == 6 ? 1 : TerminalOf(type));
        CSimEngine& e = *system.engine;
        ErrorLog log{e.OnError};
        e.SetASVentCFM(0);
        e.SetASVentType(control);
        e.SetASVentCommonSys(true);
        system.coolingLoad[0] = 40000;
        ASSERT_TRUE(system.RunHour(cooling, 2))
            << (log.empty() ? "" : log.last().procedure + ": " + log.last().error.Description);
        EXPECT_EQ(e.SeoVVent(), 0);
        if (type != 6) continue;
        EXPECT_EQ(e.SeoVColdDeck(), 0);
        for (int z = 1; z <= 3; ++z) {
          const CCurrentZoneState& cz = e.Curr().Item(z);
          EXPECT_EQ(cz.VZone, 0) << "zone " << z;
          EXPECT_EQ(cz.ER, 0) << "zone " << z << " at " << cz.TZone << " °F";
        }
        if (cooling) {
          EXPECT_EQ(e.Curr().Item(1).TZone, HighestZoneTemperature);
        }
      }
    }
  }
}

// Ventilation held to a CO2 level by a sensor, on every type, with and
// without the common ventilation unit's flag: the level is that of the air
// the zones get, so the balance needs their air first (worked out before the
// zones had any, it divided by nothing and failed the hour). Each zone holds
// what its air, its infiltration (400 ppm) and its people give it,
// (V c_supply + V_inf 400 + G 10^6) / (V + V_inf); a zone whose only air is
// outdoor air is supplied at 400 ppm, an air handler's zones at the mix of
// its outdoor and return air. (Zone units without a common unit store no
// CO2 levels.)
TEST(CO2Control, EveryTypeBalancesItsZonesOnTheAirTheyGet) {
  for (int32_t type = 1; type <= 17; ++type) {
    for (bool commonUnit : {false, true}) {
      if (type >= 12 && !commonUnit) continue;  // zone units keep no CO2 balance of their own
      SCOPED_TRACE(testing::Message() << "type " << type << (commonUnit ? ", common unit" : ""));
      SmallSystem system(type, 3, TerminalOf(type));
      CSimEngine& e = *system.engine;
      ErrorLog log{e.OnError};
      e.SetASVentType(static_cast<int32_t>(SimVentilationControl_Types::CO2Sensor));
      e.SetASMinCO2(300);
      e.SetASMaxCO2(700);
      e.SetASVentCommonSys(commonUnit);
      // An air handler's terminals have no fan of their own.
      if (type <= 11)
        for (int z = 1; z <= 3; ++z) e.Sei().Item(z).TermFanCFM = 0;
      ASSERT_TRUE(system.RunHour(true, 2));
      EXPECT_TRUE(log.empty()) << (log.empty() ? "" : log.last().procedure + ": " + log.last().error.Description);
      const bool outdoorAirOnly = type == 6 || (commonUnit && type >= 12);
      const double supply = outdoorAirOnly ? 400.0 : e.SeoColdDuctCO2();
      if (!outdoorAirOnly && e.SeoVFan1() > 0) {
        EXPECT_NEAR(supply * e.SeoVFan1(), (e.SeoVFan1() - e.SeoVVent()) * e.SeoReturnFanCO2() + 400.0 * e.SeoVVent(),
                    0.01 * supply * e.SeoVFan1());
      }
      for (int z = 1; z <= 3; ++z) {
        const CCurrentZoneState& cz = e.Curr().Item(z);
        const double v = cz.VPrimary, vInf = cz.InfilCFM;
        EXPECT_NEAR(cz.CO2Level, (v * supply + vInf * 400 + cz.CO2Generation * 1e6) / (v + vInf), 1) << "zone " << z;
      }
    }
  }
}

// Convective units hold a zone at the set point its thermostat calls for
// (occupied or not, cooling or heating) while they are there and available;
// otherwise the zone floats. With g0 = 500 and no history the room gives up
// Qz + 500 (Tref - T), Tref the cooling set point on a cooling day and the
// heating set point at the heating design.
TEST(SystemTypes, ConvectiveUnitsHoldTheSetPointTheThermostatCallsForOrTheZoneFloats) {
  struct Case {
    const char* what;
    bool cooling, occupied, coolingUsed, centralHeating;
    double temperature, extraction;
    int16_t mode;
  };
  const Case cases[] = {
      {"occupied cooling", true, true, true, true, 75, 14000, ZoneOpMode::Cooling},
      {"unoccupied cooling", true, false, true, true, 80, 14000 - 500 * 5, ZoneOpMode::Cooling},
      {"no cooling: floats", true, true, false, true, 75 + 14000 / 500.0, 0, ZoneOpMode::Deadband},
      {"heating design", false, true, true, true, 70, -12000, ZoneOpMode::Heating},
      {"unoccupied heating", false, false, true, true, 60, -12000 + 500 * 10, ZoneOpMode::Heating},
      {"no heating: floats", false, true, true, false, 70 - 12000 / 500.0, 0, ZoneOpMode::Deadband},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallSystem system(17, 1, 11);
    system.latentLoad = {0};  // no water to condense in the zone and warm it
    CSimEngine& e = *system.engine;
    e.Sei().Item(1).TUnoccCool = 80;
    e.Sei().Item(1).TUnoccHeat = 60;
    e.SetASCoolSysUsed(c.coolingUsed);
    system.centralHeating = c.centralHeating;
    system.occupied = c.occupied;
    ASSERT_TRUE(system.RunHour(c.cooling));
    const CCurrentZoneState& cz = e.Curr().Item(1);
    EXPECT_NEAR(cz.TZone, c.temperature, 0.01);
    EXPECT_NEAR(cz.ER, c.extraction, 1);
    EXPECT_NEAR(cz.CoolCoilSens - cz.HeatCoilTot, cz.ER, 1) << "the units take the extraction";
    EXPECT_EQ(cz.OpMode, c.mode);
  }
}

// Without central heating the hot deck carries untreated air, and what a
// zone's extraction stores is what its decks and terminal deliver: a
// multizone zone in its dead band takes its air from the hot deck, colder
// than the zone at 0 °F outdoors; dual-duct and VVT boxes deliver no reheat,
// whatever their reheat flag says.
TEST(SystemTypes, WithoutCentralHeatingZonesStoreWhatTheirDecksDeliver) {
  for (int32_t type : {3, 4, 9, 10, 11}) {
    SCOPED_TRACE(testing::Message() << "type " << type);
    SmallSystem system(type, 3, TerminalOf(type));
    system.centralHeating = false;
    system.heatingLoss = 1000;
    // Multizone zones without any heating have no heating range: they float in their dead band.
    for (int z = 1; (type == 3 || type == 4) && z <= 3; ++z) system.reheat(z) = false;
    ErrorLog log(system.engine->OnError);
    ASSERT_TRUE(system.RunHour(false, 4)) << (log.empty() ? "" : log.last().procedure);
    // The zones analyse the untreated decks at the neutral temperature the
    // hour settles to within 0.05 °F.
    ExpectZonesTakeUpTheirExtractionRates(*system.engine, type, 1.08 * 3 * 900 * 0.05);
  }
}

// The supply ducts leak each deck's own air: the water the leak takes to
// the return is what the decks lose, the cold deck's dried air, the hot
// deck's and the neutral deck's (the air the coils take in), each by what
// it leaks, also where the zones condense what their air cannot hold; and
// leaked air of saturated and dry decks holds no more than saturation at
// its own temperature: a three-deck system's neutral air near saturation
// mixed with its saturated cold deck's is fog, and what it cannot hold
// condenses, the leak stored saturated.
TEST(SystemTypes, EachDeckLeaksItsOwnAir) {
  for (int32_t type : {3, 4, 5, 9, 10}) {
    for (bool cooling : {true, false}) {
      SCOPED_TRACE(testing::Message() << "type " << type << (cooling ? " cooling" : " heating"));
      SmallSystem system(type, 3, TerminalOf(type));
      system.latentLoad.assign(3, 40000.0f);  // more than the zones' air holds: they condense
      ASSERT_TRUE(system.RunHour(cooling, 3));
      const CSimEngine& e = *system.engine;
      ASSERT_GT(e.SeoVLeakage(), 0);
      const double coldLeak = double{e.SeoVCool()} - e.SeoVColdDeck();
      const double hotLeak = double{e.SeoVHeat()} - e.SeoVHotDeck();
      const double neutralLeak = e.SeoVLeakage() - coldLeak - hotLeak;
      const double lost = coldLeak * e.SeoWColdDeck() + hotLeak * e.SeoWHotDeck() + neutralLeak * e.SeoWCoolIn();
      const double saturated = psychro::SaturationHumidityRatio(e.BaroPress(), e.SeoTLeakage());
      const double carried = e.SeoVLeakage() * e.SeoWLeakage();
      if (e.SeoWLeakage() < saturated * 0.999)
        EXPECT_NEAR(carried, lost, 1e-4 * lost);
      else
        EXPECT_LE(carried, lost * (1 + 1e-4));
      EXPECT_LE(e.SeoWLeakage(), saturated + 1e-6);
    }
  }
}

// A zone nothing heats, with a loss its air cannot hold above the engine's
// lowest temperature (g0 = 500, no history): at the heating design, a steady
// hour, it falls to its own temperature, where its room gives up what its
// air delivers, Qz + 500 (70 - T); on a design day it is held at 30 °F and
// stores what its room gives up there, Qz + 500 (75 - 30), so that the hours
// after it follow from a state the room can be in.
TEST(SystemTypes, AZoneNothingKeepsWarmFallsToItsOwnTemperatureAtTheHeatingDesignAndIsHeldAtTheLimitOnADesignDay) {
  for (int32_t type : {7, 8}) {
    SCOPED_TRACE(testing::Message() << "type " << type);
    const auto unheated = [type] {
      auto system = std::make_unique<SmallSystem>(type, 1, TerminalOf(type));
      system->centralHeating = false;
      system->reheat(1) = false;
      system->heatingLoss = 40000;
      return system;
    };
    const auto design = unheated();
    ASSERT_TRUE(design->RunHour(false));
    const CCurrentZoneState& steady = design->engine->Curr().Item(1);
    EXPECT_LT(steady.TZone, 30);
    EXPECT_NEAR(steady.ER, -40000 + 500 * (70 - steady.TZone), 1);
    ExpectZonesTakeUpTheirExtractionRates(*design->engine, type);

    const auto day = unheated();
    CSimEngine& e = *day->engine;
    day->SetHour(false);
    e.Curr().Item(1).Qz = -40000;
    ASSERT_TRUE(
        e.Calculate(0, true, 0.0f, 0.0008f, 10.0f, -40000.0f, 0.0f, 0.0f, day->spaceHeat, day->reheat, 0.0f, 1.0f));
    const CCurrentZoneState& held = e.Curr().Item(1);
    EXPECT_EQ(held.TZone, 30);
    EXPECT_NEAR(held.ER, -40000 + 500 * (75 - 30), 1);
  }
}

TEST(CommonVentilation, WithoutCoilsTheReclaimRecoversFullyAndTheFanAddsItsHeat) {
  SmallSystem system(16, 1, 11);
  CSimEngine& e = *system.engine;
  SimEngineAccess s{e};
  s.In().ASVentReclaimType = 1;
  s.In().ASVentReclaimThermEff = 0.7f;
  s.In().ASVentReclaimAvail = true;
  s.In().ASPrecoolCoilAvail = false;
  s.In().ASPreheatCoilAvail = false;
  s.CommonVentSys(95.0f, 0.010f, 1000.0f, 75.0f, 0.009f, 1000.0f, 1000.0f, 0.0f);
  const float rise = e.SeoTFan1() - e.SeoTPreheat();
  EXPECT_GT(rise, 0);
  EXPECT_NEAR(rise, e.SeoPFan1() * 3412.121f / (1000 * 1.08f), 1e-3);
  // Full recovery against the return air leaving the return fan.
  EXPECT_NEAR(e.SeoTHrv(), 95 + (e.SeoTRetFan() - 95) * 0.7, 1e-3);
  EXPECT_LT(e.SeoTHrv(), 95);
  EXPECT_NEAR(e.SeoTPreheat(), e.SeoTHrv(), 1e-4) << "no coil changes the air";
  EXPECT_EQ(e.SeoTColdDeck(), e.SeoTFan1());
  EXPECT_EQ(e.SeoVColdDeck(), 1000);
}

// One occupied cooling hour of each central type whose fan cycles with the
// thermostat, one zone, its sensible load swept up from nothing through the
// share of the hour where the fan would run a minute (a 900 CFM zone at 75 °F
// on 55 °F air removes about 320 Btu/h in a minute). The fan runs however
// short a share its zone needs: kept off below a minute's run, the zone
// removed nothing just below that share and a minute's worth just above it,
// so that a larger load left a cooler zone, and a hundredth of a degree in
// the day's start switched a zone-hour between the two.
TEST(CentralFan, ACycledFanRunsHoweverShortAShareOfTheHourItsZoneNeeds) {
  for (int32_t type : {1, 2, 3, 4, 5, 7, 8, 9, 10}) {
    SCOPED_TRACE(testing::Message() << "type " << type);
    SmallSystem system(type, 1, TerminalOf(type));
    CSimEngine& e = *system.engine;
    e.SetASCoolSysFanCycled(true);
    e.SetASHeatSysFanCycled(true);
    system.SetHour(true);
    const CCurrentZoneState& cz = e.Curr().Item(1);
    float lastT = 0, lastRemoved = 0;
    for (float load = 0; load <= 2000; load += 20) {
      e.Curr().Item(1).Qz = load;
      ASSERT_TRUE(e.Calculate(0, true, 95, 0.014f, 10, load, 0, 0, system.spaceHeat, system.reheat, 0, 1));
      if (load > 0) {
        EXPECT_GE(cz.TZone, lastT - 0.005f) << "a larger load never leaves a cooler zone, at " << load;
        EXPECT_GE(cz.ER, lastRemoved - 1) << "nor removes less heat, at " << cz.TZone << " F";
      }
      lastT = cz.TZone;
      lastRemoved = cz.ER;
    }
    EXPECT_GT(lastRemoved, 0) << "the sweep ends with the fan running";
  }
}

TEST(ZoneUnitAnalysis, CycleRatioOfTheUnit) {
  SmallSystem system(12, 1, 11);
  CSimEngine& e = *system.engine;
  system.SetHour(true);
  e.Curr().Item(1).Qz = 15000;
  float cold = 0, ratio = 0, qz = 0;
  int16_t fan = 0;
  e.PTACAnalysis(1, 95, 75, true, system.spaceHeat, system.reheat, 55, 95, fan, cold, ratio, qz, 0);
  EXPECT_EQ(fan, FanStatus::On);
  EXPECT_EQ(ratio, 1) << "a unit whose fan does not cycle runs the whole hour";

  e.SetASCoolSysFanCycled(true);
  e.PTACAnalysis(1, 95, 75, true, system.spaceHeat, system.reheat, 55, 95, fan, cold, ratio, qz, 0);
  EXPECT_EQ(fan, FanStatus::Cycling);
  const CCurrentZoneState& cz = e.Curr().Item(1);
  EXPECT_NEAR(ratio, cz.ER / (900 * 1.08 * (cz.TZone - cold)), 1e-4);
  EXPECT_GT(ratio, 0.0167f);
  EXPECT_LT(ratio, 1);
  EXPECT_EQ(qz, 15000);
}

// One occupied hour of a water-source heat pump from the same starting
// state, its zone's sensible load swept from a heating to a cooling load, so
// that the zone temperature passes the heating throttling range, the dead
// band and the cooling throttling range. A room loses more heat as it warms
// (g0), so each load has one zone temperature where the heat the unit's air
// removes meets it, if that heat grows with the zone temperature; a unit that
// removed more in its dead band than when cooling at a warmer zone would
// leave loads with no such temperature, and the hour would land in whichever
// mode its iteration stopped on. So would a cycled unit that stayed off below
// a minute's run: it runs however short a share of the hour its zone needs.
TEST(ZoneUnitAnalysis, HeatRemovedGrowsWithTheZoneTemperature) {
  constexpr auto heatPump = static_cast<int32_t>(SimSystem_Types::WaterSourceHeatPump);
  struct Case {
    const char* name;
    SimSupplyAirTemp_Types control;
    float outdoor, outdoorW;
    bool fanCycled = false;  // with the thermostat
  };
  for (const Case c :
       {Case{"constant supply, summer", SimSupplyAirTemp_Types::ConstantFanOn, 95, 0.014f},
        Case{"constant supply, winter", SimSupplyAirTemp_Types::ConstantFanOn, 0, 0.0008f},
        Case{"reset by zone demand, summer", SimSupplyAirTemp_Types::CycledOrStagedCoilFanOn, 95, 0.014f},
        Case{"reset by zone demand, winter", SimSupplyAirTemp_Types::CycledOrStagedCoilFanOn, 0, 0.0008f},
        Case{"fan cycled, summer", SimSupplyAirTemp_Types::CycledOrStagedCoilFanOn, 95, 0.014f, true},
        Case{"fan cycled, winter", SimSupplyAirTemp_Types::CycledOrStagedCoilFanOn, 0, 0.0008f, true}}) {
    SCOPED_TRACE(c.name);
    SmallSystem system(heatPump, 1, 11);
    CSimEngine& e = *system.engine;
    e.SetASCoolSysSupAirReset(static_cast<int32_t>(c.control));
    e.SetASHeatSysSupAirReset(static_cast<int32_t>(c.control));
    e.SetASCoolSysFanCycled(c.fanCycled);
    e.SetASHeatSysFanCycled(c.fanCycled);
    system.reheat(1) = false;  // the heat pump alone heats
    system.SetHour(true);
    const CCurrentZoneState& cz = e.Curr().Item(1);
    float lastT = 0, lastRemoved = 0;
    for (float load = -30000; load <= 60000; load += 250) {
      e.Curr().Item(1).Qz = load;
      ASSERT_TRUE(e.Calculate(0, true, c.outdoor, c.outdoorW, 10, load, 0, 0, system.spaceHeat, system.reheat, 0, 1));
      EXPECT_FALSE(e.Unsettled().Any()) << "every hour settles, at " << load;
      // The unit's sensible heat: 1.08 x airflow x (zone - supply temperature).
      ExpectZonesTakeUpTheirExtractionRates(e, heatPump);
      if (load == -30000) {
        EXPECT_LT(cz.TZone, 68) << "the sweep starts below the heating throttling range";
      } else {
        EXPECT_GE(cz.TZone, lastT - 0.005f) << "a larger load never leaves a cooler zone, at " << load;
        EXPECT_GE(cz.ER, lastRemoved - 1) << "nor removes less heat, at " << cz.TZone << " F";
      }
      lastT = cz.TZone;
      lastRemoved = cz.ER;
    }
    EXPECT_GT(lastT, 75) << "the sweep ends in the cooling throttling range";
  }
}

}  // namespace
}  // namespace Simrel
