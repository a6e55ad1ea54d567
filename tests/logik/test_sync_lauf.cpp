// One sync run against a task server held in memory: the writes go out side by side, bounded,
// and a server that stops taking them leaves a state the next sync converges from.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "logik/fakes/listen_daten.hpp"
#include "logik/listen_bestand.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "logik/sync/sync_lauf.hpp"
#include "logik/sync/vtodo.hpp"
#include "testhilfe/temp_verzeichnis.hpp"

namespace korvella::sync {
namespace {

using namespace std::chrono_literals;
using test::artikel;
using test::supermarkt;

// One task list in memory, with sync-collection when switched on (a token is the number of
// changes so far; like Xandikos it leaves out a task made and removed again since the token,
// as RFC 6578 allows). Every write answers after a short timer of varying length, so the answers
// come back in another order than the requests went out. Each request is noted by its name.
class SpeicherServer : public AufgabenServer {
 public:
  struct Eintrag {
    std::string text;
    std::string etag;
  };
  std::map<std::string, Eintrag> aufgaben;  // by address
  std::vector<std::string> anfragen;
  std::vector<std::string> abgeholt;  // the addresses asked for by calendar-multiget
  int gestartet = 0;
  int inFlug = 0;
  int hoechstensInFlug = 0;
  // Writes from this number on (counted from 1) fail with 500; 0: none fails.
  int fehlerAb = 0;
  bool syncCollection = false;
  // Addresses the multiget leaves out, as a server does with a task removed the moment before.
  std::set<std::string> verschwiegen;
  // Runs when a write has been taken, as a tasks app acting in the middle of a sync.
  std::function<void(int nummer)> nachSchreiben;

  Aufgabe<DavErgebnis<bool>> pruefen() override { co_return DavErgebnis<bool>::gut(true); }
  Aufgabe<DavErgebnis<std::string>> aufgabenliste(std::string) override {
    anfragen.push_back("aufgabenliste");
    co_return DavErgebnis<std::string>::gut(kSammlung);
  }
  Aufgabe<DavErgebnis<Auflistung>> auflisten(std::string) override {
    anfragen.push_back("auflisten");
    co_return DavErgebnis<Auflistung>::gut(liste([](const std::string&) { return true; }));
  }
  Aufgabe<DavErgebnis<Aenderungen>> aenderungen(std::string, std::string token) override {
    using E = DavErgebnis<Aenderungen>;
    anfragen.push_back(token.empty() ? "aenderungen alle" : "aenderungen seit");
    if (!syncCollection) co_return E::schlecht({DavFehler::Art::server, "403"});
    Aenderungen d;
    d.token = std::to_string(aenderung_);
    if (token.empty()) {
      d.geaendert = liste([](const std::string&) { return true; });
      co_return E::gut(std::move(d));
    }
    const int seit = std::stoi(token);
    for (const auto& [href, wann] : geaendertBei_) {
      if (wann <= seit) continue;
      if (const auto a = aufgaben.find(href); a != aufgaben.end())
        d.etags[href] = a->second.etag;
      else if (angelegtBei_.at(href) <= seit)
        d.entfernt.insert(href);
    }
    co_return E::gut(std::move(d));
  }
  Aufgabe<DavErgebnis<Auflistung>> abholen(std::string, std::vector<std::string> hrefs) override {
    anfragen.push_back("abholen");
    abgeholt.insert(abgeholt.end(), hrefs.begin(), hrefs.end());
    const std::set<std::string> welche(hrefs.begin(), hrefs.end());
    co_return DavErgebnis<Auflistung>::gut(liste([&](const std::string& href) {
      return welche.contains(href) && !verschwiegen.contains(href);
    }));
  }
  Aufgabe<DavErgebnis<std::string>> schreiben(std::string href, std::string text,
                                              std::optional<std::string> etag) override {
    using E = DavErgebnis<std::string>;
    anfragen.push_back("schreiben");
    const int nummer = ++gestartet;
    ++inFlug;
    hoechstensInFlug = std::max(hoechstensInFlug, inFlug);
    co_await warte(std::chrono::milliseconds(1 + nummer % 3));
    --inFlug;
    if (fehlerAb > 0 && nummer >= fehlerAb)
      co_return E::schlecht({DavFehler::Art::server, "Fehler 500"});
    const auto da = aufgaben.find(href);
    if ((!etag && da != aufgaben.end()) ||
        (etag && !etag->empty() && (da == aufgaben.end() || da->second.etag != *etag)))
      co_return E::schlecht({DavFehler::Art::konflikt, "412"});
    std::string neu = ablegen(href, std::move(text));
    if (nachSchreiben) nachSchreiben(nummer);
    co_return E::gut(std::move(neu));
  }
  Aufgabe<DavErgebnis<bool>> loeschen(std::string href, std::string) override {
    anfragen.push_back("loeschen");
    ++gestartet;
    entfernen(href);
    co_return DavErgebnis<bool>::gut(true);
  }

