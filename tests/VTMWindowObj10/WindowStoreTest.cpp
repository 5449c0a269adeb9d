// The window type as an element of a project: storage, the performance
// calculation through the object, its pane accessors and its change cascade.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <filesystem>
#include <memory>

#include "VTMWindowObj10/CWindow.h"
#include "VTMWindowObj10/WindowSamples.h"
#include "support/ErrorLog.h"
#include "support/OpenProject.h"
#include "support/RecordFile.h"

namespace VTMWindowObj10 {
namespace {

using zelkor::test::ErrorLog;

// Gives a test an open project and a window bound to it. The member order matters: errors takes
// window.OnError and so must follow window, and window is destroyed before the project whose
// database handle it was given.
class WindowStore : public ::testing::Test {
 protected:
  // The store's rows, links and cascades, whatever the window holds: a
  // blank window has no U-value.
  WindowStore() {
    Bind(window);
    window.TakeRecordsAsStored();
  }

  // The database takes the summary rows and links, WIN.DAT the packed records. A window needs both
  // before it can save or load.
  void Bind(CWindow& w) {
    w.SetDBHandle(project.db);
    w.SetFileName(project.File("WIN.DAT"));
  }
  // A second object starts with nothing of the first in memory, so what it shows after Load came
  // from storage. Its errors do not reach the errors member, which listens to window alone.
  std::unique_ptr<CWindow> NewWindow() {
    auto w = std::make_unique<CWindow>();
    Bind(*w);
    return w;
  }
  // A column name cannot be bound as an SQL parameter, so it is joined into the text, while the
  // index is bound.
  dao::Value Column(const std::string& column, int index) {
    return project.Scalar("SELECT " + column + " FROM WindowIndex WHERE nIndex = ?", {index});
  }

