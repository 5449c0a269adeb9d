// The libraries' headers come before Qt's, whose "slots" macro they would meet.
#include "QRD41/app/reports/ReportOptionsHost.h"

#include "QMV42RPO/CReportOptions.h"
#include "QMV42RPO/ui/OptionsDialogSet.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/basZelkor.h"

namespace QRD41 {

namespace {

// The options dialogs' messages as the program's message boxes.
class ProgramOptionsHost : public QMV42RPO::OptionsHost {
 public:
  // Only the OK answer counts as true, so Cancel reads as a refusal.
  bool Message(const std::string& text, const std::string& title, Icon icon, bool withCancel) override {
    // Icon kinds other than Critical and Information are shown without an icon.
    const MsgIcon shown = icon == Icon::Critical      ? MsgIcon::Critical
                          : icon == Icon::Information ? MsgIcon::Information
                                                      : MsgIcon::None;
    const MsgAnswer answer =
        MsgBox(text, withCancel ? MsgButtons::OKCancel : MsgButtons::OK, shown, title.empty() ? gstrAppTitle : title);
    return answer == MsgAnswer::OK;
  }
};

}  // namespace

int32_t ShowReportOptions(QMV42RPO::CReportOptions& options, QWidget& parent) {
  ProgramOptionsHost host;
  QMV42RPO::OptionsDialogSet dialogs(host, &parent);
  // The options object gets a pointer to a dialog set that lives on this stack, so the pointer
  // must be cleared again before the function returns.
  options.SetDialogs(&dialogs);
  // The program's help set is "<program folder>/<program code>.qhc".
  const vb::Connection paths = options.OnGetPDSPathInfo.Connect([](std::string& folder, std::string& code) {
    folder = gReportEnvironment.ProgramFolder.string();
    code = kProgramCode;
  });
  // Errors the options raise during Show reach the program's own error display with their library,
  // class and procedure.
  const vb::Connection errors =
      options.OnError.Connect([](const vb::ErrorInfo& error, std::string_view library, std::string_view cls,
                                 std::string_view procedure) { ShowObjectError(error, "", library, cls, procedure); });
  const int32_t shown = options.Show();
  // Clears the pointer while the dialog set still exists; the caller's options outlive it and
  // would otherwise keep a dangling pointer.
  options.SetDialogs(nullptr);
  return shown;
}

}  // namespace QRD41
