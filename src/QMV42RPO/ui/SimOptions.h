#pragma once
// The option dialogs of the system and plant simulation reports: one design,
// configured by what the two families differ in. Rows of reports with their
// Table, Graph and ASCII boxes, the month of the daily results, the dates of
// the hourly results, and up to three outputs, all in one unit, for the
// graphs.

#include <array>
#include <functional>
#include <memory>

#include "QMV42RPO/ui/OptionsFrame.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;

namespace controls {
class DateCalendar;
}

namespace QMV42RPO {

class COutputFlagList;

// What the shared dialog reads and writes of a simulation record.
class SimRecordAccess {
 public:
  virtual ~SimRecordAccess() = default;
  virtual bool Loaded() const = 0;
  virtual bool Report(int i) const = 0;
  virtual void SetReport(int i, bool value) = 0;
  virtual bool Graph(int i) const = 0;
  virtual void SetGraph(int i, bool value) = 0;
  virtual bool ASCII(int i) const = 0;
  virtual void SetASCII(int i, bool value) = 0;
  virtual int16_t FirstMonth(int i) const = 0;
  virtual void SetFirstMonth(int i, int16_t value) = 0;
  virtual int16_t FirstDay(int i) const = 0;
  virtual void SetFirstDay(int i, int16_t value) = 0;
  virtual int16_t LastMonth(int i) const = 0;
  virtual void SetLastMonth(int i, int16_t value) = 0;
  virtual int16_t LastDay(int i) const = 0;
  virtual void SetLastDay(int i, int16_t value) = 0;
  virtual void SetGraphFlags(int16_t slot, int16_t value) = 0;
  virtual const COutputFlagList* Outputs() const = 0;
  // What puts the record back as it is now.
  virtual std::function<void()> Kept() const = 0;
};

// What the two families differ in.
struct SimDialogConfig {
  const char* name;     // the dialog's object name
  const char* caption;  // its title
  int32_t helpContext;
  int reportRows;          // rows with a Table box, from index 0
  const char* toCaption;   // the label before the last day of the hourly range
  bool markUnmetLoadsRow;  // "- -" in the graph and ASCII columns of the unmet loads row
  const char* graphNote;   // what the graph options need
  // The record the dialog edits, reached through the facade each time.
  std::unique_ptr<SimRecordAccess> (*record)(CReportOptions& options);
};

class frmSimOptions : public OptionsFrame {
 public:
  static constexpr int kMaxRows = 5;
  static constexpr int kVersionRows = 3;  // rows with Graph and ASCII boxes
  static constexpr int kMaxGraphItems = 3;
  static constexpr int kLongestTabularDays = 5;

  frmSimOptions(const SimDialogConfig& config, OptionsHost& host, QWidget* parent = nullptr);

  QGroupBox* fraRptOpts;
  std::array<QLabel*, kMaxRows> lblRptList{};
  std::array<QCheckBox*, kMaxRows> chkTable{};
  std::array<QCheckBox*, kVersionRows> chkGraph{};
  std::array<QCheckBox*, kVersionRows> chkASCII{};
  std::array<QLabel*, 3> lblTime{};
  QComboBox* cboMonth;
  controls::DateCalendar* dcFrom;
  controls::DateCalendar* dcTo;
  QGroupBox* fraGraphSpecs;
  QListWidget* List1;

 protected:
  void TransferScreenData(bool save) override;
  void KeepRecord() override;
  void PrepareControls() override;
  void InitControlStates() override;
  bool ValidateSelection() override { return ValidateGraphItems(); }
  bool ConfirmSelection() override;

 private:
  void FillGraphItems();
  bool ValidateGraphItems();
  void UpdateDailyTimeControls();
  void UpdateHourlyTimeControls();
  void RowClicked(int i);
  bool RowTicked(int i) const;

  const SimDialogConfig& config_;
};

// "Air System Simulation Reports" (report family 4) and "Plant Simulation
// Reports" (family 5).
const SimDialogConfig& SystemSimulationDialog();
const SimDialogConfig& PlantSimulationDialog();

// Days from one date of the design year to another, both counted; a range
// that runs over the end of the year wraps.
int DaysOfRange(int16_t firstMonth, int16_t firstDay, int16_t lastMonth, int16_t lastDay);

}  // namespace QMV42RPO
