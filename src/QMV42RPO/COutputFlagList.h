#pragma once
// The outputs a host can graph for the system or plant simulation reports,
// in the order it added them, each also reachable by the decimal text of its
// ID ("12"). The library adds no items itself.

#include <cstdint>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "QMV42RPO/COutputItem.h"
#include "QMV42RPO/ReportTypes.h"
#include "vb/Trap.h"

namespace QMV42RPO {

class COutputFlagList {
 public:
  using ItemPtr = std::shared_ptr<COutputItem>;

  COutputFlagList() = default;
  COutputFlagList(const COutputFlagList&) = delete;
  COutputFlagList& operator=(const COutputFlagList&) = delete;

  // OnError(error, library name, class name, procedure name)
  vb::ErrorEvent OnError;

  // Appends a new item under the key of its ID; an ID already in the list is
  // reported and answers nullptr, leaving the list unchanged.
  ItemPtr Add(int16_t ID, const std::string& Caption, int16_t MonthUnit, int16_t HourUnit);
  // By position, counted from 1 in the order of adding, or by key; a missing
  // item is reported and answers nullptr.
  ItemPtr Item(int32_t position) const;
  ItemPtr Item(std::string_view key) const;
  int32_t Count() const { return static_cast<int32_t>(m_entries.size()); }
  // Removes the item addressed as in Item; a missing item is reported and
  // nothing is removed.
  void Remove(int32_t position);
  void Remove(std::string_view key);

  // The items in the order of adding: for (const auto& item : list.Items()).
  auto Items() const { return std::views::transform(m_entries, &Entry::item); }

 private:
  struct Entry {
    std::string key;  // fixed when added, even if the item's ID changes later
    ItemPtr item;
  };
  using Entries = std::vector<Entry>;

  Entries::const_iterator Find(int32_t position) const;
  Entries::const_iterator Find(std::string_view key) const;
  vb::ErrorSource Errors() const { return {&OnError, LibraryName, "COutputFlagList"}; }

  Entries m_entries;
};

}  // namespace QMV42RPO
