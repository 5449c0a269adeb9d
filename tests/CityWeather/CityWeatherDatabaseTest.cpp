// The city weather database: cities whose values are those of the ASHRAE
// tables converted to the program's units, design months from the monthly
// table where it has them (derived around the station's hottest month
// elsewhere), names a project stores whole, and a generator that refuses a
// bad row.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CityWeather.h"
#include "ProjectSchema/TestDatabase.h"
#include "QMV42WOL/DesignAir.h"
#include "QMV42WOL/DesignProfiles.h"
#include "QMV42WOL/WeatherLimits.h"
#include "QMV42WOL/WeatherRecords.h"
#include "ToolSupport/Csv.h"
#include "psychro/MoistAir.h"
#include "support/TempDir.h"
#include "support/TextFile.h"
#include "vb/CodePage.h"
#include "vb/Convert.h"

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

// Each city keeps the clock its site keeps in 2026, written here from the
// published clocks of 2026: its time zone (meridian = -15° × hours from UTC,
// west positive) and its daylight saving days as its standard time names them
// ("-" for none; over the year's end in the south), and the note of a clock
// that is no time zone with one daylight saving period of one hour.
TEST_F(CityWeatherDatabase, CitiesKeepTheClockTheirSitesKeepIn2026) {
  const std::pair<const char*, Texts> clocks[] = {
      // North America: second Sunday of March to first Sunday of November.
      {"725300", {"90.0", "3/8", "11/1", "-"}},   // Chicago
      {"722780", {"105.0", "-", "-", "-"}},       // Phoenix: Arizona keeps none
      {"911820", {"150.0", "-", "-", "-"}},       // Honolulu
      {"715140", {"90.0", "-", "-", "-"}},        // Regina, Saskatchewan
      {"719640", {"105.0", "-", "-", "-"}},       // Whitehorse: UTC-7 all year since 2020
      {"713390", {"52.5", "3/8", "11/1", "-"}},   // Mary's Harbour, south-east Labrador: Newfoundland time
      {"719450", {"105.0", "-", "-", "-"}},       // Fort Nelson: UTC-7 all year since 2015
      {"718800", {"105.0", "3/8", "11/1", "-"}},  // Cranbrook keeps Mountain time with daylight saving
      {"760013", {"120.0", "3/8", "11/1", "-"}},  // Tijuana keeps the US dates
      {"766790", {"90.0", "-", "-", "-"}},        // Mexico City: none since 2022
      {"765906", {"75.0", "-", "-", "-"}},        // Cancun: UTC-5 since 2015
      {"767500", {"75.0", "-", "-", "-"}},        // Chetumal
      {"42020", {"60.0", "3/8", "11/1", "-"}},    // Pituffik keeps the US dates
      // Europe: last Sunday of March to last Sunday of October, 01:00 UTC.
      {"37720", {"0.0", "3/29", "10/25", "-"}},     // London
      {"135790", {"-15.0", "3/29", "10/25", "-"}},  // Ohrid: Central European time
      {"10010", {"-15.0", "3/29", "10/25", "-"}},   // Jan Mayen: Norway's time
      {"333450", {"-30.0", "3/29", "10/25", "-"}},  // Kyiv
      {"42500", {"30.0", "3/28", "10/24", "-"}},    // Nuuk: UTC-2, the change at 01:00 UTC, 23:00 the day before
      {"43200", {"0.0", "-", "-", "-"}},            // Danmarkshavn: UTC all year
      // Russia: Moscow UTC+3 since 2014, no daylight saving time.
      {"276120", {"-45.0", "-", "-", "-"}},   // Moscow
      {"275950", {"-45.0", "-", "-", "-"}},   // Kazan
      {"289000", {"-60.0", "-", "-", "-"}},   // Samara: UTC+4
      {"267020", {"-30.0", "-", "-", "-"}},   // Kaliningrad: UTC+2
      {"284400", {"-75.0", "-", "-", "-"}},   // Yekaterinburg: UTC+5
      {"286980", {"-90.0", "-", "-", "-"}},   // Omsk: UTC+6
      {"296340", {"-105.0", "-", "-", "-"}},  // Novosibirsk: UTC+7 since 2016
      {"319600", {"-150.0", "-", "-", "-"}},  // Vladivostok: UTC+10
      {"321500", {"-165.0", "-", "-", "-"}},  // Yuzhno-Sakhalinsk: UTC+11 since 2016
      {"325400", {"-180.0", "-", "-", "-"}},  // Petropavlovsk-Kamchatsky: UTC+12
      {"246710", {"-135.0", "-", "-", "-"}},  // Tompo (Tomponsky district): Yakutsk time, UTC+9 since 2014
      {"170600", {"-45.0", "-", "-", "-"}},   // Istanbul: UTC+3 all year
      // The Middle East and Africa.
      {"401800", {"-30.0", "3/27", "10/25", "-"}},  // Ben Gurion: Friday before the last Sunday of March
      {"401000", {"-30.0", "3/29", "10/24", "-"}},  // Beirut: back at Sunday 00:00, Saturday 23:00 standard
      {"623660", {"-30.0", "4/24", "10/29", "-"}},  // Cairo: last Friday of April to last Thursday of October
      // Casablanca: UTC+1, an hour back in Ramadan (15 February to 22 March 2026): UTC+0 with the rest of
      // the year its daylight time, over the year's end.
      {"601550", {"0.0", "3/22", "2/15", "3204"}},
      {"600330", {"0.0", "3/22", "2/15", "3204"}},  // Laayoune
      // Asia and the Pacific, none but the south's.
      {"486980", {"-120.0", "-", "-", "-"}},        // Singapore: UTC+8
      {"514630", {"-120.0", "-", "-", "-"}},        // Urumqi: Beijing time
      {"479810", {"-135.0", "-", "-", "-"}},        // Iwoto: Japan's time
      {"479910", {"-135.0", "-", "-", "-"}},        // Minamitorishima
      {"916100", {"-180.0", "-", "-", "-"}},        // Tarawa: UTC+12 (UTC+14 is the Line Islands')
      {"917620", {"-195.0", "-", "-", "-"}},        // Apia: UTC+13 since 2011, west of the date line
      {"947670", {"-150.0", "10/4", "4/5", "-"}},   // Sydney: first Sundays of October and April
      {"945780", {"-150.0", "-", "-", "-"}},        // Brisbane: Queensland keeps none
      {"946720", {"-142.5", "10/4", "4/5", "-"}},   // Adelaide
      {"946910", {"-142.5", "10/4", "4/5", "-"}},   // Broken Hill keeps South Australia's time
      {"949950", {"-157.5", "-", "-", "3205"}},     // Lord Howe Island: UTC+10:30, half an hour more in summer
      {"931190", {"-180.0", "9/27", "4/5", "-"}},   // Auckland: last Sunday of September
      {"939870", {"-191.25", "9/27", "4/5", "-"}},  // Chatham Islands: UTC+12:45
      // Chile: from Saturday 24:00 (Sunday 00:00 standard) to Saturday 24:00 daylight time, 23:00 standard.
      {"855740", {"60.0", "9/6", "4/4", "-"}},  // Santiago
      {"859340", {"45.0", "-", "-", "-"}},      // Punta Arenas: UTC-3 all year since 2016
      {"992880", {"15.0", "-", "-", "-"}},      // a buoy west of Ireland keeps the table's UTC-1
  };
  for (const auto& [wmo, clock] : clocks)
    EXPECT_EQ(Row("SELECT Time_Zone_Meridian, COALESCE(DST_First_Month || '/' || DST_First_Day, '-'),"
                  " COALESCE(DST_Last_Month || '/' || DST_Last_Day, '-'), COALESCE(Clock_Note, '-') FROM City_params p"
                  " JOIN CITIES c ON c.ID = p.City_ID WHERE c.WMO = '" +
                  std::string(wmo) + "'"),
              clock)
        << wmo;
}

