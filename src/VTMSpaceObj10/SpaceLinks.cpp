#include "VTMSpaceObj10/SpaceLinks.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "Corux232/CoruxList.h"
#include "ElementStore/ChangeCascade.h"
#include "VTMSpaceObj10/CSpace.h"

namespace VTMSpaceObj10 {
namespace {

struct LinkTable {
  std::string_view table;
  std::string_view elementColumn;
};

constexpr LinkTable DoorLinks{"Space_Door_Links", "Door_ID"};
constexpr LinkTable RoofLinks{"Space_Roof_Links", "Roof_ID"};
constexpr LinkTable ScheduleLinks{"Space_Schedule_Links", "Schedule_ID"};
constexpr LinkTable WallLinks{"Space_Wall_Links", "Wall_ID"};
constexpr LinkTable WindowLinks{"Space_Window_Links", "Window_ID"};  // windows and skylights
constexpr LinkTable ShadeLinks{"Space_Shade_Links", "Shade_ID"};

// The distinct elements of one kind a space uses, in the order first met: a
// table holds each (space, element) pair once.
class UsedElements {
 public:
  void Add(int16_t element) {
    if (std::find(elements_.begin(), elements_.end(), element) == elements_.end()) elements_.push_back(element);
  }
  void AddWhen(bool inUse, int16_t element) {
    if (inUse) Add(element);
  }
  const std::vector<int16_t>& Elements() const { return elements_; }

 private:
  std::vector<int16_t> elements_;
};

void ReplaceLinks(dao::Database& db, LinkTable links, int32_t spaceIndex, const UsedElements& used) {
  const std::vector<int32_t> elements(used.Elements().begin(), used.Elements().end());
  ElementStore::ReplaceLinkRows(db, {links.table, links.elementColumn}, "Space_ID", spaceIndex, elements);
}

// The elements of one kind that a table links to the space.
class LinkedElements {
 public:
  LinkedElements(dao::Database& db, LinkTable links, int32_t spaceIndex)
      : linked_(ElementStore::LinkedIds(db, {links.table, "Space_ID"}, spaceIndex, links.elementColumn)) {}

  // A reference above 0 to an element without a link row.
  bool Missing(int16_t element) const {
    if (element <= 0) return false;
    for (int i = 1; i <= linked_.Count(); ++i)
      if (linked_.Number(i) == element) return false;
    return true;
  }

