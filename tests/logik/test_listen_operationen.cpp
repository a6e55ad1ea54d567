// What the shopping-list state does when the user acts on the list: section callbacks, moves,
// switches, dialogs and pages, and what ends up in the store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <glib.h>

#include "logik/fakes/listen_umgebung.hpp"
#include "logik/standard_daten.hpp"

namespace korvella {
namespace {

using namespace std::chrono_literals;
using namespace test;
using Nachricht = FakeOberflaeche::Nachricht;

class ListenOperationen : public ::testing::Test, protected ListenUmgebung {
 protected:
  void SetUp() override { bestand(); }

  std::vector<std::string> ids(const std::vector<KorvellanItem>& liste) {
    std::vector<std::string> n;
    for (const auto& a : liste) n.push_back(a.id);
    return n;
  }
  KorvellanItem& finde(const std::string& id) {
    for (auto& a : state->bestand().artikelBearbeiten())
      if (a.id == id) return a;
    throw std::runtime_error("no article " + id);
  }
  // Every write of the store fails from now on, like a full disk.
  void speicherVoll() {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.pfad() / PraeferenzSpeicher::kDateiname).c_str(), &db), SQLITE_OK);
    for (const char* wann : {"INSERT", "UPDATE", "DELETE"}) {
      const std::string sql = std::string("CREATE TRIGGER voll_") + wann + " BEFORE " + wann +
                              " ON praeferenzen BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
      ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
  }
};

// Test a chip or search add refuses a name that is open on the list in any letter case, and
// adds a second article while the first is ticked off, with the standard picture.
TEST_F(ListenOperationen, HinzufuegenPrueftOffeneArtikelOhneGrossKlein) {
  starten();
  state->bestand().standardProdukteBilderBearbeiten()["Milch"] = "QkFTRTY0";
  EXPECT_FALSE(state->_artikelHinzufuegen("MILCH", "Milchprodukte"));
  EXPECT_EQ(ui.nachrichten, (std::vector<Nachricht>{{"\"MILCH\" bereits in der Liste", 2000ms}}));
  EXPECT_EQ(state->_artikel.size(), 2u);

  state->onToggleErledigt("a1");
  EXPECT_TRUE(state->_artikelHinzufuegen("Milch", "Milchprodukte", 3));
  ASSERT_EQ(state->_artikel.size(), 3u);
  const KorvellanItem& neu = state->_artikel.back();
  EXPECT_EQ(neu.id.size(), 36u);
  EXPECT_EQ(neu.anzahl, 3);
  EXPECT_EQ(neu.kategorie, "Milchprodukte");
  EXPECT_FALSE(neu.istErledigt);
  EXPECT_EQ(neu.fotoPath, "QkFTRTY0");
  EXPECT_EQ(gespeicherteArtikel("s1"), state->_artikel);
}

// Test plus, minus and the quantity choice keep the count within 1 to 999.
TEST_F(ListenOperationen, AnzahlBleibtZwischenEinsUnd999) {
  starten();
  struct Fall {
    long long start;
    long long delta;                    // through plus and minus
    std::optional<long long> gewaehlt;  // through the quantity sheet instead
    long long ergebnis;
  };
  const Fall faelle[] = {
      {1, -1, {}, 1}, {999, 1, {}, 999}, {5, 3, {}, 8},  {2, -5, {}, 1},
      {25, 0, 3, 3},  {1500, 0, 20, 20}, {-4, 1, {}, 1}, {1500, 1, {}, 999},
  };
  for (const auto& f : faelle) {
    finde("a1").anzahl = f.start;
    if (f.gewaehlt)
      state->anzahlWaehlen("a1", *f.gewaehlt);
    else
      state->onAnzahlAendern("a1", f.delta);
    EXPECT_EQ(finde("a1").anzahl, f.ergebnis) << f.start << " " << f.delta;
    EXPECT_EQ(gespeicherteArtikel("s1")[0].anzahl, f.ergebnis);
  }
}

// Test ticking off, deleting (every article of that id) and removing a product by its chip
// (first place only), each stored.
TEST_F(ListenOperationen, AbhakenLoeschenProduktEntfernen) {
  starten();
  state->onToggleErledigt("a1");
  EXPECT_TRUE(gespeicherteArtikel("s1")[0].istErledigt);
  state->onToggleErledigt("a1");
  EXPECT_FALSE(gespeicherteArtikel("s1")[0].istErledigt);

  state->bestand().artikelBearbeiten().push_back(artikel("a1", "Doppelt"));
  state->onLoeschen("a1");
  EXPECT_EQ(ids(gespeicherteArtikel("s1")), std::vector<std::string>{"a2"});

  state->bestand().kategorienBearbeiten()[1].produkte = {"Milch", "Quark", "Milch"};
  state->onProduktEntfernen("k2", "Milch");
  const auto kategorien = ausText<Kategorie>(*gespeichert("kategorien"));
  EXPECT_EQ(kategorien[1].produkte, (std::vector<std::string>{"Quark", "Milch"}));
  EXPECT_EQ(kategorien[0].produkte, (std::vector<std::string>{"Wasser", "Cola"}));
}

