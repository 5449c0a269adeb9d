#pragma once
// What the tag export asks of the program that runs it: its message boxes,
// its help window and how a modal dialog runs, so that tests can answer them.

#include <cstdint>
#include <string>

class QDialog;

namespace QRD41TAG2 {

class TagExportHost {
 public:
  enum class Icon { Critical, Information };
  virtual ~TagExportHost() = default;
  // A modal message with OK; an empty title leaves the program's own.
  virtual void Message(const std::string& text, const std::string& title, Icon icon) = 0;
  // Topic `context` of the help file.
  virtual void ShowHelp(const std::string& helpFile, int32_t context) = 0;
  // Shows the dialog modal and returns when it is hidden.
  virtual void RunModal(QDialog& dialog) = 0;
};

}  // namespace QRD41TAG2
