#pragma once
// The "Calculation Status" window a design calculation runs in: a label with
// the step, a bar and Cancel. Shown modally, it starts the run once it is on
// screen and closes itself when the run returns; while the run works, the
// window handles its own repaints and Cancel, and nothing else of the
// program runs (the window is modal and a second run is refused).

#include <QDialog>

#include "VTMDesignLoadObj11/run/CalcProgress.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace VTMDesignLoadObj11 {

class frmProgress : public QDialog, public CalcProgressWindow {
  Q_OBJECT
 public:
  explicit frmProgress(QWidget* parent = nullptr);

  // The window's own cancel flag (Cancel was pressed).
  bool Cancel() const { return cancel_; }

  void Show(CalcRun& run) override;
  void Close() override;
  void SetLabel(std::string_view caption) override;
  void SetValue(int value) override;
  void DoEvents() override;

  QLabel* lblProgress;
  QProgressBar* pbarProgress;
  QPushButton* cmdCancel;

 protected:
  // Esc (and any other close of the window) while the run works is Cancel:
  // the window stays until the run returns.
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void cmdCancel_Click();

  CalcRun* run_ = nullptr;
  bool cancel_ = false;
};

}  // namespace VTMDesignLoadObj11
