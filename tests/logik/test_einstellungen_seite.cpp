// The settings page's state: which rows show under which settings, what the info box and the
// translator choice say, that every change is stored at once and redraws, the mail links and
// the access-key fields (secret store only).
#include <gtest/gtest.h>

#include <cstdlib>

#include <sqlite3.h>

#include "logik/app_einstellungen.hpp"
#include "logik/einstellungen_state.hpp"
#include "logik/geheim_speicher.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "testhilfe/temp_verzeichnis.hpp"

namespace korvella {
namespace {

class FakeEinstellungenOberflaeche : public EinstellungenOberflaeche {
 public:
  void neuZeichnen() override { ++gezeichnet; }
  bool istAngezeigt() const override { return true; }
  void zeigeNachricht(const std::string& text) override { nachrichten.push_back(text); }
  bool urlStarten(const std::string& adresse) override {
    geoeffnet.push_back(adresse);
    return true;
  }
  int gezeichnet = 0;
  std::vector<std::string> nachrichten;
  std::vector<std::string> geoeffnet;
};

// "S:id" for a switch, "A:id" for a drop-down, "I" for the info box, "U" or "U-" (dividers
// only) for the translator choice.
std::vector<std::string> art(const std::vector<EinstellungZeile>& zeilen) {
  std::vector<std::string> aus;
  for (const auto& z : zeilen) {
    if (auto* s = std::get_if<SchalterZeile>(&z)) aus.push_back("S:" + std::string(beschreibung(s->id).name));
    else if (auto* a = std::get_if<AuswahlZeile>(&z)) aus.push_back("A:" + std::string(beschreibung(a->id).name));
    else if (std::holds_alternative<InfoBox>(z)) aus.push_back("I");
    else aus.push_back(std::get<UebersetzerWahl>(z).dienste ? "U" : "U-");
  }
  return aus;
}

template <typename T>
T finde(const std::vector<EinstellungZeile>& zeilen) {
  for (const auto& z : zeilen)
    if (auto* t = std::get_if<T>(&z)) return *t;
  throw std::runtime_error("row missing");
}

class EinstellungenSeiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("KORVELLA_GEHEIMNISSE", "datei", 1);
    MlTranslator::zuruecksetzen();
    MlTranslator::initialize(prefs(), geheim);
    e.initialisieren(prefs());
    state = std::make_unique<EinstellungenState>(e, prefs(), ui);
  }
  void TearDown() override {
    state.reset();
    MlTranslator::zuruecksetzen();
    PraeferenzSpeicher::instanzSchliessen();
  }
  static PraeferenzSpeicher& prefs() { return PraeferenzSpeicher::instanz(); }

  test::TempDatenVerzeichnis daten;
  GeheimSpeicher geheim{daten.pfad(), GeheimSpeicher::Ort::nurDatei};
  AppEinstellungen e;
  FakeEinstellungenOberflaeche ui;
  std::unique_ptr<EinstellungenState> state;
};

using V = std::vector<std::string>;

// Test the rows with their conditions: rows 2 and 9 need "Mehrsprachig", row 4 the chips, and
// offline translation leaves only the dividers of row 9.
TEST_F(EinstellungenSeiteTest, ZeilenUndBedingungen) {
  EXPECT_EQ(art(state->zeilen()),
            (V{"S:mehrsprachig", "S:spracheToggleSichtbar", "S:produktChipsAnzeigen",
               "A:chipsSortierung", "A:spracheingabeModus", "S:autokorrektur",
               "A:uebersetzungsModus", "I", "U", "S:bildschirmAn", "S:updateCheckAktiviert",
               "A:erscheinungsbild"}));

  state->setSchalter(Einstellung::mehrsprachig, false);
  EXPECT_EQ(art(state->zeilen()),
            (V{"S:mehrsprachig", "S:produktChipsAnzeigen", "A:chipsSortierung",
               "A:spracheingabeModus", "S:autokorrektur", "A:uebersetzungsModus", "I",
               "S:bildschirmAn", "S:updateCheckAktiviert", "A:erscheinungsbild"}));
  const auto info = finde<InfoBox>(state->zeilen());
  EXPECT_EQ(info.erklaerung,
            "Nutzt DeepL oder LibreTranslate für vollständige Übersetzung. Benötigt "
            "Internetverbindung und ggf. API-Key. Übersetzungen werden nur durchgeführt, wenn "
            "\"Mehrsprachig\" aktiviert ist.");

  state->setSchalter(Einstellung::mehrsprachig, true);
  state->setSchalter(Einstellung::produktChipsAnzeigen, false);
  state->setAuswahl(Einstellung::uebersetzungsModus, std::string("offline"));
  EXPECT_EQ(art(state->zeilen()),
            (V{"S:mehrsprachig", "S:spracheToggleSichtbar", "S:produktChipsAnzeigen",
               "A:spracheingabeModus", "S:autokorrektur", "A:uebersetzungsModus", "I", "U-",
               "S:bildschirmAn", "S:updateCheckAktiviert", "A:erscheinungsbild"}));
  EXPECT_TRUE(finde<UebersetzerWahl>(state->zeilen()).zeilen.empty());
}

