// Notifier: tells whoever subscribed that something happened, with its arguments.
//
//   engine::Subscription s = wallet.changed.Subscribe([](double gold) { ... });
//
// Subscribe returns the subscription; it unsubscribes when it goes (or on Reset), so a
// listener that keeps it as a member stops hearing when it is destroyed. Listeners hear in
// the order they subscribed. During a call a listener may unsubscribe itself or any other
// (those not yet called this time are not called), and may subscribe new ones (first
// called on the next Notify). A subscription may outlive its notifier: it then does nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace notifier_detail {
// What a notifier and its subscriptions share; the notifier's typed list derives from it.
class ListenerList {
 public:
  virtual ~ListenerList() = default;
  virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace notifier_detail

// The handle of one listener. Move-only; empty when default-made or moved from.
class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& other) noexcept : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      list_ = std::move(other.list_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // Stops the listener now; it is not called again.
  void Reset() {
    if (auto list = list_.lock()) list->Remove(id_);
    list_.reset();
    id_ = 0;
  }
  explicit operator bool() const { return id_ != 0 && !list_.expired(); }

 private:
  template <class... Args>
  friend class Notifier;
  Subscription(std::weak_ptr<notifier_detail::ListenerList> list, std::uint64_t id) : list_(std::move(list)), id_(id) {}

  std::weak_ptr<notifier_detail::ListenerList> list_;
  std::uint64_t id_ = 0;
};

template <class... Args>
class Notifier {
 public:
  using Listener = std::function<void(Args...)>;

  Notifier() = default;
  // A notifier is where its listeners subscribed: copying or moving it would leave them
  // subscribed to the wrong one.
  Notifier(const Notifier&) = delete;
  Notifier& operator=(const Notifier&) = delete;

  [[nodiscard]] Subscription Subscribe(Listener listener) {
    const std::uint64_t id = list_->nextId++;
    // During a call the list being walked must not move: a new listener waits beside it.
    (list_->notifying > 0 ? list_->joining : list_->entries).push_back({id, std::move(listener), true});
    return Subscription(list_, id);
  }

  void Notify(Args... args) {
    if (list_->entries.empty()) return;
    // A call may end this notifier: the list is held until the calls are over.
    const std::shared_ptr<List> list = list_;
    ++list->notifying;
    for (size_t i = 0; i < list->entries.size(); ++i)
      if (list->entries[i].live) list->entries[i].fn(args...);
    if (--list->notifying == 0) list->Settle();
  }

  size_t listenerCount() const {
    size_t n = list_->joining.size();
    for (const auto& e : list_->entries) n += e.live ? 1 : 0;
    return n;
  }

 private:
  struct List : notifier_detail::ListenerList {
    struct Entry {
      std::uint64_t id;
      Listener fn;
      bool live;  // false once unsubscribed during a call; dropped when the calls end
    };
    std::vector<Entry> entries;
    std::vector<Entry> joining;  // subscribed during a call, listening from the next
    int notifying = 0;           // depth of the Notify calls running
    bool hasDead = false;
    std::uint64_t nextId = 1;

    void Remove(std::uint64_t id) override {
      if (std::erase_if(joining, [id](const Entry& e) { return e.id == id; }) > 0) return;
      for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].id != id || !entries[i].live) continue;
        if (notifying > 0) {
          entries[i].live = false;  // its function may be the one running
          hasDead = true;
        } else {
          entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
      }
    }
    void Settle() {
      if (hasDead) std::erase_if(entries, [](const Entry& e) { return !e.live; });
      hasDead = false;
      for (Entry& e : joining) entries.push_back(std::move(e));
      joining.clear();
    }
  };

  std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace engine
