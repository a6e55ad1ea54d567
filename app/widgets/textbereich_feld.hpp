#pragma once

#include <gtkmm/frame.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/textview.h>

#include "widgets/formular_feld.hpp"

namespace korvella {

// A text field of several visible lines with its label on the outline and a grey hint while
// it is empty (GTK's text view has no placeholder of its own).
// A text view that wraps and never asks for more width than its narrowest: long text makes it
// taller, never its page or dialog wider.
class UmbruchTextansicht : public Gtk::TextView {
 protected:
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
};

class TextbereichFormularFeld : public FormularFeld {
 public:
  TextbereichFormularFeld(const Glib::ustring& beschriftung, const Glib::ustring& hinweis,
                          int zeilen);

  Gtk::TextView& eingabe() { return eingabe_; }
  std::string text() const;
  // Without reporting a change.
  void setText(const std::string& text);
  sigc::signal<void(std::string)>& signalGeaendert() { return geaendert_; }

 private:
  Gtk::Frame rahmen_;
  Gtk::Overlay innen_;
  UmbruchTextansicht eingabe_;
  Gtk::Label hinweis_;
  sigc::signal<void(std::string)> geaendert_;
  bool setzt_ = false;
};

}  // namespace korvella
