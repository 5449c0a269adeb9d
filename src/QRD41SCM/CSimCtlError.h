#pragma once
// The input errors of one report input check run, in the order found, each
// with its text from the report error database (RPTErrors of "RPTERR42.MDB").

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QRD41SCM/CSimCtlErrStruct.h"
#include "dao/Database.h"
#include "vb/Trap.h"

namespace QRD41SCM {

// The kinds of object an error can be about; the first four index the type words.
enum class ObjectKind { Building = 0, Plant = 1, AirSystem = 2, Space = 3, Other };

// The object an error is about, as the error record names it.
struct ErrorObject {
  ObjectKind kind = ObjectKind::Other;
  std::string name;
};

class CSimCtlError {
 public:
  using Records = std::vector<CSimCtlErrStruct>;

  // OnError(error, library name, class name, procedure name)
  vb::ErrorEvent OnError;

  // The record at a position from 1 to Count. Another position is reported
  // (OnError "Item [PropertyGet]", subscript out of range) and gives null.
  // The pointer stays valid until the collection changes.
  const CSimCtlErrStruct* Item(int32_t position) const;
  int32_t Count() const { return static_cast<int32_t>(m_colErrors.size()); }
  // Removes the record at a position; another position is reported (OnError "Remove()").
  void Remove(int32_t position);
  // The records in the order found.
  Records::const_iterator begin() const { return m_colErrors.begin(); }
  Records::const_iterator end() const { return m_colErrors.end(); }

  // --- For the library's own use -------------------------------------------

  // Appends an empty record and returns it.
  CSimCtlErrStruct& Add();

  // Appends the record of error nErrNo about `object`: the trimmed text of its
  // row, its number, the object's type word and trimmed name. With `number`,
  // the text's mark (see DBDEFS.h) is filled with it; a text without the mark
  // is kept as stored. Nothing is added when no error database is set. A
  // number without a row leaves an empty record and is reported (OnError
  // "InsertError()").
  void InsertError(int16_t nErrNo, const ErrorObject& object, std::optional<int32_t> number = std::nullopt);

  // Keeps the open error database; a database that is not open is ignored
  // and the earlier one stays.
  void SetDBHandle(const dao::Database& db);
  // The error database; null when none is set or it has been closed.
  dao::Database* GetDBHandle();

 private:
  vb::ErrorSource Source() const;

  static constexpr std::array<std::string_view, 4> m_aszObjectTypes = {"Building", "Plant", "Air System", "Space"};

  Records m_colErrors;
  dao::Database m_obErrorDB;
};

}  // namespace QRD41SCM
