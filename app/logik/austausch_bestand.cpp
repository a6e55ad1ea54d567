/*
 * Gives the exchange flows the article lists of the list store and applies an import to it.
 * uebernehmen() copies the present data, writes the import part by part and stops at the first
 * write that reports failure. Its lambda zurueck then writes the copies back and leaves the reason
 * in fehler.
 */
#include "logik/austausch_bestand.hpp"

#include "logik/praeferenz_speicher.hpp"
#include "models/json_parsen.hpp"

namespace korvella {

BestandAustauschListen::BestandAustauschListen(
    ListenBestand& bestand, std::function<std::optional<std::filesystem::path>()> dokumente,
    std::function<void()> nachImport)
    : bestand_(bestand), dokumente_(std::move(dokumente)), nachImport_(std::move(nachImport)) {}

std::optional<std::vector<KorvellanItem>> BestandAustauschListen::artikelliste(const Supermarkt& s,
                                                                               std::string& fehler) {
  // Only the read for another supermarket can fail. An empty list is still a value; nullopt means
  // that fehler holds the reason.
  if (s.id == bestand_.ausgewaehlterSupermarktId()) return bestand_.artikel();
  auto gelesen = bestand_.leseArtikel(s.id);
  if (gelesen.fehler) {
    fehler = listenBeschreibung(*gelesen.fehler) + ": " + gelesen.fehler->grund;
    return std::nullopt;
  }
  return std::move(gelesen.artikel);
}

bool BestandAustauschListen::uebernehmen(const ImportAenderung& a, std::string& fehler) {
  using W = ListenBestand::Warten;
  // What is stored now, to put back when a later write fails.
  const auto alteSupermaerkte = bestand_.supermaerkte();
  const auto alteKategorien = bestand_.kategorien();
  const std::string aktuell = bestand_.ausgewaehlterSupermarktId();
  const auto alteArtikel = bestand_.artikel();
  std::vector<std::pair<std::string, std::vector<KorvellanItem>>> geschrieben;
  auto artikelListe = [&](const std::string& id) {
    // A list may belong to a supermarket that the import itself brings, so its name is looked up
    // among the imported ones when there are any.
    const auto& neue = a.supermaerkte ? *a.supermaerkte : alteSupermaerkte;
    for (const auto& s : neue)
      if (s.id == id) return "the article list of supermarket \"" + textAuszug(s.name) + "\"";
    return std::string("an article list");
  };

  // Said in the user's words: which list, and why when the disk tells (never the store key).
  auto zurueck = [&](const std::string& was) {
    // Read before the restoring writes, so that it tells of the write that failed.
    const SchreibHindernis h = bestand_.speicher().letztesHindernis();
    fehler = was + " could not be stored" +
             (h == SchreibHindernis::voll || h == SchreibHindernis::schreibgeschuetzt
                  ? ": " + hindernisText(h, "")
                  : "");
    // Moves the saved lists out, so this can run only once; each caller returns right after it.
    for (auto& [id, liste] : geschrieben) bestand_.setArtikel(id, std::move(liste), W::ja);
    bestand_.setSupermaerkte(alteSupermaerkte, W::ja);
    bestand_.setKategorien(alteKategorien, W::ja);
    bestand_.setArtikel(aktuell, alteArtikel, W::ja);
    return false;
  };

  for (const auto& [id, liste] : a.artikellisten) {
    std::vector<KorvellanItem> alt;
    if (id == aktuell) {
      alt = alteArtikel;
    } else if (auto gelesen = bestand_.leseArtikel(id); !gelesen.fehler) {
      alt = std::move(gelesen.artikel);
    }
    // Recorded before the write, so a list whose write fails is put back too: when the second of
    // three fails, the first two are restored.
    geschrieben.emplace_back(id, std::move(alt));
    if (!bestand_.setArtikel(id, liste, W::ja)) return zurueck(artikelListe(id));
  }
  if (a.supermaerkte && !bestand_.setSupermaerkte(*a.supermaerkte, W::ja))
    return zurueck("the list of supermarkets");
  if (!bestand_.setKategorien(a.kategorien, W::ja)) return zurueck("the list of categories");
  if (a.aktuelleArtikel && !bestand_.setArtikel(aktuell, *a.aktuelleArtikel, W::ja))
    return zurueck(artikelListe(aktuell));
  // Comes after the last write that can fail, because zurueck does not undo standard products.
  for (const auto& [kategorie, produkte] : a.standardProdukte) standardProduktSetzen(kategorie, produkte);
  return true;
}

}  // namespace korvella
