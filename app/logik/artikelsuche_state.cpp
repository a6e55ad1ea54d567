#include "logik/artikelsuche_state.hpp"

#include <algorithm>

#include "logik/artikel_eingabe.hpp"
#include "models/kategorie.hpp"
#include "logik/ui_uebersetzer.hpp"

namespace korvella {

using eingabe::kleingeschrieben;

ArtikelSucheState::ArtikelSucheState(ArtikelSucheEingaben e, ArtikelSucheOberflaeche& ui)
    : kategorien_(e.kategorien),
      artikelGeaendert_(std::move(e.artikelGeaendert)),
      artikelHinzufuegen_(std::move(e.artikelHinzufuegen)),
      neuZeichnen_(std::move(e.neuZeichnen)),
      artikel_(std::move(e.artikel)),
      artikelEntfernen_(std::move(e.artikelEntfernen)),
      artikelBearbeiten_(std::move(e.artikelBearbeiten)),
      ui_(ui) {
  ergebnisse_ = _gefilterteArtikel();
}

ArtikelSucheState::~ArtikelSucheState() { *lebt_ = false; }

void ArtikelSucheState::setQuery(std::string text) {
  query_ = std::move(text);
  neuBauen();
}

std::string ArtikelSucheState::anzahlText() const {
  return std::to_string(ergebnisse_.size()) + " Artikel";
}

std::string ArtikelSucheState::leerText() const {
  return query_.empty() ? "Keine Artikel vorhanden" : "Keine Artikel gefunden";
}

std::optional<Farbe> ArtikelSucheState::zeilenHintergrund(const SucheItem& item) {
  if (!item.artikel || !item.artikel->farbe) return std::nullopt;
  const Farbe f = _hexToColorSafe(*item.artikel->farbe);
  return Farbe{(f.argb & 0x00FFFFFFu) | (128u << 24)};
}

std::vector<SucheItem> ArtikelSucheState::_gefilterteArtikel() const {
  static std::vector<KorvellanItem> keine;
  const std::vector<KorvellanItem>& artikel = artikel_ ? artikel_() : keine;
  const std::string q = kleingeschrieben(query_);
  auto passt = [&](const std::string& name) {
    return q.empty() || kleingeschrieben(name).find(q) != std::string::npos;
  };

  std::vector<SucheItem> ergebnis;
  for (const Kategorie& k : kategorien_) {
    for (const std::string& p : k.produkte) {
      if (!passt(p)) continue;
      SucheItem item{UiUebersetzer::translateProduct(p),      p,     k.name,
                     UiUebersetzer::translateProduct(k.name), false, std::nullopt};
      auto it = std::find_if(artikel.begin(), artikel.end(),
                             [&](const KorvellanItem& a) { return a.name == p; });
      if (it != artikel.end()) {
        item.aufListe = true;
        item.artikel = *it;
      }
      ergebnis.push_back(std::move(item));
    }
  }
  for (const KorvellanItem& a : artikel) {
    const bool istProdukt =
        std::any_of(kategorien_.begin(), kategorien_.end(), [&](const Kategorie& k) {
          return std::find(k.produkte.begin(), k.produkte.end(), a.name) != k.produkte.end();
        });
    if (istProdukt || !passt(a.name)) continue;
    const std::string kategorie = a.kategorie.value_or("Sonstiges");
    ergebnis.push_back({UiUebersetzer::translateArticle(a.name, a.nameTranslations), a.name,
                        kategorie, UiUebersetzer::translateProduct(kategorie), true, a});
  }
  // Stable, so equal display names keep the order in which they were found.
  std::vector<std::pair<std::string, SucheItem>> schluessel;
  schluessel.reserve(ergebnis.size());
  for (SucheItem& item : ergebnis) {
    schluessel.emplace_back(kleingeschrieben(item.anzeigeName), std::move(item));
  }
  std::stable_sort(schluessel.begin(), schluessel.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  ergebnis.clear();
  for (auto& [s, item] : schluessel) ergebnis.push_back(std::move(item));
  return ergebnis;
}

void ArtikelSucheState::neuBauen() {
  ergebnisse_ = _gefilterteArtikel();
  ui_.neuZeichnen();
}

KorvellanItem* ArtikelSucheState::findeArtikel(const std::string& id) const {
  if (!artikel_) return nullptr;
  std::vector<KorvellanItem>& liste = artikel_();
  auto it =
      std::find_if(liste.begin(), liste.end(), [&](const KorvellanItem& a) { return a.id == id; });
  return it == liste.end() ? nullptr : &*it;
}

Aufgabe<void> ArtikelSucheState::zeileAntippen(SucheItem item) {
  if (item.aufListe && item.artikel) {
    KorvellanItem* datensatz = findeArtikel(item.artikel->id);
    if (!datensatz) {
      neuBauen();
      co_return;
    }
    // Closing may end this state; keep what the edit needs outside it.
    auto bearbeiten = artikelBearbeiten_;
    ui_.schliessen();
    if (bearbeiten) bearbeiten(*datensatz);
    co_return;
  }
  auto lebt = lebt_;
  const std::optional<long long> anzahl = co_await ui_.zeigeAnzahlDialog();
  if (!*lebt || !anzahl) co_return;
  const bool hinzugefuegt =
      artikelHinzufuegen_ && artikelHinzufuegen_(item.name, item.kategorie, *anzahl);
  neuBauen();
  if (neuZeichnen_) neuZeichnen_();
  if (hinzugefuegt) {
    ui_.zeigeNachricht(
        std::to_string(*anzahl) + " x " + item.anzeigeName + " zur Einkaufsliste hinzugef\u00FCgt",
        kNachrichtDauer);
  }
}

void ArtikelSucheState::entfernen(SucheItem item) {
  if (!item.artikel) return;
  if (artikelEntfernen_) artikelEntfernen_(item.artikel->id);
  neuBauen();
  if (neuZeichnen_) neuZeichnen_();
  ui_.zeigeNachricht(item.anzeigeName + " aus Einkaufsliste entfernt", kNachrichtDauer);
}

Aufgabe<void> ArtikelSucheState::_farbeAendern(SucheItem item) {
  if (!item.artikel) co_return;
  auto lebt = lebt_;
  const FarbWahl wahl = co_await ui_.zeigeFarbDialog(*item.artikel);
  if (!*lebt || wahl.art == FarbWahl::Art::abbrechen) co_return;
  KorvellanItem* datensatz = findeArtikel(item.artikel->id);
  if (!datensatz) co_return;
  if (wahl.art == FarbWahl::Art::farbe) {
    datensatz->farbe = wahl.farbe;
  } else {
    datensatz->farbe.reset();
  }
  if (artikelGeaendert_) artikelGeaendert_(*datensatz);
  // Also after clearing: the row must lose its background at once.
  neuBauen();
  if (neuZeichnen_) neuZeichnen_();
}

std::vector<FarbFeld> farbDialogFelder(const std::optional<std::string>& aktuelleFarbe) {
  std::vector<FarbFeld> felder;
  for (const char* f : kArtikelFarben) {
    const std::string farbe = f;
    felder.push_back({farbe, aktuelleFarbe == farbe, farbe == "#FFFFFF"});
  }
  if (aktuelleFarbe) felder.push_back({std::nullopt, false, false});
  return felder;
}

}  // namespace korvella
