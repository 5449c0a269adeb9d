/*
 * Turns numbers into report text and puts single items and the section header into a report data
 * document. Both writers run under Trapped with the caller's module name, so a failure in the
 * document is shown for that module and does not stop the caller.
 */
#include "QRD41/model/inputreports/InputReportData.h"

#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/basZelkor.h"
#include "vb/Convert.h"

namespace QRD41 {

namespace {

// vb::Str's text without its blank for positive values, and with the zero
// before a leading decimal point.
std::string Plain(std::string text) {
  text = vb::Trim(text);
  // vb::Str gives ".25" for 0.25 and "-.5" for -0.5; the zero goes in front of the point, so after
  // the sign of a negative value: "0.25" and "-0.5".
  if (text.starts_with("."))
    text.insert(0, "0");
  else if (text.starts_with("-."))
    text.insert(1, "0");
  return text;
}

}  // namespace

std::string InputNumberText(float value) { return Plain(vb::Str(value)); }
std::string InputNumberText(double value) { return Plain(vb::Str(value)); }

void AddInputDataElement(Vrbex11::ReportDataDocument& document, const std::string& value, const std::string& name,
                         std::string_view module) {
  Trapped(module, "AddDataElement", [&] { document.AddDataElement(value, name); });
}

void UpdateInputDataHeader(Vrbex11::ReportDataDocument& document, const std::string& tagName,
                           const std::string& definitionFile, std::string_view module) {
  Trapped(module, "UpdateDataXMLHeader", [&] {
    // ProjectName is a callback that may be unset; the project text is then empty and the rest of
    // the header is still written.
    const std::string project = gReportEnvironment.ProjectName ? gReportEnvironment.ProjectName() : std::string();
    document.SetNodeText("//Product/Project", vb::Trim(project));
    document.SetNodeText("//Product/PreparedBy", vb::Trim(gReportEnvironment.UserName));
    document.SetNodeText("//TagName", tagName);
    document.SetNodeText("//Product/TagName", tagName);
    document.SetNodeText("//TagVersion/Value", gstrVersion);
    document.SetNodeText("//Report/ConfigFile", definitionFile);
    document.SetNodeAttribute("//Application", "AppName", vb::Trim(gReportEnvironment.ApplicationName));
    document.SetNodeAttribute("//Application", "Version", gstrVersion);
  });
}

}  // namespace QRD41
