// Builds the space usage database of the program folder ("QRD41VNT.MDB") from
// data/space-usage: one usage per occupancy category of the ventilation
// table, each with a row for English units and one for metric units holding
// its two outdoor-air requirements, the people rate (per person) and the
// area rate (per floor area). Run by the build.
//
// Usage: MakeSpaceUsage <data folder> <database file>

#include <ToolSupport/BuildAside.h>
#include <ToolSupport/Csv.h>
#include <ToolSupport/SqliteFile.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using zelkor::tools::ParseNumber;
using zelkor::tools::SqliteFile;
using zelkor::tools::SqliteStatement;

constexpr const char* kSchema = R"sql(
CREATE TABLE SPACEUSAGE (
  SpaceUsageId INTEGER NOT NULL CHECK (SpaceUsageId > 0),
  SpaceUsage TEXT NOT NULL,
  UnitsSystemID INTEGER NOT NULL CHECK (UnitsSystemID IN (1, 2)),
  OAReq1 REAL CONSTRAINT "requirement not negative" CHECK (OAReq1 >= 0),
  OAReq1Units INTEGER CHECK (OAReq1Units BETWEEN 1 AND 4),
  OAReq2 REAL CONSTRAINT "requirement not negative" CHECK (OAReq2 >= 0),
  OAReq2Units INTEGER CHECK (OAReq2Units BETWEEN 1 AND 4),
  DefaultOccupantDensity REAL CHECK (DefaultOccupantDensity >= 0),
  AirClass INTEGER CHECK (AirClass BETWEEN 1 AND 3),
  PRIMARY KEY (SpaceUsageId, UnitsSystemID),
  UNIQUE (SpaceUsage, UnitsSystemID));
)sql";

// Requirement unit codes as the zone form numbers them.
constexpr int kPerFloorArea = 2;  // CFM/ft², L/(s·m²)
constexpr int kPerPerson = 3;     // CFM/person, L/s/person

struct UnitSystem {
  int id;
  double perPerson;     // from CFM/person
  double perFloorArea;  // from CFM/ft²
  double density;       // from people per 1000 ft²
};
// 1 CFM = 0.4719474432 L/s and 1 ft² = 0.09290304 m² (both exact), so
// 1 CFM/ft² = 5.08 L/(s·m²); metric densities are people per 100 m².
constexpr UnitSystem kUnitSystems[] = {
    {1, 1.0, 1.0, 1.0},
    {2, 0.4719474432, 5.08, 100 / 92.90304},
};

// The source files a few categories under "Food and Beverage Service,
// General" that the standard lists in its "General" group.
std::string GroupName(const std::string& group) {
  return group == "Food and Beverage Service, General" ? "General" : group;
}

struct Usage {
  std::string name;
  double peopleRate = 0, areaRate = 0;  // CFM/person, CFM/ft²; 0 where the standard gives none
  std::optional<double> density;        // people per 1000 ft²
  std::optional<int> airClass;          // blank for one category in the source
};

std::vector<Usage> ReadUsages(const fs::path& file) {
  std::vector<Usage> usages;
  for (const zelkor::tools::CsvRow& row : zelkor::tools::ReadCsvRows(file)) {
    try {
      const std::string &category = row["category"], &rp = row["rp_cfm_per_person"], &ra = row["ra_cfm_per_ft2"],
                        &density = row["default_density_per_1000ft2"], &airClass = row["air_class"];
      if (category.empty()) throw std::runtime_error("no category");
      if (rp.empty() && ra.empty()) throw std::runtime_error("neither a people nor an area rate");
      Usage u;
      u.name = GroupName(row["occupancy_group"]) + ": " + category;
      if (!rp.empty()) u.peopleRate = ParseNumber<double>(rp);
      if (!ra.empty()) u.areaRate = ParseNumber<double>(ra);
      if (!density.empty()) u.density = ParseNumber<double>(density);
      if (!airClass.empty()) u.airClass = ParseNumber<int>(airClass);
      usages.push_back(std::move(u));
    } catch (const std::exception& e) {
      throw std::runtime_error(file.string() + ":" + std::to_string(row.line) + ": " + e.what());
    }
  }
  return usages;
}

void Build(const fs::path& dataFolder, const fs::path& file) {
  const std::vector<Usage> usages = ReadUsages(dataFolder / "ventilation-62-1.csv");
  SqliteFile db(file);
  db.Execute("BEGIN");
  db.Execute(kSchema);
  const SqliteStatement insert(db,
                               "INSERT INTO SPACEUSAGE (SpaceUsageId, SpaceUsage, UnitsSystemID, OAReq1, OAReq1Units,"
                               " OAReq2, OAReq2Units, DefaultOccupantDensity, AirClass) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
  sqlite3_stmt* s = insert.get();
  // Identifiers in the table's order, the same for both unit systems, so that
  // a space keeps its usage when the unit system changes.
  for (std::size_t i = 0; i < usages.size(); ++i) {
    const Usage& u = usages[i];
    for (const UnitSystem& units : kUnitSystems) {
      sqlite3_bind_int(s, 1, static_cast<int>(i) + 1);
      sqlite3_bind_text(s, 2, u.name.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(s, 3, units.id);
      sqlite3_bind_double(s, 4, u.peopleRate * units.perPerson);
      sqlite3_bind_int(s, 5, kPerPerson);
      sqlite3_bind_double(s, 6, u.areaRate * units.perFloorArea);
      sqlite3_bind_int(s, 7, kPerFloorArea);
      if (u.density) sqlite3_bind_double(s, 8, *u.density * units.density);
      else sqlite3_bind_null(s, 8);
      if (u.airClass) sqlite3_bind_int(s, 9, *u.airClass);
      else sqlite3_bind_null(s, 9);
      const int result = sqlite3_step(s);
      sqlite3_reset(s);
      if (result != SQLITE_DONE)
        throw std::runtime_error("usage \"" + u.name + "\": " + sqlite3_errmsg(db.get()));
    }
  }
  db.Execute("COMMIT");
}

}  // namespace

int main(int argc, char* argv[]) { return zelkor::tools::BuildAside("MakeSpaceUsage", "data folder", argc, argv, Build); }
