// The category page's state: how a record is built from the fields (names from other
// languages, hidden languages carried over), the missing-translations dialog with its
// connectivity test, and the automatic and step-by-step translation against a fake MyMemory.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "logik/antwort.hpp"
#include "logik/geheim_speicher.hpp"
#include "logik/kategorie_seite_state.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "logik/verbindungstest.hpp"
#include "testhilfe/fake_dienst_server.hpp"
#include "testhilfe/temp_verzeichnis.hpp"
#include "logik/ml_translator.hpp"

namespace korvella {
namespace {

using namespace std::chrono_literals;
using test::FakeDienstServer;

class FakeSeite : public KategorieSeiteOberflaeche {
 public:
  void neuZeichnen() override { ++zeichnungen; }
  bool istAngezeigt() const override { return angezeigt; }
  void zeigeNachricht(const std::string& t) override { nachrichten.push_back(t); }
  Aufgabe<UebersetzungsWahl> zeigeUebersetzungsDialog(UebersetzungsDialog d) override {
    uebersetzungsDialoge.push_back(d);
    UebersetzungsWahl w = UebersetzungsWahl::abbrechen;
    if (!wahlen.empty()) {
      w = wahlen.front();
      wahlen.pop_front();
    }
    return Aufgabe<UebersetzungsWahl>::fertigMit(w);
  }
  void zeigeFortschritt(std::optional<FortschrittsAnzeige> f) override {
    fortschritte.push_back(f);
    if (f && beimFortschritt) beimFortschritt(*f);
  }
  Aufgabe<void> zeigeMeldung(MeldungsDialog d) override {
    meldungen.push_back(std::move(d));
    Antwort<void> a;
    a.geben();
    return a.aufgabe();
  }
  // `schritt` plays the user in the step dialog.
  Aufgabe<SchrittWahl> zeigeSchrittDialog(SchrittDialog d) override {
    schrittDialoge.push_back(d);
    if (!schritt) return Aufgabe<SchrittWahl>::fertigMit(SchrittWahl::abbrechen);
    return schritt(d);
  }
  void schliessen() override {
    ++geschlossen;
    angezeigt = false;
  }

  int zeichnungen = 0;
  int geschlossen = 0;
  bool angezeigt = true;
  std::vector<std::string> nachrichten;
  std::vector<UebersetzungsDialog> uebersetzungsDialoge;
  std::deque<UebersetzungsWahl> wahlen;
  std::vector<std::optional<FortschrittsAnzeige>> fortschritte;
  std::vector<MeldungsDialog> meldungen;
  std::vector<SchrittDialog> schrittDialoge;
  std::function<Aufgabe<SchrittWahl>(const SchrittDialog&)> schritt;
  // Plays the user while the progress shows (Escape, for example).
  std::function<void(const FortschrittsAnzeige&)> beimFortschritt;
};

std::string ungeschuetzt(const std::string& text) {
  gchar* t = g_uri_unescape_string(text.c_str(), nullptr);
  std::string s = t ? t : "";
  g_free(t);
  return s;
}

// The decoded "q" and the target of a MyMemory request.
std::pair<std::string, std::string> frageUndZiel(const FakeDienstServer::Anfrage& a) {
  std::string q, ziel;
  for (const char* t : {"q=", "langpair="}) {
    const std::string teil = t;
    auto pos = a.query.find(teil);
    if (pos == std::string::npos) continue;
    auto ende = a.query.find('&', pos);
    std::string wert = a.query.substr(pos + teil.size(), ende == std::string::npos
                                                             ? std::string::npos
                                                             : ende - pos - teil.size());
    if (teil == "q=")
      q = ungeschuetzt(wert);
    else
      ziel = wert.substr(wert.find('|') + 1);
  }
  return {q, ziel};
}

FakeDienstServer::Antwort uebersetzt(const std::string& text) {
  FakeDienstServer::Antwort a;
  a.koerper = nlohmann::json{{"responseData", {{"translatedText", text}}}}.dump();
  return a;
}

Kategorie obst() {
  Kategorie k;
  k.id = "k1";
  k.name = "Obst";
  k.produkte = {"Äpfel", "Birnen"};
  k.nameTranslations = TextMap{{"de", "Obst"}, {"pl", "Owoce"}, {"en", "Fruit"}};
  k.produkteTranslations = TextListenMap{{"pl", {"Jabłka", "Gruszki"}}, {"en", {"Apples"}}};
  k.iconCodePoint = 0xe5b0;
  return k;
}

class KategorieSeiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("KORVELLA_GEHEIMNISSE", "datei", 1);
    MlTranslator::zuruecksetzen();
    auto& prefs = PraeferenzSpeicher::instanz();
    prefs.setString(schluessel::kMymemoryUrl, server.basis());
    MlTranslator::initialize(prefs, geheim);
    MlTranslator::_aktuellerUebersetzer = UebersetzerTyp::mymemory;
    // Every word comes back as "<target>:<word>" unless a test says otherwise.
    server.beantworte([this](const FakeDienstServer::Anfrage& a) {
      auto [q, ziel] = frageUndZiel(a);
      if (auto it = woerter.find(q); it != woerter.end()) {
        if (!it->second) return FakeDienstServer::Antwort{500, "{}"};
        return uebersetzt(*it->second);
      }
      return uebersetzt(ziel + ":" + q);
    });
  }
  void TearDown() override {
    MlTranslator::zuruecksetzen();
    PraeferenzSpeicher::instanzSchliessen();
  }

