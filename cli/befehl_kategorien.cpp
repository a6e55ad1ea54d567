// korvella kategorien export DATEI | import DATEI --ersetzen|--hinzufuegen
// korvella supermaerkte
#include <iostream>
#include <variant>

#include "ausgabe.hpp"
#include "befehl.hpp"
#include "laden.hpp"
#include "logik/datei_lesen.hpp"
#include "logik/foto_speicher.hpp"
#include "logik/kategorien_austausch.hpp"
#include "utils/ui_texte.hpp"

namespace korvella::cli {

namespace {

// Exports and imports the categories as CSV and lists the supermarkets. kategorien checks the
// switches and passes the file name to exportieren or importieren. These two and supermaerkte get
// the stored data from datenLaden, which on failure returns nothing and leaves the exit status in
// fehlercode. An import takes the write lock before it loads, so the categories it merges into are
// read under the lock under which they are stored.
int exportieren(const std::string& datei) {
  exportZielPruefen(datei);
  int fehlercode = kOk;
  auto daten = datenLaden(fehlercode);
  if (!daten) return fehlercode;
  // This refers to the categories inside daten, so daten has to live until the count has been
  // printed.
  const auto& kategorien = daten->bestand->kategorien();
  // Written beside the target and renamed over it, so a failure leaves an old file whole.
  if (!warteBlockierend(dateiErsetzen(datei, kategorienExportText(kategorien)))) {
    std::cerr << "korvella: cannot write " << datei << "; an existing file was left unchanged\n";
    return kNichtGefunden;
  }
  std::cout << kategorien.size() << " Kategorie(n) exportiert: " << datei << "\n";
  return kOk;
}

// Runs in the order read file, lock, load, parse, store. An unreadable file therefore ends the
// command before the lock is taken, and a file that cannot be parsed ends it before setKategorien
// is reached.
int importieren(const std::string& datei, bool ersetzen) {
  // Counted as it is read, so /dev/zero or an endless pipe stops at the limit.
  DateiGelesen gelesenDatei = dateiBegrenztLesen(datei, kMaxKategorienBytes);
  // A file that is too large passes this check on purpose: its message is translated, and the
  // language is only known once the data has been loaded.
  if (!gelesenDatei.ok() && !gelesenDatei.zuGross()) {
    std::cerr << "korvella: cannot read " << datei << ": " << gelesenDatei.grund << "\n";
    return kNichtGefunden;
  }

  schreibSperreNehmen();
  int fehlercode = kOk;
  auto daten = datenLaden(fehlercode);
  if (!daten) return fehlercode;
  ListenBestand& bestand = *daten->bestand;
  const std::string& sprache = daten->einstellungen.aktuelleSprache();
  auto t = [&](const std::string& k) { return UiTexte::translate(k, sprache); };
  if (gelesenDatei.zuGross()) {
    std::cerr << "korvella: " << dateiZuGrossMeldung(kMaxKategorienBytes, t) << "\n";
    return kNichtGefunden;
  }

  std::optional<csv::Fehler> grenze;
  // The result holds either an error or the categories. Once the error case has returned, the
  // std::get below cannot throw.
  auto gelesen = kategorienAusCsv(gelesenDatei.text, &grenze);
  if (auto* f = std::get_if<KategorienImportFehler>(&gelesen)) {
    std::cerr << kategorienImportMeldung(*f, grenze, t, gelesenDatei.text) << "\n";
    return kNichtGefunden;
  }
  auto& kategorien = std::get<std::vector<Kategorie>>(gelesen);
  // Counted before the vector may be moved away. It is the number of categories in the file, not
  // the growth of the list: with 5 stored and 3 imported, 2 of them under existing names, the list
  // ends with 6 but the message says 3.
  const std::size_t anzahl = kategorien.size();
  // A copy, so the merge works on its own vector and bestand keeps its old categories until
  // setKategorien is called.
  std::vector<Kategorie> neu = bestand.kategorien();
  if (ersetzen)
    neu = std::move(kategorien);
  else
    kategorienHinzufuegen(neu, kategorien);
  if (!bestand.setKategorien(std::move(neu), ListenBestand::Warten::ja)) {
    std::cerr << "korvella: the categories could not be stored; nothing was changed\n";
    return kNichtGespeichert;
  }
  std::cout << anzahl << " Kategorie(n) importiert\n";
  return kOk;
}

// Both switches are taken out before the subcommand is looked at, so exactly two arguments must
// remain, and each subcommand then judges the switches for itself.
int kategorien(std::vector<std::string> args) {
  const bool ersetzen = schalterNehmen(args, "--ersetzen");
  const bool hinzufuegen = schalterNehmen(args, "--hinzufuegen");
  keineWeiterenOptionen(args);
  std::erase(args, std::string("--"));
  if (args.size() != 2) throw AufrufFehler("kategorien needs export DATEI or import DATEI");
  if (args[0] == "export") {
    if (ersetzen || hinzufuegen) throw AufrufFehler("export takes no --ersetzen/--hinzufuegen");
    return exportieren(args[1]);
  }
  if (args[0] == "import") {
    // Equal values mean that both switches were given or neither was; the two cases are refused
    // together, so ersetzen alone tells importieren which way to go.
    if (ersetzen == hinzufuegen)
      throw AufrufFehler("import needs exactly one of --ersetzen and --hinzufuegen");
    return importieren(args[1], ersetzen);
  }
  throw AufrufFehler("unknown kategorien command \"" + feld(args[0]) + "\"");
}

// Prints one line per supermarket with three tab-separated columns. Each stored text goes through
// feld on its way out.
int supermaerkte(std::vector<std::string> args) {
  keineWeiterenOptionen(args);
  std::erase(args, std::string("--"));
  if (!args.empty()) throw AufrufFehler("supermaerkte takes no arguments");
  int fehlercode = kOk;
  auto daten = datenLaden(fehlercode);
  if (!daten) return fehlercode;
  for (const Supermarkt& s : daten->bestand->supermaerkte()) {
    std::cout << feld(s.name) << "\t" << feld(s.farbe) << "\t";
    if (s.kategorieReihenfolge.empty()) {
      std::cout << "Standard";
    } else {
      // The separator goes before each entry but the first, so three names come out as "A, B, C"
      // with no comma at the end.
      for (std::size_t i = 0; i < s.kategorieReihenfolge.size(); ++i)
        std::cout << (i ? ", " : "") << feld(s.kategorieReihenfolge[i]);
    }
    std::cout << "\n";
  }
  return kOk;
}

const Registrierung rk({"kategorien", "export or import the category exchange file (CSV)",
                        "Usage: korvella kategorien export DATEI\n"
                        "       korvella kategorien import DATEI --ersetzen|--hinzufuegen\n\n"
                        "export writes the categories as the category management page does\n"
                        "(German and Polish names and products; CSV with CR LF).\n"
                        "import reads such a file, or one with the header \"Kategorie,Produkte\":\n"
                        "--ersetzen replaces all categories, --hinzufuegen gives existing names\n"
                        "the imported products and appends the others.\n\n"
                        "A file is read up to 64 MiB; a larger one (or an endless pipe) is refused.\n"
                        "Exit status 1 for an empty, invalid, too large or unreadable file (nothing\n"
                        "is changed then), 2 for wrong use, 3 when stored data cannot be read, 4 when\n"
                        "the store refused the import or korvellapp has the data open.\n",
                        kategorien});

const Registrierung rs({"supermaerkte", "list the supermarkets in order",
                        "Usage: korvella supermaerkte\n\n"
                        "Prints one line per supermarket, in the order of the app: name, colour\n"
                        "and category order (\"Standard\" when the supermarket has none), separated\n"
                        "by tabs.\n",
                        supermaerkte});

}  // namespace

}  // namespace korvella::cli
