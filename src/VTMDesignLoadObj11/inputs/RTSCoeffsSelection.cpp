/*
 * Picks the radiant time series of a space and copies its factors into the caller's record.
 * ReadRTSCoeffs turns the building weight, and for exterior spaces the glass fraction, into class
 * IDs, then asks the row source for the series that match. RTSTable answers from rows in memory
 * and keeps each result under a key, guarded by a mutex.
 */
#include "VTMDesignLoadObj11/inputs/RTSCoeffsSelection.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {
namespace {

// What the database engine says when a record set is read where it has no
// row: a query without rows, or a move past the last row.
[[noreturn]] void RaiseNoCurrentRecord() { vb::Raise(3021, "No current record."); }

// A query without a glass class accepts a row with whatever glass class; a query with one rejects
// rows that have none.
bool Matches(const RTSValueRow& row, const RTSSeriesQuery& query) {
  return vb::EqualsNoCase(row.CoeffType, query.CoeffType) && vb::EqualsNoCase(row.ZoneType, query.ZoneType) &&
         row.BldgWtID == query.BldgWtID && row.Carpeted == query.Carpeted &&
         (!query.PctGlassID || row.PctGlassID == query.PctGlassID);
}

// A text as compared without regard to case.
std::string Capitals(std::string_view text) {
  std::string capitals(text);
  for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return capitals;
}

// Stores the factors in order; a 25th raises Subscript out of range (9).
void StoreSeries(const std::vector<double>& factors, RTSSeries& series) {
  // Checked before the first write, so a series without rows leaves the stored factors untouched.
  if (factors.empty()) RaiseNoCurrentRecord();
  for (std::size_t i = 0; i < factors.size(); ++i) series(static_cast<int>(i)) = factors[i];
}

}  // namespace

RTSTable::RTSTable(std::vector<BldgWtRow> bldgWts, std::vector<PctGlassRow> pctGlass, std::vector<RTSValueRow> values)
    : bldgWts_(std::move(bldgWts)), pctGlass_(std::move(pctGlass)), values_(std::move(values)) {}

std::vector<double> RTSTable::RTSValues(const RTSSeriesQuery& query) {
  SeriesKey key{Capitals(query.CoeffType), Capitals(query.ZoneType), query.BldgWtID, query.Carpeted,
                query.PctGlassID};
  // The lock covers search and insertion, so two threads asking for one series do not both scan
  // the rows. Results are returned as copies, so no caller reads the map outside the lock.
  const std::lock_guard lock(seriesMutex_);
  const auto known = series_.find(key);
  if (known != series_.end()) return known->second;
  std::vector<const RTSValueRow*> rows;
  for (const RTSValueRow& row : values_)
    if (Matches(row, query)) rows.push_back(&row);
  // A stable sort keeps rows of the same hour in table order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const RTSValueRow* a, const RTSValueRow* b) { return a->Hour < b->Hour; });
  std::vector<double> factors;
  factors.reserve(rows.size());
  for (const RTSValueRow* row : rows) factors.push_back(row->RTSCoefficient);
  series_.emplace(std::move(key), factors);
  return factors;
}

int32_t SelectBldgWtID(std::span<const BldgWtRow> rows, float buildingWeight) {
  int32_t chosen = 0;
  int16_t previous = 0;
  for (const BldgWtRow& row : rows) {
    // With classes 35, 70 and 130, a weight of 60 passes the midpoints 17.5 and 52.5 but not 100,
    // so the 70 class is chosen.
    if (!(buildingWeight > (previous + row.BldgWt) / 2)) break;
    chosen = row.ID;
    previous = vb::CInt(row.BldgWt);
  }
  // An empty table, or a weight not above the first midpoint, leaves 0 here and so gives ID 1.
  return std::max(chosen, int32_t{1});
}

int32_t SelectPctGlassID(std::span<const PctGlassRow> rows, float glassFraction) {
  if (rows.empty()) return 0;
  if (rows.size() < 2) RaiseNoCurrentRecord();
  int32_t chosen = rows[1].ID;
  // Starting from the second row's own value makes its first comparison harmless: failing it still
  // leaves that row chosen. With second and third rows of 10 and 50 percent, 0.2 passes 0.1 but
  // not 0.3 and stays at 10; 0.4 reaches 50.
  int16_t previous = vb::CInt(rows[1].PctGlass);
  for (const PctGlassRow& row : rows.subspan(1)) {
    if (!(glassFraction > (previous + row.PctGlass) * 0.01 / 2)) break;
    chosen = row.ID;
    previous = vb::CInt(row.PctGlass);
  }
  return chosen;
}

float RTSGlassFraction(double glassArea, double wallArea) {
  return wallArea > 0 ? vb::ToSingle(glassArea / wallArea) : 0.0f;
}

void ReadRTSCoeffs(RTSRowSource& source, const RTSSpaceClass& space, RTSCoeffsRec& rts) {
  const int32_t bldgWtID = SelectBldgWtID(source.BldgWts(), space.BuildingWeight);
  if (!space.Exterior) {
    StoreSeries(source.RTSValues({"NonSolar", "Interior", bldgWtID, space.Carpeted, std::nullopt}), rts.NonSolar);
    return;
  }
  // Looked up after the interior case has returned, so a glass table of one row cannot stop an
  // interior space.
  const int32_t pctGlassID = SelectPctGlassID(source.PctGlass(), space.GlassFraction);
  StoreSeries(source.RTSValues({"Solar", "Exterior", bldgWtID, space.Carpeted, pctGlassID}), rts.Solar);
  // If this series fails, the solar factors have already been replaced.
  StoreSeries(source.RTSValues({"NonSolar", "Exterior", bldgWtID, space.Carpeted, pctGlassID}), rts.NonSolar);
}

}  // namespace VTMDesignLoadObj11
