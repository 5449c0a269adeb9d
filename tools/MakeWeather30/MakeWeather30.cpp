// Builds "QRD4030Wth.mdb", the city lookup of the conversion of version-3.0
// projects, from the program's city weather database (itself built from the
// ASHRAE 2013 design conditions, its sources listed in its Data_Sources):
//   Region1 (RGN_NBR, RGN_NAM)             the countries
//   GRP1 (GRP_NBR, GRP_NAME, RGN1_NBR)     their states or provinces (a
//                                          country without them is its own group)
//   TranslationProps (group, name, Longitude, Winter_Coinc_WB)
//                                          the stations: longitude as the city
//                                          database holds it, and the winter
//                                          wet-bulb of the winter design
//                                          dry-bulb at the station's elevation
//                                          (psychro::WinterWetBulb), as the
//                                          conversion computes it for a city
//                                          it does not find
//   Data_Sources (ID, Description)         where the rows come from

#include <ToolSupport/BuildAside.h>
#include <ToolSupport/SqliteFile.h>
#include <psychro/WinterWetBulb.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using zelkor::tools::SqliteFile;
using zelkor::tools::SqliteStatement;

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE Data_Sources (ID INTEGER PRIMARY KEY, Description TEXT NOT NULL);
CREATE TABLE Region1 (RGN_NBR INTEGER PRIMARY KEY, RGN_NAM TEXT NOT NULL COLLATE NOCASE);
CREATE TABLE GRP1 (GRP_NBR INTEGER PRIMARY KEY, GRP_NAME TEXT NOT NULL COLLATE NOCASE,
                   RGN1_NBR INTEGER NOT NULL REFERENCES Region1 (RGN_NBR));
CREATE TABLE TranslationProps ("group" INTEGER NOT NULL REFERENCES GRP1 (GRP_NBR), name TEXT NOT NULL COLLATE NOCASE,
                               Longitude REAL NOT NULL, Winter_Coinc_WB REAL NOT NULL);
CREATE INDEX TranslationPropsByName ON TranslationProps (name, "group");
)sql";

constexpr const char* kCopies = R"sql(
INSERT INTO Data_Sources (ID, Description)
  SELECT ID, 'City weather database QRD41WTH.MDB: ' || Description FROM city.Data_Sources;
INSERT INTO Region1 (RGN_NBR, RGN_NAM) SELECT ID, Name FROM city.Regions;
INSERT INTO GRP1 (GRP_NBR, GRP_NAME, RGN1_NBR) SELECT ID, Name, Region_ID FROM city.Locations;
)sql";

void Build(const fs::path& cityDatabase, const fs::path& file) {
  if (!fs::is_regular_file(cityDatabase))
    throw std::runtime_error("no city weather database at " + cityDatabase.string());
  SqliteFile db(file);
  {
    SqliteStatement attach(db, "ATTACH DATABASE ? AS city");
    sqlite3_bind_text(attach.get(), 1, cityDatabase.c_str(), -1, SQLITE_TRANSIENT);
    db.Check(sqlite3_step(attach.get()));
  }
  db.Execute("BEGIN");
  db.Execute(kSchema);
  db.Execute(kCopies);
  SqliteStatement stations(db,
                           "SELECT c.Location_ID, c.Name, p.Longitude, p.Winter_Design_DB, p.Elevation "
                           "FROM city.CITIES c JOIN city.City_params p ON p.City_ID = c.ID ORDER BY c.ID");
  SqliteStatement insert(
      db, "INSERT INTO TranslationProps (\"group\", name, Longitude, Winter_Coinc_WB) VALUES (?, ?, ?, ?)");
  int rc = 0;
  while ((rc = sqlite3_step(stations.get())) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stations.get(), 1));
    float wetBulb = 0;
    if (!psychro::WinterWetBulb(static_cast<float>(sqlite3_column_double(stations.get(), 3)),
                                static_cast<float>(sqlite3_column_double(stations.get(), 4)), wetBulb)) {
      throw std::runtime_error(std::string("no winter wet-bulb for ") + name);
    }
    sqlite3_bind_int(insert.get(), 1, sqlite3_column_int(stations.get(), 0));
    sqlite3_bind_text(insert.get(), 2, name, -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert.get(), 3, sqlite3_column_double(stations.get(), 2));
    sqlite3_bind_double(insert.get(), 4, wetBulb);
    db.Check(sqlite3_step(insert.get()));
    sqlite3_reset(insert.get());
  }
  db.Check(rc);
  db.Execute("COMMIT");
}

}  // namespace

int main(int argc, char* argv[]) {
  return zelkor::tools::BuildAside("MakeWeather30", "city weather database", argc, argv, Build);
}