  void oeffnen(std::optional<Kategorie> k, bool mehrsprachig, std::string sprache = "de",
               bool online = true) {
    KategorieSeiteAufruf a{std::move(k), mehrsprachig, std::move(sprache),
                           [this](Kategorie r) { ergebnisse.push_back(std::move(r)); }};
    state.emplace(std::move(a), ui, [online] { return Aufgabe<bool>::fertigMit(online); });
  }
  void speichern() { warteBlockierend(state->_speichern()); }

  test::TempDatenVerzeichnis daten;
  GeheimSpeicher geheim{daten.pfad(), GeheimSpeicher::Ort::nurDatei};
  FakeDienstServer server;
  // Word -> answer; none answers with a server error.
  std::map<std::string, std::optional<std::string>> woerter;
  FakeSeite ui;
  std::optional<KategorieSeiteState> state;
  std::vector<Kategorie> ergebnisse;
};

// Test the fields are filled from the category, and that with multilingual off the hidden
// languages keep their names and products while the German ones are edited.
TEST_F(KategorieSeiteTest, EinsprachigBehaeltVerborgeneSprachen) {
  oeffnen(obst(), false);
  EXPECT_EQ(state->_sprachen(), std::vector<std::string>{"de"});
  EXPECT_EQ(state->produkte("de"), "Äpfel, Birnen");
  EXPECT_EQ(state->name("pl"), "Owoce");
  EXPECT_EQ(state->produkte("pl"), "Jabłka, Gruszki");
  EXPECT_EQ(state->_getTitle(), "Kategorie bearbeiten");
  EXPECT_EQ(state->_getSaveLabel(), "Speichern");
  state->setName("de", "  Frisches Obst ");
  state->setProdukte("de", "Äpfel,\nKiwi ");
  speichern();
  ASSERT_EQ(ergebnisse.size(), 1u);
  const Kategorie& k = ergebnisse[0];
  EXPECT_EQ(k.id, "k1");
  EXPECT_EQ(k.name, "Frisches Obst");
  EXPECT_EQ(k.produkte, (std::vector<std::string>{"Äpfel", "Kiwi"}));
  EXPECT_EQ(k.nameTranslations,
            (TextMap{{"de", "Frisches Obst"}, {"pl", "Owoce"}, {"en", "Fruit"}}));
  EXPECT_EQ(k.produkteTranslations,
            (TextListenMap{{"de", {"Äpfel", "Kiwi"}},
                           {"pl", {"Jabłka", "Gruszki"}},
                           {"en", {"Apples"}}}));
  EXPECT_EQ(k.iconCodePoint, 0xe5b0);
  EXPECT_EQ(ui.geschlossen, 1);
  EXPECT_TRUE(ui.uebersetzungsDialoge.empty());
}