// The clock each design day (the 21st of each month of 2026) runs on, as
// the C library reads the station's zone from the machine's tzdata, against
// the database's meridian and daylight saving days: the stations whose zone
// the annual table does not give, and Morocco's hour back in Ramadan.
TEST_F(CityWeatherDatabase, DesignDaysRunOnTheClockTzdataGivesTheirZone) {
  const std::pair<const char*, const char*> stations[] = {
      {"246710", "Asia/Khandyga"},       // Tompo: zone.tab's Tomponsky district
      {"713390", "America/St_Johns"},    // Mary's Harbour: zone.tab's Labrador (SE)
      {"601550", "Africa/Casablanca"},   // Casablanca
      {"600330", "Africa/El_Aaiun"},     // Laayoune
      {"947670", "Australia/Sydney"},    // over the year's end in the south
  };
  const auto dayOfYear = [](int month, int day) {
    return static_cast<int>((std::chrono::sys_days{std::chrono::year{2026} / month / day} -
                             std::chrono::sys_days{std::chrono::year{2026} / 1 / 1})
                                .count()) +
           1;
  };
  const std::optional<std::string> oldZone = std::getenv("TZ") ? std::optional(std::getenv("TZ")) : std::nullopt;
  for (const auto& [wmo, zone] : stations) {
    if (!fs::exists(fs::path("/usr/share/zoneinfo") / zone)) continue;  // a tzdata that does not know it
    const Texts clock = Row("SELECT Time_Zone_Meridian, COALESCE(DST_First_Month, 0), COALESCE(DST_First_Day, 0),"
                            " COALESCE(DST_Last_Month, 0), COALESCE(DST_Last_Day, 0) FROM City_params p JOIN CITIES c"
                            " ON c.ID = p.City_ID WHERE c.WMO = '" + std::string(wmo) + "'");
    ASSERT_EQ(clock.size(), 5u) << wmo << ": " << clock[0];
    const double standardHours = -std::stod(clock[0]) / 15;
    const int first = clock[1] == "0" ? 0 : dayOfYear(std::stoi(clock[1]), std::stoi(clock[2]));
    const int last = clock[1] == "0" ? 0 : dayOfYear(std::stoi(clock[3]), std::stoi(clock[4]));
    setenv("TZ", (":" + std::string(zone)).c_str(), 1);
    tzset();
    for (int month = 1; month <= 12; ++month) {
      const int day = dayOfYear(month, 21);
      const bool saving = first != 0 && (first <= last ? day >= first && day <= last : day >= first || day <= last);
      const std::time_t noon =
          std::chrono::system_clock::to_time_t(std::chrono::sys_days{std::chrono::year{2026} / month / 21} +
                                               std::chrono::hours{12});
      std::tm local{};
      ASSERT_TRUE(localtime_r(&noon, &local));
      EXPECT_EQ(standardHours + (saving ? 1 : 0), local.tm_gmtoff / 3600.0) << wmo << " " << zone << " month " << month;
    }
  }
  if (oldZone) setenv("TZ", oldZone->c_str(), 1);
  else unsetenv("TZ");
  tzset();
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

// Stations of every kind of climate, with the hottest month the 2013 table
// gives each (column HottestMonth): hot, dry and high (Albuquerque, Flagstaff,
// Phoenix), tropical (Singapore), maritime subarctic (Gander, Newfoundland),
// continental (Chicago), southern (Sydney). Phoenix has months of its own.
TEST_F(CityWeatherDatabase, EveryClimateBuildsTwelveMonthsOfRealAirPeakingInItsHottestMonth) {
  struct Station {
    const char* wmo;
    int hottestMonth;
  };
  for (const Station s : {Station{"723650", 7}, Station{"723760", 7}, Station{"722780", 7}, Station{"486980", 5},
                          Station{"717420", 8}, Station{"725300", 7}, Station{"947670", 1}}) {
    const Texts site =
        Row("SELECT Elevation, Summer_Design_DB, Summer_Coinc_WB, Source_ID FROM City_params"
            " WHERE City_ID = (SELECT ID FROM CITIES WHERE WMO = '" +
            std::string(s.wmo) + "')");
    ASSERT_EQ(site.size(), 4u) << s.wmo << " is no city: " << site[0];
    const QMV42WOL::DesignAir air(static_cast<float>(psychro::PressureFromAltitude(std::stod(site[0]))));
    int peak = 1;
    double peakDB = -1000;
    for (int m = 1; m <= 12; ++m) {
      const Texts month = Month(s.wmo, m);
      ASSERT_EQ(month.size(), 4u) << s.wmo << " month " << m;
      const float maxDB = std::stof(month[0]), minDB = std::stof(month[1]);
      const float maxWB = std::stof(month[2]), minWB = std::stof(month[3]);
      EXPECT_LE(maxWB, maxDB) << s.wmo << " month " << m;
      EXPECT_LE(minWB, minDB) << s.wmo << " month " << m;
      EXPECT_GT(air.HumRatio(maxDB, maxWB), 0) << s.wmo << " month " << m;
      EXPECT_GT(air.HumRatio(minDB, minWB), 0) << s.wmo << " month " << m;
      if (maxDB > peakDB) peak = m, peakDB = maxDB;
    }
    EXPECT_EQ(peak, s.hottestMonth) << s.wmo;
    // Derived months keep the annual design condition at the hottest month.
    if (site[3] == "3") {
      EXPECT_EQ(Month(s.wmo, s.hottestMonth)[0], site[1]) << s.wmo;
    }
    if (site[3] == "3") {
      EXPECT_EQ(Month(s.wmo, s.hottestMonth)[2], site[2]) << s.wmo;
    }
  }
}

// Stations whose year is small (tropical), a monsoon's (coolest in January,
// hottest in May), southern, and two whose months were right already:
// Chicago (derived) and Miami (months of its own). Limits from the annual
// table, °F = °C × 1.8 + 32: every month between the heating design and the
// cooling design, the year swinging no more than their difference, and a
// derived year below the correction file's lowest row (50 °F) swinging no
// more than that row does, scaled to its own difference (Miami's own months
// swing 10.3 °F over a 44.1 °F difference, the scaled row 9.7 °F).
TEST_F(CityWeatherDatabase, DesignMonthsFollowEachStationsOwnYear) {
  struct Year {
    const char* wmo;
    double heatingDB, coolingDB;  // DB996, DB004
    int coldest, hottest;         // ColdestMonth, HottestMonth
  };
  const QMV42WOL::TempCorrTable table = QMV42WOL::ReadTempCorrFile(kProgramFolder / "QMV32T03.ro");
  const auto& lowestRow = table[1].DryBulb;
  const double lowestRowSwing =
      *std::max_element(lowestRow.begin(), lowestRow.end()) - *std::min_element(lowestRow.begin(), lowestRow.end());
  for (const Year& y : {Year{"486980", 73.6, 91.8, 12, 5},    // Singapore/Changi: 23.1, 33.2 °C
                        Year{"486940", 74.8, 93.4, 1, 5},     // Singapore/Paya Lebar: 23.8, 34.1
                        Year{"421810", 43.0, 110.8, 1, 5},    // New Delhi/Palam: 6.1, 43.8
                        Year{"430030", 62.2, 96.6, 1, 5},     // Mumbai/Santacruz: 16.8, 35.9
                        Year{"947670", 43.0, 91.2, 7, 1},     // Sydney Airport: 6.1, 32.9
                        Year{"837800", 48.0, 89.8, 7, 2},     // Sao Paulo: 8.9, 32.1
                        Year{"725300", -1.5, 91.4, 1, 7},     // Chicago/O'Hare: -18.6, 33
                        Year{"722020", 47.7, 91.8, 1, 8}}) {  // Miami: 8.7, 33.2, months of its own
    SCOPED_TRACE(y.wmo);
    const bool derived = City(y.wmo).back() == "ASHRAE 2013, months derived";
    std::vector<double> maxDB;
    for (int m = 1; m <= 12; ++m) {
      const Texts month = Month(y.wmo, m);
      ASSERT_EQ(month.size(), 4u) << month[0];
      maxDB.push_back(std::stod(month[0]));
      EXPECT_GE(std::stod(month[1]), y.heatingDB) << "month " << m;
      EXPECT_LE(std::stod(month[2]), maxDB.back()) << "month " << m;
      EXPECT_LE(std::stod(month[3]), std::stod(month[1])) << "month " << m;
    }
    const double swing = *std::max_element(maxDB.begin(), maxDB.end()) - *std::min_element(maxDB.begin(), maxDB.end());
    const double spread = y.coolingDB - y.heatingDB;
    EXPECT_LE(swing, spread);
    if (!derived) continue;
    if (spread < 50) {
      EXPECT_LE(swing, lowestRowSwing * spread / 50 + 0.1);
    }
    const auto at = [&](int month) { return maxDB[static_cast<std::size_t>((month + 11) % 12)]; };
    EXPECT_EQ(at(y.hottest), y.coolingDB);
    EXPECT_EQ(at(y.hottest), *std::max_element(maxDB.begin(), maxDB.end()));
    // The coolest month is the coldest or beside it, and the year rises to
    // the hottest and falls back without a step the other way.
    int coolest = y.coldest;
    for (const int beside : {y.coldest + 11, y.coldest + 1})
      if (at(beside) < at(coolest)) coolest = beside;
    EXPECT_EQ(at(coolest), *std::min_element(maxDB.begin(), maxDB.end()));
    for (int m = coolest; (m - y.hottest) % 12 != 0; ++m) EXPECT_LE(at(m), at(m + 1)) << "month " << m % 12 + 1;
    for (int m = y.hottest; (m - coolest) % 12 != 0; ++m) EXPECT_GE(at(m), at(m + 1)) << "month " << m % 12 + 1;
  }
  // The monsoon's January is its coolest month, not its fourth-hottest.
  EXPECT_EQ(Month("421810", 1)[0], Row("SELECT MIN(MaxCoolingDB) FROM Design_profiles WHERE City_ID ="
                                       " (SELECT ID FROM CITIES WHERE WMO = '421810')")[0]);
  // monthly.csv, Miami (722020) July: db 0.4 % 93.6, mcwb 77.5, ranges db 12.1, wb 5.0.
  EXPECT_EQ(Month("722020", 7), (Texts{"93.6", "81.5", "77.5", "72.5"}));
}

// Every station of the table with its design values given is a city: the
// 6,443 rows less the 122 that mark a needed value "N_A".
TEST_F(CityWeatherDatabase, EveryStationWithDesignValuesIsACity) {
  EXPECT_EQ(Row("SELECT COUNT(*) FROM CITIES"), Texts{"6321"});
  EXPECT_EQ(Row("SELECT COUNT(*) FROM CITIES WHERE (SELECT COUNT(*) FROM Design_profiles WHERE City_ID = ID) <> 12"),
            Texts{"0"});
}

// Every city can be stored as it is: the weather limits hold each station,
// among them the coldest winter (Tompo, -63.4 °F), the highest site
// (Wudaoliang, 15,135 ft), the coolest summers (the Antarctic coast) and the
// narrowest daily ranges (light ships, platforms at sea).
TEST_F(CityWeatherDatabase, EveryStationLiesWithinTheWeatherLimits) {
  const std::vector<Texts> rows = db.TextRows(
      "SELECT c.WMO, c.Name, Latitude, Longitude, Elevation, Summer_Design_DB, Summer_Coinc_WB,"
      " Summer_Daily_Range, Winter_Design_DB, Winter_Coinc_WB, Atmospheric_Clearness"
      " FROM CITIES c JOIN City_params p ON p.City_ID = c.ID");
  ASSERT_EQ(rows.size(), 6321u);
  for (const Texts& row : rows) {
    QMV42WOL::DesParmsStruct site;
    float* const values[] = {&site.DesLatitude, &site.DesLongitude, &site.DesElevation, &site.SummerDB,  &site.SummerWB,
                             &site.DailyRange,  &site.WinterDB,     &site.WinterWB,     &site.AtmosClear};
    for (size_t i = 0; i < std::size(values); ++i) *values[i] = static_cast<float>(vb::Val(row[i + 2]));
    EXPECT_EQ(QMV42WOL::SiteValueOutsideLimits(site), std::nullopt) << row[0] << " " << row[1];
  }
}

TEST_F(CityWeatherDatabase, NamesAreFoundWhateverTheirCaseAndNameOneCityOfTheirLocation) {
  EXPECT_EQ(Row("SELECT Name FROM Locations WHERE Name = 'illinois'"), Texts{"Illinois"});
  EXPECT_EQ(Row("SELECT COUNT(*) FROM (SELECT 1 FROM CITIES GROUP BY Location_ID, Name HAVING COUNT(*) > 1)"),
            Texts{"0"});
  // Tamanrasset has two stations in the table.
  EXPECT_EQ(Row("SELECT COUNT(*) FROM CITIES WHERE Name LIKE 'Tamanrasset #60680_'"), Texts{"2"});
  EXPECT_EQ(Row("SELECT Description FROM Data_Sources WHERE ID = 1"), Texts{"Entered by hand"});
}

// A project stores a location or city name in 20 characters of its code page.
TEST_F(CityWeatherDatabase, EveryNameFitsAProjectAndLongOnesKeepAReadableShortForm) {
  for (const char* table : {"Locations", "CITIES"})
    for (const Texts& row : db.TextRows(std::string("SELECT Name FROM ") + table)) {
      EXPECT_LE(QMV42WOL::SiteNameLength(row[0]), QMV42WOL::kSiteNameLength) << row[0];
      EXPECT_EQ(vb::Cp1252ToUtf8(vb::Utf8ToCp1252(row[0])), row[0]);
    }
  struct Name {
    const char* wmo;
    Texts cityAndLocation;
  };
  for (const Name& n :
       {Name{"835830", {"Belo Horizonte Aero", "Brazil"}},  // "Belo Horizonte (Aero)"
        Name{"835870", {"Belo Horizonte", "Brazil"}}, Name{"717420", {"Gander Airport Cs", "Nfld. and Labrador"}},
        Name{"719740", {"Aulavik Natl Park", "Northwest Terr."}},
        Name{"410240", {"Jeddah", "Saudi Arabia"}}})  // "Jeddah (King Abdul Aziz Intl)"
    EXPECT_EQ(Row("SELECT c.Name, l.Name FROM CITIES c JOIN Locations l ON l.ID = c.Location_ID WHERE c.WMO = '" +
                  std::string(n.wmo) + "'"),
              n.cityAndLocation);
}

// The annual table's sources cut station names at 19, 20 or 29 characters
// ("DENVER INTERNATIONA"). No city of such a station ends in the start of a
// word that the table has whole elsewhere; a word whose end is unknown ends
// in a full stop, as an abbreviation does.
TEST_F(CityWeatherDatabase, NoNameEndsInAWordTheTableCut) {
  for (const auto& [wmo, name] : {std::pair{"725650", "Denver International"},
                                  {"405820", "Kuwait International"},
                                  {"477740", "Kansai International"},
                                  {"942380", "Tennant Creek Arpt"},
                                  {"421820", "New Delhi/Safdarjun."},
                                  {"24840", "Stockholm/Obs"}})
    EXPECT_EQ(Row("SELECT Name FROM CITIES WHERE WMO = '" + std::string(wmo) + "'"), Texts{name});

  const auto words = [](const std::string& name) {
    Texts found(1);
    for (const char c : name)
      if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'' || c & 0x80)
        found.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      else if (!found.back().empty())
        found.emplace_back();
    if (found.back().empty()) found.pop_back();
    return found;
  };
  const auto mayBeCut = [](const std::string& name) {
    const std::size_t length = QMV42WOL::SiteNameLength(name);
    return (length == 19 || length == 20 || length == 29) && std::isalpha(static_cast<unsigned char>(name.back()));
  };
  std::ifstream table(fs::path(ZELKOR_SOURCE_DIR) / "data/design-weather/ashrae-2013-yearly.csv");
  std::map<std::string, std::string> sourceNames;  // by WMO number
  std::set<std::string> whole{"exec"};             // the table's own short form of Executive, which only ends names
  for (std::string line; std::getline(table, line);) {
    const Texts fields = zelkor::tools::SplitCsvLine(line);
    if (fields.size() < 5 || fields[4].empty() || !std::isdigit(static_cast<unsigned char>(fields[4][0]))) continue;
    sourceNames[fields[4]] = fields[3];
    Texts nameWords = words(fields[3]);
    if (mayBeCut(fields[3])) nameWords.pop_back();
    whole.insert(nameWords.begin(), nameWords.end());
  }
  ASSERT_GT(sourceNames.size(), 6000u);
  for (const Texts& row : db.TextRows("SELECT WMO, Name FROM CITIES")) {
    const std::string name = row[1].substr(0, row[1].find(" #"));
    if (!mayBeCut(sourceNames[row[0]]) || !std::isalpha(static_cast<unsigned char>(name.back()))) continue;
    const std::string last = words(name).back();
    if (whole.contains(last)) continue;
    const auto longer = std::find_if(whole.begin(), whole.end(), [&](const std::string& word) {
      return word.size() > last.size() && word.starts_with(last);
    });
    EXPECT_EQ(longer, whole.end()) << row[1] << " (" << sourceNames[row[0]] << ") ends in the start of " << *longer;
  }
}

