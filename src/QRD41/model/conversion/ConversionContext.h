#pragma once
// What the steps of the conversion of a version-3.0 project share: the old
// database, read through the source-database interface; where the new
// project's files are; the progress shown while a step runs; and what one
// step leaves for the next.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "QRD41/model/conversion/OldTables.h"
#include "dao/DBEngine.h"
#include "dao/Transaction.h"
#include "jet/SourceDatabase.h"

namespace QRD41::conversion {

class ConvertedTree;

// The conversion's status window: the running step's title and its progress
// bar (0 to 100), reset when a step starts.
class ConversionProgress {
 public:
  virtual ~ConversionProgress() = default;
  virtual void StartStep(const std::string& title) = 0;
  virtual void SetProgress(int32_t percent) = 0;
};

// The saves of a step's items (zones, zone copies) in transactions of many
// items: each commit puts the project's files on the device, so thousands of
// zones take a few dozen commits, and each transaction stays small enough
// that its open saves cost little. A batch not committed is rolled back.
class SaveBatches {
 public:
  // Before an item: a transaction is open.
  void Begin() {
    if (!open_) open_.emplace(dao::DefaultWorkspace());
  }
  // After an item: every hundredth commits.
  void Done() {
    if (++items_ % kItemsPerCommit == 0) Commit();
  }
  void Commit() {
    if (open_) open_->Commit();
    open_.reset();
  }

 private:
  static constexpr size_t kItemsPerCommit = 100;
  std::optional<dao::Transaction> open_;
  size_t items_ = 0;
};

struct ConversionContext {
  const jet::SourceDatabase& source;
  std::filesystem::path workFolder;     // the new project's working folder
  std::string filePrefix;               // the program code its files start with
  std::filesystem::path programFolder;  // holds the old city lookup
  ConversionProgress& progress;
  std::ostream& log;  // "LOG.txt", written line by line

  // The design dry-bulb temperatures of the converted weather (°F), for the zones.
  float summerDB = 0;
  float winterDB = 0;

  int32_t percent = 0;

  // What the zone step made of each old zone (by its Id), for the air systems.
  struct ConvertedZone {
    int16_t spaceIndex = 0;
    std::string name;
    int16_t useCount = 0;  // 0 until an air system has taken the zone
    bool unassignedRow = false;  // its tree row under the unassigned zones is written
  };
  std::map<int32_t, ConvertedZone> zones;
  bool zoneLogHeader = false;  // the zone section of the log has its heading

  // The project tree's rows as the conversion writes them (ConvertedElements).
  std::shared_ptr<ConvertedTree> tree;

  // The old tables grouped by a column, by "<table>.<column>" (RowsBy).
  std::map<std::string, std::unique_ptr<OldTableGroups>> oldTables;

  // The rows of an old table by the number in `column`, read at the first
  // question and kept for the rest of the conversion.
  const OldTableGroups& RowsBy(const std::string& table, const char* column) {
    std::unique_ptr<OldTableGroups>& groups = oldTables[table + "." + column];
    if (!groups) groups = std::make_unique<OldTableGroups>(source, table, column);
    return *groups;
  }

  // A project file: the working folder, the program code and the suffix.
  std::filesystem::path ProjectFile(std::string_view suffix) const {
    return workFolder / (filePrefix + std::string(suffix));
  }
  // One line of the log, ended as the log's lines always are.
  void WriteLogLine(const std::string& line = {}) { log << line << "\r\n"; }

  // Starts a step: its title, the bar back at 0.
  void StartStep(const std::string& title) {
    percent = 0;
    progress.StartStep(title);
    progress.SetProgress(0);
  }
  // Sets the bar to the share of a step's items done: in the steps whose
  // work grows with the project, the bar moves as the work does however
  // large the project is.
  void ShowDone(size_t done, size_t total) {
    const auto share = static_cast<int32_t>(total == 0 ? 100 : done * 100 / total);
    if (share == percent) return;
    percent = share;
    progress.SetProgress(percent);
  }
  // Moves the bar on by `step`, never past 100.
  void UpdateProgress(int16_t step) {
    percent = percent + step <= 100 ? percent + step : 100;
    progress.SetProgress(percent);
  }
};

}  // namespace QRD41::conversion
