#include "VTMWindowObj10/VTMWindowObjStruct.h"

#include <gtest/gtest.h>

#include "VTMWindowObj10/WindowPerformance.h"
#include "VTMWindowObj10/WindowSamples.h"
#include "support/RecordFile.h"
#include "support/TempDir.h"

namespace VTMWindowObj10 {
namespace {

using zelkor::test::TextAt;
using zelkor::test::ValueAt;

TEST(WindowRecord, PacksTo330BytesWithTheFieldsAtTheirOffsets) {
  EXPECT_EQ(vb::PackedSize<WindowRecord>(), 330u);
  EXPECT_EQ(WindowRecord::Length, 330u);
  const WindowRecord w = TripleGlazedSkylight();
  const auto bytes = vb::Pack(w);
  EXPECT_EQ(TextAt(bytes, 0, 30), "North Office Skylight" + std::string(9, ' '));
  EXPECT_EQ(ValueAt<int16_t>(bytes, 30), -1);
  EXPECT_EQ(ValueAt<float>(bytes, 32), 5.5f);
  EXPECT_EQ(ValueAt<float>(bytes, 36), 4.25f);
  EXPECT_EQ(ValueAt<int16_t>(bytes, 40), 3);
  EXPECT_EQ(ValueAt<int16_t>(bytes, 42), 12);
  EXPECT_EQ(ValueAt<float>(bytes, 44), 0.31f);
  EXPECT_EQ(ValueAt<float>(bytes, 48), 0.42f);
  EXPECT_EQ(ValueAt<int16_t>(bytes, 52), 7);
  EXPECT_EQ(ValueAt<int16_t>(bytes, 54), 8);
  EXPECT_EQ(ValueAt<int16_t>(bytes, 56), 9);
  EXPECT_EQ(TextAt(bytes, 58 + 2 * 25, 25), "Glass E3" + std::string(17, ' '));
  EXPECT_EQ(TextAt(bytes, 133, 25), "Glass M1" + std::string(17, ' '));
  EXPECT_EQ(ValueAt<float>(bytes, 208), w.GlassTrans(1));
  EXPECT_EQ(ValueAt<float>(bytes, 228), w.GlassReflect(3));
  EXPECT_EQ(ValueAt<float>(bytes, 232), w.GlassAbsorp(1));
  EXPECT_EQ(ValueAt<float>(bytes, 248), w.GlassThickness(2));
  EXPECT_EQ(ValueAt<float>(bytes, 264), w.GlassConductivity(3));
  EXPECT_EQ(ValueAt<int16_t>(bytes, 268), 4);
  EXPECT_EQ(TextAt(bytes, 270, 30), "1/2 in. Argon" + std::string(17, ' '));
  EXPECT_EQ(TextAt(bytes, 300, 30), "13 mm Argon" + std::string(19, ' '));
}

TEST(WindowRecord, RecordsComeBackByteForByteFromTheirPlaceInTheFile) {
  zelkor::test::TempDir dir;
  WindowRecord never;  // never-set texts are NUL bytes and must stay so
  WindowRecord odd = TripleGlazedSkylight();
  odd.WindowType = vb::Boolean::FromRaw(1);  // a stored Boolean other than -1 is kept as it is
  odd.Height = -0.0f;
  const std::vector<WindowRecord> records{DefaultWindowRecord(), TripleGlazedSkylight(), never, odd};
  zelkor::test::ExpectRoundTrip(dir / "WIN.DAT", records);
}

TEST(WindowRecord, DefaultIsAConsistentDoubleGlazedWindowWrittenAsRecordZero) {
  zelkor::test::TempDir dir;
  zelkor::test::ExpectWritesRecordZero(dir.path(), WriteDefaultWindowRecord, DefaultWindowRecord(),
                                       TripleGlazedSkylight());

  WindowRecord w = DefaultWindowRecord();
  EXPECT_TRUE(w.WindowType);
  EXPECT_GT(w.GlassTypeID(1), 0);
  EXPECT_GT(w.GlassTypeID(2), 0);
  EXPECT_LE(w.GlassTypeID(3), 0);
  for (int i = 1; i <= 3; ++i)  // what a pane does not transmit or reflect it absorbs
    EXPECT_NEAR(w.GlassTrans(i) + w.GlassReflect(i) + w.GlassAbsorp(i), 1.0, 1e-6) << i;
  // The stored overall values are the ones its construction gives.
  const float storedU = w.OverallUValue, storedSC = w.OverallShadeCo;
  CalculatePerformance(w);
  EXPECT_EQ(storedU, w.OverallUValue);
  EXPECT_EQ(storedSC, w.OverallShadeCo);
  // Whole double-glazed windows in aluminium frames with a thermal break lie
  // near 0.6 Btu/h·ft²·°F, clear double glazing near a shade coefficient of 0.8.
  EXPECT_GT(w.OverallUValue, 0.5f);
  EXPECT_LT(w.OverallUValue, 0.75f);
  EXPECT_GT(w.OverallShadeCo, 0.7f);
  EXPECT_LT(w.OverallShadeCo, 0.9f);
}

}  // namespace
}  // namespace VTMWindowObj10
