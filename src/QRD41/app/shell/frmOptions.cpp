/*
 * Builds the options dialog in code, fills it from the option globals and writes the choices back
 * on OK. The constructor creates the controls, lays them out, connects them and ends with
 * Form_Load(), which sets loaded_ only after SaveData() has succeeded. exec() reads that flag and
 * shows nothing while it is unset. OK checks the address first, then carries the choices to the
 * globals, the main window and the settings store, and closes the dialog only when that has
 * worked. Cancel goes straight to reject() and touches none of them.
 */
#include "QRD41/app/shell/frmOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "QRD41/app/shell/FormTranslation.h"
#include "QRD41/app/shell/MDIZelkor.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/shell/basZelkor.h"
#include "mapi/Mail.h"
#include "vb/Convert.h"

namespace QRD41 {

namespace {

constexpr const char* kModule = "frmOptions";
constexpr int32_t kHelpContext = 10280;

// Returns the widget under its own type, so a new control can be named and assigned to its member
// in one expression. The tip does double duty: eventFilter() also shows it as the message when the
// control gets the focus.
template <class W>
W* Named(W* widget, const char* name, const char* tip = nullptr) {
  widget->setObjectName(name);
  if (tip) widget->setToolTip(tip);
  return widget;
}

}  // namespace

// The controls are created without a parent. Each gets one when it is added to a layout that
// belongs to a box or to the dialog, so a new control must be put into a layout as well, or
// nothing owns it.
frmOptions::frmOptions(MDIZelkor& main, KVL21::ProjectDataServer& pds) : QDialog(&main), main_(main), pds_(pds) {
  setObjectName("frmOptions");
  setWindowTitle("Options");
  Frame1 = Named(new QGroupBox("General"), "Frame1(0)");
  fraMeasurements = Named(new QGroupBox("Measurement Units"), "fraMeasurements");
  optUnits[0] = Named(new QRadioButton("English"), "optUnits(0)", "Select Measurement Units");
  optUnits[1] = Named(new QRadioButton("SI Metric"), "optUnits(1)", "Select Measurement Units");
  fraCalcs = Named(new QGroupBox("Calculation Method"), "fraCalcs");
  optTFM = Named(new QRadioButton("Transfer Function Method (TFM)"), "optTFM", "Select Calculation Method");
  optRTS = Named(new QRadioButton("Radiant Time Series (RTS)"), "optRTS", "Select Calculation Method");
  fraValidation = Named(new QGroupBox("Validation"), "fraValidation");
  chkWarn = Named(new QCheckBox("Always show the error message and require OK on a validation error"), "chkWarn",
                  "Always show the error message on a validation error");
  chkBeep = Named(new QCheckBox("Audible beep on a validation error"), "chkBeep", "Beep on a validation error");
  fraToolbar = Named(new QGroupBox("Toolbar and Status Bar"), "fraToolbar");
  chkShowTime = Named(new QCheckBox("Show Time"), "chkShowTime");
  chkShowDate = Named(new QCheckBox("Show Date"), "chkShowDate");
  chkShowToolTips = Named(new QCheckBox("Show ToolTips"), "chkShowToolTips");
  fraAdvanced = Named(new QGroupBox("Advanced"), "fraAdvanced(1)");
  chkDispLib = Named(new QCheckBox("Display Libraries"), "chkDispLib", "Show the libraries in the project tree");
  chkAdvReports = Named(new QCheckBox("Show Advanced Report Options"), "chkAdvReports",
                        "Show the advanced report options");
  fraEmail = Named(new QGroupBox("E-mail Address of Your Sales Engineer"), "fraEmail");
  txtEmailAddress = Named(new QLineEdit, "txtEmailAddress");
  cmdOK = Named(new QPushButton("OK"), "cmdOK", "Accept the changes");
  cmdCancel = Named(new QPushButton("Cancel"), "cmdCancel", "Close without changes");
  cmdHelp = Named(new QPushButton("&Help"), "cmdHelp", "Show help");
  cmdOK->setDefault(true);

  // The layout installs itself on the box, which makes the box the parent of each widget added.
  auto column = [](QGroupBox* box, std::initializer_list<QWidget*> widgets) {
    auto* layout = new QVBoxLayout(box);
    for (QWidget* w : widgets) layout->addWidget(w);
  };
  // Radio buttons exclude one another among those with the same parent. Units and method therefore
  // need separate boxes: with all four in one box, choosing SI Metric would clear the chosen
  // calculation method.
  column(fraMeasurements, {optUnits[0], optUnits[1]});
  column(fraCalcs, {optTFM, optRTS});
  column(fraValidation, {chkWarn, chkBeep});
  column(fraToolbar, {chkShowTime, chkShowDate, chkShowToolTips});
  column(fraAdvanced, {chkDispLib, chkAdvReports});
  column(fraEmail, {txtEmailAddress});
  auto* general = new QGridLayout(Frame1);
  general->addWidget(fraMeasurements, 0, 0);
  general->addWidget(fraCalcs, 0, 1);
  // Row 1, column 0, one row high and two columns wide, so the box spans the two above it.
  general->addWidget(fraValidation, 1, 0, 1, 2);
  general->addWidget(fraToolbar, 2, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdHelp);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame1);
  layout->addWidget(fraAdvanced);
  layout->addWidget(fraEmail);
  layout->addLayout(buttons);
  // The toolbar and status bar choices are shown but not kept, as the
  // program has always done.
  fraToolbar->setVisible(false);

