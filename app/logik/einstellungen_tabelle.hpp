#pragma once

// Every user setting described once: its name, where it is stored, its kind and default, and
// its row on the settings page. AppEinstellungen keeps, reads and writes them from this table;
// the settings page builds its rows from it. A new setting is a name in Einstellung and a row
// in kEinstellungen (at the same place); the checks below and tests/logik/test_einstellungen.cpp
// refuse a table that does not fit.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "logik/praeferenz_schluessel.hpp"

namespace korvella {

// The settings, by their property's name; the order of kEinstellungen.
enum class Einstellung {
  aktuelleSprache,
  mehrsprachig,
  spracheToggleSichtbar,
  bildschirmAn,
  updateCheckAktiviert,
  produktChipsAnzeigen,
  spracheingabeModus,
  uebersetzungsModus,
  autokorrektur,
  chipsSortierung,
  erscheinungsbild,
};

// The kind of value, and with it the control on the settings page: a switch for a truth value,
// a drop-down for a choice; a free text has no row.
enum class EinstellungArt { schalter, auswahl, text };

// One entry of a drop-down: what it shows and the value it stores.
struct AuswahlWert {
  std::string_view text;
  std::string_view wert;
};

struct EinstellungBeschreibung {
  Einstellung id;
  std::string_view name;  // the property; also the row's widget name
  const char* key;        // in the preference store
  EinstellungArt art;
  bool standardWahr = false;      // default of a switch
  std::string_view standardText;  // default of a choice or text
  // The settings page: the row's place from the top (0: not on the page), its title and
  // subtitle, a drop-down's entries, and the switch that must be on for the row to show.
  int zeile = 0;
  std::string_view titel;
  std::string_view untertitel;
  std::span<const AuswahlWert> werte;
  std::optional<Einstellung> nurWenn;
  // The title and the drop-down's texts are keys of the text table, shown in the interface
  // language (the other rows' texts are German as they stand).
  bool uebersetzt = false;
};

inline constexpr AuswahlWert kChipsSortierungen[] = {
    {"Unsortiert", "unsortiert"}, {"A-Z", "aufsteigend"}, {"Z-A", "absteigend"}};
inline constexpr AuswahlWert kSpracheingabeModi[] = {
    {"Tastatur", "tastatur"}, {"App", "app"}, {"Beide", "beide"}};
inline constexpr AuswahlWert kUebersetzungsModi[] = {
    {"Online", "online"}, {"Offline", "offline"}, {"Nur Kategorien", "kategorien"}};
// Light or dark (logik/erscheinungsbild_wahl.hpp); the texts are keys of the text table.
inline constexpr AuswahlWert kErscheinungsbilder[] = {{"erscheinungsbild_system", "system"},
                                                      {"erscheinungsbild_hell", "hell"},
                                                      {"erscheinungsbild_dunkel", "dunkel"}};

inline constexpr std::array kEinstellungen = {
    // clang-format off
    EinstellungBeschreibung{Einstellung::aktuelleSprache, "aktuelleSprache", schluessel::kSprache, EinstellungArt::text, false, "de"},
    EinstellungBeschreibung{Einstellung::mehrsprachig, "mehrsprachig", schluessel::kMehrsprachig, EinstellungArt::schalter, true, "",
                            1, "Mehrsprachig", "5 Sprachen"},
    EinstellungBeschreibung{Einstellung::spracheToggleSichtbar, "spracheToggleSichtbar", schluessel::kSpracheToggleSichtbar,
                            EinstellungArt::schalter, true, "", 2, "Sprach-Wechsel", "In App-Leiste", {}, Einstellung::mehrsprachig},
    // Stored under the name the key always had ("wakelock").
    EinstellungBeschreibung{Einstellung::bildschirmAn, "bildschirmAn", schluessel::kWakelock, EinstellungArt::schalter, false, "",
                            10, "Bildschirm immer an", "Wakelock"},
    EinstellungBeschreibung{Einstellung::updateCheckAktiviert, "updateCheckAktiviert", schluessel::kUpdateCheckAktiviert,
                            EinstellungArt::schalter, true, "", 11, "Update-Prüfung", "Automatisch"},
    EinstellungBeschreibung{Einstellung::produktChipsAnzeigen, "produktChipsAnzeigen", schluessel::kProduktChipsAnzeigen,
                            EinstellungArt::schalter, true, "", 3, "Produkt-Chips", "Standardprodukte"},
    EinstellungBeschreibung{Einstellung::spracheingabeModus, "spracheingabeModus", schluessel::kSpracheingabeModus, EinstellungArt::auswahl,
                            false, "tastatur", 5, "Spracheingabe", "", kSpracheingabeModi},
    EinstellungBeschreibung{Einstellung::uebersetzungsModus, "uebersetzungsModus", schluessel::kUebersetzungsModus, EinstellungArt::auswahl,
                            false, "online", 7, "Übersetzung", "", kUebersetzungsModi},
    EinstellungBeschreibung{Einstellung::autokorrektur, "autokorrektur", schluessel::kAutokorrektur, EinstellungArt::schalter, true, "",
                            6, "Autokorrektur", "Wortkorrektur"},
    EinstellungBeschreibung{Einstellung::chipsSortierung, "chipsSortierung", schluessel::kChipsSortierung, EinstellungArt::auswahl, false,
                            "unsortiert", 4, "Chips Sortierung", "", kChipsSortierungen,
                            Einstellung::produktChipsAnzeigen},
    EinstellungBeschreibung{Einstellung::erscheinungsbild, "erscheinungsbild", schluessel::kErscheinungsbild, EinstellungArt::auswahl,
                            false, "system", 12, "erscheinungsbild", "", kErscheinungsbilder, std::nullopt, true},
    // clang-format on
};

// The settings page's rows that are no setting, at their place among the settings' rows.
enum class SonderZeile { infoBox, uebersetzerWahl };
struct SonderZeilePlatz {
  SonderZeile zeile;
  int platz;
};
inline constexpr SonderZeilePlatz kSonderZeilen[] = {{SonderZeile::infoBox, 8},
                                                     {SonderZeile::uebersetzerWahl, 9}};

constexpr const EinstellungBeschreibung& beschreibung(Einstellung e) {
  return kEinstellungen[static_cast<std::size_t>(e)];
}

namespace einstellungen_pruefung {

constexpr bool inReihenfolge() {
  for (std::size_t i = 0; i < kEinstellungen.size(); ++i)
    if (static_cast<std::size_t>(kEinstellungen[i].id) != i) return false;
  return true;
}

// Rows 1..n each taken once, by a setting with a control or by a row that is no setting.
constexpr bool zeilenLueckenlos() {
  int anzahl = 0;
  for (const auto& e : kEinstellungen)
    if (e.zeile != 0) ++anzahl;
  anzahl += static_cast<int>(std::size(kSonderZeilen));
  for (int platz = 1; platz <= anzahl; ++platz) {
    int belegt = 0;
    for (const auto& e : kEinstellungen)
      if (e.zeile == platz) belegt += e.art == EinstellungArt::text ? 2 : 1;
    for (const auto& s : kSonderZeilen)
      if (s.platz == platz) ++belegt;
    if (belegt != 1) return false;
  }
  return true;
}

constexpr bool artenStimmen() {
  for (const auto& e : kEinstellungen) {
    if (e.nurWenn && beschreibung(*e.nurWenn).art != EinstellungArt::schalter) return false;
    if ((e.art == EinstellungArt::auswahl) == e.werte.empty()) return false;
    if (e.art == EinstellungArt::auswahl) {
      bool bekannt = false;
      for (const auto& w : e.werte) bekannt = bekannt || w.wert == e.standardText;
      if (!bekannt) return false;
    }
  }
  return true;
}

static_assert(inReihenfolge(), "kEinstellungen must list the settings in the order of Einstellung");
static_assert(zeilenLueckenlos(), "settings page rows must be 1..n, each taken once");
static_assert(artenStimmen(),
              "a drop-down needs entries holding its default; a condition must be a switch");

}  // namespace einstellungen_pruefung

}  // namespace korvella
