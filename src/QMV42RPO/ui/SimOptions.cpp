/*
 * Builds and runs the option dialog that the system and plant simulation reports share. A
 * SimDialogConfig supplies the texts, the number of rows and a function that wraps the family's
 * record as a SimRecordAccess, so the dialog works without knowing the record's class. On opening,
 * the graph outputs are listed before the record is shown, and the graph boxes are cleared
 * afterwards if there are none. On Preview or Print, ValidateGraphItems checks the ticked outputs,
 * TransferScreenData stores the controls, and ConfirmSelection questions a long hourly table from
 * the stored values.
 */
#include "QMV42RPO/ui/SimOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "QMV42RPO/ui/OptionsControls.h"
#include "Quorril/MonthNames.h"
#include "Quorril/SolarPosition.h"

namespace QMV42RPO {

namespace {

// Indexes into the record and the box arrays; the grid row is one more, because grid row 0 holds
// the headings.
constexpr int kDailyRow = 1, kHourlyRow = 2;
const char* const kRowCaptions[] = {"Monthly Simulation Results", "Daily Simulation Results",
                                    "Hourly Simulation Results", "Unmet Loads Report", "Zone Temperature Report"};

// Lets the dialog work on either record class, as long as it has members of these names. Loaded,
// Outputs and Kept cope with a null record; the other members dereference it, so callers test
// Loaded first.
template <class R>
class SimRecordOf final : public SimRecordAccess {
 public:
  explicit SimRecordOf(std::shared_ptr<R> record) : record_(std::move(record)) {}

  bool Loaded() const override { return record_ != nullptr; }
  bool Report(int i) const override { return record_->Report(i); }
  void SetReport(int i, bool value) override { record_->SetReport(i, value); }
  bool Graph(int i) const override { return record_->Graph(i); }
  void SetGraph(int i, bool value) override { record_->SetGraph(i, value); }
  bool ASCII(int i) const override { return record_->ASCII(i); }
  void SetASCII(int i, bool value) override { record_->SetASCII(i, value); }
  int16_t FirstMonth(int i) const override { return record_->FirstMonth(i); }
  void SetFirstMonth(int i, int16_t value) override { record_->SetFirstMonth(i, value); }
  int16_t FirstDay(int i) const override { return record_->FirstDay(i); }
  void SetFirstDay(int i, int16_t value) override { record_->SetFirstDay(i, value); }
  int16_t LastMonth(int i) const override { return record_->LastMonth(i); }
  void SetLastMonth(int i, int16_t value) override { record_->SetLastMonth(i, value); }
  int16_t LastDay(int i) const override { return record_->LastDay(i); }
  void SetLastDay(int i, int16_t value) override { record_->SetLastDay(i, value); }
  void SetGraphFlags(int16_t slot, int16_t value) override { record_->SetGraphFlags(slot, value); }
  const COutputFlagList* Outputs() const override { return record_ ? &record_->GetOutputFlagList() : nullptr; }
  // The state is taken when Kept is called, and the function holds its own share of the record, so
  // it may outlive this adapter. A null record gives an empty function, which the frame's reject
  // skips.
  std::function<void()> Kept() const override {
    if (!record_) return nullptr;
    return [record = record_, kept = record_->GetStruct()] { record->SetStruct(kept); };
  }

