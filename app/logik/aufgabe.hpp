#pragma once

// Asynchrony on the GLib main loop: one small coroutine task type, an awaitable for GIO-style
// async calls and a timer.
//
// Why this shape:
// - Everything runs on the main-loop thread, so no locks and no executors: a coroutine runs
//   until its first co_await and is resumed from the GLib callback that completes the wait.
// - An Aufgabe starts at once (eager). Dropping the handle does not stop it: the coroutine
//   runs to its end and frees itself. That is how "start without waiting" reads in code.
// - A result is taken once: by co_await from another coroutine, by dann() from plain code
//   (views), or by warteBlockierend() in the command-line tool and in tests.
// - GLib async operations always complete (at the latest with a cancellation error), so a
//   suspended coroutine is never left behind. Give every network wait a time limit.
// - Coroutine parameters are taken by value: a reference parameter would dangle after the
//   first suspension.
// - An exception that ends a flow nobody takes the result of (dropped, or taken by dann()) is
//   logged as a critical message of the "korvella" domain; the test programs fail on it. A
//   flow must never stop halfway unseen.

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <gio/gio.h>

namespace korvella {

template <typename T>
class Aufgabe;

namespace aufgabe_detail {

inline void unbeachtet(const std::exception_ptr& fehler) {
  std::string was = "an exception that is no std::exception";
  try {
    std::rethrow_exception(fehler);
  } catch (const std::exception& e) {
    was = e.what();
  } catch (...) {
  }
  g_log("korvella", G_LOG_LEVEL_CRITICAL, "a flow that nobody awaited failed: %s", was.c_str());
}

template <typename T>
struct Wert {
  std::optional<T> wert;
  bool da() const { return wert.has_value(); }
  T nehmen() { return std::move(*wert); }
};

template <>
struct Wert<void> {
  bool gesetzt = false;
  bool da() const { return gesetzt; }
  void nehmen() {}
};

template <typename T>
struct Zustand {
  Wert<T> ergebnis;
  std::exception_ptr fehler;
  bool fertig = false;
  // Someone takes the result (co_await, ergebnis()); dann() reports a failure itself.
  bool abgenommen = false;
  std::coroutine_handle<> fortsetzung;
  std::function<void()> beiEnde;

  Zustand() = default;
  Zustand(const Zustand&) = delete;
  Zustand& operator=(const Zustand&) = delete;
  ~Zustand() {
    if (fehler && !abgenommen) unbeachtet(fehler);
  }

  void beenden() {
    fertig = true;
    if (auto f = std::exchange(beiEnde, nullptr)) f();
  }
};

template <typename T>
struct PromiseBasis {
  std::shared_ptr<Zustand<T>> zustand = std::make_shared<Zustand<T>>();

  std::suspend_never initial_suspend() noexcept { return {}; }

  // The frame frees itself here; the awaiting coroutine (if any) continues directly.
  struct Ende {
    bool await_ready() noexcept { return false; }
    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      auto z = h.promise().zustand;
      h.destroy();
      auto weiter = std::exchange(z->fortsetzung, nullptr);
      z->beenden();
      return weiter ? weiter : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  Ende final_suspend() noexcept { return {}; }

  void unhandled_exception() noexcept { zustand->fehler = std::current_exception(); }
};

template <typename T>
struct Promise : PromiseBasis<T> {
  Aufgabe<T> get_return_object();
  template <typename U>
  void return_value(U&& wert) {
    this->zustand->ergebnis.wert.emplace(std::forward<U>(wert));
  }
};

template <>
struct Promise<void> : PromiseBasis<void> {
  Aufgabe<void> get_return_object();
  void return_void() { zustand->ergebnis.gesetzt = true; }
};

}  // namespace aufgabe_detail

// A running or finished coroutine with a result of type T. Failures that belong to the flow
// are values (std::optional and the like); an exception that escapes the coroutine is kept and
// rethrown to whoever takes the result.
template <typename T>
class Aufgabe {
 public:
  using promise_type = aufgabe_detail::Promise<T>;

  // A finished task that holds `wert` (for functions that answer without waiting).
  template <typename U = T>
    requires(!std::is_void_v<U>)
  static Aufgabe fertigMit(U wert) {
    auto z = std::make_shared<aufgabe_detail::Zustand<T>>();
    z->ergebnis.wert.emplace(std::move(wert));
    z->fertig = true;
    return Aufgabe(std::move(z));
  }

  bool fertig() const { return zustand_->fertig; }

  // The result of a finished task; rethrows what ended it. Take it once.
  T ergebnis() {
    zustand_->abgenommen = true;
    if (zustand_->fehler) std::rethrow_exception(zustand_->fehler);
    return zustand_->ergebnis.nehmen();
  }

