// The libraries' headers come before Qt's, whose "slots" macro they would meet.
// clang-format off
#include "QMV42RPO/CReportOptions.h"
#include "QRD41/app/reports/frmSystemReport.h"
// clang-format on

#include <QApplication>
#include <QMainWindow>
#include <QScopedValueRollback>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "KVL21/ProjectDataServer.h"
#include "QRD41/app/reports/ReportOptionsHost.h"
#include "QRD41/app/shell/FormTranslation.h"
#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMDesignLoadObj11/ui/frmProgress.h"
#include "vb/Convert.h"

namespace QRD41 {

namespace {

constexpr const char* kModule = "frmSystemReport";
constexpr int32_t kHelpContext = 80000;
constexpr int32_t kSystemDesignContext = 2;
// The month names are twelve consecutive texts, 3048 for the first to 3059 for the last; Form_Load
// adds 0 to 11 to this number.
constexpr int32_t kFirstMonthName = 3048;

// Report indices of the options record.
enum Report : int32_t {
  SizingSummary = 0,
  LoadSummary = 2,
  ZoneLoadSummary = 3,
  HourlySystemLoads = 5,
  HourlyZoneLoads = 6,
  // One index serves both the graph and the table: the record's Graph flag at 7 stands for the
  // graph, its Report flag at 7 for the table, and peak flag, month and hour are common to the
  // two.
  Psychrometrics = 7,
  VentilationSizing = 8,
};

// Returns the widget with its own type, so that the constructor can create, name and assign a
// control in one expression. The tip is more than a tooltip: eventFilter shows it as the message
// when the control gets the focus.
template <class W>
W* Named(W* widget, const char* name, const char* tip = nullptr) {
  widget->setObjectName(name);
  if (tip) widget->setToolTip(tip);
  return widget;
}

QCheckBox* ReportBox(const char* caption, const char* name, const char* tip) {
  return Named(new QCheckBox(caption), name, tip);
}
QCheckBox* PeakBox(const char* name, const char* tip = "Select Peak Hours") {
  return Named(new QCheckBox("Peak"), name, tip);
}
// The list starts empty; Form_Load fills it with the month names before a month is selected.
QComboBox* MonthList(const char* name, const char* tip = "Select Month") { return Named(new QComboBox, name, tip); }
// The field is read-only: its text changes through the up-down beside it or through Mirror, never
// by typing. Choices later parses the hour back out of this text.
QLineEdit* HourField(const char* name) {
  auto* field = Named(new QLineEdit("00:00"), name, "Select Hours");
  field->setReadOnly(true);
  field->setAlignment(Qt::AlignRight);
  field->setFixedWidth(field->fontMetrics().horizontalAdvance("00:00") + 16);
  return field;
}
QSpinBox* UpDown(const char* name) {
  auto* upDown = Named(new QSpinBox, name, "Select Hours");
  // The spin box clamps to this range, so a stored hour above 23 would show as 23.
  upDown->setRange(0, 23);
  // The hour field beside it shows the hour; the up-down shows only its arrows.
  upDown->setFixedWidth(18);
  upDown->setStyleSheet("QSpinBox { color: transparent; }");
  return upDown;
}

bool Checked(const QCheckBox* box) { return box->isChecked(); }
// Turns the zero-based list position into a month number: position 0 gives 1 and position 11 gives
// 12. A list without a selection has position -1 and gives 0.
int16_t MonthOf(const QComboBox* list) { return static_cast<int16_t>(list->currentIndex() + 1); }

}  // namespace

// Builds in a fixed order: the controls, the groups of time controls, the layouts, the signal
// connections and last Form_Load. The controls are created without a parent and get one when their
// layout is installed on a frame or on the dialog, so a control left out of the layouts would have
// no owner.
frmSystemReport::frmSystemReport(MDIZelkor& main, KVL21::ProjectDataServer& pds)
    : QDialog(&main), main_(main), pds_(pds) {
  setObjectName("frmSystemReport");
  setWindowTitle("System Design Reports");
  Frame1 = Named(new QGroupBox("Report Options and Selections"), "Frame1");
  lblReports = Named(new QLabel("Reports"), "lblReports");
  lblTimeSpecification = Named(new QLabel("Time Specification"), "lblTimeSpecification");
  chkTSS = ReportBox("System Sizing Summary", "chkTSS", "Select System Sizing Summary Option");
  chkTSSL = ReportBox("System Load Summary", "chkTSSL", "Select System Load Summary option");
  chkTSSLPeak = PeakBox("chkTSSLPeak");
  cboTSSLMonth = MonthList("cboTSSLMonth");
  txtTSSL = HourField("txtTSSL");
  udTSSL = UpDown("udTSSL");
  chkTSZL = ReportBox("Zone Load Summary", "chkTSZL", "Select Zone Load Summary option");
  chkTSZLPeak = PeakBox("chkTSZLPeak");
  cboTSZLMonth = MonthList("cboTSZLMonth");
  txtTSZL = HourField("txtTSZL");
  udTSZL = UpDown("udTSZL");
  chkTSSP = ReportBox("System Psychrometrics Graph", "chkTSSP", "Select System Psychrometrics Graph option");
  chkTSSPPeak = PeakBox("chkTSSPPeak");
  cboTSSPMonth = MonthList("cboTSSPMonth");
  txtTSSP = HourField("txtTSSP");
  udTSSP = UpDown("udTSSP");
  chkAdvReports = ReportBox("Advanced Reports", "chkAdvReports", "Select Advanced Reports Option");
  fraAdvReports = Named(new QGroupBox, "fraAdvReports");
  chkVSSummary = ReportBox("Ventilation Sizing Summary", "chkVSSummary", "Select Ventilation Sizing Summary option");
  chkHASLoads = ReportBox("Hourly Air System Loads", "chkHASLoads", "Select Hourly Air System Loads option");
  cboHASLStartMonth = MonthList("cboHASLStartMonth", "Select Start Month");
  lbltruHASL = Named(new QLabel("To"), "lbltruHASL");
  cboHASLEndMonth = MonthList("cboHASLEndMonth", "Select End Month");
  chkHZLoads = ReportBox("Hourly Zone Loads", "chkHZLoads", "Select Hourly Zone Loads option");
  cboHZLStartMonth = MonthList("cboHZLStartMonth", "Select Start Month");
  lblHZL = Named(new QLabel("To"), "lblHZL");
  cboHZLEndMonth = MonthList("cboHZLEndMonth", "Select End Month");
  chkSPTable = ReportBox("System Psychrometrics Table", "chkSPTable", "Select System Psychrometrics Table option");
  chkSPTPeak = PeakBox("chkSPTPeak", "Check for Peak hours");
  cboSPTMonth = MonthList("cboSPTMonth");
  txtSysPsycho = HourField("txtSysPsycho");
  udSysPsycho = UpDown("udSysPsycho");
  cmdOptions =
      Named(new QPushButton("Options..."), "cmdOptions", "Click for the options of every system design report");
  cmdPreview = Named(new QPushButton("Preview"), "cmdPreview", "Click for Preview");
  cmdPrint = Named(new QPushButton("Print"), "cmdPrint", "Click for Print");
  cmdPrintToFile = Named(new QPushButton("Print To File"), "cmdPrintToFile", "Click for Print into a File");
  cmdCancel = Named(new QPushButton("Cancel"), "cmdCancel", "Click for Cancel");
  cmdHelp = Named(new QPushButton("Help"), "cmdHelp", "Click for Help");
  fraShowMsg = Named(new QFrame, "fraShowMsg");
  lblShowMsg = Named(new QLabel("Report Initialization in Progress..."), "lblShowMsg");
  fraReport = Named(new QFrame, "fraReport");
  lblReport = Named(new QLabel("Please wait while calculation report is being generated ..."), "lblReport");
  pbrReport = Named(new QProgressBar, "pbrReport");
  cmdPreview->setDefault(true);

  // These groups must be filled before the layout and the connections below, which copy the
  // pointers out of them. The member order is report box, peak box, month, hour field, up-down.
  loadSummary_ = {chkTSSL, chkTSSLPeak, cboTSSLMonth, txtTSSL, udTSSL};
  zoneLoad_ = {chkTSZL, chkTSZLPeak, cboTSZLMonth, txtTSZL, udTSZL};
  graph_ = {chkTSSP, chkTSSPPeak, cboTSSPMonth, txtTSSP, udTSSP};
  table_ = {chkSPTable, chkSPTPeak, cboSPTMonth, txtSysPsycho, udSysPsycho};

  // Report boxes in the first column; Peak, month and hour to their right.
  const auto timeRow = [](QGridLayout* grid, int row, const TimeControls& t) {
    grid->addWidget(t.report, row, 0);
    grid->addWidget(t.peak, row, 1);
    grid->addWidget(t.month, row, 2);
    auto* hour = new QHBoxLayout;
    hour->setSpacing(0);
    hour->addWidget(t.hour);
    hour->addWidget(t.upDown);
    hour->addStretch(1);
    grid->addLayout(hour, row, 3);
  };
  // Puts the box in the first column and lets the two months with the label between them span the
  // three columns that the time rows use for peak, month and hour.
  const auto monthRange = [](QGridLayout* grid, int row, QCheckBox* box, QComboBox* first, QLabel* to,
                             QComboBox* last) {
    grid->addWidget(box, row, 0);
    auto* range = new QHBoxLayout;
    range->addWidget(first);
    range->addWidget(to);
    range->addWidget(last);
    range->addStretch(1);
    grid->addLayout(range, row, 1, 1, 3);
  };
  auto* grid = new QGridLayout(Frame1);
  grid->setColumnStretch(4, 1);
  grid->addWidget(lblReports, 0, 0);
  grid->addWidget(lblTimeSpecification, 0, 1, 1, 3);
  grid->addWidget(chkTSS, 1, 0);
  timeRow(grid, 2, loadSummary_);
  timeRow(grid, 3, zoneLoad_);
  timeRow(grid, 4, graph_);
  grid->addWidget(chkAdvReports, 5, 0);
  // The advanced reports have a grid of their own inside the frame, so hiding the frame hides the
  // whole block at once.
  auto* advanced = new QGridLayout(fraAdvReports);
  advanced->setColumnStretch(4, 1);
  advanced->addWidget(chkVSSummary, 0, 0);
  monthRange(advanced, 1, chkHASLoads, cboHASLStartMonth, lbltruHASL, cboHASLEndMonth);
  monthRange(advanced, 2, chkHZLoads, cboHZLStartMonth, lblHZL, cboHZLEndMonth);
  timeRow(advanced, 3, table_);
  grid->addWidget(fraAdvReports, 6, 0, 1, 5);
  // Every column keeps the width of its widest control, shown or not.
  for (QWidget* w : std::initializer_list<QWidget*>{chkTSSLPeak, cboTSSLMonth, txtTSSL, udTSSL, chkSPTPeak,
                                                    cboSPTMonth, txtSysPsycho, udSysPsycho, cboHASLStartMonth,
                                                    lbltruHASL, cboHASLEndMonth}) {
    QSizePolicy keep = w->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    w->setSizePolicy(keep);
  }

  auto* message = new QHBoxLayout(fraShowMsg);
  message->addWidget(lblShowMsg);
  auto* progress = new QVBoxLayout(fraReport);
  progress->addWidget(lblReport);
  progress->addWidget(pbrReport);
  for (QFrame* frame : {fraShowMsg, fraReport}) frame->setFrameShape(QFrame::StyledPanel);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdOptions);
  buttons->addStretch(1);
  for (QPushButton* b : {cmdPrintToFile, cmdPrint, cmdPreview, cmdCancel, cmdHelp}) buttons->addWidget(b);
  // The message and the progress of a run share one band that keeps its
  // place shown or not: the buttons never move and no blank band is left.
  auto* band = new QGridLayout;
  band->addWidget(fraShowMsg, 0, 0);
  band->addWidget(fraReport, 0, 0);
  for (QFrame* frame : {fraShowMsg, fraReport}) {
    QSizePolicy keep = frame->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    frame->setSizePolicy(keep);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame1);
  layout->addLayout(band);
  layout->addLayout(buttons);