// Test moving three selected articles into a supermarket that never had a list: its list is
// exactly those three, unchanged and in order; the rest stays; selection ends.
TEST_F(ListenOperationen, VerschiebenInSupermarktOhneListe) {
  starten();
  state->bestand().artikelBearbeiten().push_back(artikel("a3", "Quark", "Milchprodukte"));
  state->bestand().artikelBearbeiten().push_back(artikel("a4", "Cola", "Getraenke"));
  state->bestand().artikelBearbeiten()[2].farbe = "#FFD700";
  state->_toggleAuswahlModus();
  for (const char* id : {"a3", "a1", "a2"}) state->_artikelAuswahlUmschalten(id);
  state->setKategorieFilter(KategorieFilter::mitAusgewaehlten);
  const auto vorher = state->_artikel;
  ui.verschieben.antworten = {"s2"};

  state->_artikelVerschieben();

  ASSERT_EQ(ui.verschiebenDialoge.size(), 1u);
  const VerschiebenDialog& d = ui.verschiebenDialoge[0];
  EXPECT_EQ(d.titel, "Artikel verschieben");
  EXPECT_EQ(d.anzahlZeile, "3 Artikel auswaehlen");
  EXPECT_EQ(d.abbrechen, "Abbrechen");
  EXPECT_EQ(d.ziele, (std::vector<VerschiebenZiel>{{"s2", "Lidl", Farbe{0xFF00529B}},
                                                   {"s3", "Edeka", Farbe{0xFF0066B3}}}));

  EXPECT_EQ(gespeicherteArtikel("s2"),
            (std::vector<KorvellanItem>{vorher[0], vorher[1], vorher[2]}));
  EXPECT_EQ(ids(state->_artikel), std::vector<std::string>{"a4"});
  EXPECT_EQ(gespeicherteArtikel("s1"), state->_artikel);
  EXPECT_TRUE(state->_ausgewaehlteArtikel.empty());
  EXPECT_FALSE(state->_auswahlModus);
  EXPECT_EQ(state->_kategorieFilter, KategorieFilter::mitArtikeln);
  EXPECT_EQ(ui.nachrichten, (std::vector<Nachricht>{{"3 Artikel nach Lidl verschoben", 4000ms}}));
}

// Test a move appends to a target list that exists, and an unreadable target colour is grey.
TEST_F(ListenOperationen, VerschiebenAnsEndeEinerListe) {
  prefs->setString("supermaerkte", alsText(std::vector{supermarkt("s1", "Aldi"),
                                                       supermarkt("s2", "Lidl", "lila")}));
  prefs->setString("korvella_s2", alsText(std::vector{artikel("b1", "Eier")}));
  starten();
  state->_artikelAuswahlUmschalten("a2");
  ui.verschieben.antworten = {"s2"};
  state->_artikelVerschieben();
  EXPECT_EQ(ui.verschiebenDialoge[0].ziele[0].farbe, kGrau);
  EXPECT_EQ(ids(gespeicherteArtikel("s2")), (std::vector<std::string>{"b1", "a2"}));
  EXPECT_TRUE(gespeicherteArtikel("s2")[1].istErledigt);
}

// Test the move with nothing selected does nothing, and with one supermarket only says so.
TEST_F(ListenOperationen, VerschiebenOhneZiel) {
  prefs->setString("supermaerkte", alsText(std::vector{supermarkt("s1", "Aldi")}));
  starten();
  state->_artikelVerschieben();
  EXPECT_TRUE(ui.nachrichten.empty());
  state->_artikelAuswahlUmschalten("a1");
  state->_artikelVerschieben();
  EXPECT_TRUE(ui.verschiebenDialoge.empty());
  EXPECT_EQ(ui.nachrichten,
            (std::vector<Nachricht>{{"Keine anderen Superm\u00E4rkte verfuegbar", 4000ms}}));
  EXPECT_EQ(state->_artikel.size(), 2u);
}

// Test every flow that waits for a dialog does nothing once the page went away while the
// dialog was open, though the answer says go ahead: hidden behind another page, or closed with
// its window (the state is gone; acting would touch freed memory).
TEST_F(ListenOperationen, DialogNachDemEndeDerSeiteBeantwortet) {
  struct Fall {
    const char* name;
    std::function<void()> oeffnen;
    std::function<void()> ja;
  };
  const Fall faelle[] = {
      {"delete a category",
       [&] {
         ui.bestaetigen.aufhalten = true;
         state->_kategorieLoeschen(state->_kategorien.at(1));
       },
       [&] { ui.bestaetigen.offen.at(0).geben(true); }},
      {"delete all with categories",
       [&] {
         ui.alleLoeschen.aufhalten = true;
         state->_alleLoeschenDialog();
       },
       [&] { ui.alleLoeschen.offen.at(0).geben(std::optional<bool>(true)); }},
      {"reset everything",
       [&] {
         ui.bestaetigen.aufhalten = true;
         state->_allesZuruecksetzenDialog();
       },
       [&] { ui.bestaetigen.offen.at(0).geben(true); }},
      {"colour of an article",
       [&] {
         ui.farbe.aufhalten = true;
         state->_farbeAendernDialog("a1");
       },
       [&] { ui.farbe.offen.at(0).geben(FarbWahl{FarbWahl::Art::farbe, "#FF0000"}); }},
      {"move to Lidl",
       [&] {
         state->_artikelAuswahlUmschalten("a1");
         ui.verschieben.aufhalten = true;
         state->_artikelVerschieben();
       },
       [&] { ui.verschieben.offen.at(0).geben(std::optional<std::string>("s2")); }},
  };
  for (const auto& f : faelle) {
    for (const bool geschlossen : {false, true}) {
      SCOPED_TRACE(std::string(f.name) + (geschlossen ? ", window closed" : ", page hidden"));
      state.reset();
      ui = FakeOberflaeche();
      bestand();
      starten();
      std::map<std::string, std::optional<std::string>> vorher;
      for (const char* key : {"korvella_s1", "korvella_s2", "korvella_s3", "kategorien"})
        vorher[key] = gespeichert(key);
      f.oeffnen();
      if (geschlossen)
        state.reset();
      else
        ui.angezeigt = false;
      f.ja();
      for (const auto& [key, text] : vorher) EXPECT_EQ(gespeichert(key), text) << key;
      EXPECT_TRUE(ui.nachrichten.empty());
      if (!geschlossen) {
        EXPECT_EQ(state->_artikel.size(), 2u);
        EXPECT_EQ(state->_kategorien.size(), 2u);
      }
    }
  }
}

