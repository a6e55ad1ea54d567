// Records, their JSON forms and display texts.
#include <gtest/gtest.h>

#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"
#include "models/notizbuch.hpp"
#include "models/supermarkt.hpp"
#include "utils/color_utils.hpp"
#include "utils/zahl_format.hpp"

namespace korvella {
namespace {

// Returns the keys in iteration order, so comparing the result checks order as well as presence.
std::vector<std::string> schluesselVon(const Json& j) {
  std::vector<std::string> k;
  for (const auto& [key, wert] : j.items()) k.push_back(key);
  return k;
}

// Test every key is written, in order, absent values as null.
TEST(Modelle, ArtikelSchreibtJedenSchluesselInReihenfolge) {
  KorvellanItem a{.id = "1", .name = "Milch"};
  Json j = a.toJson();
  EXPECT_EQ(schluesselVon(j),
            (std::vector<std::string>{"id", "name", "nameTranslations", "bemerkung", "anzahl",
                                      "istErledigt", "kategorie", "menge", "einheit", "preis",
                                      "farbe", "fotoPath"}));
  // The full text also pins the defaults: neither count nor done flag was set above, yet they
  // appear as 1 and false instead of null.
  EXPECT_EQ(j.dump(),
            R"({"id":"1","name":"Milch","nameTranslations":null,"bemerkung":null,"anzahl":1,)"
            R"("istErledigt":false,"kategorie":null,"menge":null,"einheit":null,"preis":null,)"
            R"("farbe":null,"fotoPath":null})");
}

TEST(Modelle, VolleDatensaetzeUeberlebenHinUndZurueck) {
  KorvellanItem a{.id = "a1", .name = "Äpfel", .nameTranslations = TextMap{{"en", "Apples"}, {"cs", "Jablka"}},
                  .bemerkung = "rote", .anzahl = 3, .istErledigt = true, .kategorie = "Obst & Gemuese",
                  .menge = 1.5, .einheit = Mengeneinheit::kasten, .preis = 2, .farbe = "#E31837",
                  .fotoPath = "/tmp/x.jpg"};
  // Going through dump and parse, instead of handing the Json object over directly, makes umlauts,
  // the unit and the numbers survive as text too.
  EXPECT_EQ(KorvellanItem::fromJson(Json::parse(a.toJson().dump())), a);

  // The English list holds one entry for two products. It must come back at that length, because a
  // shorter list is valid.
  Kategorie k{.id = "k", .name = "Milchprodukte", .produkte = {"Milch", "Quark"},
              .produkteTranslations = TextListenMap{{"en", {"Milk"}}},
              .nameTranslations = TextMap{{"nl", "Zuivel"}}, .iconCodePoint = 0xe88a};
  EXPECT_EQ(Kategorie::fromJson(Json::parse(k.toJson().dump())), k);
  EXPECT_EQ(schluesselVon(k.toJson()),
            (std::vector<std::string>{"id", "name", "produkte", "produkteTranslations",
                                      "nameTranslations", "iconCodePoint"}));

  Supermarkt s{.id = "s", .name = "Aldi", .farbe = "#00005F", .kategorieReihenfolge = {"Getraenke"},
               .artikelReihenfolge = {"a1"}};
  EXPECT_EQ(Supermarkt::fromJson(Json::parse(s.toJson().dump())), s);
}

// Test records are plain values: a list of them can be assigned and edited in place.
TEST(Modelle, DatensaetzeSindZuweisbar) {
  std::vector<Kategorie> liste{Kategorie{.id = "1", .name = "A", .nameTranslations = TextMap{{"en", "a"}}}};
  Kategorie neu{.id = "1", .name = "B", .nameTranslations = TextMap{{"cs", "b"}}};
  // Assigning one element and then the whole list needs copy-assignable records; a const member
  // would stop this from compiling.
  liste[0] = neu;
  liste = {neu, neu};
  EXPECT_EQ(liste[1].nameTranslations->find("cs")->second, "b");
}

// Test translations keep the order in which they were stored, not alphabetical order.
TEST(Modelle, UebersetzungenBehaltenIhreReihenfolge) {
  // The order nl, cs, en is not alphabetical, so a sorting map would write cs first and fail here.
  auto j = Json::parse(R"({"id":"1","name":"x","nameTranslations":{"nl":"a","cs":"b","en":"c"}})");
  EXPECT_EQ(KorvellanItem::fromJson(j).toJson()["nameTranslations"].dump(),
            R"({"nl":"a","cs":"b","en":"c"})");
}

TEST(Modelle, FehlendeOptionaleSchluesselGebenStandardwerte) {
  auto a = KorvellanItem::fromJson(Json::parse(R"({"id":"1","name":"Brot"})"));
  EXPECT_EQ(a.anzahl, 1);
  EXPECT_FALSE(a.istErledigt);
  EXPECT_FALSE(a.menge || a.einheit || a.preis || a.kategorie || a.nameTranslations);
  // An explicit null counts like a missing key, and the whole numbers 2 and 1 are accepted for the
  // fractional fields.
  auto b = KorvellanItem::fromJson(Json::parse(R"({"id":"1","name":"Brot","anzahl":null,"istErledigt":null,"menge":2,"preis":1})"));
  EXPECT_EQ(b.anzahl, 1);
  EXPECT_DOUBLE_EQ(*b.menge, 2.0);
  EXPECT_DOUBLE_EQ(*b.preis, 1.0);
  auto k = Kategorie::fromJson(Json::parse(R"({"id":"1","name":"K","produkte":null})"));
  EXPECT_TRUE(k.produkte.empty());
  // The colour has to be given here because a supermarket without one is an error, as the
  // damaged-record cases below expect.
  auto s = Supermarkt::fromJson(Json::parse(R"({"id":"1","name":"S","farbe":"#000000"})"));
  EXPECT_TRUE(s.kategorieReihenfolge.empty() && s.artikelReihenfolge.empty());
}

// One damaged input: which record type reads it, the text, and the key the error must name. The
// text must still be valid JSON, since only the record's own checks are under test.
struct KaputtesJson {
  const char* record;
  const char* json;
  // Empty when the input is not an object at all, as with [1,2], where no single key is at fault.
  const char* key;
};

class LesefehlerTest : public ::testing::TestWithParam<KaputtesJson> {};

// Test a damaged record fails with a typed error naming the record and the key, never crashes.
TEST_P(LesefehlerTest, NenntRecordUndSchluessel) {
  const auto& f = GetParam();
  // Parsed outside the try block, so a syntax error in a case shows up as an unexpected exception
  // instead of passing for a record error.
  const Json j = Json::parse(f.json);
  // The copy makes the comparisons below compare characters; two const char pointers would compare
  // addresses.
  const std::string record = f.record;
  try {
    // The last branch takes every name not listed before it, so a new record type needs its own
    // branch here.
    if (record == "KorvellanItem") KorvellanItem::fromJson(j);
    else if (record == "Kategorie") Kategorie::fromJson(j);
    else if (record == "Supermarkt") Supermarkt::fromJson(j);
    else if (record == "Notiz") Notiz::fromJson(j);
    else Notizbuch::fromJson(j);
    FAIL() << "no error for " << f.json;
  } catch (const JsonFehler& e) {
    EXPECT_EQ(e.record(), f.record);
    EXPECT_EQ(e.key(), f.key);
    EXPECT_NE(std::string(e.what()).find(f.record), std::string::npos);
  }
}

// Damage inside a nested value is reported under the outer key: the 2 in the product list gives
// "produkte", and the 3 under "en" gives "nameTranslations".
INSTANTIATE_TEST_SUITE_P(
    Modelle, LesefehlerTest,
    ::testing::Values(
        KaputtesJson{"KorvellanItem", R"({"name":"x"})", "id"},
        KaputtesJson{"KorvellanItem", R"({"id":1,"name":"x"})", "id"},
        KaputtesJson{"KorvellanItem", R"({"id":"1","name":"x","einheit":14})", "einheit"},
        KaputtesJson{"KorvellanItem", R"({"id":"1","name":"x","einheit":-1})", "einheit"},
        KaputtesJson{"KorvellanItem", R"({"id":"1","name":"x","einheit":"kg"})", "einheit"},
        KaputtesJson{"KorvellanItem", R"({"id":"1","name":"x","anzahl":"2"})", "anzahl"},
        KaputtesJson{"KorvellanItem", R"({"id":"1","name":"x","menge":"1,5"})", "menge"},
        KaputtesJson{"KorvellanItem", R"({"id":"1","name":"x","nameTranslations":{"en":3}})", "nameTranslations"},
        KaputtesJson{"KorvellanItem", R"([1,2])", ""},
        KaputtesJson{"Kategorie", R"({"id":"1","name":"K","produkte":["a",2]})", "produkte"},
        KaputtesJson{"Kategorie", R"({"id":"1","name":"K","produkteTranslations":{"en":"Milk"}})", "produkteTranslations"},
        KaputtesJson{"Supermarkt", R"({"id":"1","name":"S"})", "farbe"},
        KaputtesJson{"Notiz", R"({"id":"1","text":"t","erstelltAm":"gestern"})", "erstelltAm"},
        KaputtesJson{"Notiz", R"({"id":"1","text":"t"})", "erstelltAm"},
        KaputtesJson{"Notizbuch", R"({"id":"1","name":"N","notizen":{}})", "notizen"},
        KaputtesJson{"Notizbuch", R"({"id":"1","name":"N","geaendertAm":"31.12.2024"})", "geaendertAm"}));

// Test dates are written as local ISO text and keep microseconds.
TEST(Modelle, DatenBehaltenMikrosekunden) {
  // The fraction has three digits when the time falls on a whole millisecond and six otherwise:
  // .123 must not grow to .123000, and .000001 must not shrink to .000.
  for (const char* text : {"2025-03-01T14:05:09.123", "2025-03-01T14:05:09.123456",
                           "2024-12-31T23:59:59.000", "2025-07-15T02:30:00.000001"}) {
    Notiz n = Notiz::fromJson(Json{{"id", "1"}, {"text", "t"}, {"erstelltAm", text}});
    EXPECT_EQ(n.toJson()["erstelltAm"], text);
  }
  // The note's time ends in 123457 microseconds, so writing only milliseconds would lose 457 of
  // them and break the equality.
  Notizbuch b{.id = "", .name = "Standard"};
  b.notizen.push_back(Notiz{.id = "n", .text = "zwei Kilogramm Äpfel",
                            .erstelltAm = Zeitpunkt(std::chrono::microseconds(1740834309123457))});
  EXPECT_EQ(Notizbuch::fromJson(Json::parse(b.toJson().dump())), b);
  // Other ISO forms are read too: a zone, a bare date.
  EXPECT_TRUE(zeitAusIso("2025-03-01T14:05:09Z"));
  EXPECT_EQ(zeitAlsIso(*zeitAusIso("2025-03-01")), "2025-03-01T00:00:00.000");
  // A notebook without a creation time gets the current one, whereas a note without it is refused.
  // The clock moves on between reading and comparing, hence the tolerance of a minute.
  auto fehlt = Notizbuch::fromJson(Json::parse(R"({"id":"x","name":"N"})"));
  EXPECT_LT(std::chrono::abs(fehlt.erstelltAm - jetzt()), std::chrono::minutes(1));
}

struct MengeFall {
  std::optional<double> menge;
  std::optional<Mengeneinheit> einheit;
  const char* erwartet;
};

// A quantity of 0, or a unit without a quantity, shows as 1; with neither, the text is empty.
// Kilogram and pound have two decimals, litre and unitless values one. The other units here have
// none and drop the fraction instead of rounding: 2.7 gives 2 and -1.5 gives -1, while 0.25 litres
// rounds to 0.3.
TEST(Modelle, MengeString) {
  const MengeFall faelle[] = {
      {std::nullopt, std::nullopt, ""},
      {0, Mengeneinheit::kilogramm, "1.00 kg"},
      {0, std::nullopt, "1.0"},
      {2.5, std::nullopt, "2.5"},
      {2.7, Mengeneinheit::stueck, "2 Stk"},
      {1.5, Mengeneinheit::liter, "1.5 L"},
      {0.25, Mengeneinheit::pfund, "0.25 \u2114"},
      {500, Mengeneinheit::gramm, "500 g"},
      {0.125, Mengeneinheit::kilogramm, "0.13 kg"},
      {0.25, Mengeneinheit::liter, "0.3 L"},
      {-1.5, Mengeneinheit::milliliter, "-1 ml"},
      {12, Mengeneinheit::dutzend, "12 Dtz"},
      {std::nullopt, Mengeneinheit::packung, "1 Pkg"},
  };
  for (const auto& f : faelle) {
    KorvellanItem a{.id = "1", .name = "x", .menge = f.menge, .einheit = f.einheit};
    EXPECT_EQ(a.mengeString(), f.erwartet);
  }
}

// The exact binary value decides what a half is. 0.125 is stored exactly and goes up to 0.13, but
// 1.005 and 2.675 are stored slightly below the half and go down. 1e21 exceeds a 64-bit integer
// and must still be written without an exponent.
TEST(Modelle, ZahlenMitFestenStellenRundenHaelftenWeg) {
  struct Fall {
    double wert;
    int stellen;
    const char* erwartet;
  };
  for (const Fall& f : {Fall{9.5, 0, "10"}, Fall{-2.5, 0, "-3"}, Fall{99.95, 1, "100.0"},
                        Fall{0.125, 2, "0.13"}, Fall{1.005, 2, "1.00"}, Fall{2.675, 2, "2.67"},
                        Fall{1.99, 2, "1.99"}, Fall{0, 2, "0.00"}, Fall{1e21, 1, "1000000000000000000000.0"}})
    EXPECT_EQ(mitNachkommastellen(f.wert, f.stellen), f.erwartet) << f.wert;
}

TEST(Modelle, EinheitUndPreisTexte) {
  KorvellanItem a{.id = "1", .name = "x"};
  EXPECT_EQ(a.einheitString(), "");
  EXPECT_EQ(a.preisString(), "");
  a.einheit = Mengeneinheit::pfund;
  a.preis = 1.99;
  EXPECT_EQ(a.einheitString(), "\u2114");
  EXPECT_EQ(a.preisString(), "1.99 \u20AC");
  // The nearest double to 0.005 lies just above the half cent, so it rounds up to 0.01.
  a.preis = 0.005;
  EXPECT_EQ(a.preisString(), "0.01 \u20AC");
}

TEST(Modelle, UebersetztesProdukt) {
  // Translations are matched by position in the product list. "Milch" stands at 0 and 2, and the
  // first position must win: the English list has only entry 0, so using 2 would miss "Milk".
  Kategorie k{.id = "1", .name = "Milchprodukte", .produkte = {"Milch", "Quark", "Milch"},
              .produkteTranslations = TextListenMap{{"en", {"Milk"}}, {"cs", {"Mléko", "Tvaroh"}}}};
  EXPECT_EQ(k.getTranslatedProdukt("Milch", "en"), "Milk");
  EXPECT_EQ(k.getTranslatedProdukt("Quark", "en"), "Quark");  // English list is shorter
  EXPECT_EQ(k.getTranslatedProdukt("Quark", "cs"), "Tvaroh");
  EXPECT_EQ(k.getTranslatedProdukt("Milch", "de"), "Milch");
  EXPECT_EQ(k.getTranslatedProdukt("Milch", "nl"), "Milch");
  EXPECT_EQ(k.getTranslatedProdukt("Butter", "cs"), "Butter");
  // With no translation table at all, the lookup still returns the product name itself.
  k.produkteTranslations.reset();
  EXPECT_EQ(k.getTranslatedProdukt("Milch", "en"), "Milch");
}

TEST(Farben, HexTextWirdSicherGelesen) {
  EXPECT_EQ(_hexToColorSafe("#e31837"), _hexToColorSafe("#E31837"));
  EXPECT_EQ(_hexToColorSafe("#E31837").argb, 0xFFE31837u);
  // Length alone does not decide: "#GG1837", "#E3183 " and " #E3183" all have the seven characters
  // of a valid text. Each bad text must yield black, or the fallback passed by the caller.
  for (const char* kaputt : {"", "E31837", "#E3183", "#FFE31837", "#GG1837", "#E3183 ", " #E3183"}) {
    EXPECT_EQ(_hexToColorSafe(kaputt), kSchwarz) << kaputt;
    EXPECT_EQ(_hexToColorSafe(kaputt, kGrau), kGrau) << kaputt;
  }
}

// The 375 entries are 5 saturations times 5 lightness levels times 15 hues, with hue changing
// fastest. An index is therefore saturation * 75 + lightness * 15 + hue, and hues are 24 degrees
// apart, so 120 degrees is step 5.
TEST(Farben, PaletteHat375FarbenInDerRichtigenOrdnung) {
  auto p = generate256Colors();
  // Stops the test on a wrong size, because the checks below index as far as 330.
  ASSERT_EQ(p.size(), 375u);
  EXPECT_EQ(p[0], "#FFCCCC");    // s 100, l 90, h 0
  EXPECT_EQ(p[5], "#CCFFCC");    // s 100, l 90, h 120
  EXPECT_EQ(p[2 * 15], "#FF0000");  // s 100, l 50, h 0
  EXPECT_EQ(p[2 * 15 + 5], "#00FF00");
  EXPECT_EQ(p[2 * 15 + 10], "#0000FF");
  EXPECT_EQ(p[4 * 75 + 2 * 15], "#808080");  // s 0, l 50
  EXPECT_EQ(p.back(), "#1A1A1A");            // s 0, l 10
  // Reading and rewriting each entry proves it is well formed and in upper case; a refused entry
  // would come back as the fallback colour.
  for (const auto& f : p) EXPECT_EQ(_hexToColorSafe(f).alsText(), f);
}

}  // namespace
}  // namespace korvella
