/*
 * Turns the state of the shopping-list screen into the plain texts of a printed list. druckListe
 * walks the categories in their sorted order and makes a section of each one's open articles, then
 * gathers the open articles it met under no category in a last section. The total is summed on the
 * way, and seitenText later fills in the page numbers.
 */
#include "logik/druck_liste.hpp"

#include <unordered_set>

#include "logik/desktop_texte.hpp"
#include "logik/korvella_page_state.hpp"
#include "logik/listen_texte.hpp"
#include "utils/ui_texte.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "utils/zahl_format.hpp"

namespace korvella {

namespace {

void ersetzen(std::string& text, const std::string& platzhalter, const std::string& wert) {
  if (auto pos = text.find(platzhalter); pos != std::string::npos)
    text.replace(pos, platzhalter.size(), wert);
}

DruckArtikel druckArtikel(const KorvellanItem& a) {
  DruckArtikel d;
  d.anzahl = std::to_string(a.anzahl) + "\u00D7";
  d.name = UiUebersetzer::translateArticle(a.name, a.nameTranslations);
  d.menge = a.mengeString();
  d.bemerkung = a.bemerkung.value_or("");
  // A price of zero leaves the field empty, just like a missing one.
  if (a.preis && *a.preis > 0) d.preis = a.preisString();
  return d;
}

}  // namespace

std::string DruckListe::seitenText(int nummer, int anzahl) const {
  std::string t = seitenMuster;
  ersetzen(t, "{n}", std::to_string(nummer));
  ersetzen(t, "{m}", std::to_string(anzahl));
  return t;
}

std::string druckDatum(const Glib::DateTime& tag, const std::string& sprache) {
  if (sprache == "en") return tag.format("%d/%m/%Y");
  if (sprache == "nl") return tag.format("%d-%m-%Y");
  // The "-" drops the leading zero: 5 March 2026 becomes "5. 3. 2026" in Czech, while the other
  // formats give two digits, as in "05.03.2026".
  if (sprache == "cs") return tag.format("%-d. %-m. %Y");
  return tag.format("%d.%m.%Y");
}

DruckListe druckListe(const KorvellaPageState& state, const std::string& sprache,
                      const Glib::DateTime& heute) {
  DruckListe liste;
  const std::string einkaufsliste = UiTexte::translate("einkaufsliste", sprache);
  const Supermarkt* markt = state.ausgewaehlterSupermarkt();
  liste.titel = markt ? markt->name : einkaufsliste;
  liste.untertitel = einkaufsliste + " \u00B7 " + druckDatum(heute, sprache);
  liste.leerText = UiTexte::translate("einkaufsliste_leer", sprache);
  liste.seitenMuster = desktopText(DesktopText::seiteVonGesamt, sprache);

  double summe = 0;
  bool mitPreis = false;
  // Both passes below add articles through this one function, so the total covers what is printed
  // and nothing else. The price counts per piece: 3 pieces at 1.50 add 4.50.
  auto nehmen = [&](const KorvellanItem& a, DruckAbschnitt& abschnitt) {
    abschnitt.artikel.push_back(druckArtikel(a));
    if (a.preis) {
      mitPreis = true;
      summe += *a.preis * static_cast<double>(a.anzahl);
    }
  };

  const ArtikelJeKategorie je = state.artikelJeKategorie();
  // Holds addresses, not names, so two articles of the same name stay apart. This needs the
  // pointers in the map to be those of the elements of state._artikel, which must not change until
  // the second pass is over.
  std::unordered_set<const KorvellanItem*> gedruckt;
  for (const Kategorie* k : state._getSortierteKategorien()) {
    auto it = je.find(k->name);
    if (it == je.end()) continue;
    DruckAbschnitt abschnitt{UiUebersetzer::translateProduct(k->name), {}};
    for (const KorvellanItem* a : it->second) {
      gedruckt.insert(a);
      if (!a->istErledigt) nehmen(*a, abschnitt);
    }
    // A category whose articles are all ticked off gets no heading.
    if (!abschnitt.artikel.empty()) liste.abschnitte.push_back(std::move(abschnitt));
  }
  DruckAbschnitt ohne{desktopText(DesktopText::ohneKategorie, sprache), {}};
  for (const KorvellanItem& a : state._artikel)
    if (!a.istErledigt && !gedruckt.contains(&a)) nehmen(a, ohne);
  if (!ohne.artikel.empty()) liste.abschnitte.push_back(std::move(ohne));

  if (mitPreis) liste.gesamt = gesamtTextFuer(summe, sprache);
  return liste;
}

}  // namespace korvella
