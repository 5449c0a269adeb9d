#pragma once
// A project made through the element libraries, with the walls, roofs,
// windows, doors and shades an engineer would enter: for the input report
// tests.

#include <span>
#include <string>

#include "QRD41SCM/InputCheckFixture.h"
#include "VTMShadeObj10/CShade.h"
#include "support/AssemblyLayers.h"

namespace reporttest {

using zelkor::test::AssemblyLayer;

class LibraryElements : public scmtest::InputCheck {
 protected:
  template <class AssemblyElement>
  int16_t StoreAssembly(const char* file, const std::string& name, std::span<const AssemblyLayer> layers,
                        int16_t color = 1) {
    AssemblyElement assembly;
    Bind(assembly, file);
    EXPECT_TRUE(assembly.CreateDefault());
    assembly.SetName(name);
    zelkor::test::BuildAssembly(assembly, layers);
    assembly.SetColor(color);
    assembly.SetAbsorptivity(0.9f);
    EXPECT_EQ(assembly.Save(), Assembly::SaveSucceeded);
    return assembly.Index();
  }
  int16_t StoreWall(const std::string& name, std::span<const AssemblyLayer> layers, int16_t color = 1) {
    return StoreAssembly<VTMWallObj10::CWall>("WAL.DAT", name, layers, color);
  }
  int16_t StoreWindow(const std::string& name, float height, float width) {
    VTMWindowObj10::CWindow window;
    Bind(window, "WIN.DAT");
    window.SetName(name);
    window.SetHeight(height);
    window.SetWidth(width);
    window.SetOverallUValue(0.55f);
    window.SetOverallShadeCo(0.62f);
    EXPECT_TRUE(window.Save());
    return window.Index();
  }
  int16_t StoreDoor(const std::string& name, bool glassShaded) {
    VTMDoorObj10::CDoor door;
    Bind(door, "DOR.DAT");
    door.SetName(name);
    door.SetGrossArea(21);
    door.SetSolidUValue(0.4f);
    door.SetGlassArea(3.5f);
    door.SetGlassUValue(0.6f);
    door.SetGlassShadeCo(0.7f);
    door.SetGlassShaded(glassShaded);
    EXPECT_TRUE(door.Save());
    return door.Index();
  }
  // A shade with a 2 ft overhang, 6 in above the window; fins only on the right.
  int16_t StoreShade(const std::string& name) {
    VTMShadeObj10::CShade shade;
    Bind(shade, "SHD.DAT");
    shade.SetName(name);
    shade.SetRevealDepth(4);
    shade.SetOvhgExt(24);
    shade.SetOvhgHeight(6);
    shade.SetOvhgRHExt(12);
    shade.SetOvhgLHExt(10);
    shade.SetRHFinExt(18);
    shade.SetRHFinHeight(3);
    shade.SetRHFinSep(2);
    EXPECT_TRUE(shade.Save());
    return shade.Index();
  }
  int16_t StoreRoof(const std::string& name, std::span<const AssemblyLayer> layers, int16_t color = 1) {
    return StoreAssembly<VTMRoofObj10::CRoof>("ROF.DAT", name, layers, color);
  }

  // 4 in of face brick and 2 in of insulation; 8 in of concrete alone.
  static constexpr AssemblyLayer kBrickWall[] = {{4, 0.75f, 120, 0.2f, "Face brick"},
                                                 {2, 0.02f, 2, 0.3f, "Insulation"}};
  static constexpr AssemblyLayer kConcreteWall[] = {{8, 1.0f, 140, 0.22f, "Heavyweight concrete"}};
};

}  // namespace reporttest
