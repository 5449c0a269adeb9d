/*
 * Builds the system and plant design option dialogs and moves their choices between the controls
 * and the selection records. Each constructor makes controls for every report index, places those
 * in use in a DesignGrid row and parks the rest in a hidden holder, then connects the click
 * handlers. TransferScreenData loads or saves all indices, parked controls included, so values
 * without a visible control survive a load and save. Loading also drives the click handlers, which
 * show or hide the time controls and enable output.
 */
#include "QMV42RPO/ui/DesignOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "QMV42RPO/ui/OptionsControls.h"
#include "controls/DateCalendar.h"
#include "controls/HourSel.h"

namespace QMV42RPO {

namespace {

using SYS = SYSTEM_REPORT_TYPES::Type;

// The plant design topic cannot take 90000: the program's one help set gives that
// number to the wall assembly editor.
constexpr int kSystemDesignHelp = 80000, kPlantDesignHelp = 90500;

QLabel* Heading(const char* text) {
  auto* heading = new QLabel(text);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  heading->setFrameShape(QFrame::Panel);
  heading->setFrameShadow(QFrame::Raised);
  heading->setAlignment(Qt::AlignCenter);
  return heading;
}

// Lays the widgets side by side, with the closing stretch pushing them to the left. The layout has
// no parent yet, so the widgets get theirs only when Cell installs it on a widget.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  for (QWidget* widget : widgets) {
    KeepPlaceWhenHidden(widget);
    row->addWidget(widget);
  }
  row->addStretch(1);
  return row;
}

QWidget* Cell(QHBoxLayout* row) {
  auto* cell = new QWidget;
  cell->setLayout(row);
  return cell;
}

// Rows whose report is for the peak hour or for a chosen month and hour.
bool HasPeakHour(int i) {
  return i == SYS::AirSystemDesignLoadSummary || i == SYS::ZoneDesignLoadSummary || i == SYS::SpaceDesignLoadSummary ||
         i == SYS::SystemPsychrometrics;
}
// The program makes no zone sizing summary of its own (the system sizing
// summary holds the zones) and no space load summary.
bool NotMade(int i) { return i == SYS::ZoneSizingSummary || i == SYS::SpaceDesignLoadSummary; }
// Rows whose report covers a range of months.
bool HasMonthRange(int i) { return i == SYS::HourlyAirSystemLoads || i == SYS::HourlyZoneLoads; }

// The selector counts months from 0 and the record from 1: January is 0 on screen and 1 in the
// record. The load code subtracts the 1 again.
int16_t MonthOf(const controls::DateCalendar* selector) { return static_cast<int16_t>(selector->Month() + 1); }

// Preview and Print need a Table or Graph box ticked, hidden ones included.
template <std::size_t N>
bool AnyTicked(const std::array<QCheckBox*, N>& tables, const std::array<QCheckBox*, N>& graphs) {
  for (std::size_t i = 0; i < N; ++i)
    if (Ticked(tables[i]) || Ticked(graphs[i])) return true;
  return false;
}

// The Table and Graph boxes into the record, or the record into the boxes,
// a cleared Table box running its click handling.
template <class R, std::size_t N, class Click>
void TransferVersions(R& record, bool save, const std::array<QCheckBox*, N>& tables,
                      const std::array<QCheckBox*, N>& graphs, Click tableClick) {
  const int count = static_cast<int>(N);
  if (save) {
    // Boxes in the hidden holder are saved as well, which writes back what was loaded into them.
    for (int i = 0; i < count; ++i) record.SetReport(i, Ticked(tables[i]));
    for (int i = 0; i < count; ++i) record.SetGraph(i, Ticked(graphs[i]));
    return;
  }
  for (int i = 0; i < count; ++i) {
    SetTicked(tables[i], record.Report(i));
    // QCheckBox emits toggled only on a change, so a box that was already clear would stay silent
    // and its row would keep its time controls showing. The handler is therefore called directly
    // for cleared boxes.
    if (!record.Report(i)) tableClick(i);
  }
  // The graphs follow the tables, so a graph handler that looks at both boxes of a row already
  // sees the loaded table choice.
  for (int i = 0; i < count; ++i) SetTicked(graphs[i], record.Graph(i));
}

}  // namespace

