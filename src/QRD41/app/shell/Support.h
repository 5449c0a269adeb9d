#pragma once
// Help menu services: the program information shown in the About box and
// sent with a support request, the support request itself (a new message
// in the desktop's mail program) and the maker's web pages.

#include <QDialog>
#include <string>

#include "KVL21/ProjectDataServer.h"

class QLabel;
class QPushButton;
class QPlainTextEdit;

namespace QRD41 {

// Where support requests go and the maker's pages the Help menu opens.
inline constexpr const char* kSupportAddress = "support@zelkor.example";
inline constexpr const char* kSupportPage = "https://zelkor.example/support";
inline constexpr const char* kUpdatesPage = "https://zelkor.example/download";
inline constexpr const char* kNewsletterPage = "https://zelkor.example/news";
inline constexpr const char* kTrainingPage = "https://zelkor.example/training";
inline constexpr const char* kSoftwarePage = "https://zelkor.example";
inline constexpr const char* kCommercialPage = "https://zelkor.example/about";

// Program name and version, the company the data server knows, the system.
std::string ProgramInfo(const KVL21::ProjectDataServer& pds);
// The support request: subject and body with the program information.
std::string SupportSubject(const KVL21::ProjectDataServer& pds);
std::string SupportBody(const KVL21::ProjectDataServer& pds);

// The support dialog: how to reach support, and a link that opens the
// request in the desktop's mail program.
class frmContactSupport : public QDialog {
  Q_OBJECT
 public:
  frmContactSupport(const KVL21::ProjectDataServer& pds, QWidget* parent = nullptr);

  QLabel* lblEmailText;
  QLabel* lblEmailLink;
  QLabel* lblPhoneText;
  QPlainTextEdit* txtInfo;
  QPushButton* cmdOK;

 private:
  void lblEmailLink_Click();

  const KVL21::ProjectDataServer& pds_;
};

}  // namespace QRD41
