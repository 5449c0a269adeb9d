/*
 * Carries a version-4.0 project over into a folder prepared for version 4.1. Translate runs the
 * work in order: it checks both file sets, sizes the progress bar from the air system index,
 * copies the files, clears the air system flags and then updates the spaces. Each stage answers a
 * bool, and the first false ends the run, leaving in place what earlier stages wrote. The stages
 * share the two folders and the progress counter. The zone stage must come last, as it edits the
 * space file the copying stage has put in the destination.
 */
#include "QRD41ACS/C40241.h"

#include <array>
#include <vector>

#include "ProjectSchema/ProjectFiles.h"
#include "ProjectSchema/Schema.h"
#include "QRD41ACS/Module1.h"
#include "VTMSpaceObj10/CSpace.h"
#include "dao/DBEngine.h"
#include "jet/CopyTables.h"
#include "vb/Convert.h"
#include "vb/StepHook.h"

namespace QRD41ACS {
namespace fs = std::filesystem;
namespace {

// The title is shown while the file is copied; the suffix, put behind the old or the new prefix,
// names the file on either side.
struct CopyStep {
  const char* title;
  std::string_view suffix;
};

// The files version 4.1 takes over unchanged, in the order they are copied.
const std::array<CopyStep, 10> kCopySteps = {{
    {"Copying Weather Data From", ProjectSchema::DesignWeatherFileSuffix},
    {"Translating Schedule Data From", ProjectSchema::ScheduleFileSuffix},
    {"Translating Wall Data From", ProjectSchema::WallFileSuffix},
    {"Translating Roof Data From", ProjectSchema::RoofFileSuffix},
    {"Translating Windows Data From", ProjectSchema::WindowFileSuffix},
    {"Translating Door Data From", ProjectSchema::DoorFileSuffix},
    {"Translating Shade Data From", ProjectSchema::ShadeFileSuffix},
    {"Translating Space Data From", ProjectSchema::SpaceFileSuffix},
    {"Translating Report Options Data From", ProjectSchema::ReportOptionsFileSuffix},
    {"Translating Treeview Data From", ProjectSchema::TreeDatabaseSuffix},
}};

// The report options file is made when reports are first chosen: a project
// (and the blank set) may have none yet.
bool IsOptional(std::string_view suffix) { return suffix == ProjectSchema::ReportOptionsFileSuffix; }

// The files a version's set must hold: the index database (when asked), the
// tree database, the default air system and the data files.
std::vector<std::string> SetSuffixes(bool withIndex) {
  // The tree database is added by hand, so the loop skips it to keep it from being listed twice.
  // Of the ten copy steps eight remain, which makes ten suffixes, or eleven with the index.
  std::vector<std::string> suffixes;
  if (withIndex) suffixes.emplace_back(ProjectSchema::IndexDatabaseSuffix);
  suffixes.emplace_back(ProjectSchema::TreeDatabaseSuffix);
  suffixes.emplace_back(ProjectSchema::DefaultAirSystemFileSuffix);
  for (const CopyStep& step : kCopySteps) {
    if (step.suffix != ProjectSchema::TreeDatabaseSuffix && !IsOptional(step.suffix))
      suffixes.emplace_back(step.suffix);
  }
  return suffixes;
}

// A copy that replaces `to` only once it is complete. The translation runs
// in the folder the upgrade builds in, so what a kill leaves half copied
// goes with that folder.
void CopyOver(const fs::path& from, const fs::path& to) {
  // The partial file sits beside its target, so the rename stays within one file system and swaps
  // the file in one step. A reader of the target sees the old file or the complete new one. A
  // partial file left by an earlier run is overwritten.
  const fs::path partial = to.parent_path() / ("." + to.filename().string() + ".partial");
  fs::copy_file(from, partial, fs::copy_options::overwrite_existing);
  vb::ReachStep("translated file copied beside");
  fs::rename(partial, to);
}

// The tree database in this version's format: the old tables copied into a
// new database made from the schema, which then replaces `to`.
void ConvertTreeDatabase(const fs::path& from, const fs::path& to) {
  const fs::path partial = to.parent_path() / ("." + to.filename().string() + ".partial");
  // A leftover from an earlier run must go first, so that the tables are copied into a new
  // database. Removing a file that is not there is no error.
  fs::remove(partial);
  try {
    jet::CopyTables(*jet::OpenSourceDatabase(from), partial,
                    ProjectSchema::SchemaSql(ProjectSchema::ProjectDatabase::Tree));
  } catch (...) {
    std::error_code ec;
    // The error_code overload cannot throw, so the failure that led here is the one passed on.
    fs::remove(partial, ec);
    throw;
  }
  fs::rename(partial, to);
}

std::string WithoutSeparator(const fs::path& folder) {
  // For display: "/data/old/" becomes "/data/old", while a lone "/" stays as it is.
  std::string text = folder.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

// The one-letter prefix passed to the shared rule is cut off again, so the caller has to put the
// air system letter in front, as CopyNOXLATFiles does.
std::string C40241::MakeSysFileSuffix(int16_t nIndex) {
  // The shared file name rule, less its prefix.
  return ProjectSchema::SystemFileName("A", nIndex).substr(1);
}

// Fixture types count from 1 and the table from 0, so type 2 reads the second entry, 0.59. For a
// type outside 1 to 3 the answer is false and split is not written.
bool C40241::OverheadLightingSplit(int16_t fixture, float& split) {
  static constexpr std::array<float, 3> kSplits = {0.63f, 0.59f, 0.67f};
  if (fixture < 1 || fixture > 3) return false;
  split = kSplits[static_cast<size_t>(fixture - 1)];
  return true;
}

// Activity levels count from 0 and index the table directly: level 2 gives 0.48. Outside 0 to 7
// the answer is false and split is not written.
bool C40241::PeopleSplit(int16_t activityLevel, float& split) {
  static constexpr std::array<float, 8> kSplits = {0.4f, 0.43f, 0.48f, 0.48f, 0.42f, 0.37f, 0.42f, 0.37f};
  if (activityLevel < 0 || activityLevel > 7) return false;
  split = kSplits[static_cast<size_t>(activityLevel)];
  return true;
}

// Source and Destination differ in prefix as well as folder, which keeps the two sets apart when
// both folders are the same.
fs::path C40241::Source(const std::string& suffix) const { return ExistingFile(sourceFolder_ / (kOldPrefix + suffix)); }
fs::path C40241::Destination(const std::string& suffix) const {
  return ExistingFile(destFolder_ / (kNewPrefix + suffix));
}

// Puts the message first and the pending error after a blank line. With no message the error
// stands alone, and with neither there is no box.
void C40241::ShowErrorMsg(const std::string& message, const std::string& caption, const vb::ErrorInfo* pending) {
  std::string text = message;
  // An error is shown whatever its number: its description says what went wrong.
  if (pending && (pending->Number != 0 || !pending->Description.empty())) {
    const std::string error = "Error " + std::to_string(pending->Number) + " - " + pending->Description;
    text = text.empty() ? error : text + "\r\n\r\n" + error;
  }
  if (!text.empty()) notices_.Show({text, caption, NoticeIcon::Exclamation});
}

// Counts up before showing: Translate has already shown 1, so the first finished step shows 2.
void C40241::Step() { status_.SetProgress(++progress_); }

bool C40241::Translate(const fs::path& sourcePath, const fs::path& destinationPath) {
  status_.Open("Translating data from v4.0 to v4.1");
  status_.SetTitle2("Working");
  sourceFolder_ = sourcePath;
  destFolder_ = destinationPath;
  bool result = false;
  try {
    int16_t units = 0;
    if (CheckSourcePath() && CheckDestPath()) {
      status_.SetTitle("Translating Data From");
      status_.SetSourcePath(WithoutSeparator(sourceFolder_));
      status_.SetTitle2("to");
      status_.SetDestPath(WithoutSeparator(destFolder_));
      if (CountProgressUnits(units)) {
        // The end of the range matches the calls of Step: ten copy steps, one for the default air
        // system and one for each air system. With 3 air systems units is 4 and the range ends at
        // 15; 14 steps from 1 arrive there. A step added to or taken from the copying must change
        // the 11 too.
        status_.SetProgressRange(1, units + 11);
        progress_ = 1;
        status_.SetProgress(progress_);
        // The order matters: TranslateZones opens the space file that CopyNOXLATFiles brings over,
        // and after a failed copy neither later stage runs.
        result = CopyNOXLATFiles() && ResetAirSystemFlags() && TranslateZones();
      }
    }
  } catch (...) {
    const vb::ErrorInfo error = vb::CurrentError();
    ShowErrorMsg("Fatal error in main translator procedure.", "C40241:Main", &error);
    result = false;
  }
  // Reached after success, a failed stage and an exception alike, because the catch above does not
  // rethrow.
  status_.Close();
  return result;
}

bool C40241::CheckSet(fs::path& folder, const char* prefix, bool withIndex, const char* caption) {
  if (!fs::is_directory(folder)) {
    ShowErrorMsg(std::string("Folder containing data for the following program does not exist: ") + prefix, caption);
    return false;
  }
  bool complete = true;
  for (const std::string& suffix : SetSuffixes(withIndex)) {
    // The loop goes on after a missing file, and the user gets one message for the whole set.
    if (!fs::is_regular_file(ExistingFile(folder / (prefix + suffix)))) complete = false;
  }
  if (!complete)
    ShowErrorMsg(std::string(prefix) + " : Data folder does not contain a complete set of data files.", caption);
  return complete;
}

// The old set is not asked for an index database, because the translation reads the index from the
// destination alone.
bool C40241::CheckSourcePath() { return CheckSet(sourceFolder_, kOldPrefix, false, "C40241:CheckSourcePath"); }
bool C40241::CheckDestPath() { return CheckSet(destFolder_, kNewPrefix, true, "C40241:CheckDestPath"); }

bool C40241::CountProgressUnits(int16_t& nNumUnits) {
  try {
    dao::Database db =
        dao::DefaultWorkspace().OpenDatabase(Destination(std::string(ProjectSchema::IndexDatabaseSuffix)));
    dao::Recordset rs = db.OpenRecordset("SELECT Count(*) FROM AirSystemIndex");
    // One more than the number of air systems; the extra unit stands for the step on the default
    // air system.
    nNumUnits = static_cast<int16_t>(1 + rs.Fields(0).AsInteger());
    return true;
  } catch (...) {
    const vb::ErrorInfo error = vb::CurrentError();
    ShowErrorMsg("Fatal error during set-up of progress status bar.", "C40241:CountProgressUnits", &error);
    return false;
  }
}

void C40241::CopyDataFile(const std::string& suffix) {
  const fs::path from = Source(suffix);
  const fs::path to = Destination(suffix);
  // Without an old report options file the destination keeps what it has. The caller still counts
  // the step, so the progress bar stays in line.
  if (IsOptional(suffix) && !fs::exists(from)) return;
  if (suffix == ProjectSchema::TreeDatabaseSuffix) {
    ConvertTreeDatabase(from, to);
  } else {
    CopyOver(from, to);
  }
}

bool C40241::CopyNOXLATFiles() {
  try {
    for (const CopyStep& step : kCopySteps) {
      status_.SetTitle(step.title);
      CopyDataFile(std::string(step.suffix));
      Step();
    }
    status_.SetTitle("Preparing Air System Files for translation");
    // The old default air system gives way to the blank set's own.
    const fs::path oldDefault =
        ExistingFile(destFolder_ / (kOldPrefix + std::string(ProjectSchema::DefaultAirSystemFileSuffix)));
    if (PathExists(oldDefault)) fs::remove(oldDefault);
    Step();

    std::vector<int16_t> systems;
    {
      // The indexes are gathered in a list first, so that the recordset and database objects are
      // gone before the file copying starts.
      dao::Database db =
          dao::DefaultWorkspace().OpenDatabase(Destination(std::string(ProjectSchema::IndexDatabaseSuffix)));
      for (dao::Recordset rs = db.OpenRecordset("SELECT nIndex FROM AirSystemIndex"); !rs.Eof(); rs.MoveNext()) {
        systems.push_back(rs.Fields("nIndex").AsInteger());
      }
    }
    for (int16_t index : systems) {
      const std::string suffix = std::string(ProjectSchema::AirSystemFileLetter) + MakeSysFileSuffix(index);
      // An air system the old project lost its file of has nothing to copy.
      if (fs::is_regular_file(Source(suffix))) CopyOver(Source(suffix), Destination(suffix));
      // Counted also when the air system had no file, since the range was worked out from the rows
      // of the index.
      Step();
    }
    return true;
  } catch (...) {
    const vb::ErrorInfo error = vb::CurrentError();
    ShowErrorMsg("Fatal error Copying No-Translation files.", "C40241:CopyNOXLATFiles", &error);
    return false;
  }
}

bool C40241::ResetAirSystemFlags() {
  try {
    dao::Database db =
        dao::DefaultWorkspace().OpenDatabase(Destination(std::string(ProjectSchema::IndexDatabaseSuffix)));
    // There is no WHERE clause, so one statement clears the flags of every air system in the
    // destination's index.
    db.Execute(
        "UPDATE AirSystemIndex SET bSized = FALSE, bSimulated = FALSE, bDesHasChanged = FALSE, "
        "bSimHasChanged = FALSE");
    return true;
  } catch (...) {
    return false;
  }
}

bool C40241::TranslateZones() {
  status_.SetTitle("Updating Zone Data From");
  try {
    dao::Database db =
        dao::DefaultWorkspace().OpenDatabase(Destination(std::string(ProjectSchema::IndexDatabaseSuffix)));
    // The list is read to its end before any space is loaded, so no recordset is open on the index
    // while spaces are saved.
    std::vector<int16_t> spaces;
    for (dao::Recordset rs = db.OpenRecordset("SELECT nIndex FROM SpaceIndex"); !rs.Eof(); rs.MoveNext()) {
      spaces.push_back(rs.Fields("nIndex").AsInteger());
    }
    for (int16_t index : spaces) {
      // A new object for each index keeps values of one space from reaching the next.
      VTMSpaceObj10::CSpace space;
      space.SetDBHandle(db);
      space.SetFileName(Destination(std::string(ProjectSchema::SpaceFileSuffix)));
      // An older project's spaces may hold values today's forms refuse (this
      // step writes the radiant fractions they lack): each comes over with
      // its values as stored, none lost.
      space.TakeRecordsAsStored();
      if (!space.Load(index)) {
        ShowErrorMsg("Unable to load v4.1 space data.", "C40241:TranslateZones");
        return false;
      }
      float split = 0;
      // The fixture type comes from the record just loaded. When it has no table entry the setter
      // is not called, and the space keeps its stored split.
      if (OverheadLightingSplit(space.GetLight().OverheadFixture(), split)) space.GetLight().SetOvhdRadConvSplit(split);
      // These three fractions do not depend on the space's data and replace whatever was loaded.
      space.GetLight().SetTskLightRadConvSplit(0.2f);
      space.GetOtherLoads().SetElecRadConvSplit(0.25f);
      space.GetOtherLoads().SetMiscRadConvSplit(0.3f);
      if (PeopleSplit(space.GetPeople().ActLevel(), split)) space.GetPeople().SetRadiantConvSplit(split);
      // A failed save ends the stage; spaces saved before it keep their new values.
      if (!space.Save()) return false;
    }
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace QRD41ACS
