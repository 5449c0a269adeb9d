#pragma once
// A blank project with four zones stored through the space library and a
// small wall, roof and window library, for the replace tests: each zone
// holds values the cases replace in some zones and not in others.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QRD41/model/shell/ProjectBinding.h"
#include "QRD41/model/shell/basZelkor.h"
#include "VTMRoofObj10/CRoof.h"
#include "VTMSpaceObj10/CSpace.h"
#include "VTMWallObj10/CWall.h"
#include "support/OpenProject.h"

namespace QRD41::test {

class ZoneProject : public zelkor::test::OpenProject {
 public:
  using Edit = std::function<void(VTMSpaceObj10::CSpace&)>;

  // A stored zone: the default space, named, edited.
  int16_t StoreZone(const std::string& name, const Edit& edit) {
    BoundElement<VTMSpaceObj10::CSpace> bound(Folder(), ProjectSchema::SpaceFileSuffix);
    VTMSpaceObj10::CSpace& space = bound.element;
    EXPECT_TRUE(space.CreateDefault());
    space.SetName(name);
    edit(space);
    EXPECT_TRUE(space.Save());
    return space.Index();
  }
  // A library element of that name: a wall or a roof.
  template <class Element>
  int16_t StoreElement(std::string_view fileSuffix, const std::string& name) {
    BoundElement<Element> bound(Folder(), fileSuffix);
    EXPECT_TRUE(bound.element.CreateDefault());
    bound.element.SetName(name);
    EXPECT_EQ(bound.element.Save(), 0);
    return bound.element.Index();
  }
  int16_t StoreWall(const std::string& name) {
    return StoreElement<VTMWallObj10::CWall>(ProjectSchema::WallFileSuffix, name);
  }
  int16_t StoreRoof(const std::string& name) {
    return StoreElement<VTMRoofObj10::CRoof>(ProjectSchema::RoofFileSuffix, name);
  }
  std::unique_ptr<VTMSpaceObj10::CSpace> Load(int16_t index) {
    auto space = std::make_unique<VTMSpaceObj10::CSpace>();
    space->SetDBHandle(db);
    space->SetFileName(SpaceFile());
    EXPECT_TRUE(space->Load(index));
    space->SetDBHandle(dao::Database());
    return space;
  }
  std::filesystem::path SpaceFile() const {
    return Folder() / ProjectSchema::ProjectFileName(ProjectSchema::SpaceFileSuffix);
  }
  // The bytes of the space file: every record as stored.
  std::string SpaceBytes() const {
    std::ifstream in(SpaceFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

}  // namespace QRD41::test
