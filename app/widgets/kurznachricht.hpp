#pragma once

#include <chrono>
#include <deque>
#include <string>

#include <gtkmm/box.h>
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

  // The message on screen, empty when none.
  Glib::ustring aktuellerText() const;
  std::size_t wartend() const { return warteschlange_.size(); }

 private:
  void naechste_();
  void ende_();

  struct Nachricht {
    std::string text;
    std::chrono::milliseconds dauer;
  };
  Gtk::Box karte_;
  Gtk::Label text_;
  std::deque<Nachricht> warteschlange_;
  bool zeigt_ = false;
  sigc::connection uhr_;
};

}  // namespace korvella
