#pragma once
// What the builder needs of a display and a printer. The builder itself
// merges and writes rich text; pages, the viewer, printing and PDF files come
// from a device that the desktop program installs (Vrbex11UI).

#include <filesystem>
#include <memory>

#include "Vrbex11/ReportContent.h"

namespace Vrbex11 {

class OutputDevice {
 public:
  virtual ~OutputDevice() = default;
  // Shows the reports in the window titled "Report Viewer" and returns.
  virtual void Preview(const ReportBatch& batch) = 0;
  // Asks for a printer and prints; false when the user cancelled.
  virtual bool Print(const ReportBatch& batch) = 0;
  virtual void SavePdf(const ReportBatch& batch, const std::filesystem::path& file) = 0;
  // A picture of the report as PNG bytes at the given size in points, for
  // the rich-text file; empty when the file cannot be drawn.
  virtual std::string PicturePng(const std::filesystem::path& image, double widthPoints, double heightPoints) = 0;
};

// The device every new builder starts with (none until the program installs
// one). A builder without a device still saves rich text.
void SetDefaultOutputDevice(std::shared_ptr<OutputDevice> device);
std::shared_ptr<OutputDevice> DefaultOutputDevice();

}  // namespace Vrbex11
