// korvella: the command-line companion of korvellapp, working on the same data directory.
#include <cstdlib>
#include <iostream>

#include "ausgabe.hpp"
#include "befehl.hpp"
#include "logik/app_einstellungen.hpp"
#include "logik/daten_sperre.hpp"
#include "logik/export_ziel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "utils/ui_texte.hpp"
#include "version.hpp"

namespace korvella::cli {

namespace {

// A static inside the function exists as soon as the first Registrierung asks for it. Those
// objects live in several files whose initialisation order is not fixed, so a vector at file level
// might not be built yet.
std::vector<Befehl>& registry() {
  static std::vector<Befehl> befehle;
  return befehle;
}

void uebersicht(std::ostream& out) {
  out << "Usage: korvella [--daten DIR] COMMAND [ARGS...]\n\n"
         "Works on the data of korvellapp ($KORVELLA_DATA_DIR, else\n"
         "$XDG_DATA_HOME/korvellapp, else ~/.local/share/korvellapp).\n\n"
         "Commands:\n";
  for (const auto& b : alleBefehle()) {
    out << "  " << b.name;
    // Pads the name to 14 columns: "sync" gets ten spaces. A name of 14 characters or more would
    // run straight into its description.
    for (size_t i = b.name.size(); i < 14; ++i) out << ' ';
    out << b.kurz << "\n";
  }
  out << "\nOptions:\n"
         "  --daten DIR   use DIR as the data directory\n"
         "  --help        show this help; 'korvella COMMAND --help' for one command\n"
         "  --version     show the version\n";
}

}  // namespace

Registrierung::Registrierung(Befehl b) { registry().push_back(std::move(b)); }

const std::vector<Befehl>& alleBefehle() { return registry(); }

namespace {
// Owns the lock from schreibSperreNehmen until the process ends; no command gives it back earlier.
std::unique_ptr<DatenSperre>& gehalteneSperre() {
  static std::unique_ptr<DatenSperre> sperre;
  return sperre;
}
}  // namespace

// May be called repeatedly; once the lock is held, further calls return at once. When it cannot be
// had, main turns the exception into kNichtGespeichert.
void schreibSperreNehmen() {
  if (gehalteneSperre()) return;
  const auto verzeichnis = datenVerzeichnis();
  auto sperre = DatenSperre::nehmen(verzeichnis);
  if (!sperre) {
    throw GesperrtFehler("korvellapp has the data in " + verzeichnis.string() +
                         " open; close it before changing anything (reading commands still "
                         "work)");
  }
  gehalteneSperre() = std::move(sperre);
}

bool schreibSperreGehalten() { return gehalteneSperre() != nullptr; }

namespace {

// A writing command that changed less than it meant to exits 4 with the store's reason, also
// when its own message said only what failed. Reading commands write only first-run defaults,
// which the next run writes again.
int nachDemSchreiben(int ergebnis) {
  // Holding the lock is what marks a writing command here, so a command that changes data has to
  // call schreibSperreNehmen for its failed writes to be noticed.
  if (!schreibSperreGehalten()) return ergebnis;
  const auto* speicher = PraeferenzSpeicher::instanzFallsOffen();
  // The store is null when the command never opened it. A recorded write error replaces even kOk.
  if (!speicher || !speicher->ersterSchreibFehler()) return ergebnis;
  std::cerr << "korvella: not stored: " << *speicher->ersterSchreibFehler() << "\n";
  return kNichtGespeichert;
}

}  // namespace

// Removes only the first match and stops at "--", so text after the separator may look like an
// option.
bool schalterNehmen(std::vector<std::string>& args, const std::string& name) {
  for (auto it = args.begin(); it != args.end(); ++it) {
    if (*it == "--") break;
    if (*it == name) {
      args.erase(it);
      return true;
    }
  }
  return false;
}

// Accepts "--qr a.png", which removes two arguments, and "--qr=a.png", which removes one. None
// means the option is absent, while "--qr=" gives an empty string that the caller has to check.
std::optional<std::string> optionNehmen(std::vector<std::string>& args, const std::string& name) {
  for (auto it = args.begin(); it != args.end(); ++it) {
    if (*it == "--") break;
    if (*it == name) {
      if (it + 1 == args.end()) throw AufrufFehler(name + " needs a value");
      std::string wert = *(it + 1);
      args.erase(it, it + 2);
      return wert;
    }
    // The "=" belongs to the comparison, otherwise "--datenbank" would match "--daten".
    if (it->rfind(name + "=", 0) == 0) {
      std::string wert = it->substr(name.size() + 1);
      args.erase(it);
      return wert;
    }
  }
  return std::nullopt;
}

// Call it after the known options have been taken out. Only two leading dashes count, so "-5" or
// "-" passes as an ordinary argument.
void keineWeiterenOptionen(const std::vector<std::string>& args) {
  for (const auto& a : args) {
    if (a == "--") break;
    if (a.size() > 1 && a[0] == '-' && a[1] == '-') throw AufrufFehler("unknown option " + a);
  }
}

void exportZielPruefen(const std::string& datei) {
  // Settings are opened only for a doubtful target, because the refusal is worded in the interface
  // language.
  if (!exportZielIstEigeneDatei(datei)) return;
  AppEinstellungen einstellungen;
  einstellungen.initialisieren(PraeferenzSpeicher::instanz());
  const std::string sprache = einstellungen.aktuelleSprache();
  if (auto nein = exportZielAblehnung(datei, [&](const std::string& k) { return UiTexte::translate(k, sprache); }))
    throw AufrufFehler(*nein);
}

// A write the disk refused is said plainly, whatever the command made of it, and exits 4.
int mitHindernis(int ergebnis) {
  // Success and wrong usage pass through unchanged; other results become kNichtGespeichert if the
  // last obstacle was a full or write-protected disk.
  if (ergebnis == kOk || ergebnis == kFalscherAufruf) return ergebnis;
  const auto* speicher = korvella::PraeferenzSpeicher::instanzFallsOffen();
  if (!speicher) return ergebnis;
  const auto h = speicher->letztesHindernis();
  if (h != korvella::SchreibHindernis::voll && h != korvella::SchreibHindernis::schreibgeschuetzt)
    return ergebnis;
  std::cerr << "korvella: nothing was stored: " << korvella::hindernisText(h, "")
            << " (" << speicher->datei().parent_path().string() << ")\n";
  return kNichtGespeichert;
}

}  // namespace korvella::cli

