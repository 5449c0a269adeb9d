#include "dao/Recordset.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <map>
#include <unordered_map>
#include <vector>

#include "dao/Connection.h"
#include "dao/Errors.h"
#include "dao/JetSql.h"
#include "dao/Sqlite.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/ShownText.h"

namespace dao {

namespace detail {

namespace {

std::string Text(const char* text) { return text ? text : ""; }

[[noreturn]] void RaiseReadOnly() { vb::Raise(err::ReadOnly, "Cannot update. Database or object is read-only."); }

}  // namespace

struct ColumnInfo {
  std::string name;
  std::string origin;     // the base table's column it shows; empty when it cannot be written
  std::string collation;  // of the table column it comes from
  std::string table;      // the table and column it is read from, when it is one table's column
  std::string column;
  bool boolean = false;
};

// The columns of a statement as a recordset of `updatable` rows of `table`
// described them, from column `first` on, while SQLite had prepared it
// `reprepared` times again.
struct DescribedColumns {
  int reprepared;
  int first;
  bool updatable;
  std::string table;
  std::vector<ColumnInfo> columns;
};

struct Row {
  int64_t rowid = 0;
  std::vector<Value> values;
  bool deleted = false;
};

enum class EditMode { None, Editing, Adding };
enum class Direction { Forward, Backward };

struct RecordsetState {
  std::shared_ptr<Connection> connection;
  std::string table;  // the table its rows come from, when each row carries its rowid
  bool updatable = false;
  bool tableType = false;
  std::vector<ColumnInfo> columns;
  std::vector<Row> rows;
  std::unordered_map<int64_t, size_t> positionOfRowid;
  ptrdiff_t position = 0;  // -1: before the first record; rows.size(): after the last
  int32_t live = 0;        // rows not deleted
  bool noMatch = false;

  EditMode mode = EditMode::None;
  std::vector<Value> buffer;
  std::vector<bool> assigned;

  std::string index;
  std::vector<std::string> indexColumns;
  Connection::ChangeMark indexed;  // the file as the rows were read in index order

  // Statements prepared once and run again: by criteria text, by the set of
  // fields written, by comparison and key length.
  std::map<std::string, Statement, std::less<>> criteria;
  std::map<std::vector<bool>, Statement> updates;
  std::map<std::vector<bool>, Statement> inserts;
  std::map<std::string, Statement> seeks;
  Statement reread;
  Statement remove;

  sqlite3* Db() const { return connection->Handle(); }

  // Reads the rows of `select`; with `withRowid` its first column is the
  // rowid of `table`'s rows.
  void Load(Statement& select, bool withRowid) {
    const int first = withRowid ? 1 : 0;
    // Stepped before its columns are read: a statement prepared before the
    // tables changed is prepared again by its first step.
    bool more = select.Step();
    if (columns.empty()) {
      columns = DescribeColumns(select, first);
      buffer.assign(columns.size(), Value());
      assigned.assign(columns.size(), false);
    }
    rows.clear();
    for (; more; more = select.Step()) {
      Row row;
      row.rowid = withRowid ? sqlite3_column_int64(select.get(), 0) : 0;
      row.values.reserve(columns.size());
      for (size_t c = 0; c < columns.size(); ++c) row.values.push_back(select.Column(first + int(c), columns[c].boolean));
      rows.push_back(std::move(row));
    }
    positionOfRowid.clear();
    if (withRowid)
      for (size_t i = 0; i < rows.size(); ++i) positionOfRowid[rows[i].rowid] = i;
    live = static_cast<int32_t>(rows.size());
    position = 0;
    mode = EditMode::None;
  }

  // The statement's columns as described for an earlier recordset of the
  // same kind, unless SQLite has prepared it again since; else described now
  // and kept with it.
  std::vector<ColumnInfo> DescribeColumns(Statement& select, int first) const {
    const int reprepared = select.Reprepared();
    const std::shared_ptr<const DescribedColumns>& kept = select.Described();
    if (kept && kept->reprepared == reprepared && kept->first == first && kept->updatable == updatable &&
        kept->table == table)
      return kept->columns;
    auto described = std::make_shared<DescribedColumns>(DescribedColumns{reprepared, first, updatable, table, {}});
    for (int i = first; i < select.ColumnCount(); ++i) described->columns.push_back(Describe(select, i));
    select.SetDescribed(described);
    return described->columns;
  }

