// The article search page's state: which results a query gives, their order and on-the-list
// marks, and what tapping, removing and recolouring do to the list.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "logik/artikel_eingabe.hpp"
#include "logik/artikelsuche_state.hpp"
#include "models/kategorie.hpp"
#include "utils/ui_texte.hpp"
#include "logik/ui_uebersetzer.hpp"

namespace korvella {
namespace {

using namespace std::chrono_literals;

// Drives the article search state without a real screen: this fake surface records messages,
// redraws and closings and answers both dialogs from preset fields with tasks that are already
// finished. The fixture below plays the surrounding screen; its callbacks read and change `liste`,
// while the state turns categories and list into result rows. Tests set the language, list and
// dialog answers first, open the state, act on a row fetched by name and category, and then check
// list, rows and messages together.
class FakeUi : public ArtikelSucheOberflaeche {
 public:
  void zeigeNachricht(const std::string& t, std::chrono::milliseconds d) override {
    nachrichten.push_back(t);
    dauern.push_back(d);
  }
  void neuZeichnen() override { ++zeichnungen; }
  bool istAngezeigt() const override { return angezeigt; }
  void schliessen() override {
    ++geschlossen;
    angezeigt = false;
  }
  // An empty `anzahl` plays the cancelled dialog, so a test must set a number before a tap that is
  // meant to add something.
  Aufgabe<std::optional<long long>> zeigeAnzahlDialog() override {
    return Aufgabe<std::optional<long long>>::fertigMit(anzahl);
  }
  Aufgabe<FarbWahl> zeigeFarbDialog(const KorvellanItem& a) override {
    farbDialogFuer = a.id;
    return Aufgabe<FarbWahl>::fertigMit(farbe);
  }

  std::vector<std::string> nachrichten;
  std::vector<std::chrono::milliseconds> dauern;
  std::optional<long long> anzahl;
  FarbWahl farbe;
  std::string farbDialogFuer;
  bool angezeigt = true;
  int zeichnungen = 0, geschlossen = 0;
};

// Has no wait inside, so it gives the edit callback a task that has already ended and a blocking
// wait on it needs no timer.
Aufgabe<void> fertig() { co_return; }

Kategorie kategorie(std::string name, std::vector<std::string> produkte) {
  Kategorie k;
  // Copies the name into the id before the next line moves it away; swapped, the id would be taken
  // from a moved-from string.
  k.id = name;
  k.name = std::move(name);
  k.produkte = std::move(produkte);
  return k;
}

KorvellanItem artikel(std::string id, std::string name, std::optional<std::string> kat) {
  KorvellanItem a;
  a.id = std::move(id);
  a.name = std::move(name);
  a.kategorie = std::move(kat);
  return a;
}

class ArtikelSuche : public ::testing::Test {
 protected:
  void SetUp() override {
    // The translator's language and lookup function are static and outlive a single test, so they
    // are cleared here before German is set and again in TearDown.
    UiUebersetzer::zuruecksetzen();
    sprache("de");
    liste = {artikel("m", "Milch", "Milchprodukte"), artikel("k", "Kaffee", "Getraenke"),
             artikel("z", "Zwiebelbrot", std::nullopt)};
    liste[0].farbe = "#FFD700";
    // Gives this article an English name while Kaffee gets none, so the English test covers both a
    // translated article and one that keeps its stored name.
    liste[2].nameTranslations = TextMap{{"en", "Onion bread"}};
  }
  void TearDown() override { UiUebersetzer::zuruecksetzen(); }

  static void sprache(const std::string& code) {
    UiUebersetzer::_currentLanguage = code;
    // Captures the code by value because the stored function is called long after this method's
    // parameter is gone.
    UiUebersetzer::_uiTranslate = [code](const std::string& k) {
      return UiTexte::translate(k, code);
    };
  }

