/*
 * Keeps output items in the order they were added, reachable by 1-based position or by a text key
 * made from the ID. Both lookups raise when nothing matches, and the public methods run them
 * inside vb::Trap, giving it Errors() and the method's name.
 */
#include "QMV42RPO/COutputFlagList.h"

#include <algorithm>

#include "vb/Error.h"

namespace QMV42RPO {
namespace {

// A keyed collection refuses a second item under a key it already holds.
constexpr int32_t KeyAlreadyAssociated = 457;

}  // namespace

COutputFlagList::ItemPtr COutputFlagList::Add(int16_t ID, const std::string& Caption, int16_t MonthUnit,
                                              int16_t HourUnit) {
  return vb::Trap(Errors(), "Add()", ItemPtr{}, [&] {
    // The key is the ID in decimal. After adding IDs 5 and 7, Item(2) and Item("7") give the same
    // item, but an integer 7 is a position.
    std::string key = std::to_string(ID);
    if (std::ranges::any_of(m_entries, [&](const Entry& e) { return e.key == key; }))
      vb::Raise(KeyAlreadyAssociated, "This key is already associated with an element of this collection");
    auto item = std::make_shared<COutputItem>();
    item->ID = ID;
    item->Caption = Caption;
    item->MonthUnits = MonthUnit;
    item->HourUnits = HourUnit;
    // The list and the caller share one object. Changing its ID later leaves the key as it was.
    m_entries.push_back({std::move(key), item});
    return item;
  });
}

COutputFlagList::Entries::const_iterator COutputFlagList::Find(int32_t position) const {
  // Checked before the iterator arithmetic, which is undefined outside the list.
  if (position < 1 || position > Count()) vb::Raise(vb::err::SubscriptOutOfRange);
  return m_entries.begin() + (position - 1);
}

COutputFlagList::Entries::const_iterator COutputFlagList::Find(std::string_view key) const {
  const auto found = std::ranges::find(m_entries, key, &Entry::key);
  if (found == m_entries.end()) vb::Raise(vb::err::InvalidProcedureCall);
  return found;
}

COutputFlagList::ItemPtr COutputFlagList::Item(int32_t position) const {
  return vb::Trap(Errors(), "Item [PropertyGet]", ItemPtr{}, [&] { return Find(position)->item; });
}

COutputFlagList::ItemPtr COutputFlagList::Item(std::string_view key) const {
  return vb::Trap(Errors(), "Item [PropertyGet]", ItemPtr{}, [&] { return Find(key)->item; });
}

void COutputFlagList::Remove(int32_t position) {
  // Later items move down one position; their keys stay. A failed lookup raises before anything is
  // erased.
  vb::TrapVoid(Errors(), "Remove()", [&] { m_entries.erase(Find(position)); });
}

void COutputFlagList::Remove(std::string_view key) {
  vb::TrapVoid(Errors(), "Remove()", [&] { m_entries.erase(Find(key)); });
}

}  // namespace QMV42RPO
