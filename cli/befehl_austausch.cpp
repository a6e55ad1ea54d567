// korvella export DATEI ... / korvella import DATEI ...: the list exchange file, as the menu
// entries of the shopping list write and read it.
#include <iostream>

#include "ausgabe.hpp"
#include "befehl.hpp"
#include "laden.hpp"
#include "logik/app_einstellungen.hpp"
#include "logik/austausch_bestand.hpp"
#include "logik/foto_speicher.hpp"
#include "logik/listen_austausch.hpp"
#include "utils/ui_texte.hpp"
#include "logik/praeferenz_speicher.hpp"

namespace korvella::cli {

namespace {

// The lists loaded as the app loads them; stops at a damaged list having written nothing.
struct Geladen {
  AppEinstellungen einstellungen;
  ListenBestand bestand{PraeferenzSpeicher::instanz(), kBeiFehler};
  // Set only when loading met a damaged list. Both commands test it right after construction and
  // return before they touch `bestand`.
  std::optional<BeschaedigteListe> beschaedigt;

  Geladen() {
    // Comes before the loading, so `text()` already knows the user's language when a command has a
    // failure to report.
    einstellungen.initialisieren(PraeferenzSpeicher::instanz());
    std::vector<ListenBestand::SpeicherAuftrag> auftraege;
    // Loading can itself ask for writes. They are collected here instead of being carried out, so
    // a damaged list found halfway leaves the stored data as it was.
    bestand.setSpeicherPlaner([&](ListenBestand::SpeicherAuftrag a) { auftraege.push_back(std::move(a)); });
    if (!bestand.laden()) {
      beschaedigt = *bestand.beschaedigteListe();
      return;
    }
    // Reached only when every list could be read; the writes held back during loading are carried
    // out now.
    ladeAuftraegeSchreiben(auftraege);
    // Later changes, such as those of an import, are no longer collected in `auftraege`.
    bestand.setSpeicherPlaner({});
  }
  std::string text(const std::string& key) const { return UiTexte::translate(key, einstellungen.aktuelleSprache()); }
};

// Returns the exit code along with printing, so a command can pass the result straight on.
// Description, key and reason go through `feld()` because they may carry text from stored data,
// which must not break the line.
int beschaedigtMelden(const BeschaedigteListe& b) {
  std::cerr << "korvella: cannot read " << feld(listenBeschreibung(b)) << " (key \"" << feld(b.key) << "\"): " << feld(b.grund)
            << "\nNothing was changed.\n";
  return kDatenBeschaedigt;
}

// Call this after every `schalterNehmen` and `optionNehmen`: those take known options out of
// `args`, and whatever option is left here counts as unknown and throws.
std::string dateiArgument(std::vector<std::string>& args, const char* befehl) {
  keineWeiterenOptionen(args);
  // Bare separators go before the count, so "-- liste.csv" leaves one argument and passes, while
  // two file names or none throw.
  std::erase(args, std::string("--"));
  if (args.size() != 1) throw AufrufFehler(std::string(befehl) + " needs exactly one file (see korvella " + befehl + " --help)");
  return args[0];
}

int exportieren(std::vector<std::string> args) {
  const bool alle = schalterNehmen(args, "--alle-supermaerkte");
  std::vector<std::string> namen;
  while (auto n = optionNehmen(args, "--supermarkt")) namen.push_back(*n);
  const bool kategorien = schalterNehmen(args, "--kategorien");
  const bool standard = schalterNehmen(args, "--standardprodukte");
  const bool bilder = schalterNehmen(args, "--bilder");
  const std::string datei = dateiArgument(args, "export");
  if (alle && !namen.empty()) throw AufrufFehler("--alle-supermaerkte and --supermarkt exclude each other");
  // Checked before the lists are loaded, so a target among the program's own files ends the
  // command at once.
  exportZielPruefen(datei);

  Geladen g;
  if (g.beschaedigt) return beschaedigtMelden(*g.beschaedigt);
  BestandAustauschListen listen(g.bestand, [] { return standardDokumentenVerzeichnis(); });
  // The source carries a callback for the article lists of single supermarkets. It refers to
  // `listen`, which therefore has to live as long as `quelle`.
  const ExportQuelle quelle{listen.supermaerkte(), listen.kategorien(), listen.standardProdukte(),
                            listen.aktuelleArtikel(), listen.aktuellerSupermarktId(), [&](const Supermarkt& s) {
                              std::string fehler;
                              auto l = listen.artikelliste(s, fehler);
                              // The callback has no other way to report an unreadable list. Thrown
                              // out of `exportErstellen`, this ends in the handler below and gives
                              // exit status 3.
                              if (!l) throw ExportFehler(fehler);
                              return std::move(*l);
                            }};

  // Without options: what the dialog exports when it is confirmed as it opens.
  ExportOptionen o = exportStandardOptionen(quelle);
  if (alle || !namen.empty() || kategorien || standard || bilder) {
    // One option is enough to drop all the dialog's defaults. With "--kategorien" alone, every
    // category is exported, but standard products and photos are off and no supermarket is picked
    // by name.
    o = {};
    if (alle) o.supermarktModus = AuswahlModus::alle;
    for (const auto& n : namen) {
      // The name must match exactly, upper and lower case included. If two supermarkets share a
      // name, the first one is taken.
      auto s = std::find_if(quelle.supermaerkte.begin(), quelle.supermaerkte.end(),
                            [&](const Supermarkt& m) { return m.name == n; });
      if (s == quelle.supermaerkte.end()) {
        std::cerr << "korvella: no supermarket named \"" << feld(n) << "\"\n";
        return kNichtGefunden;
      }
      o.ausgewaehlteSupermaerkte.push_back(s->id);
    }
    // Set in both cases: without the switch the mode is single choice with no category chosen, in
    // keeping with the rule that options export only what they name.
    o.kategorieModus = kategorien ? AuswahlModus::alle : AuswahlModus::einzelne;
    o.standardProdukte = standard;
    o.bilder = bilder;
  }
  // Looks at the stored data, not at the chosen options, so the outcome here does not depend on
  // the switches.
  if (exportLeer(quelle)) {
    std::cerr << "korvella: " << g.text("keine_artikel_export") << "\n";
    return kNichtGefunden;
  }
  ExportDatei ergebnis;
  try {
    // The whole text is built in memory before the target is opened for replacement, so a list
    // that fails here leaves an existing file alone.
    ergebnis = exportErstellen(quelle, o);
  } catch (const ExportFehler& f) {
    std::cerr << "korvella: " << f.what() << "\nNothing was written.\n";
    return kDatenBeschaedigt;
  }
  if (!warteBlockierend(dateiErsetzen(datei, std::move(ergebnis.text)))) {
    std::cerr << "korvella: cannot write " << datei << "; an existing file is left unchanged\n";
    return kNichtGefunden;
  }
  std::cout << "Export gespeichert:\n" << datei << "\n";
  return kOk;
}

// The screen of the import: the dialogs answer with their defaults and the chosen option.
class Standardantworten : public AustauschOberflaeche {
 public:
  Standardantworten(ImportArt art, std::optional<std::string> ziel) : art_(art), ziel_(std::move(ziel)) {}
  bool istAngezeigt() const override { return true; }
  // Each message overwrites the one before, so only the last survives for `importieren` to print.
  // The display time has no meaning here.
  void zeigeNachricht(const std::string& text, std::chrono::milliseconds) override { nachricht = text; }
  Aufgabe<bool> zeigeExportDialog(std::shared_ptr<ExportDialogZustand>) override {
    return Aufgabe<bool>::fertigMit(false);
  }
  Aufgabe<bool> zeigeImportAuswahl(std::shared_ptr<ImportAuswahl> zustand) override {
    if (ziel_) {
      // NAME takes every article, also from a file that names no supermarket.
      zustand->supermarktImport = true;
      zustand->alternativWaehlen(*ziel_);
    }
    // Confirms the dialog. Without a target name `zustand` goes back untouched, which is what
    // makes the dialog's defaults apply.
    return Aufgabe<bool>::fertigMit(true);
  }
  Aufgabe<std::optional<ImportArt>> zeigeImportOption(ImportOptionDialog) override {
    return Aufgabe<std::optional<ImportArt>>::fertigMit(art_);
  }
  // Answers like a cancelled dialog, as do the two file choosers below; `importieren` has read the
  // file itself and hands over its text.
  Aufgabe<std::optional<std::string>> zeigeTextEingabe(TextEingabeDialog) override {
    return Aufgabe<std::optional<std::string>>::fertigMit(std::nullopt);
  }
  Aufgabe<std::optional<std::filesystem::path>> dateiZumSpeichern(std::string, std::string) override {
    return Aufgabe<std::optional<std::filesystem::path>>::fertigMit(std::nullopt);
  }
  Aufgabe<std::optional<std::filesystem::path>> dateiZumOeffnen(std::string) override {
    return Aufgabe<std::optional<std::filesystem::path>>::fertigMit(std::nullopt);
  }

