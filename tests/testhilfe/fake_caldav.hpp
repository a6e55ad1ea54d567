#pragma once

// A small CalDAV server in the test process, on FakeDienstServer: one user, one home with
// task lists made by MKCALENDAR, tasks kept in memory with ETags. Enough for the window's
// sync to find or make its lists, read them and write tasks; `fehler` makes every request
// after setup fail with that status.

#include <map>
#include <string>

#include "testhilfe/fake_dienst_server.hpp"

namespace korvella::test {

class FakeCaldav {
 public:
  FakeCaldav() {
    server_.beantworte([this](const FakeDienstServer::Anfrage& a) { return antworten_(a); });
  }

  // The address the user types: the home of the task lists.
  std::string adresse() const { return server_.basis() + "/dav/"; }
  FakeDienstServer& server() { return server_; }

  std::string passwort = "geheim";
  // 0: answer; otherwise every request gets this status.
  unsigned fehler = 0;
  // Task lists by path, each with its name and its tasks (path -> calendar text).
  struct Liste {
    std::string name;
    std::map<std::string, std::string> aufgaben;
  };
  std::map<std::string, Liste> listen;
  int puts = 0;

 private:
  static FakeDienstServer::Antwort xml(unsigned status, std::string koerper) {
    FakeDienstServer::Antwort r;
    r.status = status;
    r.inhaltsTyp = "application/xml; charset=utf-8";
    r.koerper = std::move(koerper);
    return r;
  }
  static std::string etag(const std::string& text) {
    return "\"" + std::to_string(std::hash<std::string>{}(text)) + "\"";
  }

  FakeDienstServer::Antwort antworten_(const FakeDienstServer::Anfrage& a) {
    FakeDienstServer::Antwort r;
    if (fehler != 0) {
      r.status = fehler;
      return r;
    }
    gchar* b64 = g_base64_encode(reinterpret_cast<const guchar*>(("anna:" + passwort).data()),
                                 ("anna:" + passwort).size());
    const bool erlaubt = a.kopf("Authorization") == std::string("Basic ") + b64;
    g_free(b64);
    if (!erlaubt) {
      r.status = 401;
      return r;
    }
    const std::string kopf =
        R"(<d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">)";
    if (a.methode == "PROPFIND" && a.pfad == "/dav/" && a.kopf("Depth") == "0")
      return xml(207, kopf + R"(<d:response><d:href>/dav/</d:href><d:propstat><d:prop>
<d:current-user-principal><d:href>/dav/</d:href></d:current-user-principal>
<c:calendar-home-set><d:href>/dav/</d:href></c:calendar-home-set>
</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response></d:multistatus>)");
    if (a.methode == "PROPFIND" && a.pfad == "/dav/") {
      std::string k = kopf + "<d:response><d:href>/dav/</d:href><d:propstat><d:prop>"
                             "<d:resourcetype><d:collection/></d:resourcetype></d:prop>"
                             "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
      for (const auto& [pfad, l] : listen)
        k += "<d:response><d:href>" + pfad +
             "</d:href><d:propstat><d:prop><d:resourcetype><d:collection/><c:calendar/>"
             "</d:resourcetype><d:displayname>" + l.name +
             "</d:displayname><c:supported-calendar-component-set><c:comp name=\"VTODO\"/>"
             "</c:supported-calendar-component-set></d:prop>"
             "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
      return xml(207, k + "</d:multistatus>");
    }
    if (a.methode == "MKCALENDAR") {
      const auto anfang = a.koerper.find("displayname>");
      const auto ende = a.koerper.find("</", anfang);
      Liste l;
      if (anfang != std::string::npos && ende != std::string::npos)
        l.name = a.koerper.substr(anfang + 12, ende - anfang - 12);
      listen[a.pfad] = std::move(l);
      r.status = 201;
      return r;
    }
    const auto ende = a.pfad.rfind('/');
    const std::string sammlung = a.pfad.substr(0, ende + 1);
    if (a.methode == "REPORT" && listen.contains(a.pfad)) {
      std::string k = kopf;
      for (const auto& [pfad, text] : listen[a.pfad].aufgaben) {
        gchar* t = g_markup_escape_text(text.c_str(), -1);
        k += "<d:response><d:href>" + pfad + "</d:href><d:propstat><d:prop><d:getetag>" +
             etag(text) + "</d:getetag><c:calendar-data>" + t +
             "</c:calendar-data></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>"
             "</d:response>";
        g_free(t);
      }
      return xml(207, k + "</d:multistatus>");
    }
    if (a.methode == "PUT" && listen.contains(sammlung)) {
      listen[sammlung].aufgaben[a.pfad] = a.koerper;
      ++puts;
      r.status = 201;
      r.kopfzeilen = {{"ETag", etag(a.koerper)}};
      return r;
    }
    if (a.methode == "DELETE" && listen.contains(sammlung)) {
      listen[sammlung].aufgaben.erase(a.pfad);
      r.status = 204;
      return r;
    }
    r.status = 404;
    return r;
  }

  FakeDienstServer server_;
};

}  // namespace korvella::test
