/*
 * Drives one report family at a time: choosing a context makes a fresh selection record current,
 * and loading, saving, restoring and showing then work on that record. A successful load also
 * files the record in a slot for its family, which the typed accessors and the check for text
 * reports read instead of the current record. Sections are found through the file's header, so a
 * missing file is written whole, header and six default sections, before it is read. Load, Save
 * and Show trap their errors, pass them to OnError and answer a plain result.
 */
#include "QMV42RPO/CReportOptions.h"

#include "Corux232/CoruxUtility.h"
#include "QMV42RPO/CReportsPtrsStruct.h"
#include "vb/BinaryFile.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Record.h"

namespace QMV42RPO {
namespace {

// An unknown code gives nullptr, which SetContext stores as having no current record; Load and
// Save then answer false.
std::shared_ptr<CSelectionRecord> CreateRecord(int16_t context) {
  switch (context) {
    case REPORT_CONTEXT::WeatherReports:
      return std::make_shared<CWeatherReportsStruct>();
    case REPORT_CONTEXT::SystemDesignReports:
      return std::make_shared<CDesSysReportsStruct>();
    case REPORT_CONTEXT::PlantDesignReports:
      return std::make_shared<CDesPltReportsStruct>();
    case REPORT_CONTEXT::SystemSimulationReports:
      return std::make_shared<CSimSysReportsStruct>();
    case REPORT_CONTEXT::PlantSimulationReports:
      return std::make_shared<CSimPlantReportsStruct>();
    case REPORT_CONTEXT::BuildingSimulationReports:
      return std::make_shared<CSimBldgReportsStruct>();
    default:
      return nullptr;
  }
}

// Positions count from 1: the header fills bytes 1 to 24, so the weather defaults start at 25.
template <class R>
void WriteDefaults(vb::BinaryFile& file, const ReportsPtrsRecord& positions) {
  R record;
  record.Restore();
  vb::WriteRecord(file, positions.Position(R::ReportContext), record.GetStruct());
}

// The typed accessors answer nullptr until their family has been loaded; raising here lets the
// caller's trap report that instead of a null pointer being followed.
template <class R>
const R& Required(const std::shared_ptr<R>& record) {
  if (!record) vb::Raise(vb::err::ObjectVariableNotSet);
  return *record;
}

// The last report index of both simulation families is not used.
template <class R>
bool AnyReportInUseAsText(const R& record) {
  for (int32_t i = 0; i < record.TotalReports(); ++i)
    if (record.ASCII(i)) return true;
  return false;
}

}  // namespace

std::string ReportOptionsFileName(std::string_view programCode) { return std::string(programCode) + "RPT.DAT"; }

void CReportOptions::SetContext(int32_t nContext) {
  vb::TrapVoid(Errors(), "Context [PropertyLet]", [&] {
    // Converted before anything is assigned: 40000 does not fit 16 bits, so it is reported and the
    // previous record, context and print flag stay.
    const int16_t context = vb::ToInt16(nContext);
    m_current = CreateRecord(context);
    m_context = context;
    m_sendToPrinter = false;
  });
}

// A record that is not yet loaded has no listener of its own; while the
// facade works on it, its errors (a damaged file above all) reach the host.
vb::Connection CReportOptions::RelayCurrentUntilLoaded() {
  // A record already in its slot has a lasting relay; a second one would deliver its errors to the
  // host twice.
  if (!m_current || Slot(m_current->Context()).record == m_current) return {};
  return vb::Relay(m_current->ErrorEvent(), OnError);
}

bool CReportOptions::Load() {
  if (!m_current) return false;
  const vb::Connection relay = RelayCurrentUntilLoaded();
  const Corux232::CoruxUtility utility;
  bool created = false;
  bool loaded = false;
  vb::TrapVoid(Errors(), "Load()", [&] {
    if (!utility.FileExists(m_fileName)) {
      if (m_fileName.empty()) return;
      // Set before the writing starts, so that a half-written file is deleted below as well.
      created = true;
      CreateDefaultFile();
    }
    vb::BinaryFile file(m_fileName);
    loaded = m_current->Load(file);
  });
  if (loaded) {
    // Filing the record here is what makes its accessor return it; a newer record of the same
    // family replaces the older one.
    LoadedRecord& slot = Slot(m_current->Context());
    slot.relay = vb::Relay(m_current->ErrorEvent(), OnError);
    slot.record = m_current;
  } else if (created) {
    // Leave no file behind that a later Load could not read.
    utility.DeleteFile(m_fileName);
  }
  return loaded;
}

// The header with the positions of a new file, then each family's defaults at
// its position: 494 bytes.
void CReportOptions::CreateDefaultFile() {
  vb::TrapVoid(Errors(), "CreateDefaultFile()", [&] {
    CReportsPtrsStruct header;
    header.Restore();
    const ReportsPtrsRecord positions = header.GetStruct();
    vb::BinaryFile file(m_fileName, vb::BinaryFile::Mode::CreateIfMissing);
    vb::WriteRecord(file, 1, positions);
    WriteDefaults<CWeatherReportsStruct>(file, positions);
    WriteDefaults<CDesSysReportsStruct>(file, positions);
    WriteDefaults<CDesPltReportsStruct>(file, positions);
    WriteDefaults<CSimSysReportsStruct>(file, positions);
    WriteDefaults<CSimPlantReportsStruct>(file, positions);
    // The last section runs from 441 to 494, so it takes 54 bytes.
    WriteDefaults<CSimBldgReportsStruct>(file, positions);
    file.Flush();
  });
}

// A missing file is not created here: a section alone would make a file that
// no Load can read.
bool CReportOptions::Save() {
  if (!m_current) return false;
  const vb::Connection relay = RelayCurrentUntilLoaded();
  bool saved = false;
  vb::TrapVoid(Errors(), "Save()", [&] {
    vb::BinaryFile file(m_fileName);
    saved = m_current->Save(file);
  });
  return saved;
}

void CReportOptions::Restore() {
  if (m_current) m_current->Restore();
}

int32_t CReportOptions::Show() {
  int32_t result = ShowNoDialog;
  vb::TrapVoid(Errors(), "Show()", [&] {
    OnGetPDSPathInfo.Raise(m_appExePath, m_appPDSG);
    // Cleared first, so a cancelled or failed showing cannot leave the answer of an earlier Print.
    m_sendToPrinter = false;
    if (!REPORT_CONTEXT::IsReportFamily(m_context)) return;
    IReportOptionsDialog& dialog = PrepareDialog();
    dialog.ShowModal();
    if (dialog.Cancel()) {
      result = ShowCancelled;
      return;
    }
    // Set before the remaining steps, so an error in the message or the print event is reported
    // while the answer stays ShowConfirmed.
    result = ShowConfirmed;
    if (CheckASCIISelection()) ShowTextFileMessage();
    // Stored before the event, so a handler of OnBeforePrint can already read SendToPrinter.
    m_sendToPrinter = dialog.SendToPrinter();
    OnBeforePrint.Raise();
  });
  return result;
}

IReportOptionsDialog& CReportOptions::PrepareDialog() {
  if (!m_dialogs) vb::Raise(vb::err::ObjectVariableNotSet, "No report options dialogs are available to show");
  if (m_context != REPORT_CONTEXT::WeatherReports) {
    IReportOptionsDialog& dialog = m_dialogs->Dialog(m_context);
    dialog.SetOptions(*this);
    return dialog;
  }
  IWeatherOptionsDialog& dialog = m_dialogs->WeatherDialog();
  dialog.SetOptions(*this);
  // Stays false when no handler answers, which hides the simulation reports.
  bool simulationCitySelected = false;
  OnGetWeatherSimCitySelected.Raise(simulationCitySelected);
  if (!simulationCitySelected) dialog.HideSimulationFrame();
  return dialog;
}

// Whether the confirmed selection writes any report as a text file.
bool CReportOptions::CheckASCIISelection() const {
  return vb::Trap(Errors(), "CheckASCIISelection", false, [&] {
    switch (m_context) {
      case REPORT_CONTEXT::SystemSimulationReports:
        return AnyReportInUseAsText(Required(GetSimSysReportsObj()));
      case REPORT_CONTEXT::PlantSimulationReports:
        return AnyReportInUseAsText(Required(GetSimPlantReportsObj()));
      case REPORT_CONTEXT::BuildingSimulationReports:
        // This family marks text output by one report index of its own, not by a flag per report.
        return Required(GetSimBldgReportsObj()).Report(SIMBLDG_REPORT_TYPES::ASCIIUseProfiles);
      default:
        return false;
    }
  });
}

// Relies on PrepareDialog having already refused a null m_dialogs. The folder stays empty in the
// text when no handler supplies it.
void CReportOptions::ShowTextFileMessage() {
  std::string projectFolder;
  OnGetJobPath.Raise(projectFolder);
  m_dialogs->ShowMessage(
      "The ASCII version of one or more reports has been selected. "
      "These reports will be written into .TXT files in the folder "
      "for the current project. \r\n"
      "This folder is " +
          projectFolder,
      "Report Selection Message");
}

}  // namespace QMV42RPO
