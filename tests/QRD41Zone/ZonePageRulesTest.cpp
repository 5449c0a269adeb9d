// The zone form's rules without the form: infiltration in its three forms,
// loads and occupancy carried between their units, what a floor type and a
// typed floor area or dimension write, and the space usage database as the
// form reads it.

#include <gtest/gtest.h>

#include <filesystem>

#include "QRD41/model/zone/ZonePageRules.h"
#include "VTMSpaceObj10/CSpace.h"
#include "dao/DBEngine.h"
#include "support/TempDir.h"
#include "vb/Error.h"

namespace {

using namespace QRD41;
using VTMSpaceObj10::AIM_DIMENSIONS;
using VTMSpaceObj10::AIM_DIRECT;
using VTMSpaceObj10::CFloorStruct;
using VTMSpaceObj10::CSpace;

// Air changes are the hourly airflow over the room volume: ACH = CFM × 60 / V.
TEST(Infiltration, EachFormGivesTheOtherTwo) {
  // At 10 ft the volume is 1000 × 10 = 10000 ft³, so 200 CFM gives 200 × 60 / 10000 = 1.2 ACH and
  // 200 / 1000 = 0.2 CFM per ft² of wall. Backwards, 0.5 ACH gives 0.5 × 10000 / 60 = 83.3333 CFM.
  // Where a divisor is zero the form that needs it is 0, and the value that was given is still
  // returned; an unknown form gives zeros throughout.
  struct Case {
    const char* what;
    float value;
    int16_t spec;
    float height, wallArea;
    InfiltrationForms expected;
  };
  // Floor area 1000 ft²; walls 400 + 600 ft².
  const Case cases[] = {
      {"200 CFM", 200, kInfiltrationAirflow, 10, 1000, {200, 0.2f, 1.2f}},
      {"0.5 ACH", 0.5f, kInfiltrationAirChanges, 10, 1000, {83.3333f, 0.0833333f, 0.5f}},
      {"0.1 CFM/ft²", 0.1f, kInfiltrationPerWallArea, 10, 1000, {100, 0.1f, 0.6f}},
      {"200 CFM under an 8 ft ceiling", 200, kInfiltrationAirflow, 8, 1000, {200, 0.2f, 1.5f}},
      {"no exterior wall", 200, kInfiltrationAirflow, 10, 0, {200, 0, 1.2f}},
      {"no volume", 0.5f, kInfiltrationAirChanges, 0, 1000, {0, 0, 0.5f}},
      {"an unknown form", 200, 7, 10, 1000, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const InfiltrationForms forms = CalculateCFMACH(c.value, c.spec, 1000, c.height, c.wallArea);
    // The airflow gets a wider tolerance than the other two, since it is the largest number and
    // its expected value is written to only four decimals.
    EXPECT_NEAR(forms.cfm, c.expected.cfm, 1e-3);
    EXPECT_NEAR(forms.cfmPerSqft, c.expected.cfmPerSqft, 1e-6);
    EXPECT_NEAR(forms.ach, c.expected.ach, 1e-6);
  }
}

// Any exposure other than 0 counts as used, whatever its direction, so the sum is 400 + 600 and
// leaves out the 250.
TEST(Infiltration, TheExteriorWallAreaIsThatOfTheUsedExposures) {
  CSpace space;
  space.GetWall(1)->SetExposure(1);
  space.GetWall(1)->SetGrossArea(400);
  space.GetWall(4)->SetExposure(9);
  space.GetWall(4)->SetGrossArea(600);
  space.GetWall(6)->SetExposure(0);  // not used: its area counts for nothing
  space.GetWall(6)->SetGrossArea(250);
  EXPECT_FLOAT_EQ(ExteriorWallArea(space), 1000);
}

// The second argument of ConvertLoad is the unit wanted, not the one the value is in. Both
// functions return an optional, which is empty when nothing can be converted.
TEST(InternalLoads, LoadsAndOccupancyAreCarriedBetweenTheirUnitsByTheFloorArea) {
  EXPECT_DOUBLE_EQ(*ConvertLoad(1000, kLoadPerArea, 500), 2.0);   // 1000 W over 500 ft²
  EXPECT_DOUBLE_EQ(*ConvertLoad(2.0, kLoadTotal, 500), 1000);
  // A load of zero is a real value and converts to zero; an occupancy of zero, below, does not
  // convert.
  EXPECT_DOUBLE_EQ(*ConvertLoad(0, kLoadPerArea, 500), 0);
  // Occupancy needs no unit argument because both directions are the same division: 500 / 10 = 50
  // ft² per person, and 500 / 50 = 10 people. That is also why a value of 0 has no result.
  EXPECT_DOUBLE_EQ(*ConvertOccupancy(10, 500), 50.0);              // 10 people in 500 ft²
  EXPECT_DOUBLE_EQ(*ConvertOccupancy(50, 500), 10.0);
  // Without a floor area (or, for people, a value) there is nothing to
  // carry over: never a division by zero.
  EXPECT_FALSE(ConvertLoad(1000, kLoadPerArea, 0));
  // This direction would only multiply, yet it is refused too, so that a missing floor area does
  // not turn a load into 0.
  EXPECT_FALSE(ConvertLoad(2.0, kLoadTotal, 0));
  EXPECT_FALSE(ConvertOccupancy(10, 0));
  EXPECT_FALSE(ConvertOccupancy(0, 500));
}

// The starting floor agrees with itself, 20 × 25 = 500 by dimensions, and its other fields are
// filled so that a test can see what a rule leaves alone. Each test gets a fresh one.
class FloorRules : public ::testing::Test {
 protected:
  FloorRules() {
    floor.SetFloorType(kFloorAboveUnconditioned);
    floor.SetArea(500);
    floor.SetLength(20);
    floor.SetWidth(25);
    floor.SetAreaSpec(AIM_DIMENSIONS);
    floor.SetOverallUValue(0.3f);
    floor.SetExposedPerimeter(90);
  }
  CFloorStruct floor;
};

// Choosing a type replaces the type, the area and the area mode only. The length and width stay at
// 20 and 25 although they no longer multiply to the area, which is now marked as entered directly.
TEST_F(FloorRules, ChoosingATypeTakesTheWholeSpaceFloorArea) {
  ChooseFloorType(floor, kSlabOnGrade, 1200);
  EXPECT_EQ(floor.FloorType(), kSlabOnGrade);
  EXPECT_FLOAT_EQ(floor.Area(), 1200);
  EXPECT_EQ(floor.AreaSpec(), AIM_DIRECT);
  EXPECT_FLOAT_EQ(floor.Length(), 20);
  EXPECT_FLOAT_EQ(floor.Width(), 25);
  EXPECT_FLOAT_EQ(floor.OverallUValue(), 0.3f);
  EXPECT_FLOAT_EQ(floor.ExposedPerimeter(), 90);
}

// The result tells whether the dimensions were cleared. An area of 0 is stored but leaves them,
// and the second call works on the floor as the first one left it.
TEST_F(FloorRules, ATypedAreaClearsTheDimensionsUnlessItIsZero) {
  EXPECT_FALSE(TypeFloorArea(floor, kSlabBelowGrade, 0));
  EXPECT_FLOAT_EQ(floor.Area(), 0);
  EXPECT_FLOAT_EQ(floor.Length(), 20);
  EXPECT_EQ(floor.AreaSpec(), AIM_DIMENSIONS);  // only the slab on grade records the form

  EXPECT_TRUE(TypeFloorArea(floor, kSlabOnGrade, 800));
  EXPECT_FLOAT_EQ(floor.Area(), 800);
  EXPECT_FLOAT_EQ(floor.Length(), 0);
  EXPECT_FLOAT_EQ(floor.Width(), 0);
  EXPECT_EQ(floor.AreaSpec(), AIM_DIRECT);
}

// The caller passes both dimensions as they stand on the form, and the function returns the
// product for the area.
TEST_F(FloorRules, ATypedDimensionGivesTheAreaAsLengthTimesWidth) {
  // Starting from the direct mode makes it visible that the slab below grade leaves the mode alone
  // and the slab on grade switches it to dimensions.
  floor.SetAreaSpec(AIM_DIRECT);
  EXPECT_FLOAT_EQ(TypeFloorDimension(floor, kSlabBelowGrade, FloorDimension::Length, 30, 40), 1200);
  EXPECT_FLOAT_EQ(floor.Length(), 30);
  // The area used the 40 passed in, 30 × 40 = 1200, while the stored width remains 25 until the
  // width itself is typed.
  EXPECT_FLOAT_EQ(floor.Width(), 25);  // only the typed dimension is stored
  EXPECT_FLOAT_EQ(floor.Area(), 1200);
  EXPECT_EQ(floor.AreaSpec(), AIM_DIRECT);

  // A zero dimension is stored and takes the area to 0; it does not keep the earlier 1200.
  EXPECT_FLOAT_EQ(TypeFloorDimension(floor, kSlabOnGrade, FloorDimension::Width, 30, 0), 0);
  EXPECT_FLOAT_EQ(floor.Width(), 0);
  EXPECT_FLOAT_EQ(floor.Area(), 0);
  EXPECT_EQ(floor.AreaSpec(), AIM_DIMENSIONS);
}

// Only the percentage unit is scaled, by 100 in each direction; values in other units pass through
// unchanged both ways.
TEST(OutdoorAir, APercentageOfSupplyAirIsStoredAsItsFraction) {
  EXPECT_DOUBLE_EQ(StoredRequirement(kRequirementPercentOfSupply, 15), 0.15);
  EXPECT_DOUBLE_EQ(ShownRequirement(kRequirementPercentOfSupply, 0.15), 15);
  EXPECT_DOUBLE_EQ(StoredRequirement(3, 20), 20);
  EXPECT_DOUBLE_EQ(ShownRequirement(2, 0.06), 0.06);
}

// This is the database in the program folder, so the counts and rates expected below depend on its
// contents.
const std::filesystem::path kSpaceUsageFile = std::filesystem::path(ZELKOR_PROG_DIR) / "QRD41VNT.MDB";

// ASHRAE 62.1-2019 Table 6-1, office space: Rp 5 cfm/person, Ra 0.06 cfm/ft².
TEST(SpaceUsage, AUsageGivesItsPeopleAndAreaRatesInTheUnitsTheSpaceStores) {
  const SpaceUsageDatabase database(kSpaceUsageFile);
  const SpaceUsageList list = database.Usages(SpaceUsageDatabase::kEnglishRows);
  EXPECT_TRUE(list.refused.empty());
  const std::vector<SpaceUsageEntry>& english = list.usages;
  ASSERT_EQ(english.size(), 109u);
  EXPECT_TRUE(std::is_sorted(english.begin(), english.end(),
                             [](const SpaceUsageEntry& a, const SpaceUsageEntry& b) { return a.name < b.name; }));
  // Rows are chosen by their units system: both systems list the same number of usages, and the
  // unknown system 0 gives an empty list rather than an error.
  EXPECT_EQ(database.Usages(SpaceUsageDatabase::kMetricRows).usages.size(), 109u);
  EXPECT_TRUE(database.Usages(0).usages.empty());

  const auto office = std::find_if(english.begin(), english.end(), [](const SpaceUsageEntry& usage) {
    return usage.name == "Office Buildings: Office space";
  });
  // This must stop the test when the usage is not found, because the end iterator is dereferenced
  // next for its id.
  ASSERT_NE(office, english.end());
  const auto requirements = database.Requirements(office->id);
  ASSERT_TRUE(requirements);
  EXPECT_EQ(requirements->first.units, 3);
  EXPECT_DOUBLE_EQ(requirements->first.value, 5);
  EXPECT_EQ(requirements->second.units, 2);
  EXPECT_DOUBLE_EQ(requirements->second.value, 0.06);
  // An id without a row gives an empty result, unlike a damaged row, which throws.
  EXPECT_FALSE(database.Requirements(100000));
}

// A space usage table of the test's own with one damaged row of each kind
// among good ones: the good rows are listed, each damaged one is left out and
// named, and its requirements are never taken.
TEST(SpaceUsage, DamagedRowsAreLeftOutAndNamedAndTheOthersListed) {
  zelkor::test::TempDir folder;
  {
    dao::Database db = dao::DBEngine::Instance().Workspaces(0).CreateDatabase(folder / "VNT.MDB");
    // The id, rate and unit columns are declared without a type so that the table can hold the
    // text 'x' and 'five' and the unit 2.5.
    db.Execute(
        "CREATE TABLE SPACEUSAGE (SpaceUsageId, SpaceUsage TEXT, UnitsSystemID INTEGER, OAReq1, OAReq1Units,"
        " OAReq2, OAReq2Units)");
    // Only usages 1 and 2 are good. Lobby has Null for its second requirement and unit, which is
    // allowed; each other row breaks one column.
    db.Execute(
        "INSERT INTO SPACEUSAGE VALUES (1, 'Office', 1, 5, 3, 0.06, 2), (2, 'Lobby', 1, 5, 3, NULL, NULL),"
        " (3, 'Unit five', 1, 5, 5, 0.06, 2), (4, 'Unit zero', 1, 5, 3, 0.06, 0), (5, NULL, 1, 5, 3, 0.06, 2),"
        " ('x', 'Text ID', 1, 5, 3, 0.06, 2), (7, 'Text rate', 1, 'five', 3, 0.06, 2),"
        " (8, 'Half unit', 1, 5, 2.5, 0.06, 2)");
    // The file is closed before the class under test opens it.
    db.Close();
  }
  const SpaceUsageDatabase database(folder / "VNT.MDB");
  const SpaceUsageList list = database.Usages(SpaceUsageDatabase::kEnglishRows);
  ASSERT_EQ(list.usages.size(), 2u);
  // The list is sorted by name, so Lobby comes before Office although its id is higher.
  EXPECT_EQ(list.usages[0].name, "Lobby");
  EXPECT_EQ(list.usages[1].name, "Office");
  const std::vector<std::string> named = {
      "SPACEUSAGE row of usage 3 (units system 1): OAReq1Units 5 is not a unit 1 to 4",
      "SPACEUSAGE row of usage 4 (units system 1): OAReq2Units 0 is not a unit 1 to 4",
      "SPACEUSAGE row of usage 5 (units system 1): SpaceUsage holds no value",
      "SPACEUSAGE row of usage x (units system 1): SpaceUsageId x is no number",
      "SPACEUSAGE row of usage 7 (units system 1): OAReq1 five is no number",
      "SPACEUSAGE row of usage 8 (units system 1): OAReq1Units 2.5 is not a unit 1 to 4"};
  // Equal sizes together with finding each distinct text mean that nothing else was refused; the
  // order of the messages is left open.
  ASSERT_EQ(list.refused.size(), named.size());
  for (const std::string& row : named)
    EXPECT_NE(std::find(list.refused.begin(), list.refused.end(), row), list.refused.end()) << row;

  // A Null unit reads as 0, whereas a 0 stored in the table, as in usage 4, is refused.
  EXPECT_EQ(database.Requirements(2)->second.units, 0);  // Null: no unit
  // Asking for a damaged row directly throws, with the same text that the listing gives for it.
  try {
    database.Requirements(3);
    FAIL() << "a unit code 5 was taken";
  } catch (const vb::Error& e) {
    EXPECT_STREQ(e.what(), named[0].c_str());
  }
}

TEST(SpaceUsage, AMissingDatabaseIsAnError) {
  // Constructing with a missing path must not throw; the error comes when the usages are read.
  const SpaceUsageDatabase database(std::filesystem::path(ZELKOR_PROG_DIR) / "missing" / "QRD41VNT.MDB");
  EXPECT_THROW(database.Usages(SpaceUsageDatabase::kEnglishRows), vb::Error);
}

}  // namespace
