// The list store on its own: when deferred writes land, which write wins, and what pages see
// when they replace a list.
#include <gtest/gtest.h>


#include "logik/fakes/fremder_prozess.hpp"
#include "logik/fakes/listen_daten.hpp"
#include "logik/fakes/schreibsperre.hpp"
#include "logik/listen_bestand.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "testhilfe/temp_verzeichnis.hpp"

namespace korvella::test {
namespace {

using namespace std::chrono_literals;

class Bestand : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs = std::make_unique<PraeferenzSpeicher>(dir.pfad() / PraeferenzSpeicher::kDateiname);
    prefs->setString("supermaerkte",
                     alsText(std::vector{supermarkt("s1", "Aldi"), supermarkt("s2", "Lidl")}));
    prefs->setString("ausgewaehlterSupermarkt", "s1");
    prefs->setString("korvella_s1", alsText(std::vector{artikel("a1", "Milch")}));
    bestand = std::make_unique<ListenBestand>(*prefs);
    ASSERT_TRUE(bestand->laden());
    // Deferred writes wait here until the test runs them.
    bestand->setSpeicherPlaner([this](ListenBestand::SpeicherAuftrag a) {
      auftraege.push_back(std::move(a));
    });
  }

  void ausstehendeSchreiben() {
    auto jetzt = std::move(auftraege);
    auftraege.clear();
    for (auto& a : jetzt) a();
  }

  std::vector<std::string> gespeicherteKategorien() const {
    std::vector<std::string> namen;
    if (auto text = prefs->getString("kategorien"))
      for (const auto& k : ausText<Kategorie>(*text)) namen.push_back(k.name);
    return namen;
  }

  TempVerzeichnis dir;
  std::unique_ptr<PraeferenzSpeicher> prefs;
  std::unique_ptr<ListenBestand> bestand;
  std::vector<ListenBestand::SpeicherAuftrag> auftraege;
};

// Test a new order of the supermarkets when none was ever chosen: the next start shows the
// supermarket the user saw, not the new first one; a stored choice stays as it was.
TEST_F(Bestand, NeueReihenfolgeBehaeltDenGezeigtenSupermarkt) {
  for (bool gewaehlt : {false, true}) {
    SCOPED_TRACE(gewaehlt);
    if (gewaehlt)
      prefs->setString("ausgewaehlterSupermarkt", "s2");
    else
      prefs->remove("ausgewaehlterSupermarkt");
    bestand = std::make_unique<ListenBestand>(*prefs);
    ASSERT_TRUE(bestand->laden());
    const std::string gezeigt = bestand->ausgewaehlterSupermarktId();
    EXPECT_EQ(gezeigt, gewaehlt ? "s2" : "s1");
    bestand->setSupermaerkte({supermarkt("s2", "Lidl"), supermarkt("s1", "Aldi")}, ListenBestand::Warten::ja);
    ListenBestand neuStart(*prefs);
    ASSERT_TRUE(neuStart.laden());
    EXPECT_EQ(neuStart.ausgewaehlterSupermarktId(), gezeigt);
  }
}

