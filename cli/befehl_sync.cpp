// korvella sync einrichten URL BENUTZER | korvella sync status | korvella sync [--supermarkt NAME]
#include <iostream>
#include <unistd.h>

#include "ausgabe.hpp"
#include "befehl.hpp"
#include "laden.hpp"
#include "logik/geheim_speicher.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "logik/sync/sync_lauf.hpp"
#include "logik/ui_uebersetzer.hpp"
#include "utils/ui_texte.hpp"

namespace korvella::cli {

namespace {

using namespace korvella::sync;

// Built on first use, which comes after main has put --daten into the environment. An object at
// file level would be built before main runs.
GeheimSpeicher& geheimnisse() {
  static GeheimSpeicher g(datenVerzeichnis());
  return g;
}

// Tries the login on the server before anything is stored, so a refused login leaves an earlier
// setup as it was.
int einrichten(std::vector<std::string> args) {
  keineWeiterenOptionen(args);
  if (args.size() != 2) throw AufrufFehler("usage: korvella sync einrichten URL BENUTZER");
  const std::string url = args[0];
  const std::string benutzer = args[1];
  // Checked before the password is asked for, so an address that is not allowed ends the command
  // without reading any input.
  if (const auto warum = adresseUnzulaessig(url)) {
    std::cerr << "korvella: " << *warum << "\n";
    return kFalscherAufruf;
  }
  // From standard input, so the password never shows in the process list or shell history.
  if (isatty(STDIN_FILENO)) std::cerr << "Passwort für " << benutzer << ": ";
  std::string passwort;
  std::getline(std::cin, passwort);
  // getline drops the newline but leaves the carriage return of CRLF input: "abc\r" becomes "abc".
  // Spaces are kept, as they may belong to the password.
  while (!passwort.empty() && (passwort.back() == '\r' || passwort.back() == '\n'))
    passwort.pop_back();

  // Taken before the request goes out: if korvellapp has the data open, this throws and the
  // password is not sent for a setup that could not be stored.
  schreibSperreNehmen();
  CaldavServer server(url, benutzer, passwort);
  const DavErgebnis<bool> geprueft = warteBlockierend(server.pruefen());
  if (!geprueft.ok()) {
    std::cerr << "korvella: " << geprueft.fehler.meldung << "\nNothing was stored.\n";
    return kNichtGefunden;
  }
  auto& prefs = PraeferenzSpeicher::instanz();
  SyncKonfiguration k{url, benutzer, std::nullopt};
  // Setting up again, say with a new password, keeps the earlier choice of supermarkets; only the
  // address and user are replaced.
  if (const auto alt = syncKonfigurationLesen(prefs)) k.supermaerkte = alt->supermaerkte;
  // The password goes first, so when the secret store refuses it, no configuration is written that
  // would count as set up without its password.
  if (!geheimnisse().schreiben(schluessel::kSyncPasswort, passwort)) {
    std::cerr << "korvella: the password could not be stored in the secret store\n";
    return kNichtGespeichert;
  }
  // Caught here so that a failure at this step gives kNichtGespeichert; main would choose the code
  // by beimSchreiben().
  try {
    syncKonfigurationSchreiben(prefs, k);
  } catch (const SpeicherFehler& e) {
    std::cerr << "korvella: " << e.what() << "\n";
    return kNichtGespeichert;
  }
  std::cout << "Synchronisation eingerichtet: " << url << " als " << benutzer << "\n";
  return kOk;
}

// Does not call schreibSperreNehmen, so it also answers while korvellapp has the data open.
int status(std::vector<std::string> args) {
  keineWeiterenOptionen(args);
  if (!args.empty()) throw AufrufFehler("usage: korvella sync status");
  auto& prefs = PraeferenzSpeicher::instanz();
  const auto k = syncKonfigurationLesen(prefs);
  if (!k) {
    std::cout << "Synchronisation nicht eingerichtet (korvella sync einrichten URL BENUTZER)\n";
    return kNichtGefunden;
  }
  std::cout << "Adresse: " << k->url << "\n"
            << "Benutzer: " << k->benutzer << "\n"
            << "Passwort: "
            << geheimnisGekuerztOderKeiner(geheimnisse().lesen(schluessel::kSyncPasswort).value_or(""))
            << "\n";
  int fehlercode = kOk;
  // The names of the supermarkets come from the lists, so these have to be loaded. If that fails,
  // the address and user are already printed and the load's own code is returned.
  auto d = datenLaden(fehlercode);
  if (!d) return fehlercode;
  std::cout << "Supermärkte:";
  for (const auto& m : teilnehmendeSupermaerkte(*k, d->bestand->supermaerkte()))
    std::cout << " \"" << feld(m.name) << "\"";
  std::cout << "\n"
            << "Letzte Synchronisation: "
            << prefs.getString(schluessel::kSyncLetzte).value_or("noch keine") << "\n"
            << "Letzter Fehler: " << prefs.getString(schluessel::kSyncFehler).value_or("keiner")
            << "\n";
  return kOk;
}

// Runs when the first word is neither "einrichten" nor "status", so a mistyped subcommand ends up
// here and is reported as unknown.
int synchronisierenBefehl(std::vector<std::string> args) {
  const auto name = optionNehmen(args, "--supermarkt");
  keineWeiterenOptionen(args);
  if (!args.empty()) throw AufrufFehler("unknown sync command \"" + args[0] + "\"");

  // Comes before the load, so korvellapp cannot open the data and change the lists between reading
  // them here and storing what was fetched.
  schreibSperreNehmen();
  auto& prefs = PraeferenzSpeicher::instanz();
  const auto k = syncKonfigurationLesen(prefs);
  if (!k) {
    std::cerr << "korvella: sync is not set up (korvella sync einrichten URL BENUTZER)\n";
    return kNichtGefunden;
  }
  const auto passwort = geheimnisse().lesen(schluessel::kSyncPasswort);
  if (!passwort) {
    std::cerr << "korvella: no sync password in the secret store (korvella sync einrichten)\n";
    return kNichtGefunden;
  }
  int fehlercode = kOk;
  auto d = datenLaden(fehlercode);
  if (!d) return fehlercode;
  ListenBestand& bestand = *d->bestand;

  // The line a person reads names the article in the interface language.
  const std::string sprache = d->einstellungen.aktuelleSprache();
  UiUebersetzer::setCurrentLanguage(sprache);
  // Both hooks are static and refer to the locals sprache and bestand, so they are emptied again
  // once the sync is done.
  UiUebersetzer::_uiTranslate = [&sprache](const std::string& key) {
    return UiTexte::translate(key, sprache);
  };
  UiUebersetzer::_getKategorien = [&bestand]() -> const std::vector<Kategorie>& {
    return bestand.kategorien();
  };

  std::vector<Supermarkt> maerkte = teilnehmendeSupermaerkte(*k, bestand.supermaerkte());
  if (name) {
    // Searches only the supermarkets that take part, so one that exists but is left out gives the
    // same message. When several share the name, all of them are synced.
    std::vector<Supermarkt> einer;
    for (const auto& m : maerkte)
      if (m.name == *name) einer.push_back(m);
    if (einer.empty()) {
      std::cerr << "korvella: no supermarket named \"" << feld(*name) << "\" takes part in the sync\n";
      return kNichtGefunden;
    }
    maerkte = std::move(einer);
  }

  CaldavServer server(k->url, k->benutzer, *passwort);
  const SyncErgebnis e = warteBlockierend(synchronisieren(server, bestand, maerkte));
  UiUebersetzer::_uiTranslate = {};
  UiUebersetzer::_getKategorien = {};
  // Each list is reported before the exit code is chosen, so a failure in one supermarket does not
  // hide what was done for the others.
  for (const auto& l : e.listen) {
    std::cout << feld(l.supermarkt) << ": gesendet " << l.gesendet << ", geholt " << l.geholt
              << ", Konflikte " << l.konflikte << "\n";
    if (l.fehler) std::cerr << "korvella: " << feld(l.supermarkt) << ": " << l.fehler->meldung << "\n";
    if (l.nichtGespeichert)
      std::cerr << "korvella: " << feld(l.supermarkt) << ": " << *l.nichtGespeichert << "\n";
  }
  // A failed store outranks a server failure: if one list could not be stored and another was
  // refused by the server, the exit status is 4, not 1.
  if (e.nichtGespeichert()) return kNichtGespeichert;
  if (e.serverFehler()) return kNichtGefunden;
  return kOk;
}

// The subcommand counts only as the first word: "sync --supermarkt X status" goes to the plain
// sync, which takes the option out and then rejects "status".
int sync(std::vector<std::string> args) {
  if (!args.empty() && args[0] == "einrichten")
    return einrichten(std::vector<std::string>(args.begin() + 1, args.end()));
  if (!args.empty() && args[0] == "status")
    return status(std::vector<std::string>(args.begin() + 1, args.end()));
  return synchronisierenBefehl(std::move(args));
}

const Registrierung r(
    {"sync", "two-way sync of the lists with a CalDAV server",
     "Usage: korvella sync einrichten URL BENUTZER   set up (password from standard input)\n"
     "       korvella sync [--supermarkt NAME]       one two-way sync\n"
     "       korvella sync status                    address, user, supermarkets, last sync\n\n"
     "Each supermarket is one task list on the server, each article one task; any CalDAV\n"
     "server and any tasks app show them. Plain http only to this computer (127.0.0.1).\n"
     "The password goes to the desktop's secret service, never into the settings.\n\n"
     "Prints per supermarket what was sent, fetched and merged in conflict.\n"
     "Exit status 1 when the server cannot be reached or refuses, 4 when a fetched change\n"
     "could not be stored or korvellapp has the data open.\n",
     sync});

}  // namespace

}  // namespace korvella::cli