// --- The generator's checks ------------------------------------------------------

constexpr const char* kAnnualHeader =
    "Climate Design Data 2013 ASHRAE Handbook\n"
    "Region,Country,ProvState,Station,WMO#,Lat,Long,Elev,TZ,DB996,DBR,DB004,WB_DB004,HottestMonth,ColdestMonth,"
    "TZCode\n";
// Chicago O'Hare's values.
constexpr const char* kGoodRow = "4,USA,IL,CHICAGO/O'HARE ARPT,725300,41.99,-87.91,205,-6,-18.6,10.2,33,23.5,7,1,NAC\n";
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
    WriteText(folder / "location-short-names.csv", "name,short\nNewfoundland and Labrador,Nfld. and Labrador\n");
    WriteText(folder / "time-zones.csv", "countries,zones,provinces,stations,zone,why\n" + rules);
    zelkor::tools::BuildCityWeather(
        {folder.path(), "/usr/share/iso-codes/json", zoneInfo, kProgramFolder / "QMV32T03.ro"}, folder / "WTH.MDB");
  }
  TempDir folder;
  std::string rules = "USA CAN,NAC,*,*,America/Chicago,test\n";
  fs::path zoneInfo = "/usr/share/zoneinfo";
};

std::string TwelveMonths(int skip = 0) {
  std::string rows;
  for (int m = 1; m <= 12; ++m)
    if (m != skip) rows += "725300," + std::to_string(m) + ",90,74,18,6\n";
  return rows;
}

