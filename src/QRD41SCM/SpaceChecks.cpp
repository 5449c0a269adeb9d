// The space half of the report input check, for every space linked to each
// chosen air system: the schedules of its internal loads must be linked to
// it and fractional; its wall and roof assemblies, windows, external shades,
// doors and skylights must be linked to it; and the openings of each wall
// and roof must fit into its gross area.
//
// A link row alone does not pass: the element it names must still be in the
// project (and a window or door must load, or its area would count as none).
// A link to an element that is gone is reported like a missing link, whose
// texts say "missing or has been deleted".

#include "QRD41SCM/CSimControl.h"
#include "QRD41SCM/DBDEFS.h"
#include "QRD41SCM/Findings.h"
#include "VTMDoorObj10/CDoor.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMWindowObj10/CWindow.h"
#include "vb/Convert.h"

namespace QRD41SCM {

namespace {

using VTMSpaceObj10::CSpace;

constexpr int16_t FractionalSchedule = 0;

// The six internal loads in the order examined; load k reports error
// 302 + 2k when its schedule is not linked and 303 + 2k when it is not fractional.
struct InternalLoad {
  float (*value)(const CSpace&);
  int16_t (*schedule)(const CSpace&);
};
constexpr InternalLoad InternalLoads[] = {
    {[](const CSpace& s) { return s.GetPeople().Occupancy(); },
     [](const CSpace& s) { return s.GetPeople().Schedule(); }},
    {[](const CSpace& s) { return s.GetLight().OverheadWatt(); },
     [](const CSpace& s) { return s.GetLight().OverheadSchedule(); }},
    {[](const CSpace& s) { return s.GetLight().TaskWatt(); },
     [](const CSpace& s) { return s.GetLight().TaskSchedule(); }},
    {[](const CSpace& s) { return s.GetOtherLoads().ElecEqptHeatGain(); },
     [](const CSpace& s) { return s.GetOtherLoads().ElecEqptSchedule(); }},
    {[](const CSpace& s) { return s.GetOtherLoads().MiscSensibleHeat(); },
     [](const CSpace& s) { return s.GetOtherLoads().MiscSensibleSchedule(); }},
    {[](const CSpace& s) { return s.GetOtherLoads().MiscLatentHeat(); },
     [](const CSpace& s) { return s.GetOtherLoads().MiscLatentSchedule(); }},
};

}  // namespace

// The window and door objects the openings of a space are measured with.
struct CSimControl::Openings {
  VTMWindowObj10::CWindow window;
  VTMDoorObj10::CDoor door;
};

bool CSimControl::CheckSpaces() {
  return vb::Trap(Source(), "CheckSpaces()", false, [&] {
    bool passed = true;
    for (int32_t k = 1; k <= m_obSysDataList->UpperIndex(); ++k)
      if (!CheckSpace(vb::CInt(m_obSysDataList->Number(k)))) passed = false;
    return passed;
  });
}

bool CSimControl::CheckSpace(int16_t nSystem) {
  return vb::Trap(Source(), "CheckSpace()", false, [&] {
    CSpace space;
    space.SetFileName(m_obCommon.SpaceFileName());
    space.SetDBHandle(m_obIndexDB);
    Openings openings;
    openings.window.SetFileName(m_obCommon.WindowFileName());
    openings.window.SetDBHandle(m_obIndexDB);
    openings.door.SetFileName(m_obCommon.DoorFileName());
    openings.door.SetDBHandle(m_obIndexDB);

    dao::Recordset links =
        m_obIndexDB.OpenRecordset("SELECT * FROM System_Space_Links WHERE System_ID = ?", {nSystem});
    for (; !links.Eof(); links.MoveNext()) {
      const int16_t spaceIndex = links.Fields("Space_Id").AsInteger();
      if (!space.Load(spaceIndex)) {
        // A space that cannot be read cannot be checked: that is an input error of its own.
        Findings findings(*m_RptErr, {ObjectKind::Space, IndexName("SELECT szName FROM SpaceIndex WHERE nIndex = ?",
                                                                   spaceIndex)});
        findings.Add(rpterr::SpaceUnreadable, spaceIndex);
        m_lErrorCount += findings.Count();
        continue;
      }
      Findings findings(*m_RptErr, {ObjectKind::Space, space.Name()});
      CheckInternalLoads(space, spaceIndex, findings);
      CheckWalls(space, spaceIndex, openings, findings);
      CheckRoofs(space, spaceIndex, openings, findings);
      m_lErrorCount += findings.Count();
    }
    return m_lErrorCount == 0;
  });
}

void CSimControl::CheckInternalLoads(const CSpace& space, int16_t spaceIndex, Findings& findings) {
  int16_t notLinked = rpterr::FirstLoadScheduleNotLinked;
  for (const InternalLoad& load : InternalLoads) {
    const int16_t notFractional = notLinked + 1;
    if (load.value(space) > 0) {
      const int16_t schedule = load.schedule(space);
      if (!HasRow("SELECT * FROM Space_Schedule_Links WHERE Space_ID = ? AND Schedule_ID = ?", {spaceIndex, schedule})) {
        findings.Add(notLinked);
      } else if (const std::optional<int16_t> type = ScheduleType(schedule); !type) {
        findings.Add(notLinked);  // linked, but gone from the schedule index
      } else if (*type != FractionalSchedule) {
        findings.Add(notFractional);
      }
    }
    notLinked += 2;
  }
}

void CSimControl::CheckWalls(const CSpace& space, int16_t spaceIndex, Openings& openings, Findings& findings) {
  for (int16_t w = 1; w <= CSpace::NumWalls(); ++w) {
    const VTMSpaceObj10::CWallWindowStruct& wall = *space.GetWall(w);
    if (!wall.InUse()) continue;
    if (!HasRow("SELECT * FROM Space_Wall_Links WHERE Space_ID = ? AND Wall_ID = ?", {spaceIndex, wall.WallType()}) ||
        !HasRow("SELECT * FROM WallIndex WHERE nIndex = ?", {wall.WallType()}))
      findings.Add(rpterr::WallNotLinked, w);

    float windowArea = 0;
    for (int16_t j = 1; j <= 2; ++j) {
      const int16_t quantity = wall.WindowQty(j);
      if (quantity <= 0) continue;
      const int16_t windowType = wall.WindowType(j);
      if (!HasRow("SELECT * FROM Space_Window_Links WHERE Space_ID = ? AND Window_ID = ?", {spaceIndex, windowType}) ||
          !openings.window.Load(windowType))
        findings.Add(rpterr::WindowNotLinked, w);
      else
        windowArea += openings.window.Height() * openings.window.Width() * quantity;
      const int16_t shade = wall.WindowShade(j);
      if (shade > 0 &&
          (!HasRow("SELECT * FROM Space_Shade_Links WHERE Space_ID = ? AND Shade_ID = ?", {spaceIndex, shade}) ||
           !HasRow("SELECT * FROM ShadeIndex WHERE nIndex = ?", {shade})))
        findings.Add(rpterr::ShadeNotLinked);
    }

    float doorArea = 0;
    if (wall.DoorQty() > 0) {
      if (!HasRow("SELECT * FROM Space_Door_Links WHERE Space_ID = ? AND Door_ID = ?", {spaceIndex, wall.DoorType()}) ||
          !openings.door.Load(wall.DoorType()))
        findings.Add(rpterr::DoorNotLinked, w);
      else
        doorArea = wall.DoorQty() * openings.door.GrossArea();
    }
    // Single precision, as the areas are stored; openings that fill the wall exactly pass.
    if (wall.GrossArea() - windowArea - doorArea < 0) findings.Add(rpterr::OpeningsExceedWall, w);
  }
}

void CSimControl::CheckRoofs(const CSpace& space, int16_t spaceIndex, Openings& openings, Findings& findings) {
  for (int16_t r = 1; r <= CSpace::NumRoofs(); ++r) {
    const VTMSpaceObj10::CRoofStruct& roof = *space.GetRoof(r);
    if (!roof.InUse()) continue;
    if (!HasRow("SELECT * FROM Space_Roof_Links WHERE Space_ID = ? AND Roof_ID = ?", {spaceIndex, roof.RoofType()}) ||
        !HasRow("SELECT * FROM RoofIndex WHERE nIndex = ?", {roof.RoofType()}))
      findings.Add(rpterr::RoofNotLinked, r);
    if (roof.SkylightQty() <= 0) continue;
    float skylightArea = 0;
    if (!HasRow("SELECT * FROM Space_Window_Links WHERE Space_ID = ? AND Window_ID = ?",
                {spaceIndex, roof.SkylightType()}) ||
        !openings.window.Load(roof.SkylightType()))
      findings.Add(rpterr::SkylightNotLinked, r);
    else
      skylightArea = openings.window.Width() * openings.window.Height() * roof.SkylightQty();
    if (roof.GrossArea() - skylightArea < 0) findings.Add(rpterr::SkylightsExceedRoof, r);
  }
}

}  // namespace QRD41SCM
