/*
 * Empties the lists in memory and in the store once the user has agreed in a dialog. Both flows
 * take a sign of life, await the dialog, and go on only if the page is still shown. The undo state
 * is then captured before the first change, the lists are cleared in place and written, and undo
 * is offered last.
 */
#include "logik/leeren_fluss.hpp"

#include <algorithm>

#include "logik/desktop_texte.hpp"
#include "logik/listen_texte.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/standard_daten.hpp"

// Every wait below awaits a named task: GCC 12 destroys some temporaries of a co_await
// expression twice, so no object is built inside one.

namespace korvella {

using namespace std::chrono_literals;

// The answer has three outcomes: none leaves everything as it is, false clears the shown articles,
// and true clears the categories as well. Only the keys about to change are passed to merken, so
// the categories' key joins them only for true.
Aufgabe<void> LeerenFluss::alleLoeschen() {
  // "Rückgängig" is offered right after, so the dialog says so rather than the opposite.
  AlleLoeschenDialog d{k_.text("alle_artikel_loeschen"),
                       k_.text("alle_loeschen_rueckgaengig_moeglich"),
                       k_.text("auch_kategorien_loeschen"),
                       k_.text("loescht_kategorien_mit_produkten"),
                       k_.text("abbrechen"),
                       k_.text("loeschen")};
  // Taken before the wait and kept in the coroutine's own frame, so it can still be asked when
  // this object is gone. No member may be touched after the co_await until da() has confirmed it.
  const Lebenszeichen lebt = leben_.zeichen();
  auto dialog = k_.oberflaeche.zeigeAlleLoeschenDialog(std::move(d));
  const auto antwort = co_await dialog;
  if (!lebt.da() || !antwort) co_return;
  std::vector<std::string> keys{ListenBestand::artikelSchluessel(k_.supermarktId())};
  if (*antwort) keys.emplace_back(schluessel::kKategorien);
  auto vorher = rueckgaengig_.merken(keys);
  k_.artikel().clear();
  if (*antwort) {
    k_.kategorien().clear();
    k_.bestand.speichernKategorien();
  }
  k_.neuZeichnen();
  k_.bestand.speichernArtikel();
  rueckgaengig_.anbieten(std::move(vorher),
                         desktopText(DesktopText::alleArtikelGeloescht, k_.sprache()));
}

Aufgabe<void> LeerenFluss::allesZuruecksetzenDialog() {
  BestaetigungsDialog d{BestaetigungsDialog::Art::allesZuruecksetzen,
                        k_.text("alles_zuruecksetzen"), k_.text("alles_zuruecksetzen_text"),
                        k_.text("abbrechen"), k_.text("zuruecksetzen")};
  const Lebenszeichen lebt = leben_.zeichen();
  auto dialog = k_.oberflaeche.zeigeBestaetigung(std::move(d));
  const bool ja = co_await dialog;
  if (!lebt.da() || !ja) co_return;
  allesZuruecksetzen();
}

// Runs without a wait, so it needs no sign of life of its own; the dialog flow checks before
// calling it.
void LeerenFluss::allesZuruecksetzen() {
  auto& bestand = k_.bestand;
  const std::string ausgewaehlt = k_.supermarktId();
  std::vector<std::string> keys;
  for (const auto& m : k_.supermaerkte()) keys.push_back(ListenBestand::artikelSchluessel(m.id));
  // Added for a selection that names no supermarket. Otherwise the key is simply there twice: with
  // a and b, and a selected, the keys are those of a, b, a and the categories.
  keys.push_back(ListenBestand::artikelSchluessel(ausgewaehlt));
  keys.emplace_back(schluessel::kKategorien);
  auto vorher = rueckgaengig_.merken(keys);
  bool ok = true;
  // The removal stands left of &&, so it runs for the remaining supermarkets even after one has
  // failed, while ok stays false.
  for (const auto& m : k_.supermaerkte())
    ok = bestand.entfernen(ListenBestand::artikelSchluessel(m.id)) && ok;
  // A selection that names no supermarket any more still has the list on screen.
  if (std::none_of(k_.supermaerkte().begin(), k_.supermaerkte().end(),
                   [&](const Supermarkt& m) { return m.id == ausgewaehlt; }))
    ok = bestand.entfernen(ListenBestand::artikelSchluessel(ausgewaehlt)) && ok;
  ok = bestand.entfernen(schluessel::kKategorien) && ok;
  k_.artikel().clear();
  k_.kategorien() = erzeugeStandardKategorien();
  k_.neuZeichnen();
  // Waits for the write so that its result counts in ok, which decides between the undo offer and
  // the message about an incomplete reset.
  ok = bestand.speichernKategorien(ListenBestand::Warten::ja) && ok;
  bestand.standardProdukteBilderLaden();
  if (ok)
    rueckgaengig_.anbieten(std::move(vorher), "Alle Kategorien und Artikel zur\u00FCckgesetzt",
                           4000ms);
  else
    k_.nachricht(listenText(ListenText::zuruecksetzenUnvollstaendig, k_.sprache()), 4000ms);
}

}  // namespace korvella
