// The add-article and edit-article pages' states: reading the fields into an article, the
// name and translation rules, the photo rules and every way storing a photo or the list can
// fail, and the standard-product copies that must stay inside their folder.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "logik/app_einstellungen.hpp"
#include "logik/artikel_bearbeiten_state.hpp"
#include "logik/artikel_hinzufuegen_state.hpp"
#include "logik/foto_speicher.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "models/kategorie.hpp"
#include "testhilfe/grosses_png.hpp"
#include "testhilfe/temp_verzeichnis.hpp"

namespace korvella {
namespace {

namespace fs = std::filesystem;
using test::dateiLesen;
using test::dateiSchreiben;

// Answers the page states from fields that a test sets beforehand. Its tasks are already finished
// when returned, so choosing a photo never waits for a user, and the counters show which dialogs
// were asked for.
class FakePlattform : public FotoPlattform {
 public:
  Aufgabe<bool> zeigeFotoQuellen() override {
    ++blaetter;
    return Aufgabe<bool>::fertigMit(galerie);
  }
  Aufgabe<std::optional<fs::path>> bildAuswaehlen() override {
    ++picker;
    return Aufgabe<std::optional<fs::path>>::fertigMit(bild);
  }
  std::optional<fs::path> dokumentenVerzeichnis() override { return dokumente; }

  // The answer to the question about the photo source; with false the picker must not be opened.
  bool galerie = true;
  // Empty stands for a picker that was cancelled.
  std::optional<fs::path> bild;
  // Empty stands for a platform that has no documents directory to offer.
  std::optional<fs::path> dokumente;
  int blaetter = 0, picker = 0;
};

// Serves as the interface of both pages and records what they ask for. The add page closes with a
// result, the edit page without one, hence the two overloads of schliessen and two separate
// records.
class FakeUi : public ArtikelHinzufuegenOberflaeche, public ArtikelBearbeitenOberflaeche {
 public:
  void zeigeNachricht(const std::string& t) override { nachrichten.push_back(t); }
  void neuZeichnen() override { ++zeichnungen; }
  bool istAngezeigt() const override { return angezeigt; }
  void schliessen(ArtikelHinzufuegenResult r) override {
    ergebnisse.push_back(std::move(r));
    // Closing also changes what istAngezeigt() reports, so a save still running can find out that
    // the page has gone.
    angezeigt = false;
  }
  void schliessen() override {
    ++geschlossen;
    angezeigt = false;
  }
  Aufgabe<bool> frageStandardProduktEntfernen(const std::string& t, const std::string& x) override {
    // Only the latest question is kept, as its two texts in the order they were passed.
    dialog = {t, x};
    return Aufgabe<bool>::fertigMit(dialogAntwort);
  }

  std::vector<std::string> nachrichten;
  std::vector<ArtikelHinzufuegenResult> ergebnisse;
  std::vector<std::string> dialog;
  bool dialogAntwort = false;
  bool angezeigt = true;
  int zeichnungen = 0, geschlossen = 0;
};

Kategorie kategorie(std::string name, std::vector<std::string> produkte) {
  Kategorie k;
  // The id has to be copied before the next line moves the name away.
  k.id = name;
  k.name = std::move(name);
  k.produkte = std::move(produkte);
  return k;
}

// Lists files and folders at every depth, as paths relative to the given folder. A missing folder
// gives an empty set because the iterator is created with an error code, so an empty result alone
// does not prove that the folder exists.
std::set<std::string> dateienIn(const fs::path& ordner) {
  std::set<std::string> namen;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(ordner, ec)) {
    namen.insert(fs::relative(e.path(), ordner).string());
  }
  return namen;
}

const std::vector<std::string> kSprachen = {"de", "pl", "en", "cs", "nl"};

// A data directory with a store, the settings on it, a documents directory and a picked file.
struct Umgebung {
  Umgebung() {
    // Has to happen before a page state is built on these settings; the derived page structs get
    // this order for free, as a base is constructed first.
    einstellungen.initialisieren(prefs);
    fs::create_directories(dokumente);
    plattform.dokumente = dokumente;
    // The content is no real picture. Copies are recognised by these bytes, and picking a small
    // file like this one is still accepted.
    dateiSchreiben(gewaehlt, "PNG-BYTES");
  }
  // The members below build their paths from tmp, so it must stay declared first. Being destroyed
  // last, it also outlives the store that keeps its database in this directory.
  test::TempVerzeichnis tmp;
  PraeferenzSpeicher prefs{tmp.pfad() / "prefs.sqlite"};
  AppEinstellungen einstellungen;
  fs::path dokumente = tmp.pfad() / "dokumente";
  // Lies outside the documents directory, so anything that appears in there was put there by the
  // code under test.
  fs::path gewaehlt = tmp.pfad() / "bild.png";
  std::vector<Kategorie> kategorien = {kategorie("Obst & Gemuese", {"Aepfel", "Bananen"}),
                                       kategorie("Milchprodukte", {"Milch", "Butter"}),
                                       kategorie("Getraenke", {"Wasser", "Milch"})};
  FakePlattform plattform;
  FakeUi ui;
};

// ---- add page ----

struct HinzufuegenSeite : Umgebung {
  // Built after the Umgebung base is complete, so the settings are initialised and the fake
  // platform already knows its documents directory.
  ArtikelHinzufuegenState state{einstellungen, kSprachen, kategorien, ui, plattform};

