// Supermarket management: reordering, the add and edit dialogs with the colour grid, deleting
// (never the last), the category order dialog with "Standard", and what the shopping list does
// with a list handed back without a supermarket.
#include <gtest/gtest.h>

#include "logik/app_einstellungen.hpp"
#include "logik/fakes/fake_verwaltung.hpp"
#include "logik/fakes/listen_daten.hpp"
#include "logik/fakes/listen_umgebung.hpp"
#include "testhilfe/temp_verzeichnis.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "logik/praeferenz_schluessel.hpp"

namespace korvella {
namespace {

using namespace test;

std::vector<std::string> namen(const std::vector<Supermarkt>& liste) {
  std::vector<std::string> n;
  for (const auto& s : liste) n.push_back(s.name);
  return n;
}

class SupermaerkteVerwaltungTest : public ::testing::Test {
 protected:
  void oeffnen() {
    state.emplace(SupermaerkteVerwaltungState::Eingaben{
                      supermaerkte, kategorien,
                      [this](std::vector<Supermarkt> s) { gemeldet.push_back(std::move(s)); },
                      einstellungen},
                  ui);
  }

  AppEinstellungen einstellungen;
  std::vector<Supermarkt> supermaerkte{supermarkt("s1", "Aldi", "#E31837"),
                                       supermarkt("s2", "Lidl"), supermarkt("s3", "Edeka")};
  std::vector<Kategorie> kategorien{kategorie("k1", "Obst"), kategorie("k2", "Getränke"),
                                    kategorie("k3", "Brot")};
  FakeSupermaerkteVerwaltung ui;
  std::optional<SupermaerkteVerwaltungState> state;
  std::vector<std::vector<Supermarkt>> gemeldet;
};

// Test dragging the first of three below the third (old 0, new 3) puts it last, and each drop
// hands the list back.
TEST_F(SupermaerkteVerwaltungTest, Verschieben) {
  oeffnen();
  state->verschieben(0, 3);
  EXPECT_EQ(namen(state->supermaerkte()), (std::vector<std::string>{"Lidl", "Edeka", "Aldi"}));
  state->verschieben(1, 0);
  EXPECT_EQ(namen(state->supermaerkte()), (std::vector<std::string>{"Edeka", "Lidl", "Aldi"}));
  EXPECT_EQ(gemeldet.size(), 2u);
  EXPECT_EQ(namen(supermaerkte)[0], "Aldi");
}

// Test the add dialog starts empty with the first preset colour and the 375 colours; a blank
// name adds nothing; a new supermarket gets a UUID, the trimmed name, the tapped colour and
// empty orders.
TEST_F(SupermaerkteVerwaltungTest, Hinzufuegen) {
  oeffnen();
  EXPECT_EQ(SupermarktDialogZustand::palette256Farben().size(), 375u);
  ui.supermarktSpielen = [](SupermarktDialogZustand& z) {
    z.name = "   ";
    return true;
  };
  warteBlockierend(state->_supermarktHinzufuegen());
  EXPECT_EQ(state->supermaerkte().size(), 3u);
  ASSERT_EQ(ui.supermarktDialoge.size(), 1u);
  EXPECT_EQ(ui.supermarktDialoge[0].titel, "Neuer Supermarkt");
  EXPECT_EQ(ui.supermarktDialoge[0].bestaetigen, "Hinzufügen");
  EXPECT_EQ(ui.supermarktDialoge[0].farbe, "#E31837");
  EXPECT_EQ(ui.supermarktDialoge[0].name, "");

  ui.supermarktSpielen = [](SupermarktDialogZustand& z) {
    z.name = " Rewe ";
    z.farbe = SupermarktDialogZustand::palette256Farben()[17];
    return true;
  };
  warteBlockierend(state->_supermarktHinzufuegen());
  ASSERT_EQ(state->supermaerkte().size(), 4u);
  const Supermarkt& neu = state->supermaerkte().back();
  EXPECT_EQ(neu.id.size(), 36u);
  EXPECT_EQ(neu.name, "Rewe");
  EXPECT_EQ(neu.farbe, SupermarktDialogZustand::palette256Farben()[17]);
  EXPECT_TRUE(neu.kategorieReihenfolge.empty());
  EXPECT_TRUE(neu.artikelReihenfolge.empty());
  EXPECT_EQ(gemeldet.size(), 1u);
}

// Test the edit dialog starts from the record and changes it only on save with a name.
TEST_F(SupermaerkteVerwaltungTest, Bearbeiten) {
  oeffnen();
  ui.supermarktSpielen = [](SupermarktDialogZustand& z) {
    EXPECT_EQ(z.name, "Lidl");
    z.name = "Lidl City";
    z.farbe = "#112233";
    return false;
  };
  warteBlockierend(state->_supermarktBearbeiten(1));
  EXPECT_EQ(state->supermaerkte()[1].name, "Lidl");
  ui.supermarktSpielen = [](SupermarktDialogZustand& z) {
    z.name = "Lidl City ";
    z.farbe = "#112233";
    return true;
  };
  warteBlockierend(state->_supermarktBearbeiten(1));
  EXPECT_EQ(state->supermaerkte()[1].name, "Lidl City");
  EXPECT_EQ(state->supermaerkte()[1].farbe, "#112233");
  EXPECT_EQ(ui.supermarktDialoge[1].titel, "Supermarkt bearbeiten");
  EXPECT_EQ(gemeldet.size(), 1u);
}

// Test deleting asks with the name and stops at the last supermarket.
TEST_F(SupermaerkteVerwaltungTest, Loeschen) {
  supermaerkte.resize(2);
  oeffnen();
  EXPECT_TRUE(state->loeschenMoeglich());
  ui.bestaetigen.antworten = {false, true};
  warteBlockierend(state->_supermarktLoeschen(0));
  EXPECT_EQ(state->supermaerkte().size(), 2u);
  warteBlockierend(state->_supermarktLoeschen(0));
  EXPECT_EQ(namen(state->supermaerkte()), std::vector<std::string>{"Lidl"});
  ASSERT_EQ(ui.bestaetigungen.size(), 2u);
  EXPECT_EQ(ui.bestaetigungen[0].titel, "Supermarkt löschen?");
  EXPECT_EQ(ui.bestaetigungen[0].text,
            "Möchten Sie \"Aldi\" wirklich löschen? Die korvellApp bleibt erhalten.");
  EXPECT_FALSE(state->loeschenMoeglich());
  ui.bestaetigen.antworten = {true};
  warteBlockierend(state->_supermarktLoeschen(0));
  EXPECT_EQ(state->supermaerkte().size(), 1u);
  EXPECT_EQ(ui.bestaetigungen.size(), 2u);
  EXPECT_EQ(gemeldet.size(), 1u);
}

// Test the delete question and the order dialog's "Standard" follow the interface language.
TEST_F(SupermaerkteVerwaltungTest, TexteInDerOberflaechensprache) {
  struct Fall {
    const char* sprache;
    const char* frage;
    const char* standard;
  };
  const Fall faelle[] = {
      {"de", "Möchten Sie \"Aldi\" wirklich löschen? Die korvellApp bleibt erhalten.", "Standard"},
      {"en", "Are you sure you want to delete \"Aldi\"? The korvellApp stays.", "Default"},
      {"pl", "Czy na pewno usunąć \"Aldi\"? Aplikacja korvellApp pozostaje.", "Domyślne"},
  };
  test::TempVerzeichnis dir;
  PraeferenzSpeicher prefs(dir.pfad() / PraeferenzSpeicher::kDateiname);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.sprache);
    prefs.setString(schluessel::kSprache, f.sprache);
    einstellungen.initialisieren(prefs);
    ui.bestaetigungen.clear();
    oeffnen();
    ui.bestaetigen.antworten = {false};
    warteBlockierend(state->_supermarktLoeschen(0));
    ASSERT_EQ(ui.bestaetigungen.size(), 1u);
    EXPECT_EQ(ui.bestaetigungen[0].text, f.frage);
    std::string standard;
    ui.reihenfolgeSpielen = [&standard](ReihenfolgeZustand& z) {
      standard = z.standardText;
      return false;
    };
    warteBlockierend(state->_kategorieReihenfolgeAendern(0));
    EXPECT_EQ(standard, f.standard);
  }
}

