#pragma once
// A widget's event (a click, a new slider value): a list of handlers called in the order they
// were added. Handlers may add or remove handlers while it runs; that takes effect next time.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void AddListener(Handler handler) {
    if (handler) handlers_.push_back(std::move(handler));
  }
  void RemoveAllListeners() { handlers_.clear(); }
  int listenerCount() const { return static_cast<int>(handlers_.size()); }

  void Invoke(Args... args) const {
    // A copy, so a handler that rewires the widget does not pull the list from under the loop.
    const std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
