#pragma once
// A project's weather as the rest of the system sees it: the design half (the
// site's design parameters and twelve design days, kept in the design weather
// file "WTD.DAT" and the index table DesWeatherIndex) and the simulation half
// (a year's header and its 365 days, kept in "WTA.DAT" and SimWeatherIndex).
//
// The object is a container: setting a property derives nothing else. The
// design-day profiles (CalcDesignTempsA/B/C), the design solar data
// (CalcDesignSolar), the simulation year (CalcSimWeather) and its statistics
// (CalcSimStatistics) are computed only when asked, and nothing reaches a file
// or the index database before Save.
//
// Every property and method traps its own errors: it raises OnError(error,
// "QMV42WOL", "CWeather", procedure) and returns its neutral result (0, False,
// an empty text); a set that fails stores nothing. Indexes: month 1..12,
// hour 1..24 (clock hour h - 1), surface 1..17 (N, NNE, ..., NNW, horizontal),
// day of the year 1..365; an index outside its range is Subscript out of
// range (9). The errors of the statistics object and of the solar engine are
// raised again as the weather object's own, arguments unchanged.
//
// Numeric properties are a range test and one access into a record held for
// the object's whole life, so the load engine may read them inside its hour
// loops.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ElementStore/RecordCheck.h"
#include "QMV42WOL/CWeatherStats.h"
#include "QMV42WOL/WeatherRecords.h"
#include "Quorril/QuorrilCalc.h"
#include "dao/Database.h"
#include "vb/BinaryFile.h"
#include "vb/Trap.h"

namespace QMV42WOL {

struct DesignSite;

inline constexpr std::string_view LibraryName = "QMV42WOL";

class CWeather {
 public:
  CWeather();
  ~CWeather();
  CWeather(const CWeather&) = delete;
  CWeather& operator=(const CWeather&) = delete;

  // OnError(error, library name, class name, procedure name)
  vb::ErrorEvent OnError;

  // --- Files ------------------------------------------------------------------
  // Paths of the design weather file, the simulation weather file, the hourly
  // input file of CalcSimWeather and the temperature-correction file of
  // CalcDesignTempsB; stored as given, opened only by the operations.
  const std::filesystem::path& TempCorrFileName() const { return tempCorrFileName_; }
  void SetTempCorrFileName(std::filesystem::path value) { tempCorrFileName_ = std::move(value); }
  const std::filesystem::path& DesFileName() const { return desFileName_; }
  void SetDesFileName(std::filesystem::path value) { desFileName_ = std::move(value); }
  const std::filesystem::path& SimFileName() const { return simFileName_; }
  void SetSimFileName(std::filesystem::path value) { simFileName_ = std::move(value); }
  const std::filesystem::path& SimInputFileName() const { return simInputFileName_; }
  void SetSimInputFileName(std::filesystem::path value) { simInputFileName_ = std::move(value); }

  // The open project index database that Load and Save work on; the object
  // holds a handle on it and never opens, closes or compacts it. Before the
  // first SetDBHandle the handle is not open.
  dao::Database GetDBHandle() const { return db_; }
  void SetDBHandle(const dao::Database& DB) { db_ = DB; }

