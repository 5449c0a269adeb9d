#pragma once
// The three zone collections of the engine: ordered lists of records with
// 1-based positions and optional unique keys. Positions follow the order of
// addition and close up when a record is removed. A record is shared: a
// caller that keeps one keeps it alive after the collection lets it go.
//
// Add traps its failures (a key already present) and reports them through
// OnError under the collection's own class name; Item and Remove have no
// trap: a position outside 1..Count or an unknown key throws vb::Error
// Subscript out of range (9) to the caller. Keys compare with case.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Simrel/SimRecords.h"
#include "vb/Error.h"
#include "vb/Trap.h"

namespace Simrel {

template <class Record, const char* ClassName>
class ZoneCollection {
 public:
  using Ptr = std::shared_ptr<Record>;

 private:
  struct Entry {
    std::string key;
    Ptr record;
  };

 public:
  // OnError(error, "Simrel", class name, "Add()")
  vb::ErrorEvent OnError;

  // Appends a new record, under sKey when it is given and not empty; no
  // record (nullptr) when the key is already taken.
  Ptr Add(std::optional<std::string_view> sKey = std::nullopt) {
    return vb::Trap(vb::ErrorSource{&OnError, "Simrel", ClassName}, "Add()", Ptr{}, [&] {
      std::string key = sKey ? std::string(*sKey) : std::string();
      if (!key.empty() && Find(key) != items_.end())
        vb::Raise(457, "This key is already associated with an element of this collection");
      items_.push_back({std::move(key), std::make_shared<Record>()});
      return items_.back().record;
    });
  }

  Record& Item(int32_t position) const { return *items_[Index(position)].record; }
  Record& Item(std::string_view key) const { return *FindOrRaise(key)->record; }
  Ptr Shared(int32_t position) const { return items_[Index(position)].record; }

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }

  // Holds copies of `other`'s records, under the same keys, in place of its own.
  void CopyRecordsFrom(const ZoneCollection& other) {
    std::vector<Entry> copies;
    copies.reserve(other.items_.size());
    for (const Entry& e : other.items_) copies.push_back({e.key, std::make_shared<Record>(*e.record)});
    items_ = std::move(copies);
  }

  void Remove(int32_t position) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(Index(position))); }
  void Remove(std::string_view key) { items_.erase(FindOrRaise(key)); }

  // Enumeration in position order.
  class Iterator {
   public:
    explicit Iterator(typename std::vector<Entry>::const_iterator it) : it_(it) {}
    Record& operator*() const { return *it_->record; }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const Iterator&) const = default;

   private:
    typename std::vector<Entry>::const_iterator it_;
  };
  Iterator begin() const { return Iterator(items_.begin()); }
  Iterator end() const { return Iterator(items_.end()); }

 private:
  std::size_t Index(int32_t position) const {
    if (position < 1 || position > Count()) vb::Raise(vb::err::SubscriptOutOfRange);
    return static_cast<std::size_t>(position - 1);
  }
  typename std::vector<Entry>::iterator Find(std::string_view key) {
    return std::find_if(items_.begin(), items_.end(), [&](const Entry& e) { return e.key == key; });
  }
  typename std::vector<Entry>::const_iterator FindOrRaise(std::string_view key) const {
    if (key.empty()) vb::Raise(vb::err::SubscriptOutOfRange);
    auto it = std::find_if(items_.begin(), items_.end(), [&](const Entry& e) { return e.key == key; });
    if (it == items_.end()) vb::Raise(vb::err::SubscriptOutOfRange);
    return it;
  }

  std::vector<Entry> items_;
};

namespace names {
inline constexpr char CSEICollection[] = "CSEICollection";
inline constexpr char CCzsCollection[] = "CCzsCollection";
inline constexpr char CPzsCollection[] = "CPzsCollection";
}  // namespace names

using CSEICollection = ZoneCollection<CSimEngineInput, names::CSEICollection>;
using CCzsCollection = ZoneCollection<CCurrentZoneState, names::CCzsCollection>;
using CPzsCollection = ZoneCollection<CPreviousZoneState, names::CPzsCollection>;

}  // namespace Simrel
