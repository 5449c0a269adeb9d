#pragma once
// Elements of a test project stored through the libraries themselves: zones
// with their exposures, air systems serving zones, walls; the project's
// tree table written from a list of nodes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProjectSchema/ProjectFiles.h"
#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/model/system/SystemZones.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMSystemObj10/CAirSystem.h"
#include "VTMWallObj10/CWall.h"

namespace QRD41::test {

namespace fs = std::filesystem;

// A zone with the exposures of its wall slots and roof slots (from slot 1).
inline int16_t StoreZone(const fs::path& project, const std::string& name, const std::vector<int16_t>& walls = {},
                         const std::vector<int16_t>& roofs = {}) {
  BoundElement<VTMSpaceObj10::CSpace> bound(project, ProjectSchema::SpaceFileSuffix);
  VTMSpaceObj10::CSpace& space = bound.element;
  EXPECT_TRUE(space.CreateDefault());
  space.SetName(name);
  for (size_t k = 0; k < walls.size(); ++k) space.GetWall(static_cast<int16_t>(k + 1))->SetExposure(walls[k]);
  for (size_t k = 0; k < roofs.size(); ++k) space.GetRoof(static_cast<int16_t>(k + 1))->SetExposure(roofs[k]);
  EXPECT_TRUE(space.Save());
  return space.Index();
}

// A variable-volume air system of the default template serving the zones, one zone record each.
inline int16_t StoreAirSystem(const fs::path& project, const std::string& name, const std::vector<int16_t>& zones) {
  dao::Database db = dao::DBEngine::Instance().OpenDatabase(project / "QRD41INX.MDB");
  int16_t index = 0;
  {
    VTMSystemObj10::CAirSystem system;
    system.SetWorkPath(project.string());
    system.SetDBHandle(db);
    system.SetFilePrefix("QRD41A");
    system.SetDefFileName("QRD41A00.Dat");
    system.SetMask(0x3FFFFF);
    EXPECT_TRUE(system.CreateDefault());
    system.GetAirSystem().SetName(name);
    system.GetAirSystem().SetSystemType(VTMSystemObj10::System_Types::VAV);
    AssignZones(system, zones);
    EXPECT_TRUE(system.Save());
    index = static_cast<int16_t>(system.Index());
    system.SetDBHandle(dao::Database());
  }
  db.Close();
  return index;
}

inline int16_t StoreWall(const fs::path& project, const std::string& name) {
  BoundElement<VTMWallObj10::CWall> bound(project, ProjectSchema::WallFileSuffix);
  EXPECT_TRUE(bound.element.CreateDefault());
  bound.element.SetName(name);
  EXPECT_EQ(bound.element.Save(), 0);
  return bound.element.Index();
}

}  // namespace QRD41::test
