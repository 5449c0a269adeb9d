// The design-day sweep: every system type through every setting its air
// system record offers, all pairs of them (SettingsSweep.h), each row
// calculated on the office floor and held to what every stored hour must
// hold (StoredHours.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DesignDay/FloorTest.h"
#include "DesignDay/OfficeFloor.h"
#include "DesignDay/SettingsSweep.h"
#include "DesignDay/StoredHours.h"
#include "Simrel/PassLimits.h"

namespace VTMDesignLoadObj11::test {
namespace {

class Sweep : public FloorTest<std::size_t> {};

TEST_P(Sweep, EveryStoredHourHolds) {
  const SweepRow& row = SweepRows()[GetParam()];
  PrepareRow(*floor, row);
  OfficeFloor::Calculation run = floor->Calculate(row.method);
  ExpectNoErrors(run);
  ASSERT_TRUE(run.succeeded);
  StoredHours(run, row.kind).ExpectEverything();
}

INSTANTIATE_TEST_SUITE_P(DesignDay, Sweep, testing::Range<std::size_t>(0, SweepRows().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) { return SweepRows()[info.param].name; });

// Rows of the table in whose stored hours an iteration of the simulation
// runs out of passes before it settles, and rows in which every iteration
// settles (none named).
struct PassLimitCase {
  std::string row;
  std::vector<Simrel::PassLoop> named;
};
const std::vector<PassLimitCase>& PassLimitCases() {
  using L = Simrel::PassLoop;
  static const std::vector<PassLimitCase> cases{
      {"Type1_Terminal1NoCentralHeatFan80Economizer1Reclaim1Eff70NoPreheatPrecoolDownstreamHumidify30Control4FanCycled"
       "AllOutdoorAirVentilation1TransferFunction",
       {}},
      {"Type4_Terminal9NoCentralHeatFan60Weight200CommonVentEconomizer3Reclaim2Eff100PreheatUpstreamDehumidify50"
       "NoReturnFanControl3FanOnOutdoorAir100Ventilation4TransferFunction",
       {}},
      // Tempering systems whose heat reclaim hands the zones' returned
      // moisture back to the outdoor air: the zones' humidity crept towards
      // its balance by part of the way each pass, or the reclaim, run by
      // the enthalpies, ran in one pass and stopped in the next; the passes
      // ran out in up to 44 stored hours, the last still moving the
      // humidity by up to 4.2 %.
      {"Type6_Terminal1CentralHeatFan60Weight200CommonVentReclaim2Eff70PrecoolDownstreamDehumidify50NoReturnFan"
       "Control2FanOnOutdoorAir50Ventilation4TransferFunction",
       {}},
      {"Type6_Terminal1NoCentralHeatFan60Weight200Economizer3Reclaim2Eff100Humidify30DuctedReturnControl3FanCycled"
       "OutdoorAir100Ventilation4RadiantTimeSeries",
       {}},
      {"Type6_Terminal1NoCentralHeatWeight30Reclaim2Eff100PreheatUpstreamPrecoolUpstreamControl1FanOnTransfer"
       "Function",
       {}},
      {"Type6_Terminal1CentralHeatWeight30CommonVentEconomizer0Reclaim2Eff100NoPreheatPrecoolUpstreamHumidify30"
       "Dehumidify50DuctedReturnNoReturnFanControl0FanOnOutdoorAir100TransferFunction",
       {}},
      {"Type6_Terminal1NoCentralHeatFan80Economizer1Reclaim2Eff100NoPreheatPrecoolDownstreamControl3FanOnOutdoor"
       "Air100TransferFunction",
       {}},
      {"Type6_Terminal1NoCentralHeatWeight30Economizer0Reclaim2Eff70Control1FanOnTransferFunction", {}},
      {"Type6_Terminal1NoCentralHeatFan80Weight30Economizer0Reclaim2Eff70PrecoolUpstreamControl4FanCycledOutdoor"
       "Air50Ventilation4TransferFunction",
       {}},
      {"Type6_Terminal1NoCentralHeatWeight30Reclaim2Eff100PreheatUpstreamControl4FanOnOutdoorAir50TransferFunction",
       {}},
      {"Type6_Terminal1NoCentralHeatFan80Weight30Economizer3Reclaim2Eff70NoPreheatControl0FanOnOutdoorAir100Transfer"
       "Function",
       {}},
      {"Type6_Terminal1NoCentralHeatCommonVentEconomizer3Reclaim2Eff70NoPreheatPrecoolDownstreamHumidify30"
       "Dehumidify50NoReturnFanControl2FanCycledOutdoorAir50Ventilation4DuctGain5DuctLeakage5NightSetPointsOther"
       "ResetsReclaimPower2RadiantTimeSeries",
       {}},
      // A sensible and latent reclaim at its switch runs part of the hour,
      // and the zones' humidity settles with it.
      {"Type9_Terminal7NoCentralHeatFan80Economizer1Reclaim2Eff100NoPreheatPrecoolDownstreamControl3FanOnOutdoorAir100"
       "TransferFunction",
       {}},
      // Both decks reset by their zones and moving together: taken as the
      // zones called for them, they swung from side to side of where the
      // zones agree until the passes ran out.
      {"Type9_Terminal7CentralHeatHeatedDecksFan60Weight200CommonVentReclaim2Eff70PrecoolDownstreamDehumidify50"
       "NoReturnFanControl2FanOnOutdoorAir50Ventilation4TransferFunction",
       {}},
      {"Type9_Terminal7CentralHeatHeatedDecksCommonVentEconomizer3PreheatUpstreamPrecoolDownstreamDehumidify50"
       "DuctedReturnControl3FanOnAllOutdoorAirVentilation1TransferFunction",
       {}},
      {"Type10_Terminal7CentralHeatHeatedDecksEconomizer1Reclaim1Eff100PreheatUpstreamHumidify30Dehumidify50Control2"
       "FanOnOutdoorAir100Ventilation4DuctGain5OtherResetsReclaimPower2RadiantTimeSeries",
       {}},
      // A VVT unit that heats part of the hour economizes for the rest, and
      // its passes settle.
      {"Type11_Terminal12CentralHeatHeatedDecksFan60Weight30Economizer1PrecoolUpstreamDehumidify50DuctedReturnControl2"
       "FanOnNoOutdoorAirVentilation4RadiantTimeSeries",
       {}},
      // Air handlers that take in no outdoor air over a dry coil: the zones'
      // humidity, its moisture carried off by the infiltration alone, crept
      // towards its balance by a few tenths of a percent a pass and ran out
      // of passes in up to 12 stored hours, 0.25 to 0.34 % short of it; a
      // secant step settles it: a single-path, a one-fan multi-deck and a
      // two-fan dual-duct air handler. The single-path one's zones condense
      // water, whose heat settles within its runs in every stored hour once
      // each zone's heat is pinned between runs that condensed more and less
      // than they were run with; so does that of the heat pumps' zones below
      // (it ran out of runs in a stored hour while each run took the last
      // one's condensate or a step along the line through the last two).
      {"Type1_Terminal1NoCentralHeatWeight30Economizer0NoPreheatControl0FanOnNoOutdoorAirTransferFunction", {}},
      {"Type3_Terminal1NoCentralHeatWeight30Economizer0NoPreheatControl0FanOnNoOutdoorAirTransferFunction", {}},
      {"Type10_Terminal7NoCentralHeatWeight30Economizer0NoPreheatControl0FanOnNoOutdoorAirTransferFunction", {}},
      {"Type11_Terminal12CentralHeatHeatedDecksWeight30CommonVentEconomizer0Reclaim2Eff100NoPreheatPrecoolUpstream"
       "Humidify30Dehumidify50DuctedReturnNoReturnFanControl0FanOnOutdoorAir100TransferFunction",
       {L::VVTFractions}},
      {"Type12_Terminal11CentralHeatCycledWeight200Economizer1Reclaim1Eff70NoPreheatPrecoolDownstreamControl1FanOn"
       "NoOutdoorAirTransferFunction",
       {}},
      // A common ventilation unit's sensible and latent reclaim at its
      // switch runs part of the hour, and the return air settles with it.
      {"Type12_Terminal11CentralHeatCycledWeight200CommonVentEconomizer3Reclaim2Eff100PreheatUpstreamDehumidify50"
       "NoReturnFanControl3FanOnOutdoorAir100Ventilation4TransferFunction",
       {}},
      {"Type16_Terminal11CentralHeatCycledEconomizer1PrecoolUpstreamNoReturnFanControl4FanOnAllOutdoorAirVentilation1"
       "TransferFunction",
       {}},
      {"Type17_Terminal11CentralHeatWeight200CommonVentEconomizer3Reclaim2Eff100PreheatUpstreamDehumidify50NoReturnFan"
       "Control3FanOnOutdoorAir100Ventilation4TransferFunction",
       {}},
      // Multi-deck air handlers whose zones take none of the neutral air
      // (their cold deck cooled, their hot deck heated or carrying none, no
      // air in a bypass deck): the neutral air moved with the mixed air,
      // which a sensible and latent reclaim at its switch moved from pass
      // to pass, or its tries closed in on a jump, and the passes ran out
      // on air no zone took.
      {"Type3_Terminal2CentralHeatHeatedDecksCommonVentEconomizer3Reclaim2Eff70NoPreheatHumidify30DuctedReturnNo"
       "ReturnFanControl0FanOnAllOutdoorAirVentilation4TransferFunction",
       {}},
      {"Type5_Terminal2CentralHeatHeatedDecksCommonVentEconomizer3Reclaim2Eff70NoPreheatHumidify30DuctedReturnNo"
       "ReturnFanControl0FanOnAllOutdoorAirVentilation4TransferFunction",
       {}},
      {"Type9_Terminal7NoCentralHeatFan60Weight200Economizer3Reclaim2Eff100Humidify30DuctedReturnControl3FanCycled"
       "OutdoorAir100Ventilation4RadiantTimeSeries",
       {}},
      {"Type9_Terminal7NoCentralHeatWeight200CommonVentEconomizer1Reclaim2Eff70PreheatUpstreamHumidify30Ducted"
       "ReturnControl0FanCycledAllOutdoorAirVentilation4RadiantTimeSeries",
       {}},
      {"Type9_Terminal7NoCentralHeatFan60Weight200Economizer0PreheatUpstreamPrecoolDownstreamControl1FanCycled"
       "Ventilation4TransferFunction",
       {}},
      {"Type9_Terminal7NoCentralHeatWeight30Reclaim2Eff100PreheatUpstreamControl4FanOnOutdoorAir50TransferFunction",
       {}},
      {"Type9_Terminal7NoCentralHeatFan80Weight30Economizer3Reclaim2Eff70NoPreheatControl0FanOnOutdoorAir100"
       "TransferFunction",
       {}},
      {"Type9_Terminal7NoCentralHeatWeight30Economizer3Reclaim2Eff100NoPreheatControl1FanOnAllOutdoorAirTransfer"
       "Function",
       {}},
      // Series fan-powered boxes on a cycled fan draw the plenum's air,
      // which the zones' latent equipment saturates: the plenum their air
      // gives back jumps as the boxes' plenum air does. The passes went
      // round two or three plenums to their end (the neutral air, which the
      // zones' coil-cooled supply never took, moved with the plenum and kept
      // them from bracketing it), or found the jump too late to hold the
      // boxes across it and settle; and the zones' condensate, pinned at a
      // jump of its own, ran out of runs of the hour.
      {"Type8_Terminal5NoCentralHeatTerminal5Economizer0NoPreheatControl0FanCycledNoOutdoorAirLatentEquipment20000"
       "TransferFunction",
       {}},
      {"Type8_Terminal5NoCentralHeatTerminal5Economizer0NoPreheatControl0FanCycledLatentEquipment20000TransferFunction",
       {}},
      {"Type8_Terminal5NoCentralHeatTerminal5Economizer0NoPreheatControl0FanCycledNoOutdoorAirLatentEquipment20000"
       "RadiantTimeSeries",
       {}},
      {"Type8_Terminal5NoCentralHeatTerminal5Economizer0NoPreheatControl0FanCycledLatentEquipment20000RadiantTimeSeries",
       {}},
  };
  return cases;
}

const SweepRow& RowNamed(const std::string& name) {
  for (const SweepRow& row : SweepRows())
    if (row.name == name) return row;
  throw std::invalid_argument("no sweep row " + name);
}

// With the central fan off, parallel fan-powered boxes still draw the
// zones' air through the plenum at night, warm it with their fans and coils
// and give it to their zones: the water each zone's balance gives that air
// is stored with it, so each zone's water balance closes, and the heat the
// plenum, the boxes' fans and coils give it is what the zones take.
class FanOffBoxes : public FloorTest<int> {
 protected:
  const SweepRow& row = RowNamed(
      "Type8_Terminal6NoCentralHeatTerminal6Fan80Economizer3Reclaim1Eff100Humidify30Control1FanCycledNoOutdoorAir"
      "Ventilation4DuctGain5DuctLeakage5NightSetPointsOtherResetsReclaimPower2RadiantTimeSeries");

