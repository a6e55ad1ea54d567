// The built-in text table: its shape in every language and the lookup's fallbacks.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "utils/ui_texte.hpp"

namespace korvella {
namespace {

// The key that only the en, cs and nl maps hold, which is why they have 537 entries against 536 in
// de and pl.
const std::string kExtra = "import_aktuellen_supermarkt";

// Collects the {name} style markers of a text. The multiset ignores their order, so a translation
// may move them within the sentence, but it keeps repeats, so a marker used twice must appear
// twice. "Celkem: {summe} €" gives just "{summe}". Only lowercase a to z matches between the
// braces; a marker with a digit, capital or underscore would go unnoticed.
std::multiset<std::string> platzhalter(const std::string& text) {
  static const std::regex re(R"(\{[a-z]+\})");
  std::multiset<std::string> p;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    p.insert(it->str());
  return p;
}

// The keys in the order the table yields them, duplicates included; the order and duplicate checks
// below rely on both.
std::vector<std::string> schluessel(const std::string& sprache) {
  std::vector<std::string> k;
  for (const auto& [key, text] : UiTexte::eintraege(sprache)) k.push_back(key);
  return k;
}

// The counts are exact, so adding or removing a text means changing them here as well.
TEST(UiTexte, FuenfSprachenInTabellenreihenfolge) {
  EXPECT_EQ(UiTexte::sprachen(), (std::vector<std::string>{"de", "pl", "en", "cs", "nl"}));
  EXPECT_EQ(UiTexte::eintraege("de").size(), 536u);
  EXPECT_EQ(UiTexte::eintraege("pl").size(), 536u);
  for (const char* s : {"en", "cs", "nl"}) EXPECT_EQ(UiTexte::eintraege(s).size(), 537u) << s;
}

// Test every map holds the German keys in the German order, plus the one extra key where it
// belongs.
TEST(UiTexte, GleicheSchluesselInGleicherReihenfolge) {
  const auto de = schluessel("de");
  EXPECT_EQ(schluessel("pl"), de);
  auto mitExtra = de;
  auto nach = std::find(mitExtra.begin(), mitExtra.end(), "import_erfolgreich");
  // Stops the test here if the anchor key is gone, since nach + 1 below must not step past the
  // end.
  ASSERT_NE(nach, mitExtra.end());
  mitExtra.insert(nach + 1, kExtra);
  for (const char* s : {"en", "cs", "nl"}) EXPECT_EQ(schluessel(s), mitExtra) << s;
  // A set drops repeats, so a smaller size means a key occurs twice. Checking German is enough
  // because the other maps have just been compared with it.
  EXPECT_EQ(std::set<std::string>(de.begin(), de.end()).size(), de.size()) << "duplicate key";
  // Standard names come first: 13 categories and 147 products.
  EXPECT_EQ(de[0], "Obst & Gemuese");
  // Categories fill indexes 0 to 12 and products 13 to 159 (13 + 147 = 160), so index 160 is the
  // first key after the standard names.
  EXPECT_EQ(de[12], "Sonstiges");
  EXPECT_EQ(de[13], "Aepfel");
  EXPECT_EQ(de[159], "Blumen");
  EXPECT_EQ(de[160], "hinzufuegen");
}

TEST(UiTexte, JedeUebersetzungHatDiePlatzhalterDesDeutschenUndIstNichtLeer) {
  for (const auto& sprache : UiTexte::sprachen()) {
    for (const auto& [key, text] : UiTexte::eintraege(sprache)) {
      EXPECT_FALSE(text.empty()) << sprache << " " << key;
      // German has no text for this key and the lookup would return the key itself, leaving
      // nothing to compare with.
      if (key == kExtra) continue;
      const std::string deutsch = UiTexte::translate(key, "de");
      EXPECT_EQ(platzhalter(text), platzhalter(deutsch)) << sprache << " " << key;
      // Line breaks and a trailing blank carry meaning for the callers.
      EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
                std::count(deutsch.begin(), deutsch.end(), '\n')) << sprache << " " << key;
      EXPECT_EQ(text.back() == ' ', deutsch.back() == ' ') << sprache << " " << key;
    }
  }
}

TEST(UiTexte, NachschlagenMitRueckfall) {
  struct Fall {
    const char* key;
    const char* sprache;
    const char* erwartet;
  };
  // An unknown language such as "fr" gets the German text, and a key found nowhere comes back
  // unchanged, the empty one included.
  const Fall faelle[] = {
      {"einstellungen", "fr", "Einstellungen"},
      {"einstellungen", "de", "Einstellungen"},
      {"Aepfel", "de", "Äpfel"},
      {"Äpfel", "de", "Äpfel"},
      {"Aepfel", "en", "Apples"},
      {"Nürnberger", "nl", "Neurenberger worst"},
      {"Fleischkäse", "pl", "Szynkowa"},
      {"Creme Fraiche", "de", "Crème Fraîche"},
      {"Nutella", "cs", "Nutella"},
      {"import_aktuellen_supermarkt", "de", "import_aktuellen_supermarkt"},
      {"import_aktuellen_supermarkt", "pl", "import_aktuellen_supermarkt"},
      {"import_aktuellen_supermarkt", "en", "Import to current supermarket"},
      {"", "de", ""},
      {"gibt_es_nicht", "en", "gibt_es_nicht"},
      {"sprache_geaendert_auf", "de", "Sprache geändert auf "},
      {"sprache_geaendert_auf", "en", "Language changed to "},
      {"gesamtsumme", "cs", "Celkem: {summe} €"},
      {"sprache_pl", "pl", "Polski"},
      {"sprache_cs", "cs", "Čeština"},
      {"sprache_en", "en", "English"},
      {"sprache_nl", "nl", "Nederlands"},
      {"sprache_de", "de", "Deutsch"},
      {"standardprodukt_entfernen", "en", "Remove as\nstandard product"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(UiTexte::translate(f.key, f.sprache), f.erwartet) << f.key << " " << f.sprache;
  // Shows that Dutch has its own text here; a silent fall back to German would otherwise look like
  // a valid answer.
  EXPECT_NE(UiTexte::translate("einstellungen", "nl"), "Einstellungen");
}

// The comparison with German would still pass if a marker vanished from every language at once, so
// both names are pinned here.
TEST(UiTexte, ZweiPlatzhalterBleibenInJederSprache) {
  for (const auto& s : UiTexte::sprachen()) {
    const auto text = UiTexte::translate("standardprodukt_entfernen_text", s);
    EXPECT_NE(text.find("{name}"), std::string::npos) << s;
    EXPECT_NE(text.find("{kategorie}"), std::string::npos) << s;
  }
}

}  // namespace
}  // namespace korvella
