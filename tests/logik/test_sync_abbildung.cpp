// One article as one CalDAV task: the line a person reads, the fields a tasks app shows, our
// own property, and what a change made in a tasks app does to the article.
#include <gtest/gtest.h>

#include "logik/standard_daten.hpp"
#include "logik/sync/vtodo.hpp"

namespace korvella::sync {
namespace {

// The name as stored: keeps the tests free of the interface language.
std::string eigenerName(const KorvellanItem& a) { return a.name; }

KorvellanItem aepfel() {
  KorvellanItem a;
  a.id = "3f1c0d7e-0000-4000-8000-000000000001";
  a.name = "Äpfel";
  a.anzahl = 2;
  a.menge = 1.5;
  a.einheit = Mengeneinheit::kilogramm;
  a.kategorie = "Obst & Gemuese";
  a.bemerkung = "die roten, bitte; nicht die grünen";
  a.preis = 2.49;
  a.farbe = "#E31837";
  return a;
}

GelesenesTodo lesen(const std::string& ics) {
  std::string grund;
  auto t = vtodoLesen(ics, &grund);
  EXPECT_TRUE(t) << grund << "\n" << ics;
  return t.value_or(GelesenesTodo{});
}

// Test the line written for the user: count only above one, quantity only when there is one.
TEST(SyncAbbildung, ZeileFuerMenschen) {
  struct Fall {
    long long anzahl;
    std::optional<double> menge;
    std::optional<Mengeneinheit> einheit;
    const char* erwartet;
  };
  for (const Fall& f : {Fall{2, 1.5, Mengeneinheit::kilogramm, "2 x Äpfel 1.50 kg"},
                        Fall{1, std::nullopt, std::nullopt, "Äpfel"},
                        Fall{3, 500, Mengeneinheit::gramm, "3 x Äpfel 500 g"},
                        Fall{1, std::nullopt, Mengeneinheit::packung, "Äpfel 1 Pkg"}}) {
    KorvellanItem a = aepfel();
    a.anzahl = f.anzahl;
    a.menge = f.menge;
    a.einheit = f.einheit;
    EXPECT_EQ(summaryZeile(a, "Äpfel"), f.erwartet);
  }
}

// Test that an article survives the round trip whole, and that the visible fields say what a
// tasks app must show (a tick as COMPLETED with 100 percent).
TEST(SyncAbbildung, HinUndZurueckVerliertNichts) {
  for (bool erledigt : {false, true}) {
    KorvellanItem a = aepfel();
    a.istErledigt = erledigt;
    a.nameTranslations = TextMap{{"en", "apples"}, {"pl", "jabłka"}};
    const std::string ics = vtodoSchreiben(a, "Äpfel", 1700000000);
    EXPECT_NE(ics.find("UID:" + a.id), std::string::npos);
    EXPECT_EQ(ics.find("PERCENT-COMPLETE:100") != std::string::npos, erledigt) << ics;
    const GelesenesTodo t = lesen(ics);
    ASSERT_TRUE(t.artikel);
    EXPECT_EQ(*t.artikel, a);
    EXPECT_EQ(t.summary, "2 x Äpfel 1.50 kg");
    EXPECT_EQ(t.erledigt, erledigt);
    EXPECT_EQ(t.beschreibung, a.bemerkung);
    EXPECT_EQ(t.kategorien, std::vector<std::string>{"Obst & Gemuese"});
    EXPECT_EQ(t.geaendertAm, 1700000000);
    EXPECT_TRUE(zeigtArtikel(t, a, "Äpfel"));
    EXPECT_EQ(artikelAusTodo(t, std::nullopt, {}, &eigenerName), a);
  }
}

// Test that rewriting a task keeps what a tasks app added (a due date, an alarm) and replaces
// only our fields.
TEST(SyncAbbildung, FremdeEigenschaftenBleiben) {
  const std::string vomTelefon =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tasks//EN\r\nBEGIN:VTODO\r\n"
      "UID:telefon-1\r\nSUMMARY:3 Äpfel\r\nDUE;VALUE=DATE:20300101\r\nPRIORITY:1\r\n"
      "STATUS:NEEDS-ACTION\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
  KorvellanItem a = aepfel();
  a.id = "telefon-1";
  a.istErledigt = true;
  const std::string ics = vtodoSchreiben(a, "Äpfel", 1700000000, vomTelefon);
  EXPECT_NE(ics.find("DUE;VALUE=DATE:20300101"), std::string::npos) << ics;
  EXPECT_NE(ics.find("PRIORITY:1"), std::string::npos) << ics;
  EXPECT_EQ(ics.find("3 Äpfel"), std::string::npos) << ics;
  EXPECT_EQ(ics.find("NEEDS-ACTION"), std::string::npos) << ics;
  EXPECT_EQ(lesen(ics).artikel, a);
}

// Test the changes a tasks app makes to a task we wrote: each visible field wins over our
// property, and an edited line is read back into count, quantity and name.
TEST(SyncAbbildung, AenderungenImTelefon) {
  const KorvellanItem a = aepfel();
  const GelesenesTodo geschrieben = lesen(vtodoSchreiben(a, "Äpfel", 1700000000));
  struct Fall {
    const char* was;
    std::function<void(GelesenesTodo&)> aendern;
    std::function<void(KorvellanItem&)> erwartet;
  };
  const std::vector<Fall> faelle = {
      {"abgehakt", [](GelesenesTodo& t) { t.erledigt = true; },
       [](KorvellanItem& x) { x.istErledigt = true; }},
      {"Anzahl in der Zeile", [](GelesenesTodo& t) { t.summary = "5 x Äpfel 1.50 kg"; },
       [](KorvellanItem& x) { x.anzahl = 5; }},
      {"Anzahl weg", [](GelesenesTodo& t) { t.summary = "Äpfel 1.50 kg"; },
       [](KorvellanItem& x) { x.anzahl = 1; }},
      {"Menge geändert", [](GelesenesTodo& t) { t.summary = "2 x Äpfel 750 g"; },
       [](KorvellanItem& x) {
         x.menge = 750;
         x.einheit = Mengeneinheit::gramm;
       }},
      {"Menge weg", [](GelesenesTodo& t) { t.summary = "2 x Äpfel"; },
       [](KorvellanItem& x) {
         x.menge.reset();
         x.einheit.reset();
       }},
      {"umbenannt", [](GelesenesTodo& t) { t.summary = "2 x Birnen 1.50 kg"; },
       [](KorvellanItem& x) { x.name = "Birnen"; }},
      {"als Notiz neu geschrieben", [](GelesenesTodo& t) { t.summary = "zwei Kilogramm Äpfel"; },
       [](KorvellanItem& x) {
         x.anzahl = 2;
         x.menge = 1;
       }},
      {"Kategorie", [](GelesenesTodo& t) { t.kategorien = {"Angebote"}; },
       [](KorvellanItem& x) { x.kategorie = "Angebote"; }},
      {"Bemerkung gelöscht", [](GelesenesTodo& t) { t.beschreibung.reset(); },
       [](KorvellanItem& x) { x.bemerkung.reset(); }},
  };
  for (const Fall& f : faelle) {
    GelesenesTodo t = geschrieben;
    f.aendern(t);
    KorvellanItem erwartet = a;
    f.erwartet(erwartet);
    EXPECT_EQ(artikelAusTodo(t, a, {}, &eigenerName), erwartet) << f.was;
  }
}

// Test that a task written in another interface language is not taken for a renamed one.
TEST(SyncAbbildung, ZeileInAndererSpracheIstKeineAenderung) {
  KorvellanItem a = aepfel();
  a.nameTranslations = TextMap{{"en", "apples"}};
  const GelesenesTodo t = lesen(vtodoSchreiben(a, "apples", 1700000000));
  EXPECT_EQ(artikelAusTodo(t, a, {}, &eigenerName), a);
}

// Test tasks made in a tasks app: the line is read as a note line is, with the standard product
// and its category.
TEST(SyncAbbildung, AufgabeVomTelefonWirdArtikel) {
  const std::vector<Kategorie> kategorien = erzeugeStandardKategorien();
  struct Fall {
    const char* summary;
    const char* name;
    long long anzahl;
    std::optional<Mengeneinheit> einheit;
    std::optional<double> menge;
    const char* kategorie;
  };
  for (const Fall& f : {Fall{"3 Äpfel", "Aepfel", 3, std::nullopt, std::nullopt, "Obst & Gemuese"},
                        Fall{"zwei Liter Milch", "Milch", 2, Mengeneinheit::liter, std::nullopt,
                             "Milchprodukte"},
                        Fall{"Geschenkpapier", "Geschenkpapier", 1, std::nullopt, std::nullopt,
                             "Obst & Gemuese"}}) {
    const std::string ics = std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//p//EN\r\n") +
                            "BEGIN:VTODO\r\nUID:p-1\r\nSUMMARY:" + f.summary +
                            "\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
    const KorvellanItem a = artikelAusTodo(lesen(ics), std::nullopt, kategorien, &eigenerName);
    EXPECT_EQ(a.id, "p-1");
    EXPECT_EQ(a.name, f.name) << f.summary;
    EXPECT_EQ(a.anzahl, f.anzahl) << f.summary;
    EXPECT_EQ(a.einheit, f.einheit) << f.summary;
    EXPECT_EQ(a.kategorie, f.kategorie) << f.summary;
    EXPECT_FALSE(a.istErledigt);
  }
}

// Test hostile task texts: each is refused or read without our property, never a crash.
TEST(SyncAbbildung, KaputteAufgaben) {
  for (const char* ics : {"", "kein Kalender", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n",
                          "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:ohne UID\r\nEND:VTODO\r\n"
                          "END:VCALENDAR\r\n",
                          "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nUID:x\r\nSUMMARY:a\r\n"}) {
    const auto t = vtodoLesen(ics);
    if (t) {
      EXPECT_FALSE(t->artikel) << ics;
    }
  }
  // Our property, damaged or for another task, counts as none.
  for (const char* wert : {"@@@", "e30=", "eyJhcnRpa2VsIjp7fSwic3VtbWFyeSI6IiJ9"}) {
    const std::string ics = std::string("BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nUID:x\r\n") +
                            "SUMMARY:Milch\r\nX-KORVELLA-ARTIKEL:" + wert +
                            "\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
    const auto t = vtodoLesen(ics);
    ASSERT_TRUE(t) << wert;
    EXPECT_FALSE(t->artikel) << wert;
  }
}

}  // namespace
}  // namespace korvella::sync