  ColumnInfo Describe(Statement& select, int i) const {
    sqlite3_stmt* s = select.get();
    ColumnInfo column;
    column.name = Text(sqlite3_column_name(s, i));
    column.boolean = IsBooleanType(sqlite3_column_decltype(s, i));
    const char* database = sqlite3_column_database_name(s, i);
    const char* source = sqlite3_column_table_name(s, i);
    const char* origin = sqlite3_column_origin_name(s, i);
    if (!database || !source || !origin) return column;
    column.table = source;
    column.column = origin;
    const char* collation = nullptr;
    if (sqlite3_table_column_metadata(Db(), database, source, origin, nullptr, &collation, nullptr, nullptr,
                                      nullptr) == SQLITE_OK)
      column.collation = Text(collation);
    if (updatable && vb::EqualsNoCase(source, table) && std::string_view(database) == "main") column.origin = origin;
    return column;
  }

  // Navigation ------------------------------------------------------------

  ptrdiff_t Size() const { return static_cast<ptrdiff_t>(rows.size()); }
  // With no records left, a position off every record is both; a record
  // just deleted stays current (neither) until the next move.
  bool OffRecords() const { return live == 0 && (position < 0 || position >= Size()); }
  bool Bof() const { return position < 0 || OffRecords(); }
  bool Eof() const { return position >= Size() || OffRecords(); }

  // The first record not deleted from `from` on (inclusive) in `direction`;
  // -1 or Size() when there is none.
  ptrdiff_t Live(ptrdiff_t from, Direction direction) const {
    const ptrdiff_t step = direction == Direction::Forward ? 1 : -1;
    while (from >= 0 && from < Size() && rows[size_t(from)].deleted) from += step;
    return std::clamp<ptrdiff_t>(from, -1, Size());
  }

  void Move(ptrdiff_t to) {
    mode = EditMode::None;
    position = to;
  }

  Row& Current() {
    if (position < 0 || position >= Size()) vb::Raise(err::NoCurrentRecord, "No current record.");
    Row& row = rows[size_t(position)];
    if (row.deleted) vb::Raise(err::RecordDeleted, "Record is deleted.");
    return row;
  }

  void MarkDeleted(Row& row) {
    row.deleted = true;
    --live;
  }

  // Fields -----------------------------------------------------------------

  size_t ColumnIndex(std::string_view name) const {
    for (size_t i = 0; i < columns.size(); ++i)
      if (vb::EqualsNoCase(columns[i].name, name)) return i;
    vb::Raise(err::ItemNotFound, "Item '" + std::string(name) + "' not found in this collection.");
  }

  const Value& FieldValue(size_t i) {
    if (mode != EditMode::None) return buffer[i];
    return Current().values[i];
  }

