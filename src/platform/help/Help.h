#pragma once
// The program's help: topics found by a form's help context number in the
// help set of the program folder, shown in one help window.
//
// The help set is a toolkit help collection (QRD41.qhc with its QRD41.qch);
// a topic's context number is the "id" of its keyword in the help project.
// When the help file is missing, showing help does nothing.

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <cstdint>
#include <filesystem>
#include <memory>

class QHelpEngineCore;
class QWidget;

namespace help {

class Help {
 public:
  explicit Help(std::filesystem::path helpFile);
  ~Help();
  Help(const Help&) = delete;
  Help& operator=(const Help&) = delete;

  const std::filesystem::path& HelpFile() const { return helpFile_; }
  bool Exists() const;

  // The contents page (the first topic of the table of contents).
  [[nodiscard]] bool ShowContents();
  // The topic of a form's help context; the contents page when the help set
  // has no topic for it. False when the help file is missing.
  [[nodiscard]] bool ShowContext(int32_t context);

  // The page of a context number; empty when there is none.
  QUrl TopicOf(int32_t context);
  // The help window, once shown.
  QTextBrowser* Window() const { return window_; }

 private:
  [[nodiscard]] bool Open();
  [[nodiscard]] bool Show(const QUrl& topic);

  std::filesystem::path helpFile_;
  std::unique_ptr<QHelpEngineCore> engine_;
  QPointer<QTextBrowser> window_;
};

}  // namespace help
