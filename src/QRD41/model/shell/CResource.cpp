/*
 * Serves interface texts from the read-only Resource.mdb. Lookups open the database on first use
 * through OpenResources, which has OpenTables read the language's row and keep the name of the
 * Translations column holding its texts. GetString and the control lookups share one Translations
 * recordset, so each selects its index and seeks its own row before reading. Message texts are
 * cached until the tables are opened again; control texts are sought on each call. SetLanguage
 * only stores a name: the texts change once OpenResources runs again.
 */
#include "QRD41/model/shell/CResource.h"

#include <cmath>

#include "dao/DBEngine.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41 {

namespace {

constexpr std::string_view kDatabaseName = "Resource.mdb";

// Trimmed decimal text of a whole number, as list indexes are written.
std::string IndexText(int64_t n) { return std::to_string(n); }

// A drop-down entry built from its format: "T....V" text then value and
// unit, "T" text alone, "V.....T" value, unit and text, "V" value and unit;
// any other format gives the text, or the value when the text is empty.
std::string DropDownEntryText(const std::string& format, const std::string& text, const std::string& value,
                              const std::string& unitLabel) {
  // Positions count from 0 and either letter case matches; a format too short for the position
  // simply does not match, so an empty format reaches the last return below.
  auto letterIs = [&](size_t position, char letter) {
    return format.size() > position && std::toupper(static_cast<unsigned char>(format[position])) == letter;
  };
  // With text "Wall", value "5" and unit "in", "T....V" gives "Wall 5 in" and a format with only
  // the T gives "Wall".
  if (letterIs(0, 'T')) return letterIs(5, 'V') ? text + " " + value + " " + unitLabel : text;
  if (letterIs(0, 'V')) return letterIs(6, 'T') ? value + " " + unitLabel + " " + text : value + " " + unitLabel;
  return text.empty() ? value : text;
}

}  // namespace

CResource::CResource(std::filesystem::path programFolder, MessageService& messages, const units::UnitConverter& units)
    : programFolder_(std::move(programFolder)), messages_(messages), units_(units) {}

CResource::~CResource() {
  try {
    // The recordset goes before the database it was opened from, and no exception may leave a
    // destructor, as that would end the program.
    translations_.Close();
    database_.Close();
  } catch (...) {  // closing cannot fail in a way the program could act on
  }
}

void CResource::SetCurrentForm(const std::string& form) {
  if (!form.empty()) currentForm_ = form;
}

void CResource::SetLanguage(const std::string& language) {
  if (!language.empty()) language_ = language;
}

void CResource::RememberUnitTexts(const UnitTexts& texts) {
  for (size_t i = 0; i < 5; ++i) rememberedUnitTexts_[i] = texts[i];
}

void CResource::OpenTables() {
  database_ = dao::DBEngine::Instance().OpenDatabase(programFolder_ / kDatabaseName, false, true);
  // The replacement is stored in language_ itself, so Language() reports English and the
  // comparison in OpenResources matches next time.
  if (language_.empty() || language_ == "True") language_ = "English";
  {
    dao::Recordset chosen = database_.OpenRecordset("SELECT * FROM Languages WHERE Language = ?", {language_});
    if (chosen.Eof()) vb::Raise(dao::err::NoCurrentRecord, "No current record.");
    // A null cell in the language's row makes the opening fail.
    for (const char* column : {"FieldName", "FontName", "FontSize", "TextBoxHeight"})
      if (chosen.Fields(column).IsNull())
        vb::Raise(dao::err::InvalidUseOfNull, std::string("Invalid use of Null (") + column + ").");
    // This is a column name of Translations, not a text: the lookups read their result from the
    // column it names.
    fieldName_ = chosen.Fields("FieldName").AsString();
    fontName_ = chosen.Fields("FontName").AsString();
    fontSize_ = std::round(chosen.Fields("FontSize").AsDouble());
  }
  dao::Recordset all = database_.OpenRecordset("SELECT Language FROM Languages ORDER BY Language");
  // Names are added from index 0 in alphabetical order, so English and French give one entry,
  // French.
  langArray_.clear();
  if (all.RecordCount() >= 2) {
    for (all.MoveFirst(); !all.Eof(); all.MoveNext())
      if (all.Fields("Language").AsString() != "English") langArray_.push_back(all.Fields("Language").AsString());
  }
  // Opening by table name rather than by a query gives the table-type recordset that SetIndex and
  // Seek need in DAO.
  translations_ = database_.OpenRecordset("Translations");
  // Set only after the steps above succeeded; had one thrown, the differing name would make the
  // next OpenResources try this language again.
  openedLanguage_ = language_;
  // The cached texts came from the former language's column.
  messageTexts_.clear();
}

