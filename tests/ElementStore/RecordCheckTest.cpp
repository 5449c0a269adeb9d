// The check of a record's values, raising the first value refused for the
// calculation, or listing them for the form that has them corrected.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "ElementStore/RangeText.h"
#include "ElementStore/RecordCheck.h"
#include "units/UnitConverter.h"
#include "units/UnitTable.h"

namespace {

using ElementStore::Mending;
using ElementStore::RecordCheck;
using ElementStore::Refusals;
using ElementStore::ValueRange;

// Drives RecordCheck through its two outcomes and then tests how a refusal is worded. RequireAll
// holds a run of checks that the listing and raising tests share, so both see the same values in
// the same order. Given a Refusals list, Run collects what the checks refuse and returns normally.
// Without one, the first refusal leaves Run as a RecordRefused carrying the field and the full
// message. The last test builds Refusal values by hand and compares RefusalText in both unit
// systems.
constexpr ValueRange kFraction{0, 1, units::kNoUnit};
const std::filesystem::path kWalls = "QRD41WAL.DAT";

// Two values out of range, a third within, then an exposure code no wall
// has: what follows the code may depend on it, so it ends the list.
void RequireAll(const RecordCheck& check, bool& pastTheCode) {
  check.Require(1.5, kFraction, "absorptivity");
  // NaN compares false with both limits, so a test for "below the minimum or above the maximum"
  // would let it through; it has to count as refused.
  check.RequireSingle(std::nanf(""), kFraction, [] { return std::string("layer 2 density"); });
  check.Require(0.5, kFraction, "emissivity");
  check.Refuse("exposure", "255", "which no wall has");
  // Reached only if Refuse returns, which it must not do in either mode.
  pastTheCode = true;
}

TEST(RecordCheck, ListingListsEveryValueRefusedUntilARefusalEndsTheList) {
  Refusals refused;
  // The list passed last is what selects listing. It is declared before the check because the
  // check fills it through this pointer.
  const RecordCheck check("Wall", "Brick", 3, kWalls, Mending::InItsForm, &refused);
  bool pastTheCode = false;
  check.Run([&] { RequireAll(check, pastTheCode); });
  EXPECT_FALSE(pastTheCode);
  // 1.5, NaN and 255 are refused while 0.5 passes, which makes three. The assertion stops the test
  // here because the lines below index the list.
  ASSERT_EQ(refused.size(), 3u);
  EXPECT_EQ(ElementStore::RefusalText(refused[0]), "its absorptivity is 1.5, outside 0 to 1");
  EXPECT_EQ(refused[1].field, "layer 2 density");
  // NaN is unequal even to itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(refused[1].value));
  EXPECT_EQ(ElementStore::RefusalText(refused[2]), "its exposure is 255, which no wall has");
  for (const auto& refusal : refused) EXPECT_EQ(refusal.item, "the wall \"Brick\"");
}

TEST(RecordCheck, ARefusedCountEndsTheListItSizes) {
  Refusals refused;
  const RecordCheck check("Air system", "AHU", 1, kWalls, Mending::InItsForm, &refused);
  bool pastTheCount = false;
  check.Run([&] {
    // -1 lies below the minimum of 1. Unlike a value refused by Require, a refused count stops the
    // body at once even while listing.
    check.RequireCount(-1, {1, 32767, units::kNoUnit}, "zone count");
    pastTheCount = true;
  });
  EXPECT_FALSE(pastTheCount);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].field, "zone count");
}

TEST(RecordCheck, RaisingRefusesTheFirstValueAndSaysHowTheRecordIsMended) {
  const struct {
    Mending mending;
    const char* said;
  } cases[] = {
      {Mending::InItsForm, "its absorptivity is 1.5, outside 0 to 1. Open the wall \"Brick\" and correct its "
                           "absorptivity."},
      {Mending::FromACopy, "its absorptivity is 1.5, outside 0 to 1. Restore the project from a copy, or enter the "
                           "element again."},
  };
  for (const auto& c : cases) {
    // With no list given, the check raises; the mending changes nothing but the advice that closes
    // the message.
    const RecordCheck check("Wall", "Brick", 3, kWalls, c.mending);
    bool pastTheCode = false;
    try {
      check.Run([&] { RequireAll(check, pastTheCode); });
      ADD_FAILURE() << "nothing raised";
    } catch (const ElementStore::RecordRefused& e) {
      EXPECT_EQ(e.Number(), ElementStore::DamagedRecordError);
      EXPECT_EQ(std::string(e.what()),
                std::string("The data of the wall \"Brick\" (record 3 of QRD41WAL.DAT) is damaged: ") + c.said);
      // Absorptivity is the first check in RequireAll, so the NaN and the exposure code are never
      // reached.
      EXPECT_EQ(e.Refused().field, "absorptivity");
    }
    EXPECT_FALSE(pastTheCode);
  }
}

