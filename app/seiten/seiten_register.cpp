#include "seiten/seiten_register.hpp"

#include <glib.h>

#include <glibmm/main.h>
#include <gtkmm/box.h>

#include "widgets/seiten_stapel.hpp"

namespace korvella {

namespace {

// What the root's stack holds for a page. A page closes itself from its own button handlers,
// and the root deletes a closed page at once; the wrapper lets the page itself live until the
// main loop is idle again, after the handler has returned.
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

}  // namespace

SeitenRegister& seitenRegister() {
  static SeitenRegister r;
  return r;
}

bool SeitenRegister::registrieren(std::string seite, Eintrag eintrag) {
  if (eintraege.contains(seite)) {
    g_critical("page \"%s\" is registered twice", seite.c_str());
    return false;
  }
  eintraege.emplace(std::move(seite), std::move(eintrag));
  return true;
}

bool SeitenRegister::vorhanden(std::string_view seite) const { return eintraege.contains(seite); }

void SeitenRegister::entfernen(std::string_view seite) {
  if (auto it = eintraege.find(seite); it != eintraege.end()) eintraege.erase(it);
}

Aufgabe<SeitenAntwort> SeitenRegister::oeffnen(const SeitenKontext& kontext,
                                               SeitenAnfrage anfrage) const {
  auto it = eintraege.find(anfrage.seite);
  if (it == eintraege.end() || !it->second.oeffnen)
    return Aufgabe<SeitenAntwort>::fertigMit(SeitenAntwort{});
  if (anfrage.typ != nullptr && *anfrage.typ != *it->second.typ) {
    g_critical("page \"%s\" opened with a call of another type", anfrage.seite.c_str());
    return Aufgabe<SeitenAntwort>::fertigMit(SeitenAntwort{});
  }
  return it->second.oeffnen(kontext, std::move(anfrage));
}

void seiteZeigen(const SeitenKontext& kontext, std::unique_ptr<Gtk::Widget> seite) {
  if (kontext.app == nullptr) return;
  kontext.app->seiteOeffnen(std::make_unique<SeitenHuelle>(std::move(seite)));
}

}  // namespace korvella
