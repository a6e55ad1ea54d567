// Reading WebDAV multistatus answers: what a CalDAV server sends, and what a hostile one might.
#include <gtest/gtest.h>

#include "logik/sync/dav_xml.hpp"

namespace korvella::sync {
namespace {

// Test a REPORT answer as Radicale writes it: a task with its ETag and data, a removed member
// with a 404 status, and the sync token.
TEST(SyncDavXml, AufgabenUndSyncToken) {
  const std::string text = R"(<?xml version="1.0" encoding="utf-8"?>
<multistatus xmlns="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">
  <response><href>/user/liste/a.ics</href>
    <propstat><prop><getetag>"123"</getetag><C:calendar-data>BEGIN:VCALENDAR&#13;
END:VCALENDAR&#13;
</C:calendar-data></prop><status>HTTP/1.1 200 OK</status></propstat>
    <propstat><prop><displayname/></prop><status>HTTP/1.1 404 Not Found</status></propstat>
  </response>
  <response><href>/user/liste/weg.ics</href><status>HTTP/1.1 404 Not Found</status></response>
  <sync-token>http://radicale.org/ns/sync/abc</sync-token>
</multistatus>)";
  std::string grund;
  const auto ms = multiStatusLesen(text, &grund);
  ASSERT_TRUE(ms) << grund;
  ASSERT_EQ(ms->antworten.size(), 2u);
  EXPECT_EQ(ms->antworten[0].href, "/user/liste/a.ics");
  EXPECT_EQ(ms->antworten[0].etag, "\"123\"");
  EXPECT_EQ(ms->antworten[0].kalenderDaten, "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
  EXPECT_FALSE(ms->antworten[0].anzeigeName);
  EXPECT_EQ(ms->antworten[1].status, 404u);
  EXPECT_EQ(ms->syncToken, "http://radicale.org/ns/sync/abc");
}

// Test discovery answers: the principal, the calendar home and a task list with its components.
TEST(SyncDavXml, Entdeckung) {
  const std::string text = R"(<d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">
<d:response><d:href>/user/</d:href><d:propstat><d:prop>
 <d:current-user-principal><d:href>/principals/user/</d:href></d:current-user-principal>
 <c:calendar-home-set><d:href> /calendars/user/ </d:href></c:calendar-home-set>
</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
<d:response><d:href>/calendars/user/aldi/</d:href><d:propstat><d:prop>
 <d:resourcetype><d:collection/><c:calendar/></d:resourcetype><d:displayname>Aldi &amp; Co</d:displayname>
 <c:supported-calendar-component-set><c:comp name="VTODO"/></c:supported-calendar-component-set>
</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
</d:multistatus>)";
  const auto ms = multiStatusLesen(text);
  ASSERT_TRUE(ms);
  ASSERT_EQ(ms->antworten.size(), 2u);
  EXPECT_EQ(ms->antworten[0].benutzerPrinzipal, "/principals/user/");
  EXPECT_EQ(ms->antworten[0].kalenderHeimat, "/calendars/user/");
  EXPECT_TRUE(ms->antworten[1].istKalender);
  EXPECT_EQ(ms->antworten[1].anzeigeName, "Aldi & Co");
  EXPECT_EQ(ms->antworten[1].komponenten, std::vector<std::string>{"VTODO"});
}

// Test hostile and broken answers: each is refused with a reason, at once, and nothing from
// outside the text is loaded.
TEST(SyncDavXml, FeindlicheAntworten) {
  // A billion laughs: each level ten references of the one before.
  std::string lachen;
  lachen = R"(<?xml version="1.0"?><!DOCTYPE d:multistatus [<!ENTITY a0 "lol">)";
  for (int i = 1; i <= 9; ++i) {
    lachen += "<!ENTITY a" + std::to_string(i) + " \"";
    for (int j = 0; j < 10; ++j) lachen += "&a" + std::to_string(i - 1) + ";";
    lachen += "\">";
  }
  lachen += R"(]><d:multistatus xmlns:d="DAV:"><d:response><d:href>&a9;</d:href></d:response></d:multistatus>)";

  struct Fall {
    const char* was;
    std::string text;
  };
  const std::vector<Fall> faelle = {
      {"leer", ""},
      {"kein XML", "<<<>"},
      {"abgeschnitten", R"(<d:multistatus xmlns:d="DAV:"><d:response><d:href>/a)"},
      {"falsche Wurzel", R"(<d:propfind xmlns:d="DAV:"/>)"},
      {"ohne Namensraum", "<multistatus><response><href>/a</href></response></multistatus>"},
      {"Entitätenbombe", lachen},
      {"externe Entität",
       R"(<?xml version="1.0"?><!DOCTYPE m [<!ENTITY x SYSTEM "file:///etc/passwd">]><m>&x;</m>)"},
      {"Dokumenttyp von außen",
       R"(<?xml version="1.0"?><!DOCTYPE m SYSTEM "http://127.0.0.1:1/m.dtd"><d:multistatus xmlns:d="DAV:"/>)"},
      {"Antwort ohne href",
       R"(<d:multistatus xmlns:d="DAV:"><d:response><d:status>HTTP/1.1 200 OK</d:status></d:response></d:multistatus>)"},
  };
  for (const Fall& f : faelle) {
    std::string grund;
    EXPECT_FALSE(multiStatusLesen(f.text, &grund)) << f.was;
    EXPECT_FALSE(grund.empty()) << f.was;
  }
}

// Test that the request bodies carry a display name as text, whatever it holds.
TEST(SyncDavXml, AnzeigeNameImKoerper) {
  const std::string k = mkcalendarKoerper("Aldi <&> \"Süd\"");
  EXPECT_NE(k.find("Aldi &lt;&amp;&gt; &quot;Süd&quot;"), std::string::npos) << k;
  EXPECT_NE(k.find(R"(<c:comp name="VTODO"/>)"), std::string::npos);
}

}  // namespace
}  // namespace korvella::sync