// Test the info box for each translation mode, with and without "Mehrsprachig".
TEST_F(EinstellungenSeiteTest, InfoBoxJeModus) {
  struct Fall {
    const char* modus;
    const char* titel;
    const char* erklaerung;
  };
  const std::string satz = " Übersetzungen werden nur durchgeführt, wenn \"Mehrsprachig\" aktiviert ist.";
  for (const Fall& f :
       {Fall{"online", "Online: Alle Produkte werden übersetzt",
             "Nutzt DeepL oder LibreTranslate für vollständige Übersetzung. Benötigt "
             "Internetverbindung und ggf. API-Key."},
        Fall{"offline", "Offline: Nur Kategorien übersetzen",
             "Übersetzt keine Produktnamen, nur Kategorien. Spart Rechenleistung."},
        Fall{"kategorien", "Nur Kategorien: Übersetzt nur Kategorien",
             "Nur Kategorienamen werden übersetzt. Produkte bleiben in Originalsprache. Spart "
             "Rechenleistung."},
        Fall{"unbekannt", "", ""}}) {
    // An unknown stored mode comes from a hand-edited store; the setter takes what it gets.
    e.setUebersetzungsModus(f.modus);
    for (bool mehr : {true, false}) {
      e.setMehrsprachig(mehr);
      const auto box = finde<InfoBox>(state->zeilen());
      EXPECT_EQ(box.titel, f.titel) << f.modus;
      EXPECT_EQ(box.erklaerung, f.erklaerung + (mehr ? std::string() : satz)) << f.modus;
    }
  }
}

// Test every change is stored at once, shown at once, and that a drop-down reporting no
// choice or a value it does not offer changes nothing.
TEST_F(EinstellungenSeiteTest, AenderungenSofortGespeichert) {
  struct Fall {
    Einstellung id;
    const char* key;
    bool standard;
  };
  for (const Fall& f : {Fall{Einstellung::mehrsprachig, "mehrsprachig", true},
                        Fall{Einstellung::spracheToggleSichtbar, "spracheToggleSichtbar", true},
                        Fall{Einstellung::produktChipsAnzeigen, "produktChipsAnzeigen", true},
                        Fall{Einstellung::autokorrektur, "autokorrektur", true},
                        Fall{Einstellung::bildschirmAn, "wakelock", false},
                        Fall{Einstellung::updateCheckAktiviert, "updateCheckAktiviert", true}}) {
    const int vorher = ui.gezeichnet;
    state->setSchalter(f.id, !f.standard);
    EXPECT_EQ(prefs().getBool(f.key), !f.standard) << f.key;
    EXPECT_EQ(ui.gezeichnet, vorher + 1) << f.key;
  }
  state->setAuswahl(Einstellung::chipsSortierung, std::string("absteigend"));
  state->setAuswahl(Einstellung::spracheingabeModus, std::string("beide"));
  state->setAuswahl(Einstellung::uebersetzungsModus, std::string("kategorien"));
  state->setAuswahl(Einstellung::erscheinungsbild, std::string("dunkel"));
  EXPECT_EQ(prefs().getString("chipsSortierung"), "absteigend");
  EXPECT_EQ(prefs().getString("erscheinungsbild"), "dunkel");
  EXPECT_EQ(prefs().getString("spracheingabeModus"), "beide");
  EXPECT_EQ(prefs().getString("uebersetzungsModus"), "kategorien");

  state->setSchalter(Einstellung::produktChipsAnzeigen, true);
  const int vorher = ui.gezeichnet;
  state->setAuswahl(Einstellung::chipsSortierung, std::nullopt);
  state->setAuswahl(Einstellung::chipsSortierung, std::string("zufaellig"));
  state->setAuswahl(Einstellung::spracheingabeModus, std::string("online"));
  state->setAuswahl(Einstellung::erscheinungsbild, std::string("Dunkel"));
  EXPECT_EQ(e.chipsSortierung(), "absteigend");
  EXPECT_EQ(e.erscheinungsbild(), "dunkel");
  EXPECT_EQ(e.spracheingabeModus(), "beide");
  EXPECT_EQ(ui.gezeichnet, vorher);
  std::optional<AuswahlZeile> sortierung;
  for (const auto& z : state->zeilen())
    if (auto* a = std::get_if<AuswahlZeile>(&z); a && a->id == Einstellung::chipsSortierung) sortierung = *a;
  ASSERT_TRUE(sortierung);
  EXPECT_EQ(sortierung->wert, "absteigend");
  EXPECT_EQ(sortierung->eintraege.size(), 3u);
  EXPECT_TRUE(ui.nachrichten.empty());
}

