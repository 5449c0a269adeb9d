#pragma once
// The "System Design Reports" dialog: the engineer chooses the design
// reports of the air systems chosen in the project tree and the time of each
// (a month and an hour, or the peak hour; a range of months for the hourly
// reports), and starts the calculation and report run with Preview, Print or
// Print To File. The choices are kept per project in its report options
// file. The dialog stays open during and after a run, which shows its
// message and progress frames on it.

// The libraries name variables "slots", which Qt's headers define as a
// keyword: their headers come first.
#include "QRD41/model/reports/SystemCalcReport.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace KVL21 {
class ProjectDataServer;
}
namespace QMV42RPO {
class CReportOptions;
}

namespace QRD41 {

class MDIZelkor;

class frmSystemReport : public QDialog, private SystemReportView {
  Q_OBJECT
 public:
  frmSystemReport(MDIZelkor& main, KVL21::ProjectDataServer& pds);
  ~frmSystemReport() override;

  // Asks for the file of Print To File: its full name, or "" when cancelled.
  std::function<std::string()> ChooseOutputFile;

  QGroupBox* Frame1;
  QLabel* lblReports;
  QLabel* lblTimeSpecification;
  QCheckBox* chkTSS;
  QCheckBox* chkTSSL;
  QCheckBox* chkTSSLPeak;
  QComboBox* cboTSSLMonth;
  QLineEdit* txtTSSL;
  QSpinBox* udTSSL;
  QCheckBox* chkTSZL;
  QCheckBox* chkTSZLPeak;
  QComboBox* cboTSZLMonth;
  QLineEdit* txtTSZL;
  QSpinBox* udTSZL;
  QCheckBox* chkTSSP;
  QCheckBox* chkTSSPPeak;
  QComboBox* cboTSSPMonth;
  QLineEdit* txtTSSP;
  QSpinBox* udTSSP;
  QCheckBox* chkAdvReports;
  QGroupBox* fraAdvReports;
  QCheckBox* chkVSSummary;
  QCheckBox* chkHASLoads;
  QComboBox* cboHASLStartMonth;
  QLabel* lbltruHASL;
  QComboBox* cboHASLEndMonth;
  QCheckBox* chkHZLoads;
  QComboBox* cboHZLStartMonth;
  QLabel* lblHZL;
  QComboBox* cboHZLEndMonth;
  QCheckBox* chkSPTable;
  QCheckBox* chkSPTPeak;
  QComboBox* cboSPTMonth;
  QLineEdit* txtSysPsycho;
  QSpinBox* udSysPsycho;
  QPushButton* cmdOptions;
  QPushButton* cmdPreview;
  QPushButton* cmdPrint;
  QPushButton* cmdPrintToFile;
  QPushButton* cmdCancel;
  QPushButton* cmdHelp;
  QFrame* fraShowMsg;
  QLabel* lblShowMsg;
  QFrame* fraReport;
  QLabel* lblReport;
  QProgressBar* pbrReport;

  // What the last run did.
  const SystemReportRunResult& LastRun() const { return lastRun_; }
  // The reports and times the dialog shows chosen, as a run takes them.
  SystemReportChoices Choices() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // One report's time controls.
  struct TimeControls {
    QCheckBox* report;
    QCheckBox* peak;
    QComboBox* month;
    QLineEdit* hour;
    QSpinBox* upDown;
  };

  void Form_Load();
  void LoadScreenData();
  void SaveScreenData();
  void DisableEnableButtons();
  void ShowTime(const TimeControls& time);
  void Mirror(const TimeControls& from, const TimeControls& to);
  void RunReports(const std::string& action, const std::string& outputFile = {},
                  const std::string& outputFolder = {});
  void cmdPrintToFile_Click();
  void cmdOptions_Click();

  void ShowMessageFrame(bool shown) override;
  void ShowProgressFrame(bool shown) override;
  void SetProgressCaption(const std::string& caption) override;
  void SetProgressValue(int value) override;

  MDIZelkor& main_;
  KVL21::ProjectDataServer& pds_;
  std::unique_ptr<QMV42RPO::CReportOptions> options_;
  TimeControls loadSummary_, zoneLoad_, graph_, table_;
  bool mirroring_ = false;
  bool running_ = false;
  SystemReportRunResult lastRun_;
};

}  // namespace QRD41
