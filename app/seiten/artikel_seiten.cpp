#include "seiten/artikel_seiten.hpp"

#include <memory>

#include <glibmm/main.h>
#include <gtkmm/box.h>

#include "einstellungen.hpp"
#include "korvella_app.hpp"
#include "seiten/artikel_bearbeiten_seite.hpp"
#include "seiten/artikel_hinzufuegen_seite.hpp"
#include "seiten/artikelsuche_seite.hpp"

namespace korvella {

namespace {

// What the root's stack holds for an article page. A page closes itself from its own button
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

template <typename Seite>
Seite& oeffnen(KorvellaApp& app, std::unique_ptr<Seite> seite) {
  Seite& s = *seite;
  app.seiteOeffnen(std::make_unique<SeitenHuelle>(std::move(seite)));
  return s;
}

}  // namespace

Aufgabe<std::optional<ArtikelHinzufuegenResult>> oeffneArtikelHinzufuegenSeite(
    KorvellaApp& app, const AppEinstellungen& einstellungen, std::vector<std::string> sprachen,
    const std::vector<Kategorie>& kategorien) {
  auto& seite = oeffnen(app, std::make_unique<ArtikelHinzufuegenSeite>(
                                 einstellungen, std::move(sprachen), kategorien));
  auto ende = seite.ende();
  auto ergebnis = co_await ende;
  co_return ergebnis;
}

Aufgabe<void> oeffneArtikelBearbeitenSeite(KorvellaApp& app, ArtikelBearbeitenEingaben eingaben) {
  auto& seite = oeffnen(app, std::make_unique<ArtikelBearbeitenSeite>(std::move(eingaben)));
  auto ende = seite.ende();
  co_await ende;
}

Aufgabe<void> oeffneArtikelsucheSeite(KorvellaApp& app, ArtikelSucheEingaben eingaben) {
  auto& seite =
      oeffnen(app, std::make_unique<ArtikelSuchePage>(app.einstellungen, std::move(eingaben)));
  auto ende = seite.ende();
  co_await ende;
}

}  // namespace korvella
