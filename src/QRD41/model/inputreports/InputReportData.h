#pragma once
// What the library and zone input reports write alike into their data
// documents: one item at a time, and the header of a section.

#include <string>
#include <string_view>

#include "Vrbex11/ReportData.h"

namespace QRD41 {

// A number as an input report writes it: the standard text conversion, with
// up to 7 significant digits for a single-precision value and 15 for a
// double-precision one, no leading blank ("0.25", "-3", "1500").
std::string InputNumberText(float value);
std::string InputNumberText(double value);

// Appends the item `name` with `value`; a failure shows the procedure error
// "AddDataElement" of `module` and the caller goes on.
void AddInputDataElement(Vrbex11::ReportDataDocument& document, const std::string& value, const std::string& name,
                         std::string_view module);

// The header of a section's data document: project, preparer, tag name,
// version, definition file and application. A node missing from the
// template shows the procedure error "UpdateDataXMLHeader" of `module`; the
// nodes set before it stay set.
void UpdateInputDataHeader(Vrbex11::ReportDataDocument& document, const std::string& tagName,
                           const std::string& definitionFile, std::string_view module);

}  // namespace QRD41
