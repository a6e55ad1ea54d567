#pragma once

// One two-way sync of the chosen lists: for each, find its task list, read the server's complete
// listing, plan (sync_plan), send the writes, then store the new local list and what both sides
// now agree on, in that order. A kill at any moment leaves a state the next sync converges from:
// the server holds a task under the article's id before the article's agreed version is
// recorded, and nothing is deleted locally except what a complete listing lacks.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logik/aufgabe.hpp"
#include "logik/sync/aufgaben_server.hpp"
#include "models/supermarkt.hpp"

namespace korvella {
class ListenBestand;
class PraeferenzSpeicher;
}  // namespace korvella

namespace korvella::sync {

// What the user set up; the password is in the secret store.
struct SyncKonfiguration {
  std::string url;
  std::string benutzer;
  // Ids of the supermarkets that take part; none means all.
  std::optional<std::vector<std::string>> supermaerkte;
};

std::optional<SyncKonfiguration> syncKonfigurationLesen(const PraeferenzSpeicher& speicher);
// Throws SpeicherFehler when it is not stored.
void syncKonfigurationSchreiben(PraeferenzSpeicher& speicher, const SyncKonfiguration& k);

// The supermarkets of `alle` that take part, in their order.
std::vector<Supermarkt> teilnehmendeSupermaerkte(const SyncKonfiguration& k,
                                                 const std::vector<Supermarkt>& alle);

// Writes to the server in flight at once: as many as the HTTP session keeps connections to one
// host.
inline constexpr std::size_t kGleichzeitigeSchreibvorgaenge = 6;

struct ListenErgebnis {
  std::string supermarkt;
  int gesendet = 0;
  int geholt = 0;
  int konflikte = 0;
  // The server failed or refused (the list may be partly synced; the next sync goes on).
  std::optional<DavFehler> fehler;
  // A fetched change could not be stored locally (or the list is damaged).
  std::optional<std::string> nichtGespeichert;
};

// Syncs one supermarket's list. `server` and `bestand` must outlive the task.
Aufgabe<ListenErgebnis> listeSynchronisieren(AufgabenServer& server, ListenBestand& bestand,
                                             Supermarkt markt, std::int64_t jetzt);

struct SyncErgebnis {
  std::vector<ListenErgebnis> listen;
  bool serverFehler() const;
  bool nichtGespeichert() const;
  // The first failure in plain words; empty when everything went through.
  std::string fehlerText() const;
};

// The lists one after another; afterwards the time and the last error are stored.
Aufgabe<SyncErgebnis> synchronisieren(AufgabenServer& server, ListenBestand& bestand,
                                      std::vector<Supermarkt> maerkte);

}  // namespace korvella::sync
