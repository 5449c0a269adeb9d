// Lays out the blank project set in the program folder: the files of a new,
// empty project in the folder BlankProject, and the same files packed as the
// blank data set archive. Run by the build.
//
// Usage: MakeBlankProject <program folder>

#include <ProjectSchema/ProjectFiles.h>
#include <ProjectSchema/Schema.h>
#include <QMV42WOL/DefaultWeather.h>
#include <QMV42WOL/DesignProfiles.h>
#include <ToolSupport/SqliteFile.h>
#include <VTMDoorObj10/VTMDoorObjStruct.h>
#include <VTMRoofObj10/DefaultRoof.h>
#include <VTMSchedObj10/VTMSchedObjStruct.h>
#include <VTMSpaceObj10/DefaultSpace.h>
#include <VTMSystemObj10/DefaultAirSystems.h>
#include <VTMShadeObj10/VTMShadeObjStruct.h>
#include <VTMWallObj10/DefaultWall.h>
#include <VTMWindowObj10/VTMWindowObjStruct.h>
#include <sqlite3.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace ProjectSchema;

namespace {

// --- Element data files -------------------------------------------------------

// Writes a kind's default into `file`, which exists and is empty: record 0 of
// an element data file, or the whole default file of the weather and the
// default air system. It throws on failure, which fails the build.
using WriteDefault = void (*)(const fs::path& file);

struct DataFile {
  std::string_view suffix;
  WriteDefault writeDefault;
};

// The default design weather is Chicago O'Hare as the city weather database
// in the program folder holds it (WMO station 725300), with its design days
// built with the temperature-correction file laid out there too; the blank
// set is a sub-folder of the program folder.
constexpr const char* kDefaultSiteWMO = "725300";

QMV42WOL::DesignSite ReadDefaultSite(const fs::path& cityDatabase) {
  using zelkor::tools::SqliteFile;
  const SqliteFile db(cityDatabase, SqliteFile::Access::ReadOnly);
  const zelkor::tools::SqliteStatement query(
      db,
      "SELECT l.Name, c.Name, l.Region_ID, p.Latitude, p.Longitude, p.Elevation, p.Summer_Design_DB, p.Summer_Coinc_WB,"
      " p.Summer_Daily_Range, p.Winter_Design_DB, p.Winter_Coinc_WB, p.Atmospheric_Clearness,"
      " p.Avg_Ground_Reflectivity, p.Soil_Conductivity, p.Time_Zone_Meridian, d.Description, p.DST_First_Month,"
      " p.DST_First_Day, p.DST_Last_Month, p.DST_Last_Day"
      " FROM CITIES c JOIN Locations l ON l.ID = c.Location_ID JOIN City_params p ON p.City_ID = c.ID"
      " JOIN Data_Sources d ON d.ID = p.Source_ID WHERE c.WMO = ?");
  sqlite3_stmt* row = query.get();
  sqlite3_bind_text(row, 1, kDefaultSiteWMO, -1, SQLITE_STATIC);
  if (sqlite3_step(row) != SQLITE_ROW)
    throw std::runtime_error(cityDatabase.string() + " has no station " + kDefaultSiteWMO + " for the default weather");
  for (int column = 0; column < sqlite3_column_count(row); ++column)
    if (sqlite3_column_type(row, column) == SQLITE_NULL)
      throw std::runtime_error(std::string("the default weather's ") + sqlite3_column_name(row, column) + " is Null");
  auto number = [&](int column) { return static_cast<float>(sqlite3_column_double(row, column)); };
  auto text = [&](int column) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, column))); };
  QMV42WOL::DesignSite site;
  site.state = text(0);
  site.city = text(1);
  site.region = sqlite3_column_int(row, 2);
  site.latitude = number(3);
  site.longitude = number(4);
  site.elevation = number(5);
  site.summerDB = number(6);
  site.summerWB = number(7);
  site.dailyRange = number(8);
  site.winterDB = number(9);
  site.winterWB = number(10);
  site.atmosClear = number(11);
  site.grdReflect = number(12);
  site.soilConductivity = number(13);
  site.tzMeridian = number(14);
  site.source = text(15);
  auto whole = [&](int column) { return static_cast<int16_t>(sqlite3_column_int(row, column)); };
  site.firstMonthDST = whole(16);
  site.firstDayDST = whole(17);
  site.lastMonthDST = whole(18);
  site.lastDayDST = whole(19);
  return site;
}

void WriteDefaultDesignWeather(const fs::path& file) {
  const fs::path programFolder = file.parent_path().parent_path();
  QMV42WOL::WriteDefaultDesignWeather(file, programFolder / QMV42WOL::kTempCorrFileName,
                                      ReadDefaultSite(programFolder / ProjectFileName(CityWeatherDatabaseSuffix)));
}

// The data files of a new project. This table is where each library brings its
// default element: set the kind's writer here and link the library in this
// folder's CMakeLists.txt. A file whose library gives no default yet is laid
// out empty. The report options file is left out until its library gives its
// defaults here: the library creates a missing file with them, while it would
// reject an empty one.
const DataFile kDataFiles[] = {
    {SpaceFileSuffix, VTMSpaceObj10::WriteDefaultSpaceRecord},
    {WallFileSuffix, VTMWallObj10::WriteDefaultWallRecord},
    {RoofFileSuffix, VTMRoofObj10::WriteDefaultRoofRecord},
    {WindowFileSuffix, VTMWindowObj10::WriteDefaultWindowRecord},
    {DoorFileSuffix, VTMDoorObj10::WriteDefaultDoorRecord},
    {ShadeFileSuffix, VTMShadeObj10::WriteDefaultShadeRecord},
    {ScheduleFileSuffix, VTMSchedObj10::WriteDefaultScheduleRecord},
    {DesignWeatherFileSuffix, WriteDefaultDesignWeather},
    {SimulationWeatherFileSuffix, nullptr},
    {DefaultAirSystemFileSuffix, VTMSystemObj10::WriteDefaultAirSystem},
};

