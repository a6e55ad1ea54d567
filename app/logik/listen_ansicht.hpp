#pragma once

// What the shopping-list screen shows besides the sections, derived from the page state on
// every redraw: the app bar, the supermarket strip, the menus, the bottom panel.

#include <string>
#include <unordered_map>
#include <vector>

#include "enums/kategorie_filter.hpp"
#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"
#include "models/supermarkt.hpp"
#include "utils/color_utils.hpp"
#include "utils/seiten.hpp"

namespace korvella {

// Without supermarkets the page takes the theme's blue.
inline constexpr Farbe kStandardSeitenFarbe{0xFF1976D2};

// Fixed German tooltips of the app bar (not looked up).
inline constexpr const char* kTooltipBildschirmAn = "Bildschirm an";
inline constexpr const char* kTooltipBildschirmAus = "Bildschirm aus";
inline constexpr const char* kTooltipAuswahlBeenden = "Auswahl beenden";
inline constexpr const char* kTooltipArtikelAuswaehlen = "Artikel ausw\u00E4hlen";
inline constexpr const char* kTooltipArtikelSuchen = "Artikel suchen";
inline constexpr const char* kTooltipKategoriefilter = "Kategoriefilter";

// Values of the main menu's entries that are no page (a page's entry has its id, utils/seiten);
// the page forwards the chosen one to menueGewaehlt().
namespace menue {
inline constexpr const char* kHilfe = "hilfe";
inline constexpr const char* kRueckgaengig = "rueckgaengig";
inline constexpr const char* kAlleErledigen = "alle_erledigen";
inline constexpr const char* kAlleLoeschen = "alle_loeschen";
inline constexpr const char* kAllesZuruecksetzen = "alles_zuruecksetzen";
inline constexpr const char* kNichtErledigte = "nicht_erledigte";
inline constexpr const char* kVerschieben = "verschieben";
inline constexpr const char* kArtikelImport = "artikel_import";
inline constexpr const char* kArtikelExport = "artikel_export";
inline constexpr const char* kSprache = "sprache";
inline constexpr const char* kDrucken = "drucken";
}  // namespace menue

// Category name -> that category's articles in display order; the articles whose category is
// gone under kOhneKategorie. The pointers point into the state's article list and are valid
// until the list changes.
using ArtikelJeKategorie = std::unordered_map<std::string, std::vector<const KorvellanItem*>>;

struct SupermarktChip {
  std::string id;
  std::string name;
  Farbe farbe;
  // Filled with its colour and white text; the others have black text. A stale selection
  // selects no chip.
  bool ausgewaehlt = false;

  bool operator==(const SupermarktChip&) const = default;
};

struct FilterEintrag {
  KategorieFilter filter = KategorieFilter::alle;
  std::string text;
  bool aktiv = false;

  bool operator==(const FilterEintrag&) const = default;
};

struct MenueEintrag {
  // A separator has no value, text or icon.
  bool trenner = false;
  std::string wert;
  std::string text;
  // Material icon name.
  std::string icon;
  bool rot = false;
  // False for an entry whose page is not there yet: shown, but it cannot be chosen.
  bool aktiv = true;

  bool operator==(const MenueEintrag&) const = default;
};

// The app bar's actions, left to right.
struct AppBarDaten {
  Farbe farbe;
  // The flag button (with the language dialog), else the supermarket name box.
  bool flaggenKnopf = false;
  std::string flagge;
  std::string flaggenTooltip;
  std::string supermarktName;
  bool bildschirmAn = false;
  std::string wachIcon;
  std::string wachTooltip;
  std::string auswahlIcon;
  std::string auswahlTooltip;

  bool operator==(const AppBarDaten&) const = default;
};

// The bottom panel: the move button in selection mode, else the total.
struct UnteresPanel {
  bool sichtbar = false;
  bool verschiebenKnopf = false;
  bool verschiebenAktiv = false;
  // "Verschieben (<n>)" or the total line.
  std::string text;

  bool operator==(const UnteresPanel&) const = default;
};

// Everything a redraw derives, computed in one pass.
struct ListenAnsicht {
  const Supermarkt* supermarkt = nullptr;
  Farbe farbe = kStandardSeitenFarbe;
  std::vector<const Kategorie*> sortierteKategorien;
  ArtikelJeKategorie artikelJeKategorie;
  std::vector<const Kategorie*> gefilterteKategorien;
  double gesamt = 0;
};

}  // namespace korvella
