#pragma once
// The rotation selector: a compass dial whose needle the user turns in
// steps of 22.5 degrees. Its value is the number of steps clockwise from
// north, 0 to 15.

#include <QWidget>

namespace controls {

class Rotator : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSteps = 16;

  explicit Rotator(QWidget* parent = nullptr);

  int32_t Value() const { return value_; }
  // Any whole number of steps; the dial shows it modulo a full turn.
  void SetValue(int32_t steps);

  // The compass point a step count points to ("N", "NNE", ... "NNW").
  static QString PointName(int32_t steps);

  QSize sizeHint() const override { return {180, 180}; }

 signals:
  void Change();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void PointTo(const QPointF& position);

  int32_t value_ = 0;
};

}  // namespace controls
