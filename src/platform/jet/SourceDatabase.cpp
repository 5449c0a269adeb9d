/*
 * Decides which reader opens a database file, going by the file's first bytes and not by its
 * extension. The path is first checked to be a regular file; then a Jet signature leads to the
 * separate reader process and a SQLite signature to the direct reader, while other content raises
 * an error. The name lookups shared by the readers are here too, built on one comparison without
 * case.
 */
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

// Passing both ends makes names of different length unequal. The casts matter because toupper is
// undefined for negative char values, which bytes of UTF-8 text can be.
bool SameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

// Returns fewer bytes than asked when the file is shorter, and none when it cannot be opened, so
// callers must allow for a short result.
std::string Header(const fs::path& file, size_t length) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(length, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(length));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// The signature is 15 characters and a closing zero byte; the explicit length 16 keeps that zero
// in the comparison.
bool IsSqliteFile(const fs::path& file) { return Header(file, 16) == std::string("SQLite format 3\0", 16); }

// What a path names when it is no file: said as the user would say it.
std::string KindOf(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a named pipe";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
      return "a device";
    default:
      return "no file";
  }
}

// Raises unless the path names a file that can be read as one: a folder or
// a pipe is never opened, since reading a pipe would wait for ever.
void RequireFile(const fs::path& file) {
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (error == std::errc::filename_too_long)
    vb::Raise(dao::err::InvalidPath, "The path '" + file.string() + "' is longer than the system allows.");
  // Tested before the general error below, because status can set the error code for a missing
  // file as well.
  if (status.type() == fs::file_type::not_found)
    vb::Raise(dao::err::CouldNotFindFile, "Could not find file '" + file.string() + "'.");
  if (error) vb::Raise(dao::err::CannotOpenFile, "Cannot open '" + file.string() + "': " + error.message() + ".");
  if (status.type() != fs::file_type::regular)
    vb::Raise(dao::err::CannotOpenFile,
              "'" + file.string() + "' is " + KindOf(status.type()) + ", not a database file.");
}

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
  // 19 is the 4 bytes skipped plus the 15 of either signature.
  return header.size() == 19 && (header.substr(4) == "Standard Jet DB" || header.substr(4) == "Standard ACE DB");
}

std::unique_ptr<SourceDatabase> OpenSourceDatabase(const fs::path& file, const ReadLimits& limits) {
  // Must come first: the signature checks open the file, and opening a pipe could block.
  RequireFile(file);
  if (IsJetFile(file)) return OpenMdbSourceInReader(file, limits);
  if (IsSqliteFile(file)) return OpenSqliteSource(file, file);
  // An empty file ends up here too, as its header matches neither signature.
  vb::Raise(dao::err::UnrecognizedFormat, "Unrecognized database format '" + file.string() + "'.");
}

}  // namespace jet
