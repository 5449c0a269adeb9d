#pragma once
// The door type record of the door data file: 62 bytes, record k at byte
// offset 62 × k, record 0 the default door type.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "vb/Boolean.h"
#include "vb/FixedString.h"

namespace VTMDoorObj10 {

// How the door's area was entered; callers pass 32 bits, the record keeps 16.
enum DoorAreaSpec : int32_t {
  DAS_AREA = 0,              // the gross area directly
  DAS_HEIGHT_AND_WIDTH = 1,  // as height and width, whose product the editors store as the gross area
};

struct DoorRecord {
  static constexpr std::size_t Length = 62;
  static constexpr std::string_view DefaultNameWord = "Door";

  vb::FixedString<30> Name;
  float GrossArea = 0;     // ft², glass included
  float SolidUValue = 0;   // Btu/h·ft²·°F
  float GlassArea = 0;     // ft²
  float GlassUValue = 0;   // Btu/h·ft²·°F
  float GlassShadeCo = 0;  // dimensionless
  vb::Boolean GlassShaded;  // the glass is shaded all day
  int16_t AreaSpec = 0;    // a DoorAreaSpec value; any 16-bit value is kept
  float Height = 0;        // ft
  float Width = 0;         // ft

  template <class IO>
  void Fields(IO& io) {
    io(Name); io(GrossArea); io(SolidUValue); io(GlassArea); io(GlassUValue); io(GlassShadeCo);
    io(GlassShaded); io(AreaSpec); io(Height); io(Width);
  }
};

// The door type every new project starts from: a solid 3 ft by 7 ft door.
DoorRecord DefaultDoorRecord();

// Writes the default door type as record 0 of the data file, creating the
// file when it does not exist; records behind it are left as they are.
void WriteDefaultDoorRecord(const std::filesystem::path& dataFile);

}  // namespace VTMDoorObj10
