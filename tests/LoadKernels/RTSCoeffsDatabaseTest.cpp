// The radiant time series database the build lays out in the program folder:
// its tables and columns as the load engine queries them, the class tables,
// and series that are whole and match the handbook.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LoadKernels/HandbookRTS.h"
#include "ProjectSchema/TestDatabase.h"
#include "VTMDesignLoadObj11/inputs/RTSCoeffsSelection.h"
#include "VTMDesignLoadObj11/inputs/RTSDatabase.h"

namespace VTMDesignLoadObj11 {
namespace {

using zelkor::test::TestDatabase;
using Names = std::vector<std::string>;

class RTSCoeffsDatabase : public ::testing::Test {
 protected:
  TestDatabase db{std::filesystem::path(ZELKOR_PROG_DIR) / "RTSCoeffs10.mdb", TestDatabase::Access::ReadOnly};

  // Every row of a query, each column as text ("NULL" for Null).
  std::vector<Names> Rows(const std::string& sql) const { return db.TextRows(sql); }

  Names Column(const std::string& sql) const {
    Names values;
    for (const Names& row : Rows(sql)) values.push_back(row.at(0));
    return values;
  }

  // The whole database as the selection's row source.
  RTSTable Table() const {
    std::vector<BldgWtRow> bldgWts;
    for (const Names& r : Rows("SELECT ID, BldgWt FROM BldgWts")) bldgWts.push_back({std::stoi(r[0]), std::stod(r[1])});
    std::vector<PctGlassRow> pctGlass;
    for (const Names& r : Rows("SELECT ID, PctGlass FROM PctGlass"))
      pctGlass.push_back({std::stoi(r[0]), std::stod(r[1])});
    std::vector<RTSValueRow> values;
    for (const Names& r : Rows("SELECT CoeffType, ZoneType, BldgWtID, Carpeted, PctGlassID, Hour, RTSCoefficient"
                               " FROM RTSValues")) {
      values.push_back({r[0], r[1], std::stoi(r[2]), r[3] == "1",
                        r[4] == "NULL" ? std::nullopt : std::optional<int32_t>(std::stoi(r[4])), std::stoi(r[5]),
                        std::stod(r[6])});
    }
    return RTSTable(std::move(bldgWts), std::move(pctGlass), std::move(values));
  }
};

TEST_F(RTSCoeffsDatabase, HasTheTablesAndColumnsTheEngineQueries) {
  EXPECT_EQ(db.Columns("BldgWts"), (Names{"ID", "BldgWt"}));
  EXPECT_EQ(db.Columns("PctGlass"), (Names{"ID", "PctGlass"}));
  EXPECT_EQ(db.Columns("RTSValues"),
            (Names{"CoeffType", "ZoneType", "BldgWtID", "Carpeted", "PctGlassID", "Hour", "RTSCoefficient"}));
}

TEST_F(RTSCoeffsDatabase, ClassTablesRunFromLightToHeavyAndFromLeastGlassToMost) {
  EXPECT_EQ(Rows("SELECT ID, CAST(BldgWt AS INTEGER) FROM BldgWts"),
            (std::vector<Names>{{"1", "30"}, {"2", "70"}, {"3", "130"}}));
  EXPECT_EQ(Rows("SELECT ID, CAST(PctGlass AS INTEGER) FROM PctGlass"),
            (std::vector<Names>{{"1", "0"}, {"2", "10"}, {"3", "50"}, {"4", "90"}}));
}

// Every class has its series, each of 24 hours summing to 1: exterior zones
// a solar and a non-solar series for each weight, carpet and glass class,
// interior zones a non-solar one for each weight and carpet.
TEST_F(RTSCoeffsDatabase, EverySeriesIsWhole) {
  const auto series = Rows(
      "SELECT CoeffType, ZoneType, COUNT(*), MIN(Hours), MAX(Hours), MIN(Total), MAX(Total) FROM"
      " (SELECT CoeffType, ZoneType, COUNT(DISTINCT Hour) AS Hours, SUM(RTSCoefficient) AS Total FROM RTSValues"
      "  GROUP BY CoeffType, ZoneType, BldgWtID, Carpeted, PctGlassID)"
      " GROUP BY CoeffType, ZoneType ORDER BY CoeffType, ZoneType");
  ASSERT_EQ(series.size(), 3u);
  const Names expectedKinds[] = {
      {"NonSolar", "Exterior", "18"}, {"NonSolar", "Interior", "6"}, {"Solar", "Exterior", "18"}};
  for (std::size_t i = 0; i < series.size(); ++i) {
    const Names& s = series[i];
    EXPECT_EQ(Names(s.begin(), s.begin() + 3), expectedKinds[i]);
    EXPECT_EQ(s[3], "24");
    EXPECT_EQ(s[4], "24");
    EXPECT_NEAR(std::stod(s[5]), 1.0, 1e-9) << s[0] << " " << s[1];
    EXPECT_NEAR(std::stod(s[6]), 1.0, 1e-9) << s[0] << " " << s[1];
  }
}

// The query the engine runs, with its Jet spelling of the Boolean.
TEST_F(RTSCoeffsDatabase, AnswersTheEnginesQueryWithTheHandbookSeries) {
  const Names nonSolar = Column(
      "SELECT RTSCoefficient FROM RTSValues WHERE CoeffType = 'NonSolar' AND ZoneType = 'Exterior'"
      " AND BldgWtID = 1 AND Carpeted = True AND PctGlassID = 2 ORDER BY Hour ASC");
  ASSERT_EQ(nonSolar.size(), 24u);
  for (int j = 0; j < 24; ++j) EXPECT_DOUBLE_EQ(std::stod(nonSolar[j]), zelkor::test::kNonSolarLightCarpet10[j]);
}

// The selection over the database's own rows, as this test reads them and as
// the engine does: a light carpeted office with 5 % glass gets the handbook's
// light, carpeted, 10 % glass series.
TEST_F(RTSCoeffsDatabase, DrivesTheSelection) {
  RTSTable ownRead = Table();
  const std::unique_ptr<RTSTable> engineRead =
      ReadRTSDatabase(std::filesystem::path(ZELKOR_PROG_DIR) / "RTSCoeffs10.mdb");
  for (RTSTable* table : {&ownRead, engineRead.get()}) {
    RTSCoeffsRec rts;
    ReadRTSCoeffs(*table, {.Exterior = true, .Carpeted = true, .BuildingWeight = 25, .GlassFraction = 0.05f}, rts);
    EXPECT_EQ(rts.Solar, zelkor::test::HandbookRTS().Solar);
    EXPECT_EQ(rts.NonSolar, zelkor::test::HandbookRTS().NonSolar);
  }
}

}  // namespace
}  // namespace VTMDesignLoadObj11
