#pragma once

#include <memory>

#include <glibmm/main.h>
#include <gtkmm/box.h>

#include "korvella_app.hpp"

namespace korvella {

// What the root's stack holds for a full page. A page closes itself from its own button
// handlers, and the root deletes a closed page at once; the wrapper lets the page itself live
// until the main loop is idle again, after the handler has returned.
class SeitenHuelle : public Gtk::Box {
 public:
  explicit SeitenHuelle(std::unique_ptr<Gtk::Widget> seite) : seite_(std::move(seite)) {
    pack_start(*seite_, Gtk::PACK_EXPAND_WIDGET);
    seite_->show();
  }
  ~SeitenHuelle() override {
    remove(*seite_);
    std::shared_ptr<Gtk::Widget> spaeter(std::move(seite_));
    Glib::signal_idle().connect_once([spaeter] {});
  }

 private:
  std::unique_ptr<Gtk::Widget> seite_;
};

// Puts `seite` on top of the root's stack, wrapped; the root owns it from now on.
template <typename Seite>
Seite& seiteOeffnen(KorvellaApp& app, std::unique_ptr<Seite> seite) {
  Seite& s = *seite;
  app.seiteOeffnen(std::make_unique<SeitenHuelle>(std::move(seite)));
  return s;
}

}  // namespace korvella
