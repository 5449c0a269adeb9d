// Parallel loops: every index once, failures carried back to the caller.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <stdexcept>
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

}  // namespace
}  // namespace os
