#pragma once
// The library elements and project tree rows the conversion of a version-3.0
// project makes: one wall and one roof assembly for all converted walls and
// roofs, an external shade per zone and fenestration type, a window per
// converted window or skylight; each saved from its library's default
// record, with its row in the project tree table.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QRD41/model/conversion/ConversionContext.h"
#include "dao/DBEngine.h"

namespace QRD41::conversion {

// The project tree's table as the conversion writes it: its rows' keys,
// categories and names read once, and kept as rows are appended, so that a
// new key, a free name or the next place costs no scan of the table however
// many rows it holds.
class ConvertedTree {
 public:
  explicit ConvertedTree(const std::filesystem::path& treeDatabase);
  ConvertedTree(const ConvertedTree&) = delete;
  ConvertedTree& operator=(const ConvertedTree&) = delete;

  std::string NewKey(const std::string& category, bool byKeyPrefix);
  // Some row has this name (compared without regard to case).
  bool HoldsName(const std::string& name) const;
  // The place of the last row (0 for an empty table).
  int32_t LastPlace() const { return lastSeq_; }
  // Appends the row after every other; beyond the last place a row can
  // take, the conversion stops with an overflow.
  void Append(const std::string& key, const std::string& name, int16_t image, const std::string& category,
              int16_t recIndex);

 private:
  struct Row {
    std::string key;
    std::string category;
  };
  // A key's number as it counts for the keys of `word`; -1 when it does not.
  static int32_t Counted(const Row& row, const std::string& word, bool byKeyPrefix);

  dao::Database db_;
  std::vector<Row> rows_;
  // Names compare as the table's texts do, without regard to case.
  struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  std::set<std::string, NoCaseLess> names_;
  std::map<std::pair<std::string, bool>, int32_t> highest_;  // by word and way of counting
  int32_t lastSeq_ = 0;
};

// The next free key of a tree category: the category word and one above the
// highest number of its keys ("SYS1" for the first). Spaces are counted by
// the key's word, whatever their parent; the others by their category.
std::string CreateNewTreeKey(ConversionContext& context, const std::string& category, bool byKeyPrefix);

// Appends a tree row after every other row. Nothing is written for an item
// without an index; a row beyond the tree's last place raises an overflow.
void UpdateTreeviewDatabase(ConversionContext& context, const std::string& key, const std::string& name, int16_t image,
                            const std::string& category, int16_t recIndex);

// The project tree's rows as the conversion writes them.
ConvertedTree& TreeOf(ConversionContext& context);

// The new element's index, with its tree row; 0 for a type number 0. A save
// the library refuses raises: a converted project lacks nothing it should
// hold. A window whose glass area no window can have is named in the log.
int16_t CreateNewWall(ConversionContext& context);
int16_t CreateNewRoof(ConversionContext& context);
int16_t CreateNewShade(ConversionContext& context, int16_t shadeType, int32_t zoneId, const std::string& zoneName);
int16_t CreateNewWindow(ConversionContext& context, int16_t glassType, float glassArea, int16_t seqNum, int32_t zoneId,
                        const std::string& zoneName);

// The size of the window made for an old glass area (ft²): 5 ft high while
// the width that gives the area is one the window form allows; otherwise the
// height nearest 5 ft at which the width is. An area that no window the form
// allows can have (below the smallest, above the largest) takes the nearest
// window the form allows, and holdsArea is false.
struct WindowSize {
  float height;
  float width;
  bool holdsArea;
};
inline constexpr float kConvertedWindowHeight = 5.0f;
WindowSize ConvertedWindowSize(float glassArea);

}  // namespace QRD41::conversion
