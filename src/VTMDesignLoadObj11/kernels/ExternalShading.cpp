#include "VTMDesignLoadObj11/kernels/ExternalShading.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "vb/Array.h"
#include "vb/Convert.h"

namespace VTMDesignLoadObj11 {
namespace {

constexpr float kLowestSun = 0.017453294f;          // 1°: a lower sun is not shaded
constexpr float kWidestAngle = 1.5620698f;          // 89.5° off the normal: the glass is in shade
constexpr double kHighestSun = 1.5620698351413012;  // 89.5°: a higher sun is taken as this
constexpr float kNearNormal = 0.00873f;             // |tan γ| within about 0.5° of the normal

// The glass divided into 10 × 10 cells, column 1 at the left-hand edge and
// row 1 at the bottom; a cell once shaded stays shaded.
class ShadeGrid {
 public:
  static constexpr int Cells = 10;

  // A shadow edge at distance d from the bottom (left-hand) edge of a side of
  // length L: the first cell whose centre lies at or beyond it...
  static int16_t FirstBeyond(float d, float length) { return vb::CInt(vb::Divide(d * 10.0, length) * 0.99999 + 1); }
  // ...and the last cell whose centre lies at or before it.
  static int16_t LastBefore(float d, float length) { return vb::CInt(vb::Divide(d * 10.0, length) * 1.00001); }

  static float CellCentre(int index, float length) { return static_cast<float>((index - 0.5) * length / Cells); }

  void ShadeColumnFromRow(int column, int firstRow) {
    for (int row = firstRow; row <= Cells; ++row) shaded_(column, row) = true;
  }
  void ShadeRowFromColumn(int row, int firstColumn) {
    for (int column = firstColumn; column <= Cells; ++column) shaded_(column, row) = true;
  }
  void ShadeRowToColumn(int row, int lastColumn) {
    for (int column = 1; column <= lastColumn; ++column) shaded_(column, row) = true;
  }
  void ShadeRowsFrom(int firstRow) {
    for (int column = 1; column <= Cells; ++column) ShadeColumnFromRow(column, firstRow);
  }
  void ShadeColumnsFrom(int firstColumn) {
    for (int row = 1; row <= Cells; ++row) ShadeRowFromColumn(row, firstColumn);
  }
  void ShadeColumnsTo(int lastColumn) {
    for (int row = 1; row <= Cells; ++row) ShadeRowToColumn(row, lastColumn);
  }

  float SunlitFraction() const {
    const auto sunlit = std::count(shaded_.begin(), shaded_.end(), false);
    return static_cast<float>(sunlit / 100.0);
  }

