#pragma once
// The six report option dialogs as CReportOptions::Show reaches them, made
// when first shown and kept for later showings, with the host's messages.

#include <memory>

#include "QMV42RPO/ReportOptionsDialogs.h"
#include "QMV42RPO/ui/OptionsHost.h"

class QWidget;

namespace QMV42RPO {

class OptionsFrame;
class frmWthOptions;

class OptionsDialogSet : public IReportOptionsDialogs {
 public:
  // `parent`: the window the dialogs are shown over.
  OptionsDialogSet(OptionsHost& host, QWidget* parent);
  ~OptionsDialogSet() override;

  IWeatherOptionsDialog& WeatherDialog() override;
  IReportOptionsDialog& Dialog(int16_t context) override;
  void ShowMessage(const std::string& text, const std::string& title) override;

  // The dialog of a family (REPORT_CONTEXT 1 to 6), made when first asked for.
  OptionsFrame& Frame(int16_t context);

 private:
  OptionsHost& host_;
  QWidget* parent_;
  std::unique_ptr<frmWthOptions> weather_;
  std::unique_ptr<OptionsFrame> others_[5];
};

}  // namespace QMV42RPO
