/*
 * Turns WebDAV and CalDAV XML into plain structs and builds the request bodies that ask for it. An
 * answer is parsed into a libxml2 tree, checked as a whole, then walked response by response; the
 * strings are copied out, so nothing in the result points into the tree once it is freed. Elements
 * are matched by namespace and name throughout. The request builders share no state with the
 * reader, and text handed to them goes through the same escaping.
 */
#include "logik/sync/dav_xml.hpp"

#include <cstring>
#include <limits>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace korvella::sync {

namespace {

constexpr const char* kDav = "DAV:";
constexpr const char* kCaldav = "urn:ietf:params:xml:ns:caldav";

// Compares the namespace URI, never the prefix, because each server picks its own: d:href, D:href
// and an unprefixed href under a default namespace all match. A null node or one without a
// namespace is simply no match.
bool ist(const xmlNode* n, const char* ns, const char* name) {
  return n && n->type == XML_ELEMENT_NODE && n->ns && n->ns->href &&
         std::strcmp(reinterpret_cast<const char*>(n->ns->href), ns) == 0 &&
         std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

// Looks at direct children only and takes the first match. A null parent gives null, so lookups
// need no check beforehand.
const xmlNode* kind(const xmlNode* n, const char* ns, const char* name) {
  for (const xmlNode* k = n ? n->children : nullptr; k; k = k->next)
    if (ist(k, ns, name)) return k;
  return nullptr;
}

// libxml2 hands back an allocated copy of the text of the node and its descendants, which has to
// be released with xmlFree after copying.
std::string inhalt(const xmlNode* n) {
  xmlChar* t = xmlNodeGetContent(n);
  std::string s = t ? reinterpret_cast<const char*>(t) : "";
  xmlFree(t);
  return s;
}

std::string getrimmt(std::string s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t\r\n");
  // Both ends are inclusive, hence the + 1: for " ab " a is 1 and b is 2, which gives two
  // characters.
  return s.substr(a, b - a + 1);
}

// "HTTP/1.1 200 OK" -> 200; 0 when it cannot be read.
unsigned statusAus(const std::string& zeile) {
  const auto leer = zeile.find(' ');
  if (leer == std::string::npos) return 0;
  unsigned wert = 0;
  std::size_t i = leer + 1;
  // At most three digits are read after the first space: "HTTP/1.1 404 Not Found" goes 4, 40, 404
  // and the reason phrase is never looked at.
  for (int stellen = 0; i < zeile.size() && stellen < 3; ++i, ++stellen) {
    if (zeile[i] < '0' || zeile[i] > '9') return 0;
    wert = wert * 10 + static_cast<unsigned>(zeile[i] - '0');
  }
  return wert;
}

// Adds to what `a` already holds, since one response may spread its properties over several
// propstat blocks. Unknown properties are skipped, and those not sent keep their defaults.
void eigenschaftenLesen(const xmlNode* prop, DavAntwort& a) {
  for (const xmlNode* p = prop->children; p; p = p->next) {
    if (ist(p, kDav, "getetag")) {
      a.etag = getrimmt(inhalt(p));
    } else if (ist(p, kCaldav, "calendar-data")) {
      // Kept untrimmed, unlike the ETag and the addresses, so the calendar text stays as the
      // parser delivers it.
      a.kalenderDaten = inhalt(p);
    } else if (ist(p, kDav, "displayname")) {
      a.anzeigeName = inhalt(p);
    } else if (ist(p, kDav, "resourcetype")) {
      a.istKalender = kind(p, kCaldav, "calendar") != nullptr;
      a.istSammlung = kind(p, kDav, "collection") != nullptr;
    } else if (ist(p, kCaldav, "supported-calendar-component-set")) {
      for (const xmlNode* c = p->children; c; c = c->next) {
        if (!ist(c, kCaldav, "comp")) continue;
        xmlChar* name = xmlGetProp(c, reinterpret_cast<const xmlChar*>("name"));
        if (name) a.komponenten.emplace_back(reinterpret_cast<const char*>(name));
        xmlFree(name);
      }
    } else if (ist(p, kDav, "current-user-principal")) {
      if (const xmlNode* h = kind(p, kDav, "href")) a.benutzerPrinzipal = getrimmt(inhalt(h));
    } else if (ist(p, kCaldav, "calendar-home-set")) {
      if (const xmlNode* h = kind(p, kDav, "href")) a.kalenderHeimat = getrimmt(inhalt(h));
    }
  }
}

// The parse stops at the first entity declaration: a server has no business declaring any,
// and that is where expansion bombs live.
// (The context's _private is cleared when a read starts, so the flag lives here.)
thread_local bool entitaetDeklariert = false;

void entitaetGesehen(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  entitaetDeklariert = true;
  xmlStopParser(static_cast<xmlParserCtxtPtr>(ctx));
}

}  // namespace

std::optional<MultiStatus> multiStatusLesen(std::string_view text, std::string* grund) {
  auto scheitern = [&](const char* warum) -> std::optional<MultiStatus> {
    if (grund) *grund = warum;
    return std::nullopt;
  };
  // libxml2 takes the length as an int, so the cast below must not overflow.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return scheitern("the answer is too large");

  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) return scheitern("out of memory");
  // The flag survives from the previous read on this thread and must be cleared before parsing, or
  // one refused answer would make later ones fail too.
  entitaetDeklariert = false;
  ctxt->sax->entityDecl = &entitaetGesehen;
  // No network, no external subset, no substitution, no messages on stderr.
  const int optionen = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  xmlDocPtr doc = xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()),
                                    "antwort.xml", nullptr, optionen);
  // Read before the context is freed; the document is separate and outlives it.
  const bool wohlgeformt = ctxt->wellFormed != 0;
  xmlFreeParserCtxt(ctxt);
  // Frees the tree on every return below, including the early failures.
  struct DocFrei {
    xmlDocPtr d;
    ~DocFrei() {
      if (d) xmlFreeDoc(d);
    }
  } frei{doc};

  // Tested first, because a parse stopped by the handler may also leave no usable document, and
  // the reason given would then be the wrong one.
  if (entitaetDeklariert) return scheitern("the answer declares entities");
  if (!doc || !wohlgeformt) return scheitern("the answer is not well-formed XML");
  if (doc->intSubset || doc->extSubset) return scheitern("the answer has a document type");
  const xmlNode* wurzel = xmlDocGetRootElement(doc);
  if (!ist(wurzel, kDav, "multistatus")) return scheitern("the answer is no DAV multistatus");

  MultiStatus ms;
  for (const xmlNode* r = wurzel->children; r; r = r->next) {
    if (ist(r, kDav, "sync-token")) {
      ms.syncToken = getrimmt(inhalt(r));
      continue;
    }
    if (!ist(r, kDav, "response")) continue;
    DavAntwort a;
    const xmlNode* href = kind(r, kDav, "href");
    // One response without an address discards the whole answer instead of leaving a resource out
    // unnoticed.
    if (!href) return scheitern("a response without href");
    a.href = getrimmt(inhalt(href));
    // Only a status directly under the response counts here; the ones inside propstat belong to
    // single properties.
    if (const xmlNode* st = kind(r, kDav, "status")) a.status = statusAus(getrimmt(inhalt(st)));
    for (const xmlNode* ps = r->children; ps; ps = ps->next) {
      if (!ist(ps, kDav, "propstat")) continue;
      const xmlNode* st = kind(ps, kDav, "status");
      const xmlNode* prop = kind(ps, kDav, "prop");
      if (!st || !prop) continue;
      if (statusAus(getrimmt(inhalt(st))) / 100 != 2) continue;
      eigenschaftenLesen(prop, a);
    }
    ms.antworten.push_back(std::move(a));
  }
  return ms;
}

