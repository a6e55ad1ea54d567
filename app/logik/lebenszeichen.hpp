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

#include <concepts>
#include <memory>

namespace korvella {

class Lebenszeichen {
 public:
  // The state still exists and its page is still shown.
  bool da() const { return lebt() && angezeigt_(ui_); }
  // The state still exists.
  bool lebt() const { return !lebt_.expired(); }

 private:
  friend class Lebenslinie;
  Lebenszeichen(std::weak_ptr<char> lebt, const void* ui, bool (*angezeigt)(const void*))
      : lebt_(std::move(lebt)), ui_(ui), angezeigt_(angezeigt) {}

  std::weak_ptr<char> lebt_;
  const void* ui_;
  bool (*angezeigt_)(const void*);
};

// Owned by a state; every sign taken from it fails once the state is gone. `ui` is the state's
// screen: a page's Oberflaeche or any other screen interface that knows whether it is shown.
class Lebenslinie {
 public:
  template <typename Ui>
    requires requires(const Ui& u) {
      { u.istAngezeigt() } -> std::convertible_to<bool>;
    }
  explicit Lebenslinie(const Ui& ui)
      : ui_(&ui), angezeigt_([](const void* u) { return static_cast<const Ui*>(u)->istAngezeigt(); }) {}
  Lebenslinie(const Lebenslinie&) = delete;
  Lebenslinie& operator=(const Lebenslinie&) = delete;

  Lebenszeichen zeichen() const { return Lebenszeichen(lebt_, ui_, angezeigt_); }

 private:
  std::shared_ptr<char> lebt_ = std::make_shared<char>();
  const void* ui_;
  bool (*angezeigt_)(const void*);
};

}  // namespace korvella
