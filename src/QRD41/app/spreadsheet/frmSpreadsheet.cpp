#include "QRD41/app/spreadsheet/frmSpreadsheet.h"

#include <QFrame>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QVBoxLayout>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/app/shell/FormTranslation.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/shell/basZelkor.h"
#include "QRD41/model/spreadsheet/SpreadsheetReport.h"
#include "VTMSpread10/Generic_SP_Control.h"
#include "VTMSpread10/SpreadMessages.h"

namespace QRD41 {

namespace {

constexpr const char* kForm = "frmSpreadSheet";
constexpr int32_t kHelpContext = 60450;

// The control's messages in the program's message boxes.
class ProgramMessages : public VTMSpread10::SpreadMessages {
 public:
  void Info(const QString& text) override { MsgBox(text.toStdString(), MsgButtons::OK, MsgIcon::Information); }
  void Critical(const QString& text) override { MsgBox(text.toStdString(), MsgButtons::OK, MsgIcon::Critical); }
};

}  // namespace

frmSpreadsheet::frmSpreadsheet(std::filesystem::path workFolder, const std::filesystem::path& programFolder,
                               std::vector<int16_t> spaces, QWidget* parent)
    : QDialog(parent),
      editor_(std::move(workFolder), gstrUnits != "ENGLISH", std::move(spaces),
              programFolder / ProjectSchema::ProjectFileName(ProjectSchema::SpaceUsageDatabaseSuffix)),
      messages_(std::make_unique<ProgramMessages>()) {
  setObjectName(kForm);
  setWindowTitle("Spreadsheet View");
  Generic_SP_Control1 = new VTMSpread10::Generic_SP_Control(this);
  Generic_SP_Control1->setObjectName("Generic_SP_Control1");
  Generic_SP_Control1->SetMessages(messages_.get());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(Generic_SP_Control1);
  // The settings this form keeps with the control: a wider tree, no filter
  // bar; the margined bars stay, as the grid has no scroll bars of its own.
  VTMSpread10::gGeneralProperty_type general = Generic_SP_Control1->GeneralProperty();
  general.lngTreeViewWidth = 3295;
  general.blnFilterVisible = false;
  general.blnAllowBigSelection = true;
  Generic_SP_Control1->SetGeneralProperty(general);
  resize(1000, 640);

  // Over the grid, hidden until a report is made.
  fraReport = new QFrame(this);
  fraReport->setObjectName("fraReport");
  fraReport->setFrameShape(QFrame::Panel);
  fraReport->setFrameShadow(QFrame::Raised);
  fraReport->setAutoFillBackground(true);
  lblReport = new QLabel("Please wait while spreadsheet report is being generated ...", fraReport);
  lblReport->setObjectName("lblReport");
  pbrReport = new QProgressBar(fraReport);
  pbrReport->setObjectName("pbrReport");
  pbrReport->setRange(0, 100);
  auto* reportLayout = new QVBoxLayout(fraReport);
  reportLayout->addWidget(lblReport);
  reportLayout->addWidget(pbrReport);
  fraReport->setFixedWidth(420);
  fraReport->hide();

  connect(Generic_SP_Control1, &VTMSpread10::Generic_SP_Control::OKClick, this, [this] { OKClick(); });
  connect(Generic_SP_Control1, &VTMSpread10::Generic_SP_Control::PrintClick, this,
          [this](const QString& text) { PrintClick(text); });
  connect(Generic_SP_Control1, &VTMSpread10::Generic_SP_Control::CancelClick, this, &QDialog::reject);
  connect(Generic_SP_Control1, &VTMSpread10::Generic_SP_Control::HelpClick, this,
          [] { ShowHelpContext(kHelpContext); });
  connect(Generic_SP_Control1, &VTMSpread10::Generic_SP_Control::AppGridEventHandler, this, [this](xml::Node column) {
    Trapped(kForm, "Generic_SP_Control1_AppGridEventHandler", [&] {
      if (const std::string message = editor_.ValidateColumn(column); !message.empty()) ShowErrorMessage(message);
    });
  });
  // A load, an occupancy or an outdoor air requirement keeps its meaning in
  // the unit picked, as on the zone form.
  Generic_SP_Control1->SetUnitChangeRule([](const xml::Node& cell, int unit, double value) {
    const PickedUnitValue picked = UnitCellInPickedUnit(cell, unit, value);
    if (!picked.message.empty()) ShowErrorMessage(picked.message);
    return picked.value;
  });
  Trapped(kForm, "Form_Load", [&] {
    if (gobjResource) LoadResStrings(*gobjResource, *this);
  });
}

frmSpreadsheet::~frmSpreadsheet() = default;

void frmSpreadsheet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Built once: activating the form again keeps the grid and its edits.
  if (!built_ && !Form_Activate()) QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

bool frmSpreadsheet::Form_Activate() {
  if (built_) return true;
  built_ = Trapped(kForm, "GenerateXML", false, [&] { return Generic_SP_Control1->LoadXML(editor_.GenerateXML()); });
  if (!built_) {
    ShowErrorMessage(Text(3873));
    return false;
  }
  // As the zone form does: the grid lists the usages it could read, then the
  // damaged rows are named.
  Trapped(kForm, "GenerateXML", [&] { editor_.RaiseLeftOutUsages(); });
  VTMSpread10::gButtonProperty_type buttons = Generic_SP_Control1->ButtonProperty();
  buttons.blnPrintVisible = buttons.blnOKVisible = buttons.blnCancelVisible = buttons.blnHelpVisible = true;
  Generic_SP_Control1->SetButtonProperty(buttons);
  return true;
}

void frmSpreadsheet::OKClick() {
  Trapped(kForm, "Generic_SP_Control1_OKClick", [&] {
    const SpreadsheetEditor::SaveOutcome outcome = editor_.SaveAll(Generic_SP_Control1->XML());
    if (!outcome.failure.empty()) {
      ShowErrorMessage(outcome.failure);
      return;
    }
    changed_ = outcome.saved > 0;
    accept();
  });
}

// The report prints the grid as the control holds it now, not the text the
// control hands over.
void frmSpreadsheet::PrintClick(const QString&) {
  // A grid whose spaces break the rules of their inputs is not printed: the
  // report prints only what OK would save.
  const std::string grid = Generic_SP_Control1->XML();
  if (const std::string refused = editor_.CheckSpaces(grid); !refused.empty()) {
    ShowErrorMessage(refused);
    return;
  }
  const std::string widths = Generic_SP_Control1->DisplayColWidth().toStdString();
  if (VisibleSpaceColumns(widths) > 5 &&
      MsgBox(Text(4201), MsgButtons::OKCancel, MsgIcon::Question) == MsgAnswer::Cancel)
    return;
  fraReport->adjustSize();
  fraReport->move(width() / 2 - fraReport->width() / 2, height() / 2 - fraReport->height() / 2);
  fraReport->raise();
  fraReport->show();
  const auto progress = [this](int32_t value) {
    pbrReport->setValue(value);
    fraReport->repaint();
  };
  progress(1);
  RunSpreadsheetReport(grid, widths, editor_.Metric(), progress);
  fraReport->hide();
}

}  // namespace QRD41