// The grid object is only a building aid and may go out of scope after the constructor: the frame
// and the holder are children of the owner, which deletes them.
DesignGrid::DesignGrid(QWidget& owner, const char* frameCaption) {
  auto* frame = Named(new QGroupBox(frameCaption, &owner), "Frame1");
  frame_ = frame;
  hidden_ = new QWidget(&owner);
  // A child of a hidden parent stays unseen even after setVisible(true). The click handlers rely
  // on this and switch a row's controls without asking which of them are parked here.
  hidden_->hide();
  grid_ = new QGridLayout(frame);
  grid_->setHorizontalSpacing(8);
  int column = 0;
  for (const char* text : {"Reports", "Table", "Graph", "Time Specifications"})
    grid_->addWidget(Heading(text), 0, column++);
  grid_->setColumnStretch(3, 1);
}

// Adding a widget to the layout makes it a child of the frame, which gives the controls created
// without a parent their owner. Row 0 holds the headings, so rows_ starts at 1.
void DesignGrid::AddRow(QLabel* name, QCheckBox* table, QWidget* graph, QWidget* time) {
  grid_->addWidget(name, rows_, 0);
  grid_->addWidget(table, rows_, 1, Qt::AlignCenter);
  grid_->addWidget(graph, rows_, 2, Qt::AlignCenter);
  grid_->addWidget(time, rows_, 3);
  ++rows_;
}

// --- System design ------------------------------------------------------------

