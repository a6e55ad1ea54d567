#pragma once

// The one "still alive and shown" guard of page flows. A state holds a Lebenslinie; a flow takes
// a Lebenszeichen before it waits and asks it afterwards, before it acts:
//
//   const Lebenszeichen lebt = leben_.zeichen();
//   auto dialog = ui_.zeigeBestaetigung(d);
//   const bool ja = co_await dialog;
//   if (!lebt.da()) co_return;     // the state is gone or its page is no longer shown
//
// Callbacks handed to other pages ask lebt.lebt() (the state still exists) instead.

#include <memory>

#include "logik/oberflaeche.hpp"

namespace korvella {

class Lebenszeichen {
 public:
  // The state still exists and its page is still shown.
  bool da() const { return lebt() && ui_->istAngezeigt(); }
  // The state still exists.
  bool lebt() const { return !lebt_.expired(); }

 private:
  friend class Lebenslinie;
  Lebenszeichen(std::weak_ptr<char> lebt, const Oberflaeche* ui)
      : lebt_(std::move(lebt)), ui_(ui) {}

  std::weak_ptr<char> lebt_;
  const Oberflaeche* ui_;
};

// Owned by a state; every sign taken from it fails once the state is gone.
class Lebenslinie {
 public:
  explicit Lebenslinie(const Oberflaeche& ui) : ui_(&ui) {}
  Lebenslinie(const Lebenslinie&) = delete;
  Lebenslinie& operator=(const Lebenslinie&) = delete;

  Lebenszeichen zeichen() const { return Lebenszeichen(lebt_, ui_); }

 private:
  std::shared_ptr<char> lebt_ = std::make_shared<char>();
  const Oberflaeche* ui_;
};

}  // namespace korvella