// Works byte by byte, which leaves UTF-8 intact because the five characters are ASCII. "Obst &
// Brot" grows from 11 to 15 bytes, so the reserved size is only a starting point.
std::string xmlText(std::string_view text) {
  std::string aus;
  aus.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': aus += "&amp;"; break;
      case '<': aus += "&lt;"; break;
      case '>': aus += "&gt;"; break;
      case '"': aus += "&quot;"; break;
      case '\'': aus += "&apos;"; break;
      default: aus += c;
    }
  }
  return aus;
}

std::string propfindPrinzipal() {
  return R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:"><d:prop><d:current-user-principal/></d:prop></d:propfind>)";
}

std::string propfindHeimat() {
  return R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav"><d:prop><c:calendar-home-set/></d:prop></d:propfind>)";
}

std::string propfindSammlungen() {
  return R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav"><d:prop><d:resourcetype/><d:displayname/><c:supported-calendar-component-set/></d:prop></d:propfind>)";
}

// Names VTODO as the only component, so the new collection is requested as a task list, not one
// for events.
std::string mkcalendarKoerper(std::string_view anzeigeName) {
  return R"(<?xml version="1.0" encoding="utf-8"?>
<c:mkcalendar xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav"><d:set><d:prop><d:displayname>)" +
         xmlText(anzeigeName) +
         R"(</d:displayname><c:supported-calendar-component-set><c:comp name="VTODO"/></c:supported-calendar-component-set></d:prop></d:set></c:mkcalendar>)";
}

std::string aufgabenAbfrage() {
  return R"(<?xml version="1.0" encoding="utf-8"?>
<c:calendar-query xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav"><d:prop><d:getetag/><c:calendar-data/></d:prop><c:filter><c:comp-filter name="VCALENDAR"><c:comp-filter name="VTODO"/></c:comp-filter></c:filter></c:calendar-query>)";
}

// An empty token still produces the sync-token element, which is how the protocol asks for the
// initial, complete state. Level 1 covers only the collection's direct members.
std::string syncSammlung(std::string_view token, bool mitDaten) {
  return R"(<?xml version="1.0" encoding="utf-8"?>
<d:sync-collection xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav"><d:sync-token>)" +
         xmlText(token) + R"(</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/>)" +
         (mitDaten ? "<c:calendar-data/>" : "") + "</d:prop></d:sync-collection>";
}

std::string kalenderMultiget(const std::vector<std::string>& hrefs) {
  std::string k = R"(<?xml version="1.0" encoding="utf-8"?>
<c:calendar-multiget xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav"><d:prop><d:getetag/><c:calendar-data/></d:prop>)";
  // Addresses are escaped as well, since a bare & in one would break the XML.
  for (const auto& h : hrefs) k += "<d:href>" + xmlText(h) + "</d:href>";
  return k + "</c:calendar-multiget>";
}

}  // namespace korvella::sync