  // Goes through the same steps as a user's choice, so a test that calls it has also passed the
  // checks made on picking.
  void fotoWaehlen() {
    plattform.bild = gewaehlt;
    warteBlockierend(state._fotoAuswaehlen());
  }
};

// Shows how the add page fills in for missing or unreadable input. A count that is no whole number
// becomes 1, while 0 and -2 are kept as typed. An unreadable price is left out, and an empty
// quantity becomes 0. A unit word in the quantity beats the drop-down: "2 kg" with pieces selected
// gives kilograms, and only an empty text lets the selected crate through.
TEST(ArtikelHinzufuegen, FelderWerdenZumArtikel) {
  using E = Mengeneinheit;
  struct Fall {
    std::string anzahl, preis, menge;
    std::optional<E> auswahl;
    long long erwartetAnzahl;
    std::optional<double> erwartetPreis;
    double erwartetMenge;
    std::optional<E> erwartetEinheit;
  };
  const std::vector<Fall> faelle = {
      {"abc", "2,49", "2 kg", E::stueck, 1, 2.49, 2, E::kilogramm},
      {"", "1.299,00", "500g", std::nullopt, 1, 1299, 500, E::gramm},
      {"0", "1.234", "1,5 Liter", std::nullopt, 0, 1.234, 1.5, E::liter},
      {"-2", "", "250 ml", std::nullopt, -2, std::nullopt, 250, E::milliliter},
      {"1,5", "12,5 \u20AC", "3 Stk", std::nullopt, 1, 12.5, 3, E::stueck},
      {"3", "gratis", "2 Packungen", std::nullopt, 3, std::nullopt, 2, E::packung},
      {"1", "", "", std::nullopt, 1, std::nullopt, 0, std::nullopt},
      {"1", "", "", E::kiste, 1, std::nullopt, 0, E::kiste},
  };
  for (const auto& f : faelle) {
    // A fresh page for each row, so no field, unit or result carries over from the row before.
    HinzufuegenSeite s;
    s.state.setName("  Milch ");
    s.state.waehleKategorie("Milchprodukte");
    s.state.setAnzahl(f.anzahl);
    s.state.setPreis(f.preis);
    s.state.setMenge(f.menge);
    // Left untouched when the row has no selection, which shows that the page presets no unit of
    // its own.
    if (f.auswahl) s.state.waehleEinheit(f.auswahl);
    warteBlockierend(s.state._speichern());
    // Stops the test here if there is no result, as the next line would otherwise read past the
    // end.
    ASSERT_EQ(s.ui.ergebnisse.size(), 1u) << f.menge;
    const KorvellanItem& a = s.ui.ergebnisse[0].artikel;
    EXPECT_EQ(a.name, "Milch");
    EXPECT_EQ(a.anzahl, f.erwartetAnzahl) << f.anzahl;
    EXPECT_EQ(a.preis, f.erwartetPreis) << f.preis;
    EXPECT_EQ(a.menge, f.erwartetMenge) << f.menge;
    EXPECT_EQ(a.einheit, f.erwartetEinheit) << f.menge;
    EXPECT_EQ(a.kategorie, "Milchprodukte");
    EXPECT_FALSE(a.istErledigt);
    // Fields that were not filled in must be absent, not present and empty.
    EXPECT_EQ(a.nameTranslations, std::nullopt);
    EXPECT_EQ(a.bemerkung, std::nullopt);
    EXPECT_EQ(a.farbe, std::nullopt);
    EXPECT_EQ(a.fotoPath, std::nullopt);
    EXPECT_FALSE(a.id.empty());
    EXPECT_FALSE(s.ui.ergebnisse[0].alsStandardprodukt);
  }
}

// Translations are trimmed, blank ones are dropped, and one given for "de" is ignored because
// German has its own field. Of the three set here only "en" remains.
TEST(ArtikelHinzufuegen, SprachnamenBemerkungUndStandardprodukt) {
  HinzufuegenSeite s;
  s.state.setName("Apfel");
  s.state.setSprachName("en", " Apple ");
  s.state.setSprachName("cs", "   ");
  s.state.setSprachName("de", "wird ignoriert");
  s.state.setBemerkung("  rot  ");
  s.state.waehleKategorie("Obst & Gemuese");
  s.state.setAlsStandardprodukt(true);
  warteBlockierend(s.state._speichern());
  ASSERT_EQ(s.ui.ergebnisse.size(), 1u);
  const KorvellanItem& a = s.ui.ergebnisse[0].artikel;
  ASSERT_TRUE(a.nameTranslations);
  EXPECT_EQ(a.nameTranslations->size(), 1u);
  EXPECT_EQ(a.nameTranslations->at("en"), "Apple");
  EXPECT_EQ(a.bemerkung, "rot");
  EXPECT_TRUE(s.ui.ergebnisse[0].alsStandardprodukt);
}

// Each of the two pages lacks exactly one required field, so each message can be traced to one
// cause.
TEST(ArtikelHinzufuegen, OhneNameOderKategorieEineMeldungUndKeinErgebnis) {
  HinzufuegenSeite s;
  s.state.setName("   ");
  s.state.setSprachName("en", "Milk");  // does not stand in for the German name
  s.state.waehleKategorie("Milchprodukte");
  warteBlockierend(s.state._speichern());
  // Filling in the name afterwards does not complete the refused save; the result list below must
  // still be empty.
  s.state.setName("Milch");
  HinzufuegenSeite ohneKategorie;
  ohneKategorie.state.setName("Milch");
  warteBlockierend(ohneKategorie.state._speichern());

  EXPECT_TRUE(s.ui.ergebnisse.empty());
  EXPECT_EQ(s.ui.nachrichten, std::vector<std::string>{"Bitte geben Sie einen Artikelnamen ein"});
  EXPECT_EQ(s.state.sprachName("en"), "Milk");  // the page keeps all input
  EXPECT_TRUE(ohneKategorie.ui.ergebnisse.empty());
  EXPECT_EQ(ohneKategorie.ui.nachrichten,
            std::vector<std::string>{"Bitte w\u00E4hlen Sie eine Kategorie aus"});
}

TEST(ArtikelHinzufuegen, MeldungenUndFelderInDerOberflaechenSprache) {
  HinzufuegenSeite s;
  // The language changes after the state has been built, so the texts must be looked up when they
  // are needed and not stored at construction.
  s.einstellungen.setAktuelleSprache("en");
  s.state._scanBarcode();
  s.state._scanText();
  // Name and category are both missing here, yet only the name is reported: the checks run in that
  // order and stop at the first failure.
  warteBlockierend(s.state._speichern());
  EXPECT_EQ(s.ui.nachrichten,
            (std::vector<std::string>{"Barcode scanner is not available on this platform",
                                      "OCR is not available on this platform",
                                      "Please enter an item name"}));
  // Five languages without German leave four fields.
  EXPECT_EQ(s.state.sprachFelder().size(), 4u);

  // Switching this off takes effect on the open page too, and the saved article then carries no
  // translations.
  s.einstellungen.setMehrsprachig(false);
  EXPECT_TRUE(s.state.sprachFelder().empty());
  s.state.setName("Milch");
  s.state.waehleKategorie("Milchprodukte");
  warteBlockierend(s.state._speichern());
  ASSERT_EQ(s.ui.ergebnisse.size(), 1u);
  EXPECT_EQ(s.ui.ergebnisse[0].artikel.nameTranslations, std::nullopt);
}

// The add page redraws only when the save button changes between enabled and disabled. Blank text
// keeps it disabled (0 redraws), "M" enables it (1), "Mi" changes nothing, and the empty text
// disables it again (2).
TEST(ArtikelHinzufuegen, SpeichernKnopfFolgtDemNamen) {
  HinzufuegenSeite s;
  EXPECT_FALSE(s.state.speichernAktiv());
  s.state.setName("  ");
  EXPECT_EQ(s.ui.zeichnungen, 0);
  s.state.setName("M");
  EXPECT_TRUE(s.state.speichernAktiv());
  EXPECT_EQ(s.ui.zeichnungen, 1);
  s.state.setName("Mi");
  EXPECT_EQ(s.ui.zeichnungen, 1);
  s.state.setName("");
  EXPECT_FALSE(s.state.speichernAktiv());
  EXPECT_EQ(s.ui.zeichnungen, 2);
}

TEST(ArtikelHinzufuegen, FotoWirdBeimSpeichernKopiert) {
  HinzufuegenSeite s;
  s.fotoWaehlen();
  // Until the article is saved the page remembers only the path of the chosen file.
  EXPECT_EQ(s.state.gewaehltesFoto(), s.gewaehlt);
  EXPECT_TRUE(dateienIn(s.dokumente).empty());  // nothing is copied before saving
  s.state.setName("Milch");
  s.state.waehleKategorie("Milchprodukte");
  warteBlockierend(s.state._speichern());
  ASSERT_EQ(s.ui.ergebnisse.size(), 1u);
  const auto pfad = s.ui.ergebnisse[0].artikel.fotoPath;
  ASSERT_TRUE(pfad);
  EXPECT_EQ(fs::path(*pfad).parent_path(), s.dokumente);
  // The copy is named .jpg although the source is a .png; the name is generated and the bytes are
  // taken over unchanged.
  EXPECT_TRUE(
      std::regex_match(fs::path(*pfad).filename().string(), std::regex(R"(foto_\d{13,}\.jpg)")));
  EXPECT_EQ(dateiLesen(*pfad), "PNG-BYTES");
  // Exactly one file also means that no temporary file is left beside the copy.
  EXPECT_EQ(dateienIn(s.dokumente).size(), 1u);
}

TEST(ArtikelHinzufuegen, FotoAuswahlAbgebrochenOderVerworfen) {
  HinzufuegenSeite s;
  s.plattform.galerie = false;
  s.plattform.bild = s.gewaehlt;
  warteBlockierend(s.state._fotoAuswaehlen());
  // A picture was ready to be picked, so a count of 0 shows that declining the source question
  // ends the process before the picker.
  EXPECT_EQ(s.plattform.picker, 0);
  s.plattform.galerie = true;
  s.plattform.bild.reset();
  warteBlockierend(s.state._fotoAuswaehlen());
  EXPECT_EQ(s.state.gewaehltesFoto(), std::nullopt);

  s.fotoWaehlen();
  // Discarding after a successful pick must bring the page back to having no photo, so the save
  // below copies nothing.
  s.state.fotoVerwerfen();
  s.state.setName("Milch");
  s.state.waehleKategorie("Milchprodukte");
  warteBlockierend(s.state._speichern());
  ASSERT_EQ(s.ui.ergebnisse.size(), 1u);
  EXPECT_EQ(s.ui.ergebnisse[0].artikel.fotoPath, std::nullopt);
  EXPECT_TRUE(dateienIn(s.dokumente).empty());
}

// Every fault is introduced after the photo was picked, so it strikes while saving and not in the
// checks made on picking. The page must then stay open, silent and without a result.
TEST(ArtikelHinzufuegen, FotoFehlerEndenOhneErgebnisOhneMeldungUndOhneDateirest) {
  enum class Fehler { verschwunden, ordnerGewaehlt, keineDokumente, dokumenteIstDatei };
  for (Fehler f : {Fehler::verschwunden, Fehler::ordnerGewaehlt, Fehler::keineDokumente,
                   Fehler::dokumenteIstDatei}) {
    HinzufuegenSeite s;
    s.fotoWaehlen();
    switch (f) {
      case Fehler::verschwunden:
        fs::remove(s.gewaehlt);
        break;
      case Fehler::ordnerGewaehlt:
        fs::remove(s.gewaehlt);
        // A directory now takes the file's place: the path still exists but cannot be read as a
        // file.
        fs::create_directory(s.gewaehlt);
        break;
      case Fehler::keineDokumente:
        s.plattform.dokumente.reset();
        break;
      case Fehler::dokumenteIstDatei:
        fs::remove_all(s.dokumente);
        // A plain file at the path of the documents directory means that nothing can be created
        // below it.
        dateiSchreiben(s.dokumente, "x");
        break;
    }
    s.state.setName("Milch");
    s.state.waehleKategorie("Milchprodukte");
    warteBlockierend(s.state._speichern());
    EXPECT_TRUE(s.ui.ergebnisse.empty()) << static_cast<int>(f);
    EXPECT_TRUE(s.ui.nachrichten.empty()) << static_cast<int>(f);
    EXPECT_TRUE(s.ui.angezeigt);
    // In the case where a file replaced the directory there is nothing to list.
    if (fs::is_directory(s.dokumente)) {
      EXPECT_TRUE(dateienIn(s.dokumente).empty());
    }
    // The page stays usable: without the photo the article can be saved.
    s.state.fotoVerwerfen();
    // Uses the same state again, so a failed save must not leave behind whatever keeps a second
    // save from starting.
    warteBlockierend(s.state._speichern());
    EXPECT_EQ(s.ui.ergebnisse.size(), 1u) << static_cast<int>(f);
  }
}

TEST(ArtikelHinzufuegen, VolleFestplatteHinterlaesstKeineHalbeDatei) {
  HinzufuegenSeite s;
  // 256 KiB against the limit of 64 KiB below, so the copy fails partway, after some data could
  // already be written.
  dateiSchreiben(s.gewaehlt, std::string(256 * 1024, 'x'));
  s.fotoWaehlen();
  s.state.setName("Milch");
  s.state.waehleKategorie("Milchprodukte");
  // A file size limit fails writes the way a full disk does.
  auto alterSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit alt{};
  getrlimit(RLIMIT_FSIZE, &alt);
  rlimit eng = alt;
  // Only the soft limit is lowered; the hard limit stays, so the old value can be restored without
  // special rights.
  eng.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &eng), 0);
  warteBlockierend(s.state._speichern());
  // Restored before the checks, as the limit applies to the whole process and would hit later
  // tests too. The limit goes back before the signal handler, so the default action is never
  // active while the small limit is in force.
  setrlimit(RLIMIT_FSIZE, &alt);
  std::signal(SIGXFSZ, alterSignal);
  EXPECT_TRUE(s.ui.ergebnisse.empty());
  EXPECT_TRUE(s.ui.nachrichten.empty());
  EXPECT_TRUE(dateienIn(s.dokumente).empty());
}

