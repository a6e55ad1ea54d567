// Category management: reordering, creating and editing through the category page, deleting,
// and merging with its two dialogs, on copies that are handed back whole.
#include <gtest/gtest.h>

#include "logik/fakes/fake_verwaltung.hpp"
#include "logik/fakes/listen_daten.hpp"
#include "logik/ui_uebersetzer.hpp"

namespace korvella {
namespace {

using namespace std::chrono_literals;
using namespace test;

std::vector<std::string> namen(const std::vector<Kategorie>& liste) {
  std::vector<std::string> n;
  for (const auto& k : liste) n.push_back(k.name);
  return n;
}

class KategorienVerwaltungTest : public ::testing::Test {
 protected:
  void SetUp() override { UiUebersetzer::zuruecksetzen(); }
  void TearDown() override {
    state.reset();
    UiUebersetzer::zuruecksetzen();
  }

  void oeffnen(std::string sprache = "de") {
    state.emplace(
        KategorienVerwaltungState::Eingaben{
            kategorien, [this](std::vector<Kategorie> k) { gemeldet.push_back(std::move(k)); },
            artikelListe, [this](std::vector<KorvellanItem> a) { artikelGemeldet.push_back(std::move(a)); },
            std::move(sprache), true},
        ui);
  }

  std::vector<Kategorie> kategorien{kategorie("k1", "Obst", {"Äpfel", "Birnen"}),
                                    kategorie("k2", "Gemüse", {"Birnen", "Karotten", "äpfel"}),
                                    kategorie("k3", "Getränke", {"Wasser"})};
  std::vector<KorvellanItem> artikelListe{test::artikel("a1", "Apfel", "Obst"),
                                          test::artikel("a2", "Karotte", "Gemüse"),
                                          test::artikel("a3", "Cola", "Getränke"),
                                          test::artikel("a4", "Ohne")};
  FakeKategorienVerwaltung ui;
  std::optional<KategorienVerwaltungState> state;
  std::vector<std::vector<Kategorie>> gemeldet;
  std::vector<std::vector<KorvellanItem>> artikelGemeldet;
};

// Test a drop moves the card by the list's rule and hands the whole list back each time; the
// screen's own list is not touched by the page.
TEST_F(KategorienVerwaltungTest, Verschieben) {
  oeffnen();
  state->verschieben(0, 3);
  EXPECT_EQ(namen(state->kategorien()), (std::vector<std::string>{"Gemüse", "Getränke", "Obst"}));
  state->verschieben(2, 0);
  EXPECT_EQ(namen(state->kategorien()), (std::vector<std::string>{"Obst", "Gemüse", "Getränke"}));
  state->verschieben(7, 0);
  ASSERT_EQ(gemeldet.size(), 2u);
  EXPECT_EQ(namen(gemeldet[0]), (std::vector<std::string>{"Gemüse", "Getränke", "Obst"}));
  EXPECT_EQ(kategorien[0].name, "Obst");
  EXPECT_EQ(state->produktZeile(state->kategorien()[0]), "2 Produkte");
}

// Test the page's own texts follow the interface language: the product count, the merge
// button's tooltip, the merge dialogs and their message (German as it always was).
TEST_F(KategorienVerwaltungTest, TexteInDerOberflaechensprache) {
  struct Fall {
    const char* sprache;
    const char* produkte;
    const char* tooltip;
    const char* auswahlText;
    const char* ziel;
    const char* weiter;
    const char* hinweis;
    const char* meldung;
  };
  const Fall faelle[] = {
      {"de", "2 Produkte", "Kategorien zusammenführen",
       "Wählen Sie die Kategorien, die zusammengeführt werden sollen:", "Zielkategorie:", "Weiter",
       "Produkte werden zusammengeführt und duplikate entfernt.",
       "Kategorien zusammengeführt zu \"Frisch\" mit 4 Produkten und 2 aktualisierten Artikeln"},
      {"en", "2 products", "Merge categories", "Choose the categories to merge:", "Target category:", "Next",
       "Products are merged and duplicates removed.",
       "Categories merged into \"Frisch\" with 4 products and 2 updated items"},
      {"pl", "Produkty: 2", "Scal kategorie", "Wybierz kategorie, które mają zostać scalone:", "Kategoria docelowa:",
       "Dalej", "Produkty zostaną scalone, a duplikaty usunięte.",
       "Kategorie scalono w \"Frisch\": 4 produktów, 2 zaktualizowanych artykułów"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.sprache);
    ui.nachrichten.clear();
    ui.nameDialoge.clear();
    oeffnen(f.sprache);
    EXPECT_EQ(state->produktZeile(state->kategorien()[0]), f.produkte);
    EXPECT_EQ(state->zusammenfuehrenTooltip(), f.tooltip);
    ui.auswahlSpielen = [](ZusammenfuehrenAuswahl& a) {
      a.tippen(0);
      a.tippen(1);
      return true;
    };
    ui.name.antworten = {ZusammenfuehrenEingabe{"Frisch", true}};
    warteBlockierend(state->_kategorienZusammenfuehren());
    ASSERT_TRUE(ui.letzteAuswahl);
    EXPECT_EQ(ui.letzteAuswahl->text, f.auswahlText);
    EXPECT_EQ(ui.letzteAuswahl->zielLabel, f.ziel);
    EXPECT_EQ(ui.letzteAuswahl->weiter, f.weiter);
    ASSERT_EQ(ui.nameDialoge.size(), 1u);
    EXPECT_EQ(ui.nameDialoge[0].hinweis, f.hinweis);
    ASSERT_EQ(ui.nachrichten.size(), 1u);
    EXPECT_EQ(ui.nachrichten[0].text, f.meldung);
  }
}

// Test creating appends the category page's record, editing replaces the record at its place,
// and the page is opened with the page's language and switch.
TEST_F(KategorienVerwaltungTest, AnlegenUndBearbeiten) {
  oeffnen("pl");
  ui.kategorieSeite.beimOeffnen = [](KategorieSeiteAufruf& a) {
    EXPECT_FALSE(a.kategorie);
    EXPECT_EQ(a.sprache, "pl");
    EXPECT_TRUE(a.mehrsprachig);
    a.speichern(kategorie("neu", "Drogerie", {"Seife"}));
  };
  warteBlockierend(state->_kategorieHinzufuegen());
  EXPECT_EQ(namen(state->kategorien()).back(), "Drogerie");
  ASSERT_EQ(ui.kategorieSeite.aufrufe.size(), 1u);
  EXPECT_EQ(ui.kategorieSeite.aufrufe[0].vergebeneNamen,
            (std::vector<std::string>{"Obst", "Gemüse", "Getränke"}));

  ui.kategorieSeite.beimOeffnen = [](KategorieSeiteAufruf& a) {
    ASSERT_TRUE(a.kategorie);
    EXPECT_EQ(a.kategorie->id, "k2");
    Kategorie k = *a.kategorie;
    k.name = "Gemüse frisch";
    a.speichern(k);
  };
  warteBlockierend(state->_kategorieBearbeiten(1));
  // The category's own name is free to keep.
  ASSERT_EQ(ui.kategorieSeite.aufrufe.size(), 2u);
  EXPECT_EQ(ui.kategorieSeite.aufrufe[1].vergebeneNamen,
            (std::vector<std::string>{"Obst", "Getränke", "Drogerie"}));
  EXPECT_EQ(namen(state->kategorien()),
            (std::vector<std::string>{"Obst", "Gemüse frisch", "Getränke", "Drogerie"}));
  ASSERT_EQ(gemeldet.size(), 2u);
  EXPECT_EQ(gemeldet[1], state->kategorien());
}

// Test deleting asks with the category's name and removes only it when confirmed; its articles
// stay as they are.
TEST_F(KategorienVerwaltungTest, Loeschen) {
  oeffnen();
  warteBlockierend(state->_kategorieLoeschen(0));
  ASSERT_EQ(ui.bestaetigungen.size(), 1u);
  EXPECT_EQ(ui.bestaetigungen[0].titel, "Kategorie löschen?");
  EXPECT_EQ(ui.bestaetigungen[0].text, "Möchten Sie die Kategorie \"Obst\" wirklich löschen?");
  EXPECT_EQ(state->kategorien().size(), 3u);
  EXPECT_TRUE(gemeldet.empty());

  ui.bestaetigen.antworten = {true};
  warteBlockierend(state->_kategorieLoeschen(0));
  EXPECT_EQ(namen(state->kategorien()), (std::vector<std::string>{"Gemüse", "Getränke"}));
  EXPECT_EQ(gemeldet.size(), 1u);
  EXPECT_TRUE(artikelGemeldet.empty());
}

// Test the selection chips: taps add in order, a marked chip leaves only while more than two
// are marked, "Weiter" needs two.
TEST_F(KategorienVerwaltungTest, AuswahlRegeln) {
  ZusammenfuehrenAuswahl a({"A", "B", "C", "D"});
  a.tippen(2);
  EXPECT_FALSE(a.weiterAktiv());
  EXPECT_EQ(a.anzahlZeile(), "");
  a.tippen(2);  // a single one cannot be cleared
  EXPECT_TRUE(a.ausgewaehlt(2));
  a.tippen(0);
  a.tippen(0);  // nor one of two
  EXPECT_EQ(a.auswahl(), (std::vector<std::size_t>{2, 0}));
  EXPECT_TRUE(a.weiterAktiv());
  EXPECT_EQ(a.anzahlZeile(), "2 Kategorien ausgewählt");
  a.tippen(3);
  a.tippen(2);  // one of three can
  EXPECT_EQ(a.auswahl(), (std::vector<std::size_t>{0, 3}));
  EXPECT_EQ(a.inListenReihenfolge(), (std::vector<std::size_t>{0, 3}));
  a.tippen(9);
  EXPECT_EQ(a.auswahl().size(), 2u);
}

// Test merging in selection order: products once each (case kept apart), the first one's icon
// and name as the proposal, the articles of both moved, the originals removed, both lists
// handed back and the message.
TEST_F(KategorienVerwaltungTest, Zusammenfuehren) {
  kategorien[0].iconCodePoint = 0xe5b0;
  kategorien[1].iconCodePoint = 0xe000;
  oeffnen();
  ui.auswahlSpielen = [](ZusammenfuehrenAuswahl& a) {
    a.tippen(0);
    a.tippen(1);
    return true;
  };
  ui.name.antworten = {ZusammenfuehrenEingabe{"  Frisch ", true}};
  warteBlockierend(state->_kategorienZusammenfuehren());
  ASSERT_EQ(ui.nameDialoge.size(), 1u);
  EXPECT_EQ(ui.nameDialoge[0].name, "Obst");
  EXPECT_EQ(ui.nameDialoge[0].zusammenfuehren, "Zusammenführen");
  EXPECT_EQ(ui.letzteAuswahl->titel, "Kategorien zusammenführen");

  ASSERT_EQ(state->kategorien().size(), 2u);
  const Kategorie& neu = state->kategorien().back();
  EXPECT_EQ(neu.name, "Frisch");
  EXPECT_EQ(neu.id.size(), 36u);
  EXPECT_EQ(neu.produkte, (std::vector<std::string>{"Äpfel", "Birnen", "Karotten", "äpfel"}));
  EXPECT_EQ(neu.iconCodePoint, 0xe5b0);
  EXPECT_FALSE(neu.nameTranslations);
  EXPECT_FALSE(neu.produkteTranslations);
  EXPECT_EQ(state->artikel()[0].kategorie, "Frisch");
  EXPECT_EQ(state->artikel()[1].kategorie, "Frisch");
  EXPECT_EQ(state->artikel()[2].kategorie, "Getränke");
  ASSERT_EQ(gemeldet.size(), 1u);
  ASSERT_EQ(artikelGemeldet.size(), 1u);
  EXPECT_EQ(artikelGemeldet[0], state->artikel());
  ASSERT_EQ(ui.nachrichten.size(), 1u);
  EXPECT_EQ(ui.nachrichten[0].text,
            "Kategorien zusammengeführt zu \"Frisch\" mit 4 Produkten und 2 aktualisierten Artikeln");
}

// Test merging with the box cleared keeps both originals and still moves the articles; the
// selection order decides the icon and the product order; a second category of a selected
// name goes too when the box is ticked.
TEST_F(KategorienVerwaltungTest, ZusammenfuehrenVarianten) {
  kategorien[1].iconCodePoint = 0xe000;
  oeffnen();
  ui.auswahlSpielen = [](ZusammenfuehrenAuswahl& a) {
    a.tippen(1);
    a.tippen(0);
    return true;
  };
  ui.name.antworten = {ZusammenfuehrenEingabe{"Frisch", false}};
  warteBlockierend(state->_kategorienZusammenfuehren());
  EXPECT_EQ(namen(state->kategorien()),
            (std::vector<std::string>{"Obst", "Gemüse", "Getränke", "Frisch"}));
  EXPECT_EQ(state->kategorien().back().produkte,
            (std::vector<std::string>{"Birnen", "Karotten", "äpfel", "Äpfel"}));
  EXPECT_EQ(state->kategorien().back().iconCodePoint, 0xe000);
  EXPECT_EQ(state->artikel()[0].kategorie, "Frisch");
}

TEST_F(KategorienVerwaltungTest, ZusammenfuehrenEntferntGleichnamige) {
  kategorien.push_back(kategorie("k4", "Obst", {"Kiwi"}));
  oeffnen();
  ui.auswahlSpielen = [](ZusammenfuehrenAuswahl& a) {
    a.tippen(0);
    a.tippen(2);
    return true;
  };
  ui.name.antworten = {ZusammenfuehrenEingabe{"Alles", true}};
  warteBlockierend(state->_kategorienZusammenfuehren());
  EXPECT_EQ(namen(state->kategorien()), (std::vector<std::string>{"Gemüse", "Alles"}));
}

// Test a merged category never looks like one that stays (case and umlaut spelling folded):
// the name dialog's answer is refused with a message and nothing changes; the name of a
// category it replaces is free.
TEST_F(KategorienVerwaltungTest, ZusammenfuehrenNurMitFreiemNamen) {
  struct Fall {
    const char* name;
    bool loeschen;
    const char* meldung;  // none: merged
  };
  const Fall faelle[] = {
      {"getraenke", true, "Eine Kategorie mit dem Namen \"Getränke\" gibt es schon"},
      {"OBST", false, "Eine Kategorie mit dem Namen \"Obst\" gibt es schon"},
      {"obst", true, nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    gemeldet.clear();
    ui.nachrichten.clear();
    oeffnen();
    ui.auswahlSpielen = [](ZusammenfuehrenAuswahl& a) {
      a.tippen(0);
      a.tippen(1);
      return true;
    };
    ui.name.antworten = {ZusammenfuehrenEingabe{f.name, f.loeschen}};
    warteBlockierend(state->_kategorienZusammenfuehren());
    ASSERT_EQ(ui.nachrichten.size(), 1u);
    if (f.meldung) {
      EXPECT_EQ(ui.nachrichten[0].text, f.meldung);
      EXPECT_EQ(namen(state->kategorien()), namen(kategorien));
      EXPECT_TRUE(gemeldet.empty());
    } else {
      EXPECT_EQ(namen(state->kategorien()), (std::vector<std::string>{"Getränke", "obst"}));
    }
  }
}

// Test every way out of the merge changes nothing: too few categories (with its 4 s message),
// cancel in either dialog, a blank name.
TEST_F(KategorienVerwaltungTest, ZusammenfuehrenAbgebrochen) {
  kategorien.resize(1);
  oeffnen();
  warteBlockierend(state->_kategorienZusammenfuehren());
  ASSERT_EQ(ui.nachrichten.size(), 1u);
  EXPECT_EQ(ui.nachrichten[0],
            (FakeOberflaeche::Nachricht{"Mindestens 2 Kategorien erforderlich zum Zusammenführen",
                                        4000ms}));
  EXPECT_EQ(ui.auswahlGezeigt, 0);

  kategorien = {kategorie("k1", "Obst"), kategorie("k2", "Gemüse")};
  oeffnen();
  ui.auswahlSpielen = [](ZusammenfuehrenAuswahl& a) {
    a.tippen(0);
    a.tippen(1);
    return false;
  };
  warteBlockierend(state->_kategorienZusammenfuehren());
  EXPECT_TRUE(ui.nameDialoge.empty());

  ui.auswahlSpielen = [](ZusammenfuehrenAuswahl& a) {
    a.tippen(0);
    a.tippen(1);
    return true;
  };
  ui.name.antworten = {std::nullopt, ZusammenfuehrenEingabe{"   ", true}};
  warteBlockierend(state->_kategorienZusammenfuehren());
  warteBlockierend(state->_kategorienZusammenfuehren());
  EXPECT_EQ(ui.nameDialoge.size(), 2u);
  EXPECT_EQ(state->kategorien().size(), 2u);
  EXPECT_TRUE(gemeldet.empty());
  EXPECT_TRUE(artikelGemeldet.empty());
}

}  // namespace
}  // namespace korvella