 private:
  vb::Array2<bool, 1, Cells, 1, Cells> shaded_;  // (column, row)
};

float AtLeastZero(double value) { return static_cast<float>(std::max(value, 0.0)); }
float AtMost(double value, double limit) { return static_cast<float>(std::min(value, limit)); }

// The glass and the sun, in inches and single precision. A point at depth D
// in front of the glass casts its shadow D·tg toward the left-hand edge and
// D·tO lower; the shadow of an edge perpendicular to the wall has slope m.
struct Scene {
  const VTMShadeObj10::ShadeRecord& shade;
  float H, W;  // glass height and width
  float R;     // reveal depth
  float tanBeta, tg, tO;
};

// Height on the glass of the shadow of the reveal's head.
float HeadRevealShadow(const Scene& s) { return AtLeastZero(s.H - static_cast<double>(s.R) * s.tO); }

// Sun within about half a degree of the normal: no lateral shadow offset.
void ShadeNearNormal(const Scene& s, ShadeGrid& grid) {
  const VTMShadeObj10::ShadeRecord& d = s.shade;
  const float headReveal = HeadRevealShadow(s);
  const float overhang =
      AtLeastZero(static_cast<double>(s.H) + d.OvhgHeight - (static_cast<double>(s.R) + d.OvhgExt) * s.tanBeta);
  grid.ShadeRowsFrom(std::min(ShadeGrid::FirstBeyond(headReveal, s.H), ShadeGrid::FirstBeyond(overhang, s.H)));

  const float rightFin = AtMost(std::max(static_cast<double>(s.W) + d.RHFinSep, 0.0), s.W);
  grid.ShadeColumnsFrom(ShadeGrid::FirstBeyond(rightFin, s.W));
  const float leftFin = AtMost(std::max(-static_cast<double>(d.LHFinSep), 0.0), s.W);
  grid.ShadeColumnsTo(ShadeGrid::LastBefore(leftFin, s.W));
}

void ShadeByOverhang(const Scene& s, float m, ShadeGrid& grid) {
  const VTMShadeObj10::ShadeRecord& d = s.shade;
  const float frontEdge =
      AtLeastZero(static_cast<double>(s.H) + d.OvhgHeight - (static_cast<double>(s.R) + d.OvhgExt) * s.tO);
  if (!(frontEdge <= s.H)) return;
  const int16_t firstRow = ShadeGrid::FirstBeyond(frontEdge, s.H);
  // The end toward the sun: its shadow line bounds the overhang's shadow.
  const double endOnWall = m > 0 ? static_cast<double>(s.W) + d.OvhgRHExt : -static_cast<double>(d.OvhgLHExt);
  const double endShadowX = endOnWall - static_cast<double>(s.R) * s.tg;
  const double endShadowY = static_cast<double>(s.H) + d.OvhgHeight - static_cast<double>(s.R) * s.tO;
  for (int column = 1; column <= ShadeGrid::Cells; ++column) {
    const float x = ShadeGrid::CellCentre(column, s.W);
    const float endLine = AtLeastZero(endShadowY - m * (endShadowX - x));
    grid.ShadeColumnFromRow(column, std::max(ShadeGrid::FirstBeyond(endLine, s.H), firstRow));
  }
}

void ShadeByHeadReveal(const Scene& s, ShadeGrid& grid) {
  const float headReveal = HeadRevealShadow(s);
  if (headReveal <= s.H) grid.ShadeRowsFrom(ShadeGrid::FirstBeyond(headReveal, s.H));
}

// The sun on the right-hand side (tg > 0): the right-hand fin and jamb.
void ShadeFromRight(const Scene& s, float m, ShadeGrid& grid) {
  const VTMShadeObj10::ShadeRecord& d = s.shade;
  const double finOnWall = static_cast<double>(s.W) + d.RHFinSep;
  const float finFront = AtLeastZero(finOnWall - (static_cast<double>(s.R) + d.RHFinExt) * s.tg);
  if (finFront <= s.W) {
    const int16_t firstColumn = ShadeGrid::FirstBeyond(finFront, s.W);
    const double topShadowX = finOnWall - static_cast<double>(s.R) * s.tg;
    const double topShadowY = static_cast<double>(s.H) + d.RHFinHeight - static_cast<double>(s.R) * s.tO;
    for (int row = 1; row <= ShadeGrid::Cells; ++row) {
      const float y = ShadeGrid::CellCentre(row, s.H);
      const float topLine = AtLeastZero(static_cast<double>(y) / m - topShadowY / m + topShadowX);
      grid.ShadeRowFromColumn(row, std::max(ShadeGrid::FirstBeyond(topLine, s.W), firstColumn));
    }
  }
  const float jamb = AtLeastZero(s.W - static_cast<double>(s.R) * s.tg);
  if (jamb <= s.W) grid.ShadeColumnsFrom(ShadeGrid::FirstBeyond(jamb, s.W));
}

// The sun on the left-hand side (tg < 0): the left-hand fin and jamb.
void ShadeFromLeft(const Scene& s, float m, ShadeGrid& grid) {
  const VTMShadeObj10::ShadeRecord& d = s.shade;
  const double finOnWall = -static_cast<double>(d.LHFinSep);
  const float finFront = AtMost(finOnWall - (static_cast<double>(s.R) + d.LHFinExt) * s.tg, s.W);
  if (finFront > 0) {
    const int16_t lastColumn = ShadeGrid::LastBefore(finFront, s.W);
    const double topShadowX = finOnWall - static_cast<double>(s.R) * s.tg;
    const double topShadowY = static_cast<double>(s.H) + d.LHFinHeight - static_cast<double>(s.R) * s.tO;
    for (int row = 1; row <= ShadeGrid::Cells; ++row) {
      const float y = ShadeGrid::CellCentre(row, s.H);
      const float topLine = AtMost(static_cast<double>(y) / m - topShadowY / m + topShadowX, s.W);
      grid.ShadeRowToColumn(row, std::min(ShadeGrid::LastBefore(topLine, s.W), lastColumn));
    }
  }
  const float jamb = AtMost(-static_cast<double>(s.R) * s.tg, s.W);
  if (jamb > 0) grid.ShadeColumnsTo(ShadeGrid::LastBefore(jamb, s.W));
}

void ShadeOblique(const Scene& s, ShadeGrid& grid) {
  const float m = s.tO / s.tg;
  ShadeByOverhang(s, m, grid);
  ShadeByHeadReveal(s, grid);
  if (s.tg > 0) ShadeFromRight(s, m, grid);
  else ShadeFromLeft(s, m, grid);
}

}  // namespace

float fnExposureAngle(int16_t exposure) {
  if (exposure == 1) return -180.0f;
  if (exposure == 17) return 0.0f;
  return static_cast<float>(180 - 22.5 * (exposure - 1));
}

float fnShade(const VTMShadeObj10::ShadeRecord& shade, float height, float width, float altitude,
              float azimuthDifference) {
  if (altitude < kLowestSun) return 1.0f;
  // Callers subtract two azimuths without bringing the result into one turn:
  // a difference of 350° is a sun 10° off the normal, not one behind the wall.
  const float gamma = static_cast<float>(std::remainder(static_cast<double>(azimuthDifference), 2 * std::numbers::pi));
  if (std::fabs(gamma) > kWidestAngle) return 0.0f;
  const float beta = static_cast<float>(std::min(static_cast<double>(altitude), kHighestSun));

  const Scene scene{shade,
                    static_cast<float>(12.0 * height),
                    static_cast<float>(12.0 * width),
                    shade.RevealDepth,
                    static_cast<float>(std::tan(static_cast<double>(beta))),
                    static_cast<float>(std::tan(static_cast<double>(gamma))),
                    static_cast<float>(std::tan(static_cast<double>(beta)) / std::cos(static_cast<double>(gamma)))};
  ShadeGrid grid;
  if (std::fabs(scene.tg) <= kNearNormal) ShadeNearNormal(scene, grid);
  else ShadeOblique(scene, grid);
  return grid.SunlitFraction();
}

}  // namespace VTMDesignLoadObj11
