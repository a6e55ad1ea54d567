#pragma once

// The answer a flow waits for while a dialog or a page is shown: the view creates one, hands
// its task to the waiting flow and gives the answer from the dialog's button (or with the
// cancel value when the dialog goes away otherwise). The waiting flow continues inside geben().

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

#include "logik/aufgabe.hpp"

namespace korvella {

template <typename T>
class FormularAntwort {
  struct Zustand {
    std::optional<T> wert;
    std::coroutine_handle<> warter;
  };

 public:
  // Only the first answer counts.
  void geben(T wert) {
    if (z_->wert) return;
    z_->wert.emplace(std::move(wert));
    if (auto h = std::exchange(z_->warter, nullptr)) h.resume();
  }
  bool gegeben() const { return z_->wert.has_value(); }

  // The task that ends with the answer. Take it once.
  Aufgabe<T> aufgabe() const { return warten(z_); }

 private:
  struct Warter {
    std::shared_ptr<Zustand> z;
    bool await_ready() const noexcept { return z->wert.has_value(); }
    void await_suspend(std::coroutine_handle<> h) noexcept { z->warter = h; }
    T await_resume() { return std::move(*z->wert); }
  };

  static Aufgabe<T> warten(std::shared_ptr<Zustand> z) {
    // A named awaiter: GCC 12 destroys a temporary one in co_await twice.
    Warter w{std::move(z)};
    T wert = co_await w;
    co_return wert;
  }

  std::shared_ptr<Zustand> z_ = std::make_shared<Zustand>();
};

}  // namespace korvella
