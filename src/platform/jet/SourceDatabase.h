#pragma once
// A database that older projects bring with them, read-only: a file of the
// older desktop database format (Jet 3 or 4, as versions 3.0 and 4.0 of the
// program wrote them) or a SQLite file holding the same tables. Whoever reads
// old tables reads them through this one interface and never minds which.
//
// Values arrive as dao::Value: Booleans as Booleans, whole numbers, floating
// numbers, texts (UTF-8), dates and times as texts "YYYY-MM-DD HH:MM:SS",
// binary data as bytes; an empty field is Null. Numbers never depend on the
// locale the program runs in.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dao/Value.h"

namespace jet {

enum class ColumnType { Boolean, Integer, Double, Text, DateTime, Bytes };

struct Column {
  std::string Name;
  ColumnType Type;
};

using Row = std::vector<dao::Value>;

class SourceDatabase {
 public:
  virtual ~SourceDatabase() = default;

  // The user tables, in the order the file lists them.
  virtual std::vector<std::string> TableNames() const = 0;
  // The columns of a table in their order; a missing table raises 3078.
  virtual std::vector<Column> Columns(const std::string& table) const = 0;
  // Calls `row` with every row of `table`, values in column order.
  virtual void ReadRows(const std::string& table, const std::function<void(const Row&)>& row) const = 0;

  // Whether the file has a table of that name (compared without case, as
  // the older engine compared names).
  bool HasTable(const std::string& table) const;
  // The index of a column in Columns(table), compared without case; -1 when
  // there is none.
  static int ColumnIndex(const std::vector<Column>& columns, const std::string& name);
};

// What reading a file of the older format may take. A damaged file can send
// libmdb into an endless loop or an endless allocation: such a file is read by
// the reader program "JetReader" of the program folder, which is stopped, and
// the file taken for damaged, once it runs longer or asks for more memory.
struct ReadLimits {
  std::chrono::milliseconds time = std::chrono::seconds(30);
  uint64_t memoryBytes = uint64_t{1} << 30;
};

// Opens a database file for reading, by what its first bytes say it is.
// Raises 3024 when the file is missing, 3044 when its path is longer than the
// system allows, 3051 when it is no file (a folder, a pipe) and 3343 when it
// is neither format; a file of either format that cannot be read, or whose
// reading passes the limits, raises 3049 naming the file (never the copy it
// was read through). Error 75 names a temporary folder that cannot be made.
std::unique_ptr<SourceDatabase> OpenSourceDatabase(const std::filesystem::path& file, const ReadLimits& limits = {});

// Whether a file starts as a database of the older desktop format.
bool IsJetFile(const std::filesystem::path& file);

}  // namespace jet
