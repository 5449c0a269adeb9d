/*
 * Runs one showing of a report option dialog and leaves its outcome in the cancel and print flags.
 * ShowModal loads the record, has the derived dialog keep a copy and fill its controls, then
 * waits. Preview and Print go through Output and AcceptSelection: validate, move the controls into
 * the record, confirm, save, close. A refusal on the way leaves the dialog open with cancel_ still
 * true, and reject puts the kept copy back.
 */
#include "QMV42RPO/ui/OptionsFrame.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/ChoiceRule.h"
#include "help/Help.h"

namespace QMV42RPO {

namespace {

// 1350 x 405 twips at 96 pixels per inch.
constexpr int kButtonWidth = 90, kButtonHeight = 27;

QPushButton* Button(const char* name, const char* caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setMinimumSize(kButtonWidth, kButtonHeight);
  // Qt makes buttons in a dialog auto-default, so Enter would press the focused one; with this
  // off, Enter goes to the default button, Preview.
  button->setAutoDefault(false);
  return button;
}

// The program's help set: "<program folder>/<program code>.qhc"; none when
// the host named no program folder or code.
std::filesystem::path HelpFileOf(const CReportOptions& options) {
  if (options.AppExePath().empty() || options.AppPDSG().empty()) return {};
  return std::filesystem::path(options.AppExePath()) / (options.AppPDSG() + ".qhc");
}

}  // namespace

OptionsFrame::OptionsFrame(const char* name, const char* caption, int32_t helpContext, OptionsHost& host,
                           QWidget* parent)
    : QDialog(parent), host_(host), helpContext_(helpContext) {
  setObjectName(name);
  setWindowTitle(caption);
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::CustomizeWindowHint);
  btnRestore = Button("btnRestore", "&Restore Defaults");
  btnPrint = Button("btnPrint", "&Print...");
  btnPreview = Button("btnPreview", "Pre&view...");
  btnCancel = Button("btnCancel", "Cancel");
  btnHelp = Button("btnHelp", "&Help");
  btnPreview->setDefault(true);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {btnRestore, btnPrint, btnPreview, btnCancel, btnHelp}) buttons->addWidget(button);
  body_ = new QVBoxLayout;
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(btnPreview, &QPushButton::clicked, this, [this] { Output(false); });
  connect(btnPrint, &QPushButton::clicked, this, [this] { Output(true); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
  connect(btnRestore, &QPushButton::clicked, this, [this] { RestoreDefaults(); });
  connect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

OptionsFrame::~OptionsFrame() = default;

void OptionsFrame::ShowModal() {
  // Reset first because the dialog object is reused: the early returns below must read as Cancel,
  // and an old restore function must not run in this showing.
  cancel_ = true;
  print_ = false;
  restoreOnCancel_ = nullptr;
  if (!m_obOptions) return;
  helpFile_ = HelpFileOf(Options());
  // A record that cannot be read is never shown: the facade finds Cancel.
  if (!Options().Load()) return;
  // The copy is taken before a control can change the record, and lists are filled before the
  // record selects entries in them.
  KeepRecord();
  PrepareControls();
  TransferScreenData(false);
  InitControlStates();
  // Not on a month or hour a stray key or wheel turn would change.
  controls::FocusFirstField(*this);
  exec();
}

void OptionsFrame::EnableOutput(bool enabled) {
  btnPreview->setEnabled(enabled);
  btnPrint->setEnabled(enabled);
}

void OptionsFrame::Output(bool toPrinter) {
  if (!ValidateSelection()) return;
  print_ = toPrinter;
  AcceptSelection();
}

void OptionsFrame::AcceptSelection() {
  // From here the record holds the screen's values, even if the warning is declined or the save
  // fails; the restore function is kept until the save succeeds, so Cancel can still undo them.
  TransferScreenData(true);
  if (!ConfirmSelection()) return;
  if (!Options().Save()) {
    // The choice is still on the screen: the user may try again or cancel.
    host_.Message("The report options could not be saved in " + Options().FileName().string() + ".",
                  windowTitle().toStdString(), OptionsHost::Icon::Critical, false);
    return;
  }
  cancel_ = false;
  restoreOnCancel_ = nullptr;
  accept();
}

void OptionsFrame::reject() {
  cancel_ = true;
  // Emptied before it is called, so one showing restores at most once.
  if (restoreOnCancel_) std::exchange(restoreOnCancel_, nullptr)();
  QDialog::reject();
}

void OptionsFrame::RestoreDefaults() {
  Options().Restore();
  TransferScreenData(false);
}

void OptionsFrame::ShowHelp() {
  if (helpFile_.empty()) {
    host_.Message("Unable to display Help Contents. There is no Help associated with this project.",
                  windowTitle().toStdString(), OptionsHost::Icon::Information, false);
    return;
  }
  // The help object is kept between clicks and replaced when a later showing names another file.
  if (!help_ || help_->HelpFile() != helpFile_) help_ = std::make_unique<help::Help>(helpFile_);
  if (!help_->ShowContext(helpContext_))
    host_.Message("Unable to open the help file " + helpFile_.string() + ".", "", OptionsHost::Icon::None, false);
}

}  // namespace QMV42RPO
