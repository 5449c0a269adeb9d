#pragma once
// Which radiant time series a space gets: by zone type (exterior or
// interior), building weight class, carpet and glass class, from the tables
// of the radiant time series database. The rows come through RTSRowSource, so
// the selection does not care whether they are read from the database for
// each space or held in memory for the whole run (RTSTable).

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "VTMDesignLoadObj11/kernels/RadiantTimeSeries.h"

namespace VTMDesignLoadObj11 {

// A row of the table "BldgWts": a building weight class, lb/ft² of floor.
struct BldgWtRow {
  int32_t ID = 0;
  double BldgWt = 0;
};

// A row of the table "PctGlass": a glass class, percent of the wall area.
struct PctGlassRow {
  int32_t ID = 0;
  double PctGlass = 0;
};

// The conditions on the table "RTSValues" that pick one series.
struct RTSSeriesQuery {
  std::string_view CoeffType;  // "Solar" or "NonSolar"
  std::string_view ZoneType;   // "Exterior" or "Interior"
  int32_t BldgWtID = 0;
  bool Carpeted = false;
  std::optional<int32_t> PctGlassID;  // a condition for exterior spaces only
};

class RTSRowSource {
 public:
  virtual ~RTSRowSource() = default;
  // Every row of "BldgWts" in the table's own order, which runs from light to heavy.
  virtual std::vector<BldgWtRow> BldgWts() = 0;
  // Every row of "PctGlass" in the table's own order, from least glass to most.
  virtual std::vector<PctGlassRow> PctGlass() = 0;
  // `RTSCoefficient` of the "RTSValues" rows that meet every condition of the
  // query (texts compared without regard to case), ordered by `Hour` ascending.
  virtual std::vector<double> RTSValues(const RTSSeriesQuery& query) = 0;
};

// A row of the table "RTSValues".
struct RTSValueRow {
  std::string CoeffType;
  std::string ZoneType;
  int32_t BldgWtID = 0;
  bool Carpeted = false;
  std::optional<int32_t> PctGlassID;  // none for interior series
  int32_t Hour = 0;
  double RTSCoefficient = 0;
};

// The whole database held in memory: read once, queried for every space.
// Each distinct series is looked up once; the spaces that share it are
// given the same factors again. Spaces calculated at the same time may ask at once.
class RTSTable final : public RTSRowSource {
 public:
  RTSTable(std::vector<BldgWtRow> bldgWts, std::vector<PctGlassRow> pctGlass, std::vector<RTSValueRow> values);

  std::vector<BldgWtRow> BldgWts() override { return bldgWts_; }
  std::vector<PctGlassRow> PctGlass() override { return pctGlass_; }
  std::vector<double> RTSValues(const RTSSeriesQuery& query) override;

 private:
  std::vector<BldgWtRow> bldgWts_;
  std::vector<PctGlassRow> pctGlass_;
  std::vector<RTSValueRow> values_;
  // The series found so far, by query with its texts in capitals.
  using SeriesKey = std::tuple<std::string, std::string, int32_t, bool, std::optional<int32_t>>;
  std::map<SeriesKey, std::vector<double>> series_;
  std::mutex seriesMutex_;
};

// The building weight class: walking the rows in order, a row is taken while
// the weight lies above the midpoint between it and the last row taken (the
// first row against 0); a weight on a midpoint stays in the lighter class.
// At least ID 1. Raises Overflow (6) for a class weight beyond 16 bits.
int32_t SelectBldgWtID(std::span<const BldgWtRow> rows, float buildingWeight);

// The glass class for a glass fraction (0 to 1): the same walk over the rows
// from the second row on; the first row is a sentinel that is never chosen,
// so a fraction of 0 takes the second row. A table of one row raises
// "No current record." (3021); an empty table gives ID 0, which no series has.
int32_t SelectPctGlassID(std::span<const PctGlassRow> rows, float glassFraction);

// Glass area over wall area, 0 for a space without wall area. Skylights count
// as glass but roofs not as wall.
float RTSGlassFraction(double glassArea, double wallArea);

// What the selection needs to know of a space.
struct RTSSpaceClass {
  bool Exterior = false;  // any wall or roof row with a gross area above 0
  bool Carpeted = false;
  float BuildingWeight = 0;  // lb/ft² of floor
  float GlassFraction = 0;   // exterior spaces only, from RTSGlassFraction
};

// Reads the series of the space into `rts`: for an exterior space the solar
// and non-solar series of its weight, carpet and glass class; for an interior
// space only the non-solar series of its weight and carpet, leaving the solar
// series as it was. A series without rows raises "No current record." (3021);
// more than 24 rows raise Subscript out of range (9) after the first 24 are
// stored; fewer leave the remaining factors as they were.
void ReadRTSCoeffs(RTSRowSource& source, const RTSSpaceClass& space, RTSCoeffsRec& rts);

}  // namespace VTMDesignLoadObj11
