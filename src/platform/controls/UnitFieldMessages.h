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

// Why a text that is no number is refused: "Invalid input", naming the
// decimal point when it is a number but for its commas.
QString NotANumberMessage(const QString& text);
// Why a fraction typed where whole numbers are counted is refused: "Whole
// hours only. Minimum: 0  Maximum: 23" (limits as LimitsText gives them).
QString WholeNumberMessage(const QString& what, const QString& limits);
// The limits of a whole number as the unit fields say them.
QString WholeNumberLimits(int min, int max);

}  // namespace controls
