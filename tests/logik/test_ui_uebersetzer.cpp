// The translator of interface texts and names: the lookup order over the text table, the
// categories' product translations and the articles' own translations, and the background
// prefetch into its cache (against a fake MyMemory on 127.0.0.1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "logik/geheim_speicher.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"
#include "testhilfe/fake_dienst_server.hpp"
#include "testhilfe/temp_verzeichnis.hpp"
#include "logik/ml_translator.hpp"
#include "utils/ui_texte.hpp"
#include "logik/ui_uebersetzer.hpp"

namespace korvella {
namespace {

Kategorie kategorie(std::string name, std::vector<std::string> produkte,
                    std::optional<TextListenMap> uebersetzungen = std::nullopt) {
  Kategorie k;
  k.id = name;
  k.name = std::move(name);
  k.produkte = std::move(produkte);
  k.produkteTranslations = std::move(uebersetzungen);
  return k;
}

class UiUebersetzerTest : public ::testing::Test {
 protected:
  void SetUp() override { UiUebersetzer::zuruecksetzen(); }
  void TearDown() override { UiUebersetzer::zuruecksetzen(); }

  // Wires the hooks as the shopping-list page does: the table in the "settings" language and
  // the live category list.
  void verdrahten(const std::string& sprache) {
    einstellungsSprache = sprache;
    UiUebersetzer::_uiTranslate = [this](const std::string& key) {
      return UiTexte::translate(key, einstellungsSprache);
    };
    UiUebersetzer::_getKategorien = [this]() -> const std::vector<Kategorie>& {
      return kategorien;
    };
    UiUebersetzer::setCurrentLanguage(sprache);
  }

  std::string einstellungsSprache = "de";
  std::vector<Kategorie> kategorien;
};

TEST_F(UiUebersetzerTest, OhneHooksKommtDerSchluesselZurueck) {
  EXPECT_EQ(UiUebersetzer::translate("einstellungen"), "einstellungen");
  EXPECT_EQ(UiUebersetzer::translateProduct("Aepfel"), "Aepfel");
  EXPECT_EQ(UiUebersetzer::translateArticle("Aepfel", TextMap{{"de", "Äpfelchen"}}), "Äpfelchen");
  EXPECT_EQ(UiUebersetzer::translateArticle("Aepfel", std::nullopt), "Aepfel");
}

// Test the order of the sources, case by case, over one category list.
TEST_F(UiUebersetzerTest, Nachschlagereihenfolge) {
  // Built in place: a category's ordered maps can be copied but not copy-assigned.
  kategorien.push_back(kategorie("Vorrat", {"Hafer", "Graupen"},
                                 TextListenMap{{"en", {"Oats", "Barley"}}, {"pl", {"Owies"}}}));
  kategorien.push_back(kategorie("Eigenes", {"Zwieback"}));
  kategorien.push_back(kategorie("Backwaren", {"Zwieback", "Aepfel"},
                                 TextListenMap{{"en", {"Rusks", "Apple-Eigen"}}}));
  kategorien.push_back(kategorie("Q", {}));
  kategorien.push_back(kategorie("Rest", {"Q"}, TextListenMap{{"en", {"Q-en"}}}));
  struct Fall {
    const char* sprache;
    const char* name;
    std::optional<TextMap> artikelUebersetzungen;
    const char* produkt;  // translateProduct(name)
    const char* artikel;  // translateArticle(name, artikelUebersetzungen)
  };
  const Fall faelle[] = {
      // The built-in table first: stored "Aepfel" shows as the table's name.
      {"de", "Aepfel", std::nullopt, "Äpfel", "Äpfel"},
      {"en", "Aepfel", std::nullopt, "Apples", "Apples"},
      {"en", "Aepfel", TextMap{{"en", "Meine Äpfel"}}, "Apples", "Meine Äpfel"},
      // A user category's product translation; German keeps the name.
      {"en", "Hafer", std::nullopt, "Oats", "Oats"},
      {"de", "Hafer", std::nullopt, "Hafer", "Hafer"},
      {"en", "Hafer", TextMap{{"en", ""}, {"pl", "x"}}, "Oats", "Oats"},
      {"en", "Hafer", TextMap{}, "Oats", "Oats"},
      {"en", "Hafer", TextMap{{"en", "Porridge"}}, "Oats", "Porridge"},
      {"pl", "Graupen", std::nullopt, "Graupen", "Graupen"},  // pl list too short
      // An untranslated product ends the product walk; the article walk goes on.
      {"en", "Zwieback", std::nullopt, "Zwieback", "Rusks"},
      // So does a category's own name.
      {"en", "Q", std::nullopt, "Q", "Q-en"},
      {"en", "Unbekannt", std::nullopt, "Unbekannt", "Unbekannt"},
      {"cs", "Hafer", TextMap{{"en", "Porridge"}}, "Hafer", "Hafer"},
  };
  for (const Fall& f : faelle) {
    verdrahten(f.sprache);
    const std::string fall = std::string(f.sprache) + " " + f.name;
    EXPECT_EQ(UiUebersetzer::translateProduct(f.name), f.produkt) << fall;
    EXPECT_EQ(UiUebersetzer::translateArticle(f.name, f.artikelUebersetzungen), f.artikel) << fall;
  }
}

// Test a category's own name shows in the language it was typed for on the category page;
// languages without one (or with a blank one) keep the stored name.
TEST_F(UiUebersetzerTest, KategorieNameAusIhrenUebersetzungen) {
  kategorien.push_back(kategorie("Werkzeugkiste", {"Hammer"}));
  kategorien.back().nameTranslations = TextMap{{"en", "Household"}, {"pl", "Dom"}, {"cs", "  "}};
  for (const auto& [sprache, erwartet] : {std::pair{"en", "Household"}, std::pair{"pl", "Dom"},
                                          std::pair{"cs", "Werkzeugkiste"}, std::pair{"nl", "Werkzeugkiste"},
                                          std::pair{"de", "Werkzeugkiste"}}) {
    verdrahten(sprache);
    EXPECT_EQ(UiUebersetzer::translateProduct("Werkzeugkiste"), erwartet) << sprache;
  }
}

// Test the categories are read from the page's list at every call, not from a copy.
TEST_F(UiUebersetzerTest, KategorienSindDieLebendeListe) {
  verdrahten("en");
  EXPECT_EQ(UiUebersetzer::translateProduct("Hafer"), "Hafer");
  kategorien.push_back(kategorie("Vorrat", {"Hafer"}, TextListenMap{{"en", {"Oats"}}}));
  EXPECT_EQ(UiUebersetzer::translateProduct("Hafer"), "Oats");
  kategorien[0].produkteTranslations->at("en")[0] = "Rolled oats";
  EXPECT_EQ(UiUebersetzer::translateArticle("Hafer", std::nullopt), "Rolled oats");
  EXPECT_EQ(UiUebersetzer::translate("einstellungen"), UiTexte::translate("einstellungen", "en"));
}

class PrefetchTest : public UiUebersetzerTest {
 protected:
  void SetUp() override {
    UiUebersetzerTest::SetUp();
    ::setenv("KORVELLA_GEHEIMNISSE", "datei", 1);
    MlTranslator::zuruecksetzen();
    PraeferenzSpeicher::instanz().setString(schluessel::kMymemoryUrl, server.basis());
    MlTranslator::initialize(PraeferenzSpeicher::instanz(), geheim);
    server.antworte(200, R"({"responseData":{"translatedText":"EN"}})");
  }
  void TearDown() override {
    abwarten();
    MlTranslator::zuruecksetzen();
    PraeferenzSpeicher::instanzSchliessen();
    UiUebersetzerTest::TearDown();
  }

