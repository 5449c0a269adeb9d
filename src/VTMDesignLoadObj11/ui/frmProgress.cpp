#include "VTMDesignLoadObj11/ui/frmProgress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

namespace VTMDesignLoadObj11 {

frmProgress::frmProgress(QWidget* parent) : QDialog(parent) {
  setObjectName("frmProgress");
  setWindowTitle("Calculation Status");
  setModal(true);
  // The run ends the window; closing it from its frame would leave the run going.
  setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
  lblProgress = new QLabel("Progress:", this);
  lblProgress->setObjectName("lblProgress");
  pbarProgress = new QProgressBar(this);
  pbarProgress->setObjectName("pbarProgress");
  pbarProgress->setRange(0, 100);
  cmdCancel = new QPushButton("Cancel", this);
  cmdCancel->setObjectName("cmdCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblProgress);
  layout->addWidget(pbarProgress);
  layout->addLayout(buttons);
  setMinimumWidth(360);
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmProgress::Show(CalcRun& run) {
  if (run_) return;  // a run is going on: no second one inside it
  run_ = &run;
  cancel_ = false;
  lblProgress->setText("Progress:");
  pbarProgress->setValue(0);
  cmdCancel->setEnabled(true);
  // Once the window is on screen, the run starts; when it returns the
  // window closes, which ends exec().
  // An error of the run must not cross the event loop: it is kept and
  // raised again once the window has closed.
  std::exception_ptr failure;
  QTimer::singleShot(0, this, [this, &failure] {
    try {
      run_->RunCalcs();
    } catch (...) {
      failure = std::current_exception();
    }
    Close();
  });
  exec();
  run_ = nullptr;
  if (failure) std::rethrow_exception(failure);
}

void frmProgress::Close() {
  if (isVisible()) done(QDialog::Accepted);
}

void frmProgress::SetLabel(std::string_view caption) {
  lblProgress->setText(QString::fromUtf8(caption.data(), static_cast<int>(caption.size())));
}

void frmProgress::SetValue(int value) { pbarProgress->setValue(value); }

void frmProgress::DoEvents() { QApplication::processEvents(); }

void frmProgress::reject() {
  if (run_) return cmdCancel_Click();
  QDialog::reject();
}

void frmProgress::closeEvent(QCloseEvent* event) {
  if (!run_) return QDialog::closeEvent(event);
  event->ignore();
  cmdCancel_Click();
}

void frmProgress::cmdCancel_Click() {
  cancel_ = true;
  cmdCancel->setEnabled(false);
  if (run_) run_->SetCancel(true);
}

}  // namespace VTMDesignLoadObj11
