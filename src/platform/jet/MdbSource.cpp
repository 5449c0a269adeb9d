// The reader of the older desktop database format, over libmdb. libmdb hands
// every value over as text, written with the C library's number formatting:
// the reads run under the "C" locale of this thread, so a decimal comma of
// the user's locale can never creep into a number.

#include <locale.h>
// glib first: the header below includes it inside extern "C", where its C++
// parts cannot stand.
#include <glib.h>
#include <mdbtools.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "dao/Errors.h"
#include "jet/Sources.h"
#include "vb/Error.h"

namespace jet {
namespace fs = std::filesystem;
namespace {

// Switches this thread to the "C" locale while it lives.
class CLocaleScope {
 public:
  // If newlocale fails, c_ is null, uselocale is not called and the thread keeps the locale it
  // had. c_ must stay declared before previous_, since members are initialised in order of
  // declaration.
  CLocaleScope() : c_(newlocale(LC_ALL_MASK, "C", nullptr)), previous_(c_ ? uselocale(c_) : nullptr) {}
  ~CLocaleScope() {
    if (!c_) return;
    // The thread goes back to its former locale first: a locale still in use must not be freed.
    uselocale(previous_);
    freelocale(c_);
  }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t c_;
  locale_t previous_;
};

// Both the type that Columns reports and the way ValueOf parses a value come from this mapping, so
// the two agree. Money and numeric columns become Double, and a type without a case of its own is
// read as Text.
ColumnType TypeOf(int mdbType) {
  switch (mdbType) {
    case MDB_BOOL:
      return ColumnType::Boolean;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
      return ColumnType::Integer;
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
      return ColumnType::Double;
    case MDB_DATETIME:
      return ColumnType::DateTime;
    case MDB_BINARY:
    case MDB_OLE:
      return ColumnType::Bytes;
    default:
      return ColumnType::Text;
  }
}

// Being noreturn, this lets Number end in a call to it without a return value.
[[noreturn]] void RaiseUnreadable(const std::string& what) { vb::Raise(dao::err::CorruptDatabase, what); }

struct TableCloser {
  void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};
using TableHandle = std::unique_ptr<MdbTableDef, TableCloser>;

// Keeps one libmdb handle open for its whole life. Columns and ReadRows each get a table
// definition of their own from Open, which is freed before they return and so before the handle
// closes.
class MdbSource final : public SourceDatabase {
 public:
  explicit MdbSource(const fs::path& file) : file_(file) {
    CLocaleScope c;
    mdb_ = mdb_open(file.c_str(), MDB_NOFLAGS);
    if (!mdb_) RaiseUnreadable("Cannot read the database '" + file.string() + "'.");
    // Dates then arrive as texts such as "2024-03-05 14:07:09", the form the interface promises;
    // ValueOf passes them on unparsed.
    mdb_set_date_fmt(mdb_, "%Y-%m-%d %H:%M:%S");
    if (!mdb_read_catalog(mdb_, MDB_TABLE)) {
      // A constructor that throws never reaches the destructor, so the handle is closed here.
      mdb_close(mdb_);
      RaiseUnreadable("The database '" + file.string() + "' has no readable catalog.");
    }
  }
  ~MdbSource() override { mdb_close(mdb_); }

  std::vector<std::string> TableNames() const override {
    std::vector<std::string> names;
    for (unsigned i = 0; i < mdb_->num_catalog; ++i) {
      const auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
      if (entry->object_type == MDB_TABLE && !mdb_is_system_table(const_cast<MdbCatalogEntry*>(entry))) {
        names.emplace_back(entry->object_name);
      }
    }
    return names;
  }

  std::vector<Column> Columns(const std::string& table) const override {
    CLocaleScope c;
    TableHandle def = Open(table);
    std::vector<Column> columns;
    for (unsigned i = 0; i < def->num_cols; ++i) {
      const auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
      columns.push_back({col->name, TypeOf(col->col_type)});
    }
    return columns;
  }

