#pragma once

#include <memory>

namespace Gtk {
class Widget;
}

namespace korvella {

// Where pages are shown: the application root's stack of open pages, the home page at the
// bottom. Views reach it through this interface, so they need nothing of the shell above them.
class SeitenStapel {
 public:
  virtual ~SeitenStapel() = default;

  // Opens a page above the current one; the stack owns it until it is closed.
  virtual void seiteOeffnen(std::unique_ptr<Gtk::Widget> seite) = 0;
  // Closes the top page and shows the one below; the home page stays.
  virtual void seiteSchliessen() = 0;
  virtual Gtk::Widget& aktuelleSeite() = 0;

  // The stack a widget sits in, or null outside one (tests that build one page).
  static SeitenStapel* von(Gtk::Widget& widget);
};

}  // namespace korvella
