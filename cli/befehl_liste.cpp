// korvella liste [--supermarkt NAME]
#include <iostream>

#include "befehl.hpp"
#include "einstellungen.hpp"
#include "logik/korvella_page_state.hpp"
#include "logik/oberflaeche.hpp"
#include "logik/daten_sperre.hpp"
#include "logik/praeferenz_speicher.hpp"

namespace korvella::cli {

namespace {

// The load runs as in the app, without a screen or desktop services behind it.
class OhneOberflaeche : public Oberflaeche {
 public:
  void neuZeichnen() override {}
  bool istAngezeigt() const override { return true; }
};

class OhnePlattform : public Plattform {
 public:
  void setWakelock(bool) override {}
  void updatePruefungStarten() override {}
};

int beschaedigt(const BeschaedigteListe& b) {
  std::cerr << "korvella: cannot read " << listenBeschreibung(b) << " (key \"" << b.key
            << "\"): " << b.grund << "\n"
            << "The data is in " << b.speicherDatei.string() << "; nothing was changed.\n"
            << "Repair the value with 'korvella einstellung " << b.key
            << " TEXT' or restore the file from a backup.\n";
  return kDatenBeschaedigt;
}

int liste(std::vector<std::string> args) {
  const auto name = optionNehmen(args, "--supermarkt");
  keineWeiterenOptionen(args);
  std::erase(args, std::string("--"));
  if (!args.empty()) throw AufrufFehler("liste takes no arguments besides --supermarkt NAME");

  // While korvellapp owns the data the lists are only read: the defaults a fresh directory
  // would get are its business.
  auto sperre = DatenSperre::nehmen(datenVerzeichnis());
  auto& prefs = PraeferenzSpeicher::instanz();
  AppEinstellungen einstellungen;
  einstellungen.initialisieren(prefs);
  OhneOberflaeche oberflaeche;
  OhnePlattform plattform;
  KorvellaPageState state(einstellungen, prefs, oberflaeche, plattform);

  // Writes wait until the whole load has succeeded: a listing that stops at damaged data must
  // leave the store exactly as it found it.
  std::vector<KorvellaPageState::SpeicherAuftrag> auftraege;
  state.setSpeicherPlaner(
      [&](KorvellaPageState::SpeicherAuftrag a) { auftraege.push_back(std::move(a)); });
  if (!state._ladenDaten()) return beschaedigt(*state.beschaedigteListe());
  if (sperre) {
    for (auto& a : auftraege) a();
  }
  state.setSpeicherPlaner({});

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