  zelkor::test::OpenProject project;
  CWindow window;
  ErrorLog errors{window.OnError};
};

TEST_F(WindowStore, RecordsGoToTheirPlaceAndComeBackByteForByte) {
  WindowRecord odd = TripleGlazedSkylight();
  odd.Name = "Odd";
  odd.WindowType = vb::Boolean::FromRaw(1);  // a stored Boolean other than -1 stays as it is
  // 1000 ft is the top of the range that Load accepts, so this record also shows that the limit
  // itself is allowed.
  odd.Height = 1000;  // the editors' tallest
  odd.GlassNameMetric(2) = vb::FixedString<25>();  // never set: NUL bytes
  for (const WindowRecord& stored : {TripleGlazedSkylight(), odd}) {
    auto w = NewWindow();
    w->SetWindowStruct(stored);
    ASSERT_TRUE(w->Save());
    const int k = w->Index();
    EXPECT_EQ(zelkor::test::StoredRecord<WindowRecord>(project.File("WIN.DAT"), k), vb::Pack(stored)) << k;

    auto back = NewWindow();
    ASSERT_TRUE(back->Load(static_cast<int16_t>(k)));
    EXPECT_EQ(back->Index(), k);
    EXPECT_EQ(vb::Pack(back->GetWindowStruct()), vb::Pack(stored)) << k;
  }
  // Record k starts at byte k * 330. Windows 1 and 2 take bytes 330 to 989, after the place of
  // record 0, hence three lengths.
  EXPECT_EQ(std::filesystem::file_size(project.File("WIN.DAT")), 3u * 330);
  // The row lists the window without its record.
  const WindowRecord w = TripleGlazedSkylight();
  EXPECT_EQ(Column("szName", 1).AsString(), w.Name.Get());
  EXPECT_EQ(Column("fOverallUValue", 1).AsSingle(), w.OverallUValue);
  EXPECT_EQ(Column("fOverallShadeCo", 1).AsSingle(), w.OverallShadeCo);
  EXPECT_EQ(Column("fHeight", 1).AsSingle(), w.Height);
  EXPECT_EQ(Column("fWidth", 1).AsSingle(), w.Width);
  EXPECT_TRUE(errors.empty());
}

TEST_F(WindowStore, TheRecordOverridesTheSummaryColumnsOnLoad) {
  window.SetWindowStruct(TripleGlazedSkylight());
  ASSERT_TRUE(window.Save());
  // Only the row changes, not WIN.DAT. Load must still give 0.31, and the 9, which is above the
  // limit of 5 for a U-value, must not make it fail.
  project.db.Execute("UPDATE WindowIndex SET szName = 'Renamed', fOverallUValue = 9 WHERE nIndex = 1");
  auto back = NewWindow();
  ASSERT_TRUE(back->Load(1));
  EXPECT_EQ(back->Name(), TripleGlazedSkylight().Name.Get());
  EXPECT_EQ(back->OverallUValue(), 0.31f);
}

// The double-glazed window of the worked example (5 ft by 4 ft, frame 2,
// gap 1, two clear panes), built through the object's own properties.
void MakeDoubleGlazed(CWindow& w) {
  w.SetHeight(5);
  w.SetWidth(4);
  w.SetFrameType(2);
  w.SetShadeType(0);
  w.SetGapTypeID(1);
  for (int16_t pane : {1, 2}) {
    w.SetGlassTypeID(pane, 1);
    w.SetGlassTrans(pane, 0.8f);
    w.SetGlassReflect(pane, 0.08f);
    w.SetGlassAbsorp(pane, 0.12f);
    w.SetGlassThickness(pane, 0.125f);
    w.SetGlassConductivity(pane, 0.5f);
  }
  // Position 3 is emptied explicitly, so the result does not depend on what the window held
  // before.
  w.SetGlassTypeID(3, 0);
}

// CalculatePerformance changes only the object in memory. The row and the record get the new
// values from the Save after it, which a second object then reads back.
TEST_F(WindowStore, CalculatedValuesAreStoredByTheNextSave) {
  MakeDoubleGlazed(window);
  window.CalculatePerformance();
  EXPECT_NEAR(window.OverallUValue(), 0.7238, 5e-5);
  EXPECT_NEAR(window.OverallShadeCo(), 0.7933, 5e-5);
  ASSERT_TRUE(window.Save());
  EXPECT_EQ(Column("fOverallUValue", 1).AsSingle(), window.OverallUValue());
  EXPECT_EQ(Column("fOverallShadeCo", 1).AsSingle(), window.OverallShadeCo());
  auto back = NewWindow();
  ASSERT_TRUE(back->Load(1));
  EXPECT_EQ(back->OverallUValue(), window.OverallUValue());
  EXPECT_TRUE(errors.empty());
}

TEST_F(WindowStore, AWindowWithNoPanesIsAnOpeningThroughItsFilms) {
  // Left-overs of panes whose glass type was taken away.
  window.SetWindowStruct(TripleGlazedSkylight());
  // Taking away the glass type is enough to empty a position. The optical values stay behind until
  // the calculation overwrites them with 1, 0 and 0.
  for (int16_t pane : {1, 2, 3}) window.SetGlassTypeID(pane, 0);
  window.SetHeight(4);
  window.SetWidth(3);
  window.SetFrameType(0);
  window.SetShadeType(0);
  window.CalculatePerformance();
  EXPECT_NEAR(window.OverallUValue(), 1.1351, 5e-5);
  EXPECT_NEAR(window.OverallShadeCo(), 1.1494, 5e-5);
  for (int16_t pane : {1, 2, 3}) {
    EXPECT_EQ(window.GlassTrans(pane), 1.0f) << pane;
    EXPECT_EQ(window.GlassReflect(pane), 0.0f) << pane;
    EXPECT_EQ(window.GlassAbsorp(pane), 0.0f) << pane;
  }
  EXPECT_TRUE(errors.empty());
}

// The free function throws for a window of no area. The object's method reports the same error
// number once through OnError instead and returns normally, so a caller sees the failure only
// there.
TEST_F(WindowStore, AWindowOfNoAreaIsReportedAndKeepsItsValues) {
  MakeDoubleGlazed(window);
  window.SetWidth(0);
  window.SetOverallUValue(0.55f);
  window.SetOverallShadeCo(0.66f);
  window.CalculatePerformance();
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.last().error.Number, vb::err::DivisionByZero);
  EXPECT_EQ(errors.last().procedure, "CalculatePerformance()");
  EXPECT_EQ(errors.last().cls, "CWindow");
  EXPECT_EQ(window.OverallUValue(), 0.55f);
  EXPECT_EQ(window.OverallShadeCo(), 0.66f);
}

TEST_F(WindowStore, PanePositionsOutsideOneToThreeAreSubscriptErrors) {
  window.SetWindowStruct(TripleGlazedSkylight());
  // The packed bytes are compared afterwards, so a setter that wrote to a neighbouring field would
  // show up as well.
  const std::vector<uint8_t> before = vb::Pack(window.GetWindowStruct());
  for (int16_t position : {0, 4}) {
    EXPECT_EQ(window.GlassTrans(position), 0.0f);
    EXPECT_EQ(window.GlassTypeID(position), 0);
    EXPECT_EQ(window.GlassNameEnglish(position), "");
    window.SetGlassTrans(position, 0.5f);
    window.SetGlassNameMetric(position, "Tinted");
  }
  EXPECT_EQ(vb::Pack(window.GetWindowStruct()), before);
  // Five calls for each of two positions make ten errors. Entries 0 to 4 belong to position 0 in
  // call order, which is why index 2 is the name getter and index 4 the name setter. A failing
  // getter returns 0 or an empty text.
  ASSERT_EQ(errors.entries.size(), 10u);
  for (const auto& e : errors.entries) EXPECT_EQ(e.error.Number, vb::err::SubscriptOutOfRange) << e.procedure;
  EXPECT_EQ(errors.entries[0].procedure, "GlassTrans [PropertyGet]");
  EXPECT_EQ(errors.entries[2].procedure, "GlassNameEnglish [PropertyGet]");
  EXPECT_EQ(errors.entries[4].procedure, "GlassNameMetric [PropertyLet]");

  // The field holds 25 characters, so the name is cut after "le" and no error is raised.
  window.SetGlassNameEnglish(3, "A glass name of thirty letters");
  EXPECT_EQ(window.GlassNameEnglish(3), "A glass name of thirty le");
}

// A window type used as a skylight by space 3, which air system 5 serves;
// system 5 belongs to plant 2 and building 1.
TEST_F(WindowStore, SkylightUseMarksDependentsAndDeleteRemovesTheLinks) {
  project.db.Execute("INSERT INTO AirSystemIndex (nIndex, szName) VALUES (5, 's')");
  project.db.Execute("INSERT INTO PlantIndex (nIndex, szName) VALUES (2, 'p')");
  project.db.Execute("INSERT INTO BuildingIndex (nIndex, szName) VALUES (1, 'b')");
  project.db.Execute("INSERT INTO System_Space_Links (System_ID, Space_ID) VALUES (5, 3)");
  project.db.Execute("INSERT INTO Plant_System_Links (Plant_ID, System_ID) VALUES (2, 5)");
  project.db.Execute("INSERT INTO Building_System_Links (Building_ID, System_ID) VALUES (1, 5)");
  ASSERT_TRUE(window.Save());
  // Window 1 is used by spaces 3 and 4, and space 3 also links to window 2. Deleting window 1 must
  // remove the first two links and leave the third.
  project.db.Execute("INSERT INTO Space_Window_Links (Space_ID, Window_ID) VALUES (3, 1), (4, 1), (3, 2)");

  ASSERT_TRUE(window.Delete());
  // The marks follow the links from window 1 to space 3, to air system 5, and from there to plant
  // 2 and building 1. They can only be found while the space links still exist, so marking has to
  // come before the links are removed.
  EXPECT_TRUE(project.Scalar("SELECT bDesHasChanged FROM AirSystemIndex WHERE nIndex = 5").AsBool());
  EXPECT_TRUE(project.Scalar("SELECT bSimHasChanged FROM PlantIndex WHERE nIndex = 2").AsBool());
  EXPECT_TRUE(project.Scalar("SELECT bHasChanged FROM BuildingIndex WHERE nIndex = 1").AsBool());
  EXPECT_EQ(project.Count("WindowIndex"), 0);
  EXPECT_EQ(project.Scalar("SELECT COUNT(*) FROM Space_Window_Links WHERE Window_ID = 1").AsLong(), 0);
  EXPECT_EQ(project.Count("Space_Window_Links"), 1);
  EXPECT_EQ(window.Index(), 0);
  EXPECT_TRUE(errors.empty());
}

// Element indexes are 16-bit: rows keyed 32769, written by another program,
// are neither marked through nor deleted by a number the store cannot hold.
TEST_F(WindowStore, DeleteOfANumberAbove32767IsAnOverflowBeforeAnythingChanges) {
  project.db.Execute("INSERT INTO AirSystemIndex (nIndex, szName) VALUES (5, 's')");
  project.db.Execute("INSERT INTO System_Space_Links (System_ID, Space_ID) VALUES (5, 3)");
  project.db.Execute("INSERT INTO WindowIndex (nIndex, szName) VALUES (32769, 'w')");
  project.db.Execute("INSERT INTO Space_Window_Links (Space_ID, Window_ID) VALUES (3, 32769)");
  ASSERT_TRUE(window.Save());

  // Cut to 16 bits, 32769 would become -32767. The number is refused before the cascade runs, so
  // system 5 stays unmarked, both rows and the link remain, and the window keeps its index 1.
  EXPECT_FALSE(window.Delete(32769));
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.last().error.Number, vb::err::Overflow);
  EXPECT_EQ(errors.last().procedure, "Delete()");
  EXPECT_FALSE(project.Scalar("SELECT bDesHasChanged FROM AirSystemIndex WHERE nIndex = 5").AsBool());
  EXPECT_EQ(project.Count("WindowIndex"), 2);
  EXPECT_EQ(project.Count("Space_Window_Links"), 1);
  EXPECT_EQ(window.Index(), 1);
}

