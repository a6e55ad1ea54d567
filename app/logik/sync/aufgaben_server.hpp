#pragma once

// The server side of the sync: a small interface, and its CalDAV implementation on libsoup.

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "logik/aufgabe.hpp"
#include "logik/sync/dav_xml.hpp"
#include "logik/sync/sync_plan.hpp"

namespace korvella::sync {

struct DavFehler {
  enum class Art {
    nichtErreichbar,  // no connection, time limit, answer too large
    abgelehnt,        // 401/403: the user name or password, or no rights
    konflikt,         // 412: changed on the server since it was read
    nichtGefunden,    // 404/410
    antwort,          // an answer that cannot be read
    server,           // any other status
    adresse,          // an address we do not send to (plain http off loopback, another host)
  };
  Art art = Art::server;
  // For the user, in plain German words.
  std::string meldung;
};

template <typename T>
struct DavErgebnis {
  std::optional<T> wert;
  DavFehler fehler;
  bool ok() const { return wert.has_value(); }
  static DavErgebnis gut(T w) { return DavErgebnis{std::move(w), {}}; }
  static DavErgebnis schlecht(DavFehler f) { return DavErgebnis{std::nullopt, std::move(f)}; }
};

// What changed in a task list since a sync token (RFC 6578), and the token for next time. From
// the start (no token) every task comes with its data, as in a listing (`geaendert`); from a
// token only the addresses and ETags of the changed tasks (`etags`), so the tasks this side
// wrote itself are never read back and the others are fetched in one request.
struct Aenderungen {
  Auflistung geaendert;
  std::map<std::string, std::string> etags;  // address -> ETag (empty when the server gave none)
  std::set<std::string> entfernt;            // addresses of removed tasks
  std::string token;
};

class AufgabenServer {
 public:
  virtual ~AufgabenServer() = default;
  // Whether the server answers and takes the user name and password.
  virtual Aufgabe<DavErgebnis<bool>> pruefen() = 0;
  // The address (ending with "/") of the task list shown as `name`; made when none exists.
  virtual Aufgabe<DavErgebnis<std::string>> aufgabenliste(std::string name) = 0;
  // Every task of the list at `sammlung`.
  virtual Aufgabe<DavErgebnis<Auflistung>> auflisten(std::string sammlung) = 0;
  // Writes a task; `etag` as in Operation. Answers the new ETag (empty when none was given).
  virtual Aufgabe<DavErgebnis<std::string>> schreiben(std::string href, std::string text,
                                                      std::optional<std::string> etag) = 0;
  virtual Aufgabe<DavErgebnis<bool>> loeschen(std::string href, std::string etag) = 0;
  // The changes since `token`; an empty token asks for every task (a complete listing). A
  // server that does not offer sync-collection, or no longer knows the token, answers a
  // failure; the caller then reads the complete listing.
  virtual Aufgabe<DavErgebnis<Aenderungen>> aenderungen(std::string sammlung, std::string token) {
    (void)sammlung;
    (void)token;
    co_return DavErgebnis<Aenderungen>::schlecht({DavFehler::Art::server, "sync-collection"});
  }
  // The tasks at `hrefs` in one request (calendar-multiget); those missing are left out.
  virtual Aufgabe<DavErgebnis<Auflistung>> abholen(std::string sammlung,
                                                   std::vector<std::string> hrefs) {
    (void)hrefs;
    return auflisten(std::move(sammlung));
  }
};

// Plain http only to a loopback address; https anywhere (with libsoup's certificate checks).
// None when the address may be used, else why not.
std::optional<std::string> adresseUnzulaessig(const std::string& url);

// CalDAV over libsoup 3. The password goes only to the address the user gave (same scheme,
// host and port): redirects are followed by hand, and one to another host is refused.
class CaldavServer : public AufgabenServer {
 public:
  // Limits of one request, like the online services'.
  static constexpr std::chrono::milliseconds kZeitLimit{15000};
  static constexpr std::chrono::milliseconds kZeitLimitAuflistung{30000};
  static constexpr std::size_t kHoechstGroesse = 1 << 20;
  // A listing carries every task of a list; 500 articles are well below 2 MiB.
  static constexpr std::size_t kHoechstGroesseAuflistung = 32u << 20;

  CaldavServer(std::string url, std::string benutzer, std::string passwort);

  Aufgabe<DavErgebnis<bool>> pruefen() override;
  Aufgabe<DavErgebnis<std::string>> aufgabenliste(std::string name) override;
  Aufgabe<DavErgebnis<Auflistung>> auflisten(std::string sammlung) override;
  Aufgabe<DavErgebnis<std::string>> schreiben(std::string href, std::string text,
                                              std::optional<std::string> etag) override;
  Aufgabe<DavErgebnis<bool>> loeschen(std::string href, std::string etag) override;
  Aufgabe<DavErgebnis<Aenderungen>> aenderungen(std::string sammlung, std::string token) override;
  Aufgabe<DavErgebnis<Auflistung>> abholen(std::string sammlung,
                                           std::vector<std::string> hrefs) override;

  struct Antwort {
    unsigned status = 0;
    std::string koerper;
    std::string url;  // where it came from, after redirects
    std::optional<std::string> etag;
  };

 private:
  Aufgabe<DavErgebnis<Antwort>> senden(std::string methode, std::string url,
                                       std::vector<std::pair<std::string, std::string>> kopf,
                                       std::string inhaltsTyp, std::string koerper,
                                       bool auflistung = false);
  // A REPORT on a collection with its multistatus read: a refusal, a status other than 207 or
  // an unreadable answer comes back as the fault.
  struct Bericht {
    MultiStatus ms;
    std::string url;  // where the answer came from
  };
  Aufgabe<DavErgebnis<Bericht>> bericht(std::string sammlung, std::string tiefe,
                                        std::string koerper);
  Aufgabe<DavErgebnis<std::string>> heimat();
  std::optional<std::string> aufloesen(const std::string& basis, const std::string& href) const;
  // The tasks of a multistatus from `url` (the collection's own entry left out); removed
  // members (status 404) into `entfernt` when given.
  Auflistung auflistungAus(const MultiStatus& ms, const std::string& url,
                           std::set<std::string>* entfernt) const;

  std::string url_;
  std::string autorisierung_;
  std::optional<std::string> heimat_;
};

}  // namespace korvella::sync
