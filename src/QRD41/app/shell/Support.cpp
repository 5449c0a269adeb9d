/*
 * Builds the text of a support request and shows it in a dialog whose link opens a ready-made
 * mail. ProgramInfo feeds both the read-only box and SupportBody, so the user sees the same system
 * details that the mail carries.
 */
#include "QRD41/app/shell/Support.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include "QRD41/app/shell/FormTranslation.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/shell/basZelkor.h"
#include "os/desktop/Desktop.h"

namespace QRD41 {

namespace {

constexpr const char* kLineBreak = "\r\n";

}  // namespace

// The last two parts of the version are fixed: major 4 and minor 2 would read 4.2.0.0. An empty
// system name is replaced by a sentence, so the OS line is never blank.
std::string ProgramInfo(const KVL21::ProjectDataServer& pds) {
  const std::string os = QSysInfo::prettyProductName().toStdString();
  return pds.ApplicationName() + " " + std::to_string(kMajorVersion) + "." + std::to_string(kMinorVersion) + ".0.0" +
         kLineBreak + kLineBreak + "Company: " + pds.UserName() + kLineBreak + kLineBreak + "OS: " +
         (os.empty() ? "Unable to identify your operating system." : os);
}

std::string SupportSubject(const KVL21::ProjectDataServer& pds) { return pds.FilePrefix() + " Customer Support Request"; }

std::string SupportBody(const KVL21::ProjectDataServer& pds) {
  // 30 dashes, a 22-character title and 30 dashes make a rule of 82 characters, placed above and
  // below the details.
  const std::string header = std::string(30, '-') + "< SYSTEM INFORMATION >" + std::string(30, '-');
  return std::string("<PLEASE ENTER A DETAILED MESSAGE HERE>") + kLineBreak + kLineBreak + kLineBreak + header +
         kLineBreak + ProgramInfo(pds) + kLineBreak + header;
}

frmContactSupport::frmContactSupport(const KVL21::ProjectDataServer& pds, QWidget* parent)
    : QDialog(parent), pds_(pds) {
  setObjectName("frmContactSupport");
  setWindowTitle("Contact Software Support");
  lblEmailText = new QLabel("Send your question to Zelkor support by e-mail:", this);
  lblEmailText->setObjectName("lblEmailText");
  // The href is only a marker: QLabel does not open links itself by default but emits
  // linkActivated, and the handler builds the real mail address.
  lblEmailLink = new QLabel(QString("<a href=\"mailto\">%1</a>").arg(kSupportAddress), this);
  lblEmailLink->setObjectName("lblEmailLink");
  lblPhoneText = new QLabel("Your message opens in your mail program with the information below.", this);
  lblPhoneText->setObjectName("lblPhoneText");
  lblPhoneText->setWordWrap(true);
  txtInfo = new QPlainTextEdit(QString::fromStdString(ProgramInfo(pds)), this);
  txtInfo->setObjectName("txtInfo");
  txtInfo->setReadOnly(true);
  cmdOK = new QPushButton("OK", this);
  cmdOK->setObjectName("cmdOK");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblEmailText);
  layout->addWidget(lblEmailLink);
  layout->addWidget(lblPhoneText);
  layout->addWidget(txtInfo);
  layout->addLayout(buttons);
  setMinimumWidth(420);
  // Comes after the widgets are made so that they can be reached; without a resource the English
  // texts above stay.
  if (gobjResource) LoadResStrings(*gobjResource, *this);
  connect(lblEmailLink, &QLabel::linkActivated, this, [this] { lblEmailLink_Click(); });
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

// The dialog is closed first, so a message about a failed opening does not appear over it. accept
// only hides it, so its members can still be read afterwards.
void frmContactSupport::lblEmailLink_Click() {
  Trapped("frmContactSupport", "lblEmailLink_Click", [&] {
    accept();
    const std::string mail = os::MailtoAddress(kSupportAddress, SupportSubject(pds_), SupportBody(pds_));
    SayIfNotOpened(os::OpenAddress(mail), kSupportAddress);
  });
}

}  // namespace QRD41
