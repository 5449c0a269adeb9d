#pragma once
// The error number a call raises, 0 when it raises none.

#include <cstdint>

#include "vb/Error.h"

namespace zelkor::test {

template <class Call>
int32_t RaisedError(Call&& call) {
  try {
    call();
  } catch (const vb::Error& e) {
    return e.Number();
  }
  return 0;
}

}  // namespace zelkor::test
