// korvella text KEY [SPRACHE]; korvella texte SPRACHE
#include <iostream>

#include <nlohmann/json.hpp>

#include "ausgabe.hpp"
#include "befehl.hpp"
#include "utils/ui_texte.hpp"

namespace korvella::cli {

namespace {

// With one argument the language is "de"; "text KEY pl" asks for Polish. The language is not
// checked here, as translate has its own fallback.
int text(std::vector<std::string> args) {
  keineWeiterenOptionen(args);
  std::erase(args, std::string("--"));
  if (args.empty() || args.size() > 2) throw AufrufFehler("text takes KEY [SPRACHE]");
  std::cout << UiTexte::translate(args[0], args.size() == 2 ? args[1] : "de") << "\n";
  return kOk;
}

int texte(std::vector<std::string> args) {
  keineWeiterenOptionen(args);
  std::erase(args, std::string("--"));
  if (args.size() != 1) throw AufrufFehler("texte takes SPRACHE");
  // A whole table has no fallback, so an unknown language is an error here and the known ones are
  // listed.
  if (!UiTexte::hatSprache(args[0])) {
    std::cerr << "korvella: no texts for language \"" << feld(args[0]) << "\" (there are";
    for (const auto& s : UiTexte::sprachen()) std::cerr << " " << s;
    std::cerr << ")\n";
    return kNichtGefunden;
  }
  // ordered_json keeps the order of insertion, where plain json would sort the keys. Starting from
  // object() makes an empty table print as {} and not as null.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [k, v] : UiTexte::eintraege(args[0])) j[k] = v;
  std::cout << jsonText(j, 2) << "\n";
  return kOk;
}

// Registration runs top to bottom within a file, so the overview lists "text" directly before
// "texte".
const Registrierung r1({"text", "print one interface text",
                        "Usage: korvella text KEY [SPRACHE]\n\n"
                        "Prints the text of KEY in SPRACHE (default de), falling back to German\n"
                        "and then to the key itself.\n",
                        text});

const Registrierung r2({"texte", "print a language's whole text table as JSON",
                        "Usage: korvella texte SPRACHE\n\n"
                        "Prints every text of SPRACHE (de, pl, en, cs, nl) as one JSON object in\n"
                        "table order.\n",
                        texte});

}  // namespace

}  // namespace korvella::cli