  // Calls `f` with the result when the task ends (at once when it has ended). Not called when
  // an exception ended the task; that is logged instead. Only one consumer: a later dann() or
  // co_await replaces it.
  template <typename F>
  void dann(F f) {
    auto z = zustand_;
    z->abgenommen = true;
    auto aufruf = [z, f = std::move(f)]() mutable {
      if (z->fehler) {
        aufgabe_detail::unbeachtet(z->fehler);
        return;
      }
      if constexpr (std::is_void_v<T>) {
        f();
      } else {
        f(z->ergebnis.nehmen());
      }
    };
    if (z->fertig) {
      aufruf();
    } else {
      z->beiEnde = std::move(aufruf);
    }
  }

  auto operator co_await() {
    struct Warter {
      std::shared_ptr<aufgabe_detail::Zustand<T>> z;
      bool await_ready() const noexcept { return z->fertig; }
      void await_suspend(std::coroutine_handle<> h) noexcept { z->fortsetzung = h; }
      T await_resume() {
        if (z->fehler) std::rethrow_exception(z->fehler);
        return z->ergebnis.nehmen();
      }
    };
    zustand_->abgenommen = true;
    return Warter{zustand_};
  }

 private:
  friend struct aufgabe_detail::Promise<T>;
  explicit Aufgabe(std::shared_ptr<aufgabe_detail::Zustand<T>> z) : zustand_(std::move(z)) {}
  std::shared_ptr<aufgabe_detail::Zustand<T>> zustand_;
};

namespace aufgabe_detail {
template <typename T>
Aufgabe<T> Promise<T>::get_return_object() {
  return Aufgabe<T>(this->zustand);
}
inline Aufgabe<void> Promise<void>::get_return_object() { return Aufgabe<void>(zustand); }
}  // namespace aufgabe_detail

// Runs the thread-default main context until the task has ended and returns its result.
// A nested loop: only for the command-line tool and tests, never inside the application.
template <typename T>
T warteBlockierend(Aufgabe<T> aufgabe) {
  GMainContext* kontext = g_main_context_get_thread_default();
  while (!aufgabe.fertig()) g_main_context_iteration(kontext, TRUE);
  return aufgabe.ergebnis();
}

// What a GIO async call hands to its callback: the source object and the result, both held
// by a reference until this goes. Pass them to the matching *_finish function.
class GioErgebnis {
 public:
  GioErgebnis() = default;
  GioErgebnis(GObject* quelle, GAsyncResult* ergebnis)
      : quelle_(quelle ? G_OBJECT(g_object_ref(quelle)) : nullptr),
        ergebnis_(G_ASYNC_RESULT(g_object_ref(ergebnis))) {}
  GioErgebnis(GioErgebnis&& o) noexcept
      : quelle_(std::exchange(o.quelle_, nullptr)),
        ergebnis_(std::exchange(o.ergebnis_, nullptr)) {}
  GioErgebnis& operator=(GioErgebnis&& o) noexcept {
    std::swap(quelle_, o.quelle_);
    std::swap(ergebnis_, o.ergebnis_);
    return *this;
  }
  GioErgebnis(const GioErgebnis&) = delete;
  GioErgebnis& operator=(const GioErgebnis&) = delete;
  ~GioErgebnis() {
    if (quelle_) g_object_unref(quelle_);
    if (ergebnis_) g_object_unref(ergebnis_);
  }

  GObject* quelle() const { return quelle_; }
  GAsyncResult* ergebnis() const { return ergebnis_; }

 private:
  GObject* quelle_ = nullptr;
  GAsyncResult* ergebnis_ = nullptr;
};

// co_await gioAsync([&](GAsyncReadyCallback cb, gpointer ud) { foo_async(..., cb, ud); })
// starts the call and resumes when its callback runs.
template <typename Start>
auto gioAsync(Start start) {
  struct Warter {
    Start start;
    GioErgebnis ergebnis;
    std::coroutine_handle<> h;

    static void fertig(GObject* quelle, GAsyncResult* res, gpointer ud) {
      auto* self = static_cast<Warter*>(ud);
      self->ergebnis = GioErgebnis(quelle, res);
      self->h.resume();
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
      h = handle;
      start(&Warter::fertig, this);
    }
    GioErgebnis await_resume() { return std::move(ergebnis); }
  };
  return Warter{std::move(start), {}, {}};
}

// co_await warte(100ms): resumes from the main loop after the time has passed.
inline auto warte(std::chrono::milliseconds dauer) {
  struct Warter {
    std::chrono::milliseconds dauer;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
      g_timeout_add(
          static_cast<guint>(dauer.count() < 0 ? 0 : dauer.count()),
          [](gpointer ud) -> gboolean {
            std::coroutine_handle<>::from_address(ud).resume();
            return G_SOURCE_REMOVE;
          },
          h.address());
    }
    void await_resume() const noexcept {}
  };
  return Warter{dauer};
}

}  // namespace korvella
