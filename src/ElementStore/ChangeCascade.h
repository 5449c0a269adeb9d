#pragma once
// Change marks: whoever saves or deletes something that calculated results
// depend on marks the dependent air systems, plants and buildings as changed,
// so their results are known to be stale. Marks are only ever set, never
// cleared, and a row reached several times is simply marked again.

#include <cstdint>
#include <span>
#include <string_view>

#include "Corux232/CoruxList.h"
#include "dao/Database.h"

namespace ElementStore {

// A link table and the column that names the element in it.
struct LinkColumn {
  std::string_view table;
  std::string_view column;
};

// The values of `valueColumn` in the rows of `link.table` whose `link.column`
// equals `id`, one per row, in the order read.
Corux232::CoruxList LinkedIds(dao::Database& db, LinkColumn link, int32_t id, std::string_view valueColumn);

// The values of `valueColumn` in the rows of `link.table` whose `link.column`
// holds any value of `ids`, one per row, in the order read.
Corux232::CoruxList LinkedIds(dao::Database& db, LinkColumn link, const Corux232::CoruxList& ids,
                              std::string_view valueColumn);

// Makes the rows of `link.table` whose `ownerColumn` equals `owner` exactly
// one per element of `elements` (in `link.column`), values bound.
void ReplaceLinkRows(dao::Database& db, LinkColumn link, std::string_view ownerColumn, int32_t owner,
                     std::span<const int32_t> elements);

// Deletes, from each table of `links`, the rows whose column equals `owner`:
// what an element or air system leaves behind when it is deleted.
void DeleteLinkRows(dao::Database& db, std::span<const LinkColumn> links, int32_t owner);

// The lowest index from 1 up that no row of `indexTable` holds in its nIndex
// column: where a new element or air system is stored.
int32_t LowestFreeIndex(dao::Database& db, std::string_view indexTable);

// Sets the design and simulation change flags of the AirSystemIndex or
// PlantIndex rows named in `ids`; rows that do not exist are skipped.
void MarkSystemsOrPlants(dao::Database& db, std::string_view indexTable, const Corux232::CoruxList& ids);
// Sets bHasChanged of the BuildingIndex rows named in `ids`.
void MarkBuildings(dao::Database& db, const Corux232::CoruxList& ids);

// From the spaces that use an element (rows of `spaceLinks` naming `elementId`)
// to the air systems that serve them, the plants of those systems and the
// buildings of the plants and systems, marking each. Runs inside the caller's
// transaction; errors propagate.
void MarkDependentsOfElement(dao::Database& db, LinkColumn spaceLinks, int32_t elementId);

// The same walk starting from a list of spaces.
void MarkDependentsOfSpaces(dao::Database& db, const Corux232::CoruxList& spaces);

// From air systems to the plants that hold them and the buildings of those
// plants and systems, marking each plant and building (not the systems).
void MarkPlantsAndBuildingsOfSystems(dao::Database& db, const Corux232::CoruxList& systems);

}  // namespace ElementStore