// Test what must leave both lists as they were: cancel, a page closed while the dialog was
// open, a damaged target list (named in the message), a target the store cannot take.
TEST_F(ListenOperationen, VerschiebenAendertNichtsWenn) {
  enum class Fall { abgebrochen, seiteWeg, zielBeschaedigt, speicherVoll };
  for (Fall fall : {Fall::abgebrochen, Fall::seiteWeg, Fall::zielBeschaedigt, Fall::speicherVoll}) {
    SCOPED_TRACE(static_cast<int>(fall));
    state.reset();
    ui = FakeOberflaeche();
    bestand();
    prefs->remove("korvella_s2");
    if (fall == Fall::zielBeschaedigt) prefs->setString("korvella_s2", "[{");
    starten();
    state->_artikelAuswahlUmschalten("a1");
    const auto vorher = state->_artikel;
    const auto s1 = gespeichert("korvella_s1");
    const auto s2 = gespeichert("korvella_s2");
    if (fall == Fall::speicherVoll) speicherVoll();

    if (fall == Fall::seiteWeg) {
      ui.verschieben.aufhalten = true;
      state->_artikelVerschieben();
      ui.angezeigt = false;
      ui.verschieben.offen.at(0).geben(std::optional<std::string>("s2"));
    } else {
      if (fall != Fall::abgebrochen) ui.verschieben.antworten = {"s2"};
      state->_artikelVerschieben();
    }

    EXPECT_EQ(state->_artikel, vorher);
    EXPECT_EQ(state->_ausgewaehlteArtikel, std::set<std::string>{"a1"});
    EXPECT_EQ(gespeichert("korvella_s1"), s1);
    EXPECT_EQ(gespeichert("korvella_s2"), s2);
    if (fall == Fall::zielBeschaedigt) {
      ASSERT_EQ(ui.nachrichten.size(), 1u);
      EXPECT_NE(ui.nachrichten[0].text.find("\"Lidl\""), std::string::npos)
          << ui.nachrichten[0].text;
    } else if (fall == Fall::speicherVoll) {
      ASSERT_EQ(ui.nachrichten.size(), 1u);
      EXPECT_EQ(ui.nachrichten[0].text,
                "Die Liste von \"Lidl\" konnte nicht gespeichert werden. Es wurde nichts "
                "verschoben.");
    } else {
      EXPECT_TRUE(ui.nachrichten.empty());
    }
  }
}

// Test switching to a supermarket that never had a list shows an empty list (and under the
// default filter no section), stores the choice and keeps selection and filter.
TEST_F(ListenOperationen, WechselZuSupermarktOhneListe) {
  starten();
  state->_toggleAuswahlModus();
  state->_artikelAuswahlUmschalten("a1");
  state->_supermarktWechseln("s3");
  EXPECT_EQ(state->_ausgewaehlterSupermarktId, "s3");
  EXPECT_TRUE(state->_artikel.empty());
  EXPECT_TRUE(state->ansicht().gefilterteKategorien.empty());
  EXPECT_EQ(gespeichert("ausgewaehlterSupermarkt"), "s3");
  EXPECT_TRUE(state->_auswahlModus);
  EXPECT_EQ(state->_ausgewaehlteArtikel, std::set<std::string>{"a1"});
  EXPECT_FALSE(gespeichert("korvella_s3"));

  state->_supermarktWechseln("s1");
  EXPECT_EQ(ids(state->_artikel), (std::vector<std::string>{"a1", "a2"}));
}

