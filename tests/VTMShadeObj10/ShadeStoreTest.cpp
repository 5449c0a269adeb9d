/*
 * Saves shades through CShade to a project's SHD.DAT and reads them back with a second CShade, so
 * that what is compared came from storage and not from the first object's memory. Each object
 * needs its database handle and file name before Save or Load. One test follows good values all
 * the way round; the other stores out-of-range lengths and checks that Load reports them and takes
 * nothing.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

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
  // The eleven values all differ, so two fields swapped on the way to or from the file cannot
  // cancel out.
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
  // No name was set, so the save itself has to supply this one.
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

// A shade holding a length the shade editors refuse is refused on Load with
// one error naming the file, the shade, the field and the value, and nothing
// of it is taken: the calculation never reads it.
TEST(ShadeStore, ALengthTheEditorsRefuseIsRefusedNamingTheShadeTheFieldAndTheValue) {
  using VTMShadeObj10::ShadeRecord;
  const struct {
    const char* what;
    // The lambdas below capture nothing, which lets them convert to this plain function pointer.
    void (*damage)(ShadeRecord&);
    const char* said;
  } cases[] = {
      {"an overhang depth not a number", [](ShadeRecord& s) { s.OvhgExt = std::numeric_limits<float>::quiet_NaN(); },
       "its overhang projection is NAN, outside 0 to 3000 in"},
      {"a negative reveal", [](ShadeRecord& s) { s.RevealDepth = -6; },
       "its reveal depth is -6 in, outside 0 to 3000 in"},
      {"a fin beyond the farthest", [](ShadeRecord& s) { s.LHFinSep = -4000; },
       "its left fin distance from the window is -4000 in, outside -3000 to 3000 in"},
  };
  zelkor::test::OpenProject project;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShadeRecord damaged = VTMShadeObj10::DefaultShadeRecord();
    damaged.Name = "Deep overhang";
    c.damage(damaged);
    CShade shade;
    shade.SetDBHandle(project.db);
    shade.SetFileName(project.File("SHD.DAT"));
    shade.SetShadeStruct(damaged);
    // Has to come before Save, so that the damaged value reaches the file and the refusal falls to
    // Load.
    shade.TakeRecordsAsStored();  // stored as a damaged file holds it
    ASSERT_TRUE(shade.Save());

    CShade loaded;
    loaded.SetDBHandle(project.db);
    loaded.SetFileName(project.File("SHD.DAT"));
    zelkor::test::ErrorLog log{loaded.OnError};
    // The cases share one project, so the record number is taken from the shade just saved instead
    // of being assumed.
    EXPECT_FALSE(loaded.Load(shade.Index()));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.last().error.Number, ElementStore::DamagedRecordError);
    const std::string& message = log.last().error.Description;
    const std::string named = "the shade \"Deep overhang\" (record " + std::to_string(shade.Index()) + " of " +
                              project.File("SHD.DAT").filename().string() + ")";
    EXPECT_NE(message.find(named), std::string::npos) << message;
    EXPECT_NE(message.find(c.said), std::string::npos) << message;
    EXPECT_EQ(loaded.Index(), 0) << "nothing of the damaged record is taken";
  }
}

}  // namespace
