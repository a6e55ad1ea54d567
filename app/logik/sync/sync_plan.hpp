#pragma once

// What one sync of one list does, decided without touching anything: from the local articles,
// the server's complete listing and the versions both sides last agreed on, the new local list
// and the writes the server gets. Pure, so every case is tested without a server.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "logik/sync/vtodo.hpp"
#include "models/json_text_map.hpp"
#include "models/kategorie.hpp"
#include "models/korvella_item.hpp"

namespace korvella::sync {

// The last version of one task both sides agreed on.
struct BasisEintrag {
  std::string href;
  std::string etag;
  KorvellanItem artikel;

  bool operator==(const BasisEintrag&) const = default;
};

// What the sync remembers per list, stored under a key of its own.
struct SyncStand {
  std::string sammlung;   // the task list's address
  std::string syncToken;  // for sync-collection, when the server offers it
  std::map<std::string, BasisEintrag> eintraege;  // by UID

  Json toJson() const;
  // Throws on a text that is not such a state.
  static SyncStand fromJson(const Json& j);
};

// One task on the server, from a complete listing.
struct EntfernteAufgabe {
  std::string href;
  std::string etag;
  std::string text;
  GelesenesTodo todo;
};

// The server's complete listing: readable tasks by UID, and the addresses of tasks that could
// not be read (they are left alone, never taken for deleted).
struct Auflistung {
  std::map<std::string, EntfernteAufgabe> aufgaben;
  std::set<std::string> unlesbar;
};

struct Operation {
  enum class Art { schreiben, loeschen };
  Art art = Art::schreiben;
  std::string uid;
  std::string href;
  std::string text;  // the calendar text to write
  // Writing: none means the task must not exist yet (If-None-Match: *). Both: the ETag the
  // server's version must still have; empty when the server gave none.
  std::optional<std::string> etag;
  // The agreed version once the server has taken it.
  KorvellanItem artikel;
};

struct SyncPlan {
  std::vector<KorvellanItem> lokal;  // the new local list
  bool lokalGeaendert = false;
  std::vector<Operation> operationen;
  // The agreed versions once every operation has succeeded (the runner corrects them for the
  // ones that fail).
  std::map<std::string, BasisEintrag> basis;
  int geholt = 0;      // tasks that changed the local list
  int konflikte = 0;   // articles both sides changed in the same field
};

// `jetzt`: seconds since 1970 (UTC), the time a local change counts as made.
SyncPlan planen(const std::vector<KorvellanItem>& lokal, const Auflistung& entfernt,
                const std::map<std::string, BasisEintrag>& basis, const std::string& sammlung,
                std::int64_t jetzt, const std::vector<Kategorie>& kategorien,
                AnzeigeName anzeige = &anzeigeNameAktuell);

// The address of a new task in `sammlung` (which ends with "/").
std::string aufgabenAdresse(const std::string& sammlung, const std::string& uid);

}  // namespace korvella::sync
