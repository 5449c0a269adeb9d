#pragma once
// A result record its reader cannot do without: the containers hand out a
// null record (after reporting it) where the results hold none; a reader that
// needs it raises instead of going on.

#include <string>
#include <string_view>

#include "vb/Error.h"

namespace VTMDesignLoadObj11 {

// The record, or Subscript out of range (9), whose message names `what` the
// results hold none of when it is given.
template <class R>
R& Held(R* record, std::string_view what = {}) {
  if (record) return *record;
  if (what.empty()) vb::Raise(vb::err::SubscriptOutOfRange);
  vb::Raise(vb::err::SubscriptOutOfRange, "The results hold no " + std::string(what) + ".");
}

}  // namespace VTMDesignLoadObj11
