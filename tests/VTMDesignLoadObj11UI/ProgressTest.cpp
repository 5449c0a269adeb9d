// The calculation status window: the run starts once the window is shown,
// writes its steps into it, stops at Cancel, and the window closes when the
// run returns.

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <stdexcept>

#include "VTMDesignLoadObj11/ui/frmProgress.h"
#include "support/QtWidgets.h"

namespace VTMDesignLoadObj11 {
namespace {

// A run shaped like the engines': steps with their title, the bar, a yield
// and a cancel test per step.
class StepRun : public CalcRun {
 public:
  explicit StepRun(frmProgress& window) : window_(window) {}
  void RunCalcs() override {
    visibleWhileRunning = window_.isVisible();
    window_.SetLabel("Space/Zone load calculations:");
    for (int step = 1; step <= 100; ++step) {
      if (step == cancelAt) window_.cmdCancel->click();  // the user's click, seen at the next yield
      if (step == escapeAt) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&window_, &escape);
        visibleAfterEscape = window_.isVisible();
      }
      window_.SetValue(step);
      window_.DoEvents();
      if (cancel_) return;
      ++stepsDone;
      if (step == 50) {
        labelAtHalf = window_.lblProgress->text().toStdString();
        valueAtHalf = window_.pbarProgress->value();
        window_.Show(*this);  // a nested run is refused
      }
    }
    if (failWith) throw std::runtime_error(failWith);
  }
  void SetCancel(bool cancel) override { cancel_ = cancel; }

  int cancelAt = 0;
  int escapeAt = -1;
  bool visibleAfterEscape = false;
  const char* failWith = nullptr;
  int stepsDone = 0;
  int runs = 0;
  bool visibleWhileRunning = false;
  std::string labelAtHalf;
  int valueAtHalf = 0;

 private:
  frmProgress& window_;
  bool cancel_ = false;
};

TEST(ProgressTest, RunShowsItsStepsAndTheWindowClosesWhenItEnds) {
  zelkor::test::WidgetApplication();
  frmProgress window;
  EXPECT_EQ(window.windowTitle(), "Calculation Status");
  zelkor::test::SaveScreenshot(window, "frmProgress");
  window.hide();
  StepRun run(window);
  window.Show(run);
  EXPECT_TRUE(run.visibleWhileRunning);
  EXPECT_EQ(run.stepsDone, 100) << "the nested Show did not run the calculation again";
  EXPECT_EQ(run.labelAtHalf, "Space/Zone load calculations:");
  EXPECT_EQ(run.valueAtHalf, 50);
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(window.Cancel());
}

TEST(ProgressTest, CancelStopsTheRunAtItsNextTest) {
  zelkor::test::WidgetApplication();
  frmProgress window;
  StepRun run(window);
  run.cancelAt = 30;
  window.Show(run);
  EXPECT_EQ(run.stepsDone, 29);
  EXPECT_TRUE(window.Cancel());
  EXPECT_FALSE(window.cmdCancel->isEnabled());
  EXPECT_FALSE(window.isVisible());

  StepRun again(window);  // a new run starts with Cancel enabled and the bar at 0
  window.Show(again);
  EXPECT_EQ(again.stepsDone, 100);
  EXPECT_FALSE(window.Cancel());
}

TEST(ProgressTest, FailingRunClosesTheWindowBeforeItsErrorArrives) {
  zelkor::test::WidgetApplication();
  frmProgress window;
  StepRun run(window);
  run.failWith = "engine failed";
  EXPECT_THROW(window.Show(run), std::runtime_error);
  EXPECT_FALSE(window.isVisible());
}

// Esc is Cancel: the window stays with its bar until the run has stopped.
TEST(ProgressTest, EscapeCancelsTheRunAndTheWindowStaysUntilItStops) {
  zelkor::test::WidgetApplication();
  frmProgress window;
  StepRun run(window);
  run.escapeAt = 20;
  window.Show(run);
  EXPECT_TRUE(run.visibleAfterEscape) << "Esc does not hide the window of a running calculation";
  EXPECT_EQ(run.stepsDone, 19);
  EXPECT_TRUE(window.Cancel());
  EXPECT_FALSE(window.cmdCancel->isEnabled());
  EXPECT_FALSE(window.isVisible()) << "closed once the run returned";
}

}  // namespace
}  // namespace VTMDesignLoadObj11
