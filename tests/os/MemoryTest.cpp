// Freed memory stays with the process for its next use.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "os/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace os {
namespace {

#if defined(__GLIBC__)
TEST(KeepFreedMemoryForReuse, FreedBlocksStayInTheHeap) {
  KeepFreedMemoryForReuse();
  // A block of a few megabytes comes from the heap, not from a mapping of its own.
  const std::size_t mappedBefore = mallinfo2().hblkhd;
  auto large = std::make_unique<char[]>(std::size_t{4} << 20);
  large[0] = 1;
  EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
  large.reset();

  // Many small blocks freed together leave the heap as large as they made it.
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int i = 0; i < 16 * 1024; ++i) blocks.push_back(std::make_unique<char[]>(1024));
  const std::size_t grown = mallinfo2().arena;
  blocks.clear();
  blocks.shrink_to_fit();
  EXPECT_GE(mallinfo2().arena, grown);
}
#endif

}  // namespace
}  // namespace os
