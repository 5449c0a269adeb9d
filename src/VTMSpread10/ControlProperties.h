#pragma once
// The two public setting records of the spreadsheet control and their
// defaults. Lengths are twips.

#include <QString>
#include <cstdint>

namespace VTMSpread10 {

struct gButtonProperty_type {
  bool blnPrintVisible = true;
  bool blnOKVisible = true;
  bool blnCancelVisible = true;
  bool blnHelpVisible = true;
  bool blnDefaultPos = true;  // the buttons are packed against the right edge
  int32_t lngPrintLeft = 3150;
  int32_t lngOKLeft = 4415;
  int32_t lngCancelLeft = 5680;
  int32_t lngHelpLeft = 6945;

  bool operator==(const gButtonProperty_type&) const = default;
};

struct gGeneralProperty_type {
  int32_t lngTreeViewWidth = 2745;
  int32_t lngTreeViewStyle = 7;  // 0 to 7: text, pictures, plus/minus signs, tree lines
  bool blnFilterVisible = true;
  QString strFilterCaption = "Filter";
  QString strFilterLabel = "Filter Label";
  bool blnAllowBigSelection = false;
  int16_t intScrollBars = 1;  // 0 hides both margined scroll bars
  int32_t lngRowHeightMin = 350;
  int32_t lngColWidthMin = 1080;

  bool operator==(const gGeneralProperty_type&) const = default;
};

// Limits the layout and the property pages keep.
inline constexpr int kMinTreeViewWidth = 1500;
inline constexpr int kMinGridWidth = 4950;
inline constexpr int kMinRowHeight = 350;
inline constexpr int kMinColWidth = 1080;

}  // namespace VTMSpread10