TEST_F(CityWeatherGenerator, GoodRowsBuildAndStationsWithoutAValueAreLeftOut) {
  ASSERT_NO_THROW(Build(std::string(kGoodRow) + "6,UNK,,PRISTINA,134810,42.65,21.15,576,1,-14,12,32,N_A,7,1,NAC\n",
                        TwelveMonths()));
  TestDatabase built(folder / "WTH.MDB", TestDatabase::Access::ReadOnly);
  EXPECT_EQ(built.Rows("SELECT Name FROM CITIES").size(), 1u);
  EXPECT_EQ(built.Rows("SELECT * FROM Design_profiles WHERE MaxCoolingDB = 90").size(), 12u);
}

// Two stations of one location whose names only differ past what a project
// stores, and a long location with its short form.
TEST_F(CityWeatherGenerator, LongNamesTakeShortFormsThatStayApart) {
  ASSERT_NO_THROW(
      Build("4,CAN,NL,ST JOHN'S INTERNATIONAL AIRPORT,718010,47.62,-52.74,140,-3.5,-15.2,8,25.6,19.4,8,1,NAC\n"
            "4,CAN,NL,ST JOHN'S INTERNATIONAL (AUT),718011,47.62,-52.74,140,-3.5,-15.2,8,25.6,19.4,8,1,NAC\n"
            "4,CAN,NL,TORBAY,718012,47.62,-52.74,140,-3.5,-15.2,8,25.6,19.4,8,1,NAC\n"
            "4,CAN,NL,TORBAY,718013,47.62,-52.74,140,-3.5,-15.2,8,25.6,19.4,8,1,NAC\n",
            ""));
  TestDatabase built(folder / "WTH.MDB", TestDatabase::Access::ReadOnly);
  EXPECT_EQ(
      built.TextRows("SELECT Name FROM CITIES ORDER BY WMO"),
      (std::vector<Texts>{{"St John's Intl Arpt"}, {"St John's Intl (Aut)"}, {"Torbay #718012"}, {"Torbay #718013"}}));
  EXPECT_EQ(built.TextRows("SELECT Name FROM Locations"), std::vector<Texts>{{"Nfld. and Labrador"}});
}