  void ReadRows(const std::string& table, const std::function<void(const Row&)>& row) const override {
    // The scope lasts for the whole loop, so the callback runs under the "C" locale too.
    CLocaleScope c;
    TableHandle def = Open(table);
    const size_t count = def->num_cols;
    // libmdb keeps the addresses of these buffers and of the lengths and writes each fetched row
    // into them. Neither vector may be resized or moved once the columns are bound.
    std::vector<std::vector<char>> buffers(count, std::vector<char>(mdb_->bind_size + 1, '\0'));
    std::vector<int> lengths(count, 0);
    // libmdb numbers bound columns from 1, while the vectors count from 0.
    for (size_t i = 0; i < count; ++i)
      mdb_bind_column(def.get(), static_cast<int>(i + 1), buffers[i].data(), &lengths[i]);
    mdb_rewind_table(def.get());
    Row values(count);
    while (mdb_fetch_row(def.get())) {
      for (size_t i = 0; i < count; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, i));
        values[i] = ValueOf(col, buffers[i].data(), lengths[i]);
      }
      // The same Row is overwritten by the next fetch, so a callback must copy what it wants to
      // keep.
      row(values);
    }
  }

 private:
  // Finds the table by name without regard to case; the first match wins. System tables are not
  // filtered out here, unlike in TableNames. The handle owns the definition before its columns are
  // read, so a failure there still frees it.
  TableHandle Open(const std::string& table) const {
    for (unsigned i = 0; i < mdb_->num_catalog; ++i) {
      auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
      if (entry->object_type != MDB_TABLE || strcasecmp(entry->object_name, table.c_str()) != 0) continue;
      TableHandle def(mdb_read_table(entry));
      if (!def || !mdb_read_columns(def.get()))
        RaiseUnreadable("Cannot read the table " + table + " of '" + file_.string() + "'.");
      return def;
    }
    vb::Raise(dao::err::TableNotFound, "The table '" + table + "' is not in '" + file_.string() + "'.");
  }

  // Turns the bound text of one field into a value, with Null for an empty one. Booleans are the
  // exception: a text other than libmdb's own word for true counts as false, so they are never
  // Null.
  dao::Value ValueOf(MdbColumn* col, const char* text, int length) const {
    switch (TypeOf(col->col_type)) {
      case ColumnType::Boolean:
        return std::strcmp(text, mdb_->boolean_true_value) == 0;
      case ColumnType::Integer:
      case ColumnType::Double:
        return Number(col->col_type, text, length);
      case ColumnType::Bytes:
        return Binary(col, text, length);
      case ColumnType::DateTime:
        if (length == 0) return nullptr;
        return std::string(text, static_cast<size_t>(length));
      case ColumnType::Text:
        break;
    }
    // The older format cannot tell an empty text from a Null one.
    if (length == 0) return nullptr;
    return std::string(text, static_cast<size_t>(length));
  }

  // Parses with from_chars, which ignores the locale: "42" in an integer column gives the int64_t
  // 42, "1.5" in a floating one the double 1.5. Text that does not start with a number, or a
  // number out of range, raises instead of turning into 0 or Null.
  dao::Value Number(int mdbType, const char* text, int length) const {
    if (length == 0) return nullptr;
    const char* end = text + length;
    if (TypeOf(mdbType) == ColumnType::Integer) {
      int64_t whole = 0;
      if (std::from_chars(text, end, whole).ec == std::errc()) return whole;
    } else {
      double number = 0;
      if (std::from_chars(text, end, number).ec == std::errc()) return number;
    }
    RaiseUnreadable("The number '" + std::string(text, static_cast<size_t>(length)) + "' in '" + file_.string() +
                    "' cannot be read.");
  }

  dao::Value Binary(MdbColumn* col, const char* bound, int length) const {
    if (col->col_type == MDB_BINARY) {
      if (length == 0) return nullptr;
      return dao::Bytes(bound, bound + length);
    }
    // OLE data is not taken from the bound buffer: libmdb reads the full content through the
    // column, so this must happen while its row is the current one. The block returned belongs to
    // the caller and is freed once copied.
    size_t size = 0;
    void* data = mdb_ole_read_full(mdb_, col, &size);
    if (!data) return nullptr;
    dao::Bytes bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    std::free(data);
    return bytes;
  }

  fs::path file_;
  // Not null once the constructor has succeeded; the other methods use it unchecked.
  MdbHandle* mdb_ = nullptr;
};

}  // namespace

std::unique_ptr<SourceDatabase> OpenMdbSource(const fs::path& file) { return std::make_unique<MdbSource>(file); }

}  // namespace jet
