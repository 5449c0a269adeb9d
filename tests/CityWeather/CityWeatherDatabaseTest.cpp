// The city weather database: cities whose values are those of the ASHRAE
// tables converted to the program's units, design months from the monthly
// table where it has them, and a generator that refuses a bad row.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CityWeather.h"
#include "ProjectSchema/TestDatabase.h"
#include "support/TempDir.h"
#include "support/TextFile.h"

namespace {

namespace fs = std::filesystem;
using zelkor::test::TempDir;
using zelkor::test::TestDatabase;
using zelkor::test::WriteText;
using Texts = std::vector<std::string>;

const fs::path kProgramFolder = ZELKOR_PROG_DIR;

class CityWeatherDatabase : public ::testing::Test {
 protected:
  TestDatabase db{kProgramFolder / "QRD41WTH.MDB", TestDatabase::Access::ReadOnly};

  Texts Row(const std::string& sql) const {
    const std::vector<Texts> rows = db.TextRows(sql);
    if (rows.size() != 1) return {"<" + std::to_string(rows.size()) + " rows>"};
    return rows[0];
  }
  Texts City(const std::string& wmo) const {
    return Row("SELECT r.Name, l.Name, c.Name, Latitude, Longitude, Elevation, Summer_Design_DB, Summer_Coinc_WB,"
               " Summer_Daily_Range, Winter_Design_DB, Winter_Coinc_WB, Atmospheric_Clearness, Time_Zone_Meridian,"
               " Avg_Ground_Reflectivity, Soil_Conductivity, d.Description"
               " FROM CITIES c JOIN Locations l ON l.ID = c.Location_ID JOIN Regions r ON r.ID = l.Region_ID"
               " JOIN City_params p ON p.City_ID = c.ID JOIN Data_Sources d ON d.ID = p.Source_ID"
               " WHERE c.WMO = '" + wmo + "'");
  }
  Texts Month(const std::string& wmo, int month) const {
    return Row("SELECT MaxCoolingDB, MinCoolingDB, MaxCoolingWB, MinCoolingWB FROM Design_profiles"
               " WHERE City_ID = (SELECT ID FROM CITIES WHERE WMO = '" + wmo + "') AND Month = " +
               std::to_string(month));
  }
};

// Rows of ashrae-2013-yearly.csv converted by hand: °F = °C × 1.8 + 32,
// range × 1.8, m × 3.28084, meridian = -15 × hours from UTC (west positive).
TEST_F(CityWeatherDatabase, CitiesCarryTheAnnualTableInFahrenheitAndFeet) {
  // 725300: 41.99, -87.91, 205 m, UTC-6, DB996 -18.6, DBR 10.2, DB004 33, WB 23.5.
  EXPECT_EQ(City("725300"), (Texts{"United States", "Illinois", "Chicago/O'Hare Arpt", "41.99", "87.91", "673.0",
                                   "91.4", "74.3", "18.4", "-1.5", "-2.0", "1.0", "90.0", "0.2", "0.8",
                                   "ASHRAE 2013, months derived"}));
  // 947670 Sydney: -33.93, 151.18, 6 m, UTC+10, DB996 6.1, DBR 6.8, DB004 32.9, WB 19.5: south and east negative.
  const Texts sydney = City("947670");
  ASSERT_EQ(sydney.size(), 16u) << sydney[0];
  EXPECT_EQ(sydney[0], "Australia");
  EXPECT_EQ(sydney[1], "Australia");  // no state in the table: the country again
  EXPECT_EQ((Texts{sydney[3], sydney[4], sydney[12]}), (Texts{"-33.93", "-151.18", "-150.0"}));
  EXPECT_EQ((Texts{sydney[6], sydney[9]}), (Texts{"91.2", "43.0"}));
}

TEST_F(CityWeatherDatabase, MonthlyStationsTakeTheirOwnDesignMonths) {
  // monthly.csv, Phoenix (722780) January: db 0.4 % 78.6, mcwb 53.2, ranges db 20.7, wb 11.3.
  EXPECT_EQ(City("722780").back(), "ASHRAE 2013, 2009 months");
  EXPECT_EQ(Month("722780", 1), (Texts{"78.6", "57.9", "53.2", "41.9"}));
}

TEST_F(CityWeatherDatabase, DerivedMonthsPeakAtTheSummerDesignDayInTheHottestMonth) {
  const Texts july = Month("725300", 7);
  EXPECT_EQ(july, (Texts{"91.4", "73.0", "74.3", july[3]}));  // 91.4 - 18.4 at the minimum
  EXPECT_EQ(Row("SELECT COUNT(*) FROM Design_profiles WHERE MaxCoolingDB > (SELECT Summer_Design_DB FROM City_params"
                " WHERE City_ID = Design_profiles.City_ID) + 0.05 AND City_ID IN (SELECT City_ID FROM City_params"
                " WHERE Source_ID = 3)"),
            Texts{"0"});
}

TEST_F(CityWeatherDatabase, NamesAreFoundWhateverTheirCaseAndNameOneCityOfTheirLocation) {
  EXPECT_EQ(Row("SELECT Name FROM Locations WHERE Name = 'illinois'"), Texts{"Illinois"});
  EXPECT_EQ(Row("SELECT COUNT(*) FROM (SELECT 1 FROM CITIES GROUP BY Location_ID, Name HAVING COUNT(*) > 1)"),
            Texts{"0"});
  // Tamanrasset has two stations in the table.
  EXPECT_EQ(Row("SELECT COUNT(*) FROM CITIES WHERE Name LIKE 'Tamanrasset (WMO %)'"), Texts{"2"});
  EXPECT_EQ(Row("SELECT Description FROM Data_Sources WHERE ID = 1"), Texts{"Entered by hand"});
}

// --- The generator's checks ------------------------------------------------------

constexpr const char* kAnnualHeader =
    "Climate Design Data 2013 ASHRAE Handbook\n"
    "Region,Country,ProvState,Station,WMO#,Lat,Long,Elev,TZ,DB996,DBR,DB004,WB_DB004\n";
// Chicago O'Hare's values.
constexpr const char* kGoodRow = "4,USA,IL,CHICAGO/O'HARE ARPT,725300,41.99,-87.91,205,-6,-18.6,10.2,33,23.5\n";
constexpr const char* kMonthlyHeader = "wmo,month,db_04_F,mcwb_04_F,db_range_F,wb_range_F\n";

struct BadTable {
  const char* what;
  std::string annual, monthly;
  const char* message;
};

class CityWeatherGenerator : public ::testing::TestWithParam<BadTable> {
 protected:
  void Build(const std::string& annualRows, const std::string& monthlyRows) {
    WriteText(folder / "ashrae-2013-yearly.csv", std::string(kAnnualHeader) + annualRows);
    WriteText(folder / "monthly.csv", std::string(kMonthlyHeader) + monthlyRows);
    WriteText(folder / "region-names.csv", "code,name,why\nUNK,Kosovo,test\n");
    zelkor::tools::BuildCityWeather({folder.path(), "/usr/share/iso-codes/json", kProgramFolder / "QMV32T03.ro"},
                                    folder / "WTH.MDB");
  }
  TempDir folder;
};

std::string TwelveMonths(int skip = 0) {
  std::string rows;
  for (int m = 1; m <= 12; ++m)
    if (m != skip) rows += "725300," + std::to_string(m) + ",90,74,18,6\n";
  return rows;
}

TEST_F(CityWeatherGenerator, GoodRowsBuildAndStationsWithoutAValueAreLeftOut) {
  ASSERT_NO_THROW(Build(std::string(kGoodRow) + "6,UNK,,PRISTINA,134810,42.65,21.15,576,1,-14,12,32,N_A\n",
                        TwelveMonths()));
  TestDatabase built(folder / "WTH.MDB", TestDatabase::Access::ReadOnly);
  EXPECT_EQ(built.Rows("SELECT Name FROM CITIES").size(), 1u);
  EXPECT_EQ(built.Rows("SELECT * FROM Design_profiles WHERE MaxCoolingDB = 90").size(), 12u);
}

TEST_P(CityWeatherGenerator, RefusesABadRow) {
  const BadTable& bad = GetParam();
  try {
    Build(bad.annual, bad.monthly);
    FAIL() << bad.what << " was accepted";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Checks, CityWeatherGenerator,
    ::testing::Values(
        BadTable{"heating equal to cooling", "4,USA,IL,X,1,41,-87,205,-6,33,10,33,23\n", "",
                 "heating design dry-bulb below cooling design dry-bulb"},
        BadTable{"wet-bulb above dry-bulb", "4,USA,IL,X,1,41,-87,205,-6,-18,10,23,23.5\n", "",
                 "summer wet-bulb not above its dry-bulb"},
        BadTable{"latitude beyond the pole", "4,USA,IL,X,1,91,-87,205,-6,-18,10,33,23\n", "",
                 "latitude within 90 degrees"},
        BadTable{"a value that is no number", "4,USA,IL,X,1,41,-87,2O5,-6,-18,10,33,23\n", "",
                 "not a number: \"2O5\""},
        BadTable{"a country without a name", "4,XXX,,X,1,41,-87,205,-6,-18,10,33,23\n", "",
                 "no name for the country code \"XXX\""},
        BadTable{"eleven design months", kGoodRow, TwelveMonths(5), "has 11 months; expected 12"},
        BadTable{"a monthly wet-bulb above its dry-bulb", kGoodRow,
                 TwelveMonths(7) + "725300,7,90,74,18,1\n", "wet-bulb at the minimum not above its dry-bulb"},
        BadTable{"months of a station that is no city", kGoodRow, TwelveMonths() + [] {
                   std::string rows;
                   for (int m = 1; m <= 12; ++m) rows += "999999," + std::to_string(m) + ",90,74,18,6\n";
                   return rows;
                 }(), "monthly data for station 999999, which is no city"}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
