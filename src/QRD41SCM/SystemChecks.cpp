// The air system half of the report input check: every space of every zone
// must be linked to the air system, and the zones' thermostat schedule must
// be linked to it, exist and be a fan/thermostat schedule.

#include "QRD41SCM/CSimControl.h"
#include "QRD41SCM/DBDEFS.h"
#include "QRD41SCM/Findings.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "vb/Convert.h"

namespace QRD41SCM {

namespace {

// The parts of an air system the check reads: header, inputs, zones, links and sizing.
constexpr int32_t CheckedParts = 0x3FFFFE;
constexpr int16_t FanThermostatSchedule = 1;

ErrorObject AboutAirSystem(std::string name) { return {ObjectKind::AirSystem, std::move(name)}; }

}  // namespace

bool CSimControl::CheckSystems() {
  return vb::Trap(Source(), "CheckSystems()", false, [&] {
    VTMSystemObj10::CAirSystem airSystem;
    airSystem.SetWorkPath(m_obCommon.WorkPath().string());
    airSystem.SetFilePrefix(m_obCommon.FilePrefix());
    airSystem.SetMask(CheckedParts, 0);
    airSystem.SetDBHandle(m_obIndexDB);

    for (int32_t i = m_obSysDataList->LowerIndex(); i <= m_obSysDataList->UpperIndex(); ++i) {
      const int16_t system = vb::CInt(m_obSysDataList->Number(i));
      if (!airSystem.Load(system)) {
        // A system that cannot be read cannot be checked: that is an input error of its own.
        Findings findings(*m_RptErr, AboutAirSystem(IndexName("SELECT szName FROM AirSystemIndex WHERE nIndex = ?",
                                                              system)));
        findings.Add(rpterr::AirSystemUnreadable, system);
        m_lErrorCount += findings.Count();
        continue;
      }
      Findings findings(*m_RptErr, AboutAirSystem(airSystem.GetAirSystem().Name()));
      CheckZoneSpaces(airSystem, system, findings);
      CheckThermostatSchedule(airSystem, findings);
      m_lErrorCount += findings.Count();
    }
    return m_lErrorCount == 0;
  });
}

void CSimControl::CheckZoneSpaces(VTMSystemObj10::CAirSystem& airSystem, int16_t system, Findings& findings) {
  for (int16_t z = 1; z <= airSystem.GetAirSystem().NumZones(); ++z) {
    VTMSystemObj10::CCZoneData* zone = airSystem.GetZoneData(z);
    if (!zone) vb::Raise(vb::err::SubscriptOutOfRange);
    bool served = false;
    for (int16_t s = 1; s <= zone->TotalSpacesInZone(); ++s) {
      const int16_t space = zone->SpaceID(s);
      served = served || space > 0;
      if (space > 0 &&
          !HasRow("SELECT * FROM System_Space_Links WHERE System_ID = ? AND Space_ID = ?", {system, space}))
        findings.Add(rpterr::SpaceNotInAirSystem, z);
    }
    // A zone without a space has no load to size for: the calculation
    // would divide by its floor area and airflows of nothing.
    if (!served) findings.Add(rpterr::ZoneWithoutSpace, z);
  }
}

void CSimControl::CheckThermostatSchedule(VTMSystemObj10::CAirSystem& airSystem, Findings& findings) {
  const int16_t tstat = airSystem.GetZoneSchedule().TstatSchedule();
  if (!HasRow("SELECT * FROM System_Schedule_Links WHERE System_ID = ? AND Schedule_ID = ?",
              {airSystem.Index(), tstat})) {
    findings.Add(rpterr::TstatScheduleNotLinked);
  } else if (const std::optional<int16_t> type = ScheduleType(tstat); !type) {
    findings.Add(rpterr::TstatScheduleNotLinked);  // linked, but gone from the schedule index
  } else if (*type != FanThermostatSchedule) {
    findings.Add(rpterr::TstatScheduleNotFanType);
  }
}

bool CSimControl::HasRow(const char* sql, const dao::Params& params) {
  return !m_obIndexDB.OpenRecordset(sql, params).Eof();
}

std::optional<int16_t> CSimControl::ScheduleType(int16_t schedule) {
  dao::Recordset row = m_obIndexDB.OpenRecordset("SELECT * FROM ScheduleIndex WHERE nIndex = ?", {schedule});
  if (row.Eof()) return std::nullopt;
  return row.Fields("nScheduleType").AsInteger();
}

std::string CSimControl::IndexName(const char* sql, int16_t index) {
  dao::Recordset row = m_obIndexDB.OpenRecordset(sql, {index});
  return row.Eof() || row.Fields(0).IsNull() ? std::string() : row.Fields(0).AsString();
}

}  // namespace QRD41SCM
