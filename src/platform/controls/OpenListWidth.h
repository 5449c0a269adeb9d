#pragma once
// How wide a drop-down list opens, and how wide a closed one must be to
// show any of its entries. Qt opens it as wide as the closed box, which on a
// narrow box or a grid's cell cuts the longer entries ("% of supply air" in
// a unit column).

class QComboBox;

namespace controls {

// Lets the open list of `list` grow to show its widest entry whole, with
// the list's frame, item margins and a scroll bar; call it again once the
// entries change.
void ShowEveryEntryWhole(QComboBox& list);

// The width, in pixels, at which the closed `list` shows its widest entry
// whole, with its frame and button, whatever width it is held to now.
int ClosedWidthShowingEveryEntry(const QComboBox& list);

}  // namespace controls
