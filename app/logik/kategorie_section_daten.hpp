#pragma once

// What one category section of the shopping list shows: counts, sum, chips and the text of
// every row, derived from the category's articles. The section widget draws only this and
// hands every action to the screen's state by article id or product name.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"
#include "utils/color_utils.hpp"

namespace korvella {

// Fixed German title of the quantity sheet (not looked up).
inline constexpr const char* kAnzahlWaehlenTitel = "Anzahl w\u00E4hlen";

// The section of the articles whose category is gone (deleted in the management, or never
// set): its id, and its key in the articles per category. They still count in the total and
// are printed, so they are shown too, last. No stored category has it: ids are UUIDs, and a
// name typed by a user holds no control character.
inline constexpr const char* kOhneKategorie = "\x1f" "ohne-kategorie";
// That section's category: no products, titled "Ohne Kategorie" in the current language.
const Kategorie& ohneKategorie();

// What the screen hands to a section.
struct KategorieSectionEingaben {
  const Kategorie* kategorie = nullptr;
  // The category's articles in display order, ticked off or not.
  std::vector<const KorvellanItem*> artikel;
  Farbe seitenFarbe;
  bool auswahlModus = false;
  const std::set<std::string>* ausgewaehlteArtikel = nullptr;
  // The filter shows only open articles: only they count, and no chips are shown.
  bool nurNichtErledigte = false;
  bool produktChipsAnzeigen = true;
  std::string chipsSortierung;
};

struct ProduktChip {
  // The stored (German) name, handed to the add and remove actions.
  std::string name;
  std::string anzeige;
  // An open article of that name (any letter case) is on the list: the chip is struck
  // through and cannot be pressed.
  bool aufListe = false;

  bool operator==(const ProduktChip&) const = default;
};

// One article row.
struct ArtikelZeile {
  // A copy for drawing; actions find the record on the list by its id.
  KorvellanItem artikel;
  // Open: "<anzahl> x <name>"; ticked off: the name (struck through).
  std::string titel;
  // The small grey lines under the title, only those that apply.
  std::vector<std::string> zeilen;
  // The article's colour (row background, title background or title colour), if it has one.
  std::optional<Farbe> farbe;
  // The selection tick box, shown in selection mode.
  bool ausgewaehlt = false;
  // Ticked-off rows outside selection mode end with the count: "2x".
  std::string anzahlText;

  bool operator==(const ArtikelZeile&) const = default;
};

struct KategorieSectionDaten {
  std::string kategorieId;
  std::string kategorieName;
  // The name in the current language.
  std::string anzeigeName;
  // Material icon name of the header.
  std::string icon;
  Farbe seitenFarbe;
  // The page colour at alpha 25.
  Farbe kopfHintergrund;
  // Counted articles.
  std::size_t badge = 0;
  double summe = 0;
  // "12.50 €", only when the sum is above 0.
  std::optional<std::string> summeText;
  // Empty when chips are not shown.
  std::vector<ProduktChip> chips;
  std::vector<ArtikelZeile> offen;
  std::vector<ArtikelZeile> erledigt;
  // The thin line between open rows and the ticked-off group.
  bool trennlinie = false;
  // "Erledigt (<n>)"
  std::string erledigtTitel;
  bool auswahlModus = false;
  // The header's edit and delete buttons; the section without category has none.
  bool kategorieAktionen = true;

  bool operator==(const KategorieSectionDaten&) const = default;
};

KategorieSectionDaten kategorieSectionDaten(const KategorieSectionEingaben& e);

// The header icon (_getKategorieIcon): by the category name in the current language.
std::string _getKategorieIcon(const Kategorie& kategorie);
// The chip order (_sortiereProdukte): "aufsteigend", "absteigend", else as stored.
std::vector<std::string> _sortiereProdukte(const std::vector<std::string>& produkte,
                                           const std::string& chipsSortierung);

// The grey lines under an open row's title, and under a ticked-off row's title.
std::vector<std::string> offeneZeilen(const KorvellanItem& artikel);
std::vector<std::string> erledigteZeilen(const KorvellanItem& artikel);

// Where a row's thumbnail comes from: the picture data in fotoPath, or the file it names.
struct FotoQuelle {
  enum class Art { keins, daten, datei };
  Art art = Art::keins;

  bool operator==(const FotoQuelle&) const = default;
};
// Reads the disk; call it when a row is built, not on every redraw.
FotoQuelle fotoQuelle(const KorvellanItem& artikel);

// The quantity sheet: the numbers 1 to 20, the current count marked.
struct AnzahlWahl {
  long long anzahl = 1;
  bool aktuell = false;

  bool operator==(const AnzahlWahl&) const = default;
};
std::vector<AnzahlWahl> anzahlAuswahl(long long aktuelleAnzahl);

}  // namespace korvella
