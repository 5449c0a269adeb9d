#pragma once
// Results of the project data server's calls.

#include <cstdint>

namespace KVL21 {

inline constexpr int32_t kDone = -1;       // the call did what was asked
inline constexpr int32_t kFailed = 0;      // it could not (the server has said why)
inline constexpr int32_t kCancelled = -2;  // the user declined in one of the server's dialogs

}  // namespace KVL21
