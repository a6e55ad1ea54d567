// korvella kategorien export DATEI | import DATEI --ersetzen|--hinzufuegen
// korvella supermaerkte
#include <fstream>
#include <iostream>
#include <iterator>
#include <variant>

#include "befehl.hpp"
#include "laden.hpp"
#include "logik/foto_speicher.hpp"
#include "logik/kategorien_austausch.hpp"
#include "utils/ui_texte.hpp"

namespace korvella::cli {

namespace {

int exportieren(const std::string& datei) {
  int fehlercode = kOk;
  auto daten = datenLaden(fehlercode);
  if (!daten) return fehlercode;
  const auto& kategorien = daten->bestand->kategorien();
  // Written beside the target and renamed over it, so a failure leaves an old file whole.
  if (!warteBlockierend(dateiErsetzen(datei, kategorienExportText(kategorien)))) {
    std::cerr << "korvella: cannot write " << datei << "; an existing file was left unchanged\n";
    return kNichtGefunden;
  }
  std::cout << kategorien.size() << " Kategorie(n) exportiert: " << datei << "\n";
  return kOk;
}

int importieren(const std::string& datei, bool ersetzen) {
  std::ifstream ein(datei, std::ios::binary);
  if (!ein) {
    std::cerr << "korvella: cannot read " << datei << "\n";
    return kNichtGefunden;
  }
  const std::string text((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  if (ein.bad()) {
    std::cerr << "korvella: cannot read " << datei << "\n";
    return kNichtGefunden;
  }

  schreibSperreNehmen();
  int fehlercode = kOk;
  auto daten = datenLaden(fehlercode);
  if (!daten) return fehlercode;
  ListenBestand& bestand = *daten->bestand;
  const std::string& sprache = daten->einstellungen.aktuelleSprache();

  auto gelesen = kategorienAusCsv(text);
  if (auto* f = std::get_if<KategorienImportFehler>(&gelesen)) {
    const char* key = *f == KategorienImportFehler::leer        ? "csv_leer"
                      : *f == KategorienImportFehler::ungueltig ? "ungueltiges_csv_kategorien"
                                                                : "kategorien_import_unlesbar";
    std::cerr << UiTexte::translate(key, sprache) << "\n";
    return kNichtGefunden;
  }
  auto& kategorien = std::get<std::vector<Kategorie>>(gelesen);
  const std::size_t anzahl = kategorien.size();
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
    if (ersetzen == hinzufuegen)
      throw AufrufFehler("import needs exactly one of --ersetzen and --hinzufuegen");
    return importieren(args[1], ersetzen);
  }
  throw AufrufFehler("unknown kategorien command \"" + args[0] + "\"");
}

int supermaerkte(std::vector<std::string> args) {
  keineWeiterenOptionen(args);
  std::erase(args, std::string("--"));
  if (!args.empty()) throw AufrufFehler("supermaerkte takes no arguments");
  int fehlercode = kOk;
  auto daten = datenLaden(fehlercode);
  if (!daten) return fehlercode;
  for (const Supermarkt& s : daten->bestand->supermaerkte()) {
    std::cout << s.name << "\t" << s.farbe << "\t";
    if (s.kategorieReihenfolge.empty()) {
      std::cout << "Standard";
    } else {
      for (std::size_t i = 0; i < s.kategorieReihenfolge.size(); ++i)
        std::cout << (i ? ", " : "") << s.kategorieReihenfolge[i];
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
                        "Exit status 1 for an empty, invalid or unreadable file (nothing is\n"
                        "changed then), 2 for wrong use, 3 when stored data cannot be read, 4 when\n"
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
