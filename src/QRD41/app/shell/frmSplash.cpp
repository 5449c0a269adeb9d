/*
 * One dialog serves as start-up splash and as About box, and startupMode_ decides which. All
 * widgets are built in both modes and only their visibility differs: the splash shows the progress
 * text, the About box the program information. The owner feeds it through the setters and, for the
 * splash, sets onStartupOK before OK can be pressed. OK closes the dialog in both modes and hands
 * control on only in start-up mode.
 */
#include "QRD41/app/shell/frmSplash.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "QRD41/app/shell/FormTranslation.h"
#include "QRD41/model/shell/basZelkor.h"
#include "os/desktop/Desktop.h"

namespace QRD41 {

namespace {

// Word wrap lets a long text run over several lines instead of forcing the dialog wider.
QLabel* Label(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  return label;
}

}  // namespace

frmSplash::frmSplash(bool startupMode, const std::string& companyName, QWidget* parent)
    : QDialog(parent), startupMode_(startupMode) {
  setObjectName("frmSplash");
  setWindowTitle("About Zelkor");
  lblProgress = Label("lblProgress", "Starting...", this);
  lblAlphaBuild = Label("lblAlphaBuild", "", this);
  lblDisclaimer = Label("lblDisclaimer", "", this);
  lblCopyright = Label("lblCopyright", "", this);
  lblWarning = Label("lblWarning", "", this);
  lblProgramVer = Label("lblProgramVer", "", this);
  lblCompanyName = Label("lblCompanyName", "", this);
  lblProgName = Label("lblProgName", "Zelkor", this);
  lblProgInfo = Label("lblProgInfo", "Information about your system, for Zelkor support:", this);
  fraProgInfo = new QGroupBox("Program Information", this);
  fraProgInfo->setObjectName("fraProgInfo");
  txtprogInfo = new QPlainTextEdit(fraProgInfo);
  txtprogInfo->setObjectName("txtprogInfo");
  txtprogInfo->setReadOnly(true);
  cmdCopyToCB = new QPushButton("&Copy to Clipboard", fraProgInfo);
  cmdCopyToCB->setObjectName("cmdCopyToCB");
  cmdOK = new QPushButton("OK", this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setDefault(true);

  // Scales the label's own font, so the heading follows the desktop's font size: 10 points become
  // 24.
  QFont nameFont = lblProgName->font();
  nameFont.setPointSizeF(nameFont.pointSizeF() * 2.4);
  nameFont.setBold(true);
  lblProgName->setFont(nameFont);

  auto* info = new QVBoxLayout(fraProgInfo);
  info->addWidget(lblProgInfo);
  info->addWidget(txtprogInfo);
  info->addWidget(cmdCopyToCB, 0, Qt::AlignRight);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lblProgress, 1);
  // In the About box the progress label is hidden and takes no room; this stretch then keeps OK at
  // the right edge.
  buttons->addStretch();
  buttons->addWidget(cmdOK);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblProgName);
  layout->addWidget(lblProgramVer);
  layout->addWidget(lblCompanyName);
  layout->addSpacing(8);
  layout->addWidget(lblDisclaimer);
  layout->addWidget(lblCopyright);
  layout->addWidget(lblWarning);
  layout->addWidget(lblAlphaBuild);
  // The information frame takes the spare height when the dialog is enlarged.
  layout->addWidget(fraProgInfo, 1);
  layout->addLayout(buttons);

  // Form_Load
  Trapped("frmSplash", "Form_Load", [&] {
    // Comes before the texts below, so that those set here are the ones that remain.
    if (gobjResource) LoadResStrings(*gobjResource, *this);
    // The opposite of the test for fraProgInfo below: exactly one of the two is meant for each
    // mode.
    lblProgress->setVisible(startupMode_);
    lblAlphaBuild->setVisible(false);
    lblDisclaimer->setText(QString::fromStdString(Text(2992)));
    lblCopyright->setText(QString::fromStdString(Text(2994)));
    lblWarning->setText(QString::fromStdString(Text(2995)));
    // The version follows its caption after a space: a caption "Version" and a version "5.1" give
    // "Version 5.1 ".
    lblProgramVer->setText(QString::fromStdString(Text(2996) + " " + gstrVersion + " "));
    lblCompanyName->setText(QString::fromStdString(companyName));
    fraProgInfo->setVisible(!startupMode_);
  });
  setMinimumWidth(480);
  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCopyToCB, &QPushButton::clicked, this, [this] { cmdCopyToCB_Click(); });
}

// Enabling OK is left to the owner, which calls this with false and later true around its start-up
// work.
void frmSplash::SetReady(bool ready) { cmdOK->setEnabled(ready); }

void frmSplash::SetProgress(const QString& text) { lblProgress->setText(text); }

void frmSplash::SetProgramInfo(const QString& text) { txtprogInfo->setPlainText(text); }

// The splash closes before the callback runs, so it is gone when the next window opens. An unset
// callback is skipped, since calling an empty std::function throws.
void frmSplash::cmdOK_Click() {
  Trapped("frmSplash", "cmdOK_Click", [&] {
    close();
    if (startupMode_ && onStartupOK) onStartupOK();
  });
}

void frmSplash::cmdCopyToCB_Click() {
  Trapped("frmSplash", "cmdCopyToCB_Click", [&] {
    // The selection only shows the user what was copied; the text itself is taken from the whole
    // box.
    txtprogInfo->selectAll();
    const std::string line(70, '-');
    // The text box keeps its lines with "\n"; the clipboard gets them as the program writes them.
    const std::string text = txtprogInfo->toPlainText().replace("\n", "\r\n").toStdString();
    // The text is framed by two rules of 70 dashes. Two lines A and B reach the clipboard as four:
    // dashes, A, B, dashes.
    os::SetClipboardText(line + "\r\n" + text + "\r\n" + line);
    // Gives the box the focus back from the button, so the selection is drawn as active.
    txtprogInfo->setFocus();
  });
}

}  // namespace QRD41
