#pragma once
// The error number a call raises as vb::Error; 0 when it raises none.

#include <cstdint>
#include <utility>

#include "vb/Error.h"

namespace zelkor::test {

template <class F>
int32_t ErrorOf(F&& f) {
  try {
    std::forward<F>(f)();
  } catch (const vb::Error& e) {
    return e.Number();
  }
  return 0;
}

}  // namespace zelkor::test
