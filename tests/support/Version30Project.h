#pragma once
// A version-3.0 project database as the conversion reads it, held in SQLite
// (read through the same interface as the older format): its tables, and a
// building of many zones for the conversion's capacity and speed.

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace zelkor::test {

// The tables the conversion reads, empty.
inline constexpr const char* kVersion30Tables = R"sql(
CREATE TABLE Project (Country TEXT, [Group] TEXT, City TEXT, Latitude REAL, Elevation REAL, summer_db REAL,
  summer_wb REAL, daily_range REAL, Winter_db REAL, atmos_clr REAL, StartMonth INTEGER, EndMonth INTEGER);
CREATE TABLE Zones (Id INTEGER, name TEXT, FloorArea REAL, Weight REAL, Fixture INTEGER, LightingUse REAL,
  LightingUseUnits INTEGER, LightingUnocc REAL, OtherUse REAL, OtherUseUnits INTEGER, OtherUnocc REAL, Occupancy REAL,
  OccupancyUnits INTEGER, ActivityLevel INTEGER, PeopleSens REAL, PeopleLat REAL, PeopleUnocc REAL, MiscSens REAL,
  MiscLat REAL, MiscUnocc REAL, Cooling REAL, CoolingUnits INTEGER, Heating REAL, HeatingUnits INTEGER,
  SlabArea REAL, SlabDepth REAL, SlabPerimeter REAL);
CREATE TABLE GrossArea (ZoneId INTEGER, WallType INTEGER, GrossArea REAL, ExposureID INTEGER, ShadeType1 INTEGER,
  ShadeType2 INTEGER, GlassType1 INTEGER, GlassType2 INTEGER, GlassArea1 REAL, GlassArea2 REAL, SeqNum INTEGER);
CREATE TABLE Partitions (ZoneId INTEGER, NetArea REAL, Uvalue REAL, CoolingUnits INTEGER, Cooling REAL,
  HeatingUnits INTEGER, Heating REAL);
CREATE TABLE FenestrationType (ZoneId INTEGER, TypeId INTEGER, GlassUValue REAL, GlassFactor REAL, RevealDepth REAL,
  OverhangExtension REAL, OverhangHeight REAL, FinExtension REAL, FinSeparation REAL);
CREATE TABLE Hvacs (ID INTEGER, SysType INTEGER, CommonAH TEXT, name TEXT, SysStart INTEGER, Duration INTEGER,
  Supply REAL, SupplyUnits INTEGER, CoilFactor REAL, Configuration INTEGER, Pressure REAL, PressureUnits INTEGER,
  CoolingOccTemp REAL, CoolingUnocTemp REAL, HeatingTemp REAL, Airplenum INTEGER, PercentRoofLoad INTEGER,
  PercentLightingLoad INTEGER, PercentWallLoad INTEGER, LatentSafety REAL, SensSafety REAL, HeatSafety REAL);
CREATE TABLE Connect ([HVAC ID] INTEGER, [Zone Id] INTEGER);
)sql";

// Runs `sql` on the old project database `file` (made when missing); the
// database's error, or empty when it ran.
inline std::string ChangeVersion30Project(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  char* error = nullptr;
  const bool ran = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
  std::string why = ran ? std::string() : std::string(error ? error : "failed");
  sqlite3_free(error);
  sqlite3_close(db);
  return why;
}

// A building of `zones` zones "Zone <n>" in Chicago, each with a wall, its
// window and a partition, served `perSystem` to an air handler "AHU-<n>"
// (one handler for all when `perSystem` is 0); every tenth zone also serves
// the first handler, which makes a copy of it.
inline std::string Version30Building(int zones, int perSystem) {
  const std::string n =
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(zones) + ") ";
  const std::string system = perSystem > 0 ? "(i - 1) / " + std::to_string(perSystem) + " + 1" : "1";
  return std::string(kVersion30Tables) +
         "INSERT INTO Project VALUES ('United States', 'Illinois', 'Chicago/O''Hare Arpt', 41.98, 673, 91, 74, 20, "
         "-1.5, 1, 6, 9);" +
         n +
         "INSERT INTO Zones SELECT i, 'Zone ' || i, 1000, 40, 1, 1.2, 0, 0, 0.5, 0, 0, 100, 0, 1, 250, 200, 0, 0, "
         "0, 0, 0, 0, 0, 0, 0, 0, 0 FROM n;" +
         n + "INSERT INTO GrossArea SELECT i, 1, 400, (i % 8) + 1, 0, 0, 1, 0, 20, 0, 0 FROM n;" + n +
         "INSERT INTO Partitions SELECT i, 100, 0.3, 1, 80, 1, 65 FROM n;" + n +
         "INSERT INTO FenestrationType SELECT i, 1, 0.55, 0.6, 0, 0, 0, 0, 0 FROM n;" + n +
         "INSERT INTO Hvacs SELECT DISTINCT " + system + ", 2, 'Yes', 'AHU-' || (" + system +
         "), 7, 12, 55, 2, 0.1, 1, 2.5, 1, 75, 85, 70, 1, 30, 20, 10, 5, 10, 15 "
         "FROM n;" +
         n + "INSERT INTO Connect SELECT " + system + ", i FROM n;" + n +
         "INSERT INTO Connect SELECT 1, i FROM n WHERE i % 10 = 0 AND " + system + " <> 1;";
}

}  // namespace zelkor::test
