// Moisture through whole hours: dehumidification with reheat, a latent load
// the coil cannot meet, the humidifier's air, condensate in the exhaust of a heat reclaim device,
// hours that follow an hour without the fan; and the plenum's heat balance
// with fan-powered boxes, with the fan off and at the plenum's bounds.

#include <gtest/gtest.h>

#include <cmath>

#include "Simrel/HumiditySettling.h"
#include "SystemFixture.h"
#include "psychro/MoistAir.h"
#include "support/ErrorLog.h"

namespace Simrel {
namespace {

using zelkor::test::ErrorLog;

constexpr float Sensible = 1.08f, Latent = 4746.6f;  // air factors at sea level

// A VAV system of three zones with VAV boxes, dehumidifying to 55 % at the
// zones' 75 °F, through `hours` cooling hours at 80 °F outdoor with the
// given latent load in each zone.
class Dehumidification : public ::testing::Test {
 protected:
  Dehumidification() {
    e.SetASDehumidUsed(true);
    e.SetASDehumidSetpoint(0.55f);
  }
  bool Run(float latentPerZone, int hours) {
    bool ok = true;
    for (int hour = 0; hour < hours; ++hour) {
      system.SetHour(true);
      for (int z = 1; z <= 3; ++z) {
        e.Curr().Item(z).Qz = system.coolingLoad[z - 1];
        e.Curr().Item(z).QLatent = latentPerZone;
      }
      ok = e.Calculate(0, true, 80.0f, 0.012f, 30.0f, 42000.0f, 3 * latentPerZone, 0.0f, system.spaceHeat,
                       system.reheat, 0.0f, 1.0f) &&
           ok;
      e.ResetInitialConditions();
    }
    return ok;
  }
  // The heating design's steady hour at 0 °F, each zone losing `loss`.
  bool RunHeatingDesign(float loss, float latentPerZone) {
    system.SetHour(false);
    e.SetInitialConditionsHtg();
    for (int z = 1; z <= 3; ++z) {
      e.Curr().Item(z).Qz = -loss;
      e.Curr().Item(z).QLatent = latentPerZone;
    }
    const bool ok = e.Calculate(static_cast<int32_t>(SimTypeOfDay::DesignHeating), true, 0.0f, 0.0008f, 30.0f,
                                -3 * loss, 3 * latentPerZone, 0.0f, system.spaceHeat, system.reheat, 0.0f, 1.0f);
    e.ResetInitialConditions();
    return ok;
  }
  void ExpectReheatToTheSetTemperature() {
    ASSERT_GT(e.SeoQReheat(), 0) << "the coil dried the air below the set temperature";
    // The coil's reheat warms its airflow from the leaving state to its set temperature.
    EXPECT_NEAR(e.SeoQReheat(), e.SeoVCool() * Sensible * (e.SeoTHeat() - e.SeoTCoolOut()), 0.005 * e.SeoQReheat());
  }
  // A zone whose air cannot hold what it gives off: saturated, the rest condensed.
  void ExpectSaturatedAndCondensing(const CCurrentZoneState& cz) {
    const double saturated = psychro::SaturationHumidityRatio(e.BaroPress(), cz.TZone);
    EXPECT_NEAR(cz.WZone, saturated, 1e-5 * saturated);
    ASSERT_GT(cz.Condensate, 1000) << "the case does not condense";
  }
  SmallSystem system{8, 3, 4};
  CSimEngine& e = *system.engine;
  ErrorLog log{e.OnError};
};

TEST_F(Dehumidification, HoldsTheZoneAtItsLimitAndReheats) {
  ASSERT_TRUE(Run(6000, 6));
  EXPECT_TRUE(log.empty());
  ExpectReheatToTheSetTemperature();
  EXPECT_NEAR(e.SeoZoneRH(), 55, 1.0);
  EXPECT_GT(e.SeoTadp(), airside::ApparatusDewPointFloor);
}

TEST_F(Dehumidification, ADenseLatentLoadRaisesTheZoneHumidityInsteadOfFreezingTheCoil) {
  for (const float latent : {20000.0f, 30000.0f}) {
    SCOPED_TRACE(latent);
    ASSERT_TRUE(Run(latent, 6)) << (log.empty() ? "" : log.last().procedure);
    EXPECT_TRUE(log.empty());
    // The coil goes no colder than its apparatus dew point floor; the bypassed air leaves it warmer still.
    EXPECT_GE(e.SeoTadp(), airside::ApparatusDewPointFloor - 0.01f);
    EXPECT_GT(e.SeoTCoolOut(), airside::ApparatusDewPointFloor);
    EXPECT_GT(e.SeoWCoolOut(), 0);
    EXPECT_GT(e.SeoZoneRH(), 56) << "the humidity the coil cannot remove stays in the zones";
    EXPECT_NEAR(e.SeoTadp(), airside::ApparatusDewPointFloor, 0.01f) << "the coil is held at its floor";
    ExpectReheatToTheSetTemperature();
  }
}

// A latent load the zones' air cannot carry off even at saturation: each
// zone holds saturated air, the rest of its water condenses in it, and the
// heat that water gives up is the zone's sensible heat in the same hour.
TEST_F(Dehumidification, WhatAZonesAirCannotHoldCondensesInTheZoneAsItsSensibleHeat) {
  ASSERT_TRUE(Run(80000, 6)) << (log.empty() ? "" : log.last().procedure);
  EXPECT_TRUE(log.empty());
  for (int z = 1; z <= 3; ++z) {
    SCOPED_TRACE(z);
    const CCurrentZoneState& cz = e.Curr().Item(z);
    ASSERT_NO_FATAL_FAILURE(ExpectSaturatedAndCondensing(cz));
    // Its water: what it gives off is what its air takes up and what condenses.
    const double takenUp = double{e.RhoHfgK()} * cz.VZone * (double{cz.WZone} - e.SeoWColdDeck());
    EXPECT_NEAR(takenUp + cz.Condensate, cz.QLatent, 1e-3 * cz.QLatent);
    // Its heat: the condensate's with its own.
    EXPECT_NEAR(cz.Qz, system.coolingLoad[z - 1] + cz.Condensate, 1e-3 * cz.Condensate + 0.5);
  }
}

// The heating design is a stored hour like the others: zones whose air
// cannot hold what they give off condense it, and its heat warms them.
TEST_F(Dehumidification, AtTheHeatingDesignTooWhatCondensesInAZoneIsItsSensibleHeat) {
  constexpr float loss = 12000;
  ASSERT_TRUE(RunHeatingDesign(loss, 80000)) << (log.empty() ? "" : log.last().procedure);
  EXPECT_TRUE(log.empty());
  for (int z = 1; z <= 3; ++z) {
    SCOPED_TRACE(z);
    const CCurrentZoneState& cz = e.Curr().Item(z);
    ASSERT_NO_FATAL_FAILURE(ExpectSaturatedAndCondensing(cz));
    EXPECT_NEAR(cz.Qz, -loss + cz.Condensate, 1e-3 * cz.Condensate + 0.5);
  }
  EXPECT_FALSE(e.Unsettled().RanOut(PassLoop::ZoneCondensate));
}

// Humidifying to 30 % at the 0 °F heating design, where the zones have no
// moisture of their own: the humidifier holds them at the setpoint. That of a
// multi-deck or two-fan dual-duct system serves the hot deck, and says so
// with its airflow.
TEST(Humidification, TheHumidifierReportsTheAirItMoistens) {
  struct Case {
    int32_t type, terminal;
  };
  for (const Case c : {Case{3, 1}, Case{4, 1}, Case{5, 1}, Case{9, 7}, Case{10, 7}, Case{8, 4}}) {
    const int32_t type = c.type;
    SCOPED_TRACE(type);
    SmallSystem system(type, 3, c.terminal);
    CSimEngine& e = *system.engine;
    e.SetASHumidityUsed(true);
    e.SetASHumiditySetpoint(0.3f);
    ErrorLog log(e.OnError);
    ASSERT_TRUE(system.RunHour(false, 4));
    EXPECT_TRUE(log.empty());
    ASSERT_GT(e.SeoVolWater(), 0);
    EXPECT_GT(e.SeoZoneRH(), 29.9);
    EXPECT_EQ(e.SeoVHumid(), type == 8 ? e.SeoVFan1() : e.SeoVHeat());
    // The water it adds is what its air takes up: 1.08 / 0.24 lb of dry air an hour per CFM, 3738 / 7.48 lb per
    // gal/min. The second fan's hot deck draws return air.
    const float wIn = type == 10 ? e.SeoWReturnDuct() : e.SeoWHeat();
    const double lbPerHour = e.SeoVHumid() * Sensible / 0.24 * (e.SeoWHumid() - wIn);
    EXPECT_NEAR(e.SeoVolWater() * 3738 / 7.48, lbPerHour, 0.005 * lbPerHour);
  }
}

TEST(Condensate, TheVentilationLoadCountsTheWaterTheExhaustCarriesOut) {
  // A sensible wheel at 0 °F: the exhaust is cooled far below its dew point.
  SmallSystem system(2, 1, 2);
  CSimEngine& e = *system.engine;
  SimEngineAccess s{e};
  s.In().ASVentReclaimType = 1;
  s.In().ASVentReclaimThermEff = 0.7f;
  for (int hour = 0; hour < 3; ++hour) {  // heating hours with people adding moisture
    system.SetHour(false);
    e.Curr().Item(1).Qz = -12000;
    e.Curr().Item(1).QLatent = 4000;
    ASSERT_TRUE(e.Calculate(1, true, 0.0f, 0.0008f, 10.0f, -12000.0f, 4000.0f, 0.0f, system.spaceHeat, system.reheat,
                            0.0f, 1.0f));
    e.ResetInitialConditions();
  }
  ASSERT_LT(e.SeoWAhuExh(), e.SeoWReturnDuct()) << "the reported exhaust state is capped at saturation";
  EXPECT_LE(e.SeoWAhuExh(), psychro::SaturationHumidityRatio(14.696, e.SeoTAhuExh()) + 1e-6);
  // In with the outdoor air, out with the exhaust at the return air's humidity and with the zone exhaust.
  const double ahuExhaust = e.SeoVReturnDuct() + e.SeoVVent() - e.SeoVFan1();
  const double latent =
      Latent * (e.SeoVVent() * 0.0008 - ahuExhaust * e.SeoWReturnDuct() - e.SeoVExhaust() * e.SeoWReturn());
  EXPECT_NEAR(e.SeoQVentTot() - e.SeoQVentSens(), latent, 0.002 * std::fabs(latent) + 1);
}

TEST(StartingHumidity, AnHourAfterTheFanWasOffStartsFromAHumidityAirCanHave) {
  // VAV with 5 % duct leakage and an integrated enthalpy economizer.
  SmallSystem system(8, 3, 4);
  CSimEngine& e = *system.engine;
  e.SetASEconomizerType(static_cast<int32_t>(SimEconomizerControl_Types::IntegratedEnthalpy));
  e.SetASEconomizerUpCutoff(70);
  e.SetASEconomizerLoCutoff(-100);
  ErrorLog log(e.OnError);
  const auto hour = [&](bool occupied, float load, float latent) {
    system.SetHour(true);
    for (int z = 1; z <= 3; ++z) {
      e.Curr().Item(z).Qz = load;
      e.Curr().Item(z).QLatent = latent / 3;
    }
    const bool ok = e.Calculate(0, occupied, 65.0f, 0.009f, 30.0f, 3 * load, latent, 0.0f, system.spaceHeat,
                                system.reheat, 0.0f, 1.0f);
    e.ResetInitialConditions();
    return ok;
  };
  ASSERT_TRUE(hour(false, 0, 0));
  ASSERT_EQ(e.SeoVFan1(), 0) << "an hour without the fan";
  ASSERT_TRUE(hour(true, 12000, 18000)) << (log.empty() ? "" : log.last().procedure);
  EXPECT_TRUE(log.empty());
  EXPECT_GT(e.SeoVFan1(), 0);
  for (float w : {e.SeoWLeakage(), e.SeoWReturnDuct(), e.SeoWMix(), e.SeoWCoolOut(), e.SeoWReturn()}) EXPECT_GE(w, 0);
}

// One air handler of each central kind: single path, fan-powered boxes,
// multizone, dual duct, VVT, and the induction units.
struct CentralHandler {
  int32_t type, zones, terminal;
};
constexpr CentralHandler kCentralHandlers[] = {{1, 1, 1}, {8, 3, 4},  {3, 2, 1},  {5, 2, 1},
                                               {9, 2, 7}, {10, 2, 7}, {11, 2, 12}};

void TakeNoOutdoorAir(CSimEngine& e) {
  e.SetASVentCFM(0);
  e.SetASVentMinRate(0);
}

// Without outdoor air and over a dry coil only the infiltration carries the
// zones' moisture away, and each pass of the air handler moves their
// humidity a small step of the way to its balance. As the zones' gains grow
// by 1 % an hour, each hour starts a step within 0.1 % of the last, yet its
// balance is 1 % away: there each zone gives its air nothing to take up,
// its water leaving with its infiltration alone (it holds the humidity at
// which its infiltration carries off what it gives off). The multi-deck and
// VVT air handlers also take back the supply air their ducts leak, at a
// humidity their decks gave it: it must settle with the zones'.
TEST(ZoneHumidity, WithoutOutdoorAirOrAWetCoilTheZonesSettleWhereTheInfiltrationCarriesTheirWater) {
  for (const CentralHandler c : kCentralHandlers) {
    SCOPED_TRACE(c.type);
    SmallSystem system(c.type, c.zones, c.terminal);
    CSimEngine& e = *system.engine;
    TakeNoOutdoorAir(e);
    ErrorLog log(e.OnError);
    const float outdoor = 0.0008f, infiltrationUA = Latent * 20;
    for (int hour = 0; hour < 12; ++hour) {
      system.SetHour(false);
      const float gains = 600 * std::pow(1.01f, static_cast<float>(hour));
      for (int z = 1; z <= c.zones; ++z) {
        CCurrentZoneState& cz = e.Curr().Item(z);
        cz.Qz = -system.heatingLoss;
        cz.InfilCFM = 20;
        cz.LatUA = infiltrationUA;
        cz.QLatent = gains + infiltrationUA * outdoor;
      }
      const float zones = static_cast<float>(c.zones);
      ASSERT_TRUE(e.Calculate(1, true, 0.0f, outdoor, 10.0f * zones, -system.heatingLoss * zones,
                              zones * (gains + infiltrationUA * outdoor), zones * infiltrationUA, system.spaceHeat,
                              system.reheat, 0.0f, 1.0f));
      EXPECT_TRUE(log.empty());
      ASSERT_GT(e.SeoVFan1(), 0);
      ASSERT_EQ(e.SeoVVent(), 0);
      const double balance = outdoor + gains / infiltrationUA;
      double unaccounted = 0;
      for (int z = 1; z <= c.zones; ++z) {
        const CCurrentZoneState& cz = e.Curr().Item(z);
        EXPECT_NEAR(cz.WZone, balance, 0.001 * balance) << "hour " << hour << ", zone " << z;
        unaccounted += cz.QLatent - double{cz.LatUA} * cz.WZone - cz.Condensate;
      }
      // The first law of their water, to the Btu/h: what the air handler's
      // air still carries between the zones and its dry coil, unsettled, is
      // water no zone gave off and no coil took (passes that each crept a
      // small step towards the balance left several Btu/h).
      EXPECT_NEAR(unaccounted, 0, 1.0) << "hour " << hour;
      e.ResetInitialConditions();
    }
  }
}

// Without outdoor air, the air handlers' wet coils condense what their zones
// give off, to the Btu/h: the coil takes the zones' air at the humidity the
// last pass tried and the zones are stored at the one it gave back, so a
// step between them is water no zone gave off (settled to 0.1 % of the
// humidity, a VVT system's coil condensed 3.1 Btu/h more than its zones gave
// off).
TEST(ZoneHumidity, OverAWetCoilWithoutOutdoorAirTheCoilCondensesWhatTheZonesGiveOff) {
  for (const CentralHandler c : kCentralHandlers) {
    SCOPED_TRACE(c.type);
    SmallSystem system(c.type, c.zones, c.terminal);
    CSimEngine& e = *system.engine;
    TakeNoOutdoorAir(e);
    system.latentLoad.assign(static_cast<std::size_t>(c.zones), 6000.0f);
    ErrorLog log(e.OnError);
    for (int hours = 1; hours <= 4; ++hours) {
      SCOPED_TRACE(hours);
      ASSERT_TRUE(system.RunHour(true, hours));
      EXPECT_TRUE(log.empty());
      ASSERT_EQ(e.SeoVVent(), 0);
      double givenOff = -double{e.SeoQReturnCondensate()};
      for (int z = 1; z <= c.zones; ++z) {
        const CCurrentZoneState& cz = e.Curr().Item(z);
        givenOff += cz.QLatent - double{cz.LatUA} * cz.WZone - cz.Condensate;
      }
      const double condensed = double{e.RhoHfgK()} * e.SeoVCool() * (double{e.SeoWCoolIn()} - e.SeoWCoolOut());
      ASSERT_GT(condensed, 1000) << "the coil is dry";
      EXPECT_NEAR(condensed, givenOff, 1.0);
      e.ResetInitialConditions();
    }
  }
}

// The passes' tries on their own, with a balance that moved under them: the
// first pass took the leaked supply as the hour before left it, the rest
// their own, so the first try's result lies on the far side of where the
// others agree. Once the tries bracket the balance they close in on that
// first try's end, which no longer bounds it; stuck there, they ran out of
// passes 2.8 Btu/h of water short of it on a cycled air handler. The tries
// start again once the bracket closes on itself, and settle on the balance.
TEST(HumiditySettlingRule, TriesThatBracketABalanceThatMovedUnderThemSettleOnIt) {
  const double water = double{Latent} * 10000;  // Btu/h per lb/lb of humidity on 10,000 CFM
  double balance = 0.0080;
  const auto givenBack = [&](float tried) { return static_cast<float>(balance + 0.7 * (tried - balance)); };
  HumiditySwitch device;
  HumiditySettling tries{device};
  float tried = 0.0070f, stored = 0;
  bool settled = false;
  for (int pass = 1; pass <= 20 && !settled; ++pass) {
    stored = givenBack(tried);
    settled = tries.Settled(tried, stored, water);
    if (!settled) tried = tries.Next(tried, stored);
    balance = 0.0069;
  }
  EXPECT_TRUE(settled);
  EXPECT_NEAR(water * stored, water * balance, 1.0);
}

TEST(Plenum, InducedAirTakesItsShareOfThePlenumHeat) {
  // Series fan-powered boxes draw plenum air; the plenum gains 6000 Btu/h.
  SmallSystem system(8, 3, 5);
  CSimEngine& e = *system.engine;
  ErrorLog log(e.OnError);
  for (int hour = 0; hour < 4; ++hour) {
    system.SetHour(true);
    for (int z = 1; z <= 3; ++z) e.Curr().Item(z).Qz = system.coolingLoad[z - 1];
    ASSERT_TRUE(e.Calculate(0, true, 95.0f, 0.014f, 30.0f, 42000.0f, 6000.0f, 0.0f, system.spaceHeat, system.reheat,
                            6000.0f, 1.0f));
    e.ResetInitialConditions();
  }
  double induced = 0, inducedHeat = 0;
  for (int z = 1; z <= 3; ++z) {
    const CCurrentZoneState& cz = e.Curr().Item(z);
    induced += cz.VZone - cz.VPrimary;
    inducedHeat += (cz.VZone - cz.VPrimary) * (e.SeoTPlen() - cz.TZone);
  }
  ASSERT_GT(induced, 100) << "the boxes induce plenum air";
  // The plenum's gain leaves with the return air and with the induced air, each warmed to the plenum.
  const double carried = Sensible * (e.SeoVReturn() * (e.SeoTPlen() - e.SeoTReturn()) + inducedHeat);
  EXPECT_NEAR(carried, 6000, 30);
}

// The plenum's heat no air carries away goes back to the zones it came from,
// each its own part, as a gain of the hour: all of it while the fan is off,
// and with a gain the return air could carry only by leaving the plenum
// above 130 °F, what the air at 130 °F does not take. The plenum's heat is
// then what its air takes up and what the zones take back.
TEST(Plenum, HeatNoAirCarriesGoesBackToItsZones) {
  struct Case {
    const char* what;
    bool occupied;
    float load;    // each zone's own load, Btu/h
    float plenum;  // zone 2's part of the plenum heat; zone 1 has half as much, zone 3 half again more
  };
  for (const Case& c : {Case{"fan off", false, 1000, 2000}, Case{"plenum at 130 F", true, 12000, 80000}}) {
    SCOPED_TRACE(c.what);
    SmallSystem system(8, 3, 4);
    CSimEngine& e = *system.engine;
    ErrorLog log(e.OnError);
    for (int z = 1; z <= 3; ++z) e.Sei().Item(z).TUnoccCool = 85;
    system.SetHour(true);
    const auto part = [&](int z) { return 0.5f * z * c.plenum; };
    for (int z = 1; z <= 3; ++z) {
      CCurrentZoneState& cz = e.Curr().Item(z);
      cz.Qz = c.load;
      cz.QPlenum = part(z);
    }
    const float plenum = 3 * c.plenum;
    ASSERT_TRUE(e.Calculate(0, c.occupied, 95.0f, 0.014f, 30.0f, 3 * c.load, 0.0f, 0.0f, system.spaceHeat,
                            system.reheat, plenum, 1.0f));
    EXPECT_TRUE(log.empty());
    const double back = e.SeoQPlenumZones();
    if (c.occupied) {
      ASSERT_GT(e.SeoVReturn(), 100);
      EXPECT_EQ(e.SeoTPlen(), 130);
      const double carried = Sensible * e.SeoVReturn() * (e.SeoTPlen() - e.SeoTReturn());
      EXPECT_NEAR(carried + back, plenum, 0.001 * plenum + 1);
      EXPECT_GT(back, 0.1 * plenum);
    } else {
      ASSERT_EQ(e.SeoVFan1(), 0) << "a night the zones float through";
      EXPECT_NEAR(back, plenum, 1);
      // g0 only: the zone is 1 °F warmer for each 500 Btu/h it takes.
      for (int z = 1; z <= 3; ++z) EXPECT_NEAR(e.Curr().Item(z).TZone, 75 + (c.load + part(z)) / 500, 0.01);
    }
    for (int z = 1; z <= 3; ++z)
      EXPECT_NEAR(e.Curr().Item(z).Qz - c.load, back * part(z) / plenum, 0.5) << "zone " << z << " takes its own part";
  }
}

}  // namespace
}  // namespace Simrel
