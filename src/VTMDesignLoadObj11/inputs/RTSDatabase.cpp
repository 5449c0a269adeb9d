#include "VTMDesignLoadObj11/inputs/RTSDatabase.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dao/DBEngine.h"
#include "dao/Database.h"
#include "dao/Recordset.h"

namespace VTMDesignLoadObj11 {
namespace {

// Every row of a table in its natural order: `columns` finds the table's
// fields once, and `read` takes each row from them.
template <class Columns, class Read>
void ForEachRow(dao::Database& db, const std::string& table, Columns&& columns, Read&& read) {
  dao::Recordset rs = db.OpenRecordset("SELECT * From " + table);
  if (!rs.Eof()) {
    const auto fields = columns(rs);
    for (; !rs.Eof(); rs.MoveNext()) read(fields);
  }
  rs.Close();
}

// The fields of a row of the building weight or the glass table.
struct IdAndValue {
  dao::Field id;
  dao::Field value;
};

// The fields of a row of the coefficients table.
struct CoefficientFields {
  dao::Field coeffType, zoneType, bldgWtID, carpeted, pctGlassID, hour, coefficient;
};

}  // namespace

std::unique_ptr<RTSTable> ReadRTSDatabase(const std::filesystem::path& path) {
  dao::Database db = dao::DefaultWorkspace().OpenDatabase(path, false, true);
  std::vector<BldgWtRow> bldgWts;
  ForEachRow(
      db, "BldgWts",
      [](dao::Recordset& rs) {
        return IdAndValue{rs.Fields("ID"), rs.Fields("BldgWt")};
      },
      [&](const IdAndValue& f) {
        bldgWts.push_back({f.id.AsLong(), f.value.AsDouble()});
      });
  std::vector<PctGlassRow> pctGlass;
  ForEachRow(
      db, "PctGlass",
      [](dao::Recordset& rs) {
        return IdAndValue{rs.Fields("ID"), rs.Fields("PctGlass")};
      },
      [&](const IdAndValue& f) {
        pctGlass.push_back({f.id.AsLong(), f.value.AsDouble()});
      });
  std::vector<RTSValueRow> values;
  ForEachRow(
      db, "RTSValues",
      [](dao::Recordset& rs) {
        return CoefficientFields{rs.Fields("CoeffType"),     rs.Fields("ZoneType"),   rs.Fields("BldgWtID"),
                                 rs.Fields("Carpeted"),      rs.Fields("PctGlassID"), rs.Fields("Hour"),
                                 rs.Fields("RTSCoefficient")};
      },
      [&](const CoefficientFields& f) {
        values.push_back({f.coeffType.AsString(), f.zoneType.AsString(), f.bldgWtID.AsLong(), f.carpeted.AsBool(),
                          f.pctGlassID.IsNull() ? std::nullopt : std::optional<int32_t>(f.pctGlassID.AsLong()),
                          f.hour.AsLong(), f.coefficient.AsDouble()});
      });
  return std::make_unique<RTSTable>(std::move(bldgWts), std::move(pctGlass), std::move(values));
}

}  // namespace VTMDesignLoadObj11