// Test a write that fails keeps the value for this run, says so and still redraws.
TEST_F(EinstellungenSeiteTest, SchreibfehlerWirdGemeldet) {
  PraeferenzSpeicher::instanzSchliessen();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((daten.pfad() / PraeferenzSpeicher::kDateiname).c_str(), &db), SQLITE_OK);
  for (const char* wann : {"INSERT", "UPDATE"}) {
    const std::string sql = std::string("CREATE TRIGGER voll_") + wann + " BEFORE " + wann +
                            " ON praeferenzen BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  }
  sqlite3_close(db);
  AppEinstellungen voll;
  voll.initialisieren(prefs());
  EinstellungenState s(voll, prefs(), ui);
  const int vorher = ui.gezeichnet;
  s.setSchalter(Einstellung::produktChipsAnzeigen, false);
  EXPECT_FALSE(voll.produktChipsAnzeigen());
  EXPECT_EQ(ui.nachrichten, V{"Die Einstellung konnte nicht gespeichert werden."});
  EXPECT_GT(ui.gezeichnet, vorher);
  EXPECT_EQ(art(s.zeilen())[3], "A:spracheingabeModus");
}

// Test choosing DeepL stores "deepl" and marks its row; the service rows carry their texts.
TEST_F(EinstellungenSeiteTest, UebersetzerWahl) {
  auto wahl = finde<UebersetzerWahl>(state->zeilen());
  ASSERT_EQ(wahl.zeilen.size(), 3u);
  EXPECT_EQ(wahl.zeilen[0].titel, "MyMemory");
  EXPECT_TRUE(wahl.zeilen[0].gewaehlt);
  EXPECT_FALSE(wahl.zeilen[0].mail);
  EXPECT_EQ(wahl.zeilen[1].untertitel,
            "Höchste Qualität, Produktnamen werden an DeepL-Server gesendet.");
  EXPECT_EQ(wahl.zeilen[1].mailText,
            "Mail für weitere Infos über die kostenpflichtiger Nutzung von DeepL: ");
  EXPECT_EQ(wahl.zeilen[2].titel, "LibreTranslate");

  const int vorher = ui.gezeichnet;
  state->setUebersetzer(UebersetzerTyp::deepl);
  EXPECT_EQ(prefs().getString("uebersetzer_typ"), "deepl");
  EXPECT_EQ(MlTranslator::_aktuellerUebersetzer, UebersetzerTyp::deepl);
  EXPECT_EQ(ui.gezeichnet, vorher + 1);
  wahl = finde<UebersetzerWahl>(state->zeilen());
  EXPECT_FALSE(wahl.zeilen[0].gewaehlt);
  EXPECT_TRUE(wahl.zeilen[1].gewaehlt);
}

