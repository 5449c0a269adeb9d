// The space usage database: the zone form's queries find every usage in both
// unit systems under one identifier, with the ventilation table's people and
// area rates as the two outdoor-air requirements.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProjectSchema/TestDatabase.h"

namespace {

using zelkor::test::TestDatabase;
using Texts = std::vector<std::string>;

class SpaceUsageDatabase : public ::testing::Test {
 protected:
  TestDatabase db{std::filesystem::path(ZELKOR_PROG_DIR) / "QRD41VNT.MDB", TestDatabase::Access::ReadOnly};

  std::vector<Texts> Rows(const std::string& sql) const { return db.TextRows(sql); }
  // The form's query of a usage's requirements, by name.
  std::vector<double> Requirements(int unitsSystem, const std::string& usage) const {
    std::vector<double> values;
    for (const Texts& row : Rows("SELECT OAReq1,OAReq1Units,OAReq2,OAReq2Units FROM SPACEUSAGE WHERE  UnitsSystemID = " +
                                 std::to_string(unitsSystem) + " and   SpaceUsageID = (SELECT SpaceUsageId FROM"
                                 " SPACEUSAGE WHERE SpaceUsage = '" + usage + "' AND UnitsSystemID = 1)"))
      for (const std::string& value : row) values.push_back(std::stod(value));
    return values;
  }
};

TEST_F(SpaceUsageDatabase, BothUnitSystemsListTheSameUsagesUnderTheSameIdentifiers) {
  const auto english = Rows("SELECT SpaceUsageId,SpaceUsage FROM SPACEUSAGE WHERE  UnitsSystemID = 1 order by SpaceUsage");
  const auto metric = Rows("SELECT SpaceUsageId,SpaceUsage FROM SPACEUSAGE WHERE  UnitsSystemID = 2 order by SpaceUsage");
  EXPECT_EQ(english.size(), 109u);  // the categories of ventilation-62-1.csv
  EXPECT_EQ(english, metric);
}

// ASHRAE 62.1-2019 Table 6-1 rows of data/space-usage: Rp in CFM/person (unit
// 3), Ra in CFM/ft² (unit 2); metric rows in L/s per person (× 0.4719474432)
// and L/(s·m²) (× 5.08).
TEST_F(SpaceUsageDatabase, RequirementsAreThePeopleAndAreaRates) {
  struct Case {
    const char* usage;
    double rp, ra;
  };
  for (const Case& c : {Case{"Office Buildings: Office space", 5, 0.06}, Case{"Educational Facilities: Classrooms (age 9 plus)", 10, 0.12},
                        Case{"General: Corridors", 0, 0.06},  // no people rate in the standard
                        Case{"Outpatient Health Care Facilities: Class 1 imaging rooms", 5, 0.12}}) {
    SCOPED_TRACE(c.usage);
    const std::vector<double> english = Requirements(1, c.usage), metric = Requirements(2, c.usage);
    ASSERT_EQ(english.size(), 4u);
    ASSERT_EQ(metric.size(), 4u);
    EXPECT_EQ(english, (std::vector<double>{c.rp, 3, c.ra, 2}));
    EXPECT_NEAR(metric[0], c.rp * 0.4719474432, 1e-9);
    EXPECT_NEAR(metric[2], c.ra * 5.08, 1e-9);
    EXPECT_EQ((std::vector<double>{metric[1], metric[3]}), (std::vector<double>{3, 2}));
  }
}

}  // namespace
