#include "widgets/start_fehler.hpp"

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
  get_style_context()->add_class("korvella-app");
  get_style_context()->add_class("start-fehler");
  set_name("start-fehler");

  spalte_.set_halign(Gtk::ALIGN_CENTER);
  spalte_.set_valign(Gtk::ALIGN_CENTER);
  spalte_.set_size_request(560, -1);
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
  show_all();
}

bool StartFehler::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  get_style_context()->render_background(cr, 0, 0, get_allocated_width(),
                                         get_allocated_height());
  return Gtk::Box::on_draw(cr);
}

}  // namespace korvella