  // --- Design parameters --------------------------------------------------------
  // Texts read back with all their characters (20, 20 and 30), padding included.
  int32_t Region() const { return parms().Region; }
  void SetRegion(int32_t value) { parms().Region = value; }
  std::string DesCityName() const { return parms().DesCityName.Get(); }
  void SetDesCityName(std::string_view value) { parms().DesCityName.Set(value); }
  std::string DesStateName() const { return parms().DesStateName.Get(); }
  void SetDesStateName(std::string_view value) { parms().DesStateName.Set(value); }
  float DesLatitude() const { return parms().DesLatitude; }  // north positive
  void SetDesLatitude(float value) { parms().DesLatitude = value; }
  float DesLongitude() const { return parms().DesLongitude; }  // west positive
  void SetDesLongitude(float value) { parms().DesLongitude = value; }
  float DesElevation() const { return parms().DesElevation; }
  void SetDesElevation(float value) { parms().DesElevation = value; }
  float SummerDB() const { return parms().SummerDB; }
  void SetSummerDB(float value) { parms().SummerDB = value; }
  float SummerWB() const { return parms().SummerWB; }
  void SetSummerWB(float value) { parms().SummerWB = value; }
  float DailyRange() const { return parms().DailyRange; }
  void SetDailyRange(float value) { parms().DailyRange = value; }
  float WinterDB() const { return parms().WinterDB; }
  void SetWinterDB(float value) { parms().WinterDB = value; }
  float WinterWB() const { return parms().WinterWB; }
  void SetWinterWB(float value) { parms().WinterWB = value; }
  float AtmosClear() const { return parms().AtmosClear; }
  void SetAtmosClear(float value) { parms().AtmosClear = value; }
  float DesBaromPress() const { return parms().DesBaromPress; }
  void SetDesBaromPress(float value) { parms().DesBaromPress = value; }
  float GrdReflect() const { return parms().GrdReflect; }
  void SetGrdReflect(float value) { parms().GrdReflect = value; }
  float SoilConductivity() const { return parms().SoilConductivity; }
  void SetSoilConductivity(float value) { parms().SoilConductivity = value; }
  float DesTZMeridian() const { return parms().DesTZMeridian; }  // west positive
  void SetDesTZMeridian(float value) { parms().DesTZMeridian = value; }
  bool DayLightSavings() const { return parms().DayLightSavings; }
  void SetDayLightSavings(bool value) { parms().DayLightSavings = value; }
  int16_t FirstDesMonth() const { return parms().FirstDesMonth; }
  void SetFirstDesMonth(int16_t value) { parms().FirstDesMonth = value; }
  int16_t FirstMonthDST() const { return parms().FirstMonthDST; }
  void SetFirstMonthDST(int16_t value) { parms().FirstMonthDST = value; }
  int16_t FirstDayDST() const { return parms().FirstDayDST; }
  void SetFirstDayDST(int16_t value) { parms().FirstDayDST = value; }
  int16_t LastDesMonth() const { return parms().LastDesMonth; }
  void SetLastDesMonth(int16_t value) { parms().LastDesMonth = value; }
  int16_t LastMonthDST() const { return parms().LastMonthDST; }
  void SetLastMonthDST(int16_t value) { parms().LastMonthDST = value; }
  int16_t LastDayDST() const { return parms().LastDayDST; }
  void SetLastDayDST(int16_t value) { parms().LastDayDST = value; }
  int16_t DesSourceCode() const { return parms().DesSourceCode; }
  // Stores the code; once LoadSourceCodes has run, also its description into
  // DesSourceCodeString (a code outside the list: OnError, the code stays
  // stored and the description keeps its text).
  void SetDesSourceCode(int16_t value);
  std::string DesSourceCodeString() const { return parms().DesSourceCodeString.Get(); }
  void SetDesSourceCodeString(std::string_view value) { parms().DesSourceCodeString.Set(value); }
  // Description nIndex of the loaded list, as stored; an empty text (and no
  // event) before LoadSourceCodes or outside the list.
  std::string SourceCode(int16_t nIndex) const;

