#include "VTMDesignLoadObj11/kernels/RadiantTimeSeries.h"

#include <gtest/gtest.h>

#include <string>

#include "LoadKernels/HandbookRTS.h"
#include "VTMDesignLoadObj11/inputs/RTSCoeffsSelection.h"
#include "support/ErrorOf.h"

namespace VTMDesignLoadObj11 {
namespace {

using zelkor::test::HandbookRTS;
using zelkor::test::kNonSolarLightCarpet10;
using zelkor::test::kSolarLightCarpet10;
using zelkor::test::ErrorOf;

// An office-like day: small at night, a working-day plateau, a peak at 15:00.
HourlyProfile OfficeDay() {
  HourlyProfile gain;
  for (int h = 0; h < HoursPerDay; ++h) gain[h] = h >= 8 && h < 18 ? 1200.0f + 40.0f * static_cast<float>(h) : 150.0f;
  gain[15] = 2500;
  return gain;
}

TEST(RTSCoolingLoadCalcs, AConvectiveGainIsALoadInItsOwnHour) {
  const HourlyProfile gain = OfficeDay();
  HourlyProfile load;
  RTSCoolingLoadCalcs(gain, 0.0, NonSolarCoeffType, HandbookRTS(), load);
  EXPECT_EQ(load, gain);
}

// A gain in one hour only: the convective part stays in that hour, the
// radiant part is released over it and the 23 hours after, wrapping past
// midnight, by the factors of the series the kind names. Only "'Solar'"
// exactly names the solar series.
TEST(RTSCoolingLoadCalcs, ARadiantPulseIsReleasedByTheSeries) {
  struct Case {
    double radFraction;
    std::string coeffType;
    const double* series;
  };
  const Case cases[] = {
      {1.0, "'Solar'", kSolarLightCarpet10},
      {1.0, "'NonSolar'", kNonSolarLightCarpet10},
      {1.0, "'solar'", kNonSolarLightCarpet10},
      {0.63, "'NonSolar'", kNonSolarLightCarpet10},
  };
  const int pulseHour = 20;
  HourlyProfile gain;
  gain[pulseHour] = 1000;
  for (const Case& c : cases) {
    HourlyProfile load;
    RTSCoolingLoadCalcs(gain, c.radFraction, c.coeffType, HandbookRTS(), load);
    for (int j = 0; j < HoursPerDay; ++j) {
      const double convective = j == 0 ? 1000 * (1 - c.radFraction) : 0;
      EXPECT_NEAR(load[(pulseHour + j) % HoursPerDay], 1000 * c.radFraction * c.series[j] + convective, 1e-4)
          << c.coeffType << " " << c.radFraction << ", " << j << " hours after";
    }
  }
}

// Each series sums to 1, so what is absorbed is released within the day:
// the day's loads add up to the day's gains, and a steady gain is a steady load.
TEST(RTSCoolingLoadCalcs, TheDayGivesBackWhatItTakesIn) {
  HourlyProfile steady;
  steady.Fill(800);
  for (const HourlyProfile& gain : {OfficeDay(), steady}) {
    for (const std::string_view kind : {SolarCoeffType, NonSolarCoeffType}) {
      HourlyProfile load;
      RTSCoolingLoadCalcs(gain, 0.63, kind, HandbookRTS(), load);
      double gains = 0, loads = 0;
      for (int h = 0; h < HoursPerDay; ++h) {
        gains += gain[h];
        loads += load[h];
      }
      EXPECT_NEAR(loads, gains, 1e-6 * gains) << kind;
    }
  }
  HourlyProfile load;
  RTSCoolingLoadCalcs(steady, 1.0, NonSolarCoeffType, HandbookRTS(), load);
  for (float l : load) EXPECT_NEAR(l, 800, 1e-3);
}

// --- Selection of the series ---------------------------------------------------

// The class tables of the database and one series for every class, each
// marked in its first factor: 1000 for solar, then 100 × weight class +
// 10 × glass class + carpet. Rows are stored latest hour first, so the
// series only come out right when they are ordered by hour.
RTSTable MarkedTable() {
  std::vector<RTSValueRow> rows;
  const auto addSeries = [&rows](const char* coeffType, const char* zoneType, int32_t bldgWt, bool carpeted,
                                 std::optional<int32_t> pctGlass) {
    const double mark = (std::string(coeffType) == "Solar" ? 1000 : 0) + 100 * bldgWt + 10 * pctGlass.value_or(0) +
                        (carpeted ? 1 : 0);
    for (int hour = 23; hour >= 0; --hour)
      rows.push_back({coeffType, zoneType, bldgWt, carpeted, pctGlass, hour, hour == 0 ? mark : hour / 100.0});
  };
  for (int32_t bldgWt = 1; bldgWt <= 3; ++bldgWt) {
    for (bool carpeted : {false, true}) {
      addSeries("NonSolar", "Interior", bldgWt, carpeted, std::nullopt);
      for (int32_t pctGlass = 2; pctGlass <= 4; ++pctGlass) {
        addSeries("Solar", "Exterior", bldgWt, carpeted, pctGlass);
        addSeries("NonSolar", "Exterior", bldgWt, carpeted, pctGlass);
      }
    }
  }
  return RTSTable({{1, 30}, {2, 70}, {3, 130}}, {{1, 0}, {2, 10}, {3, 50}, {4, 90}}, std::move(rows));
}

const std::vector<BldgWtRow> kBldgWts{{1, 30}, {2, 70}, {3, 130}};
const std::vector<PctGlassRow> kPctGlass{{1, 0}, {2, 10}, {3, 50}, {4, 90}};

// A class is taken while the value lies strictly above the midpoint between
// it and the class before (the first against 0).
TEST(RTSSelection, BuildingWeightClass) {
  const std::pair<float, int32_t> cases[] = {
      {0, 1}, {10, 1}, {15, 1}, {15.5f, 1}, {49.9f, 1}, {50, 1}, {50.1f, 2}, {100, 2}, {100.1f, 3}, {400, 3},
  };
  for (const auto& [weight, id] : cases) EXPECT_EQ(SelectBldgWtID(kBldgWts, weight), id) << "weight " << weight;
}

// The first glass row (0 %) is a sentinel: no fraction selects it.
TEST(RTSSelection, GlassClass) {
  const std::pair<float, int32_t> cases[] = {
      {0, 2}, {0.1f, 2}, {0.29f, 2}, {0.31f, 3}, {0.5f, 3}, {0.69f, 3}, {0.71f, 4}, {1.4f, 4},
  };
  for (const auto& [fraction, id] : cases) EXPECT_EQ(SelectPctGlassID(kPctGlass, fraction), id) << "glass " << fraction;

  EXPECT_EQ(ErrorOf([] { (void)SelectPctGlassID(std::vector<PctGlassRow>{{1, 0}}, 0.2f); }), 3021)
      << "a table of only the sentinel has no row to choose";
}

TEST(RTSSelection, GlassFractionCountsAgainstWallAreaOnly) {
  EXPECT_FLOAT_EQ(RTSGlassFraction(60, 400), 0.15f);
  EXPECT_EQ(RTSGlassFraction(24, 0), 0.0f) << "skylights in a space with no wall";
}

TEST(ReadRTSCoeffs, AnExteriorSpaceGetsBothSeriesOfItsClasses) {
  RTSTable table = MarkedTable();
  RTSCoeffsRec rts;
  ReadRTSCoeffs(table, {.Exterior = true, .Carpeted = true, .BuildingWeight = 70, .GlassFraction = 0.4f}, rts);
  EXPECT_EQ(rts.Solar(0), 1231);
  EXPECT_EQ(rts.NonSolar(0), 231);
  for (int j = 1; j < 24; ++j) EXPECT_DOUBLE_EQ(rts.NonSolar(j), j / 100.0) << "factor " << j;

  ReadRTSCoeffs(table, {.Exterior = true, .Carpeted = false, .BuildingWeight = 5, .GlassFraction = 0}, rts);
  EXPECT_EQ(rts.Solar(0), 1120);
  EXPECT_EQ(rts.NonSolar(0), 120);
}

TEST(ReadRTSCoeffs, AnInteriorSpaceKeepsTheSolarSeriesOfTheSpaceBefore) {
  RTSTable table = MarkedTable();
  RTSCoeffsRec rts;
  ReadRTSCoeffs(table, {.Exterior = true, .Carpeted = true, .BuildingWeight = 200, .GlassFraction = 0.9f}, rts);
  ReadRTSCoeffs(table, {.Exterior = false, .Carpeted = false, .BuildingWeight = 70, .GlassFraction = 0}, rts);
  EXPECT_EQ(rts.Solar(0), 1341);
  EXPECT_EQ(rts.NonSolar(0), 200);
}

// 24 factors fill a series; fewer leave the rest as they were; a 25th row
// raises Subscript out of range after the first 24 are stored; none at all
// is the engine's "No current record."
TEST(ReadRTSCoeffs, SeriesOfTheWrongLength) {
  const auto series = [](int32_t bldgWt, int hours) {
    std::vector<RTSValueRow> rows;
    for (int hour = 0; hour < hours; ++hour) rows.push_back({"NonSolar", "Interior", bldgWt, false, {}, hour, 0.5});
    return rows;
  };
  std::vector<RTSValueRow> rows = series(1, 23);
  for (const RTSValueRow& row : series(2, 25)) rows.push_back(row);
  RTSTable table({{1, 30}, {2, 70}, {3, 130}}, {{1, 0}, {2, 10}}, std::move(rows));
  const RTSSpaceClass light{.Exterior = false, .Carpeted = false, .BuildingWeight = 30, .GlassFraction = 0};
  const RTSSpaceClass medium{.Exterior = false, .Carpeted = false, .BuildingWeight = 70, .GlassFraction = 0};
  const RTSSpaceClass heavy{.Exterior = false, .Carpeted = false, .BuildingWeight = 130, .GlassFraction = 0};

  RTSCoeffsRec rts;
  rts.NonSolar.Fill(7);
  ReadRTSCoeffs(table, light, rts);
  EXPECT_EQ(rts.NonSolar(22), 0.5);
  EXPECT_EQ(rts.NonSolar(23), 7);

  rts.NonSolar.Fill(7);
  EXPECT_EQ(ErrorOf([&] { ReadRTSCoeffs(table, medium, rts); }), vb::err::SubscriptOutOfRange);
  EXPECT_EQ(rts.NonSolar(23), 0.5);

  EXPECT_EQ(ErrorOf([&] { ReadRTSCoeffs(table, heavy, rts); }), 3021);
}

}  // namespace
}  // namespace VTMDesignLoadObj11
