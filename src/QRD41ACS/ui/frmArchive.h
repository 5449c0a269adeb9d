#pragma once
// The archive window: never shown, it keeps the progress of the running
// extraction (all files, the file being extracted and its name).

#include <QWidget>

#include "QRD41ACS/Views.h"

class QLabel;
class QProgressBar;

namespace QRD41ACS {

class frmArchive : public QWidget, public ArchiveView {
 public:
  explicit frmArchive(QWidget* parent = nullptr);

  void OverallProgress(int32_t percent) override;
  void FileProgress(const std::string& name, int32_t percent) override;

 private:
  QProgressBar* ProgressBar1;
  QProgressBar* ProgressBar2;
  QLabel* Label1;
};

}  // namespace QRD41ACS
