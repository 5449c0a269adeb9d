// Claims on what the program leaves on disk, with another program tidying
// the same folder at the same time.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "os/Leftovers.h"
#include "support/TempDir.h"

namespace os {
namespace {
namespace fs = std::filesystem;
using zelkor::test::TempDir;

// Report runs claim their folders while other programs' start-ups tidy the
// same folder: the tidy neither makes a claim fail nor removes a folder
// whose claim is held.
TEST(LeftoversTest, ClaimsHoldWhileAnotherProgramTidiesTheFolder) {
  TempDir dir;
  std::vector<std::jthread> tidies;
  for (int program = 0; program < 4; ++program) {
    tidies.emplace_back([&](std::stop_token stop) {
      while (!stop.stop_requested()) TidyAbandonedFolders(dir.path());
    });
  }
  std::atomic<int> failed = 0;
  std::atomic<int> removed = 0;
  {
    std::vector<std::jthread> runs;
    for (int run = 0; run < 6; ++run) {
      runs.emplace_back([&] {
        for (int round = 0; round < 300; ++round) {
          try {
            const ClaimedFolder claimed = CreateClaimedFolder(dir / "zelkor-reports");
            if (!fs::is_directory(claimed.path)) ++removed;
            fs::remove(claimed.path);
          } catch (const fs::filesystem_error&) {
            ++failed;
          }
        }
      });
    }
  }
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(removed, 0);
}

}  // namespace
}  // namespace os