// Names of the widths the table's sources cut at: a cut word completed where
// it begins a word stations are named by, kept where the table has it whole
// elsewhere, else marked as shortened; a name too long then shortened as any.
TEST_F(CityWeatherGenerator, CutNamesEndInWholeWords) {
  const std::pair<const char*, const char*> names[] = {
      {"DENVER INTERNATIONA", "Denver International"},
      {"TENNANT CREEK AIRPO", "Tennant Creek Arpt"},  // "Tennant Creek Airport" is too long
      {"SANTA CRUZ (AEROPOR", "Santa Cruz (Aero)"},
      {"SINGAPORE/PAYA LEBA", "Singapore/Paya Leba."},
      {"GOTEBORG/LANDVETTER", "Goteborg/Landvetter"},  // whole in the next one
      {"LANDVETTER", "Landvetter"},
      {"NORTHEAST PHILADELPH", "Northeast Philadelp."},  // 20 characters: no room for the full stop
      {"MONTREAL/PIERRE ELLIOTT TRUDE", "Montreal/Pierre"},
      {"BARRAGE TEMISCAMINGUE", "Barrage Temiscaming."},  // whole, but too long and cut at the width
  };
  std::string rows;
  int wmo = 1;
  for (const auto& [source, stored] : names)
    rows += "4,USA,IL," + std::string(source) + "," + std::to_string(wmo++) + ",41,-87,205,-6,-18,10,33,23,7,1,NAC\n";
  ASSERT_NO_THROW(Build(rows, ""));
  TestDatabase built(folder / "WTH.MDB", TestDatabase::Access::ReadOnly);
  std::vector<Texts> expected;
  for (const auto& [source, stored] : names) expected.push_back({stored});
  EXPECT_EQ(built.TextRows("SELECT Name FROM CITIES ORDER BY ID"), expected);
}

