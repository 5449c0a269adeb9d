/*
 * Creates the report option dialogs on demand and hands out the same object on later requests.
 * Dialog and Frame choose by report family number: the weather family has its own pointer, filled
 * by WeatherDialog, and the other five share an array filled by Frame. The host is held by
 * reference and has to outlive the set.
 */
#include "QMV42RPO/ui/OptionsDialogSet.h"

#include "QMV42RPO/ui/DesignOptions.h"
#include "QMV42RPO/ui/SimOptions.h"
#include "QMV42RPO/ui/frmBldSimOptions.h"
#include "QMV42RPO/ui/frmWthOptions.h"
#include "vb/Error.h"

namespace QMV42RPO {

OptionsDialogSet::OptionsDialogSet(OptionsHost& host, QWidget* parent) : host_(host), parent_(parent) {}

// Defined here because the header only forward-declares the dialog classes, which the owning
// pointers must see in full to delete.
OptionsDialogSet::~OptionsDialogSet() = default;

IWeatherOptionsDialog& OptionsDialogSet::WeatherDialog() {
  if (!weather_) weather_ = std::make_unique<frmWthOptions>(host_, parent_);
  return *weather_;
}

IReportOptionsDialog& OptionsDialogSet::Dialog(int16_t context) {
  if (context == REPORT_CONTEXT::WeatherReports) return WeatherDialog();
  return Frame(context);
}

OptionsFrame& OptionsDialogSet::Frame(int16_t context) {
  if (context == REPORT_CONTEXT::WeatherReports) {
    // Called to fill weather_; the interface it returns is not an OptionsFrame.
    WeatherDialog();
    return *weather_;
  }
  if (!REPORT_CONTEXT::IsReportFamily(context)) vb::Raise(vb::err::SubscriptOutOfRange);
  // A reference to the slot, so the assignments below fill the array.
  std::unique_ptr<OptionsFrame>& dialog = others_[context - REPORT_CONTEXT::SystemDesignReports];
  if (dialog) return *dialog;
  switch (context) {
    case REPORT_CONTEXT::SystemDesignReports:
      dialog = std::make_unique<frmSysDesOptions>(host_, parent_);
      break;
    case REPORT_CONTEXT::PlantDesignReports:
      dialog = std::make_unique<frmDesPltOptions>(host_, parent_);
      break;
    case REPORT_CONTEXT::SystemSimulationReports:
      dialog = std::make_unique<frmSimOptions>(SystemSimulationDialog(), host_, parent_);
      break;
    case REPORT_CONTEXT::PlantSimulationReports:
      dialog = std::make_unique<frmSimOptions>(PlantSimulationDialog(), host_, parent_);
      break;
    default:
      dialog = std::make_unique<frmBldSimOptions>(host_, parent_);
      break;
  }
  return *dialog;
}

void OptionsDialogSet::ShowMessage(const std::string& text, const std::string& title) {
  host_.Message(text, title, OptionsHost::Icon::None, false);
}

}  // namespace QMV42RPO