 private:
  std::shared_ptr<R> record_;
};

int32_t OutputCount(const SimRecordAccess& record) {
  const COutputFlagList* outputs = record.Outputs();
  return outputs ? outputs->Count() : 0;
}

QLabel* Heading(const QString& name, const char* text) {
  auto* heading = Named(new QLabel(text), name);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  return heading;
}

}  // namespace

// Works on day numbers within the year. Days 10 to 15 give 15 - 10 + 1 = 6. When the last day
// comes before the first, the range runs over the year's end: day 364 to day 2 gives 366 - 364 + 2
// = 4, namely days 364, 365, 1 and 2.
int DaysOfRange(int16_t firstMonth, int16_t firstDay, int16_t lastMonth, int16_t lastDay) {
  const int first = Quorril::DayOfYear(firstMonth, firstDay);
  const int last = Quorril::DayOfYear(lastMonth, lastDay);
  return last >= first ? last - first + 1 : 366 - first + last;
}

const SimDialogConfig& SystemSimulationDialog() {
  // Static because the dialog stores a reference to it, which has to stay valid as long as the
  // dialog. The values follow the field order of SimDialogConfig.
  static const SimDialogConfig config{
      "frmSysSimOptions",
      "Air System Simulation Reports",
      96000,
      5,
      "to",
      false,
      "Note: Graph options are only available when a single system has been selected and that system was previously "
      "simulated.",
      [](CReportOptions& options) -> std::unique_ptr<SimRecordAccess> {
        return std::make_unique<SimRecordOf<CSimSysReportsStruct>>(options.GetSimSysReportsObj());
      }};
  return config;
}

const SimDialogConfig& PlantSimulationDialog() {
  // Four rows leave out the last caption, the zone temperature report.
  static const SimDialogConfig config{
      "frmPltSimOptions",
      "Plant Simulation Reports",
      97000,
      4,
      "To",
      true,
      "Note: Graph options are only available when a single plant has been selected and that plant was previously "
      "simulated.",
      [](CReportOptions& options) -> std::unique_ptr<SimRecordAccess> {
        return std::make_unique<SimRecordOf<CSimPlantReportsStruct>>(options.GetSimPlantReportsObj());
      }};
  return config;
}

frmSimOptions::frmSimOptions(const SimDialogConfig& config, OptionsHost& host, QWidget* parent)
    : OptionsFrame(config.name, config.caption, config.helpContext, host, parent), config_(config) {
  fraRptOpts = Named(new QGroupBox, "fraRptOpts");
  auto* grid = new QGridLayout(fraRptOpts);
  int column = 0;
  for (const char* text : {"Reports", "Table", "Graph", "ASCII", "Time Specifications"}) {
    grid->addWidget(Heading(Indexed("Label1", column), text), 0, column, column ? Qt::AlignCenter : Qt::AlignLeft);
    ++column;
  }
  // reportRows may not exceed kMaxRows, the size of these arrays, and has to be at least 3,
  // because RowTicked reads the Table boxes of the daily and hourly rows.
  for (int i = 0; i < config.reportRows; ++i) {
    lblRptList[i] = Named(new QLabel(kRowCaptions[i]), Indexed("lblRptList", i));
    chkTable[i] = Named(new QCheckBox, Indexed("chkTable", i));
    grid->addWidget(lblRptList[i], i + 1, 0);
    grid->addWidget(chkTable[i], i + 1, 1, Qt::AlignCenter);
  }
  for (int i = 0; i < kVersionRows; ++i) {
    chkGraph[i] = Named(new QCheckBox, Indexed("chkGraph", i));
    chkASCII[i] = Named(new QCheckBox, Indexed("chkASCII", i));
    grid->addWidget(chkGraph[i], i + 1, 2, Qt::AlignCenter);
    grid->addWidget(chkASCII[i], i + 1, 3, Qt::AlignCenter);
  }
  // The plant's unmet loads row marks its absent graph and text versions.
  if (config.markUnmetLoadsRow) {
    // Grid row 4 is report index 3, the unmet loads row; it lies beyond kVersionRows, so columns 2
    // and 3 have no boxes there.
    grid->addWidget(NoControl("lblFOO(0)", "- -"), 4, 2);
    grid->addWidget(NoControl("lblFOO(1)", "- -"), 4, 3);
  }

  lblTime[0] = Named(new QLabel("For"), "lblTime(0)");
  lblTime[1] = Named(new QLabel("From"), "lblTime(1)");
  lblTime[2] = Named(new QLabel(config.toCaption), "lblTime(2)");
  cboMonth = Named(new QComboBox, "cboMonth");
  cboMonth->setEditable(true);
  dcFrom = DateSelector("dcFrom", controls::DateCalendar::kMonthAndDay);
  dcTo = DateSelector("dcTo", controls::DateCalendar::kMonthAndDay);
  auto* daily = new QHBoxLayout;
  auto* hourly = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{lblTime[0], cboMonth}) daily->addWidget(w);
  for (QWidget* w : std::initializer_list<QWidget*>{lblTime[1], dcFrom, lblTime[2], dcTo}) hourly->addWidget(w);
  for (QHBoxLayout* row : {daily, hourly}) row->addStretch(1);
  for (QWidget* w : std::initializer_list<QWidget*>{lblTime[0], cboMonth, lblTime[1], dcFrom, lblTime[2], dcTo})
    KeepPlaceWhenHidden(w);
  grid->addLayout(daily, kDailyRow + 1, 4);
  grid->addLayout(hourly, kHourlyRow + 1, 4);
  grid->setColumnStretch(4, 1);
  // The rows with time controls are as tall as those controls: every report
  // row takes that height, so the list keeps an even pitch.
  const int rowHeight = std::max(cboMonth->sizeHint().height(), dcFrom->sizeHint().height());
  for (int i = 0; i < config.reportRows; ++i) grid->setRowMinimumHeight(i + 1, rowHeight);

