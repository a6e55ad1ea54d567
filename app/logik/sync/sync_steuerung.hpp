#pragma once

// The window's sync: when it runs (at start, a moment after the last change, every few minutes
// while the window is open, and on request), what the user set up, and the state the app bar
// and the settings show. Runs on the main loop: every wait for the server is an async libsoup
// request, so the list never waits for the network. The window owns the data lock for its whole
// run, so its own store is the only writer while a sync stores what it fetched.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sigc++/connection.h>
#include <sigc++/signal.h>

#include "logik/aufgabe.hpp"
#include "logik/sync/sync_lauf.hpp"

namespace korvella {
class GeheimSpeicher;
class ListenBestand;
class PraeferenzSpeicher;
}  // namespace korvella

namespace korvella::sync {

class SyncSteuerung {
 public:
  static constexpr std::chrono::milliseconds kNachAenderung{2000};
  static constexpr std::chrono::milliseconds kAbstand{5 * 60 * 1000};

  enum class Zustand {
    aus,        // not set up
    synchron,   // the last sync went through and nothing changed since
    wartet,     // a change waits for the next sync (or one runs now, or the server is away)
    fehler,     // the last sync failed for another reason than an unreachable server
  };

  SyncSteuerung(ListenBestand& bestand, PraeferenzSpeicher& speicher, GeheimSpeicher& geheim);
  ~SyncSteuerung();
  SyncSteuerung(const SyncSteuerung&) = delete;
  SyncSteuerung& operator=(const SyncSteuerung&) = delete;

  // The one of the open window (settings read and drive it); none without a window.
  static SyncSteuerung* aktive();

  // The first sync and the regular ones; changes are watched from construction on.
  void starten();
  // Syncs now; when one runs, another follows it.
  void jetzt();
  // Stops the timers and lets a running sync end without touching the store afterwards. The
  // window calls it before its store goes.
  void beenden();

  bool eingerichtet() const { return konfiguration().has_value(); }
  std::optional<SyncKonfiguration> konfiguration() const;
  bool laeuft() const { return laeuft_; }
  Zustand zustand() const;
  // "ab…yz" of the stored password, or empty when none is stored.
  std::string passwortGekuerzt();
  std::string letzteZeit() const;
  std::string letzterFehler() const;
  // The supermarkets of the store, and whether each takes part.
  std::vector<std::pair<Supermarkt, bool>> supermaerkte() const;

  // Checks the server with these credentials; only when it answers are they stored (the
  // password in the secret store) and a first sync started. None when stored, else why not.
  Aufgabe<std::optional<std::string>> einrichten(std::string url, std::string benutzer,
                                                 std::string passwort);
  // Forgets the address, user and password; the lists stay as they are.
  void aufheben();
  // Whether a supermarket takes part; all take part until one is switched off.
  void teilnahmeSetzen(const std::string& supermarktId, bool dabei);

  // Something the app bar or the settings show changed.
  sigc::signal<void()>& signalGeaendert() { return geaendert_; }

 private:
  void planen_(std::chrono::milliseconds pause);
  void laufen_();
  void textGeschrieben_(const std::string& key);

  ListenBestand& bestand_;
  PraeferenzSpeicher& speicher_;
  GeheimSpeicher& geheim_;
  bool laeuft_ = false;
  bool nochmal_ = false;
  bool aenderungWartet_ = false;
  bool nichtErreichbar_ = false;
  bool beendet_ = false;
  // The run of a sync lives as long as the longest of the window and the run.
  std::shared_ptr<bool> lebt_ = std::make_shared<bool>(true);
  std::shared_ptr<CaldavServer> server_;
  sigc::connection bald_;
  sigc::connection regelmaessig_;
  sigc::connection textVerbindung_;
  sigc::signal<void()> geaendert_;
};

}  // namespace korvella::sync
