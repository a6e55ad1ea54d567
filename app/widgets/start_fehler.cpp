/*
 * Builds a centred column with an icon, a title, a message and a hint, in two variants that share
 * aufbauen(). One shows a fixed German text around the given message; the other takes its texts
 * from the caller, hides the message and adds a button that closes the window. The button has to
 * exist before aufbauen() runs, while the name and the hidden message have to be set after it.
 */
#include "widgets/start_fehler.hpp"

#include <gtkmm/window.h>

#include "widgets/material_icon.hpp"

namespace korvella {

// The settings (and with them the language) live in the store that failed, so these texts
// are in the base language.
StartFehler::StartFehler(const std::string& meldung)
    : spalte_(Gtk::ORIENTATION_VERTICAL, 16),
      titel_("Die gespeicherten Daten lassen sich nicht öffnen."),
      meldung_(meldung),
      hinweis_("Es wurde nichts verändert. Schließe korvella, behebe die Ursache (zum Beispiel "
               "Zugriffsrechte oder freier Speicherplatz) und starte korvella neu.") {
  aufbauen();
}

StartFehler::StartFehler(const Texte& texte)
    : spalte_(Gtk::ORIENTATION_VERTICAL, 16), titel_(texte.titel), hinweis_(texte.hinweis) {
  schliessen_ = std::make_unique<Gtk::Button>(texte.schliessen);
  schliessen_->set_name("start-fehler-schliessen");
  schliessen_->get_style_context()->add_class("suggested-action");
  schliessen_->set_halign(Gtk::ALIGN_CENTER);
  schliessen_->signal_clicked().connect([this] {
    // Outside a window get_toplevel() returns a widget that is no Gtk::Window, and the click does
    // nothing.
    if (auto* fenster = dynamic_cast<Gtk::Window*>(get_toplevel())) fenster->close();
  });
  aufbauen();
  // aufbauen() ends with show_all(), so hiding comes after it; the flag keeps a later show_all()
  // of the window from bringing the empty label back.
  meldung_.set_no_show_all(true);
  meldung_.hide();
  // Replaces the name that aufbauen() has set.
  set_name("bereits-geoeffnet");
}

void StartFehler::aufbauen() {
  get_style_context()->add_class("korvella-app");
  get_style_context()->add_class("start-fehler");
  set_name("start-fehler");

  spalte_.set_halign(Gtk::ALIGN_CENTER);
  spalte_.set_valign(Gtk::ALIGN_CENTER);
  // Narrow windows wrap the texts rather than cutting them off.
  spalte_.set_size_request(320, -1);
  spalte_.set_margin_start(20);
  spalte_.set_margin_end(20);
  pack_start(spalte_, Gtk::PACK_EXPAND_WIDGET);

  auto* icon = materialIconLabel(materialIcon("error_outline"), 48);
  icon->get_style_context()->add_class("fehler-icon");
  spalte_.pack_start(*icon, Gtk::PACK_SHRINK);

  titel_.get_style_context()->add_class("titel");
  titel_.set_line_wrap(true);
  titel_.set_justify(Gtk::JUSTIFY_CENTER);
  spalte_.pack_start(titel_, Gtk::PACK_SHRINK);

  // Selectable, so the file name can be copied.
  meldung_.set_selectable(true);
  meldung_.set_line_wrap(true);
  // A long path may have no spaces to break at, so breaks inside a word are allowed too.
  meldung_.set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  meldung_.set_justify(Gtk::JUSTIFY_CENTER);
  meldung_.set_max_width_chars(70);
  meldung_.get_style_context()->add_class("meldung");
  spalte_.pack_start(meldung_, Gtk::PACK_SHRINK);

  hinweis_.set_line_wrap(true);
  hinweis_.set_justify(Gtk::JUSTIFY_CENTER);
  hinweis_.set_max_width_chars(70);
  hinweis_.get_style_context()->add_class("hinweis");
  spalte_.pack_start(hinweis_, Gtk::PACK_SHRINK);
  if (schliessen_) spalte_.pack_start(*schliessen_, Gtk::PACK_SHRINK);
  show_all();
}

bool StartFehler::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  // The background goes first; painted after the children it would cover them.
  get_style_context()->render_background(cr, 0, 0, get_allocated_width(),
                                         get_allocated_height());
  return Gtk::Box::on_draw(cr);
}

}  // namespace korvella
