#include "logik/notiz_artikel_fluss.hpp"

#include <algorithm>

#include "logik/listen_texte.hpp"
#include "logik/ml_translator.hpp"
#include "logik/ui_uebersetzer.hpp"

// Every wait below awaits a named task: GCC 12 destroys some temporaries of a co_await
// expression twice, so no object is built inside one.

namespace korvella {

using namespace std::chrono_literals;

Aufgabe<NotizArtikelAntwort> NotizArtikelFluss::erstellen(NotizArtikelAufruf a,
                                                                          DuplikatFrage frage) {
  const Lebenszeichen lebt = leben_.zeichen();
  const std::string sprache = k_.sprache();

  // 1. The standard product: by the German text first, then by the name as written.
  const std::string suchName = a.originalText ? *a.originalText : a.name;
  auto produkt = sucheStandardProduktInKategorien(suchName, k_.kategorien(), true);
  if (!produkt && a.originalText) produkt = sucheStandardProduktInKategorien(a.name, k_.kategorien(), true);
  const std::string kategorie = produkt ? produkt->kategorie : a.kategorie;

  // 3. Translations.
  TextMap uebersetzungen;
  if (produkt) {
    uebersetzungen = produkt->uebersetzungen;
    if (!uebersetzungen.contains("de")) uebersetzungen["de"] = produkt->deutscherName;
  }
  if (a.originalText && !a.originalText->empty() && a.quelleSprache) {
    if (!uebersetzungen.contains(*a.quelleSprache)) uebersetzungen[*a.quelleSprache] = a.name;
    if (!uebersetzungen.contains("de")) uebersetzungen["de"] = *a.originalText;
  }

  // 4. The languages still missing, online.
  if (k_.einstellungen.uebersetzungsModus() == "online") {
    const std::string deutsch =
        produkt ? produkt->deutscherName : (a.originalText ? *a.originalText : a.name);
    static const char* const kSprachen[] = {"pl", "en", "cs", "nl"};
    const bool fehlt = std::any_of(std::begin(kSprachen), std::end(kSprachen),
                                   [&](const char* s) { return !uebersetzungen.contains(s); });
    if (fehlt) {
      laeuft_ = true;
      k_.neuZeichnen();
      auto pause = warte(100ms);
      co_await pause;
      if (!lebt.lebt()) co_return NotizArtikelAntwort{};
      for (const char* s : kSprachen) {
        if (uebersetzungen.contains(s)) continue;
        auto anfrage = MlTranslator::translate(deutsch, s);
        const auto antwort = co_await anfrage;
        if (!lebt.lebt()) co_return NotizArtikelAntwort{};
        if (!antwort) continue;
        const std::string rein = ohneTags(*antwort);
        if (!rein.empty()) uebersetzungen[s] = rein;
      }
      laeuft_ = false;
      k_.neuZeichnen();
    }
  }

  // 5. The article.
  KorvellanItem neu;
  neu.id = neueUuid();
  neu.name = produkt ? produkt->deutscherName : suchName;
  neu.anzahl = a.anzahl;
  neu.istErledigt = false;
  neu.kategorie = kategorie;
  neu.menge = a.menge;
  neu.einheit = a.einheit;
  // A German entry equal to the name says nothing and would hide the table's spelling
  // ("Aepfel" is shown as "Äpfel").
  if (const auto* de = uebersetzungen.get("de"); de && *de == neu.name) uebersetzungen.erase("de");
  if (!uebersetzungen.empty()) neu.nameTranslations = uebersetzungen;

  std::string supermarktName;
  for (const auto& m : k_.supermaerkte())
    if (m.id == a.supermarktId) supermarktName = m.name;
  if (supermarktName.empty() && !k_.supermaerkte().empty()) supermarktName = k_.supermaerkte().front().name;

  auto fragen = [&](const KorvellanItem& duplikat) {
    const std::string katName = duplikat.kategorie ? *duplikat.kategorie : kategorie;
    // The names as the list shows them ("Äpfel"), not as they are stored ("Aepfel").
    return frage(duplikatDialog(sprache, UiUebersetzer::translateArticle(duplikat.name, duplikat.nameTranslations),
                                duplikat.anzahl, a.anzahl, supermarktName, katName));
  };

  // 6. The shown supermarket: its list on the screen.
  if (a.supermarktId == k_.supermarktId()) {
    auto duplikat = findeDuplikat(k_.artikel(), suchName, true, a.einheit, a.menge);
    if (duplikat == k_.artikel().end()) {
      k_.artikel().push_back(neu);
      k_.neuZeichnen();
      k_.bestand.speichernArtikel();
      co_return NotizArtikelAntwort{true, true, neu, std::nullopt};
    }
    if (!k_.oberflaeche.istAngezeigt() || !frage) co_return NotizArtikelAntwort{};
    const std::string id = duplikat->id;
    auto dialog = fragen(*duplikat);
    const DuplikatWahl wahl = co_await dialog;
    if (!lebt.lebt()) co_return NotizArtikelAntwort{};
    // The list may have changed while the dialog was open.
    KorvellanItem* d = k_.finde(id);
    if (wahl.art == DuplikatWahl::Art::abbrechen || !d) co_return NotizArtikelAntwort{};
    if (wahl.art == DuplikatWahl::Art::hinzufuegen) {
      d->anzahl += wahl.anzahl;
      k_.neuZeichnen();
      k_.bestand.speichernArtikel();
    }
    co_return NotizArtikelAntwort{true, false, *d, std::nullopt};
  }

  // 7. Another supermarket: its stored list, untouched when it cannot be read.
  const std::string beschaedigt =
      listenText(ListenText::listeBeschaedigt, sprache, supermarktName);
  GeleseneArtikel gelesen = k_.bestand.leseArtikel(a.supermarktId);
  if (gelesen.fehler) co_return NotizArtikelAntwort{false, false, std::nullopt, beschaedigt};
  auto duplikat = findeDuplikat(gelesen.artikel, suchName, false, std::nullopt, std::nullopt);
  if (duplikat == gelesen.artikel.end()) {
    gelesen.artikel.push_back(neu);
    if (!k_.bestand.setArtikel(a.supermarktId, gelesen.artikel, ListenBestand::Warten::ja)) co_return NotizArtikelAntwort{};
    co_return NotizArtikelAntwort{true, true, neu, std::nullopt};
  }
  if (!k_.oberflaeche.istAngezeigt() || !frage) co_return NotizArtikelAntwort{};
  const std::string id = duplikat->id;
  const KorvellanItem gezeigt = *duplikat;
  auto dialog = fragen(gezeigt);
  const DuplikatWahl wahl = co_await dialog;
  if (!lebt.lebt() || wahl.art == DuplikatWahl::Art::abbrechen) co_return NotizArtikelAntwort{};
  if (wahl.art == DuplikatWahl::Art::beibehalten)
    co_return NotizArtikelAntwort{true, false, gezeigt, std::nullopt};
  // Read again: the list may have been written while the dialog was open.
  GeleseneArtikel jetzt = k_.bestand.leseArtikel(a.supermarktId);
  if (jetzt.fehler) co_return NotizArtikelAntwort{false, false, std::nullopt, beschaedigt};
  auto d = std::find_if(jetzt.artikel.begin(), jetzt.artikel.end(),
                        [&](const KorvellanItem& x) { return x.id == id; });
  if (d == jetzt.artikel.end()) co_return NotizArtikelAntwort{};
  d->anzahl += wahl.anzahl;
  const KorvellanItem ergebnis = *d;
  if (!k_.bestand.setArtikel(a.supermarktId, jetzt.artikel, ListenBestand::Warten::ja)) co_return NotizArtikelAntwort{};
  co_return NotizArtikelAntwort{true, false, ergebnis, std::nullopt};
}

}  // namespace korvella