void WriteDataFiles(const fs::path& folder) {
  for (const DataFile& dataFile : kDataFiles) {
    const fs::path file = folder / ProjectFileName(dataFile.suffix);
    if (!std::ofstream(file, std::ios::binary)) throw std::runtime_error("cannot create " + file.string());
    if (dataFile.writeDefault) dataFile.writeDefault(file);
  }
}

// --- Databases ----------------------------------------------------------------

using Database = zelkor::tools::SqliteFile;

void CreateIndexDatabase(const fs::path& file) {
  Database db(file);
  ApplySchema(db.get(), ProjectDatabase::Index);
  // The weather library reads and replaces the first row of each weather
  // table, so a project starts with one that names no site yet.
  db.Check(sqlite3_exec(db.get(),
                        "INSERT INTO DesWeatherIndex (nIndex, szDesCityName) VALUES (1, '');"
                        "INSERT INTO SimWeatherIndex (nIndex, szSimCityName) VALUES (1, '');",
                        nullptr, nullptr, nullptr));
}

// A fixed node of every project tree. The images are those of the tree's image
// list: 1 project, 2 weather, 19 open folder, 20 closed folder (the library's
// folders are shown closed when the tree is built).
struct FixedNode {
  const char* key;
  const char* name;
  const char* parent;  // nullptr for the root
  int indentLevel;
  int image;
};

// In tree order: each parent comes before its children.
const FixedNode kFixedNodes[] = {
    {"PROJ", "Project", nullptr, 0, 1},
    {"WEA", "Weather", "PROJ", 1, 2},
    {"UAZ", "Unassigned Zones", "PROJ", 1, 19},
    {"SYS", "Air Systems", "PROJ", 1, 19},
    {"LIB", "Libraries", "PROJ", 1, 19},
    {"WALL", "Walls", "LIB", 2, 20},
    {"ROOF", "Roofs", "LIB", 2, 20},
    {"WIND", "Windows", "LIB", 2, 20},
    {"DOOR", "Doors", "LIB", 2, 20},
    {"SHADE", "External Shades", "LIB", 2, 20},
};

void CreateTreeDatabase(const fs::path& file) {
  Database db(file);
  ApplySchema(db.get(), ProjectDatabase::Tree);
  sqlite3_stmt* insert = nullptr;
  db.Check(sqlite3_prepare_v2(db.get(),
                              "INSERT INTO TREEVIEW (RecIndex, NodeKey, NodeName, NodeSeq, IndentLevel,"
                              " ImageIndex1, ImageIndex2, Category, Visible) VALUES (0, ?, ?, ?, ?, ?, ?, ?, 1)",
                              -1, &insert, nullptr));
  int seq = 0;
  for (const FixedNode& node : kFixedNodes) {
    sqlite3_bind_text(insert, 1, node.key, -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, node.name, -1, SQLITE_STATIC);
    sqlite3_bind_int(insert, 3, ++seq);
    sqlite3_bind_int(insert, 4, node.indentLevel);
    sqlite3_bind_int(insert, 5, node.image);
    sqlite3_bind_int(insert, 6, node.image);
    if (node.parent) sqlite3_bind_text(insert, 7, node.parent, -1, SQLITE_STATIC);
    else sqlite3_bind_null(insert, 7);
    const int result = sqlite3_step(insert);
    sqlite3_reset(insert);
    if (result != SQLITE_DONE) {
      sqlite3_finalize(insert);
      db.Check(result);
    }
  }
  sqlite3_finalize(insert);
}

// --- Archive ------------------------------------------------------------------

// Packs the files of `folder` at the root of a new zip archive, each under
// its own name or, with a prefix, with that prefix in place of the program
// code.
void PackArchive(const fs::path& folder, const fs::path& archive, std::string_view prefix = {}) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());

  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) throw std::runtime_error("cannot create " + archive.string());
  for (const fs::path& file : files) {
    std::string name = file.filename().string();
    if (!prefix.empty() && name.starts_with(ProgramCode)) name.replace(0, ProgramCode.size(), prefix);
    zip_source_t* source = zip_source_file(zip, file.c_str(), 0, -1);
    if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      const std::string what = zip_strerror(zip);
      zip_source_free(source);
      zip_discard(zip);
      throw std::runtime_error("cannot add " + file.string() + " to " + archive.string() + ": " + what);
    }
  }
  if (zip_close(zip) != 0) {
    const std::string what = zip_strerror(zip);
    zip_discard(zip);
    throw std::runtime_error("cannot write " + archive.string() + ": " + what);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: MakeBlankProject <program folder>\n";
    return 2;
  }
  try {
    const fs::path programFolder = argv[1];
    const fs::path set = programFolder / BlankProjectFolder;
    fs::remove_all(set);
    fs::create_directories(set);
    CreateIndexDatabase(set / ProjectFileName(IndexDatabaseSuffix));
    CreateTreeDatabase(set / ProjectFileName(TreeDatabaseSuffix));
    WriteDataFiles(set);
    // Version 4.0 kept the record layouts of today's files under its own
    // code: its blank set, which the data of its archives are laid over, is
    // today's under the old names.
    PackArchive(set, programFolder / "QRD40.ZIP", "QRD40");
    PackArchive(set, programFolder / BlankDataSetArchive);
  } catch (const std::exception& e) {
    std::cerr << "MakeBlankProject: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