// A station takes the zone the first rule that holds for it names, the
// table's hours where the rule says "table", or, where none holds, the zone
// of its country nearest it among those that kept the table's hours in 2013:
// a station at Chicago's place with the table's UTC-5 is on Eastern time
// (Indiana's nearby zones kept UTC-5), with UTC-6 on Chicago's; at Moscow's
// place with the table's UTC+4, on Moscow's UTC+3 of today. A rule naming a zone the database lacks, or that it cannot
// read, fails the build, naming its line; so does a missing zone database.
TEST_F(CityWeatherGenerator, ZonesComeFromTheRulesOrTheNearestZoneThatKeptTheTablesHours) {
  rules = "USA,*,*,3,America/Phoenix,test\nUSA,XXX,*,*,table,test\n";
  const std::string rows =
      "4,USA,IL,A,1,41.99,-87.91,205,-5,-18.6,10.2,33,23.5,7,1,NAE\n"
      "4,USA,IL,B,2,41.99,-87.91,205,-6,-18.6,10.2,33,23.5,7,1,NAC\n"
      "4,USA,IL,C,3,41.99,-87.91,205,-6,-18.6,10.2,33,23.5,7,1,NAC\n"
      "4,USA,IL,D,4,41.99,-87.91,205,-6.5,-18.6,10.2,33,23.5,7,1,XXX\n"
      "2,RUS,,E,5,55.83,37.62,156,4,-18.6,10.2,33,23.5,7,1,RUS\n";
  ASSERT_NO_THROW(Build(rows, ""));
  TestDatabase built(folder / "WTH.MDB", TestDatabase::Access::ReadOnly);
  EXPECT_EQ(built.TextRows("SELECT Time_Zone_Meridian, COALESCE(DST_First_Month || '/' || DST_First_Day, '-'),"
                           " COALESCE(DST_Last_Month || '/' || DST_Last_Day, '-') FROM City_params p"
                           " JOIN CITIES c ON c.ID = p.City_ID ORDER BY c.WMO"),
            (std::vector<Texts>{{"75.0", "3/8", "11/1"},
                                {"90.0", "3/8", "11/1"},
                                {"105.0", "-", "-"},
                                {"97.5", "-", "-"},
                                {"-45.0", "-", "-"}}));
  for (const char* bad :
       {"USA,NAC,*,*,America/Nowhere,x\n", "USA,NAC,*,America/Chicago,x\n", "USA,NAC,*,*,../../etc/passwd,x\n"}) {
    rules = bad;
    fs::remove(folder / "WTH.MDB");
    try {
      Build(kGoodRow, "");
      ADD_FAILURE() << bad << " was accepted";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("time-zones.csv:2: "), std::string::npos) << e.what();
    }
  }
  rules = "USA,NAC,*,*,America/Chicago,x\n";
  zoneInfo = folder / "no-tzdata";
  fs::remove(folder / "WTH.MDB");
  try {
    Build(kGoodRow, "");
    ADD_FAILURE() << "a missing zone database was accepted";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("tzdata"), std::string::npos) << e.what();
  }
}

