// List exchange files: what the export writes, how the import reads hand-made and hostile files,
// where imported articles and photos go, and the flows with their dialogs on a real store.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "logik/austausch_bestand.hpp"
#include "logik/base64.hpp"
#include "logik/fakes/fake_austausch.hpp"
#include "logik/fakes/listen_umgebung.hpp"
#include "logik/listen_austausch.hpp"
#include "testhilfe/endlose_pipe.hpp"
#include "testhilfe/grosses_png.hpp"
#include "utils/ui_texte.hpp"

namespace korvella {
namespace {

namespace fs = std::filesystem;
using test::artikel;
using test::kategorie;
using test::supermarkt;

// A 1x1 PNG: the smallest picture GdkPixbuf decodes.
const std::string kPngBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

// A JPEG photo of noise, so it stays large: `seite` pixels square.
std::string rauschJpeg(int seite) {
  GdkPixbuf* bild = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, seite, seite);
  std::mt19937 zufall(7);
  guchar* pixel = gdk_pixbuf_get_pixels(bild);
  const int zeile = gdk_pixbuf_get_rowstride(bild);
  for (int y = 0; y < seite; ++y)
    for (int x = 0; x < seite * 3; ++x) pixel[y * zeile + x] = static_cast<guchar>(zufall());
  gchar* puffer = nullptr;
  gsize laenge = 0;
  gdk_pixbuf_save_to_buffer(bild, &puffer, &laenge, "jpeg", nullptr, "quality", "90", nullptr);
  std::string bytes(puffer, laenge);
  g_free(puffer);
  g_object_unref(bild);
  return bytes;
}

std::string zeigen(std::string_view s) {
  std::string r;
  for (char c : s) r += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n\n") : std::string(1, c);
  return r;
}

// Lists held in plain vectors, as the export and import read them.
struct Listen {
  std::vector<Supermarkt> supermaerkte;
  std::vector<Kategorie> kategorien;
  std::vector<KorvellanItem> aktuell;
  std::string aktuellId;
  std::map<std::string, std::vector<KorvellanItem>> gespeichert;
  StandardProdukte standard;
  std::set<std::string> beschaedigt;

