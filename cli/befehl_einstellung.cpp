// korvella einstellung KEY [WERT] [--bool]
#include <iostream>

#include "ausgabe.hpp"
#include "befehl.hpp"
#include "logik/daten_sperre.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"

namespace korvella::cli {

namespace {

// Prints or stores a single preference, and the number of arguments decides which: KEY alone
// reads, KEY WERT writes. Access keys are turned away before the preference store is touched. Only
// the writing path takes the write lock, and --bool chooses the type under which a value is
// stored.
int einstellung(std::vector<std::string> args) {
  const bool alsBool = schalterNehmen(args, "--bool");
  keineWeiterenOptionen(args);
  std::erase(args, std::string("--"));
  if (args.empty() || args.size() > 2) throw AufrufFehler("einstellung takes KEY [WERT]");
  // key, and wert further down, refer into args, so args must not be changed after this point.
  const std::string& key = args[0];
  if (key.empty()) throw AufrufFehler("the key must not be empty");
  // Access keys live in the secret store and are never shown whole; an old clear copy in the
  // preference store is moved there at the next start, not printed or renewed here.
  if (key == schluessel::kDeeplApiKey || key == schluessel::kLibreApiKey)
    throw AufrufFehler("\"" + key + "\" is an access key; set or remove it with 'korvella schluessel " +
                       (key == schluessel::kDeeplApiKey ? "deepl" : "libretranslate") +
                       "' (it reads the key from standard input and shows it only shortened)");
  auto& prefs = PraeferenzSpeicher::instanz();

  if (args.size() == 1) {
    if (alsBool) throw AufrufFehler("--bool only goes with a value to store");
    // The caller does not say which type is stored, so the string is tried first and the boolean
    // second. Only when neither getter has a value does the command end with kNichtGefunden.
    if (auto s = prefs.getString(key)) {
      std::cout << *s << "\n";
      return kOk;
    }
    if (auto b = prefs.getBool(key)) {
      std::cout << (*b ? "true" : "false") << "\n";
      return kOk;
    }
    std::cerr << "korvella: no setting \"" << feld(key) << "\" in " << prefs.datei().string() << "\n";
    return kNichtGefunden;
  }

  const std::string& wert = args[1];
  schreibSperreNehmen();
  if (alsBool) {
    if (wert != "true" && wert != "false")
      throw AufrufFehler("--bool takes true or false, not \"" + wert + "\"");
    // The check above leaves only "true" and "false", so the comparison alone gives the boolean.
    prefs.setBool(key, wert == "true");
  } else {
    // Without --bool the text is stored as it stands: "einstellung KEY true" stores the string
    // "true", not a boolean.
    prefs.setString(key, wert);
  }
  return kOk;
}

const Registrierung r({"einstellung", "read or write one stored setting",
                       "Usage: korvella einstellung KEY            print the stored value\n"
                       "       korvella einstellung KEY WERT       store WERT as a string\n"
                       "       korvella einstellung --bool KEY true|false   store a boolean\n\n"
                       "Access keys (deepl_api_key, libre_api_key) are refused: use\n"
                       "'korvella schluessel'.\n\n"
                       "Exit status 1 when KEY is not stored, 3 when the store cannot be\n"
                       "opened, 4 when WERT could not be stored or korvellapp has the data open.\n",
                       einstellung});

}  // namespace

}  // namespace korvella::cli
