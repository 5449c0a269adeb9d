#include "os/Memory.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace os {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Freed memory at the top of the heap is kept up to this much, and blocks
  // up to the largest the allocator would otherwise learn to keep (32 MiB)
  // come from the heap rather than from a mapping of their own, which would
  // be unmapped on free and faulted in again on the next run.
  constexpr int KeptFreeBytes = 512 << 20;
  constexpr int LargestHeapBlock = 32 << 20;
  mallopt(M_TRIM_THRESHOLD, KeptFreeBytes);
  mallopt(M_MMAP_THRESHOLD, LargestHeapBlock);
#endif
}

}  // namespace os
