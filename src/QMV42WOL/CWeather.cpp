/*
 * Gives checked access to one project's weather, held in a single heap block of design parameters,
 * design months, a year's header and its days. An index out of range ends in OnError, and nothing
 * is stored; SourceCode is the exception and stays silent. Values can be read one at a time, array
 * by array for a whole day, or as complete records, and all three ways work on the same storage.
 */
#include "QMV42WOL/CWeather.h"

#include "vb/Error.h"
#include "vb/ItemProperty.h"

namespace QMV42WOL {

// The relays are declared last in the class, so the two inner objects and OnError exist before
// they are connected, and the connections are destroyed before either end.
CWeather::CWeather()
    : records_(std::make_unique<Records>()),
      wthCalcRelay_(vb::Relay(m_obWthCalc.OnError, OnError)),
      statsRelay_(vb::Relay(m_obStats.OnError, OnError)) {}

CWeather::~CWeather() = default;

void CWeather::ReportBadIndex(vb::ProcedureName procedure) const {
  Source().Report({vb::err::SubscriptOutOfRange, vb::DefaultDescription(vb::err::SubscriptOutOfRange)},
                  procedure.Text());
}

void CWeather::SetDesSourceCode(int16_t value) {
  parms().DesSourceCode = value;
  if (!m_bSourceCodesLoaded) return;  // the caller writes the description itself
  // Codes count from 1: with five descriptions, code 5 takes element 4 and code 6 is reported. If
  // the loaded list is empty, every code is reported.
  if (value < 1 || value > static_cast<int>(m_szSourceCodes.size()))
    return ReportBadIndex(vb::PropertyLet("DesSourceCode"));
  parms().DesSourceCodeString.Set(m_szSourceCodes[static_cast<std::size_t>(value - 1)]);
}

std::string CWeather::SourceCode(int16_t nIndex) const {
  if (!m_bSourceCodesLoaded || nIndex < 1 || nIndex > static_cast<int>(m_szSourceCodes.size())) return {};
  return m_szSourceCodes[static_cast<std::size_t>(nIndex - 1)];
}

// The member pointer picks the monthly table, so the four monthly extremes share this body; the
// name serves the error report.
float CWeather::GetMonthly(std::string_view name, Monthly DesParmsStruct::*field, int16_t month) const {
  return vb::GetItem(Source(), name, parms().*field, month);
}

void CWeather::LetMonthly(std::string_view name, Monthly DesParmsStruct::*field, int16_t month, float value) {
  vb::LetItem(Source(), name, parms().*field, value, month);
}

// DesMaxSol and DesSolarMult lie in the month record beside its Day, so the day-field templates
// cannot reach them and the bounds are tested here. A returned 0 may be a stored value or a
// refused index; only the event tells them apart.
float CWeather::DesMaxSol(int16_t nIndex1, int16_t nIndex) const {
  if (Months::InBounds(nIndex1) && BySurface::InBounds(nIndex)) return records_->months[nIndex1].DesMaxSol[nIndex];
  ReportBadIndex(vb::PropertyGet("DesMaxSol"));
  return 0;
}

void CWeather::SetDesMaxSol(int16_t nIndex1, int16_t nIndex, float value) {
  if (!Months::InBounds(nIndex1) || !BySurface::InBounds(nIndex)) return ReportBadIndex(vb::PropertyLet("DesMaxSol"));
  records_->months[nIndex1].DesMaxSol[nIndex] = value;
}

float CWeather::DesSolarMult(int16_t nIndex1) const {
  if (Months::InBounds(nIndex1)) return records_->months[nIndex1].DesSolarMult;
  ReportBadIndex(vb::PropertyGet("DesSolarMult"));
  return 0;
}

void CWeather::SetDesSolarMult(int16_t nIndex1, float value) {
  if (!Months::InBounds(nIndex1)) return ReportBadIndex(vb::PropertyLet("DesSolarMult"));
  records_->months[nIndex1].DesSolarMult = value;
}

bool CWeather::Holiday(int16_t nIndex) const { return vb::GetItem(Source(), "Holiday", header().Holiday, nIndex); }

void CWeather::SetHoliday(int16_t nIndex, bool value) {
  vb::LetItem(Source(), "Holiday", header().Holiday, vb::Boolean(value), nIndex);
}

namespace {

// Copies every hourly field of a day out, array by array.
void CopyDayOut(const WeatherDay& day, Hourly& fDB, Hourly& fSH, Hourly& fIDN, HourBySurface& fIDIFF,
                HourBySurface& fITOT, HourBySurface& fSBeamTrn, HourBySurface& fSBeamAbs, Hourly& fAltAngle,
                Hourly& fAziAngle, Hourly& fHrAngle, float& fDecAngle) {
  // Several parameters share a type, so swapped arguments would still compile; GetDMD and GetSWD
  // must pass them in exactly this order.
  fDB = day.DB;
  fSH = day.SH;
  fIDN = day.IDN;
  fIDIFF = day.IDIFF;
  fITOT = day.ITOT;
  fSBeamTrn = day.SBeamTrn;
  fSBeamAbs = day.SBeamAbs;
  fAltAngle = day.AltAngle;
  fAziAngle = day.AziAngle;
  fHrAngle = day.HrAngle;
  fDecAngle = day.DecAngle;
}

}  // namespace

void CWeather::GetDMD(int16_t nIndex, Hourly& fDB, Hourly& fSH, Hourly& fIDN, HourBySurface& fIDIFF,
                      HourBySurface& fITOT, HourBySurface& fSBeamTrn, HourBySurface& fSBeamAbs, Hourly& fAltAngle,
                      Hourly& fAziAngle, Hourly& fHrAngle, float& fDecAngle, BySurface& fMaxSol, float& fSolarMult) {
  // A refused index leaves the caller's arrays as they were, not zeroed.
  if (!Months::InBounds(nIndex)) return ReportBadIndex("GetDMD()");
  const DesMonthStruct& month = records_->months[nIndex];
  CopyDayOut(month.Day, fDB, fSH, fIDN, fIDIFF, fITOT, fSBeamTrn, fSBeamAbs, fAltAngle, fAziAngle, fHrAngle,
             fDecAngle);
  fMaxSol = month.DesMaxSol;
  fSolarMult = month.DesSolarMult;
}

void CWeather::GetSWD(int16_t nIndex, Hourly& fDB, Hourly& fSH, Hourly& fIDN, HourBySurface& fIDIFF,
                      HourBySurface& fITOT, HourBySurface& fSBeamTrn, HourBySurface& fSBeamAbs, Hourly& fAltAngle,
                      Hourly& fAziAngle, Hourly& fHrAngle, float& fDecAngle) {
  if (!Days::InBounds(nIndex)) return ReportBadIndex("GetSWD()");
  CopyDayOut(records_->days[nIndex], fDB, fSH, fIDN, fIDIFF, fITOT, fSBeamTrn, fSBeamAbs, fAltAngle, fAziAngle,
             fHrAngle, fDecAngle);
}

// Returns a copy, so changing the result leaves the stored day alone. When RecordIn gives null, it
// has already reported the bad day.
SimDayStruct CWeather::GetSimData(int16_t day) const {
  const SimDayStruct* record = RecordIn(records_->days, day, "GetSimData()");
  return record ? *record : SimDayStruct{};
}

void CWeather::SetSimData(int16_t day, const SimDayStruct& record) {
  if (SimDayStruct* stored = RecordIn(records_->days, day, "SetSimData()")) *stored = record;
}

DesMonthStruct CWeather::GetDesMonthlyData(int16_t month) const {
  const DesMonthStruct* record = RecordIn(records_->months, month, "GetDesMonthlyData()");
  return record ? *record : DesMonthStruct{};
}

// Replaces the whole month, its maximum solar values and multiplier included, so a caller changing
// one field should start from GetDesMonthlyData.
void CWeather::SetDesMonthlyData(int16_t month, const DesMonthStruct& record) {
  if (DesMonthStruct* stored = RecordIn(records_->months, month, "SetDesMonthlyData()")) *stored = record;
}

}  // namespace QMV42WOL
