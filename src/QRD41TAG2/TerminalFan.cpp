/*
 * Works out a terminal fan's electric power and the air temperatures before and after a reheat
 * coil. A caller starts with CalcTermFanKW, puts the kW in FanBoxAir, takes the entering
 * temperature for its kind of box and passes that to ReheatLeavingDB. Sums run in double, and
 * vb::ToSingle narrows each result.
 */
#include "QRD41TAG2/TerminalFan.h"

#include <algorithm>

#include "vb/Convert.h"

namespace QRD41TAG2 {

namespace {
constexpr double kKWPerHorsepower = 0.746;
// kW per (in. of water × cfm) of a fan of efficiency 1.
constexpr double kKWPerInchCfm = 0.0001173;
constexpr double kLowestEfficiency = 0.001;
constexpr double kBtuhPerKW = 3412.0;
constexpr double kBtuhPerMBH = 1000.0;
}  // namespace

void CalcTermFanKW(int32_t spec, double fanValue, double airflowCfm, double efficiency, float& kW) {
  switch (static_cast<TermFanSpec>(spec)) {
    case TermFanSpec::Horsepower:
      kW = vb::ToSingle(fanValue * kKWPerHorsepower);
      break;
    case TermFanSpec::StaticPressure:
      kW = vb::ToSingle(fanValue * airflowCfm * kKWPerInchCfm / std::max(efficiency, kLowestEfficiency));
      break;
    case TermFanSpec::Kilowatts:
      kW = vb::ToSingle(fanValue);
      break;
  }
}

float SeriesBoxEnteringDB(const FanBoxAir& air) {
  // With 1000 cfm maximum, 300 minimum, plenum air at 75 and primary air at 55, the mix is (700 ×
  // 75 + 55 × 300) / 1000 = 69 °F before fan heat.
  const double mixed = vb::Divide((air.maxCfm - air.minCfm) * air.plenumDB + air.coldDuctDB * air.minCfm, air.maxCfm);
  return vb::ToSingle(mixed + vb::Divide(air.fanKW * kBtuhPerKW, air.maxCfm * air.k));
}

float ParallelBoxEnteringDB(const FanBoxAir& air) {
  const double inducedDB = vb::Divide(air.fanKW * kBtuhPerKW, air.fanCfm * air.k) + air.plenumDB;
  return vb::ToSingle(vb::Divide(inducedDB * air.fanCfm + air.coldDuctDB * air.minCfm, air.fanCfm + air.minCfm));
}

float ReheatLeavingDB(double reheatMBH, double airflowCfm, double k, float enteringDB) {
  return vb::ToSingle(vb::Divide(reheatMBH * kBtuhPerMBH, airflowCfm * k) + enteringDB);
}

}  // namespace QRD41TAG2
