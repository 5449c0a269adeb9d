#pragma once
// The suite configuration database the suite's programs share
// ("R48pravcfg.mdb" in the suite folder) and its default copy
// ("R48deflt.mdb", in the repair utility's program folder): which programs
// are installed (table Installed), their program files (ProgSpecification)
// and their data files (DataSpecification), every row keyed by the program
// code in sPDSG. Both are SQLite files with these table and column names.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "dao/Database.h"

namespace SuiteConfig {

inline constexpr std::string_view kConfigFileName = "R48pravcfg.mdb";
inline constexpr std::string_view kDefaultFileName = "R48deflt.mdb";
// The code of the entries shared by every program of the suite.
inline constexpr std::string_view kSharedCode = "XXXYY";

// A table of the configuration and its columns, in the order a row is copied.
struct Table {
  std::string_view name;
  std::vector<std::string_view> columns;
};
// Installed, ProgSpecification, DataSpecification.
const std::array<Table, 3>& Tables();

// Creates the three tables in a new, empty database.
void CreateTables(dao::Database& db);

// Whether a file name a table gives stays inside the folder it is read in:
// a relative path that names a file, without ".." or a root.
bool StaysInside(std::string_view fileName);

// The configuration a program of the suite reads: the suite's own, or, while
// the suite has none yet, the default database beside the program.
std::filesystem::path ConfigurationToRead(const std::filesystem::path& suiteFolder,
                                          const std::filesystem::path& programFolder);

// A data file of a new project and the template it starts as: `source` in the
// program folder, `target` in the project folder.
struct ProjectTemplate {
  std::string source;
  std::string target;
};
// The templates of a program's project files, in the table's order. A row
// naming a file outside its folder raises std::runtime_error naming it.
std::vector<ProjectTemplate> ProjectTemplates(const std::filesystem::path& configuration, std::string_view programCode);

}  // namespace SuiteConfig
