#include "VTMSpaceObj10/SpaceLinks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ElementStore/ChangeCascade.h"
#include "VTMSpaceObj10/CSpace.h"
#include "dao/Recordset.h"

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

// A wall or roof row without area is one the engineer has still to finish
// (or a global replace has just set the types of): the types chosen for it
// are linked so that the next load keeps them, while a library that deletes
// one of them still removes its link and so clears it. Door types are the
// exception: a row without area holds no door, its save clears it.
bool KeptOnRowWithoutArea(bool hasArea, int16_t element) { return !hasArea && element > 0; }

void ReplaceLinks(dao::Database& db, LinkTable links, int32_t spaceIndex, const UsedElements& used) {
  const std::vector<int32_t> elements(used.Elements().begin(), used.Elements().end());
  ElementStore::ReplaceLinkRows(db, {links.table, links.elementColumn}, "Space_ID", spaceIndex, elements);
}

// The elements each link table gives the space, read with one query over the
// six tables (a space loads often: in a calculation run, every space).
class LinkedElements {
 public:
  LinkedElements(dao::Database& db, int32_t spaceIndex) {
    static_assert(kTables.size() == 6, "one value of the space for each table");
    const dao::Value space(spaceIndex);
    dao::Recordset rows = db.OpenRecordset(Query(), {space, space, space, space, space, space});
    for (; !rows.Eof(); rows.MoveNext())
      linked_.at(static_cast<std::size_t>(rows.Fields(0).AsLong())).push_back(rows.Fields(1).AsLong());
  }

  // A reference above 0 to an element without a row in the table of `links`.
  bool Missing(const LinkTable& links, int16_t element) const {
    if (element <= 0) return false;
    const std::vector<int32_t>& linked = linked_[KindOf(links)];
    return std::find(linked.begin(), linked.end(), element) == linked.end();
  }

 private:
  static constexpr std::array<const LinkTable*, 6> kTables = {&DoorLinks,  &RoofLinks,   &ScheduleLinks,
                                                             &WallLinks, &WindowLinks, &ShadeLinks};

  static std::size_t KindOf(const LinkTable& links) {
    return static_cast<std::size_t>(std::find(kTables.begin(), kTables.end(), &links) - kTables.begin());
  }

  // "SELECT 0, Door_ID FROM Space_Door_Links WHERE Space_ID = ? UNION ALL SELECT 1, Roof_ID ...": the
  // table's place in kTables, then the element.
  static const std::string& Query() {
    static const std::string query = [] {
      std::string sql;
      for (std::size_t kind = 0; kind < kTables.size(); ++kind) {
        if (kind > 0) sql += " UNION ALL ";
        sql += "SELECT " + std::to_string(kind) + ", " + std::string(kTables[kind]->elementColumn) + " FROM " +
               std::string(kTables[kind]->table) + " WHERE Space_ID = ?";
      }
      return sql;
    }();
    return query;
  }

  std::array<std::vector<int32_t>, kTables.size()> linked_;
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
    // In use on a row with area, kept on a row without (KeptOnRowWithoutArea).
    walls.AddWhen(wall.WallType() > 0, wall.WallType());
    if (!hasArea) wall.SetGrossArea(0);
    for (int16_t slot = 1; slot <= CWallWindowStruct::WindowBounds(); ++slot) {
      if (!hasArea) wall.SetWindowQty(slot, 0);
      const bool windowInUse = hasArea && wall.WindowQty(slot) > 0 && wall.WindowType(slot) > 0;
      windows.AddWhen(windowInUse || KeptOnRowWithoutArea(hasArea, wall.WindowType(slot)), wall.WindowType(slot));
      shades.AddWhen((windowInUse && wall.WindowShade(slot) > 0) || KeptOnRowWithoutArea(hasArea, wall.WindowShade(slot)),
                     wall.WindowShade(slot));
    }
  }

  for (int16_t row = 1; row <= CSpace::NumRoofs(); ++row) {
    const CRoofStruct& roof = *space.GetRoof(row);
    roofs.AddWhen(roof.RoofType() > 0, roof.RoofType());
  }
  // Skylights follow every window of the wall rows in the window links.
  for (int16_t row = 1; row <= CSpace::NumRoofs(); ++row) {
    const CRoofStruct& roof = *space.GetRoof(row);
    const bool hasArea = roof.GrossArea() > 0;
    const bool skylightInUse = hasArea && roof.SkylightType() > 0 && roof.SkylightQty() > 0;
    windows.AddWhen(skylightInUse || KeptOnRowWithoutArea(hasArea, roof.SkylightType()), roof.SkylightType());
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
  const LinkedElements linked(db, spaceIndex);
  // Doors first: a door is looked up only while its row's wall type is still
  // the one on file.
  for (int16_t row = 1; row <= CSpace::NumWalls(); ++row) {
    CWallWindowStruct& wall = *space.GetWall(row);
    if (wall.DoorQty() > 0 && wall.WallType() > 0 && linked.Missing(DoorLinks, wall.DoorType())) wall.SetDoorType(0);
  }

  for (int16_t row = 1; row <= CSpace::NumRoofs(); ++row) {
    CRoofStruct& roof = *space.GetRoof(row);
    if (linked.Missing(RoofLinks, roof.RoofType())) roof.SetRoofType(0);
  }

  CPeopleStruct& people = space.GetPeople();
  CLightStruct& light = space.GetLight();
  COtherLoadsStruct& other = space.GetOtherLoads();
  const auto scheduleMissing = [&](int16_t schedule) { return linked.Missing(ScheduleLinks, schedule); };
  if (scheduleMissing(people.Schedule())) people.SetSchedule(0);
  if (scheduleMissing(light.OverheadSchedule())) light.SetOverheadSchedule(0);
  if (scheduleMissing(light.TaskSchedule())) light.SetTaskSchedule(0);
  if (scheduleMissing(other.MiscSensibleSchedule())) other.SetMiscSensibleSchedule(0);
  if (scheduleMissing(other.MiscLatentSchedule())) other.SetMiscLatentSchedule(0);
  if (scheduleMissing(other.ElecEqptSchedule())) other.SetElecEqptSchedule(0);

  for (int16_t row = 1; row <= CSpace::NumWalls(); ++row) {
    CWallWindowStruct& wall = *space.GetWall(row);
    if (linked.Missing(WallLinks, wall.WallType())) wall.SetWallType(0);
    for (int16_t slot = 1; slot <= CWallWindowStruct::WindowBounds(); ++slot) {
      if (linked.Missing(WindowLinks, wall.WindowType(slot))) wall.SetWindowType(slot, 0);
      if (linked.Missing(ShadeLinks, wall.WindowShade(slot))) wall.SetWindowShade(slot, 0);
    }
  }
  for (int16_t row = 1; row <= CSpace::NumRoofs(); ++row) {
    CRoofStruct& roof = *space.GetRoof(row);
    if (linked.Missing(WindowLinks, roof.SkylightType())) roof.SetSkylightType(0);
  }
}

}  // namespace VTMSpaceObj10