  OfficeFloor::Calculation Calculated() {
    PrepareRow(*floor, row);
    OfficeFloor::Calculation run = floor->Calculate(row.method);
    ExpectNoErrors(run);
    return run;
  }
};

TEST_F(FanOffBoxes, DrawingPlenumAirKeepTheZonesWaterBalanced) {
  OfficeFloor::Calculation run = Calculated();
  ASSERT_TRUE(run.succeeded);
  StoredHours(run, row.kind).ExpectZoneMoistureBalances();
}

TEST_F(FanOffBoxes, TheHeatTheirAirTakesInThePlenumAndCoilsIsWhatTheZonesTake) {
  OfficeFloor::Calculation run = Calculated();
  ASSERT_TRUE(run.succeeded);
  StoredHours(run, row.kind).ExpectFirstLawWithTheFanOff();
}

// A warning that passes ran out names the air system, lists every stored
// hour it counts a month at a time (the hour it calls the furthest among
// them) and names at least one thing the engineer can change.
void ExpectNamesTheSystemItsHoursAndARemedy(const DesignWarning& w) {
  const std::string& text = w.warning.Description;
  ASSERT_GE(w.facts.size(), 6u) << text;
  const WarningFact& name = w.facts[w.facts.size() - 2];
  EXPECT_EQ(name.kind, WarningFact::Kind::Name) << text;
  EXPECT_EQ(name.text, "AHU-1 Office floor") << text;
  EXPECT_EQ(text.rfind("The air system AHU-1 Office floor: ", 0), 0u) << text;
  EXPECT_EQ(w.facts.back().kind, WarningFact::Kind::Remedies) << text;
  EXPECT_GT(w.facts.back().value, 0) << text;
  EXPECT_NE(text.find("Each of those hours holds its last pass. What may let it settle: "), std::string::npos) << text;
  const auto furthest = static_cast<int>(w.facts[2].value);
  int hours = 0, lastMonth = 0;
  bool furthestListed = false;
  for (const std::vector<WarningFact>& row : w.rows) {
    ASSERT_EQ(row.size(), 2u) << text;
    const auto month = static_cast<int>(row[0].value);
    const auto bits = static_cast<uint32_t>(row[1].value);
    if (month == 0) {  // the heating design's one hour, last
      EXPECT_EQ(&row, &w.rows.back()) << text;
      EXPECT_EQ(bits, 0u) << text;
      ++hours;
      furthestListed = furthestListed || furthest == 0;
      continue;
    }
    EXPECT_GT(month, lastMonth) << "a month once, in their order: " << text;
    lastMonth = month;
    EXPECT_GT(bits, 0u) << text;
    EXPECT_LT(bits, 1u << 24) << text;
    hours += std::popcount(bits);
    furthestListed = furthestListed || (furthest / 100 == month && (bits >> furthest % 100 & 1u) != 0);
  }
  EXPECT_EQ(hours, w.facts[1].value) << text;
  EXPECT_TRUE(furthestListed) << text;
}

// The results of an hour whose passes ran out are those of its last pass:
// each iteration that ran out in a stored hour is named once, with how
// many stored hours it ran out in and the one whose last pass moved the
// most, a calculated hour of a design month or the heating design; one
// that settles in every stored hour is not named.
class PassLimits : public FloorTest<std::size_t> {};

TEST_P(PassLimits, AnIterationThatRunsOutInAStoredHourIsNamedOnce) {
  const PassLimitCase& c = PassLimitCases()[GetParam()];
  const SweepRow& row = RowNamed(c.row);
  PrepareRow(*floor, row);
  OfficeFloor::Calculation run = floor->Calculate(row.method);
  ExpectNoErrors(run);
  ASSERT_TRUE(run.succeeded);
  std::vector<int> named(Simrel::kPassLoops + 1, 0);
  for (const DesignWarning& w : run.WarningsOf(WarnPassesRanOut)) {
    ASSERT_GE(w.facts.size(), 4u) << w.warning.Description;
    EXPECT_EQ(w.facts[0].kind, WarningFact::Kind::Iteration);
    const int loop = static_cast<int>(w.facts[0].value);
    ASSERT_TRUE(loop >= 1 && loop <= Simrel::kPassLoops) << w.warning.Description;
    ++named[static_cast<std::size_t>(loop)];
    EXPECT_EQ(w.facts[1].kind, WarningFact::Kind::Count);
    EXPECT_GE(w.facts[1].value, 1) << w.warning.Description;
    EXPECT_LE(w.facts[1].value, 12 * 24 + 1) << "stored hours only: " << w.warning.Description;
    EXPECT_EQ(w.facts[2].kind, WarningFact::Kind::When);
    const double when = w.facts[2].value;
    const bool storedHour = when == 0 || (when >= 100 && when < 1224 && std::fmod(when, 100) < 24);
    EXPECT_TRUE(storedHour) << when;
    EXPECT_GE(w.facts[3].value, 0) << w.warning.Description;
    ExpectNamesTheSystemItsHoursAndARemedy(w);
  }
  for (int loop = 1; loop <= Simrel::kPassLoops; ++loop) {
    const bool expected =
        std::find(c.named.begin(), c.named.end(), static_cast<Simrel::PassLoop>(loop)) != c.named.end();
    if (expected) {
      EXPECT_EQ(named[static_cast<std::size_t>(loop)], 1) << "iteration " << loop;
    }
    if (c.named.empty()) {
      EXPECT_EQ(named[static_cast<std::size_t>(loop)], 0) << "iteration " << loop;
    }
    EXPECT_LE(named[static_cast<std::size_t>(loop)], 1) << "iteration " << loop;
  }
}

INSTANTIATE_TEST_SUITE_P(DesignDay, PassLimits, testing::Range<std::size_t>(0, PassLimitCases().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           return PassLimitCases()[info.param].row;
                         });

// A single-zone system whose non-integrated economizer is at its switch at
// 1800 on November's design day: it opens while the zone calls for cooling
// and shuts when the colder air puts the zone into heating, pass after pass,
// until the passes run out; the hour holds its last pass. The warning names
// the air system, that hour and what the engineer can change, and what it
// names lets the hour settle: either integrated economizer, or cutoffs that
// keep the economizer shut at that hour's outdoor air.
class EconomizerAtItsSwitch : public FloorTest<int> {
 protected:
  const SweepRow& row =
      RowNamed("Type1_Terminal1NoCentralHeatWeight30Economizer3NoPreheatControl2FanOnTransferFunction");

