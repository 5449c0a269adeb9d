/*
 * Keeps the order of the middle rows in one array indexed by position, packed from 1 with 0 after
 * the last row, provided inserts leave no gap.
 */
#include "QRD41/model/editors/AssemblyLayerSequence.h"

#include <algorithm>

namespace QRD41 {

void AssemblyLayerSequence::Show(int layersInUse) {
  rowAt_.fill(0);
  const int shown = std::clamp(layersInUse, 0, kLayerPositions);
  for (int p = 1; p <= shown; ++p) rowAt_[p] = p;
}

int AssemblyLayerSequence::RowAt(int position) const {
  return position >= 1 && position <= kLayerPositions ? rowAt_[position] : 0;
}

int AssemblyLayerSequence::PositionOf(int row) const {
  // Row 0 must be turned away here, since 0 also marks an empty position and would match one.
  if (row <= kInsideRow || row >= kOutsideRow) return 0;
  for (int p = 1; p <= kLayerPositions; ++p)
    if (rowAt_[p] == row) return p;
  return 0;
}

int AssemblyLayerSequence::Count() const {
  return static_cast<int>(std::count_if(rowAt_.begin() + 1, rowAt_.end(), [](int row) { return row != 0; }));
}

int AssemblyLayerSequence::FreeRow() const {
  for (int row = 1; row <= kLayerPositions; ++row)
    if (PositionOf(row) == 0) return row;
  return 0;
}

void AssemblyLayerSequence::Insert(int position, int row) {
  // Runs from the outer end so each row is copied before it is overwritten: rows 1, 2, 3 with row
  // 4 put at position 2 become 1, 4, 2, 3.
  for (int p = kLayerPositions; p > position; --p) rowAt_[p] = rowAt_[p - 1];
  rowAt_[position] = row;
}

int AssemblyLayerSequence::Remove(int position) {
  const int row = rowAt_[position];
  for (int p = position; p < kLayerPositions; ++p) rowAt_[p] = rowAt_[p + 1];
  rowAt_[kLayerPositions] = 0;
  return row;
}

}  // namespace QRD41
