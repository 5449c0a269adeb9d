#pragma once
// The status window of the conversion of a version-3.0 project: the running
// step, the old database and the folder it converts into, and the step's
// progress. The conversion runs while the window shows; it has no buttons.

#include <QDialog>
#include <filesystem>
#include <ostream>
#include <string>

#include "QRD41/model/conversion/ConversionContext.h"

class QLabel;
class QProgressBar;

namespace QRD41 {

class frmConvStatus : public QDialog, public conversion::ConversionProgress {
 public:
  explicit frmConvStatus(QWidget* parent = nullptr);

  // Converts `source` into the project files of `destination`, writing the
  // log; true when every step succeeded.
  bool Run(const std::filesystem::path& source, const std::filesystem::path& destination, const std::string& filePrefix,
           const std::filesystem::path& programFolder, std::ostream& log);

  void StartStep(const std::string& title) override;
  void SetProgress(int32_t percent) override;

 private:
  QLabel* lblTitle;
  QLabel* lblSourcePath;
  QLabel* lblTitle2;
  QLabel* lblDestPath;
  QProgressBar* pbarConv;
};

}  // namespace QRD41