// Fault mended: the C library takes a compiled zone it cannot read whole
// for UTC without a word, and a relative zone folder it looks for in its
// own: the build wrote Chicago's stations at UTC+0 and succeeded. A zone
// file is read whole or the build stops, naming it; a relative folder is
// the folder it names.
class DamagedZoneData : public CityWeatherGenerator {
 protected:
  DamagedZoneData() {
    fs::create_directories(folder / "zoneinfo" / "America");
    fs::copy_file("/usr/share/zoneinfo/zone.tab", folder / "zoneinfo" / "zone.tab");
    std::ifstream in("/usr/share/zoneinfo/America/Chicago", std::ios::binary);
    chicago.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    zoneInfo = folder / "zoneinfo";
  }
  void WriteChicago(const std::string& bytes) const {
    std::ofstream(folder / "zoneinfo" / "America" / "Chicago", std::ios::binary) << bytes;
  }
  std::vector<Texts> Clocks() const {
    return TestDatabase(folder / "WTH.MDB", TestDatabase::Access::ReadOnly)
        .TextRows("SELECT Time_Zone_Meridian, DST_First_Month || '/' || DST_First_Day,"
                  " DST_Last_Month || '/' || DST_Last_Day FROM City_params");
  }
  std::string chicago;
};

TEST_F(DamagedZoneData, AZoneFileNotWholeStopsTheBuildNamingIt) {
  // Chicago's change to daylight time in 2026, 8 March 08:00 UTC, as the
  // 64-bit data hold it: a week later it still rises between its neighbours.
  const std::string march8 = std::string("\0\0\0\0\x69\xAD\x2C\x80", 8);
  ASSERT_NE(chicago.find(march8), std::string::npos);
  std::string aWeekLater = chicago;
  aWeekLater.replace(chicago.find(march8), 8, std::string("\0\0\0\0\x69\xB6\x67\x00", 8));
  const std::pair<const char*, std::string> damages[] = {
      {"cut to its header", chicago.substr(0, 44)},
      {"cut in half", chicago.substr(0, chicago.size() / 2)},
      {"cut inside its 64-bit data", chicago.substr(0, chicago.size() - 200)},
      {"without its last line end", chicago.substr(0, chicago.size() - 1)},
      {"with bytes after its rule", chicago + "x"},
      {"a transition moved a week in the 64-bit data only", aWeekLater},
      {"a transition of the 32-bit data to a time type it lacks", [&] {
         // The header's fourth count (big-endian, at byte 32) is the number of
         // transitions; their type indexes follow their times.
         const auto count = [&](std::size_t at) { return static_cast<unsigned char>(chicago[at]); };
         const std::size_t transitions = count(32) << 24 | count(33) << 16 | count(34) << 8 | count(35);
         std::string bad = chicago;
         bad[44 + 4 * transitions] = '\xFF';
         return bad;
       }()},
  };
  for (const auto& [what, bytes] : damages) {
    SCOPED_TRACE(what);
    WriteChicago(bytes);
    fs::remove(folder / "WTH.MDB");
    try {
      Build(kGoodRow, "");
      ADD_FAILURE() << "accepted, with the clocks " << ::testing::PrintToString(Clocks());
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find((folder / "zoneinfo" / "America" / "Chicago").string()), std::string::npos)
          << e.what();
    }
  }
  WriteChicago(chicago);
  fs::remove(folder / "WTH.MDB");
  ASSERT_NO_THROW(Build(kGoodRow, ""));
  EXPECT_EQ(Clocks(), (std::vector<Texts>{{"90.0", "3/8", "11/1"}}));
}