int main(int argc, char** argv) {
  using namespace korvella::cli;
  ausgabeAbsichern();
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    // Has to come before anything that asks for the data directory, since the store and the lock
    // find it through this variable. It may stand before or after the command name, but not behind
    // "--".
    if (auto daten = optionNehmen(args, "--daten")) {
      if (daten->empty()) throw AufrufFehler("--daten needs a directory");
      ::setenv("KORVELLA_DATA_DIR", daten->c_str(), 1);
    }
    if (args.empty()) {
      uebersicht(std::cerr);
      return kFalscherAufruf;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "hilfe") {
      uebersicht(std::cout);
      return kOk;
    }
    if (args[0] == "--version") {
      std::cout << "korvella " << korvella::AppVersion::version << "\n";
      return kOk;
    }
    const std::string name = args[0];
    args.erase(args.begin());
    for (const auto& b : alleBefehle()) {
      if (b.name != name) continue;
      // Answered before the command runs, so help neither opens the data nor needs valid
      // arguments.
      if (schalterNehmen(args, "--help") || schalterNehmen(args, "-h")) {
        std::cout << b.hilfe;
        return kOk;
      }
      // "--" ends the options; what follows is taken as it stands.
      return mitHindernis(nachDemSchreiben(b.ausfuehren(args)));
    }
    throw AufrufFehler("unknown command '" + feld(name) + "' (see korvella --help)");
  } catch (const AufrufFehler& e) {
    // An exception skips nachDemSchreiben and mitHindernis, so these handlers alone choose its
    // exit code.
    std::cerr << "korvella: " << e.what() << "\n";
    return kFalscherAufruf;
  } catch (const GesperrtFehler& e) {
    std::cerr << "korvella: " << e.what() << "\n";
    return kNichtGespeichert;
  } catch (const korvella::SpeicherFehler& e) {
    std::cerr << "korvella: " << e.what() << "\n";
    return e.beimSchreiben() ? kNichtGespeichert : kDatenBeschaedigt;
  }
}
