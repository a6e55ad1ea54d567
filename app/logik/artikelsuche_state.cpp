/*
 * Builds the rows of the article search: the products of all categories plus the list's articles
 * that are no product, filtered by the query and sorted by display name. A row holds a copy of its
 * article, so editing and recolouring find the live record again by its id. After a change to the
 * list neuBauen computes the rows anew and redraws this view, then the callback neuZeichnen_ runs
 * if it is set. anzeige_ caches translated names between these rebuilds.
 */
#include "logik/artikelsuche_state.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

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
  // Has to wait until the members are set, as the filter reads kategorien_ and calls artikel_.
  ergebnisse_ = _gefilterteArtikel();
}

ArtikelSucheState::~ArtikelSucheState() = default;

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
  // The alpha byte is replaced by 128, about half opaque: 0xFFFF0000 becomes 0x80FF0000.
  return Farbe{(f.argb & 0x00FFFFFFu) | (128u << 24)};
}

// Returns a reference into a cache or to eigene_, which the next article with its own translation
// overwrites. Callers must copy what they need before then.
const ArtikelSucheState::Anzeige& ArtikelSucheState::anzeige_(const std::string& name,
                                                             const std::optional<TextMap>& uebersetzungen,
                                                             bool produkt) const {
  // An article's own translation comes first; what is looked up in the tables is the same for
  // every key typed, so it is looked up once.
  if (!produkt && uebersetzungen) {
    auto it = uebersetzungen->find(UiUebersetzer::_currentLanguage);
    if (it != uebersetzungen->end() && !it->second.empty()) {
      eigene_ = {it->second, kleingeschrieben(it->second)};
      return eigene_;
    }
  }
  auto& cache = produkt ? produktAnzeigen_ : artikelAnzeigen_;
  auto it = cache.find(name);
  if (it == cache.end()) {
    std::string anzeige = produkt ? UiUebersetzer::translateProduct(name)
                                  : UiUebersetzer::translateArticle(name, std::nullopt);
    std::string klein = kleingeschrieben(anzeige);
    it = cache.emplace(name, Anzeige{std::move(anzeige), std::move(klein)}).first;
  }
  return it->second;
}

std::vector<SucheItem> ArtikelSucheState::_gefilterteArtikel() const {
  static std::vector<KorvellanItem> keine;
  // Both branches are references, so the live list is read without a copy.
  const std::vector<KorvellanItem>& artikel = artikel_ ? artikel_() : keine;
  const std::string q = kleingeschrieben(query_);
  // The query is compared with the stored name, not with the translated one shown in the row.
  auto passt = [&](const std::string& name) {
    return q.empty() || kleingeschrieben(name).find(q) != std::string::npos;
  };
  // An online translation that arrived meanwhile, or another language, shows at once.
  const auto stand = std::make_pair(UiUebersetzer::_currentLanguage, UiUebersetzer::_translationCache.size());
  if (stand != anzeigenStand_) {
    produktAnzeigen_.clear();
    artikelAnzeigen_.clear();
    anzeigenStand_ = stand;
  }

  // Looked up by name once instead of walking every list for every entry.
  std::unordered_set<std::string_view> produkte;
  for (const Kategorie& k : kategorien_)
    for (const std::string& p : k.produkte) produkte.insert(p);
  std::unordered_map<std::string_view, const KorvellanItem*> nachName;
  nachName.reserve(artikel.size());
  // emplace keeps the first article of a name, so that one is linked to the product row.
  for (const KorvellanItem& a : artikel) nachName.emplace(a.name, &a);

  // With its lower-case display name, the sort key.
  std::vector<std::pair<std::string, SucheItem>> ergebnis;
  for (const Kategorie& k : kategorien_) {
    for (const std::string& p : k.produkte) {
      if (!passt(p)) continue;
      const Anzeige& a = anzeige_(p, std::nullopt, true);
      // a is still in use while the category name may be added to the same cache, so
      // produktAnzeigen_ must keep its references valid on insertion.
      SucheItem item{a.name, p, k.name, anzeige_(k.name, std::nullopt, true).name, false, std::nullopt};
      if (auto it = nachName.find(p); it != nachName.end()) {
        item.aufListe = true;
        item.artikel = *it->second;
      }
      ergebnis.emplace_back(a.klein, std::move(item));
    }
  }
  for (const KorvellanItem& a : artikel) {
    // Product names were covered in the first pass; skipping them avoids a second row.
    if (produkte.contains(a.name) || !passt(a.name)) continue;
    const std::string kategorie = a.kategorie.value_or("Sonstiges");
    const Anzeige& anzeige = anzeige_(a.name, a.nameTranslations, false);
    ergebnis.emplace_back(anzeige.klein,
                          SucheItem{anzeige.name, a.name, kategorie,
                                    anzeige_(kategorie, std::nullopt, true).name, true, a});
  }
  // Stable, so equal display names keep the order in which they were found.
  std::stable_sort(ergebnis.begin(), ergebnis.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<SucheItem> sortiert;
  sortiert.reserve(ergebnis.size());
  for (auto& [schluessel, item] : ergebnis) sortiert.push_back(std::move(item));
  return sortiert;
}

void ArtikelSucheState::neuBauen() {
  ergebnisse_ = _gefilterteArtikel();
  ui_.neuZeichnen();
}

// The pointer goes into the live list and holds until that list is changed. Null means the article
// is gone or no list callback was set.
KorvellanItem* ArtikelSucheState::findeArtikel(const std::string& id) const {
  if (!artikel_) return nullptr;
  std::vector<KorvellanItem>& liste = artikel_();
  auto it =
      std::find_if(liste.begin(), liste.end(), [&](const KorvellanItem& a) { return a.id == id; });
  return it == liste.end() ? nullptr : &*it;
}

// A row on the list opens the editor; any other row asks for a count and adds the article. item is
// taken by value so that it survives the wait and the rebuild of ergebnisse_.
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
    // datensatz points into the list the callback supplied, which must therefore still exist
    // unchanged after closing.
    if (bearbeiten) bearbeiten(*datensatz);
    co_return;
  }
  const Lebenszeichen lebt = leben_.zeichen();
  const std::optional<long long> anzahl = co_await ui_.zeigeAnzahlDialog();
  if (!lebt.lebt() || !anzahl) co_return;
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

// item is a copy for a reason: neuBauen replaces ergebnisse_, and a reference to one of its rows
// would dangle before the message reads anzeigeName.
void ArtikelSucheState::entfernen(SucheItem item) {
  if (!item.artikel) return;
  if (artikelEntfernen_) artikelEntfernen_(item.artikel->id);
  neuBauen();
  if (neuZeichnen_) neuZeichnen_();
  ui_.zeigeNachricht(item.anzeigeName + " aus Einkaufsliste entfernt", kNachrichtDauer);
}

Aufgabe<void> ArtikelSucheState::_farbeAendern(SucheItem item) {
  if (!item.artikel) co_return;
  const Lebenszeichen lebt = leben_.zeichen();
  const FarbWahl wahl = co_await ui_.zeigeFarbDialog(*item.artikel);
  if (!lebt.lebt() || wahl.art == FarbWahl::Art::abbrechen) co_return;
  // Looked up after the dialog, since the list may have changed while it was open; a removed
  // article ends the action without a change.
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

// Each field carries the colour, whether it is the current one, and whether it is "#FFFFFF". The
// field without a colour, for clearing, is added only if a colour is set. The comparison is exact,
// so "#ffffff" would not count as "#FFFFFF".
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