  // The array serves twice: as the Tab order, and as the list of controls whose focus events go
  // through eventFilter. A new control belongs here to get both.
  QWidget* order[] = {chkTSS,       chkTSSL,          chkTSSLPeak,    cboTSSLMonth, txtTSSL,           chkTSZL,
                      chkTSZLPeak,  cboTSZLMonth,     txtTSZL,        chkTSSP,      chkTSSPPeak,       cboTSSPMonth,
                      txtTSSP,      chkAdvReports,    chkVSSummary,   chkHASLoads,  cboHASLStartMonth, cboHASLEndMonth,
                      chkHZLoads,   cboHZLStartMonth, cboHZLEndMonth, chkSPTable,   chkSPTPeak,        cboSPTMonth,
                      txtSysPsycho, cmdOptions,       cmdPrintToFile, cmdPrint,     cmdPreview,        cmdCancel,
                      cmdHelp};
  for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  for (QWidget* w : order) w->installEventFilter(this);
  // The up-downs react to the mouse but take no focus, so a click on an arrow neither moves the
  // focus away nor changes the message shown for the focused control.
  for (QSpinBox* upDown : {udTSSL, udTSZL, udTSSP, udSysPsycho}) upDown->setFocusPolicy(Qt::NoFocus);

  for (const TimeControls* t : {&loadSummary_, &zoneLoad_, &graph_, &table_}) {
    // The lambda below keeps its own copy of the pointers, since the loop variable is gone by the
    // time the signal arrives.
    const TimeControls time = *t;
    // Hour 7 becomes the text "7:00". The signal comes only when the value changes, so a stored
    // hour 0 leaves the initial "00:00" standing; both forms parse to 0 in Choices.
    connect(time.upDown, &QSpinBox::valueChanged, this,
            [time](int hour) { time.hour->setText(QString::number(hour) + ":00"); });
  }
  for (const TimeControls* t : {&loadSummary_, &zoneLoad_}) {
    const TimeControls time = *t;
    // The clicked signal comes from the user and not from setChecked. LoadScreenData therefore has
    // to call ShowTime and DisableEnableButtons itself after it sets these boxes.
    connect(time.report, &QCheckBox::clicked, this, [this, time] {
      DisableEnableButtons();
      ShowTime(time);
    });
    connect(time.peak, &QCheckBox::clicked, this, [this, time] { ShowTime(time); });
  }
  // Report 7 has two sides, the graph and the table, that share one peak
  // flag, one month and one hour.
  connect(chkTSSP, &QCheckBox::clicked, this, [this] {
    DisableEnableButtons();
    // The side just turned on takes over the peak flag of the side already on. Mirror passes the
    // flag only while both boxes are checked, so the two flags may have drifted apart until now.
    if (Checked(chkSPTable)) chkTSSPPeak->setChecked(Checked(chkSPTPeak));
    ShowTime(graph_);
  });
  connect(chkSPTable, &QCheckBox::clicked, this, [this] {
    DisableEnableButtons();
    if (Checked(chkTSSP)) chkSPTPeak->setChecked(Checked(chkTSSPPeak));
    ShowTime(table_);
  });
  // Unlike clicked, these signals also fire when code changes a control, so a write by Mirror to
  // one side calls back for the other; the mirroring_ flag ends that exchange.
  connect(chkTSSPPeak, &QCheckBox::toggled, this, [this] { Mirror(graph_, table_); });
  connect(chkSPTPeak, &QCheckBox::toggled, this, [this] { Mirror(table_, graph_); });
  connect(cboTSSPMonth, &QComboBox::currentIndexChanged, this, [this] { Mirror(graph_, table_); });
  connect(cboSPTMonth, &QComboBox::currentIndexChanged, this, [this] { Mirror(table_, graph_); });
  connect(txtTSSP, &QLineEdit::textChanged, this, [this] { Mirror(graph_, table_); });
  connect(txtSysPsycho, &QLineEdit::textChanged, this, [this] { Mirror(table_, graph_); });
  const auto monthRangeRule = [this](QCheckBox* box, QComboBox* first, QLabel* to, QComboBox* last) {
    // Toggled also fires when LoadScreenData checks the box, so the months appear on loading
    // without a further call. A box that stays unchecked sends nothing, which is why Form_Load
    // hides the months beforehand.
    connect(box, &QCheckBox::toggled, this, [this, box, first, to, last] {
      DisableEnableButtons();
      for (QWidget* w : std::initializer_list<QWidget*>{first, to, last}) w->setVisible(Checked(box));
    });
  };
  monthRangeRule(chkHASLoads, cboHASLStartMonth, lbltruHASL, cboHASLEndMonth);
  monthRangeRule(chkHZLoads, cboHZLStartMonth, lblHZL, cboHZLEndMonth);
  connect(chkAdvReports, &QCheckBox::toggled, this, [this] {
    DisableEnableButtons();
    fraAdvReports->setVisible(Checked(chkAdvReports));
  });
  for (QCheckBox* box : {chkTSS, chkVSSummary}) connect(box, &QCheckBox::toggled, this, [this] { DisableEnableButtons(); });

