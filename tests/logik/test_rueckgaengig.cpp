// Taking back a deletion, reset or move: each operation, then "Rückgängig", gives exactly the
// state before, in memory and in the store; the chance ends with the message or with any
// later change.
#include <gtest/gtest.h>

#include <fstream>

#include "logik/fakes/listen_umgebung.hpp"

namespace korvella {
namespace {

using namespace test;

class Rueckgaengig : public ::testing::Test, protected ListenUmgebung {
 protected:
  // Everything an undo has to restore.
  struct Bild {
    std::vector<KorvellanItem> artikel;
    std::vector<Kategorie> kategorien;
    std::set<std::string> ausgewaehlt;
    bool auswahlModus;
    std::string supermarkt;
    std::map<std::string, std::optional<std::string>> gespeichert;
    bool operator==(const Bild&) const = default;
  };
  Bild bild() {
    Bild b{state->_artikel, state->_kategorien, state->_ausgewaehlteArtikel,
           state->_auswahlModus, state->_ausgewaehlterSupermarktId, {}};
    for (const char* key : {"korvella_s1", "korvella_s2", "korvella_s3", "kategorien",
                            "supermaerkte", "ausgewaehlterSupermarkt"})
      b.gespeichert[key] = gespeichert(key);
    return b;
  }

  void SetUp() override {
    bestand();
    // Lidl has a list of its own; Milch carries a photo file.
    prefs->setString("korvella_s2", alsText(std::vector{artikel("b1", "Wasser", "Getraenke")}));
    foto = dir.pfad() / "dokumente" / "foto_1.jpg";
    std::filesystem::create_directories(foto.parent_path());
    std::ofstream(foto) << "jpeg";
    auto milch = artikel("a1", "Milch", "Milchprodukte");
    milch.fotoPath = foto.string();
    milch.anzahl = 3;
    prefs->setString("korvella_s1",
                     alsText(std::vector{milch, artikel("a2", "Brot", "Backwaren", true),
                                         artikel("a3", "Cola", "Getraenke")}));
    starten();
  }

  // Presses the message's action.
  void rueckgaengigDruecken() {
    ASSERT_TRUE(ui.letzteAktion);
    EXPECT_EQ(ui.letzteAktion->text, "R\u00FCckg\u00E4ngig");
    ui.letzteAktion->druecken();
  }