// Test a switch to a damaged list changes nothing, not even the stored choice, and offers the
// damaged-list page for it: going back leaves everything as it was; going on keeps a copy of
// the damaged text, then shows that supermarket's list empty. Without a copy nothing changes.
TEST_F(ListenOperationen, WechselZuBeschaedigterListe) {
  prefs->setString("korvella_s2", R"([{"id":"x"}])");
  starten();
  state->_supermarktWechseln("s2");
  EXPECT_EQ(state->_ausgewaehlterSupermarktId, "s1");
  EXPECT_EQ(state->_artikel.size(), 2u);
  EXPECT_EQ(gespeichert("ausgewaehlterSupermarkt"), "s1");
  ASSERT_TRUE(state->zuReparieren());
  EXPECT_EQ(state->zuReparieren()->supermarktName, "Lidl");
  EXPECT_FALSE(state->beschaedigteListe()) << "the load itself did not stop";
  EXPECT_GT(ui.neuGezeichnet, 0);
  EXPECT_EQ(gespeichert("korvella_s2"), R"([{"id":"x"}])");

  state->reparaturVerlassen();
  EXPECT_FALSE(state->zuReparieren());
  EXPECT_EQ(state->_ausgewaehlterSupermarktId, "s1");

  // No backup folder can be made: nothing changes, the page stays.
  const auto ordner = state->sicherungsVerzeichnis();
  state->_supermarktWechseln("s2");
  test::dateiSchreiben(ordner, "kein Ordner");
  EXPECT_FALSE(state->mitLeererListeFortfahren().ok());
  EXPECT_TRUE(state->zuReparieren());
  EXPECT_EQ(gespeichert("korvella_s2"), R"([{"id":"x"}])");
  EXPECT_EQ(state->_ausgewaehlterSupermarktId, "s1");

  std::filesystem::remove(ordner);
  const Sicherung s = state->mitLeererListeFortfahren();
  ASSERT_TRUE(s.ok()) << s.fehler;
  EXPECT_EQ(test::dateiLesen(s.datei), R"([{"id":"x"}])");
  EXPECT_FALSE(state->zuReparieren());
  EXPECT_EQ(state->_ausgewaehlterSupermarktId, "s2");
  EXPECT_TRUE(state->_artikel.empty());
  EXPECT_EQ(gespeichert("korvella_s2"), "[]");
  EXPECT_EQ(gespeichert("ausgewaehlterSupermarkt"), "s2");
  EXPECT_EQ(state->leseArtikelliste("s1").artikel.size(), 2u);
}

// Test dragging among a category's open articles: a ticked-off article in between does not
// shift the positions, and the previous order of other articles is kept behind.
TEST_F(ListenOperationen, NeuordnenInDerKategorie) {
  starten();
  struct Fall {
    std::size_t alt, neu;
    std::vector<std::string> reihenfolge;
  };
  const Fall faelle[] = {
      {0, 3, {"o2", "o3", "o1", "x1"}},  {0, 2, {"o2", "o1", "o3", "x1"}},
      {2, 0, {"o3", "o1", "o2", "x1"}},  {1, 1, {"o1", "o2", "o3", "x1"}},
      {0, 99, {"o2", "o3", "o1", "x1"}},
  };
  for (const auto& f : faelle) {
    state->bestand().artikelBearbeiten() = {artikel("o1", "A", "Milchprodukte"),
                       artikel("e1", "E", "Milchprodukte", true),
                       artikel("o2", "B", "Milchprodukte"), artikel("o3", "C", "Milchprodukte"),
                       artikel("x1", "X", "Getraenke")};
    state->bestand().supermaerkteBearbeiten()[0].artikelReihenfolge = {"x1", "o1"};
    state->onReorder("Milchprodukte", f.alt, f.neu);
    EXPECT_EQ(state->_supermaerkte[0].artikelReihenfolge, f.reihenfolge) << f.alt << "->" << f.neu;
    EXPECT_EQ(ausText<Supermarkt>(*gespeichert("supermaerkte"))[0].artikelReihenfolge,
              f.reihenfolge);
  }
  // Shown: the new order, the ticked-off article after it.
  std::vector<std::string> gezeigt;
  const ArtikelJeKategorie je = state->artikelJeKategorie();
  for (const KorvellanItem* a : je.at("Milchprodukte")) gezeigt.push_back(a->id);
  EXPECT_EQ(gezeigt, (std::vector<std::string>{"o2", "o3", "o1", "e1"}));
}

// Test selecting all open articles outside selection mode, showing them selected when the
// mode is switched on, and leaving the mode: selection emptied, filter back to "with articles".
TEST_F(ListenOperationen, AuswahlUndFilter) {
  starten();
  state->bestand().artikelBearbeiten().push_back(artikel("a3", "Quark", "Milchprodukte"));
  state->_alleNichtErledigtenAuswaehlen();
  EXPECT_FALSE(state->_auswahlModus);
  EXPECT_EQ(state->_ausgewaehlteArtikel, (std::set<std::string>{"a1", "a3"}));

  state->_toggleAuswahlModus();
  const auto d = state->sectionDaten(state->_kategorien[1], state->artikelJeKategorie());
  ASSERT_EQ(d.offen.size(), 2u);
  EXPECT_TRUE(d.auswahlModus);
  EXPECT_TRUE(d.offen[0].ausgewaehlt && d.offen[1].ausgewaehlt);

  state->_artikelAuswahlUmschalten("a3");
  EXPECT_EQ(state->_ausgewaehlteArtikel, std::set<std::string>{"a1"});
  state->setKategorieFilter(KategorieFilter::mitAusgewaehlten);
  state->_toggleAuswahlModus();
  EXPECT_TRUE(state->_ausgewaehlteArtikel.empty());
  EXPECT_EQ(state->_kategorieFilter, KategorieFilter::mitArtikeln);

  state->setKategorieFilter(KategorieFilter::mitNichtErledigten);
  state->_toggleAuswahlModus();
  state->_toggleAuswahlModus();
  EXPECT_EQ(state->_kategorieFilter, KategorieFilter::mitNichtErledigten);
}

