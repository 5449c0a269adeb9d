#include "VTMWindowObj10/WindowPerformance.h"

#include <array>
#include <cmath>

#include "vb/Convert.h"

namespace VTMWindowObj10 {
namespace {

using vb::Divide;
using vb::ToSingle;

// Surface film coefficients, Btu/h·ft²·°F: the outside film is the winter
// one for heat loss and the summer one for the inward share of absorbed sun.
constexpr double InsideFilm = 1.46;
constexpr double OutsideFilmHeatLoss = 5.1;
constexpr double OutsideFilmSolar = 4.0;

// A divisor or conductivity this small counts as absent.
constexpr double Guard = 0.0001;

constexpr double InternalShadeResistance = 0.3;  // h·ft²·°F/Btu
constexpr double EdgeBandWidthFt = 2.5 / 12;      // edge-of-glass band along the frame
constexpr double FrameAbsorptance = 0.9;
constexpr double ReferenceHeatGain = 0.87;        // clear reference glass

// Gap resistance, h·ft²·°F/Btu, by gap code; "flagged" when the pane behind
// the gap is of glass type 15 to 17.
struct GapResistance {
  float plain;
  float flagged;
};
constexpr std::array<GapResistance, 6> GapResistances{{
    {0.83333f, 1.22549f},
    {1.09649f, 1.89394f},
    {0.99206f, 1.73611f},
    {1.22549f, 2.31481f},
    {1.22549f, 2.60417f},
    {1.26263f, 2.45098f},
}};

// Frame share of the window area and frame U-value, by frame code.
struct Frame {
  double areaFraction;
  float uValue;
};
constexpr std::array<Frame, 5> Frames{{{0, 0}, {0.15, 1.0f}, {0.15, 1.9f}, {0.18, 0.4f}, {0.18, 0.3f}}};

// Solar transmittance and reflectance of the internal shade, by shade code.
struct Shade {
  float trans;
  float reflect;
};
constexpr std::array<Shade, 16> Shades{{
    {1.0f, 0},     {0.58f, 0.06f}, {0.49f, 0.26f}, {0.39f, 0.54f}, {0.41f, 0.11f}, {0.29f, 0.39f},
    {0.18f, 0.72f}, {0.17f, 0.20f}, {0.11f, 0.51f}, {0.05f, 0.81f}, {0.25f, 0.15f}, {0, 0.35f},
    {0, 0.80f},    {0.05f, 0.40f}, {0.05f, 0.60f}, {0, 0.23f},
}};

template <class Table>
bool InTable(const Table& table, int code) {
  return code >= 0 && code < static_cast<int>(table.size());
}

bool HoldsPane(const WindowRecord& w, int position) { return w.GlassTypeID[position] > 0; }

// The panes counted in position order, and for each gap (in front of the
// second and third pane counted) whether the pane behind it flags it.
struct PaneLayout {
  int count = 0;
  std::array<bool, 2> gapFlagged{};
};

PaneLayout LayOutPanes(WindowRecord& w) {
  PaneLayout layout;
  for (int i = 1; i <= 3; ++i) {
    if (HoldsPane(w, i)) {
      ++layout.count;
      const int16_t type = w.GlassTypeID[i];
      if (layout.count > 1) layout.gapFlagged[layout.count - 2] = type >= 15 && type <= 17;
    } else {
      w.GlassTrans[i] = 1;
      w.GlassReflect[i] = 0;
      w.GlassAbsorp[i] = 0;
    }
  }
  return layout;
}

float GapResistanceOf(int16_t gapType, bool flagged) {
  if (!InTable(GapResistances, gapType)) return 0;
  const GapResistance& gap = GapResistances[static_cast<std::size_t>(gapType)];
  return flagged ? gap.flagged : gap.plain;
}

// Films, glass and gaps in series, summed in single precision as they are
// taken; also the resistance of each gap.
struct Resistances {
  float total = 0;
  std::array<float, 2> gap{};
};

Resistances SeriesResistance(const WindowRecord& w, const PaneLayout& layout, double outsideFilm) {
  Resistances r;
  r.total = ToSingle(1 / InsideFilm + 1 / outsideFilm);
  int pane = 0;
  for (int i = 1; i <= 3; ++i) {
    if (!HoldsPane(w, i)) continue;
    ++pane;
    const double k = w.GlassConductivity[i];
    if (k > Guard) r.total = ToSingle(r.total + w.GlassThickness[i] / 12.0 / k);
    if (pane > 1) {
      float& gap = r.gap[static_cast<std::size_t>(pane - 2)];
      gap = GapResistanceOf(w.GapTypeID, layout.gapFlagged[static_cast<std::size_t>(pane - 2)]);
      r.total = ToSingle(r.total + gap);
    }
  }
  return r;
}

float Reciprocal(float resistance) { return resistance > Guard ? ToSingle(1.0 / resistance) : 0.0f; }

void EvaluateUValue(const WindowRecord& w, const PaneLayout& layout, WindowPerformance& p) {
  const double height = w.Height, width = w.Width, area = height * width;
  p.CenterResistance = SeriesResistance(w, layout, OutsideFilmHeatLoss).total;
  p.CenterUValue = Reciprocal(p.CenterResistance);

  // A single pane or a frameless window has no distinct edge of glass.
  const bool hasEdgeBand = layout.count != 1 && w.FrameType != 0;
  const double uc = p.CenterUValue;
  p.EdgeUValue = hasEdgeBand && uc < 0.7 ? ToSingle(0.7321 * uc * uc + 0.0375 * uc + 0.4057) : p.CenterUValue;

  const Frame frame = InTable(Frames, w.FrameType) ? Frames[static_cast<std::size_t>(w.FrameType)] : Frame{0, 0};
  p.FrameArea = ToSingle(frame.areaFraction * width * height);
  p.FrameUValue = frame.uValue;
  // The width of a band of equal width along all four sides that covers the frame area.
  const double perimeterHalf = height + width;
  p.FrameWidth =
      w.FrameType > 0 ? ToSingle((perimeterHalf - std::sqrt(perimeterHalf * perimeterHalf - 4.0 * p.FrameArea)) / 4)
                      : 0.0f;
  p.EdgeBandWidth = hasEdgeBand ? ToSingle(EdgeBandWidthFt) : 0.0f;

  const double inset = 2.0 * p.FrameWidth + 2.0 * p.EdgeBandWidth;
  p.CenterArea = ToSingle((height - inset) * (width - inset));
  p.EdgeArea = ToSingle(area - p.CenterArea - p.FrameArea);

  const float averageU = ToSingle(
      Divide(static_cast<double>(p.CenterArea) * p.CenterUValue + static_cast<double>(p.EdgeArea) * p.EdgeUValue +
                 static_cast<double>(p.FrameUValue) * p.FrameArea,
             area));
  const float shadeResistance = w.ShadeType > 0 ? ToSingle(InternalShadeResistance) : 0.0f;
  p.OverallUValue = ToSingle(Divide(1, Divide(1, averageU) + shadeResistance));
}

// Transmittance and reflectance of three panes with interreflection between
// them; empty positions are transparent.
void EvaluatePaneSystem(const WindowRecord& w, WindowPerformance& p) {
  const double t1 = w.GlassTrans[1], t2 = w.GlassTrans[2], t3 = w.GlassTrans[3];
  const double r1 = w.GlassReflect[1], r2 = w.GlassReflect[2], r3 = w.GlassReflect[3];
  const float d = ToSingle((1 - r1 * r2) * (1 - r2 * r3) - t2 * t2 * r1 * r3);
  if (d > Guard) {
    p.SystemTrans = ToSingle(t1 * t2 * t3 / d);
    p.SystemReflect = ToSingle(r1 + ((1 - r2 * r3) * t1 * t1 * r2 + t1 * t1 * t2 * t2 * r3) / d);
  } else {
    p.SystemTrans = 0;
    p.SystemReflect = w.GlassReflect[1];
  }
}

void EvaluateHeatGain(const WindowRecord& w, const PaneLayout& layout, WindowPerformance& p) {
  EvaluatePaneSystem(w, p);
  const Shade shade = InTable(Shades, w.ShadeType) ? Shades[static_cast<std::size_t>(w.ShadeType)] : Shade{0, 0};
  const float shadeAbsorp = ToSingle(1.0 - shade.trans - shade.reflect);
  const double area = static_cast<double>(w.Height) * w.Width;
  const float glazedArea = ToSingle(area - p.FrameArea);

  const Resistances solar = SeriesResistance(w, layout, OutsideFilmSolar);
  p.AbsorbedHeatUValue = Reciprocal(solar.total);

  // The share of the heat each pane absorbs that flows inward: its
  // absorptance times U' times the resistance from outside to that pane
  // (the outside film and the gaps in front of it).
  double inwardShare = 0;
  double gapsInFront = 0;
  int pane = 0;
  for (int i = 1; i <= 3; ++i) {
    if (!HoldsPane(w, i)) continue;
    ++pane;
    if (pane > 1) gapsInFront += solar.gap[static_cast<std::size_t>(pane - 2)];
    const double u = p.AbsorbedHeatUValue;
    inwardShare += ToSingle(w.GlassAbsorp[i] * (u / OutsideFilmSolar + u * gapsInFront));
  }

  // Sun passes back and forth between the panes and the shade.
  const double interreflection = Divide(1, 1 - static_cast<double>(p.SystemReflect) * shadeAbsorp);
  p.GlazingHeatGain = ToSingle((p.SystemTrans * shadeAbsorp * interreflection + 1) * inwardShare +
                               (1 - static_cast<double>(shadeAbsorp)) * p.SystemTrans * interreflection);
  p.FrameHeatGain = ToSingle(p.FrameUValue * FrameAbsorptance / OutsideFilmSolar);
  p.HeatGain = ToSingle(
      Divide(static_cast<double>(glazedArea) * p.GlazingHeatGain + static_cast<double>(p.FrameHeatGain) * p.FrameArea,
             area));
  p.OverallShadeCo = ToSingle(p.HeatGain / ReferenceHeatGain);
}

}  // namespace

WindowPerformance EvaluatePerformance(WindowRecord& record) {
  const PaneLayout layout = LayOutPanes(record);
  WindowPerformance performance;
  EvaluateUValue(record, layout, performance);
  EvaluateHeatGain(record, layout, performance);
  return performance;
}

void CalculatePerformance(WindowRecord& record) {
  const WindowPerformance performance = EvaluatePerformance(record);
  record.OverallUValue = performance.OverallUValue;
  record.OverallShadeCo = performance.OverallShadeCo;
}

}  // namespace VTMWindowObj10
