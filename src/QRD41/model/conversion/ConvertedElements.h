#pragma once
// The library elements and project tree rows the conversion of a version-3.0
// project makes: one wall and one roof assembly for all converted walls and
// roofs, an external shade per zone and fenestration type, a window per
// converted window or skylight; each saved from its library's default
// record, with its row in the project tree table.

#include <cstdint>
#include <string>

#include "QRD41/model/conversion/ConversionContext.h"

namespace QRD41::conversion {

// The next free key of a tree category: the category word and one above the
// highest number of its keys ("SYS1" for the first). Spaces are counted by
// the key's word, whatever their parent; the others by their category.
std::string CreateNewTreeKey(ConversionContext& context, const std::string& category, bool byKeyPrefix);

// Appends a tree row after every other row. Nothing is written for an item
// without an index.
void UpdateTreeviewDatabase(ConversionContext& context, const std::string& key, const std::string& name, int16_t image,
                            const std::string& category, int16_t recIndex);

// The new element's index; 0 when none was made (a type number 0, or a save
// the library refused: such an element gets no tree row). A failure has been
// shown to the user.
int16_t CreateNewWall(ConversionContext& context);
int16_t CreateNewRoof(ConversionContext& context);
int16_t CreateNewShade(ConversionContext& context, int16_t shadeType, int32_t zoneId, const std::string& zoneName);
int16_t CreateNewWindow(ConversionContext& context, int16_t glassType, float glassArea, int16_t seqNum, int32_t zoneId,
                        const std::string& zoneName);

// A window of the glass area, 5 ft high: its width (ft).
inline constexpr float kConvertedWindowHeight = 5.0f;
float WindowWidthFor(float glassArea);

}  // namespace QRD41::conversion