TEST(ArtikelHinzufuegen, SeiteWaehrendDerKopieGeschlossen) {
  {
    // The page goes away: no result, and the copy it made is removed again.
    auto s = std::make_unique<HinzufuegenSeite>();
    s->fotoWaehlen();
    s->state.setName("Milch");
    s->state.waehleKategorie("Milchprodukte");
    auto laeuft = s->state._speichern();
    // Set between starting the save and waiting for it, so the save has to ask again after the
    // copy whether the page is still shown.
    s->ui.angezeigt = false;
    warteBlockierend(std::move(laeuft));
    EXPECT_TRUE(s->ui.ergebnisse.empty());
    EXPECT_TRUE(dateienIn(s->dokumente).empty());
  }
  {
    // A second press while the first copy runs gives no second article.
    HinzufuegenSeite s;
    s.fotoWaehlen();
    s.state.setName("Milch");
    s.state.waehleKategorie("Milchprodukte");
    auto erste = s.state._speichern();
    // Both saves are started before either is waited for. One of them must give way, leaving a
    // single result and a single copied file.
    auto zweite = s.state._speichern();
    warteBlockierend(std::move(erste));
    warteBlockierend(std::move(zweite));
    EXPECT_EQ(s.ui.ergebnisse.size(), 1u);
    EXPECT_EQ(dateienIn(s.dokumente).size(), 1u);
  }
}

