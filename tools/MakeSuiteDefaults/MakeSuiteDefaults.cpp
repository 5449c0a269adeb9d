// Builds the default suite configuration database ("R48deflt.mdb") that the
// repair utility rebuilds a suite's configuration from: the rows of this
// program (its name and version, the files of the program folder, and the
// data files of a project with the blank project set's templates) and the
// entries every program of the suite shares (code "XXXYY": the repair
// utility itself and the project's marker file). Run by the build.
//
// Usage: MakeSuiteDefaults <database file>

#include <ToolSupport/BuildAside.h>

#include <array>
#include <filesystem>
#include <string>

#include "Pravix/model/SuiteConfig.h"
#include "ProjectSchema/ProjectFiles.h"
#include "dao/DBEngine.h"

namespace {

namespace fs = std::filesystem;
using namespace ProjectSchema;

constexpr const char* kProgramName = "Zelkor";
constexpr double kProgramVersion = 4.1;
constexpr int kDataStyle = 1;
constexpr int kCopiedFromTemplate = 1;  // nCreateMethod: the file starts as a copy of its template
constexpr int kMadeByTheSuite = 0;      // nCreateMethod: the project data server writes the file

// The files of the program folder besides the project templates.
constexpr std::string_view kProgramFiles[] = {"QRD41",       "Resource.mdb", "RTSCoeffs10.mdb", "RPTERR42.MDB",
                                              "QMV32T03.ro", "QRD41.qhc",    "QRD41.qch",       "QRD41.ZIP"};
constexpr std::string_view kProgramFileSuffixes[] = {CityWeatherDatabaseSuffix, SpaceUsageDatabaseSuffix,
                                                     VavTemplateSuffix, HeatPumpTemplateSuffix};
// The data files of a project, each made from its template in the blank project set.
constexpr std::string_view kDataFileSuffixes[] = {IndexDatabaseSuffix,
                                                  TreeDatabaseSuffix,
                                                  SpaceFileSuffix,
                                                  WallFileSuffix,
                                                  RoofFileSuffix,
                                                  WindowFileSuffix,
                                                  DoorFileSuffix,
                                                  ShadeFileSuffix,
                                                  ScheduleFileSuffix,
                                                  DesignWeatherFileSuffix,
                                                  SimulationWeatherFileSuffix,
                                                  DefaultAirSystemFileSuffix};

void Build(const fs::path& file) {
  const std::string code(ProgramCode), shared(SuiteConfig::kSharedCode);
  dao::Database db = dao::DBEngine::Instance().Workspaces(0).CreateDatabase(file);
  SuiteConfig::CreateTables(db);
  db.Execute("INSERT INTO Installed (sPDSG, sName, fVersion, nDataStyle) VALUES (?, ?, ?, ?)",
             {code, kProgramName, kProgramVersion, kDataStyle});
  const std::string addProgramFile = "INSERT INTO ProgSpecification (sPDSG, sFileName) VALUES (?, ?)";
  for (std::string_view name : kProgramFiles) db.Execute(addProgramFile, {code, std::string(name)});
  for (std::string_view suffix : kProgramFileSuffixes) db.Execute(addProgramFile, {code, ProjectFileName(suffix)});
  for (const char* name : {"Pravix", "R48deflt.mdb"}) db.Execute(addProgramFile, {shared, name});

  const std::string addDataFile =
      "INSERT INTO DataSpecification (sPDSG, sFileName, bRequiredFlag, bVerifyFlag, bArchiveFlag, bEraseFlag,"
      " nCreateMethod, sSourceFileName) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
  for (std::string_view suffix : kDataFileSuffixes) {
    const std::string name = ProjectFileName(suffix);
    db.Execute(addDataFile, {code, name, true, true, true, true, kCopiedFromTemplate,
                             (fs::path(BlankProjectFolder) / name).generic_string()});
  }
  db.Execute(addDataFile, {shared, "PROJECT.KJP", true, true, true, false, kMadeByTheSuite, nullptr});
  db.Close();
}

}  // namespace

int main(int argc, char* argv[]) {
  return zelkor::tools::BuildAside("MakeSuiteDefaults", std::array<std::string_view, 0>{}, argc, argv,
                                   [](const std::array<fs::path, 0>&, const fs::path& file) { Build(file); });
}