TEST_F(DamagedZoneData, ARelativeZoneFolderIsTheFolderItNames) {
  WriteChicago(chicago);
  const fs::path before = fs::current_path();
  fs::current_path(folder.path());
  zoneInfo = "zoneinfo";
  EXPECT_NO_THROW(Build(kGoodRow, ""));
  fs::current_path(before);
  EXPECT_EQ(Clocks(), (std::vector<Texts>{{"90.0", "3/8", "11/1"}}));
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
        BadTable{"heating equal to cooling", "4,USA,IL,X,1,41,-87,205,-6,33,10,33,23,7,1,NAC\n", "",
                 "heating design dry-bulb below cooling design dry-bulb"},
        BadTable{"wet-bulb above dry-bulb", "4,USA,IL,X,1,41,-87,205,-6,-18,10,23,23.5,7,1,NAC\n", "",
                 "summer wet-bulb not above its dry-bulb"},
        BadTable{"latitude beyond the pole", "4,USA,IL,X,1,91,-87,205,-6,-18,10,33,23,7,1,NAC\n", "",
                 "its latitude is 91, outside -90 to 90"},
        BadTable{"a value that is no number", "4,USA,IL,X,1,41,-87,2O5,-6,-18,10,33,23,7,1,NAC\n", "",
                 "not a number: \"2O5\""},
        BadTable{"a country without a name", "4,XXX,,X,1,41,-87,205,-6,-18,10,33,23,7,1,NAC\n", "",
                 "no name for the country code \"XXX\""},
        BadTable{"a hottest month 13", "4,USA,IL,X,1,41,-87,205,-6,-18,10,33,23,13,1,NAC\n", "",
                 "hottest month 13 is not 1 to 12"},
        BadTable{"a coldest month 0", "4,USA,IL,X,1,41,-87,205,-6,-18,10,33,23,7,0,NAC\n", "",
                 "coldest month 0 is not 1 to 12"},
        BadTable{"a long location without a short form", "4,CAN,NT,X,1,69,-133,30,-7,-38,9,24,16,7,1,NAC\n", "",
                 "location \"Northwest Territories\" is longer than the 20 characters a project stores"},
        BadTable{"two stations that would take one name",
                 "4,USA,IL,GREAT LAKES NAVAL STATION A,1,41,-87,205,-6,-18,10,33,23,7,1,NAC\n"
                 "4,USA,IL,GREAT LAKES NAVAL STATION B,2,41,-87,205,-6,-18,10,33,23,7,1,NAC\n",
                 "", "station 1 of the location has the name \"Great Lakes Naval\" too"},
        BadTable{"months the weather library cannot build", "4,USA,IL,X,1,41,-87,205,-6,-18,10,250,23,7,1,NAC\n", "",
                 "the weather library cannot build its design months"},
        BadTable{"a winter colder than the weather limits", "4,USA,IL,X,1,41,-87,205,-6,-65,10,33,23,7,1,NAC\n", "",
                 "station 1 X: the site lies outside the weather limits: its winter design dry-bulb is -85 °F, outside "
                 "-80 to 130 °F"},
        BadTable{"eleven design months", kGoodRow, TwelveMonths(5), "has 11 months; expected 12"},
        BadTable{"a monthly wet-bulb above its dry-bulb", kGoodRow, TwelveMonths(7) + "725300,7,90,74,18,1\n",
                 "wet-bulb at the minimum not above its dry-bulb"},
        BadTable{"months of a station that is no city", kGoodRow,
                 TwelveMonths() +
                     [] {
                       std::string rows;
                       for (int m = 1; m <= 12; ++m) rows += "999999," + std::to_string(m) + ",90,74,18,6\n";
                       return rows;
                     }(),
                 "monthly data for station 999999, which is no city"}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