// ---- edit page ----

KorvellanItem artikel(std::string id, std::string name) {
  // Sets just the id and the name; all other fields keep their defaults, for instance no category.
  KorvellanItem a;
  a.id = std::move(id);
  a.name = std::move(name);
  return a;
}

// Places the article being edited between two others, so its index is 1 in every test and a save
// that touched a neighbour would show up in the written list. Tests adjust the list and the
// pictures first, then call oeffnen().
struct BearbeitenSeite : Umgebung {
  explicit BearbeitenSeite(KorvellanItem a) {
    liste = {artikel("a0", "Brot"), std::move(a), artikel("a2", "Wasser")};
  }
  ArtikelBearbeitenState& oeffnen(const KorvellanItem* anderer = nullptr) {
    // The callbacks capture this object, so it has to stay where it is as long as a save may still
    // run. The list is shared with the page as well: the tests read the saved article straight
    // from it.
    state = std::make_unique<ArtikelBearbeitenState>(
        ArtikelBearbeitenEingaben{
            .einstellungen = einstellungen,
            .sprachen = kSprachen,
            .kategorien = kategorien,
            .artikelListe = liste,
            .standardProdukte = standardProdukte,
            .artikel = anderer ? *anderer : liste[1],
            .supermarktId = "sm1",
            .prefs = prefs,
            .gespeichert = [this] { ++gespeichert; },
            .standardProduktEntfernen = [this](const std::string& n) { entfernt.push_back(n); },
            .standardProdukteBilder = bilder},
        ui, plattform);
    return *state;
  }
  // Creates the file only. The test must enter the returned path in the article before calling
  // oeffnen(), because the page reads its fields from there.
  fs::path altesFoto() {
    fs::path p = dokumente / "foto_1.jpg";
    dateiSchreiben(p, "ALT");
    return p;
  }

  std::vector<KorvellanItem> liste;
  StandardProdukte standardProdukte = {{"Milchprodukte", {"Milch", "Butter"}},
                                       {"Obst & Gemuese", {"Aepfel"}}};
  TextMap bilder;
  int gespeichert = 0;
  std::vector<std::string> entfernt;
  // Held by pointer so that a test can end the page in the middle of a save. Declared last, it is
  // destroyed before the list and the records it works with.
  std::unique_ptr<ArtikelBearbeitenState> state;
};

