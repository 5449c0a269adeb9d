/*
 * Builds the input error report from the list gaInputErrors. GenerateErrorReport starts the run,
 * fills the data template through GenerateErrorDataXML, saves it, lets UpdateErrorQDF extend the
 * definition's table to one row per error, and hands both to the report builder before display.
 * Data and definition meet by element name, so both take their row endings from RowSuffix. The
 * templates are only read; the changed copies go to the run folder.
 */
#include "QRD41/model/reports/basErrReport.h"

#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/basZelkor.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QRD41::basErrReport {

namespace {

constexpr const char* kModule = "basErrReport";
constexpr const char* kDataTemplate = "QRDError.xml";
constexpr const char* kDefinition = "QRDError_qdf.xml";
constexpr const char* kDataCopy = "TempData.xml";
constexpr const char* kDefinitionCopy = "TempQDF.XML";

// The child of a node at a position, counting every node; raises when the
// definition has no such node.
xml::Node Child(const xml::Node& parent, int32_t index) {
  xml::Node child = parent.childNodes().item(index);
  if (!child) vb::Raise(vb::err::ObjectVariableNotSet, "The report definition lacks the node at position " + std::to_string(index) + ".");
  return child;
}

// Row 1 adds nothing, as UpdateErrorQDF leaves the definition's first data row as it is. For the
// base name Type1, row 2 gives Type12 and row 12 gives Type112.
std::string RowSuffix(size_t row) { return row == 1 ? std::string() : std::to_string(row); }

}  // namespace

void AddDataElement(Vrbex11::ReportDataDocument& document, const std::string& value, const std::string& fullName) {
  Trapped(kModule, "AddDataElement", [&] { document.AddDataElement(value, fullName); });
}

void UpdateDataXMLHeader(Vrbex11::ReportDataDocument& document, const std::string& tagName,
                         const std::string& definitionPath) {
  Trapped(kModule, "UpdateDataXMLHeader", [&] {
    document.SetNodeAttribute("//Application", "AppName", vb::Trim(gReportEnvironment.ApplicationName));
    document.SetNodeAttribute("//Application", "Version", gstrVersion);
    // ProjectName is a callable that may be unset; the header then gets an empty project name.
    const std::string project = gReportEnvironment.ProjectName ? gReportEnvironment.ProjectName() : std::string();
    document.SetNodeText("//Product/Project", vb::Trim(project));
    document.SetNodeText("//Product/PreparedBy", vb::Trim(gReportEnvironment.UserName));
    document.SetNodeText("//TagName", tagName);
    document.SetNodeText("//Product/TagName", tagName);
    document.SetNodeText("//Report/ConfigFile", definitionPath);
    document.SetNodeText("//TagVersion/Value", gstrVersion);
  });
}

void GenerateErrorDataXML(Vrbex11::ReportDataDocument& document, const std::string& tagName,
                          const std::string& definitionPath) {
  Trapped(kModule, "GenerateErrorDataXML", [&] {
    UpdateDataXMLHeader(document, tagName, definitionPath);
    // Rows count from 1 to match the suffixes, hence the shift by one into the list. An empty list
    // writes no row elements.
    for (size_t row = 1; row <= gaInputErrors.size(); ++row) {
      const QRD41SCM::ErrInfo& error = gaInputErrors[row - 1];
      const std::string s = RowSuffix(row);
      AddDataElement(document, error.Type, "Type1" + s);
      AddDataElement(document, error.Name, "Name1" + s);
      AddDataElement(document, std::to_string(error.Errno), "Error1" + s);
      AddDataElement(document, error.Description, "Description1" + s);
    }
  });
}

std::string UpdateErrorQDF(const std::filesystem::path& definitionPath, const std::filesystem::path& runFolder) {
  return Trapped(kModule, "UpdateErrorQDF", std::string(), [&] {
    xml::DOMDocument definition;
    if (!definition.load(definitionPath))
      vb::Raise(vb::err::FileNotFound, "The report definition " + definitionPath.string() +
                                           " does not load: " + definition.parseError().reason);
    xml::Node report = Child(definition, 1);  // after the declaration
    // Nodes are found by position alone, so a node added to or moved within the template changes
    // what these indexes reach.
    xml::Node table = Child(report, 8);
    // The row at position 0, ahead of the data rows, is counted too. It also shifts the ids below
    // by one: error 2 gets id 3.
    table.setAttribute("rows", std::to_string(gaInputErrors.size() + 1));
    const xml::Node firstRow = Child(table, 1);
    for (size_t row = 2; row <= gaInputErrors.size(); ++row) {
      // Each copy is taken from the untouched first row, not from the previous copy, so suffixes
      // do not pile up: for Type1, row 3 gives Type13 and not Type123.
      xml::Node copy = firstRow.cloneNode(true);
      copy.setAttribute("id", std::to_string(row + 1));
      for (xml::Node cell : copy.childNodes()) {
        xml::Node reference = Child(cell, 0);
        const std::string path = reference.text();
        if (path.size() < 2) vb::Raise(vb::err::InvalidProcedureCall, "A cell of the error table names no value.");
        // Drops the closing quote and bracket, adds the suffix and closes again: for row 2, a path
        // ending in Type1'] then ends in Type12']. The length test above keeps the subtraction
        // from wrapping below zero.
        reference.SetText(path.substr(0, path.size() - 2) + RowSuffix(row) + "']");
      }
      table.appendChild(copy);
    }
    definition.save(runFolder / kDefinitionCopy);
    // Only the file name is returned; the copy itself lies in the run folder.
    return std::string(kDefinitionCopy);
  });
}

void GenerateErrorReport(const std::string& action, const std::string& outputPath, const std::string& outputFile) {
  ReportBusyPointer busy;
  Trapped(kModule, "GenerateErrorReport", [&] {
    const std::filesystem::path templates = ReportTemplatesPath();
    const std::filesystem::path dataTemplate = templates / kDataTemplate;
    const std::filesystem::path definitionPath = templates / kDefinition;
    const std::filesystem::path runFolder = StartReportRun(action, outputPath, outputFile);
    if (!std::filesystem::exists(definitionPath) || !std::filesystem::exists(dataTemplate)) {
      // The busy pointer ends before the message, which waits for the user.
      ReportBusyPointer::End();
      MsgBox(Text(3384), MsgButtons::OK, MsgIcon::Critical);
      return;
    }
    Vrbex11::ReportDataDocument document;
    if (!document.Load(dataTemplate))
      vb::Raise(vb::err::FileNotFound, "The report template " + dataTemplate.string() +
                                           " does not load: " + document.Document().parseError().reason);
    std::string tagName = gReportEnvironment.ProjectName ? gReportEnvironment.ProjectName() : std::string();
    // The document is filled before it is saved and before its xml() is read, so the saved copy
    // and the text given to the builder hold the same values.
    GenerateErrorDataXML(document, tagName, definitionPath.string());
    document.Document().save(runFolder / kDataCopy);
    std::string definitionCopy = UpdateErrorQDF(definitionPath, runFolder);
    // The tag is added first, since the report added next refers to it by name.
    gobjReportBuilder->AddTag(tagName, gReportEnvironment.FilePrefix, gReportEnvironment.FilePrefix,
                              document.Document().xml());
    gobjReportBuilder->addreport(tagName, gReportEnvironment.FilePrefix, "Input Report", "InputSummary", definitionCopy);
    DisplayReport(action);
  });
}

}  // namespace QRD41::basErrReport
