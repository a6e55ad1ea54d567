// The exchange files' CSV reader and writer: quoting, row ends, numbers, spreadsheet files and
// hostile input.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "logik/csv.hpp"

namespace korvella::csv {
namespace {

using Texte = std::vector<std::vector<std::string>>;

Texte alsTexte(const std::vector<Zeile>& zeilen) {
  Texte t;
  for (const auto& z : zeilen) {
    t.emplace_back();
    for (const auto& c : z) t.back().push_back(c.text);
  }
  return t;
}

std::string zeigen(std::string_view s) {
  std::string r;
  for (char c : s) {
    if (c == '\r')
      r += "\\r";
    else if (c == '\n')
      r += "\\n";
    else
      r += c;
  }
  return r;
}

struct Fall {
  std::string eingabe;
  Texte erwartet;
};

// Test how text splits into rows and cells, quoted or not, with CR LF or with LF only.
TEST(CsvLesen, ZeilenUndZellen) {
  const std::vector<Fall> faelle = {
      {"", {}},
      {"a", {{"a"}}},
      {"a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},  // a closing row end opens no row
      {"a\r\n\r\nb", {{"a"}, {""}, {"b"}}},           // an empty line is one empty cell
      {"a\r\n\r\n", {{"a"}, {""}}},
      {"a,", {{"a", ""}}},
      {",", {{"", ""}}},
      {"\"a,b\",c", {{"a,b", "c"}}},
      {"\"sagt \"\"hallo\"\"\",x", {{"sagt \"hallo\"", "x"}}},
      {"\"zwei\r\nzeilen\",x\r\ny", {{"zwei\r\nzeilen", "x"}, {"y"}}},
      {"\"\"", {{""}}},
      // A file that uses CR LF keeps a lone LF or CR in its cell.
      {"a\nb,c\r\nd\re", {{"a\nb", "c"}, {"d\re"}}},
      // A file without any CR LF is split at LF.
      {"a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"a\n\nb", {{"a"}, {""}, {"b"}}},
      {"\"x\ny\",z\nw", {{"x\ny", "z"}, {"w"}}},
      // A byte-order mark at the start is not part of the first cell.
      {"\xEF\xBB\xBFName_DE,x\r\n1,2", {{"Name_DE", "x"}, {"1", "2"}}},
      // Blanks stay; a quote inside an unquoted cell is kept as written.
      {" a , b ", {{" a ", " b "}}},
      {"ab\"c,d", {{"ab\"c", "d"}}},
      {"Ärger,Łódź,č", {{"Ärger", "Łódź", "č"}}},
  };
  for (const auto& f : faelle) EXPECT_EQ(alsTexte(lesen(f.eingabe)), f.erwartet) << zeigen(f.eingabe);
}

// Test that broken quoting never fails the read and is taken as far as possible.
TEST(CsvLesen, FehlerhafteAnfuehrungszeichen) {
  const std::vector<Fall> faelle = {
      {"\"offen,a\r\nb", {{"offen,a\r\nb"}}},       // never closed: the rest is the cell
      {"\"ab\"cd,e", {{"abcd", "e"}}},              // text after the closing quote is kept
      {"\"ab\"\"", {{"ab\""}}},
      {"\"", {{""}}},
      {"a,\"b\r\n", {{"a", "b\r\n"}}},
      {"\"a\"\"\"\"b\",\"\"\"\"", {{"a\"\"b", "\""}}},
  };
  for (const auto& f : faelle) EXPECT_EQ(alsTexte(lesen(f.eingabe)), f.erwartet) << zeigen(f.eingabe);
}

// Test that unquoted numbers come back in their plain form and quoted cells stay as written.
TEST(CsvLesen, ZahlenOhneAnfuehrungszeichen) {
  struct Z {
    std::string zelle;
    std::string text;
    bool zahl;
  };
  const std::vector<Z> faelle = {
      {"007", "7", true},
      {"0815", "815", true},
      {"1.50", "1.5", true},
      {"2.50", "2.5", true},
      {"2.0", "2.0", true},
      {"2", "2", true},
      {"+5", "5", true},
      {"-0", "0", true},
      {"-1.25", "-1.25", true},
      {".5", "0.5", true},
      {"5.", "5.0", true},
      {"1e3", "1000.0", true},
      {"1.5E-7", "1.5e-7", true},
      {"0.000001", "0.000001", true},
      {"1e21", "1e+21", true},
      {"123456789012345678", "123456789012345678", true},
      // Too long for a whole number: kept as written so no digit is lost.
      {"123456789012345678901234", "123456789012345678901234", false},
      {"1e999", "1e999", false},
      {"1,5", "1", true},  // the comma splits the cell
      {"12a", "12a", false},
      {"-", "-", false},
      {".", ".", false},
      {"1e", "1e", false},
      {" 7", " 7", false},
      {"NaN", "NaN", false},
      {"0x1F", "0x1F", false},
  };
  for (const auto& f : faelle) {
    auto zeilen = lesen(f.zelle + ",x");
    ASSERT_FALSE(zeilen.empty()) << f.zelle;
    EXPECT_EQ(zeilen[0][0].text, f.text) << f.zelle;
    EXPECT_EQ(zeilen[0][0].zahl, f.zahl) << f.zelle;
    EXPECT_FALSE(zeilen[0][0].zitiert);
  }
  auto zitiert = lesen("\"007\",\"1.50\"");
  EXPECT_EQ(zitiert[0][0], (Zelle{"007", true, false}));
  EXPECT_EQ(zitiert[0][1], (Zelle{"1.50", true, false}));
}

// Test the files spreadsheet programs write: everything quoted, a closing empty line, LF only.
TEST(CsvLesen, DateienAusTabellenprogrammen) {
  const std::vector<Fall> faelle = {
      {"\"Name_DE\",\"Anzahl\"\r\n\"Milch\",\"2\"\r\n", {{"Name_DE", "Anzahl"}, {"Milch", "2"}}},
      {"Name_DE,Anzahl\r\nMilch,2\r\n\r\n", {{"Name_DE", "Anzahl"}, {"Milch", "2"}, {""}}},
      {"Name_DE,Anzahl\nMilch,2\n", {{"Name_DE", "Anzahl"}, {"Milch", "2"}}},
      {"\xEF\xBB\xBF\"Name_DE\"\n\"Brot\"", {{"Name_DE"}, {"Brot"}}},
  };
  for (const auto& f : faelle) EXPECT_EQ(alsTexte(lesen(f.eingabe)), f.erwartet) << zeigen(f.eingabe);
}

// Test that text that is no UTF-8, or binary data, is told apart from a CSV file.
TEST(CsvLesen, KeinUtf8) {
  for (std::string schlecht : {std::string("Gr\xFC\xDF"), std::string("a\0b", 3), std::string("\xC0\xAF"),
                               std::string("\xED\xA0\x80"), std::string("\xF4\x90\x80\x80"),
                               std::string("abc\xE2\x82")}) {
    try {
      lesen(schlecht);
      ADD_FAILURE() << "read " << zeigen(schlecht);
    } catch (const Fehler& f) {
      EXPECT_EQ(f.art(), Fehler::Art::keinUtf8);
    }
  }
  std::mt19937 zufall(13);
  std::string binaer(1 << 16, '\0');
  for (auto& c : binaer) c = static_cast<char>(zufall());
  EXPECT_THROW(lesen(binaer), Fehler);
  EXPECT_TRUE(istUtf8Text("Łódź 🍎"));
}

// Test that rows of 10,000 cells, too many rows and too large files fail as a whole.
TEST(CsvLesen, Grenzen) {
  std::string breit(9'999, ',');  // 10,000 cells
  try {
    lesen(breit);
    ADD_FAILURE();
  } catch (const Fehler& f) {
    EXPECT_EQ(f.art(), Fehler::Art::zuVieleFelder);
  }
  EXPECT_EQ(lesen(std::string(9'998, ','))[0].size(), 9'999u);

  Grenzen klein;
  klein.maxBytes = 100;
  klein.maxZeilen = 3;
  klein.maxZellen = 5;
  EXPECT_THROW(lesen(std::string(101, 'a'), klein), Fehler);
  EXPECT_THROW(lesen("a\r\nb\r\nc\r\nd", klein), Fehler);
  EXPECT_THROW(lesen("a,b,c\r\nd,e,f", klein), Fehler);
  EXPECT_NO_THROW(lesen("a,b\r\nc,d\r\ne", klein));
}

// Test the writing rules: quotes only where needed, CR LF between rows, none after the last.
TEST(CsvSchreiben, Regeln) {
  EXPECT_EQ(schreiben({{"a", "b"}, {"c", "d"}}), "a,b\r\nc,d");
  EXPECT_EQ(schreiben({{"#ARTIKEL"}, {}, {"x"}}), "#ARTIKEL\r\n\r\nx");
  EXPECT_EQ(schreiben({{"", " a ", "2.0"}}), ", a ,2.0");
  EXPECT_EQ(schreiben({{"a,b", "sagt \"hi\"", "x\r\ny", "z\n", "\r"}}),
            "\"a,b\",\"sagt \"\"hi\"\"\",\"x\r\ny\",\"z\n\",\"\r\"");
  EXPECT_EQ(schreiben({}), "");
  EXPECT_EQ(schreiben({{"\""}}), "\"\"\"\"");

  Schreiber s;
  s.zelle("a");
  s.rohZelle([](std::string& t) { t += "QUJD"; });
  s.neueZeile();
  s.neueZeile();
  s.zelle("b");
  EXPECT_EQ(s.fertig(), "a,QUJD\r\n\r\nb");
}

// Test that text cells survive writing and reading unchanged, whatever they hold.
TEST(CsvSchreiben, RundreiseVonTextzellen) {
  std::mt19937 zufall(7);
  const std::string zeichen = "ab ,\"\r\n\xC3\xA4-";
  for (int runde = 0; runde < 300; ++runde) {
    Texte zeilen;
    const int anzahl = 1 + static_cast<int>(zufall() % 4);
    for (int z = 0; z < anzahl; ++z) {
      zeilen.emplace_back();
      const int zellen = 1 + static_cast<int>(zufall() % 4);
      for (int c = 0; c < zellen; ++c) {
        std::string inhalt = "x";  // a letter so no cell reads as a number
        for (int k = static_cast<int>(zufall() % 6); k > 0; --k) {
          size_t w = zufall() % zeichen.size();
          if (zeichen[w] == '\xC3') inhalt += "\xC3\xA4";
          else if (zeichen[w] != '\xA4') inhalt += zeichen[w];
        }
        zeilen.back().push_back(inhalt);
      }
    }
    const std::string text = schreiben(zeilen);
    EXPECT_EQ(alsTexte(lesen(text)), zeilen) << zeigen(text);
  }
}

}  // namespace
}  // namespace korvella::csv