frmSysDesOptions::frmSysDesOptions(OptionsHost& host, QWidget* parent)
    : OptionsFrame("frmSysDesOptions", "System Design Reports", kSystemDesignHelp, host, parent) {
  DesignGrid grid(*this, "Report &Options and Selection");
  QWidget* hidden = grid.Hidden();
  // Most controls start without a parent; the row helpers below must put each one into the grid or
  // the hidden holder.
  for (int i = 0; i < kReports; ++i) {
    chkReportType[i] = Named(new QCheckBox, Indexed("chkReportType", i));
    chkGraph[i] = Named(new QCheckBox, Indexed("chkGraph", i));
    chkPeak[i] = Named(new QCheckBox("Peak"), Indexed("chkPeak", i));
    cboFrom[i] = DateSelector(Indexed("cboFrom", i), controls::DateCalendar::kMonthOnly);
    // The hour box sits in a container of its own, so that hiding or parking Picture3 takes
    // txtHour along.
    Picture3[i] = Named(new QWidget, Indexed("Picture3", i));
    txtHour[i] = Named(new controls::HourSel(Picture3[i]), Indexed("txtHour", i));
    auto* hourBox = new QHBoxLayout(Picture3[i]);
    hourBox->setContentsMargins(0, 0, 0, 0);
    hourBox->addWidget(txtHour[i]);
    cboTo[i] = DateSelector(Indexed("cboTo", i), controls::DateCalendar::kMonthOnly);
  }
  for (int k = 0; k < 2; ++k) Label4[k] = Named(new QLabel("To"), Indexed("Label4", k));

  // Label1 is filled only for reports that get a row; the entry of the reserved report stays null.
  const auto name = [&](int i, const char* text) { return Label1[i] = Named(new QLabel(text), Indexed("Label1", i)); };
  int placeholders = 0;
  const auto none = [&] { return NoControl(Indexed("lblFoo", placeholders++)); };
  // A row with only a Table box. Its graph, peak and time controls still exist, but in the holder.
  const auto plainRow = [&](int i, const char* text) {
    grid.AddRow(name(i, text), chkReportType[i], none(), none());
    for (QWidget* w : std::initializer_list<QWidget*>{chkGraph[i], chkPeak[i], cboFrom[i], Picture3[i], cboTo[i]})
      w->setParent(hidden);
  };
  // A row with a Peak box and one month and hour. It has no end month, so cboTo is parked, and
  // chkGraph too unless the row offers a graph.
  const auto peakRow = [&](int i, const char* text, bool graph) {
    QWidget* graphCell = graph ? static_cast<QWidget*>(chkGraph[i]) : none();
    if (!graph) chkGraph[i]->setParent(hidden);
    grid.AddRow(name(i, text), chkReportType[i], graphCell, Cell(Row({chkPeak[i], cboFrom[i], Picture3[i]})));
    cboTo[i]->setParent(hidden);
    // The box has no caption of its own: a refusal names it by its report.
    txtHour[i]->setAccessibleName(QString(text) + " hour");
  };
  // A row with a start and an end month. The label between them is passed in, because the click
  // handlers must hide it together with the months.
  const auto rangeRow = [&](int i, const char* text, QLabel* to) {
    grid.AddRow(name(i, text), chkReportType[i], chkGraph[i], Cell(Row({cboFrom[i], to, cboTo[i]})));
    for (QWidget* w : std::initializer_list<QWidget*>{chkPeak[i], Picture3[i]}) w->setParent(hidden);
  };
  // The order of these calls is the order on screen, not the index order: ventilation sizing,
  // index 8, comes third. The record is addressed by index, so rows can be moved without touching
  // stored data.
  plainRow(SYS::AirSystemSizingSummary, "System Sizing Summary");
  plainRow(SYS::ZoneSizingSummary, "Zone Sizing Summary");
  plainRow(SYS::VentilationSizingSummary, "Ventilation Sizing Summary");
  peakRow(SYS::AirSystemDesignLoadSummary, "System Load Summary", false);
  peakRow(SYS::ZoneDesignLoadSummary, "Zone Load Summary", false);
  peakRow(SYS::SpaceDesignLoadSummary, "Space Load Summary", false);
  rangeRow(SYS::HourlyAirSystemLoads, "Hourly Air System Loads", Label4[0]);
  rangeRow(SYS::HourlyZoneLoads, "Hourly Zone Loads", Label4[1]);
  peakRow(SYS::SystemPsychrometrics, "System Psychrometrics", true);
  // Reports the program does not make say so and cannot be ticked; a stored
  // choice of them is carried through unchanged.
  for (int i = 0; i < kReports; ++i)
    if (NotMade(i)) ShowNotAvailable(i);
  // The reserved report has no row.
  chkReportType[SYS::Reserved2]->setText("Reserved for future use");
  // Without a parent these controls would have no owner, and setVisible(true) from a click handler
  // would open them as separate windows.
  for (QWidget* w :
       std::initializer_list<QWidget*>{chkReportType[9], chkGraph[9], chkPeak[9], cboFrom[9], Picture3[9], cboTo[9]})
    w->setParent(hidden);
  Body().addWidget(grid.Frame());

  // Connected last, when all the controls the handlers touch exist. The handlers have not run by
  // now, so the visibility of the time controls is settled by the first load.
  for (int i = 0; i < kReports; ++i) {
    connect(chkReportType[i], &QCheckBox::toggled, this, [this, i] { chkReportType_Click(i); });
    connect(chkGraph[i], &QCheckBox::toggled, this, [this, i] { chkGraph_Click(i); });
    connect(chkPeak[i], &QCheckBox::toggled, this, [this, i] { chkPeak_Click(i); });
  }
}

// Needs the row to exist, since it extends the text of Label1[i]. Disabling stops the user but not
// the code: loading can still tick the box, and saving writes that state back. cboTo is left out
// because both rows concerned have it in the hidden holder.
void frmSysDesOptions::ShowNotAvailable(int i) {
  Label1[i]->setText(Label1[i]->text() + " (not available)");
  const QString why = i == SYS::ZoneSizingSummary ? "Not available: the System Sizing Summary holds the zones' sizing."
                                                  : "Not available: this report is not made by the program.";
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label1[i], chkReportType[i], chkGraph[i], chkPeak[i], cboFrom[i], Picture3[i]}) {
    w->setEnabled(false);
    w->setToolTip(why);
  }
}

void frmSysDesOptions::KeepRecord() { KeepForCancel(Options().GetDesSysReportsObj()); }

// Either box makes the row active. A parked Graph box counts too, so a stored graph choice keeps
// its row active even where no Graph box is shown.
bool frmSysDesOptions::RowTicked(int i) const { return Ticked(chkReportType[i]) || Ticked(chkGraph[i]); }

