#pragma once
// The rows of a query or of a table, with a current record.
//
// Dynaset (opened on SQL text, or on the name of a query): the rows are read
// when the recordset opens. A plain SELECT from one table is updatable: Edit,
// AddNew and Delete write through to that table at once (by rowid), only the
// fields assigned are written, and the record is read back afterwards, so
// defaults and conversions of the table show. Other queries (joins, DISTINCT,
// grouping) and every recordset of a read-only database are read-only.
//
// Table-type (opened on a table name): all rows of the table, updatable
// unless the database is read-only; set Index ("PrimaryKey" or the name of an
// index of the table) to order the rows by that index and to Seek in it.
//
// As the original engine did, moving, finding or seeking drops an Edit or
// AddNew that Update has not stored.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dao/Value.h"

namespace dao {

namespace detail {
struct RecordsetState;
class Connection;
}  // namespace detail

// A field of the current record (or of the record being edited or added).
// Reading it without a current record raises No current record (3021);
// assigning it outside Edit/AddNew raises 3020.
class Field {
 public:
  const std::string& Name() const;
  // Valid until the recordset moves or changes.
  const dao::Value& Value() const;
  // A Boolean field (declared BOOLEAN, BOOL, BIT or YESNO) stores any
  // non-zero number as True, kept as 1.
  void SetValue(dao::Value value);

  bool IsNull() const { return Value().IsNull(); }
  // The conversions of Value; one that cannot be made raises its number
  // (94, 13, 6) with a description naming the database, the table, the row,
  // the column and the value held, so that a damaged cell names itself
  // wherever it is read.
  bool AsBool() const;
  int16_t AsInteger() const;
  int32_t AsLong() const;
  int64_t AsInt64() const;
  double AsDouble() const;
  float AsSingle() const;
  std::string AsString() const;

 private:
  template <class Convert>
  auto Converted(Convert convert, const char* wanted) const;

  friend class Recordset;
  friend class FieldList;
  Field(std::weak_ptr<detail::RecordsetState> state, size_t index) : state_(std::move(state)), index_(index) {}
  // A field kept after its recordset closed raises 3420, never reads freed memory.
  detail::RecordsetState& State() const;

  std::weak_ptr<detail::RecordsetState> state_;
  size_t index_;
};

class FieldList {
 public:
  int32_t Count() const;
  Field Item(int32_t index) const;  // from 0; Item not found (3265) outside
  Field Item(std::string_view name) const;  // names compare without case

 private:
  friend class Recordset;
  explicit FieldList(std::weak_ptr<detail::RecordsetState> state) : state_(std::move(state)) {}
  detail::RecordsetState& State() const;
  std::weak_ptr<detail::RecordsetState> state_;
};

class Recordset {
 public:
  Recordset();  // not open
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;
  ~Recordset();

  // BOF and EOF of the original (EOF is a macro of the C library).
  bool Bof() const;
  bool Eof() const;
  int32_t RecordCount() const;

  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();

  // Jet criteria on the recordset's fields ("nIndex = 5",
  // "Space_ID = ? AND Wall_ID = ?"); ? parameters take `params` in order.
  // Text fields compare as their table column does (without case for
  // COLLATE NOCASE columns). Found: the record becomes current and NoMatch is
  // False; not found: NoMatch is True and the current record stays.
  void FindFirst(std::string_view criteria, const Params& params = {});
  void FindLast(std::string_view criteria, const Params& params = {});
  void FindNext(std::string_view criteria, const Params& params = {});
  void FindPrevious(std::string_view criteria, const Params& params = {});
  bool NoMatch() const;

  FieldList Fields();
  Field Fields(std::string_view name);
  Field Fields(int32_t index);

  void Edit();
  void AddNew();
  // Stores the edited or added record. The record added becomes the last
  // record of the recordset; the current record does not change.
  void Update();
  void CancelUpdate();
  void Delete();  // the record stays current but deleted until the next move
  bool Updatable() const;

  // Table-type recordsets only.
  const std::string& Index() const;
  void SetIndex(std::string_view name);
  // `comparison` is "=", "<", "<=", ">" or ">="; `key` holds the values of
  // the first key.size() columns of the index. Sets NoMatch.
  void Seek(std::string_view comparison, const Params& key);

  void Close();

 private:
  friend class Database;
  static Recordset Open(std::shared_ptr<detail::Connection> connection, std::string_view source,
                        const Params& params, bool readOnly);
  explicit Recordset(std::unique_ptr<detail::RecordsetState> state);
  detail::RecordsetState& State() const;

  std::shared_ptr<detail::RecordsetState> state_;
};

}  // namespace dao