// Test the delete-category question in every language (German with the stored name, the
// others with the shown name), and that only the shown supermarket's list loses articles.
TEST_F(ListenOperationen, KategorieLoeschen) {
  prefs->setString("korvella_s2", alsText(std::vector{artikel("b1", "Milch", "Milchprodukte")}));
  starten();
  const std::pair<const char*, const char*> texte[] = {
      {"de", "Alle Artikel in \"Obst & Gemuese\" werden auch gel\u00F6scht."},
      {"pl",
       "Wszystkie artyku\u0142y w kategorii \"Owoce i warzywa\" r\u00F3wnie\u017C zostan\u0105 "
       "usuni\u0119te."},
      {"en", "All items in \"Fruit & Vegetables\" will be deleted as well."},
      {"cs",
       "V\u0161echny polo\u017Eky v kategorii \"Ovoce a zelenina\" budou tak\u00E9 smaz\u00E1ny."},
      {"nl", "Alle artikelen in \"Groenten en fruit\" worden ook verwijderd."},
  };
  for (const auto& [code, text] : texte) {
    sprache(code);
    state->_kategorieLoeschen(kategorie("k9", "Obst & Gemuese"));
    EXPECT_EQ(ui.bestaetigungen.back().text, text);
  }
  EXPECT_EQ(state->_kategorien.size(), 2u);  // every question was cancelled

  sprache("de");
  const BestaetigungsDialog& d = ui.bestaetigungen.back();
  EXPECT_EQ(d.art, BestaetigungsDialog::Art::kategorieLoeschen);
  ui.bestaetigen.antworten = {true};
  state->_kategorieLoeschen(state->_kategorien[1]);
  EXPECT_EQ(ui.bestaetigungen.back().titel, "Kategorie l\u00F6schen?");
  EXPECT_EQ(ui.bestaetigungen.back().bestaetigen, "L\u00F6schen");
  EXPECT_EQ(ids(gespeicherteArtikel("s1")), std::vector<std::string>{"a2"});
  EXPECT_EQ(ausText<Kategorie>(*gespeichert("kategorien")).size(), 1u);
  EXPECT_EQ(ids(gespeicherteArtikel("s2")), std::vector<std::string>{"b1"});
}

// Test the colour dialog's swatches (eleven, twelve with a colour) and its three answers.
TEST_F(ListenOperationen, FarbeAendern) {
  starten();
  ui.farbe.antworten = {FarbWahl{FarbWahl::Art::farbe, "#FFD700"}};
  state->_farbeAendernDialog("a1");
  EXPECT_EQ(ui.farbDialoge[0].titel, "Farbe w\u00E4hlen");
  EXPECT_EQ(ui.farbDialoge[0].felder.size(), 11u);
  EXPECT_EQ(gespeicherteArtikel("s1")[0].farbe, "#FFD700");

  state->_farbeAendernDialog("a1");  // cancelled
  const auto& felder = ui.farbDialoge[1].felder;
  ASSERT_EQ(felder.size(), 12u);
  EXPECT_TRUE(felder[1].ausgewaehlt);
  EXPECT_FALSE(felder.back().farbe);
  EXPECT_EQ(finde("a1").farbe, "#FFD700");

  ui.farbe.antworten = {FarbWahl{FarbWahl::Art::keine, ""}};
  state->_farbeAendernDialog("a1");
  EXPECT_FALSE(gespeicherteArtikel("s1")[0].farbe);
}

// Test delete-all keeps the categories without the tick box and empties them with it, so the
// screen shows no section at all.
TEST_F(ListenOperationen, AlleLoeschen) {
  starten();
  state->setKategorieFilter(KategorieFilter::alle);
  ui.alleLoeschen.antworten = {false};
  state->menueGewaehlt("alle_loeschen");
  const AlleLoeschenDialog& d = ui.alleLoeschenDialoge[0];
  EXPECT_EQ(d.titel, "Alle Artikel l\u00F6schen?");
  EXPECT_EQ(d.haekchenTitel, "Auch Kategorien l\u00F6schen");
  // The dialog tells the truth about the "Rückgängig" offered afterwards.
  EXPECT_EQ(d.text.find("nicht r\u00FCckg\u00E4ngig"), std::string::npos) << d.text;
  EXPECT_NE(d.text.find("\u201ER\u00FCckg\u00E4ngig\u201C"), std::string::npos) << d.text;
  ASSERT_TRUE(ui.letzteAktion);
  EXPECT_EQ(ui.letzteAktion->text, "R\u00FCckg\u00E4ngig");
  EXPECT_TRUE(state->_artikel.empty());
  EXPECT_EQ(gespeichert("korvella_s1"), "[]");
  EXPECT_EQ(state->ansicht().gefilterteKategorien.size(), 2u);

  state->bestand().artikelBearbeiten().push_back(artikel("a5", "Cola", "Getraenke"));
  ui.alleLoeschen.antworten = {true};
  state->menueGewaehlt("alle_loeschen");
  EXPECT_TRUE(state->_artikel.empty());
  EXPECT_EQ(gespeichert("kategorien"), "[]");
  EXPECT_TRUE(state->ansicht().gefilterteKategorien.empty());

  state->bestand().artikelBearbeiten().push_back(artikel("a6", "Cola"));
  state->menueGewaehlt("alle_loeschen");  // cancelled
  EXPECT_EQ(state->_artikel.size(), 1u);
}

