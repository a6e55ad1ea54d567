/*
 * Turns a category and its articles into the finished texts, icon names and flags that a section
 * draws. kategorieSectionDaten is the centre: it picks the heading, walks the articles once to
 * count, sum and split them into open and ticked-off rows, and then builds the product chips.
 * Names and labels depend on the language currently set in UiUebersetzer, so that must be set
 * before the call, and a change of language needs a new call.
 */
#include "logik/kategorie_section_daten.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "logik/artikel_eingabe.hpp"
#include "logik/desktop_texte.hpp"
#include "logik/foto_speicher.hpp"
#include "utils/material_icons.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "utils/zahl_format.hpp"

namespace korvella {

namespace {

using eingabe::kleingeschrieben;

// The two names are alternatives: a category whose shown name equals either one gets the icon.
struct IconRegel {
  std::string_view deutsch;
  std::string_view polnisch;
  std::string_view icon;
};

// Matched against the name as shown, so only German and Polish names find their icon.
constexpr std::array<IconRegel, 11> kKategorieIcons = {{
    {"Obst & Gem\u00FCse", "Owoce i warzywa", "apple"},
    {"Milchprodukte", "Nabia\u0142", "egg"},
    {"Fleisch & Fisch", "Mi\u0119so i ryby", "restaurant"},
    {"Backwaren", "Wyroby piekarnicze", "bakery_dining"},
    {"Getr\u00E4nke", "Napoje", "local_drink"},
    {"Snacks", "Przek\u0105ski", "cookie"},
    {"Tiefk\u00FChl", "Mro\u017Conki", "ac_unit"},
    {"Konserven", "Konserwy", "inventory_2"},
    {"S\u00FC\u00DFigkeiten", "S\u0142odycze", "cake"},
    {"Haushalt", "Gospodarstwo domowe", "home"},
    {"Kosmetik & Pflege", "Kosmetyki i piel\u0119gnacja", "spa"},
}};
constexpr std::string_view kIconSonst = "shopping_bag";
constexpr std::string_view kIconOhneKategorie = "label_off";
// Categories from stored or imported data may carry a code point of an icon set we do not
// ship; they all get this one, so a foreign number never draws a wrong glyph.
constexpr std::string_view kIconMitCodePoint = "category";

// Runs at compile time for the static_assert below, so a misspelled icon name stops the build
// instead of leaving a header without its icon.
consteval bool alleIconsBekannt() {
  for (const auto& r : kKategorieIcons)
    if (!materialIconSuchen(r.icon)) return false;
  return materialIconSuchen(kIconSonst) && materialIconSuchen(kIconMitCodePoint) &&
         materialIconSuchen(kIconOhneKategorie);
}
static_assert(alleIconsBekannt(), "every section icon must be in the Material icon font");

// An article without a price counts as 0; a price of 2.50 with anzahl 3 gives 7.50.
double wert(const KorvellanItem& a) {
  return a.preis.value_or(0.0) * static_cast<double>(a.anzahl);
}

std::optional<Farbe> artikelFarbe(const KorvellanItem& a) {
  if (!a.farbe) return std::nullopt;
  return _hexToColorSafe(*a.farbe);
}

}  // namespace

const Kategorie& ohneKategorie() {
  static const Kategorie k{.id = kOhneKategorie, .name = kOhneKategorie};
  return k;
}

std::string _getKategorieIcon(const Kategorie& kategorie) {
  // A stored code point takes precedence: the name rules further down are reached only when there
  // is none.
  if (kategorie.iconCodePoint) {
    // The icon the user chose on the category page; a number the font does not know gets the
    // one fixed icon of such categories.
    for (const auto& e : kMaterialIcons)
      if (static_cast<long long>(e.codePoint) == *kategorie.iconCodePoint) return std::string(e.name);
    return std::string(kIconMitCodePoint);
  }
  // The comparison is exact, letter case included, so a renamed category such as "Snacks & Co"
  // falls through to kIconSonst.
  const std::string name = UiUebersetzer::translateProduct(kategorie.name);
  for (const auto& r : kKategorieIcons)
    if (name == r.deutsch || name == r.polnisch) return std::string(r.icon);
  return std::string(kIconSonst);
}

std::vector<std::string> _sortiereProdukte(const std::vector<std::string>& produkte,
                                           const std::string& chipsSortierung) {
  const bool auf = chipsSortierung == "aufsteigend";
  if (!auf && chipsSortierung != "absteigend") return produkte;
  // The keys are worked out once per product, so the sort does not translate and lower-case again
  // at each comparison. The stored name travels along because it is what the caller gets back.
  std::vector<std::pair<std::string, std::string>> schluessel;  // lower-case display, name
  schluessel.reserve(produkte.size());
  for (const auto& p : produkte)
    schluessel.emplace_back(kleingeschrieben(UiUebersetzer::translateProduct(p)), p);
  // std::string compares bytes as unsigned: UTF-8 in code-point order.
  std::stable_sort(schluessel.begin(), schluessel.end(), [auf](const auto& a, const auto& b) {
    // Descending swaps the operands instead of negating the result, which keeps the strict
    // ordering that std::stable_sort requires. Names with equal keys stay in stored order in both
    // directions.
    return auf ? a.first < b.first : b.first < a.first;
  });
  std::vector<std::string> sortiert;
  sortiert.reserve(schluessel.size());
  for (auto& [k, name] : schluessel) sortiert.push_back(std::move(name));
  return sortiert;
}

// The unit gets a line of its own only when there is no menge, and a price of 0 is left out.
std::vector<std::string> offeneZeilen(const KorvellanItem& a) {
  std::vector<std::string> z;
  if (a.menge)
    z.push_back(a.mengeString());
  else if (a.einheit)
    z.push_back(a.einheitString());
  if (a.preis && *a.preis != 0) z.push_back(a.preisString());
  if (a.bemerkung && !a.bemerkung->empty()) z.push_back(*a.bemerkung);
  return z;
}

// Differs from offeneZeilen: menge and price share one line joined by " | ", a price of 0 is
// shown, and the unit has its own line even when there is a menge.
std::vector<std::string> erledigteZeilen(const KorvellanItem& a) {
  std::vector<std::string> z;
  if (a.menge || a.preis) {
    std::string zeile;
    if (a.menge) zeile = a.mengeString();
    if (a.preis) zeile += (zeile.empty() ? "" : " | ") + a.preisString();
    z.push_back(zeile);
  }
  if (a.einheit) z.push_back(a.einheitString());
  if (a.bemerkung && !a.bemerkung->empty()) z.push_back(*a.bemerkung);
  return z;
}

FotoQuelle fotoQuelle(const KorvellanItem& a) {
  if (!a.fotoPath || a.fotoPath->empty()) return {};
  // Picture data is recognised first, so only text taken for a path is looked up on disk. A path
  // whose file is gone gives keins, like an empty one.
  if (_istBase64Bild(a.fotoPath)) return {FotoQuelle::Art::daten};
  if (istDateiVorhanden(*a.fotoPath)) return {FotoQuelle::Art::datei};
  return {};
}

// A current count outside the range, such as 25, leaves no entry marked.
std::vector<AnzahlWahl> anzahlAuswahl(long long aktuelleAnzahl) {
  std::vector<AnzahlWahl> w;
  for (long long n = 1; n <= 20; ++n) w.push_back({n, n == aktuelleAnzahl});
  return w;
}

// e.kategorie and the pointers in e.artikel must not be null; they are dereferenced without a
// check.
KategorieSectionDaten kategorieSectionDaten(const KategorieSectionEingaben& e) {
  KategorieSectionDaten d;
  const Kategorie& k = *e.kategorie;
  d.kategorieId = k.id;
  d.kategorieName = k.name;
  if (k.id == kOhneKategorie) {
    d.anzeigeName = desktopText(DesktopText::ohneKategorie, UiUebersetzer::_currentLanguage);
    d.icon = kIconOhneKategorie;
    d.kategorieAktionen = false;
  } else {
    d.anzeigeName = UiUebersetzer::translateProduct(k.name);
    d.icon = _getKategorieIcon(k);
  }
  d.seitenFarbe = e.seitenFarbe;
  // Keeps the lower 24 colour bits and replaces the alpha byte: 0xFF336699 becomes 0x19336699, as
  // 25 is 0x19.
  d.kopfHintergrund = Farbe{(e.seitenFarbe.argb & 0x00FFFFFFu) | (25u << 24)};
  d.auswahlModus = e.auswahlModus;

  auto ausgewaehlt = [&](const KorvellanItem& a) {
    // Without a selection set no row counts as selected.
    return e.ausgewaehlteArtikel && e.ausgewaehlteArtikel->contains(a.id);
  };
  for (const KorvellanItem* a : e.artikel) {
    // Skipped before badge and sum are touched, so both cover exactly the rows that are shown.
    // With the filter off, ticked-off articles count in both.
    if (e.nurNichtErledigte && a->istErledigt) continue;
    ++d.badge;
    d.summe += wert(*a);
    ArtikelZeile z;
    z.artikel = *a;
    z.farbe = artikelFarbe(*a);
    z.ausgewaehlt = ausgewaehlt(*a);
    const std::string name = UiUebersetzer::translateArticle(a->name, a->nameTranslations);
    if (a->istErledigt) {
      z.titel = name;
      z.zeilen = erledigteZeilen(*a);
      z.anzahlText = std::to_string(a->anzahl) + "x";
      d.erledigt.push_back(std::move(z));
    } else {
      z.titel = std::to_string(a->anzahl) + " x " + name;
      z.zeilen = offeneZeilen(*a);
      d.offen.push_back(std::move(z));
    }
  }
  if (d.summe > 0) d.summeText = mitNachkommastellen(d.summe, 2) + " \u20AC";
  d.trennlinie = !d.offen.empty() && !d.erledigt.empty();
  d.erledigtTitel = UiUebersetzer::text("erledigt") + " (" + std::to_string(d.erledigt.size()) + ")";

  if (e.produktChipsAnzeigen && !e.nurNichtErledigte && !k.produkte.empty()) {
    std::set<std::string> offeneNamen;
    // Compares stored names, not the translated titles, so the match with the products does not
    // depend on the language shown.
    for (const KorvellanItem* a : e.artikel)
      if (!a->istErledigt) offeneNamen.insert(kleingeschrieben(a->name));
    for (auto& name : _sortiereProdukte(k.produkte, e.chipsSortierung)) {
      ProduktChip c;
      c.anzeige = UiUebersetzer::translateProduct(name);
      c.aufListe = offeneNamen.contains(kleingeschrieben(name));
      // Moved last, because the two lines above still read the name.
      c.name = std::move(name);
      d.chips.push_back(std::move(c));
    }
  }
  return d;
}

}  // namespace korvella