  // What a tasks app does on the server; answers the new ETag.
  std::string ablegen(const std::string& href, std::string text) {
    const std::string etag = "\"e" + std::to_string(++aenderung_) + "\"";
    if (!aufgaben.contains(href)) angelegtBei_[href] = aenderung_;
    aufgaben[href] = {std::move(text), etag};
    geaendertBei_[href] = aenderung_;
    return etag;
  }
  void entfernen(const std::string& href) {
    aufgaben.erase(href);
    geaendertBei_[href] = ++aenderung_;
  }
  void vergessen() {
    anfragen.clear();
    abgeholt.clear();
    gestartet = 0;
  }

  std::set<std::string> uids() const {
    std::set<std::string> s;
    for (const auto& [href, a] : aufgaben) s.insert(vtodoLesen(a.text)->uid);
    return s;
  }

  static constexpr const char* kSammlung = "http://127.0.0.1:1/anna/liste/";

 private:
  template <typename F>
  Auflistung liste(F dabei) const {
    Auflistung l;
    for (const auto& [href, a] : aufgaben) {
      if (!dabei(href)) continue;
      auto todo = vtodoLesen(a.text);
      EXPECT_TRUE(todo) << href;
      if (!todo) continue;
      const std::string uid = todo->uid;
      l.aufgaben.emplace(uid, EntfernteAufgabe{href, a.etag, a.text, std::move(*todo)});
    }
    return l;
  }

  int aenderung_ = 0;
  std::map<std::string, int> geaendertBei_;
  std::map<std::string, int> angelegtBei_;
};

class SyncLauf : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs = std::make_unique<PraeferenzSpeicher>(dir.pfad() / PraeferenzSpeicher::kDateiname);
    bestand = std::make_unique<ListenBestand>(*prefs);
    ASSERT_TRUE(bestand->laden());
    ASSERT_TRUE(bestand->setSupermaerkte({markt}, ListenBestand::Warten::ja));
    std::vector<KorvellanItem> liste;
    for (int i = 0; i < kAnzahl; ++i)
      liste.push_back(artikel("a" + std::to_string(i), "Artikel " + std::to_string(i)));
    ASSERT_TRUE(bestand->setArtikel(markt.id, liste, ListenBestand::Warten::ja));
    vorher = bestand->leseArtikel(markt.id).artikel;
  }

