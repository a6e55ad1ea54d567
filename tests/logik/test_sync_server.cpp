// The CalDAV client's rules about where the password goes and what it accepts, against a fake
// server on 127.0.0.1.
#include <gtest/gtest.h>

#include "logik/base64.hpp"
#include "logik/sync/aufgaben_server.hpp"
#include "testhilfe/fake_dienst_server.hpp"

namespace korvella::sync {
namespace {

using test::FakeDienstServer;

const std::string kMultistatus =
    R"(<d:multistatus xmlns:d="DAV:"><d:response><d:href>/</d:href></d:response></d:multistatus>)";

// Test which addresses may be used at all: https anywhere, plain http only on this computer.
TEST(SyncServer, ZulaessigeAdressen) {
  struct Fall {
    const char* url;
    bool erlaubt;
  };
  for (const Fall& f : {Fall{"https://dav.example.org/", true}, Fall{"http://127.0.0.1:5232/", true},
                        Fall{"http://localhost/dav/", true}, Fall{"http://[::1]:8080/", true},
                        Fall{"http://127.8.9.10/", true}, Fall{"http://dav.example.org/", false},
                        Fall{"http://192.168.1.2/", false}, Fall{"ftp://127.0.0.1/", false},
                        Fall{"dav.example.org", false}, Fall{"", false}})
    EXPECT_EQ(!adresseUnzulaessig(f.url), f.erlaubt) << f.url;
}

// Test that the password goes along on the configured server, through a redirect on the same
// server, and never to another one: a redirect there is refused before anything is sent.
TEST(SyncServer, PasswortNurZumEigenenServer) {
  FakeDienstServer server;
  server.beantworte([&](const FakeDienstServer::Anfrage& a) {
    FakeDienstServer::Antwort r;
    r.inhaltsTyp = "application/xml";
    if (a.pfad == "/alt/") {
      r.status = 301;
      r.kopfzeilen = {{"Location", "/neu/"}};
    } else if (a.pfad == "/weg/") {
      r.status = 307;
      // Another host of this computer: refused before any connection is made.
      r.kopfzeilen = {{"Location", "http://127.0.0.2:" + std::to_string(server.port()) + "/"}};
    } else {
      r.status = 207;
      r.koerper = kMultistatus;
    }
    return r;
  });
  const std::string erwartet = "Basic " + base64::kodieren("anna:geheim");

  CaldavServer gleich(server.basis() + "/alt/", "anna", "geheim");
  EXPECT_TRUE(warteBlockierend(gleich.pruefen()).ok());
  ASSERT_EQ(server.anfragen().size(), 2u);
  EXPECT_EQ(server.anfragen()[1].pfad, "/neu/");
  for (const auto& a : server.anfragen()) EXPECT_EQ(a.kopf("Authorization"), erwartet);

  server.vergessen();
  CaldavServer fremd(server.basis() + "/weg/", "anna", "geheim");
  const DavErgebnis<bool> e = warteBlockierend(fremd.pruefen());
  ASSERT_FALSE(e.ok());
  EXPECT_EQ(e.fehler.art, DavFehler::Art::adresse);
  EXPECT_EQ(server.anfragen().size(), 1u);
}

// Test that a listing naming tasks on another server does not lead the client there, and that
// refused and failing answers come back as the kind of failure the user is told about.
TEST(SyncServer, AntwortenDesServers) {
  FakeDienstServer server;
  struct Fall {
    unsigned status;
    DavFehler::Art art;
  };
  for (const Fall& f : {Fall{401, DavFehler::Art::abgelehnt}, Fall{403, DavFehler::Art::abgelehnt},
                        Fall{500, DavFehler::Art::server}, Fall{404, DavFehler::Art::nichtGefunden}}) {
    server.antworte(f.status, "");
    CaldavServer s(server.basis() + "/", "anna", "geheim");
    const DavErgebnis<Auflistung> e = warteBlockierend(s.auflisten(server.basis() + "/k/"));
    ASSERT_FALSE(e.ok()) << f.status;
    EXPECT_EQ(e.fehler.art, f.art) << f.status;
    EXPECT_FALSE(e.fehler.meldung.empty());
  }

  server.antworte(207, R"(<d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">
<d:response><d:href>https://anderswo.example/k/x.ics</d:href><d:propstat><d:prop>
<c:calendar-data>BEGIN:VCALENDAR
BEGIN:VTODO
UID:x
SUMMARY:Milch
END:VTODO
END:VCALENDAR
</c:calendar-data></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
<d:response><d:href>/k/kaputt.ics</d:href><d:propstat><d:prop><c:calendar-data>kein Kalender</c:calendar-data>
</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
</d:multistatus>)");
  CaldavServer s(server.basis() + "/", "anna", "geheim");
  const DavErgebnis<Auflistung> e = warteBlockierend(s.auflisten(server.basis() + "/k/"));
  ASSERT_TRUE(e.ok());
  EXPECT_TRUE(e.wert->unlesbar.contains(server.basis() + "/k/kaputt.ics"));
  // A task on another server is listed with its address, and writing it is refused.
  ASSERT_TRUE(e.wert->aufgaben.contains("x"));
  server.vergessen();
  const auto w = warteBlockierend(s.schreiben(e.wert->aufgaben.at("x").href, "x", "\"1\""));
  ASSERT_FALSE(w.ok());
  EXPECT_EQ(w.fehler.art, DavFehler::Art::adresse);
  EXPECT_TRUE(server.anfragen().empty());
}

}  // namespace
}  // namespace korvella::sync
