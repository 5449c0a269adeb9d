/*
 * Builds the dialog that picks the design weather reports and starts them as a preview, a print or
 * a saved file. The controls and the record in options_ hold the same choices: LoadScreenData
 * copies the record into the controls and SaveScreenData copies the controls back and writes the
 * file. Run saves first, then hands RunWeatherReports a choice read from the controls, so whatever
 * changes the record elsewhere must be loaded into the controls before Run is called. Ticking a
 * box goes through DisableEnableButtons, which keeps the three run buttons in step with the ticks.
 */
#include "QRD41/model/weather/cWeatherReport.h"
// clang-format off
#include "QRD41/app/weather/frmWeatherReports.h"
// clang-format on

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "QMV42RPO/CReportOptions.h"
#include "QRD41/app/reports/ReportOptionsHost.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/app/shell/Widgets.h"

namespace QRD41 {

namespace {

constexpr const char* kModule = "frmWeatherReports";
// The twelve month names have consecutive text numbers from here: January is 3184 and December
// 3184 + 11 = 3195.
constexpr int32_t kFirstMonthName = 3184;
// Tag texts of the three roads: preview, save to a file, print.
constexpr int32_t kPreviewTag = 3181, kPrintTag = 3182, kSaveTag = 3183;
// Action codes handed on to RunWeatherReports; they also choose the tag text in TagText.
constexpr int16_t kPreview = 0, kSave = 1, kPrint = 2;

using WEATHER = QMV42RPO::WEATHER_REPORT_TYPES::Type;

// Returns the widget with its own type, so a control can be created, named and stored in one
// statement. The tip is also the text eventFilter shows on focus.
template <class W>
W* Named(W* widget, const char* name, const char* tip) {
  widget->setObjectName(name);
  widget->setToolTip(tip);
  return widget;
}

// Any action other than preview and save gets the print text.
int TagText(int16_t action) {
  if (action == kPreview) return kPreviewTag;
  return action == kSave ? kSaveTag : kPrintTag;
}

}  // namespace

// The controls are built first, then connected, then filled from the stored choices, so the
// signals raised by the filling already reach their handlers.
frmWeatherReports::frmWeatherReports(std::filesystem::path workFolder, std::string selectedNodeText, QWidget* parent)
    : QDialog(parent),
      workFolder_(std::move(workFolder)),
      selectedNodeText_(std::move(selectedNodeText)),
      options_(std::make_unique<QMV42RPO::CReportOptions>()) {
  setObjectName("frmWeatherReports");
  setWindowTitle("Weather Reports");
  setModal(true);

  Frame1 = Named(new QGroupBox("Design", this), "Frame1", "");
  chkDParameters = Named(new QCheckBox("Design Parameters and MSHGs"), "chkDParameters", "Select Design Parameters and MSHGs");
  chkDTProfiles = Named(new QCheckBox("Design Temperature Profiles"), "chkDTProfiles", "Select Design Temperature Profiles");
  chkDTPGraph = Named(new QCheckBox("Design Temperature Profile Graph"), "chkDTPGraph",
                      "Select Design Temperature Profile Graph");
  lblMonth = Named(new QLabel("For:"), "lblMonth", "");
  cboMonth = Named(new QComboBox, "cboMonth", "Select Month");
  // The item index is the month number less one, which LoadScreenData, SaveScreenData and Run rely
  // on when they convert.
  for (int month = 0; month < 12; ++month) cboMonth->addItem(Qs(Text(kFirstMonthName + month)));
  cboMonth->setCurrentIndex(0);
  auto* graphRow = new QHBoxLayout;
  graphRow->addWidget(chkDTPGraph);
  graphRow->addWidget(lblMonth);
  graphRow->addWidget(cboMonth);
  graphRow->addStretch();
  auto* boxes = new QVBoxLayout(Frame1);
  boxes->addWidget(chkDParameters);
  boxes->addWidget(chkDTProfiles);
  boxes->addLayout(graphRow);

  cmdOptions = Named(new QPushButton("Options..."), "cmdOptions", "Click for the options of every weather report");
  cmdPreview = Named(new QPushButton("Preview"), "cmdPreview", "Click for Preview");
  cmdPrint = Named(new QPushButton("Print"), "cmdPrint", "Click for Print");
  cmdPrintToFile = Named(new QPushButton("Print To File"), "cmdPrintToFile", "Click for Print into a file");
  cmdCancel = Named(new QPushButton("Cancel"), "cmdCancel", "Click for Cancel");
  cmdHelp = Named(new QPushButton("Help"), "cmdHelp", "Click for Help");
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {cmdPreview, cmdPrint, cmdPrintToFile, cmdCancel, cmdHelp}) {
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in another control
    // would then press one of them.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  buttons->addStretch();
  cmdOptions->setAutoDefault(false);
  buttons->addWidget(cmdOptions);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Frame1, 1);
  layout->addLayout(buttons);

