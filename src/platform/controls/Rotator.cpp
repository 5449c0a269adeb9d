/*
 * A compass dial that holds one of kSteps directions, counted clockwise from north at 0. Mouse and
 * keys both end in SetValue, which wraps the step into range, repaints and raises Change; painting
 * reads the stored step and changes nothing. Angles are measured from north, so sine gives the x
 * part and cosine the y part, negated for drawing because screen y grows downward.
 */
#include "controls/Rotator.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace controls {
namespace {
constexpr double kStepDegrees = 360.0 / Rotator::kSteps;
}

Rotator::Rotator(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(120, 120);
}

QString Rotator::PointName(int32_t steps) {
  static const char* const kNames[kSteps] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                             "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
  // In C++ the remainder of a negative number is not positive, hence the added kSteps: -1 becomes
  // 15, "NNW".
  return kNames[((steps % kSteps) + kSteps) % kSteps];
}

void Rotator::SetValue(int32_t steps) {
  const int32_t normal = ((steps % kSteps) + kSteps) % kSteps;
  // Dragging within one step stops here, without a repaint or a repeated Change.
  if (normal == value_) return;
  value_ = normal;
  update();
  emit Change();
}

void Rotator::PointTo(const QPointF& position) {
  const QPointF centre = QRectF(rect()).center();
  const double dx = position.x() - centre.x();
  const double dy = centre.y() - position.y();
  // Within 4 pixels of the centre a tiny movement would swing the direction widely, so the press
  // is ignored.
  if (std::hypot(dx, dy) < 4.0) return;
  const double degrees = std::atan2(dx, dy) * 180.0 / std::numbers::pi;  // clockwise from north
  // Due west gives -90, then 270, and 270 / 22.5 = step 12. An angle of 355 rounds to 16, which
  // SetValue wraps to 0.
  SetValue(static_cast<int32_t>(std::lround((degrees < 0 ? degrees + 360.0 : degrees) / kStepDegrees)));
}

void Rotator::mousePressEvent(QMouseEvent* event) { PointTo(event->position()); }
void Rotator::mouseMoveEvent(QMouseEvent* event) { PointTo(event->position()); }

void Rotator::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Up) {
    // Stepping past either end relies on the wrap in SetValue: one step on from NNW is N.
    SetValue(value_ + 1);
  } else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Down) {
    SetValue(value_ - 1);
  } else {
    // Other keys go to the base class, which leaves them unaccepted for the parent to handle.
    QWidget::keyPressEvent(event);
  }
}

void Rotator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -4);
  const double radius = std::min(area.width(), area.height()) / 2.0;
  const QPointF centre = area.center();
  p.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
  p.setBrush(palette().color(QPalette::Base));
  p.drawEllipse(centre, radius - 1, radius - 1);

  // Ticks at every step, labels at the four cardinal points.
  QFont font = p.font();
  font.setBold(true);
  p.setFont(font);
  for (int i = 0; i < kSteps; ++i) {
    const double a = i * kStepDegrees * std::numbers::pi / 180.0;
    const QPointF dir(std::sin(a), -std::cos(a));
    const double inner = radius * (i % 4 == 0 ? 0.78 : 0.86);
    p.drawLine(centre + dir * inner, centre + dir * (radius - 2));
    if (i % 4 == 0) {
      const QPointF at = centre + dir * (radius * 0.62);
      p.drawText(QRectF(at.x() - 12, at.y() - 9, 24, 18), Qt::AlignCenter, PointName(i));
    }
  }

  // The needle.
  const double a = value_ * kStepDegrees * std::numbers::pi / 180.0;
  const QPointF dir(std::sin(a), -std::cos(a));
  // The direction turned a quarter circle, used to give the needle its width.
  const QPointF side(-dir.y(), dir.x());
  QPainterPath needle;
  // A four-cornered needle: the long tip at 0.72 of the radius shows the value, the short tail at
  // 0.2 points the opposite way.
  needle.moveTo(centre + dir * (radius * 0.72));
  needle.lineTo(centre + side * (radius * 0.07));
  needle.lineTo(centre - dir * (radius * 0.2));
  needle.lineTo(centre - side * (radius * 0.07));
  needle.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xB0, 0x20, 0x20));
  p.drawPath(needle);
  p.setBrush(palette().color(QPalette::WindowText));
  p.drawEllipse(centre, 3.0, 3.0);
  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace controls