 private:
  Corux232::CoruxList linked_;
};

}  // namespace

void WriteSpaceLinks(dao::Database& db, int32_t spaceIndex, CSpace& space) {
  UsedElements doors, roofs, schedules, walls, windows, shades;

  for (int16_t row = 1; row <= CSpace::NumWalls(); ++row) {
    CWallWindowStruct& wall = *space.GetWall(row);
    const bool hasArea = wall.GrossArea() > 0;
    if (hasArea && wall.DoorType() >= 1 && wall.DoorQty() >= 1) {
      doors.Add(wall.DoorType());
    } else {
      wall.SetDoorQty(0);
      wall.SetDoorType(0);
    }
    walls.AddWhen(hasArea && wall.WallType() > 0, wall.WallType());
    if (!hasArea) wall.SetGrossArea(0);
    for (int16_t slot = 1; slot <= CWallWindowStruct::WindowBounds(); ++slot) {
      if (!hasArea) wall.SetWindowQty(slot, 0);
      const bool windowInUse = hasArea && wall.WindowQty(slot) > 0 && wall.WindowType(slot) > 0;
      windows.AddWhen(windowInUse, wall.WindowType(slot));
      shades.AddWhen(windowInUse && wall.WindowShade(slot) > 0, wall.WindowShade(slot));
    }
  }

  for (int16_t row = 1; row <= CSpace::NumRoofs(); ++row) {
    const CRoofStruct& roof = *space.GetRoof(row);
    roofs.AddWhen(roof.GrossArea() > 0 && roof.RoofType() > 0, roof.RoofType());
  }
  // Skylights follow every window of the wall rows in the window links.
  for (int16_t row = 1; row <= CSpace::NumRoofs(); ++row) {
    const CRoofStruct& roof = *space.GetRoof(row);
    windows.AddWhen(roof.GrossArea() > 0 && roof.SkylightType() > 0 && roof.SkylightQty() > 0, roof.SkylightType());
  }

  // A schedule counts only while its load is there; a negative miscellaneous
  // gain is a load, a negative equipment gain is not.
  const CPeopleStruct& people = space.GetPeople();
  const CLightStruct& light = space.GetLight();
  const COtherLoadsStruct& other = space.GetOtherLoads();
  schedules.AddWhen(people.Occupancy() > 0 && people.Schedule() >= 1, people.Schedule());
  schedules.AddWhen(light.OverheadWatt() > 0 && light.OverheadSchedule() >= 1, light.OverheadSchedule());
  schedules.AddWhen(light.TaskWatt() > 0 && light.TaskSchedule() >= 1, light.TaskSchedule());
  schedules.AddWhen(other.MiscSensibleHeat() != 0 && other.MiscSensibleSchedule() >= 1, other.MiscSensibleSchedule());
  schedules.AddWhen(other.MiscLatentHeat() != 0 && other.MiscLatentSchedule() >= 1, other.MiscLatentSchedule());
  schedules.AddWhen(other.ElecEqptHeatGain() > 0 && other.ElecEqptSchedule() >= 1, other.ElecEqptSchedule());

  ReplaceLinks(db, DoorLinks, spaceIndex, doors);
  ReplaceLinks(db, RoofLinks, spaceIndex, roofs);
  ReplaceLinks(db, ScheduleLinks, spaceIndex, schedules);
  ReplaceLinks(db, WallLinks, spaceIndex, walls);
  ReplaceLinks(db, WindowLinks, spaceIndex, windows);
  ReplaceLinks(db, ShadeLinks, spaceIndex, shades);
}

void DropUnlinkedReferences(dao::Database& db, int32_t spaceIndex, CSpace& space) {
  // Doors first: a door is looked up only while its row's wall type is still
  // the one on file.
  const LinkedElements doors(db, DoorLinks, spaceIndex);
  for (int16_t row = 1; row <= CSpace::NumWalls(); ++row) {
    CWallWindowStruct& wall = *space.GetWall(row);
    if (wall.DoorQty() > 0 && wall.WallType() > 0 && doors.Missing(wall.DoorType())) wall.SetDoorType(0);
  }

  const LinkedElements roofs(db, RoofLinks, spaceIndex);
  for (int16_t row = 1; row <= CSpace::NumRoofs(); ++row) {
    CRoofStruct& roof = *space.GetRoof(row);
    if (roofs.Missing(roof.RoofType())) roof.SetRoofType(0);
  }

  const LinkedElements schedules(db, ScheduleLinks, spaceIndex);
  CPeopleStruct& people = space.GetPeople();
  CLightStruct& light = space.GetLight();
  COtherLoadsStruct& other = space.GetOtherLoads();
  if (schedules.Missing(people.Schedule())) people.SetSchedule(0);
  if (schedules.Missing(light.OverheadSchedule())) light.SetOverheadSchedule(0);
  if (schedules.Missing(light.TaskSchedule())) light.SetTaskSchedule(0);
  if (schedules.Missing(other.MiscSensibleSchedule())) other.SetMiscSensibleSchedule(0);
  if (schedules.Missing(other.MiscLatentSchedule())) other.SetMiscLatentSchedule(0);
  if (schedules.Missing(other.ElecEqptSchedule())) other.SetElecEqptSchedule(0);

  const LinkedElements walls(db, WallLinks, spaceIndex);
  const LinkedElements windows(db, WindowLinks, spaceIndex);
  const LinkedElements shades(db, ShadeLinks, spaceIndex);
  for (int16_t row = 1; row <= CSpace::NumWalls(); ++row) {
    CWallWindowStruct& wall = *space.GetWall(row);
    if (walls.Missing(wall.WallType())) wall.SetWallType(0);
    for (int16_t slot = 1; slot <= CWallWindowStruct::WindowBounds(); ++slot) {
      if (windows.Missing(wall.WindowType(slot))) wall.SetWindowType(slot, 0);
      if (shades.Missing(wall.WindowShade(slot))) wall.SetWindowShade(slot, 0);
    }
  }
  for (int16_t row = 1; row <= CSpace::NumRoofs(); ++row) {
    CRoofStruct& roof = *space.GetRoof(row);
    if (windows.Missing(roof.SkylightType())) roof.SetSkylightType(0);
  }
}

}  // namespace VTMSpaceObj10
