#pragma once
// The application the program's forms run in, as the program starts it: the
// widget application (support/QtWidgets.h) with the rule for the wheel and
// the keys on lists and spin boxes installed; and a turn of the wheel.

#include <QApplication>
#include <QWheelEvent>

#include "controls/ChoiceRule.h"
#include "support/QtWidgets.h"

namespace zelkor::test {

inline QApplication& FormApplication() {
  QApplication& app = WidgetApplication();
  controls::InstallChoiceRule(app);
  return app;
}

// One notch of the wheel (down for a negative count) over the middle of the
// widget, delivered as the window system delivers it.
inline void TurnWheel(QWidget& widget, int notches = -1) {
  const QPointF centre = QRectF(widget.rect()).center();
  QWheelEvent wheel(centre, widget.mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &wheel);
}

}  // namespace zelkor::test
