// Loading and saving the shopping-list page's lists, the first-run defaults, and what happens to
// stored lists that cannot be read.
#include <regex>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "logik/app_einstellungen.hpp"
#include "logik/fakes/fake_oberflaeche.hpp"
#include "logik/fakes/listen_state.hpp"
#include "logik/korvella_page_state.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "testhilfe/temp_verzeichnis.hpp"
#include "logik/ui_uebersetzer.hpp"

namespace korvella {
namespace {

namespace fs = std::filesystem;
using test::FakeOberflaeche;
using test::FakePlattform;
using test::TempVerzeichnis;

// The keys come in the object's own iteration order, so the order checks below, such as "id",
// "name", "farbe", hold only while Json keeps insertion order instead of sorting its keys.
std::vector<std::string> schluesselVon(const Json& objekt) {
  std::vector<std::string> k;
  for (const auto& [key, wert] : objekt.items()) k.push_back(key);
  return k;
}

// Uses each record's own toJson and a dump without indentation, so the result can both seed the
// store and be compared byte for byte with what a save routine wrote.
template <typename T>
std::string alsText(const std::vector<T>& liste) {
  Json a = Json::array();
  for (const auto& x : liste) a.push_back(x.toJson());
  return a.dump();
}

// Sets only id and name; the other fields keep their defaults, so two articles built from the same
// arguments compare equal as text.
KorvellanItem artikel(std::string id, std::string name) {
  KorvellanItem a;
  a.id = std::move(id);
  a.name = std::move(name);
  return a;
}

// The colour is the same for each supermarket built here, so the tests tell them apart by id and
// name only.
Supermarkt supermarkt(std::string id, std::string name) {
  Supermarkt s;
  s.id = std::move(id);
  s.name = std::move(name);
  s.farbe = "#00529B";
  return s;
}

Notizbuch notizbuch(std::string id, std::string name) {
  Notizbuch b;
  b.id = std::move(id);
  b.name = std::move(name);
  return b;
}

// Runs the page state on a real store in a temporary directory, with fakes for the page and the
// platform. SetUp leaves a state that is built but not loaded; each test seeds the store if it
// needs to and then calls _ladenDaten itself. Calling neustart() on the same directory shows what
// survived in the file, as opposed to what was only in memory.
class GespeicherteListen : public ::testing::Test {
 protected:
  // The translator keeps its settings in static members that outlive a single test, so they are
  // reset both before and after, otherwise one test's language would leak into the next.
  void SetUp() override {
    UiUebersetzer::zuruecksetzen();
    neustart();
  }
  void TearDown() override { UiUebersetzer::zuruecksetzen(); }

  // Another start of the program on the same data directory.
  KorvellaPageState& neustart() {
    // Torn down in reverse order of dependence: the state was built on the settings and the store,
    // so it goes first. The old store is gone before a new one opens the same file.
    state.reset();
    einstellungen.reset();
    prefs.reset();
    prefs = std::make_unique<PraeferenzSpeicher>(datei);
    einstellungen = std::make_unique<AppEinstellungen>();
    einstellungen->initialisieren(*prefs);
    // Fresh fakes let the redraw counter and the list of platform calls start from nothing, so a
    // test counts only what happened since the latest start. It also undoes changes a test made to
    // the fakes.
    ui = FakeOberflaeche();
    plattform = FakePlattform();
    state = test::listenState(*einstellungen, *prefs, ui, plattform);
    return *state;
  }

  std::optional<std::string> gespeichert(const std::string& key) { return prefs->getString(key); }

  // With the error_code overload a missing folder gives an empty list instead of an exception,
  // which is what the checks for "no backup written" rely on. The result is sorted because
  // directory iteration has no defined order.
  std::vector<fs::path> sicherungen() {
    std::vector<fs::path> dateien;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir.pfad() / "sicherung", ec))
      dateien.push_back(e.path());
    std::sort(dateien.begin(), dateien.end());
    return dateien;
  }

