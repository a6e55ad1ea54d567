// korvella liste [--supermarkt NAME]
#include <iostream>

#include "befehl.hpp"
#include "einstellungen.hpp"
#include "logik/korvella_page_state.hpp"
#include "logik/oberflaeche.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "zustand.hpp"

namespace korvella::cli {

namespace {

int liste(std::vector<std::string> args) {
  const auto name = optionNehmen(args, "--supermarkt");
  keineWeiterenOptionen(args);
  std::erase(args, std::string("--"));
  if (!args.empty()) throw AufrufFehler("liste takes no arguments besides --supermarkt NAME");

  Zustand z;
  if (!z.laden()) return beschaedigt(*z.state->beschaedigteListe());
  KorvellaPageState& state = *z.state;

  std::vector<KorvellanItem> artikel = state._artikel;
  if (name) {
    const Supermarkt* gefunden = nullptr;
    for (const auto& s : state._supermaerkte) {
      if (s.name == *name) {
        gefunden = &s;
        break;
      }
    }
    if (!gefunden) {
      std::cerr << "korvella: no supermarket named \"" << *name << "\" (there are:";
      for (const auto& s : state._supermaerkte) std::cerr << " \"" << s.name << "\"";
      std::cerr << ")\n";
      return kNichtGefunden;
    }
    if (gefunden->id != state._ausgewaehlterSupermarktId) {
      auto gelesen = state.leseArtikelliste(gefunden->id);
      if (gelesen.fehler) return beschaedigt(*gelesen.fehler);
      artikel = std::move(gelesen.artikel);
    }
  }

  Json ausgabe = Json::array();
  for (const auto& a : artikel) ausgabe.push_back(a.toJson());
  std::cout << ausgabe.dump(2) << "\n";
  return kOk;
}

const Registrierung r({"liste", "print a supermarket's shopping list as JSON",
                       "Usage: korvella liste [--supermarkt NAME]\n\n"
                       "Loads the lists as korvellapp does (a fresh data directory gets the\n"
                       "standard supermarkets) and prints the articles of the selected\n"
                       "supermarket, or of the supermarket called NAME, as a JSON array.\n\n"
                       "Exit status 1 when no supermarket is called NAME, 3 when a stored list\n"
                       "cannot be read (nothing is changed then).\n",
                       liste});

}  // namespace

}  // namespace korvella::cli