void frmSysDesOptions::ShowTimeOfRow(int i, bool shown) {
  // Switches all three controls whatever the kind of row; the parked ones stay unseen. In a month
  // range row, for example, only cboFrom and cboTo change on screen.
  for (QWidget* w : std::initializer_list<QWidget*>{cboFrom[i], Picture3[i], cboTo[i]}) w->setVisible(shown);
}

// The month and hour of a peak row are asked only when the report is not
// for the peak hour.
void frmSysDesOptions::chkPeak_Click(int i) {
  // For a row without ticks this returns early and leaves the hiding to the Table and Graph
  // handlers.
  if (!HasPeakHour(i) || !RowTicked(i)) return;
  ShowTimeOfRow(i, !Ticked(chkPeak[i]));
}

void frmSysDesOptions::chkReportType_Click(int i) {
  chkPeak[i]->setVisible(RowTicked(i));
  chkPeak_Click(i);
  if (HasPeakHour(i)) {
    // chkPeak_Click skips a row whose last tick has just been cleared, so its month and hour are
    // hidden here. With Peak ticked they are hidden already and must stay so.
    if (!Ticked(chkPeak[i])) ShowTimeOfRow(i, RowTicked(i));
  } else {
    ShowTimeOfRow(i, RowTicked(i));
    // The "To" labels are not part of ShowTimeOfRow and have to follow their rows separately.
    if (i == SYS::HourlyAirSystemLoads) Label4[0]->setVisible(RowTicked(i));
    if (i == SYS::HourlyZoneLoads) Label4[1]->setVisible(RowTicked(i));
  }
  UpdateOutputButtons();
}

void frmSysDesOptions::chkGraph_Click(int i) {
  chkPeak[i]->setVisible(RowTicked(i));
  chkPeak_Click(i);
  // Month range rows follow the ticks alone. System Psychrometrics is the one peak row with a
  // visible Graph box, and its month and hour also depend on Peak: clearing the last tick while
  // Peak is off hides them here.
  if (HasMonthRange(i)) {
    ShowTimeOfRow(i, RowTicked(i));
    Label4[i == SYS::HourlyAirSystemLoads ? 0 : 1]->setVisible(RowTicked(i));
  } else if (i == SYS::SystemPsychrometrics && !Ticked(chkPeak[i])) {
    ShowTimeOfRow(i, RowTicked(i));
  }
  UpdateOutputButtons();
}

// A stored choice of a report the program does not make outputs nothing.
void frmSysDesOptions::UpdateOutputButtons() {
  bool any = false;
  for (int i = 0; i < kReports; ++i) any = any || (!NotMade(i) && RowTicked(i));
  EnableOutput(any);
}

void frmSysDesOptions::TransferScreenData(bool save) {
  const auto record = Options().GetDesSysReportsObj();
  if (!record) return;
  // The Table and Graph boxes go first, because chkPeak_Click below acts only on rows that are
  // already ticked.
  TransferVersions(*record, save, chkReportType, chkGraph, [this](int i) { chkReportType_Click(i); });
  if (save) {
    for (int i = 0; i < kReports; ++i) record->SetForPeakHour(i, Ticked(chkPeak[i]));
    for (int i = 0; i < kReports; ++i) record->SetStartMonth(i, MonthOf(cboFrom[i]));
    for (int i = 0; i < kReports; ++i) record->SetHour(i, static_cast<int16_t>(txtHour[i]->Hour()));
    for (int i = 0; i < kReports; ++i) record->SetEndMonth(i, MonthOf(cboTo[i]));
    return;
  }
  for (int i = 0; i < kReports; ++i) {
    SetTicked(chkPeak[i], record->ForPeakHour(i));
    // As with the Table boxes, setting a clear box to clear emits no signal, so the handler is
    // called to show the month and hour of an active row.
    if (!record->ForPeakHour(i)) chkPeak_Click(i);
  }
  // A stored month 7 becomes selector month 6, and MonthOf returns 7 on saving. The hour is passed
  // on without such a shift.
  for (int i = 0; i < kReports; ++i) cboFrom[i]->SetMonth(record->StartMonth(i) - 1);
  for (int i = 0; i < kReports; ++i) txtHour[i]->SetHour(record->Hour(i));
  for (int i = 0; i < kReports; ++i) cboTo[i]->SetMonth(record->EndMonth(i) - 1);
}