TEST(ArtikelBearbeiten, FelderAusDemArtikelUndUnveraendertGespeichert) {
  KorvellanItem a = artikel("a1", "Milch");
  a.nameTranslations = TextMap{{"en", "Milk"}};
  a.anzahl = 2;
  a.preis = 3;
  a.menge = 1.5;
  a.einheit = Mengeneinheit::liter;
  a.farbe = "#FFD700";
  a.istErledigt = true;
  // The page gets a copy, so the local article can serve as the expected value later on.
  BearbeitenSeite s(a);
  auto& st = s.oeffnen();
  EXPECT_EQ(st.name(), "Milch");
  EXPECT_EQ(st.sprachName("en"), "Milk");
  EXPECT_EQ(st.sprachName("pl"), "");
  EXPECT_EQ(st.anzahl(), "2");
  // Price and quantity are shown with a decimal point and at least one decimal place, the count
  // without.
  EXPECT_EQ(st.preis(), "3.0");
  EXPECT_EQ(st.menge(), "1.5");
  EXPECT_EQ(st.ausgewaehlteKategorie(), "Sonstiges");  // the article had none
  // The category is not in the given list, so it is added at the end to make it selectable.
  EXPECT_EQ(st.kategorieEintraege().back().wert, "Sonstiges");

  warteBlockierend(st._speichern());
  // Filling in the missing category is the one change that an otherwise untouched save may make.
  a.kategorie = "Sonstiges";
  EXPECT_EQ(s.liste[1], a);
  EXPECT_EQ(s.gespeichert, 1);
  EXPECT_EQ(s.ui.geschlossen, 1);
  const std::string text = ArtikelBearbeitenState::artikelListeAlsText(s.liste);
  EXPECT_EQ(dateiLesen(s.dokumente / "artikel.json"), text);
  // The same text goes to the file and to the store, where the key ends in the supermarket's id.
  EXPECT_EQ(s.prefs.getString("korvellApp_sm1"), text);
  EXPECT_NE(text.find("\n  {\n    \"id\": \"a0\""), std::string::npos);  // two spaces a level
}

// On the edit page a translation can stand in for a blank German name, unlike on the add page. The
// first filled one in language order is taken: with "Mleko" and "Milk" given, Polish comes before
// English and the name becomes "Mleko".
TEST(ArtikelBearbeiten, NamenUndUebersetzungen) {
  struct Fall {
    std::string de, pl, en;
    std::string name;
    std::optional<TextMap> uebersetzungen;
  };
  const std::vector<Fall> faelle = {
      {"Milch", "", "", "Milch", std::nullopt},
      {" Milch ", "", "Milk", "Milch", TextMap{{"en", "Milk"}}},
      {"", "", "Milk", "Milk", TextMap{{"en", "Milk"}}},
      {"  ", " Mleko ", "Milk", "Mleko", TextMap{{"pl", "Mleko"}, {"en", "Milk"}}},
  };
  for (const auto& f : faelle) {
    KorvellanItem a = artikel("a1", "Alt");
    // Starts with an empty translation, which saving has to drop; the first row then expects no
    // translations at all instead of an empty map.
    a.nameTranslations = TextMap{{"cs", ""}};
    BearbeitenSeite s(a);
    auto& st = s.oeffnen();
    st.setName(f.de);
    st.setSprachName("pl", f.pl);
    st.setSprachName("en", f.en);
    // Holds in the rows without a German name too, since a translation is enough to save.
    EXPECT_TRUE(st.speichernAktiv());
    warteBlockierend(st._speichern());
    EXPECT_EQ(s.liste[1].name, f.name) << f.de << "/" << f.en;
    EXPECT_EQ(s.liste[1].nameTranslations, f.uebersetzungen) << f.de << "/" << f.en;
  }

  // With neither a name nor a translation the save is refused, and the article in the list keeps
  // its old name.
  BearbeitenSeite leer(artikel("a1", "Alt"));
  auto& st = leer.oeffnen();
  st.setName("  ");
  EXPECT_FALSE(st.speichernAktiv());
  warteBlockierend(st._speichern());
  EXPECT_EQ(leer.ui.nachrichten,
            std::vector<std::string>{"Bitte geben Sie einen Artikelnamen ein"});
  EXPECT_EQ(leer.liste[1].name, "Alt");
  EXPECT_EQ(leer.gespeichert, 0);
}

// The edit page reads numbers differently from the add page. From "2 kg" it takes the 2 and leaves
// the unit to the drop-down, and an emptied quantity is removed instead of becoming 0.
TEST(ArtikelBearbeiten, ZahlenOhneEinheitswortUndOhneNull) {
  KorvellanItem a = artikel("a1", "Mehl");
  a.menge = 1;
  a.preis = 3;
  BearbeitenSeite s(a);
  auto& st = s.oeffnen();
  st.setMenge("2 kg");
  st.waehleEinheit(Mengeneinheit::stueck);
  st.setAnzahl("x");
  st.setPreis("abc");
  st.waehleKategorie("Obst & Gemuese");
  warteBlockierend(st._speichern());
  EXPECT_EQ(s.liste[1].menge, 2);
  EXPECT_EQ(s.liste[1].einheit, Mengeneinheit::stueck);  // the unit word is not read here
  EXPECT_EQ(s.liste[1].anzahl, 1);
  // Unreadable text removes the earlier price of 3; the old value is not kept.
  EXPECT_EQ(s.liste[1].preis, std::nullopt);
  EXPECT_EQ(s.liste[1].kategorie, "Obst & Gemuese");

  BearbeitenSeite leer(a);
  auto& st2 = leer.oeffnen();
  st2.setMenge("");
  warteBlockierend(st2._speichern());
  EXPECT_EQ(leer.liste[1].menge, std::nullopt);
  // The price was not touched, so it went into the field as "3.0" and came back as 3.
  EXPECT_EQ(leer.liste[1].preis, 3);
}

