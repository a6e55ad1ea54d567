#pragma once

// A clock that a test moves by hand: timers run in the order they fall due, at the moment the
// test moves time past them, never by themselves.

#include <chrono>
#include <functional>
#include <map>
#include <utility>

#include "logik/wecker.hpp"

namespace korvella::test {

class FakeWecker : public Wecker {
 public:
  Id nach(std::chrono::milliseconds dauer, std::function<void()> aufgabe) override {
    const Id id = ++naechste_;
    faellig_.emplace(std::make_pair(jetzt_ + dauer, id), std::move(aufgabe));
    return id;
  }

  void abbrechen(Id id) override {
    for (auto it = faellig_.begin(); it != faellig_.end(); ++it) {
      if (it->first.second == id) {
        faellig_.erase(it);
        return;
      }
    }
  }

  // Moves time on by `dauer`, running every timer that falls due on the way at its time.
  void vorruecken(std::chrono::milliseconds dauer) {
    const auto ziel = jetzt_ + dauer;
    while (!faellig_.empty() && faellig_.begin()->first.first <= ziel) {
      auto it = faellig_.begin();
      jetzt_ = it->first.first;
      auto aufgabe = std::move(it->second);
      faellig_.erase(it);
      aufgabe();
    }
    jetzt_ = ziel;
  }

  std::chrono::milliseconds jetzt() const { return jetzt_; }
  bool leer() const { return faellig_.empty(); }

 private:
  std::chrono::milliseconds jetzt_{0};
  Id naechste_ = 0;
  std::map<std::pair<std::chrono::milliseconds, Id>, std::function<void()>> faellig_;
};

}  // namespace korvella::test
