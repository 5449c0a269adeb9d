// The weather's index rows and files: Load, Save and the data-source list.

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "ElementStore/SaveJournal.h"
#include "QMV42WOL/CWeather.h"
#include "QMV42WOL/DesignAir.h"
#include "QMV42WOL/SavingTime.h"
#include "QMV42WOL/WeatherLimits.h"
#include "dao/DBEngine.h"
#include "dao/Transaction.h"
#include "vb/BinaryFile.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Record.h"

namespace fs = std::filesystem;

namespace QMV42WOL {

namespace {

dao::Database Required(const dao::Database& db) {
  if (!db.IsOpen())
    vb::Raise(vb::err::ObjectVariableNotSet,
              "Object variable not set: the weather has no project database (SetDBHandle)");
  return db;
}

std::string TextOrEmpty(const dao::Field& field) { return field.IsNull() ? std::string() : field.AsString(); }

// The bytes a file must hold for the blocks asked for, so that a short file
// is refused before anything is read instead of passing for zeros.
void RequireLength(vb::BinaryFile& file, std::size_t length) {
  if (file.LOF() < static_cast<int64_t>(length))
    vb::Raise(vb::err::InputPastEndOfFile, "Input past end of file: " + file.Path().string() + " holds " +
                                               std::to_string(file.LOF()) + " bytes, " + std::to_string(length) +
                                               " are needed");
}

// The site as the refusals name it.
std::string SiteName(const DesParmsStruct& parms) {
  const std::string city = vb::Trim(parms.DesCityName.Get().substr(0, parms.DesCityName.Get().find('\0')));
  const std::string state = vb::Trim(parms.DesStateName.Get().substr(0, parms.DesStateName.Get().find('\0')));
  return state.empty() ? city : city + ", " + state;
}

// The design weather as its refusals name it: record 0 holds the site, record m the design day of month m.
// The site's values are corrected on the weather form; what only a site
// builds (its pressure, its design days) is built anew when it is saved there.
ElementStore::RecordCheck DesignRecordCheck(const DesParmsStruct& parms, int32_t record, const fs::path& file,
                                            ElementStore::Mending mending = ElementStore::Mending::FromACopy,
                                            ElementStore::Refusals* listing = nullptr) {
  return ElementStore::RecordCheck("Design weather", SiteName(parms), record, file, mending, listing);
}

// The design days' moist air and every load are at the site's pressure,
// which the design-day build derives from the elevation and nothing else
// sets: a file holding another pressure was damaged or written by hand.
void RequireSitePressure(const DesParmsStruct& parms, const ElementStore::RecordCheck& check) {
  const float site = SitePressure(parms.DesElevation);
  if (IsSitePressure(parms.DesBaromPress, site)) return;
  check.Refuse("barometric pressure", vb::PrintNumber(parms.DesBaromPress, 'G', 7) + " psia",
               "where its elevation of " + vb::PrintNumber(parms.DesElevation, 'G', 7) + " ft has " +
                   vb::PrintNumber(site, 'f', 3) + " psia");
}

// What a read holds the site to, raising or listing (into `listing`) what
// it refuses: its values and the rules between them, then its pressure.
void RequireSite(const DesParmsStruct& parms, const fs::path& file, ElementStore::Refusals* listing = nullptr) {
  const ElementStore::RecordCheck values = DesignRecordCheck(parms, 0, file, ElementStore::Mending::InItsForm, listing);
  values.Run([&] { RequireWithinLimits(parms, values); });
  // An elevation refused has no pressure to hold the stored one to.
  if (!ElementStore::RecordCheck::HoldsSingle(parms.DesElevation, WeatherLimits::Elevation)) return;
  const ElementStore::RecordCheck pressure =
      DesignRecordCheck(parms, 0, file, ElementStore::Mending::FromACopy, listing);
  pressure.Run([&] { RequireSitePressure(parms, pressure); });
}

void RequireMonth(const DesParmsStruct& parms, int16_t month, const DesMonthStruct& day, const fs::path& file) {
  RequireWithinLimits(day, kDesignMonthNames[month - 1], parms, DesignRecordCheck(parms, month, file));
}

// A clock the design days cannot run on is refused naming its value, and
// where the engineer corrects it: the weather form, which reads it as stored.
void RequireSoundClock(const DesParmsStruct& parms, const fs::path& file) {
  if (const std::string fault = ClockFault(parms); !fault.empty())
    vb::Raise(kClockNotValid, "The clock of the design weather \"" + SiteName(parms) + "\" (" +
                                  file.filename().string() + ") cannot be used: " + fault +
                                  " Correct its time zone or daylight saving time on the weather form.");
}

// A table name that can stand in a query as it is: letters, digits and
// underscores only, so a caller's text can never change the statement.
bool IsPlainName(std::string_view name) {
  if (name.empty()) return false;
  for (const unsigned char c : name)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

}  // namespace

bool CWeather::Load(int16_t nOpMode, int16_t nBlockMode) {
  return vb::Trap(Source(), "Load()", false, [&] {
    const bool simulation = (nOpMode & WIOL_SIMULATION) != 0;
    if (db_.IsOpen()) ElementStore::FinishSaves(db_);
    vb::BinaryFile file(simulation ? simFileName_ : desFileName_);  // missing: File not found (53)
    if (simulation)
      RequireLength(file, (nBlockMode & WIOL_SIMDATA) ? kSimulationFileLength
                          : (nBlockMode & WIOL_SIMHEADER) ? SimHeaderStruct::Length : 0);
    else
      RequireLength(file, (nBlockMode & WIOL_DESMONTHLYDATA) ? kDesignFileLength
                          : (nBlockMode & WIOL_DESPARMS) ? DesParmsStruct::Length : 0);
    dao::Recordset index = Required(db_).OpenRecordset(simulation ? "SELECT * FROM SimWeatherIndex"
                                                                  : "SELECT * FROM DesWeatherIndex");
    dao::Transaction transaction(dao::DefaultWorkspace());
    if (index.Eof())
      vb::Raise(dao::err::NoCurrentRecord, std::string("No current record: the table ") +
                                               (simulation ? "SimWeatherIndex" : "DesWeatherIndex") +
                                               " holds no weather row");
    if (simulation) {
      header().SimCityName = TextOrEmpty(index.Fields("szSimCityName"));
      if (nBlockMode & WIOL_SIMHEADER) vb::ReadRecord(file, 1, header());
      if (nBlockMode & WIOL_SIMDATA)
        for (int16_t d = 1; d <= kDaysInYear; ++d) vb::ReadRecord(file, SimDayPosition(d), records_->days[d]);
    } else {
      // Read aside and taken only whole: a value outside its limits is
      // refused, naming the site, the field and the value, before anything
      // calculates with it, and the weather held stays as it was.
      auto site = std::make_unique<DesParmsStruct>(parms());
      site->DesCityName = TextOrEmpty(index.Fields("szDesCityName"));
      if (nBlockMode & WIOL_DESPARMS) {
        vb::ReadRecord(file, 1, *site);
        if (ChecksRecords()) {
          RequireSite(*site, file.Path());
          if (!clockAsStored_) RequireSoundClock(*site, file.Path());
        }
      }
      std::unique_ptr<Months> months;
      if (nBlockMode & WIOL_DESMONTHLYDATA) {
        months = std::make_unique<Months>();
        for (int16_t m = 1; m <= kMonths; ++m) {
          vb::ReadRecord(file, DesMonthPosition(m), (*months)[m]);
          if (ChecksRecords()) RequireMonth(*site, m, (*months)[m], file.Path());
        }
      }
      parms() = *site;
      if (months) records_->months = *months;
    }
    transaction.Commit();
    return true;
  });
}

bool CWeather::LoadAsStored(int16_t nOpMode, int16_t nBlockMode) {
  readAsStored_ = true;
  const bool read = Load(nOpMode, nBlockMode);
  readAsStored_ = false;
  return read;
}

bool CWeather::ChecksRecords() const { return !recordsAsStored_ && !readAsStored_; }

ElementStore::Refusals CWeather::HeldRefusals() const {
  ElementStore::Refusals refusals;
  RequireSite(parms(), desFileName_, &refusals);
  for (int16_t m = 1; m <= kMonths; ++m) {
    try {
      RequireMonth(parms(), m, records_->months[m], desFileName_);
    } catch (const ElementStore::RecordRefused& refused) {
      refusals.push_back(refused.Refused());
    }
  }
  return refusals;
}

std::string CWeather::SiteLimitFault() const { return SiteValueOutsideLimits(parms()).value_or(""); }

std::string CWeather::LimitFault() const { return DesignWeatherOutsideLimits(parms(), records_->months).value_or(""); }

bool CWeather::Save(int16_t nOpMode) {
  return vb::Trap(Source(), "Save()", false, [&] {
    const bool simulation = (nOpMode & WIOL_SIMULATION) != 0;
    dao::Database db = Required(db_);
    ElementStore::FinishSaves(db);
    const fs::path& fileName = simulation ? simFileName_ : desFileName_;
    if (!vb::FileExists(fileName)) vb::Raise(vb::err::FileNotFound, "File not found: " + fileName.string());
    // A weather a read would refuse is not stored; an older version's is, as it was.
    if (!simulation && !recordsAsStored_) {
      RequireSite(parms(), fileName);
      RequireSoundClock(parms(), fileName);
      for (int16_t m = 1; m <= kMonths; ++m) RequireMonth(parms(), m, records_->months[m], fileName);
    }
    dao::Transaction transaction(dao::DefaultWorkspace());

    dao::Recordset index = db.OpenRecordset(simulation ? "SELECT * FROM SimWeatherIndex"
                                                       : "SELECT * FROM DesWeatherIndex");
    // The table keeps one row, replaced on every save; a project that lost
    // it gets it back rather than never saving its weather again.
    if (!index.Eof()) index.Delete();
    index.AddNew();
    if (simulation) {
      index.Fields("szSimCityName").SetValue(vb::Trim(vb::Trim(header().SimCityName.Get()) + " " +
                                                      vb::Trim(header().SourceTypeLabel.Get())));
      index.Fields("nJanOne").SetValue(header().JanOne);
    } else {
      index.Fields("szDesCityName").SetValue(vb::Trim(parms().DesCityName.Get()) + "," +
                                             vb::Trim(parms().DesStateName.Get()));
    }
    index.Update();

    // Stored results of every air system, plant and building are now out of date.
    const std::string changed = simulation ? "bSimHasChanged = TRUE" : "bDesHasChanged = TRUE, bSimHasChanged = TRUE";
    db.Execute("UPDATE AirSystemIndex SET " + changed);
    db.Execute("UPDATE PlantIndex SET " + changed);
    db.Execute("UPDATE BuildingIndex SET bHasChanged = TRUE");

    // The file changes with the rows: one write, once they are committed.
    // The simulation days are written by CalcSimWeather only.
    ElementStore::SaveJournal(db).WriteRecord(vb::ResolveCase(fileName), 1,
                                              simulation ? vb::Pack(GetSimHeaderStruct()) : DesignFileBytes());
    transaction.Commit();
    return true;
  });
}

std::vector<uint8_t> CWeather::DesignFileBytes() const {
  std::vector<uint8_t> bytes = vb::Pack(parms());
  for (int16_t m = 1; m <= kMonths; ++m) {
    const std::vector<uint8_t> month = vb::Pack(records_->months[m]);
    bytes.insert(bytes.end(), month.begin(), month.end());
  }
  return bytes;
}

bool CWeather::LoadSourceCodes(const fs::path& szDatabaseName, std::string_view szTableName) {
  return vb::Trap(Source(), "LoadSourceCodes()", false, [&] {
    if (!IsPlainName(szTableName))
      vb::Raise(vb::err::InvalidProcedureCall,
                "Invalid procedure call or argument: '" + std::string(szTableName) + "' is not a table name");
    dao::Database reference = dao::DefaultWorkspace().OpenDatabase(szDatabaseName, false, true);
    dao::Recordset sources = reference.OpenRecordset("SELECT * FROM [" + std::string(szTableName) + "] ORDER BY ID ASC");
    std::vector<std::string> descriptions;
    for (; !sources.Eof(); sources.MoveNext()) descriptions.push_back(TextOrEmpty(sources.Fields("Description")));
    // The table's rows replace the list; a table without rows leaves it as it was.
    if (!descriptions.empty()) m_szSourceCodes = std::move(descriptions);
    // The handle closes as it goes; closing it outright could close a caller's
    // own handle on the same reference database.
    m_bSourceCodesLoaded = true;
    return true;
  });
}

}  // namespace QMV42WOL
