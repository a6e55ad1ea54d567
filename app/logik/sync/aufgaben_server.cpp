/*
 * Talks to a CalDAV server: finds or creates a task list by name, reads its tasks in full or by
 * changes, and writes and deletes single tasks. Every request goes through senden, which checks
 * the address, adds the login and follows redirects itself; the callers then judge the status and
 * parse the XML. Answers carry the address that finally replied, because the hrefs in them are
 * resolved against it. Failures travel as values in DavErgebnis, so each step tests ok() before it
 * uses the result. The home address is the only thing remembered between calls.
 */
#include "logik/sync/aufgaben_server.hpp"

#include <glib.h>
#include <gio/gio.h>

#include "logik/base64.hpp"
#include "logik/http_client.hpp"
#include "logik/sync/dav_xml.hpp"
#include "logik/sync/vtodo.hpp"

namespace korvella::sync {

namespace {

// Equality compares scheme, host and port and leaves out the path: two addresses on one server are
// equal here, and callers that mean the same resource compare `pfad` themselves.
struct Ursprung {
  std::string schema;
  std::string host;
  int port = -1;
  std::string pfad;
  bool operator==(const Ursprung& o) const {
    return schema == o.schema && host == o.host && port == o.port;
  }
};

// Scheme and host are lower-cased because their case carries no meaning in a URL, so that plain
// string comparison works afterwards. Anything that does not parse, has no host or is neither http
// nor https gives no value.
std::optional<Ursprung> ursprung(const std::string& url) {
  GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!uri) return std::nullopt;
  Ursprung u;
  const char* schema = g_uri_get_scheme(uri);
  const char* host = g_uri_get_host(uri);
  if (schema) {
    gchar* s = g_ascii_strdown(schema, -1);
    u.schema = s;
    g_free(s);
  }
  if (host) {
    gchar* h = g_ascii_strdown(host, -1);
    u.host = h;
    g_free(h);
  }
  u.port = g_uri_get_port(uri);
  if (u.port == -1) u.port = u.schema == "https" ? 443 : 80;
  u.pfad = g_uri_get_path(uri);
  g_uri_unref(uri);
  if (u.host.empty() || (u.schema != "http" && u.schema != "https")) return std::nullopt;
  return u;
}

bool loopback(const std::string& host) {
  if (host == "localhost") return true;
  std::string h = host;
  if (h.size() > 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
  GInetAddress* a = g_inet_address_new_from_string(h.c_str());
  if (!a) return false;
  const bool ja = g_inet_address_get_is_loopback(a);
  g_object_unref(a);
  return ja;
}

// Callers pass any status they did not expect, with the HTTP method as `was`. The kind is what
// code can act on, for example 412 as a conflict with a newer version on the server; the text is
// for the user.
DavFehler fehlerFuerStatus(unsigned status, const std::string& was) {
  using A = DavFehler::Art;
  if (status == 401 || status == 403)
    return {A::abgelehnt, "Der Server lehnt Benutzername oder Passwort ab (" + was + ")"};
  if (status == 412)
    return {A::konflikt, "Auf dem Server inzwischen geändert (" + was + ")"};
  if (status == 404 || status == 410)
    return {A::nichtGefunden, "Auf dem Server nicht gefunden (" + was + ")"};
  return {A::server, "Der Server antwortet mit Fehler " + std::to_string(status) + " (" + was + ")"};
}

// Without the slash, appending a name or resolving a relative href would go wrong: "/dav/home"
// plus "x/" gives "/dav/homex/" instead of "/dav/home/x/".
void mitSchraegstrich(std::string& s) {
  if (s.empty() || s.back() != '/') s += '/';
}

}  // namespace

// No value means the address may be used; otherwise the result is the message for the user. Plain
// http passes only for this machine, because Basic authentication sends the password merely
// encoded, not encrypted.
std::optional<std::string> adresseUnzulaessig(const std::string& url) {
  const auto u = ursprung(url);
  if (!u) return "Keine gültige Adresse (http:// oder https:// mit Servernamen)";
  if (u->schema == "http" && !loopback(u->host))
    return "Unverschlüsseltes http nur für diesen Rechner (127.0.0.1); bitte https:// verwenden";
  return std::nullopt;
}

// The address is not checked here; senden does so before each request, so a bad one shows up as an
// error of the first call.
CaldavServer::CaldavServer(std::string url, std::string benutzer, std::string passwort)
    : url_(std::move(url)),
      autorisierung_("Basic " + base64::kodieren(benutzer + ":" + passwort)) {}

std::optional<std::string> CaldavServer::aufloesen(const std::string& basis,
                                                   const std::string& href) const {
  GError* fehler = nullptr;
  gchar* ganz = g_uri_resolve_relative(basis.c_str(), href.c_str(), G_URI_FLAGS_NONE, &fehler);
  g_clear_error(&fehler);
  if (!ganz) return std::nullopt;
  std::string s = ganz;
  g_free(ganz);
  return s;
}

// The strings are taken by value because the coroutine is suspended during the request and
// references could dangle by then. A result with a value means only that the server answered;
// judging the status is left to the caller. `auflistung` selects the separate time and size limits
// for listings.
Aufgabe<DavErgebnis<CaldavServer::Antwort>> CaldavServer::senden(
    std::string methode, std::string url, std::vector<std::pair<std::string, std::string>> kopf,
    std::string inhaltsTyp, std::string koerper, bool auflistung) {
  using E = DavErgebnis<Antwort>;
  const auto eigener = ursprung(url_);
  for (int umleitungen = 0;; ++umleitungen) {
    // Inside the loop, so that a redirect target passes the same checks as the first address
    // before anything is sent to it.
    if (auto warum = adresseUnzulaessig(url))
      co_return E::schlecht({DavFehler::Art::adresse, *warum});
    const auto ziel = ursprung(url);
    // The password goes to the configured server only.
    if (!eigener || !ziel || !(*ziel == *eigener))
      co_return E::schlecht({DavFehler::Art::adresse,
                             "Der Server verweist auf einen anderen Server (" +
                                 (ziel ? ziel->host : url) +
                                 "); das Passwort wird dorthin nicht gesendet"});
    HttpAnfrage a;
    a.methode = methode;
    a.url = url;
    // Headers, type and body are copied, not moved, because a redirect sends them again in the
    // next round.
    a.kopfzeilen = kopf;
    a.kopfzeilen.emplace_back("Authorization", autorisierung_);
    a.inhaltsTyp = inhaltsTyp;
    a.koerper = koerper;
    // The HTTP client must not follow redirects by itself, or the Authorization header could leave
    // before the target was compared with the configured server.
    a.umleitungenFolgen = false;
    a.zeitLimit = auflistung ? kZeitLimitAuflistung : kZeitLimit;
    a.hoechstGroesse = auflistung ? kHoechstGroesseAuflistung : kHoechstGroesse;
    auto gesendet = httpSenden(std::move(a));
    std::optional<HttpAntwort> antwort = co_await gesendet;
    if (!antwort)
      co_return E::schlecht({DavFehler::Art::nichtErreichbar,
                             "Server nicht erreichbar, keine Antwort in der Zeit oder Antwort zu "
                             "groß (" + methode + ")"});
    const unsigned s = antwort->status;
    if (s == 301 || s == 302 || s == 303 || s == 307 || s == 308) {
      const auto wohin = antwort->kopfzeile("Location");
      // Location may be relative, so it is resolved against the address just asked, not against
      // the configured one.
      const auto neu = wohin ? aufloesen(url, *wohin) : std::nullopt;
      // The counter is 0 at the first redirect, so five are followed and the sixth ends the call,
      // which also stops a redirect loop. Method and body stay the same on each hop, even for 303.
      if (!neu || umleitungen >= 5)
        co_return E::schlecht({DavFehler::Art::server, "Zu viele oder ungültige Umleitungen"});
      url = *neu;
      continue;
    }
    co_return E::gut(Antwort{s, std::move(antwort->koerper), url, antwort->kopfzeile("ETag")});
  }
}

// Success needs both the status 207 and a readable multistatus body, so an ordinary web page that
// answers 200 does not pass as a CalDAV server. Depth 0 asks about the address itself without its
// children.
Aufgabe<DavErgebnis<bool>> CaldavServer::pruefen() {
  using E = DavErgebnis<bool>;
  auto t = senden("PROPFIND", url_, {{"Depth", "0"}}, "application/xml; charset=utf-8",
                  propfindPrinzipal());
  DavErgebnis<Antwort> a = co_await t;
  if (!a.ok()) co_return E::schlecht(a.fehler);
  if (a.wert->status != 207) co_return E::schlecht(fehlerFuerStatus(a.wert->status, "PROPFIND"));
  std::string grund;
  if (!multiStatusLesen(a.wert->koerper, &grund))
    co_return E::schlecht({DavFehler::Art::antwort, "Unlesbare Antwort des Servers: " + grund});
  co_return E::gut(true);
}

Aufgabe<DavErgebnis<std::string>> CaldavServer::heimat() {
  using E = DavErgebnis<std::string>;
  // Only a successful search is remembered; after an error the next call asks the server again.
  if (heimat_) co_return E::gut(*heimat_);
  auto propfind = [this](std::string url, std::string koerper, std::string tiefe) {
    return senden("PROPFIND", std::move(url), {{"Depth", std::move(tiefe)}},
                  "application/xml; charset=utf-8", std::move(koerper));
  };
  // Turns the three ways a PROPFIND can fail, no answer, wrong status and unreadable body, into
  // one result, so both steps below need a single check.
  auto lesen = [](const DavErgebnis<Antwort>& a, const char* was) -> DavErgebnis<MultiStatus> {
    if (!a.ok()) return DavErgebnis<MultiStatus>::schlecht(a.fehler);
    if (a.wert->status != 207)
      return DavErgebnis<MultiStatus>::schlecht(fehlerFuerStatus(a.wert->status, was));
    std::string grund;
    auto ms = multiStatusLesen(a.wert->koerper, &grund);
    if (!ms)
      return DavErgebnis<MultiStatus>::schlecht(
          {DavFehler::Art::antwort, "Unlesbare Antwort des Servers: " + grund});
    return DavErgebnis<MultiStatus>::gut(std::move(*ms));
  };

  // current-user-principal, then its calendar-home-set; without either the address the user
  // gave is taken as the home of the task lists.
  std::string prinzipal = url_;
  {
    auto t = propfind(url_, propfindPrinzipal(), "0");
    DavErgebnis<Antwort> a = co_await t;
    auto ms = lesen(a, "PROPFIND");
    if (!ms.ok()) co_return E::schlecht(ms.fehler);
    // If several entries name a principal, the last one that resolves wins; if none does, the next
    // request goes to the configured address.
    for (const auto& r : ms.wert->antworten)
      if (r.benutzerPrinzipal)
        if (auto p = aufloesen(a.wert->url, *r.benutzerPrinzipal)) prinzipal = *p;
  }
  std::string heim = url_;
  {
    auto t = propfind(prinzipal, propfindHeimat(), "0");
    DavErgebnis<Antwort> a = co_await t;
    auto ms = lesen(a, "PROPFIND");
    if (!ms.ok()) co_return E::schlecht(ms.fehler);
    for (const auto& r : ms.wert->antworten)
      if (r.kalenderHeimat)
        if (auto h = aufloesen(a.wert->url, *r.kalenderHeimat)) heim = *h;
  }
  // aufgabenliste appends the name of a new collection directly to this address.
  mitSchraegstrich(heim);
  heimat_ = heim;
  co_return E::gut(heim);
}

// Looks among the direct children of the home for a calendar with exactly this display name and
// takes the first that accepts tasks. Only when none fits is a new one created, so a second call
// finds the list made by the first as long as the server reports that name.
Aufgabe<DavErgebnis<std::string>> CaldavServer::aufgabenliste(std::string name) {
  using E = DavErgebnis<std::string>;
  auto h = heimat();
  DavErgebnis<std::string> heim = co_await h;
  if (!heim.ok()) co_return heim;

  auto t = senden("PROPFIND", *heim.wert, {{"Depth", "1"}}, "application/xml; charset=utf-8",
                  propfindSammlungen());
  DavErgebnis<Antwort> a = co_await t;
  if (!a.ok()) co_return E::schlecht(a.fehler);
  if (a.wert->status != 207) co_return E::schlecht(fehlerFuerStatus(a.wert->status, "PROPFIND"));
  std::string grund;
  auto ms = multiStatusLesen(a.wert->koerper, &grund);
  if (!ms)
    co_return E::schlecht({DavFehler::Art::antwort, "Unlesbare Antwort des Servers: " + grund});
  for (const auto& r : ms->antworten) {
    if (!r.istKalender || r.anzeigeName != name) continue;
    // CalDAV lets a server leave out the component list, which means that all kinds are accepted.
    // A calendar listing only VEVENT is passed over, one with VEVENT and VTODO is taken.
    bool aufgaben = r.komponenten.empty();
    for (const auto& k : r.komponenten) aufgaben = aufgaben || k == "VTODO";
    if (!aufgaben) continue;
    auto ganz = aufloesen(a.wert->url, r.href);
    if (!ganz) continue;
    mitSchraegstrich(*ganz);
    co_return E::gut(*ganz);
  }

  // None yet: a new task list, for tasks only.
  gchar* uuid = g_uuid_string_random();
  // The path is a fresh UUID and the name travels in the request body, so the name needs no
  // escaping in the URL and cannot collide with an existing path.
  std::string neu = *heim.wert + uuid + "/";
  g_free(uuid);
  auto mk = senden("MKCALENDAR", neu, {}, "application/xml; charset=utf-8",
                   mkcalendarKoerper(name));
  DavErgebnis<Antwort> m = co_await mk;
  if (!m.ok()) co_return E::schlecht(m.fehler);
  if (m.wert->status != 201)
    co_return E::schlecht(fehlerFuerStatus(m.wert->status, "MKCALENDAR"));
  co_return E::gut(neu);
}

// Entries reported as gone are dropped here, since a full listing shows a removed task by its
// absence.
Aufgabe<DavErgebnis<Auflistung>> CaldavServer::auflisten(std::string sammlung) {
  using E = DavErgebnis<Auflistung>;
  auto t = bericht(std::move(sammlung), "1", aufgabenAbfrage());
  DavErgebnis<Bericht> b = co_await t;
  if (!b.ok()) co_return E::schlecht(b.fehler);
  co_return E::gut(auflistungAus(b.wert->ms, b.wert->url, nullptr));
}

// Shared by the full listing, the change query and the fetch by address; it keeps the answering
// URL with the parsed entries so that their hrefs can be resolved later.
Aufgabe<DavErgebnis<CaldavServer::Bericht>> CaldavServer::bericht(std::string sammlung,
                                                                  std::string tiefe,
                                                                  std::string koerper) {
  using E = DavErgebnis<Bericht>;
  auto t = senden("REPORT", std::move(sammlung), {{"Depth", std::move(tiefe)}},
                  "application/xml; charset=utf-8", std::move(koerper), true);
  DavErgebnis<Antwort> a = co_await t;
  if (!a.ok()) co_return E::schlecht(a.fehler);
  if (a.wert->status != 207) co_return E::schlecht(fehlerFuerStatus(a.wert->status, "REPORT"));
  std::string grund;
  auto ms = multiStatusLesen(a.wert->koerper, &grund);
  if (!ms)
    co_return E::schlecht({DavFehler::Art::antwort, "Unlesbare Antwort des Servers: " + grund});
  co_return E::gut(Bericht{std::move(*ms), a.wert->url});
}

Aufgabe<DavErgebnis<std::string>> CaldavServer::schreiben(std::string href, std::string text,
                                                          std::optional<std::string> etag) {
  using E = DavErgebnis<std::string>;
  // No etag means a new task, and If-None-Match with "*" makes the server refuse if the address is
  // already taken. A known etag allows the write only over that version; either refusal comes back
  // as 412 and so as a conflict. An empty etag sends the write without a condition.
  std::vector<std::pair<std::string, std::string>> kopf;
  if (!etag)
    kopf.emplace_back("If-None-Match", "*");
  else if (!etag->empty())
    kopf.emplace_back("If-Match", *etag);
  auto t = senden("PUT", href, std::move(kopf), "text/calendar; charset=utf-8", std::move(text));
  DavErgebnis<Antwort> a = co_await t;
  if (!a.ok()) co_return E::schlecht(a.fehler);
  if (a.wert->status / 100 != 2) co_return E::schlecht(fehlerFuerStatus(a.wert->status, "PUT"));
  // A server may leave out the ETag after a PUT; the caller then gets an empty text, not an error.
  co_return E::gut(a.wert->etag.value_or(""));
}

Aufgabe<DavErgebnis<bool>> CaldavServer::loeschen(std::string href, std::string etag) {
  using E = DavErgebnis<bool>;
  std::vector<std::pair<std::string, std::string>> kopf;
  if (!etag.empty()) kopf.emplace_back("If-Match", etag);
  auto t = senden("DELETE", href, std::move(kopf), "", "");
  DavErgebnis<Antwort> a = co_await t;
  if (!a.ok()) co_return E::schlecht(a.fehler);
  // Already gone counts as done.
  if (a.wert->status == 404 || a.wert->status == 410) co_return E::gut(true);
  if (a.wert->status / 100 != 2)
    co_return E::schlecht(fehlerFuerStatus(a.wert->status, "DELETE"));
  co_return E::gut(true);
}

// Sorts each entry into one place: a readable task goes under its uid, a 404 or 410 into
// `entfernt` if the caller gave a set, and what has no usable task data into `unlesbar`, so the
// caller can tell it from a missing one. Hrefs are stored as full URLs.
Auflistung CaldavServer::auflistungAus(const MultiStatus& ms, const std::string& url,
                                       std::set<std::string>* entfernt) const {
  Auflistung liste;
  const auto eigene = ursprung(url);
  for (const auto& r : ms.antworten) {
    auto href = aufloesen(url, r.href);
    if (!href) continue;
    const auto u = ursprung(*href);
    if (u && eigene && u->pfad == eigene->pfad) continue;  // the list itself
    if (r.status == 404 || r.status == 410) {
      if (entfernt) entfernt->insert(*href);
      continue;
    }
    if (!r.kalenderDaten) {
      liste.unlesbar.insert(*href);
      continue;
    }
    auto todo = vtodoLesen(*r.kalenderDaten);
    // A uid may appear once: the first entry keeps it, and a second one with the same uid is
    // listed as unreadable instead of replacing it.
    if (!todo || liste.aufgaben.contains(todo->uid)) {
      liste.unlesbar.insert(*href);
      continue;
    }
    // Copied first, because the order in which the arguments below are evaluated is open and one
    // of them moves the task away.
    const std::string uid = todo->uid;
    liste.aufgaben.emplace(uid, EntfernteAufgabe{*href, r.etag.value_or(""), *r.kalenderDaten,
                                                 std::move(*todo)});
  }
  return liste;
}

// An empty token starts a synchronisation and brings the task data along, so `geaendert` is
// filled. With a token only addresses and etags come back in `etags`, and the caller loads what it
// needs through abholen. Either way the new token is the one for the next call.
Aufgabe<DavErgebnis<Aenderungen>> CaldavServer::aenderungen(std::string sammlung,
                                                            std::string token) {
  using E = DavErgebnis<Aenderungen>;
  const bool mitDaten = token.empty();
  auto t = bericht(std::move(sammlung), "0", syncSammlung(token, mitDaten));
  DavErgebnis<Bericht> b = co_await t;
  if (!b.ok()) co_return E::schlecht(b.fehler);
  const MultiStatus& ms = b.wert->ms;
  // Without a new token the answer says nothing about what comes next.
  if (!ms.syncToken || ms.syncToken->empty())
    co_return E::schlecht({DavFehler::Art::antwort, "sync-collection ohne sync-token"});
  Aenderungen d;
  d.token = *ms.syncToken;
  if (mitDaten) {
    d.geaendert = auflistungAus(ms, b.wert->url, &d.entfernt);
    co_return E::gut(std::move(d));
  }
  const auto eigene = ursprung(b.wert->url);
  for (const auto& r : ms.antworten) {
    auto href = aufloesen(b.wert->url, r.href);
    if (!href) continue;
    const auto u = ursprung(*href);
    if (u && eigene && u->pfad == eigene->pfad) continue;  // the list itself
    if (r.status == 404 || r.status == 410)
      d.entfernt.insert(*href);
    else
      d.etags[*href] = r.etag.value_or("");
  }
  co_return E::gut(std::move(d));
}

Aufgabe<DavErgebnis<Auflistung>> CaldavServer::abholen(std::string sammlung,
                                                       std::vector<std::string> hrefs) {
  using E = DavErgebnis<Auflistung>;
  // Without addresses there is nothing to ask, so no request is sent.
  if (hrefs.empty()) co_return E::gut(Auflistung{});
  // The server wants paths; the addresses we keep are full URLs on the same server.
  for (auto& h : hrefs)
    if (const auto u = ursprung(h)) h = u->pfad;
  auto t = bericht(std::move(sammlung), "1", kalenderMultiget(hrefs));
  DavErgebnis<Bericht> b = co_await t;
  if (!b.ok()) co_return E::schlecht(b.fehler);
  // Addresses the server reports as gone are collected here and not handed on; they are then
  // neither among the tasks nor in `unlesbar`.
  std::set<std::string> fehlt;
  co_return E::gut(auflistungAus(b.wert->ms, b.wert->url, &fehlt));
}

}  // namespace korvella::sync
