#pragma once
// The input error report: the findings of the input check before a design
// calculation, one table row per error, previewed, printed or saved through
// the report builder.

#include <filesystem>
#include <string>
#include <vector>

#include "QRD41SCM/ErrInfo.h"
#include "Vrbex11/ReportData.h"

namespace QRD41 {

// The input errors of the last input check, in the order it found them.
inline std::vector<QRD41SCM::ErrInfo> gaInputErrors;

namespace basErrReport {

// Makes the report of gaInputErrors in the builder's action ("Preview",
// "Print", or "Save" with an output file). A missing template or
// definition shows message 3384; any other failure the procedure error box.
void GenerateErrorReport(const std::string& action, const std::string& outputPath = {},
                         const std::string& outputFile = {});

// The header and the four values of every error: Type1, Name1, Error1,
// Description1 for the first, the same names followed by the row number
// for the others (Type12 for the second).
void GenerateErrorDataXML(Vrbex11::ReportDataDocument& document, const std::string& tagName,
                          const std::string& definitionPath);

// A copy of the definition with one table row per error, saved as
// "TempQDF.XML" in `runFolder`; answers that name, or "" when it failed.
std::string UpdateErrorQDF(const std::filesystem::path& definitionPath, const std::filesystem::path& runFolder);

void UpdateDataXMLHeader(Vrbex11::ReportDataDocument& document, const std::string& tagName,
                         const std::string& definitionPath);
void AddDataElement(Vrbex11::ReportDataDocument& document, const std::string& value, const std::string& fullName);

}  // namespace basErrReport
}  // namespace QRD41