// Test the reset: every supermarket's list and the categories are removed, the thirteen
// standard categories come back, supermarkets keep their orders, pictures stay; a save still
// pending from before cannot bring a list back.
TEST_F(ListenOperationen, AllesZuruecksetzen) {
  prefs->setString("korvella_s2", alsText(std::vector{artikel("b1", "Eier")}));
  prefs->setString("standardProdukteBilder", R"({"Milch":"QkFTRTY0"})");
  starten();
  state->bestand().supermaerkteBearbeiten()[1].kategorieReihenfolge = {"Getraenke"};
  state->bestand().supermaerkteBearbeiten()[1].artikelReihenfolge = {"b1"};
  state->_speichernSupermaerkte();
  const auto supermaerkte = gespeichert("supermaerkte");

  std::vector<KorvellaPageState::SpeicherAuftrag> auftraege;
  state->setSpeicherPlaner([&](auto a) { auftraege.push_back(std::move(a)); });
  state->onToggleErledigt("a1");
  ui.bestaetigen.antworten = {true};
  state->menueGewaehlt("alles_zuruecksetzen");
  for (auto& a : auftraege) a();

  const BestaetigungsDialog& d = ui.bestaetigungen.at(0);
  EXPECT_EQ(d.art, BestaetigungsDialog::Art::allesZuruecksetzen);
  EXPECT_EQ(d.titel, "Alles zur\u00FCcksetzen");
  EXPECT_EQ(d.bestaetigen, "Zur\u00FCcksetzen");
  EXPECT_NE(d.text.find("\n\n Es empfiehlt sich"), std::string::npos);
  EXPECT_EQ(d.text.find("nicht r\u00FCckg\u00E4ngig"), std::string::npos) << d.text;
  EXPECT_NE(d.text.find("\u201ER\u00FCckg\u00E4ngig\u201C"), std::string::npos) << d.text;
  EXPECT_FALSE(gespeichert("korvella_s1"));
  EXPECT_FALSE(gespeichert("korvella_s2"));
  EXPECT_TRUE(state->_artikel.empty());
  const auto kategorien = ausText<Kategorie>(*gespeichert("kategorien"));
  ASSERT_EQ(kategorien.size(), 13u);
  EXPECT_EQ(kategorien[0].name, "Obst & Gemuese");
  EXPECT_EQ(kategorien[0].produkte, standardProdukte().at("Obst & Gemuese"));
  EXPECT_EQ(gespeichert("supermaerkte"), supermaerkte);
  EXPECT_EQ(state->_supermaerkte[1].kategorieReihenfolge, std::vector<std::string>{"Getraenke"});
  EXPECT_EQ(state->_standardProdukteBilder.at("Milch"), "QkFTRTY0");
  EXPECT_EQ(ui.nachrichten.back(),
            (Nachricht{"Alle Kategorien und Artikel zur\u00FCckgesetzt", 4000ms}));
  ASSERT_TRUE(ui.letzteAktion);
  EXPECT_EQ(ui.letzteAktion->text, "R\u00FCckg\u00E4ngig");
}

// Test saves without waiting: repeated saves of a key become one write of the newest list,
// and a list still waiting to be written is what another read of it sees.
TEST_F(ListenOperationen, SpeichernOhneWarten) {
  starten();
  std::vector<KorvellaPageState::SpeicherAuftrag> auftraege;
  state->setSpeicherPlaner([&](auto a) { auftraege.push_back(std::move(a)); });
  state->onToggleErledigt("a1");
  state->onAnzahlAendern("a1", 4);
  ASSERT_EQ(auftraege.size(), 1u);
  EXPECT_FALSE(gespeicherteArtikel("s1")[0].istErledigt);

  state->_supermarktWechseln("s2");
  state->_supermarktWechseln("s1");
  EXPECT_TRUE(finde("a1").istErledigt);
  EXPECT_EQ(finde("a1").anzahl, 5);

  for (auto& a : auftraege) a();
  EXPECT_EQ(gespeicherteArtikel("s1"), state->_artikel);
}

// Test the text input dialog's texts and that the answer comes back as typed.
TEST_F(ListenOperationen, TextEingabe) {
  starten();
  ui.textEingabe.antworten = {std::optional<std::string>("  Neu ")};
  EXPECT_EQ(warteBlockierend(state->_showTextInputDialog("Name")), "  Neu ");
  EXPECT_EQ(ui.textEingaben[0], (TextEingabeDialog{"Name", "Name", "Abbrechen", "Weiter"}));
  EXPECT_EQ(warteBlockierend(state->_showTextInputDialog("Name")), std::nullopt);
}

