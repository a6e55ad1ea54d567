/*
 * Builds the frame of a form page and routes its back arrow and back keys to the subclass's
 * zurueck(). Once ausDemStapel() has set geschlossen_, neither calls it again, though the widgets
 * still exist.
 */
#include "widgets/formular_seite.hpp"

#include <gdk/gdkkeysyms.h>

#include "widgets/seiten_stapel.hpp"
#include "widgets/material_icon.hpp"

namespace korvella {

FormularSeite::FormularSeite(const Glib::ustring& zurueckTooltip) {
  get_style_context()->add_class("seite");
  get_style_context()->add_class("formular-seite");
  add(spalte_);
  zurueck_ = iconKnopf(materialIcon("arrow_back"), zurueckTooltip);
  zurueck_->set_name("zurueck");
  zurueck_->signal_clicked().connect([this] {
    if (!geschlossen_) zurueck();
  });
  bar_.vorne(*zurueck_);
  spalte_.pack_start(bar_, Gtk::PACK_SHRINK);
  add_overlay(nachrichten_);
  spalte_.show_all();
}

FormularSeite::~FormularSeite() = default;

void FormularSeite::koerperSetzen(Gtk::Widget& koerper) {
  spalte_.pack_start(koerper, Gtk::PACK_EXPAND_WIDGET);
  koerper.show();
}

void FormularSeite::ausDemStapel() {
  if (geschlossen_) return;
  // Set before the stack is touched, so a second call ends at the check above.
  geschlossen_ = true;
  SeitenStapel* app = SeitenStapel::von(*this);
  // The root holds the page's wrapper; only the top page can be closed there.
  if (app != nullptr && get_parent() != nullptr && &app->aktuelleSeite() == get_parent()) {
    app->seiteSchliessen();
  }
}

bool FormularSeite::taste_(const Taste& t) {
  const bool escape = t.wert == GDK_KEY_Escape && !t.strg && !t.alt;
  const bool altLinks = t.alt && !t.strg && (t.wert == GDK_KEY_Left || t.wert == GDK_KEY_KP_Left);
  if (!escape && !altLinks) return false;
  if (escape && obenAbbrechen(modale_)) return true;
  // With a dialog or sheet still open the key is swallowed, so Alt+Left cannot leave the page
  // beneath it.
  if (modale_.oben() != nullptr) return true;
  if (!geschlossen_) zurueck();
  return true;
}

}  // namespace korvella
