#include "jet/SourceDatabase.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "dao/Errors.h"
#include "jet/Sources.h"
#include "vb/Error.h"

namespace jet {
namespace fs = std::filesystem;
namespace {

constexpr int32_t kUnrecognizedFormat = 3343;

bool SameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

std::string Header(const fs::path& file, size_t length) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(length, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(length));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

bool IsSqliteFile(const fs::path& file) { return Header(file, 16) == std::string("SQLite format 3\0", 16); }

}  // namespace

bool SourceDatabase::HasTable(const std::string& table) const {
  const std::vector<std::string> names = TableNames();
  return std::any_of(names.begin(), names.end(), [&](const std::string& name) { return SameName(name, table); });
}

int SourceDatabase::ColumnIndex(const std::vector<Column>& columns, const std::string& name) {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (SameName(columns[i].Name, name)) return static_cast<int>(i);
  }
  return -1;
}

bool IsJetFile(const fs::path& file) {
  // Both engine generations sign the first page at byte 4.
  const std::string header = Header(file, 19);
  return header.size() == 19 && (header.substr(4) == "Standard Jet DB" || header.substr(4) == "Standard ACE DB");
}

std::unique_ptr<SourceDatabase> OpenSourceDatabase(const fs::path& file, const ReadLimits& limits) {
  if (!fs::is_regular_file(file)) vb::Raise(dao::err::CouldNotFindFile, "Could not find file '" + file.string() + "'.");
  if (IsJetFile(file)) return OpenMdbSourceInReader(file, limits);
  if (IsSqliteFile(file)) return OpenSqliteSource(file, file);
  vb::Raise(kUnrecognizedFormat, "Unrecognized database format '" + file.string() + "'.");
}

}  // namespace jet