  // Builds a fresh state over the current fixture data. A second call destroys the previous state,
  // so references returned earlier must not be used after it.
  ArtikelSucheState& oeffnen() {
    state = std::make_unique<ArtikelSucheState>(
        ArtikelSucheEingaben{
            .kategorien = kategorien,
            .artikelGeaendert = [this](const KorvellanItem& a) { geaendert.push_back(a); },
            .artikelHinzufuegen =
                [this](const std::string& name, const std::string& kat, long long n) {
                  // as the screen does: an open article of that name, any case, is not added
                  for (const auto& a : liste) {
                    // Finished articles don't block a new one of the same name. For an open match
                    // the false result leaves the list untouched and tells the state that nothing
                    // was added.
                    if (!a.istErledigt &&
                        eingabe::kleingeschrieben(a.name) == eingabe::kleingeschrieben(name)) {
                      return false;
                    }
                  }
                  KorvellanItem a = artikel("neu" + name, name, kat);
                  a.anzahl = n;
                  // Growing the vector may move its records, which would leave a pointer such as
                  // `bearbeitet` dangling.
                  liste.push_back(a);
                  return true;
                },
            .neuZeichnen = [this] { ++bildschirmNeu; },
            .artikel = [this]() -> std::vector<KorvellanItem>& { return liste; },
            .artikelEntfernen =
                [this](const std::string& id) {
                  std::erase_if(liste, [&](const KorvellanItem& a) { return a.id == id; });
                },
            .artikelBearbeiten =
                [this](KorvellanItem& a) {
                  // Keeps the address rather than a copy, so a test can prove that the list's own
                  // record was passed. It stays valid while `liste` is not resized.
                  bearbeitet = &a;
                  return fertig();
                }},
        ui);
    return *state;
  }

  std::vector<std::string> anzeige() const {
    std::vector<std::string> v;
    for (const auto& e : state->ergebnisse()) v.push_back(e.anzeigeName);
    return v;
  }
  // Matches the stored name and category, not the displayed ones, so lookups work in either
  // language. The reference points into the state's results; fetch the row again after anything
  // that changes them.
  const SucheItem& zeile(const std::string& name, const std::string& kat) const {
    for (const auto& e : state->ergebnisse()) {
      if (e.name == name && e.kategorie == kat) return e;
    }
    // A missing row ends the test with its name in the message; use `hatZeile` where absence is
    // the expected result.
    throw std::runtime_error("no row " + name);
  }
  bool hatZeile(const std::string& name) const {
    for (const auto& e : state->ergebnisse()) {
      if (e.name == name) return true;
    }
    return false;
  }