// --- Plant design -------------------------------------------------------------

frmDesPltOptions::frmDesPltOptions(OptionsHost& host, QWidget* parent)
    : OptionsFrame("frmDesPltOptions", "Plant Design Reports", kPlantDesignHelp, host, parent) {
  DesignGrid grid(*this, "Report &Options and selection");
  for (int i = 0; i < kReports; ++i) {
    chkReportType[i] = Named(new QCheckBox, Indexed("chkReportType", i));
    chkGraph[i] = Named(new QCheckBox, Indexed("chkGraph", i));
    cboFrom[i] = DateSelector(Indexed("cboFrom", i), controls::DateCalendar::kMonthOnly);
    cboTo[i] = DateSelector(Indexed("cboTo", i), controls::DateCalendar::kMonthOnly);
  }
  int placeholders = 0;
  const auto none = [&] { return NoControl(Indexed("lblFoo", placeholders++)); };
  const char* names[] = {"Cooling Plant Sizing Summary", "Heating Plant Sizing Summary",
                         "Hourly Chiller Load Profiles"};
  // The two sizing summaries offer only a Table box; their graph and month controls are parked
  // with the record's values.
  for (int i = 0; i < 2; ++i) {
    grid.AddRow(Named(new QLabel(names[i]), Indexed("Label1", i)), chkReportType[i], none(), none());
    for (QWidget* w : std::initializer_list<QWidget*>{chkGraph[i], cboFrom[i], cboTo[i]}) w->setParent(grid.Hidden());
  }
  // The placeholder between the months is not kept in a member, so the click handler hides the two
  // months but not the placeholder.
  grid.AddRow(Named(new QLabel(names[2]), Indexed("Label1", 2)), chkReportType[2], chkGraph[2],
              Cell(Row({cboFrom[2], none(), cboTo[2]})));
  Body().addWidget(grid.Frame());

  for (int i = 0; i < kReports; ++i) {
    connect(chkReportType[i], &QCheckBox::toggled, this, [this, i] { chkReportType_Click(i); });
    // The Graph box shares the Table box's handler, which reads both boxes and so gives the right
    // result for either.
    connect(chkGraph[i], &QCheckBox::toggled, this, [this, i] { chkReportType_Click(i); });
  }
}

void frmDesPltOptions::KeepRecord() { KeepForCancel(Options().GetDesPlantReportsObj()); }

void frmDesPltOptions::chkReportType_Click(int i) {
  // Only the chiller profile row shows months; a click on the other rows merely refreshes the
  // output buttons.
  if (i == PLANT_REPORT_TYPES::HourlyChillerLoadProfiles) {
    const bool shown = Ticked(chkReportType[i]) || Ticked(chkGraph[i]);
    cboFrom[i]->setVisible(shown);
    cboTo[i]->setVisible(shown);
  }
  UpdateOutputButtons();
}

void frmDesPltOptions::UpdateOutputButtons() { EnableOutput(AnyTicked(chkReportType, chkGraph)); }

void frmDesPltOptions::TransferScreenData(bool save) {
  const auto record = Options().GetDesPlantReportsObj();
  if (!record) return;
  // Runs for both directions. On loading, the handler has set the visibility of the months by the
  // time their values are filled in below.
  TransferVersions(*record, save, chkReportType, chkGraph, [this](int i) { chkReportType_Click(i); });
  if (save) {
    for (int i = 0; i < kReports; ++i) record->SetStartMonth(i, MonthOf(cboFrom[i]));
    for (int i = 0; i < kReports; ++i) record->SetEndMonth(i, MonthOf(cboTo[i]));
    return;
  }
  for (int i = 0; i < kReports; ++i) cboFrom[i]->SetMonth(record->StartMonth(i) - 1);
  for (int i = 0; i < kReports; ++i) cboTo[i]->SetMonth(record->EndMonth(i) - 1);
}

}  // namespace QMV42RPO
