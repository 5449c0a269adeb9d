/*
 * Runs the old-data conversion synchronously behind a status window. Run hands the dialog itself
 * to cDataConversion as its progress receiver, so StartStep and SetProgress are called back while
 * Run is still waiting for the result. The window is shown before the work and hidden after it,
 * whether or not it succeeded.
 */
#include "QRD41/app/conversion/frmConvStatus.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "QRD41/app/shell/FormTranslation.h"
#include "QRD41/model/conversion/DataConversion.h"
#include "QRD41/model/shell/basZelkor.h"

namespace QRD41 {
namespace {

QLabel* Label(const char* name, const char* text) {
  // Created without a parent; adding it to the dialog's layout gives it one.
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignHCenter);
  return label;
}

}  // namespace

frmConvStatus::frmConvStatus(QWidget* parent) : QDialog(parent) {
  setObjectName("frmConvStatus");
  setWindowTitle("Convert Zelkor v3.0 Data");
  // With no close button in the title bar, the user is not offered a way to dismiss the window in
  // mid-conversion.
  setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
  lblTitle = Label("lblTitle", "Translating Weather Data From");
  lblSourcePath = Label("lblSourcePath", "");
  lblTitle2 = Label("lblTitle2", "to");
  lblDestPath = Label("lblDestPath", "");
  pbarConv = new QProgressBar;
  pbarConv->setObjectName("pbarConv");
  pbarConv->setRange(0, 100);
  auto* layout = new QVBoxLayout(this);
  for (QWidget* w : std::initializer_list<QWidget*>{lblTitle, lblSourcePath, lblTitle2, lblDestPath, pbarConv}) {
    layout->addWidget(w);
  }
  setMinimumWidth(480);
  // Called after the controls are named and placed in the dialog, which is all that is passed for
  // reaching them. Without a resource the captions above stay.
  if (gobjResource) LoadResStrings(*gobjResource, *this);
}

bool frmConvStatus::Run(const std::filesystem::path& source, const std::filesystem::path& destination,
                        const std::string& filePrefix, const std::filesystem::path& programFolder, std::ostream& log) {
  lblSourcePath->setText(QString::fromStdString(source.string()));
  lblDestPath->setText(QString::fromStdString(destination.string()));
  show();
  // Lets the window appear and paint before the conversion blocks the event loop.
  QApplication::processEvents();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  conversion::cDataConversion conversion(*this, log);
  const bool succeeded = conversion.StartConversion(source, destination, filePrefix, programFolder);
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  hide();
  return succeeded;
}

// The conversion keeps the event loop waiting: each change is painted at once.
void frmConvStatus::StartStep(const std::string& title) {
  lblTitle->setText(QString::fromStdString(title));
  lblTitle->repaint();
}

// The bar runs from 0 to 100; QProgressBar ignores a value outside its range and stays where it
// was.
void frmConvStatus::SetProgress(int32_t percent) {
  pbarConv->setValue(percent);
  pbarConv->repaint();
}

}  // namespace QRD41