TEST(RecordCheck, ARefusalByRuleCarriesItsFieldAndSaysWhy) {
  const RecordCheck check("Air system", "AHU", 1, kWalls, Mending::InItsForm);
  try {
    // Called outside Run, the refusal reaches the caller directly. The value text is printed as
    // given, so the quotes around VVT are part of the argument.
    check.Refuse("zone 2 terminal", "\"VVT\"", "which the system type does not have");
    ADD_FAILURE() << "nothing raised";
  } catch (const ElementStore::RecordRefused& e) {
    EXPECT_EQ(e.Refused().field, "zone 2 terminal");
    EXPECT_EQ(std::string(e.what()),
              "The data of the air system \"AHU\" (record 1 of QRD41WAL.DAT) is damaged: its zone 2 terminal is "
              "\"VVT\", which the system type does not have. Open the air system \"AHU\" and correct its zone 2 "
              "terminal.");
  }
}

// A refusal prints its limits with the decimals the field showing the value
// prints (a limit converted from inch-pound rounded as the field rounds it),
// and more only where fewer would print the value on or within them.
TEST(RecordCheck, ARefusalPrintsItsLimitsWithTheFieldsDecimals) {
  struct Case {
    const char* name;
    double value;  // inch-pound, as stored
    ValueRange range;
    const char* english;
    const char* metric;
  };
  // In the second case 150.001 °F is 65.5561 °C and the limit is 65.5556 °C. One decimal gives a
  // limit of 65.6 and two give 65.56, both above the value; three give 65.556, which it exceeds.
  // The lower limit takes the same decimals, hence -17.778.
  const Case cases[] = {
      {"a converted temperature",
       150,
       {0, 140, units::kTemperature},
       "150 °F, outside 0 to 140 °F",
       "65.6 °C, outside -17.8 to 60 °C"},
      {"a temperature just past a converted limit",
       150.001,
       {0, 150, units::kTemperature},
       "150.001 °F, outside 0 to 150 °F",
       "65.6 °C, outside -17.778 to 65.556 °C"},
      {"a limit just below a whole one",
       80,
       {35, 74.99999, units::kTemperature},
       "80 °F, outside 35 to 75 °F",
       "26.7 °C, outside 1.7 to 23.9 °C"},
      {"a value that the rounded limit would take in",
       74.999995,
       {35, 74.99999, units::kTemperature},
       "75 °F, outside 35 to 74.99999 °F",
       "23.9 °C, outside 1.66667 to 23.88888 °C"},
      {"a worked-out limit",
       69.8,
       {69.83366, 139.55, units::kTemperature},
       "69.8 °F, outside 69.83 to 139.55 °F",
       "21 °C, outside 21.02 to 59.75 °C"},
      {"an area",
       0.5,
       {1, 9000000, units::kArea},
       "0.5 ft², outside 1 to 9000000 ft²",
       "0.0465 m², outside 0.09 to 836127.36 m²"},
      {"a length",
       0.5,
       {0.6, 1000, units::kLength},
       "0.5 ft, outside 0.6 to 1000 ft",
       "0.152 m, outside 0.18 to 304.8 m"},
      {"a density",
       700,
       {0, 600, units::kDensity},
       "700 lb/ft³, outside 0 to 600 lb/ft³",
       "11213 kg/m³, outside 0 to 9611 kg/m³"},
      {"a U-value",
       6,
       {0.01, 5, units::kUValue},
       "6 BTU/hr-ft²-F, outside 0.01 to 5 BTU/hr-ft²-F",
       "34.1 W/m²-K, outside 0.057 to 28.391 W/m²-K"},
      {"a fraction just past its limit", 1.0004, kFraction, "1.0004, outside 0 to 1", "1.0004, outside 0 to 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The item stays empty because the expected texts start at "its field is" and do not include
    // it.
    const ElementStore::Refusal refusal{"", "field", c.value, c.range};
    EXPECT_EQ(ElementStore::RefusalText(refusal, units::kEnglish), std::string("its field is ") + c.english);
    // Value and limits stay in inch-pound in the refusal; conversion happens as the text is made,
    // so one refusal serves both systems.
    EXPECT_EQ(ElementStore::RefusalText(refusal, units::kMetric), std::string("its field is ") + c.metric);
  }
}

}  // namespace