  // Monthly design-day extremes: the maximum and minimum dry-bulb and the
  // wet-bulbs coincident with them.
  float MaximumDB(int16_t nIndex) const { return GetMonthly("MaximumDB", &DesParmsStruct::MaximumDB, nIndex); }
  void SetMaximumDB(int16_t nIndex, float value) { LetMonthly("MaximumDB", &DesParmsStruct::MaximumDB, nIndex, value); }
  float MinimumDB(int16_t nIndex) const { return GetMonthly("MinimumDB", &DesParmsStruct::MinimumDB, nIndex); }
  void SetMinimumDB(int16_t nIndex, float value) { LetMonthly("MinimumDB", &DesParmsStruct::MinimumDB, nIndex, value); }
  float MaximumWB(int16_t nIndex) const { return GetMonthly("MaximumWB", &DesParmsStruct::MaximumWB, nIndex); }
  void SetMaximumWB(int16_t nIndex, float value) { LetMonthly("MaximumWB", &DesParmsStruct::MaximumWB, nIndex, value); }
  float MinimumWB(int16_t nIndex) const { return GetMonthly("MinimumWB", &DesParmsStruct::MinimumWB, nIndex); }
  void SetMinimumWB(int16_t nIndex, float value) { LetMonthly("MinimumWB", &DesParmsStruct::MinimumWB, nIndex, value); }

  // --- Design days (month nIndex1 / nMonth) -------------------------------------
  float DesDB(int16_t nIndex1, int16_t nIndex) const { return GetDayField("DesDB", DesDay(nIndex1), &WeatherDay::DB, nIndex); }
  void SetDesDB(int16_t nIndex1, int16_t nIndex, float v) { LetDayField("DesDB", DesDay(nIndex1), &WeatherDay::DB, v, nIndex); }
  float DesSH(int16_t nIndex1, int16_t nIndex) const { return GetDayField("DesSH", DesDay(nIndex1), &WeatherDay::SH, nIndex); }
  void SetDesSH(int16_t nIndex1, int16_t nIndex, float v) { LetDayField("DesSH", DesDay(nIndex1), &WeatherDay::SH, v, nIndex); }
  float DesIDN(int16_t nIndex1, int16_t nIndex) const { return GetDayField("DesIDN", DesDay(nIndex1), &WeatherDay::IDN, nIndex); }
  void SetDesIDN(int16_t nIndex1, int16_t nIndex, float v) { LetDayField("DesIDN", DesDay(nIndex1), &WeatherDay::IDN, v, nIndex); }
  float DesIDIFF(int16_t nMonth, int16_t nIndex1, int16_t nIndex2) const {
    return GetDayField("DesIDIFF", DesDay(nMonth), &WeatherDay::IDIFF, nIndex1, nIndex2);
  }
  void SetDesIDIFF(int16_t nMonth, int16_t nIndex1, int16_t nIndex2, float v) {
    LetDayField("DesIDIFF", DesDay(nMonth), &WeatherDay::IDIFF, v, nIndex1, nIndex2);
  }
  float DesITOT(int16_t nMonth, int16_t nIndex1, int16_t nIndex2) const {
    return GetDayField("DesITOT", DesDay(nMonth), &WeatherDay::ITOT, nIndex1, nIndex2);
  }
  void SetDesITOT(int16_t nMonth, int16_t nIndex1, int16_t nIndex2, float v) {
    LetDayField("DesITOT", DesDay(nMonth), &WeatherDay::ITOT, v, nIndex1, nIndex2);
  }
  float DesSBeamTrn(int16_t nMonth, int16_t nIndex1, int16_t nIndex2) const {
    return GetDayField("DesSBeamTrn", DesDay(nMonth), &WeatherDay::SBeamTrn, nIndex1, nIndex2);
  }
  void SetDesSBeamTrn(int16_t nMonth, int16_t nIndex1, int16_t nIndex2, float v) {
    LetDayField("DesSBeamTrn", DesDay(nMonth), &WeatherDay::SBeamTrn, v, nIndex1, nIndex2);
  }
  float DesSBeamAbs(int16_t nMonth, int16_t nIndex1, int16_t nIndex2) const {
    return GetDayField("DesSBeamAbs", DesDay(nMonth), &WeatherDay::SBeamAbs, nIndex1, nIndex2);
  }
  void SetDesSBeamAbs(int16_t nMonth, int16_t nIndex1, int16_t nIndex2, float v) {
    LetDayField("DesSBeamAbs", DesDay(nMonth), &WeatherDay::SBeamAbs, v, nIndex1, nIndex2);
  }
  float DesAltAngle(int16_t nIndex1, int16_t nIndex) const {
    return GetDayField("DesAltAngle", DesDay(nIndex1), &WeatherDay::AltAngle, nIndex);
  }
  void SetDesAltAngle(int16_t nIndex1, int16_t nIndex, float v) {
    LetDayField("DesAltAngle", DesDay(nIndex1), &WeatherDay::AltAngle, v, nIndex);
  }
  float DesAziAngle(int16_t nIndex1, int16_t nIndex) const {
    return GetDayField("DesAziAngle", DesDay(nIndex1), &WeatherDay::AziAngle, nIndex);
  }
  void SetDesAziAngle(int16_t nIndex1, int16_t nIndex, float v) {
    LetDayField("DesAziAngle", DesDay(nIndex1), &WeatherDay::AziAngle, v, nIndex);
  }
  float DesHrAngle(int16_t nIndex1, int16_t nIndex) const {
    return GetDayField("DesHrAngle", DesDay(nIndex1), &WeatherDay::HrAngle, nIndex);
  }
  void SetDesHrAngle(int16_t nIndex1, int16_t nIndex, float v) {
    LetDayField("DesHrAngle", DesDay(nIndex1), &WeatherDay::HrAngle, v, nIndex);
  }
  float DesDecAngle(int16_t nIndex1) const { return GetDayField("DesDecAngle", DesDay(nIndex1), &WeatherDay::DecAngle); }
  void SetDesDecAngle(int16_t nIndex1, float v) { LetDayField("DesDecAngle", DesDay(nIndex1), &WeatherDay::DecAngle, v); }
  float DesMaxSol(int16_t nIndex1, int16_t nIndex) const;  // surface nIndex
  void SetDesMaxSol(int16_t nIndex1, int16_t nIndex, float value);
  float DesSolarMult(int16_t nIndex1) const;
  void SetDesSolarMult(int16_t nIndex1, float value);

