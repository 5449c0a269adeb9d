#pragma once
// The program's side of a report run for the report tests: its folders,
// names, texts and unit converter, and the message boxes answered by the
// test (ReportProgram); with the report viewer of the desktop program for
// the tests that preview (ViewerProgram).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QRD41/model/reports/ReportOutput.h"
#include "QRD41/model/shell/basZelkor.h"
#include "support/ScriptedMessages.h"
#include "support/TempDir.h"
#include "xml/DOMDocument.h"

namespace reporttest {

class ReportProgram {
 protected:
  ReportProgram() {
    QRD41::gReportEnvironment = {ZELKOR_PROG_DIR, suite.path(), "QRD41", "Zelkor", "J. Ortega",
                                 [] { return std::string("Riverside Clinic"); }};
    QRD41::gobjResource = &resource;
    QRD41::gobjMessages = &messages;
    QRD41::gobjUnitConverter = &units;
    QRD41::gstrVersion = "4.10";
  }
  ~ReportProgram() {
    QRD41::gobjResource = nullptr;
    QRD41::gobjMessages = nullptr;
    QRD41::gobjUnitConverter = nullptr;
    QRD41::gobjReportBuilder.reset();
    QRD41::gstrUnits = "ENGLISH";
  }

  // The data documents the last run handed to the report builder, in order.
  static std::vector<xml::DOMDocument> BuiltDocuments() {
    std::vector<xml::DOMDocument> documents;
    for (const auto& [tag, text] : QRD41::gobjReportBuilder->LastData()) {
      documents.emplace_back();
      EXPECT_TRUE(documents.back().loadXML(text)) << tag;
    }
    return documents;
  }

  zelkor::test::TempDir suite;
  zelkor::test::ScriptedMessages messages;
  units::UnitConverter units;
  QRD41::CResource resource{ZELKOR_PROG_DIR, messages, units};
};

}  // namespace reporttest