  std::vector<DesignWarning> PassesRanOut(VTMSystemObj10::EconomizerControl_Types economizer, float upperCutoff) {
    PrepareRow(*floor, row);
    floor->EditAirSystem([&](VTMSystemObj10::CAirSystem& system) {
      system.GetEconomizer().SetEconomizerType(economizer);
      system.GetEconomizer().SetUpCutoff(upperCutoff);
    });
    OfficeFloor::Calculation run = floor->Calculate(row.method);
    ExpectNoErrors(run);
    EXPECT_TRUE(run.succeeded);
    return run.WarningsOf(WarnPassesRanOut);
  }
};

TEST_F(EconomizerAtItsSwitch, TheWarningNamesTheSystemTheHourAndTheChangeThatLetsItSettle) {
  using E = VTMSystemObj10::EconomizerControl_Types;
  constexpr float kTemplateUpperCutoff = 65;
  const std::vector<DesignWarning> warnings = PassesRanOut(E::NonIntegratedDryBulb, kTemplateUpperCutoff);
  ASSERT_EQ(warnings.size(), 1u);
  const DesignWarning& w = warnings[0];
  const std::string& text = w.warning.Description;
  ASSERT_EQ(w.facts.size(), 6u) << text;
  EXPECT_EQ(static_cast<Simrel::PassLoop>(w.facts[0].value), Simrel::PassLoop::AirHandler) << text;
  EXPECT_EQ(w.facts[1].value, 1) << text;
  EXPECT_EQ(w.facts[2].value, 1118) << text;
  EXPECT_EQ(w.facts[4].kind, WarningFact::Kind::Name);
  EXPECT_EQ(w.facts[4].text, "AHU-1 Office floor");
  EXPECT_EQ(w.facts[5].kind, WarningFact::Kind::Remedies);
  EXPECT_EQ(static_cast<int32_t>(w.facts[5].value), static_cast<int32_t>(PassRemedy::NonIntegratedEconomizer)) << text;
  ASSERT_EQ(w.rows.size(), 1u) << text;
  EXPECT_EQ(w.rows[0][0].value, 11);
  EXPECT_EQ(w.rows[0][1].value, 1 << 18);
  for (const char* part : {"The air system AHU-1 Office floor: ", "(November at 1800)", "holds its last pass",
                           "an integrated economizer, or cutoff temperatures"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in: " << text;

  for (const E integrated : {E::IntegratedDryBulb, E::IntegratedEnthalpy})
    EXPECT_TRUE(PassesRanOut(integrated, kTemplateUpperCutoff).empty()) << static_cast<int>(integrated);
  EXPECT_TRUE(PassesRanOut(E::NonIntegratedDryBulb, 40).empty()) << "an upper cutoff below the hour's outdoor air";
}

// Rows whose passes still run out in stored hours, each iteration with a
// setting of the air system that moves its air from pass to pass: the
// warning names that setting, and changing it as the warning says lets the
// hours settle. A row whose passes settle names none.
struct RanOutCase {
  std::string row;
  Simrel::PassLoop loop;
  PassRemedy remedy;
  std::function<void(VTMSystemObj10::CAirSystem&)> remedied;
};
const std::vector<RanOutCase>& RanOutCases() {
  using L = Simrel::PassLoop;
  using R = PassRemedy;
  const auto reclaimScheduledOff = [](VTMSystemObj10::CAirSystem& system) {
    system.GetVentReclaim().SetAllSchedules(VTMSystemObj10::VariantArray<bool>(1, std::vector<bool>(12, false)));
  };
  const auto fansOn = [](VTMSystemObj10::CAirSystem& system) {
    system.GetCoolSys().SetFanCycled(false);
    system.GetHeatSys().SetFanCycled(false);
  };
  const auto preheated = [](VTMSystemObj10::CAirSystem& system) {
    VTMSystemObj10::CCCoilData& coil = system.GetPreheatCoil();
    coil.SetUsed(true);
    coil.SetDownStream(false);
    coil.SetSource(VTMSystemObj10::HeatCoolSource_Types::ST_HOT_WATER);
    coil.SetSetpoint(static_cast<float>(kPreheatRemedySetpoint));
    coil.SetAllSchedules(VTMSystemObj10::VariantArray<bool>(1, std::vector<bool>(12, true)));
  };
  static const std::vector<RanOutCase> cases{
      // A three-deck unit's sensible and latent reclaim, its share of the
      // hour found again from each pass's humidity.
      {"Type4_Terminal2CentralHeatHeatedDecksCommonVentEconomizer3Reclaim2Eff70NoPreheatHumidify30DuctedReturnNo"
       "ReturnFanControl0FanOnAllOutdoorAirVentilation4TransferFunction",
       L::MultiDeck, R::HeatReclaim, reclaimScheduledOff},
      // A common ventilation unit with its reclaim, the air of heat pumps
      // whose fans cycle returning to it.
      {"Type14_Terminal11CentralHeatCycledWeight30CommonVentEconomizer3Reclaim1Eff70NoPreheatPrecoolDownstream"
       "Humidify30Dehumidify50NoReturnFanControl3FanCycledDuctLeakage5UnitFanOtherResetsReclaimPower2Transfer"
       "Function",
       L::CommonUnit, R::FanCycled, fansOn},
      // A single-zone unit whose fan cycles, without outdoor air, its
      // integrated economizer opening on January's mornings.
      {"Type1_Terminal1NoCentralHeatFan60CommonVentReclaim1Eff70NoPreheatControl1FanCycledNoOutdoorAirVentilation4"
       "TransferFunction",
       L::AirHandler, R::FanCycled, fansOn},
      // A VVT unit whose shares of the hour run out at the heating design
      // too: its outdoor air, colder than its zones, moves their call for
      // heat with the share of the hour it only ventilates. A wider
      // throttling range settled its design days but moved the heating
      // design's last pass more the wider it was (10.4 % at 2 °F, 26.8 % at
      // 8 °F); a preheat coil settles both.
      {"Type11_Terminal12CentralHeatHeatedDecksFan80Weight200CommonVentNoPreheatHumidify30DuctedReturnNoReturnFan"
       "Control4FanOnOutdoorAir50Ventilation1RadiantTimeSeries",
       L::VVTFractions, R::Preheat, preheated},
  };
  return cases;
}

class PassesRanOut : public FloorTest<std::size_t> {
 protected:
  std::vector<DesignWarning> Calculated(const SweepRow& row,
                                        const std::function<void(VTMSystemObj10::CAirSystem&)>& edit) {
    PrepareRow(*floor, row);
    if (edit) floor->EditAirSystem(edit);
    OfficeFloor::Calculation run = floor->Calculate(row.method);
    ExpectNoErrors(run);
    EXPECT_TRUE(run.succeeded);
    return run.WarningsOf(WarnPassesRanOut);
  }
};

TEST_P(PassesRanOut, TheWarningNamesWhatTheEngineerCanChangeAndTheChangeLetsThePassesSettle) {
  const RanOutCase& c = RanOutCases()[GetParam()];
  const SweepRow& row = RowNamed(c.row);
  for (const DesignWarning& w : Calculated(row, nullptr)) {
    ExpectNamesTheSystemItsHoursAndARemedy(w);
    if (static_cast<Simrel::PassLoop>(w.facts[0].value) != c.loop) continue;
    EXPECT_NE(static_cast<int32_t>(w.facts.back().value) & static_cast<int32_t>(c.remedy), 0) << w.warning.Description;
  }
  if (!c.remedied) return;
  for (const DesignWarning& w : Calculated(row, c.remedied))
    EXPECT_NE(static_cast<Simrel::PassLoop>(w.facts[0].value), c.loop) << w.warning.Description;
}

INSTANTIATE_TEST_SUITE_P(DesignDay, PassesRanOut, testing::Range<std::size_t>(0, RanOutCases().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) { return RanOutCases()[info.param].row; });

}  // namespace
}  // namespace VTMDesignLoadObj11::test
