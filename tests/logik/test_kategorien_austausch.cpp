// The category exchange file: the exact bytes written, reading both header forms and every kind
// of bad file, and the import and export flows of category management with real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <variant>

#include "logik/fakes/fake_verwaltung.hpp"
#include "logik/fakes/listen_daten.hpp"
#include "logik/kategorien_austausch.hpp"
#include "testhilfe/endlose_pipe.hpp"
#include "testhilfe/temp_verzeichnis.hpp"
#include "logik/ui_uebersetzer.hpp"

namespace korvella {
namespace {

using namespace test;
using Fehler = KategorienImportFehler;

std::vector<Kategorie> gelesen(std::string_view text) {
  auto r = kategorienAusCsv(text);
  if (auto* f = std::get_if<Fehler>(&r)) {
    ADD_FAILURE() << "import failed: " << static_cast<int>(*f);
    return {};
  }
  return std::get<std::vector<Kategorie>>(r);
}

std::optional<Fehler> fehler(std::string_view text) {
  auto r = kategorienAusCsv(text);
  if (auto* f = std::get_if<Fehler>(&r)) return *f;
  return std::nullopt;
}

Kategorie mitPolnisch() {
  Kategorie k = kategorie("k1", "Milchprodukte", {"Milch 1,5%", "Käse \"alt\""});
  k.nameTranslations = TextMap{{"de", "Milchprodukte"}, {"pl", "Nabiał"}, {"en", "Dairy"}};
  k.produkteTranslations = TextListenMap{{"pl", {"Mleko", "Ser"}}, {"en", {"Milk", "Cheese"}}};
  k.iconCodePoint = 0xe5b0;
  return k;
}

// Test the exact bytes: header, quoting only where needed, products joined without blanks,
// CR LF between records and none at the end; only German and Polish travel.
TEST(KategorienAustausch, ExportBytes) {
  const std::string text =
      kategorienExportText({mitPolnisch(), kategorie("k2", "Getränke", {"Wasser"})});
  EXPECT_EQ(text,
            "Kategorie_DE,Kategorie_PL,Produkte_DE,Produkte_PL\r\n"
            "Milchprodukte,Nabiał,\"Milch 1,5%,Käse \"\"alt\"\"\",\"Mleko,Ser\"\r\n"
            "Getränke,,Wasser,");
  EXPECT_EQ(kategorienExportText({}), "Kategorie_DE,Kategorie_PL,Produkte_DE,Produkte_PL");
}

// Test export then import keeps names, German and Polish products and Polish names; ids are
// new, icons and the other languages are gone; a comma inside a product splits it.
TEST(KategorienAustausch, HinUndZurueck) {
  const auto k = gelesen(kategorienExportText({mitPolnisch()}));
  ASSERT_EQ(k.size(), 1u);
  EXPECT_EQ(k[0].name, "Milchprodukte");
  EXPECT_EQ(k[0].produkte, (std::vector<std::string>{"Milch 1", "5%", "Käse \"alt\""}));
  EXPECT_EQ(k[0].nameTranslations, (TextMap{{"de", "Milchprodukte"}, {"pl", "Nabiał"}}));
  EXPECT_EQ(k[0].produkteTranslations, (TextListenMap{{"pl", {"Mleko", "Ser"}}}));
  EXPECT_EQ(k[0].id.size(), 36u);
  EXPECT_NE(k[0].id, "k1");
  EXPECT_FALSE(k[0].iconCodePoint);
}

// Test the reading rules on small files, one case per line.
TEST(KategorienAustausch, LesenFaelle) {
  struct Fall {
    const char* was;
    std::string datei;
    std::vector<std::pair<std::string, std::vector<std::string>>> erwartet;
  };
  const std::vector<Fall> faelle{
      {"two-column form, any case, short record",
       "KATEGORIE,Produkte\r\nObst,\"Äpfel, Birnen\"\r\nLeer", {{"Obst", {"Äpfel", "Birnen"}}, {"Leer", {}}}},
      {"two-column form with more columns", "kategorie,produkte,x\r\nA,b,c", {{"A", {"b"}}}},
      {"exchange form found by kategorie_pl anywhere",
       "x,Kategorie_PL\r\nObst,Owoce,Apfel", {{"Obst", {"Apfel"}}}},
      {"Polish name only becomes the name", "Kategorie_DE,Kategorie_PL,Produkte_DE\r\n,Owoce,Jabłka",
       {{"Owoce", {"Jabłka"}}}},
      {"records without any name are skipped",
       "Kategorie_DE,Kategorie_PL\r\n,\r\n\r\n  ,  \r\nObst", {{"Obst", {}}}},
      {"a later record of the same name wins in the earlier place",
       "Kategorie_DE,Kategorie_PL,Produkte_DE\r\nObst,,a\r\nBrot,,b\r\nObst,,c,d",
       {{"Obst", {"c"}}, {"Brot", {"b"}}}},
      {"unquoted numbers in their plain form", "kategorie,produkte\r\n007,1.50", {{"7", {"1.5"}}}},
      {"quoted numbers stay as written", "kategorie,produkte\r\n\"007\",\"1.50\"",
       {{"007", {"1.50"}}}},
      {"byte-order mark and LF-only lines", "\xEF\xBB\xBFKategorie,Produkte\nA,x\nB,y\n",
       {{"A", {"x"}}, {"B", {"y"}}}},
      {"faulty quoting taken as far as possible", "kategorie,produkte\r\nA\"b,\"c,d",
       {{"A\"b", {"c", "d"}}}},
      {"blanks around fields and products", "kategorie,produkte\r\n  Obst  , Äpfel ,, Kiwi ",
       {{"Obst", {"Äpfel"}}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const auto k = gelesen(f.datei);
    std::vector<std::pair<std::string, std::vector<std::string>>> ist;
    for (const auto& x : k) ist.emplace_back(x.name, x.produkte);
    EXPECT_EQ(ist, f.erwartet);
  }
}

// Test every bad file ends with its reason and no categories.
TEST(KategorienAustausch, SchlechteDateien) {
  struct Fall {
    const char* was;
    std::string datei;
    Fehler fehler;
  };
  std::string vieleFelder = "kategorie,produkte\r\nA";
  for (int i = 0; i < 10'000; ++i) vieleFelder += ",x";
  const std::vector<Fall> faelle{
      {"empty", "", Fehler::leer},
      {"header only", "Kategorie_DE,Kategorie_PL,Produkte_DE,Produkte_PL\r\n", Fehler::leer},
      {"header and blank lines", "kategorie,produkte\r\n\r\n\r\n", Fehler::leer},
      {"no record with a name", "Kategorie_DE,Kategorie_PL\r\n,\r\n", Fehler::leer},
      {"header as one field", "Kategorie;Produkte\r\nObst;Äpfel", Fehler::ungueltig},
      {"header of neither form", "name,items\r\nObst,Äpfel", Fehler::ungueltig},
      {"not UTF-8", "kategorie,produkte\r\nK\xE4se,x", Fehler::nichtLesbar},
      {"binary", std::string("kategorie,produkte\r\n\0\x01\x02", 23), Fehler::nichtLesbar},
      {"a record of 10,000 fields", vieleFelder, Fehler::zuGross},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    EXPECT_EQ(fehler(f.datei), f.fehler);
  }
}

// Test that a file a German spreadsheet saved is refused as the file format says, and that its
// message can say why: semicolons, tabs, Windows-1252. Other refused files get no such hint.
TEST(KategorienAustausch, HinweiseFuerTabellenDateien) {
  struct Fall {
    const char* was;
    std::string datei;
    Fehler fehler;
    std::vector<std::string> hinweise;
  };
  const std::vector<Fall> faelle{
      {"Calc in a German locale", dateiLesen(KORVELLA_TESTDATEN "/kategorien_calc_de.csv"), Fehler::ungueltig,
       {"csv_hinweis_semikolon"}},
      {"German Excel", dateiLesen(KORVELLA_TESTDATEN "/kategorien_excel_de.csv"), Fehler::nichtLesbar,
       {"csv_hinweis_semikolon", "csv_hinweis_windows1252"}},
      {"tabs", "Kategorie\tProdukte\nObst\tÄpfel,Birnen\n", Fehler::ungueltig, {"csv_hinweis_tabulator"}},
      {"commas, header of neither form", "name,items\r\nObst,Äpfel", Fehler::ungueltig, {}},
      {"commas, Windows-1252", "kategorie,produkte\r\nK\xE4se,x", Fehler::nichtLesbar, {"csv_hinweis_windows1252"}},
      {"binary", std::string("kategorie,produkte\r\n\0\x01\x02", 23), Fehler::nichtLesbar, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    EXPECT_EQ(fehler(f.datei), f.fehler);
    EXPECT_EQ(kategorienImportHinweise(f.datei, f.fehler), f.hinweise);
  }
}

// Test "Hinzufügen": a known name gets the read products and keeps its id, icon and
// translations; new names are appended.
TEST(KategorienAustausch, Hinzufuegen) {
  std::vector<Kategorie> ziel{mitPolnisch(), kategorie("k2", "Getränke", {"Wasser"})};
  kategorienHinzufuegen(ziel, {kategorie("x", "Getränke", {"Saft", "Cola"}),
                               kategorie("y", "Brot", {"Semmel"})});
  ASSERT_EQ(ziel.size(), 3u);
  EXPECT_EQ(ziel[0], mitPolnisch());
  EXPECT_EQ(ziel[1].id, "k2");
  EXPECT_EQ(ziel[1].produkte, (std::vector<std::string>{"Saft", "Cola"}));
  EXPECT_EQ(ziel[2].name, "Brot");
}

class AustauschSeite : public ::testing::Test {
 protected:
  void SetUp() override { UiUebersetzer::zuruecksetzen(); }
  void oeffnen(const std::string& sprache = "de") {
    state.emplace(
        KategorienVerwaltungState::Eingaben{
            kategorien, [this](std::vector<Kategorie> k) { gemeldet.push_back(std::move(k)); },
            artikel, [](std::vector<KorvellanItem>) {}, sprache, true},
        ui);
  }

  TempVerzeichnis dir;
  std::vector<Kategorie> kategorien{mitPolnisch(), kategorie("k2", "Getränke", {"Wasser"})};
  std::vector<KorvellanItem> artikel;
  FakeKategorienVerwaltung ui;
  std::optional<KategorienVerwaltungState> state;
  std::vector<std::vector<Kategorie>> gemeldet;
};

// Test the export writes the file through the save dialog (replacing an old one) and says
// where; a cancelled chooser does nothing; a failed write leaves the old file and says so.
TEST_F(AustauschSeite, Export) {
  oeffnen();
  const auto ziel = dir.pfad() / "k.csv";
  dateiSchreiben(ziel, "alt");
  ui.zielDatei = ziel;
  warteBlockierend(state->_exportCategories());
  ASSERT_EQ(ui.speicherDialoge.size(), 1u);
  EXPECT_EQ(ui.speicherDialoge[0],
            (std::vector<std::string>{"Kategorien exportieren", "kategorien_export.csv", "csv"}));
  EXPECT_EQ(dateiLesen(ziel), kategorienExportText(kategorien));
  ASSERT_EQ(ui.nachrichten.size(), 1u);
  EXPECT_EQ(ui.nachrichten[0].text, "Export gespeichert: " + ziel.string());

  ui.zielDatei.reset();
  warteBlockierend(state->_exportCategories());
  EXPECT_EQ(ui.nachrichten.size(), 1u);

  // A folder in the way: the rename fails, nothing is half-written.
  const auto ordner = dir.pfad() / "ordner.csv";
  std::filesystem::create_directory(ordner);
  ui.zielDatei = ordner;
  warteBlockierend(state->_exportCategories());
  ASSERT_EQ(ui.nachrichten.size(), 2u);
  EXPECT_EQ(ui.nachrichten[1].text,
            "Export fehlgeschlagen, die Datei blieb unverändert: " + ordner.string());
  EXPECT_TRUE(std::filesystem::is_directory(ordner));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.pfad()),
                          std::filesystem::directory_iterator()),
            2);
}

// Test the chooser's title, the message and the import choices speak the page's language.
TEST_F(AustauschSeite, ExportUndImportInDerSpracheDerSeite) {
  const auto datei = dir.pfad() / "k.csv";
  dateiSchreiben(datei, "Kategorie,Produkte\r\nBrot,Semmel\r\n");
  ui.quellDatei = datei;
  ui.zielDatei = dir.pfad() / "aus.csv";
  oeffnen("pl");
  warteBlockierend(state->_exportCategories());
  ASSERT_EQ(ui.speicherDialoge.size(), 1u);
  EXPECT_EQ(ui.speicherDialoge[0][0], "Eksportuj kategorie");
  ASSERT_EQ(ui.nachrichten.size(), 1u);
  EXPECT_EQ(ui.nachrichten[0].text, "Zapisano eksport: " + (dir.pfad() / "aus.csv").string());
  warteBlockierend(state->_importCategories());
  ASSERT_EQ(ui.importDialoge.size(), 1u);
  EXPECT_EQ(ui.importDialoge[0].ersetzen, "Zast\u0105p wszystko");
  EXPECT_EQ(ui.importDialoge[0].hinzufuegen, "Dodaj");
}

// Test the import dialog's text and the two ways to take the categories, and that cancelling
// or a bad file changes nothing.
TEST_F(AustauschSeite, Import) {
  const auto datei = dir.pfad() / "k.csv";
  dateiSchreiben(datei, "Kategorie,Produkte\r\nGetränke,\"Saft,Cola\"\r\nBrot,Semmel\r\nBrot,Laib");
  ui.quellDatei = datei;
  oeffnen();
  warteBlockierend(state->_importCategories());
  ASSERT_EQ(ui.importDialoge.size(), 1u);
  EXPECT_EQ(ui.importDialoge[0].titel, "Import Option");
  EXPECT_EQ(ui.importDialoge[0].text,
            "2 Kategorien gefunden. Wie sollen die Kategorien importiert werden?");
  EXPECT_EQ(ui.importDialoge[0].ersetzen, "Alle ersetzen");
  EXPECT_EQ(ui.importDialoge[0].hinzufuegen, "Hinzufügen");
  EXPECT_TRUE(gemeldet.empty());

  ui.importWahl.antworten = {ImportWahl::hinzufuegen};
  warteBlockierend(state->_importCategories());
  ASSERT_EQ(state->kategorien().size(), 3u);
  EXPECT_EQ(state->kategorien()[1].id, "k2");
  EXPECT_EQ(state->kategorien()[1].produkte, (std::vector<std::string>{"Saft", "Cola"}));
  EXPECT_EQ(state->kategorien()[2].produkte, std::vector<std::string>{"Laib"});
  EXPECT_EQ(ui.nachrichten.back().text, "2 Kategorie(n) importiert");

  ui.importWahl.antworten = {ImportWahl::ersetzen};
  warteBlockierend(state->_importCategories());
  ASSERT_EQ(state->kategorien().size(), 2u);
  EXPECT_EQ(state->kategorien()[0].name, "Getränke");
  EXPECT_NE(state->kategorien()[0].id, "k2");
  EXPECT_EQ(gemeldet.size(), 2u);

  const std::vector<std::pair<std::string, std::string>> schlecht{
      {"", "CSV-Datei ist leer oder ungültig"},
      {"Kategorie;Produkte\r\nA;b",
       "Ungültiges CSV-Format. Erwartet: Kategorie, Produkte\nDie Datei trennt ihre Spalten mit Semikolons. "
       "Erwartet wird eine CSV-Datei mit Kommas: in der Tabellenkalkulation beim Speichern als CSV das Komma als "
       "Feldtrenner wählen."},
      {"\xFF\xFEk\0a\0t\0", "Die Datei ist keine lesbare CSV-Datei (UTF-8-Text)"},
      {"kategorie,produkte\r\n\xFF\xFE",
       "Die Datei ist keine lesbare CSV-Datei (UTF-8-Text)\nDie Datei ist als Windows-1252 (Westeuropäisch) "
       "gespeichert. Erwartet wird UTF-8: beim Speichern als CSV den Zeichensatz UTF-8 wählen."},
  };
  for (const auto& [inhalt, meldung] : schlecht) {
    dateiSchreiben(datei, inhalt);
    warteBlockierend(state->_importCategories());
    EXPECT_EQ(ui.nachrichten.back().text, meldung);
  }
  std::filesystem::remove(datei);
  warteBlockierend(state->_importCategories());
  EXPECT_EQ(ui.nachrichten.back().text, "Die Datei ist keine lesbare CSV-Datei (UTF-8-Text)");
  EXPECT_EQ(ui.importDialoge.size(), 3u);
  EXPECT_EQ(gemeldet.size(), 2u);
}

// Test files past a limit are refused with the limit named and where it was passed, whatever
// their size claims: /dev/zero, an endless pipe, a file over 64 MiB, a record of 20,000 fields.
// Nothing changes and no dialog opens.
TEST_F(AustauschSeite, ImportZuGross) {
  oeffnen();
  const auto gross = dir.pfad() / "gross.csv";
  std::ofstream(gross).close();
  std::filesystem::resize_file(gross, (std::uintmax_t{64} << 20) + 1);
  std::string breit = "Kategorie,Produkte\r\nObst";
  for (int i = 0; i < 20'000; ++i) breit += ",x";
  const auto breitDatei = dir.pfad() / "breit.csv";
  dateiSchreiben(breitDatei, breit);
  EndlosePipe pipe("Kategorie,Produkte\r\nObst,Apfel\r\n");
  const std::string zuGross = "Die Datei ist zu groß und wurde nicht gelesen: höchstens 64 MiB";
  const std::vector<std::pair<std::filesystem::path, std::string>> faelle{
      {"/dev/zero", zuGross},
      {pipe.pfad(), zuGross},
      {gross, zuGross},
      {breitDatei, "Die CSV-Datei ist zu groß und wurde nicht importiert: Zeile 2 hat mehr als 9999 Felder"},
  };
  for (const auto& [pfad, meldung] : faelle) {
    SCOPED_TRACE(pfad.string());
    ui.quellDatei = pfad;
    warteBlockierend(state->_importCategories());
    ASSERT_FALSE(ui.nachrichten.empty());
    EXPECT_EQ(ui.nachrichten.back().text, meldung);
  }
  EXPECT_EQ(ui.nachrichten.size(), faelle.size());
  EXPECT_TRUE(ui.importDialoge.empty());
  EXPECT_TRUE(gemeldet.empty());
  EXPECT_EQ(state->kategorien(), kategorien);
}

// Test a large file with many repeated names keeps the rules of the small one: the last record
// of a name wins in the place of the first, and "Hinzufügen" finds every known name.
TEST(KategorienAustausch, VieleKategorienUndWiederholteNamen) {
  std::string text = "Kategorie,Produkte";
  for (int i = 0; i < 20'000; ++i) text += "\r\nK" + std::to_string(i % 5'000) + ",p" + std::to_string(i);
  const auto k = gelesen(text);
  ASSERT_EQ(k.size(), 5'000u);
  EXPECT_EQ(k[0].name, "K0");
  EXPECT_EQ(k[0].produkte, std::vector<std::string>{"p15000"});
  EXPECT_EQ(k[4'999].produkte, std::vector<std::string>{"p19999"});

  std::vector<Kategorie> ziel{kategorie("a", "K7", {"alt"}), kategorie("b", "Neu", {})};
  kategorienHinzufuegen(ziel, k);
  ASSERT_EQ(ziel.size(), 5'001u);
  EXPECT_EQ(ziel[0].id, "a");
  EXPECT_EQ(ziel[0].produkte, std::vector<std::string>{"p15007"});
  EXPECT_EQ(ziel[2].name, "K0");
}

}  // namespace
}  // namespace korvella