  static void abwarten() {
    while (UiUebersetzer::laufendeAbrufe() > 0) g_main_context_iteration(nullptr, TRUE);
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
  }

  static std::vector<KorvellanItem> artikel(std::initializer_list<const char*> namen) {
    std::vector<KorvellanItem> liste;
    for (const char* n : namen) {
      KorvellanItem a;
      a.id = n;
      a.name = n;
      liste.push_back(a);
    }
    return liste;
  }

  test::TempDatenVerzeichnis daten;
  GeheimSpeicher geheim{daten.pfad(), GeheimSpeicher::Ort::nurDatei};
  test::FakeDienstServer server;
};

// Test German, or online translation switched off, sends nothing.
TEST_F(PrefetchTest, DeutschOderAusSendetNichts) {
  verdrahten("de");
  UiUebersetzer::_onlineEnabled = true;
  UiUebersetzer::prefetchTranslation("Brot");
  UiUebersetzer::prefetchTranslations("de", artikel({"Brot", "Milch"}));

  verdrahten("en");
  UiUebersetzer::prefetchTranslations("de", artikel({"Brot", "Milch"}));
  UiUebersetzer::_onlineEnabled = false;
  UiUebersetzer::prefetchTranslation("Brot");
  UiUebersetzer::prefetchTranslations("en", artikel({"Brot", "Milch"}));
  abwarten();
  EXPECT_TRUE(server.anfragen().empty());
  EXPECT_TRUE(UiUebersetzer::_translationCache.empty());
}

// Test every article name of the list is asked once and lands under "<language>_<name>";
// names already in the cache are not asked again.
TEST_F(PrefetchTest, ListeFuelltDenCache) {
  verdrahten("en");
  UiUebersetzer::_onlineEnabled = true;
  UiUebersetzer::prefetchTranslations("en", artikel({"Brot", "Milch"}));
  abwarten();
  EXPECT_EQ(UiUebersetzer::_translationCache.at("en_Brot"), "EN");
  EXPECT_EQ(UiUebersetzer::_translationCache.at("en_Milch"), "EN");
  EXPECT_EQ(MlTranslator::_onlineCache.at("de_en_Brot"), "EN");
  ASSERT_EQ(server.anfragen().size(), 2u);

  UiUebersetzer::prefetchTranslation("Brot");
  abwarten();
  EXPECT_EQ(server.anfragen().size(), 2u);

  // A new language empties this cache, not the online one: the answer comes without a request.
  UiUebersetzer::setCurrentLanguage("en");
  EXPECT_TRUE(UiUebersetzer::_translationCache.empty());
  UiUebersetzer::prefetchTranslation("Milch");
  EXPECT_EQ(UiUebersetzer::_translationCache.at("en_Milch"), "EN");
  EXPECT_EQ(server.anfragen().size(), 2u);
}

// Test a failed translation stores nothing and the next prefetch asks again.
TEST_F(PrefetchTest, FehlschlagWirdNichtGemerkt) {
  verdrahten("pl");
  UiUebersetzer::_onlineEnabled = true;
  server.antworte(503, "");
  UiUebersetzer::prefetchTranslation("Brot");
  abwarten();
  EXPECT_TRUE(UiUebersetzer::_translationCache.empty());
  server.antworte(200, R"({"responseData":{"translatedText":"Chleb"}})");
  UiUebersetzer::prefetchTranslation("Brot");
  abwarten();
  EXPECT_EQ(UiUebersetzer::_translationCache.at("pl_Brot"), "Chleb");
  ASSERT_EQ(server.anfragen().size(), 2u);
  EXPECT_EQ(server.anfragen()[1].query, "q=Brot&langpair=de|pl");
}

// Test an answer that arrives after a language change is kept under the key of its start.
TEST_F(PrefetchTest, SprachwechselWaehrendDerAnfrage) {
  verdrahten("en");
  UiUebersetzer::_onlineEnabled = true;
  UiUebersetzer::prefetchTranslation("Brot");
  UiUebersetzer::setCurrentLanguage("nl");
  abwarten();
  EXPECT_EQ(UiUebersetzer::_translationCache.size(), 1u);
  EXPECT_EQ(UiUebersetzer::_translationCache.at("en_Brot"), "EN");
}

// Test a long list goes out in the background, a few requests at a time and each name once:
// nothing is asked inside the call, at most kGleichzeitigeAbrufe wait for an answer at once,
// and every name is asked in the end.
TEST_F(PrefetchTest, LangeListeGehtNachUndNachHinaus) {
  verdrahten("en");
  UiUebersetzer::_onlineEnabled = true;
  std::vector<KorvellanItem> liste;
  for (int i = 0; i < 20; ++i) {
    KorvellanItem a;
    a.id = std::to_string(i);
    a.name = "Name" + std::to_string(i % 15);  // five names twice
    liste.push_back(a);
  }
  test::FakeDienstServer::Antwort nie;
  nie.nie = true;
  server.antworte(nie);
  MlTranslator::setZeitLimit(UebersetzerTyp::mymemory, std::chrono::seconds(2));
  UiUebersetzer::prefetchTranslations("en", liste);
  EXPECT_EQ(UiUebersetzer::laufendeAbrufe(), 15);

  const auto wieviele = [&] { return static_cast<int>(server.anfragen().size()); };
  for (int runde = 0; runde < 100000 && wieviele() < UiUebersetzer::kGleichzeitigeAbrufe; ++runde)
    g_main_context_iteration(nullptr, TRUE);
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  EXPECT_EQ(wieviele(), UiUebersetzer::kGleichzeitigeAbrufe);
  EXPECT_EQ(UiUebersetzer::laufendeAbrufe(), 15);

  // Those held open run out of time; the queue goes on with the answers that follow.
  server.antworte(200, R"({"responseData":{"translatedText":"EN"}})");
  abwarten();
  std::set<std::string> gefragt;
  for (const auto& a : server.anfragen()) gefragt.insert(a.query);
  EXPECT_EQ(gefragt.size(), 15u);
  EXPECT_EQ(server.anfragen().size(), 15u);
  EXPECT_EQ(UiUebersetzer::_translationCache.size(), 15u - UiUebersetzer::kGleichzeitigeAbrufe);
}

// Test names still waiting are dropped when the language changes or online translation goes
// off: they would be asked in a language nobody reads any more.
TEST_F(PrefetchTest, WartendeNamenFallenBeimSprachwechsel) {
  verdrahten("en");
  UiUebersetzer::_onlineEnabled = true;
  UiUebersetzer::prefetchTranslations("en", artikel({"Brot", "Milch", "Käse"}));
  UiUebersetzer::setCurrentLanguage("nl");
  abwarten();
  EXPECT_TRUE(server.anfragen().empty());

  UiUebersetzer::prefetchTranslations("nl", artikel({"Brot", "Milch"}));
  UiUebersetzer::_onlineEnabled = false;
  abwarten();
  EXPECT_TRUE(server.anfragen().empty());
  EXPECT_TRUE(UiUebersetzer::_translationCache.empty());
}

}  // namespace
}  // namespace korvella
