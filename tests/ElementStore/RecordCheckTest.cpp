// The check of a record's values, raising the first value refused for the
// calculation, or listing them for the form that has them corrected.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "ElementStore/RangeText.h"
#include "ElementStore/RecordCheck.h"
#include "units/UnitTable.h"

namespace {

using ElementStore::Mending;
using ElementStore::RecordCheck;
using ElementStore::Refusals;
using ElementStore::ValueRange;

constexpr ValueRange kFraction{0, 1, units::kNoUnit};
const std::filesystem::path kWalls = "QRD41WAL.DAT";

// Two values out of range, a third within, then an exposure code no wall
// has: what follows the code may depend on it, so it ends the list.
void RequireAll(const RecordCheck& check, bool& pastTheCode) {
  check.Require(1.5, kFraction, "absorptivity");
  check.RequireSingle(std::nanf(""), kFraction, [] { return std::string("layer 2 density"); });
  check.Require(0.5, kFraction, "emissivity");
  check.Refuse("exposure", "255", "which no wall has");
  pastTheCode = true;
}

TEST(RecordCheck, ListingListsEveryValueRefusedUntilARefusalEndsTheList) {
  Refusals refused;
  const RecordCheck check("Wall", "Brick", 3, kWalls, Mending::InItsForm, &refused);
  bool pastTheCode = false;
  check.Run([&] { RequireAll(check, pastTheCode); });
  EXPECT_FALSE(pastTheCode);
  ASSERT_EQ(refused.size(), 3u);
  EXPECT_EQ(ElementStore::RefusalText(refused[0]), "its absorptivity is 1.5, outside 0 to 1");
  EXPECT_EQ(refused[1].field, "layer 2 density");
  EXPECT_TRUE(std::isnan(refused[1].value));
  EXPECT_EQ(ElementStore::RefusalText(refused[2]), "its exposure is 255, which no wall has");
  for (const auto& refusal : refused) EXPECT_EQ(refusal.item, "the wall \"Brick\"");
}

TEST(RecordCheck, ARefusedCountEndsTheListItSizes) {
  Refusals refused;
  const RecordCheck check("Air system", "AHU", 1, kWalls, Mending::InItsForm, &refused);
  bool pastTheCount = false;
  check.Run([&] {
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
    const RecordCheck check("Wall", "Brick", 3, kWalls, c.mending);
    bool pastTheCode = false;
    try {
      check.Run([&] { RequireAll(check, pastTheCode); });
      ADD_FAILURE() << "nothing raised";
    } catch (const ElementStore::RecordRefused& e) {
      EXPECT_EQ(e.Number(), ElementStore::DamagedRecordError);
      EXPECT_EQ(std::string(e.what()),
                std::string("The data of the wall \"Brick\" (record 3 of QRD41WAL.DAT) is damaged: ") + c.said);
      EXPECT_EQ(e.Refused().field, "absorptivity");
    }
    EXPECT_FALSE(pastTheCode);
  }
}

TEST(RecordCheck, ARefusalByRuleCarriesItsFieldAndSaysWhy) {
  const RecordCheck check("Air system", "AHU", 1, kWalls, Mending::InItsForm);
  try {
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

}  // namespace
