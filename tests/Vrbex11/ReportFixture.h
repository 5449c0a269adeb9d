#pragma once
// Report data documents, definitions and the tools that read reports back.

#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <vector>
#include <string>

#include "support/TextFile.h"
#include "xml/DOMDocument.h"

namespace zelkor::test {

inline std::filesystem::path ReportTemplatesDir() { return std::filesystem::path(ZELKOR_PROG_DIR) / "Reports" / "Templates"; }

// A data document from the common template with the given items.
inline std::string DataDocument(const std::vector<std::pair<std::string, std::string>>& items,
                                const std::string& project = "Riverside Clinic") {
  xml::DOMDocument doc;
  if (!doc.load(ReportTemplatesDir() / "QRDTemplate.xml")) return {};
  doc.selectSingleNode("//Product/Project").SetText(project);
  doc.selectSingleNode("//Product/PreparedBy").SetText("J. Ortega");
  doc.selectSingleNode("//Application").setAttribute("AppName", "Zelkor");
  doc.selectSingleNode("//Application").setAttribute("Version", "4.1");
  xml::Node tag = doc.selectSingleNode("//TAG");
  for (const auto& [name, value] : items) {
    xml::Node e = doc.createElement("DataElement1");
    e.setAttribute("FullName", name);
    e.SetText(value);
    tag.appendChild(e);
  }
  return doc.xml();
}

// The standard output of a program run with an argument list.
inline std::string Output(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(60000)) return {};
  return process.readAllStandardOutput().toStdString();
}

inline std::string PdfText(const std::filesystem::path& pdf) {
  return Output("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
}
inline std::string RtfText(const std::filesystem::path& rtf) {
  return Output("unrtf", {"--text", QString::fromStdString(rtf.string())});
}

// An options file of the builder with its unit option.
inline void WriteOptions(const std::filesystem::path& file, const std::string& units) {
  std::filesystem::create_directories(file.parent_path());
  WriteText(file, "<?xml version=\"1.0\"?>\n<Options>\n  <Option><Name>cmbPaper</Name><Value>Letter</Value></Option>\n"
                  "  <Option><Name>cmbUnitOfMeasure</Name><Value>" + units + "</Value></Option>\n</Options>\n");
}

}  // namespace zelkor::test
