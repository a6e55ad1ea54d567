#pragma once

#include <chrono>
#include <string>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/overlay.h>

#include "widgets/app_bar.hpp"
#include "widgets/kurznachricht.hpp"
#include "widgets/modal.hpp"
#include "widgets/tastatur.hpp"

namespace korvella {

// The frame of a full page opened over the shopping list: app bar with a back arrow, the body
// below it, short messages at the bottom and a layer for the page's dialogs and sheets.
// The back arrow, Escape and Alt+Left call zurueck(); while a dialog or sheet is open, Escape
// closes the top one instead and Alt+Left does nothing.
class FormularSeite : public Gtk::Overlay {
 public:
  explicit FormularSeite(const Glib::ustring& zurueckTooltip);
  ~FormularSeite() override;
  FormularSeite(const FormularSeite&) = delete;
  FormularSeite& operator=(const FormularSeite&) = delete;

  AppBar& appBar() { return bar_; }
  Gtk::Button& zurueckKnopf() { return *zurueck_; }
  Kurznachrichten& nachrichten() { return nachrichten_; }
  ModalEbene& modale() { return modale_; }

  // True from the moment the page started to close.
  bool geschlossen() const { return geschlossen_; }

  // Material's default time for a short message.
  static constexpr std::chrono::milliseconds kNachrichtDauer{4000};

 protected:
  // Below the app bar, filling the page.
  void koerperSetzen(Gtk::Widget& koerper);
  // Takes the page off the application's stack, if it is the top page. Its widgets live on
  // until the main loop is idle again, so this may be called from the page's own handlers.
  void ausDemStapel();
  virtual void zurueck() = 0;

 private:
  Gtk::Box spalte_{Gtk::ORIENTATION_VERTICAL, 0};
  AppBar bar_;
  Gtk::Button* zurueck_ = nullptr;
  Kurznachrichten nachrichten_;
  ModalEbene modale_{*this};
  bool geschlossen_ = false;
  SeitenTasten tasten_{*this, [this](const Taste& t) { return taste_(t); }};

  bool taste_(const Taste& t);
};

}  // namespace korvella
