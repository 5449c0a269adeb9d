#pragma once
// The external shade record of the shade data file: 74 bytes, record k at
// byte offset 74 × k, record 0 the default shade type. Every dimension is in
// inches; right and left are the sides the shading calculation assigns.

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "vb/FixedString.h"

namespace VTMShadeObj10 {

struct ShadeRecord {
  static constexpr std::size_t Length = 74;
  static constexpr std::string_view DefaultNameWord = "Shade";

  vb::FixedString<30> Name;
  float RevealDepth = 0;  // how far the glass sits behind the outer wall face
  float OvhgExt = 0;      // overhang projection from the wall face
  float OvhgHeight = 0;   // overhang height above the top of the window
  float OvhgRHExt = 0;    // overhang extension beyond the right edge of the window
  float OvhgLHExt = 0;    // overhang extension beyond the left edge of the window
  float RHFinSep = 0;     // right fin distance from the right edge of the window
  float RHFinExt = 0;     // right fin projection from the wall face
  float RHFinHeight = 0;  // right fin top above the top of the window
  float LHFinSep = 0;     // left fin distance from the left edge of the window
  float LHFinExt = 0;     // left fin projection from the wall face
  float LHFinHeight = 0;  // left fin top above the top of the window

  template <class IO>
  void Fields(IO& io) {
    io(Name); io(RevealDepth); io(OvhgExt); io(OvhgHeight); io(OvhgRHExt); io(OvhgLHExt);
    io(RHFinSep); io(RHFinExt); io(RHFinHeight); io(LHFinSep); io(LHFinExt); io(LHFinHeight);
  }
};

// The shade type every new project starts from: no external shading.
ShadeRecord DefaultShadeRecord();

// Writes the default shade type as record 0 of the data file, creating the
// file when it does not exist; records behind it are left as they are.
void WriteDefaultShadeRecord(const std::filesystem::path& dataFile);

}  // namespace VTMShadeObj10
