#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <string>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/revealer.h>

namespace korvella {

// Short messages at the bottom of a page (Material's snackbar): each slides in, stays for its
// duration and slides out; messages that arrive meanwhile wait their turn.
class Kurznachrichten : public Gtk::Revealer {
 public:
  Kurznachrichten();
  ~Kurznachrichten() override;

  void zeigen(const std::string& text, std::chrono::milliseconds dauer);
  // With a button (`aktionText`) that calls `aktion` and closes the message; `ende` follows
  // once the message is gone either way.
  void zeigen(const std::string& text, std::chrono::milliseconds dauer,
              const std::string& aktionText, std::function<void()> aktion,
              std::function<void()> ende);
  // Closes the message on screen now (its action was done another way).
  void schliessen();
  Gtk::Button& aktionKnopf() { return aktion_; }

  // The message on screen, empty when none.
  Glib::ustring aktuellerText() const;
  std::size_t wartend() const { return warteschlange_.size(); }

 private:
  void naechste_();
  void ende_();

  struct Nachricht {
    std::string text;
    std::chrono::milliseconds dauer;
    std::string aktionText;
    std::function<void()> aktion;
    std::function<void()> ende;
  };
  Gtk::Box karte_;
  Gtk::Label text_;
  Gtk::Button aktion_;
  // The message on screen, for its action and its end.
  Nachricht aktuell_;
  std::deque<Nachricht> warteschlange_;
  bool zeigt_ = false;
  sigc::connection uhr_;
};

}  // namespace korvella
