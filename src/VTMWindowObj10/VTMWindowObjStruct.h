#pragma once
// The window type record of the window data file: 330 bytes, record k at
// byte offset 330 × k, record 0 the default window type.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "vb/Array.h"
#include "vb/Boolean.h"
#include "vb/FixedString.h"

namespace VTMWindowObj10 {

// Pane arrays run over positions 1 to 3; position 1 is the outermost pane.
using PaneSingles = vb::Array<float, 1, 3>;

struct WindowRecord {
  static constexpr std::size_t Length = 330;
  static constexpr std::string_view DefaultNameWord = "Window";

  vb::FixedString<30> Name;
  vb::Boolean WindowType;            // the internal shade applies only to a window flagged True
  float Height = 0;                  // ft
  float Width = 0;                   // ft
  int16_t FrameType = 0;             // frame code 0 to 4
  int16_t ShadeType = 0;             // internal shade code 0 to 15
  float OverallUValue = 0;           // Btu/h·ft²·°F
  float OverallShadeCo = 0;          // dimensionless
  vb::Array<int16_t, 1, 3> GlassTypeID;  // 0 or less: no pane in that position
  vb::Array<vb::FixedString<25>, 1, 3> GlassNameEnglish;
  vb::Array<vb::FixedString<25>, 1, 3> GlassNameMetric;
  PaneSingles GlassTrans;            // solar transmittance, fraction
  PaneSingles GlassReflect;          // solar reflectance, fraction
  PaneSingles GlassAbsorp;           // solar absorptance, fraction
  PaneSingles GlassThickness;        // in
  PaneSingles GlassConductivity;     // Btu/h·ft·°F
  int16_t GapTypeID = 0;             // gap code 0 to 5, the same for every gap
  vb::FixedString<30> GapNameEnglish;
  vb::FixedString<30> GapNameMetric;

  template <class IO>
  void Fields(IO& io) {
    io(Name); io(WindowType); io(Height); io(Width); io(FrameType); io(ShadeType);
    io(OverallUValue); io(OverallShadeCo); io(GlassTypeID); io(GlassNameEnglish); io(GlassNameMetric);
    io(GlassTrans); io(GlassReflect); io(GlassAbsorp); io(GlassThickness); io(GlassConductivity);
    io(GapTypeID); io(GapNameEnglish); io(GapNameMetric);
  }
};

// The window type every new project starts from: a double-glazed window.
WindowRecord DefaultWindowRecord();

// Writes the default window type as record 0 of the data file, creating the
// file when it does not exist; records behind it are left as they are.
void WriteDefaultWindowRecord(const std::filesystem::path& dataFile);

}  // namespace VTMWindowObj10