  ExportQuelle exportQuelle() {
    return {supermaerkte, kategorien, standard, aktuell, aktuellId, [this](const Supermarkt& s) {
              if (beschaedigt.count(s.id)) throw ExportFehler("damaged " + s.name);
              return s.id == aktuellId ? aktuell : gespeichert[s.id];
            }};
  }
  ImportQuelle importQuelle(const fs::path& fotos) {
    return {supermaerkte, kategorien, aktuell, aktuellId,
            [this](const Supermarkt& s) {
              if (beschaedigt.count(s.id)) throw ImportAbbruch("damaged " + s.name);
              return gespeichert[s.id];
            },
            [fotos](std::string_view bytes) { return fotoAblegen(fotos, bytes); }};
  }
};

// Two supermarkets, Aldi selected; articles that use every column.
Listen beispiel() {
  Listen l;
  l.supermaerkte = {supermarkt("s1", "Aldi", "#E31837"), supermarkt("s2", "Lidl, Nord", "#00529B")};
  l.supermaerkte[0].kategorieReihenfolge = {"Milchprodukte", "Backwaren"};
  l.aktuellId = "s1";
  auto k = kategorie("k1", "Milchprodukte", {"Milch", "Quark"});
  k.nameTranslations = TextMap{{"de", "Milchprodukte"}, {"pl", "Nabiał"}};
  k.produkteTranslations = TextListenMap{{"pl", {"Mleko", "Twaróg"}}};
  l.kategorien = {k, kategorie("k2", "Backwaren", {"Brot"})};
  auto milch = artikel("a1", "Milch", "Milchprodukte");
  milch.anzahl = 2;
  milch.menge = 2.0;
  milch.einheit = Mengeneinheit::liter;
  milch.preis = 1.5;
  milch.nameTranslations = TextMap{{"pl", "Mleko"}, {"en", "Milk"}};
  auto brot = artikel("a2", "Brot \"hell\"", "", true);
  brot.bemerkung = "vom Bäcker\r\nfrisch";
  brot.farbe = "#FF0000";
  l.aktuell = {milch, brot};
  l.gespeichert["s2"] = {artikel("b1", "Äpfel", "Obst")};
  l.standard = {{"Milchprodukte", {"Milch", "Joghurt"}}, {"Obst", {"Äpfel"}}};
  return l;
}

const char* kArtikelKopf =
    "Name_DE,Name_PL,Name_EN,Name_CS,Name_NL,Kategorie,Supermarkt,Anzahl,Menge,Einheit,Preis,"
    "Bemerkung,Erledigt,Farbe";

// Test the default export of two supermarkets: every section in order, quoting, number forms,
// and no line break after the last row.
TEST(ListenExport, StandardMitZweiSupermaerkten) {
  auto l = beispiel();
  const auto optionen = exportStandardOptionen(l.exportQuelle());
  EXPECT_EQ(optionen.supermarktModus, AuswahlModus::alle);
  EXPECT_EQ(optionen.kategorieModus, AuswahlModus::alle);
  const auto datei = exportErstellen(l.exportQuelle(), optionen);
  const std::string erwartet =
      std::string("#SUPERMAERKTE\r\nName,Farbe,KategorieReihenfolge\r\n"
                  "Aldi,#E31837,\"Milchprodukte,Backwaren\"\r\n\"Lidl, Nord\",#00529B,\r\n\r\n"
                  "#KATEGORIEN\r\nName_DE,Name_PL,Name_EN,Name_CS,Name_NL,Produkte,Produkte_de,Produkte_pl,"
                  "Produkte_en,Produkte_cs,Produkte_nl\r\n"
                  "Milchprodukte,Nabiał,,,,\"Milch,Quark\",,\"Mleko,Twaróg\",,,\r\n"
                  "Backwaren,,,,,Brot,,,,,\r\n\r\n"
                  "#ARTIKEL\r\n") +
      kArtikelKopf +
      "\r\n"
      "Milch,Mleko,Milk,,,Milchprodukte,Aldi,2,2.0,liter,1.5,,Nein,\r\n"
      "\"Brot \"\"hell\"\"\",,,,,,Aldi,1,,,,\"vom Bäcker\r\nfrisch\",Ja,#FF0000\r\n"
      "Äpfel,,,,,Obst,\"Lidl, Nord\",1,,,,,Nein,";
  EXPECT_EQ(datei.text, erwartet) << zeigen(datei.text);
  EXPECT_EQ(datei.dateiname, "korvella_export.csv");
}

// Test the export of the current list only, and the choices of the dialog.
TEST(ListenExport, AktuelleListeUndOptionen) {
  auto l = beispiel();
  l.supermaerkte.resize(1);
  ExportOptionen o = exportStandardOptionen(l.exportQuelle());
  EXPECT_EQ(o.supermarktModus, AuswahlModus::einzelne);
  auto datei = exportErstellen(l.exportQuelle(), o);
  EXPECT_EQ(datei.dateiname, "Aldi_einkauf.csv");
  EXPECT_EQ(datei.text.rfind("#KATEGORIEN\r\n", 0), 0u);
  EXPECT_NE(datei.text.find("Milch,Mleko,Milk,,,Milchprodukte,,2,"), std::string::npos);

  // Categories "einzelne" with none chosen: no categories section. A new category name
  // replaces every article's category, but not an empty one.
  o.kategorieModus = AuswahlModus::einzelne;
  o.neuerKategoriename = "Neu";
  o.standardProdukte = true;
  datei = exportErstellen(l.exportQuelle(), o);
  EXPECT_EQ(datei.text.find("#KATEGORIEN"), std::string::npos);
  EXPECT_NE(datei.text.find("Milch,Mleko,Milk,,,Neu,,"), std::string::npos);
  EXPECT_NE(datei.text.find("\"Brot \"\"hell\"\"\",,,,,,,1"), std::string::npos);
  EXPECT_NE(datei.text.find("#STANDARDPRODUKTE\r\nKategorie,Produkte_DE,Produkte_PL,Produkte_EN,"
                            "Produkte_CS,Produkte_NL\r\nMilchprodukte,\"Milch,Joghurt\",\"Mleko,Twaróg\",,,\r\n"
                            "Obst,Äpfel,,,,\r\n\r\n#ARTIKEL"),
            std::string::npos)
      << zeigen(datei.text);

  // A chosen category under a new name; a current supermarket that cannot be found.
  o.ausgewaehlteKategorien = {"Backwaren"};
  l.aktuellId = "weg";
  datei = exportErstellen(l.exportQuelle(), o);
  EXPECT_NE(datei.text.find("\r\nNeu,,,,,Brot,,,,,\r\n"), std::string::npos);
  EXPECT_EQ(datei.text.find("Milchprodukte,Nabiał"), std::string::npos);
  EXPECT_EQ(datei.dateiname, "einkauf_einkauf.csv");

  // Chosen supermarkets under a new name.
  l = beispiel();
  o = {};
  o.ausgewaehlteSupermaerkte = {"s2"};
  o.neuerSupermarktName = "Markt";
  datei = exportErstellen(l.exportQuelle(), o);
  EXPECT_EQ(datei.text, "#SUPERMAERKTE\r\nName,Farbe,KategorieReihenfolge\r\nMarkt,#00529B,\r\n\r\n#ARTIKEL\r\n" +
                            std::string(kArtikelKopf) + "\r\nÄpfel,,,,,Obst,Markt,1,,,,,Nein,");
  EXPECT_EQ(datei.dateiname, "korvella_export.csv");
}

// Test photos: the file's bytes as base64, an empty cell when there is no readable file, and that
// a damaged stored list stops the export instead of exporting it empty.
TEST(ListenExport, FotosUndBeschaedigteListe) {
  test::TempVerzeichnis dir;
  const std::string bytes("\x89PNG\0\x01\x02\xFF", 8);
  test::dateiSchreiben(dir.pfad() / "a.jpg", bytes);
  auto l = beispiel();
  l.supermaerkte.resize(1);
  l.aktuell[0].fotoPath = (dir.pfad() / "a.jpg").string();
  l.aktuell[1].fotoPath = (dir.pfad() / "fehlt.jpg").string();
  ExportOptionen o;
  o.bilder = true;
  auto datei = exportErstellen(l.exportQuelle(), o);
  EXPECT_NE(datei.text.find(std::string(kArtikelKopf) + ",Foto_Base64\r\n"), std::string::npos);
  EXPECT_NE(datei.text.find(",Nein,," + base64::kodieren(bytes) + "\r\n"), std::string::npos);
  EXPECT_TRUE(datei.text.ends_with(",Ja,#FF0000,")) << zeigen(datei.text);

  l = beispiel();
  l.beschaedigt = {"s2"};
  EXPECT_THROW(exportErstellen(l.exportQuelle(), exportStandardOptionen(l.exportQuelle())), ExportFehler);
  l.aktuell.clear();
  EXPECT_FALSE(exportLeer(l.exportQuelle()));
  l.supermaerkte.resize(1);
  EXPECT_TRUE(exportLeer(l.exportQuelle()));
}

TEST(Base64, HinUndZurueck) {
  for (std::string s : {std::string(""), std::string("a"), std::string("ab"), std::string("abc"),
                        std::string("\0\xFF\x10", 3), std::string(1000, '\x7F')}) {
    EXPECT_EQ(base64::dekodieren(base64::kodieren(s)), s);
  }
  EXPECT_EQ(base64::kodieren("abcd"), "YWJjZA==");
  EXPECT_EQ(base64::dekodieren("YWJjZA=="), "abcd");
  // Only standard base64: a missing fill (a cut text), URL-safe letters and line breaks are not.
  for (const char* schlecht : {"YWJjZA", "YWJjZA=", "YWJjZ", "Y", "YW=J", "YW J", "####", "YWJj\r\n", "-_-_"})
    EXPECT_EQ(base64::dekodieren(schlecht), std::nullopt) << schlecht;
}

// Test prices as spreadsheets format them: decimal comma or point, thousands marks, currency on
// either side; what still is no number stays none.
TEST(ListenImportLesen, PreiseAusTabellen) {
  const std::vector<std::pair<const char*, std::optional<double>>> faelle = {
      {"2.49", 2.49},          {"2,49", 2.49},         {"2,49 €", 2.49},
      {"€ 3,00", 3.0},         {"€3", 3.0},            {"1.234,50", 1234.5},
      {"1,234.50", 1234.5},    {"1.234.567,8", 1234567.8}, {"1'234.50", 1234.5},
      {"1 234,50 €", 1234.5},  {"12,99\u00A0€", 12.99}, {"EUR 4,10", 4.1},
      {"0,99 zł", 0.99},       {"25 Kč", 25.0},        {"-1,5", -1.5},
      {"zwei Euro", std::nullopt}, {"1.2.3", std::nullopt}, {"1,23,4", std::nullopt},
      {"12.34,5", std::nullopt},   {"€", std::nullopt},     {"", std::nullopt},
      {"1e400", std::nullopt},
  };
  for (const auto& [zelle, preis] : faelle) EXPECT_EQ(preisLesen(zelle), preis) << zelle;
}

// Test that a JPEG or PNG cut anywhere is not whole, and that data after a JPEG's end (motion
// photos) does not make it damaged.
TEST(ListenImportLesen, BildVollstaendig) {
  const std::string jpeg = rauschJpeg(64);
  const std::string png = *base64::dekodieren(kPngBase64);
  EXPECT_TRUE(bildVollstaendig(jpeg));
  EXPECT_TRUE(bildVollstaendig(png));
  EXPECT_TRUE(bildVollstaendig(jpeg + std::string(5000, '\x42')));
  for (const std::string* bild : {&jpeg, &png}) {
    for (size_t schnitt : {size_t{3}, size_t{20}, bild->size() / 3, bild->size() / 2, bild->size() - 3, bild->size() - 1})
      EXPECT_FALSE(bildVollstaendig(bild->substr(0, schnitt))) << schnitt << " of " << bild->size();
  }
  // Other formats are left to their decoders.
  EXPECT_TRUE(bildVollstaendig("GIF89a"));
}

// ---- Reading ----

std::string artikelDatei(const std::string& zeilen) { return "#ARTIKEL\r\n" + zeilen; }

// Test files as spreadsheet programs write them: everything quoted, a closing empty line, LF
// only, a byte-order mark, other column orders and letter cases.
TEST(ListenImportLesen, DateienAusTabellenprogrammen) {
  struct Fall {
    const char* name;
    std::string text;
    std::vector<std::string> namen;
  };
  const std::vector<Fall> faelle = {
      {"alles zitiert", "\"#ARTIKEL\"\r\n\"Name_DE\",\"Anzahl\"\r\n\"Milch\",\"2\"\r\n\"Brot\",\"1\"\r\n",
       {"Milch", "Brot"}},
      {"leere Zeile am Ende", "#ARTIKEL\r\nName_DE\r\nMilch\r\n\r\n", {"Milch"}},
      {"nur LF", "#ARTIKEL\nname_de,anzahl\nMilch,2\nBrot,3\n", {"Milch", "Brot"}},
      {"BOM", "\xEF\xBB\xBF#ARTIKEL\r\nNAME_DE\r\nMilch", {"Milch"}},
      {"andere Reihenfolge", "#ARTIKEL\r\nAnzahl,Kategorie,Name_De\r\n3,Obst,Äpfel", {"Äpfel"}},
      {"Zeilen vor dem Marker", "Export von heute\r\n\r\n#ARTIKEL\r\nName_DE\r\n  Milch  ", {"Milch"}},
      {"Abschnitt doppelt", "#ARTIKEL\r\nName_DE\r\nAlt\r\n#ARTIKEL\r\nName_DE\r\nNeu", {"Neu"}},
      {"Zahlen als Namen", "#ARTIKEL\r\nName_DE\r\n0815\r\n\"0815\"", {"815", "0815"}},
  };
  for (const auto& f : faelle) {
    auto g = importLesen(f.text);
    ASSERT_TRUE(g.datei) << f.name;
    std::vector<std::string> namen;
    for (const auto& a : g.datei->artikel) namen.push_back(a.name);
    EXPECT_EQ(namen, f.namen) << f.name;
  }
}

// Test that every refused file ends with its reason and nothing else: empty, no articles, no
// name column, no usable row, not text, binary, too large, a row of 10,000 cells.
TEST(ListenImportLesen, AbgewieseneDateien) {
  std::mt19937 zufall(3);
  std::string binaer(4096, '\0');
  for (auto& c : binaer) c = static_cast<char>(zufall());
  const std::vector<std::pair<std::string, ImportFehler>> faelle = {
      {"", ImportFehler::csvLeer},
      {"#ARTIKEL", ImportFehler::csvLeer},
      {"Name_DE\r\nMilch", ImportFehler::keineArtikel},
      {"#ARTIKEL\r\n#KATEGORIEN\r\nName,Produkte", ImportFehler::keineArtikel},
      {"#ARTIKEL\r\nName,Anzahl\r\nMilch,2", ImportFehler::ungueltigesCsv},
      {"#ARTIKEL\r\nName_DE;Anzahl\r\nMilch;2", ImportFehler::ungueltigesCsv},
      {"#ARTIKEL\r\nName_DE,Name_PL\r\n,Mleko\r\n\r\n", ImportFehler::keineGueltigenArtikel},
      {"#ARTIKEL\r\nName_DE\r\nMilch \xE4pfel", ImportFehler::keinText},
      {binaer, ImportFehler::keinText},
      {"#ARTIKEL\r\nName_DE\r\n" + std::string(9'999, ','), ImportFehler::ungueltigeDatei},
  };
  for (const auto& [text, fehler] : faelle) {
    auto g = importLesen(text);
    EXPECT_FALSE(g.datei) << zeigen(text.substr(0, 60));
    EXPECT_EQ(g.fehler, fehler) << zeigen(text.substr(0, 60));
  }
  EXPECT_EQ(importFehlerSchluessel(ImportFehler::keineGueltigenArtikel), "Keine gueltigen Artikel gefunden");

  // A file larger than allowed is refused before it is read.
  test::TempVerzeichnis dir;
  test::dateiSchreiben(dir.pfad() / "gross.csv", std::string(2000, 'a'));
  EXPECT_TRUE(dateiLesen(dir.pfad() / "gross.csv", 1000).zuGross);
  EXPECT_FALSE(dateiLesen(dir.pfad() / "gross.csv", 1000).text);
  EXPECT_EQ(dateiLesen(dir.pfad() / "gross.csv", 2000).text, std::string(2000, 'a'));
  EXPECT_FALSE(dateiLesen(dir.pfad() / "fehlt.csv").text);
  EXPECT_FALSE(dateiLesen(dir.pfad()).text);
  // Devices and pipes claim no size: what was read counts.
  test::EndlosePipe pipe("#ARTIKEL\r\nName_DE\r\nMilch\r\n");
  for (const fs::path& endlos : {fs::path("/dev/zero"), pipe.pfad()}) {
    const DateiInhalt inhalt = dateiLesen(endlos, 1000);
    EXPECT_TRUE(inhalt.zuGross) << endlos;
    EXPECT_FALSE(inhalt.text) << endlos;
  }
  EXPECT_EQ(importZuGrossMeldung(csv::Grenzen{}.maxBytes,
                                 [](const std::string& k) { return UiTexte::translate(k, "de"); }),
            "Die CSV-Datei ist zu groß und wurde nicht importiert: höchstens 1 GiB");
}

// Test the sections as the rows come in: rows before the first section are ignored, a section
// seen again starts over (the articles with their header row), other sections stay.
TEST(ListenImportLesen, AbschnitteFolgenDerDatei) {
  auto g = importLesen("Name_DE\r\nVorher\r\n#ARTIKEL\r\nName_DE,Supermarkt,Preis\r\nMilch,Aldi,x\r\n"
                       "#KATEGORIEN\r\nName\r\nObst\r\n#ARTIKEL\r\nSupermarkt,Name_DE\r\nLidl,Brot\r\n");
  ASSERT_TRUE(g.datei);
  ASSERT_EQ(g.datei->artikel.size(), 1u);
  EXPECT_EQ(g.datei->artikel[0].name, "Brot");
  EXPECT_EQ(g.datei->gefundeneSupermaerkte, std::vector<std::string>{"Lidl"});
  EXPECT_TRUE(g.datei->unlesbarePreise.empty());
  ASSERT_TRUE(g.datei->kategorien);
  EXPECT_EQ(g.datei->kategorien->size(), 2u);
  EXPECT_FALSE(g.datei->supermaerkte);
  // The last articles section counts, also when it has no name column.
  EXPECT_EQ(importLesen("#ARTIKEL\r\nName_DE\r\nMilch\r\n#ARTIKEL\r\nName\r\nBrot").fehler,
            ImportFehler::ungueltigesCsv);
}

// Test broken quoting: read as far as possible, never a crash.
TEST(ListenImportLesen, KaputteAnfuehrungszeichen) {
  auto g = importLesen("#ARTIKEL\r\nName_DE,Bemerkung\r\n\"Milch\"x,\"offen\r\nBrot,nie zu");
  ASSERT_TRUE(g.datei);
  ASSERT_EQ(g.datei->artikel.size(), 1u);
  EXPECT_EQ(g.datei->artikel[0].name, "Milchx");
  EXPECT_EQ(g.datei->artikel[0].bemerkung, "offen\r\nBrot,nie zu");
}

// Test the per-row rules: names and translations, counts, numbers with a decimal comma, units,
// ticked state and the cells that stay absent.
TEST(ListenImportLesen, Zeilenregeln) {
  const std::string text = artikelDatei(
      "Name_DE,Name_PL,Name_EN,Kategorie,Supermarkt,Anzahl,Menge,Einheit,Preis,Bemerkung,Erledigt,Farbe,X,Name_NL\r\n"
      "Milch,Mleko,,Milchprodukte,Aldi,2,\"1,5\",Packung,0.99,,ja,#123456\r\n"
      ",Chleb,Bread,,,2.0,x,Stück,,  ,Nein\r\n"                // empty Name_DE: skipped
      "Käse,,,, ,abc,,LITER,,Bemerkung,JA,,,\r\n"
      "\r\n");
  auto g = importLesen(text);
  ASSERT_TRUE(g.datei);
  const auto& a = g.datei->artikel;
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].name, "Milch");
  EXPECT_EQ(a[0].nameTranslations, (TextMap{{"de", "Milch"}, {"pl", "Mleko"}}));
  EXPECT_EQ(a[0].kategorie, "Milchprodukte");
  EXPECT_EQ(a[0].supermarkt, "Aldi");
  EXPECT_EQ(a[0].anzahl, 2);
  EXPECT_EQ(a[0].menge, 1.5);
  EXPECT_EQ(a[0].einheit, Mengeneinheit::packung);
  EXPECT_EQ(a[0].preis, 0.99);
  EXPECT_EQ(a[0].bemerkung, std::nullopt);
  EXPECT_TRUE(a[0].istErledigt);
  EXPECT_EQ(a[0].farbe, "#123456");
  EXPECT_EQ(a[1].name, "Käse");
  EXPECT_EQ(a[1].kategorie, "Sonstiges");
  EXPECT_EQ(a[1].supermarkt, "");
  EXPECT_EQ(a[1].anzahl, 1);
  EXPECT_EQ(a[1].einheit, Mengeneinheit::liter);
  EXPECT_EQ(a[1].menge, std::nullopt);
  EXPECT_TRUE(a[1].istErledigt);
  EXPECT_EQ(g.datei->gefundeneSupermaerkte, std::vector<std::string>{"Aldi"});
  EXPECT_TRUE(g.datei->supermarktImport);

  // Name_DE beyond the row's end: the first other name, with the translations found.
  g = importLesen(artikelDatei("Name_PL,Name_EN,Anzahl,Name_DE\r\n,Bread,2.0\r\nStück,,7"));
  ASSERT_TRUE(g.datei);
  ASSERT_EQ(g.datei->artikel.size(), 2u);
  EXPECT_EQ(g.datei->artikel[0].name, "Bread");
  EXPECT_EQ(g.datei->artikel[0].nameTranslations, (TextMap{{"en", "Bread"}}));
  EXPECT_EQ(g.datei->artikel[0].anzahl, 1);  // 2.0 is no whole number
  EXPECT_EQ(g.datei->artikel[1].name, "Stück");
  EXPECT_EQ(g.datei->artikel[1].anzahl, 7);
  EXPECT_FALSE(g.datei->supermarktImport);
}

// ---- Applying ----

ImportAenderung planen(Listen& l, const std::string& text, ImportArt art, const fs::path& fotos,
                       const std::function<void(ImportAuswahl&)>& waehlen = {}) {
  auto g = importLesen(text);
  EXPECT_TRUE(g.datei);
  std::vector<std::string> namen;
  for (const auto& s : l.supermaerkte) namen.push_back(s.name);
  ImportAuswahl auswahl(*g.datei, namen);
  if (waehlen) waehlen(auswahl);
  return importPlanen(*g.datei, auswahl, art, l.importQuelle(fotos),
                      [&](const std::string& p) { importFotoEntfernen(fotos, p); });
}

std::vector<std::string> namenVon(const std::vector<KorvellanItem>& liste) {
  std::vector<std::string> n;
  for (const auto& a : liste) n.push_back(a.name);
  return n;
}

const std::vector<KorvellanItem>* listeVon(const ImportAenderung& a, const std::string& id) {
  for (const auto& [i, l] : a.artikellisten)
    if (i == id) return &l;
  return nullptr;
}

const Supermarkt* namens(const std::vector<Supermarkt>& v, const std::string& name) {
  for (const auto& s : v)
    if (s.name == name) return &s;
  return nullptr;
}

// Test where articles go: the current list (replace or add), the supermarkets named in the file
// (a new one gets the standard colour), the alternative list, a new supermarket name.
TEST(ListenImportPlanen, Ziele) {
  test::TempVerzeichnis dir;
  const std::string ohneSupermarkt = artikelDatei("Name_DE,Supermarkt\r\nEier,\r\nButter,");
  auto l = beispiel();
  auto a = planen(l, ohneSupermarkt, ImportArt::ersetzen, dir.pfad());
  EXPECT_EQ(namenVon(*a.aktuelleArtikel), (std::vector<std::string>{"Eier", "Butter"}));
  EXPECT_EQ(a.anzahl, 2);
  EXPECT_FALSE(a.supermaerkte);
  a = planen(l, ohneSupermarkt, ImportArt::hinzufuegen, dir.pfad());
  EXPECT_EQ(namenVon(*a.aktuelleArtikel), (std::vector<std::string>{"Milch", "Brot \"hell\"", "Eier", "Butter"}));
  EXPECT_EQ(a.aktuelleArtikel->at(2).kategorie, "Sonstiges");
  // The category of an imported article exists afterwards.
  EXPECT_TRUE(std::any_of(a.kategorien.begin(), a.kategorien.end(), [](const Kategorie& k) { return k.name == "Sonstiges"; }));

  const std::string mitSupermarkt =
      artikelDatei("Name_DE,Supermarkt\r\nEier,Aldi\r\nButter,Netto\r\nKäse,Lidl, Nord\r\nMehl,Aldi");
  a = planen(l, mitSupermarkt, ImportArt::hinzufuegen, dir.pfad());
  ASSERT_TRUE(a.supermaerkte);
  const Supermarkt* netto = namens(*a.supermaerkte, "Netto");
  ASSERT_TRUE(netto);
  EXPECT_EQ(netto->farbe, "#1976D2");
  EXPECT_EQ(namenVon(*listeVon(a, "s1")), (std::vector<std::string>{"Milch", "Brot \"hell\"", "Eier", "Mehl"}));
  EXPECT_EQ(namenVon(*listeVon(a, netto->id)), std::vector<std::string>{"Butter"});
  // "Lidl, Nord" is one cell only when quoted; here it is "Lidl" and " Nord".
  EXPECT_TRUE(namens(*a.supermaerkte, "Lidl"));

  // The alternative list takes every article.
  a = planen(l, mitSupermarkt, ImportArt::ersetzen, dir.pfad(), [](ImportAuswahl& w) { w.alternativWaehlen("Aldi"); });
  EXPECT_FALSE(a.supermaerkte);
  EXPECT_EQ(namenVon(*listeVon(a, "s1")), (std::vector<std::string>{"Eier", "Butter", "Käse", "Mehl"}));

  // A new name with two targets and "Alle ersetzen": the second target's articles replace the
  // first's in the supermarket of the new name, which takes Aldi's colour.
  a = planen(l, artikelDatei("Name_DE,Supermarkt\r\nEier,Aldi\r\nButter,Netto"), ImportArt::ersetzen, dir.pfad(),
             [](ImportAuswahl& w) { w.neuerSupermarktName = "Neu"; });
  const Supermarkt* neu = namens(*a.supermaerkte, "Neu");
  ASSERT_TRUE(neu);
  EXPECT_EQ(neu->farbe, "#E31837");
  EXPECT_EQ(a.artikellisten.size(), 1u);
  EXPECT_EQ(namenVon(*listeVon(a, neu->id)), std::vector<std::string>{"Butter"});
  EXPECT_EQ(a.anzahl, 2);
}

// Test the target chips and the alternative list of the selection dialog.
TEST(ListenImportPlanen, ZielAuswahl) {
  auto g = importLesen(artikelDatei("Name_DE,Supermarkt\r\nEier,Aldi\r\nButter,Netto"));
  ImportAuswahl w(*g.datei, {"Aldi", "Lidl"});
  EXPECT_EQ(w.supermaerkteZiel, (std::vector<std::string>{"Aldi", "Netto"}));
  EXPECT_EQ(w.alternativAnzeige(), "Aldi");
  w.zielUmschalten("Aldi");
  EXPECT_EQ(w.supermaerkteZiel, std::vector<std::string>{"Netto"});
  EXPECT_EQ(w.alternativAnzeige(), std::nullopt);
  w.zielUmschalten("Netto");  // the last one stays
  EXPECT_EQ(w.supermaerkteZiel, std::vector<std::string>{"Netto"});
  w.alternativWaehlen("Lidl");
  EXPECT_TRUE(w.zielAusAlternative);
  EXPECT_EQ(importAnzahl(*g.datei, w), 2u);
  w.zielUmschalten("Aldi");  // a later chip tap ends the alternative choice
  EXPECT_FALSE(w.zielAusAlternative);
  EXPECT_EQ(w.supermaerkteZiel, (std::vector<std::string>{"Lidl", "Aldi"}));
  EXPECT_EQ(importAnzahl(*g.datei, w), 1u);
}

// Test the categories, standard-products and supermarkets sections, and mode "einzelne".
TEST(ListenImportPlanen, Abschnitte) {
  test::TempVerzeichnis dir;
  auto quelle = beispiel();
  ExportOptionen o = exportStandardOptionen(quelle.exportQuelle());
  o.standardProdukte = true;
  (*quelle.kategorien[0].nameTranslations)["en"] = "Dairy";
  const std::string text = exportErstellen(quelle.exportQuelle(), o).text;

  Listen l;
  l.supermaerkte = {supermarkt("x1", "Aldi", "#000000")};
  l.aktuellId = "x1";
  l.kategorien = {kategorie("y1", "Backwaren", {"Semmel"})};
  auto a = planen(l, text, ImportArt::hinzufuegen, dir.pfad());
  // Existing Backwaren unchanged; Milchprodukte new with its German and Polish names and products.
  ASSERT_GE(a.kategorien.size(), 2u);
  EXPECT_EQ(a.kategorien[0], l.kategorien[0]);
  EXPECT_EQ(a.kategorien[1].name, "Milchprodukte");
  EXPECT_EQ(a.kategorien[1].nameTranslations, (TextMap{{"de", "Milchprodukte"}, {"pl", "Nabiał"}}));
  // The standard-products section then sets its products and every translation it has.
  EXPECT_EQ(a.kategorien[1].produkte, (std::vector<std::string>{"Milch", "Joghurt"}));
  EXPECT_EQ(a.kategorien[1].produkteTranslations, (TextListenMap{{"pl", {"Mleko", "Twaróg"}}}));
  EXPECT_EQ(a.standardProdukte.size(), 2u);
  EXPECT_NE(a.kategorien[1].id, "k1");
  // Supermarkets: Aldi exists and stays; "Lidl, Nord" is new with its colour; the header row
  // is no supermarket.
  ASSERT_TRUE(a.supermaerkte);
  EXPECT_EQ(a.supermaerkte->size(), 2u);
  EXPECT_EQ(a.supermaerkte->at(0), l.supermaerkte[0]);
  EXPECT_EQ(a.supermaerkte->at(1).name, "Lidl, Nord");
  EXPECT_EQ(a.supermaerkte->at(1).farbe, "#00529B");
  EXPECT_FALSE(namens(*a.supermaerkte, "Name"));

  // Mode "einzelne" takes only what was chosen.
  a = planen(l, text, ImportArt::hinzufuegen, dir.pfad(), [](ImportAuswahl& w) {
    EXPECT_EQ(w.gefundeneKategorien(), (std::vector<std::string>{"Milchprodukte", "Backwaren"}));
    w.kategorieModus = AuswahlModus::einzelne;
    w.supermarktModus = AuswahlModus::einzelne;
    w.ausgewaehlteSupermaerkte = {"Aldi"};
    w.standardProdukte = false;
  });
  EXPECT_EQ(a.kategorien.size(), 3u);  // Backwaren, plus the articles' Milchprodukte and Obst
  EXPECT_TRUE(a.kategorien[1].produkte.empty());
  EXPECT_FALSE(a.supermaerkte);
  EXPECT_EQ(namenVon(*listeVon(a, "x1")), (std::vector<std::string>{"Milch", "Brot \"hell\""}));

  // A two-column categories section.
  a = planen(l, "#KATEGORIEN\r\nKategorie,Produkte\r\nObst,\"Äpfel, Birnen,,\"\r\n,x\r\n#ARTIKEL\r\nName_DE\r\nA",
             ImportArt::hinzufuegen, dir.pfad());
  EXPECT_EQ(a.kategorien[1].name, "Obst");
  EXPECT_EQ(a.kategorien[1].produkte, (std::vector<std::string>{"Äpfel", "Birnen"}));
}

// Test photos: a picture is kept under a new name in the photo folder; base64 that does not
// decode, or bytes that are no picture, give an article without photo; a failed import leaves
// no photo behind.
TEST(ListenImportPlanen, Fotos) {
  test::TempVerzeichnis dir;
  const fs::path fotos = dir.pfad() / "fotos";
  Listen l = beispiel();
  const std::string text = artikelDatei(
      "Name_DE,Foto_Base64\r\nBild," + kPngBase64 + "\r\nKaputt,@@@@\r\nKeinBild," +
      base64::kodieren("das ist kein Bild") + "\r\nOhne,\r\n../../etc/passwd," + kPngBase64);
  auto a = planen(l, text, ImportArt::ersetzen, fotos);
  const auto& liste = *a.aktuelleArtikel;
  ASSERT_EQ(liste.size(), 5u);
  ASSERT_TRUE(liste[0].fotoPath);
  EXPECT_EQ(fs::path(*liste[0].fotoPath).parent_path(), fotos);
  EXPECT_EQ(fs::path(*liste[0].fotoPath).extension(), ".jpg");
  EXPECT_EQ(test::dateiLesen(*liste[0].fotoPath), *base64::dekodieren(kPngBase64));
  EXPECT_FALSE(liste[1].fotoPath);
  EXPECT_FALSE(liste[2].fotoPath);
  EXPECT_FALSE(liste[3].fotoPath);
  ASSERT_TRUE(liste[4].fotoPath);
  EXPECT_EQ(fs::path(*liste[4].fotoPath).parent_path(), fotos);
  EXPECT_NE(*liste[4].fotoPath, *liste[0].fotoPath);
  EXPECT_EQ(a.fotos.size(), 2u);

  // Without "bilder" no photo is written.
  const auto vorher = std::distance(fs::directory_iterator(fotos), fs::directory_iterator());
  a = planen(l, text, ImportArt::ersetzen, fotos, [](ImportAuswahl& w) { w.bilder = false; });
  EXPECT_FALSE(a.aktuelleArtikel->at(0).fotoPath);
  EXPECT_EQ(std::distance(fs::directory_iterator(fotos), fs::directory_iterator()), vorher);

  // A damaged target list stops the import after photos were written: they go again.
  l.beschaedigt = {"s2"};
  const std::string zweiZiele =
      artikelDatei("Name_DE,Supermarkt,Foto_Base64\r\nA,Aldi," + kPngBase64 + "\r\nB,\"Lidl, Nord\"," + kPngBase64);
  EXPECT_THROW(planen(l, zweiZiele, ImportArt::hinzufuegen, fotos), ImportAbbruch);
  EXPECT_EQ(std::distance(fs::directory_iterator(fotos), fs::directory_iterator()), vorher);
}

// Test a picture that claims too many pixels is refused at its header, never decoded: the
// article comes without photo and no file is written. A small picture still passes.
TEST(ListenImportPlanen, BildMitZuVielenPixeln) {
  test::TempVerzeichnis dir;
  const fs::path fotos = dir.pfad() / "fotos";
  const std::string bombe = test::grossesPng(8200, 8200);
  EXPECT_FALSE(istBild(bombe));
  EXPECT_FALSE(fotoAblegen(fotos, bombe));
  EXPECT_TRUE(istBild(*base64::dekodieren(kPngBase64)));
  Listen l = beispiel();
  auto a = planen(l, artikelDatei("Name_DE,Foto_Base64\r\nBombe," + base64::kodieren(bombe) + "\r\nKlein," + kPngBase64),
                  ImportArt::ersetzen, fotos);
  const auto& liste = *a.aktuelleArtikel;
  ASSERT_EQ(liste.size(), 2u);
  EXPECT_FALSE(liste[0].fotoPath);
  EXPECT_TRUE(liste[1].fotoPath);
  EXPECT_EQ(a.fotos.size(), 1u);
  EXPECT_EQ(std::distance(fs::directory_iterator(fotos), fs::directory_iterator()), 1);
}

// ---- The flows on a real store ----

class AustauschFluss : public ::testing::Test, protected test::ListenUmgebung {
 protected:
  void SetUp() override {
    bestand();
    starten();
    listen = std::make_unique<BestandAustauschListen>(
        state->bestand(), [this] { return std::optional(dir.pfad() / "dokumente"); },
        [this] { state->setKategorieFilter(KategorieFilter::mitNichtErledigten); });
    austausch = std::make_unique<ListenAustausch>(*listen, aui, [this](const std::string& k) { return state->text(k); });
  }
  void TearDown() override {
    austausch.reset();
    listen.reset();
  }
  std::vector<std::string> texte() const {
    std::vector<std::string> t;
    for (const auto& n : aui.nachrichten) t.push_back(n.text);
    return t;
  }
  void datei(const std::string& text) {
    test::dateiSchreiben(dir.pfad() / "import.csv", text);
    aui.oeffnen.antworten.push_back(dir.pfad() / "import.csv");
  }
  size_t fotoAnzahl() {
    std::error_code e;
    const fs::path p = dir.pfad() / "dokumente" / "fotos";
    if (!fs::exists(p, e)) return 0;
    return static_cast<size_t>(std::distance(fs::directory_iterator(p), fs::directory_iterator()));
  }

