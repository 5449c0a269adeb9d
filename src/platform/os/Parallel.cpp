#include "os/Parallel.h"

#include <algorithm>
#include <atomic>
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
  const std::size_t helpers = std::min<std::size_t>(WorkerCount(), count) - (count > 0 ? 1 : 0);
  std::vector<std::jthread> threads;
  threads.reserve(helpers);
  for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back([&state] { state.Work(); });
  state.Work();
  threads.clear();  // joins
  state.RethrowFailure();
}

}  // namespace os