// Test the language dialog's outcome: switches count even on cancel; a new language is
// stored, set on the translator, turns online translation on and is announced; the same
// language changes nothing.
TEST_F(ListenOperationen, SpracheAendern) {
  sprache("en");
  starten();
  ui.sprachDialog = [](SprachDialogZustand& z) {
    z.setMehrsprachig(false);
    return std::optional<std::string>();
  };
  state->_spracheAendern();
  EXPECT_FALSE(einstellungen.mehrsprachig());
  EXPECT_EQ(gespeichert("sprache"), "de");
  EXPECT_EQ(UiUebersetzer::_currentLanguage, "de");
  EXPECT_FALSE(UiUebersetzer::_onlineEnabled);
  EXPECT_TRUE(ui.nachrichten.empty());

  ui.sprachDialog = [](SprachDialogZustand& z) {
    z.setMehrsprachig(true);
    z.setSpracheToggleSichtbar(false);
    return std::optional<std::string>(z.sprache());
  };
  state->_spracheAendern();
  EXPECT_TRUE(einstellungen.mehrsprachig());
  EXPECT_FALSE(einstellungen.spracheToggleSichtbar());
  EXPECT_TRUE(ui.nachrichten.empty());

  ui.sprachDialog = [](SprachDialogZustand& z) {
    z.waehle("en");
    return std::optional<std::string>(z.sprache());
  };
  const int vorher = ui.neuGezeichnet;
  state->_spracheAendern();
  EXPECT_EQ(gespeichert("sprache"), "en");
  EXPECT_EQ(UiUebersetzer::_currentLanguage, "en");
  EXPECT_TRUE(UiUebersetzer::_onlineEnabled);
  EXPECT_EQ(UiUebersetzer::translate("einstellungen"), "Settings");
  EXPECT_EQ(ui.nachrichten, (std::vector<Nachricht>{{"Language changed to English", 4000ms}}));
  EXPECT_GT(ui.neuGezeichnet, vorher);
}

// Test the add page's result: a new article from its fields; as a standard product it joins
// the first category when its own is unknown, only once, and a photo file becomes the
// product's stored picture.
TEST_F(ListenOperationen, ArtikelHinzufuegenMitDialog) {
  starten();
  const auto foto = dir.pfad() / "foto.jpg";
  dateiSchreiben(foto, "JPEGDATEN");
  ArtikelHinzufuegenResult r;
  r.artikel = artikel("egal", "Hafermilch", "Unbekannt");
  r.artikel.anzahl = 2;
  r.artikel.preis = 1.99;
  r.artikel.farbe = "#FFFFFF";
  r.artikel.fotoPath = foto.string();
  r.alsStandardprodukt = true;
  ui.artikelHinzufuegen.antworten = {r, r};

  warteBlockierend(state->_artikelHinzufuegenMitDialog());
  EXPECT_EQ(ui.artikelHinzufuegen.aufrufe.at(0).sprachen,
            (std::vector<std::string>{"de", "pl", "en", "cs", "nl"}));
  const KorvellanItem& neu = state->_artikel.back();
  EXPECT_NE(neu.id, "egal");
  EXPECT_EQ(neu.name, "Hafermilch");
  EXPECT_EQ(neu.anzahl, 2);
  EXPECT_EQ(neu.preis, 1.99);
  EXPECT_FALSE(neu.farbe);
  EXPECT_EQ(neu.fotoPath, foto.string());
  EXPECT_EQ(gespeicherteArtikel("s1"), state->_artikel);
  EXPECT_EQ(ausText<Kategorie>(*gespeichert("kategorien"))[0].produkte,
            (std::vector<std::string>{"Wasser", "Cola", "Hafermilch"}));
  gchar* b64 = g_base64_encode(reinterpret_cast<const guchar*>("JPEGDATEN"), 9);
  EXPECT_EQ(Json::parse(*gespeichert("standardProdukteBilder")).at("Hafermilch").get<std::string>(),
            std::string(b64));
  g_free(b64);
  EXPECT_TRUE(ui.nachrichten.empty());

  warteBlockierend(state->_artikelHinzufuegenMitDialog());
  EXPECT_EQ(state->_artikel.size(), 4u);
  EXPECT_EQ(state->_kategorien[0].produkte.size(), 3u);
  EXPECT_EQ(ui.nachrichten.at(0).text, "Dieses Standardprodukt gibt es in der Kategorie schon");

  // Closed without result.
  warteBlockierend(state->_artikelHinzufuegenMitDialog());
  EXPECT_EQ(state->_artikel.size(), 4u);
}

// Test an added article without photo takes the standard product's picture.
TEST_F(ListenOperationen, ArtikelHinzufuegenMitStandardBild) {
  prefs->setString("standardProdukteBilder", R"({"Quark":"QkFTRTY0"})");
  starten();
  ArtikelHinzufuegenResult r;
  r.artikel = artikel("", "Quark", "Milchprodukte");
  ui.artikelHinzufuegen.antworten = {r};
  warteBlockierend(state->_artikelHinzufuegenMitDialog());
  EXPECT_EQ(state->_artikel.back().fotoPath, "QkFTRTY0");
}