  // --- Simulation header ----------------------------------------------------------
  std::string SimCityName() const { return header().SimCityName.Get(); }
  void SetSimCityName(std::string_view value) { header().SimCityName.Set(value); }
  std::string SimStateName() const { return header().SimStateName.Get(); }
  void SetSimStateName(std::string_view value) { header().SimStateName.Set(value); }
  bool SimCitySelected() const { return header().SimCitySelected; }
  void SetSimCitySelected(bool value) { header().SimCitySelected = value; }
  float SimLatitude() const { return header().SimLatitude; }
  void SetSimLatitude(float value) { header().SimLatitude = value; }
  float SimLongitude() const { return header().SimLongitude; }
  void SetSimLongitude(float value) { header().SimLongitude = value; }
  float SimTZMeridian() const { return header().SimTZMeridian; }
  void SetSimTZMeridian(float value) { header().SimTZMeridian = value; }
  float SimElevation() const { return header().SimElevation; }
  void SetSimElevation(float value) { header().SimElevation = value; }
  float SimBaromPress() const { return header().SimBaromPress; }
  void SetSimBaromPress(float value) { header().SimBaromPress = value; }
  std::string SourceTypeLabel() const { return header().SourceTypeLabel.Get(); }
  void SetSourceTypeLabel(std::string_view value) { header().SourceTypeLabel.Set(value); }
  int16_t JanOne() const { return header().JanOne; }
  void SetJanOne(int16_t value) { header().JanOne = value; }
  bool Holiday(int16_t nIndex) const;
  void SetHoliday(int16_t nIndex, bool value);

