// Claims on what the program leaves on disk, with another program tidying
// the same folder at the same time.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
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

// A program killed before its marker has its name leaves nothing; one
// killed holding it leaves a marker that the next tidy takes over, with
// what it claimed. Only a file that holds a marker's text whole is one: an
// empty file, a part of the text or anything else is the user's, and what
// it seems to claim stays.
TEST(LeftoversTest, OnlyAWholeMarkerNoProgramHoldsIsTakenOver) {
  TempDir dir;
  for (const std::string step : {"created", "held"}) {
    ASSERT_TRUE(zelkor::test::KilledInClaim(
        step + ":.working", [] {}, [&] { CreateClaimedFolder(dir / "run"); }))
        << step;
    EXPECT_EQ(fs::is_empty(dir.path()), step == "created") << "the killed program's marker";
    TidyAbandonedFolders(dir.path());
    EXPECT_TRUE(fs::is_empty(dir.path())) << step;
  }
  const struct {
    const char* what;
    std::string text;
    bool marker;
  } files[] = {
      {"its text", std::string(kClaimText), true},
      {"nothing", "", false},
      {"a part of its text", std::string(kClaimText.substr(0, 7)), false},
      {"zeros", std::string(kClaimText.size(), '\0'), false},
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

// A program stopped (not killed) before its marker has its name, while
// another program takes the claim: once it goes on, it finds the name taken
// and waits for the other's claim like any other, so that the two never
// hold it at once, and nothing is taken over as a stopped program's.
TEST(LeftoversTest, AProgramStoppedBeforeItsMarkerIsNamedWaitsForTheOneThatHoldsIt) {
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
    EXPECT_FALSE(undone) << "nothing of the first was there to take over";
    ::kill(first, SIGCONT);
    // Until this claim ends, the first can only wait: it has not ended yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(::waitpid(first, &status, WNOHANG), 0);
    EXPECT_FALSE(fs::exists(held));
  }
  // Made anew, its marker stops it once more on the way.
  while (::waitpid(first, &status, WUNTRACED) == first && WIFSTOPPED(status)) ::kill(first, SIGCONT);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(fs::exists(held));
  EXPECT_FALSE(fs::exists(marker));
}

// What stands at a marker's name and is no program's marker (a folder, a
// link, a file of the user's, empty or not) is said to be in the way at
// once, not waited for as another program's claim, and stays as it was.
TEST(LeftoversTest, WhatIsNoMarkerIsInTheWayAndStays) {
  TempDir dir;
  const fs::path marker = dir / ".Office.replacing";
  const struct {
    const char* what;
    std::function<void()> make;
  } things[] = {
      {"a folder", [&] { fs::create_directory(marker); }},
      {"a link to a folder", [&] { fs::create_directory_symlink(dir.path(), marker); }},
      {"a link to nothing", [&] { fs::create_symlink(dir / "nowhere", marker); }},
      {"an empty file", [&] { zelkor::test::WriteText(marker, ""); }},
      {"the user's file", [&] { zelkor::test::WriteText(marker, "my notes"); }},
  };
  for (const auto& thing : things) {
    thing.make();
    std::error_code error;
    bool undone = false;
    const auto claim = LeftoverClaim::Hold(
        marker, std::chrono::seconds(5), [&] { undone = true; }, error);
    EXPECT_EQ(claim, nullptr) << thing.what;
    EXPECT_EQ(error, std::make_error_code(kInTheWay)) << thing.what << ": " << error.message();
    EXPECT_FALSE(undone) << thing.what;
    EXPECT_TRUE(fs::exists(fs::symlink_status(marker))) << thing.what;
    fs::remove(marker);
  }
}

// Markers of stopped programs that keep coming back while a claim waits (a
// program takes each over and puts right what it left, and another is
// there again) never keep it past its wait: the wait ends on time, whatever
// happens inside it.
TEST(LeftoversTest, TakeOversDoNotKeepAClaimPastItsWait) {
  TempDir dir;
  const fs::path marker = dir / ".Office.replacing";
  const fs::path aside = dir / "taken over";
  const auto plant = [&] { zelkor::test::WriteText(marker, std::string(kClaimText)); };
  plant();
  const auto start = std::chrono::steady_clock::now();
  int takeOvers = 0;
  // Another stopped program's marker in its place each time, for far
  // longer than the wait (bounded, so that a claim that never gives up
  // still ends the test).
  const auto another = [&] {
    ++takeOvers;
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) return;
    fs::rename(marker, aside);
    plant();
  };
  std::error_code error;
  const auto claim = LeftoverClaim::Hold(marker, std::chrono::milliseconds(100), another, error);
  EXPECT_EQ(claim, nullptr) << "held after " << takeOvers << " take-overs, past its wait";
  EXPECT_FALSE(error) << error.message();
  EXPECT_GE(takeOvers, 1);
}

}  // namespace
}  // namespace os
