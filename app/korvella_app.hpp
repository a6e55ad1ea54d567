#pragma once

#include <memory>
#include <vector>

#include <gtkmm/overlay.h>
#include <gtkmm/stack.h>

#include "widgets/seiten_stapel.hpp"

namespace korvella {

class AppEinstellungen;

// The application root: the themed surface every page sits on and the stack of open pages,
// with the home page at the bottom. Built once by the entry routine.
class KorvellaApp : public Gtk::Overlay, public SeitenStapel {
 public:
  explicit KorvellaApp(AppEinstellungen& einstellungen);
  ~KorvellaApp() override;
  KorvellaApp(const KorvellaApp&) = delete;
  KorvellaApp& operator=(const KorvellaApp&) = delete;

  // Shared with every page; lives until the process ends.
  AppEinstellungen& einstellungen;

  // ---- SeitenStapel ----
  void seiteOeffnen(std::unique_ptr<Gtk::Widget> seite) override;
  void seiteSchliessen() override;
  Gtk::Widget& aktuelleSeite() override;
  // The home page at the bottom of the stack.
  Gtk::Widget& startseite() { return *seiten_.front(); }
  std::size_t seitenAnzahl() const { return seiten_.size(); }

  // The root a widget sits in, or null outside the application (tests that build one page).
  static KorvellaApp* von(Gtk::Widget& widget);

 protected:
  // GTK 3 containers draw no CSS background of their own; the root is the page surface.
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

 private:
  Gtk::Stack stapel_;
  std::vector<std::unique_ptr<Gtk::Widget>> seiten_;
};

}  // namespace korvella
