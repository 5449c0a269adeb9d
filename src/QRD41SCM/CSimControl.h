#pragma once
// The report input check. Before the system design reports are calculated,
// the desktop program hands it a check context — the project's file set, the
// system design report selection and the list of chosen air systems — and
// runs it. The run makes sure that every air system and every space linked
// to it point only to schedules and building elements that are linked to
// them in the project index database and still exist there, that schedules
// have the right type, and that windows, doors and skylights fit into their
// walls and roofs. It only reads project data.
//
//   QRD41SCM::CSCCommonData common;
//   common.Populate({.IndexDBName = ..., .ErrorDBName = progDir / "RPTERR42.MDB", ...});
//   Corux232::CoruxList systems;
//   systems.Add(3);
//   QRD41SCM::CSimControl check;
//   std::vector<QRD41SCM::ErrInfo> errors;
//   if (check.CreateSimContext(&common, &desSysReports, &systems) && check.Run(errors) == QRD41SCM::SC_OK) ...
//
// A context serves one Run. Failures of the library itself are reported
// through OnError (library "QRD41SCM") and a failure value.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Corux232/CoruxList.h"
#include "QRD41SCM/CSCCommonData.h"
#include "QRD41SCM/CSimCtlError.h"
#include "QRD41SCM/ErrInfo.h"
#include "dao/Database.h"
#include "vb/Trap.h"

namespace QMV42RPO {
class CSelectionRecord;
class CDesSysReportsStruct;
}  // namespace QMV42RPO

namespace VTMSpaceObj10 {
class CSpace;
}
namespace VTMSystemObj10 {
class CAirSystem;
}

namespace QRD41SCM {

class Findings;

class CSimControl {
 public:
  CSimControl();
  ~CSimControl();
  CSimControl(const CSimControl&) = delete;
  CSimControl& operator=(const CSimControl&) = delete;

  // OnError(error, library name, class name, procedure name); the errors of
  // the error collection and of the report selection record come through
  // here unchanged.
  vb::ErrorEvent OnError;

  // Runs the check of the context. SC_OK: the input passed, ErrSCM is not
  // touched. SC_SYSERROR: it did not, or the check could not run (no
  // context; a failure reported through OnError); ErrSCM then holds exactly
  // the input errors found, in the order found, or stays as passed in when
  // none was found. The context ends with the run.
  SimCtrlResult Run(std::vector<ErrInfo>& ErrSCM);

  // Builds the context from a copy of obSCCommon (whose FilePrefix, IndexDBName,
  // ErrorDBName and WorkPath must be set; the caller's object is not changed),
  // the system design report selection (held, not copied) and the list of
  // air system indices (held, not copied: it must outlive the run). Opens the
  // project index database and, read-only, the report error database. A
  // context not yet run is replaced. False when obSCCommon is null (silently)
  // or on any failure (OnError "CreateSimContext()"; 425 for a missing value
  // or a report record of another family).
  bool CreateSimContext(const CSCCommonData* obSCCommon, QMV42RPO::CSelectionRecord* obReportContext,
                        const Corux232::CoruxList* obItemList);

  // The list of the context; null when there is none.
  const Corux232::CoruxList* GetDataList() const { return m_bContextValid ? m_obSysDataList : nullptr; }
  // The errors of the last context, kept after its run until the next
  // CreateSimContext; null before a context got as far as its databases.
  CSimCtlError* GetSimError() { return m_RptErr.get(); }
  int16_t Pages() const { return static_cast<int16_t>(m_lPageCount); }

 private:
  vb::ErrorSource Source() const;

  void DestroyDataObjects();
  bool RunSystemDesign();
  bool CheckSystems();
  bool CheckSpaces();
  bool CheckSpace(int16_t nSystem);
  void CheckZoneSpaces(VTMSystemObj10::CAirSystem& airSystem, int16_t system, Findings& findings);
  void CheckThermostatSchedule(VTMSystemObj10::CAirSystem& airSystem, Findings& findings);
  struct Openings;
  // The parts of a space's examination, in the order its errors are listed.
  void CheckInternalLoads(const VTMSpaceObj10::CSpace& space, int16_t spaceIndex, Findings& findings);
  void CheckWalls(const VTMSpaceObj10::CSpace& space, int16_t spaceIndex, Openings& openings, Findings& findings);
  void CheckRoofs(const VTMSpaceObj10::CSpace& space, int16_t spaceIndex, Openings& openings, Findings& findings);

  // Whether a query of the index database finds a row.
  bool HasRow(const char* sql, const dao::Params& params);
  // The schedule type of a schedule; none when the schedule index has no row for it.
  std::optional<int16_t> ScheduleType(int16_t schedule);
  // The name an index table holds for an object that could not be loaded.
  std::string IndexName(const char* sql, int16_t index);

  CSCCommonData m_obCommon;
  const Corux232::CoruxList* m_obSysDataList = nullptr;
  std::unique_ptr<CSimCtlError> m_RptErr;
  vb::Connection m_RptErrRelay;
  QMV42RPO::CDesSysReportsStruct* m_DesSys = nullptr;
  vb::Connection m_DesSysRelay;
  dao::Database m_obIndexDB;
  bool m_bContextValid = false;
  int32_t m_lErrorCount = 0;
  int32_t m_lPageCount = 0;
};

}  // namespace QRD41SCM
