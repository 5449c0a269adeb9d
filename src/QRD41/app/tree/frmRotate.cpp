/*
 * Lets the user set a turn on a compass dial and applies it to the zones the dialog was given. The
 * constructor builds the controls, loads their texts from the resource if there is one, and then
 * has Form_Activate write the zones' names and number. OK goes through RotateEm, which hands the
 * dial's steps to RotateZones and keeps the zones turned for Rotated(), then shows the report and
 * closes the dialog. Cancel closes it without calling RotateZones.
 */
#include "QRD41/app/tree/frmRotate.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "QRD41/app/shell/FormTranslation.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/shell/basZelkor.h"
#include "controls/Rotator.h"
#include "vb/Convert.h"

namespace QRD41 {

namespace {

constexpr const char* kForm = "frmRotate";
// The help topic of the dialog.
constexpr int32_t kHelpContext = 10400;

// Hands the control back with its own type, so it can be created, named and assigned in one
// expression.
template <class Control>
Control* Named(Control* control, const char* name) {
  control->setObjectName(name);
  return control;
}

QFrame* Line() {
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

frmRotate::frmRotate(tree::ProjectFiles project, std::vector<ZoneToTurn> zones, QWidget* parent)
    : QDialog(parent), project_(std::move(project)), malngZones(std::move(zones)) {
  setObjectName(kForm);
  setWindowTitle("Rotate Space(s)");
  lblInstructions = Named(new QLabel("Use the arrow keys or the mouse to move the compass needle."), "lblInstructions");
  lblInstructions->setWordWrap(true);
  Rotator1 = Named(new controls::Rotator, "Rotator1");
  Label1 = Named(new QLabel, "Label1");
  Label1->setWordWrap(true);
  cmdOK = Named(new QPushButton("OK"), "cmdOK");
  cmdOK->setToolTip("Click OK to accept the changes");
  cmdOK->setDefault(true);
  cmdCancel = Named(new QPushButton("Cancel"), "cmdCancel");
  cmdCancel->setToolTip("Click for Cancel");
  cmdHelp = Named(new QPushButton("&Help"), "cmdHelp");
  cmdHelp->setToolTip("Click for Help");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {cmdOK, cmdCancel, cmdHelp}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblInstructions);
  layout->addWidget(Line());
  layout->addWidget(Rotator1, 1, Qt::AlignHCenter);
  layout->addWidget(Label1);
  layout->addWidget(Line());
  layout->addLayout(buttons);
  // Qt links the tab order only between widgets of one window, so this follows the layouts, which
  // give the controls their parent.
  setTabOrder(Rotator1, cmdOK);
  setTabOrder(cmdOK, cmdCancel);
  setTabOrder(cmdCancel, cmdHelp);
  setMinimumWidth(360);

  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdHelp, &QPushButton::clicked, this, [] { ShowHelpContext(kHelpContext); });
  Trapped(kForm, "Form_Load", [&] {
    if (gobjResource) LoadResStrings(*gobjResource, *this);
  });
  // Runs after the resource texts are loaded, so the title and Label1 end up with the zones' names
  // and number.
  Form_Activate();
  Rotator1->setFocus();
}

void frmRotate::Form_Activate() {
  Trapped(kForm, "Form_Activate", [&] {
    std::string title = Text(2982);
    if (!malngZones.empty()) {
      title += " \"";
      for (size_t i = 0; i < malngZones.size(); ++i)
        title += (i > 0 ? "\", \"" : "") + vb::Trim(malngZones[i].name);
      title += "\"";
    }
    setWindowTitle(QString::fromStdString(title));
    Label1->setText(QString::fromStdString(Text(2983) + std::to_string(malngZones.size()) + Text(2984)));
  });
}

std::string frmRotate::RotateEm() {
  return Trapped(kForm, "RotateEm", std::string(), [&] {
    const int32_t steps = Rotator1->Value();
    // A dial left at zero answers its own message; RotateZones is not called and rotated_ stays as
    // it was.
    if (steps == 0) return Text(2985);
    const RotationReport report = RotateZones(project_, malngZones, steps);
    rotated_ = report.rotated;
    std::string text;
    // Zones that could not be saved come first, a line each, followed by one line for the walls
    // and one for the roofs.
    for (const std::string& name : report.notSaved) text += Text(2986) + name + "\r\n";
    return text + Text(2987) + std::to_string(report.walls) + Text(2988) + "\r\n" + Text(2989) +
           std::to_string(report.roofs) + Text(2990);
  });
}

void frmRotate::cmdOK_Click() {
  Trapped(kForm, "cmdOK_Click", [&] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string report = RotateEm();
    // The wait cursor is an application-wide override, so it is taken off before the message box
    // waits for the user.
    QApplication::restoreOverrideCursor();
    MsgBox(report);
    // The dialog is accepted after a zero turn too, so whether zones were turned shows in
    // Rotated(), not in the dialog's result.
    accept();
  });
}

}  // namespace QRD41
