#pragma once
// Window type records for the tests of the window library.

#include <string>

#include "VTMWindowObj10/VTMWindowObjStruct.h"

namespace VTMWindowObj10 {

// A window whose every field holds a value of its own.
inline WindowRecord TripleGlazedSkylight() {
  WindowRecord w;
  w.Name = "North Office Skylight";
  w.WindowType = true;
  w.Height = 5.5f;
  w.Width = 4.25f;
  w.FrameType = 3;
  w.ShadeType = 12;
  w.OverallUValue = 0.31f;
  w.OverallShadeCo = 0.42f;
  for (int i = 1; i <= 3; ++i) {
    w.GlassTypeID(i) = static_cast<int16_t>(6 + i);
    w.GlassNameEnglish(i) = "Glass E" + std::to_string(i);
    w.GlassNameMetric(i) = "Glass M" + std::to_string(i);
    w.GlassTrans(i) = 0.7f + 0.01f * i;
    w.GlassReflect(i) = 0.1f + 0.01f * i;
    w.GlassAbsorp(i) = 0.2f - 0.02f * i;
    w.GlassThickness(i) = 0.125f * i;
    w.GlassConductivity(i) = 0.5f + 0.01f * i;
  }
  w.GapTypeID = 4;
  w.GapNameEnglish = "1/2 in. Argon";
  w.GapNameMetric = "13 mm Argon";
  return w;
}

}  // namespace VTMWindowObj10
