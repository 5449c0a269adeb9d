// Claims on what the program leaves on disk, with another program tidying
// the same folder at the same time.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "os/Leftovers.h"
#include "support/StoppedProgram.h"
#include "support/TempDir.h"
#include "support/TextFile.h"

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

// A program killed between its marker's creation and its text, or holding
// it whole: the next tidy removes what it claimed. What a marker can hold
// after a power cut (nothing, a part of its text, zeros) makes it a marker
// all the same; a file with any other text is the user's.
TEST(LeftoversTest, AMarkerNoProgramHoldsIsTakenOverWhateverItHoldsOfItsText) {
  TempDir dir;
  for (const std::string step : {"created", "held"}) {
    ASSERT_TRUE(zelkor::test::KilledInClaim(
        step + ":.working", [] {}, [&] { CreateClaimedFolder(dir / "run"); }))
        << step;
    ASSERT_FALSE(fs::is_empty(dir.path())) << "the killed program's marker";
    TidyAbandonedFolders(dir.path());
    EXPECT_TRUE(fs::is_empty(dir.path())) << step;
  }
  const struct {
    const char* what;
    std::string text;
    bool marker;
  } files[] = {
      {"nothing", "", true},
      {"a part of its text", std::string(kClaimText.substr(0, 7)), true},
      {"zeros", std::string(kClaimText.size(), '\0'), true},
      {"the user's text", "my notes", false},
      {"more than its text", std::string(kClaimText) + "more", false},
  };
  for (const auto& file : files) {
    fs::create_directory(dir / "run.~abc123");
    zelkor::test::WriteText(dir / ".run.~abc123.working", file.text);
    TidyAbandonedFolders(dir.path());
    EXPECT_EQ(fs::exists(dir / "run.~abc123"), !file.marker) << file.what;
    EXPECT_EQ(fs::exists(dir / ".run.~abc123.working"), !file.marker) << file.what;
    fs::remove_all(dir / "run.~abc123");
    fs::remove(dir / ".run.~abc123.working");
  }
}

// A folder that cannot be removed at once keeps its claim's marker, which
// no program holds: the next tidy removes it.
TEST(LeftoversTest, AClaimedFolderThatCannotBeRemovedIsLeftToTheNextTidy) {
  if (::geteuid() == 0) GTEST_SKIP() << "the super-user removes what a read-only folder holds";
  TempDir dir;
  ClaimedFolder claimed = CreateClaimedFolder(dir / "run");
  const fs::path folder = claimed.path;
  zelkor::test::WriteText(folder / "kept/file.txt", "x");
  fs::permissions(folder / "kept", fs::perms::owner_read | fs::perms::owner_exec);
  RemoveClaimedFolder(std::move(claimed));
  fs::permissions(folder / "kept", fs::perms::owner_all);
  ASSERT_TRUE(fs::exists(folder / "kept/file.txt"));
  TidyAbandonedFolders(dir.path());
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A program stopped (not killed) between its marker's creation and its
// lock: another program takes the marker over, and the first, once it goes
// on, finds it lost it and waits for the other's claim like any other, so
// that the two never hold it at once.
TEST(LeftoversTest, AProgramThatLostItsNewMarkerWaitsForTheOneThatTookItOver) {
  TempDir dir;
  const fs::path marker = dir / ".Office.replacing";
  const fs::path held = dir / "held by the first";
  const pid_t first = ::fork();
  if (first == 0) {
    ::setenv("ZELKOR_TEST_STOP_IN_CLAIM", "created:.Office.replacing", 1);
    std::error_code error;
    auto claim = LeftoverClaim::Hold(marker, std::chrono::seconds(120), {}, error);
    const bool got = claim != nullptr;
    if (got) zelkor::test::WriteText(held, "held");
    claim.reset();
    ::_exit(got ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(first, &status, WUNTRACED), first);
  ASSERT_TRUE(WIFSTOPPED(status));
  {
    std::error_code error;
    bool undone = false;
    const auto claim = LeftoverClaim::Hold(
        marker, std::chrono::seconds(0), [&] { undone = true; }, error);
    ASSERT_NE(claim, nullptr) << error.message();
    EXPECT_TRUE(undone) << "taken over as a stopped program's";
    ::kill(first, SIGCONT);
    // Until this claim ends, the first can only wait: it has not ended yet.
    EXPECT_EQ(::waitpid(first, &status, WNOHANG), 0);
    EXPECT_FALSE(fs::exists(held));
  }
  // Made anew, its marker stops it once more on the way.
  while (::waitpid(first, &status, WUNTRACED) == first && WIFSTOPPED(status)) ::kill(first, SIGCONT);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(fs::exists(held));
  EXPECT_FALSE(fs::exists(marker));
}

}  // namespace
}  // namespace os