  // Only controls listed here report their focus to eventFilter(); each of them has a tip to show.
  for (QWidget* w : std::initializer_list<QWidget*>{chkAdvReports, chkBeep, chkDispLib, chkWarn, cmdCancel, cmdHelp,
                                                    cmdOK, optRTS, optTFM, optUnits[0], optUnits[1]})
    w->installEventFilter(this);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdHelp, &QPushButton::clicked, this, [] { Trapped(kModule, "cmdHelp_Click", [] { ShowHelpContext(kHelpContext); }); });
  // Comes last because it fills the controls and finds those inside the frames through the parents
  // the layouts have set.
  Form_Load();
}

void frmOptions::Form_Load() {
  Trapped(kModule, "Form_Load", [&] {
    if (gobjResource) LoadResStrings(*gobjResource, *this);
    // A font set on a frame passes down to its children, so the frame is made bold first and each
    // child is then set back. findChildren() searches all levels, so the inner boxes and their
    // buttons are reset too.
    for (QGroupBox* frame : {Frame1, fraAdvanced}) {
      QFont bold = frame->font();
      bold.setBold(true);
      frame->setFont(bold);
      // The frame's own title is bold; its controls keep the normal weight.
      for (QWidget* child : frame->findChildren<QWidget*>()) {
        QFont normal = child->font();
        normal.setBold(false);
        child->setFont(normal);
      }
    }
    // A refusal leaves loaded_ false and the controls below unfilled, and exec() then does not
    // show the dialog.
    if (!SaveData()) return;
    // Only the exact text "ENGLISH" selects button 0; "METRIC", an empty string or another value
    // selects button 1. Checking one button clears the other.
    optUnits[gstrUnits != "ENGLISH" ? 1 : 0]->setChecked(true);
    (OptionOn(gstrRTSCalcMethod) ? optRTS : optTFM)->setChecked(true);
    chkBeep->setChecked(OptionOn(gstrBeepSound));
    chkWarn->setChecked(OptionOn(gstrShowErrMsgs));
    chkDispLib->setChecked(OptionOn(gstrShowLib));
    txtEmailAddress->setText(QString::fromStdString(main_.SalesEngrEmail()));
    chkAdvReports->setChecked(OptionOn(gstrShowAdvReport));
    loaded_ = true;
  });
}

// A dialog that did not load answers as if it had been cancelled, so a caller that tests only for
// acceptance needs no extra case.
int frmOptions::exec() { return loaded_ ? QDialog::exec() : QDialog::Rejected; }

// The e-mail command refuses an address that is not one plain address; it
// is refused here, where it is typed, and the dialog stays open for it. An
// empty box is kept: the address is not needed until a project is sent.
bool frmOptions::EmailAddressAccepted() {
  // A box holding only spaces trims to nothing and so counts as empty.
  const std::string address = vb::Trim(txtEmailAddress->text().toStdString());
  if (address.empty() || mapi::IsPlainAddress(address)) return true;
  MsgBox(RefusedAddressText(address, 5724), MsgButtons::OK, MsgIcon::Exclamation);
  // With the whole text selected, the next key typed replaces the refused address.
  txtEmailAddress->setFocus();
  txtEmailAddress->selectAll();
  return false;
}

// The address check stands before the wait cursor and before the first assignment, so a refusal
// changes no option and its message box appears with the normal cursor.
void frmOptions::cmdOK_Click() {
  if (!EmailAddressAccepted()) return;
  // Override cursors are stacked, so each one set needs one restore. The restore stands after the
  // trapped block, where the early return above cannot miss it.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The block returns true as its last step, and the dialog is accepted only on that result;
  // otherwise it stays open.
  const bool done = Trapped(kModule, "cmdOK_Click", false, [&] {
    gstrBeepSound = OptionText(chkBeep->isChecked());
    gstrShowErrMsgs = OptionText(chkWarn->isChecked());
    gstrShowLib = OptionText(chkDispLib->isChecked());
    gstrShowAdvReport = OptionText(chkAdvReports->isChecked());
    // One button is enough to read, since the two exclude each other: an unchecked optRTS means
    // TFM.
    gstrRTSCalcMethod = OptionText(optRTS->isChecked());
    main_.SetSalesEngrEmail(txtEmailAddress->text().toStdString());
    pds_.WriteSetting("BeepSound", gstrBeepSound, "QRD41");
    pds_.WriteSetting("ShowErrMsgs", gstrShowErrMsgs, "QRD41");
    pds_.WriteSetting("ShowLib", gstrShowLib, "QRD41");
    pds_.WriteSetting("ShowAdvReport", gstrShowAdvReport, "QRD41");
    pds_.WriteSetting("RTSCalcMethod", gstrRTSCalcMethod, "QRD41");
    // Reads the address back from the main window, so it must follow SetSalesEngrEmail() above.
    pds_.WriteSetting("SalesEngrEmail", main_.SalesEngrEmail(), "XXXYY");
    // The setting and the unit system come from the same choice: English stores "0" and uses
    // "ENGLISH", SI Metric stores "1" and uses "METRIC".
    const std::string metric = optUnits[0]->isChecked() ? "0" : "1";
    pds_.WriteSetting("Metric", metric, "XXXYY");
    UseUnitSystem(metric == "0" ? "ENGLISH" : "METRIC");
    // Must follow UseUnitSystem(), so that the editors find the new unit system in force. It runs
    // even when the units were left as they were.
    EditorsFollowUnitSystem();
    // Set on each completed OK, without comparing the new choices with the old ones.
    gbOptionsChanged = -1;
    return true;
  });
  QApplication::restoreOverrideCursor();
  if (done) accept();
}

// Only looks at the event and leaves the answer to the base class, so the control still receives
// its focus event.
bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    if (auto* control = qobject_cast<QWidget*>(watched)) ShowMessage(control->toolTip().toStdString());
  return QDialog::eventFilter(watched, event);
}

}  // namespace QRD41