  // Makes every write of the store fail, like a full disk.
  void speicherVoll() {
    // Goes through a second connection. Triggers are part of the database file, so they also hit
    // the writes of the store that is already open.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(datei.c_str(), &db), SQLITE_OK);
    // One trigger for each kind of write, because replacing a value may reach SQLite as any of
    // them. RAISE(ABORT) makes the statement fail and undoes its changes, while reads go on
    // working.
    for (const char* wann : {"INSERT", "UPDATE", "DELETE"}) {
      const std::string sql = std::string("CREATE TRIGGER voll_") + wann + " BEFORE " + wann +
                              " ON praeferenzen BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
      ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
  }

  // A store as a user leaves it: two supermarkets, Aldi selected with two articles, one
  // category, one notebook with a note.
  void bestand() {
    // Writes straight to the store, past the save routines, so the state knows nothing of it until
    // the next load. Not to be confused with state->bestand(), through which the tests change the
    // lists in memory.
    prefs->setString("supermaerkte",
                     alsText(std::vector{supermarkt("s1", "Aldi"), supermarkt("s2", "Lidl")}));
    prefs->setString("ausgewaehlterSupermarkt", "s1");
    prefs->setString("korvella_s1",
                     alsText(std::vector{artikel("a1", "Milch"), artikel("a2", "Brot")}));
    Kategorie k;
    k.id = "k1";
    k.name = "Getraenke";
    k.produkte = {"Wasser"};
    prefs->setString("kategorien", alsText(std::vector{k}));
    Notizbuch b = notizbuch("n1", "Woche");
    b.notizen.push_back({"z1", "zwei Kilogramm Äpfel", jetzt(), false});
    prefs->setString("notizbuecher", alsText(std::vector{b}));
    prefs->setString("aktuellesNotizbuchId", "n1");
  }

  // The order of these members matters: datei is initialised from dir, and destruction runs
  // backwards, so the state goes first, then the settings and the store, and the directory last.
  TempVerzeichnis dir;
  fs::path datei = dir.pfad() / PraeferenzSpeicher::kDateiname;
  std::unique_ptr<PraeferenzSpeicher> prefs;
  std::unique_ptr<AppEinstellungen> einstellungen;
  FakeOberflaeche ui;
  FakePlattform plattform;
  test::ListenState state;
};

// Test the first start stores only the six standard supermarkets, compact and in table order,
// and builds everything else in memory.
TEST_F(GespeicherteListen, ErsterStart) {
  // The store is empty here, so this load has to create the supermarkets, save them and choose the
  // first one.
  ASSERT_TRUE(state->_ladenDaten());

  const auto text = gespeichert("supermaerkte");
  ASSERT_TRUE(text);
  const Json j = Json::parse(*text);
  // Parsing and dumping again gives the same text only if the stored one had no extra blanks or
  // line breaks.
  EXPECT_EQ(*text, j.dump()) << "not compact";
  const std::vector<std::pair<std::string, std::string>> erwartet = {
      {"Aldi", "#E31837"}, {"Edeka", "#0066B3"},    {"Lidl", "#00529B"},
      {"Rewe", "#E2000A"}, {"Kaufland", "#E30613"}, {"Netto", "#1E3888"}};
  ASSERT_EQ(j.size(), erwartet.size());
  // The shape of a random UUID in lower case: the third group starts with 4, the fourth with 8, 9,
  // a or b.
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> ids;
  for (size_t i = 0; i < j.size(); ++i) {
    EXPECT_EQ(schluesselVon(j[i]),
              (std::vector<std::string>{"id", "name", "farbe", "kategorieReihenfolge",
                                        "artikelReihenfolge"}));
    EXPECT_EQ(j[i]["name"], erwartet[i].first);
    EXPECT_EQ(j[i]["farbe"], erwartet[i].second);
    EXPECT_EQ(j[i]["kategorieReihenfolge"], Json::array());
    EXPECT_EQ(j[i]["artikelReihenfolge"], Json::array());
    EXPECT_TRUE(std::regex_match(j[i]["id"].get<std::string>(), uuid)) << j[i]["id"];
    ids.insert(j[i]["id"].get<std::string>());
  }
  // The set drops duplicates, so six entries mean that no two supermarkets share an id.
  EXPECT_EQ(ids.size(), 6u);
  // The selection, the categories and the notebook exist after the load, but only in memory.
  // Writing them here would freeze the defaults in the store before the user changed anything.
  for (const char* fehlt :
       {"kategorien", "notizbuecher", "ausgewaehlterSupermarkt", "aktuellesNotizbuchId"})
    EXPECT_FALSE(prefs->containsKey(fehlt)) << fehlt;

  // Compares the ids too: the supermarkets in memory must be the very ones stored, not a second
  // set with new ids.
  EXPECT_EQ(alsText(state->_supermaerkte), *text);
  EXPECT_EQ(state->_ausgewaehlterSupermarktId, state->_supermaerkte.front().id);
  EXPECT_TRUE(state->_artikel.empty());
  ASSERT_EQ(state->_notizbuecher.size(), 1u);
  // The built-in notebook has an empty id, so the current id below is an optional holding "",
  // which is different from an optional holding nothing.
  EXPECT_EQ(state->_notizbuecher[0].id, "");
  EXPECT_EQ(state->_notizbuecher[0].name, "Standard");
  EXPECT_EQ(state->_aktuellesNotizbuchId, std::optional<std::string>(""));
  EXPECT_FALSE(state->_laedt);
  EXPECT_EQ(ui.neuGezeichnet, 1);
  EXPECT_TRUE(state->ungespeicherteSchluessel().empty());
}

// Test the standard categories: thirteen in table order, each with its own products and no
// translations; the products that stand in two categories are in both.
TEST_F(GespeicherteListen, StandardKategorien) {
  ASSERT_TRUE(state->_ladenDaten());
  struct Fall {
    const char* name;
    size_t anzahl;
    const char* erstes;
    const char* letztes;
  };
  const Fall faelle[] = {
      {"Obst & Gemuese", 18, "Aepfel", "Ananas"},
      {"Milchprodukte", 11, "Milch", "Eier"},
      {"Fleisch & Fisch", 11, "Haehnchenbrust", "Salami"},
      {"Metzgerei", 40, "Rindfleisch", "Truthahn"},
      {"Backwaren", 10, "Brot", "Baguette"},
      {"Getraenke", 10, "Wasser", "Sprudel"},
      {"Snacks", 9, "Chips", "Reiswaffeln"},
      {"Tiefkuehl", 8, "Pizza", "Aufbackbroetchen"},
      {"Konserven", 9, "Tomaten (Dose)", "Kichererbsen"},
      {"Suessigkeiten", 7, "Schokolade", "Nutella"},
      {"Haushalt", 7, "Toilettenpapier", "Reiniger"},
      {"Kosmetik & Pflege", 6, "Zahnpasta", "Creme"},
      {"Sonstiges", 5, "Batterien", "Blumen"},
  };
  const auto& k = state->_kategorien;
  ASSERT_EQ(k.size(), std::size(faelle));
  std::set<std::string> ids;
  for (size_t i = 0; i < k.size(); ++i) {
    SCOPED_TRACE(faelle[i].name);
    EXPECT_EQ(k[i].name, faelle[i].name);
    ASSERT_EQ(k[i].produkte.size(), faelle[i].anzahl);
    EXPECT_EQ(k[i].produkte.front(), faelle[i].erstes);
    EXPECT_EQ(k[i].produkte.back(), faelle[i].letztes);
    // One check for three optional fields: it fails as soon as any of them is set.
    EXPECT_FALSE(k[i].produkteTranslations || k[i].nameTranslations || k[i].iconCodePoint);
    ids.insert(k[i].id);
  }
  EXPECT_EQ(ids.size(), k.size());
  // Asks for exactly one match, so a product listed twice within the same category fails as well.
  auto hat = [&](size_t i, const char* p) {
    return std::count(k[i].produkte.begin(), k[i].produkte.end(), p) == 1;
  };
  // The indices follow the table above: 2 is "Fleisch & Fisch", 3 "Metzgerei", 6 "Snacks" and 9
  // "Suessigkeiten".
  EXPECT_TRUE(hat(2, "Schnitzel") && hat(3, "Schnitzel"));
  EXPECT_TRUE(hat(6, "Kekse") && hat(9, "Kekse") && hat(6, "Gummibaeren") && hat(9, "Gummibaeren"));
  // These two are spelled with real umlauts, unlike "Haehnchenbrust" and its neighbours, and the
  // comparison is by bytes, so respelling them in the table would break the match.
  EXPECT_TRUE(hat(3, "Nürnberger") && hat(3, "Fleischkäse"));

  // Each category owns its copy: changing one leaves the table and the other alone.
  state->bestand().kategorienBearbeiten()[6].produkte.clear();
  // k refers to the live list, so this sees the state after "Snacks" was emptied: "Kekse" must
  // still stand in "Suessigkeiten", and the table must still hold nine snacks.
  EXPECT_TRUE(hat(9, "Kekse"));
  EXPECT_EQ(state->_standardProdukte.at("Snacks").size(), 9u);
}

// Test a second start before any change keeps the stored supermarkets and builds the
// categories again with new identifiers.
TEST_F(GespeicherteListen, ZweiterStartVorJederAenderung) {
  ASSERT_TRUE(state->_ladenDaten());
  // These are copies on purpose, since neustart() destroys the state they come from.
  const auto supermaerkte = state->_supermaerkte;
  const auto kategorien = state->_kategorien;
  neustart();
  ASSERT_TRUE(state->_ladenDaten());
  EXPECT_EQ(state->_supermaerkte, supermaerkte);
  ASSERT_EQ(state->_kategorien.size(), kategorien.size());
  for (size_t i = 0; i < kategorien.size(); ++i) {
    EXPECT_EQ(state->_kategorien[i].name, kategorien[i].name);
    EXPECT_EQ(state->_kategorien[i].produkte, kategorien[i].produkte);
    // The categories were never stored, so each load builds them anew and gives them other ids,
    // while the supermarkets above come back from the store with theirs.
    EXPECT_NE(state->_kategorien[i].id, kategorien[i].id);
  }
  EXPECT_FALSE(prefs->containsKey("kategorien"));
}

// Test every list written by its save routine comes back equal after a restart, stored as
// compact JSON with each record's keys in the documented order.
TEST_F(GespeicherteListen, GespeichertKommtGleichZurueck) {
  ASSERT_TRUE(state->_ladenDaten());
  KorvellaPageState& s = *state;
  // The quotation marks and the umlaut check that escaping and UTF-8 survive the way to the store
  // and back.
  KorvellanItem a = artikel("a1", "Äpfel \"rot\"");
  a.nameTranslations = TextMap{{"en", "apples"}, {"pl", "jabłka"}};
  a.bemerkung = "lose";
  a.anzahl = 3;
  a.istErledigt = true;
  a.kategorie = "Obst & Gemuese";
  a.menge = 1.5;
  a.einheit = Mengeneinheit::kilogramm;
  a.preis = 2.99;
  a.farbe = "#FFD700";
  a.fotoPath = "/home/x/foto_1.jpg";
  // The first article has every optional field set and the second none, so the round trip covers
  // both. The key check further down looks at the first.
  s.bestand().artikelBearbeiten() = {a, artikel("a2", "Brot")};
  // Category 0 gets translations but no icon, yet "iconCodePoint" is expected among its keys
  // below: a field without a value is still written, so the set of keys does not depend on the
  // content.
  s.bestand().kategorienBearbeiten()[0].produkteTranslations = TextListenMap{{"en", {"apples"}}};
  s.bestand().kategorienBearbeiten()[0].nameTranslations = TextMap{{"en", "Fruit"}};
  s.bestand().kategorienBearbeiten()[1].iconCodePoint = 0xe532;
  s.bestand().supermaerkteBearbeiten()[1].kategorieReihenfolge = {"Getraenke", "Obst & Gemuese"};
  s.bestand().supermaerkteBearbeiten()[1].artikelReihenfolge = {"a2", "a1"};
  Notizbuch b = notizbuch("n1", "Woche");
  b.notizen.push_back({"z1", "zwei Kilogramm Äpfel", jetzt(), true});
  // Appended after the built-in "Standard" notebook, which is why the check of a note's keys reads
  // the last notebook and not the first.
  s.bestand().notizbuecherBearbeiten().push_back(b);
  s.bestand().aktuellesNotizbuchIdBearbeiten() = "n1";
  s.bestand().standardProdukteBilderBearbeiten()["Milch"] = "iVBORw0KGgo=";

  s._speichernArtikel();
  s._speichernKategorien();
  s._speichernSupermaerkte();
  s._speichernNotizen();
  s._speichereStandardProdukteBilder();
  // An empty set means that each write reached the store; a refused or failed one would leave its
  // key here.
  EXPECT_TRUE(s.ungespeicherteSchluessel().empty());

  // The article list has one key per supermarket, built from the selected id, so the selection
  // decides where _speichernArtikel writes.
  const std::string artikelKey = "korvella_" + s._ausgewaehlterSupermarktId;
  struct Fall {
    std::string key;
    std::vector<std::string> schluessel;
  };
  const Fall faelle[] = {
      {artikelKey,
       {"id", "name", "nameTranslations", "bemerkung", "anzahl", "istErledigt", "kategorie",
        "menge", "einheit", "preis", "farbe", "fotoPath"}},
      {"kategorien",
       {"id", "name", "produkte", "produkteTranslations", "nameTranslations", "iconCodePoint"}},
      {"supermaerkte", {"id", "name", "farbe", "kategorieReihenfolge", "artikelReihenfolge"}},
      {"notizbuecher", {"id", "name", "notizen", "erstelltAm", "geaendertAm"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.key);
    const auto text = gespeichert(f.key);
    ASSERT_TRUE(text);
    const Json j = Json::parse(*text);
    EXPECT_EQ(*text, j.dump()) << "not compact";
    ASSERT_TRUE(j.is_array() && !j.empty());
    EXPECT_EQ(schluesselVon(j[0]), f.schluessel);
  }
  EXPECT_EQ(schluesselVon(Json::parse(*gespeichert("notizbuecher")).back()["notizen"][0]),
            (std::vector<std::string>{"id", "text", "erstelltAm", "istVerteilt"}));
  // _speichernNotizen stores the current notebook's id along with the notebooks, under a key of
  // its own.
  EXPECT_EQ(gespeichert("aktuellesNotizbuchId"), "n1");
  EXPECT_EQ(gespeichert("standardProdukteBilder"), R"({"Milch":"iVBORw0KGgo="})");

  // Copied before the restart, because the state and its lists are destroyed by it.
  const auto artikelVorher = s._artikel;
  const auto kategorienVorher = s._kategorien;
  const auto supermaerkteVorher = s._supermaerkte;
  const auto notizenVorher = s._notizbuecher;
  const auto bilderVorher = s._standardProdukteBilder;
  // The selection is written by the supermarket switch, not by these routines.
  prefs->setString("ausgewaehlterSupermarkt", s._ausgewaehlterSupermarktId);
  neustart();
  ASSERT_TRUE(state->_ladenDaten());
  EXPECT_EQ(state->_artikel, artikelVorher);
  EXPECT_EQ(state->_kategorien, kategorienVorher);
  EXPECT_EQ(state->_supermaerkte, supermaerkteVorher);
  EXPECT_EQ(state->_notizbuecher, notizenVorher);
  EXPECT_EQ(state->_aktuellesNotizbuchId, std::optional<std::string>("n1"));
  EXPECT_EQ(state->_standardProdukteBilder, bilderVorher);
}

// Test which supermarket is selected and which article list is read.
TEST_F(GespeicherteListen, AuswahlDesSupermarkts) {
  struct Fall {
    const char* name;
    std::optional<std::string> supermaerkte;  // stored text, none = the fixture's two
    std::optional<std::string> auswahl;
    std::string erwarteteId;
    std::vector<std::string> erwarteteArtikel;
  };
  // A stored choice wins even if no supermarket has that id; only without one is the first
  // supermarket taken. A stored empty array is respected: it gives no supermarkets and an empty
  // selection, while a missing key would bring the six standard ones.
  const Fall faelle[] = {
      {"nothing stored takes the first", {}, {}, "s1", {"Milch", "Brot"}},
      {"stored choice", {}, "s2", "s2", {"Eier"}},
      {"supermarket that never had a list", {}, "s3", "s3", {}},
      {"choice naming no supermarket keeps it and reads its list", {}, "weg", "weg", {"Alt"}},
      {"no supermarkets and no choice", "[]", {}, "", {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // The cases share one store, so the keys of the previous case are removed first.
    for (const auto& k : prefs->getKeys()) prefs->remove(k);
    // Without a text of its own a case gets three supermarkets, s1 to s3. No article list is
    // stored for s3, so choosing it must give an empty list rather than an error.
    prefs->setString(
        "supermaerkte",
        f.supermaerkte.value_or(alsText(std::vector{
            supermarkt("s1", "Aldi"), supermarkt("s2", "Lidl"), supermarkt("s3", "Rewe")})));
    if (f.auswahl) prefs->setString("ausgewaehlterSupermarkt", *f.auswahl);
    prefs->setString("korvella_s1",
                     alsText(std::vector{artikel("a1", "Milch"), artikel("a2", "Brot")}));
    prefs->setString("korvella_s2", alsText(std::vector{artikel("a3", "Eier")}));
    // Belongs to no stored supermarket; it is there for the case whose choice is "weg".
    prefs->setString("korvella_weg", alsText(std::vector{artikel("a4", "Alt")}));
    // Counted after seeding, so that a key added by the load shows up as a difference.
    const auto vorher = prefs->getKeys().size();

    neustart();
    ASSERT_TRUE(state->_ladenDaten());
    EXPECT_EQ(state->_ausgewaehlterSupermarktId, f.erwarteteId);
    std::vector<std::string> namen;
    for (const auto& a : state->_artikel) namen.push_back(a.name);
    EXPECT_EQ(namen, f.erwarteteArtikel);
    // The load writes neither the choice nor an empty list.
    EXPECT_EQ(prefs->getKeys().size(), vorher);
  }
}

// Test the current notebook and the "Standard" notebook of a store without notebooks.
TEST_F(GespeicherteListen, Notizbuecher) {
  struct Fall {
    const char* name;
    std::optional<std::string> notizbuecher;
    std::optional<std::string> aktuell;
    std::vector<std::string> erwarteteIds;
    std::string erwartetAktuell;
  };
  const std::string zwei = alsText(std::vector{notizbuch("n1", "Woche"), notizbuch("n2", "Feier")});
  // The stored current id counts only if a notebook has it; otherwise the first notebook is taken.
  // With the empty array "Standard" is the first, so the stored "n1" gives way to its empty id.
  const Fall faelle[] = {
      {"stored current notebook", zwei, "n2", {"n1", "n2"}, "n2"},
      {"unknown current falls back to the first", zwei, "gibtsnicht", {"n1", "n2"}, "n1"},
      {"missing current takes the first", zwei, {}, {"n1", "n2"}, "n1"},
      {"empty array gets Standard", "[]", "n1", {""}, ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    for (const auto& k : prefs->getKeys()) prefs->remove(k);
    if (f.notizbuecher) prefs->setString("notizbuecher", *f.notizbuecher);
    if (f.aktuell) prefs->setString("aktuellesNotizbuchId", *f.aktuell);
    neustart();
    ASSERT_TRUE(state->_ladenDaten());
    std::vector<std::string> ids;
    for (const auto& b : state->_notizbuecher) ids.push_back(b.id);
    EXPECT_EQ(ids, f.erwarteteIds);
    EXPECT_EQ(state->_aktuellesNotizbuchId, std::optional<std::string>(f.erwartetAktuell));
    // The key is there exactly when the case stored it: building "Standard" must not write it.
    EXPECT_EQ(prefs->containsKey("notizbuecher"), f.notizbuecher.has_value());
  }
}

// Test a second load replaces the lists it finds keys for and keeps the in-memory articles and
// notebooks whose keys are missing.
TEST_F(GespeicherteListen, ZweitesLadenBehaeltListenOhneSchluessel) {
  bestand();
  neustart();
  ASSERT_TRUE(state->_ladenDaten());
  // These two additions are never saved, so they can be found after the second load only if the
  // lists in memory were kept.
  state->bestand().artikelBearbeiten().push_back(artikel("a9", "nur im Speicher"));
  state->bestand().notizbuecherBearbeiten().push_back(notizbuch("n9", "nur im Speicher"));
  state->bestand().kategorienBearbeiten().clear();
  prefs->remove("korvella_s1");
  prefs->remove("notizbuecher");
  prefs->remove("kategorien");
  ASSERT_TRUE(state->_ladenDaten());
  // Two stored articles plus the one added in memory make three, and one notebook plus one makes
  // two. The categories behave differently: emptied and without a key, they are built again from
  // the thirteen standard ones.
  EXPECT_EQ(state->_artikel.size(), 3u);
  EXPECT_EQ(state->_notizbuecher.size(), 2u);
  EXPECT_EQ(state->_kategorien.size(), 13u);
}

// Test reading the stored pictures of standard products: a table that cannot be read is left
// as it was and the load goes on.
TEST_F(GespeicherteListen, StandardProdukteBilder) {
  struct Fall {
    const char* name;
    std::string gespeichert;
    TextMap erwartet;
  };
  // Put into memory before each load, so "left as it was" can be told apart from "emptied".
  const TextMap vorher{{"Alt", "QUJD"}};
  // Values that are not texts are taken over as their JSON text, so 1 becomes "1" and null becomes
  // "null". Whatever is not an object, or cannot be parsed, leaves the table alone.
  const Fall faelle[] = {
      {"object of texts",
       R"({"Milch":"QUJD","Brot":"REVG"})",
       {{"Milch", "QUJD"}, {"Brot", "REVG"}}},
      {"other values turned into text",
       R"({"Eins":1,"Nichts":null})",
       {{"Eins", "1"}, {"Nichts", "null"}}},
      {"array", R"(["Milch"])", vorher},
      {"text", R"("Milch")", vorher},
      {"cut off", R"({"Milch":"QU)", vorher},
      {"nested too deeply",
       "{\"Milch\":" + std::string(65000, '[') + std::string(65000, ']') + "}", vorher},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    neustart();
    prefs->setString("standardProdukteBilder", f.gespeichert);
    state->bestand().standardProdukteBilderBearbeiten() = vorher;
    EXPECT_TRUE(state->_ladenDaten());
    EXPECT_EQ(state->_standardProdukteBilder, f.erwartet);
    // Unlike a damaged list, unreadable pictures do not stop the load or ask the user for a
    // choice.
    EXPECT_FALSE(state->beschaedigteListe());
    EXPECT_EQ(gespeichert("standardProdukteBilder"), f.gespeichert);
  }
  EXPECT_TRUE(sicherungen().empty()) << "a load alone writes no backup";
}

// Test unreadable pictures are copied to the backup folder before the first save replaces them.
TEST_F(GespeicherteListen, UnlesbareBilderWerdenVorDemUeberschreibenGesichert) {
  const std::string kaputt = R"({"Milch":"QU)";
  prefs->setString("standardProdukteBilder", kaputt);
  ASSERT_TRUE(state->_ladenDaten());
  state->bestand().standardProdukteBilderBearbeiten()["Brot"] = "REVG";
  state->_speichereStandardProdukteBilder();
  // The failed load left the table in memory empty, so the save writes only the new picture; what
  // the old text held now exists only in the backup.
  EXPECT_EQ(gespeichert("standardProdukteBilder"), R"({"Brot":"REVG"})");
  const auto dateien = sicherungen();
  ASSERT_EQ(dateien.size(), 1u);
  EXPECT_EQ(test::dateiLesen(dateien[0]), kaputt);
  // Later saves need no further copy.
  state->_speichereStandardProdukteBilder();
  EXPECT_EQ(sicherungen().size(), 1u);
}

// One damaged value: the key it is stored under, the kind of list that must be reported, and a
// piece of the reason the user is given.
struct Beschaedigung {
  const char* name;
  const char* key;
  ListenArt art;
  std::string text;
  const char* grund;  // part of the reason
};

// GoogleTest finds this through the argument's namespace and prints the case's name instead of the
// bytes of the object.
void PrintTo(const Beschaedigung& b, std::ostream* os) { *os << b.name; }

class BeschaedigteListen : public GespeicherteListen,
                           public ::testing::WithParamInterface<Beschaedigung> {};

// Test a damaged list stops the load and is never overwritten before the user chooses; the
// choice keeps a copy of the exact text, then carries on with that list empty.
TEST_P(BeschaedigteListen, HaeltAnUndBewahrtDenText) {
  const auto& f = GetParam();
  bestand();
  // Only this key is replaced in an otherwise sound store, so a stopped load can be put down to
  // this one list.
  prefs->setString(f.key, f.text);
  neustart();

  EXPECT_FALSE(state->_ladenDaten());
  // The page still counts as loading while the choice is open; this ends only with
  // mitLeererListeFortfahren().
  EXPECT_TRUE(state->_laedt);
  ASSERT_TRUE(state->beschaedigteListe());
  // Read only before the choice is made, because beschaedigteListe() is empty afterwards.
  const auto& b = *state->beschaedigteListe();
  EXPECT_EQ(b.key, f.key);
  EXPECT_EQ(b.art, f.art);
  EXPECT_NE(b.grund.find(f.grund), std::string::npos) << b.grund;
  EXPECT_EQ(b.speicherDatei, datei);
  if (f.art == ListenArt::artikel) {
    // The article key holds only the id s1; the name "Aldi" comes from the supermarket list, which
    // therefore has to be read before the articles.
    EXPECT_EQ(listenBeschreibung(b), "the article list of supermarket \"Aldi\"");
  }
  EXPECT_EQ(ui.neuGezeichnet, 1) << "the page must learn that the load stopped";
  // The actions at the end of a load, here the update check, wait until the user has chosen; they
  // are expected exactly once further down.
  EXPECT_TRUE(plattform.aufrufe.empty());

  // No save reaches the damaged key while the choice is open; the others still work.
  state->_speichernArtikel();
  state->_speichernKategorien();
  state->_speichernSupermaerkte();
  state->_speichernNotizen();
  EXPECT_EQ(gespeichert(f.key), f.text);
  // A refused save is remembered under its key, so the change counts as not stored instead of
  // being dropped silently. The refusal itself makes no backup.
  EXPECT_TRUE(state->ungespeicherteSchluessel().count(f.key));
  EXPECT_TRUE(sicherungen().empty());

  const Sicherung s = state->mitLeererListeFortfahren();
  ASSERT_TRUE(s.ok()) << s.fehler;
  // Compares the whole folder with the reported path, so exactly one file was written and the user
  // is told the right one.
  ASSERT_EQ(sicherungen(), std::vector<fs::path>{s.datei});
  EXPECT_EQ(test::dateiLesen(s.datei), f.text);
  // The whole name must match: the key, eight digits, six digits and the ending, as in
  // kategorien-12345678-123456.json.
  EXPECT_TRUE(std::regex_match(s.datei.filename().string(),
                               std::regex(std::string(f.key) + "-[0-9]{8}-[0-9]{6}\\.json")))
      << s.datei;
  // The key is set to an empty array, not removed. For the supermarkets a missing key would count
  // as a first start and bring the standard ones back.
  EXPECT_EQ(gespeichert(f.key), "[]");
  EXPECT_FALSE(state->_laedt);
  EXPECT_FALSE(state->beschaedigteListe());
  EXPECT_EQ(plattform.aufrufe, std::vector<std::string>{"update"});
  switch (f.art) {
    case ListenArt::supermaerkte:
      EXPECT_TRUE(state->_supermaerkte.empty());
      break;
    case ListenArt::artikel:
      EXPECT_TRUE(state->_artikel.empty());
      break;
    case ListenArt::kategorien:
      EXPECT_TRUE(state->_kategorien.empty());
      break;
    case ListenArt::notizbuecher:
      // Carrying on with no notebooks follows the same rule as a stored empty array: there is at
      // least "Standard".
      ASSERT_EQ(state->_notizbuecher.size(), 1u);
      EXPECT_EQ(state->_notizbuecher[0].name, "Standard");
      break;
    case ListenArt::standardProdukteBilder:
      break;
  }

  // From now on the list saves normally, and the copy stays.
  state->bestand().supermaerkteBearbeiten().push_back(supermarkt("s7", "Netto"));
  // The notebooks need no new entry, since "Standard" alone makes their saved text differ from
  // "[]".
  state->bestand().artikelBearbeiten().push_back(artikel("a7", "Salz"));
  state->bestand().kategorienBearbeiten().push_back(Kategorie{"k7", "Snacks", {}, {}, {}, {}});
  state->_speichernArtikel();
  state->_speichernKategorien();
  state->_speichernSupermaerkte();
  state->_speichernNotizen();
  EXPECT_TRUE(state->ungespeicherteSchluessel().empty());
  EXPECT_NE(gespeichert(f.key), "[]");
  EXPECT_EQ(test::dateiLesen(s.datei), f.text);
}

// The case "Abgeschnitten" keeps the first 40 characters, which end in the middle of the colour,
// after "#E318, so the text is an unfinished string.
const std::string kGueltigeSupermaerkte =
    R"([{"id":"s1","name":"Aldi","farbe":"#E31837","kategorieReihenfolge":[],"artikelReihenfolge":[]}])";

// Covers the stages at which reading can fail: the JSON itself, its nesting, the outer type, and
// single fields of a record. Entries are counted from one in the reason, so the second article is
// "entry 2 of 2". A stored empty text is damage too, not the same as a missing key.
INSTANTIATE_TEST_SUITE_P(
    Faelle, BeschaedigteListen,
    ::testing::Values(
        Beschaedigung{"Abgeschnitten", "supermaerkte", ListenArt::supermaerkte,
                      kGueltigeSupermaerkte.substr(0, 40), "not valid JSON"},
        Beschaedigung{"EinheitAusserhalb", "korvella_s1", ListenArt::artikel,
                      R"([{"id":"a1","name":"Milch"},{"id":"a2","name":"Mehl","einheit":14}])",
                      "entry 2 of 2: KorvellanItem, key \"einheit\": unit index 14 is outside"},
        Beschaedigung{"ObjektStattListe", "kategorien", ListenArt::kategorien,
                      R"({"id":"k1","name":"Getraenke"})", "expected a JSON array, found object"},
        Beschaedigung{"FalscherTyp", "kategorien", ListenArt::kategorien,
                      R"([{"id":"k1","name":5}])", "key \"name\": expected a string"},
        Beschaedigung{"DatumKeinIso", "notizbuecher", ListenArt::notizbuecher,
                      R"([{"id":"n1","name":"Woche","erstelltAm":"gestern"}])", "erstelltAm"},
        Beschaedigung{"LeererText", "notizbuecher", ListenArt::notizbuecher, "", "not valid JSON"},
        Beschaedigung{"TiefVerschachtelt", "korvella_s1", ListenArt::artikel,
                      std::string(65000, '[') + std::string(65000, ']'),
                      "the stored text is nested deeper than 64 levels"}),
    [](const ::testing::TestParamInfo<Beschaedigung>& fall) {
      // Becomes part of the test's name, so the case names must be unique and consist of letters,
      // digits and underscores.
      return std::string(fall.param.name);
    });

// Test a huge damaged value is quoted in the reason and the descriptions as a short excerpt only.
TEST_F(GespeicherteListen, GrosserSchadenNurAlsAuszug) {
  const std::string riesig(1 << 20, 'x');
  // Three ways for about a million characters to get into the reason: an unfinished string, an
  // invalid token, and a key inside a record that is otherwise well formed.
  const std::string faelle[] = {
      "[\"" + riesig,
      "[" + riesig + "]",
      R"([{"id":"a1","name":"Milch","nameTranslations":{")" + riesig + R"(":5}}])",
  };
  for (const auto& text : faelle) {
    bestand();
    // The supermarket's name is just as long, because the description of its article list quotes
    // that name.
    prefs->setString("supermaerkte",
                     alsText(std::vector{supermarkt("s1", riesig)}));
    prefs->setString("korvella_s1", text);
    prefs->setString("korvella_" + riesig, text);  // no supermarket has this id
    neustart();
    ASSERT_FALSE(state->_ladenDaten());
    const auto& b = *state->beschaedigteListe();
    EXPECT_LT(b.grund.size(), 400u) << b.grund.substr(0, 400);
    EXPECT_LT(listenBeschreibung(b).size(), 200u);
    EXPECT_EQ(gespeichert("korvella_s1"), text) << "nothing is lost";
    // No name can be found for this id, so the description has to stay short even when only the id
    // is at hand.
    auto anderer = state->leseArtikelliste(riesig);
    ASSERT_TRUE(anderer.fehler);
    EXPECT_LT(listenBeschreibung(*anderer.fehler).size(), 200u);
  }
}

// Test a second damage of the same key in the same second gets a backup of its own.
TEST_F(GespeicherteListen, JedeSicherungIstEineNeueDatei) {
  bestand();
  // Two different damages, so each backup can be matched to its own text.
  const std::string texte[] = {"[{\"id\":", "[{\"id\":\"k\"}"};
  std::vector<fs::path> dateien;
  for (const auto& t : texte) {
    prefs->setString("kategorien", t);
    neustart();
    ASSERT_FALSE(state->_ladenDaten());
    // The backup's name carries the time only down to the second, so two quick rounds may ask for
    // the same name; the second must not replace the first.
    const Sicherung s = state->mitLeererListeFortfahren();
    ASSERT_TRUE(s.ok()) << s.fehler;
    dateien.push_back(s.datei);
  }
  ASSERT_EQ(sicherungen().size(), 2u);
  EXPECT_EQ(test::dateiLesen(dateien[0]), texte[0]);
  EXPECT_EQ(test::dateiLesen(dateien[1]), texte[1]);
}

// Test a backup that cannot be written leaves everything as it was, still waiting.
TEST_F(GespeicherteListen, OhneSicherungBleibtAllesUnveraendert) {
  bestand();
  prefs->setString("korvella_s1", "[{");
  // A plain file where the folder should be makes creating the folder fail, without depending on
  // the permissions of the account running the tests.
  test::dateiSchreiben(dir.pfad() / "sicherung", "eine Datei, kein Ordner");
  neustart();
  ASSERT_FALSE(state->_ladenDaten());
  const Sicherung s = state->mitLeererListeFortfahren();
  EXPECT_FALSE(s.ok());
  EXPECT_NE(s.fehler.find("sicherung"), std::string::npos) << s.fehler;
  EXPECT_TRUE(state->_laedt);
  ASSERT_TRUE(state->beschaedigteListe());
  // The failed backup must not lift the guard: this save is still refused and the damaged text
  // stays in the store.
  state->_speichernArtikel();
  EXPECT_EQ(gespeichert("korvella_s1"), "[{");
}

// Test another supermarket's damaged list is reported and guarded the same way.
TEST_F(GespeicherteListen, AndereArtikellisteBeschaedigt) {
  bestand();
  prefs->setString("korvella_s2", R"([{"id":"a3"}])");
  neustart();
  // Succeeds although the list of s2 is damaged, because the load reads only the selected
  // supermarket's articles, here those of s1.
  ASSERT_TRUE(state->_ladenDaten());
  auto gelesen = state->leseArtikelliste("s2");
  ASSERT_TRUE(gelesen.fehler);
  EXPECT_EQ(gelesen.fehler->supermarktName, "Lidl");
  EXPECT_NE(gelesen.fehler->grund.find("\"name\": missing"), std::string::npos)
      << gelesen.fehler->grund;
  // The failed read above has already put korvella_s2 under guard. Selecting s2 directs the save
  // at that key, which must still be refused.
  state->bestand().ausgewaehlterSupermarktIdBearbeiten() = "s2";
  state->_speichernArtikel();
  EXPECT_EQ(gespeichert("korvella_s2"), R"([{"id":"a3"}])");
  EXPECT_EQ(state->leseArtikelliste("s1").artikel.size(), 2u);
  // An id without a stored list gives an empty list and is not damage.
  EXPECT_TRUE(state->leseArtikelliste("nie").artikel.empty());
}

// Test a store that refuses every write: the load still ends with the defaults in memory, no
// failure escapes, and the lists stay changed in memory.
TEST_F(GespeicherteListen, SpeicherNichtBeschreibbar) {
  speicherVoll();
  ASSERT_TRUE(state->_ladenDaten());
  EXPECT_FALSE(state->_laedt);
  EXPECT_EQ(state->_supermaerkte.size(), 6u);
  EXPECT_FALSE(prefs->containsKey("supermaerkte"));
  // The first load writes nothing but the supermarkets, so this is the only key that can have
  // failed so far.
  EXPECT_EQ(state->ungespeicherteSchluessel(), std::set<std::string>{"supermaerkte"});
  EXPECT_EQ(plattform.aufrufe, std::vector<std::string>{"update"});

  state->bestand().artikelBearbeiten().push_back(artikel("a1", "Milch"));
  EXPECT_NO_THROW(state->_speichernArtikel());
  EXPECT_NO_THROW(state->_speichernNotizen());
  EXPECT_EQ(state->_artikel.size(), 1u);
  // The supermarkets from the load, the article list, and two from the notebooks, which store the
  // list and the current id separately: 1 + 1 + 2 = 4.
  EXPECT_EQ(state->ungespeicherteSchluessel().size(), 4u);
}

// Test every write goes through the planner, with the list as it was when the save was called.
TEST_F(GespeicherteListen, SpeicherPlanerBekommtJedenSchreibauftrag) {
  std::vector<KorvellaPageState::SpeicherAuftrag> auftraege;
  // The planner only collects the jobs, so the test decides when each write happens. It has to be
  // set before the load to catch the write of the standard supermarkets.
  state->setSpeicherPlaner(
      [&](KorvellaPageState::SpeicherAuftrag a) { auftraege.push_back(std::move(a)); });
  ASSERT_TRUE(state->_ladenDaten());
  ASSERT_EQ(auftraege.size(), 1u);
  EXPECT_FALSE(prefs->containsKey("supermaerkte"));
  state->bestand().artikelBearbeiten().push_back(artikel("a1", "Milch"));
  state->_speichernArtikel();
  // Added after the save was called but before its job runs. The stored list must hold only
  // "Milch", so a job carries the content from the time of the call instead of reading the list
  // later.
  state->bestand().artikelBearbeiten().push_back(artikel("a2", "Brot"));
  for (auto& a : auftraege) a();
  EXPECT_EQ(gespeichert("supermaerkte"), alsText(state->_supermaerkte));
  EXPECT_EQ(gespeichert("korvella_" + state->_ausgewaehlterSupermarktId),
            alsText(std::vector{artikel("a1", "Milch")}));

  // A write still pending when the state goes does nothing.
  auftraege.clear();
  state->_speichernKategorien();
  ASSERT_EQ(auftraege.size(), 1u);
  // The store stays open, so a key that is still missing shows that the job itself noticed the
  // state was gone, and did not merely fail to write.
  state.reset();
  auftraege.front()();
  EXPECT_FALSE(prefs->containsKey("kategorien"));
}

// Test what the end of the load switches on, by the settings.
TEST_F(GespeicherteListen, EndeDesLadens) {
  struct Fall {
    const char* sprache;
    bool mehrsprachig, bildschirmAn, updateCheck;
    bool online;
    std::vector<std::string> aufrufe;
  };
  // Online translation needs the multilingual setting and a language other than German: "de" with
  // it stays off, "pl" without it too. The screen lock comes before the update check when both are
  // on.
  const Fall faelle[] = {
      {"de", true, false, true, false, {"update"}},
      {"en", true, true, false, true, {"wakelock an"}},
      {"pl", false, true, true, false, {"wakelock an", "update"}},
      {"nl", true, false, false, true, {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.sprache);
    // The online flag is static and would otherwise carry over from the case before.
    UiUebersetzer::zuruecksetzen();
    prefs->setString("sprache", f.sprache);
    prefs->setBool("mehrsprachig", f.mehrsprachig);
    prefs->setBool("wakelock", f.bildschirmAn);
    prefs->setBool("updateCheckAktiviert", f.updateCheck);
    neustart();
    ASSERT_TRUE(state->_ladenDaten());
    EXPECT_EQ(UiUebersetzer::_onlineEnabled, f.online);
    EXPECT_EQ(plattform.aufrufe, f.aufrufe);
  }
}

// Test a page that is no longer shown is not redrawn by the load.
TEST_F(GespeicherteListen, NichtMehrAngezeigteSeite) {
  // Set after SetUp has built the state; another neustart() would replace the fake and lose it.
  ui.angezeigt = false;
  ASSERT_TRUE(state->_ladenDaten());
  EXPECT_EQ(ui.neuGezeichnet, 0);
  // Only the redraw is left out; the load itself still runs to its end.
  EXPECT_FALSE(state->_laedt);
}

}  // namespace
}  // namespace korvella
