#pragma once
// The builder's display and printer: the "Report Viewer" window, the
// printer dialog and PDF files. The desktop program installs it once at
// start-up (InstallViewer), after which every new builder uses it.

#include <QPointer>
#include <vector>

#include "Vrbex11/OutputDevice.h"
#include "Vrbex11/ReportViewer.h"

namespace Vrbex11 {

class ViewerDevice : public OutputDevice {
 public:
  // A viewer opens above `owner` (the program's main window), or above the
  // modal dialog that asked for it, so it is on top and takes input.
  explicit ViewerDevice(ReportViewer::Questions questions = {}, QWidget* owner = nullptr);

  void Preview(const ReportBatch& batch) override;
  bool Print(const ReportBatch& batch) override;
  void SavePdf(const ReportBatch& batch, const std::filesystem::path& file) override;
  std::string PicturePng(const std::filesystem::path& image, double widthPoints, double heightPoints) override;

  // The viewer windows still open, the newest last.
  std::vector<ReportViewer*> OpenViewers() const;

 private:
  ReportViewer::Questions questions_;
  QPointer<QWidget> owner_;
  std::vector<QPointer<ReportViewer>> viewers_;
};

// The questions the viewer asks the user: the printer dialog and the save
// file dialog (filter "Report Files (*.rtf)", "PDF Files (*.pdf)").
ReportViewer::Questions UserQuestions();

std::shared_ptr<ViewerDevice> InstallViewer();

}  // namespace Vrbex11
