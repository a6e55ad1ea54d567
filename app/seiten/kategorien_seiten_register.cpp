// The category page, category management and supermarket management offer themselves to the
// shopping list: its main menu's "Kategorien …" and "Supermärkte" entries and each section's
// edit button open them.

#include <glibmm/main.h>
#include <gtkmm/box.h>

#include "einstellungen.hpp"
#include "korvella_app.hpp"
#include "logik/listen_ansicht.hpp"
#include "seiten/kategorie_seite.hpp"
#include "seiten/kategorien_verwaltung_seite.hpp"
#include "seiten/korvella_page.hpp"
#include "seiten/seiten_register.hpp"
#include "seiten/supermaerkte_verwaltung_seite.hpp"

namespace korvella {

namespace {

// What the root's stack holds for one of these pages. A page closes itself from its own
// handlers and the root deletes a closed page at once; the wrapper lets the page itself live
// until the main loop is idle again, after the handler has returned.
class Huelle : public Gtk::Box {
 public:
  explicit Huelle(std::unique_ptr<Gtk::Widget> seite) : seite_(std::move(seite)) {
    pack_start(*seite_, Gtk::PACK_EXPAND_WIDGET);
    seite_->show();
  }
  ~Huelle() override {
    remove(*seite_);
    std::shared_ptr<Gtk::Widget> spaeter(std::move(seite_));
    Glib::signal_idle().connect_once([spaeter] {});
  }

 private:
  std::unique_ptr<Gtk::Widget> seite_;
};

template <typename Seite>
Seite* oeffnen(Gtk::Widget& von, std::unique_ptr<Seite> seite) {
  KorvellaApp* app = KorvellaApp::von(von);
  if (app == nullptr) return nullptr;
  Seite* s = seite.get();
  app->seiteOeffnen(std::make_unique<Huelle>(std::move(seite)));
  return s;
}

void kategorienVerwalten(KorvellaPage& liste) {
  KorvellaPageState& state = liste.state();
  KategorienVerwaltungState::Eingaben e{
      state._kategorien,
      [&state](std::vector<Kategorie> k) { state.kategorienUebernehmen(std::move(k)); },
      state._artikel,
      [&state](std::vector<KorvellanItem> a) { state.artikelUebernehmen(std::move(a)); },
      liste.einstellungen.aktuelleSprache(), liste.einstellungen.mehrsprachig()};
  oeffnen(liste, std::make_unique<KategorienVerwaltungSeite>(std::move(e)));
}

void supermaerkteVerwalten(KorvellaPage& liste) {
  KorvellaPageState& state = liste.state();
  SupermaerkteVerwaltungState::Eingaben e{
      state._supermaerkte, state._kategorien,
      [&state](std::vector<Supermarkt> s) { state.supermaerkteUebernehmen(std::move(s)); },
      liste.einstellungen};
  oeffnen(liste, std::make_unique<SupermaerkteVerwaltungSeite>(std::move(e)));
}

Aufgabe<void> kategorieBearbeiten(Gtk::Widget& von, KategorieSeiteAufruf aufruf) {
  auto seite = oeffneKategorieSeite(von, std::move(aufruf));
  co_await seite;
}

const bool registriert = [] {
  KorvellaSeiten& seiten = korvellaSeiten();
  seiten.kategorie = kategorieBearbeiten;
  seiten.menue[menue::kKategorien] = kategorienVerwalten;
  seiten.menue[menue::kSupermaerkte] = supermaerkteVerwalten;
  return true;
}();

}  // namespace

Aufgabe<void> oeffneKategorieSeite(Gtk::Widget& von, KategorieSeiteAufruf aufruf) {
  auto* seite = oeffnen(von, std::make_unique<KategorieSeite>(std::move(aufruf)));
  if (seite == nullptr) co_return;
  auto ende = seite->ende();
  co_await ende;
}

}  // namespace korvella