  fraGraphSpecs = Named(new QGroupBox("Graph Specifications"), "fraGraphSpecs");
  List1 = Named(new QListWidget, "List1");
  List1->setMinimumHeight(90);
  auto* notes = new QVBoxLayout;
  for (int k = 0; k < 2; ++k) {
    auto* note =
        Named(new QLabel(k == 0 ? "Select up to 3 data items for the graph. All must have the same units of measure."
                                : config.graphNote),
              Indexed("Label2", k));
    note->setWordWrap(true);
    notes->addWidget(note);
  }
  notes->addStretch(1);
  auto* specs = new QHBoxLayout(fraGraphSpecs);
  specs->addWidget(List1, 1);
  specs->addLayout(notes, 1);

  Body().addWidget(fraRptOpts);
  Body().addWidget(fraGraphSpecs);

  for (const std::string_view month : Quorril::kMonthNames)
    cboMonth->addItem(QString::fromLatin1(month.data(), static_cast<qsizetype>(month.size())));
  // The Table, Graph and ASCII boxes of a row share one handler, since a tick in one of them is
  // enough to show the row's time controls.
  for (int i = 0; i < config.reportRows; ++i)
    connect(chkTable[i], &QCheckBox::toggled, this, [this, i] { RowClicked(i); });
  for (int i = 0; i < kVersionRows; ++i) {
    connect(chkGraph[i], &QCheckBox::toggled, this, [this, i] { RowClicked(i); });
    connect(chkASCII[i], &QCheckBox::toggled, this, [this, i] { RowClicked(i); });
  }
}

void frmSimOptions::KeepRecord() { KeepForCancel(config_.record(Options())->Kept()); }

void frmSimOptions::PrepareControls() {
  cboMonth->setCurrentIndex(0);
  FillGraphItems();
}

