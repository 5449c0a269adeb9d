#pragma once
// Where a unit field says why it refused what the user typed. The desktop
// program installs one that shows the text to the user; a test installs one
// that records it. With none installed the fields refuse silently (the
// form's own Validate handler may still warn).

#include <QString>

class QWidget;

namespace controls {

class UnitFieldMessages {
 public:
  virtual ~UnitFieldMessages() = default;
  virtual void Refused(QWidget& field, const QString& message) = 0;
};

// The receiver of every unit field's messages; nullptr for none.
void SetUnitFieldMessages(UnitFieldMessages* messages);
UnitFieldMessages* CurrentUnitFieldMessages();

// A number but for its commas: typed as a desktop with a decimal comma (or
// with thousands separators) writes it, where the fields take "." only.
bool NumberWithCommas(const QString& text);
// Why such a text is refused, after the field's invalid-input text.
QString DecimalCommaMessage(const QString& invalidInput);

}  // namespace controls