  ListenErgebnis sync() {
    return warteBlockierend(listeSynchronisieren(server, *bestand, markt, 1'800'000'000));
  }

  static constexpr int kAnzahl = 40;
  test::TempVerzeichnis dir;
  std::unique_ptr<PraeferenzSpeicher> prefs;
  std::unique_ptr<ListenBestand> bestand;
  Supermarkt markt = supermarkt("s1", "Aldi");
  SpeicherServer server;
  std::vector<KorvellanItem> vorher;
};

// Test that a first sync has several writes in flight but never more than the bound, that
// every answer, in whatever order it comes, is recorded, and that the next sync finds nothing
// to send.
TEST_F(SyncLauf, SchreibtNebeneinanderUndBegrenzt) {
  const ListenErgebnis e = sync();
  EXPECT_FALSE(e.fehler);
  EXPECT_FALSE(e.nichtGespeichert);
  EXPECT_EQ(e.gesendet, kAnzahl);
  EXPECT_GT(server.hoechstensInFlug, 1);
  EXPECT_LE(server.hoechstensInFlug, static_cast<int>(kGleichzeitigeSchreibvorgaenge));
  EXPECT_EQ(server.aufgaben.size(), static_cast<std::size_t>(kAnzahl));

  server.gestartet = 0;
  const ListenErgebnis zweiter = sync();
  EXPECT_FALSE(zweiter.fehler);
  EXPECT_EQ(zweiter.gesendet, 0);
  EXPECT_EQ(server.gestartet, 0);
  EXPECT_EQ(bestand->leseArtikel(markt.id).artikel, vorher);
}

// Test that a server failing in the middle of the writes stops further ones from starting, that
// the local list stays whole, and that the next sync sends exactly the rest: the server then
// holds every article once.
TEST_F(SyncLauf, FehlerMittenImSchreibenKonvergiert) {
  for (const int ab : {1, 2, 13, kAnzahl}) {
    SCOPED_TRACE(ab);
    server.aufgaben.clear();
    bestand->entfernen(schluessel::kSyncStandPraefix + markt.id);
    server.gestartet = 0;
    server.fehlerAb = ab;
    const ListenErgebnis e = sync();
    ASSERT_TRUE(e.fehler);
    EXPECT_EQ(e.fehler->art, DavFehler::Art::server);
    // Those on their way when the failure came may still end; nothing new starts after it.
    EXPECT_LE(server.gestartet, ab - 1 + static_cast<int>(kGleichzeitigeSchreibvorgaenge));
    EXPECT_EQ(e.gesendet, static_cast<int>(server.aufgaben.size()));
    EXPECT_EQ(bestand->leseArtikel(markt.id).artikel, vorher);

    server.fehlerAb = 0;
    const int schonDa = static_cast<int>(server.aufgaben.size());
    const ListenErgebnis weiter = sync();
    EXPECT_FALSE(weiter.fehler);
    EXPECT_EQ(weiter.gesendet, kAnzahl - schonDa);
    EXPECT_EQ(server.aufgaben.size(), static_cast<std::size_t>(kAnzahl));
    std::set<std::string> ids;
    for (const auto& a : vorher) ids.insert(a.id);
    EXPECT_EQ(server.uids(), ids);
    EXPECT_EQ(bestand->leseArtikel(markt.id).artikel, vorher);
  }
}

// Test what a sync asks of a server that offers sync-collection: after the first sync an
// unchanged list costs one request (our own writes are not read back); one article changed here
// costs the changes, one fetch of just that task and one write; a task changed in a tasks app is
// fetched alone, and one removed there is not fetched at all.
TEST_F(SyncLauf, SyncCollectionFragtNurNachGeaendertem) {
  using Liste = std::vector<std::string>;
  server.syncCollection = true;
  ASSERT_FALSE(sync().fehler);
  ASSERT_EQ(server.aufgaben.size(), static_cast<std::size_t>(kAnzahl));

  for (int mal = 0; mal < 2; ++mal) {
    server.vergessen();
    const ListenErgebnis e = sync();
    EXPECT_FALSE(e.fehler);
    EXPECT_EQ(server.anfragen, Liste{"aenderungen seit"});
  }

  auto liste = bestand->leseArtikel(markt.id).artikel;
  liste[7].istErledigt = true;
  ASSERT_TRUE(bestand->setArtikel(markt.id, liste, ListenBestand::Warten::ja));
  server.vergessen();
  ListenErgebnis e = sync();
  EXPECT_FALSE(e.fehler);
  EXPECT_EQ(e.gesendet, 1);
  EXPECT_EQ(server.anfragen, (Liste{"aenderungen seit", "abholen", "schreiben"}));
  const std::string href7 = aufgabenAdresse(SpeicherServer::kSammlung, liste[7].id);
  EXPECT_EQ(server.abgeholt, Liste{href7});
  EXPECT_TRUE(vtodoLesen(server.aufgaben.at(href7).text)->erledigt);

  KorvellanItem dort = liste[3];
  dort.name = "Hafermilch";
  const std::string href3 = aufgabenAdresse(SpeicherServer::kSammlung, dort.id);
  server.ablegen(href3, vtodoSchreiben(dort, dort.name, 1'900'000'000));
  server.vergessen();
  e = sync();
  EXPECT_FALSE(e.fehler);
  EXPECT_EQ(e.geholt, 1);
  EXPECT_EQ(server.anfragen, (Liste{"aenderungen seit", "abholen"}));
  EXPECT_EQ(server.abgeholt, Liste{href3});
  EXPECT_EQ(bestand->leseArtikel(markt.id).artikel[3].name, "Hafermilch");

  server.entfernen(aufgabenAdresse(SpeicherServer::kSammlung, liste[5].id));
  server.vergessen();
  e = sync();
  EXPECT_FALSE(e.fehler);
  EXPECT_EQ(server.anfragen, Liste{"aenderungen seit"});
  const auto danach = bestand->leseArtikel(markt.id).artikel;
  EXPECT_EQ(danach.size(), static_cast<std::size_t>(kAnzahl - 1));
  for (const auto& a : danach) EXPECT_NE(a.id, liste[5].id);
}

// Test that a task this side made and a tasks app removed is removed here too, on a server that
// leaves such a task out of the changes since a token from before it was made: once removed
// after the sync, and once in the middle of it (then the token is dropped and the next sync reads
// the complete listing).
TEST_F(SyncLauf, AngelegtUndDortEntferntWirdGesehen) {
  using Liste = std::vector<std::string>;
  server.syncCollection = true;
  ASSERT_FALSE(sync().fehler);
  // Made, and the token moved past the writes without reading anything back.
  EXPECT_EQ(server.anfragen.front(), "aufgabenliste");
  EXPECT_EQ(server.anfragen.back(), "aenderungen seit");
  EXPECT_EQ(std::count(server.anfragen.begin(), server.anfragen.end(), "abholen"), 0);

  const auto liste = bestand->leseArtikel(markt.id).artikel;
  server.entfernen(aufgabenAdresse(SpeicherServer::kSammlung, liste[2].id));
  ASSERT_FALSE(sync().fehler);
  auto lokal = bestand->leseArtikel(markt.id).artikel;
  ASSERT_EQ(lokal.size(), static_cast<std::size_t>(kAnzahl - 1));
  EXPECT_NE(lokal[2].id, liste[2].id);

  // A new article here; the tasks app removes its task right after our write.
  lokal.push_back(artikel("neu", "Zitronen"));
  ASSERT_TRUE(bestand->setArtikel(markt.id, lokal, ListenBestand::Warten::ja));
  const std::string hrefNeu = aufgabenAdresse(SpeicherServer::kSammlung, "neu");
  server.nachSchreiben = [&](int) { server.entfernen(hrefNeu); };
  server.vergessen();
  ListenErgebnis e = sync();
  server.nachSchreiben = nullptr;
  EXPECT_FALSE(e.fehler);
  EXPECT_EQ(server.anfragen, (Liste{"aenderungen seit", "schreiben", "aenderungen seit"}));
  EXPECT_EQ(bestand->leseArtikel(markt.id).artikel.size(), static_cast<std::size_t>(kAnzahl));

  server.vergessen();
  e = sync();
  EXPECT_FALSE(e.fehler);
  EXPECT_EQ(server.anfragen.front(), "aenderungen alle");
  lokal = bestand->leseArtikel(markt.id).artikel;
  EXPECT_EQ(lokal.size(), static_cast<std::size_t>(kAnzahl - 1));
  for (const auto& a : lokal) EXPECT_NE(a.id, "neu");
  EXPECT_EQ(server.aufgaben.size(), static_cast<std::size_t>(kAnzahl - 1));
}

// Test that a change the multiget does not answer for keeps the article as it is here (never
// taken for deleted), and that the next sync reads the complete listing, which settles it.
TEST_F(SyncLauf, UnbeantworteteAenderungEntscheidetDieGanzeAuflistung) {
  server.syncCollection = true;
  ASSERT_FALSE(sync().fehler);
  const auto liste = bestand->leseArtikel(markt.id).artikel;
  KorvellanItem dort = liste[4];
  dort.anzahl = 9;
  const std::string href4 = aufgabenAdresse(SpeicherServer::kSammlung, dort.id);
  server.ablegen(href4, vtodoSchreiben(dort, dort.name, 1'900'000'000));
  server.verschwiegen = {href4};
  ListenErgebnis e = sync();
  EXPECT_FALSE(e.fehler);
  EXPECT_EQ(bestand->leseArtikel(markt.id).artikel, liste);

  server.verschwiegen.clear();
  server.vergessen();
  e = sync();
  EXPECT_FALSE(e.fehler);
  ASSERT_FALSE(server.anfragen.empty());
  EXPECT_EQ(server.anfragen.front(), "aenderungen alle");
  EXPECT_EQ(bestand->leseArtikel(markt.id).artikel[4].anzahl, 9);
}

}  // namespace
}  // namespace korvella::sync