  // Qt links the tab order only between widgets of one window, so this comes after the layouts
  // have made the controls children of the dialog. The same list gives each of these controls the
  // focus filter.
  QWidget* order[] = {chkDParameters, chkDTProfiles, chkDTPGraph, cboMonth, cmdPrintToFile,
                      cmdPrint,       cmdPreview,    cmdCancel,   cmdHelp,  cmdOptions};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  for (QWidget* control : order) control->installEventFilter(this);

  for (QCheckBox* box : {chkDParameters, chkDTProfiles, chkDTPGraph})
    connect(box, &QCheckBox::toggled, this, [this] { DisableEnableButtons(); });
  connect(cmdPreview, &QPushButton::clicked, this, [this] { Run(kPreview); });
  connect(cmdPrint, &QPushButton::clicked, this, [this] { Run(kPrint); });
  connect(cmdPrintToFile, &QPushButton::clicked, this, [this] { PrintToFile(); });
  connect(cmdOptions, &QPushButton::clicked, this, [this] { ShowOptions(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(cmdHelp, &QPushButton::clicked, this, [] { ShowHelpContext(kHelpContext); });

  // A replaceable function, so the file question can be answered without opening a dialog;
  // PrintToFile calls whatever is set at that moment.
  ChooseReportFile = [](QWidget& parent) {
    return QFileDialog::getSaveFileName(&parent, QString(), QString(), "Report Files (*.rtf);;All Files (*.*)");
  };
  chkDParameters->setChecked(true);  // as designed, before the stored choices
  LoadScreenData();
}

frmWeatherReports::~frmWeatherReports() = default;

// Reads the options file again on each call, so it also serves to pick up what the options dialog
// stored. Without a record the controls keep their present state.
void frmWeatherReports::LoadScreenData() {
  Trapped(kModule, "LoadScreenData", [&] {
    // The file name and the context are set before Load, which takes no arguments of its own.
    options_->SetFileName(workFolder_ / QMV42RPO::ReportOptionsFileName(gReportEnvironment.FilePrefix));
    options_->SetContext(QMV42RPO::REPORT_CONTEXT::WeatherReports);
    (void)options_->Load();  // a missing file is made with the defaults
    const std::shared_ptr<QMV42RPO::CWeatherReportsStruct> record = options_->GetWthReportsObj();
    // Leaves the lambda, not the method, so the button update below still runs.
    if (!record) return;
    chkDParameters->setChecked(record->WthrReportOption(WEATHER::DesignParametersAndMSHGs));
    chkDTProfiles->setChecked(record->WthrReportOption(WEATHER::DesignTemperatureProfiles));
    chkDTPGraph->setChecked(record->WthrReportOption(WEATHER::DesignTemperatureProfileGraph));
    // Months are stored from 1 and listed from 0: a stored 7 selects index 6, July.
    cboMonth->setCurrentIndex(record->WthrStartMonthOption(WEATHER::DesignTemperatureProfileGraph) - 1);
  });
  DisableEnableButtons();
}

// Copies the ticks and the month into the record, then writes it to the file. A missing record is
// raised as an error here, whereas LoadScreenData passes over it, because the user's choices would
// otherwise be lost without a word.
void frmWeatherReports::SaveScreenData() {
  Trapped(kModule, "SaveScreenData", [&] {
    const std::shared_ptr<QMV42RPO::CWeatherReportsStruct> record = options_->GetWthReportsObj();
    if (!record) vb::Raise(vb::err::ObjectVariableNotSet, "The weather report choices were not read.");
    record->SetWthrReportOption(WEATHER::DesignParametersAndMSHGs, chkDParameters->isChecked());
    record->SetWthrReportOption(WEATHER::DesignTemperatureProfiles, chkDTProfiles->isChecked());
    record->SetWthrReportOption(WEATHER::DesignTemperatureProfileGraph, chkDTPGraph->isChecked());
    // The reverse of the conversion on loading: index 6 is stored as month 7. The month is stored
    // even when the graph is not ticked.
    record->SetWthrStartMonthOption(WEATHER::DesignTemperatureProfileGraph,
                                    static_cast<int16_t>(cboMonth->currentIndex() + 1));
    (void)options_->Save();
  });
}

void frmWeatherReports::DisableEnableButtons() {
  const bool any = chkDParameters->isChecked() || chkDTProfiles->isChecked() || chkDTPGraph->isChecked();
  for (QPushButton* run : {cmdPrint, cmdPrintToFile, cmdPreview}) run->setEnabled(any);
}

// The file name and path stay empty for preview and print; PrintToFile is the caller that fills
// them.
void frmWeatherReports::Run(int16_t action, const std::string& outputFile, const std::string& outputPath) {
  SaveScreenData();
  const WeatherReportChoice choice{chkDParameters->isChecked(), chkDTProfiles->isChecked(), chkDTPGraph->isChecked(),
                                   cboMonth->currentIndex() + 1};
  // The tag is the selected node's text followed directly by the action's text, with nothing put
  // between them.
  RunWeatherReports(choice, action, selectedNodeText_ + Text(TagText(action)), workFolder_, outputFile, outputPath);
}

void frmWeatherReports::PrintToFile() {
  const QString chosen = ChooseReportFile(*this);
  const QFileInfo file(chosen);
  // A cancelled dialog gives an empty string. The second test catches an answer that ends in a
  // slash, which has a folder but no file name.
  if (chosen.trimmed().isEmpty() || file.fileName().trimmed().isEmpty()) return;
  // The answer is split in two: C:/out/july.rtf is passed as the file july.rtf and the path
  // C:/out.
  Run(kSave, file.fileName().toStdString(), file.absolutePath().toStdString());
}

// The options dialog offers every weather report with its month or dates,
// from the choice this dialog holds; the choice it stores is shown here and
// run as it asks, to the screen or the printer.
void frmWeatherReports::ShowOptions() {
  SaveScreenData();
  // Any result but a confirmed one ends here, with the controls unchanged and nothing run.
  if (ShowReportOptions(*options_, *this) != QMV42RPO::CReportOptions::ShowConfirmed) return;
  const int16_t action = options_->SendToPrinter() ? kPrint : kPreview;
  // Must come before Run, which begins by saving the controls: ticks left from before the dialog
  // would overwrite the choices just confirmed there.
  LoadScreenData();
  Run(action);
}

// Shows the tip of the control that gets the focus. The event is passed on to the base class and
// not consumed, so the control still handles it.
bool frmWeatherReports::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    if (auto* control = qobject_cast<QWidget*>(watched)) ShowMessage(control->toolTip().toStdString());
  return QDialog::eventFilter(watched, event);
}

}  // namespace QRD41
