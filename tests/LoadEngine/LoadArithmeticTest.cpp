// Safety allowances, totals, peaks and the space -> zone -> system sums, on
// records filled by hand.

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

#include "VTMDesignLoadObj11/loads/LoadSums.h"
#include "VTMDesignLoadObj11/loads/LoadTotals.h"
#include "support/ErrorOf.h"

namespace VTMDesignLoadObj11 {
namespace {

// Checks the load arithmetic on small hand-filled records, so that each expected figure can be
// worked out on paper. The first tests run the safety allowances and then the totals on a cooling
// array and a heating record, while the peak tests search totals written straight into the array.
// The fixture's tests add one space to a zone, and in one case that zone to a system, so a
// multiplier or diversity applied on the way shows in the sums. The month flags built here choose
// the months that the cooling allowances, totals and space peak work on.
MonthFlags Months(std::initializer_list<int> flagged) {
  MonthFlags flags;
  flags.Fill(false);
  for (int m : flagged) flags(m) = true;
  return flags;
}

TEST(SafetyAndTotals, AllowancesAreShareOfTheComponentsAndEnterTheTotals) {
  auto cool = std::make_unique<ComponentLoadsArray>();
  ComponentLoadsRec& hour = cool->at(7, 15);
  hour.SolarSens = 1000;
  hour.WallSens = 500;
  hour.PeopleSens = 250;
  hour.MiscSens = 250;
  hour.PeopleLat = 200;
  hour.InfilLat = 100;
  // Copied before any allowance is worked out, so January has the same components as July and
  // differs only in its flag.
  cool->at(1, 15) = hour;  // an unflagged month keeps what it holds
  ComponentLoadsRec heat;
  heat.WallSens = 3000;
  heat.InfilSens = 1000;
  heat.InfilLat = 400;
  heat.SolarSens = 999;  // not part of a heating load
  heat.PeopleSens = 999;
  heat.PeopleLat = 999;

  const MonthFlags flags = Months({7});
  // Allowances come before totals because CalcTotalLoad adds them in: heating sensible is 3000 +
  // 1000 = 4000, plus 10 % = 4400.
  CalcHtgSafety(0.1f, heat);
  CalgClgSafety(0.2f, 0.5f, *cool, flags);
  CalcTotalLoad(*cool, heat, flags);

  EXPECT_FLOAT_EQ(heat.SafeSens, 400);
  EXPECT_FLOAT_EQ(heat.SafeLat, 40);
  EXPECT_FLOAT_EQ(heat.TotSens, 4400);
  EXPECT_FLOAT_EQ(heat.TotLat, 440);
  const ComponentLoadsRec& july = cool->at(7, 15);
  // The components add up to 2000 sensible and 300 latent; the factors 0.2 and 0.5 apply to them
  // separately, giving 400 and 150.
  EXPECT_FLOAT_EQ(july.SafeSens, 400);
  EXPECT_FLOAT_EQ(july.SafeLat, 150);
  EXPECT_FLOAT_EQ(july.TotSens, 2400);
  EXPECT_FLOAT_EQ(july.TotLat, 450);
  EXPECT_EQ(cool->at(1, 15).TotSens, 0);
  EXPECT_EQ(cool->at(1, 15).SafeSens, 0);
}

TEST(SafetyAndTotals, ZeroFactorsLeaveTheSumsOfTheComponents) {
  auto cool = std::make_unique<ComponentLoadsArray>();
  cool->at(3, 4).WallSens = 10;
  cool->at(3, 4).ElecSens = 5;
  ComponentLoadsRec heat;
  heat.RoofSens = 7;
  const MonthFlags flags = Months({3});
  CalcHtgSafety(0, heat);
  CalgClgSafety(0, 0, *cool, flags);
  CalcTotalLoad(*cool, heat, flags);
  EXPECT_EQ(cool->at(3, 4).TotSens, 15);
  EXPECT_EQ(cool->at(3, 4).SafeSens, 0);
  EXPECT_EQ(heat.TotSens, 7);
}

// The allowance alone, about 0.2 × FLT_MAX, would fit in a float; it is the sum of the two
// components that does not.
TEST(SafetyAndTotals, ATotalBeyondSinglePrecisionIsAnOverflow) {
  ComponentLoadsRec heat;
  heat.WallSens = FLT_MAX;
  heat.RoofSens = FLT_MAX;
  EXPECT_EQ(zelkor::test::ErrorOf([&] { CalcHtgSafety(0.1f, heat); }), vb::err::Overflow);
}

// Earliest goes by month before hour: August at hour 16 wins over September at hour 10.
TEST(Peaks, TheLargestSensibleTotalOfTheFlaggedMonthsWithTheEarliestOnATie) {
  auto cool = std::make_unique<ComponentLoadsArray>();
  cool->at(6, 14).TotSens = 900;
  cool->at(8, 16).TotSens = 1200;
  cool->at(9, 10).TotSens = 1200;  // later month, same load
  cool->at(10, 15).TotSens = 5000;  // not flagged
  cool->at(8, 3).TotPeople = 12;
  // Occupancy is searched apart from the load, so the zone's 30 people come from February although
  // its peak load is in October.
  cool->at(2, 3).TotPeople = 30;

  const SpacePeak space = FindSpaceMax(*cool, Months({6, 8, 9}));
  EXPECT_EQ(space.PeakSens, 1200);
  EXPECT_EQ(space.PeakMonth, 8);
  EXPECT_EQ(space.PeakHour, 16);

  // A zone looks at every month, flagged or not, and at its largest occupancy.
  const ZonePeak zone = FindZoneMax(*cool, psychro::MinMaxHelper{});
  EXPECT_EQ(zone.PeakSens, 5000);
  EXPECT_EQ(zone.PeakMonth, 10);
  EXPECT_EQ(zone.PeakHour, 15);
  EXPECT_EQ(zone.MaxPeople, 30);
}

// The search starts from a load of 0, which -300 does not exceed. The untouched start differs:
// month 1 for a space, but 0, which is no calendar month, for a zone.
TEST(Peaks, NoPositiveLoadGivesTheStartingHour) {
  auto cool = std::make_unique<ComponentLoadsArray>();
  cool->at(7, 12).TotSens = -300;
  const SpacePeak space = FindSpaceMax(*cool, Months({7}));
  EXPECT_EQ(space.PeakSens, 0);
  EXPECT_EQ(space.PeakMonth, 1);
  EXPECT_EQ(space.PeakHour, 0);
  const ZonePeak zone = FindZoneMax(*cool, psychro::MinMaxHelper{});
  EXPECT_EQ(zone.PeakMonth, 0);
  EXPECT_EQ(zone.PeakHour, 0);
}

class Sums : public ::testing::Test {
 protected:
  Sums() {
    zone->Clear();
    space->SpaceDetails.WallArea = 100;
    ComponentLoadsRec& hour = space->SpaceCool.at(7, 15);
    hour.WallSens = 1000;
    hour.OverLiteSens = 400;
    hour.TotSens = 1400;
    hour.InfilCFM = 50;
    hour.CO2Generation = 0.5f;
    space->SpaceHeat.WallSens = 2000;
    space->SpaceHeat.TotSens = 2000;
    space->SpaceHeat.SolarSens = 77;  // never part of a heating sum
    space->SpaceHeat.PeopleSens = 77;
    // In order: lighting, roof and wall heat to the plenum.
    space->SpacePlenum.at(7, 15) = {300, 200, 100};
    space->SpaceUA = 25;
  }
  std::unique_ptr<SpaceAccumulators> space = std::make_unique<SpaceAccumulators>();
  std::unique_ptr<ZoneAccumulators> zone = std::make_unique<ZoneAccumulators>();
};

TEST_F(Sums, EachSpaceCountsAsManyTimesAsItsMultiplier) {
  // Set before the spaces are added, since AddSpaceToZone already uses it for the plenum lighting:
  // 300 × 2 × 0.8 = 480.
  zone->ZoneDiversity = 0.8f;
  // Floor area, building weight and multiplier; the area is multiplied too, so the zone gets 500 ×
  // 2 = 1000 ft².
  AddSpaceToZone(*space, {500, 70, 2}, *zone);
  AddSpaceToZone(*space, {300, 70, 0}, *zone);  // multiplier 0 adds nothing

  EXPECT_EQ(zone->ZoneDetails.WallArea, 200);
  EXPECT_EQ(zone->ZoneCool.at(7, 15).WallSens, 2000);
  EXPECT_EQ(zone->ZoneCool.at(7, 15).OverLiteSens, 800);  // diversity is applied at system level only
  EXPECT_EQ(zone->ZoneCool.at(7, 15).InfilCFM, 100);
  EXPECT_EQ(zone->ZoneHeat.WallSens, 4000);
  EXPECT_EQ(zone->ZoneHeat.TotSens, 4000);
  EXPECT_EQ(zone->ZoneHeat.SolarSens, 0);
  EXPECT_EQ(zone->ZoneHeat.PeopleSens, 0);
  // Only the lighting share of the plenum carries the zone's diversity.
  EXPECT_FLOAT_EQ(zone->ZonePlenum.at(7, 15).PlenumLiteSens, 480);
  EXPECT_EQ(zone->ZonePlenum.at(7, 15).PlenumRoofSens, 400);
  EXPECT_EQ(zone->ZonePlenum.at(7, 15).PlenumWallSens, 200);
  EXPECT_EQ(zone->ZoneFloorArea, 1000);
  EXPECT_EQ(zone->ZoneUA, 50);
  EXPECT_EQ(zone->ZoneCool.at(7, 15).Month, 0);
  EXPECT_EQ(zone->ZoneCool.at(7, 15).Hour, 0);
}

TEST_F(Sums, TheZoneWeightIsTheMeanByFloorAreaOfItsSpaces) {
  AddSpaceToZone(*space, {100, 30, 1}, *zone);
  EXPECT_EQ(zone->ZoneBldgWeight, 30);
  // (100 × 30 + 300 × 130) / 400 = 105, so the multiplier weights the mean as well.
  AddSpaceToZone(*space, {100, 130, 3}, *zone);  // 300 ft² at 130 against 100 ft² at 30
  EXPECT_FLOAT_EQ(zone->ZoneBldgWeight, 105);
}

TEST_F(Sums, TheSystemAddsZonesWithoutItsOwnCopyOfTheAirflowAndCarbonDioxide) {
  AddSpaceToZone(*space, {500, 70, 1}, *zone);
  LoadDetailsRec details;
  auto cool = std::make_unique<ComponentLoadsArray>();
  ComponentLoadsRec heat;
  auto loads = std::make_unique<SystemLoadsArray>();
  float floorArea = 0;
  // Refers to the locals above rather than copying them, so the sums are read back from those, and
  // they must outlive it.
  SystemAccumulators system{details, *cool, heat, *loads, floorArea};
  AddZoneToSystem(*zone, system);
  AddZoneToSystem(*zone, system);

  EXPECT_EQ(details.WallArea, 200);
  EXPECT_EQ(cool->at(7, 15).WallSens, 2000);
  EXPECT_EQ(cool->at(7, 15).TotSens, 2800);
  EXPECT_EQ(cool->at(7, 15).InfilCFM, 0);
  EXPECT_EQ(cool->at(7, 15).CO2Generation, 0);
  EXPECT_EQ(heat.WallSens, 4000);
  EXPECT_EQ(floorArea, 1000);
  // 300 from each of two additions: the diversity left by Clear() does not reduce the lighting
  // share here.
  EXPECT_EQ(loads->at(7, 15).PlenumLiteSens, 600);
  EXPECT_EQ(loads->at(7, 15).PlenumRoofSens, 400);
  EXPECT_EQ(loads->at(7, 15).PlenumWallSens, 200);
  EXPECT_EQ(loads->at(7, 15).ZoneSensCond, 0);
}

TEST_F(Sums, ASumBeyondSinglePrecisionIsAnOverflow) {
  // FLT_MAX itself still fits; the multiplier of 2 takes the sum out of range.
  space->SpaceCool.at(1, 0).WallSens = FLT_MAX;
  EXPECT_EQ(zelkor::test::ErrorOf([&] { AddSpaceToZone(*space, {1, 1, 2}, *zone); }), vb::err::Overflow);
}

}  // namespace
}  // namespace VTMDesignLoadObj11