  // Milch sits in two categories on purpose, to show that one article marks several rows. Kaffee
  // and Zwiebelbrot from the list are in no product list and so need rows of their own.
  std::vector<Kategorie> kategorien = {kategorie("Obst & Gemuese", {"Aepfel", "Bananen"}),
                                       kategorie("Milchprodukte", {"Milch", "Butter"}),
                                       kategorie("Getraenke", {"Wasser", "Milch"})};
  std::vector<KorvellanItem> liste;
  std::vector<KorvellanItem> geaendert;
  KorvellanItem* bearbeitet = nullptr;
  // Counts redraws asked of the surrounding screen, separate from `ui.zeichnungen`, which counts
  // those of the search page.
  int bildschirmNeu = 0;
  FakeUi ui;
  // Declared last so that it is destroyed first, while the list and the fake surface it works with
  // still exist.
  std::unique_ptr<ArtikelSucheState> state;
};

TEST_F(ArtikelSuche, LeereSucheListetProdukteUndEigeneArtikelNachAnzeigename) {
  auto& st = oeffnen();
  // By character code of the lower-case display name: "ä" comes after every ASCII letter.
  EXPECT_EQ(anzeige(), (std::vector<std::string>{"Bananen", "Butter", "Kaffee", "Milch", "Milch",
                                                 "Wasser", "Zwiebelbrot", "\u00C4pfel"}));
  // Six product entries, with Milch counted twice, plus Kaffee and Zwiebelbrot make eight.
  EXPECT_EQ(st.anzahlText(), "8 Artikel");

  // A product on the list shows once per category holding it, each with the same article.
  const SucheItem& inMilchprodukte = zeile("Milch", "Milchprodukte");
  const SucheItem& inGetraenken = zeile("Milch", "Getraenke");
  EXPECT_TRUE(inMilchprodukte.aufListe && inGetraenken.aufListe);
  EXPECT_EQ(inMilchprodukte.artikel, liste[0]);
  EXPECT_EQ(inGetraenken.artikel, liste[0]);
  EXPECT_EQ(inGetraenken.kategorieAnzeige, "Getr\u00E4nke");
  // Milchprodukte comes before Getraenke in `kategorien`, so the tie follows that order and not
  // the alphabet.
  EXPECT_EQ(st.ergebnisse()[3].kategorie, "Milchprodukte");  // category order for equal names

  EXPECT_FALSE(zeile("Wasser", "Getraenke").aufListe);
  EXPECT_EQ(zeile("Wasser", "Getraenke").artikel, std::nullopt);
  EXPECT_TRUE(zeile("Kaffee", "Getraenke").aufListe);
  // An article without a category is filed under "Sonstiges", so its row must be looked up by that
  // name.
  const SucheItem& ohneKategorie = zeile("Zwiebelbrot", "Sonstiges");
  EXPECT_TRUE(ohneKategorie.aufListe);
  EXPECT_EQ(ohneKategorie.artikel->id, "z");

  // The row background is the article's #FFD700 with 80 in front as alpha, about half opaque; an
  // article without a colour gives no background.
  EXPECT_EQ(ArtikelSucheState::zeilenHintergrund(inMilchprodukte), Farbe{0x80FFD700});
  EXPECT_EQ(ArtikelSucheState::zeilenHintergrund(zeile("Kaffee", "Getraenke")), std::nullopt);
}

// Sorting uses the translated name: Zwiebelbrot, seventh in German, becomes "Onion bread" and
// lands before "Water", while Aepfel moves from last to first as "Apples".
TEST_F(ArtikelSuche, AnzeigenamenInDerSpracheBestimmenDieReihenfolge) {
  sprache("en");
  oeffnen();
  EXPECT_EQ(anzeige(), (std::vector<std::string>{"Apples", "Bananas", "Butter", "Kaffee", "Milk",
                                                 "Milk", "Onion bread", "Water"}));
}

TEST_F(ArtikelSuche, SucheVergleichtGespeicherteNamenOhneGrossKlein) {
  sprache("en");
  auto& st = oeffnen();
  EXPECT_FALSE(st.leerenSichtbar());
  st.setQuery("MILCH");
  EXPECT_EQ(anzeige(), (std::vector<std::string>{"Milk", "Milk"}));
  EXPECT_TRUE(st.leerenSichtbar());
  st.setQuery("water");  // the display name does not count
  EXPECT_TRUE(st.ergebnisse().empty());
  EXPECT_EQ(st.leerText(), "Keine Artikel gefunden");
  // Matches inside the stored name Zwiebelbrot, so a query need not start the name.
  st.setQuery("brot");
  EXPECT_EQ(anzeige(), std::vector<std::string>{"Onion bread"});
  EXPECT_EQ(st.anzahlText(), "1 Artikel");
  // Three queries have been set so far; the lower bound allows additional redraws.
  EXPECT_GE(ui.zeichnungen, 3);
  st.setQuery("");
  EXPECT_EQ(st.ergebnisse().size(), 8u);

  kategorien.clear();
  liste.clear();
  // Replaces the state, so `st` is dead from here on. With no query set, the empty result gets the
  // other text, for having no articles at all.
  auto& leer = oeffnen();
  EXPECT_TRUE(leer.ergebnisse().empty());
  EXPECT_EQ(leer.leerText(), "Keine Artikel vorhanden");
}

TEST_F(ArtikelSuche, ProduktMitAnzahlHinzufuegen) {
  auto& st = oeffnen();
  ui.anzahl = std::nullopt;  // count dialog cancelled
  warteBlockierend(st.zeileAntippen(zeile("Bananen", "Obst & Gemuese")));
  EXPECT_EQ(liste.size(), 3u);
  EXPECT_TRUE(ui.nachrichten.empty());

  ui.anzahl = 3;
  warteBlockierend(st.zeileAntippen(zeile("Bananen", "Obst & Gemuese")));
  ASSERT_EQ(liste.size(), 4u);
  EXPECT_EQ(liste[3].name, "Bananen");
  EXPECT_EQ(liste[3].kategorie, "Obst & Gemuese");
  EXPECT_EQ(liste[3].anzahl, 3);
  EXPECT_EQ(ui.nachrichten,
            std::vector<std::string>{"3 x Bananen zur Einkaufsliste hinzugef\u00FCgt"});
  EXPECT_EQ(ui.dauern, std::vector<std::chrono::milliseconds>{2000ms});
  // The cancelled attempt above must not have redrawn the screen either, hence one and not two.
  EXPECT_EQ(bildschirmNeu, 1);
  EXPECT_TRUE(zeile("Bananen", "Obst & Gemuese").aufListe);  // now with the check circle
}

// The list holds "bananen", so the exact comparison leaves the product row unmarked and a tap
// offers to add it. The screen callback ignores case and refuses, and the state must then stay
// silent.
TEST_F(ArtikelSuche, VomBildschirmAbgelehntesHinzufuegenMeldetKeinenErfolg) {
  liste.push_back(artikel("b", "bananen", "Obst & Gemuese"));
  auto& st = oeffnen();
  EXPECT_FALSE(zeile("Bananen", "Obst & Gemuese").aufListe);  // exact comparison here
  ui.anzahl = 2;
  warteBlockierend(st.zeileAntippen(zeile("Bananen", "Obst & Gemuese")));
  EXPECT_EQ(liste.size(), 4u);
  EXPECT_TRUE(ui.nachrichten.empty());
}

TEST_F(ArtikelSuche, ArtikelAufDerListeWirdBearbeitet) {
  auto& st = oeffnen();
  warteBlockierend(st.zeileAntippen(zeile("Milch", "Getraenke")));
  EXPECT_EQ(ui.geschlossen, 1);
  // Comparing addresses shows that editing reaches the list entry itself and not the copy carried
  // by the row.
  EXPECT_EQ(bearbeitet, &liste[0]);  // the very record of the list
}

// Removing Milch clears the mark on both of its rows, as they share one article, but the rows stay
// because the categories still list the product. Kaffee exists only through the list, so its row
// disappears.
TEST_F(ArtikelSuche, EntfernenWirktSofort) {
  auto& st = oeffnen();
  st.entfernen(zeile("Milch", "Milchprodukte"));
  EXPECT_EQ(liste.size(), 2u);
  EXPECT_FALSE(zeile("Milch", "Milchprodukte").aufListe);  // back to a product row
  EXPECT_FALSE(zeile("Milch", "Getraenke").aufListe);
  st.entfernen(zeile("Kaffee", "Getraenke"));
  EXPECT_FALSE(hatZeile("Kaffee"));
  EXPECT_EQ(ui.nachrichten, (std::vector<std::string>{"Milch aus Einkaufsliste entfernt",
                                                      "Kaffee aus Einkaufsliste entfernt"}));
  EXPECT_EQ(bildschirmNeu, 2);
}

TEST_F(ArtikelSuche, FarbeAendern) {
  auto& st = oeffnen();
  // Cancelling differs from choosing no colour: it changes nothing and reports nothing, whereas
  // `keine` further down clears the colour and reports the change.
  ui.farbe = {FarbWahl::Art::abbrechen, ""};
  warteBlockierend(st._farbeAendern(zeile("Kaffee", "Getraenke")));
  EXPECT_TRUE(geaendert.empty());

  ui.farbe = {FarbWahl::Art::farbe, "#4169E1"};
  warteBlockierend(st._farbeAendern(zeile("Kaffee", "Getraenke")));
  EXPECT_EQ(ui.farbDialogFuer, "k");
  EXPECT_EQ(liste[1].farbe, "#4169E1");
  // Must be an ASSERT, since the next line reads element 0.
  ASSERT_EQ(geaendert.size(), 1u);
  EXPECT_EQ(geaendert[0].farbe, "#4169E1");
  EXPECT_EQ(zeile("Kaffee", "Getraenke").artikel->farbe, "#4169E1");

  ui.farbe = {FarbWahl::Art::keine, ""};
  warteBlockierend(st._farbeAendern(zeile("Milch", "Milchprodukte")));
  EXPECT_EQ(liste[0].farbe, std::nullopt);
  EXPECT_EQ(geaendert.size(), 2u);
  // The rows show the change at once, also after clearing.
  EXPECT_EQ(ArtikelSucheState::zeilenHintergrund(zeile("Milch", "Getraenke")), std::nullopt);
  // Two of the three dialogs ended in a change; the cancelled one asks for no redraw.
  EXPECT_EQ(bildschirmNeu, 2);
}

TEST(ArtikelSucheDialoge, FarbFelderUndAnzahlGrenzen) {
  const auto ohne = farbDialogFelder(std::nullopt);
  ASSERT_EQ(ohne.size(), 11u);
  EXPECT_EQ(ohne[0], (FarbFeld{"#FFFFFF", false, true}));
  EXPECT_EQ(ohne[10].farbe, "#808080");
  for (const auto& f : ohne) EXPECT_FALSE(f.ausgewaehlt);

  const auto mit = farbDialogFelder("#FFD700");
  // An article that has a colour gets a twelfth field at the end, without a colour value, beside
  // the same field for #FFD700 being marked as selected.
  ASSERT_EQ(mit.size(), 12u);
  EXPECT_TRUE(mit[1].ausgewaehlt);
  EXPECT_EQ(mit[11], (FarbFeld{std::nullopt, false, false}));

  AnzahlDialogZustand anzahl;
  EXPECT_EQ(anzahl.wert(), 1);
  EXPECT_FALSE(anzahl.minusAktiv());
  anzahl.minus();
  EXPECT_EQ(anzahl.wert(), 1);
  // From 1, the first 998 steps reach 999 and the remaining 202 have no effect, so the count stops
  // at the limit and does not wrap.
  for (int i = 0; i < 1200; ++i) anzahl.plus();
  EXPECT_EQ(anzahl.wert(), 999);
  EXPECT_FALSE(anzahl.plusAktiv());
  anzahl.minus();
  EXPECT_EQ(anzahl.wert(), 998);
  EXPECT_TRUE(anzahl.plusAktiv() && anzahl.minusAktiv());
}

}  // namespace
}  // namespace korvella
