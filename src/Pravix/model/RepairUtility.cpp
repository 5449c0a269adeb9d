#include "Pravix/model/RepairUtility.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <ostream>

#include "Pravix/model/SuiteConfig.h"
#include "dao/DBEngine.h"
#include "dao/Errors.h"
#include "dao/Transaction.h"
#include "vb/Error.h"
#include "vb/NumberFormat.h"
#include "vb/StepHook.h"

namespace fs = std::filesystem;

namespace Pravix {
namespace {

constexpr const char* kDesignCaption = "R48PRAVCFG Database Repair Utility";
constexpr const char* kVersion = "1.0.7";
// The damaged configuration database, set aside while a sound one replaces it.
constexpr const char* kSetAsideSuffix = ".damaged";
constexpr const char* kRebuiltSuffix = ".rebuilt";
constexpr const char* kComponentMissingTitle = "R48Pravix Component Missing";

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string VersionText(double version) { return vb::FormatNumber(version, "#0.0") + "x"; }

// The version of a "KVL" code: its last two digits over ten ("KVL21": 2.1).
double FamilyVersion(const std::string& code) { return std::stoi(code.substr(3, 2)) / 10.0; }
bool InFamily(const std::string& code) { return Upper(code).rfind("KVL", 0) == 0; }

// Raises unless every row of the three tables can be read: a file that is
// no database, or lacks a table, is damaged.
void RequireReadable(dao::Database& db) {
  for (const SuiteConfig::Table& table : SuiteConfig::Tables())
    for (dao::Recordset rows = db.OpenRecordset("SELECT * FROM " + std::string(table.name)); !rows.Eof();)
      rows.MoveNext();
}

// A database file with the journal files the engine keeps beside it: a
// journal left beside a new file of the same name would be played into it.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

void RemoveDatabaseFile(const fs::path& file) {
  std::error_code ignored;
  fs::remove(file, ignored);
  for (const char* suffix : kCompanionSuffixes) fs::remove(fs::path(file) += suffix, ignored);
}

// A name for the damaged file that no earlier damaged copy holds: an earlier
// one is kept, the next takes ".damaged.2", ".damaged.3", ...
fs::path FreeSetAsideName(const fs::path& file) {
  fs::path aside = fs::path(file) += kSetAsideSuffix;
  for (int n = 2; fs::exists(fs::symlink_status(aside)); ++n)
    aside = fs::path(file) += std::string(kSetAsideSuffix) + "." + std::to_string(n);
  return aside;
}

// Keeps the damaged file under `aside` while it stays in place: a second
// name for the same file, or a copy where the file system has no links. Its
// journal files go with it, so that they can never be played into the file
// that takes its place.
void KeepDamagedCopy(const fs::path& file, const fs::path& aside) {
  std::error_code linked;
  fs::create_hard_link(file, aside, linked);
  if (linked) fs::copy_file(file, aside);
  for (const char* suffix : kCompanionSuffixes) {
    const fs::path companion = fs::path(file) += suffix;
    if (fs::exists(fs::symlink_status(companion))) fs::rename(companion, fs::path(aside) += suffix);
  }
}

// A column of a row of the default database's Installed table; a Null is
// refused with the column named (the row's place and code are the caller's).
dao::Field Required(dao::Recordset& rows, std::string_view column) {
  dao::Field field = rows.Fields(column);
  if (field.IsNull()) vb::Raise(dao::err::InvalidUseOfNull, "column " + std::string(column) + ": no value");
  return field;
}

// The version of a row: its fVersion, a number.
double StoredVersion(dao::Recordset& rows) {
  const dao::Field field = Required(rows, "fVersion");
  try {
    return field.AsDouble();
  } catch (const vb::Error&) {
    vb::Raise(vb::err::TypeMismatch, "column fVersion: \"" + field.AsString() + "\" is not a number");
  }
}

// A code as the search reads it: five characters, the common library's with
// its version in its last two digits.
void RequireReadableCode(const std::string& code) {
  if (code.size() < 5) vb::Raise(kInvalidCode, "column sPDSG: \"" + code + "\" is shorter than five characters");
  const std::string digits = code.substr(3, 2);
  if (InFamily(code) && !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
    vb::Raise(kInvalidCode, "column sPDSG: the version digits \"" + digits + "\" of \"" + code + "\" are not a number");
}

bool Readable(const fs::path& file) {
  try {
    dao::Database db = dao::DBEngine::Instance().OpenDatabase(file);
    RequireReadable(db);
    db.Close();
    return true;
  } catch (const vb::Error&) {
    return false;
  }
}

}  // namespace

struct RepairUtility::InstalledEntry {
  std::string code, name, version;
};

void StreamRepairMessages::Show(const std::string& text, const std::string& title, MsgIcon) {
  stream_ << title << ": " << text << '\n';
}

bool StreamRepairMessages::AskYesNo(const std::string& text, const std::string& title) {
  Show(text + " No one to answer: no.", title, MsgIcon::None);
  return false;
}

namespace {

// The value of the first argument that starts with `name`.
std::optional<std::string> Option(const std::vector<std::string>& arguments, std::string_view name) {
  for (const std::string& argument : arguments)
    if (argument.rfind(name, 0) == 0) return argument.substr(name.size());
  return std::nullopt;
}

// The folder of the "/D:" option, or 32000. A path the system cannot take
// is said as such, not as a failure of the file system.
void RequireDriveFolder(const std::string& drive) {
  std::error_code error;
  const bool folder = !drive.empty() && fs::is_directory(drive, error);
  const std::string invalid = "Invalid drive folder \"" + drive + "\"";
  if (error == std::errc::filename_too_long)
    vb::Raise(kInvalidDrive, invalid + ": the path is longer than the system allows.");
  if (error) vb::Raise(kInvalidDrive, invalid + ": " + error.message() + ".");
  if (!folder) vb::Raise(kInvalidDrive, invalid);
}

}  // namespace

bool Unattended(const std::vector<std::string>& arguments) { return Option(arguments, "/D:").has_value(); }

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  const auto option = [&](std::string_view name) { return Option(arguments, name); };
  CommandLine line;
  const std::optional<std::string> drive = option("/D:");
  if (!drive) return line;
  RequireDriveFolder(*drive);
  line.root = fs::path(*drive);
  if (const std::optional<std::string> code = option("/PDSG:")) {
    if (code->size() < 5) vb::Raise(kInvalidCode, "Invalid PDSG \"" + *code + "\"");
    // A longer code is no code of the suite: it is searched for as typed,
    // and refused as unknown, never taken for the code it starts with.
    line.programCode = *code;
  }
  return line;
}

RepairUtility::RepairUtility(fs::path programFolder, RepairMessages& messages)
    : programFolder_(std::move(programFolder)), messages_(messages) {
  // The default database of the utility's own folder, never of the current one.
  defaults_ = dao::DBEngine::Instance().OpenDatabase(programFolder_ / SuiteConfig::kDefaultFileName, false, true);
  RequireReadable(defaults_);
}

RepairUtility::~RepairUtility() { defaults_.Close(); }

void RepairUtility::SetRoot(const fs::path& root, std::string suiteFolderName) {
  root_ = root;
  suiteFolderName_ = std::move(suiteFolderName);
}

void RepairUtility::Show(const std::string& text, MsgIcon icon, const std::string& title) const {
  messages_.Show(text, title, icon);
}

void RepairUtility::Fail(const std::string& text, MsgIcon icon, const std::string& title) {
  failed_ = true;
  Show(text, icon, title);
}

std::vector<RepairUtility::InstalledEntry> RepairUtility::ReadInstalledTable(const std::string& code) {
  std::vector<InstalledEntry> entries;
  int row = 0;
  for (dao::Recordset rows = defaults_.OpenRecordset("SELECT sPDSG, sName, fVersion FROM Installed ORDER BY rowid");
       !rows.Eof(); rows.MoveNext()) {
    ++row;
    std::string rowCode;
    // A row the search cannot read is named, and the other programs are
    // searched for all the same.
    try {
      rowCode = Required(rows, "sPDSG").AsString();
      // A code is taken as typed: another letter case is another program.
      if (!code.empty() && rowCode != code) continue;
      // The suite's folders and the version of its common library are read
      // from the code's five characters.
      RequireReadableCode(rowCode);
      entries.push_back({rowCode, Required(rows, "sName").AsString(), VersionText(StoredVersion(rows))});
    } catch (const vb::Error& fault) {
      unreadRows_.push_back("row " + std::to_string(row) + (rowCode.empty() ? "" : " (" + rowCode + ")") + ", " +
                            fault.Info().Description);
    }
    if (!code.empty() && !entries.empty()) break;
  }
  return entries;
}

std::optional<std::string> RepairUtility::Missing(const std::string& code) const {
  const fs::path folder = SuiteFolder() / code / "code";
  if (!fs::is_directory(folder)) return "no folder " + folder.string();
  if (InFamily(code)) {
    const std::string library = Upper(code) == "KVL10" ? std::string("Drelcon32.dll") : code + ".dll";
    if (fs::is_regular_file(SuiteFolder() / "Solvane" / library)) return std::nullopt;
    return "no file " + (SuiteFolder() / "Solvane" / library).string();
  }
  for (const char* extension : {"", ".exe", ".dll"})
    if (fs::is_regular_file(folder / (code + extension))) return std::nullopt;
  return "no file " + code + ", " + code + ".exe or " + code + ".dll in " + folder.string();
}

int RepairUtility::FindInstalledPrograms(const std::string& code) {
  found_.clear();
  notInstalled_.clear();
  unreadRows_.clear();
  if (!unattended_) listText_ = "Working...";
  try {
    std::optional<std::size_t> family;  // the place of the suite's common library in the list
    for (const InstalledEntry& entry : ReadInstalledTable(code)) {
      if (const std::optional<std::string> missing = Missing(entry.code)) {
        notInstalled_.push_back(entry.name + " (" + entry.code + "): " + *missing);
        continue;
      }
      if (!InFamily(entry.code)) {
        found_.push_back({entry.code, entry.name, entry.version});
        continue;
      }
      // One version of the common library is listed: the highest.
      const FoundProgram program{entry.code, entry.name, VersionText(FamilyVersion(entry.code))};
      if (!family) {
        family = found_.size();
        found_.push_back(program);
      } else if (FamilyVersion(found_[*family].code) < FamilyVersion(entry.code)) {
        found_[*family] = program;
      }
    }
  } catch (...) {
    const vb::ErrorInfo error = vb::CurrentError();
    found_.clear();
    repairEnabled_ = false;
    // Unattended too: a run that stops here has repaired nothing and must say so.
    Fail("An error occurred searching drive " + root_.string() + ": \r\nError " + std::to_string(error.Number) + " " +
             error.Description,
         MsgIcon::None);
    return 0;
  }
  if (!unattended_) ListFound();
  if (!unreadRows_.empty()) SayUnreadRows();
  if (code.empty()) found_.push_back({std::string(SuiteConfig::kSharedCode), "", ""});
  return static_cast<int>(found_.size());
}

void RepairUtility::SayUnreadRows() {
  std::string text = "Rows of table Installed of " + std::string(SuiteConfig::kDefaultFileName) +
                     " cannot be read; their programs were left out of the search:";
  for (const std::string& row : unreadRows_) text += "\r\n  " + row;
  Fail(text, MsgIcon::Critical);
}

bool RepairUtility::FoundAProgram() const {
  return std::any_of(found_.begin(), found_.end(),
                     [](const FoundProgram& program) { return program.code != SuiteConfig::kSharedCode; });
}

// The suite folder is named after the one the utility is installed in
// ("R48-II" in an installation): the message names it whole, so that its
// name is not taken for the utility's own folder.
std::string RepairUtility::NoSuiteText() const {
  return "No suite configuration was found in " + root_.string() + ": it holds no suite folder \"" +
         SuiteFolder().string() + "\" (a suite folder is named as the one this utility is installed in, \"" +
         suiteFolderName_ + "\").";
}

void RepairUtility::SayWhyNothingWasFound(const std::string& code) {
  if (!fs::is_directory(SuiteFolder())) return Fail(NoSuiteText(), MsgIcon::Critical, kComponentMissingTitle);
  if (!code.empty() && notInstalled_.empty()) return Fail(UnknownCodeText(code), MsgIcon::Critical);
  std::string text = code.empty()
                         ? "No program of the suite is installed in " + SuiteFolder().string() +
                               ": only the entries its programs share were repaired."
                         : "Nothing was repaired: the program is not installed in " + SuiteFolder().string() + ".";
  for (const std::string& program : notInstalled_) text += "\r\n  " + program;
  Fail(text, MsgIcon::Critical);
}

std::string RepairUtility::UnknownCodeText(const std::string& code) {
  std::string text = "Nothing was repaired: the program code \"" + code + "\" is not in table Installed of " +
                     std::string(SuiteConfig::kDefaultFileName) + ".";
  for (dao::Recordset rows = defaults_.OpenRecordset("SELECT sPDSG FROM Installed ORDER BY rowid"); !rows.Eof();
       rows.MoveNext()) {
    const dao::Field stored = rows.Fields("sPDSG");
    if (!stored.IsNull() && Upper(stored.AsString()) == Upper(code))
      return text + " A code is taken as typed: the table holds \"" + stored.AsString() + "\".";
  }
  return text;
}

void RepairUtility::ListFound() {
  repairEnabled_ = !found_.empty();
  if (found_.empty()) {
    listText_ = "No Kestra/R48 programs were found on this drive!";
    return;
  }
  listText_ = "The following programs have been located on drive " + root_.string() + ": and can be repaired:\r\n";
  for (const FoundProgram& program : found_) {
    // The version column at 50 characters; a longer name keeps one blank.
    const std::size_t pad = program.name.size() < 50 ? 50 - program.name.size() : 1;
    listText_ += "\r\n  " + program.name + std::string(pad, ' ') + "v. " + program.version;
  }
}

RepairUtility::ConfigState RepairUtility::CheckConfiguration(const fs::path& file) {
  if (!fs::exists(file)) return ConfigState::Missing;
  if (Readable(file)) return ConfigState::Sound;
  // The engine rebuilds a damaged file from what it can read and replaces it
  // only with a sound copy; a file it cannot read stays as it was.
  try {
    dao::DBEngine::Instance().RepairDatabase(file);
  } catch (const vb::Error&) {
    return ConfigState::Damaged;
  }
  return Readable(file) ? ConfigState::Sound : ConfigState::Damaged;
}

void RepairUtility::RebuildBesideAndSwap(const fs::path& file) {
  const fs::path rebuilt = fs::path(file) += kRebuiltSuffix;
  try {
    // A copy an interrupted run left goes with its journal.
    RemoveDatabaseFile(rebuilt);
    fs::copy_file(programFolder_ / SuiteConfig::kDefaultFileName, rebuilt);
    dao::Database config = dao::DBEngine::Instance().OpenDatabase(rebuilt);
    {
      dao::Transaction transaction(dao::DefaultWorkspace());
      for (const SuiteConfig::Table& table : SuiteConfig::Tables())
        config.Execute("DELETE FROM " + std::string(table.name));
      Rebuild(config);
      transaction.Commit();
    }
    config.Close();
    // The damaged file is kept under a name of its own while it stays in
    // place; the sound one then takes its place in one rename, so that the
    // configuration exists at every moment, however the run ends.
    KeepDamagedCopy(file, FreeSetAsideName(file));
    vb::ReachStep("damaged configuration kept");
    fs::rename(rebuilt, file);
  } catch (...) {
    RemoveDatabaseFile(rebuilt);
    throw;
  }
}

void RepairUtility::RepairConfiguration() {
  const fs::path file = SuiteFolder() / SuiteConfig::kConfigFileName;
  try {
    switch (CheckConfiguration(file)) {
      case ConfigState::Missing:
        // A folder without the suite folder is no suite: no installer would help.
        if (!fs::is_directory(SuiteFolder())) return Fail(NoSuiteText(), MsgIcon::Critical, kComponentMissingTitle);
        Fail("No R48pravcfg database found on drive " + root_.string() +
                 "\r\nPlease install Ostrane Configuration Services",
             MsgIcon::Critical, kComponentMissingTitle);
        return;
      case ConfigState::Damaged:
        if (unattended_) {
          Fail(
              "Your R48pravcfg database appears to be corrupt.  Please contact the software support group of "
              "your supplier.",
              MsgIcon::Critical, "R48Pravix Database Error");
          return;
        }
        if (!messages_.AskYesNo("Repair unsuccessful.  Delete R48pravcfg database and restore from scratch?\r\n"
                                "NOTE: This utility CANNOT restore a network installation!",
                                kAppTitle))
          return;
        RebuildBesideAndSwap(file);
        break;
      case ConfigState::Sound: {
        dao::Database config = dao::DBEngine::Instance().OpenDatabase(file);
        {
          dao::Transaction transaction(dao::DefaultWorkspace());
          Rebuild(config);
          transaction.Commit();
        }
        config.Close();
        break;
      }
    }
    if (!unattended_) Show("Repair Complete.", MsgIcon::Information);
  } catch (...) {
    const vb::ErrorInfo error = vb::CurrentError();
    Fail("Error " + std::to_string(error.Number) + " repairing Kestra/R48 database: " + error.Description,
         MsgIcon::Critical);
  }
}

void RepairUtility::Rebuild(dao::Database& config) {
  std::vector<std::string> refused;
  for (std::size_t table = 0; table < SuiteConfig::Tables().size(); ++table)
    for (const FoundProgram& program : found_) {
      const std::vector<std::string> rows = CopyRows(config, table, program.code);
      refused.insert(refused.end(), rows.begin(), rows.end());
    }
  if (refused.empty()) return;
  std::string text = "Rows of the default database refused:";
  for (const std::string& row : refused) text += "\r\n" + row;
  Fail(text, MsgIcon::Critical);
}

// One program's rows of one table, replaced by the default database's. A
// program the default's Installed table does not hold keeps its Installed
// rows; a data file row whose file names would leave their folder is refused.
std::vector<std::string> RepairUtility::CopyRows(dao::Database& config, std::size_t table, const std::string& code) {
  const SuiteConfig::Table& t = SuiteConfig::Tables()[table];
  const std::string name(t.name);
  dao::Recordset rows = defaults_.OpenRecordset("SELECT * FROM " + name + " WHERE sPDSG = ? ORDER BY rowid", {code});
  const bool installedTable = table == 0;
  if (installedTable && rows.Eof()) return {};
  config.Execute("DELETE FROM " + name + " WHERE sPDSG = ?", {code});
  std::string columns, places;
  for (std::string_view column : t.columns) {
    columns += (columns.empty() ? "" : ", ") + std::string(column);
    places += places.empty() ? "?" : ", ?";
  }
  const std::string insert = "INSERT INTO " + name + " (" + columns + ") VALUES (" + places + ")";
  std::vector<std::string> refused;
  for (; !rows.Eof(); rows.MoveNext()) {
    dao::Params values;
    std::vector<std::string> leaving;
    for (std::string_view column : t.columns) {
      const dao::Field field = rows.Fields(column);
      values.push_back(field.Value());
      const bool fileName = column == "sFileName" || column == "sSourceFileName";
      if (table == 2 && fileName && !field.IsNull() && !SuiteConfig::StaysInside(field.AsString()))
        leaving.push_back(field.AsString());
    }
    if (!leaving.empty()) {
      refused.push_back("DataSpecification row of " + code + ": \"" + leaving.front() + "\" leaves the suite folder");
      continue;
    }
    config.Execute(insert, values);
    if (installedTable) break;  // one Installed row per program
  }
  return refused;
}

std::string RepairUtility::Caption() const {
  std::string date = "12/30/99";
  std::error_code error;
  const auto changed = fs::last_write_time(programFolder_ / SuiteConfig::kDefaultFileName, error);
  if (!error) {
    const std::time_t time = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(changed));
    std::tm local{};
    localtime_r(&time, &local);
    char text[16];
    std::strftime(text, sizeof text, "%m/%d/%y", &local);
    date = text;
  }
  return std::string(kDesignCaption) + " (v" + kVersion + " - " + date + ")";
}

