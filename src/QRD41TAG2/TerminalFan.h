#pragma once
// The electric power of a zone terminal's fan and the air a fan-powered box
// delivers to its reheat coil, as the equipment tags report them.

#include <cstdint>

namespace QRD41TAG2 {

// How the user gave a terminal fan's power.
enum class TermFanSpec : int32_t {
  Horsepower = 0,      // fan value in hp
  StaticPressure = 1,  // fan value in in. of water, with airflow and efficiency
  Kilowatts = 2,       // fan value in kW
};

// The fan's electric power in kW written into `kW`; an unknown specification
// leaves `kW` as it was. An efficiency below 0.001 counts as 0.001, so a
// missing efficiency gives a large power rather than a division by zero.
void CalcTermFanKW(int32_t spec, double fanValue, double airflowCfm, double efficiency, float& kW);

// Air of a fan-powered box in the heating design, °F, cfm, kW; `k` is the
// air heat-capacity factor (Btu/h per cfm and °F at the site's pressure).
struct FanBoxAir {
  double maxCfm = 0;      // whole airflow of a series box
  double minCfm = 0;      // primary air
  double fanCfm = 0;      // induced air of a parallel box
  double plenumDB = 0;    // induced plenum air
  double coldDuctDB = 0;  // primary air
  double fanKW = 0;
  double k = 0;
};

// Series box: the fan moves the whole airflow and adds its heat to the mix
// of primary and plenum air. Zero Max or K raises Division by zero.
float SeriesBoxEnteringDB(const FanBoxAir& air);
// Parallel box: the fan heats only the induced air, which then mixes with
// the primary air. Zero Fan, Fan + Min or K raises Division by zero.
float ParallelBoxEnteringDB(const FanBoxAir& air);

// Air leaving a reheat coil of `reheatMBH` over `airflowCfm` that enters at
// `enteringDB`. Zero airflow or K raises Division by zero.
float ReheatLeavingDB(double reheatMBH, double airflowCfm, double k, float enteringDB);

}  // namespace QRD41TAG2