  void SetFieldValue(size_t i, Value value) {
    if (mode == EditMode::None) vb::Raise(err::UpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    if (columns[i].origin.empty())
      vb::Raise(err::FieldNotUpdatable, "Field '" + columns[i].name + "' cannot be updated.");
    if (columns[i].boolean && !value.IsNull()) value = Value(value.AsBool());
    buffer[i] = std::move(value);
    assigned[i] = true;
  }

  // Writing ----------------------------------------------------------------

  void RequireUpdatable() const {
    if (!updatable) RaiseReadOnly();
  }

  // " RETURNING rowid, <every writable column>": what a write reads back.
  std::string Returning() const {
    std::string sql = " RETURNING rowid";
    for (const auto& column : columns)
      if (!column.origin.empty()) sql += ", " + QuoteIdentifier(column.origin);
    return sql;
  }

  // Copies the written columns that `statement` returned into `row`.
  void TakeReturned(const Statement& statement, Row& row) const {
    row.rowid = sqlite3_column_int64(statement.get(), 0);
    int c = 1;
    for (size_t i = 0; i < columns.size(); ++i)
      if (!columns[i].origin.empty()) row.values[i] = statement.Column(c++, columns[i].boolean);
  }

  // Runs a write that returns the written row; false when it wrote none.
  bool RunReturning(Statement& statement, Row& row) {
    const bool wrote = statement.Step();
    if (wrote) TakeReturned(statement, row);
    while (statement.Step()) {
    }
    statement.Reset();
    return wrote;
  }

  void Edit() {
    RequireUpdatable();
    Row& row = Current();
    if (!reread) {
      std::string sql = "SELECT rowid";
      for (const auto& column : columns)
        if (!column.origin.empty()) sql += ", " + QuoteIdentifier(column.origin);
      reread = Statement(Db(), sql + " FROM " + QuoteIdentifier(table) + " WHERE rowid = ?1");
    }
    reread.Bind(1, Value(row.rowid));
    const bool found = RunReturning(reread, row);  // the stored record, as another handle may have changed it
    if (!found) {
      MarkDeleted(row);
      vb::Raise(err::RecordDeleted, "Record is deleted.");
    }
    buffer = row.values;
    assigned.assign(columns.size(), false);
    mode = EditMode::Editing;
  }

  void AddNew() {
    RequireUpdatable();
    buffer.assign(columns.size(), Value());
    assigned.assign(columns.size(), false);
    mode = EditMode::Adding;
  }

  Statement& UpdateStatement() {
    auto found = updates.find(assigned);
    if (found != updates.end()) return found->second;
    std::string sql = "UPDATE " + QuoteIdentifier(table) + " SET ";
    int parameter = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
      if (!assigned[i]) continue;
      if (parameter++) sql += ", ";
      sql += QuoteIdentifier(columns[i].origin) + " = ?" + std::to_string(parameter);
    }
    sql += " WHERE rowid = ?" + std::to_string(parameter + 1) + Returning();
    return updates.emplace(assigned, Statement(Db(), sql)).first->second;
  }

  Statement& InsertStatement() {
    auto found = inserts.find(assigned);
    if (found != inserts.end()) return found->second;
    std::string names, values;
    int parameter = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
      if (!assigned[i]) continue;
      if (parameter++) names += ", ", values += ", ";
      names += QuoteIdentifier(columns[i].origin);
      values += "?" + std::to_string(parameter);
    }
    const std::string sql = "INSERT INTO " + QuoteIdentifier(table) +
                            (parameter ? " (" + names + ") VALUES (" + values + ")" : " DEFAULT VALUES") + Returning();
    return inserts.emplace(assigned, Statement(Db(), sql)).first->second;
  }

  // Binds the assigned fields of the buffer in order; answers how many.
  int BindAssigned(Statement& statement) const {
    int parameter = 0;
    for (size_t i = 0; i < columns.size(); ++i)
      if (assigned[i]) statement.Bind(++parameter, buffer[i]);
    return parameter;
  }

