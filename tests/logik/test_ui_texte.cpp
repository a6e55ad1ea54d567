// The built-in text table: its shape in every language and the lookup's fallbacks.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>

#include "utils/ui_texte.hpp"

namespace korvella {
namespace {

const std::string kExtra = "import_aktuellen_supermarkt";

std::multiset<std::string> platzhalter(const std::string& text) {
  static const std::regex re(R"(\{[a-z]+\})");
  std::multiset<std::string> p;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    p.insert(it->str());
  return p;
}

std::vector<std::string> schluessel(const std::string& sprache) {
  std::vector<std::string> k;
  for (const auto& [key, text] : UiTexte::eintraege(sprache)) k.push_back(key);
  return k;
}

TEST(UiTexte, FuenfSprachenInTabellenreihenfolge) {
  EXPECT_EQ(UiTexte::sprachen(), (std::vector<std::string>{"de", "pl", "en", "cs", "nl"}));
}

// Keys the code asks for on purpose although some languages have no text for them: the
// lookup's fallback is what the user is meant to see.
const std::map<std::string, std::set<std::string>> kLueckenMitAbsicht = {
    {kExtra, {"de", "pl"}},                        // the key itself stands in German and Polish
    {"verteilen", {"de", "pl", "en", "cs", "nl"}},  // the notebook's tooltip reads "verteilen"
};

// Test every language has the German keys in the German order, none twice, and no other gaps
// than the deliberate ones.
TEST(UiTexte, GleicheSchluesselInGleicherReihenfolge) {
  const auto de = schluessel("de");
  EXPECT_EQ(std::set<std::string>(de.begin(), de.end()).size(), de.size()) << "duplicate key";
  std::vector<std::string> alle = de;
  auto nach = std::find(alle.begin(), alle.end(), "import_erfolgreich");
  ASSERT_NE(nach, alle.end());
  alle.insert(nach + 1, kExtra);
  for (const auto& sprache : UiTexte::sprachen()) {
    std::vector<std::string> erwartet;
    for (const auto& k : alle) {
      auto l = kLueckenMitAbsicht.find(k);
      if (l == kLueckenMitAbsicht.end() || !l->second.count(sprache)) erwartet.push_back(k);
    }
    EXPECT_EQ(schluessel(sprache), erwartet) << sprache;
  }
}

// Every text key the code names, as a literal in a call of one of the lookups (`text("…")`,
// `t("…")`, `translate("…")`), or as a literal prefix completed by a language code.
struct BenutzteSchluessel {
  std::map<std::string, std::string> feste;     // key -> first file that names it
  std::map<std::string, std::string> praefixe;  // prefix -> first file
};

bool bezeichnerZeichen(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

void literaleSammeln(const std::string& s, const std::string& datei, BenutzteSchluessel& b) {
  for (size_t klammer = s.find('('); klammer != std::string::npos; klammer = s.find('(', klammer + 1)) {
    size_t anfang = klammer;
    while (anfang > 0 && bezeichnerZeichen(s[anfang - 1])) --anfang;
    const std::string_view name(s.data() + anfang, klammer - anfang);
    if (name != "text" && name != "t" && name != "translate") continue;
    size_t i = klammer + 1;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i >= s.size() || s[i] != '"') continue;
    const size_t ende = s.find('"', i + 1);
    if (ende == std::string::npos) return;
    std::string key = s.substr(i + 1, ende - i - 1);
    if (key.find('\\') != std::string::npos) continue;  // an escaped literal is a text, not a key
    size_t n = ende + 1;
    while (n < s.size() && std::isspace(static_cast<unsigned char>(s[n]))) ++n;
    if (n >= s.size()) return;
    if (s[n] == '+') b.praefixe.emplace(std::move(key), datei);
    else if (s[n] == ',' || s[n] == ')') b.feste.emplace(std::move(key), datei);
  }
}

BenutzteSchluessel benutzteSchluessel() {
  BenutzteSchluessel b;
  const std::filesystem::path wurzel = std::filesystem::path(KORVELLA_QUELLEN).parent_path();
  for (const char* ordner : {"app", "cli"}) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(wurzel / ordner)) {
      const auto endung = e.path().extension();
      if (endung != ".cpp" && endung != ".hpp") continue;
      std::ifstream in(e.path());
      std::stringstream inhalt;
      inhalt << in.rdbuf();
      literaleSammeln(inhalt.str(), e.path().filename().string(), b);
    }
  }
  return b;
}

bool hatText(const std::string& key, const std::string& sprache) {
  for (const auto& [k, text] : UiTexte::eintraege(sprache))
    if (k == key) return true;
  return false;
}

TEST(UiTexte, JederBenutzteSchluesselStehtInAllenSprachen) {
  const auto b = benutzteSchluessel();
  // The scan itself must see the code; a broken pattern would pass everything.
  ASSERT_GT(b.feste.size(), 100u);
  ASSERT_TRUE(b.feste.count("abbrechen"));
  ASSERT_TRUE(b.praefixe.count("sprache_"));
  auto pruefen = [](const std::string& key, const std::string& datei) {
    auto l = kLueckenMitAbsicht.find(key);
    for (const auto& sprache : UiTexte::sprachen()) {
      if (l != kLueckenMitAbsicht.end() && l->second.count(sprache)) continue;
      EXPECT_TRUE(hatText(key, sprache)) << "\"" << key << "\" (" << datei << ") has no " << sprache << " text";
    }
  };
  for (const auto& [key, datei] : b.feste) pruefen(key, datei);
  for (const auto& [praefix, datei] : b.praefixe)
    for (const auto& code : UiTexte::sprachen()) pruefen(praefix + code, datei);
}

TEST(UiTexte, JedeUebersetzungHatDiePlatzhalterDesDeutschenUndIstNichtLeer) {
  for (const auto& sprache : UiTexte::sprachen()) {
    for (const auto& [key, text] : UiTexte::eintraege(sprache)) {
      EXPECT_FALSE(text.empty()) << sprache << " " << key;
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
  EXPECT_NE(UiTexte::translate("einstellungen", "nl"), "Einstellungen");
}

TEST(UiTexte, ZweiPlatzhalterBleibenInJederSprache) {
  for (const auto& s : UiTexte::sprachen()) {
    const auto text = UiTexte::translate("standardprodukt_entfernen_text", s);
    EXPECT_NE(text.find("{name}"), std::string::npos) << s;
    EXPECT_NE(text.find("{kategorie}"), std::string::npos) << s;
  }
}

}  // namespace
}  // namespace korvella
