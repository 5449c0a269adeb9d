#pragma once
// An ordered list of owned objects numbered from 1, as the result tree keeps
// its zones and a zone its spaces: add at the end, item by position, count.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "vb/Error.h"

namespace VTMDesignLoadObj11 {

// Hands each object that a range of owning pointers holds to io, in order:
// true when io answered true for every one; a false answer does not stop it.
template <class IO, class Owners>
bool WalkOwned(IO& io, const Owners& owners) {
  bool ok = true;
  for (const auto& owner : owners) ok = io(*owner) && ok;
  return ok;
}

template <class T>
class ObjectList {
 public:
  ObjectList() = default;
  ObjectList(ObjectList&&) noexcept = default;
  ObjectList& operator=(ObjectList&&) noexcept = default;

  // Appends a new object (or the one given) and returns it.
  T& Add() { return Add(std::make_unique<T>()); }
  T& Add(std::unique_ptr<T> item) {
    if (!item) vb::Raise(vb::err::ObjectVariableNotSet);
    items_.push_back(std::move(item));
    return *items_.back();
  }

  int16_t Count() const { return static_cast<int16_t>(items_.size()); }

  // Item n, 1-based; outside 1..Count is "Subscript out of range".
  T& Item(int n) const {
    if (n < 1 || n > static_cast<int>(items_.size())) vb::Raise(vb::err::SubscriptOutOfRange);
    return *items_[static_cast<std::size_t>(n - 1)];
  }

  // Removes the items from the last to the first.
  void Clear() {
    while (!items_.empty()) items_.pop_back();
  }

  template <class F>
  void ForEach(F&& f) const {
    for (const auto& item : items_) f(*item);
  }

  // Hands every item to io in order; true when io answered true for all.
  template <class IO>
  bool Walk(IO& io) const { return WalkOwned(io, items_); }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace VTMDesignLoadObj11