  void Update() {
    if (mode == EditMode::None) vb::Raise(err::UpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    connection->BeforeWrite();
    if (mode == EditMode::Editing) {
      Row& row = Current();
      if (std::find(assigned.begin(), assigned.end(), true) != assigned.end()) {
        Statement& statement = UpdateStatement();
        const int64_t rowid = row.rowid;
        statement.Bind(BindAssigned(statement) + 1, Value(rowid));
        if (!RunReturning(statement, row)) {
          mode = EditMode::None;
          MarkDeleted(row);
          vb::Raise(err::RecordDeleted, "Record is deleted.");
        }
        if (row.rowid != rowid) {  // an edited INTEGER PRIMARY KEY is the rowid
          positionOfRowid.erase(rowid);
          positionOfRowid[row.rowid] = size_t(position);
        }
      }
    } else {
      Statement& statement = InsertStatement();
      BindAssigned(statement);
      Row row{0, std::vector<Value>(columns.size()), false};
      RunReturning(statement, row);
      const bool atEnd = position >= Size();
      positionOfRowid[row.rowid] = rows.size();
      rows.push_back(std::move(row));
      ++live;
      if (atEnd) position = Size();
    }
    mode = EditMode::None;
  }

  void Delete() {
    RequireUpdatable();
    Row& row = Current();
    mode = EditMode::None;
    connection->BeforeWrite();
    if (!remove) remove = Statement(Db(), "DELETE FROM " + QuoteIdentifier(table) + " WHERE rowid = ?1");
    remove.Bind(1, Value(row.rowid));
    while (remove.Step()) {
    }
    remove.Reset();
    const bool removed = sqlite3_changes(Db()) > 0;
    MarkDeleted(row);
    if (!removed) vb::Raise(err::RecordDeleted, "Record is deleted.");
  }

  // Finding ----------------------------------------------------------------

  // The criteria as a statement over one row: the row's values are
  // parameters 1..n, named and collated as the recordset's fields; the
  // criteria's own ? parameters follow.
  Statement& Criteria(std::string_view text) {
    auto found = criteria.find(text);
    if (found != criteria.end()) return found->second;
    std::string sql = "SELECT 1 FROM (SELECT ";
    for (size_t i = 0; i < columns.size(); ++i) {
      sql += (i ? ", ?" : "?") + std::to_string(i + 1);
      // A field the query computes has no column to take a collation from:
      // it compares text without case, as Jet compares all text.
      sql += " COLLATE " + (columns[i].collation.empty() ? std::string("NOCASE") : columns[i].collation);
      sql += " AS " + QuoteIdentifier(columns[i].name);
    }
    const auto isYesNo = [this](std::string_view name) {
      return std::any_of(columns.begin(), columns.end(),
                         [&](const ColumnInfo& c) { return c.boolean && vb::EqualsNoCase(c.name, name); });
    };
    sql += ") WHERE (" + TranslateJetSql(text, int(columns.size()) + 1, isYesNo).sql + "\n)";
    return criteria.emplace(std::string(text), Statement(Db(), sql, SqlKind::Criteria)).first->second;
  }

  void Find(std::string_view text, const Params& params, ptrdiff_t from, Direction direction) {
    Statement& statement = Criteria(text);
    CheckParameterCount(statement.ParameterCount() - int(columns.size()), params.size());
    statement.BindAll(params, int(columns.size()) + 1);
    mode = EditMode::None;
    const ptrdiff_t step = direction == Direction::Forward ? 1 : -1;
    for (ptrdiff_t i = from; i >= 0 && i < Size(); i += step) {
      const Row& row = rows[size_t(i)];
      if (row.deleted) continue;
      for (size_t c = 0; c < columns.size(); ++c) statement.Bind(int(c) + 1, row.values[c]);
      const bool match = statement.Step();
      statement.Reset();
      if (match) {
        position = i;
        noMatch = false;
        return;
      }
    }
    noMatch = true;
  }

  // Table-type ---------------------------------------------------------------

  void RequireTableType() const {
    if (!tableType) vb::Raise(err::NotSupported, "Operation is not supported for this type of object.");
  }

  std::vector<std::string> ColumnsOfIndex(std::string_view name) {
    std::vector<std::string> names;
    if (vb::EqualsNoCase(name, "PrimaryKey")) {
      Statement keys(Db(), "SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk");
      keys.Bind(1, Value(table));
      while (keys.Step()) names.push_back(keys.Column(0).AsString());
    } else {
      // Index names are unique in the whole SQLite file, so an index may
      // also carry its table's name: "<table>_<name>".
      Statement indexes(Db(), "SELECT name FROM pragma_index_list(?1) WHERE name = ?2 COLLATE NOCASE OR name = ?3 COLLATE NOCASE");
      indexes.BindAll({Value(table), Value(name), Value(table + "_" + std::string(name))});
      if (indexes.Step()) {
        Statement info(Db(), "SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
        info.Bind(1, indexes.Column(0));
        while (info.Step()) {
          if (info.Column(0).IsNull()) return {};  // an index on an expression cannot be sought
          names.push_back(info.Column(0).AsString());
        }
      }
    }
    return names;
  }

  std::string OrderBy(bool descending) const {
    const std::string direction = descending ? " DESC" : "";
    std::string sql = " ORDER BY ";
    for (const auto& column : indexColumns) sql += QuoteIdentifier(column) + direction + ", ";
    return sql + "rowid" + direction;
  }

  void SetIndex(std::string_view name) {
    RequireTableType();
    // The same index again over an unchanged file would read the same rows
    // in the same order: only the current record goes back to the first.
    // (The text service sets its index before every lookup.)
    const Connection::ChangeMark now = connection->Changes();
    if (!indexColumns.empty() && name == index && now == indexed) {
      position = 0;
      mode = EditMode::None;
      return;
    }
    std::vector<std::string> found = ColumnsOfIndex(name);
    if (found.empty()) vb::Raise(err::NotAnIndex, "'" + std::string(name) + "' is not an index in this table.");
    indexColumns = std::move(found);
    index = name;
    seeks.clear();  // they look in the index set before
    Statement select(Db(), "SELECT rowid, * FROM " + QuoteIdentifier(table) + OrderBy(false));
    Load(select, true);
    indexed = now;
  }

  void Seek(std::string_view comparison, const Params& key) {
    RequireTableType();
    if (indexColumns.empty()) vb::Raise(err::NoCurrentIndex, "Operation invalid without a current index.");
    static const std::string_view kComparisons[] = {"=", "<", "<=", ">", ">="};
    if (std::find(std::begin(kComparisons), std::end(kComparisons), comparison) == std::end(kComparisons))
      vb::Raise(err::InvalidArgument, "Invalid argument: comparison '" + std::string(comparison) + "'.");
    if (key.empty() || key.size() > indexColumns.size())
      vb::Raise(err::InvalidArgument, "Invalid argument: the index has " + std::to_string(indexColumns.size()) +
                                          " columns; " + std::to_string(key.size()) + " values given.");
    mode = EditMode::None;
    const std::string shape = std::string(comparison) + std::to_string(key.size());
    auto found = seeks.find(shape);
    if (found == seeks.end()) {
      std::string names, values;
      for (size_t i = 0; i < key.size(); ++i) {
        names += (i ? ", " : "") + QuoteIdentifier(indexColumns[i]);
        values += (i ? ", ?" : "?") + std::to_string(i + 1);
      }
      // Less-than comparisons look backwards from the end of the index, as
      // the original engine did: the nearest key below the one given.
      const bool backwards = comparison[0] == '<';
      const std::string sql = "SELECT rowid FROM " + QuoteIdentifier(table) + " WHERE (" + names + ") " +
                              std::string(comparison) + " (" + values + ")" + OrderBy(backwards);
      found = seeks.emplace(shape, Statement(Db(), sql)).first;
    }
    Statement& statement = found->second;
    statement.BindAll(key);
    noMatch = true;
    while (statement.Step()) {
      auto at = positionOfRowid.find(sqlite3_column_int64(statement.get(), 0));
      if (at != positionOfRowid.end() && !rows[at->second].deleted) {
        position = ptrdiff_t(at->second);
        noMatch = false;
        break;
      }
    }
    statement.Reset();
  }
};

}  // namespace detail

// Field and FieldList ------------------------------------------------------

namespace {
detail::RecordsetState& Live(const std::weak_ptr<detail::RecordsetState>& state) {
  const auto locked = state.lock();
  if (!locked) vb::Raise(err::ObjectClosed, "Object invalid or no longer set.");
  return *locked;  // the recordset that owns it is still open
}
}  // namespace

detail::RecordsetState& Field::State() const { return Live(state_); }
const std::string& Field::Name() const { return State().columns[index_].name; }
const dao::Value& Field::Value() const { return State().FieldValue(index_); }
void Field::SetValue(dao::Value value) { State().SetFieldValue(index_, std::move(value)); }

namespace {

// A value as a message quotes it: texts in quotes, with what a box could
// not show replaced.
std::string Quoted(const Value& value) {
  switch (value.Type()) {
    case ValueType::Null:
      return "NULL";
    case ValueType::Bytes:
      return std::to_string(value.AsBytes().size()) + " bytes";
    case ValueType::Text:
      return "\"" + vb::ShownText(value.AsString()) + "\"";
    default:
      return value.AsString();
  }
}

// The row a field belongs to, as a reader finds it: by the values of the
// record's other columns of the same table (its index, its name), else by
// its rowid.
std::string RowOf(const detail::RecordsetState& state, size_t field, const detail::Row& row) {
  const detail::ColumnInfo& of = state.columns[field];
  std::string by;
  for (size_t c = 0, named = 0; c < state.columns.size() && named < 2; ++c) {
    const detail::ColumnInfo& other = state.columns[c];
    const Value& value = row.values[c];
    if (c == field || other.table != of.table || other.column.empty()) continue;
    if (value.Type() != ValueType::Integer && value.Type() != ValueType::Text) continue;
    // Names are stored padded with blanks.
    const std::string shown =
        value.Type() == ValueType::Text ? Quoted(Value(vb::Trim(value.AsString()))) : Quoted(value);
    by += std::string(named++ ? " and " : "") + other.column + " is " + shown;
  }
  if (!by.empty()) return "the row whose " + by;
  if (row.rowid != 0) return "row " + std::to_string(row.rowid);
  return "a row";
}

}  // namespace

// A cell that cannot be read as its reader needs is damaged: the reader's
// generic error ("Invalid use of Null", "Overflow") would name neither the
// database nor the cell, so the field says both, keeping the error's number.
template <class Convert>
auto Field::Converted(Convert convert, const char* wanted) const {
  detail::RecordsetState& state = State();
  const dao::Value& value = state.FieldValue(index_);
  try {
    return convert(value);
  } catch (const vb::Error& error) {
    const detail::ColumnInfo& column = state.columns[index_];
    const std::string file = state.connection->File().filename().string();
    const std::string where =
        column.table.empty()
            ? "the value " + column.name + " of a query"
            : "the column " + column.column + " of its table " + column.table + ", in " +
                  (state.mode == detail::EditMode::None ? RowOf(state, index_, state.Current()) : "the row edited") +
                  ",";
    vb::Raise(error.Number(), "The database " + file + " is damaged: " + where + " holds " + Quoted(value) +
                                  ", which is not " + wanted + " (" + error.what() + "). Restore " + file +
                                  " (or the project that holds it) from a copy.");
  }
}

bool Field::AsBool() const {
  return Converted([](const dao::Value& v) { return v.AsBool(); }, "a Yes/No value");
}
int16_t Field::AsInteger() const {
  return Converted([](const dao::Value& v) { return v.AsInteger(); }, "a whole number from -32768 to 32767");
}
int32_t Field::AsLong() const {
  return Converted([](const dao::Value& v) { return v.AsLong(); }, "a whole number from -2147483648 to 2147483647");
}
int64_t Field::AsInt64() const {
  return Converted([](const dao::Value& v) { return v.AsInt64(); }, "a whole number");
}
double Field::AsDouble() const {
  return Converted([](const dao::Value& v) { return v.AsDouble(); }, "a number");
}
float Field::AsSingle() const {
  return Converted([](const dao::Value& v) { return v.AsSingle(); }, "a number of single precision");
}
std::string Field::AsString() const {
  return Converted([](const dao::Value& v) { return v.AsString(); }, "a text");
}

detail::RecordsetState& FieldList::State() const { return Live(state_); }
int32_t FieldList::Count() const { return static_cast<int32_t>(State().columns.size()); }

Field FieldList::Item(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= State().columns.size())
    vb::Raise(err::ItemNotFound, "Item " + std::to_string(index) + " not found in this collection.");
  return Field(state_, static_cast<size_t>(index));
}

Field FieldList::Item(std::string_view name) const { return Field(state_, State().ColumnIndex(name)); }

// Recordset ------------------------------------------------------------------

Recordset::Recordset() = default;
Recordset::Recordset(std::unique_ptr<detail::RecordsetState> state) : state_(std::move(state)) {}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

detail::RecordsetState& Recordset::State() const {
  if (!state_) vb::Raise(err::ObjectClosed, "Object invalid or no longer set.");
  return *state_;
}

Recordset Recordset::Open(std::shared_ptr<detail::Connection> connection, std::string_view source,
                          const Params& params, bool readOnly) {
  auto state = std::make_unique<detail::RecordsetState>();
  state->connection = std::move(connection);
  detail::Connection& shared = *state->connection;
  shared.BeforeRead();
  const detail::QueryText* query = &shared.Query(source);
  if (query->singleName) {
    const std::string name = *query->singleName;
    detail::Statement lookup = shared.Prepare(
        "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE");
    lookup.Bind(1, Value(name));
    if (!lookup.Step())
      vb::Raise(err::TableNotFound, "The database engine cannot find the input table or query '" + name +
                                        "'. Make sure it exists and that its name is spelled correctly.");
    const std::string type = lookup.Column(0).AsString();
    const std::string table = lookup.Column(1).AsString();
    if (type == "table") {
      detail::CheckParameterCount(0, params.size());
      state->tableType = true;
      state->table = table;
      state->updatable = !readOnly;
      detail::Statement select =
          shared.Prepare("SELECT rowid, * FROM " + detail::QuoteIdentifier(table) + " ORDER BY rowid");
      state->Load(select, true);
      return Recordset(std::move(state));
    }
    query = &shared.Query("SELECT * FROM " + detail::QuoteIdentifier(table));
  }

  const std::string& translated = query->translated;
  detail::Statement select;
  std::string_view rest;
  if (!readOnly && query->withRowid) {
    try {
      select = shared.Prepare(*query->withRowid, detail::SqlKind::Query, &rest);
    } catch (const vb::Error&) {
      // not one table's rows after all (a view, a subquery): read-only
    }
    const char* table = select ? sqlite3_column_table_name(select.get(), 0) : nullptr;
    if (table) {
      state->table = table;
      state->updatable = true;
    } else {
      select = detail::Statement();
    }
  }
  if (!select) select = shared.Prepare(translated, detail::SqlKind::Query, &rest);
  if (!select || select.ColumnCount() == 0)
    vb::Raise(err::InvalidArgument, "Invalid argument: '" + std::string(source) + "' is not a query that returns records.");
  // A write that returns rows (DELETE ... RETURNING) would run as the rows are read.
  if (readOnly && !sqlite3_stmt_readonly(select.get())) detail::RaiseReadOnly();
  if (rest.find_first_not_of(" \t\r\n;") != std::string_view::npos)
    vb::Raise(err::SyntaxErrorInQuery, "Characters found after end of SQL statement: '" + std::string(source) + "'.");
  detail::CheckParameterCount(select.ParameterCount(), params.size());
  select.BindAll(params);
  state->Load(select, state->updatable);
  return Recordset(std::move(state));
}

bool Recordset::Bof() const { return State().Bof(); }
bool Recordset::Eof() const { return State().Eof(); }
int32_t Recordset::RecordCount() const { return State().live; }

void Recordset::MoveFirst() {
  auto& s = State();
  if (s.live == 0) vb::Raise(err::NoCurrentRecord, "No current record.");
  s.Move(s.Live(0, detail::Direction::Forward));
}

void Recordset::MoveLast() {
  auto& s = State();
  if (s.live == 0) vb::Raise(err::NoCurrentRecord, "No current record.");
  s.Move(s.Live(s.Size() - 1, detail::Direction::Backward));
}

void Recordset::MoveNext() {
  auto& s = State();
  if (s.Eof()) vb::Raise(err::NoCurrentRecord, "No current record.");
  s.Move(s.Live(s.position + 1, detail::Direction::Forward));
}

void Recordset::MovePrevious() {
  auto& s = State();
  if (s.Bof()) vb::Raise(err::NoCurrentRecord, "No current record.");
  s.Move(s.Live(s.position - 1, detail::Direction::Backward));
}

void Recordset::FindFirst(std::string_view criteria, const Params& params) {
  State().Find(criteria, params, 0, detail::Direction::Forward);
}

void Recordset::FindLast(std::string_view criteria, const Params& params) {
  State().Find(criteria, params, State().Size() - 1, detail::Direction::Backward);
}

void Recordset::FindNext(std::string_view criteria, const Params& params) {
  State().Find(criteria, params, std::max<ptrdiff_t>(State().position + 1, 0), detail::Direction::Forward);
}

void Recordset::FindPrevious(std::string_view criteria, const Params& params) {
  State().Find(criteria, params, std::min(State().position - 1, State().Size() - 1), detail::Direction::Backward);
}

bool Recordset::NoMatch() const { return State().noMatch; }

FieldList Recordset::Fields() {
  State();  // a closed recordset raises here
  return FieldList(state_);
}
Field Recordset::Fields(std::string_view name) { return Fields().Item(name); }
Field Recordset::Fields(int32_t index) { return Fields().Item(index); }

void Recordset::Edit() { State().Edit(); }
void Recordset::AddNew() { State().AddNew(); }
void Recordset::Update() { State().Update(); }

void Recordset::CancelUpdate() {
  auto& s = State();
  if (s.mode == detail::EditMode::None)
    vb::Raise(err::UpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
  s.mode = detail::EditMode::None;
}

void Recordset::Delete() { State().Delete(); }
bool Recordset::Updatable() const { return State().updatable; }

const std::string& Recordset::Index() const {
  auto& s = State();
  s.RequireTableType();
  return s.index;
}

void Recordset::SetIndex(std::string_view name) { State().SetIndex(name); }
void Recordset::Seek(std::string_view comparison, const Params& key) { State().Seek(comparison, key); }
void Recordset::Close() { state_.reset(); }

}  // namespace dao
