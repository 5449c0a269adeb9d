#pragma once
// The splash shown while the program starts (OK opens the main window once
// start-up is complete) and, in About mode, the About box with the program
// information.

#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace QRD41 {

class frmSplash : public QDialog {
  Q_OBJECT
 public:
  // startupMode: the splash of the start-up; otherwise the About box.
  // companyName: the user the data server knows.
  frmSplash(bool startupMode, const std::string& companyName, QWidget* parent = nullptr);

  bool StartupMode() const { return startupMode_; }
  // In start-up mode OK stays disabled until start-up has finished.
  void SetReady(bool ready);
  void SetProgress(const QString& text);
  // What OK does in start-up mode: open the main window.
  std::function<void()> onStartupOK;
  // About mode: the program information shown and copied to the clipboard.
  void SetProgramInfo(const QString& text);

  QPushButton* cmdOK;
  QPushButton* cmdCopyToCB;
  QLabel* lblProgress;
  QLabel* lblAlphaBuild;
  QLabel* lblDisclaimer;
  QLabel* lblCopyright;
  QLabel* lblWarning;
  QLabel* lblProgramVer;
  QLabel* lblCompanyName;
  QLabel* lblProgName;
  QLabel* lblProgInfo;
  QGroupBox* fraProgInfo;
  QPlainTextEdit* txtprogInfo;

 private:
  void cmdOK_Click();
  void cmdCopyToCB_Click();

  bool startupMode_;
};

}  // namespace QRD41