// Test the category order dialog: an empty order starts as all categories; a stored order is
// shown as stored (a newer category missing) until "Standard"; cancel after dragging keeps the
// old order; save stores the working order.
TEST_F(SupermaerkteVerwaltungTest, KategorieReihenfolge) {
  supermaerkte[1].kategorieReihenfolge = {"Brot", "Obst"};
  oeffnen();
  ui.reihenfolgeSpielen = [](ReihenfolgeZustand&) { return true; };
  warteBlockierend(state->_kategorieReihenfolgeAendern(0));
  EXPECT_EQ(state->supermaerkte()[0].kategorieReihenfolge,
            (std::vector<std::string>{"Obst", "Getränke", "Brot"}));
  EXPECT_EQ(ui.reihenfolgeTitel[0], "Reihenfolge Aldi");

  ui.reihenfolgeSpielen = [](ReihenfolgeZustand& z) {
    z.verschieben(0, 2);
    return false;
  };
  warteBlockierend(state->_kategorieReihenfolgeAendern(1));
  EXPECT_EQ(ui.reihenfolgeAmAnfang[1], (std::vector<std::string>{"Brot", "Obst"}));
  EXPECT_EQ(state->supermaerkte()[1].kategorieReihenfolge,
            (std::vector<std::string>{"Brot", "Obst"}));

  ui.reihenfolgeSpielen = [](ReihenfolgeZustand& z) {
    z.verschieben(0, 2);
    EXPECT_EQ(z.reihenfolge(), (std::vector<std::string>{"Obst", "Brot"}));
    z.standard();
    z.verschieben(2, 0);
    return true;
  };
  warteBlockierend(state->_kategorieReihenfolgeAendern(1));
  EXPECT_EQ(state->supermaerkte()[1].kategorieReihenfolge,
            (std::vector<std::string>{"Brot", "Obst", "Getränke"}));
  EXPECT_EQ(gemeldet.size(), 2u);
}

