#include "logik/verschieben_fluss.hpp"

#include <algorithm>

#include "logik/listen_texte.hpp"
#include "utils/color_utils.hpp"

// Every wait below awaits a named task: GCC 12 destroys some temporaries of a co_await
// expression twice, so no object is built inside one.

namespace korvella {

using namespace std::chrono_literals;

Aufgabe<void> VerschiebenFluss::starten() {
  auto& ausgewaehlt = k_.auswahl.ausgewaehlteArtikel;
  if (ausgewaehlt.empty()) co_return;
  VerschiebenDialog d;
  for (const auto& m : k_.supermaerkte())
    if (m.id != k_.supermarktId())
      d.ziele.push_back({m.id, m.name, _hexToColorSafe(m.farbe, kGrau)});
  if (d.ziele.empty()) {
    k_.nachricht("Keine anderen Superm\u00E4rkte verfuegbar", 4000ms);
    co_return;
  }
  d.titel = k_.text("artikel_verschieben");
  d.anzahlZeile = std::to_string(ausgewaehlt.size()) + " Artikel auswaehlen";
  d.abbrechen = k_.text("abbrechen");
  const auto ziele = d.ziele;

  const Lebenszeichen lebt = leben_.zeichen();
  auto dialog = k_.oberflaeche.zeigeVerschiebenDialog(std::move(d));
  const auto zielId = co_await dialog;
  if (!lebt.da() || !zielId) co_return;
  // Only a target that was offered and still is not the shown supermarket.
  auto ziel = std::find_if(ziele.begin(), ziele.end(),
                           [&](const VerschiebenZiel& z) { return z.id == *zielId; });
  if (ziel == ziele.end() || *zielId == k_.supermarktId()) co_return;
  const std::string zielName = ziel->name;

  GeleseneArtikel gelesen = k_.bestand.leseArtikel(*zielId);
  if (gelesen.fehler) {
    k_.nachricht(listenText(ListenText::listeBeschaedigt, k_.sprache(), zielName));
    co_return;
  }
  std::vector<KorvellanItem> bleiben;
  std::vector<KorvellanItem>& zielListe = gelesen.artikel;
  std::size_t anzahl = 0;
  for (auto& a : k_.artikel()) {
    if (ausgewaehlt.contains(a.id)) {
      zielListe.push_back(a);
      ++anzahl;
    } else {
      bleiben.push_back(a);
    }
  }
  auto vorher = rueckgaengig_.merken({ListenBestand::artikelSchluessel(k_.supermarktId()),
                                      ListenBestand::artikelSchluessel(*zielId)});
  // The target first: if it cannot be stored, the articles stay where they are.
  if (!k_.bestand.setArtikel(*zielId, zielListe, ListenBestand::Warten::ja)) {
    k_.nachricht(listenText(ListenText::verschiebenFehlgeschlagen, k_.sprache(), zielName));
    co_return;
  }
  k_.artikel() = std::move(bleiben);
  ausgewaehlt.clear();
  k_.auswahl.auswahlModus = false;
  if (k_.auswahl.kategorieFilter == KategorieFilter::mitAusgewaehlten)
    k_.auswahl.kategorieFilter = KategorieFilter::mitArtikeln;
  k_.neuZeichnen();
  k_.bestand.speichernArtikel(ListenBestand::Warten::ja);
  rueckgaengig_.anbieten(std::move(vorher),
                         std::to_string(anzahl) + " Artikel nach " + zielName + " verschoben");
}

}  // namespace korvella
