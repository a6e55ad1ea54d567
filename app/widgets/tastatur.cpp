/*
 * Routes key presses of a window to the page in it. SeitenTasten connects to the page's toplevel
 * and reconnects whenever the page's hierarchy changes. Each key first passes the checks for an
 * open pop-up and, if wanted, for the page being on top; then it is reduced to a Taste and handed
 * to the page's callback, whose result tells GTK whether the key was used.
 */
#include "widgets/tastatur.hpp"

#include <gtk/gtk.h>
#include <gtkmm/container.h>
#include <gtkmm/entry.h>
#include <gtkmm/textview.h>
#include <gtkmm/window.h>

#include "widgets/modal.hpp"
#include "widgets/seiten_stapel.hpp"

namespace korvella {

Taste tasteVon(const GdkEventKey& e) {
  Taste t;
  // Shift+A arrives as "A" and is compared as "a" with `umschalt` set.
  t.wert = gdk_keyval_to_lower(e.keyval);
  t.strg = (e.state & GDK_CONTROL_MASK) != 0;
  t.alt = (e.state & GDK_MOD1_MASK) != 0;
  t.umschalt = (e.state & GDK_SHIFT_MASK) != 0;
  return t;
}

bool seiteOben(Gtk::Widget& seite) {
  if (!seite.get_mapped()) return false;
  SeitenStapel* stapel = SeitenStapel::von(seite);
  // Outside a stack, being mapped is enough.
  if (stapel == nullptr) return true;
  // The stack holds a page's wrapper, or the page itself.
  Gtk::Widget& oben = stapel->aktuelleSeite();
  return &oben == &seite || seite.is_ancestor(oben);
}

bool tippenImFeld(Gtk::Widget& seite) {
  auto* fenster = dynamic_cast<Gtk::Window*>(seite.get_toplevel());
  Gtk::Widget* fokus = fenster ? fenster->get_focus() : nullptr;
  if (fokus == nullptr) return false;
  return GTK_IS_EDITABLE(fokus->gobj()) || GTK_IS_TEXT_VIEW(fokus->gobj());
}

bool popupOffen(Gtk::Widget& seite) {
  if (gtk_grab_get_current() != nullptr) return true;
  auto* fenster = dynamic_cast<Gtk::Window*>(seite.get_toplevel());
  Gtk::Widget* fokus = fenster ? fenster->get_focus() : nullptr;
  return fokus != nullptr && gtk_widget_get_ancestor(fokus->gobj(), GTK_TYPE_POPOVER) != nullptr;
}

bool obenAbbrechen(ModalEbene& ebene) {
  Modal* oben = ebene.oben();
  if (oben == nullptr) return false;
  oben->signalAbbrechen().emit();
  // True means a dialog was asked, not that it has closed.
  return true;
}

SeitenTasten::SeitenTasten(Gtk::Widget& seite, std::function<bool(const Taste&)> taste,
                           bool nurOben)
    : seite_(seite), taste_(std::move(taste)), nurOben_(nurOben) {
  hierarchie_ = seite_.signal_hierarchy_changed().connect([this](Gtk::Widget*) { anbinden_(); });
  // The signal reports only later changes; the page may already be in a window.
  anbinden_();
}

SeitenTasten::~SeitenTasten() {
  // Both handlers capture `this`, and the page and its window may live longer.
  hierarchie_.disconnect();
  fenster_.disconnect();
}

void SeitenTasten::anbinden_() {
  // Drops the old window first, so a moved page does not answer keys there or answer one key
  // twice.
  fenster_.disconnect();
  Gtk::Widget* oben = seite_.get_toplevel();
  // For a page not yet in a window, get_toplevel() returns just its topmost parent; a later
  // hierarchy change calls this again.
  if (oben == nullptr || !oben->get_is_toplevel()) return;
  // After the window's own handler: that one gives the key to accelerators, then to the focus
  // widget and its parents; only a key nobody used arrives here.
  fenster_ = oben->signal_key_press_event().connect(
      [this](GdkEventKey* e) {
        if (e == nullptr || popupOffen(seite_) || !seite_.get_realized()) return false;
        if (nurOben_ && !seiteOben(seite_)) return false;
        return taste_(tasteVon(*e));
      },
      true);
}

}  // namespace korvella