TEST(ArtikelBearbeiten, StandardProduktEntfernen) {
  BearbeitenSeite s(artikel("a1", "milch"));
  auto& st = s.oeffnen();
  EXPECT_FALSE(st._istStandardProdukt());              // exact comparison
  EXPECT_TRUE(st.standardProduktEntfernenSichtbar());  // ignoring case
  // Counted from here, so redraws before this point do not matter.
  const int vorher = s.ui.zeichnungen;
  st.setName("Milchreis");
  EXPECT_FALSE(st.standardProduktEntfernenSichtbar());
  // The button follows the typed name, ignoring case and surrounding spaces, so this matches the
  // standard product "Butter".
  st.setName(" BUTTER ");
  EXPECT_TRUE(st.standardProduktEntfernenSichtbar());
  EXPECT_EQ(s.ui.zeichnungen, vorher + 2);  // every change of the name redraws

  // The first answer is no, so nothing may be removed and the page stays open. The question names
  // the stored article "milch", although " BUTTER " is in the field at that moment.
  warteBlockierend(st._standardProduktEntfernenDialog());
  EXPECT_EQ(s.ui.dialog, (std::vector<std::string>{
                             "\"milch\" als Standardprodukt entfernen?",
                             "\"milch\" wird aus der Kategorie \"Milchprodukte\" entfernt und "
                             "steht nicht mehr automatisch zur Auswahl."}));
  EXPECT_TRUE(s.entfernt.empty());
  EXPECT_EQ(s.ui.geschlossen, 0);

  s.ui.dialogAntwort = true;
  warteBlockierend(st._standardProduktEntfernenDialog());
  // The callback receives the article's own spelling, not "Milch" as it stands in the standard
  // products, so whoever handles it must expect a difference in case.
  EXPECT_EQ(s.entfernt, std::vector<std::string>{"milch"});
  EXPECT_EQ(s.ui.geschlossen, 1);
  EXPECT_EQ(s.liste[1].name, "milch");  // the edits are dropped
  EXPECT_EQ(s.gespeichert, 0);

  KorvellanItem eigen = artikel("a1", "Hafer");
  eigen.kategorie = "Vorrat";
  BearbeitenSeite k(eigen);
  // The article's own category is returned even though it is not among the given ones.
  EXPECT_EQ(k.oeffnen()._originalKategorie(), "Vorrat");
  // The limit is inclusive: a width of 400 still gets the menu, 401 already gets the buttons.
  EXPECT_FALSE(k.state->menueStattKnoepfe(401));
  EXPECT_TRUE(k.state->menueStattKnoepfe(400));
}

TEST(ArtikelBearbeiten, Base64BildErkennung) {
  // 104 characters are longer than the rejected 100 and divisible by 4, so the cases built from
  // this length fail only for the reason they are meant to show: a wrong character or a "=" before
  // the end.
  const std::string gueltig104(104, 'A');
  const std::vector<std::pair<std::optional<std::string>, bool>> faelle = {
      {std::nullopt, false},
      {"", false},
      {std::string(100, 'A'), false},
      {gueltig104, true},
      {std::string(100, 'A') + "AA==", true},
      {std::string(100, 'A') + "A=A=", false},
      {std::string(103, 'A') + "!", false},
      {std::string(105, 'A'), false},
      {"/home/nutzer/bilder/foto_1.jpg", false},
  };
  for (const auto& [text, erwartet] : faelle) {
    // Tells a stored picture text from a file path. Length, alphabet and padding all have to fit;
    // 105 valid characters fail because 105 is not a multiple of 4.
    EXPECT_EQ(_istBase64Bild(text), erwartet) << text.value_or("(none)");
  }
}

TEST(ArtikelBearbeiten, FotoAnzeigeInDerVorgegebenenReihenfolge) {
  using A = FotoAnzeige::Art;
  KorvellanItem a = artikel("a1", "Milch");
  BearbeitenSeite s(a);
  const fs::path alt = s.altesFoto();
  s.liste[1].fotoPath = alt.string();
  // Long enough to be taken for base64, so it wins over the article's own photo.
  s.bilder["Milch"] = std::string(104, 'Q');
  // A second picture, so that following the typed name "Butter" would give a visibly different
  // result.
  s.bilder["Butter"] = std::string(200, 'R');
  auto& st = s.oeffnen();
  EXPECT_EQ(st.fotoAnzeige(), (FotoAnzeige{A::standardBild, s.bilder["Milch"]}));
  st.setName("Butter");  // the picture belongs to the stored name, not the typed one
  EXPECT_EQ(st.fotoAnzeige().quelle, s.bilder["Milch"]);
  st.fotoSchliessen();  // the name's picture stays, the article's path goes
  EXPECT_EQ(st.fotoAnzeige().art, A::standardBild);
  warteBlockierend(st._speichern());
  EXPECT_EQ(s.liste[1].fotoPath, std::nullopt);
  // Closing the photo removes only the path from the article; the file itself stays on disk.
  EXPECT_TRUE(fs::exists(alt));

  BearbeitenSeite kurz(a);
  kurz.liste[1].fotoPath = kurz.altesFoto().string();
  // At 100 characters this does not count as a picture, so the article's stored photo is shown
  // instead.
  kurz.bilder["Milch"] = std::string(100, 'Q');
  EXPECT_EQ(kurz.oeffnen().fotoAnzeige().art, A::gespeichert);

  BearbeitenSeite weg(a);
  // The path is set but the file does not exist; the page must then show no photo until one is
  // picked.
  weg.liste[1].fotoPath = (weg.dokumente / "foto_verschwunden.jpg").string();
  auto& st3 = weg.oeffnen();
  EXPECT_EQ(st3.fotoAnzeige().art, A::keins);
  weg.plattform.bild = weg.gewaehlt;
  warteBlockierend(st3._fotoAuswaehlen());
  EXPECT_EQ(st3.fotoAnzeige(), (FotoAnzeige{A::gewaehlt, weg.gewaehlt.string()}));
}

TEST(ArtikelBearbeiten, NeuesFotoErsetztDasAlteUndWirdAlsStandardBildKopiert) {
  BearbeitenSeite s(artikel("a1", "Alt"));
  const fs::path alt = s.altesFoto();
  s.liste[1].fotoPath = alt.string();
  auto& st = s.oeffnen();
  // Matches the standard product "Milch" only when case is ignored. The typed spelling also gives
  // the copied picture its name, milch.jpg.
  st.setName("milch");
  s.plattform.bild = s.gewaehlt;
  warteBlockierend(st._fotoAuswaehlen());
  warteBlockierend(st._speichern());
  ASSERT_TRUE(s.liste[1].fotoPath);
  const fs::path neu = *s.liste[1].fotoPath;
  EXPECT_NE(neu, alt);
  // The old photo may go because the save succeeded and the article now points to a new file.
  EXPECT_FALSE(fs::exists(alt));
  EXPECT_EQ(dateiLesen(neu), "PNG-BYTES");
  EXPECT_EQ(dateiLesen(s.dokumente / "standard_produkte_bilder" / "milch.jpg"), "PNG-BYTES");
  EXPECT_EQ(s.gespeichert, 1);
}

