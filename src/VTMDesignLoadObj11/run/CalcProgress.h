#pragma once
// The progress window of a design calculation, as the library sees it. The
// library has no window of its own: the desktop program implements these
// interfaces with its modal "Calculation Status" dialog, and a caller without
// a window gives none (the calculation then runs straight through and cannot
// be cancelled).
//
//   facade.SetProgressWindow(&dialog);
//   facade.Calculate(system, weather, method);
//     -> dialog.Show(run)           modal; once shown it calls run.RunCalcs()
//          engines: SetLabel, SetValue, DoEvents   while they work
//          Cancel button -> run.SetCancel(true)   seen at the run's next test
//        <- the dialog closes itself when RunCalcs returns

#include <string_view>

namespace VTMDesignLoadObj11 {

// What the engines write to while they work: the title of their step, the
// bar (0 to 100), and a chance for the window to handle input (a Cancel click).
class CalcProgress {
 public:
  virtual ~CalcProgress() = default;
  virtual void SetLabel(std::string_view caption) = 0;
  virtual void SetValue(int value) = 0;
  virtual void DoEvents() = 0;
};

// The calculation a progress window drives.
class CalcRun {
 public:
  // The whole calculation; the window calls it once, when it is shown.
  virtual void RunCalcs() = 0;
  // The Cancel button: the run stops at its next cancel test.
  virtual void SetCancel(bool bCancel) = 0;

 protected:
  ~CalcRun() = default;
};

// The modal window a calculation runs in.
class CalcProgressWindow : public CalcProgress {
 public:
  // Shows the window modally with the label "Progress:", the bar at 0 and
  // Cancel enabled; once it is shown, calls run.RunCalcs(), then closes
  // itself. Returns when the window is closed.
  virtual void Show(CalcRun& run) = 0;
  // Closes the window at once (a failing run closes it before it reports);
  // nothing when it is already closed.
  virtual void Close() = 0;
};

}  // namespace VTMDesignLoadObj11
