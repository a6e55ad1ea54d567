// The settings store: defaults, loading, setters, listeners and failed writes.
#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "logik/app_einstellungen.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "logik/fakes/schreibsperre.hpp"
#include "testhilfe/temp_verzeichnis.hpp"

namespace korvella {
namespace {

// Gives each test its own SQLite file in a temporary directory and a settings object that is not
// loaded yet. A test calls initialisieren() itself, so it can put values into the store first or
// leave loading out. The listener is connected before that, which is why the load itself counts as
// the first of the meldungen.
class EinstellungenTest : public ::testing::Test {
 protected:
  test::TempVerzeichnis dir;
  // The order of these members matters: the path needs the directory and the store needs the path.
  // Destruction runs backwards, so the store is closed before its directory goes.
  std::filesystem::path datei = dir.pfad() / "p.sqlite";
  std::unique_ptr<PraeferenzSpeicher> prefs = std::make_unique<PraeferenzSpeicher>(datei);
  AppEinstellungen e;
  int meldungen = 0;

  void SetUp() override { e.addListener([this] { ++meldungen; }); }
};

// Test loading from an empty store gives every getter its default and tells listeners once for the
// whole load, not once per setting.
TEST_F(EinstellungenTest, LeererSpeicherGibtStandardwerteUndMeldetEinmal) {
  e.initialisieren(*prefs);
  EXPECT_EQ(meldungen, 1);
  EXPECT_EQ(e.aktuelleSprache(), "de");
  EXPECT_TRUE(e.mehrsprachig());
  EXPECT_TRUE(e.spracheToggleSichtbar());
  EXPECT_FALSE(e.bildschirmAn());
  EXPECT_TRUE(e.updateCheckAktiviert());
  EXPECT_TRUE(e.produktChipsAnzeigen());
  EXPECT_EQ(e.spracheingabeModus(), "tastatur");
  EXPECT_EQ(e.uebersetzungsModus(), "online");
  EXPECT_TRUE(e.autokorrektur());
  EXPECT_EQ(e.chipsSortierung(), "unsortiert");
  EXPECT_TRUE(prefs->getKeys().empty()) << "loading must not write";
}

// Test loading takes stored texts as they are, without checking them against known choices, while
// a value of the wrong kind counts as absent.
TEST_F(EinstellungenTest, GespeicherteWerteWerdenUnveraendertGeladen) {
  prefs->setString("sprache", "fr");
  prefs->setBool("wakelock", true);
  prefs->setBool("mehrsprachig", false);
  prefs->setString("chipsSortierung", "irgendwas");
  prefs->setString("autokorrektur", "nein");  // wrong kind: the default stays
  e.initialisieren(*prefs);
  EXPECT_EQ(e.aktuelleSprache(), "fr");
  EXPECT_TRUE(e.bildschirmAn());
  EXPECT_FALSE(e.mehrsprachig());
  EXPECT_EQ(e.chipsSortierung(), "irgendwas");
  EXPECT_TRUE(e.autokorrektur());
}

// Test each setter writes at once and tells listeners once; the values all differ from the
// defaults, since an equal one would be skipped.
TEST_F(EinstellungenTest, SetterSchreibenUnterIhremSchluesselUndMelden) {
  e.initialisieren(*prefs);
  e.setBildschirmAn(true);
  e.setAktuelleSprache("cs");
  e.setMehrsprachig(false);
  e.setSpracheToggleSichtbar(false);
  e.setUpdateCheckAktiviert(false);
  e.setProduktChipsAnzeigen(false);
  e.setSpracheingabeModus("beide");
  e.setUebersetzungsModus("kategorien");
  e.setAutokorrektur(false);
  e.setChipsSortierung("absteigend");
  // One for the load plus one for each of the ten setters.
  EXPECT_EQ(meldungen, 11);
  EXPECT_EQ(prefs->getBool("wakelock"), true);
  // This setting is stored under "wakelock", not under its own name; with another key, values
  // already stored would no longer be found.
  EXPECT_FALSE(prefs->containsKey("bildschirmAn"));

  // The first store is closed and the file opened again, so the values below must come from disk
  // and not from memory.
  prefs.reset();
  PraeferenzSpeicher neu(datei);
  AppEinstellungen wieder;
  wieder.initialisieren(neu);
  EXPECT_EQ(wieder.aktuelleSprache(), "cs");
  EXPECT_TRUE(wieder.bildschirmAn());
  EXPECT_FALSE(wieder.mehrsprachig());
  EXPECT_FALSE(wieder.spracheToggleSichtbar());
  EXPECT_FALSE(wieder.updateCheckAktiviert());
  EXPECT_FALSE(wieder.produktChipsAnzeigen());
  EXPECT_EQ(wieder.spracheingabeModus(), "beide");
  EXPECT_EQ(wieder.uebersetzungsModus(), "kategorien");
  EXPECT_FALSE(wieder.autokorrektur());
  EXPECT_EQ(wieder.chipsSortierung(), "absteigend");
}

// Test setting the value already in force is a no-op: the only message is the one from the load,
// and no key appears in the store.
TEST_F(EinstellungenTest, GleicherWertSchreibtNichtsUndMeldetNichts) {
  e.initialisieren(*prefs);
  e.setAktuelleSprache("de");
  e.setBildschirmAn(false);
  EXPECT_EQ(meldungen, 1);
  EXPECT_TRUE(prefs->getKeys().empty());
}

TEST_F(EinstellungenTest, ListenerInReihenfolgeUndAbmeldbar) {
  std::string reihenfolge;
  auto a = e.addListener([&] { reihenfolge += "a"; });
  e.addListener([&] { reihenfolge += "b"; });
  e.initialisieren(*prefs);
  a.disconnect();
  e.setAktuelleSprache("en");
  // The load calls a and then b, giving "ab"; after a is disconnected the change adds only the
  // second "b".
  EXPECT_EQ(reihenfolge, "abb");
}

// Test a setter before initialisieren() throws, as there is no store to write to yet.
TEST_F(EinstellungenTest, SetterVorDemLadenSchlagenFehl) {
  EXPECT_THROW(e.setAktuelleSprache("en"), std::logic_error);
}

// Test a failed write keeps the new value in memory, tells nobody and reaches the caller.
TEST_F(EinstellungenTest, FehlgeschlagenesSchreiben) {
  e.initialisieren(*prefs);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(datei.c_str(), &db), SQLITE_OK);
  // The trigger is part of the database file, so it also stops inserts made through the fixture's
  // own connection, while reads keep working.
  sqlite3_exec(db, "CREATE TRIGGER voll BEFORE INSERT ON praeferenzen "
                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END;", nullptr, nullptr, nullptr);
  EXPECT_THROW(e.setAktuelleSprache("nl"), SpeicherFehler);
  EXPECT_EQ(e.aktuelleSprache(), "nl");
  // Still only the message from the load: listeners are not told of a value that did not reach the
  // store.
  EXPECT_EQ(meldungen, 1);
  EXPECT_FALSE(prefs->getString("sprache"));
  sqlite3_close(db);
}

// Test a setting the locked store refused waits, newest value per key, is stored by
// nachholen() once the lock is gone, and a later write of the same key that succeeds replaces
// it; the state signal fires when settings start and stop waiting.
TEST_F(EinstellungenTest, AbgelehntesSchreibenWirdNachgeholt) {
  e.initialisieren(*prefs);
  // Without a wait, a write against the lock fails at once instead of holding up the test.
  prefs->setWarteZeit(std::chrono::milliseconds(0));
  int stand = 0;
  e.signalSpeicherStand().connect([&] { ++stand; });
  {
    test::Schreibsperre sperre(datei);
    EXPECT_THROW(e.setMehrsprachig(false), SpeicherFehler);
    EXPECT_THROW(e.setAktuelleSprache("pl"), SpeicherFehler);
    EXPECT_THROW(e.setAktuelleSprache("cs"), SpeicherFehler);
    EXPECT_TRUE(e.nichtGespeichert());
    // Three refused writes but one signal, because it marks the change from nothing waiting to
    // something waiting, not each refusal.
    EXPECT_EQ(stand, 1);
    // A retry under the lock fails too and must keep the waiting values, or they would be lost.
    EXPECT_FALSE(e.nachholen());
    EXPECT_TRUE(e.nichtGespeichert());
  }
  EXPECT_TRUE(e.nachholen());
  EXPECT_FALSE(e.nichtGespeichert());
  EXPECT_EQ(stand, 2);
  PraeferenzSpeicher neu(datei);
  EXPECT_EQ(neu.getBool("mehrsprachig"), std::optional<bool>(false));
  // "pl" and "cs" were both refused under the same key; only the newer one is stored.
  EXPECT_EQ(neu.getString("sprache"), std::optional<std::string>("cs"));

  {
    test::Schreibsperre sperre(datei);
    EXPECT_THROW(e.setAktuelleSprache("pl"), SpeicherFehler);
  }
  // This write succeeds while "pl" is still waiting, so "pl" has to be dropped; otherwise the next
  // nachholen() would put the older value over "en".
  e.setAktuelleSprache("en");
  EXPECT_FALSE(e.nichtGespeichert());
  // With nothing left to wait for, nachholen() reports success.
  EXPECT_TRUE(e.nachholen());
  EXPECT_EQ(PraeferenzSpeicher(datei).getString("sprache"), std::optional<std::string>("en"));
}

// Test every row of the settings table is read and written by the table alone: a value other
// than the default lands under the row's key in the row's kind, and a fresh load gives it back.
TEST_F(EinstellungenTest, JedeZeileDerTabelleSchreibtUndLiestIhrenSchluessel) {
  e.initialisieren(*prefs);
  for (const auto& b : kEinstellungen) {
    SCOPED_TRACE(std::string(b.name));
    if (b.art == EinstellungArt::schalter) {
      // The opposite of the default, because setting the default itself would write nothing and
      // leave the key missing.
      e.setzen(b.id, !b.standardWahr);
      EXPECT_EQ(prefs->getBool(b.key), !b.standardWahr);
    } else {
      // Picks a text that differs from the default: "xx" if the row lists no values, otherwise the
      // last listed value, or the first when the last is the default.
      const std::string anders =
          b.werte.empty() ? "xx" : std::string(b.werte.back().wert == b.standardText ? b.werte.front().wert
                                                                                     : b.werte.back().wert);
      e.setzen(b.id, anders);
      EXPECT_EQ(prefs->getString(b.key), anders);
    }
  }
  // A second settings object on the same store has only the stored values to go by, so a row read
  // under a different key than it was written would show its default here.
  AppEinstellungen neu;
  neu.initialisieren(*prefs);
  for (const auto& b : kEinstellungen) {
    SCOPED_TRACE(std::string(b.name));
    if (b.art == EinstellungArt::schalter) EXPECT_EQ(neu.wahr(b.id), !b.standardWahr);
    else EXPECT_NE(neu.text(b.id), b.standardText);
  }
  // Two rows sharing a key would overwrite each other and leave fewer keys than rows.
  EXPECT_EQ(prefs->getKeys().size(), kEinstellungen.size()) << "one key per setting";
}

// Test a value of the other kind is refused before anything is written or told.
TEST_F(EinstellungenTest, WertDerFalschenArtWirdAbgelehnt) {
  e.initialisieren(*prefs);
  const int vorher = meldungen;
  // The text "true" is not converted for a switch; the kind has to match the table row, for
  // reading through text() as well.
  EXPECT_THROW(e.setzen(Einstellung::bildschirmAn, std::string("true")), std::logic_error);
  EXPECT_THROW(e.setzen(Einstellung::chipsSortierung, true), std::logic_error);
  EXPECT_THROW((void)e.text(Einstellung::mehrsprachig), std::logic_error);
  EXPECT_TRUE(prefs->getKeys().empty());
  EXPECT_EQ(meldungen, vorher);
}

}  // namespace
}  // namespace korvella
