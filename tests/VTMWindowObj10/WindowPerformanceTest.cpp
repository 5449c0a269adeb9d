/*
 * Checks the window calculation against worked figures for the overall U-value and shade
 * coefficient, and against the formulas behind them. Window builds a record from a Construction
 * and a list of Pane values. The record then goes to EvaluatePerformance, which returns the
 * intermediate results, or to CalculatePerformance, which stores the two overall values in it.
 * Both turn empty pane positions transparent in the record they are given, so the tests work on
 * local records. The edge cases are empty positions, codes outside the lookup tables and a window
 * of no area.
 */
#include "VTMWindowObj10/WindowPerformance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "vb/Error.h"

namespace VTMWindowObj10 {
namespace {

// One glazing layer at a position from 1 to 3. Thickness is in inches and conductivity per foot,
// so the resistance is thickness / 12 / conductivity.
struct Pane {
  int position;
  int16_t glassType;
  float trans, reflect, absorp, thickness, conductivity;
};

// Clear 1/8 in. glass of the worked cases.
Pane Clear(int position, int16_t glassType = 1) { return {position, glassType, 0.8f, 0.08f, 0.12f, 0.125f, 0.5f}; }

struct Construction {
  float height, width;
  int16_t frame, shade, gap;
};

// Only the listed positions are filled in. The others keep the glass type of a new record, which
// the calculation takes as no pane, so {Clear(1), Clear(3, 16)} leaves position 2 empty.
WindowRecord Window(Construction c, std::initializer_list<Pane> panes) {
  WindowRecord w;
  w.Height = c.height;
  w.Width = c.width;
  w.FrameType = c.frame;
  w.ShadeType = c.shade;
  w.GapTypeID = c.gap;
  for (const Pane& p : panes) {
    w.GlassTypeID(p.position) = p.glassType;
    w.GlassTrans(p.position) = p.trans;
    w.GlassReflect(p.position) = p.reflect;
    w.GlassAbsorp(p.position) = p.absorp;
    w.GlassThickness(p.position) = p.thickness;
    w.GlassConductivity(p.position) = p.conductivity;
  }
  return w;
}

// The double-glazed window of the worked cases: 5 ft by 4 ft, frame 2, gap 1.
WindowRecord DoubleGlazed(int16_t shade = 0, int16_t frame = 2, int16_t gap = 1) {
  return Window({5, 4, frame, shade, gap}, {Clear(1), Clear(2)});
}

// 0.6849 + 0.1961 = 0.8810, so an opening with nothing but its films has a U-value of 1.1351.
constexpr double Films = 1 / 1.46 + 1 / 5.1;       // inside and winter outside film
constexpr double ClearGlass = 0.125 / 12 / 0.5;    // one clear pane
constexpr double Tolerance = 5e-5;                 // the worked values are given to four places

struct WorkedCase {
  const char* name;
  WindowRecord window;
  double uValue, shadeCo;
};

// The overall U-value is the area-weighted mean of centre, edge and frame, and the shade
// coefficient is the heat gain divided by 0.87. The second case gives (13.713 * 0.4953 + 3.2875 *
// 0.6038 + 3 * 1.9) / 20 = 0.7238 and 0.6902 / 0.87 = 0.7933. Internal shade 3 adds a resistance
// of 0.3: 1 / (1 / 0.7238 + 0.3) = 0.5947.
TEST(WindowPerformance, WorkedCases) {
  const WorkedCase cases[] = {
      {"no panes, no frame, no shade", Window({4, 3, 0, 0, 0}, {}), 1.1351, 1.1494},
      {"two clear panes, gap 1, frame 2", DoubleGlazed(), 0.7238, 0.7933},
      {"second pane of glass type 16 flags the gap", Window({5, 4, 2, 0, 1}, {Clear(1), Clear(2, 16)}), 0.6125,
       0.8008},
      {"two clear panes with internal shade 3", DoubleGlazed(3), 0.5947, 0.7588},
      {"one pane, no frame", Window({5, 4, 0, 0, 1}, {Clear(1)}), 1.1088, 0.9556},
  };
  for (const WorkedCase& c : cases) {
    WindowRecord w = c.window;
    CalculatePerformance(w);
    EXPECT_NEAR(w.OverallUValue, c.uValue, Tolerance) << c.name;
    EXPECT_NEAR(w.OverallShadeCo, c.shadeCo, Tolerance) << c.name;
  }
}

TEST(WindowPerformance, WorkedIntermediatesOfTheDoubleGlazedWindow) {
  WindowRecord w = DoubleGlazed();
  const WindowPerformance p = EvaluatePerformance(w);
  // Films 0.8810, two panes 0.0417 and gap 1.0965 add up to 2.0192, and the U-value is the
  // inverse.
  EXPECT_NEAR(p.CenterResistance, 2.0192, Tolerance);
  EXPECT_NEAR(p.CenterUValue, 0.4953, Tolerance);
  // 0.7321 * 0.4953² + 0.0375 * 0.4953 + 0.4057 = 0.6038.
  EXPECT_NEAR(p.EdgeUValue, 0.6038, Tolerance);
  EXPECT_FLOAT_EQ(p.FrameArea, 3.0f);
  EXPECT_FLOAT_EQ(p.FrameUValue, 1.9f);
  EXPECT_NEAR(p.FrameWidth, 0.1733, Tolerance);
  EXPECT_NEAR(p.EdgeBandWidth, 0.2083, Tolerance);
  EXPECT_NEAR(p.CenterArea, 13.713, 5e-4);
  EXPECT_NEAR(p.EdgeArea, 3.2875, Tolerance);
  // Light reflected back and forth between the panes forms a series: 0.8 * 0.8 / (1 - 0.08 * 0.08)
  // = 0.6441 passes, and 0.08 + 0.8 * 0.8 * 0.08 / 0.9936 = 0.1315 returns.
  EXPECT_NEAR(p.SystemTrans, 0.6441, Tolerance);
  EXPECT_NEAR(p.SystemReflect, 0.1315, Tolerance);
  // Heat gain counts the outside film as 1 / 4 instead of 1 / 5.1, so the resistance is 2.0731
  // here. The frame gain uses the same 4: 1.9 * 0.9 / 4 = 0.4275.
  EXPECT_NEAR(p.AbsorbedHeatUValue, 0.4824, Tolerance);
  EXPECT_NEAR(p.GlazingHeatGain, 0.7365, Tolerance);
  EXPECT_FLOAT_EQ(p.FrameHeatGain, 0.4275f);
  EXPECT_NEAR(p.HeatGain, 0.6902, Tolerance);
  // The frame band has the frame's area, and the three areas make up the window.
  const double outer = 5.0 * 4.0, inner = (5 - 2 * p.FrameWidth) * (4 - 2 * p.FrameWidth);
  EXPECT_NEAR(outer - inner, p.FrameArea, 1e-5);
  EXPECT_NEAR(p.CenterArea + p.EdgeArea + p.FrameArea, outer, 1e-5);
}

TEST(WindowPerformance, WindowWithoutPanesIsFilmsAndFrameAndTurnsEveryPositionTransparent) {
  WindowRecord w = Window({5, 4, 2, 0, 1}, {});
  for (int i = 1; i <= 3; ++i) {  // left-overs of panes that were taken out
    w.GlassTrans(i) = 0.5f;
    w.GlassReflect(i) = 0.2f;
    w.GlassAbsorp(i) = 0.3f;
  }
  const WindowPerformance p = EvaluatePerformance(w);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(w.GlassTrans(i), 1.0f) << i;
    EXPECT_EQ(w.GlassReflect(i), 0.0f) << i;
    EXPECT_EQ(w.GlassAbsorp(i), 0.0f) << i;
  }
  // The opening passes all the sun and conducts through its films alone; the
  // frame takes 15 % of the area at U 1.9 and absorptance 0.9.
  const double films = 1 / Films;
  EXPECT_NEAR(p.CenterUValue, films, 1e-5);
  EXPECT_EQ(p.EdgeUValue, p.CenterUValue);
  EXPECT_NEAR(p.OverallUValue, (17 * films + 3 * 1.9) / 20, 1e-5);
  EXPECT_NEAR(p.SystemTrans, 1.0, 1e-6);
  EXPECT_NEAR(p.OverallShadeCo, (17 * 1.0 + 3 * 1.9 * 0.9 / 4) / 20 / 0.87, 1e-5);
}

TEST(WindowPerformance, EmptyMiddlePositionIsSkippedAndTheThirdPaneFlagsTheGap) {
  WindowRecord outerAndInner = Window({5, 4, 2, 0, 1}, {Clear(1), Clear(3, 16)});
  WindowRecord adjacent = Window({5, 4, 2, 0, 1}, {Clear(1), Clear(2, 16)});
  const WindowPerformance split = EvaluatePerformance(outerAndInner);
  const WindowPerformance together = EvaluatePerformance(adjacent);
  // The gap counts once, between the two panes present, and glass type 16 raises it from 1.09649
  // to 1.89394 at position 3 as at position 2.
  EXPECT_NEAR(split.CenterResistance, Films + 2 * ClearGlass + 1.89394, 1e-5);
  EXPECT_EQ(split.OverallUValue, together.OverallUValue);
  EXPECT_EQ(split.OverallShadeCo, together.OverallShadeCo);
  EXPECT_NEAR(split.OverallUValue, 0.6125, Tolerance);
  EXPECT_NEAR(split.OverallShadeCo, 0.8008, Tolerance);
}

TEST(WindowPerformance, SinglePaneInAFrameHasFrameButNoEdgeBand) {
  WindowRecord w = Window({5, 4, 2, 0, 1}, {Clear(1)});
  const WindowPerformance p = EvaluatePerformance(w);
  // One pane encloses no gap, so the whole 17 ft² of glazing counts as centre.
  EXPECT_EQ(p.EdgeBandWidth, 0.0f);
  EXPECT_EQ(p.EdgeUValue, p.CenterUValue);
  EXPECT_NEAR(p.CenterUValue, 1 / (Films + ClearGlass), 1e-5);
  EXPECT_NEAR(p.OverallUValue, (17 * p.CenterUValue + 3 * 1.9) / 20, 1e-5);
}

TEST(WindowPerformance, PaneOfNoConductivityAddsNoGlassResistanceButKeepsItsGap) {
  Pane film = Clear(2);
  film.conductivity = 0.0001f;  // at the guard: treated as absent
  WindowRecord w = Window({5, 4, 2, 0, 1}, {Clear(1), film});
  // The film loses its own 0.0208 but still counts as a pane, so the resistance of gap 1 remains.
  EXPECT_NEAR(EvaluatePerformance(w).CenterResistance, Films + ClearGlass + 1.09649, 1e-5);
}

TEST(WindowPerformance, GapCodesOutsideTheTableAddNoResistance) {
  for (int16_t gap : {6, -1}) {
    WindowRecord w = DoubleGlazed(0, 2, gap);
    const WindowPerformance p = EvaluatePerformance(w);
    EXPECT_NEAR(p.CenterResistance, Films + 2 * ClearGlass, 1e-5) << gap;
    // Without a gap the centre U-value is above 0.7: no edge correction.
    EXPECT_GT(p.CenterUValue, 0.7f) << gap;
    EXPECT_EQ(p.EdgeUValue, p.CenterUValue) << gap;
    EXPECT_EQ(p.EdgeBandWidth, static_cast<float>(2.5 / 12)) << gap;
  }
}

TEST(WindowPerformance, FrameCodesOutsideTheTableGiveNoFrameButKeepTheEdgeBand) {
  for (int16_t frame : {5, -1}) {
    WindowRecord w = DoubleGlazed(0, frame);
    const WindowPerformance p = EvaluatePerformance(w);
    EXPECT_EQ(p.FrameArea, 0.0f) << frame;
    EXPECT_EQ(p.FrameUValue, 0.0f) << frame;
    EXPECT_EQ(p.FrameWidth, 0.0f) << frame;
    EXPECT_EQ(p.EdgeBandWidth, static_cast<float>(2.5 / 12)) << frame;
    const double uc = p.CenterUValue;
    EXPECT_NEAR(p.EdgeUValue, 0.7321 * uc * uc + 0.0375 * uc + 0.4057, 1e-6) << frame;
    // With no frame the centre is 4.5833 * 3.5833 = 16.42 ft² and the edge the other 3.58 ft²,
    // which gives about 0.5147.
    EXPECT_NEAR(p.OverallUValue, (p.CenterArea * uc + p.EdgeArea * p.EdgeUValue) / 20, 1e-6) << frame;
    EXPECT_NEAR(p.HeatGain, p.GlazingHeatGain, 1e-6) << frame;
  }
}

TEST(WindowPerformance, ShadeCodesOutsideTheTableAbsorbEverything) {
  WindowRecord bare = DoubleGlazed(0);
  const WindowPerformance unshaded = EvaluatePerformance(bare);
  // Unshaded, the glazing gains what the panes transmit plus the inward share
  // of what they absorb; a shade that absorbs all lets none pass directly.
  const double inwardShare = unshaded.GlazingHeatGain - unshaded.SystemTrans;
  const double expectedGlazing =
      (unshaded.SystemTrans / (1 - unshaded.SystemReflect) + 1) * inwardShare;
  for (int16_t shade : {16, -1}) {
    WindowRecord w = DoubleGlazed(shade);
    const WindowPerformance p = EvaluatePerformance(w);
    // The inward share is 0.7365 - 0.6441 = 0.0924, so about (0.6441 / 0.8685 + 1) * 0.0924 =
    // 0.161 is expected.
    EXPECT_NEAR(p.GlazingHeatGain, expectedGlazing, 1e-6) << shade;
    // Every shade code above 0 adds the shade's air film resistance; -1 does not.
    const double expectedU = shade > 0 ? 1 / (1 / unshaded.OverallUValue + 0.3) : unshaded.OverallUValue;
    EXPECT_NEAR(p.OverallUValue, expectedU, 1e-6) << shade;
  }
}

TEST(WindowPerformance, WindowOfNoAreaFailsAndKeepsTheStoredValues) {
  for (Construction c : {Construction{0, 4, 2, 0, 1}, Construction{5, 0, 0, 0, 1}}) {
    WindowRecord w = Window(c, {Clear(1)});
    w.OverallUValue = 0.55f;
    w.OverallShadeCo = 0.66f;
    try {
      CalculatePerformance(w);
      ADD_FAILURE() << "a window of no area was evaluated";
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), vb::err::DivisionByZero);
    }
    // The overall values are stored only once the evaluation has succeeded, so a failure leaves
    // the old ones.
    EXPECT_EQ(w.OverallUValue, 0.55f);
    EXPECT_EQ(w.OverallShadeCo, 0.66f);
    EXPECT_EQ(w.GlassTrans(2), 1.0f);  // the empty positions were already made transparent
  }
}

}  // namespace
}  // namespace VTMWindowObj10