  // --- Simulation days (day nIndex1) ------------------------------------------
  float SimDB(int16_t nIndex1, int16_t nIndex2) const { return GetDayField("SimDB", SimDay(nIndex1), &WeatherDay::DB, nIndex2); }
  void SetSimDB(int16_t nIndex1, int16_t nIndex2, float v) { LetDayField("SimDB", SimDay(nIndex1), &WeatherDay::DB, v, nIndex2); }
  float SimSH(int16_t nIndex1, int16_t nIndex2) const { return GetDayField("SimSH", SimDay(nIndex1), &WeatherDay::SH, nIndex2); }
  void SetSimSH(int16_t nIndex1, int16_t nIndex2, float v) { LetDayField("SimSH", SimDay(nIndex1), &WeatherDay::SH, v, nIndex2); }
  float SimIDN(int16_t nIndex1, int16_t nIndex2) const {
    return GetDayField("SimIDN", SimDay(nIndex1), &WeatherDay::IDN, nIndex2);
  }
  void SetSimIDN(int16_t nIndex1, int16_t nIndex2, float v) {
    LetDayField("SimIDN", SimDay(nIndex1), &WeatherDay::IDN, v, nIndex2);
  }
  float SimIDIFF(int16_t nIndex1, int16_t nIndex2, int16_t nIndex3) const {
    return GetDayField("SimIDIFF", SimDay(nIndex1), &WeatherDay::IDIFF, nIndex2, nIndex3);
  }
  void SetSimIDIFF(int16_t nIndex1, int16_t nIndex2, int16_t nIndex3, float v) {
    LetDayField("SimIDIFF", SimDay(nIndex1), &WeatherDay::IDIFF, v, nIndex2, nIndex3);
  }
  float SimITOT(int16_t nIndex1, int16_t nIndex2, int16_t nIndex3) const {
    return GetDayField("SimITOT", SimDay(nIndex1), &WeatherDay::ITOT, nIndex2, nIndex3);
  }
  void SetSimITOT(int16_t nIndex1, int16_t nIndex2, int16_t nIndex3, float v) {
    LetDayField("SimITOT", SimDay(nIndex1), &WeatherDay::ITOT, v, nIndex2, nIndex3);
  }
  float SimSBeamTrn(int16_t nIndex1, int16_t nIndex2, int16_t nIndex3) const {
    return GetDayField("SimSBeamTrn", SimDay(nIndex1), &WeatherDay::SBeamTrn, nIndex2, nIndex3);
  }
  void SetSimSBeamTrn(int16_t nIndex1, int16_t nIndex2, int16_t nIndex3, float v) {
    LetDayField("SimSBeamTrn", SimDay(nIndex1), &WeatherDay::SBeamTrn, v, nIndex2, nIndex3);
  }
  float SimSBeamAbs(int16_t nIndex1, int16_t nIndex2, int16_t nIndex3) const {
    return GetDayField("SimSBeamAbs", SimDay(nIndex1), &WeatherDay::SBeamAbs, nIndex2, nIndex3);
  }
  void SetSimSBeamAbs(int16_t nIndex1, int16_t nIndex2, int16_t nIndex3, float v) {
    LetDayField("SimSBeamAbs", SimDay(nIndex1), &WeatherDay::SBeamAbs, v, nIndex2, nIndex3);
  }
  float SimAltAngle(int16_t nIndex1, int16_t nIndex2) const {
    return GetDayField("SimAltAngle", SimDay(nIndex1), &WeatherDay::AltAngle, nIndex2);
  }
  void SetSimAltAngle(int16_t nIndex1, int16_t nIndex2, float v) {
    LetDayField("SimAltAngle", SimDay(nIndex1), &WeatherDay::AltAngle, v, nIndex2);
  }
  float SimAziAngle(int16_t nIndex1, int16_t nIndex2) const {
    return GetDayField("SimAziAngle", SimDay(nIndex1), &WeatherDay::AziAngle, nIndex2);
  }
  void SetSimAziAngle(int16_t nIndex1, int16_t nIndex2, float v) {
    LetDayField("SimAziAngle", SimDay(nIndex1), &WeatherDay::AziAngle, v, nIndex2);
  }
  float SimHrAngle(int16_t nIndex1, int16_t nIndex2) const {
    return GetDayField("SimHrAngle", SimDay(nIndex1), &WeatherDay::HrAngle, nIndex2);
  }
  void SetSimHrAngle(int16_t nIndex1, int16_t nIndex2, float v) {
    LetDayField("SimHrAngle", SimDay(nIndex1), &WeatherDay::HrAngle, v, nIndex2);
  }
  float SimDecAngle(int16_t nIndex) const { return GetDayField("SimDecAngle", SimDay(nIndex), &WeatherDay::DecAngle); }
  void SetSimDecAngle(int16_t nIndex, float v) { LetDayField("SimDecAngle", SimDay(nIndex), &WeatherDay::DecAngle, v); }