// The outputs the host can graph; no item is ticked, whatever the record
// chose last time.
void frmSimOptions::FillGraphItems() {
  const auto record = config_.record(Options());
  const bool any = OutputCount(*record) >= 1;
  fraGraphSpecs->setEnabled(any);
  List1->clear();
  QPalette palette = List1->palette();
  // The background is set both ways because the dialog is reused: a list greyed in one showing
  // must turn white again when there are outputs.
  palette.setColor(QPalette::Base, any ? QColor(Qt::white) : palette.color(QPalette::Button));
  List1->setPalette(palette);
  for (QCheckBox* box : chkGraph) box->setEnabled(any);
  if (!any) return;
  for (const auto& output : record->Outputs()->Items()) {
    auto* item = new QListWidgetItem(QString::fromStdString(output->Caption), List1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(Qt::UserRole, output->ID);
  }
}

void frmSimOptions::InitControlStates() {
  // Has to follow TransferScreenData, which ticks these boxes from the record. Without outputs
  // they are disabled, so the user could not clear them, and an old tick would be saved as a graph
  // request.
  if (OutputCount(*config_.record(Options())) < 1)
    for (QCheckBox* box : chkGraph) SetTicked(box, false);
}

// The row has to be below kVersionRows, where the graph and ASCII arrays end; the callers pass
// rows 1 and 2.
bool frmSimOptions::RowTicked(int i) const { return Ticked(chkTable[i]) || Ticked(chkGraph[i]) || Ticked(chkASCII[i]); }

void frmSimOptions::RowClicked(int i) {
  if (i == kDailyRow) UpdateDailyTimeControls();
  if (i == kHourlyRow) UpdateHourlyTimeControls();
}

void frmSimOptions::UpdateDailyTimeControls() {
  const bool shown = RowTicked(kDailyRow);
  lblTime[0]->setVisible(shown);
  cboMonth->setVisible(shown);
}

void frmSimOptions::UpdateHourlyTimeControls() {
  const bool shown = RowTicked(kHourlyRow);
  for (QWidget* w : std::initializer_list<QWidget*>{lblTime[1], dcFrom, lblTime[2], dcTo}) w->setVisible(shown);
}

void frmSimOptions::TransferScreenData(bool save) {
  const auto record = config_.record(Options());
  if (!record->Loaded()) return;
  if (save) {
    for (int i = 0; i < config_.reportRows; ++i) record->SetReport(i, Ticked(chkTable[i]));
    for (int i = 0; i < kVersionRows; ++i) {
      record->SetGraph(i, Ticked(chkGraph[i]));
      record->SetASCII(i, Ticked(chkASCII[i]));
    }
    // The month box and the calendars count months from 0, the record from 1: January is index 0
    // and is stored as 1. The values are stored even while the controls are hidden.
    record->SetFirstMonth(kDailyRow, static_cast<int16_t>(cboMonth->currentIndex() + 1));
    record->SetFirstMonth(kHourlyRow, static_cast<int16_t>(dcFrom->Month() + 1));
    record->SetFirstDay(kHourlyRow, static_cast<int16_t>(dcFrom->Day()));
    record->SetLastMonth(kHourlyRow, static_cast<int16_t>(dcTo->Month() + 1));
    record->SetLastDay(kHourlyRow, static_cast<int16_t>(dcTo->Day()));
    // Ticked items fill the slots from 0 in list order. Slots after the last tick are not written
    // here; they hold 0 because ValidateGraphItems cleared them first. Ticks in rows 1 and 4 fill
    // slots 0 and 1 and leave slot 2 at 0.
    int16_t slot = 0;
    for (int row = 0; row < List1->count() && slot < kMaxGraphItems; ++row)
      if (List1->item(row)->checkState() == Qt::Checked)
        record->SetGraphFlags(slot++, static_cast<int16_t>(List1->item(row)->data(Qt::UserRole).toInt()));
    return;
  }
  for (int i = 0; i < config_.reportRows; ++i) SetTicked(chkTable[i], record->Report(i));
  for (int i = 0; i < kVersionRows; ++i) {
    SetTicked(chkGraph[i], record->Graph(i));
    SetTicked(chkASCII[i], record->ASCII(i));
  }
  cboMonth->setCurrentIndex(record->FirstMonth(kDailyRow) - 1);
  dcFrom->SetMonth(record->FirstMonth(kHourlyRow) - 1);
  dcFrom->SetDay(record->FirstDay(kHourlyRow));
  dcTo->SetMonth(record->LastMonth(kHourlyRow) - 1);
  dcTo->SetDay(record->LastDay(kHourlyRow));
  // Called outright because toggled is not emitted when a box already has the state it is given,
  // so the row handlers may not have run.
  UpdateDailyTimeControls();
  UpdateHourlyTimeControls();
}

// Up to three ticked outputs, all with the same monthly unit; they go into
// the record's graph slots in list order.
bool frmSimOptions::ValidateGraphItems() {
  const auto record = config_.record(Options());
  if (!record->Loaded()) return true;
  // Cleared first so that a smaller choice than last time leaves no old outputs behind; the save
  // in TransferScreenData relies on this.
  for (int16_t slot = 0; slot < kMaxGraphItems; ++slot) record->SetGraphFlags(slot, 0);
  std::array<int16_t, kMaxGraphItems> units{};
  int count = 0;
  std::string problem;
  for (int row = 0; row < List1->count(); ++row) {
    if (List1->item(row)->checkState() != Qt::Checked) continue;
    // A fourth tick ends the loop before units, which has three places, is indexed past its end.
    // The slots are zeroed again, so no part of the refused choice stays in them.
    if (++count > kMaxGraphItems) {
      for (int16_t slot = 0; slot < kMaxGraphItems; ++slot) record->SetGraphFlags(slot, 0);
      problem = "You may select a maximum of 3 items for the graph.";
      break;
    }
    record->SetGraphFlags(static_cast<int16_t>(count - 1),
                          static_cast<int16_t>(List1->item(row)->data(Qt::UserRole).toInt()));
    // The list was filled from the same collection in the same order, but Item counts from 1: list
    // row 0 is Item(1).
    units[count - 1] = record->Outputs()->Item(row + 1)->MonthUnits;
  }
  // units[2] counts only with three ticks; with two it is still the initial 0 and would look like
  // a mismatch.
  if (problem.empty() && count >= 2 && (units[1] != units[0] || (count == 3 && units[2] != units[0])))
    problem = "All data items must have the same units of measure.";
  if (problem.empty()) return true;
  Host().Message(problem + "\r\nPlease make corrections and try again.", "Incorrect data selections.",
                 OptionsHost::Icon::Critical, false);
  return false;
}

// A table of hourly results over many days takes long to make: the user
// may go back.
bool frmSimOptions::ConfirmSelection() {
  // Reads the record, not the controls, because AcceptSelection has just moved them there. A graph
  // or ASCII version without the table raises no question.
  const auto record = config_.record(Options());
  if (!record->Loaded() || !record->Report(kHourlyRow)) return true;
  const int days = DaysOfRange(record->FirstMonth(kHourlyRow), record->FirstDay(kHourlyRow),
                               record->LastMonth(kHourlyRow), record->LastDay(kHourlyRow));
  // Days 10 to 14 make 5 and pass; days 10 to 15 make 6 and bring up the warning. OK lets the save
  // go ahead, Cancel keeps the dialog open.
  if (days <= kLongestTabularDays) return true;
  return Host().Message(
      "Warning: You requested the tabular version of the Hourly Simulation Results report for a "
      "period longer than 5 days. It may take a long time to generate this report. "
      "When dealing with long sequences of time, it is usually more efficient to generate "
      "the graphical or ASCII text versions of this report. To generate the report anyway, "
      "press OK. To go back to the report selection form, press Cancel.",
      "", OptionsHost::Icon::None, true);
}

}  // namespace QMV42RPO
