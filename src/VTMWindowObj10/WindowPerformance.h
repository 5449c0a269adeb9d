#pragma once
// Overall U-value and shade coefficient of a window type from its panes, gap,
// frame and internal shade. Inch-pound units throughout.

#include "VTMWindowObj10/VTMWindowObjStruct.h"

namespace VTMWindowObj10 {

// The named results of the calculation, each held in single precision.
struct WindowPerformance {
  float CenterResistance = 0;    // films, glass and gaps, h·ft²·°F/Btu
  float CenterUValue = 0;        // centre of glass, Btu/h·ft²·°F
  float EdgeUValue = 0;          // edge-of-glass band
  float FrameArea = 0;           // ft²
  float FrameUValue = 0;
  float FrameWidth = 0;          // ft, equal on all four sides
  float EdgeBandWidth = 0;       // ft
  float CenterArea = 0;          // ft²
  float EdgeArea = 0;            // ft²
  float OverallUValue = 0;       // area-weighted, internal shade included
  float SystemTrans = 0;         // solar transmittance of the panes together
  float SystemReflect = 0;       // solar reflectance of the panes together
  float AbsorbedHeatUValue = 0;  // U-value with the summer outside film, for the inward share of absorbed heat
  float GlazingHeatGain = 0;     // solar heat gain coefficient of the glazed area
  float FrameHeatGain = 0;       // solar heat gain coefficient of the frame
  float HeatGain = 0;            // solar heat gain coefficient of the whole window
  float OverallShadeCo = 0;      // HeatGain relative to the reference glass
};

// Works out the window's performance. Pane positions without a pane are made
// transparent in the record (transmittance 1, reflectance and absorptance 0),
// which the pane-system sums rely on. An arithmetic fault (a window of no
// area, a divisor of zero, a result beyond single precision) raises vb::Error.
WindowPerformance EvaluatePerformance(WindowRecord& record);

// Evaluates the window and stores OverallUValue and OverallShadeCo in the
// record; when the evaluation fails both keep their values.
void CalculatePerformance(WindowRecord& record);

}  // namespace VTMWindowObj10
