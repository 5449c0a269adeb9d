// Parallel loops: every index once, failures carried back to the caller;
// items taken in order on the calling thread as they finish.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "os/Parallel.h"

namespace os {
namespace {

TEST(ParallelForTest, CallsEveryIndexExactlyOnce) {
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{1000}}) {
    std::vector<std::atomic<int>> calls(count);
    ParallelFor(count, [&](std::size_t i) { calls[i].fetch_add(1); });
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(calls[i].load(), 1) << "index " << i << " of " << count;
  }
}

TEST(ParallelForTest, RethrowsTheFailureOnTheCaller) {
  EXPECT_THROW(ParallelFor(1000,
                           [](std::size_t i) {
                             if (i == 3) throw std::runtime_error("task 3 failed");
                           }),
               std::runtime_error);
}

TEST(ParallelForTest, StopsTakingWorkAfterAFailure) {
  // With one worker the order is fixed, so "no new index after the failure"
  // can be checked exactly; with several, the others may have taken theirs.
  ASSERT_EQ(setenv("ZELKOR_THREADS", "1", 1), 0);
  std::size_t started = 0;
  EXPECT_THROW(ParallelFor(100,
                           [&](std::size_t i) {
                             ++started;
                             if (i == 3) throw std::runtime_error("task 3 failed");
                           }),
               std::runtime_error);
  unsetenv("ZELKOR_THREADS");
  EXPECT_EQ(started, 4U);
}

TEST(ParallelForTest, OneWorkerRunsInOrderOnTheCallingThread) {
  ASSERT_EQ(setenv("ZELKOR_THREADS", "1", 1), 0);
  EXPECT_EQ(WorkerCount(), 1U);
  std::vector<std::size_t> order;
  std::set<std::thread::id> threads;
  ParallelFor(50, [&](std::size_t i) {
    order.push_back(i);
    threads.insert(std::this_thread::get_id());
  });
  unsetenv("ZELKOR_THREADS");
  ASSERT_EQ(order.size(), 50U);
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
  EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(ParallelForTest, WorkerCountIgnoresTextThatIsNotAPositiveNumber) {
  for (const char* text : {"0", "-2", "four", "3x", ""}) {
    ASSERT_EQ(setenv("ZELKOR_THREADS", text, 1), 0);
    EXPECT_GE(WorkerCount(), 1U) << text;
    EXPECT_EQ(WorkerCount(), std::max(1U, std::thread::hardware_concurrency())) << text;
  }
  unsetenv("ZELKOR_THREADS");
}

// Each item is taken on the calling thread, in index order, after its own task
// has finished, while later tasks run on the other threads.
TEST(ParallelForInOrderTest, TakesEveryItemInOrderOnTheCallingThreadAfterItsTask) {
  for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{12}, std::size_t{500}}) {
    std::vector<std::atomic<int>> done(count);
    std::vector<std::size_t> taken;
    bool everyTaskDone = true;
    ParallelForInOrder(
        count, [&](std::size_t i) { done[i].fetch_add(1); },
        [&](std::size_t i) {
          everyTaskDone = everyTaskDone && done[i].load() == 1;
          taken.push_back(i);
        });
    ASSERT_EQ(taken.size(), count);
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(taken[i], i);
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(done[i].load(), 1) << i;
    EXPECT_TRUE(everyTaskDone);
  }
}

TEST(ParallelForInOrderTest, TakesOnTheCallingThread) {
  const std::thread::id caller = std::this_thread::get_id();
  std::set<std::thread::id> takers;
  ParallelForInOrder(
      64, [](std::size_t) { std::this_thread::yield(); },
      [&](std::size_t) { takers.insert(std::this_thread::get_id()); });
  EXPECT_EQ(takers, std::set<std::thread::id>{caller});
}

TEST(ParallelForInOrderTest, OneWorkerAlternatesTasksAndTakes) {
  ASSERT_EQ(setenv("ZELKOR_THREADS", "1", 1), 0);
  std::vector<std::string> calls;
  ParallelForInOrder(
      3, [&](std::size_t i) { calls.push_back("task " + std::to_string(i)); },
      [&](std::size_t i) { calls.push_back("take " + std::to_string(i)); });
  unsetenv("ZELKOR_THREADS");
  EXPECT_EQ(calls, (std::vector<std::string>{"task 0", "take 0", "task 1", "take 1", "task 2", "take 2"}));
}

// A failing task: the items before it are taken, none after it, and its
// failure reaches the caller; a failing take stops the loop the same way.
TEST(ParallelForInOrderTest, AFailureShowsAsInTheSerialLoop) {
  for (const char* workers : {"1", "4"}) {
    ASSERT_EQ(setenv("ZELKOR_THREADS", workers, 1), 0);
    std::vector<std::size_t> taken;
    try {
      ParallelForInOrder(
          1000,
          [&](std::size_t i) {
            if (i == 7) throw std::runtime_error("task 7");
          },
          [&](std::size_t i) { taken.push_back(i); });
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "task 7");
    }
    EXPECT_EQ(taken, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6})) << workers;

    // The later tasks take a while, so that the loop cannot have run out.
    std::atomic<std::size_t> started{0};
    taken.clear();
    EXPECT_THROW(ParallelForInOrder(
                     100000,
                     [&](std::size_t i) {
                       started.fetch_add(1);
                       if (i > 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                     },
                     [&](std::size_t i) {
                       taken.push_back(i);
                       if (i == 2) throw std::logic_error("take 2");
                     }),
                 std::logic_error);
    EXPECT_EQ(taken, (std::vector<std::size_t>{0, 1, 2})) << workers;
    EXPECT_LT(started.load(), 100000U) << workers;
  }
  unsetenv("ZELKOR_THREADS");
}

}  // namespace
}  // namespace os
