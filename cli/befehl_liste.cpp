// korvella liste [--supermarkt NAME]
#include <iostream>

#include "ausgabe.hpp"
#include "befehl.hpp"
#include "laden.hpp"
#include "logik/listen_bestand.hpp"
#include "logik/praeferenz_speicher.hpp"

namespace korvella::cli {

namespace {

// Prints a shopping list as JSON, or explains which stored value is damaged and how to repair it.
// liste loads everything while storage requests are only collected, writes them once loading has
// succeeded, and then takes the selected supermarket's articles or reads those of the one named.
// Damage can show up at either reading step, and both report it through beschaedigt.
int beschaedigt(const BeschaedigteListe& b) {
  std::cerr << "korvella: cannot read " << feld(listenBeschreibung(b)) << " (key \"" << feld(b.key)
            << "\"): " << feld(b.grund) << "\n"
            << "The data is in " << b.speicherDatei.string() << "; nothing was changed.\n"
            << "Repair the value with 'korvella einstellung " << feld(b.key)
            << " TEXT' or restore the file from a backup.\n";
  return kDatenBeschaedigt;
}

int liste(std::vector<std::string> args) {
  const auto name = optionNehmen(args, "--supermarkt");
  keineWeiterenOptionen(args);
  std::erase(args, std::string("--"));
  if (!args.empty()) throw AufrufFehler("liste takes no arguments besides --supermarkt NAME");

  // The lists load as in the app (with its first-run defaults), without a screen.
  ListenBestand bestand(PraeferenzSpeicher::instanz(), kBeiFehler);

  // Writes wait until the whole load has succeeded: a listing that stops at damaged data must
  // leave the store exactly as it found it.
  std::vector<ListenBestand::SpeicherAuftrag> auftraege;
  bestand.setSpeicherPlaner(
      [&](ListenBestand::SpeicherAuftrag a) { auftraege.push_back(std::move(a)); });
  // Returning here drops the collected requests unwritten, because auftraege is a local vector.
  if (!bestand.laden()) return beschaedigt(*bestand.beschaedigteListe());
  // This comes before NAME is looked up, so what loading wanted to store is written even when the
  // name turns out to be unknown.
  ladeAuftraegeSchreiben(auftraege);
  // The planner refers to the local auftraege, which nobody reads after this point, so it is
  // removed.
  bestand.setSpeicherPlaner({});

  std::vector<KorvellanItem> artikel = bestand.artikel();
  if (name) {
    // Points into the supermarkets held by bestand. The name has to match exactly, and the first
    // match wins.
    const Supermarkt* gefunden = nullptr;
    for (const auto& s : bestand.supermaerkte()) {
      if (s.name == *name) {
        gefunden = &s;
        break;
      }
    }
    if (!gefunden) {
      std::cerr << "korvella: no supermarket named \"" << feld(*name) << "\" (there are:";
      for (const auto& s : bestand.supermaerkte()) std::cerr << " \"" << feld(s.name) << "\"";
      std::cerr << ")\n";
      return kNichtGefunden;
    }
    // artikel already holds the selected supermarket's list; only another one has to be read
    // separately, and that list can be damaged even though laden succeeded.
    if (gefunden->id != bestand.ausgewaehlterSupermarktId()) {
      auto gelesen = bestand.leseArtikel(gefunden->id);
      if (gelesen.fehler) return beschaedigt(*gelesen.fehler);
      artikel = std::move(gelesen.artikel);
    }
  }

  Json ausgabe = Json::array();
  for (const auto& a : artikel) ausgabe.push_back(a.toJson());
  std::cout << jsonText(ausgabe, 2) << "\n";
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
