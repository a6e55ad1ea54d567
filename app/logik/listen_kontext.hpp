#pragma once

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "enums/kategorie_filter.hpp"
#include "logik/app_einstellungen.hpp"
#include "logik/korvella_oberflaeche.hpp"
#include "logik/listen_bestand.hpp"
#include "utils/ui_texte.hpp"

namespace korvella {

// The list screen's own choices that a flow may change: the selection, its mode and the
// category filter. They belong to the page state; the flows get them by reference.
struct ListenAuswahl {
  bool& auswahlModus;
  std::set<std::string>& ausgewaehlteArtikel;
  KategorieFilter& kategorieFilter;
};

// What the list screen's flows share: the settings, the lists of the store, the screen and the
// screen's selection. Each flow keeps its own Lebenslinie; this holds none.
class ListenKontext {
 public:
  static constexpr std::chrono::milliseconds kNachrichtDauer{4000};

  ListenKontext(AppEinstellungen& einstellungen, ListenBestand& bestand,
                KorvellaOberflaeche& oberflaeche, ListenAuswahl auswahl)
      : einstellungen(einstellungen), bestand(bestand), oberflaeche(oberflaeche), auswahl(auswahl) {}
  ListenKontext(const ListenKontext&) = delete;
  ListenKontext& operator=(const ListenKontext&) = delete;

  std::vector<KorvellanItem>& artikel() const { return bestand.artikelBearbeiten(); }
  std::vector<Kategorie>& kategorien() const { return bestand.kategorienBearbeiten(); }
  const std::vector<Supermarkt>& supermaerkte() const { return bestand.supermaerkte(); }
  const std::string& supermarktId() const { return bestand.ausgewaehlterSupermarktId(); }
  const std::string& sprache() const { return einstellungen.aktuelleSprache(); }
  std::string text(const std::string& key) const { return UiTexte::translate(key, sprache()); }

  // Only while the page is shown.
  void neuZeichnen() const {
    if (oberflaeche.istAngezeigt()) oberflaeche.neuZeichnen();
  }
  void nachricht(const std::string& text, std::chrono::milliseconds dauer = kNachrichtDauer) const {
    if (oberflaeche.istAngezeigt()) oberflaeche.zeigeNachricht(text, dauer);
  }

  // The shown list's article with that id; none when it is gone.
  KorvellanItem* finde(const std::string& id) const {
    for (auto& a : artikel())
      if (a.id == id) return &a;
    return nullptr;
  }

  AppEinstellungen& einstellungen;
  ListenBestand& bestand;
  KorvellaOberflaeche& oberflaeche;
  ListenAuswahl auswahl;
};

}  // namespace korvella