  connect(cmdPreview, &QPushButton::clicked, this, [this] { RunReports("Preview"); });
  connect(cmdPrint, &QPushButton::clicked, this, [this] { RunReports("Print"); });
  connect(cmdPrintToFile, &QPushButton::clicked, this, [this] { cmdPrintToFile_Click(); });
  connect(cmdOptions, &QPushButton::clicked, this, [this] { cmdOptions_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdHelp, &QPushButton::clicked, this, [] { ShowHelpContext(kHelpContext); });

  // A cancelled dialog gives an empty string, which cmdPrintToFile_Click takes as a request to do
  // nothing.
  ChooseOutputFile = [this] {
    return QFileDialog::getSaveFileName(this, QString(), QString(), "Report Files (*.rtf);;All Files (*.*)")
        .toStdString();
  };
  // Comes last because loading relies on the connections above, for example to turn a stored hour
  // into the text of the hour field.
  Form_Load();
}

frmSystemReport::~frmSystemReport() {
  // The report viewers opened from the dialog outlive it, above the main window.
  for (QMainWindow* viewer : findChildren<QMainWindow*>(Qt::FindDirectChildrenOnly)) {
    // The visibility has to be read first, because setParent hides the widget it moves.
    const bool shown = viewer->isVisible();
    // Without a new parent the viewers would be deleted along with the dialog's other children.
    // Passing their window flags on keeps them separate windows instead of panes inside the main
    // window.
    viewer->setParent(&main_, viewer->windowFlags());
    if (shown) viewer->show();
  }
}

void frmSystemReport::Form_Load() {
  Trapped(kModule, "Form_Load", [&] {
    // The other methods use options_ without testing it, so it is created before anything is
    // loaded.
    options_ = std::make_unique<QMV42RPO::CReportOptions>();
    if (gobjResource) LoadResStrings(*gobjResource, *this);
    for (QLabel* heading : {lblReports, lblTimeSpecification}) {
      QFont bold = heading->font();
      bold.setBold(true);
      heading->setFont(bold);
    }
    for (QComboBox* list : {cboTSSLMonth, cboTSZLMonth, cboTSSPMonth, cboHASLStartMonth, cboHASLEndMonth,
                            cboHZLStartMonth, cboHZLEndMonth, cboSPTMonth}) {
      list->clear();
      // The names must be in place before LoadScreenData selects a month by position, since a
      // position has no effect in an empty list.
      for (int32_t m = 0; m < 12; ++m) list->addItem(QString::fromStdString(Text(kFirstMonthName + m)));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{fraShowMsg, fraReport}) w->setVisible(false);
    // The report boxes are still unchecked here, so this hides the peak, month and hour controls
    // of all four rows.
    for (const TimeControls* t : {&loadSummary_, &zoneLoad_, &graph_, &table_}) ShowTime(*t);
    for (QWidget* w : std::initializer_list<QWidget*>{cboHASLStartMonth, lbltruHASL, cboHASLEndMonth,
                                                      cboHZLStartMonth, lblHZL, cboHZLEndMonth})
      w->setVisible(false);
    LoadScreenData();
    // The program option decides whether the advanced block opens, whichever reports were loaded.
    // The frame is set explicitly on the next line because an option that is off leaves the box
    // unchecked, and then no toggled signal comes to hide it.
    chkAdvReports->setChecked(OptionOn(gstrShowAdvReport));
    fraAdvReports->setVisible(Checked(chkAdvReports));
  });
}

// Shows the stored choice in the controls. It runs when the dialog opens and again after the
// options dialog has been confirmed, so it has to set every report box in either direction and not
// only check some.
void frmSystemReport::LoadScreenData() {
  Trapped(kModule, "LoadScreenData", [&] {
    // The file name is the project's file prefix followed by RPT.DAT, in its work folder. File and
    // context are both set before Load.
    options_->SetFileName(std::filesystem::path(pds_.CurrentProject().WorkFolder()) /
                          (pds_.FilePrefix() + "RPT.DAT"));
    options_->SetContext(kSystemDesignContext);
    // The result of Load is dropped; whether there is something to show is decided by the record,
    // and without one the controls stay as they are.
    static_cast<void>(options_->Load());
    const auto record = options_->GetDesSysReportsObj();
    if (!record) return;
    chkTSS->setChecked(record->Report(SizingSummary));
    // Fills one time row from the record. The graph argument chooses which flag drives the report
    // box, so the two psychrometric rows can share index 7 and still be on or off separately.
    const auto loadTime = [&](const TimeControls& t, int32_t index, bool graph) {
      t.report->setChecked(graph ? record->Graph(index) : record->Report(index));
      t.peak->setChecked(record->ForPeakHour(index));
      // The record counts months from 1 and the list from 0: month 7 selects position 6.
      t.month->setCurrentIndex(record->StartMonth(index) - 1);
      t.upDown->setValue(record->Hour(index));
      // Setting the boxes from code does not run the clicked handlers, so the visibility of the
      // row is brought up to date here.
      ShowTime(t);
    };
    loadTime(loadSummary_, LoadSummary, false);
    loadTime(zoneLoad_, ZoneLoadSummary, false);
    loadTime(graph_, Psychrometrics, true);
    chkVSSummary->setChecked(record->Report(VentilationSizing));
    chkHASLoads->setChecked(record->Report(HourlySystemLoads));
    cboHASLStartMonth->setCurrentIndex(record->StartMonth(HourlySystemLoads) - 1);
    cboHASLEndMonth->setCurrentIndex(record->EndMonth(HourlySystemLoads) - 1);
    chkHZLoads->setChecked(record->Report(HourlyZoneLoads));
    cboHZLStartMonth->setCurrentIndex(record->StartMonth(HourlyZoneLoads) - 1);
    cboHZLEndMonth->setCurrentIndex(record->EndMonth(HourlyZoneLoads) - 1);
    // Reads the same peak flag, month and hour as the graph row above, so the mirroring between
    // the two rows meets equal values.
    loadTime(table_, Psychrometrics, false);
    DisableEnableButtons();
  });
}

// The counterpart of LoadScreenData: writes the controls to the record and saves the file.
// RunReports calls it once the checks have passed, and cmdOptions_Click before it opens the
// options dialog, which shows the stored choice.
void frmSystemReport::SaveScreenData() {
  Trapped(kModule, "SaveScreenData", [&] {
    const auto record = options_->GetDesSysReportsObj();
    if (!record) return;
    record->SetReport(SizingSummary, Checked(chkTSS));
    const auto saveTime = [&](const TimeControls& t, int32_t index, bool graph) {
      // The graph and the table have separate flags under index 7, so saving one leaves the
      // other's flag alone; the three time values that follow have a single place for both.
      if (graph) record->SetGraph(index, Checked(t.report));
      else record->SetReport(index, Checked(t.report));
      record->SetForPeakHour(index, Checked(t.peak));
      record->SetStartMonth(index, MonthOf(t.month));
      record->SetHour(index, static_cast<int16_t>(t.upDown->value()));
    };
    saveTime(loadSummary_, LoadSummary, false);
    saveTime(zoneLoad_, ZoneLoadSummary, false);
    saveTime(graph_, Psychrometrics, true);
    saveTime(table_, Psychrometrics, false);  // last: its peak flag, month and hour are kept
    record->SetReport(VentilationSizing, Checked(chkVSSummary));
    record->SetReport(HourlySystemLoads, Checked(chkHASLoads));
    record->SetStartMonth(HourlySystemLoads, MonthOf(cboHASLStartMonth));
    record->SetEndMonth(HourlySystemLoads, MonthOf(cboHASLEndMonth));
    record->SetReport(HourlyZoneLoads, Checked(chkHZLoads));
    record->SetStartMonth(HourlyZoneLoads, MonthOf(cboHZLStartMonth));
    record->SetEndMonth(HourlyZoneLoads, MonthOf(cboHZLEndMonth));
    static_cast<void>(options_->Save());
  });
}

// The peak box shows while the report is chosen; month and hour show only while the report is
// chosen and peak is off. With report and peak both checked, just the peak box is visible. Hidden
// controls keep their values.
void frmSystemReport::ShowTime(const TimeControls& t) {
  const bool report = Checked(t.report);
  t.peak->setVisible(report);
  const bool timed = report && !Checked(t.peak);
  for (QWidget* w : std::initializer_list<QWidget*>{t.month, t.hour, t.upDown}) w->setVisible(timed);
}

// Copies the time of one psychrometric row to the other. Month and hour text go across even when
// the other report is off, so they already agree when it is turned on.
void frmSystemReport::Mirror(const TimeControls& from, const TimeControls& to) {
  if (mirroring_) return;
  // Each write below raises the other row's signal, which calls Mirror in the opposite direction.
  // Changing the graph's month from position 0 to 6 sets the table's list to 6, whose signal
  // returns at the test above instead of writing back.
  mirroring_ = true;
  to.month->setCurrentIndex(from.month->currentIndex());
  to.hour->setText(from.hour->text());
  // While one of the reports is off its peak flag is left alone; the click handlers of the two
  // report boxes align the flags when the second one is turned on.
  if (Checked(to.report) && Checked(from.report)) to.peak->setChecked(Checked(from.peak));
  // Both rows are refreshed because a changed peak flag shows or hides month and hour on either
  // side.
  ShowTime(from);
  ShowTime(to);
  mirroring_ = false;
}

void frmSystemReport::DisableEnableButtons() {
  // With Advanced Reports off, just the four basic boxes count. If only the Ventilation Sizing
  // Summary is checked and the advanced block is then closed, the three run buttons go grey
  // although that box is still checked.
  const bool any = Checked(chkAdvReports)
                       ? Checked(chkTSS) || Checked(chkTSSL) || Checked(chkTSZL) || Checked(chkTSSP) ||
                             Checked(chkVSSummary) || Checked(chkHASLoads) || Checked(chkHZLoads) ||
                             Checked(chkSPTable)
                       : Checked(chkTSS) || Checked(chkTSSL) || Checked(chkTSZL) || Checked(chkTSSP);
  for (QPushButton* b : {cmdPrint, cmdPrintToFile, cmdPreview}) b->setEnabled(any);
}

// Takes a snapshot of the controls for one run, independent of the stored record. Nothing is
// filtered by visibility: month and hour are passed even when peak is on.
SystemReportChoices frmSystemReport::Choices() const {
  const auto time = [](const TimeControls& t) {
    // The hour the writers read is the hour field's text.
    return ReportTime{Checked(t.peak), MonthOf(t.month),
                      static_cast<int16_t>(t.hour->text().section(':', 0, 0).toInt())};
  };
  SystemReportChoices c;
  c.sizingSummary = Checked(chkTSS);
  c.loadSummary = Checked(chkTSSL);
  c.loadSummaryTime = time(loadSummary_);
  c.zoneLoadSummary = Checked(chkTSZL);
  c.zoneLoadSummaryTime = time(zoneLoad_);
  c.psychrometricChart = Checked(chkTSSP);
  c.psychrometricChartTime = time(graph_);
  // The advanced boxes keep their state while their frame is hidden, so the flags below can be
  // true with this one false.
  c.advanced = Checked(chkAdvReports);
  c.ventilationSizing = Checked(chkVSSummary);
  c.hourlySystemLoads = Checked(chkHASLoads);
  c.hourlySystemFirstMonth = MonthOf(cboHASLStartMonth);
  c.hourlySystemLastMonth = MonthOf(cboHASLEndMonth);
  c.hourlyZoneLoads = Checked(chkHZLoads);
  c.hourlyZoneFirstMonth = MonthOf(cboHZLStartMonth);
  c.hourlyZoneLastMonth = MonthOf(cboHZLEndMonth);
  c.psychrometricTable = Checked(chkSPTable);
  c.psychrometricTime = time(table_);
  return c;
}

void frmSystemReport::RunReports(const std::string& action, const std::string& outputFile,
                                 const std::string& outputFolder) {
  // The run keeps the window responsive: its buttons start no second run inside it.
  if (running_) return;
  // Puts running_ back on every way out, including the early return when the check refuses the
  // run, so the buttons work again afterwards.
  const QScopedValueRollback<bool> running(running_, true);
  Trapped(kModule, "RunReports", [&] {
    const SystemReportProject project{pds_.CurrentProject().WorkFolder(), pds_.ProgramFolder()};
    // An empty result ends the run before the project is marked as modified and before the choice
    // is saved, so a refused run leaves both untouched.
    const std::optional<std::vector<int16_t>> chosen = DataCheck(project, main_.AirSystemNodes());
    if (!chosen) return;
    // Whatever the run does from here, the project changes (schedules, results).
    pds_.CurrentProject().SetModified(true);
    // Must precede the report: the record handed to GenerateSystemCalcReport below is the one this
    // call brings up to date.
    SaveScreenData();
    // The folder is the text of the tree node above the selected one. It stays empty when nothing
    // is selected or when the selected node has no parent.
    const QTreeWidgetItem* selected = main_.SelectedNode();
    const std::string folder =
        selected && selected->parent() ? selected->parent()->text(0).toStdString() : std::string();
    // Declared before the report, which is given its address, so that it is destroyed after the
    // report and the pointer stays valid for the report's whole life.
    VTMDesignLoadObj11::frmProgress progress(this);
    SystemCalcReport report(project, *this);
    report.SetCalcProgressWindow(&progress);
    // The action is "Preview", "Print" or "Save"; only the "Save" caller passes a file name and
    // folder of its own.
    lastRun_ = report.GenerateSystemCalcReport(*chosen, *options_->GetDesSysReportsObj(), Choices(), folder, action,
                                               outputFile, outputFolder);
  });
}

void frmSystemReport::cmdPrintToFile_Click() {
  // An unset ChooseOutputFile gives an empty path, the same as a cancelled choice, and the method
  // ends at the test for a blank name.
  const std::filesystem::path file = ChooseOutputFile ? ChooseOutputFile() : std::string();
  if (vb::Trim(file.filename().string()).empty()) return;
  // Splits the path for the run: "C:/Jobs/sys.rtf" gives the name "sys.rtf" and the folder
  // "C:/Jobs/", with the closing slash that parent_path leaves off.
  RunReports("Save", file.filename().string(), file.parent_path().string() + "/");
}

// The options dialog offers every system design report with its time, from
// the choice this dialog holds; the choice it stores is shown here and run
// as it asks, to the screen or the printer.
void frmSystemReport::cmdOptions_Click() {
  // Without this the options dialog would show the last saved choice instead of what is checked on
  // the screen now.
  SaveScreenData();
  if (ShowReportOptions(*options_, *this) != QMV42RPO::CReportOptions::ShowConfirmed) return;
  // Read before LoadScreenData, which loads the same options object again.
  const std::string action = options_->SendToPrinter() ? "Print" : "Preview";
  LoadScreenData();
  // The options dialog can choose advanced reports while the block here is closed. Checking the
  // box opens the frame through its toggled signal and lets these reports count as chosen in the
  // run.
  if (Checked(chkVSSummary) || Checked(chkHASLoads) || Checked(chkHZLoads) || Checked(chkSPTable))
    chkAdvReports->setChecked(true);
  RunReports(action);
}

// Shows the tip of the control that receives the focus as a message, and selects the whole text of
// an hour field.
bool frmSystemReport::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    if (auto* control = qobject_cast<QWidget*>(watched)) {
      ShowMessage(control->toolTip().toStdString());
      if (auto* hour = qobject_cast<QLineEdit*>(control)) hour->selectAll();
    }
  // The event is only observed: the base class's answer is returned, so the control still handles
  // its own focus.
  return QDialog::eventFilter(watched, event);
}

void frmSystemReport::ShowMessageFrame(bool shown) {
  fraShowMsg->setVisible(shown);
  // Lets the frame appear before the work goes on, as the run does not return to the event loop by
  // itself. Clicks and keys are held back meanwhile, so none of them can act in the middle of a
  // run.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
void frmSystemReport::ShowProgressFrame(bool shown) {
  fraReport->setVisible(shown);
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
void frmSystemReport::SetProgressCaption(const std::string& caption) {
  lblReport->setText(QString::fromStdString(caption));
  // Draws at once, without waiting for the event loop to deliver a paint event.
  lblReport->repaint();
}
void frmSystemReport::SetProgressValue(int value) {
  // The value is a percentage. QProgressBar ignores values outside its range, so 120 would leave
  // the bar where it was.
  pbrReport->setRange(0, 100);
  pbrReport->setValue(value);
}

}  // namespace QRD41
