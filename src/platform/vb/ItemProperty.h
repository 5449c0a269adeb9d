#pragma once
// Indexed properties over bounded arrays (vb::Array, vb::Array2): an index
// outside the array's bounds is "Subscript out of range", reported under the
// property's name; the get then gives its type's zero (an empty text for a
// fixed-length text) and the let stores nothing.

#include <cstddef>
#include <string>
#include <string_view>

#include "vb/FixedString.h"
#include "vb/Trap.h"

namespace vb {
namespace detail {

template <class T>
T PropertyValue(const T& value) {
  return value;
}
template <std::size_t N>
std::string PropertyValue(const FixedString<N>& value) {
  return value.Get();
}

}  // namespace detail

// items(index...) read at the boundary of the procedure `procedure`, named
// whole ("Name [PropertyGet]").
template <class Items, class... Index>
auto GetItemIn(const ErrorSource& source, ProcedureName procedure, const Items& items, Index... index) {
  using Result = decltype(detail::PropertyValue(items(index...)));
  return Trap(source, procedure, Result{}, [&] { return detail::PropertyValue(items(index...)); });
}

// items(index...) = value at the boundary of the procedure `procedure`.
template <class Items, class Value, class... Index>
void LetItemIn(const ErrorSource& source, ProcedureName procedure, Items& items, const Value& value, Index... index) {
  TrapVoid(source, procedure, [&] { items(index...) = value; });
}

// items(index...) read at the boundary of the property's get.
template <class Items, class... Index>
auto GetItem(const ErrorSource& source, std::string_view property, const Items& items, Index... index) {
  return GetItemIn(source, PropertyGet(property), items, index...);
}

// items(index...) = value at the boundary of the property's let.
template <class Items, class Value, class... Index>
void LetItem(const ErrorSource& source, std::string_view property, Items& items, const Value& value, Index... index) {
  LetItemIn(source, PropertyLet(property), items, value, index...);
}

}  // namespace vb