// Test what the edit page can do through its callbacks: the changed record is stored, and a
// standard product is removed at its first place.
TEST_F(ListenOperationen, ArtikelBearbeiten) {
  starten();
  state->bestand().kategorienBearbeiten()[0].produkte.push_back("Quark");
  ui.artikelBearbeiten.beimOeffnen = [](ArtikelBearbeitenEingaben& e) {
    EXPECT_EQ(e.artikel.id, "a1");
    EXPECT_EQ(&e.artikel, &e.artikelListe[0]);
    e.artikelListe[0].name = "Hafermilch";
    e.gespeichert();
    e.standardProduktEntfernen("Quark");
    e.standardProduktEntfernen("Gibt es nicht");
  };
  warteBlockierend(state->onBearbeiten("a1"));
  EXPECT_EQ(ui.artikelBearbeiten.geoeffnet, 1);
  EXPECT_EQ(gespeicherteArtikel("s1")[0].name, "Hafermilch");
  const auto kategorien = ausText<Kategorie>(*gespeichert("kategorien"));
  EXPECT_EQ(kategorien[0].produkte, (std::vector<std::string>{"Wasser", "Cola"}));
  EXPECT_EQ(kategorien[1].produkte, (std::vector<std::string>{"Milch", "Quark"}));

  warteBlockierend(state->onBearbeiten("gibt-es-nicht"));
  EXPECT_EQ(ui.artikelBearbeiten.geoeffnet, 1);
}

// Test the search page's callbacks add (refusing an open duplicate) and delete on the list.
TEST_F(ListenOperationen, ArtikelSuche) {
  starten();
  bool doppelt = true, neu = false;
  ui.artikelSuche.beimOeffnen = [&](ArtikelSucheEingaben& e) {
    doppelt = e.artikelHinzufuegen("milch", "Milchprodukte", 2);
    neu = e.artikelHinzufuegen("Quark", "Milchprodukte", 3);
    e.artikelEntfernen("a2");
    EXPECT_EQ(e.artikel().size(), 2u);
  };
  warteBlockierend(state->_artikelSucheOeffnen());
  EXPECT_FALSE(doppelt);
  EXPECT_TRUE(neu);
  EXPECT_EQ(gespeicherteArtikel("s1").back().anzahl, 3);
  EXPECT_EQ(ids(state->_artikel).front(), "a1");
  EXPECT_EQ(state->_artikel.size(), 2u);
}

// Test the category page's save replaces the category of the same id and ignores others.
TEST_F(ListenOperationen, KategorieBearbeiten) {
  starten();
  ui.kategorieSeite.beimOeffnen = [](KategorieSeiteAufruf& a) {
    EXPECT_EQ(a.sprache, "de");
    ASSERT_TRUE(a.kategorie);
    Kategorie k = *a.kategorie;
    k.name = "Durst";
    a.speichern(k);
    a.speichern(kategorie("fremd", "Fremd"));
  };
  warteBlockierend(state->_kategorieBearbeiten(state->_kategorien[0]));
  const auto kategorien = ausText<Kategorie>(*gespeichert("kategorien"));
  ASSERT_EQ(kategorien.size(), 2u);
  EXPECT_EQ(kategorien[0].name, "Durst");
}

// Test the wake lock follows the button and is stored; "alle erledigen" ticks every article.
TEST_F(ListenOperationen, WachhaltenUndAlleErledigen) {
  starten();
  state->_toggleWakelock();
  state->_toggleWakelock();
  EXPECT_EQ(plattform.aufrufe, (std::vector<std::string>{"update", "wakelock an", "wakelock aus"}));
  EXPECT_EQ(prefs->getBool("wakelock"), false);

  EXPECT_TRUE(state->menueGewaehlt("alle_erledigen"));
  for (const auto& a : gespeicherteArtikel("s1")) EXPECT_TRUE(a.istErledigt) << a.name;
  EXPECT_FALSE(state->menueGewaehlt("einstellungen"));
  EXPECT_TRUE(ui.seiten.geoeffneteSeiten.empty());
}

// Test a main-menu entry opens its page by its id once the page is there, shows it as
// choosable only then, and redraws the list when the page closes.
TEST_F(ListenOperationen, MenueOeffnetSeiteWennSieDaIst) {
  starten();
  auto aktiv = [&](const std::string& wert) {
    for (const auto& e : state->hauptMenue())
      if (e.wert == wert) return e.aktiv;
    return false;
  };
  EXPECT_FALSE(aktiv("kategorien"));
  EXPECT_TRUE(aktiv("alle_erledigen"));
  EXPECT_FALSE(state->menueGewaehlt("kategorien"));
  ui.seiten.seiten.insert("kategorien");
  EXPECT_TRUE(aktiv("kategorien"));
  const int vorher = ui.neuGezeichnet;
  EXPECT_TRUE(state->menueGewaehlt("kategorien"));
  EXPECT_EQ(ui.seiten.geoeffneteSeiten, (std::vector<std::string>{"kategorien"}));
  EXPECT_GT(ui.neuGezeichnet, vorher);
}

// Test every settings change redraws the shown page, and a gone state hears nothing more.
TEST_F(ListenOperationen, EinstellungenZeichnenNeu) {
  starten();
  int vorher = ui.neuGezeichnet;
  einstellungen.setChipsSortierung("aufsteigend");
  EXPECT_EQ(ui.neuGezeichnet, vorher + 1);
  ui.angezeigt = false;
  einstellungen.setChipsSortierung("absteigend");
  EXPECT_EQ(ui.neuGezeichnet, vorher + 1);
  state.reset();
  einstellungen.setChipsSortierung("unsortiert");
  EXPECT_EQ(UiUebersetzer::translate("einstellungen"), "einstellungen");
}

}  // namespace
}  // namespace korvella
