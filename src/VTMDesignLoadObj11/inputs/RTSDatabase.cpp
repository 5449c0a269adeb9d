#include "VTMDesignLoadObj11/inputs/RTSDatabase.h"

#include <string>
#include <utility>
#include <vector>

#include "dao/DBEngine.h"
#include "dao/Database.h"
#include "dao/Recordset.h"

namespace VTMDesignLoadObj11 {
namespace {

// Every row of a table in its natural order, each handed to `read`.
template <class Read>
void ForEachRow(dao::Database& db, const std::string& table, Read&& read) {
  dao::Recordset rs = db.OpenRecordset("SELECT * From " + table);
  while (!rs.Eof()) {
    read(rs);
    rs.MoveNext();
  }
  rs.Close();
}

}  // namespace

std::unique_ptr<RTSTable> ReadRTSDatabase(const std::filesystem::path& path) {
  dao::Database db = dao::DefaultWorkspace().OpenDatabase(path, false, true);
  std::vector<BldgWtRow> bldgWts;
  ForEachRow(db, "BldgWts", [&](dao::Recordset& rs) {
    bldgWts.push_back({rs.Fields("ID").AsLong(), rs.Fields("BldgWt").AsDouble()});
  });
  std::vector<PctGlassRow> pctGlass;
  ForEachRow(db, "PctGlass", [&](dao::Recordset& rs) {
    pctGlass.push_back({rs.Fields("ID").AsLong(), rs.Fields("PctGlass").AsDouble()});
  });
  std::vector<RTSValueRow> values;
  ForEachRow(db, "RTSValues", [&](dao::Recordset& rs) {
    const dao::Field pctGlassID = rs.Fields("PctGlassID");
    values.push_back({rs.Fields("CoeffType").AsString(), rs.Fields("ZoneType").AsString(),
                      rs.Fields("BldgWtID").AsLong(), rs.Fields("Carpeted").AsBool(),
                      pctGlassID.IsNull() ? std::nullopt : std::optional<int32_t>(pctGlassID.AsLong()),
                      rs.Fields("Hour").AsLong(), rs.Fields("RTSCoefficient").AsDouble()});
  });
  return std::make_unique<RTSTable>(std::move(bldgWts), std::move(pctGlass), std::move(values));
}

}  // namespace VTMDesignLoadObj11
