/*
 * Applies an import to the shopping-list state and reads its article lists for the exchange flows.
 * uebernehmen() changes the state's own members and saves them one after another, keeping copies
 * of the old values. When a save reports failure, zurueck restores members and stored lists, and
 * fehler names the part that failed.
 */
#include "logik/austausch_page_listen.hpp"

namespace korvella {

PageStateAustauschListen::PageStateAustauschListen(
    KorvellaPageState& state, std::function<std::optional<std::filesystem::path>()> dokumente)
    : state_(state), dokumente_(std::move(dokumente)) {}

std::string PageStateAustauschListen::aktuellerSupermarktId() const {
  // The first supermarket stands in when the stored selection names none.
  const Supermarkt* s = state_.ausgewaehlterSupermarkt();
  // With no supermarket to stand in, the stored identifier is returned as it is, so callers always
  // get a string and never a null pointer.
  return s ? s->id : state_._ausgewaehlterSupermarktId;
}

std::optional<std::vector<KorvellanItem>> PageStateAustauschListen::artikelliste(const Supermarkt& s,
                                                                                 std::string& fehler) {
  // The selected list is taken from memory; the others are read, and a failed read gives nullopt
  // with its reason in fehler.
  if (s.id == aktuellerSupermarktId()) return state_._artikel;
  auto gelesen = state_.leseArtikelliste(s.id);
  if (gelesen.fehler) {
    fehler = listenBeschreibung(*gelesen.fehler) + ": " + gelesen.fehler->grund;
    return std::nullopt;
  }
  return std::move(gelesen.artikel);
}

bool PageStateAustauschListen::uebernehmen(const ImportAenderung& a, std::string& fehler) {
  using W = KorvellaPageState::Warten;
  // What is stored now, to put back when a later write fails.
  const auto alteSupermaerkte = state_._supermaerkte;
  const auto alteKategorien = state_._kategorien;
  const auto alteArtikel = state_._artikel;
  const std::string aktuell = aktuellerSupermarktId();
  std::vector<std::pair<std::string, std::vector<KorvellanItem>>> alteListen;
  std::vector<std::string> geschrieben;

  auto zurueck = [&](const std::string& was) {
    fehler = was;
    for (const auto& [id, liste] : alteListen)
      if (std::find(geschrieben.begin(), geschrieben.end(), id) != geschrieben.end())
        state_.speichereArtikelliste(id, liste);
    // The three save calls take no list and work on the state itself, so the old values must be
    // back in the members first.
    state_._supermaerkte = alteSupermaerkte;
    state_._kategorien = alteKategorien;
    state_._artikel = alteArtikel;
    state_._speichernSupermaerkte(W::ja);
    state_._speichernKategorien(W::ja);
    state_._speichernArtikel(W::ja);
    return false;
  };

  for (const auto& [id, liste] : a.artikellisten) {
    if (id == aktuell) {
      alteListen.emplace_back(id, alteArtikel);
    } else {
      auto gelesen = state_.leseArtikelliste(id);
      alteListen.emplace_back(id, gelesen.fehler ? std::vector<KorvellanItem>{} : gelesen.artikel);
    }
    // Noted before the write, since zurueck restores only noted lists and the one whose write
    // fails must be among them.
    geschrieben.push_back(id);
    if (!state_.speichereArtikelliste(id, liste)) return zurueck("korvella_" + id);
  }
  if (a.supermaerkte) {
    state_._supermaerkte = *a.supermaerkte;
    if (!state_._speichernSupermaerkte(W::ja)) return zurueck("supermaerkte");
  }
  state_._kategorien = a.kategorien;
  if (!state_._speichernKategorien(W::ja)) return zurueck("kategorien");
  // Runs after the loop above, so this list is the one that stays if the import also names the
  // current supermarket there.
  if (a.aktuelleArtikel) {
    state_._artikel = *a.aktuelleArtikel;
    if (!state_._speichernArtikel(W::ja)) return zurueck("korvella_" + aktuell);
  }
  // Reached only when every save succeeded; zurueck has no copy of the standard products to put
  // back.
  for (const auto& [kategorie, produkte] : a.standardProdukte) standardProduktSetzen(kategorie, produkte);
  state_._ladenDaten();
  return true;
}

void PageStateAustauschListen::nachImport() { state_.setKategorieFilter(KategorieFilter::mitNichtErledigten); }

}  // namespace korvella
