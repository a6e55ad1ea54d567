#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glibmm/datetime.h>

namespace korvella {

class KorvellaPageState;

// What a printed shopping list shows, as display texts in one language: the shown
// supermarket's open articles, grouped by category in that supermarket's order. The page
// layout (app/druck) only places and draws these texts.
struct DruckArtikel {
  std::string anzahl;     // "2×"
  std::string name;       // in the language
  std::string menge;      // "1.5 kg", may be empty
  std::string bemerkung;  // may be empty
  std::string preis;      // "1.99 €", may be empty

  bool operator==(const DruckArtikel&) const = default;
};

struct DruckAbschnitt {
  std::string titel;
  std::vector<DruckArtikel> artikel;

  bool operator==(const DruckAbschnitt&) const = default;
};

struct DruckListe {
  std::string titel;       // the supermarket's name ("Einkaufsliste" without one)
  std::string untertitel;  // "Einkaufsliste · 15.12.2026"
  std::vector<DruckAbschnitt> abschnitte;
  // The printed articles' total, when at least one of them has a price.
  std::optional<std::string> gesamt;
  // Shown instead of the sections when no article is open.
  std::string leerText;
  // "Seite {n} von {m}".
  std::string seitenMuster;

  std::string seitenText(int nummer, int anzahl) const;
};

// The list of the state's shown supermarket in `sprache`, dated `heute`. Articles whose
// category no longer exists (the screen shows them in no section) come last under a heading of
// their own rather than going missing on paper.
DruckListe druckListe(const KorvellaPageState& state, const std::string& sprache,
                      const Glib::DateTime& heute);

// The date as people write it in that language (15.12.2026, 15/12/2026, ...).
std::string druckDatum(const Glib::DateTime& tag, const std::string& sprache);

}  // namespace korvella
