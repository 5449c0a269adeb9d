#pragma once
// File services and query building shared by the element libraries.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Corux232/CoruxList.h"

namespace Corux232 {

class CoruxUtility {
 public:
  // Whether a file exists (names compare without regard to case).
  bool FileExists(const std::filesystem::path& path) const;
  // Deletes a file; answers whether it is gone afterwards.
  bool DeleteFile(const std::filesystem::path& path) const;
  // The name of a copy of an element: "Copy of " and the trimmed name.
  std::string CopyName(std::string_view name) const;
  // A query selecting the rows of `table` whose `column` equals any numeric
  // value of the list, the conditions joined by `joiner` (" OR "). Only the
  // list's numbers reach the text, so it cannot carry anything else; an empty
  // text when the list holds no number. `distinct` asks for SELECT DISTINCT.
  std::string BuildOrCriteria(std::string_view table, std::string_view column, const CoruxList& list,
                              std::string_view joiner, bool distinct) const;
  // The number of items of an array.
  template <class T>
  int32_t ItemCount(const std::vector<T>& items) const {
    return static_cast<int32_t>(items.size());
  }
};

}  // namespace Corux232