  // --- Store ----------------------------------------------------------------
  // Reads the blocks of nBlockMode of the weather of nOpMode (WIOL_DESIGN or
  // WIOL_SIMULATION) from its index row and file. The object changes only
  // when everything asked for was read. The design parameters are refused
  // (naming the file, the field and the value) when a value lies outside its
  // limits (WeatherLimits.h), when the barometric pressure is not that of the
  // elevation (IsSitePressure), or when the clock is one the design days
  // cannot run on (ClockFault, error 3003).
  [[nodiscard]] bool Load(int16_t nOpMode, int16_t nBlockMode);
  // Loads of the design weather take its values as stored instead of
  // refusing one outside the weather limits (WeatherLimits.h). Only for
  // carrying an older version's weather over, whose design days are built
  // anew from its site.
  void TakeRecordsAsStored() { recordsAsStored_ = true; }
  // Loads of the design weather take a stored clock the design days cannot
  // run on (ClockFault) as stored instead of refusing it (error 3003). Only
  // for the weather form, which shows it and takes its correction.
  void TakeClockAsStored() { clockAsStored_ = true; }
  // Load for the weather form: the design weather is taken as stored,
  // unchecked, for HeldRefusals to list what its limits refuse and the form
  // to mark it; its save refuses it until corrected. Every other reader
  // loads through Load, which refuses such a weather.
  [[nodiscard]] bool LoadAsStored(int16_t nOpMode, int16_t nBlockMode);
  // What the design weather held holds that Load would refuse: every value
  // of the site, then the first of each design day (the days are built
  // anew from the site it is saved with). Empty when every one holds, and a
  // save then stores it. The clock is the form's own to check (ClockFault).
  ElementStore::Refusals HeldRefusals() const;
  // The first value of the design weather held that lies outside the weather
  // limits, named with its value and the limits: of the site alone, or of
  // the whole weather with its design days (what Load would refuse). Empty
  // when every one lies within them.
  std::string SiteLimitFault() const;
  std::string LimitFault() const;
  // Writes the weather's index row and file blocks (design: parameters and
  // months; simulation: the header) and marks every air system, plant and
  // building of the project as changed, in one transaction. Never creates
  // the weather file.
  [[nodiscard]] bool Save(int16_t nOpMode);
  // Fills the data-source descriptions from the "Description" column of a
  // table of a reference database, in ascending ID order.
  bool LoadSourceCodes(const std::filesystem::path& szDatabaseName, std::string_view szTableName);
  // Copies design month nIndex (1..12) out, array by array.
  void GetDMD(int16_t nIndex, Hourly& fDB, Hourly& fSH, Hourly& fIDN, HourBySurface& fIDIFF, HourBySurface& fITOT,
              HourBySurface& fSBeamTrn, HourBySurface& fSBeamAbs, Hourly& fAltAngle, Hourly& fAziAngle,
              Hourly& fHrAngle, float& fDecAngle, BySurface& fMaxSol, float& fSolarMult);
  // Copies simulation day nIndex (1..365) out.
  void GetSWD(int16_t nIndex, Hourly& fDB, Hourly& fSH, Hourly& fIDN, HourBySurface& fIDIFF, HourBySurface& fITOT,
              HourBySurface& fSBeamTrn, HourBySurface& fSBeamAbs, Hourly& fAltAngle, Hourly& fAziAngle,
              Hourly& fHrAngle, float& fDecAngle);
  // The object's own statistics, filled by CalcSimStatistics.
  CWeatherStats& GetWeatherStats() { return m_obStats; }

