/*
 * Builds the status dialog with its labels and bar hidden, and reveals each one when it first gets
 * a value. Open shows the window without waiting for it, so the caller goes on with its work and
 * reports through the setters.
 */
#include "QRD41ACS/ui/frmStatus.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace QRD41ACS {
namespace {

QLabel* HiddenLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignHCenter);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->hide();
  return label;
}

}  // namespace

frmStatus::frmStatus(QWidget* parent) : QDialog(parent) {
  setObjectName("frmStatus");
  setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
  lblTitle = HiddenLabel(this, "lblTitle");
  lblSourcePath = HiddenLabel(this, "lblSourcePath");
  lblTitle2 = HiddenLabel(this, "lblTitle2");
  lblDestPath = HiddenLabel(this, "lblDestPath");
  pbProgBar = new QProgressBar(this);
  pbProgBar->setObjectName("pbProgBar");
  pbProgBar->hide();
  auto* layout = new QVBoxLayout(this);
  // The list needs one common pointer type, hence the casts. Its order is the order from top to
  // bottom.
  for (QWidget* w :
       {static_cast<QWidget*>(lblTitle), static_cast<QWidget*>(lblSourcePath), static_cast<QWidget*>(lblTitle2),
        static_cast<QWidget*>(lblDestPath), static_cast<QWidget*>(pbProgBar)}) {
    layout->addWidget(w);
  }
  setMinimumWidth(480);
}

void frmStatus::Open(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
  setCursor(Qt::WaitCursor);
  show();
}

// Only hides the window: labels and bar keep their last contents and show them again at the next
// Open until they are set anew.
void frmStatus::Close() { hide(); }

// The translation keeps the event loop waiting: each change is painted at once.
void frmStatus::Show(QLabel* label, const std::string& text) {
  label->setText(QString::fromStdString(text));
  label->show();
  // repaint draws at once, whereas the update that setText schedules would wait for the event
  // loop.
  label->repaint();
}

void frmStatus::SetTitle(const std::string& text) { Show(lblTitle, text); }
void frmStatus::SetSourcePath(const std::string& text) { Show(lblSourcePath, text); }
void frmStatus::SetTitle2(const std::string& text) { Show(lblTitle2, text); }
void frmStatus::SetDestPath(const std::string& text) { Show(lblDestPath, text); }

// Also reveals the bar, so a translation has to call this before SetProgress can be seen.
void frmStatus::SetProgressRange(int32_t minimum, int32_t maximum) {
  pbProgBar->setRange(minimum, maximum);
  pbProgBar->show();
}

void frmStatus::SetProgress(int32_t value) {
  pbProgBar->setValue(value);
  pbProgBar->repaint();
}

}  // namespace QRD41ACS