// Test the mail links: the support address from its setting with the subject per service, and
// an address that would smuggle more into the mail is neither shown as a link nor opened.
TEST_F(EinstellungenSeiteTest, MailLinks) {
  auto wahl = finde<UebersetzerWahl>(state->zeilen());
  ASSERT_TRUE(wahl.zeilen[1].mail);
  EXPECT_EQ(wahl.zeilen[1].mail->adresse, "support@korvella.app");
  EXPECT_EQ(wahl.zeilen[1].mail->uri,
            "mailto:support@korvella.app?subject=DeepL-%C3%9Cbersetzung%20-%20Anfrage");
  state->_oeffneEmail(UebersetzerTyp::libretranslate);
  EXPECT_EQ(ui.geoeffnet,
            V{"mailto:support@korvella.app?subject=LibreTranslate%20-%20Anfrage"});

  prefs().setString("support_email", "hilfe+deepl@example.org");
  EXPECT_EQ(finde<UebersetzerWahl>(state->zeilen()).zeilen[1].mail->adresse,
            "hilfe+deepl@example.org");
  for (const char* boese : {"a@b.org?attach=/etc/passwd", "a@b.org&body=x", "a b@c.org",
                            "a@b.org\r\nBcc: x@y.org", "keine-adresse", "@b.org", "a@"}) {
    prefs().setString("support_email", boese);
    EXPECT_FALSE(finde<UebersetzerWahl>(state->zeilen()).zeilen[1].mail) << boese;
    state->_oeffneEmail(UebersetzerTyp::deepl);
  }
  EXPECT_EQ(ui.geoeffnet.size(), 1u);
}

// Test a key goes to the secret store and nowhere in the preference store, is in force at once,
// shows only shortened, and an empty field removes it.
TEST_F(EinstellungenSeiteTest, SchluesselFelder) {
  auto felder = finde<UebersetzerWahl>(state->zeilen()).schluessel;
  ASSERT_EQ(felder.size(), 2u);
  EXPECT_EQ(felder[0].titel, "DeepL-API-Key");
  EXPECT_EQ(felder[1].titel, "LibreTranslate-API-Key");
  EXPECT_EQ(felder[0].zustand, "Kein Schlüssel gespeichert");

  state->setSchluessel(UebersetzerTyp::deepl, "  geheim-deepl-0123456789:fx\n");
  EXPECT_EQ(MlTranslator::deeplApiKey(), "geheim-deepl-0123456789:fx");
  EXPECT_EQ(geheim.lesen("deepl_api_key"), "geheim-deepl-0123456789:fx");
  for (const auto& key : prefs().getKeys()) {
    EXPECT_EQ(prefs().getString(key).value_or("").find("geheim-deepl"), std::string::npos) << key;
  }
  EXPECT_EQ(ui.nachrichten, V{"DeepL-API-Key gespeichert."});
  felder = finde<UebersetzerWahl>(state->zeilen()).schluessel;
  EXPECT_TRUE(felder[0].gesetzt);
  EXPECT_EQ(felder[0].zustand, "Gespeichert: " + geheimnisGekuerzt("geheim-deepl-0123456789:fx"));
  EXPECT_EQ(felder[0].zustand.find("0123456"), std::string::npos);
  EXPECT_FALSE(felder[1].gesetzt);

  state->setSchluessel(UebersetzerTyp::deepl, "   ");
  EXPECT_EQ(MlTranslator::deeplApiKey(), "");
  EXPECT_EQ(geheim.lesen("deepl_api_key"), std::nullopt);
  EXPECT_EQ(ui.nachrichten.back(), "DeepL-API-Key entfernt.");
  // Removing what is not there says nothing.
  state->setSchluessel(UebersetzerTyp::libretranslate, "");
  EXPECT_EQ(ui.nachrichten.size(), 2u);
}

// Test the appearance row speaks the interface's language (the page's other rows stay German)
// and offers the same three values in each.
TEST_F(EinstellungenSeiteTest, ErscheinungsbildInDerSpracheDerOberflaeche) {
  struct Fall {
    const char* sprache;
    V texte;
  };
  for (const Fall& f : {Fall{"de", {"Erscheinungsbild", "System", "Hell", "Dunkel"}},
                        Fall{"en", {"Appearance", "System", "Light", "Dark"}},
                        Fall{"nl", {"Weergave", "Systeem", "Licht", "Donker"}}}) {
    e.setAktuelleSprache(f.sprache);
    const auto zeilen = state->zeilen();
    const auto& zeile = std::get<AuswahlZeile>(zeilen.back());
    V texte{zeile.titel};
    V werte;
    for (const auto& eintrag : zeile.eintraege) {
      texte.push_back(eintrag.text);
      werte.push_back(eintrag.wert);
    }
    EXPECT_EQ(texte, f.texte) << f.sprache;
    EXPECT_EQ(werte, (V{"system", "hell", "dunkel"})) << f.sprache;
    EXPECT_EQ(zeile.wert, "system") << f.sprache;
  }
}

}  // namespace
}  // namespace korvella
