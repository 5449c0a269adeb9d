/*
 * Serves a report builder's output requests with Qt windows, printers and PDF files. Preview opens
 * a new viewer each time, while Print and SavePdf lay the batch out and write it without a window.
 * The same questions serve direct printing and are handed to each viewer.
 */
#include "Vrbex11/ViewerDevice.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace Vrbex11 {

ViewerDevice::ViewerDevice(ReportViewer::Questions questions, QWidget* owner)
    : questions_(std::move(questions)), owner_(owner) {}

void ViewerDevice::Preview(const ReportBatch& batch) {
  // A modal dialog blocks every window but its own: the viewer is one of them.
  QWidget* modal = QApplication::activeModalWidget();
  auto* viewer = new ReportViewer(batch, questions_, modal ? modal : owner_.data());
  // Viewers delete themselves on closing; the QPointer then turns null, and OpenViewers skips it.
  viewers_.emplace_back(viewer);
  // Maximized, so that a landscape page shows its whole width at 100 %.
  viewer->showMaximized();
  viewer->raise();
  viewer->activateWindow();
}

// False means that no question is set or the user cancelled; a printer that cannot be opened
// raises an error instead.
bool ViewerDevice::Print(const ReportBatch& batch) {
  if (!questions_.ChoosePrinter) return false;
  QPrinter printer(QPrinter::HighResolution);
  if (!questions_.ChoosePrinter(printer, nullptr)) return false;
  PrintPages(LayOut(batch), printer);
  return true;
}

void ViewerDevice::SavePdf(const ReportBatch& batch, const std::filesystem::path& file) {
  WritePdf(LayOut(batch), file, batch.Reports.empty() ? QString() : QString::fromStdString(batch.Reports.front().Title));
}

std::string ViewerDevice::PicturePng(const std::filesystem::path& image, double widthPoints, double heightPoints) {
  return PicturePngBytes(image, widthPoints, heightPoints);
}

std::vector<ReportViewer*> ViewerDevice::OpenViewers() const {
  std::vector<ReportViewer*> open;
  for (const auto& v : viewers_)
    if (v) open.push_back(v);
  return open;
}

ReportViewer::Questions UserQuestions() {
  ReportViewer::Questions q;
  q.ChoosePrinter = [](QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
  };
  q.ChooseSaveFile = [](QWidget* parent) {
    return QFileDialog::getSaveFileName(parent, QObject::tr("Save Report"), QString(),
                                        QObject::tr("Report Files (*.rtf);;PDF Files (*.pdf);;All Files (*)"));
  };
  return q;
}

// The device gets no owner, so its viewers have a parent only when a modal dialog is open.
std::shared_ptr<ViewerDevice> InstallViewer() {
  auto device = std::make_shared<ViewerDevice>(UserQuestions());
  SetDefaultOutputDevice(device);
  return device;
}

}  // namespace Vrbex11
