// Online translation: the exact requests to MyMemory, DeepL and LibreTranslate, how their
// answers are read, the cache, and that every failure ends in "no translation". Real HTTP
// against fake services on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstdlib>

#include "fakes/gzip_gepolstert.hpp"
#include "logik/dienst_adressen.hpp"
#include "logik/geheim_speicher.hpp"
#include "logik/http_client.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"
#include "testhilfe/fake_dienst_server.hpp"
#include "testhilfe/temp_verzeichnis.hpp"
#include "logik/ml_translator.hpp"

namespace korvella {
namespace {

using namespace std::chrono_literals;
using Ergebnis = std::optional<std::string>;

// Lets the loop handle whatever is already due, e.g. a request that should not have gone out.
void ausstehendesAbarbeiten() {
  // With FALSE the iteration does not block: it returns true while it dispatched something and
  // false once nothing is ready, so the loop ends by itself even when no request is pending.
  // Nothing is waited for, so work that becomes due later is not covered.
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

// The translator is used through static members, so its state outlives a fixture object; SetUp and
// TearDown both reset it to keep the tests independent of their order.
class MlTranslatorTest : public ::testing::Test {
 protected:
  // The three services all point at the one fake server, so a test tells them apart by path,
  // header and body. The addresses are stored before the translator is initialized with the
  // preferences.
  void SetUp() override {
    ::setenv("KORVELLA_GEHEIMNISSE", "datei", 1);
    MlTranslator::zuruecksetzen();
    auto& prefs = PraeferenzSpeicher::instanz();
    for (const char* key :
         {schluessel::kMymemoryUrl, schluessel::kDeeplUrl, schluessel::kLibretranslateUrl})
      prefs.setString(key, server.basis());
    MlTranslator::initialize(prefs, geheim);
  }
  // Runs while server, geheim and daten still exist, since members are destroyed after TearDown.
  // The translator is reset before the preferences it was initialized with are closed.
  void TearDown() override {
    MlTranslator::zuruecksetzen();
    PraeferenzSpeicher::instanzSchliessen();
  }

  // Source language is German, the service is whichever one is current. Blocks until the answer, a
  // failure or the time limit; an empty optional means no translation, which differs from an empty
  // text.
  Ergebnis nachEnglisch(const std::string& text) {
    return warteBlockierend(MlTranslator::translate(text, "en"));
  }

  // Must stay declared before geheim, whose initializer reads daten.pfad(); members are built in
  // this order and destroyed in reverse.
  test::TempDatenVerzeichnis daten;
  GeheimSpeicher geheim{daten.pfad(), GeheimSpeicher::Ort::nurDatei};
  // Each test gets its own server, so the list of recorded requests starts empty.
  test::FakeDienstServer server;
};

// Test every service gets its request exactly as it expects it, UTF-8 and reserved characters
// included, and its answer is read.
TEST_F(MlTranslatorTest, AnfragenJeDienst) {
  // Two different keys, so one sent to the wrong service would show in the exact comparisons
  // below.
  ASSERT_TRUE(MlTranslator::setApiKey(UebersetzerTyp::deepl, "dk-1234:fx"));
  ASSERT_TRUE(MlTranslator::setApiKey(UebersetzerTyp::libretranslate, "lk-5678"));

  MlTranslator::_aktuellerUebersetzer = UebersetzerTyp::mymemory;
  server.antworte(200, R"({"responseData":{"translatedText":"Apples & pears"}})");
  EXPECT_EQ(nachEnglisch("Äpfel & Birnen"), "Apples & pears");
  // ASSERT and not EXPECT, because the block below takes element 0 of the list.
  ASSERT_EQ(server.anfragen().size(), 1u);
  {
    const auto& a = server.anfragen()[0];
    EXPECT_EQ(a.methode, "GET");
    EXPECT_EQ(a.pfad, "/get");
    // Ä is the two bytes C3 84, a space becomes %20 and & becomes %26; a bare & would end the q
    // parameter after "Äpfel ". The | between the language codes goes out as it is.
    EXPECT_EQ(a.query, "q=%C3%84pfel%20%26%20Birnen&langpair=de|en");
    EXPECT_EQ(a.koerper, "");
    EXPECT_FALSE(a.hatKopf("Authorization"));
  }

  MlTranslator::_aktuellerUebersetzer = UebersetzerTyp::deepl;
  // Drops the recorded MyMemory request, so size 1 and index 0 below refer to the DeepL request.
  server.vergessen();
  server.antworte(200, R"({"translations":[{"detected_source_language":"PL","text":"Äpfel"}]})");
  EXPECT_EQ(warteBlockierend(MlTranslator::translateToGerman("Jabłka (1/2)", "pl")), "Äpfel");
  ASSERT_EQ(server.anfragen().size(), 1u);
  {
    const auto& a = server.anfragen()[0];
    EXPECT_EQ(a.methode, "POST");
    EXPECT_EQ(a.pfad, "/v2/translate");
    EXPECT_EQ(a.query, "");
    EXPECT_EQ(a.kopf("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(a.kopf("Authorization"), "DeepL-Auth-Key dk-1234:fx");
    // Form encoding, unlike the query above: a space becomes +. The ł is C5 82, and the code
    // passed in as "pl" goes out in upper case.
    EXPECT_EQ(a.koerper, "text=Jab%C5%82ka+%281%2F2%29&source_lang=PL&target_lang=DE");
  }

  MlTranslator::_aktuellerUebersetzer = UebersetzerTyp::libretranslate;
  server.vergessen();
  server.antworte(200, R"({"translatedText":"Appels \"rood\""})");
  EXPECT_EQ(warteBlockierend(MlTranslator::translate("Äpfel \"rot\"", "nl")), "Appels \"rood\"");
  ASSERT_EQ(server.anfragen().size(), 1u);
  {
    const auto& a = server.anfragen()[0];
    EXPECT_EQ(a.methode, "POST");
    EXPECT_EQ(a.pfad, "/translate");
    EXPECT_EQ(a.kopf("Content-Type"), "application/json");
    EXPECT_FALSE(a.hatKopf("Authorization"));
    // Compared as a whole string, so the order of the members and the absence of spaces are fixed
    // too. Quotes in the text are escaped, while Ä stays as raw UTF-8.
    EXPECT_EQ(a.koerper,
              R"({"q":"Äpfel \"rot\"","source":"de","target":"nl","api_key":"lk-5678"})");
  }
}

// Test without stored keys DeepL gets the placeholder and LibreTranslate an empty key.
TEST_F(MlTranslatorTest, OhneSchluessel) {
  MlTranslator::_aktuellerUebersetzer = UebersetzerTyp::deepl;
  server.antworte(200, R"({"translations":[{"text":"Bread"}]})");
  EXPECT_EQ(nachEnglisch("Brot"), "Bread");
  MlTranslator::_aktuellerUebersetzer = UebersetzerTyp::libretranslate;
  server.antworte(200, R"({"translatedText":"Milk"})");
  EXPECT_EQ(nachEnglisch("Milch"), "Milk");

  // There was no vergessen() between the two calls, so index 0 is DeepL and index 1
  // LibreTranslate.
  ASSERT_EQ(server.anfragen().size(), 2u);
  EXPECT_EQ(server.anfragen()[0].kopf("Authorization"), "DeepL-Auth-Key deepl_api_key_placeholder");
  EXPECT_EQ(server.anfragen()[1].koerper,
            R"({"q":"Milch","source":"de","target":"en","api_key":""})");
}

// Test the answers each service may give and what comes of them; texts are cached, a missing
// result is not, so the next call asks again.
TEST_F(MlTranslatorTest, AntwortenJeDienst) {
  struct Fall {
    UebersetzerTyp dienst;
    unsigned status;
    const char* koerper;
    Ergebnis erwartet;
  };
  const auto M = UebersetzerTyp::mymemory;
  const auto D = UebersetzerTyp::deepl;
  const auto L = UebersetzerTyp::libretranslate;
  // An empty text is no translation from MyMemory but a valid result from DeepL and
  // LibreTranslate. Markup that leaves nothing behind, as "<i></i>" from DeepL, is no translation.
  // The rows with status 403, 456 and 400 carry a usable text in their body, so it is the status
  // that rejects them. Known entities are decoded, an unknown one stays as written, and references
  // to control characters vanish: "A&#0;B&#x1B;C" gives "ABC".
  const Fall faelle[] = {
      {M, 200, R"({"responseData":{"translatedText":"Apples"},"quotaFinished":false})", "Apples"},
      {M, 200, R"({"responseData":{"translatedText":""}})", std::nullopt},
      {M, 200, R"({"responseData":{"translatedText":5}})", std::nullopt},
      {M, 200, R"({"responseData":{"translatedText":null}})", std::nullopt},
      {M, 200, R"({"responseData":"Apples"})", std::nullopt},
      {M, 200, R"({"translatedText":"Apples"})", std::nullopt},
      {M, 200, R"(["Apples"])", std::nullopt},
      {M, 200, "<html>busy</html>", std::nullopt},
      {M, 200, "", std::nullopt},
      {M, 403, R"({"responseData":{"translatedText":"Apples"}})", std::nullopt},
      {M, 500, "", std::nullopt},
      {D, 200, R"({"translations":[{"text":"Apples"},{"text":"Other"}]})", "Apples"},
      {D, 200, R"({"translations":[{"text":""}]})", ""},
      {D, 200, R"({"translations":[]})", std::nullopt},
      {D, 200, R"({"translations":[{}]})", std::nullopt},
      {D, 200, R"({"translations":[{"text":null}]})", std::nullopt},
      {D, 200, R"({"translations":[{"text":["Apples"]}]})", std::nullopt},
      {D, 200, R"({"translations":["Apples"]})", std::nullopt},
      {D, 200, R"({"translations":{"text":"Apples"}})", std::nullopt},
      {D, 200, "{\"translations\":[{\"text\":\"Apples\"}]", std::nullopt},
      {D, 456, R"({"translations":[{"text":"Apples"}]})", std::nullopt},
      {D, 403, R"({"message":"Forbidden"})", std::nullopt},
      {L, 200, R"({"translatedText":"Apples"})", "Apples"},
      {L, 200, R"({"translatedText":""})", ""},
      {L, 200, R"({"translatedText":["Apples"]})", std::nullopt},
      {L, 200, R"({"error":"x"})", std::nullopt},
      {L, 200, R"("Apples")", std::nullopt},
      {L, 200, "Apples", std::nullopt},
      {L, 400, R"({"translatedText":"Apples"})", std::nullopt},
      // Markup never becomes part of a name; a "<" that starts no tag stays.
      {L, 200, R"({"translatedText":"<b>XX</b>unicorn dust"})", "XXunicorn dust"},
      {M, 200, R"({"responseData":{"translatedText":"Rock &amp; Roll &#39;n&#x27; &lt;3 &unbekannt;"}})",
       "Rock & Roll 'n' <3 &unbekannt;"},
      {D, 200, R"({"translations":[{"text":"<span class=\"x\">Milk</span> <3"}]})", "Milk <3"},
      {D, 200, R"({"translations":[{"text":"<i></i>"}]})", std::nullopt},
      {M, 200, R"({"responseData":{"translatedText":"A&#0;B&#x1B;C"}})", "ABC"},
  };
  int n = 0;
  for (const Fall& f : faelle) {
    // A new word per row, Wort0, Wort1 and so on; with a repeated word the cache would answer from
    // an earlier row and the server would not be asked.
    const std::string text = "Wort" + std::to_string(n++);
    const std::string fall = std::string(uebersetzerTypName(f.dienst)) + " " +
                             std::to_string(f.status) + " " + f.koerper;
    MlTranslator::_aktuellerUebersetzer = f.dienst;
    server.vergessen();
    server.antworte(f.status, f.koerper);

    EXPECT_EQ(nachEnglisch(text), f.erwartet) << fall;
    // The second call shows whether the first was cached: one request in total if there was a
    // result, two if there was none. An empty text counts as a result and is cached.
    nachEnglisch(text);
    EXPECT_EQ(server.anfragen().size(), f.erwartet ? 1u : 2u) << fall;
    // The key is source language, target language and text, as in "de_en_Wort0"; the service is
    // not part of it.
    auto it = MlTranslator::_onlineCache.find("de_en_" + text);
    if (f.erwartet) {
      // Has to stop the test here, since the next line dereferences the iterator.
      ASSERT_NE(it, MlTranslator::_onlineCache.end()) << fall;
      EXPECT_EQ(it->second, *f.erwartet) << fall;
    } else {
      EXPECT_EQ(it, MlTranslator::_onlineCache.end()) << fall;
    }
  }
}

// Test the cases answered without a request: empty text, German on both sides, the cache.
TEST_F(MlTranslatorTest, OhneAnfrage) {
  // This answer differs from all the inputs below, so a request sent by mistake would also show in
  // the result. It stays set and serves the real request for "Brot" at the end.
  server.antworte(200, R"({"responseData":{"translatedText":"Bread"}})");
  EXPECT_EQ(warteBlockierend(MlTranslator::translate("", "en")), "");
  EXPECT_EQ(warteBlockierend(MlTranslator::translateToGerman("", "pl")), "");
  EXPECT_EQ(warteBlockierend(MlTranslator::translate("Aepfel", "de")), "Aepfel");
  EXPECT_EQ(warteBlockierend(MlTranslator::translateToGerman("Chleb", "de")), "Chleb");
  // A request may be started but not yet have reached the server; without running the loop the
  // empty list would prove little.
  ausstehendesAbarbeiten();
  EXPECT_TRUE(server.anfragen().empty());

  // Both directions have their own keys; a service change keeps what was learnt.
  MlTranslator::_onlineCache["pl_de_Chleb"] = "Brot";
  // Same word and same language pair as the entry above, but a different value, so mixing up the
  // directions would be noticed.
  MlTranslator::_onlineCache["de_pl_Chleb"] = "Chleb?";
  MlTranslator::_aktuellerUebersetzer = UebersetzerTyp::deepl;
  EXPECT_EQ(warteBlockierend(MlTranslator::translateToGerman("Chleb", "pl")), "Brot");
  EXPECT_EQ(warteBlockierend(MlTranslator::translate("Chleb", "pl")), "Chleb?");
  ausstehendesAbarbeiten();
  EXPECT_TRUE(server.anfragen().empty());

  MlTranslator::_aktuellerUebersetzer = UebersetzerTyp::mymemory;
  EXPECT_EQ(nachEnglisch("Brot"), "Bread");
  EXPECT_EQ(MlTranslator::_onlineCache.at("de_en_Brot"), "Bread");
  MlTranslator::_aktuellerUebersetzer = UebersetzerTyp::libretranslate;
  EXPECT_EQ(nachEnglisch("Brot"), "Bread");
  // The first "Brot" went to MyMemory; the second, with LibreTranslate selected, came from the
  // cache.
  EXPECT_EQ(server.anfragen().size(), 1u);
}

// Test two requests for one key both go out while in flight, and both get the answer.
TEST_F(MlTranslatorTest, GleichzeitigeAnfragen) {
  server.antworte(200, R"({"responseData":{"translatedText":"Butter"}})");
  // Both calls start before either is waited for. The cache is filled by an answer, so the second
  // call finds no entry yet; waiting for a first would leave one request instead of two.
  auto a = MlTranslator::translate("Butter", "en");
  auto b = MlTranslator::translate("Butter", "en");
  EXPECT_EQ(warteBlockierend(std::move(a)), "Butter");
  EXPECT_EQ(warteBlockierend(std::move(b)), "Butter");
  EXPECT_EQ(server.anfragen().size(), 2u);
}

// Test a service that never answers is given up after its time limit, for each service, and
// the next call asks again.
TEST_F(MlTranslatorTest, ZeitLimit) {
  EXPECT_EQ(MlTranslator::zeitLimit(UebersetzerTyp::mymemory), 10s);
  EXPECT_EQ(MlTranslator::zeitLimit(UebersetzerTyp::deepl), 15s);
  EXPECT_EQ(MlTranslator::zeitLimit(UebersetzerTyp::libretranslate), 15s);
  // The loop below waits for six timeouts. At 200 ms that is about 1.2 s; with the defaults it
  // would be 2 × (10 + 15 + 15) = 80 s.
  for (auto d : {UebersetzerTyp::mymemory, UebersetzerTyp::deepl, UebersetzerTyp::libretranslate})
    MlTranslator::setZeitLimit(d, 200ms);

  test::FakeDienstServer::Antwort nie;
  // The request is still received and recorded, which lets the count below show that the second
  // call asked again.
  nie.nie = true;
  server.antworte(nie);
  for (auto d : {UebersetzerTyp::mymemory, UebersetzerTyp::deepl, UebersetzerTyp::libretranslate}) {
    MlTranslator::_aktuellerUebersetzer = d;
    server.vergessen();
    // The same word serves all three services because a timeout leaves no cache entry.
    EXPECT_EQ(nachEnglisch("Tee"), std::nullopt) << uebersetzerTypName(d);
    EXPECT_EQ(nachEnglisch("Tee"), std::nullopt) << uebersetzerTypName(d);
    EXPECT_EQ(server.anfragen().size(), 2u) << uebersetzerTypName(d);
  }
  EXPECT_TRUE(MlTranslator::_onlineCache.empty());

  // The reset has to bring back the default limits, or the 200 ms would carry over into later
  // tests.
  MlTranslator::zuruecksetzen();
  EXPECT_EQ(MlTranslator::zeitLimit(UebersetzerTyp::mymemory), 10s);
  EXPECT_EQ(MlTranslator::zeitLimit(UebersetzerTyp::deepl), 15s);
}

// Test an answer larger than 1 MiB counts as no translation and is not read to its end: a
// small compressed body that inflates to 64 MiB, an endless chunked body, a plain large one.
// Just under the limit still translates.
TEST_F(MlTranslatorTest, UebergrosseAntworten) {
  // A valid MyMemory answer, the service in force after the reset. Spaces after a JSON value are
  // allowed, so padding changes the size and nothing else, and size is the sole reason for a
  // rejection.
  const std::string gut = R"({"responseData":{"translatedText":"x"}})";
  constexpr std::size_t kMiB = 1 << 20;
  struct Fall {
    const char* name;
    test::FakeDienstServer::Antwort antwort;
    Ergebnis erwartet;
  };
  Fall bombe{"gzip bomb", {}, std::nullopt};
  bombe.antwort.koerper = test::gzipGepolstert(gut, 64 * kMiB);
  bombe.antwort.kopfzeilen = {{"Content-Encoding", "gzip"}};
  // Makes sure the bomb is small on the wire, under 256 KiB; a limit that counted compressed bytes
  // would let it through.
  ASSERT_LT(bombe.antwort.koerper.size(), kMiB / 4);
  Fall endlos{"endless chunked body", {}, std::nullopt};
  endlos.antwort.koerper = gut;
  // Filler sent after the body, far more than the limit, so reading it to the end would be visible
  // in gesendeteFuellung().
  endlos.antwort.fuellung = 256 * kMiB;
  Fall gross{"plain large body", {}, std::nullopt};
  // gut has 39 bytes, so this body is 1048576 + 39 = 1048615 bytes, over the limit by the length
  // of gut.
  gross.antwort.koerper = gut + std::string(kMiB, ' ');
  Fall knapp{"just under the limit", {}, "x"};
  // 39 bytes plus 1048537 spaces make exactly 1048576, the largest body that is still accepted.
  knapp.antwort.koerper = gut + std::string(kMiB - gut.size(), ' ');
  Fall knappGzip{"compressed, just under the limit", {}, "x"};
  // The counterpart to the bomb: compression as such is no reason to reject an answer.
  knappGzip.antwort.koerper = test::gzipGepolstert(gut, kMiB - gut.size());
  knappGzip.antwort.kopfzeilen = {{"Content-Encoding", "gzip"}};

  int n = 0;
  for (Fall* f : {&bombe, &endlos, &gross, &knapp, &knappGzip}) {
    server.antworte(f->antwort);
    EXPECT_EQ(nachEnglisch("Wort" + std::to_string(n++)), f->erwartet) << f->name;
  }
  // The bound is well above 1 MiB because socket buffers take in data the client does not read,
  // yet far below the 256 MiB on offer.
  EXPECT_LT(server.gesendeteFuellung(), 32 * kMiB) << "the endless body is not read on";
}

// Test the size limit of a request is exact: a body of the limit is an answer, one byte more
// is none.
TEST(HttpSenden, GroessenGrenze) {
  test::FakeDienstServer server;
  server.antworte(200, "0123456789");
  HttpAnfrage a;
  a.url = server.basis() + "/";
  a.hoechstGroesse = 10;
  auto antwort = warteBlockierend(httpSenden(a));
  // Stops before the optional is dereferenced.
  ASSERT_TRUE(antwort);
  EXPECT_EQ(antwort->koerper, "0123456789");
  // The result is empty, not a body cut to nine bytes.
  a.hoechstGroesse = 9;
  EXPECT_FALSE(warteBlockierend(httpSenden(a)));
}

// Test unreachable or unusable addresses end in nothing, quietly.
TEST_F(MlTranslatorTest, NichtErreichbar) {
  // The system gives a port to a server that is gone again at the end of the block, so nobody
  // should be listening there when the requests go out.
  int freierPort;
  {
    test::FakeDienstServer weg;
    freierPort = weg.port();
  }
  auto& prefs = PraeferenzSpeicher::instanz();
  for (const std::string& adresse :
       {"http://127.0.0.1:" + std::to_string(freierPort), std::string("kein url"),
        std::string("ftp://127.0.0.1/"), std::string("http:///pfad"),
        std::string("file:///etc/passwd")}) {
    for (auto d :
         {UebersetzerTyp::mymemory, UebersetzerTyp::deepl, UebersetzerTyp::libretranslate}) {
      // Stored after initialize(), yet it takes effect, because the address is looked up for each
      // request.
      for (const char* key :
           {schluessel::kMymemoryUrl, schluessel::kDeeplUrl, schluessel::kLibretranslateUrl})
        prefs.setString(key, adresse);
      MlTranslator::_aktuellerUebersetzer = d;
      EXPECT_EQ(nachEnglisch("Salz"), std::nullopt) << adresse << " " << uebersetzerTypName(d);
    }
  }
  // The fixture's server was the address before; a request here would mean the old address was
  // still in use.
  EXPECT_TRUE(server.anfragen().empty());
}

// Test DeepL and LibreTranslate, which carry a key, do not follow a redirect; MyMemory does.
TEST_F(MlTranslatorTest, UmleitungNurOhneSchluessel) {
  ASSERT_TRUE(MlTranslator::setApiKey(UebersetzerTyp::deepl, "dk-geheim"));
  test::FakeDienstServer anderer;
  // One body in the form of all three services at once: whichever followed the redirect would come
  // back with "x", so an empty result means it did not follow.
  anderer.antworte(200, R"({"translations":[{"text":"x"}],"translatedText":"x",)"
                        R"("responseData":{"translatedText":"x"}})");
  test::FakeDienstServer::Antwort umleitung;
  // A 307 keeps method and body, so following it would hand LibreTranslate's api_key on to the
  // other host.
  umleitung.status = 307;
  umleitung.kopfzeilen = {{"Location", anderer.basis() + "/woanders"}};
  server.antworte(umleitung);

  // LibreTranslate has no key stored here and still does not follow: the service decides, not
  // whether a key is present.
  for (auto d : {UebersetzerTyp::deepl, UebersetzerTyp::libretranslate}) {
    MlTranslator::_aktuellerUebersetzer = d;
    EXPECT_EQ(nachEnglisch("Zucker"), std::nullopt) << uebersetzerTypName(d);
  }
  EXPECT_TRUE(anderer.anfragen().empty());

  MlTranslator::_aktuellerUebersetzer = UebersetzerTyp::mymemory;
  EXPECT_EQ(nachEnglisch("Zucker"), "x");
  ASSERT_EQ(anderer.anfragen().size(), 1u);
  EXPECT_EQ(anderer.anfragen()[0].pfad, "/woanders");
}

// Test language codes and base addresses cannot bend the request: codes are encoded, a slash
// at the end of a base address is not doubled.
TEST_F(MlTranslatorTest, CodesUndAdressenBleibenImRahmen) {
  // Spaces around the address are trimmed along with the slash; otherwise the path would not come
  // out as "/get".
  PraeferenzSpeicher::instanz().setString(schluessel::kMymemoryUrl, " " + server.basis() + "/ ");
  server.antworte(200, R"({"responseData":{"translatedText":"x"}})");
  // The result does not matter here, just the request. Unencoded, this code would add a parameter
  // of its own; it goes out as en%26key%3D1.
  warteBlockierend(MlTranslator::translate("Ei", "en&key=1"));
  MlTranslator::_aktuellerUebersetzer = UebersetzerTyp::libretranslate;
  server.antworte(200, R"({"translatedText":"x"})");
  // Put into the JSON unescaped, this code would close the target string and bring its own api_key
  // member. Escaped, it remains one string value.
  warteBlockierend(MlTranslator::translate("Ei", "en\",\"api_key\":\"x"));

  ASSERT_EQ(server.anfragen().size(), 2u);
  EXPECT_EQ(server.anfragen()[0].pfad, "/get");
  EXPECT_EQ(server.anfragen()[0].query, "q=Ei&langpair=de|en%26key%3D1");
  EXPECT_EQ(server.anfragen()[1].koerper,
            R"({"q":"Ei","source":"de","target":"en\",\"api_key\":\"x","api_key":""})");
}

