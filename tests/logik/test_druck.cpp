// The printed list: what goes on paper in which order and language, and how the page layout
// places it (columns by width, headings kept with their first article, pages, balance).
#include <gtest/gtest.h>

#include "druck/druck_layout.hpp"
#include "logik/druck_liste.hpp"
#include "logik/fakes/listen_umgebung.hpp"

namespace korvella {
namespace {

using namespace test;

class Druck : public ::testing::Test, protected ListenUmgebung {
 protected:
  Glib::DateTime tag = Glib::DateTime::create_local(2026, 12, 5, 10, 0, 0);

  std::vector<std::string> titel(const DruckListe& l) {
    std::vector<std::string> t;
    for (const auto& s : l.abschnitte) {
      t.push_back("# " + s.titel);
      for (const auto& a : s.artikel) t.push_back(a.anzahl + " " + a.name);
    }
    return t;
  }
};

// Test the shown supermarket's open articles come grouped by its category order, articles in
// its article order, ticked-off ones left out, an article of a deleted category last under its
// own heading, and the total counts only what is printed.
TEST_F(Druck, OffeneArtikelInDerReihenfolgeDesSupermarkts) {
  bestand();
  auto lidl = supermarkt("s2", "Lidl");
  lidl.kategorieReihenfolge = {"Milchprodukte", "Getraenke"};
  lidl.artikelReihenfolge = {"w2"};
  auto aldi = supermarkt("s1", "Aldi");
  prefs->setString("supermaerkte", alsText(std::vector{aldi, lidl}));
  prefs->setString("ausgewaehlterSupermarkt", "s2");
  auto milch = artikel("m1", "Milch", "Milchprodukte");
  milch.anzahl = 2;
  milch.preis = 1.5;
  auto quark = artikel("m2", "Quark", "Milchprodukte", true);
  quark.preis = 10;
  auto w1 = artikel("w1", "Wasser", "Getraenke");
  auto w2 = artikel("w2", "Cola", "Getraenke");
  w2.preis = 0.99;
  auto alt = artikel("x1", "Kerzen", "Deko");
  prefs->setString("korvella_s2", alsText(std::vector{w1, milch, quark, alt, w2}));
  starten();

  DruckListe l = druckListe(*state, "de", tag);
  EXPECT_EQ(l.titel, "Lidl");
  EXPECT_EQ(l.untertitel, "Einkaufsliste \u00B7 05.12.2026");
  EXPECT_EQ(titel(l), (std::vector<std::string>{"# Milchprodukte", "2\u00D7 Milch", "# Getränke",
                                                 "1\u00D7 Cola", "1\u00D7 Wasser",
                                                 "# Ohne Kategorie", "1\u00D7 Kerzen"}));
  EXPECT_EQ(l.gesamt, "Gesamtbetrag: 3,99 \u20AC");
  EXPECT_EQ(l.seitenText(2, 3), "Seite 2 von 3");

  sprache("en");
  l = druckListe(*state, "en", tag);
  EXPECT_EQ(l.untertitel, "Shopping list \u00B7 05/12/2026");
  EXPECT_EQ(titel(l)[2], "# Beverages");
  EXPECT_EQ(l.seitenText(1, 1), "Page 1 of 1");
}

// Test a list without open articles and without prices has no sections and no total.
TEST_F(Druck, LeereListeOhneGesamt) {
  bestand();
  starten();
  state->onToggleErledigt("a1");
  DruckListe l = druckListe(*state, "pl", tag);
  EXPECT_TRUE(l.abschnitte.empty());
  EXPECT_FALSE(l.gesamt);
  EXPECT_EQ(l.leerText, "Lista zakupów jest pusta");
  DruckLayout layout(l, 500, 700);
  EXPECT_EQ(layout.seitenAnzahl(), 1);
  ASSERT_EQ(layout.plaetze().size(), 1u);
  EXPECT_EQ(layout.plaetze()[0].art, DruckLayout::Art::leer);
}

DruckListe grosseListe(int kategorien, int jeKategorie) {
  DruckListe l;
  l.titel = "Lidl";
  l.untertitel = "Einkaufsliste";
  l.seitenMuster = "Seite {n} von {m}";
  for (int k = 0; k < kategorien; ++k) {
    DruckAbschnitt s{"Kategorie " + std::to_string(k), {}};
    for (int i = 0; i < jeKategorie; ++i)
      s.artikel.push_back({"1\u00D7", "Artikel " + std::to_string(i), "500 g",
                           i % 3 == 0 ? "eine Bemerkung" : "", i % 2 ? "1.99 \u20AC" : ""});
    l.abschnitte.push_back(std::move(s));
  }
  l.gesamt = "Gesamtbetrag: 1,00 \u20AC";
  return l;
}

// Test the number of columns follows the printable width: one on a narrow page, two on A4
// portrait, three on A4 landscape, never more.
TEST_F(Druck, SpaltenNachBreite) {
  const struct {
    double breite;
    int spalten;
  } faelle[] = {{200, 1}, {400, 1}, {523, 2}, {770, 3}, {2000, 3}};
  for (const auto& f : faelle)
    EXPECT_EQ(DruckLayout(grosseListe(1, 2), f.breite, 700).spalten(), f.spalten) << f.breite;
}

// Test a long list runs over several pages in reading order, every block inside the printable
// height, and no heading stands at the bottom of a column without its first article.
TEST_F(Druck, LangeListeUeberSeitenOhneVerwaisteUeberschrift) {
  const double hoehe = 770;
  DruckLayout layout(grosseListe(12, 15), 523, hoehe);
  EXPECT_GE(layout.seitenAnzahl(), 2);
  const auto& p = layout.plaetze();
  for (std::size_t i = 0; i < p.size(); ++i) {
    EXPECT_LE(p[i].y + p[i].hoehe, hoehe) << i;
    if (i > 0) {
      const auto vorher = std::make_tuple(p[i - 1].seite, p[i - 1].spalte, p[i - 1].y);
      EXPECT_LT(vorher, std::make_tuple(p[i].seite, p[i].spalte, p[i].y)) << i;
    }
    if (p[i].art == DruckLayout::Art::abschnitt) {
      ASSERT_LT(i + 1, p.size());
      EXPECT_EQ(p[i + 1].seite, p[i].seite) << i;
      EXPECT_EQ(p[i + 1].spalte, p[i].spalte) << i;
    }
  }
  EXPECT_EQ(p.back().art, DruckLayout::Art::gesamt);
  EXPECT_EQ(p.back().seite, layout.seitenAnzahl() - 1);
}

// Test a list that fits on one page is spread over both columns, not piled into the first.
TEST_F(Druck, EineSeiteVerteiltSichAufDieSpalten) {
  DruckLayout layout(grosseListe(5, 6), 523, 770);
  ASSERT_EQ(layout.seitenAnzahl(), 1);
  double unten[2] = {0, 0};
  for (const auto& p : layout.plaetze()) unten[p.spalte] = std::max(unten[p.spalte], p.y + p.hoehe);
  EXPECT_GT(unten[1], 0);
  EXPECT_LT(std::abs(unten[0] - unten[1]), 60);
}

// Test writing the PDF gives one page per layout page, and a path that cannot be written
// leaves an error and no file.
TEST_F(Druck, PdfSchreiben) {
  auto datei = dir.pfad() / "liste.pdf";
  EXPECT_EQ(pdfSchreiben(grosseListe(12, 15), datei), "");
  gchar* inhalt = nullptr;
  gsize laenge = 0;
  ASSERT_TRUE(g_file_get_contents(datei.c_str(), &inhalt, &laenge, nullptr));
  std::string pdf(inhalt, laenge);
  g_free(inhalt);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  DruckLayout layout(grosseListe(12, 15), kA4Breite - 2 * kPdfRand, kA4Hoehe - 2 * kPdfRand);
  std::size_t seiten = 0;
  const std::string seite = "/Type /Page";
  for (auto pos = pdf.find(seite); pos != std::string::npos; pos = pdf.find(seite, pos + 1))
    if (pdf[pos + seite.size()] != 's') ++seiten;
  EXPECT_EQ(static_cast<int>(seiten), layout.seitenAnzahl());

  EXPECT_NE(pdfSchreiben(grosseListe(1, 1), dir.pfad() / "fehlt" / "x.pdf"), "");
  EXPECT_FALSE(std::filesystem::exists(dir.pfad() / "fehlt"));
}

}  // namespace
}  // namespace korvella
