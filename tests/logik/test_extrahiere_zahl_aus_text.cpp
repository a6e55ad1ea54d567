// Reading count, quantity, unit and name out of one German note line, and German number words.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <set>

#include "utils/extrahiere_zahl_aus_text.hpp"

namespace korvella {

void PrintTo(const ZahlAusText& z, std::ostream* os) {
  *os << "(" << z.anzahl << ", " << (z.einheit ? mengeneinheitName(*z.einheit) : "-") << ", ";
  if (z.menge)
    *os << *z.menge;
  else
    *os << "-";
  *os << ", \"" << z.name << "\")";
}

namespace {

using E = Mengeneinheit;
constexpr std::nullopt_t _ = std::nullopt;

struct Fall {
  std::string eingabe;
  ZahlAusText erwartet;
};

void pruefe(const std::vector<Fall>& faelle) {
  for (const auto& f : faelle)
    EXPECT_EQ(extrahiereZahlAusText(f.eingabe), f.erwartet) << "input [" << f.eingabe << "]";
}

// Test the lines the reader was designed around, each read by the rule meant for it or by none.
TEST(ExtrahiereZahlAusText, BeispielzeilenDerNotizen) {
  pruefe({
      {"3 Äpfel", {3, _, _, "aepfel"}},
      {"Äpfel", {1, _, _, "Äpfel"}},
      {"zwei Brote", {2, _, _, "brote"}},
      {"zwölf Eier", {12, _, _, "eier"}},
      {"zwei Kilogramm Äpfel", {2, E::kilogramm, 1.0, "aepfel"}},
      {"ein Bund Petersilie", {1, E::bund, 1.0, "petersilie"}},
      {"eine Packung drei Eier", {1, E::packung, 3.0, "eier"}},
      {"drei Stück Kuchen", {3, E::stueck, 1.0, "kuchen"}},
      {"2 mal 500 g Mehl", {2, E::gramm, 500.0, "mehl"}},
      {"2 x 1 kg Zucker", {2, E::kilogramm, 1.0, "zucker"}},
      {"zwei mal zwei Liter Milch", {2, E::liter, 2.0, "milch"}},
      {"3 x Milch", {3, _, 1.0, "milch"}},
      {"2 mal 3 Brötchen", {2, _, 3.0, "broetchen"}},
      {"fünf mal Brot", {5, _, 1.0, "brot"}},
      {"dreiundvierzig mal Eier", {43, _, 1.0, "eier"}},
      {"2 x3 Eier", {2, _, 3.0, "eier"}},
      {"2x Butter", {1, _, _, "2x Butter"}},
      {"Eier x 2", {1, _, _, "Eier x 2"}},
      {"Milch mal", {1, _, _, "Milch mal"}},
      {"0 Eier", {0, _, _, "eier"}},
      {"  Brot  ", {1, _, _, "Brot"}},
      // The multiplier cuts at the first inner "mal"; the unit word's neighbour is the quantity
      // and words before that neighbour are dropped.
      {"2 mal Bio 3 Liter Milch mal anders", {2, E::liter, 3.0, "milch mal anders"}},
      {"ein Bund", {1, E::bund, 1.0, ""}},
      {"2 mal Liter", {2, E::liter, 1.0, ""}},
  });
}

// Test lines that begin with digits and a unit: a weight or volume is the quantity of one
// article, a piece or pack unit counts the articles.
TEST(ExtrahiereZahlAusText, ZiffernMitEinheit) {
  pruefe({
      {"500 g Mehl", {1, E::gramm, 500.0, "mehl"}},
      {"500g Mehl", {1, E::gramm, 500.0, "mehl"}},
      {"1 l Milch", {1, E::liter, 1.0, "milch"}},
      {"2 kg Äpfel", {1, E::kilogramm, 2.0, "aepfel"}},
      {"250ml Sahne", {1, E::milliliter, 250.0, "sahne"}},
      {"500 Gramm Mehl", {1, E::gramm, 500.0, "mehl"}},
      {"2 Pfund Hack", {1, E::pfund, 2.0, "hack"}},
      {"3 Stück Kuchen", {3, E::stueck, 1.0, "kuchen"}},
      {"3 Stuck Kuchen", {3, E::stueck, 1.0, "kuchen"}},
      {"4 Stk Brezeln", {4, E::stueck, 1.0, "brezeln"}},
      {"2 Bund Petersilie", {2, E::bund, 1.0, "petersilie"}},
      {"0 Stück Kuchen", {0, E::stueck, 1.0, "kuchen"}},
      {"500 g", {1, E::gramm, 500.0, ""}},
      // Long unit words need a blank; the digits and the rest are read as count and name.
      {"500gramm Mehl", {1, _, _, "500gramm Mehl"}},
      {"3 Gläser Honig", {3, _, _, "glaeser honig"}},
  });
}

// Test the plural pack units and number words beyond the lead words, so "dreiunddreißig" counts
// like "zweiunddreißig".
TEST(ExtrahiereZahlAusText, MehrzahlUndGrosseZahlwoerter) {
  pruefe({
      {"zwei Packungen Eier", {2, E::packung, 1.0, "eier"}},
      {"drei Kisten Wasser", {3, E::kiste, 1.0, "wasser"}},
      {"zwei Kästen Bier", {2, E::kasten, 1.0, "bier"}},
      {"zweiunddreißig Eier", {32, _, _, "eier"}},
      {"dreiunddreißig Eier", {33, _, _, "eier"}},
      {"hundert Servietten", {100, _, _, "servietten"}},
      {"ein Kasten dreiunddreißig Flaschen", {1, E::kasten, 33.0, "flaschen"}},
      {"null Eier", {1, _, _, "null Eier"}},
  });
}

// Test that case, umlauts in any form and unusual blanks do not change the reading.
TEST(ExtrahiereZahlAusText, SchreibweisenUndLeerzeichen) {
  pruefe({
      {"ZWEI KILOGRAMM ÄPFEL", {2, E::kilogramm, 1.0, "aepfel"}},
      {"Zwölf Brötchen", {12, _, _, "broetchen"}},
      {"DREIßIG Eier", {30, _, _, "eier"}},
      {"Fuenf mal Brot", {5, _, 1.0, "brot"}},
      {"3 Straße", {3, _, _, "strasse"}},
      {"3 ÖL", {3, _, _, "oel"}},
      {"3 A\xCC\x88pfel", {3, _, _, "aepfel"}},  // a + combining diaeresis
      {"2\xC2\xA0mal\xC2\xA0"
       "500\xC2\xA0g Mehl",
       {2, E::gramm, 500.0, "mehl"}},  // no-break
      {"2\tx\t3 Eier", {2, _, 3.0, "eier"}},
      {"\xE2\x80\x83zwei  Brote\r\n", {2, _, _, "brote"}},
      {"2 X 3 EIER", {2, _, 3.0, "eier"}},
      {"zwo\xCC\x88lf\xC2\xA0" "Bro\xCC\x88tchen", {12, _, _, "broetchen"}},  // decomposed
      {"3 A\xCC\x88pfel\xE2\x80\x83O\xCC\x88l", {3, _, _, "aepfel\xE2\x80\x83oel"}},
      {"3 \xCC\x88" "A", {3, _, _, "\xCC\x88" "a"}},  // a mark after a blank stays alone
      {"3 \xE1\xBA\xA0\xCC\x82", {3, _, _, "\xE1\xBA\xAD"}},  // reordered and composed
  });
}

// Test very long words and lines are read (the word stays as it is, only lower case) instead of
// being composed as a whole, which takes time quadratic in their length.
TEST(ExtrahiereZahlAusText, LangeWoerter) {
  std::string akzente = "A";
  for (int i = 0; i < 200; ++i) akzente += "\xCC\x81";
  std::string klein = "a";
  for (int i = 0; i < 200; ++i) klein += "\xCC\x81";
  std::string umlaute;
  for (int i = 0; i < 5000; ++i) umlaute += "\xC3\x84";
  std::string umlauteKlein;
  for (int i = 0; i < 5000; ++i) umlauteKlein += "ae";
  pruefe({
      {"2 " + akzente, {2, _, _, klein}},
      {"zwei " + umlaute + " Brote", {2, _, _, umlauteKlein + " brote"}},
      {akzente, {1, _, _, akzente}},
  });
}

// Test that number words inside other words are not taken for numbers.
TEST(ExtrahiereZahlAusText, ZahlwoerterInAnderenWoertern) {
  pruefe({
      {"Vierkornbrot", {1, _, _, "Vierkornbrot"}},
      {"Vierkornbrot mal zwei", {1, _, _, "Vierkornbrot mal zwei"}},
      {"Einkorn Mehl", {1, _, _, "Einkorn Mehl"}},
      {"Achtel Käse", {1, _, _, "Achtel Käse"}},
      {"Tausendschön Samen", {1, _, _, "Tausendschön Samen"}},
      {"Elfenbein x 2", {1, _, _, "Elfenbein x 2"}},
      {"normal Milch", {1, _, _, "normal Milch"}},
      {"3 Malzbier", {3, _, _, "malzbier"}},
      {"2 x Xylit", {2, _, 1.0, "xylit"}},
      {"2 mal Vierkornbrot", {2, _, 1.0, "vierkornbrot"}},
      {"2 mal Hundefutter", {2, _, 1.0, "hundefutter"}},
      {"ein Bundeskanzler", {1, _, _, "bundeskanzler"}},
  });
}

// Test numbers at the edges: empty text, a lone number, overflow, signs, decimals.
TEST(ExtrahiereZahlAusText, ZahlenAmRand) {
  pruefe({
      {"", {1, _, _, ""}},
      {" \t ", {1, _, _, ""}},
      {"3", {1, _, _, "3"}},
      {"zwei", {1, _, _, "zwei"}},
      {"9223372036854775807 Eier", {std::numeric_limits<std::int64_t>::max(), _, _, "eier"}},
      {"9223372036854775808 Eier", {1, _, _, "eier"}},
      {"99999999999999999999 mal Eier", {1, _, _, "mal eier"}},
      {"2 x 99999999999999999999 Eier", {2, _, 1e20, "eier"}},
      {"+3 mal Eier", {3, _, 1.0, "eier"}},
      {"-3 mal Eier", {1, _, _, "-3 mal Eier"}},
      {"0 mal Eier", {0, _, _, "mal eier"}},
      {"2 mal 1.5 l Milch", {2, E::liter, 1.5, "milch"}},
      {"2 mal 1.5l Milch", {2, E::liter, 1.5, "milch"}},
      // A comma is no decimal separator for this reader: the quantity stays 1, nothing is
      // half-read as "1".
      {"2 mal 1,5 l Milch", {2, E::liter, 1.0, "milch"}},
      {"1,5 kg Äpfel", {1, _, _, "1,5 kg Äpfel"}},
      {"zwei Liter 0,5 Milch", {2, E::liter, 1.0, "0,5 milch"}},
      // Too large for a double is no decimal number, never infinity.
      {"2 mal 1e999 g Mehl", {2, E::gramm, 1.0, "mehl"}},
      {"2 mal " + std::string(400, '9') + " g Mehl", {2, E::gramm, 1.0, "mehl"}},
      {std::string(400, '9') + " g Mehl", {1, _, _, "g mehl"}},
  });
}

TEST(ParseGermanNumber, ZahlwoerterUndKeineZahlwoerter) {
  const std::vector<std::pair<std::string, std::int64_t>> faelle = {
      {"null", 0},
      {"eins", 1},
      {"Einem", 1},
      {"fünf", 5},
      {"fuenf", 5},
      {"ZWÖLF", 12},
      {"dreißig", 30},
      {" sieben ", 7},
      {"zwei und vierzig", 42},
      {"dreiundvierzig", 43},
      {"neunundneunzig", 99},
      {"einhunderteinhundert", 200},
      {"zweihundertundzwanzig", 220},
      {"eintausendfünfhundertfünfzig", 1550},
      // Compounds beyond the table.
      {"hundert", 100},
      {"dreitausendzwei", 3002},
      {"sechstausend", 6000},
      {"zweihundertdreiundvierzig", 243},
      {"dreihundertundzwei", 302},
      {"zweihundertundfuenfzig", 250},
      {"einundzwanzigtausend", 21000},
      {"einhunderttausend", 100000},
      {"tausendundeins", 1001},
      {"neunhundertneunundneunzigtausendneunhundertneunundneunzig", 999999},
      // Not wholly number words.
      {"vierkornbrot", 0},
      {"einhorn", 0},
      {"elfenbein", 0},
      {"achtel", 0},
      {"tausendschoen", 0},
      {"hundefutter", 0},
      {"bund", 0},
      {"und", 0},
      {"dreiund", 0},
      {"zweizwei", 0},
      {"einstausend", 0},
      {"hundertein", 0},
      {"tausendtausend", 0},
      {"3", 0},
      {"", 0},
      {"  ", 0},
      {"\xFF\xFE", 0}};
  for (const auto& [wort, wert] : faelle) EXPECT_EQ(parseGermanNumber(wort), wert) << wort;
}

// Test the compound reading reproduces the table's own compound rows, so the table and the
// reading of words beyond it cannot drift apart.
TEST(ParseGermanNumber, ZusammengesetztWieDieTabellen) {
  const ZahlwortTabelle leer;
  const std::set<std::string> nurAlsGanzesWort = {"null",  "ein",   "eine",
                                                  "einer", "einem", "einhunderteinhundert"};
  for (const auto* tabelle : {&zahlwortTabelle(), &mengenwortTabelle()}) {
    for (const auto& [wort, wert] : *tabelle) {
      if (nurAlsGanzesWort.count(wort)) continue;
      EXPECT_EQ(_parseGermanSimple(wort, leer), wert) << wort;
      EXPECT_EQ(parseGermanNumber(wort), wert) << wort;
    }
  }
}

class BenutzerDefinierteZahlen : public ::testing::Test {
 protected:
  void TearDown() override { benutzerDefinierteZahlen().clear(); }
};

// Test user words come before the built-in ones and are rounded halves away from zero.
TEST_F(BenutzerDefinierteZahlen, VorDenEingebautenUndGerundet) {
  auto& z = benutzerDefinierteZahlen();
  z["zweieinhalb"] = 2.5;
  z["minus zweieinhalb"] = -2.5;
  z["zwei"] = 7;
  z["riesig"] = 1e300;
  z["nichts"] = std::nan("");
  EXPECT_EQ(parseGermanNumber("Zweieinhalb"), 3);
  EXPECT_EQ(parseGermanNumber("minus zweieinhalb"), -3);
  EXPECT_EQ(parseGermanNumber("zwei"), 7);
  EXPECT_EQ(parseGermanNumber("riesig"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(parseGermanNumber("nichts"), 0);
  EXPECT_EQ(extrahiereZahlAusText("zweieinhalb mal Brot"), (ZahlAusText{3, _, 1.0, "brot"}));
  EXPECT_EQ(extrahiereZahlAusText("zwei Brote"), (ZahlAusText{7, _, _, "brote"}));
}

// Test arbitrary mixes of the tricky pieces never break what a result promises: a count of 0 or
// more, a finite quantity whenever a unit is set, and a trimmed name.
TEST(ExtrahiereZahlAusText, BeliebigeZeilenHaltenDieZusagen) {
  const std::vector<std::string> teile = {"2",
                                          "0",
                                          "mal",
                                          "x",
                                          "X",
                                          "g",
                                          "kg",
                                          "500g",
                                          "1,5",
                                          "1.5",
                                          "1e999",
                                          "-3",
                                          "zwei",
                                          "Stück",
                                          "Bund",
                                          "ein",
                                          "dreiundvierzig",
                                          "hundert",
                                          "Äpfel",
                                          "Milch",
                                          "ß",
                                          "\xC3",
                                          "\xFF",
                                          "\t",
                                          "\xC2\xA0",
                                          " ",
                                          "99999999999999999999",
                                          "tausendundeins",
                                          "x3",
                                          "mal4",
                                          "Packungen"};
  std::mt19937 zufall(4711);
  for (int n = 0; n < 20000; ++n) {
    std::string zeile;
    const int laenge = static_cast<int>(zufall() % 7);
    for (int i = 0; i < laenge; ++i) {
      zeile += teile[zufall() % teile.size()];
      if (zufall() % 3) zeile += ' ';
    }
    const ZahlAusText z = extrahiereZahlAusText(zeile);
    EXPECT_GE(z.anzahl, 0) << zeile;
    if (z.einheit) {
      EXPECT_TRUE(z.menge.has_value()) << zeile;
    }
    if (z.menge) {
      EXPECT_TRUE(std::isfinite(*z.menge)) << zeile;
    }
    if (!z.name.empty()) {
      EXPECT_FALSE(std::isspace(static_cast<unsigned char>(z.name.front()))) << zeile;
      EXPECT_FALSE(std::isspace(static_cast<unsigned char>(z.name.back()))) << zeile;
    }
  }
  const std::string lang(1 << 20, 'a');
  EXPECT_EQ(extrahiereZahlAusText("3 " + lang).name, lang);
  std::string vieleMal;
  for (int i = 0; i < 100000; ++i) vieleMal += "mal ";
  EXPECT_EQ(extrahiereZahlAusText(vieleMal).anzahl, 1);
}

}  // namespace
}  // namespace korvella
