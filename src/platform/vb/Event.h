#pragma once
// Events raised by library objects. A handler stays connected as long as the
// Connection that Connect returned is alive.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vb {

class Connection {
 public:
  Connection() = default;
  explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      disconnect_ = std::exchange(other.disconnect_, {});
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (disconnect_) std::exchange(disconnect_, {})();
  }

 private:
  std::function<void()> disconnect_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;  // handlers belong to one object
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Connection Connect(Handler handler) {
    if (!slots_) slots_ = std::make_shared<Slots>();
    const uint64_t id = ++slots_->lastId;
    auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
    slots_->entries.push_back({id, slot});
    std::weak_ptr<Slots> weak = slots_;
    std::weak_ptr<Slot> weakSlot = slot;
    return Connection([weak, weakSlot, id] {
      if (auto s = weakSlot.lock()) s->connected = false;
      if (auto slots = weak.lock()) std::erase_if(slots->entries, [id](const Entry& e) { return e.id == id; });
    });
  }

  // Calls every handler connected when the raise began and still connected
  // when its turn comes: a handler may connect or disconnect others (or
  // itself) meanwhile, and one disconnected may belong to an object that is gone.
  void Raise(Args... args) const {
    if (!slots_) return;
    const auto snapshot = slots_->entries;
    for (const auto& entry : snapshot)
      if (entry.slot->connected) entry.slot->handler(args...);
  }

  bool HasHandlers() const { return slots_ && !slots_->entries.empty(); }

 private:
  struct Slot {
    Handler handler;
    bool connected;
  };
  struct Entry {
    uint64_t id;
    std::shared_ptr<Slot> slot;
  };
  struct Slots {
    uint64_t lastId = 0;
    std::vector<Entry> entries;
  };
  // Made on the first Connect: most record objects are never listened to, and
  // a result tree holds thousands of them.
  std::shared_ptr<Slots> slots_;
};

}  // namespace vb