int32_t CResource::OpenResources() {
  try {
    if (!(database_.IsOpen() && language_ == openedLanguage_)) OpenTables();
    // This moves the shared current row, so no caller may rely on a row found before
    // OpenResources.
    translations_.MoveLast();
    return translations_.RecordCount();
  } catch (...) {
    messages_.Show({vb::CurrentError().Description, "clsResource.OpenResources()", MsgButtons::OK, MsgIcon::Critical});
    return 0;
  }
}

std::string CResource::GetString(int32_t id) {
  try {
    if (!database_.IsOpen() && OpenResources() == 0) return {};
    if (const auto known = messageTexts_.find(id); known != messageTexts_.end()) return known->second;
    translations_.SetIndex("ResourceID");
    translations_.Seek("=", {id});
    // A missing id is not cached, so each request for it shows the message again.
    if (translations_.NoMatch()) {
      messages_.Show({"Translation string with ResourceID: " + std::to_string(id) +
                      " was not found in the Translations Table"});  // the program's own title
      return std::string(kMissingMessage);
    }
    const dao::Field text = translations_.Fields(fieldName_);
    // A null text is cached as empty, which keeps it distinct from a missing row.
    return messageTexts_[id] = text.IsNull() ? std::string() : text.AsString();
  } catch (...) {
    return {};
  }
}

bool CResource::SeekControl(const std::string& form, const std::string& control, const std::string& property,
                            const std::string& index, bool& metric) {
  // The flag is only ever raised here, and it stays true even when the seek below falls back to
  // the non-metric row. Callers reset it before each lookup.
  if (units_.MetricFlag() == 1) metric = true;
  translations_.SetIndex("PrimaryKey");
  // The values must follow the column order of the primary key: form, control, index, property,
  // metric.
  translations_.Seek("=", {form, control, index, property, metric});
  if (translations_.NoMatch() && metric) translations_.Seek("=", {form, control, index, property, false});
  return !translations_.NoMatch();
}

std::string CResource::GetControlText(const std::string& form, const std::string& control,
                                      const std::string& property, const std::string& index, bool& metric) {
  int32_t unit = 0;
  return GetControlValue(form, control, property, index, metric, unit);
}

std::string CResource::GetControlValue(const std::string& form, const std::string& control,
                                       const std::string& property, const std::string& index, bool& metric,
                                       int32_t& unit) {
  try {
    if (!database_.IsOpen() && OpenResources() == 0) return {};
    if (!SeekControl(form, control, property, index, metric)) return {};
    // Tested before the unit is read, so a disabled row leaves the caller's unit as it was.
    if (translations_.Fields("Disabled").AsBool()) return std::string(kDisabledMark);
    unit = translations_.Fields("Unit").AsLong();
    const dao::Field text = translations_.Fields(fieldName_);
    return text.IsNull() ? std::string() : text.AsString();
  } catch (...) {
    return {};
  }
}

bool CResource::LoadComboBoxEntries(const std::string& form, const std::string& combo, int32_t first,
                                    int32_t last, std::vector<DropDownEntry>& entries) {
  if (!database_.IsOpen() && OpenResources() == 0) {
    messages_.Show({"The text database is not open.", "clsResource.LoadComboBox()", MsgButtons::OK,
                    MsgIcon::Critical});
    return false;
  }
  try {
    bool metric = false;
    const std::string format = GetControlText(form, combo, "DROPDOWNFORMAT", "0", metric);
    const int32_t metricFlag = units_.MetricFlag();
    entries.clear();
    int32_t unit = 0;
    // The 64-bit counter can step past a `last` of 2147483647 without overflowing.
    for (int64_t index = first; index <= last; ++index) {
      const std::string indexText = IndexText(index);
      metric = false;
      const std::string text = GetControlText(form, combo, "DROPDOWNTEXT", indexText, metric);
      metric = false;
      const std::string valueText = GetControlValue(form, combo, "DROPDOWNVALUE", indexText, metric, unit);
      const std::string unitLabel = units_.UnitLabel(unit, metricFlag);
      // VB's Str puts a space before numbers that are not negative; Trim removes it so that the
      // comparison with "0" works.
      const std::string value = vb::Trim(vb::Str(units_.ConvertValue(vb::Val(valueText), unit)));
      // An index with no text and a value shown as 0 ends the list, even when `last` is higher.
      if (value == "0" && text.empty()) break;
      // A disabled entry is skipped without ending the list. Item data keeps the database index:
      // with 2 disabled, indexes 1 to 3 give item data 1 and 3.
      if (text == kDisabledMark) continue;
      entries.push_back({DropDownEntryText(format, text, value, unitLabel), static_cast<int32_t>(index)});
    }
    return true;
  } catch (...) {
    messages_.Show({vb::CurrentError().Description, "clsResource.LoadComboBox()", MsgButtons::OK, MsgIcon::Critical});
    return false;
  }
}

}  // namespace QRD41