// Test the small records: a new category without products gets a millisecond id and no
// translations; a product field with blanks and empty pieces; the icon cleared by a second tap.
TEST_F(KategorieSeiteTest, NeueKategorieUndProduktfeld) {
  oeffnen(std::nullopt, false);
  EXPECT_EQ(state->_getTitle(), "Neue Kategorie");
  EXPECT_EQ(state->_getSaveLabel(), "Hinzufügen");
  state->setName("de", "Haushalt");
  const char32_t icon = KategorieSeiteState::iconWahlen()[3].codePoint;
  state->iconTippen(icon);
  EXPECT_EQ(state->ausgewaehltesIcon(), static_cast<long long>(icon));
  state->iconTippen(icon);
  EXPECT_FALSE(state->ausgewaehltesIcon());
  speichern();
  ASSERT_EQ(ergebnisse.size(), 1u);
  const Kategorie& k = ergebnisse[0];
  EXPECT_TRUE(k.produkte.empty());
  EXPECT_FALSE(k.produkteTranslations);
  EXPECT_FALSE(k.nameTranslations);
  EXPECT_FALSE(k.iconCodePoint);
  ASSERT_FALSE(k.id.empty());
  EXPECT_EQ(k.id.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_GT(std::stoll(k.id), 1'700'000'000'000LL);

  EXPECT_EQ(KategorieSeiteState::leseProdukte("Milch, , Butter ,Käse,"),
            (std::vector<std::string>{"Milch", "Butter", "Käse"}));
  EXPECT_EQ(KategorieSeiteState::iconWahlen().size(), 54u);
  EXPECT_EQ(KategorieSeiteState::iconWahlen()[0].name, "shopping_bag");
  EXPECT_EQ(KategorieSeiteState::iconWahlen()[53].name, "phone_android");
}

// Test a category complete in all five languages is handed over at once with all five names.
TEST_F(KategorieSeiteTest, AlleSprachenGefuellt) {
  oeffnen(std::nullopt, true);
  for (const auto& code : KategorieSeiteState::alleSprachen()) {
    state->setName(code, "Name " + code);
    state->setProdukte(code, "a " + code + ", b " + code);
  }
  speichern();
  ASSERT_EQ(ergebnisse.size(), 1u);
  EXPECT_EQ(ergebnisse[0].nameTranslations->size(), 5u);
  EXPECT_EQ(ergebnisse[0].produkteTranslations->size(), 5u);
  EXPECT_TRUE(ui.uebersetzungsDialoge.empty());
  EXPECT_TRUE(server.anfragen().empty());
}

// Test a name that looks like another category's (case and umlaut spelling aside) is refused
// with a message and nothing is handed over; a different name goes through.
TEST_F(KategorieSeiteTest, NameEinerAnderenKategorieAbgewiesen) {
  struct Fall {
    const char* name;
    const char* meldung;  // none: saved
  };
  const Fall faelle[] = {
      {"Getränke", "Eine Kategorie mit dem Namen \"Getränke\" gibt es schon"},
      {" getraenke ", "Eine Kategorie mit dem Namen \"Getränke\" gibt es schon"},
      {"GETRÄNKE", "Eine Kategorie mit dem Namen \"Getränke\" gibt es schon"},
      {"Obst & Gemüse", "Eine Kategorie mit dem Namen \"Obst & Gemüse\" gibt es schon"},
      {"Getränke kalt", nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ergebnisse.clear();
    KategorieSeiteAufruf a{std::nullopt, false, "de", [this](Kategorie r) { ergebnisse.push_back(std::move(r)); },
                           {"Getränke", "Getraenke", "Obst & Gemüse", "Obst & Gemuese"}};
    state.emplace(std::move(a), ui, [] { return Aufgabe<bool>::fertigMit(true); });
    const std::size_t vorher = ui.nachrichten.size();
    state->setName("de", f.name);
    speichern();
    if (f.meldung) {
      EXPECT_TRUE(ergebnisse.empty());
      ASSERT_EQ(ui.nachrichten.size(), vorher + 1);
      EXPECT_EQ(ui.nachrichten.back(), f.meldung);
    } else {
      EXPECT_EQ(ergebnisse.size(), 1u);
    }
  }
}

// Test the German name comes from another language: the interface language's field first,
// then pl, en, cs, nl; translated, or the text itself when the service fails; and that
// without any name nothing is handed over.
TEST_F(KategorieSeiteTest, NameAusAndererSprache) {
  struct Fall {
    std::string sprache;
    std::vector<std::pair<std::string, std::string>> namen;
    std::optional<std::string> antwort;  // of the service; none = fails
    std::string erwartet;
    std::string erwarteteFrage;
  };
  const std::vector<Fall> faelle{
      {"en", {{"en", "Milk"}, {"pl", "Mleko"}}, "Milch", "Milch", "Milk"},
      {"en", {{"en", "Milk"}}, std::nullopt, "Milk", "Milk"},
      {"de", {{"en", "Milk"}, {"cs", "Mléko"}}, "Milch", "Milch", "Milk"},
      {"nl", {{"cs", "Mléko"}}, "Milch", "Milch", "Mléko"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.sprache + " " + f.erwarteteFrage);
    MlTranslator::_onlineCache.clear();
    ergebnisse.clear();
    ui = FakeSeite{};
    server.vergessen();
    woerter.clear();
    woerter[f.erwarteteFrage] = f.antwort;
    oeffnen(std::nullopt, false, f.sprache);
    for (const auto& [code, name] : f.namen) state->setName(code, name);
    speichern();
    ASSERT_EQ(ergebnisse.size(), 1u);
    EXPECT_EQ(ergebnisse[0].name, f.erwartet);
    EXPECT_EQ(state->name("de"), f.erwartet);
    ASSERT_EQ(server.anfragen().size(), 1u);
    EXPECT_EQ(frageUndZiel(server.anfragen()[0]).first, f.erwarteteFrage);
  }

  ui = FakeSeite{};
  oeffnen(std::nullopt, true, "en");
  state->setProdukte("de", "Milch");
  speichern();
  EXPECT_EQ(ui.nachrichten, std::vector<std::string>{"Please enter a category name"});
  EXPECT_TRUE(ui.uebersetzungsDialoge.empty());
  EXPECT_EQ(ui.geschlossen, 0);
}

// Test the missing-translations dialog: which languages are missing, its texts, the automatic
// button without a connection, and saving without translations dropping a language missing
// only its products (its name goes too).
TEST_F(KategorieSeiteTest, FehlendeUebersetzungenOhneVerbindung) {
  oeffnen(std::nullopt, true, "de", /*online=*/false);
  state->setName("de", "Obst");
  state->setProdukte("de", "Äpfel, Birnen");
  state->setName("pl", "Owoce");
  state->setName("en", "Fruit");
  state->setProdukte("en", "Apples, Pears");
  ui.wahlen = {UebersetzungsWahl::automatisch, UebersetzungsWahl::ohneUebersetzungen};
  speichern();
  // The automatic choice is refused without a connection; nothing was handed over.
  ASSERT_EQ(ui.uebersetzungsDialoge.size(), 1u);
  const UebersetzungsDialog& d = ui.uebersetzungsDialoge[0];
  EXPECT_EQ(d.titel, "Übersetzungen fehlen");
  EXPECT_EQ(d.text,
            "Für folgende Sprachen fehlen Übersetzungen: Polnisch, Tschechisch, Niederländisch");
  EXPECT_EQ(d.deutschZeile, "Deutsch: \"Obst\"");
  EXPECT_EQ(d.produkteZeile, "Produkte: 2");
  EXPECT_FALSE(d.automatischMoeglich);
  EXPECT_EQ(d.automatisch, "Online nicht verfügbar");
  EXPECT_TRUE(ergebnisse.empty());
  EXPECT_TRUE(server.anfragen().empty());

  speichern();
  ASSERT_EQ(ergebnisse.size(), 1u);
  const Kategorie& k = ergebnisse[0];
  EXPECT_EQ(k.nameTranslations, (TextMap{{"de", "Obst"}, {"en", "Fruit"}}));
  EXPECT_EQ(k.produkteTranslations,
            (TextListenMap{{"de", {"Äpfel", "Birnen"}}, {"en", {"Apples", "Pears"}}}));
}

// Test the automatic translation: progress from first step to the last, every missing field
// filled (commas removed from answers), then the record is handed over.
TEST_F(KategorieSeiteTest, AutomatischUebersetzen) {
  oeffnen(std::nullopt, true, "en");
  state->setName("de", "Obst");
  state->setProdukte("de", "Äpfel, Birnen");
  state->setName("pl", "Owoce");
  woerter["Obst"] = "Fruit, fresh";
  ui.wahlen = {UebersetzungsWahl::automatisch};
  speichern();
  ASSERT_EQ(ui.uebersetzungsDialoge.size(), 1u);
  EXPECT_TRUE(ui.uebersetzungsDialoge[0].automatischMoeglich);
  EXPECT_EQ(ui.uebersetzungsDialoge[0].automatisch, "Translate all automatically");
  ASSERT_EQ(ergebnisse.size(), 1u);
  const Kategorie& k = ergebnisse[0];
  EXPECT_EQ(k.nameTranslations->at("pl"), "Owoce");
  EXPECT_EQ(k.nameTranslations->at("en"), "Fruit fresh");
  EXPECT_EQ(k.nameTranslations->at("cs"), "Fruit fresh");
  EXPECT_EQ(k.produkteTranslations->at("pl"), (std::vector<std::string>{"pl:Äpfel", "pl:Birnen"}));
  EXPECT_EQ(k.produkteTranslations->at("nl"), (std::vector<std::string>{"nl:Äpfel", "nl:Birnen"}));

  ASSERT_GE(ui.fortschritte.size(), 3u);
  ASSERT_TRUE(ui.fortschritte.front());
  EXPECT_EQ(ui.fortschritte.front()->status, "Translating...");
  EXPECT_EQ(ui.fortschritte.front()->anteil, 0.0);
  EXPECT_FALSE(ui.fortschritte.back());
  const auto& letzter = ui.fortschritte[ui.fortschritte.size() - 2];
  EXPECT_EQ(letzter->anteil, 1.0);
  EXPECT_EQ(letzter->status, "Translating products...");
  EXPECT_EQ(letzter->detail, "Product 2/2: Birnen");
  // The German side of every request, never an interface text.
  for (const auto& a : server.anfragen()) EXPECT_NE(a.query.find("langpair=de|"), std::string::npos);
}

// Test Escape during the automatic translation: no further request goes out, the progress
// closes, the name translated so far stays on the page, the products of the language under way
// are not half filled, and nothing is handed over.
TEST_F(KategorieSeiteTest, AutomatischAbgebrochen) {
  oeffnen(std::nullopt, true, "en");
  state->setName("de", "Obst");
  state->setProdukte("de", "Äpfel, Birnen");
  ui.wahlen = {UebersetzungsWahl::automatisch};
  std::optional<std::string> sprache;
  size_t anfragenBeimAbbruch = 0;
  ui.beimFortschritt = [&](const FortschrittsAnzeige& f) {
    if (sprache || f.detail.rfind("Product 2/2", 0) != 0) return;
    anfragenBeimAbbruch = server.anfragen().size();
    sprache = frageUndZiel(server.anfragen().back()).second;
    state->uebersetzungAbbrechen();
  };
  speichern();
  ASSERT_TRUE(sprache);
  // The request for the second product was already under way; none after it.
  EXPECT_EQ(server.anfragen().size(), anfragenBeimAbbruch + 1);
  EXPECT_TRUE(ergebnisse.empty());
  EXPECT_EQ(ui.geschlossen, 0);
  EXPECT_FALSE(ui.fortschritte.back());
  EXPECT_EQ(state->name(*sprache), *sprache + ":Obst");
  EXPECT_EQ(state->produkte(*sprache), "");
  EXPECT_TRUE(ui.meldungen.empty());

  // Saving again starts over and finishes.
  ui.beimFortschritt = {};
  ui.wahlen = {UebersetzungsWahl::automatisch};
  speichern();
  ASSERT_EQ(ergebnisse.size(), 1u);
  EXPECT_EQ(ergebnisse[0].produkteTranslations->at(*sprache),
            (std::vector<std::string>{*sprache + ":Äpfel", *sprache + ":Birnen"}));
}

// Test an English answer that loses a product: the count-check dialog names the language with
// both counts, nothing is handed over, and the page keeps the translated texts.
TEST_F(KategorieSeiteTest, ProduktanzahlStimmtNicht) {
  oeffnen(std::nullopt, true, "de");
  state->setName("de", "Obst");
  state->setProdukte("de", "Äpfel, Birnen, Kiwi");
  for (const char* code : {"pl", "cs", "nl"}) {
    state->setName(code, std::string("Name ") + code);
    state->setProdukte(code, "a, b, c");
  }
  // A blank answer is a translation; it leaves an empty piece that the list drops.
  server.beantworte([](const FakeDienstServer::Anfrage& a) {
    auto [q, ziel] = frageUndZiel(a);
    return uebersetzt(q == "Birnen" ? " " : ziel + ":" + q);
  });
  ui.wahlen = {UebersetzungsWahl::automatisch};
  speichern();
  EXPECT_TRUE(ergebnisse.empty());
  EXPECT_EQ(ui.geschlossen, 0);
  ASSERT_EQ(ui.meldungen.size(), 1u);
  EXPECT_EQ(ui.meldungen[0].titel, "Fehler");
  EXPECT_EQ(ui.meldungen[0].text,
            "Nach der Übersetzung stimmt die Produktanzahl nicht:\n\nEnglisch: 2 (3)");
  EXPECT_EQ(ui.meldungen[0].ok, "OK");
  EXPECT_EQ(state->name("en"), "en:Obst");
  EXPECT_EQ(KategorieSeiteState::leseProdukte(state->produkte("en")),
            (std::vector<std::string>{"en:Äpfel", "en:Kiwi"}));
}

// Test the step-by-step dialog: one dialog per language with its fixed texts, the translate
// buttons filling the fields, "Weiter" on to the next language and saving after the last;
// cancelling drops the rest.
TEST_F(KategorieSeiteTest, SchrittFuerSchritt) {
  oeffnen(std::nullopt, true, "de");
  state->setName("de", "Obst");
  state->setProdukte("de", "Äpfel, Birnen");
  for (const char* code : {"pl", "en"}) {
    state->setName(code, std::string("Name ") + code);
    state->setProdukte(code, "a, b");
  }
  ui.schritt = [this](const SchrittDialog& d) {
    auto name = state->schrittNameUebersetzen();
    warteBlockierend(std::move(name));
    auto produkte = state->schrittProdukteUebersetzen();
    EXPECT_TRUE(state->beschaeftigt());
    warteBlockierend(std::move(produkte));
    EXPECT_FALSE(state->beschaeftigt());
    EXPECT_EQ(state->schrittFortschritt(), 1.0);
    EXPECT_EQ(state->schrittStatus(), "Übersetze 2/2: Birnen");
    EXPECT_EQ(state->produkte(d.sprache), d.sprache + ":Äpfel, " + d.sprache + ":Birnen");
    return Aufgabe<SchrittWahl>::fertigMit(SchrittWahl::weiter);
  };
  ui.wahlen = {UebersetzungsWahl::schrittweise};
  speichern();
  ASSERT_EQ(ui.schrittDialoge.size(), 2u);
  const SchrittDialog& cs = ui.schrittDialoge[0];
  EXPECT_EQ(cs.sprache, "cs");
  EXPECT_EQ(cs.titel, "Tschechisch bearbeiten");
  EXPECT_EQ(cs.nameLabel, "Název kategorie");
  EXPECT_EQ(cs.weiter, "Další");
  EXPECT_EQ(cs.originalZeile, "Deutsch: Obst");
  EXPECT_EQ(cs.produkteHinweis, "Äpfel, Birnen");
  EXPECT_EQ(cs.nameUebersetzen, "Übersetze Kategorie");
  EXPECT_EQ(ui.schrittDialoge[1].sprache, "nl");
  EXPECT_EQ(ui.schrittDialoge[1].weiter, "Opslaan");
  ASSERT_EQ(ergebnisse.size(), 1u);
  EXPECT_EQ(ergebnisse[0].nameTranslations->at("nl"), "nl:Obst");

  // Cancelled at the first language: nothing is handed over, the second is never asked.
  ui = FakeSeite{};
  ergebnisse.clear();
  oeffnen(std::nullopt, true, "en");
  state->setName("de", "Obst");
  ui.wahlen = {UebersetzungsWahl::schrittweise};
  speichern();
  ASSERT_EQ(ui.schrittDialoge.size(), 1u);
  EXPECT_EQ(ui.schrittDialoge[0].originalZeile, "Original: Obst");
  EXPECT_EQ(ui.schrittDialoge[0].nameUebersetzen, "Translate category");
  EXPECT_TRUE(ergebnisse.empty());
}

// Test the connectivity test: a name that resolves passes; an empty one and an unknown one
// fail; the default asks for the "verbindungstest_host" setting.
TEST_F(KategorieSeiteTest, Verbindungstest) {
  EXPECT_TRUE(warteBlockierend(namensaufloesungGelingt("localhost", 5s)));
  EXPECT_FALSE(warteBlockierend(namensaufloesungGelingt("", 5s)));
  EXPECT_FALSE(warteBlockierend(namensaufloesungGelingt("nicht-vorhanden.invalid", 5s)));

  // An unreachable host disables the automatic button of the page's real test.
  PraeferenzSpeicher::instanz().setString(schluessel::kVerbindungstestHost,
                                          "nicht-vorhanden.invalid");
  KategorieSeiteAufruf a{std::nullopt, true, "de", [](Kategorie) {}};
  KategorieSeiteState echt(std::move(a), ui,
                           [] { return hatInternetVerbindung(PraeferenzSpeicher::instanz()); });
  echt.setName("de", "Obst");
  warteBlockierend(echt._speichern());
  ASSERT_EQ(ui.uebersetzungsDialoge.size(), 1u);
  EXPECT_FALSE(ui.uebersetzungsDialoge[0].automatischMoeglich);
}

}  // namespace
}  // namespace korvella