TEST_F(WindowStore, CreateDefaultGivesTheProjectsDefaultWindow) {
  window.SetWindowStruct(TripleGlazedSkylight());
  ASSERT_TRUE(window.Save());
  ASSERT_TRUE(window.CreateDefault());
  // The default content arrives under index 0, so the object no longer stands for the saved
  // skylight.
  EXPECT_EQ(window.Index(), 0);
  EXPECT_EQ(vb::Pack(window.GetWindowStruct()), vb::Pack(DefaultWindowRecord()));
}

}  // namespace
// A window type holding a value the window editors refuse is refused on
// Load with one error naming the file, the window, the field and the value,
// and nothing of it is taken: the calculation never reads it.
TEST_F(WindowStore, AValueTheEditorsRefuseIsRefusedNamingTheWindowTheFieldAndTheValue) {
  // Each case damages one field of an otherwise valid record, and said is the part of the message
  // that names the field, the value and, for a finite value, the allowed range.
  const struct {
    const char* what;
    void (*damage)(WindowRecord&);
    const char* said;
  } cases[] = {
      {"a U-value of -1", [](WindowRecord& w) { w.OverallUValue = -1; },
       "its overall U-value is -1 BTU/hr-ft²-F, outside 0.01 to 5 BTU/hr-ft²-F"},
      {"a height of -5 ft", [](WindowRecord& w) { w.Height = -5; }, "its height is -5 ft, outside 0.6 to 1000 ft"},
      {"a width not a number", [](WindowRecord& w) { w.Width = std::numeric_limits<float>::quiet_NaN(); },
       "its width is NAN"},
      {"a shade coefficient of 10^9", [](WindowRecord& w) { w.OverallShadeCo = 1e9f; },
       "its overall shade coefficient is 1E+09, outside 0.01 to 1.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WindowRecord damaged = DefaultWindowRecord();
    damaged.Name = "Storefront";
    c.damage(damaged);
    auto w = NewWindow();
    w->SetWindowStruct(damaged);
    // Without this the record would have to pass the checks it is meant to fail, and there would
    // be no damaged file to load.
    w->TakeRecordsAsStored();  // stored as a damaged file holds it
    ASSERT_TRUE(w->Save());
    const int k = w->Index();

    auto loaded = NewWindow();
    // The loading object needs a log of its own, because the fixture's log hears only window.
    ErrorLog log(loaded->OnError);
    EXPECT_FALSE(loaded->Load(static_cast<int16_t>(k)));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.last().error.Number, ElementStore::DamagedRecordError);
    const std::string& message = log.last().error.Description;
    // Each pass saves one more window, so the record number in the message changes and is taken
    // from k.
    const std::string named = "the window \"Storefront\" (record " + std::to_string(k) + " of " +
                              project.File("WIN.DAT").filename().string() + ")";
    EXPECT_NE(message.find(named), std::string::npos) << message;
    EXPECT_NE(message.find(c.said), std::string::npos) << message;
    EXPECT_EQ(loaded->Index(), 0) << "nothing of the damaged record is taken";
  }
}

}  // namespace VTMWindowObj10
