/*
 * Works out sol-air temperatures, winter loss and wall areas as free functions that keep no state
 * between calls. Products and differences are formed in double and narrowed to single at each
 * stored step, so regrouping them can change the last digits.
 */
#include "VTMDesignLoadObj11/kernels/OpaqueConduction.h"

#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {

void SolAirTemperatures(const DesignDay& day, int16_t exposure, const OpaqueAssembly& assembly, HourlyProfile& tsa) {
  const float ho = vb::ToSingle(vb::Divide(1.0, assembly.OutsideSurfaceResistance));
  const HourlyProfile& itot = day.ITOT(exposure);
  for (int h = 0; h <= 23; ++h) {
    const double absorbed = static_cast<double>(day.SolarMult) * itot[h] * assembly.Absorptivity;
    // With multiplier 1, irradiance 200, absorptivity 0.9, resistance 0.25 (ho = 4) and 95
    // outdoors: 180 / 4 + 95 = 140.
    tsa[h] = vb::ToSingle(absorbed / ho + day.DB[h]);
  }
}

float HeatingTransmission(float heatSetpt, float winterDB, float uValue, float area,
                          const psychro::MinMaxHelper& minMax) {
  const float conductance = vb::ToSingle(static_cast<double>(uValue) * area);
  const float loss = vb::ToSingle((static_cast<double>(heatSetpt) - winterDB) * conductance);
  return vb::ToSingle(minMax.MaxOf(loss, 0.0));
}

PlenumSplit SplitByPlenumShare(float netArea, float grossArea, int16_t plenumPercent,
                               const psychro::MinMaxHelper& minMax) {
  PlenumSplit split;
  const double share = static_cast<double>(plenumPercent) * grossArea * 0.01;
  // Net 80 of gross 100 at 30 percent gives the plenum 30 and the room 50; at 90 percent the
  // plenum takes all 80.
  split.PlenumArea = vb::ToSingle(minMax.MinOf(netArea, share));
  split.RoomArea = vb::ToSingle(minMax.MaxOf(static_cast<double>(netArea) - split.PlenumArea, 0.0));
  return split;
}

float NetOpaqueArea(float grossArea, float doorArea, float doorGlassArea, float window1Area, float window2Area,
                    const psychro::MinMaxHelper& minMax) {
  float net = vb::ToSingle(static_cast<double>(grossArea) - doorArea);
  net = vb::ToSingle(static_cast<double>(net) - doorGlassArea);
  net = vb::ToSingle(static_cast<double>(net) - window1Area);
  net = vb::ToSingle(static_cast<double>(net) - window2Area);
  // Only the final difference is clamped; the running net may go negative before it.
  return vb::ToSingle(minMax.MaxOf(net, 0.0));
}

}  // namespace VTMDesignLoadObj11