int RunRepairUtility(const std::vector<std::string>& arguments, const fs::path& programFolder,
                     const fs::path& defaultSuiteFolder, RepairMessages& messages,
                     const std::function<int(RepairUtility&)>& showWindow) {
  std::optional<RepairUtility> utility;
  CommandLine line;
  try {
    utility.emplace(programFolder, messages);
    line = ParseCommandLine(arguments);
  } catch (...) {
    const vb::ErrorInfo error = vb::CurrentError();
    messages.Show("Fatal Error " + std::to_string(error.Number) + " loading data: " + error.Description, kAppTitle,
                  MsgIcon::None);
    return 1;
  }
  const std::string suiteFolderName = defaultSuiteFolder.filename().string();
  if (!line.root) {
    utility->SetRoot(defaultSuiteFolder.parent_path(), suiteFolderName);
    return showWindow(*utility);
  }
  utility->SetUnattended(true);
  utility->SetRoot(*line.root, suiteFolderName);
  if (utility->FindInstalledPrograms(line.programCode) != 0) utility->RepairConfiguration();
  // A run that found none of the suite's programs repaired none of them.
  if (!utility->Failed() && !utility->FoundAProgram()) utility->SayWhyNothingWasFound(line.programCode);
  return utility->Failed() ? 1 : 0;
}

}  // namespace Pravix
