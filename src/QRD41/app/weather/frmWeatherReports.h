#pragma once
// The weather reports dialog: which of the three design weather reports to
// make (design parameters and solar gains, temperature profiles, the profile
// graph of one month), then preview, print or save them. The choices are the
// project's, kept in its report options file; the reports are made by
// RunWeatherReports.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace QMV42RPO {
class CReportOptions;
}

namespace QRD41 {

class frmWeatherReports : public QDialog {
 public:
  // `workFolder`: the project's working folder; `selectedNodeText`: the text
  // of the selected tree node, the start of the reports' tag names.
  frmWeatherReports(std::filesystem::path workFolder, std::string selectedNodeText, QWidget* parent = nullptr);
  ~frmWeatherReports() override;

  static constexpr int32_t kHelpContext = 10320;

  void SaveScreenData();
  void LoadScreenData();
  // The run buttons are enabled while at least one report is ticked.
  void DisableEnableButtons();

  // Asks for the file of the print-to-file road; an empty answer cancels.
  // The common save dialog unless a test sets another.
  std::function<QString(QWidget&)> ChooseReportFile;

  QGroupBox* Frame1;
  QCheckBox* chkDParameters;
  QCheckBox* chkDTProfiles;
  QCheckBox* chkDTPGraph;
  QLabel* lblMonth;
  QComboBox* cboMonth;
  QPushButton* cmdOptions;
  QPushButton* cmdPreview;
  QPushButton* cmdPrint;
  QPushButton* cmdPrintToFile;
  QPushButton* cmdCancel;
  QPushButton* cmdHelp;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Run(int16_t action, const std::string& outputFile = {}, const std::string& outputPath = {});
  void PrintToFile();
  void ShowOptions();

  std::filesystem::path workFolder_;
  std::string selectedNodeText_;
  std::unique_ptr<QMV42RPO::CReportOptions> options_;
};

}  // namespace QRD41
