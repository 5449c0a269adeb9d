#pragma once
// The report option dialogs are forms of the desktop program. They implement
// these interfaces; CReportOptions::Show drives them and the dialogs work on
// the selection record only through the facade they are given.

#include <cstdint>
#include <string>

namespace QMV42RPO {

class CReportOptions;

// The modal selection dialog of one report family.
class IReportOptionsDialog {
 public:
  virtual ~IReportOptionsDialog() = default;

  // The facade the dialog loads, saves and restores its record through
  // (m_obOptions); borrowed for the showing.
  virtual void SetOptions(CReportOptions& options) = 0;
  // Shows the dialog modally and returns when it has closed. The dialog loads
  // the record through the facade first and closes at once when that fails.
  virtual void ShowModal() = 0;
  // Read after closing: True unless the dialog closed through Preview or
  // Print with a successful save.
  virtual bool Cancel() const = 0;
  // Read after closing: True after Print, False after Preview.
  virtual bool SendToPrinter() const = 0;
};

// The weather dialog also offers the simulation weather reports (4 to 7).
class IWeatherOptionsDialog : public IReportOptionsDialog {
 public:
  // Hides them for a project without a simulation weather city.
  virtual void HideSimulationFrame() = 0;
};

// The desktop program's six dialogs and its message box.
class IReportOptionsDialogs {
 public:
  virtual ~IReportOptionsDialogs() = default;

  virtual IWeatherOptionsDialog& WeatherDialog() = 0;
  // The dialog of report family 2 to 6 (REPORT_CONTEXT).
  virtual IReportOptionsDialog& Dialog(int16_t context) = 0;
  // A modal message with only an OK button and no icon.
  virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
};

}  // namespace QMV42RPO
