// What the shopping-list screen derives from its state: supermarket and colour, category and
// article order, filter, total, what is visible, and each section's data.
#include <gtest/gtest.h>

#include "logik/ui_uebersetzer.hpp"

#include <filesystem>

#include "logik/fakes/listen_umgebung.hpp"
#include "logik/kategorie_section_daten.hpp"
#include "logik/sprach_dialog.hpp"
#include "utils/material_icons.hpp"

namespace korvella {
namespace {

namespace fs = std::filesystem;
using namespace test;

class ListenAnsichtTest : public ::testing::Test, protected ListenUmgebung {
 protected:
  void SetUp() override {
    bestand();
    starten();
  }

  std::vector<std::string> namen(const std::vector<const Kategorie*>& liste) {
    std::vector<std::string> n;
    for (const Kategorie* k : liste) n.push_back(k->name);
    return n;
  }
  std::vector<std::string> ids(const std::vector<const KorvellanItem*>& liste) {
    std::vector<std::string> n;
    for (const KorvellanItem* a : liste) n.push_back(a->id);
    return n;
  }
  std::vector<std::string> artikelIn(const std::string& kategorieName) {
    auto je = state->artikelJeKategorie();
    auto it = je.find(kategorieName);
    return it == je.end() ? std::vector<std::string>{} : ids(it->second);
  }
  KategorieSectionDaten section(const std::string& name) {
    for (const auto& k : state->_kategorien)
      if (k.name == name) return state->sectionDaten(k, state->artikelJeKategorie());
    ADD_FAILURE() << "no category " << name;
    return {};
  }
};

// Test the selected supermarket falls back to the first one, and the page colour to blue
// without supermarkets.
TEST_F(ListenAnsichtTest, SupermarktUndSeitenfarbe) {
  struct Fall {
    const char* ausgewaehlt;
    std::vector<Supermarkt> supermaerkte;
    const char* name;  // nullptr: none
    std::uint32_t farbe;
  };
  const Fall faelle[] = {
      {"s2",
       {supermarkt("s1", "Aldi", "#E31837"), supermarkt("s2", "Lidl", "#00529B")},
       "Lidl",
       0xFF00529B},
      {"weg",
       {supermarkt("s1", "Aldi", "#E31837"), supermarkt("s2", "Lidl", "#00529B")},
       "Aldi",
       0xFFE31837},
      {"s1", {supermarkt("s1", "Aldi", "rot")}, "Aldi", 0xFF000000},
      {"", {}, nullptr, 0xFF1976D2},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.ausgewaehlt);
    state->bestand().supermaerkteBearbeiten() = f.supermaerkte;
    state->bestand().ausgewaehlterSupermarktIdBearbeiten() = f.ausgewaehlt;
    const Supermarkt* m = state->ausgewaehlterSupermarkt();
    ASSERT_EQ(m != nullptr, f.name != nullptr);
    if (f.name) {
      EXPECT_EQ(m->name, f.name);
    }
    EXPECT_EQ(state->seitenFarbe().argb, f.farbe);
    EXPECT_EQ(state->appBar().supermarktName, f.name ? f.name : "");
    EXPECT_EQ(state->keinSupermarkt(), f.supermaerkte.empty());
  }
}

// Test the category order: the supermarket's order first, unknown names skipped, then the
// rest in stored order; a stale selection shows the stored order.
TEST_F(ListenAnsichtTest, KategorieReihenfolge) {
  state->bestand().kategorienBearbeiten() = {kategorie("k1", "Obst & Gemuese"), kategorie("k2", "Milchprodukte"),
                        kategorie("k3", "Getraenke"), kategorie("k4", "Snacks")};
  state->bestand().supermaerkteBearbeiten()[0].kategorieReihenfolge = {"Getraenke", "Gibt es nicht", "Obst & Gemuese"};
  EXPECT_EQ(namen(state->_getSortierteKategorien()),
            (std::vector<std::string>{"Getraenke", "Obst & Gemuese", "Milchprodukte", "Snacks"}));

  // Case-sensitive: "getraenke" is not "Getraenke".
  state->bestand().supermaerkteBearbeiten()[0].kategorieReihenfolge = {"getraenke", "Snacks"};
  EXPECT_EQ(namen(state->_getSortierteKategorien()),
            (std::vector<std::string>{"Snacks", "Obst & Gemuese", "Milchprodukte", "Getraenke"}));

  state->bestand().ausgewaehlterSupermarktIdBearbeiten() = "geloescht";
  EXPECT_EQ(namen(state->_getSortierteKategorien()),
            (std::vector<std::string>{"Obst & Gemuese", "Milchprodukte", "Getraenke", "Snacks"}));
}

// Test articles of a category follow artikelReihenfolge, unordered ones after them in list
// order; a stale selection takes the first supermarket's order; articles without a known
// category are together under kOhneKategorie.
TEST_F(ListenAnsichtTest, ArtikelReihenfolge) {
  state->bestand().artikelBearbeiten() = {artikel("a", "A", "Milchprodukte"), artikel("b", "B", "Milchprodukte"),
                     artikel("c", "C", "Milchprodukte"), artikel("d", "D", "Milchprodukte"),
                     artikel("x", "X", "Unbekannt"),     artikel("y", "Y")};
  EXPECT_EQ(artikelIn("Milchprodukte"), (std::vector<std::string>{"a", "b", "c", "d"}));

  state->bestand().supermaerkteBearbeiten()[0].artikelReihenfolge = {"c", "zzz", "a"};
  EXPECT_EQ(artikelIn("Milchprodukte"), (std::vector<std::string>{"c", "a", "b", "d"}));

  state->bestand().ausgewaehlterSupermarktIdBearbeiten() = "geloescht";
  EXPECT_EQ(artikelIn("Milchprodukte"), (std::vector<std::string>{"c", "a", "b", "d"}));
  state->bestand().supermaerkteBearbeiten()[0].artikelReihenfolge.clear();
  state->bestand().supermaerkteBearbeiten()[1].artikelReihenfolge = {"d"};
  EXPECT_EQ(artikelIn("Milchprodukte"), (std::vector<std::string>{"a", "b", "c", "d"}));

  EXPECT_TRUE(artikelIn("Unbekannt").empty());
  EXPECT_EQ(artikelIn(kOhneKategorie), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(state->artikelJeKategorie().size(), 2u);
}

// Test articles whose category is gone (deleted in the management, or never set) form one
// last section: titled in the interface language, counted and summed like any other, without
// chips or category buttons, under the filters like any other, and absent when there are none.
TEST_F(ListenAnsichtTest, ArtikelOhneKategorieStehenInEigenerSectionZuletzt) {
  auto kerzen = artikel("x", "Kerzen", "Geloeschte Kategorie");
  kerzen.preis = 2;
  kerzen.anzahl = 3;
  state->bestand().artikelBearbeiten() = {artikel("a1", "Milch", "Milchprodukte"), kerzen, artikel("y", "Seife"),
                     artikel("z", "Alt", "Geloeschte Kategorie", true)};
  state->bestand().supermaerkteBearbeiten()[0].kategorieReihenfolge = {"Milchprodukte", "Getraenke"};
  state->bestand().supermaerkteBearbeiten()[0].artikelReihenfolge = {"y", "x"};
  EXPECT_EQ(namen(state->ansicht().gefilterteKategorien),
            (std::vector<std::string>{"Milchprodukte", kOhneKategorie}));
  EXPECT_DOUBLE_EQ(state->gesamtpreis(), 6.0);

  const KategorieSectionDaten d = state->sectionDaten(ohneKategorie(), state->artikelJeKategorie());
  EXPECT_EQ(d.kategorieId, kOhneKategorie);
  EXPECT_EQ(d.anzeigeName, "Ohne Kategorie");
  EXPECT_TRUE(materialIconSuchen(d.icon)) << d.icon;
  EXPECT_EQ(d.badge, 3u);
  EXPECT_EQ(d.summeText, "6.00 \u20AC");
  ASSERT_EQ(d.offen.size(), 2u);
  EXPECT_EQ(d.offen[0].titel, "1 x Seife");
  EXPECT_EQ(d.offen[1].titel, "3 x Kerzen");
  ASSERT_EQ(d.erledigt.size(), 1u);
  EXPECT_TRUE(d.chips.empty());
  EXPECT_FALSE(d.kategorieAktionen);
  EXPECT_TRUE(section("Milchprodukte").kategorieAktionen);
  for (const auto& [code, titel] : {std::pair{"en", "No category"}, std::pair{"pl", "Bez kategorii"},
                                    std::pair{"nl", "Zonder categorie"}}) {
    UiUebersetzer::setCurrentLanguage(code);
    EXPECT_EQ(state->sectionDaten(ohneKategorie(), state->artikelJeKategorie()).anzeigeName, titel);
  }
  UiUebersetzer::setCurrentLanguage("de");

  struct Fall {
    KategorieFilter filter;
    std::set<std::string> ausgewaehlt;
    bool gezeigt;
  };
  const Fall faelle[] = {
      {KategorieFilter::alle, {}, true},
      {KategorieFilter::mitArtikeln, {}, true},
      {KategorieFilter::mitAusgewaehlten, {}, false},
      {KategorieFilter::mitAusgewaehlten, {"z"}, true},
      {KategorieFilter::mitNichtErledigten, {}, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(static_cast<int>(f.filter));
    state->setKategorieFilter(f.filter);
    state->_ausgewaehlteArtikel = f.ausgewaehlt;
    const auto n = namen(state->ansicht().gefilterteKategorien);
    EXPECT_EQ(!n.empty() && n.back() == kOhneKategorie, f.gezeigt);
    EXPECT_EQ(std::count(n.begin(), n.end(), kOhneKategorie), f.gezeigt ? 1 : 0);
  }
  state->_ausgewaehlteArtikel.clear();

  // Only ticked off: not shown under the open-only filter; not there at all without such
  // articles, under any filter.
  state->bestand().artikelBearbeiten()[1].istErledigt = true;
  state->bestand().artikelBearbeiten()[2].istErledigt = true;
  state->setKategorieFilter(KategorieFilter::mitNichtErledigten);
  EXPECT_EQ(namen(state->ansicht().gefilterteKategorien), std::vector<std::string>{"Milchprodukte"});
  state->bestand().artikelBearbeiten().resize(1);
  state->setKategorieFilter(KategorieFilter::alle);
  EXPECT_EQ(namen(state->ansicht().gefilterteKategorien),
            (std::vector<std::string>{"Milchprodukte", "Getraenke"}));
}

// Test dragging a row inside the section without category reorders those articles and
// stores the order, as in any section.
TEST_F(ListenAnsichtTest, OhneKategorieLaesstSichUmsortieren) {
  state->bestand().artikelBearbeiten() = {artikel("a1", "Milch", "Milchprodukte"), artikel("x", "Kerzen", "Weg"),
                     artikel("y", "Seife")};
  state->onReorder(kOhneKategorie, 1, 0);
  EXPECT_EQ(artikelIn(kOhneKategorie), (std::vector<std::string>{"y", "x"}));
  const auto gespeicherte = ausText<Supermarkt>(*gespeichert("supermaerkte"));
  EXPECT_EQ(gespeicherte[0].artikelReihenfolge, (std::vector<std::string>{"y", "x"}));
}

// Test each filter keeps the right categories.
TEST_F(ListenAnsichtTest, Filter) {
  state->bestand().kategorienBearbeiten() = {kategorie("k1", "Offen"), kategorie("k2", "Erledigt"),
                        kategorie("k3", "Leer"), kategorie("k4", "Gewaehlt")};
  state->bestand().artikelBearbeiten() = {artikel("a1", "A", "Offen"), artikel("a2", "B", "Erledigt", true),
                     artikel("a3", "C", "Gewaehlt", true)};
  state->_ausgewaehlteArtikel = {"a3"};
  struct Fall {
    KategorieFilter filter;
    std::vector<std::string> kategorien;
  };
  const Fall faelle[] = {
      {KategorieFilter::alle, {"Offen", "Erledigt", "Leer", "Gewaehlt"}},
      {KategorieFilter::mitArtikeln, {"Offen", "Erledigt", "Gewaehlt"}},
      {KategorieFilter::mitAusgewaehlten, {"Gewaehlt"}},
      {KategorieFilter::mitNichtErledigten, {"Offen"}},
  };
  for (const auto& f : faelle) {
    state->setKategorieFilter(f.filter);
    EXPECT_EQ(namen(state->ansicht().gefilterteKategorien), f.kategorien)
        << static_cast<int>(f.filter);
    const auto eintraege = state->filterEintraege();
    ASSERT_EQ(eintraege.size(), 4u);
    for (const auto& e : eintraege) EXPECT_EQ(e.aktiv, e.filter == f.filter);
  }
  EXPECT_EQ(state->filterEintraege()[0].text, "Alle Kategorien (gesamteListe)");
}

// Test the total counts every article (ticked off, uncategorised) as price times count, and
// its text in each language, with a decimal comma.
TEST_F(ListenAnsichtTest, Gesamtbetrag) {
  auto a1 = artikel("a1", "A", "Milchprodukte");
  a1.preis = 1.25;
  a1.anzahl = 2;
  auto a2 = artikel("a2", "B", "", true);
  a2.preis = 10;
  state->bestand().artikelBearbeiten() = {a1, a2, artikel("a3", "C")};
  EXPECT_DOUBLE_EQ(state->gesamtpreis(), 12.5);

  const std::pair<const char*, const char*> faelle[] = {
      {"de", "Gesamtbetrag: 12,50 \u20AC"}, {"pl", "\u0141\u0105czna kwota: 12,50 \u20AC"},
      {"en", "Total: 12,50 \u20AC"},        {"cs", "Celkem: 12,50 \u20AC"},
      {"nl", "Totaal: 12,50 \u20AC"},
  };
  for (const auto& [code, text] : faelle) {
    sprache(code);
    EXPECT_EQ(state->gesamtText(), text);
    EXPECT_EQ(state->unteresPanel(), (UnteresPanel{true, false, false, text}));
  }
}

// Test the bottom panel: hidden at total 0, the disabled move button in selection mode with
// nothing selected, enabled with a selection.
TEST_F(ListenAnsichtTest, UnteresPanel) {
  EXPECT_FALSE(state->unteresPanel().sichtbar);
  state->_toggleAuswahlModus();
  EXPECT_EQ(state->unteresPanel(), (UnteresPanel{true, true, false, "Verschieben (0)"}));
  state->_artikelAuswahlUmschalten("a1");
  EXPECT_EQ(state->unteresPanel(), (UnteresPanel{true, true, true, "Verschieben (1)"}));
}

// Test the strip and the menu entries that depend on the list: the move entry and the strip
// need two supermarkets, the select-open entry an open article.
TEST_F(ListenAnsichtTest, SichtbarkeitImMenue) {
  auto werte = [&] {
    std::vector<std::string> w;
    for (const auto& e : state->hauptMenue()) w.push_back(e.trenner ? "-" : e.wert);
    return w;
  };
  EXPECT_TRUE(state->supermarktLeisteSichtbar());
  EXPECT_EQ(werte(),
            (std::vector<std::string>{"hilfe", "supermaerkte", "kategorien", "notizbuch", "-",
                                      "alle_erledigen", "alle_loeschen", "alles_zuruecksetzen",
                                      "nicht_erledigte", "verschieben", "-", "artikel_import",
                                      "artikel_export", "-", "sprache", "einstellungen",
                                      "-", "drucken"}));
  for (const auto& e : state->hauptMenue()) {
    EXPECT_EQ(e.rot, e.wert == "alle_loeschen" || e.wert == "alles_zuruecksetzen") << e.wert;
    if (!e.trenner) {
      EXPECT_TRUE(materialIconSuchen(e.icon)) << e.wert << " " << e.icon;
    }
  }

  state->bestand().supermaerkteBearbeiten().resize(1);
  state->_alleErledigen();
  EXPECT_FALSE(state->supermarktLeisteSichtbar());
  const auto w = werte();
  EXPECT_EQ(std::count(w.begin(), w.end(), "verschieben"), 0);
  EXPECT_EQ(std::count(w.begin(), w.end(), "nicht_erledigte"), 0);
}

// Test the flag button needs both settings, shows the language's flag and own name, and falls
// back to German for an unknown code; otherwise the supermarket name shows.
TEST_F(ListenAnsichtTest, FlaggeOderSupermarktName) {
  struct Fall {
    bool mehrsprachig, toggle;
    const char* sprache;
    bool flagge;
    const char* emoji;
    const char* tooltip;
  };
  const Fall faelle[] = {
      {true, true, "de", true, "\U0001F1E9\U0001F1EA", "Deutsch"},
      {true, true, "pl", true, "\U0001F1F5\U0001F1F1", "Polski"},
      {true, true, "en", true, "\U0001F1EC\U0001F1E7", "English"},
      {true, true, "cs", true, "\U0001F1E8\U0001F1FF", "\u010Ce\u0161tina"},
      {true, true, "nl", true, "\U0001F1F3\U0001F1F1", "Nederlands"},
      {true, true, "fr", true, "\U0001F1E9\U0001F1EA", "Deutsch"},
      {false, true, "de", false, "\U0001F1E9\U0001F1EA", "Deutsch"},
      {true, false, "en", false, "\U0001F1EC\U0001F1E7", "English"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.sprache);
    einstellungen.setMehrsprachig(f.mehrsprachig);
    einstellungen.setSpracheToggleSichtbar(f.toggle);
    sprache(f.sprache);
    const AppBarDaten a = state->appBar();
    EXPECT_EQ(a.flaggenKnopf, f.flagge);
    EXPECT_EQ(a.flagge, f.emoji);
    EXPECT_EQ(a.flaggenTooltip, f.tooltip);
    EXPECT_EQ(a.supermarktName, "Aldi");
  }
}

// Test the app bar's fixed tooltips follow the wake lock and selection mode.
TEST_F(ListenAnsichtTest, AppBarKnoepfe) {
  AppBarDaten a = state->appBar();
  EXPECT_EQ(a.wachTooltip, "Bildschirm aus");
  EXPECT_EQ(a.auswahlTooltip, "Artikel ausw\u00E4hlen");
  state->_toggleWakelock();
  state->_toggleAuswahlModus();
  a = state->appBar();
  EXPECT_EQ(a.wachTooltip, "Bildschirm an");
  EXPECT_EQ(a.wachIcon, "lightbulb");
  EXPECT_EQ(a.auswahlTooltip, "Auswahl beenden");
  EXPECT_EQ(a.auswahlIcon, "close");
  for (const auto& icon : {a.wachIcon, a.auswahlIcon, state->appBar().wachIcon})
    EXPECT_TRUE(materialIconSuchen(icon)) << icon;
}

// Test the strip's chips: a stale selection selects none.
TEST_F(ListenAnsichtTest, SupermarktChips) {
  auto chips = state->supermarktChips();
  ASSERT_EQ(chips.size(), 3u);
  EXPECT_TRUE(chips[0].ausgewaehlt);
  EXPECT_EQ(chips[0].farbe.argb, 0xFFE31837);
  state->bestand().ausgewaehlterSupermarktIdBearbeiten() = "geloescht";
  for (const auto& c : state->supermarktChips()) EXPECT_FALSE(c.ausgewaehlt) << c.name;
}

// Test the translation banner's fixed text per language, only while notes are translated.
TEST_F(ListenAnsichtTest, UebersetzungsBanner) {
  EXPECT_FALSE(state->uebersetzungsBanner());
  state->_uebersetzungLaeuft = true;
  const std::pair<const char*, const char*> faelle[] = {
      {"de", "\u00DCbersetze Artikel..."}, {"pl", "T\u0142umaczenie artyku\u0142\u00F3w..."},
      {"en", "Translating articles..."},   {"cs", "P\u0159ekl\u00E1d\u00E1m produkty..."},
      {"nl", "Artikelen vertalen..."},     {"fr", "Artikelen vertalen..."},
  };
  for (const auto& [code, text] : faelle) {
    sprache(code);
    EXPECT_EQ(state->uebersetzungsBanner(), text);
  }
}

// Test a section's counts, rows and group: only open articles count under the open-only
// filter; a category with only ticked-off articles has no open rows and no divider.
TEST_F(ListenAnsichtTest, SectionZaehltUndTeilt) {
  auto a1 = artikel("a1", "Milch", "Milchprodukte");
  a1.preis = 1.5;
  a1.anzahl = 2;
  auto a2 = artikel("a2", "Quark", "Milchprodukte", true);
  a2.preis = 2;
  auto a3 = artikel("a3", "Wasser", "Getraenke", true);
  state->bestand().artikelBearbeiten() = {a1, a2, a3};

  KategorieSectionDaten d = section("Milchprodukte");
  EXPECT_EQ(d.badge, 2u);
  EXPECT_EQ(d.summeText, "5.00 \u20AC");
  ASSERT_EQ(d.offen.size(), 1u);
  EXPECT_EQ(d.offen[0].titel, "2 x Milch");
  ASSERT_EQ(d.erledigt.size(), 1u);
  EXPECT_EQ(d.erledigt[0].titel, "Quark");
  EXPECT_EQ(d.erledigt[0].anzahlText, "1x");
  EXPECT_TRUE(d.trennlinie);
  EXPECT_EQ(d.erledigtTitel, "Erledigt (1)");
  EXPECT_EQ(d.kopfHintergrund.argb, (25u << 24) | 0xE31837u);

  d = section("Getraenke");
  EXPECT_TRUE(d.offen.empty());
  EXPECT_FALSE(d.trennlinie);
  EXPECT_EQ(d.erledigtTitel, "Erledigt (1)");
  EXPECT_FALSE(d.summeText);
  // The heading follows the interface language.
  for (const auto& [sprache, titel] : {std::pair{"en", "Done (1)"}, std::pair{"pl", "Odhaczone (1)"}}) {
    UiUebersetzer::setCurrentLanguage(sprache);
    EXPECT_EQ(section("Getraenke").erledigtTitel, titel) << sprache;
  }
  UiUebersetzer::setCurrentLanguage("de");

  state->setKategorieFilter(KategorieFilter::mitNichtErledigten);
  d = section("Milchprodukte");
  EXPECT_EQ(d.badge, 1u);
  EXPECT_EQ(d.summeText, "3.00 \u20AC");
  EXPECT_TRUE(d.erledigt.empty());
  EXPECT_TRUE(d.chips.empty());
  EXPECT_EQ(namen(state->ansicht().gefilterteKategorien),
            std::vector<std::string>{"Milchprodukte"});
}

// Test the chips: the ordering setting on the names as shown, and the on-the-list mark for an
// open article of that name in any letter case (a ticked-off one does not count).
TEST_F(ListenAnsichtTest, ProduktChips) {
  state->bestand().kategorienBearbeiten()[1].produkte = {"Milch", "Quark", "Aepfel", "Zwiebeln"};
  state->bestand().artikelBearbeiten() = {artikel("a1", "milch", "Milchprodukte"),
                     artikel("a2", "QUARK", "Milchprodukte", true)};
  auto chips = [&] {
    std::vector<std::string> c;
    for (const auto& chip : section("Milchprodukte").chips)
      c.push_back(chip.anzeige + (chip.aufListe ? "+" : ""));
    return c;
  };
  EXPECT_EQ(chips(), (std::vector<std::string>{"Milch+", "Quark", "\u00C4pfel", "Zwiebeln"}));
  einstellungen.setChipsSortierung("aufsteigend");
  EXPECT_EQ(chips(), (std::vector<std::string>{"Milch+", "Quark", "Zwiebeln", "\u00C4pfel"}));
  einstellungen.setChipsSortierung("absteigend");
  EXPECT_EQ(chips(), (std::vector<std::string>{"\u00C4pfel", "Zwiebeln", "Quark", "Milch+"}));
  sprache("en");
  EXPECT_EQ(chips(), (std::vector<std::string>{"Quark", "Onions", "Milk+", "Apples"}));
  EXPECT_EQ(section("Milchprodukte").chips.back().name, "Aepfel");

  einstellungen.setProduktChipsAnzeigen(false);
  EXPECT_TRUE(section("Milchprodukte").chips.empty());
}

// Test the grey lines under a row's title, open and ticked off.
TEST(KategorieSection, ZeilenUnterDemTitel) {
  struct Fall {
    std::optional<double> menge;
    std::optional<Mengeneinheit> einheit;
    std::optional<double> preis;
    std::optional<std::string> bemerkung;
    std::vector<std::string> offen, erledigt;
  };
  const Fall faelle[] = {
      {500, Mengeneinheit::gramm, 1.2, {}, {"500 g", "1.20 \u20AC"}, {"500 g | 1.20 \u20AC", "g"}},
      {{}, {}, 0.0, {}, {}, {"0.00 \u20AC"}},
      {{}, Mengeneinheit::kilogramm, {}, "bio", {"kg", "bio"}, {"kg", "bio"}},
      {2, {}, {}, "", {"2.0"}, {"2.0"}},
      {{}, {}, {}, {}, {}, {}},
  };
  for (const auto& f : faelle) {
    KorvellanItem a;
    a.menge = f.menge;
    a.einheit = f.einheit;
    a.preis = f.preis;
    a.bemerkung = f.bemerkung;
    EXPECT_EQ(offeneZeilen(a), f.offen);
    EXPECT_EQ(erledigteZeilen(a), f.erledigt);
  }
}

// Test the header icon: by the shown name, German and Polish only; a category with a code
// point gets the one fixed icon.
TEST_F(ListenAnsichtTest, KategorieIcon) {
  struct Fall {
    const char* sprache;
    const char* name;
    const char* icon;
  };
  const Fall faelle[] = {
      {"de", "Obst & Gemuese", "apple"},        {"pl", "Obst & Gemuese", "apple"},
      {"en", "Obst & Gemuese", "shopping_bag"}, {"de", "Tiefkuehl", "ac_unit"},
      {"pl", "Suessigkeiten", "cake"},          {"de", "Metzgerei", "shopping_bag"},
      {"de", "Meine Sachen", "shopping_bag"},
  };
  for (const auto& f : faelle) {
    sprache(f.sprache);
    EXPECT_EQ(_getKategorieIcon(kategorie("k", f.name)), f.icon) << f.sprache << " " << f.name;
  }
  // A chosen icon is shown as chosen; a number that is no icon gets the fixed one.
  Kategorie mitIcon = kategorie("k", "Obst & Gemuese");
  for (const char* name : {"home", "shower", "pets"}) {
    mitIcon.iconCodePoint = static_cast<long long>(*materialIconSuchen(name));
    EXPECT_EQ(materialIconSuchen(_getKategorieIcon(mitIcon)), materialIconSuchen(name)) << name;
  }
  mitIcon.iconCodePoint = 0x1;
  EXPECT_EQ(_getKategorieIcon(mitIcon), "category");
}

// Test where a thumbnail comes from: picture data only above 100 characters of base64, else
// a file that exists.
TEST_F(ListenAnsichtTest, FotoQuelle) {
  const fs::path bild = dir.pfad() / "foto.jpg";
  dateiSchreiben(bild, "jpeg");
  const std::string hundert(100, 'A');
  struct Fall {
    std::optional<std::string> foto;
    FotoQuelle::Art art;
  };
  const Fall faelle[] = {
      {std::nullopt, FotoQuelle::Art::keins},  {"", FotoQuelle::Art::keins},
      {hundert, FotoQuelle::Art::keins},       {hundert + "AAAA", FotoQuelle::Art::daten},
      {bild.string(), FotoQuelle::Art::datei}, {"/gibt/es/nicht.jpg", FotoQuelle::Art::keins},
  };
  for (const auto& f : faelle) {
    KorvellanItem a;
    a.fotoPath = f.foto;
    EXPECT_EQ(fotoQuelle(a).art, f.art) << f.foto.value_or("none");
  }
}

// Test the quantity sheet marks the current count only when it is 1 to 20.
TEST(KategorieSection, AnzahlAuswahl) {
  auto markiert = [](long long anzahl) {
    std::vector<long long> m;
    for (const auto& w : anzahlAuswahl(anzahl))
      if (w.aktuell) m.push_back(w.anzahl);
    return m;
  };
  EXPECT_EQ(anzahlAuswahl(1).size(), 20u);
  EXPECT_EQ(markiert(3), std::vector<long long>{3});
  EXPECT_EQ(markiert(20), std::vector<long long>{20});
  EXPECT_TRUE(markiert(25).empty());
}

// Test the language dialog: every option names its language in that language, the texts
// follow the choice at once, and multilingual off leaves one fixed German row.
TEST(SprachDialog, OptionenUndTexte) {
  SprachDialogZustand z("de", true, true);
  std::vector<std::string> texte;
  for (const auto& o : z.optionen()) texte.push_back(o.text);
  EXPECT_EQ(texte, (std::vector<std::string>{"Deutsch", "Polski", "English", "\u010Ce\u0161tina",
                                             "Nederlands"}));
  EXPECT_EQ(z.titel(), "Sprache w\u00E4hlen");
  z.waehle("en");
  EXPECT_EQ(z.titel(), "Choose language");
  EXPECT_TRUE(z.optionen()[2].ausgewaehlt);
  EXPECT_EQ(z.optionen()[0].text, "Deutsch");
  z.waehle("xx");
  EXPECT_EQ(z.sprache(), "en");

  z.setMehrsprachig(false);
  EXPECT_EQ(z.sprache(), "de");
  ASSERT_EQ(z.optionen().size(), 1u);
  EXPECT_EQ(z.optionen()[0].text, "Deutsch (nur einsprachig)");
  EXPECT_FALSE(z.optionen()[0].antippbar);
  EXPECT_EQ(z.mehrsprachigTitel(), "Nur Deutsch");
  EXPECT_FALSE(z.toggleSchalterSichtbar());
  z.waehle("pl");
  EXPECT_EQ(z.sprache(), "de");
}

// Test the chip order compares names in lower case (upper case would otherwise sort before
// every lower-case letter), keeps names equal but for case in their stored order, and leaves
// the stored order for any other setting.
TEST(KategorieSection, ChipReihenfolge) {
  const std::vector<std::string> gespeichert{"xapfel", "Zzitrone", "Ybirne", "qb", "QB"};
  struct Fall {
    const char* sortierung;
    std::vector<std::string> erwartet;
  };
  const Fall faelle[] = {
      {"aufsteigend", {"qb", "QB", "xapfel", "Ybirne", "Zzitrone"}},
      {"absteigend", {"Zzitrone", "Ybirne", "xapfel", "qb", "QB"}},
      {"manuell", gespeichert},
      {"", gespeichert},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(_sortiereProdukte(gespeichert, f.sortierung), f.erwartet) << f.sortierung;
}

}  // namespace
}  // namespace korvella
