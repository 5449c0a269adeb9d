#include "QRD41SCM/CSimControl.h"

#include "QMV42RPO/CDesSysReportsStruct.h"
#include "QRD41SCM/DBDEFS.h"
#include "dao/DBEngine.h"
#include "vb/Error.h"

namespace QRD41SCM {

namespace {

// The run-time error of an object used where it cannot be: a context value
// missing, or a report record of another family.
constexpr int32_t InvalidObjectUse = 425;

[[noreturn]] void RaiseInvalidObjectUse() { vb::Raise(InvalidObjectUse, "Invalid object use"); }

void RequireContextValues(const CSCCommonData& common, const QMV42RPO::CSelectionRecord* report,
                          const Corux232::CoruxList* list) {
  if (common.FilePrefix().empty() || common.WorkPath().empty() || common.ErrorDBName().empty() ||
      common.IndexDBName().empty() || !report || !list)
    RaiseInvalidObjectUse();
}

}  // namespace

CSimControl::CSimControl() = default;

CSimControl::~CSimControl() { DestroyDataObjects(); }

vb::ErrorSource CSimControl::Source() const { return {&OnError, LibraryName, "CSimControl"}; }

bool CSimControl::CreateSimContext(const CSCCommonData* obSCCommon, QMV42RPO::CSelectionRecord* obReportContext,
                                   const Corux232::CoruxList* obItemList) {
  if (!obSCCommon) return false;
  m_bContextValid = false;  // a context not yet run is replaced
  try {
    m_RptErrRelay.Disconnect();
    m_RptErr.reset();
    CSCCommonData copy;
    obSCCommon->CopyConstruct(copy);
    DestroyDataObjects();
    RequireContextValues(copy, obReportContext, obItemList);
    copy.CopyConstruct(m_obCommon);

    dao::Workspace& workspace = dao::DefaultWorkspace();
    m_obIndexDB = workspace.OpenDatabase(m_obCommon.IndexDBName());
    m_RptErr = std::make_unique<CSimCtlError>();
    m_RptErrRelay = vb::Relay(m_RptErr->OnError, OnError);
    // The report error database lies in the program folder, which may be read-only.
    m_RptErr->SetDBHandle(workspace.OpenDatabase(m_obCommon.ErrorDBName(), false, true));

    auto* desSys = dynamic_cast<QMV42RPO::CDesSysReportsStruct*>(obReportContext);
    if (!desSys) RaiseInvalidObjectUse();
    m_DesSys = desSys;
    m_DesSysRelay = vb::Relay(m_DesSys->OnError, OnError);
    m_obSysDataList = obItemList;

    m_bContextValid = true;
    // The air system files are named by the project prefix, this letter, the index in hex and ".DAT".
    m_obCommon.SetFilePrefix(m_obCommon.FilePrefix() + "A");
    return true;
  } catch (...) {
    const vb::ErrorInfo error = vb::CurrentError();
    if (m_RptErr)
      if (dao::Database* errorDB = m_RptErr->GetDBHandle()) errorDB->Close();
    m_bContextValid = false;
    Source().Report(error, "CreateSimContext()");
    return false;
  }
}

SimCtrlResult CSimControl::Run(std::vector<ErrInfo>& ErrSCM) {
  if (!m_bContextValid) {
    DestroyDataObjects();
    return SC_SYSERROR;
  }
  SimCtrlResult result = SC_SYSERROR;
  try {
    if (RunSystemDesign()) {
      result = SC_OK;
    } else if (m_RptErr->Count() > 0) {
      std::vector<ErrInfo> errors;
      for (const CSimCtlErrStruct& record : *m_RptErr)
        errors.push_back({record.ObjectType(), record.ObjectName(), record.Number(), record.Description()});
      ErrSCM = std::move(errors);
    }
  } catch (...) {
    Source().Report(vb::CurrentError(), "Run()");
  }
  DestroyDataObjects();
  return result;
}

bool CSimControl::RunSystemDesign() {
  return vb::Trap(Source(), "RunSystemDesign()", false, [&] { return CheckSystems() && CheckSpaces(); });
}

void CSimControl::DestroyDataObjects() {
  m_bContextValid = false;
  m_lErrorCount = 0;
  m_lPageCount = 0;
  m_obCommon.Clear();
  m_obIndexDB = dao::Database();  // this handle only; other handles on the file stay open
  m_obSysDataList = nullptr;
  m_DesSysRelay.Disconnect();
  m_DesSys = nullptr;
}

}  // namespace QRD41SCM
