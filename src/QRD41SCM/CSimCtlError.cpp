/*
 * Turns an error number into a finished record: the number selects a row of RPTErrors, the row's
 * text gets its zone, wall, roof or index number filled in, and the record joins a vector that
 * CSimControl::Run later copies out in order. SetDBHandle has to come before the first
 * InsertError, which otherwise adds nothing. Errors raised in Item, Remove and InsertError go
 * through the vb trap helpers with this class as their source.
 */
#include "QRD41SCM/CSimCtlError.h"

#include <string>

#include "QRD41SCM/DBDEFS.h"
#include "dao/Recordset.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41SCM {

namespace {

// Fills the mark of an error text with `number`; a text without its mark
// stays as stored, so a badly worded text never stops a check.
std::string CompleteText(std::string text, TextMark mark, int32_t number) {
  const std::string digits = std::to_string(number);
  switch (mark) {
    case TextMark::Number:
      if (const size_t at = text.find(NumberMark); at != std::string::npos) text.replace(at, NumberMark.size(), digits);
      break;
    case TextMark::Trailing:
      // The empty test must come first, since back() needs a character. With number 3, "wall #"
      // becomes "wall 3.".
      if (!text.empty() && text.back() == TrailingMark) {
        text.pop_back();
        text += digits + ".";
      }
      break;
    case TextMark::None: break;
  }
  return text;
}

}  // namespace

vb::ErrorSource CSimCtlError::Source() const { return {&OnError, LibraryName, "CSimCtlError"}; }

const CSimCtlErrStruct* CSimCtlError::Item(int32_t position) const {
  return vb::Trap(Source(), vb::PropertyGet("Item"), static_cast<const CSimCtlErrStruct*>(nullptr), [&] {
    if (position < 1 || position > Count()) vb::Raise(vb::err::SubscriptOutOfRange);
    return &m_colErrors[position - 1];
  });
}

void CSimCtlError::Remove(int32_t position) {
  vb::TrapVoid(Source(), "Remove()", [&] {
    if (position < 1 || position > Count()) vb::Raise(vb::err::SubscriptOutOfRange);
    // Later records move down one place: after Remove(2), the former third record is at position
    // 2.
    m_colErrors.erase(m_colErrors.begin() + (position - 1));
  });
}

CSimCtlErrStruct& CSimCtlError::Add() { return m_colErrors.emplace_back(); }

void CSimCtlError::InsertError(int16_t nErrNo, const ErrorObject& object, std::optional<int32_t> number) {
  // Findings::Add has already counted the error by now, so the check still fails even though no
  // record is added.
  if (!m_obErrorDB.IsOpen()) return;
  vb::TrapVoid(Source(), "InsertError()", [&] {
    dao::Recordset row =
        m_obErrorDB.OpenRecordset("Select * FROM [RPTErrors] WHERE [RPTErrors].[nErrID] = ?", {nErrNo});
    CSimCtlErrStruct& record = Add();
    // A number without a row fails here (no current record) and leaves the record empty.
    std::string text = vb::Trim(row.Fields("szErrDescription").AsString());
    const int16_t storedNumber = row.Fields("nErrID").AsInteger();
    if (number) text = CompleteText(std::move(text), MarkOf(storedNumber), *number);
    record.SetDescription(std::move(text));
    record.SetNumber(storedNumber);
    // Other has the value 4, one past the last type word, so it must not reach the array lookup;
    // AirSystem, 2, gives "Air System".
    if (object.kind != ObjectKind::Other) {
      record.SetObjectName(vb::Trim(object.name));
      record.SetObjectType(std::string(m_aszObjectTypes[static_cast<size_t>(object.kind)]));
    }
  });
}

void CSimCtlError::SetDBHandle(const dao::Database& db) {
  if (db.IsOpen()) m_obErrorDB = db;
}

// Points to the member itself, so CreateSimContext closes this very handle through it after a
// failure.
dao::Database* CSimCtlError::GetDBHandle() { return m_obErrorDB.IsOpen() ? &m_obErrorDB : nullptr; }

}  // namespace QRD41SCM