  test::FakeAustauschOberflaeche aui;
  std::unique_ptr<BestandAustauschListen> listen;
  std::unique_ptr<ListenAustausch> austausch;
};

// Test the export flow: dialog defaults, the suggested name, the file written whole, the
// messages; a failed write keeps the old file and says so.
TEST_F(AustauschFluss, Export) {
  aui.exportDialog.antworten = {true, true, false};
  aui.speichern.antworten = {dir.pfad() / "aus.csv", dir.pfad() / "fehlt" / "aus.csv"};
  warteBlockierend(austausch->_exportDialog());
  EXPECT_EQ(aui.exportZustand->optionen(), exportStandardOptionen(austausch->exportQuelle()));
  EXPECT_EQ(aui.speichernTitel, "Artikel exportieren");
  EXPECT_EQ(aui.speichernVorschlag, "korvella_export.csv");
  const std::string text = test::dateiLesen(dir.pfad() / "aus.csv");
  EXPECT_EQ(text.rfind("#SUPERMAERKTE\r\n", 0), 0u);
  EXPECT_EQ(texte(), std::vector<std::string>{"Export gespeichert:\n" + (dir.pfad() / "aus.csv").string()});

  warteBlockierend(austausch->_exportDialog());
  EXPECT_EQ(aui.nachrichten.back().text.rfind("Export fehlgeschlagen", 0), 0u);
  EXPECT_FALSE(fs::exists(dir.pfad() / "fehlt"));

  // Cancelled: nothing happens.
  warteBlockierend(austausch->_exportDialog());
  EXPECT_EQ(aui.nachrichten.size(), 2u);

  // Nothing to export.
  state->bestand().artikelBearbeiten().clear();
  state->bestand().supermaerkteBearbeiten().resize(1);
  aui.exportDialog.antworten = {true};
  warteBlockierend(austausch->_exportDialog());
  EXPECT_EQ(aui.nachrichten.back().text, "Keine Artikel zum Exportieren vorhanden");
  EXPECT_EQ(aui.exportDialog.gezeigt, 3);
}

// Test an export aimed at the store or its log files is refused with the reason, before anything
// is written: the store and its write-ahead log stay as they were.
TEST_F(AustauschFluss, ExportNieInDenSpeicher) {
  ::setenv("KORVELLA_DATA_DIR", dir.pfad().c_str(), 1);
  // Looked at without opening them: closing a file SQLite holds would drop its locks.
  const auto stand = [&](const char* name) {
    const fs::path p = dir.pfad() / name;
    return std::pair(fs::file_size(p), fs::last_write_time(p));
  };
  const auto vorher = stand("praeferenzen.sqlite");
  const auto walVorher = stand("praeferenzen.sqlite-wal");
  aui.exportDialog.antworten = {true, true};
  aui.speichern.antworten = {dir.pfad() / "praeferenzen.sqlite", dir.pfad() / "praeferenzen.sqlite-wal"};
  warteBlockierend(austausch->_exportDialog());
  warteBlockierend(austausch->_exportDialog());
  ::unsetenv("KORVELLA_DATA_DIR");
  ASSERT_EQ(aui.nachrichten.size(), 2u);
  for (const auto& n : aui.nachrichten) {
    EXPECT_NE(n.text.find("wird nicht \u00FCberschrieben"), std::string::npos) << n.text;
    EXPECT_NE(n.text.find(dir.pfad().string()), std::string::npos) << n.text;
  }
  EXPECT_EQ(stand("praeferenzen.sqlite"), vorher);
  EXPECT_EQ(stand("praeferenzen.sqlite-wal"), walVorher);
  EXPECT_EQ(prefs->getString("ausgewaehlterSupermarkt"), "s1");
}

// Test the new-name check boxes of the export dialog: the text input's answer becomes the name,
// cancelling changes nothing.
TEST_F(AustauschFluss, ExportNeuerName) {
  aui.textEingabe.antworten = {std::optional<std::string>("Markt"), std::nullopt};
  aui.beimExportDialog = [](ExportDialogZustand& z) {
    z.setSupermarktModus(AuswahlModus::einzelne);
    z.supermarktUmschalten("s2");
    warteBlockierend(z.neuenSupermarktNamenFragen());
    warteBlockierend(z.neuenKategorienamenFragen());
  };
  aui.exportDialog.antworten = {true};
  aui.speichern.antworten = {dir.pfad() / "aus.csv"};
  warteBlockierend(austausch->_exportDialog());
  EXPECT_EQ(aui.textDialoge.at(0).titel, "Neuer Supermarktname");
  EXPECT_EQ(aui.exportZustand->optionen().neuerSupermarktName, "Markt");
  EXPECT_TRUE(aui.exportZustand->neuerSupermarktNameGesetzt());
  EXPECT_FALSE(aui.exportZustand->neuerKategorienameGesetzt());
  EXPECT_NE(test::dateiLesen(dir.pfad() / "aus.csv").find("\r\nMarkt,#00529B,\r\n"), std::string::npos);
}

// Test the round trip: export every supermarket with everything, import into a fresh store; the
// lists are equal apart from identifiers and photo file names.
TEST_F(AustauschFluss, Rundreise) {
  // Give the lists everything a file can carry.
  test::dateiSchreiben(dir.pfad() / "foto.png", *base64::dekodieren(kPngBase64));
  auto& milch = state->bestand().artikelBearbeiten()[0];
  milch.menge = 0.1;
  milch.einheit = Mengeneinheit::kilogramm;
  milch.preis = 12.0;
  milch.bemerkung = "Zeile 1\nZeile \"2\", mit Komma";
  milch.nameTranslations = TextMap{{"de", "Milch"}, {"pl", "Mleko"}, {"nl", "Melk"}};
  milch.fotoPath = (dir.pfad() / "foto.png").string();
  milch.farbe = "#ABCDEF";
  state->_speichernArtikel(KorvellaPageState::Warten::ja);
  state->speichereArtikelliste("s2", {test::artikel("l1", "0815 Kaffee", "Getraenke")});

  ExportOptionen o = exportStandardOptionen(austausch->exportQuelle());
  o.bilder = true;
  const std::string text = exportErstellen(austausch->exportQuelle(), o).text;

  // A fresh store: only its first-run defaults.
  test::ListenUmgebung neu;
  neu.starten();
  for (const auto& s : std::vector<Supermarkt>(neu.state->_supermaerkte)) neu.state->speichereArtikelliste(s.id, {});
  neu.state->bestand().supermaerkteBearbeiten().clear();
  neu.state->bestand().kategorienBearbeiten().clear();
  neu.state->bestand().artikelBearbeiten().clear();
  neu.state->_speichernSupermaerkte(KorvellaPageState::Warten::ja);
  neu.state->_speichernKategorien(KorvellaPageState::Warten::ja);
  BestandAustauschListen neuListen(neu.state->bestand(), [&] { return std::optional(neu.dir.pfad() / "dokumente"); });
  test::FakeAustauschOberflaeche neuUi;
  ListenAustausch neuAustausch(neuListen, neuUi, [&](const std::string& k) { return neu.state->text(k); });
  neuUi.importAuswahl.antworten = {true};
  neuUi.importOption.antworten = {ImportArt::ersetzen};
  EXPECT_EQ(warteBlockierend(neuAustausch._importCsvContent(text)), 3);

  // The file always carries the German name as a translation; {"de": name} means no translation.
  auto ohneIds = [](std::vector<KorvellanItem> l) {
    for (auto& a : l) {
      a.id.clear();
      if (a.nameTranslations == TextMap{{"de", a.name}}) a.nameTranslations.reset();
      if (a.fotoPath) a.fotoPath = "foto";
    }
    return l;
  };
  auto& n = *neu.state;
  ASSERT_EQ(n._supermaerkte.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(n._supermaerkte[i].name, state->_supermaerkte[i].name);
    EXPECT_EQ(n._supermaerkte[i].farbe, state->_supermaerkte[i].farbe);
    const auto neuListe = ohneIds(neu.gespeicherteArtikel(n._supermaerkte[i].id));
    const auto altListe = ohneIds(gespeicherteArtikel(state->_supermaerkte[i].id));
    ASSERT_EQ(neuListe.size(), altListe.size()) << n._supermaerkte[i].name;
    for (size_t j = 0; j < neuListe.size(); ++j)
      EXPECT_EQ(neuListe[j].toJson().dump(), altListe[j].toJson().dump()) << n._supermaerkte[i].name;
  }
  const auto importiert = neu.gespeicherteArtikel(n._supermaerkte[0].id);
  ASSERT_TRUE(importiert[0].fotoPath);
  EXPECT_EQ(test::dateiLesen(*importiert[0].fotoPath), *base64::dekodieren(kPngBase64));
  // The articles' category Backwaren, which the source store lacks, is created on the way.
  ASSERT_EQ(n._kategorien.size(), state->_kategorien.size() + 1);
  EXPECT_EQ(n._kategorien.back().name, "Backwaren");
  for (size_t i = 0; i < state->_kategorien.size(); ++i) {
    EXPECT_EQ(n._kategorien[i].name, state->_kategorien[i].name);
    EXPECT_EQ(n._kategorien[i].produkte, state->_kategorien[i].produkte);
  }
  EXPECT_EQ(neuUi.nachrichten.back().text, "3 Artikel importiert");
}

// Test the import flow from the menu: the dialogs' texts, cancelling, the message, the filter.
TEST_F(AustauschFluss, ImportVomMenue) {
  const std::string text = artikelDatei("Name_DE,Supermarkt\r\nEier,\r\nButter,");
  datei(text);
  aui.importAuswahl.antworten = {true};
  aui.importOption.antworten = {ImportArt::hinzufuegen};
  state->setKategorieFilter(KategorieFilter::mitArtikeln);
  warteBlockierend(austausch->_importArtikel());
  EXPECT_EQ(aui.optionDialoge.at(0),
            (ImportOptionDialog{"Import Option", "Wie sollen die 2 Artikel importiert werden?", "Abbrechen",
                                "Alle ersetzen", "Hinzufügen"}));
  EXPECT_EQ(namenVon(state->_artikel), (std::vector<std::string>{"Milch", "Brot", "Eier", "Butter"}));
  EXPECT_EQ(namenVon(gespeicherteArtikel("s1")), namenVon(state->_artikel));
  EXPECT_EQ(texte(), std::vector<std::string>{"2 Artikel importiert"});
  EXPECT_EQ(state->_kategorieFilter, KategorieFilter::mitNichtErledigten);

  // Cancelled in either dialog: nothing changes, the filter is set anyway.
  for (int dialog = 0; dialog < 2; ++dialog) {
    state->setKategorieFilter(KategorieFilter::mitArtikeln);
    datei(text);
    if (dialog == 1) aui.importAuswahl.antworten = {true};
    warteBlockierend(austausch->_importArtikel());
    EXPECT_EQ(state->_artikel.size(), 4u);
    EXPECT_EQ(state->_kategorieFilter, KategorieFilter::mitNichtErledigten);
  }
  EXPECT_EQ(aui.nachrichten.size(), 1u);

  // No file chosen: the filter stays.
  state->setKategorieFilter(KategorieFilter::mitArtikeln);
  warteBlockierend(austausch->_importArtikel());
  EXPECT_EQ(state->_kategorieFilter, KategorieFilter::mitArtikeln);
}

// Test that refused files give their message before any dialog and change nothing.
TEST_F(AustauschFluss, AbgewieseneDateien) {
  const auto vorher = gespeichert("korvella_s1");
  // Valid lists past the reader's bounds, made here: a million and one article rows, and rows
  // of 9,999 cells that pass four million cells in all.
  std::string vieleZeilen = "#ARTIKEL\r\nName_DE";
  for (int i = 0; i < 1'000'000; ++i) vieleZeilen += "\r\nx";
  std::string vieleZellen = "#ARTIKEL\r\nName_DE";
  const std::string breit = "\r\nx" + std::string(9'998, ',');
  for (int i = 0; i < 401; ++i) vieleZellen += breit;
  const std::vector<std::pair<std::string, std::string>> faelle = {
      {"", "CSV-Datei ist leer oder ungültig"},
      {"a\r\nb", "Keine Artikel in der CSV-Datei gefunden"},
      {"#ARTIKEL\r\nName\r\nx", "Ungültiges CSV-Format. Spalte \"Name\" fehlt"},
      {"#ARTIKEL\r\nName_DE\r\n\r\n", "Keine gueltigen Artikel gefunden"},
      {std::string("\xFF\xFE#\0A\0", 6), "Die Datei ist keine UTF-8-Textdatei und wurde nicht importiert"},
      {std::string("#ARTIKEL\r\nName_DE\r\n") + "\xFF\xFE",
       "Die Datei ist keine UTF-8-Textdatei und wurde nicht importiert\nDie Datei ist als Windows-1252 "
       "(Westeuropäisch) gespeichert. Erwartet wird UTF-8: beim Speichern als CSV den Zeichensatz UTF-8 wählen."},
      // Too large: which limit, and where.
      {"#ARTIKEL\r\nName_DE\r\n" + std::string(10'000, ','),
       "Die CSV-Datei ist zu groß und wurde nicht importiert: Zeile 3 hat mehr als 9999 Felder"},
      {"#ARTIKEL\r\nName_DE\r\nMilch\r\n" + std::string(20'000, ','),
       "Die CSV-Datei ist zu groß und wurde nicht importiert: Zeile 4 hat mehr als 9999 Felder"},
      {vieleZeilen, "Die CSV-Datei ist zu groß und wurde nicht importiert: mehr als 1000000 Zeilen"},
      {vieleZellen,
       "Die CSV-Datei ist zu groß und wurde nicht importiert: mehr als 4000000 Felder insgesamt, "
       "erreicht in Zeile 403"},
  };
  for (const auto& [text, nachricht] : faelle) {
    aui.nachrichten.clear();
    datei(text);
    warteBlockierend(austausch->_importArtikel());
    EXPECT_EQ(texte(), std::vector<std::string>{nachricht});
    EXPECT_EQ(aui.importAuswahl.gezeigt, 0);
    EXPECT_EQ(gespeichert("korvella_s1"), vorher);
  }
  EXPECT_EQ(aui.nachrichten.back().dauer, std::chrono::milliseconds(4000));
}

// Test that a store that fails part-way leaves every list and no photo behind.
TEST_F(AustauschFluss, SpeicherFehlerAendertNichts) {
  const auto supermaerkteVorher = gespeichert("supermaerkte");
  const auto aldiVorher = gespeichert("korvella_s1");
  const auto artikelVorher = state->_artikel;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.pfad() / PraeferenzSpeicher::kDateiname).c_str(), &db), SQLITE_OK);
    for (const char* wann : {"INSERT", "UPDATE"}) {
      const std::string sql = std::string("CREATE TRIGGER voll_") + wann + " BEFORE " + wann +
                              " ON praeferenzen WHEN NEW.schluessel = 'kategorien' BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
      ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
  }
  datei(artikelDatei("Name_DE,Supermarkt,Foto_Base64\r\nEier,Aldi," + kPngBase64 + "\r\nButter,Netto," + kPngBase64));
  aui.importAuswahl.antworten = {true};
  aui.importOption.antworten = {ImportArt::ersetzen};
  warteBlockierend(austausch->_importArtikel());
  EXPECT_EQ(aui.nachrichten.back().text.rfind("Import fehlgeschlagen, es wurde nichts geändert:", 0), 0u)
      << aui.nachrichten.back().text;
  // The list in the user's words, not its store key.
  EXPECT_NE(aui.nachrichten.back().text.find("the list of categories could not be stored"),
            std::string::npos)
      << aui.nachrichten.back().text;
  EXPECT_EQ(gespeichert("supermaerkte"), supermaerkteVorher);
  EXPECT_EQ(gespeichert("korvella_s1"), aldiVorher);
  EXPECT_EQ(state->_artikel, artikelVorher);
  EXPECT_EQ(state->_supermaerkte.size(), 3u);
  EXPECT_EQ(fotoAnzahl(), 0u);
}

// Test files as German spreadsheet programs save them: refused, as the file format is commas and
// UTF-8, with a message that names the cause and how to save the file instead.
TEST_F(AustauschFluss, DeutscheTabellenDateienSagenWarum) {
  const auto vorher = gespeichert("korvella_s1");
  const std::string semikolon = state->text("csv_hinweis_semikolon");
  const std::string windows = state->text("csv_hinweis_windows1252");
  const std::string tabulator = state->text("csv_hinweis_tabulator");
  struct Fall {
    std::string datei;
    std::string nachricht;
  };
  test::TempVerzeichnis tabs;
  test::dateiSchreiben(tabs.pfad() / "tabs.csv", "#ARTIKEL\t\t\nName_DE\tAnzahl\tPreis\nMilch\t2\t1,29\n");
  const std::vector<Fall> faelle = {
      {KORVELLA_TESTDATEN "/liste_excel_de.csv",
       "Die Datei ist keine UTF-8-Textdatei und wurde nicht importiert\n" + semikolon + "\n" + windows},
      {KORVELLA_TESTDATEN "/liste_calc_de.csv", "Keine Artikel in der CSV-Datei gefunden\n" + semikolon},
      {(tabs.pfad() / "tabs.csv").string(), "Keine Artikel in der CSV-Datei gefunden\n" + tabulator},
  };
  for (const auto& f : faelle) {
    aui.nachrichten.clear();
    aui.oeffnen.antworten.push_back(f.datei);
    warteBlockierend(austausch->_importArtikel());
    EXPECT_EQ(texte(), std::vector<std::string>{f.nachricht}) << f.datei;
    EXPECT_EQ(aui.importAuswahl.gezeigt, 0);
    EXPECT_EQ(gespeichert("korvella_s1"), vorher);
  }
}

// Test prices saved "as shown" by a spreadsheet: read as prices, and one that still is none is
// named in the message instead of vanishing.
TEST_F(AustauschFluss, PreiseAusTabellenUndUnlesbare) {
  aui.oeffnen.antworten.push_back(KORVELLA_TESTDATEN "/liste_calc_preise.csv");
  aui.importAuswahl.antworten = {true};
  aui.importOption.antworten = {ImportArt::ersetzen};
  warteBlockierend(austausch->_importArtikel());
  EXPECT_EQ(texte(), std::vector<std::string>{"7 Artikel importiert\nPreis nicht lesbar, ohne Preis importiert: Käse"});
  std::map<std::string, std::optional<double>> preise;
  for (const auto& a : state->_artikel) preise[a.name] = a.preis;
  const std::map<std::string, std::optional<double>> erwartet = {
      {"Äpfel", 2.49}, {"Sekt", 1234.5}, {"Brot", 3.0}, {"Milch", 1.29},
      {"Wein", 12.99}, {"Käse", std::nullopt}, {"Salz", std::nullopt}};
  EXPECT_EQ(preise, erwartet);
}

// Test photos from a file a spreadsheet saved once: it cuts every cell at 65,535 characters. A
// cut that leaves no whole base64 and one that leaves a cut JPEG both import the article
// without its photo and name it; a whole photo still comes in.
TEST_F(AustauschFluss, AbgeschnitteneFotosWerdenGenannt) {
  const std::string foto = base64::kodieren(rauschJpeg(400));
  ASSERT_GT(foto.size(), 70'000u);
  std::string text = "#ARTIKEL,\nName_DE,Foto_Base64\n";
  text += "Ganz," + foto + "\n";
  text += "Calc," + foto.substr(0, 65'535) + "\n";
  text += "Excel," + foto.substr(0, 32'767) + "\n";
  text += "Vierer," + foto.substr(0, 65'532) + "\n";
  datei(text);
  aui.importAuswahl.antworten = {true};
  aui.importOption.antworten = {ImportArt::ersetzen};
  warteBlockierend(austausch->_importArtikel());
  EXPECT_EQ(texte(), std::vector<std::string>{
                         "4 Artikel importiert\nFotos beschädigt oder abgeschnitten, ohne Foto importiert: Calc, "
                         "Excel, Vierer. Für die Fotos die Originaldatei verwenden."});
  ASSERT_EQ(state->_artikel.size(), 4u);
  EXPECT_TRUE(state->_artikel[0].fotoPath);
  for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(state->_artikel[i].fotoPath) << state->_artikel[i].name;
  EXPECT_EQ(fotoAnzahl(), 1u);
}

}  // namespace
}  // namespace korvella