// Test the rule that keeps an old text from landing after a newer one: a write that waits, or a
// removal of the key, cancels the write still pending for that key, while pending writes of
// other keys still run.
TEST_F(Bestand, WartenderSchreibvorgangOderEntfernenHebtAusstehendenAuf) {
  struct Fall {
    const char* name;
    std::function<void(ListenBestand&)> danach;
    std::vector<std::string> erwartet;
    bool vorhanden;
  };
  const std::vector<Fall> faelle = {
      {"waiting write",
       [](ListenBestand& b) {
         b.setKategorien({kategorie("k2", "Neu")}, ListenBestand::Warten::ja);
       },
       {"Neu"}, true},
      {"removal", [](ListenBestand& b) { b.entfernen("kategorien"); }, {}, false},
      {"later deferred write",
       [](ListenBestand& b) { b.setKategorien({kategorie("k3", "Spaeter")}); },
       {"Spaeter"}, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    prefs->remove("kategorien");
    bestand->setKategorien({kategorie("k1", "Alt")});
    bestand->setSupermaerkte({supermarkt("s9", "Netto")});
    ASSERT_TRUE(bestand->schreibenAusstehend("kategorien"));
    EXPECT_FALSE(prefs->getString("kategorien"));

    f.danach(*bestand);
    ausstehendeSchreiben();
    EXPECT_FALSE(bestand->schreibenAusstehend("kategorien"));
    EXPECT_EQ(prefs->getString("kategorien").has_value(), f.vorhanden);
    EXPECT_EQ(gespeicherteKategorien(), f.erwartet);
    // The other key's pending write was not touched.
    EXPECT_EQ(ausText<Supermarkt>(*prefs->getString("supermaerkte")).at(0).name, "Netto");
  }
}

// Test a pending write is what a read of another supermarket's list sees, and repeated saves
// before the planner runs become one write of the newest text.
TEST_F(Bestand, AusstehendeSchreibvorgaengeWerdenGelesenUndZusammengefasst) {
  bestand->setKategorien({kategorie("k1", "Eins")});
  bestand->setKategorien({kategorie("k1", "Zwei")});
  EXPECT_EQ(auftraege.size(), 1u);
  ausstehendeSchreiben();
  EXPECT_EQ(gespeicherteKategorien(), (std::vector<std::string>{"Zwei"}));

  // Another supermarket's list is written at once and read back as stored.
  EXPECT_TRUE(bestand->setArtikel("s2", {artikel("b1", "Brot")}));
  EXPECT_TRUE(auftraege.empty());
  const auto gelesen = bestand->leseArtikel("s2");
  ASSERT_FALSE(gelesen.fehler);
  ASSERT_EQ(gelesen.artikel.size(), 1u);
  EXPECT_EQ(gelesen.artikel[0].name, "Brot");
  // The shown list is untouched by it.
  ASSERT_EQ(bestand->artikel().size(), 1u);
  EXPECT_EQ(bestand->artikel()[0].name, "Milch");
}

// Test every replacement tells the listeners which kind of list changed, and switching the
// supermarket refuses a damaged list without changing anything.
TEST_F(Bestand, AenderungenWerdenGemeldet) {
  std::vector<ListenArt> gemeldet;
  bestand->signalGeaendert().connect([&](ListenArt art) { gemeldet.push_back(art); });
  bestand->setSupermaerkte(bestand->supermaerkte());
  bestand->setKategorien({});
  bestand->setArtikel("s1", {});
  bestand->setNotizbuecher(bestand->notizbuecher());
  EXPECT_EQ(gemeldet, (std::vector<ListenArt>{ListenArt::supermaerkte, ListenArt::kategorien,
                                              ListenArt::artikel, ListenArt::notizbuecher}));
  EXPECT_TRUE(bestand->artikel().empty());

  prefs->setString("korvella_s2", "{kaputt");
  gemeldet.clear();
  const auto fehler = bestand->supermarktWaehlen("s2");
  ASSERT_TRUE(fehler);
  EXPECT_EQ(fehler->supermarktName, "Lidl");
  EXPECT_EQ(bestand->ausgewaehlterSupermarktId(), "s1");
  EXPECT_TRUE(gemeldet.empty());
  // The damaged text is guarded: nothing writes over it before a copy was kept.
  EXPECT_FALSE(bestand->setArtikel("s2", {artikel("x", "X")}));
  EXPECT_EQ(prefs->getString("korvella_s2"), "{kaputt");
}

// Test a store another process has locked: every kind of save fails at once instead of waiting,
// is kept with the newest text of its key (reads see it), is reported, is tried again with
// growing pauses while the lock lasts, and lands once it is gone. A waiting write of another
// supermarket's list (a move's target) is not kept: its caller has already reported it.
TEST_F(Bestand, GesperrterSpeicherVerliertNichts) {
  prefs->setWarteZeit(0ms);
  std::vector<std::pair<std::chrono::milliseconds, ListenBestand::SpeicherAuftrag>> runden;
  bestand->setWiederholPlaner([&](std::chrono::milliseconds pause, ListenBestand::SpeicherAuftrag a) {
    runden.emplace_back(pause, std::move(a));
  });
  std::vector<std::size_t> meldungen;  // how many keys were unsaved at each report
  bestand->signalSpeicherStand().connect(
      [&] { meldungen.push_back(bestand->nichtGespeichert().size()); });
  const auto datei = dir.pfad() / PraeferenzSpeicher::kDateiname;

  Schreibsperre sperre(datei);
  bestand->setKategorien({kategorie("k1", "Alt")});
  ausstehendeSchreiben();
  EXPECT_EQ(bestand->nichtGespeichert(), std::set<std::string>{"kategorien"});
  EXPECT_EQ(meldungen, std::vector<std::size_t>{1});
  ASSERT_EQ(runden.size(), 1u);
  EXPECT_EQ(runden[0].first, ListenBestand::kErstePause);

  // The newest text of a key wins; waiting writes and removals are kept as well.
  bestand->setKategorien({kategorie("k2", "Neu")});
  ausstehendeSchreiben();
  EXPECT_FALSE(bestand->supermarktWaehlen("s2"));
  EXPECT_FALSE(bestand->entfernen("korvella_s1"));
  EXPECT_FALSE(bestand->setArtikel("s1", {artikel("v", "Verschoben")}, ListenBestand::Warten::ja));
  EXPECT_EQ(bestand->nichtGespeichert(),
            (std::set<std::string>{"ausgewaehlterSupermarkt", "kategorien", "korvella_s1"}));
  EXPECT_EQ(bestand->gespeicherterText("kategorien"), alsText(std::vector{kategorie("k2", "Neu")}));
  EXPECT_FALSE(bestand->gespeicherterText("korvella_s1"));
  EXPECT_EQ(runden.size(), 1u) << "one round at a time";

  // Still locked: the round fails and the pause grows.
  runden[0].second();
  ASSERT_EQ(runden.size(), 2u);
  EXPECT_EQ(runden[1].first, 2 * ListenBestand::kErstePause);
  EXPECT_EQ(bestand->nichtGespeichert().size(), 3u);

  sperre.freigeben();
  runden[1].second();
  EXPECT_TRUE(bestand->nichtGespeichert().empty());
  EXPECT_FALSE(bestand->schreibenAusstehend("kategorien"));
  EXPECT_EQ(runden.size(), 2u);
  ASSERT_FALSE(meldungen.empty());
  EXPECT_EQ(meldungen.back(), 0u);

  // What another process sees now.
  PraeferenzSpeicher anderer(datei);
  EXPECT_EQ(anderer.getString("kategorien"), alsText(std::vector{kategorie("k2", "Neu")}));
  EXPECT_EQ(anderer.getString("ausgewaehlterSupermarkt"), "s2");
  EXPECT_FALSE(anderer.getString("korvella_s1"));
}

// Test the same with another program holding the lock, as a user's sqlite3 shell or backup
// tool does: once it has let go and ended, the next round stores what was kept, and it is in
// the store's files, where every other program reads it.
TEST_F(Bestand, NachFremderSperreSpeichertDieNaechsteRunde) {
  const auto datei = dir.pfad() / PraeferenzSpeicher::kDateiname;
  // Opened again, as at every start after the first: the store is in WAL mode already.
  bestand.reset();
  prefs.reset();
  prefs = std::make_unique<PraeferenzSpeicher>(datei);
  bestand = std::make_unique<ListenBestand>(*prefs);
  ASSERT_TRUE(bestand->laden());
  bestand->setSpeicherPlaner([this](ListenBestand::SpeicherAuftrag a) {
    auftraege.push_back(std::move(a));
  });
  prefs->setWarteZeit(10ms);
  std::vector<std::pair<std::chrono::milliseconds, ListenBestand::SpeicherAuftrag>> runden;
  bestand->setWiederholPlaner([&](std::chrono::milliseconds pause, ListenBestand::SpeicherAuftrag a) {
    runden.emplace_back(pause, std::move(a));
  });
  const std::string neu = alsText(std::vector{kategorie("k1", "Neu")});

  FremdeSchreibsperre sperre(datei);
  bestand->setKategorien({kategorie("k1", "Neu")});
  ausstehendeSchreiben();
  ASSERT_EQ(bestand->nichtGespeichert(), std::set<std::string>{"kategorien"});
  ASSERT_EQ(runden.size(), 1u);
  runden[0].second();
  ASSERT_EQ(runden.size(), 2u) << "still locked: another round";

  sperre.freigeben();
  runden[1].second();
  EXPECT_TRUE(bestand->nichtGespeichert().empty());
  EXPECT_EQ(vonAussenGelesen(datei, "kategorien"), neu);
  // A later write, too, goes where others read it.
  bestand->setKategorien({kategorie("k2", "Danach")});
  ausstehendeSchreiben();
  EXPECT_EQ(vonAussenGelesen(datei, "kategorien"), alsText(std::vector{kategorie("k2", "Danach")}));
}

// Test a change that could not be stored is written when the store goes away once the lock is
// gone, and tried at once when asked (the screen's retry button).
TEST_F(Bestand, GesperrterSpeicherSchreibtBeimNachholenUndSchliessen) {
  prefs->setWarteZeit(0ms);
  const auto datei = dir.pfad() / PraeferenzSpeicher::kDateiname;
  {
    Schreibsperre sperre(datei);
    bestand->setKategorien({kategorie("k1", "Erste")});
    ausstehendeSchreiben();
    EXPECT_FALSE(bestand->nachholen());
    sperre.freigeben();
    EXPECT_TRUE(bestand->nachholen());
    EXPECT_EQ(gespeicherteKategorien(), std::vector<std::string>{"Erste"});
  }
  {
    Schreibsperre sperre(datei);
    bestand->setKategorien({kategorie("k2", "Zweite")});
    ausstehendeSchreiben();
    bestand->setSupermaerkte({supermarkt("s3", "Penny")});
    ausstehendeSchreiben();
    EXPECT_EQ(bestand->nichtGespeichert().size(), 2u);
  }
  bestand.reset();
  PraeferenzSpeicher anderer(datei);
  EXPECT_EQ(anderer.getString("kategorien"), alsText(std::vector{kategorie("k2", "Zweite")}));
  EXPECT_EQ(anderer.getString("supermaerkte"), alsText(std::vector{supermarkt("s3", "Penny")}));
}

}  // namespace
}  // namespace korvella::test
