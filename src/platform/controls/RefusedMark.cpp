/*
 * Paints a control red and extends its tool tip, keeping its former look in dynamic properties on
 * the control itself. The saved palette doubles as the marked flag: it is present exactly while
 * the control is marked, so no separate list of marked controls is needed.
 */
#include "controls/RefusedMark.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace controls {
namespace {

// The grid's colour of a refused cell.
const QColor kRefusedBack(255, 0, 0);
// What the control was before it was marked, kept on it.
constexpr const char* kOwnPalette = "refusedMarkPalette";
constexpr const char* kOwnToolTip = "refusedMarkToolTip";
constexpr const char* kOwnFill = "refusedMarkFill";

}  // namespace

void MarkRefused(QWidget& control, const QString& why) {
  const bool marked = MarkedRefused(control);
  if (why.isEmpty()) {
    if (!marked) return;
    control.setPalette(control.property(kOwnPalette).value<QPalette>());
    control.setToolTip(control.property(kOwnToolTip).toString());
    control.setAutoFillBackground(control.property(kOwnFill).toBool());
    // An invalid QVariant removes a dynamic property, so MarkedRefused gives false again. This
    // must follow the three restores, which read these properties.
    for (const char* kept : {kOwnPalette, kOwnToolTip, kOwnFill}) control.setProperty(kept, QVariant());
    return;
  }
  // Saved on the first mark only; saving again on a marked control would keep the red as its own
  // look.
  if (!marked) {
    control.setProperty(kOwnPalette, control.palette());
    control.setProperty(kOwnToolTip, control.toolTip());
    control.setProperty(kOwnFill, control.autoFillBackground());
  }
  // A text box paints its text on the base colour; a frame its window colour.
  QPalette palette = control.property(kOwnPalette).value<QPalette>();
  palette.setColor(qobject_cast<QLineEdit*>(&control) ? QPalette::Base : QPalette::Window, kRefusedBack);
  control.setPalette(palette);
  // A plain widget does not fill its background with the window colour unless this is on.
  if (!qobject_cast<QLineEdit*>(&control)) control.setAutoFillBackground(true);
  const QString own = control.property(kOwnToolTip).toString();
  // Built from the saved tip, so a second mark replaces the earlier reason instead of adding to
  // it.
  control.setToolTip(own.isEmpty() ? why : own + "  " + why);
}

QColor RefusedBackColour() { return kRefusedBack; }

QLabel* NewRefusedNotice(QWidget* parent) {
  auto* notice = new QLabel(parent);
  notice->setObjectName("lblRefusedValues");
  notice->setWordWrap(true);
  QPalette palette = notice->palette();
  palette.setColor(QPalette::WindowText, kRefusedBack);
  notice->setPalette(palette);
  // Hidden explicitly, or the label would appear along with its parent.
  notice->hide();
  return notice;
}

bool MarkedRefused(const QWidget& control) { return control.property(kOwnPalette).isValid(); }

}  // namespace controls
