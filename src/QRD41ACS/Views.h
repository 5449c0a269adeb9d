#pragma once
// What the upgrade and archive service shows, behind interfaces its forms
// (QRD41ACSUI) implement and tests answer in code: its messages, the
// archive window's progress and the translation's status window.

#include <cstdint>
#include <string>

namespace QRD41ACS {

enum class NoticeIcon { None, Critical, Exclamation };

struct Notice {
  std::string text;
  std::string title;
  NoticeIcon icon = NoticeIcon::None;
  int32_t helpContext = 0;  // a Help button showing this topic when not 0
};

class Notices {
 public:
  virtual ~Notices() = default;
  virtual void Show(const Notice& notice) = 0;
};

// The archive window: the progress of an extraction.
class ArchiveView {
 public:
  virtual ~ArchiveView() = default;
  // Percent of all files, and of the file being extracted, with its name.
  virtual void OverallProgress(int32_t percent) = 0;
  virtual void FileProgress(const std::string& name, int32_t percent) = 0;
};

// The translation's status window (frmStatus): shown while a translation
// runs, its labels repainted after each change.
class StatusView {
 public:
  virtual ~StatusView() = default;
  virtual void Open(const std::string& caption) = 0;
  virtual void Close() = 0;
  virtual void SetTitle(const std::string& text) = 0;       // lblTitle
  virtual void SetSourcePath(const std::string& text) = 0;  // lblSourcePath
  virtual void SetTitle2(const std::string& text) = 0;      // lblTitle2
  virtual void SetDestPath(const std::string& text) = 0;    // lblDestPath
  virtual void SetProgressRange(int32_t minimum, int32_t maximum) = 0;
  virtual void SetProgress(int32_t value) = 0;
};

// The views the service shows its work in.
struct UpgradeViews {
  ArchiveView& archive;
  StatusView& status;
  Notices& notices;
};

}  // namespace QRD41ACS