// Test both pages refuse a picked picture of too many pixels at its header, and a file past the
// byte limit (also an endless device), with a message naming the limit; the photo shown or
// stored before stays.
TEST(ArtikelSeiten, ZuGrosseBilderWerdenBeimWaehlenAbgelehnt) {
  test::TempVerzeichnis tmp;
  const fs::path bombe = tmp.pfad() / "bombe.png";
  // 8200 × 8200 is 67,240,000 pixels, which is over 64 megapixels whether a megapixel is counted
  // as 1,000,000 or as 1,048,576.
  dateiSchreiben(bombe, test::grossesPng(8200, 8200));
  const fs::path gross = tmp.pfad() / "gross.jpg";
  std::ofstream(gross).close();
  // One byte over the limit: 64 × 1,048,576 + 1 = 67,108,865. Resizing sets the length without the
  // test having to write that much data.
  fs::resize_file(gross, (std::uintmax_t{64} << 20) + 1);
  const std::string zuGross = "Die Datei ist zu groß und wurde nicht gelesen: höchstens 64 MiB";
  // The device never reaches an end and has no useful file size, so the limit must also hold for
  // the bytes actually read.
  const std::pair<fs::path, std::string> faelle[] = {
      {bombe, "Das Bild ist zu groß (8200 × 8200 Pixel): höchstens 64 Megapixel"},
      {gross, zuGross},
      {"/dev/zero", zuGross},
  };
  for (const auto& [pfad, meldung] : faelle) {
    SCOPED_TRACE(pfad.string());
    HinzufuegenSeite h;
    h.plattform.bild = pfad;
    warteBlockierend(h.state._fotoAuswaehlen());
    EXPECT_EQ(h.state.gewaehltesFoto(), std::nullopt);
    // Comparing the whole list also rules out a second message for the same picture.
    EXPECT_EQ(h.ui.nachrichten, std::vector<std::string>{meldung});

    BearbeitenSeite b(artikel("a1", "Milch"));
    const fs::path alt = b.altesFoto();
    b.liste[1].fotoPath = alt.string();
    auto& st = b.oeffnen();
    b.plattform.bild = pfad;
    warteBlockierend(st._fotoAuswaehlen());
    // The refused picture must not take the place of the photo that the article already has.
    EXPECT_EQ(st.fotoAnzeige(), (FotoAnzeige{FotoAnzeige::Art::gespeichert, alt.string()}));
    EXPECT_EQ(b.ui.nachrichten, std::vector<std::string>{meldung});
  }
}

TEST(ArtikelBearbeiten, GewaehltesFotoVerwerfenBehaeltDasGespeicherte) {
  BearbeitenSeite s(artikel("a1", "Milch"));
  const fs::path alt = s.altesFoto();
  s.liste[1].fotoPath = alt.string();
  auto& st = s.oeffnen();
  s.plattform.bild = s.gewaehlt;
  warteBlockierend(st._fotoAuswaehlen());
  // With a freshly picked photo the first close discards just that one. The stored photo comes
  // back and would need a second close.
  st.fotoSchliessen();
  EXPECT_EQ(st.fotoAnzeige(), (FotoAnzeige{FotoAnzeige::Art::gespeichert, alt.string()}));
  warteBlockierend(st._speichern());
  EXPECT_EQ(s.liste[1].fotoPath, alt.string());
  EXPECT_EQ(dateiLesen(alt), "ALT");
}

TEST(ArtikelBearbeiten, FehlschlagLaesstArtikelUndFotosWieSieWaren) {
  enum class Fehler { fotoVerschwunden, listeNichtSchreibbar, keineDokumente };
  for (Fehler f :
       {Fehler::fotoVerschwunden, Fehler::listeNichtSchreibbar, Fehler::keineDokumente}) {
    BearbeitenSeite s(artikel("a1", "Milch"));
    const fs::path alt = s.altesFoto();
    s.liste[1].fotoPath = alt.string();
    // A copy, because saving changes the article inside the list.
    const KorvellanItem vorher = s.liste[1];
    auto& st = s.oeffnen();
    st.setName("Butter");
    s.plattform.bild = s.gewaehlt;
    // Picking succeeds in every case; the faults are set up afterwards so that they strike during
    // the save.
    warteBlockierend(st._fotoAuswaehlen());
    if (f == Fehler::fotoVerschwunden) fs::remove(s.gewaehlt);
    // A directory with the list's file name cannot be overwritten by a file. A photo already
    // copied by then has to be removed again, which the file listing below checks.
    if (f == Fehler::listeNichtSchreibbar) fs::create_directory(s.dokumente / "artikel.json");
    // Only the platform forgets the directory; the test still knows its path and can inspect it.
    if (f == Fehler::keineDokumente) s.plattform.dokumente.reset();
    warteBlockierend(st._speichern());
    const int fall = static_cast<int>(f);
    EXPECT_EQ(s.liste[1], vorher) << fall;
    EXPECT_EQ(dateiLesen(alt), "ALT") << fall;
    EXPECT_EQ(s.gespeichert, 0) << fall;
    EXPECT_EQ(s.ui.geschlossen, 0) << fall;
    // A failed save is silent on this page as well; the user notices it by the page staying open.
    EXPECT_TRUE(s.ui.nachrichten.empty()) << fall;
    std::set<std::string> erwartet = {"foto_1.jpg"};
    if (f == Fehler::listeNichtSchreibbar) erwartet.insert("artikel.json");
    EXPECT_EQ(dateienIn(s.dokumente), erwartet) << fall;  // no orphaned new photo
  }
}

