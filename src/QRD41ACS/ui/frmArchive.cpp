/*
 * Lays out a name label above two progress bars and passes extraction progress to them: the upper
 * bar for all files, the lower one for the current file.
 */
#include "QRD41ACS/ui/frmArchive.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace QRD41ACS {

frmArchive::frmArchive(QWidget* parent) : QWidget(parent) {
  setObjectName("frmArchive");
  // An explicit hide keeps this child widget hidden when its parent is shown.
  hide();
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar2 = new QProgressBar(this);
  ProgressBar2->setObjectName("ProgressBar2");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(ProgressBar1);
  layout->addWidget(ProgressBar2);
}

void frmArchive::OverallProgress(int32_t percent) { ProgressBar1->setValue(percent); }

void frmArchive::FileProgress(const std::string& name, int32_t percent) {
  ProgressBar2->setValue(percent);
  Label1->setText(QString::fromStdString(name));
}

}  // namespace QRD41ACS
