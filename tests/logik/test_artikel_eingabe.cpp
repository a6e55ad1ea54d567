// Reading German decimal numbers, counts and quantities with unit words, and what the
// article pages' drop-downs and language fields offer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "logik/artikel_eingabe.hpp"

namespace korvella {
namespace {

// The cases fit one rule: digits and points stay, a comma becomes a point, everything else goes,
// and only the last point survives. So "1.299,00" becomes "1.299.00" and then "1299.00", while
// "-3" loses its sign.
TEST(ArtikelEingabe, ParseGermanDoubleLiestDeutscheSchreibweisen) {
  struct Fall {
    std::string text, erwartet;
  };
  const std::vector<Fall> faelle = {
      {"2,49", "2.49"},
      {"1.299,00", "1299.00"},
      {"12,5 \u20AC", "12.5"},
      {"1.234", "1.234"},  // one point is a decimal point
      {"1.000.000", "1000.000"},
      {"-3", "3"},
      {"2\u00B3", "23"},
      {"H\u2082O \u2079", "29"},  // subscript and superscript digits are plain digits
      {"abc", ""},
      {"", ""},
      {"...", "."},  // no digit: only a point remains, which reads as no number
      {",", "."},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(parseGermanDouble(f.text), f.erwartet) << f.text;
  }
  // All ten superscript and all ten subscript digits are covered, because ¹, ² and ³ lie in a
  // different Unicode block from the rest and a single range would miss them. The x and y show
  // that other characters pass through.
  EXPECT_EQ(normalizeSuperscript("x\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079"
                                 "\u2080\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088\u2089y"),
            "x01234567890123456789y");
}

// The two readers differ in strictness: the decimal one refuses signs and surrounding spaces, the
// whole-number one accepts both. Either must use up the whole text, so "1a" and "1.5" give no
// value instead of a 1.
TEST(ArtikelEingabe, DezimalzahlUndGanzzahl) {
  const std::vector<std::pair<std::string, std::optional<double>>> dezimal = {
      {"2.49", 2.49},
      {"1299.00", 1299.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"", std::nullopt},
      {".", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1a", std::nullopt},
      {"-1", std::nullopt},
      {" 1", std::nullopt},
  };
  for (const auto& [text, erwartet] : dezimal) {
    EXPECT_EQ(leseDezimalzahl(text), erwartet) << text;
  }
  const std::vector<std::pair<std::string, std::optional<long long>>> ganz = {
      {"3", 3},
      {"0", 0},
      {"-2", -2},
      {"+4", 4},
      {" 7 ", 7},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"1,5", std::nullopt},
      {"1.5", std::nullopt},
      {"-", std::nullopt},
      {"99999999999999999999", std::nullopt},  // does not fit
  };
  for (const auto& [text, erwartet] : ganz) {
    EXPECT_EQ(leseGanzzahl(text), erwartet) << text;
  }
}

// Number and unit are found independently: without a number the quantity is 0, without a unit word
// the unit stays empty. "viel" therefore gives 0 with a unit, "3" gives 3 without one.
TEST(ArtikelEingabe, MengeMitEinheitNimmtDasLaengsteEinheitswort) {
  using E = Mengeneinheit;
  struct Fall {
    std::string text;
    double menge;
    std::optional<E> einheit;
  };
  const std::vector<Fall> faelle = {
      {"2 kg", 2, E::kilogramm},
      {"500g", 500, E::gramm},
      {"1,5 Liter", 1.5, E::liter},
      {"250 ml", 250, E::milliliter},
      {"3 St\u00FCck", 3, E::stueck},
      {"3 STK", 3, E::stueck},
      {"2 Packungen", 2, E::packung},
      {"1 Schale", 1, E::schale},
      {"viel", 0, E::liter},           // unit words count inside other words
      {"2 Gl\u00E4ser", 2, E::gramm},  // "g" and "l" are equally long; "g" comes first
      {"500 milliliter", 500, E::liter},
      {"2 Kilogramm", 2, E::kilogramm},
      {"  0,75 Pfund ", 0.75, E::pfund},
      {"", 0, std::nullopt},
      {"3", 3, std::nullopt},
      {"drei", 0, std::nullopt},
  };
  for (const auto& f : faelle) {
    // The extra parentheses keep the macro from splitting the braced value at its comma.
    EXPECT_EQ(parseMengeMitEinheit(f.text), (MengeMitEinheit{f.menge, f.einheit})) << f.text;
  }
}

TEST(ArtikelEingabe, ZahlFuerFeldLiestSichUnveraendertZurueck) {
  const std::vector<std::pair<double, std::string>> faelle = {
      {3, "3.0"},
      {2.5, "2.5"},
      {0.1, "0.1"},
      {1299, "1299.0"},
      // never an exponent: the field's text must read back to the same number
      {1e-7, "0.0000001"},
      {1e21, "1000000000000000000000.0"},
  };
  for (const auto& [wert, text] : faelle) {
    EXPECT_EQ(zahlFuerFeld(wert), text);
    // Compares the doubles exactly, so any digit lost in the text would show up here. Opening and
    // saving a field untouched must not alter the number.
    EXPECT_EQ(leseDezimalzahl(convertGermanNumber(zahlFuerFeld(wert))), wert) << text;
  }
}

TEST(ArtikelEingabe, EinheitenNachInternemNamen) {
  std::vector<std::string> texte;
  for (const auto& e : einheitAuswahl()) texte.push_back(e.text);
  EXPECT_EQ(texte, (std::vector<std::string>{"Bund", "Dutzend", "Gramm", "Kasten", "Kilogramm",
                                             "Kiste", "Liter", "Milliliter", "Netz", "Paar",
                                             "Packung", "Pfund", "Schale", "Stueck"}));
  // The list above compares labels only; the first and last entries also tie a label to its enum
  // value.
  EXPECT_EQ(einheitAuswahl().front().wert, Mengeneinheit::bund);
  EXPECT_EQ(einheitAuswahl().back().wert, Mengeneinheit::stueck);
}

TEST(ArtikelEingabe, SprachFelderMitEigennamenUndBeispielNurAufDeutsch) {
  const std::vector<std::string> sprachen = {"de", "pl", "en", "cs", "nl", "fr"};
  const auto de = sprachFelder(sprachen, "de");
  // Six languages give five fields, since German is the main name. The others keep the order of
  // the given list, so index 0 is "pl" and index 4 is "fr".
  ASSERT_EQ(de.size(), 5u);
  EXPECT_EQ(de[0].code, "pl");
  EXPECT_EQ(de[0].beschriftung, "Produktname (Polski)");
  EXPECT_EQ(de[0].hinweis, "z.B. Jab\u0142ko");
  EXPECT_EQ(de[2].beschriftung, "Produktname (\u010Ce\u0161tina)");
  EXPECT_EQ(de[3].hinweis, "bijv. Appel");
  EXPECT_EQ(de[4].beschriftung, "Produktname (fr)");  // an unknown code stands for itself
  EXPECT_EQ(de[4].hinweis, std::nullopt);

  const auto en = sprachFelder(sprachen, "en");
  EXPECT_EQ(en[1].beschriftung, "Product name (English)");
  // Hints are tied to the interface language, not to the field's own language.
  for (const auto& f : en) EXPECT_EQ(f.hinweis, std::nullopt) << f.code;
}

TEST(ArtikelEingabe, TrimmenUndKleinschreibungUnicode) {
  // The no-break space and the ideographic space take several bytes in UTF-8, so trimming has to
  // work on characters, not bytes.
  EXPECT_EQ(eingabe::getrimmt("\u00A0\t Milch \n\u3000"), "Milch");
  EXPECT_EQ(eingabe::getrimmt("   "), "");
  EXPECT_EQ(eingabe::kleingeschrieben("\u00C4PFEL ZUR\u00DCCK"), "\u00E4pfel zur\u00FCck");
  // A broken byte is repaired, not a reason to fail.
  EXPECT_FALSE(eingabe::kleingeschrieben("A\xFF").empty());
}

}  // namespace
}  // namespace korvella
