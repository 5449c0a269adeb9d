#include "ElementStore/ChangeCascade.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Corux232/CoruxUtility.h"
#include "dao/Recordset.h"

namespace ElementStore {
namespace {

using Corux232::CoruxList;

CoruxList ColumnValues(dao::Recordset& rows, std::string_view column) {
  CoruxList values;
  for (; !rows.Eof(); rows.MoveNext()) values.Add(rows.Fields(column).AsLong());
  return values;
}

// Finds each listed row of an index table by a find over the whole table in
// index order and sets the given Boolean columns.
template <class... Columns>
void MarkRows(dao::Database& db, std::string_view indexTable, const CoruxList& ids, Columns... flagColumns) {
  if (ids.Count() == 0) return;
  dao::Recordset rows = db.OpenRecordset("SELECT * FROM " + std::string(indexTable) + " ORDER BY nIndex ASC");
  for (int i = 1; i <= ids.Count(); ++i) {
    rows.FindFirst("nIndex = ?", {static_cast<int32_t>(ids.Number(i))});
    if (rows.NoMatch()) continue;
    rows.Edit();
    (rows.Fields(flagColumns).SetValue(true), ...);
    rows.Update();
  }
}

}  // namespace

CoruxList LinkedIds(dao::Database& db, LinkColumn link, int32_t id, std::string_view valueColumn) {
  dao::Recordset rows = db.OpenRecordset(
      "SELECT * FROM " + std::string(link.table) + " WHERE " + std::string(link.column) + " = ?", {id});
  return ColumnValues(rows, valueColumn);
}

CoruxList LinkedIds(dao::Database& db, LinkColumn link, const CoruxList& ids, std::string_view valueColumn) {
  // The database engine refuses a condition of more than about a thousand
  // terms, and an element may be used by thousands of spaces: the list is
  // looked up in slices. The statements carry only the list's numbers (the
  // utility writes nothing else into them).
  constexpr std::size_t SliceLength = 500;
  const Corux232::CoruxUtility utility;
  const std::vector<CoruxList::Value>& all = ids.Values();
  CoruxList found;
  for (std::size_t first = 0; first < all.size(); first += SliceLength) {
    CoruxList slice;
    for (std::size_t i = first; i < std::min(all.size(), first + SliceLength); ++i) slice.Add(all[i]);
    const std::string statement = utility.BuildOrCriteria(link.table, link.column, slice, " OR ", false);
    if (statement.empty()) continue;
    dao::Recordset rows = db.OpenRecordset(statement);
    const CoruxList values = ColumnValues(rows, valueColumn);
    for (const CoruxList::Value& value : values.Values()) found.Add(value);
  }
  return found;
}

void ReplaceLinkRows(dao::Database& db, LinkColumn link, std::string_view ownerColumn, int32_t owner,
                     std::span<const int32_t> elements) {
  const std::string table(link.table), owned(ownerColumn);
  db.Execute("DELETE FROM " + table + " WHERE " + owned + " = ?", {owner});
  const std::string insert =
      "INSERT INTO " + table + " (" + owned + ", " + std::string(link.column) + ") VALUES (?, ?)";
  for (const int32_t element : elements) db.Execute(insert, {owner, element});
}

void DeleteLinkRows(dao::Database& db, std::span<const LinkColumn> links, int32_t owner) {
  for (const LinkColumn& link : links)
    db.Execute("DELETE FROM " + std::string(link.table) + " WHERE " + std::string(link.column) + " = ?", {owner});
}

int32_t LowestFreeIndex(dao::Database& db, std::string_view indexTable) {
  // Indexes 1 to n without a gap, as elements added one after another leave
  // them, give n + 1 from three numbers (nIndex is the table's key: no two
  // rows share one), without reading every row: a project of many elements
  // (a conversion makes thousands) would read them all at each new one.
  dao::Recordset extent =
      db.OpenRecordset("SELECT Count(nIndex), Min(nIndex), Max(nIndex) FROM " + std::string(indexTable));
  const int32_t count = extent.Fields(0).AsLong();
  if (count == 0) return 1;
  if (extent.Fields(1).AsLong() == 1 && extent.Fields(2).AsLong() == count) return count + 1;
  extent.Close();
  dao::Recordset rows = db.OpenRecordset("SELECT nIndex FROM " + std::string(indexTable) + " ORDER BY nIndex ASC");
  int32_t candidate = 1;
  for (; !rows.Eof(); rows.MoveNext()) {
    if (rows.Fields("nIndex").AsLong() > candidate) break;
    ++candidate;
  }
  return candidate;
}

void MarkSystemsOrPlants(dao::Database& db, std::string_view indexTable, const CoruxList& ids) {
  MarkRows(db, indexTable, ids, "bSimHasChanged", "bDesHasChanged");
}

void MarkBuildings(dao::Database& db, const CoruxList& ids) { MarkRows(db, "BuildingIndex", ids, "bHasChanged"); }

void MarkDependentsOfSpaces(dao::Database& db, const CoruxList& spaces) {
  if (spaces.Count() == 0) return;
  const CoruxList systems = LinkedIds(db, {"System_Space_Links", "Space_ID"}, spaces, "System_ID");
  if (systems.Count() == 0) return;
  MarkSystemsOrPlants(db, "AirSystemIndex", systems);
  MarkPlantsAndBuildingsOfSystems(db, systems);
}

void MarkPlantsAndBuildingsOfSystems(dao::Database& db, const CoruxList& systems) {
  const CoruxList plants = LinkedIds(db, {"Plant_System_Links", "System_ID"}, systems, "Plant_ID");
  MarkSystemsOrPlants(db, "PlantIndex", plants);
  MarkBuildings(db, LinkedIds(db, {"Building_Plant_Links", "Plant_ID"}, plants, "Building_ID"));
  MarkBuildings(db, LinkedIds(db, {"Building_System_Links", "System_ID"}, systems, "Building_ID"));
}

void MarkDependentsOfElement(dao::Database& db, LinkColumn spaceLinks, int32_t elementId) {
  MarkDependentsOfSpaces(db, LinkedIds(db, spaceLinks, elementId, "Space_ID"));
}

}  // namespace ElementStore
