/*
 * Reads key columns from the index and tree databases and compares them as lists, first for each
 * kind of element, then for the spaces linked to each air system. Compare judges both stages. A
 * mismatch is an ordinary result, whereas an exception ends the run and becomes the error text,
 * leaving the later results unset.
 */
#include "QRD41/model/tree/ProjectCheck.h"

#include <algorithm>
#include <vector>

#include "dao/Errors.h"
#include "dao/Recordset.h"
#include "vb/Error.h"

namespace QRD41 {

namespace {

// The position in the table below is the CheckedKind value and the slot in the result, so the
// enum, kCheckedKinds and the table must change together.
struct KindQueries {
  const char* indexQuery;
  const char* treeQuery;
};

// In the order of CheckedKind.
constexpr std::array<KindQueries, kCheckedKinds> kQueries = {{
    {"SELECT * from AirSystemIndex", "SELECT * from TreeView WHERE Category = 'SYS'"},
    {"SELECT * from SpaceIndex", "SELECT * from TreeView WHERE Mid$(NodeKey,1,4) = 'ZONE'"},
    {"SELECT * from WallIndex", "SELECT * from TreeView WHERE Category = 'WALL'"},
    {"SELECT * from RoofIndex", "SELECT * from TreeView WHERE Category = 'ROOF'"},
    {"SELECT * from WindowIndex", "SELECT * from TreeView WHERE Category = 'WIND'"},
    {"SELECT * from DoorIndex", "SELECT * from TreeView WHERE Category = 'DOOR'"},
    {"SELECT * from ShadeIndex", "SELECT * from TreeView WHERE Category = 'SHADE'"},
    {"SELECT * from ScheduleIndex", "SELECT * from TreeView WHERE Category = 'SCHEDULE'"},
}};

// The key column of every row of a query; a Null key reads as 0.
std::vector<int32_t> Keys(dao::Database& db, const std::string& sql, const dao::Params& params, const char* column) {
  std::vector<int32_t> keys;
  for (dao::Recordset rows = db.OpenRecordset(sql, params); !rows.Eof(); rows.MoveNext())
    keys.push_back(rows.Fields(column).IsNull() ? 0 : rows.Fields(column).AsLong());
  return keys;
}

// Order does not matter. Index keys 1, 2, 3 against tree keys 1, 2 fail because 3 is not found; 1,
// 2 against 1, 2, 3 pass the search but fail on the counts. Two empty lists agree.
TableCheck Compare(const std::vector<int32_t>& indexKeys, const std::vector<int32_t>& treeKeys) {
  const bool allFound = std::all_of(indexKeys.begin(), indexKeys.end(), [&](int32_t key) {
    return std::find(treeKeys.begin(), treeKeys.end(), key) != treeKeys.end();
  });
  return {static_cast<int32_t>(indexKeys.size()), static_cast<int32_t>(treeKeys.size()),
          allFound && indexKeys.size() == treeKeys.size()};
}

// Whether each air system's links name the zones under its tree node.
bool CheckSystemLinks(dao::Database& indexDb, dao::Database& treeDb) {
  // A zone's tree row carries the NodeKey of its air system as Category, so the system's own row
  // is looked up first to learn that key.
  for (int32_t system : Keys(indexDb, "SELECT * from AirSystemIndex", {}, "nIndex")) {
    dao::Recordset node =
        treeDb.OpenRecordset("SELECT * from TreeView WHERE Category = 'SYS' AND RecIndex = ?", {system});
    // Raised rather than answered as false, so that linksOk stays empty and the caller sees an
    // error instead of a mismatch.
    if (node.Eof())
      vb::Raise(dao::err::NoCurrentRecord,
                "Air system " + std::to_string(system) + " has no node in the project tree's table.");
    const std::string key = node.Fields("NodeKey").AsString();
    const TableCheck links =
        Compare(Keys(indexDb, "SELECT * from System_Space_Links WHERE System_ID = ?", {system}, "Space_ID"),
                Keys(treeDb, "SELECT * from TreeView WHERE Category = ?", {key}, "RecIndex"));
    // The first system that disagrees settles the answer; later systems are not read, so a missing
    // node among them goes unreported.
    if (!links.ok) return false;
  }
  return true;
}

}  // namespace

ProjectCheckResult CheckProject(dao::Database& indexDb, dao::Database& treeDb) {
  ProjectCheckResult result;
  // Results are stored one by one, so an error at the fourth kind leaves the first three filled
  // in.
  try {
    for (size_t k = 0; k < kCheckedKinds; ++k)
      result.kinds[k] = Compare(Keys(indexDb, kQueries[k].indexQuery, {}, "nIndex"),
                                Keys(treeDb, kQueries[k].treeQuery, {}, "RecIndex"));
    result.linksOk = CheckSystemLinks(indexDb, treeDb);
  } catch (...) {
    result.error = vb::CurrentError().Description;
  }
  return result;
}

}  // namespace QRD41