  std::string nachricht;

 private:
  ImportArt art_;
  std::optional<std::string> ziel_;
};

int importieren(std::vector<std::string> args) {
  const bool ersetzen = schalterNehmen(args, "--ersetzen");
  const bool hinzufuegen = schalterNehmen(args, "--hinzufuegen");
  const auto ziel = optionNehmen(args, "--supermarkt");
  const std::string datei = dateiArgument(args, "import");
  // Equal values mean both switches or neither, and both cases are refused. Past this line exactly
  // one is set, so `ersetzen` alone decides the import mode further down.
  if (ersetzen == hinzufuegen) throw AufrufFehler("import needs one of --ersetzen and --hinzufuegen");
  if (ziel && ziel->empty()) throw AufrufFehler("--supermarkt needs a name");

  // Must come before `Geladen`, whose constructor may already write. If korvellapp owns the
  // directory this throws, and nothing has been loaded or changed.
  schreibSperreNehmen();
  Geladen g;
  if (g.beschaedigt) return beschaedigtMelden(*g.beschaedigt);
  DateiInhalt inhalt = dateiLesen(datei);
  // No text has two causes, told apart by `zuGross`: the file exceeds the size limit, or it could
  // not be read.
  if (!inhalt.text) {
    std::cerr << "korvella: "
              << (inhalt.zuGross ? importZuGrossMeldung(inhalt.grenze, [&](const std::string& k) { return g.text(k); })
                                 : g.text("datei_nicht_lesbar") + " " + datei)
              << "\n";
    return kNichtGefunden;
  }
  BestandAustauschListen listen(g.bestand, [] { return standardDokumentenVerzeichnis(); });
  Standardantworten antworten(ersetzen ? ImportArt::ersetzen : ImportArt::hinzufuegen, ziel);
  ListenAustausch austausch(listen, antworten, [&](const std::string& k) { return g.text(k); });
  // Starts from the file's content and so passes by the file chooser. The call blocks until the
  // import has ended; only then is `antworten.nachricht` final.
  const auto anzahl = warteBlockierend(austausch._importCsvContent(std::move(*inhalt.text)));
  if (!anzahl) {
    std::cerr << "korvella: " << antworten.nachricht << "\n";
    return kNichtGefunden;
  }
  std::cout << antworten.nachricht << "\n";
  // Not the last word on the exit status: a write the store refused is noticed after the command
  // returns and turns this into 4.
  return kOk;
}

// The constructor registers the command during static initialisation. `exportieren` is local to
// this file, so this object is the only way to reach it. Keep the exit codes in the text in step
// with the returns above.
const Registrierung e({"export", "write the shopping lists to a list exchange file (CSV)",
                       "Usage: korvella export DATEI [--alle-supermaerkte | --supermarkt NAME...]\n"
                       "                       [--kategorien] [--standardprodukte] [--bilder]\n\n"
                       "Writes the same file as the list's menu entry \"Daten exportieren\".\n"
                       "Without options it exports what the dialog exports when confirmed as it\n"
                       "opens: every supermarket (with two or more, else the selected list) and\n"
                       "every category. With options, exactly what they name:\n"
                       "  --alle-supermaerkte   every supermarket and its list\n"
                       "  --supermarkt NAME     this supermarket (repeat for more)\n"
                       "                        (neither: the selected supermarket's list only)\n"
                       "  --kategorien          the categories with their products\n"
                       "  --standardprodukte    the standard-product table\n"
                       "  --bilder              the articles' photos (base64)\n\n"
                       "The file is written beside its place and renamed over it, so a failed\n"
                       "write leaves an existing file unchanged. Exit status 1 when nothing can\n"
                       "be exported, NAME is unknown or the file cannot be written; 3 when a\n"
                       "stored list cannot be read.\n",
                       exportieren});

// Status 4 appears in no return of `importieren`; it comes from the lock's exception or from the
// check after the command.
const Registrierung i({"import", "read a list exchange file (CSV) into the shopping lists",
                       "Usage: korvella import DATEI (--ersetzen | --hinzufuegen) [--supermarkt NAME]\n\n"
                       "Imports as the list's menu entry \"Daten importieren\" does with the\n"
                       "dialog's defaults: every section the file has, photos included, each\n"
                       "article into the supermarket the file names (or the selected one).\n"
                       "  --ersetzen        replace the target lists (\"Alle ersetzen\")\n"
                       "  --hinzufuegen     add to them (\"Hinzufügen\")\n"
                       "  --supermarkt NAME put every article into NAME (created if missing)\n\n"
                       "Prints \"N Artikel importiert\". A file it refuses (empty, no articles,\n"
                       "not UTF-8, damaged) is reported, exit status 1, and nothing changes;\n"
                       "3 when a stored list cannot be read, 4 when the store refused the change\n"
                       "(nothing is changed then either) or korvellapp has the data open.\n",
                       importieren});

}  // namespace

}  // namespace korvella::cli