class SupermarktEntfernenTest : public ::testing::Test, protected ListenUmgebung {
 protected:
  void SetUp() override { bestand(); }
};

// Test a list handed back without supermarkets removes their stored article lists, and a
// deleted selected supermarket makes the list screen show the first one left.
TEST_F(SupermarktEntfernenTest, GespeicherteListeGehtMit) {
  prefs->setString("korvella_s2", alsText(std::vector{artikel("b1", "Wurst", "Fleisch")}));
  starten();
  ASSERT_EQ(state->_ausgewaehlterSupermarktId, "s1");
  auto liste = state->_supermaerkte;
  liste.erase(liste.begin());  // Aldi, the one shown
  std::swap(liste[0], liste[1]);
  state->supermaerkteUebernehmen(liste);
  EXPECT_EQ(state->_ausgewaehlterSupermarktId, "s3");
  EXPECT_TRUE(state->_artikel.empty());
  EXPECT_FALSE(gespeichert("korvella_s1"));
  EXPECT_TRUE(gespeichert("korvella_s2"));
  EXPECT_EQ(gespeichert("ausgewaehlterSupermarkt"), "s3");
  EXPECT_EQ(ausText<Supermarkt>(*gespeichert("supermaerkte")), liste);

  // Another one deleted while Edeka is shown: only its list goes.
  liste.pop_back();
  state->supermaerkteUebernehmen(liste);
  EXPECT_FALSE(gespeichert("korvella_s2"));
  EXPECT_EQ(state->_ausgewaehlterSupermarktId, "s3");
}

}  // namespace
}  // namespace korvella
