#pragma once

// WebDAV's XML: the multistatus answers of PROPFIND and REPORT, read with libxml2, and the
// few request bodies the sync sends.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvella::sync {

// One <response> of a multistatus: what the server says about one resource.
struct DavAntwort {
  std::string href;  // as the server wrote it (usually an absolute path)
  // The status of a whole-resource response (sync-collection: 404 for a removed member), else 0.
  unsigned status = 0;
  // Properties that came with 200 OK.
  std::optional<std::string> etag;
  std::optional<std::string> kalenderDaten;
  std::optional<std::string> anzeigeName;
  bool istKalender = false;
  bool istSammlung = false;
  // The calendar's supported components; empty when the server does not say.
  std::vector<std::string> komponenten;
  std::optional<std::string> benutzerPrinzipal;  // current-user-principal/href
  std::optional<std::string> kalenderHeimat;     // calendar-home-set/href
};

struct MultiStatus {
  std::vector<DavAntwort> antworten;
  std::optional<std::string> syncToken;
};

// Reads a multistatus answer. None, with the reason in `grund`, when the text is not
// well-formed XML, declares entities or a document type, reaches for the network, or is not a
// DAV multistatus. No entity is ever expanded and nothing outside the text is loaded.
std::optional<MultiStatus> multiStatusLesen(std::string_view text, std::string* grund = nullptr);

// &, <, >, " and ' as character references, for text inside the request bodies.
std::string xmlText(std::string_view text);

// Request bodies.
std::string propfindPrinzipal();
std::string propfindHeimat();
std::string propfindSammlungen();
std::string mkcalendarKoerper(std::string_view anzeigeName);
// calendar-query for every VTODO with its ETag and data.
std::string aufgabenAbfrage();
// sync-collection from `token` (empty: everything), with ETags, and with data when asked.
std::string syncSammlung(std::string_view token, bool mitDaten);
// calendar-multiget of the given task addresses (paths or full URLs), with ETags and data.
std::string kalenderMultiget(const std::vector<std::string>& hrefs);

}  // namespace korvella::sync
