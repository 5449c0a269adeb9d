#pragma once
// Which table row shows which layer of an assembly. The editor shows ten
// rows: row 0 the inside surface film (slot 1), row 9 the outside surface
// film (slot 10), and rows 1 to 8 the middle layers. A middle row keeps its
// controls while layers are inserted and removed; the sequence says at which
// position (1 = innermost) each row stands, so the row at position p shows
// slot p + 1.

#include <array>

namespace QRD41 {

inline constexpr int kInsideRow = 0;
inline constexpr int kOutsideRow = 9;
inline constexpr int kLayerPositions = 8;

class AssemblyLayerSequence {
 public:
  // Rows 1..n at positions 1..n: the layers in use of a packed assembly.
  void Show(int layersInUse);
  // The row at a position (1..8), 0 for none.
  int RowAt(int position) const;
  // The position of a middle row, 0 for a surface row or a row not shown.
  int PositionOf(int row) const;
  int Count() const;
  // The first middle row not shown, 0 when all eight are.
  int FreeRow() const;
  // Puts `row` at `position`, moving the rows from there outward by one.
  void Insert(int position, int row);
  // Takes the row at `position` out, moving the rows outside it inward;
  // answers the row taken out.
  int Remove(int position);

 private:
  std::array<int, kLayerPositions + 1> rowAt_{};  // index 0 unused
};

}  // namespace QRD41
