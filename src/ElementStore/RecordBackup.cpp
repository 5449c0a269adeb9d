#include "ElementStore/RecordBackup.h"

#include <algorithm>

namespace ElementStore {

RecordBackup::RecordBackup(vb::BinaryFile& file, int64_t position, int32_t length)
    : file_(file), position_(position), length_(file.LOF()) {
  const int64_t held = std::clamp<int64_t>(length_ - (position - 1), 0, length);
  held_.resize(static_cast<std::size_t>(held));
  if (held > 0) file_.Get(position_, held_);
}

void RecordBackup::Restore() noexcept {
  try {
    if (!held_.empty()) file_.Put(position_, held_);
    file_.SetLength(length_);
  } catch (...) {
    // Nothing more can be done for the file; the save's own error stands.
  }
}

}  // namespace ElementStore
