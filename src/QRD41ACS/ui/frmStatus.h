#pragma once
// The translation's status window: the step being carried out, the two
// folders and the progress. It has no buttons: a translation runs to its end.

#include <QDialog>

#include "QRD41ACS/Views.h"

class QLabel;
class QProgressBar;

namespace QRD41ACS {

class frmStatus : public QDialog, public StatusView {
 public:
  explicit frmStatus(QWidget* parent = nullptr);

  void Open(const std::string& caption) override;
  void Close() override;
  void SetTitle(const std::string& text) override;
  void SetSourcePath(const std::string& text) override;
  void SetTitle2(const std::string& text) override;
  void SetDestPath(const std::string& text) override;
  void SetProgressRange(int32_t minimum, int32_t maximum) override;
  void SetProgress(int32_t value) override;

 private:
  void Show(QLabel* label, const std::string& text);

  QLabel* lblTitle;
  QLabel* lblSourcePath;
  QLabel* lblTitle2;
  QLabel* lblDestPath;
  QProgressBar* pbProgBar;
};

}  // namespace QRD41ACS
