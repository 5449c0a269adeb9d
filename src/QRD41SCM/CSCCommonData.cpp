/*
 * Holds the setters that can fail: a month is checked for 16 bits before it is stored, and an
 * error goes to OnError.
 */
#include "QRD41SCM/CSCCommonData.h"

#include "QRD41SCM/DBDEFS.h"
#include "vb/Convert.h"

namespace QRD41SCM {

vb::ErrorSource CSCCommonData::Source() const { return {&OnError, LibraryName, "CSCCommonData"}; }

void CSCCommonData::StoreMonth(VTMSystemObj10::Months value) {
  // Called only for the error it raises on overflow, so the line below is then not reached.
  vb::ToInt16(static_cast<int32_t>(value));  // the file set holds the month in 16 bits
  values_.Month = value;
}

void CSCCommonData::SetMonth(VTMSystemObj10::Months value) {
  vb::TrapVoid(Source(), vb::PropertyLet("Month"), [&] { StoreMonth(value); });
}

void CSCCommonData::Populate(const CommonValues& values) {
  vb::TrapVoid(Source(), "Populate()", [&] {
    const VTMSystemObj10::Months month = values_.Month;
    const int16_t hour = values_.Hour;
    values_ = values;
    // The old month and hour go back first, so that a month StoreMonth refuses leaves both as they
    // were while the other values are already new.
    values_.Month = month;
    values_.Hour = hour;
    StoreMonth(values.Month);
    values_.Hour = values.Hour;
  });
}

}  // namespace QRD41SCM