// Test the settings keys give their defaults until something is stored.
TEST_F(MlTranslatorTest, DienstAdressen) {
  // SetUp stored the fake server's address under the first three keys, so the open preferences
  // would return that instead of the defaults. They are closed first, then reopened by the next
  // instanz().
  PraeferenzSpeicher::instanzSchliessen();
  test::TempDatenVerzeichnis leer;
  struct Fall {
    const char* key;
    const char* standard;
  };
  // The keys are written out rather than taken from the constants, so a changed key name, which
  // would lose stored settings, fails here.
  for (const Fall& f : {Fall{"mymemory_url", "https://api.mymemory.translated.net"},
                        Fall{"deepl_url", "https://api-free.deepl.com"},
                        Fall{"libretranslate_url", "https://libretranslate.com"},
                        Fall{"update_url", ""},
                        Fall{"verbindungstest_host", "example.com"},
                        Fall{"support_email", "support@korvella.app"}}) {
    EXPECT_EQ(dienstAdresse(PraeferenzSpeicher::instanz(), f.key), f.standard) << f.key;
    // Blanks alone count as nothing stored, so the default applies again.
    PraeferenzSpeicher::instanz().setString(f.key, "   ");
    EXPECT_EQ(dienstAdresse(PraeferenzSpeicher::instanz(), f.key), f.standard) << f.key;
    PraeferenzSpeicher::instanz().setString(f.key, " http://127.0.0.1:9\n");
    EXPECT_EQ(dienstAdresse(PraeferenzSpeicher::instanz(), f.key), "http://127.0.0.1:9") << f.key;
  }
  EXPECT_EQ(dienstAdresse(PraeferenzSpeicher::instanz(), "unbekannt"), "");
  // Slashes at the end of the base are dropped and the path brings its own; the // after the
  // scheme is left alone.
  EXPECT_EQ(adresseMitPfad("http://h//", "/v2/translate"), "http://h/v2/translate");
  // Closes the preferences while leer still exists; it is destroyed at the end of this body,
  // before TearDown runs.
  PraeferenzSpeicher::instanzSchliessen();
}

// The two encoders are not interchangeable: uriKomponente writes a space as %20 and keeps ~ and !,
// formularKodieren writes + and encodes both. Each encodes & and = inside a value, so they cannot
// be taken for separators.
TEST(HttpKodierung, UriKomponenteUndFormular) {
  EXPECT_EQ(uriKomponente("aZ09-_.!~*'() /?#&=+|%ä"),
            "aZ09-_.!~*'()%20%2F%3F%23%26%3D%2B%7C%25%C3%A4");
  EXPECT_EQ(formularKodieren({{"a b", "x*y-z._~!"}, {"t", "ä&="}}),
            "a+b=x*y-z._%7E%21&t=%C3%A4%26%3D");
}

}  // namespace
}  // namespace korvella
