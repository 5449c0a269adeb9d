#include "os/Parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace os {

unsigned WorkerCount() {
  if (const char* text = std::getenv("ZELKOR_THREADS")) {
    char* end = nullptr;
    const long wanted = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && wanted > 0) return static_cast<unsigned>(std::min(wanted, 256L));
  }
  return std::max(1U, std::thread::hardware_concurrency());
}

namespace {

// The helper threads of a loop over `count` items, each running `work`; the
// calling thread is the loop's first worker.
template <class Work>
std::vector<std::jthread> StartHelpers(std::size_t count, Work work) {
  const std::size_t helpers = std::min<std::size_t>(WorkerCount(), count) - (count > 0 ? 1 : 0);
  std::vector<std::jthread> threads;
  threads.reserve(helpers);
  for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
  return threads;
}

// The shared state of one loop: the next index to take, and the first failure.
class LoopState {
 public:
  LoopState(std::size_t count, const std::function<void(std::size_t)>& task) : count_(count), task_(task) {}

  void Work() {
    for (;;) {
      if (failed_.load(std::memory_order_relaxed)) return;
      const std::size_t i = next_.fetch_add(1, std::memory_order_relaxed);
      if (i >= count_) return;
      try {
        task_(i);
      } catch (...) {
        Fail(std::current_exception());
        return;
      }
    }
  }

  void RethrowFailure() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  void Fail(std::exception_ptr error) {
    const std::lock_guard lock(mutex_);
    if (!failure_) failure_ = std::move(error);
    failed_.store(true, std::memory_order_relaxed);
  }

  const std::size_t count_;
  const std::function<void(std::size_t)>& task_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> failed_{false};
  std::mutex mutex_;
  std::exception_ptr failure_;
};

}  // namespace

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& task) {
  LoopState state(count, task);
  std::vector<std::jthread> threads = StartHelpers(count, [&state] { state.Work(); });
  state.Work();
  threads.clear();  // joins
  state.RethrowFailure();
}

namespace {

// The shared state of one loop whose items are taken in order: the next index
// to start, and which items have finished, with their failures.
class OrderedLoop {
 public:
  OrderedLoop(std::size_t count, const std::function<void(std::size_t)>& task)
      : count_(count), task_(task), finished_(count, false), failures_(count) {}

  // Runs items until none is left to start or the loop stops.
  void Work() {
    while (RunOne()) {
    }
  }

  // Starts the next item, if any; answers whether it did.
  bool RunOne() {
    if (stopped_.load(std::memory_order_relaxed)) return false;
    const std::size_t i = next_.fetch_add(1, std::memory_order_relaxed);
    if (i >= count_) return false;
    std::exception_ptr failure;
    try {
      task_(i);
    } catch (...) {
      failure = std::current_exception();
      stopped_.store(true, std::memory_order_relaxed);
    }
    const std::lock_guard lock(mutex_);
    failures_[i] = std::move(failure);
    finished_[i] = true;
    itemFinished_.notify_all();
    return true;
  }

  // Waits for item i, running other items meanwhile; its failure, if any.
  std::exception_ptr Await(std::size_t i) {
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        if (finished_[i]) return failures_[i];
      }
      if (RunOne()) continue;
      std::unique_lock lock(mutex_);
      itemFinished_.wait(lock, [&] { return finished_[i]; });
      return failures_[i];
    }
  }

  void Stop() { stopped_.store(true, std::memory_order_relaxed); }

 private:
  const std::size_t count_;
  const std::function<void(std::size_t)>& task_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stopped_{false};
  std::mutex mutex_;
  std::condition_variable itemFinished_;
  std::vector<bool> finished_;
  std::vector<std::exception_ptr> failures_;
};

}  // namespace

void ParallelForInOrder(std::size_t count, const std::function<void(std::size_t)>& task,
                        const std::function<void(std::size_t)>& take) {
  OrderedLoop loop(count, task);
  std::vector<std::jthread> threads = StartHelpers(count, [&loop] { loop.Work(); });
  std::exception_ptr failure;
  for (std::size_t i = 0; i < count && !failure; ++i) {
    failure = loop.Await(i);
    if (failure) break;
    try {
      take(i);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  loop.Stop();
  threads.clear();  // joins
  if (failure) std::rethrow_exception(failure);
}

}  // namespace os
