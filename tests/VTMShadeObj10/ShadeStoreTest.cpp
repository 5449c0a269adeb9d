#include <gtest/gtest.h>

#include "VTMShadeObj10/CShade.h"
#include "support/ErrorLog.h"
#include "support/OpenProject.h"

using VTMShadeObj10::CShade;

namespace {

TEST(ShadeStore, EveryDimensionSurvivesSaveAndLoad) {
  zelkor::test::OpenProject project;
  CShade shade;
  zelkor::test::ErrorLog errors{shade.OnError};
  shade.SetDBHandle(project.db);
  shade.SetFileName(project.File("SHD.DAT"));
  shade.SetRevealDepth(6);
  shade.SetOvhgExt(24);
  shade.SetOvhgHeight(12);
  shade.SetOvhgRHExt(3);
  shade.SetOvhgLHExt(4);
  shade.SetRHFinSep(5);
  shade.SetRHFinExt(18);
  shade.SetRHFinHeight(2);
  shade.SetLHFinSep(7);
  shade.SetLHFinExt(19);
  shade.SetLHFinHeight(1);
  ASSERT_TRUE(shade.Save());
  EXPECT_EQ(vb::Trim(shade.Name()), "Shade 1");
  // The shade keeps no summary: its row is index and name only.
  EXPECT_EQ(project.Scalar("SELECT szName FROM ShadeIndex WHERE nIndex = 1").AsString(), shade.Name());

  CShade loaded;
  loaded.SetDBHandle(project.db);
  loaded.SetFileName(project.File("SHD.DAT"));
  ASSERT_TRUE(loaded.Load(1));
  const auto a = vb::Pack(shade.GetShadeStruct());
  const auto b = vb::Pack(loaded.GetShadeStruct());
  EXPECT_EQ(a, b);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