  // --- Design days ------------------------------------------------------------
  // Profiles of every month from the month's own extremes.
  void CalcDesignTempsA();
  // Profiles of every month from the summer design condition corrected month
  // by month from the temperature-correction file, then the monthly extremes
  // from those profiles. Does nothing while TempCorrFileName is empty.
  void CalcDesignTempsB();
  // Rescales month nMonth's dry-bulb profile to its extremes and rebuilds its
  // humidity ratios.
  void CalcDesignTempsC(int16_t nMonth);
  // Solar data of every design day for the 17 surfaces, DesMaxSol and
  // DesSolarMult, through the solar engine.
  void CalcDesignSolar();
  // Moves the dry-bulb and humidity profiles of the months whose design day
  // lies in the daylight saving period one hour later (bUndoShift False) or
  // back (True).
  void ShiftForDST(bool bUndoShift);
  // What is wrong with the stored clock the design days run on, its value
  // named (a time zone outside UTC-12 to UTC+14 or no number; with daylight
  // saving time, a first or last day that is no day of the year); empty for
  // a sound one. The two operations above refuse such a clock (error 3003),
  // and so does Load, by the same check.
  std::string ClockFault() const;

  // --- Simulation year ----------------------------------------------------------
  // Whether the file is an hourly weather input file with solar data (errors
  // 3001 and 3002 otherwise).
  bool ValidateHW1File(const std::filesystem::path& HW1FileName);
  // Builds the simulation weather file from the hourly input file. The file
  // is replaced only when the whole year was built.
  bool CalcSimWeather();
  // Monthly statistics of the simulation weather file into GetWeatherStats().
  bool CalcSimStatistics();

 private:
  using Months = vb::Array<DesMonthStruct, 1, kMonths>;
  using Days = vb::Array<SimDayStruct, 1, kDaysInYear>;

  // The four records, on the heap: the simulation year alone is 2.6 MB.
  struct Records {
    DesParmsStruct parms;
    Months months;
    SimHeaderStruct header;
    Days days;
  };

  vb::ErrorSource Source() const { return {&OnError, LibraryName, "CWeather"}; }
  // Reports Subscript out of range (9) under the procedure's name.
  void ReportBadIndex(vb::ProcedureName procedure) const;

  // --- Whole-record copies, for the weather library's own code ---------------
  // Day 1..365, month 1..12. An index out of range is reported as Subscript
  // out of range (9) under the procedure's name ("GetSimData()", ...); a copy
  // out then gives a zero record and a copy in changes nothing. The library's
  // tests reach them through WeatherRecordAccess.
  SimDayStruct GetSimData(int16_t day) const;
  void SetSimData(int16_t day, const SimDayStruct& record);
  DesParmsStruct GetDesParms() const { return parms(); }
  void SetDesParms(const DesParmsStruct& record) { parms() = record; }
  DesMonthStruct GetDesMonthlyData(int16_t month) const;
  void SetDesMonthlyData(int16_t month, const DesMonthStruct& record);
  SimHeaderStruct GetSimHeaderStruct() const { return header(); }
  friend class WeatherRecordAccess;
  // Record `index` of a block of records, or none (reported) outside its bounds.
  template <class Block>
  auto RecordIn(Block& block, int16_t index, std::string_view procedure) const -> decltype(&block[index]) {
    if (Block::InBounds(index)) return &block[index];
    ReportBadIndex(procedure);
    return nullptr;
  }

