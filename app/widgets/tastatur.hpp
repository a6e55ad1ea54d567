#pragma once

#include <functional>

#include <gdk/gdk.h>
#include <sigc++/connection.h>

namespace Gtk {
class Widget;
}

namespace korvella {

class ModalEbene;

// A pressed key as the shortcuts compare it: only Ctrl, Alt and Shift count (Caps Lock and
// Num Lock never matter), letters in lower case.
struct Taste {
  guint wert = 0;
  bool strg = false;
  bool alt = false;
  bool umschalt = false;
};
Taste tasteVon(const GdkEventKey& ereignis);

// The page is the one the user sees: mapped, and the top page of its stack when it sits in one.
bool seiteOben(Gtk::Widget& seite);

// The keyboard focus of the page's window is in a field the user types into (an entry, a spin
// button, a text view); such a field keeps its editing keys.
bool tippenImFeld(Gtk::Widget& seite);

// A menu or pop-up of GTK's own is open over the page's window: it holds the input grab, or
// the keyboard focus sits in a pop-over.
bool popupOffen(Gtk::Widget& seite);

// Escape with a dialog or sheet open on `ebene`: asks the top one to cancel; its owner decides
// (a question that must be answered stays). False when none is open.
bool obenAbbrechen(ModalEbene& ebene);

// The keys a page answers while it is the one shown, connected to its window behind everything
// in it: a focused field or button, an open dialog and GTK's menus get every key first, and
// only what none of them used comes here. `taste` says whether it used the key. Follows the
// page into whatever window it is put in. A page that also answers keys for the pages above
// it (the home page) passes `nurOben = false` and checks seiteOben() itself.
class SeitenTasten {
 public:
  SeitenTasten(Gtk::Widget& seite, std::function<bool(const Taste&)> taste, bool nurOben = true);
  ~SeitenTasten();
  SeitenTasten(const SeitenTasten&) = delete;
  SeitenTasten& operator=(const SeitenTasten&) = delete;

 private:
  void anbinden_();

  Gtk::Widget& seite_;
  std::function<bool(const Taste&)> taste_;
  bool nurOben_;
  sigc::connection fenster_;
  sigc::connection hierarchie_;
};

}  // namespace korvella
