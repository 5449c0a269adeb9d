#pragma once
// A control that shows a value its limits refuse is marked, as the grid
// marks a refused cell: its background in the refusal red, and why the
// value is refused added to its tool tip. A form opens a record holding
// such a value as it is stored, so that the engineer sees what to correct.

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace controls {

// Marks `control` with `why` (the limit passed, in the unit system shown);
// an empty `why` takes the mark off and gives the control back its own
// colours and tool tip.
void MarkRefused(QWidget& control, const QString& why);
// Whether the control is marked.
bool MarkedRefused(const QWidget& control);
// The background of a refused value: the grid's refusal red.
QColor RefusedBackColour();
// A form's notice of the stored values its limits refuse, hidden until the
// form has one to list: every form shows it alike, wrapped, in the refusal
// red the marked fields show, so that the engineer reads it as theirs.
QLabel* NewRefusedNotice(QWidget* parent = nullptr);

}  // namespace controls