  DesParmsStruct& parms() { return records_->parms; }
  const DesParmsStruct& parms() const { return records_->parms; }
  SimHeaderStruct& header() { return records_->header; }
  const SimHeaderStruct& header() const { return records_->header; }
  // The design day of a month / a day of the year; none outside the range.
  WeatherDay* DesDay(int16_t month) { return Months::InBounds(month) ? &records_->months[month].Day : nullptr; }
  const WeatherDay* DesDay(int16_t month) const { return const_cast<CWeather*>(this)->DesDay(month); }
  WeatherDay* SimDay(int16_t day) { return Days::InBounds(day) ? &records_->days[day] : nullptr; }
  const WeatherDay* SimDay(int16_t day) const { return const_cast<CWeather*>(this)->SimDay(day); }

  float GetMonthly(std::string_view name, Monthly DesParmsStruct::*field, int16_t month) const;
  void LetMonthly(std::string_view name, Monthly DesParmsStruct::*field, int16_t month, float value);

  // A field of a day, further indexed by hour (and surface) where the field
  // is an array. A missing day or an index out of range is reported. The load
  // engine reads these inside its hour loops, so the procedure's name is put
  // together only when there is an error to report.
  template <class Field, class... Index>
  float GetDayField(std::string_view name, const WeatherDay* day, Field WeatherDay::*field, Index... index) const {
    if (!day || !FieldInBounds<Field>(index...)) {
      ReportBadIndex(vb::PropertyGet(name));
      return 0;
    }
    return FieldAt(day->*field, index...);
  }
  template <class Field, class... Index>
  void LetDayField(std::string_view name, WeatherDay* day, Field WeatherDay::*field, float value, Index... index) {
    if (!day || !FieldInBounds<Field>(index...)) return ReportBadIndex(vb::PropertyLet(name));
    FieldAt(day->*field, index...) = value;
  }
  template <class Field, class... Index>
  static constexpr bool FieldInBounds(Index... index) {
    if constexpr (sizeof...(Index) == 0) return true;
    else return Field::InBounds(index...);
  }
  template <class Field>
  static Field& FieldAt(Field& value) {
    return value;
  }
  template <class Field>
  static auto& FieldAt(Field& hours, int16_t hour) {
    return hours[hour];
  }
  template <class Field>
  static auto& FieldAt(Field& hoursBySurface, int16_t hour, int16_t surface) {
    return hoursBySurface.at(hour, surface);
  }

  // Design day of `month` from its extremes: the dry-bulb of hour h lies the
  // fraction f[h - 1] of the day's range below the maximum, the humidity
  // ratio as far below its maximum, capped at saturation.
  void BuildDesignTemps(int16_t month, std::span<const float, kHours> fractionBelowMax);
  // The design weather file's whole content: the design parameters, then the twelve design days.
  std::vector<uint8_t> DesignFileBytes() const;
  friend void WriteDefaultDesignWeather(const std::filesystem::path&, const std::filesystem::path&, const DesignSite&);

  // Whether reads hold the design weather to its limits (not while read as stored).
  bool ChecksRecords() const;
  // Days of the year of the first and last day of daylight saving time.
  std::pair<int16_t, int16_t> SavingPeriod() const;

  std::unique_ptr<Records> records_;
  std::filesystem::path tempCorrFileName_, desFileName_, simFileName_, simInputFileName_;
  dao::Database db_;
  std::vector<std::string> m_szSourceCodes;
  bool m_bSourceCodesLoaded = false;
  bool recordsAsStored_ = false;
  bool clockAsStored_ = false;
  bool readAsStored_ = false;  // while LoadAsStored reads
  Quorril::QuorrilCalc m_obWthCalc;
  CWeatherStats m_obStats;
  vb::Connection wthCalcRelay_, statsRelay_;
};

}  // namespace QMV42WOL
