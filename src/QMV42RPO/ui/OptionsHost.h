#pragma once
// What the report option dialogs ask of the program that shows them: its
// message boxes, so that tests can answer them.

#include <string>

namespace QMV42RPO {

class OptionsHost {
 public:
  enum class Icon { None, Critical, Information };
  virtual ~OptionsHost() = default;
  // A modal message with OK, or with OK and Cancel when `withCancel`; True
  // when the user answers OK. An empty title leaves the program's own.
  virtual bool Message(const std::string& text, const std::string& title, Icon icon, bool withCancel) = 0;
};

}  // namespace QMV42RPO
