#pragma once
// Where the spreadsheet control tells the user something: an information
// message or a critical one, each with an OK button only. The host installs
// one that shows them (a test one that records them); without one the
// control stays silent. An empty text is never shown.

#include <QString>

namespace VTMSpread10 {

class SpreadMessages {
 public:
  virtual ~SpreadMessages() = default;
  virtual void Info(const QString& text) = 0;
  virtual void Critical(const QString& text) = 0;
  // A message without an icon; an information message unless the host
  // shows it otherwise.
  virtual void Plain(const QString& text) { Info(text); }
};

}  // namespace VTMSpread10