  std::filesystem::path foto;
};

// Test each operation, then "Rückgängig": the lists, ids, positions, selection and every
// stored list are as before, and the message said what happened.
TEST_F(Rueckgaengig, JedeOperationUndZurueck) {
  struct Fall {
    const char* name;
    std::function<void()> tun;
    std::string nachricht;
    std::function<void()> vorbereiten = [] {};
  };
  const Fall faelle[] = {
      {"delete an article", [&] { state->onLoeschen("a1"); }, "\"Milch\" gel\u00F6scht"},
      {"delete a category",
       [&] {
         ui.bestaetigen.antworten = {true};
         state->_kategorieLoeschen(state->_kategorien[0]);
       },
       "Kategorie \"Getr\u00E4nke\" gel\u00F6scht"},
      {"delete all, keep categories",
       [&] {
         ui.alleLoeschen.antworten = {false};
         state->_alleLoeschenDialog();
       },
       "Alle Artikel gel\u00F6scht"},
      {"delete all with categories",
       [&] {
         ui.alleLoeschen.antworten = {true};
         state->_alleLoeschenDialog();
       },
       "Alle Artikel gel\u00F6scht"},
      {"reset everything",
       [&] {
         ui.bestaetigen.antworten = {true};
         state->_allesZuruecksetzenDialog();
       },
       "Alle Kategorien und Artikel zur\u00FCckgesetzt"},
      // The selection and selection mode come back as they were before the move.
      {"move to Lidl",
       [&] {
         ui.verschieben.antworten = {"s2"};
         state->_artikelVerschieben();
       },
       "2 Artikel nach Lidl verschoben",
       [&] {
         state->_toggleAuswahlModus();
         state->_artikelAuswahlUmschalten("a1");
         state->_artikelAuswahlUmschalten("a3");
       }},
      {"move to Edeka, which never had a list",
       [&] {
         ui.verschieben.antworten = {"s3"};
         state->_artikelVerschieben();
       },
       "1 Artikel nach Edeka verschoben", [&] { state->_artikelAuswahlUmschalten("a1"); }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    f.vorbereiten();
    const Bild vorher = bild();
    ui.letzteAktion.reset();
    f.tun();
    ASSERT_FALSE(ui.nachrichten.empty());
    EXPECT_EQ(ui.nachrichten.back().text, f.nachricht);
    EXPECT_NE(bild(), vorher);
    EXPECT_TRUE(state->kannRueckgaengig());
    rueckgaengigDruecken();
    EXPECT_EQ(bild(), vorher);
    EXPECT_FALSE(state->kannRueckgaengig());
    // Pressing again does nothing more.
    ui.letzteAktion->druecken();
    EXPECT_EQ(bild(), vorher);
  }
  // The photo was never touched; the article still points at it.
  EXPECT_TRUE(std::filesystem::exists(foto));
  EXPECT_EQ(state->_artikel[0].fotoPath, foto.string());
}

// Test the message's end leaves the change in the history; any other later change of the
// lists, which an undo would throw away, ends the chance of every change before it.
TEST_F(Rueckgaengig, NachDerNachrichtBisZurNaechstenAnderenAenderung) {
  state->onLoeschen("a1");
  ui.letzteAktion->ende();
  EXPECT_TRUE(state->kannRueckgaengig());
  EXPECT_TRUE(state->rueckgaengigMachen());
  EXPECT_EQ(state->_artikel.size(), 3u);

  state->onLoeschen("a1");
  state->onLoeschen("a3");
  auto aktion = *ui.letzteAktion;
  state->onToggleErledigt("a2");
  EXPECT_FALSE(state->kannRueckgaengig());
  aktion.druecken();
  EXPECT_FALSE(state->rueckgaengigMachen());
  ASSERT_EQ(state->_artikel.size(), 1u);
  EXPECT_FALSE(state->_artikel[0].istErledigt);

  // A change after the other one has its own chance, but the older ones stay gone.
  state->_artikelHinzufuegen("Salz", "Getraenke");
  state->onLoeschen("a2");
  EXPECT_TRUE(state->rueckgaengigMachen());
  EXPECT_FALSE(state->kannRueckgaengig());
  EXPECT_EQ(state->_artikel.size(), 2u);
  EXPECT_EQ(gespeicherteArtikel("s1"), state->_artikel);

  // A switch to another supermarket ends it too.
  state->onLoeschen("a2");
  state->_supermarktWechseln("s2");
  EXPECT_FALSE(state->rueckgaengigMachen());
  EXPECT_EQ(gespeicherteArtikel("s1").size(), 1u);
}

// Test several changes of different kinds, their messages long gone, are taken back newest
// first, each to exactly the state before it, in memory and in the store; the main menu
// offers the entry only while something can be taken back.
TEST_F(Rueckgaengig, VerlaufNeuesteZuerst) {
  auto imMenue = [&] {
    const auto m = state->hauptMenue();
    return std::any_of(m.begin(), m.end(),
                       [](const MenueEintrag& e) { return e.wert == menue::kRueckgaengig; });
  };
  EXPECT_FALSE(imMenue());
  std::vector<Bild> vorher;
  vorher.push_back(bild());
  state->onLoeschen("a1");
  vorher.push_back(bild());
  ui.bestaetigen.antworten = {true};
  state->_kategorieLoeschen(state->_kategorien[0]);
  state->_artikelAuswahlUmschalten("a2");
  vorher.push_back(bild());
  ui.verschieben.antworten = {"s2"};
  state->_artikelVerschieben();
  ASSERT_EQ(ui.nachrichten.size(), 3u);
  ui.letzteAktion->ende();
  EXPECT_TRUE(state->_artikel.empty());
  EXPECT_TRUE(imMenue());

  for (auto it = vorher.rbegin(); it != vorher.rend(); ++it) {
    EXPECT_TRUE(state->menueGewaehlt(menue::kRueckgaengig));
    EXPECT_EQ(bild(), *it);
  }
  EXPECT_FALSE(imMenue());
  EXPECT_FALSE(state->rueckgaengigMachen());
  EXPECT_EQ(bild(), vorher.front());
}

// Test 21 deletions keep the last 20: all of them come back, the first stays deleted.
TEST_F(Rueckgaengig, ZwanzigAenderungenBleiben) {
  for (int i = 0; i < 18; ++i) state->_artikelHinzufuegen("Artikel " + std::to_string(i), "Getraenke");
  ASSERT_EQ(state->_artikel.size(), 21u);
  std::vector<std::string> ids;
  for (const auto& a : state->_artikel) ids.push_back(a.id);
  for (const auto& id : ids) {
    state->onLoeschen(id);
    ui.letzteAktion->ende();
  }
  ASSERT_TRUE(state->_artikel.empty());
  int zurueck = 0;
  while (state->rueckgaengigMachen()) ++zurueck;
  EXPECT_GE(zurueck, 20);
  ASSERT_EQ(state->_artikel.size(), static_cast<std::size_t>(zurueck));
  EXPECT_EQ(state->_artikel.front().id, ids[ids.size() - static_cast<std::size_t>(zurueck)]);
  EXPECT_EQ(gespeicherteArtikel("s1"), state->_artikel);
}

// Test only the newest change can be taken back; the end of an older message does not take
// the newer chance away.
TEST_F(Rueckgaengig, NurDieLetzteAenderung) {
  state->onLoeschen("a1");
  auto erste = *ui.letzteAktion;
  state->onLoeschen("a3");
  erste.druecken();
  EXPECT_EQ(state->_artikel.size(), 1u);
  erste.ende();
  EXPECT_TRUE(state->rueckgaengigMachen());
  ASSERT_EQ(state->_artikel.size(), 2u);
  EXPECT_EQ(state->_artikel[1].id, "a3");
  EXPECT_EQ(gespeicherteArtikel("s1"), state->_artikel);
}

// Test the texts of the action and the messages follow the interface language.
TEST_F(Rueckgaengig, TexteInDerSprache) {
  sprache("pl");
  state->onLoeschen("a1");
  EXPECT_EQ(ui.letzteAktion->text, "Cofnij");
  EXPECT_EQ(ui.nachrichten.back().text, "Usuni\u0119to \"Mleko\"");
}

}  // namespace
}  // namespace korvella
