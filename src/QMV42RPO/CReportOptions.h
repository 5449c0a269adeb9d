#pragma once
// The one class through which a host works with the report options of one
// report family: it creates the family's selection record, loads it from the
// project's report options file (creating the file with every family's
// defaults when it is missing), saves it back, resets it to its defaults and
// shows the family's selection dialog.
//
// Host order: SetContext and SetFileName, Load, the family's accessor, read
// and set fields, Save. For the dialogs: SetContext, SetFileName, SetMode,
// Show; for families 4 and 5 Load and fill the output list first.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "QMV42RPO/CDesPltReportsStruct.h"
#include "QMV42RPO/CDesSysReportsStruct.h"
#include "QMV42RPO/CSimBldgReportsStruct.h"
#include "QMV42RPO/CSimPlantReportsStruct.h"
#include "QMV42RPO/CSimSysReportsStruct.h"
#include "QMV42RPO/CWeatherReportsStruct.h"
#include "QMV42RPO/ReportOptionsDialogs.h"
#include "QMV42RPO/ReportTypes.h"
#include "vb/Event.h"
#include "vb/Trap.h"

namespace QMV42RPO {

// The report options file of a project: the program code and "RPT.DAT"
// ("QRD41" gives "QRD41RPT.DAT").
std::string ReportOptionsFileName(std::string_view programCode);

class CReportOptions {
 public:
  // Results of Show.
  static constexpr int32_t ShowNoDialog = 0;
  static constexpr int32_t ShowConfirmed = 1;  // closed with Preview or Print
  static constexpr int32_t ShowCancelled = 2;

  CReportOptions() = default;
  CReportOptions(const CReportOptions&) = delete;
  CReportOptions& operator=(const CReportOptions&) = delete;

  // OnError(error, library name, class name, procedure name): the facade's
  // own errors and, unchanged, those of the records it has loaded.
  vb::ErrorEvent OnError;
  // Questions to the host, which sets the argument in its handler.
  vb::Event<bool&> OnGetWeatherSimCitySelected;
  vb::Event<std::string&> OnGetJobPath;                    // the project folder
  vb::Event<std::string&, std::string&> OnGetPDSPathInfo;  // program folder, program code
  vb::Event<> OnBeforePrint;

  const std::filesystem::path& FileName() const { return m_fileName; }
  void SetFileName(std::filesystem::path fileName) { m_fileName = std::move(fileName); }

  // Makes a fresh record of the family (REPORT_CONTEXT) the current record,
  // holding zeros until it is loaded or restored; any other value leaves no
  // current record. Resets SendToPrinter. Records loaded earlier stay.
  void SetContext(int32_t nContext);

  int32_t Mode() const { return m_mode; }  // QMVMode
  void SetMode(int32_t mode) { m_mode = mode; }
  // True when the last Show ended with Print.
  bool SendToPrinter() const { return m_sendToPrinter; }

  // Reads the current record from its section of the file; a missing file is
  // first created with the defaults of all six families. False without a
  // current record, without a file name, or when the file cannot be read (a
  // damaged file is reported and left as it is).
  [[nodiscard]] bool Load();
  // Writes the current record into its section of the existing file.
  [[nodiscard]] bool Save();
  // Resets the current record to its family's defaults; the file is not touched.
  void Restore();

  // The record of each family after its last successful Load by this object;
  // nullptr before that.
  std::shared_ptr<CWeatherReportsStruct> GetWthReportsObj() const { return Loaded<CWeatherReportsStruct>(); }
  std::shared_ptr<CDesSysReportsStruct> GetDesSysReportsObj() const { return Loaded<CDesSysReportsStruct>(); }
  std::shared_ptr<CDesPltReportsStruct> GetDesPlantReportsObj() const { return Loaded<CDesPltReportsStruct>(); }
  std::shared_ptr<CSimSysReportsStruct> GetSimSysReportsObj() const { return Loaded<CSimSysReportsStruct>(); }
  std::shared_ptr<CSimPlantReportsStruct> GetSimPlantReportsObj() const { return Loaded<CSimPlantReportsStruct>(); }
  std::shared_ptr<CSimBldgReportsStruct> GetSimBldgReportsObj() const { return Loaded<CSimBldgReportsStruct>(); }

  // The dialogs Show drives (borrowed); the desktop program provides them.
  void SetDialogs(IReportOptionsDialogs* dialogs) { m_dialogs = dialogs; }
  // Shows the current family's dialog modally: ShowNoDialog, ShowConfirmed
  // or ShowCancelled. Without dialogs it reports an error and answers
  // ShowNoDialog.
  int32_t Show();

  // The program folder and program code the host gave at the last Show; the
  // dialogs build their help file's path from them.
  const std::string& AppExePath() const { return m_appExePath; }
  const std::string& AppPDSG() const { return m_appPDSG; }

 private:
  struct LoadedRecord {
    std::shared_ptr<CSelectionRecord> record;
    vb::Connection relay;
  };

  template <class R>
  std::shared_ptr<R> Loaded() const {
    return std::static_pointer_cast<R>(Slot(R::ReportContext).record);
  }
  LoadedRecord& Slot(int16_t context) { return m_loaded[static_cast<std::size_t>(context - 1)]; }
  const LoadedRecord& Slot(int16_t context) const { return m_loaded[static_cast<std::size_t>(context - 1)]; }

  vb::ErrorSource Errors() const { return {&OnError, LibraryName, "CReportOptions"}; }
  vb::Connection RelayCurrentUntilLoaded();
  void CreateDefaultFile();
  IReportOptionsDialog& PrepareDialog();
  bool CheckASCIISelection() const;
  void ShowTextFileMessage();

  std::shared_ptr<CSelectionRecord> m_current;
  int16_t m_context = REPORT_CONTEXT::NoReportContext;
  std::filesystem::path m_fileName;
  int32_t m_mode = System_Design_Load;
  bool m_sendToPrinter = false;
  std::string m_appExePath;
  std::string m_appPDSG;
  IReportOptionsDialogs* m_dialogs = nullptr;
  std::array<LoadedRecord, 6> m_loaded;
};

}  // namespace QMV42RPO