TEST(ArtikelBearbeiten, SpeichernLaeuftZuEndeWennDieSeiteVorherGeht) {
  BearbeitenSeite s(artikel("a1", "Milch"));
  auto& st = s.oeffnen();
  st.setName("Vollmilch");
  s.plattform.bild = s.gewaehlt;
  warteBlockierend(st._fotoAuswaehlen());
  auto laeuft = st._speichern();
  // Destroys the page while its save is still pending. The running task must therefore own what it
  // needs, or use things that outlive the page, such as the list and the callback.
  s.state.reset();
  warteBlockierend(std::move(laeuft));
  EXPECT_EQ(s.liste[1].name, "Vollmilch");
  EXPECT_TRUE(s.liste[1].fotoPath && fs::exists(*s.liste[1].fotoPath));
  EXPECT_EQ(s.gespeichert, 1);
  // The fake still reports the page as shown, so the missing close call follows from the state
  // being gone and not from that flag.
  EXPECT_EQ(s.ui.geschlossen, 0);
}

TEST(ArtikelBearbeiten, ArtikelNichtInDerListeWirdAngehaengt) {
  BearbeitenSeite s(artikel("a1", "Milch"));
  const KorvellanItem fremd = artikel("neu", "Quark");
  // The id "neu" is not in the list, so there is no entry to replace. The three existing articles
  // stay and this one becomes the fourth, at index 3.
  auto& st = s.oeffnen(&fremd);
  warteBlockierend(st._speichern());
  ASSERT_EQ(s.liste.size(), 4u);
  EXPECT_EQ(s.liste[3].id, "neu");
}

TEST(FotoSpeicher, StandardBildBleibtImOrdner) {
  Umgebung u;
  const fs::path ordner = u.dokumente / "standard_produkte_bilder";
  struct Fall {
    std::string name;
    std::optional<std::string> datei;
  };
  // A changed name carries the start of its SHA-256, so "a/b" and "a_b" stay apart.
  const auto mitHash = [](const std::string& name, const std::string& basis) {
    // The expected name is worked out here with GLib. The length is passed explicitly because one
    // of the names contains a null character.
    gchar* h = g_compute_checksum_for_data(
        G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(name.data()), name.size());
    // The first eight hex digits of the checksum go between the cleaned name and the extension.
    const std::string datei = basis + "-" + std::string(h, 8) + ".jpg";
    // GLib allocated the text, so it has to be released with its own function.
    g_free(h);
    return datei;
  };
  // Separators and control characters are replaced by "_", and only such changed names get a hash.
  // ".." needs none, since with the extension it becomes the ordinary file name "...jpg". The name
  // with the null character is built with its length, as a plain literal would end after the x.
  const std::vector<Fall> faelle = {
      {"../../boese", mitHash("../../boese", ".._.._boese")},
      {"a/b", mitHash("a/b", "a_b")},
      {"a_b", "a_b.jpg"},
      {"a\\b", mitHash("a\\b", "a_b")},
      {"..", "...jpg"},
      {".", "..jpg"},
      {std::string("x\0y", 3), mitHash(std::string("x\0y", 3), "x_y")},
      {"\n", mitHash("\n", "_")},
      {"..\\..\\c", mitHash("..\\..\\c", ".._.._c")},
      {"/", mitHash("/", "_")},
      {"", std::nullopt},
      {std::string(300, 'n'), std::nullopt},  // too long for a file name: skipped quietly
  };
  std::set<std::string> erwartet;
  // Taken before the first copy, so the later comparison finds anything written beside the folder,
  // also outside the documents directory.
  std::set<std::string> ueberall = dateienIn(u.tmp.pfad());
  // The folder does not exist yet; the first stored picture creates it.
  ueberall.insert("dokumente/standard_produkte_bilder");
  for (const auto& f : faelle) {
    warteBlockierend(_speichereStandardProduktBild(f.name, u.gewaehlt.string(), u.dokumente));
    if (f.datei) {
      EXPECT_EQ(dateiLesen(ordner / *f.datei), "PNG-BYTES") << f.name;
      erwartet.insert(*f.datei);
      ueberall.insert("dokumente/standard_produkte_bilder/" + *f.datei);
    }
  }
  EXPECT_EQ(dateienIn(ordner), erwartet);
  EXPECT_EQ(dateienIn(u.tmp.pfad()), ueberall);  // nothing written anywhere else

  // A missing source is ignored.
  warteBlockierend(_speichereStandardProduktBild("Milch", "/nicht/da.jpg", u.dokumente));
  EXPECT_FALSE(fs::exists(ordner / "Milch.jpg"));
}

TEST(FotoSpeicher, LoeschenNurImDokumentenOrdner) {
  Umgebung u;
  const fs::path drinnen = u.dokumente / "foto_1.jpg";
  const fs::path draussen = u.tmp.pfad() / "wichtig.txt";
  dateiSchreiben(drinnen, "x");
  dateiSchreiben(draussen, "x");
  _fotoLoeschen(draussen.string(), u.dokumente);
  // Begins with the documents directory as text but leads out of it, so comparing the unresolved
  // path would delete the wrong file.
  _fotoLoeschen((u.dokumente / ".." / "wichtig.txt").string(), u.dokumente);
  // The directory itself does not count as being inside, so it must survive.
  _fotoLoeschen(u.dokumente.string(), u.dokumente);
  // Longer than the 4096 bytes Linux allows for a path, so file system calls report an error that
  // must not escape from here.
  _fotoLoeschen(std::string(5000, 'A'), u.dokumente);  // a base64 text, not a path
  EXPECT_TRUE(fs::exists(draussen));
  EXPECT_TRUE(fs::is_directory(u.dokumente));
  // The one valid path comes after the refused ones and shows that deleting works at all.
  _fotoLoeschen(drinnen.string(), u.dokumente);
  EXPECT_FALSE(fs::exists(drinnen));
  _fotoLoeschen(drinnen.string(), u.dokumente);  // already gone: nothing happens
}

}  // namespace
}  // namespace korvella
