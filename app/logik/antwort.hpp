#pragma once

// The answer of a dialog or page that a flow waits for: the screen creates an Antwort, shows
// its dialog, hands the Aufgabe back to the state, and calls geben() from the dialog's
// response. The waiting flow continues inside geben().

#include <coroutine>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "logik/aufgabe.hpp"

namespace korvella {

template <typename T>
class Antwort {
  using Wert = std::conditional_t<std::is_void_v<T>, bool, T>;
  struct Zustand {
    std::optional<Wert> wert;
    std::coroutine_handle<> warter;
  };

 public:
  // A dialog that goes away without a choice must still answer (with its "cancel" value):
  // a flow that never gets its answer stays suspended for the rest of the run.
  template <typename U = T>
  requires(!std::is_void_v<U>) void geben(U wert) {
    if (z_->wert) return;
    z_->wert.emplace(std::move(wert));
    weiter();
  }
  template <typename U = T>
  requires(std::is_void_v<U>) void geben() {
    if (z_->wert) return;
    z_->wert.emplace(true);
    weiter();
  }

  bool gegeben() const { return z_->wert.has_value(); }
  // Someone waits for this answer (the task was taken and not yet answered).
  bool wartet() const { return static_cast<bool>(z_->warter); }

  // The task that ends with the answer. Take it once.
  Aufgabe<T> aufgabe() const { return warten(z_); }

 private:
  void weiter() {
    if (auto h = std::exchange(z_->warter, nullptr)) h.resume();
  }

  // Holds a plain pointer (the frame's parameter keeps the state alive): a trivial awaiter
  // stays safe with compilers that mishandle temporaries inside co_await expressions.
  struct Warter {
    Zustand* z;
    bool await_ready() const noexcept { return z->wert.has_value(); }
    void await_suspend(std::coroutine_handle<> h) noexcept { z->warter = h; }
    void await_resume() const noexcept {}
  };

  static Aufgabe<T> warten(std::shared_ptr<Zustand> z) {
    co_await Warter{z.get()};
    if constexpr (!std::is_void_v<T>) co_return std::move(*z->wert);
  }

  std::shared_ptr<Zustand> z_ = std::make_shared<Zustand>();
};

}  // namespace korvella
